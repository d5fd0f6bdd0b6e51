// The sheet "Verwaltung der Einwirkungen": layout, command buttons and
// their enabling, the event loop, new objects, the end of the sheet.
#include "einwedit/einwsheet.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include "einwedit/einwcheck.h"
#include "einwedit/einwlookup.h"
#include "einwedit/einwset.h"
#include "einwedit/einwstore.h"
#include "einwedit/lastschema.h"
#include "itools/screen.h"
#include "itools/textfile.h"
#include "nachweise/nwverw.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/treeview.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "vuklib/buttonfaces.h"
#include "vuklib/comment.h"

namespace {

// Ids below 48 belong to the command buttons, the key event and the panels' fields (19 to 47 in
// the event loop's default branch). The tree's controls are numbered from here on, so an id alone
// tells the loop whether to ask the tree first.
constexpr int kEinwsheetFirstTreeId = 48;
constexpr int kEinwsheetCloseBox = 100000;  // above every id of the tree

// The sheet's state outlives a single run: the centre of the window and the kinds proposed for the
// next new object are kept for the next opening. Reset assigns a fresh value, which also clears
// palettes_made, so the palettes are computed again on next use.
struct Einwsheet_Module {
  einwsheet_internal::Sheet sheet;
  bool palettes_made = false;
  int palettes[10][12] = {};
  void Reset() { *this = Einwsheet_Module{}; }
};
Einwsheet_Module g_einwsheet;
// The registration is a side effect of initialising this constant. It stands after g_einwsheet, so
// the object is constructed before the reset function is handed over.
const int kEinwsheetRegistered = Register_State_Reset([] { g_einwsheet.Reset(); });

// Tree pictures: a 9 x 9 square per kind, drawn in its palette's third
// colour with a black edge.
unsigned char g_einwsheet_pixels[81];
// The pictures point into g_einwsheet.palettes and the shared pixel square and own neither. Reset
// overwrites the palettes in place, so these pointers keep their targets.
TreeViewImage g_einwsheet_images[10];
const TreeViewImage* g_einwsheet_image_table[10];
int g_einwsheet_kinds[10][4];

// Fills the static picture tables and can be repeated without harm, since the same values are
// written again. It stores palette addresses but computes no colours; callers run
// Init_Tree_Palettes first so that the colours are there when the pictures are drawn.
void Einwsheet_Make_Images() {
  // A pixel holds an index into the palette: 0 on the edge, 2 inside. Pixel (4, 4) is element 40
  // and gets 2, which in palette 0 is the green 0x008000.
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) g_einwsheet_pixels[y * 9 + x] = (x == 0 || y == 0 || x == 8 || y == 8) ? 0 : 2;
  for (int k = 0; k < 10; ++k) {
    g_einwsheet_images[k] = TreeViewImage{9, 9, g_einwsheet_pixels, g_einwsheet.palettes[k]};
    g_einwsheet_image_table[k] = &g_einwsheet_images[k];
    g_einwsheet_kinds[k][0] = k;
    g_einwsheet_kinds[k][1] = g_einwsheet_kinds[k][2] = g_einwsheet_kinds[k][3] = -1;
  }
}

// The command buttons (32 x 25 with their pictograms) on the band
// "Einwbuts.bmp".
struct Einwsheet_Button {
  // Distance of the button from the sheet's left edge. Steps of 36 leave 4 pixels between
  // neighbours; wider steps, such as 155 to 202, set groups apart.
  int dx;
  // The id Edit_Prop_Sheet returns for the button, and also its index in the handle array of the
  // sheet function. It must match the switch there and stay below that array's size of 19.
  int id;
  const char* hover;
  Sheet_Pictogram face;
};
const Einwsheet_Button kEinwsheetButtons[15] = {
    {11, 1, "speichern und laden", Sheet_Pictogram::kSave},
    {47, 2, "eine neue\nEinwirkung\nhinzufügen", Sheet_Pictogram::kNewAction},
    {83, 7, "einen neuen\nLastfallordner\nhinzufügen", Sheet_Pictogram::kNewFolder},
    {119, 3, "einen neuen\nLastfall\nhinzufügen", Sheet_Pictogram::kNewLoadCase},
    {155, 4, "eine neue\nImperfektion\nhinzufügen", Sheet_Pictogram::kNewImperfection},
    {202, 18, "benutzerdefinierte\nAnmerkungen", Sheet_Pictogram::kComment},
    {238, 5, "Objekt löschen", Sheet_Pictogram::kDelete},
    {284, 17, "Darstellungseigenschaften\nder Einwirkungsattribute", Sheet_Pictogram::kDisplay},
    {320, 8, "aktuelle\nLastfalleigenschaften\nim Überblick", Sheet_Pictogram::kOverview},
    {356, 6, "Objekte neu\ndurchnumerieren", Sheet_Pictogram::kRenumber},
    {392, 14, "Bezeichnungen der\nalternativen\nLastfallgruppen\nbearbeiten", Sheet_Pictogram::kGroups},
    {428, 9, "Zustand überprüfen", Sheet_Pictogram::kCheck},
    {476, 10, "Bearbeitung\nabbrechen", Sheet_Pictogram::kCancel},
    {512, 11, "Hilfe", Sheet_Pictogram::kHelp},
    {548, 12, "Bearbeitung\nbeenden", Sheet_Pictogram::kEnd}};

template <typename T>
int Einwsheet_Next_Number(const std::vector<T*>& list) {
  // Starting from 0 makes an empty list give 1. Gaps are not filled: numbers 1 and 5 give 6.
  int n = 0;
  for (const T* item : list) n = std::max(n, item->number);
  return n + 1;
}

// Writes exactly room characters and a terminating zero, so target needs room + 1 bytes; callers
// therefore pass the field size less one. Shorter texts are filled with blanks, longer ones cut.
void Einwsheet_Pad(char* target, int room, const char* text) {
  std::string t = text;
  t.resize(static_cast<size_t>(room), ' ');
  std::memcpy(target, t.c_str(), static_cast<size_t>(room) + 1);
}

// Membership test for the lists of the request (norms, load case kinds, folder kinds). An empty
// list offers nothing, so callers need a fallback of their own.
bool Einwsheet_Offered(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Two actions or two load cases with one number: the verifications link by
// number and would silently take one of them.
bool Einwsheet_Double_Numbers(const Einwirk_Model& m) {
  std::set<int> seen;
  for (const auto* a : m.actions)
    if (!seen.insert(a->number).second) return true;
  // Actions and load cases are numbered independently, so the set is emptied in between: action 1
  // beside load case 1 is no duplicate, two load cases 1 are.
  seen.clear();
  for (const auto* lc : m.load_cases)
    if (!seen.insert(lc->number).second) return true;
  return false;
}

// The questions before a confirmed end; false keeps the sheet open.
bool Einwsheet_May_End(const Einwirk_Model& m) {
  // The two questions are asked one after the other, and a No to either stops at once. With
  // neither condition met the function returns true without a message.
  bool unassigned = false;
  for (const auto* lc : m.load_cases) unassigned = unassigned || !lc->action;
  if (unassigned) {
    Init_Message();
    Set_Message_Title("Nachfrage");
    Fill_Message("Lastfälle ohne Einwirkungszuordnung werden beim Beenden gelöscht. Trotzdem beenden?");
    if (!Answer_is_Yes(0)) return false;
  }
  if (Einwsheet_Double_Numbers(m)) {
    Init_Message();
    Set_Message_Title("Nachfrage");
    Fill_Message("Mehrere Objekte tragen dieselbe Nummer. Trotzdem beenden?");
    if (!Answer_is_Yes(0)) return false;
  }
  return true;
}

// Creates an action whatever is selected. Like the other creation functions it fills the record
// completely before Rebuild_And_Show, because the tree and the panel are made from the record's
// values.
void Einwsheet_New_Action() {
  Einwirk_Model& m = *Get_Einwirk_Model();
  auto& st = g_einwsheet.sheet;
  const int number = Einwsheet_Next_Number(m.actions);
  Einwirk_Model_Einwirkung* a = New_Model_Einwirkung();
  if (!a) return;
  a->number = m.actions.size() == 1 ? 1 : number;
  Einwsheet_Pad(a->name, kModelNameSize - 1, "neue Einwirkung");
  a->id = ++m.max_action_id;
  // New records are appended, so the new action is at the front only when it is the sole one. The
  // first action thus gets class 1, later ones class 2.
  a->action_class = m.actions.front() == a ? 1 : 2;
  a->subclass = st.next_subclass;
  a->tree_state = 2;
  einwsheet_internal::Rebuild_And_Show(0, a, 1);
}

// Places the new load case by the selection: directly under a selected action, beside a selected
// load case in the same folder, or inside a selected folder with that folder's action. With none
// of these selected it stays without action, and Einwsheet_May_End asks about it at the end.
void Einwsheet_New_Load_Case() {
  Einwirk_Model& m = *Get_Einwirk_Model();
  auto& st = g_einwsheet.sheet;
  Einwirk_Model_Einwirkung* action = m.current_action;
  Einwirk_Model_Ordner* folder = nullptr;
  if (!action && m.current_load_case) {
    action = m.current_load_case->action;
    folder = m.current_load_case->folder;
  } else if (!action && m.current_folder) {
    folder = m.current_folder;
    action = folder->action;
  }
  const int number = Einwsheet_Next_Number(m.load_cases);
  Einwirk_Model_Lastfall* lc = New_Model_Lastfall();
  if (!lc) return;
  lc->number = number;
  Einwsheet_Pad(lc->name, kModelNameSize - 1, "neuer Lastfall");
  lc->id = ++m.max_load_case_id;
  lc->action = action;
  lc->folder = folder;
  // Proposes the kind used last if this run still offers it, otherwise the first one offered, or
  // -1 from an empty list. With a last kind of 2, the list {1, 2} gives 2 and the list {1} gives
  // 1.
  lc->kind = Einwsheet_Offered(st.load_case_kinds, st.next_load_case_kind)
                 ? st.next_load_case_kind
                 : (st.load_case_kinds.empty() ? -1 : st.load_case_kinds.front());
  // The remembered group applies to kind 2 alone; other kinds get group 1. As the group is stored
  // back just below, creating a load case of another kind also sets the remembered group to 1.
  lc->group = lc->kind == 2 ? st.next_load_case_group : 1;
  st.next_load_case_kind = lc->kind;
  st.next_load_case_group = lc->group;
  einwsheet_internal::Rebuild_And_Show(1, lc, 1);
}

// Imperfections hang under no action or folder, so the selection plays no part here. Number and id
// are counted apart: the number follows the highest one in the list, the id comes from the model's
// running maximum.
void Einwsheet_New_Imperfection() {
  Einwirk_Model& m = *Get_Einwirk_Model();
  const int number = Einwsheet_Next_Number(m.imperfections);
  Einwirk_Model_Imperfektion* imp = New_Model_Imperfektion();
  if (!imp) return;
  imp->number = number;
  Einwsheet_Pad(imp->name, kModelNameSize - 1, "neue Imperfektion");
  imp->id = ++m.max_imperfection_index;
  imp->kind = 1;
  imp->eigenform = 1;
  imp->fifth = 1;
  imp->eccentricity = 0.0;
  imp->creep = 2.5;
  einwsheet_internal::Rebuild_And_Show(2, imp, 1);
}

void Einwsheet_New_Folder() {
  Einwirk_Model& m = *Get_Einwirk_Model();
  auto& st = g_einwsheet.sheet;
  // The last fallback below takes the front of the action list, which must not be empty.
  if (m.actions.empty()) {
    Init_Message();
    Fill_Message("Erzeugen Sie bitte zunächst eine Einwirkung");
    Draw_Message();
    return;
  }
  // A selected action gives a folder at its top level (no parent), a selected folder a sub-folder,
  // a selected load case a folder beside it. With nothing suitable selected, for instance an
  // imperfection, the first action takes the folder.
  Einwirk_Model_Einwirkung* action = nullptr;
  Einwirk_Model_Ordner* parent = nullptr;
  if (m.current_action) {
    action = m.current_action;
  } else if (m.current_folder) {
    parent = m.current_folder;
    action = parent->action;
  } else if (m.current_load_case) {
    parent = m.current_load_case->folder;
    action = m.current_load_case->action;
  } else {
    action = m.actions.front();
  }
  Einwirk_Model_Ordner* f = New_Model_Ordner();
  if (!f) return;
  Einwsheet_Pad(f->name, kModelOrdnerNameSize - 1, "Ordner für Lastfälle");
  f->action = action;
  f->parent = parent;
  // Same fallback as for load case kinds, except that the chosen kind is not stored back as the
  // next proposal here.
  f->kind = Einwsheet_Offered(st.folder_kinds, st.next_folder_kind)
                ? st.next_folder_kind
                : (st.folder_kinds.empty() ? -1 : st.folder_kinds.front());
  // Comes after the choice above on purpose of order: under display norm 5 the kind is 2, whatever
  // was remembered or offered.
  if (Code_View() == 5) f->kind = 2;
  f->tree_state = 2;
  einwsheet_internal::Rebuild_And_Show(5, f, 1);
}

// Edits the comment of the selected object. The four flags in the settings stand for action,
// folder, load case and imperfection, in this order; the event loop enables button 18 by the same
// test, so the two must be changed together.
void Einwsheet_Comment() {
  Einwirk_Model& m = *Get_Einwirk_Model();
  const int* allowed = Einwirk_Settings_State()->comments;
  // Names are stored padded with blanks to the full field width, which would otherwise show up in
  // the title.
  auto trim = [](const char* s) {
    std::string t = s;
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
  };
  // Address of the object's own text pointer, so that one call at the end can serve the four
  // record types. It stays null when nothing is selected or comments are switched off for that
  // type.
  char** text = nullptr;
  std::string title;
  if (m.current_action && allowed[0]) {
    text = &m.current_action->text;
    title = Vuk_Format("Anmerkungen zur Einwirkung %d: %s", m.current_action->number, trim(m.current_action->name).c_str());
  } else if (m.current_folder && allowed[1]) {
    text = &m.current_folder->text;
    title = Vuk_Format("Anmerkungen zum Lastfallordner %s", trim(m.current_folder->name).c_str());
  } else if (m.current_load_case && allowed[2]) {
    text = &m.current_load_case->text;
    title = Vuk_Format("Anmerkungen zum Lastfall %d: %s", m.current_load_case->number,
                       trim(m.current_load_case->name).c_str());
  } else if (m.current_imperfection && allowed[3]) {
    text = &m.current_imperfection->text;
    title = Vuk_Format("Anmerkungen zur Imperfektion %d: %s", m.current_imperfection->number,
                       trim(m.current_imperfection->name).c_str());
  }
  // The pointer the editor returns is stored back into the object, as it may differ from the one
  // passed in.
  if (text) *text = Edit_User_Comment(*text, title.c_str());
}

// Up and Down move the selection by one row of the tree.
void Einwsheet_Key() {
  if (hitkey() < 0) return;
  const int key = getkey();
  // The key does not pass through the delete button, so the lock that disables button 5 has to be
  // tested here as well.
  if (key == VUK_KEY_DELETE) {
    if (!g_einwsheet.sheet.delete_lock) Delete_Current_Einwirk_Object();
    return;
  }
  if (key != VUK_KEY_UP && key != VUK_KEY_DOWN) return;
  TreeView* tree = Einwirk_Tree_View();
  if (!tree) return;
  const std::vector<TreeView_Row> rows = TreeView_Rows();
  TreeViewElement* selected = getTreeViewSelection(tree);
  // Looks for the selected row to find its neighbour. If no row matches the selection, the loop
  // runs out and the key has no effect.
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].element != selected) continue;
    // For Up in row 0 the unsigned i - 1 wraps to a huge value; the next line returns before it is
    // used as an index. Down in the last of 4 rows gives j = 4 and returns too, so the selection
    // stops at both ends.
    const size_t j = key == VUK_KEY_UP ? i - 1 : i + 1;
    if ((key == VUK_KEY_UP && i == 0) || j >= rows.size()) return;
    showTreeViewElement(tree, rows[j].element, 1);
    einwsheet_internal::Show_Panel_Of_Item(getTreeViewItem(rows[j].element));
    return;
  }
}

// Compares the number of load cases with the limit of the calling program. It informs and changes
// nothing in the model.
void Einwsheet_Limit_Warning(const Einwirk_Model& m) {
  const Einwirk_Settings* s = Einwirk_Settings_State();
  const int count = static_cast<int>(m.load_cases.size());
  // A negative limit means none. The limit itself is still allowed: with 50, the 50th load case
  // passes silently and the 51st brings the warning.
  if (s->limit < 0 || count <= s->limit) return;
  Init_Message();
  Set_Message_Title("Warnung");
  Fill_Message("Das Programm %s beschränkt die mögliche Anzahl der", s->program_name);
  Fill_Message("Lastfälle auf maximal %d. Es sind aktuell %d Lastfälle definiert.", s->limit, count);
  Fill_Message("Bitte reduzieren Sie die Anzahl der Lastfälle, um einen");
  Fill_Message("konfliktfreien nachfolgenden Rechenlauf zu gewährleisten.");
  Draw_Message();
}

}  // namespace

namespace einwsheet_internal {

// Access for the sheet's other sources to the same object this file uses directly as
// g_einwsheet.sheet. The cast to void merely counts as a use of the registration constant.
Sheet& State() {
  (void)kEinwsheetRegistered;
  return g_einwsheet.sheet;
}

// The object must already be linked into the model, since the tree is rebuilt from the model
// alone. Kind and object must belong together: the void pointer is cast by kind without a check.
void Rebuild_And_Show(int kind, void* object, int focus_name) {
  TreeView* tree = Einwirk_Tree_View();
  Clear_Model_Tree(1);
  Build_Einwirk_Tree(0);
  if (tree) redrawTreeView(tree);
  // The node is read after the rebuild, because clearing the tree makes the objects forget their
  // old nodes.
  void* element = nullptr;
  switch (kind) {
    case 0:
      element = static_cast<Einwirk_Model_Einwirkung*>(object)->tree_element;
      Show_Einwirkung_Panel(static_cast<Einwirk_Model_Einwirkung*>(object));
      break;
    case 1:
      element = static_cast<Einwirk_Model_Lastfall*>(object)->tree_element;
      Show_Lastfall_Panel(static_cast<Einwirk_Model_Lastfall*>(object));
      break;
    case 2:
      element = static_cast<Einwirk_Model_Imperfektion*>(object)->tree_element;
      Show_Imperfektion_Panel(static_cast<Einwirk_Model_Imperfektion*>(object));
      break;
    case 5:
      element = static_cast<Einwirk_Model_Ordner*>(object)->tree_element;
      Show_Ordner_Panel(static_cast<Einwirk_Model_Ordner*>(object));
      break;
    // Another kind, such as the -1 used after an import, just rebuilds the tree; the object is not
    // touched and may then be null.
    default:
      break;
  }
  if (tree && element) showTreeViewElement(tree, static_cast<TreeViewElement*>(element), 1);
  // The name field can receive the forced event only while the sheet is open. The panel has been
  // shown before, so the field belongs to the new object and its name can be typed at once.
  if (focus_name && State().running) {
    Quick_Mark_Next_WinTextBuffer();
    Set_Forced_Next_Event_to_Prop_Sheet(Panel_Name_Field(kind));
  }
}

// Counterpart of Rebuild_And_Show for a selection in the existing tree: kind and object are taken
// from the item and the matching panel is shown. A null item gives kind -1 and so the empty panel,
// which lets callers pass on a missing selection.
void Show_Panel_Of_Item(TreeViewItem* item) {
  void* object = nullptr;
  switch (Tree_Item_Kind(item, &object)) {
    case 0:
      Show_Einwirkung_Panel(static_cast<Einwirk_Model_Einwirkung*>(object));
      break;
    // Three kinds of node carry a load case record and share its panel.
    case 1:
    case 4:
    case 9:
      Show_Lastfall_Panel(static_cast<Einwirk_Model_Lastfall*>(object));
      break;
    case 2:
      Show_Imperfektion_Panel(static_cast<Einwirk_Model_Imperfektion*>(object));
      break;
    case 5:
      Show_Ordner_Panel(static_cast<Einwirk_Model_Ordner*>(object));
      break;
    case 8:
      Show_Unassigned_Panel();
      break;
    default:
      Show_Empty_Panel();
      break;
  }
}

// Works without an open sheet, as it prepares palettes and pictures itself. The result points to
// static storage and must not be freed.
const TreeViewImage* Tree_Picture(int kind) {
  Init_Tree_Palettes();
  Einwsheet_Make_Images();
  return kind >= 0 && kind < 10 ? &g_einwsheet_images[kind] : nullptr;
}

}  // namespace einwsheet_internal

// Turns the fixed RGB table into colour indices of the display. The flag is set at the end, so
// later calls return at once until the module is reset.
void Init_Tree_Palettes() {
  if (g_einwsheet.palettes_made) return;
  // Colours are 0xRRGGBB. -1 is copied as an entry of its own and -2 ends the row; a separate end
  // mark is needed because row 5 continues with two colours after its -1.
  static const int kRgb[10][12] = {
      {0x000000, 0xFFFFFF, 0x008000, 0xA0C080, 0xC8C8AA, 0xD0D0D0, 0xF0F0F0, 0xB0B0B0, 0xE0E0E0, 0xEBF5E1, -1, -2},
      {0x000000, 0xFFFFFF, 0x0000FF, 0x808040, 0xC0A040, 0xE0C040, 0xB0B0B0, -1, -2},
      {0x000000, 0xFFFFFF, 0x0000FF, 0xB0B0B0, -1, -2},
      {0x000000, 0xFFFFFF, 0xB0B0B0, -1, -2},
      {0x000000, 0xFFFFFF, 0x808040, 0xC0A040, 0xE0C040, -1, -2},
      {0x000000, 0xFFFFFF, 0x0000FF, -1, 0xB0B0B0, 0xFF0000, -2},
      {0x000000, 0xFFFFFF, 0x0000FF, 0x808040, 0xC0A040, 0xE0C040, -1, -2},
      {0x000000, 0xFFFFFF, 0x808040, 0xC0A040, 0xE0C040, 0xFFFBF0, 0x808080, -1, -2},
      {0x000000, 0xFFFFFF, 0x808040, 0xC0A040, 0xE0C040, 0xB0B0B0, -1, -2},
      {0x000000, 0xFFFFFF, 0xFFFF00, 0x808040, 0xC0A040, 0xE0C040, 0xB0B0B0, -1, -2}};
  for (int p = 0; p < 10; ++p)
    for (int i = 0; i < 12 && kRgb[p][i] != -2; ++i) {
      const int rgb = kRgb[p][i];
      // The negative entry is tested before the value is split into bytes. 0xA0C080, for example,
      // is looked up as red 160, green 192, blue 128.
      g_einwsheet.palettes[p][i] = rgb < 0 ? -1 : Nearest_Color_Index(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF);
    }
  g_einwsheet.palettes_made = true;
}

// Returns a pointer to rows of 12 ints, to be used as table[image][entry]. Rows shorter than 12
// keep zeros behind their last copied entry, so readers have to stop at -1 or know the row.
const int (*Model_Tree_Palette_Table())[12] {
  Init_Tree_Palettes();
  return g_einwsheet.palettes;
}

const int* Model_Tree_Palette(int image) {
  return image >= 0 && image < 10 ? Model_Tree_Palette_Table()[image] : nullptr;
}

int Edit_Einwirkungen_Sheet_Plain() { return Edit_Einwirkungen_Sheet_Real(nullptr); }

// Runs in four steps: take over the request, lay out the sheet with tree and panels, loop over
// events, and take everything down again. The request is copied first, so the button rules stay
// fixed during the run; the caller's record is written again only after a confirmed end.
int Edit_Einwirkungen_Sheet_Real(Einwirk_Editor_Request* request) {
  using namespace einwsheet_internal;
  Einwirk_Model& m = *Get_Einwirk_Model();
  Sheet& st = g_einwsheet.sheet;
  const Einwirk_Editor_Request r = request ? *request : Default_Einwirk_Request();
  st.flags = r.flags;
  // A list of the request counts only if its flag is set and its pointer is not null; otherwise
  // the full default list is used. A flagged list of length 0 is kept empty, which is why the code
  // below provides for empty lists.
  st.norms = (r.flags & kEinwReqNorms) && r.norms ? std::vector<int>(r.norms, r.norms + r.n_norms)
                                                   : std::vector<int>{0, 1, 2, 3, 4, 5};
  st.load_case_kinds = (r.flags & kEinwReqLoadCaseKinds) && r.load_case_kinds
                           ? std::vector<int>(r.load_case_kinds, r.load_case_kinds + r.n_load_case_kinds)
                           : std::vector<int>{1, 2};
  st.folder_kinds = (r.flags & kEinwReqFolderKinds) && r.folder_kinds
                        ? std::vector<int>(r.folder_kinds, r.folder_kinds + r.n_folder_kinds)
                        : std::vector<int>{0, 1, 2};
  for (int i = 0; i < 3; ++i) st.locked[i] = (r.flags & kEinwReqLocked) ? r.locked[i] : -1;
  // The current display norm must be one of those offered. If it is not, the first offered one
  // takes its place, or -1 when there is none.
  if (!Einwsheet_Offered(st.norms, Code_View())) Set_Code_View(st.norms.empty() ? -1 : st.norms.front());
  // Has to come before Build_Einwirk_Tree, which selects the remembered object.
  Set_Selection(r.ids[0], r.ids[1], r.ids[2]);

  // Layout.
  if (st.centre_x < 0) {
    st.centre_x = NPIXEL_X / 2;
    st.centre_y = NPIXEL_Y / 2;
  }
  // In this mode the sheet fills the screen and has no frame of its own; the screen check is then
  // not needed.
  const bool full = (r.flags & kEinwReqExternal) != 0;
  // 315 and 265 are half the sheet's width and height. A centre of (960, 540) gives the frame
  // (645, 275) to (1275, 805).
  int x0 = st.centre_x - 315, y0 = st.centre_y - 265, x2 = x0 + kEinwSheetWidth, y2 = y0 + kEinwSheetHeight;
  if (full) {
    x0 = 0;
    // Everything on the sheet is placed relative to y0, so -30 moves the contents up by the height
    // not needed here: the buttons at y0 + 38 land at 8. The sheet itself is defined from 0.
    y0 = -30;
    x2 = NPIXEL_X - 1;
    y2 = NPIXEL_Y - 1;
  } else {
    Check_Prop_Sheet_Frames(&x0, &y0, &x2, &y2);
  }
  // Stored after the check, which may have moved the frame through the pointers.
  st.x0 = x0;
  st.y0 = y0;
  Build_Einwirk_Tree(1);
  TreeView* tree = Einwirk_Tree_View();
  // The tree takes the strip left of the panel box, which begins at x0 + 333. Its lower edge
  // follows y2, so it grows with the full screen form while the box keeps its height.
  TreeViewDescriptor d{};
  d.x1 = x0 + 11;
  d.y1 = y0 + 71;
  d.x2 = x0 + 324;
  d.y2 = y2 - 10;
  d.centre_x = (d.x1 + d.x2) / 2;
  d.centre_y = (d.y1 + d.y2) / 2;
  d.first_id = kEinwsheetFirstTreeId;
  d.event = Einwirk_Tree_Event;
  Init_Tree_Palettes();
  Einwsheet_Make_Images();
  setTreeViewImages(&d, 10, g_einwsheet_kinds, 10, g_einwsheet_image_table);
  // The number of controls the tree needs must be known before Define_Prop_Sheet, which is given
  // it plus 120 for buttons and panel fields.
  const int tree_controls = tree ? getTreeViewInfo(tree, &d) : 0;
  if (full) Set_NoFrameFlag_to_Next_PropSheet();
  Define_Prop_Sheet(full ? 0 : x0, full ? 0 : y0, x2, y2, 1, 1, "Verwaltung der Einwirkungen", tree_controls + 120,
                    full ? -1 : 1);
  const Einwirk_Settings* settings = Einwirk_Settings_State();
  // With an import function the band runs on to the sheet's right edge, since the extra button
  // stands at x0 + 585, where the band otherwise ends.
  pxDrawTransparentDIB("Einwbuts.bmp", x0 + 10, y0 + 38, settings->import_hook ? x2 - 10 : x0 + 585, y0 + 70, 0, 0,
                       192, 192, 192);
  // Button handles by command id, up to 18. Ids without an entry in the table stay 0; the import
  // button's handle is not needed later and is kept apart.
  int buttons[19] = {};
  for (const Einwsheet_Button& b : kEinwsheetButtons) {
    // 1 enables a button, -1 disables it. The states of buttons 1, 2, 4 and 17 are settled here
    // for the whole run; those that depend on the model or the selection are set again in the
    // event loop.
    int activity = 1;
    if (b.id == 1 && (r.flags & 0x1)) activity = -1;
    if (b.id == 2 && (r.flags & 0x2)) activity = -1;
    if (b.id == 7 && (r.flags & 0x400)) activity = -1;
    if (b.id == 4 && ((r.flags & 0x8) || settings->imperfection_kinds == 0)) activity = -1;
    if (b.id == 17 && st.norms.size() < 2) activity = -1;
    buttons[b.id] = Add_Single_Button_to_PS(x0 + b.dx, y0 + 38, b.id, activity, 0, Sheet_Button_Face(b.face), 0);
    Set_Comment_to_Button_PS(buttons[b.id], b.hover);
  }
  if (settings->import_hook) {
    const int h = Add_Single_Button_to_PS(x0 + 585, y0 + 38, 13, 1, 0, Sheet_Button_Face(Sheet_Pictogram::kImport), 0);
    Set_Comment_to_Button_PS(h, "Lastfälle importieren");
  }
  Draw_Prop_Sheet_Box(x0 + 333, y0 + 71, x0 + 619, y0 + 520);
  // The four panels share one origin and so cover the same area. They are built once here; later
  // the Show and Hide functions decide which one is seen.
  Build_Einwirkung_Panel(x0 + 72, y0);
  Build_Ordner_Panel(x0 + 72, y0);
  Build_Lastfall_Panel(x0 + 72, y0);
  Build_Imperfektion_Panel(x0 + 72, y0);
  TreeViewColours saved{};
  // The tree colours are not owned by this sheet. They are saved here and must be put back on the
  // way out.
  getTreeViewColours(&saved);
  TreeViewColours colours = saved;
  colours.value[0] = Nearest_Color_Index(255, 251, 240);
  setTreeViewColours(&colours);
  if (tree) activateTreeView(tree, &d);
  if (m.load_count_hook) Refresh_Lastbild_Counts();
  Set_Windows_Break_Button(kEinwSheetCancel);
  // The close box ends as "Bearbeitung beenden" does and keeps the work
  // (the assistant's actions of a new component above all); Esc cancels.
  Set_Windows_Close_Box_Id(kEinwsheetCloseBox);
  // Key strokes arrive in the event loop as id 16 and are handled by Einwsheet_Key.
  Set_KeyEvent_to_PS(16);
  // Registered by address: both variables receive the distance the sheet is dragged and must live
  // until the sheet is removed. The tree needs them to find its place, the end to move the
  // remembered centre.
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);
  if (Count_Managed_Nachweise() > 0) {
    pxDrawTransparentDIB("infospot.bmp", x0 + 513, y0 + 85, x0 + 532, y0 + 125, 0, 0, 0, 255, 255);
    Draw_Funny_Text_to_PS(x0 + 364, y0 + 135, "Es sind bereits Nachweise definiert!", 4096, 2);
    const char* note[6] = {"Wenn Sie bei den Einwirkungen und", "Lastfällen strukturelle oder inhaltliche",
                           "Änderungen vornehmen, sollten Sie die", "Extremalbildungsvorschriften und",
                           "Lastkollektive der bereits beschriebenen", "Nachweise überprüfen."};
    for (int i = 0; i < 6; ++i) Draw_Funny_Text_to_PS(x0 + 364, y0 + 155 + 15 * i, note[i], 4096, 2);
  }
  // Set before the first panel and the assistant, because Rebuild_And_Show directs the focus to a
  // name field only while this is true.
  st.running = true;
  Activate_Prop_Sheet();
  Show_Panel_Of_Item(tree && getTreeViewSelection(tree) ? getTreeViewItem(getTreeViewSelection(tree)) : nullptr);
  // An empty model starts with the assistant, so the user need not begin with a bare tree.
  if (m.actions.empty()) {
    Run_Laststruktur_Assistent();
    Update_Category_Labels(0);
    // Relabelled, the hidden radios wiped their places on the panel; the
    // assistant may have made actions the panel then talks about.
    Show_Panel_Of_Item(tree && getTreeViewSelection(tree) ? getTreeViewItem(getTreeViewSelection(tree)) : nullptr);
  }
  Apply_KLED_Defaults();

  int result = kEinwSheetCancel;
  // Button states are worked out anew before each wait, as the command just handled may have
  // changed the model, the selection or the delete lock.
  for (;;) {
    const bool any_load_case = !m.load_cases.empty();
    // Flag 0x4 forbids new load cases outright. Flag 0x80 does so only while no action, load case
    // or folder is selected, when the new one would have no action to belong to.
    int new_load_case = 1;
    if (r.flags & 0x4) new_load_case = -1;
    else if ((r.flags & 0x80) && !m.current_action && !m.current_load_case && !m.current_folder) new_load_case = -1;
    Change_Activity_PS(buttons[3], new_load_case);
    Change_Activity_PS(buttons[7], (r.flags & 0x400) ? -1 : 1);
    Change_Activity_PS(buttons[5], st.delete_lock ? -1 : 1);
    Change_Activity_PS(buttons[8], any_load_case ? 1 : -1);
    Change_Activity_PS(buttons[9], any_load_case ? 1 : -1);
    Change_Activity_PS(buttons[6], any_load_case || !m.actions.empty() || !m.imperfections.empty() ? 1 : -1);
    const int* c = settings->comments;
    const bool comment = (m.current_action && c[0]) || (m.current_folder && c[1]) || (m.current_load_case && c[2]) ||
                         (m.current_imperfection && c[3]);
    Change_Activity_PS(buttons[18], comment ? 1 : -1);

    int id = Edit_Prop_Sheet();
    // Translated before the switch, so the close box also has to pass the questions of
    // Einwsheet_May_End.
    if (id == kEinwsheetCloseBox) id = kEinwSheetConfirm;
    // An id from 48 on that the tree does not recognise falls through to the switch. A recognised
    // one is finished here, and continue leads back to updating the buttons for the new selection.
    if (tree && id >= kEinwsheetFirstTreeId && getTreeViewButton(tree, id) >= 0) {
      updateTreeView(tree, dx, dy, id);
      continue;
    }
    bool end = false;
    switch (id) {
      case 0:
        end = true;
        break;
      case 1:
        Import_Export_Einwirk_Defs();
        break;
      case 2:
        Einwsheet_New_Action();
        break;
      case 3:
        Einwsheet_New_Load_Case();
        break;
      case 4:
        Einwsheet_New_Imperfection();
        break;
      case 5:
        Delete_Current_Einwirk_Object();
        break;
      case 6:
        Renumber_Einwirk_Objects();
        break;
      case 7:
        Einwsheet_New_Folder();
        break;
      case 8:
        Lastfall_Overview_Sheet();
        break;
      case 9:
        Check_Einwirk_State_Sheet();
        break;
      case kEinwSheetCancel:
        end = true;
        break;
      case kEinwSheetConfirm:
        end = Einwsheet_May_End(m);
        // Set even if the user answers No. That has no effect while the loop goes on, and the
        // check after the switch corrects it if the sheet is later cancelled.
        result = kEinwSheetConfirm;
        break;
      case 11:
        Helpview(settings->help_key);
        break;
      case 13:
        if (settings->import_hook) {
          settings->import_hook();
          // An import can change the whole model, so the tree is rebuilt; kind -1 opens no panel
          // and needs no object.
          Rebuild_And_Show(-1, nullptr, 0);
        }
        break;
      case 14:
        Alt_Group_Names_Sheet();
        break;
      case 16:
        Einwsheet_Key();
        break;
      case 17:
        Display_Options_Sheet();
        break;
      case 18:
        Einwsheet_Comment();
        break;
      default:
        // The order of the two tests matters: 33, 37, 38 and 42 also lie within 24 to 47 but
        // belong to the action's panel.
        if ((id >= 19 && id <= 23) || id == 33 || id == 37 || id == 38 || id == 42) Einwirkung_Panel_Event(id);
        else if (id >= 24 && id <= 47) Other_Panel_Event(id);
        break;
    }
    if (end) {
      // Makes the last id decide. After Beenden answered with No and then Abbrechen, result still
      // says confirmed from the first attempt and is set back here.
      if (id != kEinwSheetConfirm) result = kEinwSheetCancel;
      break;
    }
  }
  Hide_Current_Panels();
  // Keeps the dragged position for the next opening, after a cancelled end as well.
  st.centre_x += dx;
  st.centre_y += dy;
  Einwsheet_Limit_Warning(m);
  // Nodes are cleared while the tree view still exists, then the tree is deactivated and last the
  // sheet is removed.
  Clear_Model_Tree(0);
  if (tree) deactivateTreeView(tree);
  st.running = false;
  Undefine_Prop_Sheet();
  // After a cancelled end the caller's ids stay as they were.
  if (request && result == kEinwSheetConfirm) {
    request->ids[0] = Remembered_Einwirkung_Id();
    request->ids[1] = Remembered_Lastfall_Id();
    request->ids[2] = Remembered_Imperfektion_Id();
  }
  // Restrictions of this run must not reach the next one: the locks are lifted here and flag 0x80
  // is removed from the shared state.
  st.flags &= ~0x80;
  st.delete_lock = 0;
  st.locked[0] = st.locked[1] = st.locked[2] = -1;
  setTreeViewColours(&saved);
  return result == kEinwSheetConfirm ? 1 : 0;
}

// For a centre of (500, 400) and a size of 200 x 100 the frame is (400, 350) to (600, 450) before
// the screen check. A correction by that check moves the frame but not the stored centre.
void Einw_Sheet_Frame(int* centre_x, int* centre_y, int width, int height, int* x1, int* y1, int* x2, int* y2) {
  // A negative x marks a sheet not yet placed; the middle is written back through the pointers and
  // so becomes the remembered centre.
  if (*centre_x < 0) {
    *centre_x = NPIXEL_X / 2;
    *centre_y = NPIXEL_Y / 2;
  }
  *x1 = *centre_x - width / 2, *y1 = *centre_y - height / 2, *x2 = *x1 + width, *y2 = *y1 + height;
  Check_Prop_Sheet_Frames(x1, y1, x2, y2);
}

// The caller must have defined the sheet and its fields but not activated it, as the displacement
// is registered first.
int Run_Einw_Small_Sheet(int* centre_x, int* centre_y) {
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);
  Activate_Prop_Sheet();
  int id = 0;
  // Ids other than 0, 1 and 2 are ignored, so using another field keeps the sheet open. A small
  // sheet whose fields need handling of their own events cannot use this loop.
  do id = Edit_Prop_Sheet();
  while (id != 1 && id != 2 && id != 0);
  *centre_x += dx;
  *centre_y += dy;
  Undefine_Prop_Sheet();
  return id;
}
