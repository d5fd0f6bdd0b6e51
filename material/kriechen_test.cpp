#include "material/kriechen.h"

#include <gtest/gtest.h>

#include <cmath>

#include "material/stbmat.h"

namespace kriechen_test {

TEST(Kriechen, StrengthDevelopment) {
  // EN 1992-1-1 (3.2): βcc(t) = exp(s (1 - (28/t)^0.5)).
  for (int norm : {1, 4, 21}) {
    Set_Stbmat_Norm(norm);
    EXPECT_DOUBLE_EQ(Calc_Beta_cc(0, 28), 1.0) << norm;
  }
  Set_Stbmat_Norm(4);
  EXPECT_NEAR(Calc_Beta_cc(0, 7), std::exp(-0.20), 1e-12);
  EXPECT_NEAR(Calc_Beta_cc(2, 7), std::exp(-0.25), 1e-12);  // class N: s 0.25
  EXPECT_NEAR(Calc_Beta_cc(5, 7), std::exp(-0.38), 1e-12);  // class R: s 0.38
  Set_Stbmat_Norm(1);
  EXPECT_NEAR(Calc_Beta_cc(5, 7), std::exp(-0.20), 1e-12);
}

TEST(Kriechen, CreepCoefficient) {
  // EN 1992-1-1 Annex B, C30/37 (fcm 38), RH 50 %, h0 200 mm, t0 28 d,
  // t 70 years, cement 42.5 N (α 0):
  //   α1 = (35/38)^0.7, α2 = (35/38)^0.2, α3 = (35/38)^0.5
  //   φRH = [1 + 0.5/(0.1·200^(1/3))·α1]·α2 = 1.77768
  //   β(fcm) = 16.76/√38 = 2.71883 (the DIN 1045-1 constant; EN prints 16.8)
  //   β(t0) = 1/(0.1 + 28^0.2) = 0.488450
  //   βH = 1.5·(1 + 0.6^18)·200 + 250·α3 = 539.959, βc(25550) = 0.993739
  //   φ = 2.34600
  EXPECT_NEAR(Calc_Kriechzahl(50, 2, 200, 28, 25550, 38), 2.34600, 5e-5);
  // Cement 42.5 R (α 1), t0 7: t0,adj = 7·(9/(2 + 7^1.2) + 1) = 12.1093,
  // φ = 2.74968.
  EXPECT_NEAR(Calc_Kriechzahl(50, 3, 200, 7, 25550, 38), 2.74968, 5e-5);
  // RH 100: φRH = α2 = 0.983687, βH at its limit 1500·α3 = 1439.57,
  // φ = 1.28502.
  EXPECT_NEAR(Calc_Kriechzahl(100, 2, 200, 28, 25550, 38), 1.28502, 5e-5);
  EXPECT_DOUBLE_EQ(Calc_Kriechzahl(50, 2, 0, 28, 25550, 38), 0.0);
  EXPECT_DOUBLE_EQ(Calc_Kriechzahl(50, 2, 200, 28, 25550, 0), 0.0);
}

TEST(Kriechen, ShrinkageEn) {
  Set_Stbmat_Norm(4);
  // Drying only (fck 10), h0 100 (kh 1.0), t → ∞: εcd,0 of EN 1992-1-1
  // Table 3.2, cement class N: 20/25 at RH 80 0.30 ‰, 40/50 at RH 60 0.38 ‰,
  // 20/25 at RH 40 0.58 ‰.
  struct Case {
    double fcm, rh, table;
  } cases[] = {{28, 80, 0.30}, {48, 60, 0.38}, {28, 40, 0.58}};
  for (const Case& c : cases) {
    const double eps = Calc_Schwinddehnung(c.rh, 2, 100, 0, 1e9, c.fcm, 10);
    EXPECT_NEAR(std::round(-eps * 100) / 100, c.table, 1e-9) << c.fcm << " " << c.rh;
  }
  // C30/37, RH 50, h0 200 (kh 0.85), 70 years, class N:
  //   εca = 2.5·20·(1 - exp(-0.2·√25550))·1e-3 = 0.0500 ‰
  //   εcd,0 = 0.85·660·exp(-0.12·3.8)·1.55·(1 - 0.125) = 482.241e-6
  //   βds = 25550/(25550 + 0.04·200^1.5), εcd = 0.85·βds·0.482241 = 0.408098
  EXPECT_NEAR(Calc_Schwinddehnung(50, 2, 200, 0, 25550, 38, 30), -0.458098, 5e-6);
  // kh 0.7 above 500 mm.
  const double big = Calc_Schwinddehnung(50, 2, 600, 0, 1e12, 38, 10);
  const double small = Calc_Schwinddehnung(50, 2, 100, 0, 1e12, 38, 10);
  EXPECT_NEAR(big / small, 0.7, 1e-6);
  EXPECT_DOUBLE_EQ(Calc_Schwinddehnung(50, 2, 0, 0, 25550, 38, 30), 0.0);
}

TEST(Kriechen, ShrinkageDin) {
  Set_Stbmat_Norm(1);
  // DIN 1045-1 9.1.4 (Model Code 1990), class N (αas 700, αds1 4, αds2 0.12):
  //   εcas = 700·(38/98)^2.5·1e-3·(1 - exp(-0.2·√25550)) = 0.0655378 ‰
  //   εcds = 660e-3·exp(-0.12·3.8)·1.55·0.875·√(25550/(350·4 + 25550))
  //        = 0.552410 ‰
  EXPECT_NEAR(Calc_Schwinddehnung(50, 2, 200, 0, 25550, 38, 30), -0.617948, 5e-6);
  // RH 99 ≥ 99·βs1 (βs1 = (35/40)^0.1 < 1): βRH 0.25 (swelling stands for
  // no drying); 0.25/(1.55·(1 - 0.99³)) times the drying at RH 99.
  const double wet = Calc_Schwinddehnung(99, 2, 200, 0, 25550, 40, 30);
  const double eca = 700 * std::pow(40.0 / 100.0, 2.5) * 1e-3 * (1 - std::exp(-0.2 * std::sqrt(25550.0)));
  const double ecd = 660e-3 * std::exp(-0.12 * 4.0) * 0.25 * std::sqrt(25550.0 / (1400 + 25550));
  EXPECT_NEAR(wet, -eca - ecd, 1e-9);
}

}  // namespace
