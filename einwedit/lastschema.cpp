// The assistant's two pages, the scheme table and its offers, the generator
// conventions and the two building schemes.
#include "einwedit/lastschema.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "einwedit/einwset.h"
#include "einwedit/einwsheet.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/treeview.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_events.h"
#include "vuklib/viewarea_items.h"

namespace {

// What the assistant keeps between its pages and between runs: the scheme table, the choice, the
// sheet position and the inputs of both building schemes. Going back from the second page or
// opening the assistant again therefore finds the earlier entries.
struct Lastschema_State {
  Lastschema table[10];
  bool bound = false;
  // Position among the shown schemes, not an index into table. With entries 0 and 2 shown,
  // selection 1 means table[2].
  int selection = 0;
  // Points into table. The first page sets it when it closes; the second page and the generator
  // call rely on it.
  Lastschema* current = nullptr;
  // Negative means not placed yet; the first run then takes the middle of the screen.
  int centre_x = -1, centre_y = -1;
  Lastschema_DIN1055_Inputs din1055;
  Lastschema_DIN18800_Inputs din18800;
  // Also clears bound, so names and functions are missing until Lastschema_Bind runs again.
  void Reset() { *this = Lastschema_State{}; }
};
Lastschema_State g_lastschema;
// The constant exists for the side effect of its initialiser, which registers the reset at program
// start.
const int kLastschemaRegistered = Register_State_Reset([] { g_lastschema.Reset(); });

// Fills the first eight slots once and leaves the offered flags alone, so offers set earlier
// survive. The order of kBindings is fixed: callers pass their offer flags by table index, and the
// first page picks its description by index 0 or 2.
void Lastschema_Bind() {
  if (g_lastschema.bound) return;
  struct Binding {
    const char* name;
    void (*page)(int, int);
    void (*generate)();
  };
  static const Binding kBindings[8] = {
      {"DIN 1055-100 / Eurocode", Page_Lastschema_DIN1055, Generate_Lastschema_DIN1055},
      {"Straßenbrücken (EC1/FB101)", Page_Strassenbruecke_EC1, Generate_Strassenbruecke_EC1},
      {"Stahlbau nach DIN 18800", Page_Lastschema_DIN18800, Generate_Lastschema_DIN18800},
      {"Eisenbahnbrücken (EC1/FB101)", Page_Eisenbahnbruecke_EC1, Generate_Eisenbahnbruecke_EC1},
      {"Straßenbrücken (DIN 1072)", Page_Strassenbruecke_DIN1072, Generate_Strassenbruecke_DIN1072},
      {"Gehwegbrücken (DIN 1072)", Page_Gehwegbruecke_DIN1072, Generate_Gehwegbruecke_DIN1072},
      {"Gehwegbrücken (EC1/FB101)", Page_Gehwegbruecke_EC1, Generate_Gehwegbruecke_EC1},
      {"Eisenbahnbrücken (DIN 1072)", Page_Eisenbahnbruecke_DIN1072, Generate_Eisenbahnbruecke_DIN1072}};
  for (int i = 0; i < 8; ++i) {
    std::snprintf(g_lastschema.table[i].name, sizeof g_lastschema.table[i].name, "%s", kBindings[i].name);
    g_lastschema.table[i].page = kBindings[i].page;
    g_lastschema.table[i].generate = kBindings[i].generate;
  }
  g_lastschema.bound = true;
}

// An offer alone is not enough: a slot without a page function stays out of the list, since the
// second page would have nothing to fill itself with.
bool Lastschema_Shown(const Lastschema& s) { return s.offered && s.page; }

// The shown scheme at the selection position; NULL when there is none.
Lastschema* Lastschema_At_Selection() {
  // Counts shown entries only, in table order, which is the order in which the first page fills
  // its list. A selection of -1 or one past the last shown entry matches nothing.
  int k = 0;
  for (Lastschema& s : g_lastschema.table) {
    if (!Lastschema_Shown(s)) continue;
    if (k++ == g_lastschema.selection) return &s;
  }
  return nullptr;
}

// Defines the sheet around the remembered centre and returns its upper left corner, to which both
// pages add their offsets. A centre of 400, 300 gives the frame 234, 90 to 565, 510.
void Lastschema_Frame(int* left, int* top) {
  // The counterpart pxBuff(1) is in the page functions, after Activate_Prop_Sheet; a new caller of
  // this function has to supply it too.
  pxBuff(-1);
  int l = g_lastschema.centre_x - 166, t = g_lastschema.centre_y - 210;
  int r = g_lastschema.centre_x + 165, b = g_lastschema.centre_y + 210;
  // The check gets the corners by address and may shift them, so the centre is worked out again
  // from the result. Otherwise the next page would start from the unshifted place.
  Check_Prop_Sheet_Frames(&l, &t, &r, &b);
  g_lastschema.centre_x = l + 166;
  g_lastschema.centre_y = t + 210;
  Define_Prop_Sheet(l, t, r, b, 1, 0, "Assistent zur Laststrukturierung", 8, 1);
  *left = l;
  *top = t;
}

// A non-zero scheme takes the text colour from GetVUKColor and ignores red, green and blue; with 0
// the nearest palette colour to the three values is used.
void Lastschema_Button_Style(int control, int red, int green, int blue, int scheme) {
  const int text = scheme ? GetVUKColor(scheme) : Nearest_Color_Index(red, green, blue);
  Set_TextStyle_of_Button_PS(control, text, GetVUKColor(-5));
}

void Lastschema_Text(int left, int top, int x, int y, const char* text) {
  Draw_Funny_Text_to_PS(left + x, top + y, text, 4096, 2);
}

// The first page; the id that ended it (1 cancel, 2 next).
int Lastschema_First_Page() {
  int left = 0, top = 0;
  Lastschema_Frame(&left, &top);
  Lastschema_Text(left, top, 45, 66, "Es sind zur Zeit weder Einwirkungen noch");
  Lastschema_Text(left, top, 51, 82, "Lastfälle definiert. Dieser Assistent will");
  Lastschema_Text(left, top, 45, 98, "Ihnen dabei helfen, aus wenigen Angaben");
  Lastschema_Text(left, top, 51, 114, "eine Grundstruktur für die Belastung zu");
  Lastschema_Text(left, top, 54, 130, "generieren. Diese Struktur kann später");
  Lastschema_Text(left, top, 71, 146, "nach Belieben verändert werden.");
  Lastschema_Text(left, top, 55, 180, "Wählen Sie ein Lastschema");
  // The list works directly on g_lastschema.selection. It is filled with the shown schemes alone,
  // so its row number and the meaning of selection agree.
  const int list = Add_Stringlist_to_PS(left + 45, top + 187, 1, 3, 26, 5, 10, &g_lastschema.selection);
  for (const Lastschema& s : g_lastschema.table)
    if (Lastschema_Shown(s)) Fill_Stringlist_of_PS(list, BLACK_CI, s.name);
  Lastschema_Button_Style(Add_Single_Button_to_PS(left + 44, top + 371, 1, 1, 0, "abbrechen", 0), 255, 0, 0, 0);
  Lastschema_Button_Style(Add_Single_Button_to_PS(left + 196, top + 371, 2, 1, 0, "weiter   ", 0), 0, 0, 0, -7);
  Set_Windows_Break_Button(1);
  Activate_Prop_Sheet();
  pxBuff(1);
  // The offset of the sheet from where it was defined. The direct drawing in the loop has to add
  // it, and at the end it goes into the centre so that the following page opens in the same place.
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);
  int id = 0;
  // Each pass repaints the description for the present selection and then waits for input. An id
  // other than 1 or 2, such as one from the list, leads to another pass and so to the text of the
  // newly chosen scheme.
  for (;;) {
    pxFgc(MENUE_CI);
    pxRect(left + dx + 5, top + dy + 210, left + dx + 327, top + dy + 310);
    const Lastschema* shown = Lastschema_At_Selection();
    // The pointer difference turns the shown entry back into its table index, with -1 for no
    // entry. If only entry 2 is shown, selection 0 gives number 2.
    const int number = shown ? static_cast<int>(shown - g_lastschema.table) : -1;
    static const char* const kScheme0[5] = {
        "Für Stahlbetonbauten oder gemischte Systeme", "mit Stahlbetonanteilen, die nach DIN 1055-100",
        "oder Eurocode überlagert werden müssen. Auch", "für Stahlbaukonstruktionen gemäß DIN 18800,",
        "die nach DIN 1055-100 überlagert werden sollen."};
    static const char* const kScheme2[5] = {"Für Stahlkonstruktionen gemäß DIN 18800, die",
                                            "nach den Regeln der DIN 18800 überlagert wer-",
                                            "den sollen. Auch für Holzbauten und gemischte",
                                            "Systeme ohne Stahlbetontragglieder.", nullptr};
    // Only schemes 0 and 2 have a description; for the others lines is null and the box stays
    // empty. The null at the end of kScheme2 stops the drawing after four rows.
    const char* const* lines = number == 0 ? kScheme0 : number == 2 ? kScheme2 : nullptr;
    Clear_Area_of_PS(left + dx + 5, top + dy + 211, left + dx + 327, top + dy + 309);
    for (int i = 0; lines && i < 5 && lines[i]; ++i) Lastschema_Text(left + dx, top + dy, 30, 230 + 15 * i, lines[i]);
    id = Edit_Prop_Sheet();
    // An edit that ends with 0 counts as cancel.
    if (id == 0) id = 1;
    // "weiter" without a scheme at the selection stays on this page.
    if (id == 2 && !Lastschema_At_Selection()) continue;
    if (id == 1 || id == 2) break;
  }
  g_lastschema.centre_x += dx;
  g_lastschema.centre_y += dy;
  // Taken after the loop, when the selection is final. Leaving with 2 guarantees a scheme here,
  // while cancel may leave it null.
  g_lastschema.current = Lastschema_At_Selection();
  Undefine_Prop_Sheet();
  return id;
}

// The second page; the id that ended it (1 cancel, 2 done, 3 back).
int Lastschema_Second_Page() {
  // Run_Laststruktur_Assistent calls this page only with a current scheme, so the pointer is used
  // without a test.
  Lastschema* scheme = g_lastschema.current;
  int left = 0, top = 0;
  Lastschema_Frame(&left, &top);
  // Input in this area ends Edit_Prop_Sheet with id 4, which the loop below passes on to the view
  // area. The buttons use 1 to 3, so 4 must stay free for it.
  Add_Escape_Area_to_PS(left + 24, top + 53, left + 300, top + 363, 1, 4);
  // A negative handle means there is no view area. Each use below tests for that, and the sheet
  // then works with its buttons alone.
  const int area = Add_Scrollable_View_Area(left + 24, top + 53, left + 320, top + 363, 0, 1);
  // Mode 1 adds the items for the first time. It does not paint; that follows with
  // View_Area_Refresh once the sheet is active.
  if (area >= 0 && scheme->page) scheme->page(area, 1);
  Lastschema_Button_Style(Add_Single_Button_to_PS(left + 23, top + 378, 1, 1, 0, "abbrechen", 0), 255, 0, 0, 0);
  Lastschema_Button_Style(Add_Single_Button_to_PS(left + 217, top + 378, 2, 1, 0, "fertig   ", 0), 0, 0, 0, -7);
  Lastschema_Button_Style(Add_Single_Button_to_PS(left + 120, top + 378, 3, 1, 0, "zurück   ", 0), 0, 131, 255, 0);
  Set_Windows_Break_Button(1);
  Activate_Prop_Sheet();
  pxBuff(1);
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);
  if (area >= 0) View_Area_Refresh(area);
  int id = 0;
  for (;;) {
    id = Edit_Prop_Sheet();
    if (id == 0) id = 1;
    if (id == 4 && area >= 0) {
      View_Area_Edit(area);
      // Mode 0 lets the page react to the edit, for instance by adding rows when a lane count has
      // changed.
      if (scheme->page) scheme->page(area, 0);
      continue;
    }
    if (id >= 1 && id <= 3) break;
  }
  g_lastschema.centre_x += dx;
  g_lastschema.centre_y += dy;
  // The view area lies on the sheet, so it goes first. The entered values are not lost, because
  // the fields work on g_lastschema.
  if (area >= 0) View_Area_Delete(area);
  Undefine_Prop_Sheet();
  return id;
}

}  // namespace

// --- Table and offers -------------------------------------------------------------

Lastschema* Lastschema_Table() {
  (void)kLastschemaRegistered;
  // Bound on demand, so a caller finds names and functions even if the assistant has not run yet.
  Lastschema_Bind();
  return g_lastschema.table;
}

// The position among the shown schemes; Set_Lastschema_Offers, by contrast, takes a table index.
int Lastschema_Selection() { return g_lastschema.selection; }

// Takes flags by table index; null flags withdraw the first count offers, and entries from count
// on keep theirs. A count of zero or less changes nothing.
void Set_Lastschema_Offers(const int* flags, int selected, int count) {
  if (count <= 0) return;
  const int bound = std::min(count, 10);
  for (int i = 0; i < bound; ++i) g_lastschema.table[i].offered = flags ? flags[i] : 0;
  // Turns the table index into a list position by counting offers up to it: flags 1, 0, 1 with
  // selected 2 count two and give selection 1. With nothing offered up to selected the result is
  // -1. An index outside the range leaves the old selection.
  if (selected < bound) {
    int offered = 0;
    for (int i = 0; i <= selected && i < 10; ++i) offered += g_lastschema.table[i].offered ? 1 : 0;
    g_lastschema.selection = offered - 1;
  }
}

void Get_Lastschema_Offers(int* flags, int* selected, int* count, int max) {
  const int bound = std::min(max, 10);
  // Each output pointer may be null. At most max flags are written, so the caller's array needs no
  // more room than it states.
  for (int i = 0; flags && i < bound; ++i) flags[i] = g_lastschema.table[i].offered;
  // Reports the size of the table, not the number of flags written: with max 4 four flags are
  // filled and count is still 10.
  if (count) *count = 10;
  int s = 0, offered = 0;
  for (int i = 0; i < bound; ++i) {
    offered += g_lastschema.table[i].offered ? 1 : 0;
    if (offered == g_lastschema.selection + 1) s = i;
  }
  if (selected) *selected = s;
}

// --- The assistant ------------------------------------------------------------------

void Run_Laststruktur_Assistent() {
  // Later runs skip this and open where the sheet was last left.
  if (g_lastschema.centre_x < 0) {
    g_lastschema.centre_x = NPIXEL_X / 2;
    g_lastschema.centre_y = NPIXEL_Y / 2;
  }
  Lastschema_Bind();
  int shown = 0;
  // With no scheme to choose from the assistant ends before any sheet appears.
  for (const Lastschema& s : g_lastschema.table) shown += Lastschema_Shown(s) ? 1 : 0;
  if (shown == 0) return;
  // Goes round again only for "zurück" on the second page. Either cancel returns before the
  // generator, so the model stays untouched.
  for (;;) {
    if (Lastschema_First_Page() != 2 || !g_lastschema.current) return;
    const int id = Lastschema_Second_Page();
    if (id == 1) return;
    if (id == 3) continue;
    if (g_lastschema.current->generate) g_lastschema.current->generate();
    // The tree may still show load cases without action: take them out
    // before the rebuild adds the new structure.
    Clear_Model_Tree(0);
    Build_Einwirk_Tree(0);
    // The rebuilt tree is redrawn only if a view of it exists.
    if (TreeView* tree = Einwirk_Tree_View()) redrawTreeView(tree);
    return;
  }
}

// --- Generator conventions ---------------------------------------------------------

namespace lastschema_internal {

// Made afresh by each generator before its first record. Action ids start again at 1, which relies
// on the model holding no actions at this point.
Gen::Gen() {
  Einwirk_Model& m = *Get_Einwirk_Model();
  m.max_action_id = 0;
  // Load cases without action may remain: new ids continue after theirs.
  int largest = 0;
  // With left-over ids 3 and 7 the next load case gets id 8; with no load cases the first gets 1.
  for (const auto* lc : m.load_cases) largest = std::max(largest, lc->id);
  m.max_load_case_id = largest;
}

// A started load case counts as a whole one: 2.2 gives 3. Zero and negative counts give 0, so the
// loops over the result do not run.
int Series(double count) { return count > 0 ? static_cast<int>(std::ceil(count)) : 0; }

namespace {
// Model names have a fixed width: text is cut or filled with blanks to room, and room + 1 bytes
// are copied, terminator included. The target must be at least that large.
void Lastschema_Pad(char* target, int room, const std::string& text) {
  std::string t = text.substr(0, static_cast<size_t>(room));
  t.resize(static_cast<size_t>(room), ' ');
  std::memcpy(target, t.c_str(), static_cast<size_t>(room) + 1);
}
}  // namespace

// The first failure sets g.failed, and from then on the builder functions return null without
// touching the model. A generator can thus run on to its end without testing each call.
Einwirk_Model_Einwirkung* Action(Gen& g, const char* name, int action_class, int subclass) {
  if (g.failed) return nullptr;
  Einwirk_Model_Einwirkung* a = New_Model_Einwirkung();
  if (!a) {
    g.failed = true;
    return nullptr;
  }
  Einwirk_Model& m = *Get_Einwirk_Model();
  Lastschema_Pad(a->name, kModelNameSize - 1, name);
  // The id comes from the model's counter and the number from that of the generator run, so
  // actions are numbered in the order in which the generator creates them.
  a->id = ++m.max_action_id;
  a->number = ++g.actions;
  a->action_class = action_class;
  a->subclass = subclass;
  a->tree_state = 2;
  // No tree entry belongs to the action yet; the assistant rebuilds the tree after the generator
  // has finished.
  a->tree_element = nullptr;
  return a;
}

// A null parent places the folder directly under the action. The action is stored in either case,
// so a sub-folder has to be given the same one as its parent.
Einwirk_Model_Ordner* Folder(Gen& g, Einwirk_Model_Einwirkung* action, Einwirk_Model_Ordner* parent, const char* name,
                             int kind, int subtype) {
  if (g.failed) return nullptr;
  Einwirk_Model_Ordner* f = New_Model_Ordner();
  if (!f) {
    g.failed = true;
    return nullptr;
  }
  Lastschema_Pad(f->name, kModelOrdnerNameSize - 1, name);
  f->kind = kind;
  f->subtype = subtype;
  f->tree_state = 2;
  f->parent = parent;
  f->action = action;
  return f;
}

// A null folder hangs the load case directly under its action. A load case inside a folder still
// needs the folder's action as well.
Einwirk_Model_Lastfall* Load_Case(Gen& g, Einwirk_Model_Einwirkung* action, Einwirk_Model_Ordner* folder,
                                  const char* name, int kind, int group) {
  if (g.failed) return nullptr;
  Einwirk_Model_Lastfall* lc = New_Model_Lastfall();
  if (!lc) {
    g.failed = true;
    return nullptr;
  }
  Einwirk_Model& m = *Get_Einwirk_Model();
  Lastschema_Pad(lc->name, kModelNameSize - 1, name);
  // The id goes on after the ids of left-over load cases, as prepared by Gen, while the number
  // follows the generator's own count.
  lc->id = ++m.max_load_case_id;
  lc->number = ++g.load_cases;
  lc->action = action;
  lc->folder = folder;
  lc->kind = kind;
  lc->group = group;
  return lc;
}

// Returns the group number, counted from 1, whose text is stored at index number - 1. The number
// stops at 10: a further group also gets 10 and replaces its text.
int Group(Gen& g, const char* name) {
  if (g.group < 10) ++g.group;
  // Lastschema_Pad writes 42 bytes here, 41 characters and the terminator, so kModelGroupNameSize
  // must not be smaller.
  char padded[kModelGroupNameSize];
  Lastschema_Pad(padded, 41, name);
  Set_Alt_Group_Text(g.group - 1, padded);
  return g.group;
}

void Imperfections(Gen& g, double count) {
  Einwirk_Model& m = *Get_Einwirk_Model();
  // Stops at once when an earlier step has failed. A count of 1.5 creates two imperfections.
  for (int k = 1; k <= Series(count) && !g.failed; ++k) {
    Einwirk_Model_Imperfektion* imp = New_Model_Imperfektion();
    if (!imp) {
      g.failed = true;
      return;
    }
    Lastschema_Pad(imp->name, kModelNameSize - 1, Vuk_Format("Imperfektion (%d)", k));
    // The id continues from the model's counter, which Gen does not reset, while number restarts
    // at 1 for each call.
    imp->id = ++m.max_imperfection_index;
    imp->number = k;
    imp->kind = 1;
    imp->pairs.clear();
    imp->fifth = 1;
    imp->eigenform = 1;
    imp->eccentricity = 0.0;
    imp->creep = 2.5;
  }
}

}  // namespace lastschema_internal

using namespace lastschema_internal;

// --- Building schemes: pages ---------------------------------------------------------

Lastschema_DIN1055_Inputs* DIN1055_Inputs() { return &g_lastschema.din1055; }
// Hands out the live inputs, the same ones the page fields edit and the generator reads. A reset
// overwrites them in place, so the pointer stays valid.
Lastschema_DIN18800_Inputs* DIN18800_Inputs() { return &g_lastschema.din18800; }

namespace {

// The number fields and check boxes of both pages share this one value by address, so it has to
// outlive the functions that add them.
int32_t g_lastschema_on = 1;
constexpr int kLastschemaFont = 4096;
constexpr int kLastschemaBold = 0x11000;

int Lastschema_Blue() { return Nearest_Color_Index(0, 0, 220); }
int Lastschema_Green() { return Nearest_Color_Index(0, 170, 0); }
int Lastschema_Red() { return Nearest_Color_Index(220, 0, 0); }

// Without a value the row is a mere heading. With one, a number field at x 16 stands before the
// text at x 60, so texts line up whether or not there is a field.
void Lastschema_Row(int area, int y, const char* label, bool bold, int colour, double* value, const char* format = "%3.0f") {
  if (value) {
    // The count stands left of its text: the text is its label.
    View_Area_Add_Number_Field(area, 16, y, value, format, kLastschemaFont, BLACK_CI, &g_lastschema_on);
    // The call names no field, so it has to follow directly on the field it labels.
    View_Area_Set_Label(area, label);
  }
  View_Area_Add_Text(area, 60, y, label, bold ? kLastschemaBold : kLastschemaFont, colour, 0);
}

// Both pages show the imperfection row only if bit 0x8 of the sheet flags is clear and the
// settings name at least one kind.
bool Imperfections_Allowed() {
  return !(einwsheet_internal::State().flags & 0x8) && Einwirk_Settings_State()->imperfection_kinds != 0;
}

// Rounds to the nearest whole number and limits it to 0 to 9, as the page has rows for nine lanes
// at most: 2.4 gives 2, 2.5 gives 3 and 12 gives 9.
int Lastschema_Lanes(double lanes) { return std::clamp(static_cast<int>(std::lround(lanes)), 0, 9); }

void Lastschema_DIN1055_Items(int area) {
  Lastschema_DIN1055_Inputs& in = g_lastschema.din1055;
  const int blue = Lastschema_Blue(), green = Lastschema_Green(), red = Lastschema_Red();
  View_Area_Add_Text(area, 7, 25, "Bitte geben Sie die Anzahl der Lastfälle für die", kLastschemaFont, BLACK_CI, 0);
  View_Area_Add_Text(area, 7, 41, "unterschiedlichen Einwirkungstypen ein.", kLastschemaFont, BLACK_CI, 0);
  Lastschema_Row(area, 66, "ständige Lasten", true, BLACK_CI, &in.permanent);
  Lastschema_Row(area, 89, "veränderliche Nutzlasten", true, blue, nullptr);
  Lastschema_Row(area, 107, "Wohn-, Büroräume", false, blue, &in.imposed[0]);
  Lastschema_Row(area, 125, "Versammlungs-, Verkaufsräume", false, blue, &in.imposed[1]);
  Lastschema_Row(area, 143, "Lagerräume", false, blue, &in.imposed[2]);
  Lastschema_Row(area, 166, "veränderliche Verkehrslasten", true, blue, nullptr);
  View_Area_Add_Text(area, 60, 184, "Fahrzeuge bis 30 kN", kLastschemaFont, blue, 0);
  View_Area_Add_Number_Field(area, 200, 184, &in.lanes30, "%1.0f", kLastschemaFont, BLACK_CI, &g_lastschema_on);
  View_Area_Add_Text(area, 223, 184, "Spuren", kLastschemaFont, blue, 0);
  int y = 202;
  // Keeps the counts these items are built for; Page_Lastschema_DIN1055 compares against them to
  // see whether a rebuild is due. Both must be set before the loops that use them.
  in.built_lanes30 = Lastschema_Lanes(in.lanes30);
  in.built_lanes160 = Lastschema_Lanes(in.lanes160);
  // Each lane moves y down by 18, and the rows below start from where it ends. Two lanes stand at
  // 202 and 220 and put the 160 kN line at 238.
  for (int k = 0; k < in.built_lanes30; ++k, y += 18) {
    View_Area_Add_Number_Field(area, 16, y, &in.count30[k], "%3.0f", kLastschemaFont, BLACK_CI, &g_lastschema_on);
    View_Area_Set_Label(area, Vuk_Format("30 kN Spur %d", k + 1).c_str());
    View_Area_Add_Text(area, 60, y, Vuk_Format("- Spur %d", k + 1).c_str(), kLastschemaFont, blue, 0);
    View_Area_Add_Check_Box(area, 140, y, "alternativ", kLastschemaFont, blue, &in.alt30[k], &g_lastschema_on);
  }
  View_Area_Add_Text(area, 60, y, "Fahrzeuge bis 160 kN", kLastschemaFont, blue, 0);
  View_Area_Add_Number_Field(area, 200, y, &in.lanes160, "%1.0f", kLastschemaFont, BLACK_CI, &g_lastschema_on);
  View_Area_Add_Text(area, 223, y, "Spuren", kLastschemaFont, blue, 0);
  y += 18;
  for (int k = 0; k < in.built_lanes160; ++k, y += 18) {
    View_Area_Add_Number_Field(area, 16, y, &in.count160[k], "%3.0f", kLastschemaFont, BLACK_CI, &g_lastschema_on);
    View_Area_Set_Label(area, Vuk_Format("160 kN Spur %d", k + 1).c_str());
    View_Area_Add_Text(area, 60, y, Vuk_Format("- Spur %d", k + 1).c_str(), kLastschemaFont, blue, 0);
    View_Area_Add_Check_Box(area, 140, y, "alternativ", kLastschemaFont, blue, &in.alt160[k], &g_lastschema_on);
  }
  // Base for the fixed distances of the remaining rows. Without any lanes it is 220; with two 30
  // kN lanes and one 160 kN lane it is 274.
  const int Y = y;
  Lastschema_Row(area, Y + 3, "Dachlasten", false, blue, &in.roof);
  View_Area_Add_Check_Box(area, 155, Y + 3, "alternativ", kLastschemaFont, blue, &in.alt_roof, &g_lastschema_on);
  Lastschema_Row(area, Y + 26, "Schneelasten", true, blue, &in.snow);
  View_Area_Add_Check_Box(area, 170, Y + 26, "alternativ", kLastschemaFont, blue, &in.alt_snow, &g_lastschema_on);
  Lastschema_Row(area, Y + 44, "Windlasten", true, blue, &in.wind);
  View_Area_Add_Check_Box(area, 155, Y + 44, "alternativ", kLastschemaFont, blue, &in.alt_wind, &g_lastschema_on);
  Lastschema_Row(area, Y + 62, "Temperaturlasten", true, blue, &in.temperature);
  Lastschema_Row(area, Y + 80, "Baugrundsetzungen", true, blue, &in.settlement);
  Lastschema_Row(area, Y + 98, "sonstige veränderliche Lasten", true, blue, &in.other);
  Lastschema_Row(area, Y + 121, "Flüssigkeitsdruck / Maschinenlasten", true, BLACK_CI, &in.liquid);
  Lastschema_Row(area, Y + 144, "Zwangslasten", true, green, nullptr);
  Lastschema_Row(area, Y + 162, "Temperaturlasten", false, green, &in.restraint_temperature);
  Lastschema_Row(area, Y + 180, "Baugrundsetzungen", false, green, &in.restraint_settlement);
  Lastschema_Row(area, Y + 198, "sonstige Zwangslasten", false, green, &in.restraint_other);
  Lastschema_Row(area, Y + 221, "Vorspannungslastfälle", true, BLACK_CI, &in.prestress);
  Lastschema_Row(area, Y + 244, "Sonderlasten", true, red, &in.special);
  Lastschema_Row(area, Y + 267, "Erdbeben", true, red, &in.earthquake);
  // The optional row comes last, so leaving it out moves no other row.
  if (Imperfections_Allowed()) {
    View_Area_Add_Line(area, 10, Y + 279, 270, Y + 279, BLACK_CI);
    Lastschema_Row(area, Y + 297, "Imperfektionen", true, BLACK_CI, &in.imperfections);
  }
}

void Lastschema_DIN18800_Items(int area) {
  Lastschema_DIN18800_Inputs& in = g_lastschema.din18800;
  const int blue = Lastschema_Blue(), red = Lastschema_Red();
  View_Area_Add_Text(area, 7, 25, "Bitte geben Sie die Anzahl der Lastfälle für die", kLastschemaFont, BLACK_CI, 0);
  View_Area_Add_Text(area, 7, 41, "unterschiedlichen Einwirkungstypen ein.", kLastschemaFont, BLACK_CI, 0);
  Lastschema_Row(area, 66, "ständige Lasten", true, BLACK_CI, &in.permanent);
  Lastschema_Row(area, 89, "allgemeine additive Verkehrslasten", true, blue, &in.traffic);
  View_Area_Add_Text(area, 16, 112, "Anzahl unabhängiger Krahnbahnen", kLastschemaFont, blue, 0);
  View_Area_Add_Number_Field(area, 230, 112, &in.runways, "%1.0f", kLastschemaFont, BLACK_CI, &g_lastschema_on);
  // Stored for the comparison in Page_Lastschema_DIN18800, as with the lanes of the other scheme.
  in.built_runways = Lastschema_Lanes(in.runways);
  for (int k = 0; k < in.built_runways; ++k) {
    const int y = 133 + 18 * k;
    // The same text serves as the field's label and as the visible text beside it.
    const std::string label = Vuk_Format("alternative Stellungen Kranbahn %d", k + 1);
    View_Area_Add_Number_Field(area, 16, y, &in.positions[k], "%3.0f", kLastschemaFont, BLACK_CI, &g_lastschema_on);
    View_Area_Set_Label(area, label.c_str());
    View_Area_Add_Text(area, 60, y, label.c_str(), kLastschemaBold, blue, 0);
  }
  // The y of the last position row, so the roof row follows 21 below it. Two runways have rows at
  // 133 and 151, L is 151 and the roof row stands at 172; without runways L is 115.
  const int L = 115 + 18 * in.built_runways;
  Lastschema_Row(area, L + 21, "Dachlasten", true, blue, &in.roof);
  View_Area_Add_Check_Box(area, 155, L + 21, "alternativ", kLastschemaFont, blue, &in.alt_roof, &g_lastschema_on);
  Lastschema_Row(area, L + 39, "Schneelasten", true, blue, &in.snow);
  View_Area_Add_Check_Box(area, 170, L + 39, "alternativ", kLastschemaFont, blue, &in.alt_snow, &g_lastschema_on);
  Lastschema_Row(area, L + 57, "Windlasten", true, blue, &in.wind);
  View_Area_Add_Check_Box(area, 155, L + 57, "alternativ", kLastschemaFont, blue, &in.alt_wind, &g_lastschema_on);
  Lastschema_Row(area, L + 75, "Temperaturlasten", true, blue, &in.temperature);
  Lastschema_Row(area, L + 93, "Baugrundsetzungen", true, blue, &in.settlement);
  Lastschema_Row(area, L + 111, "Sonderlasten", true, red, &in.special);
  if (Imperfections_Allowed()) {
    View_Area_Add_Line(area, 10, L + 123, 270, L + 123, BLACK_CI);
    Lastschema_Row(area, L + 141, "Imperfektionen", true, BLACK_CI, &in.imperfections);
  }
}

}  // namespace

void Page_Lastschema_DIN1055(int area, int mode) {
  Lastschema_DIN1055_Inputs& in = g_lastschema.din1055;
  // After an edit the items are rebuilt only if a lane count now rounds to something else. Other
  // edits change a value in place and need no new rows.
  if (mode == 0 && Lastschema_Lanes(in.lanes30) == in.built_lanes30 && Lastschema_Lanes(in.lanes160) == in.built_lanes160)
    return;
  // The item function adds the complete set, so the old items have to go first or they would
  // appear twice. In mode 1 the area is still empty, and the second page does the first refresh
  // itself.
  if (mode == 0) View_Area_Clear(area);
  Lastschema_DIN1055_Items(area);
  if (mode == 0) View_Area_Refresh(area);
}

void Page_Lastschema_DIN18800(int area, int mode) {
  Lastschema_DIN18800_Inputs& in = g_lastschema.din18800;
  // Works like the DIN 1055 page, with the number of runways as the only trigger: going from 1 to
  // 2 rebuilds the area, while a changed position count does not.
  if (mode == 0 && Lastschema_Lanes(in.runways) == in.built_runways) return;
  if (mode == 0) View_Area_Clear(area);
  Lastschema_DIN18800_Items(area);
  if (mode == 0) View_Area_Refresh(area);
}

// --- Building schemes: generators ------------------------------------------------------

namespace {

// An action with a plain series of load cases, optionally forming a group.
void Lastschema_Series(Gen& g, const char* action, int cls, int sub, double count, const char* lc_format,
                       const char* group_name) {
  // A count of zero creates no action at all, so the tree gets no empty entries and the following
  // action takes the next number.
  if (count <= 0) return;
  Einwirk_Model_Einwirkung* a = Action(g, action, cls, sub);
  if (!a) return;
  // Fetched once before the loop so that the whole series shares one group number. Without a name
  // the load cases keep kind 1 and group 1; with one they get kind 2. Group is reached only after
  // the action exists, so a failure uses up no number.
  const int group = group_name ? Group(g, group_name) : 1;
  for (int k = 1; k <= Series(count); ++k)
    Load_Case(g, a, nullptr, Vuk_Format(lc_format, k).c_str(), group_name ? 2 : 1, group);
}

// One action for the vehicle class, with a folder for each lane and its load cases inside.
// lc_format takes the lane first and then the running number, so the third load case of lane 2
// ends in (2/3).
void Lastschema_Lanes_Action(Gen& g, const char* action, int sub, double lanes, const double* counts,
                             const int32_t* alternative, const char* lc_format) {
  if (lanes <= 0) return;
  Einwirk_Model_Einwirkung* a = Action(g, action, 2, sub);
  if (!a) return;
  // The limit of nine keeps j - 1 within the lanes the page can fill in counts and alternative.
  for (int j = 1; j <= std::min(Series(lanes), 9); ++j) {
    // A ticked "alternativ" gives the folder kind 1, otherwise 0. A lane with a count of zero
    // still gets its folder, which then stays empty.
    Einwirk_Model_Ordner* f = Folder(g, a, nullptr, Vuk_Format("Spur %d", j).c_str(), alternative[j - 1] ? 1 : 0, 0);
    if (!f) return;
    for (int k = 1; k <= Series(counts[j - 1]); ++k) Load_Case(g, a, f, Vuk_Format(lc_format, j, k).c_str());
  }
}

}  // namespace

void Generate_Lastschema_DIN1055() {
  const Lastschema_DIN1055_Inputs& in = g_lastschema.din1055;
  // One Gen serves the whole run, since it carries the counters and the failure flag from call to
  // call. The order of the calls below decides the numbers of actions and load cases.
  Gen g;
  Lastschema_Series(g, "ständige Lasten", 1, 1, in.permanent, "Eigengewicht (%d)", nullptr);
  // The index serves as subclass and in the name, so a skipped entry leaves a gap: with only
  // imposed[1] set to 2, the action is "Nutzlasten (2)", subclass 2, with load cases (2/1) and
  // (2/2).
  for (int i = 1; i <= 3; ++i) {
    if (in.imposed[i - 1] <= 0) continue;
    Einwirk_Model_Einwirkung* a = Action(g, Vuk_Format("Nutzlasten (%d) ", i).c_str(), 2, i);
    if (!a) break;
    for (int k = 1; k <= Series(in.imposed[i - 1]); ++k)
      Load_Case(g, a, nullptr, Vuk_Format("Nutzlasten (%d/%d)", i, k).c_str());
  }
  Lastschema_Lanes_Action(g, "Verkehr 30 kN Fahrzeuge", 4, in.lanes30, in.count30, in.alt30, "30 kN Fahrzeug (%d/%d)");
  // The fixed name carries a blank past the 24 characters a name holds.
  Lastschema_Lanes_Action(g, "Verkehr 160 kN Fahrzeuge ", 5, in.lanes160, in.count160, in.alt160,
                          "160 kN Fahrzeug (%d/%d)");
  // The check box decides whether a group name is passed, and with it whether Lastschema_Series
  // groups the load cases. The same holds for snow and wind.
  Lastschema_Series(g, "Dachlasten", 2, 6, in.roof, "Dachlast (%d)", in.alt_roof ? "Dachlast-Stellungen" : nullptr);
  Lastschema_Series(g, "Schneelasten", 2, 7, in.snow, "Schneelast (%d)",
                    in.alt_snow ? "unterschiedliche Schneefelder" : nullptr);
  Lastschema_Series(g, "Windlasten", 2, 8, in.wind, "Windlast (%d)",
                    in.alt_wind ? "unterschiedliche Windrichtungen" : nullptr);
  Lastschema_Series(g, "Temperaturlasten", 2, 9, in.temperature, "Temperatur (%d)", nullptr);
  Lastschema_Series(g, "Baugrundsetzungen", 2, 10, in.settlement, "Setzung (%d)", nullptr);
  Lastschema_Series(g, "Sonst. veränderl. Lasten", 2, 11, in.other, "Sonstige (%d)", nullptr);
  Lastschema_Series(g, "Flüssigkeit, Maschinen", 3, 1, in.liquid, "Flüssigkeit (%d)", nullptr);
  Lastschema_Series(g, "Temperatur (Zwang)", 4, 9, in.restraint_temperature, "Temperatur* (%d)", nullptr);
  Lastschema_Series(g, "Setzungen (Zwang)", 4, 10, in.restraint_settlement, "Setzung* (%d)", nullptr);
  Lastschema_Series(g, "Sonstige Zwangslasten", 4, 11, in.restraint_other, "Sonstige* (%d)", nullptr);
  Lastschema_Series(g, "Vorspannung", 5, 1, in.prestress, "Vorspannung (%d)", nullptr);
  // Special loads and earthquake have no check box; their load cases form a group whenever there
  // are any.
  Lastschema_Series(g, "Sonderlasten", 6, 1, in.special, "Sonderlast (%d)", "unterschiedliche Sonderlasten");
  Lastschema_Series(g, "Erdbeben", 7, 1, in.earthquake, "Erdbebenlast (%d)", "unterschiedliche Erdbebenlasten");
  Imperfections(g, in.imperfections);
  // Each generator ends by setting the code view for its scheme: 0 here, 2 for DIN 18800.
  Set_Code_View(0);
}

void Generate_Lastschema_DIN18800() {
  const Lastschema_DIN18800_Inputs& in = g_lastschema.din18800;
  Gen g;
  Lastschema_Series(g, "ständige Lasten", 1, 1, in.permanent, "Eigengewicht (%d)", nullptr);
  Lastschema_Series(g, "allg. Verkehrslasten", 2, 3, in.traffic, "Verkehr (%d)", nullptr);
  for (int k = 1; k <= std::min(Series(in.runways), 9); ++k) {
    // Runways without positions are left out, and the others keep their own number. Three runways
    // with 2, 0 and 3 positions give the actions "Kranbahn 1" and "Kranbahn 3" with five load
    // cases in all.
    if (in.positions[k - 1] <= 0) continue;
    Einwirk_Model_Einwirkung* a = Action(g, Vuk_Format("Kranbahn %d", k).c_str(), 2, 11);
    // May be called before a is tested: a failed Action has set g.failed, and Folder then returns
    // null without using the action. Kind 1 is the one the lanes use for "alternativ".
    Einwirk_Model_Ordner* f = Folder(g, a, nullptr, Vuk_Format("alt. Stellungen Kranbahn %d", k).c_str(), 1, 0);
    if (!a || !f) break;
    for (int i = 1; i <= Series(in.positions[k - 1]); ++i) Load_Case(g, a, f, Vuk_Format("Kranbahn (%d/%d)", k, i).c_str());
  }
  Lastschema_Series(g, "Dachlasten", 2, 6, in.roof, "Dachlast (%d)",
                    in.alt_roof ? "unterschiedliche Dachlast-Stellungen" : nullptr);
  Lastschema_Series(g, "Schneelasten", 2, 7, in.snow, "Schneelast (%d)",
                    in.alt_snow ? "unterschiedliche Schneefelder" : nullptr);
  Lastschema_Series(g, "Windlasten", 2, 8, in.wind, "Windlast (%d)",
                    in.alt_wind ? "unterschiedliche Windrichtungen" : nullptr);
  Lastschema_Series(g, "Temperatur", 2, 9, in.temperature, "Temperatur (%d)", nullptr);
  Lastschema_Series(g, "Baugrundsetzungen", 2, 10, in.settlement, "Baugrundsetzung (%d)", nullptr);
  Lastschema_Series(g, "Sonderlasten", 6, 11, in.special, "Sonderlast (%d)", "unterschiedliche Sonderlasten");
  // Adds records to the model's separate list of imperfections, so the numbers of actions and load
  // cases are not affected.
  Imperfections(g, in.imperfections);
  Set_Code_View(2);
}
