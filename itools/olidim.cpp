/*
 * Draws dimension lines by turning a measured distance into a label, a raised text, a label width
 * and a placement, all of which end in OliPlot_Dimension_Line. That core does the drawing; the
 * functions around it differ in how they round and format the number and estimate its width. End
 * flags, scales, rotation and label alternation live in the shared Plot() state, so a result
 * depends on earlier calls: a label moved off the line flips the alternation, and any other drawn
 * dimension clears it.
 */
#include "itools/olidim.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <numeric>
#include <string>
#include <vector>

#include "itools/drawtext.h"
#include "itools/geo2d.h"
#include "itools/olifig_internal.h"
#include "itools/oliplot.h"
#include "itools/oliplot_internal.h"
#include "itools/oliplot_shapes.h"
#include "itools/oliplot_text.h"
#include "itools/rounding.h"
#include "platform/vukfmt.h"

using namespace oliplot_internal;
using namespace olifig_internal;

namespace {

constexpr double kOlidimPi = std::numbers::pi;

const char* Olidim_Or_Empty(const char* text) { return text ? text : ""; }

double Text_Length(const std::string& text) { return static_cast<double>(text.size()); }


// Placement and width passed to the core for a mode of the tenths and units
// dimensions: value is the labelled number, width the label's width.
void Place_By_Mode(int mode, double value, double width, int* placement, double* core_width) {
  switch (mode) {
    case -2:
    // Halving turns -2 and 2 into placements -1 and 1. A label that fits gets width 0, so the
    // core's test length < width fails and it stays in the middle.
    case 2:
      *placement = value < width ? mode / 2 : 0;
      *core_width = 0.0;
      break;
    case -1:
    case 1:
      *placement = mode;
      *core_width = width;
      break;
    default:
      *placement = 0;
      *core_width = width;
      break;
  }
}

}  // namespace

void OliPlot_Set_Flag(int flags) { Plot().dimension_flags = flags; }

double OliPlot_Dimension_Line(double x1, double y1, double x2, double y2, double r,
                              const char* text, const char* superscript, double width,
                              int placement) {
  text = Olidim_Or_Empty(text);
  superscript = Olidim_Or_Empty(superscript);
  Turn(&x1, &y1);
  Turn(&x2, &y2);
  // Tested before the group opens, so a length such as 0.004, rounded to 0.00, writes no commands
  // and leaves the alternation as it was.
  const double length = Round_Value(std::hypot(x2 - x1, y2 - y1), 2);
  if (length < 0.01) return 0.0;

  // The group has to exist before the rotation is cleared, since it is what gives the caller's
  // rotation back at the end.
  Plot_State& p = Plot();
  Figure_Group group;
  // The points are turned already.
  p.rotation = 0.0;
  Plot_Printf(" 4 %d\n", 1);
  Vz_Pen(1);
  Solid_Line_Type();
  Vz_Line_Type(0);

  const double a = Direction_Angle(x1, y1, x2, y2);
  const double c = std::cos(a);
  const double s = std::sin(a);
  const double xs = p.x_scale;
  const double ys = p.y_scale;
  OliPlot_Line(x1 - r * c / xs, y1 - r * s / ys, x2 + r * c / xs, y2 + r * s / ys);

  const int flags = p.dimension_flags;
  const bool at_first = (flags & 1) == 0;
  const bool at_second = (flags & 2) == 0;
  // (-s, c) points to the left of the direction: the line reaches 4 r to that side and 2 r to the
  // other. With r = 0.25, scales 1 and a level dimension it runs from y = 1 to y = -0.5.
  auto extension = [&](double x, double y) {
    OliPlot_Line(x - 4.0 * r * s / xs, y + 4.0 * r * c / ys, x + 2.0 * r * s / xs,
                 y - 2.0 * r * c / ys);
  };
  if (at_first) extension(x1, y1);
  if (at_second) extension(x2, y2);

  if (flags & 8) {
    OliPlot_Hatch_Off();
    // The dot radius is a fixed page size and does not grow with r.
    const double d = 0.075 / xs;
    auto dot = [&](double x, double y) {
      OliPlot_Filled_Circle(x, y, d);
      OliPlot_Arc(x, y, d, 0.0, 360.0);
    };
    if (at_first) dot(x1, y1);
    if (at_second) dot(x2, y2);
  } else {
    if (at_first) Oblique_Tick(x1, y1, a, r);
    if (at_second) Oblique_Tick(x2, y2, a, r);
  }

  OliPlot_Set_Text_Angle(p.y_orientation == 2 ? a + kOlidimPi : a);
  Vz_Font(2);
  const double h = 2.1 * r;
  Plot_Printf(" 13 %lf\n", h);
  Plot_Printf(" 8 %d\n", 6);

  const double mx = 0.5 * (x1 + x2);
  const double my = 0.5 * (y1 + y2);
  const double n = static_cast<double>(std::strlen(text));
  double result = 0.0;
  double lx, ly;
  // Placements -1 and 1 never come here, whatever their width.
  if (length < width && placement == 0) {
    // Too wide for the gap: off the line, alternating between two heights.
    double k;
    // The result is k less 0.8. With r = 0.25 and scale 1 the label stands 2 * 0.25 * 2.8 = 1.4
    // off the line, the next one 2.0.
    if (p.label_alternation == 0) {
      p.label_alternation = 1;
      k = 2.8;
      result = 2.0;
    } else {
      p.label_alternation = 0;
      k = 4.0;
      result = 3.2;
    }
    const double o = 2.0 * r * k / ys;
    lx = mx - s * o;
    ly = my + c * o;
  } else {
    // Clearing this makes the next label that is too wide start at the lower height again.
    p.label_alternation = 0;
    const double o = 1.6 * r / ys;
    // The label centre moves r per character past the end: two characters at r = 0.25 stand 0.5
    // beyond the point.
    if (placement == 1) {
      lx = x2 + c * r * n / xs - s * o;
      ly = y2 + s * r * n / ys + c * o;
    } else if (placement == -1) {
      lx = x1 - c * r * n / xs - s * o;
      ly = y1 - s * r * n / ys + c * o;
    } else {
      lx = mx - s * o;
      ly = my + c * o;
    }
  }
  OliPlot_Text_Aligned(lx, ly, text);

  // The raised text is shifted e along the line and f across it. For "12" with h = 0.525 and scale
  // 1, e is 0.4 * 0.525 * 2 = 0.42 and f is 0.525 - 0.39375 = 0.13125. A single blank is not empty
  // and is still written.
  if (superscript[0] != '\0') {
    const double h2 = 0.75 * h;
    Plot_Printf(" 13 %lf\n", h2);
    const double e = p.direction_sign * 0.4 * h * n / xs;
    const double f = (h - h2) / ys;
    OliPlot_Text(lx - s * f + c * e, ly + c * f + s * e, superscript);
  }
  return result;
}

double OliPlot_Dimension(double x1, double y1, double x2, double y2, double r) {
  std::string label, superscript;
  if (!Dimension_Length_Texts(std::hypot(x2 - x1, y2 - y1), &label, &superscript)) return 0.0;
  // Each character counts as 0.8 of the text height 2.1 r, hence 1.68 r: "50" at r = 0.25 and
  // scale 1 is 0.84 wide.
  const double width = r * 1.68 * Text_Length(label) / Plot().x_scale;
  return OliPlot_Dimension_Line(x1, y1, x2, y2, r, label.c_str(), superscript.c_str(), width, 0);
}

void OliPlot_Dimension_Chain(int n, const double* xs, const double* ys, double lx1, double ly1,
                             double lx2, double ly2, double r) {
  if (n < 2 || !xs || !ys) return;
  std::vector<double> px(xs, xs + n);
  std::vector<double> py(ys, ys + n);
  Project_Points_On_Line(n, px.data(), py.data(), lx1, ly1, lx2, ly2);

  // The chain runs from (lx1, ly1) towards (lx2, ly2): by x unless the line is
  // upright, then by y.
  std::vector<int> order(n);
  // Sorting indices keeps each x with its y. Points at x 0, 3, 1 give the gaps 0 to 1 and 1 to 3,
  // or 3 to 1 and 1 to 0 on a line running towards -x. Points that coincide make a gap of length
  // 0, which draws nothing.
  std::iota(order.begin(), order.end(), 0);
  const bool by_x = Round_Value(std::fabs(lx2 - lx1), 5) != 0.0;
  const std::vector<double>& key = by_x ? px : py;
  const bool ascending = by_x ? lx2 > lx1 : ly2 > ly1;
  std::stable_sort(order.begin(), order.end(), [&](int i, int j) {
    return ascending ? key[i] < key[j] : key[i] > key[j];
  });

  for (int k = 0; k + 1 < n; ++k) {
    const int i = order[k];
    const int j = order[k + 1];
    OliPlot_Dimension(px[i], py[i], px[j], py[j], r);
  }
}

double OliPlot_Dimension_Tenths(double x1, double y1, double x2, double y2, double r, int mode) {
  const double value = Round_Value(std::hypot(x2 - x1, y2 - y1), 1);
  // The small addend keeps a value stored just below a whole number from being cut to the number
  // beneath it.
  const double whole = std::trunc(value + 0.0001);
  const double tenth = value - whole;
  const std::string superscript = tenth < 0.05 ? std::string(" ") : Vuk_Format("%.0lf", tenth * 10.0);
  const std::string label = Vuk_Format("%.0f", whole);
  const double width = 2.0 * r * Text_Length(label) / Plot().max_scale;
  int placement;
  double core_width;
  Place_By_Mode(mode, whole, width, &placement, &core_width);
  return OliPlot_Dimension_Line(x1, y1, x2, y2, r, label.c_str(), superscript.c_str(), core_width,
                                placement);
}

double OliPlot_Dimension_Tenths_Offset(double x1, double y1, double x2, double y2, double offset,
                                       double r, int mode) {
  // The offset runs along the left normal (-sin a, cos a), so both points shift alike and the
  // labelled length is unchanged.
  const double a = std::atan2(y2 - y1, x2 - x1);
  const double dx = -offset * std::sin(a);
  const double dy = offset * std::cos(a);
  return OliPlot_Dimension_Tenths(x1 + dx, y1 + dy, x2 + dx, y2 + dy, r, mode);
}

double OliPlot_Dimension_Units(int mode, double x1, double y1, double x2, double y2, double r,
                               double unit) {
  // Without a unit there is nothing to count in.
  if (unit == 0.0) return 0.0;
  const bool tenths = unit <= 0.0;
  // A negative unit asks for tenths; the count is that of its magnitude.
  const double u = std::fabs(unit);
  double value = Round_Value(std::hypot(x2 - x1, y2 - y1) / u, 1);
  const double whole = std::trunc(value + 0.0001);
  double fraction = value - whole;
  std::string superscript;
  // The value has one decimal here. For a positive unit, fractions up to 0.2 are dropped, 0.3 to
  // 0.7 become the raised 5, and 0.8 or 0.9 round up: 3.8 is shown as 4.
  if (tenths) {
    superscript = Vuk_Format("%.0lf", 10.0 * fraction);
  } else if (fraction >= 0.74999) {
    value = Round_Value(value, 0);
    fraction = 0.0;
  } else if (fraction >= 0.25) {
    superscript = "5";
  }
  const double shown = value - fraction;
  const std::string label =
      shown < 100.0 ? Vuk_Format("%.0f", shown) : Vuk_Format("%.2f", 0.01 * shown);
  // This width is counted in units, so that Place_By_Mode can compare it with shown; the factor u
  // in the call below turns it back into drawing units for the core.
  const double width = 2.0 * r * Text_Length(label) / (u * Plot().max_scale);
  int placement;
  double core_width;
  Place_By_Mode(mode, shown, width, &placement, &core_width);
  return OliPlot_Dimension_Line(x1, y1, x2, y2, r, label.c_str(), superscript.c_str(),
                                core_width * u, placement);
}

double OliPlot_Dimension_Units_Guarded(double x1, double y1, double x2, double y2, double r,
                                       double unit, int mode) {
  // The magnitude is tested, so tiny negative units stop here too, before the division by the
  // unit.
  if (std::fabs(unit) < 0.00001) return 0.0;
  return OliPlot_Dimension_Units(mode, x1, y1, x2, y2, r, unit);
}
