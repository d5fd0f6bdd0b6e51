/*
 * Derives area, centroid and second moments of rectangles, T- and I-sections and circles, and from
 * them elastic stresses at a point or over the depth. Straight-edged shapes are split into up to
 * three stacked rectangles whose contributions are summed, while circles use closed formulas. The
 * stress routines fetch the section values first and divide by area and stiffness after checking
 * that these are positive. The strength lookup at the end stands apart and shares no data with the
 * rest.
 */
#include "stbnch/qwerte.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "material/stbwerte.h"

namespace {

// One rectangular part: top depth, height, width.
struct Qwerte_Teil {
  double z0, hoehe, breite;
};

// Stacks the parts from the top edge down and returns their number. The web gets the height the
// flanges leave over: a 60 with c 10 and e 10 gives a web of 40 starting at depth 10. An unknown
// code yields no parts, so the caller keeps its zeros.
int Qwerte_Teile(int typ, double a, double b, double c, double d, double e, double f,
                 Qwerte_Teil teile[3]) {
  switch (typ) {
    case 0:
      teile[0] = {0, a, b};
      return 1;
    case 1:
      teile[0] = {0, c, d};
      teile[1] = {c, a - c, b};
      return 2;
    case 2:
      teile[0] = {0, c, d};
      teile[1] = {c, a - c - e, b};
      teile[2] = {a - e, e, f};
      return 3;
    default:
      return 0;
  }
}

}  // namespace

int Calc_Bruttoquerschnittswerte(int typ, double a, double b, double c, double d, double e,
                                 double f, double* A, double* I, double* z_s, double* I_z,
                                 double* y_s) {
  *A = *I = *z_s = *I_z = *y_s = 0;
  if (typ == 4) return 0;
  if (typ == 3) {
    const double r4 = std::pow(a, 4) - std::pow(c, 4);
    *A = std::numbers::pi * (a * a - c * c);
    *I = *I_z = std::numbers::pi / 4 * r4;
    *z_s = a;
    return 1;
  }
  Qwerte_Teil teile[3];
  const int n = Qwerte_Teile(typ, a, b, c, d, e, f, teile);
  double flaeche = 0, moment = 0;
  bool positiv = false;
  for (int i = 0; i < n; ++i) {
    const double ai = teile[i].hoehe * teile[i].breite;
    if (ai > 0) positiv = true;
    flaeche += ai;
    moment += ai * (teile[i].z0 + teile[i].hoehe / 2);
  }
  // The sum is tested as well because it is the divisor below, and parts of negative height could
  // cancel positive ones.
  if (!positiv || flaeche == 0) return 1;
  const double zs = moment / flaeche;
  double iy = 0, iz = 0;
  for (int i = 0; i < n; ++i) {
    const Qwerte_Teil& t = teile[i];
    const double dz = t.z0 + t.hoehe / 2 - zs;
    // Own second moment plus area times squared distance to the centroid. I_z needs no such
    // distance term, since the parts share one vertical axis of symmetry.
    iy += t.breite * std::pow(t.hoehe, 3) / 12 + t.breite * t.hoehe * dz * dz;
    iz += t.hoehe * std::pow(t.breite, 3) / 12;
  }
  *A = flaeche;
  *I = iy;
  *z_s = zs;
  *I_z = iz;
  return 1;
}

int Calc_Spannung_Punkt(int typ, double a, double b, double c, double d, double e, double f,
                        double N, double M1, double M2, double y, double z, double* sigma) {
  *sigma = 0;
  double A, Iy, zs, Iz, ys;
  // In the stress formula 10 converts kN/cm² and 1000 converts kNm/cm³ to N/mm². The depth z
  // counts from the top edge, y from the vertical axis.
  if (!Calc_Bruttoquerschnittswerte(typ, a, b, c, d, e, f, &A, &Iy, &zs, &Iz, &ys)) return 0;
  // A section without area has no stresses.
  if (A <= 0 || Iy <= 0 || Iz <= 0) return 0;
  *sigma = 10.0 * N / A + 1000.0 * (M1 / Iy * (z - zs) - M2 / Iz * y);
  return 1;
}

int Calc_Hauptspannungen_Zustand1(int typ, double a, double b, double c, double d, double e,
                                  double f, double N, double M, double V, double* sigma_1_max,
                                  double* sigma_2_min, double* tau_max,
                                  double* sigma_summe_max) {
  *sigma_1_max = *sigma_2_min = *tau_max = *sigma_summe_max = 0;
  double A, I, zs, Iz, ys;
  if (!Calc_Bruttoquerschnittswerte(typ, a, b, c, d, e, f, &A, &I, &zs, &Iz, &ys)) return 0;
  // A section without area has no stresses.
  if (A <= 0 || I <= 0) return 0;
  const double kM = 1000.0 * M / I, sN = 10.0 * N / A;
  for (int k = 0; k <= 10; ++k) {
    // p is the distance from the centroid, negative above it, and t the depth below the top edge.
    const double p = -zs + k * a / 10.0;
    const double t = zs + p;
    double tau = 0;
    if (typ == 0) {
      if (b > 0) tau = 10.0 * V * b * t * (zs - t / 2) / (I * b);
    } else if (typ == 1 || typ == 2) {
      double S, breite;
      // S is the first moment of the area above the cut. The tolerance assigns a point on the
      // flange's lower face to the flange width.
      if (t <= c + 0.0001) {
        S = d * t * (zs - t / 2), breite = d;
      } else {
        // Caps the web share at the top of the bottom flange; the rest of the depth is added with
        // width f.
        const double tw = typ == 2 ? std::min(t, a - e) : t;
        S = d * c * (zs - c / 2) + b * (tw - c) * (zs - c - (tw - c) / 2), breite = b;
        if (typ == 2 && t > a - e + 0.0001) {
          const double t2 = t - (a - e);
          S += f * t2 * (zs - (a - e) - t2 / 2), breite = f;
        }
      }
      if (breite > 0) tau = 10.0 * V * S / (I * breite);
    } else {
      const bool voll = b / 2 <= 0.0001;
      double X = voll ? p * 2 / a : p * 4 / (a + b);
      X = std::clamp(X, -1.0, 1.0);
      tau = voll ? (1 - X * X) * 15.0 * V / A : std::sqrt(1 - X * X) * 20.0 * V / A;
    }
    const double sigma = kM * p + sN;
    // Principal stresses from one normal and one shear stress: sigma 3 and tau 2 give r 5, s1 4
    // and s2 -1.
    const double r = std::sqrt(sigma * sigma + 4 * tau * tau);
    const double s1 = (sigma + r) / 2, s2 = (sigma - r) / 2;
    *sigma_1_max = std::max(*sigma_1_max, s1);
    *sigma_2_min = std::min(*sigma_2_min, s2);
    *tau_max = std::max(*tau_max, tau);
    *sigma_summe_max = std::max(*sigma_summe_max, std::fabs(s1) + std::fabs(s2));
  }
  return 1;
}

int Calc_Elastische_Hauptspannungen(int typ, double h, double b, double h_f, double b_f,
                                    double h_f2, double b_f2, double n, double m, double v,
                                    double* sigma1, double* sigma2, double* tau_max,
                                    double* summe) {
  return Calc_Hauptspannungen_Zustand1(typ, h, b, h_f, b_f, h_f2, b_f2, n, m, v, sigma1, sigma2,
                                       tau_max, summe);
}

double Get_Wuerfelfestigkeit(int norm, int guete, int leichtbeton, double fck) {
  constexpr double kNormal[25] = {15, 20, 25, 30, 37, 45, 50, 55, 60, 67, 75, 85, 95,
                                  105, 115, 15, 20, 25, 30, 37, 40, 45, 50, 55, 60};
  constexpr double kLeicht[9] = {13, 18, 22, 28, 33, 38, 44, 50, 55};
  // These early returns keep guete - 5 inside the tables: 9 reads entry 4, which is 37.
  if (guete < 5) return Get_fck(norm, guete);
  if (guete >= 30) return fck;
  if (leichtbeton) return guete <= 13 ? kLeicht[guete - 5] : 0.0;
  return kNormal[guete - 5];
}
