#include "itools/oliload.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "itools/geo2d.h"
#include "itools/olifig_internal.h"
#include "itools/oliplot.h"
#include "itools/oliplot_internal.h"
#include "itools/oliplot_shapes.h"
#include "itools/oliplot_text.h"

using namespace oliplot_internal;
using namespace olifig_internal;

namespace {

constexpr double kOliloadPi = std::numbers::pi;
// More arrows than this in one line load would only blacken the picture.
constexpr double kMaxArrows = 10000.0;

const char* Oliload_Or_Empty(const char* text) { return text ? text : ""; }

// The arrow's points in the drawing: tip, two barbs, tail, middle of the
// head's base, label point.
struct Arrow_Points {
  double x[6];
  double y[6];
};

Arrow_Points Arrow_Geometry(double x, double y, double angle, double l1, double l2, double w) {
  Arrow_Points a{{0.0, -l2, -l2, -l1, -l2, -l1 - w}, {0.0, -w / 2.0, w / 2.0, 0.0, 0.0, 0.0}};
  Transform_Points_To_Global(a.x, a.y, 6, x, y, angle, 1.0);
  return a;
}

void Draw_Arrow(const Arrow_Points& a, int style) {
  switch (style) {
    case 0:
      OliPlot_Line(a.x[0], a.y[0], a.x[3], a.y[3]);
      OliPlot_Line(a.x[0], a.y[0], a.x[1], a.y[1]);
      OliPlot_Line(a.x[0], a.y[0], a.x[2], a.y[2]);
      break;
    case 1:
      OliPlot_Line(a.x[4], a.y[4], a.x[3], a.y[3]);
      OliPlot_Polyline(3, a.x, a.y);
      break;
    case 2:
      OliPlot_Set_Hatch(55);
      OliPlot_Line(a.x[4], a.y[4], a.x[3], a.y[3]);
      if (Plot().fill) OliPlot_Write_Triangle(a.x, a.y);
      break;
    default:
      break;
  }
}

// Placement (vertical, horizontal) of a tail label, away from the arrow.
void Label_Codes(double angle, int* vertical, int* horizontal) {
  if (angle < kOliloadPi / 4.0) {
    *vertical = 4, *horizontal = 1;
  } else if (angle < 3.0 * kOliloadPi / 4.0) {
    *vertical = 2, *horizontal = 4;
  } else if (angle < 5.0 * kOliloadPi / 4.0) {
    *vertical = 4, *horizontal = 3;
  } else if (angle < 7.0 * kOliloadPi / 4.0) {
    *vertical = 0, *horizontal = 4;
  } else {
    *vertical = 4, *horizontal = 1;
  }
}

// Number of arrows over a base line of drawing length dx: about five per
// page cm, at least three.
int Arrow_Count(double dx) {
  const double c = std::min(std::trunc(std::fabs(dx) * Plot().max_scale * 5.0 + 0.0001), kMaxArrows);
  return c >= 2.0 ? static_cast<int>(c) + 1 : 3;
}

// The settings that precede the arrows of a line load.
void Line_Load_Settings(double th) {
  Plot_Printf(" 4 %d\n", 2);
  Solid_Line_Type();
  Write_Fill_Pattern(55);
  Plot_Printf(" 13 %lf\n", th);
  Plot_Printf(" 8 %d\n", 6);
}

// The text of a line load in a white box centred at (x, y).
void Line_Load_Label(double x, double y, double th, const char* text) {
  const double scale = Plot().max_scale;
  const double half_w = 0.75 * th * static_cast<double>(std::strlen(text)) / scale / 2.0;
  const double half_h = 1.3 * th / scale / 2.0;
  OliPlot_Hatch_Off();
  OliPlot_Filled_Rectangle(x - half_w, y - half_h, x + half_w, y + half_h);
  OliPlot_Set_Text_Angle(0.0);
  OliPlot_Text_Aligned(x, y, text);
}

}  // namespace

void OliPlot_Force_Arrow(double x, double y, double angle, double l1, double l2, double w,
                         int style) {
  Figure_Group group;
  Draw_Arrow(Arrow_Geometry(x, y, angle, l1, l2, w), style);
}

void OliPlot_Force_Arrow_Text(double x, double y, double angle, double l1, double l2, double w,
                              int style, double h, const char* text) {
  if (angle < 0.0) angle += std::ceil(-angle / (2.0 * kOliloadPi)) * 2.0 * kOliloadPi;
  if (angle < 0.0) angle += 2.0 * kOliloadPi;
  Figure_Group group;
  const Arrow_Points a = Arrow_Geometry(x, y, angle, l1, l2, w);
  Draw_Arrow(a, style);
  Plot_Printf(" 13 %lf\n", h);
  Plot_Printf(" 8 %d\n", 6);
  OliPlot_Set_Text_Angle(0.0);
  int vertical, horizontal;
  Label_Codes(angle, &vertical, &horizontal);
  // The alignment holds on the page: where y runs down the page, the label
  // behind an arrow along y stands on the other side of its point, off the
  // arrow's shaft.
  if (Plot().y_orientation == 2 && vertical != 4) vertical = 2 - vertical;
  OliPlot_Printf_Aligned(a.x[5], a.y[5], vertical, horizontal, "%s", Oliload_Or_Empty(text));
}

void OliPlot_Force_Arrow_To(double x1, double y1, double x2, double y2, double l2, double w,
                            int style) {
  const double angle = std::atan2(y2 - y1, x2 - x1) + kOliloadPi;
  OliPlot_Force_Arrow(x1, y1, angle, std::hypot(x2 - x1, y2 - y1), l2, w, style);
}

void OliPlot_Moment_Arrow(double xc, double yc, double r, double a0, double a1, double l2,
                          double w, int style, double h, const char* text) {
  constexpr double kDegrees = 57.29577951308232;
  Figure_Group group;
  OliPlot_Arc(xc, yc, 2.0 * std::fabs(r), a0 * kDegrees, (a1 - a0) * kDegrees);
  // The head's base sits on the arc's end.
  OliPlot_Force_Arrow_Text(xc + r * std::cos(a1) - l2 * std::sin(a1),
                           yc + r * std::sin(a1) + l2 * std::cos(a1), a1 + kOliloadPi / 2.0, l2, l2, w,
                           style, h, text);
}

void OliPlot_Vertical_Load(double x, double y, double l, const char* text) {
  Figure_Group group;
  if (Plot().y_orientation == 2) l = -l;
  Plot_Printf(" 4 %d\n", 2);
  Solid_Line_Type();
  Write_Fill_Pattern(55);
  OliPlot_Line(x, y + 0.15 * l, x, y + l);
  const double xs[3] = {x, x + 0.075 * l, x - 0.075 * l};
  const double ys[3] = {y, y + 0.15 * l, y + 0.15 * l};
  if (Plot().fill) OliPlot_Write_Triangle(xs, ys);
  Plot_Printf(" 13 %lf\n", 0.22);
  Plot_Printf(" 8 %d\n", 6);
  OliPlot_Printf_Aligned(x, y + 1.225 * l, 4, 4, "%s", Oliload_Or_Empty(text));
}

void OliPlot_Horizontal_Load(double x, double y, double l, const char* text) {
  Figure_Group group;
  if (Plot().y_orientation == 2) l = -l;
  Plot_Printf(" 4 %d\n", 2);
  Solid_Line_Type();
  Write_Fill_Pattern(55);
  OliPlot_Line(x + 0.15 * l, y, x + l, y);
  const double xs[3] = {x, x + 0.15 * l, x + 0.15 * l};
  const double ys[3] = {y, y + 0.075 * l, y - 0.075 * l};
  if (Plot().fill) OliPlot_Write_Triangle(xs, ys);
  Plot_Printf(" 13 %lf\n", 0.22);
  Plot_Printf(" 8 %d\n", 6);
  OliPlot_Printf_Aligned(x + 1.225 * l, y, 2, 4, "%s", Oliload_Or_Empty(text));
}

void OliPlot_Line_Load(double x1, double y1, double x2, double y2, double h, double th,
                       const char* text) {
  const double dx = x2 - x1;
  if (std::fabs(dx) < 0.00001) return;
  const int n = Arrow_Count(dx);
  Figure_Group group;
  Line_Load_Settings(th);
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / (n - 1);
    OliPlot_Force_Arrow_Text(x1 + t * dx, y1 + t * (y2 - y1), 1.5 * kOliloadPi, h, 0.15 * h, 0.15 * h, 2,
                             th, "");
  }
  OliPlot_Line(x1, y1, x2, y2);
  OliPlot_Line(x1, y1 + h, x2, y2 + h);
  Line_Load_Label(0.5 * (x1 + x2), 0.5 * (y1 + y2 + h), th, Oliload_Or_Empty(text));
}

void OliPlot_Linear_Line_Load(double x1, double y1, double x2, double y2, double h1, double h2,
                              double th, const char* text) {
  const double dx = x2 - x1;
  if (std::fabs(dx) < 0.00001) return;
  const int n = Arrow_Count(dx);
  Figure_Group group;
  Line_Load_Settings(th);
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / (n - 1);
    const double h = h1 + t * (h2 - h1);
    OliPlot_Force_Arrow(x1 + t * dx, y1 + t * (y2 - y1), 1.5 * kOliloadPi, h, 0.15 * h, 0.15 * h, 2);
  }
  OliPlot_Line(x1, y1, x2, y2);
  OliPlot_Line(x1, y1 + h1, x2, y2 + h2);
  // Halfway between the base line and the top line at mid-span.
  Line_Load_Label(0.5 * (x1 + x2), 0.5 * (y1 + y2) + 0.25 * (h1 + h2), th, Oliload_Or_Empty(text));
}

int OliPlot_Normal_Line_Load(double x1, double y1, double x2, double y2, double q1, double q2) {
  const double length = std::hypot(x2 - x1, y2 - y1);
  // One interval per 200 units; a shorter line has no interval to space the
  // arrows by.
  const double intervals = std::trunc(0.005 * length);
  if (!(intervals >= 1.0 && intervals <= kMaxArrows)) return 0;
  const int n = static_cast<int>(intervals);
  const double d = length / n;
  const double a = std::atan2(-(y2 - y1), x2 - x1);
  const double sa = std::sin(a), ca = std::cos(a);

  OliPlot_Line(x1, -y1, x2, -y2);
  OliPlot_Line(x1 - q1 * sa, -(y1 - q1 * ca), x2 - q2 * sa, -(y2 - q2 * ca));
  for (int i = 0; i <= n; ++i) {
    const double bx = x1 + i * d * ca;
    const double by = y1 - i * d * sa;
    const double q = q1 - i * (q1 - q2) / n;
    const double tx = bx - q * sa;
    const double ty = by - q * ca;
    // From the top point to the base point; the head keeps its size for a
    // negative load drawn on the other side.
    OliPlot_Force_Arrow_To(bx, -by, tx, -ty, 0.35 * std::fabs(q), 0.2 * d, 0);
  }
  return 1;
}
