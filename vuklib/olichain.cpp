/*
 * Collects points as heap blocks of two doubles and turns them into a row of dimension lines. Both
 * drawing functions sort the points, walk the neighbouring pairs and pass each gap to
 * Single_Dimension, which picks the drawing call by the unit text. They refuse bad input before
 * touching the chain, so the points of a refused chain still have to be freed by the caller.
 */
#include "vuklib/olichain.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "itools/geo2d.h"
#include "itools/olidim.h"
#include "itools/rounding.h"

namespace {

double* Point(const PtrArr* chain, int i) { return static_cast<double*>(PtrArr_Get(chain, i)); }

// -1, 0, 1 for the coordinate k (0 x, 1 y) of two points, ascending.
int Compare_Coordinate(const void* a, const void* b, int k) {
  const double u = static_cast<const double*>(a)[k];
  const double v = static_cast<const double*>(b)[k];
  return u < v ? -1 : u > v ? 1 : 0;
}
int Ascending_X(const void* a, const void* b) { return Compare_Coordinate(a, b, 0); }
int Ascending_Y(const void* a, const void* b) { return Compare_Coordinate(a, b, 1); }
int Descending_X(const void* a, const void* b) { return -Compare_Coordinate(a, b, 0); }
int Descending_Y(const void* a, const void* b) { return -Compare_Coordinate(a, b, 1); }

// One dimension from p to q in the kind the unit text names.
double Single_Dimension(const char* unit_text, const double* p, const double* q, double r,
                        double u, int mode) {
  if (unit_text && std::strcmp(unit_text, "cm") == 0) {
    // A unit this close to zero draws nothing and returns 0. The unit and mode matter only here
    // and for "mm" (mode alone); the plain dimension ignores both.
    if (std::fabs(u) < 0.00001) return 0.0;
    return OliPlot_Dimension_Units(mode, p[0], p[1], q[0], q[1], r, u);
  }
  if (unit_text && std::strcmp(unit_text, "mm") == 0) {
    return OliPlot_Dimension_Tenths(p[0], p[1], q[0], q[1], r, mode);
  }
  return OliPlot_Dimension(p[0], p[1], q[0], q[1], r);
}

// Frees every point and empties the chain.
void Release_Points(PtrArr* chain) {
  // PtrArr_Clear releases only the block of pointers, so the points must go first or they would
  // leak.
  for (int i = 0; i < PtrArr_Count(chain); ++i) std::free(PtrArr_Get(chain, i));
  PtrArr_Clear(chain);
}

}  // namespace

int OliPlot_Point_Chain_Add(PtrArr* chain, double x, double y) {
  if (!chain) return 0;
  auto* point = static_cast<double*>(std::malloc(2 * sizeof(double)));
  if (!point) return 0;
  point[0] = x;
  point[1] = y;
  // Inserting at the count appends. On failure the chain has not taken the point, which is
  // therefore freed here.
  if (!PtrArr_Insert(chain, PtrArr_Count(chain), point)) {
    std::free(point);
    return 0;
  }
  return 1;
}

double OliPlot_Chain_Dimension_Along(PtrArr* chain, const char* unit_text, double x, double y,
                                     double angle, double r, double u, int mode) {
  const int n = PtrArr_Count(chain);
  if (n < 2) return 0.0;
  double lx = x, ly = y;
  // In the turned system the line has one constant y, ly. Giving each point that y drops it at a
  // right angle onto the line: with angle 0 and the line through (0, -1), the point (3, 1) becomes
  // (3, -1).
  Transform_Points_To_Local(&lx, &ly, 1, 0.0, 0.0, angle, 1.0);
  for (int i = 0; i < n; ++i) {
    double* p = Point(chain, i);
    if (!p) continue;
    Transform_Points_To_Local(&p[0], &p[1], 1, 0.0, 0.0, angle, 1.0);
    p[1] = ly;
    Transform_Points_To_Global(&p[0], &p[1], 1, 0.0, 0.0, angle, 1.0);
  }
  // Along x; on an upright line, where all x agree, along y.
  const bool upright = Round_Value(std::fabs(std::cos(angle)), 5) == 0.0;
  // The cosine was rounded because cos(pi / 2) in doubles is tiny but not 0; unrounded, an upright
  // chain would be sorted by rounding noise in x.
  PtrArr_Sort(chain, upright ? Ascending_Y : Ascending_X);

  double result = 0.0;
  for (int i = 0; i + 1 < n; ++i) {
    const double* p = Point(chain, i);
    const double* q = Point(chain, i + 1);
    if (p && q) result = std::max(result, Single_Dimension(unit_text, p, q, r, u, mode));
  }
  Release_Points(chain);
  return result;
}

double OliPlot_Chain_Dimension_Axis(PtrArr* chain, const char* unit_text, int direction, double c,
                                    double r, double u, int mode) {
  static constexpr PtrArr_Item_Compare kOrder[4] = {Descending_X, Descending_Y, Ascending_X,
                                                    Ascending_Y};
  const int n = PtrArr_Count(chain);
  if (n < 2 || direction < 0 || direction > 3) return 0.0;
  PtrArr_Sort(chain, kOrder[direction]);
  // Horizontal chains (0, 2) run along x on y = c, vertical ones along y on x = c.
  const int along = direction % 2;
  // Index of the coordinate set to c: direction 3 gives along = 1 (y) and across = 0 (x).
  const int across = 1 - along;

  double result = 0.0;
  for (int i = 0; i + 1 < n; ++i) {
    double* p = Point(chain, i);
    double* q = Point(chain, i + 1);
    // Measured along the chain only, so points that differ just across it count as one place. A
    // skipped pair is not moved, which is why each drawn pair sets both of its ends to c.
    if (!p || !q || std::fabs(q[along] - p[along]) < 0.00001) continue;
    p[across] = c;
    q[across] = c;
    result = std::max(result, Single_Dimension(unit_text, p, q, r, u, mode));
  }
  Release_Points(chain);
  return result;
}
