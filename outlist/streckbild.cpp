// The line-load pictures: one picture per line load, in the rows of the
// single-load pictures, with the load drawn along the axis of each view.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bexalib/system0.h"
#include "itools/olidim.h"
#include "itools/oliload.h"
#include "itools/oliplot.h"
#include "itools/oliplot_colour.h"
#include "itools/oliplot_text.h"
#include "outlist/lastbild.h"
#include "outlist/lastdaten.h"
#include "outlist/lasttab.h"
#include "outlist/olisel.h"
#include "outlist/outlist.h"
#include "platform/olilayout.h"
#include "platform/vukstate.h"
#include "resview/outkeys.h"

namespace {

constexpr double kStreckePi = 3.14159265358979323846;
constexpr double kSmall = 0.001;

// Both numbers go to Place_Lastbild by pointer, so they carry over from one picture to the next. A
// null object in Draw_Streckenlast_Bild clears just the row, while Reset_Streckenlast_Bilder
// clears both.
struct Strecke_State {
  int counter = 0, row = 0;
  void Reset() { *this = Strecke_State{}; }
};
Strecke_State g_strecke;
const int kStreckeRegistered = Register_State_Reset([] { g_strecke.Reset(); });

enum class Shape { kUniform, kLinear, kRising, kFalling, kRamps, kAlong, kNone };

// Kinds 23 to 27 and 32 to 36 run through the same shapes nine apart, so 24 and 33 are both
// linear. The two groups differ in Components, where sine and cosine change places.
Shape Shape_Of(int kind) {
  switch (kind) {
    case 23: case 32: return Shape::kUniform;
    case 24: case 29: case 33: case 38: return Shape::kLinear;
    case 25: case 34: return Shape::kRising;
    case 26: case 35: return Shape::kFalling;
    case 27: case 36: return Shape::kRamps;
    case 41: return Shape::kAlong;
    default: return Shape::kNone;
  }
}

// The components of a view at the start and the end and the view's factor.
struct View {
  double start = 0.0, end = 0.0, factor = 0.0;
  bool Shown() const { return start != 0.0 || end != 0.0; }
};

// Splits the load by its angle in degrees between the two views. For kind 23 with qu = qo = 10 and
// 30 degrees, view a gets 5 and the factor 0.5, view b about 8.66 and 0.866. Returns false for a
// kind that has no picture, and for kinds 32 to 36 and 38 while the sketch switch is off.
bool Components(int kind, double qu, double qo, double angle, View* a, View* b) {
  const double rad = angle * kStreckePi / 180.0, c = std::cos(rad), s = std::sin(rad);
  if ((kind >= 23 && kind <= 27) || kind == 29) {
    *a = {qu * s, qo * s, std::fabs(s)};
    *b = {qu * c, qo * c, std::fabs(c)};
  } else if ((kind >= 32 && kind <= 36) || kind == 38) {
    if (!Get_Skizze_Switch()) return false;
    *a = {qu * c, qo * c, std::fabs(c)};
    *b = {qu * s, qo * s, std::fabs(s)};
  } else if (kind == 41 || kind == 45) {
    *a = {qu, qo, 1.0};
    *b = {qu, qo, 1.0};
  } else {
    return false;
  }
  for (View* v : {a, b}) {
    // Shown compares with exactly zero. The cosine of 90 degrees comes out near 6e-17, and without
    // this step that remainder would bring up a view with nothing in it.
    if (std::fabs(v->start) < kSmall) v->start = 0.0;
    if (std::fabs(v->end) < kSmall) v->end = 0.0;
  }
  return true;
}

struct Places {
  double ya, yb, ys, ye;  // start nodes of a and b, the load's start and end
};

// One figure from y1 to y2 with ordinates o1, o2; the direction of drawing
// follows the view's side.
// The places are depths (the head at the top of the picture): the figure
// is drawn from its other end, so that it stands on the side and its arrows
// point the way they do on the page.
void Strecke_Figure(int mode, double x, double y1, double y2, double o1, double o2, double hl, double hw) {
  // Ends and ordinates are swapped together, so each ordinate stays at its own depth. Just the
  // direction from y1 to y2 turns round, and Draw_Streckenlast_Figur takes the side from it.
  Draw_Streckenlast_Figur(mode, x, y2, x, y1, o2, o1, hl, hw);
}

// Draws the figures and labels of one view. side +1: the load stands to the
// right of the axis (view A positive, view B negative), -1 to the left.
void Draw_View(Shape shape, const View& v, double x, double h, const Places& p, double hl, double hw, int side,
               bool view_a) {
  // The larger end gets the full height and the other its share: 5 at the start and 10 at the end
  // give h / 2 and h. The test on m keeps the division away from zero.
  const double m = std::max(std::fabs(v.start), std::fabs(v.end));
  double h_start = h, h_end = h;
  if (shape == Shape::kLinear && m > 0.0) {
    h_start = h * std::fabs(v.start) / m;
    h_end = h * std::fabs(v.end) / m;
  } else if (shape == Shape::kRising) {
    h_start = 0.0;
  } else if (shape == Shape::kFalling) {
    h_end = 0.0;
  }
  const bool right = side > 0;
  switch (shape) {
    case Shape::kAlong:
      // View A positive and view B not negative run from the load's start.
      if (view_a == right)
        Strecke_Figure(1, x, p.ys, p.ye, h, h, hl, hw);
      else
        Strecke_Figure(1, x, p.ye, p.ys, h, h, hl, hw);
      break;
    case Shape::kRamps:
      // A ramp from one node, a uniform middle and a ramp to the other node. On the right the
      // three parts are walked from the deep end upwards, on the left from the top down, because
      // the walking direction decides the side.
      if (right) {
        Strecke_Figure(0, x, p.yb, p.ye, 0.0, h, hl, hw);
        Strecke_Figure(0, x, p.ye, p.ys, h, h, hl, hw);
        Strecke_Figure(0, x, p.ys, p.ya, h, 0.0, hl, hw);
      } else {
        Strecke_Figure(0, x, p.ya, p.ys, 0.0, h, hl, hw);
        Strecke_Figure(0, x, p.ys, p.ye, h, h, hl, hw);
        Strecke_Figure(0, x, p.ye, p.yb, h, 0.0, hl, hw);
      }
      break;
    case Shape::kNone:
      return;
    default:
      if (right)
        Strecke_Figure(0, x, p.ye, p.ys, h_end, h_start, hl, hw);
      else
        Strecke_Figure(0, x, p.ys, p.ye, h_start, h_end, hl, hw);
      break;
  }
  // Labels beside the axis, away from the load.
  const int horizontal = view_a ? 1 : 3;
  const double sign = view_a ? -1.0 : 1.0;
  auto label = [&](double y, int vertical, double value, double ordinate) {
    // The label stands left of the axis in view A and right of it in view B. If the load stands on
    // that same side, its ordinate is added: with hl 0.2 and ordinate 1.0 the distance grows from
    // 0.2 to 1.2.
    const double extra = (view_a ? !right : right) ? ordinate : 0.0;
    const double lx = shape == Shape::kAlong ? x + sign * (hl + hw) : x + sign * (hl + extra);
    // The start is the upper end on the page: its label stands above it,
    // the end's hangs below.
    OliPlot_Printf_Aligned(lx, y, vertical == 4 ? 4 : 2 - vertical, horizontal, "%.1lf", std::fabs(value));
  };
  const double middle = (p.ys + p.ye) / 2.0;
  switch (shape) {
    case Shape::kUniform:
    case Shape::kRamps: label(middle, 4, v.start, h); break;
    case Shape::kLinear:
      label(p.ys, 2, v.start, h_start);
      label(p.ye, 0, v.end, h_end);
      break;
    case Shape::kRising: label(p.ye, 0, v.end, h); break;
    case Shape::kFalling: label(p.ys, 2, v.start, h); break;
    case Shape::kAlong:
      // With a value at both ends each end gets its label; with one value missing, the other is
      // written once at the middle.
      if (v.start != 0.0 && v.end != 0.0) {
        label(p.ys, 2, v.start, h);
        label(p.ye, 0, v.end, h);
      } else {
        label(middle, 4, v.start != 0.0 ? v.start : v.end, h);
      }
      break;
    default: break;
  }
}

}  // namespace

// Works out the arrows of a figure without drawing them, as distances from its start. The list is
// empty if neither ordinate is positive, if a head size is not positive or if the head is wider
// than the figure is long.
std::vector<Streckenlast_Pfeil> Streckenlast_Figur_Pfeile(int mode, double l, double o1, double o2, double hl,
                                                        double hw) {
  std::vector<Streckenlast_Pfeil> arrows;
  if (!(o1 > 0.0 || o2 > 0.0) || hl <= 0.0 || hw <= 0.0 || hw > l) return arrows;
  if (mode == 0) {
    // The arrows stand about two head widths apart, with one at both ends: l = 3 and hw = 0.25
    // give n = 6, a step of 0.5 and seven arrows.
    const int n = std::max(static_cast<int>(l / (2.0 * hw) + 0.9), 1);
    const double d = l / n;
    for (int i = 0; i <= n; ++i) {
      if (o1 == o2) {
        arrows.push_back({i * d, o1, hl, hw});
      } else {
        const double length = o1 + i * (o2 - o1) / n;
        // An arrow shorter than its head would be all head, so it keeps the interpolated length
        // and gets head sizes of zero.
        arrows.push_back({i * d, length, length >= hl ? hl : 0.0, length >= hl ? hw : 0.0});
      }
    }
  } else {
    const double m = std::max(o1, o2);
    // In this mode the arrows follow one another along the axis, each about as long as the larger
    // ordinate: l = 3 and m = 0.8 give n = 4 and d = 0.75.
    int n = static_cast<int>(l / m + 0.9);
    if (n == 0) n = 1;
    double d = l / n;
    // If the arrows come out shorter than their heads, one fewer is used and the rest are
    // stretched. When n falls to 0 the list stays empty, and the test avoids dividing by it.
    if (d < hl) {
      --n;
      d = n > 0 ? l / n : 0.0;
    }
    for (int i = 0; i < n; ++i) arrows.push_back({i * d, d, hl, hw});
  }
  return arrows;
}

void Draw_Streckenlast_Figur(int mode, double x1, double y1, double x2, double y2, double o1, double o2, double hl,
                             double hw) {
  const double l = std::fabs(y2 - y1);
  // The same conditions under which Streckenlast_Figur_Pfeile returns nothing. Leaving here,
  // before the group is opened, keeps begin and end of the group paired.
  if (!(o1 > 0.0 || o2 > 0.0) || hl <= 0.0 || hw <= 0.0 || hw > l) return;
  FILE* file = Lastbild_File();
  const bool up = y2 > y1;
  const double step = up ? 1.0 : -1.0;
  OliPlot_Begin_Group();
  if (file) std::fprintf(file, " 4 %d\n 38 %d %s %d\n", 2, 0, " ", 0);
  OliPlot_Set_Hatch(55);
  const auto arrows = Streckenlast_Figur_Pfeile(mode, l, o1, o2, hl, hw);
  for (const Streckenlast_Pfeil& a : arrows) {
    const double y = y1 + step * a.at;
    if (mode == 0)
      OliPlot_Force_Arrow(x1, y, up ? kStreckePi : 0.0, a.length, a.head_length, a.head_width, 2);
    else
      OliPlot_Force_Arrow(x1, y, up ? -kStreckePi / 2.0 : kStreckePi / 2.0, a.length, a.head_length, a.head_width, 2);
  }
  if (file) std::fprintf(file, " 4 %d\n", 1);
  if (mode == 0) {
    // Running towards larger y puts the ordinates at larger x, running back puts them at smaller
    // x. Callers choose the side by the order of the two ends.
    const double sigma = up ? 1.0 : -1.0;
    OliPlot_Line(x1 + sigma * o1, y1, x2 + sigma * o2, y2);
    OliPlot_Line(x1, y1, x2, y2);
  } else {
    OliPlot_Rectangle(x1 - hw, y1, x2 + hw, y2);
  }
  OliPlot_End_Group();
}

void Reset_Streckenlast_Bilder() {
  (void)kStreckeRegistered;
  g_strecke.counter = 0;
  g_strecke.row = 0;
}

// Returns 1 on every path, whether or not a picture was drawn. A null object starts a new row
// without touching the counter.
int Draw_Streckenlast_Bild(Lastobjekt* object, int*, void*) {
  if (!object) {
    g_strecke.row = 0;
    return 1;
  }
  Oli_Linienlast l;
  if (!Read_Oli_Linienlast(object, &l) || !isSelectedForOutput(0, kSelLastbilder)) return 1;
  View a, b;
  // This first call just sorts out the kinds without a picture, before a contents entry is made
  // for them. The components are computed again below from the cleaned load values.
  if (!Components(l.kind, l.qu, l.qo, l.angle, &a, &b)) return 1;
  FILE* file = Lastbild_File();
  Oli_Ensure_Contents_Entry(file);
  double qu = l.qu, qo = l.qo;
  if (std::fabs(qu) < kSmall) {
    if (std::fabs(qo) < kSmall) return 1;
    qu = 0.0;
  } else if (std::fabs(qo) < kSmall) {
    qo = 0.0;
  }
  Components(l.kind, qu, qo, l.angle, &a, &b);
  if (!a.Shown() && !b.Shown()) return 1;
  Lastbild_Frame f;
  f.view_a = a.Shown();
  f.view_b = b.Shown();
  Place_Lastbild(&f, &g_strecke.counter, &g_strecke.row, l.load_case);
  const double s = f.scale;
  // The scale comes from Place_Lastbild and is a divisor in everything that follows.
  if (s <= 0.0) return 1;
  if (file) std::fprintf(file, " 38 %d %s %d\n 4 %d\n 13 %lf\n 8 %d\n", 0, " ", 0, 2, 0.2, 6);
  // Depths below the head; the foot at f.top / s.
  const double foot = f.top / s;
  const Places p = {Get_Abschnitt_Global_X(l.start_anchor, 0.0), Get_Abschnitt_Global_X(l.end_anchor, 0.0),
                    Get_Abschnitt_Global_X(l.start_anchor, l.u), Get_Abschnitt_Global_X(l.end_anchor, -l.o)};
  const double k = Lastbild_Arrow_Factor();
  // Sizes on paper are divided by the scale to become drawing lengths. With k = 1 the full
  // ordinate is 0.8 on paper, the head 0.16 long and 0.12 wide; a view with factor 0.5 gets an
  // ordinate of 0.4.
  const double base = 0.8 * k / s, hl = 0.2 * base, hw = 0.75 * hl;
  const Shape shape = Shape_Of(l.kind);
  const Result_Colours& colours = Get_Result_Colours();
  const double ha = base * a.factor, hb = base * b.factor;
  if (a.Shown() && ha >= kSmall) {
    OliPlot_Set_Colour(colours.red);
    const bool positive = a.start > 0.0 || a.end > 0.0;
    Draw_View(shape, a, f.column_a / s - l.ey, ha, p, hl, hw, positive ? 1 : -1, true);
    OliPlot_Set_Colour(colours.black);
  }
  if (b.Shown() && hb >= kSmall) {
    OliPlot_Set_Colour(colours.red);
    const bool negative = b.start < 0.0 || b.end < 0.0;
    Draw_View(shape, b, f.column_b / s + l.ex, hb, p, hl, hw, negative ? 1 : -1, false);
    OliPlot_Set_Colour(colours.black);
  }
  // The dimension line stands midway between the two columns, or at a fixed place if one view is
  // missing.
  const double xd = !f.view_a ? 0.0 : !f.view_b ? 2.0 / s : (f.column_a + f.column_b) / (2.0 * s);
  // The four stretches join end to end from the head to the foot, so together they give the full
  // depth.
  OliPlot_Dimension(xd, 0.0, xd, p.ya, 0.08);
  OliPlot_Dimension(xd, p.ya, xd, p.ys, 0.08);
  OliPlot_Dimension(xd, p.ys, xd, p.ye, 0.08);
  OliPlot_Dimension(xd, p.ye, xd, foot, 0.08);
  Lastbild_Frame close;
  close.mode = kLastbildClose;
  Draw_Lastbild_System(file, &close);
  OLI_setMarginsCM(file, 1, 0.0f, 0.0f);
  return 1;
}
