// The result viewer's process-wide state, in one place with the reset the
// tests use: the current view part of the title cells, the scratch buffers
// and the row array of the table writers, the generation counter of the
// ticked object selections, the tree colour tables, the output-list table
// shown in the table window, the nesting offset of the string-list dialogs
//. (The default records of the table properties are made once and never change.)
//
//   TableScratch, ViewerGlobals, viewerGlobals
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/treeview.h"

class Geometric;
struct LineTableRow;
struct OLITable;
class TableProps;
class ViewSelectionList;

// A float array and a status array of equal length, grown on demand and
// never shrunk; their contents are not kept between tables.
struct TableScratch {
  std::vector<float> values;
  std::vector<int> statuses;
  // Room for n entries; more than 0x1fffffff throws std::length_error.
  void ensure(size_t n);
};

// One colour set of the tree views: a default value and one per screen
// colour index (-1: none).
struct TreeColourSet {
  int defaultValue = -1;
  int values[16];
};

struct ViewerGlobals {
  // Read by the title cell of the view part; nothing in the program sets it.
  Geometric* currentViewPart = nullptr;
  TableScratch rowBuffer;
  TableScratch workBuffer;
  // The rows of the line table being written; keeps its capacity.
  std::vector<LineTableRow> lineRows;
  // Counts every rebuild of a ticked object selection.
  int selectionGeneration = 0;
  // Tree colour tables, made on first use.
  bool treeColoursMade = false;
  std::vector<TreeColourSet> treeColourSets;
  std::vector<int> treeColourInUse;
  std::vector<const void*> treeColourSources;
  std::vector<int> treeStateColours;  // 4 per state entry
  // The locator and the intersection function of the grid table being
  // written, handed to the grids through these.
  void* gridLocator = nullptr;
  void* gridIntersect = nullptr;
  int gridComponentCount = 0;
  // The output-list table shown in the table window.
  OLITable* shownOliTable = nullptr;
  // The table and information windows: bit 0x1 closes the open one; the
  // table properties the table window acts on; the part being described;
  // the layout words of both windows, made at their first use.
  int windowFlags = 0;
  TableProps* shownTableProps = nullptr;
  Geometric* describedPart = nullptr;
  int tableLayout[13] = {};
  bool tableLayoutMade = false;
  int infoLayout[13] = {};
  bool infoLayoutMade = false;
  // The view list whose menu command runs (nothing in the program sets it
  // yet) and the tree sheet record of its tree, made at the first use.
  ViewSelectionList* executingViewList = nullptr;
  TreeViewSheetRecord viewTreeRecord;
  bool viewTreeRecordMade = false;
  // Offset of nested string-list dialogs.
  int stringListNesting = 0;
  // Where the properties sheets open: the centre each had when last closed
  // (table, line table, contour); unset until the first opening.
  struct SheetCentre {
    bool set = false;
    int x = 0, y = 0;
  };
  SheetCentre tableSheetCentre, lineTableSheetCentre, contourSheetCentre;

  void Reset();
};

extern ViewerGlobals viewerGlobals;
