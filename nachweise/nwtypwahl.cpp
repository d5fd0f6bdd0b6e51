// The type selection over the structure tree of the definitions: groups
// open and close, the type clicked last is described on the right.
#include <cstdio>
#include <iterator>

#include "nachweise/nwneuer.h"
#include "nachweise/nwtree.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/vukstate.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_events.h"
#include "vuklib/viewarea_items.h"

namespace {

// Edit_Prop_Sheet returns these ids. OK and cancel end the selection; the third comes from the
// escape area over the tree and means that View_Area_Edit must now find the row.
constexpr int kTypwahlOk = 1, kTypwahlAbbruch = 2, kTypwahlBaum = 3;

// Centre of the sheet on the screen, kept from one call to the next. A negative cx means not
// placed yet, and Select_Nachweistyp then takes the middle of the screen.
struct Typwahl_State {
  int cx = -1, cy = -1;
  void Reset() { *this = Typwahl_State{}; }
};
Typwahl_State g_typwahl;
const int kTypwahlRegistered = Register_State_Reset([] { g_typwahl.Reset(); });

constexpr unsigned char kTypwahlPunktRows[] = {0x1c, 0x00, 0x7f, 0x00, 0x7f, 0x00, 0xff, 0x80, 0xff,
                                               0x80, 0xff, 0x80, 0x7f, 0x00, 0x7f, 0x00, 0x1c, 0x00};
constexpr unsigned char kTypwahlMinusRows[] = {0xff, 0xc0, 0x80, 0x40, 0x80, 0x40, 0x80, 0x40, 0xbf, 0x40,
                                               0xbf, 0x40, 0x80, 0x40, 0x80, 0x40, 0x80, 0x40, 0xff, 0xc0};
constexpr unsigned char kTypwahlPlusRows[] = {0xff, 0xc0, 0x80, 0x40, 0x8c, 0x40, 0x8c, 0x40, 0xbf, 0x40,
                                              0xbf, 0x40, 0x8c, 0x40, 0x8c, 0x40, 0x80, 0x40, 0xff, 0xc0};
const View_Area_Picture kTypwahlPunkt{9, 9, 2, kTypwahlPunktRows};
const View_Area_Picture kTypwahlMinus{10, 10, 2, kTypwahlMinusRows};
const View_Area_Picture kTypwahlPlus{10, 10, 2, kTypwahlPlusRows};

// The row buttons store the node's position in this table.
struct Typwahl_Knoten {
  Xnchw_Strukturknoten* knoten[512];
  int n = 0;
};
Typwahl_Knoten g_typwahl_knoten;
// Receives the table position of the clicked row. It is set to -1 before View_Area_Edit, so a
// value left from an earlier click cannot count again.
int32_t g_typwahl_klick = -1;

// Draws a list of siblings and, below an expanded node, its children by recursion. The shared y
// moves on 14 pixels per row at whatever depth, while x grows by 14 per level: a first row at x
// 34, y 43 has its first child at x 48, y 57.
void Typwahl_Zeilen(int slot, int x, int* y, Xnchw_Strukturknoten* first) {
  Xnchw_Modul& m = Xnchw();
  for (Xnchw_Strukturknoten* k = first; k; k = k->next) {
    const int yy = *y;
    const bool gewaehlt = k == m.struktur_auswahl && k->definition != 0;
    // The frame reaches from 10 above to 3 below the text line, 14 pixels like the row step: y 43
    // covers 33 to 46 and the next row starts at 47.
    View_Area_Add_Frame(slot, 0, yy - 10, 295, yy + 3, gewaehlt ? k->auswahl_hintergrund : k->hintergrund);
    View_Area_Add_Text(slot, x, yy, k->titel, k->font, gewaehlt ? WHITE_CI : k->text_farbe, 0);
    View_Area_Add_Picture(slot, x - 13, yy - 8, &kTypwahlPunkt, gewaehlt ? WHITE_CI : k->symbol_farbe);
    if (k->definition == 0) {
      View_Area_Add_Frame(slot, x - 28, yy - 8, x - 19, yy, WHITE_CI);
      View_Area_Add_Picture(slot, x - 28, yy - 8, k->expanded ? &kTypwahlMinus : &kTypwahlPlus, BLACK_CI);
    }
    // A row past the 512 places of the table is still drawn but gets no button, so it cannot be
    // clicked.
    if (g_typwahl_knoten.n < static_cast<int>(std::size(g_typwahl_knoten.knoten))) {
      g_typwahl_knoten.knoten[g_typwahl_knoten.n] = k;
      View_Area_Add_Button(slot, 0, yy - 10, 295, yy + 3, g_typwahl_knoten.n, &g_typwahl_klick);
      ++g_typwahl_knoten.n;
    }
    *y += 14;
    if (k->expanded && k->child) Typwahl_Zeilen(slot, x + 14, y, k->child);
  }
}

// Besides drawing, this writes to the type: a kombinationen without a text of its own becomes 7
// and an unknown klassen becomes 0.
void Typwahl_Beschreibung(Xnchw_Nachweistyp* t, int x1, int y1) {
  // The texts are given relative to the sheet: shift by its corner.
  auto titel = [&](int y, const char* text, int bis) {
    Draw_Funny_Text_to_PS(x1 + 330, y1 + y, text, 0x1002, 2);
    Draw_Funny_Line_to_PS(x1 + 330, y1 + y + 3, x1 + bis, y1 + y + 3, 0);
  };
  auto wert = [&](int y, const char* text, int font = 0x1000) { Draw_Funny_Text_to_PS(x1 + 330, y1 + y, text, font, 2); };
  char text[64];
  titel(53, "BEZEICHNUNG:", 395);
  wert(68, t->bezeichnung);
  wert(79, t->beschreibung, 0x1002);
  std::snprintf(text, sizeof text, "interne Nummer = %d", t->kennung);
  wert(90, text, 0x1002);
  titel(108, "MATERIAL:", 380);
  wert(123, Xnchw_Typ_Material_Text(t));
  titel(141, "KOMBINATIONSTYPEN:", 430);
  wert(156, Xnchw_Typ_Extr_Text(t));
  wert(169, Xnchw_Typ_Lkom_Text(t));
  titel(187, "NACHWEISTYP:", 400);
  // Text line of the last entry so far; the sections below hang on it. It stays 202 or becomes 236
  // when a combination is shown, so RECHENMODUS has its value at 301 or 335, inside the area
  // cleared up to 350.
  int r = 202;
  if (t->klassen == 1) {
    wert(202, "Tragfähigkeitsnachweis");
  } else if (t->klassen == 3) {
    wert(202, "frei wählbar");
  } else if (t->klassen == 2) {
    wert(202, "Gebrauchstauglichkeitsnachweis");
    titel(221, "KOMBINATION:", 400);
    // The index adds up 1 for selten, 2 for häufig and 4 for quasiständig, so 5 is selten oder
    // quasiständig. The sum of all three, 7, has no entry and ends as frei wählbar; 8 stands
    // apart.
    static const char* const kKombi[9] = {nullptr,        "selten",       "häufig", "selten oder häufig",
                                          "quasiständig", "selten oder quasiständig", "häufig oder quasiständig",
                                          nullptr,        "nicht-häufig"};
    const int c = t->kombinationen;
    const char* kombi = c >= 1 && c <= 8 ? kKombi[c] : nullptr;
    if (!kombi) {
      t->kombinationen = 7;
      kombi = "frei wählbar";
    }
    wert(236, kombi);
    r = 236;
  } else {
    t->klassen = 0;
  }
  titel(r + 18, "KOMBINATIONSREGEL:", 400);
  wert(r + 33, Xnchw_Typ_Regel_Text(t->regeln));
  titel(r + 51, "OPTIONEN:", 400);
  wert(r + 66, t->n_optionen > 0 ? "einstellbar" : "keine");
  titel(r + 84, "RECHENMODUS:", 400);
  wert(r + 99, Xnchw_Typ_Rechenart_Text(t->rechenart));
}

Xnchw_Nachweistyp* Typwahl_Definition(int kennung) {
  for (Xnchw_Nachweistyp* t = Xnchw().typen_head; t; t = t->next)
    if (t->kennung == kennung) return t;
  return nullptr;
}

}  // namespace

void Draw_Strukturbaum(int slot, int x, int* y, Xnchw_Strukturknoten* first) { Typwahl_Zeilen(slot, x, y, first); }

// Answers null without a structure tree, after cancel, and when no type is selected. The selection
// and the open groups stay in the module, so the next call starts from them.
const Xnchw_Nachweistyp* Select_Nachweistyp() {
  (void)kTypwahlRegistered;
  Xnchw_Modul& m = Xnchw();
  if (!m.struktur) return nullptr;
  if (g_typwahl.cx < 0) {
    g_typwahl.cx = NPIXEL_X / 2;
    g_typwahl.cy = NPIXEL_Y / 2;
  }
  int x1 = g_typwahl.cx - 295, x2 = g_typwahl.cx + 294, y1 = g_typwahl.cy - 193, y2 = g_typwahl.cy + 192;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "einen neuen Nachweis hinzufügen", 13, 1);
  Add_Single_Button_to_PS(x1 + 8, y1 + 357, kTypwahlAbbruch, 1, 0, SYMBOLIC_BREAK_RASTER, 0);
  const int ok = Add_Single_Button_to_PS(x1 + 552, y1 + 357, kTypwahlOk, 1, 0, SYMBOLIC_OK_RASTER, 0);
  Add_Help_to_PS(x1 + 280, y1 + 357, "XNCHW_GLOBAL");
  Add_Escape_Area_to_PS(x1 + 8, y1 + 39, x1 + 302, y1 + 344, 1, kTypwahlBaum);
  const int area = Add_Scrollable_View_Area(x1 + 8, y1 + 39, x1 + 322, y1 + 344, 0, 1);
  msStCu(x1 + 16, y1 + 365);
  Activate_Prop_Sheet();
  if (m.struktur_auswahl && m.struktur_auswahl->definition != 0)
    if (Xnchw_Nachweistyp* t = Typwahl_Definition(m.struktur_auswahl->definition)) Typwahl_Beschreibung(t, x1, y1);
  int id = 0;
  bool neu_zeichnen = true;
  for (;;) {
    if (neu_zeichnen) {
      View_Area_Clear(area);
      View_Area_Add_Text(area, 6, 20, "Auswahl der Nachweistypen", 0x1000, BLACK_CI, 0);
      View_Area_Add_Line(area, 6, 24, 170, 24, BLACK_CI);
      g_typwahl_knoten.n = 0;
      int y = 43;
      Draw_Strukturbaum(area, 34, &y, m.struktur->child);
      View_Area_Refresh(area);
      neu_zeichnen = false;
    }
    // Set on each pass, since a click on a group takes the selection away from a type and OK must
    // then be inactive.
    Change_Activity_PS(ok, m.struktur_auswahl && m.struktur_auswahl->definition != 0 ? 1 : -1);
    id = Edit_Prop_Sheet();
    if (id == kTypwahlOk || id == kTypwahlAbbruch || id <= 0) break;
    if (id != kTypwahlBaum) continue;
    g_typwahl_klick = -1;
    if (!View_Area_Edit(area) || g_typwahl_klick < 0 || g_typwahl_klick >= g_typwahl_knoten.n) continue;
    Xnchw_Strukturknoten* k = g_typwahl_knoten.knoten[g_typwahl_klick];
    m.struktur_auswahl = k;
    // Emptied before the new description is drawn, as texts of the old one would remain; after a
    // click on a group the area stays empty.
    Clear_Area_of_PS(x1 + 330, y1 + 40, x1 + 584, y1 + 350);
    if (k->definition == 0) {
      k->expanded = !k->expanded;
    } else if (Xnchw_Nachweistyp* t = Typwahl_Definition(k->definition)) {
      Typwahl_Beschreibung(t, x1, y1);
    }
    neu_zeichnen = true;
  }
  int dx = 0, dy = 0;
  // The displacement is asked while the sheet still exists; added to the centre, it lets the next
  // call open where the user left the sheet.
  Inquire_Prop_Sheet_Displacement(&dx, &dy);
  g_typwahl.cx += dx;
  g_typwahl.cy += dy;
  View_Area_Delete(area);
  Undefine_Prop_Sheet();
  if (id != kTypwahlOk || !m.struktur_auswahl || m.struktur_auswahl->definition == 0) return nullptr;
  return Typwahl_Definition(m.struktur_auswahl->definition);
}
