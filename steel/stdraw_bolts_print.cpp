/*
 * Builds each symbol from corner points in model units and writes it as graphic commands, mostly
 * inside a group that must be closed on every way out. Axis-parallel bolts take a row of a layout
 * table and pass head, nut and end to the routines that also draw these parts singly; turned bolts
 * are built along x and rotated about the plate face at the head. Colour, pen, hatch and line
 * style are separate commands, so they have to be written before the figure they are meant for.
 * Parts go out from back to front.
 */
#include <cmath>

#include "itools/oliplot.h"
#include "itools/oliplot_shapes.h"
#include "itools/oliplot_text.h"
#include "itools/textfile.h"
#include "steel/stdraw.h"
#include "steel/stdraw_bolts.h"
#include "steel/stdraw_prim.h"

namespace {

constexpr double kPlotBoltPi = 3.141592653589793;

void Use(int colour) { Select_Print_Colour(static_cast<unsigned>(colour)); }
void Pen_Cmd(int pen) { Print_To_File(OliPlot_Current_Stream(), " 4 %d\n", pen); }
// Undoes the line style that Plot_Bolt_Plan_Filled sets with the same command 38. The labels send
// it first, so that they do not take over a style left by an earlier figure.
void Solid_Lines() { Print_To_File(OliPlot_Current_Stream(), " 38 %d %s %d\n", 0, " ", 0); }

// A negative flag returns the fill, so the outline merges with the area. If the fill is negative
// too, so is the result, and the side views then leave out the shank's edges.
int K_Colour(int fill, int flag) { return flag >= 0 ? Steel_Print_Colours().black : fill; }
int W_Colour(int fill, int flag) { return flag >= 0 ? Steel_Print_Colours().brown : fill; }

// The quarter turn of the modes 0 and 2 about the anchor.
void Turn_Mode(int mode, double x, double y, int n, double* xs, double* ys) {
  // Offsets (dx, dy) become (-dy, dx): the far end of an upright head, at (0, -15) from the
  // anchor, moves to (15, 0). Other modes keep the points, so a head can point to +x or -y but not
  // the opposite way.
  if (mode != 0 && mode != 2) return;
  for (int i = 0; i < n; ++i) {
    const double dx = xs[i] - x, dy = ys[i] - y;
    xs[i] = x - dy, ys[i] = y + dx;
  }
}

void Line_Group(int colour, double x1, double y1, double x2, double y2) {
  OliPlot_Begin_Group();
  Use(colour);
  Pen_Cmd(1);
  OliPlot_Line(x1, y1, x2, y2);
  OliPlot_End_Group();
}

// Knee, shelf end and the direction factor of a label.
struct Label_Geometry {
  // (kx, ky) is the knee, (ex, ey) the shelf's end at the same height; sigma is +1 for a shelf to
  // the right and -1 to the left. horizontal is the alignment code that makes the text start or
  // end at the knee.
  double kx, ky, ex, ey, sigma;
  int horizontal;
};

Label_Geometry Label_At(double x, double y, double a, int dir, double s, bool twice) {
  static constexpr double kDx[4] = {0.1, -0.1, -0.1, 0.1};
  static constexpr double kDy[4] = {-0.1, -0.1, 0.3, 0.3};
  Label_Geometry g{};
  g.sigma = dir == 0 || dir == 3 ? 1.0 : -1.0;
  g.kx = x + kDx[dir] * s;
  // The second triangle of a double label reaches 0.2 s below the shelf, so above the point the
  // shelf moves from 0.1 s to 0.3 s: with s = 1 the lower corner lies at -0.1, still clear of the
  // point. Below the point, 0.3 s already leaves that room.
  g.ky = y + (twice && dir < 2 ? -0.3 : kDy[dir]) * s;
  // The number is printed without decimals and gets its second digit at about 9.5; the longer
  // shelf makes room for it.
  const double len = (a > 9.45 ? 0.6 : 0.5) * s;
  g.ex = g.kx + g.sigma * len, g.ey = g.ky;
  g.horizontal = dir == 0 || dir == 3 ? 3 : 1;
  return g;
}

void Weld_Label(double x, double y, double a, int dir, double s, int fill, int pen, int outline, bool twice) {
  // The test of dir must come before Label_At, which uses dir as a table index without checking
  // it.
  if (a < 0.001 || dir < 0 || dir > 3) return;
  const Label_Geometry g = Label_At(x, y, a, dir, s, twice);
  OliPlot_Begin_Group();
  if (pen >= 0) Pen_Cmd(pen);
  Solid_Lines();
  // A negative pen leaves just the text; a negative outline takes away leader and shelf.
  if (pen >= 0 && outline >= 0) {
    const double seg[2][4] = {{x, y, g.kx, g.ky}, {g.kx, g.ky, g.ex, g.ey}};
    for (const auto& sg : seg) {
      OliPlot_Begin_Group();
      Use(outline);
      Pen_Cmd(pen);
      OliPlot_Line(sg[0], sg[1], sg[2], sg[3]);
      OliPlot_End_Group();
    }
  }
  Use(Steel_Print_Colours().black);
  OliPlot_Printf_Boxed(g.kx, g.ky, 2, g.horizontal, "a%.0lf", a);
  if (pen >= 0) {
    // The triangle covers the last 0.2 s of the shelf, and sigma turns it back towards the knee on
    // either side: s = 1 and a shelf end at 0.6 give 0.4, an end at -0.6 gives -0.4.
    const double bx = g.ex - 0.2 * g.sigma * s;
    const double t1x[3] = {g.ex, bx, bx}, t1y[3] = {g.ey, g.ey - 0.2 * s, g.ey};
    const double t2x[3] = {g.ex, bx, bx}, t2y[3] = {g.ey, g.ey - 0.2 * s, g.ey + 0.2 * s};
    // The second pass draws more than the lower half: its triangle spans 0.2 s on both sides of
    // the shelf and covers the first one.
    for (int k = 0; k < (twice ? 2 : 1); ++k) {
      const double* tx = k ? t2x : t1x;
      const double* ty = k ? t2y : t1y;
      if (fill >= 0) {
        Use(fill);
        OliPlot_Set_Hatch(64);
        OliPlot_Fill_Polygon(3, tx, ty);
      }
      Use(outline);
      OliPlot_Polyline(3, tx, ty);
    }
  }
  OliPlot_End_Group();
}

}  // namespace

void Plot_Fillet_Weld_Label(double x, double y, double a, int dir, double s, int fill, int pen, int outline) {
  Weld_Label(x, y, a, dir, s, fill, pen, outline, false);
}

void Plot_Double_Fillet_Weld_Label(double x, double y, double a, int dir, double s, int fill, int pen,
                                   int outline) {
  Weld_Label(x, y, a, dir, s, fill, pen, outline, true);
}

void Plot_Radius_Label(double x, double y, double r, int dir, double s) {
  if (r < 0.001 || dir < 0 || dir > 3) return;
  // Just the knee and the alignment are used here; no leader or shelf is drawn.
  const Label_Geometry g = Label_At(x, y, r, dir, s, false);
  OliPlot_Begin_Group();
  Solid_Lines();
  Use(Steel_Print_Colours().black);
  OliPlot_Printf_Boxed(g.kx, g.ky, 2, g.horizontal, "r%.0lf", r);
  OliPlot_End_Group();
}

void Plot_Bolt_End(int mode, int fill, int hatch, double x, double y, double w, double h, int flag) {
  // The chamfer continues in the direction of h, so a negative h mirrors the end. Plot_Bolt_Side
  // relies on this for directions 2 and 3.
  const double sg = h >= 0 ? 1.0 : -1.0;
  double xs[6] = {x - w / 2, x - w / 2, x - 0.35 * w, x + 0.35 * w, x + w / 2, x + w / 2};
  double ys[6] = {y, y + h, y + h + 0.15 * w * sg, y + h + 0.15 * w * sg, y + h, y};
  Turn_Mode(mode, x, y, 6, xs, ys);
  OliPlot_Begin_Group();
  Use(fill);
  OliPlot_Set_Hatch(hatch);
  OliPlot_Fill_Polygon(6, xs, ys);
  Use(K_Colour(fill, flag));
  OliPlot_Polyline(6, xs, ys);
  OliPlot_End_Group();
}

// Draws heads and nuts: body a, far chamfer b, near chamfer c, width w. Before the turn the
// outline stands on y and reaches up to y - a - b - c, so the total height is the sum of the
// three.
void Plot_Bolt_Head(int mode, int fill, int hatch, double x, double y, double a, double b, double c, double w,
                    int flag) {
  double xs[8] = {x - w / 2, x - w / 2, x - 5 * w / 12, x + 5 * w / 12, x + w / 2, x + w / 2, x + 5 * w / 12,
                  x - 5 * w / 12};
  double ys[8] = {y - c, y - c - a, y - a - b - c, y - a - b - c, y - c - a, y - c, y, y};
  Turn_Mode(mode, x, y, 8, xs, ys);
  const int k = K_Colour(fill, flag);
  OliPlot_Begin_Group();
  OliPlot_Set_Hatch(hatch);
  Use(fill);
  OliPlot_Fill_Polygon(8, xs, ys);
  Use(k);
  OliPlot_Polyline(8, xs, ys);
  Use(k);
  // The inner lines are computed upright like the outline and need the same turn about the same
  // anchor, or they would not lie inside a turned head.
  auto line = [&](double x1, double y1, double x2, double y2) {
    double lx[2] = {x1, x2}, ly[2] = {y1, y2};
    Turn_Mode(mode, x, y, 2, lx, ly);
    OliPlot_Line(lx[0], ly[0], lx[1], ly[1]);
  };
  // The hexagon's two inner edges stand at w / 4 from the axis, and in a chamfer each forks by w /
  // 12 to both sides. For w = 24 the edges are at 6 and the forks end at 4 and 8. A chamfer of
  // height 0 gets no fork, as it would only lie along the face.
  for (int u : {-1, 1}) {
    const double e = x + u * w / 4;
    const double near = x + u * (u < 0 ? w / 3 : w / 6), far = x + u * (u < 0 ? w / 6 : w / 3);
    line(e, y - c, e, y - c - a);
    if (b > 0) {
      line(e, y - c - a, near, y - a - b - c);
      line(e, y - c - a, far, y - a - b - c);
    }
    if (c > 0) {
      line(e, y - c, near, y);
      line(e, y - c, far, y);
    }
  }
  OliPlot_End_Group();
}

void Plot_Bolt_Side(double x1, double y1, double x2, double y2, double e, double f, double g, double h, double l,
                    double m, double o, int dir, int fill, int hatch, int flag) {
  OliPlot_Begin_Group();
  Use(fill);
  OliPlot_Set_Hatch(hatch);
  // The check must stand before the table is indexed. The group is already open, so a wrong dir
  // still writes a group with colour and hatch but no figure.
  if (dir < 0 || dir > 3) {
    OliPlot_End_Group();
    return;
  }
  struct Layout {
    // s is the shank, hw and nw the washers at head and nut, each as two opposite corners. (hx,
    // hy), (nx, ny) and (ex, ey) are the anchors of head, nut and end; b and c are the head's
    // chamfers, len the signed length of the end.
    double s[4], hw[4], hx, hy, b, c, nw[4], ex, ey, nx, ny, len;
  };
  // P1 is the right or upper face in each row; directions 0 and 1 have the head there, 2 and 3 at
  // P2. Since Plot_Bolt_Head points to +x or -y, a head facing the other way is anchored at its
  // outer end and its chamfer moves from b to c. Direction 0 with x1 = 0, x2 = -20, l = m = 2, g =
  // h = 6 gives the shank from 2 to -22, the head from 2 to 8 and the nut from -28 to -22.
  const Layout lay[4] = {
      {{x1 + l, y1 - e, x2 - m, y2 + e}, {x1, y1 - o, x1 + l, y2 + o}, x1 + l, y1, 0.2 * g, 0,
       {x2, y2 - o, x2 - m, y2 + o}, x2 - m - h, y2, x2 - m - h, y2, 0.5 * h},
      {{x1 - e, y1 - l, x2 + e, y2 + m}, {x1 - o, y1, x2 + o, y1 - l}, x1, y1 - l, 0.2 * g, 0,
       {x1 - o, y2, x2 + o, y2 + m}, x1, y2 + m + h, x1, y2 + m + h, 0.5 * g},
      {{x1 + m, y1 - e, x2 - l, y2 + e}, {x2, y1 - o, x2 - l, y2 + o}, x2 - g - l, y1, 0, 0.2 * g,
       {x1, y2 - o, x1 + m, y2 + o}, x1 + m + h, y2, x1 + m, y2, -0.5 * h},
      {{x1 - e, y1 - m, x2 + e, y2 + l}, {x1 - o, y2, x2 + o, y2 + l}, x1, y2 + g + l, 0, 0.2 * g,
       {x1 - o, y1, x2 + o, y1 - m}, x1, y1 - m - h, x1, y1 - m, -0.5 * h}};
  const Layout& L = lay[dir];
  const int k = K_Colour(fill, flag), w = W_Colour(fill, flag);
  OliPlot_Filled_Rectangle(L.s[0], L.s[1], L.s[2], L.s[3]);
  if (k >= 0) {
    // Just the two long sides get a line, as the shank's ends lie against head and nut.
    if (dir == 0 || dir == 2) {
      Line_Group(k, L.s[0], L.s[1], L.s[2], L.s[1]);
      Line_Group(k, L.s[0], L.s[3], L.s[2], L.s[3]);
    } else {
      Line_Group(k, L.s[0], L.s[1], L.s[0], L.s[3]);
      Line_Group(k, L.s[2], L.s[1], L.s[2], L.s[3]);
    }
  }
  if (l > 0.1) Plot_Rectangle(L.hw[0], L.hw[1], L.hw[2], L.hw[3], w, hatch, 1, k);
  Plot_Bolt_Head(dir, fill, hatch, L.hx, L.hy, 0.8 * g, L.b, L.c, 2 * f, flag);
  if (m > 0.1) Plot_Rectangle(L.nw[0], L.nw[1], L.nw[2], L.nw[3], w, hatch, 1, k);
  Plot_Bolt_End(dir, fill, hatch, L.ex, L.ey, 2 * e, L.len, flag);
  // 0.7 h and twice 0.15 h add up to h, the height the table's anchors count on.
  Plot_Bolt_Head(dir, fill, hatch, L.nx, L.ny, 0.7 * h, 0.15 * h, 0.15 * h, 2 * f, flag);
  OliPlot_End_Group();
}

void Plot_Bolt_Side_Rotated(double x, double y, double L, double e, double f, double g, double h, double l,
                            double m, double o, double angle, int fill, int hatch, int flag) {
  const int k = K_Colour(fill, flag), wc = W_Colour(fill, flag);
  OliPlot_Begin_Group();
  Use(fill);
  OliPlot_Set_Hatch(hatch);
  // The corner order matters: 0 and 3 lie on one long side, 1 and 2 on the other, so the shank's
  // edges are 0-3 and 1-2 at any angle.
  auto quad = [&](double xa, double xb, double half, double* xs, double* ys) {
    const double px[4] = {xa, xa, xb, xb}, py[4] = {y - half, y + half, y + half, y - half};
    for (int i = 0; i < 4; ++i) xs[i] = px[i], ys[i] = py[i];
    Rotate_Quad(xs, ys, x, y, angle);
  };
  double xs[8], ys[8];
  quad(x + l, x - L - m, e, xs, ys);
  OliPlot_Fill_Polygon(4, xs, ys);
  if (k >= 0) {
    Line_Group(k, xs[0], ys[0], xs[3], ys[3]);
    Line_Group(k, xs[1], ys[1], xs[2], ys[2]);
  }
  // Overwrites xs and ys, so the shank's edges have to be drawn before the first washer.
  auto washer = [&](double xa, double xb) {
    quad(xa, xb, o, xs, ys);
    Use(wc);
    OliPlot_Fill_Polygon(4, xs, ys);
    Use(k);
    OliPlot_Polyline(4, xs, ys);
    Use(fill);
  };
  if (l > 0) washer(x, x + l);
  if (m > 0) washer(x - L, x - L - m);
  // Head, nut and end: built upright about their anchors (turned so that
  // they point along the bolt), then turned with the bolt.
  const double w = 2 * f, inset = std::trunc(w / 12);
  // ax is the foot of the piece on the axis; dirn is the way it grows before turning, +1 for the
  // head and -1 for the nut. Turning the foot about (x, y) and then the points about the foot by
  // the same angle equals one turn of the whole bolt.
  auto piece = [&](double ax, double body, double c_far, double c_near, double dirn) {
    double bx = ax, by = y;
    Rotate_Point(&bx, &by, x, y, angle);
    const double half = w / 2, hi = half - inset;
    double px[8] = {0, body, body + c_far, body + c_far, body, 0, -c_near, -c_near};
    double py[8] = {-half, -half, -hi, hi, half, half, hi, -hi};
    for (int i = 0; i < 8; ++i) {
      // Adding c_near puts the near face on the foot: a nut with h = 20 has its steps at 0, 3, 17
      // and 20.
      px[i] = bx + dirn * (px[i] + c_near), py[i] = by + py[i];
    }
    Rotate_Points(px, py, 8, bx, by, angle);
    OliPlot_Begin_Group();
    Use(fill);
    OliPlot_Fill_Polygon(8, px, py);
    Use(k);
    OliPlot_Polyline(8, px, py);
    // The hexagon's edges seen from the side, with their chamfer lines.
    auto line = [&](double u1, double v1, double u2, double v2) {
      double lx[2] = {bx + dirn * (u1 + c_near), bx + dirn * (u2 + c_near)}, ly[2] = {by + v1, by + v2};
      Rotate_Points(lx, ly, 2, bx, by, angle);
      OliPlot_Line(lx[0], ly[0], lx[1], ly[1]);
    };
    const double q = w / 4;
    for (double sg : {-1.0, 1.0}) {
      line(0, sg * q, body, sg * q);
      if (c_far > 0) {
        line(body, sg * q, body + c_far, sg * (q - inset));
        line(body, sg * q, body + c_far, sg * (q + inset));
      }
      if (c_near > 0) {
        line(0, sg * q, -c_near, sg * (q - inset));
        line(0, sg * q, -c_near, sg * (q + inset));
      }
    }
    OliPlot_End_Group();
  };
  piece(x + l, 0.8 * g, 0.4 * g, 0.0, 1.0);
  piece(x - L - m, 0.7 * h, 0.15 * h, 0.15 * h, -1.0);
  double ex[6] = {0, 0.5 * h, 0.5 * h + 0.15 * 2 * e, 0.5 * h + 0.15 * 2 * e, 0.5 * h, 0};
  double ey[6] = {-e, -e, -0.7 * e, 0.7 * e, e, e};
  double bx = x - L - m - h, by = y;
  Rotate_Point(&bx, &by, x, y, angle);
  // The profile is mirrored to -x, so the end grows from the nut's outer face away from the head;
  // with h = 6 and e = 5 it is 3 long plus a chamfer of 1.5.
  for (int i = 0; i < 6; ++i) ex[i] = bx - ex[i], ey[i] = by + ey[i];
  Rotate_Six_Points(ex, ey, bx, by, angle);
  OliPlot_Begin_Group();
  Use(fill);
  OliPlot_Fill_Polygon(6, ex, ey);
  Use(k);
  OliPlot_Polyline(6, ex, ey);
  OliPlot_End_Group();
  OliPlot_End_Group();
}

void Plot_Rectangle_Rotated(double cx, double cy, double w, double h, double angle, int fill, int hatch, int pen,
                            int outline) {
  OliPlot_Begin_Group();
  Use(fill);
  OliPlot_Set_Hatch(hatch);
  double xs[4] = {cx + w / 2, cx + w / 2, cx - w / 2, cx - w / 2}, ys[4] = {cy + h / 2, cy - h / 2, cy - h / 2, cy + h / 2};
  Rotate_Quad(xs, ys, cx, cy, angle);
  if (fill >= 0) {
    Use(fill);
    OliPlot_Set_Hatch(hatch);
    OliPlot_Fill_Polygon(4, xs, ys);
  }
  if (pen >= 0 && outline >= 0) {
    Use(outline);
    OliPlot_Polyline(4, xs, ys);
  }
  OliPlot_End_Group();
}

void Plot_Bolt_Plan_Filled(double x, double y, double c, double d, double e, int fill, int hatch, int colour,
                           int pen) {
  const Steel_Print_Colour_Set& k = Steel_Print_Colours();
  // A negative fill becomes colour 0, so the hexagon is filled in any case and covers the middle
  // of the washer.
  const int F = fill < 0 ? 0 : fill;
  int washer_fill, washer_line, hex_line;
  if (colour >= 0) {
    washer_fill = washer_line = colour;
    hex_line = c > 0.1 ? F : colour;
  } else {
    washer_fill = F;
    washer_line = hex_line = k.grey_110;
  }
  if (e > 0.1) Plot_Circle16(washer_fill, k.hatch_59, pen, x, y, e, washer_line);
  if (d > 0.1) Plot_Hexagon(F, hatch, pen, x, y, d, hex_line);
  if (c > 0.1) {
    // This style is meant for the hole circle alone and must be reset after it, or it would carry
    // over to later lines.
    Print_To_File(OliPlot_Current_Stream(), " 38 %d %s %d\n", 2, "0.03 0.05", 0);
    Plot_Circle16(-1, hatch, pen, x, y, c, colour);
    Solid_Lines();
  }
}

void Plot_Bolt_Plan(double x, double y, double c, double d, double e, int pen, int colour) {
  if (e > 0.1) Plot_Circle16(-1, -1, pen, x, y, e, colour);
  if (d > 0.1) Plot_Hexagon(-1, -1, pen, x, y, d, colour);
  if (c > 0.1) Plot_Circle16(-1, -1, pen, x, y, c, colour);
}

void Plot_Slotted_Hole(double x, double y, double r, double t, double angle_deg, int fill, int hatch, int pen,
                       int outline) {
  OliPlot_Begin_Group();
  // The small tolerance accepts r = 5 with t = 4.995 but not with 4.98. A refused hole still
  // leaves an empty group.
  if (r < 0.1 || r - 0.01 > t) {
    OliPlot_End_Group();
    return;
  }
  static double xs[18], ys[18];
  int n = 0;
  // The outline is built about the origin: nine points of the right half circle from (t / 2, r) to
  // (t / 2, -r), the corner (-t / 2, -r), seven points of the left half circle and (-t / 2, r).
  // The loops and calls below count on these 18.
  for (int k = 0; k <= 8; ++k, ++n)
    xs[n] = t / 2 + r * std::sin(k * kPlotBoltPi / 8), ys[n] = r * std::cos(k * kPlotBoltPi / 8);
  xs[n] = -t / 2 + r * std::sin(kPlotBoltPi), ys[n++] = r * std::cos(kPlotBoltPi);
  for (int k = 9; k <= 15; ++k, ++n)
    xs[n] = -t / 2 + r * std::sin(k * kPlotBoltPi / 8), ys[n] = r * std::cos(k * kPlotBoltPi / 8);
  xs[n] = -t / 2, ys[n++] = r;
  if (std::fabs(angle_deg) > 0.01) {
    // The angle is in degrees here, while the turned bolt takes radians. A positive angle takes +x
    // towards -y: (1, 0) at 90 degrees becomes (0, -1). The turn is about the origin and so must
    // precede the shift to (x, y).
    const double a = angle_deg * kPlotBoltPi / 180, c = std::cos(a), s = std::sin(a);
    for (int i = 0; i < 18; ++i) {
      const double u = xs[i], v = ys[i];
      xs[i] = c * u + s * v, ys[i] = c * v - s * u;
    }
  }
  for (int i = 0; i < 18; ++i) xs[i] += x, ys[i] += y;
  if (fill >= 0) {
    Use(fill);
    OliPlot_Set_Hatch(hatch);
    OliPlot_Fill_Polygon(18, xs, ys);
    Pen_Cmd(1);
  }
  if (outline < 0) {
    OliPlot_End_Group();
    return;
  }
  if (pen >= 0) {
    Pen_Cmd(pen);
    Use(outline);
  }
  OliPlot_Polyline(18, xs, ys);
  OliPlot_End_Group();
}
