// Water-tightness check: the depth of the compression zone of a rectangle.
#include <algorithm>
#include <cmath>

#include "material/stbmat.h"
#include "stbnch/epskappa.h"
#include "stbnch/nachweis_internal.h"
#include "stbnch/qwerte.h"
#include "stbnch/spann.h"

namespace {

using namespace nachweis_internal;

// Depth of the compression zone (mm) of the edge strains on the height h10 (mm).
double Druckzone(double eo, double eu, double h10) {
  // Strains within 1e-5 of zero count as zero, and an unstrained section is given the full depth.
  // With one edge stretched, the zero of the linear strain marks the depth: eo -1, eu 3 and h10
  // 300 give -1 / -4 · 300 = 75.
  if (std::fabs(eo) <= 1e-5 && std::fabs(eu) <= 1e-5) return h10;
  if (eo > 1e-5 && eu > 1e-5) return 0;
  if (eo >= 1e-5 || eu >= 1e-5) return eo <= eu ? eo / (eo - eu) * h10 : eu / (eu - eo) * h10;
  return h10;
}

}  // namespace

// Returns 1 when as_unten carries a failure mark (-1 no solution or depth not reached, -2 search
// given up), otherwise 0. An x of -1 marks the case without action and is no failure.
int Calc_Dichtheitsnachweis(Dichtheitsnachweis_Daten* d) {
  d->x = d->x_0 = 0;
  const double schritt = kFlaechenschritt;
  const double h10 = 10 * d->h;
  double x_req = std::min(d->x_min, h10);
  if (std::fabs(x_req - h10) <= 0.001) x_req = h10;
  const Stbmat* m = d->material;
  // Shared exit: marks set earlier pass through unchanged. Otherwise a depth short of x_req
  // becomes a failure, unless a fully stretched section is allowed and x is practically 0.
  auto ende = [&] {
    if (d->x < -0.1 || d->as_unten < -0.1) return d->as_unten < -0.1 ? 1 : 0;
    if (d->x < x_req && !(d->zugquerschnitt_zulassen && d->x < 0.001)) {
      d->as_unten = -1;
      return 1;
    }
    return d->as_unten < -0.1 ? 1 : 0;
  };
  if (d->x_min < 0.001) return ende();
  if (std::fabs(d->n) < 0.001 && std::fabs(d->m) < 0.001) {
    d->x = -1;
    return d->as_unten < -0.1 ? 1 : 0;
  }
  if (!m || !m->beton || m->n_beton < 1 || !m->bewehrung || m->n_bewehrung < 1 ||
      m->bewehrung[0].art == kStahlGFK || (m->n_bewehrung > 1 && m->bewehrung[1].art == kStahlGFK)) {
    d->as_unten = -1;
    return ende();
  }
  Schichtenquerschnitt* q = Querschnitt_Anlegen(0, d->h, d->b, 0, 0, 0, 0, d->d2, d->d1, m);
  if (!q) {
    d->as_unten = -1;
    return ende();
  }
  Querschnitt_Frei frei{q};
  double A, I, z_s, Iz, Iyz;
  Calc_Bruttoquerschnittswerte(0, d->h, d->b, 0, 0, 0, 0, &A, &I, &z_s, &Iz, &Iyz);
  q->z_schwerpunkt = z_s * 0.01;
  // Uncracked check: the utilisations from axial force and bending are added, and up to 1.0 the
  // whole height counts as compressed, so the iteration is skipped. The bending strength f2 falls
  // with the height: the factor is 1.26 at h 25 and 1.13 at h 100.
  if (d->druckzone_bemessen == 1 && d->nachweisverfahren == 1 && d->ungerissen_pruefen) {
    const double f1 = 700 * m->beton[0].fctm;
    const double f2 = (1 + 0.13 * std::sqrt(100 / d->h)) * f1;
    d->ausnutzung_zug = 0;
    if (f1 > 0.001 && f2 > 0.001 && d->k_zug > 0) {
      double u = d->n / (A * 0.0001 * f1 / d->k_zug) + std::fabs(d->m) / (I * 1e-8) * z_s * 0.01 / f2 * d->k_zug;
      if (u > 0.999 && u < 1.001) u = 1.0;
      d->ausnutzung_zug = u;
      if (u <= 1.0) {
        d->x = d->x_0 = h10;
        return ende();
      }
    }
  } else {
    d->ausnutzung_zug = 2.0;
  }
  double stab_A[2], stab_z[2];
  for (int p = 0;; ++p) {
    // Bounds the growth: the steel may not reach the gross area A, and passes that only add steel
    // below count as well.
    if (p >= 1000 || d->as_unten + d->as_oben >= A) {
      d->as_unten = -2;
      return ende();
    }
    if (d->as_unten + d->as_oben < 0.001) {
      Erster_Schritt(d->n, d->m, A, I, z_s, d->h, false, schritt, &d->as_unten, &d->as_oben);
    }
    const int n = Stabliste(q, false, 0, d->as_unten, d->as_oben, stab_A, stab_z);
    double eo = 0, eu = 0;
    if (Get_Eps_Kappa(q, stab_A, stab_z, n, d->n, d->m, 0, &eo, &eu) > 0) {
      if (d->modus == 0 || (eo <= 0.001 && eu <= 0.001)) {
        d->as_unten = -1;
        d->x = 0;
        return 1;
      }
      // Without a strain state the steel grows by a fixed step at the stretched edge, or at both,
      // before the next attempt.
      if (eo > 0.001) {
        d->as_oben += schritt;
        if (eu > 0.001) d->as_unten += schritt;
      } else {
        d->as_unten += schritt;
      }
      continue;
    }
    if (std::fabs(eo - eu) < 2.384185791015625e-07) eo = eu = (eo + eu) / 2;
    const double x = Druckzone(eo, eu, h10);
    d->x = x;
    if (p == 0) d->x_0 = x;
    // A depth near 0 must leave here, since the next line divides by x.
    if (d->druckzone_bemessen == 0 || x < 0.001 || x > h10 - 0.001 || x >= x_req || d->modus == 0) break;
    // The root damps the growth: a ratio of 4 doubles the steel. Below 1.21, where the root would
    // fall under 1.1, the factor stays 1.1 so the search keeps moving.
    const double f = x_req / x < 1.21 ? 1.1 : std::sqrt(x_req / x);
    // A zero area cannot grow by a factor, so it starts with one step.
    auto groesser = [&](double as) { return as < 0.001 ? schritt : as * f; };
    if (d->symmetrisch || std::fabs(eo - eu) < 2.842170943040401e-14) {
      d->as_unten = groesser(d->as_unten);
      d->as_oben = groesser(d->as_oben);
      if (d->symmetrisch) d->as_unten = d->as_oben = std::max(d->as_unten, d->as_oben);
    } else {
      // The face opposite the compressed edge is enlarged, as its tension force has to be balanced
      // by a deeper compression zone.
      if (eo < 1.4210854715202004e-14) d->as_unten = groesser(d->as_unten);
      if (eu < 1.4210854715202004e-14) d->as_oben = groesser(d->as_oben);
    }
    // Mode 2 enlarges once and stops, so x still belongs to the areas before that enlargement.
    if (d->modus == 2) break;
  }
  return ende();
}
