// Line tables along members: result values along the members of a
// beam-like view, one row per point in walk order with its station (the
// position along the member), the values of the chosen components and, for
// numbered points, the point number. A member is cut into many short edges,
// so the writer selects rows: those of numbered points ("Randwerte"), those
// holding the extremes of each stretch between numbered points
// ("Extremalwerte") and intermediate rows ("Zwischenwerte") kept by a
// polyline reduction against a deviation limit; it leaves out rows below
// the significance thresholds and rows that repeat the previous one, writes
// a heading when the member changes, marks the extremes of a stretch and
// ends with the minimum and maximum line.
//
// A row holds at most kLineTableColumns values: a longer component list is
// refused. The reduction keeps its intervals on a work list, so a long
// member cannot exhaust the call stack.
//
//   LineTableOptions, LineTableRow, LineTableGroupCheckFn
//   writeLineTable, writeLineTablePaired
#pragma once

#include <cstdint>
#include <cstdio>

#include "geom/box.h"
#include "geom/geometric.h"
#include "viewer/tablesource.h"

class TableFormat;

inline constexpr int kLineTableColumns = 30;

// selectFlags: 0x1 rows of numbered points, 0x2 extreme rows, 0x4
// intermediate rows by the mode in bits 8 to 11 (1 by deviation, 2 by
// distance: selects nothing, other: every row). formatFlags: 0x1 no station
// range in the summary, 0x2 extremes compared by absolute value, 0x4 the
// extremes of extreme rows marked.
struct LineTableOptions {
  int32_t selectFlags = 0;
  int32_t formatFlags = 0;
  const FloatRect* region = nullptr;
  float relativeLimit = 0;
  float absoluteLimit = 0;
  float absoluteDeviation = 0;
  float relativeDeviation = 0;
  float distance = 0;
  float origin = 0;
};

// Row flags.
inline constexpr int32_t kRowNumbered = 0x1000000;
inline constexpr int32_t kRowExtreme = 0x2000000;
inline constexpr int32_t kRowIntermediate = 0x4000000;

// One collected row.
struct LineTableRow {
  float station = 0;
  float values[kLineTableColumns] = {};
  int32_t pointNumber = 0;
  int32_t statuses[kLineTableColumns] = {};
  const Geometric* member = nullptr;
  int32_t flags = 0;
};

// Called on the object before its rows are collected; a result with a bit
// of 0x1003 is returned instead of writing rows.
using LineTableGroupCheckFn = int (*)(Geometric* object, void* userData);

// The whole table block for object (a view part, a group of members or a
// single edge): 1 when written (also when a row failed: the summary and the
// table end are still written), 0 when the components (none, or more than
// kLineTableColumns), the object, the format or the value source are
// missing; nothing is written then. options may be null (every row, no
// thresholds).
int writeLineTable(FILE* file, TableFormat* format, const SelectorList& components, Geometric* object,
                   TableValueSourceFn valueSource, const LineTableOptions* options, LineTableGroupCheckFn groupCheck,
                   void* userData);
// The same with the components in pairs (k and k + n/2 share range k).
int writeLineTablePaired(FILE* file, TableFormat* format, const SelectorList& components, Geometric* object,
                         TableValueSourceFn valueSource, const LineTableOptions* options,
                         LineTableGroupCheckFn groupCheck, void* userData);
