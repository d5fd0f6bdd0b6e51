#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "material/stbcalc.h"
#include "material/stbmat.h"
#include "nad/nadec2.h"
#include "stbnch/calc_21.h"
#include "stbnch/stblinien.h"
#include "stbnch/testing/calc21_fixtures.h"
#include "tarvextr/section/xsolmek.h"
#include "tarvextr/section/xsolmek_zustand.h"

namespace calc_21_spannung_test {

TEST(Calc21Wachstum, GrowthStepsByHand) {
  // Ac 0.15 m²: 0.1 % of it is 1.5 cm²; the start area 0.1 cm².
  struct Fall {
    double A, u;
    int durchgang;
    bool beton;
    double neu;
  };
  const Fall faelle[] = {
      {10, 2.0, 0, false, 11.0},                // 1.1 in the first pass
      {10, 2.0, 1, false, 10 * std::sqrt(2.0)},  // √u later
      {10, 4.0, 1, false, 15.0},                 // 1.5 above 0.1 % of Ac
      {1, 4.0, 1, false, 2.0},                   // below it √u
      {10, 1.0001, 1, false, 10.1},              // at least 1 + 0.1 / A
      {200, 1.0001, 1, false, 200.2},            // at least × 1.001
      {0.0005, 3.0, 0, false, 0.1},              // empty: the start area
      {10, 1.2, 0, true, 11.0},                  // concrete: 1.1 in pass 0
      {10, 1.05, 0, true, 10.5},                 // u itself
      {10, 2.0, 1, true, 15.0},                  // 1.5 above 0.1 % of Ac
  };
  for (const Fall& f : faelle)
    EXPECT_NEAR(Calc21_Flaeche_Wachsen(f.A, f.u, f.durchgang, 0.15, f.beton), f.neu, 1e-9)
        << f.A << " " << f.u << " " << f.durchgang << " " << f.beton;
}

using Schnitt = stbnch_testing::Calc21_Schnitt;

TEST(Calc21Spannung, EvaluationLeavesTheRecordAsItWas) {
  Schnitt s;
  s.lf.w[2] = 100;
  const auto vorher = std::make_unique<Calc21_Daten>(*s.d);
  double stahl[4] = {}, beton = 0;
  EXPECT_EQ(s.Spannungen(s.A, stahl, &beton), 0);
  EXPECT_EQ(std::memcmp(vorher.get(), s.d.get(), sizeof(Calc21_Daten)), 0);
  // My 100 kNm: bottom bars in tension, the top edge in compression, the
  // top bars (largest stress of a compressed group) not in tension.
  EXPECT_GT(stahl[0], 100000.0);
  EXPECT_NEAR(stahl[1], stahl[0], 1e-6 * stahl[0]);
  EXPECT_LT(stahl[2], 0.0);
  EXPECT_LT(beton, -1000.0);
}

TEST(Calc21Spannung, SteelLimitRaisesTheTensionGroups) {
  Schnitt s;
  s.lf.w[2] = 100;
  double stahl[4] = {}, beton = 0;
  ASSERT_EQ(s.Spannungen(s.A, stahl, &beton), 0);
  const double sigma = stahl[0] * 0.001;  // [MN/m²]
  s.d->spannung_stahl = 1;
  {
    // Iteration switch 2: one growth step, 5 → 5.5 cm² (u = 2 in pass 0).
    s.d->spannung_grenze_stahl = sigma / 2;
    s.d->spannung_iteration = 2;
    EXPECT_EQ(s.Bemessung(), 0);
    EXPECT_NEAR(s.A[0], 5.5, 1e-9);
    EXPECT_NEAR(s.A[1], 5.5, 1e-9);
    EXPECT_EQ(s.A[2], 5.0);
    EXPECT_EQ(s.A[3], 5.0);
    EXPECT_EQ(s.d->gruppen_ergebnis2[0][kC21G2SpannungIndex], 0.0);
  }
  {
    // To the end: the grown section keeps the limit.
    for (double& a : s.A) a = 5;
    s.d->spannung_iteration = 1;
    EXPECT_EQ(s.Bemessung(), 0);
    EXPECT_GT(s.A[0], 7.0);
    ASSERT_EQ(s.Spannungen(s.A, stahl, &beton), 0);
    EXPECT_LE(stahl[0] * 0.001, sigma / 2 * (1 + 1e-6));
    EXPECT_GT(stahl[0] * 0.001, sigma / 2 * 0.9);  // not grown far past it
  }
}

TEST(Calc21Spannung, GroupsAtTheirMaximum) {
  // Every group held at 5 cm²: a utilisation of exactly 1 passes, 1.0001
  // ends with the marker −4.
  Schnitt s;
  s.lf.w[2] = 100;
  for (int k = 0; k < 4; ++k) s.d->gruppen[k].as_max = 5;
  double stahl[4] = {}, beton = 0;
  ASSERT_EQ(s.Spannungen(s.A, stahl, &beton), 0);
  s.d->spannung_stahl = 1;
  s.d->spannung_grenze_stahl = stahl[0] * 0.001;
  EXPECT_EQ(s.Bemessung(), 0);
  EXPECT_EQ(s.A[0], 5.0);
  s.d->spannung_grenze_stahl = stahl[0] * 0.001 / 1.0001;
  EXPECT_EQ(s.Bemessung(), 1);
  EXPECT_EQ(s.A[0], kC21MarkeMaximum);
}

TEST(Calc21Spannung, ConcreteLimitRaisesTheCompressedGroups) {
  // N −2000 kN centric: every group is compressed; halving the concrete
  // stress's limit grows all four until the concrete keeps it.
  Schnitt s;
  s.lf.w[1] = -2000;
  double stahl[4] = {}, beton = 0;
  ASSERT_EQ(s.Spannungen(s.A, stahl, &beton), 0);
  s.d->spannung_beton = 1;
  s.d->spannung_grenze_beton = std::fabs(beton) * 0.001 * 0.95;
  EXPECT_EQ(s.Bemessung(), 0);
  for (int k = 0; k < 4; ++k) EXPECT_GT(s.A[k], 5.0) << k;
  ASSERT_EQ(s.Spannungen(s.A, stahl, &beton), 0);
  EXPECT_LE(std::fabs(beton) * 0.001, s.d->spannung_grenze_beton * (1 + 1e-6));
}

TEST(Calc21Spannung, NothingToDo) {
  Schnitt s;  // a zero combination, or the check off: areas as they came
  EXPECT_EQ(s.Bemessung(), 0);
  for (double a : s.A) EXPECT_EQ(a, 5.0);
  s.lf.w[2] = 100;
  s.d->spannung = 0;
  EXPECT_EQ(s.Bemessung(), 0);
  for (double a : s.A) EXPECT_EQ(a, 5.0);
}

TEST(Calc21Linien, CharacteristicValuesAndBack) {
  // C30/37 under DIN 1045-1: design 0.85 · 30 / 1.5 = 17.0 MN/m²; the
  // serviceability values have the law strength fck = 30. B500 with
  // ft 525, Es 200000, εu 25: yield at 2.5 ‰, slope 1000 · 25 / 22.5.
  Schnitt s;
  Stbmat& m = s.d->mat;
  for (int k = 0; k < m.n_bewehrung; ++k) m.bewehrung[k].ftk = 525;
  ASSERT_NEAR(m.beton[0].fcd, 17.0, 1e-9);
  auto werte = [&](int i, double* w) { Copy_Gruppe_Linienwerte(w, s.tabelle[i]); };
  auto fkt = [&](int i) { return static_cast<int>(s.tabelle[i]->linie->typ >> 24); };
  double w[10];
  ASSERT_EQ(Set_Gruppen_Linienwerte_Charakteristisch(&m, s.tabelle, 0, 1, 0, 1, 4, 5, 0, 5, 1, 2), 1);
  werte(0, w);
  EXPECT_NEAR(w[kBetaD], 30000.0, 1e-6);
  EXPECT_EQ(fkt(0), 1);
  werte(1, w);
  EXPECT_NEAR(w[kBetaD], 500000.0, 1e-6);
  EXPECT_NEAR(w[kEpsZ], 2.5, 1e-12);
  EXPECT_NEAR(w[kSteigung], 1111.111111, 1e-5);
  EXPECT_EQ(fkt(4), 2);
  // The record keeps one set of design values.
  EXPECT_EQ(Set_Gruppen_Linienwerte_Charakteristisch(&m, s.tabelle, 0, 1, 0, 1, 4, 5, 0, 5, 1, 2), 0);
  ASSERT_EQ(Reset_Gruppen_Linienwerte(&m, s.tabelle, 0, 1, 0, 1, 4, 5, 0, 5), 1);
  EXPECT_NEAR(m.beton[0].fcd, 17.0, 1e-9);
  werte(0, w);
  EXPECT_NEAR(w[kBetaD], 17000.0, 1e-6);
  EXPECT_EQ(fkt(0), 0);
  werte(1, w);
  EXPECT_NEAR(w[kBetaD], 500000.0, 1e-6);  // the steel stays characteristic
  EXPECT_EQ(fkt(1), 0);
  EXPECT_EQ(Reset_Gruppen_Linienwerte(&m, s.tabelle, 0, 1, 0, 1, 4, 5, 0, 5), 0);
}

// Fatigue on the section of the stress limitation: two combinations of the
// caller's list.
struct Ermuedung : Schnitt {
  Calc21_Lastfall zwei[2] = {};
  Calc21_Lastliste liste2{0, 2, zwei};
  Ermuedung() {
    d->ermuedung = 2, d->ermuedung_iteration = 1;
    d->ermuedung_gamma_c = 1.5, d->ermuedung_gamma_s = 1.15;
  }
  int Bemessung() { return Calc21_Ermuedungsbemessung(d.get(), &liste2, 0, 0, tabelle, A, E, &z); }
};

TEST(Calc21Ermuedung, TooFewOrEqualCombinations) {
  Ermuedung t;
  t.d->ermuedung_schwingbreite = 1, t.d->schwingbreite = 50;
  t.zwei[0].w[2] = t.zwei[1].w[2] = 100;
  t.liste2.n = 1;  // one combination: −3 in the first group's block
  EXPECT_EQ(t.Bemessung(), 0);
  EXPECT_EQ(t.d->gruppen_ergebnis[0][4], -3.0);
  for (double a : t.A) EXPECT_EQ(a, 5.0);
  t.d->gruppen_ergebnis[0][4] = 0;
  t.liste2.n = 2;  // two equal ones: no range, nothing designed
  EXPECT_EQ(t.Bemessung(), 0);
  EXPECT_EQ(t.d->gruppen_ergebnis[0][4], 0.0);
  for (double a : t.A) EXPECT_EQ(a, 5.0);
}

TEST(Calc21Ermuedung, SteelRangeRaisesTheGroups) {
  // My between 50 and 100 kNm; the permissible range 60 / 1.15 MN/m² is
  // below the range of the 5 cm² groups, so the bottom ones grow until a
  // check of the grown section keeps it.
  Ermuedung t;
  t.d->ermuedung_schwingbreite = 1, t.d->schwingbreite = 60;
  t.d->verteilung = 1;  // no equalising of the areas
  t.zwei[0].w[2] = 50, t.zwei[1].w[2] = 100;
  EXPECT_EQ(t.Bemessung(), 0);
  EXPECT_GT(t.A[0], 5.5);
  EXPECT_NEAR(t.A[1], t.A[0], 1e-6 * t.A[0]);
  EXPECT_EQ(t.A[2], 5.0);
  t.d->ermuedung_iteration = 0;  // evaluation only
  EXPECT_EQ(t.Bemessung(), 0);
  const double* b = t.d->gruppen_ergebnis2[0];
  EXPECT_LE((b[kC21G2ErmMax] - b[kC21G2ErmMin]) * 0.001, 60 / 1.15 * (1 + 1e-6));
  EXPECT_GT((b[kC21G2ErmMax] - b[kC21G2ErmMin]) * 0.001, 60 / 1.15 * 0.9);
}

TEST(Calc21Ermuedung, ConcreteUnderCompressiveFatigueByHand) {
  // Centric N −1000 and −500 kN on C30/37 (fcd 17, parabola to −2 ‰) with
  // 20 cm² of steel: 0.6375 ε² − 2.95 ε + 1 = 0 gives ε 0.36830 ‰, σc
  // 5.6845 MN/m²; for −500 ε 0.176196 ‰, σc 2.8634. fcd,fat = (1 − 30 /
  // 250) · 0.85 · 30 / 1.5 · k1 with k1 of the annex block.
  Ermuedung t;
  t.d->ermuedung_beton = 1;
  t.zwei[0].w[1] = -1000, t.zwei[1].w[1] = -500;
  EXPECT_EQ(t.Bemessung(), 0);
  const double k1 = t.d->mat.nad_ec2->k1_fat;
  const double fcd_fat = 0.88 * 17.0 * k1;
  EXPECT_NEAR(t.d->ergebnis[kC21ErgErmFcd], fcd_fat, 1e-9);
  EXPECT_NEAR(t.d->ergebnis[kC21ErgErmSigmaA], 5684.5, 1.0);
  EXPECT_NEAR(t.d->ergebnis[kC21ErgErmSigmaB], 2863.4, 1.0);
  const double E = 5.6845 / fcd_fat + 0.42857142857142855 * std::sqrt(1 - 2.8634 / 5.6845);
  EXPECT_NEAR(t.d->ergebnis[kC21ErgErmBeton], E, 0.0005);
  for (double a : t.A) EXPECT_EQ(a, 5.0);  // no steel check asked for
}

TEST(Calc21Ermuedung, StrengthClassSetsTheLimitOfTheSimplifiedCheck) {
  // Simplified check, N −2501 / −3000 kN: the smaller compression is about
  // 15 MN/m² for C50/60 and C55/67 alike, so L = 0.5 + 0.45 · 15 / fcd,fat
  // is 0.85 with fcd,fat 0.8 · 0.85 · 50 / 1.5 · 0.85 = 19.27 (within 0.901)
  // and 0.83 with 0.78 · 0.85 · 55 / 1.5 · 0.85 = 20.66 (beyond 0.801).
  struct Fall {
    int guete;
    double fck;
    bool verifiziert;
  };
  for (const Fall& f : {Fall{13, 50, true}, Fall{14, 55, false}}) {
    Ermuedung t;
    t.d->mat.beton[0].guete = f.guete, t.d->mat.beton[0].fck = f.fck;
    Calc_Stbmat_Werte(&t.d->mat, 0);
    Set_Gruppen_Linienwerte_Bemessung(&t.d->mat, t.q, 0, 0);
    t.d->mat.nad_ec2->k1_fat = 0.85;
    t.d->ermuedung_beton = 1, t.d->ermuedung_variante = 1;
    t.zwei[0].w[1] = -3000, t.zwei[1].w[1] = -2501;
    EXPECT_EQ(t.Bemessung(), 0) << f.fck;
    const double L = t.d->ergebnis[kC21ErgErmTerm2];
    if (f.verifiziert) {
      EXPECT_NEAR(L, 0.85, 0.02);
      EXPECT_GT(t.d->ergebnis[kC21ErgErmBeton], 0.0);
    } else {
      EXPECT_GT(L, 0.801);
      EXPECT_EQ(t.d->ergebnis[kC21ErgErmBeton], -1.0);
    }
  }
}

TEST(Calc21Ermuedung, ShearFatigueWithoutStirrups) {
  // Vz 40 and 10 kN without stirrups, the section's four 5 cm² groups all
  // in tension (no moment): DIN 1045-1 (70) with γc,fat 1.5, d 45 cm,
  // κ = 1 + √(200/450), ρl = 20/(30·45): V_Rd,ct = 0.10 κ (100 ρl 30)^⅓ ·
  // 300 · 450 N = 79.70 kN; E = 40/79.70, L = 0.5 + 0.45 · 10/79.70,
  // utilisation E/L = 0.9019. The same range of a ratio of 0.999 or more
  // counts 0.
  struct Fall {
    double v1, v2, ausnutzung;
  };
  for (const Fall& f : {Fall{40, 10, 0.90190}, Fall{40, 40.02, 0.0}}) {
    Ermuedung t;
    t.d->ermuedung_beton = 1, t.d->ermuedung_schub = 1, t.d->schub_verfahren = 13;
    t.zwei[0].w[9] = f.v1, t.zwei[1].w[9] = f.v2;
    EXPECT_EQ(t.Bemessung(), 0) << f.v2;
    const double* e = t.d->ergebnis;
    EXPECT_EQ(e[kC21ErgErmErgebnis], 0.0);  // no stirrups
    EXPECT_NEAR(e[kC21ErgSchubErm], f.ausnutzung, 5e-4) << f.v2;
    if (f.ausnutzung > 0) {
      EXPECT_NEAR(e[kC21ErgSchubVrdc2], 79.70, 0.05);
      EXPECT_EQ(e[kC21ErgSchubVmax], 40.0);
      EXPECT_EQ(e[kC21ErgSchubVmin], 10.0);
    }
  }
}

TEST(Calc21Ermuedung, ShearFatigueGrowsTheStirrups) {
  // Stirrups of 6 cm²/m from the ultimate design, Vz between 50 and 150 kN:
  // evaluated, the stirrups' stresses follow the truss; with the iteration
  // a range above the permissible 50/1.15 MN/m² grows the stirrups by
  // R = range / permissible and their stresses shrink by it.
  auto lauf = [](int iteration, double* erg) {
    Ermuedung t;
    t.d->ermuedung_schub = 1, t.d->ermuedung_schwingbreite = 1, t.d->schwingbreite = 500;
    t.d->schwingbreite_querkraft = 50, t.d->schub_verfahren = 13, t.d->ermuedung_iteration = iteration;
    t.d->ergebnis[kC21ErgSchubZ] = 6.0;
    t.zwei[0].w[2] = 50, t.zwei[0].w[9] = 50;
    t.zwei[1].w[2] = 150, t.zwei[1].w[9] = 150;
    EXPECT_EQ(t.Bemessung(), 0) << iteration;
    std::copy(t.d->ergebnis, t.d->ergebnis + 32, erg);
  };
  double roh[32], iteriert[32];
  lauf(0, roh);
  lauf(1, iteriert);
  const double spanne = roh[kC21ErgBuegelMaxZ] - roh[kC21ErgBuegelMinZ];
  EXPECT_GT(roh[kC21ErgBuegelMinZ], 0.0);
  EXPECT_GT(spanne, 50 / 1.15);
  EXPECT_EQ(roh[kC21ErgErmErgebnis], 6.0);
  const double R = spanne / (50 / 1.15);
  EXPECT_NEAR(iteriert[kC21ErgErmErgebnis], 6.0 * R, 1e-9);
  EXPECT_NEAR(iteriert[kC21ErgBuegelMaxZ] - iteriert[kC21ErgBuegelMinZ], 50 / 1.15, 1e-9);
  EXPECT_NEAR(iteriert[kC21ErgBuegelMaxZ], roh[kC21ErgBuegelMaxZ] / R, 1e-9);
  // A failed ultimate shear design: not verifiable.
  Ermuedung t;
  t.d->ermuedung_schub = 1, t.d->ermuedung_beton = 1;
  t.d->ergebnis[kC21ErgSchubY] = -1.0;
  t.zwei[0].w[9] = 50, t.zwei[1].w[9] = 150;
  EXPECT_EQ(t.Bemessung(), 1);
  EXPECT_EQ(t.d->ergebnis[kC21ErgErmErgebnis], -1.0);
}

TEST(Calc21Riss, LimitDiameterOfDin10451Grows) {
  // DIN 1045-1, wk 0.3 mm, bars of 20 mm, My 150 kNm on 5 cm² per corner:
  // the limit diameter 18 wk Es / σ² · max(fct,eff, A / Aeff · 0.6 σ) / 3
  // (Aeff of a bottom corner 15 · 12 = 180 cm²) falls below 20 mm, so the
  // bottom groups grow until it reaches 20 mm again.
  Schnitt t;
  t.d->layout = kC21EckenGetrennt;
  t.d->riss = 2, t.d->riss_verfahren = 1, t.d->riss_rechnerisch = 1, t.d->riss_mindest = 2;
  t.d->riss_iteration = 1, t.d->riss_wk = 0.3, t.d->riss_ktf = 1.0;
  t.d->verteilung = 1;  // no equalising of the groups
  for (int k = 0; k < 4; ++k) t.d->gruppen[k].ds = 20;
  t.lf.w[2] = 150;
  double as_min[4] = {}, as_riss[4] = {};
  auto lauf = [&]() {
    return Calc21_Rissbemessung(t.d.get(), &t.liste, 0, 0, t.tabelle, t.A, as_min, as_riss, t.E, &t.z);
  };
  t.d->riss_iteration = 0;  // first the given section
  EXPECT_EQ(lauf(), 0);
  const double* s = t.d->gruppen_ergebnis2[0];
  const double fct = t.d->mat.beton[0].fctm;
  const double f = 18 * 0.3 * 200000 / (s[0] * s[0]) * std::max(fct, 5.0 / 180 * 0.6 * s[0]) / 3;
  EXPECT_NEAR(s[1], f, 1e-9);
  EXPECT_LT(s[1], 20.0);
  t.d->riss_iteration = 1;
  EXPECT_EQ(lauf(), 0);
  EXPECT_GT(t.A[0], 5.0);
  EXPECT_EQ(t.A[2], 5.0);
  EXPECT_EQ(as_riss[0], t.A[0]);
  t.d->riss_iteration = 0;
  EXPECT_EQ(lauf(), 0);
  EXPECT_GE(t.d->gruppen_ergebnis2[0][1], 20.0 * (1 - 1e-6));
  // Layout 0 computes nothing.
  t.d->layout = kC21Ecken;
  for (double& a : t.A) a = 5;
  EXPECT_EQ(lauf(), 0);
  EXPECT_EQ(t.A[0], 5.0);
  EXPECT_EQ(t.d->gruppen_ergebnis2[0][1], 0.0);
}

}  // namespace calc_21_spannung_test
