// Two-layer design by stepping the ultimate strain plane (compression
// between the layers, bottom side in tension).
#include <cmath>

#include "stbnch/bemess.h"
#include "stbnch/bemess_internal.h"
#include "stbnch/traglast.h"

namespace {

// Action, depths and limit strains of one design run. The bottom strain alone fixes a plane within
// a phase, which makes the search one-dimensional.
struct Stufen {
  const Schichtenquerschnitt* q;
  double N, M, gamma;
  bool variabel;
  double h, z1, z2, eps_cu, eps_c2, h_c;

  // The plane of a phase at the bottom strain eps: A through (0, εcu) and
  // (h, eps); B through (h_c, εc2) and (h, eps), the top raised to εcu.
  void Ebene(int phase, double eps, double* e_oben, double* e_unten) const {
    *e_unten = eps;
    if (phase == 0) {
      *e_oben = eps_cu;
    } else {
      // The phases meet at eps = 0: with h 0.5, εcu -0.0035 and εc2 -0.002, h_c is 0.2143 and t
      // comes out as -0.0035. The clamp matters when the refinement steps to a slightly positive
      // eps in phase B.
      const double t = eps - (eps_c2 - eps) * h / (h_c - h);
      *e_oben = t < eps_cu ? eps_cu : t;
    }
  }
  double Gamma(int phase, double eps_2) const {
    if (!variabel) return gamma;
    return phase == 0 ? Gamma_Variabel(eps_2) : 2.1;
  }
};

// Result of one plane: the areas of the top and bottom layer needed for equilibrium, and the inner
// force and moment N_c, M_c they are derived from.
struct Auswertung {
  double A1, A2, N_c, M_c, summe;
  bool zulaessig;
};

// The action is multiplied by g before the areas are solved. A negative area means the layer's
// stress has the wrong sign for the force needed; -1e-6 leaves room for rounding.
Auswertung Druckstufen_Bewerten(const Stufen& s, double eps_1, double eps_2, double g) {
  Auswertung a;
  Calc_Lagenflaechen_Aus_Dehnung(s.q, g * s.M, g * s.N, eps_1, eps_2, &a.N_c, &a.M_c, &a.A1, &a.A2);
  a.zulaessig = a.A1 > -1e-6 && a.A2 > -1e-6;
  a.summe = a.A1 + a.A2;
  return a;
}

}  // namespace

// Scans the ultimate planes for the smallest total steel area, then refines the best one. A gamma
// of about 0 selects the variable factor, which depends on the strain of the bottom layer. Returns
// 0 with a design, 1 when no plane gives admissible areas or the plain-section calculation reports
// a nonzero status.
int Calc_Bewehrung_Druckstufen(const Schichtenquerschnitt* q, double N, double M, double gamma,
                               Bemessungsergebnis* ergebnis) {
  Stufen s{q, N, M, gamma, std::fabs(gamma) < 1e-5, q->hoehe, q->z_bewehrung_oben,
           q->z_bewehrung_unten, q->beton.eps_cu, q->beton.eps_c2, 0.0};
  s.h_c = (1.0 - s.eps_c2 / s.eps_cu) * s.h;
  // Distance of the axial force's line of action from the top edge: z_s 0.25, N -1000 and M 100
  // give 0.15. Only a force acting inside the height lets the search try the section without
  // steel.
  const double e = N != 0.0 ? q->z_schwerpunkt + M / N : 0.0;
  const bool innen = N != 0.0 && 0.0 < e && e < s.h;
  const double g0 = s.variabel ? 2.1 : gamma;
  auto lage = [&](double eo, double eu, double z) { return Dehnung_Auf_Linie(0.0, eo, s.h, eu, z); };

  // Without a moment the plane is uniform at εc2 and no search is needed. If a layer would come
  // out negative, no steel is set and gamma reports the ratio of N_c to N instead.
  if (std::fabs(M) < 1e-5) {
    ergebnis->eps_oben = ergebnis->eps_unten = s.eps_c2;
    ergebnis->eps_lage_oben = ergebnis->eps_lage_unten = s.eps_c2;
    ergebnis->gamma = g0;
    const Auswertung a = Druckstufen_Bewerten(s, s.eps_c2, s.eps_c2, g0);
    if (a.A1 >= 0.0 && a.A2 >= 0.0) {
      ergebnis->as_oben = a.A1, ergebnis->as_unten = a.A2, ergebnis->as_gesamt = a.A1 + a.A2;
    } else {
      ergebnis->as_oben = ergebnis->as_unten = ergebnis->as_gesamt = 0.0;
      ergebnis->gamma = a.N_c / N;
    }
    return 0;
  }

  bool schlicht_gelaufen = false;
  // Runs at most twice: the plain-section branch is the only way back here, and schlicht_gelaufen
  // closes it for the second round.
  for (;;) {
    double beste = 1e10, bester_eps = 0.0;
    int beste_phase = -1;
    bool schlicht = false;
    // Phase A: top at εcu, the bottom layer from its limit strain down.
    const double eps_su = q->stahl_unten.eps_su;
    // Extends the line from εcu at the top through e2 at the bottom layer to the bottom edge: e2
    // 0.025, εcu -0.0035, z2 0.45 and h 0.5 give 0.02817.
    auto eps_b_von = [&](double e2) { return e2 + (e2 - s.eps_cu) * (s.h - s.z2) / s.z2; };
    if (eps_b_von(eps_su) > 0.0) {
      for (double e2 = eps_su;; e2 -= 0.0001) {
        const double eb = eps_b_von(e2);
        const double e1 = Dehnung_Auf_Linie(0.0, s.eps_cu, s.z2, e2, s.z1);
        const double g = s.variabel ? Gamma_Variabel(e2) : gamma;
        const Auswertung a = Druckstufen_Bewerten(s, e1, e2, g);
        if (a.zulaessig && a.summe < beste) beste = a.summe, bester_eps = eb, beste_phase = 0;
        // The inner compression and moment already reach the factored action while a layer would
        // be negative, so the section may do without steel. The scan stops to test that.
        if (!a.zulaessig && !schlicht_gelaufen && innen && a.N_c <= g * N && a.M_c >= g * M) {
          schlicht = true;
          break;
        }
        // Tested after the evaluation, so the first plane with no bottom tension still takes part.
        if (!(eb > 0.0)) break;
      }
    }
    // Phase B: rotation about (h_c, εc2).
    if (!schlicht && s.eps_c2 < 5e-5) {
      // The bound lies half a step beyond εc2, so rounding in the repeated subtraction cannot drop
      // the last, uniformly compressed plane.
      for (double eb = 0.0; eb > s.eps_c2 - 5e-5; eb -= 0.0001) {
        double eo, eu;
        s.Ebene(1, eb, &eo, &eu);
        const Auswertung a = Druckstufen_Bewerten(s, lage(eo, eu, s.z1), lage(eo, eu, s.z2), g0);
        if (a.zulaessig && a.summe < beste) beste = a.summe, bester_eps = eb, beste_phase = 1;
        if (!a.zulaessig && !schlicht_gelaufen && innen && a.N_c <= g0 * N && a.M_c >= g0 * M) {
          schlicht = true;
          break;
        }
      }
    }
    if (schlicht) {
      // The plain section may carry the action.
      schlicht_gelaufen = true;
      double f, eo, eu;
      const int r = Calc_Traglastfaktor_Ohne_Stabliste(q, N, M, 0, &f, &eo, &eu);
      bemess_internal::Ebene_Setzen(q, eo, eu, ergebnis);
      ergebnis->gamma = f;
      const double erforderlich = s.variabel ? Gamma_Variabel(ergebnis->eps_lage_unten) : gamma;
      // The plain section falls short of the required factor: search again, this time without the
      // shortcut.
      if (erforderlich > f) continue;
      ergebnis->as_oben = ergebnis->as_unten = ergebnis->as_gesamt = 0.0;
      return r != 0 ? 1 : 0;
    }

    if (beste_phase < 0) {
      ergebnis->as_gesamt = ergebnis->as_oben + ergebnis->as_unten;
      return 1;
    }
    // Local refinement in steps of 1e-5 of the bottom strain.
    auto summe = [&](double eps) {
      double eo, eu;
      s.Ebene(beste_phase, eps, &eo, &eu);
      const double e2 = lage(eo, eu, s.z2);
      const Auswertung a = Druckstufen_Bewerten(s, lage(eo, eu, s.z1), e2, s.Gamma(beste_phase, e2));
      // The surcharge keeps an inadmissible plane from beating an admissible one during the
      // refinement.
      return a.zulaessig ? a.summe : a.summe + 999.0;
    };
    const double t_minus = summe(bester_eps - 0.00001), t_plus = summe(bester_eps + 0.00001);
    const double schritt = t_plus < t_minus ? 0.00001 : -0.00001;
    double aktuell = t_plus < t_minus ? t_plus : t_minus;
    if (aktuell < beste) {
      bester_eps += schritt;
      // Walks on in the better direction while the sum falls. Together with the first step this is
      // at most 99 steps, so the result stays within 0.001 of the scanned strain.
      for (int k = 2; k < 102; ++k) {
        const double t = summe(bester_eps + schritt);
        if (!(t < aktuell) || k >= 100) break;
        bester_eps += schritt;
        aktuell = t;
      }
    }
    double eo, eu;
    s.Ebene(beste_phase, bester_eps, &eo, &eu);
    bemess_internal::Ebene_Setzen(q, eo, eu, ergebnis);
    ergebnis->gamma = s.Gamma(beste_phase, ergebnis->eps_lage_unten);
    double n_c, m_c;
    // The areas are solved again for the final plane and its own factor, so strains, gamma and
    // areas in the result belong together.
    Calc_Lagenflaechen_Aus_Dehnung(q, ergebnis->gamma * M, ergebnis->gamma * N,
                                   ergebnis->eps_lage_oben, ergebnis->eps_lage_unten, &n_c, &m_c,
                                   &ergebnis->as_oben, &ergebnis->as_unten);
    ergebnis->as_gesamt = ergebnis->as_oben + ergebnis->as_unten;
    return 0;
  }
}
