// The fire designs of the biaxial engine: the check by utilisation, which
// raises the designed groups until every combination's fire forces stay
// within the admissible utilisation of the record or of the fire tables.
#include <algorithm>
#include <cmath>

#include "material/brandtab.h"
#include "stbnch/calc_21.h"
#include "stbnch/calc_21_gebrauch.h"
#include "tarvextr/xsolmek.h"
#include "tarvextr/xsolmek_zustand.h"

namespace {

// Every reinforcement group carries the area flaechen[k] [cm²] as a fixed
// area spread over its bars.
void Calc21Brand_Flaechen(const Calc21_Daten* d, Querschnittsgruppe* const* tabelle, int n, const double* flaechen) {
  for (int k = 0; k < n; ++k) {
    Querschnittsgruppe* g = tabelle[d->g_stab + k];
    if (!g) continue;
    Auswertungsart a = {0, 0, std::max(flaechen[k], 0.0) / Calc21_Stabzahl(g)};
    Set_Gruppe_Auswertungsart(nullptr, g, &a);
  }
}

// The smallest axis distance given [cm].
double Calc21Brand_Achsabstand(const Calc21_Daten* d) {
  double a = 0.0;
  for (double v : {d->d_o, d->d_u, d->d_r, d->d_l})
    if (v > 0.001 && (a <= 0.0 || v < a)) a = v;
  return a;
}

}  // namespace

int Calc21_Brandnachweis(Calc21_Daten* d, Querschnittsgruppe* const* tabelle, double b, double h) {
  if (!d || !tabelle || !d->brand_nachweis || d->brand_verfahren == 2 || !d->ergebnisse) return 0;
  const Stbmat& m = d->mat;
  const int n = std::min<int>(d->g_rest - d->g_stab, kC21Gruppen);
  const bool tabellen = d->brand_verfahren == 1 || d->brand_verfahren == 3;
  const double faktor = d->brand_ausnutzung < 0.001 ? 1.0 : d->brand_ausnutzung;
  const double mu_vorgabe = d->brand_verfahren != 0 ? d->brand_zul_lastniveau : faktor;
  const double lastfaktor = d->brand_lastfaktor < 0.001 ? 0.7 : d->brand_lastfaktor;
  const double fyd = m.n_bewehrung > 0 ? m.bewehrung[0].fyd : 0.0;
  const double fcd = m.n_beton > 0 ? m.beton[0].fcd : 0.0;
  const double alpha = m.n_beton > 0 && m.beton[0].alpha_cc > 0.0 ? m.beton[0].alpha_cc : 1.0;
  const double a_min = Calc21Brand_Achsabstand(d);
  const double dicke = std::min(b, h), breite = std::max(b, h);

  // The areas the design left: the ultimate area and the serviceability
  // additions.
  double basis[kC21Gruppen] = {}, zusatz[kC21Gruppen] = {};
  for (int k = 0; k < n; ++k) {
    const double* w = d->gruppen_ergebnis[k];
    basis[k] = std::max(w[0], 0.0) + std::max(w[3], 0.0) + std::max(w[4], 0.0) + std::max(w[5], 0.0);
  }
  double groesste = 0.0, zul_groesste = mu_vorgabe;
  for (int i = 0; i < d->n_lastfaelle; ++i) {
    const Calc21_Lastfall& lf = d->lastfaelle[i];
    Calc21_Ergebnis& e = d->ergebnisse[i];
    const double f = (lf.w[0] > 0.001 ? lf.w[0] : 1.0) * lastfaktor;
    Calc21_Lastfall brand{};
    for (int j : {1, 2, 3}) brand.w[j] = f * lf.w[j];
    double A[kC21Gruppen];
    std::copy(basis, basis + n, A);
    bool verifizierbar = true;
    double mu = 0.0, mu_zul = mu_vorgabe;
    if (std::fabs(brand.w[1]) < kC21Null && std::fabs(brand.w[2]) < kC21Null && std::fabs(brand.w[3]) < kC21Null) {
      e.brand_ausnutzung = 0.0;
      std::copy(A, A + n, e.brand);
      continue;
    }
    for (int runde = 0;; ++runde) {
      if (tabellen) {
        double summe = 0.0;
        for (int k = 0; k < n; ++k) summe += A[k];
        const double niveau =
            d->brand_tabelle == 57
                ? Calc_Zul_Ausnutzung_Brand(0, dicke, breite, a_min, d->brand_tabellenwert, 4, summe, fyd, fcd, alpha,
                                            d->brand_klasse)
                : Calc_Brand_Ausnutzung(d->brand_ausnutzung > 0.001, d->brand_tabelle, 0, d->brand_tabellenwert,
                                        summe, d->a_brutto * 1e4, 4, dicke * 10, a_min * 10, d->brand_klasse);
        if (niveau < 0.0) {
          verifizierbar = false;
          break;
        }
        mu_zul = niveau * 0.7;
      }
      Calc21Brand_Flaechen(d, tabelle, n, A);
      Calc21_Ergebnis schmier{};
      Querschnitt_Zustand z{};
      const int r = Calc21_Sicherheit_Lastfall(&brand, 1.0, 0.0, &schmier, &z);
      if (r == 3) return 3;
      if (r == 1) {
        mu = -1.0;
        verifizierbar = false;
        break;
      }
      mu = z.sicherheit < 0.001 ? 99.0 : 1.0 / z.sicherheit;
      if (tabellen) mu *= faktor;
      if (mu <= mu_zul + 0.001) break;
      if (runde == 100) {
        verifizierbar = false;
        break;
      }
      // Raise every designed group that holds reinforcement.
      const double schritt = mu > 1.1 * mu_zul ? 1.0 : 0.1;
      bool gehoben = false;
      for (int k = 0; k < n; ++k) {
        if (d->gruppen[k].rang <= 0 || A[k] < 0.001 || A[k] >= d->gruppen[k].as_max) continue;
        A[k] = std::min(A[k] + schritt, d->gruppen[k].as_max);
        gehoben = true;
      }
      e.status |= kC21BrandErhoeht;
      if (!gehoben) {
        verifizierbar = false;
        break;
      }
    }
    e.brand_ausnutzung = verifizierbar ? mu : -1.0;
    if (!verifizierbar) {
      d->ergebnis[kC21ErgBrand] = -1.0;
      d->ergebnis[kC21ErgBrandZul] = mu_zul;
      return 0;
    }
    for (int k = 0; k < n; ++k) {
      e.brand[k] = A[k];
      zusatz[k] = std::max(zusatz[k], A[k] - basis[k]);
    }
    if (mu >= groesste) groesste = mu, zul_groesste = mu_zul;
  }
  d->ergebnis[kC21ErgBrand] = groesste;
  d->ergebnis[kC21ErgBrandZul] = zul_groesste;
  double summe = 0.0;
  for (int k = 0; k < n; ++k) {
    double* w = d->gruppen_ergebnis[k];
    w[6] = zusatz[k];
    w[7] = basis[k] + zusatz[k];
    summe += zusatz[k];
  }
  d->ergebnis[kC21ErgSumme] += summe;
  return 0;
}
