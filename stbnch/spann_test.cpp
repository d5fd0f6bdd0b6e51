#include "stbnch/spann.h"

#include <gtest/gtest.h>

#include <cmath>

#include "stbnch/testing/stbmat_fixtures.h"

namespace spann_test {

using stbnch_testing::Material;

// The slab 100 × 30 cm with d1 = d2 = 5 and 10 + 10 cm²: a central tension N
// stretches both layers by N/20 cm² (480 kN: 240 N/mm²).
Spannungsnachweis_Daten Platte(Stbmat* m, double n) {
  Spannungsnachweis_Daten d{};
  d.querschnittstyp = 0;
  d.bw = 100, d.h = 30, d.d1 = d.d2 = 5;
  d.material = m;
  d.as_unten = d.as_oben = 10;
  d.n_stahl = d.n_beton = n;
  d.sigma_s_grenz = 400;
  d.sigma_c_grenz = 18;
  return d;
}

TEST(Spannung, CheckAndDesignOfTheSteelStress) {
  Material mat;
  mat.En();
  Spannungsnachweis_Daten d = Platte(&mat.m, 480);
  d.sigma_s_grenz = d.sigma_c_grenz = 0;
  EXPECT_EQ(Calc_Spannungsnachweis(&d), 0) << "no limits: nothing checked";
  EXPECT_EQ(d.sigma_s_unten + d.sigma_s_oben + d.sigma_c, 0);

  d = Platte(&mat.m, 480);
  EXPECT_EQ(Calc_Spannungsnachweis(&d), 0);
  EXPECT_NEAR(d.sigma_s_unten, 240.0, 0.01);
  EXPECT_NEAR(d.sigma_s_oben, 240.0, 0.01);
  EXPECT_EQ(d.sigma_c, 0) << "no compression";
  EXPECT_EQ(d.as_unten, 10);
  EXPECT_EQ(d.as_oben, 10);

  // Design for 200 N/mm²: at least 480/20 = 24 cm² together.
  d = Platte(&mat.m, 480);
  d.sigma_s_grenz = 200;
  d.modus = 1;
  EXPECT_EQ(Calc_Spannungsnachweis(&d), 0);
  EXPECT_LE(d.sigma_s_unten, 200 + 1e-6);
  EXPECT_GE(d.as_unten + d.as_oben, 24 - 1e-6);
  EXPECT_LT(d.as_unten + d.as_oben, 24 * 1.1);

  // One design step changes each area once.
  d = Platte(&mat.m, 480);
  d.sigma_s_grenz = 200;
  d.modus = 2;
  Calc_Spannungsnachweis(&d);
  EXPECT_NEAR(d.as_unten, 10 * std::sqrt(1.2), 1e-3) << "sqrt of the ratio 240/200";

  // Check mode: the stress is only reported.
  d = Platte(&mat.m, 480);
  d.sigma_s_grenz = 200;
  EXPECT_EQ(Calc_Spannungsnachweis(&d), 0);
  EXPECT_EQ(d.as_unten, 10);
}

// Uncracked linear-elastic analysis without bars: the edge stress is M/W =
// 30 kNm/(100·30²/6 cm³) = 2 N/mm².
TEST(Spannung, LinearElasticConcreteStress) {
  Material mat;
  mat.En();
  Spannungsnachweis_Daten d = Platte(&mat.m, 0);
  d.m_stahl = d.m_beton = 30;
  d.zustand1 = 1;
  d.stabmodell = 0;
  d.sigma_s_grenz = 0;
  EXPECT_EQ(Calc_Spannungsnachweis(&d), 0);
  EXPECT_NEAR(d.sigma_c, -2.0, 1e-3);
  EXPECT_EQ(d.sigma_s_unten, 0) << "steel not checked";
  // The limit exceeded while designing in the uncracked analysis fails.
  d = Platte(&mat.m, 0);
  d.m_stahl = d.m_beton = 30;
  d.zustand1 = 1;
  d.sigma_s_grenz = 0;
  d.sigma_c_grenz = 1.5;
  d.modus = 1;
  EXPECT_EQ(Calc_Spannungsnachweis(&d), 1);
  EXPECT_EQ(d.as_unten, -1);
}

Dichtheitsnachweis_Daten Wand(Stbmat* m, double n, double x_min) {
  Dichtheitsnachweis_Daten d{};
  d.b = 100, d.h = 30, d.d1 = d.d2 = 5;
  d.material = m;
  d.as_unten = d.as_oben = 10;
  d.n = n;
  d.x_min = x_min;
  return d;
}

TEST(Dichtheit, CompressionZoneAgainstTheRequiredDepth) {
  Material mat;
  mat.En();
  Dichtheitsnachweis_Daten d = Wand(&mat.m, 480, 0);
  EXPECT_EQ(Calc_Dichtheitsnachweis(&d), 0) << "no depth required";
  EXPECT_EQ(d.x, 0);
  // Fully compressed: x = 10·h = 300 mm.
  d = Wand(&mat.m, -500, 200);
  EXPECT_EQ(Calc_Dichtheitsnachweis(&d), 0);
  EXPECT_NEAR(d.x, 300, 1e-9);
  EXPECT_NEAR(d.x_0, 300, 1e-9);
  // Wholly in tension: no compression zone.
  d = Wand(&mat.m, 480, 200);
  EXPECT_EQ(Calc_Dichtheitsnachweis(&d), 1);
  EXPECT_EQ(d.as_unten, -1);
  d = Wand(&mat.m, 480, 200);
  d.zugquerschnitt_zulassen = 1;
  EXPECT_EQ(Calc_Dichtheitsnachweis(&d), 0);
  EXPECT_EQ(d.x, 0);
  EXPECT_EQ(d.as_unten, 10);
  // No forces.
  d = Wand(&mat.m, 0, 200);
  EXPECT_EQ(Calc_Dichtheitsnachweis(&d), 0);
  EXPECT_EQ(d.x, -1);
}

// Under bending the compression zone lies between 0 and h; the strain plane
// gives x = εo/(εo − εu)·h. A larger area deepens it.
TEST(Dichtheit, BendingAndTheDesignOfTheZone) {
  Material mat;
  mat.En();
  Dichtheitsnachweis_Daten d = Wand(&mat.m, 0, 100);
  d.m = 40;
  Calc_Dichtheitsnachweis(&d);
  const double x_check = d.x;
  EXPECT_GT(x_check, 0);
  EXPECT_LT(x_check, 300);
  EXPECT_EQ(d.x, d.x_0);

  d = Wand(&mat.m, 0, x_check * 1.2);
  d.m = 40;
  d.druckzone_bemessen = 1;
  d.modus = 1;
  EXPECT_EQ(Calc_Dichtheitsnachweis(&d), 0);
  EXPECT_GE(d.x, x_check * 1.2);
  EXPECT_NEAR(d.x_0, x_check, 1e-9);
  EXPECT_GT(d.as_unten, 10) << "the stretched bottom layer grows";
  EXPECT_EQ(d.as_oben, 10);
}

}  // namespace spann_test

namespace swing_test {

using stbnch_testing::Material;

// The slab of the stress check under central tensions: N/20 cm² in both layers.
Ermuedungsnachweis_Daten Platte(Stbmat* m, const double* n, const double* mo, int anzahl) {
  Ermuedungsnachweis_Daten d{};
  d.anzahl = anzahl;
  d.n_werte = n;
  d.m_werte = mo;
  d.querschnittstyp = 0;
  d.bw = 100, d.h = 30, d.d1 = d.d2 = 5;
  d.material = m;
  d.as_unten = d.as_oben = 10;
  d.delta_sigma_rsk = 175;
  d.fcd_fat = 15;
  d.vereinfacht = 1;
  d.stahl_pruefen = d.beton_pruefen = 1;
  return d;
}

TEST(Ermuedung, NoRangeWithoutAChange) {
  Material mat;
  mat.En();
  const double n[2] = {480, 480}, mo[2] = {0, 0};
  Ermuedungsnachweis_Daten d = Platte(&mat.m, n, mo, 2);
  EXPECT_EQ(Calc_Ermuedungsnachweis(1, &d), 0);
  EXPECT_EQ(d.sigma_max_unten_0, 0);
  EXPECT_EQ(d.as_unten, 10);
  d = Platte(&mat.m, n, mo, 1);
  EXPECT_EQ(Calc_Ermuedungsnachweis(1, &d), 0) << "one state has no range";
  EXPECT_EQ(d.sigma_max_unten_0, 0);
  mat.m.bewehrung[0].art = kStahlGFK;
  const double n2[2] = {480, 0};
  d = Platte(&mat.m, n2, mo, 2);
  EXPECT_EQ(Calc_Ermuedungsnachweis(1, &d), 1) << "glass-fibre bars";
  EXPECT_EQ(d.as_unten, -1);
}

// Between N 480 and N 0 each layer swings from 240 to 0 N/mm².
TEST(Ermuedung, RangeOfTheBarsAndItsDesign) {
  Material mat;
  mat.En();
  const double n[2] = {480, 0}, mo[2] = {0, 0};
  Ermuedungsnachweis_Daten d = Platte(&mat.m, n, mo, 2);
  EXPECT_EQ(Calc_Ermuedungsnachweis(1, &d), 0);
  EXPECT_NEAR(d.sigma_max_unten_0, 240, 0.01);
  EXPECT_NEAR(d.sigma_min_unten_0, 0, 1e-9);
  EXPECT_NEAR(d.sigma_max_oben_0, 240, 0.01);
  EXPECT_EQ(d.sigma_max_unten, 0) << "check mode: no final values";
  EXPECT_EQ(d.as_unten, 10);
  EXPECT_EQ(d.ausnutzung_beton, 0) << "no compression in the concrete";

  // Design for 175 N/mm²: 480/(2·175) = 13.71 cm² per layer at least.
  d = Platte(&mat.m, n, mo, 2);
  d.modus = 1;
  EXPECT_EQ(Calc_Ermuedungsnachweis(1, &d), 0);
  EXPECT_GE(d.as_unten, 480 / 350.0 * 10 - 1e-6);
  EXPECT_LE(d.sigma_max_unten - d.sigma_min_unten, 175 + 1e-6);
  EXPECT_NEAR(d.sigma_max_unten_0, 240, 0.01) << "the entry areas' values stay";

  // The damage-equivalent check multiplies the ranges by γF,fat.
  mat.m.nad_ec2->gamma_f_fat = 1.5;
  d = Platte(&mat.m, n, mo, 2);
  d.vereinfacht = 0;
  Calc_Ermuedungsnachweis(1, &d);
  EXPECT_NEAR(d.sigma_max_unten_0, 360, 0.02);
}

// Bending between M 40 and M 20: the top fibre is compressed in both states;
// DIN 1045 (1988) checks the steel only.
TEST(Ermuedung, ConcreteUnderBendingAndTheOldCode) {
  Material mat;
  mat.En();
  const double n[2] = {0, 0}, mo[2] = {40, 20};
  Ermuedungsnachweis_Daten d = Platte(&mat.m, n, mo, 2);
  EXPECT_EQ(Calc_Ermuedungsnachweis(1, &d), 0);
  EXPECT_GT(d.sigma_c_o, d.sigma_c_u);
  EXPECT_GT(d.sigma_c_u, 0);
  // Simplified rule: E = σo/fcd,fat over g = 0.5 + 0.45 σu/fcd,fat.
  EXPECT_NEAR(d.ausnutzung_beton, (d.sigma_c_o / 15) / (0.5 + 0.45 * d.sigma_c_u / 15), 1e-9);
  EXPECT_GT(d.sigma_max_unten_0, d.sigma_min_unten_0);

  Material alt;
  alt.Din88();
  d = Platte(&alt.m, n, mo, 2);
  EXPECT_EQ(Calc_Ermuedungsnachweis(0, &d), 0);
  EXPECT_EQ(d.ausnutzung_beton, 0);
  EXPECT_EQ(d.sigma_c_o, 0);
  EXPECT_GT(d.sigma_max_unten_0, 0);
}

// Stirrups of 5 cm²/m in the rectangle 30 × 60 cm under V 200 and 100 kN
// (N = M = 0: d = h, z = 0.9·60 cm; EN 1992-1-1 recommended: cot θ 2.5, so
// tan θ = 0.4 and the lever (1/√0.4)·z): σsw = 1000·V/(lever·asw).
TEST(Ermuedung, StirrupStressRange) {
  Material mat;
  mat.En();
  const double n[2] = {0, 0}, mo[2] = {0, 0}, v[2] = {200, 100};
  Ermuedungsnachweis_Daten d = Platte(&mat.m, n, mo, 2);
  d.bw = 30, d.h = 60;
  d.v_werte = v;
  d.querkraft_pruefen = 1;
  d.beton_pruefen = 0;
  d.buegelstahl = 4;
  d.alpha = 90;
  d.asw = 5;
  d.delta_sigma_rsk_buegel = 100;
  EXPECT_EQ(Calc_Ermuedungsnachweis(1, &d), 0);
  const double hebel = 54 / std::sqrt(0.4);
  EXPECT_NEAR(d.sigma_sw_max, 1000 * 200 / (hebel * 5), 1e-6);
  EXPECT_NEAR(d.sigma_sw_min, 1000 * 100 / (hebel * 5), 1e-6);
  EXPECT_EQ(d.asw, 5) << "check mode";
  // Design: the stirrups grow by the range over its limit.
  d = Platte(&mat.m, n, mo, 2);
  d.bw = 30, d.h = 60;
  d.v_werte = v, d.querkraft_pruefen = 1, d.beton_pruefen = 0;
  d.buegelstahl = 4, d.alpha = 90, d.asw = 5, d.delta_sigma_rsk_buegel = 100;
  d.modus = 1;
  Calc_Ermuedungsnachweis(1, &d);
  const double r = 1000 * 100 / (hebel * 5) / 100;
  EXPECT_NEAR(d.asw, 5 * r, 1e-6);
  EXPECT_NEAR(d.sigma_sw_max - d.sigma_sw_min, 100, 1e-6);
}

}  // namespace swing_test
