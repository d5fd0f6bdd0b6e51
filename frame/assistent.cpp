/*
 * Runs a modal property sheet of nine pages that collects a member's sections, actions, loads,
 * imperfections and verifications and writes them as an input document. Run_Bauteil_Assistent owns
 * the event loop: clicks inside a page go to Af_Seite_Event, page changes go through
 * Af_Show_Seite, and the finish button leads to Write_Assistent_Dokument. User input lives in the
 * state returned by Assistent(), while g_af holds the load-case lists that the list fields point
 * into. Those lists must be built before the load and imperfection pages are shown, and those
 * pages must be cleared before the lists are rebuilt.
 */
#include "frame/assistent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "bexalib/editors.h"
#include "bexalib/imperf.h"
#include "bexalib/imperftool.h"
#include "bexalib/loadutil.h"
#include "bexalib/lload.h"
#include "bexalib/sload.h"
#include "btnfelka2/bemopseiten.h"
#include "calcrun/clcprep.h"
#include "frame/framestate.h"
#include "frame/globdat.h"
#include "frame/inpdoc.h"
#include "frame/objtree.h"
#include "frame/oliprops.h"
#include "frame/save.h"
#include "itools/compfile.h"
#include "itools/rounding.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/vukenv.h"
#include "platform/vukfmt.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"
#include "stbem/nachweistyp.h"
#include "tarvextr/exchange/einwedit.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadcase_text.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/nchwdata.h"
#include "tarvextr/exchange/nwaux.h"
#include "tarvextr/profiles/qdescr_text.h"
#include "tarvextr/profiles/qimport_liro.h"
#include "tarvextr/actions/tarvctx.h"
#include "vank/assistent.h"
#include "vank/editbeam.h"
#include "vuklib/form.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_events.h"
#include "vuklib/viewarea_items.h"

namespace {

// Control ids as returned by Edit_Prop_Sheet. The page areas get 100 + page, so 101 to 109, which
// keeps them clear of the button ids 4 to 8.
constexpr int kAfZurueck = 4, kAfHilfe = 5, kAfWeiter = 6, kAfFertig = 7, kAfSchliessen = 8;
constexpr int kAfSeitenFlaeche = 100;  // + page
constexpr int kAfFont = 0x1000;
constexpr int kAfBold = 0x1000 | kVaBold;
constexpr int kAfNameLaenge = 21;

// Indexed by page - 1, so the order must follow the page switch in Af_Show_Seite.
const char* const kAfSeitenTitel[kAssistentSeiten] = {
    "Anzahl der Abschnitte", "Abschnittslängen und Lagerbedingungen", "Querschnitt",
    "Einwirkungsstruktur",   "Standardlastbilder erzeugen",           "Imperfektionen",
    "Bemessungsoptionen",    "Nachweise anlegen",                     "Nachweise"};
const char* const kAfKlassen[3] = {"Tragfähigkeit", "Gebrauchstauglichkeit", "-"};
const char* const kAfModi[2] = {"linear", "nichtlinear"};

// The chosen load cases by number, so that a rebuilt list finds them again.
struct Af_Wahl {
  int permanent = -1, variable = -1;
  int imperfection[2] = {-1, -1};
};

// File-level state because view-area fields keep addresses into it. The entries in others and
// imperfections point at the strings in lists.names, so they hold good only until lists changes.
// The two active flags are int32_t copies of the bools in lists, since fields take their activity
// as an int32_t pointer.
struct Assistent_Frame_State {
  Assistent_Lastfalllisten lists;
  Af_Wahl chosen;
  std::vector<View_Area_List_Entry> others, imperfections;
  int32_t permanent_active = 0, variable_active = 0;
};
Assistent_Frame_State g_af;
// Hooks a reset that puts g_af back to its defaults, lists and choices included.
const int kAfRegistered = Register_State_Reset([] { g_af = Assistent_Frame_State{}; });

// Activity for fields that are always enabled. The fields take an address rather than a value, so
// the 1 needs static storage to outlive the function that builds the page.
int32_t* Af_Aktiv() {
  static int32_t one = 1;
  return &one;
}

// Any non-zero value of on sets the bit. The callers pass bits 2 and 29, giving the masks 0x4 and
// 0x20000000.
void Af_Set_Option_Bit(int& word, int bit, int on) { word = on ? (word | (1 << bit)) : (word & ~(1 << bit)); }

// The position of the number in the list, -1 when absent.
int Af_Index_Of(const Assistent_Lastfallliste& list, int number) {
  // With duplicate numbers the first position wins.
  const auto it = std::find(list.numbers.begin(), list.numbers.end(), number);
  return it == list.numbers.end() ? -1 : static_cast<int>(it - list.numbers.begin());
}

// Turns a list position from a page into the load case itself, going through its number. The range
// check also catches position 0 on an empty list, which Build_Assistent_Lastfalllisten leaves
// behind when there is nothing to choose.
Lastfall* Af_Chosen_Lastfall(const Assistent_Lastfallliste& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.numbers.size())) return nullptr;
  return Find_Lastfall_By_Number(Current_Einwirkungen(), list.numbers[index]);
}

// --- Pages on actions and verifications -----------------------------------

// The actions as an indented list.
void Add_Einwirkungen_Baum(int area, int x, int y) {
  const Einwirkungen* c = Current_Einwirkungen();
  View_Area_Add_Text(area, x, y, "Einwirkungen", kAfBold, BLACK_CI, 0);
  char label[200];
  for (int i = 0; i < Count_Einwirkungen(c); ++i) {
    const Einwirkung* a = Get_Einwirkung(c, i);
    y += 18;
    Einwirkung_Tree_Label(label, sizeof label, a);
    View_Area_Add_Text(area, x + 16, y, label, kAfFont, BLACK_CI, 0);
    for (int k = 0; k < Count_Lastfaelle_Of_Einwirkung(a); ++k) {
      y += 18;
      Lastfall_Tree_Label(label, sizeof label, Get_Lastfall(a, k));
      View_Area_Add_Text(area, x + 32, y, label, kAfFont, BLACK_CI, 0);
    }
  }
}

void Show_Einwirkungsseite(int area) {
  Assistent_State& s = Assistent();
  View_Area_Clear(area);
  Form_Begin(area);
  Form_Set_Font(kAfBold);
  Form_Label(20, 24, "Einwirkungsstruktur", nullptr);
  Add_Einwirkungen_Baum(area, 20, 50);
  View_Area_Add_Bitmap(area, "Assi-ein-tip.bmp", 440, 20, 720, 300, -1);
  // The field is bound to actions_edit_requested. Clicking it does not open the editor directly:
  // Af_Seite_Event looks at the flag after the edit and calls Enter_Einwirkungsseite.
  View_Area_Add_Text_Field(area, 440, 330, "Einwirkungen bearbeiten", kAfFont, BLACK_CI, &s.actions_edit_requested,
                           Af_Aktiv());
  View_Area_Refresh(area);
}

// Entering page 4: the actions editor on first opening, on empty actions or
// on request.
void Enter_Einwirkungsseite(int area) {
  Assistent_State& s = Assistent();
  if (!s.actions_opened || Count_Einwirkungen(Current_Einwirkungen()) == 0 || s.actions_edit_requested) {
    s.actions_opened = true;
    // Cleared before the editor runs, otherwise the next event on the page would open it again.
    s.actions_edit_requested = 0;
    Current_Einwirkungen();  // made when there is none
    Run_Einwirkungen_Editor();
    // The editor may have added, renamed or removed load cases, so the lists and the chosen
    // positions are brought up to date at once.
    Build_Assistent_Lastfalllisten();
  }
  Show_Einwirkungsseite(area);
}

// Builds one load block. The check box follows *active, that is, whether a load case of the
// matching sort exists, while the other fields also need the box to be ticked.
void Add_Lastblock(int area, int x, int y, const char* title, const char* prefix, Assistent_Lastblock& b,
                   int32_t* active, bool self_weight) {
  View_Area_Add_Check_Box(area, x, y, title, kAfBold, BLACK_CI, &b.on, active);
  static int32_t zero = 0;
  // Decided once, while the page is being built. Ticking the box therefore takes effect on the
  // fields only through the page rebuild that Af_Seite_Event does after an edit.
  int32_t* field_activity = b.on && *active ? Af_Aktiv() : &zero;
  y += 28;
  View_Area_Add_Text(area, x, y, "in Lastfall", kAfFont, BLACK_CI, 0);
  View_Area_Add_List_Field(area, x + 110, y, g_af.others.data(), kAfFont, kAfNameLaenge + 2,
                           static_cast<int>(g_af.others.size()), &b.load_case, field_activity);
  View_Area_Set_Label(area, Vuk_Format("%s: in Lastfall", prefix).c_str());
  struct Feld {
    const char* text;
    const char* label;
    double* value;
  };
  // Each text must contain a newline: the loop below splits there into two lines of text and uses
  // the position without a null check.
  const Feld felder[] = {
      {"Eigengewicht\n[kN/m\372]", "Eigengewicht", &b.g},
      {"Exzentrizität der Kopflast\nin Y-Richtung [cm]", "Exzentrizität Y", &b.ecc_y},
      {"Exzentrizität der Kopflast\nin X-Richtung [cm]", "Exzentrizität X", &b.ecc_x},
      {"Kopflast [kN]\nin Z-Richtung", "Kopflast Z", &b.head_z},
      {"Kopflast [kN]\nin X-Richtung", "Kopflast X", &b.head_x},
      {"Kopflast [kN]\nin Y-Richtung", "Kopflast Y", &b.head_y},
  };
  for (const Feld& f : felder) {
    // Recognises the self-weight row by the address of its target. The permanent block thus has
    // six rows and the variable block five.
    if (!self_weight && f.value == &b.g) continue;
    // With the block at 30, the list field is at 58 and the six rows run from 98 to 298, clear of
    // the second block at 340. Another row or a larger step needs that offset moved too.
    y += 40;
    const char* nl = std::strchr(f.text, '\n');
    View_Area_Add_Text(area, x, y - 14, std::string(f.text, nl).c_str(), kAfFont, BLACK_CI, 0);
    View_Area_Add_Text(area, x, y, nl + 1, kAfFont, BLACK_CI, 0);
    View_Area_Add_Number_Field(area, x + 230, y, f.value, "%9.3f", kAfFont, BLACK_CI, field_activity);
    View_Area_Set_Label(area, Vuk_Format("%s: %s", prefix, f.label).c_str());
  }
}

void Show_Lastseite(int area) {
  Assistent_State& s = Assistent();
  View_Area_Clear(area);
  Form_Begin(area);
  Form_Set_Font(kAfFont);
  // Imperfection load cases do not count here. With none of the others there is nothing to assign
  // loads to, so the page shows just the hint.
  if (g_af.lists.others.numbers.empty()) {
    View_Area_Add_Bitmap(area, "assi-last-hinweis.bmp", 20, 20, 300, 200, -1);
    Form_Label(20, 230, "Es existierten noch keine Lastfälle,", nullptr);
    Form_Label(20, 250, "denen Lastbilder zugeordnet werden können!", nullptr);
    View_Area_Refresh(area);
    return;
  }
  View_Area_Add_Bitmap(area, "assi-last.bmp", 20, 10, 160, 300, -1);
  g_af.permanent_active = g_af.lists.permanent ? 1 : 0;
  g_af.variable_active = g_af.lists.variable ? 1 : 0;
  Add_Lastblock(area, 180, 30, "ständige Lasten", "ständig", s.permanent, &g_af.permanent_active, true);
  Add_Lastblock(area, 180, 340, "veränderliche Lasten", "veränderlich", s.variable, &g_af.variable_active, false);
  View_Area_Add_Bitmap(area, "assi-last-tip.bmp", 500, 30, 720, 300, -1);
  View_Area_Refresh(area);
}

void Show_Imperfektionsseite(int area) {
  Assistent_State& s = Assistent();
  View_Area_Clear(area);
  Form_Begin(area);
  Form_Set_Font(kAfFont);
  if (g_af.lists.imperfections.numbers.empty()) {
    View_Area_Add_Bitmap(area, "assi-imp-hinweis.bmp", 20, 20, 300, 200, -1);
    Form_Label(20, 230, "Es sind noch keine Imperfektionen angelegt!", nullptr);
    View_Area_Refresh(area);
    return;
  }
  View_Area_Add_Bitmap(area, "assi-imp.bmp", 20, 10, 160, 300, -1);
  static const char* const kAfTitel[2] = {"Imperfektion in X-Richtung", "Imperfektion in Y-Richtung"};
  static const char* const kAfPrefix[2] = {"X", "Y"};
  // The same kinds are used in Add_Assistent_Lasten. Both tables must agree, or the values
  // computed here would be stored under a different imperfection kind.
  static const int kAfArten[2] = {48, 56};
  for (int d = 0; d < 2; ++d) {
    Assistent_Imperfektion& imp = s.imperfection[d];
    // Three zeros count as not yet computed. A user who clears all three fields gets the
    // calculated values back on the next build; the check box is the way to leave an imperfection
    // out.
    if (imp.recompute || (imp.wc == 0.0 && imp.w0 == 0.0 && imp.phi0 == 0.0))
      Calc_Assistent_Imperfektion(kAfArten[d], &imp.wc, &imp.w0, &imp.phi0);
    imp.recompute = 0;
    // The blocks start at 30 and 280. Three rows of 26 from top + 60 put the button at top + 148,
    // so the first block ends at 178.
    const int x = 180, top = 30 + 250 * d;
    View_Area_Add_Check_Box(area, x, top, kAfTitel[d], kAfBold, BLACK_CI, &imp.on, Af_Aktiv());
    View_Area_Add_Text(area, x, top + 30, "in Imperfektion", kAfFont, BLACK_CI, 0);
    View_Area_Add_List_Field(area, x + 130, top + 30, g_af.imperfections.data(), kAfFont, kAfNameLaenge + 2,
                             static_cast<int>(g_af.imperfections.size()), &imp.load_case, Af_Aktiv());
    View_Area_Set_Label(area, Vuk_Format("%s: in Imperfektion", kAfPrefix[d]).c_str());
    struct Feld {
      const char* text;
      const char* unit;
      const char* label;
      double* value;
    } felder[3] = {{"Konst. Verschiebung", "", "Konst. Verschiebung", &imp.wc},
                   {"Vorkrümmung", "= l /", "Vorkrümmung", &imp.w0},
                   {"Schiefstellung", "= 1 /", "Schiefstellung", &imp.phi0}};
    int y = top + 60;
    for (const Feld& f : felder) {
      View_Area_Add_Text(area, x, y, f.text, kAfFont, BLACK_CI, 0);
      View_Area_Add_Text(area, x + 170, y, f.unit, kAfFont, BLACK_CI, 0);
      View_Area_Add_Number_Field(area, x + 220, y, f.value, "%10.3f", kAfFont, BLACK_CI, Af_Aktiv());
      View_Area_Set_Label(area, Vuk_Format("%s: %s", kAfPrefix[d], f.label).c_str());
      y += 26;
    }
    View_Area_Add_Text_Field(area, x, y + 10, "Stützwerte berechnen", kAfFont, BLACK_CI, &imp.recompute, Af_Aktiv());
    View_Area_Set_Label(area, Vuk_Format("%s: Stützwerte berechnen", kAfPrefix[d]).c_str());
  }
  View_Area_Refresh(area);
}

void Show_Nachweisauswahl(int area) {
  Assistent_State& s = Assistent();
  View_Area_Clear(area);
  Form_Begin(area);
  Form_Set_Font(kAfBold);
  Form_Label(40, 24, "Bezeichnung", nullptr);
  Form_Label(330, 24, "Nachweistyp", nullptr);
  Form_Label(520, 24, "Rechenmode", nullptr);
  const int schatten = Nearest_RGB_Color(220, 230, 245);
  for (int i = 0; i < kAssistentNachweise; ++i) {
    Assistent_Nachweis_Zeile& r = s.rows[i];
    const int y = 54 + 24 * i;
    // The shading shows the state at build time, so ticking a row relies on the rebuild in
    // Af_Seite_Event.
    if (r.on) View_Area_Add_Frame(area, 14, y - 16, 640, y + 6, schatten);
    View_Area_Add_Check_Box(area, 20, y, r.name, kAfFont, BLACK_CI, &r.on, Af_Aktiv());
    // Clamping keeps the table access in range: a class above 2 shows as "-", a negative one as
    // the first entry.
    View_Area_Add_Text(area, 330, y, kAfKlassen[std::clamp(r.klass, 0, 2)], kAfFont, BLACK_CI, 0);
    View_Area_Add_Text(area, 520, y, kAfModi[std::clamp(r.mode, 0, 1)], kAfFont, BLACK_CI, 0);
  }
  View_Area_Add_Bitmap(area, "Assi-nw-tip.bmp", 20, 320, 640, 420, -1);
  View_Area_Refresh(area);
}

void Show_Nachweisbaum(int area) {
  View_Area_Clear(area);
  View_Area_Add_Text(area, 20, 24, "Nachweise", kAfBold, BLACK_CI, 0);
  const Nachweise* tree = Current_Nachweise();
  char label[200];
  int y = 24;
  for (int i = 0; i < Count_Nachweise(tree); ++i) {
    const Nachweis* v = Get_Nachweis(tree, i);
    y += 18;
    Nachweis_Tree_Label(label, sizeof label, v);
    View_Area_Add_Text(area, 36, y, label, kAfFont, BLACK_CI, 0);
    for (int k = 0; k < Count_Extremierungen(v); ++k) {
      y += 18;
      Extremierung_Tree_Label(label, sizeof label, Get_Extremierung(v, k));
      View_Area_Add_Text(area, 52, y, label, kAfFont, BLACK_CI, 0);
    }
  }
  // Placed relative to the last tree line, so the picture moves down as the tree grows.
  View_Area_Add_Bitmap(area, "Assi-nw-tip.bmp", 20, y + 30, 640, y + 130, -1);
  View_Area_Refresh(area);
}

// --- Writing -------------------------------------------------------------

int Af_Append_Vorlage(FILE* f) {
  // Copies the template VANK002.INP from the program directory to the end of the document. A
  // missing directory or template returns 0, which makes the whole write fail.
  const char* dir = CurOb_Programpath();
  if (!dir) return 0;
  char name[20];
  Vuk_Snprintf(name, sizeof name, "VANK%3.3d.INP", 2);
  FILE* in = Vuk_Fopen((std::string(dir) + "\\" + name).c_str(), "r");
  if (!in) return 0;
  // Lines over 100 characters arrive in pieces. As fgets adds no newline of its own, writing the
  // pieces one after another restores the line.
  char line[101];
  bool ok = true;
  while (ok && std::fgets(line, sizeof line, in)) ok = std::fputs(line, f) >= 0;
  std::fclose(in);
  return ok ? 1 : 0;
}

int Write_Assistent_Text(FILE* f, void*) {
  // The writers do not share one convention: these two and Write_Verification_Chapter return 0 on
  // success, the others return 0 on failure. This function itself returns 1 on success.
  if (Write_Version_Line(f) != 0 || Write_Global_Data(f) != 0) return 0;
  if (!Write_Assistent_Abschnitte(f)) return 0;
  if (!Write_Einwirkungen(f, Current_Einwirkungen())) return 0;
  // Must come before the verification chapter is written, so that the chapter reflects the actions
  // as they are now.
  Sync_Einwirkungen_Nachweise();
  if (Write_Verification_Chapter(f) != 0) return 0;
  return Af_Append_Vorlage(f);
}

// --- The sheet -----------------------------------------------------------

struct Af_Sheet {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int cx1 = 0, cy1 = 0, cx2 = 0, cy2 = 0;
  int title = -1;
  // -1 marks an area that was not created, which the destructor skips. The initialisers list nine
  // values by hand, so a change of kAssistentSeiten must extend them; missing ones would become 0,
  // a value the destructor treats as created.
  int area[kAssistentSeiten] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
  int escape[kAssistentSeiten] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
  int zurueck = -1, weiter = -1, fertig = -1;
  bool defined = false;
  bool table_made = false;
  // Does the clean-up for each way out of Run_Bauteil_Assistent, including the early return before
  // the sheet is defined.
  ~Af_Sheet() {
    Assistent_State& s = Assistent();
    // Adds the distance the user dragged the sheet to the stored centre, so the next run opens
    // there. The displacement is asked for while the sheet is still defined.
    if (defined) {
      int dx = 0, dy = 0;
      Inquire_Prop_Sheet_Displacement(&dx, &dy);
      s.centre_x += dx;
      s.centre_y += dy;
    }
    End_Assistent();
    for (int a : area)
      if (a >= 0) View_Area_Delete(a);
    if (title >= 0) View_Area_Delete(title);
    if (defined) Undefine_Prop_Sheet();
    // The window's limits back to the frame's.
    const Frame_Values& fr = Frame();
    VUKSetMinMaxSize(fr.min_width, fr.min_height, fr.max_width, fr.max_height);
  }
};

void Af_Show_Titel(Af_Sheet& sh, int page) {
  View_Area_Clear(sh.title);
  View_Area_Add_Bitmap(sh.title, "assi-ue.bmp", 0, 0, sh.x2 - sh.x1 - 20, 50, -1);
  View_Area_Add_Text(sh.title, 10, 22, kAfSeitenTitel[page - 1], kAfBold, BLACK_CI, 0);
  View_Area_Add_Text(sh.title, 10, 42, Vuk_Format("Seite %d von %d", page, kAssistentSeiten).c_str(), kAfFont,
                     BLACK_CI, 0);
  View_Area_Refresh(sh.title);
}

// Makes one page current. The entered flag is true on navigation and false on a redraw after an
// edit; it guards the steps with side effects, such as opening the editor or discarding and
// creating verifications, which must not repeat with each click.
void Af_Show_Seite(Af_Sheet& sh, int page, bool entered) {
  Assistent_State& s = Assistent();
  for (int k = 0; k < kAssistentSeiten; ++k) {
    if (k + 1 == page) continue;
    View_Area_Set_Activity(sh.area[k], 0);
    // Only the current page's click area covers the content.
    Change_Activity_PS(sh.escape[k], -1);
    Resize_Escape_Area_of_PS(sh.escape[k], 0, 0, 0, 0);
  }
  // The load pages point into the load-case lists, which are rebuilt
  // while they are hidden.
  if (page != 5) View_Area_Clear(sh.area[4]);
  if (page != 6) View_Area_Clear(sh.area[5]);
  // Back is off on page 1, next is on up to page 8 and finish is on at page 9 alone. The literals
  // 8 and 9 have to follow kAssistentSeiten.
  Change_Activity_PS(sh.zurueck, page >= 2 ? 1 : -1);
  Change_Activity_PS(sh.weiter, page <= 8 ? 1 : -1);
  Change_Activity_PS(sh.fertig, page == 9 ? 1 : -1);
  Af_Show_Titel(sh, page);
  const int a = sh.area[page - 1];
  switch (page) {
    case 1: Show_Assistent_Anzahlseite(a); break;
    case 2: Draw_Assistent_Abschnittsseite(a); break;
    case 3:
      // The second argument is true on the first showing in this sheet and false afterwards, so
      // that coming back to the page does not make the table anew.
      Show_Assistent_Querschnittseite(a, !sh.table_made);
      sh.table_made = true;
      break;
    case 4:
      if (entered)
        Enter_Einwirkungsseite(a);
      else
        Show_Einwirkungsseite(a);
      break;
    case 5:
      // Page 6 does not rebuild the lists itself; it relies on the build done here or after the
      // editor on page 4.
      if (entered) Build_Assistent_Lastfalllisten();
      Show_Lastseite(a);
      break;
    case 6: Show_Imperfektionsseite(a); break;
    case 7: Show_Assistent_Bemessungsseite(a); break;
    case 8:
      // Drops the existing verifications, because Create_Assistent_Nachweise builds a tree only
      // when there is none. Going back from page 9 and forward again therefore yields a tree that
      // matches the rows ticked now.
      if (entered) Free_Nachweise(Set_Current_Nachweise(nullptr));
      Show_Nachweisauswahl(a);
      break;
    case 9:
      if (entered) Create_Assistent_Nachweise();
      Show_Nachweisbaum(a);
      break;
    default: break;
  }
  // Shown once the content is built.
  View_Area_Set_Activity(a, 1);
  Change_Activity_PS(sh.escape[page - 1], 1);
  Resize_Escape_Area_of_PS(sh.escape[page - 1], sh.cx1, sh.cy1, sh.cx2, sh.cy2);
  // The event loop uses this to recognise the page's own click area and to work out the
  // neighbouring pages.
  s.page = page;
}

void Af_Seite_Event(Af_Sheet& sh, int page) {
  Assistent_State& s = Assistent();
  const int a = sh.area[page - 1];
  switch (page) {
    case 3: Assistent_Querschnitt_Event(a); break;
    case 4:
      View_Area_Edit(a);
      if (s.actions_edit_requested) Enter_Einwirkungsseite(a);
      break;
    case 1:
    case 2:
    case 9: View_Area_Edit(a); break;
    default:
      // Pages 5 to 8 are rebuilt after a change, since field activity, recalculated values and row
      // shading are worked out while building. Passing false keeps the entry steps from running.
      if (View_Area_Edit(a)) Af_Show_Seite(sh, page, false);
      break;
  }
}

}  // namespace

// The reference stays valid, but its contents are replaced by the next
// Build_Assistent_Lastfalllisten.
const Assistent_Lastfalllisten& Assistent_Lastfalllisten_State() {
  (void)kAfRegistered;
  return g_af.lists;
}

void Build_Assistent_Lastfalllisten() {
  Assistent_State& s = Assistent();
  Assistent_Lastfalllisten& l = g_af.lists;
  // Destroys the old name strings. From here until Entries has run, the list entries in g_af point
  // at freed text, so no page may use them in between.
  l = Assistent_Lastfalllisten{};
  const Einwirkungen* c = Current_Einwirkungen();
  int first_permanent = -1, first_variable = -1;
  for (int i = 0; i < Count_Lastfaelle(c); ++i) {
    const Lastfall* lf = Get_Lastfall_By_Index(c, i);
    if (!lf) continue;
    // A null name becomes an empty one, and long names are cut to 21 characters; the list fields
    // are created two wider.
    const std::string name = std::string(lf->head.name ? lf->head.name : "").substr(0, kAfNameLaenge);
    Assistent_Lastfallliste& list = Is_Imperfektion_Lastfall(lf) ? l.imperfections : l.others;
    list.names.push_back(name);
    list.numbers.push_back(lf->head.number);
    // A load case without an action is still listed, but it enables neither load block.
    // Imperfections stop here too.
    if (&list != &l.others || !lf->action) continue;
    // Action type 0 counts as permanent, every other type as variable.
    if (lf->action->head.type == 0) {
      l.permanent = true;
      if (first_permanent < 0) first_permanent = lf->head.number;
    } else {
      l.variable = true;
      if (first_variable < 0) first_variable = lf->head.number;
    }
  }
  // Stores pointers into the name strings, so it may run only after the lists are complete: a
  // later push_back could move the strings.
  auto Entries = [](const Assistent_Lastfallliste& list, std::vector<View_Area_List_Entry>& out) {
    out.clear();
    for (const std::string& n : list.names) out.push_back({BLACK_CI, n.c_str()});
  };
  Entries(l.others, g_af.others);
  Entries(l.imperfections, g_af.imperfections);
  // Choices by number; a vanished one gets its default.
  Af_Wahl& w = g_af.chosen;
  // Without a match or a default the number becomes -1 and the position 0, so a field never holds
  // a negative position.
  auto Choose = [](const Assistent_Lastfallliste& list, int& number, int fallback, int32_t* index) {
    if (Af_Index_Of(list, number) < 0) number = fallback;
    *index = std::max(Af_Index_Of(list, number), 0);
  };
  Choose(l.others, w.permanent, first_permanent, &s.permanent.load_case);
  Choose(l.others, w.variable, first_variable, &s.variable.load_case);
  const int n_imp = static_cast<int>(l.imperfections.numbers.size());
  for (int d = 0; d < 2; ++d) {
    // X defaults to the first imperfection and Y to the second. With a single one, min(1, 0) gives
    // 0 and both directions share it; with none the default is -1.
    const int fallback = n_imp > 0 ? l.imperfections.numbers[std::min(d, n_imp - 1)] : -1;
    Choose(l.imperfections, w.imperfection[d], fallback, &s.imperfection[d].load_case);
  }
}

void Calc_Assistent_Imperfektion(int kind, double* wc, double* w0, double* phi0) {
  // The sway of the chosen standard's imperfection methods.
  const int method = Assistent().standard == 1 ? 0 : 2;
  Calc_Imperfektion_By_Method(method, kind, Assistent_Gesamtlaenge(), wc, w0, phi0);
}

// Converts the three parameters into values at both ends of the load. Of the decoded kind only c
// is needed for the figure. Slot 0 takes the w value and slot 3 the phi value of each end; a load
// without aux is left unchanged.
void Set_Assistent_Imperfektionslast(Linienlast* load, int kind, double wc, double w0, double phi0, double length) {
  if (!load || !load->aux) return;
  int plane = 0, a = 0, b = 0, c = 0;
  Decode_Imperfektion_Kind(kind, &plane, &a, &b, &c);
  double wa = 0.0, phia = 0.0, we = 0.0, phie = 0.0;
  Calc_Imperfektion_Figure(c, length, wc, w0, phi0, &wa, &phia, &we, &phie);
  LineLoad_Aux* x = load->aux;
  x->picture = kind;
  x->start[0] = wa;
  x->start[3] = phia;
  x->end[0] = we;
  x->end[3] = phie;
}

// Adds a line load over the whole member, from section 0 to n and from 0 to the total length. The
// returned pointer refers to the object inside the load case, so the caller fills it in but must
// not free it.
Linienlast* New_Assistent_Linienlast(Lastfall* load_case) {
  if (!load_case) return nullptr;
  Linienlast source{};
  source.kind = kFormPartial;
  source.start = 0;
  source.end = Assistent().n;
  source.start_x = 0.0;
  source.length = Assistent_Gesamtlaenge();
  // The copy's outcome is judged by the object count: unchanged means nothing was added, otherwise
  // the new object is looked up at the old count, the position after the former last one.
  const int before = Count_Lastobjekte(load_case);
  Copy_Linienlast_To_Lastfall(&source, load_case);
  if (Count_Lastobjekte(load_case) == before) return nullptr;
  Lastobjekt* object = Get_Lastobjekt(load_case, before);
  return object ? static_cast<Linienlast*>(object->data) : nullptr;
}

NachweisDaten* New_Assistent_NachweisDaten(int row) {
  const Nachweistyp_Zeile& z = Assistent_Nachweis_Zeile_Of(row);
  // A temporary record that carries just the type code, which New_Nw_Data needs to create matching
  // data.
  Nachweis probe;
  probe.type_id = z.code;
  auto* d = static_cast<NachweisDaten*>(New_Nw_Data(&probe));
  if (!d) return nullptr;
  double f[10] = {};
  Get_Nachweis_Material_Factors(z.code, f);
  // When the type supplies no factor at all, the first becomes 1.0 and the rest stay 0. A single
  // non-zero factor is enough to keep the set as it is.
  if (std::all_of(f, f + 10, [](double v) { return v == 0.0; })) f[0] = 1.0;
  // Bounded on both sides: f has ten entries, and the record may have fewer values.
  for (int i = 0; i < std::min(d->n, 10); ++i) d->values[i] = f[i];
  if (d->c >= kNachweisOptionWorte) Set_Nachweis_Standardoptionen(z.code, d->ints);
  return d;
}

// Creates a verification for each ticked row, but only when there is no tree yet. With an existing
// tree it just syncs and returns 0; otherwise it returns how many were completed.
int Create_Assistent_Nachweise() {
  const Assistent_State& s = Assistent();
  int made = 0;
  if (!Current_Nachweise()) {
    Nachweise* tree = New_Nachweise();
    if (!tree) return 0;
    Set_Current_Nachweise(tree);
    int number = 1;
    for (int i = 0; i < kAssistentNachweise; ++i) {
      if (!s.rows[i].on) continue;
      const Nachweistyp_Zeile& z = Assistent_Nachweis_Zeile_Of(i);
      NachweisDaten* data = New_Assistent_NachweisDaten(i);
      if (!data) break;
      Nachweis* v = Create_Nachweis_In(tree, z.type_word, number, number, z.name, z.code, data);
      if (!v) {
        // The data were not taken over by a verification, so they are released here.
        Free_Nw_Data(data, Nw_Data_Type_Ops());
        break;
      }
      // The data are the host's type, whatever provider made the record.
      v->ops = Nw_Data_Type_Ops();
      // No verification kind of this program works on collective groups.
      if (!Create_Extremierung_In(v, 0x20001, 1, 1, "Standardextremierung")) break;
      // Advances only for rows that were created, so numbers have no gaps: ticking the first,
      // fourth and fifth rows gives 1, 2 and 3.
      ++number;
      ++made;
    }
  }
  Sync_Einwirkungen_Nachweise();
  return made;
}

void Add_Assistent_Lasten() {
  Assistent_State& s = Assistent();
  const Assistent_Lastfalllisten& l = g_af.lists;
  const double length = Assistent_Gesamtlaenge();
  Current_Einwirkungen();  // made when there is none
  struct Block {
    const Assistent_Lastblock* b;
    bool active;
  } blocks[2] = {{&s.permanent, l.permanent}, {&s.variable, l.variable}};
  for (const Block& k : blocks) {
    const Assistent_Lastblock& b = *k.b;
    // A block can stay ticked from earlier although its last matching load case is gone; the
    // second condition ignores it then.
    if (!b.on || !k.active) continue;
    Lastfall* lc = Af_Chosen_Lastfall(l.others, b.load_case);
    if (!lc) continue;
    // Self-weight belongs to the permanent block alone, as the variable block offers no field for
    // it. Equal start and end values make the load uniform.
    if (k.b == &s.permanent && b.g != 0.0) {
      if (Linienlast* r = New_Assistent_Linienlast(lc); r && r->aux) {
        r->aux->picture = 42;
        r->aux->start[0] = r->aux->end[0] = b.g;
      }
    }
    const double heads[3] = {b.head_x, b.head_y, b.head_z};
    for (int d = 0; d < 3; ++d) {
      // A component that rounds to zero creates no load object.
      if (Round_Value(heads[d], 3) == 0.0) continue;
      Einzellast source{};
      // Places the load at the member's head: section n, at the full length.
      source.section = s.n;
      source.local_x = 0.0;
      source.global_x = length;
      const int before = Count_Lastobjekte(lc);
      Copy_Einzellast_To_Lastfall(&source, lc);
      if (Count_Lastobjekte(lc) == before) continue;
      auto* r = static_cast<Einzellast*>(Get_Lastobjekt(lc, before)->data);
      if (!r || !r->aux) continue;
      // Pictures 7, 8 and 9 stand for X, Y and Z, so the order of heads matters.
      r->aux->picture = 7 + d;
      r->aux->load[0] = heads[d];
      // The eccentricities are entered in cm and stored multiplied by 0.01, so 2.5 becomes 0.025.
      // Y goes first, then X.
      r->aux->geometry[0] = b.ecc_y * 0.01;
      r->aux->geometry[1] = b.ecc_x * 0.01;
    }
  }
  static const int kAfArten[2] = {48, 56};
  for (int d = 0; d < 2; ++d) {
    const Assistent_Imperfektion& imp = s.imperfection[d];
    if (!imp.on || (imp.wc == 0.0 && imp.w0 == 0.0 && imp.phi0 == 0.0)) continue;
    Lastfall* lc = Af_Chosen_Lastfall(l.imperfections, imp.load_case);
    // New_Assistent_Linienlast accepts a null load case, so a failed lookup simply adds nothing.
    if (Linienlast* r = New_Assistent_Linienlast(lc))
      Set_Assistent_Imperfektionslast(r, kAfArten[d], imp.wc, imp.w0, imp.phi0, length);
  }
}

// Moves the collected state into the program's data and then writes it. The member and the loads
// must be in place before Write_File_Safely, because Write_Assistent_Text writes from those data.
// Returns 1 on success and 0 after showing an error.
int Write_Assistent_Dokument() {
  Assistent_State& s = Assistent();
  Global_Data& g = Frame().global;
  Af_Set_Option_Bit(g.option_bits, 2, s.torsion);
  Af_Set_Option_Bit(g.option_bits, 29, s.deformations);
  Set_Design_Standard(s.standard);
  Set_Bemop_Global_Flag(s.creep);
  Commit_Assistent_Member();
  Add_Assistent_Lasten();
  const char* name = Component_File_Name("-.INP");
  if (!name || !Write_File_Safely(name, Write_Assistent_Text, nullptr)) {
    Show_Write_Error(nullptr);
    return 0;
  }
  Write_Querschnittsdatei();
  return 1;
}

int Run_Bauteil_Assistent() {
  Assistent_State& s = Assistent();
  // Declared before the window limits change, so that its destructor restores them on each return.
  Af_Sheet sh;
  // Leaves 40 pixels of the screen height free and caps the sheet at 720: a height of 1080 gives
  // 720, one of 700 gives 660.
  const int w = 780, h = std::min(NPIXEL_Y, 760) - 40;
  const Frame_Values& fr = Frame();
  VUKSetMinMaxSize(std::max(fr.min_width, w + 20), std::max(fr.min_height, h + 20), fr.max_width, fr.max_height);
  // What the actions editor of page 4 creates gets the program's records.
  Install_Einw_Library_Hooks(kOliPropsFields, 0);
  if (!Begin_Assistent()) return 0;
  Reload_QImport_Sections();
  Build_Assistent_Lastfalllisten();

  // A negative centre means no position is stored yet, so the sheet starts in the middle of the
  // screen.
  if (s.centre_x < 0) {
    s.centre_x = NPIXEL_X / 2;
    s.centre_y = NPIXEL_Y / 2;
  }
  sh.x1 = s.centre_x - w / 2;
  sh.y1 = s.centre_y - h / 2;
  sh.x2 = sh.x1 + w;
  sh.y2 = sh.y1 + h;
  // May shift the corners, so the buttons and page areas below are derived from the sheet's
  // coordinates after this call.
  Check_Prop_Sheet_Frames(&sh.x1, &sh.y1, &sh.x2, &sh.y2);
  Define_Prop_Sheet(sh.x1, sh.y1, sh.x2, sh.y2, 1, 1, "Bauteil einrichten", 80, 1);
  sh.defined = true;
  const int by = sh.y2 - 34;
  sh.zurueck = Add_Single_Button_to_PS(sh.x1 + 12, by, kAfZurueck, -1, 0, "<<  zurück", 0);
  Add_Single_Button_to_PS(sh.x1 + w / 2 - 30, by, kAfHilfe, 1, 0, "Hilfe", 0);
  sh.weiter = Add_Single_Button_to_PS(sh.x2 - 200, by, kAfWeiter, 1, 0, "weiter  >>", 0);
  sh.fertig = Add_Single_Button_to_PS(sh.x2 - 90, by, kAfFertig, -1, 0, "fertig !", 0);
  sh.title = Add_Scrollable_View_Area(sh.x1 + 10, sh.y1 + 30, sh.x2 - 10, sh.y1 + 86, 0, 0);
  sh.cx1 = sh.x1 + 10;
  sh.cy1 = sh.y1 + 92;
  sh.cx2 = sh.x2 - 10;
  sh.cy2 = by - 10;
  for (int k = 0; k < kAssistentSeiten; ++k) {
    // The click area first: it takes the clicks in the view area.
    sh.escape[k] = Add_Escape_Area_to_PS(0, 0, 0, 0, -1, kAfSeitenFlaeche + k + 1);
    sh.area[k] = Add_Scrollable_View_Area(sh.cx1, sh.cy1, sh.cx2, sh.cy2, 0, 1);
    // The areas share one rectangle, so they stay inactive until Af_Show_Seite turns on the
    // current one.
    View_Area_Set_Activity(sh.area[k], 0);
  }
  Set_Windows_Break_Button(kAfSchliessen);
  Move_Mouse_Cursor_to_Button_of_PS(sh.weiter);
  Activate_Prop_Sheet();
  Af_Show_Seite(sh, 1, true);

  int result = -1;
  // A result of -1 keeps the sheet open. Ids that fit no branch, such as next on the last page,
  // are ignored.
  while (result < 0) {
    const int id = Edit_Prop_Sheet();
    const int page = s.page;
    if (id == kAfSeitenFlaeche + page) {
      Af_Seite_Event(sh, page);
    } else if (id == kAfZurueck && page > 1) {
      if (page == 3) Show_Assistent_Querschnittseite(sh.area[2], false);  // reads the group table back
      Af_Show_Seite(sh, page - 1, true);
    } else if (id == kAfWeiter && page < kAssistentSeiten) {
      // The lengths are checked only on the way forward; going back from page 2 is possible with
      // invalid ones.
      if (page == 2 && !Assistent_Laengen_Gueltig()) continue;
      if (page == 3) Show_Assistent_Querschnittseite(sh.area[2], false);  // reads the group table back
      Af_Show_Seite(sh, page + 1, true);
    } else if (id == kAfHilfe) {
      Helpview("BEXAS_ASSISTENT");
    } else if (id == kAfFertig && page == kAssistentSeiten) {
      // Ends the loop whether the write succeeds or not, so the loads are added to the load cases
      // once per run.
      result = Write_Assistent_Dokument();
    } else if (id == kAfSchliessen || id == 0) {
      result = 0;
    }
  }
  return result;
}
