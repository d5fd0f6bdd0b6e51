/*
 * Turns a section description into point lists for drawing: outline, fill and, for hollow shapes,
 * the inner edge. Build_Outline_Lists writes about half of a symmetric shape through
 * Outline_Writer and mirrors the rest, with a fixed number of points per corner so that the
 * numbering does not depend on the radii. Mirror_Outline and Get_Section_Extent help to place the
 * result in a box. Build_Section_Outline does the whole job in model units: it finds the origin
 * from the frame corner, takes the lists, mirrors them and only then turns them.
 */
#include "steel/stdraw_outline.h"

#include <algorithm>
#include <cmath>

#include "steel/stdraw_prim.h"

namespace {

constexpr double kOutlinePi = 3.141592653589793;
// Cosine and sine of 22.5° and the cosine of 45°; swapped, the first two serve 67.5°, so a corner
// arc is divided into four equal steps.
constexpr double kCos22 = 0.9238795325112867;
constexpr double kSin22 = 0.3826834323650898;
constexpr double kCos45 = 0.7071067811865476;

bool Is_Channel(uint32_t shape) { return shape == kQfC || shape == kQfU; }
bool Is_Tee(uint32_t shape) { return shape == kQfT || shape == kQfHalbI; }

// Writes one point list in drawing units about O.
struct Outline_Writer {
  const Outline_Units& u;
  double ox, oy;
  double* xs;
  double* ys;
  // Index of the next point and, at the end, the count. P does not check it against the array
  // size, so a new shape has to fit the 56 outline or 30 inner places.
  int n = 0;

  double L(double mm) const { return u.pixels ? Round_Pixel(mm * u.scale) : mm; }
  // For lengths that L has already scaled: rounds without applying the scale a second time.
  double A(double v) const { return u.pixels ? Round_Pixel(v) : v; }
  void P(double x, double y) {
    xs[n] = x;
    ys[n] = y;
    ++n;
  }
  // A corner group at V: the tangent points A = V + a·ρ and B = V + b·ρ
  // (a, b unit axis directions) and between them the arc about the fourth
  // corner of their square, or three times V.
  void Corner(double vx, double vy, int ax, int ay, int bx, int by, double rho, bool arc) {
    const double p = L(rho);
    P(vx + ax * p, vy + ay * p);
    if (arc) {
      // The arc centre is V + (a + b)·p. With V = (0, 0), a = (-1, 0), b = (0, 1) and p = 10 it is
      // (-10, 10); the arc leaves A = (-10, 0), has its middle point near (-2.93, 2.93) and ends
      // at B = (0, 10). Both branches write five points.
      const double qx = vx + (ax + bx) * p, qy = vy + (ay + by) * p;
      const double cs[3][2] = {{kCos22, kSin22}, {kCos45, kCos45}, {kSin22, kCos22}};
      for (const auto& t : cs) {
        const double c = A(p * t[0]), s = A(p * t[1]);
        P(qx - bx * c - ax * s, qy - by * c - ay * s);
      }
    } else {
      for (int i = 0; i < 3; ++i) P(vx, vy);
    }
    P(vx + bx * p, vy + by * p);
  }
  // A toe corner: the arc when its radius exceeds 0.01, else five times V.
  void Toe(double vx, double vy, int ax, int ay, int bx, int by, double r3) {
    if (r3 > 0.01)
      Corner(vx, vy, ax, ay, bx, by, r3, true);
    else
      Corner(vx, vy, ax, ay, bx, by, 0.0, false);
  }
  // Appends points from..to (stepping down when from > to) mirrored about
  // the vertical line through O (mx), the horizontal one (my).
  void Mirrored(int from, int to, bool mx, bool my, double dy = 0.0) {
    // Both ends are included. One mirror reverses the sense of travel, so such calls step down to
    // continue the path where it stopped. dy moves the horizontal mirror line to oy + dy/2.
    const int step = from > to ? -1 : 1;
    for (int i = from;; i += step) {
      P(mx ? 2 * ox - xs[i] : xs[i], my ? 2 * oy + dy - ys[i] : ys[i]);
      if (i == to) break;
    }
  }
};

void Copy_Fill(Section_Outline* o) {
  o->n_fill = o->n;
  std::copy(o->x, o->x + o->n, o->fx);
  std::copy(o->y, o->y + o->n, o->fy);
}

}  // namespace

int Build_Outline_Lists(const Querschnittsbeschreibung& s, double r1, double r2, double r3, double ox, double oy,
                        const Outline_Units& u, Section_Outline* out) {
  *out = Section_Outline{};
  Outline_Writer w{u, ox, oy, out->x, out->y};
  const double h = s.h, tw = s.tw, b = s.bo, to = s.to, bu = s.bu, tu = s.tu;
  const bool rolled = s.rolled != 0;
  auto X = [&](double mm) { return ox + w.L(mm); };
  auto Y = [&](double mm) { return oy + w.L(mm); };
  const uint32_t shape = s.shape;
  if (shape == kQfRund || shape == kQfRohr) {
    out->circle = shape == kQfRund ? 1 : 2;
    return 1;
  }
  if (Is_I_Querschnitt(shape)) {
    w.P(X(-b / 2), oy);
    w.Toe(X(-b / 2), Y(to), 0, -1, 1, 0, r3);
    w.Corner(X(-tw / 2), Y(to), -1, 0, 0, 1, r1, rolled);
    // Y(h) - L(tu) instead of Y(h - tu): with pixels the lower flange is then exactly L(tu) thick,
    // so equal flanges look equal after rounding.
    w.Corner(X(-tw / 2), Y(h) - w.L(tu), 0, -1, -1, 0, r2, rolled);
    w.Toe(X(-bu / 2), Y(h) - w.L(tu), 1, 0, 0, 1, r3);
    w.P(X(-bu / 2), Y(h));
    // The left half has 1 + 5 + 5 + 5 + 5 + 1 = 22 points, numbered 0 to 21; mirrored they make
    // the 44 of the I-family.
    w.Mirrored(21, 0, true, false);
  } else if (Is_Tee(shape)) {
    w.P(X(-b / 2), oy);
    w.Toe(X(-b / 2), Y(to), 0, -1, 1, 0, r3);
    w.Corner(X(-tw / 2), Y(to), -1, 0, 0, 1, r1, rolled);
    w.P(X(-tw / 2), Y(h));
    w.Mirrored(11, 0, true, false);
  } else if (Is_Channel(shape)) {
    // O lies at mid-height on the back of the web, so the lower flange is the mirrored upper one
    // and tu, bu and r2 are not used.
    const double yf = Y(-h / 2) + w.L(to);
    w.Corner(X(tw), yf, 0, 1, 1, 0, r1, rolled);
    w.Toe(X(b), yf, -1, 0, 0, -1, r3);
    w.P(X(b), Y(-h / 2));
    w.P(ox, Y(-h / 2));
    w.Mirrored(11, 0, false, true);
  } else if (shape == kQfZ) {
    w.Corner(X(-tw / 2), Y(to), 0, 1, -1, 0, r1, rolled);
    w.Toe(X(-b / 2), Y(to), 1, 0, 0, -1, r3);
    w.P(X(-b / 2), oy);
    w.P(X(tw / 2), oy);
    // Both mirrors together are a half turn about mid-height, which keeps the sense of travel; the
    // points are therefore appended upwards from 0.
    w.Mirrored(0, 11, true, true, w.L(h));
  } else if (shape == kQfL) {
    // O is the outer heel. The leg of length h runs to the right with thickness tw, the leg of
    // length bo runs towards negative y with thickness to.
    const double l1 = h, t1 = tw, l2 = b, t2 = to;
    w.P(ox, Y(-l2));
    w.P(ox, oy);
    w.P(X(l1), oy);
    w.Toe(X(l1), Y(-t1), 0, 1, -1, 0, r3);
    w.Corner(X(t2), Y(-t1), 1, 0, 0, -1, r1, rolled);
    w.Toe(X(t2), Y(-l2), 0, 1, -1, 0, r3);
  } else if (shape == kQfFlach) {
    w.P(ox, oy);
    w.P(ox, Y(h));
    w.P(X(tw), Y(h));
    w.P(X(tw), oy);
  } else if (shape == kQfTrapez) {
    const double phi = Get_Querschnitt_Neigung(&s);
    // tw is measured square to the sloping web, wd along the horizontal: at 60° a 10 mm web is 20
    // mm wide there. k is the sideways shift of the web over the depth of the top flange.
    const double wd = w.L(tw / std::cos(phi)), k = w.L(std::tan(phi) * to);
    w.P(X(-b / 2), oy);
    w.P(X(-bu / 2), Y(h));
    w.P(X(-bu / 2) + wd, Y(h));
    w.P(X(-b / 2) + wd - k, Y(to));
    w.Mirrored(3, 0, true, false);
  } else if (shape == kQfRechteck) {
    w.Corner(X(b / 2), oy, -1, 0, 0, 1, r1, rolled);
    w.Corner(X(b / 2), Y(h), 0, -1, -1, 0, r1, rolled);
    w.Mirrored(9, 0, true, false);
    Outline_Writer in{u, ox, oy, out->ix, out->iy};
    const double xi = X(b / 2) - w.L(tw);
    in.Corner(xi, Y(to), -1, 0, 0, 1, r3, rolled);
    in.Corner(xi, Y(h) - w.L(to), 0, -1, -1, 0, r3, rolled);
    in.Mirrored(9, 0, true, false);
    out->n_inner = in.n;
    out->n = w.n;
    int k = 0;
    // The fill is one polygon: 20 outer points, the first outer point again, the first inner one,
    // then inner points 19 down to 1 against the outer sense, 41 in all.
    for (int i = 0; i < 20; ++i, ++k) out->fx[k] = out->x[i], out->fy[k] = out->y[i];
    out->fx[k] = out->x[0], out->fy[k++] = out->y[0];
    out->fx[k] = out->ix[0], out->fy[k++] = out->iy[0];
    for (int i = 19; i >= 1; --i, ++k) out->fx[k] = out->ix[i], out->fy[k] = out->iy[i];
    out->n_fill = k;
    // Returns here because Copy_Fill below would replace this fill by the plain outline.
    return 1;
  } else if (shape == kQfHohlkasten) {
    const double phi = std::fabs(Get_Querschnitt_Neigung(&s));
    const double wd = w.L(tw / std::cos(phi)), uo = s.ueo, uu = s.ueu;
    w.P(X(-b / 2) - w.L(uo), oy);
    w.P(X(-b / 2) - w.L(uo), Y(to));
    w.P(X(-b / 2), Y(to));
    w.P(X(-bu / 2), Y(h) - w.L(tu));
    w.P(X(-bu / 2) - w.L(uu), Y(h) - w.L(tu));
    w.P(X(-bu / 2) - w.L(uu), Y(h));
    w.Mirrored(5, 0, true, false);
    out->n = 12;
    std::copy(out->x, out->x + 12, out->fx);
    std::copy(out->y, out->y + 12, out->fy);
    // Outer point 0 again, then the inner corners top left, top right, bottom right, bottom left
    // and top left; after the 12 outline points this makes 18.
    const double fx[6] = {out->x[0], X(-b / 2) + wd, X(b / 2) - wd, X(bu / 2) - wd, X(-bu / 2) + wd,
                          X(-b / 2) + wd};
    const double fy[6] = {out->y[0], Y(to), Y(to), Y(h) - w.L(tu), Y(h) - w.L(tu), Y(to)};
    for (int i = 0; i < 6; ++i) out->fx[12 + i] = fx[i], out->fy[12 + i] = fy[i];
    out->n_fill = 18;
    // Reorders the inner corners to top left, bottom left, bottom right, top right, the same sense
    // as the outer outline.
    const int order[4] = {1, 4, 3, 2};
    for (int i = 0; i < 4; ++i) out->ix[i] = fx[order[i]], out->iy[i] = fy[order[i]];
    out->n_inner = 4;
    return 1;
  } else {
    return 0;
  }
  out->n = w.n;
  Copy_Fill(out);
  return 1;
}

void Mirror_Outline(Section_Outline* o, double ox, double oy, int about_vertical, int about_horizontal) {
  // Points keep their numbers, so a weld or mark still finds its corner, but a single mirror
  // reverses the sense of travel. O has to be the one the lists were built about.
  auto flip = [&](double* xs, double* ys, int n) {
    for (int i = 0; i < n; ++i) {
      if (about_vertical) xs[i] = 2 * ox - xs[i];
      if (about_horizontal) ys[i] = 2 * oy - ys[i];
    }
  };
  flip(o->x, o->y, o->n);
  flip(o->fx, o->fy, o->n_fill);
  flip(o->ix, o->iy, o->n_inner);
}

int Get_Section_Extent(const Querschnittsbeschreibung& s, int mirror_y, int mirror_x, double* W, double* H,
                       double* ox, double* oy) {
  double w = 0, h = 0, x = 0, y = 0;
  const uint32_t shape = s.shape;
  if (shape == kQfFlach) {
    w = s.tw, h = s.h, x = mirror_x ? s.tw : 0;
  } else if (shape == kQfRund || shape == kQfRohr) {
    w = h = s.h, x = s.h / 2;
  } else if (shape == kQfL) {
    // Unmirrored, the outline rises from the heel, so the origin sits at the bottom of the box: h
    // = 100, bo = 50 gives a box of 100 by 50 with origin (0, 50).
    w = s.h, h = s.bo, y = mirror_y ? 0 : s.bo, x = mirror_x ? s.h : 0;
  } else if (Is_I_Querschnitt(shape) || shape == kQfTrapez) {
    w = std::max(s.bo, s.bu), h = s.h, x = w / 2;
  } else if (Is_Channel(shape)) {
    w = s.bo, h = s.h, y = s.h / 2, x = mirror_x ? s.bo : 0;
  } else if (shape == kQfRechteck || shape == kQfZ) {
    w = s.bo, h = s.h, x = s.bo / 2;
  } else if (Is_Tee(shape)) {
    w = s.bo, h = s.h, x = s.bo / 2, y = mirror_y ? s.h : 0;
  } else if (shape == kQfHohlkasten) {
    // The wider flange with its two overhangs decides: bo = 300, ueo = 20 against bu = 200, ueu =
    // 30 gives max(260, 340) = 340 and x = 170.
    w = std::max(2 * s.ueu + s.bu, 2 * s.ueo + s.bo), h = s.h, x = w / 2;
  } else {
    return 0;
  }
  if (W) *W = w;
  if (H) *H = h;
  if (ox) *ox = x;
  if (oy) *oy = y;
  return 1;
}

void Calc_Quarter_Arc_Points(double cx, double cy, double rx, double ry, double* xs, double* ys, int start, int n,
                             int order) {
  if (n <= 0) return;
  // Dividing by n + 1 leaves out both ends of the quarter when start is 0: n = 3 gives 22.5°, 45°
  // and 67.5° from the top point.
  const double d = (kOutlinePi / 2) / (n + 1);
  for (int j = 0; j < n; ++j) {
    const double t = (start + j + 1) * d;
    xs[j] = cx + rx * std::sin(t);
    ys[j] = cy - ry * std::cos(t);
  }
  if (order < 0) {
    for (int i = 0; i < n / 2; ++i) {
      std::swap(xs[i], xs[n - 1 - i]);
      std::swap(ys[i], ys[n - 1 - i]);
    }
  }
}

void Build_Section_Outline(const Querschnittsbeschreibung* section, int mirror_y, int mirror_x, int inner,
                           double* ox, double* oy, double angle_deg, int* count, double* xs, double* ys, double* qx,
                           double* qy) {
  // Nothing is written for a null section, not even *count.
  if (!section) return;
  const Querschnittsbeschreibung& s = *section;
  double r1, r2, r3;
  Get_Querschnitt_Ausrundungen(&s, &r1, &r2, &r3);
  // The frame corner counts only if both pointers are given. It is copied here because *ox and *oy
  // are overwritten at the end.
  const double fx = ox && oy ? *ox : 0.0, fy = ox && oy ? *oy : 0.0;
  double Ox = fx, Oy = fy;
  const uint32_t shape = s.shape;
  if (shape == kQfFlach) {
    if (mirror_x) Ox += s.tw;
  } else if (shape == kQfRund) {
    Ox += s.h / 2;
  } else if (Is_I_Querschnitt(shape) || shape == kQfTrapez) {
    Ox += std::max(s.bo, s.bu) / 2;
  } else if (Is_Channel(shape)) {
    Oy += s.h / 2;
  } else if (shape == kQfZ || shape == kQfRechteck) {
    Ox += s.bo / 2;
  } else if (Is_Tee(shape)) {
    Ox += s.bo / 2;
    if (mirror_y) Oy += s.h;
  } else if (shape == kQfRohr) {
    Ox += s.h / 2, Oy += s.h / 2;
  } else if (shape == kQfHohlkasten) {
    Ox += std::max(2 * s.ueo + s.bo, 2 * s.ueu + s.bu) / 2;
  }
  double angle = angle_deg;
  double bx[50], by[50];
  int n = 0;
  Section_Outline o;
  if (shape == kQfRohr) {
    // A tube has no lists, so its circle becomes 32 points in steps of 11.25°; the inner one lies
    // a wall thickness further in.
    const double rho = inner ? s.h / 2 - s.tw : s.h / 2;
    for (int k = 0; k < 32; ++k) {
      bx[k] = Ox + rho * std::cos(k * kOutlinePi / 16);
      by[k] = Oy + rho * std::sin(k * kOutlinePi / 16);
    }
    n = 32;
  } else if (shape != kQfRund && Build_Outline_Lists(s, r1, r2, r3, Ox, Oy, Outline_Units{}, &o)) {
    const bool hollow_inner = inner && (shape == kQfRechteck || shape == kQfHohlkasten);
    n = hollow_inner ? o.n_inner : o.n;
    for (int i = 0; i < n; ++i) bx[i] = hollow_inner ? o.ix[i] : o.x[i], by[i] = hollow_inner ? o.iy[i] : o.y[i];
    const bool mx = mirror_x && (shape == kQfFlach || shape == kQfL);
    // An L section is flipped when mirror_y is not set, the reverse of the tee, and is turned a
    // further 90° below.
    const bool my = (Is_Tee(shape) && mirror_y) || (shape == kQfL && !mirror_y);
    for (int i = 0; i < n; ++i) {
      if (mx) bx[i] = 2 * Ox - bx[i];
      if (my) by[i] = 2 * Oy - by[i];
    }
    if (shape == kQfL) angle += 90;
  }
  // Mirroring comes before turning, since the mirror lines are those of the unturned section
  // through O.
  const double a = angle * 3.141592653589793 / 180;
  Rotate_Points(bx, by, n, Ox, Oy, a);
  if (n > 0 && xs && ys) std::copy(bx, bx + n, xs), std::copy(by, by + n, ys);
  if (count) *count = n;
  const double own = angle_deg * 3.141592653589793 / 180;
  // The caller's corner is replaced by the turned one, so a second call with the same variables
  // starts from there.
  if (ox && oy) Rotate_Point(ox, oy, Ox, Oy, a);
  if (qx && qy) {
    if (shape == kQfL) {
      // For an L section the offset from O first gets a quarter turn, (10, 0) becoming (0, 10),
      // and is then turned by a, which already contains the extra 90°.
      const double dx = *qx - Ox, dy = *qy - Oy;
      *qx = Ox - dy, *qy = Oy + dx;
    }
    Rotate_Point(qx, qy, Ox, Oy, shape == kQfL ? a : own);
  }
}
