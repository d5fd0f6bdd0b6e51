/*
 * Wraps the desktop's tree views for the result viewer: each element carries an item record, and
 * the items a tree owns are freed once their elements are gone. Trees are built by asking a
 * describing callback about an object and its members; a selection then reads the items' state
 * bits and gathers the matching objects into a group, anew after each sheet that answers other
 * than 0. Searches and the gathering run through the same visit. The information boxes and the
 * colour tables in viewerGlobals stand apart from this.
 */
#include "viewer/viewtree.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "geom/geogroup.h"
#include "platform/canvas.h"
#include "viewer/viewerstate.h"
#include "vuklib/viewarea_draw.h"

namespace {

// Null becomes an empty string, so an item created or relabelled here has a text; the copy comes
// from new[] and must go with delete[].
char* Copy_Text(const char* text) {
  const char* t = text ? text : "";
  char* copy = new char[std::strlen(t) + 1];
  std::strcpy(copy, t);
  return copy;
}

ViewTreeItem* Item_Of(TreeViewItem* item) { return static_cast<ViewTreeItem*>(item); }

// Either mark counts: create moves the bit into ownership, but an item's state word may carry it
// as well.
bool Owned(const ViewTreeItem* item) { return item && (item->ownership & kTreeItemOwned || item->state & 0x8000); }

// The owned items of the elements from start down (null: the whole tree).
std::vector<ViewTreeItem*> Owned_Items(TreeView* tree, TreeViewElement* start) {
  // Collects without freeing, because the visit still needs the items; callers free them after the
  // elements are gone. Answering 1 for unowned items too keeps the visit going.
  std::vector<ViewTreeItem*> items;
  applyToTreeViewElements(
      tree, -1, start,
      [](TreeViewItem* item, void* data, int) {
        if (Owned(Item_Of(item))) static_cast<std::vector<ViewTreeItem*>*>(data)->push_back(Item_Of(item));
        return 1;
      },
      &items);
  return items;
}

// Request and result of a search travel through the visit together; found stays null when nothing
// matches.
struct FindData {
  int id;
  bool withData;
  void* data;
  ViewTreeItem* found = nullptr;
};

void Make_Colour_Tables() {
  ViewerGlobals& g = viewerGlobals;
  if (g.treeColoursMade) return;
  g.treeColoursMade = true;
  // -1 stands for "no entry" in the tables. A reset of viewerGlobals clears the made flag too, so
  // the next setter builds them again.
  TreeColourSet empty;
  std::fill(std::begin(empty.values), std::end(empty.values), -1);
  g.treeColourSets.assign(200, empty);
  g.treeColourInUse.assign(16, -1);
  g.treeColourSources.assign(200, nullptr);
  g.treeStateColours.assign(50 * 4, -1);
}

}  // namespace

// --- Items -----------------------------------------------------------------------

ViewTreeItem* ViewTreeItem::create(ViewTree* tree, ViewTreeItem* parent, const char* text, int value, int state,
                                   int id, void* data) {
  if (!tree || !tree->tree()) return nullptr;
  auto* item = new ViewTreeItem();
  item->text = Copy_Text(text);
  // The ownership bit is split off: an argument of 0x8011 gives ownership 0x8000 and state 0x11.
  item->ownership = state & kTreeItemOwned;
  item->state = static_cast<unsigned>(state & ~kTreeItemOwned);
  item->id = id;
  item->value = value;
  item->data = data;
  item->element = addTreeViewItem(tree->tree(), parent ? parent->element : nullptr, item);
  return item;
}

ViewTreeItem::~ViewTreeItem() { delete[] text; }

void ViewTreeItem::setText(const char* t) {
  delete[] text;
  text = Copy_Text(t);
}

void ViewTreeItem::setStateBits(unsigned values, unsigned mask) {
  // Dropping 0x8000 from the mask protects the ownership mark. Example: state 0x13 with values
  // 0x08 and mask 0x0A keeps 0x11 and becomes 0x19.
  mask &= ~0x8000u;
  state = (state & ~mask) | (values & mask);
}

const char* itemText(TreeViewElement* element) {
  TreeViewItem* item = getTreeViewItem(element);
  return item ? item->text : nullptr;
}

unsigned itemState(TreeViewElement* element) {
  TreeViewItem* item = getTreeViewItem(element);
  return item ? item->state : 0;
}

void* identityItem(void* item) { return item; }

bool freeOwnedItem(ViewTreeItem* item) {
  if (Owned(item)) delete item;
  return true;
}

// --- Tree ------------------------------------------------------------------------

ViewTree::ViewTree(const char* title, int helpKey) : title_(title ? title : ""), helpKey_(helpKey), tree_(newTreeView()) {}

ViewTree::~ViewTree() { destroy(); }

void ViewTree::destroy() {
  if (!tree_) return;
  // The items can only be found through the tree view, so they are listed before it is deleted and
  // freed after it. With tree_ null, a second call, such as the destructor's, does nothing.
  std::vector<ViewTreeItem*> owned = Owned_Items(tree_, nullptr);
  deleteTreeView(tree_);
  tree_ = nullptr;
  currentElement = nullptr;
  for (ViewTreeItem* item : owned) freeOwnedItem(item);
}

bool ViewTree::remove(ViewTreeItem* item) {
  // An item without an element must stop here: a null start would make Owned_Items list the whole
  // tree.
  if (!tree_ || !item || !item->element) return false;
  std::vector<ViewTreeItem*> owned = Owned_Items(tree_, item->element);
  TreeViewElement* element = item->element;
  // The current element goes when it lies in the removed branch.
  bool currentGoes = false;
  // Walks up from the current element while the parent links still exist; meeting the removed
  // element on the way means the current one lies in its branch.
  for (TreeViewElement* e = currentElement; e; e = getTreeViewParent(e))
    if (e == element) currentGoes = true;
  // A refused removal leaves the items and the current element as they were. After a successful
  // one, item itself may be among those freed.
  if (!removeTreeViewElement(tree_, element)) return false;
  if (currentGoes) currentElement = nullptr;
  for (ViewTreeItem* o : owned) freeOwnedItem(o);
  return true;
}

bool ViewTree::apply(ViewTreeItem* start, int level, ViewTreeVisitFn fn, void* userData) {
  if (!tree_ || !fn) return false;
  // The tree view passes a single data pointer, so the caller's function and its data are bundled;
  // the bundle lives on the stack for the length of the visit.
  struct Data {
    ViewTreeVisitFn fn;
    void* user;
  } data{fn, userData};
  return applyToTreeViewElements(
             tree_, level, start ? start->element : nullptr,
             [](TreeViewItem* item, void* d, int lvl) {
               auto* data = static_cast<Data*>(d);
               return data->fn(Item_Of(item), data->user, lvl) ? 1 : 0;
             },
             &data) != 0;
}

ViewTreeItem* ViewTree::findById(int id, ViewTreeItem* start, int level) {
  FindData data{id, false, nullptr};
  apply(start, level,
        [](ViewTreeItem* item, void* d, int) {
          auto* f = static_cast<FindData*>(d);
          // With withData false the data comparison is skipped. Answering false at the first match
          // ends the visit, so later items with the same id are not seen.
          if (item->id != f->id || (f->withData && item->data != f->data)) return true;
          f->found = item;
          return false;
        },
        &data);
  return data.found;
}

ViewTreeItem* ViewTree::findByIdAndData(int id, void* d, ViewTreeItem* start, int level) {
  FindData data{id, true, d};
  apply(start, level,
        [](ViewTreeItem* item, void* p, int) {
          auto* f = static_cast<FindData*>(p);
          if (item->id != f->id || item->data != f->data) return true;
          f->found = item;
          return false;
        },
        &data);
  return data.found;
}

ViewTreeItem* ViewTree::currentItem() {
  if (!tree_) return nullptr;
  // Asks the tree view for its selection; the currentElement field is not consulted.
  TreeViewItem* item = getTreeViewItem(getTreeViewSelection(tree_));
  return item ? Item_Of(item) : nullptr;
}

namespace {

bool Show_With_Bit(ViewTree& t, TreeViewSheetRecord* record, int argument, bool set) {
  if (!t.tree() || !record) return false;
  // Only bit 0x1000 is saved and put back, so changes the sheet makes to other flags remain in the
  // record.
  const int saved = record->flags & 0x1000;
  record->flags = set ? record->flags | 0x1000 : record->flags & ~0x1000;
  int answer = TreeViewPropSheetEx(t.title(), t.helpKey(), t.tree(), record, argument);
  record->flags = (record->flags & ~0x1000) | saved;
  return answer != 0;
}

}  // namespace

bool ViewTree::showSheet(TreeViewSheetRecord* record, int argument) { return Show_With_Bit(*this, record, argument, true); }
bool ViewTree::showSheetPlain(TreeViewSheetRecord* record, int argument) {
  return Show_With_Bit(*this, record, argument, false);
}

// --- Trees of objects ------------------------------------------------------------------

int buildTreeFromObject(ViewTree* tree, ViewTreeItem* parent, Geometric* object, ViewTreeDescribeFn describe,
                        void* userData) {
  if (!tree || !object || !describe) return -1;
  // The callback is asked repeatedly about one object, each time with its last positive result.
  // Answers 1, 2, 0 make two items, both under parent unless the description names another, and
  // the members then go under the second. With 0 at once no item is made and the members go
  // directly under parent.
  int previous = -1;
  ViewTreeItem* last = parent;
  for (;;) {
    ViewTreeDescription d;
    const int result = describe(tree, object, userData, previous, &d);
    if (result > 0) {
      // Items built here are marked as the tree's whatever state the callback gave; their data
      // points to the object, which freeing the item leaves alone.
      last = ViewTreeItem::create(tree, d.parent ? d.parent : parent, d.text, d.value,
                                  (d.state & ~kTreeItemOwned) | kTreeItemOwned, d.id, object);
      previous = result;
      continue;
    }
    // A negative answer skips the members, but items already made for this object stay.
    if (result < 0) return result;
    GeoGroup* group = object->asGroup();
    if (!group) return result;
    // An empty group answers 0, otherwise the last member's result is returned; a negative result
    // from one member does not stop the next ones.
    int answer = result;
    for (int32_t i = 0; i < group->size(); ++i) answer = buildTreeFromObject(tree, last, group->at(i), describe, userData);
    return answer;
  }
}

ViewTree* newTreeFromObject(const char* title, int helpKey, Geometric* object, ViewTreeDescribeFn describe,
                            void* userData) {
  if (!describe) return nullptr;
  auto* tree = new ViewTree(title, helpKey);
  // The result is not passed on: for a null object the caller gets an empty tree, not null.
  buildTreeFromObject(tree, nullptr, object, describe, userData);
  return tree;
}

// --- Selections ------------------------------------------------------------------------

ViewObjectSelection::ViewObjectSelection(const char* title, int helpKey, Geometric* obj, ViewTreeDescribeFn describe,
                                         void* userData)
    : object(obj) {
  viewTree = newTreeFromObject(title, helpKey, obj, describe, userData);
  ownsTree = viewTree ? 1 : 0;
  if (viewTree) refresh();
}

ViewObjectSelection::ViewObjectSelection(ViewTree* tree, Geometric* obj) : viewTree(tree), object(obj) {
  if (viewTree) refresh();
}

ViewObjectSelection::~ViewObjectSelection() { destroy(); }

void ViewObjectSelection::refresh() {
  if (!viewTree || !viewTree->tree()) return;
  updateTreeViewState(viewTree->tree());
  // The group is made once and refilled, so a pointer to it holds across refreshes until destroy.
  if (!tickedGroup) tickedGroup = new GeoGroup();
  tickedGroup->removeAll();
  viewTree->apply(
      nullptr, -1,
      [](ViewTreeItem* item, void* d, int) {
        // State 0x11 is taken, while 0x01 and 0x19 are not. The data is cast to Geometric, so in a
        // tree handed in from elsewhere ticked items must carry such objects or null.
        const unsigned s = item->state;
        if ((s & 0x01) && (s & 0x10) && !(s & 0x08) && item->data)
          static_cast<GeoGroup*>(d)->add(static_cast<Geometric*>(item->data));
        return true;
      },
      tickedGroup);
  // The counter is shared by the selections, so a changed generation tells a holder that this
  // group was rebuilt.
  generation = ++viewerGlobals.selectionGeneration;
}

bool ViewObjectSelection::edit(TreeViewSheetRecord* record, int argument, int extra1, int extra2) {
  if (!viewTree || !viewTree->tree()) return false;
  if (!record) {
    if (!ownRecordMade_) {
      ownRecord_ = TreeViewSheetRecord();
      ownRecord_.flags = 0x2C20;
      ownRecordMade_ = true;
    }
    // The rectangle and centre are set at each call from the current screen size, while the flags
    // of the own record are set only once.
    ownRecord_.x1 = 0;
    ownRecord_.y1 = 0;
    ownRecord_.x2 = NPIXEL_X - 1;
    ownRecord_.y2 = NPIXEL_Y - 1;
    ownRecord_.centre_x = NPIXEL_X / 2;
    ownRecord_.centre_y = NPIXEL_Y / 2;
    record = &ownRecord_;
  }
  const int savedFlags = record->flags;
  const int saved1 = record->extra1, saved2 = record->extra2;
  // extra2 counts only together with a nonzero extra1; otherwise the record's own extra values
  // stay in force.
  if (extra1 != 0) {
    record->flags |= 0x4000;
    record->extra1 = extra1;
    record->extra2 = extra2;
  }
  record->flags &= ~0x1000;
  int answer = TreeViewPropSheetEx(viewTree->title(), viewTree->helpKey(), viewTree->tree(), record, argument);
  // Bit 0x1000 returns to its earlier value on both outcomes; the extra values and 0x4000 are put
  // back only when the sheet answers 0 and otherwise stay in the record.
  record->flags = (record->flags & ~0x1000) | (savedFlags & 0x1000);
  if (answer == 0) {
    if (extra1 != 0) {
      record->extra1 = saved1;
      record->extra2 = saved2;
      record->flags = (record->flags & ~0x4000) | (savedFlags & 0x4000);
    }
    return false;
  }
  refresh();
  return true;
}

void ViewObjectSelection::destroy() {
  delete tickedGroup;
  tickedGroup = nullptr;
  // A tree that was handed in is merely forgotten. Clearing the fields lets destroy be called
  // before the destructor runs.
  if (ownsTree & 1) delete viewTree;
  viewTree = nullptr;
  ownsTree = 0;
}

// --- Information boxes ------------------------------------------------------------------

ViewInfoRow::ViewInfoRow(int ax, int ay, int bx, int by, int f, int style, int colour, int back)
    : x0(static_cast<int16_t>(std::min(ax, bx))), y0(static_cast<int16_t>(std::min(ay, by))),
      x1(static_cast<int16_t>(std::max(ax, bx))), y1(static_cast<int16_t>(std::max(ay, by))), frameStyle(style),
      background(back), textColour(colour), font(f) {}

void ViewInfoRow::draw(const char* text) const {
  Draw_Framed_Text_Area(x0, y0, x1, y1, text, 0xD1, frameStyle, font, textColour, background);
}

ViewInfoRow* ViewInfoList::append(int ax, int ay, int bx, int by, int f, int style, int colour, int back) {
  if (used >= rows.count()) {
    const int before = rows.count();
    // With 10 rows in use the array grows to 20, and entries 10 to 19 are set to null before the
    // new row takes entry 10.
    rows.resize(used + 10);
    if (rows.count() < used + 1) {  // the array reported the failed allocation and is empty
      used = 0;
      return nullptr;
    }
    for (int i = before; i < rows.count(); ++i) rows[i] = nullptr;
  }
  ViewInfoRow* row = new ViewInfoRow(ax, ay, bx, by, f, style, colour, back);
  rows[used++] = row;
  return row;
}

ViewInfoList::~ViewInfoList() {
  // The returned row pointers end with the list, since it deletes every row it appended.
  for (int i = 0; i < used; ++i) delete rows[i];
}

// --- Colour tables -----------------------------------------------------------------------

void setTreeColourSet(int n, const std::vector<TreeColourEntry>& record) {
  Make_Colour_Tables();
  if (n < 0 || n >= 200) return;
  TreeColourSet& set = viewerGlobals.treeColourSets[static_cast<size_t>(n)];
  set.defaultValue = -1;
  std::fill(std::begin(set.values), std::end(set.values), -1);
  // Only the record's address is kept; its entries are evaluated now, so a later change to them
  // needs another call.
  viewerGlobals.treeColourSources[static_cast<size_t>(n)] = &record;
  for (const TreeColourEntry& e : record) {
    // RGB entries are reduced to the nearest colour index. An entry with colour 4 and value 7 sets
    // values[4] to 7; indices from 16 on are dropped, and of two entries for one colour the later
    // wins.
    int colour = e.rgb ? (e.colour == TREEVIEW_CLEAR_RGB ? -1 : Nearest_Color_Index(e.red, e.green, e.blue))
                       : e.colour;
    if (colour == -1 || colour == TREEVIEW_CLEAR_RGB) {
      set.defaultValue = e.value;
    } else if (colour >= 0 && colour < 16) {
      set.values[colour] = e.value;
      // The mark is shared by all sets and is not taken back when a set is refilled.
      viewerGlobals.treeColourInUse[static_cast<size_t>(colour)] = 1;
    }
  }
}

void setTreeStateColours(int n, const int sets[4]) {
  Make_Colour_Tables();
  if (n < 0 || n >= 50 || !sets) return;
  // Entry 3 fills places 12 to 15; a set number of 200 or a negative one is stored as -1.
  for (int k = 0; k < 4; ++k)
    viewerGlobals.treeStateColours[static_cast<size_t>(n) * 4 + static_cast<size_t>(k)] =
        sets[k] >= 0 && sets[k] < 200 ? sets[k] : -1;
}
