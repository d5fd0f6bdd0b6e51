/*
 * Builds tree views from an output control or selection and carries ticks between them and the
 * model. Class trees hold objects as leaves, group trees hold items, the selection tree holds
 * rows. Tree items keep a pointer to their model entry as data and the visitors cast it back, so
 * each function needs the kind of tree it was written for. The build functions come first, the
 * copy and compare functions work on finished trees, and the take-over functions compare, ask,
 * then copy. The preview is a separate tree, built for one showing and deleted afterwards.
 */
#include "viewer/outtrees.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/treeview.h"
#include "platform/vukmsg.h"
#include "resview/outkeys.h"
#include "viewer/viewtree.h"

namespace {

// Added to the ids of group and class nodes so that findById keeps them apart from items and rows
// with the same number, as long as keys stay below this bit: group key 20 becomes 0x10000014.
constexpr int kGroupNodeBit = 0x10000000;
constexpr int kNodeState = 2;
// The checkable bit: Is_Leaf and clearExcludedMarks recognise the items made with it by
// TREEVIEW_CHECKABLE.
constexpr int kLeafState = 0x10;

ViewTreeItem* Add(ViewTree* tree, ViewTreeItem* parent, const std::string& text, int value, int state, int id,
                  void* data) {
  return ViewTreeItem::create(tree, parent, text.c_str(), value, state | kTreeItemOwned, id, data);
}

// A display number of 0 or less leaves the bare name; object 2 named "Fuß" gives "2: Fuß".
std::string Object_Text(const OutputObject& o) {
  return o.displayNumber > 0 ? std::to_string(o.displayNumber) + ": " + o.name : o.name;
}

// The items of the row's states that are on and apply to it.
void Add_States(ViewTree* tree, ViewTreeItem* rowItem, SelectionRow* row, int* children) {
  for (SelectionItemState& st : row->states) {
    // A state can be on for an item that does not apply to the row, so both are tested before
    // anything is shown.
    if (!st.item || st.state == 0 || !itemAppliesToRow(st.item, row)) continue;
    const SelectionItem& item = *st.item;
    const OutputObjectClass* cls = item.objectClass;
    if (!cls) {
      Add(tree, rowItem, item.name, item.value, kLeafState, item.key, &st);
      ++*children;
      continue;
    }
    // One unchosen object is enough to list the chosen ones singly. With no choices at all the
    // item is one line without "alle", since there is nothing to count.
    bool all = true;
    for (const ObjectChoice& c : st.choices) all = all && c.flag != 0;
    if (st.choices.empty() || all) {
      const std::string text = (st.choices.empty() ? "" : "alle ") + cls->name + ": " + item.name;
      Add(tree, rowItem, text, item.value, kLeafState, item.key, &st);
      ++*children;
      continue;
    }
    // The node is made before it is known whether an object will hang below it, because the
    // objects need it as their parent.
    ViewTreeItem* node = Add(tree, rowItem, cls->name + ": " + item.name, item.value, kNodeState, item.key, &st);
    int chosen = 0;
    for (const ObjectChoice& c : st.choices) {
      if (!c.object || c.flag == 0) continue;
      Add(tree, node, Object_Text(*c.object), c.object->mode, kLeafState, c.object->number, c.object);
      ++chosen;
    }
    if (chosen == 0) {
      // No object is chosen, so the item would print nothing: the node goes again and does not
      // count as a child of the row.
      tree->remove(node);
    } else {
      // Replaces the low eight state bits, so the node becomes checkable like a leaf and
      // clearExcludedMarks treats it as one.
      node->setStateBits(kLeafState, 0xFF);
      ++*children;
    }
  }
}

}  // namespace

ViewTree* buildPrintListPreview(OutputSelection* selection) {
  if (!selection) return nullptr;
  auto* tree = new ViewTree(nullptr, 0);
  // The root has id -1 and no data; it is also the fallback parent for rows whose own parent is
  // not in the tree.
  ViewTreeItem* root = Add(tree, nullptr, selection->title, 0, kNodeState, -1, nullptr);
  for (const auto& owned : selection->rows) {
    SelectionRow* row = owned.get();
    // A skipped row never enters the tree, so rows below it find no parent item and move up to the
    // root.
    if (row->mode == 0) continue;
    const SelectionGroup* group = row->group;
    ViewTreeItem* parent = nullptr;
    // The lookup sees only what has been added so far, so a parent row or group row has to come
    // before its rows in the list. A parent row takes precedence over the group; both id and data
    // must match, as an id alone may occur more than once.
    if (row->parent)
      parent = tree->findByIdAndData(static_cast<int>(row->parent->id), row->parent, nullptr, -1);
    else if (group)
      parent = tree->findById(group->key | kGroupNodeBit, nullptr, -1);
    if (!parent) parent = root;
    // Such a row is not printed itself: it becomes the group's node, and later rows of the group
    // find it by the key with kGroupNodeBit.
    if (row->isGroupRow() && group && group->kind > 1000) {
      Add(tree, root, group->name, group->value, kNodeState, group->key | kGroupNodeBit, row);
      continue;
    }
    std::string text = row->name;
    // Only numbered rows get the group's short text: group "G", number 1 and "Zeile A" give "G 1:
    // Zeile A". Unnumbered rows show the name alone.
    if (row->number > 0) {
      text = std::to_string(row->number) + ": " + row->name;
      if (group) text = group->text + " " + text;
    }
    ViewTreeItem* item = Add(tree, parent, text, row->treeValue, kNodeState, static_cast<int>(row->id), row);
    // A node row gets its content from rows added later, so it must not be judged by its own
    // states here.
    if (row->isNode()) continue;
    int children = 0;
    Add_States(tree, item, row, &children);
    // The row was added first because its states need a parent; with nothing switched on it is
    // taken out again.
    if (children == 0) tree->remove(item);
  }
  return tree;
}

void clearExcludedMarks(ViewTree* tree) {
  if (!tree || !tree->tree()) return;
  // Everything is marked first, then the marks are lifted along the paths from the checkable items
  // up to the root.
  setTreeViewItemState(tree->tree(), -1, nullptr, TREEVIEW_EXCLUDED);
  std::vector<TreeViewElement*> leaves;
  tree->apply(
      nullptr, -1,
      [](ViewTreeItem* item, void* data, int) {
        if ((item->state & TREEVIEW_CHECKABLE) && item->element)
          static_cast<std::vector<TreeViewElement*>*>(data)->push_back(item->element);
        return true;
      },
      &leaves);
  for (TreeViewElement* e : leaves) {
    // The climb ends at the first ancestor already cleared, because an earlier climb went on from
    // there to the root. With "Kopf" and "Tabelle" under one row, "Kopf" clears itself, the row
    // and the root; "Tabelle" clears itself and stops at the row. The starting element is exempt
    // from this test, as it may itself have been cleared as an ancestor.
    for (TreeViewElement* up = e; up; up = getTreeViewParent(up)) {
      TreeViewItem* item = getTreeViewItem(up);
      if (!item || (up != e && !(item->state & TREEVIEW_EXCLUDED))) break;
      item->state &= ~TREEVIEW_EXCLUDED;
    }
  }
}

int showPrintListPreview(OutputSelection* selection) {
  ViewTree* tree = buildPrintListPreview(selection);
  if (!tree) return 0;
  clearExcludedMarks(tree);
  updateTreeViewState(tree->tree());
  TreeViewSheetRecord record;
  record.flags = 0x1D20;
  // Size and centre follow the screen: 900 by 700 pixels give a sheet of 869 by 669 centred at
  // 444, 344, the halves rounded down.
  record.width = NPIXEL_X - 31;
  record.height = NPIXEL_Y - 31;
  record.centre_x = (NPIXEL_X - 11) / 2;
  record.centre_y = (NPIXEL_Y - 11) / 2;
  // The sheet works on the tree itself, so the tree may be deleted only after the call has
  // returned its answer.
  const int answer = TreeViewPropSheet("DRUCKLISTENVORSCHAU", 0, tree->tree(), &record);
  delete tree;
  return answer;
}

// --- Trees of the control and of a selection ---------------------------------------------

namespace {

constexpr unsigned kTicked = 0x01;
constexpr unsigned kPartly = 0x04;

std::string Numbered(int number, const std::string& name) {
  return number > 0 ? std::to_string(number) + ": " + name : name;
}

bool Has_Children(ViewTree* tree, ViewTreeItem* node) {
  int n = 0;
  tree->apply(
      node, 1,
      [](ViewTreeItem*, void* d, int) {
        ++*static_cast<int*>(d);
        return true;
      },
      &n);
  // The walk counts the node itself as well, hence more than 1.
  return n > 1;
}

// The class among the group's item classes that the tree's current item
// carries (a class tree's root, a group tree's class node); null otherwise.
const OutputObjectClass* Current_Class(ViewTree* tree, const SelectionGroup* group) {
  // Compares pointers, so an item of a group tree that carries a selection item instead of a class
  // matches nothing and gives null.
  ViewTreeItem* current = tree ? tree->currentItem() : nullptr;
  if (!current || !current->data || !group) return nullptr;
  for (const SelectionItem& it : group->items)
    if (it.objectClass == current->data) return it.objectClass;
  return nullptr;
}

// A given item wins over the class and stands alone. Without an item or a class the list is empty,
// which callers take as nothing to compare or copy. Items of a class keep the group's order.
std::vector<const SelectionItem*> Items_Of(const SelectionRow* row, const SelectionItem* item,
                                           const OutputObjectClass* cls) {
  std::vector<const SelectionItem*> items;
  if (item) {
    items.push_back(item);
  } else if (cls && row->group) {
    for (const SelectionItem& it : row->group->items)
      if (it.objectClass == cls) items.push_back(&it);
  }
  return items;
}

// The other rows a row stands for: of a node row those below it, else the
// rows of its group.
std::vector<SelectionRow*> Peer_Rows(OutputSelection* selection, const SelectionRow* row) {
  std::vector<SelectionRow*> peers;
  for (const auto& owned : selection->rows) {
    SelectionRow* r = owned.get();
    if (r == row) continue;
    bool peer = false;
    if (row->isNode()) {
      // Climbs all the parents, so rows several levels below the node row count too, not just its
      // direct children.
      for (const SelectionRow* up = r->parent; up && !peer; up = up->parent) peer = up == row;
    } else {
      peer = r->group == row->group;
    }
    if (peer) peers.push_back(r);
  }
  return peers;
}

// Rows for which the take-over functions put the question about other rows; any other row takes
// the tree for itself alone.
bool Stands_For_Others(const SelectionRow* row) {
  return row->id == 0 || row->isNode() || (row->isGroupRow() && row->group && row->group->kind > 1000);
}

// The checkable leaves of a group tree carry items, those of a class tree
// objects; everything else (roots, class nodes) is passed over.
bool Is_Leaf(const ViewTreeItem* item) { return (item->state & TREEVIEW_CHECKABLE) && item->data; }

// Wraps the row for the visitors' untyped data pointer.
struct Row_Visit {
  SelectionRow* row;
};

// For group trees only: the leaf's data is read as a selection item. An item that does not apply
// to the row gets state 0 even if it is ticked. Items the row has no state for are passed over.
bool Visit_States_From_Tree(ViewTreeItem* node, void* d, int) {
  if (!Is_Leaf(node)) return true;
  SelectionRow* row = static_cast<Row_Visit*>(d)->row;
  auto* item = static_cast<const SelectionItem*>(node->data);
  if (SelectionItemState* st = findItemState(row, item))
    st->state = itemAppliesToRow(item, row) && (node->state & kTicked) ? 1 : 0;
  return true;
}

// Writes only the tick and the excluded bit, so the other bits of the leaf stay. An item that does
// not apply loses its tick and is excluded, whatever its stored state.
bool Visit_Tree_From_States(ViewTreeItem* node, void* d, int) {
  if (!Is_Leaf(node)) return true;
  SelectionRow* row = static_cast<Row_Visit*>(d)->row;
  auto* item = static_cast<const SelectionItem*>(node->data);
  const SelectionItemState* st = findItemState(row, item);
  unsigned bits = 0;
  if (!itemAppliesToRow(item, row))
    bits = TREEVIEW_EXCLUDED;
  else if (st && st->state == 1)
    bits = kTicked;
  node->setStateBits(bits, kTicked | TREEVIEW_EXCLUDED);
  return true;
}

// Returning false ends the walk at the first difference, and apply hands that on to the caller.
// Items without a state, or not applying to the row, count as equal because a copy could not make
// them match.
bool Visit_Compare_States(ViewTreeItem* node, void* d, int) {
  if (!Is_Leaf(node)) return true;
  SelectionRow* row = static_cast<Row_Visit*>(d)->row;
  auto* item = static_cast<const SelectionItem*>(node->data);
  const SelectionItemState* st = findItemState(row, item);
  if (!st || !itemAppliesToRow(item, row)) return true;
  return st->state == ((node->state & kTicked) ? 1 : 0);
}

ObjectChoice* Choice_Of(SelectionItemState* st, const void* object) {
  for (ObjectChoice& c : st->choices)
    if (c.object == object) return &c;
  return nullptr;
}

// For class trees only: the leaf's data is matched by address against the objects of the choices.
// Objects without a choice in this state are left alone.
bool Visit_Choices_From_Tree(ViewTreeItem* node, void* d, int) {
  if (!Is_Leaf(node)) return true;
  if (ObjectChoice* c = Choice_Of(static_cast<SelectionItemState*>(d), node->data))
    c->flag = (node->state & kTicked) ? 1 : 0;
  return true;
}

bool Visit_Tree_From_Choices(ViewTreeItem* node, void* d, int) {
  if (!Is_Leaf(node)) return true;
  if (const ObjectChoice* c = Choice_Of(static_cast<SelectionItemState*>(d), node->data))
    node->setStateBits(c->flag != 0 ? kTicked : 0, kTicked);
  return true;
}

// Flags are compared as on or off, so any nonzero flag equals a tick.
bool Visit_Compare_Choices(ViewTreeItem* node, void* d, int) {
  if (!Is_Leaf(node)) return true;
  const ObjectChoice* c = Choice_Of(static_cast<SelectionItemState*>(d), node->data);
  return !c || (c->flag != 0) == ((node->state & kTicked) != 0);
}

bool States_From_Tree(ViewTree* tree, SelectionRow* row) {
  Row_Visit v{row};
  return tree->apply(nullptr, -1, Visit_States_From_Tree, &v);
}

// Stays false when the row has a state for none of the items, that is when nothing was copied.
bool Choices_From_Tree(ViewTree* tree, SelectionRow* row, const std::vector<const SelectionItem*>& items) {
  bool any = false;
  for (const SelectionItem* it : items)
    if (SelectionItemState* st = findItemState(row, it)) any = tree->apply(nullptr, -1, Visit_Choices_From_Tree, st);
  return any;
}

// Items without a state in the row cannot differ, and an empty list matches.
bool Choices_Match(ViewTree* tree, SelectionRow* row, const std::vector<const SelectionItem*>& items) {
  for (const SelectionItem* it : items) {
    SelectionItemState* st = findItemState(row, it);
    if (st && !tree->apply(nullptr, -1, Visit_Compare_Choices, st)) return false;
  }
  return true;
}

const char* Root_Name(const SelectionRow* row) {
  while (row->parent) row = row->parent;
  return row->name.c_str();
}

}  // namespace

void buildClassTrees(OutputControl* control) {
  if (!control) return;
  std::vector<ViewTreeItem*> roots;
  for (OutputObjectClass& cls : control->classes) {
    auto tree = std::make_shared<ViewTree>(control->subtitle.c_str(), 0);
    // State 3 is kTicked together with kNodeState. The roots are kept in the order of the classes
    // so that an object can find its root by its class's index.
    roots.push_back(Add(tree.get(), nullptr, cls.name, cls.defaultMode, 3, cls.key, &cls));
    cls.tree = tree;
  }
  for (const auto& o : control->objects) {
    OutputObjectClass* cls = o->objectClass;
    if (!cls || !cls->tree) continue;
    ViewTree* tree = cls->tree.get();
    // Under the root unless the caller made another item current.
    ViewTreeItem* parent = tree->currentItem();
    // The index is the distance of the class from the start of the vector, so an object's class
    // has to be an element of this control's classes.
    if (!parent) parent = roots[static_cast<size_t>(cls - control->classes.data())];
    Add(tree, parent, Numbered(o->displayNumber, o->name), o->mode, kLeafState, o->number, o.get());
  }
  // Runs after all leaves are in place, and also for classes without objects.
  for (OutputObjectClass& cls : control->classes) updateTreeViewState(cls.tree->tree());
}

void buildSelectionTree(OutputSelection* selection) {
  if (!selection) return;
  for (const auto& g : selection->groups) {
    auto tree = std::make_shared<ViewTree>(selection->subtitle.c_str(), 0);
    ViewTreeItem* root = Add(tree.get(), nullptr, g->name, g->value, 3, -1, nullptr);
    // Each class gets a node before any item is added, so that items find it by key; this also
    // puts the class nodes ahead of items without a class. Nodes left empty are removed below.
    std::vector<ViewTreeItem*> classNodes;
    if (selection->control)
      for (OutputObjectClass& cls : selection->control->classes)
        classNodes.push_back(
            Add(tree.get(), root, cls.name, cls.defaultMode, kNodeState, cls.key | kGroupNodeBit, &cls));
    for (SelectionItem& item : g->items) {
      ViewTreeItem* parent = nullptr;
      if (item.objectClass) parent = tree->findById(item.objectClass->key | kGroupNodeBit, nullptr, -1);
      if (!parent) parent = root;
      Add(tree.get(), parent, item.name, item.value, kLeafState, item.key, &item);
    }
    for (ViewTreeItem* node : classNodes)
      if (!Has_Children(tree.get(), node)) tree->remove(node);
    g->tree = tree;
  }
  auto tree = std::make_shared<ViewTree>(selection->subtitle.c_str(), 0);
  ViewTreeItem* root = Add(tree.get(), nullptr, selection->title, 0, 3, -1, nullptr);
  // Group nodes can be checked for rows only after the whole list has been read, so they are
  // collected here and the empty ones removed at the end.
  std::vector<ViewTreeItem*> groupNodes;
  for (const auto& owned : selection->rows) {
    SelectionRow* row = owned.get();
    const SelectionGroup* group = row->group;
    ViewTreeItem* parent = nullptr;
    if (row->parent)
      parent = tree->findByIdAndData(static_cast<int>(row->parent->id), row->parent, nullptr, -1);
    else if (group)
      parent = tree->findById(group->key | kGroupNodeBit, nullptr, -1);
    if (!parent) parent = root;
    if (row->isGroupRow() && group && group->kind > 1000) {
      // The node carries the group row as data, so the mode copies below reach that row as well.
      groupNodes.push_back(Add(tree.get(), root, group->name, group->value, 0, group->key | kGroupNodeBit, row));
      continue;
    }
    Add(tree.get(), parent, Numbered(row->number, row->name), row->treeValue,
        row->isNode() ? kNodeState : kLeafState, static_cast<int>(row->id), row);
  }
  for (ViewTreeItem* node : groupNodes)
    if (!Has_Children(tree.get(), node)) tree->remove(node);
  // Assigned last: the old tree remains in place while the new one is filled.
  selection->tree = tree;
}

// Each item with data is read as a row, so only a selection tree may be passed; its root has none
// and is skipped. The partly bit is tested first and wins over a tick.
bool rowModesFromTree(void*, ViewTree* tree) {
  return tree && tree->apply(
                     nullptr, -1,
                     [](ViewTreeItem* item, void*, int) {
                       if (auto* row = static_cast<SelectionRow*>(item->data))
                         row->mode = (item->state & kPartly) ? 2 : (item->state & kTicked) ? 1 : 0;
                       return true;
                     },
                     nullptr);
}

// The reverse of rowModesFromTree: both bits are replaced, so a mode of 1 also removes an earlier
// partly tick.
bool treeFromRowModes(void*, ViewTree* tree) {
  return tree && tree->apply(
                     nullptr, -1,
                     [](ViewTreeItem* item, void*, int) {
                       if (auto* row = static_cast<SelectionRow*>(item->data))
                         item->setStateBits(row->mode == 0 ? 0 : row->mode == 2 ? kPartly : kTicked, kTicked | kPartly);
                       return true;
                     },
                     nullptr);
}

void treeFromItemStates(int enabled, ViewTree* tree, SelectionRow* row) {
  if (!enabled || !tree || !row || row->states.empty()) return;
  Row_Visit v{row};
  tree->apply(nullptr, -1, Visit_Tree_From_States, &v);
  updateTreeViewState(tree->tree());
}

void treeFromChoices(int enabled, ViewTree* tree, SelectionRow* row, const SelectionItem* item) {
  if (!enabled || !tree || !row) return;
  // A class may have several items in the group, but the tree can show only one set of ticks: that
  // of the first.
  std::vector<const SelectionItem*> items = Items_Of(row, item, item ? nullptr : Current_Class(tree, row->group));
  SelectionItemState* st = items.empty() ? nullptr : findItemState(row, items.front());
  if (!st) return;
  tree->apply(nullptr, -1, Visit_Tree_From_Choices, st);
  updateTreeViewState(tree->tree());
}

bool treeMatchesRows(OutputSelection* selection, ViewTree* tree, SelectionRow* row) {
  if (!selection || !tree || !row) return true;
  for (SelectionRow* r : Peer_Rows(selection, row)) {
    // Rows without states have nothing to compare and must not raise the question.
    if (r->states.empty()) continue;
    Row_Visit v{r};
    if (!tree->apply(nullptr, -1, Visit_Compare_States, &v)) return false;
  }
  return true;
}

bool choicesAgree(OutputSelection* selection, ViewTree* tree, SelectionRow* row, const SelectionItem* item) {
  if (!selection || !tree || !row) return true;
  std::vector<const SelectionItem*> items = Items_Of(row, item, item ? nullptr : Current_Class(tree, row->group));
  // With no item and no class current the list is empty, so the peers agree and no question
  // follows.
  for (SelectionRow* r : Peer_Rows(selection, row))
    if (!Choices_Match(tree, r, items)) return false;
  return true;
}

bool offerItemTakeOver(OutputSelection* selection, ViewTree* tree, SelectionRow* row) {
  if (!selection || !tree || !row) return false;
  bool result = false;
  // The question comes only if some other row would actually change.
  if (Stands_For_Others(row) && !treeMatchesRows(selection, tree, row)) {
    ViewTreeItem* current = tree->currentItem();
    Init_Message();
    Fill_Message("Soll die Auswahl der");
    // Names go through "%s" so that a percent sign in them is printed and not taken as a format.
    Fill_Message("%s", selection->subtitle.c_str());
    Fill_Message("für alle");
    if (row->id == 0)
      Fill_Message("%s", row->group ? row->group->name.c_str() : "");
    else
      Fill_Message("%s", current && current->text ? current->text : "?????");
    Fill_Message("übernommen werden ?");
    if (Answer_is_Yes(0))
      for (SelectionRow* r : Peer_Rows(selection, row))
        if (!r->states.empty()) result = States_From_Tree(tree, r);
  }
  // The row itself takes the ticks whatever the answer was. Its copy stands left of the || because
  // a true result on the left would skip it.
  return States_From_Tree(tree, row) || result;
}

bool offerChoiceTakeOver(OutputSelection* selection, ViewTree* tree, SelectionRow* row, const SelectionItem* item) {
  if (!selection || !tree || !row) return false;
  const OutputObjectClass* cls = item ? item->objectClass : Current_Class(tree, row->group);
  const std::vector<const SelectionItem*> items = Items_Of(row, item, cls);
  if (Stands_For_Others(row) && !choicesAgree(selection, tree, row, item)) {
    // Row id 0 is named by its group. A row below others adds the topmost one: "X" somewhere under
    // "Y" gives "X (Y)".
    std::string whom = row->name;
    if (row->id == 0)
      whom = row->group ? row->group->name : "";
    else if (row->parent)
      whom = row->name + " (" + Root_Name(row) + ")";
    Init_Message();
    if (item) {
      Fill_Message("Soll die Objektauswahl zu");
      Fill_Message("%s", item->name.c_str());
      Fill_Message("für alle");
    } else {
      Fill_Message("Soll die Objektauswahl der");
      Fill_Message("%s", cls ? cls->name.c_str() : "????");
      Fill_Message("für alle Tabellen, Grafiken etc.");
      Fill_Message("der Ergebnisse");
    }
    Fill_Message("%s", whom.c_str());
    Fill_Message("übernommen werden ?");
    // Unlike in offerItemTakeOver, a no also leaves the row itself unchanged.
    if (!Answer_is_Yes(0)) return false;
    for (SelectionRow* r : Peer_Rows(selection, row)) Choices_From_Tree(tree, r, items);
  }
  // With several items of the class the row's own choices may differ among themselves, and one set
  // of ticks would overwrite them all, so this is asked separately. The other rows have been
  // copied by then; a no here keeps only this row as it was.
  if (!item && items.size() > 1 && !Choices_Match(tree, row, items)) {
    Init_Message();
    Fill_Message("Soll die Objektauswahl der");
    Fill_Message("%s", cls ? cls->name.c_str() : "????");
    Fill_Message("für alle Tabellen, Grafiken etc.");
    Fill_Message("des Ergebnisses");
    Fill_Message("%s", row->name.c_str());
    Fill_Message("übernommen werden ?");
    if (!Answer_is_Yes(0)) return false;
  }
  return Choices_From_Tree(tree, row, items);
}
