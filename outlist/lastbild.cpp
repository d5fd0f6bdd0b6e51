/*
 * Draws single loads as small pictures of the beam chain and sets them side by side in rows. A
 * load part is split into its components in two views; Place_Lastbild measures the picture, finds
 * its place in the row, writes the caption and draws the system, and the arrows and dimension
 * lines follow in the same world coordinates. g_lastbild keeps the open picture, the arrow factor
 * and the row position between these calls. A picture stays open for the load after the system is
 * drawn, and the next call of Draw_Lastbild_System ends it, whatever its mode.
 */
#include "outlist/lastbild.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "bexacalc/beammember.h"
#include "bexalib/system0.h"
#include "itools/ioliwrt.h"
#include "itools/olidim.h"
#include "itools/oliload.h"
#include "itools/oliplot.h"
#include "itools/oliplot_colour.h"
#include "itools/oliplot_marks.h"
#include "outlist/lastdaten.h"
#include "outlist/lasttab.h"
#include "outlist/olisel.h"
#include "outlist/outlist.h"
#include "platform/olilayout.h"
#include "platform/vukstate.h"
#include "resview/outkeys.h"
#include "tarvextr/actions/loadcase.h"

namespace {

constexpr double kLastbildPi = 3.14159265358979323846;
// Support values below -0.001 count as fixed and those above 0.001 as springs.
constexpr double kLastbildLimit = 0.001;
constexpr double kPageWidth = 18.0;

struct Lastbild_State {
  // Set when a picture is begun, cleared when its closing -1 is due.
  int picture_open = 0;
  double k = 0.0;            // arrow factor
  // Left margin of the next picture in the current row.
  double row_x = 0.0;        // cm
  // Stored output position at the start of the row, to which its further pictures return; -1
  // before the first row.
  int row_slot = -1;
  int punkt_counter = 0, punkt_row = 0;
  void Reset() { *this = Lastbild_State{}; }
};
Lastbild_State g_lastbild;
const int kLastbildRegistered = Register_State_Reset([] { g_lastbild.Reset(); });

// Length of the chain's sections and the shortest of them.
bool Chain_Measures(double* total, double* shortest) {
  *total = 0.0;
  *shortest = 1e100;
  int n = 0;
  // Stops before the last section, which just marks the end node. For lengths 2, 2, 0 the total is
  // 4 and the shortest 2; counting the last would make the shortest 0.
  for (const Abschnitt* a = First_Abschnitt(); a && a->next; a = a->next) {
    *total += a->length;
    *shortest = std::min(*shortest, a->length);
    ++n;
  }
  // The total is a divisor in the scale, so a chain of practically no length is refused.
  return n > 0 && *total >= 0.001;
}

void Node_Symbols(FILE* file, const Lastbild_Frame& f, double y, double s) {
  double node_y = y;
  // Unlike the measuring loop this one includes the last section, because the end node can have a
  // support too.
  for (const Abschnitt* r = First_Abschnitt(); r; r = r->next) {
    // The symbol records 34 and 35 take cm of paper, whereas OliPlot_Line takes metres; hence both
    // node_y and paper_y.
    const double paper_y = node_y * s;
    const double* v = r->member ? r->member->support.values : nullptr;
    if (v) {
      char vertical = '0';
      if (v[2] < -kLastbildLimit) {
        vertical = 'v';
      } else if (v[2] > kLastbildLimit) {
        std::fprintf(file, "35 %f %f %f %f %s\n", 1.01, paper_y, 0.4, 0.0, "P-Feder");
        std::fprintf(file, "35 %f %f %f %f %s\n", f.column_b, paper_y, 0.4, 0.0, "P-Feder");
      }
      // View A: lateral Y, rotation about X; view B: lateral X, rotation about Y.
      const struct {
        bool shown;
        double column, axis, lateral, rotation;
      } views[2] = {{f.view_a != 0, 1.01, f.column_a / s, v[1], v[3]}, {f.view_b != 0, f.column_b, f.column_b / s, v[0], v[4]}};
      for (const auto& w : views) {
        if (!w.shown) continue;
        // One letter per fixed direction: with v[2] and v[1] at -1 and the rest 0, view A gets vh0
        // and view B v00. A code of 000 draws nothing.
        const char code[4] = {vertical, w.lateral < -kLastbildLimit ? 'h' : '0', w.rotation < -kLastbildLimit ? 'm' : '0',
                              '\0'};
        if (std::strcmp(code, "000") != 0) std::fprintf(file, "34 %f %f %s\n", w.column, paper_y, code);
        if (w.lateral > kLastbildLimit)
          std::fprintf(file, "35 %f %f %f %f %s\n", w.column, paper_y, 0.4, 270.0, "P-Feder");
        if (w.rotation > kLastbildLimit)
          std::fprintf(file, "35 %f %f %f %f %s\n", w.column, paper_y, 0.4, 0.0, "M-Feder");
        // A node free in this view gets a dashed line across the axis, 0.3 cm to either side; at
        // 1.25 cm per m that is 0.24 m.
        if (std::fabs(v[2]) <= kLastbildLimit && w.lateral == 0.0 && w.rotation == 0.0) {
          std::fprintf(file, " 38 %d %s %d\n", 2, "0.1 0.1", 0);
          std::fprintf(file, " 4 %d\n", 1);
          OliPlot_Line(w.axis - 0.3 / s, node_y, w.axis + 0.3 / s, node_y);
        }
      }
    }
    node_y += r->length;
  }
}

}  // namespace

void Draw_Lastbild_System(FILE* file, Lastbild_Frame* frame) {
  (void)kLastbildRegistered;
  Lastbild_Frame& f = *frame;
  f.top = 0.0;
  // Done before the mode is looked at, so that measuring the next picture also ends the previous
  // one.
  if (g_lastbild.picture_open) {
    if (file) std::fprintf(file, " -1\n");
    g_lastbild.picture_open = 0;
  }
  // Zeroed before the early returns: a caller recognises a picture that could not be measured by
  // its scale of 0.
  f.scale = f.left = f.column_a = f.column_b = f.gap = f.bottom = 0.0;
  if (f.mode == kLastbildClose) return;
  double total = 0.0, shortest = 0.0;
  if ((!f.view_a && !f.view_b) || !Chain_Measures(&total, &shortest)) return;
  const bool both = f.view_a && f.view_b;
  const double w = both ? 6.5 : 4.0;
  // The chain is 5 cm high whatever its length, so 4 m give 1.25 cm per m.
  const double s = 5.0 / total;
  // Lengths 4 and 0 give 5 cm, limited to 1. A shortest section of 0.5 m in 12.5 m gives 0.2,
  // which shrinks the arrows accordingly.
  g_lastbild.k = std::min(shortest * s, 1.0);
  f.scale = s;
  f.left = 1.0;
  f.column_a = 1.0;
  // A single view stands at 1 cm whichever it is; view B moves to 3.5 cm when both are drawn.
  f.column_b = both ? 3.5 : 1.0;
  f.gap = 2.0;
  f.bottom = 0.0;
  f.top = 5.0;
  if (f.mode == kLastbildMeasure || !file) return;

  // World y is the depth below the head (the head at the top of the
  // picture, as in the system sketch): the window runs from below the foot
  // (y0) up to above the head (y1), with room there for the arrow and value
  // of a load on the head, and below the foot for an axial load in the
  // lowest tenth of the pile.
  const double above = 0.5 + g_lastbild.k;
  const double below = Punktlast_Near_End() ? 0.5 + g_lastbild.k : 0.5;
  // Paper cm divided by s give metres. With both views, 4 m of beam, k = 1 and no load near the
  // foot, the window runs from -0.8 to 4.4 across and from 4.4 to -1.2 in depth.
  const double x0 = -1.0 / s, x1 = (w - 1.0) / s, y0 = total + below / s, y1 = -above / s;
  std::fprintf(file, "#LIBMASK\n%%FONT%%\\LagerMask.oli\n");
  OliPlot_Begin_Uniform(file, x0, y0, x1, y1, s, 0.0, nullptr);
  OliPlot_Set_Colour_Output(1);
  g_lastbild.picture_open = 1;
  std::fprintf(file, " 4 %d\n", 1);
  OliPlot_Rectangle(x0, y0, x1, y1);
  const double xa = f.column_a / s, xb = f.column_b / s;
  if (f.view_a) {
    std::fprintf(file, " 4 %d\n", 2);
    OliPlot_Line(xa, 0.0, xa, total);
  }
  if (f.view_b) {
    std::fprintf(file, " 4 %d\n", 2);
    OliPlot_Line(xb, 0.0, xb, total);
  }
  if (Get_Skizze_Switch()) {
    OliPlot_Set_Colour(Pack_Rgb(0, 98, 0));
    if (f.view_a) OliPlot_Arrow_Labelled(0.0, 0.0, "Z", "Y", 0.5, kLastbildPi / 2.0);
    if (f.view_b) OliPlot_Arrow_Labelled(xa + xb, 0.0, "X", "Z", 0.5, 0.0);
    OliPlot_Set_Colour(Get_Result_Colours().black);
  }
  Node_Symbols(file, f, 0.0, s);
}

double Lastbild_Arrow_Factor() { return g_lastbild.k; }

// The caller sets the views beforehand. The first pass just measures, since row break, reserved
// space and caption must be settled before the drawing begins.
void Place_Lastbild(Lastbild_Frame* frame, int* counter, int* row_started, const Lastfall* load_case) {
  FILE* file = Lastbild_File();
  frame->mode = kLastbildMeasure;
  Draw_Lastbild_System(file, frame);
  if (*row_started) {
    ++*counter;
    // Two views need 6.5 cm, so a start beyond 11.5 cm breaks the row: 0 and 6.9 fit, 13.8 does
    // not. A single view needs 4 cm and fits at 0, 4.4, 8.8 and 13.2.
    if (g_lastbild.row_x > kPageWidth - (frame->left + frame->column_b + frame->gap)) {
      g_lastbild.row_x = 0.0;
      Oli_Free_Position(g_lastbild.row_slot);
      g_lastbild.row_slot = Oli_Store_Position(file);
    } else {
      // Back to the height where the row began, so that the picture stands beside its neighbour
      // and not below it.
      Oli_Return_To_Position(file, g_lastbild.row_slot);
    }
  } else {
    *counter = 1;
    // The first picture of a walk begins a fresh row and is numbered 1.
    g_lastbild.row_x = 0.0;
    Oli_Free_Position(g_lastbild.row_slot);
    g_lastbild.row_slot = Oli_Store_Position(file);
    *row_started = 1;
  }
  OLI_reserveSpaceCM(file, static_cast<float>(frame->top + 2.0 - frame->bottom));
  OLI_setMarginsCM(file, 1, static_cast<float>(g_lastbild.row_x), 0.0f);
  if (Is_Imperfektion_Lastfall(load_case))
    Oli_Print_Text(file, "\316bImperfektion %d\316r \316S(Bild %d)\316r", Imperfektion_Index_Of_Number(load_case),
                   *counter);
  else
    Oli_Print_Text(file, "\316bLastfall %d\316r \316S(Bild %d)\316r", load_case ? load_case->head.number : 0, *counter);
  frame->mode = kLastbildDraw;
  Draw_Lastbild_System(file, frame);
  // The step adds 0.4 cm of space to the width used in the row check.
  g_lastbild.row_x += frame->left + frame->column_b + 0.4 + frame->gap;
}

// The row offset and the stored position can stay, because Place_Lastbild renews both when
// punkt_row is 0.
void Reset_Punktlast_Bilder() {
  g_lastbild.punkt_counter = 0;
  g_lastbild.punkt_row = 0;
}

namespace {

// One picture of a single load of one kind.
void Draw_Punktlast_Teil(const Oli_Punktlast& p) {
  FILE* file = Lastbild_File();
  Oli_Ensure_Contents_Entry(file);
  const double rad = p.angle * kLastbildPi / 180.0;
  const double c = std::cos(rad), sa = std::sin(rad);
  double fa = 0.0, ma = 0.0, fb = 0.0, mb = 0.0, factor_a = 0.0, factor_b = 0.0;
  bool has_a = false, has_b = false;
  switch (p.kind) {
    case 7:
      // Force 10 and moment 5 at 30 degrees give 5.0 and 2.5 in view A, 8.7 and 4.3 in view B. The
      // factors shorten the arrows in the same proportion.
      fa = p.value1 * sa, ma = p.value2 * sa, fb = p.value1 * c, mb = p.value2 * c;
      factor_a = std::fabs(sa), factor_b = std::fabs(c);
      has_a = has_b = true;
      break;
    case 8:
      if (!Get_Skizze_Switch()) return;
      // Sine and cosine change places against kind 7.
      fa = p.value1 * c, ma = p.value2 * c, fb = p.value1 * sa, mb = p.value2 * sa;
      factor_a = std::fabs(c), factor_b = std::fabs(sa);
      has_a = has_b = true;
      break;
    case 9:
      // An axial load is not split: it appears with its full value in the view that shows its
      // eccentricity, in both if ex and ey are non-zero, and in view B if both are zero.
      if (p.ey == 0.0) {
        fb = p.value1, factor_b = 1.0, has_b = true;
      } else {
        fa = p.value1, factor_a = 1.0, has_a = true;
        if (p.ex != 0.0) fb = p.value1, factor_b = 1.0, has_b = true;
      }
      break;
    default: {
      Lastbild_Frame close;
      close.mode = kLastbildClose;
      Draw_Lastbild_System(file, &close);
      return;
    }
  }
  // Rounding leaves a tiny cosine at 90 degrees; the limit keeps such a view out of the picture.
  const bool show_a = has_a && (std::fabs(fa) > 0.001 || (p.kind != 9 && std::fabs(ma) > 0.001));
  const bool show_b = has_b && (std::fabs(fb) > 0.001 || (p.kind != 9 && std::fabs(mb) > 0.001));
  if (!show_a && !show_b) return;
  Lastbild_Frame f;
  f.view_a = show_a;
  f.view_b = show_b;
  Place_Lastbild(&f, &g_lastbild.punkt_counter, &g_lastbild.punkt_row, p.load_case);
  const double s = f.scale;
  // The lengths below are divided by the scale, so it has to be positive.
  if (s <= 0.0) return;
  std::fprintf(file, " 38 %d %s %d\n", 0, " ", 0);
  std::fprintf(file, " 4 %d\n", 2);
  std::fprintf(file, " 13 %lf\n", 0.2);
  std::fprintf(file, " 8 %d\n", 6);
  const double k = g_lastbild.k;
  const double y = Get_Abschnitt_Global_X(p.anchor, p.u);
  // Arrow of 0.8 k cm in metres: with k = 1 and 1.25 cm per m, a is 0.64, hl 0.192 and hw 0.144.
  const double a = 0.8 * k / s, hl = 0.3 * 0.8 * k / s, hw = 0.75 * hl;
  const Result_Colours& colours = Get_Result_Colours();
  char text[32];
  // The label shows the magnitude; the sign is carried by the angle chosen at the call, for a
  // moment by the sign of the radius.
  auto force = [&](double x, double angle, double length, double value) {
    std::snprintf(text, sizeof text, "%.1lf", std::fabs(value));
    OliPlot_Force_Arrow_Text(x, y, angle, length, hl, hw, 2, 0.2, text);
  };
  auto moment = [&](double x, double r, double value) {
    std::snprintf(text, sizeof text, "%.1lf", std::fabs(value));
    OliPlot_Moment_Arrow(x, y, r, kLastbildPi / 4.0, 5.0 * kLastbildPi / 4.0, hl, hw, 2, 0.2, text);
  };
  OliPlot_Set_Colour(colours.red);
  if (show_a && a * factor_a > 0.001) {
    // The eccentricity shifts the load off the axis in metres, ey to the left in view A and ex to
    // the right in view B.
    const double x = f.column_a / s - p.ey;
    if (p.kind == 9) {
      force(x, p.value1 < 0.0 ? -kLastbildPi / 2.0 : kLastbildPi / 2.0, a * factor_a, fa);
    } else {
      if (fa != 0.0) force(x, fa >= 0.0 ? kLastbildPi : 0.0, a * factor_a, fa);
      if (ma != 0.0) {
        double r = ma >= 0.0 ? 0.3 : -0.3;
        if (p.kind == 8) r = -r;
        moment(x, r / s, ma);
      }
    }
  }
  OliPlot_Set_Colour(colours.black);
  OliPlot_Set_Colour(colours.red);
  if (show_b && a * factor_b > 0.001) {
    const double x = f.column_b / s + p.ex;
    if (p.kind == 9) {
      force(x, p.value1 < 0.0 ? -kLastbildPi / 2.0 : kLastbildPi / 2.0, a * factor_b, fb);
    } else {
      if (fb != 0.0) {
        // Kind 8 points the opposite way to kind 7 for the same sign in this view, while in view A
        // its moment is the one reversed.
        const double angle = p.kind == 8 ? (fb >= 0.0 ? kLastbildPi : 0.0) : (fb >= 0.0 ? 0.0 : kLastbildPi);
        force(x, angle, a * factor_b, fb);
      }
      if (mb != 0.0) moment(x, (mb >= 0.0 ? -0.3 : 0.3) / s, mb);
    }
  }
  OliPlot_Set_Colour(colours.black);
  // The dimension line stands 1 cm left of the axis for view B alone, 1 cm right of it for view A
  // alone, and midway at 2.25 cm for both.
  const double xd = !show_a ? 0.0 : !show_b ? 2.0 / s : (f.column_a + f.column_b) / (2.0 * s);
  // From the head (depth 0) to the load and on to the foot.
  OliPlot_Dimension(xd, 0.0, xd, y, 0.08);
  // top / s is 5 cm turned back into metres, the depth of the foot.
  OliPlot_Dimension(xd, y, xd, f.top / s, 0.08);
  Lastbild_Frame close;
  close.mode = kLastbildClose;
  Draw_Lastbild_System(file, &close);
  // The row margin is taken back, so that output after the picture starts at the left edge again.
  OLI_setMarginsCM(file, 1, 0.0f, 0.0f);
}

}  // namespace

int Draw_Punktlast_Bild(Lastobjekt* object, int*, void*) {
  if (!object) {
    // The next picture then opens a new row and is numbered from 1 again.
    g_lastbild.punkt_row = 0;
    return 1;
  }
  Oli_Punktlast parts[kOliPunktlastTeile];
  const int n = Read_Oli_Punktlasten(object, parts);
  // Other objects and a deselected output return 1 as well, so that the walk goes on.
  if (n == 0 || !isSelectedForOutput(0, kSelLastbilder)) return 1;
  for (int i = 0; i < n; ++i) Draw_Punktlast_Teil(parts[i]);
  return 1;
}
