// The editing sheet of a load-case factor set (nwlfaktor.h).
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "nachweise/nwlfaktor.h"
#include "nachweise/nwtab.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/propsheet_ids.h"
#include "platform/vukmsg.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_events.h"
#include "vuklib/viewarea_items.h"

namespace {

constexpr int kLfOk = 1, kLfAbbruch = 2, kLfBereich = 3;
// The four menu ids must stay contiguous from kLfAnsicht to kLfTyp, because the event loop
// recognises a menu button by testing that range. An id placed outside it would be ignored.
constexpr int kLfAnsicht = 11, kLfBearbeiten = 12, kLfAuswahl = 13, kLfTyp = 14;

// The items of the view area are handed addresses of elements in these vectors. They may therefore
// be resized only right after View_Area_Clear, and the object has to live until View_Area_Delete
// has run.
struct Lfsheet_Zustand {
  int area = -1;
  std::vector<int32_t> aktiv;     // per row: the row's fields editable
  std::vector<int32_t> produkt;   // per row: the product editable
  std::vector<int32_t> zeile_an;  // per row: the label toggles
  std::vector<Xnchw_Lastfall_Faktor> null_zeilen;  // what inactive rows show
};

// Rebuilds the whole area from the module state instead of updating single items, so a command
// only has to change that state and call this again.
void Lfsheet_Fuellen(Lfsheet_Zustand& z) {
  Xnchw_Lf_Faktoren_Modul& m = Xnchw_Lf_Faktoren();
  Xnchw_Tabellen& t = Xnchw_Tabs();
  const int a = z.area;
  View_Area_Clear(a);
  int y = 24;
  View_Area_Add_Frame(a, 15, y - 11, 400, y + 5, Nearest_Color_Index(70, 120, 180));
  View_Area_Add_Text(a, 18, y, m.faktor_typ ? "Typ: standard" : "Typ: benutzerdefiniert", 0x11000, WHITE_CI, 0);
  int d = 44;
  // For a fixed type, notes are inserted and the table header moves down below them. Type 2 gives
  // y = 24 + 20 = 44 and d = 59, where the user-defined type keeps d = 44. For type 1 the extra
  // note may move y further through the pointer.
  if (m.faktor_typ != 0) {
    y += 20;
    if (m.faktor_typ == 1) Draw_BAST_Hinweis(a, &y);
    View_Area_Add_Text(a, 15, y, "Beim Standardtyp sind die Faktoren nicht editierbar.", 4098, BLACK_CI, 0);
    // Going back to the user-defined type later thus starts with the two coefficients editable,
    // not the product.
    m.editiermodus = 0;
    d = y + 15;
  }
  View_Area_Add_Text(a, 245, d + 9, "\xB8", 4096, BLACK_CI, 0);
  View_Area_Add_Text(a, 301, d + 6, "\xC0", 4096, BLACK_CI, 0);
  View_Area_Add_Text(a, 310, d + 13, "F", 4096, BLACK_CI, 0);
  View_Area_Add_Text(a, 15, d + 9, "Lastfall", 4096, BLACK_CI, 0);
  View_Area_Add_Text(a, 352, d + 9, "Faktor", 4096, BLACK_CI, 0);
  View_Area_Add_Line(a, 15, d + 20, 420, d + 20, BLACK_CI);
  View_Area_Add_Line(a, 15, d + 21, 420, d + 21, BLACK_CI);
  // The index runs through both the load-case table and the module's rows, so the shorter one sets
  // the limit.
  const int n = std::min<int>(t.n_lastfaelle, static_cast<int>(m.zeilen.size()));
  // All vectors get their final size before the loop takes element addresses; growing them inside
  // the loop could move the elements and leave earlier items with dangling pointers.
  z.aktiv.assign(n, 0);
  z.produkt.assign(n, 0);
  z.zeile_an.assign(n, m.faktor_typ == 0 ? 1 : 0);
  z.null_zeilen.assign(n, Xnchw_Lastfall_Faktor{});
  const int grau = Nearest_Color_Index(180, 180, 180);
  y = d + 40;
  for (int i = 0; i < n; ++i) {
    Xnchw_Tab_Lastfall& lf = t.lastfaelle[i];
    // A hidden row leaves y unchanged, so the visible rows close up without gaps.
    if (!lf.auswahl && m.nur_aktive == 1) continue;
    const int farbe = lf.auswahl ? BLACK_CI : grau;
    View_Area_Add_Check_Box(a, 35, y, lf.text, 4096, farbe, &lf.auswahl, &z.zeile_an[i]);
    // A deselected load case shows zeros from a stand-by row, and its real factors in the module's
    // rows stay untouched for when it is selected again.
    Xnchw_Lastfall_Faktor& r = lf.auswahl ? m.zeilen[i] : z.null_zeilen[i];
    if (lf.auswahl) {
      // Either the two coefficients or the product can be edited, not both. User-defined with mode
      // 0 gives 1 and 0, mode 1 gives 0 and 1, and a fixed type gives 0 and 0.
      z.aktiv[i] = m.faktor_typ == 0 && m.editiermodus == 0 ? 1 : 0;
      z.produkt[i] = m.faktor_typ == 0 && m.editiermodus == 1 ? 1 : 0;
      View_Area_Add_Text(a, 276, y - 2, "x", 4098, BLACK_CI, 0);
      View_Area_Add_Text(a, 335, y, "=", 4096, BLACK_CI, 0);
    }
    View_Area_Add_Number_Field(a, 232, y, &r.beiwert, "%4.2f", 0, BLACK_CI, &z.aktiv[i]);
    View_Area_Add_Number_Field(a, 292, y, &r.gamma_f, "%4.2f", 0, BLACK_CI, &z.aktiv[i]);
    View_Area_Add_Number_Field(a, 352, y, &r.faktor, "%4.2f", 0, BLACK_CI, &z.produkt[i]);
    y += 18;
  }
  // Only a changed filter scrolls back to the top, since the list then has a different length;
  // other rebuilds request no scrolling.
  if (m.nur_aktive != m.nur_aktive_vorher) View_Area_Scroll_To(a, 0, 0);
  m.nur_aktive_vorher = m.nur_aktive;
  View_Area_Refresh(a);
}

// The four menus; a command number per entry.
struct Lfsheet_Menue {
  std::vector<MEN_TEXT_t> eintraege;
  // Points into eintraege, so the entries must not change after the head is built.
  MEN_HEAD_t kopf{};
};

char g_lfsheet_leer[] = " ";

void Lfsheet_Menue_Bauen(Lfsheet_Menue& menue, std::initializer_list<std::pair<const char*, int>> eintraege,
                         bool aktiv) {
  menue.eintraege.clear();
  for (const auto& [text, befehl] : eintraege)
    menue.eintraege.push_back({const_cast<char*>(text), aktiv ? 1 : 0, nullptr, g_lfsheet_leer, befehl, nullptr});
  // Set last, because each push_back may move the entries that data() points to.
  menue.kopf = MEN_HEAD_t{static_cast<int>(menue.eintraege.size()), 34, 0, 0, 0, menue.eintraege.data()};
}

// Changes the module state and the selection flags only; the event loop normalises and redraws
// afterwards.
void Lfsheet_Befehl(int befehl) {
  Xnchw_Lf_Faktoren_Modul& m = Xnchw_Lf_Faktoren();
  Xnchw_Tabellen& t = Xnchw_Tabs();
  switch (befehl) {
    case 7:
      if (m.faktor_typ == 0 && m.standard_verfuegbar) {
        Init_Message();
        Fill_Message("Auf \"standard\" zurücksetzen?");
        if (Answer_is_Yes(1)) {
          // The returned set goes straight to Free_Lastfall_Faktoren, as the sheet works on the
          // module's rows and not on this set.
          Free_Lastfall_Faktoren(Build_Standard_Lastfall_Faktoren());
          m.faktor_typ = 1;
          m.nur_aktive = 1;
        }
      }
      break;
    case 8: m.faktor_typ = 0; break;
    case 1: m.nur_aktive = 0; break;
    case 2: m.nur_aktive = 1; break;
    case 3: m.editiermodus = 0; break;
    case 4: m.editiermodus = 1; break;
    case 5:
    case 6:
      for (int i = 0; i < t.n_lastfaelle; ++i) t.lastfaelle[i].auswahl = befehl == 5 ? 1 : 0;
      // With the filter still on, deactivating every load case would leave an empty list with
      // nothing to tick again.
      m.nur_aktive = 0;
      break;
    default: break;
  }
}

}  // namespace

Xnchw_Lastfall_Faktoren* Edit_Lastfall_Faktoren(const char* title, Xnchw_Lastfall_Faktoren* set) {
  Xnchw_Lf_Faktoren_Modul& m = Xnchw_Lf_Faktoren();
  if (m.cx < 0) {
    m.cx = NPIXEL_X / 2;
    m.cy = NPIXEL_Y / 2;
  }
  // Done before the check for load cases, so the early return also hands back the prepared set.
  set = Prepare_Lastfall_Faktoren(set);
  if (Xnchw_Tabs().n_lastfaelle < 1) {
    Init_Message();
    Fill_Message("Es sind zur Zeit keine Lastfälle definiert!");
    Draw_Message();
    return set;
  }
  int l = m.cx - 225, r = m.cx + 224, o = m.cy - 220, u = m.cy + 219;
  Check_Prop_Sheet_Frames(&l, &o, &r, &u);
  // The centre is derived again from the checked frame, so a shift made by the check is kept. If l
  // moves from -125 to 0, cx goes from 100 to 225.
  m.cx = l + 225;
  m.cy = o + 220;
  Define_Prop_Sheet(l, o, r, u, 1, 1, title ? title : "", 15, 1);
  Draw_Funny_Text_to_PS(l + 13, o + 47, "Typ   Ansicht   Bearbeiten   Auswahl", 4096, 2);
  Add_Single_Button_to_PS(l + 14, u - 28, kLfAbbruch, 1, 0, SYMBOLIC_BREAK_RASTER, 0);
  Add_Help_to_PS(l + (r - l) / 2 - 15, u - 28, "kus_fb");
  Add_Single_Button_to_PS(r - 40, u - 28, kLfOk, 1, 0, SYMBOLIC_OK_RASTER, 0);
  // Shares its id with the branch that starts View_Area_Edit, so a click over the list leads into
  // editing the items.
  Add_Escape_Area_to_PS(l + 12, o + 63, r - 33, u - 45, 1, kLfBereich);
  Lfsheet_Zustand z;
  z.area = Add_Scrollable_View_Area(l + 12, o + 63, r - 13, u - 45, 0, 1);
  Add_HTMLStyle_Button_to_PS(l + 10, o + 36, l + 40, o + 52, kLfTyp, "Typ");
  Add_HTMLStyle_Button_to_PS(l + 45, o + 36, l + 97, o + 52, kLfAnsicht, "Ansicht");
  Add_HTMLStyle_Button_to_PS(l + 102, o + 36, l + 170, o + 52, kLfBearbeiten, "Bearbeiten");
  Add_HTMLStyle_Button_to_PS(l + 175, o + 36, l + 230, o + 52, kLfAuswahl, "Auswahl");
  Set_Windows_Break_Button(kLfAbbruch);
  Activate_Prop_Sheet();
  msStCu(l + 22, o + 342);
  Normalise_Lastfall_Faktoren();
  Lfsheet_Fuellen(z);
  int id;
  for (;;) {
    id = Edit_Prop_Sheet();
    if (id == kLfOk || id == kLfAbbruch || id <= 0) break;
    if (id == kLfBereich) {
      if (m.faktor_typ != 0) continue;
      View_Area_Edit(z.area);
    } else if (id >= kLfAnsicht && id <= kLfTyp) {
      const bool benutzer = m.faktor_typ == 0;
      Lfsheet_Menue menue;
      if (id == kLfTyp)
        Lfsheet_Menue_Bauen(menue, {{"standard", 7}, {"benutzerdefiniert", 8}}, true);
      else if (id == kLfAnsicht)
        Lfsheet_Menue_Bauen(menue, {{"alle Lastfälle anzeigen", 1}, {"nur aktivierte Lastfälle anzeigen", 2}}, true);
      else if (id == kLfBearbeiten)
        Lfsheet_Menue_Bauen(menue, {{"Beiwerte editieren", 3}, {"Faktoren editieren", 4}}, benutzer);
      else
        Lfsheet_Menue_Bauen(menue, {{"alle Lastfälle aktivieren", 5}, {"alle Lastfälle deaktivieren", 6}}, benutzer);
      const int k = Menue_Manager(&menue.kopf);
      // The choice counts from 1, so anything outside the entries is no choice. The state test
      // keeps a disabled entry from being carried out.
      if (k >= 1 && k <= static_cast<int>(menue.eintraege.size()) && menue.eintraege[k - 1].state)
        Lfsheet_Befehl(menue.eintraege[k - 1].entryValue);
    } else {
      continue;
    }
    // Normalising comes first because the rebuild displays its result.
    Normalise_Lastfall_Faktoren();
    Lfsheet_Fuellen(z);
  }
  int dx = 0, dy = 0;
  // Read while the sheet still exists; adding the shift to the centre makes the next call open
  // where the user left the sheet.
  Inquire_Prop_Sheet_Displacement(&dx, &dy);
  m.cx += dx;
  m.cy += dy;
  View_Area_Delete(z.area);
  Undefine_Prop_Sheet();
  if (id != kLfOk) return set;
  return Make_Lastfall_Faktoren(set);
}
