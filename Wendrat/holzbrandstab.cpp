/*
 * Carries a timber member through the fire design, from the charring depth to the reduced
 * strengths and stability factors. Calc_Holz_Abbrandtiefe turns a duration or a given depth into
 * t, d_char,n and d_ef, and Calc_Holz_Restquerschnitt turns those depths into sections and heated
 * perimeters. The strength, buckling and lateral buckling functions then scale table values by
 * k_fi and, for reduced properties, by the rule in Holzbrandstab_Regel. The caller passes results
 * from step to step; only the last d_ef and k_mod,fi are kept in module state, so their getters
 * are useful only after the matching calculation.
 */
#include "Wendrat/holzbrandstab.h"

#include <cmath>

#include "Wendrat/holzmaterial.h"
#include "Wendrat/holzstabil.h"
#include "itools/ioliwrt.h"
#include "itools/rounding.h"
#include "platform/vukstate.h"

namespace {

// One record serves the whole module. A calculation for the next member overwrites it, so the
// getters have to be read before that.
struct Brandzustand {
  double d_ef = -1.0;
  double k_mod_fi = -1.0;
} g_holzbrandstab;
// The constant exists for the side effect of its initialiser, which registers the reset at program
// start. The cast to void in Calc_Holz_Abbrandtiefe counts as its use.
const int kHolzbrandstabRegistered =
    Register_State_Reset([] { g_holzbrandstab = Brandzustand{}; });

// Rounding the difference to one decimal first keeps small numeric noise from changing the branch:
// 19.99 min already counts as 20.
bool Holzbrandstab_Unter20(double t) { return Round_Value(t - 20, 1) < 0; }

// The k_mod,fi rule with the divisor q; 0 without a residual area.
double Holzbrandstab_Regel(double q, double p, double a_r, double t) {
  // Written as a negated comparison so that NaN is caught as well as zero and negative areas,
  // before the division.
  if (!(a_r > 0)) return 0;
  // With q = 330, p = 0.44 and a_r = 0.0096, r is 0.139: the factor is 0.861 from 20 min on and
  // 0.931 at 10 min. The two forms meet at 20 min because 0.05 * 20 = 1.
  const double r = p / (q * a_r);
  return Holzbrandstab_Unter20(t) ? 1 - 0.05 * t * r : 1 - r;
}

// k_fi of EN 1995-1-2 Table 2.1.
double Holzbrandstab_kfi(int kind) {
  // Not interchangeable with Get_kfi: kind 13 gives 1.1 here and 1.0 there, and an unlisted kind
  // falls back to 1.25 here.
  switch (kind) {
    case 2: case 3: return 1.15;
    case 13: return 1.1;
    default: return 1.25;
  }
}

// Sets durch but never clears it, so one flag can gather the outcome of several dimensions. The
// caller has to start it at false.
double Holzbrandstab_Dim(double x, bool* durch) {
  const double r = Round_Value(x, 2);
  if (r < 0) {
    *durch = true;
    return 0.0001;
  }
  return r;
}

// E_0,05 (creep-reduced) and G_0,05 in kN/m²; false without values.
bool Holzbrandstab_Steif(int kind, int grade, double* e, double* g) {
  if (!Get_Holz_Steifigkeit(kind, grade, 6, 0, nullptr, nullptr, e, g)) return false;
  *e *= Holz_Stab_Kriechfaktor();
  return true;
}

}  // namespace

double Holz_Abbrandrate_Laubholz(double rho_k) {
  // The rounded difference lets a density a hair under the limit, such as 449.999, still count as
  // 450.
  return Round_Value(rho_k - 450, 2) >= 0 ? 0.55 : 0.7;
}

double Get_Holz_Abbrandrate(int kind, int nadelholz_rate, int grade) {
  switch (kind) {
    case 0: return 0.8;
    case 1: {
      if (nadelholz_rate) return 0.8;
      double rho = 0;
      Get_Holz_Rohdichte(1, grade, 0, &rho, nullptr);
      return Holz_Abbrandrate_Laubholz(rho);
    }
    case 2: case 3: return 0.7;
    default: return 1.0;
  }
}

double Calc_Holz_def(double d_char_n, double t) {
  // Both branches agree at 20 min, since 0.35 * 20 = 7, so the depth has no jump there.
  return d_char_n + (Holzbrandstab_Unter20(t) ? 0.35 * t : 7);
}

double Calc_Holz_kmodfi(double p, double a_r, double t) {
  // 330 is also the divisor for the tension strength, E and G below; bending uses 200 and
  // compression 125.
  return Holzbrandstab_Regel(330, p, a_r, t);
}

double Calc_Holz_kmodfi_2(double p, double a_r, double t) { return Calc_Holz_kmodfi(p, a_r, t); }

void Calc_Holz_Abbrandtiefe(FILE* file, const Holz_Brand_Holz* holz, const Holz_Branddaten* brand,
                            double* t_out, double* d_char_out, double* d_ef_out) {
  // Leaves the outputs and the stored d_ef as they were, so a caller cannot tell this case from
  // the results alone.
  if (!holz || !brand) return;
  const double beta = Get_Holz_Abbrandrate(holz->holzart, holz->nadelholz_rate, holz->klasse);
  double t, d_char;
  // Either the duration fixes the depth or the depth fixes the duration. A given 2.4 cm at 0.8
  // mm/min is 24 mm and so 30 min. The division is defined because the lowest rate is 0.55.
  if (brand->dauer_gegeben) {
    t = brand->t;
    d_char = beta * t;
  } else {
    d_char = brand->abbrand_cm * 10;
    t = d_char / beta;
  }
  // With reduced properties no extra layer is removed; the heat damage enters through k_mod,fi
  // instead. Adding both would count it twice.
  const double d_ef = brand->reduzierte_eigenschaften ? d_char : Calc_Holz_def(d_char, t);
  g_holzbrandstab.d_ef = d_ef;
  (void)kHolzbrandstabRegistered;
  if (t_out) *t_out = t;
  if (d_char_out) *d_char_out = d_char;
  if (d_ef_out) *d_ef_out = d_ef;
  // The state and the outputs are set before this point, so a run without a file gives the same
  // results as a printed one.
  if (!file) return;
  Oli_Print_Text(file, "╬bAbbrandtiefe");
  if (brand->dauer_gegeben)
    Oli_Print_Text(file, "Bemessungswert der ideellen Abbrandtiefe: d╬\\char,n╬r = %.0f mm", d_char);
  if (!brand->reduzierte_eigenschaften)
    Oli_Print_Text(file, "Ideelle Abbrandtiefe: d╬\\ef╬r = %.0f mm", d_ef);
}

double Get_Holz_def() { return g_holzbrandstab.d_ef; }

int Calc_Holz_Restquerschnitt(FILE* file, const Holz_Querschnitt* q, double d_char_n, double d_ef,
                              const Holz_Branddaten* brand, double* rest_1, double* rest_2,
                              double* rest_u, double* ideal_1, double* ideal_2, double* ideal_u,
                              double* e_1, double* e_2) {
  // Missing input returns 0, the same value as a section that is not burnt through, and writes no
  // output.
  if (!q || !brand) return 0;
  const double c = d_char_n / 1000, e = d_ef / 1000;
  bool durch = false;
  double r1, r2, ru, i1, i2, iu, ex1 = 0, ex2 = 0;
  const bool kreis = q->shape == 1;
  if (kreis) {
    // A circle chars all round with b as its diameter; the exposed sides in brand are not looked
    // at.
    const double rd = q->b - 2 * c, id = q->b - 2 * e;
    ru = rd < 0 ? 0.0001 : M_PI * rd;
    iu = id < 0 ? 0.0001 : M_PI * id;
    r1 = r2 = Holzbrandstab_Dim(rd, &durch);
    i1 = i2 = Holzbrandstab_Dim(id, &durch);
  } else {
    // The flags are reduced to 0 or 1 so that they can be added up as side counts. Sides 2 and 4
    // shorten b, sides 1 and 3 shorten h. For 0.2 x 0.3 m with c = 0.024 and sides 1, 2 and 4
    // exposed, the rest is 0.152 x 0.276 m and ru = 0.152 + 2 * 0.276 = 0.704 m. Perimeters use
    // these unrounded lengths.
    const int s1 = brand->seite[0] != 0, s2 = brand->seite[1] != 0;
    const int s3 = brand->seite[2] != 0, s4 = brand->seite[3] != 0;
    const double rb1 = q->b - c * (s2 + s4), rb2 = q->h - c * (s1 + s3);
    const double ib1 = q->b - e * (s2 + s4), ib2 = q->h - e * (s1 + s3);
    ru = (s1 + s3) * rb1 + (s2 + s4) * rb2;
    iu = (s1 + s3) * ib1 + (s2 + s4) * ib2;
    if (rb1 < 0 || rb2 < 0) ru = 0.0001;
    if (ib1 < 0 || ib2 < 0) iu = 0.0001;
    // One-sided charring moves the centre by half the lost depth, taken from the section that the
    // chosen method works with. Equal exposure of opposite sides cancels out; otherwise side 3 or
    // 4 gives the negative sign.
    const double f = (brand->reduzierte_eigenschaften ? c : e) / 2;
    ex1 = s2 == s4 ? 0 : s4 ? -f : f;
    ex2 = s1 == s3 ? 0 : s3 ? -f : f;
    r1 = Holzbrandstab_Dim(rb1, &durch);
    r2 = Holzbrandstab_Dim(rb2, &durch);
    // The ideal dimensions feed the same flag, so the function also returns 1 when only the ideal
    // section is used up.
    i1 = Holzbrandstab_Dim(ib1, &durch);
    i2 = Holzbrandstab_Dim(ib2, &durch);
  }
  if (rest_1) *rest_1 = r1;
  if (rest_2) *rest_2 = r2;
  if (rest_u) *rest_u = ru;
  if (ideal_1) *ideal_1 = i1;
  if (ideal_2) *ideal_2 = i2;
  if (ideal_u) *ideal_u = iu;
  if (e_1) *e_1 = ex1;
  if (e_2) *e_2 = ex2;
  if (file) {
    Oli_Print_Text(file, "╬bRechnerische Abmessungen im Brandfall");
    if (kreis) {
      Oli_Print_Text(file, "Restquerschnitt: d╬\\Rest╬r = %.1f cm", r1 * 100);
      if (!brand->reduzierte_eigenschaften)
        Oli_Print_Text(file, "Ideeller Querschnitt: d╬\\ideell╬r = %.1f cm", i1 * 100);
    } else {
      Oli_Print_Text(file, "Restquerschnitt: b╬\\y,Rest╬r/b╬\\z,Rest╬r = %.1f/%.1f cm", r1 * 100,
                     r2 * 100);
      if (!brand->reduzierte_eigenschaften)
        Oli_Print_Text(file, "Ideeller Querschnitt: b╬\\y,ideell╬r/b╬\\z,ideell╬r = %.1f/%.1f cm",
                       i1 * 100, i2 * 100);
    }
  }
  return durch ? 1 : 0;
}

void Calc_Holz_Festigkeiten_Brand(FILE* file, int querschnittsmethode, double /*unbenutzt*/,
                                  double a_r, double p, double t, int kind, int grade,
                                  double* f_m, double* f_t, double* f_c) {
  double fm = 0, ft = 0, fc = 0;
  // When the lookup fails, the outputs keep their old values and nothing is printed.
  if (!Get_Holz_Kennwerte(kind, grade, 1, 6, 0, 0, &fm, &ft, &fc, nullptr, nullptr, nullptr))
    return;
  const double kfi = Holzbrandstab_kfi(kind);
  fm *= kfi;
  ft *= kfi;
  fc *= kfi;
  // For p = 0.704 and a_r = 0.04195 from 20 min on, the factors are 0.916 in bending, 0.949 in
  // tension and 0.866 in compression.
  if (!querschnittsmethode) {
    fm *= Holzbrandstab_Regel(200, p, a_r, t);
    ft *= Holzbrandstab_Regel(330, p, a_r, t);
    fc *= Holzbrandstab_Regel(125, p, a_r, t);
  }
  if (f_m) *f_m = fm;
  if (f_t) *f_t = ft;
  if (f_c) *f_c = fc;
  if (!file) return;
  Oli_Print_Text(file, "╬bBemssungswerte der Festigkeiten");
  Oli_Print_Text(file, "f╬\\m,d,fI╬r  = %.2f N/mm² (Biegung)", fm * 0.001);
  Oli_Print_Text(file, "f╬\\t,0,d,fI╬r = %.2f N/mm² (Zug in Faserricht.)", ft * 0.001);
  Oli_Print_Text(file, "f╬\\c,0,d,fi╬r = %.2f N/mm² (Druck in Faserricht.)", fc * 0.001);
}

double Calc_Holz_kc_Brand(FILE* file, int querschnittsmethode, int kreis, double a, double andere,
                          double p, int kind, int grade, double l_ef, double t, char achse) {
  double fc = 0, e = 0, g = 0;
  if (!Get_Holz_Kennwerte(kind, grade, 1, 6, 0, 0, nullptr, nullptr, &fc, nullptr, nullptr,
                          nullptr) ||
      !Holzbrandstab_Steif(kind, grade, &e, &g))
    return 0;
  const double kfi = Holzbrandstab_kfi(kind);
  fc *= kfi;
  e *= kfi;
  if (!querschnittsmethode) {
    // a is the dimension in the buckling direction. For a circle it is the diameter and andere is
    // ignored.
    const double a_r = kreis ? M_PI * a * a / 4 : a * andere;
    fc *= Holzbrandstab_Regel(125, p, a_r, t);
    e *= Holzbrandstab_Regel(330, p, a_r, t);
  }
  // Strength and stiffness go on in kN/m² here, whereas Calc_Holz_kcrit_Brand converts to N/mm²
  // before its call.
  return Holz_Stabil_kc(file, kreis, a, kind, fc, e, l_ef, achse);
}

void Calc_Holz_kc_yz_Brand(FILE* file, int querschnittsmethode, int form, double a_z, double a_y,
                           double p, int kind, int grade, double t, double l_ef_z, double l_ef_y,
                           double* k_c_y, double* k_c_z) {
  const int kreis = form == 1;
  // Both axes are first computed without a file, because the layout of the printout depends on
  // comparing the results. Each axis passes its own dimension first and the other one second.
  const double ky = Calc_Holz_kc_Brand(nullptr, querschnittsmethode, kreis, a_y, a_z, p, kind,
                                       grade, l_ef_y, t, 'y');
  const double kz = Calc_Holz_kc_Brand(nullptr, querschnittsmethode, kreis, a_z, a_y, p, kind,
                                       grade, l_ef_z, t, 'z');
  if (k_c_y) *k_c_y = ky;
  if (k_c_z) *k_c_z = kz;
  if (!file) return;
  // One common paragraph with a blank axis name is enough only if the factors agree to three
  // decimals and the lengths to two.
  if (Round_Value(std::fabs(ky - kz), 3) != 0 || Round_Value(std::fabs(l_ef_z - l_ef_y), 2) != 0) {
    Calc_Holz_kc_Brand(file, querschnittsmethode, kreis, a_y, a_z, p, kind, grade, l_ef_y, t, 'y');
    Oli_Advance_Lines(file, 0.3);
    Calc_Holz_kc_Brand(file, querschnittsmethode, kreis, a_z, a_y, p, kind, grade, l_ef_z, t, 'z');
  } else {
    Calc_Holz_kc_Brand(file, querschnittsmethode, kreis, a_y, a_z, p, kind, grade, l_ef_y, t, ' ');
  }
}

double Calc_Holz_kcrit_Brand(FILE* file, int querschnittsmethode, int kreis, double h, double b,
                             double p, int kind, int grade, double l_ef, double faktor, double t) {
  double fm = 0, e = 0, g = 0;
  if (!Get_Holz_Kennwerte(kind, grade, 1, 6, 0, 0, &fm, nullptr, nullptr, nullptr, nullptr,
                          nullptr) ||
      !Holzbrandstab_Steif(kind, grade, &e, &g))
    return 0;
  const double kfi = Holzbrandstab_kfi(kind);
  fm *= kfi;
  e *= kfi;
  g *= kfi;
  if (!querschnittsmethode) {
    const double a_r = kreis ? M_PI * h * h / 4 : h * b;
    fm *= Holzbrandstab_Regel(200, p, a_r, t);
    e *= Holzbrandstab_Regel(330, p, a_r, t);
    g *= Holzbrandstab_Regel(330, p, a_r, t);
  }
  // faktor scales the bending strength alone. b comes before h here, the reverse of this
  // function's own order.
  return Holz_Stabil_kcrit(file, b, h, fm * 0.001 * faktor, e * 0.001, g * 0.001, l_ef);
}

void Set_Holz_kmodfi(int querschnittsmethode, double p, double a_r, double t) {
  // The cross-section method stores 1.0, since the smaller ideal section already covers the loss.
  g_holzbrandstab.k_mod_fi = querschnittsmethode ? 1.0 : Holzbrandstab_Regel(330, p, a_r, t);
}

double Get_Holz_kmodfi() { return g_holzbrandstab.k_mod_fi; }
