/*
 * Draws the grade lists of concrete and steel and the rows that depend on the chosen entry, into
 * the form of the current paint. A selector first handles a link click left by the previous paint,
 * then moves the index off a separator, draws the list and picks the rows by the entry's id and
 * flags. The parameter rows serve both the selectors and the pages of the free definition dialogs.
 * The fields work on the caller's record through pointers, and their edit states and the link
 * markers sit in g_gf, which outlives a paint.
 */
#include "vuklib/gradefields.h"

#include "material/guete.h"
#include "platform/canvas.h"
#include "platform/vukstate.h"
#include "vuklib/form.h"
#include "vuklib/formfields.h"
#include "vuklib/gradelist.h"
#include "vuklib/stepdlg.h"
#include "vuklib/viewarea_items.h"

namespace {

// Symbol bytes of the form font: α, ε and the per-mille sign; the units
// with raised 2 and 3.
constexpr const char* kAlpha = "║";
constexpr const char* kEpsilon = "¥";
constexpr const char* kPerMille = "ë";
constexpr const char* kStress = "MN/m²";
constexpr const char* kDensity = "kg/m·";

// Labels stand at x, fields 75 px to the right, units 3 px after a field.
constexpr int kFieldOffset = 75;
constexpr int kFieldChars = 8;
constexpr int kUnitGap = 3;
constexpr int kLinkId = 1;

struct Grade_Field_State {
  // These are variables because the form functions take the address of a field's state. They are
  // shared by the fields of both materials, so changing one at run time would affect the rows of
  // both.
  int active = 1;
  int display_only = -1;
  int concrete_marker = 0;  // the link writes kLinkId here when clicked
  int steel_marker = 0;
  void Reset() { *this = Grade_Field_State{}; }
} g_gf;

const int kGradefieldsRegistered = Register_State_Reset([] { g_gf.Reset(); });

int Picture_Background() { return Nearest_Color_Index(239, 253, 238); }

// A row: symbol with index at x, the number field at x + 75 and the unit
// behind it. Returns the x after the unit.
int Symbol_Row(int x, int y, const char* symbol, const char* index, double* value, double factor,
               int decimals, const char* unit, int* state) {
  Form_Symbol_Index(x, y, symbol, index, nullptr);
  int after = x + kFieldOffset +
              Form_Number_Field(x + kFieldOffset, y, value, factor, kFieldChars, decimals, state);
  // The returned x includes the unit and its gap, which lets the caller place something behind the
  // row, as the check box behind the E row does. With a null or empty unit it is the end of the
  // number field.
  if (unit && unit[0]) after += kUnitGap + Form_Label(after + kUnitGap, y, unit, nullptr);
  return after;
}

// The α row of the selectors: at x - 75, its field at x.
void Alpha_Row(int x, int y, Betonguete_Satz* concrete) {
  Symbol_Row(x - kFieldOffset, y, kAlpha, "c", &concrete->alpha, 1.0, 3, nullptr, &g_gf.active);
}

// The blue link that opens a free definition dialog; the text colour is
// black again afterwards.
void Link(int x, int y, const char* text, int* marker) {
  Form_Set_Text_Colour(Nearest_Color_Index(0, 0, 255));
  Form_Label_Button(x, y, text, kLinkId, marker, nullptr);
  Form_Set_Text_Colour(BLACK_CI);
}

// Steps the index back over separators, not below 0; the entry's id and
// flags (-1 and 0 for an index outside the list).
int Selected_Entry(const Grade_List* list, int* index, int* flags) {
  while (*index > 0 && *index < list->count && (list->flags[*index] & kGradeSeparator)) --*index;
  int id = -1;
  // The step back changes the caller's index, so the choice itself moves: index 21 on a separator
  // becomes 20. A separator at index 0 has nothing before it and stays chosen.
  Grade_List_Get(list, *index, &id, flags);
  return id;
}

int List_Field(int x, int y, Grade_List* list, int* index) {
  return Form_List_Field(x, y, list->texts, list->colours, list->entry_length, list->count, index,
                         &g_gf.active);
}

}  // namespace

int Concrete_Parameter_Fields(int area, int x, int y, Betonguete_Satz* concrete) {
  (void)kGradefieldsRegistered;
  constexpr int kHeight = 183;
  // The height is returned for a missing record too, without drawing anything.
  if (!concrete) return kHeight;
  View_Area_Add_Bitmap(area, "tools\\bemop_fcd.bmp", x + 200, y, x + 420, y + 192,
                       Picture_Background());
  const int field_x = x + kFieldOffset;

  Form_Label_Aligned(x, y + 57, "Rohdichte", 2, 0, nullptr);
  const int density_width = Form_Density_Field(field_x, y + 57, &concrete->rho, &g_gf.active);
  Form_Label(field_x + density_width + kUnitGap, y + 57, kDensity, nullptr);

  Symbol_Row(x, y + 80, kAlpha, "c", &concrete->alpha, 1.0, 3, nullptr, &g_gf.active);
  // The factor turns the record's unit into the shown one: 25000 kN/m² times 0.001 appears as
  // 25.00 MN/m².
  Symbol_Row(x, y + 103, "f", "ck", &concrete->fck, 0.001, 2, kStress, &g_gf.active);
  // Strains are negative: shown as positive per mille behind a dash.
  for (int row = 0; row < 2; ++row) {
    // The two rows land at y + 126 and y + 149. The two dashes are 3 px apart and end just before
    // the field at x + 75, and the factor -1000 turns -0.0035 into 3.500.
    const int ry = y + 126 + 23 * row;
    Form_Label(x + 65, ry, "-", nullptr);
    Form_Label(x + 68, ry, "-", nullptr);
    Symbol_Row(x, ry, kEpsilon, row == 0 ? "c2" : "c2u",
               row == 0 ? &concrete->eps_c2 : &concrete->eps_cu2, -1000.0, 3, kPerMille,
               &g_gf.active);
  }
  Symbol_Row(x, y + 172, "n", "c", &concrete->n_exponent, 1.0, 2, nullptr, &g_gf.active);

  // While the modulus follows fck it is shown, not edited.
  const bool automatic = concrete->kennung != 0;
  const int after = Symbol_Row(x, y + 207, "E", "cm", &concrete->ecm, 0.001, 1, kStress,
                               automatic ? &g_gf.display_only : &g_gf.active);
  // In the open dialog fck is held in MN/m², while the formula works in kN/m²: 25 goes in as
  // 25000, and the result is scaled back by 0.001 to 26662.6. The assignment may follow the
  // drawing of the field, because the field refers to the member by address.
  if (automatic) concrete->ecm = Calc_Ecm_DIN1045_1(concrete->fck * 1000.0) * 0.001;
  Form_Choice(after + 15, y + 207, "E-Modul automatisch ermitteln", &concrete->kennung,
              &g_gf.active);
  return kHeight;
}

int Steel_Parameter_Fields(int area, int x, int y, Betonstahl_Satz* steel) {
  constexpr int kHeight = 107;
  if (!steel) return kHeight;
  View_Area_Add_Bitmap(area, "tools\\bemop_fyk.bmp", x + 220, y, x + 436, y + 141,
                       Picture_Background());
  Symbol_Row(x, y + 23, "f", "yk", &steel->fyk, 0.001, 2, kStress, &g_gf.active);
  Symbol_Row(x, y + 46, "f", "tk", &steel->ftk, 0.001, 2, kStress, &g_gf.active);
  // The steel strain is positive, so its factor is 1000 and no dash is needed, unlike the concrete
  // strains.
  Symbol_Row(x, y + 69, kEpsilon, "su", &steel->eps_uk, 1000.0, 3, kPerMille, &g_gf.active);
  Symbol_Row(x, y + 92, "E", "s", &steel->es, 0.001, 1, kStress, &g_gf.active);
  return kHeight;
}

int Concrete_Parameter_Page(int area) {
  Betonguete_Satz* record = Free_Concrete_Record();
  return record ? Concrete_Parameter_Fields(area, 20, 0, record) : 0;
}

int Steel_Parameter_Page(int area) {
  Betonstahl_Satz* record = Free_Steel_Record();
  return record ? Steel_Parameter_Fields(area, 20, 15, record) : 0;
}

int Form_Concrete_Grade_Selector(int area, int x, int y, Betonguete_Satz* concrete, Grade_List* list,
                                 int* index) {
  Form_Set_Text_Colour(BLACK_CI);
  Form_Label_Halo(x, y, "Betongüte", nullptr);
  return Form_Concrete_Selector(area, x + kFieldOffset, y, concrete, list, index);
}

int Form_Concrete_Selector(int area, int x, int y, Betonguete_Satz* concrete, Grade_List* list,
                           int* index) {
  if (!concrete || !list || !index) return 0;
  // The marker is cleared before the dialog opens, so a paint during the dialog does not find the
  // click again and open a second one.
  if (g_gf.concrete_marker == kLinkId) {
    g_gf.concrete_marker = 0;
    Free_Concrete_Definition(concrete);
  }
  g_gf.concrete_marker = 0;
  int flags = 0;
  // This must come before List_Field, so that the list shows the entry the index was moved to and
  // the rows below match it.
  const int id = Selected_Entry(list, index, &flags);
  List_Field(x, y, list, index);
  if (id == kFreeConcreteId) {
    // The parameter rows start 57 px under their own y, so y - 34 puts the first one at y + 23,
    // right under the list. The x goes back by 75 because this selector gets the x of its list,
    // not of its label.
    if (!Get_Free_Grade_Link_Mode())
      return Concrete_Parameter_Fields(area, x - kFieldOffset, y - 34, concrete);
    Link(x - kFieldOffset, y + 23, "-> Betonparameter definieren", &g_gf.concrete_marker);
    return 23;
  }
  if (flags & kGradeLightweight) {
    Form_Label(x - kFieldOffset, y + 23, "Rohdichte", nullptr);
    const int width = Form_Density_Field(x, y + 23, &concrete->rho, &g_gf.active);
    Form_Label(x + width + kUnitGap, y + 23, kDensity, nullptr);
    // The α row moves down with what stands above it: y + 46 under the density of a lightweight
    // grade, y + 23 directly under the list otherwise.
    if (!list->option) return 23;
    Alpha_Row(x, y + 46, concrete);
    return 46;
  }
  if (!list->option) return 0;
  Alpha_Row(x, y + 23, concrete);
  return 23;
}

int Form_Steel_Grade_Selector(int area, int x, int y, Betonstahl_Satz* steel, Grade_List* list,
                              int* index) {
  if (!steel || !list || !index) return 0;
  if (g_gf.steel_marker == kLinkId) {
    g_gf.steel_marker = 0;
    Free_Steel_Definition(steel);
  }
  g_gf.steel_marker = 0;
  Form_Set_Text_Colour(BLACK_CI);
  Form_Label_Halo(x, y, "Stahlgüte", nullptr);
  const int id = Selected_Entry(list, index, nullptr);
  List_Field(x + kFieldOffset, y, list, index);
  if (id != kFreeSteelId) return 0;
  // Here x is already that of the label, and the steel rows begin 23 px under y, so no correction
  // of the position is needed.
  if (!Get_Free_Grade_Link_Mode()) return Steel_Parameter_Fields(area, x, y, steel);
  Link(x, y + 23, "-> Stahlparameter definieren", &g_gf.steel_marker);
  return 23;
}
