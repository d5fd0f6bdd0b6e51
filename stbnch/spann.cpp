// Stress check: steel tension and concrete compression against their limits.
#include <algorithm>
#include <cmath>

#include "material/stbmat.h"
#include "stbnch/epskappa.h"
#include "stbnch/nachweis_internal.h"
#include "stbnch/qwerte.h"
#include "stbnch/spann.h"

namespace {

using namespace nachweis_internal;

// Common failure exit. The areas of -1 also let a later call that has nothing to check report the
// failure again.
int Gescheitert(Spannungsnachweis_Daten* d) {
  d->as_unten = d->as_oben = -1;
  d->sigma_s_unten = d->sigma_s_oben = d->sigma_c = 0;
  return 1;
}

// The linear-elastic law of the uncracked analysis with the modulus ec (MPa).
void Linear_Elastisch(Betonlinie* b, double ec) {
  // Moving the peak strain to the crushing strain with exponent 1 leaves one straight line,
  // mirrored for tension. With ec 30000 and eps_cu -0.0035 both strengths become 30000 · 1000 ·
  // 0.0035 = 105000.
  b->eps_c2 = b->eps_cu;
  b->eps_ct1 = b->eps_ctu = -b->eps_cu;
  b->fc = b->fct = ec * 1000 * (-b->eps_cu);
  b->n = 1;
}

}  // namespace

int Calc_Spannungsnachweis(Spannungsnachweis_Daten* d) {
  d->sigma_s_unten = d->sigma_s_oben = d->sigma_c = 0;
  const double grenze_s = std::fabs(d->sigma_s_grenz), grenze_c = std::fabs(d->sigma_c_grenz);
  if ((grenze_s < 0.001 && grenze_c < 0.001) ||
      (std::fabs(d->n_stahl) < 0.001 && std::fabs(d->m_stahl) < 0.001)) {
    return d->as_unten < -0.1 ? Gescheitert(d) : 0;
  }
  const Stbmat* m = d->material;
  const int typ = d->querschnittstyp;
  if (!m || !m->beton || m->n_beton < 1 || !m->bewehrung || m->n_bewehrung < 1 ||
      !((typ >= 0 && typ <= 3) || (typ >= 5 && typ <= 7))) {
    return Gescheitert(d);
  }
  const bool kreis = typ == 3, rechteck_2 = typ >= 5 && m->n_bewehrung > 1;
  const double h_ges = kreis ? 2 * d->h : d->h;
  double A, I, z_s, Iz, Iyz;
  Calc_Bruttoquerschnittswerte(typ >= 5 ? 0 : typ, d->h, d->bw, d->hf, d->bf, d->hf_unten,
                               d->bf_unten, &A, &I, &z_s, &Iz, &Iyz);
  const double ft[2] = {m->bewehrung[0].ftk, m->bewehrung[rechteck_2 ? 1 : 0].ftk};
  Schichtenquerschnitt* q =
      Querschnitt_Anlegen(typ, d->h, d->bw, d->hf, d->bf, d->hf_unten, d->bf_unten, d->d2, d->d1, m);
  if (!q) return Gescheitert(d);
  Querschnitt_Frei frei{q};
  const double ec = m->beton[0].ecm, es = m->bewehrung[0].es;
  if (d->zustand1 == 1) Linear_Elastisch(&q->beton, ec);
  const int n_innen = Stablage(q, kreis, z_s, d->hf, d->as_unten, d->as_oben);
  const double schritt = kreis ? 10 * kFlaechenschritt : kFlaechenschritt;
  double stab_A[kMaxStaebe], stab_z[kMaxStaebe];
  // Each pass analyses the section with the current areas. A raised area leads to another pass,
  // because the bar list and the strains depend on it; 1000 passes without a result count as
  // failure.
  for (int p = 0; p < 1000; ++p) {
    if (d->as_unten + d->as_oben >= A) return Gescheitert(d);
    if (d->as_unten + d->as_oben < 0.001) {
      Erster_Schritt(d->n_stahl, d->m_stahl, A, I, z_s, h_ges, kreis, schritt, &d->as_unten, &d->as_oben);
    }
    int n = Stabliste(q, kreis, n_innen, d->as_unten, d->as_oben, stab_A, stab_z);
    if (d->zustand1 == 1) {
      // The gross concrete already covers the bars' area, so a bar adds only its surplus: with ec
      // 30000 and es 200000 the factor is 0.85, and -0.15 for a hole. Scaling in place does not
      // accumulate, since the list is made anew in each pass.
      const double f = d->stabmodell == 2 ? 1 - ec / es : (d->stabmodell == 1 ? -ec / es : 0.0);
      if (d->stabmodell != 1 && d->stabmodell != 2) n = 0;
      for (int k = 0; k < n; ++k) stab_A[k] *= f;
    }
    auto dehnung = [&](double eo, double eu, double z) { return eo + (eu - eo) * z / q->hoehe; };
    if (grenze_s >= 0.001) {
      double eo = 0, eu = 0;
      // A positive result is treated as no strain state found. Design then adds a step only where
      // the edge is stretched; a plane without tension fails, as there is no stretched side to
      // strengthen.
      if (Get_Eps_Kappa(q, stab_A, stab_z, n, d->n_stahl, d->m_stahl, 0, &eo, &eu) > 0) {
        if (d->modus == 0) return Gescheitert(d);
        if (kreis) {
          if (eo <= 0.001 && eu <= 0.001) return Gescheitert(d);
          d->as_unten += schritt;
        } else if (eo > 0.001) {
          d->as_oben += schritt;
          if (eu > 0.001) d->as_unten += schritt;
        } else if (eu > 0.001) {
          d->as_unten += schritt;
        } else {
          return Gescheitert(d);
        }
        continue;
      }
      d->sigma_s_unten = d->sigma_s_oben = 0;
      if (!kreis) {
        if (d->as_unten >= 0.001) {
          d->sigma_s_unten = 0.001 * Get_Stahlspannung(&q->stahl_unten, &q->beton, dehnung(eo, eu, stab_z[0]));
        }
        if (d->as_oben >= 0.001) {
          d->sigma_s_oben = 0.001 * Get_Stahlspannung(&q->stahl_oben, &q->beton, dehnung(eo, eu, stab_z[1]));
        }
      } else if (n > 0) {
        double e_max = -1e300;
        // A circle is judged by the most stretched of the last 32 entries, so a non-empty list
        // needs at least 32.
        for (int k = n - 32; k < n; ++k) e_max = std::max(e_max, dehnung(eo, eu, stab_z[k]));
        d->sigma_s_unten = 0.001 * Get_Stahlspannung(&q->stahl_stab, &q->beton, e_max);
      }
      d->sigma_s_unten = std::clamp(d->sigma_s_unten, -ft[0], ft[0]);
      d->sigma_s_oben = std::clamp(d->sigma_s_oben, -ft[1], ft[1]);
      if (d->sigma_s_unten < 0.001 && d->sigma_s_oben < 0.001) {
        // Glass-fibre bars must not carry compression.
        if ((m->bewehrung[0].art == kStahlGFK && d->sigma_s_unten < -0.1) ||
            (m->n_bewehrung > 1 && m->bewehrung[1].art == kStahlGFK && d->sigma_s_oben < -0.1)) {
          return Gescheitert(d);
        }
      } else if (d->modus != 0) {
        bool erhoeht = false;
        for (int i = 0; i < (kreis ? 1 : 2); ++i) {
          const double r = (i == 0 ? d->sigma_s_unten : d->sigma_s_oben) / grenze_s;
          if (r > 1.0000001) {
            if (d->zustand1 == 1) return Gescheitert(d);
            double& as = i == 0 ? d->as_unten : d->as_oben;
            as = Wachsen(as, r, schritt, p, A);
            erhoeht = true;
          }
        }
        if (d->symmetrisch && !kreis && d->as_unten > -0.1) {
          d->as_unten = d->as_oben = std::max(d->as_unten, d->as_oben);
        }
        // With modus 2 the pass goes on to the concrete check with the bar list from before the
        // growth, so the reported steel stresses belong to the smaller areas.
        if (erhoeht && d->modus != 2) continue;
      }
    }
    if (grenze_c < 0.001) {
      d->sigma_c = 0;
      return 0;
    }
    double eo = 0, eu = 0;
    if (Get_Eps_Kappa(q, stab_A, stab_z, n, d->n_beton, d->m_beton, 0, &eo, &eu) > 0) return Gescheitert(d);
    d->sigma_c = 0.001 * Get_Betonspannung(&q->beton, std::min(eo, eu));
    const double r = d->sigma_c / -grenze_c;
    if (d->modus == 0 || r <= 1.0000001) return 0;
    if (d->zustand1 == 1) return Gescheitert(d);
    // The ratio is positive because both its terms are negative under compression. A stress of -20
    // against 18 gives 1.11 and is used as it is; 1.02 is lifted to 1.1 and 3 is cut to 1.5, which
    // bounds the growth per pass.
    const double f = std::clamp(r, 1.1, 1.5);
    // Scaling would leave an empty layer at zero, so it starts with one step instead.
    auto groesser = [&](double as) { return as < 0.001 ? schritt : as * f; };
    d->as_unten = groesser(d->as_unten);
    if (!kreis) d->as_oben = groesser(d->as_oben);
    if (d->symmetrisch && !kreis) d->as_unten = d->as_oben = std::max(d->as_unten, d->as_oben);
    if (d->modus == 2) return 0;
  }
  return Gescheitert(d);
}
