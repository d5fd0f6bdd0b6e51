/*
 * Works out stiffness reductions, section values, strengths and correction factors of a timber
 * member and prints them when the caller passes a file. File-local helpers hold the creep, torsion
 * and height formulas; the public functions add the text and the optional result pointers. The
 * creep factor reads material, service class and switch from the global member record at call
 * time, so that record must be filled first, while strengths and moduli are looked up by the kind
 * and grade passed in. Crack and shape factors depend on the active annex or parameter set
 * instead.
 */
#include "Wendrat/holzstab.h"

#include <algorithm>
#include <cmath>

#include "Wendrat/holzfaktoren.h"
#include "Wendrat/holzmaterial.h"
#include "Wendrat/holzmodus.h"
#include "itools/ioliwrt.h"
#include "itools/oliheads.h"
#include "itools/olinotat.h"
#include "itools/rounding.h"
#include "nad/nadec5.h"

namespace {

double Holzstab_Kriechen() {
  const VankiData& s = Global_VankiData();
  if (!s.nwHolz.creep || s.nwHolz.serviceClass <= 1) return 1.0;
  double kdef = 0;
  // kdef stays 0, and the factor 1.0, if the lookup writes nothing. A k_def of 0.8 gives 1/1.8 =
  // 0.556.
  Get_Holz_kdef(s.qHolz.materialKind, s.qHolz.gradeIndex, s.nwHolz.serviceClass, &kdef);
  return 1.0 / (1.0 + kdef);
}

// Saint-Venant torsion constant of a rectangle.
double Holzstab_It(double b, double h) {
  if (b <= 0 || h < 0) return 0;
  const double gross = std::max(b, h), klein = std::min(b, h);
  // Catches h = 0, which passes the test above and would otherwise be a division by zero in n.
  if (klein <= 0) return 0;
  const double n = gross / klein;
  // A square (n = 1) gives k = 1 - 0.63 + 0.052 = 0.422. At n = 4 the last term is only about
  // 0.00005, so dropping it beyond that leaves no noticeable step.
  const double k = n <= 4 ? 1 - 0.63 / n + 0.052 / std::pow(n, 5) : 1 - 0.63 / n;
  return k / 3 * gross * klein * klein * klein;
}

// k_h of one dimension against its limit in mm.
double Holzstab_kh(int kind, double x) {
  double grenze, basis, exponent, kappe;
  if (kind == 0 || kind == 1) {
    // grenze in mm and basis in m are the same limit, one for the comparison and one for the
    // quotient, so they must change together.
    grenze = 150, basis = 0.15, exponent = 0.2, kappe = 1.3;
  } else if (kind == 2 || kind == 3) {
    grenze = 600, basis = 0.6, exponent = 0.1, kappe = 1.1;
  } else {
    return 1;
  }
  // The difference is rounded before the test: 149.96 mm counts as 150 mm and gets 1, while 149.9
  // mm still gets an increase.
  if (Round_Value(x * 1000 - grenze, 1) >= 0) return 1;
  if (x <= 0) return kappe;  // no finite power for it
  // The cap governs solid timber below about 40 mm and glulam below about 231 mm.
  return std::min(std::pow(basis / x, exponent), kappe);
}

}  // namespace

double Holz_Stab_Torsionskonstante(double b, double h) { return Holzstab_It(b, h); }

double Holz_Stab_Kriechfaktor() { return Holzstab_Kriechen(); }

double Get_Holz_Kriechfaktor(FILE* file, int level) {
  const double faktor = Holzstab_Kriechen();
  const VankiData& s = Global_VankiData();
  // Same condition as in Holzstab_Kriechen; if the two drift apart, the text no longer matches the
  // factor returned.
  if (!s.nwHolz.creep || s.nwHolz.serviceClass <= 1) return faktor;
  if (file) {
    Oli_Print_Heading(file, level, "Kriechen");
    // The number returned here fills the [%d] of the next paragraph, so the reference has to be
    // added first.
    const int n = Oli_Add_Reference(
        "DIN EN 1995-1-1/NA: Mationaler Anhang - National festgelegte. Parameter - Eurocode 5: "
        "Teil 1-1, Aug. 2013");
    Oli_Print_Table_Line(file,
                         "Berücksichtigung des zeitabhängigenverhaltens von Druckstützen mit "
                         "großen Anteilen von ständiger Last, entspr. [%d], Abschn. NCI NA.5.9",
                         n);
    Oli_Advance_Lines(file, 0.3);
    Oli_Print_Text(file,
                   "Die Steifigkeit wird für die Berechnung mit dem Faktor 1/(1+k╬\\def╬r) = %.2f "
                   "reduziert.",
                   faktor);
    Oli_Advance_Lines(file, 0.5);
  }
  return faktor;
}

void Calc_Holz_Querschnittswerte(FILE* file, const Holz_Querschnitt* q, double* a, double* i_y,
                                 double* i_z, double* I_y, double* I_z, double* I_t) {
  if (!q) return;
  double A, iy, iz, wy, wz, Iy, Iz, It;
  const bool kreis = q->shape == 1;
  if (kreis) {
    // For a circle b holds the diameter and h is not read.
    const double d = q->b;
    A = M_PI * d * d / 4;
    iy = iz = d / 4;
    wy = wz = M_PI * d * d * d / 32;
    Iy = Iz = M_PI * std::pow(d, 4) / 64;
    It = 0;
  } else {
    const double b = q->b, h = q->h;
    A = b * h;
    // 0.289 is 1/sqrt(12) rounded, so i differs slightly from sqrt(I/A). The y axis goes with h,
    // the z axis with b.
    iy = 0.289 * h;
    iz = 0.289 * b;
    wy = b * h * h / 6;
    wz = h * b * b / 6;
    Iy = b * h * h * h / 12;
    Iz = h * b * b * b / 12;
    It = Holzstab_It(b, h);
  }
  if (a) *a = A;
  if (i_y) *i_y = iy;
  if (i_z) *i_z = iz;
  if (I_y) *I_y = Iy;
  if (I_z) *I_z = Iz;
  if (I_t) *I_t = It;
  if (!file) return;
  Oli_Print_Text(file, "╬bQuerschnittskennwerte");
  // The factors turn m into cm by power: 1e4 for areas, 1e6 for section moduli, 1e8 for I_T. A
  // section of 0.10 x 0.30 m prints A = 300.0.
  Oli_Print_Text(file, "A = %.1f cm²", A * 1e4);
  Oli_Print_Text(file, "i╬\\r,y╬r/i╬\\r,z╬r = %.2f/%.2f cm", iy * 100, iz * 100);
  Oli_Print_Text(file, "W╬\\y╬r/W╬\\z╬r = %.1f/%.1f cm\xFA", wy * 1e6, wz * 1e6);
  if (!kreis) Oli_Print_Text(file, "I╬\\T╬r = %.1f cm╬/4", It * 1e8);
}

void Print_Holz_Festigkeiten(FILE* file, int kind, int grade, double* f_m, double* f_t,
                             double* f_c, double* f_v) {
  double fm = 0, ft = 0, fc = 0, fv = 0;
  if (!Get_Holz_Kennwerte(kind, grade, 1, 6, 0, 0, &fm, &ft, &fc, &fv, nullptr, nullptr)) return;
  if (f_m) *f_m = fm;
  if (f_t) *f_t = ft;
  if (f_c) *f_c = fc;
  if (f_v) *f_v = fv;
  if (!file) return;
  Oli_Print_Text(file, "╬bFestigkeitskennwerte");
  Oli_Print_Text(file, "f╬\\m,k╬r  = %.2f N/mm² (Biegung)", fm * 0.001);
  Oli_Print_Text(file, "f╬\\t,0,k╬r = %.2f N/mm² (Zug in Faserricht.)", ft * 0.001);
  Oli_Print_Text(file, "f╬\\c,0,k╬r = %.2f N/mm² (Druck in Faserricht.)", fc * 0.001);
  Oli_Print_Text(file, "f╬\\v,k╬r  = %.2f N/mm² (Schub)", fv * 0.001);
}

void Get_Holz_Steifigkeit_005(FILE* file, int kind, int grade, double* e_05, double* g_05) {
  double e = 0, g = 0;
  if (!Get_Holz_Steifigkeit(kind, grade, 6, 0, nullptr, nullptr, &e, &g)) return;
  if (file) {
    Oli_Print_Text(file, "╬bSteifigkeitskennwerte╬r (5%%%%-Quantilwert)");
    Oli_Print_Text(file, "E╬\\005╬r  = %.2f N/mm² (E-Modul in Faserricht.)", e * 0.001);
    Oli_Print_Text(file, "G╬\\005╬r  = %.2f N/mm² (Schubmodul)", g * 0.001);
  }
  // Reduced only after printing: 7333.33 N/mm² appears in the list, while e_05 receives
  // 7333333/1.8 = 4074074 kN/m² for k_def 0.8. G is not reduced.
  if (Global_VankiData().nwHolz.creep) e *= Holzstab_Kriechen();
  if (e_05) *e_05 = e;
  if (g_05) *g_05 = g;
}

// Creep is not applied to the mean values, whatever the switch says.
void Get_Holz_Steifigkeit_Mean(FILE* file, int kind, int grade, double* e_mean, double* g_mean) {
  double e = 0, g = 0;
  if (!Get_Holz_Steifigkeit(kind, grade, 6, 0, &e, &g, nullptr, nullptr)) return;
  if (e_mean) *e_mean = e;
  if (g_mean) *g_mean = g;
  if (!file) return;
  Oli_Print_Text(file, "╬bSteifigkeitskennwerte╬r (Mittelwerte)");
  Oli_Print_Text(file, "E╬\\0,mean╬r  = %.2f N/mm² (E-Modul in Faserricht.)", e * 0.001);
  Oli_Print_Text(file, "G╬\\0,mean╬r  = %.2f N/mm² (Schubmodul)", g * 0.001);
}

void Calc_Holz_kh(FILE* file, int keine_erhoehung, int kind, double b, double h, double* k_h_y,
                  double* k_h_z, double* k_h_t) {
  double ky = 1, kz = 1;
  if (!keine_erhoehung) {
    ky = Holzstab_kh(kind, h);
    kz = Holzstab_kh(kind, b);
  }
  // Solid timber with b = 0.15 and h = 0.12 has ky = 1.046 and kz = 1, so kt is 1.
  const double kt = std::min(ky, kz);
  if (k_h_y) *k_h_y = ky;
  if (k_h_z) *k_h_z = kz;
  if (k_h_t) *k_h_t = kt;
  if (!file) return;
  Oli_Print_Text(file, "╬bErhöhungsfaktoren Biege- und Zugfestigkeit ");
  // Compared to the three decimals printed, so the short line appears when both factors would read
  // the same.
  if (Round_Value(std::fabs(ky - kz), 3) != 0)
    Oli_Print_Text(file, "k╬\\h,y╬r/k╬\\h,z╬r = %.3f/%.3f, k╬\\h,t╬r = %.3f (Höhenbeiwert)", ky, kz,
                   kt);
  else
    Oli_Print_Text(file, "k╬\\h╬r = k╬\\h,t╬r = %.3f (Höhenbeiwert)", ky);
}

double Get_Holz_km(FILE* file, int anderer_querschnitt) {
  const double km = anderer_querschnitt ? 1.0 : 0.7;
  if (file) {
    Oli_Print_Text(file, "╬bVerteilungsbeiwert Biegespannung");
    Oli_Print_Text(file, "k╬\\m╬r =  %.1f (Formbeiwert)", km);
  }
  return km;
}

// f_vk must be in N/mm², but Print_Holz_Festigkeiten returns kN/m²: 4000 has to arrive as 4.0 to
// give 2.0/4.0 = 0.5.
double Get_Holz_kcr(FILE* file, int kind, double f_vk) {
  // An annex with German rules fixes k_cr by kind whatever the library's
  // set holds; without one the set's two factors apply.
  double kcr = 1.0;
  if (Get_NAD_Variant() != 0) {
    // Without a shear strength the quotient falls back to the hardwood value
    // rather than to infinity.
    switch (static_cast<unsigned>(kind)) {
      case 1: kcr = 0.67; break;
      case 0: kcr = f_vk > 0 ? 2.0 / f_vk : 0.67; break;
      case 2:
      case 3: kcr = f_vk > 0 ? 2.5 / f_vk : 0.67; break;
      // Negative kinds become large numbers through the unsigned cast and end here as well.
      default: kcr = 1.0; break;
    }
  } else if (const EC5_Params* set = Aktiver_EC5_Parametersatz()) {
    kcr = kind >= 0 && kind <= 3 ? set->kcr_solid : set->kcr_other;
  }
  if (file) {
    Oli_Print_Text(file, "╬bRissfaktor für die Schubbeanspruchung");
    Oli_Print_Text(file, "k╬\\cr╬r = %.3f", kcr);
  }
  return kcr;
}

double Get_Holz_kshape(int shape, double b, double h) {
  if (shape == 1) return 1.2;
  if (shape != 0) return 1.0;
  // Takes the annex's own set, not the library's active set that Get_Holz_kcr falls back on.
  const EC5_Params* set = Get_NAD_EC5();
  if (!set) return 1.0;
  const double klein = std::min(b, h);
  if (klein <= 0) return set->kshape_max;
  // Using max over min makes b and h interchangeable. With factor 0.15 and limit 2.0, 0.10 x 0.30
  // m gives 1 + 0.15 * 3 = 1.45.
  return std::min(set->kshape_max, 1 + set->kshape_factor * std::max(b, h) / klein);
}
