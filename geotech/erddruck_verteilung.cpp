// The earth-pressure distribution over layered soil (declared in
// erddruck.h): one segment per working layer inside the wall's range.

#include <algorithm>
#include <cmath>

#include "geotech/erddruck.h"
#include "geotech/erddruck_beiwerte.h"
#include "geotech/erddruck_schichten.h"
#include "itools/ombu.h"
#include "itools/rounding.h"

namespace {

constexpr double kVerteilungGrad = 0.017453292519943295;

// Lengthens the last layer to the wall's foot or cuts the profile there.
void Verteilung_Fit_Foot(Erddruck_Problem& p, double foot) {
  // z runs down from the profile's top, and the first layer whose bottom reaches the foot is cut:
  // layers of 3 m and 4 m from 0 with the foot at 5 m become 3 m and 2 m.
  double z = p.Oberkante;
  for (int i = 0; i < p.Anzahl_Schichten; ++i) {
    const double zb = z + p.Schichten[i].Dicke;
    if (zb >= foot) {
      p.Schichten[i].Dicke = foot - z;
      // A cut layer with no thickness left at 5 decimals is freed as well, so a foot at or above
      // the profile's top leaves zero layers.
      const int keep = Round_Value(p.Schichten[i].Dicke, 5) > 0.0 ? i + 1 : i;
      for (int k = keep; k < p.Anzahl_Schichten; ++k) Free_Erddruck_Schicht(&p.Schichten[k], p.Hooks);
      p.Anzahl_Schichten = keep;
      return;
    }
    z = zb;
  }
  if (p.Anzahl_Schichten > 0) p.Schichten[p.Anzahl_Schichten - 1].Dicke += foot - z;
}

// The ordinates of one end of a layer.
struct Verteilung_Ende {
  // Widths of 1 leave the ordinates per unit area; only a narrow passive wall replaces them.
  double sv = 0, svg = 0, bg = 1, bc = 1;
  double eh = 0, ev = 0, eK = 0, eK0 = 0, ec = 0;
};

double Verteilung_Lerp(double a, double b, double f) { return a + (b - a) * f; }

char* Verteilung_Dup(const char* text) { return Tool_Strdup(text ? text : ""); }

}  // namespace

// Centroid of a trapezoid. With 10.616 at 2 m and 16.204 at 4 m, d is 5.588 and the depth 2 + 2
// (1.863 + 5.308) / (2.794 + 10.616) = 3.069 m. Equal ordinates are handled before the formula,
// which would be 0/0 where both are 0.
void Calc_Erddruck_Angriffspunkt(Erddruck_Ordinate* o) {
  const double h = o->z_unten - o->z_oben, d = o->eh_unten - o->eh_oben;
  if (Round_Value(h, 5) == 0.0)
    o->z_Angriff = o->z_oben;
  else if (Round_Value(d, 5) == 0.0)
    o->z_Angriff = o->z_oben + h / 2.0;
  else
    o->z_Angriff = o->z_oben + h * (d / 3.0 + o->eh_oben / 2.0) / (d / 2.0 + o->eh_oben);
}

int Calc_Erddruck_Verteilung(int aktiv, const Erddruck_Problem* problem, const Erddruck_Wand* range,
                             Erddruck_Ordinate** list) {
  if (!list) return 0;
  if (!problem || !range) {
    Tool_Free(list);
    return 0;
  }
  // 1., 2. Fresh references and working copies.
  Clear_Erddruck_Quellen_1_2();
  Clear_Erddruck_Quelle_3();
  Release_Erddruck_Arbeit();
  // From here on only the working copies change; the caller's problem and range stay as they were.
  // The helpers for sub-layers and equivalent widths read these copies, so they must be set first
  // and released last.
  Set_Erddruck_Arbeit(problem, range);
  Erddruck_Problem& p = *Get_Erddruck_Arbeit_Problem();
  const Erddruck_Wand& w = *Get_Erddruck_Arbeit_Wand();
  // 3., 4. Sub-layers of a narrow wall; λ within [0, 1].
  if (w.Breite > 0.0) Expand_Unterteilungen();
  // A share of 1.7 acts as 1. The clamped value is stored back so that the working copy and the
  // local λ agree.
  const double lambda = std::clamp(p.Anteil_Erddruck, 0.0, 1.0);
  p.Anteil_Erddruck = lambda;
  // 6., 7. The profile down to the foot, prepared.
  Verteilung_Fit_Foot(p, w.Unterkante);
  // This must follow the fitting to the foot, and the layer list must not change afterwards: the
  // prepared values are looked up by layer index.
  Prepare_Erddruck_Schichten(aktiv, &p, &w);
  // 8. Initial vertical stress.
  double sigma = 0.0;
  // With terrain entries the sum starts at 0 and their effect comes in through each layer's
  // Zusatzspannung.
  if (p.Anzahl_Gelaende == 0 && (aktiv || p.Mit_Vorbelastung)) sigma = p.Vorbelastung_Hoehe * p.Vorbelastung_Wichte;
  // Read only now, because preparing can split layers: one layer of 3 m with water at 2 m becomes
  // two.
  const int n = p.Anzahl_Schichten;
  if (n <= 0) {
    Free_Erddruck_Ordinaten(0, list);
    Release_Erddruck_Arbeit();
    return 0;
  }
  // 5. One segment per working layer (the old list's texts are dropped).
  Erddruck_Ordinate* out = *list;
  *list = nullptr;
  Tool_Free(&out);
  out = static_cast<Erddruck_Ordinate*>(Tool_Realloc(nullptr, static_cast<long>(n) * static_cast<long>(sizeof(Erddruck_Ordinate)), 1));
  Init_Erddruck_Ordinaten(n, out);
  // 9. Signs.
  const double s_c = aktiv ? -1.0 : 1.0;
  const bool din2021 = Get_DIN1054_Ausgabe() == 2021;
  const double b = w.Breite, a = w.Abstand;
  // Equivalent widths apply on the passive side only; an active wall keeps the factor 1 even when
  // it has a width.
  const bool narrow = !aktiv && b > 0.0;
  const bool row = b > 0.0 && a > 0.0;
  const double wall_height = w.Unterkante - w.Oberkante;
  // 10. Layer by layer.
  double z_top = p.Oberkante, A = 0.0;
  // 0 is above the weighed zone, 1 inside it, 2 below it. A sums the layer weights inside the zone
  // only, while sigma keeps the full overburden.
  int state = 0;
  for (int i = 0; i < n; ++i) {
    const Erddruck_Schicht& l = p.Schichten[i];
    const Erddruck_Schicht_Werte& r = *Get_Erddruck_Schicht_Werte(i);
    const double h = l.Dicke, z_bot = z_top + h, dW = h * r.Wichte_eff;
    const double phi = l.Reibungswinkel, alpha = l.Wandneigung, beta = r.Neigung_eq;
    // 10.1, 10.2 Vertical stresses and the partial sum of the weighing.
    Verteilung_Ende top, bot;
    // Auflast blends full overburden (1) with the partial sum A (0). For γ 20 and a zone starting
    // at 1 m, the stress there drops from 20 to 0 and grows again with the layer's own weight. sv
    // leaves out the extra stress; svg includes it and drives the ordinates.
    top.sv = r.Auflast_oben * sigma + (1.0 - r.Auflast_oben) * A;
    bot.sv = r.Auflast_unten * sigma + (1.0 - r.Auflast_unten) * A + dW;
    top.svg = r.Auflast_oben * (sigma + r.Zusatzspannung) + (1.0 - r.Auflast_oben) * A;
    bot.svg = r.Auflast_unten * (sigma + r.Zusatzspannung) + (1.0 - r.Auflast_unten) * A + dW;
    if (state == 0) {
      if (Round_Value(r.Auflast_oben, 2) == 0.0) {
        A += dW;
        state = 1;
      } else {
        A = 0.0;
      }
    } else if (state == 1) {
      if (Round_Value(r.Auflast_unten - 1.0, 2) == 0.0) {
        A = 0.0;
        state = 2;
      } else {
        A += dW;
      }
    }
    // 10.3 Equivalent widths of a narrow pressure area.
    if (narrow) {
      Calc_Ersatzbreiten(z_top - p.Oberkante, phi, &top.bg, &top.bc);
      Calc_Ersatzbreiten(z_bot - p.Oberkante, phi, &bot.bg, &bot.bc);
    }
    // 10.4, 10.5 Wall friction and coefficients.
    const double delta = Get_Erddruck_Wandreibung(aktiv, &l);
    // The sign follows the side, so on a vertical wall ev has the sign of eh when active and the
    // opposite sign when passive.
    const double delta_s = aktiv ? std::fabs(delta) : -std::fabs(delta);
    double K = 0.0, K0 = 0.0, delta0 = 0.0;
    double K_cal = Calc_Kgh_Mobilisiert(p.Norm, aktiv, 'g', lambda, alpha, beta, delta, phi,
                                        p.Grenzwinkel_gekruemmt, p.Gleitflaechen_Verfahren, &K, &K0, &delta0);
    double k_dummy = 0.0, k0_dummy = 0.0;
    // The same coefficient without wall friction, needed for the soil between the piles of a row.
    double K_cal0 = Calc_Kgh_Mobilisiert(p.Norm, aktiv, 'g', lambda, alpha, beta, 0.0, phi,
                                         p.Grenzwinkel_gekruemmt, p.Gleitflaechen_Verfahren, &k_dummy, &k0_dummy,
                                         nullptr);
    // 10.6 A given coefficient.
    if (l.K_vorgegeben >= 0.0) {
      // Under rising ground the ratio sv / svg takes the extra stress out again: 72 / 90 gives
      // 0.8, and 90 · 0.8 K = 72 K. The first layer uses its bottom, as its top stress can be 0.
      double v = 1.0;
      if (beta > 0.0) v = i == 0 ? (bot.svg != 0.0 ? bot.sv / bot.svg : 1.0) : (top.svg != 0.0 ? top.sv / top.svg : 1.0);
      K = l.K_vorgegeben * v;
      K0 = l.K_vorgegeben_Ruhe * v;
      const double old = K_cal;
      K_cal = Blend_Erddruckbeiwert(aktiv, &K0, K, lambda);
      // The frictionless coefficient follows in the same proportion as the one replaced.
      if (old != 0.0) K_cal0 *= K_cal / old;
    }
    // 10.7, 10.8 Ordinates.
    const double Tc = r.Kohaesion_eff * r.Kc * lambda;
    const double tan_d = std::tan((alpha - delta_s) * kVerteilungGrad);
    const double delta0_s = aktiv ? std::fabs(delta0) : -std::fabs(delta0);
    for (Verteilung_Ende* e : {&top, &bot}) {
      if (!din2021) {
        e->eh = r.Faktor_Wichte * e->bg * e->svg * K_cal + s_c * e->bc * Tc;
        e->ev = -e->eh * tan_d;
        e->eK = e->eh;
        e->eK0 = 0.0;
        e->ec = s_c * Tc;
      } else {
        // P is the limit share and Q the at-rest share, each with its own inclination. For λ 0.5,
        // stress 58, K 0.27938 and K_0 0.5, P is 8.10, Q 14.50 and eh 22.60.
        const double P = r.Faktor_Wichte * e->bg * e->svg * lambda * K + s_c * e->bc * Tc;
        const double Q = (1.0 - lambda) * r.Faktor_Wichte * e->bg * e->svg * K0;
        e->eh = P + Q;
        e->ev = -(P * tan_d + Q * std::tan((alpha - delta0_s) * kVerteilungGrad));
        e->eK = P;
        e->eK0 = Q;
        e->ec = s_c * e->bc * Tc;
      }
    }
    // 10.9 A row of piles: the plane ordinates over one spacing govern where
    // they are smaller (passive) or larger (active).
    double omega_g = 0.0, omega_c = 0.0, d = 1.0;
    if (row) {
      const double T0 = r.Kohaesion_eff * lambda * (p.Raeumlich_Verfahren == 2 ? std::sqrt(K_cal) : r.Kc0);
      const double T1 = p.Raeumlich_Verfahren == 2 ? T0 : r.Kohaesion_eff * lambda * r.Kc;
      for (Verteilung_Ende* e : {&top, &bot}) {
        // Gap a without friction plus pile width b with it: 58 (1.5 / 3 + 0.5 · 0.27938) = 37.10
        // exceeds 16.20 and governs when active. Je_Meter later divides by a + b = 2, giving
        // 18.55.
        const double pa = a * (e->svg * K_cal0 + s_c * T0), pb = b * (e->svg * K_cal + s_c * T1);
        const double E = pa + pb;
        if (aktiv ? E > e->eh : E < e->eh) {
          e->eh = E;
          e->ev = -(pb * tan_d + pa * std::tan(alpha * kVerteilungGrad));
          e->bg = e->bc = 1.0;
        }
        e->ec = s_c * (T0 + T1);
      }
      omega_g = Calc_Schmal_Faktor_G(K_cal, phi, b, wall_height);
      omega_c = Calc_Schmal_Faktor_C(r.Kc, phi, b, wall_height);
      if (p.Je_Meter) d = a + b;
    }
    // 10.10 Clamped to the range.
    Erddruck_Ordinate& o = out[i];
    // A layer touching the range from outside lies outside it; one of no
    // thickness only when it lies beyond the range, not at its edge.
    const double past_top = Round_Value(z_bot - w.Oberkante, 5), past_foot = Round_Value(z_top - w.Unterkante, 5);
    const bool above = past_top < 0.0 || (past_top == 0.0 && h > 0.0);
    const bool below = past_foot > 0.0 || (past_foot == 0.0 && h > 0.0);
    if (!above && !below) {
      double zo = std::max(z_top, w.Oberkante), zu = std::min(z_bot, w.Unterkante);
      auto cut = [&](Verteilung_Ende& end, double zc) {
        if (h == 0.0) {
          auto mark = [&](double& v, double other) {
            if (v != other) v = zc < 0.0 ? -1e100 : 1e100;
          };
          mark(end.eh, (&end == &top ? bot : top).eh);
          mark(end.ev, (&end == &top ? bot : top).ev);
          return;
        }
        // Linear between the layer's ends: a range starting at 2 m in a layer of 0–4 m with eh
        // from 0 to 36 starts with 18.
        const double f = (zc - z_top) / h;
        Verteilung_Ende moved = end;
        moved.sv = Verteilung_Lerp(top.sv, bot.sv, f);
        moved.svg = Verteilung_Lerp(top.svg, bot.svg, f);
        moved.bg = Verteilung_Lerp(top.bg, bot.bg, f);
        moved.eh = Verteilung_Lerp(top.eh, bot.eh, f);
        moved.ev = Verteilung_Lerp(top.ev, bot.ev, f);
        end = moved;
      };
      // Copies, because cut interpolates between top and bot; moving those in place would falsify
      // the second cut.
      Verteilung_Ende t = top, u = bot;
      if (zo != z_top) cut(t, zo);
      if (zu != z_bot) cut(u, zu);
      // 10.11 The segment.
      o.Schicht = i;
      o.z_oben = zo;
      o.z_unten = zu;
      o.sv_oben = t.sv;
      o.sv_unten = u.sv;
      o.sv_ges_oben = t.svg;
      o.sv_ges_unten = u.svg;
      o.Kohaesion = r.Kohaesion_eff;
      o.Wandneigung = alpha;
      o.Wandreibungswinkel = delta;
      o.Neigung_Ruhedruck = delta0;
      o.Gleitflaechenwinkel = Calc_Gleitflaechenwinkel(aktiv, alpha, beta, delta, phi);
      o.K_cal = K_cal;
      o.K = K;
      o.K_0 = K0;
      o.K_c = r.Kc;
      o.Faktor_Wichte = r.Faktor_Wichte;
      o.bg_oben = t.bg;
      o.bg_unten = u.bg;
      o.bc_oben = t.bc;
      o.bc_unten = u.bc;
      o.omega_g = omega_g;
      o.omega_c = omega_c;
      // Only pressures are divided by d; stresses, widths and coefficients are stored undivided.
      o.ec_oben = t.ec / d;
      o.ec_unten = u.ec / d;
      o.eK_oben = t.eK / d;
      o.eK_unten = u.eK / d;
      o.eK0_oben = t.eK0 / d;
      o.eK0_unten = u.eK0 / d;
      o.eh_oben = t.eh / d;
      o.eh_unten = u.eh / d;
      o.ev_oben = t.ev / d;
      o.ev_unten = u.ev / d;
      // Each segment gets its own copies, since the shared references are cleared at the next
      // call.
      o.Quelle_Stelle[0] = Verteilung_Dup(Get_Quelle_Stelle(2));
      o.Quelle_Werk[0] = Verteilung_Dup(Get_Quelle_Werk(2));
      o.Quelle_Stelle[1] = Verteilung_Dup(Get_Quelle_Stelle(1));
      o.Quelle_Werk[1] = Verteilung_Dup(Get_Quelle_Werk(1));
      o.Quelle_Stelle[4] = Verteilung_Dup(Get_Quelle_Stelle(3));
      o.Quelle_Werk[4] = Verteilung_Dup(Get_Quelle_Werk(3));
    }
    // 10.12
    sigma += dW;
    // Layers outside the range also advance depth and overburden, so a wall starting deeper still
    // carries the soil above it.
    z_top = z_bot;
  }
  // 11. Point of application of every segment.
  for (int i = 0; i < n; ++i) Calc_Erddruck_Angriffspunkt(&out[i]);
  // 13. Converted to another width.
  if (Round_Value(w.Umrechnungsbreite, 2) > 0.0) Scale_Erddruck_Ordinaten_Breite(n, out, w.Umrechnungsbreite, -1.0);
  // 14.
  Release_Erddruck_Arbeit();
  *list = out;
  // The count includes segments outside the range, which keep layer -1 and zero ordinates. The
  // caller owns the list and frees it with this count.
  return n;
}
