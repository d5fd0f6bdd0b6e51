/*
 * Designs a concrete section for shear and torsion and writes the results back into the record
 * that held the input. Calc_Querkraftbemessung presets the results, turns some T-sections and
 * checks the input, then picks a principal stress check, the DIN 1045 routine or Bemessung.
 * Bemessung runs its steps in a fixed order on one shared Schub, whose fields each step reads from
 * the ones before it. Shear, minimum stirrups, joint and torsion then form a loop that repeats
 * while torsion asks for a steeper strut. The outcome is a set of status bits.
 */
#include "stbnch/querkraft.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "material/ctools.h"
#include "material/stbcalc.h"
#include "material/stbmat.h"
#include "material/stbwerte.h"
#include "nad/nadec2.h"
#include "nad/normflag.h"
#include "stbnch/qwerte.h"
#include "stbnch/querkraft_internal.h"

namespace querkraft_internal {

// Replaces e->b by the width that carries shear in a box and returns the mean of the two original
// widths in b_m. With b 40, b_gurt_1 60 and xi 0.25, the trapezoid gives 20 * 0.75 + 40 = 55. It
// must run before anything reads e->b as the web width.
bool Kastenbreite(Nachweis_Eingabe* e, double* b_m) {
  const double b_vorher = e->b;
  bool offen = false;
  // One missing wall is enough to treat the whole box as solid.
  for (double t : e->t_wand) offen = offen || t <= 0.001;
  if (offen) {
    // A trapezoid: the width at the compression zone's depth.
    const double b = (e->b_gurt_1 - e->b) * (1 - e->xi) + e->b;
    // The clamp keeps the width between the two edge widths even if xi lies outside 0 to 1.
    e->b = std::clamp(b, std::min(e->b, e->b_gurt_1), std::max(e->b, e->b_gurt_1));
    // The zeros tell Torsionsquerschnitt and Torsion later on that no walls are given.
    for (double& t : e->t_wand) t = 0;
  } else {
    e->b = e->t_wand[0] + e->t_wand[1];
  }
  *b_m = (b_vorher + e->b_gurt_1) / 2;
  return e->b >= 0.001;
}

// Returns 0 for an index outside the table and for the empty entry 5; Buegelstahl takes that as
// unusable steel. Index 13 is handled there and does not come here.
double Buegel_fyk(int index) {
  constexpr double kFyk[13] = {220, 420, 500, 500, 500, 0, 420, 550, 550, 600, 600, 550, 600};
  return index >= 0 && index < 13 ? kFyk[index] : 0.0;
}

}  // namespace querkraft_internal

namespace {

using querkraft_internal::Schub;

constexpr double kQuerkraftGrad = std::numbers::pi / 180.0;
// Number of result parts for each querschnittstyp 0 to 4. It bounds the loops that fill or clear
// the result arrays.
constexpr int kTeile[5] = {1, 2, 3, 1, 1};

// The parameter set a record without one reads: recommended for EN 1992, else German.
const EC2_Params* Parametersatz(const Stbmat* m) {
  if (m->nad_ec2) return m->nad_ec2;
  static EC2_Params empfohlen, deutsch;
  // The static initialiser fills both sets once, on the first call that gets this far, so the
  // returned pointers stay valid for the whole run.
  static const bool bereit = [] {
    Init_EC2_Params_By_Norm(4, &empfohlen);
    Init_EC2_Params_By_Norm(1, &deutsch);
    return true;
  }();
  (void)bereit;
  return (m->ec2 || m->ec2_bruecke) ? &empfohlen : &deutsch;
}

// Step 2: the code and its parameters.
void Codewerte(Schub& s) {
  const Stbmat* m = s.m;
  const EC2_Params* p = s.p;
  // Exactly one of en, oen and din is true after these lines, and the later else branches rely on
  // it. din_art joins DIN with EN under the German annex, as the two share several rules.
  s.en = m->ec2 || m->ec2_bruecke;
  s.variante = m->ec2_bruecke != 0;
  s.oen = !s.en && m->oenorm;
  s.din = !s.en && !s.oen;
  s.fb = s.din && m->din_fb_102;
  s.din_na = p->variant != 0;
  s.din_art = s.din || (s.en && s.din_na);
  s.ausgabe = Get_Norm_Edition_Flag();
  s.fck = s.beton->fck;
  s.fcd = s.beton->fcd;
  s.fctm = s.beton->fctm;
  s.eta1 = s.beton->eta1;
  s.gamma_c = m->gamma_c;
  s.gamma_s = m->gamma_s;
  const double fctk = 0.7 * s.fctm;
  // r1 and r2 are the shares of V_Rd,max that separate the shear ranges in step 12. f_max caps the
  // strut factor; 10000 means no cap, since the factor stays near 1.2 or below.
  if (s.oen) {
    s.r1 = 0.2, s.r2 = 2.0 / 3.0, s.f_max = 0.7;
    s.tau_rd = Get_Tau_d(s.beton->guete, s.fck);
  } else if (s.din_art) {
    s.r1 = 0.3, s.r2 = 0.6, s.f_max = 10000;
  } else {
    s.r1 = 1.0, s.r2 = 1.0, s.f_max = 10000;
  }
  double c = p->c_rdc;
  s.vmin_koeff = p->v_min_coef, s.vmin_art = p->mode_v_min;
  s.k1 = p->k1_shear;
  s.nu = p->nu_v, s.nu_art = p->mode_nu_v, s.nu_t = p->nu_t;
  s.nu1 = p->nu1, s.nu1_art = p->mode_nu1;
  s.alpha_cw = p->alpha_cw, s.cot_min = p->cot_min, s.cot_max = p->cot_max;
  // The bridge values must be in place before c is divided by gamma_c below.
  if (s.variante) {
    c = p->c_rdc_br;
    s.vmin_koeff = p->v_min_coef_br, s.vmin_art = p->mode_v_min_br;
    s.k1 = p->k1_shear_br;
    s.nu1 = p->nu1_br, s.nu1_art = p->mode_nu1_br;
    s.alpha_cw = p->alpha_cw_br, s.cot_min = p->cot_min_br, s.cot_max = p->cot_max_br;
  }
  // DIN 1045-1 has its own lower limit of cot θ (0.58), the German annex
  // of EN 1992-1-1 a stricter one for vertical stirrups.
  if (s.din) s.cot_min = 0.5773503;
  s.c_rdc = c / s.gamma_c;
  const bool din_alt = s.din && s.ausgabe != 0;
  // s_lim is the principal tension up to which Kraefte counts the section as uncracked. For EN it
  // equals fctd: fctm 2.9 and gamma_c 1.5 give 0.85 * 2.03 / 1.5 = 1.15.
  if (!s.en && (m->neue_norm == 0 || s.oen)) {
    s.fctd = fctk / s.gamma_c, s.s_lim = 0;
  } else if (s.en) {
    s.fctd = 0.85 * fctk / s.gamma_c, s.s_lim = s.fctd;
  } else if (!din_alt) {
    const double g = Calc_Gamma_c_Unbewehrt(m->situation, s.fck, s.gamma_c);
    s.fctd = fctk / g, s.fctd_max = 2.7 / g, s.s_lim = 1.0;
  } else {
    s.fctd = fctk / s.gamma_c, s.fctd_max = 2.7 / s.gamma_c, s.c_rdc = 0.1, s.s_lim = 1.0;
  }
  s.e->fctd = s.fctd;
  // Lightweight concrete comes last because it overwrites values chosen above for normal concrete,
  // bridges and the edition.
  if (s.beton->leichtbeton) {
    if (s.en && s.din_na) s.cot_max = 2.0;
    if (!din_alt) s.c_rdc = p->c_lrdc / s.gamma_c;
    s.k1 = p->k_l1;
    s.vmin_koeff = p->v_lmin_coef, s.vmin_art = p->mode_v_lmin;
    s.nu = p->nu_l_v, s.nu_art = p->mode_nu_l, s.nu_t = p->nu_l_t;
    s.nu1 = p->nu1_l, s.nu1_art = p->mode_nu1_l;
  }
  // ν2 of the German annex (6.2.3(3)); a constant ν1 is that annex's form
  // and keeps its reduction for high strengths under any rules.
  s.nu2 = s.en && (s.din_na || s.nu1_art == 1) && s.fck >= 50 ? 1.1 - s.fck / 500 : 1.0;
}

// Step 3: the inclination reduced into 0..90 by whole quarter turns.
double Reduzierte_Neigung(double a) {
  if (!std::isfinite(a)) return 90.0;
  if (a > 90.001) {
    // 135 degrees becomes fmod(44.999, 90) + 0.001 = 45. The offset lets 180 come out as 90 and
    // not as 0.
    const double r = std::fmod(a - 90.001, 90.0);
    return r == 0.0 ? 90.001 : r + 0.001;
  }
  if (a < -0.001) {
    // The mirror case for negative angles: -30 becomes 90 - 0.001 - 29.999 = 60.
    const double r = std::fmod(-0.001 - a, 90.0);
    return r == 0.0 ? -0.001 : 90.0 - 0.001 - r;
  }
  return a;
}

// Snaps the angle so that only 90 or 45 to 89 remain: 30 becomes 45 and 89.5 becomes 90. Vertical
// stirrups get a cot_a of exactly 0, which later steps test for, and sin_a cannot become 0 where
// the stirrup formula divides by it.
void Neigung(Schub& s) {
  double a = Reduzierte_Neigung(s.e->alpha);
  if (a < 0.001 || a > 89) {
    a = 90, s.cot_a = 0, s.sin_a = 1, s.cos_a = 0;
  } else if (a < 45) {
    a = 45, s.cot_a = 1, s.sin_a = s.cos_a = std::sqrt(0.5);
  } else {
    s.cot_a = 1 / std::tan(a * kQuerkraftGrad), s.sin_a = std::sin(a * kQuerkraftGrad), s.cos_a = std::cos(a * kQuerkraftGrad);
  }
  s.alpha = a;
  s.e->alpha = a;
}

// Step 4: strut limits of the code and the stirrup steel; 0x29 for a steel
// that cannot be stirrups.
int Buegelstahl(Schub& s) {
  Nachweis_Eingabe* e = s.e;
  // These limits replace the ones from Codewerte, and the next line needs the angle from Neigung,
  // so both must have run.
  if (s.fb) s.cot_min = 4.0 / 7.0, s.cot_max = 1.75;
  if (s.en && s.din_na && s.alpha < 89) s.cot_min = 0.5773503;
  const int i = e->buegelstahl;
  if (i == 13) {
    if (s.stahl->art == kStahlGFK) return 0x29;
    s.fywd = s.stahl->fyd;
    // Worked back from the design value so that Mindestbuegel finds both strengths for this steel
    // too.
    s.fyk = s.fywd * s.gamma_s;
  } else {
    s.fyk = querkraft_internal::Buegel_fyk(i);
    if (s.fyk <= 0) return 0x29;
    s.fywd = s.fyk / s.gamma_s;
  }
  // Lattice girders switch off the dynamic joint inputs and get their own limit for the first
  // shear range: 0.25 below 55 degrees, 0.3 at 55 and about 0.47 at 90. The gitter flag selects a
  // separate strut rule in Druckstrebe.
  if (i == kStahlGittertraeger) {
    s.gitter = true;
    e->fuge_dynamisch = 0, e->beta_fuge = 1, e->n_fuge = 0;
    s.r1 = s.alpha < 55 ? 0.25 : 0.3 * (1 + std::sin((s.alpha - 55) * kQuerkraftGrad));
  }
  return 0;
}

// Step 5: section and width; 0x29 for a box without width.
int Querkraft_Querschnitt(Schub& s) {
  Nachweis_Eingabe* e = s.e;
  const int typ = e->querschnittstyp;
  // An unknown type gets 0 parts, so the result loops do nothing.
  s.n_teile = typ >= 0 && typ <= 4 ? kTeile[typ] : 0;
  s.h_s = e->h;
  if (typ == 3) {
    // For the circle the two flange heights hold the outer and inner radius, and b is the width
    // effective in shear. Lengths times 10 turn cm into mm; areas in s.A stay in cm².
    s.R = e->h_gurt_1, s.Ri = e->h_gurt_2;
    s.A = std::numbers::pi * (s.R * s.R - s.Ri * s.Ri);
    s.w = 10 * e->b;
    // Values outside 0.1 to 1 fall back to 1, because the stirrup formula divides by this factor.
    s.k_kreis = e->k_kreis >= 0.1 && e->k_kreis <= 1 ? e->k_kreis : 1.0;
  } else if (typ >= 0 && typ <= 4) {
    if (typ == 4 && !querkraft_internal::Kastenbreite(e, &s.b_m)) return 0x29;
    s.A = e->h * e->b;
    s.w = 10 * e->b;
  } else {
    s.A = 0;
  }
  s.V = std::fabs(e->v_ed) * 1000;
  // The smaller force is weighed against the larger through r. With b 30, h 60, v_ed 100 and
  // v_ed_z 50, lambda is 2 and r is 1, so the width stays 300 mm, k_v is 1.67, k_t is 1.79 and V
  // becomes 111.8 kN.
  if (typ == 0 && std::fabs(e->v_ed_z) > 0.001) {
    // Shear in both directions: an equivalent width and factors on V and T.
    const double vy = e->v_ed, vz = e->v_ed_z;
    double lambda, r, w;
    // Picks the direction to divide by, so that a zero v_ed does not end in a division by zero.
    if (std::fabs(vy) > 0.001) {
      lambda = e->h / e->b, r = std::fabs(vz / vy) * lambda, w = e->b;
    } else {
      lambda = e->b / e->h, r = std::fabs(vy / vz) * lambda, w = e->h;
    }
    w *= 10;
    double mu = 1 / lambda, nu = lambda;
    // Above 1 the other direction governs. The roles of the sides swap and r is inverted, which
    // keeps it within 0 to 1.
    if (r > 1) r = 1 / r, w *= lambda, nu = 1 / lambda, mu = lambda;
    const double sq = std::sqrt(r);
    s.w = ((std::min(nu, 1.0) - 1) * sq + 1) * w;
    s.k_v = 1 + 2.0 / 3.0 * sq;
    const double klammer = 2 / std::sqrt(Square(std::min(mu, 1.0)) + 1) - 1;
    s.k_t = klammer < 0 ? 1.0 : std::min(1 + klammer * sq, 2.0);
    s.V = std::sqrt(vy * vy + vz * vz) * 1000;
  }
  return 0;
}

// Steps 6 and 7: forces, σcd, the compression zone and the uncracked test.
void Kraefte(Schub& s) {
  Nachweis_Eingabe* e = s.e;
  s.V_red = std::fabs(e->v_ed_red) * 1000;
  // The strut is checked against the larger force, while the stirrups are sized for V_red.
  s.V_max = std::max(s.V, s.V_red);
  s.T = std::fabs(e->t_ed) * 1e6;
  s.d_mm = 10 * e->d;
  // Compression is negative here. EN credits at most 0.2 fcd of it, so with fcd 17 the stress
  // stops at -3.4 N/mm². An area of 0 gives 0 instead of a division.
  auto sigma = [&s](double n, double A) {
    double sc = A > 0 ? 10 * n / A : 0.0;
    if (s.en) sc = std::max(sc, -0.2 * s.fcd);
    return sc;
  };
  s.sigma_cd = sigma(e->n_ed, s.A);
  // The neutral axis is computed only if neither a lever arm factor nor xi was given, and before x
  // is derived from it.
  if (e->z_faktor < 0.001 && e->xi < 0.001) e->xi = Calc_xd_Grenze(s.m, e->xi);
  s.x = e->xi * e->d;
  if (s.x < 0.001) s.x = 0;
  s.asl_mm = 100 * e->asl;
  s.z_ref = e->bezug_d ? e->d : e->h;
  if (!e->zustand1_pruefen) return;
  double s1, s2, tau, sum;
  if (e->querschnittstyp == 3) {
    Calc_Elastische_Hauptspannungen(3, e->h, e->b, 2 * s.Ri, 0, 0, 0, e->n_ed, e->m_ed,
                                    std::fabs(e->v_ed), &s1, &s2, &tau, &sum);
  } else {
    Calc_Elastische_Hauptspannungen(0, e->h, e->b, 0, 0, 0, 0, e->n_ed, e->m_ed, std::fabs(e->v_ed),
                                    &s1, &s2, &tau, &sum);
  }
  if (s1 >= s.s_lim + 0.001) {
    s.z_ref = e->bezug_d ? e->d : e->h;
    return;
  }
  s.ungerissen = true;
  s.status |= kSchubUngerissen;
  s.z_ref = e->h;
  // Only the compression zone carries the axial force now, so height, area, stress and reference
  // depth all shrink to x together. For a rectangle, -500 kN on 30 by 50 gives -3.33 N/mm², and
  // with x at 25 it gives -6.67 before any EN limit.
  if (s.x > 0 && s.x < e->h && std::fabs(s.x - e->h) >= 0.001) {
    s.status |= kSchubNullinieInnen;
    s.h_s = s.x;
    if (e->querschnittstyp == 3) {
      s.R = s.x / std::numbers::pi < s.Ri ? s.R : s.x / std::numbers::pi;
      s.A = std::numbers::pi * (s.R * s.R - s.Ri * s.Ri);
    } else {
      s.A = s.x * e->b;
    }
    s.sigma_cd = sigma(e->n_ed, s.A);
    s.z_ref = s.x;
  }
}

// Step 8: lever arm; 0x28 when the cover leaves none.
int Hebelarm(Schub& s) {
  Nachweis_Eingabe* e = s.e;
  const bool kreis = e->querschnittstyp == 3;
  // No neutral axis inside the section means the axial force acts over all of it; its sign then
  // decides between full tension and full compression.
  const bool ohne_nulllinie = s.x < 0.001 || s.x > s.z_ref - 0.001;
  s.zug = ohne_nulllinie && e->n_ed > 0.001;
  s.druck = ohne_nulllinie && e->n_ed < -0.001;
  if (s.zug) {
    s.z = kreis ? 11.780972450961723 * (s.R - e->d1) : 10 * (s.h_s - e->d2 - e->d1);
  } else if (s.druck) {
    if (!kreis) {
      // The elastic lever arm I/S of a rectangle is two thirds of its height, so 60 cm gives 400
      // mm. The full circle below uses 3π/8 of the radius in the same way.
      s.z = 6.666666666666666 * s.h_s;
    } else if (s.Ri <= 0) {
      s.z = 11.780972450961723 * s.R;
    } else if (s.R == s.Ri) {
      // Equal radii would make the ring formula divide 0 by 0.
      s.z = 0;
    } else {
      s.z = 10 * 1.1780972450961724 * (std::pow(s.R, 4) - std::pow(s.Ri, 4)) /
            (std::pow(s.R, 3) - std::pow(s.Ri, 3));
    }
    // Without a tension chord no longitudinal steel counts, so ρl in Vrd_ct becomes 0.
    s.asl_mm = 0;
  } else {
    s.z = (e->z_faktor < 0.001 ? 0.9 : e->z_faktor) * s.d_mm;
    if (s.din_art && e->c_v > 0.001) {
      const double c = 10 * e->c_v;
      // The cover can shorten the arm: with d 500 and c 40 the limit is 500 - 40 - 30 = 430, below
      // the usual 0.9 * 500 = 450.
      const double z_lim = s.d_mm - c - std::min(c, 30.0);
      if (z_lim < 0.001) return 0x28;
      if (z_lim < s.z) s.z = z_lim, s.z_begrenzt = true;
    }
  }
  e->z = s.z / 10;
  return 0;
}

// Torsion steps 1 to 3: the thin-walled section and the wall shear.
void Torsionsquerschnitt(Schub& s) {
  Nachweis_Eingabe* e = s.e;
  // Defaults for shear alone: the wall is the full width and carries all of V_red, so Druckstrebe
  // can use t and V_w with or without torsion.
  s.t = s.w, s.A_k = 0, s.u_k = 0, s.V_w = s.V_red;
  if (s.T <= 0.001) return;
  const int typ = e->querschnittstyp;
  const bool kreis = typ == 3;
  double t;
  // t_eff is both input and result. A value of 0.001 or more on entry is taken as the wall
  // thickness, and line by line the cases below only apply when there is none.
  if (e->t_eff >= 0.001) {
    t = 10 * e->t_eff;
  } else if (s.din || (s.en && (s.variante || s.din_na))) {
    t = kreis ? 10 * 2 * e->d1 : 10 * (e->d2 + e->d1);
  } else if (s.en) {
    // Area over perimeter, in mm: 30 by 60 cm gives 5 * 1800 / 90 = 100.
    t = kreis ? 5 * s.R : 5 * e->h * e->b / (e->b + e->h);
  } else {
    t = kreis ? 10.0 / 3.0 * s.R : 10.0 / 6.0 * std::min(e->b, e->h);
  }
  double h_k = 0, b_k = 0, z_k = 0;
  if (typ == 0 || typ == 1 || typ == 2 || typ == 4) {
    const double W = typ == 4 ? 10 * s.b_m : 10 * e->b, H = 10 * s.h_s;
    if (typ == 4 && e->t_wand[0] > 0.001 && e->t_wand[1] > 0.001 && e->t_wand[2] > 0.001 &&
        e->t_wand[3] > 0.001) {
      if (10 * e->t_wand[1] < t) {
        t = 10 * e->t_wand[1];
      } else if (10 * e->t_wand[0] < t) {
        t = 10 * e->t_wand[0];
      } else if (10 * e->t_wand[2] < t) {
        t = 10 * e->t_wand[2];
      } else {
        t = std::min(t, 10 * e->t_wand[3]);
      }
    }
    if (W <= H || s.V_max > 0.001) {
      b_k = W - t, h_k = H - t;
      // A wall thicker than half the width swaps its role with the core. W 300 with t 180 becomes
      // core width 180 and wall 120, so core width and wall still add up to W.
      if (s.din && t > W / 2) h_k = H - W + t, b_k = t, t = W - t;
      z_k = h_k;
    } else {
      h_k = H - t, b_k = W - t;
      if (s.din && t > H / 2) b_k = W - H + t, h_k = t, t = H - t;
      z_k = b_k;
    }
    // Area and perimeter are taken along the wall's centre line: 300 by 600 with t 100 gives 200 *
    // 500 = 100000 mm² and 1400 mm.
    s.A_k = h_k * b_k, s.u_k = 2 * (h_k + b_k);
    e->z_kern = z_k / 10;
  } else if (kreis) {
    if (s.Ri > 0) t = std::min(t, 10 * (s.R - s.Ri));
    if (s.din && 10 * s.R < t) t = 20 * s.R - t;
    const double r_k = 10 * s.R - t / 2;
    s.A_k = std::numbers::pi * r_k * r_k, s.u_k = 2 * std::numbers::pi * r_k;
    z_k = std::numbers::pi * r_k;
    e->z_kern = 0.2 * r_k;
  }
  // No usable core is left. The shear defaults return, and the status bit makes Torsion stop at
  // once.
  if ((typ < 0 || typ > 4) || s.A_k < 0.001 || s.u_k < 0.001) {
    s.status |= kSchubTorsionUnmoeglich;
    s.t = s.w, s.A_k = 0, s.V_w = s.V_red;
    return;
  }
  s.t = t, s.z_k = z_k;
  // The wall takes its share of the shear plus the torsional flow. With V_red 90 kN, t/w 1/3, T 20
  // kNm, z_k 500 and A_k 100000 this is 30 + 50 = 80 kN.
  s.V_w = s.V_red * t / s.w + s.T * z_k / (2 * s.A_k);
  e->t_eff = t / 10;
  e->v_ed_wand[0] = s.V_w / 1000;
}

// The wall is stressed although shear adds practically nothing to it. This skips the shear design
// and its strut adjustments.
bool Ist_Reine_Torsion(const Schub& s) { return s.V_w > 0.001 && s.V_red * s.t / s.w < 0.001; }

// Step 10: the strut angle.
void Druckstrebe(Schub& s) {
  Nachweis_Eingabe* e = s.e;
  double theta_in = e->theta_vorgabe, cot_in;
  if (theta_in > 0.001) {
    cot_in = 1 / std::tan(theta_in * kQuerkraftGrad);
  } else {
    // With no angle given the start is 1 degree, so the final clamp settles on the flattest strut
    // allowed.
    cot_in = 57.28996163075943, theta_in = 1;
  }
  double cot;
  if (s.gitter) {
    // A girder strut is kept at 45 degrees or flatter, up to cot_max.
    cot = cot_in >= 1 ? std::min(cot_in, s.cot_max) : 1.0;
  } else if (e->theta_vereinfacht && theta_in < 2) {
    if (s.zug) {
      cot = 1, s.status |= kSchubLaengszug;
    } else {
      cot = 1.2;
    }
  } else {
    double c_o;
    const bool torsionsteil = s.T > 0.001 && s.A_k > 0;
    const bool reine_torsion = torsionsteil && s.V_red * s.t / s.w < 0.001;
    if (s.din_art && !reine_torsion) {
      double v_rd_c = std::max(0.0, 0.24 * s.z * s.t * s.eta1 * std::cbrt(s.fck) *
                                        (1 + 1.2 * s.sigma_cd / s.fcd));
      if (s.m->situation == 1) v_rd_c *= 1.5 / s.gamma_s;
      // Testing this first keeps the denominator below positive. Otherwise, without axial force, a
      // concrete share of 0.4 V_w gives cot θ = 1.2 / 0.6 = 2.0.
      if (s.V_w <= v_rd_c + 0.001) {
        c_o = s.cot_max;
        if (s.zug) c_o = s.cot_min, s.status |= kSchubLaengszug;
      } else {
        c_o = std::clamp((1.2 - 1.4 * s.sigma_cd / s.fcd) / (1 - v_rd_c / s.V_w), s.cot_min, s.cot_max);
      }
    } else if (s.oen) {
      const double sb = e->sigma_buegel;
      // No stated stirrup stress, a fully used stirrup or any torsion leads to the fixed range
      // 0.625 to 1.67. Only a partly used stirrup shifts the limits, and cot_min is changed along
      // with the upper one.
      if (std::fabs(sb) <= 0.001 || sb >= s.fywd - 0.001 || s.T > 0.001) {
        s.cot_min = 0.625, c_o = 1.6666666666666667;
      } else if (sb >= 0.001) {
        Interpolate_Linear(0, 0.4, s.fywd, 0.6, sb, &s.cot_min);
        Interpolate_Linear(0, 2.5, s.fywd, 1.6, sb, &c_o);
      } else {
        s.cot_min = 0.4, c_o = 2.5;
      }
    } else {
      c_o = s.cot_max;
      if (s.zug) c_o = s.cot_min, s.status |= kSchubLaengszug;
    }
    // std::clamp needs a lower bound that does not exceed the upper, hence the inner max.
    cot = std::clamp(cot_in, s.cot_min, std::max(c_o, s.cot_min));
  }
  // cot_t and tan_t are kept as a pair; whoever steepens the strut later must set both.
  s.cot_t = cot, s.tan_t = 1 / cot;
  e->theta = std::atan(1 / cot) / kQuerkraftGrad;
}

// V_Rd,ct of the cracked section (DIN and EN 1992) for ρl; sets 0x10000 when v_min governs.
double Vrd_ct_Gerissen(Schub& s, double rho) {
  const Nachweis_Eingabe* e = s.e;
  // The size factor falls with depth: 1.63 at d 500 and capped at 2 for 200 mm or less.
  const double k = std::min(1 + std::sqrt(200 / s.d_mm), 2.0);
  double v = s.c_rdc * k * std::cbrt(100 * rho * s.fck);
  if (e->vmin_ansetzen) {
    double v_min;
    if (s.din && s.ausgabe == 0) {
      v_min = querkraft_internal::Kappa1_Vmin(s.d_mm) / s.gamma_c * std::sqrt(k * k * k * s.fck);
    } else if (s.din) {
      v_min = std::pow(k, 1.5) * std::sqrt(s.fck) * 0.0525 / s.gamma_c;
    } else if (!s.din_na || s.vmin_art == 1) {
      // A constant v_min is applied as given (and printed) under any rules.
      v_min = s.vmin_art == 1 ? s.vmin_koeff : s.vmin_koeff / s.gamma_c * k * std::sqrt(k * s.fck);
    } else {
      v_min = querkraft_internal::Kappa1_Vmin(s.d_mm) / s.gamma_c * k * std::sqrt(k * s.fck);
    }
    if (v < v_min) v = v_min, s.status |= kSchubVmin;
  }
  // Compression is negative and so raises the resistance. Strong tension can make the result
  // negative, which the callers have to handle.
  return (v * s.eta1 - s.sigma_cd * s.k1) * s.w * s.d_mm;
}

double Vrd_ct_Oenorm(const Schub& s, double rho) {
  return ((1.2 + 40 * rho) * s.tau_rd - 0.15 * s.sigma_cd) * s.w * s.d_mm;
}

// Step 14.
void Vrd_ct(Schub& s) {
  Nachweis_Eingabe* e = s.e;
  // No more than 2 % longitudinal steel is counted.
  const double rho = std::clamp(s.asl_mm / (s.w * s.d_mm), 0.0, 0.02);
  e->rho_l[0] = 100 * rho;
  double v;
  if (s.ungerissen && (s.din || s.en)) {
    if (s.din) {
      const double ft = std::min(s.fctd, s.fctd_max);
      // The capped tensile strength is also reported, replacing the value set in Codewerte.
      e->fctd = ft;
      v = std::sqrt(std::max(0.0, (ft - s.sigma_cd) * ft)) * s.w * s.z;
    } else {
      const double sigma_lim = s.fcd - 2 * std::sqrt(s.fctd * (s.fctd + s.fcd));
      double q = (s.fctd - s.sigma_cd) * s.fctd;
      // Once the compression exceeds sigma_lim, the square of half the excess is taken off, and
      // the max below stops the root from going negative.
      if (sigma_lim < -s.sigma_cd) q -= Square((-s.sigma_cd - sigma_lim) / 2);
      const double A_mm = 100 * s.A;
      // A_c/(I·b/S) of the gross section; the rectangle's 1.5.
      const double p = s.din_na ? A_mm / (s.w * s.z) : 1.5;
      v = A_mm / p * std::sqrt(std::max(q, 0.0));
    }
  } else if (s.oen) {
    v = Vrd_ct_Oenorm(s, rho);
  } else {
    v = Vrd_ct_Gerissen(s, rho);
  }
  // A negative resistance becomes 0. The comparison value of 0.001 N then sends practically any
  // shear to the stirrup design.
  if (v < 0) {
    e->v_rd_ct[0] = 0, s.V_rd_ct = 0, s.vergleich = 0.001;
  } else {
    // The concrete cannot carry more than the strut, so V_rd_max has to be known before this step.
    s.V_rd_ct = std::min(v, s.V_rd_max);
    e->v_rd_ct[0] = s.V_rd_ct / 1000;
    s.vergleich = s.V_rd_ct + 0.001;
  }
}

// f of the strut angle.
double Strebenfaktor(const Schub& s, double cot, double tan) {
  // For vertical stirrups cot 1 gives 0.5, cot 1.2 gives 0.49 and cot 3 gives 0.3: a flatter strut
  // carries less.
  const double f = s.cot_a >= 0.001 ? (cot + s.cot_a) / (1 + cot * cot) : 1 / (cot + tan);
  return std::min(f, s.f_max);
}

// Tells Bemessung how to go on: Torsion skips the minimum stirrups and the joint, Mindest includes
// them for a cracked section, and Ende stops before torsion.
enum class Weiter { Torsion, Mindest, Ende };

// Steps 11 to 17 (the shear part). erneut: repeated with a steeper strut
// for torsion, V_Rd,ct kept.
Weiter Schubteil(Schub& s, bool erneut) {
  Nachweis_Eingabe* e = s.e;
  // On a repeat the angle comes from Torsion, so the adjustments of the strut below stay switched
  // off.
  const bool normal = s.normalweg && !erneut;
  // Step 11: V_Rd,max.
  s.f = Strebenfaktor(s, s.cot_t, s.tan_t);
  if (s.din) {
    s.nu_v = s.nu1 * s.alpha_cw;
  } else if (s.en) {
    const double nu0 = s.nu * (s.nu_art != 1 ? 1 - s.fck / 250 : 1.0) * s.nu2;
    // An upper limit that does not depend on the strut angle, so a steeper strut could not help.
    const double grenze = 0.5 * s.w * nu0 * s.fcd * s.d_mm;
    if (s.V_red > grenze) {
      s.status |= kSchubUeberschritten;
      e->v_rd_max = grenze / 1000;
      return Weiter::Torsion;
    }
    s.nu_v = s.nu1 * (s.nu1_art != 1 ? 1 - s.fck / 250 : 1.0) * s.nu2 * s.alpha_cw;
  } else {
    s.nu_v = 0.0075 * s.fcd > 0.2 ? 0.5 : 0.7 - 0.0075 * s.fcd;
  }
  // Pure torsion leaves only here because Torsion needs f and nu_v from above.
  if (s.reine_torsion) return Weiter::Torsion;
  if (s.ohne_bemessung) {
    e->v_rd_ct[0] = e->rho_l[0] = e->delta_ftd = e->v_rd_max = 0;
    s.status |= kSchubOhneBuegel;
    return Weiter::Mindest;
  }
  s.V_rd_max0 = s.nu_v * s.fcd * s.eta1 * s.w * s.z / s.k_v;
  if (s.oen && (s.x <= 0 || s.x >= s.z_ref) && e->n_ed < 0) {
    // Reduces the strut under axial compression after deducting the share of the compression
    // steel. It bites from about 0.4 fcd on; at 0.5 fcd the factor is 0.835.
    const double faktor = 1.67 * (1 - (-10 * e->n_ed - s.fywd * e->as_druck) / (s.fcd * s.A));
    if (faktor < 1) s.V_rd_max0 *= faktor;
  }
  s.V_rd_max = s.f * s.V_rd_max0;
  if (s.V_max <= s.V_rd_max) {
    e->v_rd_max = s.V_rd_max / 1000;
  } else if (s.V_max < s.V_rd_max + 0.001) {
    // A tiny overshoot counts as equal, and raising the resistance keeps the later ratio at 1.
    s.V_rd_max = s.V_max;
    e->v_rd_max = s.V_rd_max / 1000;
  } else {
    e->v_rd_max = s.V_rd_max / 1000;
    bool steiler = false;
    if (e->theta_vorgabe < 0.001 && s.cot_a < 0.001 && normal && s.V_rd_max0 > 0.001 &&
        s.cot_t > 1.2 && s.f < s.f_max) {
      // The factor 1 / (cot + tan) equals sin 2θ / 2, so the needed angle is half of asin(q).
      // V_max 480 against V_rd_max0 1000 gives q 0.96, θ 36.9 degrees and cot 1.33.
      const double q = 2 * s.V_max / s.V_rd_max0;
      double cot2, tan2, f2, v2;
      bool moeglich = true;
      if (q <= 1) {
        const double th = std::asin(q) / 2;
        tan2 = std::tan(th);
        if (tan2 <= 0.001) moeglich = false;
        cot2 = 1 / tan2, f2 = 1 / (cot2 + tan2), v2 = s.V_max;
      } else {
        // 45 degrees gives the largest capacity. With q above 1 even that is too small, so the
        // test below rejects it.
        cot2 = tan2 = 1, f2 = 0.5, v2 = 0.5 * s.V_rd_max0;
      }
      if (moeglich && cot2 <= s.cot_max && s.V_max <= v2 && f2 <= s.f_max) {
        steiler = true;
        s.status |= kSchubSteilereStrebe;
        e->theta = std::atan(tan2) / kQuerkraftGrad;
        e->v_rd_max = v2 / 1000;
        s.f = f2, s.cot_t = cot2, s.tan_t = tan2, s.V_rd_max = v2;
      }
    }
    if (!steiler) {
      s.status |= kSchubUeberschritten;
      return Weiter::Torsion;
    }
  }
  // Step 12: shear range.
  if (s.V_rd_max < 0) {
    e->bereich[0] = -1;
  } else if (s.V_red < s.r1 * s.V_rd_max + 0.001) {
    e->bereich[0] = 1;
  } else if (s.V_red <= s.r2 * s.V_rd_max + 0.001) {
    e->bereich[0] = 2;
  } else {
    e->bereich[0] = 3;
  }
  // Step 13.
  e->delta_ftd = std::max(0.0, 0.5 * s.V_red * (s.cot_t - s.cot_a)) / 1000;
  // Step 14.
  if (!erneut) {
    Vrd_ct(s);
  } else {
    // Vrd_ct caps its value by V_rd_max, which changes with the angle; the repeat therefore reuses
    // the first result and its comparison value.
    s.V_rd_ct = e->v_rd_ct[0] * 1000;
  }
  // Step 15.
  if (s.V_red < s.vergleich) {
    for (int i = 0; i < s.n_teile; ++i) e->asw[i] = 0;
    return Weiter::Mindest;
  }
  if (s.stahl->art == kStahlGFK) {
    s.status |= kSchubUeberschritten;
    return Weiter::Ende;
  }
  // Slabs may avoid stirrups by more longitudinal steel. The resistance formula is solved for ρl:
  // v_ed 0.6, k 2, c_rdc 0.1, fck 30 and no axial force give 3³ / 3000 = 0.009.
  if (e->bauteilart >= 1 && e->verfahren > 0 && !s.druck && !s.ungerissen) {
    const double k = s.oen ? 1.0 : std::min(1 + std::sqrt(200 / s.d_mm), 2.0);
    const double v_ed = s.V_red / (s.w * s.d_mm);
    double rho = s.oen ? ((v_ed + 0.15 * s.sigma_cd) / (k * s.tau_rd) - 1.2) * 0.025
                       : std::pow((s.sigma_cd * s.k1 + v_ed) / (k * s.c_rdc), 3) / (100 * s.fck);
    rho = std::clamp(rho, 0.0, 0.02);
    // Checked again with the real resistance, since the cap of 2 % may leave ρl too small.
    double v = s.oen ? Vrd_ct_Oenorm(s, rho) : Vrd_ct_Gerissen(s, rho);
    v = std::min(std::max(v, 0.0), s.V_rd_max);
    if (s.V_red < v + 0.001) {
      for (int i = 0; i < s.n_teile; ++i) e->asw[i] = 0;
      s.status |= kSchubRhoErhoeht;
      e->rho_l[0] = 100 * rho;
      e->v_rd_ct[0] = v / 1000;
      return Weiter::Mindest;
    }
  } else if (s.ungerissen) {
    s.status |= kSchubUeberschritten;
    return Weiter::Ende;
  }
  // Step 16: stirrups.
  e->asw[0] = s.k_t * s.V_red * 10 / ((s.cot_a + s.cot_t) * s.z * s.k_kreis * s.fywd * s.sin_a);
  if (e->theta_vorgabe < 0.001 && e->asw[0] > 0.001 && e->asw[0] < e->asw_vorh && s.f < s.f_max &&
      normal) {
    // More stirrups than needed allow a steeper strut: 6 required, 8 provided and cot 2.4 give
    // 1.8. Only the reported V_Rd,max rises; the shared angle stays as it was.
    const double cot2 = e->asw[0] * s.cot_t / e->asw_vorh;
    const double f2 = Strebenfaktor(s, cot2, 1 / cot2);
    s.status |= kSchubStrebeAngepasst;
    e->v_rd_max = f2 * s.V_rd_max0 / 1000;
  }
  return Weiter::Mindest;
}

// Step 17: the minimum shear reinforcement.
void Mindestbuegel(Schub& s) {
  Nachweis_Eingabe* e = s.e;
  // Keeps the computed amount before the minimum may replace it.
  e->asw_rechnerisch = e->asw[0];
  e->asw_min = 0;
  if (!e->mindestbuegel) return;
  const double w_s = s.w * s.sin_a;
  double rho_w = 0;
  if (s.din) {
    rho_w = s.fyk < 0.001 ? 0 : s.p->rho_w_min_coef * s.fctm / s.fyk;
  } else if (s.en) {
    // With fctm 2.9 and fyk 500 the German annex gives 0.000928; times 300 mm and 10 that is 2.8
    // cm²/m. A missing strength gives 0 instead of a division.
    rho_w = s.fyk < 0.001 ? 0 : (s.din_na ? 0.16 * s.fctm : s.p->rho_w_min_coef * std::sqrt(s.fck)) / s.fyk;
  } else {
    rho_w = s.fywd < 0.001 ? 0 : 0.15 * s.fctm / s.fywd;
  }
  double c = 1.0;
  const double b_h = e->b / e->h;
  if (e->bauteilart == 1) {
    // Between b/h 4 and 5 the minimum fades from the beam value to c5, so with c5 0.6 it is 0.8 at
    // 4.5. Without the German annex, or under the Austrian rules, the full beam value stays.
    if (!((s.en && !s.din_na) || s.oen)) {
      const double c5 = s.V_red >= s.V_rd_ct + 0.001 ? 0.6 : 0.0;
      if (b_h < 4) {
        c = 1.0;
      } else if (b_h <= 5) {
        Interpolate_Linear(4, 1.0, 5, c5, b_h, &c);
      } else {
        c = c5;
      }
    }
  } else if (e->bauteilart == 2) {
    // A slab that carries its shear without stirrups gets no minimum, and asw_min stays 0.
    if (s.V_red < s.vergleich) {
      if (!s.fb && !s.oen && s.V_red > 0.001 && b_h < 5) s.status |= kSchubPlatteOhneMindest;
      return;
    }
    c = 0.6;
  }
  e->asw_min = rho_w * w_s * 10 * c;
  if (e->asw[0] < e->asw_min) e->asw[0] = e->asw_min, s.status |= kSchubMindestbewehrung;
}

// Writes 0 for results that are known to be nothing, unlike the preset -1 for results not
// computed.
void Torsion_Null(Schub& s) {
  for (int i = 0; i < s.n_teile; ++i) s.e->asw_t[i] = s.e->asl_t[i] = s.e->ausnutzung_vt[i] = 0;
  s.e->t_rd_max = 0;
}

// Torsion steps 4 to 9. Returns true when the shear part is to be repeated
// with a steeper strut.
bool Torsion(Schub& s) {
  Nachweis_Eingabe* e = s.e;
  if (s.status & kSchubTorsionUnmoeglich) return false;
  if (s.T < 0.001) {
    Torsion_Null(s);
    return false;
  }
  // Needs f and nu_v from Schubteil, which must therefore have run in the same round.
  const double s_t = s.t * s.A_k;
  if (s.en) {
    const double nu_t = (s.nu_art == 1 ? 1.0 : 1 - s.fck / 250) * s.alpha_cw * s.nu_t * s.nu2;
    s.T_rd_max0 = nu_t * s_t * 2 * s.fcd * s.eta1;
  } else {
    s.T_rd_max0 = 2 * s_t * s.fcd * s.eta1 * s.nu_v * (s.oen ? 1.0 : 0.7);
  }
  s.T_rd_max = s.f * s.T_rd_max0;
  e->t_rd_max = s.T_rd_max * 1e-6;
  if (s.V_max > 0.001 && !(s.status & kSchubUeberschritten)) {
    bool vernachlaessigbar = false;
    if (s.din_art) {
      // With w 300 and V_red 90 kN, torsion up to 6 kNm may be ignored, provided that V_red plus
      // 4.5 T / w, here 180 kN, stays within V_Rd,ct.
      vernachlaessigbar = s.T < s.V_red * s.w / 4.5 + 0.001 &&
                          s.V_red + 4.5 * s.T / s.w < s.V_rd_ct + 0.001;
    } else if (s.en) {
      const double t_rd_c = 2 * s.A_k * s.t * s.fctd;
      vernachlaessigbar = s.fctd * s.t > 0.001 && s.V_rd_ct > 0.001 &&
                          s.V_red / s.V_rd_ct + s.T / t_rd_c < 1.001;
    }
    if (vernachlaessigbar) {
      for (int i = 0; i < s.n_teile; ++i) e->asw_t[i] = e->asl_t[i] = e->ausnutzung_vt[i] = 0;
      s.status |= kSchubTorsionVernachlaessigt;
      return false;
    }
  }
  if (s.ungerissen) {
    s.status |= kSchubTorsionUngerissen | kSchubTorsionUnmoeglich;
    return false;
  }
  if (s.T <= s.T_rd_max || s.T < s.T_rd_max + 0.01) {
    // T 20 kNm, A_k 100000, cot 1 and fywd 434.8 give 2.3 cm²/m of stirrups, and with u_k 1400 mm
    // 3.2 cm² of longitudinal steel.
    e->asw_t[0] = 10 * s.T / (s.A_k * s.cot_t * 2 * s.fywd);
    e->asl_t[0] = e->asw_t[0] * s.cot_t * s.cot_t * s.u_k * 0.001;
    if (s.status & (kSchubUeberschritten | kSchubTorsionUnmoeglich)) return false;
    // -1 marks a utilisation that cannot be formed because a resistance is missing.
    if (s.V_rd_max <= 0.001 || s.T_rd_max <= 0.001) {
      e->ausnutzung_vt[0] = -1;
      if (s.n_teile > 1) e->ausnutzung_vt[1] = -1;
      return false;
    }
    const double r_t = s.T / s.T_rd_max, r_v = s.V_max / s.V_rd_max;
    bool kasten = e->querschnittstyp == 4;
    for (double t : e->t_wand) kasten = kasten && t > 0.001;
    // Linear or squared interaction: ratios of 0.6 and 0.7 give 1.3, which fails, or 0.85, which
    // passes. Up to 1 % excess is reported as exactly 1.
    double u = (s.oen || (s.en && !s.din_na) || kasten) ? r_t + r_v : r_t * r_t + r_v * r_v;
    if (u > 1) {
      if (u < 1.01) {
        u = 1.0;
      } else {
        s.status |= kSchubInteraktion;
      }
    }
    for (int i = 0; i < s.n_teile; ++i) e->ausnutzung_vt[i] = u;
    return false;
  }
  // A steeper strut.
  if (s.cot_t <= 1.2 || s.f >= s.f_max || s.T_rd_max0 <= 0.001) {
    s.status |= kSchubTorsionUnmoeglich;
    return false;
  }
  // The same inversion as in Schubteil, here with T. On success the new angle goes into the shared
  // state, and true makes Bemessung run the shear part again with it.
  const double q = 2 * s.T / s.T_rd_max0;
  double cot2, tan2, f2, t2;
  if (q <= 1) {
    tan2 = std::tan(std::asin(q) / 2);
    if (tan2 <= 0.001) {
      s.status |= kSchubTorsionUnmoeglich;
      return false;
    }
    cot2 = 1 / tan2, f2 = 1 / (cot2 + tan2), t2 = s.T;
  } else {
    cot2 = tan2 = 1, f2 = 0.5, t2 = 0.5 * s.T_rd_max0;
  }
  if (t2 >= s.T && cot2 <= s.cot_max && f2 <= s.f_max) {
    s.status |= kSchubSteilereStrebe;
    e->theta = std::atan(tan2) / kQuerkraftGrad;
    e->t_rd_max = t2 * 1e-6;
    s.cot_t = cot2, s.tan_t = tan2;
    return true;
  }
  s.status |= kSchubTorsionUnmoeglich;
  return false;
}

// Steps 2 to 19 for the newer codes.
int Bemessung(Nachweis_Eingabe* e) {
  Schub s;
  s.e = e;
  s.m = e->material;
  s.beton = &s.m->beton[0];
  s.stahl = &s.m->bewehrung[0];
  s.p = Parametersatz(s.m);
  Codewerte(s);
  Neigung(s);
  if (int st = Buegelstahl(s)) return st;
  if (int st = Querkraft_Querschnitt(s)) return st;
  Kraefte(s);
  if (int st = Hebelarm(s)) return s.status | st | kSchubUngueltig;
  Torsionsquerschnitt(s);
  // Replaces the values from Codewerte and Kraefte, so it has to come after them and before the
  // strut angle is chosen.
  if (s.stahl->art == kStahlGFK) s.c_rdc = 0.138 / s.gamma_c, s.sigma_cd = 0;
  Druckstrebe(s);
  s.reine_torsion = Ist_Reine_Torsion(s);
  s.ohne_bemessung = e->ohne_querkraftbemessung != 0;
  s.normalweg = !s.reine_torsion && !s.ohne_bemessung;

  bool erneut = false;
  // The bound guarantees an end even if torsion keeps asking for a steeper strut.
  for (int runde = 0; runde < 4; ++runde) {
    const Weiter weiter = Schubteil(s, erneut);
    if (weiter == Weiter::Ende) break;
    if (weiter == Weiter::Mindest && !s.ungerissen) {
      if (!s.ohne_bemessung) Mindestbuegel(s);
      querkraft_internal::Fuge_Und_Gurte(s);
    }
    if (!Torsion(s)) break;
    erneut = true;
  }
  if (s.status & 0x68) s.status |= kSchubUngueltig;
  return s.status;
}

// -1 stands for not computed, which Check_Querkraft_Unbewehrt relies on; amounts of steel and
// ranges start at 0.
void Ergebnisse_Vorbelegen(Nachweis_Eingabe* e) {
  for (int i = 0; i < 3; ++i) {
    e->asw[i] = e->asw_t[i] = e->asl_t[i] = e->ausnutzung_vt[i] = 0;
    e->bereich[i] = 0;
    e->v_rd_ct[i] = e->rho_l[i] = e->v_ed_wand[i] = -1;
  }
  e->delta_ftd = e->v_rd_max = e->theta = e->t_rd_max = -1;
  e->v_edi = e->v_rdi_c = e->theta_fuge_erg = e->v_rdi_max = e->z_fuge = -1;
  e->as_fuge = 0;
  e->bereich_fuge = 0;
}

// The T-section with the web wider than the flange is designed upside down.
void Plattenbalken_Wenden(Nachweis_Eingabe* e) {
  // Turns the caller's own record, with everything measured from an edge: h 60 and a flange height
  // of 45 become 15. Afterwards b is the smaller width, so a second call changes nothing.
  if (e->querschnittstyp != 1 || e->b <= e->b_gurt_1) return;
  std::swap(e->b, e->b_gurt_1);
  e->h_gurt_1 = e->h - e->h_gurt_1;
  e->lage_schwerpunkt = e->h - e->lage_schwerpunkt;
  std::swap(e->d2, e->d1);
  std::swap(e->t_wand[2], e->t_wand[3]);
  std::swap(e->t_wand[0], e->t_wand[1]);
}

// The pointers are checked first because the last condition reads beton[0]. The circle needs no
// d2.
bool Eingabe_Ungueltig(int modus, const Nachweis_Eingabe* e) {
  const Stbmat* m = e->material;
  if (!m || !m->beton || m->n_beton < 1 || !m->bewehrung || m->n_bewehrung < 1) return true;
  return e->b < 0.001 || e->h < 0.001 || (e->querschnittstyp != 3 && e->d2 < 0.001) ||
         e->d1 < 0.001 || e->d < 0.001 || e->abmessung_5 < 0.001 || e->abmessung_6 < 0.001 ||
         (modus == 0 && m->beton[0].guete >= 5);
}

}  // namespace

// Everything not set below is 0, and the design rejects a record whose dimensions are still 0. The
// memset requires the struct to stay free of members that manage their own memory.
Nachweis_Eingabe* Clear_Nachweis_Eingabe(Nachweis_Eingabe* e) {
  if (!e) return e;
  std::memset(static_cast<void*>(e), 0, sizeof *e);
  e->alpha = 90.0;
  e->sigma_buegel = 300.0;
  e->beta_fuge = 1.0;
  e->k_kreis = 1.0;
  e->faktor_druckspannung = 1.0;
  e->vmin_ansetzen = 1;
  e->rauigkeit = 2;
  return e;
}

// Reuses two result fields for stresses: v_rd_max holds the limit and delta_ftd the principal
// compression, taken as positive. Up to 0.01 above the limit still passes and is reported as the
// limit.
int Check_Hauptdruckspannung(Nachweis_Eingabe* e) {
  const Stbmat* m = e->material;
  if (!m || !m->beton || m->n_beton < 1) return 9;
  const Stbmat_Beton& b = m->beton[0];
  double s1, s2, tau, sum;
  Calc_Elastische_Hauptspannungen(e->querschnittstyp, e->h, e->b, e->h_gurt_1, e->b_gurt_1, 0, 0,
                                  e->n_ed, e->m_ed, std::fabs(e->v_ed), &s1, &s2, &tau, &sum);
  const double sigma = -s2;
  const double grenze = m->neue_norm ? b.fcd * b.eta1 * e->faktor_druckspannung : b.fcd / 2.1;
  e->v_rd_max = grenze;
  e->delta_ftd = sigma;
  if (sigma <= grenze) return 0;
  if (sigma < grenze + 0.01) {
    e->delta_ftd = grenze;
    return 0;
  }
  return 9;
}

int Calc_Querkraftbemessung(int modus, Nachweis_Eingabe* e) {
  Ergebnisse_Vorbelegen(e);
  Plattenbalken_Wenden(e);
  if (Eingabe_Ungueltig(modus, e)) {
    // Even rejected input reports which forces were left undesigned: 0x9 for shear, 0x21 for
    // torsion, 0x69 for both and 0x1 for neither.
    const bool v = std::fabs(e->v_ed) > 0.001, t = std::fabs(e->t_ed) > 0.001;
    return t ? (v ? 0x69 : 0x21) : (v ? 0x9 : 0x1);
  }
  if (e->verfahren < 0) return Check_Hauptdruckspannung(e);
  if (modus == 0) return Calc_Schubbemessung_DIN1045(e);
  return Bemessung(e);
}

// If e has no V_Rd,ct yet, a copy of the input is run without shear and torsion just to obtain it.
// The copy protects the caller's input, and only this one value is carried over to e.
int Check_Querkraft_Unbewehrt(const Nachweis_Eingabe& eingabe, Nachweis_Eingabe& e) {
  if (e.v_rd_ct[0] < 0) {
    Nachweis_Eingabe ohne = eingabe;
    ohne.v_ed = ohne.v_ed_red = ohne.v_ed_z = ohne.t_ed = 0;
    Calc_Querkraftbemessung(ohne.material->neue_norm, &ohne);
    e.v_rd_ct[0] = ohne.v_rd_ct[0];
  }
  if (e.v_rd_ct[0] < 0) return 0;  // invalid input: the service said so
  return std::fabs(e.v_ed_red) * 1000 >= e.v_rd_ct[0] * 1000 + 0.001 ? 0x9 : 0;
}
