/*
 * Plane geometry on coordinate arrays that the caller owns. The helpers that move points along,
 * across or onto a line share one path: Segment_Angle gives the direction, To_Local turns the
 * points into a frame where along and across are separate numbers, one of the two is changed, and
 * To_Global turns back. The polygon functions rest on the sign of the shoelace area, which tells
 * the running direction. No state is kept between calls.
 */
#include "itools/geo2d.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
// Below this |dx| a segment counts as vertical.
constexpr double kVerticalTolerance = 1e-5;

// Coordinates in the frame of direction t: u along it, w across (to its left).
struct Local {
  double u;
  double w;
};

// Turns about the global origin, not about the segment's start, so a single u is no distance;
// differences of u are. (1, 2) with t = π/2 gives u = 2, w = -1.
Local To_Local(double x, double y, double t) {
  const double c = std::cos(t);
  const double s = std::sin(t);
  return {x * c + y * s, y * c - x * s};
}

// Inverse of To_Local for the same t. The point comes in by value, so x and y may be the
// coordinates it was made from.
void To_Global(Local p, double t, double* x, double* y) {
  const double c = std::cos(t);
  const double s = std::sin(t);
  *x = p.u * c - p.w * s;
  *y = p.u * s + p.w * c;
}

// Shoelace sum over the edges; the modulo adds the closing edge. The unit square (0,0), (1,0),
// (1,1), (0,1) sums to 2 and gives 1.
double Signed_Area(int n, const double* x, const double* y) {
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    sum += x[i] * y[j] - x[j] * y[i];
  }
  return 0.5 * sum;
}

// Truncation of v ± 0.5: halves go away from zero.
int Round_Half_Away(double v) { return static_cast<int>(v >= 0.0 ? v + 0.5 : v - 0.5); }

}  // namespace

void Orient_Polygon(int n, double* x, double* y, int ccw) {
  if (n <= 0) return;
  const double area = Signed_Area(n, x, y);
  const bool want_ccw = (ccw & 1) != 0;
  if ((area < 0.0 && want_ccw) || (area > 0.0 && !want_ccw)) {
    // Both arrays get the same reversal, so x[i] and y[i] stay a pair. The first point becomes the
    // last.
    std::reverse(x, x + n);
    std::reverse(y, y + n);
  }
}

void Orient_Polygon_Ccw(int n, double* x, double* y) { Orient_Polygon(n, x, y, 1); }

void Mirror_And_Orient(int n, const double* x, const double* y, double h, double* xo, double* yo) {
  for (int i = 0; i < n; ++i) {
    xo[i] = x[i];
    yo[i] = h - y[i];
  }
  // Mirroring flips the running direction, so a counter-clockwise input is reversed here and index
  // i of the copy no longer matches index i of the input.
  Orient_Polygon_Ccw(n, xo, yo);
}

void Transform_Points_To_Local(double* x, double* y, int n, double x0, double y0, double angle,
                               double scale) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  for (int i = 0; i < n; ++i) {
    // Both differences are taken before either coordinate is overwritten, as each result needs
    // both old values.
    const double dx = x[i] - x0;
    const double dy = y[i] - y0;
    x[i] = (dx * c + dy * s) * scale;
    y[i] = (dy * c - dx * s) * scale;
  }
}

void Transform_Points_To_Global(double* x, double* y, int n, double x0, double y0, double angle,
                                double scale) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  for (int i = 0; i < n; ++i) {
    // The scale is undone first, in the reverse order of Transform_Points_To_Local; it must not be
    // zero.
    const double u = x[i] / scale;
    const double v = y[i] / scale;
    x[i] = x0 + u * c - v * s;
    y[i] = y0 + u * s + v * c;
  }
}

void Transform_Points_To_Int(double* x, double* y, int n, double x0, double y0, double angle,
                             double scale, int* ix, int* iy) {
  Transform_Points_To_Local(x, y, n, x0, y0, angle, scale);
  for (int i = 0; i < n; ++i) {
    // The scaled value has to fit an int, since the conversion is undefined beyond its range.
    ix[i] = Round_Half_Away(x[i]);
    iy[i] = Round_Half_Away(y[i]);
  }
}

double Segment_Angle(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  // Tested before the division, so dx = 0 never reaches it.
  if (std::fabs(dx) < kVerticalTolerance) return y2 > y1 ? kPi / 2.0 : 1.5 * kPi;
  const double t = std::atan((y2 - y1) / dx);
  // atan covers the right half plane; leftward segments need half a turn more. (0,0) to (-1,-1)
  // gives π/4 + π = 5π/4.
  return x2 < x1 ? t + kPi : t;
}

double Segment_Angle_Full(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  if (std::fabs(dx) < kVerticalTolerance) return dy > 0.0 ? kPi / 2.0 : 1.5 * kPi;
  // dx is at least the tolerance here, so its sign decides. Without this step dy = -1e-6 over dx =
  // 1 would give almost 2π instead of 0.
  if (std::fabs(dy) < kVerticalTolerance) return dx > 0.0 ? 0.0 : kPi;
  const double t = std::atan2(dy, dx);
  return t < 0.0 ? t + 2.0 * kPi : t;
}

double Angle_Between_Segments(double x1, double y1, double x2, double y2, double x3, double y3,
                              double x4, double y4) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double ex = x4 - x3, ey = y4 - y3;
  double c = (dx * ex + dy * ey) / std::sqrt((dx * dx + dy * dy) * (ex * ex + ey * ey));
  // Parallel directions can land a hair beyond ±1, where the root has no value.
  c = std::clamp(c, -1.0, 1.0);
  // The sine is taken as the non-negative root, which keeps the result of atan2 within [0, π].
  return std::atan2(std::sqrt(1.0 - c * c), c);
}

void Point_Along_Segment(double x1, double y1, double x2, double y2, double d, int from_end,
                         double* x, double* y) {
  const double t = Segment_Angle(x1, y1, x2, y2);
  const Local p1 = To_Local(x1, y1, t);
  const Local p2 = To_Local(x2, y2, t);
  const double u0 = from_end != 0 ? p2.u : p1.u;
  // Keeping the w of point 1 holds the result on the line; a negative d runs against the
  // direction.
  To_Global({u0 + d, p1.w}, t, x, y);
}

int Point_Along_Segment_Signed(double x1, double y1, double x2, double y2, double d, double* x,
                               double* y) {
  const double t = Segment_Angle(x1, y1, x2, y2);
  const Local p1 = To_Local(x1, y1, t);
  const Local p2 = To_Local(x2, y2, t);
  // d = 0 takes the second branch and gives point 2.
  const double u = d > 0.0 ? p1.u + d : p2.u + d;
  To_Global({u, p1.w}, t, x, y);
  const double length = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
  // |d| equal to the length still returns 0. The point is written in either case.
  return length < std::fabs(d) ? 1 : 0;
}

void Offset_Segment(double* x1, double* y1, double* x2, double* y2, double d) {
  // The direction is fixed before the ends are overwritten. A segment of length 0 counts as
  // pointing down, so d moves it towards +x.
  const double t = Segment_Angle(*x1, *y1, *x2, *y2);
  Local p1 = To_Local(*x1, *y1, t);
  Local p2 = To_Local(*x2, *y2, t);
  p1.w += d;
  p2.w += d;
  To_Global(p1, t, x1, y1);
  To_Global(p2, t, x2, y2);
}

double Extent_Along_Direction(int n, const double* x, const double* y, double angle) {
  if (n < 1) return 2e100;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  double lo = x[0] * c + y[0] * s;
  double hi = lo;
  // Point 0 already set both limits, so the loop starts at 1.
  for (int i = 1; i < n; ++i) {
    const double v = x[i] * c + y[i] * s;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  return hi - lo;
}

void Project_Points_On_Line(int n, double* x, double* y, double x1, double y1, double x2,
                            double y2) {
  const double t = Segment_Angle(x1, y1, x2, y2);
  const double w = To_Local(x1, y1, t).w;
  for (int i = 0; i < n; ++i) {
    Local p = To_Local(x[i], y[i], t);
    // Keeping u and taking over the line's w is the perpendicular projection.
    p.w = w;
    To_Global(p, t, &x[i], &y[i]);
  }
}

double Distance_Point_Line(double px, double py, double x1, double y1, double x2, double y2) {
  const double t = Segment_Angle(x1, y1, x2, y2);
  // Difference of the w values of the point and point 2, written out without To_Local.
  return std::fabs((py - y2) * std::cos(t) - (px - x2) * std::sin(t));
}

int Bounding_Box(int n, const double* x, const double* y, double* xmin, double* ymin, double* xmax,
                 double* ymax) {
  *xmin = *ymin = 1e100;
  *xmax = *ymax = -1e100;
  for (int i = 0; i < n; ++i) {
    *xmin = std::min(*xmin, x[i]);
    *xmax = std::max(*xmax, x[i]);
    *ymin = std::min(*ymin, y[i]);
    *ymax = std::max(*ymax, y[i]);
  }
  return 0;
}

int Circle_To_Polygon(double r, double xc, double yc, int n, double* x, double* y) {
  // Fewer than three points enclose nothing; the area factor would divide by
  // sin π or take the root of a negative number.
  if (n < 3) return 1;
  const double t = 2.0 * kPi / n;
  // An n-gon with circumradius R has the area n/2·R²·sin t; setting that equal to π·r² gives this
  // factor. It exceeds 1, so the corners lie outside the circle.
  const double radius = r * std::sqrt(t / std::sin(t));
  for (int i = 0; i < n; ++i) {
    x[i] = xc + radius * std::cos(i * t);
    y[i] = yc + radius * std::sin(i * t);
  }
  return 0;
}

void Rectangle_To_Polygon(double w, double h, double xc, double yc, double* x, double* y) {
  x[0] = xc - w / 2.0;
  y[0] = yc - h / 2.0;
  x[1] = xc + w / 2.0;
  y[1] = yc - h / 2.0;
  x[2] = xc + w / 2.0;
  y[2] = yc + h / 2.0;
  x[3] = xc - w / 2.0;
  y[3] = yc + h / 2.0;
}

int Offset_Polygon(int n, double* x, double* y, double d) {
  // The upper limit is the size of mx and my.
  if (n < 3 || n > 50 || !x || !y) return 0;
  double area = 0.0;
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    area += x[i] * y[j] - x[j] * y[i];
  }
  area *= 0.5;
  if (std::fabs(area) < 1e-6) return 0;
  const double side = area > 0 ? 1.0 : -1.0;
  double mx[50], my[50];
  auto same = [&](int a, int b) { return std::fabs(x[a] - x[b]) < 1e-12 && std::fabs(y[a] - y[b]) < 1e-12; };
  for (int i = 0; i < n; ++i) {
    int p = (i + n - 1) % n, q = (i + 1) % n;
    // Steps over points that coincide with corner i, so that the edge has a length. Twins find the
    // same p and q and therefore get the same shift; k ends the walk after n steps.
    for (int k = 0; k < n && same(p, i); ++k) p = (p + n - 1) % n;
    for (int k = 0; k < n && same(q, i); ++k) q = (q + 1) % n;
    if (same(p, i) || same(q, i)) return 0;
    double ax = x[i] - x[p], ay = y[i] - y[p], bx = x[q] - x[i], by = y[q] - y[i];
    const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    ax /= la, ay /= la, bx /= lb, by /= lb;
    // Outward normals of the two edges.
    const double n1x = side * ay, n1y = -side * ax, n2x = side * by, n2y = -side * bx;
    double bsx = n1x + n2x, bsy = n1y + n2y;
    const double lbs = std::hypot(bsx, bsy);
    // The normals cancel when the path turns straight back.
    if (lbs < 1e-9) return 0;
    bsx /= lbs, bsy /= lbs;
    const double c = bsx * n1x + bsy * n1y;
    if (c < 1e-6) return 0;
    // c is the cosine between bisector and edge normal, so a shift of d/c moves both edges by d.
    // At a square corner c = √½ and the shift is 1.414·d.
    mx[i] = bsx * d / c, my[i] = bsy * d / c;
  }
  // Applied after the last corner has passed, so the loop above reads unmoved neighbours and an
  // early return leaves the polygon untouched.
  for (int i = 0; i < n; ++i) x[i] += mx[i], y[i] += my[i];
  return 1;
}
