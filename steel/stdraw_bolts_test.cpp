#include "steel/stdraw_bolts.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "itools/oliplot.h"
#include "platform/canvas.h"
#include "platform/testing/test_files.h"
#include "steel/stdraw.h"
#include "steel/stdraw_group.h"
#include "steel/stdraw_prim.h"

namespace stdraw_bolts_test {

using testing_files::Written;

std::string Plot(const std::function<void()>& fn) {
  const std::string out = Written([&](FILE* f) {
    OliPlot_Begin_Plain(f, -1000, -1000, 1000, 1000, 1, 1);
    fn();
  });
  size_t pos = 0;
  for (int i = 0; i < 5; ++i) pos = out.find('\n', pos) + 1;
  return out.substr(pos);
}

std::vector<double> Nums(const std::string& line, size_t skip) {
  std::istringstream in(line.substr(skip));
  std::vector<double> v;
  double x;
  while (in >> x) v.push_back(x);
  return v;
}

// The lines of out that start with the prefix, as numbers after it.
std::vector<std::vector<double>> Commands(const std::string& out, const std::string& prefix) {
  std::vector<std::vector<double>> all;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(prefix, 0) == 0) all.push_back(Nums(line, prefix.size()));
  return all;
}

void Near(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << i;
}

int Count(const std::string& s, const std::string& what) {
  int n = 0;
  for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
  return n;
}

// The weld label at (0, 0), size 1, direction 0: knee 0.1 right and up,
// shelf 0.5 long (0.6 above a = 9.45), "a5" starting at the knee (code 225),
// and the triangle at the shelf's end 0.2 back and 0.2 up; direction 2 puts
// the knee below and left and the text ending there (228).
TEST(StdrawLabels, FilletWeldAndRadius) {
  Init_Print_Colours();
  std::string out = Plot([] { Plot_Fillet_Weld_Label(0, 0, 5, 0, 1, 2, 1, 0); });
  const auto lines = Commands(out, " 1  ");
  ASSERT_EQ(lines.size(), 5u) << out;  // leader, shelf, closed triangle
  Near(lines[0], {0, 0, 0.1, -0.1});
  Near(lines[1], {0.1, -0.1, 0.6, -0.1});
  EXPECT_EQ(Count(out, " 225 «a5»"), 1) << out;
  const auto tri = Commands(out, " 18 3");
  ASSERT_EQ(tri.size(), 1u);
  Near(tri[0], {0.6, -0.1, 0.4, -0.3, 0.4, -0.1});
  for (const auto& c : {std::pair{9.45, 0.6}, std::pair{9.46, 0.7}})
    EXPECT_NEAR(Commands(Plot([&] { Plot_Fillet_Weld_Label(0, 0, c.first, 0, 1, 2, 1, 0); }), " 1  ")[1][2],
                c.second, 1e-9)
        << c.first;
  out = Plot([] { Plot_Fillet_Weld_Label(0, 0, 5, 2, 1, 2, 1, 0); });
  Near(Commands(out, " 1  ")[1], {-0.1, 0.3, -0.6, 0.3});
  EXPECT_EQ(Count(out, " 228 «a5»"), 1);
  EXPECT_EQ(Plot([] { Plot_Fillet_Weld_Label(0, 0, 0.0005, 0, 1, 2, 1, 0); }), "");
  out = Plot([] { Plot_Double_Fillet_Weld_Label(0, 0, 5, 0, 1, 2, 1, 0); });
  const auto both = Commands(out, " 18 3");
  ASSERT_EQ(both.size(), 2u);
  Near(both[1], {0.6, -0.3, 0.4, -0.5, 0.4, -0.1});
  out = Plot([] { Plot_Radius_Label(0, 0, 8, 1, 1); });
  EXPECT_EQ(Count(out, " 228 «r8»"), 1);
  EXPECT_EQ(Commands(out, " 1  ").size(), 0u);
}

// Print bolt figures: the end of a bolt 20 wide and 10 long with its 45°
// chamfer of 0.15·20; a head 24 across corners, body 10, chamfers 2 and 3;
// a slotted hole needs t at least r - 0.01.
TEST(StdrawBolts, PrintFigures) {
  Init_Print_Colours();
  Near(Commands(Plot([] { Plot_Bolt_End(1, 0, 0, 0, 0, 20, 10, 0); }), " 18 6")[0],
       {-10, 0, -10, 10, -7, 13, 7, 13, 10, 10, 10, 0});
  EXPECT_NEAR(Commands(Plot([] { Plot_Bolt_End(1, 0, 0, 0, 0, 20, -10, 0); }), " 18 6")[0][5], -13, 1e-9);
  Near(Commands(Plot([] { Plot_Bolt_Head(1, 0, 0, 0, 0, 10, 2, 3, 24, 0); }), " 18 8")[0],
       {-12, -3, -12, -13, -10, -15, 10, -15, 12, -13, 12, -3, 10, 0, -10, 0});
  EXPECT_EQ(Commands(Plot([] { Plot_Slotted_Hole(0, 0, 5, 4.995, 0, 0, 0, 1, 0); }), " 18 18").size(), 1u);
  EXPECT_EQ(Plot([] { Plot_Slotted_Hole(0, 0, 5, 4.98, 0, 0, 0, 1, 0); }), " 30\n 31\n");
  const std::string hexagon = Plot([] { Plot_Hexagon(0, 0, 1, 0, 0, 10, -1); });
  EXPECT_EQ(Count(hexagon, " 4 1"), 1) << "fill, then pen 1 and no outline";
  EXPECT_EQ(Commands(hexagon, " 1  ").size(), 0u);
  EXPECT_EQ(Plot([] { Plot_Bolt_Side(0, 0, 10, 0, 1, 2, 3, 4, 1, 1, 3, 4, 0, 0, 0); }), " 30\n 20  0\n 31\n");
  // A turned bolt: its shank from the head washer (x + l) to the nut washer
  // (x - L - m), 2e wide, turned by a quarter: (dx, dy) -> (dy, -dx).
  Near(Commands(Plot([] { Plot_Bolt_Side_Rotated(0, 0, 20, 5, 8, 6, 6, 2, 2, 10, 0, 0, 0, 0); }), " 18 4")[0],
       {2, -5, 2, 5, -22, 5, -22, -5});
  Near(Commands(Plot([] { Plot_Bolt_Side_Rotated(0, 0, 20, 5, 8, 6, 6, 2, 2, 10, 3.141592653589793 / 2, 0, 0, 0); }),
                " 18 4")[0],
       {-5, -2, 5, -2, 5, 22, -5, 22});
}

std::vector<double> Fill_Points(size_t k = 0) {
  const std::vector<Px_Call> fills = Px_Calls_Named("pxFill");
  return k < fills.size() ? std::vector<double>(fills[k].args.begin() + 1, fills[k].args.end())
                          : std::vector<double>{};
}

// Screen symbols: the hexagon of radius 10 with corner 0 straight below
// (10·sin 60° = 8.66 rounds to 9); a head 24 wide standing on (0, 0); the
// fillet of radius 16 in corner 0; slotted holes need r ≥ 1 and l ≥ r.
TEST(StdrawBolts, ScreenFigures) {
  Init_Screen_Colours();
  Clear_Px_Calls();
  Draw_Hexagon(0, 0, 10, 5, -1, 0);
  EXPECT_EQ(Fill_Points(), (std::vector<double>{0, 10, 9, 5, 9, -5, 0, -10, -9, -5, -9, 5}));
  Clear_Px_Calls();
  Draw_Bolt_Head(0, 0, 8, 4, 0, 24, 1, 5, 0, 0);
  EXPECT_EQ(Fill_Points(), (std::vector<double>{-12, 0, -12, -8, -10, -12, 10, -12, 12, -8, 12, 0, 10, 0, -10, 0}));
  Clear_Px_Calls();
  Draw_Fillet(50, 50, 16, 0, 5, -1);
  const std::vector<double> f = Fill_Points();
  ASSERT_EQ(f.size(), 20u);
  EXPECT_EQ((std::vector<double>{f[0], f[1], f[2], f[3], f[18], f[19]}),
            (std::vector<double>{50, 50, 66, 50, 50, 34}));
  Clear_Px_Calls();
  Draw_Slotted_Hole(100, 100, 4, 10, 0, 5, 1, 0);
  EXPECT_EQ(Px_Calls_Named("pxFill").size(), 1u);
  Clear_Px_Calls();
  Draw_Slotted_Hole(100, 100, 5, 4, 0, 5, 1, 0);
  Draw_Slotted_Hole(100, 100, 0, 4, 0, 5, 1, 0);
  EXPECT_TRUE(Px_Calls().empty());
  Draw_Bolt_Side(0, 0, 10, 0, 1, 2, 3, 4, 1, 1, 3, 4, 5, 0, 0);
  EXPECT_TRUE(Px_Calls_Named("pxFill").empty());
  Clear_Px_Calls();
  Draw_Wedge(0, 0, 10, 0, 3.141592653589793 / 2, 5, -1, 0);
  EXPECT_EQ(Fill_Points(), (std::vector<double>{0, 0, 10, 0, 0, -10}));
}

// Elastic distribution by hand: two bolts at y = ±50 mm, Ip = 2·50² =
// 5000 mm² (50 cm²). Vz = 10 kN gives 5 kN each; Mx = 1 kNm gives
// T = M·r/Ip = 1e6·50/5000 = 10 kN, +10 at the first bolt, -10 at the second.
// One bolt has no polar moment: a torsion moment of 2 kNm, or an eccentric
// shear of 10 kN at 100 mm (1 kNm about the centroid), is not carried.
TEST(StdrawBoltGroup, ElasticDistribution) {
  const double y[2] = {50, -50}, z[2] = {0, 0};
  double ys, zs, a, szz, syy, ip;
  Calc_Point_Group_Moments(2, y, z, nullptr, &ys, &zs, &a, &szz, &syy, &ip, 0, 0, 0);
  EXPECT_EQ((std::vector<double>{ys, zs, a, szz, syy, ip}), (std::vector<double>{0, 0, 2, 0, 5000, 5000}));
  Calc_Point_Group_Moments(2, y, z, nullptr, nullptr, nullptr, nullptr, nullptr, &syy, nullptr, 2, 10, 0);
  EXPECT_EQ(syy, 40.0 * 40 + 60.0 * 60);

  double ty = -1, tz = -1, rest = -1;
  EXPECT_NEAR(static_cast<double>(Print_Bolt_Group_Forces(2, y, z, nullptr, 0, 10000, 0, 0, 0, 1, &ty, &tz, &rest,
                                                          nullptr, 0)),
              5000, 1e-9);
  EXPECT_EQ(ty, 0.0);
  EXPECT_NEAR(tz, 5000, 1e-9);
  EXPECT_EQ(rest, 0.0);

  std::string out = Written([&](FILE* f) {
    EXPECT_NEAR(static_cast<double>(Print_Bolt_Group_Forces(2, y, z, nullptr, 0, 0, 1e6, 0, 0, -1, nullptr, nullptr,
                                                            nullptr, f, 1)),
                10000, 1e-9);
  });
  EXPECT_EQ(Count(out, "Maximale Beanspruchung  max T╬\\i╬r = T╬\\1╬r = 10.00 kN  bei 2 Schrauben"), 1) << out;
  EXPECT_EQ(Count(out, "= 50.00 cm²"), 1) << out;
  Print_Bolt_Group_Forces(2, y, z, nullptr, 0, 0, 1e6, 0, 0, 1, &ty, &tz, nullptr, nullptr, 0);
  EXPECT_NEAR(tz, -10000, 1e-9);

  const double one_y[1] = {0}, one_z[1] = {0};
  out = Written([&](FILE* f) {
    EXPECT_EQ(static_cast<double>(
                  Print_Bolt_Group_Forces(1, one_y, one_z, nullptr, 0, 0, 2e6, 0, 0, -1, nullptr, nullptr, &rest, f, 0)),
              0.0);
  });
  EXPECT_NEAR(rest, 2e6, 1e-9) << "the moment not carried, not mx - M = 0";
  EXPECT_EQ(Count(out, "Exzentrizitätsmoment M' = 2.00 kNm kann nicht aufgenommen werden"), 1) << out;
  EXPECT_EQ(Count(out, "nicht ermittelbar"), 1);
  Print_Bolt_Group_Forces(1, one_y, one_z, nullptr, 0, 10000, 0, 100, 0, 0, &ty, &tz, &rest, nullptr, 0);
  EXPECT_NEAR(rest, 1e6, 1e-9) << "the eccentricity moment, positive";
  EXPECT_NEAR(tz, 10000, 1e-9) << "the shear is carried";
  EXPECT_EQ(Written([&](FILE* f) {
              Print_Bolt_Group_Forces(2, y, z, nullptr, 0, 0.0005, 0, 0, 0, -1, nullptr, nullptr, nullptr, f, 1);
            }),
            "");
}

}  // namespace stdraw_bolts_test
