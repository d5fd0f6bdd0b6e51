// View trees: the thin layer of the result viewer over the desktop's tree
// views. A ViewTree holds one tree view with its title and current element;
// a ViewTreeItem is the record behind every element (its text, state bits,
// identifier, value and data). Items made here are owned by their tree and
// freed with it. A ViewObjectSelection builds a tree from a hierarchy of
// geometric objects through a describing callback and gathers the objects
// of the ticked items into a group. The same unit holds ViewInfoRow, a
// framed text box of an information panel, and the colour tables of the
// tree views.
//
//   ViewTreeItem: create, setText, setStateBits, setData; itemText,
//     itemState, identityItem, freeOwnedItem
//   ViewTree: destroy, remove, apply, findById, findByIdAndData,
//     currentItem, showSheet, showSheetPlain
//   ViewTreeDescription, ViewTreeDescribeFn, buildTreeFromObject,
//   newTreeFromObject
//   ViewObjectSelection: edit, refresh, destroy
//   ViewInfoRow, ViewInfoList; TreeColourRecord, setTreeColourSet,
//   setTreeStateColours
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "classlib/garray.h"
#include "platform/treeview.h"

class GeoGroup;
class Geometric;
class ViewTree;

// Ownership bit of a state argument: the item is the tree's.
inline constexpr int kTreeItemOwned = 0x8000;

// The record behind a tree element; its head is what the tree view reads.
struct ViewTreeItem : TreeViewItem {
  int value = 0;
  int ownership = 0;
  void* data = nullptr;
  TreeViewElement* element = nullptr;

  // A new item with a copy of text, added under parent (null: at the top);
  // bit 0x8000 of state goes into ownership. Null for a null tree.
  static ViewTreeItem* create(ViewTree* tree, ViewTreeItem* parent, const char* text, int value, int state, int id,
                              void* data);
  ~ViewTreeItem();
  void setText(const char* text);
  // The state bits under mask take values; bit 0x8000 never changes.
  void setStateBits(unsigned values, unsigned mask);
  void setData(void* d) { data = d; }
};

// The text and the state of the item behind an element (null and 0 when
// there is none), and the identity where a callback is needed.
const char* itemText(TreeViewElement* element);
unsigned itemState(TreeViewElement* element);
void* identityItem(void* item);
// Frees an owned item (ownership or state bit 0x8000); always true.
bool freeOwnedItem(ViewTreeItem* item);

// The visit function of ViewTree::apply: false stops the visit.
using ViewTreeVisitFn = bool (*)(ViewTreeItem* item, void* userData, int level);

class ViewTree {
 public:
  ViewTree(const char* title, int helpKey);
  ~ViewTree();
  ViewTree(const ViewTree&) = delete;
  ViewTree& operator=(const ViewTree&) = delete;

  // Frees the owned items and deletes the tree view; nothing without one.
  void destroy();
  // Removes the item's element with everything below it (the owned items
  // among them freed); the current element forgotten when it went. false
  // when the element is not in the tree.
  bool remove(ViewTreeItem* item);
  // fn for the elements from start (null: all) down to level levels (-1:
  // all) until it answers false; true when the visit ran to the end.
  bool apply(ViewTreeItem* start, int level, ViewTreeVisitFn fn, void* userData);
  // The first visited item with that id (and that data), or null.
  ViewTreeItem* findById(int id, ViewTreeItem* start, int level);
  ViewTreeItem* findByIdAndData(int id, void* data, ViewTreeItem* start, int level);
  ViewTreeItem* currentItem();
  // The tree in the desktop's tree sheet; bit 0x1000 of the record's flags
  // set (showSheet) or cleared (showSheetPlain) for the call and restored.
  // true when the sheet answers other than 0.
  bool showSheet(TreeViewSheetRecord* record, int argument);
  bool showSheetPlain(TreeViewSheetRecord* record, int argument);

  const char* title() const { return title_.c_str(); }
  int helpKey() const { return helpKey_; }
  TreeView* tree() const { return tree_; }
  TreeViewElement* currentElement = nullptr;

 private:
  std::string title_;
  int helpKey_;
  TreeView* tree_;
};

// What a describing callback gives for one item.
struct ViewTreeDescription {
  const char* text = nullptr;
  int state = 0;
  int id = -1;
  int value = 0;
  // Null: under the current parent.
  ViewTreeItem* parent = nullptr;
};
// (tree, object, user data, previous result, description): above 0 makes
// an item and asks again, 0 descends into the object's members, below 0
// ends the object. The first call has previous result -1.
using ViewTreeDescribeFn = int (*)(ViewTree* tree, Geometric* object, void* userData, int previous,
                                   ViewTreeDescription* description);

// Items for the object and, recursively, its members; the describing
// callback's last result.
int buildTreeFromObject(ViewTree* tree, ViewTreeItem* parent, Geometric* object, ViewTreeDescribeFn describe,
                        void* userData);
// A new tree built from the object; null without describe.
ViewTree* newTreeFromObject(const char* title, int helpKey, Geometric* object, ViewTreeDescribeFn describe,
                            void* userData);

// A tree over an object and the group of the objects whose items are
// ticked (state bits 0x01 and 0x10, not 0x08).
class ViewObjectSelection {
 public:
  // A tree built from the object (owned) and its ticked group; no tree
  // without describe.
  ViewObjectSelection(const char* title, int helpKey, Geometric* object, ViewTreeDescribeFn describe,
                      void* userData);
  // An existing tree (not owned).
  ViewObjectSelection(ViewTree* tree, Geometric* object);
  ~ViewObjectSelection();
  ViewObjectSelection(const ViewObjectSelection&) = delete;
  ViewObjectSelection& operator=(const ViewObjectSelection&) = delete;

  // The tree sheet over the tree (record null: the selection's own); with
  // a first extra value other than 0, flag 0x4000 and the two values go
  // into the record for the call (put back when the sheet answers 0).
  // false without a tree or when the sheet answers 0; else the group is
  // rebuilt.
  bool edit(TreeViewSheetRecord* record, int argument, int extra1, int extra2);
  // The ticked group anew.
  void refresh();
  // The group, and an owned tree with its items.
  void destroy();

  ViewTree* viewTree = nullptr;
  Geometric* object = nullptr;
  GeoGroup* tickedGroup = nullptr;
  int ownsTree = 0;
  int generation = 0;

 private:
  TreeViewSheetRecord ownRecord_;
  bool ownRecordMade_ = false;
};

// A framed text box of an information panel.
struct ViewInfoRow {
  int16_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int reserved = 0;
  int frameStyle = 0;
  int background = -10000;
  int textColour = -10000;
  int font = -1;

  // The corners ordered.
  ViewInfoRow(int ax, int ay, int bx, int by, int font, int frameStyle, int textColour, int background);
  // The box with its frame, background and text (Draw_Framed_Text_Area).
  void draw(const char* text) const;
};

// Rows of a panel: the first used entries of the array, which grows by 10
// (the entries beyond used are null).
struct ViewInfoList {
  GArray<ViewInfoRow*, "ViewInfoRowPtr"> rows;
  int used = 0;
  ViewInfoList() = default;
  ViewInfoList(const ViewInfoList&) = delete;
  ViewInfoList& operator=(const ViewInfoList&) = delete;
  // A new row appended (the list owns it).
  ViewInfoRow* append(int ax, int ay, int bx, int by, int font, int frameStyle, int textColour, int background);
  ~ViewInfoList();
};

// One colour of a colour record: a colour index, or an RGB triple when
// rgb is set; -1 (or TREEVIEW_CLEAR_RGB) sets the default value.
struct TreeColourEntry {
  int colour = -1;
  int red = 0, green = 0, blue = 0;
  bool rgb = false;
  int value = 0;
};
inline constexpr int TREEVIEW_CLEAR_RGB = -2;
// Set n (below 200) cleared and filled from the entries.
void setTreeColourSet(int n, const std::vector<TreeColourEntry>& record);
// Entry n (below 50): four set numbers, each kept only below 200, else -1.
void setTreeStateColours(int n, const int sets[4]);
