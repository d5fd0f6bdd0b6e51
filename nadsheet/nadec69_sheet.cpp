/*
 * Lays out the masonry and aluminium parameter tables of an annex as frames, texts and number
 * fields in a view area. A fill clears the area, asks the rule flags which rows apply, adds the
 * rows from top to bottom and ends with a refresh. Row helpers return the y of the next row, so a
 * row left out closes the gap by itself. Number fields write straight into the caller's set, which
 * therefore has to outlive the filled area. Colours, the fold state and the editable flags live in
 * one file-wide state that the common state reset restores.
 */
#include "nadsheet/nadec69_sheet.h"

#include <cstdint>

#include "nad/nadec6.h"
#include "nad/nadec9.h"
#include "nad/nadprofile.h"
#include "nadsheet/nadfactor_field.h"
#include "platform/canvas.h"
#include "platform/vukstate.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"

namespace {

constexpr int kEc69Title = 0x11000;
constexpr int kEc69Big = 0x1000;
constexpr int kEc69Small = 0x1002;

// The view area items are given the addresses of members of this state, so it has static storage
// and outlasts a fill. The editable flags are shared by the fields of one standard: filling a
// second EN 1996 area with another value of editable changes the flag the first area was given,
// too.
struct Ec69SheetState {
  bool coloured = false;
  int row_colour = 0, band_colour = 0, grey = 0;
  int32_t ec6_editable = 0, ec9_editable = 0;
  // Bound to the section's check box; starts unfolded and keeps its value from one fill to the
  // next.
  int32_t ec6_open = 1;
  // Stays 1, as the flag given to the title check box, so folding does not depend on whether the
  // sheet is editable.
  int32_t titles = 1;
  void Reset() { *this = Ec69SheetState{}; }
} g_ec69sheet;

// The initialiser registers the reset at program start. The fill functions mention the constant so
// that it counts as used.
const int kNadec69SheetRegistered = Register_State_Reset([] { g_ec69sheet.Reset(); });

// The rows shown, as the chapters decide them (nadec6, nadec9).
void Ec6sheet_Shown_Rows(int* parameters, int* accidental) {
  // Without rule strings the application number decides: the parameters are shown in each case,
  // the accidental and seismic rows just for 100 and 94.
  if (!Use_Rule_Strings()) {
    const int a = Get_Display_Application();
    *parameters = 1;
    *accidental = a == 100 || a == 94;
  } else {
    *parameters = Is_Rule_Shown(6, 0) != 0;
    *accidental = Is_Rule_Shown(6, 1) != 0;
  }
}

// Without rule strings the rows are not cut, so the table appears in full.
int Ec9sheet_Rule_Shown(int i) { return Use_Rule_Strings() ? Is_Rule_Shown(9, i) != 0 : 1; }

void Ec69sheet_Colours() {
  // The colours are looked up once and kept; a state reset clears the flag, and the next fill
  // looks them up anew.
  if (g_ec69sheet.coloured) return;
  g_ec69sheet.row_colour = Nearest_RGB_Color(234, 255, 251);
  g_ec69sheet.band_colour = Nearest_RGB_Color(205, 254, 244);
  g_ec69sheet.grey = Nearest_RGB_Color(130, 130, 130);
  g_ec69sheet.coloured = true;
}

// Draws the chapter and explanation columns as coloured frames and leaves the parameter column
// between x 56 and 200 unframed. The frames begin 5 above y: a row at 127 with height 18 covers
// 122 to 145 and returns 145, and the next one starts at 140, so consecutive rows overlap and show
// no gap. A height of 0 places the texts without frames.
int Ec69sheet_Row(int area, int y, int height, const char* chapter, const char* parameter, const char* explanation,
                  int font) {
  if (height != 0) {
    View_Area_Add_Frame(area, 4, y - 5, 56, y + height, g_ec69sheet.row_colour);
    View_Area_Add_Frame(area, 200, y - 5, 382, y + height, g_ec69sheet.row_colour);
  }
  const int xs[3] = {10, 67, 206};
  const char* texts[3] = {chapter, parameter, explanation};
  // Null and empty texts add no item, which lets callers pass "" and place their own text at a
  // different offset or font.
  for (int i = 0; i < 3; ++i)
    if (texts[i] && *texts[i]) View_Area_Add_Text(area, xs[i], y, texts[i], font, BLACK_CI, 0);
  return y + height;
}

void Ec69sheet_Text(int area, int x, int y, const char* text, int font = kEc69Small) {
  View_Area_Add_Text(area, x, y, text, font, BLACK_CI, 0);
}

// A factor row of EN 1999: └ with its index, the field and the text.
int Ec9sheet_Gamma(int area, int y, const EC9_Params* set, const char* index, double* value,
                   const char* explanation) {
  Add_EC9_Sheet_Row(area, y, 18, "", "", explanation, kEc69Small);
  Ec69sheet_Text(area, 67, y, "└", kEc69Big);
  Ec69sheet_Text(area, 75, y + 2, index);
  View_Area_Add_Number_Field(area, 136, y, value, "%5.2f", kEc69Big, BLACK_CI, &g_ec69sheet.ec9_editable);
  // Has to follow the field directly, because the check is attached to the number field added last
  // in the area.
  Check_Material_Factor_Field(area, Is_EC9_Material_Factor(set, value));
  return y + 18;
}

// A chapter row of EN 1999 (height 23).
int Ec9sheet_Chapter(int area, int y, const char* chapter, const char* explanation) {
  // The row is added without its chapter because the chapter number is set in the bigger font,
  // while the explanation stays small.
  Add_EC9_Sheet_Row(area, y, 23, "", "", explanation, kEc69Small);
  Ec69sheet_Text(area, 10, y, chapter, kEc69Big);
  return y + 23;
}

// A row whose explanation takes two lines, 5 above and 6 below its y.
int Ec9sheet_Two_Lines(int area, int y, const char* chapter, const char* first, const char* second) {
  // An empty row supplies the frames; the two lines are then placed by hand in the explanation
  // column at x 206.
  Add_EC9_Sheet_Row(area, y, 18, "", "", "", kEc69Small);
  Ec69sheet_Text(area, 10, y, chapter, kEc69Big);
  Ec69sheet_Text(area, 206, y - 5, first);
  Ec69sheet_Text(area, 206, y + 6, second);
  return y + 18;
}

}  // namespace

int Add_EC6_Sheet_Row(int area, int y, int height, const char* chapter, const char* parameter,
                      const char* explanation, int font) {
  return Ec69sheet_Row(area, y, height, chapter, parameter, explanation, font);
}

int Add_EC9_Sheet_Row(int area, int y, int height, const char* chapter, const char* parameter,
                      const char* explanation, int font) {
  return Ec69sheet_Row(area, y, height, chapter, parameter, explanation, font);
}

int Fill_EC6_Sheet(int area, EC6_Params* set, int editable) {
  (void)kNadec69SheetRegistered;
  int parameters = 0, accidental = 0;
  Ec6sheet_Shown_Rows(&parameters, &accidental);
  Ec69sheet_Colours();
  // Set before the fields are added, as they take this flag by address. Any value of editable
  // other than 0 becomes 1.
  g_ec69sheet.ec6_editable = editable ? 1 : 0;
  View_Area_Clear(area);
  View_Area_Add_Frame(area, 4, 7, 382, 26, g_ec69sheet.band_colour);
  View_Area_Add_Check_Box(area, 26, 20, "EN 1996-1-1 (Eurocode 6)", kEc69Title, BLACK_CI, &g_ec69sheet.ec6_open,
                          &g_ec69sheet.titles);
  // A folded section or a null set leaves just the title band with its check box.
  if (g_ec69sheet.ec6_open && set) {
    // The fixed rows join up through their heights: 39 + 11 = 50, 50 + 30 = 80, 80 + 23 = 103 and
    // 103 + 24 = 127, where the situation rows begin. Changing one height means moving the
    // positions after it.
    Add_EC6_Sheet_Row(area, 39, 11, "", "", "", kEc69Big);
    Add_EC6_Sheet_Row(area, 50, 30, "Kapitel", "Parameter", "Erläuterung", kEc69Title);
    View_Area_Add_Line(area, 4, 56, 382, 56, BLACK_CI);
    if (parameters) {
      Add_EC6_Sheet_Row(area, 80, 23, "2.4.3", "", "", kEc69Big);
      Ec69sheet_Text(area, 206, 75, "Materialsicherheitsbeiwerte");
      Ec69sheet_Text(area, 206, 86, "im Grenzzustand der Tragfähigkeit");
      Add_EC6_Sheet_Row(area, 103, 24, "(1)", "", "", kEc69Big);
      Ec69sheet_Text(area, 127, 103, "└", kEc69Big);
      Ec69sheet_Text(area, 135, 105, "M");
      Ec69sheet_Text(area, 206, 109, "Bemessungssituation:");
      View_Area_Add_Line(area, 67, 110, 186, 110, g_ec69sheet.grey);
      int y = 127;
      // Adds one design situation and moves y down by 18, so the calls below determine both the
      // order and the place of the rows.
      const auto situation = [&](const char* name, double* value) {
        Add_EC6_Sheet_Row(area, y, 18, "", "", name, kEc69Small);
        View_Area_Add_Number_Field(area, 106, y, value, "%5.2f", kEc69Big, BLACK_CI, &g_ec69sheet.ec6_editable);
        Check_Material_Factor_Field(area, Is_EC6_Material_Factor(set, value));
        y += 18;
      };
      situation("ständig und vorübergehend", &set->gamma_m_persistent);
      if (accidental) {
        situation("außergewöhnlich", &set->gamma_m_accidental);
        situation("Erdbeben", &set->gamma_m_seismic);
      }
      // The spacer returns the start of 2.4.4. With three situations y is 181 and s is 188; with
      // the persistent one alone y is 145 and s is 152.
      const int s = Add_EC6_Sheet_Row(area, y, 7, "", "", "", kEc69Big);
      Add_EC6_Sheet_Row(area, s, 23, "2.4.4", "", "", kEc69Big);
      Ec69sheet_Text(area, 206, s - 5, "Materialsicherheitsbeiwert");
      Ec69sheet_Text(area, 206, s + 6, "im Grenzzustand der Gebrauchstaugl.");
      View_Area_Add_Number_Field(area, 106, s, &set->gamma_m_sls, "%5.2f", kEc69Big, BLACK_CI,
                                 &g_ec69sheet.ec6_editable);
      Check_Material_Factor_Field(area, Is_EC6_Material_Factor(set, &set->gamma_m_sls));
      Add_EC6_Sheet_Row(area, s + 18, 7, "", "", "", kEc69Big);
    }
  }
  return View_Area_Refresh(area);
}

int Fill_EC9_Sheet(int area, EC9_Params* set, int editable) {
  (void)kNadec69SheetRegistered;
  Ec69sheet_Colours();
  g_ec69sheet.ec9_editable = editable ? 1 : 0;
  View_Area_Clear(area);
  // Without a set there is nothing to bind, so the area is left empty but still refreshed.
  if (!set) return View_Area_Refresh(area);
  // Flag 0 covers the partial factors as a whole, flag 1 adds M2 and flag 2 the connections; flags
  // 1 and 2 have no effect while flag 0 is off.
  const int flag0 = Ec9sheet_Rule_Shown(0), flag1 = Ec9sheet_Rule_Shown(1), flag2 = Ec9sheet_Rule_Shown(2);
  Add_EC9_Sheet_Row(area, 24, 6, "", "", "", kEc69Small);
  Add_EC9_Sheet_Row(area, 30, 30, "Kapitel", "Parameter", "Erläuterung", kEc69Title);
  View_Area_Add_Line(area, 4, 36, 382, 36, BLACK_CI);
  int y = Ec9sheet_Chapter(area, 60, "6.1.3", "Teilsicherheitsbeiwerte");
  if (flag0) {
    y = Ec9sheet_Two_Lines(area, y, "(1)", "Teilsicherheitsbeiwerte für", "Grenzzustände der Tragfähigkeit");
    y = Ec9sheet_Gamma(area, y, set, "M1", &set->gamma_m1, "Querschnittsversagen");
    if (flag1) y = Ec9sheet_Gamma(area, y, set, "M2", &set->gamma_m2, "Bruchversagen infolge Zug");
  }
  y = Ec9sheet_Chapter(area, y, "6.2", "Beanspruchbarkeit der Querschnitte");
  Add_EC9_Sheet_Row(area, y, 18, "", "", "Konstante C, Gleichnung 6.15", kEc69Small);
  Ec69sheet_Text(area, 10, y, "(5)", kEc69Big);
  Ec69sheet_Text(area, 67, y, "C", kEc69Big);
  View_Area_Add_Number_Field(area, 136, y, &set->c_const, "%5.2f", kEc69Big, BLACK_CI, &g_ec69sheet.ec9_editable);
  // Goes through the same test as the gammas, so the list behind Is_EC9_Material_Factor alone
  // decides whether C gets the lower limit.
  Check_Material_Factor_Field(area, Is_EC9_Material_Factor(set, &set->c_const));
  y += 18;
  if (flag0 && flag2) {
    y = Ec9sheet_Chapter(area, y, "8", "Bemessung von Anschlüssen");
    y = Ec9sheet_Chapter(area, y, "8.1.1", "Einführung");
    y = Ec9sheet_Two_Lines(area, y, "(2)", "Teilsicherheitsbeiwerte für", "Anschlüsse");
    y = Ec9sheet_Gamma(area, y, set, "Mp", &set->gamma_mp, "Bolzenverbindungen");
    y = Ec9sheet_Gamma(area, y, set, "Mw", &set->gamma_mw, "Schweißverbindungen");
    y = Ec9sheet_Gamma(area, y, set, "Ms,ser", &set->gamma_ms_ser, "Gleitwiderstand im GZ d. Gebrauchst.");
    y = Ec9sheet_Gamma(area, y, set, "Ms,ult", &set->gamma_ms_ult, "Gleitwiderstand im GZ d. Tragf.");
    y = Ec9sheet_Gamma(area, y, set, "Ma", &set->gamma_ma, "Geklebte Verbindungen");
    // The returned y is dropped because no row follows.
    Ec9sheet_Gamma(area, y, set, "Mp,ser", &set->gamma_mp_ser, "Bolzen im GZ d. Gebrauchst.");
  }
  return View_Area_Refresh(area);
}
