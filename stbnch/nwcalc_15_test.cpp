#include "stbnch/nwcalc_15.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "itools/ombu.h"
#include "material/stbcalc.h"
#include "material/stbmat.h"
#include "nad/nadec2.h"
#include "stbnch/testing/calc15_fixtures.h"

namespace nwcalc_15_test {

// A rectangle 30 × 50 cm, axis distances 5 cm, C30/37 and a user B500 with
// the horizontal branch under DIN 1045-1 with the German annex set, its
// design values computed, maximum ratio 4 %.
struct Kernel : stbnch_testing::Calc15_Rechteck {
  Kernel() {
    Stbmat& m = d->stbmat;
    Init_EC2_Params_By_Norm(1, m.nad_ec2);
    Set_EC2_Params_Variant(m.nad_ec2, 1);
    Check_Stbmat(&m);
    m.gamma_c = 1.5, m.gamma_s = 1.15;
    Calc_Stbmat_Werte(&m, 0);
  }

  // n rows in the list with (N, M) each.
  static void Zeilen(Calc15_Zeilenliste* l, std::initializer_list<std::pair<double, double>> werte) {
    Calc15_Alloc_Zeilen(&l->zeilen, static_cast<int>(werte.size()));
    l->anz_zeilen = static_cast<int>(werte.size());
    int i = 0;
    for (const auto& [N, M] : werte) {
      l->zeilen[i].gamma = 1.0;
      l->zeilen[i].N = N;
      l->zeilen[i].M = M;
      ++i;
    }
  }
};

TEST(Calc15Riss, CrackWidthRowsAndTheGoverningGroup) {
  // Own rows as stored, design rows scaled by the crack-load factor 0.7:
  // M 100 from the list and 100/0.7 from the design rows give one stress.
  double sigma[2];
  for (int quelle : {2, 1}) {
    Kernel k;
    k.d->riss = quelle, k.d->riss_verfahren = 4, k.d->riss_begrenzung = 1, k.d->riss_mindestbew = 2;
    k.d->wk = k.d->wk_vorgabe = 0.3, k.d->ds1 = k.d->ds2 = 16;
    k.d->riss_erhoehung = 0;
    Kernel::Zeilen(quelle == 2 ? &k.d->riss_zeilen : &k.d->bemessung, {{0, quelle == 2 ? 100 : 100 / 0.7}});
    double as[4] = {10, 0, 0, 0}, ds[4], amin[4], abr[4], sg[10] = {};
    EXPECT_EQ(Calc15_Riss(k.d, &k.d->riss_zeilen, 1, 2, as, ds, amin, abr, sg), 0) << quelle;
    EXPECT_EQ(as[0], 10) << quelle;  // verify only
    EXPECT_NEAR(sg[1], 100, 1e-9) << quelle;
    EXPECT_EQ(k.d->riss_massgebend[0], -1) << quelle;
    EXPECT_EQ(k.d->riss_as_min[0], 0) << quelle;  // no minimum part
    sigma[quelle - 1] = k.d->riss_sigma_s[0];
  }
  EXPECT_GT(sigma[1], 0);
  EXPECT_NEAR(sigma[0], sigma[1], 1e-9);

  // Slab (a = 4): rows 2, 3, 6, 7 belong to direction 2; row 6 needs the
  // most bottom reinforcement of direction 2 and is reported as group 1.
  Kernel k;
  k.d->typ = kC15Platte, k.d->b = 100, k.d->h = 25, k.d->Ac = 0.25;
  k.d->d_o2 = k.d->d_u2 = 6;
  k.d->riss = 2, k.d->riss_verfahren = 4, k.d->riss_begrenzung = 1, k.d->riss_mindestbew = 2;
  k.d->wk = k.d->wk_vorgabe = 0.2;
  k.d->ds1 = k.d->ds2 = k.d->ds3 = k.d->ds4 = 12;
  Kernel::Zeilen(&k.d->riss_zeilen, {{0, 10}, {0, 0}, {0, 20}, {0, 0}, {0, 10}, {0, 0}, {0, 60}, {0, 0}});
  double as[4] = {2, 2, 2, 2}, ds[4], amin[4], abr[4], sg[10] = {};
  EXPECT_EQ(Calc15_Riss(k.d, &k.d->riss_zeilen, 4, 4, as, ds, amin, abr, sg), 0);
  EXPECT_GT(as[2], 2.0);
  EXPECT_EQ(k.d->riss_massgebend[2], 1);
  EXPECT_LE(k.d->riss_ds_grenz[2], 99.0);
}

TEST(Calc15Ermuedung, FatigueStrengthAndTheFactorsPutBack) {
  // f_cd,fat = k1·βcc(28)·(1 − fck/250)·α·fck/γc,fat = 0.85·1·0.88·0.85·30/1.5
  // = 12.716 MN/m² (EN 1992-1-1 (6.76)).
  Kernel k;
  Stbmat& m = k.d->stbmat;
  m.nad_ec2->k1_fat = 0.85;
  m.beton[0].alpha_cc = 0.85;
  const double gc = m.gamma_c, gs = m.gamma_s;
  k.d->ermuedung = 2, k.d->ermuedung_stahl = 1;
  k.d->gamma_c_fat = 1.5, k.d->gamma_s_fat = 1.15;
  k.d->schwingbreite_ist = 175;
  Kernel::Zeilen(&k.d->ermuedung_zeilen, {{0, 100}});
  double as[4] = {10, 10, 0, 0}, sg[10] = {};
  // One beam row cannot give a range: -3 in the first area.
  EXPECT_EQ(Calc15_Ermuedung(k.d, &k.d->ermuedung_zeilen, 1, 2, as, sg), 0);
  EXPECT_EQ(as[0], -3.0);
  EXPECT_NEAR(k.d->f_cd_fat, 12.716, 0.0005);
  EXPECT_EQ(m.gamma_c, gc);
  EXPECT_EQ(m.gamma_s, gs);
  EXPECT_EQ(m.beton[0].alpha_cc, 0.85);

  // A slab (a = 4) needs two rows per position: 7 rows are too few.
  k.d->typ = kC15Platte;
  Calc15_Free_Zeilenliste(&k.d->ermuedung_zeilen);
  Kernel::Zeilen(&k.d->ermuedung_zeilen, {{0, 10}, {0, 10}, {0, 10}, {0, 10}, {0, 10}, {0, 10}, {0, 10}});
  double as4[4] = {10, 10, 10, 10};
  Calc15_Ermuedung(k.d, &k.d->ermuedung_zeilen, 4, 4, as4, sg);
  EXPECT_EQ(as4[0], -3.0);

  // Without memory for the force arrays the check cannot run: -3 as for
  // too few rows, so the totals show it (the areas were left unchanged).
  Calc15_Free_Zeilenliste(&k.d->ermuedung_zeilen);
  Kernel::Zeilen(&k.d->ermuedung_zeilen, {{0, 50}, {0, 150}});
  k.d->typ = kC15Rechteck;
  double as3[4] = {10, 0, 0, 0};
  Mem_Fail_Allocations(1);
  EXPECT_EQ(Calc15_Ermuedung(k.d, &k.d->ermuedung_zeilen, 1, 2, as3, sg), 0);
  Mem_Fail_Allocations(0);
  EXPECT_EQ(as3[0], -3.0);
  EXPECT_EQ(m.gamma_c, gc);

  // Two beam rows: the check runs, the areas never drop, the factors are back.
  k.d->typ = kC15Rechteck;
  Calc15_Free_Zeilenliste(&k.d->ermuedung_zeilen);
  Kernel::Zeilen(&k.d->ermuedung_zeilen, {{0, 50}, {0, 150}});
  double as2[4] = {10, 0, 0, 0};
  EXPECT_EQ(Calc15_Ermuedung(k.d, &k.d->ermuedung_zeilen, 1, 2, as2, sg), 0);
  EXPECT_GE(as2[0], 10.0);
  EXPECT_GT(k.d->ermued_sigma_s_max[0], k.d->ermued_sigma_s_min[0]);
  EXPECT_EQ(m.gamma_c, gc);
  EXPECT_EQ(m.gamma_s, gs);
}

TEST(Calc15Ermuedung, AlphaOfTheAnnexWhenTheRecordAsksForIt) {
  // f_cd,fat = k1·βcc(28)·(1 − fck/250)·α·fck/γc,fat = 0.85·1·0.88·α·30/1.5
  // = 14.96·α; the concrete's own α is 0.7.
  struct Fall {
    int nad_alpha, ec2, bruecke, oenorm, leicht;
    bool mit_annex;
    double alpha;
  } const faelle[] = {
      {0, 1, 0, 0, 0, true, 0.7},    // the concrete's own
      {1, 1, 0, 0, 0, true, 1.0},    // EN 1992-1-1: the annex's alpha_cc
      {1, 1, 0, 0, 1, true, 0.8},    // lightweight: the annex's alpha_lcc
      {1, 1, 0, 0, 0, false, 0.85},  // without an annex
      {1, 0, 1, 0, 0, true, 0.9},    // EN 1992-2: its annex value
      {1, 0, 0, 0, 0, true, 0.85},   // the other codes
      {1, 0, 0, 1, 0, true, 1.0},    // ÖNORM B 4700
  };
  for (const Fall& f : faelle) {
    Kernel k;
    Stbmat& m = k.d->stbmat;
    EC2_Params* annex = m.nad_ec2;
    annex->k1_fat = annex->k1_fat_br = 0.85;
    annex->alpha_cc = 1.0, annex->alpha_lcc = 0.8, annex->alpha_cc_br = 0.9;
    m.alpha_cc_nad = f.nad_alpha;
    m.ec2 = f.ec2, m.ec2_bruecke = f.bruecke, m.oenorm = f.oenorm;
    m.beton[0].leichtbeton = f.leicht;
    m.beton[0].alpha_cc = 0.7;
    if (!f.mit_annex) m.nad_ec2 = nullptr;
    k.d->ermuedung = 2, k.d->ermuedung_stahl = 1;
    k.d->gamma_c_fat = 1.5;
    Kernel::Zeilen(&k.d->ermuedung_zeilen, {{0, 100}});
    double as[4] = {10, 10, 0, 0}, sg[10] = {};
    Calc15_Ermuedung(k.d, &k.d->ermuedung_zeilen, 1, 2, as, sg);
    m.nad_ec2 = annex;
    EXPECT_NEAR(k.d->f_cd_fat, 14.96 * f.alpha, 1e-9) << f.alpha;
    EXPECT_EQ(m.beton[0].alpha_cc, 0.7) << "put back";
  }
}

TEST(Calc15Spannung, StressesOfOneRowAndTheLimit) {
  // Cracked section, As 10 cm² at d 45, b 30, M 100 kNm: the lever arm of
  // the cracked section (ρ 0.74 %) lies between 0.85·d and d, so the steel
  // stress M/(As·z) lies between 100/(10·0.45) = 222.2 and 261.4 MN/m².
  Kernel k;
  double as[4] = {10, 0, 0, 0}, sc[2] = {}, ss[4] = {};
  ASSERT_EQ(Calc15_Spannung_Zeile(0, 100, 0, as, k.d, 1, 2, sc, ss), 0);
  EXPECT_GT(ss[0] / 1000, 222.2);
  EXPECT_LT(ss[0] / 1000, 261.4);
  EXPECT_LT(sc[0], 0);

  // A steel limit equal to the largest stress of the rows needs no pass:
  // the areas stay and the governing rows keep their values.
  k.d->spannung = 2, k.d->spannung_stahl = 1;
  k.d->sigma_s_grenze = ss[0] / 1000;
  Kernel::Zeilen(&k.d->spannung_zeilen, {{0, 100}, {0, 60}});
  k.d->spann_massgebend[0] = k.d->spann_massgebend[1] = -1;
  double as2[4] = {10, 0, 0, 0}, sg[10] = {};
  EXPECT_EQ(Calc15_Spannung(k.d, &k.d->spannung_zeilen, 1, 2, as2, sg), 0);
  EXPECT_EQ(as2[0], 10.0);
  EXPECT_EQ(k.d->spann_massgebend[0], -1);
  EXPECT_NEAR(k.d->spann_sigma_s0_max[0], ss[0], 1e-9);
  // A lower limit raises the bottom layer until it holds.
  k.d->sigma_s_grenze = 200;
  EXPECT_EQ(Calc15_Spannung(k.d, &k.d->spannung_zeilen, 1, 2, as2, sg), 0);
  EXPECT_GT(as2[0], 10.0);
  EXPECT_LE(k.d->spann_sigma_s_max[0] / 1000, 200.5);
  EXPECT_EQ(k.d->spann_massgebend[0], 0);
}

TEST(Calc15Dichtigkeit, OnlyRectanglesAndPlates) {
  for (int typ : {kC15T, kC15I, kC15Kreis}) {
    Kernel k;
    k.d->typ = typ;
    k.d->dicht = 2, k.d->dicht_verfahren = 1, k.d->dicht_wert2 = 30;
    Kernel::Zeilen(&k.d->dicht_zeilen, {{0, 100}});
    k.d->dicht_x_min = 7, k.d->dicht_x[0] = 8, k.d->dicht_massgebend[0] = 3;
    double as[4] = {10, 0, 0, 0}, sg[10] = {};
    EXPECT_EQ(Calc15_Dichtigkeit(k.d, &k.d->dicht_zeilen, 1, 2, as, sg), 0) << typ;
    EXPECT_EQ(k.d->dicht_x_min, 7) << typ;
    EXPECT_EQ(k.d->dicht_x[0], 8) << typ;
    EXPECT_EQ(k.d->dicht_massgebend[0], 3) << typ;
    EXPECT_EQ(as[0], 10) << typ;
  }
  // A rectangle: the depth of the compression zone of pure bending (mm)
  // lies between 0 and the depth; without design the areas stay.
  Kernel k;
  k.d->dicht = 2, k.d->dicht_verfahren = 0, k.d->dicht_wert2 = 30;
  Kernel::Zeilen(&k.d->dicht_zeilen, {{0, 100}});
  double as[4] = {10, 10, 0, 0}, sg[10] = {};
  EXPECT_EQ(Calc15_Dichtigkeit(k.d, &k.d->dicht_zeilen, 1, 2, as, sg), 0);
  EXPECT_EQ(as[0], 10);
  EXPECT_GT(k.d->dicht_x[0], 0);
  EXPECT_LT(k.d->dicht_x[0], 500);
  EXPECT_EQ(k.d->dicht_x[1], -1.0);  // the top layer is not stretched by M > 0
  EXPECT_EQ(k.d->dicht_massgebend[0], -1);
}

TEST(Calc15Folge, AFailedCheckStopsTheLaterOnesAndTheTotals) {
  // Fatigue with one row cannot run (-3 in layer 1); the stress check after
  // it gets -5, the layer-1 total -1 and the run fails.
  Kernel k;
  k.d->modus = 4;
  k.d->as_u = 10, k.d->as_o = 10;
  k.d->ermuedung = 2, k.d->ermuedung_stahl = 1, k.d->schwingbreite1 = 175;
  Kernel::Zeilen(&k.d->ermuedung_zeilen, {{0, 100}});
  k.d->spannung = 2, k.d->spannung_stahl = 1, k.d->k_stahl = 0.8;
  Kernel::Zeilen(&k.d->spannung_zeilen, {{0, 100}});
  Kernel::Zeilen(&k.d->bemessung, {{0, 100}});
  Calc15_Alloc_Zeilenergebnisse(&k.d->zeilenergebnisse, 1);
  const double gc = k.d->stbmat.gamma_c;
  EXPECT_EQ(k.Run(), 1);
  EXPECT_EQ(k.d->as_ermuedung[0], -3.0);
  EXPECT_EQ(k.d->as_spannung[0], -5.0);
  EXPECT_EQ(k.d->as_gesamt[0], -1.0);
  EXPECT_EQ(k.protokoll, " Allgemeiner Fehler !\n !!! Programmabbruch !!!\n");
  EXPECT_EQ(k.d->stbmat.gamma_c, gc);  // the checks' factors 1.0 were popped
}

TEST(Calc15Folge, ServiceabilityOnlyStartsFromTheGivenReinforcement) {
  // modus 4, stress limit 0.8·500 = 400 MN/m² kept by 10 cm² under 100 kNm:
  // nothing to add, the totals are the given areas, the design areas stay 0.
  Kernel k;
  k.d->modus = 4;
  k.d->as_u = 10, k.d->as_o = 2;
  k.d->spannung = 2, k.d->spannung_stahl = 1, k.d->k_stahl = 0.8;
  Kernel::Zeilen(&k.d->spannung_zeilen, {{0, 100}});
  Kernel::Zeilen(&k.d->bemessung, {{0, 100}});
  Calc15_Alloc_Zeilenergebnisse(&k.d->zeilenergebnisse, 1);
  ASSERT_EQ(k.Run(), 0) << k.protokoll;
  EXPECT_NEAR(k.d->sigma_s_grenze, 400, 1e-9);
  EXPECT_EQ(k.d->as_bem_vorher[0], 0.0);
  EXPECT_EQ(k.d->as_spannung[0], 0.0);
  EXPECT_NEAR(k.d->as_gesamt[0], 10, 1e-12);
  EXPECT_NEAR(k.d->as_gesamt[1], 2, 1e-12);
  EXPECT_NEAR(k.d->as_summe, 12, 1e-12);
}

}  // namespace nwcalc_15_test
namespace nwcalc_15_test {

// Minimum reinforcement for crack control from the cracking force Ac·fct
// (modus 4, nothing given), DIN 1045-1 with the limit diameter 12 mm and
// wk 0.3 mm. The force stretches the whole 30 × 50 section (σ at mid-depth
// fct: kc = 0.4·(1 + 1.5) = 1), k = 0.8 by the smaller side 30 cm, Act =
// b·h/2 = 750 cm², ds = 12·3.0/fct; As = kc·k·fct·Act·√(ds/(18·Es·wk)):
// fct 2.89647: 0.8·2.89647·750·√(12.4289/1 080 000) = 5.8956 cm² per
// layer; with the factor 0.5 on fct (1.44823): 4.1688 cm².
TEST(Calc15Riss, MinimumReinforcementFromTheCrackingForce) {
  struct Fall {
    double faktor, as;
  } faelle[] = {{0, 5.8956}, {0.5, 4.1688}};
  for (const Fall& f : faelle) {
    Kernel k;
    k.d->modus = 4;
    k.d->riss = 2, k.d->riss_verfahren = 1, k.d->riss_mindestbew = 1, k.d->riss_begrenzung = 0;
    k.d->riss_fct_faktor = f.faktor;
    k.d->wk = k.d->wk_vorgabe = 0.3;
    k.d->ds1 = k.d->ds2 = 12;
    Kernel::Zeilen(&k.d->bemessung, {{0, 10}});
    Calc15_Alloc_Zeilenergebnisse(&k.d->zeilenergebnisse, 1);
    ASSERT_EQ(k.Run(), 0) << f.faktor << k.protokoll;
    EXPECT_NEAR(k.d->riss_mindest_w2, 2.89647 * (f.faktor > 0 ? f.faktor : 1), 1e-5) << f.faktor;
    EXPECT_NEAR(k.d->riss_mindest_w1, 0.8, 1e-12) << f.faktor;
    for (int l = 0; l < 2; ++l) {
      EXPECT_NEAR(k.d->riss_as_min[l], f.as, 1e-4) << f.faktor << " " << l;
      EXPECT_NEAR(k.d->as_riss[l], f.as, 1e-4) << f.faktor << " " << l;
      EXPECT_NEAR(k.d->as_gesamt[l], f.as, 1e-4) << f.faktor << " " << l;
    }
  }
}

TEST(Calc15Riss, GoverningRowValuesAndTheCrackWidthAreas) {
  // Direct crack width (method 4) designing the bottom layer for M = 150:
  // the governing row's crack width is its crack spacing times its strain
  // difference (mm × ‰ / 1000) and reaches at most wk = 0.3 mm.
  Kernel k;
  k.d->riss = 2, k.d->riss_verfahren = 4, k.d->riss_begrenzung = 1, k.d->riss_mindestbew = 2;
  k.d->wk = k.d->wk_vorgabe = 0.3, k.d->ds1 = k.d->ds2 = 16;
  Kernel::Zeilen(&k.d->riss_zeilen, {{0, 150}});
  double as[4] = {2, 0, 0, 0}, ds[4], amin[4], abr[4], sg[10] = {};
  ASSERT_EQ(Calc15_Riss(k.d, &k.d->riss_zeilen, 1, 2, as, ds, amin, abr, sg), 0);
  ASSERT_GT(as[0], 2.0);
  const double wk = k.d->riss_wert_f[0], sr = k.d->riss_wert_h[0], deps = k.d->riss_wert_g[0];
  EXPECT_GT(wk, 0.0);
  EXPECT_LE(wk, 0.3 + 1e-9);
  EXPECT_NEAR(wk, sr * deps / 1000.0, 1e-9);
  // The stress at first cracking lies below the steel stress; the limit
  // spacing belongs to the old tables only.
  EXPECT_GT(k.d->riss_wert_d[0], 0.0);
  EXPECT_LT(k.d->riss_wert_d[0], k.d->riss_sigma_s[0]);
  EXPECT_EQ(k.d->riss_wert_e[0], 0.0);
  EXPECT_EQ(k.d->riss_as_breite[0], as[0]);

  // Without the crack-width part only the minimum reinforcement runs: nothing
  // comes from a crack-width part, the areas entered stay where they were.
  Kernel m;
  m.d->riss = 2, m.d->riss_verfahren = 1, m.d->riss_mindestbew = 1, m.d->riss_begrenzung = 0;
  m.d->wk = m.d->wk_vorgabe = 0.3, m.d->ds1 = m.d->ds2 = 12;
  double as2[4] = {20, 20, 0, 0}, ds2[4], amin2[4], abr2[4], sg2[10] = {};
  ASSERT_EQ(Calc15_Riss(m.d, &m.d->riss_zeilen, 1, 2, as2, ds2, amin2, abr2, sg2), 0);
  for (int l = 0; l < 2; ++l) {
    EXPECT_GT(m.d->riss_as_min[l], 0.0) << l;
    EXPECT_EQ(as2[l], 20) << l << " more than the minimum already";
    EXPECT_EQ(m.d->riss_as_breite[l], 0) << l;
    EXPECT_EQ(m.d->riss_massgebend[l], -1) << l;
    // kc of the restraint lies in (0, 1]; the tension and effective areas in cm².
    EXPECT_GT(m.d->riss_mindest_a[l], 0.0) << l;
    EXPECT_LE(m.d->riss_mindest_a[l], 1.0) << l;
    EXPECT_GT(m.d->riss_mindest_b[l], 1.0) << l;
  }
}

}  // namespace nwcalc_15_test
