/*
 * Computes section values of polygons held as parallel coordinate arrays, cleans up their points,
 * intersects lines and planes, sizes reinforcement bars, runs a sheet that adds up bar areas, and
 * sorts and interpolates tables. The polygon integrals build on Edge_Term, so moments and inertias
 * take their sign from the direction of the points, while area and centroid do not depend on it.
 * The point filters compact the arrays in place and return the new count. Between calls only the
 * bar-area sheet keeps state, in g_rebar_dialog, which a registered reset clears.
 */
#include "material/polysect.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>
#include <numbers>
#include <numeric>
#include <string>
#include <vector>

#include "itools/geo2d.h"
#include "itools/ombu.h"
#include "material/ctools.h"
#include "material/ctools_geo.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"

namespace {

constexpr double kPolysectPi = std::numbers::pi;

// c_i = x_i·y_(i+1) - x_(i+1)·y_i of edge i, the last edge closing.
double Edge_Term(int i, int n, const double* xs, const double* ys) {
  const int j = (i + 1) % n;
  return xs[i] * ys[j] - xs[j] * ys[i];
}

// Positive for points running counter-clockwise with y upwards: the unit square from (0,0) over
// (1,0) has the terms 0, 1, 1, 0 and gives +1; the reverse order gives -1.
double Signed_Area(int n, const double* xs, const double* ys) {
  double sum = 0.0;
  for (int i = 0; i < n; ++i) sum += Edge_Term(i, n, xs, ys);
  return sum / 2.0;
}

bool Polysect_Zero_At(double v, int decimals) { return Round_Value(v, decimals) == 0.0; }

// The bar counts of the bar-area dialog and the centre of its sheet, kept
// for the whole run.
struct RebarDialogState {
  double counts[kRebarDialogRows];
  bool placed;  // false until the sheet was shown once
  // In pixels. Each closing of the sheet adds the distance it was dragged, so it opens again where
  // the user left it.
  int centre_x, centre_y;
  void Reset() {
    std::fill(std::begin(counts), std::end(counts), 0.0);
    placed = false;
    centre_x = centre_y = 0;
  }
};
RebarDialogState g_rebar_dialog{};
// The initializer is what registers the reset; a namespace-scope constant lets the call run
// without a caller.
const int kPolysectRegistered = Register_State_Reset([] { g_rebar_dialog.Reset(); });

// In metres, and in the same row order as kDialogLabels; a change to one table needs the same
// change in the other.
constexpr double kDialogDiameters[kRebarDialogRows] = {0.006, 0.008, 0.01,  0.012, 0.014,
                                                       0.016, 0.02,  0.025, 0.028};
// Byte 0x8C is the diameter sign of the dialog font.
constexpr const char* kDialogLabels[kRebarDialogRows] = {
    "\x8C  6 =", "\x8C  8 =", "\x8C 10 =", "\x8C 12 =", "\x8C 14 =",
    "\x8C 16 =", "\x8C 20 =", "\x8C 25 =", "\x8C 28 ="};

}  // namespace

// ---- Polygon section values ----

double Polygon_Area(int n, const double* xs, const double* ys) {
  if (n < 1) return 0.0;
  return std::fabs(Signed_Area(n, xs, ys));
}

// Both sums carry the sign of the point direction, so it cancels in the quotient. sum is twice the
// area, hence the divisor 3·sum: the square from 0 to 2 has sum 8 and sx 24, so xc = 24/24 = 1.
// Without an area the centre is NaN and the return value is still 0, so a caller has to test the
// coordinates.
int Polygon_Centroid(int n, const double* xs, const double* ys, double* xc, double* yc) {
  double sum = 0.0, sx = 0.0, sy = 0.0;
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    const double c = Edge_Term(i, n, xs, ys);
    sum += c;
    sx += c * (xs[i] + xs[j]);
    sy += c * (ys[i] + ys[j]);
  }
  if (n < 1 || sum == 0.0) {
    *xc = *yc = std::nan("");
    return 0;
  }
  *xc = sx / (3.0 * sum);
  *yc = sy / (3.0 * sum);
  return 0;
}

Point2D Polygon_Centroid_Rec(int n, const double* xs, const double* ys) {
  Point2D c{};
  Polygon_Centroid(n, xs, ys, &c.x, &c.y);
  return c;
}

// Includes the edge from the last point back to the first, so two points give twice their
// distance.
double Polygon_Perimeter(int n, const double* xs, const double* ys) {
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    sum += std::hypot(xs[j] - xs[i], ys[j] - ys[i]);
  }
  return sum;
}

// The integral of y over the area, about the axis of the given coordinates and not the centroid.
// It is negative for clockwise points; divided by the signed area it gives the centroid's y.
double Polygon_Moment_About_X(int n, const double* xs, const double* ys) {
  double sum = 0.0;
  for (int i = 0; i < n; ++i) sum += Edge_Term(i, n, xs, ys) * (ys[i] + ys[(i + 1) % n]);
  return sum / 6.0;
}

double Polygon_Moment_About_Y(int n, const double* xs, const double* ys) {
  double sum = 0.0;
  for (int i = 0; i < n; ++i) sum += Edge_Term(i, n, xs, ys) * (xs[i] + xs[(i + 1) % n]);
  return sum / 6.0;
}

// Refers to the given axis, so the polygon has to be shifted to its centroid first for the central
// inertia. A rectangle 2 wide and 3 high from the origin has two edge terms of 6 with the factors
// 9 and 27: 216/12 = 18 = 2·3³/3.
double Polygon_Inertia_About_X(int n, const double* xs, const double* ys) {
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    const double a = ys[i], b = ys[(i + 1) % n];
    sum += Edge_Term(i, n, xs, ys) * (a * a + a * b + b * b);
  }
  return sum / 12.0;
}

double Polygon_Inertia_About_Y(int n, const double* xs, const double* ys) {
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    const double a = xs[i], b = xs[(i + 1) % n];
    sum += Edge_Term(i, n, xs, ys) * (a * a + a * b + b * b);
  }
  return sum / 12.0;
}

// Signed both by the point direction and by the quadrants the area lies in. The rectangle 2 by 3
// from the origin gives 216/24 = 9, its area 6 times the centre product 1·1.5.
double Polygon_Product_Of_Inertia(int n, const double* xs, const double* ys) {
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    sum += Edge_Term(i, n, xs, ys) *
           (2.0 * xs[i] * ys[i] + xs[i] * ys[j] + xs[j] * ys[i] + 2.0 * xs[j] * ys[j]);
  }
  return sum / 24.0;
}

// Finds the rectangle with the polygon's area and the same ratio of principal inertias. That ratio
// is (h/b)², so its root times the area is h²: for 2 by 8 the ratio is 16, and 4·16 = 64 gives h =
// 8 and b = 2.
int Polygon_Equivalent_Rectangle(int n, double* xs, double* ys, double* b, double* h,
                                 double* angle) {
  double xc = 0.0, yc = 0.0;
  Polygon_Centroid(n, xs, ys, &xc, &yc);
  for (int i = 0; i < n; ++i) {
    // The caller's arrays are changed and stay relative to the centroid after the return. The
    // inertias below need this shift, since they refer to the coordinate origin.
    xs[i] -= xc;
    ys[i] -= yc;
  }
  const double area = Polygon_Area(n, xs, ys);
  const double ix = Polygon_Inertia_About_X(n, xs, ys);
  const double iy = Polygon_Inertia_About_Y(n, xs, ys);
  const double ixy = Polygon_Product_Of_Inertia(n, xs, ys);
  // Equal moments without a product (a square, a circle) have every direction
  // as principal axis; 0/0 would give none.
  const double a =
      (n >= 1 && ixy == 0.0 && ix == iy) ? 0.0 : std::atan(2.0 * ixy / (ix - iy)) / 2.0;
  // The angle lies between -45 and 45 degrees. With ix equal to iy and a product present the
  // quotient is infinite, and atan turns it into a half angle of ±45 degrees.
  const double c = std::cos(2.0 * a);
  const double s = std::sin(2.0 * a);
  // i1 belongs to the principal axis nearest to x, not to the larger value, so h can come out
  // smaller than b. For clockwise points both inertias are negative and their ratio stays
  // positive.
  const double i1 = ((ix - iy) * c + ix + iy) / 2.0 + ixy * s;
  const double i2 = (ix + iy + (iy - ix) * c) / 2.0 - ixy * s;
  *h = std::sqrt(std::sqrt(i1 / i2) * area);
  *b = area / *h;
  *angle = a;
  return 0;
}

// Point i of the first outline belongs to point i of the second, for the holes too. The centroid
// height is measured from the second outline: if that shrinks to a point, a2 and the mixed areas
// are 0 and the result is 3/4 of the height. The volume follows the frustum formula: areas 4 and 1
// at height 3 give (4 + 1 + 2)·3/3 = 7.
void Prismatoid_Values(int n, const double* x1, const double* y1, const double* x2,
                       const double* y2, int m, const double* hole_x1, const double* hole_y1,
                       const double* hole_x2, const double* hole_y2, double height,
                       double* centroid_height, double* volume) {
  const double a1 = Polygon_Area(n, x1, y1) - Polygon_Area(m, hole_x1, hole_y1);
  const double a2 = Polygon_Area(n, x2, y2) - Polygon_Area(m, hole_x2, hole_y2);
  // Crossing the x of one outline with the y of the other gives the middle term of the area, which
  // varies quadratically over the height.
  const double mixed = Polygon_Area(n, x1, y2) + Polygon_Area(n, x2, y1) -
                       Polygon_Area(m, hole_x1, hole_y2) - Polygon_Area(m, hole_x2, hole_y1);
  *centroid_height = height / 2.0 + height / 2.0 * (a1 - a2) / (mixed + 2.0 * (a1 + a2));
  *volume = (a1 + a2 + std::sqrt(a1 * a2)) * height / 3.0;
}

// f 1 leaves the polygon as it is, f 0 collapses it into its centroid. The polygon must enclose an
// area, as a NaN centroid would spread to every point.
int Scale_About_Centroid(int n, double* x, double* y, double f) {
  if (n <= 0) return 0;
  double xc = 0.0, yc = 0.0;
  Polygon_Centroid(n, x, y, &xc, &yc);
  for (int i = 0; i < n; ++i) {
    x[i] = xc + f * (x[i] - xc);
    y[i] = yc + f * (y[i] - yc);
  }
  return 0;
}

namespace {

// A coordinate relative to the centroid moved outwards by delta; one that
// rounds to 0 at 4 decimals stays.
double Grow_Coordinate(double v, double delta) {
  // With a positive delta the two tests exclude each other: -1 moved by 0.5 becomes -1.5 and stays
  // negative, so the second line does not act on it.
  if (Round_Value(v, 4) < 0.0) v -= delta;
  if (Round_Value(v, 4) > 0.0) v += delta;
  return v;
}

}  // namespace

// Adds a fixed distance per axis where Scale_About_Centroid multiplies: a 4 by 2 rectangle with dx
// 0.5 and dy 0.25 becomes 5 by 2.5. The centroid is taken once, before any point moves.
int Grow_About_Centroid(int n, double* x, double* y, double dx, double dy) {
  if (n <= 0) return 0;
  double xc = 0.0, yc = 0.0;
  Polygon_Centroid(n, x, y, &xc, &yc);
  for (int i = 0; i < n; ++i) {
    x[i] = Grow_Coordinate(x[i] - xc, dx) + xc;
    y[i] = Grow_Coordinate(y[i] - yc, dy) + yc;
  }
  return 0;
}

// ---- Clean-up ----

int Orient_Polygon_Clockwise(int n, double* xs, double* ys) {
  Orient_Polygon(n, xs, ys, 0);
  return n;
}

// Keeps points where the path turns left (y upwards) or runs straight on. The points therefore
// have to run counter-clockwise; a convex polygon given clockwise loses all of them.
int Polygon_Drop_Reflex_Points(int n, double* xs, double* ys) {
  if (n < 1) return n;
  std::vector<char> keep(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) {
    const int p = (k + n - 1) % n;
    const int q = (k + 1) % n;
    const double turn = (xs[k] - xs[p]) * (ys[q] - ys[k]) - (ys[k] - ys[p]) * (xs[q] - xs[k]);
    // Every point is judged against its original neighbours before any is moved. Dropping a point
    // can make a new reflex corner, which this single pass leaves in.
    keep[static_cast<size_t>(k)] = turn >= 0.0;
  }
  int kept = 0;
  for (int k = 0; k < n; ++k) {
    if (!keep[static_cast<size_t>(k)]) continue;
    xs[kept] = xs[k];
    ys[kept] = ys[k];
    ++kept;
  }
  return kept;
}

// Compares each point with its successor, the last with the first, and drops the earlier of two
// equal ones. A closing point that repeats the first thus goes too; a list of equal points, or a
// single point, gives 0.
int Polygon_Drop_Duplicate_Points(int n, double* xs, double* ys) {
  if (n < 1) return 0;
  std::vector<char> keep(static_cast<size_t>(n));
  int kept = 0;
  for (int j = 0; j < n; ++j) {
    const int s = (j + 1) % n;
    const bool same = Polysect_Zero_At(std::fabs(xs[s] - xs[j]), 5) && Polysect_Zero_At(std::fabs(ys[s] - ys[j]), 5);
    keep[static_cast<size_t>(j)] = !same;
    if (!same) ++kept;
  }
  if (kept == 0) return 0;
  int k = 0;
  for (int j = 0; j < n; ++j) {
    if (!keep[static_cast<size_t>(j)]) continue;
    xs[k] = xs[j];
    ys[k] = ys[j];
    ++k;
  }
  return kept;
}

// Takes each pair of edges once; with closed 0 the edge from the last point to the first is left
// out. The closed bow-tie (0,0), (1,1), (1,0), (0,1) gives 1, at (0.5, 0.5).
int Polygon_Count_Crossings(int n, const double* xs, const double* ys, int closed) {
  const int edges = closed != 0 ? n : n - 1;
  int count = 0;
  for (int i = 0; i < edges; ++i) {
    const int i2 = (i + 1) % n;
    for (int j = i + 1; j < edges; ++j) {
      const int j2 = (j + 1) % n;
      double x = 0.0, y = 0.0;
      if (Segment_Intersection(xs[i], ys[i], xs[i2], ys[i2], xs[j], ys[j], xs[j2], ys[j2], &x,
                               &y) != 1) {
        continue;
      }
      // Compared at 5 decimals: the crossing of two edges meeting at a vertex
      // is computed through slopes and seldom hits the vertex exactly.
      const bool at_start = Polysect_Zero_At(x - xs[i], 5) && Polysect_Zero_At(y - ys[i], 5);
      const bool at_end = Polysect_Zero_At(x - xs[i2], 5) && Polysect_Zero_At(y - ys[i2], 5);
      // The test looks at the ends of edge i alone: neighbouring edges meeting at a corner do not
      // count, but an end of edge j touching the inside of edge i does.
      if (!at_start && !at_end) ++count;
    }
  }
  return count;
}

// ---- 3D ----

double Distance_3D(const double* a, const double* b) {
  const double dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// d is a length from a towards b, not a fraction; a negative d lies behind a, and a and b must
// differ. From the origin towards (3,4,0), d 2.5 gives (1.5, 2, 0).
void Point_Along_Line_3D(double* result, const double* a, const double* b, double d) {
  const double length = Distance_3D(a, b);
  for (int k = 0; k < 3; ++k) result[k] = a[k] + d * (b[k] - a[k]) / length;
}

// The height difference is taken without sign, so the order of the points does not matter. From
// (0,0,0) to (3,0,4) the result is acos(4/5) = 0.6435 rad. The minimum with 1 keeps a rounding
// error from leaving the domain of acos.
double Inclination_Angle_3D(const double* a, const double* b) {
  const double length = Distance_3D(a, b);
  if (Round_Value(length, 5) == 0.0) return 0.0;
  // The angle to the vertical: every caller divides lengths by its cosine
  // and takes 0 for an upright pile (the angle to the horizontal would give
  // an upright pile 90 degrees and a division by 0).
  return std::acos(std::min(std::fabs(a[2] - b[2]) / length, 1.0));
}

namespace {

void Cross(const double* u, const double* v, double* w) {
  w[0] = u[1] * v[2] - u[2] * v[1];
  w[1] = u[2] * v[0] - u[0] * v[2];
  w[2] = u[0] * v[1] - u[1] * v[0];
}

double Dot(const double* u, const double* v) { return u[0] * v[0] + u[1] * v[1] + u[2] * v[2]; }

void Minus(const double* u, const double* v, double* w) {
  for (int k = 0; k < 3; ++k) w[k] = u[k] - v[k];
}

}  // namespace

// The normal follows the right-hand rule over a, b, c, so swapping two points flips it and the
// sign of distance. A point p lies in the plane when Dot(normal, p) equals distance.
int Plane_Through_Points(const double* a, const double* b, const double* c, double* normal,
                         double* distance) {
  double u[3], v[3];
  Minus(b, a, u);
  Minus(c, a, v);
  Cross(u, v, normal);
  const double length = std::sqrt(Dot(normal, normal));
  // Written as a negated comparison so that a NaN length also takes this exit.
  if (!(length > 1e-12)) {
    // Three points on one line span no plane; a unit normal would be 0/0.
    normal[0] = normal[1] = normal[2] = 0.0;
    *distance = 0.0;
    return 1;
  }
  for (int k = 0; k < 3; ++k) normal[k] /= length;
  *distance = Dot(normal, a);
  return 0;
}

// Turns about z, then y, then x, in radians; the order matters, as each step works on the result
// of the one before. (1,0,0) with az at 90 degrees becomes (0,1,0). An output that is not wanted
// may be null.
void Rotate_Point_3D(double x, double y, double z, double ax, double ay, double az, double* xr,
                     double* yr, double* zr) {
  const double x1 = std::cos(az) * x - std::sin(az) * y;
  const double y1 = std::cos(az) * y + std::sin(az) * x;
  const double x2 = std::cos(ay) * x1 + std::sin(ay) * z;
  const double z1 = std::cos(ay) * z - std::sin(ay) * x1;
  const double y2 = std::cos(ax) * y1 - std::sin(ax) * z1;
  const double z2 = std::cos(ax) * z1 + std::sin(ax) * y1;
  if (xr != nullptr) *xr = x2;
  if (yr != nullptr) *yr = y2;
  if (zr != nullptr) *zr = z2;
}

// The coordinates go in by value, so result may point to the same point as p.
void Rotate_Point_3D_Rec(const Point3D* p, double ax, double ay, double az, Point3D* result) {
  Rotate_Point_3D(p->x, p->y, p->z, ax, ay, az, &result->x, &result->y, &result->z);
}

// p and q define the line, r, s and t the plane; both are unbounded, so the hit may lie outside
// the segment and the triangle. Returns 1 for a line parallel to the plane and leaves x, y and z
// untouched.
int Line_Plane_Intersection(const double* p, const double* q, const double* r, const double* s,
                            const double* t, double* x, double* y, double* z) {
  double sr[3], tr[3], n[3], qp[3], rp[3];
  Minus(s, r, sr);
  Minus(t, r, tr);
  Cross(sr, tr, n);
  Minus(q, p, qp);
  const double along = Dot(n, qp);
  // n and qp are not normalized, so this limit applies to a value that grows with the triangle's
  // size and the line's length.
  if (std::fabs(along) < 0.00001) return 1;
  Minus(r, p, rp);
  const double w = Dot(n, rp) / along;
  *x = p[0] + qp[0] * w;
  *y = p[1] + qp[1] * w;
  *z = p[2] + qp[2] * w;
  return 0;
}

// Has no return value to report a parallel line, so the caller has to rule that case out before
// calling.
void Line_Plane_Intersection_Rec(Point3D* result, const Point3D line[2], const Point3D plane[3]) {
  const double p[3] = {line[0].x, line[0].y, line[0].z};
  const double q[3] = {line[1].x, line[1].y, line[1].z};
  const double r[3] = {plane[0].x, plane[0].y, plane[0].z};
  const double s[3] = {plane[1].x, plane[1].y, plane[1].z};
  const double t[3] = {plane[2].x, plane[2].y, plane[2].z};
  double sr[3], tr[3], n[3], qp[3], rp[3];
  Minus(s, r, sr);
  Minus(t, r, tr);
  Cross(sr, tr, n);
  Minus(q, p, qp);
  Minus(r, p, rp);
  const double w = Dot(n, rp) / Dot(n, qp);
  result->x = p[0] + qp[0] * w;
  result->y = p[1] + qp[1] * w;
  result->z = p[2] + qp[2] * w;
}

// Returns 1 with two points of the common line, one unit apart. Parallel planes, or three points
// on one line, give 0 and leave both points at the origin.
int Plane_Plane_Intersection(const double* a1, const double* a2, const double* a3, const double* b1,
                             const double* b2, const double* b3, double* point, double* second) {
  for (int k = 0; k < 3; ++k) point[k] = second[k] = 0.0;
  double na[3], nb[3], da = 0.0, db = 0.0;
  if (Plane_Through_Points(a1, a2, a3, na, &da) != 0) return 0;
  if (Plane_Through_Points(b1, b2, b3, nb, &db) != 0) return 0;
  double dir[3];
  Cross(na, nb, dir);
  const double sx = dir[0] * dir[0], sy = dir[1] * dir[1], sz = dir[2] * dir[2];
  // The normals have unit length, so dir is as long as the sine of the angle between the planes.
  // The limit applies to a squared component: 1e-20 stands for 1e-10.
  constexpr double kQualifies = 1e-20;
  // The coordinate in which the line advances most is set to 0, which keeps the divisor as large
  // as possible. For the planes x = 2 and y = 3, dir is (0,0,1) and the point becomes (2, 3, 0).
  if (sz > sx && sz > sy && sz > kQualifies) {
    // In z = 0: na.x·X + na.y·Y = da, nb.x·X + nb.y·Y = db; determinant dir.z.
    point[0] = (da * nb[1] - db * na[1]) / dir[2];
    point[1] = (na[0] * db - nb[0] * da) / dir[2];
  } else if (sy > sx && sy > kQualifies) {
    // In y = 0: determinant na.x·nb.z - na.z·nb.x = -dir.y.
    point[0] = (da * nb[2] - db * na[2]) / -dir[1];
    point[2] = (na[0] * db - nb[0] * da) / -dir[1];
  } else if (sx > kQualifies) {
    // In x = 0: determinant na.y·nb.z - na.z·nb.y = dir.x.
    point[1] = (da * nb[2] - db * na[2]) / dir[0];
    point[2] = (na[1] * db - nb[1] * da) / dir[0];
  } else {
    return 0;
  }
  const double length = std::sqrt(sx + sy + sz);
  for (int k = 0; k < 3; ++k) second[k] = point[k] + dir[k] / length;
  return 1;
}

// ---- Reinforcement bars ----

double Rebar_Area(double n, double d) { return Round_Value(n * kPolysectPi / 4.0 * d * d, 6); }

// Replaces k bars by one of the same area: two of 0.020 count as one of 0.0283. Unlike Rebar_Area
// the result is not rounded, and a negative n gives 0.
double Bundle_Rebar_Area(double n, double k, double d) {
  if (!(k > 0.0)) return 0.0;
  const double equivalent = std::sqrt(k) * d;
  return std::max(0.0, n * kPolysectPi / 4.0 * equivalent * equivalent);
}

// Divides by the unrounded bar area and rounds up: 0.001 with d 0.012 gives 8.84 and so 9 bars. d
// must not be 0.
int Bars_Needed(double area, double d) {
  return static_cast<int>(std::ceil(area / (kPolysectPi / 4.0 * d * d)));
}

int Bundles_Needed(double area, double d, double k) {
  return static_cast<int>(std::ceil(area / (std::fabs(k) * kPolysectPi / 4.0 * d * d)));
}

// 0 stands for "no spacing" when there is practically no area to cover. The area is per unit of
// length: 0.000754 with d 0.012 gives 0.149996.
double Spacing_For_Area(double area, double d) {
  if (std::fabs(area) < 1e-8) return 0.0;
  return Round_Value(kPolysectPi / 4.0 * d * d / area, 6);
}

double Area_For_Spacing(double s, double d) {
  if (!(s >= 1e-8)) return 0.0;
  return kPolysectPi / 4.0 * d * d / s;
}

// Works in hundredths and rounds down to half steps, so that the bars supply the area asked for:
// 14.7 becomes 0.145 and 14.3 becomes 0.14. The limit 0.4999 lets a value a hair under the half
// step still count as one.
double Bar_Spacing_For_Area(double area, double d) {
  if (std::fabs(area) < 1e-8) return 0.0;
  const double s = kPolysectPi / 4.0 * d * d / area * 100.0;
  const double whole = std::floor(s);
  return s - whole > 0.4999 ? (whole + 0.5) * 0.01 : whole * 0.01;
}

// Returns an index into kStandardDiameters, the first in table order whose n bars times k reach
// the area, or -1 if none does.
int Choose_Diameter(double area, double n, double k) {
  for (int i = 0; i < kStandardDiameterCount; ++i) {
    if (area <= k * Rebar_Area(n, kStandardDiameters[i])) return i;
  }
  return -1;
}

// Returns 0 on success; 1 means the input was refused, and then count and index are not written.
int Choose_Bars(double area, int start_count, int first, int last, double k, int* count,
                int* index) {
  if (!(k > 0.0) || !std::isfinite(area) || first < 0 || last >= kStandardDiameterCount ||
      first > last) {
    return 1;
  }
  // Without a bound the count would climb for ever (or past INT_MAX).
  constexpr double kMostBars = 1e9;
  const double d = kStandardDiameters[last];
  if (area / (k * kPolysectPi / 4.0 * d * d) > kMostBars) return 1;
  // The count is the outer loop, so the fewest bars win over the first fitting diameter. The
  // search begins at start_count, and an area of 0 is met by 0 bars if that is allowed.
  for (int c = std::max(start_count, 0);; ++c) {
    for (int i = first; i <= last; ++i) {
      if (area <= k * Rebar_Area(c, kStandardDiameters[i])) {
        *count = c;
        *index = i;
        return 0;
      }
    }
  }
}

// The comparison is strict: a d that is itself in the table gives the next one below, and -1 means
// there is none.
double Standard_Diameter_Below(double d) {
  for (int i = kStandardDiameterCount - 1; i >= 0; --i) {
    if (d > kStandardDiameters[i]) return kStandardDiameters[i];
  }
  return -1.0;
}

// A single bar has its axis half a diameter behind the stirrup, a bundle a full one: cover 0.03,
// stirrup 0.008 and d 0.02 give 0.048 or 0.058.
double Axis_Distance(double cover, double stirrup, int bars_per_bundle, double d) {
  return cover + stirrup + (bars_per_bundle < 2 ? d / 2.0 : d);
}

// One bar more than there are spaces, cut to a whole number and at least 2: length 1 with spacing
// 0.15 gives 7.67 and so 7.
int Bar_Count_For_Length(double length, double spacing) {
  const double q = length / spacing + 1.0;
  if (std::isnan(q)) return 2;
  // Converting a double beyond the int range is undefined, so a spacing of 0, with its infinite
  // quotient, has to end here.
  if (q >= static_cast<double>(INT_MAX)) return INT_MAX;
  return std::max(2, static_cast<int>(q));
}

int Bars_Fitting(double width, double cover, double spacing, double d) {
  const double room = width - 2.0 * cover - d;
  if (d + spacing > room) return 0;
  return static_cast<int>(room / (d + spacing));
}

// Straight distance between neighbours among n points on a circle; 6 points give r. For n below 1
// the huge value acts as "no limit".
double Chord_Length(int n, double r) {
  if (n < 1) return 1e100;
  return 2.0 * r * std::sin(kPolysectPi / n);
}

// n bars leave n - 1 gaps; with fewer than two there is no gap to measure.
double Spacing_On_Length(int n, double length) {
  if (n < 2) return 1e100;
  return length / (n - 1);
}

// The inverse of Chord_Length, rounded down so that the real spacing is not smaller than the one
// asked for: r 1 and spacing 0.9 give 6.73 and so 6.
int Count_On_Circle(double spacing, double r) {
  const double q = spacing / (2.0 * r);
  if (!(spacing > 0.0) || !(r > 0.0)) return 0;
  // Wider than the diameter: one bar only; asin would have no value.
  if (q > 1.0) return 1;
  return static_cast<int>(kPolysectPi / std::asin(q));
}

// ---- Bar-area dialog ----

double Rebar_Dialog_Diameter(int row) {
  assert(row >= 0 && row < kRebarDialogRows);
  return kDialogDiameters[row];
}

const char* Rebar_Dialog_Label(int row) {
  assert(row >= 0 && row < kRebarDialogRows);
  return kDialogLabels[row];
}

// Hands out the stored array itself: a count written here appears at the next opening of the sheet
// and in the totals.
double* Rebar_Dialog_Counts() {
  (void)kPolysectRegistered;
  return g_rebar_dialog.counts;
}

double Rebar_Dialog_Row_Area_Cm2(int row) {
  return Rebar_Area(Rebar_Dialog_Counts()[row], Rebar_Dialog_Diameter(row)) * 1e4;
}

// In m², and summed from the rounded areas of the rows, so the total agrees with what the rows
// show.
double Rebar_Dialog_Total() {
  double total = 0.0;
  for (int row = 0; row < kRebarDialogRows; ++row) {
    total += Rebar_Area(Rebar_Dialog_Counts()[row], Rebar_Dialog_Diameter(row));
  }
  return total;
}

namespace {

// Layout of the sheet "Bew.fläche Stabstahl" (pixels from its corner).
constexpr int kRebarSheetWidth = 217;
constexpr int kRebarSheetHeight = 329;
constexpr int kRebarFirstRow = 34;  // top of the first count field
constexpr int kRebarRowStep = 25;
constexpr int kRebarLabelX = 14;
constexpr int kRebarFieldX = 68;
constexpr int kRebarAreaX = 118;
constexpr int kRebarAreaWidth = 90;
// The button ids must stay outside the range of the field ids, because the edit loop derives the
// row from the id.
constexpr int kRebarCancel = 1;
constexpr int kRebarAccept = 2;
constexpr int kRebarFirstField = 100;  // ids of the count fields: 100 + row
constexpr int kSheetFont = 4096;

// Top of row's count field, and the base line of the texts beside it.
int Rebar_Row_Top(int y1, int row) { return y1 + kRebarFirstRow + kRebarRowStep * row; }
int Rebar_Row_Base(int y1, int row) { return Rebar_Row_Top(y1, row) + 15; }
int Rebar_Total_Base(int y1) { return Rebar_Row_Base(y1, kRebarDialogRows) + 8; }

// A value text of the sheet drawn anew over the sheet's background.
void Rebar_Value_Text(int x, int base, const char* text) {
  // The current colour is read first and set back at the end. The rectangle has to be painted
  // before the text, otherwise the old digits would show through.
  int colour = 0;
  pxQFgc(&colour);
  Pop_RFont(kSheetFont);
  pxFgc(-1);
  pxRect(x, base - RFONT_HEIGHT, x + kRebarAreaWidth, base + 3);
  pxFgc(-9);
  pxText(x, base, text, -1);
  Push_RFont();
  pxFgc(colour);
}

void Show_Rebar_Areas(int x1, int y1) {
  for (int row = 0; row < kRebarDialogRows; ++row) {
    const std::string text = Vuk_Format("%6.2f cm²", Rebar_Dialog_Row_Area_Cm2(row));
    Rebar_Value_Text(x1 + kRebarAreaX, Rebar_Row_Base(y1, row), text.c_str());
  }
  const std::string total = Vuk_Format("%6.2f cm²", Rebar_Dialog_Total() * 1e4);
  Rebar_Value_Text(x1 + kRebarAreaX, Rebar_Total_Base(y1), total.c_str());
  pxFlsh();
}

}  // namespace

// Returns the total area in m² on accept, which may be 0, and -1 on cancel. Accepted counts are
// there again at the next opening.
double Rebar_Area_Dialog() {
  RebarDialogState& st = g_rebar_dialog;
  if (!st.placed) {
    st.placed = true;
    st.centre_x = NPIXEL_X / 2;
    st.centre_y = NPIXEL_Y / 2;
  }
  // The fields edit the stored counts directly, so cancelling needs this copy to bring back the
  // old ones.
  double kept[kRebarDialogRows];
  std::copy(std::begin(st.counts), std::end(st.counts), kept);

  const int x1 = st.centre_x - kRebarSheetWidth / 2;
  const int y1 = st.centre_y - kRebarSheetHeight / 2;
  // The sheet is told its number of elements: a label and a field per row, plus the line, the
  // total's label and two buttons. Another element needs a higher number.
  Define_Prop_Sheet(x1, y1, x1 + kRebarSheetWidth, y1 + kRebarSheetHeight, 1, 1,
                    "Bew.fläche Stabstahl", 2 * kRebarDialogRows + 4, 1);
  // Handed over by address and read only after the sheet has closed, so both must live through the
  // whole edit loop.
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);
  Set_Prop_Sheet_Edit_Float_Auto_Mode(1);
  int fields[kRebarDialogRows];
  for (int row = 0; row < kRebarDialogRows; ++row) {
    Draw_Funny_Text_to_PS(x1 + kRebarLabelX, Rebar_Row_Base(y1, row), Rebar_Dialog_Label(row), 0,
                          2);
    fields[row] = Add_Float_to_PS(x1 + kRebarFieldX, Rebar_Row_Top(y1, row),
                                  kRebarFirstField + row, 1, &st.counts[row], "%2.0f", 2);
    Add_SingleStep_to_Float(fields[row], 1.0, 0.0, 99.0);
  }
  const int line_y = Rebar_Row_Top(y1, kRebarDialogRows) - 2;
  Draw_Funny_Line_to_PS(x1 + 10, line_y, x1 + kRebarSheetWidth - 10, line_y, 1);
  Draw_Funny_Text_to_PS(x1 + kRebarLabelX, Rebar_Total_Base(y1), "\xB2 =", 0, 2);
  const int button_y = y1 + kRebarSheetHeight - 36;
  const int cancel =
      Add_Single_Button_to_PS(x1 + 12, button_y, kRebarCancel, 1, 0, "abbrechen", 0);
  Add_Single_Button_to_PS(x1 + 110, button_y, kRebarAccept, 1, 0, "übernehmen", 0);
  Activate_Prop_Sheet();
  // The step arrows came after the fields were drawn: show them now.
  for (int field : fields) Change_Activity_PS(field, 1);
  Show_Rebar_Areas(x1, y1);
  Move_Mouse_Cursor_to_Button_of_PS(cancel);

  int id = 0;
  do {
    id = Edit_Prop_Sheet();
    const int row = id - kRebarFirstField;
    if (row >= 0 && row < kRebarDialogRows) {
      // Typed counts are whole bars inside the field's range.
      const double typed = std::isfinite(st.counts[row]) ? st.counts[row] : 0.0;
      // A typed 120 becomes 99 and a negative count 0. NaN had to be replaced beforehand, since
      // clamp lets it pass.
      st.counts[row] = std::clamp(Round_Value(typed, 0), 0.0, 99.0);
      Change_Activity_PS(fields[row], 1);
      Show_Rebar_Areas(x1, y1);
    }
  } while (id != kRebarCancel && id != kRebarAccept);
  Undefine_Prop_Sheet();
  st.centre_x += dx;
  st.centre_y += dy;

  if (id == kRebarAccept) return Rebar_Dialog_Total();
  std::copy(std::begin(kept), std::end(kept), st.counts);
  return -1.0;
}

// ---- Tables and sorting ----

double Interpolate_Sorted_Table(int n, const double* xs, const double* ys, double x) {
  // An empty table gives 0, and a single pair counts as a constant.
  if (n < 1) return 0.0;
  if (n == 1) return ys[0];
  // The table may come in any order: only this index is sorted, the caller's arrays stay as they
  // are.
  int* index = static_cast<int*>(Tool_Realloc(nullptr, static_cast<long>(n * sizeof(int)), 0));
  Sort_Index_By_Value(xs, index, n);
  // Equal abscissae keep their table order.
  for (int k = 0; k + 1 < n; ++k) {
    if (Polysect_Zero_At(std::fabs(xs[index[k]] - xs[index[k + 1]]), 4) && index[k] > index[k + 1]) {
      std::swap(index[k], index[k + 1]);
    }
  }
  // Below the table the first segment is extended, above it the last: with (0,0), (1,10), (2,40),
  // x = -1 gives -10 and x = 3 gives 10 + 2·30 = 70.
  int a = index[0], b = index[1];
  if (x > xs[index[0]]) {
    a = index[n - 2];
    b = index[n - 1];
    for (int k = 0; k + 1 < n; ++k) {
      // The first matching interval wins, so at a jump inside the table the value on its lower
      // side is returned.
      if (xs[index[k]] <= x && x <= xs[index[k + 1]]) {
        a = index[k];
        b = index[k + 1];
        break;
      }
    }
  }
  Tool_Free(&index);
  if (xs[a] != xs[b]) return ys[a] + (x - xs[a]) * (ys[b] - ys[a]) / (xs[b] - xs[a]);
  if (ys[a] == ys[b]) return ys[a];
  // Two points with one abscissa and different ordinates have no slope; a huge value with the sign
  // of x takes its place.
  return x >= 0.0 ? 1e100 : -1e100;
}

// The sorts order exactly (a strict order that std::stable_sort can rely on);
// values within the tolerance thereby end up in one of the orders the
// tolerance allows.
void Sort_Index_By_Value(const double* values, int* index, int n) {
  Sort_Index_By_Values(n, values, index, 1);
}

// Fills index with the order of the values and leaves the values alone. Ties keep their input
// order both ways: 5, 2, 5 gives 1, 0, 2 ascending and 0, 2, 1 descending. NaN must not occur, as
// it breaks the order the sort relies on.
void Sort_Index_By_Values(int n, const double* values, int* index, int ascending) {
  if (n < 1) return;
  std::iota(index, index + n, 0);
  std::stable_sort(index, index + n, [&](int a, int b) {
    return ascending != 0 ? values[a] < values[b] : values[a] > values[b];
  });
}

void Sort_Index_By_Ints(int n, const int* values, int* index, int ascending) {
  if (n < 1) return;
  std::iota(index, index + n, 0);
  std::stable_sort(index, index + n, [&](int a, int b) {
    return ascending != 0 ? values[a] < values[b] : values[a] > values[b];
  });
}

void Sort_Doubles(int n, double* values, int ascending) {
  if (n < 2) return;
  if (ascending != 0) {
    std::sort(values, values + n);
  } else {
    std::sort(values, values + n, [](double a, double b) { return a > b; });
  }
}

// Returns how many values remain at the front of the array; what lies behind them is left over.
int Sort_Unique_Doubles(int n, double* values, int ascending, int decimals) {
  if (n < 1) return 0;
  Sort_Doubles(n, values, ascending);
  int kept = 1;
  for (int i = 1; i < n; ++i) {
    // Compares with the sorted neighbour, not with the last value kept, so a chain of close values
    // shrinks to its first: 1.00, 1.04, 1.08 at 1 decimal leave 1.00.
    if (!Polysect_Zero_At(values[i] - values[i - 1], decimals)) values[kept++] = values[i];
  }
  return kept;
}

// Each second value travels with its first. With group above 0, runs of nearly equal first values
// are then ordered by the second, rising even when ascending is 0: (1,9), (1,3), (2,0) become
// (1,3), (1,9), (2,0).
void Sort_Pairs(int n, double* values, int ascending, double* second, int group, int decimals) {
  if (n < 2) return;
  std::vector<Point2D> pairs(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) pairs[static_cast<size_t>(i)] = {values[i], second[i]};
  std::stable_sort(pairs.begin(), pairs.end(), [ascending](const Point2D& a, const Point2D& b) {
    return ascending != 0 ? a.x < b.x : a.x > b.x;
  });
  if (group > 0) {
    auto start = pairs.begin();
    // The loop runs one step past the last pair, so the final run is sorted too; the test against
    // end comes first and keeps it from being read.
    for (auto it = pairs.begin() + 1;; ++it) {
      if (it != pairs.end() && Polysect_Zero_At(it->x - (it - 1)->x, decimals)) continue;
      // The pairs of one run share their first value: order them by the second.
      std::stable_sort(start, it, [](const Point2D& a, const Point2D& b) { return a.y < b.y; });
      if (it == pairs.end()) break;
      start = it;
    }
  }
  for (int i = 0; i < n; ++i) {
    values[i] = pairs[static_cast<size_t>(i)].x;
    second[i] = pairs[static_cast<size_t>(i)].y;
  }
}

// The strict comparisons make the first of several equal extremes win. An empty list also gives 0,
// so the caller has to check n before using the index.
int Index_Of_Extreme(int n, const double* values, int largest) {
  if (n < 2) return 0;
  int best = 0;
  for (int i = 1; i < n; ++i) {
    if (largest != 0 ? values[i] > values[best] : values[i] < values[best]) best = i;
  }
  return best;
}

void Swap_Doubles(double* a, double* b) { std::swap(*a, *b); }
