/*
 * Evaluates closed design formulas for timber members and their connections: buckling, effective
 * fastener numbers, bearing across the grain, support reactions, notches, and table values by
 * material kind and class. The buckling functions form a chain in which the caller passes each
 * result on to the next; most others stand alone. Nothing is stored here, but several functions
 * ask Holz_EC5_Modus() on each call, so their result holds only for the design mode active at that
 * moment. Optional result addresses are tested before writing. Input outside a formula's range is
 * answered by a fixed value such as 0, 1 or -1, which callers must tell from a real result.
 */
#include "Wendrat/holzformeln.h"

#include <algorithm>
#include <cmath>

#include "Wendrat/holzmaterial.h"
#include "Wendrat/holzmodus.h"
#include "Wendrat/vmart.h"

namespace {

constexpr double kHolzformelnPi = 3.14159265358979323846;

// Between the rule's n_ef at 0° and n at 90°.
double Winkelregel(double n_ef, int n, double alpha) {
  // Weights in degrees: at 45 the result is the mean of n_ef and n. Nothing is clamped, so an
  // angle outside 0 to 90 extrapolates; of the callers only Get_nef_Bolzen folds its angle first.
  return (n_ef * (90 - alpha) + n * alpha) / 90;
}

// α folded into 0° to 90°.
double Falte(double alpha) {
  // The order matters: 200 becomes 160 and then 20, and -30 becomes 30. This holds for magnitudes
  // up to 360.
  alpha = std::fabs(alpha);
  if (alpha > 180) alpha = 360 - alpha;
  if (alpha > 90) alpha = 180 - alpha;
  return alpha;
}

// Bearing factor on compression perpendicular to the grain: l1 the bearing
// length, h the depth.
double Querdruckfaktor(int kind, double l1, double h) {
  // The limit is inclusive: with h = 100 a length of 200 earns the raised factor, 199 does not.
  // Kind 19 must also be shallower than 80.
  const bool lang = l1 >= 2 * h;
  if (kind == 0 && lang) return 1.25;
  if ((kind == 2 || kind == 3 || kind == 17) && lang) return 1.5;
  if (kind == 19 && lang && h < 80) return 1.25;
  return 1;
}

// Bearing length f with its spread into the member: 30 mm on each side, on
// the side of x at most x.
double Wirklaenge(double x, double f) { return x > 30 ? f + 60 : x + f + 30; }

// The two end pieces are counted whatever n is; from the third bearing on, each further one adds
// 60 f. With c = d = 100, e = 50 and f = 10 each end gives 110, so the area is 2200 for n = 2 and
// 3400 for n = 4.
double Querdruckflaeche(double c, double d, double e, double f, int n) {
  double a = f * (Wirklaenge(d, e) + Wirklaenge(c, e));
  if (n >= 3) a += (n - 2) * 60 * f;
  return a;
}

// Tells which value governs: 2 for the first, 1 for the second, 0 for the third. The first must be
// strictly smallest to win, and a tie of the other two gives 1, so (3, 3, 5) gives 1.
int Modus(double erst, double zwei, double drei) {
  if (erst < zwei && erst < drei) return 2;
  return zwei > drei ? 0 : 1;
}

// Coefficients by whole span count n: r multiplies the base value h, t the difference l - h. r[0]
// is only a placeholder, since n = 0 takes r_sonst.
struct Auflagertabelle {
  double r[6];      // n = 0 to 5
  double r_sonst;   // n above 5
  double t[7];      // n = 0 to 6
  double t_faktor;  // n above 6: t_faktor n
};

// Adds to g and mitte a part from h and a part from l - h, both scaled by 0.001 e and the span c.
// With the edge table, three spans, c = 2, e = 1000, h = 1 and l = 2 the span part is 2 (0.3663 +
// 0.4) = 1.5326.
double Auflager(const Auflagertabelle& tab, double b, double c, double e, double g, double h,
                double l, double mitte) {
  // Whole spans of c in b; an unusable c counts as none.
  const double spannen = std::trunc(b) / c;
  // Converting an infinite, NaN or oversized double to int is undefined behaviour, so the quotient
  // is checked before the cast. A zero c therefore ends as n = 0 instead of indexing the tables at
  // random.
  const int n = std::isfinite(spannen) && std::fabs(spannen) < 1e6 ? static_cast<int>(spannen) : 0;
  const double r = n >= 1 && n <= 5 ? tab.r[n] : tab.r_sonst;
  const double t = n >= 0 && n <= 6 ? tab.t[n] : tab.t_faktor * n;
  const double a_ = 0.001 * e;
  const double b_ = std::fabs(h - l) < 1e-5 ? 0 : a_ * (l - h) * t;
  return g + mitte + c * (b_ + r * h * a_);
}

}  // namespace

double Get_Beta_c(int kind) { return kind < 2 ? 0.2 : 0.1; }

// First link of the buckling chain: λ = 100 with 21 and 7400 N/mm² gives 1.6957, from which
// Get_k_Knick with β_c = 0.2 makes 2.0772 and Get_k_c 0.3052. Both stresses need the same unit.
double Get_Lambda_rel(double lambda, double f_c0k, double e_005) {
  return lambda / kHolzformelnPi * std::sqrt(f_c0k / e_005);
}

double Get_k_Knick(double beta_c, double lambda_rel) {
  return 0.5 * (1 + beta_c * (lambda_rel - 0.3) + lambda_rel * lambda_rel);
}

// The cap acts below λ_rel = 0.3, where the quotient would exceed 1; at 0.3 it is exactly 1. The
// root stays real for β_c of 0.1 or 0.2, because k - λ_rel = 0.5 (1 - λ_rel)² + 0.5 β_c (λ_rel -
// 0.3) is not negative there.
double Get_k_c(double k, double lambda_rel) {
  return std::min(1 / (k + std::sqrt(k * k - lambda_rel * lambda_rel)), 1.0);
}

// The larger of two limits: at 350 kg/m³ they meet at d = 6. So d = 4 gives 56 from 14 d, and d =
// 8 gives 129.5 from the density term.
double Get_tmin_Spalten(double d, double rho) {
  return std::max(14 * d, (13 * d - 30) * rho / 200);
}

// Both terms are half of those in Get_tmin_Spalten, so the result is half as well and the same
// term governs.
double Get_tmin_Spalten_Vorgebohrt(double d, double rho) {
  return std::max(7 * d, (13 * d - 30) * rho / 400);
}

double Get_nef_Bolzen(double d, int n, double a1, double alpha) {
  if (n < 2) return n;
  const double abstand = (Holz_EC5_Modus() ? 13 : 10) * d;
  const double n_ef = std::min<double>(n, std::pow(n, 0.9) * std::pow(a1 / abstand, 0.25));
  return Winkelregel(n_ef, n, Falte(alpha));
}

// For n = 10 the rule gives 2 + 0.5 · 8 = 6. EC5 mode returns this without looking at the angle;
// otherwise the angle raises it towards n, and the cap of 10 comes last so that it also limits the
// result at 90°.
double Get_nef_Duebel(int n, double alpha) {
  if (n < 2) return n;
  const double n_ef = 2 + (1 - n / 20.0) * (n - 2);
  if (Holz_EC5_Modus()) return n_ef;
  return std::min(Winkelregel(n_ef, n, alpha), 10.0);
}

// The exponent k_ef is piecewise linear in a1 / d, and the branches meet at their limits: 1 at 14
// d, 0.85 at 10 d, 0.7 at 7 d and, pre-drilled, 0.5 at 4 d. Changing one constant opens a jump.
// For d = 4 and a1 = 48, k_ef is 0.925, so five nails in a row count as 4.43 at 0°.
double Get_nef_Nagel(double d, int vorgebohrt, int n, double a1, double alpha) {
  if (n < 2) return n;
  double k_ef;
  if (a1 > 14 * d) {
    k_ef = 1;
  } else if (a1 >= 10 * d) {
    k_ef = 0.85 + 0.15 * (a1 - 10 * d) / (4 * d);
  } else if (a1 >= 7 * d) {
    k_ef = 0.7 + 0.15 * (a1 - 7 * d) / (3 * d);
  } else if (!vorgebohrt) {
    // Falls in proportion to the spacing down to 0 at a1 = 0, where n^0 leaves a single effective
    // fastener.
    k_ef = 0.7 * a1 / (7 * d);
  } else if (a1 >= 4 * d) {
    k_ef = 0.5 + 0.2 * (a1 - 4 * d) / (3 * d);
  } else {
    k_ef = 0.5 * a1 / (4 * d);
  }
  return Winkelregel(std::pow(n, k_ef), n, alpha);
}

// Picks the rule by fastener kind. Screws up to 6 mm count as nails and thicker ones as bolts; the
// 0.001 keeps a nominal 6 on the nail side despite rounding. The nail test must come first, since
// the next line would take every screw. Kinds without a rule count in full.
double Get_nef(int art, double d, int vorgebohrt, int n, double a1, double alpha) {
  const bool schraube = (art >= 2 && art <= 15) || art == 43 || art == 44;
  if (art == kVmKlammer || Is_Nagel(art) || (schraube && d <= 6.001))
    return Get_nef_Nagel(d, vorgebohrt, n, a1, alpha);
  if (schraube || art == kVmStabduebel || art == kVmBolzen) return Get_nef_Bolzen(d, n, a1, alpha);
  if (Is_Duebel_Besonderer_Bauart(art)) return Get_nef_Duebel(n, alpha);
  return n;
}

// The spacing term equals 1 when p q = 50 d², for example 5000 at d = 10; n^0.9 then remains.
// Larger products raise the result up to n.
double Get_nef_Stift(double d, int n, double p, double q, double alpha) {
  if (n < 2) return n;
  const double n_ef =
      std::min<double>(n, std::pow(n, 0.9) * std::pow(0.02 * p * q / (d * d), 0.25));
  return Winkelregel(n_ef, n, alpha);
}

double Get_n09(int n) { return std::pow(n, 0.9); }

int Pruefe_4d(double d, double a, double b, double c) { return b - a + c >= 4 * d ? 1 : 0; }

// The value taken four times is the second argument here, but the first in Pruefe_4d.
int Pruefe_4d_Rest(double a, double b, double c) { return a - c >= 4 * b ? 1 : 0; }

// The limits sit slightly off 16 and 24 so that these nominal sizes land in the middle step
// despite rounding: 12 gives 13, 16 gives 18, 24 gives 26 and 27 gives 30.
double Get_Lochdurchmesser(double d) {
  if (d < 15.99) return d + 1;
  if (d < 24.001) return d + 2;
  return d + 3;
}

// Reduces only outside EC5 mode and only when a exceeds half of b; exactly half still gives 1.
double Get_Faktor_Verhaeltnis(double a, double b, int flag) {
  if (Holz_EC5_Modus() || a <= b / 2) return 1;
  return flag ? 0.67 : 0.75;
}

double Get_Wert_Verbindung(int kind, int klasse) {
  auto in = [klasse](int lo, int hi) { return klasse >= lo && klasse <= hi; };
  switch (kind) {
    case 0:
      if (in(0, 5)) return 4.2;
      if (in(6, 7)) return 4.6;
      if (klasse == 8) return 4.8;
      return in(9, 11) ? 5.5 : 0;
    case 1:
      if (in(0, 2)) return 6.4;
      if (in(3, 4)) return 6.7;
      if (klasse == 5) return 7.0;
      // Outside EC5 mode the upper bound of 5 makes this range empty, so classes 6 and 7 give 0
      // there.
      return in(6, Holz_EC5_Modus() ? 7 : 5) ? 8.4 : 0;
    case 2: {
      constexpr double kWerte[] = {3.7, 4.1, 4.2, 4.45, 4.6, 4.8, 4.9,
                                   3.9, 3.9, 4.0, 4.2,  4.2, 4.3, 4.4};
      // The range test runs before the array access and must match the array length.
      return in(0, 13) ? kWerte[klasse] : 0;
    }
    case 3: {
      constexpr double kWerte[] = {3.7, 3.5, 4.0, 3.7, 4.2, 4.0, 4.4, 4.2};
      return in(0, 7) ? kWerte[klasse] : 0;
    }
    case 4:
    case 18:
      return in(0, 2) ? 8.0 : 0;
    case 5:
      return in(0, 2) ? 7.0 : 0;
    case 6:
      return in(0, 5) ? 7.0 : 0;
    case 7:
      return in(0, 3) ? 8.0 : 0;
    case 8:
      return in(0, 1) ? 10.0 : 0;
    case 9:
      return in(0, 4) ? 8.0 : 0;
    case 10:
      return in(0, 0) ? 5.1 : 0;
    case 11:
      return in(0, 1) ? 5.1 : 0;
    case 13:
      return 8.0;
    case 17:
      return in(0, 1) ? 8.0 : 0;
    case 19:
    case -11:
      return in(0, 2) ? 5.3 : 0;
    case -12:
    case -13: {
      // These kinds have no fixed value; it is computed from the profile's dimensions. The class
      // range is tested before the lookup, and a missing profile gives 0. With h_f = 40, b = 50,
      // h_w = 200 and a web of 10 the result is (20000 + 18000) · 1e-6 = 0.038.
      const Traegerprofil* p = in(0, 7) ? Get_Serie_Profil(kind, klasse) : nullptr;
      if (!p) return 0;
      return (10 * p->h_f * p->b + 9 * Get_Serie_Stegdicke(kind) * p->h_w) * 1e-6;
    }
    default:
      return 0;
  }
}

// Other kinds and a failed density lookup both give 0.8. The 450 limit for kind 1 must be tested
// before the general 290 limit, which would otherwise give 0.7 to dense classes too.
double Get_Faktor_Rohdichte(int kind, int klasse) {
  if (kind != 1 && kind != 2 && kind != 3) return 0.8;
  double rho = 0;
  if (!Get_Holz_Rohdichte(kind, klasse, 0, &rho, nullptr)) return 0.8;
  if (kind == 1 && rho >= 450) return 0.55;
  return rho >= 290 ? 0.7 : 0.8;
}

double Get_Plattenwert_A(int kind) {
  switch (kind) {
    case 4:
      return 6.0;
    case 5:
      return 12.0;
    case 6:
      return 3.0;
    case 7:
      return 6.0;
    case 8:
      return 3.5;
    default:
      return 3.0;
  }
}

double Get_Plattenwert_B(int kind) {
  switch (kind) {
    case 4:
      return 25.0;
    case 5:
      return 18.5;
    case 7:
      return 50.0;
    default:
      return 999;
  }
}

double Get_Gipskarton_Dicke(int index) {
  constexpr double kDicken[] = {10.0, 12.5, 15.0, 18.0, 25.0};
  return index >= 0 && index <= 4 ? kDicken[index] : 0;
}

double Get_Kerto_Dicke(int index) {
  if (index == 0 || index == 2) return 40;
  return index == 1 ? 60 : 0;
}

double Calc_Wurzel_Produkt(double a, double b, double c, double d) {
  return a * std::sqrt(b * c) / d;
}

// Returns the smallest of three values and reports the governing one through modus: 2 for vv, 1
// for rr, 0 for ww. For positive input with b not above c, vv is below rr exactly when 35 d < h.
double Calc_Min3_Modus(double a, double b, double c, double d, double e, double f, double g,
                       double h, double l, double m, int* modus, double* w, double* r, double* v) {
  // Reduces ww in EC5 mode in proportion to l up to m / 2, where it reaches 1 without a jump: l =
  // 30 with m = 100 gives 0.6.
  const double o = Holz_EC5_Modus() && l < m / 2 ? l / (m / 2) : 1;
  const double u = e * f;
  const double vv = b * d * d * u * 35 / h;
  const double rr = std::min(c, b) * d * u;
  const double ww = o * a * e / g;
  if (w) *w = ww;
  if (r) *r = rr;
  if (v) *v = vv;
  if (modus) *modus = Modus(vv, rr, ww);
  return std::min({vv, rr, ww});
}

// Uses the same mode codes as Calc_Min3_Modus, with hh as 2, gg as 1 and ll as 0. For positive
// input hh is below gg exactly when f > 20 c.
double Calc_Min3_Modus_2(double a, double b, double c, double d, double e, double f, int* modus,
                         double* l, double* g, double* h) {
  const double gg = c * b * d;
  const double hh = gg * 20 * c / f;
  const double ll = a / e;
  if (l) *l = ll;
  if (g) *g = gg;
  if (h) *h = hh;
  if (modus) *modus = Modus(hh, gg, ll);
  return std::min({hh, gg, ll});
}

// The percentage stored in p is not yet divided by c: a = -30, b = 60 and c = 2 store 50 and
// return 25.
double Calc_Prozent(double a, double b, double c, double* p) {
  const double pp = std::fabs(a) / b * 100;
  if (p) *p = pp;
  return pp / c;
}

// The area follows the same rule as Querdruckflaeche, so a change to one needs the other. Kind 0
// with a = 2.5, b = 200, c = 100, d = e = 100, f = 50, g = 10 and n = 2 gives 1.25 · 2.5 · 2200 =
// 6875.
double Calc_Druck_Senkrecht(int kind, double a, double b, double c, double d, double e, double f,
                            double g, int n) {
  const double k = Querdruckfaktor(kind, b, c);
  const double flaeche = g * (Wirklaenge(e, f) + Wirklaenge(d, f));
  if (n < 3) return k * a * flaeche;
  return k * a * (flaeche + (n - 2) * 60 * g);
}

// Splits h between l and the weighted bearing area: F times l plus the returned value times that
// area equals h, and F is m times the returned value. For m = 10, l = 100, a weighted area of 4000
// and h = 5000, F is 10 and the result 1. m must not be 0.
double Calc_Druck_Senkrecht_Anteil(int kind, double a, double b, double c, double d, double e,
                                   double f, int n, double h, double l, double m, double o,
                                   double* F) {
  const double k = Querdruckfaktor(kind, a, b);
  const double flaeche = Querdruckflaeche(c, d, e, f, n);
  const double ff = m * h / (m * l + flaeche * k * o);
  if (F) *F = ff;
  return ff / m;
}

// Share of the bearing area in the sum of both parts: 4000 against h l = 1000 gives 0.8.
double Calc_Druck_Senkrecht_Faktor(int kind, double a, double b, double c, double d, double e,
                                   double f, int n, double h, double l, double m) {
  if (Holz_EC5_Modus()) return 1;
  const double o = Querdruckfaktor(kind, a, b) * m;
  const double flaeche = Querdruckflaeche(c, d, e, f, n);
  return o * flaeche / (o * flaeche + h * l);
}

// The first two results depend on the end distances a and b, while l3 takes the full 30 mm spread
// on both sides. Each is already multiplied by e.
void Calc_Druck_Senkrecht_Laengen(double a, double b, double c, double d, double e, double* l1,
                                  double* l2, double* l3) {
  if (l1) *l1 = e * Wirklaenge(a, c);
  if (l2) *l2 = e * Wirklaenge(b, c);
  if (l3) *l3 = e * (d + 60);
}

// Only f loses its sign in the added term, whereas Calc_Auflager_Innen takes the magnitude of a f.
// b is a divisor and must not be 0.
double Calc_Auflager_Rand(double a, double b, double c, double d, double e, double f, double g,
                          double h, double l) {
  static constexpr Auflagertabelle kRand{
      {0, 0.5, 0.375, 0.4, 0.392, 0.395},
      0.4,
      {0, 1.0 / 3.0, 0.354166, 0.3663, 0.37352, 0.37765, 0.38118},
      0.0546333};
  return Auflager(kRand, b, c, e, g, h, l, d * a * std::fabs(f) / b);
}

double Calc_Auflager_Innen(double a, double b, double c, double d, double e, double f, double g,
                           double h, double l) {
  static constexpr Auflagertabelle kInnen{{0, 0.0, 1.25, 1.099, 1.141, 1.132},
                                          1.141,
                                          {0, 0, 0.625, 0.7992, 0.884, 0.934, 0.969},
                                          0.1415882};
  return Auflager(kInnen, b, c, e, g, h, l, d * std::fabs(a * f) / b);
}

double Calc_Formel_515(double a, double b, double c, double d, double e, double f, double g) {
  return (a * (c + 2) + (d + 2) * b) * e / (a * a * f) * g;
}

double Calc_Formel_516(double a, double b, double c, double d, double e) {
  return e / (d * c) * b / a;
}

double Calc_Formel_517(double a, double b, double c, double d, double e) {
  return (a + b * b * b / (a * a)) * 2 * e / (3 * d * c);
}

double Calc_Formel_518(double a, double b, double c, double d, double e, double f, double g) {
  return 2 * b * c / a * (5 * d / 6) / (g * f * e);
}

// Linear pieces that meet at their limits: 150 at 0.5, 120 at 1, 80 at 2 and 50 at 4, so 3 gives
// 65. The outer limits allow 0.001 for rounding; beyond them -1 means no value.
double Get_Stufenwert(double x) {
  if (x >= 0.499 && x < 1) return 150 + 60 * (0.5 - x);
  if (x >= 0.999 && x < 2) return 120 + 40 * (1 - x);
  if (x >= 1.999 && x < 4.001) return 80 + 15 * (2 - x);
  return -1;
}

// Runs from 1.557 at a ratio of 0 to about 1.0 at a ratio of 1.
double Calc_Polynom(double a, double b) {
  const double c = a / b;
  return 1.55743 - 1.763639 * c + 5.954181 * c * c - 11.35562 * std::pow(c, 3) +
         10.29283 * std::pow(c, 4) - 3.685897 * std::pow(c, 5);
}

double Calc_Stufenfaktor(double a, double b) {
  const double c = a / b;
  constexpr double kGrenze[] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9};
  constexpr double kFaktor[] = {0.06000000000000005, 0.09000000000000008, 0.07000000000000006,
                                0.16999999999999904, 0.18000000000000016, 0.3100000000000003,
                                0.5000000000000004,  0.9999999999999987,  2.5};
  double k = 6.000000000000001;
  for (int i = 0; i < 9; ++i) {
    // The first limit above c wins, so a ratio equal to a limit takes the next step. A ratio of
    // 0.45 takes 0.18 and gives 0.993; from 0.9 on the preset k stays.
    if (c < kGrenze[i]) {
      k = kFaktor[i];
      break;
    }
  }
  return 0.912 + k * c;
}

// First natural frequency of a simply supported beam, in Hz with l in m, EI in Nm² and m in kg/m:
// l = 5, EI = 1e6 and m = 100 give 6.28.
double Calc_Eigenfrequenz(double l, double ei, double m) {
  return kHolzformelnPi / (2 * l * l) * std::sqrt(ei / m);
}

double Calc_Formel_523(double a, double b, double c, double d) {
  return a / b * std::pow(c / d, 0.25);
}

double Calc_Formel_524(double x) { return std::sqrt(1 / std::pow(x, 4) + 1); }

// Has the form of the notch factor k_v of EN 1995-1-1 6.5.2, with d as the depth ratio α. d must
// lie above 0 and not above 1, or the roots turn invalid; at d = 1 the divisor is 0 and the cap
// returns 1. a = 5, b = 0, c = 225, d = 0.5 and e = 0 give 0.667.
double Calc_Formel_525(double a, double b, double c, double d, double e) {
  const double wert =
      (1.1 * b * std::sqrt(b) / std::sqrt(c) + 1) * a /
      (std::sqrt(c) * (std::sqrt(d * (1 - d)) + std::sqrt(1 / d - d * d) * 0.8 * e / c));
  return std::min(wert, 1.0);
}

// Reaches 1 at b = c, so both branches join without a jump. a = 100, b = 200 and c = 50 give
// 0.625.
double Calc_Formel_526(double a, double b, double c) {
  if (b > c) return (c * (b - a) / (a * b) + 1) * a / b;
  return 1;
}

double Calc_Formel_527(double a, double b, double c, double d) {
  const double e = d * a;
  const double x = 4 * e / (3 * b), y = d * e / c;
  return std::min(1 / std::sqrt(x * x + y * y + 1), 1.0);
}

double Calc_Formel_528(double a, double b, double c, double d) {
  const double e = d * a;
  const double x = 2 * e / (3 * b), y = d * e / c;
  return 1 / std::sqrt(x * x + y * y + 1);
}

// a must differ from 0 and from c. a = 10, b = 3 and c = 4 give ee = 0.6, qq = 0.5 and a result of
// 1.05.
double Calc_Formel_529(double a, double b, double c, double* e, double* q) {
  const double ee = (a - c) / a;
  const double qq = (a - b - c) / (a - c);
  if (e) *e = ee;
  if (q) *q = qq;
  return (2 * (1 - qq) * (1 - qq) + 1) * qq * (2 - ee);
}

double Calc_Formel_530(double a, double b, double c, double* q) {
  const double qq = b / a;
  if (q) *q = qq;
  return (2 * qq * qq * qq - 3 * qq * qq + 1) * c;
}

// The product equals 2 q³ - 3 q² + 1 in factored form, so this is 1.3 times Calc_Formel_530 for
// the same arguments: 0 at q = 1 and 0.65 c at q = 0.5.
double Calc_Formel_531(double a, double b, double c, double* q) {
  const double qq = b / a;
  if (q) *q = qq;
  return 1.3 * c * (1 - qq) * (1 - qq) * (2 * (qq - 1) + 3);
}

// The pieces meet at 4 for 250, 2.75 for 500 and 2 for 1000.
double Get_Faktor_532(double x) {
  if (x > 1000) return 2;
  if (x <= 250) return 4;
  if (x <= 500) return 5.25 - 0.005 * x;
  return 3.5 - 0.0015 * x;
}

double Calc_Mittel_533(int flag, double a, double b) {
  if (flag == 0) return (a + b) / 2;
  if (flag == 1) return 0.353 * a + 0.5 * b;
  return -1;
}

double Calc_Min_534(int flag, double b, double c, double d) {
  if (flag == 0) return std::min(b, c);
  if (flag == 1) return std::min(b, c) + 0.15 * d;
  return -1;
}

double Calc_Faktor_535(double x) {
  if (x <= 0.001) return -1;
  return 450 / x <= 1 ? std::sqrt(450 / x) : 1;
}

double Calc_Formel_536(double a, double b, double c) {
  if (c <= 0.001) return -1;
  return (3 - b * b / (c * c)) * a * b / (4 * c);
}

double Calc_Formel_537(double a, double b) {
  if (b <= 0.001) return -1;
  return 0.008 * a / b;
}

double Calc_Formel_538(double a, double b, double c, double d) {
  if (a <= 0.001 || b <= 0.001 || c <= 0.001 || d <= 0.001) return -1;
  return a * d * b * c / 2;
}

double Calc_Formel_539(double a, double b, double c) {
  if (b <= 0.001) return 1;
  return 1.84 * (a / b + 1) * std::pow(c / b, 0.2);
}

// α is in radians, unlike the fastener rules above. The result is F at 0 and 2 a at a right angle.
// The negated test also sends NaN input to 0.
double Calc_Interaktion_540(double alpha, double F, double a, double b) {
  if (!(a > 0 && b > 0 && F > 0)) return 0;
  const double s = std::sin(alpha), c = std::cos(alpha);
  const double x = F / (2 * a) * s * s, y = F / (2 * b) * s * c;
  return F / std::sqrt(x * x + y * y + c * c * c * c);
}

// Returns a ratio to f0, not a strength: 1 along the grain and f90 / f0 across it, with α in
// radians. The early return avoids dividing by a zero strength.
double Calc_Winkelfestigkeit(double f0, double f90, double fv, double alpha) {
  if (std::fabs(f90) < 1e-8 || std::fabs(fv) < 1e-8) return 1e-7;
  const double s = std::sin(alpha), c = std::cos(alpha);
  return 1 / (f0 / f90 * s * s + c * (f0 / fv * s + c));
}

// Only the branch for a nonzero flag is capped: a = 100, c = 5000, d = 10 and f = 2 would give 350
// and return 200.
double Calc_Formel_545(int flag, double a, double b, double c, double d, double e, double f) {
  if (flag == 0) return a + (c + (b - a) * d * e) / (d * f);
  return std::min(a + c / (d * f), 2 * a);
}
