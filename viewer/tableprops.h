// Table properties: everything that decides how one result table of a
// result view is made: the part of the view model covered (the whole
// system or the selected parts), the clip rectangle, the grid steps and
// origins or the line-table rules, the printing thresholds, and the element
// callbacks through which the table writers reach the view model. The
// settings without the bindings form the 56-byte record TableSettings:
// what the input document stores as text, the keyed archive under a name,
// and the output selection through the value-type operations of its kind.
// Writing a table through its properties is in tableout.cpp.
//
//   TableSettings, TableKind, ValueTypeOps, tableValueTypeOps,
//   tableDefaultSettings, tableRecordSize, writeTablePropsText,
//   readTablePropsText, storeTablePropsKeyed
//   TableProps: update (three forms), recompute, setCallbacks, getSettings,
//     setSettings, listTree, elementBoxOf, setName, markFresh
//   TableRowData, TableProps::countShown, writeTable, makeOliTable,
//     showTable; shownOliTable, tableShowHook
#pragma once

#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>

#include "geom/box.h"
#include "geom/geogroup.h"
#include "resview/valueops.h"
#include "viewer/linetable.h"
#include "viewer/tablesource.h"

class Thing;
class ViewSelectionList;
class ViewTree;
struct OLITable;
struct OLITableHooks;
struct ViewSelectionListRow;

// The settings record, byte for byte as the keyed archive keeps it
// (little-endian).
struct TableSettings {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  uint8_t clipEmpty = 0;
  uint8_t padding[3] = {};
  float stepX = 0, stepY = 0, originX = 0, originY = 0;
  uint32_t flags = 0;
  uint32_t mode = 0;
  // printOptions << 4 | partSelector.
  uint32_t packed = 0;
  float limitPercent = 0, limitAbsolute = 0;
};
static_assert(sizeof(TableSettings) == 56, "the archive's record is 56 bytes");
// The size of a record, as the output selection asks it.
inline int tableRecordSize() { return static_cast<int>(sizeof(TableSettings)); }

// The kinds of tables: their constructor flags and archive keys.
enum class TableKind { kPlain, kLine, kKind10, kPart };
int tableKindFlags(TableKind kind);
int tableKindKey(TableKind kind);

// Flags of TableProps::flags.
inline constexpr uint32_t kTableStale = 0x1;
inline constexpr uint32_t kTableStepsByHand = 0x2;
inline constexpr uint32_t kTableClipByHand = 0x4;
inline constexpr uint32_t kTableLines = 0x8;
inline constexpr uint32_t kTableKind10 = 0x10;
inline constexpr uint32_t kTableParts = 0x40;
// Never stored; kept through every load of settings.
inline constexpr uint32_t kTableTransientFlags = 0x10A1;

const ValueTypeOps* tableValueTypeOps(TableKind kind);
// The value type's edit: the record through the sheet of a temporary table
// of the kind; the edited record (a new one for the shared default), null
// for a null record, a cancel or a failed allocation.
void* editTableSettings(TableKind kind, void* record);

// The kind's shared default record (made once, never freed).
TableSettings* tableDefaultSettings(TableKind kind);

// "0" for a null record, the default or a record equal to it byte for
// byte; else "1 0x.. 0x.. 0x.." and the lines the flags make relevant. 1
// on success, 0 when the output fails.
int writeTablePropsText(FILE* file, const TableSettings* record, TableKind kind);
// The text form into record: the record filled and returned; a null record
// gives the shared default (the values read dropped); the shared default
// gives a new record (the caller's). Null on a malformed or short text.
TableSettings* readTablePropsText(FILE* file, TableSettings* record, TableKind kind);

class TableProps;
// The settings under entryName in the keyed archive (key by the table's
// kind): 0, or -1 with the message "Fehler\nbeim Schreiben\nder
// Tabelleneigenschaften\n" when they could not be written; an existing entry
// of the name is then kept.
int storeTablePropsKeyed(int archive, int key, const char* entryName, TableProps* table);

// The data record of a selection-list row of a table.
struct TableRowData {
  int32_t first = 0;
  int32_t column = 0;
  const char* formatName = nullptr;
  int32_t rowFlags = 0;
  GeoGroup::PredicateFn elementFilter = nullptr;
};
// Row flags.
inline constexpr int32_t kRowPaired = 0x20;
inline constexpr int32_t kRowOwnFilter = 0x80;

using TableElementBoxFn = BoundingBox (*)(Geometric* element, void* data);

class TableProps {
 public:
  // mode above 3 and partSelector above 1 become 0; flag 0x8 (line table)
  // gives stepY 0, originY 10, flag 0x2 and print options 263.
  TableProps(const char* name, uint32_t flags, uint32_t mode, uint32_t partSelector);
  TableProps(const TableProps& other);
  TableProps& operator=(const TableProps& other);
  ~TableProps();

  void setName(const char* text);
  void markFresh() { flags &= ~kTableStale; }
  BoundingBox elementBoxOf(Geometric* element) const;

  // Rebind and recompute. A null view part or selection list (in the forms
  // that take one) is the class library's null-pointer error
  // "TableProps::update(...)".
  void update(Thing* viewPart, ViewSelectionList* selectionList, Thing* selectedPart);
  void update(Thing* viewPart, Thing* selectedPart);
  void update(ViewSelectionList* selectionList);
  // With an active part and a selection list: the stale flag cleared (when
  // it or force has bit 1) and the region recomputed; the flags.
  uint32_t recompute(uint32_t force);
  // The region recomputed whenever there is an active part.
  void recompute();
  // Null valueSource, locator or intersect: the defaults.
  void setCallbacks(TableValueSourceFn valueSource, TableLocatorFn locator, TableIntersectFn intersect,
                    GeoGroup::PredicateFn elementFilter, TableElementBoxFn elementBox,
                    LineTableGroupCheckFn groupCheck, int32_t filterData);
  // 1, or 0 for a null record.
  int getSettings(TableSettings* record) const;
  int setSettings(const TableSettings* record);
  // Null without a selection list; else its tree (0x3000), made on first
  // request.
  ViewTree* listTree();
  // The properties sheet ("Linientabelleneigenschaften" for line tables,
  // else "Tabelleneigenschaften"): 1 when confirmed; 0 when cancelled, with
  // every setting back as at opening (tablesheet.cpp).
  int editProperties();

  // --- Writing (tableout.cpp) -----------------------------------------------------
  // The components of the row's column with values on part; counting
  // stops once enough are found.
  int countShown(const ViewSelectionListRow* row, Thing* part, int enough = INT_MAX);
  int writeTable(FILE* file, const ViewSelectionListRow* row);
  OLITable* makeOliTable(const ViewSelectionListRow* row);
  int showTable(const OLITableHooks* hooks, const ViewSelectionListRow* row);

  std::string name;
  FloatRect clipRect{0, 0, 1, 1};
  uint8_t clipEmpty = 0;
  float stepX = 1, stepY = 1, originX = 0, originY = 0;
  uint32_t flags = 0;
  uint32_t mode = 0;
  uint32_t partSelector = 0;
  uint32_t printOptions = 0;
  float limitPercent = 0, limitAbsolute = 0;
  Thing* activePart = nullptr;
  Thing* viewPart = nullptr;
  Thing* selectedPart = nullptr;
  ViewSelectionList* selectionList = nullptr;
  TableValueSourceFn valueSource = areaVertexValueSource;
  TableLocatorFn locator = locatePointInArea;
  TableIntersectFn intersect = insertAreaElementIntoBoxes;
  GeoGroup::PredicateFn elementFilter = nullptr;
  TableElementBoxFn elementBox = nullptr;
  LineTableGroupCheckFn groupCheck = nullptr;
  int32_t filterData = 0;

 private:
  void Recompute_Region();
  void Drop_Tree();
  // The row to write and its data record, or false.
  bool Choose_Row(const ViewSelectionListRow*& row, const TableRowData*& data, bool needPart) const;
  ViewTree* listTree_ = nullptr;
};

// The output-list table shown in the table window.
OLITable* shownOliTable();
// Called after the properties of the shown table changed; nothing.
void tableShowHook();
