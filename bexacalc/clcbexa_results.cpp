// The solver's result sets (axis, supports, spring conditions) and their accessors.
#include "bexacalc/clcbexa_internal.h"

#include <cmath>

#include "bexacalc/grbcalc.h"
#include "bexacalc/grbcallback.h"
#include "bexacalc/grbiter.h"
#include "bexacalc/grbload.h"
#include "bexacalc/grbstiff.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"

using namespace clcbexa_internal;

namespace {

// Each output may be null and is then skipped. The arrays handed out still belong to the result
// set, so they dangle once Make_Results or Free_Results replaces the set.
void Get_Set(const Result_Set& s, double** x, double** values, int* count, int* rhs, int* per_point) {
  if (x) *x = s.x;
  if (values) *values = s.values;
  if (count) *count = s.count;
  if (rhs) *rhs = s.rhs;
  if (per_point) *per_point = s.per_point;
}

// Interpolates linearly from local_a at xa to local_e at xe and does not clamp. With xa = 2, xe =
// 6, local_a = 0 and local_e = 4, x = 3 gives t = 0.25 and a local position of 1.
double Local_At(const ClcBexa_Interval_Data* d, double x) {
  const double len = d->xe - d->xa;
  // Guards the division below for an interval without length.
  if (len == 0.0) return d->local_a;
  const double t = (x - d->xa) / len;
  return d->local_a * (1.0 - t) + d->local_e * t;
}

// Returns the member at point k. An index out of range gives null with both outputs set to 0.
void* Point_Info(const Result_Set& s, int k, double* x, double* local, bool supports) {
  if (x) *x = 0.0;
  if (local) *local = 0.0;
  if (k < 0 || k >= s.count || !s.intervals) return nullptr;
  const double px = s.x[k];
  const ClcBexa_Interval_Data* d = s.intervals[k];
  // The end record has no member: its support point borrows the last
  // interval that ends there, from the axis when it is the only support.
  if (supports && k == s.count - 1 && !d->member) {
    // A quarter grid step absorbs rounding but stays below the distance of neighbouring grid
    // positions.
    const double slack = 0.25 * g_state.grid_step;
    const Result_Set& a = g_state.axis;
    if (s.count > 1 && std::fabs(s.intervals[k - 1]->xe - px) <= slack) {
      d = s.intervals[k - 1];
    } else if (a.intervals) {
      // Runs from the back because the interval wanted ends at the end of the axis.
      for (int j = a.count - 1; j >= 0; --j)
        if (a.intervals[j] && a.intervals[j]->member && std::fabs(a.intervals[j]->xe - px) <= slack) {
          d = a.intervals[j];
          break;
        }
    }
  }
  if (x) *x = px;
  if (local) *local = Local_At(d, px);
  return d->member;
}

// Returns the index of a point whose interval belongs to the member and contains x, or -1. The
// interval is tested, not the distance to the point: side 2 takes the last such point, other sides
// the first. So x_out is the point's own position, while local belongs to the x asked for.
int Find_Point(const Result_Set& s, const void* member, double x, int side, double* x_out, double* local,
               bool supports) {
  if (s.count <= 0 || !s.intervals) return -1;
  const void* wanted = member;
  double slack = 0.0;
  // At the last support point the record may have no member; null is then the value to match, and
  // the caller's member is not compared.
  if (supports && side != 2 && s.count > 1 && std::fabs(x - s.x[s.count - 1]) <= 0.25 * g_state.grid_step) {
    slack = 0.25 * g_state.grid_step;
    if (!s.intervals[s.count - 1]->member) wanted = nullptr;
    else if (!member) return -1;
  } else if (!member) {
    return -1;
  }
  auto matches = [&](int k) {
    const ClcBexa_Interval_Data* d = s.intervals[k];
    return d->member == wanted && d->xa - slack <= x && x <= d->xe + slack;
  };
  auto found = [&](int k) {
    if (x_out) *x_out = s.x[k];
    if (local) *local = Local_At(s.intervals[k], x);
    return k;
  };
  if (side == 2) {
    for (int k = s.count - 1; k >= 0; --k)
      if (matches(k)) return found(k);
  } else {
    for (int k = 0; k < s.count; ++k)
      if (matches(k)) return found(k);
  }
  return -1;
}

}  // namespace

// Values lie in one block per right-hand side, point after point. With 3 points of 6 values, point
// 2 of right-hand side 1 starts at 1 * 18 + 2 * 6 = 30.
void Get_ClcBexa_Results(double** x, double** values, int* count, int* rhs, int* per_point) {
  Get_Set(g_state.axis, x, values, count, rhs, per_point);
}

int Get_ClcBexa_NumPoints() { return g_state.axis.count; }

int Get_ClcBexa_ValuesPerPoint() { return g_state.axis.per_point; }

ClcBexa_Interval_Data** Get_ClcBexa_Point_Segments() { return g_state.axis.intervals; }

int Get_ClcBexa_NumLoadcases() { return g_state.axis.rhs; }

// The registry index doubles as the right-hand side; an index beyond those the results were made
// for gives null.
double* Get_ClcBexa_Loadcase_Results(const void* loadcase) {
  const int i = Registry_Find(loadcase);
  const Result_Set& a = g_state.axis;
  if (i < 0 || i >= a.rhs || !a.values) return nullptr;
  return a.values + static_cast<long>(i) * a.Per_Rhs();
}

// Offset within one point's row, in block a of n values; a itself is not checked. With n = 2,
// position 1 and a = 1 it is 3.
int Get_ClcBexa_Result_Offset(int component, int a) {
  if (component < 0 || component >= kClcBexa_Components || !g_state.present[component]) return -1;
  return a * g_state.n + g_state.position_of_component[component];
}

// The extra values close the row, as Make_Results sizes it: with one host value and n = 2 the
// first is at 5.
int Get_ClcBexa_Extra_Offset(int a) {
  if (a < 0 || a >= g_state.extra_values) return -1;
  return a + g_state.host_axis_values + 2 * g_state.n;
}

void Get_ClcBexa_BoundCond_Results(double** x, double** values, int* count, int* rhs, int* per_point) {
  Get_Set(g_state.supports, x, values, count, rhs, per_point);
}

int Get_ClcBexa_NumBoundCondPoints() { return g_state.supports.count; }

int Get_ClcBexa_BoundCond_ValuesPerPoint() { return g_state.supports.per_point; }

ClcBexa_Interval_Data** Get_ClcBexa_BoundCond_Segments() { return g_state.supports.intervals; }

void Get_ClcBexa_SpringCond_Results(double** x, double** values, int* count, int* rhs, int* per_point) {
  Get_Set(g_state.spring_conds, x, values, count, rhs, per_point);
}

int Get_ClcBexa_NumPoints_Springs() { return g_state.spring_conds.count; }

int Get_ClcBexa_SpringCond_ValuesPerPoint() { return g_state.spring_conds.per_point; }

ClcBexa_Interval_Data** Get_ClcBexa_SpringCond_Segments() { return g_state.spring_conds.intervals; }

void* Get_ClcBexa_Point_Info(int k, double* x, double* local) {
  return Point_Info(g_state.axis, k, x, local, false);
}

void* Get_ClcBexa_BoundCond_Point_Info(int k, double* x, double* local) {
  return Point_Info(g_state.supports, k, x, local, true);
}

int Find_ClcBexa_Point(const void* member, double x, int side, double* x_out, double* local) {
  return Find_Point(g_state.axis, member, x, side, x_out, local, false);
}

int Find_ClcBexa_BoundCond_Point(const void* member, double x, int side, double* x_out, double* local) {
  return Find_Point(g_state.supports, member, x, side, x_out, local, true);
}

// Reads the first point beyond x - 0.0015, so with points at 0, 1 and 2, x = 1.001 reads point 1
// but x = 1.002 reads point 2. A return of 0.0 can also mean an absent component, missing values
// or an x past the last point.
double Get_ClcBexa_Component_Difference(int rhs, double x, int a, int b, double factor) {
  const Result_Set& s = g_state.axis;
  const int oa = Get_ClcBexa_Result_Offset(a, 0);
  const int ob = Get_ClcBexa_Result_Offset(b, 0);
  if (oa < 0 || ob < 0 || s.count <= 0 || !s.values || rhs < 0 || rhs >= s.rhs) return 0.0;
  for (int k = 0; k < s.count; ++k) {
    if (s.x[k] > x - 0.0015) {
      const double* v = s.values + rhs * s.Per_Rhs() + static_cast<long>(k) * s.per_point;
      return factor * (v[oa] - v[ob]);
    }
  }
  return 0.0;
}
