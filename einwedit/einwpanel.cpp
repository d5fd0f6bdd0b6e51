// The right-hand panels of the management sheet: action, folder, load case,
// imperfection, the unassigned and the empty panel; the display norms with
// their labels and category texts; the names of the alternative groups.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "einwedit/einwset.h"
#include "einwedit/einwsheet.h"
#include "itools/message.h"
#include "itools/textfile.h"
#include "nachweise/nwverw.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/treeview.h"
#include "platform/vukfmt.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "vuklib/buttonfaces.h"

using einwsheet_internal::State;

namespace {

// A row here is the folder's stored subtype: the panel's list is bound straight to v_fsub, and
// Brueckenbau_Kind_Text indexes with the same number. Subtype 15, for example, reads "Hauptspur".
// Reordering the entries would change what existing folders mean.
const char* const kEinwpanelSubtypes[27] = {
    "Eigengewicht G1", "Eigengewicht G2", "Eigengewicht G3", "horizontaler Erddruck",
    "Vorspannung mit sofortigem Verbund", "Vorspannung mit nachträgl. Verbund", "wahrscheinliche Stützensenkung",
    "mögliche Stützensenkung", "Lagerwechsel", "alt. gleichmäßige Temperatur", "alt. ungleichmäßige Temperatur",
    "alternative Windlast", "Restflächenlast (p=3.0 kN/m2)", "Gehwegflächenlast (p=5.0 kN/m2)", "alternative Spur",
    "Hauptspur", "Flächenüberlast einer Hauptspur", "Tandem-Stellung einer Hauptspur", "alternative Erdbebenlast",
    "alternative Sonderlast", "Fahrzeug LM3", "alternative Eisenbahnlasttypen", "alternative UIC71-Stellungen",
    "alternative SW/0-Stellungen", "alternative SW/2-Stellungen", "verbundlose Vorspannung", "externe Vorspannung"};

// The row is the stored KLED value, 0 for "ständig" up to 4 for "sehr kurz", because the list
// writes into v_kled and that is copied into the action unchanged.
const char* const kEinwpanelKled[5] = {"ständig", "lang", "mittel", "kurz", "sehr kurz"};

// Labels of the class (0..6) and subclass (7..17) radios per display norm 0..5.
const char* Einwpanel_Label(int norm, int radio) {
  // Class c sits at index c - 1 and subclass s at index 6 + s. Subclass 7 therefore finds
  // "Schneelast" at index 13, the same meaning as entry 7 of the category texts.
  static const char* const kNorm0[18] = {
      "ständige Lasten", "veränderliche Lasten", "Flüssigkeitsdruck/Maschinenlasten", "Zwang", "Vorspannung",
      "Sonderlast", "Erdbeben", "Nutzlast: Wohn-, Büroräume", "Nutzlast: Versammlungs-, Verkaufsräume",
      "Nutzlast: Lagerräume", "Verkehrslast: Fahrzeug bis 30 kN", "Verkehrslast: Fahrzeug bis 160 kN",
      "Verkehrslast: Dachlasten", "Schneelast", "Windlast", "Temperatur", "Baugrundsetzung",
      "sonstige Einwirkungen"};
  static const char* const kNorm1[18] = {"ständige Lasten", "veränderliche Lasten", " ", " ", " ", "Sonderlast", " ",
                                         "- Wohn-, Büroräume", "- Versammlungs-, Verkaufsräume", "- Lagerräume", " ",
                                         " ", " ", "Schneelasten", "Windlasten", " ", " ", "sonstige Einwirkungen"};
  // The two full tables are indexed without a check, so radio must lie within 0..17.
  if (norm == 0) return kNorm0[radio];
  if (norm == 1) return kNorm1[radio];
  // The remaining norms know few classes and no subclasses. What falls through gets a single
  // blank, and Show_Einwirkung_Panel greys the radios that carry it.
  if (radio == 0) return "ständige Lasten";
  if (radio == 1) return "veränderliche Lasten";
  if (radio == 3 && norm == 3) return "Zwang";
  if (radio == 4 && norm == 5) return "Vorspannung";
  if (radio == 5 && (norm == 2 || norm == 5)) return "Sonderlast";
  return " ";
}

// A typed number beyond what its field shows (999 for three digits) is
// answered with the bound's message; the caller puts the old number back.
// Larger values would not even fit the record's int.
bool Einwpanel_Number_Too_Large(double value, int digits, const char* name) {
  // With three digits the bound is 999. The value is rounded first, as the handlers do when they
  // store it, so 999.4 passes as 999 while 999.6 counts as 1000 and is refused.
  const double largest = std::pow(10.0, digits) - 1.0;
  if (!(std::round(value) > largest)) return false;
  Show_Hint_Message(0, "%s darf den Wert %.0f nicht überschreiten", name, largest);
  return true;
}

// Fields beginning with v_ are the values the controls are bound to by address: the Show functions
// fill them from the record and the event handlers read them back. The others with a_, f_, l_ or
// i_ are control handles, where 0 means the control was not created.
struct Einwpanel_State {
  int px = 0, y0 = 0;  // panel origin x, sheet top
  // action
  int a_number = 0, a_name = 0, a_class[7] = {}, a_sub[11] = {}, a_ec2 = 0, a_ec2_info = 0, a_auto = 0, a_kled = 0,
      a_kled_info = 0;
  // A double because the number field edits doubles. The handlers round it before it goes into the
  // action's int.
  double v_number = 0;
  char v_name[kModelNameSize] = "";
  // Class and subclass count from 1, matching the value i + 1 that each radio button sets.
  int v_class = 1, v_sub = 1, v_ec2 = 0, v_kled = 0, v_auto = 0;
  // folder
  int f_name = 0, f_action = 0, f_parent = 0, f_kind = 0, f_sub = 0;
  // Folder names have a size constant of their own and a 31-character field, whereas the other
  // names use kModelNameSize and 24 characters.
  char v_fname[kModelOrdnerNameSize] = "";
  int v_faction = 0, v_fparent = 0, v_fkind = 0, v_fsub = 0;
  std::vector<Einwirk_Model_Ordner*> parent_rows;  // row -> folder (row 0: none)
  // load case
  int l_number = 0, l_name = 0, l_action = 0, l_keine = 0, l_folder = 0, l_kind = 0, l_group[10] = {};
  double v_lnumber = 0;
  char v_lname[kModelNameSize] = "";
  int v_laction = 0, v_lkeine = 0, v_lfolder = 0, v_lkind = 0, v_lgroup = 1;
  // The action row a load case had when "keine" was ticked. Show_Lastfall_Panel offers it again
  // for a load case without an action, so unticking brings the former action back. There is one
  // value for all load cases.
  int remembered_action_row = 0;
  std::vector<Einwirk_Model_Ordner*> folder_rows;
  // imperfection
  int i_number = 0, i_name = 0, i_kind[2] = {}, i_eigen = 0, i_ecc = 0, i_creep = 0, i_table = 0;
  // The eigenform number is edited as a double too and rounded to an int on its event.
  double v_inumber = 0, v_eigen = 1, v_ecc = 0, v_creep = 0;
  char v_iname[kModelNameSize] = "";
  int v_ikind = 1;
  // display options and group names sheets
  int options_x = -1, options_y = -1, groups_x = -1, groups_y = -1;
  // Result buffer of Einwirkung_Category_Text, overwritten by each call.
  char category[128] = "";
};
Einwpanel_State g_einwpanel;
// The registered function replaces the whole state with a fresh one: handles return to 0, sheet
// positions to -1, and the row vectors are emptied.
const int kEinwpanelRegistered = Register_State_Reset([] { g_einwpanel = Einwpanel_State{}; });

// Dereferences without a test, so a model must exist before a panel function is called.
Einwirk_Model& Einwpanel_Model() { return *Get_Einwirk_Model(); }
// Drawing and switching of controls depend on this. Changes to the model's current pointers do
// not, so a selection also works while the sheet is not running.
bool Einwpanel_Running() { return State().running; }

// Activity 1 makes a control usable, -1 shows it locked and 0 hides it. Handles of 0 are skipped,
// so callers may pass the EC2 and KLED controls even when the settings left them out. The call
// also goes out when the activity is unchanged, as when a handler has put an old number back.
void Einwpanel_Activity(int control, int activity) {
  if (control > 0 && ActivState_of_Button_PS(control) != activity) Change_Activity_PS(control, activity);
  else if (control > 0) Change_Activity_PS(control, activity);
}

// Brings a text to exactly room characters plus terminator, so target needs room + 1 bytes. With
// room 5, "Wind" becomes "Wind " and "Windlast" becomes "Windl"; a null text gives blanks
// throughout.
void Einwpanel_Pad(char* target, int room, const char* text) {
  std::string t = text ? text : "";
  if (static_cast<int>(t.size()) > room) t.resize(room);
  t.append(room - t.size(), ' ');
  std::memcpy(target, t.c_str(), room + 1);
}

// Removes blanks at both ends, undoing the padding for display. Null or an all-blank name gives an
// empty string.
std::string Einwpanel_Trim(const char* s) {
  std::string t = s ? s : "";
  while (!t.empty() && t.back() == ' ') t.pop_back();
  size_t b = 0;
  while (b < t.size() && t[b] == ' ') ++b;
  return t.substr(b);
}

// Takes a typed name: apostrophes become grave accents, cut and padded.
bool Einwpanel_Take_Name(char* field, char* name, int room) {
  Clean_Name_Quotes(field);
  // The local buffer limits room to 63. Callers pass the size of the record's name less one,
  // leaving space for the terminator.
  char padded[64];
  Einwpanel_Pad(padded, room, field);
  // The record's name is stored padded, so the typed text can only be compared after padding. An
  // unchanged name returns false, which spares the callers a rebuild of the tree.
  if (std::strcmp(padded, name) == 0) return false;
  std::memcpy(name, padded, room + 1);
  return true;
}

// Refills an action list and reports the row of the given action through row: 0 if there is no
// action, -1 if the action did not make it into the list.
void Einwpanel_Fill_Action_List(int control, int* row, const Einwirk_Model_Einwirkung* action) {
  Truncate_Stringlist_of_PS(control, 0, 10);
  const Einwirk_Model& m = Einwpanel_Model();
  size_t total = 0;
  *row = action ? -1 : 0;
  for (size_t i = 0; i < m.actions.size(); ++i) {
    const std::string text = Vuk_Format("%d: %s", m.actions[i]->number, Einwpanel_Trim(m.actions[i]->name).c_str());
    // The list's texts are held to 2950 characters in total. At 2940 characters a further entry of
    // 12 is left out, and so are all actions after it.
    if (total + text.size() > 2950) break;
    total += text.size();
    Fill_Stringlist_of_PS(control, BLACK_CI, text.c_str());
    // No action is skipped before the limit, so a list row equals the position in m.actions. The
    // handlers count on this when they pass the row to Get_Model_Einwirkung_At.
    if (m.actions[i] == action) *row = static_cast<int>(i);
  }
}

// Finds the row of a kind among those offered: with 0, 1 and 999 on offer, kind 999 is row 2. A
// kind not on offer gives row 0, which affects the display but leaves the record alone.
int Einwpanel_Kind_Row(const std::vector<int>& offered, int kind) {
  for (size_t i = 0; i < offered.size(); ++i)
    if (offered[i] == kind) return static_cast<int>(i);
  return 0;
}

// Climbs from f through its parents looking for ancestor; f counts as below itself. The guard ends
// the walk after 10000 steps should the parent chain ever form a ring.
bool Einwpanel_Below(const Einwirk_Model_Ordner* f, const Einwirk_Model_Ordner* ancestor) {
  for (int guard = 0; f && guard < 10000; ++guard, f = f->parent)
    if (f == ancestor) return true;
  return false;
}

// Switches off the controls of every panel, whichever was showing, so that a Show function can
// start from a blank area without knowing its predecessor.
void Einwpanel_Hide_All() {
  auto& p = g_einwpanel;
  const int action[] = {p.a_number, p.a_name, p.a_ec2, p.a_ec2_info, p.a_auto, p.a_kled, p.a_kled_info};
  for (int h : action) Einwpanel_Activity(h, 0);
  for (int h : p.a_class) Einwpanel_Activity(h, 0);
  for (int h : p.a_sub) Einwpanel_Activity(h, 0);
  const int others[] = {p.f_name, p.f_action, p.f_parent, p.f_kind, p.f_sub, p.l_number, p.l_name, p.l_action,
                        p.l_keine, p.l_folder, p.l_kind, p.i_number, p.i_name, p.i_eigen, p.i_ecc, p.i_creep};
  for (int h : others) Einwpanel_Activity(h, 0);
  for (int h : p.l_group) Einwpanel_Activity(h, 0);
  for (int h : p.i_kind) Einwpanel_Activity(h, 0);
  // The table has its own activity call and does not pass through Einwpanel_Activity, hence the
  // separate test of its handle.
  if (p.i_table > 0) Set_Activity_of_Tabel(p.i_table, 0);
}

// Reads the imperfection's pairs back from its table.
void Einwpanel_Take_Pairs() {
  auto& p = g_einwpanel;
  Einwirk_Model_Imperfektion* imp = Einwpanel_Model().current_imperfection;
  // Needs current_imperfection still set, so callers must run this before they clear the pointer.
  // Without a selected imperfection or a table nothing is changed.
  if (!imp || p.i_table <= 0) return;
  const int n = Inquire_Tabel_Length(p.i_table);
  // The vectors are sized with at least 0, since a negative length converted to size_t would ask
  // for a huge allocation.
  std::vector<double> lc(static_cast<size_t>(std::max(n, 0))), factor(static_cast<size_t>(std::max(n, 0)));
  Get_Doub_Column_of_Tabel(p.i_table, 0, lc.data(), n);
  Get_Doub_Column_of_Tabel(p.i_table, 1, factor.data(), n);
  // The pairs are replaced as a whole, in table order; an empty table leaves the imperfection
  // without pairs. Load case numbers come back as doubles and are rounded, 12.0 to 12.
  imp->pairs.clear();
  for (int i = 0; i < n; ++i) imp->pairs.push_back({static_cast<int>(std::lround(lc[i])), factor[i]});
}

}  // namespace

namespace einwsheet_internal {

// Coordinates are relative to the panel origin and sheet top. Colour 0 selects the call without a
// colour, so colour index 0 cannot be requested through this parameter.
void Panel_Text(int x, int y, const char* text, int colour) {
  if (!Einwpanel_Running()) return;
  if (colour)
    Draw_Funny_Colored_Text_to_PS(g_einwpanel.px + x, g_einwpanel.y0 + y, text, 4096, 2, colour);
  else
    Draw_Funny_Text_to_PS(g_einwpanel.px + x, g_einwpanel.y0 + y, text, 4096, 2);
}

int Panel_Grey() { return Nearest_RGB_Color(140, 140, 140); }

void Panel_Button_Picture(int x, int y, const PS_Raster* face) {
  if (!Einwpanel_Running()) return;
  Draw_Button_Picture_to_PS(g_einwpanel.px + x, g_einwpanel.y0 + y, face);
}

// The head comes out symmetrical for horizontal and vertical shafts, the two cases used here.
// Pointing left to (270, 217), dx is 1 and dy is 0, so the strokes end at (275, 221) and (275,
// 213).
void Panel_Arrow(int x1, int y1, int x2, int y2) {
  if (!Einwpanel_Running()) return;
  const int ax = g_einwpanel.px + x1, ay = g_einwpanel.y0 + y1;
  const int bx = g_einwpanel.px + x2, by = g_einwpanel.y0 + y2;
  // The head at (x2, y2): two strokes of 5 pixels back along the shaft.
  const int dx = bx > ax ? -1 : (bx < ax ? 1 : 0), dy = by > ay ? -1 : (by < ay ? 1 : 0);
  int colour = 0;
  // The foreground colour is read first and put back after drawing, so later drawing is not left
  // in black.
  pxQFgc(&colour);
  pxFgc(BLACK_CI);
  pxLine(ax, ay, bx, by);
  pxLine(bx, by, bx + 5 * dx + 4 * dy, by + 5 * dy + 4 * dx);
  pxLine(bx, by, bx + 5 * dx - 4 * dy, by + 5 * dy - 4 * dx);
  pxFgc(colour);
  pxFlsh();
}

// Here too the foreground colour is saved and restored around the drawing call.
void Panel_Tree_Picture(int x, int y, int kind) {
  if (!Einwpanel_Running()) return;
  int colour = 0;
  pxQFgc(&colour);
  Draw_TreeViewImage(Tree_Picture(kind), g_einwpanel.px + x, g_einwpanel.y0 + y, BLACK_CI);
  pxFgc(colour);
  pxFlsh();
}

void Panel_Line(int y) {
  if (!Einwpanel_Running()) return;
  Draw_Funny_Line_to_PS(g_einwpanel.px + 274, g_einwpanel.y0 + y, g_einwpanel.px + 537, g_einwpanel.y0 + y, 1);
}

// Erases texts, lines and pictures, which are plain drawing and do not disappear when the controls
// are hidden.
void Clear_Panel_Area() {
  if (!Einwpanel_Running()) return;
  Clear_Area_of_PS(g_einwpanel.px + 263, g_einwpanel.y0 + 73, g_einwpanel.px + 545, g_einwpanel.y0 + 478);
}

void Hide_Current_Panels() {
  // Must stay first: the table's edits belong to current_imperfection, which is cleared a few
  // lines below. Later they would be lost.
  Einwpanel_Take_Pairs();
  Einwirk_Model& m = Einwpanel_Model();
  // Clearing all pointers ensures that at most one panel has a current object. Each Show function
  // calls this at its start and sets its own pointer at the end.
  m.current_action = nullptr;
  m.current_folder = nullptr;
  m.current_load_case = nullptr;
  m.current_imperfection = nullptr;
  m.unassigned_selected = 0;
  if (!Einwpanel_Running()) return;
  Einwpanel_Hide_All();
  Clear_Panel_Area();
}

// Takes the ids of the selected action, load case and imperfection, with -1 for none. A load case
// is remembered together with its action, an imperfection alone.
void Set_Selection(int action, int load_case, int imperfection) {
  Remember_Einwirkung_Id(action);
  Remember_Lastfall_Id(load_case);
  Remember_Imperfektion_Id(imperfection);
}

// Uses the kind numbers that the handlers also pass to Rebuild_And_Show: 0 action, 1 load case, 2
// imperfection, 5 folder. Other kinds, and fields not yet built, give 0.
int Panel_Name_Field(int kind) {
  switch (kind) {
    case 0:
      return g_einwpanel.a_name;
    case 1:
      return g_einwpanel.l_name;
    case 2:
      return g_einwpanel.i_name;
    case 5:
      return g_einwpanel.f_name;
    default:
      return 0;
  }
}

}  // namespace einwsheet_internal

using namespace einwsheet_internal;

// --- Display norms and texts --------------------------------------------------------

const char* Display_Norm_Name(int norm) {
  static const char* const kNames[6] = {"DIN 1055-100 bzw. Eurocode", "Eurocode", "DIN 18800", "DIN 1045 (1988)",
                                        "DIN 1052 (1988)", "DIN 1072 bzw. Brückenbau"};
  return norm >= 0 && norm < 6 ? kNames[norm] : "?????";
}

// Covers 0 to 4; the bridge norm 5 gets an empty text, like any number out of range.
const char* Display_Norm_Overview_Name(int norm) {
  static const char* const kNames[5] = {"(DIN 1055-100)", "(Eurocode)", "(DIN 18800)", "(DIN 1045 '88)",
                                        "(DIN 1052 '88)"};
  return norm >= 0 && norm < 5 ? kNames[norm] : "";
}

// Describes class c and subclass s, both counted from 1, in the wording of the current display
// norm. The result lives in a shared buffer, so a caller that needs two texts at once must copy
// the first.
const char* Einwirkung_Category_Text(int c, int s) {
  (void)kEinwpanelRegistered;
  // Entry 0 is a null placeholder because subclasses start at 1; the branches below test s before
  // indexing.
  static const char* const kVariable[12] = {nullptr,
                                            "veränderliche Nutzlasten in Wohn-, Büroräumen",
                                            "veränderliche Nutzlasten in Versammlungs-, Verkaufsräumen",
                                            "veränderliche Nutzlasten in Lagerräumen",
                                            "veränderliche Verkehrslasten - Fahrzeuge bis 30 kN",
                                            "veränderliche Verkehrslasten - Fahrzeuge bis 160 kN",
                                            "veränderliche Dachlasten",
                                            "veränderliche Schneelasten",
                                            "veränderliche Windlasten",
                                            "veränderliche Temperaturlasten",
                                            "veränderliche Baugrundsetzungen",
                                            "sonstige veränderliche Einwirkungen"};
  // Stays in place for combinations the norm has no wording for, such as class 4 with subclass 3
  // in view 0.
  const char* text = "????????";
  const char* accidental = "Sonderlast für außergewöhnliche Bemessungssituation";
  switch (Code_View()) {
    case 0:
      // Only in this view do classes 3, 4, 5 and 7 have texts of their own. Class 4 is further
      // split by subclasses 9, 10 and 11.
      if (c == 1) text = "ständige Lasten";
      else if (c == 2 && s >= 1 && s <= 11) text = kVariable[s];
      else if (c == 3) text = "Flüssigkeitsdruck/Maschinenlasten (\xC0=1.35)";
      else if (c == 4 && s == 9) text = "Zwang aus Temperatur";
      else if (c == 4 && s == 10) text = "Zwang aus Baugrundsetzungen";
      else if (c == 4 && s == 11) text = "Zwang aus sonstigen Einwirkungen";
      else if (c == 5) text = "Vorspannung";
      else if (c == 6) text = accidental;
      else if (c == 7) text = "Erdbebenlast";
      break;
    case 1:
      // Classes 2 to 5 all read as variable here. Subclasses 1, 2, 3, 7 and 8 keep their own text
      // and the rest up to 11 share one: class 3 with subclass 5 gives "sonstige veränderliche
      // Einwirkungen".
      if (c == 1) text = "ständige Lasten";
      else if (c >= 2 && c <= 5 && (s == 1 || s == 2 || s == 3 || s == 7 || s == 8)) text = kVariable[s];
      else if (c >= 2 && c <= 5 && s >= 4 && s <= 11) text = "sonstige veränderliche Einwirkungen";
      else if (c == 6) text = accidental;
      break;
    case 2:
      // The subclass plays no part in this view nor in the two after it; the class alone decides.
      if (c == 1) text = "ständige Lasten";
      else if (c >= 2 && c <= 5) text = "veränderliche Lasten";
      else if (c == 6) text = accidental;
      break;
    case 3:
      // Class 6 is listed as variable here, since this norm has no accidental class, while class 4
      // keeps its own text.
      if (c == 1) text = "ständige Lasten";
      else if (c == 2 || c == 3 || c == 5 || c == 6) text = "veränderliche Lasten";
      else if (c == 4) text = "Zwangslasten";
      break;
    case 4:
      if (c == 1) text = "ständige Lasten";
      else if (c >= 2 && c <= 6) text = "veränderliche Lasten";
      break;
    default:
      // Bridges define no category texts: none is shown.
      text = "";
      break;
  }
  std::snprintf(g_einwpanel.category, sizeof g_einwpanel.category, "%s", text);
  return g_einwpanel.category;
}

// The text is kept in a static string, so the returned pointer holds until the next call. A null
// folder or a subtype outside 0..26 gives the text with question marks.
const char* Brueckenbau_Kind_Text(const Einwirk_Model_Ordner* folder) {
  static std::string text;
  const int k = folder ? folder->subtype : -1;
  text = k >= 0 && k <= 26 ? std::string("Brückenbau: ") + kEinwpanelSubtypes[k] : "Brückenbau:  ??? ";
  return text.c_str();
}

const char* Ordner_Kind_Text(const Einwirk_Model_Ordner* folder) {
  // No folder means the top level, where elements are combined additively.
  if (!folder) return "additiv";
  switch (folder->kind) {
    case 0:
      return "allgemein additiv";
    case 1:
      return "allgemein alternativ";
    case 2:
      return Brueckenbau_Kind_Text(folder);
    case 999:
      return "additiv (abschnittsweise aufzuteilen)";
    default:
      return "??";
  }
}

// Short names for the kind list. Unlike Ordner_Kind_Text this takes the bare kind and does not
// spell out the bridge subtype.
const char* Ordner_Kind_Name(int kind) {
  switch (kind) {
    case 0:
      return "allgemein additiv";
    case 1:
      return "allgemein alternativ";
    case 2:
      return "brückenbauspezifisch";
    case 999:
      return "aufteilen";
    default:
      return "?????";
  }
}

// Load case kinds are numbered differently from folder kinds: additive is 1 and alternative 2,
// where folders use 0 and 1. Only 999 means the same in both.
const char* Lastfall_Kind_Name(int kind) {
  switch (kind) {
    case 1:
      return "additiv";
    case 2:
      return "alternativ";
    case 999:
      return "aufteilen";
    default:
      return "?????";
  }
}

// Groups count from 0 here, while a load case stores 1 to 10; its group 10 is index 9. The first
// three characters of the stored label are skipped, and the pointer leads into the model itself.
const char* Get_Alt_Group_Text(int group) {
  if (group < 0 || group > 9) return "";
  return Einwpanel_Model().group_names[group] + 3;
}

// Replaces the name behind the three leading characters, which stay as they are. Returns 0 for a
// group outside 0..9; a null text empties the name.
int Set_Alt_Group_Text(int group, const char* text) {
  if (group < 0 || group > 9) return 0;
  char* target = Einwpanel_Model().group_names[group] + 3;
  // strncpy adds no terminator when the text has 41 characters or more, so the next line sets it.
  // With the leading part, a label takes up to 45 bytes.
  std::strncpy(target, text ? text : "", 41);
  target[41] = '\0';
  return 1;
}

// --- Action panel -----------------------------------------------------------------

void Update_Category_Labels(int) {
  const int norm = Code_View();
  // The accidental class in red, the earthquake class in blue, the others
  // in black (a radio button has no background of its own).
  const int class_colour[7] = {BLACK_CI, BLACK_CI, BLACK_CI, BLACK_CI, BLACK_CI, Nearest_RGB_Color(200, 0, 0),
                               Nearest_RGB_Color(0, 0, 200)};
  for (int i = 0; i < 7; ++i)
    if (g_einwpanel.a_class[i] > 0) {
      Set_TextStyle_of_Button_PS(g_einwpanel.a_class[i], class_colour[i], GetVUKColor(-5));
      // Class radios are labels 0 to 6. A view outside 0..5 is labelled like view 2, which keeps
      // the table index in range.
      Add_Aligned_Connected_Text_to_Button_of_PS(g_einwpanel.a_class[i], Einwpanel_Label(norm >= 0 && norm <= 5 ? norm : 2, i), 2);
    }
  // The subclass radios continue the same numbering at 7, so subclass radio 0 takes label 7.
  for (int i = 0; i < 11; ++i)
    if (g_einwpanel.a_sub[i] > 0)
      Add_Aligned_Connected_Text_to_Button_of_PS(g_einwpanel.a_sub[i], Einwpanel_Label(norm >= 0 && norm <= 5 ? norm : 2, 7 + i), 2);
}

void Build_Einwirkung_Panel(int x, int y) {
  auto& p = g_einwpanel;
  // The origin is stored here and nowhere else. Every Panel_ drawing function depends on it, so
  // this panel must be built before any panel is shown.
  p.px = x;
  p.y0 = y;
  // The third argument of these calls is the id that later arrives in the event handler, here 19.
  // The field's three digits match the limit that the handler checks.
  p.a_number = Add_Float_to_PS(x + 271, y + 101, 19, 0, &p.v_number, "%3.0f", 3);
  p.a_name = Add_Text_to_PS(x + 329, y + 101, 20, 0, p.v_name, 24, 24);
  const int class_y[7] = {140, 155, 170, 185, 200, 215, 230};
  // All seven radios share v_class and each sets its own i + 1. Their texts are empty until
  // Update_Category_Labels fills them below.
  for (int i = 0; i < 7; ++i) p.a_class[i] = Add_Alternativ_Button_to_PS(x + 281, y + class_y[i], 21, 0, &p.v_class, i + 1, "");
  const int sub_y[11] = {259, 273, 287, 304, 318, 332, 349, 366, 383, 400, 417};
  for (int i = 0; i < 11; ++i) p.a_sub[i] = Add_Alternativ_Button_to_PS(x + 281, y + sub_y[i], 22, 0, &p.v_sub, i + 1, "");
  const Einwirk_Settings* s = Einwirk_Settings_State();
  // Without this setting the two controls are not created and their handles stay 0.
  if (s->ec2) {
    p.a_ec2 = Add_Logical_Button_to_PS(x + 281, y + 453, 23, 0, &p.v_ec2, "Schwingungserzeugend nach EC2");
    p.a_ec2_info = Add_Single_Button_to_PS(x + 500, y + 452, 33, 0, 0, "i", 0);
    Set_Comment_to_Button_PS(p.a_ec2_info, "Ermüdungsrelevanz nach Eurocode 2");
  }
  if (s->kled) {
    // The KLED row takes the EC2 row's place at 453 if that is absent and moves down to 479 if
    // both exist. Show_Einwirkung_Panel repeats this choice for the label, so change both
    // together.
    const int r = s->ec2 ? 479 : 453;
    p.a_auto = Add_Logical_Button_to_PS(x + 331, y + r, 42, 0, &p.v_auto, "auto");
    p.a_kled = Add_Stringlist_to_PS(x + 384, y + r - 2, 0, 37, 7, 5, 5, &p.v_kled);
    for (const char* k : kEinwpanelKled) Fill_Stringlist_of_PS(p.a_kled, BLACK_CI, k);
    p.a_kled_info = Add_Single_Button_to_PS(x + 500, y + r - 1, 38, 0, 0, "i", 0);
    Set_Comment_to_Button_PS(p.a_kled_info, "Klasse der Lasteinwirkungsdauer");
  }
  Update_Category_Labels(1);
  Einwpanel_Model().current_action = nullptr;
}

// Hides the action's controls alone and drops the selection, the latter even when the sheet is not
// running.
void Hide_Einwirkung_Panel() {
  auto& p = g_einwpanel;
  if (Einwpanel_Running()) {
    const int action[] = {p.a_number, p.a_name, p.a_ec2, p.a_ec2_info, p.a_auto, p.a_kled, p.a_kled_info};
    for (int h : action) Einwpanel_Activity(h, 0);
    for (int h : p.a_class) Einwpanel_Activity(h, 0);
    for (int h : p.a_sub) Einwpanel_Activity(h, 0);
    // The origin is 0 until the panel has been built. The area reaches down to 518 because the
    // KLED row can start at 479.
    if (p.px) Clear_Area_of_PS(p.px + 263, p.y0 + 73, p.px + 545, p.y0 + 518);
  }
  Einwpanel_Model().current_action = nullptr;
}

// Copies the action into the bound values, then activates what the current norm allows and draws
// the texts. The values have to be in place before the controls are activated. Null is ignored and
// leaves the present panel as it is.
void Show_Einwirkung_Panel(Einwirk_Model_Einwirkung* a) {
  if (!a) return;
  auto& p = g_einwpanel;
  Sheet& st = State();
  Hide_Current_Panels();
  p.v_number = a->number;
  std::memcpy(p.v_name, a->name, kModelNameSize);
  p.v_class = a->action_class;
  p.v_sub = a->subclass;
  // Kept in step with handler 22, so it holds the subclass last shown or chosen.
  st.next_subclass = a->subclass;
  p.v_ec2 = a->ec2;
  p.v_kled = a->kled;
  p.v_auto = a->kled_auto;
  if (Einwpanel_Running()) {
    const int norm = Code_View();
    const int cls = a->action_class;
    Einwpanel_Activity(p.a_number, 1);
    Einwpanel_Activity(p.a_name, 1);
    Panel_Text(270, 92, "Einwirkung   (Nummer und Bezeichnung)");
    Panel_Text(271, 92, "Einwirkung");  // once more, a pixel over: bold
    Einwpanel_Activity(p.a_class[0], 1);
    Einwpanel_Activity(p.a_class[1], 1);
    // In the bridge view the folders govern the combination. Classes 1, 2, 5 and 6 can be chosen
    // here, and the subclass, EC2 and KLED controls stay hidden as Hide_Current_Panels left them;
    // the text takes their place.
    if (norm == 5) {
      Panel_Text(303, 294, "Bei den Nachweisen im Brückenbau");
      Panel_Text(279, 315, "nach EC2-2, FB101/102 und DIN 1072/4227");
      Panel_Text(296, 336, "werden die überlagerungstechnischen");
      Panel_Text(308, 357, "Eigenschaften der Lastfälle allein");
      Panel_Text(310, 378, "über die Lastfallordner und deren");
      Panel_Text(292, 399, "brückenbauspezifischen Typisierungen");
      Panel_Text(376, 420, "gesteuert.");
      Panel_Line(241);
      Einwpanel_Activity(p.a_class[4], 1);
      Einwpanel_Activity(p.a_class[5], 1);
    } else {
      // Yields 1 or -1, not 0: radios that do not apply stay visible but locked.
      auto on = [](bool b) { return b ? 1 : -1; };
      // These conditions follow the labels: a class is usable where Einwpanel_Label has a text for
      // it. View 3, for instance, allows classes 1, 2 and 4.
      Einwpanel_Activity(p.a_class[2], on(norm == 0));
      Einwpanel_Activity(p.a_class[4], on(norm == 0));
      Einwpanel_Activity(p.a_class[6], on(norm == 0));
      Einwpanel_Activity(p.a_class[3], on(norm == 0 || norm == 3));
      Einwpanel_Activity(p.a_class[5], on(norm == 0 || norm == 1 || norm == 2));
      // av is for subclasses 1-3, 7 and 8, bv for 4-6, cv for 9 and 10, dv for 11. View 0 with
      // class 4 gives av = bv = -1 and cv = dv = 1, leaving 9, 10 and 11. View 1 with class 2
      // gives av = dv = 1 and bv = cv = -1, leaving 1, 2, 3, 7, 8 and 11.
      const int av = norm == 0 ? on(cls == 2) : norm == 1 ? on(cls != 1 && cls != 6) : -1;
      const int bv = norm == 1 ? -1 : av;
      const int cv = norm == 0 ? on(cls == 2 || cls == 4) : bv;
      const int dv = norm == 1 ? on(cls != 1 && cls != 6) : cv;
      const int sub[11] = {av, av, av, bv, bv, bv, av, av, cv, cv, dv};
      for (int i = 0; i < 11; ++i) Einwpanel_Activity(p.a_sub[i], sub[i]);
      Panel_Line(253);
      Panel_Line(128);
      const Einwirk_Settings* s = Einwirk_Settings_State();
      if (s->ec2 || s->kled) Panel_Line(440);
      Einwpanel_Activity(p.a_ec2, 1);
      Einwpanel_Activity(p.a_ec2_info, 1);
      if (s->kled) {
        Panel_Text(282, (s->ec2 ? 479 : 453) + 11, "KLED:");
        Einwpanel_Activity(p.a_auto, 1);
        // While "auto" is ticked the value follows class and subclass, so the list is locked.
        Einwpanel_Activity(p.a_kled, a->kled_auto ? -1 : 1);
        Einwpanel_Activity(p.a_kled_info, 1);
      }
      if (norm == 0) {
        const int colour = cls == 2 ? 0 : Panel_Grey();
        Panel_Text(301, 270, "Nutzlast:", colour);
        Panel_Text(301, 315, "Verkehrslast:", colour);
      } else if (norm == 1) {
        Panel_Text(301, 270, "Nutzlast", cls == 1 || cls == 6 ? Panel_Grey() : 0);
      }
      // View 0 labels all its radios and needs no such note; in these views some are blank.
      if (norm >= 1 && norm <= 4) {
        Panel_Text(431, 204, "nicht gekennzeichnete");
        Panel_Text(427, 215, "Einträge verhalten sich");
        Panel_Text(417, 226, "wie veränderliche Lasten!");
      }
      // These norms have no subclasses, so the text explains why the lower radios are locked.
      if (norm >= 2 && norm <= 4) {
        if (norm == 2) {
          Panel_Text(457, 164, "Einstellungen zur");
          Panel_Text(465, 175, "Festlegung der");
          Panel_Text(427, 186, "Teilsicherheitsbeiwerte");
          Panel_Text(350, 340, "nach DIN 18800 ist");
        } else {
          Panel_Text(472, 144, norm == 3 ? "DIN 1045 ('88)" : "DIN 1052 ('88)");
          Panel_Text(350, 340, norm == 3 ? "nach DIN 1045 ('88) ist" : "nach DIN 1052 ('88) ist");
        }
        Panel_Text(350, 351, "eine Klassifizierung ");
        Panel_Text(350, 362, "veränderlicher Lasten");
        Panel_Text(350, 373, "nicht erforderlich.");
      }
    }
  }
  // Set only now because Hide_Current_Panels above cleared it. Without it the event handler
  // ignores every input on this panel.
  Einwpanel_Model().current_action = a;
  Set_Selection(a->id, -1, -1);
  // Deleting is locked by the sheet's flag for actions or for the one action whose id is in
  // locked[0]. Load cases and imperfections use locked[1] and locked[2] in the same way.
  st.delete_lock = (st.flags & 0x2) || a->id == st.locked[0];
}

namespace einwsheet_internal {

void Einwirkung_Panel_Event(int id) {
  auto& p = g_einwpanel;
  // The two info buttons are answered before the test for a current action, since their texts do
  // not depend on one.
  if (id == 33) {
    Init_Message();
    Set_Message_Title("Ermüdungsrelevanz nach Eurocode 2");
    Fill_Message("Die Festlegung ist nur für den Ermüdungsnachweis");
    Fill_Message("nach Eurocode 2 (EN 1992-1) relevant!");
    Fill_Message(" ");
    Fill_Message("Aktivieren Sie das Kontrollkästchen, wenn die");
    Fill_Message("aktuell ausgewählte Einwirkung zu den zyklischen,");
    Fill_Message("zur Ermüdung führenden Einwirkungen gehört.");
    Draw_Message();
    return;
  }
  if (id == 38) {
    Init_Message();
    Set_Message_Title("Klasse der Lasteinwirkungsdauer");
    Fill_Message("Die Festlegung ist nur für den Tragfähigkeitsnachweis");
    Fill_Message("nach EC5 bzw. DIN 1052:2008-12 (Holzbau) relevant!");
    Fill_Message(" ");
    Fill_Message("Ordnen Sie der aktuell ausgewählten Einwirkung die");
    Fill_Message("Klasse der Lasteinwirkungsdauer (KLED) zu.");
    Draw_Message();
    return;
  }
  Einwirk_Model_Einwirkung* a = Einwpanel_Model().current_action;
  if (!a) return;
  // Recomputes the KLED from class and subclass while "auto" is on. Record and bound value are set
  // together so that list and action agree.
  auto kled_follow = [&] {
    if (!a->kled_auto) return;
    a->kled = Default_KLED_Class(a->action_class, a->subclass);
    p.v_kled = a->kled;
    Einwpanel_Activity(p.a_kled, -1);
  };
  switch (id) {
    case 19:
      if (p.v_number == a->number) return;
      // Zero and negative numbers are put back without a message, because the size check is not
      // reached. A number such as 1000 brings the message first.
      if (p.v_number <= 0 || Einwpanel_Number_Too_Large(p.v_number, 3, "Die Nummer der Einwirkung")) {
        p.v_number = a->number;
        Einwpanel_Activity(p.a_number, 1);
        return;
      }
      a->number = static_cast<int>(std::lround(p.v_number));
      // The lists take their rows from the model's order, so sorting has to come before the
      // rebuild.
      Sort_Model_Einwirkungen();
      Rebuild_And_Show(0, a, 0);
      return;
    case 20:
      if (Einwpanel_Take_Name(p.v_name, a->name, kModelNameSize - 1)) Rebuild_And_Show(0, a, 0);
      return;
    case 21: {
      if (p.v_class == a->action_class) return;
      a->action_class = p.v_class;
      // Must precede Show_Einwirkung_Panel, which copies the action's KLED into the bound value.
      // The panel is shown afresh because the class decides which subclasses are usable.
      kled_follow();
      Show_Einwirkung_Panel(a);
      const int norm = Code_View();
      // The note refers to the newer norms, views 0 to 2.
      if (norm >= 0 && norm <= 2 && (a->action_class == 6 || a->action_class == 7)) {
        Init_Message();
        Set_Message_Symbol(1, 0, 0, 0);
        const bool quake = a->action_class == 7;
        Fill_Message(quake ? "Erdbebenlasten sind der Untersuchung" : "Sonderlasten sind der Untersuchung");
        Fill_Message(quake ? "von Erdbeben vorbehalten!" : "von Katastrophenzuständen vorbehalten!");
        Fill_Message(" ");
        Fill_Message(quake ? "Werden Erdbebenlasten bei Lastkollektiven" : "Werden Sonderlasten bei Lastkollektiven");
        Fill_Message("oder Extremalbildungsvorschriften auf-");
        Fill_Message("geführt, so bewirken sie bei Anwendung");
        Fill_Message("der neuen Normen automatisch eine");
        Fill_Message(quake ? "Erdbebenbemessungssituation!" : "außergewöhnliche Bemessungssituation!");
        Draw_Message();
      }
      return;
    }
    // No redraw is needed: nothing else on the panel depends on the subclass except the KLED.
    case 22:
      if (p.v_sub == a->subclass) return;
      a->subclass = p.v_sub;
      State().next_subclass = p.v_sub;
      kled_follow();
      return;
    case 23:
      a->ec2 = p.v_ec2;
      return;
    case 37:
      a->kled = p.v_kled;
      return;
    case 42:
      a->kled_auto = p.v_auto;
      if (a->kled_auto) {
        kled_follow();
      } else {
        // Leaving "auto" keeps the class last computed and merely unlocks the list for manual
        // choice.
        Einwpanel_Activity(p.a_kled, 1);
      }
      return;
    default:
      return;
  }
}

}  // namespace einwsheet_internal

void Display_Options_Sheet() {
  auto& p = g_einwpanel;
  const Sheet& st = State();
  int x1, y1, x2, y2;
  Einw_Sheet_Frame(&p.options_x, &p.options_y, 255, 190, &x1, &y1, &x2, &y2);
  // Row of the present view among the norms on offer, or 0 if it is not among them. The list is
  // bound to this local variable, which works because the sheet runs and ends within this
  // function.
  int row = 0;
  for (size_t i = 0; i < st.norms.size(); ++i)
    if (st.norms[i] == Code_View()) row = static_cast<int>(i);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Darstellungsoptionen", 6, 1);
  Draw_Funny_Text_to_PS(x1 + 23, y1 + 63, "Die Eigenschaften der Einwirkungen", 4096, 2);
  Draw_Funny_Text_to_PS(x1 + 34, y1 + 79, "werden dargestellt, wie sie nach", 4096, 2);
  Draw_Funny_Text_to_PS(x1 + 62, y1 + 133, "berücksichtigt werden.", 4096, 2);
  const int list = Add_Stringlist_to_PS(x1 + 27, y1 + 92, 0, 3, 21, 6, 6, &row);
  for (int n : st.norms) Fill_Stringlist_of_PS(list, BLACK_CI, Display_Norm_Name(n));
  Add_Single_Button_to_PS(x1 + 16, y1 + 161, 2, 1, 0, SYMBOLIC_BREAK_RASTER, 0);
  Add_Help_to_PS(x1 + 115, y1 + 161, "XEINW_VIEW");
  Add_Single_Button_to_PS(x1 + 214, y1 + 161, 1, 1, 0, SYMBOLIC_OK_RASTER, 0);
  Set_Windows_Break_Button(2);
  msStCu(x1 + 24, y1 + 169);  // the pointer starts on "cancel"
  const int id = Run_Einw_Small_Sheet(&p.options_x, &p.options_y);
  // Id 1 is the OK button; any other way out leaves the view unchanged.
  if (id != 1) return;
  Set_Code_View(row >= 0 && row < static_cast<int>(st.norms.size()) ? st.norms[row] : 0);
  // The new view changes the labels and also which radios are usable, so a shown action needs its
  // whole panel again.
  Update_Category_Labels(0);
  if (Einwirk_Model_Einwirkung* a = Einwpanel_Model().current_action) Show_Einwirkung_Panel(a);
}

// --- Folder panel -----------------------------------------------------------------

void Build_Ordner_Panel(int x, int y) {
  auto& p = g_einwpanel;
  // Ids 24 to 28 belong to this panel; Other_Panel_Event tests for exactly this range. The origin
  // is not stored here but taken over from Build_Einwirkung_Panel.
  p.f_name = Add_Text_to_PS(x + 272, y + 101, 24, 0, p.v_fname, 31, 31);
  p.f_action = Add_Stringlist_to_PS(x + 272, y + 164, 0, 25, 29, 10, 10, &p.v_faction);
  p.f_parent = Add_Stringlist_to_PS(x + 272, y + 210, 0, 27, 29, 10, 10, &p.v_fparent);
  p.f_kind = Add_Stringlist_to_PS(x + 272, y + 300, 0, 26, 29, 10, 10, &p.v_fkind);
  p.f_sub = Add_Stringlist_to_PS(x + 272, y + 350, 0, 28, 29, 13, 27, &p.v_fsub);
  // The subtypes never change, so they are filled in once. The action, parent and kind lists are
  // refilled each time the panel is shown.
  for (const char* t : kEinwpanelSubtypes) Fill_Stringlist_of_PS(p.f_sub, BLACK_CI, t);
}

void Hide_Ordner_Panel() {
  auto& p = g_einwpanel;
  if (Einwpanel_Running()) {
    for (int h : {p.f_name, p.f_action, p.f_parent, p.f_kind, p.f_sub}) Einwpanel_Activity(h, 0);
    Clear_Panel_Area();
  }
  Einwpanel_Model().current_folder = nullptr;
}

void Show_Ordner_Panel(Einwirk_Model_Ordner* f) {
  if (!f) return;
  auto& p = g_einwpanel;
  Sheet& st = State();
  Einwirk_Model& m = Einwpanel_Model();
  Hide_Current_Panels();
  std::memcpy(p.v_fname, f->name, kModelOrdnerNameSize);
  p.v_fkind = Einwpanel_Kind_Row(st.folder_kinds, f->kind);
  p.v_fsub = f->subtype;
  // Row 0 stands for "no folder" and matches the first entry put into the list below.
  p.parent_rows.assign(1, nullptr);
  // The ordinal serves as a scratch value for the list row. Resetting it makes a parent that is
  // not listed fall back to row 0.
  for (auto* o : m.folders) o->ordinal = 0;
  if (Einwpanel_Running()) {
    Einwpanel_Fill_Action_List(p.f_action, &p.v_faction, f->action);
    Truncate_Stringlist_of_PS(p.f_parent, 0, 10);
    Fill_Stringlist_of_PS(p.f_parent, Nearest_Color_Index(0, 170, 0), "kein Lastfallordner");
    size_t total = 0;
    for (auto* o : m.folders) {
      // Offers folders of the same action, leaving out the folder itself and everything below it.
      // Choosing one of those as parent would close a ring.
      if (o->action != f->action || Einwpanel_Below(o, f)) continue;
      const std::string name = Einwpanel_Trim(o->name);
      if (total + name.size() > 2950) break;
      total += name.size();
      // Read before the push, so the first folder offered gets row 1, right after the "no folder"
      // entry.
      o->ordinal = static_cast<int>(p.parent_rows.size());
      p.parent_rows.push_back(o);
      Fill_Stringlist_of_PS(p.f_parent, BLACK_CI, name.c_str());
    }
    p.v_fparent = f->parent ? f->parent->ordinal : 0;
    Truncate_Stringlist_of_PS(p.f_kind, 0, 10);
    for (int k : st.folder_kinds) Fill_Stringlist_of_PS(p.f_kind, BLACK_CI, Ordner_Kind_Name(k));
    Einwpanel_Activity(p.f_name, 1);
    Einwpanel_Activity(p.f_action, 1);
    Einwpanel_Activity(p.f_parent, 1);
    // In the bridge view a folder is treated as kind 2 whatever it has stored; the record keeps
    // its own kind.
    const int kind = Code_View() == 5 ? 2 : f->kind;
    if (Code_View() == 5) {
      Einwpanel_Activity(p.f_kind, -1);
      Panel_Text(280, 313, "brückenbauspezifisch");
    } else {
      Einwpanel_Activity(p.f_kind, 1);
    }
    // The subtype has a meaning for kind 2 only, so otherwise the list is hidden, not just locked.
    Einwpanel_Activity(p.f_sub, kind == 2 ? 1 : 0);
    Panel_Text(272, 92, "Lastfallordnerbezeichnung");
    Panel_Line(132);
    Panel_Text(272, 156, "gehört zur Einwirkung");
    Panel_Text(272, 202, "in Lastfallordner");
    Panel_Line(241);
    Panel_Text(272, 274, "alle Elemente der nächsten Ebene in diesem");
    Panel_Text(272, 290, "Ordner verhalten sich überlagerungstechnisch");
    if (kind == 2) Panel_Text(272, 340, "und sind vom Typ");
    Panel_Line(400);
    Panel_Text(272, 420, "Dieser Ordner entspricht einer Extremierung");
    Panel_Text(272, 435, "seiner Elemente und ist vom Typ");
    // A nested folder takes its type from its parent, which is named here. At the top level the
    // type is additive.
    if (f->parent) {
      Panel_Text(272, 456, "siehe");
      Panel_Tree_Picture(321, 451, 5);
      Panel_Text(337, 456, Einwpanel_Trim(f->parent->name).c_str());
    } else {
      Panel_Text(468, 435, "additiv");
      Panel_Text(469, 435, "additiv");  // bold
    }
  }
  m.current_folder = f;
  Set_Selection(f->action ? f->action->id : -1, -1, -1);
  // Folders have no single locked id; the flag alone decides.
  st.delete_lock = (st.flags & 0x400) != 0;
}

// --- Load-case panel ---------------------------------------------------------------

void Build_Lastfall_Panel(int x, int y) {
  auto& p = g_einwpanel;
  p.l_number = Add_Float_to_PS(x + 272, y + 101, 29, 0, &p.v_lnumber, "%4.0f", 4);
  p.l_name = Add_Text_to_PS(x + 328, y + 101, 30, 0, p.v_lname, 24, 24);
  p.l_action = Add_Stringlist_to_PS(x + 272, y + 164, 0, 31, 29, 10, 10, &p.v_laction);
  p.l_keine = Add_Logical_Button_to_PS(x + 488, y + 145, 32, 0, &p.v_lkeine, "keine");
  p.l_folder = Add_Stringlist_to_PS(x + 272, y + 210, 0, 36, 29, 10, 10, &p.v_lfolder);
  p.l_kind = Add_Stringlist_to_PS(x + 350, y + 257, 0, 34, 10, 10, 10, &p.v_lkind);
  Einwirk_Model& m = Einwpanel_Model();
  // Radio g sets group g + 1 and carries the label at index g.
  for (int g = 0; g < 10; ++g)
    p.l_group[g] = Add_Alternativ_Button_to_PS(x + 276, y + 308 + 16 * g, 35, 0, &p.v_lgroup, g + 1, m.group_names[g]);
}

void Hide_Lastfall_Panel() {
  auto& p = g_einwpanel;
  if (Einwpanel_Running()) {
    for (int h : {p.l_number, p.l_name, p.l_action, p.l_keine, p.l_folder, p.l_kind}) Einwpanel_Activity(h, 0);
    for (int h : p.l_group) Einwpanel_Activity(h, 0);
    Clear_Panel_Area();
  }
  Einwpanel_Model().current_load_case = nullptr;
}

void Show_Lastfall_Panel(Einwirk_Model_Lastfall* lc) {
  if (!lc) return;
  auto& p = g_einwpanel;
  Sheet& st = State();
  Einwirk_Model& m = Einwpanel_Model();
  Hide_Current_Panels();
  p.v_lnumber = lc->number;
  std::memcpy(p.v_lname, lc->name, kModelNameSize);
  p.v_lkeine = lc->action ? 0 : 1;
  p.v_lkind = Einwpanel_Kind_Row(st.load_case_kinds, lc->kind);
  p.v_lgroup = lc->group;
  p.folder_rows.assign(1, nullptr);
  for (auto* o : m.folders) o->ordinal = 0;
  if (Einwpanel_Running()) {
    Einwpanel_Fill_Action_List(p.l_action, &p.v_laction, lc->action);
    // Without an action the list stands at row 0. The remembered row replaces it, so that
    // unticking "keine" assigns the former action.
    if (!lc->action) p.v_laction = p.remembered_action_row;
    Truncate_Stringlist_of_PS(p.l_folder, 0, 10);
    Fill_Stringlist_of_PS(p.l_folder, Nearest_Color_Index(0, 170, 0), "kein Lastfallordner");
    size_t total = 0;
    for (auto* o : m.folders) {
      // The second test matters for a load case without an action: folders that have none either
      // would otherwise compare equal and be offered.
      if (o->action != lc->action || !lc->action) continue;
      const std::string name = Einwpanel_Trim(o->name);
      if (total + name.size() > 2950) break;
      total += name.size();
      o->ordinal = static_cast<int>(p.folder_rows.size());
      p.folder_rows.push_back(o);
      Fill_Stringlist_of_PS(p.l_folder, BLACK_CI, name.c_str());
    }
    p.v_lfolder = lc->folder ? lc->folder->ordinal : 0;
    Truncate_Stringlist_of_PS(p.l_kind, 0, 10);
    for (int k : st.load_case_kinds) Fill_Stringlist_of_PS(p.l_kind, BLACK_CI, Lastfall_Kind_Name(k));
    // The group names can be edited in their own sheet, so the labels are set anew each time.
    for (int g = 0; g < 10; ++g) Add_Aligned_Connected_Text_to_Button_of_PS(p.l_group[g], m.group_names[g], 2);
    const int norm = Code_View();
    const bool keine = lc->action == nullptr;
    const int list = keine ? -1 : 1;
    Einwpanel_Activity(p.l_number, 1);
    Einwpanel_Activity(p.l_name, 1);
    // With flag 0x80 the box is usable only while the load case has no action: an action can be
    // assigned but not taken away.
    Einwpanel_Activity(p.l_keine, (st.flags & 0x80) ? (keine ? 1 : -1) : 1);
    Einwpanel_Activity(p.l_action, list);
    Einwpanel_Activity(p.l_folder, (st.flags & 0x400) ? -1 : list);
    // Inside a folder the folder's kind applies, and in the bridge view the kind is not used, so
    // the list is hidden in both cases.
    Einwpanel_Activity(p.l_kind, norm == 5 || lc->folder ? 0 : list);
    // Usable for a load case of kind 2 that has an action but no folder, outside the bridge view.
    // With kind 1 the radios are locked; in a folder or in the bridge view they are hidden.
    int group = keine ? (norm == 5 ? 0 : -1) : lc->folder ? 0 : norm == 5 ? 0 : lc->kind == 2 ? 1 : -1;
    for (int h : p.l_group) Einwpanel_Activity(h, group);
    Panel_Text(272, 92, "Lastfall   (Nummer und Bezeichnung)");
    Panel_Text(273, 92, "Lastfall");  // the object's word bold
    Panel_Line(241);
    Panel_Line(132);
    Panel_Text(272, 156, "gehört zur Einwirkung");
    Panel_Text(272, 202, "in Lastfallordner");
    if (keine || !lc->folder) {
      if (norm == 5) {
        Panel_Text(277, 271, "Ein Lastfall, der keinem brückenbau-");
        Panel_Text(277, 288, "spezifischen Lastfallordner zugeordnet");
        Panel_Text(277, 305, "ist, kann bei den Nachweisen nicht");
        Panel_Text(277, 322, "berücksichtigt werden!");
      } else {
        Panel_Text(277, 271, "Lastfalltyp:");
        Panel_Text(277, 301, "Gruppenzuordnung");
      }
    } else {
      Panel_Text(277, 268, "Lastfalltyp siehe Ordner");
      Panel_Tree_Picture(292, 285, 5);
      Panel_Text(307, 290, Einwpanel_Trim(lc->folder->name).c_str());
    }
  }
  m.current_load_case = lc;
  Set_Selection(lc->action ? lc->action->id : -1, lc->id, -1);
  st.delete_lock = (st.flags & 0x4) || lc->id == st.locked[1];
}

// --- Imperfection panel ------------------------------------------------------------

void Build_Imperfektion_Panel(int x, int y) {
  auto& p = g_einwpanel;
  p.i_number = Add_Float_to_PS(x + 272, y + 101, 39, 0, &p.v_inumber, "%4.0f", 4);
  p.i_name = Add_Text_to_PS(x + 328, y + 101, 40, 0, p.v_iname, 24, 24);
  p.i_kind[0] = Add_Alternativ_Button_to_PS(x + 383, y + 145, 41, 0, &p.v_ikind, 1, "manuell");
  p.i_kind[1] = Add_Alternativ_Button_to_PS(x + 458, y + 145, 41, 0, &p.v_ikind, 2, "Eigenwert");
  p.i_eigen = Add_Float_to_PS(x + 476, y + 230, 44, 0, &p.v_eigen, "%5.0f", 5);
  p.i_ecc = Add_Float_to_PS(x + 476, y + 260, 45, 0, &p.v_ecc, "%5.2f", 5);
  p.i_creep = Add_Float_to_PS(x + 476, y + 290, 46, 0, &p.v_creep, "%5.2f", 5);
  // Column 0 holds the load case and column 1 its factor. Einwpanel_Take_Pairs and
  // Show_Imperfektion_Panel address them by these numbers.
  p.i_table = Add_Tabel_to_PS(x + 420, y + 347, 8, -1);
  Add_Doub_Column_to_Tabel(p.i_table, x + 420, "%4.0f", 4, 1.0);
  Add_Doub_Column_to_Tabel(p.i_table, x + 476, "%5.3f", 5, 1.0);
  Set_Activity_of_Tabel(p.i_table, 0);
}

void Hide_Imperfektion_Panel() {
  auto& p = g_einwpanel;
  // Saves the table's edits while current_imperfection is still set.
  Einwpanel_Take_Pairs();
  if (Einwpanel_Running()) {
    for (int h : {p.i_number, p.i_name, p.i_eigen, p.i_ecc, p.i_creep, p.i_kind[0], p.i_kind[1]}) Einwpanel_Activity(h, 0);
    if (p.i_table > 0) Set_Activity_of_Tabel(p.i_table, 0);
    Clear_Panel_Area();
  }
  Einwpanel_Model().current_imperfection = nullptr;
}

void Show_Imperfektion_Panel(Einwirk_Model_Imperfektion* imp) {
  if (!imp) return;
  auto& p = g_einwpanel;
  Sheet& st = State();
  // Also writes open table edits back to the imperfection shown so far. When the same one is shown
  // again, that has to happen before its pairs are read below.
  Hide_Current_Panels();
  p.v_inumber = imp->number;
  std::memcpy(p.v_iname, imp->name, kModelNameSize);
  p.v_ikind = imp->kind;
  p.v_eigen = imp->eigenform;
  p.v_ecc = imp->eccentricity;
  p.v_creep = imp->creep;
  if (Einwpanel_Running()) {
    std::vector<double> lc, factor;
    for (const auto& pair : imp->pairs) {
      lc.push_back(pair.load_case);
      factor.push_back(pair.factor);
    }
    Fill_Doub_Column_of_Tabel(p.i_table, 0, lc.data(), static_cast<int>(lc.size()));
    Fill_Doub_Column_of_Tabel(p.i_table, 1, factor.data(), static_cast<int>(factor.size()));
    // A bit mask: bit 1 allows "manuell", bit 2 "Eigenwert". With 3 both are usable, with 1 only
    // the first.
    const int allowed = Einwirk_Settings_State()->imperfection_kinds;
    Einwpanel_Activity(p.i_number, 1);
    Einwpanel_Activity(p.i_name, 1);
    Einwpanel_Activity(p.i_kind[0], (allowed & 1) ? 1 : -1);
    Einwpanel_Activity(p.i_kind[1], (allowed & 2) ? 1 : -1);
    const int values = imp->kind == 2 ? 1 : -1;
    for (int h : {p.i_eigen, p.i_ecc, p.i_creep}) Einwpanel_Activity(h, values);
    Set_Activity_of_Tabel(p.i_table, values);
    Panel_Line(174);
    Panel_Line(132);
    Panel_Text(272, 92, "Imperfektion   (Nummer und Bezeichnung)");
    Panel_Text(273, 92, "Imperfektion");  // the object's word bold
    Panel_Text(272, 156, "Imperfektionstyp");
    // The eigenform's values only count for kind 2: greyed otherwise.
    const int colour = imp->kind == 2 ? 0 : Panel_Grey();
    Panel_Text(276, 199, "Knickform zur Berücksichtigung", colour);
    Panel_Text(276, 213, "des Kriechens im Stahlbetonbau", colour);
    Panel_Text(276, 243, "ausgewählte Eigenform  . . . . . . .", colour);
    Panel_Text(276, 267, "zusätzliche Ausmitte für", colour);
    Panel_Text(276, 280, "Knickfigur in m  . . . . . . . . . . . . . .", colour);
    Panel_Text(276, 303, "Kriechzahl für Dauerlast . . . . . . .", colour);
    Panel_Text(423, 337, "Lastfall", colour);
    Panel_Text(485, 337, "Faktor", colour);
    Panel_Text(276, 385, "Lastkollektiv, das", colour);
    Panel_Text(276, 399, "die kriecherzeugende", colour);
    Panel_Text(276, 413, "Dauerlast repräsentiert", colour);
  }
  Einwpanel_Model().current_imperfection = imp;
  Set_Selection(-1, -1, imp->id);
  st.delete_lock = (st.flags & 0x8) || imp->id == st.locked[2];
}

// --- The two panels without an object ------------------------------------------------

void Show_Unassigned_Panel() {
  Hide_Current_Panels();
  Panel_Text(310, 145, "Dieser Ordner enthält Lastfälle");
  Panel_Text(310, 160, "ohne Einwirkungszuordnung. Diese");
  Panel_Text(310, 175, "werden von den Nachweisen ignoriert.");
  // The node's own picture in the tree: the "Ordner" the text talks about.
  Panel_Tree_Picture(290, 145, 8);
  Panel_Text(310, 220, "Klicken Sie auf das Mülleimersymbol,");
  Panel_Text(310, 235, "um den Ordner mit all seinen Last-");
  Panel_Text(310, 250, "fällen zu löschen. Bedenken Sie, dass");
  Panel_Text(310, 265, "dabei gegebenenfalls auch die den");
  Panel_Text(310, 280, "Lastfällen zugeordneten Lastbilder");
  Panel_Text(310, 295, "verloren gehen.");
  // Has to follow Hide_Current_Panels, which resets it to 0.
  Einwpanel_Model().unassigned_selected = 1;
  Set_Selection(-1, -1, -1);
  // Unlocked because this folder may be deleted as a whole, as the text explains.
  State().delete_lock = 0;
}

void Show_Empty_Panel() {
  Hide_Current_Panels();
  Panel_Text(325, 145, "Klicken Sie auf den nebenstehend");
  Panel_Text(325, 160, "dargestellten Button, um eine");
  Panel_Text(325, 175, "neue Einwirkung zu erzeugen.");
  // The new-action button's picture centred at (305, 145), an arrow from it
  // up towards the button row.
  const PS_Raster* face = Sheet_Button_Face(Sheet_Pictogram::kNewAction);
  // The margins of 10 and 12 are added to the face's size before centring. A face 20 high gives
  // 145 - 15 = 130, and the arrow then runs from 126 up to 95.
  const int top = 145 - (face->height + 10) / 2;
  Panel_Button_Picture(305 - (face->width + 12) / 2, top, face);
  Panel_Arrow(305, top - 4, 305, 95);
  // Pointing to the tree makes sense only if it already holds an action to click.
  if (!Einwpanel_Model().actions.empty()) {
    Panel_Text(325, 220, "Klicken Sie im Baumfenster auf");
    Panel_Text(325, 235, "eine der bereits eingerichteten");
    Panel_Text(325, 250, "Einwirkungen, um ihre Eigenschaften");
    Panel_Text(325, 265, "zu bearbeiten.");
    Panel_Arrow(315, 217, 270, 217);
  }
  Set_Selection(-1, -1, -1);
  // Nothing is selected here, so there is nothing to delete.
  State().delete_lock = 1;
}

// --- Handlers of the folder, load-case and imperfection panels ---------------------------

namespace einwsheet_internal {

void Other_Panel_Event(int id) {
  auto& p = g_einwpanel;
  Einwirk_Model& m = Einwpanel_Model();
  Sheet& st = State();
  // The object that is current and the id range together pick the block. An id that belongs to
  // another panel therefore has no effect on this folder.
  if (Einwirk_Model_Ordner* f = m.current_folder; f && id >= 24 && id <= 28) {
    switch (id) {
      case 24:
        if (Einwpanel_Take_Name(p.v_fname, f->name, kModelOrdnerNameSize - 1)) Rebuild_And_Show(5, f, 0);
        return;
      case 25: {
        const int row = Model_Position(f->action);
        // A folder with an action stops here if its row is unchanged. One without goes on even at
        // row 0: the list shows that row by default, so picking it is a real choice.
        if (p.v_faction == (f->action ? row : (m.actions.empty() ? -1 : 0)) && (f->action || m.actions.empty())) return;
        f->action = Get_Model_Einwirkung_At(p.v_faction);
        Set_Ordner_Einwirkung_Below(f);
        // A parent must belong to the same action, so the old one no longer fits after the change.
        f->parent = nullptr;
        Rebuild_And_Show(5, f, 0);
        return;
      }
      case 26: {
        const int kind = p.v_fkind >= 0 && p.v_fkind < static_cast<int>(st.folder_kinds.size()) ? st.folder_kinds[p.v_fkind] : 0;
        f->kind = kind;
        st.next_folder_kind = kind;
        // Shown again because the subtype list and its caption depend on the kind.
        Show_Ordner_Panel(f);
        return;
      }
      case 27: {
        // Row 0 and rows outside the list mean no parent. The rows are those filled by the last
        // Show_Ordner_Panel.
        Einwirk_Model_Ordner* parent =
            p.v_fparent > 0 && p.v_fparent < static_cast<int>(p.parent_rows.size()) ? p.parent_rows[p.v_fparent] : nullptr;
        if (parent == f->parent) return;
        f->parent = parent;
        Rebuild_And_Show(5, f, 0);
        return;
      }
      case 28:
        f->subtype = p.v_fsub;
        return;
    }
  }
  if (Einwirk_Model_Lastfall* lc = m.current_load_case; lc && id >= 29 && id <= 36) {
    switch (id) {
      case 29:
        if (p.v_lnumber == lc->number) return;
        if (p.v_lnumber <= 0 || Einwpanel_Number_Too_Large(p.v_lnumber, 4, "Die Nummer des Lastfalls")) {
          p.v_lnumber = lc->number;
          Einwpanel_Activity(p.l_number, 1);
          return;
        }
        lc->number = static_cast<int>(std::lround(p.v_lnumber));
        Sort_Model_Lastfaelle();
        Rebuild_And_Show(1, lc, 0);
        return;
      case 30:
        if (Einwpanel_Take_Name(p.v_lname, lc->name, kModelNameSize - 1)) Rebuild_And_Show(1, lc, 0);
        return;
      case 31: {
        const int row = lc->action ? Model_Position(lc->action) : 0;
        if (lc->action && p.v_laction == row) return;
        // With no actions in the model there is nothing to assign.
        if (!lc->action && m.actions.empty()) return;
        lc->action = Get_Model_Einwirkung_At(p.v_laction);
        // The folder belonged to the previous action and would contradict the new one.
        lc->folder = nullptr;
        Rebuild_And_Show(1, lc, 0);
        return;
      }
      case 32:
        if (p.v_lkeine) {
          // The row is -1 if the action did not fit into the list; it is raised to 0 so that a
          // valid row is remembered.
          p.remembered_action_row = std::max(0, p.v_laction);
          lc->action = nullptr;
          lc->folder = nullptr;
          Init_Message();
          Set_Message_Title("Warnung");
          Set_Message_Symbol(1, 0, 0, 0);
          Fill_Message("Ein Lastfall ohne");
          Fill_Message("Einwirkungszuordnung");
          Fill_Message("kann bei den Nachweisen");
          Fill_Message("nicht berücksichtigt werden!");
          Draw_Message();
        } else {
          // v_laction holds the remembered row or whatever the locked list showed, so this
          // restores the earlier assignment.
          lc->action = Get_Model_Einwirkung_At(p.v_laction);
        }
        Rebuild_And_Show(1, lc, 0);
        return;
      case 34: {
        const int kind =
            p.v_lkind >= 0 && p.v_lkind < static_cast<int>(st.load_case_kinds.size()) ? st.load_case_kinds[p.v_lkind] : 0;
        if (kind == lc->kind) return;
        lc->kind = kind;
        st.next_load_case_kind = kind;
        // The group radios are usable for kind 2 only, so the panel is drawn again.
        Show_Lastfall_Panel(lc);
        return;
      }
      case 35:
        if (p.v_lgroup == lc->group) return;
        lc->group = p.v_lgroup;
        st.next_load_case_group = p.v_lgroup;
        return;
      case 36: {
        Einwirk_Model_Ordner* folder =
            p.v_lfolder > 0 && p.v_lfolder < static_cast<int>(p.folder_rows.size()) ? p.folder_rows[p.v_lfolder] : nullptr;
        if (folder == lc->folder) return;
        lc->folder = folder;
        Rebuild_And_Show(1, lc, 0);
        return;
      }
      default:
        return;
    }
  }
  if (Einwirk_Model_Imperfektion* imp = m.current_imperfection; imp && id >= 39 && id <= 47) {
    switch (id) {
      case 39:
        if (p.v_inumber == imp->number) return;
        if (p.v_inumber <= 0 || Einwpanel_Number_Too_Large(p.v_inumber, 4, "Die Nummer der Imperfektion")) {
          p.v_inumber = imp->number;
          Einwpanel_Activity(p.i_number, 1);
          return;
        }
        imp->number = static_cast<int>(std::lround(p.v_inumber));
        Sort_Model_Imperfektionen();
        Rebuild_And_Show(2, imp, 0);
        return;
      case 40:
        if (Einwpanel_Take_Name(p.v_iname, imp->name, kModelNameSize - 1)) Rebuild_And_Show(2, imp, 0);
        return;
      case 41:
        imp->kind = p.v_ikind;
        // Showing the panel again locks or unlocks the eigenform values, and saves the table's
        // edits on the way.
        Show_Imperfektion_Panel(imp);
        if (imp->kind == 2 && !st.eigenwert_hint_shown) {
          // Set before the message, so the long note appears once and not at each change of kind.
          st.eigenwert_hint_shown = 1;
          Init_Message();
          Fill_Message("Hinweis zum Imperfektionstyp \"Eigenwert\" bei Stahlbetonnachweisen:");
          Fill_Message(" ");
          Fill_Message("Beim Imperfektionstyp \"Eigenwert\" wird eine Vorverformung ermittelt,");
          Fill_Message("mit der die Auswirkung des Kriechens beim Knicknachweis berücksichtigt");
          Fill_Message("werden kann. Wir empfehlen stattdessen, Kriechen über die Modifikation");
          Fill_Message("der Spannungs-Dehnungslinie (entspr. EC 2, 3.1.4) zu berücksichtigen.");
          Fill_Message(" ");
          Fill_Message("Zur Aktivierung siehe Stabbezogene Bemessungsoptionen, Register Eurocode 2,");
          Fill_Message("Schalttafel \"Kriechen und Schwinden\". Diese gilt dann auch für die");
          Fill_Message("Gebrauchtstauglichkeitsnachweise und berücksichtigt zudem den Schwindeinfluss.");
          Fill_Message(" ");
          Fill_Message("Auf keinen Fall sollten beide Ansätze gleichzeitig verwendet werden!");
          Draw_Message();
        }
        return;
      case 44:
        imp->eigenform = static_cast<int>(std::lround(p.v_eigen));
        return;
      case 45:
        imp->eccentricity = p.v_ecc;
        return;
      case 46:
        imp->creep = p.v_creep;
        return;
      // The remaining ids of the range, 42, 43 and 47, lead to the pairs being read back from the
      // table.
      default:
        Einwpanel_Take_Pairs();
        return;
    }
  }
}

}  // namespace einwsheet_internal

// --- Names of the alternative groups ---------------------------------------------------

void Alt_Group_Names_Sheet() {
  auto& p = g_einwpanel;
  Einwirk_Model& m = Einwpanel_Model();
  int x1, y1, x2, y2;
  Einw_Sheet_Frame(&p.groups_x, &p.groups_y, 387, 237, &x1, &y1, &x2, &y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Bezeichnungen der alternativen Gruppen", 8, 1);
  const int table = Add_Tabel_to_PS(x1 + 10, y1 + 43, 10, 10);
  const int letters = Add_Text_Column_to_Tabel(table, x1 + 10, 1);
  const int names = Add_Text_Column_to_Tabel(table, x1 + 41, 40);
  std::vector<std::string> letter_texts, name_texts;
  for (int g = 0; g < 10; ++g) {
    // Rows 0 to 9 become the letters A to J.
    letter_texts.emplace_back(1, static_cast<char>('A' + g));
    name_texts.emplace_back(m.group_names[g] + 3);
  }
  // The pointers are collected only after both string vectors are complete. Growing a vector can
  // move its strings and would leave earlier pointers dangling.
  std::vector<const char*> lp, np;
  for (int g = 0; g < 10; ++g) {
    lp.push_back(letter_texts[g].c_str());
    np.push_back(name_texts[g].c_str());
  }
  Fill_Text_Column_of_Tabel(table, letters, lp.data(), 10);
  Fill_Text_Column_of_Tabel(table, names, np.data(), 10);
  // The letters only label the rows: not editable, yet drawn in black.
  Set_Tabel_Column_Activity(table, letters, -1);
  Set_Column_Deactiv_Color(table, letters, BLACK_CI);
  Add_Single_Button_to_PS(x1 + 10, y1 + 209, 2, 1, 0, SYMBOLIC_BREAK_RASTER, 0);
  Add_Help_to_PS(x1 + 182, y1 + 210, "XEINW_ALTGROUPTEXT");
  Add_Single_Button_to_PS(x1 + 352, y1 + 209, 1, 1, 0, SYMBOLIC_OK_RASTER, 0);
  Set_Windows_Break_Button(2);
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);
  Activate_Prop_Sheet();
  msStCu(x1 + 18, y1 + 217);  // the pointer starts on "cancel"
  int id = 0;
  // Other ids from the sheet are ignored; the table is read once, after OK.
  do id = Edit_Prop_Sheet();
  while (id != 1 && id != 2 && id != 0);
  if (id == 1) {
    // Each name has 64 bytes of room here; Set_Alt_Group_Text then cuts it to 41 characters.
    std::vector<std::vector<char>> buffers(10, std::vector<char>(64, '\0'));
    std::vector<char*> bp;
    for (auto& b : buffers) bp.push_back(b.data());
    Get_Text_Column_of_Tabel(table, names, bp.data(), 64, 10);
    for (int g = 0; g < 10; ++g) {
      Set_Alt_Group_Text(g, Einwpanel_Trim(bp[g]).c_str());
      // The label must fit beside its radio.
      std::string label = m.group_names[g];
      Pop_RFont(4096);
      // Measures a text in pixels. The loop below drops characters from the end until the label is
      // at most 250 wide, stopping at the three leading characters.
      auto width = [](const std::string& t) {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        pxQTxX(t.c_str(), static_cast<int>(t.size()), &x1, &y1, &x2, &y2);
        return x2 - x1;
      };
      while (label.size() > 3 && width(label) > 250) label.pop_back();
      Push_RFont();
      // Shortens the stored label in place by ending it at the new length. If nothing was cut,
      // this rewrites the existing terminator.
      m.group_names[g][label.size()] = '\0';
    }
  }
  // Done after cancel as well, so the sheet reopens where the user moved it.
  p.groups_x += dx;
  p.groups_y += dy;
  Undefine_Prop_Sheet();
  // The radios of a shown load case carry these names and need the new labels.
  if (id == 1 && m.current_load_case) Show_Lastfall_Panel(m.current_load_case);
}
