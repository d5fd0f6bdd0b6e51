/*
 * Keeps trees of caller-supplied items and shows them as clickable rows on a property sheet.
 * Elements hold the structure, items hold text and state bits; updateTreeViewState derives the
 * marks of inner nodes from the ticks of the leaves below. Activation ties a tree to a descriptor
 * and the top sheet. Each draw then flattens the expanded elements, shows the slice that starts at
 * the descriptor's scroll_y and records it in rows, from which updateTreeView turns a button id
 * back into an element and an event. Live trees, pictures, colours and open tree sheets are shared
 * through g_tree.
 */
#include "platform/treeview.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>

#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/vukstate.h"

// One node of the structure. parent is null for a root; addTreeViewItem and removeTreeViewElement
// keep the parent link and the list that holds the element in step.
struct TreeViewElement {
  TreeViewItem* item = nullptr;
  TreeViewElement* parent = nullptr;
  std::vector<TreeViewElement*> children;
};

// What the scrollable area under a tree's rows draws (the tree moves on a
// switch; null once deactivated).
struct Tree_Slot {
  TreeView* tree = nullptr;
};

struct TreeView {
  std::vector<TreeViewElement*> roots;
  // The element drawn on a highlighted bar, or null. Free_Elements clears it when that element
  // goes, so it does not outlive its target.
  TreeViewElement* current = nullptr;
  // Called once for each element's item when the element is freed; while it is null the items stay
  // with the caller.
  void (*deleter)(TreeViewItem*) = nullptr;
  // On a sheet.
  TreeViewDescriptor* descriptor = nullptr;
  int sheet = 0;
  std::vector<int> areas;  // one escape area per row slot
  int scroller = 0;        // the scrollable area under the rows (wheel, slider)
  // Owned by g_tree.slots. The scroller got this pointer as its callback data, so switchTreeView
  // hands over the slot and redirects it instead of making a new one.
  struct Tree_Slot* slot = nullptr;
  // 0 hides the rows and stops drawing; any other value is passed on to the areas of the used
  // rows.
  int activity = 1;
  std::vector<TreeView_Row> rows;  // as drawn last
};

namespace {

constexpr int kLargeRow = 18;
constexpr int kSmallRow = 14;
constexpr int kIndent = 16;
constexpr int kBox = 9;
constexpr int kSlider = 18;  // room of the vertical slider right of the rows

// Only pointers are kept here, so the caller's tables must stay valid as long as trees are drawn
// with them.
struct Images {
  int n_kinds = 0;
  const int (*kinds)[4] = nullptr;
  int n_pictures = 0;
  const TreeViewImage* const* pictures = nullptr;
};

struct Tree_State {
  std::set<TreeView*> trees;
  std::map<const TreeViewDescriptor*, Images> images;
  Images last_images;
  TreeViewColours colours{};
  bool colours_set = false;
  std::vector<TreeViewSheetRecord*> sheet_records;  // tree sheets open, innermost last
  std::vector<std::unique_ptr<Tree_Slot>> slots;
  void Reset() {
    // Works on a copy of the set, because deleteTreeView erases from trees and would invalidate
    // the iterator of a direct loop.
    for (TreeView* t : std::vector<TreeView*>(trees.begin(), trees.end())) deleteTreeView(t);
    trees.clear();
    images.clear();
    last_images = Images{};
    colours_set = false;
    sheet_records.clear();
    // Comes after the trees are deleted: deactivateTreeView still writes into the slot of an
    // active tree.
    slots.clear();
  }
};
Tree_State g_tree;
const int kTreeviewRegistered = Register_State_Reset([] { g_tree.Reset(); });

// Looks up the address only and does not read the tree, so it can be asked about a pointer whose
// tree is already deleted; that answers false until a new tree gets the same address.
bool Treeview_Live(TreeView* tree) { return tree && g_tree.trees.count(tree) > 0; }

const TreeViewColours& Colours() {
  if (!g_tree.colours_set) {
    // Entries without a default are set to -1. Filled on first use, and again after a reset,
    // unless setTreeViewColours has supplied a record.
    for (int& v : g_tree.colours.value) v = -1;
    g_tree.colours.value[0] = WHITE_CI;
    g_tree.colours.value[1] = BLACK_CI;
    g_tree.colours.value[2] = YELLOW_CI;
    g_tree.colours.value[3] = DGREY_CI;
    g_tree.colours_set = true;
  }
  return g_tree.colours;
}

// A colour of the colour record: a colour code, or above 255 an RGB value
// 0xRRGGBB.
int Colour_Code(int value) {
  // 0xFF8000 is split into 255, 128, 0 and matched to the nearest colour. Values up to 0x0000FF
  // always count as codes, so those blues cannot be given as RGB.
  if (value <= 255) return value;
  return Nearest_RGB_Color((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

// Parent before children, in insertion order; depth below start. Stops when
// fn answers false; returns false then.
template <typename Fn>
bool Walk(TreeViewElement* e, int depth, int level, Fn& fn) {
  if (!fn(e, depth)) return false;
  // The level check comes after the visit: level 0 visits the start element alone, level 1 its
  // children too, and a negative level has no limit.
  if (level >= 0 && depth >= level) return true;
  // Runs over a copy, so fn may append children without upsetting the loop; they are not visited
  // in this pass. fn must not free the element it gets or a sibling still to come.
  for (TreeViewElement* c : std::vector<TreeViewElement*>(e->children))
    if (!Walk(c, depth + 1, level, fn)) return false;
  return true;
}

// Without a start element every root is walked as depth 0. A false result means a null tree or
// that fn stopped the walk, which also skips the remaining roots.
template <typename Fn>
bool Walk_Tree(TreeView* tree, TreeViewElement* start, int level, Fn fn) {
  if (!tree) return false;
  if (start) return Walk(start, 0, level, fn);
  for (TreeViewElement* r : std::vector<TreeViewElement*>(tree->roots))
    if (!Walk(r, 0, level, fn)) return false;
  return true;
}

bool Contains(TreeView* tree, TreeViewElement* element) {
  if (!tree || !element) return false;
  // Climbs to the root and looks for it among the tree's roots, so the cost follows the depth and
  // not the size of the tree. The parent links are read, so element must not have been freed.
  TreeViewElement* top = element;
  while (top->parent) top = top->parent;
  return std::find(tree->roots.begin(), tree->roots.end(), top) != tree->roots.end();
}

// Frees the subtree from the bottom up and does not unlink e from the list that holds it; the
// caller does that or drops the whole tree. An item shared by two elements would reach the deleter
// twice, so each item belongs to one element.
void Free_Elements(TreeView* tree, TreeViewElement* e) {
  for (TreeViewElement* c : e->children) Free_Elements(tree, c);
  if (tree->current == e) tree->current = nullptr;
  if (tree->deleter && e->item) tree->deleter(e->item);
  delete e;
}

// Only these leaves take part in the ticked totals: excluded ones and those that cannot be ticked
// do not keep a parent from showing as fully ticked.
bool Counted_Leaf(const TreeViewElement* e) {
  return e->children.empty() && (e->item->state & TREEVIEW_CHECKABLE) &&
         !(e->item->state & TREEVIEW_EXCLUDED);
}

// Ticked and counted leaves below e; fills the node states on the way.
void Update_States(TreeViewElement* e, int* ticked, int* counted) {
  if (e->children.empty()) {
    if (Counted_Leaf(e)) {
      ++*counted;
      if (e->item->state & TREEVIEW_SELECTED) ++*ticked;
    }
    return;
  }
  // The totals are taken for this subtree first, since the node's own mark depends on them, and
  // only then added to the parent's. With three counted leaves of which two are ticked, t = 2 and
  // n = 3, so the node becomes PARTLY; with t = 3 it becomes SELECTED.
  int t = 0, n = 0;
  for (TreeViewElement* c : e->children) Update_States(c, &t, &n);
  unsigned& s = e->item->state;
  s &= ~TREEVIEW_PARTLY;
  // A node with no counted leaf below loses PARTLY but keeps its SELECTED bit as it was.
  if (n > 0) {
    s &= ~TREEVIEW_SELECTED;
    if (t == n) s |= TREEVIEW_SELECTED;
    else if (t > 0) s |= TREEVIEW_PARTLY;
  }
  *ticked += t;
  *counted += n;
}

bool Has_Counted_Leaf(const TreeViewElement* e) {
  if (e->children.empty()) return Counted_Leaf(e);
  return std::any_of(e->children.begin(), e->children.end(), Has_Counted_Leaf);
}

// An excluded item without text gets no row, and since Visible_Rows returns here, nothing below it
// gets one either.
bool Hidden(const TreeViewElement* e) {
  return (e->item->state & TREEVIEW_EXCLUDED) && (!e->item->text || !*e->item->text);
}

// Lists the rows from top to bottom. The index in this list is the unit of scroll_y, so opening or
// closing a node shifts the index of the rows after it.
void Visible_Rows(TreeViewElement* e, int depth, std::vector<std::pair<TreeViewElement*, int>>* out) {
  if (Hidden(e)) return;
  out->push_back({e, depth});
  if (!(e->item->state & TREEVIEW_EXPANDED)) return;
  for (TreeViewElement* c : e->children) Visible_Rows(c, depth + 1, out);
}

std::vector<std::pair<TreeViewElement*, int>> Visible_Rows(TreeView* tree) {
  std::vector<std::pair<TreeViewElement*, int>> out;
  for (TreeViewElement* r : tree->roots) Visible_Rows(r, 0, &out);
  return out;
}

bool Small(const TreeViewDescriptor* d) { return (d->style & 0x100) != 0; }
int Row_Height(const TreeViewDescriptor* d) { return Small(d) ? kSmallRow : kLargeRow; }
int Slots(const TreeViewDescriptor* d, int row_height) {
  // Three pixels go to the frame. With y1 = 10 and y2 = 150, h is 137: 7 large rows of 18 or 9
  // small ones of 14. An area too narrow for the slider and some text gets 0 slots.
  const int h = std::abs(d->y2 - d->y1) - 3;
  return h > 0 && d->x2 - kSlider > d->x1 + 20 ? h / row_height : 0;
}

const Images& Images_Of(const TreeViewDescriptor* d) {
  auto it = g_tree.images.find(d);
  // A descriptor without pictures of its own takes the ones set last. The tree sheet depends on
  // this, as its descriptor is a local variable that the caller cannot register.
  return it != g_tree.images.end() ? it->second : g_tree.last_images;
}

const TreeViewImage* Picture_Of(const Images& im, const TreeViewItem* item) {
  // A ticked item may have its own picture kind; a negative selected_picture falls back to the
  // normal one. The kind selects a line of kinds, whose first entry is the index into pictures,
  // and both indexes are checked against their table size.
  const int kind = (item->state & TREEVIEW_SELECTED) && item->selected_picture >= 0
                       ? item->selected_picture
                       : item->picture;
  if (!im.kinds || kind < 0 || kind >= im.n_kinds) return nullptr;
  const int p = im.kinds[kind][0];
  if (!im.pictures || p < 0 || p >= im.n_pictures) return nullptr;
  return im.pictures[p];
}

void Draw_Box(int x, int y, int colour) {
  pxFgc(colour);
  pxLine(x, y, x + kBox, y);
  pxLine(x + kBox, y, x + kBox, y + kBox);
  pxLine(x + kBox, y + kBox, x, y + kBox);
  pxLine(x, y + kBox, x, y);
}

// Redraws all rows and rebuilds tree->rows, the record that clicks and position queries rely on.
// Does nothing while the tree is off a sheet, its sheet is gone or its activity is 0.
void Treeview_Draw(TreeView* tree) {
  TreeViewDescriptor* d = tree->descriptor;
  if (!d || !tree->sheet || !PS_Sheet_Alive(tree->sheet) || tree->activity == 0) return;
  const TreeViewColours& c = Colours();
  const int row_h = Row_Height(d);
  // Activation makes enough areas for small rows, so large rows use only the first of them; the
  // minimum keeps the index inside areas.
  const int slots = std::min(Slots(d, row_h), static_cast<int>(tree->areas.size()));
  const auto visible = Visible_Rows(tree);
  const int rows = static_cast<int>(visible.size());
  // Closing a node can leave scroll_y behind the end. With 10 rows and 7 slots it is held to 0..3;
  // with fewer rows than slots it becomes 0.
  d->scroll_y = std::clamp(d->scroll_y, 0, std::max(0, rows - slots));
  const int right = d->x2 - kSlider;
  if (tree->scroller) {
    // The scroller works in pixels and scroll_y in rows, hence the factor row_h; Draw_Scroller
    // divides by the same height on the way back.
    Resize_Origin_of_Scrollable_Area_PS(tree->scroller, right - d->x1 + 1,
                                        std::max(rows, slots) * row_h + 3);
    Set_Scrollable_Area_PS(tree->scroller, 0, d->scroll_y * row_h);
  }
  int vx1, vy1, vx2, vy2;
  // The viewport is saved here and set back at the end, so that clipping to the tree does not
  // affect later drawing.
  pxQVwp(&vx1, &vy1, &vx2, &vy2);
  pxView(d->x1, d->y1, right, d->y2);
  pxFgc(Colour_Code(c.value[0]));
  pxRect(d->x1, d->y1, right, d->y2);
  Pop_RFont(Small(d) ? 4098 : 4096);
  tree->rows.clear();
  const Images& im = Images_Of(d);
  for (int i = 0; i < slots; ++i) {
    const int r = d->scroll_y + i;
    const bool used = r < rows;
    // Neighbouring slots meet without gap or overlap: with y1 = 100 and large rows, slot 0 covers
    // 102 to 119 and slot 1 covers 120 to 137. The row's y1 and y2 below must use the same
    // formula.
    Resize_Escape_Area_of_PS(tree->areas[static_cast<size_t>(i)], d->x1, d->y1 + 2 + i * row_h,
                             right, d->y1 + 1 + (i + 1) * row_h);
    // Slots below the last row are switched off, so a click on the empty part yields no row.
    Change_Activity_PS(tree->areas[static_cast<size_t>(i)], used ? tree->activity : 0);
    if (!used) continue;
    TreeViewElement* e = visible[static_cast<size_t>(r)].first;
    TreeView_Row row;
    row.element = e;
    row.text = e->item->text ? e->item->text : "";
    row.depth = visible[static_cast<size_t>(r)].second;
    // The id belongs to the slot and not to the element: after scrolling, the same id stands for
    // another element, and only tree->rows knows which.
    row.id = d->first_id + i;
    row.x1 = d->x1;
    row.x2 = right;
    row.y1 = d->y1 + 2 + i * row_h;
    row.y2 = row.y1 + row_h - 1;
    row.centre_y = (row.y1 + row.y2) / 2;
    int x = d->x1 + 3 + row.depth * kIndent;
    const int box_y = row.centre_y - kBox / 2;
    if (e == tree->current) {
      pxFgc(Colour_Code(c.value[2]));
      pxRect(d->x1, row.y1, right, row.y2);
    }
    const int line = Colour_Code(c.value[1]);
    if (!e->children.empty()) {
      row.expander_x = x;
      Draw_Box(x, box_y, line);
      pxLine(x + 2, box_y + kBox / 2, x + kBox - 2, box_y + kBox / 2);
      // The horizontal stroke is there already; the vertical one turns the minus into a plus for a
      // closed node.
      if (!(e->item->state & TREEVIEW_EXPANDED))
        pxLine(x + kBox / 2, box_y + 2, x + kBox / 2, box_y + kBox - 2);
    }
    // Advances even without an expander box, so the texts of leaves and nodes of one depth line
    // up.
    x += kBox + 4;
    // An inner node gets a tick box as soon as some leaf below can be ticked, even if it is not
    // checkable itself.
    if ((e->item->state & TREEVIEW_CHECKABLE) || Has_Counted_Leaf(e)) {
      row.tick_x = x;
      Draw_Box(x, box_y, line);
      if (e->item->state & TREEVIEW_SELECTED) {
        pxLine(x + 2, box_y + 4, x + 4, box_y + 7);
        pxLine(x + 4, box_y + 7, x + 8, box_y + 1);
      } else if (e->item->state & TREEVIEW_PARTLY) {
        pxRect(x + 3, box_y + 3, x + kBox - 3, box_y + kBox - 3);
      }
      x += kBox + 4;
    }
    if (const TreeViewImage* p = Picture_Of(im, e->item)) {
      Draw_TreeViewImage(p, x + 8, row.centre_y, line);
      x += 18;
    }
    row.text_x = x;
    pxFgc((e->item->state & TREEVIEW_EXCLUDED) ? Colour_Code(c.value[3]) : line);
    pxText(x, row.y2 - 4, row.text.c_str(), -1);
    tree->rows.push_back(row);
  }
  Push_RFont();
  pxView(vx1, vy1, vx2, vy2);
  pxFlsh();
}

void Toggle_Tick(TreeView* tree, TreeViewElement* e) {
  // A partly ticked node has no SELECTED bit, so the first click ticks everything below and the
  // next one clears it.
  const bool on = !(e->item->state & TREEVIEW_SELECTED);
  auto set = [on](TreeViewElement* x, int) {
    // Returning true leaves this element unchanged but still lets the walk reach its children.
    if (x->item->state & TREEVIEW_EXCLUDED) return true;
    if (on) x->item->state |= TREEVIEW_SELECTED;
    else x->item->state &= ~(TREEVIEW_SELECTED | TREEVIEW_PARTLY);
    return true;
  };
  Walk_Tree(tree, e, -1, set);
  // The loop set the inner nodes without regard to excluded leaves; this derives their marks
  // again, up to the roots.
  updateTreeViewState(tree);
}

void Hide_Rows(TreeView* tree) {
  for (int h : tree->areas) Change_Activity_PS(h, 0);
  if (tree->scroller) Change_Activity_PS(tree->scroller, 0);
  // With no rows recorded, updateTreeView and getTreeViewElementAtPosition find nothing while the
  // tree is hidden.
  tree->rows.clear();
}

// The scrollable area shows anew (activation, wheel, slider): the tree
// follows its scroll position.
void Draw_Scroller(int, int, int scroll_y, int, int, int, int, void* data) {
  // The data is the slot and not the tree, because the tree may have been switched or deactivated
  // since the area was made.
  TreeView* tree = static_cast<Tree_Slot*>(data)->tree;
  if (!Treeview_Live(tree) || !tree->descriptor) return;
  // Integer division rounds down to a whole row: a position of 40 pixels with large rows gives row
  // 2.
  tree->descriptor->scroll_y = scroll_y / Row_Height(tree->descriptor);
  Treeview_Draw(tree);
}

}  // namespace

// --- Trees ----------------------------------------------------------------------

TreeView* newTreeView() {
  (void)kTreeviewRegistered;
  TreeView* t = new TreeView;
  g_tree.trees.insert(t);
  return t;
}

// Ignores null and trees no longer registered. An active tree is taken off its sheet first, while
// its area handles are still known; then elements, and through the deleter their items, are freed.
void deleteTreeView(TreeView* tree) {
  if (!Treeview_Live(tree)) return;
  if (tree->descriptor) deactivateTreeView(tree);
  for (TreeViewElement* r : tree->roots) Free_Elements(tree, r);
  g_tree.trees.erase(tree);
  delete tree;
}

void setTreeViewItemDeleter(TreeView* tree, void (*deleter)(TreeViewItem*)) {
  if (tree) tree->deleter = deleter;
}

// Puts new_tree in the place of old_tree on the sheet and deletes old_tree. The areas and the
// scroller are taken over, not built again, and scroll_y stays in the shared descriptor until the
// draw clamps it to the new number of rows.
void switchTreeView(TreeView* old_tree, TreeView* new_tree) {
  if (!Treeview_Live(old_tree) || !Treeview_Live(new_tree) || old_tree == new_tree) return;
  if (old_tree->descriptor) {
    new_tree->descriptor = old_tree->descriptor;
    new_tree->sheet = old_tree->sheet;
    new_tree->areas = std::move(old_tree->areas);
    new_tree->activity = old_tree->activity;
    new_tree->scroller = old_tree->scroller;
    new_tree->slot = old_tree->slot;
    if (new_tree->slot) new_tree->slot->tree = new_tree;
    // Must be cleared before deleteTreeView below: with a descriptor still set, that would
    // deactivate the old tree and switch off the areas the new one has just taken over.
    old_tree->descriptor = nullptr;
    old_tree->scroller = 0;
    old_tree->slot = nullptr;
    old_tree->areas.clear();
    old_tree->rows.clear();
    Treeview_Draw(new_tree);
  }
  deleteTreeView(old_tree);
}

// --- Items ------------------------------------------------------------------------

TreeViewElement* addTreeViewItem(TreeView* tree, TreeViewElement* parent, TreeViewItem* item) {
  // A parent from another tree is refused, as the element would otherwise be freed with the wrong
  // tree. The tree keeps the item pointer itself, so the item must live as long as its element.
  if (!Treeview_Live(tree) || !item || (parent && !Contains(tree, parent))) return nullptr;
  auto* e = new TreeViewElement;
  e->item = item;
  e->parent = parent;
  (parent ? parent->children : tree->roots).push_back(e);
  return e;
}

int removeTreeViewElement(TreeView* tree, TreeViewElement* element) {
  if (!Contains(tree, element)) return 0;
  auto& list = element->parent ? element->parent->children : tree->roots;
  // Unlinked before freeing, because Free_Elements leaves the list of the parent alone.
  list.erase(std::find(list.begin(), list.end(), element));
  Free_Elements(tree, element);
  return 1;
}

TreeViewItem* getTreeViewItem(TreeViewElement* element) { return element ? element->item : nullptr; }

TreeViewElement* getTreeViewParent(TreeViewElement* element) {
  return element ? element->parent : nullptr;
}

int getTreeViewElementPath(TreeViewElement* element, char* buffer, int size) {
  if (!element || !buffer || size < 1) return 0;
  std::string path;
  // Builds the path from the element up to the root by prepending: "B" below "A" gives "B", then
  // "A / B". The result is cut to size - 1 bytes, and the number of bytes copied is returned.
  for (TreeViewElement* e = element; e; e = e->parent)
    path = std::string(e->item->text ? e->item->text : "") + (path.empty() ? "" : " / ") + path;
  const size_t n = std::min(path.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, path.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

// --- Searching ----------------------------------------------------------------------

TreeViewElement* searchTreeViewItemID(TreeView* tree, TreeViewElement* start, intptr_t id) {
  TreeViewElement* found = nullptr;
  Walk_Tree(tree, start, -1, [&](TreeViewElement* e, int) {
    // Returning false at the first hit ends the walk, so with duplicate ids the first in
    // parent-before-child order wins; start itself is tested too.
    if (e->item->id == id) found = e;
    return found == nullptr;
  });
  return found;
}

TreeViewElement* searchTreeViewElement(TreeView* tree, TreeViewElement* start,
                                       TreeView_Match_Fct match, void* data) {
  if (!match) return nullptr;
  TreeViewElement* found = nullptr;
  Walk_Tree(tree, start, -1, [&](TreeViewElement* e, int) {
    if (match(e->item, data)) found = e;
    return found == nullptr;
  });
  return found;
}

int applyToTreeViewElements(TreeView* tree, int level, TreeViewElement* start,
                            TreeView_Visit_Fct fn, void* data) {
  if (!Treeview_Live(tree) || !fn) return 0;
  // Returns 1 only when each element in range was visited; a visitor that answers 0 ends the walk
  // and makes the result 0. fn receives the level limit unchanged, not the depth of its element.
  return Walk_Tree(tree, start, level,
                   [&](TreeViewElement* e, int) { return fn(e->item, data, level) != 0; })
             ? 1
             : 0;
}

// --- States ---------------------------------------------------------------------------

void setTreeViewItemState(TreeView* tree, int level, TreeViewElement* start, unsigned bits) {
  // Sets the raw bits only. After changing ticks this way, updateTreeViewState is needed to bring
  // the marks of the nodes above in line.
  Walk_Tree(tree, start, level, [bits](TreeViewElement* e, int) {
    e->item->state |= bits;
    return true;
  });
}

void clearTreeViewItemState(TreeView* tree, int level, TreeViewElement* start, unsigned bits) {
  Walk_Tree(tree, start, level, [bits](TreeViewElement* e, int) {
    e->item->state &= ~bits;
    return true;
  });
}

// To be called after ticks or the structure change, as the inner marks are stored and not computed
// when drawing. Each root starts with its own totals.
void updateTreeViewState(TreeView* tree) {
  if (!Treeview_Live(tree)) return;
  for (TreeViewElement* r : tree->roots) {
    int t = 0, n = 0;
    Update_States(r, &t, &n);
  }
}

int copyTreeViewState(TreeView* target, int target_level, TreeViewElement* target_start,
                      TreeView* source, int source_level, TreeViewElement* source_start,
                      TreeView_Same_Fct same, int /*flags*/) {
  if (!Treeview_Live(target) || !Treeview_Live(source)) return 0;
  if (!same) same = Default_TreeView_CopyState_Test_Fct;
  // The source items are collected first, so each target element can be compared with them in walk
  // order; the first match wins. The cost is the product of both sizes.
  std::vector<TreeViewItem*> from;
  Walk_Tree(source, source_start, source_level, [&](TreeViewElement* e, int) {
    from.push_back(e->item);
    return true;
  });
  // PARTLY is not copied, since updateTreeViewState derives it from the leaves of the target.
  // Other bits, such as EXCLUDED, keep the target's own value.
  constexpr unsigned kCopied = TREEVIEW_SELECTED | TREEVIEW_EXPANDED;
  int n = 0;
  Walk_Tree(target, target_start, target_level, [&](TreeViewElement* e, int) {
    for (TreeViewItem* s : from) {
      if (!same(e->item, s)) continue;
      e->item->state = (e->item->state & ~kCopied) | (s->state & kCopied);
      ++n;
      break;
    }
    return true;
  });
  return n;
}

int Default_TreeView_CopyState_Test_Fct(TreeViewItem* target, TreeViewItem* source) {
  if (!target || !source || target->id != source->id) return 0;
  // Equal ids other than 0 are enough. An id of 0 does not identify an item, so the texts must
  // match as well, with null treated as "".
  if (target->id != 0) return 1;
  return std::strcmp(target->text ? target->text : "", source->text ? source->text : "") == 0;
}

// --- The current element ------------------------------------------------------------------

TreeViewElement* getTreeViewSelection(TreeView* tree) { return Treeview_Live(tree) ? tree->current : nullptr; }

void setTreeViewSelection(TreeView* tree, TreeViewElement* element) {
  if (Contains(tree, element)) tree->current = element;
}

void clearTreeViewSelection(TreeView* tree) {
  if (Treeview_Live(tree)) tree->current = nullptr;
}

int showTreeViewElement(TreeView* tree, TreeViewElement* element, int redraw) {
  if (!Contains(tree, element)) return 0;
  tree->current = element;
  // Opens the ancestors, without which the element would have no row to scroll to.
  for (TreeViewElement* p = element->parent; p; p = p->parent) p->item->state |= TREEVIEW_EXPANDED;
  if (TreeViewDescriptor* d = tree->descriptor) {
    const auto visible = Visible_Rows(tree);
    const int slots = Slots(d, Row_Height(d));
    for (size_t i = 0; i < visible.size(); ++i) {
      if (visible[i].first != element) continue;
      const int r = static_cast<int>(i);
      if (r < d->scroll_y) d->scroll_y = r;
      // Scrolls just far enough to make it the last row: with 5 slots, scroll_y = 0 and r = 7,
      // scroll_y becomes 3 and rows 3 to 7 show.
      if (slots > 0 && r >= d->scroll_y + slots) d->scroll_y = r - slots + 1;
    }
    if (redraw) Treeview_Draw(tree);
  }
  return 1;
}

// --- On a sheet ------------------------------------------------------------------------------

int getTreeViewInfo(TreeView* tree, TreeViewDescriptor* descriptor) {
  if (!Treeview_Live(tree) || !descriptor) return 0;
  // Counts with the small row height, as activateTreeView does, whatever the style; this is the
  // number to reserve in Define_Prop_Sheet before activation.
  const int slots = Slots(descriptor, kSmallRow);
  return slots > 0 ? slots + 2 : 0;  // the rows, the scrollable area and its slider
}

// Puts the tree on the top sheet, which must already be defined; returns 0 without a sheet or room
// for a row. The descriptor is kept by pointer and its scroll_y is written, so it must stay valid
// until deactivateTreeView. A tree that is already active is taken off its old place first.
int activateTreeView(TreeView* tree, TreeViewDescriptor* descriptor) {
  const int sheet = PS_Top_Sheet();
  const int slots = Treeview_Live(tree) && descriptor ? Slots(descriptor, kSmallRow) : 0;
  if (!sheet || slots < 1) return 0;
  if (tree->descriptor) deactivateTreeView(tree);
  tree->descriptor = descriptor;
  tree->sheet = sheet;
  tree->activity = 1;
  // Held by unique_ptr, so the address given to the scroller stays the same when the vector grows.
  // Slots remain until the reset, even after their tree has left the sheet.
  g_tree.slots.push_back(std::make_unique<Tree_Slot>(Tree_Slot{tree}));
  tree->slot = g_tree.slots.back().get();
  const int right = descriptor->x2 - kSlider;
  tree->scroller = Add_Scrollable_Area_to_PS(descriptor->x1, descriptor->y1, right, descriptor->y2,
                                             right - descriptor->x1 + 1, descriptor->y2 - descriptor->y1 + 1,
                                             0, Row_Height(descriptor), Draw_Scroller, tree->slot, 0);
  Add_VSlider_to_Scrollable_Area(tree->scroller, 0, 0, 1, 0);
  // Made with no extent at first; the draw below gives the areas their place. Their ids run on
  // from first_id without gaps, which getTreeViewButton relies on.
  for (int i = 0; i < slots; ++i)
    tree->areas.push_back(Add_Escape_Area_to_PS(descriptor->x1, descriptor->y1, descriptor->x1,
                                                descriptor->y1, 0, descriptor->first_id + i));
  Treeview_Draw(tree);
  return 1;
}

void deactivateTreeView(TreeView* tree) {
  if (!Treeview_Live(tree) || !tree->descriptor) return;
  // The areas stay part of the sheet and are only switched off, which makes sense only while the
  // sheet exists; the handles are forgotten in either case.
  if (PS_Sheet_Alive(tree->sheet)) Hide_Rows(tree);
  // From here on a late call of Draw_Scroller finds a null tree and returns.
  if (tree->slot) tree->slot->tree = nullptr;
  tree->slot = nullptr;
  tree->scroller = 0;
  tree->areas.clear();
  tree->rows.clear();
  tree->descriptor = nullptr;
  tree->sheet = 0;
}

void setTreeViewActivity(TreeView* tree, int activity) {
  if (!Treeview_Live(tree)) return;
  // Stored even when the tree is not on a sheet, though activateTreeView sets it back to 1.
  tree->activity = activity;
  if (!tree->descriptor || !PS_Sheet_Alive(tree->sheet)) return;
  if (activity == 0) {
    Hide_Rows(tree);
  } else {
    if (tree->scroller) Change_Activity_PS(tree->scroller, activity);
    Treeview_Draw(tree);
  }
}

int getTreeViewButton(TreeView* tree, int id) {
  if (!Treeview_Live(tree) || !tree->descriptor) return -1;
  const int i = id - tree->descriptor->first_id;
  // With first_id = 100 and 9 areas, 100 to 108 are returned as they are and any other id gives
  // -1.
  return i >= 0 && i < static_cast<int>(tree->areas.size()) ? id : -1;
}

// Handles a click on a row area: finds the row drawn last under this id, decides between click,
// open and activate, and passes that to the descriptor's handler or the default one. Returns 0 if
// no row has the id, otherwise 1 whatever the handler answers.
int updateTreeView(TreeView* tree, int /*dx*/, int /*dy*/, int button) {
  if (!Treeview_Live(tree) || !tree->descriptor) return 0;
  const TreeView_Row* row = nullptr;
  for (const TreeView_Row& r : tree->rows)
    if (r.id == button) row = &r;
  if (!row) return 0;
  TreeViewElement* e = row->element;
  int event = TREEVIEW_EVENT_CLICK;
  // A double click comes before the position test, so it activates even on the expander. Otherwise
  // the box counts with one pixel more on each side: expander_x = 50 accepts 49 to 60.
  if (DOUBLE_CLICK) event = TREEVIEW_EVENT_ACTIVATE;
  else if (row->expander_x >= 0 && M_XPOS >= row->expander_x - 1 && M_XPOS <= row->expander_x + kBox + 1)
    event = TREEVIEW_EVENT_OPEN;
  TreeView_Event_Fct fn = tree->descriptor->event ? tree->descriptor->event
                                                  : Default_TreeView_Check_Event_Fct;
  fn(tree, e->item, event, e);
  // The handler may have deleted or switched the tree, so it is checked again before drawing.
  if (Treeview_Live(tree)) Treeview_Draw(tree);
  return 1;
}

TreeViewElement* getTreeViewElementAtPosition(TreeView* tree, int x, int y) {
  if (!Treeview_Live(tree)) return nullptr;
  for (const TreeView_Row& r : tree->rows)
    if (x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2) return r.element;
  return nullptr;
}

void redrawTreeView(TreeView* tree) {
  if (Treeview_Live(tree)) Treeview_Draw(tree);
}

void redrawTreeViewEx(TreeView* tree, TreeViewDescriptor* descriptor) {
  if (!Treeview_Live(tree)) return;
  // Only the style is taken over, not position or ids. A change to small rows works without new
  // areas, since activation made enough for them.
  if (descriptor && tree->descriptor && descriptor != tree->descriptor)
    tree->descriptor->style = descriptor->style;
  Treeview_Draw(tree);
}

int Default_TreeView_Check_Event_Fct(TreeView* tree, TreeViewItem* /*item*/, int event,
                                     void* element) {
  auto* e = static_cast<TreeViewElement*>(element);
  if (!Contains(tree, e)) return 0;
  // A click makes the row current and toggles its tick together with everything below; open flips
  // only the expanded bit. Activation is left to the caller's handler and answers 0.
  if (event == TREEVIEW_EVENT_CLICK) {
    tree->current = e;
    Toggle_Tick(tree, e);
    return 1;
  }
  if (event == TREEVIEW_EVENT_OPEN) {
    e->item->state ^= TREEVIEW_EXPANDED;
    return 1;
  }
  return 0;
}

// --- Looks -------------------------------------------------------------------------------------

void setTreeViewImages(TreeViewDescriptor* descriptor, int n_kinds, const int (*kinds)[4],
                       int n_pictures, const TreeViewImage* const* pictures) {
  const Images im{n_kinds, kinds, n_pictures, pictures};
  // Keyed by the descriptor's address, with the set also kept as the default for descriptors that
  // have none.
  g_tree.images[descriptor] = im;
  g_tree.last_images = im;
}

void getTreeViewColours(TreeViewColours* colours) {
  if (colours) *colours = Colours();
}

void setTreeViewColours(const TreeViewColours* colours) {
  if (!colours) return;
  g_tree.colours = *colours;
  g_tree.colours_set = true;
}

void Draw_TreeViewImage(const TreeViewImage* image, int x, int y, int colour) {
  if (!image || !image->pixels || image->width < 1 || image->height < 1) return;
  // x and y are the centre: an image 16 wide at x = 100 starts at column 92.
  const int x0 = x - image->width / 2, y0 = y - image->height / 2;
  for (int r = 0; r < image->height; ++r) {
    for (int c = 0; c < image->width; ++c) {
      const unsigned char p = image->pixels[r * image->width + c];
      // Index 255 is transparent; the background stays visible there. Without a palette every
      // other pixel takes the single colour.
      if (p == 255) continue;
      pxFgc(image->palette ? image->palette[p] : colour);
      pxDot(x0 + c, y0 + r);
    }
  }
}

// --- The tree sheet --------------------------------------------------------------------------------

namespace {

void Sheet_Element_Action(TreeViewElement* e) {
  // The handler gets no record as an argument, so the innermost open sheet's one is taken from the
  // stack.
  if (!g_tree.sheet_records.empty() && g_tree.sheet_records.back()->element_action)
    g_tree.sheet_records.back()->element_action(e);
}

int Sheet_Event(TreeView* tree, TreeViewItem* item, int event, void* element) {
  if (event == TREEVIEW_EVENT_ACTIVATE) {
    Sheet_Element_Action(static_cast<TreeViewElement*>(element));
    return 0;
  }
  return Default_TreeView_Check_Event_Fct(tree, item, event, element);
}

}  // namespace

int TreeViewPropSheetEx(const char* title, int /*help_key*/, TreeView* tree,
                        TreeViewSheetRecord* record, int /*argument*/) {
  if (!Treeview_Live(tree)) return 0;
  TreeViewSheetRecord fallback;
  TreeViewSheetRecord* r = record ? record : &fallback;
  int w = r->width > 0 ? r->width : r->x2 - r->x1;
  int h = r->height > 0 ? r->height : r->y2 - r->y1;
  // Missing or too small sizes are replaced, not raised to the minimum: a width of 150 becomes
  // 400.
  if (w < 200) w = 400;
  if (h < 150) h = 400;
  const int cx = r->centre_x > 0 ? r->centre_x : NPIXEL_X / 2;
  const int cy = r->centre_y > 0 ? r->centre_y : NPIXEL_Y / 2;
  int x1 = cx - w / 2, y1 = cy - h / 2, x2 = x1 + w - 1, y2 = y1 + h - 1;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);

  // Ticks and expansion change directly in the items while the sheet is open, so the states are
  // kept here to be put back unless the user leaves with OK.
  std::vector<std::pair<TreeViewItem*, unsigned>> saved;
  Walk_Tree(tree, nullptr, -1, [&](TreeViewElement* e, int) {
    saved.push_back({e->item, e->item->state});
    return true;
  });
  TreeViewDescriptor d;
  // Derived after Check_Prop_Sheet_Frames, which gets the corners by pointer and may change them.
  d.x1 = x1 + 8;
  d.y1 = y1 + 30;
  d.x2 = x2 - 8;
  d.y2 = y2 - 44;
  // Row ids start well above the button ids 1 and 2, which end the loop below.
  d.first_id = 100;
  d.event = Sheet_Event;
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, title ? title : "", getTreeViewInfo(tree, &d) + 4, 1);
  const int cancel = Add_Single_Button_to_PS(x1 + 14, y2 - 36, 2, 1, 0, SYMBOLIC_BREAK_RASTER, 0);
  Set_Comment_to_Button_PS(cancel, "abbrechen");
  Add_Single_Button_to_PS(x2 - 44, y2 - 36, 1, 1, 0, SYMBOLIC_OK_RASTER, 0);
  Set_Windows_Break_Button(2);
  activateTreeView(tree, &d);
  Activate_Prop_Sheet();
  // Pushed for the time of the loop only, so a tree sheet opened from an element action has its
  // own record on top and uncovers this one when it closes.
  g_tree.sheet_records.push_back(r);
  int id = 0;
  for (;;) {
    id = Edit_Prop_Sheet();
    if (id == 1 || id == 2 || id == 0) break;
    if (getTreeViewButton(tree, id) >= 0) updateTreeView(tree, 0, 0, id);
    // An element action may delete the tree; the sheet then ends with result 0, and the saved
    // states are not written back.
    if (!Treeview_Live(tree)) break;
  }
  g_tree.sheet_records.pop_back();
  if (Treeview_Live(tree)) {
    // Needed before returning, since the tree still points to the local descriptor d.
    deactivateTreeView(tree);
    if (id != 1)
      for (auto& [item, state] : saved) item->state = state;
  }
  Undefine_Prop_Sheet();
  return id == 1 ? 1 : 0;
}

int TreeViewPropSheet(const char* title, int flags, TreeView* tree, TreeViewSheetRecord* record) {
  (void)flags;
  return TreeViewPropSheetEx(title, 0, tree, record, 0);
}

// --- Looking at trees ----------------------------------------------------------------------------------

std::vector<TreeView_Row> TreeView_Rows() {
  std::vector<TreeView_Row> out;
  const int top = PS_Top_Sheet();
  // Only fully active trees on the top sheet count. Rows of one tree run from top to bottom, but
  // the trees themselves come in the order of their addresses.
  for (TreeView* t : g_tree.trees)
    if (t->descriptor && t->sheet == top && t->activity == 1)
      out.insert(out.end(), t->rows.begin(), t->rows.end());
  return out;
}
