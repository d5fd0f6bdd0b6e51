// The pile geometry dialog "Pfahlgeometrie": head and foot, length and
// inclination, the shaft (concrete or steel profile), sleeve and foot
// widening, self weight, the head's supports and the foot's horizontal
// holding. It edits the current pile record in place after backing it up;
// "abbrechen" copies the backup back.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "itools/message.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_bettung.h"
#include "pfahl1/pfh_dialoge.h"
#include "pfahl1/pfh_hinweis.h"
#include "pfahl1/pfhqdraw.h"
#include "pfahl1/pfhqpage.h"
#include "pfahl1/pfhquer.h"
#include "platform/canvas.h"
#include "platform/vukstate.h"
#include "tarvextr/profiles/qdescr.h"
#include "vuklib/form.h"
#include "vuklib/formdraw.h"
#include "vuklib/formfields.h"
#include "vuklib/viewarea_items.h"
#include "vuklib/wizard.h"

namespace {

// The grade list has one entry per consecutive code: entry i stands for code kGeometrieFirstGrade
// + i, and both arrays of the state are sized by this number.
constexpr int kGeometrieGrades = kPfhStahlgueten;
constexpr int kGeometrieFirstGrade = kPfhErsteStahlguete;

// What the dialog keeps between paints and between calls. Head and foot live in the pile record
// itself; length, slope and direction are derived from them anew at each paint of the page
// "Schaft", so a change reaction has to write its result into the record to make it last.
struct Geometrie_State {
  bool ready = false;
  Wizard_Descriptor descriptor;
  Wizard_Page pages[5];
  PfahlDaten backup{};
  // True once the backup has been through Init_Pfahl. It stays true after the dialog closes, so
  // later calls reuse the record and Reset knows whether there is data to free.
  bool backup_held = false;
  // Working values of the page "Schaft".
  double length = 0.0;
  // Foot z minus head z at the last paint, rounded to two decimals. Geometrie_Head_Z_Changed needs
  // this old difference, because the record already holds the new head level when it runs.
  double dz = 0.0;
  // Horizontal offset over depth. It carries no sign or direction; theta holds the direction in
  // plan.
  double m = 0.0;
  double m_y = 0.0;
  double theta = 0.0;
  char grade_texts[kGeometrieGrades][25] = {};
  int grade_codes[kGeometrieGrades] = {};
  int grade_index = 0;
  // Index into the picture list: 0 is a profile given by name, 1 to 3 are sections given by their
  // dimensions, with the kinds listed in kKinds of Geometrie_Steel.
  int section_choice = 0;
  // The two button flags are evaluated at the next paint of the steel column, which clears them
  // before it opens the dialog behind the button.
  int profile_button = 0;
  int dimensions_button = 0;
  char profile_name[37] = {};
  // Activities the view-area items point to while the page is shown.
  int foot_active = 1;

  // The backup's data must be released before the assignment overwrites the record that refers to
  // it. The assignment also clears ready, so the next call sets the wizard pages up again.
  void Reset() {
    if (backup_held) Free_Pfahl_Data(&backup);
    *this = Geometrie_State{};
  }
};
Geometrie_State g_geometrie;
const int kGeometrieRegistered = Register_State_Reset([] { g_geometrie.Reset(); });

// Two decimals are what the coordinate and length fields show. Comparisons on rounded values treat
// anything under half a centimetre as zero: 0.004 becomes 0.00, 0.006 becomes 0.01.
double Geometrie_Round2(double v) { return std::round(v * 100.0) / 100.0; }

// True length in space, not the depth: a foot 3 m aside and 4 m below the head gives 5 m.
double Geometrie_Axis_Length(const PfahlDaten& p) {
  const double dx = p.foot[0] - p.head[0], dy = p.foot[1] - p.head[1], dz = p.foot[2] - p.head[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// --- Change reactions of the fields --------------------------------------------

// The names of the coordinate fields in their limits' messages.
constexpr const char* kGeometrieKopfZ = "Die Z-Koordinate des Pfahlkopfes";
constexpr const char* kGeometrieFussZ = "Die Z-Koordinate des Pfahlfußes";

// The foot lies a pile's length beyond the head's bound at most: a head
// moved to its bound takes the foot along.
constexpr double kGeometrieMaxFuss = kPfhMaxKoordinate + kPfhMaxLaenge;

// A coordinate typed beyond its bound is clamped before the pile follows it.
void Geometrie_Limit_Koordinate(double* value, double bound, const char* name) {
  Form_Limit_Value(value, 2, -bound, bound, name);
}

// The foot keeps its depth below the head: with dz = 10, a head moved from 0 to 2 puts the foot at
// 12. The clamping comes first, so the foot follows the level the head really gets.
void Geometrie_Head_Z_Changed(double*) {
  PfahlDaten& p = *Current_Pfahl();
  Geometrie_Limit_Koordinate(&p.head[2], kPfhMaxKoordinate, kGeometrieKopfZ);
  p.foot[2] = p.head[2] + g_geometrie.dz;
}

void Geometrie_Foot_Z_Changed(double*) {
  PfahlDaten& p = *Current_Pfahl();
  Geometrie_Limit_Koordinate(&p.foot[2], kGeometrieMaxFuss, kGeometrieFussZ);
  // z grows downwards, so a foot at or above the head is refused. It is put on the head's level
  // and the length shown becomes 0, which Check_Schaft reports again for a vertical pile.
  if (Geometrie_Round2(p.foot[2] - p.head[2]) <= 0.0) {
    p.foot[2] = p.head[2];
    g_geometrie.length = 0.0;
    Show_Error_Message(0, "Der z,Fuß darf nicht kleiner z,Kopf sein");
  } else {
    // Foot x and y stay where they are, so on an inclined pile a new foot level changes the slope
    // as well as the length.
    g_geometrie.length = Geometrie_Axis_Length(p);
  }
}

void Geometrie_M_Changed(double*) {
  PfahlDaten& p = *Current_Pfahl();
  const Geometrie_State& s = g_geometrie;
  // The length is kept and the foot swings around the head: length 5, m = 0.75 and theta = 0 give
  // sin 0.6 and cos 0.8, so the foot lies 3 aside and 4 below. A negative m moves it to the
  // opposite side; the next paint then shows m positive with theta turned by half a circle.
  const double a = std::atan(s.m);
  p.foot[0] = p.head[0] + s.length * std::sin(a) * std::cos(s.theta);
  p.foot[1] = p.head[1] + s.length * std::sin(a) * std::sin(s.theta);
  p.foot[2] = p.head[2] + s.length * std::cos(a);
}

void Geometrie_Length_Changed(double*) {
  PfahlDaten& p = *Current_Pfahl();
  // The field has already overwritten the working length, so the old length has to come from head
  // and foot, which are still unchanged here.
  const double current = Geometrie_Axis_Length(p);
  // A negative length would turn the pile over its head: refused, the pile
  // keeps its foot.
  if (Geometrie_Round2(g_geometrie.length) < 0.0) {
    Show_Hint_Message(0, "Die Pfahllänge darf den Wert 0.00 nicht unterschreiten");
    g_geometrie.length = current;
    return;
  }
  Form_Limit_Value(&g_geometrie.length, 2, 0.0, kPfhMaxLaenge, "Die Pfahllänge");
  if (current > 0.0) {
    // Scaling the offset from the head keeps the direction of the axis. Going from 10 to 12 gives
    // f = 1.2, and an offset of (6, 0, 8) becomes (7.2, 0, 9.6). A length of 0 puts the foot onto
    // the head and loses the direction, so the next length typed takes the other branch.
    const double f = g_geometrie.length / current;
    for (int i = 0; i < 3; ++i) p.foot[i] = p.head[i] + f * (p.foot[i] - p.head[i]);
  } else {
    // An axis of no length has no direction: the pile grows downwards.
    p.foot[0] = p.head[0];
    p.foot[1] = p.head[1];
    p.foot[2] = p.head[2] + g_geometrie.length;
  }
}

// --- Page "Schaft" --------------------------------------------------------------

// γ of the pile: a unit weight below 0 or above the heaviest material is
// reported and clamped as by the other limited fields.
int Geometrie_Weight_Field(int x, int y, double* weight) {
  const int w = Form_Label(x, y, "└ =", nullptr);
  const int f = Form_Number_Field_Limited(x + w, y, weight, 1.0, 6, 2, 0.0, kPfhMaxWichte,
                                          "Die Wichte des Pfahls", nullptr);
  Form_Hint("Wichte des Pfahls", 0, 0);
  // Width of symbol and field together; the callers place the unit just behind it.
  return w + f;
}

void Open_Schaft(int) {
  Geometrie_State& s = g_geometrie;
  const PfahlDaten& p = *Current_Pfahl();
  for (int i = 0; i < kGeometrieGrades; ++i) {
    s.grade_codes[i] = kGeometrieFirstGrade + i;
    std::snprintf(s.grade_texts[i], sizeof s.grade_texts[i], "%s",
                  Get_Stahlguete_Kurzname(s.grade_codes[i]));
    // Preselects the pile's present grade. The choice goes back into the record in Check_Schaft,
    // not while painting.
    if (s.grade_codes[i] == p.steel_section.grade_code) s.grade_index = i;
  }
  const PfhStahlProfil& q = p.steel_section;
  // The reverse of kKinds in Geometrie_Steel; a change in one needs the same change in the other.
  // Despite the name, typed is 1 for a profile given by name and 0 for a section given by
  // dimensions, which the page labels "(Typisiert)".
  s.section_choice = q.typed ? 0 : q.shape_kind == 1 ? 2 : q.shape_kind == 6 ? 3 : 1;
  // Padded with blanks to the 36 characters of the input field; Geometrie_Steel strips them before
  // the name goes into the record.
  std::snprintf(s.profile_name, sizeof s.profile_name, "%-36s", q.profile_name);
}

// Symbol with subscript, "=" and a field; returns the width. The "=" goes
// with the last text, so that the field is found by its symbol or index. A
// coordinate (named for its limits' messages) is limited to ±bound, a
// quantity that can't be negative to 0 .. bound.
int Geometrie_Field(int x, int y, const char* symbol, const char* index, double* value, int chars,
                    int decimals, const char* hint, int colour, const char* coordinate = nullptr,
                    double bound = kPfhMaxKoordinate, bool non_negative = false) {
  const int saved = Form_Get_Text_Colour();
  // The sign joins whichever text comes last: "z" with "Kopf" ends in "Kopf =", while "l" without
  // an index becomes "l =".
  const std::string with_sign = std::string(*index ? index : symbol) + " =";
  int w = *index ? Form_Symbol_Index(x, y, symbol, with_sign.c_str(), nullptr)
                 : Form_Label(x, y, with_sign.c_str(), nullptr);
  Form_Set_Text_Colour(colour);
  // The name in coordinate doubles as the switch for limiting. Without it the field takes any
  // number, as for the length, whose change reaction does the limiting, and for the slope.
  w += coordinate ? Form_Number_Field_Limited(x + w, y, value, 1.0, chars, decimals, non_negative ? 0.0 : -bound,
                                              bound, coordinate, nullptr)
                  : Form_Number_Field_1(x + w, y, value, chars, decimals, nullptr);
  // The colour applies to the number alone; without putting the old one back, the labels that
  // follow would take it too.
  Form_Set_Text_Colour(saved);
  if (hint) Form_Hint(hint, 0, 0);
  return w;
}

void Geometrie_Steel(int area, PfahlDaten& p, int y) {
  Geometrie_State& s = g_geometrie;
  PfhStahlProfil& q = p.steel_section;
  const bool vertical = !p.inclined;
  // Pressed buttons are dealt with before anything is drawn, so this paint already shows the new
  // profile or dimensions.
  if (s.profile_button) {
    s.profile_button = 0;
    std::string name = q.profile_name;
    if (Call_Profilmanager(&name, "DRK")) {
      std::snprintf(q.profile_name, sizeof q.profile_name, "%s", name.c_str());
      // Both copies of the name must change together. The code below writes the field text back
      // into the record at every paint with choice 0, so a stale field text would undo the
      // selection just made.
      std::snprintf(s.profile_name, sizeof s.profile_name, "%-36s", q.profile_name);
    }
  }
  if (s.dimensions_button) {
    s.dimensions_button = 0;
    Run_Typquerschnitt_Page(q.shape_kind, q.dimensions);
  }
  View_Area_Add_Picture_List(area, 370, y - 12, "sthl\\profiltypen.bmp", 40, 40, 4, 0,
                             &s.section_choice, nullptr);
  // Entry 0 is a placeholder: a named profile takes its kind from its name.
  static constexpr int kKinds[4] = {0, 0, 1, 6};
  if (s.section_choice == 0) {
    q.typed = 1;
    std::string name(s.profile_name);
    // A name of blanks alone gives npos, and npos + 1 wraps to 0, so the whole text is erased and
    // the name becomes empty.
    name.erase(name.find_last_not_of(' ') + 1);
    std::snprintf(q.profile_name, sizeof q.profile_name, "%s", name.c_str());
    const int kind = Get_Profil_Descriptor_Type(q.profile_name);
    // A negative type leaves the kind as it was, so a name that yields none does not disturb the
    // section.
    if (kind >= 0) q.shape_kind = kind;
  } else if (q.typed || q.shape_kind != kKinds[s.section_choice]) {
    // Reached when the pile still has a named profile or another kind than the one chosen.
    // Clearing typed makes the dimensions count instead of the name.
    q.typed = 0;
    q.shape_kind = kKinds[s.section_choice];
  }
  // Below the choice of the profile types and its frame.
  y += 52;
  if (s.section_choice == 0) {
    Form_Text_Input_Limited(370, y, s.profile_name, 36, 16, 1);
    Form_Label(370, y + 20, "(normiert)", nullptr);
    Form_Label_Button(370, y + 40, "Profilmanager aufrufen", 1, &s.profile_button, nullptr);
  } else {
    Form_Label(370, y, Get_Profil_Bezeichnung(q.typed, q.profile_name, q.shape_kind, nullptr), nullptr);
    Form_Label(370, y + 20, "(Typisiert)", nullptr);
    Form_Label_Button(370, y + 40, "Abmessungen editieren", 1, &s.dimensions_button, nullptr);
  }
  View_Area_Add_Bitmap(area, "sthl\\profil_edit.bmp", 350, y + 28, 366, y + 44, WHITE_CI);
  y += 60;
  // From here on y moves only by the blocks actually drawn, so later ones close up when the
  // drawing, the orientation or the foot choice is left out.
  if (vertical) {
    // The drawing's axis reaches about 10 px below its box.
    Add_Querschnitt_Item(area, &q, 440, y, 100, 100, 1);
    y += 115;
  }
  if (vertical && q.shape_kind != 6) {
    Form_Label(370, y, "Orientierung", nullptr);
    Form_Radio_Button(370, y + 18, "nicht gedreht", 0, &q.turned, nullptr);
    Form_Radio_Button(370, y + 36, "um 90 Grad gedreht", 1, &q.turned, nullptr);
    y += 56;
  }
  if (Is_Hohlprofil_Kind(q.shape_kind)) {
    // The choices below their label: beside it they ran into each other
    // and past the page's edge.
    Form_Label(370, y, "Pfahlfuß", nullptr);
    Form_Radio_Button(370, y + 18, "offen", 0, &q.closed_foot, nullptr);
    Form_Radio_Button(450, y + 18, "geschlossen", 1, &q.closed_foot, nullptr);
    y += 40;
  }
  Form_Label(370, y, "Stahlgüte", nullptr);
  // The texts go in as one block, with the size of an entry as the step from one to the next;
  // grade_texts must therefore stay a plain two-dimensional array.
  Form_List_Field(440, y, s.grade_texts[0], nullptr, sizeof s.grade_texts[0], kGeometrieGrades,
                  &s.grade_index, nullptr);
  y += 22;
  // The weight on a line of its own: beside its label the unit was cut at
  // the page's edge.
  Form_Label(370, y, "Eigengewicht", nullptr);
  y += 20;
  // Steel and concrete piles keep separate unit weights; the concrete one is edited in
  // Paint_Schaft.
  const int w = Geometrie_Weight_Field(390, y, &p.specific_weight_steel);
  Form_Label(390 + w + 3, y, "kN/m·", nullptr);
}

void Paint_Schaft(int area, int) {
  PfahlDaten& p = *Current_Pfahl();
  const PfhParam& q = *Current_PfhParam();
  Geometrie_State& s = g_geometrie;
  const bool steel = p.steel_profile == 1;
  const bool vertical = !p.inclined;

  // Painting also puts the record in order: a foot that is not at least half a centimetre below
  // the head is set to the head's level, with length and depth 0. The change reactions rely on dz,
  // length, m and theta from here.
  s.dz = Geometrie_Round2(p.foot[2] - p.head[2]);
  if (s.dz > 0.0) {
    s.length = Geometrie_Axis_Length(p);
  } else {
    p.foot[2] = p.head[2];
    s.length = 0.0;
    s.dz = 0.0;
  }
  const double dx = p.foot[0] - p.head[0], dy = p.foot[1] - p.head[1], dzz = p.foot[2] - p.head[2];
  // For a vertical axis atan2(0, 0) gives 0, so a slope typed afterwards leans the pile towards
  // positive x.
  s.theta = std::atan2(dy, dx);
  // Offsets of 3 and 4 over a depth of 10 give 5 / 10 = 0.5. A depth of 0 would divide by zero and
  // counts as no slope.
  s.m = dzz != 0.0 ? std::hypot(dx, dy) / dzz : 0.0;
  s.m_y = dzz != 0.0 ? dy / dzz : 0.0;

  const char* picture = vertical ? (steel ? "pfh\\pfahlgeo_stahl_senkrecht.bmp" : "pfh\\pfahlgeo_senkrecht.bmp")
                                 : (steel ? "pfh\\pfahlgeo_stahl.bmp" : "pfh\\pfahlgeo.bmp");
  View_Area_Add_Bitmap(area, picture, 0, 10, 350, 426, WHITE_CI);
  if (!vertical) View_Area_Add_Bitmap(area, "pfh\\pfahlgeo_kos.bmp", 210, 165, 285, 215, WHITE_CI);
  Form_Set_Text_Colour(Nearest_RGB_Color(0, 0, 150));
  Form_Label(10, 20, "Alle Angaben in [m]", nullptr);
  Form_Set_Text_Colour(BLACK_CI);

  // Head.
  int y = 45;
  if (vertical) {
    Form_Label(120, y, "Pfahlkopf", nullptr);
    Geometrie_Field(200, y, "z", "Kopf", &p.head[2], 6, 2, "Z-Koordinate Pfahlkopf", BLACK_CI, kGeometrieKopfZ);
    View_Area_Set_Item_Callback(area, Geometrie_Head_Z_Changed);
  } else {
    Form_Label(120, y, "Pfahlkopfkoordinaten", nullptr);
    y += 20;
    int x = 120;
    // X and Y have no change reaction: the foot stays, and the next paint derives the new length
    // and slope. Z alone takes the foot along.
    x += Geometrie_Field(x, y, "X", "Kopf", &p.head[0], 6, 2, "X-Koordinate Pfahlkopf", BLACK_CI,
                         "Die X-Koordinate des Pfahlkopfes") +
         8;
    if (q.spatial)
      x += Geometrie_Field(x, y, "Y", "Kopf", &p.head[1], 6, 2, "Y-Koordinate Pfahlkopf", BLACK_CI,
                           "Die Y-Koordinate des Pfahlkopfes") +
           8;
    Geometrie_Field(x, y, "Z", "Kopf", &p.head[2], 6, 2, "Z-Koordinate Pfahlkopf", BLACK_CI, kGeometrieKopfZ);
    View_Area_Set_Item_Callback(area, Geometrie_Head_Z_Changed);
  }
  y += 30;
  if (!steel) {
    Form_Label(120, y, "Eigengewicht", nullptr);
    const int w = Geometrie_Weight_Field(220, y, &p.specific_weight);
    Form_Label(220 + w + 3, y, "kN/m·", nullptr);
    y += 30;
  }
  if (!vertical) {
    Form_Label(120, y, "Pfahlneigung", nullptr);
    int x = 220 + Geometrie_Field(220, y, "m", "", &s.m, 5, 2, "Pfahlneigung", BLACK_CI) + 8;
    View_Area_Set_Item_Callback(area, Geometrie_M_Changed);
    if (q.spatial) Geometrie_Field(x, y, "m", "Y", &s.m_y, 5, 2, "Pfahlneigung in Y-Richtung", BLACK_CI);
    y += 30;
  }
  // The length on the caption's line, as the other values: behind the
  // check box it ran into the shaft's choices.
  const int length_colour = p.auto_length ? Nearest_RGB_Color(0, 120, 0) : BLACK_CI;
  Form_Label(120, y, "Pfahllänge", nullptr);
  Geometrie_Field(220, y, "l", "", &s.length, 6, 2, "Pfahllänge", length_colour);
  View_Area_Set_Item_Callback(area, Geometrie_Length_Changed);
  y += 20;
  int x = 120 + Form_Choice(120, y, "automatisch", &p.auto_length, nullptr);
  const int font = Form_Get_Font();
  if (p.auto_length) Form_Set_Font(font | kVaBold);
  Form_Label(x, y, "anpassen", nullptr);
  Form_Set_Font(font);
  y += 30;
  if (vertical) {
    Form_Label(120, y, "Pfahlfuß", nullptr);
    Geometrie_Field(200, y, "z", "Fuß", &p.foot[2], 6, 2, "Z-Koordinate Pfahlfuß", length_colour, kGeometrieFussZ,
                    kGeometrieMaxFuss);
    View_Area_Set_Item_Callback(area, Geometrie_Foot_Z_Changed);
  } else {
    Form_Label(120, y, "Pfahlfußkoordinaten", nullptr);
    y += 20;
    x = 120;
    x += Geometrie_Field(x, y, "X", "Fuß", &p.foot[0], 6, 2, "X-Koordinate Pfahlfuß", length_colour,
                         "Die X-Koordinate des Pfahlfußes", kGeometrieMaxFuss) +
         8;
    if (q.spatial)
      x += Geometrie_Field(x, y, "Y", "Fuß", &p.foot[1], 6, 2, "Y-Koordinate Pfahlfuß", length_colour,
                           "Die Y-Koordinate des Pfahlfußes", kGeometrieMaxFuss) +
           8;
    Geometrie_Field(x, y, "Z", "Fuß", &p.foot[2], 6, 2, "Z-Koordinate Pfahlfuß", length_colour, kGeometrieFussZ,
                    kGeometrieMaxFuss);
    View_Area_Set_Item_Callback(area, Geometrie_Foot_Z_Changed);
  }
  y += 30;
  // A steel pile uses the right-hand column for its profile, and returning here skips diameter,
  // sleeve, foot widening and reinforcement, which belong to concrete piles.
  if (steel) {
    Geometrie_Steel(area, p, 45);
    return;
  }
  // The shaft.
  const double minimum = p.pile_kind == kBohrpfahl ? 0.3 : 0.1;
  // Together with the minimum this gives 0.3 to 3.0 m for kBohrpfahl, 0.1 to 0.3 m for kMikropfahl
  // and 0.1 to 3.0 m otherwise.
  const double maximum = p.pile_kind == kMikropfahl ? 0.3 : 3.0;
  if (vertical) Form_Label(370, 45, "Durchmesser", nullptr);
  int sx = 370 + Form_Label(370, 65, p.pile_kind == kRammpfahl ? "a = " : "î = ", nullptr);
  Form_Number_Field_Limited(sx, 65, &p.shaft_diameter, 1.0, 4, 2, minimum, maximum, "Der Durchmesser",
                            nullptr);
  Form_Hint("Durchmesser", 0, 0);
  if (p.pile_kind == kBohrpfahl) {
    Form_Label(370, 95, "Schutzhülse", nullptr);
    Form_Radio_Button(370, 113, "ohne Schutzhülse", 0, &p.casing, nullptr);
    Form_Radio_Button(370, 131, "mit Schutzhülse", 1, &p.casing, nullptr);
    if (p.casing) {
      const double dz_axis = p.foot[2] - p.head[2];
      if (dz_axis > 0.0) {
        const double l = Geometrie_Axis_Length(p);
        // Despite their names, angle_x and angle_y hold lengths along the pile axis: from the head
        // to the sleeve's top, and the sleeve's own length. The levels are stretched by l /
        // dz_axis. With l = 10 over a depth of 8 and the head at 0, a sleeve from 0.8 to 4.8 gives
        // 1.0 and 5.0. Without depth both keep their former values.
        p.angle_x = (p.casing_top_z - p.head[2]) / dz_axis * l;
        p.angle_y = (p.casing_bottom_z - p.casing_top_z) / dz_axis * l;
      }
      Geometrie_Field(380, 153, "z", "o", &p.casing_top_z, 6, 2, "obere z-Koord. der Hülse", BLACK_CI,
                      "Die obere z-Koordinate der Hülse", kGeometrieMaxFuss);
      Geometrie_Field(380, 173, "z", "u", &p.casing_bottom_z, 6, 2, "untere z-Koord. der Hülse", BLACK_CI,
                      "Die untere z-Koordinate der Hülse", kGeometrieMaxFuss);
      // A factor from 0 to 1; the final true replaces the lower limit of -1 that a coordinate
      // would get.
      Geometrie_Field(380, 193, "f", "n,red", &p.casing_reduction, 3, 2,
                      "Red.faktor der neg. Mantelreibung\nim Bereich der Schutzhülse", BLACK_CI,
                      "Der Reduktionsfaktor der negativen Mantelreibung", 1.0, true);
    }
    Form_Label(370, 217, "Ausbildung des Pfahlfußes", nullptr);
    Form_Radio_Button(370, 235, "ohne Erweiterung", 0, &p.enlarged_base, nullptr);
    Form_Radio_Button(370, 253, "mit Erweiterung", 1, &p.enlarged_base, nullptr);
    if (p.enlarged_base) {
      View_Area_Add_Bitmap(area, "pfh\\pfahlfuss.bmp", 370, 273, 500, 408, WHITE_CI);
      // The limit starts at 0, not at the shaft diameter. A foot narrower than the shaft can be
      // typed here and is dealt with in Check_Schaft.
      Form_Number_Field_Limited(410, 400, &p.base_diameter, 1.0, 4, 2, 0.0, kPfhMaxFussdurchmesser,
                                "Der Fußdurchmesser", nullptr);
      // The picture names the fields; the hints give them their names.
      View_Area_Set_Label(area, "Fußdurchmesser");
      Form_Hint("Fußdurchmesser", 0, 0);
      Form_Number_Field_Limited(480, 330, &p.base_length, 1.0, 6, 2, 0.0, kPfhMaxLaenge,
                                "Die Länge der Erweiterung", nullptr);
      View_Area_Set_Label(area, "Länge der Erweiterung");
      Form_Hint("Länge der Erweiterung", 0, 0);
    }
  } else if (p.pile_kind == kRammpfahl) {
    // Shape and reinforcement layout are offered for this kind alone; a kMikropfahl shows nothing
    // below its diameter.
    Form_Label(370, 95, "Querschnitt", nullptr);
    Form_Radio_Button(370, 113, "Kreis", 0, &p.section_shape, nullptr);
    Form_Radio_Button(450, 113, "Quadrat", 1, &p.section_shape, nullptr);
    Form_Label(370, 145, "Bewehrungsbild", nullptr);
    Form_Radio_Button(370, 163, "Umlaufbewehrung", 0, &p.reinforcement_layout, nullptr);
    Form_Radio_Button(370, 181, "Eckbewehrung", 1, &p.reinforcement_layout, nullptr);
  }
}

// Returns 1 when the pile has no length, else 0. A foot widening that does not fit is corrected
// here without counting as an error.
int Check_Schaft(int) {
  PfahlDaten& p = *Current_Pfahl();
  Geometrie_State& s = g_geometrie;
  // The range test keeps an index without a valid entry from reading past the codes; the pile then
  // keeps its grade.
  if (s.grade_index >= 0 && s.grade_index < kGeometrieGrades)
    p.steel_section.grade_code = s.grade_codes[s.grade_index];
  int result = 0;
  if (Geometrie_Round2(Geometrie_Axis_Length(p)) <= 0.0) {
    Show_Error_Message(0, "Der Pfahl hat die Länge Null");
    result = 1;
  }
  // An equal diameter passes. A smaller one is raised to the shaft's and the widening switched
  // off. The hint appears for kBohrpfahl alone, the kind whose page shows these fields; for others
  // the correction is silent.
  if (p.enlarged_base && p.shaft_diameter > p.base_diameter) {
    p.base_diameter = p.shaft_diameter;
    p.enlarged_base = 0;
    if (p.pile_kind == kBohrpfahl) Show_Hint_Message(0, "Fußerweiterung schmaler als Schaft, wird ignoriert");
  }
  return result;
}

// --- Page "Kopfeinspannung" -------------------------------------------------------

void Geometrie_Support_Column(int x, int y, const char* heading, int* kind, double* spring,
                              const char* free_text, const char* unit) {
  // The kinds are 0 free, -1 fixed and 1 elastic. The stiffness is shown for 1 only, and switching
  // to another kind leaves its value in the record.
  if (heading) Form_Label(x, y - 20, heading, nullptr);
  Form_Radio_Button(x, y, free_text, 0, kind, nullptr);
  Form_Radio_Button(x, y + 18, "fest gehalten", -1, kind, nullptr);
  Form_Radio_Button(x, y + 36, "federnd gelagert", 1, kind, nullptr);
  if (*kind == 1) {
    int w = Form_Label(x + 20, y + 56, "mit ", nullptr);
    const int font = Form_Get_Font();
    Form_Set_Font(font | kVaBold);
    w += Form_Label(x + 20 + w, y + 56, "c =", nullptr);
    Form_Set_Font(font);
    w += Form_Number_Field_Limited(x + 20 + w, y + 56, spring, 1.0, 8, 2, 0.0, kPfhMaxFeder,
                                   "Die Federsteifigkeit", nullptr);
    Form_Label(x + 20 + w, y + 56, unit, nullptr);
  }
}

void Paint_Kopfeinspannung(int area, int) {
  // Entries of head_support and head_spring: 0 is the shift in x, 1 the shift in y, 2 the rotation
  // about x, 3 the rotation about y. The plane case uses 0 and 3, which is why the columns below
  // are not in index order.
  PfahlDaten& p = *Current_Pfahl();
  const bool spatial = Current_PfhParam()->spatial != 0;
  View_Area_Add_Bitmap(area, "pfh\\pfahlgeo_kopflager_xz.bmp", 0, 0, 175, 130, WHITE_CI);
  // The support pictures lie on the same rectangle as the base picture and have to be added after
  // it. Shifts have separate pictures for fixed and elastic; a rotation has one for both.
  if (p.head_support[0] == -1)
    View_Area_Add_Bitmap(area, "pfh\\pfahlgeo_kopflager_xz_qx.bmp", 0, 0, 175, 130, WHITE_CI);
  if (p.head_support[0] == 1)
    View_Area_Add_Bitmap(area, "pfh\\pfahlgeo_kopflager_xz_qxc.bmp", 0, 0, 175, 130, WHITE_CI);
  if (p.head_support[3] != 0)
    View_Area_Add_Bitmap(area, "pfh\\pfahlgeo_kopflager_xz_my.bmp", 0, 0, 175, 130, WHITE_CI);
  if (spatial) {
    View_Area_Add_Bitmap(area, "pfh\\pfahlgeo_kopflager_yz.bmp", 280, 0, 455, 130, WHITE_CI);
    if (p.head_support[1] == -1)
      View_Area_Add_Bitmap(area, "pfh\\pfahlgeo_kopflager_yz_qy.bmp", 280, 0, 455, 130, WHITE_CI);
    if (p.head_support[1] == 1)
      View_Area_Add_Bitmap(area, "pfh\\pfahlgeo_kopflager_yz_qyc.bmp", 280, 0, 455, 130, WHITE_CI);
    if (p.head_support[2] != 0)
      View_Area_Add_Bitmap(area, "pfh\\pfahlgeo_kopflager_yz_mx.bmp", 280, 0, 455, 130, WHITE_CI);
  }
  Form_Label(20, 160, "Querkraftlager", nullptr);
  Geometrie_Support_Column(40, 205, spatial ? "in x-Richting" : nullptr, &p.head_support[0],
                           &p.head_spring[0], "frei verschieblich", "kN/m");
  // In a plane calculation entries 1 and 2 can't be edited here. For a buckling check
  // Pfh_Generierung_Ausfuehren fills them from 0 and 3 where those are not free.
  if (spatial)
    Geometrie_Support_Column(300, 205, "in y-Richting", &p.head_support[1], &p.head_spring[1],
                             "frei verschieblich", "kN/m");
  Form_Label(20, 300, "Momentenlager", nullptr);
  Geometrie_Support_Column(40, 345, spatial ? "um die y-Achse" : nullptr, &p.head_support[3],
                           &p.head_spring[3], "frei verdrehbar", "kNm/-");
  if (spatial)
    Geometrie_Support_Column(300, 345, "um die x-Achse", &p.head_support[2], &p.head_spring[2],
                             "frei verdrehbar", "kNm/-");
}

// --- Page "Fußhalterung" -----------------------------------------------------------

void Paint_Fusshalterung(int area, int) {
  (void)area;
  PfahlDaten& p = *Current_Pfahl();
  Geometrie_State& s = g_geometrie;
  Form_Choice(10, 25, "Der Fußpunkt des Pfahls wird als horizontal unverschieblich angenommen",
              &p.foot_fixed, nullptr);
  const int font = Form_Get_Font();
  if (p.foot_fixed) Form_Set_Font(font | kVaBold);
  Form_Label(30, 43, "(gilt nicht für Zugbelastung!)", nullptr);
  Form_Set_Font(font);
  // Broken to the box's width.
  const char* lines[] = {"Zur Sicherstellung der Annahme eines horizontal unverschieblichen",
                         "Pfahlfußes wird die Ausnutzung des Gleitwiderstandes im Grenzzustand",
                         "der Tragfähigkeit ermittelt. Der Erdwiderstand darf dabei nicht",
                         "angesetzt werden, dieser wird bereits für den Nachweis des",
                         "Erdwiderlagers berücksichtigt. Unter Zugbelastung wird kein Nachweis",
                         "geführt, da dann keine horizontale Lagerung angenommen wird."};
  Form_Set_Background(Nearest_RGB_Color(240, 240, 240));
  Form_Filled_Rectangle(10, 60, 550, 190);
  Form_Framed_Label(20, 80, "Nachweis der Gleitsicherheit", nullptr);
  int y = 100;
  for (const char* l : lines) {
    Form_Label(20, y, l, nullptr);
    y += 15;
  }
  Form_Set_Background(WHITE_CI);
  // The items below keep a pointer to this flag beyond the paint, so it lives in the state; a
  // local variable would be gone by then.
  s.foot_active = p.foot_fixed ? 1 : 0;
  Form_Label(10, 220, "Annahme zur Ermittlung des Sohlreibungswinkels unter dem Pfahlfuß", &s.foot_active);
  const char* options[3] = {"Sohlfläche glatt", "Sohlfläche rau", "Sohlreibungswinkel vorgeben"};
  for (int i = 0; i < 3; ++i) {
    const int oy = 245 + 20 * i;
    Form_Radio_Button(20, oy, options[i], i, &p.base_friction_mode, &s.foot_active);
    // The option's index is also the value stored in base_friction_mode. The chosen option alone
    // shows its rule, or for the third one a field from 1 to 45 degrees.
    if (p.base_friction_mode != i) continue;
    int x = 240 + Form_Symbol_Index(240, oy, "¢", i == 2 ? "s,k =" : "s,k", &s.foot_active);
    if (i == 0) Form_Label(x, oy, "= 2/3 ┌", &s.foot_active);
    if (i == 1) Form_Label(x, oy, "= ┌ (aber ¾ 35°)", &s.foot_active);
    if (i == 2) {
      x += Form_Number_Field_Limited(x, oy, &p.base_friction_angle, 1.0, 4, 1, 1.0, 45.0,
                                     "Der Sohlreibungswinkel", &s.foot_active);
      Form_Label(x, oy, "°", &s.foot_active);
    }
  }
}

void Geometrie_Init_Pages() {
  Geometrie_State& s = g_geometrie;
  Wizard_Init(&s.descriptor);
  Wizard_Init_Pages(5, s.pages);
  std::snprintf(s.descriptor.title, sizeof s.descriptor.title, "%s", "Pfahlgeometrie");
  std::snprintf(s.descriptor.help_key, sizeof s.descriptor.help_key, "%s", "PFAHL");
  s.descriptor.width = 560;
  s.descriptor.height = 440;
  // The order matters: Edit_Pfahlgeometrie leaves a page out by passing a smaller count, which can
  // only drop pages from the end. "Fußhalterung" therefore has to stay last.
  std::snprintf(s.pages[0].name, sizeof s.pages[0].name, "%s", "Schaft");
  std::snprintf(s.pages[1].name, sizeof s.pages[1].name, "%s", "Kopfeinspannung");
  std::snprintf(s.pages[2].name, sizeof s.pages[2].name, "%s", "Fußhalterung");
  s.pages[0].on_open = Open_Schaft;
  s.pages[0].paint = Paint_Schaft;
  s.pages[0].check = Check_Schaft;
  s.pages[1].paint = Paint_Kopfeinspannung;
  s.pages[2].paint = Paint_Fusshalterung;
  s.ready = true;
}

}  // namespace

// Returns 0 when the dialog was cancelled, with the pile as before, else the wizard's result. The
// pages write straight into the current pile, so the backup must be complete before the wizard
// starts.
int Edit_Pfahlgeometrie() {
  (void)kGeometrieRegistered;
  Geometrie_State& s = g_geometrie;
  if (!s.ready) Geometrie_Init_Pages();
  PfahlDaten& pile = *Current_Pfahl();
  if (!s.backup_held) Init_Pfahl(pile.number, &s.backup);
  s.backup_held = true;
  Copy_Pfahl(&s.backup, &pile);
  // Taken before the first paint, because painting alone can already alter the record, for
  // instance the foot level or the kind of a steel section.
  const std::string before = Pfahl_Eingabe_Stand();
  // Two pages for kMikropfahl and for steel piles, which get no "Fußhalterung"; three for the
  // rest.
  const int n = (pile.pile_kind != kMikropfahl && pile.steel_profile != 1) ? 3 : 2;
  const int result = Wizard_Dialog(&s.descriptor, n, s.pages);
  if (!result) {
    // Target first, source second, the reverse of the copy above. This also undoes what painting
    // and the page check wrote.
    Copy_Pfahl(&pile, &s.backup);
    return 0;
  }
  const PfhParam* param = Current_PfhParam();
  const BodenProfil* soil = Current_Pfahl_Boden();
  // The beam follows the pile only after a change: a rebuild rewrites the
  // section, the bedding and the supports in the document.
  if (Pfahl_Eingabe_Geaendert(before)) {
    Set_Pfahl_Laenge(&pile);
    Pfahl_Update_Querschnitt(&pile);
    Pfahl_Diskretisieren(&pile, soil);
    Set_Pfahl_Lager(&pile);
    Set_Systemrichtung(&pile);
    Update_Pfahl_System(1);
  }
  // The hints come after the rebuild, so they judge the pile as it now stands, and they run even
  // when nothing was changed.
  Pfh_Hinweis_Rammpfahl(nullptr, param, soil, &pile);
  Pfh_Hinweis_Einbindung(nullptr, param, soil, &pile);
  Pfh_Hinweis_Stahlpfahl(nullptr, param, soil, &pile);
  return result;
}
