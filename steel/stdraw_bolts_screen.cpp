/*
 * Works out the corner points of each symbol in whole pixels, fills the polygon and then draws the
 * outline over it. Heads, nuts and bolt ends come upright from shared point routines and are laid
 * in place by a quarter turn or a free angle; the side views join them to shank and washers. The
 * canvas has one current colour that the steps keep changing, so the drawing routines remember the
 * colour they found and set it again at the end.
 */
#include <cmath>

#include "platform/canvas.h"
#include "steel/stdraw.h"
#include "steel/stdraw_bolts.h"
#include "steel/stdraw_prim.h"

namespace {

constexpr double kBoltPi = 3.141592653589793;

// Reads the current colour when made and sets it again when its scope ends, also on an early
// return. It has to be a named local variable, since a temporary would restore the colour at once.
struct Kept_Colour {
  int colour = 0;
  Kept_Colour() { pxQFgc(&colour); }
  ~Kept_Colour() { pxFgc(colour); }
};

int Outline_Colour(int fill, int flag, int line) { return flag >= 0 ? line : fill; }

// The regular n-gon with corner 0 straight below the centre.
void Bolt_Ngon(int cx, int cy, int r, int n, int fill, int width, int line) {
  // The arrays below hold 16 points, so n must not be larger.
  if (r <= 0) return;
  Kept_Colour kept;
  int xs[16], ys[16];
  // The angle runs from +y towards +x: n = 16 and r = 10 put corner 1 at 22.5 degrees, offset (4,
  // 9).
  for (int i = 0; i < n; ++i) {
    const double t = i * 2 * kBoltPi / n;
    xs[i] = cx + Round_Pixel(r * std::sin(t));
    ys[i] = cy + Round_Pixel(r * std::cos(t));
  }
  if (fill >= 0) {
    pxFgc(fill);
    pxFill(n, xs, ys);
  }
  if (width >= 0) {
    pxFgc(line);
    Draw_Closed_Polyline(n, xs, ys, width);
  }
}

// Fill and outline of a closed symbol.
void Paint(int n, const int* xs, const int* ys, int fill, int oc, bool fill_always = false) {
  // The fill comes first, so that it does not cover the outline.
  if (fill >= 0 || fill_always) {
    pxFgc(fill);
    pxFill(n, xs, ys);
  }
  if (oc >= 0) {
    pxFgc(oc);
    Draw_Closed_Polyline(n, xs, ys, 1);
  }
}

// The quarter turn of the modes 0 and 2: offsets (dx, dy) become (-dy, dx).
void Quarter_Turn(int x, int y, int n, int* xs, int* ys) {
  for (int i = 0; i < n; ++i) {
    // Both old values are saved, because each new coordinate needs the other old one.
    const int px = xs[i], py = ys[i];
    xs[i] = x - (py - y), ys[i] = y + (px - x);
  }
}

void Head_Points(int x, int y, int hm, int a1, int a2, int w, int* xs, int* ys) {
  // The divisions cut to whole pixels: w = 30 gives corners at 15 and chamfered ones at 13 from
  // the axis, while w = 25 gives 12 on both sides. The head stands on y and reaches up to y - a2 -
  // hm - a1.
  const int c = w / 12, xl = x - w / 2, xr = x + w / 2;
  const int px[8] = {xl, xl, xl + c, xr - c, xr, xr, xr - c, xl + c};
  const int py[8] = {y - a2, y - a2 - hm, y - a2 - hm - a1, y - a2 - hm - a1, y - a2 - hm, y - a2, y, y};
  for (int i = 0; i < 8; ++i) xs[i] = px[i], ys[i] = py[i];
}

void End_Points(int x, int y, int w, int len, int* xs, int* ys) {
  // Multiplying first keeps small chamfers: w = 10 gives 30 / 20 = 1, but 3 * (w / 20) would be 0.
  // The right side is x + w - w / 2, so an odd width is kept in full. g lets the chamfer follow
  // the sign of len.
  const int c = (3 * w) / 20, g = len >= 0 ? 1 : -1;
  const int px[6] = {x - w / 2, x - w / 2, x - w / 2 + c, x + w - w / 2 - c, x + w - w / 2, x + w - w / 2};
  const int py[6] = {y, y + len, y + len + g * c, y + len + g * c, y + len, y};
  for (int i = 0; i < 6; ++i) xs[i] = px[i], ys[i] = py[i];
}

void Washer(int x1, int y1, int x2, int y2, int fill, int line) {
  Fill_Rectangle(x1, y1, x2, y2, fill);
  if (line < 0) return;
  const int xs[4] = {x1, x1, x2, x2}, ys[4] = {y1, y2, y2, y1};
  Kept_Colour kept;
  pxFgc(line);
  Draw_Closed_Polyline(4, xs, ys, 1);
}

}  // namespace

void Draw_Hexagon(int cx, int cy, int r, int fill, int width, int line) { Bolt_Ngon(cx, cy, r, 6, fill, width, line); }
void Draw_Circle16(int cx, int cy, int r, int fill, int width, int line) {
  Bolt_Ngon(cx, cy, r, 16, fill, width, line);
}
void Draw_Circle16_Sized(int cx, int cy, int r, int fill, int width, int line) {
  if (r >= 1) Draw_Circle16(cx, cy, r, fill, width, line);
}

void Draw_Bolt_Plan(int x, int y, int r_hidden, int r_hex, int r_circle, int fill, int hidden_colour) {
  const Steel_Screen_Colour_Set& k = Steel_Screen_Colours();
  // The washer circle is black and the hexagon grey; with a hidden circle the two change places,
  // and a negative hidden_colour makes both grey.
  int circle = k.black, hex = k.grey_130;
  if (r_hidden > 0) std::swap(circle, hex);
  if (hidden_colour < 0) circle = hex = k.grey_130;
  // The washer must come before the hexagon, whose fill would otherwise be covered by it. The
  // hidden circle goes on top without a fill, in a line style that is set back to 0 afterwards.
  if (r_circle > 0) Draw_Circle16(x, y, r_circle, fill, 1, circle);
  if (r_hex > 0) Draw_Hexagon(x, y, r_hex, fill, 1, hex);
  if (r_hidden > 0) {
    pxSLn(4);
    Draw_Circle16(x, y, r_hidden, -1, 1, hidden_colour);
    pxSLn(0);
  }
}

void Draw_Bolt_Plan_Outline(int x, int y, int r_third, int r_hex, int r_circle, int width, int line) {
  if (r_circle > 0) Draw_Circle16(x, y, r_circle, -1, width, line);
  if (r_hex > 0) Draw_Hexagon(x, y, r_hex, -1, width, line);
  if (r_third > 0) Draw_Circle16(x, y, r_third, -1, width, line);
}

void Draw_Bolt_Head(int x, int y, int hm, int a1, int a2, int w, int mode, int fill, int flag, int line) {
  Kept_Colour kept;
  int xs[8], ys[8];
  Head_Points(x, y, hm, a1, a2, w, xs, ys);
  if (mode == 0 || mode == 2) Quarter_Turn(x, y, 8, xs, ys);
  Paint(8, xs, ys, fill, Outline_Colour(fill, flag, line));
}

void Draw_Bolt_Head_Rotated(int x, int y, int hm, int a1, int a2, int w, double angle, int fill, int flag,
                            int line) {
  Kept_Colour kept;
  int xs[8], ys[8];
  Head_Points(x, y, hm, a1, a2, w, xs, ys);
  // Head_Points builds the head towards -y; the three quarter turns added here lay it along x, so
  // that angle 0 is a bolt along the x axis.
  Rotate_Pixel_Points(x, y, xs, ys, 8, angle + 3 * kBoltPi / 2);
  Paint(8, xs, ys, fill, Outline_Colour(fill, flag, line));
}

void Draw_Bolt_End(int x, int y, int w, int len, int mode, int fill, int flag, int line) {
  Kept_Colour kept;
  int xs[6], ys[6];
  End_Points(x, y, w, len, xs, ys);
  if (mode == 0 || mode == 2) Quarter_Turn(x, y, 6, xs, ys);
  Paint(6, xs, ys, fill, Outline_Colour(fill, flag, line), true);
}

void Draw_Bolt_Side(int x1, int y1, int x2, int y2, int r, int e, int k, int m, int t1, int t2, int s,
                    int orientation, int fill, int flag, int line) {
  if (orientation < 0 || orientation > 3) return;
  Kept_Colour kept;
  const int oc = Outline_Colour(fill, flag, line);
  struct Layout {
    int sx1, sy1, sx2, sy2;    // shank
    int hx1, hy1, hx2, hy2;    // washer under the head
    int hx, hy, a1, a2;        // head
    int nx1, ny1, nx2, ny2;    // washer under the nut
    int nx, ny, ex, ey, elen;  // nut and end
  };
  const int c = (2 * k) / 5, half = m / 2;
  // (x1, y1) is the right or upper face in each row; orientations 0 and 1 have the head there, 2
  // and 3 the nut. Draw_Bolt_Head points to +x or -y, so for the other two ways the head is
  // anchored on its outer side and its chamfer moves from a1 to a2. Orientation 0 with x1 = 50, x2
  // = 30, t1 = t2 = 2 and m = 20 gives a shank from 52 to 28 and a nut from 8 to 28, with the end
  // starting at 8.
  const Layout lay[4] = {
      {x1 + t1, y1 - r, x2 - t2, y2 + r, x1, y1 - s, x1 + t1, y2 + s, x1 + t1, y1, c, 0, x2, y2 - s, x2 - t2, y2 + s,
       x2 - t2 - m, y2, x2 - t2 - m, y2, half},
      {x1 - r, y1 - t1, x2 + r, y2 + t2, x1 - s, y1, x2 + s, y1 - t1, x1, y1 - t1, c, 0, x1 - s, y2, x2 + s, y2 + t2,
       x1, y2 + t2 + m, x1, y2 + t2 + m, half},
      {x2 - t1, y1 - r, x1 + t2, y2 + r, x2, y1 - s, x2 - t1, y2 + s, x2 - t1 - k, y1, 0, c, x1, y2 - s, x1 + t2,
       y2 + s, x1 + t2, y2, x1 + t2 + m, y2, -half},
      {x1 - r, y1 - t2, x2 + r, y2 + t1, x1 - s, y2, x2 + s, y2 + t1, x1, y2 + t1 + k, 0, c, x1 - s, y1, x2 + s,
       y1 - t2, x1, y1 - t2, x1, y1 - t2 - m, -half}};
  const Layout& L = lay[orientation];
  const bool horizontal = orientation == 0 || orientation == 2;
  pxFgc(fill);
  pxRect(L.sx1, L.sy1, L.sx2, L.sy2);
  // Just the long sides are outlined; across the ends, lines would run where head and nut adjoin.
  if (oc >= 0) {
    pxFgc(oc);
    if (horizontal) {
      pxTkLn(L.sx1, L.sy1, L.sx2, L.sy1, 1);
      pxTkLn(L.sx1, L.sy2, L.sx2, L.sy2, 1);
    } else {
      pxTkLn(L.sx1, L.sy1, L.sx1, L.sy2, 1);
      pxTkLn(L.sx2, L.sy1, L.sx2, L.sy2, 1);
    }
  }
  if (t1 > 0.1) Washer(L.hx1, L.hy1, L.hx2, L.hy2, fill, line);
  Draw_Bolt_Head(L.hx, L.hy, (4 * k) / 5, L.a1, L.a2, 2 * e, orientation, fill, flag, line);
  if (t2 > 0.1) Washer(L.nx1, L.ny1, L.nx2, L.ny2, fill, line);
  // The end is drawn before the nut, so the nut's outline stays on top where the two meet.
  Draw_Bolt_End(L.ex, L.ey, 2 * r, L.elen, orientation, fill, flag, line);
  Draw_Bolt_Head(L.nx, L.ny, (7 * m) / 10, (3 * m) / 20, (3 * m) / 20, 2 * e, orientation, fill, flag, line);
}

void Draw_Bolt_Side_Rotated(int x, int y, int l, int r, int e, int k, int m, int t1, int t2, int s, double angle,
                            int fill, int flag, int line) {
  Kept_Colour kept;
  const int oc = Outline_Colour(fill, flag, line);
  // Corners 0 and 3 lie on one long side, 1 and 2 on the other; the shank's two edge lines below
  // depend on this order.
  auto quad = [&](int xa, int xb, int half, int* xs, int* ys) {
    const int px[4] = {xa, xa, xb, xb}, py[4] = {y - half, y + half, y + half, y - half};
    for (int i = 0; i < 4; ++i) xs[i] = px[i], ys[i] = py[i];
    Rotate_Pixel_Quad(x, y, xs, ys, angle);
  };
  int xs[8], ys[8];
  quad(x + t1, x - l - t2, r, xs, ys);
  if (fill >= 0) {
    pxFgc(fill);
    pxFill(4, xs, ys);
  }
  if (oc >= 0) {
    pxFgc(oc);
    pxTkLn(xs[0], ys[0], xs[3], ys[3], 1);
    pxTkLn(xs[1], ys[1], xs[2], ys[2], 1);
  }
  auto washer = [&](int xa, int xb) {
    quad(xa, xb, s, xs, ys);
    Paint(4, xs, ys, fill, line);
  };
  if (t1 > 0) washer(x, x + t1);
  // Turns a point of the bolt's axis about (x, y). Each part is then turned about that point by
  // the bolt's angle, which keeps the parts together.
  auto base = [&](int bx, int* px, int* py) {
    *px = bx, *py = y;
    Rotate_Pixel_Point(x, y, px, py, angle);
  };
  int bx, by;
  base(x + t1, &bx, &by);
  Draw_Bolt_Head_Rotated(bx, by, (4 * k) / 5, (2 * k) / 5, 0, 2 * e, angle, fill, flag, line);
  if (t2 > 0) washer(x - l - t2, x - l);
  base(x - l - t2 - m, &bx, &by);
  End_Points(bx, by, 2 * r, m / 2, xs, ys);
  // End_Points builds towards +y, opposite to a head, so the same added turn makes the end point
  // away from the head.
  Rotate_Pixel_Points(bx, by, xs, ys, 6, angle + 3 * kBoltPi / 2);
  Paint(6, xs, ys, fill, oc);
  base(x - l - t2, &bx, &by);
  // The nut stands on its washer and needs an extra half turn to grow away from the head, unlike
  // in Draw_Bolt_Side, where the anchor moves instead.
  Draw_Bolt_Head_Rotated(bx, by, (7 * m) / 10, (3 * m) / 20, (3 * m) / 20, 2 * e, angle + kBoltPi, fill, flag, line);
}

void Draw_Slotted_Hole(int x, int y, int r, int l, double angle_deg, int fill, int width, int line) {
  if (r < 1 || l < r) return;
  Kept_Colour kept;
  const int h = l / 2;
  int xs[18], ys[18];
  for (int j = 0; j <= 8; ++j) {
    xs[j] = h + Round_Pixel(r * std::sin(j * kBoltPi / 8));
    ys[j] = Round_Pixel(r * std::cos(j * kBoltPi / 8));
  }
  // The lower-numbered half circle ends at index 8, this point crosses to the left side, and the
  // second loop fills 10 to 17. With l = 10 the step goes from x = 5 to -5.
  xs[9] = xs[8] - l, ys[9] = ys[8];
  for (int j = 9; j <= 16; ++j) {
    xs[j + 1] = -h + Round_Pixel(r * std::sin(j * kBoltPi / 8));
    ys[j + 1] = Round_Pixel(r * std::cos(j * kBoltPi / 8));
  }
  if (std::fabs(angle_deg) > 0.01) {
    const double a = angle_deg * 0.017453292519943295, c = std::cos(a), s = std::sin(a);
    for (int i = 0; i < 18; ++i) {
      const double px = xs[i], py = ys[i];
      // The cast cuts towards zero. Done before the shift to (x, y), it treats opposite points
      // alike: 3.7 and -3.7 become 3 and -3.
      xs[i] = static_cast<int>(px * c + py * s);
      ys[i] = static_cast<int>(py * c - px * s);
    }
  }
  for (int i = 0; i < 18; ++i) xs[i] += x, ys[i] += y;
  if (fill >= 0) {
    pxFgc(fill);
    pxFill(18, xs, ys);
  }
  if (width >= 0) {
    pxFgc(line);
    Draw_Closed_Polyline(18, xs, ys, width);
  }
}
