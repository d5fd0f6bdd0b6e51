#include "tarvextr/profiles/dwqb_pregion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/vukstate.h"
#include "tarvextr/thinwall/dwqb.h"
#include "tarvextr/profiles/dwqb_pgraph.h"

namespace dwqb_pregion_test {

struct Outline_Deleter {
  void operator()(Profil_Outline* o) const { Free_Profil_Outline(o); }
};
using Outline_Ptr = std::unique_ptr<Profil_Outline, Outline_Deleter>;

class Regions : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_All_State();
    dwqb_extended = 1;
  }
};

std::vector<std::string> Written(void (*write)(FILE*, double), double arg, bool body) {
  FILE* f = std::tmpfile();
  if (body)
    write(f, arg);
  else
    Write_Regions_OLI(f);
  std::string text;
  std::rewind(f);
  for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
  std::fclose(f);
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// A rectangular hollow section 10 wide, 20 high, walls 1: one region of
// 10·20 − 8·18 = 56 with one hole of 144.
TEST_F(Regions, HollowSectionIsOneRegionWithItsHole) {
  Outline_Ptr o(New_Outline_Hollow_Rect(20, 10, 1, 1));
  ASSERT_EQ(Build_Profil_Regions(o.get(), 0), 1);
  ASSERT_EQ(Get_Region_Count(), 1);
  ASSERT_EQ(Get_Region_Size(0), 2);
  EXPECT_NEAR(Get_Region_Total(), 56, 1e-9);
  const int outer = Get_Region_Item(0, 0), hole = Get_Region_Item(0, 1);
  double y0, y1, z0, z1;
  ASSERT_EQ(Get_Region_Extent(&y0, &y1, &z0, &z1), 1);
  EXPECT_NEAR(y0, 0, 1e-12);
  EXPECT_NEAR(y1, 10, 1e-12);
  EXPECT_NEAR(z0, 0, 1e-12);
  EXPECT_NEAR(z1, 20, 1e-12);
  struct Probe {
    double y, z;
    int in_outer, in_hole;
  };
  const Probe probes[] = {
      {5, 10, 1, 1},       // the hole lies inside the outer contour
      {0.5, 10, 1, 0},     // in the wall
      {-1, 10, 0, 0},      // outside
      {0, 0, 0, 0},        // a corner of the outer contour counts as outside
      {1.0004, 1, 1, 0},   // within a thousandth of the hole's corner
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(Point_In_Contour(outer, p.y, p.z), p.in_outer) << p.y << " " << p.z;
    EXPECT_EQ(Point_In_Contour(hole, p.y, p.z), p.in_hole) << p.y << " " << p.z;
  }
  EXPECT_EQ(Point_In_Contour(99, 5, 10), 0);
  EXPECT_EQ(Get_Region_Item(0, 2), -1);
  EXPECT_EQ(Get_Region_Size(1), 0);
  double y, z, w;
  EXPECT_EQ(Get_Region_Point(0, 5, 0, &y, &z, &w), 0);

  // Output list: the region filled and edged, the hole white.
  const std::vector<std::string> lines = Written(nullptr, 0, false);
  ASSERT_GE(lines.size(), 8u);
  const std::vector<std::string> head = {" 4 2", " 61", " 50 104 156 104", " 59", " 20 33", " 60"};
  for (size_t i = 0; i < head.size(); ++i) EXPECT_EQ(lines[i], head[i]);
  int holes = 0, edges = 0, corners = 0;
  for (size_t i = 0; i + 2 < lines.size(); ++i)
    if (lines[i] == " 50 255 255 255") holes += lines[i + 2] == " 20  0";
  for (const std::string& l : lines) edges += l.rfind("1 ", 0) == 0;
  for (int n = 0; n < 2; ++n)
    for (int k = 0; Get_Region_Point(0, n, k, &y, &z, &w); ++k) ++corners;
  EXPECT_EQ(holes, 1);
  EXPECT_EQ(edges, corners) << "every edge of both contours";
  Free_Profil_Regions();
  EXPECT_EQ(Get_Region_Count(), 0);
  EXPECT_EQ(Get_Region_Extent(&y0, &y1, &z0, &z1), 0);
}

// Open sections: an I is one region without holes, 2·15·1 + 0.7·28 = 49.6;
// a database I with fillets r 2.7 (HE300B) has the area of the table,
// 2·30·1.9 + 26.2·1.1 + (4 − π)·2.7² = 149.08; two flat bars apart are
// two regions.
TEST_F(Regions, OpenSectionsAndSeparateParts) {
  Outline_Ptr i(New_Outline_I(30, 15, 15, 1, 1, 0.7));
  ASSERT_EQ(Build_Profil_Regions(i.get(), 0), 1);
  EXPECT_EQ(Get_Region_Count(), 1);
  EXPECT_EQ(Get_Region_Size(0), 1);
  EXPECT_NEAR(Get_Region_Total(), 49.6, 1e-9);

  Profil_DB_Record heb{};
  heb.letter = 'D';
  heb.values[0] = 30, heb.values[1] = 30, heb.values[2] = 1.1f, heb.values[3] = 1.9f, heb.values[26] = 2.7f;
  Outline_Ptr d(Build_Profil_DB_Outline(&heb));
  ASSERT_TRUE(d);
  ASSERT_EQ(Build_Profil_Regions(d.get(), 0), 1);
  EXPECT_EQ(Get_Region_Count(), 1);
  EXPECT_EQ(Get_Region_Size(0), 1);
  EXPECT_NEAR(Get_Region_Total(), 149.08, 0.05);

  Outline_Ptr two(New_Profil_Outline(4, 2));
  Set_Outline_Point(two.get(), 0, 0.5, 0);
  Set_Outline_Point(two.get(), 1, 0.5, 10);
  Set_Outline_Point(two.get(), 2, 20.5, 0);
  Set_Outline_Point(two.get(), 3, 20.5, 10);
  Set_Outline_Segment(two.get(), 0, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0);
  Set_Outline_Segment(two.get(), 1, 2, 3, 0, 1, 1, 0, 0, 0, 0, 0, 0);
  ASSERT_EQ(Build_Profil_Regions(two.get(), 0), 1);
  EXPECT_EQ(Get_Region_Count(), 2);
  EXPECT_NEAR(Get_Region_Total(), 20, 1e-9);
  EXPECT_EQ(Build_Profil_Regions(nullptr, 0), 0);
  EXPECT_EQ(Get_Region_Count(), 0);
}

// A tube 20 × 1 (two half-circle walls): finely sampled (mode 0) a ring
// within 1 % of π·(10² − 9²) = 59.69; with six points per half (mode 1) two
// regular 12-gons, 3·(10² − 9²) = 57 exactly. The body export writes the
// marked points with 999 and scales the section to metres.
TEST_F(Regions, TubeRingAndItsBody) {
  Outline_Ptr t(New_Outline_Tube(20, 20, 1));
  ASSERT_EQ(Build_Profil_Regions(t.get(), 0), 1);
  EXPECT_NEAR(Get_Region_Total(), 3.14159265358979 * 19, 0.6);
  ASSERT_EQ(Build_Profil_Regions(t.get(), 1), 1);
  ASSERT_EQ(Get_Region_Count(), 1);
  ASSERT_EQ(Get_Region_Size(0), 2);
  EXPECT_NEAR(Get_Region_Total(), 57, 1e-9);
  const std::vector<std::string> body = Written(Write_Profil_Body, 2.5, true);
  ASSERT_GE(body.size(), 4u);
  EXPECT_EQ(body[0], "4 1 1");
  EXPECT_EQ(body[1], "2.50000 0.00000 0.00000");
  int points = 0;
  ASSERT_EQ(std::sscanf(body[2].c_str(), "0 %d 0", &points), 1);
  EXPECT_EQ(points, 12);
  double y, z, w;
  ASSERT_EQ(Get_Region_Point(0, 0, 0, &y, &z, &w), 1);
  char first[200];
  std::snprintf(first, sizeof first, " %d %.5f %.5f %.5f %.5f %.5f %.5f", w != 0 ? 999 : 0, 0.0, y * 0.01, z * 0.01,
                2.5, y * 0.01, z * 0.01);
  EXPECT_EQ(body[3], first);
  int marked = 0, contours = 0;
  for (const std::string& l : body) marked += l.rfind(" 999 ", 0) == 0, contours += l.size() < 12 && l.back() == '0';
  EXPECT_GT(marked, 0);
  EXPECT_EQ(contours, 2) << "outer contour and hole";
}

}  // namespace dwqb_pregion_test
