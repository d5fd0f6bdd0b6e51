// Crack control of the biaxial engine: the limit diameters of the table of
// EN 1992-1-1 and the crack-width design of the corner or side groups.
#include <algorithm>
#include <cmath>
#include <memory>

#include "material/ctools.h"
#include "nad/nadec2.h"
#include "stbnch/calc_21.h"
#include "stbnch/calc_21_gebrauch.h"
#include "tarvextr/xsolmek.h"
#include "tarvextr/xsolmek_zustand.h"

namespace {

// Rows by wk 0.4, 0.3, 0.2, 0.1 mm; columns by the steel stress [MN/m²];
// 0 no value.
constexpr double kRissSpannung[12] = {450, 400, 360, 320, 280, 240, 200, 160, 120, 90, 60, 30};
constexpr double kRissWk[4] = {0.4, 0.3, 0.2, 0.1};
constexpr double kRissDurchmesser[4][12] = {
    {6, 8, 10, 12, 16, 20, 32, 40, 40, 40, 40, 40},
    {5, 6, 8, 10, 12, 16, 25, 32, 40, 40, 40, 40},
    {0, 4, 5, 6, 8, 12, 16, 25, 32, 40, 40, 40},
    {0, 0, 4, 5, 6, 8, 10, 12, 16, 25, 32, 40},
};

}  // namespace

int Calc21_Grenzdurchmesser_EC2(double wk, double sigma, double* ds, double* wachsen) {
  *ds = 0.0;
  *wachsen = 1.0;
  if (sigma > kRissSpannung[0]) {
    *wachsen = std::max(sigma / kRissSpannung[0], 1.001);
    return 1;
  }
  // The two rows around wk (one row when wk is on a row or beyond them).
  const double w = wk * 100.0;
  int r1 = 0, r2 = 0;
  if (w >= 40.0 - 0.01) {
    r1 = r2 = 0;
  } else if (w <= 10.0 + 0.01) {
    r1 = r2 = 3;
  } else {
    for (int r = 0; r < 4; ++r)
      if (std::fabs(w - kRissWk[r] * 100.0) <= 0.01) r1 = r2 = r;
    if (r1 == 0 && r2 == 0)
      for (int r = 0; r < 3; ++r)
        if (w < kRissWk[r] * 100.0 && w > kRissWk[r + 1] * 100.0) r1 = r, r2 = r + 1;
  }
  // The stress interval; below the last column the last value.
  int j = 10;
  for (int i = 0; i < 11; ++i)
    if (sigma <= kRissSpannung[i] && sigma > kRissSpannung[i + 1]) {
      j = i;
      break;
    }
  const double s = std::max(sigma, kRissSpannung[11]);
  for (int r : {r1, r2})
    if (kRissDurchmesser[r][j] == 0.0 || kRissDurchmesser[r][j + 1] == 0.0) {
      *wachsen = std::max(sigma / kRissSpannung[j + 1], 1.001);
      return 1;
    }
  double q = s, p = 0.0;
  if (!Interpolate_Bilinear(kRissWk[r1] * 100.0, kRissSpannung[j], kRissSpannung[j + 1], kRissDurchmesser[r1][j],
                            kRissDurchmesser[r1][j + 1], kRissWk[r2] * 100.0, kRissSpannung[j],
                            kRissSpannung[j + 1], kRissDurchmesser[r2][j], kRissDurchmesser[r2][j + 1],
                            std::clamp(w, 10.0, 40.0), &p, &q, 1))
    return 2;
  *ds = p;
  return 0;
}

namespace {

constexpr double kRissGross = 3.4028234663852886e38;

// The standard kind of the crack rules: 0 DIN 1045 (7.88), 4 EN 1992-1-1
// and the bridge code, 3 ÖNORM B 4700, 1 DIN 1045-1.
int Calc21Riss_Norm(const Stbmat& m) {
  if (!m.neue_norm) return 0;
  if (m.ec2 || m.ec2_bruecke) return 4;
  return m.oenorm ? 3 : 1;
}

}  // namespace

int Calc21_Rissbemessung(Calc21_Daten* d, const Calc21_Lastliste* lasten, int n_weitere, int hat_letzte,
                         Querschnittsgruppe* const* tabelle, double* flaechen, double* as_min, double* as_riss,
                         double* eingabe, Querschnitt_Zustand* z) {
  if (!d || !tabelle || !flaechen || !eingabe || !z || d->mat.n_beton < 1 || d->mat.n_bewehrung < 1) return 0;
  Stbmat& m = d->mat;
  const int K = Calc21Riss_Norm(m);
  auto g = Calc21_Gebrauch_Neu(d, Get_Querschnitt_Berechnung(), tabelle, n_weitere, hat_letzte, flaechen, eingabe, z);
  const int n = g->n;
  for (int k = 0; k < n; ++k) {
    g->A[k] = std::min(flaechen[k], d->gruppen[k].as_max);
    for (int s = 0; s <= 10; ++s) d->gruppen_ergebnis2[k][s] = 0.0;
  }
  d->ergebnis[kC21ErgRissFct] = d->ergebnis[kC21ErgRissExtra] = 0.0;
  if ((K == 0 || K == 3) && d->riss_verfahren > 3) d->riss_verfahren = 1;
  if (d->form == kC21Polygon || d->layout == kC21Ecken || n > 4 || !g->q) return 0;
  const int verfahren = d->riss_verfahren;
  // Built so far: the limit strain, the limit diameter of DIN 1045-1 and
  // EN 1992-1-1, the direct crack width; no minimum crack reinforcement.
  if (verfahren == 2 || verfahren == 3 || (verfahren == 1 && (K == 0 || K == 3)) || d->riss_mindest <= 1)
    return 1;

  const Stbmat_Beton& beton = m.beton[0];
  const double Es = m.bewehrung[0].es, Ecm = beton.ecm;
  const double b = d->form == kC21T ? std::min(d->bw, d->b_o) : d->bw, h = d->h;  // [cm]
  const double c[4] = {d->d_u, d->d_l, d->d_o, d->d_r};
  const double c_ecke[4] = {(d->d_u + d->d_r) / 2, (d->d_u + d->d_l) / 2, (d->d_l + d->d_o) / 2,
                            (d->d_r + d->d_o) / 2};
  const double kt = d->riss_lastdauer ? 0.6 : 0.4;
  const double k1 = d->riss_verbund ? 1.6 : 0.8;
  const double fct_eff = d->riss_ktf * beton.fctm;
  const double wk = d->riss_wk;
  const EC2_Params* nad = m.nad_ec2;
  const bool empfohlen = !nad || nad->variant == 0;
  const double Ac = d->a_brutto;
  const Calc21_Lastfall* lf = d->riss == 1 ? d->lastfaelle : lasten ? lasten->lastfaelle : nullptr;
  const int n_lf = d->riss == 1 ? d->n_lastfaelle : lasten ? lasten->n : 0;
  const double faktor = d->riss == 1 ? Get_Calc21_Modul()->gebrauchsfaktor : 1.0;
  const int schalter = d->riss_iteration;
  int s_erster[kC21Gruppen] = {}, s_anzahl[kC21Gruppen] = {};
  for (int k = 0; k < n; ++k) Calc21_Punkte(g->q, Calc21_Bewehrungsgruppe(*g, k), &s_erster[k], &s_anzahl[k]);

  int status = 0;
  double kc = 0.0;
  if (d->riss_rechnerisch && lf && n_lf > 0) {
    for (int durchgang = 0;; ++durchgang) {
      if (Calc21_Wachstum_Am_Ende(*g, durchgang, Ac)) break;
      Calc21_Beton_Setzen(*g);
      Calc21_Gruppen_Setzen(*g);
      double sigma[kC21Gruppen], S = -kRissGross, eps = -kRissGross;
      std::fill(sigma, sigma + kC21Gruppen, -kRissGross);
      int massgebend = -1;
      bool ende = false;
      for (int i = 0; i < n_lf && !ende; ++i) {
        double F[3] = {lf[i].w[1] * faktor, lf[i].w[2] * faktor, lf[i].w[3] * faktor};
        if (std::fabs(F[0]) < 0.001 && std::fabs(F[1]) < 0.001 && std::fabs(F[2]) < 0.001) continue;
        const int r = Calc21_Zustand_Suchen(*g, F, schalter != 0, false);
        if (r != 0) {
          if (r != 1) status = r;
          ende = true;
          break;
        }
        eps = std::max(eps, z->extreme[3]);
        for (int k = 0; k < n; ++k) {
          for (int j = s_erster[k]; j < s_erster[k] + s_anzahl[k] && j < kZustandPunkte; ++j)
            sigma[k] = std::max(sigma[k], z->spannungen[j]);
          if (g->A[k] >= 0.001 && d->gruppen[k].ds >= 0.001 && sigma[k] > S) S = sigma[k], massgebend = i;
        }
      }
      if (ende) break;
      for (int k = 0; k < n; ++k) {
        const double ft = m.bewehrung[std::min(k, m.n_bewehrung - 1)].ftk;
        sigma[k] = std::clamp(sigma[k] * 0.001, -ft, ft);
      }
      S *= 0.001;
      if (verfahren == 0) {
        if (eps < 1e-5) {
          for (int k = 0; k < n; ++k) d->gruppen_ergebnis2[k][0] = eps;
          break;
        }
      } else if (S < 0.001 || massgebend < 0) {
        for (int k = 0; k < n; ++k) d->gruppen_ergebnis2[k][0] = sigma[k];
        break;
      }

      // Tension zone of the governing combination and the effective areas.
      double Aeff[4] = {};
      if (verfahren != 0) {
        const Calc21_Lastfall& l = lf[massgebend];
        double F[3] = {l.w[1] * faktor, l.w[2] * faktor, l.w[3] * faktor};
        if (std::fabs(F[0]) < 0.001 && std::fabs(F[1]) < 0.001 && std::fabs(F[2]) < 0.001) break;
        double* E = eingabe;
        E[0] = F[0], E[1] = F[1], E[2] = F[2], E[3] = E[4] = E[5] = 0.0;
        if (!Calc_Querschnitt_Zustand(2, E, z)) {
          status = 4;
          break;
        }
        if (std::fabs(z->kraefte[0]) < kC21Null && std::fabs(z->kraefte[1]) < kC21Null &&
            std::fabs(z->kraefte[2]) < kC21Null) {
          g->A[0] = kC21MarkeZustand;
          break;
        }
        const double emin = z->extreme[1], emax = z->extreme[2];
        bool zug = true;
        if (emin >= -kC21Null && emax > kC21Null) kc = 1.0;
        else if (emin < -kC21Null && emax > kC21Null) kc = 0.5;
        else zug = false;
        if (!zug && durchgang == 0) break;
        const bool my = std::fabs(F[1]) >= 0.001, mz = std::fabs(F[2]) >= 0.001;
        double hyr = 2.4 * d->d_r, hyl = 2.4 * d->d_l, hzb = 2.4 * d->d_u, hzt = 2.4 * d->d_o;
        if (kc == 1.0) {
          hyr = std::min(hyr, b / 2), hyl = std::min(hyl, b / 2);
          hzb = std::min(hzb, h / 2), hzt = std::min(hzt, h / 2);
          if (my == mz) {
            Aeff[0] = 0.25 * (b * hzb + h * hyr), Aeff[1] = 0.25 * (b * hzb + h * hyl);
            Aeff[2] = 0.25 * (h * hyl + b * hzt), Aeff[3] = 0.25 * (h * hyr + b * hzt);
          } else if (mz) {
            Aeff[0] = Aeff[1] = h / 2 * hyr, Aeff[2] = Aeff[3] = h / 2 * hyl;
          } else {
            Aeff[0] = Aeff[1] = b / 2 * hzb, Aeff[2] = Aeff[3] = b / 2 * hzt;
          }
        } else {
          const double bq = verfahren == 2 ? b / 4 : b, hq = verfahren == 2 ? h / 4 : h;
          hyr = std::min(hyr, bq), hyl = std::min(hyl, bq);
          hzb = std::min(hzb, hq), hzt = std::min(hzt, 0.3 * h);
          if (my == mz) {
            const double rb = std::max(h / 2 - hzb, 0.0), rt = std::max(h / 2 - hzt, 0.0);
            Aeff[0] = rb * hyr + b / 2 * hzb, Aeff[1] = rb * hyl + b / 2 * hzb;
            Aeff[2] = rt * hyl + b / 2 * hzt, Aeff[3] = rt * hyr + b / 2 * hzt;
          } else if (mz) {
            Aeff[0] = Aeff[1] = h / 2 * hyr, Aeff[2] = Aeff[3] = h / 2 * hyl;
          } else {
            Aeff[0] = Aeff[1] = b / 2 * hzb, Aeff[2] = Aeff[3] = b / 2 * hzt;
          }
        }
      }

      // Limit diameter per group and its factor.
      double F[kC21Gruppen] = {};
      bool neu_starten = false;
      for (int k = 0; k < n && !neu_starten; ++k) {
        double* slot = d->gruppen_ergebnis2[k];
        const double ds = d->gruppen[k].ds, s = sigma[k];
        const bool geht = ds > 0.0 && (verfahren == 0 || (s >= 0.001 && Aeff[k] >= 0.001));
        if (!geht) {
          slot[0] = slot[1] = slot[2] = slot[3] = 0.0;
          continue;
        }
        double f = 0.0, breite = 0.0;
        if (verfahren == 0) {
          F[k] = d->riss_dehnung > 0.0 ? eps / d->riss_dehnung : 0.0;
          slot[0] = eps;
          continue;
        }
        if (verfahren == 1 && K == 1) {
          d->ergebnis[kC21ErgRissFct] = fct_eff;
          f = 18.0 * wk * Es / (s * s);
          if (Aeff[k] > 0.001) f *= std::max(fct_eff, g->A[k] / Aeff[k] * (1.0 - kt) * s) / 3.0;
        } else if (verfahren == 1 && K == 4) {
          d->ergebnis[kC21ErgRissFct] = fct_eff;
          if (empfohlen) {
            double wachsen = 1.0;
            const int r = Calc21_Grenzdurchmesser_EC2(wk, s, &f, &wachsen);
            if (r == 2) {
              g->A[0] = kC21MarkeLinear;
              break;
            }
            if (r == 1) {
              g->A[k] = std::min(g->A[k] * wachsen, d->gruppen[k].as_max);
              neu_starten = true;
              break;
            }
          } else {
            f = 0.174 * (100.0 * wk) * Es / (s * s);
          }
          f *= fct_eff / 2.9;
          if (Aeff[k] > 0.001 && fct_eff > 0.0)
            f *= std::max(fct_eff, g->A[k] / Aeff[k] * (1.0 - kt) * s) / fct_eff;
        } else if (verfahren == 4) {
          d->ergebnis[kC21ErgRissFct] = fct_eff;
          const double anteil = Calc21_Stabzahl(Calc21_Bewehrungsgruppe(*g, k)) * 0.00005 / Ac * g->A[k];
          if (anteil <= kC21Null) continue;
          double rho = g->A[k] / Aeff[k];
          const double d1 = fct_eff / rho * kt * (rho * Es / Ecm + 1.0);
          const double dd = std::max(s - d1, (1.0 - kt) * s);
          if (K == 4) {
            const double cc = std::min(c_ecke[k] - 0.05 * ds, 3.0);
            const double k3 = nad ? nad->k3_crack : 3.4, k4 = nad ? nad->k4_crack : 0.425;
            if (empfohlen) {
              f = (wk * Es / dd - 10.0 * k3 * cc) * rho / (kc * k1 * k4);
            } else {
              rho = std::max(rho, fct_eff / s);
              f = (wk * Es / dd - 10.0 * k3 * cc) * rho / k4;
            }
          } else {
            rho = std::max(rho, fct_eff / s);
            f = 3.6 * rho * Es * wk / dd;
          }
          breite = ds * dd / (3.6 * rho * Es);
          slot[2] = d1 * Ecm / Es;
          slot[9] = 1000.0 * dd / Es;
          slot[10] = ds / (3.6 * rho);
        }
        f = std::clamp(f, 1.0, 60.0);
        F[k] = ds / f;
        slot[0] = s, slot[1] = f, slot[7] = breite;
      }
      if (g->A[0] < -0.1) break;
      if (neu_starten) continue;
      if (schalter == 0) break;

      // Growth of the groups beyond their limit diameter.
      bool gewachsen = false, marke = false;
      for (int k = 0; k < n && !marke; ++k) {
        if (d->gruppen[k].ds <= 0.0) continue;
        const double as_max = d->gruppen[k].as_max;
        if (g->A[k] >= as_max) {
          d->gruppen_ergebnis2[k][kC21G2RissIndex] = massgebend;
          if (F[k] > 1.0) marke = true;
          else g->A[k] = as_max;
        } else if (F[k] > 1.0 + kC21Null) {
          g->A[k] = std::min(Calc21_Flaeche_Wachsen(g->A[k], F[k], 1, Ac, false), as_max);
          d->gruppen_ergebnis2[k][kC21G2RissIndex] = massgebend;
          gewachsen = true;
        }
      }
      if (marke) {
        g->A[0] = kC21MarkeMaximum;
        break;
      }
      if (schalter == 2 || !gewachsen) break;
      if (d->verteilung <= 0) {
        double groesste = 0.0;
        for (int k = 0; k < n; ++k)
          if (g->A[k] > 0.001 && d->gruppen[k].ds > 0.0) groesste = std::max(groesste, g->A[k]);
        for (int k = 0; k < n; ++k)
          if (g->A[k] > 0.001 && d->gruppen[k].ds > 0.0) g->A[k] = groesste;
      }
    }
  }
  (void)c;
  if (d->riss_rechnerisch && as_riss)
    for (int k = 0; k < n; ++k) as_riss[k] = g->A[k];
  (void)as_min;
  for (int k = 0; k < n; ++k) flaechen[k] = g->A[k];
  if (status != 0) return status;
  return n > 0 && g->A[0] < -0.1 ? 1 : 0;
}
