// Point tables: for every point of a view object (each element whose value
// source gives a point, typically the vertices of an area model) its
// number, its position (x, y) and the values of the chosen result
// components. Points outside the clip rectangle are left out; a point is
// listed only when one of its values reaches its threshold (a per cent of
// the component's largest absolute value, and an absolute limit). The
// table ends with the minimum and maximum line over all points inside the
// clip rectangle.
//
//   writePointTable, writePointTablePaired, showPointTable
#pragma once

#include <cstdio>

#include "geom/box.h"
#include "geom/geometric.h"
#include "viewer/tablesource.h"

class TableFormat;
struct OLITable;
struct OLITableHooks;

// The whole table block into the open file; 0 when the format, the
// components, the object or the value source is missing, else 1 (also
// when a row failed or a value request stopped the walk: the summary and
// the table end are written all the same). A null clip rectangle admits
// nothing.
int writePointTable(FILE* file, TableFormat* format, const SelectorList& components, Geometric* object,
                    const FloatRect* clipRect, TableValueSourceFn valueSource, float relativeLimit,
                    float absoluteLimit);
// The same with the components in pairs: k and k + n/2 share range k.
int writePointTablePaired(FILE* file, TableFormat* format, const SelectorList& components, Geometric* object,
                          const FloatRect* clipRect, TableValueSourceFn valueSource, float relativeLimit,
                          float absoluteLimit);
// The table without thresholds written into "TAB.TMP" and shown in the table
// window; 0 when the file cannot be named or opened, else the result of
// removing "TAB.TMP" (0 when removed).
int showPointTable(const char* title, int sheetFlags, TableFormat* format, const SelectorList& components,
                   Geometric* object, const FloatRect* clipRect, TableValueSourceFn valueSource,
                   const OLITableHooks* hooks, OLITable** publishedTable);
