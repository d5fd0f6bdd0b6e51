/*
 * Builds the tree of the component's objects, draws its pictures, words its labels and ties its
 * ticks to the selection. Tree_Builder walks the sections, supports and actions and then hands the
 * root to the module hook; each node is a Tree_Item that points at its object without owning it.
 * g_tree holds the main tree, the hooks and the pictures. After an edit a new tree is built and
 * Tree_Same_Item decides which nodes take over the old state. Sync_Tree_Selection makes the
 * selection records follow the ticks, Select_Tree_From_Activities makes the ticks follow the
 * records.
 */
#include "frame/objtree.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "bexalib/activies.h"
#include "bexalib/editors.h"
#include "bexalib/load.h"
#include "bexalib/loadtext.h"
#include "bexalib/loadutil.h"
#include "bexalib/lload.h"
#include "bexalib/sload.h"
#include "bexalib/system0.h"
#include "bexalib/viewsys.h"
#include "frame/framestate.h"
#include "frame/mainwin.h"
#include "platform/canvas.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/tarvctx.h"

namespace {

// Labels are cut at 200 bytes, the last byte being the terminator.
constexpr int kLabelSize = 201;
// Lies outside the kinds 0 to 49, so Tree_Item_Kind reports such an item as kTreeNone.
constexpr int kNoKind = 0x8000;
// The first 18 of the 200 picture slots hold the own pictures; the rest stay null until
// Set_Tree_Picture fills them.
constexpr int kKinds = 50, kPictures = 200, kOwnPictures = 18;
constexpr int kObjtreeSide = 12;  // pixels of the own pictures

// The own pictures: a frame in the first colour around a field in the
// second, with a mark in the third whose shape tells the pictures apart.
struct Own_Picture {
  int frame[3], field[3], mark[3];
  int shape;  // 0 none, 1 two short bars, 2 cross, 3 dot, 4 three bars
};
// The row number is the picture's slot, and the kind table below refers to it, so rows can't be
// reordered on their own.
constexpr Own_Picture kOwnLooks[kOwnPictures] = {
    {{0, 0, 0}, {255, 236, 187}, {0, 0, 0}, 0},        // 0 root
    {{0, 0, 0}, {255, 200, 120}, {160, 80, 0}, 4},     // 1 action
    {{0, 0, 0}, {255, 255, 200}, {0, 0, 160}, 1},      // 2 load case, entry
    {{0, 0, 0}, {230, 230, 255}, {160, 0, 0}, 1},      // 3 imperfection load case
    {{0, 0, 0}, {255, 230, 150}, {120, 90, 0}, 4},     // 4 folder
    {{0, 0, 0}, {200, 230, 255}, {0, 0, 0}, 0},        // 5
    {{0, 0, 0}, {200, 255, 200}, {0, 120, 0}, 2},      // 6 verification
    {{0, 0, 0}, {200, 255, 200}, {0, 120, 0}, 1},      // 7 extreme set
    {{0, 0, 0}, {200, 255, 200}, {0, 120, 0}, 3},      // 8 load collective
    {{0, 0, 0}, {200, 255, 200}, {0, 120, 0}, 4},      // 9 collective group
    {{0, 0, 0}, {220, 220, 220}, {0, 0, 0}, 3},        // 10 support
    {{0, 0, 0}, {220, 220, 220}, {0, 0, 0}, 4},        // 11 supports
    {{0, 0, 0}, {180, 240, 180}, {0, 90, 0}, 4},       // 12 verifications
    {{0, 0, 0}, {208, 208, 208}, {128, 128, 128}, 1},  // 13 section
    {{0, 0, 0}, {224, 192, 64}, {128, 128, 64}, 4},    // 14 sections
    {{0, 0, 0}, {255, 255, 255}, {0, 0, 200}, 4},      // 15 line load
    {{0, 0, 0}, {255, 255, 255}, {200, 0, 0}, 1},      // 16 single load
    {{0, 0, 0}, {255, 255, 255}, {160, 0, 160}, 2},    // 17 imperfection figure
};
// The picture of each kind 0..19.
constexpr int kKindPicture[20] = {0, 14, 13, 11, 10, 1, 1, 4, 2, 16, 15, 12, 6, 7, 8, 9, 2, 2, 3, 17};

// The images in own point into pixels and palettes, and pictures points at own. A copy of this
// struct would still refer to the original's arrays, so the filled instance has to stay inside
// g_tree.
struct Tree_Looks {
  bool done = false;
  int kinds[kKinds][4];
  const TreeViewImage* pictures[kPictures] = {};
  TreeViewImage own[kOwnPictures];
  unsigned char pixels[kOwnPictures][kObjtreeSide * kObjtreeSide] = {};
  int palettes[kOwnPictures][3] = {};
  Tree_Looks() {
    for (auto& row : kinds)
      for (int& k : row) k = -1;
  }
};

struct Tree_State {
  TreeView* current = nullptr;
  const Tree_Module_Ops* module = nullptr;
  std::string end_names[2] = {"a", "e"};
  Tree_Looks looks;
  TreeViewDescriptor main_descriptor;
  // The tree is freed first, since the assignment overwrites the pointer to it. The module hooks,
  // end names and pictures go back to their defaults as well, so the next Ensure_Tree_Looks draws
  // the pictures again.
  void Reset() {
    if (current) Free_Edit_Tree(current);
    *this = Tree_State{};
  }
};
Tree_State g_tree;
const int kObjtreeRegistered = Register_State_Reset([] { g_tree.Reset(); });

// Given to each tree built here as its deleter, because an item is a Tree_Item from new with its
// text from malloc.
void Delete_Item(TreeViewItem* item) { Free_Tree_Item(reinterpret_cast<Tree_Item*>(item)); }

// Text that doesn't fit is cut and still counts as written; 0 means there was no buffer to write
// to.
int Write_Label(char* buffer, int size, const std::string& text) {
  if (!buffer || size <= 0) return 0;
  std::snprintf(buffer, static_cast<size_t>(size), "%s", text.c_str());
  return 1;
}

std::string Name_Of(const VUKParam& head) { return head.name ? head.name : ""; }

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

// Adds an item below parent; null (the item freed, *ok cleared) when that
// fails or an earlier add failed.
TreeViewElement* Add_Item(TreeView* tree, TreeViewElement* parent, const std::string& text, unsigned state, int kind,
                          void* object, bool* ok) {
  // Once ok is false each later call does nothing, so a caller can add a whole branch and test the
  // flag at the end.
  if (!*ok) return nullptr;
  Tree_Item* item = New_Tree_Item(text.c_str(), state, kind, object);
  TreeViewElement* element = item ? addTreeViewItem(tree, parent, &item->head) : nullptr;
  if (!element) {
    // The tree takes the item over only when the add succeeds; otherwise it has to be freed here.
    Free_Tree_Item(item);
    *ok = false;
  }
  return element;
}

// The empty first child of a node that opens.
void Add_Placeholder(TreeView* tree, TreeViewElement* parent, bool* ok) {
  // With no object and no valid kind, the item is passed over by selection, deletion and editing.
  Add_Item(tree, parent, "", kTreePlaceholder, kNoKind, nullptr, ok);
}

// Builds one tree; null when anything fails (the partial tree is deleted).
class Tree_Builder {
 public:
  TreeView* Build() {
    tree_ = newTreeView();
    if (!tree_) return nullptr;
    // Set before the first add, so that a half-built tree also releases its items through
    // Free_Tree_Item.
    setTreeViewItemDeleter(tree_, Delete_Item);
    if (!Add_All()) {
      deleteTreeView(tree_);
      return nullptr;
    }
    return tree_;
  }

 private:
  TreeViewElement* Add(TreeViewElement* parent, const std::string& text, unsigned state, int kind, void* object) {
    return Add_Item(tree_, parent, text, state, kind, object, &ok_);
  }

  void Placeholder(TreeViewElement* parent) { Add_Placeholder(tree_, parent, &ok_); }

  // Most steps go untested, because a failure makes the remaining adds do nothing and shows in ok_
  // at the end.
  bool Add_All() {
    TreeViewElement* root = Add(nullptr, "Objekte", kTreeExpanded, kTreeRoot, nullptr);
    char label[kLabelSize];
    TreeViewElement* sections = Add(root, "Abschnitte", kTreeExpanded, kTreeSections, First_Abschnitt());
    // The chain has one record more than there are sections: the last one only marks the end and
    // its support. A single section of 5 m has two records, giving one node here and two under
    // "Auflager".
    for (Abschnitt* r = First_Abschnitt(); r && r->next; r = r->next) {
      Abschnitt_Tree_Label(label, sizeof label, r);
      // An object that already has a selection record starts out ticked, so the next sync finds
      // nothing to change.
      Add(sections, label, kTreeLeaf | (r->section_activity ? 1u : 0u), kTreeSection, r);
    }
    TreeViewElement* supports = Add(root, "Auflager", kTreeExpanded, kTreeSupports, First_Abschnitt());
    for (Abschnitt* r = First_Abschnitt(); r; r = r->next) {
      Auflager_Tree_Label(label, sizeof label, r);
      Add(supports, label, kTreeLeaf | (r->support_activity ? 1u : 0u), kTreeSupport, r);
    }
    Einwirkungen* actions = Current_Einwirkungen();
    TreeViewElement* node = Add(root, "Einwirkungen", kTreeExpanded, kTreeActions, actions);
    Add_Einwirkungen(node, actions);
    Add_Imperfektionen(root, actions);
    // A missing hook counts as success; a hook that returns 0 fails the whole build.
    if (ok_ && g_tree.module && g_tree.module->add_nodes && !g_tree.module->add_nodes(tree_, root)) ok_ = false;
    return ok_;
  }

  // The folder's node below the action's, its parents first.
  TreeViewElement* Folder_Node(TreeViewElement* action_node, Lastfallordner* folder, int depth = 0) {
    // A folder without a parent ends the recursion and hangs directly below the action.
    if (!folder || !ok_) return action_node;
    // Reused when it exists: the folder loop and the load cases ask for the same nodes in turn.
    if (TreeViewElement* e = Find_Below(action_node, folder)) return e;
    // A folder chain longer than the action's folders is a loop.
    if (depth > Count_Lastfallordner(folder->action)) return action_node;
    // Asked for folder B inside A, this first creates A and then puts B below it; a later request
    // for A finds its node.
    TreeViewElement* parent = Folder_Node(action_node, folder->parent, depth + 1);
    char label[kLabelSize];
    Lastfallordner_Tree_Label(label, sizeof label, folder);
    return Add(parent, label, kTreeExpanded, kTreeFolder, folder);
  }

  TreeViewElement* Find_Below(TreeViewElement* start, void* object) {
    return searchTreeViewItemID(tree_, start, reinterpret_cast<intptr_t>(object));
  }

  void Add_Loads(TreeViewElement* parent, Lastfall* load_case, bool imperfection) {
    char label[kLabelSize];
    for (int k = 0; k < Count_Lastobjekte(load_case); ++k) {
      Lastobjekt* load = Get_Lastobjekt(load_case, k);
      if (!load) continue;
      Lastobjekt_Tree_Label(label, sizeof label, load);
      // A load of another type, or one without data, still gets its leaf but with kTreeNone, so a
      // tick on it creates no selection record.
      const int type = load->ops ? load->ops->type_id : 0;
      int kind = kTreeNone;
      unsigned state = kTreeLeaf;
      if (type == 1 && load->data) {
        kind = kTreeSingleLoad;
        if (static_cast<Einzellast*>(load->data)->activity) state |= 1;
      } else if (type == 2 && load->data) {
        kind = imperfection ? kTreeImperfectionFigure : kTreeLineLoad;
        if (static_cast<Linienlast*>(load->data)->activity) state |= 1;
      }
      Add(parent, label, state, kind, load->data);
    }
  }

  void Add_Folders_And_Cases(TreeViewElement* node, Einwirkung* action, bool imperfection) {
    // Folders come first, so that one without load cases is shown too.
    for (int f = 0; f < Count_Lastfallordner(action); ++f) Folder_Node(node, Get_Lastfallordner(action, f));
    char label[kLabelSize];
    for (int i = 0; ok_ && i < Count_Lastfaelle_Of_Einwirkung(action); ++i) {
      Lastfall* load_case = Get_Lastfall(action, i);
      if (!load_case) continue;
      TreeViewElement* parent = load_case->folder ? Folder_Node(node, load_case->folder) : node;
      if (imperfection) Imperfektion_Tree_Label(label, sizeof label, load_case);
      else Lastfall_Tree_Label_Numbered(label, sizeof label, load_case);
      // The node holds the record behind data, not the Lastfall itself; the editor and the
      // deletion cast it back to Lastfall_Data.
      TreeViewElement* e = Add(parent, label, kTreeExpanded, imperfection ? kTreeImperfectionCase : kTreeLoadCase,
                               load_case->data);
      Placeholder(e);
      Add_Loads(e, load_case, imperfection);
    }
  }

  void Add_Einwirkungen(TreeViewElement* parent, Einwirkungen* actions) {
    char label[kLabelSize];
    for (int i = 0; ok_ && i < Count_Einwirkungen(actions); ++i) {
      Einwirkung* action = Get_Einwirkung(actions, i);
      if (!action || (action->flags & kEinwirkungFlagImperfektion)) continue;
      if (action->head.number == 0) Einwirkung_Tree_Label(label, sizeof label, action);
      else Einwirkung_Tree_Label_Numbered(label, sizeof label, action);
      TreeViewElement* node = Add(parent, label, kTreeExpanded, kTreeAction, action->data);
      Placeholder(node);
      Add_Folders_And_Cases(node, action, false);
    }
  }

  void Add_Imperfektionen(TreeViewElement* root, Einwirkungen* actions) {
    TreeViewElement* node = nullptr;
    for (int i = 0; ok_ && i < Count_Einwirkungen(actions); ++i) {
      Einwirkung* action = Get_Einwirkung(actions, i);
      if (!action || !(action->flags & kEinwirkungFlagImperfektion)) continue;
      // All imperfection actions share one node, made when the first of them turns up and standing
      // for that action; if there is none, the node is left out.
      if (!node) node = Add(root, "Imperfektionen", kTreeExpanded, kTreeAction, action->data);
      Placeholder(node);
      Add_Folders_And_Cases(node, action, true);
    }
  }

  TreeView* tree_ = nullptr;
  bool ok_ = true;
};

// Holds only while head is the first member of Tree_Item and the item was made by New_Tree_Item.
Tree_Item* Item_Of(TreeViewItem* item) { return reinterpret_cast<Tree_Item*>(item); }

// Creates or frees the object's selection record as its node is ticked.
int Sync_Item(TreeViewItem* head, void* data, int) {
  Tree_Item* item = Item_Of(head);
  // Placeholders and items whose object was taken away have nothing to select.
  if (!item->object) return 1;
  const bool ticked = head->state & TREEVIEW_SELECTED;
  Selection_Counts* counts = Selection_Counters();
  Activity** field = nullptr;
  int* counter = nullptr;
  int type = 0;
  switch (Tree_Item_Kind(head)) {
    case kTreeSection: {
      auto* r = static_cast<Abschnitt*>(item->object);
      field = &r->section_activity;
      counter = &counts->sections;
      type = Abschnitt_Pick_Type();
      break;
    }
    case kTreeSupport: {
      auto* r = static_cast<Abschnitt*>(item->object);
      field = &r->support_activity;
      counter = &counts->supports;
      type = Auflager_Pick_Type();
      break;
    }
    case kTreeSingleLoad: {
      auto* r = static_cast<Einzellast*>(item->object);
      field = &r->activity;
      counter = &counts->single_loads;
      type = Einzellast_Pick_Type();
      break;
    }
    case kTreeLineLoad:
    case kTreeImperfectionFigure: {
      auto* r = static_cast<Linienlast*>(item->object);
      field = &r->activity;
      // The counter is picked from the load itself, not from the node's kind.
      counter = Is_Imperfection_Load(r) ? &counts->imperfections : &counts->line_loads;
      type = Linienlast_Pick_Type();
      break;
    }
    default:
      return 1;
  }
  int* changes = static_cast<int*>(data);
  // Acts only where tick and record disagree, so a second run changes nothing. With three ticked
  // loads of which one already has a record, two are created and the count grows by 2.
  if (ticked && !*field) {
    *field = New_Activity(type, item->object);
    ++*counter;
    ++*changes;
  } else if (!ticked && *field) {
    Free_Activity(*field);
    *field = nullptr;
    --*counter;
    ++*changes;
  }
  return 1;
}

struct Kind_Object {
  int kind;
  void* object;
};

// The address alone is not enough: the first Abschnitt is the object of its section node, of its
// support node and of both headings above them.
int Match_Kind_Object(TreeViewItem* head, void* data) {
  const auto* key = static_cast<const Kind_Object*>(data);
  return Tree_Item_Kind(head) == key->kind && Item_Of(head)->object == key->object;
}

// "Einwirkung 2", "Lastfall 4" or "Imperfektion 1", then ": " and the name
// when it is not blank.
std::string Entry_Reference(int kind, const void* target) {
  std::string text;
  const VUKParam* head = nullptr;
  if (kind == kLastkollektiv_Einwirkung && target) {
    head = &static_cast<const Einwirkung*>(target)->head;
    text = Format("Einwirkung %d", head->number);
  } else if (kind == kLastkollektiv_Lastfall && target) {
    const auto* load_case = static_cast<const Lastfall*>(target);
    head = &load_case->head;
    // An imperfection case is named by its index, not by its stored number.
    text = Is_Imperfektion_Lastfall(load_case) ? Format("%s %d", "Imperfektion", Imperfektion_Index_Of_Number(load_case))
                                              : Format("%s %d", "Lastfall", head->number);
  }
  const std::string name = head ? Name_Of(*head) : "";
  if (name.find_first_not_of(' ') != std::string::npos) text += ": " + name;
  return text;
}

// The action an entry refers to; null for a load case.
const Einwirkung* Entry_Action(int kind, const void* target) {
  return kind == kLastkollektiv_Einwirkung ? static_cast<const Einwirkung*>(target) : nullptr;
}

// Each pixel is an index into the picture's palette of three colours: 0 frame, 1 field, 2 mark.
// The frame wins where a mark would touch it.
void Draw_Own_Picture(int index) {
  Tree_Looks& l = g_tree.looks;
  const Own_Picture& p = kOwnLooks[index];
  l.palettes[index][0] = Nearest_Color_Index(p.frame[0], p.frame[1], p.frame[2]);
  l.palettes[index][1] = Nearest_Color_Index(p.field[0], p.field[1], p.field[2]);
  l.palettes[index][2] = Nearest_Color_Index(p.mark[0], p.mark[1], p.mark[2]);
  unsigned char* px = l.pixels[index];
  for (int y = 0; y < kObjtreeSide; ++y)
    for (int x = 0; x < kObjtreeSide; ++x) {
      const bool edge = x == 0 || y == 0 || x == kObjtreeSide - 1 || y == kObjtreeSide - 1;
      const int cx = x - kObjtreeSide / 2, cy = y - kObjtreeSide / 2;
      bool mark = false;
      switch (p.shape) {
        case 1: mark = x >= 3 && x <= 8 && (y == 4 || y == 7); break;
        case 2: mark = (x == y || x + y == kObjtreeSide - 1) && !edge; break;
        // A disc around pixel 6, 6: pixel 8, 7 gives 4 + 1 = 5 and belongs to it, pixel 8, 8 gives
        // 8 and does not.
        case 3: mark = cx * cx + cy * cy <= 5; break;
        case 4: mark = (y == 3 || y == 6 || y == 9) && x >= 2 && x <= 9; break;
        default: break;
      }
      px[y * kObjtreeSide + x] = edge ? 0 : mark ? 2 : 1;
    }
  l.own[index] = TreeViewImage{kObjtreeSide, kObjtreeSide, px, l.palettes[index]};
}

}  // namespace

// Stores the pointer, so the picture has to outlive its use. An index outside the table is
// ignored.
void Set_Tree_Picture(int index, const TreeViewImage* picture) {
  if (index >= 0 && index < kPictures) g_tree.looks.pictures[index] = picture;
}

void Set_Tree_Kind_Pictures(int kind, const int* indices, int count) {
  if (kind < 0 || kind >= kKinds) return;
  int* row = g_tree.looks.kinds[kind];
  for (int i = 0; i < 4; ++i) row[i] = -1;
  if (!indices || count <= 0) return;
  // The last index given is repeated to fill the row: 2 and 6 become 2, 6, 6, 6. An index without
  // a slot becomes -1.
  for (int i = 0; i < 4; ++i) {
    const int p = indices[i < count ? i : count - 1];
    row[i] = p >= 0 && p < kPictures ? p : -1;
  }
}

void Register_Tree_Looks(TreeViewDescriptor* descriptor) {
  Ensure_Tree_Looks();
  setTreeViewImages(descriptor, kKinds, g_tree.looks.kinds, kPictures, g_tree.looks.pictures);
  TreeViewColours colours;
  // Read first and written back whole, so the colours not named here keep their values.
  getTreeViewColours(&colours);
  colours.value[0] = Nearest_Color_Index(255, 251, 240);
  colours.value[2] = Nearest_RGB_Color(255, 236, 187);
  colours.value[7] = -4;
  setTreeViewColours(&colours);
}

void Ensure_Tree_Looks() {
  Tree_Looks& l = g_tree.looks;
  if (l.done) return;
  // Set before the work, so that a module's init may call back into this function without starting
  // it again.
  l.done = true;
  for (int i = 0; i < kOwnPictures; ++i) {
    Draw_Own_Picture(i);
    Set_Tree_Picture(i, &l.own[i]);
  }
  for (int kind = 0; kind < 20; ++kind) Set_Tree_Kind_Pictures(kind, &kKindPicture[kind], 1);
  // Runs after the own pictures and kinds are in place, so the module can replace any of them.
  // Whatever was put into slots 0 to 17 before this function ran has been overwritten by now.
  if (g_tree.module && g_tree.module->init) g_tree.module->init();
  TreeViewDescriptor& d = g_tree.main_descriptor;
  d.style = kMainTreeStyle;
  d.event = Tree_Event_Handler;
  setTreeViewImages(&d, kKinds, l.kinds, kPictures, l.pictures);
}

const TreeViewImage* Tree_Picture(int index) {
  return index >= 0 && index < kPictures ? g_tree.looks.pictures[index] : nullptr;
}

const int* Tree_Kind_Pictures(int kind) { return kind >= 0 && kind < kKinds ? g_tree.looks.kinds[kind] : nullptr; }

// The text is copied; the object is only referred to and is not freed with the item. Returns null
// when memory runs out.
Tree_Item* New_Tree_Item(const char* text, unsigned state, int kind, void* object) {
  (void)kObjtreeRegistered;
  auto* item = new (std::nothrow) Tree_Item;
  if (!item) return nullptr;
  const char* t = text ? text : "";
  item->head.text = static_cast<char*>(std::malloc(std::strlen(t) + 1));
  if (!item->head.text) {
    delete item;
    return nullptr;
  }
  std::strcpy(item->head.text, t);
  item->head.state = state | kTreeOwnBit;
  // The address serves as the id by which Find_Below and Detach_Tree_Item look an object up; an
  // item without an object gets 0.
  item->head.id = reinterpret_cast<intptr_t>(object);
  // The kind doubles as the row of the picture table; Tree_Item_Kind reads it back from
  // selected_picture.
  item->head.picture = kind;
  item->head.selected_picture = kind;
  item->object = object;
  return item;
}

void Free_Tree_Item(Tree_Item* item) {
  if (!item) return;
  // The text came from malloc and the item from new, so each is released in its own way.
  std::free(item->head.text);
  delete item;
}

int Tree_Item_Kind(const TreeViewItem* item) {
  if (!item) return kTreeNone;
  const int kind = item->selected_picture;
  return kind >= 0 && kind < 50 ? kind : kTreeNone;
}

// Only stores the pointer. The module's init is called when the pictures are first made, so the
// module has to be set before that.
void Set_Tree_Module_Ops(const Tree_Module_Ops* ops) { g_tree.module = ops; }

void Set_Section_End_Names(const char* start, const char* end) {
  g_tree.end_names[0] = start ? start : "";
  g_tree.end_names[1] = end ? end : "";
}

// The returned text lives in g_tree and is good only until the names are set again or the state is
// reset.
const char* Section_End_Name(int i) { return i == 0 || i == 1 ? g_tree.end_names[i].c_str() : "?"; }

TreeView* Build_Edit_Tree() { return Tree_Builder().Build(); }

void Free_Edit_Tree(TreeView* tree) {
  if (tree) deleteTreeView(tree);
}

int Build_Object_Tree() {
  TreeView* tree = Build_Edit_Tree();
  // A failed build leaves the old tree in use, and that still counts as success; 0 is returned
  // only when there is none.
  if (!tree) return g_tree.current != nullptr;
  if (g_tree.current) {
    copyTreeViewState(tree, -1, nullptr, g_tree.current, -1, nullptr, Tree_Same_Item, 0);
    switchTreeView(g_tree.current, tree);
  }
  g_tree.current = tree;
  return 1;
}

TreeView* Current_Object_Tree() { return g_tree.current; }

int Tree_Same_Item(TreeViewItem* target, TreeViewItem* source) {
  // Where either side has no object there is no address to compare, so the root and the
  // placeholders are left to the default test.
  if (!Item_Of(source)->object || !Item_Of(target)->object) return Default_TreeView_CopyState_Test_Fct(target, source);
  return Tree_Item_Kind(target) == Tree_Item_Kind(source) && Item_Of(target)->object == Item_Of(source)->object;
}

int Tree_Event_Handler(TreeView* tree, TreeViewItem* head, int event, void* element) {
  // All bits of the activation value must be set; other events, and calls without an item, go to
  // the default handler.
  if ((event & TREEVIEW_EVENT_ACTIVATE) != TREEVIEW_EVENT_ACTIVATE || !head)
    return Default_TreeView_Check_Event_Fct(tree, head, event, element);
  Tree_Item* item = Item_Of(head);
  if (!item->object) return 0;
  const int kind = Tree_Item_Kind(head);
  int result = 0;
  switch (kind) {
    case kTreeSections:
      result = Edit_Selected_Abschnitte();
      break;
    case kTreeSection:
      result = Edit_Abschnitt(static_cast<Abschnitt*>(item->object));
      break;
    case kTreeSupports:
      result = Edit_Selected_Auflager();
      break;
    case kTreeSupport:
      result = Edit_Auflager(static_cast<Abschnitt*>(item->object));
      if (result) result = 1;
      break;
    case kTreeSingleLoad:
      result = Edit_Einzellast_Object(static_cast<Einzellast*>(item->object), 0);
      break;
    case kTreeLineLoad:
    case kTreeImperfectionFigure:
      result = Edit_Linienlast_Object(static_cast<Linienlast*>(item->object), 0);
      break;
    case kTreeActions:
    case kTreeFolder:
      result = Open_Einwirkungen_Editor();
      break;
    case kTreeAction:
      result = Open_Einwirkung_Editor(static_cast<Einwirkung_Data*>(item->object));
      break;
    case kTreeLoadCase:
    case kTreeImperfectionCase:
      result = Open_Lastfall_Editor(static_cast<Lastfall_Data*>(item->object));
      break;
    default:
      // Kinds without a case above, such as the verification nodes, go to the module's edit hook
      // if there is one.
      if (g_tree.module && g_tree.module->edit) result = g_tree.module->edit(tree, item, kind, item->object);
      break;
  }
  // Only requests the rebuild. Doing it here would replace the tree whose item is still being
  // handled; the sheet's loop does it once the event is over.
  if (result) *Tree_State_Flags() |= kTreeRebuild;
  return 0;
}

// Returns how many records were created or freed, which the sheet uses to decide on a redraw.
int Sync_Tree_Selection(TreeView* tree) {
  int changes = 0;
  applyToTreeViewElements(tree, -1, nullptr, Sync_Item, &changes);
  return changes;
}

int Select_Tree_From_Activities(TreeView* tree) {
  if (!tree) return 0;
  // Clearing first is what removes the ticks of objects that lost their record; the loop only
  // adds.
  clearTreeViewItemState(tree, -1, nullptr, TREEVIEW_SELECTED);
  int type = 0;
  for (void* object = First_Activity(&type); object; object = Next_Activity(&type)) {
    // The kinds chosen here have to match those Add_Loads gave the nodes, or the search finds
    // nothing and the object stays unticked.
    Kind_Object key{kTreeNone, object};
    if (type == Abschnitt_Pick_Type()) key.kind = kTreeSection;
    else if (type == Auflager_Pick_Type()) key.kind = kTreeSupport;
    else if (type == Einzellast_Pick_Type()) key.kind = kTreeSingleLoad;
    else if (type == Linienlast_Pick_Type())
      key.kind = Is_Imperfection_Load(static_cast<Linienlast*>(object)) ? kTreeImperfectionFigure : kTreeLineLoad;
    if (key.kind == kTreeNone) continue;
    if (TreeViewElement* e = searchTreeViewElement(tree, nullptr, Match_Kind_Object, &key))
      setTreeViewItemState(tree, 0, e, TREEVIEW_SELECTED);
  }
  updateTreeViewState(tree);
  return 0;
}

// Makes the main tree let go of an object while its node stays in place; returns 0 if no node held
// it.
int Detach_Tree_Item(void* object) {
  if (!g_tree.current || !object) return 0;
  TreeViewElement* e = searchTreeViewItemID(g_tree.current, nullptr, reinterpret_cast<intptr_t>(object));
  TreeViewItem* head = e ? getTreeViewItem(e) : nullptr;
  // The id keeps the old address after a detach, so the object itself is compared too; a second
  // call for the same object returns 0.
  if (!head || Item_Of(head)->object != object) return 0;
  if (head->state & TREEVIEW_SELECTED) clearTreeViewItemState(g_tree.current, 0, e, TREEVIEW_SELECTED);
  Item_Of(head)->object = nullptr;
  return 1;
}

int Abschnitt_Tree_Label(char* buffer, int size, const Abschnitt* r) {
  if (!r) return 0;
  // The end is computed as start plus length: a start of 0.00 and a length of 5.00 give 5.00.
  return Write_Label(buffer, size,
                     Format("%d: von x\xCE\\%s\xCEr = %.2f m bis x\xCE\\%s\xCEr = %.2f m", r->number,
                            Section_End_Name(0), r->start_x, Section_End_Name(1), r->start_x + r->length));
}

int Auflager_Tree_Label(char* buffer, int size, const Abschnitt* r) {
  if (!r) return 0;
  char letter[16];
  Format_Auflager_Letter(r->number, letter, sizeof letter);
  return Write_Label(buffer, size, Format("%s: bei x = %.2f m", letter, r->start_x));
}

int Einwirkung_Tree_Label(char* buffer, int size, const Einwirkung* action) {
  if (!action) return 0;
  const std::string name = Name_Of(action->head);
  // Imperfection actions show their bare name, without a type in front.
  if (action->flags & kEinwirkungFlagImperfektion) return Write_Label(buffer, size, name);
  const char* type = action->head.type == 0   ? "Ständige Einwirkung"
                     : action->head.type == 1 ? "Veränderliche Einwirkung"
                                              : "Einwirkung";
  return Write_Label(buffer, size, Format("%s: %s", type, name.c_str()));
}

int Lastfallordner_Tree_Label(char* buffer, int size, const Lastfallordner* folder) {
  if (!folder) return 0;
  const int category = Lastfallordner_Parent_Category(folder);
  // Categories 0 and 1 read as additive, 56 as alternative; the others get no prefix. Only 0 adds
  // the remark in brackets.
  const char* prefix = category == 1 || category == 0 ? "Additive " : category == 56 ? "Alternative " : "";
  const char* suffix = category == 0 ? " (abschnittsweise aufzuteilen)" : "";
  return Write_Label(buffer, size,
                     Format("%s%s%s: %s", prefix, "Lastfallgruppe", suffix, Name_Of(folder->head).c_str()));
}

int Lastfall_Tree_Label(char* buffer, int size, const Lastfall* load_case) {
  if (!load_case) return 0;
  const int category = Lastfall_Category(load_case);
  std::string prefix, suffix;
  if (category == 0) {
    prefix = "Additiver ";
    suffix = " (abschnittsweise aufzuteilen)";
  } else if (category == 1) {
    prefix = "Additiver ";
  } else if (category >= 30 && category <= 55) {
    prefix = "Alternativer ";
    // The group letter comes from the type: 30 + 35 = 65 is A, 55 + 35 = 90 is Z.
    suffix = Format(" (Gruppe %c)", load_case->head.type + 35);
  } else if (category == 56) {
    prefix = "Alternativer ";
  }
  return Write_Label(buffer, size,
                     Format("%s%s%s: %s", prefix.c_str(), "Lastfall", suffix.c_str(), Name_Of(load_case->head).c_str()));
}

int Imperfektion_Tree_Label(char* buffer, int size, const Lastfall* load_case) {
  if (!load_case) return 0;
  // The stored number carries an offset of 50000, so 50003 is shown as 3.
  return Write_Label(buffer, size,
                     Format("%d: %s", load_case->head.number - 50000, Name_Of(load_case->head).c_str()));
}

int Lastobjekt_Tree_Label(char* buffer, int size, const Lastobjekt* load) {
  // The buffer is checked here because the text is written straight into it, not through
  // Write_Label.
  if (!load || !buffer || size <= 0) return 0;
  Lastobjekt_Text(load, buffer, size);
  return 1;
}

int Name_Tree_Label(char* buffer, int size, const char* name) { return Write_Label(buffer, size, name ? name : ""); }

int Einwirkung_Tree_Label_Numbered(char* buffer, int size, const Einwirkung* action) {
  char label[kLabelSize];
  // A null action makes the inner label fail, and that 0 is passed on. Otherwise the number goes
  // in front: permanent action 1 named G becomes "1: Ständige Einwirkung: G".
  if (!Einwirkung_Tree_Label(label, sizeof label, action)) return 0;
  return Write_Label(buffer, size, Format("%d: %s", action->head.number, label));
}

int Lastfall_Tree_Label_Numbered(char* buffer, int size, const Lastfall* load_case) {
  char label[kLabelSize];
  if (!Lastfall_Tree_Label(label, sizeof label, load_case)) return 0;
  return Write_Label(buffer, size, Format("%d: %s", load_case->head.number, label));
}

int Nachweis_Tree_Label(char* buffer, int size, const Nachweis* v) {
  if (!v) return 0;
  return Write_Label(buffer, size, Format("Nachweis %d: %s", v->head.number, Name_Of(v->head).c_str()));
}

int Extremierung_Tree_Label(char* buffer, int size, const Extremierung* set) {
  if (!set) return 0;
  return Write_Label(buffer, size, Format("Extremierung %d: %s", set->head.number, Name_Of(set->head).c_str()));
}

int Lastkollektiv_Tree_Label(char* buffer, int size, const Lastkollektiv* collective) {
  if (!collective) return 0;
  return Write_Label(buffer, size,
                     Format("Lastkollektiv %d: %s", collective->head.number, Name_Of(collective->head).c_str()));
}

int Gruppe_Tree_Label(char* buffer, int size, LastkollektivGruppe* group) {
  if (!group) return 0;
  return Write_Label(buffer, size,
                     Format("Lastkollektiv-Generierung %d (%d Lk): %s", group->head.number,
                            Count_Gruppe_Lastkollektive(group), Name_Of(group->head).c_str()));
}

int Extremierung_Entry_Label(char* buffer, int size, int index, const Extremierung_Entry* e) {
  if (!e) return 0;
  // f1 lower, f2 upper partial factor; f3 subordinate, f4 dominant
  // combination factor.
  std::string factors;
  // Both factors are shown only when the dominant one is neither 1 nor equal to the other. With f4
  // = 1.0 and f3 = 0.7 the label has just the 0.70.
  if (e->f4 != 1.0 && e->f4 != e->f3)
    factors = Format(": Êdom = %.2f, Êsub = %.2f", e->f4, e->f3);
  else if (e->f3 != 1.0)
    factors = Format(": Ê = %.2f", e->f3);
  const char* separator = factors.empty() ? ": " : ", ";
  const Einwirkung* action = Entry_Action(e->kind, e->target);
  const bool permanent = action && action->head.type == 0, variable = action && action->head.type == 1;
  // A permanent action shows two values as soon as they differ, a variable one as soon as the
  // lower is not 0. So f1 = 1.0 and f2 = 1.35 print both for a permanent action, while f1 = 0 and
  // f2 = 1.5 print just 1.50 for a variable one. A load case has no action here and shows at most
  // f2.
  if ((permanent && e->f2 != e->f1) || (variable && e->f1 != 0.0))
    factors += Format("%s└Fsup = %.2f, └Finf = %.2f", separator, e->f2, e->f1);
  else if (e->f2 != 1.0)
    factors += Format("%s└F = %.2f", separator, e->f2);
  return Write_Label(buffer, size, Format("%d: %s%s", index, Entry_Reference(e->kind, e->target).c_str(), factors.c_str()));
}

int Lastkollektiv_Entry_Label(char* buffer, int size, int index, const Lastkollektiv_Entry* e) {
  if (!e) return 0;
  // f1 partial factor, f2 combination factor.
  std::string factors;
  // A factor of exactly 1 is left out. Entry 2 on action 1 named G, with f1 = 1.35 and f2 = 1.0,
  // reads "2: Einwirkung 1: G: └F = 1.35".
  if (e->f2 != 1.0) {
    factors = Format(": Ê = %.2f", e->f2);
    if (e->f1 != 1.0) factors += Format(", └F = %.2f", e->f1);
  } else if (e->f1 != 1.0) {
    factors = Format(": └F = %.2f", e->f1);
  }
  return Write_Label(buffer, size, Format("%d: %s%s", index, Entry_Reference(e->kind, e->target).c_str(), factors.c_str()));
}

int Add_Nachweise_Items(TreeView* tree, TreeViewElement* parent) {
  Nachweise* verifications = Current_Nachweise();
  // Having nothing to show is a success, as a 0 from the add_nodes hook would fail the whole tree.
  if (Frame().nw_flags == 0 || !verifications) return 1;
  bool ok = true;
  char label[kLabelSize];
  TreeViewElement* top = Add_Item(tree, parent, "Nachweise", kTreeExpanded, kTreeVerifications, verifications, &ok);
  for (int i = 0; ok && i < Count_Nachweise(verifications); ++i) {
    Nachweis* v = Get_Nachweis(verifications, i);
    if (!v) continue;
    Nachweis_Tree_Label(label, sizeof label, v);
    TreeViewElement* node =
        Add_Item(tree, top, label, Is_Nachweis_Active(v) ? kTreeExpanded : kTreeSwitchedOff, kTreeVerification, v, &ok);
    Add_Placeholder(tree, node, &ok);
    for (int k = 0; ok && k < Count_Extremierungen(v); ++k) {
      Extremierung* set = Get_Extremierung(v, k);
      Extremierung_Tree_Label(label, sizeof label, set);
      TreeViewElement* e = Add_Item(tree, node, label, kTreeCollapsed, kTreeExtremeSet, set, &ok);
      Add_Placeholder(tree, e, &ok);
      for (int n = 0; ok && n < Count_Extremierung_Entries(set); ++n) {
        Extremierung_Entry* entry = Get_Extremierung_Entry(set, n);
        // Labels count from 1, the access functions from 0.
        Extremierung_Entry_Label(label, sizeof label, n + 1, entry);
        Add_Item(tree, e, label, kTreeLeaf, kTreeExtremeEntry, entry, &ok);
      }
    }
    for (int k = 0; ok && k < Count_Lastkollektive(v); ++k) {
      Lastkollektiv* collective = Get_Lastkollektiv(v, k);
      Lastkollektiv_Tree_Label(label, sizeof label, collective);
      TreeViewElement* e = Add_Item(tree, node, label, kTreeCollapsed, kTreeCollective, collective, &ok);
      Add_Placeholder(tree, e, &ok);
      for (int n = 0; ok && n < Count_Lastkollektiv_Entries(collective); ++n) {
        Lastkollektiv_Entry* entry = Get_Lastkollektiv_Entry(collective, n);
        Lastkollektiv_Entry_Label(label, sizeof label, n + 1, entry);
        Add_Item(tree, e, label, kTreeLeaf, kTreeCollectiveEntry, entry, &ok);
      }
    }
    for (int k = 0; ok && k < Count_LastkollektivGruppen(v); ++k) {
      LastkollektivGruppe* group = Get_LastkollektivGruppe(v, k);
      Gruppe_Tree_Label(label, sizeof label, group);
      // A group gets no children beyond the placeholder; its collectives are only counted in the
      // label.
      TreeViewElement* e = Add_Item(tree, node, label, kTreeCollapsed, kTreeCollectiveGroup, group, &ok);
      Add_Placeholder(tree, e, &ok);
    }
  }
  return ok ? 1 : 0;
}
