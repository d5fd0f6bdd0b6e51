// Routines beside the shear design: the minimum ratio of shear
// reinforcement, column ties, V_Rd,ct of cracked and of unreinforced
// sections, principal stresses.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "material/ctools.h"
#include "material/stbcalc.h"
#include "material/stbmat.h"
#include "material/stbwerte.h"
#include "nad/nadec2.h"
#include "nad/normflag.h"
#include "stbnch/querkraft.h"
#include "stbnch/querkraft_internal.h"
#include "stbnch/qwerte.h"

namespace {

// z of a compressed circle or ring (mm), radii in cm.
double Hebel_Kreis(double R, double Ri) {
  // The lever arm is I/S at mid-depth, 3π/8·R for a solid circle. The factor 10 turns cm into mm,
  // so R = 10 cm gives 117.8 mm. The ring formula below tends to the same value as Ri goes to 0.
  if (Ri <= 0) return 11.780972450961723 * R;
  return 10 * 1.1780972450961724 * (std::pow(R, 4) - std::pow(Ri, 4)) /
         (std::pow(R, 3) - std::pow(Ri, 3));
}

}  // namespace

namespace querkraft_internal {

// Linear in d (mm) between the two plateaus and continuous at both ends: d = 700 gives 0.0525 −
// 0.000075·100 = 0.045.
double Kappa1_Vmin(double d) {
  if (d <= 600) return 0.0525;
  if (d >= 800) return 0.0375;
  return 0.0525 - 0.000075 * (d - 600);
}

}  // namespace querkraft_internal

// Returns a plain ratio, not a percentage: norm 3 with fctm 2.9 and fy 500 gives 0.15·2.9/500 =
// 0.00087. A norm of 0 or an fy near zero yields 0, which also keeps fy out of the divisions
// below.
double Calc_Rho_w_min(int norm, double fck, double fctm, double fy, const EC2_Params* params) {
  if (norm == 0 || fy < 0.001) return 0;
  if (norm == 3) return 0.15 * fctm / fy;
  EC2_Params standard;
  if (!params) {
    Init_EC2_Params_By_Norm(norm, &standard);
    params = &standard;
  }
  // These two norms take the root of fck unless the variant is set; the remaining ones scale the
  // coefficient with fctm.
  if (norm == 4 || norm == 21) {
    return params->variant ? 0.16 * fctm / fy : params->rho_w_min_coef * std::sqrt(fck) / fy;
  }
  return params->rho_w_min_coef * fctm / fy;
}

// Tie area per metre (cm²/m) from bar diameters in mm, sides in cm and abstand in m. Bars of 20 mm
// in a 30 × 50 column give ties of 6 mm at min(24, 30, 30) = 24 cm, so 0.5655/0.24 = 2.36 cm²/m.
double Calc_Buegel_Stuetze(double ds_l, int buendel, double b, double h, int querschnittstyp,
                           double abstand) {
  double A, s12;
  if (ds_l < 12) {
    A = 0.5654866776461629;  // two legs of 6 mm
    s12 = 14.4;
  } else {
    // Twelve bar diameters, converted from mm to cm; the fixed 14.4 above is the same rule at 12
    // mm.
    s12 = 1.2 * ds_l;
    // The 12 mm minimum applies to bundles only while a quarter of the diameter is smaller, that
    // is below 48 mm; thicker ones fall through to the general rule.
    if (buendel && ds_l > 28.001 && ds_l / 4 < 12) {
      A = 2.2619467105846516;  // two legs of 12 mm
    } else {
      const double ds_w = std::max(ds_l / 4, 6.0);
      A = std::numbers::pi / 2 * Square(ds_w / 10);
    }
  }
  const bool kreis = querschnittstyp == 3;
  const double klein = kreis ? h : std::min(b, h), gross = kreis ? h : std::max(b, h);
  double s = std::min({s12, klein, 30.0});
  // The tolerance makes a side equal to the limit count as exceeding it: with abstand 0.5 a 50 cm
  // side already tightens 24 cm to 14.4 cm.
  if (gross > 100 * abstand - 0.001) s *= 0.6;
  return s > 0 ? A / (0.01 * s) : 0.0;
}

// Lengths are in mm and stresses in MN/m², so the factor 0.001 gives kN. Compression is negative
// in sigma_cp and therefore raises the result, which never drops below 0.
double Calc_VRd_ct(const Stbmat* material, int vmin_ansetzen, double d, double b_w, double a_sl,
                   double sigma_cp, double faktor, int* flags) {
  if (flags) *flags = 0;
  if (!material || !material->beton || material->n_beton < 1 || d <= 0 || b_w <= 0) return 0;
  const Stbmat_Beton& bt = material->beton[0];
  const double rho = std::clamp(a_sl / (b_w * d), 0.0, 0.02);
  const double k = std::min(1 + std::sqrt(200 / d), 2.0);
  const bool en = material->ec2 || material->ec2_bruecke;
  // This branch returns early: neither the minimum value nor faktor enters, and flags stays 0.
  if (!en && material->oenorm) {
    const double tau = Get_Tau_d(bt.guete, bt.fck);
    return std::max(0.0, (tau * (1.2 + 40 * rho) - 0.15 * sigma_cp) * b_w * d * 0.001);
  }
  EC2_Params standard;
  const EC2_Params* p = material->nad_ec2;
  if (!p) {
    Init_EC2_Params_By_Norm(en ? 4 : 1, &standard);
    p = &standard;
  }
  const double gc = material->gamma_c;
  double c = p->c_rdc, koeff = p->v_min_coef, k1 = p->k1_shear;
  int art = p->mode_v_min;
  if (material->ec2_bruecke) c = p->c_rdc_br, koeff = p->v_min_coef_br, k1 = p->k1_shear_br, art = p->mode_v_min_br;
  // Must follow the bridge assignment, because lightweight concrete replaces those values too.
  if (bt.leichtbeton) c = p->c_lrdc, koeff = p->v_lmin_coef, k1 = p->k_l1, art = p->mode_v_lmin;
  double c_r = c / gc;
  const int ausgabe = Get_Norm_Edition_Flag();
  // Replaces the whole quotient, so gamma_c no longer affects this term.
  if (!en && ausgabe != 0) c_r = 0.1;
  double v = c_r * k * std::cbrt(100 * rho * bt.fck);
  if (vmin_ansetzen) {
    double v_min;
    if (en && p->variant != 0 && art != 1) {
      // The German rules: κ1 by the depth, as the shear design takes it.
      v_min = querkraft_internal::Kappa1_Vmin(d) / gc * k * std::sqrt(k * bt.fck);
    } else if (en) {
      // With art 1 the coefficient is already the finished stress; otherwise it is still scaled by
      // k, gamma_c and the root.
      v_min = art == 1 ? koeff : k * koeff / gc * std::sqrt(k * bt.fck);
    } else if (ausgabe != 0) {
      v_min = std::pow(k, 1.5) * std::sqrt(bt.fck) * 0.0525 / gc;
    } else {
      v_min = querkraft_internal::Kappa1_Vmin(d) / gc * std::sqrt(k * k * k * bt.fck);
    }
    if (v < v_min) {
      v = v_min;
      if (flags) *flags = kSchubVmin;
    }
  }
  // eta1 scales whichever of the two values governs, but not the axial-force term.
  return std::max(0.0, (bt.eta1 * v - k1 * sigma_cp) * b_w * d * 0.001 * faktor);
}

// Returns 9, with the record unchanged, when there is reinforcement, no concrete or too high a
// principal tension. Otherwise it writes the resistance and returns 0, or kSchubNullinieInnen when
// only the compression zone was used.
int Calc_VRd_ct_unbewehrt(Nachweis_Eingabe* e) {
  if (e->asl < -0.001 || e->asl > 0.00001) return 9;
  const Stbmat* m = e->material;
  if (!m || !m->beton || m->n_beton < 1) return 9;
  const Stbmat_Beton& bt = m->beton[0];
  const double fctk = 0.7 * bt.fctm, gc = m->gamma_c;
  const bool en = m->ec2 || m->ec2_bruecke;
  const bool neu = m->neue_norm && (en || !m->oenorm);
  double fctd, grenze, fctd_max = 0;
  if (neu && en) {
    fctd = 0.85 * fctk / gc, grenze = fctk / gc + 0.001;
  } else if (neu) {
    const double g = Get_Norm_Edition_Flag() == 0 ? Calc_Gamma_c_Unbewehrt(m->situation, bt.fck, gc) : gc;
    // The cap shares the divisor g, so it takes effect once fctk exceeds 2.7 MN/m².
    fctd = fctk / g, grenze = 1.001, fctd_max = 2.7 / g;
  } else {
    fctd = fctk / gc, grenze = 0.001;
  }
  const bool kreis = e->querschnittstyp == 3;
  double R = e->h_gurt_1, Ri = e->h_gurt_2;
  double s1, s2, tau, sum;
  if (kreis) {
    Calc_Elastische_Hauptspannungen(3, e->h, e->b, 2 * Ri, 0, 0, 0, e->n_ed, e->m_ed,
                                    std::fabs(e->v_ed), &s1, &s2, &tau, &sum);
  } else {
    Calc_Elastische_Hauptspannungen(0, e->h, e->b, 0, 0, 0, 0, e->n_ed, e->m_ed, std::fabs(e->v_ed),
                                    &s1, &s2, &tau, &sum);
  }
  if (s1 > grenze) return 9;
  int status = 0;
  double A = kreis ? std::numbers::pi * (R * R - Ri * Ri) : e->b * e->h, hoehe = e->h;
  const double x = e->xi * e->d;
  // Only a zone depth strictly inside the section reduces the area; x near 0 or at least the full
  // depth keeps the gross section.
  if (x > 0.001 && std::fabs(x - e->h) > 0.001 && x < e->h) {
    if (kreis) {
      if (x / std::numbers::pi >= Ri) R = x / std::numbers::pi;
      A = std::numbers::pi * (R * R - Ri * Ri);
    } else {
      A = x * e->b;
    }
    hoehe = x;
    status = kSchubNullinieInnen;
  }
  // kN/cm² to MN/m², compression negative: −150 kN on 30 × 50 cm gives −1.0.
  const double sigma_cd = 10 * e->n_ed / A;
  const double z_e = kreis ? Hebel_Kreis(R, Ri) : 2.0 / 3.0 * 10 * hoehe;
  if (en) {
    const double sigma_lim = bt.fcd - 2 * std::sqrt(fctd * (fctd + bt.fcd));
    double q = fctd * (fctd - sigma_cd);
    // Above the limit stress further compression is penalised by a quadratic term, as in EN
    // 1992-1-1, 12.6.3.
    if (sigma_lim < -sigma_cd) q -= Square((-sigma_cd - sigma_lim) / 2);
    const EC2_Params* p = m->nad_ec2;
    // A_c/(I·b/S): the rectangle's 1.5, or with the German rules from z.
    const double pf = p && p->variant ? 100 * A / (10 * e->b * z_e) : 1.5;
    // cm² times MN/m² is 0.1 kN: 1500 cm², no axial force and fctd 1.15 give 1500/1.5·0.1·1.15 =
    // 115 kN. Clamping q keeps the root defined when axial tension exceeds fctd.
    e->v_rd_ct[0] = A / pf * 0.1 * std::sqrt(std::max(q, 0.0));
    e->z = 0;
    e->fctd = fctd;
  } else {
    const double f = std::min(fctd, fctd_max);
    e->v_rd_ct[0] = 0.01 * e->b * z_e * std::sqrt(std::max(0.0, f * (f - sigma_cd)));
    e->z = z_e / 10;
    e->fctd = f;
  }
  return status;
}

int Get_Hauptspannungen(int typ, double h, double b, double h_f, double b_f, double h_f2,
                        double b_f2, double n, double m, double v, double* sigma1, double* s,
                        double* tau_max, double* sigma2) {
  *sigma1 = *s = *tau_max = *sigma2 = 0;
  // The callee reports success as nonzero, and this wrapper inverts that to 0 for success. Its
  // output order also differs: sigma2 comes second and s last.
  return Calc_Elastische_Hauptspannungen(typ, h, b, h_f, b_f, h_f2, b_f2, n, m, std::fabs(v), sigma1,
                                         sigma2, tau_max, s)
             ? 0
             : 1;
}
