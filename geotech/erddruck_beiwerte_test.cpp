#include "geotech/erddruck_beiwerte.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/vukstate.h"

namespace erddruck_beiwerte_test {

constexpr double kPi = 3.14159265358979323846;

// Hand values: Müller-Breslau (DIN 4085 Gl.(7)) with cos²30 = 0.75,
//   active (0,0,20,30): 0.75 / (1 + √(sin50·sin30/cos20))² = 0.27938,
//   active (0,10,20,30): 0.75 / (1 + √(sin50·sin20/(cos20·cos10)))² = 0.31952,
//   passive (0,0,10,30): 0.75 / (1 - √(sin40·sin30/cos10))² = 4.0804,
//   passive (0,0,21.667,32.5) (δp = 2/3 φ): 7.1518.
TEST(Erddruckbeiwerte, CoulombAgainstHandValues) {
  struct Row {
    const char* name;
    int active;
    double alpha, beta, delta, phi, k;
  };
  const Row rows[] = {
      {"active plain", 1, 0, 0, 0, 30, 1.0 / 3.0},
      {"passive plain", 0, 0, 0, 0, 30, 3.0},
      {"active delta 20", 1, 0, 0, 20, 30, 0.27938},
      {"active slope 10", 1, 0, 10, 20, 30, 0.31952},
      {"passive delta 10", 0, 0, 0, 10, 30, 4.0804},
      {"passive delta sign ignored", 0, 0, 0, -10, 30, 4.0804},
      {"passive 32.5, 2/3 phi", 0, 0, 0, 32.5 * 2 / 3, 32.5, 7.1518},
  };
  for (const Row& r : rows) {
    Set_Quelle_Stelle(2, "");
    EXPECT_NEAR(Calc_Kgh_Coulomb(r.active, r.alpha, r.beta, r.delta, r.phi), r.k, 5e-5) << r.name;
    EXPECT_STREQ(Get_Quelle_Stelle(2), "Abschn. 6.2.1, Gl.(7) (Ansatz nach Müller-Breslau)") << r.name;
    EXPECT_STREQ(Get_Quelle_Werk(2), "DIN 4085: Baugrund, Berechnung des Erddrucks, August 2017");
  }
  // Slip planes: 45 ± φ/2 without friction; with δ 20 (hand): 30 +
  // atan(1/(tan30 + √(sin50/(0.5·cos20))/cos30)) = 55.98°.
  EXPECT_NEAR(Calc_Gleitflaechenwinkel(1, 0, 0, 0, 30), 60.0, 1e-9);
  EXPECT_NEAR(Calc_Gleitflaechenwinkel(0, 0, 0, 0, 30), 30.0, 1e-9);
  EXPECT_NEAR(Calc_Gleitflaechenwinkel(1, 0, 0, 20, 30), 55.98, 0.005);
}

TEST(Erddruckbeiwerte, CurvedHandbookAndCohesion) {
  struct Row {
    const char* name;
    double value, expected, tolerance;
  };
  // Gl.(41): 3 · (1 + 0.53·0.34907)^(0.26 + 5.96·0.5236) · cos20 =
  // 3 · 1.18500^3.38065 · 0.93969 = 5.0041; Gl.(43) plain: 2·(3-1)·cot30.
  // Gl.(10): 2 cos30 cos20 / (1 + sin50) = 0.9216, 2 cos30 / 1.5 = 1.1547.
  const Row rows[] = {
      {"Kpgh curved plain", Calc_Kpgh_Gekruemmt(0, 0, 0, 30), 3.0, 1e-12},
      {"Kpph curved plain", Calc_Kpph_Gekruemmt(0, 0, 0, 30), 3.0, 1e-12},
      {"Kpgh curved delta 20", Calc_Kpgh_Gekruemmt(0, 0, 20, 30), 5.0041, 5e-5},
      {"Kpgh curved 32.5", Calc_Kpgh_Gekruemmt(0, 0, 32.5 * 2 / 3, 32.5), 6.0044, 5e-5},
      {"Kpgh curved phi 0 = cos(alpha+|delta|)", Calc_Kpgh_Gekruemmt(5, 0, 10, 0), std::cos(15 * kPi / 180), 1e-12},
      {"Kpch curved plain", Calc_Kpch_Gekruemmt(0, 0, 0, 30), 2 * std::sqrt(3.0), 1e-12},
      {"Kpgh handbook delta 0", Calc_Kpgh_Baugrube(0, 30), 3.0, 1e-9},
      {"Kpgh handbook delta 20", Calc_Kpgh_Baugrube(20, 30), 4.6548, 5e-5},
      {"Kch active delta 20", Calc_Kch(1, 0, 0, 20, 30, 30, 1), 0.9216, 5e-5},
      {"Kch active delta 0", Calc_Kch(1, 0, 0, 0, 30, 30, 1), 1.1547, 5e-5},
      {"Kch passive plane", Calc_Kch(0, 0, 0, 0, 30, 1000, 1), 2 * std::cos(kPi / 6) / 0.5, 1e-9},
      {"Kch passive curved", Calc_Kch(0, 0, 0, 0, 30, 30, 1), 2 * std::sqrt(3.0), 1e-9},
      // Denominator 1 - sin(90°) vanishes at 4 decimals.
      {"Kch vanishing denominator", Calc_Kch(0, 0, 0, 0, 90, 1000, 1), 0.0, 0.0},
      // Gl.(17): cos20 · cos25.98 / cos5.98 = 0.8493.
      {"Kah line load", Calc_Kah_Linienlast(0, 0, 0, 20, 30), 0.8493, 5e-5},
      // Gl.(9) on level ground equals Gl.(7).
      {"Kaph", Calc_Kaph(1, 0, 0, 20, 30), 0.27938, 5e-5},
  };
  for (const Row& r : rows) EXPECT_NEAR(r.value, r.expected, r.tolerance) << r.name;
  Calc_Kah_Linienlast(0, 0, 0, 20, 30);
  EXPECT_STREQ(Get_Quelle_Stelle(7), "Abschn. 6.2.8, Gl.(17)");
}

TEST(Erddruckbeiwerte, TableCellsAndInterpolation) {
  // Cells of "Tafel 241.2" at φ 30: rows δ/φ = -1, -2/3, -1/3.
  EXPECT_NEAR(Calc_Kph_Tafel(-30, 30), 5.56, 1e-9);
  EXPECT_NEAR(Calc_Kph_Tafel(20, 30), 5.17, 1e-9);
  EXPECT_NEAR(Calc_Kph_Tafel(10, 30), 4.09, 1e-9);
  // Half-way between rows -1 and -2/3, and between columns 30 and 32.5.
  EXPECT_NEAR(Calc_Kph_Tafel(25, 30), (5.56 + 5.17) / 2, 1e-9);
  EXPECT_NEAR(Calc_Kph_Tafel(31.25, 31.25), (5.56 + 6.77) / 2, 1e-9);
  EXPECT_STREQ(Get_Quelle_Stelle(2), "Tafel 241.2");
  EXPECT_STREQ(Get_Quelle_Werk(2), "N.N.: Grundbau, T.1, 18.Aufl.");
}

TEST(Erddruckbeiwerte, AtRestByEdition) {
  struct Row {
    const char* name;
    int edition;
    double alpha, beta, delta, phi, k, inclination;
    const char* stelle;
  };
  const Row rows[] = {
      {"2011 plain", 0, 0, 0, 0, 30, 0.5, 0, "Abschn. 6.4.1, Gl.(52)"},
      {"2011 phi 35", 0, 0, 0, 0, 35, 1 - std::sin(35 * kPi / 180), 0, "Abschn. 6.4.1, Gl.(52)"},
      {"2011 phi 90", 0, 0, 0, 0, 90, 0.0, 0, "Abschn. 6.4.1, Gl.(52)"},
      // A clay layer: the 0/0 form takes its limit 1.
      {"2011 phi 0", 0, 0, 0, 0, 0, 1.0, 0, "Abschn. 6.4.1, Gl.(52)"},
      {"2017 plain", 2017, 0, 0, 20, 30, 0.5, 0, "Abschn. 8.1, Gl.(55)"},
      // 0.5 + (0.75 - 0.5) · (±10/30).
      {"2017 rising", 2017, 0, 10, 0, 30, 0.58333, 10, "Abschn. 8.1.1, Gl.(55 und 60)"},
      {"2017 falling", 2017, 0, -10, 0, 30, 0.41667, -10, "Abschn. 2.1, Gl.(2132)"},
      {"2017 phi 0", 2017, 0, 0, 0, 0, 1.0, 0, "Abschn. 8.1, Gl.(55)"},
      {"2017 phi 0 falling", 2017, 0, -10, 0, 0, 1 - 10 * kPi / 180, -10, "Abschn. 2.1, Gl.(2132)"},
  };
  for (const Row& r : rows) {
    double inclination = -99;
    const double k = Calc_K0gh(r.edition, r.alpha, r.beta, r.delta, r.phi, &inclination);
    EXPECT_NEAR(k, r.k, 5e-6) << r.name;
    EXPECT_NEAR(inclination, r.inclination, 1e-12) << r.name;
    EXPECT_STREQ(Get_Quelle_Stelle(1), r.stelle) << r.name;
  }
  // The inclined section plane: a vertical wall on level ground is the
  // plain at-rest value; the inclined wall never gives NaN at φ 0.
  double incl = -1;
  EXPECT_NEAR(Calc_K0_Geneigt(0, 0, 30, &incl), 0.5, 1e-12);
  EXPECT_NEAR(incl, 0.0, 1e-12);
  EXPECT_TRUE(std::isfinite(Calc_K0gh(2017, 5, 0, 0, 0, nullptr)));
  EXPECT_STREQ(Get_Quelle_Stelle(1), "S.103-118");
}

TEST(Erddruckbeiwerte, MobilisedCoefficient) {
  // Blend: halfway between 0.5 and 1/3; t rounded at 3 decimals.
  double rest = 0.5;
  EXPECT_NEAR(Blend_Erddruckbeiwert(0, &rest, 1.0 / 3.0, 0.5), 0.41667, 5e-6);
  EXPECT_EQ(Blend_Erddruckbeiwert(0, &rest, 1.0 / 3.0, 0.0004), 0.5);
  EXPECT_EQ(Blend_Erddruckbeiwert(0, &rest, 1.0 / 3.0, 0.9996), 1.0 / 3.0);
  rest = 0.2;
  EXPECT_EQ(Blend_Erddruckbeiwert(1, &rest, 0.3, 0.0), 0.3) << "raised to the limit";

  struct Row {
    const char* name;
    int active;
    double t, delta, phi, phi_curved;
    int method;
    double k_cal, k_limit, k_rest;
  };
  const double d = 32.5 * 2 / 3, k0 = 1 - std::sin(32.5 * kPi / 180);
  const double h30 = Calc_Kpgh_Baugrube(27.5, 32.5) * 30 / 27.5;
  // The 2011 at-rest form takes δ as passed: with δ -30 its inclination is
  // -30° and K_0 = V / (1 + √V tan(-30°)), V = 1 - sin 32.5°.
  const double k0_minus30 = k0 / (1 - std::sqrt(k0) * std::tan(kPi / 6));
  const Row rows[] = {
      {"passive plane", 0, 1, d, 32.5, 1000, 1, 7.1518, 7.1518, k0},
      {"passive curved", 0, 1, d, 32.5, 30, 1, 6.0044, 6.0044, k0},
      {"passive at rest", 0, 0, d, 32.5, 30, 1, k0, 6.0044, k0},
      {"passive halfway", 0, 0.5, d, 32.5, 30, 1, (k0 + 6.0044) / 2, 6.0044, k0},
      {"passive table", 0, 1, 20, 30, 30, 0, 5.17, 5.17, 0.5},
      {"passive handbook", 0, 1, 20, 30, 30, 2, 4.6548, 4.6548, 0.5},
      // Method 3: δ below -27.5 scaled by |δ|/27.5.
      {"passive handbook limited", 0, 1, -30, 32.5, 30, 3, h30, h30, k0_minus30},
      // Active at rest never below active: K_0 0.5 > 0.279 stays.
      {"active at rest", 1, 0, 20, 30, 30, 1, 0.5, 0.27938, 0.5},
      {"active", 1, 1, 20, 30, 30, 1, 0.27938, 0.27938, 0.5},
  };
  for (const Row& r : rows) {
    double k_limit = 0, k_rest = 0;
    const double k = Calc_Kgh_Mobilisiert(0, r.active, 'g', r.t, 0, 0, r.delta, r.phi, r.phi_curved,
                                          r.method, &k_limit, &k_rest, nullptr);
    EXPECT_NEAR(k, r.k_cal, 5e-5) << r.name;
    EXPECT_NEAR(k_limit, r.k_limit, 5e-5) << r.name;
    EXPECT_NEAR(k_rest, r.k_rest, 5e-5) << r.name;
  }
  // An inclined wall scales the table and handbook values by the
  // inclination effect of Gl.(41), which is then entry 2.
  double k_limit = 0, k_rest = 0;
  Calc_Kgh_Mobilisiert(0, 0, 'g', 1, 5, 0, 20, 30, 30, 0, &k_limit, &k_rest, nullptr);
  EXPECT_NEAR(k_limit, 5.17 * Calc_Kpgh_Gekruemmt(5, 0, 20, 30) / Calc_Kpgh_Gekruemmt(0, 0, 20, 30), 1e-9);
  Calc_Kgh_Mobilisiert(0, 0, 'g', 1, 5, 0, 20, 30, 30, 0, &k_limit, &k_rest, nullptr);
  EXPECT_STREQ(Get_Quelle_Stelle(2), "Abschn. 7.1, Gl.(41)");
}

TEST(Erddruckbeiwerte, ReferenceEntries) {
  Reset_All_State();
  for (int e = 1; e <= 7; ++e) EXPECT_STREQ(Get_Quelle_Stelle(e), "") << e;
  Calc_K0ph(2017, 0, 0, 0, 30);
  EXPECT_STREQ(Get_Quelle_Stelle(4), "Abschn. 8.2");
  EXPECT_STREQ(Get_Quelle_Stelle(1), "Abschn. 8.1, Gl.(55)");
  Clear_Erddruck_Quellen_4_7();
  EXPECT_STREQ(Get_Quelle_Stelle(4), "");
  EXPECT_STREQ(Get_Quelle_Stelle(1), "Abschn. 8.1, Gl.(55)");
  Clear_Erddruck_Quellen_1_2();
  EXPECT_STREQ(Get_Quelle_Werk(1), "");
  // Texts are cut to their buffers; other entry numbers are ignored.
  Set_Quelle_Werk(6, std::string(200, 'x').c_str());
  EXPECT_EQ(std::string(Get_Quelle_Werk(6)).size(), 129u);
  Set_Quelle_Stelle(8, "nothing");
  EXPECT_STREQ(Get_Quelle_Stelle(8), "");
  Reset_All_State();
}

}  // namespace erddruck_beiwerte_test
