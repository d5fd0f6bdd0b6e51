// The output selection: which tables, diagrams and other output items are
// written into the printed output list (destination 0 or less) and which
// are shown on screen (above 0), and for which of the component's objects.
// Each selection is a tree of rows over groups; a row holds one state per
// item of its group (on or off, the item's properties through the value
// type of its kind, the choice of objects).
//
// The structure comes from files of the program directory: the output
// control "OBJS<nnnn>.PSL" (application number) and the print and screen
// structure files it names ("L000<nnnn>.PSL", "X000<nnnn>.PSL"); the user's
// choice is kept per component in "S000.PSL" and "Y000.PSL" (program
// defaults "S000<nnnn>.PSL", "Y000<nnnn>.PSL") and, by name, in keyed
// archives. Texts in these files stand between the bytes 0xAE and 0xAF.
// Counts in the files are checked against what the file can hold, and the
// component's selection files are replaced only by a complete new file.
//
//   OutputControl, OutputObjectClass, OutputFileSet, OutputObject,
//   OutputSelection, SelectionGroup, SelectionItem, SelectionLink,
//   SelectionAlias, SelectionRow, SelectionItemState, ObjectChoice
//   loadOutputControl, loadOutputControlNamed, buildItemStates,
//   readSelectionFiles, writeSelectionFiles, isSelectedForOutput,
//   setSelectedForOutput, isObjectChosen, assignSelectionProperties,
//   selectionValueTypeOps, setSelectionValueTypeOps, writeSelection,
//   readSelection, resetSelectionStates, completeSelectionStates,
//   saveSelectionToArchive, loadSelectionFromArchive, findOutputObjectClass,
//   selectOutputFileSet, findItemState, itemAppliesToRow,
//   outputControl, outputSelection
//   Load_Output_Selection, Unload_Output_Selection
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "resview/valueops.h"

// The tree lists of a class, a group and a selection (made by the viewer,
// which owns the type; shared so that these records need not know it).
class ViewTree;

struct OutputObjectClass {
  std::string text, name;
  int kind = 0, key = 0, defaultMode = 0;
  std::shared_ptr<ViewTree> tree;
};

struct OutputFileSet {
  std::string name, printStructure, printSelection, screenStructure, screenSelection, printText, printRows,
      printSelectionComponent, screenText, screenRows, screenSelectionComponent;
  int value = 0, key = 0;
};

struct OutputObject {
  OutputObjectClass* objectClass = nullptr;
  std::string name;
  int kind = 0, displayNumber = 0, number = 0, mode = 0;
};

struct OutputControl {
  std::string title, subtitle;
  std::vector<OutputObjectClass> classes;
  std::vector<OutputFileSet> fileSets;
  OutputFileSet* currentSet = nullptr;
  std::vector<std::unique_ptr<OutputObject>> objects;
  int setKey = 0;
  int objectFileValue = 0;
  std::string objectFileName;
};

struct SelectionItem {
  std::string name, shortName;
  int type = 0, key = 0, value = 0;
  uint32_t mask = 0xFFFF;
  int selectors[9] = {};
  OutputObjectClass* objectClass = nullptr;
};

struct SelectionLink {
  int type = -1, oldKey = -1;
  std::vector<SelectionItem*> items;
};

struct SelectionAlias {
  int oldGroupKey = 0, oldId = 0, newGroupKey = 0, newId = 0;
  std::vector<int> path;
};

struct SelectionGroup {
  std::string text, name;
  int kind = 0, key = 0, value = 0;
  std::vector<SelectionItem> items;
  int rowCount = 0;
  std::vector<SelectionLink> links;
  std::shared_ptr<ViewTree> tree;
};

struct ObjectChoice {
  OutputObject* object = nullptr;
  int flag = -1;
};

struct SelectionItemState {
  SelectionItem* item = nullptr;
  std::vector<ObjectChoice> choices;
  int state = -1;
  const ValueTypeOps* ops = nullptr;
  void* data = nullptr;
};

inline constexpr uint32_t kRowNodeBit = 0x40000000;
inline constexpr uint32_t kRowGroupBit = 0x20000000;

struct SelectionRow {
  SelectionGroup* group = nullptr;
  SelectionRow* parent = nullptr;
  std::string name;
  int value = 0, number = 0;
  uint32_t id = 0;
  int treeValue = 0;
  std::vector<SelectionItemState> states;
  int mode = -1;
  uint32_t mask = 0xFFFF;
  int selector = 0;
  bool isNode() const { return (id & kRowNodeBit) != 0; }
  bool isGroupRow() const { return (id & kRowGroupBit) != 0; }
};

struct OutputSelection {
  OutputSelection() = default;
  OutputSelection(const OutputSelection&) = delete;
  OutputSelection& operator=(const OutputSelection&) = delete;
  // Releases the properties records through their operations.
  ~OutputSelection();

  std::string title, subtitle;
  std::vector<std::unique_ptr<SelectionGroup>> groups;
  OutputControl* control = nullptr;
  std::vector<std::unique_ptr<SelectionRow>> rows;
  int purpose = 0;
  std::vector<SelectionAlias> aliases;
  std::shared_ptr<ViewTree> tree;
};

// --- Loading (program set-up) -------------------------------------------------------

// Control file, the component's object file, print and screen structures;
// true when the control and the print selection were loaded.
bool loadOutputControl();
// The same with the control file of that name in the program directory
// (null: the numbered default).
bool loadOutputControlNamed(const char* name);
// One state per item for every row of both selections.
void buildItemStates();
// Both (the set-up's pair).
void Load_Output_Selection();
// Forgets the control and both selections.
void Unload_Output_Selection();

const OutputControl* outputControl();
// 0 or less the print selection, above 0 the screen selection; null when
// not loaded.
OutputSelection* outputSelection(int destination);

// --- Selection files ------------------------------------------------------------------

// Print, then screen: the component's file first unless programDefaultsOnly,
// else (or when it is missing) the program's default. False when an opened
// file failed to read.
bool readSelectionFiles(int programDefaultsOnly);
// The component's files in the full form, each replaced only by a
// complete new file. False when one could not be written.
bool writeSelectionFiles();

// --- Lookups and changes --------------------------------------------------------------

// False with no selection loaded; true for a key no item has.
int isSelectedForOutput(int destination, int itemKey);
void setSelectedForOutput(int destination, int itemKey, int on);

// How a result object is matched against a choice.
struct ObjectMatcher {
  bool (*match)(const void* object, const ObjectChoice* choice, void* data) = nullptr;
  void* data = nullptr;
};
// Whether the object (its number as Geometric::number gives it) is chosen
// in the item state.
bool isObjectChosen(const void* object, int objectNumber, const SelectionItemState* state,
                    const ObjectMatcher* matcher);
// scope 0 or 2 within the row (or its group row's group), 1 the same item
// of every row of the group, 3 every state of the selection. 1, or 0 when
// an assignment failed.
int assignSelectionProperties(OutputSelection* selection, SelectionRow* row, const SelectionItemState* source,
                              int scope);
bool itemAppliesToRow(const SelectionItem* item, const SelectionRow* row);

// The operations of an item type: those installed for it (the result viewer
// installs 1, 2 and 30), else the no-properties operations.
const ValueTypeOps* selectionValueTypeOps(int type);
void setSelectionValueTypeOps(int type, const ValueTypeOps* ops);
const ValueTypeOps* noPropertiesValueTypeOps();

// --- Formats and archive ----------------------------------------------------------------

int writeSelection(FILE* file, const OutputSelection* selection, int compact);
int readSelection(FILE* file, OutputSelection* selection, int compact);
void resetSelectionStates(OutputSelection* selection);
void completeSelectionStates(OutputSelection* selection);
bool saveSelectionToArchive(int archive, int recordKey, const char* entryName, OutputSelection* selection,
                            int compact);
bool loadSelectionFromArchive(int archive, int recordKey, const char* entryName, OutputSelection* selection,
                              int compact);

OutputObjectClass* findOutputObjectClass(OutputControl* control, int key);
OutputFileSet* selectOutputFileSet(OutputControl* control, int key);
SelectionItemState* findItemState(SelectionRow* row, const SelectionItem* item);

// Readers of the structure and control formats (also for tests and fuzzing):
// 1, or 0 on the first syntax error.
int readOutputControlFile(FILE* file, OutputControl* control);
int readStructureFile(FILE* file, OutputSelection* selection, bool withRowTree);
int readRowTree(FILE* file, OutputSelection* selection, SelectionRow* parent);
