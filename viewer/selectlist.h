// View selection lists: the named lists of choices of the result viewer
// (the result views of a component with their column lists, the diagrams,
// the result column of a table or a diagram, the objects of a group). Each
// row has a short column text, a title, a state (1 shown, -1 greyed, 0
// hidden), identifiers and a data pointer; a row with id -2 opens the
// sub-list in its data. The list remembers its current row and the position
// of its dialog; it fills the string lists of property sheets and turns
// into a tree view.
//
// Identifier of a row: secondId when set, else id when set, else
// 1000000000 + the number of rows before it without either.
//
//   ViewSelectionListRow, kSharedNoneRow, rowFromObject
//   ViewSelectionList: appendRow, appendRows, appendList, setCurrent,
//     current, currentId, currentIdentifier, rowIdentifier,
//     selectByIdentifier, selectShownById, currentLeaf, setState, enable,
//     disable, enableAll, disableAll, updateStates, shownCount, nthShown,
//     shownPosition, lineWidth, lineText, fillStringList, asTree, choose
//   listFromGroup, listFromObjects, freeObjectList
#pragma once

#include <string>

#include "classlib/garray.h"

class GeoGroup;
class Geometric;
class ViewTree;
struct ClassDesc;
struct ViewSelectionListRow;
class ViewSelectionList;

using ViewRowPrepareFn = void (*)(ViewSelectionListRow* row, void* data);

// The separator text: a row whose columns is this pointer is a separator.
extern const char* const kListSeparator;

struct ViewSelectionListRow {
  const char* columns = nullptr;
  const char* title = nullptr;
  int state = 0;
  int id = 0;
  int secondId = -1;
  ViewRowPrepareFn prepare = nullptr;
  void* data = nullptr;

  ViewSelectionListRow() = default;
  ViewSelectionListRow(const char* c, const char* t, int i, int s, ViewRowPrepareFn p, void* d, int second = -1)
      : columns(c), title(t), state(s), id(i), secondId(second), prepare(p), data(d) {}
  // The same, appended to the list.
  ViewSelectionListRow(ViewSelectionList* list, const char* c, const char* t, int i, int s, ViewRowPrepareFn p,
                       void* d, int second = -1);
};

// "<kein>" / "<keine Darstellung>", shown, no identifiers.
extern const ViewSelectionListRow kSharedNoneRow;

// A row for an object of the class (null: any geometric object): its label
// and name copied (40 characters each), shown, no identifiers, data the
// object; null for another object. Its texts are freed by freeObjectList.
ViewSelectionListRow* rowFromObject(Geometric* object, const ClassDesc* cls);

// Flags of the line texts.
inline constexpr int kListShowColumns = 0x1000;
inline constexpr int kListShowTitles = 0x2000;

class ViewSelectionList {
 public:
  ViewSelectionList(const char* name, int helpKey, int visibleRows, int dialogX, int dialogY);
  ViewSelectionList(const char* name, int helpKey, int visibleRows, int dialogX, int dialogY,
                    ViewSelectionListRow* const* rows, int n);
  // The other list's row pointers and longest lengths.
  ViewSelectionList(const char* name, int helpKey, int visibleRows, int dialogX, int dialogY,
                    const ViewSelectionList& other);

  void appendRow(ViewSelectionListRow* row);
  void appendRows(ViewSelectionListRow* const* rows, int n);
  void appendList(const ViewSelectionList& other);

  // The index clamped; a hidden row gives the next shown one (wrapping, at
  // most used steps). The previous current.
  int setCurrent(int index);
  // The current row, null when none.
  ViewSelectionListRow* current() const;
  int currentId() const;
  int currentIdentifier() const;
  // The identifier of a row of this list (-1 for a row without identifiers
  // that is not in it).
  int rowIdentifier(const ViewSelectionListRow* row) const;
  // Current 0, then the first row with the identifier; the previous current.
  int selectByIdentifier(int identifier);
  // The first shown row with that id becomes current: true; else no
  // current row (used): false.
  bool selectShownById(int id);
  // The current row, through the current rows of sub-lists; null when a
  // list on the way has none.
  ViewSelectionListRow* currentLeaf() const;
  // The old state; hiding a shown row moves current as setCurrent does.
  int setState(int index, int state);
  void enable(int id);
  void disable(int id);
  void enable(const int* ids, int n);
  void disable(const int* ids, int n);
  void enableAll();
  void disableAll();
  // Every row the state fn gives; true when one changed.
  bool updateStates(int (*fn)(ViewSelectionListRow* row, void* data), void* data);
  int shownCount() const;
  // Index of the n-th shown row (0 when none).
  int nthShown(int n) const;
  // Shown rows among 0 .. index, minus 1, at least 0.
  int shownPosition(int index) const;
  int columnWidth() const;
  int titleWidth() const;
  int lineWidth(int flags) const;
  // A row's line in a string list (column field, 0x10 and the title).
  std::string lineText(const ViewSelectionListRow* row, int flags) const;
  // Fills the string list control of the top sheet with the shown rows;
  // position gets the current row's place among them. The lines, or ""
  // with the list emptied when no row is shown.
  std::string fillStringList(int control, int* position, int flags);
  // A new tree: the name as root (state 2), one item per shown row (a -2
  // row's sub-list below it), texts by the flags, cut to 99 characters.
  ViewTree* asTree(int flags) const;
  // Shows the list in a dialog: flag 1 a string list at the mouse, else the
  // paged button dialog at (dialogX, dialogY). A -2 row opens its sub-list
  // (after its prepare call) in the same kind of dialog; the choice counts
  // only when the sub-list gives one. true when the user chose a row (it
  // becomes current).
  bool choose(int flags);

  ViewSelectionListRow* row(int i) const { return i >= 0 && i < used ? rows[i] : nullptr; }

  std::string name;
  int helpKey = 0;
  unsigned longestColumns = 0;
  unsigned longestTitle = 0;
  int visibleRows = 20;
  int currentIndex = -1;
  int dialogX = 100, dialogY = 50;
  GArray<ViewSelectionListRow*, "ViewSelectionListRowPtr"> rows;
  int used = 0;

 private:
  void Note_Lengths(const ViewSelectionListRow* r);
  void Set_Current_From(int index);
};

// A list of the rows made for the members of the group (null when makeRow
// is null).
ViewSelectionList* listFromGroup(const char* name, int helpKey, int visibleRows, int dialogX, int dialogY,
                                 GeoGroup* group, ViewSelectionListRow* (*makeRow)(Geometric* member, void* data),
                                 void* userData);
// A list of rowFromObject rows of the geometric objects; null for a null
// array or n < 1.
ViewSelectionList* listFromObjects(const char* name, int helpKey, int visibleRows, int dialogX, int dialogY,
                                   Thing* const* objects, int n);
// Frees every row with its texts, then the list.
void freeObjectList(ViewSelectionList* list);
