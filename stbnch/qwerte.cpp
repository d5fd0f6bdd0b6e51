#include "stbnch/qwerte.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "material/stbwerte.h"

namespace {

// One rectangular part: top depth, height, width.
struct Teil {
  double z0, hoehe, breite;
};

int Teile_Des_Querschnitts(int typ, double a, double b, double c, double d, double e, double f,
                           Teil teile[3]) {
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

// Width of the section at depth z (cm).
double Breite_Bei(int typ, const Teil* teile, int n, double R, double Ri, double z) {
  if (typ == 3) {
    const double y = z - R;
    double w = R * R > y * y ? 2 * std::sqrt(R * R - y * y) : 0.0;
    if (Ri > 0 && Ri * Ri > y * y) w -= 2 * std::sqrt(Ri * Ri - y * y);
    return w;
  }
  // A level on a joint takes the narrower part (where the shear flows through).
  double w = -1;
  for (int i = 0; i < n; ++i) {
    if (z >= teile[i].z0 - 1e-9 && z <= teile[i].z0 + teile[i].hoehe + 1e-9) {
      w = w < 0 ? teile[i].breite : std::min(w, teile[i].breite);
    }
  }
  return std::max(w, 0.0);
}

// First moment about the centroid of the area above depth z (cm³).
double Statisches_Moment(int typ, const Teil* teile, int n, double R, double Ri, double z_s,
                         double z) {
  if (typ == 3) {
    // Segment above a chord at distance y above the centre: 2/3 (r² - y²)^3/2.
    const double y = R - z;
    auto segment = [y](double r) { return r * r > y * y ? 2.0 / 3.0 * std::pow(r * r - y * y, 1.5) : 0.0; };
    double s = segment(R);
    if (Ri > 0) s -= (y >= Ri || y <= -Ri) ? 0.0 : segment(Ri);
    return s;
  }
  double s = 0;
  for (int i = 0; i < n; ++i) {
    const double oben = teile[i].z0, unten = std::min(teile[i].z0 + teile[i].hoehe, z);
    if (unten <= oben) continue;
    s += teile[i].breite * (unten - oben) * (z_s - (oben + unten) / 2);
  }
  return s;
}

}  // namespace

int Calc_Bruttoquerschnittswerte(int typ, double a, double b, double c, double d, double e,
                                 double f, double* A, double* I, double* z_s, double* I_z,
                                 double* I_yz) {
  *A = *I = *z_s = *I_z = *I_yz = 0;
  if (typ == 3) {
    const double r4 = std::pow(a, 4) - std::pow(c, 4);
    *A = std::numbers::pi * (a * a - c * c);
    *I = *I_z = std::numbers::pi / 4 * r4;
    *z_s = a;
    return 1;
  }
  Teil teile[3];
  const int n = Teile_Des_Querschnitts(typ, a, b, c, d, e, f, teile);
  if (n == 0) return 0;
  double flaeche = 0, moment = 0;
  for (int i = 0; i < n; ++i) {
    const double ai = teile[i].hoehe * teile[i].breite;
    flaeche += ai;
    moment += ai * (teile[i].z0 + teile[i].hoehe / 2);
  }
  if (flaeche <= 0) return 1;
  const double zs = moment / flaeche;
  double iy = 0, iz = 0;
  for (int i = 0; i < n; ++i) {
    const Teil& t = teile[i];
    const double dz = t.z0 + t.hoehe / 2 - zs;
    iy += t.breite * std::pow(t.hoehe, 3) / 12 + t.breite * t.hoehe * dz * dz;
    iz += t.hoehe * std::pow(t.breite, 3) / 12;
  }
  *A = flaeche;
  *I = iy;
  *z_s = zs;
  *I_z = iz;
  return 1;
}

int Calc_Elastische_Hauptspannungen(int typ, double h, double b, double h_f, double b_f,
                                    double h_f2, double b_f2, double n, double m, double v,
                                    double* sigma1, double* sigma2, double* tau_max,
                                    double* summe) {
  *sigma1 = *sigma2 = *tau_max = *summe = 0;
  if (typ < 0 || typ > 3) return 0;
  double A, I, zs, Iz, Iyz;
  // The ring: outer radius in h, inner in h_f.
  if (typ == 3) {
    Calc_Bruttoquerschnittswerte(3, h, 0, h_f, 0, 0, 0, &A, &I, &zs, &Iz, &Iyz);
  } else {
    Calc_Bruttoquerschnittswerte(typ, h, b, h_f, b_f, h_f2, b_f2, &A, &I, &zs, &Iz, &Iyz);
  }
  if (A <= 0 || I <= 0) return 1;
  Teil teile[3];
  const int nt = Teile_Des_Querschnitts(typ, h, b, h_f, b_f, h_f2, b_f2, teile);
  const double tiefe = typ == 3 ? 2 * h : h;
  for (int k = 0; k <= 10; ++k) {
    const double z = tiefe * k / 10.0;
    const double sigma = 10.0 * n / A + 1000.0 * m * (z - zs) / I;
    const double breite = Breite_Bei(typ, teile, nt, h, h_f, z);
    const double tau = breite > 1e-9 ? 10.0 * v * Statisches_Moment(typ, teile, nt, h, h_f, zs, z) / (I * breite) : 0.0;
    const double r = std::sqrt(sigma * sigma / 4 + tau * tau);
    const double s1 = sigma / 2 + r, s2 = sigma / 2 - r;
    *sigma1 = std::max(*sigma1, s1);
    *sigma2 = std::min(*sigma2, s2);
    *tau_max = std::max(*tau_max, std::fabs(tau));
    *summe = std::max(*summe, std::fabs(s1) + std::fabs(s2));
  }
  return 1;
}

double Get_Wuerfelfestigkeit(int norm, int guete, int leichtbeton, double fck) {
  constexpr double kNormal[25] = {15, 20, 25, 30, 37, 45, 50, 55, 60, 67, 75, 85, 95,
                                  105, 115, 15, 20, 25, 30, 37, 40, 45, 50, 55, 60};
  constexpr double kLeicht[9] = {13, 18, 22, 28, 33, 38, 44, 50, 55};
  if (guete < 5) return Get_fck(norm, guete);
  if (guete >= 30) return fck;
  if (leichtbeton) return guete <= 13 ? kLeicht[guete - 5] : 0.0;
  return kNormal[guete - 5];
}
