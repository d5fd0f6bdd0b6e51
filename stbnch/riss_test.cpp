#include "stbnch/riss.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "nad/normflag.h"
#include "stbnch/riss_internal.h"
#include "stbnch/testing/stbmat_fixtures.h"

namespace riss_test {

using stbnch_testing::Material;

// Rectangle 100 × 30 cm, d1 = d2 = 5, cover 4.4, As 10 + 10 cm², bars 12 mm,
// wk 0.3 mm, good bond, long-term load, k_zt0 1, no restraint; check mode.
// Under a central tension N both layers carry N/20 cm²: N 480 gives 240 N/mm².
Riss_Eingabe Platte(Stbmat* m, int verfahren, double n) {
  Riss_Eingabe r;
  Clear_Riss_Eingabe(&r);
  r.querschnittstyp = 0;
  r.bw = 100, r.h = 30, r.d1 = r.d2 = 5, r.c_unten = r.c_oben = 4.4;
  r.material = m;
  r.verfahren = r.verfahren_mindestbewehrung = verfahren;
  r.zwangart = 2;
  r.bemessen = 0;
  r.k_zt = r.k_zt0 = 1;
  r.wk_unten = r.wk_oben = 0.3;
  r.as_unten = r.as_oben = 10;
  r.ds_unten = r.ds_oben = 12;
  r.n = n;
  return r;
}

// EN 1992-1-1 7.3.4, recommended values, by hand: A_c,eff = 100·min(2.5·5, 30/2) = 1250,
// ρ = 10/1250 = 0.008, εsm − εcm = max(240 − 0.4·2.9·(125 + 200000/33000), 0.6·240)/Es
// = 144/200000 = 0.720 ‰, sr = 3.4·44 + 0.8·1.0·0.425·12/0.008 = 659.6 mm,
// wk = 0.720e-3·659.6 = 0.475 mm, limit diameter (0.3·200000/144 − 149.6)·0.008/0.34 = 6.28.
TEST(Riss, DirectCrackWidthByHand) {
  Material mat;
  mat.En();
  Riss_Eingabe r = Platte(&mat.m, 4, 480);
  EXPECT_EQ(Calc_Rissnachweis(1, &r), 0);
  for (int i = 0; i < 2; ++i) {
    const char* lage = i == 0 ? "bottom" : "top";
    EXPECT_NEAR(i == 0 ? r.sigma_s_unten : r.sigma_s_oben, 240.0, 0.01) << lage;
    EXPECT_NEAR(i == 0 ? r.act_unten : r.act_oben, 1250, 1e-9) << lage;
    EXPECT_NEAR(i == 0 ? r.eps_diff_unten : r.eps_diff_oben, 0.720, 1e-4) << lage;
    EXPECT_NEAR(i == 0 ? r.sr_max_unten : r.sr_max_oben, 659.6, 1e-9) << lage;
    EXPECT_NEAR(i == 0 ? r.wk_cal_unten : r.wk_cal_oben, 0.4749, 1e-4) << lage;
    EXPECT_NEAR(i == 0 ? r.ds_unten : r.ds_oben, 6.284, 0.001) << lage;
  }
  EXPECT_EQ(r.as_unten, 10);
  EXPECT_EQ(r.as_oben, 10);
  EXPECT_NEAR(r.fct_eff, 2.9, 1e-12);
}

// Design mode raises both layers until the bars of 12 mm meet the rule, and
// then the crack width of the bars used is within wk.
TEST(Riss, DesignRaisesTheAreasUntilTheWidthHolds) {
  Material mat;
  mat.En();
  Riss_Eingabe r = Platte(&mat.m, 4, 480);
  r.bemessen = 1;
  EXPECT_EQ(Calc_Rissnachweis(1, &r), 0);
  EXPECT_GT(r.as_unten, 10);
  EXPECT_LE(r.wk_cal_unten, 0.3 + 1e-9);
  EXPECT_GT(r.wk_cal_unten, 0.25) << "not far more than needed";
  EXPECT_GE(r.ds_unten, 12 - 1e-9);
}

TEST(Riss, RulesByMethodAndCode) {
  Set_Norm_Edition_Flag(0);
  struct Fall {
    const char* name;
    int code;  // 4 EN recommended, 1 DIN 1045-1, 0 DIN 1045 (1988)
    int verfahren;
    double n;
    double ds_unten;
  } faelle[] = {
      // 1000·300/200000 ‰
      {"steel strain", 4, 0, 600, 1.5},
      // table 7.2N: wk 0.3, σs 280: 12 mm; 0.008·0.6·280/2.9 < 1
      {"EN table corner", 4, 1, 560, 12},
      // 18·200000·0.3/240² = 18.75, · max(2.9, 0.008·0.6·240)/3.0
      {"DIN 1045-1", 1, 1, 480, 18.125},
      // row 0 between 240 (28) and 200 (36) at 220
      {"DIN 1045 (1988)", 0, 1, 440, 32},
  };
  for (const Fall& f : faelle) {
    Material mat;
    if (f.code == 4) mat.En();
    if (f.code == 1) mat.Din();
    if (f.code == 0) mat.Din88();
    Riss_Eingabe r = Platte(&mat.m, f.verfahren, f.n);
    if (f.verfahren == 0) r.ds_unten = r.ds_oben = 2.0;
    EXPECT_EQ(Calc_Rissnachweis(1, &r), 0) << f.name;
    EXPECT_NEAR(r.ds_unten, f.ds_unten, 1e-3) << f.name;
    EXPECT_EQ(r.as_unten, 10) << f.name;
  }
}

// Above 450 N/mm² the table has no column: the area is raised by σs/450 and
// the next pass reads the table. (The steel law of the characteristic values.)
TEST(Riss, StressBeyondTheTableRaisesTheArea) {
  Material mat;
  mat.En();
  for (int i = 0; i < 2; ++i) mat.m.bewehrung[i].fyd = 500, mat.m.bewehrung[i].ftd = 525;
  Riss_Eingabe r = Platte(&mat.m, 1, 940);
  EXPECT_EQ(Calc_Rissnachweis(1, &r), 0);
  EXPECT_NEAR(r.as_unten, 10 * 470.0 / 450.0, 0.02);
  EXPECT_NEAR(r.sigma_s_unten, 450, 1.0);
  EXPECT_NEAR(r.ds_unten, 5, 0.05);  // wk 0.3 at 450
}

// The rules of P. Schießl and P. Noakowski on the plate under N 480 kN alone
// (σs 240 in both layers, tension state, k2 1, A_c,eff 100·12.5 = 1250),
// nominal strength by the cube strength of C30/37: fc 37.
// Schießl: fct 0.24·37^(2/3) = 2.66489, g 0.5 (k2 1); σsr = fct·0.5/(10/3000)
// = 399.7 > σs, so ρ = 1.33244/240 = 0.0055519, σsr = 240, q = 3000/1250;
// t = min(0.6, 1·0.5·1) = 0.5, e = 200000/(1.7·240·0.5) = 980.39;
// ds = (0.3·e − 50)·ρ·q/(0.25·0.8·1) = 16.264,
// wk = ((0.25·0.8·12)/(ρ·q) + 50)/e = 0.23472.
// Noakowski: M 0, so k 0: σct = 0.6·P·F with P = 42^(2/3) = 12.0828 and
// F = 0.46·(0.85 − 0.06) gives 2.63453; σsr = 0.5·σct/(10/3000) = 395.2 > σs
// (single cracks): σsr = σm = 240, c 4.65, Δσ = 0.44·240 = 105.6,
// E' = 200000/4.65; ds = (0.3·E'/Δσ)^1.12·240^-0.88·P = 21.138,
// wk = (Δσ/E')·(240^0.88/P·12)^(1/1.12) = 0.18096.
TEST(Riss, SchiesslAndNoakowskiByHand) {
  struct Fall {
    const char* name;
    int verfahren;
    double fct_eff, sigma_sr, ds, wk_cal;
  } faelle[] = {{"Schiessl", 2, 2.664889, 240, 16.2637, 0.234723},
                {"Noakowski", 3, 2.634525, 240, 21.1378, 0.180962}};
  for (const Fall& f : faelle) {
    Material mat;
    mat.En();
    Riss_Eingabe r = Platte(&mat.m, f.verfahren, 480);
    EXPECT_EQ(Calc_Rissnachweis(1, &r), 0) << f.name;
    EXPECT_NEAR(r.fct_eff, f.fct_eff, 1e-5) << f.name;
    for (int i = 0; i < 2; ++i) {
      const char* lage = i == 0 ? "bottom" : "top";
      EXPECT_NEAR(i == 0 ? r.sigma_sr_unten : r.sigma_sr_oben, f.sigma_sr, 0.01) << f.name << " " << lage;
      EXPECT_NEAR(i == 0 ? r.ds_unten : r.ds_oben, f.ds, 0.002) << f.name << " " << lage;
      EXPECT_NEAR(i == 0 ? r.wk_cal_unten : r.wk_cal_oben, f.wk_cal, 2e-5) << f.name << " " << lage;
    }
    EXPECT_EQ(r.act_unten, f.verfahren == 2 ? 1250 : 0) << f.name << ": Noakowski forms no A_c,eff";
  }
}

// ÖNORM B 4700 on the plate under N alone (tension state: A_c,eff = A = 3000).
// wk 0.3, σs 240: ρ' = 100·10/3000 = 0.333 %, table 0.30 mm at 240 between
// the rows 0.25 % (12) and 0.5 % (20): 14.667; A_c,eff = A, so × max(0.5,
// 3000/(10·5·100)) = 0.6: 8.8 mm. wk 0.2 at σs 320: the 0.15 mm table has
// nothing above 300, the areas are raised by 320/300.
TEST(Riss, OenormRuleByHand) {
  Material mat;
  mat.Oenorm();
  Riss_Eingabe r = Platte(&mat.m, 1, 480);
  EXPECT_EQ(Calc_Rissnachweis(1, &r), 0);
  EXPECT_NEAR(r.ds_unten, 8.8, 0.001);
  EXPECT_NEAR(r.ds_oben, 8.8, 0.001);
  EXPECT_EQ(r.act_unten, 3000);
  r = Platte(&mat.m, 1, 640);
  r.wk_unten = r.wk_oben = 0.2;
  EXPECT_EQ(Calc_Rissnachweis(1, &r), 0);
  EXPECT_NEAR(r.as_unten, 10 * 320.0 / 300.0, 0.02);
  EXPECT_NEAR(r.as_oben, 10 * 320.0 / 300.0, 0.02);
  EXPECT_LE(r.sigma_s_unten, 300 + 1e-6);
}

// Glass-fibre bars (Es 60000) by the direct calculation, N 480 (σs 240):
// ρ = 10/1250, Δσ = max(240 − 0.4·2.9·(125 + 60000/33000), 144) = 144;
// bars of 32 mm: k_G 2.1, ds = (0.3·60000/144)·0.008·2.1 = 2.1, sr =
// 32/(2.1·0.008) = 1904.76, wk = 2.4 ‰·sr = 4.5714; bars of 31 mm: k_G 2.8,
// ds 2.8, sr = 31/(2.8·0.008) = 1383.93, wk 3.3214.
TEST(Riss, GlassFibreBarsByTheirDiameter) {
  struct Fall {
    double ds_vorh, ds, sr, wk;
  } faelle[] = {{32, 2.1, 1904.762, 4.57143}, {31, 2.8, 1383.929, 3.32143}};
  for (const Fall& f : faelle) {
    Material mat;
    mat.En();
    for (int i = 0; i < 2; ++i) mat.m.bewehrung[i].art = kStahlGFK, mat.m.bewehrung[i].es = 60000;
    Riss_Eingabe r = Platte(&mat.m, 4, 480);
    r.ds_unten = r.ds_oben = f.ds_vorh;
    EXPECT_EQ(Calc_Rissnachweis(1, &r), 0) << f.ds_vorh;
    EXPECT_NEAR(r.sigma_s_unten, 240, 0.01) << f.ds_vorh;
    EXPECT_NEAR(r.eps_diff_unten, 2.4, 1e-9) << f.ds_vorh;
    EXPECT_NEAR(r.ds_unten, f.ds, 1e-9) << f.ds_vorh;
    EXPECT_NEAR(r.sr_max_unten, f.sr, 0.001) << f.ds_vorh;
    EXPECT_NEAR(r.wk_cal_unten, f.wk, 1e-4) << f.ds_vorh;
  }
}

// Table 7.2N of EN 1992-1-1 (published): maximum bar diameters φs* for wk
// 0.4, 0.3, 0.2 mm by steel stress; the empty cell (450, 0.2) is not filled.
TEST(Riss, PublishedTableOfMaximumDiameters) {
  struct Zeile {
    double sigma;
    double phi[3];
  } tabelle[] = {{160, {40, 32, 25}}, {200, {32, 25, 16}}, {240, {20, 16, 12}}, {280, {16, 12, 8}},
                 {320, {12, 10, 6}},  {360, {10, 8, 5}},   {400, {8, 6, 4}},    {450, {6, 5, 0}}};
  const double wk[3] = {0.4, 0.3, 0.2};
  int zellen = 0;
  for (const Zeile& z : tabelle) {
    for (int j = 0; j < 3; ++j) {
      if (z.phi[j] == 0) continue;
      ++zellen;
      Material mat;
      mat.En();
      Riss_Eingabe r = Platte(&mat.m, 1, 2 * z.sigma);
      r.wk_unten = r.wk_oben = wk[j];
      Calc_Rissnachweis(1, &r);
      EXPECT_NEAR(r.ds_unten, z.phi[j], 0.05) << "sigma " << z.sigma << " wk " << wk[j];
    }
  }
  EXPECT_EQ(zellen, 23);
}

// Crack widths beyond the table's rows read the nearest row along σs alone
// (σs 280): wk 0.5 the 0.4 mm row (16), wk 0.05 the 0.1 mm row (6); a
// two-row interpolation across equal row keys would give no value.
TEST(Riss, CrackWidthsBeyondTheTableReadTheNearestRow) {
  const struct {
    double wk, ds;
  } faelle[] = {{0.5, 16}, {0.05, 6}};
  for (const auto& f : faelle) {
    Material mat;
    mat.En();
    Riss_Eingabe r = Platte(&mat.m, 1, 560);
    r.wk_unten = r.wk_oben = f.wk;
    EXPECT_EQ(Calc_Rissnachweis(1, &r), 0) << f.wk;
    EXPECT_NEAR(r.ds_unten, f.ds, 0.01) << f.wk;
    EXPECT_EQ(r.as_unten, 10) << f.wk;
  }
}

TEST(Riss, NothingToCheck) {
  Material mat;
  mat.En();
  // No forces, no restraint: nothing is computed.
  Riss_Eingabe r = Platte(&mat.m, 4, 0);
  EXPECT_EQ(Calc_Rissnachweis(1, &r), 0);
  EXPECT_EQ(r.as_unten, 10);
  EXPECT_EQ(r.ds_unten, 0);
  // Pure compression: no layer is stretched.
  r = Platte(&mat.m, 4, -100);
  r.as_unten = r.as_oben = 0;
  EXPECT_EQ(Calc_Rissnachweis(1, &r), 0);
  EXPECT_EQ(r.ds_unten, 0);
  EXPECT_EQ(r.ds_oben, 0);
  // Without bars under tension the first pass places 0.1 cm² in each stretched layer.
  r = Platte(&mat.m, 4, 1);
  r.as_unten = r.as_oben = 0;
  Calc_Rissnachweis(1, &r);
  EXPECT_NEAR(r.as_unten, 0.1, 1e-12);
  EXPECT_NEAR(r.as_oben, 0.1, 1e-12);
}

// The working record of one check, reset before the next: nothing of the
// earlier values stays, every pointer is null.
TEST(Riss, WorkingRecordIsClearedCompletely) {
  Material mat;
  Riss_Eingabe r = Platte(&mat.m, 4, 10);
  Riss_Arbeitsdaten w;
  std::memset(static_cast<void*>(&w), 0x5A, sizeof w);
  w.r = &r, w.m = &mat.m, w.kc = 2.2, w.k2[1] = 0.4, w.empfohlen = true;
  EXPECT_EQ(Clear_Riss_Arbeitsdaten(&w), &w);
  const unsigned char null[sizeof w] = {};
  EXPECT_EQ(std::memcmp(&w, null, sizeof w), 0);
  EXPECT_EQ(w.r, nullptr);
  EXPECT_EQ(w.kc, 0.0);
  EXPECT_EQ(Clear_Riss_Arbeitsdaten(nullptr), nullptr);
}

// A circle R 50 cm designed from no bars: the outer ring grows in steps of
// 1 cm² and then by the growth rule until the 20 mm bars meet the rule.
TEST(Riss, CircleDesignedFromNoBars) {
  Material mat;
  mat.En();
  Riss_Eingabe r;
  Clear_Riss_Eingabe(&r);
  r.querschnittstyp = 3;
  r.h = 50, r.d1 = r.d2 = 8, r.c_unten = r.c_oben = 7;
  r.material = &mat.m;
  r.verfahren = 4;
  r.zwangart = 2;
  r.k_zt = r.k_zt0 = 1;
  r.wk_unten = r.wk_oben = 0.3;
  r.ds_unten = 20;
  r.n = 200, r.m = 300;
  EXPECT_EQ(Calc_Rissnachweis(1, &r), 0);
  EXPECT_GT(r.as_unten, 1);
  EXPECT_EQ(r.as_oben, 0) << "a full circle has no inner ring";
  EXPECT_LE(r.wk_cal_unten, 0.3 + 1e-9);
  EXPECT_GE(r.ds_unten, 20 - 1e-9);
  EXPECT_EQ(r.ds_oben, 0);
}

// The flange of a T-section counts with at most bw + 3·d2, written back.
TEST(Riss, FlangeWidthIsLimitedInTheRecord) {
  Material mat;
  mat.En();
  Riss_Eingabe r = Platte(&mat.m, 4, 0);
  r.querschnittstyp = 1;
  r.bw = 30, r.bf = 200, r.hf = 10, r.h = 60;
  r.m = 100;
  Calc_Rissnachweis(1, &r);
  EXPECT_EQ(r.bf, 45);
}

// Faults the checks must not turn into infinite diameters or table reads at -1.
TEST(Riss, UnusableInputFailsTheCheck) {
  {
    Material mat;
    mat.Din88();
    Riss_Eingabe r = Platte(&mat.m, 1, 440);
    r.umweltzeile = -1;  // no environment row: DIN 1045 (1988) has no table
    r.zwangart = 0;
    EXPECT_EQ(Calc_Rissnachweis(1, &r), 1);
    EXPECT_EQ(r.as_unten, -1);
    EXPECT_EQ(r.ds_unten, 0);
    EXPECT_EQ(r.as_min_unten, -6) << "the restraint minimum has no table either";
  }
  for (int verfahren : {0, 2, 3, 4}) {
    Material mat;
    mat.En();
    mat.m.bewehrung[0].es = mat.m.bewehrung[1].es = 0;
    Riss_Eingabe r = Platte(&mat.m, verfahren, 480);
    EXPECT_EQ(Calc_Rissnachweis(1, &r), 1) << verfahren;
    EXPECT_EQ(r.as_unten, -1) << verfahren;
    EXPECT_TRUE(std::isfinite(r.ds_unten)) << verfahren;
  }
  Material mat;
  mat.En();
  Riss_Eingabe r = Platte(&mat.m, 4, 480);
  r.querschnittstyp = 4;
  EXPECT_EQ(Calc_Rissnachweis(1, &r), 1);
  EXPECT_EQ(r.as_unten, -1);
}

// Restraint of a wall b 100 cm by its depth h, bending restraint.
Mindestbewehrung_Eingabe Zwang(Stbmat* m, double h, double* act, double* as_min, double* kc,
                               double* ac_eff) {
  Mindestbewehrung_Eingabe e;
  Clear_Mindestbewehrung_Eingabe(&e);
  e.anzahl = 2;
  e.verfahren = 1;
  e.zwangart = 0;
  e.heff_nulllinie = 1;
  e.ds[0] = e.ds[1] = 12;
  e.wk_gerade = e.wk_ungerade = 0.3;
  e.k_zt = 1;
  e.d_pos0 = e.d_pos1 = e.d_pos2 = e.d_pos3 = 5;
  e.b = 100, e.h = h, e.a_c = 100 * h, e.i_c = 100 * h * h * h / 12;
  e.z_s = e.h_halbe = h / 2, e.h_z = h;
  e.material = m;
  e.act = act, e.as_min = as_min, e.kc = kc, e.ac_eff = ac_eff;
  return e;
}

TEST(Zwang, SizeFactorByDepth) {
  Set_Norm_Edition_Flag(0);
  double act[2], as_min[2], kc[2], ac_eff[2];
  struct Fall {
    const char* name;
    bool din;
    double h, k;
  } faelle[] = {{"EN h 30", false, 30, 1.0},
                {"EN h 55", false, 55, 0.825},  // (30 − 55)·0.007 + 1
                {"EN h 100", false, 100, 0.65},
                {"DIN h 55", true, 55, 0.65}};  // (30 − 55)·0.006 + 0.8
  for (const Fall& f : faelle) {
    Material mat;
    f.din ? mat.Din() : mat.En();
    Mindestbewehrung_Eingabe e = Zwang(&mat.m, f.h, act, as_min, kc, ac_eff);
    EXPECT_EQ(Calc_Mindestbewehrung_Zwang(&e), 1) << f.name;
    EXPECT_NEAR(e.k, f.k, 1e-12) << f.name;
    EXPECT_NEAR(kc[0], 0.4, 1e-12) << f.name << ": pure bending restraint";
    EXPECT_NEAR(act[0], 100 * f.h / 2, 1e-9) << f.name;
    EXPECT_GT(as_min[0], 0) << f.name;
  }
}

// The wall h 30 under bending restraint without a force: each face has
// t = 15, σ at mid-depth 0, so kc = 0.4, A_ct = 1500; bars 12 mm at d 5.
// EN recommended, method 1: k 1, ds' = 12·2.9/2.9, A_c,eff = 100·t/3 = 500,
// q = max(1, 0.6·1·0.4·1500/500) = 1; table 7.2N at 12 mm: wk 0.3 → 280,
// wk 0.25 → (280 + 240)/2 = 260; As = 0.4·1·2.9·1500/σs.
// DIN 1045-1, method 1: k 0.8, ds' = 12·3/2.9, r = 30/5 → r_f 1.5,
// A_c,eff = 100·7.5, q 1: As = 0.4·0.8·2.9·√(ds'/(18·200000·0.3))·1500 = 4.71932.
// EN German values, method 1: k 0.8·1, A_c,eff 500 (t/3 < 2.5·d), σs =
// √(0.174·200000·30/12) = 294.96: As = 0.928·1500/σs = 4.71932.
// Method 4, EN recommended: k2' 0.4, k4 0.425, A_c,eff 500:
// As² = 0.4·0.425·2.9·500·12·(0.4·2.9·1500 − 0.4·2.9·500)/(2.9·200000·0.3),
// As = 4.44072; German values: k2' 1, k4 1/3.6: As = 5.67646; DIN 1045-1:
// A_c,eff = 100·min(1.5·5, 7.5), F_cr = 0.928·1500 = F_e,
// As² = 0.6·F_cr²·12/(3.6·2.9·200000·0.3): As = 4.71932.
TEST(Zwang, NewerCodesByHand) {
  Set_Norm_Edition_Flag(0);
  struct Fall {
    const char* name;
    int code;  // 0 EN recommended, 1 EN German values, 2 DIN 1045-1
    int verfahren;
    double wk, as_min, ac_eff;
  } faelle[] = {{"EN table wk 0.3", 0, 1, 0.3, 6.214286, 500},   {"EN table wk 0.25", 0, 1, 0.25, 6.692308, 500},
                {"DIN 1045-1 formula", 2, 1, 0.3, 4.719322, 750}, {"EN German formula", 1, 1, 0.3, 4.719322, 500},
                {"EN direct", 0, 4, 0.3, 4.440721, 500},          {"EN German direct", 1, 4, 0.3, 5.676462, 500},
                {"DIN 1045-1 direct", 2, 4, 0.3, 4.719322, 750}};
  for (const Fall& f : faelle) {
    Material mat;
    f.code == 2 ? mat.Din() : mat.En(f.code);
    double act[2], as_min[2], kc[2], ac_eff[2];
    Mindestbewehrung_Eingabe e = Zwang(&mat.m, 30, act, as_min, kc, ac_eff);
    e.verfahren = f.verfahren;
    e.wk_gerade = e.wk_ungerade = f.wk;
    EXPECT_EQ(Calc_Mindestbewehrung_Zwang(&e), 1) << f.name;
    for (int i = 0; i < 2; ++i) {
      EXPECT_NEAR(as_min[i], f.as_min, 1e-5) << f.name << " position " << i;
      EXPECT_NEAR(ac_eff[i], f.ac_eff, 1e-9) << f.name << " position " << i;
      EXPECT_NEAR(act[i], 1500, 1e-9) << f.name << " position " << i;
    }
  }
}

// ÖNORM B 4700, wk 0.30, ds 7 mm: ratio 0.24 + 0.03·(7 − 6)/2 = 0.255 %, on
// A_ct = 100·15 (restraint from outside: k 1; C25/30 with the cube strength 30).
TEST(Zwang, OenormTableAndNoRestraint) {
  Material mat;
  mat.Oenorm();
  mat.m.beton[0].guete = 8;
  double act[2], as_min[2], kc[2], ac_eff[2];
  Mindestbewehrung_Eingabe e = Zwang(&mat.m, 30, act, as_min, kc, ac_eff);
  e.ds[0] = e.ds[1] = 7;
  e.zwang_ausserhalb = 1;
  EXPECT_EQ(Calc_Mindestbewehrung_Zwang(&e), 1);
  EXPECT_NEAR(as_min[0], 1500 * 0.00255, 1e-9);
  EXPECT_NEAR(as_min[1], 1500 * 0.00255, 1e-9);
  EXPECT_NEAR(kc[0], 1.0, 1e-12);

  e = Zwang(&mat.m, 30, act, as_min, kc, ac_eff);
  e.verfahren = 7;  // no such method: zero areas
  as_min[0] = as_min[1] = 7;
  EXPECT_EQ(Calc_Mindestbewehrung_Zwang(&e), 1);
  EXPECT_EQ(as_min[0] + as_min[1], 0);

  e = Zwang(&mat.m, 30, act, as_min, kc, ac_eff);
  e.zwangart = 2;
  as_min[0] = as_min[1] = 7;
  EXPECT_EQ(Calc_Mindestbewehrung_Zwang(&e), 1);
  EXPECT_EQ(act[0] + act[1] + kc[0] + kc[1] + ac_eff[0] + ac_eff[1] + e.k + e.fct_eff, 0);
}

// Central restraint of the wall h 30 by the old code and by Noakowski.
// DIN 1045 (1988), B 25 (fc 25), row 0, k_zt 0.6: β = 0.6·25^(2/3)·0.25 =
// 1.28248 < 2.1, so ds' = 12·8.4/(0.6·25^(2/3)) = 19.6494 (h/(10·d) < 1);
// row 0 between 16 (350) and 25 (280): σs = 321.616; ρ = 1.0·β/σs on
// A_ct = 3000/2: 5.98143 cm², kc 1.0, k 0.83.
// Noakowski, C30/37 (fc 37): P = 42^(2/3), k_d = 0.85 − 0.06, K 0.6:
// σct = 0.6·0.79·P·0.46 = 2.63453; X = (2.046/(0.3·200000))^1.12,
// ρ = σct·0.5·(12·X/P)^(1/2) = 0.00413545 on A_ct = 3000: 12.4063 cm²,
// kc 0.5, no A_ct written.
TEST(Zwang, OldCodeAndNoakowskiByHand) {
  struct Fall {
    const char* name;
    bool din88;
    int verfahren;
    double k_zt, fct_eff, k, as_min, kc, act;
  } faelle[] = {{"DIN 1045 (1988)", true, 1, 0.6, 1.282482, 0.83, 5.981432, 1.0, 1500},
                {"Noakowski", false, 3, 1.0, 2.634525, 0.79, 12.406338, 0.5, 0}};
  for (const Fall& f : faelle) {
    Material mat;
    f.din88 ? mat.Din88() : mat.En();
    double act[2], as_min[2], kc[2], ac_eff[2];
    Mindestbewehrung_Eingabe e = Zwang(&mat.m, 30, act, as_min, kc, ac_eff);
    e.zwangart = 1;
    e.verfahren = f.verfahren;
    e.k_zt = f.k_zt;
    EXPECT_EQ(Calc_Mindestbewehrung_Zwang(&e), 1) << f.name;
    EXPECT_NEAR(e.fct_eff, f.fct_eff, 1e-6) << f.name;
    EXPECT_NEAR(e.k, f.k, 1e-12) << f.name;
    for (int i = 0; i < 2; ++i) {
      EXPECT_NEAR(as_min[i], f.as_min, 1e-5) << f.name << " position " << i;
      EXPECT_NEAR(kc[i], f.kc, 1e-12) << f.name << " position " << i;
      EXPECT_NEAR(act[i], f.act, 1e-9) << f.name << " position " << i;
    }
  }
}

// Bending restraint by a force at or above the cracking force: the whole
// depth is in tension, as the force approaches it from below (t → h).
// ÖNORM B 4700, C30/37 (fc 37 > 30), fct 2.9, force at it 870 kN: t = 30,
// A_ct = 3000, f = 30/(5·5) = 1.2, ds' = 12/1.2·37/30 = 12.333, table 0.30
// mm: 0.32 + 0.02·0.333/2 = 0.32333 %, k 0.8: 7.76 cm².
// DIN 1045 (1988), B 25, β = 25^(2/3)/4 = 2.13747 (≥ 2.1), force at it
// 641.24 kN: A_ct = 3000, ds' 12, row 0 between 10 (400) and 16 (350):
// σs = 383.333, ρ = 0.4·β/σs: 6.69121 cm².
TEST(Zwang, ForceAtTheCrackingForceStretchesTheWholeDepth) {
  struct Fall {
    const char* name;
    bool din88;
    double kraft;
    double as_min;
  } faelle[] = {{"ÖNORM below", false, 869.99, 7.76},   {"ÖNORM at", false, 870, 7.76},
                {"ÖNORM above", false, 1200, 7.76},     {"DIN 88 below", true, 641.2, 6.691210},
                {"DIN 88 above", true, 900, 6.691210}};
  for (const Fall& f : faelle) {
    Material mat;
    f.din88 ? mat.Din88() : mat.Oenorm();
    double act[2], as_min[2], kc[2], ac_eff[2];
    Mindestbewehrung_Eingabe e = Zwang(&mat.m, 30, act, as_min, kc, ac_eff);
    e.zwangkraft[0] = e.zwangkraft[1] = f.kraft;
    EXPECT_EQ(Calc_Mindestbewehrung_Zwang(&e), 1) << f.name;
    for (int i = 0; i < 2; ++i) {
      EXPECT_NEAR(as_min[i], f.as_min, 1e-5) << f.name << " position " << i;
      EXPECT_NEAR(act[i], 3000, 1e-9) << f.name << " position " << i;
    }
  }
}

TEST(Zwang, UnusableDivisorsFailThePosition) {
  Material mat;
  mat.En();
  double act[2], as_min[2], kc[2], ac_eff[2];
  Mindestbewehrung_Eingabe e = Zwang(&mat.m, 30, act, as_min, kc, ac_eff);
  e.wk_gerade = e.wk_ungerade = 0;
  Calc_Mindestbewehrung_Zwang(&e);
  EXPECT_EQ(as_min[0], -1);
  e = Zwang(&mat.m, 30, act, as_min, kc, ac_eff);
  mat.m.beton[0].fctm = 0;
  Calc_Mindestbewehrung_Zwang(&e);
  EXPECT_EQ(as_min[0], -1);
}

}  // namespace riss_test
