/*
 * Writes one line table in two walks over the edges of an object. Write_Line_Table fills a
 * LineTableContext that the helpers share, prints the head, and lets collectEdgeMaxima find the
 * largest value per component, from which the tolerances and thresholds follow; these must be set
 * before a row is judged. writeLineTableGroup then prints a single edge directly, or collects a
 * group's rows in viewerGlobals.lineRows, has Select_Rows flag them when options are given, and
 * hands them to Print_Row. Ranges gathered on the way become the summary at the table end.
 */
#include "viewer/linetable.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <new>
#include <utility>
#include <vector>

#include "feview/felinecut.h"
#include "geom/point.h"
#include "geom/segment.h"
#include "platform/busy.h"
#include "resview/tableformat.h"
#include "viewer/tablewalk.h"
#include "viewer/viewerstate.h"

using viewer_internal::Walk_Elements;

namespace {

constexpr int kGroupFailed = 0x1000;
constexpr int kGroupCheckBits = 0x1003;

// Checked downcast through the class description: null for a null pointer and for an object of
// another class, so callers can test and use the result in one step.
template <typename T>
T* As(Geometric* g) {
  return g && g->isKindOf(&T::staticClassDesc) ? static_cast<T*>(g->castdown(&T::staticClassDesc)) : nullptr;
}

struct LineTableContext {
  FILE* file = nullptr;
  TableFormat* format = nullptr;
  const int32_t* components = nullptr;
  int n = 0;
  // Number of ranges: n, or n / 2 when paired. Component k uses range k % m, so with n = 4 and m =
  // 2 components 0 and 2 share range 0.
  int m = 0;
  TableValueSourceFn source = nullptr;
  const LineTableOptions* options = nullptr;
  const FloatRect* region = nullptr;
  MinMax stations;
  MinMaxArray ranges;
  // Far from any real station, so the first row cannot count as a repeat.
  float previousStation = FLT_MAX;
  float previousValues[kLineTableColumns] = {};
  float tolerance[kLineTableColumns] = {};
  float threshold[kLineTableColumns] = {};
  const Geometric* member = nullptr;
  bool headings = false;
  LineTableGroupCheckFn groupCheck = nullptr;
  void* userData = nullptr;
  // Edge ends met by the first pass: the room the rows need.
  size_t pointCount = 0;
};

// The point of an edge end that the table uses: it has a value source and
// lies in the region.
Point* Table_Point(const LineTableContext& t, Point* end) {
  Point* p = end ? t.source(end) : nullptr;
  if (!p) return nullptr;
  // Only x and y are tested; z plays no part in the region.
  if (t.region) {
    Vec3 v = p->position();
    if (!t.region->contains(Vec2{v.x, v.y})) return nullptr;
  }
  return p;
}

// The n values and statuses of p; the first status with neither 0x1 nor
// 0x8 answers it (0 when every one is usable).
int Request(const LineTableContext& t, const Point* p, float* values, int32_t* statuses) {
  for (int k = 0; k < t.n; ++k) {
    int status = 0;
    values[k] = static_cast<float>(p->valueAt(&status, t.components[k], 0));
    statuses[k] = status;
    // A status of 0 is unusable too but would read as success, so -1 replaces it. Entries after k
    // are not filled, so the caller must not read the arrays after a nonzero result.
    if (!(status & (kValueValid | kValueMissing))) return status ? status : -1;
  }
  return 0;
}

// The number of a point: its component 2, truncated; a request that is not
// valid gives no number.
int32_t Point_Number(const Point* p) {
  int status = 0;
  long double v = p->valueAt(&status, 2, 0);
  // The bound of 2e9 keeps the cast inside the int32_t range; 17.9 becomes 17. The fallback 0
  // means no number, because callers treat only values of 1 and above as numbers.
  return (status & kValueValid) && std::isfinite(static_cast<double>(v)) && std::fabs(v) < 2e9
             ? static_cast<int32_t>(v)
             : 0;
}

// First pass: the largest absolute value per component.
void collectEdgeMaxima(LineTableContext& t, Geometric* object, float* largest) {
  float values[kLineTableColumns];
  int32_t statuses[kLineTableColumns];
  Walk_Elements(object, [&](Geometric* element) {
    auto* edge = As<LineSegment>(element);
    if (!edge) return true;
    for (Point* end : {edge->fromPoint(), edge->toPoint()}) {
      Point* p = Table_Point(t, end);
      if (!p) continue;
      // Counted before the values are requested, and once per edge end, so a point shared by two
      // edges counts twice. The count only sizes the reservation; the row array can still grow
      // beyond it.
      ++t.pointCount;
      int failed = Request(t, p, values, statuses);
      if (failed == kValueStop) return false;
      if (failed) continue;
      for (int k = 0; k < t.n; ++k)
        if (statuses[k] & kValueValid) largest[k] = std::max(largest[k], std::fabs(values[k]));
    }
    return true;
  });
}

// One valid component at or above its threshold is enough. With a threshold of 0 even a valid 0
// passes, while a row without a valid value never does.
bool Significant(const LineTableContext& t, const float* values, const int32_t* statuses) {
  for (int k = 0; k < t.n; ++k)
    if ((statuses[k] & kValueValid) && std::fabs(values[k]) >= t.threshold[k]) return true;
  return false;
}

// Same station within 0.001 and every value within its tolerance of the last printed row. The
// negated comparisons make a NaN count as different, so such a row is not dropped as a repeat.
bool Repeats(const LineTableContext& t, float station, const float* values) {
  if (!(std::fabs(station - t.previousStation) <= 0.001f)) return false;
  for (int k = 0; k < t.n; ++k)
    if (!(std::fabs(values[k] - t.previousValues[k]) <= t.tolerance[k])) return false;
  return true;
}

// Prints one row by the printing rule; 0 when it was written or passed
// over, kGroupFailed when writing failed. widen: the row widens the ranges
// when printed (rows of a single edge).
int Print_Row(LineTableContext& t, const LineTableRow& row, bool widen) {
  if (!Significant(t, row.values, row.statuses)) return 0;
  const bool repeats = Repeats(t, row.station, row.values);
  // The member change is tested before the repeat: the first row of a new member is printed under
  // its heading even when it equals the last row of the previous member, as it can at a shared
  // point.
  if (t.headings && row.member && row.member != t.member) {
    if (!writeMemberHeading(t.file, t.format, row.member)) return kGroupFailed;
    t.member = row.member;
  } else if (repeats) {
    return 0;
  }
  if (widen) {
    t.stations.include(row.station);
    viewer_internal::Widen_Ranges(t.ranges, t.m, row.values, row.statuses, t.n);
  }
  // Updated only for printed rows. Skipped rows do not move the reference, so a slow drift adds up
  // until it exceeds the tolerance and a row appears.
  t.previousStation = row.station;
  std::copy_n(row.values, t.n, t.previousValues);
  float values[kLineTableColumns + 1];
  int statuses[kLineTableColumns + 1];
  values[0] = row.station;
  statuses[0] = kValueValid;
  std::copy_n(row.values, t.n, values + 1);
  std::copy_n(row.statuses, t.n, statuses + 1);
  int ok = row.pointNumber >= 1
               ? writeTableRow(t.file, t.format, 0, &row.pointNumber, 1, values, t.n + 1, statuses)
               : writeTableRow(t.file, t.format, 1, nullptr, 0, values, t.n + 1, statuses);
  Call_Busy();
  return ok ? 0 : kGroupFailed;
}

bool Any_Valid(const LineTableContext& t, const LineTableRow& row) {
  for (int k = 0; k < t.n; ++k)
    if (row.statuses[k] & kValueValid) return true;
  return false;
}

// Douglas-Peucker over the stations of rows a .. b: rows that deviate from
// the chord by more than the allowance are flagged. The intervals wait on
// a work list instead of the call stack.
void reduceLineTableRows(const LineTableContext& t, std::vector<LineTableRow>& rows, int a, int b,
                         const MinMaxArray& stretch) {
  const LineTableOptions& o = *t.options;
  float allowance[kLineTableColumns];
  for (int j = 0; j < t.n; ++j) {
    const MinMax& r = stretch[j % t.m];
    const float span = r.empty ? 0 : r.max - r.min;
    // The relative deviation is a percentage of the stretch's range: 5 with a span of 40 allows 2.
    // The floor of 0.001 keeps the allowance above zero, since deviations are divided by it below.
    allowance[j] = std::max({t.tolerance[j], std::max(std::fabs(o.absoluteDeviation), 0.001f),
                             std::fabs(o.relativeDeviation) * 0.01f * span});
  }
  std::vector<std::pair<int, int>> work{{a, b}};
  while (!work.empty()) {
    auto [from, to] = work.back();
    work.pop_back();
    const LineTableRow& ra = rows[static_cast<size_t>(from)];
    const LineTableRow& rb = rows[static_cast<size_t>(to)];
    const long double xa = ra.station, xb = rb.station;
    // Ends at the same station would otherwise divide by zero.
    const long double scale = xa == xb ? 0.5L : 1.0L / (xb - xa);
    long double largest = 0;
    int candidate = -1;
    for (int k = from + 1; k < to; ++k) {
      const LineTableRow& r = rows[static_cast<size_t>(k)];
      const long double xk = r.station;
      for (int j = 0; j < t.n; ++j) {
        if (!(r.statuses[j] & kValueValid)) continue;
        // Value of the chord at xk. Between station 0 with value 0 and station 4 with value 8,
        // station 1 gives (0 * 3 + 8 * 1) / 4 = 2; a row value of 3 with an allowance of 0.5 then
        // deviates by 2 allowances.
        const long double f = (ra.values[j] * (xb - xk) + rb.values[j] * (xk - xa)) * scale;
        const long double d = std::fabs(r.values[j] - f) / allowance[j];
        if (d > largest) {
          largest = d;
          candidate = k;
        }
      }
    }
    if (candidate < 0 || largest <= 1) continue;
    rows[static_cast<size_t>(candidate)].flags |= kRowIntermediate;
    // The candidate ends both halves, and a half is queued only if it has a row inside. Each half
    // is shorter than its parent, so the loop ends; the order of work does not matter because
    // flags are only added.
    if (candidate < to - 1) work.emplace_back(candidate, to);
    if (candidate > from + 1) work.emplace_back(from, candidate);
  }
}

bool Equal_Within(float a, float b, float tol, bool absolute) {
  return absolute ? std::fabs(std::fabs(a) - std::fabs(b)) <= tol : std::fabs(a - b) <= tol;
}

// The selection of rows a .. b, a stretch between numbered points.
void Select_Stretch(const LineTableContext& t, std::vector<LineTableRow>& rows, int a, int b,
                    const MinMaxArray& stretch) {
  const LineTableOptions& o = *t.options;
  const bool absolute = (o.formatFlags & 0x2) != 0;
  if (o.selectFlags & 0x2) {
    for (int r = a; r <= b; ++r) {
      for (int k = 0; k < t.n; ++k) {
        const LineTableRow& row = rows[static_cast<size_t>(r)];
        const float v = row.values[k];
        const float tol = t.tolerance[k];
        if (!(row.statuses[k] & kValueValid) || !(tol < std::fabs(v))) continue;
        const MinMax& e = stretch[k % t.m];
        if (e.empty || !(Equal_Within(v, e.min, tol, absolute) || Equal_Within(v, e.max, tol, absolute))) continue;
        // An extreme reached by several rows is shown once, preferably on a row that is selected
        // anyway. If rows 3 and 7 both hold the maximum 12 and only 7 is flagged, both passes
        // choose 7; if neither is flagged, row 3 is flagged first and row 7 then finds it.
        int target = r;
        for (int j = a; j <= b; ++j) {
          const LineTableRow& other = rows[static_cast<size_t>(j)];
          if (other.flags && (other.statuses[k] & kValueValid) && Equal_Within(other.values[k], v, tol, absolute)) {
            target = j;
            break;
          }
        }
        rows[static_cast<size_t>(target)].flags |= kRowExtreme;
      }
    }
  }
  if (o.selectFlags & 0x4) {
    const int mode = (o.selectFlags >> 8) & 0xF;
    int p = a;
    for (int j = a; j <= b; ++j) {
      // Splits the stretch at rows already flagged, so that those serve as fixed ends of the
      // reduction; the last row closes the final piece.
      if (!((rows[static_cast<size_t>(j)].flags && j > p) || j == b)) continue;
      if (mode == 1) {
        int from = p, to = j;
        // Only the first piece can start at an unflagged row, and only the last can end at one.
        // The reduction needs fixed ends, so the nearest row with a valid value is flagged and
        // taken instead.
        if (!rows[static_cast<size_t>(from)].flags) {
          for (int i = from; i <= to && (i == from || !rows[static_cast<size_t>(i)].flags); ++i) {
            if (Any_Valid(t, rows[static_cast<size_t>(i)])) {
              rows[static_cast<size_t>(i)].flags = kRowIntermediate;
              from = i;
              break;
            }
          }
        }
        if (!rows[static_cast<size_t>(to)].flags) {
          for (int i = to; i > from; --i) {
            if (Any_Valid(t, rows[static_cast<size_t>(i)])) {
              rows[static_cast<size_t>(i)].flags |= kRowIntermediate;
              to = i;
              break;
            }
          }
        }
        if (to > from + 1) reduceLineTableRows(t, rows, from, to, stretch);
      } else if (mode != 2) {
        for (int i = p; i <= j; ++i)
          if (Any_Valid(t, rows[static_cast<size_t>(i)])) rows[static_cast<size_t>(i)].flags |= kRowIntermediate;
      }
      p = j;
    }
  }
  if (o.formatFlags & 0x4) {
    for (int r = a; r <= b; ++r) {
      LineTableRow& row = rows[static_cast<size_t>(r)];
      if (!(row.flags & kRowExtreme)) continue;
      for (int k = 0; k < t.n; ++k) {
        const float v = row.values[k];
        const float tol = t.tolerance[k];
        const MinMax& e = stretch[k % t.m];
        if (!(row.statuses[k] & kValueValid) || e.empty || !(tol < std::fabs(v)) || !(tol < e.max - e.min)) continue;
        // A minimum is marked only when negative and a maximum only when positive: in a stretch
        // from 3 to 12 just the 12 is marked, from -4 to 12 both are.
        if ((v <= -tol && std::fabs(v - e.min) <= tol) || (v >= tol && std::fabs(v - e.max) <= tol))
          row.statuses[k] |= kValueMarked;
      }
    }
  }
}

void Select_Rows(const LineTableContext& t, std::vector<LineTableRow>& rows) {
  const int count = static_cast<int>(rows.size());
  MinMaxArray stretch = MinMaxArray::init(t.m);
  int a = 0;
  for (int i = 0; i < count; ++i) {
    LineTableRow& row = rows[static_cast<size_t>(i)];
    viewer_internal::Widen_Ranges(stretch, t.m, row.values, row.statuses, t.n);
    const bool numbered = row.pointNumber >= 1;
    if (numbered && (t.options->selectFlags & 0x1)) row.flags |= kRowNumbered;
    // A numbered row closes the stretch it ends, and the next begins one row later: with numbered
    // rows 0, 4 and 9 of ten, the stretches are 0 .. 4 and 5 .. 9. Its values are already in the
    // range, and its flag is set before Select_Stretch looks for flagged rows.
    if ((numbered && i != a) || i == count - 1) {
      Select_Stretch(t, rows, a, i, stretch);
      stretch = MinMaxArray::init(t.m);
      a = i + 1;
    }
  }
}

// The row of end e (0 start, 1 end) of the edge: false when the point has
// no value source or lies outside the region. *valid: a value is valid;
// *stop: a status has the bit 0x2.
bool Edge_End_Row(const LineTableContext& t, LineSegment* edge, int e, LineTableRow* row, bool* valid,
                  bool* stop) {
  Point* p = Table_Point(t, e == 0 ? edge->fromPoint() : edge->toPoint());
  if (!p) return false;
  *row = LineTableRow();
  row->station = e == 0 ? edge->startStation() : edge->endStation();
  row->pointNumber = Point_Number(p);
  row->member = As_Geometric(edge->descriptorKey());
  *valid = *stop = false;
  // Unlike Request, this goes on past an unusable value, so a row with some valid components keeps
  // them and every status is filled.
  for (int k = 0; k < t.n; ++k) {
    int status = 0;
    row->values[k] = static_cast<float>(p->valueAt(&status, t.components[k], 0));
    row->statuses[k] = status;
    *valid = *valid || (status & kValueValid);
    *stop = *stop || (status & kValueStop);
  }
  return true;
}

// Appends a collected row; false when the array could not grow.
bool appendLineTableRow(std::vector<LineTableRow>& rows, const LineTableRow& row) {
  try {
    // Grown geometrically: steps of a fixed size copy a long member's rows over and over.
    rows.push_back(row);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// Rows of every edge of the group, in walk order; false when the array
// could not grow (the group is abandoned).
bool collectEdgeRows(const LineTableContext& t, Geometric* group, std::vector<LineTableRow>& rows) {
  bool grown = true;
  Walk_Elements(group, [&](Geometric* element) {
    auto* edge = As<LineSegment>(element);
    if (!edge) return true;
    for (int e = 0; e < 2; ++e) {
      LineTableRow row;
      bool valid, stop;
      if (!Edge_End_Row(t, edge, e, &row, &valid, &stop)) continue;
      if (valid && !appendLineTableRow(rows, row)) {
        grown = false;
        return false;
      }
      // Tested after the append, so the row that carries the stop is still kept if it has a valid
      // value.
      if (stop) return false;
    }
    return true;
  });
  return grown;
}

// End e (0 start, 1 end) of a single edge, printed at once; it widens the
// table's ranges only when printed. kGroupFailed when writing failed.
int writeLineTableRow(LineTableContext& t, LineSegment* edge, int e) {
  LineTableRow row;
  bool valid, stop;
  if (!Edge_End_Row(t, edge, e, &row, &valid, &stop)) return 0;
  // valid needs no test here: Print_Row passes over a row without a valid value.
  return Print_Row(t, row, true);
}

// Returns 0 when done, kGroupFailed when writing failed, 2 when the object is no group or memory
// ran out, or the group check's own result. A single edge skips both the check and the row
// selection.
int writeLineTableGroup(LineTableContext& t, Geometric* object) {
  if (auto* edge = As<LineSegment>(object)) {
    for (int e = 0; e < 2; ++e)
      if (writeLineTableRow(t, edge, e)) return kGroupFailed;
    return 0;
  }
  if (!object->asGroup()) return 2;
  if (t.groupCheck) {
    const int check = t.groupCheck(object, t.userData);
    if (check & kGroupCheckBits) return check;
  }
  // The array is shared through viewerGlobals, so a second line table must not be started while
  // this one is still using its rows.
  std::vector<LineTableRow>& rows = viewerGlobals.lineRows;
  rows.clear();
  try {
    rows.reserve(t.pointCount);
  } catch (const std::bad_alloc&) {
    return 2;
  }
  if (!collectEdgeRows(t, object, rows)) return 2;
  // Ranges come from all collected rows before the selection, so the summary also covers rows that
  // are not printed. Print_Row is therefore told not to widen them again.
  for (const LineTableRow& row : rows) {
    t.stations.include(row.station);
    viewer_internal::Widen_Ranges(t.ranges, t.m, row.values, row.statuses, t.n);
  }
  if (t.options) Select_Rows(t, rows);
  for (const LineTableRow& row : rows) {
    if (t.options && !row.flags) continue;
    if (Print_Row(t, row, false)) return kGroupFailed;
  }
  return 0;
}

int Write_Line_Table(FILE* file, TableFormat* format, const SelectorList& components, Geometric* object,
                     TableValueSourceFn valueSource, const LineTableOptions* options,
                     LineTableGroupCheckFn groupCheck, void* userData, bool paired) {
  if (!file || !format || !components.selectors || components.count < 1 || !object || !valueSource) return 0;
  // A row holds at most this many values.
  if (components.count > kLineTableColumns) return 0;
  LineTableContext t;
  t.file = file;
  t.format = format;
  t.components = components.selectors;
  t.n = components.count;
  t.m = paired ? t.n / 2 : t.n;
  t.source = valueSource;
  t.options = options;
  t.region = options ? options->region : nullptr;
  t.ranges = MinMaxArray::init(t.m);
  t.headings = object->number() <= 0;
  t.groupCheck = groupCheck;
  t.userData = userData;
  viewerGlobals.workBuffer.ensure(3 * static_cast<size_t>(t.n));

  int section, line;
  if (auto* cut = As<FEViewLineCut>(object)) {
    if (tableTitleCell(format, 0, &section, &line)) setLineCutTitleCell(format, section, line, cut);
  } else {
    setObjectTitleCell(format, object);
  }
  setViewPartTitleCell(format);
  setLimitsTitleCell(format, options ? options->relativeLimit : 0, options ? options->absoluteLimit : 0);

  // The summary has one extra leading column for the station range unless formatFlags has 0x1; s
  // shifts the component columns behind it.
  const int s = options && (options->formatFlags & 0x1) ? 0 : 1;
  std::vector<float> minima(static_cast<size_t>(t.m + s), 0.0f), maxima(static_cast<size_t>(t.m + s), 0.0f);
  setTableSummaryLines(format, t.m + s, minima.data(), maxima.data());
  // The ranges are not known yet, so the head goes out with zeros in the summary lines; they are
  // set again with the real ends before the table end is written.
  format->writeTableHead(file, false);

  float largest[kLineTableColumns] = {};
  collectEdgeMaxima(t, object, largest);
  for (int k = 0; k < t.n; ++k) {
    // With a largest value of 250 the tolerance is 0.025, and a relative limit of 5 percent gives
    // the threshold 12.5. An absolute limit of 20 raises that to 20, one of 10 leaves it.
    t.tolerance[k] = 0.0001f * largest[k];
    t.threshold[k] = options ? options->relativeLimit * 0.01f * largest[k] : 0;
    if (options && options->absoluteLimit > 0) t.threshold[k] = std::max(t.threshold[k], options->absoluteLimit);
  }
  {
    viewer_internal::WaitScope wait;
    writeLineTableGroup(t, object);
  }
  if (s == 1) {
    minima[0] = t.stations.empty ? 0 : t.stations.min;
    maxima[0] = t.stations.empty ? 0 : t.stations.max;
  }
  viewer_internal::Range_Ends(t.ranges, t.m, minima.data() + s, maxima.data() + s);
  setTableSummaryLines(format, t.m + s, minima.data(), maxima.data());
  format->writeTableEnd(file);
  return 1;
}

}  // namespace

int writeLineTable(FILE* file, TableFormat* format, const SelectorList& components, Geometric* object,
                   TableValueSourceFn valueSource, const LineTableOptions* options, LineTableGroupCheckFn groupCheck,
                   void* userData) {
  return Write_Line_Table(file, format, components, object, valueSource, options, groupCheck, userData, false);
}

int writeLineTablePaired(FILE* file, TableFormat* format, const SelectorList& components, Geometric* object,
                         TableValueSourceFn valueSource, const LineTableOptions* options,
                         LineTableGroupCheckFn groupCheck, void* userData) {
  return Write_Line_Table(file, format, components, object, valueSource, options, groupCheck, userData, true);
}
