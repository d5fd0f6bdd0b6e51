// The tabs "Höhe" and "Ausrichtung" of the section editor and the
// division sub-sheet "Abschnitt unterteilen".
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bexacalc/beammember.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "vank/editbeam_intern.h"
#include "vuklib/form.h"
#include "vuklib/formfields.h"
#include "vuklib/tableslot.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"
#include "vuklib/wizard.h"

namespace editbeam_intern {

namespace {

constexpr int kHtFont = 0x1000;

// The sub-sheet's table slot while it is open.
int g_teilung_slot = -1;

// Each row is a bare double, so the row pointer leads straight to the value. An empty table gives
// 0.
double Teilung_Summe(int slot) {
  double sum = 0.0;
  for (void* r = Table_Slot_First_Row(slot); r; r = Table_Slot_Next_Row(slot)) sum += *static_cast<double*>(r);
  return sum;
}

// The row index counts from 1, so the plus sign starts at the second row; while no slot is set the
// row is treated as the first.
int Unterteilung_Row(int mode, int area, int x, int y, void* row) {
  if (mode != kTableRowDraw || !row) return 0;
  const int slot = g_teilung_slot;
  const int index = slot >= 0 ? Table_Slot_Row_Index(slot, row) : 1;
  if (index > 1) View_Area_Add_Text(area, x + 4, y + 15, "+", kHtFont, BLACK_CI, 0);
  View_Area_Add_Number_Field(area, x + 20, y + 15, static_cast<double*>(row), "%7.3f", kHtFont, BLACK_CI, Aktiv());
  return 0;
}

// Paints the sheet and corrects the number of intermediate points on the way, because the number
// field writes an entry straight into the state: with a capacity of 5, an entry of 9 becomes 5 at
// the next painting. Regular division needs only that number; irregular division shows the
// distances with their remainder.
void Show_Unterteilung_Page(int area, int slot) {
  Editbeam_State& s = Editbeam();
  const int capacity = s.request ? s.request->division_count : 0;
  if (s.division_points > capacity) s.division_points = capacity;
  if (s.division_points < 0) s.division_points = 0;
  Form_Begin(area);
  Form_Set_Font(kHtFont | kVaBold);
  Form_Label(10, 20, "Abschnitt unterteilen", nullptr);
  Form_Set_Font(kHtFont);
  Form_Radio_Button(20, 45, "regelmäßig", 1, &s.division_mode, nullptr);
  Form_Radio_Button(150, 45, "unregelmäßig", 2, &s.division_mode, nullptr);
  if (s.division_mode == 1) {
    const int x = 40 + Form_Label(40, 75, "Zwischenpunkte", nullptr) + 8;
    View_Area_Add_Number_Field(area, x, 75, &s.division_points, "%3.0f", kHtFont, BLACK_CI, Aktiv());
    View_Area_Set_Label(area, "Zwischenpunkte");
    if (slot >= 0) Table_Slot_Set_Max_Rows(slot, capacity);
    return;
  }
  Form_Label(20, 75, "gemessen von", nullptr);
  Form_Radio_Button(120, 75, "Anfangspunkt (unten)", 1, &s.measured_from, nullptr);
  Form_Radio_Button(120, 93, "Endpunkt (oben)", 2, &s.measured_from, nullptr);
  Form_Set_Font(kHtFont | kVaBold);
  Form_Label(20, 120, "Abstände in m", nullptr);
  Form_Set_Font(kHtFont);
  if (slot < 0) return;
  Table_Slot_Move(slot, 128, 10);
  const int rows = Table_Slot_Row_Count(slot);
  // The last part is not entered but results from the height: h = 4.000 with rows of 1.200 and
  // 1.500 leaves 1.300. A remainder of zero or less gets red question marks below; the rows
  // themselves are not altered.
  const double rest = s.h - Teilung_Summe(slot);
  // Rows are 20 high, so three of them put the remainder at 128 + 60 + 40 = 228.
  int y = 128 + 20 * rows + 40;
  char text[40];
  View_Area_Add_Line(area, 40, y - 14, 130, y - 14, BLACK_CI);
  std::snprintf(text, sizeof text, "%7.3f", rest);
  View_Area_Add_Text(area, 10, y, "Rest   +", kHtFont, BLACK_CI, 0);
  View_Area_Add_Text(area, 70, y, text, kHtFont, BLACK_CI, 0);
  if (rest <= 0.0) View_Area_Add_Text(area, 140, y, "??", kHtFont | kVaBold, Nearest_RGB_Color(255, 0, 0), 0);
  y += 20;
  View_Area_Add_Line(area, 40, y - 14, 130, y - 14, BLACK_CI);
  View_Area_Add_Line(area, 40, y - 12, 130, y - 12, BLACK_CI);
  std::snprintf(text, sizeof text, "%7.3f", s.h);
  View_Area_Add_Text(area, 10, y, "Summe", kHtFont, BLACK_CI, 0);
  View_Area_Add_Text(area, 70, y, text, kHtFont, BLACK_CI, 0);
}

// Takes the rows into distances, replacing the old list, and makes the point count whole. The
// small addend lets 2.9999999999 become 3, while 2.7 becomes 2. The slot has to be open.
void Teilung_Zurueck(int slot) {
  Editbeam_State& s = Editbeam();
  s.distances.clear();
  for (void* r = Table_Slot_First_Row(slot); r; r = Table_Slot_Next_Row(slot))
    s.distances.push_back(*static_cast<double*>(r));
  s.division_points = std::floor(s.division_points + 1e-9);
}

}  // namespace

// Runs the sheet and reports whether it was confirmed. The caller has to go by this result, since
// filled distances do not prove a confirmation.
bool Run_Unterteilung() {
  Editbeam_State& s = Editbeam();
  Wizard_Descriptor d;
  Wizard_Init(&d);
  Wizard_Page page;
  Wizard_Init_Pages(1, &page);
  std::snprintf(d.title, sizeof d.title, "%s", "Abschnitt unterteilen");
  std::snprintf(d.help_key, sizeof d.help_key, "%s", "FELKA_MATERIAL");
  d.width = 360;
  d.height = 250;
  page.vertical_scroll = 1;
  page.table_row_size = sizeof(double);
  page.table_width = 325;
  page.table_x = 10;
  page.table_y = 128;
  page.table_callback = Unterteilung_Row;
  page.on_open = [](int slot) {
    Editbeam_State& st = Editbeam();
    // Kept because the row callback and on_cancel are not given the slot.
    g_teilung_slot = slot;
    Table_Slot_Set_Option(slot, kTableDeleteButtons, 160, 2);
    Table_Slot_Set_Option(slot, kTableDuplicateButtons, 180, 2);
    Table_Slot_Set_Option(slot, kTableAppendButton, 20, 2);
    Table_Slot_Set_Option(slot, kTableRowNumbers, 0, 15);
    const int capacity = st.request ? st.request->division_count : 0;
    Table_Slot_Set_Max_Rows(slot, capacity);
    const double zero = 0.0;
    Table_Slot_Set_Template_Row(slot, &zero);
    Table_Slot_Clear_Rows(slot);
    // Distances beyond the capacity do not enter the table and are gone from the state once
    // Teilung_Zurueck has run: of three distances with a capacity of 2, the first two remain.
    for (size_t i = 0; i < st.distances.size() && static_cast<int>(i) < capacity; ++i)
      Table_Slot_Append_Row(slot, &st.distances[i]);
  };
  page.paint = Show_Unterteilung_Page;
  page.check = [](int slot) {
    Teilung_Zurueck(slot);
    return 0;
  };
  // Cancelling takes the entries back into the state as well, so the sheet can show them again
  // when it is next opened; only division_requested stays false.
  d.on_cancel = []() {
    if (g_teilung_slot >= 0) Teilung_Zurueck(g_teilung_slot);
    return 0;
  };
  // The switch is 0 for the time of the dialog and goes back to 1 behind it, so no return may be
  // added between the two calls.
  Activate_Call_Allways_Function(0);
  const int confirmed = Wizard_Dialog_Single(&d, &page);
  Activate_Call_Allways_Function(1);
  g_teilung_slot = -1;
  s.division_requested = confirmed == 1;
  s.division_confirmed = s.division_requested;
  return s.division_requested;
}

void Show_Hoehe_Tab(int area) {
  Editbeam_State& s = Editbeam();
  View_Area_Clear(area);
  // The button of this tab only sets division_pending; the sheet opens at the next drawing. The
  // flag is cleared first, so a redraw while the sheet is up does not open it again.
  if (s.division_pending) {
    s.division_pending = 0;
    Run_Unterteilung();
  }
  Form_Begin(area);
  Form_Set_Font(kHtFont | kVaBold);
  Form_Label(20, 30, "Abschnittshöhe", nullptr);
  Form_Set_Font(kHtFont);
  View_Area_Add_Bitmap(area, "edit_hoehe.bmp", 20, 40, 220, 240, -1);
  int x = 240 + Form_Label(240, 140, "h =", nullptr) + 6;
  View_Area_Add_Number_Field(area, x, 140, &s.h, "%8.3f", kHtFont, BLACK_CI,
                             s.height_editable > 0 ? Aktiv() : Fest());
  View_Area_Set_Label(area, "h =");
  Add_Hover_Comment(area, "Abschnittshöhe");
  Form_Label(x + 80, 140, "m", nullptr);
  View_Area_Add_Image_Button(area, 240, 180, 120, 32, "button_teilen.bmp", 0, -1, 0, "Stützenabschnitt unterteilen",
                             1, &s.division_pending, s.division_allowed ? Aktiv() : Inaktiv());
  View_Area_Set_Label(area, "teilen");
  View_Area_Refresh(area);
}

// Shows the alignment of both ends and lets the fields write directly into the member; without a
// member the tab stays empty.
void Show_Ausrichtung_Tab(int area, BeamMember* m) {
  Editbeam_State& s = Editbeam();
  View_Area_Clear(area);
  if (!m) return;
  View_Area_Add_Bitmap(area, "edt_ausr.bmp", 0, 0, 690, 330, -1);
  View_Area_Add_Check_Box(area, 20, 25, "linear veränderlich über die Abschnittslänge", kHtFont, BLACK_CI, &s.linear,
                          Aktiv());
  // The order of the entries fixes the numbers stored in start_kinds and end_kinds, with the y
  // reference in [0] and the z reference in [1]: 1 means "rechts" in the first and "oben" in the
  // second.
  static const View_Area_List_Entry kY[4] = {{0, "Nullpunkt"}, {0, "rechts"}, {0, "links"}, {0, "Schwerpkt."}};
  static const View_Area_List_Entry kZ[4] = {{0, "Nullpunkt"}, {0, "oben"}, {0, "unten"}, {0, "Schwerpkt."}};
  // Without linear change the end follows the start. The copy is made before the fields are added,
  // so the locked end column shows the same values. Settings made for the end alone are therefore
  // lost once the box is unticked.
  if (!s.linear) {
    m->end_kinds[0] = m->start_kinds[0];
    m->end_kinds[1] = m->start_kinds[1];
    m->end_ecc[1] = m->start_ecc[1];
    m->end_ecc[2] = m->start_ecc[2];
  }
  // Draws one end of the member. ecc[1] is the offset in y and ecc[2] the one in z; a label has to
  // follow its item directly.
  auto Column = [&](int x, const char* which, int* kinds, double* ecc, int32_t* activity) {
    char label[40];
    View_Area_Add_Text(area, x, 60, which, kHtFont | kVaBold, BLACK_CI, 0);
    View_Area_Add_List_Field(area, x, 85, kY, kHtFont, 10, 4, kinds, activity);
    std::snprintf(label, sizeof label, "y-Bezug %s", which);
    View_Area_Set_Label(area, label);
    View_Area_Add_Number_Field(area, x + 110, 85, &ecc[1], "%6.2f", kHtFont, BLACK_CI, activity);
    std::snprintf(label, sizeof label, "dy %s", which);
    View_Area_Set_Label(area, label);
    View_Area_Add_List_Field(area, x, 115, kZ, kHtFont, 10, 4, kinds + 1, activity);
    std::snprintf(label, sizeof label, "z-Bezug %s", which);
    View_Area_Set_Label(area, label);
    View_Area_Add_Number_Field(area, x + 110, 115, &ecc[2], "%6.2f", kHtFont, BLACK_CI, activity);
    std::snprintf(label, sizeof label, "dz %s", which);
    View_Area_Set_Label(area, label);
  };
  Column(20, "Anfang", m->start_kinds, m->start_ecc, Aktiv());
  Column(300, "Ende", m->end_kinds, m->end_ecc, s.linear ? Aktiv() : Fest());
  View_Area_Add_Text(area, 20, 160, "Winkel", kHtFont, BLACK_CI, 0);
  View_Area_Add_Number_Field(area, 130, 160, &s.angle, "%6.2f", kHtFont, BLACK_CI, Aktiv());
  View_Area_Set_Label(area, "Winkel");
  const int border = Nearest_RGB_Color(100, 100, 100), back = Nearest_RGB_Color(200, 245, 220);
  View_Area_Add_Frame(area, 10, 190, 680, 290, border);
  View_Area_Add_Frame(area, 11, 191, 679, 289, back);
  static const char* const kText[] = {
      "Zur Bestimmung der Lage des Querschnittes relativ zur globalen Z-Achse der Stütze kann ein Bezugspunkt",
      "gewählt werden. Dieser kann um \243y und \243z in der Querschnittsebene verschoben sein.",
      "Vorgehensweise: Der Querschnitt wird zunächst mit den Winkel \332 um die globale Z-Achse gedreht.",
      "Anschließend wird er in seinen lokalen Koordinatenrichtungen um \243y und \243z verschoben.",
      "Daraus ergibt sich die globale Verschiebung \243Y und \243Z (siehe Register 'optische Kontrolle')."};
  // Five lines from 208 in steps of 17 end at 276, inside the frame that reaches to 290; more text
  // needs a taller frame.
  int y = 208;
  for (const char* line : kText) {
    View_Area_Add_Text(area, 18, y, line, kHtFont, BLACK_CI, 0);
    y += 17;
  }
  View_Area_Refresh(area);
}

}  // namespace editbeam_intern
