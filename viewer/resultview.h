// The result viewer bound to the pile's beam results: the selection lists
// of the component's result views (x-y diagrams and tables of the beam, the
// shear centre, the principal axes, the supports and the concrete checks),
// the two result tables (the beam's line table and the supports' part
// table) whose properties the input document keeps, and the printing of a
// result set's pages into the output list, each table and diagram only
// when the print selection lets it through.
//
//   initResultViewGlue, setContentFlagsSource, printResultPages,
//   printDiagramRow, viewRowComponents, resetResultTable, resultTable,
//   editResultTableProperties, readResultTablesBlock,
//   writeResultTablesBlock, readResultTableProperties,
//   writeResultTableProperties, resultPageRows, resultViewList
#pragma once

#include <cstdio>
#include <vector>

#include "resview/resprint.h"

class TableProps;
class ViewSelectionList;
class Thing;
struct SelectorList;
struct ViewSelectionListRow;

// Installs the value types of the output selection (tables 1 and 2,
// contours 30) and the page printer of Print_Result_View. Idempotent.
void initResultViewGlue();
// The frame's content flags (bits 0, 1, 3 choose among alternative rows);
// null: all bits set.
void setContentFlagsSource(int (*source)());

int printResultPages(FILE* file, const ResultPrintRecord* set);
// One diagram row: its curves whose keys the selection lets through (all
// without keys) over the view; nothing when none remains.
int printDiagramRow(FILE* file, const ViewSelectionListRow* row, const std::vector<int>* keys, Thing* view);
// The component codes of a view row's table (100 the position, 1000 + k
// support component k, 2000 + k beam component k); null for other ids.
const SelectorList* viewRowComponents(int rowId);

// (Re)makes result table 0 (line table) or 1 (part table); null above 1.
TableProps* resetResultTable(int index);
// The table, made on first use; null above 1.
TableProps* resultTable(int index);
int editResultTableProperties(int index);
int readResultTablesBlock(FILE* file);
int writeResultTablesBlock(FILE* file);
int readResultTableProperties(FILE* file, int index);
int writeResultTableProperties(FILE* file, int index);
// The properties record of a table's slot (for tests).
void* resultTableRecord(int index);

// What a page row is: 0 diagram, 1 beam table, 2 support table.
struct ResultPageRow {
  int kind = 0;
  const ViewSelectionListRow* row = nullptr;
  std::vector<int> keys;
  // Six alternatives chosen by the content flags, or none.
  const ViewSelectionListRow* alternatives[6] = {};
  bool hasAlternatives = false;
};
// The rows of every page of the kind and verification type, in order;
// empty for a kind without pages.
std::vector<std::vector<ResultPageRow>> resultPageRows(int kind, int verificationType);
// List 1 to 11.
ViewSelectionList* resultViewList(int number);
