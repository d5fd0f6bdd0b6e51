/*
 * Writes small figures as print-list commands and supplies the rounding and turning of points that
 * pixel drawings need. A print figure opens a group, fills first, puts its outline on top and
 * closes the group; the rectangle and parallelogram do so through Plot_Polygon, the hexagon and
 * 16-gon through Plot_Ngon. Both families of rotation, whole pixels and doubles, take their sine
 * and cosine from Quarter_Sin_Cos. Colour, hatch and pen are settings in the output stream, so the
 * order of commands decides how a line or fill looks.
 */
#include "steel/stdraw_prim.h"

#include <cmath>

#include "itools/oliplot.h"
#include "itools/oliplot_shapes.h"
#include "itools/textfile.h"
#include "steel/stdraw.h"

namespace {

constexpr double kPrimPi = 3.141592653589793;

// Sine and cosine with the four quarter turns exact within 0.001 rad.
void Quarter_Sin_Cos(double angle, double* s, double* c) {
  double a = angle;
  // The zero turn gets literal 0 and 1, so pixel points turned by it come back unchanged.
  if (std::fabs(angle) < 0.001) {
    *s = 0.0, *c = 1.0;
    return;
  }
  // Snapping swaps the angle before sin and cos are taken: 1.5705 becomes π/2, whose cosine is
  // about 6e-17 instead of 3e-4. Angles outside this range, such as -π/2 or 2π, pass through as
  // they are.
  if (std::fabs(angle - kPrimPi) < 0.001)
    a = kPrimPi;
  else if (std::fabs(angle - kPrimPi / 2) < 0.001)
    a = kPrimPi / 2;
  else if (std::fabs(angle - 3 * kPrimPi / 2) < 0.001)
    a = 3 * kPrimPi / 2;
  *s = std::sin(a), *c = std::cos(a);
}

void Pen(int pen) { Print_To_File(OliPlot_Current_Stream(), " 4 %d\n", pen); }

// One edge as a group of its own in the outline colour and pen.
void Edge_Group(int outline, int pen, double x1, double y1, double x2, double y2) {
  OliPlot_Begin_Group();
  Select_Print_Colour(static_cast<unsigned>(outline));
  Pen(pen);
  OliPlot_Line(x1, y1, x2, y2);
  OliPlot_End_Group();
}

// Hexagon and 16-gon: fill, then the closed outline.
void Plot_Ngon(int n, const double* xs, const double* ys, int fill, int hatch, int pen, int outline) {
  // The caller has already opened the group. Each way out of here closes it, so a new return needs
  // its own OliPlot_End_Group.
  if (fill >= 0) {
    Select_Print_Colour(static_cast<unsigned>(fill));
    OliPlot_Set_Hatch(hatch);
    OliPlot_Fill_Polygon(n, xs, ys);
    // A negative pen skips the pen and colour block below, and the polyline is then drawn with the
    // pen 1 set here.
    Pen(1);
  }
  if (outline < 0) {
    OliPlot_End_Group();
    return;
  }
  if (pen >= 0) {
    Pen(pen);
    Select_Print_Colour(static_cast<unsigned>(outline));
  }
  OliPlot_Polyline(n, xs, ys);
  OliPlot_End_Group();
}

}  // namespace

int Round_Pixel(double v) {
  const int s = v >= 0 ? 1 : -1;
  return s * static_cast<int>(std::fabs(v) + 0.5555555555555556);
}

// The tests look at the value, not the angle: a sine of 0.9995 becomes 1 although its angle is
// about 1.8° away from the quarter turn.
double Snap_Unit(double v) {
  if (std::fabs(v) < 0.001) return 0.0;
  if (std::fabs(v - 1) < 0.001) return 1.0;
  if (std::fabs(v + 1) < 0.001) return -1.0;
  return v;
}

void Rotate_Pixel_Points(int cx, int cy, int* xs, int* ys, int n, double angle) {
  double s, c;
  Quarter_Sin_Cos(angle, &s, &c);
  for (int i = 0; i < n; ++i) {
    // Both differences are taken before xs[i] is overwritten. With y growing downwards, (110, 100)
    // turned by π/2 about (100, 100) has dx = 10, dy = 0 and lands on (100, 90), straight above
    // the centre.
    const double dx = xs[i] - cx, dy = ys[i] - cy;
    // Each call rounds to whole pixels, so several small turns in a row drift; turn the original
    // points once by the full angle.
    xs[i] = Round_Pixel(dx * c + dy * s + cx);
    ys[i] = Round_Pixel(-dx * s + dy * c + cy);
  }
}

void Rotate_Pixel_Point(int cx, int cy, int* x, int* y, double angle) { Rotate_Pixel_Points(cx, cy, x, y, 1, angle); }

void Rotate_Pixel_Quad(int cx, int cy, int* xs, int* ys, double angle) {
  Rotate_Pixel_Points(cx, cy, xs, ys, 4, angle);
}

void Calc_Ellipse_Quarter_Points(int x0, int y0, int rx, int ry, int* xs, int* ys, int start, int n,
                                 int direction) {
  if (n <= 0) return;
  // The quarter's end points are left out. For n = 3 the step is 22.5°: start 0 gives 22.5°, 45°
  // and 67.5°, start 4 gives 112.5°, 135° and 157.5°.
  const double d = (kPrimPi / 2) / (n + 1);
  for (int k = start + 1; k <= start + n; ++k) {
    const double t = k * d;
    xs[k - start - 1] = x0 + Round_Pixel(rx * std::sin(t));
    ys[k - start - 1] = y0 - Round_Pixel(ry * std::cos(t));
  }
  if (direction < 0 && n / 2 > 0) {
    for (int i = 0; i < n / 2; ++i) {
      std::swap(xs[i], xs[n - 1 - i]);
      std::swap(ys[i], ys[n - 1 - i]);
    }
  }
}

void Plot_Segment(int colour, int pen, double x1, double y1, double x2, double y2) {
  OliPlot_Begin_Group();
  Select_Print_Colour(static_cast<unsigned>(colour));
  Pen(pen);
  OliPlot_Line(x1, y1, x2, y2);
  OliPlot_End_Group();
}

void Plot_Line_Coloured(double x1, double y1, double x2, double y2, int colour, int pen) {
  // Plot_Segment casts the colour to unsigned, which would turn -1 into a huge index, so negative
  // values stop here.
  if (colour < 0 || pen < 0) return;
  Plot_Segment(colour, pen, x1, y1, x2, y2);
}

void Plot_Circle(double x, double y, double r, int fill, int hatch, int pen, int outline) {
  OliPlot_Begin_Group();
  if (fill >= 0) {
    Select_Print_Colour(static_cast<unsigned>(fill));
    OliPlot_Set_Hatch(hatch);
    OliPlot_Filled_Circle(x, y, 2 * r);
  }
  if (pen >= 0) {
    Pen(pen);
    Select_Print_Colour(static_cast<unsigned>(outline));
  }
  OliPlot_Arc(x, y, 2 * r, 0, 360);
  OliPlot_End_Group();
}

void Plot_Polygon(int n, const double* xs, const double* ys, int fill, int hatch, int pen, int outline) {
  OliPlot_Begin_Group();
  if (fill >= 0) {
    Select_Print_Colour(static_cast<unsigned>(fill));
    OliPlot_Set_Hatch(hatch);
    OliPlot_Fill_Polygon(n, xs, ys);
  }
  if (pen >= 0 && outline >= 0) {
    // Every edge gets a group nested in the figure's own; the modulo leads the last corner back to
    // the first.
    for (int i = 0; i < n; ++i) {
      const int j = (i + 1) % n;
      Edge_Group(outline, pen, xs[i], ys[i], xs[j], ys[j]);
    }
  }
  OliPlot_End_Group();
}

void Plot_Parallelogram(double x1, double y1, double x2, double y2, double t, int fill, int hatch, int pen,
                        int outline) {
  // t is measured along x, so the two horizontal edges have length t. From (0, 0) to (50, 20) with
  // t = 10 the corners are (0, 0), (40, 20), (50, 20) and (10, 0).
  const double xs[] = {x1, x2 - t, x2, x1 + t}, ys[] = {y1, y2, y2, y1};
  Plot_Polygon(4, xs, ys, fill, hatch, pen, outline);
}

void Plot_Rectangle(double x1, double y1, double x2, double y2, int fill, int hatch, int pen, int outline) {
  const double xs[] = {x1, x1, x2, x2}, ys[] = {y1, y2, y2, y1};
  Plot_Polygon(4, xs, ys, fill, hatch, pen, outline);
}

void Plot_Wedge(double x, double y, double L, double angle, double opening, int fill, int pen, int outline) {
  if (L < 0.001) return;
  OliPlot_Begin_Group();
  // Snapping keeps legs at quarter turns exactly parallel to the axes.
  const double c1 = Snap_Unit(std::cos(angle)), s1 = Snap_Unit(std::sin(angle));
  const double c2 = Snap_Unit(std::cos(angle + opening)), s2 = Snap_Unit(std::sin(angle + opening));
  const double xs[] = {x, x + L * c1, x + L * c2}, ys[] = {y, y - L * s1, y - L * s2};
  // The fill is not optional here, unlike in Plot_Polygon, so the caller has to pass a valid
  // colour index.
  Select_Print_Colour(static_cast<unsigned>(fill));
  OliPlot_Set_Hatch(64);
  OliPlot_Fill_Polygon(3, xs, ys);
  if (pen >= 0 && outline >= 0) {
    Edge_Group(outline, pen, xs[0], ys[0], xs[1], ys[1]);
    Edge_Group(outline, pen, xs[0], ys[0], xs[2], ys[2]);
    Edge_Group(outline, pen, xs[1], ys[1], xs[2], ys[2]);
  }
  OliPlot_End_Group();
}

void Plot_Wedge_Kind(double x, double y, double L, int kind, int fill, int pen, int outline) {
  if (L < 0.001 || kind < 0 || kind > 3) return;
  // Kind 2 spans 180° to 270°, which puts the leg ends at (x - L, y) and (x, y + L).
  Plot_Wedge(x, y, L, kind * kPrimPi / 2, kPrimPi / 2, fill, pen, outline);
}

void Plot_Corner_Weld(int corner, int fill, int outline, double x, double y, double w, double hw, double angle) {
  OliPlot_Begin_Group();
  const double x1 = (corner == 1 || corner == 2) ? x + w : x - w;
  const double y2 = (corner == 0 || corner == 1) ? y + hw : y - hw;
  // The right angle sits at the second point, not at (x, y), which is the tip and the centre of
  // the turn. Corner 1 at the origin with w = 5 and hw = 3 gives (0, 0), (5, 0), (5, 3).
  double xs[] = {x, x1, x1}, ys[] = {y, y, y2};
  Rotate_Points(xs, ys, 3, x, y, angle);
  Select_Print_Colour(static_cast<unsigned>(fill));
  OliPlot_Set_Hatch(64);
  OliPlot_Fill_Polygon(3, xs, ys);
  if (outline >= 0) {
    Edge_Group(outline, 1, xs[0], ys[0], xs[1], ys[1]);
    Edge_Group(outline, 1, xs[0], ys[0], xs[2], ys[2]);
    Edge_Group(outline, 1, xs[1], ys[1], xs[2], ys[2]);
  }
  OliPlot_End_Group();
}

void Plot_Hexagon(int fill, int hatch, int pen, double cx, double cy, double r, int outline) {
  OliPlot_Begin_Group();
  // The group is already open, so a radius that is too small leaves an empty group in the list.
  if (r < 0.1) {
    OliPlot_End_Group();
    return;
  }
  const double s = 0.8660254037844386;
  const double xs[] = {cx, cx + s * r, cx + s * r, cx, cx - s * r, cx - s * r};
  const double ys[] = {cy + r, cy + r / 2, cy - r / 2, cy - r, cy - r / 2, cy + r / 2};
  Plot_Ngon(6, xs, ys, fill, hatch, pen, outline);
}

void Plot_Circle16(int fill, int hatch, int pen, double cx, double cy, double r, int outline) {
  OliPlot_Begin_Group();
  if (r < 0.1) {
    OliPlot_End_Group();
    return;
  }
  static constexpr double kSin[5] = {0.0, 0.3826834323650898, 0.7071067811865475, 0.9238795325112867, 1.0};
  double xs[16], ys[16];
  for (int k = 0; k < 16; ++k) {
    // sin and cos of k·22.5° from the quarter table.
    const int q = k / 4, m = k % 4;
    // Each quarter turn maps (s, c) to (c, -s). For k = 5, q and m are 1: (0.383, 0.924) becomes
    // (0.924, -0.383), the sine and cosine of 112.5°.
    double s = kSin[m], c = kSin[4 - m];
    for (int i = 0; i < q; ++i) {
      const double t = s;
      s = c, c = -t;
    }
    xs[k] = cx + r * s;
    ys[k] = cy + r * c;
  }
  Plot_Ngon(16, xs, ys, fill, hatch, pen, outline);
}

void Plot_Circle16_Sized(double x, double y, double r, int fill, int hatch, int pen, int outline) {
  // Testing before the call means a small radius writes nothing, not even the empty group of
  // Plot_Circle16.
  if (r > 0.1) Plot_Circle16(fill, hatch, pen, x, y, r, outline);
}

void Rotate_Points(double* xs, double* ys, int n, double cx, double cy, double angle) {
  double s, c;
  Quarter_Sin_Cos(angle, &s, &c);
  for (int i = 0; i < n; ++i) {
    const double dx = xs[i] - cx, dy = ys[i] - cy;
    xs[i] = cx + dx * c + dy * s;
    ys[i] = cy + dy * c - dx * s;
  }
}

void Rotate_Six_Points(double* xs, double* ys, double cx, double cy, double angle) {
  Rotate_Points(xs, ys, 6, cx, cy, angle);
}
void Rotate_Quad(double* xs, double* ys, double cx, double cy, double angle) { Rotate_Points(xs, ys, 4, cx, cy, angle); }
void Rotate_Point(double* x, double* y, double cx, double cy, double angle) { Rotate_Points(x, y, 1, cx, cy, angle); }
