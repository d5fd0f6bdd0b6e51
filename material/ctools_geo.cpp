/*
 * Plane geometry on plain coordinates: angles, crossings of lines, polylines and circles,
 * point-in-polygon tests, clipping, overlaps and offsets. Two families of line routines stand side
 * by side, one comparing slopes and rounded ranges, the other using a determinant and parameters
 * along the segments, and their tolerances and return codes differ. Polyline routines walk the
 * edges and pass crossings to a callback, which stores them in arrays grown for the caller or in
 * fixed ones the caller supplies. Polygon overlap is found either by sampling a raster or by
 * walking along both outlines from crossing to crossing.
 */
#include "material/ctools_geo.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>
#include <numbers>
#include <vector>

#include "itools/geo2d.h"
#include "itools/ombu.h"
#include "material/ctools.h"
#include "material/polysect.h"

namespace {

constexpr double kPi = std::numbers::pi;
// Slope form of the main family.
constexpr double kVertical = 1e-5;
// A marker as much as a value: Slope returns exactly this constant for a vertical line, so callers
// may test for it with ==. Real slopes stay far below it, since a rise of 1000 over the smallest
// accepted run of 1e-5 gives 1e8.
constexpr double kVerticalSlope = 1e100;
constexpr double kParallel = 1e-5;
// Determinant family.
constexpr double kDetTolerance = 1e-6;
// Slack at both ends of a segment as a fraction of its length, so a segment 100 long accepts
// points up to 0.0001 beyond its ends.
constexpr double kParamLow = -1e-6;
constexpr double kParamHigh = 1.000001;

// Halves round towards plus infinity, so at 5 decimals -0.000005 still counts as zero while
// 0.000005 does not.
bool Zero_At(double v, int decimals) { return Round_Value(v, decimals) == 0.0; }

// v between a and b in either order, end points included, at k decimals.
bool In_Range(double v, double a, double b, int k) {
  // The differences are rounded, not the coordinates, so the slack is about half a unit of the
  // last decimal wherever the range lies. With k = 5, v = 1.000004 still lies in the range 0 to 1,
  // because 0.000004 rounds to 0.
  return (Round_Value(a - v, k) <= 0.0 && Round_Value(v - b, k) <= 0.0) ||
         (Round_Value(b - v, k) <= 0.0 && Round_Value(v - a, k) <= 0.0);
}

// Tests the bounding box of the segment, nothing more. The point must already be known to lie on
// the segment's line, as the computed crossings passed in here do.
bool In_Segment(double x, double y, double x1, double y1, double x2, double y2, int k) {
  return In_Range(x, x1, x2, k) && In_Range(y, y1, y2, k);
}

bool Same_At(double xa, double ya, double xb, double yb, int k) {
  return Zero_At(xa - xb, k) && Zero_At(ya - yb, k);
}

// A segment without length also has no x extent and therefore counts as vertical.
double Slope(double xa, double ya, double xb, double yb) {
  if (std::fabs(xa - xb) < kVertical) return kVerticalSlope;
  return (yb - ya) / (xb - xa);
}

// Crossing of the lines 1-2 and 3-4 in slope form; false when parallel.
bool Slope_Crossing(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                    double y4, double* x, double* y) {
  const double m1 = Slope(x1, y1, x2, y2);
  const double m2 = Slope(x3, y3, x4, y4);
  // Two vertical lines both carry the marker slope, so their difference is 0 and they end here as
  // parallel. The outputs are left unwritten, and callers that promise a value must set one
  // themselves.
  if (std::fabs(m1 - m2) < kParallel) return false;
  // A vertical line has no usable intercept, so x is taken from it directly and y from the other
  // line at that x. The case of a vertical second line mirrors this.
  if (m1 == kVerticalSlope) {
    *x = x1;
    *y = y3 - x3 * m2 + x1 * m2;
    return true;
  }
  const double c1 = y1 - m1 * x1;
  if (m2 == kVerticalSlope) {
    *x = x3;
    *y = c1 + x3 * m1;
    return true;
  }
  *x = (y3 - x3 * m2 - c1) / (m1 - m2);
  *y = c1 + m1 * *x;
  return true;
}

// A growable pair of result arrays in the caller's pointer variables.
class PointSink {
 public:
  // Both pointer variables are handed to Tool_Realloc at once, so they must be initialised before
  // a sink is built on them. The capacity is raised to at least 1 because Add grows by doubling,
  // which would never get away from 0.
  PointSink(double** xs, double** ys, int capacity) : xs_(xs), ys_(ys) {
    Reserve(std::max(capacity, 1));
  }
  void Add(double x, double y) {
    if (count_ == capacity_) Reserve(2 * capacity_);
    (*xs_)[count_] = x;
    (*ys_)[count_] = y;
    ++count_;
  }
  int count() const { return count_; }
  double X(int i) const { return (*xs_)[i]; }
  double Y(int i) const { return (*ys_)[i]; }
  // Needs at least one stored point. The arrays keep their size until Finish trims them.
  void Drop_Last() { --count_; }
  // Cuts the arrays to the points found, or releases them.
  int Finish() {
    // Must be the last call on a sink: the arrays shrink to the count while capacity_ keeps its
    // old value, so a later Add would not see that the room is gone. The remaining arrays belong
    // to the caller, who has to release them.
    if (count_ == 0) {
      Tool_Free(xs_);
      Tool_Free(ys_);
    } else {
      Resize(count_);
    }
    return count_;
  }

 private:
  void Reserve(int capacity) {
    capacity_ = capacity;
    Resize(capacity);
  }
  void Resize(int points) {
    // The size of one array, as x and y live in two separate blocks of equal length.
    const long bytes = static_cast<long>(points) * static_cast<long>(sizeof(double));
    *xs_ = static_cast<double*>(Tool_Realloc(*xs_, bytes, 0));
    *ys_ = static_cast<double*>(Tool_Realloc(*ys_, bytes, 0));
  }
  double** xs_;
  double** ys_;
  int count_ = 0;
  int capacity_ = 0;
};

// Coordinates in the frame of direction t: u along it, w across.
struct Local {
  double u;
  double w;
};

// Rotates the axes by t about the global origin, without a shift. A line of direction t then has
// the same w at all its points, which turns a distance from the line into a plain difference of w.
// To_Global undoes it with the same t.
Local To_Local(double x, double y, double t) {
  return {x * std::cos(t) + y * std::sin(t), y * std::cos(t) - x * std::sin(t)};
}

void To_Global(Local p, double t, double* x, double* y) {
  *x = p.u * std::cos(t) - p.w * std::sin(t);
  *y = p.u * std::sin(t) + p.w * std::cos(t);
}

// Zero counts as negative here, unlike in Sign_Of. The callers have ruled out values within 1e-6
// of zero beforehand.
double Sign(double v) { return v > 0.0 ? 1.0 : -1.0; }

// a plus whole turns until it is not negative at decimals; far-off values take
// their whole turns at once.
double Bring_Up(double a, double turn, int decimals) {
  // For a = -800 and a turn of 360 the whole turns are floor(2.22) = 2, which leaves -80, and the
  // loop then adds one turn to reach 280. Values of a full turn or more are not reduced, so 725
  // stays 725, and a tiny negative value that rounds to 0 stays as it is.
  if (Round_Value(a, decimals) < 0.0 && a < -turn) a += turn * std::floor(-a / turn);
  while (Round_Value(a, decimals) < 0.0) a += turn;
  return a;
}

}  // namespace

// ---- Angles ----

double Bisector_Angle_Deg(double a, double b) {
  // The plain mean points the wrong way when the two angles lie more than half a turn apart. For
  // 350 and 20 the mean is 185, the gap 330 exceeds 180, and 185 - 180 = 5 is the bisector of the
  // narrow side. For opposite directions such as 0 and 180 the mean of 90 is kept.
  a = Bring_Up(a, 360.0, 3);
  b = Bring_Up(b, 360.0, 3);
  const double s = std::min(a, b);
  const double l = std::max(a, b);
  double g = (s + l) / 2.0;
  if (Round_Value(l - s - 180.0, 3) > 0.0) g -= 180.0;
  return Bring_Up(g, 360.0, 3);
}

// Lifts negative angles only; an angle of more than a whole turn keeps its surplus turns.
double Normalize_Radians_Positive(double a) { return Bring_Up(a, 2.0 * kPi, 4); }

// ---- Lines and segments, main family ----

int Line_Intersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                      double y4, double* x, double* y) {
  // The result is a failure code: 1 means parallel, with the point set to (0, 0), and 0 means that
  // a crossing was found. Segment_Intersection reports the other way round.
  if (!Slope_Crossing(x1, y1, x2, y2, x3, y3, x4, y4, x, y)) {
    *x = *y = 0.0;
    return 1;
  }
  return 0;
}

// Returns 1 for a hit. Parallel segments give 0 even where they overlap, for which
// Collinear_Overlap exists. When the lines cross outside the segments the result is 0 as well, but
// *x and *y then hold the crossing of the unbounded lines, so test the result before using them.
int Segment_Intersection(double x1, double y1, double x2, double y2, double x3, double y3,
                         double x4, double y4, double* x, double* y) {
  if (Line_Intersection(x1, y1, x2, y2, x3, y3, x4, y4, x, y) != 0) return 0;
  return In_Segment(*x, *y, x1, y1, x2, y2, 5) && In_Segment(*x, *y, x3, y3, x4, y4, 5) ? 1 : 0;
}

int Ray_Segment_Intersection(double x1, double y1, double x2, double y2, double x3, double y3,
                             double x4, double y4, double* x, double* y) {
  // Long enough to reach past the segment from wherever the ray starts:
  // measured on the coordinates' magnitudes, so that far negative ones count.
  double largest = 1000.0;
  // The starting value of 1000 keeps the substitute segment at least 1e6 long; with coordinates up
  // to 2500 it becomes 2.5e6.
  for (double v : {x1, y1, x2, y2, x3, y3, x4, y4}) largest = std::max(largest, std::fabs(v));
  double xe = 0.0, ye = 0.0;
  Point_Along_Segment(x1, y1, x2, y2, 1000.0 * largest, 0, &xe, &ye);
  return Segment_Intersection(x1, y1, xe, ye, x3, y3, x4, y4, x, y);
}

// The first pair of points is the unbounded line, the second the segment. Returns 1 for a crossing
// within the segment, 2 when the segment lies on the line, in which case the point is (0, 0), and
// 0 otherwise.
int Line_Segment_Intersection(double* x, double* y, const double X1[2], const double Y1[2],
                              const double X2[2], const double Y2[2]) {
  if (!Slope_Crossing(X1[0], Y1[0], X1[1], Y1[1], X2[0], Y2[0], X2[1], Y2[1], x, y)) {
    *x = *y = 0.0;
    // The two are parallel here, so the distance of one end of the segment speaks for the whole of
    // it.
    const double distance = Distance_Point_Line(X2[0], Y2[0], X1[0], Y1[0], X1[1], Y1[1]);
    return Round_Value(distance, 8) == 0.0 ? 2 : 0;
  }
  return In_Segment(*x, *y, X2[0], Y2[0], X2[1], Y2[1], 8) ? 1 : 0;
}

int Collinear_Overlap(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                      double y4, double* xa, double* ya, double* xb, double* yb) {
  const double m1 = Slope(x1, y1, x2, y2);
  const double m2 = Slope(x3, y3, x4, y4);
  const bool both_vertical = m1 == kVerticalSlope && m2 == kVerticalSlope;
  if (!both_vertical && std::fabs(m1 - m2) >= kParallel) return 0;
  // The coordinates are sorted separately, so from here on the pairs are ranges in x and in y and
  // no longer end points of the segments.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x3 > x4) std::swap(x3, x4);
  if (y3 > y4) std::swap(y3, y4);
  // Lower end of the common range: the first start that lies in the other.
  auto common = [](double a1, double a2, double b1, double b2, double* lo, double* hi) {
    // For the ranges 0 to 4 and 2 to 6, the start 0 is not in the second range but 2 is in the
    // first, so the common part runs from 2 to min(4, 6) = 4. Ranges that merely touch count too
    // and give equal ends.
    if (In_Range(a1, b1, b2, 5)) {
      *lo = a1;
    } else if (In_Range(b1, a1, a2, 5)) {
      *lo = b1;
    } else {
      return false;
    }
    *hi = std::min(a2, b2);
    return true;
  };
  if (!common(x1, x2, x3, x4, xa, xb)) return 0;
  if (std::fabs(m1) < kParallel) {
    if (!Zero_At(y1 - y3, 5)) return 0;
    *ya = *yb = y3;
    return 1;
  }
  return common(y1, y2, y3, y4, ya, yb) ? 1 : 0;
}

namespace {

// Four points have four edges when closed and three when open. Fewer than two points have none,
// which also keeps the loops away from a modulo by zero.
int Edge_Count(int n, int closed) { return n < 2 ? 0 : (closed != 0 ? n : n - 1); }

// Crossings of the polyline's edges with the line, through add(x, y); add
// returns false to stop.
template <typename Add>
void Polyline_Line_Crossings(int n, const double* x, const double* y, int closed, const double X[2],
                             const double Y[2], Add add) {
  const int edges = Edge_Count(n, closed);
  for (int i = 0; i < edges; ++i) {
    const int j = (i + 1) % n;
    double cx = 0.0, cy = 0.0;
    // An edge parallel to the line yields nothing, even when it lies on the line; its ends are
    // then found through the neighbouring edges. A vertex on the line is met by both edges that
    // share it, so callers have to expect repeated points.
    if (!Slope_Crossing(x[i], y[i], x[j], y[j], X[0], Y[0], X[1], Y[1], &cx, &cy)) continue;
    if (!In_Segment(cx, cy, x[i], y[i], x[j], y[j], 8)) continue;
    if (!add(cx, cy)) return;
  }
}

// Works like Polyline_Line_Crossings but bounds both partners through Segment_Intersection, at 5
// decimals instead of 8, and cannot be stopped early. The points arrive in the order of the edges,
// not in order along the segment.
template <typename Add>
void Polyline_Segment_Crossings(int n, const double* x, const double* y, int closed, double x1,
                                double y1, double x2, double y2, Add add) {
  const int edges = Edge_Count(n, closed);
  for (int i = 0; i < edges; ++i) {
    const int j = (i + 1) % n;
    double cx = 0.0, cy = 0.0;
    if (Segment_Intersection(x[i], y[i], x[j], y[j], x1, y1, x2, y2, &cx, &cy) == 1) add(cx, cy);
  }
}

}  // namespace

int Polyline_Line_Intersections(int n, const double* x, const double* y, int closed,
                                const double X[2], const double Y[2], double** x_out,
                                double** y_out) {
  PointSink sink(x_out, y_out, n);
  Polyline_Line_Crossings(n, x, y, closed, X, Y, [&](double cx, double cy) {
    const int k = sink.count();
    // Merges the double find at a vertex shared by two successive edges. The comparison reaches
    // back one point, so equal points further apart in the list are both kept.
    if (k == 0 || !Same_At(cx, cy, sink.X(k - 1), sink.Y(k - 1), 6)) sink.Add(cx, cy);
    return true;
  });
  return sink.Finish();
}

int Polyline_Line_Intersections_Into(int n, const double* x, const double* y, int closed,
                                     const double X[2], const double Y[2], double* x_out,
                                     double* y_out) {
  // The caller's arrays must have room for this many points. The walk ends as soon as they are
  // full, and further crossings are not reported.
  constexpr int kMostPoints = 10;
  int count = 0;
  Polyline_Line_Crossings(n, x, y, closed, X, Y, [&](double cx, double cy) {
    if (count > 0 && Same_At(cx, cy, x_out[count - 1], y_out[count - 1], 5)) return true;
    x_out[count] = cx;
    y_out[count] = cy;
    ++count;
    return count < kMostPoints;
  });
  return count;
}

int Polyline_Segment_Intersections(int n, const double* x, const double* y, int closed, double x1,
                                   double y1, double x2, double y2, double** x_out,
                                   double** y_out) {
  PointSink sink(x_out, y_out, n);
  Polyline_Segment_Crossings(n, x, y, closed, x1, y1, x2, y2,
                             [&](double cx, double cy) { sink.Add(cx, cy); });
  const int k = sink.count();
  // When the first vertex of a closed polyline lies on the segment, the first and the last edge
  // both find it. Asking for k > 1 prevents a single point from being compared with itself and
  // dropped.
  if (closed != 0 && k > 1 && sink.X(k - 1) == sink.X(0) && sink.Y(k - 1) == sink.Y(0)) {
    sink.Drop_Last();
  }
  return sink.Finish();
}

// The arrays are filled without a limit, so they need room for one point per edge: n when closed,
// n - 1 when open.
int Polyline_Segment_Intersections_Into(int n, const double* x, const double* y, int closed,
                                        double x1, double y1, double x2, double y2, double* x_out,
                                        double* y_out) {
  int count = 0;
  Polyline_Segment_Crossings(n, x, y, closed, x1, y1, x2, y2, [&](double cx, double cy) {
    x_out[count] = cx;
    y_out[count] = cy;
    ++count;
  });
  if (closed != 0 && count > 1 && x_out[count - 1] == x_out[0] && y_out[count - 1] == y_out[0]) {
    --count;
  }
  return count;
}

int Polyline_Polyline_Intersections(int n, const double* xa, const double* ya, int closed_a, int m,
                                    const double* xb, const double* yb, int closed_b,
                                    double** x_out, double** y_out) {
  // The capacity n + m is a starting size and no bound, as two outlines can cross more often than
  // that; the sink grows when needed.
  PointSink sink(x_out, y_out, n + m);
  const int edges = Edge_Count(n, closed_a);
  double* ex = nullptr;
  double* ey = nullptr;
  for (int i = 0; i < edges; ++i) {
    const int j = (i + 1) % n;
    // The arrays ex and ey are reused from edge to edge, each call resizing or releasing what the
    // previous one left. They start as null and belong to this function until they are freed after
    // the loop.
    const int found =
        Polyline_Segment_Intersections(m, xb, yb, closed_b, xa[i], ya[i], xa[j], ya[j], &ex, &ey);
    for (int k = 0; k < found; ++k) {
      const int last = sink.count() - 1;
      // Where the second polyline passes through a vertex of the first, the crossing ends one edge
      // and starts the next. It is skipped when it equals the last stored point exactly.
      if (k == 0 && last >= 0 && ex[0] == sink.X(last) && ey[0] == sink.Y(last)) continue;
      sink.Add(ex[k], ey[k]);
    }
  }
  Tool_Free(&ex);
  Tool_Free(&ey);
  return sink.Finish();
}

// ---- Lines and segments, determinant family ----

namespace {

// The cross product of the two direction vectors, hence both lengths times the sine of the angle
// between them. The tolerance applied to it therefore depends on the lengths: short segments count
// as parallel sooner than long ones.
double Determinant(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                   double y4) {
  return (y2 - y1) * (x3 - x4) + (x2 - x1) * (y4 - y3);
}

// The caller must have ruled out a det near zero. For (0,0)-(2,2) and (0,2)-(2,0) det is -8 and
// both numerators are -8, which gives the point (1, 1).
void Det_Crossing(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                  double y4, double det, double* x, double* y) {
  *x = ((x4 - x3) * (y1 * x2 - y2 * x1) + (x2 - x1) * (x3 * y4 - y3 * x4)) / det;
  *y = ((y1 - y2) * (y3 * x4 - x3 * y4) + (y3 - y4) * (y2 * x1 - y1 * x2)) / det;
}

// Parameter of (px, py) along a-b from x, or from y for a segment with almost
// no x extent.
double Param_Along(double xa, double ya, double xb, double yb, double px, double py) {
  // Must not be called for a segment that Is_Point accepts, since neither coordinate then offers a
  // divisor.
  if (std::fabs(xb - xa) >= kDetTolerance) return (px - xa) / (xb - xa);
  return (py - ya) / (yb - ya);
}

bool Param_Inside(double t) { return t >= kParamLow && t <= kParamHigh; }

bool Is_Point(double xa, double ya, double xb, double yb) {
  return std::fabs(xb - xa) < kDetTolerance && std::fabs(yb - ya) < kDetTolerance;
}

// Whether the point lies on the segment a-b: its parameters from x and from y
// agree (a coordinate without extent must match instead).
bool Point_On_Segment_Params(double xa, double ya, double xb, double yb, double px, double py) {
  // For the segment (0,0)-(4,2) the point (2,1) gives 0.5 from x and from y and is on it, while
  // (2,1.5) gives 0.5 and 0.75 and is not. A segment without extent in either direction yields
  // false.
  const double dx = xb - xa, dy = yb - ya;
  const bool has_x = std::fabs(dx) >= kDetTolerance;
  const bool has_y = std::fabs(dy) >= kDetTolerance;
  if (has_x && has_y) {
    const double tx = (px - xa) / dx, ty = (py - ya) / dy;
    return std::fabs(tx - ty) < kDetTolerance && Param_Inside(tx);
  }
  if (has_x) return std::fabs(py - ya) < kDetTolerance && Param_Inside((px - xa) / dx);
  if (has_y) return std::fabs(px - xa) < kDetTolerance && Param_Inside((py - ya) / dy);
  return false;
}

}  // namespace

// As with Line_Intersection, 0 means found and 1 parallel, but parallelism is judged by the
// determinant and vertical lines need no special case.
int Line_Intersection_Det(double x1, double y1, double x2, double y2, double x3, double y3,
                          double x4, double y4, double* x, double* y) {
  const double det = Determinant(x1, y1, x2, y2, x3, y3, x4, y4);
  if (std::fabs(det) < kDetTolerance) {
    *x = *y = 0.0;
    return 1;
  }
  Det_Crossing(x1, y1, x2, y2, x3, y3, x4, y4, det, x, y);
  return 0;
}

// Returns 0 for a hit, 1 for parallel or degenerate input and -1 when the lines cross outside one
// of the segments. Split_At_Crossings accepts nothing but 0.
int Segment_Intersection_Param(double x1, double y1, double x2, double y2, double x3, double y3,
                               double x4, double y4, double* x, double* y) {
  *x = *y = 0.0;
  const double det = Determinant(x1, y1, x2, y2, x3, y3, x4, y4);
  if (std::fabs(det) < kDetTolerance) return 1;
  double px = 0.0, py = 0.0;
  Det_Crossing(x1, y1, x2, y2, x3, y3, x4, y4, det, &px, &py);
  // A segment shorter than the tolerance can still get past the determinant test when its partner
  // is long: 9e-7 times 100 is 9e-5, well above 1e-6.
  const bool point1 = Is_Point(x1, y1, x2, y2);
  const bool point2 = Is_Point(x3, y3, x4, y4);
  // A single point has no parameter along itself.
  if ((!point1 && !Param_Inside(Param_Along(x1, y1, x2, y2, px, py))) ||
      (!point2 && !Param_Inside(Param_Along(x3, y3, x4, y4, px, py)))) {
    return -1;
  }
  *x = px;
  *y = py;
  const bool vertical1 = std::fabs(x2 - x1) < kDetTolerance;
  const bool vertical2 = std::fabs(x4 - x3) < kDetTolerance;
  if (vertical1 && vertical2 && !point1 && !point2) return 1;
  // The computed crossing says little for such a tiny segment, so its first point itself has to
  // lie on the other segment.
  if (point1) return Point_On_Segment_Params(x3, y3, x4, y4, x1, y1) ? 0 : 1;
  if (point2) return Point_On_Segment_Params(x1, y1, x2, y2, x3, y3) ? 0 : 1;
  return 0;
}

double Distance_Point_Segment(double x1, double y1, double x2, double y2, double px, double py) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double length2 = dx * dx + dy * dy;
  const double to_1 = std::hypot(px - x1, py - y1);
  const double to_2 = std::hypot(px - x2, py - y2);
  // With a segment of no length there is no foot of the perpendicular, and the distance to the end
  // points below is the answer.
  if (length2 > 0.0) {
    const double t = ((px - x1) * dx + (py - y1) * dy) / length2;
    const double fx = x1 + t * dx, fy = y1 + t * dy;
    const double from_1 = (fx - x1) * (fx - x1) + (fy - y1) * (fy - y1);
    const double from_2 = (fx - x2) * (fx - x2) + (fy - y2) * (fy - y2);
    // Parameters along x and y; a coordinate without extent takes the other's.
    double tx = std::fabs(dx) >= 0.001 ? (fx - x1) / dx : t;
    double ty = std::fabs(dy) >= 0.001 ? (fy - y1) / dy : t;
    if (std::fabs(dx) < 0.001) tx = ty;
    if (std::fabs(dy) < 0.001) ty = tx;
    // The perpendicular distance counts when its foot lies within the segment and more than 0.001
    // from both ends, since the squares are compared with 1e-6. For (0,0)-(4,0) the point (1,3)
    // has its foot at t = 0.25 and the distance 12 / 4 = 3, while (6,0) has t = 1.5 and falls
    // through to the nearer end, 2.
    if (from_1 > 1e-6 && from_2 > 1e-6 && Param_Inside(tx) && Param_Inside(ty)) {
      return std::fabs(dy * (px - x1) - dx * (py - y1)) / std::sqrt(length2);
    }
  }
  return std::min(to_1, to_2);
}

int Point_On_Line_Tol(double x1, double y1, double x2, double y2, double px, double py,
                      double tol) {
  const double dx = x2 - x1, dy = y2 - y1;
  if (std::fabs(dx) >= tol && std::fabs(dy) >= tol) {
    // The line is unbounded, so the parameters need to agree but not to lie between 0 and 1. They
    // are fractions of the segment's extent, hence the tighter limit of a hundredth of tol.
    return std::fabs((px - x1) / dx - (py - y1) / dy) < 0.01 * tol ? 1 : 0;
  }
  if (std::fabs(dy) < tol) return std::fabs(py - y1) < tol ? 1 : 0;
  return std::fabs(px - x1) < tol ? 1 : 0;
}

int Point_Inside_Segment_Tol(double x1, double y1, double x2, double y2, double px, double py,
                             double tol) {
  const double length = std::hypot(x2 - x1, y2 - y1);
  const double from_1 = std::hypot(px - x1, py - y1);
  // Points within tol of either end are not inside. This also disposes of segments shorter than
  // tol in both x and y: their length is below 1.42 tol, so no distance can exceed tol and stay
  // below length - tol. At least one parameter is therefore usable further down.
  if (!(from_1 > tol && from_1 < length - tol)) return 0;
  const double dx = x2 - x1, dy = y2 - y1;
  const bool has_x = std::fabs(dx) >= tol;
  const bool has_y = std::fabs(dy) >= tol;
  if (!has_x && std::fabs(px - x1) >= tol) return 0;
  if (!has_y && std::fabs(py - y1) >= tol) return 0;
  double tx = has_x ? (px - x1) / dx : 0.0;
  double ty = has_y ? (py - y1) / dy : 0.0;
  // The distance test above is blind to direction, so the parameters have to confirm that the
  // point lies on the line and on the right side of the start. A coordinate without extent has
  // matched already and borrows the other's parameter.
  if (!has_x) tx = ty;
  if (!has_y) ty = tx;
  const bool inside = tx > kParamLow && tx < kParamHigh && ty > kParamLow && ty < kParamHigh;
  return std::fabs(tx - ty) < 0.01 * tol && inside ? 1 : 0;
}

// ---- Point in polygon, clipping, overlap ----

int Point_In_Polygon(int n, const double* x, const double* y, double px, double py) {
  // Casts a ray from the point towards a far point and counts the edges it crosses; an odd count
  // means inside. Returns 1 inside, 2 on the outline and 0 outside, so callers that treat the
  // outline as inside test for != 0.
  if (n < 1) return 0;
  const double x_far = std::max(1.0, 2.0 * x[Index_Of_Extreme(n, x, 1)]);
  double y_far = std::max(1.0, 2.0 * y[Index_Of_Extreme(n, y, 1)]);
  // Each restart moves the far point so that the ray misses the vertex it
  // hit; a bound keeps pathological input from doubling for ever.
  constexpr int kMostRestarts = 64;
  int count = 0;
  for (int attempt = 0; attempt <= kMostRestarts; ++attempt) {
    count = 0;
    bool restart = false;
    for (int i = 0; i < n && !restart; ++i) {
      const int j = (i + 1) % n;
      double cx = 0.0, cy = 0.0;
      if (!Slope_Crossing(x[i], y[i], x[j], y[j], px, py, x_far, y_far, &cx, &cy)) continue;
      // A ray through a vertex would meet two edges at one place and spoil the count. For the
      // square from (0,0) to (4,4), the point (1,1) and a far point (8,8), the ray's line hits
      // (0,0); doubling y_far to 16 tilts it to cross the top edge at (2.4, 4), one crossing, so
      // inside.
      const bool at_vertex = (cx == x[i] && cy == y[i]) || (cx == x[j] && cy == y[j]);
      if (at_vertex) {
        if (cx == px && cy == py) return 2;
        y_far *= 2.0;
        restart = true;
        continue;
      }
      const bool within = cx >= std::min(x[i], x[j]) && cx <= std::max(x[i], x[j]) &&
                          cy >= std::min(y[i], y[j]) && cy <= std::max(y[i], y[j]);
      if (!within) continue;
      if (Distance_Point_Line(px, py, x[i], y[i], x[j], y[j]) < 1e-5) return 2;
      // Slope_Crossing works with unbounded lines, so crossings behind the point have to be left
      // out. In the square example the tilted line also meets the bottom edge at y = 0, below the
      // point, and that one is not counted.
      if (cy >= py && cx >= px) ++count;
    }
    if (!restart) break;
  }
  return count % 2 == 1 ? 1 : 0;
}

// Flips s for the edges that pass to the left of the point; from -1 an odd number of flips ends at
// 1, inside. Points on the outline give 1 as well, so unlike Point_In_Polygon the two cases are
// not told apart.
int Point_In_Polygon_Tol(int n, const double* x, const double* y, double px, double py,
                         double tol) {
  if (n < 1) return 0;
  double s = -1.0;
  for (int i = 0, prev = n - 1; i < n; prev = i++) {
    const double xp = x[prev], yp = y[prev];
    if (std::fabs(py - yp) < tol) {
      // A level edge at the height of the point cannot be counted as a crossing, so it either
      // contains the point or is passed over.
      if (std::fabs(py - y[i]) < tol && std::fabs(yp - y[i]) < tol) {
        if (px >= std::min(xp, x[i]) - tol && px <= std::max(xp, x[i]) + tol) return 1;
        continue;
      }
      if (std::fabs(px - xp) < tol) return 1;
    }
    const bool prev_lower = yp < y[i];
    const double x_lo = prev_lower ? xp : x[i], y_lo = prev_lower ? yp : y[i];
    const double x_hi = prev_lower ? x[i] : xp, y_hi = prev_lower ? y[i] : yp;
    // An edge covers heights from just above its lower end up to just above its upper end. A
    // vertex between a lower and an upper edge is thereby counted for one of them, not for both.
    if (y_lo + tol <= py && py <= y_hi + tol) {
      // Twice the signed area of the triangle of point and edge, so the limit 1e-6 is an area, not
      // a distance. For the point (1,1), the edge from (4,0) to (4,4) gives 3 + 9 = 12 and no
      // flip, and the edge from (0,0) to (0,4) gives -1 - 3 = -4 and a flip.
      const double q = (px - x_hi) * (y_lo - py) + (y_hi - py) * (x_lo - px);
      if (std::fabs(q) <= 1e-6) return 1;
      if (q < -1e-6) s = -s;
    }
  }
  return s == 1.0 ? 1 : 0;
}

int Clip_Polygon_By_Line(int n, const double* x, const double* y, const double X[2],
                         const double Y[2], int* count, double** x_out, double** y_out) {
  PointSink sink(x_out, y_out, n + 2);
  const double t = Segment_Angle(X[0], Y[0], X[1], Y[1]);
  int crossed = 0;
  for (int i = 0; i < n; ++i) {
    // The signed distance from the directed line, positive to the left of the direction from the
    // first point to the second; that side is kept. Cutting the square from (0,0) to (4,4) along y
    // = 2 with the line running to the right leaves (4,2), (4,4), (0,4) and (0,2).
    const double left = std::cos(t) * (y[i] - Y[0]) - std::sin(t) * (x[i] - X[0]);
    // Vertices on the line itself are not stored here, as the crossing test of the adjoining edges
    // supplies them.
    if (Round_Value(left, 4) > 0.0) sink.Add(x[i], y[i]);
    const int j = (i + 1) % n;
    double cx = 0.0, cy = 0.0;
    if (Slope_Crossing(x[i], y[i], x[j], y[j], X[0], Y[0], X[1], Y[1], &cx, &cy) &&
        In_Segment(cx, cy, x[i], y[i], x[j], y[j], 8)) {
      sink.Add(cx, cy);
      crossed = 1;
    }
  }
  *count = sink.Finish();
  return crossed;
}

// Lays a raster over the box around both polygons and adds up the cells whose centres lie in both.
// The result is an approximation whose error shrinks with the cell size. Without overlap it
// returns 0 with an area of 0 and with -2e100 as width and height.
int Polygon_Overlap_Grid(int n, const double* x, const double* y, int m, const double* xb,
                         const double* yb, double* area, double* width, double* height) {
  *area = 0.0;
  *width = *height = -2e100;
  double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
  double bx0 = 0.0, by0 = 0.0, bx1 = 0.0, by1 = 0.0;
  Bounding_Box(n, x, y, &x0, &y0, &x1, &y1);
  Bounding_Box(m, xb, yb, &bx0, &by0, &bx1, &by1);
  x0 = std::min(x0, bx0);
  y0 = std::min(y0, by0);
  x1 = std::max(x1, bx1);
  y1 = std::max(y1, by1);
  const double w = x1 - x0;
  const double h = y1 - y0;
  // A box without width or height holds no area (and no raster).
  if (!(w > 0.0) || !(h > 0.0)) return 0;
  // The shorter side of the box gets 100 cells and the longer one up to 200 in proportion. A box
  // 1.5 times as wide as high has 150 columns, one 3 times as wide is held at 200 and has
  // elongated cells.
  int rows = 100, columns = 100;
  if (w > h) {
    columns = static_cast<int>(std::min(200.0, 100.0 * w / h));
  } else {
    rows = static_cast<int>(std::min(200.0, 100.0 * h / w));
    if (rows < 1) return 0;
  }
  const double cw = w / columns;
  const double ch = h / rows;
  double xmin = 1e100, xmax = -1e100, ymin = 1e100, ymax = -1e100;
  bool any = false;
  for (int r = 0; r < rows; ++r) {
    const double cy = y0 + ch / 2.0 + r * ch;
    for (int c = 0; c < columns; ++c) {
      const double cx = x0 + cw / 2.0 + c * cw;
      // Centres on an outline count as inside, because Point_In_Polygon answers 2 for them.
      if (Point_In_Polygon(n, x, y, cx, cy) == 0 || Point_In_Polygon(m, xb, yb, cx, cy) == 0) {
        continue;
      }
      *area += cw * ch;
      any = true;
      xmin = std::min(xmin, cx);
      xmax = std::max(xmax, cx);
      ymin = std::min(ymin, cy);
      ymax = std::max(ymax, cy);
    }
  }
  // The extents run between the outermost cell centres, so they are one cell less than the cells
  // counted, and an overlap of a single cell has a width and height of 0.
  if (any) {
    *width = xmax - xmin;
    *height = ymax - ymin;
  }
  return *area > 0.0 ? 1 : 0;
}

double Polygon_Overlap_Area_Grid(int n, const double* x, const double* y, int m, const double* xb,
                                 const double* yb) {
  double area = 0.0, width = 0.0, height = 0.0;
  return Polygon_Overlap_Grid(n, x, y, m, xb, yb, &area, &width, &height) != 0 ? area : 0.0;
}

double Outline_Length_Inside(int n, const double* x, const double* y, int m, const double* xb,
                             const double* yb) {
  if (n < 1) return 0.0;
  std::vector<double> kx, ky;
  kx.reserve(static_cast<size_t>(std::max(m, 1)));
  ky.reserve(static_cast<size_t>(std::max(m, 1)));
  double sum = 0.0;
  for (int e = 0, s = n - 1; e < n; s = e++) {
    const double sx = x[s], sy = y[s], ex = x[e], ey = y[e];
    kx.clear();
    ky.clear();
    for (int i = 0; i < m; ++i) {
      const int j = (i + 1) % m;
      double cx = 0.0, cy = 0.0;
      if (Segment_Intersection(sx, sy, ex, ey, xb[i], yb[i], xb[j], yb[j], &cx, &cy) == 1) {
        kx.push_back(cx);
        ky.push_back(cy);
      }
    }
    // The first and last edge of the other polygon share a vertex, and a crossing there is found
    // twice. The extra entry would upset the alternation of inner and outer pieces below.
    if (kx.size() > 1 && kx.back() == kx.front() && ky.back() == ky.front()) {
      kx.pop_back();
      ky.pop_back();
    }
    const bool s_in = Point_In_Polygon(m, xb, yb, sx, sy) != 0;
    const bool e_in = Point_In_Polygon(m, xb, yb, ex, ey) != 0;
    // An edge that meets nothing lies wholly inside or wholly outside.
    if (kx.empty()) {
      if (s_in && e_in) sum += std::hypot(ex - sx, ey - sy);
      continue;
    }
    const size_t last = kx.size() - 1;
    if (s_in) sum += std::hypot(kx[0] - sx, ky[0] - sy);
    for (size_t i = 1; i <= last; ++i) {
      // Inner and outer pieces alternate from crossing to crossing. With the start outside, the
      // piece at i = 1 is the first inner one; with the start inside, the leading piece has been
      // added already and i = 1 is an outer one. An edge from (-1,1) to (5,1) through the square
      // from (0,0) to (4,4) adds 4.
      if ((i % 2 == 1) != s_in) sum += std::hypot(kx[i] - kx[i - 1], ky[i] - ky[i - 1]);
    }
    if (e_in) sum += std::hypot(ex - kx[last], ey - ky[last]);
  }
  return sum;
}

void Polygon_Area_Centroid(int n, const double* x, const double* y, double* area, double* xc,
                           double* yc) {
  // Sums of either orientation give the same quotients; no copy is needed.
  double sum = 0.0, sx = 0.0, sy = 0.0;
  // For the square from (0,0) to (2,2) the terms are 0, 4, 4 and 0, so sum is 8 and a is 4; sx is
  // 4·4 + 4·2 = 24, and 24 / (6·4) = 1 is the centroid's x.
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    const double c = x[i] * y[j] - x[j] * y[i];
    sum += c;
    sx += c * (x[i] + x[j]);
    sy += c * (y[i] + y[j]);
  }
  const double a = sum / 2.0;
  if (area != nullptr) *area = std::fabs(a);
  // An outline with almost no area would divide by nearly zero, so its centroid is reported as (0,
  // 0). Null output pointers are skipped.
  const bool has_area = std::fabs(a) > 1e-6;
  if (xc != nullptr) *xc = has_area ? sx / (6.0 * a) : 0.0;
  if (yc != nullptr) *yc = has_area ? sy / (6.0 * a) : 0.0;
}

namespace {

// In coordinate units. Node merging, the matching of crossings between the two lists and the
// inside test of the outline walk share it, so that they agree on what counts as the same place.
constexpr double kSamePoint = 0.01;

// The crossing flag marks the places where the walk may change polygons: inserted points, and
// original vertices that lie on the other outline.
struct OutlineNode {
  double x;
  double y;
  bool crossing;
};

bool Close(double xa, double ya, double xb, double yb) {
  return std::fabs(xa - xb) < kSamePoint && std::fabs(ya - yb) < kSamePoint;
}

// The polygon's vertices with the crossings with the other polygon inserted
// along each edge in order of their distance from the edge's start.
std::vector<OutlineNode> Split_At_Crossings(const std::vector<double>& x,
                                            const std::vector<double>& y,
                                            const std::vector<double>& ox,
                                            const std::vector<double>& oy) {
  const int n = static_cast<int>(x.size());
  const int m = static_cast<int>(ox.size());
  std::vector<OutlineNode> nodes;
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    nodes.push_back({x[i], y[i], false});
    std::vector<OutlineNode> found;
    for (int k = 0; k < m; ++k) {
      const int l = (k + 1) % m;
      double cx = 0.0, cy = 0.0;
      if (Segment_Intersection_Param(x[i], y[i], x[j], y[j], ox[k], oy[k], ox[l], oy[l], &cx,
                                     &cy) == 0) {
        found.push_back({cx, cy, true});
      }
    }
    // The crossings were found in the order of the other polygon's edges, whereas the walk needs
    // them in order along this edge. Sorting also brings those at the start vertex to the front,
    // so that nodes.back() is still that vertex when its flag is set.
    std::sort(found.begin(), found.end(), [&](const OutlineNode& a, const OutlineNode& b) {
      return std::hypot(a.x - x[i], a.y - y[i]) < std::hypot(b.x - x[i], b.y - y[i]);
    });
    for (const OutlineNode& f : found) {
      // A crossing on a vertex makes that vertex a crossing.
      if (Close(f.x, f.y, x[i], y[i])) {
        nodes.back().crossing = true;
        continue;
      }
      if (Close(f.x, f.y, x[j], y[j])) continue;  // found again as the next edge's start
      // An edge that runs through a vertex of the other polygon meets two of its edges there; one
      // node is enough.
      if (Close(f.x, f.y, nodes.back().x, nodes.back().y)) continue;
      nodes.push_back(f);
    }
  }
  return nodes;
}

}  // namespace

// Finds the common region by following one outline inside the other and changing over at
// crossings. One closed loop is traced per call. *count stays 0 and the arrays stay zero when
// there is no overlap, fewer than three points, or more points than capacity.
void Polygon_Intersection_Outline(const double* xa, const double* ya, int na, const double* xb,
                                  const double* yb, int nb, double* x_out, double* y_out,
                                  int* count, int capacity) {
  *count = 0;
  for (int i = 0; i < capacity; ++i) x_out[i] = y_out[i] = 0.0;
  if (na < 3 || nb < 3) return;
  std::vector<double> ax(xa, xa + na), ay(ya, ya + na);
  std::vector<double> bx(xb, xb + nb), by(yb, yb + nb);
  double area_a = 0.0, area_b = 0.0;
  for (int i = 0; i < na; ++i) area_a += ax[i] * ay[(i + 1) % na] - ax[(i + 1) % na] * ay[i];
  for (int i = 0; i < nb; ++i) area_b += bx[i] * by[(i + 1) % nb] - bx[(i + 1) % nb] * by[i];
  // A positive sum means counterclockwise. Both outlines are brought to clockwise, since a change
  // of polygon continues forward in the other list and would run back out of the common region if
  // the directions differed.
  if (area_a > 1e-6) {
    std::reverse(ax.begin(), ax.end());
    std::reverse(ay.begin(), ay.end());
  }
  if (area_b > 1e-6) {
    std::reverse(bx.begin(), bx.end());
    std::reverse(by.begin(), by.end());
  }
  const std::vector<OutlineNode> nodes[2] = {Split_At_Crossings(ax, ay, bx, by),
                                             Split_At_Crossings(bx, by, ax, ay)};
  // Whether a point lies inside (or on) the other polygon of list p.
  auto inside_other = [&](int p, double px, double py) {
    const std::vector<double>& ox = p == 0 ? bx : ax;
    const std::vector<double>& oy = p == 0 ? by : ay;
    return Point_In_Polygon_Tol(static_cast<int>(ox.size()), ox.data(), oy.data(), px, py,
                                kSamePoint) != 0;
  };
  // The walk starts on a vertex of one polygon that lies inside the other,
  // else on a crossing.
  int p = -1;
  size_t k = 0;
  // For squares from (0,0) to (4,4) and from (2,2) to (6,6) the walk starts at (4,4), goes to the
  // crossing (4,2), changes to the second square for (2,2), changes back at (2,4) and closes with
  // four points.
  for (int q = 0; q < 2 && p < 0; ++q) {
    for (size_t i = 0; i < nodes[q].size(); ++i) {
      if (!nodes[q][i].crossing && inside_other(q, nodes[q][i].x, nodes[q][i].y)) {
        p = q;
        k = i;
        break;
      }
    }
  }
  for (size_t i = 0; p < 0 && i < nodes[0].size(); ++i) {
    if (nodes[0][i].crossing) {
      p = 0;
      k = i;
    }
  }
  if (p < 0) return;
  auto next_of = [&](int q, size_t i) { return (i + 1) % nodes[q].size(); };
  // Continuing from node i of list q stays inside the other polygon when the
  // middle of the next piece does.
  auto goes_inside = [&](int q, size_t i) {
    // The node lists contain the crossings, so a piece between neighbours does not change sides on
    // its way and its middle can speak for the whole.
    const OutlineNode& a = nodes[q][i];
    const OutlineNode& b = nodes[q][next_of(q, i)];
    return inside_other(q, (a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
  };
  const double start_x = nodes[p][k].x, start_y = nodes[p][k].y;
  std::vector<OutlineNode> outline;
  // Bounds the walk to one step per node of both lists and one more, so it ends even if it does
  // not find its way back to the start.
  const size_t most_steps = nodes[0].size() + nodes[1].size() + 1;
  for (size_t step = 0; step < most_steps; ++step) {
    const OutlineNode& node = nodes[p][k];
    if (outline.empty() || !Close(node.x, node.y, outline.back().x, outline.back().y)) {
      outline.push_back(node);
    }
    if (node.crossing && !goes_inside(p, k)) {
      // Leave for the other polygon at the same crossing.
      const int q = 1 - p;
      // The same crossing has its own index in the other list and is looked up by position. If it
      // is not there, or the other outline leads outward too, the walk stops without a result.
      size_t found = nodes[q].size();
      for (size_t i = 0; i < nodes[q].size(); ++i) {
        if (nodes[q][i].crossing && Close(nodes[q][i].x, nodes[q][i].y, node.x, node.y)) {
          found = i;
          break;
        }
      }
      if (found == nodes[q].size() || !goes_inside(q, found)) break;  // only touching
      p = q;
      k = found;
    }
    k = next_of(p, k);
    // Closure is judged by place and not by list and index, because the start may be reached again
    // while on the other polygon.
    if (Close(nodes[p][k].x, nodes[p][k].y, start_x, start_y)) {
      const int points = static_cast<int>(outline.size());
      if (points < 3 || points > capacity) return;
      for (int i = 0; i < points; ++i) {
        x_out[i] = outline[static_cast<size_t>(i)].x;
        y_out[i] = outline[static_cast<size_t>(i)].y;
      }
      *count = points;
      return;
    }
  }
}

// ---- Circles ----

int Line_Circle_Intersection(double xc, double yc, double r, const double X[2], const double Y[2],
                             double X_out[2], double Y_out[2]) {
  // Turns the axes so that the line is level; h is then the centre's signed distance from it. For
  // a circle of radius 5 about the origin and the line y = 3 running to the right, h is -3 and s
  // is 4, which gives (-4,3) and (4,3), in the order of the line's direction.
  const double t = Segment_Angle(X[0], Y[0], X[1], Y[1]);
  const Local centre = To_Local(xc, yc, t);
  const double w_line = To_Local(X[0], Y[0], t).w;
  const double h = centre.w - w_line;
  if (Round_Value(std::fabs(h) - r, 5) > 0.0) return 0;
  // A distance that matches the radius at 5 decimals is a touch, and the one point fills both
  // slots. Taking it out here also keeps the root below from getting a negative argument.
  if (Round_Value(std::fabs(std::fabs(h) - r), 5) == 0.0) {
    To_Global({centre.u, w_line}, t, &X_out[0], &Y_out[0]);
    X_out[1] = X_out[0];
    Y_out[1] = Y_out[0];
    return 1;
  }
  const double s = std::sqrt(r * r - h * h);
  To_Global({centre.u - s, w_line}, t, &X_out[0], &Y_out[0]);
  To_Global({centre.u + s, w_line}, t, &X_out[1], &Y_out[1]);
  return 2;
}

namespace {

// The crossings of Line_Circle_Intersection (two required) that lie within the
// segment a-b, written from slot 0.
int Circle_Crossings_Within(double xc, double yc, double r, const double X[2], const double Y[2],
                            double xa, double ya, double xb, double yb, int with_ends,
                            double X_out[2], double Y_out[2]) {
  // The slots are cleared first, so those beyond the returned count hold zeros.
  X_out[0] = X_out[1] = Y_out[0] = Y_out[1] = 0.0;
  double px[2], py[2];
  if (Line_Circle_Intersection(xc, yc, r, X, Y, px, py) != 2) return 0;
  int kept = 0;
  for (int i = 0; i < 2; ++i) {
    if (!In_Segment(px[i], py[i], xa, ya, xb, yb, 5)) continue;
    // With with_ends 0, a crossing that coincides with an end of the segment is dropped, and the
    // remaining one moves up to slot 0.
    if (with_ends == 0 && (Same_At(px[i], py[i], xa, ya, 5) || Same_At(px[i], py[i], xb, yb, 5))) {
      continue;
    }
    X_out[kept] = px[i];
    Y_out[kept] = py[i];
    ++kept;
  }
  return kept;
}

}  // namespace

int Segment_Circle_Intersection(double xc, double yc, double r, const double X[2],
                                const double Y[2], double X_out[2], double Y_out[2]) {
  return Segment_Circle_Intersection_Ends(xc, yc, r, X, Y, 1, X_out, Y_out);
}

int Segment_Circle_Intersection_Ends(double xc, double yc, double r, const double X[2],
                                     const double Y[2], int with_ends, double X_out[2],
                                     double Y_out[2]) {
  return Circle_Crossings_Within(xc, yc, r, X, Y, X[0], Y[0], X[1], Y[1], with_ends, X_out, Y_out);
}

int Ray_Circle_Intersection(double xc, double yc, double r, const double X[2], const double Y[2],
                            double X_out[2], double Y_out[2]) {
  // The extended segment must reach past the circle however small the ray's
  // own coordinates are: the circle's extent counts too.
  double largest = 1.0;
  for (double v : {X[0], Y[0], X[1], Y[1], std::fabs(xc) + r, std::fabs(yc) + r}) {
    largest = std::max(largest, std::fabs(v));
  }
  double xe = 0.0, ye = 0.0;
  Point_Along_Segment(X[0], Y[0], X[1], Y[1], 1000.0 * largest, 0, &xe, &ye);
  // The line is still defined by the ray's own two points; the distant end serves only as the
  // limit of the range.
  return Circle_Crossings_Within(xc, yc, r, X, Y, X[0], Y[0], xe, ye, 1, X_out, Y_out);
}

namespace {

template <typename Add>
void Polyline_Circle_Crossings(int n, const double* x, const double* y, double xc, double yc,
                               double r, Add add) {
  // The polyline is taken as open, so repeat the first point at the end to include a closing edge.
  // Ends of edges count, so a vertex on the circle can be reported by both its edges.
  for (int i = 0; i + 1 < n; ++i) {
    const double X[2] = {x[i], x[i + 1]};
    const double Y[2] = {y[i], y[i + 1]};
    double px[2], py[2];
    const int found = Circle_Crossings_Within(xc, yc, r, X, Y, X[0], Y[0], X[1], Y[1], 1, px, py);
    for (int k = 0; k < found; ++k) add(px[k], py[k]);
  }
}

}  // namespace

int Polyline_Circle_Intersections(int n, const double* x, const double* y, double xc, double yc,
                                  double r, double** x_out, double** y_out) {
  // An edge yields two points at most, so this capacity suffices without growth.
  PointSink sink(x_out, y_out, 2 * std::max(n - 1, 1));
  Polyline_Circle_Crossings(n, x, y, xc, yc, r, [&](double px, double py) { sink.Add(px, py); });
  return sink.Finish();
}

// No limit is checked: the arrays need room for 2·(n - 1) points.
int Polyline_Circle_Intersections_Into(int n, const double* x, const double* y, double xc,
                                       double yc, double r, double* x_out, double* y_out) {
  int count = 0;
  Polyline_Circle_Crossings(n, x, y, xc, yc, r, [&](double px, double py) {
    x_out[count] = px;
    y_out[count] = py;
    ++count;
  });
  return count;
}

// Uses the codes of Point_In_Polygon: 1 inside, 2 on the circle, 0 outside. With r = 5 a distance
// of 5.000003 counts as on the circle.
int Point_Circle_Position(double px, double py, double r, double xc, double yc) {
  const double e = std::hypot(px - xc, py - yc) - r;
  if (Round_Value(std::fabs(e), 5) == 0.0) return 2;
  return Round_Value(e, 5) < 0.0 ? 1 : 0;
}

int Circle_Circle_Intersection(double x1, double y1, double r1, double x2, double y2, double r2,
                               int left, double* x, double* y) {
  const double d2 = (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
  // Circles with a common centre have no line of centres to measure along, so they give 1, the
  // code for no intersection, even if their radii are equal.
  if (d2 < 1e-12) return 1;
  const double d = std::sqrt(d2);
  // The foot of the common chord lies at a along the line of centres, and h is half the chord. For
  // two radii of 5 with centres (0,0) and (6,0), a = 36 / 12 = 3 and h = 4; left != 0 gives (3,4),
  // otherwise (3,-4), as seen from the first centre towards the second.
  const double a = (d2 + r1 * r1 - r2 * r2) / (2.0 * d);
  const double h2 = r1 * r1 - a * a;
  // Negative when the circles lie apart or one lies within the other.
  if (h2 < 0.0) return 1;
  const double ex = (x2 - x1) / d, ey = (y2 - y1) / d;
  double px = x1 + a * ex, py = y1 + a * ey;
  const double h = std::sqrt(h2);
  // For touching circles the chord shrinks to the point on the line of centres, and left makes no
  // difference.
  if (h >= 1e-6) {
    const double side = left != 0 ? h : -h;
    px += side * -ey;
    py += side * ex;
  }
  if (x != nullptr) *x = px;
  if (y != nullptr) *y = py;
  return 0;
}

int Circle_Lens(double r1, double r2, double d, double* area, double* width, double* chord) {
  *area = *width = *chord = 0.0;
  // Touching from outside passes this test and yields a lens of width 0.
  if (r1 + r2 - d < 0.0) return 0;
  // One circle inside the other, wherever its centre lies: its own area, and
  // its diameter across and along.
  if (r1 + d <= r2) {
    *area = kPi * r1 * r1;
    *width = *chord = 2.0 * r1;
    return 1;
  }
  if (r2 + d <= r1) {
    *area = kPi * r2 * r2;
    *width = *chord = 2.0 * r2;
    return 1;
  }
  *width = r1 + r2 - d;
  // Heron's formula for the triangle with sides r1, r2 and d: its height over d is half the chord.
  // For 5, 5 and 6, s is 8, the product 144 and the chord 4 / 6 · 12 = 8. A zero d cannot get
  // here, as one circle then contains the other and has been dealt with.
  const double s = (r1 + r2 + d) / 2.0;
  // Not below 0: touching circles give a product that rounds a hair negative.
  const double product = std::max(0.0, s * (s - r1) * (s - r2) * (s - d));
  const double c = 4.0 / d * std::sqrt(product);
  *chord = c;
  // The arcsine yields the angle of the smaller segment, at most half a turn. Its argument is
  // capped because rounding may push a chord as long as the diameter slightly above 1.
  const double theta1 = 2.0 * std::asin(std::min(1.0, c / (2.0 * r1)));
  const double theta2 = 2.0 * std::asin(std::min(1.0, c / (2.0 * r2)));
  double a1 = 0.5 * r1 * r1 * (theta1 - std::sin(theta1));
  double a2 = 0.5 * r2 * r2 * (theta2 - std::sin(theta2));
  // The smaller circle's centre between the larger one's centre and the
  // chord: its major segment lies in the lens. The lens still spans
  // r1 + r2 - d along the line of centres.
  const double to_chord_end = std::sqrt(d * d + c * c / 4.0);
  // The comparison tells whether the chord lies beyond the smaller circle's centre. For r1 = 5, r2
  // = 3 and d = 3 the half chord is 2.76, and the root of 9 + 7.64 is 4.08, below 5, so the larger
  // segment of circle 2 is taken. With equal radii the chord lies midway and neither branch
  // applies.
  if (r2 < r1 && to_chord_end < r1) {
    a2 = kPi * r2 * r2 - a2;
  } else if (r1 < r2 && to_chord_end < r2) {
    a1 = kPi * r1 * r1 - a1;
  }
  *area = a1 + a2;
  return 1;
}

double Circle_Lens_Area(double r1, double r2, double d) {
  double area = 0.0, width = 0.0, chord = 0.0;
  return Circle_Lens(r1, r2, d, &area, &width, &chord) != 0 ? area : 0.0;
}

// ---- Offsets ----

namespace {

constexpr int kMostPolylinePoints = 99;
// Sizes the work arrays on the stack in Offset_Polygon_Points, which must turn away larger
// outlines before filling them.
constexpr int kMostOffsetPoints = 50;

struct Edge {
  double x1, y1, x2, y2;
};

// Shifts an edge by d to the left of its direction: (0,0)-(4,0) with d = 1 becomes (0,1)-(4,1).
// Shifts below 1e-5 are taken as none, and an edge without length, having no normal, moves along
// x.
Edge Moved_Edge(double x1, double y1, double x2, double y2, double d) {
  double ox = 0.0, oy = 0.0;
  if (std::fabs(d) >= 1e-5) {
    const double dx = x2 - x1, dy = y2 - y1;
    const double length = std::hypot(dx, dy);
    if (length > 0.0) {
      ox = d * -dy / length;
      oy = d * dx / length;
    } else {
      ox = d;
    }
  }
  return {x1 + ox, y1 + oy, x2 + ox, y2 + oy};
}

// Where two moved edges meet: their crossing, or for parallel ones the middle
// of the two positions of the shared vertex (a.x2 and b.x1).
void Meet(const Edge& a, const Edge& b, double* x, double* y) {
  if (!Slope_Crossing(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2, x, y)) {
    *x = (a.x2 + b.x1) / 2.0;
    *y = (a.y2 + b.y1) / 2.0;
  }
}

}  // namespace

// The sign of n carries the kind of outline: positive for closed, negative for open. A point count
// outside 2 to 99 returns 1 and leaves the coordinates untouched. A counterclockwise square from
// (0,0) to (4,4) with d = 1 shrinks to (1,1) to (3,3), since its left side is the inside.
int Offset_Polyline(double* x, double* y, int n, double d) {
  const int count = std::abs(n);
  if (count < 2 || count > kMostPolylinePoints) return 1;
  const bool closed = n > 0;
  std::vector<Edge> edges;
  const int edge_count = closed ? count : count - 1;
  // All edges are moved before the first vertex is overwritten, because x and y serve as both
  // input and output.
  for (int k = 0; k < edge_count; ++k) {
    const int j = (k + 1) % count;
    edges.push_back(Moved_Edge(x[k], y[k], x[j], y[j], d));
  }
  if (count == 2) {
    x[0] = edges[0].x1;
    y[0] = edges[0].y1;
    x[1] = edges[0].x2;
    y[1] = edges[0].y2;
    return 0;
  }
  // Inner vertices: where the moved edges before and after them meet.
  for (int k = 1; k <= count - 2; ++k) Meet(edges[k - 1], edges[k], &x[k], &y[k]);
  if (!closed) {
    x[0] = edges[0].x1;
    y[0] = edges[0].y1;
    x[count - 1] = edges[count - 2].x2;
    y[count - 1] = edges[count - 2].y2;
    return 0;
  }
  // In a closed outline the first and last vertices join the closing edge with its two neighbours,
  // so the loop over inner vertices cannot cover them.
  Meet(edges[count - 1], edges[0], &x[0], &y[0]);
  Meet(edges[count - 2], edges[count - 1], &x[count - 1], &y[count - 1]);
  return 0;
}

int Offset_Polygon_Points(int n, double* x, double* y, double d) {
  // More points than the work copy holds are left as they are, which is no
  // fault of the outline.
  if (n > kMostOffsetPoints) return 0;
  if (n < 1) return 1;
  double area = 0.0;
  for (int i = 0; i < n; ++i) area += x[i] * y[(i + 1) % n] - x[(i + 1) % n] * y[i];
  area /= 2.0;
  if (std::fabs(area) <= 1e-6) return 1;
  // Makes the offset independent of orientation: a positive d moves the vertices outward for
  // clockwise and counterclockwise outlines alike.
  const double g = area > 0.0 ? -1.0 : 1.0;
  // Repeated points would give edges without a direction, so neighbours within 1e-6 are grouped
  // and moved together.
  auto same = [&](int a, int b) {
    return std::fabs(x[a] - x[b]) < 1e-6 && std::fabs(y[a] - y[b]) < 1e-6;
  };
  // Runs of equal neighbouring points (cyclic) are one vertex; the run that
  // contains the last point may go on at the start.
  int first = 0;
  while (first < n && same(first, n - 1)) ++first;
  if (first == n) return 1;
  std::vector<int> run_start;  // first point of every run, from `first` on
  for (int i = first; i < n; ++i) {
    if (i == first || !same(i, i - 1)) run_start.push_back(i);
  }
  const int runs = static_cast<int>(run_start.size());
  if (runs < 3) return 1;
  double wx[kMostOffsetPoints], wy[kMostOffsetPoints];
  // The new positions collect in copies, so that later vertices still see the original neighbours
  // and a failure return leaves the caller's outline unchanged.
  std::copy(x, x + n, wx);
  std::copy(y, y + n, wy);
  for (int r = 0; r < runs; ++r) {
    const int v = run_start[static_cast<size_t>(r)];
    const int prev = run_start[static_cast<size_t>((r + runs - 1) % runs)];
    const int next = run_start[static_cast<size_t>((r + 1) % runs)];
    double w = x[next] - x[prev];
    double c = y[next] - y[prev];
    double mx = 0.0, my = 0.0;
    // With both neighbours at the same x the move is purely horizontal; if they coincide
    // altogether, the outline folds back on itself and has no outward direction.
    if (std::fabs(w) < 1e-6) {
      if (std::fabs(c) < 1e-6) return 1;
      mx = -g * Sign(c) * d;
    } else if (std::fabs(c) < 1e-6) {
      my = g * Sign(w) * d;
    } else {
      // Edge vectors cut to the shorter one's length: their sum halves the angle.
      double e1x = x[v] - x[prev], e1y = y[v] - y[prev];
      double e2x = x[next] - x[v], e2y = y[next] - y[v];
      const double l1 = std::hypot(e1x, e1y), l2 = std::hypot(e2x, e2y);
      if (l1 > l2) {
        e1x *= l2 / l1;
        e1y *= l2 / l1;
      } else if (l2 > l1) {
        e2x *= l1 / l2;
        e2y *= l1 / l2;
      }
      // The vertex moves by d at right angles to this sum, so d is the way of the corner and not
      // of the edges. At (0,0) of a counterclockwise square of side 4 with d = 1, the sum (4,-4)
      // gives a move of (-0.707, -0.707).
      w = e1x + e2x;
      c = e1y + e2y;
      if (std::fabs(w) < 1e-6) return 1;
      const double length = std::hypot(w, c);
      mx = g * d * -c / length;
      my = g * d * w / length;
    }
    // Every point of the run takes the vertex's new position.
    const int end = r + 1 < runs ? run_start[static_cast<size_t>(r + 1)] : n + first;
    for (int i = v; i < end; ++i) {
      const int k = i % n;
      wx[k] = x[v] + mx;
      wy[k] = y[v] + my;
    }
  }
  std::copy(wx, wx + n, x);
  std::copy(wy, wy + n, y);
  return 0;
}

// Moves the vertices by the distance d along the bisector of their two edges and returns 0 in all
// cases, also for an empty polygon, which is left alone.
int Grow_Polygon_Bisector(int n, double* x, double* y, double d) {
  if (n < 1) return 0;
  double xc = 0.0, yc = 0.0;
  Polygon_Centroid(n, x, y, &xc, &yc);
  for (int i = 0; i < n; ++i) {
    x[i] -= xc;
    y[i] -= yc;
  }
  double* cx = nullptr;
  double* cy = nullptr;
  // The copies are taken after the shift to the centroid and stay fixed, so the angles and the
  // inside test refer to the original shape while x and y are being rewritten.
  Tool_Set_Doubles(n, &cx, x);
  Tool_Set_Doubles(n, &cy, y);
  for (int i = 0; i < n; ++i) {
    const int p = (i + n - 1) % n;
    const int q = (i + 1) % n;
    const double a1 = Segment_Angle(cx[p], cy[p], cx[i], cy[i]);
    const double a2 = Segment_Angle(cx[q], cy[q], cx[i], cy[i]);
    // The mean of the two directions from the neighbours to the vertex lies on the bisector but
    // may point either way. The trial point below settles it: if it falls inside the polygon or on
    // its outline, the vertex moves the opposite way.
    const double m = (a1 + a2) / 2.0;
    const double mx = d * std::cos(m), my = d * std::sin(m);
    if (Point_In_Polygon(n, cx, cy, cx[i] + mx, cy[i] + my) != 0) {
      x[i] = cx[i] - mx;
      y[i] = cy[i] - my;
    } else {
      x[i] = cx[i] + mx;
      y[i] = cy[i] + my;
    }
  }
  Tool_Free(&cx);
  Tool_Free(&cy);
  for (int i = 0; i < n; ++i) {
    x[i] += xc;
    y[i] += yc;
  }
  return 0;
}
