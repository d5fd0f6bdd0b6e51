/*
 * Designs layered reinforcement by finding the strain plane at which concrete, existing bars and a
 * tension group balance a factored axial force and moment. Each trial plane fills the tension
 * group until the axial force balances, which leaves the moment as the only condition for a regula
 * falsi on either the edge strain or the steel strain. The total found is then spread over the
 * layers, and a moment beyond the last permitted plane is covered by couples of tension and
 * compression layers. Strains are held in per mille and scaled by 0.001 for the stress and
 * concrete routines; moments refer to the top edge.
 */
#include "stbnch/druckzone.h"

#include <cmath>

#include "material/ctools.h"
#include "stbnch/schnitt.h"

namespace {

// Existing bars, then the group's layers in order; the force and moment
// about the top edge of both.
double Gruppe_Fuellen(const Lagengruppe* g, const Stahllinie* stahl, const Betonlinie* beton,
                      double F_vorgabe, double eps_a, double eps_b, double z_a, double z_b,
                      double* A_summe, int n, const double as[], const double z[]) {
  // F_vorgabe enters the force balance but not the returned moment; the caller adds the moment
  // belonging to it.
  double summe_F = F_vorgabe, moment = 0.0;
  for (int i = 0; i < n; ++i) {
    const double e = Dehnung_Auf_Linie(z_a, eps_a, z_b, eps_b, z[i]) * 0.001;
    const double F = as[i] * Get_Stahlspannung(stahl, beton, e);
    summe_F += F;
    moment += F * z[i];
  }
  // Force the group still has to supply to bring the sum to zero.
  double R = -summe_F;
  *A_summe = 0.0;
  const int m = g->anzahl < 1 ? 0 : (g->anzahl > kMaxSchichten ? kMaxSchichten : g->anzahl);
  double sigma_letzte = 0.0;
  for (int i = 0; i < m; ++i) {
    const double sigma =
        Get_Stahlspannung(stahl, beton, Dehnung_Auf_Linie(z_a, eps_a, z_b, eps_b, g->z_lage[i]) * 0.001);
    sigma_letzte = sigma;
    // An unstressed layer carries nothing and would divide by zero.
    if (std::fabs(sigma) < 1e-5) continue;
    // The remaining force fits into this layer, so later ones stay empty. With R 10, stress 2 and
    // as_max 3 per layer, the first takes area 3 and force 6, the second area 2 for the remaining
    // 4, total 5.
    if (R / sigma <= g->as_max[i]) {
      *A_summe += R / sigma;
      moment += R * g->z_lage[i];
      R = 0.0;
      break;
    }
    *A_summe += g->as_max[i];
    moment += g->as_max[i] * sigma * g->z_lage[i];
    R -= g->as_max[i] * sigma;
  }
  // All layers are full: the rest acts at the last one, so force and moment still balance and the
  // total area exceeds what the layers permit. Verteilen later reports that excess.
  if (R != 0.0 && m > 0) {
    moment += R * g->z_lage[m - 1];
    if (std::fabs(sigma_letzte) >= 1e-5) *A_summe += R / sigma_letzte;
  }
  return moment;
}

// One plane of a pass: concrete and tension-group forces.
struct Ebene {
  double M, A, N_c, S_c;
};

// Fixed data of one pass. Bei turns an edge strain c and a strain s at the first tension layer,
// depth d, into the inner forces of that plane.
struct Durchgang {
  const Druckzonenquerschnitt* q;
  const Lagengruppe* zug;
  const Stahllinie* stahl;
  const Betonlinie* beton;
  bool unten;  // the bottom group is in tension
  double d, N_d;
  int n;
  const double* as;
  const double* z;

  // The group is filled against N_c - N_d, so every plane returned meets the axial force by
  // construction and callers compare only M.
  Ebene Bei(double c, double s) const {
    Ebene e;
    if (unten) {
      Calc_Betonkraefte(beton, q->anzahl_schichten, q->z_oben, q->z_unten, q->breite_steigung,
                        q->breite_achse, c * 0.001, s * 0.001, 0.0, d, &e.N_c, &e.S_c);
      e.M = e.S_c + Calc_Lagenkraefte_Oben(zug, stahl, beton, e.N_c - N_d, c, s, d, &e.A, n, as, z);
    } else {
      e.N_c = e.S_c = 0.0;
      // With tension at the top, the concrete is integrated from the tension layer down to the
      // bottom edge; a layer at or below that edge leaves no height to integrate.
      if (q->hoehe > d)
        Integrate_Betonkraefte(beton, q->anzahl_schichten, q->z_oben, q->z_unten,
                               q->breite_steigung, q->breite_achse, s * 0.001, c * 0.001, d,
                               q->hoehe, &e.N_c, &e.S_c);
      e.M = e.S_c + Calc_Lagenkraefte(zug, stahl, beton, e.N_c - N_d, s, c, d, q->hoehe, &e.A, n, as, z);
    }
    return e;
  }
};

// Regula falsi for g(x) = 0 between x0 and x1; false when abandoned.
template <typename G>
bool Regula_Falsi(double x0, double x1, double tol, G&& g, double* x) {
  // x0 and x1 should enclose a sign change, which is not checked here. An end already within tol
  // is taken as it is.
  double g0 = g(x0), g1 = g(x1);
  if (std::fabs(g0) < tol) return *x = x0, true;
  if (std::fabs(g1) < tol) return *x = x1, true;
  for (int i = 0; i < 10000; ++i) {
    if (std::fabs(g1 - g0) < 1e-15) return false;
    // Zero of the chord: g -1 at 0 and 3 at 4 give 4 - 3 · 4 / 4 = 1.
    const double xn = x1 - g1 * (x1 - x0) / (g1 - g0);
    if (std::fabs(xn) > 5e99) return false;
    const double gn = g(xn);
    if (std::fabs(gn) < tol) return *x = xn, true;
    // The new point replaces the end of the same sign, so an enclosed root stays enclosed.
    if ((gn < 0.0) == (g0 < 0.0)) x0 = xn, g0 = gn;
    else x1 = xn, g1 = gn;
  }
  return false;
}

// Spreads a group's total over its layers up to as_max; false when the last
// layer had to take an excess.
bool Verteilen(const Lagengruppe* g, double A, double flaechen[]) {
  // The last layer takes whatever is left, even above its limit: with limits 3 and 3, a total of 5
  // becomes 3 and 2, while 8 becomes 3 and 5 and returns false. An empty group fits only a total
  // of 0.
  const int m = g->anzahl < 1 ? 0 : (g->anzahl > kMaxSchichten ? kMaxSchichten : g->anzahl);
  if (m == 0) return A == 0.0;
  for (int i = 0; i < m; ++i) {
    const double a = i == m - 1 ? A : std::fmin(A, g->as_max[i]);
    flaechen[i] = a;
    A -= a;
  }
  return flaechen[m - 1] <= g->as_max[m - 1];
}

}  // namespace

double Calc_Lagenkraefte(const Lagengruppe* gruppe, const Stahllinie* stahl,
                         const Betonlinie* beton, double F_vorgabe, double eps_a, double eps_b,
                         double z_a, double z_b, double* A_summe, int n, const double as[],
                         const double z[]) {
  return Gruppe_Fuellen(gruppe, stahl, beton, F_vorgabe, eps_a, eps_b, z_a, z_b, A_summe, n, as, z);
}

// Same as Calc_Lagenkraefte with eps_a fixed at the top edge, z = 0.
double Calc_Lagenkraefte_Oben(const Lagengruppe* gruppe, const Stahllinie* stahl,
                              const Betonlinie* beton, double F_vorgabe, double eps_a,
                              double eps_b, double z_b, double* A_summe, int n, const double as[],
                              const double z[]) {
  return Gruppe_Fuellen(gruppe, stahl, beton, F_vorgabe, eps_a, eps_b, 0.0, z_b, A_summe, n, as, z);
}

// Returns 1 when the tension group suffices within its limits or there is no action, -1 when
// couples had to complete the moment, and 0 when no solution was found or a limit is exceeded. On
// 0 the result may still hold the strains and areas reached so far.
int Calc_Dehnungsebene_Druckzone(const Druckzonenquerschnitt* q, const Lagengruppe* gruppe_oben,
                                 const Lagengruppe* gruppe_unten, const Grenzdehnungen* grenzen,
                                 const Betonlinie* beton, const Stahllinie* stahl_oben,
                                 const Stahllinie* stahl_unten, int seite, double N, double M,
                                 double gamma, int anzahl_lagen, const double as_lage[],
                                 const double z_lage[], Druckzonenergebnis* ergebnis) {
  *ergebnis = Druckzonenergebnis{};
  const double m_strich = std::fabs(M) < 1e-4 ? 0.0 : M;
  // Moves the moment to the top edge, the reference of all inner moments: z_s 0.25, N -200, M 100
  // and gamma 1.5 give 75.
  const double M_d = (q->z_schwerpunkt * N + m_strich) * gamma;
  const double N_d = gamma * N;
  const int n = anzahl_lagen < 0 ? 0 : (anzahl_lagen > kMaxLagen ? kMaxLagen : anzahl_lagen);
  double tol = 0.001;
  const double eps_cu = grenzen->eps_cu, eps_su = grenzen->eps_su, eps_grenz = grenzen->eps_grenz;

  // The first pass takes the tension side from the sign of the moment. The second takes it from
  // seite, and is reached when there is no moment, the tension group is empty or the search fails.
  for (int pass = 1; pass <= 2; ++pass) {
    int unten;  // 1 bottom group in tension, 0 top, -1 none
    if (pass == 1) unten = m_strich > 0.0 ? 1 : (m_strich < 0.0 ? 0 : -1);
    else unten = seite == 1 ? 1 : 0;
    if (unten < 0) {
      if (Round_Value(std::fabs(N), 3) == 0.0) return 1;
      continue;
    }
    const Lagengruppe* zug = unten ? gruppe_unten : gruppe_oben;
    const Lagengruppe* druck = unten ? gruppe_oben : gruppe_unten;
    if (zug->anzahl < 1) continue;
    Durchgang dg{q, zug, unten ? stahl_unten : stahl_oben, beton, unten == 1, zug->z_lage[0], N_d,
                 n, as_lage, z_lage};
    // Mirrors the comparisons, so the case distinction below serves tension at the bottom and at
    // the top alike.
    const double sgn = unten ? 1.0 : -1.0;
    const Ebene grenze = dg.Bei(eps_cu, eps_su);
    // Widens the tolerance with the distance to the limit plane: 200 gives 0.02. One pass can
    // raise it at most a thousandfold, and the wider value carries over to the second pass.
    if (1e-4 * std::fabs(M_d - grenze.M) > tol) tol = std::fmin(1e-4 * std::fabs(M_d - grenze.M), 1000.0 * tol);
    double c = eps_cu, s = eps_su;
    bool ok;
    bool paare = false;
    // Below the moment of the plane with both limits reached, the steel stays at eps_su and the
    // edge strain is sought between 0 and eps_cu. Above it, the edge stays at eps_cu and the steel
    // strain moves towards eps_grenz.
    if (sgn * M_d < sgn * grenze.M) {
      ok = Regula_Falsi(0.0, eps_cu, tol, [&](double x) { return M_d - dg.Bei(x, eps_su).M; }, &c);
    } else {
      const Ebene g2 = dg.Bei(eps_cu, eps_grenz);
      if (sgn * M_d <= sgn * g2.M) {
        ok = Regula_Falsi(eps_su, eps_grenz, tol,
                          [&](double x) { return M_d - dg.Bei(eps_cu, x).M; }, &s);
      } else {
        // Even the plane at eps_grenz carries too little, so it is kept and the missing moment is
        // left to the couples.
        ok = true, paare = true, s = eps_grenz;
      }
    }
    if (!ok) continue;

    const Ebene e = dg.Bei(c, s);
    ergebnis->eps_rand = c;
    ergebnis->eps_stahl = s;
    ergebnis->hebel_beton = std::fabs(e.N_c) < 1e-5 ? 0.0 : std::fabs(e.S_c / e.N_c);
    double* f_zug = unten ? ergebnis->as_unten : ergebnis->as_oben;
    double* f_druck = unten ? ergebnis->as_oben : ergebnis->as_unten;
    const bool passt = Verteilen(zug, e.A, f_zug);
    if (!paare) return passt ? 1 : 0;

    // The rest of the moment by couples of a tension and a compression layer.
    double dM = sgn * (M_d - e.M);
    auto dehnung = [&](double zz) {
      return unten ? Dehnung_Auf_Linie(0.0, c, dg.d, s, zz) : Dehnung_Auf_Linie(dg.d, s, q->hoehe, c, zz);
    };
    const int mt = zug->anzahl > kMaxSchichten ? kMaxSchichten : zug->anzahl;
    const int mc = druck->anzahl < 0 ? 0 : (druck->anzahl > kMaxSchichten ? kMaxSchichten : druck->anzahl);
    // Equal tension and compression forces add moment without disturbing the axial force. Each
    // round pairs the first tension layer with spare area and a compression layer that suits it.
    for (int paar = 0; paar < 10002; ++paar) {
      int ti = -1, cj = -1;
      double st = 0.0, sc = 0.0;
      for (int i = 0; i < mt && ti < 0; ++i) {
        const double sigma = std::fmin(zug->fy, dehnung(zug->z_lage[i]) * zug->es);
        if (zug->as_max[i] - f_zug[i] <= 0.0 || sigma <= 0.0) continue;
        for (int j = 0; j < mc; ++j) {
          const double sigc = std::fmin(druck->fy, -dehnung(druck->z_lage[j]) * druck->es);
          if (druck->as_max[j] - f_druck[j] <= 0.0 || sigc <= 0.0) continue;
          // The tension layer must lie further towards the tension side, otherwise the couple
          // would turn against the missing moment.
          if (sgn * (zug->z_lage[i] - druck->z_lage[j]) <= 0.0) continue;
          ti = i, cj = j, st = sigma, sc = sigc;
          break;
        }
      }
      if (ti < 0) return 0;
      // The layer with the smaller spare force limits the couple. If that is not enough, it is
      // used up and the next round looks for another pair: F 100 at lever 0.4 takes 40 off a dM of
      // 50.
      double F = std::fmin((zug->as_max[ti] - f_zug[ti]) * st, (druck->as_max[cj] - f_druck[cj]) * sc);
      const double hebel = sgn * (zug->z_lage[ti] - druck->z_lage[cj]);
      if (dM <= hebel * F) {
        F = dM / hebel;
        f_zug[ti] += F / st;
        f_druck[cj] += F / sc;
        return -1;
      }
      f_zug[ti] += F / st;
      f_druck[cj] += F / sc;
      dM -= hebel * F;
    }
    return 0;
  }
  return 0;
}
