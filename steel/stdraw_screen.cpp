/*
 * Draws one steel section in pixels, from its outline down to welds, stiffeners, plates and axes.
 * Draw_Stahlquerschnitt fills a Screen_Job that the helpers share: scale and anchor come first,
 * from Fit or from the parameters, then the centroid, then the outline that Build places, mirrors
 * and turns. Welds and Leg_Labels pick corners out of that turned outline by fixed index, so they
 * depend on Build and its point order. Stiffeners and Plates build upright points and turn them
 * about the centroid. Round sections go through Paint_Circles instead. Later steps paint over
 * earlier ones.
 */
#include <algorithm>
#include <cmath>

#include "material/ctools_geo.h"
#include "platform/canvas.h"
#include "steel/stdraw.h"
#include "steel/stdraw_outline.h"
#include "steel/stdraw_prim.h"
#include "steel/stwerte.h"

namespace {

constexpr double kScreenPi = 3.141592653589793;
constexpr double kScreenDegree = 0.017453292519943295;
constexpr double kRoot2 = 1.4142135623730951;
const unsigned char kScreenDot[5] = {0x70, 0xF8, 0xF8, 0xF8, 0x70};

// Channels and tees are each treated as one family when the anchor, the centroid, the mirroring,
// the centre of rotation and the welds are chosen.
bool Screen_Channel(uint32_t s) { return s == kQfC || s == kQfU; }
bool Screen_Tee(uint32_t s) { return s == kQfT || s == kQfHalbI; }

// One screen drawing: parameters, the checked section and the pixel values.
struct Screen_Job {
  Screen_Job(const Section_View_Params& params, const Querschnittsbeschreibung& section) : p(params), s(section) {}
  // Held by reference, so the caller's parameters must outlive the job.
  const Section_View_Params& p;
  Querschnittsbeschreibung s;
  double scale = 0;
  int ax = 0, ay = 0;  // anchor
  int gx = 0, gy = 0;  // centroid
  // In radians. It has to be set before Build, which is the first step to turn anything.
  double rot = 0;
  double r1 = 0, r2 = 0, r3 = 0;
  int hole = 0;
  int plates = 0, stiffeners = 0;
  int n = 0, ni = 0;
  // Build copies the outer outline into these arrays, and Paint_Polygon keeps two working arrays
  // of the same 56 slots; the sizes have to change together.
  int x[56], y[56];
  int ix[24], iy[24];

  // Each length is rounded for itself, so a sum of rounded parts can differ by a pixel from the
  // rounded sum. At scale 0.5, two lengths of 4.9 give 3 + 3 = 6, while 9.8 gives 5.
  int R(double mm) const { return Round_Pixel(mm * scale); }
};

// Fit mode: scale and anchor from the rectangle; false when nothing is drawn.
bool Fit(Screen_Job& j) {
  const Section_View_Params& p = j.p;
  const Querschnittsbeschreibung& s = j.s;
  double W = 0, H = 0;
  // The extent is a divisor below, so a section without a usable size ends here.
  if (!Get_Section_Extent(s, p.mirror_y, p.mirror_x, &W, &H, nullptr, nullptr) || W < 1 || H < 1) return false;
  int x1 = p.x1, y1 = p.y1;
  const int aw = (x1 - 10) - (p.x0 + 10), ah = (y1 - 10) - (p.y0 + 10);
  // A rectangle without room inside its margins would give a zero or
  // negative scale and a mirrored drawing.
  if (aw <= 0 || ah <= 0) return false;
  // The smaller ratio wins, so the section fits both ways, and the frame is then shortened on the
  // side with room to spare. A rectangle from (0, 0) to (220, 420) leaves 200 by 400 inside the
  // margins; with W = 100 and H = 150 the ratios are 2 and 2.67, the scale is 2 and y1 becomes 20
  // + 300 = 320.
  const double sw = double(aw) / W, sh = double(ah) / H;
  if (sw < sh) {
    j.scale = sw;
    y1 = p.y0 + 20 + j.R(H);
  } else {
    j.scale = sh;
    x1 = p.x0 + 20 + j.R(W);
  }
  pxFgc(GetVUKColor(-21));
  pxRect(p.x0, p.y0, x1, y1);
  // Starts at the top left corner inside the margin. The cases below move the anchor to the point
  // from which the outline of that shape is laid out, so they must agree with Build_Outline_Lists
  // and with the offsets in Centroid.
  j.ax = p.x0 + 10, j.ay = p.y0 + 10;
  const uint32_t shape = s.shape;
  if (Is_I_Querschnitt(shape) || shape == kQfRechteck || shape == kQfZ || shape == kQfRund || shape == kQfRohr ||
      shape == kQfHohlkasten || shape == kQfTrapez) {
    j.ax += j.R(W / 2);
  } else if (Screen_Tee(shape)) {
    j.ax += j.R(s.bo / 2);
    if (p.mirror_y) j.ay += j.R(s.h);
  } else if (Screen_Channel(shape)) {
    j.ay += j.R(s.h / 2);
  } else if (shape == kQfL && !p.mirror_y) {
    j.ay += j.R(s.bo);
  }
  // Mirroring flips the outline to the left of the anchor, so the anchor first moves right by the
  // section's width to keep the drawing inside the frame.
  if (p.mirror_x && shape == kQfFlach) j.ax += j.R(s.tw);
  if (p.mirror_x && shape == kQfL) j.ax += j.R(s.h);
  return true;
}

void Centroid(Screen_Job& j) {
  const Querschnittsbeschreibung& s = j.s;
  const uint32_t shape = s.shape;
  // left and top are the section's upper left corner in pixels, found by undoing the anchor's
  // offset for each shape.
  int left = j.ax, top = j.ay;
  if (Is_I_Querschnitt(shape)) {
    left = j.ax - j.R(std::max(s.bo, s.bu) / 2);
  } else if (shape == kQfRechteck || Screen_Tee(shape)) {
    left = j.ax - j.R(s.bo / 2);
  } else if (shape == kQfRund || shape == kQfRohr) {
    left = j.ax - j.R(s.h / 2);
  } else if (shape == kQfHohlkasten) {
    left = j.ax - j.R(std::max(s.bo + 2 * s.ueo, s.bu + 2 * s.ueu) / 2);
  } else if (Screen_Channel(shape)) {
    top = j.ay - j.R(s.h / 2);
  }
  j.gx = left - j.R(s.ys), j.gy = top + j.R(s.zs);
  // These shapes are measured straight from the anchor and replace the result above.
  if (shape == kQfZ || shape == kQfTrapez) j.gx = j.ax, j.gy = j.ay + j.R(s.zs);
  if (shape == kQfL) j.gx = j.ax + j.R(s.h) - j.R(s.zs), j.gy = j.ay + j.R(s.ys);
  // Reflects the centroid about the anchor: with ax = 100, a gx of 130 becomes 70. The shape
  // conditions must match mx and my in Build, or the centroid and the outline part ways. The turn
  // follows later, in Build.
  if (j.p.mirror_x && (shape == kQfFlach || shape == kQfL)) j.gx = 2 * j.ax - j.gx;
  if (j.p.mirror_y && (shape == kQfL || Screen_Tee(shape))) j.gy = 2 * j.ay - j.gy;
}

void Build(Screen_Job& j) {
  const uint32_t shape = j.s.shape;
  Section_Outline o;
  Build_Outline_Lists(j.s, j.r1, j.r2, j.r3, j.ax, j.ay, Outline_Units{1, j.scale}, &o);
  const bool mx = j.p.mirror_x && (shape == kQfFlach || shape == kQfL);
  const bool my = j.p.mirror_y && (shape == kQfL || Screen_Tee(shape));
  Mirror_Outline(&o, j.ax, j.ay, mx, my);
  j.n = o.n, j.ni = o.n_inner;
  // The cast cuts off fractions instead of rounding them.
  for (int i = 0; i < o.n; ++i) j.x[i] = static_cast<int>(o.x[i]), j.y[i] = static_cast<int>(o.y[i]);
  for (int i = 0; i < o.n_inner; ++i) j.ix[i] = static_cast<int>(o.ix[i]), j.iy[i] = static_cast<int>(o.iy[i]);
  const bool about_anchor =
      shape == kQfFlach || shape == kQfL || Screen_Channel(shape) || Screen_Tee(shape) || shape == kQfTrapez;
  if (about_anchor) {
    Rotate_Pixel_Points(j.ax, j.ay, j.x, j.y, j.n, j.rot);
    Rotate_Pixel_Point(j.ax, j.ay, &j.gx, &j.gy, j.rot);
  } else {
    Rotate_Pixel_Points(j.gx, j.gy, j.x, j.y, j.n, j.rot);
    Rotate_Pixel_Points(j.gx, j.gy, j.ix, j.iy, j.ni, j.rot);
  }
}

void Stroke(int n, const int* xs, const int* ys, int width) {
  // The modulo closes the outline by joining the last point to the first; with n = 0 nothing is
  // drawn.
  for (int i = 0; i < n; ++i) pxTkLn(xs[i], ys[i], xs[(i + 1) % n], ys[(i + 1) % n], width);
}

void Paint_Polygon(const Screen_Job& j, int options) {
  const Section_View_Params& p = j.p;
  const Steel_Screen_Colour_Set& k = Steel_Screen_Colours();
  const bool hollow = j.s.shape == kQfRechteck || j.s.shape == kQfHohlkasten;
  if (p.fill_colour >= 0) {
    pxFgc(p.fill_colour);
    pxFill(j.n, j.x, j.y);
    // The hole is no gap in the fill but a second polygon painted over it in the hole colour, so
    // the outer fill must come first.
    if (hollow) {
      pxFgc(j.hole);
      pxFill(j.ni, j.ix, j.iy);
    }
  }
  if (p.line_colour < 0) return;
  // Bit 2 of options drops the line around the hole.
  const bool holes = hollow && !(options & 2);
  if (p.line_width < 3) {
    pxFgc(p.line_colour);
    Stroke(j.n, j.x, j.y, p.line_width);
    pxFgc(k.black);
    if (holes) Stroke(j.ni, j.ix, j.iy, p.line_width);
    return;
  }
  // A wide line is to lie outside the section. At width 6 the corners move out by 3, so the band
  // reaches from the true outline to 6 pixels beyond it, and the thin black line drawn afterwards
  // marks the true edge.
  double dx[56], dy[56];
  for (int i = 0; i < j.n; ++i) dx[i] = j.x[i], dy[i] = j.y[i];
  // Each corner moves half the line width outwards along its bisector; an
  // outline that cannot be widened keeps the band centred on it.
  Offset_Polygon_Points(j.n, dx, dy, p.line_width / 2.0);
  pxFgc(p.line_colour);
  for (int i = 0; i < j.n; ++i) {
    const int b = (i + 1) % j.n;
    pxTkLn(static_cast<int>(dx[i]), static_cast<int>(dy[i]), static_cast<int>(dx[b]), static_cast<int>(dy[b]),
           p.line_width);
  }
  pxFgc(k.black);
  Stroke(j.n, j.x, j.y, 1);
  if (holes) Stroke(j.ni, j.ix, j.iy, 1);
}

void Paint_Circles(const Screen_Job& j, int options) {
  const Section_View_Params& p = j.p;
  // The anchor is the top of the circle, so the centre lies one radius below it. Rotation plays no
  // part here.
  const int ra = j.R(j.s.h / 2), cx = j.ax, cy = j.ay + ra;
  if (j.s.shape == kQfRund) {
    Draw_Regular_Polygon(cx, cy, ra, 32, p.fill_colour, p.line_width, p.line_colour);
    return;
  }
  const int ri = ra - j.R(j.s.tw);
  const int black = Steel_Screen_Colours().black;
  if (p.line_width <= 2) {
    Draw_Regular_Polygon(cx, cy, ra, 32, p.fill_colour, p.line_width, p.line_colour);
    // The inner disc in the hole colour covers the middle of the outer one, so it has to come
    // second. A width of -1 suppresses its outline.
    Draw_Regular_Polygon(cx, cy, ri, 32, j.hole, (options & 2) ? -1 : p.line_width, p.line_colour);
  } else {
    // The radius grows by half the line width for the same reason as in Paint_Polygon: with ra =
    // 50 and width 6 the line is centred on 53 and covers 50 to 56.
    Draw_Regular_Polygon(cx, cy, ra + p.line_width / 2, 32, p.fill_colour, p.line_width, p.line_colour);
    Draw_Regular_Polygon(cx, cy, ra, 32, -1, 1, black);
    Draw_Regular_Polygon(cx, cy, ri, 32, j.hole, (options & 2) ? -1 : 1, black);
  }
}

void Plate_Corner(const Screen_Job& j, const int* xs, const int* ys, int k, int w, int h, double dir, int flag) {
  // Welds that shrink below one pixel at the current scale are left out.
  if (w < 1 || h < 1) return;
  Draw_Fillet_Weld(xs[k], ys[k], w, h, j.rot + dir, flag, Steel_Screen_Colours().grey_130, j.p.line_colour);
}

void Fillet(const Screen_Job& j, int k, int r, double dir) {
  // The corner has already been turned by Build, so the rotation is added to the direction alone.
  Draw_Wedge(j.x[k], j.y[k], r, j.rot + dir, kScreenPi / 2, Steel_Screen_Colours().grey_130, 1, j.p.line_colour);
}

void Welds(const Screen_Job& j) {
  const Querschnittsbeschreibung& s = j.s;
  const double pi = kScreenPi;
  const int grey = Steel_Screen_Colours().grey_130;
  if (s.shape == kQfHohlkasten) {
    // The wedges follow the slope of the webs. At phi = 10° the sweeps are -80°, 80°, 100° and
    // -100°; with upright webs all four are quarter turns. This case stands before the test for
    // rolled sections and is drawn for them too.
    const double phi = std::fabs(Get_Querschnitt_Neigung(&s));
    const int w = j.R(s.tw / std::cos(phi));
    const int pts[4] = {2, 9, 3, 8};
    const double from[4] = {0, pi, 0, pi}, sweep[4] = {phi - pi / 2, pi / 2 - phi, phi + pi / 2, -pi / 2 - phi};
    for (int i = 0; i < 4; ++i)
      Draw_Wedge(j.x[pts[i]], j.y[pts[i]], w, j.rot + from[i], sweep[i], grey, 1, j.p.line_colour);
    return;
  }
  if (s.rolled) return;
  if (Is_I_Querschnitt(s.shape)) {
    // Each line across the web is drawn before the two wedges on its side, so the wedges cover it
    // where they meet.
    if (j.p.line_colour >= 0) {
      pxFgc(j.p.line_colour);
      pxTkLn(j.x[6], j.y[6], j.x[37], j.y[37], 1);
    }
    Fillet(j, 8, j.R(j.r1), pi);
    Fillet(j, 34, j.R(j.r1), 3 * pi / 2);
    if (j.p.line_colour >= 0) {
      pxFgc(j.p.line_colour);
      pxTkLn(j.x[15], j.y[15], j.x[28], j.y[28], 1);
    }
    Fillet(j, 12, j.R(j.r2), pi / 2);
    Fillet(j, 29, j.R(j.r2), 0);
  } else if (Screen_Tee(s.shape)) {
    // Mirroring turns the quadrants upside down: the wedge from π to 3π/2 becomes the one from π/2
    // to π, and the one from 3π/2 to 2π becomes 0 to π/2.
    Fillet(j, 8, j.R(j.r1), j.p.mirror_y ? pi / 2 : pi);
    Fillet(j, 15, j.R(j.r1), j.p.mirror_y ? 0 : 3 * pi / 2);
    Draw_Line_Coloured(j.x[4], j.y[4], j.x[15], j.y[15], j.p.line_colour, j.p.line_width);
  } else if (s.shape == kQfRechteck) {
    const int tw = j.R(s.tw), to = j.R(s.to);
    // Neighbouring corners are a quarter turn apart, so width and height change places and the
    // flag alternates from one to the next.
    Plate_Corner(j, j.ix, j.iy, 2, tw, to, pi, 0);
    Plate_Corner(j, j.ix, j.iy, 7, to, tw, pi / 2, 1);
    Plate_Corner(j, j.ix, j.iy, 12, tw, to, 0, 0);
    Plate_Corner(j, j.ix, j.iy, 17, to, tw, 3 * pi / 2, 1);
  } else if (s.shape == kQfL) {
    if (j.p.mirror_y)
      Plate_Corner(j, j.x, j.y, 10, j.R(s.to), j.R(s.tw), 3 * pi / 2, 1);
    else
      Plate_Corner(j, j.x, j.y, 10, j.R(s.to), j.R(s.tw), 0, 0);
  } else if (Screen_Channel(s.shape)) {
    Plate_Corner(j, j.x, j.y, 21, j.R(s.tw), j.R(s.to), 0, 1);
    Plate_Corner(j, j.x, j.y, 2, j.R(s.to), j.R(s.tw), 3 * pi / 2, 0);
  } else if (s.shape == kQfZ) {
    Plate_Corner(j, j.x, j.y, 14, j.R(s.tw), j.R(s.to), 0, 1);
    Plate_Corner(j, j.x, j.y, 2, j.R(s.tw), j.R(s.to), pi, 1);
  }
}

// Points 1 to 5 (top) or 6 to 9 (bottom) of a stiffener's corner at the web
// face xl: a snipe of radius st, a weld chamfer e or the rolled fillet r.
void Stiffener_Corner(int xl, int yf, bool top, int snipe, int chamfer, int fillet, int* xs, int* ys) {
  static constexpr double kCs[3][2] = {
      {0.9238795325112867, 0.3826834323650898}, {0.7071067811865476, 0.7071067811865476},
      {0.3826834323650898, 0.9238795325112867}};
  const int sg = top ? 1 : -1;
  if (snipe > 0) {
    const int p = snipe;
    // Concave arc about the corner itself.
    xs[0] = top ? xl - p : xl, ys[0] = top ? yf : yf - p;
    // The points run from flange to web at the top and from web to flange at the bottom, so both
    // corners follow the same way round the plate. With p = 10 the top points lie at (-10, 0),
    // (-9, 4), (-7, 7), (-4, 9) and (0, 10) from the corner.
    for (int k = 0; k < 3; ++k) {
      const int c = Round_Pixel(p * kCs[k][0]), s = Round_Pixel(p * kCs[k][1]);
      xs[1 + k] = top ? xl - c : xl - s;
      ys[1 + k] = top ? yf + s : yf - c;
    }
    xs[4] = top ? xl : xl - p, ys[4] = top ? yf + p : yf;
  } else if (chamfer >= 0) {
    const int e = chamfer;
    // A straight cut needs two points; the other three coincide with one of them, which keeps the
    // count at five and the indices in Stiffeners valid.
    for (int k = 0; k < 5; ++k) xs[k] = xl - e, ys[k] = yf;
    if (top)
      xs[4] = xl, ys[4] = yf + e;
    else
      xs[0] = xl, ys[0] = yf - e;
  } else {
    // The arc's centre lies inside the plate, so the corner is rounded off to follow the fillet.
    // With p = 10 the middle point at the top is 3 pixels from both faces.
    const int p = fillet, cx = xl - p, cy = yf + sg * p;
    xs[0] = top ? cx : xl, ys[0] = top ? yf : cy;
    for (int k = 0; k < 3; ++k) {
      const int c = Round_Pixel(p * kCs[k][0]), s = Round_Pixel(p * kCs[k][1]);
      xs[1 + k] = top ? cx + s : cx + c;
      ys[1 + k] = top ? cy - c : cy + s;
    }
    xs[4] = top ? xl : cx, ys[4] = top ? cy : yf;
  }
}

void Stiffeners(const Screen_Job& j) {
  const Querschnittsbeschreibung& s = j.s;
  const Plate_Description& st = *j.p.stiffener;
  const Steel_Screen_Colour_Set& k = Steel_Screen_Colours();
  const double hc = s.h - s.to - s.tu;
  const int xl = j.ax - j.R(s.tw / 2), xr = j.ax + j.R(s.tw / 2);
  const int yt = j.ay + j.R(s.to), yb = j.ay + j.R(s.h) - j.R(s.tu);
  const double eo = s.rolled ? s.r : kRoot2 * s.ao, eu = s.rolled ? s.r : kRoot2 * s.au;
  const double hs = st.l >= 0.1 && st.l <= hc ? st.l : hc;
  const double ws = st.b >= 0.1 ? st.b : (s.bo - s.tw + std::min(s.bo - s.bu, 0.0)) / 2;
  // Without a given snipe the cut is 1.5 times the weld leg or fillet radius. A positive value
  // replaces both cuts, a negative one turns them off.
  double ct = 1.5 * eo, cb = 1.5 * eu;
  if (j.p.snipe > 0.001) ct = cb = j.p.snipe;
  // Taken before a negative snipe sets cb to zero, so a shortened stiffener still ends 1.5 · eu
  // short of the full height.
  const double hm = hc - cb;
  if (j.p.snipe < -0.001) ct = cb = 0;
  int xs[12], ys[12];
  xs[0] = xl - j.R(ws), ys[0] = yt;
  auto corner = [&](double c, double e, int yf, bool top, int* px, int* py) {
    // Picks one of three forms: a snipe where c exceeds 0.1, otherwise the fillet for rolled
    // sections and the chamfer for welded ones, with -1 telling Stiffener_Corner to pass over the
    // chamfer.
    const int snipe = c > 0.1 ? j.R(c) : 0;
    const int chamfer = c > 0.1 || s.rolled ? -1 : j.R(e);
    Stiffener_Corner(xl, yf, top, snipe, chamfer, j.R(s.r), px, py);
  };
  corner(ct, eo, yt, true, xs + 1, ys + 1);
  int bx[5], by[5];
  corner(cb, eu, yb, false, bx, by);
  for (int i = 0; i < 4; ++i) xs[6 + i] = bx[i], ys[6 + i] = by[i];
  xs[10] = xs[1], ys[10] = yb;
  xs[11] = xl - j.R(ws), ys[11] = yb;
  // A short stiffener keeps one end at its flange. All six points of the other end move to one
  // height, which flattens that corner into a straight edge. Side 0 stands on the bottom flange,
  // any other value hangs from the top one.
  if (hs < hc - 0.1) {
    const double m = std::min(hs, hm);
    if (j.p.stiffener_side == 0) {
      for (int i = 0; i <= 5; ++i) ys[i] = yb - j.R(m);
    } else {
      for (int i = 6; i <= 11; ++i) ys[i] = yt + j.R(m);
    }
  }
  for (int side = 0; side < 2; ++side) {
    int px[12], py[12];
    // The second side is the mirror image about the web: with xl = 95 and xr = 105, x = 40 becomes
    // 160.
    for (int i = 0; i < 12; ++i) px[i] = side ? xr + (xl - xs[i]) : xs[i], py[i] = ys[i];
    Rotate_Pixel_Points(j.gx, j.gy, px, py, 12, j.rot);
    pxFgc(k.grey_233);
    pxFill(12, px, py);
    pxFgc(k.grey_130);
    Stroke(12, px, py, 1);
  }
}

void Plates(const Screen_Job& j) {
  const Querschnittsbeschreibung& s = j.s;
  const Plate_Description& pl = *j.p.plate;
  const Steel_Screen_Colour_Set& k = Steel_Screen_Colours();
  const double tp = pl.t >= 0.1 ? pl.t : s.tw, hp = pl.b >= 0.1 ? pl.b : s.dw;
  const double a = j.p.plate_weld;
  // A weld thinner than the plate is drawn as fillets where the plate's ends meet the web, with
  // legs of √2 · a, so 5 gives 7.07. From the plate thickness upwards the wedges start at the
  // outer corners instead and span the whole thickness.
  const bool fillet = a <= tp - 0.001;
  const double hc = s.h - s.to - s.tu, pi = kScreenPi;
  const int xl = j.ax - j.R(s.tw / 2), xr = j.ax + j.R(s.tw / 2);
  const int half = Round_Pixel(hp * j.scale / 2), len = Round_Pixel(hp * j.scale);
  for (int side = 0; side < (j.plates == 1 ? 1 : 2); ++side) {
    // Both expressions give the middle of the clear web height, since to + (h - to - tu) / 2
    // equals (h + to - tu) / 2.
    const int yt = side ? j.ay + j.R((s.h + s.to - s.tu) / 2) - half : j.ay + j.R(s.to) + j.R(hc / 2) - half;
    const int yb = yt + len, xw = side ? xr : xl, xo = side ? xr + j.R(tp) : xl - j.R(tp);
    int px[4] = {xw, xw, xo, xo}, py[4] = {yt, yb, yb, yt};
    Rotate_Pixel_Quad(j.gx, j.gy, px, py, j.rot);
    pxFgc(k.grey_233);
    pxFill(4, px, py);
    pxFgc(k.grey_130);
    Stroke(4, px, py, 1);
    auto wedge = [&](int i, int r, double from) {
      Draw_Wedge(px[i], py[i], r, j.rot + from, pi / 2, k.grey_130, 1, k.black);
    };
    if (fillet) {
      const int r = Round_Pixel(kRoot2 * a * j.scale);
      wedge(0, r, side ? 0 : pi / 2);
      wedge(1, r, side ? 3 * pi / 2 : pi);
    } else {
      wedge(2, j.R(tp), side ? pi : -pi / 2);
      wedge(3, j.R(tp), side ? pi / 2 : 0);
    }
  }
}

void Axes(const Screen_Job& j) {
  const Querschnittsbeschreibung& s = j.s;
  const int la = j.R(0.2 * std::max(s.bo, s.h));
  pxFgc(Steel_Screen_Colours().green);
  // Draw_Axis_Arrow points towards angle + π, so an unturned section has its first axis to the
  // left and its second downwards. For kQfL the two letters change places, and mirroring reverses
  // the upright one.
  if (s.shape == kQfL) {
    Draw_Axis_Arrow(j.gx, j.gy, la, "z", j.rot);
    Draw_Axis_Arrow(j.gx, j.gy, la, "y", j.p.mirror_y ? j.rot - kScreenPi / 2 : j.rot + kScreenPi / 2);
  } else {
    Draw_Axis_Arrow(j.gx, j.gy, la, "y", j.rot);
    Draw_Axis_Arrow(j.gx, j.gy, la, "z", j.rot + kScreenPi / 2);
  }
  pxText(j.gx + 4, j.gy, "S", 1);
  if (std::fabs(s.yM) > 0.1 || std::fabs(s.zM) > 0.1) {
    // The offset from the centroid counts y to the left and z downwards, like the arrows. With yM
    // = -30, zM = 0 and scale 2, dx is 60; a turn of 90° then puts M 60 pixels above the centroid.
    const double dx = -s.yM * j.scale, dy = s.zM * j.scale;
    const double c = Snap_Unit(std::cos(j.rot)), sn = Snap_Unit(std::sin(j.rot));
    const int mx = j.gx + static_cast<int>(dx * c + dy * sn), my = j.gy + static_cast<int>(-dx * sn + dy * c);
    pxText(mx + 4, my, "M", 1);
    pxMask(mx - 2, my - 2, mx + 2, my + 2, kScreenDot, 1);
  }
}

void Leg_Labels(const Screen_Job& j) {
  // The label sits midway between two opposite corners of the turned outline, so it follows
  // mirroring and rotation.
  const int m2x = (j.x[0] + j.x[12]) / 2, m2y = (j.y[0] + j.y[12]) / 2;
  const int m1x = (j.x[1] + j.x[7]) / 2, m1y = (j.y[1] + j.y[7]) / 2;
  pxCrcl(m2x, m2y, 6);
  pxBTxt(m2x - 6, m2y - 6, m2x + 6, m2y + 6, "2", 1, 192);
  pxCrcl(m1x, m1y, 6);
  pxBTxt(m1x - 6, m1y - 6, m1x + 6, m1y + 6, "1", 1, 192);
}

}  // namespace

void Draw_Stahlquerschnitt(const Section_View_Params* params, int options) {
  if (!params || !params->section) return;
  // The check recomputes the section's values; it works on a copy.
  Screen_Job j(*params, *params->section);
  // A non-zero result means the section failed the check, and nothing is drawn.
  if (Check_Querschnittsbeschreibung(&j.s, nullptr, 0, "")) return;
  int saved = 0;
  pxQFgc(&saved);
  const Section_View_Params& p = *params;
  j.hole = p.hole_colour < 0 ? Steel_Screen_Colours().background : p.hole_colour;
  const uint32_t shape = j.s.shape;
  // No colour has been set up to here, so this exit has nothing to restore; the later ones must
  // put back the saved colour.
  if (shape < 1 || shape > 17) return;
  // For all other shapes both counts stay 0, which keeps Stiffeners and Plates, and their use of
  // the two pointers, out of play.
  if (Is_I_Querschnitt(shape)) {
    j.plates = p.plate ? p.plate_count : 0;
    j.stiffeners = p.stiffener && p.stiffener->t >= 0.1 ? p.stiffener_count : 0;
  }
  Get_Querschnitt_Ausrundungen(&j.s, &j.r1, &j.r2, &j.r3);
  // Without a scale, (x0, y0) and (x1, y1) span the rectangle to fill; with one, (x0, y0) is the
  // anchor itself and no frame is drawn.
  if (p.scale < 0.001) {
    if (!Fit(j)) {
      pxFgc(saved);
      return;
    }
  } else {
    j.scale = p.scale;
    j.ax = p.x0, j.ay = p.y0;
  }
  // Must precede Build, which uses the centroid as a centre of rotation or turns it along with the
  // outline.
  Centroid(j);
  j.rot = p.rotation * kScreenDegree;
  if (shape == kQfRund || shape == kQfRohr) {
    Paint_Circles(j, options);
  } else {
    Build(j);
    Paint_Polygon(j, options);
    if (shape == kQfL && j.s.kind == 0 && (options & 1)) Leg_Labels(j);
    Welds(j);
    if (j.stiffeners > 0) Stiffeners(j);
    if (j.plates > 0) Plates(j);
  }
  if (p.axes) Axes(j);
  pxFgc(saved);
}
