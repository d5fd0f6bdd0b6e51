// The assignment of imported sets to the caller's targets.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "itools/message.h"
#include "platform/canvas.h"
#include "platform/vukenv.h"
#include "platform/vukstate.h"
#include "vuklib/forceimport.h"
#include "vuklib/form.h"
#include "vuklib/formdraw.h"
#include "vuklib/formfields.h"
#include "vuklib/importopt.h"
#include "vuklib/msgwindow.h"
#include "vuklib/tableslot.h"
#include "vuklib/viewarea_items.h"
#include "vuklib/wizard.h"

namespace {

// Size of one slot in the flat picks buffer; entry t starts at t × 36.
constexpr int kPickSize = 36;  // 35 characters and the end
constexpr int kAssignValueWidth = 71;

// One table row, a working copy of an imported set. The target runs from 0 to target_count - 1,
// and target_count itself stands for no assignment. The table is given sizeof of this type as its
// row size, so it has to stay plain data without owning members.
struct Forceassign_Row {
  int index;
  int number;
  int target;
  double values[kForcesMaxValues];
  char designation[kForcesNameLengthMax + 1];
};

// Lives across dialog calls because the wizard and the list fields work with addresses inside it.
// picks and colours are sized when the page opens; resizing them while rows are drawn would leave
// the fields with dangling pointers.
struct Forceassign_State {
  bool ready = false;
  Wizard_Descriptor descriptor;
  Wizard_Page page;
  std::vector<char> picks;  // target_count + 1 slots
  std::vector<int> colours;
  int slot = -1;
  int missing_targets = 0;
};
Forceassign_State g_forceassign;
// Registered during static initialisation. A state reset also clears ready, so the next call
// builds the wizard page again.
const int kForceassignRegistered = Register_State_Reset([] { g_forceassign = Forceassign_State{}; });

// 8 per shown character plus 33: 20 characters give 193. Row drawing, column heads and table width
// all use it, which keeps them aligned.
int Forceassign_Target_Column_Width() { return 8 * Forces_Import_State().shown_width + 33; }

void Forceassign_Changed(int32_t) {}

int Forceassign_Row_Draw(int mode, int area, int x, int y, void* record) {
  if (mode != kTableRowDraw) return 0;
  Forceassign_State& a = g_forceassign;
  SchnittgroessenImport& s = Forces_Import_State();
  auto* r = static_cast<Forceassign_Row*>(record);
  // Records the target as last drawn. Forceassign_Unique finds a new pick by comparing with this
  // value, so it has to run before the row is drawn again.
  if (r->index >= 0 && r->index < static_cast<int>(s.shown_assignment.size()))
    s.shown_assignment[r->index] = r->target;
  const bool assigned = r->target < s.target_count;
  const int text = assigned ? Nearest_RGB_Color(0, 0, 200) : Nearest_RGB_Color(220, 0, 0);
  // The background goes first, or it would cover the texts. Its width is the same sum as
  // table_width in Assign_Imported_Forces, so the two must change together.
  if (assigned) {
    Form_Set_Text_Colour(Nearest_RGB_Color(204, 234, 234));
    Form_Filled_Rectangle(x, y, x + Forceassign_Target_Column_Width() + kAssignValueWidth * s.value_count +
                                    8 * s.name_length + 15,
                          y + 19);
  }
  const int normal = Form_Get_Font();
  if (assigned) Form_Set_Font(normal | kVaBold);
  Form_Set_Text_Colour(text);
  char number[16];
  std::snprintf(number, sizeof number, "%3d:", r->number);
  Form_Label_Aligned(x - 5, y + 10, number, 1000, 1, nullptr);
  // The field is bound to r->target itself, so a pick changes the row directly. The extra entry at
  // the end is the one for no assignment.
  Form_List_Field(x, y + 10, a.picks.data(), a.colours.data(), kPickSize, s.target_count + 1, &r->target,
                  nullptr);
  // A choice ends the area's editing, so the page is drawn anew at once.
  View_Area_Set_Item_Callback(area, Forceassign_Changed);
  int cx = x + Forceassign_Target_Column_Width();
  Form_Set_Text_Colour(text);
  for (int c = 0; c < s.value_count; ++c) {
    char format[16], value[32];
    // Yields the format %7.2f, so 12.5 becomes 12.50 with two blanks in front.
    std::snprintf(format, sizeof format, "%%%d.2f", 7);
    std::snprintf(value, sizeof value, format, r->values[c]);
    Form_Label_Aligned(cx + kAssignValueWidth - 10, y + 10, value, 1000, 1, nullptr);
    cx += kAssignValueWidth;
  }
  Form_Label(cx + 5, y + 10, r->designation, nullptr);
  // Puts back the font saved before the bold, so one row's style does not run into the next.
  Form_Set_Font(normal);
  Form_Set_Text_Colour(BLACK_CI);
  return 1;
}

// Builds the choices and the rows afresh from the import state each time the page opens. The picks
// must be ready before rows are drawn, as the list fields read them.
void Forceassign_Enter(int slot) {
  Forceassign_State& a = g_forceassign;
  SchnittgroessenImport& s = Forces_Import_State();
  a.slot = slot;
  a.picks.assign(static_cast<size_t>(s.target_count + 1) * kPickSize, '\0');
  a.colours.assign(s.target_count + 1, BLACK_CI);
  // The names lie in one block, name_stride apart. The precision stops reading after shown_width
  // characters, so a name that fills its slot needs no terminator.
  for (int t = 0; t < s.target_count; ++t)
    std::snprintf(&a.picks[static_cast<size_t>(t) * kPickSize], kPickSize, "%.*s", s.shown_width,
                  s.target_names + static_cast<size_t>(t) * s.name_stride);
  // Cut to the same width as the names: with a width of 10 it reads KEINE ZUOR.
  std::snprintf(&a.picks[static_cast<size_t>(s.target_count) * kPickSize], kPickSize, "%.*s", s.shown_width,
                "KEINE ZUORDNUNG");
  a.colours[s.target_count] = RED_CI;
  // Without this, opening the page again would append the sets a second time.
  Table_Slot_Clear_Rows(slot);
  for (int i = 0; i < s.set_count; ++i) {
    // Zeroed first, so values beyond value_count are defined. value_count must not exceed
    // kForcesMaxValues.
    Forceassign_Row r{};
    r.index = i;
    r.number = i + 1;
    r.target = s.assignment[i];
    for (int c = 0; c < s.value_count; ++c) r.values[c] = s.Row(i)[c];
    // Pads or cuts to exactly name_length characters, so the source need not be terminated.
    std::snprintf(r.designation, sizeof r.designation, "%-*.*s", s.name_length, s.name_length,
                  s.Designation(i));
    Table_Slot_Append_Row(slot, &r);
  }
}

// The first row whose pick changed takes its target from every other row.
void Forceassign_Unique(int slot) {
  const SchnittgroessenImport& s = Forces_Import_State();
  Forceassign_Row* changed = nullptr;
  // Differs from the last drawn target only where the user has just picked, so the first
  // difference is taken as the newest choice.
  for (void* p = Table_Slot_First_Row(slot); p; p = Table_Slot_Next_Row(slot)) {
    auto* r = static_cast<Forceassign_Row*>(p);
    if (r->index < static_cast<int>(s.shown_assignment.size()) && r->target != s.shown_assignment[r->index]) {
      changed = r;
      break;
    }
  }
  // No assignment may be shared by several rows, so choosing it takes nothing from another.
  if (!changed || changed->target >= s.target_count) return;
  for (void* p = Table_Slot_First_Row(slot); p; p = Table_Slot_Next_Row(slot)) {
    auto* r = static_cast<Forceassign_Row*>(p);
    // If rows 1 and 2 hold A and B and row 2 picks A, row 1 falls to no assignment and B becomes
    // free; the targets are not swapped. One row is enough, provided the targets were distinct
    // before the pick.
    if (r != changed && r->target == changed->target) {
      r->target = s.target_count;
      break;
    }
  }
}

// Settles double picks first, then counts, then draws the summary and column heads. In any other
// order the counts could show a target still held by two rows.
void Forceassign_Paint(int area, int slot) {
  Forceassign_State& a = g_forceassign;
  SchnittgroessenImport& s = Forces_Import_State();
  Forceassign_Unique(slot);
  std::vector<int> used(s.target_count + 1, 0);
  int unassigned = 0;
  for (void* p = Table_Slot_First_Row(slot); p; p = Table_Slot_Next_Row(slot)) {
    const auto* r = static_cast<const Forceassign_Row*>(p);
    if (r->target >= 0 && r->target < s.target_count)
      used[r->target] = 1;
    else
      ++unassigned;
  }
  // Outlives the page: Assign_Imported_Forces reads it after the dialog to decide on the warning.
  s.unassigned = unassigned;
  const int blue = Nearest_RGB_Color(0, 0, 200), red = Nearest_RGB_Color(220, 0, 0);
  const int green = Nearest_RGB_Color(0, 150, 0);
  a.missing_targets = 0;
  // Colours the entries of the drop-down lists, blue for taken and red for free. With three
  // targets and sets on the first two, this gives blue, blue, red and one missing target.
  for (int t = 0; t < s.target_count; ++t) {
    a.colours[t] = used[t] ? blue : red;
    a.missing_targets += used[t] ? 0 : 1;
  }
  a.colours[s.target_count] = red;
  const int normal = Form_Get_Font();
  Form_Set_Text_Colour(Nearest_RGB_Color(255, 255, 204));
  Form_Filled_Rectangle(10, 10, 560, 100);
  Form_Set_Text_Colour(BLACK_CI);
  char line[300];
  const bool lk = s.collectives != 0;
  int x = 20;
  if (s.set_count == 1) {
    // The sentence is put together from pieces in different colours, each starting 5 beyond what
    // the previous label returned.
    x += Form_Label(x, 25, "Es wurde", nullptr) + 5;
    Form_Set_Text_Colour(green);
    x += Form_Label(x, 25, "ein Datensätze", nullptr) + 5;
  } else {
    x += Form_Label(x, 25, "Es wurden", nullptr) + 5;
    Form_Set_Text_Colour(green);
    std::snprintf(line, sizeof line, "%d Datensätze", s.set_count);
    x += Form_Label(x, 25, line, nullptr) + 5;
  }
  Form_Set_Text_Colour(BLACK_CI);
  Form_Label(x, 25, "mit Schnittgrößen importiert.", nullptr);
  const ComponentSelection* c = Get_Forces_Import_Component();
  // Without a component to name, the file line is shown instead, even for source 1.
  if (s.source == 1 && c) {
    x = 20 + Form_Label(20, 43, "Exportierendes Bauteil:", nullptr) + 5;
    Form_Label(x, 43, c->name, nullptr);
  } else {
    x = 20 + Form_Label(20, 43, "Datei:", nullptr) + 5;
    Form_Label(x, 43, s.file_name, nullptr);
  }
  // Targets without a set.
  if (a.missing_targets) {
    Form_Set_Font(normal | kVaBold);
    Form_Set_Text_Colour(red);
    std::snprintf(line, sizeof line, "%2d", a.missing_targets);
    x = 40 + Form_Label(40, 64, line, nullptr) + 5;
    Form_Set_Font(normal);
    Form_Set_Text_Colour(BLACK_CI);
    if (a.missing_targets == 1)
      std::snprintf(line, sizeof line, "%s ist keinem importierten Datensatz zugeordnet.",
                    lk ? "Lastkollektiv" : "Lastfall");
    else
      std::snprintf(line, sizeof line, "%s sind keinem importierten Datensatz zugeordnet.",
                    lk ? "Lastkollektive" : "Lastfälle");
    Form_Label(x, 64, line, nullptr);
  } else {
    Form_Set_Text_Colour(blue);
    std::snprintf(line, sizeof line, "Alle %s sind einem importierten Datensatz zugeordnet.",
                  lk ? "Lastkollektive" : "Lastfälle");
    Form_Label(40, 64, line, nullptr);
    View_Area_Add_Bitmap(area, "Tresnopa.bmp", 20, 56, 33, 69, WHITE_CI);
  }
  // Sets without a target.
  if (unassigned) {
    Form_Set_Font(normal | kVaBold);
    Form_Set_Text_Colour(red);
    std::snprintf(line, sizeof line, "%2d", unassigned);
    x = 40 + Form_Label(40, 84, line, nullptr) + 5;
    Form_Set_Font(normal);
    Form_Set_Text_Colour(BLACK_CI);
    Form_Label(x, 84,
               unassigned == 1 ? "importierter Datensatz wird nicht verwendet."
                               : "importiertere Datensätze werden nicht verwendet.",
               nullptr);
  } else {
    Form_Set_Text_Colour(green);
    Form_Label(40, 84, "Alle importierten Datensätze werden verwendet.", nullptr);
    View_Area_Add_Bitmap(area, "Tresnopa.bmp", 20, 76, 33, 89, WHITE_CI);
  }
  Form_Set_Text_Colour(BLACK_CI);
  Form_Label(580, 25, "Hinweis:", nullptr);
  Form_Label(580, 43, "Ordnen Sie die vorhandenen Lastfälle den", nullptr);
  Form_Label(580, 59, "importierten Schnittgrößen entsprechend", nullptr);
  Form_Label(580, 75, "ihrer Lastfalleigenschaften zu!", nullptr);
  // Column heads.
  const char* basic = CurOb_Basicname();
  // A null name is replaced by an empty text, since printing null with %s is undefined.
  std::snprintf(line, sizeof line, "Lastfall [%s]", basic ? basic : "");
  Form_Label(40, 125, line, nullptr);
  // The 40 matches table_x of the page; the heads stand over the columns only while both agree.
  x = 40 + Forceassign_Target_Column_Width();
  for (int k = 0; k < s.value_count; ++k) {
    // The first character is the symbol and the rest its index, so Nx is drawn as N with index x.
    // Each name needs at least one character.
    const char main[2] = {s.value_names[k][0], '\0'};
    Form_Symbol_Index(x + 30, 125, main, s.value_names[k] + 1, nullptr);
    x += kAssignValueWidth;
  }
  if (s.source == 1 && c) {
    std::snprintf(line, sizeof line, "Import Bezeichnung [%s]", c->name);
    // A component name of 5 characters makes the long head 26 characters; with name_length 25 the
    // short form of 19 is used.
    if (static_cast<int>(std::strlen(line)) > s.name_length)
      std::snprintf(line, sizeof line, "Import Bez. [%s]", c->name);
  } else {
    std::snprintf(line, sizeof line, "%s", "Import Bezeichnung");
  }
  Form_Label(x + 5, 125, line, nullptr);
}

// Copies the picks from the table rows back into the import state, where Get_Imported_Forces finds
// them. A target outside the range is stored as target_count, so later readers meet one value for
// no assignment.
int Forceassign_Leave(int slot) {
  SchnittgroessenImport& s = Forces_Import_State();
  for (void* p = Table_Slot_First_Row(slot); p; p = Table_Slot_Next_Row(slot)) {
    const auto* r = static_cast<const Forceassign_Row*>(p);
    if (r->index >= 0 && r->index < s.set_count)
      s.assignment[r->index] = r->target >= 0 && r->target < s.target_count ? r->target : s.target_count;
  }
  return 0;
}

}  // namespace

// Prepares a first assignment, runs the one-page dialog and warns about unused sets. Returns 0
// without a dialog when there are no sets or the arguments do not fit; otherwise the dialog's
// result. No targets at all is allowed and leaves every set unassigned.
int Assign_Imported_Forces(int target_count, const char* target_names, int name_stride) {
  (void)kForceassignRegistered;
  Forceassign_State& a = g_forceassign;
  SchnittgroessenImport& s = Forces_Import_State();
  if (s.set_count <= 0 || target_count < 0 || (target_count > 0 && !target_names)) return 0;
  s.target_count = target_count;
  // Only the pointer is kept, so the caller's names must stay alive while the dialog runs.
  s.target_names = target_names;
  s.name_stride = std::max(name_stride, 1);
  // Leaves room for the terminator in a pick slot: a stride of 50 shows 35 characters, one of 20
  // shows 20.
  s.shown_width = std::min(s.name_stride, kPickSize - 1);
  s.assignment.resize(s.set_count);
  s.shown_assignment.assign(s.set_count, -1);
  // Pairs sets and targets by position: 5 sets and 3 targets give 0, 1, 2, 3, 3, where 3 means
  // none.
  for (int i = 0; i < s.set_count; ++i) s.assignment[i] = i < target_count ? i : target_count;
  // Starting equal, the first paint sees no row as changed; with the -1 from above every row would
  // look freshly picked.
  for (int i = 0; i < s.set_count; ++i) s.shown_assignment[i] = s.assignment[i];
  // The fixed parts of the page are set up once. The sizes further down depend on the import and
  // are set on every call.
  if (!a.ready) {
    Wizard_Init(&a.descriptor);
    Wizard_Init_Pages(1, &a.page);
    std::snprintf(a.descriptor.title, sizeof a.descriptor.title, "%s", "Zuordnung der importierten Schnittgrößen");
    std::snprintf(a.page.name, sizeof a.page.name, "%s", "Zuordnung");
    a.page.on_open = Forceassign_Enter;
    a.page.paint = Forceassign_Paint;
    a.page.check = Forceassign_Leave;
    a.page.table_row_size = static_cast<int>(sizeof(Forceassign_Row));
    a.page.table_callback = Forceassign_Row_Draw;
    a.page.table_x = 40;
    a.page.table_y = 135;
    a.page.vertical_scroll = 1;
    a.ready = true;
  }
  // With 20 shown characters, 3 values and name_length 30 this is 193 + 213 + 240 + 15 = 661, and
  // the dialog becomes 741 wide.
  const int table_width =
      Forceassign_Target_Column_Width() + kAssignValueWidth * s.value_count + 8 * s.name_length + 15;
  // 20 per row plus 195 for the rest: 2 sets give 235, raised to 250; 10 give 395; 20 give 595,
  // held at 500.
  a.descriptor.height = std::clamp(20 * s.set_count + 195, 250, 500);
  a.descriptor.width = std::max(table_width + 80, 740);
  a.page.table_width = table_width;
  const int result = Wizard_Dialog(&a.descriptor, 1, &a.page);
  // A result of 0 gives no warning, even when sets were left over.
  if (result && s.unassigned > 0) {
    const int list = Open_Message_List();
    if (list >= 0) {
      Set_Message_List_Title(list, "Nicht alle Importierten Schnittgrößen verwendet");
      Collect_Message("ACHTUNG: Von den importierten Schnittgrößen wurden ╬b%d Datensätze nicht verwendet╬r.",
                      s.unassigned);
      Collect_Message(" ");
      Collect_Message("   ╬c%d Diese Schnittgößen werden bei der weiteren Berechnung NICHT berücksichtigt !",
                      RED_CI);
      Set_Message_Colour(Nearest_RGB_Color(255, 255, 120));
      Show_Message_List(4);
      Set_Message_Colour(-1);
      Close_Message_List(list);
    }
  }
  a.slot = -1;
  return result;
}

// Looks up the set assigned to a target. Returns 1 on a find; on 0 the outputs are untouched. Each
// output may be null. values needs room for value_count numbers and designation for name_length
// bytes.
int Get_Imported_Forces(int target, double* values, int* situation, char* designation) {
  const SchnittgroessenImport& s = Forces_Import_State();
  if (s.set_count <= 0 || s.target_count <= 0 || target < 0 || target >= s.target_count) return 0;
  // Guards the case where sets exist but the assignment has fewer entries, so the loop stays
  // inside the vector.
  const int n = std::min(s.set_count, static_cast<int>(s.assignment.size()));
  for (int i = 0; i < n; ++i) {
    if (s.assignment[i] != target) continue;
    // The values of all sets lie one after another: with value_count 3, set 2 takes elements 6 to
    // 8.
    if (values)
      std::copy(s.values.begin() + static_cast<long>(i) * s.value_count,
                s.values.begin() + static_cast<long>(i + 1) * s.value_count, values);
    // Written only for collectives; otherwise the caller's value stays, so it should be
    // initialised.
    if (situation && s.collectives) *situation = s.situations[i];
    if (designation) {
      std::memcpy(designation, s.designations.data() + static_cast<size_t>(i) * s.name_length, s.name_length);
      // The last of the name_length bytes becomes the terminator, so at most name_length - 1
      // characters arrive.
      designation[s.name_length - 1] = '\0';
    }
    return 1;
  }
  return 0;
}
