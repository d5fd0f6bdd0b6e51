/*
 * Finds which of six fire duration classes a concrete member reaches, and the reverse: the highest
 * load level at which it still reaches a given class. One path picks a row of minimum width and
 * axis distance by table code, interpolates it between load levels where the table has several,
 * and compares it with the member. The other evaluates the column formula (5.7) of EN 1992-1-2 and
 * writes its steps to an optional report. Each reverse search calls its forward function
 * repeatedly with trial load levels. The tables are constant and no state is kept between calls;
 * the table path works in mm, while the column formula takes its cross-section in cm and converts
 * it.
 */
#include "material/brandtab.h"

#include <algorithm>
#include <cstdarg>
#include <cmath>
#include <cstring>
#include <numbers>

#include "material/ctools.h"

namespace {

// Minutes per class. The index 0..5 is common to the durations, the name lists and the table rows,
// and the class searches rely on the ascending order.
constexpr double kBrandtabDauer[kBrandKlassen] = {30, 60, 90, 120, 180, 240};
// Larger than any table value, so a class without a value fails the comparison with the member.
constexpr double kBrandtabFehlt = 1000.0;  // cell without a value

const char* const kBrandtabNamenR[kBrandKlassen] = {" R 30", " R 60", " R 90",
                                                     " R 120", " R 180", " R 240"};
const char* const kBrandtabNamenREI[kBrandKlassen] = {"REI 30 ", "REI 60 ", "REI 90 ",
                                                       "REI 120", "REI 180", "REI 240"};
const char* const kBrandtabNamenF[kBrandKlassen] = {"F 30-A ", "F 60-A ", "F 90-A ",
                                                     "F 120-A", "F 180-A", ""};

// Minimum width b and minimum axis distance a of the reinforcement, both in mm.
struct BrandtabZelle {
  double b, a;
};
using BrandtabZeile = BrandtabZelle[kBrandKlassen];

// Both values are blocked, not just b: a member 1000 mm wide would pass the width test, and the
// axis distance then still rejects the class.
constexpr BrandtabZelle kX = {kBrandtabFehlt, kBrandtabFehlt};

// EN 1992-1-2 Table 5.2a (method A) at μfi 0.2, 0.5, 0.7: the narrower
// combination of a cell (code 521) and the wider one (522). "–" (R 240 at
// 0.7) has no value.
constexpr BrandtabZeile kBrandtab521[3] = {
    {{200, 25}, {200, 25}, {200, 31}, {250, 40}, {350, 45}, {350, 61}},
    {{200, 25}, {200, 36}, {300, 45}, {350, 45}, {350, 63}, {450, 75}},
    {{200, 32}, {250, 46}, {350, 53}, {350, 57}, {450, 70}, kX},
};
constexpr BrandtabZeile kBrandtab522[3] = {
    {{200, 25}, {200, 25}, {300, 25}, {350, 35}, {350, 45}, {350, 61}},
    {{200, 25}, {300, 31}, {400, 38}, {450, 40}, {350, 63}, {450, 75}},
    {{300, 27}, {350, 40}, {450, 40}, {450, 51}, {450, 70}, kX},
};
// First class per level that the standard allows with 8 bars or more only.
constexpr int kBrandtabAchtStaebeAb[3] = {4, 3, 3};

// EN 1992-1-2 Table 5.4 (load-bearing walls) at μfi 0.35 and 0.7, exposed
// on one side (541) and on two sides (542).
constexpr BrandtabZeile kBrandtab541[2] = {
    {{100, 10}, {110, 10}, {120, 20}, {150, 25}, {180, 40}, {230, 55}},
    {{120, 10}, {130, 10}, {140, 25}, {160, 35}, {210, 50}, {270, 60}},
};
constexpr BrandtabZeile kBrandtab542[2] = {
    {{120, 10}, {120, 10}, {140, 10}, {160, 25}, {200, 45}, {250, 55}},
    {{120, 10}, {140, 10}, {170, 25}, {220, 35}, {270, 55}, {350, 60}},
};

// EN 1992-1-2 Tables 5.8 (two-way slabs, ly/lx ≤ 1.5) and 5.9 (flat slabs).
constexpr BrandtabZeile kBrandtab58 = {{60, 10}, {80, 10}, {100, 15},
                                       {120, 20}, {150, 30}, {175, 40}};
constexpr BrandtabZeile kBrandtab59 = {{150, 10}, {180, 15}, {200, 25},
                                       {200, 35}, {200, 45}, {200, 50}};

// DIN 4102-22 rows (five F classes).
constexpr BrandtabZeile kBrandtab912 = {{80, 10}, {80, 15}, {100, 25}, {120, 30}, {150, 40}, kX};
constexpr BrandtabZeile kBrandtab35 = {{80, 10}, {90, 10}, {100, 10}, {120, 10}, {150, 35}, kX};
constexpr BrandtabZeile kBrandtab36 = {{120, 10}, {120, 10}, {120, 10},
                                       {140, 10}, {170, 35}, kX};
// An axis distance of 0 makes no demand, so only the width decides in the first three classes.
constexpr BrandtabZeile kBrandtab31Alt = {{150, 0}, {150, 0}, {180, 0}, {200, 40}, {240, 50}, kX};

// Returns a list indexed by class. Code 31 is the only one whose names depend on the variant.
const char* const* Brandtab_Namen(int variante, int code) {
  switch (code) {
    case 31:
      return variante == 1 ? kBrandtabNamenF : kBrandtabNamenR;
    case 35:
    case 36:
    case 912:
      return kBrandtabNamenF;
    case 521:
    case 522:
      return kBrandtabNamenR;
    default:
      return kBrandtabNamenREI;
  }
}

// Copies the first n cells; n must not exceed kBrandKlassen, which the caller ensures by clamping.
void Brandtab_Zeile(const BrandtabZeile& z, double* b, double* a, int n) {
  for (int i = 0; i < n; ++i) b[i] = z[i].b, a[i] = z[i].a;
}

// Linear between the rows at the levels l0 and l1.
void Brandtab_Zwischen(const BrandtabZeile& z0, double l0, const BrandtabZeile& z1, double l1,
                       double mu, double* b, double* a, int n) {
  // Width and axis distance are interpolated separately. Code 522, R 60 at mu 0.35 lies midway
  // between the rows for 0.2 and 0.5: b = 250 from 200 and 300, a = 28 from 25 and 31.
  for (int i = 0; i < n; ++i) {
    Interpolate_Linear(l0, z0[i].b, l1, z1[i].b, mu, &b[i]);
    Interpolate_Linear(l0, z0[i].a, l1, z1[i].a, mu, &a[i]);
  }
}

void Brandtab_Stuetzenzeile(int code, int stufe, int n_staebe, BrandtabZeile* zeile) {
  const BrandtabZeile& quelle = code == 521 ? kBrandtab521[stufe] : kBrandtab522[stufe];
  for (int i = 0; i < kBrandKlassen; ++i) {
    (*zeile)[i] = quelle[i];
    if (code == 521 && n_staebe < 8 && i >= kBrandtabAchtStaebeAb[stufe]) (*zeile)[i] = kX;
  }
}

// Returns 0 with the first n classes filled, or 1 when the column is outside the table's limits;
// the outputs then stay as the caller set them.
int Brandtab_Stuetze(int code, double mu, double l0_fi, double as, double ac, int n_staebe,
                     double* b, double* a, int n) {
  // The small margins keep inputs lying exactly on a limit (3 m, 4 % reinforcement, level 0.7)
  // valid despite rounding.
  if (l0_fi > 3.001 || as > 0.04 * ac + 0.001 || mu >= 0.701) return 1;
  BrandtabZeile z0, z1;
  // Below the lowest level its row applies unchanged; nothing is extrapolated to smaller sizes.
  if (mu < 0.201) {
    Brandtab_Stuetzenzeile(code, 0, n_staebe, &z0);
    Brandtab_Zeile(z0, b, a, n);
    return 0;
  }
  // Selects the lower of the two rows around mu: 0.2 and 0.5 up to a level of 0.5, then 0.5 and
  // 0.7.
  const int stufe = mu < 0.501 ? 0 : 1;
  const double stufen[3] = {0.2, 0.5, 0.7};
  Brandtab_Stuetzenzeile(code, stufe, n_staebe, &z0);
  Brandtab_Stuetzenzeile(code, stufe + 1, n_staebe, &z1);
  Brandtab_Zwischen(z0, stufen[stufe], z1, stufen[stufe + 1], mu, b, a, n);
  return 0;
}

// Top load level of a table with levels; 0 for the others.
double Brandtab_Hoechste_Stufe(int variante, int code) {
  switch (code) {
    case 31:
      return variante == 1 ? 1.0 : 0.7;
    case 35:
    case 36:
      return 1.0;
    case 521:
    case 522:
    case 541:
    case 542:
      return 0.7;
    default:
      return 0.0;
  }
}

// The attribute has the compiler check the arguments against the format string. A null file
// suppresses the output, which lets the load level search run the column calculation silently.
[[gnu::format(printf, 2, 3)]] void Brandtab_Print(FILE* f, const char* format, ...) {
  if (!f) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(f, format, args);
  va_end(args);
}

}  // namespace

double Get_Brand_Klassendauer(int klasse) {
  return klasse >= 0 && klasse < kBrandKlassen ? kBrandtabDauer[klasse] : 0.0;
}

// The meaning of p1 to p3 depends on the code: for the columns and code 31 they are length, steel
// area and concrete area, and the other codes ignore them. Both areas must be in the same unit,
// since only their ratio is limited. Returns 0 on success and 1 for an unknown code or a load
// level or parameter outside the table.
int Get_Brand_Tabellenwerte(int variante, int code, int kind, double mu_fi, double p1, double p2,
                            double p3, int n_staebe, double* b_min, double* a_min,
                            int n_klassen) {
  (void)kind;
  if (!b_min || !a_min) return 1;
  const int n = std::clamp(n_klassen, 0, kBrandKlassen);
  // Runs over the caller's full length, not the clamped one, so entries beyond the sixth class and
  // the results of a refused lookup hold the no-value mark instead of being uninitialised.
  for (int i = 0; i < n_klassen; ++i) b_min[i] = a_min[i] = kBrandtabFehlt;
  switch (code) {
    case 521:
    case 522:
      return Brandtab_Stuetze(code, mu_fi, p1, p2, p3, n_staebe, b_min, a_min, n);
    case 541:
    case 542: {
      if (mu_fi >= 0.701) return 1;
      const BrandtabZeile* t = code == 541 ? kBrandtab541 : kBrandtab542;
      // Up to 0.35 the lower row applies as it stands; above it, values run linearly to the row
      // for 0.7.
      if (mu_fi < 0.351)
        Brandtab_Zeile(t[0], b_min, a_min, n);
      else
        Brandtab_Zwischen(t[0], 0.35, t[1], 0.7, mu_fi, b_min, a_min, n);
      return 0;
    }
    case 58:
      Brandtab_Zeile(kBrandtab58, b_min, a_min, n);
      return 0;
    case 59:
      Brandtab_Zeile(kBrandtab59, b_min, a_min, n);
      return 0;
    case 912:
      Brandtab_Zeile(kBrandtab912, b_min, a_min, n);
      return 0;
    case 35:
    case 36:
      // Only the rows of the lowest load level are typed in.
      if (mu_fi >= 0.101) return 1;
      Brandtab_Zeile(code == 35 ? kBrandtab35 : kBrandtab36, b_min, a_min, n);
      return 0;
    case 31:
      // Only the alternative set's lowest level is typed in.
      if (variante != 1 || mu_fi >= 0.301 || p1 < 1.7 - 0.001 || p1 > 5.0 + 0.001 ||
          p2 > 0.04 * p3 + 0.001)
        return 1;
      Brandtab_Zeile(kBrandtab31Alt, b_min, a_min, n);
      return 0;
    default:
      return 1;
  }
}

int Calc_Brand_Mindestmasse(int variante, int code, double mu_fi, int kind, double l0_fi,
                            double as, double ac, int n_staebe, double* b_min, double* a_min,
                            int n_klassen) {
  // Returns before the lookup, so the output arrays are left untouched here, unlike after a
  // refusal by the table.
  if (mu_fi < -0.001) return 1;
  return Get_Brand_Tabellenwerte(variante, code, kind, mu_fi, l0_fi, as, ac, n_staebe, b_min,
                                 a_min, n_klassen);
}

// Returns the resistance in minutes, or -1 at the first condition not met. Takes b, h and a in cm,
// as in cm², l0_fi in m and the strengths in N/mm². For a circle b is the diameter and h does not
// enter the result.
double Calc_Feuerwiderstand_Stuetze(int kreis, double b, double h, double a, double l0_fi,
                                    int n_staebe, double as, double fyd, double fcd,
                                    double alpha_cc, double mu_fi, int* klasse, FILE* datei,
                                    const char* einrueckung) {
  const char* e = einrueckung ? einrueckung : "";
  const char* mal = "╬/.╬r";
  // Set before the checks, so every early return leaves -1 in the class.
  if (klasse) *klasse = -1;
  b *= 10.0, h *= 10.0, a *= 10.0;
  const double as_mm = as * 100.0;
  const double l_max = 6.0;

  Brandtab_Print(datei, "%s╬HFeuerwiderstandsdauer (EC 2-1-2, 5.3.2(4), Gl. (5.7)):\n", e);
  if (kreis)
    Brandtab_Print(datei, "%sKreis: î = %.0lf mm, d╬\\1╬r = %.0lf mm", e, b, a);
  else
    Brandtab_Print(datei, "%sRechteck: b = %.0lf mm, h = %.0lf mm, d╬\\1╬r = %.0lf mm", e, b, h, a);
  Brandtab_Print(datei, ", l╬\\0,fi╬r = %.2lf m, A╬\\s╬r = %.0lf mm², ã╬\\fi╬r = %.2lf\n", l0_fi,
                 as_mm, mu_fi);
  Brandtab_Print(datei, "%sVoraussetzungen:", e);
  Brandtab_Print(datei, " d╬\\1╬r ‗ 25 mm");
  Brandtab_Print(datei, ", l╬\\0,fi╬r ¾ %.0lf m", l_max);
  Brandtab_Print(datei, ", 200 mm ‗ b' ¾ 450 mm");
  Brandtab_Print(datei, ", A╬\\s╬r ¾ 0.04%sA╬\\c╬r", mal);
  Brandtab_Print(datei, ", ã╬\\fi╬r ¾ 1\n");

  double ac, b_strich;
  if (kreis) {
    ac = std::numbers::pi * b * b / 4.0;
    b_strich = b;
  } else {
    // The longer side counts with at most 1.5 times the shorter one. For 300 x 500 mm this gives
    // 300 and 450, so b' = 2·300·450/750 = 360 mm, while the concrete area keeps the full 150000
    // mm².
    const double bb = std::min(b, 1.5 * h), hh = std::min(h, 1.5 * b);
    ac = b * h;
    b_strich = 2.0 * bb * hh / (bb + hh);
  }

  if (a < 24.999) {
    Brandtab_Print(datei, "%s╬HFehler:╬r d╬\\1╬r < 25 mm !!\n", e);
    return -1.0;
  }
  if (l0_fi > l_max + 0.001) {
    Brandtab_Print(datei, "%s╬HFehler:╬r l╬\\0,fi╬r > %.0lf m !!\n", e, l_max);
    return -1.0;
  }
  // Lengths below 2 m count as 2 m, which caps the length term at 9.6·3 = 28.8.
  const double l = std::clamp(l0_fi, 2.0, l_max);
  if (b_strich < 199.999) {
    Brandtab_Print(datei, "%s╬HFehler:╬r b' < 200 mm !!\n", e);
    return -1.0;
  }
  if (b_strich > 450.001) {
    Brandtab_Print(datei, "%s╬HFehler:╬r b' > 450 mm !!\n", e);
    return -1.0;
  }
  if (as_mm > 0.04 * ac + 0.001) {
    Brandtab_Print(datei, "%s╬HFehler:╬r A╬\\s╬r = %.1lf mm² > 0.04%sA╬\\c╬r = %.1lf mm² !!\n", e,
                   as_mm, mal, 0.04 * ac);
    return -1.0;
  }
  if (mu_fi > 1.001) {
    Brandtab_Print(datei, "%s╬HFehler:╬r ã╬\\fi╬r > 1 !!\n", e);
    return -1.0;
  }

  if (kreis)
    Brandtab_Print(datei, "%sA╬\\c╬r = %.0lf mm², b' = î = %.0lf mm\n", e, ac, b_strich);
  else
    Brandtab_Print(datei,
                   "%sA╬\\c╬r = %.0lf mm², b' = 2%sAc/(b+h) = %.0lf mm mit h ¾ 1.5%sb bzw. b ¾ "
                   "1.5%sh\n",
                   e, ac, mal, b_strich, mal, mal);

  const double omega = ac * fcd > 0.0 ? as_mm * fyd / (ac * fcd) : 0.0;
  Brandtab_Print(datei, "%sð = (A╬\\s╬r%sf╬\\yd╬r)/(A╬\\c╬r%sf╬\\cd╬r) = %.3lf ", e, mal, mal, omega);
  Brandtab_Print(datei, "mit f╬\\yd╬r = %.1lf N/mm², f╬\\cd╬r = %.2lf N/mm²\n", fyd, fcd);

  // With alpha_cc = 0.85 this becomes 1 + omega, and the load term reduces to 83·(1 - mu_fi).
  const double nenner = (alpha_cc > 0.0 ? 0.85 / alpha_cc : 0.0) + omega;
  const double r_eta = 83.0 * (1.0 - (nenner > 0.0 ? mu_fi * (1.0 + omega) / nenner : 0.0));
  // Axis distances above 80 mm bring no further gain; below 30 mm the term turns negative, -8 at
  // 25 mm.
  const double r_a = 1.6 * (std::min(a, 80.0) - 30.0);
  const double r_l = 9.6 * (5.0 - l);
  const double r_b = 0.09 * b_strich;
  const double r_n = n_staebe > 4 ? 12.0 : 0.0;
  Brandtab_Print(datei, "%sR╬\\┴,fi╬r = 83%s(1-ã╬\\fi╬r", e, mal);
  Brandtab_Print(datei, "%s(1+ð)/((0.85/║╬\\cc╬r)+ð)) = %.2lf", mal, r_eta);
  Brandtab_Print(datei, ", ║╬\\cc╬r = %.2lf\n", alpha_cc);
  Brandtab_Print(datei, "%sR╬\\a╬r = 1.6%s(d╬\\1╬r-30) = %.2lf", e, mal, r_a);
  Brandtab_Print(datei, ", R╬\\l╬r = 9.6%s(5-l╬\\0,fi╬r) = %.2lf", mal, r_l);
  Brandtab_Print(datei, ", R╬\\b╬r = 0.09%sb' = %.2lf", mal, r_b);
  Brandtab_Print(datei, ", R╬\\n╬r = %.0lf für n %s 4 Stäbe\n", r_n, n_staebe > 4 ? ">" : "¾");

  // (5.7) holds for a positive sum only; a sum of 0 or less resists nothing.
  const double summe = r_eta + r_a + r_l + r_b + r_n;
  // A negative base with the exponent 1.8 would give NaN, which would slip through the comparison
  // below. Example with b' = 300, a = 40 mm, 3 m, 4 bars, alpha_cc 0.85 and level 0.5: 41.5 + 16 +
  // 19.2 + 27 + 0 = 103.7, so R is about 92 minutes and the class R 90.
  const double r = summe > 0.0 ? 120.0 * std::pow(summe / 120.0, 1.8) : 0.0;
  if (r < 29.9) {
    Brandtab_Print(datei, "%s╬HFehler:╬r R < %.0lf min !!\n", e, 30.0);
    return -1.0;
  }
  Brandtab_Print(datei,
                 "%sFeuerwiderstandsdauer R = 120%s((R╬\\┴,fi╬r+R╬\\a╬r+R╬\\l╬r+R╬\\b╬r+R╬\\n╬r)/"
                 "120)╬/1.8╬r = %.0lf min\n",
                 e, mal, r);
  int k = -1;
  // The last match wins as the durations ascend; 0.1 minute is allowed for rounding.
  for (int i = 0; i < kBrandKlassen; ++i)
    if (r >= kBrandtabDauer[i] - 0.1) k = i;
  if (k >= 0)
    Brandtab_Print(datei, "%s ê  Feuerwiderstandsklasse %s\n", e, kBrandtabNamenR[k]);
  else
    Brandtab_Print(datei, "%s╬HFehler:╬r Feuerwiderstandsklasse nicht ermittelbar !!\n", e);
  if (klasse) *klasse = k;
  return r;
}

// Inverts the column formula by trial, using that the resistance falls as the load level rises.
// Returns -1 if the class is not reached even without load. Classes outside 0..5 get a fixed value
// without any calculation.
double Calc_Zul_Ausnutzung_Brand(int kreis, double b, double h, double a, double l0_fi,
                                 int n_staebe, double as, double fyd, double fcd, double alpha_cc,
                                 int klasse) {
  if (klasse > 5) return 0.7;
  if (klasse < 0) return 0.72;
  const double dauer = kBrandtabDauer[klasse];
  // A failed check returns -1 minutes and so counts as not reached. The full duration is required
  // here, without the 0.1 minute margin of the class assignment.
  auto erreicht = [&](double mu) {
    return Calc_Feuerwiderstand_Stuetze(kreis, b, h, a, l0_fi, n_staebe, as, fyd, fcd, alpha_cc,
                                        mu, nullptr, nullptr, nullptr) >= dauer;
  };
  // Downwards in steps of 1/100 to the first level that reaches the class,
  // then upwards in steps of 1/1000 to the last one that still does.
  int hundertstel = 71;
  // For the column of the example above (R about 92 minutes at level 0.5) and class R 90, this
  // descends from 0.71 to 0.51, and the fine search then climbs to 0.517; at 0.518 the resistance
  // is just under 90 minutes.
  for (int i = 0; i < 1000 && hundertstel >= 0 && !erreicht(hundertstel / 100.0); ++i)
    --hundertstel;
  if (hundertstel < 0 || !erreicht(hundertstel / 100.0)) return -1.0;
  int tausendstel = hundertstel * 10;
  while (tausendstel < 1010 && erreicht((tausendstel + 1) / 1000.0)) ++tausendstel;
  return tausendstel / 1000.0;
}

// Returns the highest class whose width and axis distance are both met, or -1. Here b and a are
// compared directly with the table and must be in mm. If the lookup is refused, the outputs are
// not written; if merely no class is met, they are.
int Calc_Feuerwiderstandsklasse_Wand(int variante, int code, double mu_fi, int kind,
                                     double l0_fi, double as, double ac, int n_staebe, double b,
                                     double a, double* b_erf, double* a_erf, char* klassenname) {
  if (mu_fi < -0.001) return -1;
  double b_min[kBrandKlassen], a_min[kBrandKlassen];
  if (Get_Brand_Tabellenwerte(variante, code, kind, mu_fi, l0_fi, as, ac, n_staebe, b_min, a_min,
                              kBrandKlassen))
    return -1;
  int k = -1;
  // Looks at the width alone and does not stop at a gap. Code 522 at level 0.5 with b = 400 and a
  // = 40 finds R 180 (350 wide) although R 120 needs 450. The descent then drops R 180 for its
  // axis distance of 63 and R 120 for its width, and ends at R 90 with 400 and 38.
  for (int i = 0; i < kBrandKlassen; ++i)
    if (b_min[i] <= b + 0.1) k = i;
  // Downwards to the first class met in both values (the column tables ask
  // less size for some higher classes than for lower ones).
  while (k >= 0 && (a_min[k] > a + 0.01 || b_min[k] > b + 0.1)) --k;
  // When no class is met, the outputs show the requirements and name of the lowest class, so the
  // caller can see what is lacking; the return value stays -1.
  const int wert = std::max(k, 0);
  if (b_erf) *b_erf = std::floor(b_min[wert] + 0.5);
  if (a_erf) *a_erf = std::floor(a_min[wert] + 0.5);
  // The buffer must hold at least 8 characters: the longest names have 7, plus the terminator.
  if (klassenname) std::strcpy(klassenname, Brandtab_Namen(variante, code)[wert]);
  return k;
}

// Returns the highest load level, in steps of 1/100, at which the table check reaches the class.
// Gives -1 for a negative class, a table without load levels, or a class not reached at any level.
double Calc_Brand_Ausnutzung(int variante, int code, int kind, double l0_fi, double as,
                             double ac, int n_staebe, double b, double a, int klasse) {
  const double oben = Brandtab_Hoechste_Stufe(variante, code);
  if (oben <= 0.0 || klasse < 0) return -1.0;
  // Adding 0.5 guards the conversion to int against a product just below the whole number. Levels
  // the table refuses yield -1 and are passed over, so codes 35 and 36 start at 1.00 but return
  // 0.10 at most.
  for (int hundertstel = static_cast<int>(oben * 100.0 + 0.5); hundertstel >= 0; --hundertstel) {
    const double mu = hundertstel / 100.0;
    if (Calc_Feuerwiderstandsklasse_Wand(variante, code, mu, kind, l0_fi, as, ac, n_staebe, b, a,
                                         nullptr, nullptr, nullptr) >= klasse)
      return mu;
  }
  return -1.0;
}
