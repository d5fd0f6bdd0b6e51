// The soil dialog "Boden": natural ground and ground water, the fill, the
// soil layers in four tables with different columns, the source of the
// axial resistances, the bedding and its course, the shadowing, and the
// earth resistance that controls the bedding. It edits the current soil
// profile, the calculation parameters and the pile record in place after
// backing them up; "abbrechen" copies the backups back.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "geotech/bodentab.h"
#include "itools/message.h"
#include "itools/ombu.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_dialoge.h"
#include "pfahl1/pfh_hinweis.h"
#include "pfahl1/pfhdurch.h"
#include "pfahl1/pfhquer.h"
#include "platform/canvas.h"
#include "platform/vukstate.h"
#include "vuklib/form.h"
#include "vuklib/formdraw.h"
#include "vuklib/formfields.h"
#include "vuklib/tableslot.h"
#include "vuklib/viewarea_items.h"
#include "vuklib/wizard.h"

namespace {

// Pages count from 0 and tables from 0 as well, with table t standing on page t + 1, because the
// first page has no table. The page numbers passed to Wizard_Set_Page_Table_Shown and
// Wizard_Get_Page_State are page indices, so the axial page is 2 there but 1 in columns and slots.
constexpr int kBodenPages = 5;
constexpr int kBodenTables = 4;  // pages 2 to 5

// One row of the free bedding course: depth below the natural ground (m)
// and the modulus (MN/m³).
struct Boden_Bettung_Row {
  // The pile record holds the modulus a thousand times larger than this row does. Open_Bettung
  // multiplies by 0.001 and Check_Bettung by 1000, so the 10.0 of a new row is stored as 10000.
  double depth, ks;
};

// Everything the dialog keeps between two paints and between two openings. Form fields are given
// the addresses of members, so the one instance has to stay in place while a page is shown; locals
// would not do.
struct Boden_State {
  // Set once the pages and the soil backup are initialised. Later openings skip that setup and
  // only renew the backups, columns and page states.
  bool ready = false;
  Wizard_Descriptor descriptor;
  Wizard_Page pages[kBodenPages];
  BodenProfil soil_backup{};
  PfhParam param_backup{};
  // Tells that param_backup has been initialised. Edit_Bodenkennwerte then does not initialise it
  // again over the data it holds, and Reset knows that there is something to free. pile_held does
  // the same for the pile.
  bool param_held = false;
  PfahlDaten pile_backup{};
  bool pile_held = false;
  // Column flags by table and soil parameter. Part of them is set when the dialog opens; those
  // that depend on a choice are set by the page's paint, which must happen before Boden_Table
  // reads them.
  int columns[kBodenTables][kSchichtparameter] = {};
  // Filled by Open_Table. The slots are kept here because the page "Allgemein" reads and refills
  // the tables of the other pages too.
  int slots[kBodenTables] = {-1, -1, -1, -1};
  // Page 1.
  int water_mode = 0;
  // Relative to the natural ground, while the profile stores z-coordinates. Changing z0 on the
  // page therefore moves the water level along with the ground, and Leave_Grundwasser converts
  // back.
  double water_depth = 0.0;
  double water_range = 0.0;
  // Page 2.
  int cohesion_before = 0;
  // Page 3.
  char sources[3][20] = {};
  int source_colours[3] = {};
  char model_texts[2][20] = {};
  // 0, 1 and 2 stand for the interpolation factors 0, 0.5 and 1; 3 means a free factor, typed into
  // its own field.
  int table_index = 0;
  // What the locked factor fields show when the factors follow from the pile. Being separate from
  // eta_b and eta_s, they leave the pile's own entered values untouched.
  double eta_shown[2] = {1.0, 1.0};
  // Page 4.
  int course_button = 0;
  // The value of bedding_from_soil at the last paint of page 4. Paint_Modul compares it with the
  // current one to notice the switch from automatic to a given start value.
  int start_auto_before = 1;
  // Page 5.
  char friction_texts[4][12] = {};
  int friction_index = 2;
  // Bedding-course sub-dialog.
  bool course_ready = false;
  Wizard_Descriptor course_descriptor;
  Wizard_Page course_page;
  int course_ks_x = 125;  // the modulus field's offset in a row
  // Activities the view-area items point to while a page is shown.
  int fill_active = 1, interpolation_active = 1, table_active = 1, eta_active = 1;
  int earth_active = 1, curved_active = 1, wall_active = 1, locked = -1;

  // The backups own data, so they are freed before the assignment overwrites their pointers. The
  // assignment also clears the held and ready flags, and the next opening sets everything up anew.
  void Reset() {
    Free_BodenProfil_Schichten(&soil_backup);
    if (param_held) Free_PfhParam_Data(&param_backup);
    if (pile_held) Free_Pfahl_Data(&pile_backup);
    *this = Boden_State{};
  }
};
Boden_State g_boden;
// The initialisation of this constant does the registration, once at program start. Its value has
// no use beyond that; Edit_Bodenkennwerte mentions it only to count as a use.
const int kBodenRegistered = Register_State_Reset([] { g_boden.Reset(); });

// Rounds halves away from zero. The dialog compares at the precision its fields show, so that a
// value displayed as 0.00 counts as zero: 0.004 at two decimals gives 0, 0.005 about 0.01.
double Boden_Round(double v, int decimals) {
  const double f = std::pow(10.0, decimals);
  return std::round(v * f) / f;
}

// Adds bold to whatever font is set and puts the former font back, so that the labels after a
// heading keep their style.
void Boden_Heading(int x, int y, const char* text) {
  const int font = Form_Get_Font();
  Form_Set_Font(font | kVaBold);
  Form_Label(x, y, text, nullptr);
  Form_Set_Font(font);
}

// --- Page 1 "OK Boden / GW" --------------------------------------------------------

void Open_Grundwasser(int) {
  const BodenProfil& b = *Current_Pfahl_Boden();
  Boden_State& s = g_boden;
  // Two flags of the profile become one choice: 0 constant, 1 varying, 2 lowered. The second flag
  // counts only when the level is variable at all.
  s.water_mode = !b.Grundwasser_Variabel ? 0 : b.Grundwasser_Schwankung ? 1 : 2;
  s.water_depth = b.Grundwasser_Tiefe - b.z0;
  s.water_range = b.Grundwasser_Tiefe_Unten - b.Grundwasser_Tiefe;
}

// The fields write straight into the profile, except for the water, which goes through the state
// and reaches the profile in Leave_Grundwasser. The fill's fields exist only while a fill is
// chosen, the range only for modes 1 and 2.
void Paint_Grundwasser(int area, int) {
  BodenProfil& b = *Current_Pfahl_Boden();
  Boden_State& s = g_boden;
  if (b.Aufschuettung) View_Area_Add_Bitmap(area, "pfh\\auffschuettung.bmp", 0, 0, 425, 280, WHITE_CI);
  View_Area_Add_Bitmap(area, s.water_mode ? "pfh\\gw_schwankung.bmp" : "pfh\\gw_konst.bmp", 0, 0, 425,
                       280, WHITE_CI);
  Form_Label(10, 15, "Alle Angaben in [m]", nullptr);
  // The symbol's width is added to its position, which places the number field directly behind the
  // caption whatever the font. The other fields with a symbol in front do the same.
  int x = 220 + Form_Symbol_Index(220, 60, "z", "0 =", nullptr);
  Form_Number_Field_Limited(x, 60, &b.z0, 1.0, 6, 2, -kPfhMaxKoordinate, kPfhMaxKoordinate,
                            "Die z-Koordinate der Oberkante des gewachsenen Bodens", nullptr);
  Form_Hint("z-Koordinate der Oberkante\ndes gewachsenen Bodens", 0, 0);
  if (b.Aufschuettung) {
    x = 220 + Form_Symbol_Index(220, 35, "h", "A =", nullptr);
    Form_Number_Field_Limited(x, 35, &b.Aufschuettung_Hoehe, 1.0, 6, 2, 0.0, kPfhMaxLaenge,
                              "Die Höhe der Aufschüttung", nullptr);
    View_Area_Set_Label(area, "Höhe der Aufschüttung");
    Form_Hint("Höhe der Aufschüttung", 0, 0);
  }
  x = 220 + Form_Symbol_Index(220, 130, "t", "GW =", nullptr);
  // A depth above the natural ground would put the water at z0 anyway:
  // reported and clamped at the field.
  Form_Number_Field_Limited(x, 130, &s.water_depth, 1.0, 6, 2, 0.0, kPfhMaxLaenge,
                            "Die Tiefe des Grundwasserstandes", nullptr);
  Form_Hint(s.water_mode ? "Tiefe des höchsten Grundwasserstandes" : "Tiefe des Grundwasserstandes", 0, 0);
  if (s.water_mode) {
    x = 220 + Form_Symbol_Index(220, 170, "ú", "h =", nullptr);
    Form_Number_Field_Limited(x, 170, &s.water_range, 1.0, 6, 2, 0.0, kPfhMaxLaenge,
                              "Die Grundwasserschwankung", nullptr);
    Form_Hint("Grundwasserschwankung zwischen höchstem\nund tiefstem Grundwasserstandes", 0, 0);
  }
  Boden_Heading(450, 30, "Aufschüttung");
  Form_Radio_Button(460, 50, "keine Aufschüttung", 0, &b.Aufschuettung, nullptr);
  Form_Radio_Button(460, 70, "mit Aufschüttung", 1, &b.Aufschuettung, nullptr);
  if (b.Aufschuettung) {
    x = 480 + Form_Symbol_Index(480, 92, "└", "A =", nullptr);
    x += Form_Number_Field_Limited(x, 92, &b.Aufschuettung_Wichte, 1.0, 6, 2, 0.0, kPfhMaxWichte,
                                   "Die Wichte der Aufschüttung", nullptr);
    View_Area_Set_Label(area, "Wichte der Aufschüttung");
    Form_Label(x + 3, 92, "kN/m²", nullptr);
  }
  Boden_Heading(450, 130, "Grundwasserstand");
  Form_Radio_Button(460, 150, "konstant", 0, &s.water_mode, nullptr);
  Form_Radio_Button(460, 170, "Schwankung", 1, &s.water_mode, nullptr);
  Form_Radio_Button(460, 190, "Absenkung", 2, &s.water_mode, nullptr);
  Form_Label(480, 208, "(Boden ist für den unteren", nullptr);
  Form_Label(480, 224, "Grundwasserstand noch nicht konsolidiert)", nullptr);
}

int Leave_Grundwasser() {
  BodenProfil& b = *Current_Pfahl_Boden();
  Boden_State& s = g_boden;
  // A fill without height is none, a varying level without range constant.
  if (Boden_Round(b.Aufschuettung_Hoehe, 2) <= 0.0) b.Aufschuettung = 0;
  // This must precede the lines that derive the profile's flags and lower level from the mode;
  // otherwise a variable level with no range would be stored.
  if (Boden_Round(s.water_range, 2) <= 0.0) s.water_mode = 0;
  b.Grundwasser_Variabel = s.water_mode != 0;
  // With a constant level the flag keeps its former value. It has no meaning then, since
  // Open_Grundwasser looks at Grundwasser_Variabel first.
  if (s.water_mode) b.Grundwasser_Schwankung = s.water_mode == 1 ? 1 : 0;
  b.Grundwasser_Tiefe = b.z0 + std::max(s.water_depth, 0.0);
  // The lower level is stored as a coordinate as well: z0 = 2, depth 3 and range 1.5 give 5 for
  // the upper and 6.5 for the lower level. With a constant level both are equal.
  b.Grundwasser_Tiefe_Unten = b.Grundwasser_Tiefe + (s.water_mode ? std::max(s.water_range, 0.0) : 0.0);
  return 0;
}

int Check_Grundwasser(int) { return Leave_Grundwasser(); }

// --- The layer tables --------------------------------------------------------------

void Boden_Fill_All() {
  // Brings the four tables in line with the profile. The rows are cleared first because filling
  // would otherwise add to the old ones; the first table is filled with a different mode from the
  // rest.
  Boden_State& s = g_boden;
  const BodenProfil* b = Current_Pfahl_Boden();
  for (int t = 0; t < kBodenTables; ++t) {
    Table_Slot_Clear_Rows(s.slots[t]);
    Fill_BodenProfil_Table(s.slots[t], t == 0 ? 1 : 0, b);
  }
}

void Open_Table(int table, int slot) {
  Boden_State& s = g_boden;
  s.slots[table] = slot;
  Table_Slot_Clear_Rows(slot);
  Fill_BodenProfil_Table(slot, table == 0 ? 1 : 0, Current_Pfahl_Boden());
}

// Prepares a page's table with its columns and draws the header.
void Boden_Table(int area, int table) {
  // The column flags have to be final here. The header's position 30, 245 equals table_x and
  // table_y in Boden_Init_Pages, so a change of one needs the other.
  Boden_State& s = g_boden;
  Prepare_Schichttabelle(area, s.slots[table], Current_Pfahl_Boden(), s.columns[table]);
  Draw_Schichttabelle_Kopf(30, 245);
}

// Writes the page's table back into the profile, limited by its column flags. The result goes to
// the caller, where a nonzero value means that the page was refused.
int Leave_Table(int table) {
  Boden_State& s = g_boden;
  return Read_BodenProfil_Table(s.slots[table], 0, Current_Pfahl_Boden(), s.columns[table]);
}

// --- Page 2 "Allgemein" --------------------------------------------------------------

void Open_Allgemein(int slot) { Open_Table(0, slot); }

void Paint_Allgemein(int area, int) {
  Boden_State& s = g_boden;
  PfhParam& q = *Current_PfhParam();
  BodenProfil& b = *Current_Pfahl_Boden();
  // The notice appears only in the paint after cohesion was switched on. Without the remembered
  // value it would come up again with each repaint.
  if (q.cohesion_mode && !s.cohesion_before) Pfh_Hinweis_Kohaesion();
  s.cohesion_before = q.cohesion_mode;
  // Every page shows the same layers: the other pages' columns go into this
  // page's rows, the rows into the profile, and all tables are filled anew.
  s.columns[0][9] = q.cohesion_mode ? 1 : 0;
  // The order matters: first the other tables' columns are gathered in the rows of slot 0, then
  // the profile is read from them, then the tables are refilled. Refilling earlier would discard
  // entries that have not yet reached the profile.
  for (int t = 1; t < kBodenTables; ++t) Copy_Schichttabelle_Seite(s.slots[0], s.slots[t], s.columns[t]);
  // An empty first table is not read, so the layers of the profile are not replaced by none.
  if (Table_Slot_Row_Count(s.slots[0]) > 0) {
    Read_BodenProfil_Table(s.slots[0], 1, &b, nullptr);
    Boden_Fill_All();
  }
  Boden_Table(area, 0);
  Draw_Schichttabelle_Legende(30, 20);
  Boden_Heading(260, 20, "Kohäsion");
  Form_Radio_Button(270, 40, "beim Erdwiderstand berücksichtigen", 1, &q.cohesion_mode, nullptr);
  Form_Radio_Button(270, 60, "nicht berücksichtigen", 0, &q.cohesion_mode, nullptr);
  if (q.cohesion_mode) {
    int x = 290 + Form_Label(290, 82, "mit", nullptr);
    // The factor 100 turns the stored fraction into the percentage shown, and the limits apply to
    // the percentage: 0.5 appears as 50. The shadowing fields on page 4 work the same way.
    x += Form_Number_Field_Limited(x, 82, &q.cohesion_reduction, 100.0, 3, 0, 0.0, 100.0,
                                   "Der Abminderfungsfaktor für Kohäsionswirkung", nullptr);
    Form_Label(x, 82, "%", nullptr);
  }
  View_Area_Add_Bitmap(area, "tab_steuerung_legende.bmp", 750 - 222, 20, 750 - 60, 94, WHITE_CI);
}

int Check_Allgemein(int) { return Leave_Table(0); }

// --- Page 3 "axialer Widerstand" -------------------------------------------------------

void Open_Axial(int slot) {
  Boden_State& s = g_boden;
  const PfahlDaten& p = *Current_Pfahl();
  Open_Table(1, slot);
  const char* sources[3] = {"DIN 1054:2005-01", "EA-Pfähle 2007", "EA-Pfähle 2012"};
  for (int i = 0; i < 3; ++i) {
    std::snprintf(s.sources[i], sizeof s.sources[i], "%s", sources[i]);
    // DIN 1054:2005 is greyed for driven piles. The colour alone does not prevent its selection;
    // Paint_Axial replaces the choice by edition 2.
    s.source_colours[i] = (i == 0 && p.pile_kind == kRammpfahl) ? Nearest_RGB_Color(198, 195, 198) : BLACK_CI;
  }
  std::snprintf(s.model_texts[0], sizeof s.model_texts[0], "%s", "entspr. EA-Pfähle");
  std::snprintf(s.model_texts[1], sizeof s.model_texts[1], "%s", "vorgeben");
  const double f = Boden_Round(p.interpolation_factor, 2);
  // Only the exact table values 0, 0.5 and 1 select a fixed choice; anything else, such as 0.25,
  // opens as the free factor. Rounding first makes the comparison with these numbers reliable.
  s.table_index = f == 0.0 ? 0 : f == 0.5 ? 1 : f == 1.0 ? 2 : 3;
}

// The model factors' block with its heading at (x, y).
void Boden_Model_Factors(int x, int y) {
  Boden_State& s = g_boden;
  PfahlDaten& p = *Current_Pfahl();
  Boden_Heading(x, y, "Modellfaktoren");
  Form_List_Field(x + 110, y, s.model_texts[0], nullptr, sizeof s.model_texts[0], 2, &p.model_factors, nullptr);
  // The fields edit through these pointers. They lead to the pile when the factors are given by
  // the user and are turned to the display copies otherwise, so the same two field calls serve
  // both cases.
  double* eta[2] = {&p.eta_b, &p.eta_s};
  if (!p.model_factors) {
    // Shown, not edited: a steel pile's factors per EA-Pfähle, else 1.0.
    const int edition = p.resistance_options[1];
    s.eta_shown[0] = p.steel_profile == 1 ? Get_Eta_B(nullptr, &p.steel_section, edition, 0.1) : 1.0;
    s.eta_shown[1] = p.steel_profile == 1 ? Get_Eta_S(nullptr, &p.steel_section, edition) : 1.0;
    eta[0] = &s.eta_shown[0];
    eta[1] = &s.eta_shown[1];
  }
  // Has to be set before the fields are made, as they take its address. Only given factors can be
  // edited.
  s.eta_active = p.model_factors ? 1 : -1;
  const char* rows[2] = {"Spitzenwiderstand", "Mantelwiderstand"};
  const char* index[2] = {"b =", "s ="};
  for (int i = 0; i < 2; ++i) {
    const int ry = y + 22 + 20 * i;
    Form_Label(x + 20, ry, rows[i], nullptr);
    const int fx = x + 150 + Form_Symbol_Index(x + 150, ry, "┴", index[i], nullptr);
    Form_Number_Field_Limited(fx, ry, eta[i], 1.0, 4, 2, 0.0, 1.0, "Modellfaktor", &s.eta_active);
  }
}

// A formula of symbols with indices: captions and indices alternating.
int Boden_Formula(int x, int y, std::initializer_list<const char*> parts, int* active) {
  // Walks the parts in pairs, a caption and its index, and advances by the width drawn. With an
  // odd number of parts the last caption gets an empty index, as the closing bracket of the
  // interpolation formula does. The total width is returned.
  const int x0 = x;
  const char* const* p = parts.begin();
  for (size_t i = 0; i < parts.size(); i += 2)
    x += Form_Symbol_Index(x, y, p[i], i + 1 < parts.size() ? p[i + 1] : "", active);
  return x - x0;
}

// Three layouts depend on resistance_mode: 0 takes values from tables, 1 takes values given for
// each layer, and any other mode shows only the choice of source. Since the radio buttons change
// the mode in place, column flags and table visibility are worked out anew at each paint.
void Paint_Axial(int area, int) {
  Boden_State& s = g_boden;
  PfahlDaten& p = *Current_Pfahl();
  int* cols = s.columns[1];
  Boden_Heading(20, 20, "Widerstands-Setzungs/Hebungs-Linie");
  Form_Radio_Button(30, 42, "Aus Erfahrungswerten", 0, &p.resistance_mode, nullptr);
  if (p.resistance_mode == 0) {
    // DIN 1054:2005 has no tables for driven piles: the page shows the
    // edition the calculation takes instead.
    if (p.pile_kind == kRammpfahl && p.resistance_options[1] == 0) p.resistance_options[1] = 2;
    int x = 230 + Form_Label(230, 42, "nach", nullptr);
    Form_List_Field(x, 42, s.sources[0], s.source_colours, sizeof s.sources[0], 3, &p.resistance_options[1],
                    nullptr);
  }
  Form_Radio_Button(30, 62, "Vorgabe von Mantel- und Spitzenwiderstand", 1, &p.resistance_mode, nullptr);
  Form_Label(360, 62, "(je Schicht)", nullptr);
  if (p.resistance_mode == 1)
    Form_Choice(50, 82, "Abgeleitet aus Probebelastungen", &p.resistance_options[0], nullptr);
  // Columns 10 to 17 belong to this page's modes. Clearing them first keeps columns of the
  // previously chosen mode from remaining in the table.
  for (int i = 10; i <= 17; ++i) cols[i] = 0;
  if (p.resistance_mode != 0 && p.resistance_mode != 1) {
    // The table stays hidden until a paint with mode 0 or 1 shows it again, which is why the call
    // below is needed even though the table is normally visible.
    Wizard_Set_Page_Table_Shown(2, 0);
    return;
  }
  Wizard_Set_Page_Table_Shown(2, 1);
  // Above the table, right of the source: below the table's head it lay
  // under the layers' rows.
  Boden_Model_Factors(460, 20);
  if (p.resistance_mode == 0) {
    cols[10] = cols[11] = cols[12] = 1;
    // Both modes label parameter 13, mode 1 with an index such as "bk, 0.035". The plain index
    // must be restored here, or the label of the other mode could remain.
    Set_Schichtparameter_Index(13, "bk");
    Form_Choice(380, 100, "Mantelreibung auch in Schichten geringer Festigkeit", &p.resistance_options[2],
                nullptr);
    Form_Label(400, 116, "(bei qc < 7.5 MN/m² bzw. cu < 60 kN/m²)", nullptr);
    // The choice between lower, middle and upper table values applies to the EA-Pfähle editions
    // only. For edition 0 the block is still drawn but inactive.
    s.table_active = p.resistance_options[1] != 0 ? 1 : 0;
    Form_Label(380, 140, "Massgebende Werte aus Tabellenwerk", &s.table_active);
    const char* choices[4] = {"untere", "mittlere", "obere", "interpoliern"};
    for (int i = 0; i < 4; ++i) Form_Radio_Button(390, 160 + 18 * i, choices[i], i, &s.table_index, &s.table_active);
    Boden_Formula(500, 160, {"q", "cal", "= q", "min"}, &s.table_active);
    Boden_Formula(500, 178, {"q", "cal", "= (q", "min", "+ q", "max", ") / 2"}, &s.table_active);
    Boden_Formula(500, 196, {"q", "cal", "= q", "max"}, &s.table_active);
    Boden_Formula(500, 214, {"q", "cal", "= q", "min", "+ f (q", "max", "- q", "min", ")"}, &s.table_active);
    // The factor's field is live only for the last choice and an active block. With a minimum of
    // 2, a maximum of 4 and f = 0.25 the formula above gives 2 + 0.25 · 2 = 2.5.
    s.interpolation_active = s.table_active && s.table_index == 3 ? 1 : 0;
    if (s.table_index == 3) {
      int x = 390 + Form_Label(390, 234, "Interpolationsfaktor", &s.interpolation_active);
      Form_Number_Field_Limited(x, 234, &p.interpolation_factor, 1.0, 4, 2, 0.0, 1.0, "Interpolationsfaktor",
                                &s.interpolation_active);
    }
    int x = 30 + Form_Label(30, 105, "Abminderungsfaktor für Zugpfähle:", nullptr);
    Form_Number_Field_Limited(x, 105, &p.tension_reduction, 1.0, 4, 2, 0.0, 1.0,
                              "Abminderungsfaktor für Zugpfähle", nullptr);
    // The legend names this page's columns, which the table prepares.
    Boden_Table(area, 1);
    Draw_Schichttabelle_Legende(30, 145);
    return;
  } else {
    // Here column 10 is needed only for negative skin friction, and the legend below gains its
    // line on the undrained shear strength under the same condition.
    cols[10] = p.negative_skin_friction ? 1 : 0;
    Boden_Heading(380, 90, "Spitzenwiderstandswerte liegen vor für");
    Form_Radio_Button(390, 110, "bezogene Setzungen s/D = 0.035 und 0.10", 0, &p.base_values_mode, nullptr);
    Form_Radio_Button(390, 128, "bezogene Setzungen s/D = 0.02/0.03 und 0.10", 1, &p.base_values_mode, nullptr);
    // One way of giving the base resistance: the flags of columns 13 to 17, the indices of
    // parameters 13 to 15, and the legend lines, where a null pointer means no line.
    struct Choice {
      int on[5];
      const char* index[3];
      const char* legend[4];
    };
    static constexpr Choice kChoices[3] = {
        {{1, 0, 1, 1, 1},
         {"bk, 0.035", "bk", "bk, 0.10"},
         {"Spitzenwiderstand bei den bezogenen Setzungen s/D = 0.035 bzw 0.10",
          "Mantelwiderstand bei beginnender mobil. des Bruchzustandes bzw. bei Grenzsetzung", nullptr, nullptr}},
        {{1, 1, 1, 0, 1},
         {"bk, 0.02", "bk, 0.03", "bk, 0.10"},
         {"Spitzenwiderstand bei den bezog. Setzungen s/D = 0.02 / 0.03 / 0.10", "Mantelwiderstand bei Grenzsetzung",
          nullptr, nullptr}},
        {{1, 1, 1, 1, 1},
         {"bk, 1", "bk, 2", "bk, 3"},
         {"Spitzenwiderstand bei den zugeh.", "absoluten Setzungen", "Mantelwiderstand bei beginnender mobil.",
          "des Bruchzustandes bzw. bei Grenzsetzung"}},
    };
    // The radio buttons offer modes 0 and 1, while the table also describes mode 2 with absolute
    // settlements. The clamp keeps a value from the pile record inside the table.
    const Choice& c = kChoices[std::clamp(p.base_values_mode, 0, 2)];
    for (int i = 0; i < 5; ++i) cols[13 + i] = c.on[i];
    for (int i = 0; i < 3; ++i) Set_Schichtparameter_Index(13 + i, c.index[i]);
    // Up to five lines between the choices and the table's head.
    int y = 131;
    const int colour = Form_Get_Text_Colour();
    Form_Set_Text_Colour(Nearest_RGB_Color(128, 128, 128));
    // Four legend lines and the one for negative skin friction are the most there can be. Starting
    // from 131 in steps of 14, the fifth stands at 201, above the table at 245.
    for (const char* l : c.legend)
      if (l) Form_Label(30, y += 14, l, nullptr);
    if (p.negative_skin_friction) Form_Label(30, y += 14, "Scherfestigkeit des undränierten Bodens", nullptr);
    Form_Set_Text_Colour(colour);
  }
  Boden_Table(area, 1);
}

int Leave_Axial() {
  Boden_State& s = g_boden;
  PfahlDaten& p = *Current_Pfahl();
  // The inverse of the mapping in Open_Axial: index 1 gives 0.5. Index 3 leaves the typed factor
  // as it is, and an index outside 0 to 3 stores -1.
  if (s.table_index >= 0 && s.table_index <= 2) p.interpolation_factor = 0.5 * s.table_index;
  else if (s.table_index != 3) p.interpolation_factor = -1.0;
  return Leave_Table(1);
}

// State -2 is given to the page when the axial resistance is not used. Its table is then not read
// back, so the profile keeps its values for these columns.
int Check_Axial(int) { return Wizard_Get_Page_State(2) == -2 ? 0 : Leave_Axial(); }

// --- Bedding-course sub-dialog -------------------------------------------------------

// The free course's columns: their titles, and where the fields stand in
// a row (the modulus under its title, right of the depth's, set when the
// page draws).
constexpr const char* kBettungTiefe = "Tiefe ab OK gewachsener Boden";
constexpr const char* kBettungModul = "Bettungsmodul von t";
constexpr int kBettungTiefeX = 45;

// Handles drawing only and answers 0 to other requests. The activity flag is static because the
// fields keep its address after the function has returned.
int Row_Bettung(int mode, int, int x, int y, void* record) {
  if (mode != kTableRowDraw) return 0;
  auto* r = static_cast<Boden_Bettung_Row*>(record);
  static int editable = 1;
  Form_Number_Field_Limited(x + kBettungTiefeX, y + 10, &r->depth, 1.0, 5, 2, 0.0, 99.99, kBettungTiefe, &editable);
  Form_Number_Field_Limited(x + g_boden.course_ks_x, y + 10, &r->ks, 1.0, 6, 2, 0.0, kPfhMaxBettung,
                            "Der Bettungsmodul", &editable);
  return 1;
}

// Fills the rows from the pile record, in MN/m³ and rounded to the two decimals shown. The
// template gives an added row the depth 0 and the modulus 10.
void Open_Bettung(int slot) {
  const PfahlDaten& p = *Current_Pfahl();
  Table_Slot_Clear_Rows(slot);
  Table_Slot_Set_Option(slot, kTableDeleteButtons, 0, -2);
  Table_Slot_Set_Option(slot, kTableAppendButton, 3, -2);
  const Boden_Bettung_Row templ{0.0, 10.0};
  Table_Slot_Set_Template_Row(slot, &templ);
  for (int i = 0; i < p.bedding_count; ++i) {
    const Boden_Bettung_Row r{p.bedding_depths[i], Boden_Round(p.bedding_values[i] * 0.001, 2)};
    Table_Slot_Append_Row(slot, &r);
  }
}

void Paint_Bettung(int area, int) {
  PfahlDaten& p = *Current_Pfahl();
  Boden_Heading(20, 20, "Verlauf");
  Form_Radio_Button(30, 40, "parabelförmig", 0, &p.bedding_table, nullptr);
  Form_Radio_Button(150, 40, "frei", 1, &p.bedding_table, nullptr);
  // Rows of the free course stay in the slot while the parabola is chosen; only their display is
  // switched. Changing back therefore brings them up again.
  Wizard_Set_Page_Table_Shown(0, p.bedding_table == 1);
  if (p.bedding_table == 1) {
    // Each column under its title, symbol and unit; the modulus starts
    // right of the depth's title.
    const int x0 = g_boden.course_page.table_x;
    // Row_Bettung places the modulus field by this offset, so it has to be set while the page is
    // painted, before the rows are drawn. Measuring the title keeps field and title aligned in any
    // font.
    g_boden.course_ks_x = Form_Text_Width(kBettungTiefe, Form_Get_Font()) + 10;
    const int ks = x0 + g_boden.course_ks_x;
    Form_Label(x0, 66, kBettungTiefe, nullptr);
    Form_Label(ks, 66, kBettungModul, nullptr);
    Form_Symbol_Index(x0 + kBettungTiefeX + 5, 84, "t", "", nullptr);
    Form_Symbol_Index(ks + 5, 84, "k", "s", nullptr);
    Form_Label(x0 + kBettungTiefeX + 5, 99, "[m]", nullptr);
    Form_Label(ks + 5, 99, "[MN/m³]", nullptr);
    return;
  }
  // The parabola's exponent above its picture, the foot's modulus below.
  int x = 20 + Form_Label(20, 62, "Exponent der Parabel", nullptr);
  Form_Number_Field_Limited(x + 5, 62, &p.bedding_exponent, 1.0, 3, 1, 0.0, 3.0, "Exponent der Parabel", nullptr);
  View_Area_Add_Bitmap(area, "pfh\\ks_exp.bmp", 20, 76, 370, 226, WHITE_CI);
  x = 20 + Form_Label(20, 242, "Bettung am Fußpunkt", nullptr);
  x += Form_Number_Field_Limited(x + 5, 242, &p.bedding_foot, 0.001, 6, 2, 0.01, kPfhMaxBettung, "Bettung am Fußpunkt",
                                 nullptr);
  Form_Label(x + 8, 242, "MN/m³", nullptr);
}

// Turns the rows, which may stand in any order, into two parallel arrays with rising depth and
// stores them in the pile. They are stored even when the parabola is chosen, so a course once
// entered is not lost.
int Check_Bettung(int slot) {
  PfahlDaten& p = *Current_Pfahl();
  std::vector<Boden_Bettung_Row> rows;
  for (void* r = Table_Slot_First_Row(slot); r; r = Table_Slot_Next_Row(slot))
    rows.push_back(*static_cast<Boden_Bettung_Row*>(r));
  // A free course needs at least one value, and the 1 returned refuses the page. For the parabola
  // an empty table is valid and removes the stored course; the count must drop to 0 together with
  // the arrays.
  if (rows.empty()) {
    if (p.bedding_table == 1) {
      Show_Error_Message(0, "Es muß mindestens ein Wert zum Bettungsverlauf angegeben werden");
      return 1;
    }
    Tool_Free(&p.bedding_values);
    Tool_Free(&p.bedding_depths);
    p.bedding_count = 0;
    return 0;
  }
  // The sort is stable, so two rows of equal depth keep their order of entry. That order decides
  // which value lies above and which below a jump of the modulus.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Boden_Bettung_Row& a, const Boden_Bettung_Row& b) { return a.depth < b.depth; });
  // Depths equal at two decimals are moved apart by 0.0001 m so that they rise strictly. Three
  // rows at 2.00 become 2.0000, 2.0001 and 2.0002, since each is compared with the already shifted
  // one before it. Opened and checked again, they stay as they are.
  for (size_t i = 1; i < rows.size(); ++i)
    if (Boden_Round(rows[i].depth, 2) == Boden_Round(rows[i - 1].depth, 2)) rows[i].depth = rows[i - 1].depth + 0.0001;
  std::vector<double> values, depths;
  for (const Boden_Bettung_Row& r : rows) {
    values.push_back(r.ks * 1000.0);
    depths.push_back(r.depth);
  }
  const int n = static_cast<int>(rows.size());
  Tool_Set_Doubles(n, &p.bedding_values, values.data());
  Tool_Set_Doubles(n, &p.bedding_depths, depths.data());
  p.bedding_count = n;
  return 0;
}

// Sets up its single page on the first call and reuses it later. The fields edit the pile record
// directly with no backup of their own; the one taken by Edit_Bodenkennwerte covers these changes.
void Edit_Bettungsverlauf() {
  Boden_State& s = g_boden;
  if (!s.course_ready) {
    Wizard_Init(&s.course_descriptor);
    Wizard_Init_Pages(1, &s.course_page);
    std::snprintf(s.course_descriptor.title, sizeof s.course_descriptor.title, "%s",
                  "Startwert der Bettung vorgeben");
    std::snprintf(s.course_page.name, sizeof s.course_page.name, "%s", "Bettungsmodul");
    s.course_descriptor.width = 405;
    s.course_descriptor.height = 250;
    s.course_page.on_open = Open_Bettung;
    s.course_page.paint = Paint_Bettung;
    s.course_page.check = Check_Bettung;
    s.course_page.table_row_size = static_cast<int>(sizeof(Boden_Bettung_Row));
    s.course_page.table_x = 30;
    s.course_page.table_y = 110;
    s.course_page.table_callback = Row_Bettung;
    s.course_page.vertical_scroll = 1;
    s.course_ready = true;
  }
  Wizard_Dialog(&s.course_descriptor, 1, &s.course_page);
}

// --- Page 4 "E-Modul und Bettung" --------------------------------------------------------

void Open_Modul(int slot) { Open_Table(2, slot); }

void Paint_Modul(int area, int) {
  Boden_State& s = g_boden;
  PfahlDaten& p = *Current_Pfahl();
  PfhParam& q = *Current_PfhParam();
  // The button drawn further down sets this flag, and the next paint acts on it. It is cleared
  // before the sub-dialog opens, so a repaint during or after it does not open the dialog again.
  if (s.course_button) {
    s.course_button = 0;
    Edit_Bettungsverlauf();
  }
  int* cols = s.columns[2];
  for (int i = 18; i <= 22; ++i) cols[i] = 1;
  // With a modulus constant within the layer, columns 19 and 22 fall away. The flags are set to 1
  // first in each paint, so unticking the choice brings the columns back.
  if (q.layer_constant) cols[19] = cols[22] = 0;
  if (p.transverse_loading) {
    // Switched to a given start value: the course is asked for at once.
    if (s.start_auto_before && !p.bedding_from_soil) {
      // Cleared before the nested dialog runs, for the same reason as the button flag: a repaint
      // meanwhile must not see the switch a second time.
      s.start_auto_before = 0;
      Edit_Bettungsverlauf();
    }
    s.start_auto_before = p.bedding_from_soil;
    Boden_Heading(20, 20, "Startwert der Bettung");
    int x = 30 + Form_Radio_Button(30, 40, "automatisch", 1, &p.bedding_from_soil, nullptr);
    x += Form_Label(x, 40, "(aus Steifemodul: k", nullptr);
    x += Form_Symbol_Index(x, 40, "", "s", nullptr);
    x += Form_Label(x, 40, "= E", nullptr);
    x += Form_Symbol_Index(x, 40, "", "s", nullptr);
    x += Form_Label(x, 40, "/D", nullptr);
    x += Form_Symbol_Index(x, 40, "", "s", nullptr);
    Form_Label(x, 40, ")", nullptr);
    Form_Radio_Button(30, 60, "direkt vorgeben", 0, &p.bedding_from_soil, nullptr);
    if (!p.bedding_from_soil) Text_Button(area, 180, 51, 180, 0, 0, ">> Bettungsverlauf editieren", 1, &s.course_button, 1);
    Boden_Heading(20, 90, "Abschattung");
    // Draws one direction's tick box, and its percentage only when ticked. The share is stored as
    // a fraction and keeps its value while the direction is switched off.
    auto shadow = [&](int y, const char* text, int* on, double* share) {
      int x2 = 30 + Form_Choice(30, y, text, on, nullptr);
      if (!*on) return;
      x2 += Form_Label(x2, y, "um", nullptr);
      x2 += Form_Number_Field_Limited(x2, y, share, 100.0, 3, 0, 0.0, 100.0, "Die Abschattung der Bettung", nullptr);
      Form_Label(x2, y, "%", nullptr);
    };
    // A spatial calculation has a reduction for each direction. The plane one uses the X values
    // alone under a neutral caption and leaves those for Y unchanged.
    if (q.spatial) {
      shadow(110, "in X-Richtung", &p.shadow_x, &p.shadow_reduction_x);
      shadow(130, "in Y-Richtung", &p.shadow_y, &p.shadow_reduction_y);
    } else {
      int x2 = 30 + Form_Choice(30, 110, "berücksichtigen", &p.shadow_x, nullptr);
      if (p.shadow_x) {
        x2 += Form_Label(x2, 110, "mit", nullptr);
        x2 += Form_Number_Field_Limited(x2, 110, &p.shadow_reduction_x, 100.0, 3, 0, 0.0, 100.0,
                                        "Die Abschattung der Bettung", nullptr);
        Form_Label(x2, 110, "%", nullptr);
      }
    }
  } else {
    Form_Set_Background(Nearest_RGB_Color(240, 240, 240));
    Form_Filled_Rectangle(20, 20, 430, 100);
    Form_Framed_Label(30, 40, "Hinweis für die Berechnung unter rein axialer Belastung", nullptr);
    Form_Label(30, 62, "Relevant sind nur die E-Moduli von bindigen Bodenschichten,", nullptr);
    Form_Label(30, 78, "wenn eine negative Mantelreibung berücksichtigt werden soll.", nullptr);
    // The grey background was meant for the notice only; without the reset the labels that follow
    // would be drawn on grey as well.
    Form_Set_Background(WHITE_CI);
  }
  Boden_Heading(20, 170, "E-Modul");
  Form_Choice(30, 190, "Schichtweise konstant", &q.layer_constant, nullptr);
  Boden_Table(area, 2);
  Draw_Schichttabelle_Legende(455, 30);
}

int Check_Modul(int) { return Leave_Table(2); }

// --- Page 5 "Erdwiderstand" ------------------------------------------------------------

void Open_Erdwiderstand(int slot) {
  Boden_State& s = g_boden;
  Open_Table(3, slot);
  const char* texts[4] = {"0°", "1/3 ┌", "2/3 ┌", "┌"};
  for (int i = 0; i < 4; ++i) std::snprintf(s.friction_texts[i], sizeof s.friction_texts[i], "%s", texts[i]);
  const double f = Boden_Round(Current_PfhParam()->wall_friction_ratio, 3);
  // Compared at three decimals so that a stored 1/3 or 2/3 finds its own entry: 0.667 is not below
  // 0.667 and gives index 2. A ratio in between falls to the lower entry, 0.5 to 1/3, and
  // Leave_Erdwiderstand then stores that entry's factor.
  s.friction_index = f < Boden_Round(1.0 / 3.0, 3) ? 0 : f < Boden_Round(2.0 / 3.0, 3) ? 1 : f < 1.0 ? 2 : 3;
}

void Paint_Erdwiderstand(int area, int) {
  Boden_State& s = g_boden;
  PfhParam& q = *Current_PfhParam();
  Boden_Heading(20, 20, "Berechnung des Erdwiderstandes zur Kontrolle der Bettung");
  Form_Choice(30, 42, "Rechenwert der Bettung soweit reduzieren bis die charakt. ", &q.bedding_adaptation, nullptr);
  Form_Label(50, 58, "Bettungsspannung in jedem Punkt kleiner als der ", nullptr);
  Form_Label(50, 74, "charakt. Erdwiderstand ist:", nullptr);
  int x = 260 + Form_Symbol_Index(260, 74, "╠", "h,k", nullptr);
  x += Form_Symbol_Index(x, 74, "(z) < e", "ph,k", nullptr);
  Form_Label(x, 74, "(z)", nullptr);
  Form_Choice(30, 98, "Der Bemessungswert der res. Bettungsreaktion darf den", &q.earth_support_check, nullptr);
  Form_Label(50, 114, "Bemessungswert des res. Erdwiderstandes nicht überschreiten", nullptr);
  Form_Label(50, 130, "(Nachweis des Erdwiderlager):", nullptr);
  x = 260 + Form_Symbol_Index(260, 130, "E", "ph,d", nullptr);
  Form_Symbol_Index(x, 130, "> B", "h,d", nullptr);
  // The earth resistance is needed by either of the two checks. With neither chosen the table is
  // hidden and the settings on the right are drawn inactive, but they keep their values.
  const bool on = q.bedding_adaptation || q.earth_support_check;
  Wizard_Set_Page_Table_Shown(4, on);
  s.earth_active = on ? 1 : 0;
  // The activity depends on the basis: the smallest friction angle matters only for curved slip
  // surfaces (2), and wall friction matters for curved and plane ones but not for earth pressure
  // at rest (0).
  s.curved_active = on && q.earth_pressure_basis == 2 ? 1 : 0;
  s.wall_active = on && q.earth_pressure_basis != 0 ? 1 : 0;
  Form_Label(480, 20, "Erddruckbeiwert ermitteln", &s.earth_active);
  Form_Label(480, 36, "(Modus für automatische Ermittlung)", &s.earth_active);
  Form_Radio_Button(490, 56, "für Erdruhedruck", 0, &q.earth_pressure_basis, &s.earth_active);
  Form_Radio_Button(490, 74, "für gekrümmte Gleitflächen", 2, &q.earth_pressure_basis, &s.earth_active);
  // The smallest friction angle goes on a line of its own: beside the
  // choice it reached past the page's right edge.
  x = 510 + Form_Label(510, 92, "ab ┌ ‗", &s.earth_active);
  x += Form_Number_Field_Limited(x, 92, &q.min_friction_angle, 1.0, 2, 0, 0.0, 99.0,
                                 "Der Mindestreibungswinkel für gekrümmte Gleitflächen", &s.curved_active);
  Form_Label(x, 92, "°", &s.earth_active);
  Form_Radio_Button(490, 110, "für ebene Gleitflächen", 1, &q.earth_pressure_basis, &s.earth_active);
  Form_Label(480, 138, "Wandreibungswinkel", &s.wall_active);
  Form_Label(480, 154, "(Faktor für automatische Ermittlung)", &s.wall_active);
  x = 490 + Form_Symbol_Index(490, 174, "¢", "p =", &s.wall_active);
  Form_List_Field(x, 174, s.friction_texts[0], nullptr, sizeof s.friction_texts[0], 4, &s.friction_index,
                  &s.wall_active);
  if (on) {
    Boden_Table(area, 3);
    Draw_Schichttabelle_Legende(30, 155);
  }
}

int Leave_Erdwiderstand() {
  Boden_State& s = g_boden;
  PfhParam& q = *Current_PfhParam();
  // The table comes first: when it is refused, the wall friction stays unchanged and no notice is
  // shown, as the user remains with the page's entries.
  const int refused = Leave_Table(3);
  if (refused) return refused;
  static constexpr double kFactors[4] = {0.0, 1.0 / 3.0, 2.0 / 3.0, 1.0};
  q.wall_friction_ratio = kFactors[std::clamp(s.friction_index, 0, 3)];
  // Called after the ratio is stored, because the notice judges the new combination of slip
  // surface and wall friction.
  Pfh_Hinweis_Ebene_Gleitflaechen(q.earth_pressure_basis, q.wall_friction_ratio);
  return 0;
}

int Check_Erdwiderstand(int) { return Wizard_Get_Page_State(4) == -2 ? 0 : Leave_Erdwiderstand(); }

// Saves the page being left before another is shown. The next page paints from the profile and the
// parameters, so it depends on this; a nonzero result passes on the refusal of the page.
int Boden_Page_Change(int old_page, int) {
  switch (old_page) {
    case 0: return Leave_Grundwasser();
    case 1: return Leave_Table(0);
    case 2: return Leave_Axial();
    case 3: return Leave_Table(2);
    case 4: return Leave_Erdwiderstand();
    default: return 0;
  }
}

void Boden_Init_Pages() {
  Boden_State& s = g_boden;
  Wizard_Init(&s.descriptor);
  Wizard_Init_Pages(kBodenPages, s.pages);
  std::snprintf(s.descriptor.title, sizeof s.descriptor.title, "%s", "Boden");
  std::snprintf(s.descriptor.help_key, sizeof s.descriptor.help_key, "%s", "BODEN");
  s.descriptor.width = 750;
  s.descriptor.height = 330;
  s.descriptor.on_page_change = Boden_Page_Change;
  const char* names[kBodenPages] = {"OK Boden / GW", "Allgemein", "axialer Widerstand", "E-Modul und Bettung",
                                    "Erdwiderstand"};
  for (int i = 0; i < kBodenPages; ++i) std::snprintf(s.pages[i].name, sizeof s.pages[i].name, "%s", names[i]);
  s.pages[0].on_open = Open_Grundwasser;
  s.pages[0].paint = Paint_Grundwasser;
  s.pages[0].check = Check_Grundwasser;
  // The three arrays are in table order, and entry t goes to page t + 1. A new table needs its
  // place here as well as in the column setup of Edit_Bodenkennwerte.
  void (*opens[4])(int) = {Open_Allgemein, Open_Axial, Open_Modul, Open_Erdwiderstand};
  void (*paints[4])(int, int) = {Paint_Allgemein, Paint_Axial, Paint_Modul, Paint_Erdwiderstand};
  int (*checks[4])(int) = {Check_Allgemein, Check_Axial, Check_Modul, Check_Erdwiderstand};
  for (int t = 0; t < kBodenTables; ++t) {
    Wizard_Page& page = s.pages[t + 1];
    std::snprintf(page.caption, sizeof page.caption, "%s", "Bodenkennwerte");
    page.on_open = opens[t];
    page.paint = paints[t];
    page.check = checks[t];
    // The four tables share one row type and one callback. They differ only in the column flags,
    // which is what lets Paint_Allgemein copy columns between their rows.
    page.table_row_size = static_cast<int>(sizeof(Schichtzeile));
    page.table_callback = Schichtzeile_Callback;
    page.table_x = 30;
    page.table_y = 245;
    page.horizontal_scroll = 1;
    page.vertical_scroll = 1;
  }
  s.ready = true;
}

}  // namespace

// Runs the dialog on the current records and returns the wizard's result; 1 means accepted. The
// backups are taken before anything is edited, since the pages write into the live records from
// the first paint on.
int Edit_Bodenkennwerte() {
  (void)kBodenRegistered;
  Boden_State& s = g_boden;
  if (!s.ready) {
    Boden_Init_Pages();
    Init_BodenProfil(&s.soil_backup);
  }
  BodenProfil& soil = *Current_Pfahl_Boden();
  PfhParam& param = *Current_PfhParam();
  PfahlDaten& pile = *Current_Pfahl();
  Copy_BodenProfil(&s.soil_backup, &soil);
  if (!s.param_held) Init_PfhParam(&s.param_backup);
  s.param_held = true;
  Copy_PfhParam(&s.param_backup, &param);
  if (!s.pile_held) Init_Pfahl(-1, &s.pile_backup);
  s.pile_held = true;
  Copy_Pfahl(&s.pile_backup, &pile);

  // Flags from an earlier opening are dropped, because the pile or the parameters may have changed
  // since. Columns that depend on a choice within a page are added by that page's paint.
  for (int (&c)[kSchichtparameter] : s.columns) std::fill(std::begin(c), std::end(c), 0);
  s.columns[0][0] = s.columns[0][1] = 1;
  for (int i : {3, 6, 7, 8}) s.columns[0][i] = 1;
  s.columns[0][9] = param.cohesion_mode ? 1 : 0;
  for (int t = 1; t < kBodenTables; ++t) s.columns[t][0] = s.columns[t][1] = -1;
  s.columns[3][27] = s.columns[3][31] = 1;
  s.cohesion_before = param.cohesion_mode;
  s.start_auto_before = pile.bedding_from_soil;
  // The table pages are enabled first, then pages 2 and 4 are decided by the kind of calculation.
  // In the other order this loop would overwrite the -2 of a page that does not apply.
  for (int t = 0; t < kBodenTables; ++t) s.pages[t + 1].state = 1;
  s.pages[2].state = Use_Axial_Widerstand(&param, &pile) ? 1 : -2;
  s.pages[4].state = pile.transverse_loading ? 1 : -2;
  // The width follows from the column flags and so must be computed after they are set. The last
  // page's columns do not change while the dialog runs.
  s.pages[4].table_width = Get_Schichttabelle_Breite(s.columns[3]) ;
  // A snapshot of the input as text, taken before the dialog so that the comparison afterwards can
  // tell whether anything relevant was changed.
  const std::string before = Pfahl_Eingabe_Stand();

  const int result = Wizard_Dialog(&s.descriptor, kBodenPages, s.pages);
  if (result == 1) {
    // The pile is divided anew only after a real change; accepting the dialog without one keeps
    // the existing division.
    if (Pfahl_Eingabe_Geaendert(before)) Pfahl_Diskretisieren(&pile, &soil);
    Pfh_Hinweis_Bettungsmodul(&param, &pile);
    Pfh_Hinweis_Tabellenwerte(&pile);
    Pfh_Hinweis_Mantelreibung(&pile);
  } else {
    // Any result other than 1 restores soil, parameters and pile together. They have to go back as
    // a set, since single pages write to more than one of them, and the sub-dialog's bedding
    // course returns with the pile.
    Copy_BodenProfil(&soil, &s.soil_backup);
    Copy_PfhParam(&param, &s.param_backup);
    Copy_Pfahl(&pile, &s.pile_backup);
  }
  return result;
}
