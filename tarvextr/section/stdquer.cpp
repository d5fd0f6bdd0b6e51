/*
 * Computes area, bending, torsion, warping and plastic values of beam cross-sections, and reduces
 * the plastic moment of steel sections for simultaneous axial and shear force. Calc_Profilwerte
 * breaks open profiles into axis-parallel rectangles, lets Summe add them up about the centroid,
 * turns angles and Z shapes to principal axes and then runs the torsion, plastic and warping
 * blocks its flags request. Calc_Standard_Querschnittswerte uses closed formulas per shape and
 * leaves the torsion of solid rectangles to Calc_Torsion_Rechteck. Calc_Interaktion_NMV stands
 * apart and works from capacities in its own record. No state is kept between calls; results leave
 * through the pointers passed in.
 */
#include "tarvextr/section/stdquer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kStdquerPi = std::numbers::pi;

// An axis-parallel rectangle: centre (y, z), width along y, height along z.
struct Rechteck {
  double y, z, b, h;
};

struct Flaechenwerte {
  double A = 0, ys = 0, zs = 0, Iy = 0, Iz = 0, Iyz = 0;  // about the centroid
};

// Two passes are needed because the parallel-axis terms use the centroid, which is known only
// after the first pass has summed areas and first moments. Iyz gets no term of its own per
// rectangle, since an axis-parallel rectangle has none about its own centre. Zero total area
// returns all zeros instead of dividing by it.
Flaechenwerte Summe(const std::vector<Rechteck>& teile) {
  Flaechenwerte w;
  double sy = 0, sz = 0;
  for (const Rechteck& r : teile) {
    const double a = r.b * r.h;
    w.A += a;
    sy += a * r.y;
    sz += a * r.z;
  }
  if (w.A == 0.0) return w;
  w.ys = sy / w.A;
  w.zs = sz / w.A;
  for (const Rechteck& r : teile) {
    const double a = r.b * r.h, dy = r.y - w.ys, dz = r.z - w.zs;
    w.Iy += r.b * r.h * r.h * r.h / 12.0 + a * dz * dz;
    w.Iz += r.h * r.b * r.b * r.b / 12.0 + a * dy * dy;
    w.Iyz += a * dy * dz;
  }
  return w;
}

// The sign of d carries over, so a lower or right-hand edge with negative distance yields a
// negative modulus. A distance of 0 gives 0, not infinity.
double Modul(double I, double d) { return d != 0.0 ? I / d : 0.0; }

// The shape of a code as rectangles about its box centre, z towards the top
// flange (the box as its four walls); empty for the pipe and unknown codes.
std::vector<Rechteck> Stdquer_Teile(int code, const float* abm) {
  const auto p = [&](int i) { return static_cast<double>(abm[i]); };
  // These four entries are read before the code is looked at, so abm needs at least four values
  // even for codes that end in the empty list.
  const double h = p(0), b = p(1), tw = p(2), tf = p(3);
  switch (code) {
    // The web is only h − 2·tf high so that no area is counted twice. For 300 × 150 with tw 7 and
    // tf 10 the flanges sit at z = ±145 and the web is 280 high.
    case 1: return {{0, h / 2 - tf / 2, b, tf}, {0, -h / 2 + tf / 2, b, tf}, {0, 0, tw, h - 2 * tf}};
    case 2: return {{0, h / 2 - tf / 2, b, tf}, {0, -tf / 2, tw, h - tf}};
    case 3: return {{0, h / 2 - tf / 2, b, tf}, {0, -h / 2 + tf / 2, b, tf}, {-b / 2 + tw / 2, 0, tw, h - 2 * tf}};
    case 4:
      return {{0, h / 2 - tf / 2, b, tf},
              {0, -h / 2 + tf / 2, b, tf},
              {-b / 2 + tw / 2, 0, tw, h - 2 * tf},
              {b / 2 - tw / 2, 0, tw, h - 2 * tf}};
    // The upright leg runs the full height and the lying leg starts beside it, which shortens it
    // to b − tw and moves its centre to tw/2.
    case 5: return {{-b / 2 + tw / 2, 0, tw, h}, {tw / 2, -h / 2 + tf / 2, b - tw, tf}};
    case 6: {
      // b is the overall width of the Z, so a flange reaches from the far web face to b/2. With b
      // 100 and tw 10 it is 55 long and the upper one spans y from −5 to 50.
      const double fb = (b + tw) / 2;
      return {{0, 0, tw, h - 2 * tf}, {-tw / 2 + fb / 2, h / 2 - tf / 2, fb, tf}, {tw / 2 - fb / 2, -h / 2 + tf / 2, fb, tf}};
    }
    case 13: {
      // Code 13 orders its dimensions differently: height, both flange thicknesses, web thickness,
      // both flange widths. The tw and tf read above do not apply to it.
      const double to = p(1), tu = p(2), twe = p(3), bo = p(4), bu = p(5);
      return {{0, h / 2 - to / 2, bo, to}, {0, (tu - to) / 2, twe, h - to - tu}, {0, -h / 2 + tu / 2, bu, tu}};
    }
    default: return {};
  }
}

// ∫|c − a| dc over [c0, c1].
double Stdquer_Abstand(double c0, double c1, double a) {
  // With a outside the interval the distance keeps one sign and the result is a difference of
  // squares; with a inside, two triangles add up. For 40 to 50 and a = 40.5 this gives (0.5² +
  // 9.5²)/2 = 45.25.
  if (a <= c0) return ((c1 - a) * (c1 - a) - (c0 - a) * (c0 - a)) / 2;
  if (a >= c1) return ((a - c0) * (a - c0) - (a - c1) * (a - c1)) / 2;
  return ((a - c0) * (a - c0) + (c1 - a) * (c1 - a)) / 2;
}

// The plastic neutral axis across the rectangles (axis 0: its y, parallel to
// z; axis 1: its z) and the plastic modulus about it: equal areas on both
// sides, the first moments of both about it summed.
void Stdquer_Plastisch(const std::vector<Rechteck>& teile, int axis, double* pna, double* W_pl) {
  *pna = *W_pl = 0.0;
  if (teile.empty()) return;
  // These three lambdas hide the axis choice: start, extent along the axis, and width across it.
  // Everything below works on them and is the same for both directions.
  const auto lo = [&](const Rechteck& r) { return axis == 0 ? r.y - r.b / 2 : r.z - r.h / 2; };
  const auto len = [&](const Rechteck& r) { return axis == 0 ? r.b : r.h; };
  const auto breite = [&](const Rechteck& r) { return axis == 0 ? r.h : r.b; };
  // The inverted start values let the first rectangle set both ends, after which a and e bracket
  // the whole shape.
  double a = 1e300, e = -1e300, A = 0;
  for (const Rechteck& r : teile) {
    a = std::min(a, lo(r)), e = std::max(e, lo(r) + len(r));
    A += r.b * r.h;
  }
  // The area below c grows with c; halve the bracket until it is tight.
  for (int i = 0; i < 200 && e - a > 1e-12 * (1 + std::fabs(e)); ++i) {
    const double c = (a + e) / 2;
    double unten = 0;
    // The clamp counts nothing of a rectangle lying wholly above c, all of one lying below, and
    // the cut part of one that c crosses.
    for (const Rechteck& r : teile) unten += breite(r) * std::clamp(c - lo(r), 0.0, len(r));
    (unten < A / 2 ? a : e) = c;
  }
  *pna = (a + e) / 2;
  for (const Rechteck& r : teile) *W_pl += breite(r) * Stdquer_Abstand(lo(r), lo(r) + len(r), *pna);
}

// Warping constant about the shear centre of the thin-walled shape on its
// centre lines: I (b³·t·h²/24), unequal I (h²·I_o·I_u/(I_o + I_u)),
// channel and Z (the classical closed forms), box (ω linear between the
// wall centres, ω_c = b·h/4·(h·t_f − b·t_w)/(b·t_w + h·t_f) at the
// corners, I_w = 2/3·(b·t_f + h·t_w)·ω_c²); T, angle and pipe have none.
double Stdquer_Woelbung(int code, const float* abm) {
  const auto p = [&](int i) { return static_cast<double>(abm[i]); };
  const double h = p(0), b = p(1), tw = p(2), tf = p(3);
  switch (code) {
    case 1: {
      // Distance between the flange centre lines, not the overall height: 290 for a 300 high
      // section with 10 thick flanges.
      const double hs = h - tf;
      return tf * b * b * b * hs * hs / 24;
    }
    case 3: {
      // The flange is measured from the web centre line to its tip, hence only half the web
      // thickness comes off. The test on n avoids 0/0 when all thicknesses are zero.
      const double bs = b - tw / 2, hs = h - tf, n = 6 * bs * tf + hs * tw;
      return n > 0 ? tf * bs * bs * bs * hs * hs / 12 * (3 * bs * tf + 2 * hs * tw) / n : 0.0;
    }
    case 4: {
      const double bs = b - tw, hs = h - tf, n = bs * tw + hs * tf;
      // The corner value vanishes when bs·tw equals hs·tf, as in a square box of uniform wall, and
      // the warping constant with it. The sign is lost in the square below.
      const double wc = n > 0 ? bs * hs / 4 * (hs * tf - bs * tw) / n : 0.0;
      return 2.0 / 3.0 * (bs * tf + hs * tw) * wc * wc;
    }
    case 6: {
      // The Z is point-symmetric about its web, so half the overall width is the flange length
      // from web centre line to tip.
      const double bs = b / 2, hs = h - tf, n = 2 * bs * tf + hs * tw;
      return n > 0 ? tf * bs * bs * bs * hs * hs / 12 * (bs * tf + 2 * hs * tw) / n : 0.0;
    }
    case 13: {
      const double to = p(1), tu = p(2), bo = p(4), bu = p(5);
      const double hs = h - (to + tu) / 2, Io = to * bo * bo * bo / 12, Iu = tu * bu * bu * bu / 12;
      return Io + Iu > 0 ? hs * hs * Io * Iu / (Io + Iu) : 0.0;
    }
    default: return 0.0;
  }
}

}  // namespace

double Calc_Torsion_Rechteck(double a, double b, double* I_t) {
  // Written as negated comparisons so that NaN is caught along with zero and negative sides.
  if (!(a > 0.0) || !(b > 0.0)) {
    if (I_t) *I_t = 0.0;
    return 0.0;
  }
  // Sorting the sides makes the result independent of argument order, so 20 × 2 and 2 × 20 agree.
  // It also keeps lambda at π/2 or more, on which the quick convergence of the series rests.
  const double l = std::max(a, b), t = std::min(a, b);
  const double lambda = kStdquerPi * l / (2.0 * t);
  double s1 = 0.0, s2 = 0.0;
  // Saint-Venant's series runs over odd i only. Since tanh is at most 1 and 11⁵ = 161051, the term
  // at i = 11 is about 6e-6 and ends the loop for finite sides; the limit of 29 is just a bound.
  for (int i = 1; i <= 29; i += 2) {
    const double i5 = std::pow(static_cast<double>(i), 5);
    const double t1 = std::tanh(i * lambda) / i5;
    // For very slender rectangles cosh may overflow to infinity, which makes this term 0, its
    // correct limit.
    const double t2 = 1.0 / (i * i * std::cosh(i * lambda));
    s1 += t1;
    s2 += t2;
    if (std::fabs(t1) < 0.00001 && t2 < 0.00001) break;
  }
  // For 20 × 2 the thin-strip value l·t³/3 = 53.33 is reduced to 49.97, and the division by the
  // short side below gives a modulus of 24.99.
  const double it = l * t * t * t / 3.0 * (1.0 - 192.0 * t * s1 / (306.01968478528136 * l));
  if (I_t) *I_t = it;
  return it / (t * (1.0 - 0.8105694691387022 * s2));
}

int Calc_Standard_Querschnittswerte(int code, const Form_Parameter form, double* out, int n) {
  if (!out || n < 1) return 0;
  // Zero-initialised because entries 11 and 15 are not assigned below and go out as 0.
  double v[17] = {};
  if (!form) {
    for (int i = 0; i < std::min(n, 17); ++i) out[i] = 0.0;
    return 0;
  }
  const auto p = [&](int i) { return static_cast<double>(form[i]); };
  double A = 0, Wt = 0, It = 0, Iy = 0, Iz = 0, Ay = 0, Az = 0, zs = 0, w = 0, h = 0;
  // oben and links are positive, unten and rechts negative, which gives the paired moduli opposite
  // signs through Modul.
  double oben = 0, unten = 0, links = 0, rechts = 0;  // edge distances, signed
  switch (code) {
    case kStdFormRechteck: {
      const double b = p(0);
      h = p(1);
      A = b * h;
      Iy = b * h * h * h / 12.0;
      Iz = h * b * b * b / 12.0;
      Wt = Calc_Torsion_Rechteck(b, h, &It);
      oben = h / 2, unten = -h / 2;
      w = b;
      // The shear area of a solid rectangle is 2/3·A because its parabolic shear stress peaks at
      // 1.5 times the mean.
      Ay = Az = 2.0 / 3.0 * A;
      zs = h / 2;
      break;
    }
    case kStdFormT: {
      const double bf = p(0), hw = p(1), bw = p(2), tf = p(3);
      const double A1 = bf * tf, A2 = bw * hw;
      A = A1 + A2;
      h = tf + hw;
      // z_s is measured from the outer flange face. A 30 × 10 flange on a 10 × 40 web gives
      // 13500/700 = 19.29, so oben = 30.71 is the distance to the web end and unten = −19.29 the
      // one to the flange face.
      zs = A != 0 ? (A1 * tf / 2 + A2 * (tf + hw / 2)) / A : 0;
      Iy = bf * tf * tf * tf / 12 + A1 * (zs - tf / 2) * (zs - tf / 2) + bw * hw * hw * hw / 12 +
           A2 * (tf + hw / 2 - zs) * (tf + hw / 2 - zs);
      Iz = (A1 * bf * bf + A2 * bw * bw) / 12.0;
      Wt = Calc_Torsion_Rechteck(tf + hw, bf, &It);
      oben = h - zs, unten = -zs;
      w = std::max(bf, bw);
      Ay = 2.0 / 3.0 * A;
      // U is the distance from the centroid to the web end, 43000/1400 = 30.71 in the same
      // example. The first moment of the web below the centroid is bw·U²/2, so Iy·bw over it
      // reduces to 2·Iy/U².
      const double U = A != 0 ? (A1 * (tf + 2 * hw) + A2 * hw) / (2 * A) : 0;
      Az = U != 0 ? 2 * Iy / (U * U) : 0;
      break;
    }
    case kStdFormI: {
      const double tu = p(0), bu = p(1), hw = p(2), tw = p(3), to = p(4), bo = p(5);
      const double Ao = bo * to, Aw = tw * hw, Au = bu * tu;
      h = to + hw + tu;
      A = Ao + Aw + Au;
      const double zo = to / 2, zw = to + hw / 2, zu = to + hw + tu / 2;
      zs = A != 0 ? (Ao * zo + Aw * zw + Au * zu) / A : 0;
      Iy = bo * to * to * to / 12 + Ao * (zo - zs) * (zo - zs) + tw * hw * hw * hw / 12 +
           Aw * (zw - zs) * (zw - zs) + bu * tu * tu * tu / 12 + Au * (zu - zs) * (zu - zs);
      Iz = (Ao * bo * bo + Aw * tw * tw + Au * bu * bu) / 12.0;
      Wt = Calc_Torsion_Rechteck(tw, h, &It);
      // Unlike in the T, oben here is the edge of the flange with thickness to, from whose outer
      // face z_s is measured.
      oben = zs, unten = zs - h;
      w = std::max({bo, tw, bu});
      Ay = 2.0 / 3.0 * A;
      // U is the distance from the centroid to the inner face of the first flange. d is twice the
      // first moment above the centroid divided by the web thickness, so the flange enters through
      // Ao/tw, written as hw·Ao/Aw.
      const double U = A != 0 ? (Au * (tu + 2 * hw) + Aw * hw - Ao * to) / (2 * A) : 0;
      const double d = Aw != 0 ? (2 * U + to) * hw * Ao / Aw + U * U : 0;
      Az = d != 0 ? 2 * Iy / d : 0;
      break;
    }
    case kStdFormKreis: {
      // The parameters are the outer and inner diameter; an inner diameter of 0 means a solid
      // circle and selects the larger shear factor below.
      const double R = p(0) / 2, r = p(1) / 2;
      Iy = Iz = kStdquerPi / 4 * (R * R * R * R - r * r * r * r);
      It = 2 * Iy;
      Wt = R != 0 ? It / R : 0;
      A = kStdquerPi * (R * R - r * r);
      oben = R, unten = -R;
      Ay = Az = (r > 0 ? 0.5 : 0.75) * A;
      zs = R;
      w = h = p(0);
      break;
    }
    case kStdFormWerte: {
      // Stored values are in metres and are converted to centimetres: m² by 1e4, m⁴ by 1e8, m by
      // 100. The torsional modulus has no stored source and stays 0.
      A = p(0) * 10000;
      Iy = p(1) * 1e8;
      Iz = p(2) * 1e8;
      It = p(3) * 1e8;
      w = p(4) * 100;
      h = p(5) * 100;
      Ay = Az = 2.0 / 3.0 * A;
      zs = h / 2;
      // Works back from a stored modulus to an edge distance, so that Modul later returns the
      // stored value in cm³. With Iy = 10000 cm⁴ and 5e-4 m³ the distance is 0.01/5e-4 = 20 cm,
      // and 10000/20 = 500 cm³.
      oben = p(9) != 0 ? std::fabs(Iy * 1e-6 / p(9)) : h / 2;
      unten = p(10) != 0 ? -std::fabs(Iy * 1e-6 / p(10)) : -h / 2;
      links = p(11) != 0 ? std::fabs(Iz * 1e-6 / p(11)) : w / 2;
      rechts = p(12) != 0 ? -std::fabs(Iz * 1e-6 / p(12)) : -w / 2;
      break;
    }
    default: {
      // Stored area and two moduli; at most n values.
      const double werte[4] = {p(0) * 10000, 0.0, p(3) * 1e6, p(2) * 1e6};
      for (int i = 0; i < n; ++i) out[i] = i < 4 ? werte[i] : 0.0;
      return 0;
    }
  }
  // Stored values may bring their own side distances, so only the other shapes take half the width
  // here.
  if (code != kStdFormWerte) links = w / 2, rechts = -w / 2;
  v[0] = A;
  v[1] = Wt;
  v[2] = Modul(Iy, oben);
  v[3] = Modul(Iy, unten);
  v[4] = Modul(Iz, links);
  v[5] = Modul(Iz, rechts);
  v[6] = Az;
  v[7] = Ay;
  v[8] = Iy;
  v[9] = Iz;
  v[10] = It;
  v[12] = zs;
  v[13] = -w / 2;
  v[14] = w / 2;
  v[16] = h;
  // Entries from 17 on are filled with zeros, so a longer buffer holds no leftovers.
  for (int i = 0; i < n; ++i) out[i] = i < 17 ? v[i] : 0.0;
  return 0;
}

int Calc_Profilwerte(int code, const Profil_Abmessungen abm, int flags, Profilwerte* out) {
  if (!out) return 0;
  *out = Profilwerte{};
  if (!abm) return 0;
  const bool known = (code >= 1 && code <= 7) || code == 13;
  if (!known) return 0;
  const auto p = [&](int i) { return static_cast<double>(abm[i]); };
  const double h = p(0);
  // For code 13 these positions hold other dimensions, so its branches read them again under their
  // own names. The pipe has its wall thickness in entry 2, and its width is replaced by the
  // diameter next.
  double b = p(1), tw = p(2), tf = p(3);
  if (code == 7) b = h;
  Profilwerte& r = *out;
  r.hoehe = h;
  r.breite = b;
  if (flags & kStdProfilWerte) {
    double I1 = 0, I2 = 0;
    double y_lo = -b / 2, y_hi = b / 2, z_lo = -h / 2, z_hi = h / 2;
    // These rectangles repeat the ones from Stdquer_Teile, which feed the plastic values. A change
    // to a shape has to be made in both places, or elastic and plastic results will describe
    // different sections.
    std::vector<Rechteck> teile;
    std::vector<std::pair<double, double>> ecken;
    switch (code) {
      case 1:
        teile = {{0, h / 2 - tf / 2, b, tf}, {0, -h / 2 + tf / 2, b, tf}, {0, 0, tw, h - 2 * tf}};
        break;
      case 2:
        teile = {{0, h / 2 - tf / 2, b, tf}, {0, -tf / 2, tw, h - tf}};
        break;
      case 3:
        teile = {{0, h / 2 - tf / 2, b, tf},
                 {0, -h / 2 + tf / 2, b, tf},
                 {-b / 2 + tw / 2, 0, tw, h - 2 * tf}};
        break;
      case 5:
        teile = {{-b / 2 + tw / 2, 0, tw, h}, {tw / 2, -h / 2 + tf / 2, b - tw, tf}};
        // Angle and Z need their real corners: once the axes are turned, the box edges no longer
        // give the extreme distances.
        ecken = {{-b / 2, -h / 2}, {b / 2, -h / 2}, {b / 2, -h / 2 + tf},
                 {-b / 2 + tw, -h / 2 + tf}, {-b / 2 + tw, h / 2}, {-b / 2, h / 2}};
        break;
      case 6: {
        const double fb = (b + tw) / 2;
        teile = {{0, 0, tw, h - 2 * tf},
                 {-tw / 2 + fb / 2, h / 2 - tf / 2, fb, tf},
                 {tw / 2 - fb / 2, -h / 2 + tf / 2, fb, tf}};
        ecken = {{-tw / 2, h / 2},       {b / 2, h / 2},          {b / 2, h / 2 - tf},
                 {tw / 2, h / 2 - tf},   {tw / 2, -h / 2},        {-b / 2, -h / 2},
                 {-b / 2, -h / 2 + tf},  {-tw / 2, -h / 2 + tf}};
        break;
      }
      case 13: {
        const double to = p(1), tu = p(2), twe = p(3), bo = p(4), bu = p(5);
        r.breite = std::max(bo, bu);
        teile = {{0, h / 2 - to / 2, bo, to},
                 {0, (tu - to) / 2, twe, h - to - tu},
                 {0, -h / 2 + tu / 2, bu, tu}};
        y_lo = -r.breite / 2, y_hi = r.breite / 2;
        break;
      }
      default:
        break;
    }
    if (code == 4) {
      // The box is the outer rectangle minus the inner one. Its centroid is the box centre, so y_s
      // and z_s keep their zeros.
      const double bi = b - 2 * tw, hi = h - 2 * tf;
      r.flaeche = b * h - bi * hi;
      I1 = (b * h * h * h - bi * hi * hi * hi) / 12.0;
      I2 = (h * b * b * b - hi * bi * bi * bi) / 12.0;
    } else if (code == 7) {
      const double R2 = h * h / 4, r2 = (h - 2 * p(2)) * (h - 2 * p(2)) / 4;
      r.flaeche = kStdquerPi * (R2 - r2);
      I1 = I2 = r.flaeche * (R2 + r2) / 4;
    } else {
      const Flaechenwerte f = Summe(teile);
      r.flaeche = f.A;
      r.y_s = f.ys;
      r.z_s = f.zs;
      I1 = f.Iy;
      I2 = f.Iz;
      // The other shapes are symmetric about an axis and have no product of inertia. The relative
      // limit keeps rounding noise from turning a section whose axes are already principal.
      if ((code == 5 || code == 6) && std::fabs(f.Iyz) > 1e-6 * (std::fabs(I1) + std::fabs(I2))) {
        double a = std::atan2(-2 * f.Iyz, I1 - I2) / 2;
        if (a > kStdquerPi / 2) a -= kStdquerPi;
        if (a < -kStdquerPi / 2) a += kStdquerPi;
        // Folding the angle into ±45° ties I_1 to the principal axis nearer the horizontal, which
        // need not be the stronger one. Iy 1, Iz 5, Iyz −1.5 gives 71.6°, folded to −18.4°, with
        // I_1 = 0.5 and I_2 = 5.5. For equal legs the angle lies right on the limit, so rounding
        // can decide its sign.
        if (a > kStdquerPi / 4) a -= kStdquerPi / 2;
        if (a < -kStdquerPi / 4) a += kStdquerPi / 2;
        // The value about the axis at a from the horizontal.
        const double c = std::cos(a), s = std::sin(a);
        const double Iu = f.Iy * c * c + f.Iz * s * s - 2 * f.Iyz * s * c;
        // The sum of both moments does not change under rotation, so the second follows from the
        // first.
        const double Iv = f.Iy + f.Iz - Iu;
        r.alpha = a;
        I1 = Iu;
        I2 = Iv;
      }
    }
    if (!ecken.empty()) {
      // Edges from the corners turned into the principal system.
      const double c = std::cos(r.alpha), s = std::sin(r.alpha);
      y_lo = z_lo = 1e300;
      y_hi = z_hi = -1e300;
      for (auto [y, z] : ecken) {
        // Uses the centroid stored above, so the summation must come first. If no turn was made,
        // alpha is 0 and this is a plain shift.
        const double dy = y - r.y_s, dz = z - r.z_s;
        const double u = dy * c + dz * s, v = dz * c - dy * s;
        y_lo = std::min(y_lo, u), y_hi = std::max(y_hi, u);
        z_lo = std::min(z_lo, v), z_hi = std::max(z_hi, v);
      }
    } else {
      // Moves the box edges to the centroid. A T of 100 × 100 × 10 has z_s = 21.32, which turns
      // ±50 into 28.68 and −71.32.
      y_lo -= r.y_s, y_hi -= r.y_s, z_lo -= r.z_s, z_hi -= r.z_s;
    }
    r.I_1 = I1;
    r.I_2 = I2;
    r.W_1_plus = Modul(I1, z_hi);
    r.W_1_minus = Modul(I1, z_lo);
    r.W_2_plus = Modul(I2, y_hi);
    r.W_2_minus = Modul(I2, y_lo);
    r.vorhanden |= kStdProfilWerte;
  }
  if (flags & kStdProfilTorsion) {
    const double tmax = std::max(tw, tf), tmin = std::min(tw, tf);
    const double t_alpha = tmax != 0 ? 0.145 * tmin / tmax : 0.0;
    const double e_alpha = tmax != 0 ? 0.076 * tmin / tmax : 0.0;
    // Diameter of the largest circle fitting where a web meets the middle of a flange, without
    // fillets: 12.5 for two 10 thick plates. eD is the same for a corner joint, 11.72 there.
    const double tD = tf != 0 ? (tf * tf + tw * tw / 4) / tf : 0.0;
    const double eD = 2 * (tw + tf - std::sqrt(2 * tw * tf));
    const double tD4 = tD * tD * tD * tD, eD4 = eD * eD * eD * eD;
    const double tw3 = tw * tw * tw, tf3 = tf * tf * tf;
    double It = 0;
    switch (code) {
      case 1:
        // Strips of length·t³/3 plus one extra term per junction. A strip loses 0.315 of its
        // thickness for each free end: twice for these flanges, once for those of channel and Z,
        // and not at all for a web between two flanges.
        It = 2 * t_alpha * tD4 + (2 * (b - 0.63 * tf) * tf3 + (h - 2 * tf) * tw3) / 3;
        break;
      case 2:
        It = t_alpha * tD4 + ((h - tf - 0.315 * tw) * tw3 + (b - 0.63 * tf) * tf3) / 3;
        break;
      case 3:
        It = 2 * e_alpha * eD4 + (2 * (b - 0.315 * tf) * tf3 + (h - 2 * tf) * tw3) / 3;
        break;
      case 5:
        It = e_alpha * eD4 + ((h - tf - 0.315 * tw) * tw3 + (b - 0.315 * tf) * tf3) / 3;
        break;
      case 6:
        It = 2 * e_alpha * eD4 + (2 * ((b + tw) / 2 - 0.315 * tf) * tf3 + (h - 2 * tf) * tw3) / 3;
        break;
      case 4: {
        // Closed-section torsion, 4·a² over the sum of length/thickness around the wall, with a
        // the area inside the centre line. 200 × 200 × 10 gives 2·36100²·100/3800 = 6.859e7.
        const double d = tf * (h - tf) + tw * (b - tw);
        const double a = (h - tf) * (b - tw);
        It = d != 0 ? 2 * a * a * tw * tf / d : 0;
        break;
      }
      case 7: {
        const double R = h / 2, ri = (h - 2 * p(2)) / 2;
        It = kStdquerPi / 2 * (R * R * R * R - ri * ri * ri * ri);
        break;
      }
      case 13: {
        const double to = p(1), tu = p(2), twe = p(3), bo = p(4), bu = p(5);
        It = ((bo - 0.63 * to) * to * to * to + (bu - 0.63 * tu) * tu * tu * tu +
              (h - to - tu) * twe * twe * twe) / 3;
        // Each flange forms its own junction with the web, using the same rule as above. With
        // equal flanges the total matches code 1.
        for (double t : {to, tu}) {
          const double mx = std::max(twe, t), mn = std::min(twe, t);
          const double al = mx != 0 ? 0.145 * mn / mx : 0.0;
          const double D = t != 0 ? (t * t + twe * twe / 4) / t : 0.0;
          It += al * D * D * D * D;
        }
        break;
      }
      default:
        break;
    }
    r.I_t = It;
    r.vorhanden |= kStdProfilTorsion;
  }
  // Entered for the section values too, because the plastic neutral axes are reported with them;
  // the moduli are cleared again below unless they were requested.
  if (flags & (kStdProfilWerte | kStdProfilPlastisch)) {
    if (code == 7) {
      // The pipe about its centre: W_pl = (D³ − d³)/6.
      const double d = h - 2 * p(2);
      r.pna_y = r.pna_z = 0.0;
      r.W_pl_y = r.W_pl_z = (h * h * h - d * d * d) / 6;
    } else {
      const std::vector<Rechteck> teile = Stdquer_Teile(code, abm);
      // The axes cross over: distances in y give the neutral axis position pna_y but the modulus
      // for bending about z, and the other way round in the next call.
      Stdquer_Plastisch(teile, 0, &r.pna_y, &r.W_pl_z);
      Stdquer_Plastisch(teile, 1, &r.pna_z, &r.W_pl_y);
    }
    if (!(flags & kStdProfilPlastisch)) r.W_pl_y = r.W_pl_z = 0.0;
    if (flags & kStdProfilPlastisch) r.vorhanden |= kStdProfilPlastisch;
  }
  if (flags & kStdProfilWoelbung) {
    // Shapes without warping get 0 with the flag still set, so a caller can tell a computed zero
    // from a value not requested.
    r.I_w = Stdquer_Woelbung(code, abm);
    r.vorhanden |= kStdProfilWoelbung;
  }
  return 1;
}

// Negative zero counts as positive here because −0.0 >= 0 holds; std::copysign would differ.
double Vorzeichen_Uebertragen(double a, double b) { return b >= 0 ? std::fabs(a) : -std::fabs(a); }

int Calc_Interaktion_NMV(double N, double M, double V, const Interaktion_Profil pr, int code,
                         double* M_R, int* ueberschritten, double* ausnutzung, double* wert_grenze) {
  // Despite its name kWurzel3 is 1/√3, the ratio of shear to normal yield stress; the other
  // constant is twice that, for sections with two shear walls.
  constexpr double kWurzel3 = 0.5773502691896258, kZweiWurzel3 = 1.1547005383792517;
  double mr = M, aus = 0.0;
  int ueber = 0;
  // Common exit for a load beyond its capacity. It hands M back unreduced and sets *ueberschritten
  // to 0, so the return code has to be checked before that flag is believed.
  auto fehler = [&](int c, double wert, double grenze) {
    if (M_R) *M_R = M;
    if (ueberschritten) *ueberschritten = 0;
    if (ausnutzung) *ausnutzung = wert / grenze;
    if (wert_grenze) wert_grenze[0] = wert, wert_grenze[1] = grenze;
    return c;
  };
  if (code < 1 || code > 5 || !pr) {
    if (ausnutzung) *ausnutzung = 0.0;
    return -1;
  }
  double nu = 0, tau = 0;
  switch (code) {
    case 1: {
      const double fy = pr[4], Npl = pr[0] * fy, Vpl = pr[1] * pr[2] * fy * kWurzel3;
      const double Mpl = pr[3] * fy;
      nu = std::fabs(N) / Npl, tau = std::fabs(V) / Vpl;
      if (nu <= 0.1) {
        if (tau > 0.9) return fehler(2, tau, 0.9);
        mr = tau <= 0.33 ? Mpl : Mpl * (1 - 0.37 * tau) * 1.1363636363636365;
      } else {
        if (nu > 1) return fehler(1, nu, 1.0);
        if (tau > 0.9) return fehler(2, tau, 0.9);
        // The axial reduction joins the branch above without a step: at nu = 0.1 the factor (1 −
        // nu)/0.9 is exactly 1. At nu = 0.5 it leaves 0.556 of Mpl.
        mr = tau <= 0.33 ? Mpl * (1 - nu) * 1.1111111111111112
                         : 1.25 * Mpl * (1 - 0.33 * tau - 0.89 * nu);
      }
      break;
    }
    case 2: {
      const double fy = pr[4];
      double Aw = pr[2];
      tau = std::fabs(V) / (Aw * fy * kWurzel3);
      if (tau > 1) return fehler(2, tau, 1.0);
      // High shear uses up part of the web, so only √(1 − tau²) of its area counts for N and M. At
      // tau = 0.6 that is 0.8.
      if (tau > 0.33333) Aw *= std::sqrt(1 - tau * tau);
      // The two flanges may differ, so the sign of M decides which one takes which role in the
      // formulas below.
      const double Aa = M >= 0 ? pr[0] : pr[1], Ac = M >= 0 ? pr[1] : pr[0];
      const double S = Aa + Ac + Aw, Npl = fy * S;
      const double n = -N / Npl;
      if (std::fabs(n) > 1) return fehler(3, n, 1.0);
      const double a = Aa / S, c = Ac / S, w = Aw / S, K = Npl * pr[3];
      // The branches follow the neutral axis through one flange, the other flange, or the web. The
      // limits lie 2·w apart and the formulas agree at both. With a = c = 0.3, w = 0.4 and n = 0
      // the web case gives 0.4·K.
      if (n >= 1 - 2 * c) {
        mr = (1 - n) * (a + w / 2) * K;
      } else if (n <= 2 * a - 1) {
        mr = (1 + n) * (c + w / 2) * K;
      } else {
        mr = K * ((n - (1 - 2 * c)) * (1 - 2 * c - n) / (4 * w) + (1 - n) * (a + w / 2));
      }
      nu = std::fabs(n);
      break;
    }
    case 3: {
      const double fy = pr[4], A = pr[0], Aw = pr[1], h = pr[2];
      tau = std::fabs(V) / (Aw * fy * kWurzel3);
      double steg = Aw, flaeche = A;
      if (tau > 0.33333) {
        if (tau > 1) return fehler(2, tau, 1.0);
        const double r = std::sqrt(1 - tau * tau);
        steg = Aw * r;
        // The total area loses exactly what the web lost, so the web share w below stays
        // consistent with Npl.
        flaeche = A + Aw * (r - 1);
      }
      const double Npl = fy * flaeche;
      nu = std::fabs(N) / Npl;
      if (nu > 1) return fehler(1, nu, 1.0);
      const double w = steg / flaeche;
      double m;
      if (w <= 0) {
        m = 1 - nu;  // flanges only: the linear rule
      } else if (nu <= w) {
        // While nu is at most w the web alone carries N and the moment falls as a parabola; beyond
        // that the flanges join in and it falls linearly. Both give (1 − w)/(1 − w/2) at nu = w.
        m = 1 - nu * nu / (w * (2 - w));
      } else {
        m = (1 - nu) / (1 - w / 2);
      }
      mr = m * 0.25 * h * (2 - w) * Npl;
      break;
    }
    case 4: {
      const double fy = pr[4];
      tau = std::fabs(V) / (kZweiWurzel3 * pr[0] * fy);
      if (tau > 1) return fehler(2, tau, 1.0);
      const double r = tau > 0.25 ? std::sqrt(1 - tau * tau) : 1.0;
      const double flaeche = 2 * pr[0] * r + pr[1], Npl = fy * flaeche;
      nu = std::fabs(N) / Npl;
      if (nu > 0.999) return fehler(1, nu, 0.999);
      const double w = pr[1] / flaeche;
      mr = (1 - w) * Npl * pr[2] / 4;
      if (nu > w) {
        // q is the part of N beyond the share w, relative to 1 − w: w = 0.5 and nu = 0.75 give q =
        // 0.5 and a factor of 0.75. The divisor cannot be zero, as nu is at most 0.999 and w is
        // smaller still.
        const double q = (1 - nu) / (w - 1) + 1;
        mr *= 1 - q * q;
      }
      mr = std::min(mr, 1.25e-6 * fy * pr[5]);
      break;
    }
    case 5: {
      const double fy = pr[4], D = pr[0], t = pr[1];
      tau = std::fabs(V) / (kZweiWurzel3 * fy * t * D);
      if (tau > 1) return fehler(2, tau, 1.0);
      double Npl = kStdquerPi * fy * t * D;
      if (tau > 0.25) Npl *= std::sqrt(1 - tau * tau);
      nu = std::fabs(N) / Npl;
      if (nu > 1) return fehler(1, nu, 1.0);
      const double Mpl = D * Npl * 0.3183098861837907;
      // Only a moment above the full plastic value is an error. One between the reduced and the
      // full value returns 0 and is reported through *ueberschritten.
      if (std::fabs(M) / Mpl > 1) return fehler(4, std::fabs(M) / Mpl, 1.0);
      mr = std::cos(kStdquerPi / 2 * nu) * Mpl;
      mr = std::min(mr, 1.25e-6 * fy * pr[5]);
      break;
    }
    default:
      break;
  }
  // Must come before the sign of M is applied, since it compares magnitudes.
  ueber = mr < std::fabs(M) ? 1 : 0;
  mr = Vorzeichen_Uebertragen(mr, M);
  // No moment capacity left: any moment is beyond it.
  const double m_ratio = mr != 0 ? std::fabs(M / mr) : (M != 0 ? 1e10 : 0.0);
  // The utilisation is the worst of shear, axial and moment ratio. Reaching 1 counts as exceeded
  // even with M = 0, for example a pipe at nu = 1.
  aus = std::max({tau, nu, m_ratio});
  if (aus >= 1) ueber = 1;
  if (M_R) *M_R = mr;
  if (ueberschritten) *ueberschritten = ueber;
  if (ausnutzung) *ausnutzung = aus;
  return 0;
}
