/*
 * Shows and edits the elements of the verification management in one shared panel area:
 * verification, extremisation rule, load collective, generation rule, or a hint when there is
 * nothing to show. The controls are created once. Showing an element hides what was there, fills
 * the shared buffers, draws the texts, activates the element's controls and records it as current
 * in Xnchw(). Table edits, object selection, the options sheet and deletion then work on that
 * current element, so a panel has to be shown before they have something to act on.
 */
#include "nachweise/nwpanel.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <cstdio>
#include <cstring>
#include <vector>

#include "nachweise/nwauto.h"
#include "nachweise/nwobjekt.h"
#include "nachweise/nwtree.h"
#include "nachweise/xnchw.h"
#include "itools/screen.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/treeview.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "vuklib/viewarea.h"

namespace {

// Controls are given the addresses of fields in this object (nummer, name, modus, art), so it has
// to stay where it is; the reset assigns a fresh value to the same object.
Xnchw_Panel_State g_nwpanel;
const int kNwpanelRegistered = Register_State_Reset([] { g_nwpanel = Xnchw_Panel_State{}; });

// Panel positions to the screen.
int Nwpanel_Px(int x) { return g_nwpanel.ox + x; }
int Nwpanel_Py(int y) { return g_nwpanel.oy + y; }

void Nwpanel_Text(int x, int y, const char* text) { Draw_Funny_Text_to_PS(Nwpanel_Px(x), Nwpanel_Py(y), text, 0, 0); }

// A heading drawn twice, one pixel apart (bold on the desktop).
void Nwpanel_Bold(int x, int y, const char* text) {
  Nwpanel_Text(x, y, text);
  Nwpanel_Text(x + 1, y, text);
}

// Id 0 means the control was not created, so hiding also works before the controls exist. The
// activities used here are 1 for usable, -1 for visible but locked and 0 for hidden.
void Nwpanel_Activity(int control, int activity) {
  if (control) Change_Activity_PS(control, activity);
}

// The cleared rectangle lies two pixels inside that of Nwpanel_Frame on each side (263 against
// 261, 424 against 426), so the content goes and the outline stays.
void Nwpanel_Clear() { Clear_Area_of_PS(Nwpanel_Px(263), Nwpanel_Py(73), Nwpanel_Px(599), Nwpanel_Py(424)); }

void Nwpanel_Frame() { Draw_Funny_Area_to_PS(4, Nwpanel_Px(261), Nwpanel_Py(71), Nwpanel_Px(601), Nwpanel_Py(426), 0); }

// The picture buttons of the collective and the generation-rule panels:
// blank faces (a button is 11 wider and 9 higher than its face), snapped,
// so that the picture drawn under them is their look; the texts are hints.
constexpr unsigned char kNwpanelBlank[8 * 31] = {};
// The faces share one blank array of 8 * 31 bytes. The tallest faces below are exactly 31 high, so
// a taller one needs a larger array.
constexpr PS_Raster Nwpanel_Face(int w, int h) { return {w, h, 8, kNwpanelBlank, nullptr}; }

// The position has no fixed reference: the first table below counts from the panel's origin, the
// second from the sheet's.
struct Nwpanel_Knopf {
  int id, x, y;
  PS_Raster face;
  const char* text;
};

// Buttons 33 to 41 in the order of l_knopf, over "nchwlkom.bmp".
constexpr Nwpanel_Knopf kNwpanelLkomKnoepfe[9] = {
    {33, 556, 181, Nwpanel_Face(6, 12), "nächstes\nLastkollektiv\nbearbeiten"},
    {34, 574, 181, Nwpanel_Face(6, 12), "vorangegangenes\nLastkollektiv\nbearbeiten"},
    {35, 556, 204, Nwpanel_Face(32, 18), "Lastkollektiv duplizieren"},
    {36, 556, 233, Nwpanel_Face(32, 29), "Übersicht über alle\nLastkollektive zum\naktuellen Nachweis"},
    {37, 556, 318, Nwpanel_Face(32, 14), "Tabelle nicht bearbeiten"},
    {38, 556, 275, Nwpanel_Face(24, 19), "Tabelleninhalt (neu) erzeugen"},
    {39, 556, 343, Nwpanel_Face(32, 14), "©└-Spalten bearbeiten"},
    {40, 556, 368, Nwpanel_Face(32, 14), "Faktor-Spalte bearbeiten\n(mit Auswirkung auf ©)"},
    {41, 556, 393, Nwpanel_Face(32, 14), "Faktor-Spalte bearbeiten\n(mit Auswirkung auf └)"},
};

// Buttons 45 and 46 over "nchwrule.bmp", at sheet positions (the panel's
// origin lies 80 to the right of the sheet's).
constexpr Nwpanel_Knopf kNwpanelRegelKnoepfe[2] = {
    {45, 455, 311, Nwpanel_Face(59, 31), "Lastkollektive\nauflisten"},
    {46, 526, 311, Nwpanel_Face(43, 31), "Generierungsvorschrift\nbearbeiten"},
};

int Nwpanel_Picture_Button(int x, int y, const Nwpanel_Knopf& k) {
  // Created with activity 0, so the button stays hidden until a show function activates it. The
  // address of the face is handed on; the callers pass entries of constant tables, which live as
  // long as the program.
  const int button = Add_Single_Button_to_PS(x, y, k.id, 0, 0, &k.face, 0);
  Reset_Button_PS(button, 1, k.text);
  return button;
}

void Nwpanel_Lkom_Picture() {
  pxDrawTransparentDIB("nchwlkom.bmp", Nwpanel_Px(557), Nwpanel_Py(182), Nwpanel_Px(600), Nwpanel_Py(430), 0, -1, 192,
                       192, 192);
}

void Nwpanel_Regel_Picture() {
  // These are sheet positions, while Nwpanel_Px adds the panel's origin, which already contains
  // the 80; hence 455 - 80.
  pxDrawTransparentDIB("nchwrule.bmp", Nwpanel_Px(455 - 80), Nwpanel_Py(311), Nwpanel_Px(580 - 80), Nwpanel_Py(351), 0,
                       -1, 192, 192, 192);
}

// The number and name fields of the four panels are bound to the same two buffers, so these must
// be filled before a panel's fields are activated. A NULL name becomes empty, a long one is cut to
// the buffer.
void Nwpanel_Buffers(int nummer, const char* name) {
  g_nwpanel.nummer = nummer;
  std::snprintf(g_nwpanel.name, sizeof g_nwpanel.name, "%s", name ? name : "");
}

void Nwpanel_Wanted(int kind, int nummer) {
  // One element at most is wanted: the numbers of the other three kinds become -1, and a kind
  // outside 0 to 3 clears all four.
  Xnchw_Modul& m = Xnchw();
  m.sel_nachweis = kind == 0 ? nummer : -1;
  m.sel_extremierung = kind == 1 ? nummer : -1;
  m.sel_lastkollektiv = kind == 2 ? nummer : -1;
  m.sel_generierung = kind == 3 ? nummer : -1;
}

// Hides whatever panel is shown.
void Nwpanel_Hide_All() {
  // Each of these calls also sets the current pointer of its kind to null, so a show function has
  // to set its own pointer afterwards.
  Xnchw_Hide_Nachweis();
  Xnchw_Hide_Extremierung();
  Xnchw_Hide_Lastkollektiv();
  Xnchw_Hide_Generierung();
}

// List k (0..2) that object kind i of F kinds uses: the lists are filled
// from the bottom.
int Nwpanel_List_Of(int kind_index, int kinds) { return 3 - kinds + kind_index; }

// Rebuilds the table from the entries, in the column order load case, faktor_1, faktor_2, faktor.
// The old contents go first, so a NULL or empty collective leaves an empty table.
void Nwpanel_Fill_Lkom_Table(const Xnchw_Lastkollektiv* lk) {
  const int t = g_nwpanel.l_tabelle;
  if (!t) return;
  Destroy_Tabel_Contents(t);
  const int n = lk ? lk->n_eintraege : 0;
  if (n <= 0) return;
  std::vector<double> c[4];
  for (int i = 0; i < n; ++i) {
    const Xnchw_Lkom_Eintrag& en = lk->eintraege[i];
    c[0].push_back(en.lastfall);
    c[1].push_back(en.faktor_1);
    c[2].push_back(en.faktor_2);
    c[3].push_back(en.faktor);
  }
  for (int k = 0; k < 4; ++k) Fill_Doub_Column_of_Tabel(t, k, c[k].data(), n);
}

// Column activity of the collective table by the editing mode; the column
// the mode recomputes shows in the desktop colour.
void Nwpanel_Lkom_Columns() {
  const int t = g_nwpanel.l_tabelle;
  if (!t) return;
  const int mode = g_nwpanel.tabellenmodus;
  // Mode 0 locks the four columns. Mode 1 opens the load case and both factors and locks their
  // product; modes 2 and 3 open the load case and the product and lock both factors, of which
  // Xnchw_Lkom_Take_Table then recomputes one.
  const int act[4] = {mode >= 1 ? 1 : -1, mode == 1 ? 1 : -1, mode == 1 ? 1 : -1, mode >= 2 ? 1 : -1};
  const int follows = mode == 1 ? 3 : mode == 2 ? 1 : mode == 3 ? 2 : -1;
  for (int k = 0; k < 4; ++k) {
    Set_Tabel_Column_Activity(t, k, act[k]);
    Set_Column_Deactiv_Color(t, k, k == follows ? GetVUKColor(-1) : BLACK_CI);
  }
  Set_Activity_of_Tabel(t, 1);
}

bool Nwpanel_Ask(const char* question) {
  Init_Message();
  // The question is passed as an argument and not as the format, so a percent sign in it would do
  // no harm.
  Fill_Message("%s", question);
  return Answer_is_Yes(1) != 0;
}

}  // namespace

Xnchw_Panel_State& Xnchw_Panel() {
  (void)kNwpanelRegistered;
  return g_nwpanel;
}

// --- Controls ------------------------------------------------------------------------

void Xnchw_Panels_Define(int x, int y) {
  // Creates the controls of the four element panels on the sheet being defined, whose upper left
  // corner is (x, y). They start hidden. The numbers given here are the ids under which the
  // controls report, and the edit functions below compute with some of them.
  Xnchw_Panel_State& p = g_nwpanel;
  // Panel positions are 80 less than sheet positions: the number field at x + 353 here is
  // Nwpanel_Px(273) in the collective panel.
  p.ox = x + 80;
  p.oy = y;
  p.v_nummer = Add_Float_to_PS(x + 353, y + 105, 13, 0, &p.nummer, "%4.0f", 4);
  p.v_name = Add_Text_to_PS(x + 409, y + 105, 15, 0, p.name, 30, 50);
  p.v_aktiv = Add_Logical_Button_to_PS(x + 600, y + 85, 16, 0, &p.aktiviert, "");
  p.v_hilfe = Add_Single_Button_to_PS(x + 642, y + 130, 17, 0, 0, SYMBOLIC_HELP_RASTER, 0);
  p.v_optionen = Add_Single_Button_to_PS(x + 494, y + 166, 18, 0, 0, "Optionen", 0);
  const int list_y[3] = {338, 364, 390};
  for (int k = 0; k < 3; ++k) {
    // List k reports as 19 + k and its button as 22 + k. Xnchw_Objekt_Modus_Changed and
    // Xnchw_Objekt_Auswahl recover k from these ids, so the numbers must stay consecutive.
    p.v_liste[k] = Add_Stringlist_to_PS(x + 353, y + list_y[k], 0, 19 + k, 31, 5, 3, &p.modus[k]);
    p.v_auswahl[k] = Add_Single_Button_to_PS(x + 642, y + list_y[k] - 1, 22 + k, 0, 0, SYMBOLIC_MORE_RASTER, 0);
  }
  p.v_info = Add_Scrollable_View_Area(x + 355, y + 195, x + 650, y + 296, 0, 1);
  View_Area_Set_Activity(p.v_info, 0);
  p.e_nummer = Add_Float_to_PS(x + 353, y + 105, 25, 0, &p.nummer, "%4.0f", 4);
  p.e_name = Add_Text_to_PS(x + 409, y + 105, 26, 0, p.name, 30, 30);
  // Both alternatives write to p.art, 1 for standard and 2 for user-defined, the same values the
  // element keeps in art.
  p.e_standard = Add_Alternativ_Button_to_PS(x + 407, y + 169, 27, 0, &p.art, 1, "standard");
  p.e_benutzer = Add_Alternativ_Button_to_PS(x + 486, y + 169, 28, 0, &p.art, 2, "benutzerdefiniert");
  p.e_mehr = Add_Single_Button_to_PS(x + 611, y + 165, 29, 0, 0, SYMBOLIC_MORE_RASTER, 0);
  p.e_tabelle = Add_Tabel_to_PS(x + 371, y + 271, 9, -1);
  Add_Doub_Column_to_Tabel(p.e_tabelle, x + 371, "%3.0f", 3, 0.0);
  for (int k = 0; k < 4; ++k) Add_Doub_Column_to_Tabel(p.e_tabelle, x + 421 + 54 * k, "%4.2f", 4, 1.0);
  // An edit in whichever column of this table is reported under the one id 30.
  for (int k = 0; k < 5; ++k) Set_Tabel_Column_ReturnCode(p.e_tabelle, k, 30);
  Set_Activity_of_Tabel(p.e_tabelle, 0);
  // The function stores the origin itself, so it must get the same x + 80 as above; otherwise the
  // texts of the other panels would move away from their controls.
  Xnchw_Lkom_Panel_Define(x + 80, y);
  p.g_nummer = Add_Float_to_PS(x + 353, y + 101, 43, 0, &p.nummer, "%3.0f", 3);
  p.g_name = Add_Text_to_PS(x + 411, y + 101, 44, 0, p.name, 30, 30);
  const Nwpanel_Knopf* regel = kNwpanelRegelKnoepfe;
  p.g_auflisten = Nwpanel_Picture_Button(x + regel[0].x, y + regel[0].y, regel[0]);
  p.g_bearbeiten = Nwpanel_Picture_Button(x + regel[1].x, y + regel[1].y, regel[1]);
}

void Xnchw_Lkom_Panel_Define(int ox, int oy) {
  // Setting the origin here lets a sheet carry the collective panel alone. The ids of the other
  // panels then stay 0 and the hide functions pass over them.
  Xnchw_Panel_State& p = g_nwpanel;
  p.ox = ox;
  p.oy = oy;
  p.l_nummer = Add_Float_to_PS(Nwpanel_Px(273), Nwpanel_Py(101), 31, 0, &p.nummer, "%3.0f", 3);
  p.l_name = Add_Text_to_PS(Nwpanel_Px(331), Nwpanel_Py(101), 32, 0, p.name, 30, 30);
  p.l_tabelle = Add_Tabel_to_PS(Nwpanel_Px(280), Nwpanel_Py(182), kXnchwLkomZeilen, -1);
  Add_Doub_Column_to_Tabel(p.l_tabelle, Nwpanel_Px(280), "%3.0f", 3, 0.0);
  Add_Doub_Column_to_Tabel(p.l_tabelle, Nwpanel_Px(334), "%5.3f", 5, 1.0);
  Add_Doub_Column_to_Tabel(p.l_tabelle, Nwpanel_Px(401), "%5.3f", 5, 1.0);
  Add_Doub_Column_to_Tabel(p.l_tabelle, Nwpanel_Px(480), "%5.3f", 5, 1.0);
  for (int k = 0; k < 4; ++k) {
    Set_Tabel_Column_ReturnCode(p.l_tabelle, k, 42);
    Set_Column_Deactiv_Color(p.l_tabelle, k, BLACK_CI);
  }
  Set_Activity_of_Tabel(p.l_tabelle, 0);
  for (int k = 0; k < 9; ++k) {
    // The position in the table is also the index in l_knopf, and Xnchw_Show_Lastkollektiv lists
    // its activities in that same order.
    const Nwpanel_Knopf& b = kNwpanelLkomKnoepfe[k];
    p.l_knopf[k] = Nwpanel_Picture_Button(Nwpanel_Px(b.x), Nwpanel_Py(b.y), b);
  }
  Nwpanel_Lkom_Picture();
  Xnchw_Hide_Lastkollektiv();
  // The hide function clears the area just when shown is 2, which need not hold during set-up, so
  // the picture drawn above is removed explicitly.
  Nwpanel_Clear();
}

// --- Hiding ---------------------------------------------------------------------------------

void Xnchw_Hide_Nachweis() {
  // May be called while another panel is showing: the area is cleared just when this one is shown,
  // so the other's drawing survives. The other hide functions follow the same pattern.
  Xnchw_Panel_State& p = g_nwpanel;
  for (int c : {p.v_nummer, p.v_name, p.v_aktiv, p.v_hilfe, p.v_optionen}) Nwpanel_Activity(c, 0);
  for (int k = 0; k < 3; ++k) {
    Nwpanel_Activity(p.v_liste[k], 0);
    Nwpanel_Activity(p.v_auswahl[k], 0);
  }
  if (p.shown == 0) {
    Nwpanel_Clear();
    p.shown = -1;
  }
  // Without a current element the edit functions return early, so a late event of a hidden control
  // changes nothing.
  Xnchw().akt_nachweis = nullptr;
}

void Xnchw_Hide_Extremierung() {
  Xnchw_Panel_State& p = g_nwpanel;
  for (int c : {p.e_nummer, p.e_name, p.e_standard, p.e_benutzer, p.e_mehr}) Nwpanel_Activity(c, 0);
  // Tables are switched by a function of their own, so the check for id 0 in Nwpanel_Activity has
  // to be repeated here.
  if (p.e_tabelle) Set_Activity_of_Tabel(p.e_tabelle, 0);
  if (p.shown == 1) {
    Nwpanel_Clear();
    p.shown = -1;
  }
  Xnchw().akt_extremierung = nullptr;
}

void Xnchw_Hide_Lastkollektiv() {
  Xnchw_Panel_State& p = g_nwpanel;
  Nwpanel_Activity(p.l_nummer, 0);
  Nwpanel_Activity(p.l_name, 0);
  for (int c : p.l_knopf) Nwpanel_Activity(c, 0);
  if (p.l_tabelle) Set_Activity_of_Tabel(p.l_tabelle, 0);
  if (p.shown == 2) {
    Nwpanel_Clear();
    p.shown = -1;
  }
  Xnchw().akt_lastkollektiv = nullptr;
}

void Xnchw_Hide_Generierung() {
  Xnchw_Panel_State& p = g_nwpanel;
  for (int c : {p.g_nummer, p.g_name, p.g_auflisten, p.g_bearbeiten}) Nwpanel_Activity(c, 0);
  if (p.shown == 3) {
    Nwpanel_Clear();
    p.shown = -1;
  }
  Xnchw().akt_generierung = nullptr;
}

// --- The panels --------------------------------------------------------------------------------

void Xnchw_Show_Nachweis(Xnchw_Nachweis* v) {
  if (!v) return;
  Xnchw_Panel_State& p = g_nwpanel;
  Nwpanel_Hide_All();
  Nwpanel_Buffers(v->nummer, v->name);
  // The check box takes bit 0 of the flags and ignores the others.
  p.aktiviert = v->flags & 1;
  Nwpanel_Clear();
  p.shown = 0;
  Nwpanel_Text(270, 96, "Nachweis   (Nummer und Bezeichnung)");
  Nwpanel_Text(271, 96, "Nachweis");
  Nwpanel_Text(538, 96, "aktiviert");
  Nwpanel_Text(272, 145, "Typ:");
  if (v->typ) Nwpanel_Text(305, 145, v->typ->bezeichnung);
  Nwpanel_Text(272, 180, "optionale Einstellungen");
  Draw_Funny_Line_to_PS(Nwpanel_Px(273), Nwpanel_Py(157), Nwpanel_Px(586), Nwpanel_Py(157), 1);
  for (int c : {p.v_nummer, p.v_name, p.v_aktiv, p.v_hilfe}) Nwpanel_Activity(c, 1);
  // The button stays visible but locked when the type offers no options.
  Nwpanel_Activity(p.v_optionen, v->typ && v->typ->n_optionen > 0 ? 1 : -1);
  const int kinds = v->typ ? std::min(v->typ->n_objektarten, kXnchwMaxObjektarten) : 0;
  // Request flag 0x80 suppresses the object lists altogether; the two object functions below test
  // it as well.
  const bool lists = !(p.request_flags & 0x80) && kinds > 0;
  // The lists stand 26 apart with the last one at a fixed place, so the info area above gives up
  // 26 per kind: it ends at 362 for one kind, at 310 for three and at 410 without lists.
  const int bottom = lists ? 388 - 26 * kinds : 410;
  Draw_Funny_Area_to_PS(4, Nwpanel_Px(273), Nwpanel_Py(193), Nwpanel_Px(572), Nwpanel_Py(bottom + 2), 0);
  if (p.v_info >= 0) View_Area_Reshape(p.v_info, Nwpanel_Px(275), Nwpanel_Py(195), Nwpanel_Px(570), Nwpanel_Py(bottom));
  if (lists) {
    Nwpanel_Text(272, 408 - 26 * kinds, "Der Nachweis wird geführt .......");
    for (int i = 0; i < kinds; ++i) {
      // With two kinds this gives lists 1 and 2; list 0 at the top stays hidden.
      const int k = Nwpanel_List_Of(i, kinds);
      const char* name = v->typ->objektart_name[i];
      char text[80];
      // The list controls are reused for each verification, so the previous texts go first. The
      // order of the three new ones carries the meaning of the mode: 0 all, 1 none, 2 selected
      // objects.
      Truncate_Stringlist_of_PS(p.v_liste[k], 0, 3);
      std::snprintf(text, sizeof text, "für alle %s", name);
      Fill_Stringlist_of_PS(p.v_liste[k], BLACK_CI, text);
      std::snprintf(text, sizeof text, "nicht für %s", name);
      Fill_Stringlist_of_PS(p.v_liste[k], BLACK_CI, text);
      std::snprintf(text, sizeof text, "für ausgewählte %s", name);
      Fill_Stringlist_of_PS(p.v_liste[k], BLACK_CI, text);
      p.modus[k] = v->objekt_modus[i];
      Nwpanel_Activity(p.v_liste[k], 1);
      // Choosing objects makes sense in mode 2 alone, so the button is locked in the others.
      Nwpanel_Activity(p.v_auswahl[k], v->objekt_modus[i] == 2 ? 1 : -1);
    }
  }
  // Each kind has its own request bit that forbids deletion: 0x2 here, 0x4, 0x8 and 0x800 in the
  // other panels.
  p.kein_loeschen = (p.request_flags & 0x2) ? 1 : 0;
  // The info function takes no argument, so the current verification is set before it is called.
  Xnchw().akt_nachweis = v;
  Xnchw_Show_Nachweis_Info();
  Nwpanel_Wanted(0, v->nummer);
}

void Xnchw_Show_Extremierung(Xnchw_Extremierung* e) {
  if (!e) return;
  Xnchw_Panel_State& p = g_nwpanel;
  Nwpanel_Hide_All();
  Nwpanel_Buffers(e->nummer, e->name);
  Nwpanel_Clear();
  Nwpanel_Frame();
  p.shown = 1;
  Nwpanel_Text(270, 96, "Extremierungsvorschrift   (Nummer und Bezeichnung)");
  Nwpanel_Text(271, 96, "Extremierungsvorschrift");
  Nwpanel_Text(272, 145, "zum Nachweis:");
  if (e->nachweis) Nwpanel_Bold(360, 145, e->nachweis->name);
  Draw_Funny_Line_to_PS(Nwpanel_Px(273), Nwpanel_Py(157), Nwpanel_Px(586), Nwpanel_Py(157), 1);
  Nwpanel_Text(291, 214, "Überlagerungsregel:");
  Nwpanel_Text(291, 231, "formuliert auf der Basis von");
  Nwpanel_Text(291, 180, "Typ:");
  // The basis decides what the first table column counts: load cases when it is set, actions
  // otherwise.
  if (e->basis) {
    Nwpanel_Text(305, 259, "Lf.");
    Nwpanel_Text(469, 231, "Lastfällen");
  } else {
    Nwpanel_Text(296, 259, "Einw.");
    Nwpanel_Text(469, 231, "Einwirkungen");
  }
  // Rule 8 works without the two © columns, so their headings are left out here and the columns
  // are hidden further down.
  if (e->regel != 8) {
    Nwpanel_Text(351, 258, "©");
    Nwpanel_Text(402, 258, "©");
  }
  Nwpanel_Text(510, 256, "└");
  Nwpanel_Text(518, 261, "F");
  Nwpanel_Text(526, 262, "inf");
  Nwpanel_Text(459, 256, "└");
  Nwpanel_Text(467, 261, "F");
  Nwpanel_Text(474, 262, "sup");
  const char* regel = e->regel == 1    ? "DIN 1055-100"
                      : e->regel == 2  ? "Eurocode"
                      : e->regel == 4  ? "DIN 18800"
                      : e->regel == 8  ? "\"charakteristisch\""
                      : e->regel == 16 ? "DIN 1072"
                      : e->regel == 32 ? "Brückenbau"
                                       : "";
  Nwpanel_Text(469, 214, regel);
  // The index under each © depends on the rule: dom and sub for these four, NK and HK for rule 4,
  // none otherwise.
  if (e->regel == 1 || e->regel == 2 || e->regel == 16 || e->regel == 32) {
    Nwpanel_Text(360, 261, "dom");
    Nwpanel_Text(411, 261, "sub");
  } else if (e->regel == 4) {
    Nwpanel_Text(360, 261, "NK");
    Nwpanel_Text(411, 261, "HK");
  }
  Nwpanel_Activity(p.e_nummer, 1);
  Nwpanel_Activity(p.e_name, 1);
  const int auto_extr = Xnchw_Settings().auto_extr;
  // Showing also adjusts the element. An automatic rule is forced to art 1, and since neither
  // alternative button is activated, both stay hidden behind the descriptive text.
  if (auto_extr && e->auto_art) {
    e->art = 1;
    const char* text = e->auto_art == 8   ? "automatisch, Erdbeben"
                       : e->auto_art == 4 ? "automatisch, Norddeutsche Tiefebene"
                       : e->auto_art == 2 ? "automatisch, außergewöhnlich"
                                          : "automatisch, ständig und vorübergehend";
    Nwpanel_Text(320, 180, text);
  } else {
    // With the automatic switched off, or for a rule made by hand, the automatic mark is dropped,
    // so switching the automatic on later does not bring it back here.
    e->auto_art = 0;
    // If the verification uses automatic rules, a rule that is not automatic can just be
    // user-defined: art becomes 2 and the standard button is locked.
    if (Uses_Auto_Extremierungen(e->nachweis)) {
      e->art = 2;
      Nwpanel_Activity(p.e_standard, -1);
    } else {
      Nwpanel_Activity(p.e_standard, 1);
    }
    Nwpanel_Activity(p.e_benutzer, 1);
    Nwpanel_Activity(p.e_mehr, e->art == 2 ? 1 : -1);
  }
  // Copied after the branches above, because they may have changed art.
  p.art = e->art;
  if (const int t = p.e_tabelle) {
    Destroy_Tabel_Contents(t);
    if (e->n_eintraege > 0) {
      std::vector<double> c[5];
      for (int i = 0; i < e->n_eintraege; ++i) {
        // The first column holds the number, the next four the factors, so factor k lands in
        // column k + 1.
        c[0].push_back(e->eintraege[i].nummer);
        for (int k = 0; k < 4; ++k) c[k + 1].push_back(e->eintraege[i].faktor[k]);
      }
      for (int k = 0; k < 5; ++k) Fill_Doub_Column_of_Tabel(t, k, c[k].data(), e->n_eintraege);
    }
    // A standard rule is shown for reading; its columns are locked.
    for (int k = 0; k < 5; ++k) Set_Tabel_Column_Activity(t, k, e->art == 1 ? -1 : 1);
    if (e->regel == 8) {
      // Columns 1 and 2 disappear for rule 8, and a line is drawn across their place in each of
      // the table's nine rows, from y 282 to 282 + 14 * 8 = 394.
      Set_Tabel_Column_Activity(t, 1, 0);
      Set_Tabel_Column_Activity(t, 2, 0);
      for (int k = 0; k < 9; ++k) Draw_Funny_Line_to_PS(Nwpanel_Px(341), Nwpanel_Py(282 + 14 * k), Nwpanel_Px(440), Nwpanel_Py(282 + 14 * k), 0);
    }
    Set_Activity_of_Tabel(t, 1);
  }
  p.kein_loeschen = (p.request_flags & 0x4) ? 1 : 0;
  Xnchw().akt_extremierung = e;
  Nwpanel_Wanted(1, e->nummer);
}

void Xnchw_Show_Lastkollektiv(Xnchw_Lastkollektiv* lk) {
  if (!lk) return;
  Xnchw_Panel_State& p = g_nwpanel;
  Nwpanel_Hide_All();
  Nwpanel_Buffers(lk->nummer, lk->name);
  Nwpanel_Clear();
  Nwpanel_Frame();
  p.shown = 2;
  Nwpanel_Text(285, 173, "Lastf.");
  Nwpanel_Text(489, 173, "Faktor");
  Nwpanel_Text(272, 92, "Lastkollektiv   (Nummer und Bezeichnung)");
  Nwpanel_Text(273, 92, "Lastkollektiv");
  Draw_Funny_Line_to_PS(Nwpanel_Px(275), Nwpanel_Py(153), Nwpanel_Px(588), Nwpanel_Py(153), 1);
  Nwpanel_Text(272, 141, "zum Nachweis:");
  if (lk->nachweis) Nwpanel_Bold(360, 141, lk->nachweis->name);
  Nwpanel_Text(358, 173, "©");
  Nwpanel_Text(422, 171, "└");
  Nwpanel_Text(430, 176, "F");
  Draw_Funny_Area_to_PS(2, Nwpanel_Px(554), Nwpanel_Py(273), Nwpanel_Px(593), Nwpanel_Py(305), 0);
  Nwpanel_Lkom_Picture();
  // Fills the table while it is still hidden; the signs between the columns have to wait until it
  // is activated.
  Nwpanel_Fill_Lkom_Table(lk);
  Nwpanel_Activity(p.l_nummer, 1);
  Nwpanel_Activity(p.l_name, 1);
  Nwpanel_Lkom_Columns();
  // Each row reads ψ · γF = Faktor: the signs stand between the columns,
  // drawn once the table shows (a hidden table's refill blanks its whole
  // rectangle).
  pxFgc(BLACK_CI);
  // The signs are drawn for each visible row, whether or not it has an entry, because the user can
  // add entries in the empty ones.
  for (int k = 0; k < kXnchwLkomZeilen; ++k) {
    const int y = 196 + 14 * k;
    Nwpanel_Text(465, y, "=");
    pxRect(Nwpanel_Px(396), Nwpanel_Py(y - 4), Nwpanel_Px(397), Nwpanel_Py(y - 3));
  }
  const int mode = p.tabellenmodus;
  // In the order of l_knopf: next and previous are locked at the ends of the chain, and of the
  // four mode buttons (places 4, 6, 7 and 8) the one for the mode in force is locked.
  const int act[9] = {lk->next ? 1 : -1, lk->prev ? 1 : -1, 1, 1, mode != 0 ? 1 : -1, 1,
                      mode != 1 ? 1 : -1, mode != 2 ? 1 : -1, mode != 3 ? 1 : -1};
  for (int k = 0; k < 9; ++k) Nwpanel_Activity(p.l_knopf[k], act[k]);
  p.kein_loeschen = (p.request_flags & 0x8) ? 1 : 0;
  Xnchw().akt_lastkollektiv = lk;
  Nwpanel_Wanted(2, lk->nummer);
}

void Xnchw_Show_Generierung(Xnchw_Generierungsvorschrift* g) {
  if (!g) return;
  Xnchw_Panel_State& p = g_nwpanel;
  Nwpanel_Hide_All();
  Nwpanel_Buffers(g->nummer, g->name);
  Nwpanel_Clear();
  Nwpanel_Frame();
  p.shown = 3;
  Nwpanel_Text(272, 92, "Lastkollektiv-Generierungsvorschrift  (Nr und Bez.)");
  Nwpanel_Text(273, 92, "Lastkollektiv-Generierungsvorschrift");
  Nwpanel_Text(274, 141, "für den Nachweis:");
  if (g->nachweis) Nwpanel_Bold(386, 141, g->nachweis->name);
  Draw_Funny_Line_to_PS(Nwpanel_Px(275), Nwpanel_Py(153), Nwpanel_Px(588), Nwpanel_Py(153), 1);
  Nwpanel_Text(324, 231, "Entsprechend der aktuellen optionalen");
  Nwpanel_Text(317, 251, "Einstellungen der Generierungsvorschrift");
  Nwpanel_Text(339, 271, "ergeben sich");
  int limit = 0;
  // Just the second limit is needed here; the others are passed as null.
  Get_Lkom_Limits(nullptr, &limit, nullptr, nullptr);
  // A negative count means more than that many were found: within the limit, -200 reads "über 200
  // Lastkollektive" and 200 reads "200 Lastkollektive". The limit is compared with the amount
  // without its sign.
  const int found = g->n_gefunden < 0 ? -g->n_gefunden : g->n_gefunden;
  char text[64];
  if (found > limit) {
    // Beyond the generation's limit: white on a red box.
    pxFgc(RED_CI);
    pxRect(Nwpanel_Px(415), Nwpanel_Py(259), Nwpanel_Px(550), Nwpanel_Py(275));
    // Two passes one pixel apart give the same bold look as Nwpanel_Bold, which has no colour
    // argument.
    for (int dx : {0, 1})
      Draw_Funny_Colored_Text_to_PS(Nwpanel_Px(417 + dx), Nwpanel_Py(271), "zu viele Lastkollektive", 0, 0, WHITE_CI);
  } else {
    if (g->n_gefunden > 0) std::snprintf(text, sizeof text, "%d Lastkollektive", g->n_gefunden);
    else std::snprintf(text, sizeof text, "über %d Lastkollektive", found);
    Nwpanel_Bold(417, 271, text);
  }
  // The clearing above removed the picture, so it is drawn again before its blank buttons are
  // activated over it.
  Nwpanel_Regel_Picture();
  for (int c : {p.g_nummer, p.g_name, p.g_auflisten, p.g_bearbeiten}) Nwpanel_Activity(c, 1);
  p.kein_loeschen = (p.request_flags & 0x800) ? 1 : 0;
  Xnchw().akt_generierung = g;
  Nwpanel_Wanted(3, g->nummer);
}

void Xnchw_Show_Leer() {
  Xnchw_Panel_State& p = g_nwpanel;
  Nwpanel_Hide_All();
  Nwpanel_Clear();
  // No hide function reacts to 4, so this text stays until a show function clears the area itself.
  p.shown = 4;
  Nwpanel_Text(360, 145, "Klicken Sie auf den nebenstehend");
  Nwpanel_Text(360, 160, "dargestellten Button, um einen");
  Nwpanel_Text(360, 175, "neuen Nachweis zu erzeugen.");
  Draw_Funny_Line_to_PS(Nwpanel_Px(320), Nwpanel_Py(150), Nwpanel_Px(350), Nwpanel_Py(150), 0);
  // The second hint points to existing verifications and is left out when the chain is empty.
  if (Xnchw().head) {
    Nwpanel_Text(300, 220, "Klicken Sie im Baumfenster auf einen");
    Nwpanel_Text(300, 235, "der bereits eingerichteten Nachweise,");
    Nwpanel_Text(300, 250, "um dessen Eigenschaften zu bearbeiten.");
    Draw_Funny_Line_to_PS(Nwpanel_Px(270), Nwpanel_Py(217), Nwpanel_Px(295), Nwpanel_Py(217), 0);
  }
  // Kind -1 matches none of the four, so no element remains wanted.
  Nwpanel_Wanted(-1, -1);
  p.kein_loeschen = 1;
}

// --- Edits ---------------------------------------------------------------------------------------

void Xnchw_Lkom_Take_Table() {
  // Replaces the entries of the current collective by the table's rows, recomputes the value that
  // depends on the others and writes the result back into the table.
  Xnchw_Lastkollektiv* lk = Xnchw().akt_lastkollektiv;
  const int t = g_nwpanel.l_tabelle;
  if (!lk || !t) return;
  // Taken before the refill, which destroys the contents, so that the user's place in the table
  // can be restored at the end.
  const int scroll = Inquire_Tabel_Scroll(t);
  const int n = Inquire_Tabel_Length(t);
  delete[] lk->eintraege;
  // Pointer and count are reset before the allocation, so if that fails the collective is empty
  // but consistent.
  lk->eintraege = nullptr;
  lk->n_eintraege = 0;
  if (n > 0) {
    std::vector<double> c[4];
    for (int k = 0; k < 4; ++k) {
      c[k].resize(n);
      Get_Doub_Column_of_Tabel(t, k, c[k].data(), n);
    }
    lk->eintraege = new (std::nothrow) Xnchw_Lkom_Eintrag[n]{};
    if (lk->eintraege) {
      const int mode = g_nwpanel.tabellenmodus;
      for (int i = 0; i < n; ++i) {
        Xnchw_Lkom_Eintrag& en = lk->eintraege[i];
        // The table holds load case numbers as doubles; rounding keeps a 2.9999 from becoming 2.
        en.lastfall = static_cast<int>(std::lround(c[0][i]));
        en.faktor_1 = c[1][i];
        en.faktor_2 = c[2][i];
        en.faktor = c[3][i];
        if (mode == 1) {
          // Mode 1 keeps the factors and derives the product: 0.9 and 1.5 give 1.35. In mode 0 the
          // four values are taken as they stand.
          en.faktor = en.faktor_1 * en.faktor_2;
        } else if (mode == 2) {
          // Mode 2 solves for faktor_1: 1.35 and 1.5 give 0.9. A zero divisor is replaced by 1 in
          // the entry itself, so 1.35 with 0 becomes 1.35 times 1 and the row still adds up. Mode
          // 3 does the same with the factors exchanged.
          if (en.faktor_2 == 0) en.faktor_2 = 1;
          en.faktor_1 = en.faktor / en.faktor_2;
        } else if (mode == 3) {
          if (en.faktor_1 == 0) en.faktor_1 = 1;
          en.faktor_2 = en.faktor / en.faktor_1;
        }
      }
      lk->n_eintraege = n;
    }
  }
  Nwpanel_Fill_Lkom_Table(lk);
  Set_Tabel_Scroll(t, scroll);
}

void Xnchw_Set_Lkom_Tabellenmodus(int mode) {
  if (mode < 0 || mode > 3) return;
  // The mode belongs to the panel and not to the collective, so it also holds for the next one
  // shown. Showing the current collective again brings column locks and buttons into line with it.
  g_nwpanel.tabellenmodus = mode;
  if (Xnchw_Lastkollektiv* lk = Xnchw().akt_lastkollektiv) Xnchw_Show_Lastkollektiv(lk);
}

void Xnchw_Objekt_Modus_Changed(int list_id) {
  Xnchw_Panel_State& p = g_nwpanel;
  Xnchw_Nachweis* v = Xnchw().akt_nachweis;
  if (!v || !v->typ || (p.request_flags & 0x80) || list_id < 19 || list_id > 21) return;
  const int kinds = std::min(v->typ->n_objektarten, kXnchwMaxObjektarten);
  const int k = list_id - 19;
  // The reverse of Nwpanel_List_Of: with two kinds, list id 21 gives k = 2 and kind index 1, while
  // id 19 gives -1 and is rejected below.
  const int i = k - (3 - kinds);
  if (i < 0 || i >= kinds) return;
  // Just the mode changes; a stored object list is kept and applies again when the user returns to
  // mode 2.
  v->objekt_modus[i] = p.modus[k];
  Nwpanel_Activity(p.v_auswahl[k], p.modus[k] == 2 ? 1 : -1);
}

void Xnchw_Objekt_Auswahl(int button_id) {
  Xnchw_Panel_State& p = g_nwpanel;
  Xnchw_Nachweis* v = Xnchw().akt_nachweis;
  if (!v || !v->typ || (p.request_flags & 0x80) || button_id < 22 || button_id > 24) return;
  const int kinds = std::min(v->typ->n_objektarten, kXnchwMaxObjektarten);
  // With two kinds, button 23 belongs to kind index 23 - 22 - 1 = 0.
  const int i = button_id - 22 - (3 - kinds);
  if (i < 0 || i >= kinds) return;
  const int kind = v->typ->objektart[i];
  // Without objects of the kind the selection only says so and leaves the
  // list alone; it must not be dropped then.
  const Xnchw_Modul& m = Xnchw();
  // The range check stands first because kind indexes both tables.
  if (kind < 0 || kind > 8 || !m.objekte[kind] || m.objekt_anzahl[kind] == 0) {
    Edit_Objekt_Auswahl(kind, v->typ->objektart_name[i], v->objekt_liste[i]);
    return;
  }
  // On OK the sheet has freed the old list and returns a new one or NULL; on cancel the same
  // pointer comes back. Assigning the result is right in both cases, and the old pointer must not
  // be used afterwards.
  v->objekt_liste[i] = Edit_Objekt_Auswahl(kind, v->typ->objektart_name[i], v->objekt_liste[i]);
}

// --- Options sheet ---------------------------------------------------------------------------------

int Xnchw_Optionen_Sheet() {
  // Returns 1 when the options were taken over with OK, and 0 on cancel or when there is nothing
  // to set.
  Xnchw_Nachweis* v = Xnchw().akt_nachweis;
  if (!v || !v->typ || v->typ->n_optionen <= 0) return 0;
  const Xnchw_Nachweistyp& typ = *v->typ;
  const int n = std::min(typ.n_optionen, kXnchwMaxOptionen);
  const int x1 = NPIXEL_X / 2 - typ.opt_breite / 2, y1 = NPIXEL_Y / 2 - typ.opt_hoehe / 2;
  const int x2 = x1 + typ.opt_breite, y2 = y1 + typ.opt_hoehe;
  int werte[kXnchwMaxOptionen];
  // The controls work on these copies, so cancel leaves the verification as it was.
  for (int j = 0; j < n; ++j) werte[j] = v->optionen[j];
  // Radio buttons of a group share the working copy of the group's first.
  int bindung[kXnchwMaxOptionen];
  for (int j = 0; j < n; ++j) {
    // If options 3, 4 and 5 form one group, each of them is bound to 3, and the chosen button's
    // wert ends up in werte[3]. Other options are bound to themselves.
    bindung[j] = j;
    if (typ.optionen[j].art != 2) continue;
    for (int i = 0; i < j; ++i)
      if (typ.optionen[i].art == 2 && typ.optionen[i].gruppe == typ.optionen[j].gruppe) {
        bindung[j] = i;
        break;
      }
  }
  // The value of the check box with the id; -1 when there is none.
  auto box_of = [&](int id) {
    // What comes back is the option's index, which the caller uses to look up both its value and
    // its activity.
    for (int i = 0; i < n; ++i)
      if (typ.optionen[i].art == 1 && typ.optionen[i].id == id) return i;
    return -1;
  };
  int aktiv[kXnchwMaxOptionen];
  // An option is active when its condition box is set and active itself,
  // through the whole chain of conditions.
  auto rechne = [&]() {
    for (int j = 0; j < n; ++j) aktiv[j] = 1;
    bool changed = true;
    // A change can affect options already passed: if A depends on B and B on an unset C, with A
    // listed first, B is locked in the first pass and A in the second. The limit of n + 1 passes
    // ends the loop even when conditions form a circle.
    for (int pass = 0; changed && pass <= n; ++pass) {
      changed = false;
      for (int j = 0; j < n; ++j) {
        const int b = typ.optionen[j].bedingung;
        int a = 1;
        if (b >= 1) {
          const int box = box_of(b);
          // A condition naming a box that does not exist counts as met; an option naming itself is
          // locked.
          a = box >= 0 && box != j && werte[bindung[box]] && aktiv[box] ? 1 : (box < 0 ? 1 : -1);
        }
        if (a != aktiv[j]) {
          aktiv[j] = a;
          changed = true;
        }
      }
    }
  };
  // Must run before the controls are created, since they take their first activity from aktiv.
  rechne();
  // Room for a control and a connected text per option, plus cancel, help and OK.
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Nachweisoptionen", 2 * n + 3, 1);
  int control[kXnchwMaxOptionen] = {};
  int y = y1 + 46;
  for (int j = 0; j < n; ++j) {
    const Xnchw_Option& o = typ.optionen[j];
    // o.y is extra space above an option: the first starts 46 below the sheet's top, each further
    // one 19 below its predecessor, plus its own o.y.
    y = j == 0 ? y1 + 46 + o.y : y + 19 + o.y;
    const int x = x1 + o.x + 15;
    if (o.art == 1) {
      // Options report as j + 1, which stays clear of 999 for OK and 1000 for cancel.
      control[j] = Add_Logical_Button_to_PS(x, y, j + 1, aktiv[j], &werte[j], "");
    } else if (o.art == 2) {
      control[j] = Add_Alternativ_Button_to_PS(x, y, j + 1, aktiv[j], &werte[bindung[j]], o.wert, "");
    } else {
      Draw_Funny_Text_to_PS(x, y + 12, o.text, 0, 0);
      // Plain text has no control; its entry stays 0 and is skipped when activities change.
      continue;
    }
    Add_Aligned_Connected_Text_to_Button_of_PS(control[j], o.text, 2);
  }
  Add_Single_Button_to_PS(x1 + 13, y2 - 28, 1000, 1, 0, SYMBOLIC_BREAK_RASTER, 0);
  Add_Help_to_PS((x1 + x2) / 2 - 15, y2 - 28, typ.hilfe);
  Add_Single_Button_to_PS(x2 - 38, y2 - 28, 999, 1, 0, SYMBOLIC_OK_RASTER, 0);
  // Closing the window counts as cancel.
  Set_Windows_Break_Button(1000);
  Activate_Prop_Sheet();
  int id = 0;
  for (;;) {
    id = Edit_Prop_Sheet();
    if (id >= 999 || id <= 0) break;
    int before[kXnchwMaxOptionen];
    // The old activities are kept so that just the controls whose state really changed are
    // switched.
    std::memcpy(before, aktiv, sizeof before);
    rechne();
    for (int j = 0; j < n; ++j)
      if (control[j] && aktiv[j] != before[j]) Change_Activity_PS(control[j], aktiv[j]);
  }
  Undefine_Prop_Sheet();
  if (id != 999) return 0;
  // Each button of a group stores the group's common value. Entries that are plain text keep what
  // they had.
  for (int j = 0; j < n; ++j)
    if (typ.optionen[j].art == 1 || typ.optionen[j].art == 2) v->optionen[j] = werte[bindung[j]];
  return 1;
}

// --- Deletion -----------------------------------------------------------------------------------------

int Delete_Nachweis_Tree_Element() {
  // Asks first and returns 0 when the user declines or nothing is current, 1 after a deletion. A
  // show function leaves one current element at most, so the order of the tests below does not
  // decide between several.
  Xnchw_Modul& m = Xnchw();
  if (Xnchw_Nachweis* v = m.akt_nachweis) {
    if (!Nwpanel_Ask("aktuellen Nachweis löschen?")) return 0;
    // The tree is taken down before the element is freed and built again afterwards, so it does
    // not go on showing something that is gone.
    Xnchw_Tree_Clear(0);
    Xnchw_Hide_Nachweis();
    // Read while v is still linked: the successor, or the predecessor when v is the last.
    Xnchw_Nachweis* neighbour = v->next ? v->next : v->prev;
    Xnchw_Unlink_Nachweis(v);
    Xnchw_Free_Nachweis(v);
    // Hiding does not touch the wanted numbers, so this one would still name the deleted
    // verification when the tree is built.
    if (neighbour) m.sel_nachweis = neighbour->nummer;
    Xnchw_Tree_Build(0);
    Xnchw_Tree_Redraw();
    if (neighbour) Xnchw_Show_Nachweis(neighbour);
    else Xnchw_Show_Leer();
    return 1;
  }
  // Owner, neighbour and kind are noted before the element is freed; kind later tells which type
  // the void pointer stands for.
  Xnchw_Nachweis* owner = nullptr;
  void* neighbour = nullptr;
  int kind = -1;
  if (Xnchw_Extremierung* e = m.akt_extremierung) {
    if (!Nwpanel_Ask("aktuelle Extremalbildungsvorschrift löschen?")) return 0;
    Xnchw_Tree_Clear(0);
    Xnchw_Hide_Extremierung();
    owner = e->nachweis;
    neighbour = e->next ? e->next : e->prev;
    kind = 1;
    Free_Extr(e);
  } else if (Xnchw_Lastkollektiv* lk = m.akt_lastkollektiv) {
    if (!Nwpanel_Ask("aktuelles Lastkollektiv löschen?")) return 0;
    Xnchw_Tree_Clear(0);
    Xnchw_Hide_Lastkollektiv();
    owner = lk->nachweis;
    neighbour = lk->next ? lk->next : lk->prev;
    kind = 2;
    Xnchw_Free_Lastkollektiv(lk);
  } else if (Xnchw_Generierungsvorschrift* g = m.akt_generierung) {
    if (!Nwpanel_Ask("aktuelle Lastkollektiv-Generierungsvorschrift löschen?")) return 0;
    Xnchw_Tree_Clear(0);
    Xnchw_Hide_Generierung();
    owner = g->nachweis;
    neighbour = g->next ? g->next : g->prev;
    kind = 3;
    Xnchw_Free_Generierungsvorschrift(g);
  } else {
    return 0;
  }
  // The numbers are set before the tree is built, and the owner is included because showing a
  // child element had set sel_nachweis to -1.
  if (owner) m.sel_nachweis = owner->nummer;
  if (kind == 1 && neighbour) m.sel_extremierung = static_cast<Xnchw_Extremierung*>(neighbour)->nummer;
  if (kind == 2 && neighbour) m.sel_lastkollektiv = static_cast<Xnchw_Lastkollektiv*>(neighbour)->nummer;
  if (kind == 3 && neighbour) m.sel_generierung = static_cast<Xnchw_Generierungsvorschrift*>(neighbour)->nummer;
  Xnchw_Tree_Build(0);
  Xnchw_Tree_Redraw();
  // What is shown next falls back step by step: a neighbour of the same kind, then the owning
  // verification, then the empty panel.
  if (kind == 1 && neighbour) Xnchw_Show_Extremierung(static_cast<Xnchw_Extremierung*>(neighbour));
  else if (kind == 2 && neighbour) Xnchw_Show_Lastkollektiv(static_cast<Xnchw_Lastkollektiv*>(neighbour));
  else if (kind == 3 && neighbour) Xnchw_Show_Generierung(static_cast<Xnchw_Generierungsvorschrift*>(neighbour));
  else if (owner) Xnchw_Show_Nachweis(owner);
  else Xnchw_Show_Leer();
  return 1;
}
