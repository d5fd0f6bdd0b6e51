// The sub-dialog of a given resistance-settlement line of the pile: a table
// of settlements (cm) and resistances (kN), kept sorted by settlement, that
// goes into the pile record when the user confirms.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "itools/message.h"
#include "itools/ombu.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_dialoge.h"
#include "platform/vukstate.h"
#include "vuklib/form.h"
#include "vuklib/formfields.h"
#include "vuklib/tableslot.h"
#include "vuklib/wizard.h"

namespace {

// One point of the line: settlement in cm, resistance in kN.
struct Widerstandslinie_Row {
  // The table slot hands its rows back as void pointers that are cast to this type, and the page
  // is told its size. It has to remain a plain struct of values.
  double settlement, resistance;
};

// Holds the dialog's set-up between calls. ready tells whether descriptor and page have been
// filled in; Reset puts it back to false, so the next call sets the dialog up again.
struct Widerstandslinie_State {
  bool ready = false;
  Wizard_Descriptor descriptor;
  Wizard_Page page;
  void Reset() { *this = Widerstandslinie_State{}; }
};
Widerstandslinie_State g_widerstandslinie;
const int kWiderstandslinieRegistered = Register_State_Reset([] { g_widerstandslinie.Reset(); });

// Two decimals, matching the input fields, so differences too small to be seen there do not count:
// 100.004 becomes 100.00.
double Widerstandslinie_Round(double v) { return std::round(v * 100.0) / 100.0; }

// A row just appended (both values still 0) has no point yet and stays last.
bool Widerstandslinie_Blank(const Widerstandslinie_Row& r) { return r.settlement == 0.0 && r.resistance == 0.0; }

// Returns copies in table order. They remain usable after the slot's rows have been cleared, which
// the repainting below relies on.
std::vector<Widerstandslinie_Row> Widerstandslinie_Rows(int slot) {
  std::vector<Widerstandslinie_Row> rows;
  for (void* r = Table_Slot_First_Row(slot); r; r = Table_Slot_Next_Row(slot))
    rows.push_back(*static_cast<Widerstandslinie_Row*>(r));
  return rows;
}

// Handles the draw mode alone and returns 0 for the rest. The two fields are bound directly to the
// values in the row's record.
int Row_Widerstandslinie(int mode, int, int x, int y, void* record) {
  if (mode != kTableRowDraw) return 0;
  auto* r = static_cast<Widerstandslinie_Row*>(record);
  // Static because its address is passed to the fields, so that it stays valid after this function
  // returns.
  static int editable = 1;
  Form_Number_Field_Limited(x + 45, y + 10, &r->settlement, 1.0, 6, 2, 0.0, 999.99, "Die Setzung", &editable);
  Form_Number_Field_Limited(x + 120, y + 10, &r->resistance, 1.0, 8, 2, 0.0, 99999.99, "Der Widerstand",
                            &editable);
  return 1;
}

// Fills the table from the current pile. The rows are cleared first, otherwise opening the dialog
// again would add the points a second time.
void Open_Widerstandslinie(int slot) {
  const PfahlDaten& p = *Current_Pfahl();
  Table_Slot_Clear_Rows(slot);
  Table_Slot_Set_Option(slot, kTableDeleteButtons, 0, -2);
  Table_Slot_Set_Option(slot, kTableAppendButton, 3, -2);
  Table_Slot_Set_Option(slot, kTableRowNumbers, -8, 12);
  // Two zeros make an appended row count as blank, which is what keeps it last while sorting.
  const Widerstandslinie_Row templ{0.0, 0.0};
  Table_Slot_Set_Template_Row(slot, &templ);
  // given_a holds the resistances (kN), given_b the settlements (m).
  for (int i = 0; i < p.given_count; ++i) {
    // The record keeps metres and the table shows centimetres: 0.015 m appears as 1.5.
    // Check_Widerstandslinie converts back.
    const Widerstandslinie_Row r{p.given_b[i] * 100.0, p.given_a[i]};
    Table_Slot_Append_Row(slot, &r);
  }
}

// Every drawing follows a change: the rows go back into settlement order
// (the table is drawn after this, from the rows made here).
void Paint_Widerstandslinie(int, int slot) {
  std::vector<Widerstandslinie_Row> rows = Widerstandslinie_Rows(slot);
  std::vector<Widerstandslinie_Row> sorted = rows;
  // The stable sort leaves points with equal settlement in the order they were entered.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Widerstandslinie_Row& a, const Widerstandslinie_Row& b) {
    // If exactly one of the two rows is blank, the filled one comes first. Without this a new row
    // with settlement 0 would jump to the top before the user could fill it in.
    if (Widerstandslinie_Blank(a) != Widerstandslinie_Blank(b)) return Widerstandslinie_Blank(b);
    return a.settlement < b.settlement;
  });
  const bool same = std::equal(rows.begin(), rows.end(), sorted.begin(),
                               [](const Widerstandslinie_Row& a, const Widerstandslinie_Row& b) {
                                 return a.settlement == b.settlement && a.resistance == b.resistance;
                               });
  // The slot is rebuilt only if sorting changed something; rows already in order keep their
  // records.
  if (!same) {
    Table_Slot_Clear_Rows(slot);
    for (const Widerstandslinie_Row& r : sorted) Table_Slot_Append_Row(slot, &r);
  }
  Form_Symbol_Index(75, 25, "s", "", nullptr);
  Form_Symbol_Index(160, 25, "R", "", nullptr);
  Form_Label(45, 10, "Setzung", nullptr);
  Form_Label(130, 10, "Widerstand", nullptr);
  Form_Label(75, 40, "[cm]", nullptr);
  Form_Label(160, 40, "[kN]", nullptr);
}

// Returns 1 to report an error and 0 once the line has been stored. The pile record is not touched
// until the whole line has passed.
int Check_Widerstandslinie(int slot) {
  std::vector<Widerstandslinie_Row> rows = Widerstandslinie_Rows(slot);
  // Blank rows get no special place here: settlement 0 sorts to the front, so a row of two zeros
  // is stored as the point 0/0.
  std::stable_sort(rows.begin(), rows.end(), [](const Widerstandslinie_Row& a, const Widerstandslinie_Row& b) {
    return a.settlement < b.settlement;
  });
  for (size_t i = 1; i < rows.size(); ++i) {
    // Equal resistances are accepted, so a line may run flat. 100 kN at 1 cm followed by 90 kN at
    // 2 cm is refused. An empty table or a single point passes, as there is no pair to compare.
    if (Widerstandslinie_Round(rows[i].resistance) < Widerstandslinie_Round(rows[i - 1].resistance)) {
      Set_Message_Channel(0);
      Show_Error_Message(0,
                         "Bei der vorgebenen Widerstands-Setzungs-Linie steigen die\n"
                         "Widerstandswerte nicht kontinuierlich mit der Setzung an");
      return 1;
    }
  }
  PfahlDaten& p = *Current_Pfahl();
  std::vector<double> resistances, settlements;
  for (const Widerstandslinie_Row& r : rows) {
    resistances.push_back(r.resistance);
    // Back from centimetres to metres: 1.5 becomes 0.015.
    settlements.push_back(r.settlement * 0.01);
  }
  const int n = static_cast<int>(rows.size());
  // An emptied table removes the given line: both arrays are freed and the count becomes 0.
  if (n == 0) {
    Tool_Free(&p.given_a);
    Tool_Free(&p.given_b);
  } else {
    Tool_Set_Doubles(n, &p.given_a, resistances.data());
    Tool_Set_Doubles(n, &p.given_b, settlements.data());
  }
  // Has to agree with the length of both arrays, since Open_Widerstandslinie reads that many
  // entries from each.
  p.given_count = n;
  return 0;
}

}  // namespace

// Sets the dialog up on the first call and reuses it afterwards; the points are loaded by the
// page's open handler, not here. The result is that of Wizard_Dialog.
int Edit_Widerstandslinie() {
  Widerstandslinie_State& s = g_widerstandslinie;
  if (!s.ready) {
    // Both Init calls come before the assignments, so that they cannot overwrite the values set
    // below.
    Wizard_Init(&s.descriptor);
    Wizard_Init_Pages(1, &s.page);
    std::snprintf(s.descriptor.title, sizeof s.descriptor.title, "%s", "Kraft-Setzungs-Beziehung  vorgeben");
    std::snprintf(s.page.name, sizeof s.page.name, "%s", "Widerstandslinie");
    s.descriptor.width = 300;
    s.descriptor.height = 250;
    s.page.on_open = Open_Widerstandslinie;
    s.page.paint = Paint_Widerstandslinie;
    s.page.check = Check_Widerstandslinie;
    // Must be the size of the row type that the callbacks cast to, or the rows would be read with
    // the wrong layout.
    s.page.table_row_size = static_cast<int>(sizeof(Widerstandslinie_Row));
    s.page.table_x = 30;
    s.page.table_y = 55;
    s.page.table_callback = Row_Widerstandslinie;
    s.page.vertical_scroll = 1;
    s.ready = true;
  }
  return Wizard_Dialog(&s.descriptor, 1, &s.page);
}
