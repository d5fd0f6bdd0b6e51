// The tab "Querschnitt" of the section editor (and page 3 of the set-up
// wizard): kind, tapering, dimensions, axis distances, reinforcement layout,
// preview at both ends and the hint which verifications the section admits.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "itools/compfile.h"
#include "itools/drawing.h"
#include "itools/drawtext.h"
#include "itools/message.h"
#include "itools/rounding.h"
#include "itools/screen.h"
#include "platform/canvas.h"
#include "platform/vukmsg.h"
#include "vank/Stbnw/stbnw2a.h"
#include "vank/editbeam_intern.h"
#include "vank/editbeam_liro.h"
#include "vank/qsoli.h"
#include "vank/vankbeam.h"
#include "vuklib/form.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_events.h"
#include "vuklib/viewarea_items.h"

using namespace editbeam_intern;

namespace {

constexpr int kQtFont = 0x1000;

// The previews at t = 0 and t = 1.
double g_qt_t[2] = {0.0, 1.0};

// The head is two strokes of 6 pixels running back from the tip at 2.6 * 0.2 = 0.52 rad, about
// 30°, to either side of the shaft. For an arrow to the right they end 5 pixels behind the tip and
// 3 above or below it.
void Arrow(int x1, int y1, int x2, int y2) {
  pxLine(x1, y1, x2, y2);
  const double a = std::atan2(y2 - y1, x2 - x1);
  for (double d : {2.6, -2.6}) {
    pxLine(x2, y2, x2 - static_cast<int>(std::lround(6 * std::cos(a + d * 0.2))),
           y2 - static_cast<int>(std::lround(6 * std::sin(a + d * 0.2))));
  }
}

// Only widens the box it is given and never resets it. The caller seeds the minima with 1e100 and
// the maxima with -1e100, and can then join several outlines by calling it once for each.
void Extents(const QuerschnittEnde& e, int n, double* y0, double* y1, double* z0, double* z1) {
  for (int i = 0; i < n; ++i) {
    *y0 = std::min(*y0, e.y[i]);
    *y1 = std::max(*y1, e.y[i]);
    *z0 = std::min(*z0, e.z[i]);
    *z1 = std::max(*z1, e.z[i]);
  }
}

// Draws the section at the position t that data points to, 0 at the start and 1 at the end; null
// counts as 0. The scale comes from the extents of both ends when the section is tapered, so the
// two previews, equal in size, show the ends in true proportion to each other. The position, in
// contrast, comes from the outline at t alone.
void Querschnitt_Preview_Item(int left, int top, int right, int bottom, void* data) {
  const AbschnittQuerschnitt* q = Get_Edit_Abschnitt();
  if (!q) return;
  const double t = std::clamp(data ? *static_cast<double*>(data) : 0.0, 0.0, 1.0);
  const int n = std::clamp(q->outline_count, 0, kMostOutlinePoints);
  if (n < 1) return;
  double y0 = 1e100, y1 = -1e100, z0 = 1e100, z1 = -1e100;
  Extents(q->start, n, &y0, &y1, &z0, &z1);
  if (q->tapered) Extents(q->end, n, &y0, &y1, &z0, &z1);
  // 50 and 40 pixels are kept free for the dimension lines and axis labels. A 300 pixel preview
  // leaves 250 by 260, so a 30 × 50 section gets min(250 / 30, 260 / 50) = 5.2 pixels per cm. The
  // lower bound 1e-6 below prevents a division by zero for an outline without width or height.
  const double w = right - left - 50, h = bottom - top - 40;
  const double dy = std::max(y1 - y0, 1e-6), dz = std::max(z1 - z0, 1e-6);
  const double m = std::min(w / dy, h / dz);
  // Centred on the outline at t.
  double ty0 = 1e100, ty1 = -1e100, tz0 = 1e100, tz1 = -1e100;
  // Point i of the start is joined to point i of the end, so both outlines must have the same
  // number of points in the same order.
  for (int i = 0; i < n; ++i) {
    const double y = q->start.y[i] + t * (q->end.y[i] - q->start.y[i]);
    const double z = q->start.z[i] + t * (q->end.z[i] - q->start.z[i]);
    ty0 = std::min(ty0, y), ty1 = std::max(ty1, y), tz0 = std::min(tz0, z), tz1 = std::max(tz1, z);
  }
  // The centre lies 20 pixels right of and 10 below the middle of the item, as the free margin is
  // mostly on the left and at the top, where the dimension lines go.
  const double cx = (left + 40 + right) / 2.0, cy = (top + 20 + bottom) / 2.0;
  const double my = (ty0 + ty1) / 2, mz = (tz0 + tz1) / 2;
  // Screen x = (y - y0) m, screen y = -(z - z0) m.
  Set_Drawing_Transform(my - cx / m, mz + cy / m, 0.0, m, -m);
  Draw_Querschnitt_At(q, t);
  // The section's origin is sent through the transform just set, which gives the pixel where the
  // two axis arrows start. It must therefore follow Set_Drawing_Transform.
  double ox = 0.0, oy = 0.0;
  Transform_To_Drawing(&ox, &oy);
  pxFgc(BLACK_CI);
  Arrow(static_cast<int>(ox), static_cast<int>(oy), static_cast<int>(ox) + 30, static_cast<int>(oy));
  Arrow(static_cast<int>(ox), static_cast<int>(oy), static_cast<int>(ox), static_cast<int>(oy) - 30);
  // Each letter is drawn twice, one pixel apart, to look bold.
  for (int k = 0; k < 2; ++k) {
    pxText(static_cast<int>(ox) + 32 + k, static_cast<int>(oy) + 4, "y", -1);
    pxText(static_cast<int>(ox) - 4 + k, static_cast<int>(oy) - 34, "z", -1);
  }
  pxFgc(Nearest_RGB_Color(24, 24, 140));
  char text[40];
  std::snprintf(text, sizeof text, "%.2f", ty1 - ty0);
  Draw_Dimension_Line(2, ty0, tz1, ty1, tz1, text, nullptr, 15);
  double za = tz0, zb = tz1;
  // For a ring the vertical dimension line shows the second diameter instead of the outline's
  // height: it is interpolated at t and laid half above and half below the middle.
  if (q->kind == kQuerschnittKreisring) {
    const double d = q->start.dimension2 + t * (q->end.dimension2 - q->start.dimension2);
    za = mz - d / 2, zb = mz + d / 2;
  }
  std::snprintf(text, sizeof text, "%.2f", zb - za);
  Draw_Dimension_Line(2, ty0, za, ty0, zb, text, nullptr, 30);
}

// Only ticking the box asks for a corner reset; clearing it requests nothing.
void Corner_Flag_Changed(int32_t value) {
  if (value) Request_Corner_Reset();
}

// The component's basic name: the identifier after its folder.
std::string Basic_Name() {
  const std::string id = Get_Component_Id();
  const size_t slash = id.find_last_of("\\/");
  return slash == std::string::npos ? id : id.substr(slash + 1);
}

// Sends the section out, runs the program and takes its answer over. The record is in cm like the
// exchange file, hence the factor 1.0 both ways. A failed run returns before the record is
// touched. Store_Liro_Section may fail with the record half changed, so the copy made just before
// it is put back. The kind changes to polygon only once the take-over has succeeded.
void Take_From_Liro(AbschnittQuerschnitt* q) {
  Set_Liro_Exchange(Basic_Name().c_str(), q, 1.0);
  if (Run_Liro_Editor("KX-Vank") != 0) return;
  AbschnittQuerschnitt copy = *q;
  if (Store_Liro_Section(q, 1.0) != 0) {
    Tool_Message("Fehler beim Importieren des Querschnittes aus kx-Liro");
    *q = copy;
    return;
  }
  q->kind = kQuerschnittPolygon;
  Update_Querschnitt_Geometrie(q);
}

// Tests the section against eight verifications and lists them, the admitted ones with a mark and
// in bold. The test runs on a temporary record, so the edited section stays in cm and unchanged.
void Show_Nachweis_Hinweis(int area, int x, int y, const AbschnittQuerschnitt* q) {
  // Codes and names belong together by index, so both arrays must be changed alike. The bending
  // design must stay first, because admitted[0] decides below about the second box.
  static const int kKinds[8] = {1, 2, 3, 4, 7, 8, 11, 17};
  static const char* const kNames[8] = {"Biegebemessung",
                                        "Rissnachweis",
                                        "Ermüdungsnachweis",
                                        "Spannungsnachweis",
                                        "Knicksicherheit",
                                        "Durchbiegung im Zustand 2 ",
                                        "Brandschutz Biegebemessung",
                                        "Brandschutz Knicksicherheit"};
  // The admissibility test works in m.
  AbschnittData d;
  Init_AbschnittData(&d);
  // The factor 0.01 turns cm into m, 30 cm into 0.30. Groups and axis distances are set one by one
  // after it, and the group count is limited first so that the loop stays within the array.
  Copy_Querschnitt_Skaliert(&d.querschnitt, q, 0.01);
  d.querschnitt.group_count = std::clamp(q->group_count, 0, kMostGroups);
  for (int k = 0; k < d.querschnitt.group_count; ++k) Copy_Bewehrungsgruppe(&d.querschnitt.groups[k], &q->groups[k], 0.01);
  d.querschnitt.a = q->a * 0.01;
  d.querschnitt.ai = q->ai * 0.01;
  bool admitted[8];
  for (int k = 0; k < 8; ++k) {
    int mode = 0;
    // A result of 0 means admitted. The answers are kept as plain flags, so the temporary record
    // can be released before anything is drawn.
    admitted[k] = Check_Nachweis_Abschnitt(&d, kKinds[k], 0, 0, &mode) == 0;
  }
  Release_AbschnittData(&d);
  const int border = Nearest_RGB_Color(100, 100, 100), back = Nearest_RGB_Color(255, 243, 213);
  // 50 pixels for heading and sentence and 18 for each of the eight lines make 194; the last line
  // stands at y + 182, still inside. A ninth verification needs this figure raised too.
  const int h = 50 + 8 * 18;
  View_Area_Add_Frame(area, x, y, x + 590, y + h, border);
  View_Area_Add_Frame(area, x + 1, y + 1, x + 589, y + h - 1, back);
  View_Area_Add_Text(area, x + 10, y + 18, "Hinweis", kQtFont | kVaBold, BLACK_CI, 0);
  View_Area_Add_Text(area, x + 10, y + 36,
                     "Mit diesem Querschnitt können an diesem Abschnitt folgende Nachweise geführt werden:", kQtFont,
                     BLACK_CI, 0);
  for (int k = 0; k < 8; ++k) Hinweis_Label(area, x + 20, y + 56 + 18 * k, admitted[k] ? 1 : 0, kNames[k]);
  // The warning applies only to the free layout, and only when a bending design is possible at
  // all. It sits 10 pixels under the first box.
  if (admitted[0] && q->layout == 9) {
    const int y2 = y + h + 10;
    View_Area_Add_Frame(area, x, y2, x + 590, y2 + 80, border);
    View_Area_Add_Frame(area, x + 1, y2 + 1, x + 589, y2 + 79, back);
    View_Area_Add_Text(area, x + 10, y2 + 18, "Achtung:", kQtFont | kVaBold, BLACK_CI, 0);
    View_Area_Add_Text(area, x + 10, y2 + 36,
                       "Die Biegebemessung wird stets ohne Beachtung der o.a. Grundbewehrung durchgeführt!", kQtFont,
                       BLACK_CI, 0);
    View_Area_Add_Text(area, x + 10, y2 + 54,
                       "Da bei Stützen die Bewehrung i.A. gleichmäßig angeordnet wird, kann bei Querschnitten mit",
                       kQtFont, BLACK_CI, 0);
    View_Area_Add_Text(area, x + 10, y2 + 72,
                       "freiem Bewehrungsbild keine Abstufung zwischen den Bewehrungsgruppen berücksichtigt werden.",
                       kQtFont, BLACK_CI, 0);
  }
}

}  // namespace

// The text starts 20 pixels to the right whether or not there is a mark, so marked and unmarked
// lines stay aligned.
void Hinweis_Label(int area, int x, int y, int emphasised, const char* text) {
  if (!text) return;
  if (emphasised) View_Area_Add_Text(area, x, y, "\006", kQtFont | kVaHalo10, BLACK_CI, 0);
  View_Area_Add_Text(area, x + 20, y, text, kQtFont | (emphasised ? kVaBold : 0), BLACK_CI, 0);
}

const Editor_Colours& Init_Editor_Colours() {
  static const Editor_Colours colours{BLACK_CI, Nearest_RGB_Color(0, 127, 207), WHITE_CI};
  return colours;
}

// A negative s.liro means not looked up yet. The answer is then kept as 0 or 1, so a program
// installed later goes unnoticed until the value is negative again.
bool Liro_Available() {
  Editbeam_State& s = Editbeam();
  if (s.liro < 0) s.liro = Section_Program_Installed() ? 1 : 0;
  return s.liro == 1;
}

// Corrects an entered axis distance in place. Below zero it becomes 0 for every kind; the upper
// limit exists for the ring only, where 1 cm must remain. With D = 100 and d = 60 the wall is 20:
// a single layer (layout 4) may lie at 19 at most, two layers with ai = 5 at 14. The difference is
// rounded before the comparison, so tiny arithmetic remainders raise no message.
void Check_Achsabstand_Aussen(double* a) {
  AbschnittQuerschnitt* q = Get_Edit_Abschnitt();
  if (!a) return;
  if (Round_Value(*a, 2) <= 0.0) *a = 0.0;
  if (!q || q->kind != kQuerschnittKreisring) return;
  const double t = (q->start.dimension1 - q->start.dimension2) / 2.0;
  if (q->layout == 4) {
    if (Round_Value(*a - (t - 1.0), 1) > 0.0) {
      *a = t - 1.0;
      Show_Hint_Message(0, "Die Bewehrung muss innerhalb des Kreisringes liegen");
    }
  } else if (Round_Value(*a - (t - q->ai - 1.0), 1) > 0.0) {
    *a = t - q->ai - 1.0;
    Show_Hint_Message(0, "Die äußere Bewehrung darf nicht innerhalb der inneren Bewehrung liegen");
  }
}

// The counterpart for the inner layer, measured from the inner face: with a wall of 20 and a = 5
// it is held to 14. The kind is not tested here, since the tab attaches this check only to the
// field it creates for a ring.
void Check_Achsabstand_Innen(double* ai) {
  AbschnittQuerschnitt* q = Get_Edit_Abschnitt();
  if (!ai) return;
  if (Round_Value(*ai, 2) <= 0.0) *ai = 0.0;
  if (!q) return;
  const double t = (q->start.dimension1 - q->start.dimension2) / 2.0;
  if (Round_Value(*ai - (t - q->a - 1.0), 1) > 0.0) {
    *ai = t - q->a - 1.0;
    Show_Hint_Message(0, "Die innere Bewehrung darf nicht ausserhalb der äußeren Bewehrung liegen");
  }
}

bool Querschnitt_Tab_Click(int area) { return View_Area_Edit(area) != 0; }

// Builds the whole tab anew from the editor state at each call. Buttons and table rows only leave
// a code in that state, which the next call takes up before or while it draws. The fields are
// bound directly to members of the edited section, so that record must stay in place as long as
// the area holds them.
void Show_Querschnitt_Tab(int area, int full) {
  Editbeam_State& s = Editbeam();
  AbschnittQuerschnitt* q = s.work;
  if (!q) return;
  // Leaving the free layout discards the groups whose coordinates were entered.
  if (q->layout != 9) {
    bool edited = false;
    for (int k = 0; k < std::clamp(q->group_count, 0, kMostGroups); ++k) edited |= q->groups[k].spare == 1;
    if (edited) {
      Init_Message();
      Fill_Message("Soll das Bewehrungsbild wirklich gewechselt, und alle");
      Fill_Message("frei definierten Bewehrungsgruppen damit glöscht werden?");
      Set_Message_Symbol(2, 1, 10, 10);
      // Yes clears the marks of all groups, so the question does not return at the next call. No
      // puts the free layout back and leaves the marks as they are.
      if (Answer_is_Yes(0)) {
        for (int k = 0; k < kMostGroups; ++k) q->groups[k].spare = 0;
      } else {
        q->layout = 9;
      }
    }
  }
  View_Area_Clear(area);
  Update_Querschnitt_Geometrie(q);
  // The code is taken out and cleared before it is acted on, so that no later call, including the
  // one this function makes to itself, repeats the action. The actions come before the first item
  // is added, and the fields below already show their result.
  const int button = s.pending_button;
  s.pending_button = 0;
  if (button == kKnopfLiro) Take_From_Liro(q);
  if (button == kKnopfNeuLinie) Request_New_Bewehrungsgruppe(1);
  if (button == kKnopfNeuPunkt) Request_New_Bewehrungsgruppe(0);
  // A polygon is never shown tapered, and with full at 0 only the start appears. Two previews of
  // 150 pixels fill 10 to 160 and 170 to 320, a single one takes 300.
  const bool tapered = full && q->tapered && q->kind != kQuerschnittPolygon;
  const int pw = tapered ? 150 : 300;
  View_Area_Add_Custom_Item(area, 10, 10, 10 + pw, 10 + pw, &g_qt_t[0], Querschnitt_Preview_Item);
  if (tapered) View_Area_Add_Text(area, 14, 24, "Unten", kQtFont | kVaBold, BLACK_CI, 0);
  // A circle needs only the first dimension and a polygon neither; fields without use are still
  // shown, but inactive.
  const bool dim1 = q->kind != kQuerschnittPolygon;
  const bool dim2 = q->kind == kQuerschnittRechteck || q->kind == kQuerschnittKreisring;
  const char* name1 = q->kind == kQuerschnittRechteck ? "b" : "D";
  const char* name2 = q->kind == kQuerschnittRechteck ? "h" : "d";
  // Adds the two dimension fields of one end. Label calls name no item, so each must directly
  // follow the field it belongs to; the suffix keeps the labels of the two ends apart.
  auto Fields = [&](int x, int y, QuerschnittEnde& e, const char* suffix) {
    // The fields are found by "Abmessung 1", "Abmessung 2 oben" ...
    char label[30];
    View_Area_Add_Text(area, x, y, name1, kQtFont, BLACK_CI, 0);
    View_Area_Add_Number_Field(area, x + 30, y, &e.dimension1, "%6.2f", kQtFont, BLACK_CI, dim1 ? Aktiv() : Inaktiv());
    std::snprintf(label, sizeof label, "Abmessung 1%s", suffix);
    View_Area_Set_Label(area, label);
    View_Area_Add_Text(area, x, y + 24, name2, kQtFont, BLACK_CI, 0);
    View_Area_Add_Number_Field(area, x + 30, y + 24, &e.dimension2, "%6.2f", kQtFont, BLACK_CI,
                               dim2 ? Aktiv() : Inaktiv());
    std::snprintf(label, sizeof label, "Abmessung 2%s", suffix);
    View_Area_Set_Label(area, label);
  };
  Fields(10, 330, q->start, "");
  if (tapered) {
    View_Area_Add_Custom_Item(area, 170, 10, 320, 160, &g_qt_t[1], Querschnitt_Preview_Item);
    View_Area_Add_Text(area, 174, 24, "Oben", kQtFont | kVaBold, BLACK_CI, 0);
    Fields(170, 330, q->end, " oben");
  }
  int x = 340;
  int y = 20;
  if (q->kind == kQuerschnittPolygon) {
    View_Area_Add_Image_Button(area, 10, 390, 140, 30, "button_kx_liro.bmp", 0, -1, 0, "KX-Liro aufrufen",
                               kKnopfLiro, &s.pending_button, Liro_Available() ? Aktiv() : Inaktiv());
    View_Area_Set_Label(area, "KX-Liro aufrufen");
  }
  View_Area_Add_Text(area, x, y, "Querschnitt", kQtFont | kVaBold, BLACK_CI, 0);
  static const char* const kKindNames[4] = {"Rechteck", "Kreis", "Kreisring", "KX-Liro"};
  static const int kKindCodes[4] = {kQuerschnittRechteck, kQuerschnittKreis, kQuerschnittKreisring, kQuerschnittPolygon};
  // Without the program the polygon kind cannot be chosen, though a section that already is a
  // polygon keeps its kind.
  for (int k = 0; k < 4; ++k) {
    View_Area_Add_Choice_Field(area, x + 10, y + 20 + 18 * k, kKindNames[k], kQtFont, BLACK_CI, kKindCodes[k], &q->kind,
                               k == 3 && !Liro_Available() ? Inaktiv() : Aktiv());
  }
  View_Area_Add_Check_Box(area, x + 160, y + 20, "gevoutet", kQtFont, BLACK_CI, &q->tapered,
                          full && q->kind != kQuerschnittPolygon ? Aktiv() : Inaktiv());
  y += 110;
  const bool free_layout = q->layout == 9;
  View_Area_Add_Text(area, x, y, "Stahlachsabstand", kQtFont | (free_layout ? 0 : kVaBold),
                     free_layout ? Form_Inactive_Colour() : BLACK_CI, 0);
  if (q->kind == kQuerschnittKreisring) {
    View_Area_Add_Text(area, x + 10, y + 22, "d", kQtFont, BLACK_CI, 0);
    View_Area_Add_Text(area, x + 18, y + 26, "s,a", 0x1002, BLACK_CI, 0);
    View_Area_Add_Number_Field(area, x + 50, y + 22, &q->a, "%5.1f", kQtFont, BLACK_CI, Aktiv());
    View_Area_Set_Label(area, "ds,a");
    View_Area_Set_Item_Callback(area, Check_Achsabstand_Aussen);
    View_Area_Add_Text(area, x + 110, y + 22, "cm", kQtFont, BLACK_CI, 0);
    View_Area_Add_Text(area, x + 10, y + 44, "d", kQtFont, BLACK_CI, 0);
    View_Area_Add_Text(area, x + 18, y + 48, "s,i", 0x1002, BLACK_CI, 0);
    View_Area_Add_Number_Field(area, x + 50, y + 44, &q->ai, "%5.1f", kQtFont, BLACK_CI,
                               q->layout == 1 ? Aktiv() : Inaktiv());
    View_Area_Set_Label(area, "ds,i");
    View_Area_Set_Item_Callback(area, Check_Achsabstand_Innen);
    View_Area_Add_Text(area, x + 110, y + 44, "cm", kQtFont, BLACK_CI, 0);
  } else {
    View_Area_Add_Text(area, x + 10, y + 22, "d", kQtFont, BLACK_CI, 0);
    View_Area_Add_Text(area, x + 18, y + 26, "s", 0x1002, BLACK_CI, 0);
    View_Area_Add_Number_Field(area, x + 50, y + 22, &q->a, "%5.1f", kQtFont, BLACK_CI, Aktiv());
    View_Area_Set_Label(area, "ds");
    View_Area_Set_Item_Callback(area, Check_Achsabstand_Aussen);
    View_Area_Add_Text(area, x + 110, y + 22, "cm", kQtFont, BLACK_CI, 0);
  }
  // The layout follows the kind.
  if (q->kind == kQuerschnittRechteck) {
    if (q->layout == 4) q->layout = 1;
    if (q->layout == 0 || q->layout == 9) q->strengthened_corners = 0;
  } else if (!(q->kind == kQuerschnittKreisring && q->layout == 4)) {
    if (q->layout == 0 || q->layout == 2 || q->layout == 3 || q->layout == 4) q->layout = 1;
    q->strengthened_corners = 0;
  }
  y += 70;
  View_Area_Add_Text(area, x, y, "Bewehrungsbild", kQtFont | kVaBold, BLACK_CI, 0);
  struct Layout {
    int code;
    const char* label;
    bool offered;
  };
  const bool rect = q->kind == kQuerschnittRechteck, ring = q->kind == kQuerschnittKreisring;
  const Layout layouts[6] = {{0, "Eckbewehrung", rect},
                             {1, ring ? "zweilagig" : "Umlaufbewehrung", true},
                             {2, "parallel y-Achse", rect},
                             {3, "parallel z-Achse", rect},
                             {4, "einlagig", ring},
                             {9, "frei", true}};
  // The position advances only for offered layouts, so the list has no gaps: a rectangle shows
  // five rows, a ring three, a circle or polygon two. The ring's second line of text takes 14
  // pixels more.
  int ly = y + 20;
  for (const Layout& l : layouts) {
    if (!l.offered) continue;
    View_Area_Add_Choice_Field(area, x + 10, ly, l.label, kQtFont, BLACK_CI, l.code, &q->layout, Aktiv());
    if (l.code == 1 && ring) {
      ly += 14;
      View_Area_Add_Text(area, x + 30, ly, "(aussen und innen)", kQtFont, BLACK_CI, 0);
    }
    ly += 18;
  }
  if (rect) {
    const bool on = q->layout == 1 || q->layout == 2 || q->layout == 3;
    View_Area_Add_Check_Box(area, x + 160, y + 20, "mit verstärkten", kQtFont, BLACK_CI, &q->strengthened_corners,
                            on ? Aktiv() : Inaktiv());
    View_Area_Set_Item_Callback(area, Corner_Flag_Changed);
    View_Area_Add_Text(area, x + 180, y + 38, "Ecken", kQtFont | (q->strengthened_corners ? kVaBold : 0), BLACK_CI,
                       0);
  }
  Sync_Bewehrungsgruppen_Table(area);
  if (s.group_row_coordinates > 0) {
    // The row's coordinates button: the dialog, then the tab anew.
    const int row = s.group_row_coordinates - 1;
    // The state holds the row plus one, with 0 for none. It is cleared before the dialog,
    // otherwise the call below would open it again without end. That call draws the complete tab,
    // so the return is needed to keep the remaining items from being added twice.
    s.group_row_coordinates = 0;
    if (Edit_Bewehrungsgruppe_Koordinaten(row)) {
      Show_Querschnitt_Tab(area, full);
      return;
    }
  }
  // The table takes 20 pixels per group: three groups end at 530 and push the hint down to 570,
  // while without groups the hint stays at its least height of 530.
  const int table_bottom = 440 + 20 * std::max(q->group_count, 0) + 30;
  if (free_layout) {
    // At kMostGroups both buttons go inactive, so no request for a further group can come from
    // here.
    const bool room = q->group_count < kMostGroups;
    View_Area_Add_Image_Button(area, 10, table_bottom, 40, 24, "button_neu_lbew_active.bmp", 0, -1, 0,
                               "Bewehrungsgruppe vom\nTyp Linenbewehrung\nanlegen", kKnopfNeuLinie, &s.pending_button,
                               room ? Aktiv() : Inaktiv());
    View_Area_Set_Label(area, "neue Linienbewehrung");
    View_Area_Add_Image_Button(area, 60, table_bottom, 40, 24, "button_neu_pbew_active.bmp", 0, -1, 0,
                               "Bewehrungsgruppe vom\nTyp Punktbewehrung\nanlegen", kKnopfNeuPunkt, &s.pending_button,
                               room ? Aktiv() : Inaktiv());
    View_Area_Set_Label(area, "neue Punktbewehrung");
  }
  Show_Nachweis_Hinweis(area, full ? 10 : 0, std::max(530, table_bottom + 40), q);
  View_Area_Refresh(area);
}
