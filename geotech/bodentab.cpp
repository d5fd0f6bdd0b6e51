/*
 * Lets the layers of a soil profile be edited as rows of a table. Fill_BodenProfil_Table turns
 * layers into rows, Prepare_Schichttabelle fixes the column layout and renews row numbers and
 * levels, the head, legend and row functions draw from that layout, and Read_BodenProfil_Table
 * writes the rows back. The shown columns and their positions live in one shared state, so a
 * layout must precede drawing, and laying out another table replaces it. A column index means the
 * same parameter in the switches, the catalogue and the switch statements here.
 */
#include "geotech/bodentab.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "itools/message.h"
#include "platform/canvas.h"
#include "platform/vukstate.h"
#include "vuklib/form.h"
#include "vuklib/formdraw.h"
#include "vuklib/formfields.h"
#include "vuklib/msgwindow.h"
#include "vuklib/tableslot.h"
#include "vuklib/viewarea_items.h"

namespace {

// Position given to columns that are not shown and to invalid indices.
constexpr int kBodentabHidden = -1000;
constexpr int kBodentabTypeChars = 13;
constexpr int kBodentabFont = 4096;

// Layout shared by the drawing functions; it describes the table laid out last.
struct Bodentab_State {
  // Switch of each column; only values above 0 show it.
  int active[kSchichtparameter] = {};
  int combined[kSchichtparameter] = {};
  // The three names sit in blocks of equal size, so the list field can be given the first one and
  // the block size.
  char types[3][kBodentabTypeChars + 1] = {};
  int type_width = 0;
  // Width in pixels set from outside; 0 lets the width be measured from the names.
  int fixed_type_width = 0;
  // Offsets in pixels from the start of the columns; the drawing code adds x0 or x plus 45.
  int x[kSchichtparameter] = {};
  int width[kSchichtparameter] = {};
  int table_width = 0;
  void Reset() { *this = Bodentab_State{}; }
};
Bodentab_State g_bodentab;
const int kBodentabRegistered = Register_State_Reset([] { g_bodentab.Reset(); });

// Column groups left to right; -1 ends a group.
constexpr int kBodentabOrder[] = {1,  2,  -1, 0,  -1, 3,  4,  5,  -1, 6,  7,  -1, 8,  -1, 9,  10, -1, 11, -1, 12, -1,
                                  13, 14, 15, -1, 16, 17, -1, 18, 19, 20, 21, 22, -1, 23, 24, -1, 25, 26, 27, 28, -1,
                                  29, 30, -1, 31, 32, -1};

bool Bodentab_Shown(int i) { return g_bodentab.active[i] > 0; }

void Bodentab_Build_Types() {
  Bodentab_State& s = g_bodentab;
  for (int t = 0; t < 3; ++t) std::snprintf(s.types[t], sizeof s.types[t], "%s", Bodentyp_Text(t));
  s.type_width = s.fixed_type_width > 0 ? s.fixed_type_width
                                        : Form_Choice_Width(s.types[0], sizeof s.types[0], 3, kBodentabFont);
}

// The profile's own switch has the last word: own 0 with page 1 gives 0, own 1 with page 0 gives
// 0. Without page switches the own value counts, and without a profile every own switch is 1. The
// returned pointer is the shared active array, which the next layout or call overwrites.
const int* Bodentab_Make_Active(const BodenProfil* profile, const int* page_switches) {
  Bodentab_State& s = g_bodentab;
  for (int i = 0; i < kSchichtparameter; ++i) {
    const int own = profile ? profile->Spaltenschalter[i] : 1;
    s.active[i] = page_switches ? (own ? page_switches[i] : 0) : own;
  }
  return s.active;
}

void Bodentab_Pad(char* dst, size_t size, const char* src, int n) {
  // Width and precision are both n, so short texts are filled with blanks and long ones cut: "Sa"
  // with n = 4 becomes "Sa" and two blanks.
  std::snprintf(dst, size, "%-*.*s", n, n, src ? src : "");
}

// Serves as the new-row proposal and as the base of every row made from a layer. The values agree
// with each other: type 1 goes with the cohesive flag, and Es = 10 equals kappa 1 times Em = 10.
Schichtzeile Bodentab_Template() {
  Schichtzeile r{};
  Bodentab_Pad(r.name, sizeof r.name, "neue Schicht", 19);
  Bodentab_Pad(r.short_name, sizeof r.short_name, "", 4);
  r.soil_type = 1;
  r.d = 100.0;
  r.gamma = 19.0;
  r.gamma_a = 9.0;
  r.phi = 32.0;
  r.modul_eingabe = 1;
  r.es_top = r.es_bottom = 10.0;
  r.kappa = 1.0;
  r.em_top = r.em_bottom = 10.0;
  r.ks_top = r.ks_bottom = 10.0;
  r.delta_a = r.delta_p = 27.5;
  r.f_a = r.f_p = 2.0 / 3.0;
  r.kagh = r.kach = r.kpgh = r.kpch = 0.5;
  r.cohesive = 1;
  return r;
}

Schichtzeile Bodentab_From_Layer(const BodenSchicht& l, int row) {
  Schichtzeile r = Bodentab_Template();
  // Copy_Schichttabelle_Seite finds matching rows by this number.
  r.row = row;
  Bodentab_Pad(r.name, sizeof r.name, l.Bezeichnung, 19);
  Bodentab_Pad(r.short_name, sizeof r.short_name, l.Kurzbezeichnung, 4);
  r.soil_type = l.Bodentyp;
  r.d = l.Schichtdicke;
  r.z_top = l.Kote_Oberkante;
  r.z_bottom = l.Kote_Unterkante;
  r.gamma = l.Wichte;
  r.gamma_a = l.Wichte_Auftrieb;
  r.phi = l.Reibungswinkel;
  r.c = l.Kohaesion;
  r.cu = l.Cu;
  // Cone resistance, rock strength and the moduli are shown in units 1000 times larger than the
  // layer's: 10000 in the layer appears as 10. Bodentab_Store_Column multiplies by 1000 again, so
  // the factors must be changed in both places.
  r.qc = l.Qc * 0.001;
  r.qu = l.Qu * 0.001;
  for (int k = 0; k < 3; ++k) r.qbk[k] = l.Qbk[k];
  r.qsk_bruch = l.Qsk_Bruch;
  r.qsk_grenz = l.Qsk_Grenz;
  // The layer has no field for this choice here, so a freshly loaded row starts with Es as the
  // entered modulus.
  r.modul_eingabe = 1;
  r.es_top = l.Es_Oben * 0.001;
  r.es_bottom = l.Es_Unten * 0.001;
  r.kappa = l.Kappa;
  r.em_top = l.Em_Oben * 0.001;
  r.em_bottom = l.Em_Unten * 0.001;
  r.ks_top = l.Ks_Oben * 0.001;
  r.ks_bottom = l.Ks_Unten * 0.001;
  r.delta_a_flag = l.Delta_A_Eingabe;
  r.delta_a = l.Delta_A;
  r.f_a = l.F_A;
  r.delta_p_flag = l.Delta_P_Eingabe;
  r.delta_p = l.Delta_P;
  r.f_p = l.F_P;
  r.kagh_flag = l.Kagh_Eingabe;
  r.kach_flag = l.Kach_Eingabe;
  r.kagh = l.Kagh;
  r.kach = l.Kach;
  r.kpgh_flag = l.Kpgh_Eingabe;
  r.kpch_flag = l.Kpch_Eingabe;
  r.kpgh = l.Kpgh;
  r.kpch = l.Kpch;
  return r;
}

std::string Bodentab_Trim(const char* text) {
  std::string t(text);
  // For a text of blanks alone the search returns npos; adding 1 wraps to 0 and the whole text is
  // erased.
  t.erase(t.find_last_not_of(' ') + 1);
  return t;
}

// Copies column i of one row into another (the flag with its value).
void Bodentab_Copy_Column(int i, Schichtzeile& to, const Schichtzeile& from) {
  // Only column values are carried over; the row number, the choice of the entered modulus and the
  // derived active flags stay those of the target.
  switch (i) {
    case 0: to.soil_type = from.soil_type; break;
    case 1: std::memcpy(to.name, from.name, sizeof to.name); break;
    case 2: std::memcpy(to.short_name, from.short_name, sizeof to.short_name); break;
    case 3: to.d = from.d; break;
    case 4: to.z_top = from.z_top; break;
    case 5: to.z_bottom = from.z_bottom; break;
    case 6: to.gamma = from.gamma; break;
    case 7: to.gamma_a = from.gamma_a; break;
    case 8: to.phi = from.phi; break;
    case 9: to.c = from.c; break;
    case 10: to.cu = from.cu; break;
    case 11: to.qc = from.qc; break;
    case 12: to.qu = from.qu; break;
    case 13: case 14: case 15: to.qbk[i - 13] = from.qbk[i - 13]; break;
    case 16: to.qsk_bruch = from.qsk_bruch; break;
    case 17: to.qsk_grenz = from.qsk_grenz; break;
    case 18: to.es_top = from.es_top; break;
    case 19: to.es_bottom = from.es_bottom; break;
    case 20: to.kappa = from.kappa; break;
    case 21: to.em_top = from.em_top; break;
    case 22: to.em_bottom = from.em_bottom; break;
    case 23: to.ks_top = from.ks_top; break;
    case 24: to.ks_bottom = from.ks_bottom; break;
    case 25: to.delta_a_flag = from.delta_a_flag; to.delta_a = from.delta_a; break;
    case 26: to.f_a = from.f_a; break;
    case 27: to.delta_p_flag = from.delta_p_flag; to.delta_p = from.delta_p; break;
    case 28: to.f_p = from.f_p; break;
    case 29: to.kagh_flag = from.kagh_flag; to.kagh = from.kagh; break;
    case 30: to.kach_flag = from.kach_flag; to.kach = from.kach; break;
    case 31: to.kpgh_flag = from.kpgh_flag; to.kpgh = from.kpgh; break;
    case 32: to.kpch_flag = from.kpch_flag; to.kpch = from.kpch; break;
    default: break;
  }
}

// Inverse of Bodentab_From_Layer for a single column, so that columns not shown can be left
// untouched in the layer. Each input flag is stored together with its value.
void Bodentab_Store_Column(int i, BodenSchicht& l, const Schichtzeile& r) {
  switch (i) {
    case 0: l.Bodentyp = r.soil_type; break;
    // Trimming removes the blanks added by Bodentab_Pad, which would otherwise end up in the
    // profile.
    case 1: std::snprintf(l.Bezeichnung, sizeof l.Bezeichnung, "%s", Bodentab_Trim(r.name).c_str()); break;
    case 2:
      std::snprintf(l.Kurzbezeichnung, sizeof l.Kurzbezeichnung, "%s", Bodentab_Trim(r.short_name).c_str());
      break;
    case 3: l.Schichtdicke = r.d; break;
    case 4: l.Kote_Oberkante = r.z_top; break;
    case 5: l.Kote_Unterkante = r.z_bottom; break;
    case 6: l.Wichte = r.gamma; break;
    case 7: l.Wichte_Auftrieb = r.gamma_a; break;
    case 8: l.Reibungswinkel = r.phi; break;
    case 9: l.Kohaesion = r.c; break;
    case 10: l.Cu = r.cu; break;
    case 11: l.Qc = r.qc * 1000.0; break;
    case 12: l.Qu = r.qu * 1000.0; break;
    case 13: case 14: case 15: l.Qbk[i - 13] = r.qbk[i - 13]; break;
    case 16: l.Qsk_Bruch = r.qsk_bruch; break;
    case 17: l.Qsk_Grenz = r.qsk_grenz; break;
    case 18: l.Es_Oben = r.es_top * 1000.0; break;
    case 19: l.Es_Unten = r.es_bottom * 1000.0; break;
    case 20: l.Kappa = r.kappa; break;
    case 21: l.Em_Oben = r.em_top * 1000.0; break;
    case 22: l.Em_Unten = r.em_bottom * 1000.0; break;
    case 23: l.Ks_Oben = r.ks_top * 1000.0; break;
    case 24: l.Ks_Unten = r.ks_bottom * 1000.0; break;
    case 25: l.Delta_A_Eingabe = r.delta_a_flag; l.Delta_A = r.delta_a; break;
    case 26: l.F_A = r.f_a; break;
    case 27: l.Delta_P_Eingabe = r.delta_p_flag; l.Delta_P = r.delta_p; break;
    case 28: l.F_P = r.f_p; break;
    case 29: l.Kagh_Eingabe = r.kagh_flag; l.Kagh = r.kagh; break;
    case 30: l.Kach_Eingabe = r.kach_flag; l.Kach = r.kach; break;
    case 31: l.Kpgh_Eingabe = r.kpgh_flag; l.Kpgh = r.kpgh; break;
    case 32: l.Kpch_Eingabe = r.kpch_flag; l.Kpch = r.kpch; break;
    default: break;
  }
}

// A resistance at a smaller settlement may not exceed the one at a larger
// settlement; a corrected row is reported once with the resistance's name.
void Bodentab_Settlement_Order(Schichtzeile& r) {
  const char* name = nullptr;
  const bool b1 = Bodentab_Shown(13), b2 = Bodentab_Shown(14), b3 = Bodentab_Shown(15);
  if (b1 && b2 && b3 && (r.qbk[0] > r.qbk[1] || r.qbk[1] > r.qbk[2])) {
    // The middle value is limited first because the first one is then measured against it: 900,
    // 800, 500 becomes 500, 500, 500. In the reverse order the first value would stop at 800.
    r.qbk[1] = std::min(r.qbk[1], r.qbk[2]);
    r.qbk[0] = std::min(r.qbk[0], r.qbk[1]);
    name = "Spitzenwiderstand";
  } else if (b1 && b3 && !b2 && r.qbk[0] > r.qbk[2]) {
    // With the middle column hidden the first value is compared directly with the third, and the
    // hidden value stays as it is.
    r.qbk[0] = r.qbk[2];
    name = "Spitzenwiderstand";
  }
  // This comparison does not depend on the switches; if both resistances were corrected, the
  // message names this one.
  if (r.qsk_bruch > r.qsk_grenz) {
    r.qsk_bruch = r.qsk_grenz;
    name = "Mantelwiderstand";
  }
  // The correction is written into the row, so the next draw finds the values in order and does
  // not report them again.
  if (!name) return;
  const int list = Open_Message_List();
  // Without a message list the correction still stands, only unreported.
  if (list < 0) return;
  char title[200];
  std::snprintf(title, sizeof title, "Hinweis zu %s", name);
  Set_Message_List_Title(list, title);
  Set_Message_List_Symbol(list, 2);
  Collect_Message("Der %s bei kleinerer Setzung kann den bei größerer Setzung nicht überschreiten.", name);
  Collect_Message(" ");
  Collect_Message("              >>> Der Wert bei kleinerer Setzung wird entsprechend angepasst! <<<");
  Set_Message_Colour(Nearest_RGB_Color(255, 255, 120));
  Show_Message_List(4);
  Set_Message_Colour(-1);
  Close_Message_List(list);
}

int Bodentab_Field(int area, int x, int y, int i, double* value, int decimals, int* state) {
  (void)area;
  // Taking the width from the catalogue keeps the field in step with the layout, which uses the
  // same number.
  const int chars = Get_Schichtparameter_Breite(i);
  return Form_Number_Field_1(x, y, value, chars, decimals, state);
}

int Bodentab_Limited(int x, int y, int i, double* value, int decimals, double lo, double hi,
                     const char* name, int* state) {
  return Form_Number_Field_Limited(x, y, value, 1.0, Get_Schichtparameter_Breite(i), decimals, lo, hi,
                                   name, state);
}

// Draws the box 15 pixels left of the field, in the room that Layout_Schichttabelle reserves for
// columns with an input flag.
void Bodentab_Switch(int area, int x, int y, int* flag) {
  Form_Check_Button(area, x - 15, y, flag, "switch_on.bmp", "switch_off.bmp", "switch_on_inaktive.bmp",
                    "switch_off_inaktive.bmp", nullptr);
  Form_Hint("autom.", 0, 0);
}

}  // namespace

// A negative width counts as 0, which returns to the measured width. The value takes effect the
// next time the type names are built, by a fill or a layout.
void Set_Schichttabelle_Typbreite(int pixels) {
  (void)kBodentabRegistered;
  g_bodentab.fixed_type_width = std::max(pixels, 0);
}

// Without a profile the slot still gets its template row and options, but no layers, and the
// catalogue texts stay as they were.
void Fill_BodenProfil_Table(int slot, int with_options, const BodenProfil* profile) {
  Bodentab_Build_Types();
  const Schichtzeile templ = Bodentab_Template();
  Table_Slot_Set_Template_Row(slot, &templ);
  if (with_options) {
    Table_Slot_Set_Option(slot, kTableDeleteButtons, 0, -2);
    Table_Slot_Set_Option(slot, kTableDuplicateButtons, 19, -2);
    Table_Slot_Set_Option(slot, kTableAppendButton, 3, -2);
    Table_Slot_Set_Option(slot, kTableRowNumbers, -8, 12);
  }
  if (!profile) return;
  for (int k = 0; k < profile->Anzahl && profile->Schichten; ++k) {
    const Schichtzeile r = Bodentab_From_Layer(profile->Schichten[k], k);
    Table_Slot_Append_Row(slot, &r);
  }
  // Qualifiers such as "(oben)" follow the profile's own switches, not those of a single page.
  Set_Schichtparameter_Texte(profile->Spaltenschalter);
}

// Walks the groups from left to right and gives each shown column its position. With only columns
// 1 and 3 shown, column 1 starts at 0 and is 19·8 + 15 = 167 wide, the running position goes to
// 170 and the group end to 172, where column 3 starts; its 5·8 + 18 and the group end bring the
// total to 232.
int Layout_Schichttabelle(const int* switches) {
  Bodentab_State& s = g_bodentab;
  // Prepare_Schichttabelle passes the active array itself, and std::copy must not be given a
  // target that begins inside its source.
  if (switches != s.active) std::copy(switches, switches + kSchichtparameter, s.active);
  // Must come before the loop, as the column widths read there are 0 until they are first set.
  Reset_Schichtparameter_Breiten();
  Bodentab_Build_Types();
  // Es and Em are linked only when the upper values of both and kappa are shown; Edit_Schichtzeile
  // uses the same condition.
  const bool coupling = Bodentab_Shown(18) && Bodentab_Shown(20) && Bodentab_Shown(21);
  int running = 0;
  int last_in_group = -1;
  // Every column starts out hidden, so one switched off does not keep the position of an earlier
  // layout.
  for (int& x : s.x) x = kBodentabHidden;
  for (int& w : s.width) w = 0;
  for (size_t k = 0; k < std::size(kBodentabOrder); ++k) {
    const int i = kBodentabOrder[k];
    // A group with no shown column adds no room, and neither does the soil type's group.
    if (i < 0) {
      // The last shown column of a group keeps 2 pixels more room.
      if (last_in_group >= 0 && last_in_group != 0) running += 2;
      last_in_group = -1;
      continue;
    }
    if (!Bodentab_Shown(i)) continue;
    const int w = 8 * Get_Schichtparameter_Breite(i);
    int offset = 0;
    // Room for the check box in front of the angles and earth-pressure coefficients that have an
    // input flag.
    if (i == 25 || i == 27 || (i >= 29 && i <= 32)) offset = 15;
    // Room for the radio button that picks the entered modulus.
    if ((i == 18 || i == 21) && coupling) offset = 13;
    s.x[i] = running + offset;
    if (i == 0) {
      s.width[i] = s.type_width;
      running = s.x[i] + s.type_width + 5;
    } else {
      s.width[i] = w + 15;
      // The next column begins 3 pixels past this field's width, or 4 after columns 19 and 20.
      running = s.x[i] + w + (i == 19 || i == 20 ? 19 : 18);
    }
    last_in_group = i;
  }
  s.table_width = running;
  return running;
}

// Performs a full layout, so asking for the width also replaces the shared columns and positions.
// The 44 pixels match the extra length of the line under the head.
int Get_Schichttabelle_Breite(const int* switches) { return Layout_Schichttabelle(switches) + 44; }

// Reports the latest layout; either pointer may be null, and an invalid index gives the hidden
// position and width 0.
void Schichttabelle_Spalte(int i, int* x, int* width) {
  const bool valid = i >= 0 && i < kSchichtparameter;
  if (x) *x = valid ? g_bodentab.x[i] : kBodentabHidden;
  if (width) *width = valid ? g_bodentab.width[i] : 0;
}

// Has to run again after rows or thicknesses change, since levels and row numbers are derived
// here. With z0 = 1 and thicknesses 2 and 3 the rows span 1 to 3 and 3 to 6. A null profile shows
// every column the page allows and starts at level 0.
void Prepare_Schichttabelle(int area, int slot, const BodenProfil* profile, const int* page_switches) {
  Layout_Schichttabelle(Bodentab_Make_Active(profile, page_switches));
  Form_Begin(area);
  double level = profile ? profile->z0 : 0.0;
  int k = 0;
  for (void* p = Table_Slot_First_Row(slot); p; p = Table_Slot_Next_Row(slot), ++k) {
    auto* r = static_cast<Schichtzeile*>(p);
    r->row = k;
    r->z_top = level;
    r->z_bottom = level + r->d;
    level = r->z_bottom;
  }
}

void Draw_Schichttabelle_Kopf(int x0, int y0) {
  const Bodentab_State& s = g_bodentab;
  const int area = Form_Get_Area();
  if (area < 0) return;
  const int grey = Nearest_RGB_Color(160, 160, 164);
  for (int i = 0; i < kSchichtparameter; ++i) {
    if (!Bodentab_Shown(i)) continue;
    const Schichtparameter* p = Get_Schichtparameter(i);
    // Middle of the column; the 45 pixels are the same as in Edit_Schichtzeile, which keeps head
    // and cells aligned.
    const int cx = x0 + 45 + s.x[i] + static_cast<int>(std::lround(s.width[i] / 2.0));
    Form_Set_Font(0x11000);
    Form_Set_Text_Colour(BLACK_CI);
    const std::string symbol = std::string(p->symbol);
    Form_Label_Value_Aligned(cx, y0 - 31, symbol.c_str(), p->subscript, 1000, 4, nullptr);
    Form_Set_Font(kBodentabFont);
    Form_Set_Text_Colour(grey);
    Form_Label_Aligned(cx, y0 - 15, p->unit, 1000, 4, nullptr);
  }
  Form_Set_Font(0x1000);
  Form_Set_Text_Colour(BLACK_CI);
  View_Area_Add_Line(area, x0, y0 - 9, x0 + s.table_width + 44, y0 - 9, BLACK_CI);
}

void Draw_Schichttabelle_Legende(int x0, int y0) {
  const int colour = Nearest_RGB_Color(128, 128, 128);
  Form_Set_Font(kBodentabFont);
  Form_Set_Text_Colour(colour);
  int y = y0;
  // The first three columns, soil type and the two names, get no legend line.
  for (int i = 3; i < kSchichtparameter; ++i) {
    if (!Bodentab_Shown(i)) continue;
    const Schichtparameter* p = Get_Schichtparameter(i);
    // Entries with equal labels share one line, placed at the last shown one. With 13, 14 and 15
    // all labelled "Pfahlspitzenwiderstand", only 15 is listed.
    bool later = false;
    for (int j = i + 1; j < kSchichtparameter && !later; ++j)
      later = Bodentab_Shown(j) && std::strcmp(Get_Schichtparameter(j)->label, p->label) == 0;
    if (later) continue;
    Form_Symbol_Index(x0, y, p->symbol, p->subscript, nullptr);
    Form_Label(x0 + 50, y, p->label, nullptr);
    // Advances only for printed entries, so skipped ones leave no gap.
    y += 18;
  }
  Form_Set_Font(0x1000);
  Form_Set_Text_Colour(BLACK_CI);
}

// Brings the derived values and flags of the row up to date first and then draws the shown fields,
// so the fields see a consistent row on every pass.
int Edit_Schichtzeile(int area, int x, int y, Schichtzeile* r) {
  const Bodentab_State& s = g_bodentab;
  // These flags are the state values of the fields that belong to one soil type: cohesion and Cu,
  // cone resistance, and rock strength.
  r->cohesive = r->soil_type == kBindig ? 1 : 0;
  r->non_cohesive = r->soil_type == kNichtBindig ? 1 : 0;
  r->rock = r->soil_type == kFelsig ? 1 : 0;
  Bodentab_Settlement_Order(*r);
  const bool coupling = Bodentab_Shown(18) && Bodentab_Shown(20) && Bodentab_Shown(21);
  r->es_active = 1;
  r->em_active = 1;
  // The check on kappa prevents a division by zero; at 0 or below both moduli keep their values
  // and stay active.
  if (coupling && r->kappa > 0.0) {
    if (r->modul_eingabe == 2) {
      r->es_active = 0;
      // The modulus not entered follows from the other: with kappa 0.5, Em = 20 gives Es = 10, and
      // Es = 10 gives Em = 20 in the other branch.
      r->es_top = r->kappa * r->em_top;
      r->es_bottom = r->kappa * r->em_bottom;
    } else {
      r->em_active = 0;
      r->em_top = r->es_top / r->kappa;
      r->em_bottom = r->es_bottom / r->kappa;
    }
  }
  // Factor and angle exclude each other: the factor is active only while the angle is not entered
  // directly.
  r->f_a_active = r->delta_a_flag ? 0 : 1;
  r->f_p_active = r->delta_p_flag ? 0 : 1;
  Form_Begin(area);
  // The fields take their state by address; static variables keep these addresses valid after the
  // return, and all rows share them.
  static int editable = 1;
  static int display = -1;
  const int cy = y + 10;
  auto cx = [&](int i) { return x + 45 + s.x[i]; };
  for (int i = 0; i < kSchichtparameter; ++i) {
    if (!Bodentab_Shown(i)) continue;
    const int X = cx(i);
    switch (i) {
      case 0:
        Form_List_Field(X, cy, s.types[0], nullptr, sizeof s.types[0], 3, &r->soil_type, &editable);
        break;
      case 1: Form_Text_Input_Padded(X, cy, r->name, 19, 1); break;
      case 2: Form_Text_Input_Padded(X, cy, r->short_name, 4, 1); break;
      // Three places before the point: a new row proposes 100 m.
      case 3: Bodentab_Limited(X, cy, i, &r->d, 2, 0.0, 999.99, "Die Schichtdicke", &editable); break;
      // The levels are results of Prepare_Schichttabelle, hence the display state instead of the
      // editable one.
      case 4: Bodentab_Field(area, X, cy, i, &r->z_top, 2, &display); break;
      case 5: Bodentab_Field(area, X, cy, i, &r->z_bottom, 2, &display); break;
      case 6: Bodentab_Limited(X, cy, i, &r->gamma, 2, 0.0, 99.99, "Die Wichte", &editable); break;
      case 7: Bodentab_Limited(X, cy, i, &r->gamma_a, 2, 0.0, 99.99, "Die Wichte unter Auftrieb", &editable); break;
      case 8: Bodentab_Limited(X, cy, i, &r->phi, 1, 0.0, 89.9, "Der Reibungswinkel", &editable); break;
      case 9: Bodentab_Limited(X, cy, i, &r->c, 2, 0.0, 999.99, "Die Kohäsion", &r->cohesive); break;
      case 10:
        Bodentab_Limited(X, cy, i, &r->cu, 2, 0.0, 999.99, "Die Scherfestigkeit des undränierten Bodens",
                         &r->cohesive);
        break;
      case 11:
        Bodentab_Limited(X, cy, i, &r->qc, 3, 0.0, 99.999, "Der Spitzenwiderstand der Drucksonde", &r->non_cohesive);
        break;
      case 12: Bodentab_Limited(X, cy, i, &r->qu, 3, 0.0, 99.999, "Die einaxiale Druckfestigkeit", &r->rock); break;
      case 13: case 14: case 15:
        Bodentab_Limited(X, cy, i, &r->qbk[i - 13], 1, 0.0, 99999.9, "Der Pfahlspitzenwiderstand", &editable);
        break;
      case 16: Bodentab_Limited(X, cy, i, &r->qsk_bruch, 1, 0.0, 9999.9, "Die Pfahlmantelreibung", &editable); break;
      case 17: Bodentab_Limited(X, cy, i, &r->qsk_grenz, 1, 0.0, 9999.9, "Die Pfahlmantelreibung", &editable); break;
      case 18:
        // Both radio buttons write the same variable, 1 here and 2 at column 21; the next draw
        // then derives the other modulus.
        if (coupling) Form_Radio_Button(X - 13, cy, "", 1, &r->modul_eingabe, nullptr);
        Bodentab_Limited(X, cy, i, &r->es_top, 2, 0.0, 9999.0, "Der Steifemodul", &r->es_active);
        break;
      case 19: Bodentab_Limited(X, cy, i, &r->es_bottom, 2, 0.0, 9999.0, "Der Steifemodul", &r->es_active); break;
      case 20:
        // The lower limit of 0.01 keeps an entered kappa usable as the divisor above.
        Bodentab_Limited(X, cy, i, &r->kappa, 2, 0.01, 2.0,
                         "Das Verhältnis von Steife- zu Zusammendrückungsmodul (Kappa)", &editable);
        break;
      case 21:
        if (coupling) Form_Radio_Button(X - 13, cy, "", 2, &r->modul_eingabe, nullptr);
        Bodentab_Limited(X, cy, i, &r->em_top, 2, 0.0, 9999.0, "Der Zusammendrückungsmodul", &r->em_active);
        break;
      case 22:
        Bodentab_Limited(X, cy, i, &r->em_bottom, 2, 0.0, 9999.0, "Der Zusammendrückungsmodul", &r->em_active);
        break;
      case 23: Bodentab_Limited(X, cy, i, &r->ks_top, 2, 0.0, 99.99, "Der Bettungsmodul", &editable); break;
      case 24: Bodentab_Limited(X, cy, i, &r->ks_bottom, 2, 0.0, 99.99, "Der Bettungsmodul", &editable); break;
      case 25:
        // The check box flag is also the state of the field beside it, so ticking it releases the
        // angle and blocks the factor in column 26.
        Bodentab_Switch(area, X, cy, &r->delta_a_flag);
        Bodentab_Limited(X, cy, i, &r->delta_a, 2, -89.99, 89.99, "Der Wandreibungswinkel", &r->delta_a_flag);
        break;
      case 26:
        Bodentab_Limited(X, cy, i, &r->f_a, 3, -1.0, 1.0, "Der Faktor des Wandreibungswinkels", &r->f_a_active);
        break;
      case 27:
        Bodentab_Switch(area, X, cy, &r->delta_p_flag);
        Bodentab_Limited(X, cy, i, &r->delta_p, 2, -89.99, 89.99, "Der Wandreibungswinkel", &r->delta_p_flag);
        break;
      case 28:
        Bodentab_Limited(X, cy, i, &r->f_p, 3, -1.0, 1.0, "Der Faktor des Wandreibungswinkels", &r->f_p_active);
        break;
      case 29:
        // The coefficients work in the same way, each with a flag of its own and no factor beside
        // it.
        Bodentab_Switch(area, X, cy, &r->kagh_flag);
        Bodentab_Limited(X, cy, i, &r->kagh, 3, 0.0, 50.0, "Kagh", &r->kagh_flag);
        break;
      case 30:
        Bodentab_Switch(area, X, cy, &r->kach_flag);
        Bodentab_Limited(X, cy, i, &r->kach, 3, 0.0, 50.0, "Kach", &r->kach_flag);
        break;
      case 31:
        Bodentab_Switch(area, X, cy, &r->kpgh_flag);
        Bodentab_Limited(X, cy, i, &r->kpgh, 3, 0.0, 50.0, "Kpgh", &r->kpgh_flag);
        break;
      case 32:
        Bodentab_Switch(area, X, cy, &r->kpch_flag);
        Bodentab_Limited(X, cy, i, &r->kpch, 3, 0.0, 50.0, "Kpch", &r->kpch_flag);
        break;
      default: break;
    }
  }
  return 1;
}

int Schichtzeile_Callback(int mode, int area, int x, int y, void* record) {
  // Only the draw call with a record is handled; everything else gets 0.
  if (mode != kTableRowDraw || !record) return 0;
  return Edit_Schichtzeile(area, x, y, static_cast<Schichtzeile*>(record));
}

// Carries the columns of one page over to the rows of another slot. Rows are matched by number and
// not by position, so the numbers of both slots must be current, as Prepare_Schichttabelle leaves
// them.
void Copy_Schichttabelle_Seite(int to, int from, const int* switches) {
  if (!switches) return;
  for (void* p = Table_Slot_First_Row(to); p; p = Table_Slot_Next_Row(to)) {
    auto* target = static_cast<Schichtzeile*>(p);
    const Schichtzeile* source = nullptr;
    // The source's cursor is its own; the target's walk is not disturbed.
    Table_Slot* f = Table_Slot_Record(from);
    for (Table_Row* row = f ? f->first_row : nullptr; row; row = row->next)
      if (static_cast<const Schichtzeile*>(row->record)->row == target->row) {
        source = static_cast<const Schichtzeile*>(row->record);
        break;
      }
    // A row without a counterpart in the source keeps its values.
    if (!source) continue;
    for (int i = 0; i < kSchichtparameter; ++i)
      if (switches[i] > 0) Bodentab_Copy_Column(i, *target, *source);
  }
}

// Returns 0 after storing and 1 when there is no profile or no row; in both failing cases the
// profile is left unchanged.
int Read_BodenProfil_Table(int slot, int rebuild, BodenProfil* profile, const int* page_switches) {
  if (!profile) return 1;
  const int* active = Bodentab_Make_Active(profile, page_switches);
  const int n = Table_Slot_Row_Count(slot);
  if (n < 1) {
    Show_Error_Message(0, "Es muß mindestens eine Schicht beschrieben werden");
    return 1;
  }
  if (rebuild || profile->Anzahl != n || !profile->Schichten) {
    // Replacing the layers invalidates every pointer into the old array, such as one returned by
    // Find_Schicht_At_Depth.
    Free_BodenProfil_Schichten(profile);
    New_BodenSchichten(n, &profile->Schichten);
  }
  // Made anew, the layers take every value of their rows: a row carries all
  // of its layer's values (or the new-row template's), and the columns the
  // profile does not show must not fall back to defaults.
  int k = 0;
  for (void* p = Table_Slot_First_Row(slot); p && k < n; p = Table_Slot_Next_Row(slot), ++k) {
    const auto* r = static_cast<const Schichtzeile*>(p);
    // When the existing layers are kept and rebuild is 0, columns not shown are skipped and the
    // layer's own values survive the reading.
    for (int i = 0; i < kSchichtparameter; ++i)
      if (rebuild || active[i] > 0) Bodentab_Store_Column(i, profile->Schichten[k], *r);
  }
  profile->Anzahl = n;
  return 0;
}
