/*
 * Writes tables of component values to a file in three forms: values at the nodes of a point grid,
 * smallest and largest values per grid box, and one row per element. Each writer fills the titles,
 * writes the head with a zero summary, walks the elements, writes the rows and closes with the
 * real extremes. The public functions choose between plain and paired components, and the show
 * variants pass the same writers to showTableThroughFile. The grid callbacks find the caller's
 * locator or intersect function in viewerGlobals, where it is set for the length of one table.
 */
#include "viewer/gridtable.h"

#include <vector>

#include "geom/grid.h"
#include "geom/point.h"
#include "platform/busy.h"
#include "resview/tableformat.h"
#include "viewer/tableshow.h"
#include "viewer/tablewalk.h"
#include "viewer/viewerstate.h"

using viewer_internal::Walk_Elements;

namespace {

// Guarantees the writers at least one component, so that selectors may be indexed from 0.
bool Components_Given(const SelectorList& c) { return c.selectors && c.count >= 1; }

// Cells 0 and 1, and cell 2 with the steps and origins when it resolves.
void Grid_Titles(TableFormat* format, Geometric* object, const Vec2& steps, const Vec2& origins) {
  setObjectTitleCell(format, object);
  setViewPartTitleCell(format);
  int section, line;
  if (tableTitleCell(format, 2, &section, &line))
    format->formatTitleLine(section, line, static_cast<double>(steps.x), static_cast<double>(steps.y),
                            static_cast<double>(origins.x), static_cast<double>(origins.y));
}

// Zeros into the summary, then the table head.
void Begin_Table(FILE* file, TableFormat* format, int count) {
  // The extremes are not known before the walk, so the head goes out with zeros and End_Table
  // supplies the real ones. The count should match the one used there.
  std::vector<float> zeros(static_cast<size_t>(count), 0.0f);
  setTableSummaryLines(format, count, zeros.data(), zeros.data());
  format->writeTableHead(file, false);
}

// The length of minima counts for both vectors, so they must be equally long.
void End_Table(FILE* file, TableFormat* format, std::vector<float>& minima, std::vector<float>& maxima) {
  setTableSummaryLines(format, static_cast<int>(minima.size()), minima.data(), maxima.data());
  format->writeTableEnd(file);
}

// Restores the grid functions of viewerGlobals when it goes.
struct GridFunctions {
  // The initializers save the old values before the body replaces them. Nested tables therefore
  // unwind in reverse order, also on an early return or an exception.
  GridFunctions(void* locator, void* intersect, int count)
      : locator_(viewerGlobals.gridLocator), intersect_(viewerGlobals.gridIntersect),
        count_(viewerGlobals.gridComponentCount) {
    viewerGlobals.gridLocator = locator;
    viewerGlobals.gridIntersect = intersect;
    viewerGlobals.gridComponentCount = count;
  }
  ~GridFunctions() {
    viewerGlobals.gridLocator = locator_;
    viewerGlobals.gridIntersect = intersect_;
    viewerGlobals.gridComponentCount = count_;
  }
  // A copy would restore the old values a second time, possibly in the middle of another table.
  GridFunctions(const GridFunctions&) = delete;
  GridFunctions& operator=(const GridFunctions&) = delete;

 private:
  void* locator_;
  void* intersect_;
  int count_;
};

Thing* Locate_Node(Geometric* object, Vec2 node, int) {
  // The pointer was stored as void* by GridFunctions and must be cast back to exactly the type it
  // came from. Without a locator the node stays empty.
  auto locator = reinterpret_cast<TableLocatorFn>(viewerGlobals.gridLocator);
  return locator ? locator(object, node.x, node.y) : nullptr;
}

// The counterpart for boxes; it also hands on the component count, which the grid's callback
// signature does not carry.
void Insert_Into_Boxes(Geometric* object, BoxGrid2D* grid, const CellRange& range, int) {
  auto intersect = reinterpret_cast<TableIntersectFn>(viewerGlobals.gridIntersect);
  if (intersect) intersect(object, grid, range, viewerGlobals.gridComponentCount);
}

// Returns 0 before anything is written if an argument is missing, else 1. In paired mode the first
// half of the components holds minima and the second half maxima: with n = 6 and m = 3, k = 1
// takes its minimum from component 1 and its maximum from component 4. The rows still carry all n
// values.
int Write_Point_Grid(FILE* file, TableFormat* format, const SelectorList& components, Geometric* object,
                     const FloatRect& rect, const Vec2& steps, const Vec2& origins, TableLocatorFn locator,
                     TableRectFn elementRect, bool paired) {
  if (!file || !format || !Components_Given(components) || !object || !locator) return 0;
  const int n = components.count;
  const int m = paired ? n / 2 : n;
  // Declared before the grid, so it is destroyed after it and the callback stays valid as long as
  // the grid exists.
  GridFunctions functions(reinterpret_cast<void*>(locator), nullptr, n);
  PointGrid2D grid(rect, origins, steps, Locate_Node, 0, elementRect);

  int status = 0;
  // These extremes are those reported for the whole object, not those of the nodes that get a row.
  // Components with an empty range keep 0.
  MinMaxArray all = object->valueRanges(&status, components, 0);
  std::vector<float> minima(static_cast<size_t>(m) + 2, 0.0f), maxima(static_cast<size_t>(m) + 2, 0.0f);
  for (int k = 0; k < m; ++k) {
    const int high = paired ? k + m : k;
    if (k < all.count() && !all[k].empty) minima[static_cast<size_t>(k) + 2] = all[k].min;
    if (high < all.count() && !all[high].empty) maxima[static_cast<size_t>(k) + 2] = all[high].max;
  }

  Grid_Titles(format, object, steps, origins);
  Begin_Table(file, format, m + 2);
  {
    viewer_internal::WaitScope wait;
    // The elements are inserted before the first node is read, since a node can be filled by any
    // of them.
    Walk_Elements(object, [&](Geometric* element) {
      grid.insert(element);
      Call_Busy();
      return true;
    });
    TableScratch& row = viewerGlobals.rowBuffer;
    // The buffer is shared through viewerGlobals and must be large enough before it is indexed:
    // two coordinates, then n values.
    row.ensure(static_cast<size_t>(n) + 2);
    for (int j = grid.firstRow(); j < grid.firstRow() + grid.rows(); ++j) {
      for (int i = grid.firstColumn(); i < grid.firstColumn() + grid.columns(); ++i) {
        Thing* node = grid.nodeAt(i, j);
        auto* p = node && node->isKindOf(&Point::staticClassDesc)
                      ? static_cast<Point*>(node->castdown(&Point::staticClassDesc))
                      : nullptr;
        if (!p) continue;
        bool usable = true, valid = false;
        for (int k = 0; k < n && usable; ++k) {
          int s = 0;
          row.values[static_cast<size_t>(k) + 2] = static_cast<float>(p->valueAt(&s, components.selectors[k], 0));
          row.statuses[static_cast<size_t>(k) + 2] = s;
          // A node needs a valid or missing status for each component and at least one valid among
          // them. Valid, missing, valid gives a row; three times missing gives none; any other
          // status ends the loop at once.
          usable = (s & (kValueValid | kValueMissing)) != 0;
          valid = valid || (s & kValueValid);
        }
        if (!usable || !valid) continue;
        const Vec2 at = grid.nodePoint(i, j);
        row.values[0] = at.x;
        row.values[1] = at.y;
        row.statuses[0] = row.statuses[1] = kValueValid;
        // Grid indices need not start at 0, the printed ones start at 1: with a first column of
        // -2, i = 0 becomes 3.
        const int ints[2] = {i - grid.firstColumn() + 1, j - grid.firstRow() + 1};
        writeTableRow(file, format, 0, ints, 2, row.values.data(), n + 2, row.statuses.data());
        Call_Busy();
      }
    }
  }
  // The coordinate columns show the corners of the requested rectangle, not the outermost nodes.
  minima[0] = rect.x0;
  minima[1] = rect.y0;
  maxima[0] = rect.x1;
  maxima[1] = rect.y1;
  End_Table(file, format, minima, maxima);
  return 1;
}

// A row holds the lower corner, m minima, the upper corner and m maxima. For m = 3 the minima lie
// at 2 .. 4, the upper corner at 5 and 6 and the maxima at 7 .. 9, ten values in all.
int Write_Box_Grid(FILE* file, TableFormat* format, const SelectorList& components, Geometric* object,
                   const FloatRect& rect, const Vec2& steps, const Vec2& origins, TableIntersectFn intersect,
                   TableRectFn elementRect, bool paired) {
  if (!file || !format || !Components_Given(components) || !object || !intersect) return 0;
  const int n = components.count;
  const int m = paired ? n / 2 : n;
  GridFunctions functions(nullptr, reinterpret_cast<void*>(intersect), n);
  BoxGrid2D grid(rect, origins, steps, components, Insert_Into_Boxes, 0, elementRect);
  MinMaxArray table = MinMaxArray::init(n);

  Grid_Titles(format, object, steps, origins);
  Begin_Table(file, format, m + 2);
  {
    viewer_internal::WaitScope wait;
    Walk_Elements(object, [&](Geometric* element) {
      grid.insert(element);
      Call_Busy();
      return true;
    });
    std::vector<float> values(2 * static_cast<size_t>(m) + 4);
    for (int j = grid.firstRow(); j < grid.firstRow() + grid.rows(); ++j) {
      for (int i = grid.firstColumn(); i < grid.firstColumn() + grid.columns(); ++i) {
        MinMaxArray* box = grid.cellAt(i, j);
        // Boxes without an entry get no row and leave the summary alone.
        if (!box) continue;
        values[0] = grid.lineX(i);
        values[1] = grid.lineY(j);
        box->copyMinima(values.data() + 2, m, 0);
        values[static_cast<size_t>(m) + 2] = grid.lineX(i + 1);
        values[static_cast<size_t>(m) + 3] = grid.lineY(j + 1);
        // Paired components have their maxima in the second half, so the copy starts at m;
        // otherwise minimum and maximum come from the same component.
        box->copyMaxima(values.data() + m + 4, m, paired ? m : 0);
        // The summary is gathered from the boxes written, unlike the point grid, which asks the
        // object.
        table.uniteAll(*box);
        const int ints[2] = {i - grid.firstColumn() + 1, j - grid.firstRow() + 1};
        writeTableRow(file, format, 0, ints, 2, values.data(), 2 * m + 4, nullptr);
        Call_Busy();
      }
    }
  }
  std::vector<float> minima(static_cast<size_t>(m) + 2, 0.0f), maxima(static_cast<size_t>(m) + 2, 0.0f);
  minima[0] = rect.x0;
  minima[1] = rect.y0;
  maxima[0] = rect.x1;
  maxima[1] = rect.y1;
  for (int k = 0; k < m; ++k) {
    const int high = paired ? k + m : k;
    // An empty range keeps the zero instead of passing its unset limits to the table.
    if (!table[k].empty) minima[static_cast<size_t>(k) + 2] = table[k].min;
    if (!table[high].empty) maxima[static_cast<size_t>(k) + 2] = table[high].max;
  }
  End_Table(file, format, minima, maxima);
  return 1;
}

// One row per element that passes the filter; a null filter lets all of them through. Rows carry
// the n values, the summary m pairs of extremes.
int Write_Element_Table(FILE* file, TableFormat* format, const SelectorList& components, Geometric* object,
                        GeoGroup::PredicateFn filter, int flags, bool paired) {
  if (!file || !format || !Components_Given(components) || !object) return 0;
  const int n = components.count;
  const int m = paired ? n / 2 : n;
  MinMaxArray ranges = MinMaxArray::init(m);
  setObjectTitleCell(format, object);
  setViewPartTitleCell(format);
  Begin_Table(file, format, m);
  {
    viewer_internal::WaitScope wait;
    TableScratch& row = viewerGlobals.rowBuffer;
    row.ensure(static_cast<size_t>(n));
    Walk_Elements(object, [&](Geometric* element) {
      if (filter && !filter(element, nullptr)) return true;
      bool valid = false;
      for (int k = 0; k < n; ++k) {
        int s = 0;
        row.values[static_cast<size_t>(k)] = static_cast<float>(element->elementValue(&s, components.selectors[k], 0));
        row.statuses[static_cast<size_t>(k)] = s;
        // A status that is neither valid nor missing drops the element without a row. kValueStop
        // ends the whole walk, any other goes on with the next element.
        if (!(s & (kValueValid | kValueMissing))) return s != kValueStop;
        valid = valid || (s & kValueValid);
      }
      if (!valid) return true;
      // Reached only by elements with at least one valid value, so skipped ones do not widen the
      // summary.
      viewer_internal::Widen_Ranges(ranges, m, row.values.data(), row.statuses.data(), n);
      const int number = element->number();
      const bool numbered = !(flags & kElementRowsWithoutNumber);
      // The flag leaves out the element number, and the row then has no integer column. A result
      // of 0 ends the walk, yet the table is still closed below.
      const int ok = writeTableRow(file, format, 0, numbered ? &number : nullptr, numbered ? 1 : 0,
                                   row.values.data(), n, row.statuses.data());
      Call_Busy();
      return ok != 0;
    });
  }
  std::vector<float> minima(static_cast<size_t>(m), 0.0f), maxima(static_cast<size_t>(m), 0.0f);
  viewer_internal::Range_Ends(ranges, m, minima.data(), maxima.data());
  End_Table(file, format, minima, maxima);
  return 1;
}

}  // namespace

int writePointGridTable(FILE* file, TableFormat* format, const SelectorList& components, Geometric* object,
                        const FloatRect& rect, const Vec2& steps, const Vec2& origins, TableLocatorFn locator,
                        TableRectFn elementRect) {
  return Write_Point_Grid(file, format, components, object, rect, steps, origins, locator, elementRect, false);
}
int writePointGridTablePaired(FILE* file, TableFormat* format, const SelectorList& components, Geometric* object,
                              const FloatRect& rect, const Vec2& steps, const Vec2& origins, TableLocatorFn locator,
                              TableRectFn elementRect) {
  return Write_Point_Grid(file, format, components, object, rect, steps, origins, locator, elementRect, true);
}
int showPointGridTable(const char* title, int sheetFlags, TableFormat* format, const SelectorList& components,
                       Geometric* object, const FloatRect& rect, const Vec2& steps, const Vec2& origins,
                       TableLocatorFn locator, TableRectFn elementRect, const OLITableHooks* hooks,
                       OLITable** publishedTable) {
  // Tested here as well as in the writer, so that no table is opened when there is nothing to
  // locate nodes with.
  if (!locator) return 0;
  return showTableThroughFile(title, sheetFlags, hooks, publishedTable, [&](FILE* file) {
    // The writer's result is dropped; the caller gets that of showTableThroughFile.
    Write_Point_Grid(file, format, components, object, rect, steps, origins, locator, elementRect, false);
  });
}

int writeBoxGridTable(FILE* file, TableFormat* format, const SelectorList& components, Geometric* object,
                      const FloatRect& rect, const Vec2& steps, const Vec2& origins, TableIntersectFn intersect,
                      TableRectFn elementRect) {
  return Write_Box_Grid(file, format, components, object, rect, steps, origins, intersect, elementRect, false);
}
int writeBoxGridTablePaired(FILE* file, TableFormat* format, const SelectorList& components, Geometric* object,
                            const FloatRect& rect, const Vec2& steps, const Vec2& origins, TableIntersectFn intersect,
                            TableRectFn elementRect) {
  return Write_Box_Grid(file, format, components, object, rect, steps, origins, intersect, elementRect, true);
}
int showBoxGridTable(const char* title, int sheetFlags, TableFormat* format, const SelectorList& components,
                     Geometric* object, const FloatRect& rect, const Vec2& steps, const Vec2& origins,
                     TableIntersectFn intersect, TableRectFn elementRect, const OLITableHooks* hooks,
                     OLITable** publishedTable) {
  // As for the point grid, a missing function is refused before the table is opened.
  if (!intersect) return 0;
  return showTableThroughFile(title, sheetFlags, hooks, publishedTable, [&](FILE* file) {
    Write_Box_Grid(file, format, components, object, rect, steps, origins, intersect, elementRect, false);
  });
}

int writeElementTable(FILE* file, TableFormat* format, const SelectorList& components, Geometric* object,
                      GeoGroup::PredicateFn elementFilter, int flags) {
  return Write_Element_Table(file, format, components, object, elementFilter, flags, false);
}
int writeElementTablePaired(FILE* file, TableFormat* format, const SelectorList& components, Geometric* object,
                            GeoGroup::PredicateFn elementFilter, int flags) {
  // The arguments are checked in the shared writer, so the wrappers pass them on untested.
  return Write_Element_Table(file, format, components, object, elementFilter, flags, true);
}
