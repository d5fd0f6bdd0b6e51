// Shear at construction joints and between web and flanges, after the web
// design; and the resistance of given stirrups or joint bars.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "material/stbmat.h"
#include "nad/nadec2.h"
#include "nad/normflag.h"
#include "platform/vukenv.h"
#include "stbnch/querkraft.h"
#include "stbnch/querkraft_internal.h"
#include "stbnch/qwerte.h"

namespace {

using querkraft_internal::Schub;

// Degrees to radians: angles are multiplied by it before tan, and results of atan divided by it.
constexpr double kGrad = std::numbers::pi / 180.0;

int Bereich(double v, double v_max, double r1, double r2) {
  if (v_max < 0) return -1;
  if (v < r1 * v_max + 0.001) return 1;
  if (v <= r2 * v_max + 0.001) return 2;
  return 3;
}

// Lever arm of the joint: z, or 0.9 d when z was cut by the cover or the
// stirrups were not designed.
double Fugen_Hebelarm(const Schub& s) {
  // In mm; the callers divide by 10 for z_fuge.
  return s.z_begrenzt || s.ohne_bemessung ? 0.9 * s.d_mm : s.z;
}

// Works with shear per length of joint (N/mm, the same number as kN/m). The action is compared
// first with the resistance without bars, then with the strut limit, and only between the two is
// steel calculated. as_fuge is 0 when no bars are needed and -1 when the strut limit is exceeded.
void Fuge(Schub& s) {
  Nachweis_Eingabe* e = s.e;
  // The joint width is entered in cm and cannot exceed the web: 20 becomes 200 mm, or 150 mm in a
  // 150 mm web. Without an entry the whole web counts.
  const double b_i = e->b_fuge >= 0.001 ? std::min(10 * e->b_fuge, s.w) : s.w;
  e->beta_fuge = std::clamp(e->beta_fuge, 0.0, 1.0);
  const double V_i = e->beta_fuge * s.V;
  const double z_i = Fugen_Hebelarm(s);
  const double v_edi = V_i / z_i;
  e->v_edi = v_edi;
  e->z_fuge = z_i / 10;
  // No noticeable shear: the results are cleared so that none survive from an earlier run, and
  // v_edi can be a divisor further down.
  if (v_edi < 0.001) {
    e->bereich_fuge = 1;
    e->as_fuge = e->v_rdi_max = e->v_rdi_c = e->theta_fuge_erg = 0;
    return;
  }
  // Tables of four surfaces; other values are clamped.
  const int k = std::clamp(e->rauigkeit, 0, 3);
  // Tension across the joint (n_fuge positive) moves surfaces 1 to 3 to the last cohesion value,
  // while friction keeps the value of the real surface.
  const int k_c = k >= 1 && e->n_fuge > 0.001 ? 3 : k;
  const double* c = s.p->joint_c;
  const double* mu = s.p->joint_mu;
  const double theta_f = e->theta_fuge > 0.001 ? e->theta_fuge : e->theta;
  // The sign turns here: sigma_n is positive in compression. n_fuge = -100 on 200 mm gives 0.5
  // N/mm².
  double sigma_n = -e->n_fuge / b_i;
  if (sigma_n < 0) {
    // Tension is dropped and reported, except for application 50, where it stays negative and
    // lowers the friction part.
    if (CurOb_Application_Number() != 50) sigma_n = 0, s.status |= kSchubFugeZugNull;
  } else {
    sigma_n = std::min(sigma_n, 0.6 * s.fcd);
  }
  const bool din_alt = s.din && s.ausgabe != 0;
  double v_rdi_c;
  const double reibung = mu[k] * sigma_n * b_i;
  // Cohesion plus friction in each variant. Dynamic load removes the cohesion for DIN with ausgabe
  // 0 and under din_na, and halves it in the remaining variant. That last variant also loses the
  // cohesion altogether under tension.
  if (s.din && !din_alt) {
    v_rdi_c = e->fuge_dynamisch ? reibung : c[k_c] * s.fctd * s.eta1 * b_i + reibung;
  } else if (din_alt) {
    v_rdi_c = c[k_c] * std::cbrt(s.fck) * 0.042 * s.eta1 * b_i + reibung;
  } else if (e->n_fuge <= 0.001) {
    double kohaesion = c[k_c] * s.fctd * s.eta1 * b_i;
    if (e->fuge_dynamisch) kohaesion = s.din_na ? 0.0 : 0.5 * kohaesion;
    v_rdi_c = kohaesion + reibung;
  } else {
    v_rdi_c = reibung;
  }
  e->v_rdi_c = v_rdi_c;
  if (v_edi < v_rdi_c + 0.001) {
    e->bereich_fuge = 1;
    e->as_fuge = e->v_rdi_max = e->theta_fuge_erg = 0;
    return;
  }
  double cot_f = 1 / std::tan(theta_f * kGrad);
  // The limit of 1 holds the joint strut at 45° or steeper unless the next block replaces it.
  double c_lim = 1;
  if (!s.gitter && din_alt && !s.variante) {
    // Past the check above v_edi exceeds v_rdi_c, so the divisor stays positive as long as
    // friction is not negative. With mu = 0.7 and cohesion carrying half of v_edi the limit is 1.2
    // · 0.7 / 0.5 = 1.68. A limit below 1 is reported but still applied.
    c_lim = 1.2 * mu[k] / (1 - c[k_c] * std::cbrt(s.fck) * 0.042 * s.eta1 * b_i / v_edi);
    if (c_lim < 0.995) s.status |= kSchubFugeAlteAusgabe;
  }
  if (!s.gitter) cot_f = std::min({cot_f, s.cot_max, c_lim});
  e->theta_fuge_erg = std::atan(1 / cot_f) / kGrad;
  double v_rdi_max;
  if (din_alt && !s.variante) {
    v_rdi_max = (s.cot_a + cot_f) * b_i * s.nu_v * s.fcd * s.eta1 / (cot_f * cot_f + 1);
  } else if (s.din || s.din_na) {
    v_rdi_max = 0.5 * s.p->joint_nu[k] * s.nu2 * s.fcd * s.eta1 * b_i;
    // The joint cannot carry more than the struts of the web, whose force V_rd_max is brought to
    // shear per length with the joint's lever arm.
    if (s.din && s.V_rd_max / z_i < v_rdi_max) {
      v_rdi_max = s.V_rd_max / z_i;
      s.status |= kSchubFugeVRdmax;
    }
  } else {
    v_rdi_max = 0.5 * s.nu_v * s.fcd * s.eta1 * b_i;
  }
  e->v_rdi_max = v_rdi_max;
  if (v_rdi_max + 0.001 < v_edi) {
    e->as_fuge = -1;
    return;
  }
  // The factor 10 turns mm²/mm into cm²/m. For an excess of 100 N/mm, mu = 0.7, vertical bars and
  // fywd = 435 the first form gives 1000 / (1.2 · 0.7 · 435) = 2.74 cm²/m and the last 3.28. The
  // middle form is a truss with the strut angle found above and deducts friction only.
  if (s.din_art && !din_alt) {
    e->as_fuge = 10 * (v_edi - v_rdi_c) / ((1.2 * mu[k] * s.sin_a + s.cos_a) * s.fywd);
  } else if (din_alt) {
    e->as_fuge = 10 * (v_edi - reibung) / ((cot_f + s.cot_a) * s.fywd * s.sin_a);
  } else {
    e->as_fuge = 10 * (v_edi - v_rdi_c) / ((mu[k] * s.sin_a + s.cos_a) * s.fywd);
  }
  e->bereich_fuge = Bereich(v_edi, v_rdi_max, s.r1, s.r2);
  if (e->asw[0] < 0.001) s.status |= kSchubOhneBuegel;
}

// Unlike Fuge this works with stresses: v_edi is also divided by the joint width. It knows three
// surfaces and writes the clamped number back to the input. theta_fuge_erg carries the friction
// coefficient here, not an angle.
void Fuge_Oenorm(Schub& s) {
  Nachweis_Eingabe* e = s.e;
  constexpr double kKappa[3] = {2.0, 0, 0}, kMuStrich[3] = {0.5, 0.5, 0};
  constexpr double kKs[3] = {1.0, 1.1, 1.5}, kMu[3] = {1.0, 0.7, 0.5}, kKmax[3] = {0.4, 0.3, 0.2};
  const double b_i = e->b_fuge >= 0.001 ? std::min(10 * e->b_fuge, s.w) : s.w;
  e->beta_fuge = std::clamp(e->beta_fuge, 0.0, 1.0);
  const double V_i = e->beta_fuge * s.V;
  const double z_i = Fugen_Hebelarm(s);
  const double v_edi = V_i / (z_i * b_i);
  e->v_edi = v_edi;
  e->z_fuge = z_i / 10;
  e->rauigkeit = std::clamp(e->rauigkeit, 0, 2);
  const int k = e->rauigkeit;
  if (v_edi <= 0.001) return;
  const double kappa = e->n_fuge > 0.001 ? 0.0 : kKappa[k];
  const double fc = Get_Wuerfelfestigkeit(3, s.beton->guete, s.beton->leichtbeton, s.fck);
  // Below a cube strength of 20 there is no design; -1 marks both results. The limits 19.999 and
  // 39.999 let exact table strengths pass as reached.
  if (fc < 19.999) {
    e->theta_fuge_erg = e->as_fuge = -1;
    return;
  }
  const double mu = k == 0 && fc < 39.999 ? 0.8 : kMu[k];
  e->theta_fuge_erg = mu;
  const double tau1 = e->n_fuge / b_i * mu;
  const double v_rdi_c = tau1 + kappa * s.tau_rd;
  e->v_rdi_c = v_rdi_c;
  if (v_rdi_c + 0.001 > v_edi) {
    e->as_fuge = e->v_rdi_max = e->theta_fuge_erg = 0;
    return;
  }
  const double v_rdi_max = kKmax[k] * s.nu_v * s.fcd;
  e->v_rdi_max = v_rdi_max;
  if (std::min(v_rdi_max, v_rdi_c) >= v_edi) return;
  if (v_rdi_max - 0.001 <= v_edi) {
    e->as_fuge = -1;
    return;
  }
  // Resistance gained per unit of steel ratio; dividing the uncovered stress by it gives the ratio
  // needed.
  const double R = std::sqrt(s.fywd * s.fcd) * kKs[k] * s.sin_a +
                   kMuStrich[k] * s.fywd * (mu * s.sin_a + s.cos_a);
  const double rho = (v_edi - kappa * s.tau_rd - tau1) / R;
  if (v_rdi_max < R * rho + v_rdi_c) {
    e->as_fuge = -1;
    return;
  }
  // Ratio times width, in cm²/m: 0.002 on 200 mm gives 4.
  e->as_fuge = 10 * b_i * rho;
  e->bereich_fuge = Bereich(v_edi, v_rdi_max, s.r1, s.r2);
  if (e->asw[0] < 0.001) s.status |= kSchubOhneBuegel;
}

// Transverse reinforcement of flange i (1 or 2).
void Gurt(Schub& s, int i) {
  // Takes the change of flange force over the length delta_x from the change of moment and
  // compares it with the concrete alone, then with the strut limit. Inputs in m, kNm and cm become
  // mm and N mm first.
  Nachweis_Eingabe* e = s.e;
  const double dx = 1000 * e->delta_x, dm = std::fabs(e->delta_m) * 1e6;
  const double z = 10 * e->z;
  const double b_g = i == 1 ? e->b_gurt_1 : e->b_gurt_2;
  const double h_g = i == 1 ? e->h_gurt_1 : e->h_gurt_2;
  double& anteil = i == 1 ? e->gurtanteil_1 : e->gurtanteil_2;
  // Overhang on one side of the web.
  const double a = 10 * std::max(0.0, (b_g - e->b) / 2);
  const double A_f = 10 * h_g * dx;
  const bool innen = s.x > 0 && s.x < s.z_ref;
  // Flange 1 is in tension under a negative moment, flange 2 under a positive one. The moment's
  // sign decides only when the neutral axis lies inside the section; otherwise s.zug or s.druck
  // does.
  const bool m_zieht = i == 1 ? e->m_ed < -0.001 : e->m_ed > 0.001;
  const bool m_drueckt = i == 1 ? e->m_ed > 0.001 : e->m_ed < -0.001;
  double dF;
  bool zug;
  if (s.zug || (innen && m_zieht)) {
    // A negative share means none was given. The default is written back to the input through the
    // reference: 0.3 with an overhang, 0 without.
    if (anteil < -0.001) anteil = a > 0.001 ? 0.3 : 0.0;
    if (anteil <= 0.001 || z <= 0) return;
    dF = dm / z * anteil;
    zug = true;
  } else if (s.druck || (innen && m_drueckt)) {
    if (z <= 0) return;
    // In compression the share follows the widths: a = 400 beside w = 300 gives 400 / 1100 = 0.36
    // of the force.
    dF = dm / z * a / (2 * a + s.w);
    zug = false;
  } else {
    return;
  }
  // EN 1992 keeps stresses (10·F/A_f), the others forces in kN.
  auto wert = [&](double F) { return s.en ? (A_f > 0 ? 10 * F / A_f : 0.0) : F / 1000; };
  // Concrete alone is enough: only the action is stored.
  if (dF <= s.p->k_flange * A_f * s.fctd) {
    e->v_ed_wand[i] = wert(dF);
    return;
  }
  const double cot = e->theta_vorgabe > 0.001 ? s.cot_t : (zug ? s.p->cot_tf_tens : s.p->cot_tf_comp);
  const double F_max = A_f * s.fcd * s.eta1 * s.nu_v / (1 / cot + cot);
  double a_sf;
  if (dF <= F_max + 0.001) {
    // In cm²/m: 200000 N over 1000 mm with fywd = 435 and cot = 1.2 needs 3.83.
    a_sf = 10 * dF / (s.fywd * dx * cot);
  } else {
    a_sf = -1;
    s.status |= kSchubGurt;
  }
  e->asw[i] = a_sf;
  e->v_rd_ct[i] = wert(F_max);
  // For a flange this slot holds the cotangent of the strut angle.
  e->rho_l[i] = cot;
  e->v_ed_wand[i] = wert(dF);
}

}  // namespace

namespace querkraft_internal {

// Must run after the web design, whose lever arm, strut angle and stirrups it reads. Type 1 has
// one flange to check, type 2 both.
void Fuge_Und_Gurte(Schub& s) {
  Nachweis_Eingabe* e = s.e;
  if (e->fuge) s.oen ? Fuge_Oenorm(s) : Fuge(s);
  const int typ = e->querschnittstyp;
  if ((typ == 1 || typ == 2) && e->delta_x > 0.001 && std::fabs(e->delta_m) > 0.001) {
    // Cleared first because Gurt can return before writing anything.
    for (int i = 1; i <= 2; ++i) e->v_rd_ct[i] = e->rho_l[i] = e->v_ed_wand[i] = 0;
    Gurt(s, 1);
    if (typ == 2) Gurt(s, 2);
  }
}

}  // namespace querkraft_internal

// Resistance of given bars a in cm²/m: modus 0 gives the shear force of stirrups in kN, other
// values the shear per length of a joint in kN/m. It returns -1 for a standard or steel number it
// does not handle, 0 without bars.
double Calc_VRds_Bewehrung(Nachweis_Eingabe* e, double a, int modus) {
  const Stbmat* m = e->material;
  if (!m || !m->neue_norm || (m->oenorm && !m->ec2 && !m->ec2_bruecke)) return -1;
  if (std::fabs(a) < 0.001) return 0;
  const int i = e->buegelstahl;
  double fywd;
  if (i == 13) {
    fywd = m->bewehrung[0].fyd;
  } else if (i == 5) {
    fywd = 580 / m->gamma_s;
  } else if (i >= 0 && i < 13) {
    fywd = querkraft_internal::Buegel_fyk(i) / m->gamma_s;
  } else {
    return -1;
  }
  double sin_a = 1, cos_a = 0, cot_a = 0;
  if (e->alpha <= 89) {
    // An angle of zero counts as not given and becomes vertical; flat ones are raised to 45°. Both
    // corrections stay in the input, and the second test keeps sin = 1 and cot = 0 exact for 90°.
    if (e->alpha < 0.001) e->alpha = 90;
    if (e->alpha < 45) e->alpha = 45;
    if (e->alpha <= 89) {
      sin_a = std::sin(e->alpha * kGrad), cos_a = std::cos(e->alpha * kGrad);
      cot_a = cos_a / sin_a;
    }
  }
  if (modus == 0) {
    const double cot_t = 1 / std::tan(e->theta * kGrad);
    // With a = 5, fywd = 435, z = 50 cm, cot = 1.2 and vertical stirrups this is 130.5 kN.
    return 0.001 * a * fywd * e->z * (cot_t + cot_a) * sin_a;
  }
  const EC2_Params* p = m->nad_ec2;
  EC2_Params standard;
  if (!p) {
    Init_EC2_Params_By_Norm(m->ec2 || m->ec2_bruecke ? 4 : 1, &standard);
    p = &standard;
  }
  // cm²/m to mm²/mm, so the products below are in N/mm, equal to kN/m.
  const double rho = 0.1 * a;
  const double mu = p->joint_mu[std::clamp(e->rauigkeit, 0, 3)];
  if (m->ec2 || m->ec2_bruecke) {
    return rho * fywd * ((p->variant ? 1.2 * mu : mu) * sin_a + cos_a);
  }
  if (Get_Norm_Edition_Flag() == 0) return rho * fywd * (1.2 * mu * sin_a + cos_a);
  // Reads the strut angle Fuge stored, so the joint design has to come first.
  const double cot_j = 1 / std::tan(e->theta_fuge_erg * kGrad);
  return rho * fywd * sin_a * (cot_a + cot_j);
}
