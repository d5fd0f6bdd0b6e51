/*
 * Turns a chosen row of a result table into text in a file, an OLI table read back from such a
 * file, or a table on display. Each route resolves the row to its TableRowData, asks viewPart for
 * the components of the column and takes the values from activePart, which must be a group. The
 * mode then picks the writer or show function; modes 0 to 2 also need their callback to be set.
 */
#include "viewer/tableprops.h"

#include "classlib/thing.h"
#include "itools/compfile.h"
#include "platform/oliview.h"
#include "resview/tableformat.h"
#include "viewer/gridtable.h"
#include "viewer/linetable.h"
#include "viewer/pointtable.h"
#include "viewer/selectlist.h"
#include "viewer/viewerstate.h"

namespace {

const Geometric* As_Geo(const Thing* t) {
  return t && t->isKindOf(&Geometric::staticClassDesc)
             ? static_cast<const Geometric*>(const_cast<Thing*>(t)->castdown(&Geometric::staticClassDesc))
             : nullptr;
}

// The component list of the row's column, asked of part.
const SelectorList* Column_Components(const Thing* part, const TableRowData* data) {
  const Geometric* g = As_Geo(part);
  const SelectorList* list = g && data ? g->selectorList(data->column) : nullptr;
  return list && list->selectors && list->count > 0 ? list : nullptr;
}

// The table format of the row for the mode, its flags 0x1000, 0x2000 and
// 0x4000 following bits 16 to 18 of the print options.
TableFormat* Row_Format(const TableRowData* data, uint32_t mode, uint32_t printOptions) {
  TableFormat* format = findNumberedTableFormat(data->formatName, static_cast<int>(mode));
  if (!format) return nullptr;
  for (int bit = 0; bit < 3; ++bit) {
    const int32_t flag = 0x1000 << bit;
    // The flags go into the found format itself, so a missing option has to clear its flag;
    // otherwise one set earlier could stay. Option bit 17, for example, controls 0x1000 << 1 =
    // 0x2000.
    if (printOptions & (1u << (16 + bit)))
      format->formatFlags |= flag;
    else
      format->formatFlags &= ~flag;
  }
  return format;
}

}  // namespace

// Settles the row and its data for the other methods. A null row is replaced by the list's current
// leaf, which is why row is a reference; without a list the caller must supply it. The data is
// cast unchecked, so a row passed in must carry TableRowData, not a sub-list.
bool TableProps::Choose_Row(const ViewSelectionListRow*& row, const TableRowData*& data, bool needPart) const {
  if (selectionList) {
    if (needPart && !activePart) return false;
    if (!row) row = selectionList->currentLeaf();
  } else if (!row || (needPart && !activePart)) {
    return false;
  }
  data = row ? static_cast<const TableRowData*>(row->data) : nullptr;
  return data != nullptr;
}

// Counts the components whose valueRange status is 1, stopping once enough are found. A given part
// replaces both viewPart as source of the components and activePart as source of the values, so
// activePart is required just when part is null.
int TableProps::countShown(const ViewSelectionListRow* row, Thing* part, int enough) {
  const TableRowData* data = nullptr;
  if (!Choose_Row(row, data, part == nullptr)) return 0;
  const SelectorList* components = Column_Components(part ? part : viewPart, data);
  const Geometric* over = As_Geo(part ? part : activePart);
  if (!components || !over) return 0;
  int shown = 0;
  for (int k = 0; k < components->count; ++k) {
    int status = 0;
    over->valueRange(&status, components->selectors[k], 0);
    if (status == 1 && ++shown >= enough) break;
  }
  return shown;
}

namespace {

// Writes the table of the mode; 0 for a missing callback or another mode.
int Write_By_Mode(TableProps& t, FILE* file, TableFormat* format, const SelectorList& components, GeoGroup* group,
                  const TableRowData* data) {
  const bool paired = data->rowFlags & kRowPaired;
  switch (t.mode) {
    case 1:
      if (!t.locator) return 0;
      return (paired ? writePointGridTablePaired : writePointGridTable)(
          file, format, components, group, t.clipRect, Vec2{t.stepX, t.stepY}, Vec2{t.originX, t.originY},
          t.locator, areaElementRect);
    case 2:
      if (!t.intersect) return 0;
      return (paired ? writeBoxGridTablePaired : writeBoxGridTable)(
          file, format, components, group, t.clipRect, Vec2{t.stepX, t.stepY}, Vec2{t.originX, t.originY},
          t.intersect, areaElementRect);
    case 3: {
      // A row with kRowOwnFilter brings its own filter, even a null one; otherwise that of the
      // table applies.
      GeoGroup::PredicateFn filter = data->rowFlags & kRowOwnFilter ? data->elementFilter : t.elementFilter;
      return (paired ? writeElementTablePaired : writeElementTable)(file, format, components, group, filter,
                                                                   data->rowFlags | static_cast<int>(t.flags));
    }
    case 0:
      if (!t.valueSource) return 0;
      if (!(t.flags & kTableLines))
        return (paired ? writePointTablePaired : writePointTable)(file, format, components, group, &t.clipRect,
                                                                 t.valueSource, t.limitPercent, t.limitAbsolute);
      {
        LineTableOptions options;
        options.selectFlags = static_cast<int32_t>(t.printOptions);
        options.formatFlags = format ? format->formatFlags : 0;
        options.relativeLimit = t.limitPercent;
        options.absoluteLimit = t.limitAbsolute;
        // Line tables have no grid, so the step and origin fields carry other values here: stepY
        // and originY the deviations, stepX and originX the distance and origin.
        options.absoluteDeviation = t.stepY;
        options.relativeDeviation = t.originY;
        options.distance = t.stepX;
        options.origin = t.originX;
        // filterData is a number passed inside a void pointer; the cast through intptr_t gives it
        // pointer size first.
        return (paired ? writeLineTablePaired : writeLineTable)(
            file, format, components, group, t.valueSource, &options, t.groupCheck,
            reinterpret_cast<void*>(static_cast<intptr_t>(t.filterData)));
      }
    default:
      return 0;
  }
}

}  // namespace

// Returns 0 when something needed is absent, 1 with nothing written when no component has values,
// else the writer's result.
int TableProps::writeTable(FILE* file, const ViewSelectionListRow* row) {
  const TableRowData* data = nullptr;
  if (!file || !Choose_Row(row, data, true)) return 0;
  const SelectorList* components = Column_Components(viewPart, data);
  if (!components) return 0;
  // One component with values is enough: each walks every point of the part.
  if (countShown(row, activePart, 1) < 1) return 1;
  auto* group = castdownChecked<GeoGroup>(activePart);
  if (!group || !data->formatName) return 0;
  TableFormat* format = Row_Format(data, mode, printOptions);
  return Write_By_Mode(*this, file, format, *components, group, data);
}

OLITable* TableProps::makeOliTable(const ViewSelectionListRow* row) {
  char name[261];
  if (!Build_Component_File_Name(name, "TAB.TMP", sizeof name)) return nullptr;
  FILE* file = Open_Component_File("TAB.TMP", "w+");
  if (!file) return nullptr;
  OLITable* table = nullptr;
  // The lambda lets each early return still reach the close and removal of the temporary file
  // below.
  [&] {
    const TableRowData* data = nullptr;
    if (!Choose_Row(row, data, true)) return;
    const SelectorList* components = Column_Components(viewPart, data);
    if (!components) return;
    if (countShown(row, activePart, 1) < 1) {
      std::rewind(file);
      table = readOLITableFromFILE(file);
      return;
    }
    auto* group = castdownChecked<GeoGroup>(activePart);
    if (!group || !data->formatName) return;
    TableFormat* format = Row_Format(data, mode, printOptions);
    if (Write_By_Mode(*this, file, format, *components, group, data)) {
      // After writing, the stream stands at its end; it must go back to the start before the same
      // handle, opened for both directions, is read.
      std::rewind(file);
      table = readOLITableFromFILE(file);
    }
  }();
  std::fclose(file);
  Remove_Component_File("TAB.TMP");
  return table;
}

// Has a display for modes 0 to 2; another mode or a missing callback gives 0. Unlike writeTable,
// it does not test for values first.
int TableProps::showTable(const OLITableHooks* hooks, const ViewSelectionListRow* row) {
  const TableRowData* data = nullptr;
  if (!Choose_Row(row, data, true)) return 0;
  const SelectorList* components = Column_Components(viewPart, data);
  if (!components) return 0;
  auto* group = castdownChecked<GeoGroup>(activePart);
  if (!group || !data->formatName) return 0;
  TableFormat* format = Row_Format(data, mode, printOptions);
  const char* title = row && row->title ? row->title : "";
  // The show functions get the address of the global, so its former value is put back afterwards;
  // a showTable called from within another thus leaves the outer table in place.
  OLITable* saved = viewerGlobals.shownOliTable;
  int result = 0;
  switch (mode) {
    case 0:
      if (valueSource)
        result = showPointTable(title, 0, format, *components, group, &clipRect, valueSource, hooks,
                                &viewerGlobals.shownOliTable);
      break;
    case 1:
      if (locator)
        result = showPointGridTable(title, 0, format, *components, group, clipRect, Vec2{stepX, stepY},
                                    Vec2{originX, originY}, locator, areaElementRect, hooks,
                                    &viewerGlobals.shownOliTable);
      break;
    case 2:
      if (intersect)
        result = showBoxGridTable(title, 0, format, *components, group, clipRect, Vec2{stepX, stepY},
                                  Vec2{originX, originY}, intersect, areaElementRect, hooks,
                                  &viewerGlobals.shownOliTable);
      break;
    default:
      break;
  }
  viewerGlobals.shownOliTable = saved;
  return result;
}

OLITable* shownOliTable() { return viewerGlobals.shownOliTable; }

void tableShowHook() {}
