/*
 * Translates between the solver's result points and the sections of the chain, in both directions.
 * Each public function picks one family of points, whose tables are fetched anew on every call,
 * and hands it to one of two shared searches. Both searches go by the solver segment a point lies
 * in and use the same tolerance of half a grid step.
 */
#include "bexalib/respoint.h"

#include <cmath>

#include "bexacalc/clcbexa.h"
#include "bexalib/system0.h"

namespace {

// One family of result points: its positions, count and segments.
struct Family {
  const double* x = nullptr;
  int count = 0;
  ClcBexa_Interval_Data* const* segments = nullptr;
};

using Results_Fn = void (*)(double**, double**, int*, int*, int*);
using Segments_Fn = ClcBexa_Interval_Data** (*)();

// Two of the five outputs are needed only to satisfy the getter's signature. Without positions the
// count is forced to 0, so a search over the points never starts.
Family Get_Family(Results_Fn results, Segments_Fn segments) {
  Family f;
  double* x = nullptr;
  double* values = nullptr;
  int count = 0, rhs = 0, per_point = 0;
  results(&x, &values, &count, &rhs, &per_point);
  f.x = x;
  f.count = x ? count : 0;
  f.segments = segments();
  return f;
}

// The segment decides, not the position: with sections 0..2 and 2..6, a point at x = 2 in segment
// [2, 4] fails the end test of the first section and goes to the second.
Abschnitt* Point_To_Section(const Family& f, int k, double* x, double* local, int* index) {
  if (k < 0 || !f.x || k >= f.count || !f.segments || !f.segments[k]) return nullptr;
  const ClcBexa_Interval_Data* seg = f.segments[k];
  const double half = Get_ClcBexa_Grid_Step() / 2.0;
  int i = 0;
  for (Abschnitt* r = First_Abschnitt(); r; r = r->next, ++i) {
    if (r->start_x <= seg->xa + half && r->start_x + r->length >= seg->xe - half) {
      const double px = f.x[k];
      if (x) *x = px;
      // Not clamped: a segment may overhang the section by half a grid step, so local can lie
      // slightly outside 0..1.
      if (local) *local = r->length != 0.0 ? (px - r->start_x) / r->length : 0.0;
      if (index) *index = i;
      return r;
    }
  }
  return nullptr;
}

// Takes the first segment inside the section that holds the clamped x, then its nearest point.
// Where two segments meet within a section the earlier one therefore wins.
int Section_To_Point(const Family& f, const Abschnitt* section, double x, double* x_out,
                     double* local) {
  if (!section || !f.x || !f.segments) return -1;
  const double start = section->start_x;
  const double end = start + section->length;
  if (x < start) x = start;
  if (x > end) x = end;
  const double q = Get_ClcBexa_Grid_Step();
  const double half = q / 2.0;
  // Much tighter than half: it only lets an x that rounding puts just beyond a segment's end still
  // count as inside.
  const double slack = 0.001 * q;
  int best = -1;
  for (int j = 0; j < f.count && f.segments[j]; ++j) {
    const ClcBexa_Interval_Data* seg = f.segments[j];
    if (seg->xa < start - half || seg->xe > end + half) continue;
    if (x < seg->xa - slack || x > seg->xe + slack) continue;
    // The points of this segment that follow: the nearest wins, the earlier on a tie.
    best = j;
    // The points of a segment lie next to each other in the table, so the first foreign segment
    // ends the scan.
    for (int k = j + 1; k < f.count && f.segments[k] == seg; ++k)
      if (std::fabs(f.x[k] - x) < std::fabs(f.x[best] - x)) best = k;
    break;
  }
  if (best < 0) return -1;
  if (x_out) *x_out = f.x[best];
  if (local) *local = section->length != 0.0 ? (f.x[best] - start) / section->length : 0.0;
  return best;
}

// Positions and segments share the index k, so both getters must belong to the same family.
Family Axis() { return Get_Family(Get_ClcBexa_Results, Get_ClcBexa_Point_Segments); }
Family Supports() {
  return Get_Family(Get_ClcBexa_BoundCond_Results, Get_ClcBexa_BoundCond_Segments);
}
Family Springs() {
  return Get_Family(Get_ClcBexa_SpringCond_Results, Get_ClcBexa_SpringCond_Segments);
}

}  // namespace

Abschnitt* Find_Abschnitt_At_ResultPoint(int k, double* x, double* local, int* index) {
  return Point_To_Section(Axis(), k, x, local, index);
}

Abschnitt* Find_Abschnitt_At_BoundCondPoint(int k, double* x, double* local, int* index) {
  return Point_To_Section(Supports(), k, x, local, index);
}

Abschnitt* Find_Abschnitt_At_SpringCondPoint(int k, double* x, double* local, int* index) {
  return Point_To_Section(Springs(), k, x, local, index);
}

int Find_ResultPoint_In_Abschnitt(const Abschnitt* section, double x, double* x_out,
                                  double* local) {
  return Section_To_Point(Axis(), section, x, x_out, local);
}

int Find_BoundCondPoint_In_Abschnitt(const Abschnitt* section, double x, double* x_out,
                                     double* local) {
  return Section_To_Point(Supports(), section, x, x_out, local);
}

int Find_SpringCondPoint_In_Abschnitt(const Abschnitt* section, double x, double* x_out,
                                      double* local) {
  return Section_To_Point(Springs(), section, x, x_out, local);
}
