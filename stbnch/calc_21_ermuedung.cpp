// Fatigue design of the biaxial engine: stress envelopes per point over the
// service combinations, the steel stress range per group raised until it
// keeps the permissible range, and the concrete under compressive fatigue.
#include <algorithm>
#include <cmath>
#include <memory>

#include "material/kriechen.h"
#include "nad/nadec2.h"
#include "stbnch/calc_21.h"
#include "stbnch/calc_21_gebrauch.h"
#include "tarvextr/xsolmek.h"
#include "tarvextr/xsolmek_zustand.h"

namespace {

constexpr double kErmuedungGross = 3.4028234663852886e38;

// Combinations that all carry the same forces (cyclically, within 0.001).
bool Calc21Ermuedung_Gleich(const Calc21_Lastfall* lf, int n, bool schub) {
  for (int i = 0; i < n; ++i) {
    const Calc21_Lastfall& a = lf[i];
    const Calc21_Lastfall& b = lf[(i + 1) % n];
    for (int j : {1, 2, 3})
      if (std::fabs(a.w[j] - b.w[j]) > 0.001) return false;
    if (schub)
      for (int j : {9, 10})
        if (std::fabs(a.w[j] - b.w[j]) > 0.001) return false;
  }
  return true;
}

// The fatigue factors and alpha_cc of the material record for one run.
struct Calc21Ermuedung_Faktoren {
  Stbmat& m;
  double gamma_c, gamma_s, alpha_cc;
  explicit Calc21Ermuedung_Faktoren(Stbmat& mat)
      : m(mat), gamma_c(mat.gamma_c), gamma_s(mat.gamma_s), alpha_cc(mat.n_beton > 0 ? mat.beton[0].alpha_cc : 0.0) {}
  ~Calc21Ermuedung_Faktoren() {
    m.gamma_c = gamma_c, m.gamma_s = gamma_s;
    if (m.n_beton > 0) m.beton[0].alpha_cc = alpha_cc;
  }
};

}  // namespace

int Calc21_Ermuedungsbemessung(Calc21_Daten* d, const Calc21_Lastliste* lasten, int n_weitere, int hat_letzte,
                               Querschnittsgruppe* const* tabelle, double* flaechen, double* eingabe,
                               Querschnitt_Zustand* z) {
  if (!d || !tabelle || !flaechen || !eingabe || !z || d->mat.n_beton < 1 || d->mat.n_bewehrung < 1) return 0;
  Stbmat& m = d->mat;
  const Calc21Ermuedung_Faktoren faktoren(m);
  const bool neu = m.neue_norm != 0;
  const EC2_Params* nad = m.nad_ec2;
  const double gc = d->ermuedung_gamma_c <= 0.001 ? 1.0 : d->ermuedung_gamma_c;
  const double gs = d->ermuedung_gamma_s <= 0.001 ? 1.0 : d->ermuedung_gamma_s;
  m.gamma_c = gc, m.gamma_s = gs;
  double fcd_fat = 1.0;
  if (neu) {
    // The record has no switch for the annex's fatigue alpha_cc: the
    // concrete's own value.
    const double alpha = m.beton[0].alpha_cc;
    const double fck = m.beton[0].fck;
    const double k1 = nad ? (m.ec2_bruecke ? nad->k1_fat_br : nad->k1_fat) : 0.85;
    const double t0 = d->ermuedung_alter > 0.0 ? d->ermuedung_alter : 28.0;
    fcd_fat = (1.0 - fck / 250.0) * (alpha * fck / gc) * k1 * Calc_Beta_cc(0, t0);
  }
  const double lambda = d->ermuedung_variante || !nad || nad->gamma_f_fat <= 0.0 ? 1.0 : nad->gamma_f_fat;
  const double zul = d->schwingbreite / gs;  // permissible steel range [MN/m²]

  Querschnitt* q = Get_Querschnitt_Berechnung();
  auto g = Calc21_Gebrauch_Neu(d, q, tabelle, n_weitere, hat_letzte, flaechen, eingabe, z);
  const double Ac = d->a_brutto;
  for (int k = 0; k < g->n; ++k) {
    for (int s = kC21G2ErmMaxErst; s <= kC21G2ErmMin; ++s) d->gruppen_ergebnis2[k][s] = 0.0;
    g->A[k] = flaechen[k] > d->gruppen[k].as_max - 0.001 ? d->gruppen[k].as_max : flaechen[k];
  }
  for (int i = kC21ErgErmBeton; i <= kC21ErgErmFcd; ++i) d->ergebnis[i] = 0.0;
  d->ergebnis[kC21ErgErmFcd] = fcd_fat;

  const bool stahl = !neu || d->ermuedung_schwingbreite;
  const bool beton = neu && d->ermuedung_beton;
  if (!stahl && !beton) return 0;
  const int modus = d->ermuedung;
  const Calc21_Lastfall* lf = modus == 1 ? d->lastfaelle : lasten ? lasten->lastfaelle : nullptr;
  const int n_lf = modus == 1 ? d->n_lastfaelle : lasten ? lasten->n : 0;
  if ((modus != 1 && modus != 2) || !lf || n_lf < 2 || !q) {
    if (d->n_gruppen > 0) d->gruppen_ergebnis[0][4] = -3.0;
    return 0;
  }
  const bool schub = neu && d->ermuedung_schub;

  int status = 0;
  if (!Calc21Ermuedung_Gleich(lf, n_lf, schub)) {
    // Point ranges of the concrete groups and the reinforcement groups.
    Querschnittsgruppe* betongr[kC21Gruppentabelle];
    const int n_beton = Calc21_Betongruppen(*g, betongr, kC21Gruppentabelle);
    bool beton_punkt[kZustandPunkte] = {};
    for (int i = 0; i < n_beton; ++i) {
      int e = 0, a = 0;
      if (Calc21_Punkte(q, betongr[i], &e, &a))
        for (int j = e; j < e + a && j < kZustandPunkte; ++j) beton_punkt[j] = true;
    }
    int s_erster[kC21Gruppen] = {}, s_anzahl[kC21Gruppen] = {};
    for (int k = 0; k < g->n; ++k) Calc21_Punkte(q, Calc21_Bewehrungsgruppe(*g, k), &s_erster[k], &s_anzahl[k]);
    const int schalter = d->ermuedung_iteration;
    double pmax[kZustandPunkte], pmin[kZustandPunkte];

    for (int durchgang = 0;; ++durchgang) {
      if (Calc21_Wachstum_Am_Ende(*g, durchgang, Ac)) break;
      Calc21_Beton_Setzen(*g);
      Calc21_Gruppen_Setzen(*g);
      std::fill(pmax, pmax + kZustandPunkte, -kErmuedungGross);
      std::fill(pmin, pmin + kZustandPunkte, kErmuedungGross);
      bool ende = false;
      for (int i = 0; i < n_lf; ++i) {
        double F[3] = {lf[i].w[1], lf[i].w[2], lf[i].w[3]};
        if (modus == 1 && d->art == 4 && lf[i].w[4] > 0.001)
          for (int j = 0; j < 3; ++j) F[j] += lf[i].w[5 + j];
        if (std::fabs(F[0]) < 0.001 && std::fabs(F[1]) < 0.001 && std::fabs(F[2]) < 0.001) {
          for (int j = 0; j < kZustandPunkte; ++j) pmax[j] = std::max(pmax[j], 0.0), pmin[j] = std::min(pmin[j], 0.0);
          continue;
        }
        const int r = Calc21_Zustand_Suchen(*g, F, schalter != 0, false);
        if (r != 0) {
          if (r != 1) status = r;
          ende = true;
          break;
        }
        for (int j = 0; j < kZustandPunkte; ++j) {
          pmax[j] = std::max(pmax[j], z->spannungen[j]);
          pmin[j] = std::min(pmin[j], z->spannungen[j]);
        }
      }
      if (ende) break;

      // The steel stress range of every group at its most strained point.
      double smax[kC21Gruppen] = {}, smin[kC21Gruppen] = {};
      for (int k = 0; k < g->n; ++k) {
        if (g->A[k] < 0.001) continue;
        double breite = -1.0;
        for (int j = s_erster[k]; j < s_erster[k] + s_anzahl[k] && j < kZustandPunkte; ++j)
          if (pmax[j] - pmin[j] > breite) breite = pmax[j] - pmin[j], smax[k] = pmax[j], smin[k] = pmin[j];
        const double fyk = 1000.0 * m.bewehrung[std::min(k, m.n_bewehrung - 1)].fyk;
        smax[k] = std::clamp(smax[k], -fyk, fyk);
        smin[k] = std::clamp(smin[k], -fyk, fyk);
        double* b = d->gruppen_ergebnis2[k];
        if (durchgang == 0) b[kC21G2ErmMaxErst] = smax[k] * lambda, b[kC21G2ErmMinErst] = smin[k] * lambda;
        b[kC21G2ErmMax] = smax[k] * lambda, b[kC21G2ErmMin] = smin[k] * lambda;
      }

      bool gewachsen = false;
      if (stahl && schalter != 0 && zul > 0.0) {
        bool marke = false;
        for (int k = 0; k < g->n && !marke; ++k) {
          const double u = (smax[k] - smin[k]) * lambda / (1000.0 * zul);
          const double as_max = d->gruppen[k].as_max;
          if (g->A[k] >= as_max) {
            if (u > 1.0) {
              g->A[0] = kC21MarkeMaximum;
              marke = true;
            } else {
              g->A[k] = as_max;
            }
          } else if (u > 1.0 + kC21Null) {
            g->A[k] = std::min(Calc21_Flaeche_Wachsen(g->A[k], u, 1, Ac, false), as_max);
            gewachsen = true;
          }
        }
        if (marke) break;
        if (gewachsen && schalter != 2) {
          if (d->verteilung <= 0) {
            double groesste = 0.0;
            for (int k = 0; k < g->n; ++k) groesste = std::max(groesste, g->A[k]);
            for (int k = 0; k < g->n; ++k)
              if (g->A[k] > 0.001) g->A[k] = groesste;
          }
          continue;
        }
      }

      // Concrete under compressive fatigue, on the envelopes of this pass.
      if (beton) {
        const double grenze = m.beton[0].fck < 54.9 ? 0.901 : 0.801;
        double bester = -kErmuedungGross, t1 = 0.0, t2 = 0.0, sa = 0.0, sb = 0.0;
        bool unmoeglich = false;
        for (int j = 0; j < kZustandPunkte && !unmoeglich; ++j) {
          if (!beton_punkt[j] || pmin[j] == kErmuedungGross) continue;
          const double a = -std::min(pmin[j], 0.0), b = -std::min(pmax[j], 0.0);
          double E = 0.001 * a / fcd_fat, L = 1.0, u;
          if (!d->ermuedung_variante) {
            if (pmin[j] < -0.001 && a > 0.0) E += 0.42857142857142855 * std::sqrt(std::max(1.0 - b / a, 0.0));
            u = E;
          } else {
            L = 0.5 + 0.00045 * b / fcd_fat;
            if (L > grenze) {
              unmoeglich = true;
              bester = -1.0, t1 = E, t2 = L, sa = a, sb = b;
              break;
            }
            u = E / L;
          }
          if (u > bester) bester = u, t1 = E, t2 = L, sa = a, sb = b;
        }
        if (bester > -kErmuedungGross) {
          if (bester > 1.0 && bester < 1.001) bester = 1.0;
          d->ergebnis[kC21ErgErmBeton] = bester;
          d->ergebnis[kC21ErgErmTerm1] = t1, d->ergebnis[kC21ErgErmTerm2] = t2;
          d->ergebnis[kC21ErgErmSigmaA] = sa, d->ergebnis[kC21ErgErmSigmaB] = sb;
        }
      }
      break;
    }
  }

  for (int k = 0; k < g->n; ++k) flaechen[k] = g->A[k];
  if (status != 0) return status;
  if (g->n > 0 && g->A[0] < -0.1) {
    d->ergebnis[kC21ErgErmErgebnis] = -1.0;
    return 1;
  }
  // The stirrups of the ultimate shear design and the shear fatigue are not
  // built yet: a run that asks for the shear fatigue cannot be verified.
  if (schub) {
    d->ergebnis[kC21ErgErmErgebnis] = -1.0;
    return 1;
  }
  return 0;
}
