/*
 * Draws a steel pile section on the screen and in the print list and writes its description. Both
 * drawing paths turn the pile's section data into the one shared record through
 * Build_Pfahl_Stahlquerschnitt, so a record is valid until the next build. View-area items are
 * drawn later through the callback Draw_Querschnitt_Item; the module therefore keeps its own
 * copies of their sections, one unkeyed and one for each key. The axes flag is shared too:
 * Draw_Fitted reads the value set last. Dimensions pass through in m, while the record and the
 * drawing scales work in mm.
 */
#include "pfahl1/pfhqdraw.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "itools/drawing.h"
#include "itools/drawtext.h"
#include "itools/ioliwrt.h"
#include "itools/message.h"
#include "itools/numwords.h"
#include "itools/oliplot.h"
#include "itools/oliplot_colour.h"
#include "itools/oliplot_marks.h"
#include "itools/rounding.h"
#include "itools/textfile.h"
#include "pfahl1/pfhquer.h"
#include "platform/canvas.h"
#include "platform/vukstate.h"
#include "steel/stdraw.h"
#include "steel/stglue.h"
#include "steel/stmaterial.h"
#include "steel/stwerte.h"
#include "vuklib/viewarea_items.h"

namespace {

constexpr double kPfhqdrawPi = 3.141592653589793;
// Must stay in ascending order, since Print_Pfahl_Querschnitt takes the first scale that fits as
// the largest picture.
constexpr double kScales[] = {5, 10, 25, 50, 75, 100, 125, 150, 175, 200, 250, 300, 350, 400, 500, 750, 1000, 1500};
constexpr int kInsideFillCode = 43;
// Print colours 125, 125, 255 and 30, 30, 255 of the drawing's table.
constexpr int kPrintFill = 5, kPrintOutline = 6;

struct KeyedCopy {
  int key;
  PfhStahlProfil section;
};

struct QDrawState {
  Querschnittsbeschreibung record = {};
  int check = 0;
  PfhStahlProfil item_copy = {};
  // Held by pointer so that a copy keeps its address when the vector grows; view-area items are
  // given that address. Reset frees the copies, and the addresses end with them.
  std::vector<std::unique_ptr<KeyedCopy>> keyed;
  int axes = 0;
  void Reset() { *this = QDrawState{}; }
};
QDrawState g_pfhqdraw_state;
const int kPfhqdrawRegistered = Register_State_Reset([] { g_pfhqdraw_state.Reset(); });

bool Is_Pile_Shape(int kind) { return kind == kPfhProfilI || kind == kPfhProfilMSH || kind == kPfhProfilRohr; }

// Width and height are in m and rounded to one decimal, so 0.04 m counts as no size and 0.06 m as
// 0.1. The screen functions test this before they divide by the size.
bool Sized(double b, double h) { return Round_Value(b, 1) != 0.0 && Round_Value(h, 1) != 0.0; }

int Lightened(int packed, double percent) {
  int r, g, b;
  Unpack_Rgb(packed, &r, &g, &b);
  Adjust_Rgb_Lightness(&r, &g, &b, percent);
  return Pack_Rgb(r, g, b);
}

// The section at (x, y) in pixels with its axis cross when the flag is set.
void Draw_Fitted(const PfhStahlProfil* s, double x, double y, double scale, double b, double h) {
  Draw_Pfahl_Querschnitt_Screen(s, x, y, scale);
  if (!g_pfhqdraw_state.axes) return;
  // x and y are already pixels, so the transform is set back before the cross is drawn. The cross
  // is given the section's size in pixels plus 20: 0.3 m at 0.5 pixels per mm gives 150 + 20 =
  // 170.
  Set_Drawing_Transform(0, 0, 0, 1, 1);
  pxFgc(Nearest_RGB_Color(0, 98, 0));
  Set_Drawing_Line_Width(2);
  Draw_Axis_Cross(x, y, "X", "", b * 1000 * scale + 20, h * 1000 * scale + 20, 0.0, 1.0);
}

}  // namespace

int Pfahl_Stahlguete_Index(int code) {
  static constexpr int kIndex[] = {0, 1, 2, 4, 8, 5, 9, 7, 11};  // codes 5 .. 13
  // Code 9, for example, reads kIndex[4] and gives 8. Together with the three codes below, the
  // table uses each index from 0 to 11 once; other codes give -1.
  if (code >= 5 && code <= 13) return kIndex[code - 5];
  if (code == 32) return 3;
  if (code == 33) return 6;
  if (code == 34) return 10;
  return -1;
}

const Querschnittsbeschreibung* Build_Pfahl_Stahlquerschnitt(const PfhStahlProfil* s) {
  (void)kPfhqdrawRegistered;
  if (!s || !Is_Pile_Shape(s->shape_kind)) return nullptr;
  // The caller gets a pointer to this shared record and must finish with it before the next build,
  // which starts by initialising it again.
  Querschnittsbeschreibung* r = &g_pfhqdraw_state.record;
  Init_Querschnittsbeschreibung(r);
  r->kind = s->typed ? 1 : 0;
  r->shape = s->shape_kind == kPfhProfilI ? kQfI : s->shape_kind == kPfhProfilMSH ? kQfRechteck : kQfRohr;
  std::snprintf(r->name, sizeof r->name, "%s", s->profile_name);
  // A typed section takes its values from the profile database by name; otherwise they come from
  // the pile's own dimensions.
  if (s->typed) {
    Profil_Verweis ref;
    Get_Profil_Datenbank_Status(&ref);
    Set_Profil_Verweis_Name(&ref, r->name);
    Set_Querschnitt_From_Profil(&ref, r);
  } else {
    const Pfh_Querschnittswerte v = Get_Pfh_Querschnittswerte(s);
    // The section values are in cm and the record in mm, hence the factor 10.
    r->h = v.h * 10;
    if (s->shape_kind == kPfhProfilRohr) {
      r->tw = v.t_f * 10;
    } else {
      r->tw = v.t_w * 10, r->bo = r->bu = v.b * 10, r->to = r->tu = v.t_f * 10;
    }
  }
  Clear_Stahlparameter(&r->material);
  r->material.index = Pfahl_Stahlguete_Index(s->grade_code);
  // Has to follow the dimensions above, because the plate thickness passed to the material check
  // is taken from the record.
  Check_Stahlparameter(&r->material, Get_Querschnitt_Blechdicke(r), nullptr, 0, "");
  g_pfhqdraw_state.check = Check_Querschnittsbeschreibung(r, nullptr, 0, "");
  return r;
}

// Belongs to the last section that was built; a call that returned null leaves the older result in
// place.
int Pfahl_Stahlquerschnitt_Check() { return g_pfhqdraw_state.check; }

void Draw_Pfahl_Querschnitt_Screen(const PfhStahlProfil* s, double x, double y, double scale) {
  const Querschnittsbeschreibung* r = Build_Pfahl_Stahlquerschnitt(s);
  if (!r) return;
  Section_View_Params p;
  Init_Section_View_Params(&p);
  p.x0 = static_cast<int>(std::lround(x));
  p.y0 = static_cast<int>(std::lround(y));
  p.scale = scale;
  p.fill_colour = Nearest_RGB_Color(125, 125, 255);
  p.line_width = 1;
  p.line_colour = Nearest_RGB_Color(30, 30, 255);
  p.section = r;
  // The screen angle is in degrees; the print function below uses radians for the same two
  // positions.
  p.rotation = s->turned ? 0.0 : 90.0;
  Init_Screen_Colours();
  // A hollow section with a closed foot gets a lighter shade of the fill colour as its background,
  // so that it differs from an open one.
  if (Is_Hohlprofil_Kind(s->shape_kind) && s->closed_foot)
    Set_Screen_Background(Change_Colour_Lightness(p.fill_colour, 20));
  Draw_Stahlquerschnitt(&p, 0);
}

void Get_Pfahl_Querschnitt_Abmessungen(const PfhStahlProfil* s, double* width, double* height) {
  double b = 0, h = 0;
  if (s && Is_Pile_Shape(s->shape_kind)) {
    const Pfh_Querschnittswerte v = Get_Pfh_Querschnittswerte(s);
    h = v.h * 0.01;
    // A pipe is as wide as it is high. For a null section or another shape both sizes stay 0,
    // which callers take as nothing to draw.
    b = s->shape_kind == kPfhProfilRohr ? h : v.b * 0.01;
  }
  if (width) *width = b;
  if (height) *height = h;
}

void Draw_Querschnitt_Item(int x0, int y0, int x1, int y1, void* data) {
  const auto* s = static_cast<const PfhStahlProfil*>(data);
  double b, h;
  Get_Pfahl_Querschnitt_Abmessungen(s, &b, &h);
  if (!Sized(b, h)) return;
  // Pixels per mm, the smaller ratio so that both directions fit: a box of 200 by 100 pixels and a
  // section of 0.4 by 0.4 m give min(0.5, 0.25) = 0.25.
  const double scale = std::min((x1 - x0) / (b * 1000), (y1 - y0) / (h * 1000));
  const double x = x0 + std::round((x1 - x0) / 2.0);
  Draw_Fitted(s, x, y0, scale, b, h);
}

void Add_Querschnitt_Item(int area, const PfhStahlProfil* s, int x, int y, int width, int height, int axes) {
  if (!s) return;
  // The item is drawn after this call has returned, so it gets the module's copy and not the
  // caller's section. There is one such copy, and the next call overwrites it; sections shown side
  // by side need the keyed function.
  Init_Pfh_Stahlprofil(&g_pfhqdraw_state.item_copy);
  Copy_Pfh_Stahlprofil(&g_pfhqdraw_state.item_copy, s);
  double b, h;
  Get_Pfahl_Querschnitt_Abmessungen(&g_pfhqdraw_state.item_copy, &b, &h);
  if (!Sized(b, h)) return;
  g_pfhqdraw_state.axes = axes;
  View_Area_Add_Custom_Item(area, x, y, x + width, y + height, &g_pfhqdraw_state.item_copy, Draw_Querschnitt_Item);
}

void Add_Querschnitt_Item_Keyed(int area, const PfhStahlProfil* s, int x, int y, int width, int height, int axes,
                                int key) {
  if (!s) return;
  KeyedCopy* copy = nullptr;
  // A known key reuses its copy, so items added earlier under that key show the new section as
  // well.
  for (auto& k : g_pfhqdraw_state.keyed)
    if (k->key == key) copy = k.get();
  if (!copy) {
    g_pfhqdraw_state.keyed.push_back(std::make_unique<KeyedCopy>());
    copy = g_pfhqdraw_state.keyed.back().get();
    copy->key = key;
  }
  Init_Pfh_Stahlprofil(&copy->section);
  Copy_Pfh_Stahlprofil(&copy->section, s);
  double b, h;
  Get_Pfahl_Querschnitt_Abmessungen(&copy->section, &b, &h);
  if (!Sized(b, h)) return;
  g_pfhqdraw_state.axes = axes;
  View_Area_Add_Custom_Item(area, x, y, x + width, y + height, &copy->section, Draw_Querschnitt_Item);
}

void Draw_Pfahl_Querschnitt_At(const PfhStahlProfil* s, double x, double y, double length, int axes) {
  double b, h;
  Get_Pfahl_Querschnitt_Abmessungen(s, &b, &h);
  if (!Sized(b, h)) return;
  // Must come before Draw_Fitted, which resets the transform when the axes are drawn.
  Transform_To_Drawing(&x, &y);
  g_pfhqdraw_state.axes = axes;
  // length is the number of pixels for 1 m: 200 gives 0.2 pixels per mm, and a width of 0.3 m
  // becomes 60 pixels.
  Draw_Fitted(s, x, y, length * 0.001, b, h);
}

double Print_Pfahl_Querschnitt(FILE* file, const PfhStahlProfil* s, double width_cm, double height_cm) {
  double b, h;
  Get_Pfahl_Querschnitt_Abmessungen(s, &b, &h);
  // The largest ratio of space to size the section allows; a section
  // without size allows none.
  double m = 0.0;
  if (b > 0.0 && h > 0.0) {
    const double r = std::min(width_cm / b, height_cm / h);
    for (double candidate : kScales) {
      // 100/candidate is the paper size in cm of 1 m. For a 0.4 m square section in a 6 cm space r
      // is 15: 1:5 needs 20 and fails, 1:10 needs 10 and is taken. An exact fit does not count and
      // moves on to the next scale.
      if (100.0 / candidate < r) {
        m = candidate;
        break;
      }
    }
  }
  if (m == 0.0) {
    Tool_Message_On_Channel(0, "%s",
                            "Benötigter Maßstab für Darstellung in der Druckliste zu klein!\n"
                            "  -> Geometriedaten überprüfen und korrigieren.");
    return 0.0;
  }
  // Reaching this line means that b and h are positive, which holds for a non-null pile shape
  // alone, so neither s nor the record is null here.
  const Querschnittsbeschreibung* record = Build_Pfahl_Stahlquerschnitt(s);
  const bool turned = s->turned != 0;
  const double rotation = turned ? 0.0 : kPfhqdrawPi / 2;
  Oli_Print_Table_Line(file, "Querschnitt, Maßstab 1:%.0f", m);
  // Half the section in mm plus a margin of 5 mm on paper. At 1:10 a width of 0.4 m gives 200 + 50
  // = 250 mm, which the factor 0.1/m turns into 2.5 cm.
  const double wx = 500 * b + 5 * m, wy = 500 * h + 5 * m;
  OliPlot_Begin_Uniform(file, -wx, -wy, wx, wy, 0.1 / m, rotation, nullptr);
  OliPlot_Set_Text_Angle(rotation);
  Section_Print_Params p;
  Init_Section_Print_Params(&p);
  p.x = 0.0;
  p.y = -500 * h;
  p.scale = 10 * m;  // mm of the section per cm of paper
  p.fill_colour = kPrintFill;
  p.outline_colour = kPrintOutline;
  p.pen = 1;
  p.section = record;
  Init_Print_Colours();
  if (Is_Hohlprofil_Kind(s->shape_kind) && s->closed_foot)
    Set_Print_Background(Lightened(Pack_Rgb(125, 125, 255), 15), kInsideFillCode);
  Print_Stahlquerschnitt(&p, file, 0, 0, 0);
  OliPlot_Arrow_Labelled(0, 0, "y", "x", 0.5, turned ? kPfhqdrawPi / 2 : kPfhqdrawPi);
  Print_To_File(file, " -1\n");
  return turned ? b * m : h * m;
}

void Print_Pfahl_Querschnitt_Text(FILE* file, const PfhStahlProfil* s) {
  if (!s) return;
  const char* grade = Get_Stahlguete_Kurzname(s->grade_code);
  if (s->typed) {
    Oli_Print_Text(file, "Profil ╬b%s╬r, Stahlgüte ╬b%s╬r", s->profile_name, grade);
  } else {
    const char* text = s->shape_kind == kPfhProfilMSH ? "Typisiertes MSH-Profil"
                       : s->shape_kind == kPfhProfilI ? "Typisiertes I-Profil"
                       : s->shape_kind == kPfhProfilRohr ? "Typisiertes R-Profil"
                                                         : nullptr;
    // No text for another shape, and nothing else about it.
    if (!text) return;
    Oli_Print_Text(file, "╬b%s╬r, Stahlgüte ╬b%s╬r", text, grade);
  }
  if (Is_Hohlprofil_Kind(s->shape_kind))
    Oli_Print_Text(file, "  am Fuß ╬b%s╬r", s->closed_foot ? "geschlossen" : "offen");
  // The name already identifies a typed section, so dimensions are written for the others alone.
  if (s->typed) return;
  const Pfh_Querschnittswerte v = Get_Pfh_Querschnittswerte(s);
  // The values are in cm and printed in mm. A pipe needs one diameter and one thickness, the other
  // shapes two sizes and two thicknesses.
  switch (s->shape_kind) {
    case kPfhProfilMSH:
      Oli_Print_Text(file, "Abmessungen %.0f/%.0f mm", v.h * 10, v.b * 10);
      Oli_Print_Text(file, "Blechdicken %.0f/%.0f mm", v.t_f * 10, v.t_w * 10);
      break;
    case kPfhProfilRohr:
      Oli_Print_Text(file, "Durchmesser %.0f mm", v.h * 10);
      Oli_Print_Text(file, "Blechdicke  %.0f mm", v.t_w * 10);
      break;
    case kPfhProfilI:
      Oli_Print_Text(file, "Höhe          %3.0f mm", v.h * 10);
      Oli_Print_Text(file, "Breite        %3.0f mm", v.b * 10);
      Oli_Print_Text(file, "Flanschdicke  %3.0f mm", v.t_f * 10);
      Oli_Print_Text(file, "Stegdicke     %3.0f mm", v.t_w * 10);
      break;
  }
}
