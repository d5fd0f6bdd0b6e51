/*
 * Writes a text table of the points of an object that lie in a clip rectangle and closes it with
 * the minima and maxima. The three entry points hand their arguments to one writer. It walks the
 * elements to write rows and widen the ranges, and walks them once before that when a relative
 * limit needs the largest value of each component. Both walks read points through the same helper
 * and so skip by the same rules. The thresholds and the current row live in shared buffers of
 * viewerGlobals, which other code must leave alone while a table is written.
 */
#include "viewer/pointtable.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geom/point.h"
#include "platform/busy.h"
#include "resview/tableformat.h"
#include "viewer/tableshow.h"
#include "viewer/tablewalk.h"
#include "viewer/viewerstate.h"

using viewer_internal::Walk_Elements;

namespace {

struct PointTable {
  FILE* file;
  TableFormat* format;
  const int32_t* components;
  int n;
  int m;
  Geometric* object;
  const FloatRect* clip;
  TableValueSourceFn source;
  float* thresholds;  // n entries of the work buffer
  MinMax xs, ys;
  MinMaxArray ranges;
};

// The element's point when it has a value source and lies in the clip
// rectangle; its transformed position in at.
Point* Point_In_Clip(const PointTable& t, Geometric* element, Vec2* at) {
  Point* p = t.source(element);
  if (!p) return nullptr;
  Vec3 v = transformPointBy(t.object, p->position());
  *at = {v.x, v.y};
  if (!t.clip || !t.clip->contains(*at)) return nullptr;
  return p;
}

// The element's point in the clip rectangle with its n values and
// statuses; null when the element is to be passed over, with *stop set for
// a status of 2.
Point* Point_Values(const PointTable& t, Geometric* element, Vec2* at, float* values, int* statuses, bool* stop) {
  *stop = false;
  Point* p = Point_In_Clip(t, element, at);
  if (!p) return nullptr;
  // One component that is neither valid nor missing discards the whole point, even when earlier
  // values were good. A missing value keeps the point: its status is stored, and the caller leaves
  // it out of the comparison with the threshold.
  for (int k = 0; k < t.n; ++k) {
    int status = 0;
    values[k] = static_cast<float>(p->valueAt(&status, t.components[k], 0));
    statuses[k] = status;
    if (!(status & (kValueValid | kValueMissing))) {
      *stop = status == kValueStop;
      return nullptr;
    }
  }
  return p;
}

int Write_Point_Table(FILE* file, TableFormat* format, const SelectorList& components, Geometric* object,
                      const FloatRect* clipRect, TableValueSourceFn valueSource, float relativeLimit,
                      float absoluteLimit, bool paired, bool titleLimits) {
  if (!file || !format || !components.selectors || components.count < 1 || !object || !valueSource) return 0;
  const int n = components.count;
  const int m = paired ? n / 2 : n;
  TableScratch& work = viewerGlobals.workBuffer;
  TableScratch& row = viewerGlobals.rowBuffer;
  // Both buffers are sized before a pointer into them is taken, as growing may move the data. A
  // row holds x and y in front of the n values, hence n + 2 here and the pointers shifted by 2
  // further down.
  work.ensure(static_cast<size_t>(n));
  row.ensure(static_cast<size_t>(n) + 2);
  PointTable t{file, format, components.selectors, n, m, object, clipRect, valueSource, work.values.data(),
               {}, {}, MinMaxArray::init(m)};

  setObjectTitleCell(format, object);
  setViewPartTitleCell(format);
  if (titleLimits) {
    setLimitsTitleCell(format, relativeLimit, absoluteLimit);
  } else {
    int section, line;
    if (tableTitleCell(format, 2, &section, &line)) format->clearTitleLine(section, line);
  }
  std::vector<float> minima(static_cast<size_t>(m) + 2, 0.0f), maxima(static_cast<size_t>(m) + 2, 0.0f);
  // Zeros hold the place of the summary until the walk is done; the second call puts in the real
  // ends before the table end is written.
  setTableSummaryLines(format, m + 2, minima.data(), maxima.data());
  format->writeTableHead(file, false);

  viewer_internal::WaitScope wait;
  std::fill_n(t.thresholds, n, 0.0f);
  float* values = row.values.data() + 2;
  int* statuses = row.statuses.data() + 2;
  if (relativeLimit > 0) {
    std::vector<float> largest(static_cast<size_t>(n), 0.0f);
    Walk_Elements(object, [&](Geometric* element) {
      Vec2 at;
      bool stop;
      if (!Point_Values(t, element, &at, values, statuses, &stop)) return !stop;
      for (int k = 0; k < n; ++k)
        if (statuses[k] & kValueValid) largest[k] = std::max(largest[k], std::fabs(values[k]));
      return true;
    });
    // The limit is a per cent: a largest value of 50 with a limit of 10 gives 50 * 10 * 0.01 = 5.
    // A component that is zero throughout gets 0.001, because a threshold of 0 would let its zeros
    // list every point.
    for (int k = 0; k < n; ++k)
      t.thresholds[k] = largest[k] > 0 ? largest[k] * relativeLimit * 0.01f : 0.001f;
  }
  // The larger limit wins: 5 from the per cent and 8 as the absolute limit give 8.
  if (absoluteLimit > 0)
    for (int k = 0; k < n; ++k) t.thresholds[k] = std::max(t.thresholds[k], absoluteLimit);

  Walk_Elements(object, [&](Geometric* element) {
    Vec2 at;
    bool stop;
    if (!Point_Values(t, element, &at, values, statuses, &stop)) return !stop;
    bool significant = false;
    for (int k = 0; k < n; ++k)
      if ((statuses[k] & kValueValid) && std::fabs(values[k]) >= t.thresholds[k]) significant = true;
    // Extents and ranges grow before the threshold decides, so the closing lines also cover points
    // that get no row.
    t.xs.include(at.x);
    t.ys.include(at.y);
    viewer_internal::Widen_Ranges(t.ranges, m, values, statuses, n);
    if (!significant) return true;
    row.values[0] = at.x;
    row.values[1] = at.y;
    row.statuses[0] = row.statuses[1] = kValueValid;
    const int number = element->number();
    const int ok = writeTableRow(file, format, 0, &number, 1, row.values.data(), n + 2, row.statuses.data());
    Call_Busy();
    return ok != 0;
  });

  minima[0] = t.xs.empty ? 0 : t.xs.min;
  minima[1] = t.ys.empty ? 0 : t.ys.min;
  maxima[0] = t.xs.empty ? 0 : t.xs.max;
  maxima[1] = t.ys.empty ? 0 : t.ys.max;
  viewer_internal::Range_Ends(t.ranges, m, minima.data() + 2, maxima.data() + 2);
  setTableSummaryLines(format, m + 2, minima.data(), maxima.data());
  format->writeTableEnd(file);
  return 1;
}

}  // namespace

int writePointTable(FILE* file, TableFormat* format, const SelectorList& components, Geometric* object,
                    const FloatRect* clipRect, TableValueSourceFn valueSource, float relativeLimit,
                    float absoluteLimit) {
  return Write_Point_Table(file, format, components, object, clipRect, valueSource, relativeLimit, absoluteLimit,
                           false, true);
}

int writePointTablePaired(FILE* file, TableFormat* format, const SelectorList& components, Geometric* object,
                          const FloatRect* clipRect, TableValueSourceFn valueSource, float relativeLimit,
                          float absoluteLimit) {
  return Write_Point_Table(file, format, components, object, clipRect, valueSource, relativeLimit, absoluteLimit,
                           true, true);
}

int showPointTable(const char* title, int sheetFlags, TableFormat* format, const SelectorList& components,
                   Geometric* object, const FloatRect* clipRect, TableValueSourceFn valueSource,
                   const OLITableHooks* hooks, OLITable** publishedTable) {
  return showTableThroughFile(title, sheetFlags, hooks, publishedTable, [&](FILE* file) {
    // With both limits 0 the thresholds stay 0, so a point is listed as soon as one of its values
    // is valid.
    Write_Point_Table(file, format, components, object, clipRect, valueSource, 0, 0, false, false);
  });
}
