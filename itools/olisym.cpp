/*
 * Draws structural symbols by turning a few points, an angle and a size into strokes, filled
 * triangles and texts. Each drawing function reads the scales from the shared Plot() state, holds
 * a Figure_Group while it writes, and sets attributes before the strokes and texts that use them.
 * The arrow and the supports lay out their points around the origin and move them with
 * Transform_Points_To_Global; the measuring line, bar label and section cut use the sine and
 * cosine of the line's direction. Init_Oli_Axis_Diagram draws nothing and only fills a record.
 */
#include "itools/olisym.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "itools/geo2d.h"
#include "itools/olifig_internal.h"
#include "itools/ombu.h"
#include "itools/oliplot.h"
#include "itools/oliplot_internal.h"
#include "itools/oliplot_shapes.h"
#include "itools/oliplot_text.h"
#include "itools/rounding.h"
#include "platform/vukfmt.h"

using namespace oliplot_internal;
using namespace olifig_internal;

namespace {

constexpr double kOlisymPi = std::numbers::pi;

const char* Olisym_Or_Empty(const char* text) { return text ? text : ""; }

// The size signed by the orientation of the x and the y axis: negative for an
// axis that runs against the page.
double Signed_X(double size) { return Plot().x_orientation == 1 ? size : -size; }
// The two flags count in opposite senses: x runs with the page at 1, y at 0.
double Signed_Y(double size) { return Plot().y_orientation == 0 ? size : -size; }

void Write_Triangle_If_Filled(const double* xs, const double* ys) {
  if (Plot().fill) OliPlot_Write_Triangle(xs, ys);
}

// Bar diameters (mm) and steel grades of the reinforcement label.
constexpr int kBarDiameters[] = {6, 8, 12, 14, 16, 18, 20, 22, 25, 28};
// OliPlot_Bar_Label takes positions in these tables, index 2 being 12 mm, so a new entry belongs
// at the end; inserting one would shift the later indices.
constexpr const char* kSteelGrades[] = {"BSt 220/340", "BSt 420S", "BSt 500S"};

}  // namespace

void OliPlot_Direction_Arrow(double x, double y, double size, double angle, const char* text) {
  const Plot_State& p = Plot();
  Figure_Group group;
  Plot_Printf(" 4 %d\n", 4);
  Solid_Line_Type();
  Write_Fill_Pattern(55);
  Plot_Printf(" 13 %lf\n", 0.25 * size);
  Plot_Printf(" 8 %d\n", 6);

  const double hx = 0.2 * size / p.x_scale;
  const double hy = 0.2 * size / p.y_scale;
  double length;
  // The page length needs the scale of the axis the arrow follows; oblique arrows use max_scale. 0
  // and pi are compared exactly, so an angle of 2 pi takes the oblique branch, while the vertical
  // directions allow a small deviation through Round_Value.
  if (angle == 0.0 || angle == kOlisymPi) {
    length = size / p.x_scale;
  } else if (Round_Value(std::fabs(angle - kOlisymPi / 2.0), 4) == 0.0 ||
             Round_Value(std::fabs(angle - 1.5 * kOlisymPi), 4) == 0.0) {
    length = size / p.y_scale;
  } else {
    length = size / p.max_scale;
  }

  // Laid out along the local x axis first. For size 1 and scales 1 the shaft ends at 0.9, inside
  // the head that runs from 0.8 to 1, so no gap shows between them, and the text is centred at
  // 1.2.
  double shaft_x[2] = {0.0, length - hx / 2.0}, shaft_y[2] = {0.0, 0.0};
  double head_x[3] = {length, length - hx, length - hx}, head_y[3] = {0.0, hy / 2.0, -hy / 2.0};
  double text_x = length + hx, text_y = 0.0;
  Transform_Points_To_Global(shaft_x, shaft_y, 2, x, y, angle, 1.0);
  Transform_Points_To_Global(head_x, head_y, 3, x, y, angle, 1.0);
  Transform_Points_To_Global(&text_x, &text_y, 1, x, y, angle, 1.0);
  OliPlot_Line(shaft_x[0], shaft_y[0], shaft_x[1], shaft_y[1]);
  Write_Triangle_If_Filled(head_x, head_y);
  OliPlot_Text_Aligned(text_x, text_y, text);

  double cross_x[2] = {-hx / 2.0, hx / 2.0}, cross_y[2] = {0.0, 0.0};
  Transform_Points_To_Global(cross_x, cross_y, 2, x, y, angle + kOlisymPi / 2.0, 1.0);
  OliPlot_Line(cross_x[0], cross_y[0], cross_x[1], cross_y[1]);
}

void OliPlot_Level_Line(double x, double y, double length, const char* upper, const char* lower,
                        int pattern, double size) {
  const Plot_State& p = Plot();
  // With a reversed axis sx or sy turns negative and mirrors the offsets below: for size 1 and
  // scale 1 the triangle's two corners lie at y + 0.22, or at y - 0.22 when y runs against the
  // page.
  const double sx = Signed_X(size) / p.x_scale;
  const double sy = Signed_Y(size) / p.y_scale;
  Figure_Group group;
  Plot_Printf(" 6 %lf\n", 0.035 * size);
  Write_Fill_Pattern(pattern);
  const double tx[3] = {x, x + 0.16 * sx, x - 0.16 * sx};
  const double ty[3] = {y, y + 0.22 * sy, y + 0.22 * sy};
  OliPlot_Polyline(3, tx, ty);
  Write_Triangle_If_Filled(tx, ty);
  OliPlot_Line(x - 0.17 * sx, y, x + length * sx, y);

  Plot_Printf(" 13 %lf\n", 0.24 * size);
  OliPlot_Set_Text_Angle(0.0);
  OliPlot_Text(x - 0.14 * sx, y + 0.33 * sy, upper);

  Plot_Printf(" 13 %lf\n", 0.2 * size);
  Plot_Printf(" 8 %d\n", 0);
  Plot_Printf(" 6 %lf\n", 0.02 * size);
  Plot_Printf(" 16 %lf\n", 0.05 * size / p.x_scale);
  OliPlot_Text(x + 0.25 * sx, y + 0.1 * sy, lower);
}

void OliPlot_Hinged_Support(double x, double y, double angle, int pattern, int hinge, int ground,
                            double size) {
  const Plot_State& p = Plot();
  // The axis orientation alone decides the sign: with a negative size both factors change sign, so
  // the offsets equal those of its absolute value.
  const double sx = (Signed_X(size) < 0.0 ? -1.0 : 1.0) * size / p.x_scale;
  const double sy = (Signed_Y(size) < 0.0 ? -1.0 : 1.0) * size / p.y_scale;
  Figure_Group group;
  // Tip, the two base corners, the two ground line ends.
  double xs[5] = {0.0, 0.08 * sx, -0.08 * sx, 0.08 * sx, -0.08 * sx};
  double ys[5] = {0.0, -0.15 * sy, -0.15 * sy, -0.19 * sy, -0.19 * sy};
  // A positive angle turns the support clockwise.
  Transform_Points_To_Global(xs, ys, 5, x, y, -angle * kOlisymPi / 180.0, 1.0);

  // The fill goes before the outline, which it would otherwise partly cover.
  Write_Fill_Pattern(pattern);
  Write_Triangle_If_Filled(xs, ys);
  Plot_Printf(" 6 %lf\n", 0.015 * size);
  OliPlot_Polyline(3, xs, ys);
  if (ground) OliPlot_Line(xs[3], ys[3], xs[4], ys[4]);
  // The hinge comes last, with pattern 0, so its circle lies over the tip of the triangle.
  if (hinge) {
    Write_Fill_Pattern(0);
    const double d = 0.065 * size / p.x_scale;
    OliPlot_Arc(x, y, d, 0.0, 360.0);
    OliPlot_Filled_Circle(x, y, d);
  }
}

void OliPlot_Fixed_Support(double x, double y, double angle, double size) {
  const Plot_State& p = Plot();
  const double a = -angle * kOlisymPi / 180.0;
  const double half = 0.15 * size / p.x_scale;
  const double rise = 0.1 * size / p.y_scale;
  Figure_Group group;
  Plot_Printf(" 6 %lf\n", 0.015 * size);
  double base_x[2] = {half, -half}, base_y[2] = {0.0, 0.0};
  Transform_Points_To_Global(base_x, base_y, 2, x, y, a, 1.0);
  OliPlot_Line(base_x[0], base_y[0], base_x[1], base_y[1]);
  Plot_Printf(" 4 %d\n", 1);
  // Dividing by 6.0 keeps the fractions; whole-number division would give 0 up to k = 5. With half
  // = 0.15 stroke 1 runs from -0.10 on the base line to -0.15 at the height rise, and stroke 6
  // from 0.15 to 0.10.
  for (int k = 1; k <= 6; ++k) {
    // From the base point k/6 of the way from B2 to B1 up to the point one
    // sixth further back.
    double sx[2] = {-half + k / 6.0 * 2.0 * half, -half + (k - 1) / 6.0 * 2.0 * half};
    double sy[2] = {0.0, rise};
    Transform_Points_To_Global(sx, sy, 2, x, y, a, 1.0);
    OliPlot_Line(sx[0], sy[0], sx[1], sy[1]);
  }
}

void OliPlot_Measure_Line(double x1, double y1, double x2, double y2, const char* above,
                          const char* below) {
  // Both texts are read directly below, by first character and by strlen, so null has to become
  // empty first.
  above = Olisym_Or_Empty(above);
  below = Olisym_Or_Empty(below);
  const Plot_State& p = Plot();
  const double a = Direction_Angle(x1, y1, x2, y2);
  const double c = std::cos(a), s = std::sin(a);
  const double mx = 0.5 * (x1 + x2), my = 0.5 * (y1 + y2);
  Figure_Group group;
  Plot_Printf(" 6 %lf\n", 0.017);
  if (above[0] != '\0') {
    OliPlot_Line(x1, y1, mx, my);
    OliPlot_Line(mx, my, x2, y2);
  } else {
    // The text below stands in a gap of the line.
    const double m = static_cast<double>(std::strlen(below)) * 0.25 / (4.0 * p.max_scale);
    // m is half the gap: 4 characters at max_scale 1 give 4 x 0.25 / 4 = 0.25 on each side of the
    // middle. With both texts empty m is 0 and the halves meet.
    OliPlot_Line(x1, y1, mx - m * c, my - m * s);
    OliPlot_Line(mx + m * c, my + m * s, x2, y2);
  }
  const double k = 0.35 / p.max_scale;
  const double up = a + kOlisymPi / 10.0, down = a - kOlisymPi / 10.0;
  // The arrowhead strokes lean pi/10, or 18 degrees, to either side of the line and run inward,
  // hence plus at the start and minus at the end.
  OliPlot_Line(x1 + k * std::cos(up), y1 + k * std::sin(up), x1, y1);
  OliPlot_Line(x1 + k * std::cos(down), y1 + k * std::sin(down), x1, y1);
  OliPlot_Line(x2 - k * std::cos(down), y2 - k * std::sin(down), x2, y2);
  OliPlot_Line(x2 - k * std::cos(up), y2 - k * std::sin(up), x2, y2);

  OliPlot_Set_Text_Angle(a);
  Plot_Printf(" 13 %lf\n", 0.25);
  const double o = 0.2 / p.y_scale;
  // Above means left of the direction from the first to the second point, so with y running up a
  // line drawn from right to left has this text on its lower side.
  OliPlot_Text_Aligned(mx - o * s, my + o * c, above);
  if (above[0] != '\0') {
    OliPlot_Text_Aligned(mx + o * s, my - o * c, below);
  } else {
    OliPlot_Text_Aligned(mx, my, below);
  }
}

int OliPlot_Bar_Label(double x1, double y1, double x2, double y2, double r, int grade,
                      int diameter, double spacing, double area, double cover, double v,
                      int number) {
  const double dx = x2 - x1, dy = y2 - y1;
  // Compared as squares: dx = 3 and dy = 4 give exactly 25 and are still drawn. The test stands
  // before the group is opened, so a short line writes nothing at all.
  if (dx * dx + dy * dy < 25.0) return 0;
  const Plot_State& p = Plot();
  const double xs = p.x_scale, ys = p.y_scale;
  const double a = Direction_Angle(x1, y1, x2, y2);
  const double c = std::cos(a), s = std::sin(a);
  const double mx = 0.5 * (x1 + x2), my = 0.5 * (y1 + y2);

  Figure_Group group;
  Plot_Printf(" 4 %d\n", 1);
  Solid_Line_Type();
  OliPlot_Line(x1 - r * c / xs, y1 - r * s / ys, x2 + r * c / xs, y2 + r * s / ys);
  // The stroke reaches 6 r to the left of the line and 4.4 r to the right, past the outer text
  // rows placed below at 4.8 r and 4 r.
  auto cross = [&](double x, double y) {
    OliPlot_Line(x - 6.0 * r * s / xs, y + 6.0 * r * c / ys, x + 4.4 * r * s / xs,
                 y - 4.4 * r * c / ys);
  };
  cross(x1, y1);
  cross(x2, y2);
  Oblique_Tick(x1, y1, a, r);
  Oblique_Tick(x2, y2, a, r);

  OliPlot_Set_Text_Angle(a);
  Plot_Printf(" 13 %lf\n", 2.1 * r);
  Plot_Printf(" 8 %d\n", 6);
  const double u = r / ys;
  // M moved by k u to the left of the line.
  auto at = [&](double k, double* x, double* y) {
    *x = mx - s * k * u;
    *y = my + c * k * u;
  };
  double tx, ty;
  at(1.6, &tx, &ty);
  OliPlot_Text_Aligned(tx, ty, Vuk_Format("%5.2f cm²", area).c_str());

  at(4.8, &tx, &ty);
  // Multiplying by the scales brings the position back to page size, 8.48 r before the text point
  // in x and 1.3 r beyond it in y. Each %% prints one percent sign.
  Plot_Printf(" 27 %.1f %.1f %%FONT%%\\%s\n", (tx - 8.48 * r / xs) * xs, (ty + 1.3 * r / ys) * ys,
              "DURCHM.OCM");
  // An index outside the table names no bar; it is shown as 0.
  const int bar =
      diameter >= 0 && diameter < static_cast<int>(std::size(kBarDiameters)) ? kBarDiameters[diameter] : 0;
  OliPlot_Text_Aligned(tx, ty, Vuk_Format("   %d/%4.1f", bar, spacing).c_str());

  Plot_Printf(" 13 %lf\n", 1.8 * r);
  at(-1.6, &tx, &ty);
  OliPlot_Text_Aligned(tx, ty, Vuk_Format("C=%.0fcm V=%.0f", 100.0 * cover, v).c_str());

  at(-4.0, &tx, &ty);
  const char* grade_name =
      grade >= 0 && grade < static_cast<int>(std::size(kSteelGrades)) ? kSteelGrades[grade] : "";
  // An unknown grade leaves an empty name, but the number is still shown: 7 gives " Nr. 7".
  if (number >= 1) {
    OliPlot_Text_Aligned(tx, ty, Vuk_Format("%s Nr. %i", grade_name, number).c_str());
  } else {
    OliPlot_Text_Aligned(tx, ty, grade_name);
  }
  return 1;
}

void OliPlot_Section_Cut(double x1, double y1, double x2, double y2, double t,
                         const char* start_label, const char* end_label) {
  const Plot_State& p = Plot();
  const double a = Direction_Angle(x1, y1, x2, y2);
  const double c = std::cos(a), s = std::sin(a);
  const double s1x = x1 - 2.0 * t * s / p.x_scale, s1y = y1 + 2.0 * t * c / p.y_scale;
  const double s2x = x2 - 2.0 * t * s / p.x_scale, s2y = y2 + 2.0 * t * c / p.y_scale;

  Figure_Group group;
  Plot_Printf(" 6 %lf\n", 0.025);
  Plot_Printf(" 38 %d %s %d\n", 4, "0.2 0.07 0.008 0.07", 0);
  // A null label drops leg, arrowhead and text; an empty one drops only the text.
  if (start_label) OliPlot_Line(s1x, s1y, x1, y1);
  OliPlot_Line(x1, y1, x2, y2);
  if (end_label) OliPlot_Line(x2, y2, s2x, s2y);

  Write_Fill_Pattern(64);
  Solid_Line_Type();
  if (p.fill) {
    // The tips point away from the cut line.
    const double k = t > 0.0 ? -0.26 / p.max_scale : 0.26 / p.max_scale;
    if (start_label) {
      // With a = 0, t > 0 and max_scale 1 the base corners lie at (0.13, -0.225) and (-0.13,
      // -0.225) from the leg's end, an equal-sided head of 0.26 with its tip there. For t < 0 k
      // turns positive and mirrors it.
      const double xs[3] = {s1x, s1x + k * std::cos(a + 2.0 * kOlisymPi / 3.0),
                            s1x + k * std::cos(a + kOlisymPi / 3.0)};
      const double ys[3] = {s1y, s1y + k * std::sin(a + 2.0 * kOlisymPi / 3.0),
                            s1y + k * std::sin(a + kOlisymPi / 3.0)};
      OliPlot_Write_Triangle(xs, ys);
    }
    if (end_label) {
      const double xs[3] = {s2x, s2x - k * std::cos(a - kOlisymPi / 3.0),
                            s2x - k * std::cos(a - 2.0 * kOlisymPi / 3.0)};
      const double ys[3] = {s2y, s2y - k * std::sin(a - kOlisymPi / 3.0),
                            s2y - k * std::sin(a - 2.0 * kOlisymPi / 3.0)};
      OliPlot_Write_Triangle(xs, ys);
    }
  }

  Plot_Printf(" 13 %lf\n", 0.25);
  Plot_Printf(" 8 %d\n", 6);
  auto label = [&](const char* text, double sx, double sy) {
    if (!text || text[0] == '\0') return;
    // The distance beyond the leg's end grows with the text: one character at x scale 1 gives 1.5
    // x 0.25 / 2.7 = 0.139. Its sign follows t, so the label stays on the far side of the
    // arrowhead.
    double e = (static_cast<double>(std::strlen(text)) + 0.5) * 0.25 / (2.7 * p.x_scale);
    if (t < 0.0) e = -e;
    OliPlot_Text_Aligned(sx - s * e, sy + c * e, text);
  };
  label(start_label, s1x, s1y);
  label(end_label, s2x, s2y);
}

void Init_Oli_Axis_Diagram(Oli_Axis_Diagram* record, int n) {
  if (!record) return;
  record->name[0] = '\0';
  record->hatch = 11;
  record->x1 = record->y1 = record->x2 = record->y2 = 0.0;
  record->reference_line = 1;
  record->option = 2;
  record->n = n;
  // Earlier pointers are overwritten without being released, so a record that already owns arrays
  // has to be freed first. For n <= 0 both stay null.
  record->stations = nullptr;
  record->values = nullptr;
  if (n > 0) {
    const long bytes = static_cast<long>(n) * static_cast<long>(sizeof(double));
    record->stations = static_cast<double*>(Tool_Realloc(nullptr, bytes, 1));
    record->values = static_cast<double*>(Tool_Realloc(nullptr, bytes, 1));
  }
  record->value_scale = 1.0;
  record->label_offset = 0.3;
  record->decimals = 2;
  record->side = 1;
}
