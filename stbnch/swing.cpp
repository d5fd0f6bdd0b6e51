// Fatigue check: stress ranges of the bars over a sequence of force states,
// the fatigue of the compressed concrete, and of stirrups and struts.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "material/stbmat.h"
#include "nad/nadec2.h"
#include "stbnch/epskappa.h"
#include "stbnch/nachweis_internal.h"
#include "stbnch/querkraft.h"
#include "stbnch/qwerte.h"
#include "stbnch/spann.h"

namespace {

using namespace nachweis_internal;

// Finds the stress ranges of a section over a closed cycle of N, M and V states and enlarges the
// reinforcement where a range exceeds its allowable value. Calc_Ermuedungsnachweis clears the
// outputs, leaves early when nothing varies, then runs Biegeteil and after it Swing_Schubteil,
// which reads the longitudinal areas the bending part left in the shared record. Both parts gather
// extremes per point in Extrem and judge them once the states have been visited. Negative values
// in as_unten or asw serve as failure markers, which Ergebnis turns into the return value.
constexpr double kSwingGross = 3.4028234663852886e38;

// Starts inverted, so the first Neu sets both ends and max < min identifies a point that no state
// has reached. Biegeteil relies on this after clamping.
struct Extrem {
  double max = -kSwingGross, min = kSwingGross;
  void Neu(double s) {
    max = std::max(max, s);
    min = std::min(min, s);
  }
  // Adds an unloaded state: a bar seen only between 80 and 120 then swings from 0 to 120.
  void Null() {
    max = std::max(max, 0.0);
    min = std::min(min, 0.0);
  }
};

// as_unten, as_oben and asw are left alone because they are inputs as well as results.
void Ausgaben_Leeren(Ermuedungsnachweis_Daten* d) {
  d->sigma_max_unten = d->sigma_max_oben = d->sigma_min_unten = d->sigma_min_oben = 0;
  d->sigma_max_unten_0 = d->sigma_max_oben_0 = d->sigma_min_unten_0 = d->sigma_min_oben_0 = 0;
  d->sigma_c_u = d->sigma_c_o = d->sigma_c_u_max = d->sigma_c_o_max = 0;
  d->ausnutzung_beton = d->e_cd_max = d->grenze_beton = 0;
  d->sigma_sw_max = d->sigma_sw_min = 0;
  d->querkraft_min = d->querkraft_max = d->v_rd_ct_min = d->v_rd_ct_max = 0;
  d->ausnutzung_querkraft = d->e_querkraft = d->grenze_querkraft = 0;
}

// The result by the markers: failed areas or stirrups.
int Ergebnis(Ermuedungsnachweis_Daten* d) {
  // Both bending markers, -1 and -2, leave here as -1 in both layers with return value 1, so the
  // caller cannot tell them apart. A shear failure keeps the bending results.
  int r = 0;
  if (d->as_unten < -0.1) {
    d->as_unten = d->as_oben = -1;
    d->sigma_max_unten = d->sigma_max_oben = d->sigma_min_unten = d->sigma_min_oben = 0;
    r = 1;
  }
  if (d->asw < -0.1) {
    d->sigma_sw_max = d->sigma_sw_min = 0;
    r = 1;
  }
  return r;
}

// A null array counts as zeros, so a caller may pass shear forces without N or M.
double Wert(const double* werte, int i) { return werte ? werte[i] : 0.0; }

// The limit of g of the simplified rule by the concrete's fck.
double Grenze_L(const Stbmat* m) { return m->beton[0].fck < 54.9 ? 0.901 : 0.801; }

// Longitudinal steel and concrete over all states (steps 3 to 13).
void Biegeteil(int mode, Ermuedungsnachweis_Daten* d, double gamma) {
  // Each pass of the p loop runs through the force states with the current areas, then enlarges
  // the layers whose range is too big and starts again with fresh extremes, since new areas change
  // the strain planes. The concrete check at the end uses the fibre extremes of the last pass.
  const Stbmat* m = d->material;
  const int typ = d->querschnittstyp;
  const bool kreis = typ == 3;
  const double h_ges = kreis ? 2 * d->h : d->h;
  double A, I, z_s, Iz, Iyz;
  Calc_Bruttoquerschnittswerte(typ >= 5 ? 0 : typ, d->h, d->bw, d->hf, d->bf, d->hf_unten, d->bf_unten,
                               &A, &I, &z_s, &Iz, &Iyz);
  Schichtenquerschnitt* q =
      Querschnitt_Anlegen(typ, d->h, d->bw, d->hf, d->bf, d->hf_unten, d->bf_unten, d->d2, d->d1, m);
  if (!q) {
    d->as_unten = -1;
    return;
  }
  // Ties the section to this scope, because the function has several early returns after this
  // point.
  Querschnitt_Frei frei{q};
  const int n_innen = Stablage(q, kreis, z_s, d->hf, d->as_unten, d->as_oben);
  if (!d->n_werte || !d->m_werte) return;
  const double schritt = kreis ? 10 * kFlaechenschritt : kFlaechenschritt;
  const double fy[2] = {m->bewehrung[0].fyk, m->bewehrung[typ >= 5 && m->n_bewehrung > 1 ? 1 : 0].fyk};
  double stab_A[kMaxStaebe], stab_z[kMaxStaebe];
  std::vector<Extrem> fasern(2 * static_cast<size_t>(q->anzahl_schichten));
  Extrem lage[2];
  for (int p = 0;; ++p) {
    // p also counts the enlargements made inside the equilibrium loop below, so the limit of 1000
    // covers both kinds of growth together.
    if (p > 999 || d->as_unten + d->as_oben >= A) {
      d->as_unten = -2;
      return;
    }
    Extrem staebe[kMaxStaebe];
    for (Extrem& f : fasern) f = Extrem{};
    int n = 0;
    bool nullzustand = false;
    for (int i = 0; i < d->anzahl; ++i) {
      const double N = d->n_werte[i], M = d->m_werte[i];
      // An unloaded state needs no strain plane. It is only noted here and entered as zero stress
      // after the loop, when the number of bars is known.
      if (std::fabs(N) < 0.001 && std::fabs(M) < 0.001) {
        nullzustand = true;
        continue;
      }
      if (d->as_unten + d->as_oben < 0.001) {
        Erster_Schritt(N, M, A, I, z_s, h_ges, kreis, schritt, &d->as_unten, &d->as_oben);
      }
      n = Stabliste(q, kreis, n_innen, d->as_unten, d->as_oben, stab_A, stab_z);
      double eo = 0, eu = 0;
      // As long as no equilibrium is found, steel is added on the edge that the returned plane
      // shows in tension. With fixed areas (modus 0), or with neither edge stretched, more steel
      // is not tried and the design fails. The bar list must be rebuilt after each change because
      // it holds copies of the areas.
      while (Get_Eps_Kappa(q, stab_A, stab_z, n, N, M, 0, &eo, &eu) > 0) {
        if (d->modus == 0 || (eo <= 0.001 && eu <= 0.001) || p > 999) {
          d->as_unten = -1;
          return;
        }
        if (eo > 0.001 && !kreis) d->as_oben += schritt;
        if (eu > 0.001 || (kreis && eo > 0.001)) d->as_unten += schritt;
        ++p;
        n = Stabliste(q, kreis, n_innen, d->as_unten, d->as_oben, stab_A, stab_z);
      }
      for (int k = 0; k < n; ++k) {
        // The strain runs linearly from eo at z = 0 to eu at z = hoehe: eo = -1, eu = 3 and a bar
        // at 0.9 of the height give 2.6.
        const double e = eo + (eu - eo) * stab_z[k] / q->hoehe;
        const Stahllinie* law = kreis ? &q->stahl_stab : (k == 1 ? &q->stahl_oben : &q->stahl_unten);
        staebe[k].Neu(0.001 * Get_Stahlspannung(law, &q->beton, e));
      }
      for (int s = 0; s < q->anzahl_schichten; ++s) {
        for (int f = 0; f < 2; ++f) {
          const double z = f == 0 ? q->z_oben[s] : q->z_unten[s];
          fasern[2 * s + f].Neu(0.001 * Get_Betonspannung(&q->beton, eo + (eu - eo) * z / q->hoehe));
        }
      }
    }
    // n is still 0 when N and M vanish in each state, which happens if only the shear force loads
    // the section. The bars are needed for the zero entries that follow.
    if (n == 0) n = Stabliste(q, kreis, n_innen, d->as_unten, d->as_oben, stab_A, stab_z);
    if (nullzustand) {
      for (int k = 0; k < n; ++k) staebe[k].Null();
      for (Extrem& f : fasern) f.Null();
    }
    // Layer values: the bars, or the ring bars of the largest range.
    lage[0] = lage[1] = Extrem{};
    if (!kreis) {
      lage[0] = staebe[0], lage[1] = staebe[1];
    } else {
      // Bars before n_innen belong to as_oben, the others to as_unten. Starting at -1 lets a bar
      // with zero range be chosen, so its constant stress is still reported.
      auto groesste = [&](int von, int bis, double flaeche) {
        Extrem e{0, 0};
        if (bis <= von || flaeche <= 0.001) return e;
        double spanne = -1;
        for (int k = von; k < bis; ++k) {
          if (staebe[k].max - staebe[k].min > spanne) spanne = staebe[k].max - staebe[k].min, e = staebe[k];
        }
        return e;
      };
      lage[1] = groesste(0, n_innen, d->as_oben);
      lage[0] = groesste(n_innen, n, d->as_unten);
    }
    for (int i = 0; i < 2; ++i) {
      lage[i].max = std::clamp(lage[i].max, -fy[i], fy[i]);
      lage[i].min = std::clamp(lage[i].min, -fy[i], fy[i]);
      // A layer without any recorded stress is clamped to max = -fy and min = fy. The inverted
      // order is recognised here and becomes zero instead of a false range.
      if (lage[i].max < lage[i].min) lage[i] = Extrem{0, 0};
    }
    // The values ending in _0 describe the areas before any enlargement. They stay zero if steel
    // had to be added to reach equilibrium in the first pass, because p has then moved on.
    if (p == 0) {
      if (d->as_unten >= 0.001) d->sigma_max_unten_0 = lage[0].max * gamma, d->sigma_min_unten_0 = lage[0].min * gamma;
      if (d->as_oben >= 0.001) d->sigma_max_oben_0 = lage[1].max * gamma, d->sigma_min_oben_0 = lage[1].min * gamma;
      for (const Extrem& f : fasern) {
        d->sigma_c_u_max = std::max(d->sigma_c_u_max, -std::min(f.max, 0.0));
        d->sigma_c_o_max = std::max(d->sigma_c_o_max, -std::min(f.min, 0.0));
      }
    }
    // With modus 0 the areas are fixed, so the loop ends here and only the _0 stresses have been
    // filled.
    if ((mode != 0 && !d->stahl_pruefen) || d->modus == 0) break;
    bool erhoeht = false;
    for (int i = 0; i < (kreis && n_innen == 0 ? 1 : 2); ++i) {
      const double spanne = (lage[i].max - lage[i].min) * gamma;
      if (spanne <= 0.001) continue;
      (i == 0 ? d->sigma_max_unten : d->sigma_max_oben) = lage[i].max * gamma;
      (i == 0 ? d->sigma_min_unten : d->sigma_min_oben) = lage[i].min * gamma;
      // Without an allowable range the stresses are still reported, but the area is not changed.
      if (d->delta_sigma_rsk <= 0) continue;
      const double r = spanne / d->delta_sigma_rsk;
      // A range of 180 against an allowable 150 gives r = 1.2, which is handed to Wachsen as the
      // ratio to make up. The small margin above 1 keeps rounding from causing another pass.
      if (r > 1.0000001) {
        double& as = i == 0 ? d->as_unten : d->as_oben;
        as = Wachsen(as, r, schritt, p, A);
        erhoeht = true;
      }
    }
    if (d->symmetrisch && !kreis && d->as_unten > -0.1) d->as_unten = d->as_oben = std::max(d->as_unten, d->as_oben);
    // modus 2 stops after one round of enlargement, without recalculating the stresses for the new
    // areas.
    if (!erhoeht || d->modus == 2) break;
  }
  // Step 13: the concrete.
  if (mode == 0 || !d->beton_pruefen || d->fcd_fat <= 0) return;
  const double L = Grenze_L(m);
  double best = -1;
  for (const Extrem& f : fasern) {
    // su is the smaller and so the larger compression of the fibre, both positive, with tension
    // counted as zero.
    const double su = -std::min(f.max, 0.0), so = -std::min(f.min, 0.0);
    if (!d->vereinfacht) {
      double E = so / d->fcd_fat;
      // With su = 4, so = 10 and fcd_fat = 16 this gives 0.625 + 0.4286 · √0.6 = 0.957. The
      // condition also keeps the division by so away from zero.
      if (f.min < -0.001) E += 0.42857142857142855 * std::sqrt(std::max(0.0, 1 - su / so));
      if (E > best) {
        best = E;
        d->ausnutzung_beton = d->e_cd_max = E, d->grenze_beton = 1.0;
        d->sigma_c_u = su, d->sigma_c_o = so;
      }
    } else {
      const double E = so / d->fcd_fat, g = 0.5 + 0.45 * su / d->fcd_fat;
      // For the same fibre g = 0.5 + 0.45 · 4/16 = 0.6125 and the use is 0.625/0.6125 = 1.02. Once
      // g passes L, the result is -1 and no further fibre can replace it.
      if (g > L) {
        d->ausnutzung_beton = -1, d->e_cd_max = E, d->grenze_beton = g;
        d->sigma_c_u = su, d->sigma_c_o = so;
        return;
      }
      if (E / g > best) {
        best = E / g;
        d->ausnutzung_beton = E / g, d->e_cd_max = E, d->grenze_beton = g;
        d->sigma_c_u = su, d->sigma_c_o = so;
      }
    }
  }
  if (d->ausnutzung_beton > 1.0 && d->ausnutzung_beton < 1.001) d->ausnutzung_beton = 1.0;
}

// The shear record of one state (steps 15 and 16).
Nachweis_Eingabe Schubsatz(const Ermuedungsnachweis_Daten* d, double A, double I, double z_s, double N,
                           double M, double V) {
  Nachweis_Eingabe e;
  Clear_Nachweis_Eingabe(&e);
  const int typ = d->querschnittstyp;
  double h = d->h, b = d->bw, d2 = d->d2, d1 = d->d1;
  double bf = 0, hf = 0, hf_u = 0;
  if (typ == 3) {
    // A circle of radius h becomes a square of equal area: radius 20 gives a side of 35.4. The
    // axis distance is scaled by the same factor.
    h = b = d->h * std::sqrt(std::numbers::pi);
    if (d->hf > 0) b = std::min(b, 2 * d->h - 2 * d->hf);
    d2 = d1 = d->d1 * std::sqrt(std::numbers::pi);
  } else if (typ != 5 && typ != 7) {
    bf = d->bf, hf = d->hf, hf_u = d->hf_unten;
  }
  const int typ_q = typ == 3 || typ >= 5 ? 0 : typ;
  // If the flange is narrower than the web, the two parts exchange roles: with h = 60 and hf = 40
  // the new flange is 20 high.
  if (typ_q == 1 && bf < b) {
    hf = h - hf;
    std::swap(bf, b);
    std::swap(d2, d1);
  }
  e.querschnittstyp = typ_q;
  e.b = b, e.h = h, e.b_gurt_1 = bf, e.h_gurt_1 = hf, e.b_gurt_2 = d->bf_unten, e.h_gurt_2 = hf_u;
  e.d2 = d2, e.d1 = d1;
  e.abmessung_5 = A, e.abmessung_6 = I, e.lage_schwerpunkt = z_s;
  e.c_v = d->c_v, e.alpha = d->alpha;
  e.bauteilart = typ == 5 || typ == 7 ? 2 : d->bauteilart;
  e.buegelstahl = d->buegelstahl;
  e.theta_vereinfacht = d->theta_vereinfacht;
  e.theta_vorgabe = d->theta_vorgabe;
  e.mindestbuegel = 0, e.verfahren = 0, e.bezug_d = 1, e.vmin_ansetzen = 1, e.fuge = 0;
  e.material = d->material;
  e.n_ed = N, e.m_ed = M, e.v_ed = e.v_ed_red = V;
  // The sign of M decides which layer counts as tension steel and from which edge d is measured.
  // Pure tension uses both layers, and pure compression has no tension steel and takes the full
  // height.
  if (M > 0.001) {
    e.asl = d->as_unten, e.d = h - d1;
  } else if (M < -0.001) {
    e.asl = d->as_oben, e.d = h - d2;
  } else if (N > 0.001) {
    e.m_ed = 0, e.asl = d->as_unten + d->as_oben, e.d = h - d2 - d1;
  } else {
    e.asl = 0, e.d = h;
  }
  return e;
}

// Needs v_werte and a checked material, which the caller ensures. The first loop designs each
// state for shear and keeps its lever and resistances. After that, sections without stirrups
// compare forces with v_rd_ct, while sections with stirrups compare stirrup and strut stresses.
void Swing_Schubteil(int mode, Ermuedungsnachweis_Daten* d, double gamma) {
  const Stbmat* m = d->material;
  const int n = d->anzahl;
  double A, I, z_s, Iz, Iyz;
  Calc_Bruttoquerschnittswerte(d->querschnittstyp >= 5 ? 0 : d->querschnittstyp, d->h, d->bw, d->hf, d->bf,
                               d->hf_unten, d->bf_unten, &A, &I, &z_s, &Iz, &Iyz);
  std::vector<double> hebel(n), v_rd_ct(n), v_rd_max(n);
  const double a_rad = d->alpha * std::numbers::pi / 180;
  const double alpha = a_rad < 0.001 ? std::numbers::pi / 2 : a_rad;
  for (int i = 0; i < n; ++i) {
    Nachweis_Eingabe e = Schubsatz(d, A, I, z_s, Wert(d->n_werte, i), Wert(d->m_werte, i), d->v_werte[i]);
    if (Calc_Querkraftbemessung(mode, &e) & 0x1) {
      d->asw = -1;
      return;
    }
    double t = std::tan(e.theta * std::numbers::pi / 180);
    // The root makes a flat strut steeper for fatigue: tan θ = 0.4 becomes 0.632, so the cotangent
    // drops from 2.5 to 1.58 and the stirrup stress rises.
    if (t < 1) t = std::sqrt(t);
    hebel[i] = t <= 0.001 ? 0.0 : (1 / t + std::cos(alpha) / std::sin(alpha) * std::sin(alpha)) * e.z;
    v_rd_ct[i] = e.v_rd_ct[0];
    v_rd_max[i] = e.v_rd_max;
  }
  const double L = Grenze_L(m);
  if (d->asw <= 0.001) {
    if (d->vereinfacht || !d->beton_pruefen) return;
    int i_min = 0, i_max = 0;
    for (int i = 1; i < n; ++i) {
      if (d->v_werte[i] < d->v_werte[i_min]) i_min = i;
      if (d->v_werte[i] > d->v_werte[i_max]) i_max = i;
    }
    double ct_min = v_rd_ct[i_min], ct_max = v_rd_ct[i_max];
    // A state without its own v_rd_ct borrows the value of the other extreme. If both are missing,
    // the check is dropped below.
    if (ct_min < 0.001) ct_min = ct_max;
    if (ct_max < 0.001) ct_max = ct_min;
    double v_min = d->v_werte[i_min], v_max = d->v_werte[i_max];
    if (std::fabs(v_max - v_min) < 0.001 || (ct_min < 0.001 && ct_max < 0.001)) return;
    // From here on v_max is the force of larger magnitude, so q lies between -1 and 1 and its sign
    // tells whether the shear reverses.
    if (std::fabs(v_min) > std::fabs(v_max) + 0.001) std::swap(v_min, v_max), std::swap(ct_min, ct_max);
    if (std::fabs(v_max) < 0.001 || ct_min < 0.001 || ct_max < 0.001) return;
    const double q = v_min / v_max, e = std::fabs(v_max) / ct_max;
    double g = 0, u = 0;
    // With forces 20 and 60 and a resistance of 100, g = 0.5 + 0.45 · 0.2 = 0.59 and u = 0.6/0.59
    // = 1.02. With -20 and 60 the reversal lowers g to 0.3 and u is 2.0.
    if (q < 0) {
      g = 0.5 - std::fabs(v_min) / ct_min;
      u = std::fabs(v_min) / ct_min > 0.499 ? -1 : e / g;
    } else if (q < 0.999) {
      g = 0.5 + 0.45 * std::fabs(v_min) / ct_min;
      u = g > L ? -1 : e / g;
    }
    const bool null = q >= 0.999;
    d->ausnutzung_querkraft = u, d->e_querkraft = null ? 0 : e, d->grenze_querkraft = null ? 0 : g;
    d->querkraft_min = v_min, d->querkraft_max = v_max;
    d->v_rd_ct_min = ct_min, d->v_rd_ct_max = ct_max;
  } else {
    double nu = 0.75;
    int art = 0;
    if (m->ec2 || m->ec2_bruecke) {
      const EC2_Params* p = m->nad_ec2;
      // Declared outside the inner block because p may point to it until the factor has been read.
      EC2_Params standard;
      if (!p) {
        Init_EC2_Params(&standard);
        p = &standard;
      }
      if (p->variant == 0) {
        nu = p->nu_v, art = p->mode_nu_v;
      } else if (m->ec2_bruecke) {
        nu = p->nu1_br, art = p->mode_nu1_br;
      } else {
        nu = p->nu1, art = p->mode_nu1;
      }
      // Unless art is 1, the factor falls with the concrete strength: fck = 30 multiplies it by
      // 0.88.
      if (art != 1) nu *= 1 - 0.004 * m->beton[0].fck;
    }
    const double nu_eta = nu * m->beton[0].eta1;
    Extrem sw, cw;
    for (int i = 0; i < n; ++i) {
      const double V = d->v_werte[i];
      // Such a state counts as unstressed, which keeps it in the range and avoids dividing by
      // zero.
      if (std::fabs(V) < 0.001 || hebel[i] * d->asw <= 0 || v_rd_max[i] <= 0) {
        sw.Neu(0), cw.Neu(0);
        continue;
      }
      // V keeps its sign, so a reversal widens the stirrup range. The strut stress uses the
      // magnitude because the strut is compressed either way.
      sw.Neu(1000 * V / (hebel[i] * d->asw));
      cw.Neu(std::fabs(V) / v_rd_max[i] * nu_eta * m->beton[0].fcd);
    }
    if (d->stahl_pruefen) {
      d->sigma_sw_max = sw.max * gamma, d->sigma_sw_min = sw.min * gamma;
      const double r = d->delta_sigma_rsk_buegel > 0 ? (sw.max - sw.min) * gamma / d->delta_sigma_rsk_buegel : 0;
      if (d->modus != 0 && r > 1) {
        // Stirrup stress is inversely proportional to asw while the levers stay fixed, so one step
        // suffices: a range of 240 against 200 raises asw from 5 to 6 and divides both stresses by
        // 1.2.
        d->asw *= r;
        d->sigma_sw_max /= r, d->sigma_sw_min /= r;
      }
    }
    if (d->beton_pruefen && d->asw > 0.001 && nu_eta * d->fcd_fat > 0) {
      const double E = cw.max / (nu_eta * d->fcd_fat), g = 0.5 + 0.45 * cw.min / (nu_eta * d->fcd_fat);
      d->ausnutzung_querkraft = g > L ? -1 : E / g;
      d->e_querkraft = E, d->grenze_querkraft = g;
      // In this branch the two fields hold strut stresses, whereas without stirrups they hold
      // forces.
      d->querkraft_min = cw.min, d->querkraft_max = cw.max;
    }
  }
  if (d->ausnutzung_querkraft > 1.0 && d->ausnutzung_querkraft <= 1.001) d->ausnutzung_querkraft = 1.0;
}

}  // namespace

int Calc_Ermuedungsnachweis(int mode, Ermuedungsnachweis_Daten* d) {
  Ausgaben_Leeren(d);
  const int n = std::max(d->anzahl, 0);
  const bool mit_v = d->querkraft_pruefen && d->v_werte;
  bool belastet = false, spanne = false;
  for (int i = 0; i < n; ++i) {
    // The last state is compared with the first, so the sequence is a closed cycle. A single state
    // is its own neighbour and therefore has no range.
    const int j = (i + 1) % n;
    belastet = belastet || std::fabs(Wert(d->n_werte, i)) > 0.001 || std::fabs(Wert(d->m_werte, i)) > 0.001 ||
               (mit_v && std::fabs(d->v_werte[i]) > 0.001);
    spanne = spanne || std::fabs(Wert(d->n_werte, i) - Wert(d->n_werte, j)) > 0.001 ||
             std::fabs(Wert(d->m_werte, i) - Wert(d->m_werte, j)) > 0.001 ||
             (mit_v && std::fabs(d->v_werte[i] - d->v_werte[j]) > 0.001);
  }
  if (!belastet || !spanne) return Ergebnis(d);
  if (mode != 0 && !d->stahl_pruefen && !d->beton_pruefen) return Ergebnis(d);
  const Stbmat* m = d->material;
  const int typ = d->querschnittstyp;
  if (!m || !m->beton || m->n_beton < 1 || !m->bewehrung || m->n_bewehrung < 1 ||
      !((typ >= 0 && typ <= 3) || (typ >= 5 && typ <= 7)) || m->bewehrung[0].art == kStahlGFK ||
      (m->n_bewehrung > 1 && m->bewehrung[1].art == kStahlGFK)) {
    d->as_unten = -1;
    return Ergebnis(d);
  }
  const double gamma = d->vereinfacht || !m->nad_ec2 ? 1.0 : m->nad_ec2->gamma_f_fat;
  Biegeteil(mode, d, gamma);
  // A failed bending part must stop here, because the shear record would otherwise take a negative
  // marker as its tension steel.
  if (mode == 0 || typ == 6 || d->as_unten < -0.001 || d->asw < -0.001 || !d->v_werte || !d->querkraft_pruefen) {
    return Ergebnis(d);
  }
  Swing_Schubteil(mode, d, gamma);
  return Ergebnis(d);
}
