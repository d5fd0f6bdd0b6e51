/*
 * Rebuilds the parameter table of an EN 1992 set from scratch at each fill: the rule flags are
 * set, the area is cleared, and a builder walks down it with a running y, adding texts, fields,
 * buttons and pictures. Fields and buttons point into the caller's set, while their activity is a
 * pointer to a cell of one static state, which also keeps the folds between fills. The section
 * functions choose the rows by rule flag and national variant, and the builder lays them out. The
 * flags must be set before a section function runs.
 */
#include "nadsheet/nadec2_sheet.h"

#include <cstdint>
#include <initializer_list>
#include <string>

#include "nad/nadec2.h"
#include "nad/nadec2_rules.h"
#include "nadsheet/nadfactor_field.h"
#include "platform/canvas.h"
#include "platform/vukstate.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"

namespace {

constexpr int kEc2SheetTitleFont = 0x11000;
constexpr int kEc2SheetFont = 4096;
constexpr int kEc2SheetSmall = 4098;
constexpr int kEc2SheetLine = 11;  // the next line of an explanation

// One static instance serves all fills because the items in the area keep the addresses of its
// activity and fold cells. Moved into a local or into the builder, these cells would be gone while
// the items still point at them.
struct Ec2SheetState {
  bool coloured = false;
  int row_colour = 0, band_colour = 0, grey = 0;
  // Handed out by address as the activity of ordinary fields and buttons, so one write here
  // switches all items bound to it.
  int32_t editable = 0;
  int32_t never = 0;  // items that must never react
  // Stays 1, so the sections can be folded even while the parameters are read-only.
  int32_t titles = 1;
  int32_t open[3] = {1, 0, 1};  // EN 1992-1-1, -1-2, -2
  // Kept apart from editable because k_fi_col and k_fi_beam are locked when the variant is not 0,
  // while other fields of the sheet may still be edited.
  int32_t fire_activity = 0;
  // Assigns over the object in place, so addresses held by items stay valid. It also clears
  // coloured, which makes the next fill look the colours up again, and sets the folds back to 1,
  // 0, 1.
  void Reset() { *this = Ec2SheetState{}; }
} g_ec2sheet;

// The registration is a side effect of this initialiser. The value itself is needed only for the
// cast to void in Fill_EC2_Sheet, which counts as a use of the constant.
const int kNadec2SheetRegistered = Register_State_Reset([] { g_ec2sheet.Reset(); });

// Answers from the state left by Set_EC2_Rule_Flags, so the rows must not be built before
// Fill_EC2_Sheet has called that.
int Ec2sheet_Flag(int k) { return EC2_Rule_Flag(k); }

// Fills one section's rows; y runs down the area.
struct Ec2SheetBuilder {
  int area;
  // Items are bound to addresses inside this set, so it has to outlive them, not just the fill.
  EC2_Params* s;
  // Top of the next free row. Row moves it on, so code that adds symbols or fields to a row saves
  // y before calling Row.
  int y;

  void Text(int x, int ty, const char* text, int font = kEc2SheetSmall) {
    View_Area_Add_Text(area, x, ty, text, font, BLACK_CI, 0);
  }
  // A symbol: the letter, its index two pixels lower behind three blanks.
  void Symbol(int x, int ty, const char* letter, const char* index) {
    Text(x, ty, letter, kEc2SheetFont);
    // Parameters without an index, such as k_flange, pass an empty string; null is accepted as
    // well.
    if (index && *index) Text(x, ty + 2, (std::string("   ") + index).c_str(), kEc2SheetSmall);
  }
  // Without an activity of its own the field follows the editable cell. Passing the never or
  // fire_activity cell locks single fields without touching the others.
  void Field(int x, int ty, double* value, const char* format, int32_t* activity = nullptr) {
    View_Area_Add_Number_Field(area, x, ty, value, format, kEc2SheetFont, BLACK_CI,
                               activity ? activity : &g_ec2sheet.editable);
    // This call names the area but not the field, so keep it directly behind the call that adds
    // the field. The material factor is recognised by its address within the set, which is why
    // value is passed as a pointer.
    Check_Material_Factor_Field(area, Is_EC2_Material_Factor(s, value));
  }
  // Fills the explanation column from x 206 to 382 and is 38 pixels high, which suits the 34-pixel
  // rows of Mode.
  void Picture(const char* name, int ty) { View_Area_Add_Bitmap(area, name, 206, ty - 8, 382, ty + 30, WHITE_CI); }
  // A row with the explanation's lines one below the other; the height
  // covers them.
  void Row(const char* chapter, std::initializer_list<const char*> lines, int height = 0) {
    const int n = static_cast<int>(lines.size());
    // A height of 0 means derive it from the text: two lines give 11 * 2 + 7 = 29, four give 51,
    // and one or none give 18. A given height is taken as it is, even if the lines need more.
    if (height == 0) height = n > 1 ? kEc2SheetLine * n + 7 : 18;
    // An empty list has no first element to read; the empty string makes Add_EC2_Sheet_Row leave
    // the explanation out.
    const char* first = n > 0 ? *lines.begin() : "";
    const int top = y;
    y = Add_EC2_Sheet_Row(area, y, height, chapter, "", first, kEc2SheetSmall);
    int k = 0;
    // The first line was already drawn by Add_EC2_Sheet_Row and is skipped here. k has been
    // incremented by the time the text is placed, hence k - 1: the second line stands at top + 11,
    // the third at top + 22.
    for (const char* line : lines)
      if (k++ > 0) Text(206, top + kEc2SheetLine * (k - 1), line);
  }
  // A chapter row: the clause and its title.
  void Clause(const char* chapter, std::initializer_list<const char*> lines) {
    const int top = y;
    // The chapter is passed as empty because Row would draw it in the small font; it follows below
    // in the larger one. A single title line gets 23 pixels instead of the usual 18.
    Row("", lines, lines.size() > 1 ? 0 : 23);
    Text(10, top, chapter, kEc2SheetFont);
  }
  // A parameter on its row: symbol, field at x.
  void Value(const char* paragraph, const char* letter, const char* index, double* value, const char* format,
             std::initializer_list<const char*> lines, int x = 136, int32_t* activity = nullptr) {
    const int top = y;
    Row(paragraph, lines);
    // A null letter leaves the parameter column to the caller.
    if (letter) Symbol(67, top, letter, index);
    Field(x, top, value, format, activity);
  }
  // A value chosen by its mode: 1 the value x itself, 2 a function of x.
  // Two lines with a choice button each; fixed: the buttons never react.
  void Mode(const char* paragraph, const char* letter, const char* index, double* value, const char* format,
            int32_t* mode, std::initializer_list<const char*> lines, const char* picture, bool fixed = false) {
    const char* function_text = "= Funktion von x";
    const int top = y;
    // The second button starts at top + 16, so the row needs 34 pixels even with no text. Only
    // from three explanation lines on does the text decide, with 11 * 3 + 7 = 40.
    Row(paragraph, lines, lines.size() > 2 ? 0 : 34);
    if (y < top + 34) y = top + 34;
    // A fixed row still shows the current mode and value, but its buttons and its field hang on
    // the cell that stays 0.
    int32_t* activity = fixed ? &g_ec2sheet.never : &g_ec2sheet.editable;
    View_Area_Add_Choice_Field(area, 55, top, "    ", kEc2SheetFont, BLACK_CI, 1, mode, activity);
    View_Area_Add_Choice_Field(area, 55, top + 16, "    ", kEc2SheetFont, BLACK_CI, 2, mode, activity);
    Symbol(67, top, letter, index);
    // Both modes edit the same value; only the place of the field changes, beside x in the second
    // line for mode 2 and beside the symbol for mode 1. As the layout is settled here from *mode,
    // a click on a button shows in full only after the next fill.
    if (*mode == 2) {
      Text(87, top, function_text);
      Text(67, top + 16, "   mit x =");
      Field(136, top + 16, value, format, fixed ? &g_ec2sheet.never : nullptr);
      if (picture) Picture(picture, top);
    } else {
      Text(67, top + 16, "   x    ");
      Field(136, top, value, format, fixed ? &g_ec2sheet.never : nullptr);
      Text(82, top + 16, "(Funktion wird ignoriert)");
    }
  }
  // The rows the German annex fixes itself ("s. NA-DE").
  void German_Mode(const char* paragraph, const char* letter, const char* index, double* value,
                   const char* format, int32_t* mode, std::initializer_list<const char*> lines) {
    const int top = y;
    Row(paragraph, lines, lines.size() > 2 ? 0 : 34);
    if (y < top + 34) y = top + 34;
    View_Area_Add_Choice_Field(area, 55, top, "    ", kEc2SheetFont, BLACK_CI, 1, mode, &g_ec2sheet.editable);
    View_Area_Add_Choice_Field(area, 55, top + 16, "    ", kEc2SheetFont, BLACK_CI, 2, mode, &g_ec2sheet.editable);
    Symbol(67, top, letter, index);
    // Mode 2 adds no number field at all, so the stored value stays in the set but cannot be
    // edited until mode 1 is chosen again.
    if (*mode == 2) {
      Text(105, top, "(Fkt. wird ignoriert)");
      Symbol(67, top + 16, letter, index);
      Text(110, top + 16, "s. NA-DE");
    } else {
      Field(136, top, value, format);
    }
  }
  // Adds neither field nor button, so the value in the set is not shown and cannot be changed
  // here. Callers take this in place of Value or Mode when the variant is not 0.
  void Fixed_By_Germany(const char* paragraph, const char* letter, const char* index,
                        std::initializer_list<const char*> lines) {
    const int top = y;
    Row(paragraph, lines);
    Symbol(67, top, letter, index);
    Text(110, top, "s. NA-DE");
  }
  // Title band and foldable title; the head row when open.
  bool Section(const char* title, int32_t* open) {
    View_Area_Add_Frame(area, 4, y + 7, 382, y + 26, g_ec2sheet.band_colour);
    // The check box is bound to the fold cell itself, so a click changes what the next fill reads.
    View_Area_Add_Check_Box(area, 26, y + 20, title, kEc2SheetTitleFont, BLACK_CI, open, &g_ec2sheet.titles);
    y += 26;
    // On false the caller must skip the section's rows. A folded section takes 26 pixels; an open
    // one adds 24 twice for the head row, so with y starting at 0 the first table row stands at
    // 74.
    if (!*open) return false;
    y += 24;
    Text(10, y, "Kapitel", kEc2SheetTitleFont);
    Text(67, y, "Parameter", kEc2SheetTitleFont);
    Text(206, y, "Erläuterung", kEc2SheetTitleFont);
    View_Area_Add_Line(area, 4, y + 6, 382, y + 6, BLACK_CI);
    y += 24;
    return true;
  }
  // The factors of concrete and steel in the design situations.
  void Partial_Factors(double* gc, double* gs, std::initializer_list<const char*> head) {
    Clause("2.4.2.4", head);
    const int top = y;
    Row("(1)", {"im Grenzzustand der Tragfähigkeit", "Bemessungssituation:"});
    Symbol(76, top, "└", "c");
    Symbol(136, top, "└", "s");
    static constexpr const char* kSituations[4] = {"ständig und vorübergehend", "Ermüdung", "Erdbeben",
                                                   "außergewöhnlich"};
    // Flag 1 opens all four design situations; without it only the first is shown, and entries 1
    // to 3 keep their values unseen. Both arrays must therefore hold four values. The fields stand
    // at x 76 and 136, under the symbols of the row above.
    for (int i = 0; i < (Ec2sheet_Flag(1) ? 4 : 1); ++i) {
      const int row = y;
      Row("", {kSituations[i]});
      Field(76, row, &gc[i], "%5.2f");
      Field(136, row, &gs[i], "%5.2f");
    }
  }
};

// Each block hangs on its own flag and appends at b.y, so the order of the blocks is the order of
// the rows. The editable argument only selects the wording of the cover table; whether fields
// react is settled by their activity cells.
void Ec2sheet_Building_Rows(Ec2SheetBuilder& b, bool editable) {
  EC2_Params* s = b.s;
  const bool buildings = Ec2sheet_Flag(kEc2RuleBuildings);
  const bool german = s->variant != 0;
  if (Ec2sheet_Flag(0)) {
    b.Partial_Factors(s->gamma_c, s->gamma_s, {"Teilsicherheitsbeiwerte für", "Beton und Betonstahl"});
    const int row = b.y;
    b.Row("(2)", {"im Grenzzustand der", "Gebrauchstauglichkeit"});
    b.Field(76, row, &s->gamma_c_sls, "%5.2f");
    b.Field(136, row, &s->gamma_s_sls, "%5.2f");
  }
  // The heading has a condition of its own so that it does not stand alone when neither
  // coefficient is shown. The bridge section brings its own form of 3.1.6 with separate values.
  if (buildings && (Ec2sheet_Flag(2) || Ec2sheet_Flag(3))) {
    b.Clause("3.1.6", {"Bemessungswerte der Betondruck-", "und Betonzugfestigkeit"});
    if (Ec2sheet_Flag(2))
      b.Value("(1)P", "Ó", "cc", &s->alpha_cc, "%5.2f", {"Abminderungsbeiwert für die", "Betondruckfestigkeit"});
    if (Ec2sheet_Flag(3))
      b.Value("(2)P", "Ó", "ct", &s->alpha_ct, "%5.2f", {"Abminderungsbeiwert für die", "Betonzugfestigkeit"});
  }
  if (Ec2sheet_Flag(4)) {
    b.Clause("11.3.5", {"Leichtbeton"});
    b.Value("(1)", "Ó", "lcc", &s->alpha_lcc, "%5.2f",
            {"Abminderungsbeiwert für die", "Betondruckfestigkeit bei", "Leichtbeton"});
    b.Value("(2)", "Ó", "lct", &s->alpha_lct, "%5.2f",
            {"Abminderungsbeiwert für die", "Betonzugfestigkeit bei", "Leichtbeton"});
  }
  if (Ec2sheet_Flag(5)) {
    b.Clause("12.3.1", {"Unbewehrter Beton"});
    b.Value("(1)", "Ó", "cc,pl", &s->alpha_cc_pl, "%5.2f",
            {"Abminderungsbeiwert für die", "Betondruckfestigkeit bei", "unbewehrtem Beton"});
    b.Value("", "Ó", "ct,pl", &s->alpha_ct_pl, "%5.2f",
            {"Abminderungsbeiwert für die", "Betonzugfestigkeit bei", "unbewehrtem Beton"});
  }
  if (Ec2sheet_Flag(6)) {
    b.Clause("4.4.1.2", {"Mindestbetondeckung"});
    const int head = b.y;
    // The two extra lines appear only in the read-only sheet and make this row 51 pixels high
    // instead of 29. The table below starts at b.y, so it moves down with them.
    if (editable)
      b.Row("(5)", {"Mindestbetondeckung in Abhängig-", "keit von der Expositionsklasse [cm]"});
    else
      b.Row("(5)", {"Mindestbetondeckung in Abhängig-", "keit von der Expositionsklasse [cm]",
                    "für die Anforderungsklasse S4", "(vgl. Tabelle 4.4N)"});
    b.Text(67, head, "Exp.");
    b.Symbol(94, head, "C", "min,dur");
    b.Symbol(150, head, "úc", "dur,└");
    for (int i = 0; i < 12; ++i) {
      const int row = b.y;
      // The single empty line draws no text but still gets the row's frames. The fixed height of
      // 16 packs the twelve classes closer than the default of 18 would.
      b.Row("", {""}, 16);
      b.Text(67, row, s->exposure_names[i]);
      b.Field(94, row, &s->c_min_dur[i], "%5.2f");
      b.Field(150, row, &s->dc_dur_gamma[i], "%5.2f");
    }
    // Only an explanation: this row has no field, since the additive safety element is entered per
    // exposure class in the right column of the table above.
    b.Row("(6)", {"Mindestbetondeckung: additives", "Sicherheitselement [cm]"});
    b.Value("(7)", "úc", "dur,st", &s->dc_dur_st, "%5.2f",
            {"Mindestbetondeckung: Verwendung", "von rostfreiem Stahl [cm]"});
    b.Value("(8)", "úc", "dur,add", &s->dc_dur_add, "%5.2f",
            {"Mindestbetondeckung: Beton mit", "zusätzlichem Schutz [cm]"});
    b.Clause("4.4.1.3", {"Vorhaltemaß"});
    b.Value("(1)P", "úc", "dev", &s->dc_dev, "%5.2f", {"Vorhaltemaß für die", "Betondeckung [cm]"});
  }
  if (Ec2sheet_Flag(32)) {
    b.Clause("5.2", {"Imperfektionen"});
    const int row = b.y;
    b.Value("(5)", "░", "0", &s->theta0_inv, "%5.0f", {"Grundwert der Schiefstellung"});
    // The set holds the denominator, so a stored 200 reads as 1/200 on the sheet. The prefix
    // stands at x 118, just left of the field at 136.
    b.Text(118, row, "1/");
  }
  if (Ec2sheet_Flag(7)) {
    b.Clause("5.5", {"Linear-elastische Berechnung mit", "begrenzter Umlagerung"});
    b.Value("(4)", "k", "1", &s->redis_k1, "%5.2f",
            {"Linear-elastische Berechnung mit", "begrenzter Umlagerung: Beiwerte", "zur Ermittlung des erlaubten",
             "Umlagerungsverhältnisses"});
    // Of the six coefficients only k2 and k4 can be a function of x, so only they take a Mode row
    // with buttons and picture.
    b.Mode("", "k", "2", &s->redis_k2, "%5.2f", &s->mode_redis_k2, {}, "NAD\\NAD_Func1.bmp");
    b.Value("", "k", "3", &s->redis_k3, "%5.2f", {});
    b.Mode("", "k", "4", &s->redis_k4, "%5.2f", &s->mode_redis_k4, {}, "NAD\\NAD_Func1.bmp");
    b.Value("", "k", "5", &s->redis_k5, "%5.2f", {});
    b.Value("", "k", "6", &s->redis_k6, "%5.2f", {});
  }
  if (Ec2sheet_Flag(8)) {
    b.Clause("5.8.3.1", {"Grenzwerte der Schlankheit für", "Einzeldruckglieder"});
    // With a variant other than 0 neither lambda_lim_coef nor its mode is offered, whatever the
    // set holds for them.
    if (german)
      b.Fixed_By_Germany("(1)", "┼", "lim", {});
    else
      b.Mode("(1)", "┼", "lim", &s->lambda_lim_coef, "%5.2f", &s->mode_lambda_lim, {}, "NAD\\NAD_Func8.bmp");
  }
  if (Ec2sheet_Flag(9)) {
    b.Clause("5.8.6", {"Allgemeines Verfahren zur Ermittlung", "der Knicksicherheit (Th.II.O. im Zust.2)"});
    b.Value("(3)", "└", "cE", &s->gamma_ce, "%5.2f",
            {"Sicherheitsbeiwert für den E-Modul", "zur Berechnung von Formänderungen"});
  }
}

void Ec2sheet_Shear_Rows(Ec2SheetBuilder& b) {
  EC2_Params* s = b.s;
  const bool buildings = Ec2sheet_Flag(kEc2RuleBuildings);
  // Flag 10 governs this whole function: with it off, the rows of flags 11 to 16 are left out too,
  // even when those flags are set.
  if (!Ec2sheet_Flag(10)) return;
  if (buildings) {
    b.Clause("6.2.2", {"Querkraftbemesung, Bauteile ohne", "erforderliche Querkraftbewehrung"});
    const int row = b.y;
    // The field is moved left to x 121 to make room for the divisor drawn at x 160, so the number
    // entered is the numerator alone.
    b.Value("(1)", "C", "Rd,c", &s->c_rdc, "%5.2f", {"Beiwerte zur Ermittlung des", "Querkraftwiderstandes"}, 121);
    b.Symbol(160, row, "/└", "c");
    // The format follows the mode because the coefficient of the function needs a fourth decimal:
    // 0.0375 would lose its last digit with "%5.3f".
    b.Mode("", "Ã", "min", &s->v_min_coef, s->mode_v_min == 2 ? "%6.4f" : "%5.3f", &s->mode_v_min, {},
           "NAD\\NAD_Func2a.bmp");
    b.Value("", "k", "1", &s->k1_shear, "%5.2f", {});
  }
  // Outside the buildings condition, so this row also appears when only bridges are covered.
  b.Mode("(6)", "Ã", "", &s->nu_v, "%5.3f", &s->mode_nu_v, {"Festigkeitsabminderungsbeiwert", "für Querkraft"},
         "NAD\\NAD_Func2b.bmp");
  // Torsion has a value of its own, nu_t, but its buttons are bound to mode_nu_v. They are fixed
  // so that the mode is changed in the shear row only and the two rows cannot disagree.
  if (Ec2sheet_Flag(11)) {
    // The mode of ν for shear holds for torsion too.
    b.Mode("6.3.2(4)", "Ã", "", &s->nu_t, "%5.3f", &s->mode_nu_v, {"Festigkeitsabminderungsbeiwert", "für Torsion"},
           "NAD\\NAD_Func2b.bmp", true);
  }
  if (Ec2sheet_Flag(14)) {
    b.Clause("11.6.1", {"Querkraftbemesung, Bauteile ohne", "erforderliche Querkraftbewehrung"});
    const int row = b.y;
    b.Value("(1)", "C", "lRd,c", &s->c_lrdc, "%5.2f",
            {"Beiwerte zur Ermittlung des Quer-", "kraftwiderstandes bei Leichtbeton"}, 121);
    b.Symbol(160, row, "/└", "c");
    b.Mode("", "Ã", "l,min", &s->v_lmin_coef, s->mode_v_lmin == 2 ? "%6.4f" : "%5.3f", &s->mode_v_lmin, {},
           "NAD\\NAD_Func2c.bmp");
    b.Value("", "k", "l1", &s->k_l1, "%5.2f", {});
    const int nu = b.y;
    b.Mode("(2)", "Ã", "l", &s->nu_l_v, "%5.3f", &s->mode_nu_l,
           {"Festigkeitsabminderungsbeiwert", "bei Leichtbeton für Querkraft"}, "NAD\\NAD_Func2d.bmp");
    // Drawn only in mode 1, where the number field is in the first line and the symbol can follow
    // it at x 180; in mode 2 the field moves to the second line.
    if (s->mode_nu_l == 1) b.Symbol(180, nu, "┴", "1");
  }
  if (Ec2sheet_Flag(12))
    b.Mode("", "Ã", "l", &s->nu_l_t, "%5.3f", &s->mode_nu_l,
           {"Festigkeitsabminderungsbeiwert", "bei Leichtbeton für Torsion"}, "NAD\\NAD_Func2d.bmp", true);
  if (Ec2sheet_Flag(13)) {
    b.Clause("12.6.3", {"Querkraftbemesung, Bauteile aus", "unbewehrtem Beton"});
    if (s->variant != 0)
      b.Fixed_By_Germany("(2)", "k", "p", {"Beiwert für die Bemessungs-", "spannung"});
    else
      b.Value("(2)", "k", "p", &s->k_p, "%5.2f", {"Beiwert für die Bemessungs-", "spannung"}, 121);
  }
  if (buildings) {
    b.Clause("6.2.3", {"Querkraftbemesung, Bauteile mit", "erforderlicher Querkraftbewehrung"});
    const int row = b.y;
    // The explanation lines double as labels: the lower limit is placed at row + 11 and the upper
    // one at row + 22, level with "untere Grenze" and "obere Grenze". Changing the order or number
    // of lines breaks that match.
    b.Row("(2)", {"Grenzen für die Druckstrebenneigung", "untere Grenze", "obere Grenze"});
    b.Text(67, row + kEc2SheetLine, "min  cot ░", kEc2SheetFont);
    b.Field(142, row + kEc2SheetLine, &s->cot_min, "%5.2f");
    b.Text(67, row + 2 * kEc2SheetLine, "max cot ░", kEc2SheetFont);
    b.Field(142, row + 2 * kEc2SheetLine, &s->cot_max, "%5.2f");
    b.Value("(3)", "Ó", "cw", &s->alpha_cw, "%5.2f",
            {"Beiwerte zur Ermittlung der maximalen", "Querkrafttragfähigkeit", "Beiwert zur Berücksichtigung des",
             "Spannungszustands im Druckgurt"});
    b.Mode("", "Ã", "1", &s->nu1, "%5.3f", &s->mode_nu1,
           {"Festigkeitsabminderungsbeiwert für", "unter Querkraft gerissenem Beton"}, "NAD\\NAD_Func7a.bmp");
  }
  if (Ec2sheet_Flag(14)) {
    b.Clause("11.6.2", {"Querkraftbemesung, Bauteile mit", "erforderlicher Querkraftbewehrung"});
    b.Mode("(1)", "Ã", "1l", &s->nu1_l, "%5.3f", &s->mode_nu1_l,
           {"Festigkeitsabminderungsbeiwert für", "unter Querkraft geriss. Leichtbeton"}, "NAD\\NAD_Func7b.bmp");
  }
  if (Ec2sheet_Flag(15)) {
    b.Clause("6.2.4", {"Schubkräfte zwischen Balkensteg", "und Gurten (Plattenbalken, Doppel-T)"});
    b.Value("(4)", "cot ░", "fz", &s->cot_tf_tens, "%5.2f", {"Druckstrebenneigung für Zuggurte"});
    b.Value("", "cot ░", "fd", &s->cot_tf_comp, "%5.2f", {"Druckstrebenneigung für Druckgurte"});
    b.Value("(6)", "k", "", &s->k_flange, "%5.2f", {"Beiwert für die aufnehmbare Zug-", "spannung ohne Anschlussbewehrung"});
  }
  if (Ec2sheet_Flag(16)) {
    b.Clause("6.2.5", {"Schubkraftübertragung in Fugen"});
    const int head = b.y;
    b.Row("(1)", {"Rauhigkeitsbeiwerte c, ã und Ã", "in Abhängigkeit von der", "Oberflächenkategorie"});
    b.Text(62, head, "c", kEc2SheetFont);
    b.Text(110, head, "ã", kEc2SheetFont);
    b.Text(158, head, "Ã", kEc2SheetFont);
    // The field columns 62, 110 and 158 repeat those of the three head letters and must be moved
    // together with them.
    for (int i = 0; i < 4; ++i) {
      const int row = b.y;
      b.Row("", {s->joint_names[i]});
      b.Field(62, row, &s->joint_c[i], "%4.2f");
      b.Field(110, row, &s->joint_mu[i], "%4.2f");
      b.Field(158, row, &s->joint_nu[i], "%4.2f");
    }
  }
}

void Ec2sheet_Closing_Rows(Ec2SheetBuilder& b, bool editable) {
  EC2_Params* s = b.s;
  const bool buildings = Ec2sheet_Flag(kEc2RuleBuildings);
  const bool german = s->variant != 0;
  if (Ec2sheet_Flag(17)) {
    b.Clause("6.8.4", {"Nachweis gegen Ermüdung für", "Beton- und Spannstahl"});
    b.Value("(1)", "└", "F,fat", &s->gamma_f_fat, "%5.2f", {"Sicherheitsbeiwert für die", "Einwirkungen"});
    if (buildings) {
      b.Clause("6.8.7", {"Nachweis gegen Ermüdung des", "Betons unter Druck- oder", "Querkraftbeanspruchung"});
      b.Value("(1)", "k", "1", &s->k1_fat, "%5.2f", {"Beiwert zur Ermittlung der", "Bemessungsfestigkeit des Betons"});
    }
  }
  if (Ec2sheet_Flag(18)) {
    b.Clause("7.3.4", {"Berechnung der Rissbreite"});
    const int row = b.y;
    b.Value("(3)", "k", "3", &s->k3_crack, "%5.2f",
            {"Beiwerte zur Ermittlung des maximalen", "Rissabstands bei abgeschlossenem", "Rissbild"});
    // k4 shares the row of k3. The three explanation lines make it 40 pixels high, so a second
    // field at row + 16 fits without a row of its own.
    b.Symbol(67, row + 16, "k", "4");
    b.Field(136, row + 16, &s->k4_crack, "%5.3f");
  }
  if (Ec2sheet_Flag(19)) {
    b.Clause("7.4.2", {"Begrenzung der Verformungen", "ohne direkte Berechnung"});
    const int head = b.y;
    if (editable)
      b.Row("(2)", {"Biegeschlankheit:", "Beiwert zur Berücksichtigung des", "statischen Systems"});
    else
      b.Row("(2)", {"Biegeschlankheit:", "Beiwert zur Berücksichtigung des", "statischen Systems",
                    "(vgl. Tabelle 7.4N)"});
    static constexpr const char* kSystems[5] = {"Einfeld", "Endfeld", "Mittelfeld", "Flachdecke", "Kragträger"};
    // Steps back to the top of the head row, because the five factors stand beside the explanation
    // and not below it. They are placed by hand every 16 pixels, the last at head + 64, and b.y
    // then ends at head + 84 whatever the height of the text.
    b.y = head;
    for (int i = 0; i < 5; ++i) {
      const int row = head + 16 * i;
      b.Symbol(67, row, "K", kSystems[i]);
      b.Field(141, row, &s->k_span[i], "%5.2f");
    }
    if (b.y < head + 80) b.y = head + 84;
  }
  if (Ec2sheet_Flag(20)) {
    b.Clause("8.2", {"Stababstände von Betonstählen"});
    b.Value("(2)", "k", "1", &s->k1_spacing, "%5.2f",
            {"Beiwert für den lichten Abstand zw.", "parellelen Einzelstählen od. Stahllagen"});
  }
  if (Ec2sheet_Flag(21)) {
    b.Clause("9.2.1.1", {"Mindestbewehrung"});
    // The two forms differ in mode 2: Mode offers x and a picture of the function, while
    // German_Mode only refers to the national annex. Both work on the same value and mode of the
    // set.
    if (german)
      b.German_Mode("(1)", "A", "s,min", &s->as_min_beam, "%5.2f", &s->mode_as_min_beam,
                    {"Mindestbewehrung für Balken [cm²]"});
    else
      b.Mode("(1)", "A", "s,min", &s->as_min_beam, "%5.2f", &s->mode_as_min_beam,
             {"Mindestbewehrung für Balken [cm²]"}, "NAD\\NAD_Func5.bmp");
  }
  if (Ec2sheet_Flag(22)) {
    b.Clause("9.2.1.2", {"Mindeststützmomente", "an gelenkigen Endauflagern"});
    b.Value("(1)", "╗", "1", &s->beta1, "%5.3f", {"Anteil des größten Feldmoments", "am Stützmoment"});
  }
  if (Ec2sheet_Flag(23)) {
    b.Clause("9.2.1.4", {"Verankerung der unteren", "Bewehrung an Endauflagern"});
    b.Value("(1)", "╗", "2", &s->beta2, "%5.3f", {"Mindestanteil der Feldbewehrung", "an der unteren Bewehrung"});
  }
  if (Ec2sheet_Flag(24)) {
    b.Clause("9.2.2", {"Querkraftbewehrung"});
    if (german)
      b.German_Mode("(5)", "╦", "w,min", &s->rho_w_min_coef, "%5.3f", &s->mode_rho_w_min,
                    {"Mindestbewehrungsgrad der", "Querkraftbewehrung"});
    else
      b.Mode("(5)", "╦", "w,min", &s->rho_w_min_coef, "%5.3f", &s->mode_rho_w_min,
             {"Mindestbewehrungsgrad der", "Querkraftbewehrung"}, "NAD\\NAD_Func6.bmp");
  }
  if (Ec2sheet_Flag(25) && buildings) {
    b.Clause("9.5.2", {"Stützen"});
    b.Mode("(2)", "A", "s,min", &s->as_min_col, s->mode_as_min_col == 2 ? "%5.3f" : "%5.2f", &s->mode_as_min_col,
           {"Mindestbewehrung für Stützen [cm²]"}, "NAD\\NAD_Func3a.bmp");
    const int row = b.y;
    b.Row("", {""});
    // This extra row holds the lower bound of the column reinforcement. The symbol to the right of
    // the field shows that the number is a factor of that area, not an area itself.
    b.Symbol(67, row, "   min A", "s,min");
    b.Field(136, row, &s->as_min_col_low, "%5.3f");
    b.Symbol(176, row, "A", "c");
  }
  if (Ec2sheet_Flag(26)) {
    b.Clause("9.6.2", {"Wände"});
    if (german)
      b.German_Mode("(1)", "A", "s,vmin", &s->as_vmin_wall, "%5.2f", &s->mode_as_vmin_wall,
                    {"Vertikale Mindestbewehrung", "für Wände [cm²]"});
    else
      b.Mode("(1)", "A", "s,vmin", &s->as_vmin_wall, s->mode_as_vmin_wall == 2 ? "%5.3f" : "%5.2f",
             &s->mode_as_vmin_wall, {"Vertikale Mindestbewehrung", "für Wände [cm²]"}, "NAD\\NAD_Func3b.bmp");
  }
}

// Builds its choice rows by hand instead of through Mode, since steel and concrete classes are
// plain choices and the conductivity has no number in mode 1. These buttons follow editable; only
// the two factors at the end follow fire_activity.
void Ec2sheet_Fire_Rows(Ec2SheetBuilder& b) {
  EC2_Params* s = b.s;
  b.Clause("3.2.3", {"Betonstahl"});
  int row = b.y;
  b.Row("(5)", {"Betonstahl-Klasse"});
  b.Text(67, row, "Klasse", kEc2SheetFont);
  // The steel class is stored as 0 for N and 1 for X, unlike the modes and concrete classes, which
  // count from 1.
  View_Area_Add_Choice_Field(b.area, 120, row, "N", kEc2SheetFont, BLACK_CI, 0, &s->steel_class_fi,
                             &g_ec2sheet.editable);
  View_Area_Add_Choice_Field(b.area, 160, row, "X", kEc2SheetFont, BLACK_CI, 1, &s->steel_class_fi,
                             &g_ec2sheet.editable);
  b.Clause("3.3.3", {"thermische Leitfähigkeit des Betons"});
  row = b.y;
  b.Row("(1)", {""}, 34);
  View_Area_Add_Choice_Field(b.area, 55, row, "    ", kEc2SheetFont, BLACK_CI, 1, &s->conductivity_mode,
                             &g_ec2sheet.editable);
  View_Area_Add_Choice_Field(b.area, 55, row + 16, "    ", kEc2SheetFont, BLACK_CI, 2, &s->conductivity_mode,
                             &g_ec2sheet.editable);
  b.Symbol(67, row, "┼", "c");
  // Mode 1 takes the limit itself, so no field is added and conductivity_x keeps its value unseen
  // until mode 2 is chosen.
  if (s->conductivity_mode == 1) {
    b.Text(99, row, "=  Grenzwert");
    b.Text(82, row + 16, "(Funktion wird ignoriert)");
  } else {
    b.Text(99, row, "= Funkt. von x");
    b.Text(67, row + 16, "   mit x =");
    b.Field(136, row + 16, &s->conductivity_x, "%5.3f");
    b.Picture("NAD\\NAD_Func4.bmp", row);
  }
  b.Clause("6.1", {"Hochfester Beton"});
  row = b.y;
  b.Row("(5)", {"Beton-Klasse für hochfesten Beton"});
  b.Text(67, row, "Klasse", kEc2SheetFont);
  // The stored class equals the label, and the buttons stand at x 125, 150 and 175.
  for (int c = 1; c <= 3; ++c)
    View_Area_Add_Choice_Field(b.area, 100 + 25 * c, row, c == 1 ? "1" : c == 2 ? "2" : "3", kEc2SheetFont,
                               BLACK_CI, c, &s->hsc_class_fi, &g_ec2sheet.editable);
  if (Ec2sheet_Flag(28)) {
    b.Clause("6.4.2.1", {"Stützen und Wände"});
    b.Value("(3)", "k", "", &s->k_fi_col, "%5.3f", {"Beiwert für die Querschnittsreduktion", "bei hochfestem Beton"},
            136, &g_ec2sheet.fire_activity);
  }
  if (Ec2sheet_Flag(29)) {
    b.Clause("6.4.2.2", {"Balken und Platten"});
    b.Value("(2)", "k", "m", &s->k_fi_beam, "%5.3f",
            {"Beiwert für die Momententragfähigkeit", "bei hochfestem Beton"}, 136, &g_ec2sheet.fire_activity);
  }
}

// Works on the members ending in _br, the prestress scatter and the stress limits, so editing here
// leaves the building values alone. It asks the same flag numbers as the building section, which
// means one flag can open rows in both.
void Ec2sheet_Bridge_Rows(Ec2SheetBuilder& b) {
  EC2_Params* s = b.s;
  if (Ec2sheet_Flag(0)) {
    b.Partial_Factors(s->gamma_c_br, s->gamma_s_br, {"Teilsicherheitsbeiwerte für", "Beton und Betonstahl nach Tab. 2.1DE"});
    b.Clause("5.10.9", {"Streuung der Vorspannkraft", "im Grenzz. d. Gebrauchstauglichkeit", "und der Ermüdung"});
    const int head = b.y;
    b.Row("(1)P", {"sofortiger oder ohne Verbund"});
    // Placed 16 pixels above the row, within the three-line clause row before it, so that the
    // symbols head the columns of both the first and the optional second row.
    b.Symbol(76, head - 16, "r", "sup");
    b.Symbol(136, head - 16, "r", "inf");
    b.Field(76, head, &s->r_sup_pre, "%5.2f");
    b.Field(136, head, &s->r_inf_pre, "%5.2f");
    if (Ec2sheet_Flag(1)) {
      const int row = b.y;
      b.Row("", {"Nachträglicher Verbund"});
      b.Field(76, row, &s->r_sup_post, "%5.2f");
      b.Field(136, row, &s->r_inf_post, "%5.2f");
    }
  }
  if (Ec2sheet_Flag(2) || Ec2sheet_Flag(3)) {
    b.Clause("3.1.6", {"Bemessungswerte der Betondruck-", "und Betonzugfestigkeit"});
    if (Ec2sheet_Flag(2))
      b.Value("(101)P", "Ó", "cc", &s->alpha_cc_br, "%5.2f", {"Abminderungsbeiwert für die", "Betondruckfestigkeit"});
    if (Ec2sheet_Flag(3))
      b.Value("(102)P", "Ó", "ct", &s->alpha_ct_br, "%5.2f", {"Abminderungsbeiwert für die", "Betonzugfestigkeit"});
  }
  if (Ec2sheet_Flag(10)) {
    b.Clause("6.2.2", {"Querkraftbemesung, Bauteile ohne", "erforderliche Querkraftbewehrung"});
    b.Value("(101)", "C", "Rd,c", &s->c_rdc_br, "%5.2f", {"Beiwerte zur Ermittlung des", "Querkraftwiderstandes"}, 121);
    b.Mode("", "Ã", "min", &s->v_min_coef_br, s->mode_v_min_br == 2 ? "%6.4f" : "%5.3f", &s->mode_v_min_br, {},
           "NAD\\NAD_Func2a.bmp");
    b.Value("", "k", "1", &s->k1_shear_br, "%5.2f", {});
    b.Clause("6.2.3", {"Querkraftbemesung, Bauteile mit", "erforderlicher Querkraftbewehrung"});
    b.Value("(2)", "min cot ░", "", &s->cot_min_br, "%5.2f", {"untere Grenze"}, 142);
    b.Value("", "max cot ░", "", &s->cot_max_br, "%5.2f", {"obere Grenze"}, 142);
    b.Value("(103)", "Ó", "cw", &s->alpha_cw_br, "%5.2f",
            {"Beiwert zur Berücksichtigung des", "Spannungszustands im Druckgurt"});
    // Without a picture name Mode draws the function text and the x field but leaves the
    // explanation column empty.
    b.Mode("", "Ã", "1", &s->nu1_br, "%5.3f", &s->mode_nu1_br, {}, nullptr);
  }
  if (Ec2sheet_Flag(17)) {
    b.Clause("6.8.7", {"Nachweis gegen Ermüdung des", "Betons unter Druck- oder", "Querkraftbeanspruchung"});
    b.Value("(101)", "k", "1", &s->k1_fat_br, "%5.2f", {"Beiwert zur Ermittlung der", "Bemessungsfestigkeit des Betons"});
  }
  // The stress limits have no flag of their own here; they appear together with the compressive
  // strength coefficient above.
  if (Ec2sheet_Flag(2)) {
    b.Clause("7.2", {"Begrenzung der Spannungen"});
    b.Value("(102)", "k", "1", &s->stress_k1, "%5.2f", {"Faktor für zulässige", "Betondruckspannung"});
    b.Value("(3)", "k", "2", &s->stress_k2, "%5.2f", {"Faktor fü Betondruckspannung", "(lineares Kriechen)"});
    b.Value("", "k", "3", &s->stress_k3, "%5.2f", {"Faktor fü Stahlspannung"});
    b.Value("", "k", "4", &s->stress_k4, "%5.2f", {"Faktor fü Stahlspannung", "(infolge indirekter Einwirkung)"});
    b.Value("(5)", "k", "5", &s->stress_k5, "%5.2f", {"Faktor fü Spannstahlspannung"});
  }
  if (Ec2sheet_Flag(25)) {
    b.Clause("9.5.2", {"Stützen"});
    b.Mode("(2)", "A", "s,min", &s->as_min_col_br, s->mode_as_min_col_br == 2 ? "%5.3f" : "%5.2f",
           &s->mode_as_min_col_br, {"Mindestbewehrung für Stützen [cm²]"}, "NAD\\NAD_Func3a.bmp");
    const int row = b.y;
    b.Row("", {""});
    b.Symbol(67, row, "   min A", "s,min");
    b.Field(136, row, &s->as_min_col_low_br, "%5.3f");
    b.Symbol(176, row, "A", "c");
  }
}

}  // namespace

int Add_EC2_Sheet_Row(int area, int y, int height, const char* chapter, const char* parameter,
                      const char* explanation, int font) {
  if (height != 0) {
    // The frames leave the parameter column between x 56 and 200 uncoloured. Each starts 5 pixels
    // above the text position y, so it reaches that far into the row before. row_colour is 0 until
    // Fill_EC2_Sheet has looked the colours up.
    View_Area_Add_Frame(area, 4, y - 5, 56, y + height, g_ec2sheet.row_colour);
    View_Area_Add_Frame(area, 200, y - 5, 382, y + height, g_ec2sheet.row_colour);
  }
  const int xs[3] = {10, 67, 206};
  const char* texts[3] = {chapter, parameter, explanation};
  for (int i = 0; i < 3; ++i)
    if (texts[i] && *texts[i]) View_Area_Add_Text(area, xs[i], y, texts[i], font, BLACK_CI, 0);
  return y + height;
}

int Fill_EC2_Sheet(int area, EC2_Params* set, int editable) {
  (void)kNadec2SheetRegistered;
  // The colours are looked up at the first fill and then kept; only a reset of the state causes a
  // new lookup.
  if (!g_ec2sheet.coloured) {
    g_ec2sheet.row_colour = Nearest_RGB_Color(234, 255, 251);
    g_ec2sheet.band_colour = Nearest_RGB_Color(205, 254, 244);
    g_ec2sheet.grey = Nearest_RGB_Color(130, 130, 130);
    g_ec2sheet.coloured = true;
  }
  g_ec2sheet.editable = editable ? 1 : 0;
  // Must come before any row is built, since nearly every block asks these flags.
  Set_EC2_Rule_Flags();
  View_Area_Clear(area);
  // With no set the area is left empty but still refreshed, so rows of an earlier set do not stay
  // on the screen.
  if (!set) return View_Area_Refresh(area);
  // The German annex fixes the fire factors.
  g_ec2sheet.fire_activity = set->variant != 0 ? 0 : g_ec2sheet.editable;
  // The builder lives only for this call; y starts at 0 and is carried through all sections, so a
  // folded section lets the next one move up.
  Ec2SheetBuilder b{area, set, 0};
  if (b.Section("EN 1992-1-1 (Eurocode 2, Hochbau)", &g_ec2sheet.open[0])) {
    Ec2sheet_Building_Rows(b, editable != 0);
    Ec2sheet_Shear_Rows(b);
    Ec2sheet_Closing_Rows(b, editable != 0);
  }
  // The gap of 17 is added only when the section exists, so a missing one leaves no hole.
  if (Ec2sheet_Flag(kEc2RuleFire)) {
    b.y += 17;
    if (b.Section("EN 1992-1-2 (Eurocode 2, Brandfall)", &g_ec2sheet.open[1])) Ec2sheet_Fire_Rows(b);
  }
  if (Ec2sheet_Flag(kEc2RuleBridges)) {
    b.y += 17;
    if (b.Section("EN 1992-2 (Eurocode 2, Betonbrücken)", &g_ec2sheet.open[2])) Ec2sheet_Bridge_Rows(b);
  }
  // Writes into the caller's set, even when the fire section is folded or left out. Values entered
  // earlier are lost, and switching the variant back does not restore them.
  if (set->variant != 0) {
    set->k_fi_col = 1.0;
    set->k_fi_beam = 1.0;
  }
  return View_Area_Refresh(area);
}
