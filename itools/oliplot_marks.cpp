/*
 * Writes axis crosses, level markers and bubbles as commands of the output list. Each mark is
 * drawn between OliPlot_Begin_Group and OliPlot_End_Group, so every path through it has to reach
 * the closing call. Crosses and markers are laid out as fractions of their size, which is first
 * converted from page to drawing units with the scales in the shared Plot() state. The water-level
 * marker and the number bubble build on the simpler marks.
 */
#include "itools/oliplot_marks.h"

#include <algorithm>
#include <cstring>

#include "itools/geo2d.h"
#include "itools/oliplot.h"
#include "itools/oliplot_internal.h"
#include "itools/oliplot_shapes.h"
#include "itools/oliplot_text.h"
#include "platform/vukfmt.h"

using namespace oliplot_internal;

namespace {

// One arrow of the axis cross in the frame at (x, y) turned by angle: the
// shaft from the origin to 0.9 of the tip, the head while the fill switch is
// on, the name centred at the label point. Points are given in the frame.
void Cross_Arrow(double x, double y, double angle, const double (&shaft)[2],
                 const double (&head_x)[3], const double (&head_y)[3], const double (&label)[2],
                 const char* name) {
  // Local copies, because Transform_Points_To_Global overwrites the points it is given.
  double sx[2] = {0.0, shaft[0]};
  double sy[2] = {0.0, shaft[1]};
  Transform_Points_To_Global(sx, sy, 2, x, y, angle, 1.0);
  OliPlot_Line(sx[0], sy[0], sx[1], sy[1]);
  if (Plot().fill) {
    double hx[3] = {head_x[0], head_x[1], head_x[2]};
    double hy[3] = {head_y[0], head_y[1], head_y[2]};
    Transform_Points_To_Global(hx, hy, 3, x, y, angle, 1.0);
    OliPlot_Write_Triangle(hx, hy);
  }
  double lx = label[0], ly = label[1];
  Transform_Points_To_Global(&lx, &ly, 1, x, y, angle, 1.0);
  OliPlot_Label_Centred(lx, ly, name);
}

// Size signs that keep a mark upright on the page whatever way the axes run.
double Sign_X(double size) { return Plot().x_orientation == 1 ? size : -size; }
double Sign_Y(double size) { return Plot().y_orientation == 0 ? size : -size; }

}  // namespace

void OliPlot_Arrow_Labelled(double x, double y, const char* label1, const char* label2,
                            double size, double angle) {
  OliPlot_Begin_Group();
  Plot_Printf(" 4 %d\n", 4);
  Solid_Line_Type();
  Write_Fill_Pattern(55);
  // The floor takes over below size 0.75: size 0.5 would give 0.125 and gets 0.1875.
  Plot_Printf(" 13 %lf\n", std::max(0.25 * size, 0.1875));
  Plot_Printf(" 8 %d\n", 6);
  const double l = size / Plot().max_scale;
  Cross_Arrow(x, y, angle, {0.9 * l, 0.0}, {l, 0.8 * l, 0.8 * l}, {0.0, 0.1 * l, -0.1 * l},
              {l, -0.3 * l}, label1);
  Cross_Arrow(x, y, angle, {0.0, 0.9 * l}, {0.0, -0.1 * l, 0.1 * l}, {l, 0.8 * l, 0.8 * l},
              {-0.3 * l, l}, label2);
  OliPlot_End_Group();
}

void OliPlot_Arrow(double x, double y, const char* text, int filled, double size) {
  // Page size to drawing units: size 1 at x scale 2 gives 0.5 units, which the scale turns back
  // into 1 on the page.
  const double sx = Sign_X(size) / Plot().x_scale;
  const double sy = Sign_Y(size) / Plot().y_scale;
  OliPlot_Begin_Group();
  const double xs[3] = {x, x + 0.16 * sx, x - 0.16 * sx};
  const double ys[3] = {y, y + 0.22 * sy, y + 0.22 * sy};
  if (Plot().fill) {
    Write_Fill_Pattern(filled ? 64 : 0);
    OliPlot_Write_Triangle(xs, ys);
  } else {
    OliPlot_Hatch_Off();
  }
  OliPlot_Polyline(3, xs, ys);
  Plot_Printf(" 13 %lf\n", 0.24 * size);
  // Written straight into the plot state so that the level text runs level; closing the group
  // brings the caller's angle back.
  Plot().text_angle = 0.0;
  OliPlot_Text(x - 0.14 * sx, y + 0.33 * sy, text);
  OliPlot_End_Group();
}

void OliPlot_Arrow_Marked(double x, double y, const char* text, double size) {
  const double sx = Sign_X(size) / Plot().x_scale;
  const double sy = Sign_Y(size) / Plot().y_scale;
  OliPlot_Begin_Group();
  // The marker opens and closes a group of its own, so the two lines below belong to the outer
  // group only.
  OliPlot_Arrow(x, y, text, 1, size);
  OliPlot_Line(x - 0.16 * sx, y - 0.08 * sy, x + 0.16 * sx, y - 0.08 * sy);
  OliPlot_Line(x - 0.1 * sx, y - 0.16 * sy, x + 0.1 * sx, y - 0.16 * sy);
  OliPlot_End_Group();
}

void OliPlot_Text_Bubble(double x, double y, double h, double scale, const char* text) {
  if (!text) text = "";
  OliPlot_Begin_Group();
  Solid_Line_Type();
  Write_Fill_Pattern(0);
  Plot_Printf(" 4 %d\n", 2);
  const double n = static_cast<double>(strlen(text));
  double d = n * (h / scale) * 1.52;
  // The count is a double, so this catches one character or none. One character at h 0.3 and scale
  // 1 gives 0.456 x 1.5 = 0.684; an empty text stays at 0.
  if (n < 1.1) d *= 1.5;
  // Disc, outline, text: the disc has to come first or it would cover the other two.
  OliPlot_Filled_Circle(x, y, d);
  OliPlot_Arc(x, y, d, 0.0, 360.0);
  OliPlot_Text_Aligned(x, y, text);
  OliPlot_End_Group();
}

void OliPlot_Number_Bubble(double x, double y, double h, double scale, int number) {
  OliPlot_Text_Bubble(x, y, h, scale, Vuk_Format("%d", number).c_str());
}
