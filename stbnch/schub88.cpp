// Shear and torsion design of DIN 1045 (1988): working-load shear stresses
// against the limits of the shear ranges per grade B 15 … B 55, flanges,
// Saint-Venant or thin-walled torsion and their interaction. Several result
// fields carry stresses (N/mm²) here.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "material/ctools.h"
#include "material/stbmat.h"
#include "stbnch/querkraft.h"
#include "stbnch/querkraft_internal.h"
#include "stbnch/qwerte.h"

namespace {

// τ012, τ02, τ03, τ011a, τ02p, τ011b of B 15 … B 55 (N/mm²).
constexpr double kGrenzen[5][6] = {{0.5, 1.2, 2.0, 0.35, 1.2, 0.25},
                                   {0.75, 1.8, 3.0, 0.5, 1.8, 0.35},
                                   {1.0, 2.4, 4.0, 0.6, 2.4, 0.4},
                                   {1.1, 2.7, 4.5, 0.7, 2.7, 0.5},
                                   {1.25, 3.0, 5.0, 0.8, 3.0, 0.55}};
// Number of parts per section type 0 to 4, web first: type 1 adds one flange, type 2 adds two. The
// per-part loops below run to this count.
constexpr int kSchub88Teile[5] = {1, 2, 3, 1, 1};

// The members stand in the column order of kGrenzen, because Schub88_Form fills them by position.
// Reordering them would swap limits without a compile error.
struct Grenzen {
  double t012, t02, t03, t011a, t02p, t011b;
};

// βs of the stirrup steel; 0 for an index without grade.
double Beta_s(const Nachweis_Eingabe* e) {
  // Index 13 takes the strength from the material record, so the record must hold at least one
  // reinforcement entry. The entry function checks that first and turns a result of 0 into status
  // 0x29.
  const int i = e->buegelstahl;
  if (i == 13) return e->material->bewehrung[0].fyk;
  if (i == 0) return 220;
  if (i == 1) return 420;
  if (i >= 2 && i <= 12) return 500;
  return 0;
}

// The default share of a tension flange: 0.3 with an outstand, else 0.
double Gurtanteil(double& anteil, double a) {
  // A negative share means "not given". The default is written back into the caller's record
  // through the reference, while a given 0 stays 0 because of the small tolerance.
  if (anteil < -1.19e-7) anteil = a > 0.001 ? 0.3 : 0.0;
  return anteil;
}

}  // namespace

// Expects b as the shorter side, which is why the callers pass min and max. The factors are
// interpolated over n = h/b: n = 1.75 lies midway between 1.5 and 2.0 and gives ki = 0.2125 and kw
// = 0.2385. With b = 0 both results are 0.
void Get_Torsionsbeiwerte_Rechteck(double b, double h, double* w_t, double* i_t) {
  constexpr double kN[8] = {1.0, 1.25, 1.5, 2.0, 3.0, 4.0, 6.0, 10.0};
  constexpr double kI[8] = {0.14, 0.171, 0.196, 0.229, 0.263, 0.281, 0.299, 0.313};
  constexpr double kW[8] = {0.208, 0.221, 0.231, 0.246, 0.267, 0.282, 0.299, 0.313};
  const double n = b > 0 ? h / b : 0.0;
  double ki = 0.14, kw = 0.208;
  // The limit value applies from n = 10 itself, so the last table column only serves as the upper
  // end of the interval from 6 to 10.
  if (n >= 10) {
    ki = kw = 0.333;
  } else if (n > 1) {
    for (int j = 1; j < 8; ++j) {
      if (n <= kN[j]) {
        Interpolate_Linear(kN[j - 1], kI[j - 1], kN[j], kI[j], n, &ki);
        Interpolate_Linear(kN[j - 1], kW[j - 1], kN[j], kW[j], n, &kw);
        break;
      }
    }
  }
  *w_t = kw * h * b * b;
  *i_t = ki * h * b * b * b;
}

namespace {

// One design: the record, the working loads, the limits of the grade and
// what the steps hand on (shear stresses per part, the lever arm, the
// status).
struct Schub88_Lauf {
  Nachweis_Eingabe* e;
  int typ = 0, n_teile = 1, status = 0;
  double beta_s = 0, fck = 0;
  const double* zeile = nullptr;
  // f is the load factor read from the record, Q the shear force and T the torsional moment at
  // working load. rho_q is the ratio of the reduced shear force to Q.
  double f = 0, Q = 0, rho_q = 1, T = 0;
  int art = 0;
  double d_ = 0, s_p = 1, b_m = 0, b = 0, R = 0, Ri = 0, N = 0;
  Grenzen L{};
  bool mit_deckung = false, reduziert = false, laengsdruck = false;
  // tau is reduced by range and by rho_q and sizes the stirrups. tau0 stays free of rho_q and goes
  // to the output and the interaction.
  double tau[3] = {0, 0, 0};   // design shear stress per part
  double tau0[3] = {0, 0, 0};  // τ0 per part
  double a_g[3] = {0, 0, 0}, b_g[3] = {0, 0, 0}, h_g[3] = {0, 0, 0};
  double x = 0, z = 0;
  // ende only skips the stirrups of step 8; torsion and interaction still run.
  bool zug = false, druck = false, ende = false;
  double tau_t[3] = {0, 0, 0};
};

// Step 1: working loads.
void Schub88_Lasten(Schub88_Lauf& s) {
  const Nachweis_Eingabe* e = s.e;
  // On entry asl carries the load factor. Schub88_Hebelarm later overwrites the field with the
  // lever arm, so it must be read here, and a caller has to set it again before every run.
  s.f = e->asl;
  s.Q = std::fabs(e->v_ed) * s.f / 1.75;
  const double q_red = std::fabs(e->v_ed_red) * s.f / 1.75;
  // Without a reduced shear force the ratio is 1. Example: f = 1, v_ed = 350 and v_ed_red = 280
  // give Q = 200, 160 reduced, and a ratio of 0.8.
  s.rho_q = q_red <= 0.001 || s.Q <= 0 ? 1.0 : q_red / s.Q;
  s.T = std::fabs(e->t_ed) * s.f * 1000 / 1.75;
}

// Step 2: shape, limits and slab factor; false when a box has no width.
bool Schub88_Form(Schub88_Lauf& s) {
  Nachweis_Eingabe* e = s.e;
  const int typ = s.typ;
  // Only a rectangle can be a slab; art 1 uses τ011a and art 2 τ011b as the limit of the first
  // range.
  if (typ == 0 && (e->bauteilart == 1 || e->bauteilart == 2)) s.art = e->bauteilart;
  s.d_ = e->bezug_d ? e->h - e->d1 : e->h;
  const double* zeile = s.zeile;
  s.L = Grenzen{zeile[0], zeile[1], zeile[2], zeile[3], zeile[4], zeile[5]};
  if (e->fuge) {
    // For a joint τ012 and τ011 are 0, so range 1 is never reached, and τ02 equals τ03, which
    // leaves a beam no range 3. The second table row gives 0.7·0.75 = 0.525 for beams and 0.7·0.5
    // = 0.35 as τ02p. The slab factor stays 1.
    s.L = {0, 0.7 * zeile[0], 0.7 * zeile[0], 0, 0.7 * zeile[3], 0};
  } else if (s.art != 0) {
    // The slab factor falls with depth: h = 40 gives 20/40 + 0.33 = 0.83 by the first formula and
    // 12/40 + 0.6 = 0.9 by the second. The clamps take over for thin and very deep slabs.
    s.s_p = Round_Value(e->theta_vorgabe + 0.1, 0) == 0 ? std::clamp(20 / e->h + 0.33, 0.5, 1.0)
                                                        : std::clamp(12 / e->h + 0.6, 0.7, 1.0);
  }
  s.b_m = e->b;
  // For a box, b_m is the width used by torsion, while the shear stress keeps using b.
  if (typ == 4 && !querkraft_internal::Kastenbreite(e, &s.b_m)) return false;
  const double b = s.b = e->b;
  // The two flange thickness fields double as outer and inner radius for type 3.
  s.R = e->h_gurt_1, s.Ri = e->h_gurt_2;
  s.N = e->n_ed;
  s.mit_deckung = e->mindestbuegel != 0;
  s.reduziert = s.mit_deckung;
  // Outstand on one side of the web: a flange of 100 on a web of 30 gives 35. A flange narrower
  // than the web counts as 0.
  s.a_g[1] = std::max(0.0, (e->b_gurt_1 - b) / 2), s.a_g[2] = std::max(0.0, (e->b_gurt_2 - b) / 2);
  s.b_g[0] = b, s.b_g[1] = e->b_gurt_1, s.b_g[2] = e->b_gurt_2;
  s.h_g[1] = e->h_gurt_1, s.h_g[2] = e->h_gurt_2;
  return true;
}

// Step 3: no shear force.
void Schub88_Ohne_Querkraft(Schub88_Lauf& s) {
  Nachweis_Eingabe* e = s.e;
  for (int i = 0; i < s.n_teile; ++i) e->asw[i] = e->rho_l[i] = e->v_rd_ct[i] = 0, e->bereich[i] = 1;
  e->theta = e->v_rd_max = 0;
}

// Step 4: lever arm, and whether an axial force acts without a neutral
// axis inside the section.
void Schub88_Hebelarm(Schub88_Lauf& s) {
  Nachweis_Eingabe* e = s.e;
  const double R = s.R, Ri = s.Ri, N = s.N;
  double x = e->xi * e->d;
  if (x < 0.001) x = 0;
  s.x = x;
  // The neutral axis counts as outside when x is 0 or reaches d_. Without a noticeable axial force
  // neither flag is set and the bending path is taken.
  const bool ohne_nulllinie = std::fabs(x - s.d_) < 0.001 || x <= 0 || x >= s.d_;
  s.zug = ohne_nulllinie && N > 0.001;
  s.druck = ohne_nulllinie && N < -0.001;
  double z;
  if (s.zug) {
    s.status |= 0x4;
    z = s.typ == 3 ? R : e->h - e->d2 - e->d1;
  } else if (s.druck) {
    if (s.typ != 3) {
      // The lever arm of the uncracked section is I/S: (b·h³/12)/(b·h²/8) = 2/3·h. For the circle
      // the same quotient gives 3π/8·R, and for the ring the powers of both radii are subtracted.
      z = 2.0 / 3.0 * e->h;
    } else if (Ri <= 0) {
      z = 1.1780972450961724 * R;
    } else {
      z = 1.1780972450961724 * (std::pow(R, 4) - std::pow(Ri, 4)) / (std::pow(R, 3) - std::pow(Ri, 3));
    }
  } else {
    // A factor outside 0.001 to 0.999 counts as not given: d = 50 then yields z = 43.75.
    z = e->z_faktor >= 0.001 && e->z_faktor <= 0.999 ? e->z_faktor * e->d : 0.875 * e->d;
  }
  e->z = z;
  e->asl = z;
  s.z = z;
}

// Step 5: shear stresses of web and flanges.
void Schub88_Schubspannung(Schub88_Lauf& s) {
  Nachweis_Eingabe* e = s.e;
  const int typ = s.typ;
  const double b = s.b, x = s.x;
  // The factor 10 turns kN/cm² into N/mm²: Q = 200, b = 30, z = 43.75 give 1.52.
  s.tau0[0] = 10 * s.Q / (b * s.z);
  for (int i = 1; i < s.n_teile && (typ == 1 || typ == 2); ++i) {
    const double tau_f = s.tau0[0] * b / s.h_g[i];
    // The sign of the moment decides which flange is compressed: flange 1 for m_ed ≥ 0, flange 2
    // otherwise.
    const bool gedrueckt = i == 1 ? e->m_ed >= 0 : e->m_ed < 0;
    if (gedrueckt) {
      // The outstand gets its share of the compressed area. With b = 30, a flange of 100 × 15 and
      // an outstand of 35 this is 0.35 while x lies in the flange; at x = 25 it is 525/(1500 +
      // 300) = 0.29.
      s.tau0[i] = x < s.h_g[i] ? tau_f * s.a_g[i] / s.b_g[i]
                               : tau_f * s.a_g[i] * s.h_g[i] / (s.b_g[i] * s.h_g[i] + (x - s.h_g[i]) * b);
    } else {
      s.tau0[i] = tau_f * Gurtanteil(i == 1 ? e->gurtanteil_1 : e->gurtanteil_2, s.a_g[i]);
    }
  }
}

// Step 6, tension without a neutral axis inside.
void Schub88_Laengszug(Schub88_Lauf& s) {
  Nachweis_Eingabe* e = s.e;
  const int typ = s.typ;
  const double b = s.b;
  s.tau0[0] = 10 * s.Q / (b * s.z);
  // Such slabs are first judged by the principal tensile stress. Schub88_Schubbereiche returns to
  // the nominal stress once range 1 is exceeded.
  if (s.art != 0 && s.mit_deckung) {
    double s1, s2, tm, sum;
    Calc_Elastische_Hauptspannungen(typ, e->h, b, e->h_gurt_1, e->b_gurt_1, 0, 0, s.N, e->m_ed, s.Q,
                                    &s1, &s2, &tm, &sum);
    s.tau0[0] = s1;
  }
  for (int i = 1; i < s.n_teile && (typ == 1 || typ == 2); ++i) {
    s.tau0[i] = s.tau0[0] * b / s.h_g[i] * Gurtanteil(i == 1 ? e->gurtanteil_1 : e->gurtanteil_2, s.a_g[i]);
  }
  // Under axial tension beams get no reduced stress in ranges 1 and 2.
  s.reduziert = false;
}

// Step 6, compression without a neutral axis inside: principal stresses
// and the strut.
void Schub88_Laengsdruck(Schub88_Lauf& s) {
  Nachweis_Eingabe* e = s.e;
  const int typ = s.typ;
  const double b = s.b, rho_q = s.rho_q;
  const Grenzen& L = s.L;
  double* tau = s.tau;
  double* tau0 = s.tau0;
  s.laengsdruck = true;
  s.status |= 0x2;
  double s1, s2, tm, S;
  Calc_Elastische_Hauptspannungen(typ, e->h, b, e->h_gurt_1, e->b_gurt_1, 0, 0, s.N, e->m_ed, s.Q, &s1,
                                  &s2, &tm, &S);
  tau0[0] = 10 * s.Q / (b * s.z);
  // The principal stress governs the stirrups, but at least 40 % of the nominal shear stress is
  // covered.
  tau[0] = std::max(s1, 0.4 * tau0[0]) * rho_q;
  e->bereich[0] = 0;
  // A slab below its scaled first limit needs no stirrups; tau = 0 makes step 8 return an area of
  // 0.
  if (s.art == 2 && tau0[0] < s.s_p * L.t011b) tau[0] = 0;
  if (s.art == 1 && tau0[0] < s.s_p * L.t011a) tau[0] = 0;
  for (int i = 1; i < s.n_teile && (typ == 1 || typ == 2); ++i) {
    tau0[i] = tau0[0] * s.a_g[i] * b / (s.b_g[i] * s.h_g[i]);
    tau[i] = tau[0] * s.a_g[i] * b / (s.b_g[i] * s.h_g[i]);
  }
  double sigma, grenze, theta = 0;
  if (e->verfahren == 1) {
    double tan_t;
    if (tm <= 0.001) {
      tan_t = 1 / 2.9;
    } else {
      // Example: τ02 = 1.8 and tm = s1 = 2.16 give sv = 1 and t = 1 − 0.6·1.8/2.16 = 0.5, a strut
      // at 26.6°. Below 0.4 the tangent is sv if that is itself small, otherwise 1/2.9.
      const double sv = std::fabs(s1) / tm, t = (1 - 0.6 * L.t02 / tm) * sv;
      if (t < 0.4 && !(sv > 0.001 && sv < 0.4)) {
        tan_t = 1 / 2.9;
      } else if (t < 0.4) {
        tan_t = sv;
      } else {
        tan_t = t;
      }
    }
    theta = std::atan(tan_t);
    const double sc = std::sin(theta) * std::cos(theta);
    if (sc <= 0.001) {
      sigma = 0, s.status |= 0xA;
    } else {
      sigma = tau0[0] * rho_q / sc;
    }
    // Converted to degrees only now, since sine and cosine above need radians.
    theta *= 180 / std::numbers::pi;
    grenze = 0.25 * s.fck;
  } else {
    sigma = std::min(S, 2.9 * tau0[0]) * rho_q;
    grenze = 2 * L.t03;
  }
  e->delta_ftd = sigma;
  e->v_rd_max = grenze;
  e->theta = theta;
  if (sigma > grenze) {
    // An excess below 0.01 is taken as rounding and cut back to the limit; a larger one ends the
    // shear design.
    if (sigma >= grenze + 0.01) {
      s.status |= 0x8;
      s.ende = true;
    } else {
      sigma = grenze;
      e->delta_ftd = sigma;
    }
  }
}

// Step 7: shear ranges of beams (web and flanges) and slabs.
void Schub88_Schubbereiche(Schub88_Lauf& s) {
  Nachweis_Eingabe* e = s.e;
  const int typ = s.typ;
  const double rho_q = s.rho_q;
  const bool reduziert = s.reduziert;
  const Grenzen& L = s.L;
  double* tau = s.tau;
  double* tau0 = s.tau0;
  e->theta = 0;
  // Joints report their range one lower, so range 2, the lowest they can reach, appears as 1.
  const int minus = e->fuge ? 1 : 0;
  if (s.art == 0) {
    double t0 = tau0[0];
    int r;
    if (t0 < L.t012) {
      r = 1, tau[0] = (reduziert ? 0.4 * t0 : t0) * rho_q, e->v_rd_max = L.t012;
    } else if (t0 < L.t02) {
      r = 2;
      // The reduced stress is t0²/τ02: 1.2 against 1.8 gives 0.8. The floor of 0.4·t0 governs only
      // below 0.4·τ02, which beams reach in this range only with a joint, because τ012 is then 0.
      tau[0] = (reduziert && e->mindestbuegel == 1 ? std::max(t0 * t0 / L.t02, 0.4 * t0) : t0) * rho_q;
      e->v_rd_max = L.t02;
    } else if (t0 < L.t03) {
      r = 3, tau[0] = t0 * rho_q, e->v_rd_max = L.t03;
      // Range 3 is refused for depths under 30 and under axial tension.
      if (e->h < 30 || s.zug) s.status |= 0x8, r = 2, e->v_rd_max = L.t02;
    } else {
      s.status |= 0x8, r = 3, e->v_rd_max = L.t03;
    }
    e->bereich[0] = r - minus;
    for (int i = 1; i < s.n_teile && (typ == 1 || typ == 2); ++i) {
      const double tf = tau0[i];
      if (tf < L.t012) {
        e->bereich[i] = 1 - minus, tau[i] = (reduziert ? 0.4 * tf : tf) * rho_q;
      } else if (tf < L.t02) {
        e->bereich[i] = 2 - minus;
        tau[i] = (reduziert && e->mindestbuegel == 1 ? std::max(tf * tf / L.t02, 0.4 * tf) : tf) * rho_q;
      } else {
        // Flanges have no range 3. This status bit does not stop the design, but step 8 then
        // writes −1 for the flange stirrups.
        s.status |= 0x80, e->bereich[i] = 2 - minus, tau[i] = tf * rho_q;
      }
    }
  } else {
    // A reference, so the change below also reaches the interaction. v_rd_ct was already filled by
    // the caller and has to be written again with it.
    double& t0 = tau0[0];
    const double t011 = s.art == 1 ? L.t011a : L.t011b;
    int r;
    if (t0 < s.s_p * t011) {
      r = 1, e->v_rd_max = t011, tau[0] = s.mit_deckung ? 0 : t0 * rho_q;
    } else {
      if (s.zug && s.mit_deckung) t0 = 10 * s.Q / (s.z * s.b), e->v_rd_ct[0] = t0;
      if (t0 < L.t02p) {
        r = 2, e->v_rd_max = L.t02p;
        tau[0] = (e->mindestbuegel == 1 ? std::max(t0 * t0 / L.t02p, 0.4 * t0) : t0) * rho_q;
      } else if (e->fuge && t0 < L.t03 - 0.001) {
        r = 2, tau[0] = t0 * rho_q, e->v_rd_max = L.t03;
      } else {
        s.status |= 0x8, r = 2, e->v_rd_max = L.t02p;
      }
    }
    e->bereich[0] = r - minus;
  }
  if (s.status & 0x8) s.ende = true;
}

// Step 8: stirrups of web and flanges.
void Schub88_Bewehrung(Schub88_Lauf& s) {
  Nachweis_Eingabe* e = s.e;
  const int typ = s.typ;
  const double* tau = s.tau;
  for (int i = 0; i < s.n_teile; ++i) e->rho_l[i] = tau[i];
  // Area per metre, 100·1.75·b·τ/βs: b = 30, τ = 1.2 and βs = 420 give 15.
  if (tau[0] > -0.001) e->asw[0] = s.b * 175 * tau[0] / s.beta_s;
  if (s.status & 0x80) {
    e->asw[1] = e->asw[2] = -1;
  } else {
    for (int i = 1; i < s.n_teile && (typ == 1 || typ == 2); ++i) {
      if (tau[i] > -0.001) e->asw[i] = tau[i] * s.h_g[i] * 175 / s.beta_s;
    }
  }
}

// Step 9: torsion stresses, cores and reinforcement.
void Schub88_Torsion(Schub88_Lauf& s) {
  Nachweis_Eingabe* e = s.e;
  const int typ = s.typ, n_teile = s.n_teile;
  const double T = s.T, b = s.b, b_m = s.b_m, R = s.R, Ri = s.Ri;
  const Grenzen& L = s.L;
  double* tau_t = s.tau_t;
  if (T < 0.001 || s.f < 0.001) {
    for (int i = 0; i < n_teile; ++i) e->asw_t[i] = e->asl_t[i] = e->v_ed_wand[i] = 0;
    return;
  }
  // Without a given wall thickness, twice the smaller edge distance is used.
  const double t = e->t_eff >= 0.001 ? e->t_eff : 2 * std::min(e->d2, e->d1);
  double A_k[3] = {0, 0, 0}, u_k[3] = {0, 0, 0}, T_teil[3] = {T, 0, 0};
  bool querschnitt = true;
  if (typ == 0) {
    double w_t, i_t;
    Get_Torsionsbeiwerte_Rechteck(std::min(b, e->h), std::max(b, e->h), &w_t, &i_t);
    tau_t[0] = T / w_t;
    // The core runs between the bar layers: b = 30, h = 60 and d1 = d2 = 5 give t = 10, A_k =
    // 50·20 = 1000 and u_k = 140.
    const double hk = e->h - e->d2 - e->d1;
    A_k[0] = hk * (b - t), u_k[0] = 2 * ((b - t) + hk);
  } else if (typ == 1 || typ == 2) {
    // Web and flange rectangles share T by their torsion constants.
    const float hf1 = static_cast<float>(e->h_gurt_1), hf2 = typ == 2 ? static_cast<float>(e->h_gurt_2) : 0.0f;
    // The web rectangle reaches to mid-depth of the flanges.
    const double h_w = e->h - hf1 / 2.0 - hf2 / 2.0;
    double w[3], it[3];
    Get_Torsionsbeiwerte_Rechteck(std::min(b, h_w), std::max(b, h_w), &w[0], &it[0]);
    Get_Torsionsbeiwerte_Rechteck(std::min<double>(hf1, e->b_gurt_1), std::max<double>(hf1, e->b_gurt_1), &w[1], &it[1]);
    it[2] = w[2] = 0;
    if (typ == 2) {
      Get_Torsionsbeiwerte_Rechteck(std::min<double>(hf2, e->b_gurt_2), std::max<double>(hf2, e->b_gurt_2), &w[2], &it[2]);
    }
    const double summe = it[0] + it[1] + it[2];
    for (int i = 0; i < n_teile; ++i) {
      // A part with three quarters of the summed torsion constant takes three quarters of T.
      T_teil[i] = summe > 0 ? T * it[i] / summe : 0.0;
      tau_t[i] = w[i] > 0 ? T_teil[i] / w[i] : 0.0;
    }
    A_k[0] = (h_w - e->d2 - e->d1) * (b - t), u_k[0] = 2 * ((h_w - e->d2 - e->d1) + (b - t));
    A_k[1] = (hf1 - 2 * e->d2) * (e->b_gurt_1 - t), u_k[1] = 2 * ((hf1 - 2 * e->d2) + (e->b_gurt_1 - t));
    if (typ == 2) {
      A_k[2] = (hf2 - 2 * e->d1) * (e->b_gurt_2 - t), u_k[2] = 2 * ((hf2 - 2 * e->d1) + (e->b_gurt_2 - t));
    }
  } else if (typ == 3) {
    const double r4 = std::pow(R, 4) - (Ri >= 0.001 ? std::pow(Ri, 4) : 0.0);
    tau_t[0] = T * R / (std::numbers::pi / 2 * r4);
    A_k[0] = std::numbers::pi * Square(R - e->d1), u_k[0] = 2 * std::numbers::pi * (R - e->d1);
  } else if (typ == 4) {
    const double hk = e->h - e->d2 - e->d1;
    A_k[0] = hk * (b_m - t), u_k[0] = 2 * (hk + (b_m - t));
    const double t_s = 2 * std::min({e->d2, e->d1, t / 2});
    double w_t, i_t;
    if (e->t_wand[0] <= 0) {
      Get_Torsionsbeiwerte_Rechteck(std::min(b_m, e->h), std::max(b_m, e->h), &w_t, &i_t);
    } else {
      // Thin-walled box: W = 2·A_k·t with the thinnest wall, capped by t_s. Without a first wall
      // thickness the box counts as a solid rectangle.
      w_t = 2 * A_k[0] * std::min({e->t_wand[1], e->t_wand[2], e->t_wand[3], e->t_wand[0], t_s});
    }
    tau_t[0] = w_t > 0 ? T / w_t : 0.0;
  } else {
    querschnitt = false;
  }
  // Only the core of the first part is mandatory; flanges with a vanishing core are skipped one by
  // one below.
  if (!querschnitt || A_k[0] < 0.001 || u_k[0] < 0.001) {
    s.status |= 0x20;
    return;
  }
  for (int i = 0; i < n_teile; ++i) e->v_ed_wand[i] = tau_t[i];
  if (tau_t[0] > L.t02) s.status |= 0x20;
  // Below a quarter of τ02 no torsion reinforcement is calculated. The stress of the first part
  // decides for all parts.
  if (tau_t[0] > -0.001 && tau_t[0] < 0.25 * L.t02) {
    s.status |= 0x10;
  } else if (tau_t[0] > 0.25 * L.t02) {
    for (int i = 0; i < n_teile; ++i) {
      if (A_k[i] < 0.001 || u_k[i] < 0.001 || tau_t[i] <= -0.001) continue;
      // 0.875 is 1.75/2, from T/(2·A_k) with the steel at βs/1.75. T_teil = 20000, A_k = 1000 and
      // βs = 420 give 4.17 per metre; with u_k = 140 the longitudinal steel is 5.83.
      e->asw_t[i] = 100 * 0.875 * T_teil[i] / (A_k[i] * s.beta_s);
      e->asl_t[i] = e->asw_t[i] * u_k[i] * 0.01;
    }
  }
}

// Step 10: interaction of shear and torsion.
void Schub88_Interaktion(Schub88_Lauf& s) {
  Nachweis_Eingabe* e = s.e;
  if (!(s.Q > 0.001 && s.T > 0.001)) return;
  // A failed shear or torsion check fails the interaction too, and no utilisation is written.
  if (s.status & 0x28) {
    s.status |= 0x40;
    return;
  }
  for (int i = 0; i < s.n_teile; ++i) {
    // Shallow sections may not use range 3, so shear is measured against τ02 as well. With 0.9
    // torsion, 1.2 shear and limits 1.8 and 3.0 the sum is 1.17 for h < 30, otherwise 0.9.
    double u = e->h < 30 ? (s.tau_t[i] + s.tau0[i]) / s.L.t02 : s.tau_t[i] / s.L.t02 + s.tau0[i] / s.L.t03;
    if (u > 1.3) {
      if (u < 1.31) {
        u = 1.3;
      } else {
        s.status |= 0x40;
      }
    }
    e->ausnutzung_vt[i] = u;
  }
}

}  // namespace

// Runs the steps on one shared state and returns status bits. The order matters: loads are read
// before the lever arm overwrites asl, stresses exist before the ranges judge them, and the
// interaction needs the results of shear and torsion. Early returns leave the result fields
// unwritten.
int Calc_Schubbemessung_DIN1045(Nachweis_Eingabe* e) {
  const Stbmat* m = e->material;
  if (!m || !m->beton || m->n_beton < 1 || !m->bewehrung || m->n_bewehrung < 1) return 0x9;
  Schub88_Lauf s{e};
  s.typ = e->querschnittstyp;
  s.n_teile = s.typ >= 0 && s.typ <= 4 ? kSchub88Teile[s.typ] : 1;
  s.beta_s = Beta_s(e);
  if (s.beta_s <= 0) return 0x29;
  // Grades outside the table use its first or last row.
  s.zeile = kGrenzen[std::clamp(e->material->beton[0].guete, 0, 4)];
  s.fck = e->material->beton[0].fck;
  Schub88_Lasten(s);
  if (!Schub88_Form(s)) return 0x9;
  if (s.Q < 0.001 || s.f < 0.001) {
    Schub88_Ohne_Querkraft(s);
  } else {
    Schub88_Hebelarm(s);
    if (!s.zug && !s.druck)
      Schub88_Schubspannung(s);
    else if (s.zug)
      Schub88_Laengszug(s);
    else
      Schub88_Laengsdruck(s);
    for (int i = 0; i < s.n_teile; ++i) e->v_rd_ct[i] = s.tau0[i];
    // Axial compression has already set its own stresses and strut check, which the ranges would
    // overwrite.
    if (!s.laengsdruck) Schub88_Schubbereiche(s);
    if (!s.ende) Schub88_Bewehrung(s);
  }
  Schub88_Torsion(s);
  Schub88_Interaktion(s);
  // Step 11.
  if (s.status & 0x68) s.status |= 0x1;
  return s.status;
}
