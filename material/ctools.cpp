/*
 * Small numeric helpers for rounding, drawing scales, roots, integration, extreme values and
 * linear interpolation. They keep no state between calls, so they can be called in any order.
 * Interpolation between given points goes through one shared line routine and reports by 1 or 0
 * whether x lies between the points. The table lookups instead choose an interval, then clamp or
 * extrapolate, and hand the blend to a common segment routine; the two-way lookup runs the
 * one-column lookup twice and blends both results.
 */
#include "material/ctools.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

namespace {

// Steps of the drawing scale up to 30; beyond it every fifth number.
constexpr int kScaleSteps[] = {1, 2, 3, 4, 5, 10, 15, 20, 25, 30};

constexpr double kLineTolerance = 1e-6;
constexpr double kInsideTolerance = 1e-4;
// Absolute, and used twice: for values counted as equal and for how far a key may overshoot the
// table's ends before clamping.
constexpr double kTableTolerance = 1e-5;

// Interpolate_Linear without its inside test: 0 when the points coincide in
// x and their values differ (nothing to tell), else 1.
int Line_Value(double x1, double y1, double x2, double y2, double x, double* y) {
  if (std::fabs(x2 - x1) >= kLineTolerance) {
    *y = y1 + (y2 - y1) * (x - x1) / (x2 - x1);
  } else if (std::fabs(x - x1) < kLineTolerance) {
    *y = (y1 + y2) * 0.5;
  } else if (std::fabs(y2 - y1) < kLineTolerance) {
    *y = y1 + (x - x1);
  } else {
    *y = 0.0;
    return 0;
  }
  return 1;
}

// Linear between (x_lo, y_lo) and (x_hi, y_hi) at x with the tolerance and
// the step marker of the table lookups.
double Table_Segment(double x_lo, double y_lo, double x_hi, double y_hi, double x) {
  // Must come before the slope: a clamped lookup passes the same row twice, and this returns its
  // value without dividing by zero.
  if (std::fabs(y_lo - y_hi) < kTableTolerance) return y_lo;
  if (x_lo != x_hi) return y_lo + (y_hi - y_lo) / (x_hi - x_lo) * (x - x_lo);
  if (y_lo == y_hi) return y_hi;  // equal infinities
  // Equal keys with different values have no slope, so the caller gets the marker, negative for x
  // below zero, instead of an interpolated value.
  return x < 0.0 ? -kTableStepMarker : kTableStepMarker;
}

}  // namespace

// Adding 5/9 before the cut rounds the magnitude up from a fraction of 4/9, not 1/2: with step 1,
// 2.45 gives 3 and 2.44 gives 2. The sign is put back afterwards, so negative values mirror
// positive ones. Step 0 rounds to whole numbers.
double Round_To_Step(double a, double step) {
  const double c = step == 0.0 ? 1.0 : 1.0 / step;
  // Truncated in double rather than in an int, so large values stay defined.
  const double k = std::trunc(std::fabs(a) * c + 5.0 / 9.0);
  const double r = k / c;
  return a < 0.0 ? -r : r;
}

double Sign_Of(double x) {
  if (x < -1e-6) return -1.0;
  if (x > 1e-6) return 1.0;
  return 0.0;
}

double Square(double x) { return x * x; }

double Cube(double x) { return x * x * x; }

double Mirror_Value(double a, double b) { return 2.0 * b - a; }

double Distance_2D(double x1, double y1, double x2, double y2) {
  const double s = (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
  return s > 0.0 ? std::sqrt(s) : 0.0;
}

void Swap_Values(double* a, double* b) {
  assert(a != nullptr && b != nullptr);
  std::swap(*a, *b);
}

// The zero for x <= 0 holds for every exponent, even 0, and keeps std::pow from returning NaN for
// a negative base.
double Power_Positive(double x, double y) {
  if (x <= 0.0) return 0.0;
  if (y == 2.0) return x * x;
  return std::pow(x, y);
}

int Digit_Count(int a) {
  // Whole-number division: no drift from repeated multiplication by 0.1,
  // whose cut to 8 decimals would count 999999995 to 999999999 as 10 digits.
  int count = 1;
  while (a >= 10) {
    a /= 10;
    ++count;
  }
  return count;
}

// The larger of the two ratios, in percent and rounded up, decides, so both directions fit. An
// extent c or d up to 0.999 drops out. For a = 11.3, c = 100 and the other ratio smaller, m is 12;
// the result is 100/12 when exact, else step 15 gives 100/15.
double Select_Drawing_Scale(double a, double b, double c, double d, int exact) {
  const double v = c > 0.999 ? a / c * 100.0 : 0.0;
  const double w = d > 0.999 ? b / d * 100.0 : 0.0;
  double m = std::trunc(std::max(v, w) + 0.999);
  // An empty drawing would give an infinite exact scale; use full size.
  if (m < 1.0) m = 1.0;
  if (exact != 0) return 100.0 / m;
  for (int step : kScaleSteps) {
    if (step >= m) return 100.0 / step;
  }
  const double step = 30.0 + 5.0 * std::ceil((m - 30.0) / 5.0);
  return 100.0 / step;
}

// Solves x² + px + q = 0 with the larger root in x1: p = -3, q = 2 gives d = 0.25 and the roots 2
// and 1. Without real roots both outputs are 0 and the result is 1.
int Quadratic_Roots(double p, double q, double* x1, double* x2) {
  assert(x1 != nullptr && x2 != nullptr);
  *x2 = 0.0;
  const double d = p * p * 0.25 - q;
  if (d < 0.0) {
    *x1 = 0.0;
    return 1;
  }
  const double root = std::sqrt(d);
  *x1 = -p / 2.0 + root;
  *x2 = -p / 2.0 - root;
  return 0;
}

// f holds n equally spaced ordinates, both ends included. One ordinate counts as constant, two
// give the trapezoid rule. Six make five steps: two by Simpson, the last three by the 3/8 rule.
double Simpson_Integral(double a, double b, int n, const double* f) {
  if (b == a || n < 1) return 0.0;
  assert(f != nullptr);
  if (n == 1) return (b - a) * f[0];
  const int steps = n - 1;
  const double h = (b - a) / steps;
  if (steps == 1) return h * (f[0] + f[1]) * 0.5;
  // Simpson needs an even number of steps; an odd remainder of three goes to
  // the 3/8 rule, which is exact for cubics as well.
  const int simpson_steps = steps % 2 == 0 ? steps : steps - 3;
  double sum = 0.0;
  if (simpson_steps > 0) {
    double s = f[0] + f[simpson_steps];
    for (int i = 1; i < simpson_steps; ++i) s += (i % 2 == 1 ? 4.0 : 2.0) * f[i];
    sum = h / 3.0 * s;
  }
  if (simpson_steps < steps) {
    const double* g = f + simpson_steps;
    sum += 3.0 * h / 8.0 * (g[0] + 3.0 * g[1] + 3.0 * g[2] + g[3]);
  }
  return sum;
}

// e is measured from the q1 end. R = 12, L = 6, e = 4 gives q2 = 4·(2 − 1) = 4 and q1 = 4 − 4 = 0,
// a triangle; e outside the middle third makes one end value change sign against R.
void Trapezoid_From_Resultant(double* q1, double* q2, double R, double e, double L) {
  assert(q1 != nullptr && q2 != nullptr);
  if (std::fabs(L) < 1e-5) {
    *q1 = 0.0;
    *q2 = 0.0;
    return;
  }
  *q2 = 2.0 * R / L * (3.0 * e / L - 1.0);
  *q1 = 2.0 * R / L - *q2;
}

// Either index pointer may be null. Strict comparisons keep the first of equal values, and for n
// <= 0 the outputs stay untouched.
void Index_Of_Min_Max(int n, const double* v, int* imin, int* imax) {
  if (n <= 0) return;
  assert(v != nullptr);
  double low = 1e200;
  double high = -1e200;
  for (int i = 0; i < n; ++i) {
    if (imin != nullptr && v[i] < low) {
      low = v[i];
      *imin = i;
    }
    if (imax != nullptr && v[i] > high) {
      high = v[i];
      *imax = i;
    }
  }
}

// An empty array yields 1e31 with index 0, so the index alone does not prove that a value was
// found.
double Min_Value_Index(const double* v, int n, int* index) {
  assert(index != nullptr);
  *index = 0;
  double low = 1e31;
  for (int i = 0; i < n; ++i) {
    if (v[i] < low) {
      low = v[i];
      *index = i;
    }
  }
  return low;
}

double Max_Value_Index(const double* v, int n, int* index) {
  assert(index != nullptr);
  *index = 0;
  double high = -1e31;
  for (int i = 0; i < n; ++i) {
    if (v[i] > high) {
      high = v[i];
      *index = i;
    }
  }
  return high;
}

int Interpolate_Linear(double x1, double y1, double x2, double y2, double x, double* y) {
  assert(y != nullptr);
  if (!Line_Value(x1, y1, x2, y2, x, y)) return 0;
  // The product is positive between the points whichever comes first. The slack grows with the
  // result: x = 12 on 0 to 10 gives -24, outside unless |y| reaches 240000. *y already holds the
  // extrapolated value when 0 is returned.
  return (x - x1) * (x2 - x) >= -kInsideTolerance * std::fabs(*y) ? 1 : 0;
}

int Interpolate_Linear_Alt(double x1, double y1, double x2, double y2, double x, double* y) {
  return Interpolate_Linear(x1, y1, x2, y2, x, y);
}

// In mode 1 *q is the input and *p the result, otherwise the reverse. The known value is located
// on the left and right lines first, then the two results are blended at `at`. If either line
// misses it, the output keeps its old content.
int Interpolate_Bilinear(double left_at, double left_q1, double left_q2, double left_p1,
                         double left_p2, double right_at, double right_q1, double right_q2,
                         double right_p1, double right_p2, double at, double* p, double* q,
                         int mode) {
  assert(p != nullptr && q != nullptr);
  double left = 0.0;
  double right = 0.0;
  if (mode == 1) {
    const double known = *q;
    const int left_inside = Interpolate_Linear(left_q1, left_p1, left_q2, left_p2, known, &left);
    if (!Interpolate_Linear(right_q1, right_p1, right_q2, right_p2, known, &right)) return 0;
    if (!left_inside) return 0;
    return Interpolate_Linear(left_at, left, right_at, right, at, p);
  }
  const double known = *p;
  const int left_inside = Interpolate_Linear(left_p1, left_q1, left_p2, left_q2, known, &left);
  if (!Interpolate_Linear(right_p1, right_q1, right_p2, right_q2, known, &right)) return 0;
  if (!left_inside) return 0;
  return Interpolate_Linear(left_at, left, right_at, right, at, q);
}

// Rows lie `stride` doubles apart. The first and last keys alone decide the direction, so the keys
// must be sorted; keys 30, 20, 10 with x = 25 select rows 0 and 1. Beyond the last key the search
// falls back to the last interval, which extrapolation then extends.
double Interpolate_Table_Column(const double* table, int n, int stride, double x, int xcol,
                                int ycol, int extrapolate) {
  if (table == nullptr || n < 1) return 0.0;
  const auto key = [&](int k) { return table[static_cast<std::ptrdiff_t>(k) * stride + xcol]; };
  const auto value = [&](int k) { return table[static_cast<std::ptrdiff_t>(k) * stride + ycol]; };
  if (n == 1) return value(0);

  int lo = 0;
  int hi = 0;
  if (key(n - 1) > key(0)) {
    lo = n - 2;
    for (int i = 0; i < n - 1; ++i) {
      if (x <= key(i + 1)) {
        lo = i;
        break;
      }
    }
    hi = lo + 1;
    if (!extrapolate) {
      if (x < key(0) - kTableTolerance) {
        lo = hi = 0;
      } else if (x > key(n - 1) + kTableTolerance) {
        lo = hi = n - 1;
      }
    }
  } else {
    hi = n - 1;
    for (int k = 1; k < n; ++k) {
      if (key(k) <= x) {
        hi = k;
        break;
      }
    }
    lo = hi - 1;
    if (!extrapolate) {
      if (x > key(0) + kTableTolerance) {
        lo = hi = 0;
      } else if (x < key(n - 1) - kTableTolerance) {
        lo = hi = n - 1;
      }
    }
  }
  return Table_Segment(key(lo), value(lo), key(hi), value(hi), x);
}

// Row 0 holds an unread corner and then m column keys; each of the r rows below holds its key and
// m values, hence the stride m + 1 and the column index lo + 1. x runs down the rows, y across the
// columns.
double Interpolate_Table_2D(const double* table, int r, int m, double x, double y,
                            int extrapolate) {
  if (table == nullptr || r < 1 || m < 1) return 0.0;
  const double* keys = table + 1;
  int lo = 0;
  int hi = 0;
  if (m >= 2) {
    // Only the first two column keys decide the direction.
    const bool ascending = keys[0] <= keys[1];
    hi = 1;
    const bool first_interval = m <= 2 || (ascending ? y <= keys[1] : y >= keys[1]);
    if (!first_interval) {
      lo = m - 2;
      hi = m - 1;
      for (int j = 2; j < m; ++j) {
        if (ascending ? y <= keys[j] : keys[j] <= y) {
          lo = j - 1;
          hi = j;
          break;
        }
      }
    }
    if (!extrapolate) {
      const bool before = ascending ? y < keys[0] - kTableTolerance : y > keys[0] + kTableTolerance;
      const bool after =
          ascending ? y > keys[m - 1] + kTableTolerance : y < keys[m - 1] - kTableTolerance;
      if (before) {
        // Equal indices make both column lookups return the same value, which the final blend
        // passes through unchanged.
        lo = hi = 0;
      } else if (after) {
        lo = hi = m - 1;
      }
    }
  }
  const double* rows = table + (m + 1);
  const double v_lo = Interpolate_Table_Column(rows, r, m + 1, x, 0, lo + 1, extrapolate);
  const double v_hi = Interpolate_Table_Column(rows, r, m + 1, x, 0, hi + 1, extrapolate);
  return Table_Segment(keys[lo], v_lo, keys[hi], v_hi, y);
}
