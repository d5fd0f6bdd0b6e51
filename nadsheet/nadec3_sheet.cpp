/*
 * Lays out the EN 1993 parameters of an annex as foldable sections in a view area, from top to
 * bottom along a running y. Each public fill first sets the colours, the rule flags and the
 * activity values; a builder then adds titles, rows and fields, and the flags decide which of them
 * appear. Number fields point straight into the parameter record, while activity and fold values
 * sit in one state shared by both fills. Activity that depends on another switch is worked out
 * only during a fill, so a changed switch takes effect at the next one.
 */
#include "nadsheet/nadec3_sheet.h"

#include <cstdint>

#include "nad/nadec3.h"
#include "nad/nadec3_oli.h"
#include "nadsheet/nadfactor_field.h"
#include "platform/canvas.h"
#include "platform/vukstate.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"

namespace {

constexpr int kEc3SheetTitle = 0x11000;
constexpr int kEc3SheetBig = 0x1000;
constexpr int kEc3SheetSmall = 0x1002;

// The view area is handed the addresses of the activity and fold values, so they have to outlive
// the fill and cannot be locals. Both fills write the same editable value, so calls for one area
// need the same argument.
struct Ec3SheetState {
  bool coloured = false;
  int row_colour = 0, band_colour = 0;
  int32_t editable = 0;
  int32_t f_activity = 0, kc_choice_activity = 0, kc_activity = 0;
  // Stays 1 even when the record is read-only, so that sections can still be folded.
  int32_t titles = 1;
  // EN 1993-1-1, -1-2, -1-8, -1-5, -1-9, -6
  int32_t open[6] = {1, 0, 1, 0, 0, 0};
  // Clearing coloured too makes the next fill look the colours up again.
  void Reset() { *this = Ec3SheetState{}; }
} g_ec3sheet;

const int kNadec3SheetRegistered = Register_State_Reset([] { g_ec3sheet.Reset(); });

int Ec3sheet_Flag(int i) { return EC3_Rule_Flag(i); }

void Ec3sheet_Colours() {
  if (g_ec3sheet.coloured) return;
  g_ec3sheet.row_colour = Nearest_RGB_Color(234, 255, 251);
  g_ec3sheet.band_colour = Nearest_RGB_Color(205, 254, 244);
  g_ec3sheet.coloured = true;
}

// y is the text position and top the upper edge of the frames. With y 100 and height 1 the frames
// end at 102 but the result is 101: the doubled height is for the frame alone. A height of 0 or
// less adds the texts without frames. The row colour is set by a fill, which has to come first.
int Ec3sheet_Row(int area, int y, int height, const char* chapter, const char* parameter, const char* explanation,
                 int font, int top) {
  if (height > 0) {
    const int h = height == 1 ? 2 : height;
    View_Area_Add_Frame(area, 4, top, 56, y + h, g_ec3sheet.row_colour);
    View_Area_Add_Frame(area, 200, top, 382, y + h, g_ec3sheet.row_colour);
  }
  const int xs[3] = {10, 67, 206};
  const char* texts[3] = {chapter, parameter, explanation};
  for (int i = 0; i < 3; ++i)
    if (texts[i] && *texts[i]) View_Area_Add_Text(area, xs[i], y, texts[i], font, BLACK_CI, 0);
  return y + height;
}

struct Ec3SheetBuilder {
  int area;
  int y;
  bool first_part;  // EN 1993-1-1 rows: the frames start higher for small texts
  const EC3_1_Params* part1;  // the record shown (the other null)
  const EC3_8_Params* part8;

  void Text(int x, int ty, const char* text, int font = kEc3SheetSmall, int colour = BLACK_CI) {
    View_Area_Add_Text(area, x, ty, text, font, colour, 0);
  }
  // Returns the y from before the move, so the caller can put symbols and fields on the row just
  // added. The chapter cell stays empty because Chapter writes it in the larger font.
  int Row(int height, const char* parameter, const char* explanation, int font = kEc3SheetSmall) {
    const int top = y;
    y = first_part ? Add_EC3_1_Sheet_Row(area, y, height, "", parameter, explanation, font)
                   : Add_EC3_8_Sheet_Row(area, y, height, "", parameter, explanation, font);
    return top;
  }
  // A chapter row: the chapter number in the larger font; a second
  // explanation line 11 pixels lower.
  int Chapter(const char* chapter, const char* line1, const char* line2 = nullptr, const char* p1 = "",
              const char* p2 = nullptr, int height = 0) {
    // A height of 0 picks the usual one: 29 with a second line (18 plus 11), 18 for a chapter in
    // brackets such as "(1)", 23 for "6.1" or an empty chapter. The chapter is read here and must
    // not be null.
    if (height == 0) height = line2 || p2 ? 29 : chapter[0] == '(' ? 18 : 23;
    const int top = Row(height, p1, line1);
    if (*chapter) Text(10, top, chapter, kEc3SheetBig);
    if (line2) Text(206, top + 11, line2);
    if (p2) Text(67, top + 11, p2);
    return top;
  }
  void Symbol(int x, int ty, const char* symbol, const char* index, int index_x) {
    Text(x, ty, symbol, kEc3SheetBig);
    if (index && *index) Text(index_x, ty + 2, index);
  }
  // The material factor check is told the area but no item, so keep it directly behind the field.
  // One of the two records is null in either fill, so the tests have to accept a null record.
  void Field(int x, int ty, double* value, const char* format, int32_t* activity) {
    View_Area_Add_Number_Field(area, x, ty, value, format, kEc3SheetBig, BLACK_CI, activity);
    Check_Material_Factor_Field(area,
                                Is_EC3_1_Material_Factor(part1, value) || Is_EC3_8_Material_Factor(part8, value));
  }
  // └ with its index, the field and the explanation on one row.
  void Gamma(const char* index, double* value, const char* explanation) {
    const int top = Chapter("", explanation);
    Symbol(67, top, "└", index, 75);
    Field(136, top, value, "%5.2f", &g_ec3sheet.editable);
  }
  // True means open, with y at the first row, and the caller has to finish with End_Section. For a
  // title at 20, a folded section puts the next title at 50; an open one has its table head at 50,
  // the line at 56 and the first row at 80.
  bool Section(const char* title, int32_t* open) {
    View_Area_Add_Frame(area, 4, y - 13, 382, y + 6, g_ec3sheet.band_colour);
    View_Area_Add_Check_Box(area, 26, y, title, kEc3SheetTitle, BLACK_CI, open, &g_ec3sheet.titles);
    if (!*open) {
      y += 30;
      return false;
    }
    const int title_y = y;
    y += 24;
    Row(6, "", "");
    Row(30, "Parameter", "Erläuterung", kEc3SheetTitle);
    Text(10, title_y + 30, "Kapitel", kEc3SheetTitle);
    View_Area_Add_Line(area, 4, title_y + 36, 382, title_y + 36, BLACK_CI);
    return true;
  }
  void End_Section() { y += 30; }
};

// The row for 6.1 comes before the flag test, so an open section shows it even with every rule
// flag clear.
void Ec3sheet_Partial_Factors(Ec3SheetBuilder& b, EC3_1_Params* p) {
  b.Chapter("6.1", "Allgemeines");
  if (!Ec3sheet_Flag(0)) return;
  if (Ec3sheet_Flag(2))
    b.Chapter("(1)", "Teilsicherheitsbeiwerte für", "Baustahl");
  else
    b.Chapter("(1)", "Teilsicherheitsbeiwerte für", "Baustahl", "ständige und vorüber-", "gehende Situation");
  b.Gamma("M0", &p->gamma_m0, "Querschnittsversagen");
  b.Gamma("M1", &p->gamma_m1, "Stabilitätsversagen");
  if (Ec3sheet_Flag(1)) {
    b.Gamma("M2", &p->gamma_m2, "Bruchversagen infolge Zug");
    if (Ec3sheet_Flag(2)) b.Chapter("", "Beanspruchbarkeit von Schraube,", "Schweißnaht, Blech auf Lochleibung");
  }
  if (Ec3sheet_Flag(4)) {
    b.Chapter("", "", nullptr, "außergewöhnliche", "Situation", 29);
    b.Gamma("M0", &p->gamma_m0_acc, "Querschnittsversagen");
    b.Gamma("M1", &p->gamma_m1_acc, "Stabilitätsversagen");
    if (Ec3sheet_Flag(1)) b.Gamma("M2", &p->gamma_m2_acc, "Bruchversagen infolge Zug");
  }
}

void Ec3sheet_Buckling(Ec3SheetBuilder& b, EC3_1_Params* p) {
  b.Chapter("6.3.2.2", "Biegedrillknicken");
  // "(2)" with one explanation line would get 18 pixels; 29 is passed because the check box text
  // has a second line at top + 11.
  int top = b.Chapter("(2)", "Allgemeiner Fall", nullptr, "", nullptr, 29);
  View_Area_Add_Check_Box(b.area, 62, top, "", kEc3SheetSmall, BLACK_CI, &p->ltb_f_general, &g_ec3sheet.editable);
  b.Text(82, top, "Faktor f zur Modifizierung");
  b.Text(82, top + 11, "von ╝      ansetzen");
  b.Text(94, top + 13, "LT");
  b.Chapter("6.3.2.3", "Biegedrillknicken gewalzter oder", "gleichartig geschweißter Querschnitte");
  top = b.Chapter("(1)", "Schlankheitsgrad Gl. (6.57)");
  b.Symbol(67, top, "┼", "LT,0", 76);
  b.Field(136, top, &p->lambda_lt0, "%5.2f", &g_ec3sheet.editable);
  top = b.Chapter("", "Korrekturfaktor Gl. (6.57)");
  b.Symbol(67, top, "╗", "", 75);
  b.Field(136, top, &p->beta_lt, "%5.2f", &g_ec3sheet.editable);
  top = b.Chapter("(2)", "Abminderungsfaktor ╝");
  View_Area_Add_Check_Box(b.area, 67, top, "", kEc3SheetSmall, BLACK_CI, &p->f_given, &g_ec3sheet.editable);
  b.Text(82, top, "Faktor f vorgeben");
  b.Text(309, top + 2, "LT");
  top = b.Chapter("", "");
  b.Symbol(67, top, "f", "", 75);
  b.Field(136, top, &p->f_value, "%5.3f", &g_ec3sheet.f_activity);
  top = b.Chapter("(2)", "Abminderungsfaktor ╝", "Korrekturbeiwert k", "", nullptr, 29);
  b.Text(309, top + 2, "LT");
  b.Text(294, top + 13, "c");
  // Both buttons share kc_from_table: 1 takes the table, 0 a given value.
  View_Area_Add_Choice_Field(b.area, 67, top, "aus Tabelle 6.6", kEc3SheetSmall, BLACK_CI, 1, &p->kc_from_table,
                             &g_ec3sheet.kc_choice_activity);
  View_Area_Add_Choice_Field(b.area, 67, top + 11, "k   vorgeben", kEc3SheetSmall, BLACK_CI, 0, &p->kc_from_table,
                             &g_ec3sheet.kc_choice_activity);
  // The index c is a text of its own without an activity, so its colour is chosen here, from the
  // value at fill time. kc_choice_activity therefore has to be set before this runs.
  const int index_colour = g_ec3sheet.kc_choice_activity ? BLACK_CI : Nearest_RGB_Color(192, 192, 192);
  b.Text(73, top + 13, "c", kEc3SheetSmall, index_colour);
  top = b.Chapter("", "");
  b.Symbol(67, top, "k", "c", 75);
  b.Field(136, top, &p->kc_value, "%5.3f", &g_ec3sheet.kc_activity);
}

}  // namespace

// Frames reach above their own y and overlap the row before, which joins them into one column: a
// 23 pixel row at 100 ends at 123, and a small row after it starts at 115.
int Add_EC3_1_Sheet_Row(int area, int y, int height, const char* chapter, const char* parameter,
                        const char* explanation, int font) {
  return Ec3sheet_Row(area, y, height, chapter, parameter, explanation, font, font == kEc3SheetSmall ? y - 8 : y - 10);
}

int Add_EC3_8_Sheet_Row(int area, int y, int height, const char* chapter, const char* parameter,
                        const char* explanation, int font) {
  return Ec3sheet_Row(area, y, height, chapter, parameter, explanation, font, y - 10);
}

// With a null y or p nothing is added and *y keeps its value.
void Fill_EC3_1_Sheet(int area, int* y, EC3_1_Params* p, int editable) {
  (void)kNadec3SheetRegistered;
  if (!y || !p) return;
  Ec3sheet_Colours();
  Set_EC3_Rule_Flags();
  g_ec3sheet.editable = editable ? 1 : 0;
  // f_given 1 frees the f field; f_given 0 frees the choice for kc, and only then does
  // kc_from_table 0 free the kc field. With editable 1, f_given 0 and kc_from_table 1 the three
  // values are 0, 1 and 0.
  g_ec3sheet.f_activity = g_ec3sheet.editable && p->f_given == 1;
  g_ec3sheet.kc_choice_activity = g_ec3sheet.editable && p->f_given == 0;
  g_ec3sheet.kc_activity = g_ec3sheet.kc_choice_activity && p->kc_from_table == 0;
  Ec3SheetBuilder b{area, *y, true, p, nullptr};
  if (b.Section("EN 1993-1-1 (Eurocode 3, Grundnorm)", &g_ec3sheet.open[0])) {
    Ec3sheet_Partial_Factors(b, p);
    if (Ec3sheet_Flag(5)) Ec3sheet_Buckling(b, p);
    b.End_Section();
  }
  // The flag has to be tested first, because Section already adds the title and moves y.
  if (Ec3sheet_Flag(9) && b.Section("EN 1993-1-2 (Eurocode 3, Brandfall)", &g_ec3sheet.open[1])) {
    b.Chapter("2.3", "Mechanisches Verhalten");
    const int top = b.Chapter("(1)", "Materialsicherheit (Brandfall)");
    b.Symbol(67, top, "└", "M,fi", 75);
    b.Field(136, top, &p->gamma_m_fi, "%5.2f", &g_ec3sheet.editable);
    b.End_Section();
  }
  *y = b.y;
}

void Fill_EC3_8_Sheet(int area, int* y, EC3_8_Params* p, int editable) {
  (void)kNadec3SheetRegistered;
  if (!y || !p) return;
  Ec3sheet_Colours();
  Set_EC3_Rule_Flags();
  g_ec3sheet.editable = editable ? 1 : 0;
  Ec3SheetBuilder b{area, *y, false, nullptr, p};
  if (Ec3sheet_Flag(0) && Ec3sheet_Flag(2) && Ec3sheet_Flag(3) &&
      b.Section("EN 1993-1-8 (Eurocode 3, Anschlüsse)", &g_ec3sheet.open[2])) {
    b.Chapter("2.2", "Allgemeine Anforderungen");
    b.Chapter("(2)", "Teilsicherheitsbeiwerte für", "Anschlüsse");
    b.Gamma("M3", &p->gamma_m3, "Gleitfestigkeit (Kat.C, GZT)");
    b.Gamma("M3,ser", &p->gamma_m3_ser, "Gleitfestigkeit (Kat.B, GZG)");
    b.Gamma("M4", &p->gamma_m4, "Injektionsschrauben");
    b.Gamma("M6,ser", &p->gamma_m6_ser, "Bolzen (GZG)");
    b.Gamma("M7", &p->gamma_m7, "Vorspannung hochfester Schrauben");
    b.Gamma("M5", &p->gamma_m5, "Hohlprofile in Fachwerken");
    b.Row(7, "", "");
    b.End_Section();
  }
  if (Ec3sheet_Flag(6) && b.Section("EN 1993-1-5 (Eurocode 3, Plattenbeulen)", &g_ec3sheet.open[3])) {
    b.Chapter("3.3", "Schubverzerrungen");
    int top = b.Chapter("(1)", "Anmerkungen");
    b.Text(67, top, "Anmerk.", kEc3SheetBig);
    View_Area_Add_Choice_Field(area, 142, top, "2", kEc3SheetBig, BLACK_CI, 2, &p->shear_lag_note, &g_ec3sheet.editable);
    View_Area_Add_Choice_Field(area, 182, top, "3", kEc3SheetBig, BLACK_CI, 3, &p->shear_lag_note, &g_ec3sheet.editable);
    b.Chapter("5.1", "Schubbeulen");
    top = b.Chapter("(2)", "Beiwert");
    b.Symbol(67, top, "┴", "", 75);
    b.Field(136, top, &p->eta, "%5.2f", &g_ec3sheet.editable);
    b.End_Section();
  }
  if (Ec3sheet_Flag(7) && b.Section("EN 1993-1-9 (Eurocode 3, Ermüdung)", &g_ec3sheet.open[4])) {
    b.Chapter("3", "Bemessungskonzepte");
    b.Chapter("(7)", "Teilsicherheitsbeiwerte für", "die Ermüdungsfestigkeit", "     Schadensfolgen       ",
              "  niedrig             hoch");
    int top = b.Chapter("", "Schadenstoleranz");
    b.Field(67, top, &p->gamma_mf_tol_low, "%5.2f", &g_ec3sheet.editable);
    b.Field(136, top, &p->gamma_mf_tol_high, "%5.2f", &g_ec3sheet.editable);
    const int second = b.Chapter("", "Versagen ohne Vorankündigung");
    b.Field(67, second, &p->gamma_mf_life_low, "%5.2f", &g_ec3sheet.editable);
    b.Field(136, second, &p->gamma_mf_life_high, "%5.2f", &g_ec3sheet.editable);
    // One symbol serves both rows and sits halfway between them: rows at 200 and 223 give 211, the
    // half pixel being cut off.
    b.Symbol(37, (top + second) / 2, "└", "Mf", 45);
    b.End_Section();
  }
  if (Ec3sheet_Flag(8) && b.Section("EN 1993-6 (Eurocode 3, Kranbahnen)", &g_ec3sheet.open[5])) {
    b.Chapter("7.5", "Elastisches Verhalten");
    const int top = b.Chapter("(1)", "Materialsicherheit (GZG)");
    b.Symbol(67, top, "└", "M,ser", 75);
    b.Field(136, top, &p->gamma_m_ser, "%5.2f", &g_ec3sheet.editable);
    b.End_Section();
  }
  *y = b.y;
}

// A null set leaves the area empty but refreshed. y runs through both fills, so the second group
// starts where the first ended: with every rule set and every section folded, the titles stand at
// 20, 50, 80, 110, 140 and 170.
int Fill_EC3_Sheet(int area, EC3_Params* set, int editable) {
  View_Area_Clear(area);
  if (set) {
    int y = 20;
    Fill_EC3_1_Sheet(area, &y, &set->ec3_1, editable);
    Fill_EC3_8_Sheet(area, &y, &set->ec3_8, editable);
  }
  return View_Area_Refresh(area);
}
