/*
 * Computes how far slenderness reduces the strength of a timber member in compression and bending,
 * and how much it may deflect. The Calc_ functions fetch the material values through
 * Holzstabil_Werte and hand them to Holz_Stabil_kc or Holz_Stabil_kcrit, which do the arithmetic
 * and print the paragraph. A null file means calculating silently. The deflection limits stand
 * apart: they depend on the active EC5 parameter set and the global column length, not on the
 * material.
 */
#include "Wendrat/holzstabil.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Wendrat/holzformeln.h"
#include "Wendrat/holzmaterial.h"
#include "Wendrat/holzmodus.h"
#include "Wendrat/holzstab.h"
#include "itools/ioliwrt.h"
#include "itools/rounding.h"
#include "nad/nadec5.h"

double Holz_Stabil_kc(FILE* file, int kreis, double a, int kind, double f_c0, double e_05,
                      double l_ef, char achse) {
  // The negated comparisons also turn NaN away, so the divisions below start from positive
  // numbers.
  if (!(a > 0) || !(f_c0 > 0) || !(e_05 > 0)) return 0;
  const double beta_c = kind == 0 || kind == 1 ? 0.2 : 0.1;
  // Radius of gyration: a/4 for a circle, a/√12 for a rectangle. A side of 0.2 m gives i = 0.0578
  // m, and l_ef = 3 m then gives a slenderness of about 51.9.
  const double i = kreis ? a / 4 : 0.289 * a;
  const double lambda = l_ef / i;
  const double lambda_rel = Calc_Knick_lambda_rel(lambda, f_c0, e_05);
  const double k = Calc_Knick_k(beta_c, lambda_rel);
  const double k_c = Calc_Knick_kc(k, lambda_rel);
  if (file) {
    char s1[3] = "", s2[2] = "";
    // A blank axis leaves both suffixes empty, so one paragraph can stand for both axes.
    if (achse != ' ') {
      std::snprintf(s1, sizeof(s1), ",%c", achse);
      std::snprintf(s2, sizeof(s2), "%c", achse);
      Oli_Print_Text(file, "╬bKnickbeiwert für Biegung um die %c-Achse", achse);
    } else {
      Oli_Print_Text(file, "╬bKnickbeiwert");
    }
    Oli_Print_Text(file,
                   "eff. Länge l╬\\ef╬r = %.2f m ê ┼ = %.2f, ┼╬\\rel%s╬r = %.3f, k%s = %.3f ê "
                   "k╬\\c%s╬r = %.3f",
                   l_ef, lambda, s1, lambda_rel, s2, k, s1, k_c);
  }
  return k_c;
}

double Holz_Stabil_kcrit(FILE* file, double b, double h, double f, double e_05, double g_05,
                         double l_ef) {
  // Rounding puts the limit near 0.015 m: b = 0.014 leaves 0.004, which rounds to 0, while 0.016
  // rounds up to 0.01. The return comes before any output.
  if (Round_Value(b - 0.01, 2) <= 0) return 0;
  double sigma = 0;
  if (b > 0 && h >= 0) {
    const double I_z = b * b * b * h / 12;
    const double I_tor = Holz_Stab_Torsionskonstante(b, h);
    const double W_y = b * h * h / 6;
    // The metres cancel (m⁴ over m · m³), so sigma keeps the N/mm² of E and G and can be compared
    // with f.
    sigma = M_PI * std::sqrt(e_05 * I_z * g_05 * I_tor) / (l_ef * W_y);
  }
  // A height of 0 leads to 0/0 here. Setting sigma to 0 sends that case to k_crit = 0 instead of
  // passing NaN on.
  if (std::isnan(sigma)) sigma = 0;
  const double lambda2 = sigma > 0 ? f / sigma : 0;
  const double lambda = std::sqrt(lambda2);
  // The branches compare the squared slenderness, so 0.5625 is 0.75². With f = sigma = 24 the
  // slenderness is 1 and k_crit = 1.56 - 0.75 = 0.81. At 1.4 the last two branches nearly meet,
  // with 0.51 on both sides.
  double k_crit;
  if (sigma <= 0)
    k_crit = 0;  // no critical stress: no resistance against tipping
  else if (lambda2 <= 0.5625)
    k_crit = 1;
  else if (lambda2 <= 1.4 * 1.4)
    k_crit = 1.56 - 0.75 * lambda;
  else
    k_crit = 1 / lambda2;
  if (file) {
    Oli_Print_Text(file, "╬bKippbeiwert");
    Oli_Print_Text(file,
                   "eff. Länge l╬\\ef╬r = %.2f m ê ╠╬\\m,crit╬r = %.2f N/mm², ┼╬\\rel,m╬r = %.3f ê "
                   "k╬\\crit╬r = %.3f",
                   l_ef, sigma, lambda, k_crit);
  }
  return k_crit;
}

namespace {

// f_c,0,k and the creep-reduced E_0,05 (kN/m²); false when the material
// has none.
bool Holzstabil_Werte(int kind, int grade, double* f_c0, double* f_m, double* e_05,
                      double* g_05) {
  double fm = 0, fc = 0, e = 0, g = 0;
  if (!Get_Holz_Kennwerte(kind, grade, 1, 6, 0, 0, &fm, nullptr, &fc, nullptr, nullptr, nullptr))
    return false;
  if (!Get_Holz_Steifigkeit(kind, grade, 6, 0, nullptr, nullptr, &e, &g)) return false;
  // Nothing is written until both lookups have succeeded, so after a false return the caller's
  // variables hold no values.
  if (f_c0) *f_c0 = fc;
  if (f_m) *f_m = fm;
  // The creep factor applies to E alone; G goes out as it was looked up.
  if (e_05) *e_05 = e * Holz_Stab_Kriechfaktor();
  if (g_05) *g_05 = g;
  return true;
}

}  // namespace

double Calc_Holz_kc(FILE* file, int kreis, double a, int kind, int grade, double l_ef,
                    char achse) {
  double f_c0, e_05;
  if (!Holzstabil_Werte(kind, grade, &f_c0, nullptr, &e_05, nullptr)) return 0;
  // Both values stay in kN/m², because Holz_Stabil_kc only needs them in the same unit.
  return Holz_Stabil_kc(file, kreis, a, kind, f_c0, e_05, l_ef, achse);
}

// Mind the order: the inputs list z before y, the outputs y before z. Both factors are first
// calculated silently, since the choice between one and two paragraphs depends on comparing them.
void Calc_Holz_kc_yz(FILE* file, int kreis, double a_z, double a_y, int kind, int grade,
                     double l_ef_z, double l_ef_y, double* k_c_y, double* k_c_z) {
  const double ky = Calc_Holz_kc(nullptr, kreis, a_y, kind, grade, l_ef_y, 'y');
  const double kz = Calc_Holz_kc(nullptr, kreis, a_z, kind, grade, l_ef_z, 'z');
  if (k_c_y) *k_c_y = ky;
  if (k_c_z) *k_c_z = kz;
  if (!file) return;
  // Equal means equal as printed: k_c to three decimals and the effective length to two. A
  // difference in either one is enough for separate paragraphs.
  if (Round_Value(std::fabs(ky - kz), 3) != 0 || Round_Value(std::fabs(l_ef_z - l_ef_y), 2) != 0) {
    Calc_Holz_kc(file, kreis, a_y, kind, grade, l_ef_y, 'y');
    Oli_Advance_Lines(file, 0.3);
    Calc_Holz_kc(file, kreis, a_z, kind, grade, l_ef_z, 'z');
  } else {
    Calc_Holz_kc(file, kreis, a_y, kind, grade, l_ef_y, ' ');
  }
}

double Calc_Holz_kcrit(FILE* file, double b, double h, int kind, int grade, double l_ef,
                       double faktor) {
  double f_m, e_05, g_05;
  if (!Holzstabil_Werte(kind, grade, nullptr, &f_m, &e_05, &g_05)) return 0;
  if (kind == 2 || kind == 3) {
    const EC5_Params* set = Aktiver_EC5_Parametersatz();
    // G stands under the root of the critical stress, so a factor of 1.44 would raise that stress
    // by 1.2. Without an active set G stays unchanged.
    g_05 *= set ? set->ltb_glulam_factor : 1.0;
  }
  // Converts kN/m² to the N/mm² that Holz_Stabil_kcrit expects and prints.
  return Holz_Stabil_kcrit(file, b, h, f_m * 0.001 * faktor, e_05 * 0.001, g_05 * 0.001, l_ef);
}

void Get_Holz_Durchbiegungsgrenzen(FILE* file, double l_v, double* w_inst, double* w_fin,
                                   double* w_net_fin) {
  const double l = Global_VankiData().columnLength;
  const bool krag = Round_Value(std::fabs(l_v - 2 * l), 3) == 0;
  // Without an active set the recommended divisors of EN 1995-1-1 Table 7.2.
  const EC5_Params standard;
  // The fallback object lives until the function ends, so the pointer to it stays valid for all
  // reads below.
  const EC5_Params* set = Aktiver_EC5_Parametersatz();
  if (!set) set = &standard;
  const int spalte = krag ? 1 : 0;
  // Rows are w_inst, w_fin and w_net,fin; column 1 holds the cantilever values. The results are
  // divisors of the length, not deflections.
  const double inst = set->deflection_limits[0][spalte];
  const double fin = set->deflection_limits[1][spalte];
  const double net = set->deflection_limits[2][spalte];
  if (w_inst) *w_inst = inst;
  if (w_fin) *w_fin = fin;
  if (w_net_fin) *w_net_fin = net;
  if (!file) return;
  char zeile[201];
  double laenge;
  int n;
  if (krag) {
    // A cantilever is checked with its real length: L = 3 m and L_v = 6 m give 3000 mm, not 6000.
    laenge = l * 1000;
    n = std::snprintf(zeile, sizeof(zeile), "╬bZulässige Endverformung╬r für eine Kragstütze: ");
  } else if (Round_Value(std::fabs(l_v - l), 3) != 0) {
    laenge = l_v * 1000;
    n = std::snprintf(zeile, sizeof(zeile),
                      "╬bZulässige Endverformung╬r bei eine Vergleichslänge von L╬\\v╬r = %.0f mm: ",
                      laenge);
  } else {
    laenge = l_v * 1000;
    n = std::snprintf(zeile, sizeof(zeile), "╬bZulässige Endverformung╬r für eine Pendelstuetze: ");
  }
  // snprintf returns the length it needed, which can exceed the buffer. The test keeps the write
  // position inside the buffer and the remaining size positive.
  if (n >= 0 && n < static_cast<int>(sizeof(zeile)))
    std::snprintf(zeile + n, sizeof(zeile) - n, "zul w╬\\fin╬r = %.0f/%.0f = %.1f mm", laenge, fin,
                  fin != 0 ? laenge / fin : 0.0);
  Oli_Print_Text(file, "%s", zeile);
}
