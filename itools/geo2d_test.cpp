// Point transforms, angles and outlines checked against hand calculations.
#include "itools/geo2d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace geo2d_test {

constexpr double kPi = std::numbers::pi;
// Absolute tolerance for results of small size; checks that lose more digits state their own.
constexpr double kTol = 1e-12;

// A second shoelace sum, because Signed_Area is local to its source file. Positive means
// counter-clockwise.
double Shoelace(const std::vector<double>& x, const std::vector<double>& y) {
  double s = 0.0;
  const size_t n = x.size();
  for (size_t i = 0; i < n; ++i) s += x[i] * y[(i + 1) % n] - x[(i + 1) % n] * y[i];
  return s / 2.0;
}

// One polygon with the order asked for and the points expected. The expected arrays fix the
// sequence too, not just the set of points.
struct OrientCase {
  const char* name;
  std::vector<double> x, y;
  int ccw;
  std::vector<double> want_x, want_y;
};

TEST(Geo2dOrient, ReversesOnlyWhenRunningTheOtherWay) {
  const OrientCase cases[] = {
      {"clockwise square turned ccw: first point becomes last",
       {0, 0, 1, 1},
       {0, 1, 1, 0},
       1,
       {1, 1, 0, 0},
       {0, 1, 1, 0}},
      {"ccw square stays ccw", {0, 1, 1, 0}, {0, 0, 1, 1}, 1, {0, 1, 1, 0}, {0, 0, 1, 1}},
      {"ccw square turned clockwise", {0, 1, 1, 0}, {0, 0, 1, 1}, 0, {0, 1, 1, 0}, {1, 1, 0, 0}},
      {"only bit 0 of ccw counts", {0, 1, 1, 0}, {0, 0, 1, 1}, 2, {0, 1, 1, 0}, {1, 1, 0, 0}},
      {"collinear points (no area) stay", {0, 1, 2}, {0, 1, 2}, 0, {0, 1, 2}, {0, 1, 2}},
  };
  for (const auto& c : cases) {
    // Worked on as copies, since the call reverses in place and the cases are const.
    std::vector<double> x = c.x, y = c.y;
    Orient_Polygon(static_cast<int>(x.size()), x.data(), y.data(), c.ccw);
    // Exact comparison holds because the points are only reordered, with no arithmetic on them.
    EXPECT_EQ(x, c.want_x) << c.name;
    EXPECT_EQ(y, c.want_y) << c.name;
  }
}

TEST(Geo2dOrient, MirrorAndOrientGivesCounterClockwiseCopy) {
  // Triangle (0,0),(1,0),(0,1) mirrored at y = 1: (0,2),(1,2),(0,1) runs
  // clockwise, so the copy is reversed; the input stays.
  const double x[] = {0, 1, 0}, y[] = {0, 0, 1};
  double xo[3], yo[3];
  Mirror_And_Orient(3, x, y, 2.0, xo, yo);
  // The reversed copy reads (0,1), (1,2), (0,2).
  EXPECT_EQ(std::vector<double>(xo, xo + 3), (std::vector<double>{0, 1, 0}));
  EXPECT_EQ(std::vector<double>(yo, yo + 3), (std::vector<double>{1, 2, 2}));
  EXPECT_GT(Shoelace({xo, xo + 3}, {yo, yo + 3}), 0.0);
  // Mirroring in place would have left 2 here.
  EXPECT_EQ(y[0], 0.0);
}

TEST(Geo2dTransform, LocalOfKnownPointsAndRoundTrip) {
  // Origin (1, 1), angle π/2, scale 2: the u axis points up, so (1, 2) lies
  // one unit along it (u = 1·2, w = 0) and (0, 1) one unit to its left
  // (u = 0, w = 1·2).
  double x[] = {1.0, 0.0};
  double y[] = {2.0, 1.0};
  Transform_Points_To_Local(x, y, 2, 1.0, 1.0, kPi / 2.0, 2.0);
  EXPECT_NEAR(x[0], 2.0, kTol);
  EXPECT_NEAR(y[0], 0.0, kTol);
  EXPECT_NEAR(x[1], 0.0, kTol);
  EXPECT_NEAR(y[1], 2.0, kTol);

  // Origin, angle and scale of the round trip are arbitrary, so a mistake in one term of either
  // direction would not cancel out.
  const std::vector<double> px = {0.0, 3.5, -2.25, 100.0}, py = {0.0, -1.0, 7.5, 0.125};
  std::vector<double> x2 = px, y2 = py;
  Transform_Points_To_Local(x2.data(), y2.data(), 4, 0.3, -4.0, 0.7, 2.5);
  Transform_Points_To_Global(x2.data(), y2.data(), 4, 0.3, -4.0, 0.7, 2.5);
  for (size_t i = 0; i < px.size(); ++i) {
    // The allowance grows with the coordinate: about 1e-10 for 100, 1e-12 for 0.
    EXPECT_NEAR(x2[i], px[i], 1e-12 * (1 + std::fabs(px[i]))) << "point " << i;
    EXPECT_NEAR(y2[i], py[i], 1e-12 * (1 + std::fabs(py[i]))) << "point " << i;
  }
}

TEST(Geo2dTransform, IntRoundsHalvesAwayFromZero) {
  double x[] = {2.5, -2.5, 2.49, -0.5};
  double y[] = {-3.5, 3.5, -2.49, 0.5};
  int ix[4], iy[4];
  // Origin 0, angle 0 and scale 1 leave the coordinates as they are, so the rounding alone is
  // seen. 2.49 becomes 2.99 and is cut to 2; -0.5 becomes -1.0 and stays -1.
  Transform_Points_To_Int(x, y, 4, 0.0, 0.0, 0.0, 1.0, ix, iy);
  EXPECT_EQ(std::vector<int>(ix, ix + 4), (std::vector<int>{3, -3, 2, -1}));
  EXPECT_EQ(std::vector<int>(iy, iy + 4), (std::vector<int>{-4, 4, -2, 1}));
}

// A segment and its expected direction; both angle functions use it, though their ranges differ.
struct AngleCase {
  const char* name;
  double x1, y1, x2, y2;
  double want;
};

// The segment down and to the right shows the difference of the ranges: -π/4 from Segment_Angle,
// 7π/4 from Segment_Angle_Full.
TEST(Geo2dAngle, SegmentAngleRanges) {
  const AngleCase half_open[] = {
      {"down and right is negative", 0, 0, 1, -1, -kPi / 4},
      {"leftwards is pi", 0, 0, -1, 0, kPi},
      {"zero length takes the downward branch", 0, 0, 0, 0, 1.5 * kPi},
      {"up is exactly pi/2", 2, 2, 2, 5, kPi / 2},
      {"nearly vertical counts as vertical", 0, 0, 0.000009, -1, 1.5 * kPi},
      {"down and left", 0, 0, -1, -1, 1.25 * kPi},
  };
  for (const auto& c : half_open) {
    EXPECT_NEAR(Segment_Angle(c.x1, c.y1, c.x2, c.y2), c.want, kTol) << c.name;
  }
  // The two nearly horizontal rows are off by 1e-6, far more than kTol, so they pass only if the
  // angle snaps to 0 or π.
  const AngleCase full[] = {
      {"down and right is 7pi/4", 0, 0, 1, -1, 1.75 * kPi},
      {"nearly horizontal rightwards is 0", 0, 0, 1, 0.000001, 0.0},
      {"nearly horizontal leftwards is pi", 0, 0, -1, -0.000001, kPi},
      {"down is 3pi/2", 0, 0, 0, -1, 1.5 * kPi},
      {"up and left", 0, 0, -1, 1, 0.75 * kPi},
  };
  for (const auto& c : full) {
    EXPECT_NEAR(Segment_Angle_Full(c.x1, c.y1, c.x2, c.y2), c.want, kTol) << c.name;
  }
}

TEST(Geo2dAngle, AngleBetweenSegmentsStaysDefinedForParallelOnes) {
  // The second segment lies elsewhere, which must not matter: only directions (1,0) and (0,4)
  // enter.
  EXPECT_NEAR(Angle_Between_Segments(0, 0, 1, 0, 5, 5, 5, 9), kPi / 2, kTol);
  // Near a cosine of ±1 the sine is the root of a tiny difference, so an error of 1e-16 in the
  // cosine shows as about 1e-8 in the angle. Hence the wider tolerance.
  EXPECT_NEAR(Angle_Between_Segments(0, 0, 1, 1, 0, 0, -2, -2), kPi, 1e-7);
  // Parallel directions whose cosine comes out a hair above 1 in doubles.
  for (double k : {0.1, 0.3, 0.7, 1.1, 3.3}) {
    // The second segment is the first scaled by k, so the true angle is 0 and what remains is
    // rounding.
    const double a = Angle_Between_Segments(0, 0, 0.1, 0.7, 0, 0, 0.1 * k, 0.7 * k);
    EXPECT_FALSE(std::isnan(a)) << "factor " << k;
    EXPECT_NEAR(a, 0.0, 1e-7) << "factor " << k;
  }
}

TEST(Geo2dAlong, PointsAlongAndAcrossSegments) {
  // 3-4-5 triangle: the unit direction is (0.6, 0.8).
  double x = 0, y = 0;
  // Half the length of 5: 2.5·(0.6, 0.8) = (1.5, 2).
  Point_Along_Segment(0, 0, 3, 4, 2.5, 0, &x, &y);
  EXPECT_NEAR(x, 1.5, kTol);
  EXPECT_NEAR(y, 2.0, kTol);
  // From the end the point lies at 5 + 2.5 = 7.5, beyond point 2.
  Point_Along_Segment(0, 0, 3, 4, 2.5, 1, &x, &y);
  EXPECT_NEAR(x, 4.5, kTol);
  EXPECT_NEAR(y, 6.0, kTol);
  // A negative distance goes back from point 2: 5 - 1 = 4 along the segment. 1 is within the
  // length, so the result is 0.
  EXPECT_EQ(Point_Along_Segment_Signed(0, 0, 3, 4, -1.0, &x, &y), 0);
  EXPECT_NEAR(x, 2.4, kTol);
  EXPECT_NEAR(y, 3.2, kTol);
  // 6 exceeds the length of 5, which is reported as 1, yet the point beyond the end is still
  // written.
  EXPECT_EQ(Point_Along_Segment_Signed(0, 0, 3, 4, 6.0, &x, &y), 1);
  EXPECT_NEAR(x, 3.6, kTol);
  EXPECT_NEAR(y, 4.8, kTol);

  double x1 = 0, y1 = 0, x2 = 0, y2 = 2;
  Offset_Segment(&x1, &y1, &x2, &y2, 1.0);  // left of upwards is -x
  EXPECT_NEAR(x1, -1.0, kTol);
  EXPECT_NEAR(y1, 0.0, kTol);
  EXPECT_NEAR(x2, -1.0, kTol);
  EXPECT_NEAR(y2, 2.0, kTol);
}

TEST(Geo2dMeasure, ExtentProjectionDistanceAndBox) {
  const double sx[] = {0, 1, 1, 0}, sy[] = {0, 0, 1, 1};
  EXPECT_NEAR(Extent_Along_Direction(4, sx, sy, 0.0), 1.0, kTol);
  EXPECT_NEAR(Extent_Along_Direction(4, sx, sy, kPi / 4), std::sqrt(2.0), kTol);  // diagonal
  // With no points the arrays are not read and the marker value comes back unchanged.
  EXPECT_EQ(Extent_Along_Direction(0, sx, sy, 0.0), 2e100);

  double px[] = {1.0, -1.0}, py[] = {3.0, 0.0};
  Project_Points_On_Line(2, px, py, 0, 0, 2, 2);  // feet on y = x: ((x+y)/2, (x+y)/2)
  // (1, 3) has the mean 2, (-1, 0) the mean -0.5.
  EXPECT_NEAR(px[0], 2.0, kTol);
  EXPECT_NEAR(py[0], 2.0, kTol);
  EXPECT_NEAR(px[1], -0.5, kTol);
  EXPECT_NEAR(py[1], -0.5, kTol);

  EXPECT_NEAR(Distance_Point_Line(5, 3, 0, 0, 10, 0), 3.0, kTol);
  // The foot of (0, 1) on y = x is (½, ½), which is √½ away.
  EXPECT_NEAR(Distance_Point_Line(0, 1, 0, 0, 1, 1), 1.0 / std::sqrt(2.0), kTol);
  EXPECT_NEAR(Distance_Point_Line(-4, 7, 2, 0, 2, 9), 6.0, kTol);  // vertical line x = 2

  double x0, y0, x1, y1;
  // An empty set leaves the starting values, with the minimum above the maximum.
  EXPECT_EQ(Bounding_Box(0, sx, sy, &x0, &y0, &x1, &y1), 0);
  EXPECT_EQ(x0, 1e100);
  EXPECT_EQ(x1, -1e100);
  const double bx[] = {3, -2, 5}, by[] = {1, 4, -6};
  Bounding_Box(3, bx, by, &x0, &y0, &x1, &y1);
  // The limits come from different points: xmin from the second, ymin and xmax from the third,
  // ymax from the second.
  EXPECT_EQ(x0, -2.0);
  EXPECT_EQ(y0, -6.0);
  EXPECT_EQ(x1, 5.0);
  EXPECT_EQ(y1, 4.0);
}

TEST(Geo2dOutline, CircleAsPolygonKeepsTheArea) {
  // n = 4, r = 1: a square of area π, so its circumradius is √(π/2).
  for (int n : {4, 5, 12, 64}) {
    std::vector<double> x(static_cast<size_t>(n)), y(static_cast<size_t>(n));
    // Stops the test on failure, since the checks below read the arrays this call fills.
    ASSERT_EQ(Circle_To_Polygon(1.0, 2.0, -1.0, n, x.data(), y.data()), 0);
    // The centre (2, -1) must not affect the area, and neither must the number of corners.
    EXPECT_NEAR(Shoelace(x, y), kPi, 1e-12) << n << " points";
    if (n == 4) {
      EXPECT_NEAR(x[0], 2.0 + std::sqrt(kPi / 2.0), kTol);
      EXPECT_NEAR(y[0], -1.0, kTol);
    }
  }
  // The 7s are marks that show whether a refused call wrote something.
  double x[2] = {7, 7}, y[2] = {7, 7};
  EXPECT_EQ(Circle_To_Polygon(1.0, 0.0, 0.0, 2, x, y), 1);
  EXPECT_EQ(x[0], 7.0);
}

TEST(Geo2dOutline, RectangleCornersCounterClockwise) {
  double x[4], y[4];
  Rectangle_To_Polygon(4.0, 2.0, 1.0, 1.0, x, y);
  // x runs over 1 ± 2 and y over 1 ± 1, starting at the lower left corner.
  EXPECT_EQ(std::vector<double>(x, x + 4), (std::vector<double>{-1, 3, 3, -1}));
  EXPECT_EQ(std::vector<double>(y, y + 4), (std::vector<double>{0, 0, 2, 2}));
}

// A 10 × 4 rectangle widened by 1 is 12 × 6 about the same centre, in
// either point order; a repeated corner point moves with its twin; a
// triangle's corner moves 1/sin(θ/2) along its bisector (right-angled
// isosceles: the 45° corners by 1/sin 22.5°). Too many points, no area and
// a spike leave the points as they are.
TEST(Geo2dOutline, OffsetPolygonMovesEdgesOutwards) {
  // The second pass reverses the points, which makes the area negative; the normals must then flip
  // to keep pointing outwards.
  for (int reversed : {0, 1}) {
    std::vector<double> x{0, 10, 10, 0}, y{0, 0, 4, 4};
    if (reversed) std::reverse(x.begin(), x.end()), std::reverse(y.begin(), y.end());
    ASSERT_EQ(Offset_Polygon(4, x.data(), y.data(), 1.0), 1);
    double x0, y0, x1, y1;
    // The box does not depend on the point order, so both passes share the expected values.
    Bounding_Box(4, x.data(), y.data(), &x0, &y0, &x1, &y1);
    EXPECT_NEAR(x0, -1, kTol);
    EXPECT_NEAR(y0, -1, kTol);
    EXPECT_NEAR(x1, 11, kTol);
    EXPECT_NEAR(y1, 5, kTol);
  }
  // Points 1 and 2 coincide at (10, 0); both have to end at (11, -1).
  std::vector<double> x{0, 10, 10, 10, 0}, y{0, 0, 0, 4, 4};
  ASSERT_EQ(Offset_Polygon(5, x.data(), y.data(), 1.0), 1);
  EXPECT_NEAR(x[1], 11, kTol);
  EXPECT_NEAR(x[2], 11, kTol);
  EXPECT_NEAR(y[2], -1, kTol);
  double tx[] = {0, 10, 0}, ty[] = {0, 0, 10};
  ASSERT_EQ(Offset_Polygon(3, tx, ty, 1.0), 1);
  // The corner at (10, 0) has 45°, and π/8 is half of it, so it moves by about 2.613.
  EXPECT_NEAR(std::hypot(tx[1] - 10, ty[1]), 1 / std::sin(kPi / 8), kTol);
  // The right-angled corner moves by 1 in both axes.
  EXPECT_NEAR(tx[0], -1, kTol);
  std::vector<double> many(51, 0.0), flat_x{0, 5, 10}, flat_y{0, 0, 0}, spike_x{0, 10, 0, 0}, spike_y{0, 0, 0, 5};
  // The count alone refuses this call, so the same array can serve as x and y.
  EXPECT_EQ(Offset_Polygon(51, many.data(), many.data(), 1.0), 0);
  EXPECT_EQ(Offset_Polygon(3, flat_x.data(), flat_y.data(), 1.0), 0);
  // The middle point still has its old y, so a refused call changed nothing there.
  EXPECT_EQ(flat_y[1], 0.0);
  EXPECT_EQ(Offset_Polygon(4, spike_x.data(), spike_y.data(), 1.0), 0);
  EXPECT_EQ(spike_x[1], 10.0);
}

}  // namespace
