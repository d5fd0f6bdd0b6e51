#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "stbnch/calc_21.h"
#include "stbnch/testing/calc21_fixtures.h"

namespace calc_21_riss_test {

TEST(Calc21Riss, LimitDiametersOfTheTable) {
  // EN 1992-1-1 Table 7.2N (recommended values).
  struct Fall {
    double wk, sigma;
    int ergebnis;
    double ds, wachsen;
  };
  const Fall faelle[] = {
      {0.4, 160, 0, 40, 1},      {0.3, 240, 0, 16, 1},      {0.2, 360, 0, 5, 1},  // table values
      {0.2, 400, 0, 4, 1},       // on a column next to an empty cell
      {0.4, 450, 0, 6, 1},       {0.1, 30, 0, 40, 1},       {0.3, 20, 0, 40, 1},  // ends
      {0.25, 280, 0, 10, 1},     // halfway between 12 (0.3) and 8 (0.2)
      {0.3, 300, 0, 11, 1},      // halfway between 10 (320) and 12 (280)
      {0.45, 200, 0, 32, 1},     // above 0.4: the row 0.4
      {0.3, 500, 1, 0, 500.0 / 450},  // beyond the table: grow
      {0.3, 450.2, 1, 0, 1.001},      // at least × 1.001
      {0.2, 420, 1, 0, 420.0 / 400},  // empty cell: grow to the interval's lower stress
  };
  for (const Fall& f : faelle) {
    double ds = -1, wachsen = -1;
    EXPECT_EQ(Calc21_Grenzdurchmesser_EC2(f.wk, f.sigma, &ds, &wachsen), f.ergebnis) << f.wk << " " << f.sigma;
    EXPECT_NEAR(ds, f.ds, 1e-9) << f.wk << " " << f.sigma;
    EXPECT_NEAR(wachsen, f.wachsen, 1e-9) << f.wk << " " << f.sigma;
  }
}

}  // namespace calc_21_riss_test

namespace calc_21_riss_test {

using stbnch_testing::Calc21_Schnitt;

// The corner groups of 5 cm² under a tension N alone carry σ = N / 20 cm²
// each (the concrete takes no tension): N 480 kN → 240 MN/m². Centric
// tension: kc 1.0, Aeff = ¼ (b·2.4·5 + h·2.4·5) = ¼ (30·12 + 50·12) = 240 cm².
// Bars 16 mm, wk 0.3 mm, long-term, ribbed; no growth.
struct Zugfall : Calc21_Schnitt {
  double as_min[4] = {}, as_riss[4] = {};
  explicit Zugfall(int verfahren, double N = 480) : Calc21_Schnitt(kC21EckenGetrennt, 5) {
    d->riss = 2, d->riss_verfahren = verfahren, d->riss_rechnerisch = 1, d->riss_mindest = 2;
    d->riss_iteration = 0, d->riss_wk = 0.3, d->riss_ktf = 1.0;
    for (int k = 0; k < 4; ++k) d->gruppen[k].ds = 16;
    lf.w[1] = N;
  }
  int Lauf() { return Riss(as_min, as_riss); }
  const double* Slots(int k) const { return d->gruppen_ergebnis2[k]; }
};

TEST(Calc21Riss, CrackWidthFormulasByHand) {
  // Every group alike: slot 0 σ, 1 the limit diameter f, 2 σsr (or the
  // tension-stiffening term), 7 the crack width; the record's fct.
  //  Formula 2: βW 37 (C30/37), fct = 0.24·37^(2/3) = 2.66489; a = 2·1500/4 =
  //   750 cm², μ = 5/750, σsr = 0.5 fct/μ = 199.867, q = 750/240 = 3.125,
  //   r = 0.5 (σsr/σ)² = 0.34676, k' = Es/(1.7 σ (1 − r)), d = 0.25·0.8·1.0;
  //   f = (wk k' − 50) μ q / d = 18.2419, w = (d ds/(μ q) + 50)/k' = 0.271320.
  //  Formula 3: kv 0.6 (centric), kh = 0.85 − 0.1 = 0.75, fct = 0.6·42^(2/3)·
  //   0.46·0.75 = 2.50113; σsr = 0.5 fct/μ = 187.585 < σ: β 0.75,
  //   k' = Es/(4.65·0.75), Δ = σ − 0.42 σsr; f = σsr^−0.88 (k' wk/Δ)^1.12
  //   42^(2/3) = 22.5618, w = Δ/k' (σsr^0.88 ds/42^(2/3))^(1/1.12) = 0.220729.
  //  Direct width (DIN 1045-1): fctm 2.89647, Ecm 28309.4 of the record,
  //   ρ = 5/240; Δ1 = fct/ρ·0.4 (ρ Es/Ecm + 1) = 63.7974, d = 176.203;
  //   f = 3.6 ρ Es wk / d = 25.5388, w = ds d/(3.6 ρ Es) = 0.187949,
  //   slot 2 Δ1 Ecm/Es = 9.03033, slot 9 1000 d/Es = 0.881013, slot 10
  //   ds/(3.6 ρ) = 213.333.
  struct Fall {
    int verfahren;
    double fct, f, s2, breite;
  };
  const Fall faelle[] = {
      {2, 2.664889, 18.24187, 199.8666, 0.2713196},
      {3, 2.501132, 22.56178, 187.5849, 0.2207289},
      {4, 2.896468, 25.53878, 9.030326, 0.1879495},
  };
  for (const Fall& f : faelle) {
    Zugfall t(f.verfahren);
    ASSERT_NEAR(t.d->mat.beton[0].ecm, 28309.4, 0.05);
    EXPECT_EQ(t.Lauf(), 0) << f.verfahren;
    EXPECT_NEAR(t.d->ergebnis[kC21ErgRissFct], f.fct, 1e-5) << f.verfahren;
    for (int k = 0; k < 4; ++k) {
      const double* s = t.Slots(k);
      EXPECT_NEAR(s[0], 240.0, 1e-6) << f.verfahren << " " << k;
      EXPECT_NEAR(s[1], f.f, 1e-4) << f.verfahren << " " << k;
      EXPECT_NEAR(s[2], f.s2, 1e-4) << f.verfahren << " " << k;
      EXPECT_NEAR(s[7], f.breite, 1e-6) << f.verfahren << " " << k;
      EXPECT_EQ(t.A[k], 5.0);
      EXPECT_EQ(t.as_riss[k], 5.0);
    }
    if (f.verfahren == 4) {
      EXPECT_NEAR(t.Slots(0)[9], 0.881013, 1e-6);
      EXPECT_NEAR(t.Slots(0)[10], 213.3333, 1e-4);
    }
  }
  // No tension anywhere: the crack-width part ends without a marker.
  Zugfall druck(2, -480);
  EXPECT_EQ(druck.Lauf(), 0);
  EXPECT_EQ(druck.A[0], 5.0);
  EXPECT_LT(druck.Slots(0)[0], 0.0);
  EXPECT_EQ(druck.Slots(0)[1], 0.0);
}

TEST(Calc21Riss, OwnCombinationsTakeTheirSecondPartAndTheServiceFactor) {
  // The record's own combination in a serviceability-only run: first part
  // N1 and, with the switch (word 4) set, second part N2, both scaled by the
  // service factor g: (N1 + N2)·g = 480 kN gives σ = 480/20 = 240 MN/m² as
  // in the hand values of formula 2 above; without the switch only N1·g =
  // 240 kN, σ = 120 MN/m².
  const double g = Get_Calc21_Modul()->gebrauchsfaktor;
  ASSERT_GT(g, 0.0);
  struct Fall {
    double schalter, sigma;
  };
  for (const Fall& f : {Fall{1.0, 240.0}, Fall{0.0, 120.0}}) {
    Zugfall t(2, 0.0);
    t.d->riss = 1;
    Calc21_Lastfall& l = t.d->lastfaelle[0];
    l.w[1] = 240.0 / g, l.w[4] = f.schalter, l.w[5] = 240.0 / g;
    EXPECT_EQ(t.Lauf(), 0) << f.schalter;
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(t.Slots(k)[0], f.sigma, 1e-6) << f.schalter << " " << k;
    if (f.schalter > 0.0) {
      EXPECT_NEAR(t.Slots(0)[1], 18.24187, 1e-4);
    }
  }
}

TEST(Calc21Riss, LimitStrainGrowsOnlyTheGroupsInTension) {
  // My 100 kNm stretches the bottom corners (groups 0 and 1): about
  // 100/(0.4 m · 10 cm²) = 250 MN/m², 1.25 ‰ against the permissible 1.0 ‰.
  // The top corners are compressed: they keep their 5 cm² and their slots
  // stay empty; the bottom ones grow until the largest strain keeps 1.0 ‰.
  Zugfall t(0, 0.0);
  t.lf.w[2] = 100;
  t.d->riss_dehnung = 1.0, t.d->riss_iteration = 1, t.d->verteilung = 1;
  EXPECT_EQ(t.Lauf(), 0);
  for (int k : {0, 1}) {
    EXPECT_GT(t.A[k], 5.5) << k;
    EXPECT_GT(t.Slots(k)[0], 0.9) << k;
    EXPECT_LE(t.Slots(k)[0], 1.0 + 1e-6) << k;
  }
  for (int k : {2, 3}) {
    EXPECT_EQ(t.A[k], 5.0) << k;
    EXPECT_EQ(t.Slots(k)[0], 0.0) << k;
  }
}

TEST(Calc21Riss, ACombinationWithoutForcesCountsWithZeroStresses) {
  // The only combination has no forces: it is not analysed and counts with
  // zero stresses (formula 2) or a zero strain (limit strain), so the
  // stresses of the list are 0, not the lower bound of the search.
  for (int verfahren : {2, 0}) {
    Zugfall t(verfahren, 0.0);
    EXPECT_EQ(t.Lauf(), 0) << verfahren;
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(t.Slots(k)[0], 0.0) << verfahren << " " << k;
      EXPECT_EQ(t.A[k], 5.0) << verfahren << " " << k;
    }
  }
}

TEST(Calc21Riss, TablesOfTheOldStandardAndOfOenorm) {
  // Corner factors are 1 here: DIN 1045 (7.88) max(1, (30/5 + 50/5)·5·0.1/20)
  // = 1; ÖNORM B 4700 max(0.5, Aeff/(1.25 (5·50 + 5·30))) = 375/500 = 0.75
  // with Aeff = b h / 4 = 375 cm², ρ = 100·5/375 = 1.333 %.
  //  Old standard, class 1 (row 1): σ 260 between 280 (12 mm) and 240 (16):
  //   14 mm; spacing between 12 (10) and 16 (15): 12.5. σ 140 ≤ 160: the
  //   last value 28 mm; bars of 32 mm exceed it: marker −6.
  //  ÖNORM at 260: wk 0.3 rows 1.0 (20) and 1.5 (28) → 25.333 · 0.75 = 19.0;
  //   wk 0.15 rows 5 and 6 → 5.6667 · 0.75 = 4.25; wk 0.2 between them at
  //   w 20: (5.6667 + (25.333 − 5.6667)/3) · 0.75 = 9.16667. σ 360 with wk
  //   0.2 is beyond 340: F = 360/340, the area grows by √F.
  struct Fall {
    int norm;  // 0 old standard, 3 ÖNORM
    double N, wk, ds;
    int iteration, ergebnis;
    double f, abstand, A0;
  };
  const Fall faelle[] = {
      {0, 520, 0.25, 16, 0, 0, 14.0, 12.5, 5.0},
      {0, 280, 0.25, 16, 0, 0, 28.0, 25.0, 5.0},
      {0, 280, 0.25, 32, 0, 1, 0.0, 0.0, -6.0},
      {3, 520, 0.30, 16, 0, 0, 19.0, 0.0, 5.0},
      {3, 520, 0.15, 16, 0, 0, 4.25, 0.0, 5.0},
      {3, 520, 0.20, 16, 0, 0, 9.166667, 0.0, 5.0},
      {3, 720, 0.20, 16, 2, 0, 0.0, 0.0, 5.0 * std::sqrt(360.0 / 340.0)},
  };
  for (const Fall& f : faelle) {
    Zugfall t(4, f.N);  // direct width: both codes take their table instead
    Stbmat& m = t.d->mat;
    if (f.norm == 0) m.neue_norm = 0;
    else m.oenorm = 1;
    t.d->riss_klasse = 1, t.d->riss_wk = f.wk, t.d->riss_iteration = f.iteration;
    for (int k = 0; k < 4; ++k) t.d->gruppen[k].ds = f.ds;
    const std::string fall = std::to_string(f.norm) + " " + std::to_string(f.N) + " " + std::to_string(f.wk);
    EXPECT_EQ(t.Lauf(), f.ergebnis) << fall;
    EXPECT_EQ(t.d->riss_verfahren, 1) << fall;
    EXPECT_NEAR(t.A[0], f.A0, 1e-9) << fall;
    if (f.ergebnis != 0 || f.iteration) continue;
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(t.Slots(k)[1], f.f, 1e-6) << fall << " " << k;
      EXPECT_NEAR(t.Slots(k)[3], f.abstand, 1e-9) << fall << " " << k;
    }
  }
}

TEST(Calc21Riss, MinimumCrackReinforcementOfTheEdgeZones) {
  // Formula 2, restraint by bending (mode 0), the record's start areas of
  // 1 cm². Each edge zone: Act = 30·50 = 1500 cm², k = 0.8 (thinner side
  // 30 cm), fct = 0.3·37^(2/3)·0.8 = 2.13191, g 0.2, u = −25 g fct,
  // he = min(depth/2, 2.5·5) = 12.5; D = u² + ds (k/1500)(5/17)·0.5·0.8·g·
  // fct·wk·Es·he·width, ρ = (√D − u)·0.85/(wk Es): width 30 → 2.63188 cm²,
  // width 50 (the sides of groups 1 and 3) → 3.30652 cm². Every group lies
  // at one edge of each kind and takes half the larger: 1.65326 cm².
  Zugfall t(2);
  t.d->riss_rechnerisch = 0, t.d->riss_mindest = 0;
  for (int k = 0; k < 4; ++k) t.A[k] = 1.0;
  EXPECT_EQ(t.Lauf(), 0);
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(t.as_min[k], 1.653259, 1e-6) << k;
    EXPECT_EQ(t.A[k], t.as_min[k]) << k;
    EXPECT_EQ(t.as_riss[k], 0.0) << k;
    EXPECT_NEAR(t.Slots(k)[4], (2.631877 + 3.306519) / 2, 1e-5) << k;
    EXPECT_NEAR(t.Slots(k)[8], 0.5, 1e-12) << k;  // kc of bending
    EXPECT_EQ(t.Slots(k)[kC21G2RissIndex], 0.0) << k;
  }
  EXPECT_NEAR(t.d->ergebnis[kC21ErgRissExtra], 0.8, 1e-12);  // ¼ k summed over the four zones
  // Larger areas stay; mode 2 determines no minimum.
  for (int k = 0; k < 4; ++k) t.A[k] = 2.0;
  EXPECT_EQ(t.Lauf(), 0);
  EXPECT_EQ(t.A[3], 2.0);
  t.d->riss_mindest = 2;
  for (int k = 0; k < 4; ++k) t.A[k] = 1.0, t.as_min[k] = 0.0;
  EXPECT_EQ(t.Lauf(), 0);
  EXPECT_EQ(t.A[0], 1.0);
  EXPECT_EQ(t.as_min[0], 0.0);

  // The routine's codes end the design: −6 (ÖNORM bars beyond its table)
  // stays, any other code (−1 glass-fibre bars under the code's rule)
  // becomes −3.
  struct Fall {
    bool oenorm, glas;
    double ds, A0;
  };
  for (const Fall& f : {Fall{true, false, 40, -6.0}, Fall{false, true, 16, -3.0}}) {
    Zugfall c(1);
    c.d->riss_rechnerisch = 0, c.d->riss_mindest = 0;
    c.d->mat.oenorm = f.oenorm;
    if (f.glas) c.d->mat.bewehrung[0].art = kStahlGFK;
    for (int k = 0; k < 4; ++k) c.d->gruppen[k].ds = f.ds;
    EXPECT_EQ(c.Lauf(), 1) << f.ds;
    EXPECT_EQ(c.A[0], f.A0) << f.ds;
  }
}

TEST(Calc21Riss, PolygonComputesNothing) {
  // A polygonal section: 0 at once, the areas as they came, the crack slots
  // cleared.
  Zugfall t(2);
  t.d->form = kC21Polygon;
  t.d->gruppen_ergebnis2[0][1] = 7.0;
  EXPECT_EQ(t.Lauf(), 0);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(t.A[k], 5.0) << k;
  EXPECT_EQ(t.as_riss[0], 0.0);
  EXPECT_EQ(t.d->gruppen_ergebnis2[0][1], 0.0);
}

}  // namespace calc_21_riss_test

namespace calc_21_riss_test {

TEST(Calc21Riss, MoreThanFourGroupsComputeNothing) {
  // Layer layout with five layers of two bars: five groups, more than the
  // four edge zones the crack rules know. 0 at once, the areas as they came.
  auto d = std::make_unique<Calc21_Daten>();
  Calc21_Init(d.get());
  New_Stbmat(&d->mat, 1, 1);
  d->mat.neue_norm = 1;
  d->mat.beton[0].guete = 9, d->mat.beton[0].fck = 30, d->mat.beton[0].rho = 2400;
  Stbmat_Bewehrung& s = d->mat.bewehrung[0];
  s.art = kStahlFrei, s.fyk = s.fyk2 = s.ftk = 500, s.es = 200000, s.eps_su = 25;
  d->form = kC21Rechteck, d->layout = kC21Einzelstaebe;
  d->h = 50, d->bw = 30, d->d_o = d->d_u = d->d_r = d->d_l = 5;
  d->momentenbezug = 1, d->art = 4;
  d->riss = 2, d->riss_verfahren = 1, d->riss_rechnerisch = 1, d->riss_mindest = 2, d->riss_wk = 0.3;
  d->n_einzelstaebe = 10;
  for (int i = 0; i < 10; ++i) d->einzelstaebe[i] = {i / 2 + 1, i % 2 ? -10.0 : 10.0, -20.0 + 10.0 * (i / 2), 2.0};
  d->n_gruppen = 5;
  for (int k = 0; k < 5; ++k) d->gruppen[k].as_min = 4, d->gruppen[k].as_max = 60, d->gruppen[k].ds = 16;
  Calc21_Alloc_Lastfaelle(&d->lastfaelle, 1);
  Calc21_Alloc_Ergebnisse(&d->ergebnisse, 1);
  d->n_lastfaelle = 1;
  d->lastfaelle[0].w[1] = 800;  // 400 MN/m² in every bar: would grow
  ASSERT_EQ(Calc21_Pruefe_Eingabe(d.get(), nullptr), 0);
  ASSERT_EQ(d->g_rest - d->g_stab, 5);
  Querschnittsgruppe* tabelle[kC21Gruppentabelle] = {};
  Querschnitt* q = Calc21_Build_Querschnitt(d.get(), tabelle);
  ASSERT_NE(q, nullptr);
  Select_Querschnitt_Berechnung("SOLMEK-Test", " ", nullptr, q, 1, 1);
  Calc21_Lastliste liste{0, 1, d->lastfaelle};
  double A[kC21Gruppen] = {4, 4, 4, 4, 4}, as_min[kC21Gruppen] = {}, as_riss[kC21Gruppen] = {}, E[6] = {};
  Querschnitt_Zustand z{};
  d->gruppen_ergebnis2[4][1] = 7.0;
  EXPECT_EQ(Calc21_Rissbemessung(d.get(), &liste, 0, 0, tabelle, A, as_min, as_riss, E, &z), 0);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(A[k], 4.0) << k;
  EXPECT_EQ(as_riss[0], 0.0);
  EXPECT_EQ(as_min[0], 0.0);
  EXPECT_EQ(d->gruppen_ergebnis2[4][1], 0.0);
  Reset_Querschnitt_Berechnung();
  Delete_Querschnitt(q);
  Calc21_Free_Lastfaelle(&d->lastfaelle);
  Calc21_Free_Ergebnisse(&d->ergebnisse);
  Free_Stbmat(&d->mat);
}

}  // namespace calc_21_riss_test
