/*
 * Shows the EN 1995 parameters of a set in a view area, as foldable sections over strips of one
 * picture and a long chapter table. The fill stores the set, derives the activity values, reads
 * the rule flags and then adds the sections from top to bottom. Inside a section, items stand at
 * fixed offsets from its y, and y moves on only at the end. Fields write directly into the set;
 * the crack-factor box of the table goes through a mirror value and a callback instead, which
 * finds the set through the shared state.
 */
#include "nadsheet/nadec5_sheet.h"

#include <string>

#include "nad/nadec5.h"
#include "nad/nadec5_oli.h"
#include "nadsheet/nadfactor_field.h"
#include "platform/canvas.h"
#include "platform/vukstate.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"

namespace {

constexpr int kEc5Title = 0x11000;
constexpr int kEc5Header = 0x21004;
constexpr int kEc5Source = 0x41006;
constexpr int kEc5Big = 0x1000;
constexpr int kEc5Small = 0x1002;

// The strips of the picture: top row, bottom row, width.
struct Ec5Strip {
  int top, bottom, width;
};
// Entry 0 is an empty placeholder, so strip numbers run from 1 to 9. Neighbours may overlap, as
// 832 to 944 and 940 to 1049 do, so do not derive one bound from the next.
constexpr Ec5Strip kEc5Strips[10] = {{0, 0, 0},       {0, 130, 368},   {142, 237, 368}, {244, 304, 368},
                                     {310, 415, 368}, {418, 541, 368}, {540, 697, 376}, {700, 829, 376},
                                     {832, 944, 376}, {940, 1049, 376}};
// Each custom item gets the address of its number here as drawing data, so the numbers need static
// storage and must keep matching the indices of kEc5Strips.
int kEc5StripNumbers[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

struct Ec5SheetState {
  bool coloured = false;
  int row_colour = 0, band_colour = 0;
  // The set of the latest fill, kept for On_EC5_Kcr_Check, which receives no set of its own. It is
  // not owned: the set has to stay alive until another fill replaces it, and a fill with null
  // clears it.
  EC5_Params* shown = nullptr;
  int32_t editable = 0;
  // A 0 or 1 for the check box, since crack_rule itself holds 1 or 2 and cannot be bound to the
  // box directly.
  int32_t kcr_mirror = 0;
  int32_t kcr_activity = 0;
  int32_t titles = 1;
  int32_t open[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
  void Reset() { *this = Ec5SheetState{}; }
} g_ec5sheet;

const int kNadec5SheetRegistered = Register_State_Reset([] { g_ec5sheet.Reset(); });

int Ec5sheet_Flag(int i) { return EC5_Rule_Flag(i); }

struct Ec5SheetBuilder {
  int area;
  EC5_Params* s;
  int y;

  void Text(int x, int ty, const char* text, int font = kEc5Small) {
    View_Area_Add_Text(area, x, ty, text, font, BLACK_CI, 0);
  }
  // The check behind the field is told no item, so nothing may be added between the two calls.
  void Field(int x, int ty, double* value, const char* format, int32_t* activity = &g_ec5sheet.editable) {
    View_Area_Add_Number_Field(area, x, ty, value, format, kEc5Big, BLACK_CI, activity);
    Check_Material_Factor_Field(area, Is_EC5_Material_Factor(s, value));
  }
  void Strip(int k, int x1, int y1, int x2, int y2) {
    View_Area_Add_Custom_Item(area, x1, y1, x2, y2, &kEc5StripNumbers[k], Draw_EC5_Picture);
  }
  // The title band and fold box; true when open.
  bool Title(const char* title, int32_t* open, int band_top = -13, int band_bottom = 6, int box = 0) {
    View_Area_Add_Frame(area, 4, y + band_top, 382, y + band_bottom, g_ec5sheet.band_colour);
    View_Area_Add_Check_Box(area, 26, y + box, title, kEc5Title, BLACK_CI, open, &g_ec5sheet.titles);
    // An open section leaves y at the title, because the offsets of its content count from there;
    // the caller adds the section's height afterwards. A folded one moves y by 25 here.
    if (*open) return true;
    y += 25;
    return false;
  }
  // γM rows of the chapter table: └ and "M".
  void Gamma(int ty, const char* chapter, double* value, const char* explanation) {
    // The row is placed at ty and y is left alone, so the caller has to keep the spacing. The same
    // holds for Switch and Heading.
    Add_EC5_Sheet_Row(area, ty, 18, chapter, "", explanation, kEc5Small);
    Text(67, ty, "└", kEc5Big);
    Text(75, ty + 2, "M");
    Field(136, ty, value, "%5.2f");
  }
  void Switch(int ty, const char* chapter, int32_t* flag, const char* text, const char* explanation) {
    Add_EC5_Sheet_Row(area, ty, 18, chapter, "", explanation, kEc5Small);
    View_Area_Add_Check_Box(area, 62, ty, text, kEc5Small, BLACK_CI, flag, &g_ec5sheet.editable);
  }
  void Heading(int ty, const char* chapter, const char* explanation) {
    Add_EC5_Sheet_Row(area, ty, 18, "", "", explanation, kEc5Small);
    Text(10, ty, chapter, kEc5Big);
  }
};

// The order here is the order on screen. Flag numbers and fold indices do not run together: flag 8
// goes with open[5], flag 6 with open[6] and flag 0 with open[7]. Field offsets are matched to the
// picture strips, so a changed strip means changed offsets and a changed step of y.
void Ec5sheet_Sections(Ec5SheetBuilder& b) {
  EC5_Params* s = b.s;
  if (Ec5sheet_Flag(1) && b.Title("Materialsicherheitsbeiwerte", &g_ec5sheet.open[0])) {
    b.Strip(5, 16, b.y + 13, 410, b.y + 153);
    b.Field(201, b.y + 49, &s->gamma_m_solid, "%4.2f");
    b.Field(201, b.y + 71, &s->gamma_m_glulam, "%4.2f");
    b.Field(201, b.y + 125, &s->gamma_m_accidental, "%4.2f");
    b.Strip(8, 17, b.y + 148, 410, b.y + 288);
    b.Field(201, b.y + 183, &s->gamma_m_fire, "%4.2f");
    b.y += 263;
  }
  if (Ec5sheet_Flag(2) && b.Title("Modifikationsbeiwerte", &g_ec5sheet.open[1])) {
    b.Text(16, b.y + 25, "nach DIN EN 1995-1-1 Abschnitt 3.1.3 Tab. 3.1 (Ausschnitt):", kEc5Source);
    b.Strip(1, 16, b.y + 35, 410, b.y + 175);
    // One row per duration class, 18 pixels apart, and one column per service class, 54 apart: d 1
    // and c 1 land at x 148 and b.y + 104.
    for (int d = 0; d < kEc5DurationClasses; ++d)
      for (int c = 0; c < kEc5ServiceClasses; ++c) b.Field(94 + 54 * c, b.y + 86 + 18 * d, &s->kmod[d][c], "%4.2f");
    b.Text(16, b.y + 185, "nach DIN EN 1995-1-1-NA (Deutschland) Tab. NA.1 Index (b):", kEc5Source);
    b.Strip(2, 16, b.y + 195, 410, b.y + 285);
    View_Area_Add_Check_Box(b.area, 38, b.y + 208, std::string(35, ' ').c_str(), kEc5Small, BLACK_CI, &s->na1_index_b,
                            &g_ec5sheet.editable);
    b.y += 310;
  }
  if (Ec5sheet_Flag(3) && b.Title("Verformungsbeiwerte", &g_ec5sheet.open[2])) {
    b.Text(16, b.y + 25, "nach DIN EN 1995-1-1 Abschnitt 3.1.3 Tab. 3.2 (Ausschnitt):", kEc5Source);
    b.Strip(3, 16, b.y + 35, 410, b.y + 175);
    for (int c = 0; c < kEc5ServiceClasses; ++c) b.Field(92 + 54 * c, b.y + 87, &s->kdef[c], "%4.2f");
    b.y += 120;
  }
  if (Ec5sheet_Flag(4) && b.Title("Verformungsgrenzwerte", &g_ec5sheet.open[3])) {
    b.Text(16, b.y + 25, "gemäß DIN EN 1995-1-1 Abschnitt 7.2 Tab. 7.2:", kEc5Source);
    b.Strip(4, 16, b.y + 35, 410, b.y + 140);
    for (int r = 0; r < 3; ++r) {
      b.Field(106, b.y + 90 + 21 * r, &s->deflection_limits[r][0], "%3.0f");
      b.Field(170, b.y + 90 + 21 * r, &s->deflection_limits[r][1], "%3.0f");
    }
    b.y += 165;
  }
  if (Ec5sheet_Flag(5) && b.Title("Tragfähigkeit: Rissfaktor", &g_ec5sheet.open[4])) {
    b.Strip(6, 16, b.y + 10, 410, b.y + 170);
    View_Area_Add_Choice_Field(b.area, 114, b.y + 73, "        ", kEc5Small, BLACK_CI, 1, &s->crack_rule,
                               &g_ec5sheet.editable);
    View_Area_Add_Choice_Field(b.area, 114, b.y + 116, "        ", kEc5Small, BLACK_CI, 2, &s->crack_rule,
                               &g_ec5sheet.editable);
    // These two fields react only under rule 1, the first of the two choices above; kcr_activity
    // was worked out by the fill.
    b.Field(187, b.y + 72, &s->kcr_solid, "%4.2f", &g_ec5sheet.kcr_activity);
    b.Field(187, b.y + 90, &s->kcr_other, "%4.2f", &g_ec5sheet.kcr_activity);
    b.y += 185;
  }
  if (Ec5sheet_Flag(8) && b.Title("Tragfähigkeit: Nachweis der Torsionsspannungen", &g_ec5sheet.open[5])) {
    b.Strip(9, 16, b.y + 10, 410, b.y + 170);
    b.Field(290, b.y + 90, &s->kshape_factor, "%4.2f");
    b.Field(290, b.y + 108, &s->kshape_max, "%4.2f");
    b.y += 140;
  }
  if (Ec5sheet_Flag(6) && b.Title("Gebrauchstauglichkeit: 3. Teilnachweis", &g_ec5sheet.open[6])) {
    b.Strip(7, 16, b.y + 10, 410, b.y + 140);
    View_Area_Add_Choice_Field(b.area, 160, b.y + 94, std::string(18, ' ').c_str(), kEc5Small, BLACK_CI, 1,
                               &s->w_inst_combination, &g_ec5sheet.editable);
    View_Area_Add_Choice_Field(b.area, 160, b.y + 115, std::string(18, ' ').c_str(), kEc5Small, BLACK_CI, 2,
                               &s->w_inst_combination, &g_ec5sheet.editable);
    b.y += 160;
  }
  if (Ec5sheet_Flag(0) &&
      b.Title("Biegedrillknicken: Berechnung der bezogenen Kippschlankheit", &g_ec5sheet.open[7])) {
    b.Text(16, b.y + 25, "DIN EN 1995-1-1 Abschnitt 6.3.3:  Faktor gemäß NCI Zu 6.3.3(2)", kEc5Source);
    // The run of blanks keeps room for the number field at x 76.
    b.Text(16, b.y + 45, "Faktor                   (nur für Brettschichtholz)", kEc5Big);
    b.Field(76, b.y + 45, &s->ltb_glulam_factor, "%4.2f");
    b.y += 65;
  }
}

// Positions are fixed offsets from the starting y: 23 pixels from a heading to its first row, 18
// between factor rows. A row put in between means shifting all later offsets and the final b.y.
void Ec5sheet_Chapter_Table(Ec5SheetBuilder& b) {
  EC5_Params* s = b.s;
  const int y = b.y;
  Add_EC5_Sheet_Row(b.area, y + 34, 11, "", "", "", kEc5Small);
  Add_EC5_Sheet_Row(b.area, y + 45, 30, "Kapitel", "Parameter", "Erläuterung", kEc5Title);
  View_Area_Add_Line(b.area, 4, y + 51, 382, y + 51, BLACK_CI);
  b.Heading(y + 75, "2.3.1.2", "Zuordnung von Einwirkungen zu");
  b.Switch(y + 98, "(2)P", &s->na1, "Tabelle NA.1 anwenden", "Klassen der Lasteinwirkungsdauer");
  b.Heading(y + 121, "2.4.1", "Teilsicherheitsbeiwerte");
  b.Gamma(y + 144, "Tab. 2.3", &s->gamma_m_solid, "Vollholz");
  // Runs parallel to kMaterials, so entry i of both must name the same material. The ten rows go
  // from y + 162 to y + 324, and the accidental factor follows at y + 342.
  double* const gammas[] = {&s->gamma_m_glulam,      &s->gamma_m_clt,      &s->gamma_m_lvl,
                            &s->gamma_m_particle,    &s->gamma_m_hard_fibre, &s->gamma_m_medium_fibre,
                            &s->gamma_m_mdf,         &s->gamma_m_soft_fibre, &s->gamma_m_connections,
                            &s->gamma_m_nail_plates};
  static constexpr const char* kMaterials[10] = {"Brettschichtholz",   "Brettsperrholz",           "LVL, Sperrholz, OSB",
                                                 "Spanplatten",        "Harte Faserplatten",       "Mittelharte Faserplatten",
                                                 "MDF-Faserplatten",   "Weiche Faserplatten",      "Verbindungen",
                                                 "Nagelplatten"};
  for (int i = 0; i < 10; ++i) b.Gamma(y + 162 + 18 * i, "", gammas[i], kMaterials[i]);
  b.Gamma(y + 342, "", &s->gamma_m_accidental, "Außergewöhnliche Kombinationen");
  // Variant 0 ends with the two crack factors and returns at y + 419. Other variants get the
  // longer list, in which a box for the rule takes the place of the factors, and end at y + 798.
  if (s->variant == 0) {
    b.Heading(y + 360, "8.3.1.2", "Holz-Holz-Nagelverbindungen");
    const auto kcr = [&](int ty, const char* chapter, double* value, const char* explanation) {
      Add_EC5_Sheet_Row(b.area, ty, 18, chapter, "", explanation, kEc5Small);
      b.Text(67, ty, "k", kEc5Big);
      b.Text(75, ty + 2, "cr");
      b.Field(136, ty, value, "%5.2f");
    };
    kcr(y + 383, "(2)", &s->kcr_solid, "Voll- und Brettschichtholz");
    kcr(y + 401, "", &s->kcr_other, "Andere");
    b.y = y + 419;
    return;
  }
  b.Gamma(y + 360, "", &s->gamma_m_steel, "Stahl in Verbindungen");
  b.Gamma(y + 378, "", &s->gamma_m_gypsum, "Gipskarton, etc.");
  b.Heading(y + 396, "3.1.3", "Modifikationsbeiwerte");
  b.Switch(y + 419, "", &s->na4, "Tabelle NA.4 anwenden", "");
  b.Heading(y + 437, "8.3.2", "fax, fhead für profilierte Nägel");
  b.Switch(y + 460, "", &s->na15, "Tabelle NA.15 anwenden", "");
  b.Heading(y + 478, "8.3.1.2", "Holz-Holz-Nagelverbindungen");
  b.Switch(y + 501, "(2)P", &s->na11, "NA.11 anwenden", "Einschlagtiefen > 4 d");
  b.Heading(y + 524, "6.1.7", "GZT: Schub");
  // The box shows the German crack-factor rule; its callback sets the rule.
  g_ec5sheet.kcr_mirror = s->crack_rule == 2 ? 1 : 0;
  Add_EC5_Sheet_Row(b.area, y + 547, 18, "(2)", "", "", kEc5Small);
  View_Area_Add_Check_Box(b.area, 62, y + 547, "", kEc5Small, BLACK_CI, &g_ec5sheet.kcr_mirror, &g_ec5sheet.editable);
  // The call names no item, so it has to follow the check box directly.
  View_Area_Set_Item_Callback(b.area, On_EC5_Kcr_Check);
  b.Text(67, y + 545, "k", kEc5Big);
  b.Text(75, y + 547, "   cr nach NA-DE anwenden");
  b.Heading(y + 565, "8.5.3", "Gewindestangen zulassen");
  b.Switch(y + 588, "(2)", &s->threaded_rods, "Gewindestangen nach NA-DE", "");
  b.Heading(y + 606, "6.3.3", "Biegedrillknicknachweis");
  b.Switch(y + 629, "(7)", &s->ltb_na, "Biegedrillknicken nach NA-DE", "");
  b.Heading(y + 647, "8.2.4", "Verbindungsmittel");
  b.Switch(y + 670, "(1)", &s->simplified_fasteners, "Vereinfachtes Verfahren nach NA-DE", "");
  b.Heading(y + 688, "9.2.4.2", "Wandscheiben Verfahren A");
  b.Switch(y + 711, "", &s->na20, "NA.20 anwenden", "Abminderung d. Tragfähigkeit");
  b.Switch(y + 734, "", &s->na21, "NA.21 anwenden", "Erhöhung d. Tragfähigkeit");
  b.Switch(y + 757, "", &s->na_tension_connections, "NA.8.1.6 anwenden", "Zugverbindungen");
  b.Switch(y + 780, "", &s->na7, "NA.8.6 (NA.7) anwenden", "Bohrloch Stahlteil");
  b.y = y + 798;
}

}  // namespace

// For y 100 and height 18 the frames run from 90 to 118 and the result is 118; the 10 pixels above
// y overlap the row before and close the column. A height of 0 or less adds texts only. The row
// colour comes from Fill_EC5_Sheet, so a fill has to run before this is called directly.
int Add_EC5_Sheet_Row(int area, int y, int height, const char* chapter, const char* parameter,
                      const char* explanation, int font) {
  if (height > 0) {
    const int h = height == 1 ? 2 : height;
    View_Area_Add_Frame(area, 4, y - 10, 56, y + h, g_ec5sheet.row_colour);
    View_Area_Add_Frame(area, 200, y - 10, 382, y + h, g_ec5sheet.row_colour);
  }
  const int xs[3] = {10, 67, 206};
  const char* texts[3] = {chapter, parameter, explanation};
  for (int i = 0; i < 3; ++i)
    if (texts[i] && *texts[i]) View_Area_Add_Text(area, xs[i], y, texts[i], font, BLACK_CI, 0);
  return y + height;
}

// data points to a strip number; null, 0 and numbers outside 1 to 9 draw nothing. The two unnamed
// coordinates are ignored and the size comes from the strip, so it is not scaled: strip 5 is 541 -
// 418 = 123 pixels high, although its item spans 140.
void Draw_EC5_Picture(int left, int top, int, int, void* data) {
  if (!data) return;
  const int k = *static_cast<const int*>(data);
  if (k <= 0 || k > 9) return;
  const Ec5Strip& s = kEc5Strips[k];
  pxDrawPartialTransparentDIB(kEc5Pictures, 0, s.top, s.width, s.bottom, left, top, left + s.width,
                              top + (s.bottom - s.top), 201, -1, 255, 251, 240);
}

// Turns the box back into the rule: 0 becomes 1 and 1 becomes 2. Whether the crack factor fields
// react is not updated here but at the next fill.
void On_EC5_Kcr_Check(int32_t state) {
  if (g_ec5sheet.shown) g_ec5sheet.shown->crack_rule = state + 1;
}

int Fill_EC5_Sheet(int area, EC5_Params* set, int editable) {
  (void)kNadec5SheetRegistered;
  if (!g_ec5sheet.coloured) {
    g_ec5sheet.row_colour = Nearest_RGB_Color(234, 255, 251);
    g_ec5sheet.band_colour = Nearest_RGB_Color(205, 254, 244);
    g_ec5sheet.coloured = true;
  }
  // Stored before the null test, so that a fill without a set also stops the callback from writing
  // to the previous one.
  g_ec5sheet.shown = set;
  g_ec5sheet.editable = editable ? 1 : 0;
  Set_EC5_Rule_Flags();
  View_Area_Clear(area);
  if (!set) return View_Area_Refresh(area);
  // Reads the set and therefore has to stay behind the null test.
  g_ec5sheet.kcr_activity = g_ec5sheet.editable && set->crack_rule == 1;
  Ec5SheetBuilder b{area, set, 20};
  // The heading pushes the first title from 20 down to 45.
  if (Ec5sheet_Flag(0)) {
    b.Text(6, 20, "Parameter für alle tarv-Stabwerksprogramme", kEc5Header);
    b.y += 25;
  }
  Ec5sheet_Sections(b);
  // This title sits lower than the others: the band runs from y + 2 to y + 21 and the box stands
  // at y + 15, with the table starting at y + 34.
  if (Ec5sheet_Flag(7) && b.Title("EN 1995-1-1 (Eurocode 5, Grundnorm)", &g_ec5sheet.open[8], 2, 21, 15))
    Ec5sheet_Chapter_Table(b);
  return View_Area_Refresh(area);
}
