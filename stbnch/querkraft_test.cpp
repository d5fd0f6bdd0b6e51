#include "stbnch/querkraft.h"

#include <gtest/gtest.h>

#include <cmath>

#include "nad/nadactive.h"
#include "nad/normflag.h"
#include "nad/testing/nad_testing.h"
#include "stbnch/testing/stbmat_fixtures.h"

namespace querkraft_test {

using stbnch_testing::Material;

// Rectangle 30 × 60 cm, d 55, d1 = d2 = 5, asl 10 cm², V = V_red = 200 kN,
// N = M = 0, B500B stirrups, minimum stirrups on.
Nachweis_Eingabe Rechteck(Stbmat* m) {
  Nachweis_Eingabe e;
  Clear_Nachweis_Eingabe(&e);
  e.querschnittstyp = 0;
  e.b = 30, e.h = 60, e.d = 55, e.d1 = e.d2 = 5;
  e.abmessung_5 = 1800, e.abmessung_6 = 540000;
  e.asl = 10;
  e.v_ed = e.v_ed_red = 200;
  e.buegelstahl = 4;
  e.mindestbuegel = 1;
  e.material = m;
  return e;
}

// EN 1992-1-1, recommended values, by hand:
// k = 1 + √(200/550) = 1.6030, ρl = 1000/(300·550) = 0.00606,
// v = 0.18/1.5·k·(100·ρl·30)^(1/3) = 0.5058 > v_min = 0.035·k^1.5·√30 = 0.3891;
// V_Rd,ct = 0.5058·300·550 = 83.46 kN. cot θ = 2.5 (θ 21.80°), z = 0.9·550,
// ν1 = 0.6·(1 − 30/250) = 0.528, V_Rd,max = 0.528·20·300·495/(2.5 + 0.4) = 540.74 kN,
// asw = 200000/(495·434.78·2.5)·10 = 3.717 cm²/m, asw,min = 0.08·√30/500·300·10 = 2.629,
// ΔFtd = 0.5·200·2.5 = 250 kN.
TEST(Querkraft, EnRecommendedByHand) {
  Material mat;
  mat.En();
  Nachweis_Eingabe e = Rechteck(&mat.m);
  EXPECT_EQ(Calc_Querkraftbemessung(1, &e), 0);
  EXPECT_NEAR(e.v_rd_ct[0], 83.46, 0.01);
  EXPECT_NEAR(e.theta, 21.80, 0.01);
  EXPECT_NEAR(e.z, 49.50, 1e-9);
  EXPECT_NEAR(e.v_rd_max, 540.74, 0.01);
  EXPECT_NEAR(e.asw[0], 3.717, 0.001);
  EXPECT_NEAR(e.asw_rechnerisch, 3.717, 0.001);
  EXPECT_NEAR(e.asw_min, 2.629, 0.001);
  EXPECT_NEAR(e.delta_ftd, 250.0, 1e-6);
  EXPECT_NEAR(e.rho_l[0], 0.606, 0.001);
  EXPECT_EQ(e.bereich[0], 1);
  EXPECT_EQ(e.t_rd_max, 0) << "no torsion";

  int flags = -1;
  EXPECT_NEAR(Calc_VRd_ct(&mat.m, 1, 550, 300, 1000, 0, 1, &flags), 83.46, 0.01);
  EXPECT_EQ(flags, 0);
  // σcp −2: + 0.15·2·300·550 N.
  EXPECT_NEAR(Calc_VRd_ct(&mat.m, 1, 550, 300, 1000, -2, 1, &flags), 132.96, 0.01);
  // Without bars v_min governs: 0.3891·300·550.
  EXPECT_NEAR(Calc_VRd_ct(&mat.m, 1, 550, 300, 0, 0, 1, &flags), 64.20, 0.01);
  EXPECT_EQ(flags, 0x10000);
  EXPECT_EQ(Calc_VRd_ct(&mat.m, 0, 550, 300, 0, 0, 1, &flags), 0) << "without v_min and no axial stress";
}

// EN 1992-1-1 under the shipped German annex (its set with the German
// rules), the same rectangle with the fixture's fcd = 20, by hand:
// NA 6.2.3(2): V_Rd,cc = 0.24·fck^⅓·bw·z = 0.24·3.1072·300·495 = 110 742 N,
//   cot θ = 1.2/(1 − V_Rd,cc/V_Ed) = 1.2/(1 − 0.55371) = 2.6888 within 1.0 … 3.0;
// NA 6.2.3(3): ν1 = 0.75·ν2, ν2 = 1 up to C50/60:
//   V_Rd,max = 0.75·20·300·495/(2.6888 + 1/2.6888) = 727.77 kN (the bracket
//   0.75·(1 − fck/250) = 0.66 gave 640.43);
// asw = V/(z·fywd·cot θ) = 200 000/(495·434.78·2.6888)·10 = 3.456 cm²/m;
// NA 6.2.2(1): V_Rd,ct = 0.15/1.5·k·(100·ρl·fck)^⅓·bw·d = 0.1·1.6030·2.6297·
//   300·550 = 69.55 kN (v_min = 0.0525/1.5·k^1.5·√fck = 0.389 below).
TEST(Querkraft, GermanAnnexByHand) {
  nad_testing::Nad_Files files;
  Set_Active_NAD("Deutschland");
  Material mat;
  mat.m.ec2 = 1;
  *mat.m.nad_ec2 = *Get_NAD_EC2();
  ASSERT_NE(mat.m.nad_ec2->variant, 0);
  Nachweis_Eingabe e = Rechteck(&mat.m);
  EXPECT_EQ(Calc_Querkraftbemessung(1, &e), 0);
  EXPECT_NEAR(e.theta, 20.4006, 0.0001);
  EXPECT_NEAR(e.z, 49.50, 1e-9);
  EXPECT_NEAR(e.v_rd_max, 727.77, 0.01);
  EXPECT_NEAR(e.asw[0], 3.456, 0.001);
  EXPECT_NEAR(e.v_rd_ct[0], 69.55, 0.01);

  // cot θ ≥ 1.0 for vertical stirrups (NA 6.2.3(2)): under the tension
  // N = +900 kN (σcd = 5 N/mm²) and V = 1000 kN the formula gives
  // (1.2 − 1.4·5/20)/(1 − 110 742·1.3/10⁶) = 0.85/0.85604 = 0.9929, so
  // θ = 45°, V_Rd,max = 0.75·20·300·495/2 = 1113.75 kN; inclined stirrups
  // (α = 60°) may use the 0.9929 (θ = 45.20°).
  struct Case {
    const char* name;
    double alpha, theta;
  } cases[] = {{"vertical stirrups", 90, 45.0}, {"inclined stirrups", 60, 45.2027}};
  for (const Case& c : cases) {
    Nachweis_Eingabe t = Rechteck(&mat.m);
    t.n_ed = 900, t.v_ed = t.v_ed_red = 1000, t.alpha = c.alpha;
    Calc_Querkraftbemessung(1, &t);
    EXPECT_NEAR(t.theta, c.theta, 0.0001) << c.name;
  }
  Nachweis_Eingabe t = Rechteck(&mat.m);
  t.n_ed = 900, t.v_ed = t.v_ed_red = 1000;
  EXPECT_EQ(Calc_Querkraftbemessung(1, &t) & kSchubUeberschritten, 0);
  EXPECT_NEAR(t.v_rd_max, 1113.75, 1e-9);

  // NA 6.2.2(6): V_Ed ≤ 0.5·bw·d·ν·fcd with ν = 0.675: 0.5·300·550·0.675·20
  // = 1113.75 kN (1089.0 with the bracket); 1200 kN is refused there.
  Nachweis_Eingabe u = Rechteck(&mat.m);
  u.v_ed = u.v_ed_red = 1200;
  EXPECT_NE(Calc_Querkraftbemessung(1, &u) & kSchubUeberschritten, 0);
  EXPECT_NEAR(u.v_rd_max, 1113.75, 1e-9);
}

// Torsion 20 kNm on the same section, EN 1992-1-1 recommended:
// t = A/u = 300·600/1800 = 100 mm, core 200 × 500 mm (A_k 100000, u_k 1400),
// V_w = 200000·100/300 + 20e6·500/(2·100000) = 116667 N,
// T_Rd,max = 0.528·2·100·100000·20/(2.5 + 0.4) = 72.83 kNm,
// asw_t = 20e6/(100000·2.5·2·434.78)·10 = 0.920, asl_t = 0.920·6.25·1400/1000 = 8.05,
// interaction 20/72.83 + 200/540.74 = 0.644.
TEST(Querkraft, TorsionEnRecommendedByHand) {
  Material mat;
  mat.En();
  Nachweis_Eingabe e = Rechteck(&mat.m);
  e.t_ed = 20;
  EXPECT_EQ(Calc_Querkraftbemessung(1, &e), 0);
  EXPECT_NEAR(e.t_eff, 10.00, 1e-9);
  EXPECT_NEAR(e.z_kern, 50.0, 1e-9);
  EXPECT_NEAR(e.v_ed_wand[0], 116.67, 0.01);
  EXPECT_NEAR(e.t_rd_max, 72.83, 0.01);
  EXPECT_NEAR(e.asw_t[0], 0.920, 0.001);
  EXPECT_NEAR(e.asl_t[0], 8.05, 0.01);
  EXPECT_NEAR(e.ausnutzung_vt[0], 0.644, 0.001);
  EXPECT_NEAR(e.asw[0], 3.717, 0.001) << "stirrups for shear alone";
}

// DIN 1045-1: t = 2·5 cm; the solid square 20 × 20 cm with d1 = d2 = 6 has
// t = 120 > W/2, so t = 200 − 120 = 80 mm and b_k = 120 mm.
TEST(Querkraft, TorsionWallOfDin) {
  Set_Norm_Edition_Flag(0);
  Material mat;
  mat.Din();
  struct Fall {
    const char* name;
    double b, h, d, d1;
    double t_eff, z_kern;
  } faelle[] = {
      {"30 x 60", 30, 60, 55, 5, 10.0, 50.0},
      {"20 x 20", 20, 20, 14, 6, 8.0, 12.0},
  };
  for (const Fall& f : faelle) {
    Nachweis_Eingabe e = Rechteck(&mat.m);
    e.b = f.b, e.h = f.h, e.d = f.d, e.d1 = e.d2 = f.d1;
    e.v_ed = e.v_ed_red = 20;
    e.t_ed = 2;
    Calc_Querkraftbemessung(1, &e);
    EXPECT_NEAR(e.t_eff, f.t_eff, 1e-9) << f.name;
    EXPECT_NEAR(e.z_kern, f.z_kern, 1e-9) << f.name;
  }
}

TEST(Querkraft, StirrupInclinationIsReducedAndStoredBack) {
  Material mat;
  mat.En();
  struct Fall {
    double alpha, erwartet;
  } faelle[] = {{30, 45}, {0, 90}, {120, 45}, {60, 60}, {-30, 60}, {1e20, 45},
                {INFINITY, 90}, {NAN, 90}, {89.5, 90}, {270.0, 90}};
  for (const Fall& f : faelle) {
    Nachweis_Eingabe e = Rechteck(&mat.m);
    e.alpha = f.alpha;
    Calc_Querkraftbemessung(1, &e);
    EXPECT_NEAR(e.alpha, f.erwartet, 1e-9) << "alpha " << f.alpha;
  }
  // Inclined stirrups at 45°: asw = V/((1 + cot θ)·z·fywd·sin 45°).
  Nachweis_Eingabe e = Rechteck(&mat.m);
  e.alpha = 30;
  Calc_Querkraftbemessung(1, &e);
  EXPECT_NEAR(e.asw[0], 200000.0 * 10 / (3.5 * 495 * 500 / 1.15 * std::sqrt(0.5)), 1e-9);
}

TEST(Querkraft, CompressionIsLimitedToAFifthOfFcd) {
  Material mat;
  mat.En();
  Nachweis_Eingabe e = Rechteck(&mat.m);
  e.xi = 0.3;                       // the neutral axis inside: z = 0.9 d
  e.n_ed = -0.5 * 20 * 1800 / 10;  // σcd = −0.5 fcd
  Calc_Querkraftbemessung(1, &e);
  // (0.5058 + 0.15·0.2·20)·300·550
  EXPECT_NEAR(e.v_rd_ct[0], 182.46, 0.01);
}

TEST(Querkraft, VminOfDin10451ByDepth) {
  Set_Norm_Edition_Flag(0);
  Material mat;
  mat.Din();
  // d 700: κ1 = 0.0525 − 0.000075·100 = 0.045, k = 1 + √(200/700),
  // v_min = 0.045/1.5·√(k³·30); without bars V = v_min·300·700.
  const double k = 1 + std::sqrt(200.0 / 700);
  const double v_min = 0.045 / 1.5 * std::sqrt(k * k * k * 30);
  int flags = 0;
  EXPECT_NEAR(Calc_VRd_ct(&mat.m, 1, 700, 300, 0, 0, 1, &flags), v_min * 300 * 700 / 1000, 1e-9);
  EXPECT_EQ(flags, 0x10000);
  Nachweis_Eingabe e = Rechteck(&mat.m);
  e.d = 70, e.h = 75, e.asl = 0;
  const int status = Calc_Querkraftbemessung(1, &e);
  EXPECT_NEAR(e.v_rd_ct[0], v_min * 300 * 700 / 1000, 1e-9);
  EXPECT_TRUE(status & 0x10000);
}

// EN 1992-1-1 under the shipped German annex: v_min's κ1 by the depth (NA
// 6.2.2(1)) in the shear design and in V_Rd,ct alike, as the annex chapter
// says ("s. NA-DE"). d 700, no bars: κ1 = 0.0525 − 0.000075·100 = 0.045,
// k = 1 + √(200/700) = 1.53452, v_min = 0.045/1.5·k^1.5·√30 = 0.31235 N/mm²,
// V_Rd,ct = 0.31235·300·700 = 65.59 kN. A constant v_min (mode 1) is
// applied as given under the German rules too: 0.5·300·550 = 82.50 kN
// (κ1 0.0525 at d 550 gave 64.20).
TEST(Querkraft, GermanAnnexVminAsPrinted) {
  nad_testing::Nad_Files files;
  Set_Active_NAD("Deutschland");
  Material mat;
  mat.m.ec2 = 1;
  *mat.m.nad_ec2 = *Get_NAD_EC2();
  ASSERT_NE(mat.m.nad_ec2->variant, 0);
  int flags = 0;
  EXPECT_NEAR(Calc_VRd_ct(&mat.m, 1, 700, 300, 0, 0, 1, &flags), 65.59, 0.005);
  EXPECT_EQ(flags, 0x10000);
  Nachweis_Eingabe e = Rechteck(&mat.m);
  e.d = 70, e.h = 75, e.asl = 0, e.vmin_ansetzen = 1;
  EXPECT_TRUE(Calc_Querkraftbemessung(1, &e) & 0x10000);
  EXPECT_NEAR(e.v_rd_ct[0], 65.59, 0.005);

  mat.m.nad_ec2->mode_v_min = 1;
  mat.m.nad_ec2->v_min_coef = 0.5;
  Nachweis_Eingabe c = Rechteck(&mat.m);
  c.asl = 0, c.vmin_ansetzen = 1;
  Calc_Querkraftbemessung(1, &c);
  EXPECT_NEAR(c.v_rd_ct[0], 82.50, 1e-9);
  EXPECT_NEAR(Calc_VRd_ct(&mat.m, 1, 550, 300, 0, 0, 1, &flags), 82.50, 1e-9);
}

TEST(Querkraft, MinimumRatioAndUnusableStirrupSteels) {
  EC2_Params deutsch;
  Init_EC2_Params_By_Norm(1, &deutsch);
  Set_EC2_Params_Variant(&deutsch, 1);
  EXPECT_NEAR(Calc_Rho_w_min(4, 30, 2.9, 500, &deutsch), 0.000928, 1e-12);
  EC2_Params empfohlen;
  Init_EC2_Params(&empfohlen);
  EXPECT_NEAR(Calc_Rho_w_min(4, 30, 2.9, 500, &empfohlen), 0.08 * std::sqrt(30.0) / 500, 1e-12);
  EXPECT_NEAR(Calc_Rho_w_min(3, 30, 2.9, 500, &empfohlen), 0.15 * 2.9 / 500, 1e-12);
  EXPECT_EQ(Calc_Rho_w_min(0, 30, 2.9, 500, &empfohlen), 0);

  Material mat;
  mat.En();
  for (int stahl : {5, 14, -1}) {
    Nachweis_Eingabe e = Rechteck(&mat.m);
    e.buegelstahl = stahl;
    EXPECT_EQ(Calc_Querkraftbemessung(1, &e), 0x29) << "steel " << stahl;
  }
  mat.m.bewehrung[0].art = kStahlGFK;
  Nachweis_Eingabe e = Rechteck(&mat.m);
  e.buegelstahl = 13;
  EXPECT_EQ(Calc_Querkraftbemessung(1, &e), 0x29) << "as the longitudinal glass-fibre bars";
}

TEST(Querkraft, InvalidDimensionsComputeNothing) {
  Material mat;
  mat.En();
  struct Fall {
    const char* name;
    double v, t;
    int status;
  } faelle[] = {{"no forces", 0, 0, 0x1}, {"shear", 200, 0, 0x9}, {"torsion", 0, 5, 0x21},
                {"both", 200, 5, 0x69}};
  for (const Fall& f : faelle) {
    Nachweis_Eingabe e = Rechteck(&mat.m);
    e.d1 = 0;
    e.v_ed = f.v, e.t_ed = f.t;
    EXPECT_EQ(Calc_Querkraftbemessung(1, &e), f.status) << f.name;
    EXPECT_EQ(e.v_rd_ct[0], -1) << f.name;
    EXPECT_EQ(e.asw[0], 0) << f.name;
  }
  Nachweis_Eingabe e = Rechteck(nullptr);
  EXPECT_EQ(Calc_Querkraftbemessung(1, &e), 0x9) << "no material";
}

TEST(Querkraft, ColumnTies) {
  // ds 10: two legs of 6 mm (0.5655 cm²) every min(14.4, 30, 30) cm.
  EXPECT_NEAR(Calc_Buegel_Stuetze(10, 0, 30, 40, 0, 5), 0.5654866776461629 / 0.144, 1e-9);
  // Near the column end the spacing is 0.6 of it.
  EXPECT_NEAR(Calc_Buegel_Stuetze(10, 0, 30, 40, 0, 0.3), 0.5654866776461629 / (0.6 * 0.144), 1e-9);
  // ds 28: ds_w 7 mm, s = min(33.6, 30, 30).
  EXPECT_NEAR(Calc_Buegel_Stuetze(28, 0, 30, 40, 0, 5), M_PI / 2 * 0.49 / 0.30, 1e-9);
}

// V above V_Rd,max at cot θ 2.5: a steeper strut θ = asin(2V/V_Rd,max0)/2 with
// V_Rd,max0 = 0.528·20·300·495 = 1568160 N carries it (0x200); beyond
// 0.5·ν·fcd·b·d = 871.2 kN nothing does (0x9).
TEST(Querkraft, SteeperStrutOrCapacityExceeded) {
  Material mat;
  mat.En();
  Nachweis_Eingabe e = Rechteck(&mat.m);
  e.v_ed = e.v_ed_red = 600;
  int status = Calc_Querkraftbemessung(1, &e);
  EXPECT_EQ(status, 0x200);
  const double theta = std::asin(2 * 600000.0 / 1568160.0) / 2;
  EXPECT_NEAR(e.theta, theta * 180 / M_PI, 1e-9);
  EXPECT_NEAR(e.v_rd_max, 600, 1e-9);
  EXPECT_NEAR(e.asw[0], 600000.0 * 10 / (495 * 500 / 1.15 / std::tan(theta)), 1e-9);

  e = Rechteck(&mat.m);
  e.v_ed = e.v_ed_red = 900;
  EXPECT_EQ(Calc_Querkraftbemessung(1, &e), 0x9);
  EXPECT_NEAR(e.v_rd_max, 871.2, 1e-9);
}

// Provided stirrups above the required ones flatten the strut for V_Rd,max.
TEST(Querkraft, ProvidedStirrupsRaiseVRdmax) {
  Material mat;
  mat.En();
  Nachweis_Eingabe e = Rechteck(&mat.m);
  e.asw_vorh = 2 * 3.7166;
  EXPECT_EQ(Calc_Querkraftbemessung(1, &e), 0x20000);
  EXPECT_NEAR(e.theta, 21.80, 0.01);
  // cot θ' = 2.5·asw/asw_vorh ≈ 1.25, f' = cot θ'/(1 + cot²θ'), V_Rd,max0 1568.16 kN.
  const double c = 2.5 * e.asw[0] / e.asw_vorh;
  EXPECT_NEAR(e.v_rd_max, 1568.16 * c / (1 + c * c), 1e-9);
  EXPECT_GT(e.v_rd_max, 540.74);
}

// Slabs to DIN 1045-1: the minimum by b/h (1.0 below 4, to 0.6 at 5 when
// V_red exceeds V_Rd,ct, else to 0).
TEST(Querkraft, SlabMinimumByWidthOverDepth) {
  Set_Norm_Edition_Flag(0);
  Material mat;
  mat.Din();
  struct Fall {
    const char* name;
    double b, v, faktor;
  } faelle[] = {{"b/h 6, cracked", 120, 300, 0.6}, {"b/h 4.5, below V_Rd,ct", 90, 1, 0.5},
                {"b/h 3", 60, 1, 1.0}};
  for (const Fall& f : faelle) {
    Nachweis_Eingabe e = Rechteck(&mat.m);
    e.b = f.b, e.h = 20, e.d = 17, e.asl = 10;
    e.v_ed = e.v_ed_red = f.v;
    e.bauteilart = 1;
    Calc_Querkraftbemessung(1, &e);
    // ρw = 0.16·fctm/fyk of the German set.
    EXPECT_NEAR(e.asw_min, 0.16 * 2.9 / 500 * 10 * f.b * 10 * f.faktor, 1e-9) << f.name;
  }
}

// Small torsion beside shear below V_Rd,ct to DIN 1045-1 may be neglected.
TEST(Querkraft, SmallTorsionIsNeglected) {
  Set_Norm_Edition_Flag(0);
  Material mat;
  mat.Din();
  Nachweis_Eingabe e = Rechteck(&mat.m);
  e.v_ed = e.v_ed_red = 20;
  e.t_ed = 0.5;  // 0.5e6 < 20000·300/4.5, 20000 + 4.5·0.5e6/300 < V_Rd,ct
  const int status = Calc_Querkraftbemessung(1, &e);
  EXPECT_EQ(status & 0x10, 0x10);
  EXPECT_EQ(e.asw_t[0], 0);
  EXPECT_EQ(e.asl_t[0], 0);
}

// Joint, EN 1992-1-1 recommended, rough (c 0.4, μ 0.7): v_Edi = 200000/495,
// v_Rdi,c = 0.4·fctd·300 with fctd = 0.85·0.7·2.9/1.5, strut cot 1, and the
// bars give back exactly the rest: ρ·fywd·μ.
TEST(Querkraft, ConstructionJointAndResistanceOfItsBars) {
  Material mat;
  mat.En();
  Nachweis_Eingabe e = Rechteck(&mat.m);
  e.fuge = 1;
  e.rauigkeit = 1;
  EXPECT_EQ(Calc_Querkraftbemessung(1, &e), 0);
  const double fctd = 0.85 * 0.7 * 2.9 / 1.5;
  EXPECT_NEAR(e.v_edi, 200000.0 / 495, 1e-9);
  EXPECT_NEAR(e.v_rdi_c, 0.4 * fctd * 300, 1e-9);
  EXPECT_NEAR(e.theta_fuge_erg, 45, 1e-9);
  EXPECT_NEAR(e.v_rdi_max, 0.5 * 0.528 * 20 * 300, 1e-9);
  EXPECT_NEAR(e.as_fuge, 10 * (e.v_edi - e.v_rdi_c) / (0.7 * 500 / 1.15), 1e-9);
  EXPECT_NEAR(Calc_VRds_Bewehrung(&e, e.as_fuge, 1), e.v_edi - e.v_rdi_c, 1e-9);
  EXPECT_NEAR(Calc_VRds_Bewehrung(&e, e.asw_rechnerisch, 0), 200, 1e-9) << "the stirrups carry V";
  EXPECT_EQ(Calc_VRds_Bewehrung(&e, 0, 0), 0);

  // Surface categories outside the table are clamped to it.
  Nachweis_Eingabe aussen = Rechteck(&mat.m), sehr_glatt = Rechteck(&mat.m);
  aussen.fuge = sehr_glatt.fuge = 1;
  aussen.rauigkeit = 99, sehr_glatt.rauigkeit = 3;
  Calc_Querkraftbemessung(1, &aussen);
  Calc_Querkraftbemessung(1, &sehr_glatt);
  EXPECT_EQ(aussen.as_fuge, sehr_glatt.as_fuge);
  EXPECT_EQ(aussen.v_rdi_c, sehr_glatt.v_rdi_c);

  // Tension across the joint: no cohesion, no friction, σn set to 0.
  e = Rechteck(&mat.m);
  e.fuge = 1, e.rauigkeit = 1, e.n_fuge = 10;
  EXPECT_EQ(Calc_Querkraftbemessung(1, &e) & 0x80000, 0x80000);
  EXPECT_EQ(e.v_rdi_c, 0);

  mat.m.ec2 = 0, mat.m.oenorm = 1;
  EXPECT_EQ(Calc_VRds_Bewehrung(&e, 1, 0), -1) << "not for ÖNORM";
}

// The principal compression of the uncracked rectangle under N alone is
// 10·N/A; the limit fcd·η1 = 20 N/mm².
TEST(Querkraft, PrincipalCompressionCheck) {
  Material mat;
  mat.En();
  struct Fall {
    double sigma;
    int status;
    double delta_ftd;
  } faelle[] = {{19.0, 0, 19.0}, {20.005, 0, 20.0}, {20.02, 9, 20.02}};
  for (const Fall& f : faelle) {
    Nachweis_Eingabe e = Rechteck(&mat.m);
    e.verfahren = -1;
    e.v_ed = e.v_ed_red = 0;
    e.n_ed = -f.sigma * 1800 / 10;
    EXPECT_EQ(Calc_Querkraftbemessung(1, &e), f.status) << f.sigma;
    EXPECT_NEAR(e.delta_ftd, f.delta_ftd, 1e-9) << f.sigma;
    EXPECT_NEAR(e.v_rd_max, 20, 1e-12) << f.sigma;
  }
}

// DIN 1045-1 (current edition) by hand: V_Rd,c = 0.24·fck^(1/3)·300·495 limits
// cot θ = 1.2/(1 − V_Rd,c/V) within 0.577 … 3; ν = 0.75; C = 0.15/1.5;
// v_min = 0.0525/1.5·√(k³·30) is below v.
TEST(Querkraft, Din10451ByHand) {
  Set_Norm_Edition_Flag(0);
  Material mat;
  mat.Din();
  Nachweis_Eingabe e = Rechteck(&mat.m);
  EXPECT_EQ(Calc_Querkraftbemessung(1, &e), 0);
  const double fywd = 500 / 1.15, k = 1 + std::sqrt(200.0 / 550), rho = 1000.0 / (300 * 550);
  const double v_rd_c = 0.24 * std::cbrt(30.0) * 300 * 495;
  const double cot = 1.2 / (1 - v_rd_c / 200000);
  EXPECT_NEAR(e.theta, std::atan(1 / cot) * 180 / M_PI, 1e-9);
  EXPECT_NEAR(e.v_rd_max, 0.75 * 20 * 300 * 495 / (cot + 1 / cot) / 1000, 1e-9);
  EXPECT_NEAR(e.v_rd_ct[0], 0.1 * k * std::cbrt(100 * rho * 30) * 300 * 550 / 1000, 1e-9);
  EXPECT_NEAR(e.asw[0], 200000.0 * 10 / (cot * 495 * fywd), 1e-9);
  EXPECT_NEAR(e.asw_min, 0.16 * 2.9 / 500 * 300 * 10, 1e-9);
  EXPECT_NEAR(e.fctd, 0.7 * 2.9 / 1.8, 1e-12) << "fctk over the plain-concrete factor 1.8";
  EXPECT_EQ(e.bereich[0], 1);
}

// ÖNORM B 4700 by hand: τRd = 0.09·30^(1/3); V_Rd,ct = (1.2 + 40·ρl)·τRd·300·550;
// the stirrup stress 300 interpolates the strut limits between (0, 0.4/2.5) and
// (fywd, 0.6/1.6): cot θ = 2.5 − 0.9·300/fywd; ν = 0.7 − 0.0075·20;
// V_Rd,max = ν·20·300·495/(cot θ + tan θ); range 2 between 0.2 and 2/3 of it.
TEST(Querkraft, OenormByHand) {
  Material mat;
  mat.Oenorm();
  Nachweis_Eingabe e = Rechteck(&mat.m);
  EXPECT_EQ(Calc_Querkraftbemessung(1, &e), 0);
  const double fywd = 500 / 1.15, tau = 0.09 * std::cbrt(30.0), rho = 1000.0 / (300 * 550);
  const double cot = 2.5 - 0.9 * 300 / fywd;
  const double v_rd_max = 0.55 * 20 * 300 * 495 / (cot + 1 / cot) / 1000;
  EXPECT_NEAR(e.v_rd_ct[0], (1.2 + 40 * rho) * tau * 300 * 550 / 1000, 1e-9);
  EXPECT_NEAR(e.theta, std::atan(1 / cot) * 180 / M_PI, 1e-9);
  EXPECT_NEAR(e.v_rd_max, v_rd_max, 1e-9);
  EXPECT_NEAR(e.asw[0], 200000.0 * 10 / (cot * 495 * fywd), 1e-9);
  EXPECT_NEAR(e.asw_min, 0.15 * 2.9 / fywd * 300 * 10, 1e-9);
  EXPECT_EQ(e.bereich[0], 2);
}

// DIN 1045 (1988), B 25 (τ012 0.75, τ02 1.8, τ03 3.0), z = 0.875 d; the load
// factor 1.75 makes Q = v_ed. τ0 = 10·Q/(b·z).
Nachweis_Eingabe Din88_Balken(Stbmat* m, double b, double h, double tau0) {
  Nachweis_Eingabe e = Rechteck(m);
  e.b = b, e.h = h, e.d = h - 5;
  e.asl = 1.75;
  e.buegelstahl = 2;
  e.mindestbuegel = 0;
  e.v_ed = e.v_ed_red = tau0 * b * 0.875 * e.d / 10;
  return e;
}

TEST(Schub88, ShearRangesOfABeam) {
  Material mat;
  mat.Din88();
  // τ0 0.6 < τ012 with reduced coverage: range 1, τ = 0.4·τ0·ρ_Q (ρ_Q 0.5).
  Nachweis_Eingabe e = Din88_Balken(&mat.m, 30, 60, 0.6);
  e.mindestbuegel = 1;
  e.v_ed_red = 0.5 * e.v_ed;
  EXPECT_EQ(Calc_Querkraftbemessung(0, &e), 0);
  EXPECT_EQ(e.bereich[0], 1);
  EXPECT_NEAR(e.v_rd_ct[0], 0.6, 1e-9);
  EXPECT_NEAR(e.rho_l[0], 0.12, 1e-9);
  EXPECT_NEAR(e.asw[0], 30 * 175 * 0.12 / 500, 1e-9);
  EXPECT_NEAR(e.asl, 0.875 * 55, 1e-9) << "z out";

  // h 25 cm, τ0 2.0 between τ02 and τ03: range 3 is not allowed.
  e = Din88_Balken(&mat.m, 30, 25, 2.0);
  EXPECT_EQ(Calc_Querkraftbemessung(0, &e), 0x9);
  EXPECT_EQ(e.bereich[0], 2);

  e = Din88_Balken(&mat.m, 30, 25, 2.0);
  e.buegelstahl = 14;
  EXPECT_EQ(Calc_Querkraftbemessung(0, &e), 0x29) << "no such stirrup steel";

  mat.m.beton[0].guete = 9;
  e = Din88_Balken(&mat.m, 30, 60, 0.6);
  EXPECT_EQ(Calc_Querkraftbemessung(0, &e), 0x9) << "not a grade of this code";
}

// Slab factor: 20/h + 0.33 within 0.5..1 (16 cm: 1.0, 50 cm: 0.73) on τ011a 0.5.
TEST(Schub88, SlabFactorOnTheFirstRange) {
  Material mat;
  mat.Din88();
  struct Fall {
    double h, tau0;
    int bereich;
  } faelle[] = {{16, 0.49, 1}, {50, 0.36, 1}, {50, 0.37, 2}};
  for (const Fall& f : faelle) {
    Nachweis_Eingabe e = Din88_Balken(&mat.m, 100, f.h, f.tau0);
    e.bauteilart = 1;
    Calc_Querkraftbemessung(0, &e);
    EXPECT_EQ(e.bereich[0], f.bereich) << f.h << " " << f.tau0;
  }
}

// W_T = 0.246·60·30² of the 30 × 60 rectangle (n = 2); a torsion of
// 13.284 kNm (load factor 1.75) gives τT = 1 N/mm².
TEST(Schub88, TorsionOfARectangle) {
  double w_t, i_t;
  Get_Torsionsbeiwerte_Rechteck(30, 60, &w_t, &i_t);
  EXPECT_NEAR(w_t, 0.246 * 60 * 900, 1e-9);
  EXPECT_NEAR(i_t, 0.229 * 60 * 27000, 1e-9);
  Get_Torsionsbeiwerte_Rechteck(10, 12.5, &w_t, &i_t);
  EXPECT_NEAR(w_t, 0.221 * 12.5 * 100, 1e-9);
  Get_Torsionsbeiwerte_Rechteck(10, 100, &w_t, &i_t);
  EXPECT_NEAR(w_t, 0.333 * 100 * 100, 1e-9);

  Material mat;
  mat.Din88();
  Nachweis_Eingabe e = Din88_Balken(&mat.m, 30, 60, 0);
  e.t_ed = 0.246 * 60 * 900 / 1000;
  Calc_Querkraftbemessung(0, &e);
  EXPECT_NEAR(e.v_ed_wand[0], 1.0, 1e-9);
  // Core (60 − 10)·(30 − 10) with t = 2·5: asw_t = 100·0.875·T/(A_k·βs).
  EXPECT_NEAR(e.asw_t[0], 100 * 0.875 * 13284 / (50 * 20 * 500), 1e-9);
}

}  // namespace querkraft_test
