/*
 * Draws the screen shapes of the steel drawings (arrows, labels, polygons, fillets, wedges, weld
 * triangles) by working out integer pixel corners and passing them to the px canvas calls. Pixel y
 * grows downwards, so the arrows and wedges take an angle's direction as (cos, -sin). The canvas's
 * current colour is shared state: functions that declare a Saved_Colour give it back on return,
 * while the others draw in it or leave their own set. Fills come before outlines so that the edges
 * stay visible, and in many functions a negative colour or width switches that part off.
 */
#include <cmath>
#include <cstring>

#include "platform/canvas.h"
#include "steel/stdraw.h"
#include "steel/stdraw_prim.h"

namespace {

constexpr double kScrPi = 3.141592653589793;
const unsigned char kScrDot[5] = {0x70, 0xF8, 0xF8, 0xF8, 0x70};

// Cuts towards zero, not down: 80.5 becomes 80 and -80.5 becomes -80.
int Trunc(double v) { return static_cast<int>(v); }

// Folds the angle to at most π/2, toggling the flag at every half turn.
void Fold_Angle(double* angle, int* flag) {
  // Angles at or below π/2, negative ones included, pass unchanged. For example π becomes 0 with
  // one toggle, which the callers read as the same line with its head at the other end.
  while (*angle > kScrPi / 2) {
    *angle -= kScrPi;
    *flag = !*flag;
  }
}

// Keeps the current colour and sets it again at the end of a scope.
struct Saved_Colour {
  int colour = 0;
  Saved_Colour() { pxQFgc(&colour); }
  ~Saved_Colour() { pxFgc(colour); }
};

// A triangle head with tip T and base centre B, 2·half wide.
void Head(int tx, int ty, double bx, double by, double s, double c, double half) {
  // (s, c) is perpendicular to the axis direction (c, -s), so the two base corners lie half to
  // either side of the centre.
  pxTri(tx, ty, Trunc(bx + half * s), Trunc(by + half * c), Trunc(bx - half * s), Trunc(by - half * c));
}

}  // namespace

void Draw_Axis_Arrow(int x, int y, int length, const char* label, double angle) {
  const double c = Snap_Unit(std::cos(angle)), s = Snap_Unit(std::sin(angle));
  const int w = length / 9, h = length / 3;
  // The arrow points against the angle: at angle 0 with x = 100 and length = 90 the shaft ends at
  // 10, the tip lies w = 10 further at 0 and the head's base at 30, overlapping the shaft.
  const int tx = Trunc(x - c * length), ty = Trunc(y + s * length);
  const int px = Trunc(tx - c * w), py = Trunc(ty + s * w);
  const double bx = px + c * h, by = py - s * h;
  pxTkLn(tx, ty, x, y, 2);
  Head(px, py, bx, by, s, c, w);
  if (label) pxText(px - Trunc(8 * c), py + Trunc(8 * s), label, static_cast<int>(std::strlen(label)));
}

void Draw_Force_Arrow(int x, int y, int length, int flag, const char* label, double angle) {
  // Must run before the sine and cosine are taken, since a half turn reverses c and s and the
  // toggled flag makes up for it.
  Fold_Angle(&angle, &flag);
  const double c = Snap_Unit(std::cos(angle)), s = Snap_Unit(std::sin(angle));
  const int half = length / 2;
  const int p1x = Trunc(x - c * half), p1y = Trunc(y + s * half);
  const int p2x = Trunc(x + c * half), p2y = Trunc(y - s * half);
  pxTkLn(p1x, p1y, p2x, p2y, 2);
  // The tip lies 5 pixels beyond the shaft and the base 15 behind the tip. With x = 100, length
  // 40, angle 0 and flag 0 the shaft runs from 80 to 120, the tip is at 125 and the base at 110.
  const int tx = flag ? Trunc(p1x - 5 * c) : Trunc(p2x + 5 * c);
  const int ty = flag ? Trunc(p1y + 5 * s) : Trunc(p2y - 5 * s);
  const double e = flag ? 15 : -15;
  Head(tx, ty, tx + e * c, ty - e * s, s, c, 5);
  if (!label) return;
  const int n = static_cast<int>(std::strlen(label));
  // At the flagged end the text starts 8 pixels per character before the tip, so that it ends near
  // the head instead of running over the shaft.
  pxText(flag ? tx - 8 * n : tx + 2, ty + Trunc(8 * c), label, n);
}

void Draw_Arrow_Head(int x, int y, double angle) {
  // Starting from 1 puts the base at +15 along the angle, so at angle 0 the head points left; at π
  // the fold clears the flag and it points right.
  int flag = 1;
  Fold_Angle(&angle, &flag);
  const double c = Snap_Unit(std::cos(angle)), s = Snap_Unit(std::sin(angle));
  const double e = flag ? 15 : -15;
  Head(x, y, x + e * c, y - e * s, s, c, 5);
}

void Draw_Moment_Arrow(int x, int y, int size, int dir, const char* label, double angle) {
  const double s = Snap_Unit(std::sin(angle)), c = Snap_Unit(std::cos(angle));
  const int half = size / 2;
  const int xs = Trunc(x - s * half), xe = Trunc(x + s * half);
  double k = 3.2 * s, m = 0.8 * s, n = s * half, r;
  int ys, ye;
  // The exact comparison works because Snap_Unit has already turned a tiny cosine into 0.
  if (c == 0) {
    ys = ye = y;
    r = half;
  } else {
    ye = Trunc(y + c * half), ys = Trunc(y - c * half);
    // The radicand's denominator equals (0.8c + s)² + (0.8s + c)², so before truncation rx² + ry²
    // stays 1.64·half² at any angle, as in the branch above. It is 1.64 + 1.6·sin 2θ, at least
    // about 0.04, hence no division by zero.
    r = half * std::sqrt(1.64 / (k * c + 1.64));
    m = m + c;
    n = (0.8 * c + s) * r;
  }
  const int rx = Trunc(n), ry = Trunc(m * r);
  pxArc(rx, ry, x, y, xs, ys, xe, ye, 1);
  // Two more arcs, one pixel wider and one pixel flatter, thicken the stroke.
  pxArc(rx + 1, ry, x, y, xs, ys, xe, ye, 1);
  pxArc(rx, ry - 1, x, y, xs, ys, xe, ye, 1);
  // Tilts the head by 10° (0.1745 rad) from the given angle, in opposite senses for the two ends
  // of the arc.
  const double a2 = dir == 0 ? angle - 0.17453292519943295 : angle + 0.17453292519943295;
  const int hx = dir == 0 ? xs : xe, hy = dir == 0 ? ys : ye;
  const double s2 = Snap_Unit(std::sin(a2)), c2 = Snap_Unit(std::cos(a2));
  const int tx = Trunc(hx - 5 * c2), ty = Trunc(hy + 5 * s2);
  Head(tx, ty, tx + 15 * c2, ty - 15 * s2, s2, c2, 5);
  if (!label) return;
  const int lx = dir != 0 ? tx + 3 : tx;
  pxBTxt(lx, ty, lx, ty, label, static_cast<int>(std::strlen(label)), 0x12);
}

void Draw_Measure_Line(int x1, int y1, int x2, int y2, const char* label, int placement) {
  const Steel_Screen_Colour_Set& k = Steel_Screen_Colours();
  pxFgc(k.black);
  pxSFnt(0x1000);
  pxTkLn(x1, y1, x2, y2, 1);
  for (const auto& p : {std::pair{x1, y1}, std::pair{x2, y2}}) {
    // The dot is painted white first so that the measure line does not show through the circle; a
    // negative white skips this.
    if (k.white >= 0) {
      pxFgc(k.white);
      pxMask(p.first - 2, p.second - 2, p.first + 2, p.second + 2, kScrDot, 1);
    }
    pxFgc(k.black);
    pxCrcl(p.first, p.second, 2);
  }
  if (!label) return;
  const int len = static_cast<int>(std::strlen(label));
  // Centring reckons 3 pixels per character as half the text width. Any placement other than 0, 1
  // or 2 draws no text.
  if (placement == 0)
    pxText((x1 + x2) / 2 - 3 * len, y1 - 2, label, len);
  else if (placement == 1)
    pxText(x1 + 4, (y1 + y2) / 2 + 3, label, len);
  else if (placement == 2)
    pxText((x1 + x2) / 2 + 2, (y1 + y2) / 2 + 2, label, len);
}

void Draw_Label(int x, int y, const char* text, int align, int colour, int size) {
  if (!text) return;
  const int len = static_cast<int>(std::strlen(text));
  Saved_Colour saved;
  if (colour >= 0) pxFgc(colour);
  const int font = size == 1 ? 0x1002 : size == 2 ? 0x1001 : 0x1000;
  // Estimated pixels per character, used only for right alignment: three characters at 6.5 move x
  // from 100 to 80.
  const double width = size == 1 ? 5 : size == 2 ? 8 : 6.5;
  if (align == 1) x = Trunc(x - len * width);
  Pop_RFont(font);
  pxBTxt(x, y, x, y, text, len, 0x11);
  Push_RFont();
}

void Draw_Closed_Polyline(int n, const int* xs, const int* ys, int width) {
  if (width < 0 || n < 1) return;
  if (n == 1) {
    pxTkLn(xs[0], ys[0], xs[0], ys[0], width);
    return;
  }
  // Uses the caller's current colour. With n = 2 the closing line retraces the first one.
  for (int i = 0; i + 1 < n; ++i) pxTkLn(xs[i], ys[i], xs[i + 1], ys[i + 1], width);
  pxTkLn(xs[n - 1], ys[n - 1], xs[0], ys[0], width);
}

void Draw_Regular_Polygon(int cx, int cy, int r, int n, int fill, int width, int line) {
  // The limit of 64 matches the local arrays, and n < 1 would leave no vertex to draw.
  if (n > 64 || n < 1) return;
  Saved_Colour saved;
  int xs[64], ys[64];
  for (int i = 0; i < n; ++i) {
    const double t = i * 2 * kScrPi / n;
    xs[i] = Trunc(cx + r * std::cos(t));
    ys[i] = Trunc(cy + r * std::sin(t));
  }
  if (fill >= 0) {
    pxFgc(fill);
    pxFill(n, xs, ys);
  }
  if (width >= 0) {
    pxFgc(line);
    // The modulo joins the last vertex back to the first.
    for (int i = 0; i < n; ++i) pxTkLn(xs[i], ys[i], xs[(i + 1) % n], ys[(i + 1) % n], width);
  }
}

void Fill_Rectangle(int x1, int y1, int x2, int y2, int colour) {
  if (colour < 0) return;
  Saved_Colour saved;
  // The corners go round the rectangle; swapping two would make the outline cross itself.
  const int xs[] = {x1, x1, x2, x2}, ys[] = {y1, y2, y2, y1};
  pxFgc(colour);
  pxFill(4, xs, ys);
}

void Draw_Polygon_Coloured(int n, const int* xs, const int* ys, int fill, int width, int line) {
  Saved_Colour saved;
  if (fill >= 0) {
    pxFgc(fill);
    pxFill(n, xs, ys);
  }
  if (width >= 0 && line >= 0) {
    pxFgc(line);
    // At i = n the modulo gives index 0 and closes the figure. The loop does not run for n = 0, so
    // there is no modulo by zero.
    for (int i = 1; i <= n; ++i) pxTkLn(xs[i - 1], ys[i - 1], xs[i % n], ys[i % n], width);
  }
}

void Draw_Rectangle_Coloured(int x1, int y1, int x2, int y2, int fill, int width, int line) {
  Fill_Rectangle(x1, y1, x2, y2, fill);
  const int xs[] = {x1, x1, x2, x2}, ys[] = {y1, y2, y2, y1};
  // The fill is passed as -1 because the rectangle has just been filled.
  Draw_Polygon_Coloured(4, xs, ys, -1, width, line);
}

void Draw_Rectangle_Rotated(int cx, int cy, int w, int h, double angle, int fill, int width, int line) {
  // Integer halves keep the figure symmetric about the centre, so an odd width of 15 spans only 14
  // pixels.
  const int hw = w / 2, hh = h / 2;
  int xs[] = {cx + hw, cx + hw, cx - hw, cx - hw}, ys[] = {cy + hh, cy - hh, cy - hh, cy + hh};
  Rotate_Pixel_Quad(cx, cy, xs, ys, angle);
  Draw_Polygon_Coloured(4, xs, ys, fill, width, line);
}

void Draw_Line_Coloured(int x1, int y1, int x2, int y2, int colour, int width) {
  if (colour < 0 || width < 0) return;
  Saved_Colour saved;
  pxFgc(colour);
  pxTkLn(x1, y1, x2, y2, width);
}

void Draw_Fillet(int x, int y, int r, int corner, int fill, int width) {
  if (corner < 0 || corner > 3) return;
  Saved_Colour saved;
  // Centre opposite the corner and the angle (y up) of the first tangent point.
  static constexpr int kDx[4] = {1, -1, -1, 1}, kDy[4] = {-1, -1, 1, 1};
  static constexpr double kStart[4] = {270, 0, 90, 180};
  const double qx = x + kDx[corner] * r, qy = y + kDy[corner] * r;
  int xs[10], ys[10];
  xs[0] = x, ys[0] = y;
  for (int k = 0; k < 9; ++k) {
    // Eight steps of 11.25° cover the quarter circle. For corner 0 the centre is (x + r, y - r)
    // and the arc runs from 270° at (x + r, y) to 180° at (x, y - r).
    const double a = (kStart[corner] - k * 11.25) * kScrPi / 180;
    xs[k + 1] = Trunc(qx + r * std::cos(a));
    ys[k + 1] = Trunc(qy - r * std::sin(a));
  }
  if (fill >= 0) {
    pxFgc(fill);
    pxFill(10, xs, ys);
  }
  if (width >= 0) {
    // The two straight sides take the fill colour, or the caller's colour if there is no fill;
    // only the arc is drawn in black.
    pxTkLn(xs[0], ys[0], xs[1], ys[1], width);
    pxTkLn(xs[0], ys[0], xs[9], ys[9], width);
    pxFgc(Steel_Screen_Colours().black);
    for (int k = 2; k <= 9; ++k) pxTkLn(xs[k - 1], ys[k - 1], xs[k], ys[k], width);
  }
}

void Draw_Arc_Polygon(int x, int y, int r, double start, double sweep, int fill, int width) {
  if (sweep < 0.001) return;
  // Start and sweep are in degrees and snap down to steps of 11.25°. The 0.001 keeps an angle just
  // under a step from losing its point. Start 0 and sweep 90 give k = 0 to 8, nine points; a full
  // circle needs 33, its last point repeating the first.
  const int k0 = Trunc((start + 0.001) / 11.25), k1 = Trunc((start + 0.001 + sweep) / 11.25 + 1);
  int xs[33], ys[33], n = 0;
  for (int k = k0; k < k1 && n < 33; ++k, ++n) {
    const double t = k * kScrPi / 16;
    // Angle 0 lies to the left of the centre and 90° below it, unlike in Draw_Wedge.
    xs[n] = x - Round_Pixel(r * std::cos(t));
    ys[n] = y + Round_Pixel(r * std::sin(t));
  }
  if (fill >= 0) {
    pxFgc(fill);
    pxFill(n, xs, ys);
  }
  if (width >= 0 && n >= 2) {
    pxFgc(Steel_Screen_Colours().black);
    // The outline stays open: no line joins the last point to the first.
    for (int i = 1; i < n; ++i) pxTkLn(xs[i - 1], ys[i - 1], xs[i], ys[i], width);
  }
}

void Draw_Wedge(int x, int y, int r, double angle, double sweep, int fill, int width, int line) {
  Saved_Colour saved;
  const double c1 = Snap_Unit(std::cos(angle)), s1 = Snap_Unit(std::sin(angle));
  const double c2 = Snap_Unit(std::cos(angle + sweep)), s2 = Snap_Unit(std::sin(angle + sweep));
  // The far side is a straight chord, so the wedge is a triangle and not a sector.
  const int xs[] = {x, x + Round_Pixel(c1 * r), x + Round_Pixel(c2 * r)};
  const int ys[] = {y, y - Round_Pixel(s1 * r), y - Round_Pixel(s2 * r)};
  pxFgc(fill);
  pxFill(3, xs, ys);
  if (width >= 0) {
    pxFgc(line);
    Draw_Closed_Polyline(3, xs, ys, width);
  }
}

void Draw_Quadrant_Wedge(int x, int y, int r, int quadrant, int fill, int width, int line) {
  if (quadrant < 0 || quadrant > 3) return;
  // Quadrant 0 spans right to up, and higher numbers go on anticlockwise.
  Draw_Wedge(x, y, r, quadrant * kScrPi / 2, kScrPi / 2, fill, width, line);
}

void Draw_Fillet_Weld(int x, int y, int w, int h, double angle, int flag, int fill, int line) {
  Saved_Colour saved;
  // The slanted side runs from (x, y) to (x - w, y + h) in both cases; the flag moves the right
  // angle from (x, y + h) to (x - w, y). Turning about (x, y) leaves the first point in place.
  int xs[] = {x, x - w, flag ? x - w : x}, ys[] = {y, y + h, flag ? y : y + h};
  Rotate_Pixel_Points(x, y, xs, ys, 3, angle);
  pxFgc(fill);
  pxFill(3, xs, ys);
  pxFgc(line);
  pxTkLn(xs[0], ys[0], xs[1], ys[1], 1);
  pxTkLn(xs[0], ys[0], xs[2], ys[2], 1);
  pxTkLn(xs[1], ys[1], xs[2], ys[2], 1);
}
