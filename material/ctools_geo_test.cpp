// Plane geometry helpers against hand calculations and closed forms.
#include "material/ctools_geo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "itools/geo2d.h"
#include "itools/ombu.h"

namespace ctools_geo_test {

constexpr double kPi = std::numbers::pi;
// Used where inputs are near one and a few operations give the result. Checks that sum many cells,
// remove many turns or handle large coordinates write a wider bound in place.
constexpr double kTol = 1e-12;

// Signed area from the cross products of neighbouring points; the index wraps modulo n, so the
// outline must not repeat its first point for closure. Counter-clockwise gives a positive value:
// the unit square (0,0), (1,0), (1,1), (0,1) sums 0 + 1 + 1 + 0 = 2 and returns 1. The sign is
// what lets the outline test check orientation and size together.
double Shoelace(int n, const double* x, const double* y) {
  double s = 0.0;
  for (int i = 0; i < n; ++i) s += x[i] * y[(i + 1) % n] - x[(i + 1) % n] * y[i];
  return s / 2.0;
}

using Points = std::vector<std::pair<double, double>>;

// Pairs the coordinates so that a whole result compares with one expected list, in order and bit
// for bit. Both arrays must hold at least n values, so callers check the returned count first with
// a fatal assertion.
Points Collect(int n, const double* x, const double* y) {
  Points p;
  for (int i = 0; i < n; ++i) p.emplace_back(x[i], y[i]);
  return p;
}

// Frees the two result arrays of an allocating operation.
struct OutArrays {
  // Both pointers start null, so the destructor has defined values to work on even if no call ever
  // filled them.
  double* x = nullptr;
  double* y = nullptr;
  // Runs on every way out of the test body, including the early return a failing ASSERT_ makes, so
  // a failed check does not leak the arrays.
  ~OutArrays() {
    Tool_Free(&x);
    Tool_Free(&y);
  }
};

// ---- Angles ----

TEST(CtoolsGeoAngle, BisectorAndNormalize) {
  // The result is not the plain mean: 10 and 350 average to 180, but the bisector across zero is
  // 0. For directions 180 degrees apart both sides would qualify, and the next two checks fix the
  // choice: -90 counts as 270, and (270 + 90) / 2 = 180, while 0 and 180 give 90.
  EXPECT_NEAR(Bisector_Angle_Deg(10, 350), 0.0, kTol);
  EXPECT_NEAR(Bisector_Angle_Deg(-90, 90), 180.0, kTol);
  EXPECT_NEAR(Bisector_Angle_Deg(0, 180), 90.0, kTol);
  EXPECT_NEAR(Bisector_Angle_Deg(30, 60), 45.0, kTol);
  // Ten turns below 10 degrees: brought up by whole turns at once.
  EXPECT_NEAR(Bisector_Angle_Deg(10 - 3600, 350), 0.0, 1e-9);

  EXPECT_NEAR(Normalize_Radians_Positive(-kPi / 2), 1.5 * kPi, kTol);
  EXPECT_EQ(Normalize_Radians_Positive(1.0), 1.0);
  EXPECT_EQ(Normalize_Radians_Positive(-0.00004), -0.00004);  // 0 at 4 decimals
  // A thousand turns make the argument about -6284, where neighbouring doubles lie some 1e-12
  // apart. kTol would be as fine as the rounding itself, hence the wider bound.
  EXPECT_NEAR(Normalize_Radians_Positive(-1.0 - 1000 * 2 * kPi), 2 * kPi - 1.0, 1e-9);
}

// ---- Main family ----

struct TwoLineCase {
  const char* name;
  double x1, y1, x2, y2, x3, y3, x4, y4;
  // The expected return code, whose meaning depends on the function under test. In the main family
  // 1 means a crossing was found; in the determinant family 0 means found, 1 parallel and -1 a
  // crossing outside the segments.
  int want;
  double wx, wy;
};

TEST(CtoolsGeoLines, LineAndSegmentIntersection) {
  const TwoLineCase lines[] = {
      {"x axis and x = 3", 0, 0, 1, 0, 3, -1, 3, 1, 0, 3, 0},
      {"two horizontal lines are parallel", 0, 0, 1, 0, 0, 1, 1, 1, 1, 0, 0},
      {"y = x and y = 2 - x", 0, 0, 1, 1, 0, 2, 2, 0, 0, 1, 1},
      {"first line vertical", 2, 0, 2, 1, 0, 0, 1, 1, 0, 2, 2},
  };
  for (const auto& c : lines) {
    // No row expects -9, so an output that is never written fails the check. The parallel row
    // relies on this: its expected (0, 0) must have been stored by the call.
    double x = -9, y = -9;
    EXPECT_EQ(Line_Intersection(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, &x, &y), c.want)
        << c.name;
    EXPECT_NEAR(x, c.wx, kTol) << c.name;
    EXPECT_NEAR(y, c.wy, kTol) << c.name;
  }
  const TwoLineCase segments[] = {
      {"end points count", 0, 0, 2, 0, 2, 0, 2, 5, 1, 2, 0},
      // 2.00001 - 2 rounds to 0.00001 at 5 decimals: outside the first segment.
      {"1e-5 beyond the end is outside", 0, 0, 2, 0, 2.00001, 0, 2, 5, 0, 2.00001, 0},
      {"crossing beyond both segments", 0, 0, 1, 0, 2, -1, 2, 1, 0, 2, 0},
      {"parallel gives 0 at the origin", 0, 0, 1, 0, 0, 1, 1, 1, 0, 0, 0},
  };
  for (const auto& c : segments) {
    double x = -9, y = -9;
    // A return of 0 does not mean the outputs are empty: the crossing of the two unbounded lines
    // is still delivered, such as (2, 0) for a first segment that ends at x = 1. The parallel row,
    // which has no such point, gets the origin.
    EXPECT_EQ(Segment_Intersection(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, &x, &y), c.want)
        << c.name;
    EXPECT_NEAR(x, c.wx, 1e-9) << c.name;
    EXPECT_NEAR(y, c.wy, kTol) << c.name;
  }
}

TEST(CtoolsGeoLines, RaySegmentIntersection) {
  const TwoLineCase cases[] = {
      {"ray reaches a far segment", 0, 0, 1, 0, 100, -1, 100, 1, 1, 100, 0},
      {"segment behind the ray", 0, 0, -1, 0, 100, -1, 100, 1, 0, 100, 0},
      // All coordinates far below zero: the ray's length must come from
      // their magnitudes to reach 2e6 further.
      {"far negative coordinates", -3e6, -2, -2.9e6, -2, -1e6, -3, -1e6, -1, 1, -1e6, -2},
  };
  for (const auto& c : cases) {
    double x = 0, y = 0;
    EXPECT_EQ(Ray_Segment_Intersection(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, &x, &y),
              c.want)
        << c.name;
    // Coordinates are compared for hits alone; for a miss the row's point merely shows where the
    // line would have met the segment. The bound of 1e-6 suits the last row, where doubles near
    // 3e6 are already about 5e-10 apart.
    if (c.want == 1) {
      EXPECT_NEAR(x, c.wx, 1e-6) << c.name;
      EXPECT_NEAR(y, c.wy, 1e-6) << c.name;
    }
  }
}

TEST(CtoolsGeoLines, LineSegmentIntersectionAndCollinearOverlap) {
  const double LX[2] = {0, 1}, LY[2] = {0, 0};
  struct Case {
    const char* name;
    double sx1, sy1, sx2, sy2;
    // 2 stands for a segment lying on the line, 1 for a crossing, 0 for neither. The line has no
    // ends, so the segment from x = 2 to 3 counts as collinear although the two defining points
    // stop at x = 1.
    int want;
  };
  const Case cases[] = {
      {"collinear", 2, 0, 3, 0, 2},
      {"parallel apart", 2, 1, 3, 1, 0},
      {"crosses within", 0.5, -1, 0.5, 1, 1},
      {"line crosses beyond the segment", 0.5, 1, 0.5, 2, 0},
  };
  for (const auto& c : cases) {
    const double SX[2] = {c.sx1, c.sx2}, SY[2] = {c.sy1, c.sy2};
    double x = -9, y = -9;
    EXPECT_EQ(Line_Segment_Intersection(&x, &y, LX, LY, SX, SY), c.want) << c.name;
  }

  struct Overlap {
    const char* name;
    double x1, y1, x2, y2, x3, y3, x4, y4;
    int want;
    // The shared piece is expected in ascending order whatever way the inputs run: 2 to 0 and 3 to
    // 1 still give (1, 0) then (2, 0), the larger of the lower ends followed by the smaller of the
    // upper ends. For upright segments y takes the place of x.
    double xa, ya, xb, yb;
  };
  const Overlap overlaps[] = {
      {"horizontal overlap", 0, 0, 2, 0, 1, 0, 3, 0, 1, 1, 0, 2, 0},
      {"both run backwards", 2, 0, 0, 0, 3, 0, 1, 0, 1, 1, 0, 2, 0},
      {"horizontal apart", 0, 0, 1, 0, 2, 0, 3, 0, 0, 0, 0, 0, 0},
      {"horizontal at other heights", 0, 0, 2, 0, 1, 1, 3, 1, 0, 0, 0, 0, 0},
      {"vertical overlap", 0, 0, 0, 2, 0, 1, 0, 5, 1, 0, 1, 0, 2},
      {"diagonal overlap", 0, 0, 2, 2, 1, 1, 3, 3, 1, 1, 1, 2, 2},
      {"one vertical, one not", 0, 0, 0, 2, 0, 0, 1, 1, 0, 0, 0, 0, 0},
  };
  for (const auto& c : overlaps) {
    double xa = 0, ya = 0, xb = 0, yb = 0;
    ASSERT_EQ(Collinear_Overlap(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, &xa, &ya, &xb, &yb),
              c.want)
        << c.name;
    if (c.want == 0) continue;
    // Exact comparison works because the ends of a shared piece are themselves end points of the
    // input segments, so nothing has to be rounded.
    EXPECT_EQ(xa, c.xa) << c.name;
    EXPECT_EQ(ya, c.ya) << c.name;
    EXPECT_EQ(xb, c.xb) << c.name;
    EXPECT_EQ(yb, c.yb) << c.name;
  }
}

TEST(CtoolsGeoPolyline, LineThroughSquareKeepsCornerOnceAndStartTwice) {
  const double x[] = {0, 1, 1, 0}, y[] = {0, 0, 1, 1};
  const double X[2] = {0, 1}, Y[2] = {0, 1};
  // The line y = x meets the bottom edge at (0,0), the right and the top edge at (1,1), and the
  // closing edge at (0,0) again. Equal neighbours in this sequence merge, but the last hit is not
  // held against the first, so four hits become three points.
  const Points want = {{0, 0}, {1, 1}, {0, 0}};
  OutArrays out;
  ASSERT_EQ(Polyline_Line_Intersections(4, x, y, 1, X, Y, &out.x, &out.y), 3);
  EXPECT_EQ(Collect(3, out.x, out.y), want);
  double ix[10], iy[10];
  ASSERT_EQ(Polyline_Line_Intersections_Into(4, x, y, 1, X, Y, ix, iy), 3);
  EXPECT_EQ(Collect(3, ix, iy), want);

  // The line y = 5 misses the square. out.x still holds the array of the first call here, so the
  // null check shows that a call without hits resets the pointer and does not leave the old result
  // in place.
  const double far_X[2] = {0, 1}, far_Y[2] = {5, 5};
  EXPECT_EQ(Polyline_Line_Intersections(4, x, y, 1, far_X, far_Y, &out.x, &out.y), 0);
  EXPECT_EQ(out.x, nullptr);
}

TEST(CtoolsGeoPolyline, IntoStopsAtTenPoints) {
  // A zigzag across y = 0.5 with 29 edges: 29 crossings, 10 kept.
  std::vector<double> x, y;
  for (int i = 0; i < 30; ++i) {
    x.push_back(i);
    y.push_back(i % 2);
  }
  const double X[2] = {0, 1}, Y[2] = {0.5, 0.5};
  // Exactly as long as the limit under test: an eleventh point would be written past the end.
  double ix[10], iy[10];
  EXPECT_EQ(Polyline_Line_Intersections_Into(30, x.data(), y.data(), 0, X, Y, ix, iy), 10);
  // Edge i runs from x = i to i + 1 and crosses at i + 0.5, so 9.5 in the last slot proves that
  // the first ten crossings are kept, in edge order.
  EXPECT_NEAR(ix[9], 9.5, kTol);
}

TEST(CtoolsGeoPolyline, SegmentAndPolylineCrossings) {
  const double x[] = {0, 1, 1, 0}, y[] = {0, 0, 1, 1};
  OutArrays out;
  ASSERT_EQ(Polyline_Segment_Intersections(4, x, y, 1, -1, 0.5, 2, 0.5, &out.x, &out.y), 2);
  // The order follows the edges of the polyline, not the direction of the segment: the right edge
  // comes before the closing left edge, so (1, 0.5) leads although the segment starts at x = -1.
  EXPECT_EQ(Collect(2, out.x, out.y), (Points{{1, 0.5}, {0, 0.5}}));
  // Through the corner (0, 0): found on the first and on the closing edge;
  // the closed outline keeps it once, the open one twice.
  EXPECT_EQ(Polyline_Segment_Intersections(4, x, y, 1, -1, -1, 0.5, 0.5, &out.x, &out.y), 1);
  double ix[4], iy[4];
  EXPECT_EQ(Polyline_Segment_Intersections_Into(4, x, y, 1, -1, -1, 0.5, 0.5, ix, iy), 1);
  const double open_x[] = {0, 1, 1, 0, 0}, open_y[] = {0, 0, 1, 1, 0};
  double ox[4], oy[4];
  EXPECT_EQ(Polyline_Segment_Intersections_Into(5, open_x, open_y, 0, -1, -1, 0.5, 0.5, ox, oy), 2);

  // Squares (0,0)-(2,2) and (1,1)-(3,3) cross at (2,1) and (1,2).
  const double bx[] = {1, 3, 3, 1}, by[] = {1, 1, 3, 3};
  const double ax[] = {0, 2, 2, 0}, ay[] = {0, 0, 2, 2};
  ASSERT_EQ(Polyline_Polyline_Intersections(4, ax, ay, 1, 4, bx, by, 1, &out.x, &out.y), 2);
  // Sorted by the edges of the first outline: its right side x = 2 is walked before its top y = 2.
  // Swapping the two outlines could therefore change the order of the points.
  EXPECT_EQ(Collect(2, out.x, out.y), (Points{{2, 1}, {1, 2}}));
  // A roof over a line: both roof edges find the ridge (1, 1); it is kept once.
  const double rx[] = {0, 1, 2}, ry[] = {0, 1, 0};
  const double lx[] = {0, 2}, ly[] = {1, 1};
  ASSERT_EQ(Polyline_Polyline_Intersections(3, rx, ry, 0, 2, lx, ly, 0, &out.x, &out.y), 1);
  EXPECT_EQ(Collect(1, out.x, out.y), (Points{{1, 1}}));
}

// ---- Determinant family ----

TEST(CtoolsGeoDet, LineAndSegmentParameters) {
  double x = -9, y = -9;
  // Here success is 0 and parallel is 1, the reverse of Line_Intersection on the same two pairs of
  // lines. Swapping one family for the other means inverting the test on the result.
  EXPECT_EQ(Line_Intersection_Det(0, 0, 1, 0, 3, -1, 3, 1, &x, &y), 0);
  EXPECT_NEAR(x, 3.0, kTol);
  EXPECT_NEAR(y, 0.0, kTol);
  EXPECT_EQ(Line_Intersection_Det(0, 0, 1, 0, 0, 1, 1, 1, &x, &y), 1);
  EXPECT_EQ(x, 0.0);

  const TwoLineCase cases[] = {
      {"diagonals of a square", 0, 0, 2, 2, 0, 2, 2, 0, 0, 1, 1},
      {"crossing outside: outputs stay 0", 0, 0, 1, 1, 2, 0, 3, -1, -1, 0, 0},
      {"T at an end point", 0, 0, 2, 0, 1, 0, 1, 1, 0, 1, 0},
      {"parallel", 0, 0, 1, 0, 0, 1, 1, 1, 1, 0, 0},
      {"a single point is degenerate", 1, 1, 1, 1, 0, 0, 2, 2, 1, 0, 0},
  };
  for (const auto& c : cases) {
    // Reset for each row so that the zeros expected on failure must come from the call. In the
    // second row the lines meet at (1, 1), which lies before the start of the second segment;
    // unlike Segment_Intersection, this function does not report that point.
    x = y = -9;
    EXPECT_EQ(Segment_Intersection_Param(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, &x, &y),
              c.want)
        << c.name;
    EXPECT_NEAR(x, c.wx, kTol) << c.name;
    EXPECT_NEAR(y, c.wy, kTol) << c.name;
  }
}

TEST(CtoolsGeoDet, DistancesAndPointTests) {
  struct Distance {
    const char* name;
    double x1, y1, x2, y2, px, py, want;
  };
  const Distance distances[] = {
      {"above the middle", 0, 0, 10, 0, 5, 3, 3},
      {"beyond the end", 0, 0, 10, 0, 12, 0, 2},
      {"before the start: 3-4-5", 0, 0, 10, 0, -3, 4, 5},
      {"beside a vertical segment", 0, 0, 0, 10, 3, 5, 3},
      {"zero-length segment", 1, 1, 1, 1, 4, 5, 5},
  };
  for (const auto& c : distances) {
    // The nearest point is held within the segment. For (-3, 4) the foot on the line would be (-3,
    // 0) at distance 4, but the start (0, 0) is the nearest point that belongs to the segment,
    // giving 5. A zero-length segment falls back to the distance between two points, here 3 across
    // and 4 up.
    EXPECT_NEAR(Distance_Point_Segment(c.x1, c.y1, c.x2, c.y2, c.px, c.py), c.want, kTol) << c.name;
  }

  struct OnLine {
    const char* name;
    double x1, y1, x2, y2, px, py;
    int want;
  };
  // The two points define an unbounded line, so (5, 5) counts although they end at (2, 2). With a
  // tolerance of 1e-3, an offset of 0.0001 passes and 0.1 does not.
  const OnLine on_line[] = {
      {"on the diagonal beyond the points", 0, 0, 2, 2, 5, 5, 1},
      {"off the diagonal", 0, 0, 2, 2, 5, 5.1, 0},
      {"horizontal line within tol", 0, 1, 5, 1, 9, 1.0001, 1},
      {"vertical line within tol", 2, 0, 2, 5, 2.0001, 9, 1},
      {"vertical line off", 2, 0, 2, 5, 3, 1, 0},
  };
  for (const auto& c : on_line) {
    EXPECT_EQ(Point_On_Line_Tol(c.x1, c.y1, c.x2, c.y2, c.px, c.py, 1e-3), c.want) << c.name;
  }
  // With a tolerance of 0.01 the accepted zone is widened across the segment but shortened along
  // it: 0.001 to the side still counts, while 0.005 past the start is treated as the end point and
  // gives 0. Code that wants end points included has to test them separately.
  const OnLine inside[] = {
      {"middle of a horizontal segment", 0, 0, 10, 0, 5, 0, 1},
      {"within tol of the start", 0, 0, 10, 0, 0.005, 0, 0},
      {"within tol across a horizontal segment", 0, 0, 10, 0, 5, 0.001, 1},
      {"beside a horizontal segment", 0, 0, 10, 0, 5, 0.5, 0},
      {"on a diagonal", 0, 0, 4, 4, 1, 1, 1},
      {"off a diagonal", 0, 0, 4, 4, 1, 1.5, 0},
      {"beyond the end", 0, 0, 4, 4, 5, 5, 0},
  };
  for (const auto& c : inside) {
    EXPECT_EQ(Point_Inside_Segment_Tol(c.x1, c.y1, c.x2, c.y2, c.px, c.py, 0.01), c.want) << c.name;
  }
}

// ---- Point in polygon, clipping, overlap ----

struct InsideCase {
  const char* name;
  double px, py;
  // 0 is outside, 1 inside and 2 on the outline, edges and corners alike. The variant with a
  // tolerance uses the same rows but knows just 0 and 1, with points on the outline reported as 1.
  int want;
};

TEST(CtoolsGeoPolygon, PointInPolygon) {
  const double x[] = {0, 1, 1, 0}, y[] = {0, 0, 1, 1};
  // (0.5, 0.5): the ray to the far point (2, 2) runs through the corner
  // (1, 1) and is decided after the far point moved.
  const InsideCase square[] = {
      {"centre", 0.5, 0.5, 1},
      {"right edge", 1, 0.5, 2},
      {"corner", 0, 0, 2},
      {"outside right", 2, 0.5, 0},
      {"top edge", 0.5, 1, 2},
      {"outside left", -0.5, 0.5, 0},
      {"just inside the top", 0.5, 0.999, 1},
  };
  for (const auto& c : square) EXPECT_EQ(Point_In_Polygon(4, x, y, c.px, c.py), c.want) << c.name;

  // A square (0,0)-(4,4) with a notch down to (2,1) from the top.
  const double nx[] = {0, 4, 4, 2, 0}, ny[] = {0, 0, 4, 1, 4};
  // The notch edges run from (4, 4) down to (2, 1) and up to (0, 4). At x = 3.5 the right one
  // stands at 1 + 1.5 * 1.5 = 3.25, so (3.5, 3) is still inside, while (2, 2) lies above the
  // notch's tip and is out.
  const InsideCase notched[] = {
      {"below the notch", 2, 0.5, 1},
      {"in the notch", 2, 2, 0},
      {"left lobe, ray through the corner (4, 4)", 1, 1, 1},
      {"right lobe", 3.5, 3, 1},
  };
  for (const auto& c : notched) {
    EXPECT_EQ(Point_In_Polygon(5, nx, ny, c.px, c.py), c.want) << c.name;
  }
}

TEST(CtoolsGeoPolygon, PointInPolygonWithTolerance) {
  const double x[] = {0, 1, 1, 0}, y[] = {0, 0, 1, 1};
  // The tolerance works upwards and downwards, not sideways: 0.005 above the top edge counts as
  // inside, the same 0.005 to the right of an upright edge does not. A caller must not read it as
  // a distance from the outline.
  const InsideCase cases[] = {
      {"centre", 0.5, 0.5, 1},
      {"outside", 2, 0.5, 0},
      {"on an upright edge", 1.0000001, 0.5, 1},
      {"beside an upright edge (tol is no distance there)", 1.005, 0.5, 0},
      {"within tol above the top edge", 0.5, 1.005, 1},
      {"within tol of a vertex", 0.005, 1.0, 1},
      {"beyond tol above the top edge", 0.5, 1.02, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Point_In_Polygon_Tol(4, x, y, c.px, c.py, 0.01), c.want) << c.name;
  }
  // Without corners the answer is 0, even for a point that the four-cornered outline contains.
  EXPECT_EQ(Point_In_Polygon_Tol(0, x, y, 0.5, 0.5, 0.01), 0);
}

TEST(CtoolsGeoPolygon, ClipByLine) {
  const double x[] = {0, 2, 2, 0}, y[] = {0, 0, 2, 2};
  struct Case {
    const char* name;
    double X0, Y0, X1, Y1;
    // 1 when the line cuts or touches the polygon, 0 when the outline comes back as it was. The
    // part to the left of the direction from (X0, Y0) to (X1, Y1) is kept, so reversing the two
    // points selects the other part.
    int want;
    Points points;
  };
  const Case cases[] = {
      {"upwards at x = 1 keeps the left half", 1, 0, 1, 1, 1, {{0, 0}, {1, 0}, {1, 2}, {0, 2}}},
      {"downwards keeps the right half", 1, 1, 1, 0, 1, {{1, 0}, {2, 0}, {2, 2}, {1, 2}}},
      {"line beside the square keeps it whole", 5, 0, 5, 1, 0, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
      // Vertices on the line come once for each of their two edges.
      {"diagonal through two corners", 0, 0, 2, 2, 1, {{0, 0}, {2, 2}, {2, 2}, {0, 2}, {0, 0}}},
  };
  for (const auto& c : cases) {
    const double X[2] = {c.X0, c.X1}, Y[2] = {c.Y0, c.Y1};
    // Declared inside the loop so that each row starts with null pointers and its arrays are
    // released before the next row.
    OutArrays out;
    int count = -1;
    EXPECT_EQ(Clip_Polygon_By_Line(4, x, y, X, Y, &count, &out.x, &out.y), c.want) << c.name;
    // Must be fatal: the code below reads count entries from the result and indexes the expected
    // points with the same count.
    ASSERT_EQ(count, static_cast<int>(c.points.size())) << c.name;
    const Points got = Collect(count, out.x, out.y);
    for (int i = 0; i < count; ++i) {
      EXPECT_NEAR(got[i].first, c.points[i].first, kTol) << c.name << " point " << i;
      EXPECT_NEAR(got[i].second, c.points[i].second, kTol) << c.name << " point " << i;
    }
  }
}

TEST(CtoolsGeoPolygon, OverlapOnRaster) {
  const double sx[] = {0, 1, 1, 0}, sy[] = {0, 0, 1, 1};
  double area = 0, width = 0, height = 0;
  // Equal unit squares: 100 × 100 cells of 0.01, every centre inside; the
  // centres span 0.005 .. 0.995, one cell less than the side.
  EXPECT_EQ(Polygon_Overlap_Grid(4, sx, sy, 4, sx, sy, &area, &width, &height), 1);
  EXPECT_NEAR(area, 1.0, 1e-9);
  EXPECT_NEAR(width, 0.99, 1e-9);
  EXPECT_NEAR(height, 0.99, 1e-9);

  // (0,0)-(2,2) and (1,0)-(3,2): 150 × 100 cells of 0.02, the 50 columns
  // between x = 1 and 2 count: exactly the common 1 × 2.
  const double ax[] = {0, 2, 2, 0}, ay[] = {0, 0, 2, 2};
  const double bx[] = {1, 3, 3, 1}, by[] = {0, 0, 2, 2};
  EXPECT_EQ(Polygon_Overlap_Grid(4, ax, ay, 4, bx, by, &area, &width, &height), 1);
  EXPECT_NEAR(area, 2.0, 1e-9);
  // The 50 common columns have centres from 1.01 to 1.99, which is 0.98 and not the true width of
  // 1. Area counts whole cells (50 * 100 * 0.0004 = 2), so it is exact here while the extents fall
  // one cell short.
  EXPECT_NEAR(width, 0.98, 1e-9);
  EXPECT_NEAR(Polygon_Overlap_Area_Grid(4, ax, ay, 4, bx, by), 2.0, 1e-9);

  const double fx[] = {5, 6, 6, 5};
  EXPECT_EQ(Polygon_Overlap_Grid(4, sx, sy, 4, fx, sy, &area, &width, &height), 0);
  EXPECT_EQ(area, 0.0);
  // Without a common cell the area is 0, but the width is a huge negative number and not zero.
  // Callers have to look at the return value before they use the extents.
  EXPECT_EQ(width, -2e100);
  // A flat outline spans no raster.
  const double flat_y[] = {0, 0, 0, 0};
  EXPECT_EQ(Polygon_Overlap_Grid(4, sx, flat_y, 4, sx, flat_y, &area, &width, &height), 0);
  EXPECT_EQ(area, 0.0);
}

TEST(CtoolsGeoPolygon, RasterOverlapOfTwoDiscsMatchesLens) {
  // Two 128-gons of area π·1² with centres 1 apart against the lens
  // 2π/3 - √3/2 = 1.2284; raster and polygon error stay below 1 %.
  std::vector<double> ax(128), ay(128), bx(128), by(128);
  Circle_To_Polygon(1.0, 0.0, 0.0, 128, ax.data(), ay.data());
  Circle_To_Polygon(1.0, 1.0, 0.0, 128, bx.data(), by.data());
  const double raster =
      Polygon_Overlap_Area_Grid(128, ax.data(), ay.data(), 128, bx.data(), by.data());
  EXPECT_NEAR(raster, 2 * kPi / 3 - std::sqrt(3.0) / 2, 0.01 * 1.2284);
}

TEST(CtoolsGeoPolygon, OutlineLengthInside) {
  const double ax[] = {0, 2, 2, 0}, ay[] = {0, 0, 2, 2};
  // B covers x >= 1 of A: 1 of the bottom, the right side 2, 1 of the top.
  const double bx[] = {1, 3, 3, 1}, by[] = {-1, -1, 3, 3};
  // The first outline is measured, the second is the region, so the arguments are not
  // interchangeable: with them swapped, just the left side of B runs through A, for a length of 2.
  EXPECT_NEAR(Outline_Length_Inside(4, ax, ay, 4, bx, by), 4.0, 1e-9);
  const double big_x[] = {-5, 5, 5, -5}, big_y[] = {-5, -5, 5, 5};
  EXPECT_NEAR(Outline_Length_Inside(4, ax, ay, 4, big_x, big_y), 8.0, 1e-9);
  const double far_x[] = {10, 11, 11, 10};
  EXPECT_EQ(Outline_Length_Inside(4, ax, ay, 4, far_x, ay), 0.0);
  EXPECT_EQ(Outline_Length_Inside(0, ax, ay, 4, bx, by), 0.0);
}

TEST(CtoolsGeoPolygon, AreaAndCentroidOfEitherOrientation) {
  const double ccw_x[] = {0, 1, 1, 0}, ccw_y[] = {0, 0, 1, 1};
  const double cw_x[] = {0, 0, 1, 1}, cw_y[] = {0, 1, 1, 0};
  // Both entries reduce to a pair of pointers, which the braced list needs as one common type. The
  // second runs clockwise, where a signed sum would give -1; the function must return a positive
  // area and the same centroid for both.
  for (const auto& [x, y] : {std::pair{ccw_x, ccw_y}, std::pair{cw_x, cw_y}}) {
    double area = 0, xc = 0, yc = 0;
    Polygon_Area_Centroid(4, x, y, &area, &xc, &yc);
    EXPECT_NEAR(area, 1.0, kTol);
    EXPECT_NEAR(xc, 0.5, kTol);
    EXPECT_NEAR(yc, 0.5, kTol);
  }
  double area = -1;
  // Callers that need just the area may pass null for the centroid.
  Polygon_Area_Centroid(4, ccw_x, ccw_y, &area, nullptr, nullptr);
  EXPECT_NEAR(area, 1.0, kTol);
  const double line_x[] = {0, 1, 2}, line_y[] = {0, 1, 2};
  double xc = 9, yc = 9;
  // Points on one line enclose nothing, and a centroid formula would divide by that zero area. The
  // function stores 0 for both, replacing the 1.0 and the 9 left in the variables.
  Polygon_Area_Centroid(3, line_x, line_y, &area, &xc, &yc);
  EXPECT_EQ(area, 0.0);
  EXPECT_EQ(xc, 0.0);
}

TEST(CtoolsGeoPolygon, IntersectionOutline) {
  struct Case {
    const char* name;
    std::vector<double> ax, ay, bx, by;
    int capacity;
    int want_count;
    double want_area;  // of the common outline, by hand
  };
  const Case cases[] = {
      {"offset squares share (1,1)-(2,2)",
       {0, 2, 2, 0},
       {0, 0, 2, 2},
       {1, 3, 3, 1},
       {1, 1, 3, 3},
       20,
       4,
       1.0},
      {"a cross: no corner inside the other",
       {0, 3, 3, 0},
       {1, 1, 2, 2},
       {1, 2, 2, 1},
       {0, 0, 3, 3},
       20,
       4,
       1.0},
      {"square inside a square",
       {0, 4, 4, 0},
       {0, 0, 4, 4},
       {1, 2, 2, 1},
       {1, 1, 2, 2},
       20,
       4,
       1.0},
      // Triangle x + y <= 4 over the square (1,1)-(3,3): the triangle
      // (1,1), (3,1), (1,3), area 2.
      {"triangle over a square", {0, 4, 0}, {0, 0, 4}, {1, 3, 3, 1}, {1, 1, 3, 3}, 20, 3, 2.0},
      {"apart", {0, 1, 1, 0}, {0, 0, 1, 1}, {5, 6, 6, 5}, {0, 0, 1, 1}, 20, 0, 0.0},
      {"touching along an edge only",
       {0, 1, 1, 0},
       {0, 0, 1, 1},
       {1, 2, 2, 1},
       {0, 0, 1, 1},
       20,
       0,
       0.0},
      {"outline longer than the capacity",
       {0, 2, 2, 0},
       {0, 0, 2, 2},
       {1, 3, 3, 1},
       {1, 1, 3, 3},
       3,
       0,
       0.0},
  };
  for (const auto& c : cases) {
    // The arrays are exactly as long as the capacity handed over, leaving no slack for extra
    // points. The fill of 7 distinguishes outputs that were cleared from outputs that were never
    // touched.
    std::vector<double> x(static_cast<size_t>(c.capacity), 7.0), y(x);
    int count = -1;
    // Each outline is passed as x, y, count, and the capacity comes last, whereas the other
    // polygon functions here take the count first. An outline that does not fit is dropped as a
    // whole: four corners against a capacity of 3 give a count of 0, not three points.
    Polygon_Intersection_Outline(c.ax.data(), c.ay.data(), static_cast<int>(c.ax.size()),
                                 c.bx.data(), c.by.data(), static_cast<int>(c.bx.size()), x.data(),
                                 y.data(), &count, c.capacity);
    ASSERT_EQ(count, c.want_count) << c.name;
    if (count == 0) {
      EXPECT_EQ(x[0], 0.0) << c.name << ": outputs cleared";
      continue;
    }
    // Clockwise: negative signed area.
    EXPECT_NEAR(Shoelace(count, x.data(), y.data()), -c.want_area, 1e-9) << c.name;
  }
}

// ---- Circles ----

TEST(CtoolsGeoCircle, LineAndSegmentCrossings) {
  double X_out[2] = {9, 9}, Y_out[2] = {9, 9};
  {
    const double X[2] = {-1, 1}, Y[2] = {1, 1};
    EXPECT_EQ(Line_Circle_Intersection(0, 0, 1, X, Y, X_out, Y_out), 1);
    EXPECT_NEAR(X_out[0], 0, kTol);
    EXPECT_NEAR(Y_out[0], 1, kTol);
    // A touching line has one crossing, yet both slots are filled with it, so code that reads two
    // points gets a valid pair.
    EXPECT_EQ(X_out[1], X_out[0]);
    EXPECT_EQ(Y_out[1], Y_out[0]);
  }
  {
    const double X[2] = {-1, 1}, Y[2] = {0.5, 0.5};
    EXPECT_EQ(Line_Circle_Intersection(0, 0, 1, X, Y, X_out, Y_out), 2);
    // Crossings come in the direction from the first to the second point of the line. At height
    // 0.5 the half chord is √(1 - 0.25) = √0.75 on either side of the centre.
    EXPECT_NEAR(X_out[0], -std::sqrt(0.75), kTol);
    EXPECT_NEAR(X_out[1], std::sqrt(0.75), kTol);
    EXPECT_NEAR(Y_out[0], 0.5, kTol);
  }
  {
    // Upwards at x = 0.6: (0.6, -0.8) comes first along the direction.
    const double X[2] = {0.6, 0.6}, Y[2] = {-5, 5};
    EXPECT_EQ(Line_Circle_Intersection(0, 0, 1, X, Y, X_out, Y_out), 2);
    EXPECT_NEAR(Y_out[0], -0.8, kTol);
    EXPECT_NEAR(Y_out[1], 0.8, kTol);
  }
  {
    const double X[2] = {-1, 1}, Y[2] = {2, 2};
    // The preceding blocks have overwritten the slot, so the marker is set again. It must survive:
    // a miss leaves the outputs alone, and they then hold whatever the caller had there.
    X_out[0] = 9;
    EXPECT_EQ(Line_Circle_Intersection(0, 0, 1, X, Y, X_out, Y_out), 0);
    EXPECT_EQ(X_out[0], 9.0);
  }

  struct Case {
    const char* name;
    double x1, y1, x2, y2;
    // 1 counts a segment end that lies on the circle, 0 leaves it out; the segment from (1, 0) to
    // (3, 0) shows both. Touching gives 0 for a segment even with ends counted, whereas the
    // unbounded line above reports 1.
    int with_ends;
    int want;
  };
  const Case segments[] = {
      {"from the centre out", 0, 0, 2, 0, 1, 1},
      {"through the circle", -2, 0, 2, 0, 1, 2},
      {"touching counts as none", -1, 1, 1, 1, 1, 0},
      {"ending on the circle", 1, 0, 3, 0, 1, 1},
      {"ending on the circle, ends left out", 1, 0, 3, 0, 0, 0},
      {"outside", 2, 0, 3, 0, 1, 0},
  };
  for (const auto& c : segments) {
    const double X[2] = {c.x1, c.x2}, Y[2] = {c.y1, c.y2};
    EXPECT_EQ(Segment_Circle_Intersection_Ends(0, 0, 1, X, Y, c.with_ends, X_out, Y_out), c.want)
        << c.name;
  }
  const double X[2] = {0, 2}, Y[2] = {0, 0};
  EXPECT_EQ(Segment_Circle_Intersection(0, 0, 1, X, Y, X_out, Y_out), 1);
  EXPECT_NEAR(X_out[0], 1.0, kTol);
  // With a single crossing the segment version sets the unused slot to 0, unlike the line version,
  // which repeats the point. The returned count tells how many slots are real.
  EXPECT_EQ(X_out[1], 0.0);
}

TEST(CtoolsGeoCircle, RayCrossings) {
  double X_out[2], Y_out[2];
  // A short ray near the origin aimed at a far circle still reaches it.
  const double X[2] = {0, 0.001}, Y[2] = {0, 0};
  ASSERT_EQ(Ray_Circle_Intersection(100, 0, 1, X, Y, X_out, Y_out), 2);
  EXPECT_NEAR(X_out[0], 99.0, 1e-9);
  EXPECT_NEAR(X_out[1], 101.0, 1e-9);
  const double away_X[2] = {0, -1};
  EXPECT_EQ(Ray_Circle_Intersection(5, 0, 1, away_X, Y, X_out, Y_out), 0);
  // From the centre the line would cross at x = -1 and x = 1; the first lies behind the start, so
  // a ray from inside has one crossing.
  const double inside_X[2] = {0, 0.5};
  ASSERT_EQ(Ray_Circle_Intersection(0, 0, 1, inside_X, Y, X_out, Y_out), 1);
  EXPECT_NEAR(X_out[0], 1.0, kTol);
}

TEST(CtoolsGeoCircle, PolylineCrossings) {
  const double x[] = {-2, 0, 0}, y[] = {0, 0, 2};
  OutArrays out;
  // The first edge enters the unit circle at (-1, 0) and the second leaves it at (0, 1); the
  // corner between them is the centre itself and adds nothing.
  ASSERT_EQ(Polyline_Circle_Intersections(3, x, y, 0, 0, 1, &out.x, &out.y), 2);
  const Points got = Collect(2, out.x, out.y);
  EXPECT_NEAR(got[0].first, -1, kTol);
  EXPECT_NEAR(got[1].second, 1, kTol);
  double ix[4], iy[4];
  EXPECT_EQ(Polyline_Circle_Intersections_Into(3, x, y, 0, 0, 1, ix, iy), 2);
  EXPECT_EQ(Polyline_Circle_Intersections(3, x, y, 10, 10, 1, &out.x, &out.y), 0);
  EXPECT_EQ(out.x, nullptr);
}

TEST(CtoolsGeoCircle, PointPositionAndTwoCircles) {
  // The codes match those of Point_In_Polygon: 2 on the circle, 1 inside, 0 outside. Being on the
  // circle allows some slack, since a point 1e-6 too far out still counts.
  EXPECT_EQ(Point_Circle_Position(1, 0, 1, 0, 0), 2);
  EXPECT_EQ(Point_Circle_Position(1.000001, 0, 1, 0, 0), 2);
  EXPECT_EQ(Point_Circle_Position(0.5, 0, 1, 0, 0), 1);
  EXPECT_EQ(Point_Circle_Position(2, 0, 1, 0, 0), 0);

  double x = 0, y = 0;
  // 0 means the circles meet. The last number before the outputs picks one of two points: seen
  // from the first centre towards the second, 1 gives the left one, (0.5, √0.75), and 0 its mirror
  // image below.
  EXPECT_EQ(Circle_Circle_Intersection(0, 0, 1, 1, 0, 1, 1, &x, &y), 0);
  EXPECT_NEAR(x, 0.5, kTol);
  EXPECT_NEAR(y, std::sqrt(0.75), kTol);
  // An output that is not wanted may be null.
  EXPECT_EQ(Circle_Circle_Intersection(0, 0, 1, 1, 0, 1, 0, nullptr, &y), 0);
  EXPECT_NEAR(y, -std::sqrt(0.75), kTol);
  EXPECT_EQ(Circle_Circle_Intersection(0, 0, 1, 2, 0, 1, 1, &x, &y), 0);  // touching
  EXPECT_NEAR(x, 1.0, kTol);
  EXPECT_NEAR(y, 0.0, kTol);
  // A circle inside the other and circles too far apart share the failure code 1, so the result
  // does not tell the two situations apart.
  EXPECT_EQ(Circle_Circle_Intersection(0, 0, 1, 0, 0, 2, 1, &x, &y), 1);
  EXPECT_EQ(Circle_Circle_Intersection(0, 0, 1, 5, 0, 1, 1, &x, &y), 1);
}

// Lens of two overlapping circles by the standard closed form:
// A = r1²·acos((d² + r1² - r2²)/(2·d·r1)) + r2²·acos((d² + r2² - r1²)/(2·d·r2))
//     - ½·√((-d + r1 + r2)(d + r1 - r2)(d - r1 + r2)(d + r1 + r2)),
// chord = 2·√(r1² - a²) with a = (d² + r1² - r2²)/(2d).
double Lens_Closed_Form(double r1, double r2, double d) {
  // Holds for |r1 - r2| <= d <= r1 + r2 with d > 0; elsewhere acos and the root leave their domain
  // and yield NaN. That is why contained and separate circles have written-out values in the
  // table. For r1 = r2 = d = 1 both acos terms are π/3, giving 2π/3 - √3/2.
  return r1 * r1 * std::acos((d * d + r1 * r1 - r2 * r2) / (2 * d * r1)) +
         r2 * r2 * std::acos((d * d + r2 * r2 - r1 * r1) / (2 * d * r2)) -
         0.5 * std::sqrt((-d + r1 + r2) * (d + r1 - r2) * (d - r1 + r2) * (d + r1 + r2));
}

double Chord_Closed_Form(double r1, double r2, double d) {
  // The signed distance from the first centre to the chord. For radii 3 and 1 at distance 2.5 it
  // is 14.25 / 5 = 2.85, beyond the smaller centre. With the circles swapped it is -0.35, and
  // squaring drops the sign, so both orders give the same chord.
  const double a = (d * d + r1 * r1 - r2 * r2) / (2 * d);
  return 2 * std::sqrt(r1 * r1 - a * a);
}

TEST(CtoolsGeoCircle, LensValues) {
  struct Case {
    const char* name;
    double r1, r2, d;
    int want;
    // For crossing circles the width is r1 + r2 - d, such as 3 + 1 - 2.5 = 1.5. Once one circle
    // lies inside the other, width and chord both become the smaller diameter, here 2, whatever
    // the distance.
    double area, width, chord;
  };
  const Case cases[] = {
      {"equal circles one radius apart", 1, 1, 1, 1, 2 * kPi / 3 - std::sqrt(3.0) / 2, 1,
       std::sqrt(3.0)},
      {"small one inside, centre within it", 1, 3, 0.5, 1, kPi, 2, 2},
      {"small one inside, centre farther out", 1, 3, 1.5, 1, kPi, 2, 2},
      {"the same with the circles swapped", 3, 1, 1.5, 1, kPi, 2, 2},
      {"inside and touching", 1, 3, 2, 1, kPi, 2, 2},
      {"apart", 1, 1, 3, 0, 0, 0, 0},
      // Smaller centre between the larger one's centre and the chord.
      {"small centre on the near side", 3, 1, 2.5, 1, Lens_Closed_Form(3, 1, 2.5), 1.5,
       Chord_Closed_Form(3, 1, 2.5)},
      {"near side, swapped", 1, 3, 2.5, 1, Lens_Closed_Form(1, 3, 2.5), 1.5,
       Chord_Closed_Form(1, 3, 2.5)},
      {"small centre beyond the chord", 2, 1.5, 3, 1, Lens_Closed_Form(2, 1.5, 3), 0.5,
       Chord_Closed_Form(2, 1.5, 3)},
  };
  for (const auto& c : cases) {
    double area = -1, width = -1, chord = -1;
    EXPECT_EQ(Circle_Lens(c.r1, c.r2, c.d, &area, &width, &chord), c.want) << c.name;
    EXPECT_NEAR(area, c.area, 1e-12) << c.name;
    EXPECT_NEAR(width, c.width, 1e-12) << c.name;
    EXPECT_NEAR(chord, c.chord, 1e-12) << c.name;
    // Compared without tolerance: the short form must return the very same double as the full one.
    EXPECT_EQ(Circle_Lens_Area(c.r1, c.r2, c.d), area) << c.name;
  }
}

// ---- Offsets ----

struct OffsetCase {
  const char* name;
  std::vector<double> x, y;
  // The count as passed to the function. For Offset_Polyline a negative value marks an open
  // polyline of that many points, whose ends shift square to their own edge instead of meeting a
  // neighbour.
  int n;
  double d;
  Points want;
};

TEST(CtoolsGeoOffset, OffsetPolyline) {
  // A positive distance shifts each edge to the left of its direction, which is inwards for
  // counter-clockwise outlines. In the open corner the shifted edges y = 0.5 and x = 1.5 meet at
  // (1.5, 0.5). In the straight run the shifted edges are parallel and have no single meeting
  // point, so that row covers a case of its own.
  const OffsetCase cases[] = {
      {"ccw square, d > 0 moves inwards",
       {0, 1, 1, 0},
       {0, 0, 1, 1},
       4,
       0.1,
       {{0.1, 0.1}, {0.9, 0.1}, {0.9, 0.9}, {0.1, 0.9}}},
      {"ccw square, d < 0 moves outwards",
       {0, 1, 1, 0},
       {0, 0, 1, 1},
       4,
       -0.1,
       {{-0.1, -0.1}, {1.1, -0.1}, {1.1, 1.1}, {-0.1, 1.1}}},
      {"open corner: ends follow their edges",
       {0, 2, 2},
       {0, 0, 2},
       -3,
       0.5,
       {{0, 0.5}, {1.5, 0.5}, {1.5, 2}}},
      {"straight run: the middle of parallel edges",
       {0, 1, 2},
       {0, 0, 0},
       -3,
       1,
       {{0, 1}, {1, 1}, {2, 1}}},
      {"two points: the segment moved", {0, 0}, {0, 3}, 2, 1, {{-1, 0}, {-1, 3}}},
  };
  for (const auto& c : cases) {
    // The function moves the points in place, so it works on copies of the const table.
    std::vector<double> x = c.x, y = c.y;
    EXPECT_EQ(Offset_Polyline(x.data(), y.data(), c.n, c.d), 0) << c.name;
    // Runs over the expected points because c.n can be negative.
    for (size_t i = 0; i < c.want.size(); ++i) {
      EXPECT_NEAR(x[i], c.want[i].first, 1e-12) << c.name << " point " << i;
      EXPECT_NEAR(y[i], c.want[i].second, 1e-12) << c.name << " point " << i;
    }
  }
}

TEST(CtoolsGeoOffset, OffsetPolylineRefusesWhatItCannotMove) {
  std::vector<double> x(100), y(100);
  for (int i = 0; i < 100; ++i) {
    x[i] = std::cos(2 * kPi * i / 100);
    y[i] = std::sin(2 * kPi * i / 100);
  }
  const std::vector<double> x0 = x, y0 = y;
  // The limit applies to the magnitude, so -100 is refused like 100, and fewer than two points are
  // refused as well. A refusal returns 1 and must leave each coordinate bit for bit as it was,
  // hence the exact comparison.
  for (int n : {100, -100, 1, 0, -1}) {
    EXPECT_EQ(Offset_Polyline(x.data(), y.data(), n, 0.1), 1) << n << " points";
    EXPECT_EQ(x, x0) << n << " points";
    EXPECT_EQ(y, y0) << n << " points";
  }
  // The refusals left the circle intact, so its first 99 points serve to show that the limit lies
  // directly above 99.
  EXPECT_EQ(Offset_Polyline(x.data(), y.data(), 99, 0.1), 0);
}

TEST(CtoolsGeoOffset, OffsetPolygonPoints) {
  // Here d is the path of the corner itself, so the edges move out by just 0.0707. Offset_Polyline
  // moves the edges by d, which takes a square's corner 0.1 in both x and y. Also, a positive d
  // points outwards for both orientations here.
  const double s = 0.1 / std::sqrt(2.0);  // 0.1 along a 45° diagonal
  const OffsetCase cases[] = {
      {"ccw square: corners out along the diagonals",
       {0, 1, 1, 0},
       {0, 0, 1, 1},
       4,
       0.1,
       {{-s, -s}, {1 + s, -s}, {1 + s, 1 + s}, {-s, 1 + s}}},
      {"cw square: also outwards",
       {0, 0, 1, 1},
       {0, 1, 1, 0},
       4,
       0.1,
       {{-s, -s}, {-s, 1 + s}, {1 + s, 1 + s}, {1 + s, -s}}},
      // Unequal edges: the longer one cut to the shorter's length, so the
      // corner still moves along the 45° bisector, not across the chord.
      {"2 x 1 rectangle",
       {0, 2, 2, 0},
       {0, 0, 1, 1},
       4,
       0.1,
       {{-s, -s}, {2 + s, -s}, {2 + s, 1 + s}, {-s, 1 + s}}},
      {"a repeated corner moves as one",
       {0, 1, 1, 1, 0},
       {0, 0, 0, 1, 1},
       5,
       0.1,
       {{-s, -s}, {1 + s, -s}, {1 + s, -s}, {1 + s, 1 + s}, {-s, 1 + s}}},
      {"first point repeated at the end",
       {0, 1, 1, 0, 0},
       {0, 0, 1, 1, 0},
       5,
       0.1,
       {{-s, -s}, {1 + s, -s}, {1 + s, 1 + s}, {-s, 1 + s}, {-s, -s}}},
  };
  for (const auto& c : cases) {
    std::vector<double> x = c.x, y = c.y;
    EXPECT_EQ(Offset_Polygon_Points(c.n, x.data(), y.data(), c.d), 0) << c.name;
    for (size_t i = 0; i < c.want.size(); ++i) {
      EXPECT_NEAR(x[i], c.want[i].first, 1e-12) << c.name << " point " << i;
      EXPECT_NEAR(y[i], c.want[i].second, 1e-12) << c.name << " point " << i;
    }
  }
}

TEST(CtoolsGeoOffset, OffsetPolygonPointsRefusesUnchanged) {
  std::vector<double> x(51), y(51);
  for (int i = 0; i < 51; ++i) {
    x[i] = std::cos(2 * kPi * i / 51);
    y[i] = std::sin(2 * kPi * i / 51);
  }
  struct Case {
    const char* name;
    std::vector<double> x, y;
    // 0 is returned for 51 points although nothing moves, so a result of 0 alone does not prove
    // that the outline was changed. Lack of area or of points gives 1.
    int result;
  };
  const Case cases[] = {
      {"51 points are more than it can hold: passed over, no fault", x, y, 0},
      {"collinear points have no area", {0, 1, 2}, {0, 1, 2}, 1},
      {"no points", {}, {}, 1},
  };
  for (const auto& c : cases) {
    std::vector<double> cx = c.x, cy = c.y;
    EXPECT_EQ(Offset_Polygon_Points(static_cast<int>(cx.size()), cx.data(), cy.data(), 0.1), c.result)
        << c.name;
    EXPECT_EQ(cx, c.x) << c.name;
    EXPECT_EQ(cy, c.y) << c.name;
  }
  // 50 points still move.
  std::vector<double> fx(x.begin(), x.begin() + 50), fy(y.begin(), y.begin() + 50);
  EXPECT_EQ(Offset_Polygon_Points(50, fx.data(), fy.data(), 0.1), 0);
  // Point 0 starts at (1, 0), so a distance above 1 from the origin means it moved, and outwards.
  EXPECT_GT(std::hypot(fx[0], fy[0]), 1.0);
}

TEST(CtoolsGeoOffset, GrowPolygonBisectorMovesOutwardsForEitherSign) {
  const double s = 0.1 / std::sqrt(2.0);
  const Points want = {{-s, -s}, {1 + s, -s}, {1 + s, 1 + s}, {-s, 1 + s}};
  // Both signs must give the same outline, so d acts as a magnitude and cannot be used to shrink.
  // The square is rebuilt for each pass because the points are moved in place.
  for (double d : {0.1, -0.1}) {
    std::vector<double> x = {0, 1, 1, 0}, y = {0, 0, 1, 1};
    EXPECT_EQ(Grow_Polygon_Bisector(4, x.data(), y.data(), d), 0);
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_NEAR(x[i], want[i].first, 1e-12) << "d " << d << " point " << i;
      EXPECT_NEAR(y[i], want[i].second, 1e-12) << "d " << d << " point " << i;
    }
  }
}

}  // namespace
