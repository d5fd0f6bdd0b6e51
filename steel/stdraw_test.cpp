#include "steel/stdraw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "itools/oliplot.h"
#include "itools/oliplot_colour.h"
#include "platform/canvas.h"
#include "platform/testing/test_files.h"
#include "steel/stdraw_outline.h"
#include "steel/stdraw_prim.h"
#include "steel/stmaterial.h"
#include "steel/stwerte.h"

namespace stdraw_test {

using testing_files::Written;

constexpr double kPi = 3.141592653589793;

Querschnittsbeschreibung I_Section(double h, double tw, double b, double t, double r, int rolled) {
  Querschnittsbeschreibung d;
  Init_Querschnittsbeschreibung(&d);
  Init_Stahlparameter(&d.material);
  d.shape = kQfI, d.h = h, d.tw = tw, d.bo = d.bu = b, d.to = d.tu = t, d.r = r, d.rolled = rolled;
  return d;
}

// The commands fn writes into a graphic of scale 1 (coordinates as given).
std::string Plotted(const std::function<void()>& fn) {
  const std::string out = Written([&](FILE* f) {
    OliPlot_Begin_Plain(f, -1000, -1000, 1000, 1000, 1, 1);
    fn();
  });
  size_t pos = 0;
  for (int i = 0; i < 5; ++i) pos = out.find('\n', pos) + 1;
  return out.substr(pos);
}

// The point lists of the filled polygons (" 18 n x y ...") in order.
std::vector<std::vector<double>> Polygons(const std::string& out) {
  std::vector<std::vector<double>> all;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(" 18 ", 0) != 0) continue;
    std::istringstream l(line.substr(4));
    int n;
    l >> n;
    std::vector<double> v(static_cast<size_t>(2 * n));
    for (double& x : v) l >> x;
    all.push_back(v);
  }
  return all;
}

int Count(const std::string& s, const std::string& what) {
  int n = 0;
  for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
  return n;
}

void Expect_Points(const std::vector<double>& got, const std::vector<double>& want, double tol) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], tol) << "coordinate " << i;
}

// Rounding: 5/9 rounds away from zero; snapping within 0.001; rotations
// exact at quarter turns (cos π/2 snapped), else 10·(cos 45°, -sin 45°) =
// (7.07, -7.07) rounded; the quarter arc of radius 10 at 22.5°, 45°, 67.5°
// is 10·(sin θ, -cos θ).
TEST(StdrawHelpers, RoundingSnappingTurningArcs) {
  struct Case {
    double v;
    int want;
  } cases[] = {{0.4444, 0}, {0.4445, 1}, {-0.0, 0}, {-2.5, -3}, {0.45, 1}, {-0.45, -1}, {2.4445, 3}};
  for (const Case& c : cases) EXPECT_EQ(Round_Pixel(c.v), c.want) << c.v;
  EXPECT_EQ(Snap_Unit(0.9995), 1.0);
  EXPECT_EQ(Snap_Unit(-0.0009), 0.0);
  EXPECT_EQ(Snap_Unit(0.998), 0.998);
  int x = 110, y = 100;
  Rotate_Pixel_Point(100, 100, &x, &y, kPi / 2 + 0.0005);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 90);
  x = 110, y = 100;
  Rotate_Pixel_Point(100, 100, &x, &y, kPi / 4);
  EXPECT_EQ(x, 107);
  EXPECT_EQ(y, 93);
  double px = 1, py = 0;
  Rotate_Point(&px, &py, 0, 0, kPi / 2);
  EXPECT_EQ(px, 6.123233995736766e-17);
  EXPECT_EQ(py, -1.0);

  double xs[3], ys[3];
  Calc_Quarter_Arc_Points(0, 0, 10, 10, xs, ys, 0, 3, 1);
  Expect_Points({xs[0], ys[0], xs[1], ys[1], xs[2], ys[2]},
                {3.8268, -9.2388, 7.0711, -7.0711, 9.2388, -3.8268}, 1e-4);
  Calc_Quarter_Arc_Points(0, 0, 10, 10, xs, ys, 0, 3, -1);
  Expect_Points({xs[0], ys[0], xs[2], ys[2]}, {9.2388, -3.8268, 3.8268, -9.2388}, 1e-4);
  Calc_Quarter_Arc_Points(0, 0, 10, 10, xs, ys, 12, 3, 1);  // 292.5°: 10·(sin, -cos)
  EXPECT_NEAR(xs[0], -9.2388, 1e-4);
  EXPECT_NEAR(ys[0], -3.8268, 1e-4);
  int ix[1] = {-1}, iy[1] = {-1};
  Calc_Ellipse_Quarter_Points(0, 0, 10, 10, ix, iy, 0, 0, 1);
  EXPECT_EQ(ix[0], -1) << "n = 0 writes nothing";
  Calc_Ellipse_Quarter_Points(0, 0, 10, 10, ix, iy, 0, 1, -1);
  EXPECT_EQ(ix[0], 7);
  EXPECT_EQ(iy[0], -7);
}

TEST(StdrawColours, PrintTableSelectionAndInitialRecords) {
  Init_Print_Colours();
  OliPlot_Set_Colour_Output(1);
  EXPECT_EQ(Plotted([] { Select_Print_Colour(19); }), "50 171 12 36\n");
  EXPECT_EQ(Plotted([] {
              Select_Print_Colour(20);
              Select_Print_Colour(29);
              Select_Print_Colour(30);
            }),
            "");
  OliPlot_Set_Colour_Output(0);
  int r = 9, g = 9, b = 9;
  EXPECT_EQ(Get_Print_Colour_Rgb(static_cast<unsigned>(-1), &r, &g, &b), 1);
  EXPECT_EQ(r + g + b, 0);
  EXPECT_EQ(Get_Print_Colour_Rgb(13, &r, &g, &b), 0);
  EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{128, 64, 0}));
  EXPECT_EQ(Steel_Print_Colours().background_colour, 1);
  Set_Print_Background(7, 43);
  EXPECT_EQ(Steel_Print_Colours().background_hatch, 43);

  Section_View_Params v;
  std::memset(&v, 0x5A, sizeof v);
  Init_Section_View_Params(&v);
  EXPECT_EQ(v.fill_colour, -1);
  EXPECT_EQ(v.line_colour, -1);
  EXPECT_EQ(v.hole_colour, -1);
  EXPECT_EQ(v.line_width + v.x0 + v.axes + v.stiffener_side, 0);
  EXPECT_EQ(v.scale, 0.0);
  EXPECT_EQ(v.section, nullptr);
  Section_Print_Params p;
  std::memset(&p, 0x5A, sizeof p);
  Init_Section_Print_Params(&p);
  EXPECT_EQ(p.fill_colour, 0) << "black, not 'no colour'";
  EXPECT_EQ(p.rotation + p.scale + p.snipe, 0.0);
  EXPECT_EQ(p.plate, nullptr);

  Init_Screen_Colours();
  Set_Screen_Background(Nearest_RGB_Color(1, 2, 3));
  EXPECT_EQ(Steel_Screen_Colours().background, Nearest_RGB_Color(1, 2, 3));
  Init_Screen_Colours();
  EXPECT_EQ(Steel_Screen_Colours().background, GetVUKColor(-21));
  EXPECT_EQ(Steel_Screen_Colours().green, Nearest_RGB_Color(0, 128, 0));
}

// Rolled I 300 × 150 × 8 × 12, r 15 about O = (0, 0): the root corner at
// the top flange runs from (-4 - 15, 12) about the centre (-19, 27) to
// (-4, 27); its 45° point is (-19 + 15 sin 45°, 27 - 15 cos 45°). Welded
// with a = 5 the leg is 5√2 and the corner stays sharp.
TEST(StdrawOutline, IFamilyRolledAndWelded) {
  Querschnittsbeschreibung d = I_Section(300, 8, 150, 12, 15, 1);
  double r1, r2, r3;
  Get_Querschnitt_Ausrundungen(&d, &r1, &r2, &r3);
  Section_Outline o;
  ASSERT_EQ(Build_Outline_Lists(d, r1, r2, r3, 0, 0, Outline_Units{}, &o), 1);
  ASSERT_EQ(o.n, 44);
  const double k = 15 * std::sqrt(0.5);
  Expect_Points({o.x[0], o.y[0], o.x[6], o.y[6], o.x[8], o.y[8], o.x[10], o.y[10], o.x[35], o.y[35]},
                {-75, 0, -19, 12, -19 + k, 27 - k, -4, 27, 19 - k, 27 - k}, 1e-9);
  EXPECT_NEAR(o.x[8], -8.3934, 1e-4);
  EXPECT_NEAR(o.y[21], 300, 1e-12);
  EXPECT_NEAR(o.x[43], 75, 1e-12);
  EXPECT_EQ(o.n_fill, 44);

  d = I_Section(300, 8, 150, 12, 0, 0);
  d.ao = d.au = 5;
  Get_Querschnitt_Ausrundungen(&d, &r1, &r2, &r3);
  Build_Outline_Lists(d, r1, r2, r3, 0, 0, Outline_Units{}, &o);
  const double a = 5 * std::sqrt(2.0);
  Expect_Points({o.x[6], o.y[6], o.x[7], o.y[7], o.x[8], o.y[8], o.x[9], o.y[9], o.x[10], o.y[10]},
                {-4 - a, 12, -4, 12, -4, 12, -4, 12, -4, 12 + a}, 1e-9);
  EXPECT_NEAR(o.x[6], -11.0711, 1e-4);

  // The outline builder: unequal flanges put O at the wider one's middle.
  Querschnittsbeschreibung u = I_Section(300, 8, 200, 12, 15, 1);
  u.bu = 150;
  int n = 0;
  double xs[44], ys[44];
  Build_Section_Outline(&u, 0, 0, 0, nullptr, nullptr, 0, &n, xs, ys, nullptr, nullptr);
  EXPECT_EQ(n, 44);
  EXPECT_NEAR(xs[0], 0, 1e-12);
  EXPECT_NEAR(ys[0], 0, 1e-12);
  EXPECT_NEAR(xs[21], 25, 1e-12) << "the narrower bottom flange";
}

// Point counts of every shape, and the ring of a rectangular hollow
// section: outer 0-19, outer 0, inner 0, inner 19 down to 1.
TEST(StdrawOutline, ListsOfTheOtherShapes) {
  struct Case {
    uint32_t shape;
    int n, fill, inner;
  } cases[] = {{kQfFlach, 4, 4, 0},  {kQfL, 18, 18, 0},         {kQfC, 24, 24, 0},     {kQfT, 24, 24, 0},
               {kQfZ, 24, 24, 0},    {kQfRechteck, 20, 41, 20}, {kQfHohlkasten, 12, 18, 4}, {kQfTrapez, 8, 8, 0},
               {kQfRund, 0, 0, 0},   {kQfDefault, 0, 0, 0}};
  for (const Case& c : cases) {
    Querschnittsbeschreibung d = I_Section(200, 10, 100, 12, 0, 0);
    d.shape = c.shape;
    Section_Outline o;
    const int ok = Build_Outline_Lists(d, 0, 0, 0, 0, 0, Outline_Units{}, &o);
    EXPECT_EQ(ok, c.shape == kQfDefault ? 0 : 1) << c.shape;
    EXPECT_EQ(o.n, c.n) << c.shape;
    EXPECT_EQ(o.n_fill, c.fill) << c.shape;
    EXPECT_EQ(o.n_inner, c.inner) << c.shape;
    if (c.shape == kQfRechteck) {
      EXPECT_EQ(o.fx[20], o.x[0]);
      EXPECT_EQ(o.fx[21], o.ix[0]);
      EXPECT_EQ(o.fy[40], o.iy[1]);
      EXPECT_NEAR(o.ix[0], 40, 1e-12) << "b/2 - tw";
      EXPECT_NEAR(o.iy[0], 12, 1e-12);
    }
  }
  // A Z's second half is its first turned about (0, h/2).
  Querschnittsbeschreibung z = I_Section(200, 10, 100, 12, 0, 0);
  z.shape = kQfZ;
  Section_Outline o;
  Build_Outline_Lists(z, 0, 0, 0, 0, 0, Outline_Units{}, &o);
  EXPECT_NEAR(o.x[22], 50, 1e-12);
  EXPECT_NEAR(o.y[22], 200, 1e-12);
}

// The first line of fn's output that starts with the prefix.
std::string Line_Of(const std::string& out, const std::string& prefix) {
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(prefix, 0) == 0) return line;
  return "";
}

std::vector<double> Numbers(const std::string& line) {
  std::istringstream in(line);
  std::vector<double> v;
  double x;
  while (in >> x) v.push_back(x);
  return v;
}

Section_Print_Params Print_Params(const Querschnittsbeschreibung* d, double scale) {
  Section_Print_Params p;
  Init_Section_Print_Params(&p);
  p.section = d;
  p.pen = 1;
  p.scale = scale;
  return p;
}

// Own graphic of an I 300 high, 150 wide in the 15.2 × 4.2 cm the drawing
// allows (5 cm less 0.8): n = ⌊max(100·150/15.2, 100·300/4.2) + 0.999⌋ =
// 7143, u = 71.43 mm per cm; the window reaches 0.4 cm beyond the section
// (written in cm of paper: -0.4 to 150/u + 0.4, 300/u + 0.4 to -0.4). With
// dimensions 14.0 × 3.6 cm and 1.0 cm margins: n = 8334. A drawing height
// of 7.99 counts as 7 cm: n = ⌊30000/6.2 + 0.999⌋ = 4839.
TEST(StdrawPrint, OwnGraphicChoosesItsScale) {
  Init_Print_Colours();
  Querschnittsbeschreibung d = I_Section(300, 8, 150, 12, 0, 0);
  const Section_Print_Params p = Print_Params(&d, 0.0);
  double u = 0;
  std::string out = Written([&](FILE* f) { u = Print_Stahlquerschnitt(&p, f, 0, 0, 0); });
  EXPECT_NEAR(u, 71.43, 1e-9);
  Expect_Points(Numbers(Line_Of(out, "-0.4")), {-0.4, 150 / 71.43 + 0.4, 300 / 71.43 + 0.4, -0.4}, 1e-5);
  EXPECT_NE(out.find(" 8 6\n 7 9\n 4 1\n 38 0   0\n"), std::string::npos) << out;
  EXPECT_EQ(Count(out, "\n -1\n"), 1) << "the graphic closed";

  out = Written([&](FILE* f) { u = Print_Stahlquerschnitt(&p, f, 0, 0, 1); });
  EXPECT_NEAR(u, 83.34, 1e-9);
  Expect_Points(Numbers(Line_Of(out, "-1.0")), {-1.0, 150 / 83.34 + 1.0, 300 / 83.34 + 0.4, -1.0}, 1e-5);

  Set_Print_Drawing_Height(7.99);
  Written([&](FILE* f) { u = Print_Stahlquerschnitt(&p, f, 0, 0, 0); });
  EXPECT_NEAR(u, 48.39, 1e-9);
  Set_Print_Drawing_Height(5);

  for (uint32_t shape : {0u, 18u}) {
    d.shape = shape;
    const Section_Print_Params q = Print_Params(&d, 12.5);
    EXPECT_EQ(Written([&](FILE* f) { u = Print_Stahlquerschnitt(&q, f, 0, 0, 0); }), "") << shape;
    EXPECT_EQ(u, 12.5);
  }
}

// Welded I with a = 5 in the caller's graphic: the fillet weld at the web's
// top left corner (-4, 12) has two legs of 5√2 = 7.0711 along the flange and
// down the web, hatch 64; a full-penetration weld leaves the contact line
// across the web alone. Fill colour 0 is written without hatch, any other
// with the section hatch 34.
TEST(StdrawPrint, WeldsContactLinesAndHatch) {
  Init_Print_Colours();
  Querschnittsbeschreibung d = I_Section(300, 8, 150, 12, 0, 0);
  d.ao = d.au = 5;
  Section_Print_Params p = Print_Params(&d, 10.0);
  std::string out = Plotted([&] { Print_Stahlquerschnitt(&p, nullptr, 0, 0, 0); });
  const auto polys = Polygons(out);
  ASSERT_EQ(polys.size(), 5u) << "the section and four welds";
  Expect_Points(polys[1], {-4, 12, -11.0711, 12, -4, 19.0711}, 1e-4);
  EXPECT_EQ(Count(out, " 20  64"), 4);
  EXPECT_EQ(Count(out, " 20  0\n"), 1) << "fill 0";
  EXPECT_EQ(Count(out, " 1  -4.000000 12.000000 4.000000 12.000000"), 1) << "contact line";

  d.through_o = 1;
  out = Plotted([&] { Print_Stahlquerschnitt(&p, nullptr, 0, 0, 0); });
  EXPECT_EQ(Polygons(out).size(), 3u) << "only the bottom welds";
  EXPECT_EQ(Count(out, " 1  -4.000000 12.000000 4.000000 12.000000"), 1);
  p.fill_colour = 5;
  EXPECT_EQ(Count(Plotted([&] { Print_Stahlquerschnitt(&p, nullptr, 0, 0, 0); }), " 20  34"), 1);
}

// A quarter turn in the caller's graphic: p0 = (-75, 0) goes to (0, 75)
// (x' = dx·cos + dy·sin, y' = dy·cos - dx·sin); with marks or dimensions
// the drawing stays upright.
TEST(StdrawPrint, RotationOnlyWithoutMarksAndDimensions) {
  Init_Print_Colours();
  Querschnittsbeschreibung d = I_Section(300, 8, 150, 12, 15, 1);
  Section_Print_Params p = Print_Params(&d, 10.0);
  p.rotation = 90.0;
  auto first = [&](int marks) {
    return Polygons(Plotted([&] { Print_Stahlquerschnitt(&p, nullptr, 0, marks, 0); }))[0];
  };
  std::vector<double> v = first(0);
  EXPECT_NEAR(v[0], 0, 1e-12);
  EXPECT_NEAR(v[1], 75, 1e-12);
  v = first(1);
  EXPECT_NEAR(v[0], -75, 1e-12);
  EXPECT_NEAR(v[1], 0, 1e-12);
}


Section_View_Params View(const Querschnittsbeschreibung* d, int x0, int y0, int x1, int y1, double scale) {
  Section_View_Params p;
  Init_Section_View_Params(&p);
  p.section = d;
  p.x0 = x0, p.y0 = y0, p.x1 = x1, p.y1 = y1, p.scale = scale;
  p.fill_colour = Nearest_RGB_Color(125, 125, 255);
  p.line_width = 1;
  p.line_colour = Nearest_RGB_Color(30, 30, 255);
  return p;
}

std::vector<double> First_Fill(int colour) {
  for (const Px_Call& c : Px_Calls_Named("pxFill"))
    if (c.colour == colour) return c.args;
  return {};
}

// An I 300 wide and 150 high fitted into (0, 0, 320, 120): inside the 10
// pixel margins 300 × 100 pixels, so the height governs (100/150 = 0.667 <
// 300/300); the rectangle shrinks to 20 + 200 = 220 wide, the anchor is the
// middle of the top edge (10 + 100, 10) and the left flange tip lies at
// 110 - 100, the bottom flange at 10 + 100. Scales below 0.001 fit; a
// rectangle without room inside its margins draws nothing.
TEST(StdrawScreen, FitModeScaleAndAnchor) {
  Init_Screen_Colours();
  Querschnittsbeschreibung d = I_Section(150, 8, 300, 12, 0, 0);
  Section_View_Params p = View(&d, 0, 0, 320, 120, 0.0);
  Clear_Px_Calls();
  Draw_Stahlquerschnitt(&p, 0);
  const std::vector<Px_Call> rects = Px_Calls_Named("pxRect");
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].args, (std::vector<double>{0, 0, 220, 120}));
  EXPECT_EQ(rects[0].colour, GetVUKColor(-21));
  std::vector<double> f = First_Fill(p.fill_colour);
  ASSERT_EQ(f.size(), 1u + 2 * 44);
  EXPECT_EQ((std::vector<double>{f[1], f[2], f[43], f[44]}), (std::vector<double>{10, 10, 10, 110}));

  for (const auto& c : {std::pair{0.0009, 1u}, std::pair{0.001, 0u}}) {
    p.scale = c.first;
    Clear_Px_Calls();
    Draw_Stahlquerschnitt(&p, 0);
    EXPECT_EQ(Px_Calls_Named("pxRect").size(), c.second) << c.first;
  }
  p = View(&d, 0, 0, 19, 120, 0.0);
  Clear_Px_Calls();
  Draw_Stahlquerschnitt(&p, 0);
  EXPECT_TRUE(Px_Calls_Named("pxFill").empty());
  EXPECT_TRUE(Px_Calls_Named("pxRect").empty());
  p = View(&d, 0, 0, 320, 20, 0.0);
  Draw_Stahlquerschnitt(&p, 0);
  EXPECT_TRUE(Px_Calls_Named("pxFill").empty()) << "no height inside the margins";
}

// A tube d 300, t 10 at 1 px/mm from (200, 10): line width 3 widens the
// disc to radius 150 + 1 (corner 0 at the right, (351, 160)), adds the black
// circle of radius 150 and paints the hole (140) in the background.
TEST(StdrawScreen, ThickLinesAndHoles) {
  Init_Screen_Colours();
  Querschnittsbeschreibung d = I_Section(300, 10, 0, 0, 0, 0);
  d.shape = kQfRohr;
  Section_View_Params p = View(&d, 200, 10, 0, 0, 1.0);
  p.line_width = 3;
  Clear_Px_Calls();
  Draw_Stahlquerschnitt(&p, 0);
  const std::vector<double> band = First_Fill(p.fill_colour);
  ASSERT_FALSE(band.empty());
  EXPECT_EQ(band[1], 351);
  EXPECT_EQ(band[2], 160);
  const std::vector<double> hole = First_Fill(Steel_Screen_Colours().background);
  ASSERT_FALSE(hole.empty());
  EXPECT_EQ(hole[1], 340);
  bool black_circle = false;
  for (const Px_Call& c : Px_Calls_Named("pxTkLn"))
    black_circle = black_circle || (c.colour == Steel_Screen_Colours().black && c.args[0] == 350 && c.args[4] == 1);
  EXPECT_TRUE(black_circle);
}

// A flat bar 100 x 20 at 1 px/mm with line width 5: the thick band is
// drawn on the outline widened by half the line width, every corner moved
// 2.5 px outwards along its bisector (2.5/sqrt 2 = 1.77 px in x and in y),
// cut towards zero to whole pixels; the true outline follows in black.
TEST(StdrawScreen, ThickLinesWidenEveryCornerAlongItsBisector) {
  Init_Screen_Colours();
  Querschnittsbeschreibung d = I_Section(100, 20, 0, 0, 0, 0);
  d.shape = kQfFlach;
  Section_View_Params p = View(&d, 200, 10, 0, 0, 1.0);
  p.line_width = 5;
  Clear_Px_Calls();
  Draw_Stahlquerschnitt(&p, 0);
  std::vector<Px_Call> band, outline;
  for (const Px_Call& c : Px_Calls_Named("pxTkLn")) {
    if (c.colour == p.line_colour && c.args[4] == 5) band.push_back(c);
    if (c.colour == Steel_Screen_Colours().black && c.args[4] == 1) outline.push_back(c);
  }
  ASSERT_EQ(band.size(), 4u);
  ASSERT_EQ(outline.size(), 4u);
  double cx = 0, cy = 0;
  for (const Px_Call& c : outline) cx += c.args[0] / 4.0, cy += c.args[1] / 4.0;
  const double along = 2.5 / std::sqrt(2.0);
  for (size_t i = 0; i < 4; ++i) {
    const double x = outline[i].args[0], y = outline[i].args[1];
    EXPECT_EQ(band[i].args[0], static_cast<int>(x + (x < cx ? -along : along))) << "corner " << i;
    EXPECT_EQ(band[i].args[1], static_cast<int>(y + (y < cy ? -along : along))) << "corner " << i;
  }
}

// Axes with "S"; the shear-centre mark "M" only where the shear centre lies
// apart: a channel's does, a doubly symmetric I's does not.
TEST(StdrawScreen, CentroidAndShearCentreMarks) {
  Init_Screen_Colours();
  Querschnittsbeschreibung d = I_Section(200, 8, 100, 10, 0, 0);
  Section_View_Params p = View(&d, 300, 50, 0, 0, 1.0);
  p.axes = 1;
  Vuk_Set_Screen_Size(800, 600);
  Draw_Stahlquerschnitt(&p, 0);
  const Screen_Text* s = Find_Screen_Text("S");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->x, 300 + 4);
  EXPECT_EQ(s->y, 50 + 100) << "the centroid at mid-height";
  EXPECT_EQ(Find_Screen_Text("M"), nullptr);
  d.shape = kQfU;
  Vuk_Set_Screen_Size(800, 600);
  Draw_Stahlquerschnitt(&p, 0);
  EXPECT_NE(Find_Screen_Text("M"), nullptr);
}

// Stiffeners beside the web of an I with b_fo 300, b_fu 200, t_w 10 and
// no width given: (300 - 10 + min(300 - 200, 0)) / 2 = 145 mm, so the left
// one starts at 500 - 5 - 145. A thickness below 0.1 draws none.
TEST(StdrawScreen, StiffenerDefaultWidth) {
  Init_Screen_Colours();
  Querschnittsbeschreibung d = I_Section(400, 10, 300, 15, 0, 0);
  d.bu = 200;
  Plate_Description st{10, 0, 0};
  Section_View_Params p = View(&d, 500, 100, 0, 0, 1.0);
  p.stiffener_count = 1;
  p.stiffener = &st;
  Clear_Px_Calls();
  Draw_Stahlquerschnitt(&p, 0);
  std::vector<double> f = First_Fill(Steel_Screen_Colours().grey_233);
  ASSERT_EQ(f.size(), 1u + 2 * 12);
  EXPECT_EQ(f[1], 500 - 5 - 145);
  EXPECT_EQ(f[2], 100 + 15);
  st.t = 0.05;
  Clear_Px_Calls();
  Draw_Stahlquerschnitt(&p, 0);
  EXPECT_TRUE(First_Fill(Steel_Screen_Colours().grey_233).empty());
}

// Print wedge and corner weld: the legs along (cos θ, -sin θ) with cos π/2
// snapped to 0; a corner weld in corner 2 has its right angle at (x + w, y)
// and its third point hw below it. Screen axis arrow: length 90 gives a head
// of w = 10 and h = 30 pixels, the label 8 pixels beyond the tip.
TEST(StdrawPrimitives, WedgesCornerWeldsAxisArrow) {
  Init_Print_Colours();
  EXPECT_EQ(Plotted([] { Plot_Wedge(0, 0, 0.0009, 0, kPi / 2, 2, 1, 0); }), "");
  std::string out = Plotted([] { Plot_Wedge(0, 0, 10, 0, kPi / 2, 2, 1, 0); });
  Expect_Points(Polygons(out)[0], {0, 0, 10, 0, 0, -10}, 0);
  EXPECT_EQ(Count(out, " 30"), 4) << "the figure and three edges";
  EXPECT_EQ(Plotted([] { Plot_Wedge_Kind(0, 0, 10, 0, 2, 1, 0); }), out);
  EXPECT_EQ(Plotted([] { Plot_Wedge_Kind(0, 0, 10, 4, 2, 1, 0); }), "");
  Expect_Points(Polygons(Plotted([] { Plot_Corner_Weld(2, 2, 0, 0, 0, 5, 4, 0); }))[0], {0, 0, 5, 0, 5, -4}, 0);
  Expect_Points(Polygons(Plotted([] { Plot_Corner_Weld(2, 2, 0, 0, 0, 5, 4, kPi); }))[0], {0, 0, -5, 0, -5, 4},
                1e-12);

  Clear_Px_Calls();
  Draw_Axis_Arrow(100, 100, 90, "y", 0);
  ASSERT_EQ(Px_Calls_Named("pxTkLn").size(), 1u);
  EXPECT_EQ(Px_Calls_Named("pxTkLn")[0].args, (std::vector<double>{10, 100, 100, 100, 2}));
  EXPECT_EQ(Px_Calls_Named("pxTri")[0].args, (std::vector<double>{0, 100, 30, 110, 30, 90}));
  EXPECT_EQ(Px_Calls_Named("pxText")[0].args[0], -8);
  EXPECT_EQ(Px_Calls_Named("pxText")[0].args[1], 100);
  Clear_Px_Calls();
  Draw_Axis_Arrow(100, 100, 90, "z", kPi / 2);
  EXPECT_EQ(Px_Calls_Named("pxTri")[0].args, (std::vector<double>{100, 200, 110, 170, 90, 170}));
}

}  // namespace stdraw_test

