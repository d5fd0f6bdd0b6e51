/*
 * Holds the settings of one table page in a single shared state, draws them as form controls and
 * copies them back. Bemsit_Tabellenkopf fixes the columns, Bemsit_Laden fills state and table
 * slot, and for each build of the page Bemsit_Kopf comes before one Bemsit_Zeile_Zeichnen per row;
 * Bemsit_Speichern returns the result. The controls get pointers into the state and the rows, so a
 * click changes these directly. Drawing a row is not passive: it first brings the row's situation
 * flags in line with the page's mode.
 */
#include "geotech/bemsit.h"

#include <cstdio>
#include <cstring>

#include "geotech/fundament.h"
#include "itools/ombu.h"
#include "platform/canvas.h"
#include "platform/vukstate.h"
#include "vuklib/factorlist.h"
#include "vuklib/form.h"
#include "vuklib/formfields.h"
#include "vuklib/tableslot.h"
#include "vuklib/viewarea_items.h"

namespace {

struct Bemsit_State {
  int automatic = 1;
  int auto_choice = 0;
  // The index runs as in kBemsitBits and Bemsit_Name.
  int ticks[4] = {1, 0, 0, 0};
  int any_accidental = 0;
  int any_earthquake = 0;
  int edition = 1;
  // Bemsit_Kopf sets this and the first row that prints the hint clears it, so the hint appears
  // once per page build.
  int hint_pending = 0;
  // Offsets from the list's left edge, name first; -1 marks a column the edition lacks.
  int columns[5] = {18, 249, 309, 369, 429};
  int table_x = 20, table_y = 140;
  int inactive = 0;
  Factor_List head;  // the head's columns as a pick list
  void Reset() {
    // The list is freed first, because the assignment after it overwrites the head that refers to
    // its memory.
    Factor_List_Free(&head);
    *this = Bemsit_State{};
  }
};
Bemsit_State g_bemsit;
const int kBemsitRegistered = Register_State_Reset([] { g_bemsit.Reset(); });

constexpr int kBemsitBits[4] = {kBemsitBsP, kBemsitBsT, kBemsitBsA, kBemsitBsE};

// Editions below 2 have three situations; index 3 then yields an empty text, not a null pointer.
const char* Bemsit_Name(int i, int edition) {
  static constexpr const char* kBs[4] = {"BS-P", "BS-T", "BS-A", "BS-E"};
  static constexpr const char* kLf[4] = {"LF 1", "LF 2", "LF 3", ""};
  return edition >= 2 ? kBs[i] : kLf[i];
}

}  // namespace

int Bemsit_Tabellenkopf(int edition, int x, int y, int) {
  (void)kBemsitRegistered;
  Bemsit_State& s = g_bemsit;
  s.edition = edition;
  s.table_x = x;
  s.table_y = y;
  // The columns start 10 + 8 px from the list's left edge: the name, then
  // the situations, each 50 px wide.
  Factor_List& head = s.head;
  Factor_List_Reset(&head, 5);
  head.origin = 10;
  // The name column takes 211 px and a gap of 20, so the first situation starts at 18 + 211 + 20 =
  // 249 and the others follow in steps of 60: 309, 369 and, with edition 2, 429.
  Factor_List_Add_Column(&head, "Lastfall", "Lastfall", "", "", 24, 211, 20);
  const int n = edition >= 2 ? 4 : 3;
  for (int i = 0; i < n; ++i) {
    const char* name = Bemsit_Name(i, edition);
    Factor_List_Add_Column(&head, name, name, "", "", 4, 50, edition >= 2 && i == 3 ? 95 : 10);
  }
  // A missing column gets -1, the mark by which the head and the rows skip it.
  for (int c = 0; c < 5; ++c) s.columns[c] = c < head.count ? head.columns[c].x : -1;
  return Factor_List_Width(&head);
}

const Factor_List* Bemsit_Kopfliste() { return &g_bemsit.head; }

int Bemsit_Spalte(int c) { return c >= 0 && c < 5 ? g_bemsit.columns[c] : -1; }

// This sets the edition but not the columns, so Bemsit_Tabellenkopf has to be called with the same
// edition, or names and column positions disagree. Null settings leave the page as it was.
void Bemsit_Laden(int slot, const Bemessungssituationen* settings) {
  Bemsit_State& s = g_bemsit;
  if (!settings) return;
  s.automatic = settings->automatic;
  s.auto_choice = settings->auto_choice;
  s.edition = settings->edition;
  // Spreads the bits over the ticks: defaults of 6, which is 2 + 4, give 1, 1, 0, 0.
  for (int i = 0; i < 4; ++i) s.ticks[i] = (settings->defaults & kBemsitBits[i]) ? 1 : 0;
  Table_Slot_Set_Template_Row(slot, &settings->template_row);
  // Both flags are found anew from the rows, so nothing remains from settings loaded earlier.
  s.any_accidental = s.any_earthquake = 0;
  for (int k = 0; k < settings->rows && settings->row_array; ++k) {
    const Bemsit_Zeile& r = settings->row_array[k];
    Table_Slot_Append_Row(slot, &r);
    // One such row is enough to open the last two situations for the whole page.
    if (r.accidental) s.any_accidental = 1;
    if (r.earthquake) s.any_earthquake = 1;
  }
}

void Bemsit_Kopf(int area) {
  Bemsit_State& s = g_bemsit;
  const int label = Nearest_RGB_Color(85, 43, 0);
  const int note = Nearest_RGB_Color(170, 85, 0);
  Form_Set_Font(4096);
  Form_Set_Text_Colour(label);
  const char* title = "Bemessungssituation für den Nachw. der äußeren Standsicherheit";
  // 20 px behind the title, so that the notes of the choices by hand end
  // within a 660 px page.
  const int c = Form_Label(20, 20, title, nullptr) + 20;
  View_Area_Add_Bitmap(area, "bemsit1054erl.bmp", 30, 35, 30 + 330, 35 + 100, WHITE_CI);
  Form_Choice(c, 20, "Automatisch", &s.automatic, nullptr);
  // The mode is read while the page is built, so a change of the choice shows its other half only
  // when the page is built again.
  if (s.automatic) {
    // A line each, 16 px apart: in one line 10 px below the heading the
    // remark lay over it and reached past a 660 px page.
    Form_Label(c, 43, "Standardbemessungssituation", nullptr);
    Form_Set_Font(4096 | kVaBold);
    Form_Label(c, 59, "(aller ständigen und", nullptr);
    Form_Label(c, 75, "veränderlichen Lastfälle)", nullptr);
    Form_Set_Font(4096);
    Form_Radio_Button(c, 91, Bemsit_Name(0, s.edition), 0, &s.auto_choice, nullptr);
    Form_Radio_Button(c, 107, Bemsit_Name(1, s.edition), 1, &s.auto_choice, nullptr);
  } else {
    Form_Label(c, 43, "Voreinstellung für neue Lastfälle:", nullptr);
    static constexpr const char* kNotesOld[3] = {"(ständig und vorüberg.)", "(vorübergehend im Bauz.)",
                                                 "(außergewöhnlich)"};
    static constexpr const char* kNotesNew[4] = {"(ständig)", "(vorübergehend)", "(außergewöhnlich)", "(Erdbeben)"};
    int y = 59;
    for (int i = 0; i < 4; ++i) {
      // A skipped situation leaves y alone, so the list has no gap. Its tick keeps its value and
      // is still stored by Bemsit_Speichern.
      if (i == 2 && !s.any_accidental) continue;
      // The edition test also keeps index 3 away from kNotesOld, which has three entries.
      if (i == 3 && (s.edition < 2 || !s.any_earthquake)) continue;
      Form_Set_Text_Colour(label);
      const int w = Form_Choice(c, y, Bemsit_Name(i, s.edition), &s.ticks[i], nullptr);
      Form_Set_Text_Colour(note);
      Form_Label(c + w + 5, y, s.edition >= 2 ? kNotesNew[i] : kNotesOld[i], nullptr);
      y += 16;
    }
  }
  // The column titles of the table.
  Form_Set_Text_Colour(label);
  Form_Label(s.table_x + s.columns[0], s.table_y + 10, "Lastfall", nullptr);
  for (int i = 0; i < 4; ++i)
    if (s.columns[i + 1] >= 0)
      Form_Label(s.table_x + s.columns[i + 1], s.table_y + 10, Bemsit_Name(i, s.edition), nullptr);
  Form_Set_Font(0x1000);
  Form_Set_Text_Colour(BLACK_CI);
  // The head must be drawn before the rows, otherwise they find no pending hint.
  s.hint_pending = 1;
}

// The new value is ignored: unticking counts as the last click just as ticking does, which lets a
// row restore the box that was just cleared.
void Bemsit_Klick_P(int32_t) { Remember_Situation_P(); }
void Bemsit_Klick_T(int32_t) { Remember_Situation_T(); }

void Bemsit_Zeile_Zeichnen(int area, int x, int y, Bemsit_Zeile* row) {
  Bemsit_State& s = g_bemsit;
  if (!row) return;
  // Accidental and earthquake rows skip this block and keep their stored flags and state.
  if (!row->accidental && !row->earthquake) {
    if (s.automatic) {
      // With auto_choice 1 an ordinary row gets bs_p 0 and bs_t 1, whatever was ticked by hand
      // before.
      row->bs_p = s.auto_choice == 0 ? 1 : 0;
      row->bs_t = s.auto_choice == 1 ? 1 : 0;
      row->bs_a = s.any_accidental;
      row->bs_e = s.any_earthquake;
      row->state = -1;
    } else {
      // A row always keeps one of the two: the one clicked last comes back.
      if (!row->bs_p && !row->bs_t) (Letzte_Situation() == 1 ? row->bs_t : row->bs_p) = 1;
      row->state = 1;
    }
  }
  const int colour = Nearest_RGB_Color(85, 43, 0);
  Form_Set_Text_Colour(colour);
  char name[25];
  // The name is padded or cut to 24 characters, which with the terminator fills the buffer
  // exactly.
  std::snprintf(name, sizeof name, "%-24.24s", row->name);
  Form_Label(x + s.columns[0], y + 10, name, nullptr);
  // The order matches columns 1 to 4, so values[i] belongs to columns[i + 1].
  int* values[4] = {&row->bs_p, &row->bs_t, &row->bs_a, &row->bs_e};
  for (int i = 0; i < 4; ++i) {
    if (s.columns[i + 1] < 0) continue;
    // Without any special load case the last two columns get no boxes, and the hint takes their
    // place in the first row.
    if (i >= 2 && !s.any_accidental && !s.any_earthquake) {
      if (i == 2 && s.hint_pending) {
        s.hint_pending = 0;
        Form_Set_Font(4098);
        Form_Label(x + s.columns[3], y + 5,
                   s.edition >= 2 ? "BS-A/E nur nach Einrichtung von Sonder-" : "LF 3 nur nach Einrichtung von Sonder-",
                   nullptr);
        Form_Label(x + s.columns[3], y + 15, "oder Erdbebenlasten aktivierbar", nullptr);
        Form_Set_Font(0x1000);
      }
      continue;
    }
    Form_Choice(x + s.columns[i + 1] + 20, y + 10, "", values[i], &row->state);
    // The call names no item, so it has to follow directly after the choice it is meant for.
    if (i == 0) View_Area_Set_Item_Callback(area, Bemsit_Klick_P);
    if (i == 1) View_Area_Set_Item_Callback(area, Bemsit_Klick_T);
  }
  Form_Set_Text_Colour(BLACK_CI);
}

// The edition and the template row in the settings stay as the caller has them.
void Bemsit_Speichern(int slot, Bemessungssituationen* settings) {
  const Bemsit_State& s = g_bemsit;
  if (!settings) return;
  settings->automatic = s.automatic;
  settings->auto_choice = s.auto_choice;
  // The four situation bits are cleared and set anew while the rest survive: 71 with only BS-T
  // ticked becomes 65, then 69.
  int bits = settings->defaults & ~(kBemsitBsP | kBemsitBsT | kBemsitBsA | kBemsitBsE);
  for (int i = 0; i < 4; ++i)
    if (s.ticks[i]) bits |= kBemsitBits[i];
  settings->defaults = bits;
  const int n = Table_Slot_Row_Count(slot);
  // An empty table still asks for one row, so the size passed is never zero.
  settings->row_array = static_cast<Bemsit_Zeile*>(
      Tool_Realloc(settings->row_array, static_cast<long>(sizeof(Bemsit_Zeile)) * (n > 0 ? n : 1), 1));
  settings->rows = n;
  int k = 0;
  // The loop stops at the end of the slot or at n, so it cannot write past the array just resized.
  for (void* p = Table_Slot_First_Row(slot); p && k < n; p = Table_Slot_Next_Row(slot), ++k)
    std::memcpy(&settings->row_array[k], p, sizeof(Bemsit_Zeile));
}
