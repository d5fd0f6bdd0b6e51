// The current section of the biaxial engine's serviceability tests.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "material/stbmat.h"
#include "stbnch/calc_21.h"
#include "tarvextr/section/xsolmek.h"
#include "tarvextr/section/xsolmek_zustand.h"

namespace stbnch_testing {

// Rectangle 30 × 50 with four corner groups of 5 cm² (C30/37, B500 under
// DIN 1045-1) as the current section, for the serviceability designs on the
// caller's list of one combination. The left axis distance is 0 unless
// given (then the bars lie symmetric and a tension N stresses them alike).
struct Calc21_Schnitt {
  std::unique_ptr<Calc21_Daten> d = std::make_unique<Calc21_Daten>();
  Querschnittsgruppe* tabelle[kC21Gruppentabelle] = {};
  Querschnitt* q = nullptr;
  Calc21_Lastfall lf{};
  Calc21_Lastliste liste{0, 1, &lf};
  double A[4] = {5, 5, 5, 5};
  double E[6] = {};
  Querschnitt_Zustand z{};

  explicit Calc21_Schnitt(int layout = kC21Ecken, double d_l = 0) {
    Calc21_Init(d.get());
    New_Stbmat(&d->mat, 1, 1);
    Stbmat& m = d->mat;
    m.neue_norm = 1;
    m.beton[0].guete = 9, m.beton[0].fck = 30, m.beton[0].rho = 2400;
    Stbmat_Bewehrung& s = m.bewehrung[0];
    s.art = kStahlFrei;
    s.fyk = s.fyk2 = s.ftk = 500, s.es = 200000, s.eps_su = 25;
    d->form = kC21Rechteck;
    d->layout = layout;
    d->h = 50, d->bw = 30, d->d_o = d->d_u = d->d_r = 5, d->d_l = d_l;
    d->momentenbezug = 1;
    d->art = 4, d->spannung = 2, d->spannung_iteration = 1;
    d->n_gruppen = 4;
    for (int k = 0; k < 4; ++k) d->gruppen[k].as_min = 5, d->gruppen[k].as_max = 60;
    Calc21_Alloc_Lastfaelle(&d->lastfaelle, 1);
    Calc21_Alloc_Ergebnisse(&d->ergebnisse, 1);
    d->n_lastfaelle = 1;
    EXPECT_EQ(Calc21_Pruefe_Eingabe(d.get(), nullptr), 0);
    q = Calc21_Build_Querschnitt(d.get(), tabelle);
    EXPECT_NE(q, nullptr);
    Select_Querschnitt_Berechnung("SOLMEK-Test", " ", nullptr, q, 1, 1);
  }
  ~Calc21_Schnitt() {
    Reset_Querschnitt_Berechnung();
    Delete_Querschnitt(q);
    Calc21_Free_Lastfaelle(&d->lastfaelle);
    Calc21_Free_Ergebnisse(&d->ergebnisse);
    Free_Stbmat(&d->mat);
  }
  int Bemessung() { return Calc21_Spannungsbemessung(d.get(), &liste, 0, 0, tabelle, A, E, &z); }
  // Steel stresses per group and the smallest concrete stress [kN/m²].
  int Spannungen(const double* flaechen, double* stahl, double* beton) {
    double a[4];
    std::memcpy(a, flaechen, sizeof a);
    return Calc21_Spannungen_Lastfall(lf.w[1], lf.w[2], lf.w[3], a, d.get(), 0, 0, tabelle, E, &z, beton, stahl);
  }
  int Riss(double* as_min, double* as_riss) {
    return Calc21_Rissbemessung(d.get(), &liste, 0, 0, tabelle, A, as_min, as_riss, E, &z);
  }
};

}  // namespace stbnch_testing
