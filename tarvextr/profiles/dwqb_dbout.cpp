/*
 * Turns a database record's sizes into a heap-allocated outline of points on the plates' centre
 * lines and the segments joining them. Build_Profil_DB_Outline picks the layout by the record's
 * letter and fills local tables, which Dbout_Make copies into an outline that the caller then
 * owns. Tapered flanges take their heights and thicknesses from Dbout_Inclined; the elliptical
 * tube takes its arc joints from Solve_Ellipse_Arcs, which searches for a root of Dbout_F. No
 * state is kept between calls.
 */
#include "tarvextr/profiles/dwqb_dbout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double kDboutPi = 3.14159265358979323846;

struct Dbout_Seg {
  int a, b;
  double t1, t2, c1, c2, f1s, f1e, f2s, f2e, rise;
};

// The counts are stored only after both arrays exist, so Free_Profil_Outline loops over zero
// segments when an allocation failed. calloc leaves the polygon pointers null, which keeps freeing
// valid before any drawing.
Profil_Outline* Dbout_Make(const Outline_Point* pts, int n, const Dbout_Seg* segs, int m) {
  auto* o = static_cast<Profil_Outline*>(std::calloc(1, sizeof(Profil_Outline)));
  if (!o) return nullptr;
  o->points = static_cast<Outline_Point*>(std::calloc(static_cast<size_t>(n), sizeof(Outline_Point)));
  o->segments = static_cast<Outline_Segment*>(std::calloc(static_cast<size_t>(m), sizeof(Outline_Segment)));
  if (!o->points || !o->segments) {
    Free_Profil_Outline(o);
    return nullptr;
  }
  o->point_count = n;
  o->segment_count = m;
  for (int i = 0; i < n; ++i) o->points[i] = pts[i];
  for (int j = 0; j < m; ++j) {
    const Dbout_Seg& s = segs[j];
    Outline_Segment& d = o->segments[j];
    d.start = s.a, d.end = s.b;
    d.t_start = s.t1, d.t_end = s.t2;
    d.cut_start = s.c1, d.cut_end = s.c2;
    d.f1_start = s.f1s, d.f1_end = s.f1e, d.f2_start = s.f2s, d.f2_end = s.f2e;
    d.rise = s.rise;
  }
  return o;
}

// Zero where the side arc (radius R1) and the top arc (radius R2) meet at (x, zr) without a kink.
// For A = B = 5 and x = 4: zr = 3, R1 = 10 / 2 = 5, R2 = 20 / 4 = 5 and F = 4 · 3 − 4 · 3 = 0. x =
// 0 and x = B make a divisor zero, and a larger |x| puts a negative number under the root.
double Dbout_F(double A, double B, double x, double* zr_out) {
  const double zr = (A / B) * std::sqrt(B * B - x * x);
  const double R1 = ((B - x) * (B - x) + zr * zr) / (2 * (B - x));
  const double R2 = ((A - zr) * (A - zr) + x * x) / (2 * (A - zr));
  if (zr_out) *zr_out = zr;
  return (R1 - (B - x)) * (R2 - (A - zr)) - x * zr;
}

// Flange geometry of an inclined flange: centre line inclination α, the
// centre line heights at tip and web, the thicknesses there and the cut.
struct Dbout_Flange {
  double z_tip, z_web, t_tip, t_web, cut;
};

// One face is level and the other slopes by p percent, so the centre line has half that angle. w
// is the share of L, counted from the tip, at which the thickness t holds. With p = 14, t = 1.1, L
// = 5 and w = 0.5 the centre line runs from z = 0.376 at the tip to 0.724 at the web.
Dbout_Flange Dbout_Inclined(double p, double t, double L, double w) {
  if (p <= 0) return {t / 2, t / 2, t, t, 0};
  const double a = 0.5 * std::atan(p / 100);
  const double ta = std::tan(a), ca = std::cos(a);
  const double z_tip = t / 2 - w * ta * L, z_web = t / 2 + (1 - w) * ta * L;
  // Thickness is taken along the centre line's normal, on which the level face is z / cos a away
  // and the sloping face just as far.
  return {z_tip, z_web, 2 * z_tip / ca, 2 * z_web / ca, a * 180 / kDboutPi};
}

}  // namespace

void Free_Profil_Outline(Profil_Outline* o) {
  if (!o) return;
  if (o->segments)
    for (int j = 0; j < o->segment_count; ++j) {
      std::free(o->segments[j].polygon_y);
      std::free(o->segments[j].polygon_z);
    }
  std::free(o->points);
  std::free(o->segments);
  std::free(o);
}

void Solve_Ellipse_Arcs(double A, double B, double* x_out, double* zr_out, double* bx, double* az) {
  double zr = 0;
  // xb is evaluated second so that zr belongs to x = xb when the loop never runs, as for a circle.
  double xp = 0.8 * B, Fp = Dbout_F(A, B, xp, &zr);
  double xb = 0.7 * B, Fb = Dbout_F(A, B, xb, &zr);
  double x = xb;
  // The secant steps; bounded, the last x stands. Values of F that differ
  // only by rounding (a circle gives 0 twice) count as equal.
  const double same = 1e-13 * std::fabs(A * B);
  for (int step = 0; step < 100 && std::fabs(Fb - Fp) > same; ++step) {
    x = (xb * Fp - xp * Fb) / (Fp - Fb);
    const double Fx = Dbout_F(A, B, x, &zr);
    const double db = std::fabs(Fb - Fx), dp = std::fabs(Fp - Fx);
    // Both comparisons fail only when a NaN is involved, which ends the search.
    if (!(db <= dp) && !(db > dp)) break;
    // Of the two older points, the one whose F is closer to the new value stays.
    if (db <= dp) xp = x, Fp = Fx;
    else xb = x, Fb = Fx;
  }
  if (x_out) *x_out = x;
  if (zr_out) *zr_out = zr;
  if (bx) *bx = B - x;
  if (az) *az = A - zr;
}

Profil_Outline* Build_Profil_DB_Outline(const Profil_DB_Record* rec) {
  if (!rec) return nullptr;
  const float* D = rec->values;
  const double h = D[0], b = D[1], s = D[2], t = D[3];
  const double r = std::max(0.0, static_cast<double>(D[26])), r2 = std::max(0.0, static_cast<double>(D[27]));
  const double r3 = std::max(0.0, static_cast<double>(D[28]));
  const double p = D[37], q = D[38];
  switch (rec->letter) {
    case 'D': {
      const Dbout_Flange f = Dbout_Inclined(p, t, b / 2, 0.5);
      const Outline_Point pts[6] = {{1, b, f.z_tip},     {3, b / 2, f.z_web},     {1, 0, f.z_tip},
                                    {1, b, h - f.z_tip}, {3, b / 2, h - f.z_web}, {1, 0, h - f.z_tip}};
      // Walking from the tip at y = b to the web, side two of the upper flange faces inwards; from
      // the tip at y = 0 it is side one. So the fillets r2 (tip) and r (web) change sides and the
      // cut changes its sign.
      const Dbout_Seg segs[5] = {{0, 1, f.t_tip, f.t_web, f.cut, 0, 0, 0, r2, r, 0},
                                 {2, 1, f.t_tip, f.t_web, -f.cut, 0, r2, r, 0, 0, 0},
                                 {1, 4, s, s, 0, 0, r, r, r, r, 0},
                                 {3, 4, f.t_tip, f.t_web, -f.cut, 0, r2, r, 0, 0, 0},
                                 {5, 4, f.t_tip, f.t_web, f.cut, 0, 0, 0, r2, r, 0}};
      return Dbout_Make(pts, 6, segs, 5);
    }
    case 'T': {
      const Dbout_Flange f = Dbout_Inclined(p, t, b / 2, 0.5);
      double s_web = s, s_tip = s;
      if (q > 0) {
        // s holds at mid-length and each face leans by q percent. A web 10 long with q = 2 and s =
        // 1 gives d = 0.2, so 1.2 at the flange and 0.8 at the tip.
        const double d = (h - f.z_web) * 0.01 * q;
        s_web = s + d, s_tip = s - d;
      }
      const Outline_Point pts[4] = {{1, b, f.z_tip}, {3, b / 2, f.z_web}, {1, 0, f.z_tip}, {1, b / 2, h}};
      const Dbout_Seg segs[3] = {{0, 1, f.t_tip, f.t_web, f.cut, 0, 0, 0, r2, r, 0},
                                 {2, 1, f.t_tip, f.t_web, -f.cut, 0, r2, r, 0, 0, 0},
                                 {1, 3, s_web, s_tip, 0, 0, r, r3, r, r3, 0}};
      return Dbout_Make(pts, 4, segs, 3);
    }
    case 'U': {
      const double L = b - s / 2;
      const bool half = rec->series == 16 || ((rec->series == 15 || rec->series == 54) && h > 300);
      const double m = half ? L / 2 : b / 2;
      // The thickness t holds at distance m from the tip. With b = 10 and s = 1, L is 9.5 and w is
      // 5 / 9.5 = 0.526, or 0.5 when half is set.
      const double w = L != 0 ? m / L : 0.5;
      const Dbout_Flange f = Dbout_Inclined(p, t, L, w);
      const Outline_Point pts[4] = {{1, 0, f.z_tip}, {2, L, f.z_web}, {2, L, h - f.z_web}, {1, 0, h - f.z_tip}};
      const Dbout_Seg segs[3] = {{0, 1, f.t_tip, f.t_web, -f.cut, 0, r2, r, 0, 0, 0},
                                 {1, 2, s, s, 0, 0, r, r, 0, 0, 0},
                                 {2, 3, f.t_web, f.t_tip, 0, f.cut, r, r2, 0, 0, 0}};
      return Dbout_Make(pts, 4, segs, 3);
    }
    case 'Z': {
      const Outline_Point pts[4] = {{1, b, t / 2}, {2, b / 2, t / 2}, {2, b / 2, h - t / 2}, {1, 0, h - t / 2}};
      const Dbout_Seg segs[3] = {{0, 1, t, t, 0, 0, 0, 0, r2, r, 0},
                                 {1, 2, s, s, 0, 0, 0, r, r, 0, 0},
                                 {2, 3, t, t, 0, 0, r, r2, 0, 0, 0}};
      return Dbout_Make(pts, 4, segs, 3);
    }
    case 'L': {
      // Side two is the angle's outer face; it is rounded for series 60 only.
      const double e2 = rec->series == 60 ? r2 : 0, e3 = rec->series == 60 ? r3 : 0;
      const Outline_Point pts[3] = {{1, b - s / 2, 0}, {2, b - s / 2, h - s / 2}, {1, 0, h - s / 2}};
      const Dbout_Seg segs[2] = {{0, 1, s, s, 0, 0, r2, r, e2, e3, 0}, {1, 2, s, s, 0, 0, r, r2, e3, e2, 0}};
      return Dbout_Make(pts, 3, segs, 2);
    }
    case 'R': {
      // The first two walls have the hollow on side one, the last two on side two, so ri and ro
      // trade places.
      const double ro = r, ri = r2;
      const Outline_Point pts[4] = {{2, b - s / 2, s / 2}, {2, s / 2, s / 2}, {2, b - s / 2, h - s / 2}, {2, s / 2, h - s / 2}};
      const Dbout_Seg segs[4] = {{1, 0, s, s, 0, 0, ri, ri, ro, ro, 0},
                                 {0, 2, s, s, 0, 0, ri, ri, ro, ro, 0},
                                 {1, 3, s, s, 0, 0, ro, ro, ri, ri, 0},
                                 {3, 2, s, s, 0, 0, ro, ro, ri, ri, 0}};
      return Dbout_Make(pts, 4, segs, 4);
    }
    case 'K': {
      const Outline_Point pts[2] = {{2, h - s / 2, h / 2}, {2, s / 2, h / 2}};
      // The rise of a half circle is its radius: h = 20 and s = 1 give −9.5.
      const double rise = -(h - s) / 2;
      const Dbout_Seg segs[2] = {{0, 1, s, s, 0, 0, 0, 0, 0, 0, rise}, {1, 0, s, s, 0, 0, 0, 0, 0, 0, rise}};
      return Dbout_Make(pts, 2, segs, 2);
    }
    case 'E': {
      // Semi-axes of the wall's centre line, hence the t taken off. The upper and lower arcs then
      // rise by az, the side arcs by bx.
      const double A = (h - t) / 2, B = (b - t) / 2;
      double x = 0, zr = 0, bx = 0, az = 0;
      Solve_Ellipse_Arcs(A, B, &x, &zr, &bx, &az);
      const Outline_Point pts[4] = {{2, b / 2 + x, h / 2 + zr}, {2, b / 2 - x, h / 2 + zr},
                                    {2, b / 2 - x, h / 2 - zr}, {2, b / 2 + x, h / 2 - zr}};
      const Dbout_Seg segs[4] = {{0, 1, t, t, 0, 0, 0, 0, 0, 0, -az},
                                 {1, 2, t, t, 0, 0, 0, 0, 0, 0, -bx},
                                 {2, 3, t, t, 0, 0, 0, 0, 0, 0, -az},
                                 {3, 0, t, t, 0, 0, 0, 0, 0, 0, -bx}};
      return Dbout_Make(pts, 4, segs, 4);
    }
    case 'F': {
      const Outline_Point pts[2] = {{1, 0, h / 2}, {1, b, h / 2}};
      const Dbout_Seg segs[1] = {{0, 1, h, h, 0, 0, 0, 0, 0, 0, 0}};
      return Dbout_Make(pts, 2, segs, 1);
    }
    default:
      // Letter 'O' ends here too; the drawing code makes a circle polygon for it instead.
      return nullptr;
  }
}
