/*
 * Checks the shapes by the text they produce. Each test hands its drawing calls as a function to
 * Drawn, which captures the page commands, and some also to Side, which captures the side-file
 * entities. The result is compared as text, or split into numbers by Polygon_Values where geometry
 * or rounding matters. The drawing calls take no handle and share one state: the fill switch and
 * the bounding box outlive a new Begin, so a test that changes them does so before calling Drawn.
 */
#include "itools/oliplot_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "itools/oliplot.h"
#include "itools/oliplot_more.h"
#include "itools/vizezado.h"
#include "platform/testing/test_files.h"

namespace oliplot_shapes_test {

using testing_files::Written;

std::string After_Head(const std::string& out) {
  size_t pos = 0;
  // The head of a drawing without caption texts is five lines, the last one the window. The text
  // must hold all five: with no newline left, npos + 1 wraps to 0 and the search starts over.
  for (int i = 0; i < 5; ++i) pos = out.find('\n', pos) + 1;
  return out.substr(pos);
}

// Commands of fn on a window (0, 0)-(20, 30) with the scales.
std::string Drawn(double xs, double ys, const std::function<void()>& fn) {
  return After_Head(Written([&](FILE* f) {
    OliPlot_Begin_Plain(f, 0, 0, 20, 30, xs, ys);
    fn();
  }));
}

// The side-file entities of fn (drawing without a stream, window 0..20, 0..30).
std::string Side(const std::function<void()>& fn) {
  testing_files::ScratchDir dir;
  const std::string name = dir.File("s.vz");
  OliPlot_Begin_Plain(nullptr, 0, 0, 20, 30, 1, 1);
  VizeZado_Begin(std::fopen(name.c_str(), "wb"), 0, 0, 20, 30, 1, 0, "S");
  fn();
  VizeZado_End();
  const std::string file = testing_files::Read_All(name);
  const std::string start = "-setlayer 0\n";
  // Keeps what lies between the first layer line and the last *EOI mark; both have to be in the
  // file.
  const size_t from = file.find(start) + start.size();
  return file.substr(from, file.rfind("*EOI") - from);
}

// The numbers of a " 18 n x y x y ..." command line.
std::vector<double> Polygon_Values(const std::string& line) {
  // Reading stops at the first text that is no number. For a polygon, value 0 is the command,
  // value 1 the point count, and point k, counted from 0, has its x at 2 + 2k and its y at 3 + 2k.
  std::istringstream in(line);
  std::vector<double> values;
  double v;
  while (in >> v) values.push_back(v);
  return values;
}

using testing_files::Count;

TEST(OliPlotShapesTest, PolylineClosedOpenOrNothing) {
  const double xs[3] = {0, 1, 1};
  const double ys[3] = {0, 0, 1};
  struct Case {
    int n, lines;
  };
  // n = 2 gives two lines because the closing segment repeats the only one; n = -3 reads three
  // points and draws the two segments between them.
  const Case cases[] = {{3, 3}, {-3, 2}, {2, 2}, {1, 0}, {0, 0}, {-1, 0}};
  for (const Case& c : cases) {
    const std::string out = Drawn(1, 1, [&] { OliPlot_Polyline(c.n, xs, ys); });
    // The line command is a 1 with two blanks after it; single blanks separate the coordinates, so
    // they do not add to the count.
    EXPECT_EQ(Count(out, " 1  "), c.lines) << "n = " << c.n;
  }
  // The closing segment runs from the first point to the last.
  EXPECT_EQ(Drawn(1, 1, [&] { OliPlot_Polyline(3, xs, ys); }),
            " 1  0.000000 0.000000 1.000000 0.000000\n"
            " 1  1.000000 0.000000 1.000000 1.000000\n"
            " 1  0.000000 0.000000 1.000000 1.000000\n");
}

TEST(OliPlotShapesTest, FillPolygonOnlyWhileFillIsOn) {
  const double xs[3] = {0, 1, 1};
  const double ys[3] = {0, 0, 1};
  EXPECT_EQ(Drawn(1, 1, [&] { OliPlot_Fill_Polygon(3, xs, ys); }),
            " 18 3 0.000000 0.000000 1.000000 0.000000 1.000000 1.000000 \n");
  // Set before Drawn, so the empty result also shows that OliPlot_Begin_Plain leaves the fill
  // switch alone.
  OliPlot_Set_Fill(0);
  EXPECT_EQ(Drawn(1, 1, [&] { OliPlot_Fill_Polygon(3, xs, ys); }), "");
}

TEST(OliPlotShapesTest, FilledCircleIs32PointsAndTwoArcVertices) {
  // (10 + cos(k pi/16), 20 + sin(k pi/16)): k = 1 gives (10.980785, 20.195090),
  // k = 2 (10.923880, 20.382683).
  const std::string out = Drawn(1, 1, [] { OliPlot_Filled_Circle(10, 20, 2); });
  EXPECT_EQ(out.rfind(" 18 32 11.000000 20.000000 10.980785 20.195090 10.923880 20.382683 ", 0), 0u);
  EXPECT_EQ(Polygon_Values(out).size(), 1u + 1u + 64u);
  EXPECT_EQ(out.back(), '\n');
  EXPECT_NE(out.substr(out.size() - 2, 1), " ") << "the circle ends with a bare line feed";

  // Radius 1 about (10, 20) puts the two vertices at y = 21 and y = 19, and each names the other
  // after the #, which closes the contour.
  EXPECT_EQ(Side([] { OliPlot_Filled_Circle(10, 20, 2); }),
            "-opengroup\n-area / 0 0\n 2 0 ( @1 ( @1 10.000000 21.000000 ) #2 0 0 0 1.000000 )\n"
            " 0 ( @2 ( @2 10.000000 19.000000 ) #1 0 0 0 1.000000 )\n-closegroup\n");
}

TEST(OliPlotShapesTest, RoundCircleStaysRoundWhenScalesDiffer) {
  // Scales 2 and 1: the plain circle is an ellipse of page half-axes 2 and 1,
  // the round circle a circle of page radius 2 about (2, 1) x (2, 1).
  const std::vector<double> ellipse = Polygon_Values(Drawn(2, 1, [] { OliPlot_Filled_Circle(1, 1, 2); }));
  const std::vector<double> round = Polygon_Values(Drawn(2, 1, [] { OliPlot_Filled_Round_Circle(1, 1, 2); }));
  ASSERT_EQ(ellipse.size(), 66u);
  ASSERT_EQ(round.size(), 66u);
  for (int k = 0; k < 32; ++k) {
    // The page centre is (1 * 2, 1 * 1) = (2, 1). Six printed decimals are off by up to 5e-7 a
    // coordinate, which moves the sums below by less than 3e-6, inside the 1e-5 allowed.
    const double ex = ellipse[2 + 2 * k] - 2, ey = ellipse[3 + 2 * k] - 1;
    const double rx = round[2 + 2 * k] - 2, ry = round[3 + 2 * k] - 1;
    EXPECT_NEAR(ex * ex / 4 + ey * ey, 1.0, 1e-5) << "point " << k;
    EXPECT_NEAR(rx * rx + ry * ry, 4.0, 1e-5) << "point " << k;
  }
}

TEST(OliPlotShapesTest, RingRepeatsTheFirstPointOfEachCircle) {
  const std::vector<double> v = Polygon_Values(Drawn(1, 1, [] { OliPlot_Filled_Ring(5, 5, 4, 2); }));
  ASSERT_EQ(v.size(), 2u + 132u);
  EXPECT_EQ(v[1], 66);
  // Points are numbered from 1 here: 1 to 33 are the outer circle, 34 to 66 the inner one, so
  // point 34 has its x at v[68].
  auto x = [&](int point) { return v[2 + 2 * (point - 1)]; };
  auto y = [&](int point) { return v[3 + 2 * (point - 1)]; };
  EXPECT_DOUBLE_EQ(x(1), 7.0);
  EXPECT_NEAR(x(33), x(1), 1e-6);
  EXPECT_NEAR(y(33), y(1), 1e-6);
  EXPECT_DOUBLE_EQ(x(34), 6.0);
  EXPECT_NEAR(x(66), x(34), 1e-6);

  EXPECT_EQ(Side([] { OliPlot_Filled_Ring(5, 5, 4, 2); }),
            "-opengroup\n-area / 1 0\n 2 0 ( @1 ( @1 5.000000 7.000000 ) #2 0 0 0 2.000000 )\n"
            " 0 ( @2 ( @2 5.000000 3.000000 ) #1 0 0 0 2.000000 )\n"
            " 2 0 ( @3 ( @3 5.000000 6.000000 ) #4 0 0 0 1.000000 )\n"
            " 0 ( @4 ( @4 5.000000 4.000000 ) #3 0 0 0 1.000000 )\n-closegroup\n");
}

TEST(OliPlotShapesTest, PolygonWithOpenings) {
  const double xs[4] = {0, 4, 4, 0};
  const double ys[4] = {0, 0, 4, 4};
  const int counts[1] = {3};
  const double hx[3] = {1, 2, 1};
  const double hy[3] = {1, 1, 2};
  const double cx[1] = {3}, cy[1] = {3}, area[1] = {std::numbers::pi};  // radius 1
  auto draw = [&] { OliPlot_Filled_Polygon_Holes(4, xs, ys, 1, counts, hx, hy, 1, cx, cy, area); };
  const std::string out = Drawn(1, 1, draw);
  std::istringstream lines(out);
  std::string outer, pattern, hole, circle;
  std::getline(lines, outer);
  std::getline(lines, pattern);
  std::getline(lines, hole);
  std::getline(lines, circle);
  EXPECT_EQ(outer, " 18 4 0.000000 0.000000 4.000000 0.000000 4.000000 4.000000 0.000000 4.000000 ");
  EXPECT_EQ(pattern, " 20  0");
  EXPECT_EQ(hole, " 18 3 1.000000 1.000000 2.000000 1.000000 1.000000 2.000000 ");
  EXPECT_EQ(circle.rfind(" 18 32 4.000000 3.000000 ", 0), 0u) << "radius sqrt(pi / pi) = 1";

  const std::string side = Side(draw);
  EXPECT_EQ(side.rfind("-area / 2 0\n 4 0 ( @1 ( @1 0.000000 0.000000 ) #2 0 0 0 0.0 )\n", 0), 0u);
  // This check and the next look at the seams: the last vertex of a contour links back to its
  // first, #1 or #5, and the vertex count of the following contour comes right after.
  EXPECT_NE(side.find(" 0 ( @4 ( @4 0.000000 4.000000 ) #1 0 0 0 0.0 )\n 3 0 ( @5 ( @5 1.000000"),
            std::string::npos);
  EXPECT_NE(side.find(" 0 ( @7 ( @7 1.000000 2.000000 ) #5 0 0 0 0.0 )\n 2 0 ( @8 ( @8 3.000000 4.000000 ) #9 0 0 0 1.000000 )\n"),
            std::string::npos);
  EXPECT_EQ(Count(side, "group"), 0);
}

TEST(OliPlotShapesTest, SectorIsOnePolygonOnTheGrid) {
  // Centre, start (1, 0), the grid angles 11.25 .. 90 degrees (8 points) and
  // the end at 100 degrees, (cos 100, sin 100) = (-0.173648, 0.984808): 11.
  const std::string out = Drawn(1, 1, [] { OliPlot_Filled_Sector(0, 0, 2, 0, 100); });
  const std::vector<double> v = Polygon_Values(out);
  // 11 points are 22 coordinates after the command and the count. The next grid angle, 101.25,
  // lies past the end and adds none.
  ASSERT_EQ(v.size(), 2u + 22u);
  EXPECT_EQ(v[1], 11);
  EXPECT_EQ(out.rfind(" 18 11 0.000000 0.000000 1.000000 0.000000 0.980785 0.195090 ", 0), 0u);
  const std::string end = " -0.173648 0.984808\n";
  EXPECT_EQ(out.substr(out.size() - end.size()), end);
}

TEST(OliPlotShapesTest, BandAroundASegment) {
  // Segment (0, 0)-(4, 0), width 2: right side y = -1, left side y = +1.
  EXPECT_EQ(Drawn(1, 1, [] { OliPlot_Band(0, 0, 4, 0, 2, 1); }),
            " 18 4 0.000000 -1.000000 4.000000 -1.000000 4.000000 1.000000 0.000000 1.000000 \n"
            " 1  0.000000 -1.000000 4.000000 -1.000000\n"
            " 1  4.000000 -1.000000 4.000000 1.000000\n"
            " 1  4.000000 1.000000 0.000000 1.000000\n"
            " 1  0.000000 -1.000000 0.000000 1.000000\n");
  // With fill off and outline 0 neither part is written. Fill stays off for the zero-length check
  // too, which therefore sees only the outline.
  OliPlot_Set_Fill(0);
  EXPECT_EQ(Count(Drawn(1, 1, [] { OliPlot_Band(0, 0, 4, 0, 2, 0); }), "\n"), 0);
  // A segment of length 0 still has its corners defined.
  EXPECT_EQ(Drawn(1, 1, [] { OliPlot_Band(1, 1, 1, 1, 2, 1); }).find("nan"), std::string::npos);
}

TEST(OliPlotShapesTest, OblongsSpanTheirSize) {
  struct Case {
    const char* name;
    double w, h;
    double min_x, max_x, min_y, max_y;
  };
  // Standing (w <= h): w by h + w; lying: w by h.
  const Case cases[] = {{"standing", 2, 6, -1, 1, -4, 4}, {"lying", 6, 2, -3, 3, -1, 1}};
  for (const Case& c : cases) {
    for (int filled = 0; filled < 2; ++filled) {
      // The box outlives a new drawing, so without the reset it would still hold the shape of the
      // round before.
      OliPlot_Reset_Bounds();
      const std::string out = Drawn(1, 1, [&] {
        if (filled)
          OliPlot_Filled_Oblong(0, 0, c.w, c.h);
        else
          OliPlot_Oblong(0, 0, c.w, c.h);
      });
      double b[4];
      OliPlot_Get_Bounds(&b[0], &b[1], &b[2], &b[3]);
      const std::string name = std::string(c.name) + (filled ? ", filled" : "");
      // b holds min x, min y, max x, max y, while Case lists both x limits first. An arc is
      // outermost at k = 8, a quarter turn from either end, so the limits are met up to rounding.
      EXPECT_NEAR(b[0], c.min_x, 1e-12) << name;
      EXPECT_NEAR(b[1], c.min_y, 1e-12) << name;
      EXPECT_NEAR(b[2], c.max_x, 1e-12) << name;
      EXPECT_NEAR(b[3], c.max_y, 1e-12) << name;
      if (filled) {
        EXPECT_EQ(out.rfind(" 18 34 ", 0), 0u) << name;
      } else {
        EXPECT_EQ(Count(out, " 1  "), 2 + 2 * 16) << name;
      }
    }
  }
}

TEST(OliPlotShapesTest, OblongOutlineIsOneClosedChain) {
  // Every line starts where the one before ended, and the last ends at the start.
  const std::string out = Drawn(1, 1, [] { OliPlot_Oblong(0, 0, 6, 2); });
  std::istringstream lines(out);
  std::string line;
  std::vector<std::vector<double>> segments;
  while (std::getline(lines, line)) segments.push_back(Polygon_Values(line));
  ASSERT_EQ(segments.size(), 34u);
  // Order: upper side, lower side, left end, right end: ends meet pairwise.
  auto end_of = [&](size_t i) { return std::make_pair(segments[i][3], segments[i][4]); };
  // A parsed line has the command at 0, its start at 1 and 2 and its end at 3 and 4.
  auto start_of = [&](size_t i) { return std::make_pair(segments[i][1], segments[i][2]); };
  // Segments 0 and 1 are the sides, 2 to 17 the left end, 18 to 33 the right end. The radius 1
  // puts the left centre at x = -3 + 1 = -2.
  EXPECT_EQ(start_of(2), std::make_pair(-2.0, 1.0)) << "left end starts at the upper side";
  EXPECT_EQ(end_of(17), std::make_pair(-2.0, -1.0)) << "and ends at the lower side";
  EXPECT_EQ(start_of(18), std::make_pair(2.0, -1.0));
  EXPECT_EQ(end_of(33), std::make_pair(2.0, 1.0));
  // Exact comparison holds because neighbouring chords print the same point and so the same
  // digits. Segments 2 and 18 are left out, as each starts a new end.
  for (size_t i = 3; i < 18; ++i) EXPECT_EQ(start_of(i), end_of(i - 1)) << i;
  for (size_t i = 19; i < 34; ++i) EXPECT_EQ(start_of(i), end_of(i - 1)) << i;
}

}  // namespace
