// Tree views over the output selection: the trees of the control's object
// classes and of a selection's groups and rows, the copying of ticks between
// those trees and the selection (row modes, item states, object choices),
// the questions that take one row's choice over to the rows of its group,
// and the read-only print-list preview "DRUCKLISTENVORSCHAU" of what a
// selection writes, row by row with the items switched on and the objects
// chosen for them.
//
//   buildClassTrees, buildSelectionTree, rowModesFromTree, treeFromRowModes,
//   treeFromItemStates, treeFromChoices, treeMatchesRows, choicesAgree,
//   offerItemTakeOver, offerChoiceTakeOver,
//   buildPrintListPreview, showPrintListPreview, clearExcludedMarks
#pragma once

struct OutputControl;
struct OutputSelection;
struct SelectionItem;
struct SelectionRow;
class ViewTree;

// One tree per object class (its `tree`, replacing the old one): the class
// as root, its objects below as checkable leaves.
void buildClassTrees(OutputControl* control);
// One tree per group (its items under the nodes of their classes) and the
// selection's tree of its rows; old trees are replaced.
void buildSelectionTree(OutputSelection* selection);

// Every row item of a selection tree gives its tick to the row's mode
// (2 partly ticked, 1 ticked, 0), or shows the mode as its tick.
bool rowModesFromTree(void* userData, ViewTree* tree);
bool treeFromRowModes(void* userData, ViewTree* tree);
// A group tree shows the row's item states (items that do not apply to
// the row excluded); nothing when enabled is 0 or the row has no states.
void treeFromItemStates(int enabled, ViewTree* tree, SelectionRow* row);
// A class tree shows the objects chosen in the row's state of item;
// without an item, of the group's item whose class is the current tree
// item's data.
void treeFromChoices(int enabled, ViewTree* tree, SelectionRow* row, const SelectionItem* item);
// False when another row of the row's group (of a node row: below it) has
// an applicable item state other than the group tree shows.
bool treeMatchesRows(OutputSelection* selection, ViewTree* tree, SelectionRow* row);
// False when another such row chooses other objects for item (without an
// item: for any item of the current tree item's class) than the class
// tree shows.
bool choicesAgree(OutputSelection* selection, ViewTree* tree, SelectionRow* row, const SelectionItem* item);
// The row takes the group tree's item states; a row standing for several
// (id 0, a node row, the group row of a group above kind 1000) first asks
// whether the others that differ take them too.
bool offerItemTakeOver(OutputSelection* selection, ViewTree* tree, SelectionRow* row);
// The same for the object choices of a class tree; a "no" ends the
// copying there.
bool offerChoiceTakeOver(OutputSelection* selection, ViewTree* tree, SelectionRow* row, const SelectionItem* item);

// The preview tree of the selection (the caller's; null without one).
ViewTree* buildPrintListPreview(OutputSelection* selection);
// The preview in the tree sheet "DRUCKLISTENVORSCHAU"; the tree is gone
// afterwards. 0 without a selection, else the sheet's answer.
int showPrintListPreview(OutputSelection* selection);
// Every element marked excluded (0x08) but the checkable ones (0x10) and
// their ancestors.
void clearExcludedMarks(ViewTree* tree);
