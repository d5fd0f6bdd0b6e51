// Grid and element tables over area models: values at the points of a
// regular grid laid over the model, each grid point located inside the
// element that holds it (point grid); the smallest and largest values of
// the elements that overlap each box between neighbouring grid lines (box
// grid); and one row per element with its element values (element table).
// The grids are the geometry library's; a step of 0 gives one line in that
// direction.
//
//   writePointGridTable, writePointGridTablePaired, showPointGridTable
//   writeBoxGridTable, writeBoxGridTablePaired, showBoxGridTable
//   writeElementTable, writeElementTablePaired, kElementRowsWithoutNumber
#pragma once

#include <cstdio>

#include "geom/box.h"
#include "geom/geogroup.h"
#include "viewer/tablesource.h"

class TableFormat;
struct OLITable;
struct OLITableHooks;

// Flag of an element table: rows without the element number.
inline constexpr int kElementRowsWithoutNumber = 0x100;

// 0 when the format, the components, the object or the locator is missing
// (nothing written), else 1; a failed row is cut short and the next follow.
int writePointGridTable(FILE* file, TableFormat* format, const SelectorList& components, Geometric* object,
                        const FloatRect& rect, const Vec2& steps, const Vec2& origins, TableLocatorFn locator,
                        TableRectFn elementRect);
int writePointGridTablePaired(FILE* file, TableFormat* format, const SelectorList& components, Geometric* object,
                              const FloatRect& rect, const Vec2& steps, const Vec2& origins, TableLocatorFn locator,
                              TableRectFn elementRect);
// Written into "TAB.TMP" and shown in the table window; 0 when the file
// cannot be named or opened or the locator is missing, else the result of
// removing "TAB.TMP" (0 when removed).
int showPointGridTable(const char* title, int sheetFlags, TableFormat* format, const SelectorList& components,
                       Geometric* object, const FloatRect& rect, const Vec2& steps, const Vec2& origins,
                       TableLocatorFn locator, TableRectFn elementRect, const OLITableHooks* hooks,
                       OLITable** publishedTable);

// The same for the box grid with the intersection function.
int writeBoxGridTable(FILE* file, TableFormat* format, const SelectorList& components, Geometric* object,
                      const FloatRect& rect, const Vec2& steps, const Vec2& origins, TableIntersectFn intersect,
                      TableRectFn elementRect);
int writeBoxGridTablePaired(FILE* file, TableFormat* format, const SelectorList& components, Geometric* object,
                            const FloatRect& rect, const Vec2& steps, const Vec2& origins, TableIntersectFn intersect,
                            TableRectFn elementRect);
int showBoxGridTable(const char* title, int sheetFlags, TableFormat* format, const SelectorList& components,
                     Geometric* object, const FloatRect& rect, const Vec2& steps, const Vec2& origins,
                     TableIntersectFn intersect, TableRectFn elementRect, const OLITableHooks* hooks,
                     OLITable** publishedTable);

// One row per element of the object (the object first, then every member)
// that the filter (when given, called with the element and null) keeps and
// that has a valid value; 0 when the format, the components or the object
// is missing, else 1 (a failed row ends the walk).
int writeElementTable(FILE* file, TableFormat* format, const SelectorList& components, Geometric* object,
                      GeoGroup::PredicateFn elementFilter, int flags);
int writeElementTablePaired(FILE* file, TableFormat* format, const SelectorList& components, Geometric* object,
                            GeoGroup::PredicateFn elementFilter, int flags);
