/*
 * Supplies the factors and design strengths for timber checks. Functions that depend on the
 * national annex fetch the active parameter set on every call and have a fallback when there is
 * none. Table strengths come in kN/m² through Festigkeit, are brought to N/mm² with 0.001 and, for
 * design values, multiplied by x and divided by y, which must not be zero. Get_kc_Material picks
 * the curve and table columns for a material and passes the values to Get_kc. Nothing is stored
 * between calls; Add_Schichtstreifen builds up its sums in the caller's variables.
 */
#include "Wendrat/holzfaktoren.h"

#include <algorithm>
#include <cmath>

#include "Wendrat/holzmodus.h"
#include "Wendrat/vmart.h"
#include "nad/nadec3.h"
#include "nad/nadec5.h"

namespace {

constexpr double kEinsDurchPi = 0.318309886183769708;

// One strength of the tables (kN/m²) for service class sc and stress
// direction: which = 0 f_m, 1 f_t, 2 f_c, 3 f_v; 0 when the tables have none.
double Festigkeit(int kind, int klasse, int sc, int richtung, double b, double h, int which) {
  // The zeros are what the caller gets if the lookup writes nothing. which indexes this array
  // unchecked, so it has to be 0 to 3.
  double f[4] = {0, 0, 0, 0};
  Get_Holz_Kennwerte(kind, klasse, sc, richtung, b, h, which == 0 ? &f[0] : nullptr,
                     which == 1 ? &f[1] : nullptr, which == 2 ? &f[2] : nullptr,
                     which == 3 ? &f[3] : nullptr, nullptr, nullptr);
  return f[which];
}

// Factor of tension members in one-sided connections.
double Anschlussfaktor(int art, int vorgebohrt) {
  const EC5_Params* nad = Aktiver_EC5_Parametersatz();
  // Without a parameter set the reduction still applies; only a set that switches the rule off
  // gives 1.
  if (nad && !nad->na_tension_connections) return 1;
  if (art == kVmKlammer || art == kVmStabduebel || (vorgebohrt && Is_Nagel(art))) return 0.4;
  return 2.0 / 3.0;
}

// Torsion constant factor a of a rectangle with side ratio r.
double Torsionsbeiwert(double r) {
  constexpr double kR[] = {1.0, 1.25, 1.5, 2.0, 3.0, 4.0, 6.0, 10.0, 1000};
  constexpr double kA[] = {0.14, 0.171, 0.196, 0.229, 0.263, 0.281, 0.299, 0.313, 0.333};
  // Finds the first table ratio above r and interpolates linearly. For r = 1.75 that is halfway
  // between 0.196 and 0.229, so 0.2125. Starting at 1 keeps i - 1 valid, and r should be at least
  // 1, because smaller ratios would be extrapolated.
  for (int i = 1; i < 9; ++i) {
    if (kR[i] > r) {
      return kA[i - 1] + (kA[i] - kA[i - 1]) * (r - kR[i - 1]) / (kR[i] - kR[i - 1]);
    }
  }
  return kA[8];
}

}  // namespace

double Get_GammaM_Material(int kind, int faser_variante, int aussergewoehnlich) {
  const EC5_Params* nad = Aktiver_EC5_Parametersatz();
  // The accidental case is decided before the material, so all kinds share one factor there.
  if (aussergewoehnlich) return nad ? nad->gamma_m_accidental : 1.0;
  if (!nad) return 1.3;
  switch (kind) {
    case 0:
    case 1:
      return nad->gamma_m_solid;
    case 2:
    case 3:
    case 10:
    case 11:
    case 17:
    case 18:
    case 19:
    case -11:
    case -12:
    case -13:
      return nad->gamma_m_glulam;
    case 4:
    case 6:
      return nad->gamma_m_lvl;
    case 5:
    case 9:
      return nad->gamma_m_gypsum;
    case 7:
      return nad->gamma_m_particle;
    case 8:
      return faser_variante == 0   ? nad->gamma_m_hard_fibre
             : faser_variante == 1 ? nad->gamma_m_medium_fibre
                                   : nad->gamma_m_mdf;
    case 12:
      return nad->gamma_m_steel;
    case 16: {
      // Kind 16 takes its factor from the steel parameters, with the default of a fresh struct
      // when no set is active.
      const EC3_1_Params* stahl = Aktive_Stahlparameter(1);
      return stahl ? stahl->gamma_m2 : EC3_1_Params{}.gamma_m2;
    }
    case 20:
      return 1.3;
    default:
      // An unknown kind gives 0, so a caller has to test the result before dividing by it. Without
      // a parameter set this point is not reached and the answer is 1.3.
      return 0;
  }
}

double Get_kh_DIN(double h) {
  // h is in mm: 400 gives 1.5^0.14 = 1.058, while 300 would give 1.102 and is capped at 1.1. The
  // lower bound keeps zero and negative depths out of the power.
  return h > 1 && h <= 600 ? std::min(std::pow(600 / h, 0.14), 1.1) : 1;
}

double Get_kh(int kind, int klasse, double h) {
  if (kind == 0 || kind == 1 || kind == -10) {
    double rho = 0;
    Get_Holz_Rohdichte(kind, klasse, h, &rho, nullptr);
    // A depth of 100 mm gives 1.5^0.2 = 1.084; the cap of 1.3 takes over below about 40 mm.
    if (rho <= 700 && h > 1 && h <= 150) return std::min(std::pow(150 / h, 0.2), 1.3);
  } else if (kind == 2 || kind == 3 || kind == 17) {
    if (h > 1 && h <= 600) return std::min(std::pow(600 / h, 0.1), 1.1);
  }
  return 1;
}

double Get_kc(double e, double f, double beta_c, double l, double h, double* i, double* lambda,
              double* lambda_rel, double* k) {
  // 0.289 is 1 / sqrt(12), the radius of gyration of a rectangle per unit of depth. l and h need
  // the same unit, as do f and e. With l = 3000, h = 200, f = 21, e = 7400 and beta_c = 0.2,
  // lambda is 51.9, lambda_rel 0.880, k 0.945 and k_c 0.775.
  const double ii = 0.289 * h;
  const double lam = l / ii;
  const double lam_rel = lam * kEinsDurchPi * std::sqrt(f / e);
  const double kk = 0.5 * (1 + beta_c * (lam_rel - 0.3) + lam_rel * lam_rel);
  if (i) *i = ii;
  if (lambda) *lambda = lam;
  if (lambda_rel) *lambda_rel = lam_rel;
  if (k) *k = kk;
  const double kc = 1 / (kk + std::sqrt(kk * kk - lam_rel * lam_rel));
  // Inputs without stiffness or depth leave no buckling resistance.
  return std::isfinite(kc) ? std::min(kc, 1.0) : 0.0;
}

double Get_kc_Material(int kind, int klasse, double l, double h, double t, double* i,
                       double* lambda, double* lambda_rel, double* k) {
  double beta_c;
  int steifigkeit, festigkeit;
  switch (kind) {
    case 0:
    case 1:
      beta_c = 0.2;
      steifigkeit = festigkeit = 6;
      break;
    case 2:
    case 3:
    case 17:
      beta_c = 0.1;
      steifigkeit = festigkeit = 6;
      break;
    case 4:
    case 6:
    case 18:
    case 19:
    case -11:
      beta_c = 0.1;
      steifigkeit = 2;
      festigkeit = 5;
      break;
    case 5:
    case 7:
    case 8:
      beta_c = 0.1;
      steifigkeit = festigkeit = 5;
      break;
    default:
      // On this path, and when there is no stiffness value, i, lambda, lambda_rel and k are not
      // written, so the caller has to preset them.
      return 1;
  }
  double e_05 = 0, f_c = 0;
  Get_Holz_Steifigkeit(kind, klasse, steifigkeit, t, nullptr, nullptr, &e_05, nullptr);
  Get_Holz_Kennwerte(kind, klasse, 2, festigkeit, t, h, nullptr, nullptr, &f_c, nullptr, nullptr,
                     nullptr);
  // Materials without table values have no buckling reduction to offer.
  if (e_05 <= 0) return 1;
  return Get_kc(0.001 * e_05, 0.001 * f_c, beta_c, l, h, i, lambda, lambda_rel, k);
}

double Get_kcrit(int brettschicht, double b, double h, double l_ef, double f_m, double e,
                 double g) {
  // b and h arrive in cm, while l_ef has to be in m for the slenderness to be dimensionless.
  // Sorting the sides afterwards makes the order of b and h irrelevant.
  b *= 0.01;
  h *= 0.01;
  const double s = std::min(b, h), lang = std::max(b, h);
  if (s <= 0) return 0;
  // The second moment belongs to the weak axis and the section modulus to the strong one, since
  // the member bends about the strong axis and gives way sideways.
  const double i_z = lang * s * s * s / 12;
  const double w = s * lang * lang / 6;
  // The ratio is capped at 1000, the last entry of the torsion table.
  double a = Torsionsbeiwert(std::min(lang / s, 1000.0));
  if (brettschicht) a *= Get_NAD_EC5()->ltb_glulam_factor;
  const double i_tor = a * lang * s * s * s;
  // This is the square of the relative slenderness, bending strength times modulus over the
  // critical moment. The limits below are therefore squares too: 0.75² = 0.5625 and 1.4² = 1.96. A
  // value of 1 gives 1.56 - 0.75 = 0.81.
  const double lam2 = w * l_ef * f_m / (3.141592653589 * std::sqrt(i_z * e * i_tor * g));
  // The negated test also catches NaN, for example from the root of a negative stiffness product.
  if (!(lam2 >= 0)) return 0;
  if (lam2 <= 0.5625) return 1;
  if (lam2 <= 1.96) return 1.56 - 0.75 * std::sqrt(lam2);
  return 1 / lam2;
}

double Get_kc90(int kind, double l1, double h) {
  // l1 and h must share a unit, and the comparison with 80 below fixes it for kind 19. Equality
  // counts as long: l1 = 400 with h = 200 gets the higher factor.
  const bool lang = l1 >= 2 * h;
  switch (kind) {
    case 0:
      return lang ? 1.25 : 1;
    case 2:
    case 3:
    case 17:
      return lang ? 1.5 : 1;
    case 19:
      return lang && h < 80 ? 1.25 : 1;
    default:
      return 1;
  }
}

double Get_kc90_2(int kind, double l1, double h) { return Get_kc90(kind, l1, h); }

double Holz_kcr_Regel(const EC5_Params* set, int kind, double f_vk) {
  if (!set) return 1;
  const bool holz = kind == 0 || kind == 1 || kind == 2 || kind == 3 || kind == 17 || kind == -10;
  // Rule 1 uses fixed values. Otherwise the factor depends on the strength in N/mm²: 4.0 gives 2.0
  // / 4.0 = 0.5 for kind 0, and 3.5 gives 2.5 / 3.5 = 0.714 for kinds 2, 3 and 17. A strength that
  // is not positive falls back to kcr_solid, which avoids the division.
  if (set->crack_rule == 1) return holz ? set->kcr_solid : set->kcr_other;
  switch (kind) {
    case 0:
    case -10:
      return f_vk > 0 ? 2.0 / f_vk : set->kcr_solid;
    case 1:
      return 0.67;
    case 2:
    case 3:
    case 17:
      return f_vk > 0 ? 2.5 / f_vk : set->kcr_solid;
    default:
      return 1;
  }
}

double Get_kcr(int kind, double f_vk) { return Holz_kcr_Regel(Aktiver_EC5_Parametersatz(), kind, f_vk); }

double Get_Holzwert_1_Bemessung(int kind, int klasse, int index, double t, double h, double x,
                                double y, const Holz_Materialsatz*) {
  // The material set is accepted but not used; the value comes from the tables alone. 24000 kN/m²
  // with x = 0.9 and y = 1.3 gives 16.6 N/mm².
  return 0.001 * Festigkeit(kind, klasse, 2, index, t, h, 0) * x / y;
}

double Get_Holzwert_4_Bemessung(int kind, int klasse, int index, double t, double x, double y) {
  const double v = Festigkeit(kind, klasse, 2, index, t, t, 3);
  const EC5_Params* nad = Aktiver_EC5_Parametersatz();
  const bool holz = kind == 0 || kind == 2 || kind == 3 || kind == 17;
  if (nad && nad->variant != 0) {
    // The German annex fixes f_v,k of softwood and glulam.
    if (kind == 0) return 4.0 * x / y;
    if (kind == 2 || kind == 3 || kind == 17) return 3.5 * x / y;
  } else if (nad && holz) {
    // 0.00067 joins the unit conversion with a reduction to 67 %, so 4000 kN/m² counts as 2.68
    // N/mm² before x / y. A caller must not apply a crack factor again.
    return 0.00067 * v * x / y;
  }
  return 0.001 * v * x / y;
}

double Get_Holzwert_2_Bemessung(int, int, int kind, int klasse, int index, double t, double h,
                                double x, double y, const Holz_Materialsatz*) {
  return 0.001 * Festigkeit(kind, klasse, 2, index, t, h, 1) * x / y;
}

double Get_Holzwert_2_Anschluss(int art, int vorgebohrt, int kind, int klasse, int index, double t,
                                double h, const Holz_Materialsatz*) {
  // No x / y here: this is the value before the design factors, which
  // Get_Holzwert_2_Anschluss_Bemessung adds.
  return 0.001 * Festigkeit(kind, klasse, 2, index, t, h, 1) * Anschlussfaktor(art, vorgebohrt);
}

double Get_Holzwert_2_Anschluss_Bemessung(int art, int vorgebohrt, int kind, int klasse, int index,
                                          double t, double h, double x, double y,
                                          const Holz_Materialsatz*) {
  return 0.001 * Festigkeit(kind, klasse, 2, index, t, h, 1) * Anschlussfaktor(art, vorgebohrt) *
         x / y;
}

double Get_Holzwert_3_Bemessung(int kind, int klasse, int richtung, int, double t, double x,
                                double y) {
  return 0.001 * Festigkeit(kind, klasse, richtung, 6, t, t, 2) * x / y;
}

double Get_Faktor_Eins() { return 1.0; }

void Add_Schichtstreifen(double* i, double* z_s, double* s, double* a_gesamt, double a, double b,
                         double flaeche, double n) {
  // Null pointers count as 0 and are not written back. For several strips the caller must pass all
  // four sums back in, with s equal to area times centroid at the start.
  const double i0 = i ? *i : 0, z0 = z_s ? *z_s : 0, s0 = s ? *s : 0, a0 = a_gesamt ? *a_gesamt : 0;
  // The strip is already part of the base section with weight 1, so only the surplus n - 1 is
  // added; n = 1 changes nothing.
  const double m = flaeche * (n - 1);
  const double a1 = a0 + m;
  const double s1 = s0 + m * (a + b) / 2;
  const double z1 = s1 / a1;
  // Moves the old inertia to the reference axis, adds the strip between a and b, and shifts the
  // sum to the new centroid. With i0 = 833.3, a0 = 100, z0 = 5, s0 = 500 and m = 100 from 0 to 1,
  // z1 is 550 / 200 = 2.75 and i1 = 833.3 + 2500 + 33.3 - 1512.5 = 1854.2.
  const double i1 = i0 + a0 * z0 * z0 + m * (a * a + a * b + b * b) / 3 - a1 * z1 * z1;
  if (i) *i = i1;
  if (z_s) *z_s = z1;
  if (s) *s = s1;
  if (a_gesamt) *a_gesamt = a1;
}
