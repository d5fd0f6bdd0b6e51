// Section values, bar arithmetic and table helpers against closed forms.
#include "material/polysect.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "itools/geo2d.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"

namespace polysect_test {

constexpr double kPi = std::numbers::pi;

struct SectionCase {
  const char* name;
  std::vector<double> x, y;
  double area, xc, yc, sy_dA, sx_dA, iy2, ix2, ixy, perimeter;
};

// Closed forms: rectangle b × h: I about its own axis b·h³/12, shifted by
// A·e² (Steiner); right triangle with legs b (x) and h (y) at the origin:
// A = b·h/2, centroid (b/3, h/3), ∫y² = b·h³/12, ∫x² = h·b³/12,
// ∫xy = b²·h²/24. Clockwise order flips the sign of everything but the area.
TEST(PolysectSection, ValuesOfSquareRectangleAndTriangle) {
  const double third = 1.0 / 3.0;
  const SectionCase cases[] = {
      {"unit square ccw", {0, 1, 1, 0}, {0, 0, 1, 1}, 1, 0.5, 0.5, 0.5, 0.5, third, third, 0.25, 4},
      {"unit square cw: same area and centroid, negative moments",
       {0, 0, 1, 1},
       {0, 1, 1, 0},
       1,
       0.5,
       0.5,
       -0.5,
       -0.5,
       -third,
       -third,
       -0.25,
       4},
      // 4 × 2 over x 1..5, y -1..1: ∫x² = 2·4³/12 + 8·3² = 82.666..., ∫y² = 4·2³/12.
      {"rectangle 4 x 2 centred at (3, 0)",
       {1, 5, 5, 1},
       {-1, -1, 1, 1},
       8,
       3,
       0,
       0,
       24,
       8.0 / 3.0,
       2.0 * 64.0 / 12.0 + 72.0,
       0,
       12},
      {"right triangle legs 3 and 6",
       {0, 3, 0},
       {0, 0, 6},
       9,
       1,
       2,
       18,
       9,
       54,
       13.5,
       13.5,
       9 + std::sqrt(45.0)},
  };
  for (const auto& c : cases) {
    const int n = static_cast<int>(c.x.size());
    const double* x = c.x.data();
    const double* y = c.y.data();
    double xc = 0, yc = 0;
    EXPECT_EQ(Polygon_Centroid(n, x, y, &xc, &yc), 0) << c.name;
    EXPECT_NEAR(Polygon_Area(n, x, y), c.area, 1e-12) << c.name;
    EXPECT_NEAR(xc, c.xc, 1e-12) << c.name;
    EXPECT_NEAR(yc, c.yc, 1e-12) << c.name;
    const Point2D rec = Polygon_Centroid_Rec(n, x, y);
    EXPECT_EQ(rec.x, xc) << c.name;
    EXPECT_EQ(rec.y, yc) << c.name;
    EXPECT_NEAR(Polygon_Moment_About_X(n, x, y), c.sy_dA, 1e-12) << c.name;
    EXPECT_NEAR(Polygon_Moment_About_Y(n, x, y), c.sx_dA, 1e-12) << c.name;
    EXPECT_NEAR(Polygon_Inertia_About_X(n, x, y), c.iy2, 1e-12) << c.name;
    EXPECT_NEAR(Polygon_Inertia_About_Y(n, x, y), c.ix2, 1e-12) << c.name;
    EXPECT_NEAR(Polygon_Product_Of_Inertia(n, x, y), c.ixy, 1e-12) << c.name;
    EXPECT_NEAR(Polygon_Perimeter(n, x, y), c.perimeter, 1e-12) << c.name;
  }
}

TEST(PolysectSection, CircleAsPolygonApproachesCircleValues) {
  // Circle r = 2 about (1, -1): ∫x² about the origin = π·r⁴/4 + A·1²; the
  // 256-gon has the circle's area exactly, its moments within ~(2π/n)².
  const int n = 256;
  std::vector<double> x(n), y(n);
  ASSERT_EQ(Circle_To_Polygon(2.0, 1.0, -1.0, n, x.data(), y.data()), 0);
  const double area = 4.0 * kPi;
  EXPECT_NEAR(Polygon_Area(n, x.data(), y.data()), area, 1e-10);
  EXPECT_NEAR(Polygon_Inertia_About_Y(n, x.data(), y.data()), kPi * 16.0 / 4.0 + area, 1e-3);
  EXPECT_NEAR(Polygon_Product_Of_Inertia(n, x.data(), y.data()), area * 1.0 * -1.0, 1e-9);
}

TEST(PolysectSection, NoPointsGiveZeroAreaAndNoCentroid) {
  double xc = 0, yc = 0;
  EXPECT_EQ(Polygon_Area(0, nullptr, nullptr), 0.0);
  Polygon_Centroid(0, nullptr, nullptr, &xc, &yc);
  EXPECT_TRUE(std::isnan(xc));
  EXPECT_TRUE(std::isnan(yc));
}

TEST(PolysectSection, EquivalentRectangle) {
  // 2 wide, 1 high, away from the origin: b 2, h 1, angle 0, and the points
  // end up centred on the origin.
  std::vector<double> x = {3, 5, 5, 3}, y = {5, 5, 6, 6};
  double b = 0, h = 0, angle = 1;
  EXPECT_EQ(Polygon_Equivalent_Rectangle(4, x.data(), y.data(), &b, &h, &angle), 0);
  EXPECT_NEAR(b, 2.0, 1e-12);
  EXPECT_NEAR(h, 1.0, 1e-12);
  EXPECT_EQ(angle, 0.0);
  EXPECT_EQ(x, (std::vector<double>{-1, 1, 1, -1}));
  EXPECT_EQ(y, (std::vector<double>{-0.5, -0.5, 0.5, 0.5}));

  // The same rectangle with its long side turned by φ = 30°: with
  // Iu = 8/12 and Iw = 2/12 along and across it, Ix - Iy = -½·cos 2φ and
  // 2·Ixy = ½·sin 2φ, so atan(2·Ixy / (Ix - Iy))/2 = -φ.
  std::vector<double> rx = {-1, 1, 1, -1}, ry = {-0.5, -0.5, 0.5, 0.5};
  Transform_Points_To_Global(rx.data(), ry.data(), 4, 0.0, 0.0, kPi / 6.0, 1.0);
  Polygon_Equivalent_Rectangle(4, rx.data(), ry.data(), &b, &h, &angle);
  EXPECT_NEAR(b, 2.0, 1e-12);
  EXPECT_NEAR(h, 1.0, 1e-12);
  EXPECT_NEAR(angle, -kPi / 6.0, 1e-12);

  // A square has equal moments and no product: every direction is principal;
  // 0/0 must not turn into NaN.
  std::vector<double> sx = {0, 3, 3, 0}, sy = {0, 0, 3, 3};
  Polygon_Equivalent_Rectangle(4, sx.data(), sy.data(), &b, &h, &angle);
  EXPECT_EQ(angle, 0.0);
  EXPECT_NEAR(b, 3.0, 1e-12);
  EXPECT_NEAR(h, 3.0, 1e-12);
}

TEST(PolysectSection, PrismatoidOfFrustumAndPrism) {
  // Frustum of a square pyramid, base 2 × 2 (section 1), top 1 × 1, H = 3:
  // V = H/3·(A1 + A2 + √(A1·A2)) = 7; its centroid lies
  // H·(A1 + 2√(A1A2) + 3A2) / (4(A1 + √(A1A2) + A2)) = 33/28 above the base,
  // so 3 - 33/28 = 51/28 from the top.
  const double x1[] = {-1, 1, 1, -1}, y1[] = {-1, -1, 1, 1};
  const double x2[] = {-0.5, 0.5, 0.5, -0.5}, y2[] = {-0.5, -0.5, 0.5, 0.5};
  double zc = 0, volume = 0;
  Prismatoid_Values(4, x1, y1, x2, y2, 0, nullptr, nullptr, nullptr, nullptr, 3.0, &zc, &volume);
  EXPECT_NEAR(volume, 7.0, 1e-12);
  EXPECT_NEAR(zc, 51.0 / 28.0, 1e-12);

  // A prism with a square hole: (4 - 1)·2 and the centroid half-way.
  const double hx[] = {-0.5, 0.5, 0.5, -0.5}, hy[] = {-0.5, -0.5, 0.5, 0.5};
  Prismatoid_Values(4, x1, y1, x1, y1, 4, hx, hy, hx, hy, 2.0, &zc, &volume);
  EXPECT_NEAR(volume, 6.0, 1e-12);
  EXPECT_NEAR(zc, 1.0, 1e-12);
}

TEST(PolysectOutline, ScaleAndGrowAboutCentroid) {
  std::vector<double> x = {0, 4, 4, 0}, y = {0, 0, 2, 2};
  EXPECT_EQ(Grow_About_Centroid(4, x.data(), y.data(), 1.0, 0.5), 0);
  EXPECT_EQ(x, (std::vector<double>{-1, 5, 5, -1}));
  EXPECT_EQ(y, (std::vector<double>{-0.5, -0.5, 2.5, 2.5}));

  // A vertex level with the centroid keeps that coordinate: the triangle
  // (0,0), (4,0), (2,3) has its centroid at x = 2.
  std::vector<double> tx = {0, 4, 2}, ty = {0, 0, 3};
  Grow_About_Centroid(3, tx.data(), ty.data(), 1.0, 0.0);
  EXPECT_EQ(tx, (std::vector<double>{-1, 5, 2}));

  std::vector<double> sx = {0, 4, 4, 0}, sy = {0, 0, 2, 2};
  EXPECT_EQ(Scale_About_Centroid(4, sx.data(), sy.data(), 2.0), 0);
  EXPECT_EQ(sx, (std::vector<double>{-2, 6, 6, -2}));
  EXPECT_EQ(sy, (std::vector<double>{-1, -1, 3, 3}));
}

TEST(PolysectCleanUp, OrientDropReflexAndDuplicates) {
  std::vector<double> x = {0, 1, 1, 0}, y = {0, 0, 1, 1};
  EXPECT_EQ(Orient_Polygon_Clockwise(4, x.data(), y.data()), 4);
  EXPECT_EQ(y, (std::vector<double>{1, 1, 0, 0}));

  // Counter-clockwise L: the inner corner (1,1) turns clockwise and goes; the
  // straight point (1,0) has no turn and stays.
  std::vector<double> lx = {0, 1, 2, 2, 1, 1, 0}, ly = {0, 0, 0, 1, 1, 2, 2};
  const int kept = Polygon_Drop_Reflex_Points(7, lx.data(), ly.data());
  ASSERT_EQ(kept, 6);
  EXPECT_EQ(std::vector<double>(lx.begin(), lx.begin() + 6),
            (std::vector<double>{0, 1, 2, 2, 1, 0}));
  EXPECT_EQ(std::vector<double>(ly.begin(), ly.begin() + 6),
            (std::vector<double>{0, 0, 0, 1, 2, 2}));

  std::vector<double> dx = {0, 0.000001, 1, 1}, dy = {0, 0, 0, 1};
  ASSERT_EQ(Polygon_Drop_Duplicate_Points(4, dx.data(), dy.data()), 3);
  EXPECT_EQ(std::vector<double>(dx.begin(), dx.begin() + 3), (std::vector<double>{0.000001, 1, 1}));
  EXPECT_EQ(std::vector<double>(dy.begin(), dy.begin() + 3), (std::vector<double>{0, 0, 1}));

  std::vector<double> ax = {2, 2, 2}, ay = {3, 3, 3};
  EXPECT_EQ(Polygon_Drop_Duplicate_Points(3, ax.data(), ay.data()), 0);
  EXPECT_EQ(ax, (std::vector<double>{2, 2, 2}));
}

struct CrossingCase {
  const char* name;
  std::vector<double> x, y;
  int closed;
  int want;
};

TEST(PolysectCleanUp, CountCrossings) {
  // Pentagram: the points of a regular pentagon taken every second one; each
  // of the five edges is crossed by the two it does not touch: 5 points.
  std::vector<double> px, py;
  for (int k : {0, 2, 4, 1, 3}) {
    px.push_back(std::cos(kPi / 2 + k * 2 * kPi / 5));
    py.push_back(std::sin(kPi / 2 + k * 2 * kPi / 5));
  }
  const CrossingCase cases[] = {
      {"bow tie crosses once", {0, 2, 2, 0}, {0, 2, 0, 2}, 1, 1},
      {"Z shape closed: the closing edge crosses", {0, 2, 0, 2}, {0, 0, 2, 2}, 1, 1},
      {"Z shape open", {0, 2, 0, 2}, {0, 0, 2, 2}, 0, 0},
      {"square", {0, 1, 1, 0}, {0, 0, 1, 1}, 1, 0},
      // Neighbouring edges meet at vertices that slope arithmetic does not hit
      // exactly; they must not count.
      {"skewed quadrilateral with inexact vertices",
       {0.1, 0.7, 0.9, 0.2},
       {0.3, 0.2, 0.8, 0.6},
       1,
       0},
      {"pentagram", px, py, 1, 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(
        Polygon_Count_Crossings(static_cast<int>(c.x.size()), c.x.data(), c.y.data(), c.closed),
        c.want)
        << c.name;
  }
}

TEST(Polysect3D, PointsLinesAndPlanes) {
  const double o[3] = {0, 0, 0}, p[3] = {1, 2, 2};
  EXPECT_NEAR(Distance_3D(o, p), 3.0, 1e-15);
  double r[3];
  const double top[3] = {0, 0, 10};
  Point_Along_Line_3D(r, o, top, 2.5);
  EXPECT_EQ(r[2], 2.5);
  const double q[3] = {1, 0, 1};
  EXPECT_NEAR(Inclination_Angle_3D(o, q), kPi / 4, 1e-15);
  EXPECT_EQ(Inclination_Angle_3D(o, o), 0.0);

  const double a[3] = {0, 0, 1}, b[3] = {1, 0, 1}, c[3] = {0, 1, 1};
  double normal[3], distance = 0;
  EXPECT_EQ(Plane_Through_Points(a, b, c, normal, &distance), 0);
  EXPECT_EQ(normal[2], 1.0);
  EXPECT_EQ(distance, 1.0);
  const double on_line[3] = {2, 0, 1};
  EXPECT_EQ(Plane_Through_Points(a, b, on_line, normal, &distance), 1);
  EXPECT_EQ(normal[0], 0.0);

  // Quarter turns: about z (1,0,0) → (0,1,0); about y (0,0,1) → (1,0,0);
  // about x (0,1,0) → (0,0,1).
  double x = 0, y = 0, z = 0;
  Rotate_Point_3D(1, 0, 0, 0, 0, kPi / 2, &x, &y, &z);
  EXPECT_NEAR(x, 0.0, 1e-15);
  EXPECT_NEAR(y, 1.0, 1e-15);
  Rotate_Point_3D(0, 0, 1, 0, kPi / 2, 0, &x, nullptr, &z);
  EXPECT_NEAR(x, 1.0, 1e-15);
  EXPECT_NEAR(z, 0.0, 1e-15);
  Point3D in{0, 1, 0}, out{};
  Rotate_Point_3D_Rec(&in, kPi / 2, 0, 0, &out);
  EXPECT_NEAR(out.y, 0.0, 1e-15);
  EXPECT_NEAR(out.z, 1.0, 1e-15);
}


// The inclination is measured against the vertical: an upright pile has 0,
// and the callers divide lengths along the axis by its cosine.
TEST(Polysect3D, InclinationIsTheAngleToTheVertical) {
  const double s3 = std::sqrt(3.0);
  const struct {
    const char* name;
    double a[3], b[3];
    double want;  // by hand: acos(|dz| / length)
  } cases[] = {
      {"upright, head to foot", {2, 3, 0}, {2, 3, 12}, 0.0},
      {"upright, foot to head", {2, 3, 12}, {2, 3, 0}, 0.0},
      {"horizontal", {0, 0, 4}, {3, 4, 4}, kPi / 2},
      // dz = sqrt(3), length 2: 30 degrees from the vertical.
      {"30 degrees in x", {0, 0, 0}, {1, 0, s3}, kPi / 6},
      {"30 degrees in y, upwards", {0, 0, s3}, {0, -1, 0}, kPi / 6},
      // dz = 1, length 2: 60 degrees from the vertical.
      {"60 degrees", {0, 0, 0}, {0, s3, 1}, kPi / 3},
      {"length 0 at 5 decimals", {1, 1, 1}, {1, 1, 1.000004}, 0.0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Inclination_Angle_3D(c.a, c.b), c.want, 1e-14) << c.name;
  }
}

TEST(Polysect3D, LinePlaneAndPlanePlane) {
  const double p[3] = {0, 0, -1}, q[3] = {0, 2, 1};
  const double r[3] = {0, 0, 0.5}, s[3] = {1, 0, 0.5}, t[3] = {0, 1, 0.5};
  double x = 9, y = 9, z = 9;
  EXPECT_EQ(Line_Plane_Intersection(p, q, r, s, t, &x, &y, &z), 0);
  EXPECT_NEAR(x, 0.0, 1e-15);
  EXPECT_NEAR(y, 1.5, 1e-15);  // three quarters of the way up
  EXPECT_NEAR(z, 0.5, 1e-15);
  const double flat[3] = {1, 0, -1};
  x = 9;
  EXPECT_EQ(Line_Plane_Intersection(p, flat, r, s, t, &x, &y, &z), 1);
  EXPECT_EQ(x, 9.0);
  const Point3D line[2] = {{0, 0, -1}, {0, 2, 1}};
  const Point3D plane[3] = {{0, 0, 0.5}, {1, 0, 0.5}, {0, 1, 0.5}};
  Point3D hit{};
  Line_Plane_Intersection_Rec(&hit, line, plane);
  EXPECT_NEAR(hit.y, 1.5, 1e-15);

  // x + y + z = 3 and z = 1: the line x + y = 2 at height 1, direction ±(1,-1,0)/√2.
  const double a1[3] = {3, 0, 0}, a2[3] = {0, 3, 0}, a3[3] = {0, 0, 3};
  const double b1[3] = {0, 0, 1}, b2[3] = {1, 0, 1}, b3[3] = {0, 1, 1};
  double point[3], second[3];
  EXPECT_EQ(Plane_Plane_Intersection(a1, a2, a3, b1, b2, b3, point, second), 1);
  for (const double* v : {point, second}) {
    EXPECT_NEAR(v[0] + v[1] + v[2], 3.0, 1e-12);
    EXPECT_NEAR(v[2], 1.0, 1e-12);
  }
  EXPECT_NEAR(std::hypot(second[0] - point[0], second[1] - point[1]), 1.0, 1e-12);

  const double c1[3] = {0, 0, 2}, c2[3] = {1, 0, 2}, c3[3] = {0, 1, 2};
  EXPECT_EQ(Plane_Plane_Intersection(b1, b2, b3, c1, c2, c3, point, second), 0);
  EXPECT_EQ(point[0], 0.0);
  EXPECT_EQ(second[2], 0.0);
}

struct BarValueCase {
  const char* name;
  double got;
  double want;
};

TEST(PolysectBars, AreasSpacingsAndDiameters) {
  // π/4·0.02² = 3.14159e-4 m² per bar of 20 mm.
  const BarValueCase cases[] = {
      {"4 bars of 20 mm, 6 decimals", Rebar_Area(4, 0.02), 0.001257},
      {"2 bundles of 2 bars of 20 mm", Bundle_Rebar_Area(2, 2, 0.02), 4 * kPi / 4 * 0.0004},
      {"bundle count below 0 gives 0", Bundle_Rebar_Area(-2, 2, 0.02), 0.0},
      {"spacing for 20 cm²/m with 20 mm", Spacing_For_Area(0.002, 0.02), 0.15708},
      {"no area, no spacing", Spacing_For_Area(1e-9, 0.02), 0.0},
      // π/4·0.01²/0.15 = 5.236 cm²/m, the inverse of the spacing.
      {"area of 10 mm at 15 cm", Area_For_Spacing(0.15, 0.01), kPi / 4 * 0.0001 / 0.15},
      {"no spacing, no area", Area_For_Spacing(0.0, 0.01), 0.0},
      // s = π/4·d²/area·100 set to 12.7 and 12.3 cm through the area.
      {"s 12.7 cm gives 12.5 cm", Bar_Spacing_For_Area(kPi / 4 * 0.0004 * 100 / 12.7, 0.02), 0.125},
      {"s 12.3 cm gives 12 cm", Bar_Spacing_For_Area(kPi / 4 * 0.0004 * 100 / 12.3, 0.02), 0.12},
      {"below 0.02 is 0.016", Standard_Diameter_Below(0.02), 0.016},
      {"below 0.04 is 0.032", Standard_Diameter_Below(0.04), 0.032},
      {"below 0.028 is 0.025", Standard_Diameter_Below(0.028), 0.025},
      {"nothing below 0.006", Standard_Diameter_Below(0.006), -1.0},
      {"axis distance single bars", Axis_Distance(0.03, 0.01, 1, 0.02), 0.05},
      {"axis distance bundles", Axis_Distance(0.03, 0.01, 2, 0.02), 0.06},
      {"chord of a square in the unit circle", Chord_Length(4, 1.0), std::sqrt(2.0)},
      {"chord without points", Chord_Length(0, 1.0), 1e100},
      {"spacing of 5 points on 2 m", Spacing_On_Length(5, 2.0), 0.5},
      {"spacing of one point", Spacing_On_Length(1, 2.0), 1e100},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.got, c.want, 1e-12) << c.name;
}

struct BarCountCase {
  const char* name;
  int got;
  int want;
};

TEST(PolysectBars, Counts) {
  const BarCountCase cases[] = {
      {"12 cm² with 20 mm: 3.82 -> 4 bars", Bars_Needed(0.0012, 0.02), 4},
      {"12 cm² in pairs of 20 mm: 1.91 -> 2", Bundles_Needed(0.0012, 0.02, 2), 2},
      {"10 cm² with 4 bars: 20 mm is index 6", Choose_Diameter(0.001, 4, 1), 6},
      {"1 m² with 4 bars: none", Choose_Diameter(1.0, 4, 1), -1},
      {"1 m at 0.15 m: 7.67 -> 7", Bar_Count_For_Length(1.0, 0.15), 7},
      {"at least 2", Bar_Count_For_Length(0.1, 1.0), 2},
      {"no spacing: as many as an int holds", Bar_Count_For_Length(1.0, 0.0), INT_MAX},
      {"room 0.38 m, pitch 0.1 m: 3", Bars_Fitting(0.5, 0.05, 0.08, 0.02), 3},
      {"pitch wider than the room: 0", Bars_Fitting(0.2, 0.05, 0.1, 0.02), 0},
      {"chord 0.9 on r 1: pi/asin(0.45) = 6.73 -> 6", Count_On_Circle(0.9, 1.0), 6},
      {"spacing beyond the diameter: one bar", Count_On_Circle(3.0, 1.0), 1},
      {"no spacing: no count", Count_On_Circle(0.0, 1.0), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

TEST(PolysectBars, ChooseBarsFindsFirstPairOrFails) {
  int count = -1, index = -1;
  // 10 cm²: two bars need d >= 25.2 mm, so 28 mm (index 8).
  EXPECT_EQ(Choose_Bars(0.001, 2, 0, 9, 1.0, &count, &index), 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(index, 8);
  // Up to 20 mm only: 4 bars of 20 mm (12.57 cm²) are the first to reach it.
  EXPECT_EQ(Choose_Bars(0.001, 2, 0, 6, 1.0, &count, &index), 0);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(index, 6);

  struct Refused {
    const char* name;
    double area;
    int first, last;
    double k;
  };
  const Refused refused[] = {
      {"k of 0 never reaches an area", 0.001, 0, 9, 0.0},
      {"area not finite", std::nan(""), 0, 9, 1.0},
      {"empty index range", 0.001, 5, 4, 1.0},
      {"index beyond the table", 0.001, 0, 10, 1.0},
      {"more bars than can be counted", 1e12, 0, 9, 1.0},
  };
  for (const auto& r : refused) {
    count = index = -1;
    EXPECT_EQ(Choose_Bars(r.area, 1, r.first, r.last, r.k, &count, &index), 1) << r.name;
    EXPECT_EQ(count, -1) << r.name;
  }
}

TEST(PolysectBars, DialogRowsAndKeptCounts) {
  EXPECT_EQ(std::string(Rebar_Dialog_Label(0)), std::string("\x8C  6 ="));
  EXPECT_EQ(std::string(Rebar_Dialog_Label(8)), std::string("\x8C 28 ="));
  EXPECT_EQ(Rebar_Dialog_Diameter(6), 0.02);
  EXPECT_EQ(Rebar_Dialog_Total(), 0.0);
  Rebar_Dialog_Counts()[0] = 2;  // 2 × 6 mm = 0.57 cm²
  Rebar_Dialog_Counts()[6] = 4;  // 4 × 20 mm = 12.57 cm²
  EXPECT_NEAR(Rebar_Dialog_Row_Area_Cm2(6), 12.57, 1e-9);
  EXPECT_NEAR(Rebar_Dialog_Total(), 0.000057 + 0.001257, 1e-12);
}

TEST(PolysectBars, DialogCountsStartAtZeroInEveryTest) {
  for (int row = 0; row < kRebarDialogRows; ++row) EXPECT_EQ(Rebar_Dialog_Counts()[row], 0.0);
}

// The sheet "Bew.fläche Stabstahl" driven by the scripted user. Areas by
// hand: 2 × 6 mm = 2·π/4·0.006² = 5.65e-5 m², 6 decimals 0.000057 (0.57 cm²);
// 4 × 20 mm = 4·π/4·0.02² = 1.2566e-3 m², 0.001257 (12.57 cm²); total
// 0.001314 m² (13.14 cm²).
TEST(RebarAreaDialog, UebernehmenReturnsTheTotalAndKeepsTheCounts) {
  Start_Script(
      "sheet \"Bew.fläche Stabstahl\"\n"
      "set #100 2\n"
      "set #106 4\n"
      "expect text \" 0.57 cm²\"\n"
      "expect text \"12.57 cm²\"\n"
      "expect text \"13.14 cm²\"\n"
      "snapshot \"rebar-area-dialog\"\n"
      "click \"übernehmen\"\n");
  EXPECT_NEAR(Rebar_Area_Dialog(), 0.001314, 1e-12);
  Finish_Script();
  EXPECT_EQ(PS_Sheet_Count(), 0);
  EXPECT_EQ(Rebar_Dialog_Counts()[0], 2.0);
  EXPECT_EQ(Rebar_Dialog_Counts()[6], 4.0);

  // The next call shows the kept counts; abbrechen drops what was typed.
  Start_Script(
      "expect value #100 2\n"
      "expect value #106 4\n"
      "set #101 7\n"
      "expect text \" 3.52 cm²\"\n"  // 7·π/4·0.008² = 3.519e-4 m²
      "click abbrechen\n");
  EXPECT_EQ(Rebar_Area_Dialog(), -1.0);
  Finish_Script();
  EXPECT_EQ(Rebar_Dialog_Counts()[0], 2.0);
  EXPECT_EQ(Rebar_Dialog_Counts()[1], 0.0);
  EXPECT_EQ(Rebar_Dialog_Counts()[6], 4.0);
}

TEST(RebarAreaDialog, TypedCountsBecomeWholeBarsInTheFieldsRange) {
  struct Case {
    const char* name;
    const char* typed;
    double kept;
  };
  const Case cases[] = {
      {"above the range", "150", 99.0},
      {"a fraction rounds", "2.6", 3.0},
      {"a half rounds up", "2.5", 3.0},
      {"below the range", "-4", 0.0},
  };
  for (const Case& c : cases) {
    Start_Script(std::string("set #103 ") + c.typed + "\nclick \"übernehmen\"\n");
    const double total = Rebar_Area_Dialog();
    Finish_Script();
    EXPECT_EQ(Rebar_Dialog_Counts()[3], c.kept) << c.name;
    EXPECT_EQ(total, Rebar_Area(static_cast<int>(c.kept), 0.012)) << c.name;
  }
}

struct TableCase {
  const char* name;
  std::vector<double> x, y;
  double at;
  double want;
};

TEST(PolysectTable, InterpolateSortedTable) {
  const TableCase cases[] = {
      {"beyond the end continues the last segment", {0, 1, 2}, {0, 10, 20}, 2.5, 25},
      {"before the start continues the first", {0, 1, 2}, {0, 10, 20}, -0.5, -5},
      {"unsorted input", {2, 0, 1}, {20, 0, 10}, 0.5, 5},
      {"equal x, different y, x >= 0", {1, 1}, {0, 5}, 3.0, 1e100},
      {"equal x, different y, x < 0", {1, 1}, {0, 5}, -3.0, -1e100},
      {"equal x, equal y", {1, 1}, {4, 4}, 3.0, 4},
      {"one point", {7}, {3}, 100.0, 3},
      {"no points", {}, {}, 1.0, 0},
      // 1.00001 and 1.0 are equal at 4 decimals: they keep their table order
      // (10 then 30), so 1.5 lies on the segment from (1.0, 30) to (2, 40).
      {"nearly equal x keep table order", {0, 1.00001, 1.0, 2}, {0, 10, 30, 40}, 1.5, 35},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(
        Interpolate_Sorted_Table(static_cast<int>(c.x.size()), c.x.data(), c.y.data(), c.at),
        c.want, 1e-9)
        << c.name;
  }
}

TEST(PolysectSort, IndicesValuesAndPairs) {
  const double v[] = {3, 1, 2};
  int index[3];
  Sort_Index_By_Value(v, index, 3);
  EXPECT_EQ(std::vector<int>(index, index + 3), (std::vector<int>{1, 2, 0}));
  Sort_Index_By_Values(3, v, index, 0);
  EXPECT_EQ(std::vector<int>(index, index + 3), (std::vector<int>{0, 2, 1}));
  const int iv[] = {5, -2, 9};
  Sort_Index_By_Ints(3, iv, index, 1);
  EXPECT_EQ(std::vector<int>(index, index + 3), (std::vector<int>{1, 0, 2}));

  std::vector<double> d = {2, -1, 5, 0};
  Sort_Doubles(4, d.data(), 0);
  EXPECT_EQ(d, (std::vector<double>{5, 2, 0, -1}));

  std::vector<double> u = {2.0, 1.004, 1.0};
  ASSERT_EQ(Sort_Unique_Doubles(3, u.data(), 1, 2), 2);
  EXPECT_EQ(u[0], 1.0);
  EXPECT_EQ(u[1], 2.0);
  EXPECT_EQ(Sort_Unique_Doubles(0, u.data(), 1, 2), 0);

  // Runs of equal first values sorted by the second; the pairs stay pairs
  // even where the first values differ below the decimals.
  std::vector<double> first = {2, 1, 2, 1, 1.0001}, second = {5, 9, 3, 7, 1};
  Sort_Pairs(5, first.data(), 1, second.data(), 1, 3);
  EXPECT_EQ(second, (std::vector<double>{1, 7, 9, 3, 5}));
  EXPECT_EQ(first, (std::vector<double>{1.0001, 1, 1, 2, 2}));

  const double e[] = {1, 5, 5, 2};
  EXPECT_EQ(Index_Of_Extreme(4, e, 1), 1);
  EXPECT_EQ(Index_Of_Extreme(4, e, 0), 0);
  EXPECT_EQ(Index_Of_Extreme(1, e, 1), 0);
  double a = 1, b = 2;
  Swap_Doubles(&a, &b);
  EXPECT_EQ(a, 2.0);
  EXPECT_EQ(b, 1.0);
}

}  // namespace
