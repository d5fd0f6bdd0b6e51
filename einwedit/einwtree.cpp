// Records, sorting, the tree, renumbering and deletion of the editor model.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "einwedit/einwsheet.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/treeview.h"
#include "platform/vukfmt.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"

namespace {

// A node of the tree: the tree's head, the kind (picture) and the object.
struct Einwtree_Item {
  // The tree hands back a pointer to this member, and Einwirk_Tree_Event and Tree_Item_Kind cast
  // it to the whole node. It must therefore stay the first member.
  TreeViewItem head;
  // Doubles as the picture number: 0 action, 1 load case, 2 imperfection, 3 root, 4 load case
  // without an action, 5 folder, 7 and 8 the two collecting branches, 9 load case with an import
  // mark.
  int kind = 0;
  // Null for the root and the two collecting branches, which stand for no model object. Otherwise
  // kind tells which type to cast it to.
  void* object = nullptr;
  // Holds the characters that head.text points to, so it must not change or move while the node is
  // in the tree.
  std::string text;
  TreeViewElement* element = nullptr;
};

struct Einwtree_State {
  TreeView* tree = nullptr;
  TreeViewElement* root = nullptr;
  // Kept apart from items, so Clear_Model_Tree can drop the nodes below the root while the root
  // and its text live on.
  Einwtree_Item root_item;
  TreeViewElement* imperfections = nullptr;  // branch "Imperfektionen"
  TreeViewElement* unassigned = nullptr;     // branch "Lastfälle ohne Nachweis"
  // Held by pointer because the tree keeps the address of each head; growth of the vector then
  // moves the pointers and not the nodes.
  std::vector<std::unique_ptr<Einwtree_Item>> items;
  // The tree is deleted before the items, because its elements still refer to the heads and texts
  // stored there. The model's tree_element pointers are not touched here; Clear_Model_Tree does
  // that.
  void Reset() {
    if (tree) {
      deactivateTreeView(tree);
      deleteTreeView(tree);
    }
    tree = nullptr;
    root = imperfections = unassigned = nullptr;
    items.clear();
  }
};
Einwtree_State g_einwtree;
const int kEinwtreeRegistered = Register_State_Reset([] { g_einwtree.Reset(); });

Einwirk_Model& Einwtree_Model() { return *Get_Einwirk_Model(); }

void Einwtree_Alloc_Failed(const char* what) {
  Init_Message();
  Set_Message_Title("Speicherallokierungsfehler");
  Fill_Message("Sorry");
  Fill_Message("%s", what);
  Draw_Message();
}

// Creates a record, appends it to the model's list and returns it while the list keeps the
// pointer. T{} gives fields without a default a zero value. When memory runs out, a message box
// appears, the list is unchanged and the result is null.
template <typename T>
T* Einwtree_Append(std::vector<T*>& list, const char* what) {
  T* item = new (std::nothrow) T{};
  if (!item) {
    Einwtree_Alloc_Failed(what);
    return nullptr;
  }
  list.push_back(item);
  return item;
}

// Stable, so records with equal numbers keep their order: numbers 2, 1, 2 become 1, 2, 2 with the
// two 2s in their former sequence.
template <typename T>
void Einwtree_Sort(std::vector<T*>& list) {
  std::stable_sort(list.begin(), list.end(), [](const T* a, const T* b) { return a->number < b->number; });
}

// Takes the pointer out of the list without freeing the object; the caller frees it afterwards. An
// item that is not in the list changes nothing.
template <typename T>
void Einwtree_Unlink(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

std::string Einwtree_Trim(const char* name) {
  std::string s = name ? name : "";
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}


// Adds one node below parent and returns its element, or null without a tree, without memory or
// when the tree refuses it. The node is kept in items only on success; otherwise it is freed on
// return, so callers must cope with a null element.
TreeViewElement* Einwtree_Add(TreeViewElement* parent, int kind, void* object, const std::string& text,
                              unsigned state) {
  if (!g_einwtree.tree) return nullptr;
  auto item = std::unique_ptr<Einwtree_Item>(new (std::nothrow) Einwtree_Item);
  if (!item) return nullptr;  // left out of the tree
  item->kind = kind;
  item->object = object;
  item->text = text;
  // Points into the node's own copy of the text, so it can be set only after the copy. Moving the
  // unique_ptr into items later leaves the node, and this pointer, where they are.
  item->head.text = item->text.data();
  item->head.state = state;
  item->head.picture = kind;
  item->head.selected_picture = kind;
  item->head.id = reinterpret_cast<intptr_t>(object);
  TreeViewElement* e = addTreeViewItem(g_einwtree.tree, parent, &item->head);
  item->element = e;
  if (e) g_einwtree.items.push_back(std::move(item));
  return e;
}

// Only the padding at the end goes: leading blanks belong to the name.
std::string Einwtree_Label(int number, const char* name) { return Vuk_Format("%d: %s", number, Einwtree_Trim(name).c_str()); }

// Frees a load case that the caller has already unlinked, and clears the current selection if it
// pointed here. The comment text is released with free, so it has to come from the malloc family,
// unlike the record itself.
void Einwtree_Free_Load_Case(Einwirk_Model_Lastfall* lc) {
  Einwirk_Model& m = Einwtree_Model();
  if (m.current_load_case == lc) m.current_load_case = nullptr;
  std::free(lc->text);
  delete lc;
}

// The same contract as for load cases: unlink first, then free. Subfolders and load cases that
// still refer to the folder are not adjusted here.
void Einwtree_Free_Folder(Einwirk_Model_Ordner* f) {
  Einwirk_Model& m = Einwtree_Model();
  if (m.current_folder == f) m.current_folder = nullptr;
  std::free(f->text);
  delete f;
}

// Load cases of a folder in tree order: sub-folders first, then its own.
void Einwtree_Folder_Order(const Einwirk_Model& m, const Einwirk_Model_Ordner* folder,
                           std::vector<Einwirk_Model_Lastfall*>* out, int depth) {
  if (depth > 1000) return;  // a parent cycle can't come from the sheet; don't loop on one
  // The recursion comes before the folder's own load cases, which matches the order in which
  // Add_Ordner_To_Tree places the nodes. A folder that is its own parent is skipped.
  for (const Einwirk_Model_Ordner* sub : m.folders)
    if (sub->parent == folder && sub != folder) Einwtree_Folder_Order(m, sub, out, depth + 1);
  for (Einwirk_Model_Lastfall* lc : m.load_cases)
    if (lc->folder == folder) out->push_back(lc);
}

// Climbs the parent chain. A folder counts as below itself, so callers that want strict
// descendants also test f != folder. A null folder gives false, and the guard ends the climb if
// the parents form a ring.
bool Einwtree_Below(const Einwirk_Model_Ordner* folder, const Einwirk_Model_Ordner* ancestor) {
  for (int guard = 0; folder && guard < 10000; ++guard, folder = folder->parent)
    if (folder == ancestor) return true;
  return false;
}

// Picks what to select after a deletion: the next item, else the previous one, else null. In A, B,
// C, item B gives C, C gives B, and a lone item gives null. Call it before the item is unlinked,
// since an item not in the list also gives null.
template <typename T>
T* Einwtree_Neighbour(const std::vector<T*>& list, const T* item) {
  const auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return nullptr;
  if (it + 1 != list.end()) return *(it + 1);
  return it != list.begin() ? *(it - 1) : nullptr;
}

// Removes every node, deletes as asked and rebuilds the tree.
struct Einwtree_Rebuild {
  // Clears the nodes before the scope's body frees model objects, because nodes and tree_element
  // fields refer to each other's owners. Without a sheet this still resets the tree_element
  // fields.
  Einwtree_Rebuild() { Clear_Model_Tree(1); }
  // Rebuilds at the closing brace of the scope. Ids to be selected must be remembered inside the
  // scope, and tree_element values may be read only after it.
  ~Einwtree_Rebuild() {
    if (!g_einwtree.tree) return;  // no sheet: nothing shows the tree
    Build_Einwirk_Tree(0);
    if (g_einwtree.tree) redrawTreeView(g_einwtree.tree);
  }
};

void Einwtree_Show(TreeViewElement* element) {
  if (g_einwtree.tree && element) showTreeViewElement(g_einwtree.tree, element, 1);
}

}  // namespace

// --- Records ------------------------------------------------------------------

Einwirk_Model_Einwirkung* New_Model_Einwirkung() {
  (void)kEinwtreeRegistered;
  Einwirk_Model& m = Einwtree_Model();
  // Read before the append, which would make the list non-empty. It decides kled below: 0 for the
  // first action of a model, 2 for later ones.
  const bool first = m.actions.empty();
  Einwirk_Model_Einwirkung* a = Einwtree_Append(m.actions, "Einwirkung kann nicht erzeugt werden");
  if (!a) return nullptr;
  // Names are fixed-width fields padded with blanks and closed by a terminator in the last byte.
  // Code that shows them trims the end. The id and number are left for the caller to set.
  std::memset(a->name, ' ', kModelNameSize - 1);
  a->name[kModelNameSize - 1] = '\0';
  a->ec2 = 1;
  a->kled_auto = 1;
  a->kled = first ? 0 : 2;
  return a;
}

Einwirk_Model_Ordner* New_Model_Ordner() {
  Einwirk_Model_Ordner* f = Einwtree_Append(Einwtree_Model().folders, "Ordner kann nicht erzeugt werden");
  if (!f) return nullptr;
  std::memset(f->name, ' ', kModelOrdnerNameSize - 1);
  f->name[kModelOrdnerNameSize - 1] = '\0';
  return f;
}

Einwirk_Model_Lastfall* New_Model_Lastfall() {
  Einwirk_Model_Lastfall* lc = Einwtree_Append(Einwtree_Model().load_cases, "Lastfall kann nicht erzeugt werden");
  if (!lc) return nullptr;
  std::memset(lc->name, ' ', kModelNameSize - 1);
  lc->name[kModelNameSize - 1] = '\0';
  return lc;
}

Einwirk_Model_Imperfektion* New_Model_Imperfektion() {
  Einwirk_Model_Imperfektion* imp =
      Einwtree_Append(Einwtree_Model().imperfections, "Imperfektion kann nicht erzeugt werden");
  if (!imp) return nullptr;
  std::memset(imp->name, ' ', kModelNameSize - 1);
  imp->name[kModelNameSize - 1] = '\0';
  return imp;
}

void Sort_Model_Einwirkungen() { Einwtree_Sort(Einwtree_Model().actions); }
void Sort_Model_Lastfaelle() { Einwtree_Sort(Einwtree_Model().load_cases); }
void Sort_Model_Imperfektionen() { Einwtree_Sort(Einwtree_Model().imperfections); }

// Takes a position in the list, not an id or a number; a position out of range gives null.
Einwirk_Model_Einwirkung* Get_Model_Einwirkung_At(int index) {
  const auto& list = Einwtree_Model().actions;
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : nullptr;
}

// Null means either that no action has this id or that the action has no comment. The pointer
// belongs to the model and ends with the action.
const char* Get_Model_Einwirkung_Comment(int id) {
  for (const auto* a : Einwtree_Model().actions)
    if (a->id == id) return a->text;
  return nullptr;
}

const char* Get_Model_Lastfall_Comment(int id) {
  for (const auto* lc : Einwtree_Model().load_cases)
    if (lc->id == id) return lc->text;
  return nullptr;
}

const char* Get_Model_Imperfektion_Comment(int id) {
  for (const auto* imp : Einwtree_Model().imperfections)
    if (imp->id == id) return imp->text;
  return nullptr;
}

// Falls back to the argument itself when the load case is unknown or has no action: an unknown id
// 7 returns 7. The result alone does not show whether an action was found.
int Get_Model_Lastfall_Einwirkung_Id(int id) {
  for (const auto* lc : Einwtree_Model().load_cases)
    if (lc->id == id && lc->action) return lc->action->id;
  return id;
}

// Each output pointer may be null. When the id is unknown the result is 0 and the outputs keep
// their former values.
int Get_Model_Einwirkung_Props(int id, int* number, int* action_class, int* subclass) {
  for (const auto* a : Einwtree_Model().actions) {
    if (a->id != id) continue;
    if (number) *number = a->number;
    if (action_class) *action_class = a->action_class;
    if (subclass) *subclass = a->subclass;
    return 1;
  }
  return 0;
}

// --- Remembered selection -------------------------------------------------------

int Remember_Einwirkung_Id(int id) { return std::exchange(Einwtree_Model().remembered[0], id); }
// Like its two siblings, stores the new id and returns the one it replaces, so one call can both
// read and reset. Build_Einwirk_Tree uses -1 for no selection.
int Remember_Lastfall_Id(int id) { return std::exchange(Einwtree_Model().remembered[1], id); }
int Remember_Imperfektion_Id(int id) { return std::exchange(Einwtree_Model().remembered[2], id); }
int Remembered_Einwirkung_Id() { return Einwtree_Model().remembered[0]; }
int Remembered_Lastfall_Id() { return Einwtree_Model().remembered[1]; }
int Remembered_Imperfektion_Id() { return Einwtree_Model().remembered[2]; }

// --- The tree -----------------------------------------------------------------

TreeView* Einwirk_Tree_View() { return g_einwtree.tree; }

// Empties the tree down to the root but keeps the tree itself, so that a following
// Build_Einwirk_Tree(0) can fill it again. It also works without a tree, when just the model's
// pointers and the node list are reset.
void Clear_Model_Tree(int redraw) {
  Einwirk_Model& m = Einwtree_Model();
  TreeView* tree = g_einwtree.tree;
  if (tree) {
    clearTreeViewSelection(tree);
    // Only elements directly below the root are removed explicitly; deeper ones go with their
    // branch. They are collected first, so that no parent is asked of an element already removed.
    std::vector<TreeViewElement*> top;
    for (auto& item : g_einwtree.items)
      if (getTreeViewParent(item->element) == g_einwtree.root) top.push_back(item->element);
    for (TreeViewElement* e : top) removeTreeViewElement(tree, e);
  }
  for (auto* a : m.actions) a->tree_element = nullptr;
  // Needed by the next build as well: Add_Ordner_To_Tree skips a subfolder whose tree_element is
  // still set.
  for (auto* f : m.folders) f->tree_element = nullptr;
  for (auto* lc : m.load_cases) lc->tree_element = nullptr;
  for (auto* imp : m.imperfections) imp->tree_element = nullptr;
  g_einwtree.imperfections = g_einwtree.unassigned = nullptr;
  // Freed only after the elements have left the tree, since those point to the heads stored in
  // these nodes.
  g_einwtree.items.clear();
  if (tree && redraw) redrawTreeView(tree);
}

void Add_Ordner_To_Tree(TreeView*, void* parent, Einwirk_Model_Ordner* folder) {
  Einwirk_Model& m = Einwtree_Model();
  // tree_state carries the open or closed state last stored by Einwirk_Tree_Event, so a folder
  // comes back after a rebuild as the user left it.
  TreeViewElement* e = Einwtree_Add(static_cast<TreeViewElement*>(parent), 5, folder,
                                    Einwtree_Trim(folder->name), static_cast<unsigned>(folder->tree_state) | 0x8000);
  // Set before the recursion: the check of sub->tree_element below then also stops a ring of
  // parents from recursing without end.
  folder->tree_element = e;
  if (!e) return;
  for (auto* sub : m.folders)
    if (sub->parent == folder && sub != folder && !sub->tree_element) Add_Ordner_To_Tree(g_einwtree.tree, e, sub);
  // Placement follows the folder alone; the load case's own action is not consulted here.
  for (auto* lc : m.load_cases)
    if (lc->folder == folder)
      lc->tree_element = Einwtree_Add(e, lc->import_mark ? 9 : 1, lc, Einwtree_Label(lc->number, lc->name), 0x8010);
}

int Build_Einwirk_Tree(int new_tree) {
  Einwirk_Model& m = Einwtree_Model();
  // Takes the three remembered ids and resets them to -1. An id is stored again only where its
  // object is found below, so an id of a deleted object is forgotten by this build.
  const int want_action = Remember_Einwirkung_Id(-1);
  const int want_load_case = Remember_Lastfall_Id(-1);
  const int want_imperfection = Remember_Imperfektion_Id(-1);
  // With new_tree 0 an existing tree is filled as it is, so it has to be emptied by
  // Clear_Model_Tree beforehand or the nodes would appear twice.
  if (new_tree && g_einwtree.tree) g_einwtree.Reset();
  if (!g_einwtree.tree) {
    g_einwtree.tree = newTreeView();
    if (g_einwtree.tree) {
      g_einwtree.root_item = Einwtree_Item{};
      g_einwtree.root_item.kind = 3;
      g_einwtree.root_item.text = "Gesamte Belastung";
      g_einwtree.root_item.head.text = g_einwtree.root_item.text.data();
      g_einwtree.root_item.head.state = 0x8002;
      g_einwtree.root_item.head.picture = g_einwtree.root_item.head.selected_picture = 3;
      g_einwtree.root = addTreeViewItem(g_einwtree.tree, nullptr, &g_einwtree.root_item.head);
    }
    if (!g_einwtree.tree || !g_einwtree.root) {
      std::printf("Can't create EINWTREEROOT\n");
      // A tree without its root is not kept, so the next build starts from newTreeView again.
      if (g_einwtree.tree) deleteTreeView(g_einwtree.tree);
      g_einwtree.tree = nullptr;
      return 0;
    }
  }
  // The last match wins: an action is replaced by a remembered load case, that by an imperfection,
  // and that by a load case without an action.
  TreeViewElement* select = nullptr;
  for (auto* a : m.actions) {
    TreeViewElement* ae = Einwtree_Add(g_einwtree.root, 0, a, Einwtree_Label(a->number, a->name),
                                       static_cast<unsigned>(a->tree_state) | 0x8000);
    a->tree_element = ae;
    if (!ae) continue;
    if (a->id == want_action) {
      select = ae;
      Remember_Einwirkung_Id(a->id);
    }
    // Only top folders are started here; Add_Ordner_To_Tree brings in their subfolders and the
    // load cases lying in them.
    for (auto* f : m.folders)
      if (f->action == a && !f->parent) Add_Ordner_To_Tree(g_einwtree.tree, ae, f);
    for (auto* lc : m.load_cases)
      if (lc->action == a && !lc->folder)
        lc->tree_element = Einwtree_Add(ae, lc->import_mark ? 9 : 1, lc, Einwtree_Label(lc->number, lc->name), 0x8010);
  }
  for (auto* lc : m.load_cases)
    if (lc->action && lc->id == want_load_case && lc->tree_element) {
      select = static_cast<TreeViewElement*>(lc->tree_element);
      // Selecting a load case also remembers its action, so both ids stay available to the sheet.
      Remember_Einwirkung_Id(lc->action->id);
      Remember_Lastfall_Id(lc->id);
    }
  for (auto* imp : m.imperfections) {
    // The branch is created with the first imperfection, so a model without any shows no empty
    // branch.
    if (!g_einwtree.imperfections)
      g_einwtree.imperfections = Einwtree_Add(g_einwtree.root, 7, nullptr, "Imperfektionen", 0x8002);
    imp->tree_element = Einwtree_Add(g_einwtree.imperfections, 2, imp, Einwtree_Label(imp->number, imp->name), 0x8010);
    if (imp->id == want_imperfection && imp->tree_element) {
      select = static_cast<TreeViewElement*>(imp->tree_element);
      Remember_Imperfektion_Id(imp->id);
      // Drops an action id that the loops above may have stored again, because the selection now
      // lies outside the actions.
      Remember_Einwirkung_Id(-1);
    }
  }
  for (auto* lc : m.load_cases) {
    if (lc->action) continue;
    if (!g_einwtree.unassigned)
      g_einwtree.unassigned = Einwtree_Add(g_einwtree.root, 8, nullptr, "Lastfälle ohne Nachweis", 0x8002);
    lc->tree_element = Einwtree_Add(g_einwtree.unassigned, 4, lc, Einwtree_Label(lc->number, lc->name), 0x8010);
    if (lc->id == want_load_case && lc->tree_element) {
      select = static_cast<TreeViewElement*>(lc->tree_element);
      Remember_Lastfall_Id(lc->id);
      Remember_Einwirkung_Id(-1);
    }
  }
  Init_Tree_Palettes();
  // Without a selection the result is 0, the same value as when the tree could not be created.
  return select ? showTreeViewElement(g_einwtree.tree, select, 0) : 0;
}

int Einwirk_Tree_Event(TreeView* tree, TreeViewItem* item, int event, void* element) {
  // Either of the two low event bits selects the element and shows its panel; bit 0x2 additionally
  // opens or closes actions and folders. Other events go straight to the default handler.
  if ((event & 0x3) && item) {
    setTreeViewSelection(tree, static_cast<TreeViewElement*>(element));
    auto* node = reinterpret_cast<Einwtree_Item*>(item);
    if ((event & 0x2) && (node->kind == 0 || node->kind == 5)) {
      // The item still has its old state here, as the default handler runs later. The opposite is
      // therefore stored: an expanded node gives 0, a closed one 2. The next rebuild reads it from
      // the model.
      const int open = (item->state & TREEVIEW_EXPANDED) ? 0 : 2;
      if (node->kind == 0) static_cast<Einwirk_Model_Einwirkung*>(node->object)->tree_state = open;
      else static_cast<Einwirk_Model_Ordner*>(node->object)->tree_state = open;
    }
    einwsheet_internal::Show_Panel_Of_Item(item);
  }
  // An event with bit 0x1 alone is finished at this point. With bit 0x2 the default handler must
  // still run.
  if (!(event & 0x2) && (event & 0x1)) return 0;
  return Default_TreeView_Check_Event_Fct(tree, item, event, element);
}

// The item of an element (the sheet's look-ups).
namespace einwsheet_internal {
// Gives the kind of a node, -1 for a null item, and optionally its object. The object is null for
// the root and the collecting branches, so check it before casting.
int Tree_Item_Kind(TreeViewItem* item, void** object) {
  if (!item) return -1;
  auto* node = reinterpret_cast<Einwtree_Item*>(item);
  if (object) *object = node->object;
  return node->kind;
}
}  // namespace einwsheet_internal

// --- Renumbering --------------------------------------------------------------

void Renumber_Einwirk_Model(int actions, int load_cases, int imperfections) {
  // Actions and imperfections are numbered by list position, so their lists remain sorted. Load
  // cases are numbered in tree order, worked out from the model so that no open tree is needed.
  Einwirk_Model& m = Einwtree_Model();
  if (actions)
    for (size_t i = 0; i < m.actions.size(); ++i) m.actions[i]->number = static_cast<int>(i) + 1;
  if (load_cases) {
    // Example: an action has load case 3 directly and load case 5 in a folder. The folder comes
    // first, so 5 becomes 1 and 3 becomes 2.
    std::vector<Einwirk_Model_Lastfall*> order;
    for (auto* a : m.actions) {
      for (auto* f : m.folders)
        if (f->action == a && !f->parent) {
          std::vector<Einwirk_Model_Lastfall*> in;
          Einwtree_Folder_Order(m, f, &in, 0);
          // Load cases of a different action are left out here, though they lie in this folder;
          // the last loop picks them up, so none is entered twice.
          for (auto* lc : in)
            if (lc->action == a) order.push_back(lc);
        }
      for (auto* lc : m.load_cases)
        if (lc->action == a && !lc->folder) order.push_back(lc);
    }
    for (auto* lc : m.load_cases)
      if (!lc->action) order.push_back(lc);
    // A load case the tree can't reach (its folder belongs to another
    // action) still gets a number of its own rather than keeping a double.
    for (auto* lc : m.load_cases)
      if (std::find(order.begin(), order.end(), lc) == order.end()) order.push_back(lc);
    for (size_t i = 0; i < order.size(); ++i) order[i]->number = static_cast<int>(i) + 1;
    // The new numbers follow the tree and not the list, so the list has to be sorted again to
    // agree with them.
    Sort_Model_Lastfaelle();
  }
  if (imperfections)
    for (size_t i = 0; i < m.imperfections.size(); ++i) m.imperfections[i]->number = static_cast<int>(i) + 1;
}

namespace {
struct Einwtree_Renumber_Sheet {
  int centre_x = -1, centre_y = -1;
};
Einwtree_Renumber_Sheet g_einwtree_renumber;
const int kEinwtreeRenumberRegistered =
    Register_State_Reset([] { g_einwtree_renumber = Einwtree_Renumber_Sheet{}; });
}  // namespace

void Renumber_Einwirk_Objects() {
  (void)kEinwtreeRenumberRegistered;
  Einwirk_Model& m = Einwtree_Model();
  auto& pos = g_einwtree_renumber;
  int x1, y1, x2, y2;
  Einw_Sheet_Frame(&pos.centre_x, &pos.centre_y, 314, 232, &x1, &y1, &x2, &y2);
  // A type without objects starts unticked, and its button is given -1 instead of 1 below.
  int tick[3] = {!m.actions.empty(), !m.load_cases.empty(), !m.imperfections.empty()};
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Objekte neu durchnumerieren", 10, 1);
  Draw_Funny_Text_to_PS(x1 + 15, y1 + 50, "Bei Bestätigung des Eigenschaftsblattes werden", 4096, 2);
  Draw_Funny_Text_to_PS(x1 + 15, y1 + 66, "die unten ausgewählten Objekttypen in der", 4096, 2);
  Draw_Funny_Text_to_PS(x1 + 15, y1 + 82, "Reihenfolge ihres Auftretens im Baumfenster", 4096, 2);
  Draw_Funny_Text_to_PS(x1 + 15, y1 + 98, "mit '1' beginnend neu durchnumeriert.", 4096, 2);
  const char* labels[3] = {"Einwirkungen", "Lastfälle", "Imperfektionen"};
  for (int i = 0; i < 3; ++i)
    Add_Logical_Button_to_PS(x1 + 40, y1 + 115 + 22 * i, 0, tick[i] ? 1 : -1, &tick[i], labels[i]);
  Add_Single_Button_to_PS(x1 + 15, y2 - 35, 2, 1, 0, SYMBOLIC_BREAK_RASTER, 0);
  Add_Help_to_PS(x1 + 140, y2 - 35, "XEINW_RENUMBER");
  Add_Single_Button_to_PS(x2 - 50, y2 - 35, 1, 1, 0, SYMBOLIC_OK_RASTER, 0);
  Set_Windows_Break_Button(2);
  const int id = Run_Einw_Small_Sheet(&pos.centre_x, &pos.centre_y);
  // Only the OK button has id 1; any other way out leaves the numbers as they are.
  if (id != 1) return;
  Renumber_Einwirk_Model(tick[0], tick[1], tick[2]);
  {
    // The three ids are remembered while the tree is empty; the rebuild at the closing brace
    // consumes them and selects the object again. Set after the brace, they would come too late
    // for this build.
    Einwtree_Rebuild rebuild;
    if (m.current_action) Remember_Einwirkung_Id(m.current_action->id);
    if (m.current_load_case) Remember_Lastfall_Id(m.current_load_case->id);
    if (m.current_imperfection) Remember_Imperfektion_Id(m.current_imperfection->id);
  }
  // The rebuild has given the objects new elements, so tree_element is read only now. Showing the
  // panel again brings in the new number.
  if (m.current_action) {
    Show_Einwirkung_Panel(m.current_action);
    Einwtree_Show(static_cast<TreeViewElement*>(m.current_action->tree_element));
  } else if (m.current_load_case) {
    Show_Lastfall_Panel(m.current_load_case);
    Einwtree_Show(static_cast<TreeViewElement*>(m.current_load_case->tree_element));
  } else if (m.current_imperfection) {
    Einwtree_Show(static_cast<TreeViewElement*>(m.current_imperfection->tree_element));
  }
}

// --- Deletion -------------------------------------------------------------------

void Delete_Ordner_Contents(Einwirk_Model_Ordner* folder) {
  // Frees the subfolders at any depth and the load cases in them and in the folder. The folder
  // itself stays, for the caller to unlink and free.
  Einwirk_Model& m = Einwtree_Model();
  // Both lists are collected completely before anything is freed: the search walks the parent
  // pointers of these very folders, and unlinking would shift the lists being walked.
  std::vector<Einwirk_Model_Ordner*> below;
  for (auto* f : m.folders)
    if (f != folder && Einwtree_Below(f, folder)) below.push_back(f);
  std::vector<Einwirk_Model_Lastfall*> gone;
  // As a folder counts as below itself, its direct load cases are included.
  for (auto* lc : m.load_cases)
    if (lc->folder && Einwtree_Below(lc->folder, folder)) gone.push_back(lc);
  for (auto* lc : gone) {
    Einwtree_Unlink(m.load_cases, lc);
    Einwtree_Free_Load_Case(lc);
  }
  for (auto* f : below) {
    Einwtree_Unlink(m.folders, f);
    Einwtree_Free_Folder(f);
  }
}

void Set_Ordner_Einwirkung_Below(Einwirk_Model_Ordner* folder) {
  // Passes the folder's action on to all subfolders and load cases below it, including its own.
  // With a null action they become load cases without one.
  Einwirk_Model& m = Einwtree_Model();
  for (auto* f : m.folders)
    if (f != folder && Einwtree_Below(f, folder)) f->action = folder->action;
  for (auto* lc : m.load_cases)
    if (lc->folder && Einwtree_Below(lc->folder, folder)) lc->action = folder->action;
}

Einwirkung_Namen Einwirkung_Name_List(int with_none) {
  Einwirkung_Namen list;
  for (const Einwirk_Model_Einwirkung* a : Einwtree_Model().actions) {
    std::string name = a->name;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    list.texts.push_back(std::move(name));
  }
  // Added last, so that the positions before it match Get_Model_Einwirkung_At. With three actions
  // this entry has position 3, for which that function returns null.
  if (with_none) list.texts.emplace_back("(keine Zuordnung)");
  const int red = Nearest_RGB_Color(200, 0, 0);
  // A second pass, because the entries are given pointers into texts; adding more strings
  // afterwards could move the characters they point to.
  for (size_t i = 0; i < list.texts.size(); ++i) {
    const bool none = with_none && i + 1 == list.texts.size();
    list.entries.push_back(View_Area_List_Entry{none ? red : BLACK_CI, list.texts[i].c_str()});
  }
  return list;
}

namespace {

// The sheet "Warnung" before a load case with load pictures is deleted,
// centred on its last place; 1 when the user deletes.
struct Einwtree_Delete_Sheet {
  int centre_x = -1, centre_y = -1;
};
Einwtree_Delete_Sheet g_einwtree_delete;
const int kEinwtreeDeleteRegistered =
    Register_State_Reset([] { g_einwtree_delete = Einwtree_Delete_Sheet{}; });

int Einwtree_Ask_Delete_Pictures(int pictures) {
  (void)kEinwtreeDeleteRegistered;
  auto& pos = g_einwtree_delete;
  int x1, y1, x2, y2;
  Einw_Sheet_Frame(&pos.centre_x, &pos.centre_y, 238, 277, &x1, &y1, &x2, &y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Warnung", 4, 1);
  pxDrawTransparentDIB("del_lpic.bmp", x1 + 87, y1 + 35, x1 + 150, y1 + 98, 0, 0, 192, 192, 192);
  // Kept in a local string because bold holds its c_str() while the lines are drawn. One picture
  // gives "ist noch ein Lastbild", three give "sind 3 Lastbilder".
  const std::string count = pictures == 1 ? "ist noch ein Lastbild" : Vuk_Format("sind %d Lastbilder", pictures);
  const char* bold[3] = {"Dem Lastfall", count.c_str(), "zugeordnet!"};
  // Each line is drawn twice, one pixel apart, which makes it look bold.
  for (int i = 0; i < 3; ++i) {
    Draw_Funny_Text_to_PS(x1 + 30, y1 + 125 + 18 * i, bold[i], 4096, 2);
    Draw_Funny_Text_to_PS(x1 + 31, y1 + 125 + 18 * i, bold[i], 4096, 2);
  }
  const char* note[3] = {"Beim Löschen eines Lastfalles", "werden die Lastbilder auto-", "matisch mit gelöscht!"};
  for (int i = 0; i < 3; ++i) Draw_Funny_Text_to_PS(x1 + 30, y1 + 190 + 16 * i, note[i], 4096, 2);
  Add_Single_Button_to_PS(x1 + 15, y2 - 35, 1, 1, 0, SYMBOLIC_BREAK_RASTER, 0);
  Add_Single_Button_to_PS(x2 - 45, y2 - 35, 2, 1, 0, SYMBOLIC_REMOVE_RASTER, 0);
  Set_Windows_Break_Button(1);
  const int id = Run_Einw_Small_Sheet(&pos.centre_x, &pos.centre_y);
  // Here 2 is the remove button and 1 is cancel, unlike in the renumbering sheet, where 1
  // confirms.
  return id == 2 ? 1 : 0;
}

}  // namespace

int Ask_Delete_Lastfall() {
  Einwirk_Model& m = Einwtree_Model();
  Einwirk_Model_Lastfall* lc = m.current_load_case;
  // The count of pictures is used only when load_count_hook is set. With the hook and no pictures
  // a plain question follows; without the hook the count is not consulted and the question carries
  // a general warning instead.
  if (m.load_count_hook && lc && lc->load_count > 0) return Einwtree_Ask_Delete_Pictures(lc->load_count);
  Init_Message();
  if (m.load_count_hook) {
    Set_Message_Title("Nachfrage");
    Fill_Message("aktuellen Lastfall löschen?");
    return Answer_is_Yes(1);
  }
  Set_Message_Title("Warnung");
  Set_Message_Symbol(1, 0, 0, 0);
  Fill_Message("aktuellen Lastfall löschen?");
  Fill_Message(" ");
  Fill_Message("Wenn diesem Lastfall bereits");
  Fill_Message("Lastbilder zugeordnet sind,");
  Fill_Message("werden diese automatisch");
  Fill_Message("mitgelöscht!");
  return Answer_is_Yes(1);
}

void Delete_Current_Einwirk_Object() {
  // Handles one selection per call, in the order action, folder, load case, imperfection, branch
  // of unassigned load cases; the first one set decides.
  Einwirk_Model& m = Einwtree_Model();
  if (Einwirk_Model_Einwirkung* a = m.current_action) {
    Init_Message();
    Fill_Message("aktuelle Einwirkung löschen?");
    if (!Answer_is_Yes(1)) return;
    // Determined while the action is still in the list; afterwards its neighbour could no longer
    // be found.
    Einwirk_Model_Einwirkung* next = Einwtree_Neighbour(m.actions, a);
    {
      Einwtree_Rebuild rebuild;
      Hide_Einwirkung_Panel();
      // The action's load cases survive and move to the branch "Lastfälle ohne Nachweis". They
      // must leave their folders before these are deleted, or Delete_Ordner_Contents would free
      // them too.
      for (auto* lc : m.load_cases)
        if (lc->action == a) {
          lc->action = nullptr;
          lc->folder = nullptr;
        }
      std::vector<Einwirk_Model_Ordner*> folders;
      for (auto* f : m.folders)
        if (f->action == a && !f->parent) folders.push_back(f);
      // These folders have no parent, so none lies below another and deleting the contents of one
      // cannot free a later entry of this list.
      for (auto* f : folders) {
        Delete_Ordner_Contents(f);
        Einwtree_Unlink(m.folders, f);
        Einwtree_Free_Folder(f);
      }
      // Folders of the action that hang below another action's folder.
      std::vector<Einwirk_Model_Ordner*> rest;
      for (auto* f : m.folders)
        if (f->action == a) rest.push_back(f);
      // These folders stay, so their pointer to the action must be cleared before the action is
      // freed.
      for (auto* f : rest) f->action = nullptr;
      Einwtree_Unlink(m.actions, a);
      std::free(a->text);
      delete a;
    }
    if (next) {
      Show_Einwirkung_Panel(next);
      Einwtree_Show(static_cast<TreeViewElement*>(next->tree_element));
    } else {
      Show_Empty_Panel();
    }
    return;
  }
  if (Einwirk_Model_Ordner* f = m.current_folder) {
    Init_Message();
    Set_Message_Symbol(1, 0, 0, 0);
    Fill_Message("aktuellen Lastfallordner inklusive");
    Fill_Message("aller hierzu gehörenden Unterordner");
    Fill_Message("und Lastfälle löschen?");
    if (!Answer_is_Yes(1)) return;
    // Read now, as the folder is gone by the time a panel is chosen to replace its own.
    Einwirk_Model_Einwirkung* action = f->action;
    Einwirk_Model_Ordner* next = nullptr;
    {
      Einwtree_Rebuild rebuild;
      // The contents go before the neighbour is sought, so next cannot be a subfolder that is
      // about to be freed.
      Delete_Ordner_Contents(f);
      Hide_Ordner_Panel();
      next = Einwtree_Neighbour(m.folders, f);
      Einwtree_Unlink(m.folders, f);
      Einwtree_Free_Folder(f);
    }
    if (next) Show_Ordner_Panel(next);
    else if (action) Show_Einwirkung_Panel(action);
    else Show_Empty_Panel();
    return;
  }
  if (Einwirk_Model_Lastfall* lc = m.current_load_case) {
    if (!Ask_Delete_Lastfall()) return;
    // Saved before the load case is freed; its action's panel is the fallback when no load case is
    // left.
    Einwirk_Model_Einwirkung* action = lc->action;
    Einwirk_Model_Lastfall* next = nullptr;
    {
      Einwtree_Rebuild rebuild;
      Hide_Lastfall_Panel();
      next = Einwtree_Neighbour(m.load_cases, lc);
      Einwtree_Unlink(m.load_cases, lc);
      Einwtree_Free_Load_Case(lc);
    }
    if (next) Show_Lastfall_Panel(next);
    else if (action) Show_Einwirkung_Panel(action);
    else Show_Empty_Panel();
    return;
  }
  if (Einwirk_Model_Imperfektion* imp = m.current_imperfection) {
    Init_Message();
    Fill_Message("aktuelle Imperfektion löschen?");
    if (!Answer_is_Yes(1)) return;
    Einwirk_Model_Imperfektion* next = nullptr;
    {
      Einwtree_Rebuild rebuild;
      Hide_Imperfektion_Panel();
      next = Einwtree_Neighbour(m.imperfections, imp);
      Einwtree_Unlink(m.imperfections, imp);
      std::free(imp->text);
      delete imp;
    }
    if (next) Show_Imperfektion_Panel(next);
    else Show_Empty_Panel();
    return;
  }
  if (m.unassigned_selected) {
    {
      Einwtree_Rebuild rebuild;
      // Collected first, because unlinking changes the list that the search runs over.
      std::vector<Einwirk_Model_Lastfall*> gone;
      for (auto* lc : m.load_cases)
        if (!lc->action) gone.push_back(lc);
      for (auto* lc : gone) {
        Einwtree_Unlink(m.load_cases, lc);
        Einwtree_Free_Load_Case(lc);
      }
    }
    Show_Empty_Panel();
    m.unassigned_selected = 0;
  }
}
