#include "material/heiss.h"

#include <gtest/gtest.h>

namespace heiss_test {

TEST(Heiss, ConcreteStrength) {
  // EN 1992-1-2 Table 3.1: kc(400) 0.75 / 0.85, kc(500) 0.60 / 0.74.
  EXPECT_NEAR(Get_Beton_Festigkeitsfaktor(0, 0, 0, 450), 0.675, 1e-12);
  EXPECT_NEAR(Get_Beton_Festigkeitsfaktor(1, 0, 0, 450), 0.795, 1e-12);
  EXPECT_DOUBLE_EQ(Get_Beton_Festigkeitsfaktor(0, 0, 0, 10), 1.0);
  EXPECT_DOUBLE_EQ(Get_Beton_Festigkeitsfaktor(0, 0, 0, 1300), 0.0);
  EXPECT_DOUBLE_EQ(Get_Beton_Festigkeitsfaktor(0, 4, 0, 450), 0.0) << "unknown class";
  // Table 6.1N class 2: 0.75 from 50 to 400 °C.
  EXPECT_DOUBLE_EQ(Get_Beton_Festigkeitsfaktor(0, 2, 0, 250), 0.75);
  // Figure 4.1 curve 1: (1600 - θ)/1500, (900 - θ)/625.
  struct Case {
    double theta, kc;
  } simplified[] = {{100, 1.0}, {400, 0.8}, {650, 0.4}, {900, 0.0}};
  for (const Case& c : simplified)
    EXPECT_NEAR(Get_Beton_Festigkeitsfaktor(0, 0, 2, c.theta), c.kc, 1e-12) << c.theta;
  // The ENV prestandard: siliceous 0.95 at 100 °C.
  EXPECT_DOUBLE_EQ(Get_Beton_Festigkeitsfaktor(0, 0, 1, 100), 0.95);

  const double* silicious = Get_Heiss_Tabelle(kHeissBetonSilikatEN);
  const double* class2 = Get_Heiss_Tabelle(kHeissHochfestKlasse2);
  struct Inverse {
    const double* table;
    double k, theta;
  } inverse[] = {{silicious, 0.675, 450}, {class2, 0.75, 400}, {class2, 1.0, 20},
                 {class2, 0.0, 1200},     {silicious, 1.5, 20}};
  for (const Inverse& c : inverse)
    EXPECT_NEAR(Get_Tabellentemperatur(c.table, c.k), c.theta, 1e-9) << c.k;
}

TEST(Heiss, ConcreteLawAndThermalStrain) {
  double kc, kt, e1, eu, eth;
  Get_Beton_Heiss_Faktoren(500, 0, 0, 0, &kc, &kt, &e1, &eu, &eth);
  // Table 3.1 at 500 °C: εc1 15 ‰, εcu1 32.5 ‰; kt = 1 - 400·0.002 (3.2.2.2).
  EXPECT_DOUBLE_EQ(kc, 0.6);
  EXPECT_NEAR(kt, 0.2, 1e-12);
  EXPECT_NEAR(e1, 15.0, 1e-12);
  EXPECT_NEAR(eu, 32.5, 1e-12);
  // 3.3.1(1): -1.8e-4 + 9e-6·500 + 2.3e-11·500³ = 7.195e-3.
  EXPECT_NEAR(eth, 7.195, 1e-9);
  Get_Beton_Heiss_Faktoren(700, 0, 0, 0, nullptr, &kt, nullptr, nullptr, nullptr);
  EXPECT_DOUBLE_EQ(kt, 0.0);
  // Calcareous: -1.2e-4 + 6e-6·500 + 1.4e-11·500³ = 4.63e-3; 12e-3 from 805.
  EXPECT_NEAR(Get_Beton_Waermedehnung(500, 1), 4.63e-3, 1e-12);
  EXPECT_DOUBLE_EQ(Get_Beton_Waermedehnung(900, 1), 12e-3);
  EXPECT_DOUBLE_EQ(Get_Beton_Waermedehnung(900, 0), 14e-3);
  EXPECT_DOUBLE_EQ(Get_Beton_Waermedehnung(10, 0), 0.0);
  EXPECT_DOUBLE_EQ(Calc_Stauchung_2Promille(3), -0.006);
  EXPECT_DOUBLE_EQ(Calc_Stauchung_2Promille(-3), 0.0);
}

TEST(Heiss, SteelLaw) {
  double fsy, fsp, es, eth;
  // EN 1992-1-2 Table 3.2a, hot rolled at 500 °C: 0.78, 0.36, 0.60.
  EXPECT_EQ(Get_Stahl_Heiss_Faktoren(500, 0, 0, 0, 0, &fsy, &fsp, &es, &eth), 0);
  EXPECT_DOUBLE_EQ(fsy, 0.78);
  EXPECT_DOUBLE_EQ(fsp, 0.36);
  EXPECT_DOUBLE_EQ(es, 0.60);
  // 3.4(1): -2.416e-4 + 1.2e-5·500 + 4e-9·500² = 6.7584e-3.
  EXPECT_NEAR(eth, 6.7584, 1e-9);
  // Cold worked at 400 °C: 0.94, 0.63, 0.56.
  Get_Stahl_Heiss_Faktoren(400, 1, 0, 0, 0, &fsy, &fsp, &es, nullptr);
  EXPECT_DOUBLE_EQ(fsy, 0.94);
  EXPECT_DOUBLE_EQ(fsp, 0.63);
  EXPECT_DOUBLE_EQ(es, 0.56);
  // Class X strength (Table 3.2b) only under EN; the ENV edition keeps class N.
  Get_Stahl_Heiss_Faktoren(400, 0, 0, 0, 1, &fsy, nullptr, nullptr, nullptr);
  EXPECT_DOUBLE_EQ(fsy, 0.7);
  Get_Stahl_Heiss_Faktoren(400, 0, 1, 0, 1, &fsy, nullptr, nullptr, nullptr);
  EXPECT_DOUBLE_EQ(fsy, 1.0);
  // Table 3.2b at 500 and 600 °C: fsy 0.47/0.30, fsp 0.51/0.18, Es 0.60/0.31
  // (proportional limit and modulus of class X under either edition).
  Get_Stahl_Heiss_Faktoren(500, 0, 0, 0, 1, &fsy, &fsp, &es, nullptr);
  EXPECT_DOUBLE_EQ(fsy, 0.47);
  EXPECT_DOUBLE_EQ(fsp, 0.51);
  EXPECT_DOUBLE_EQ(es, 0.60);
  Get_Stahl_Heiss_Faktoren(600, 0, 1, 0, 1, nullptr, &fsp, &es, nullptr);
  EXPECT_DOUBLE_EQ(fsp, 0.18);
  EXPECT_DOUBLE_EQ(es, 0.31);

  // Simplified curves (EN 1992-1-2 Figure 4.2a curve 1): 0.7 + 0.001·(400 -
  // θ) … ; both strength outputs get the value, Es still from the table.
  struct Case {
    int edition;
    double theta, f;
  } cases[] = {{0, 100, 1.0}, {0, 300, 0.8}, {0, 450, 0.635}, {0, 600, 0.335},
               {0, 900, 0.06}, {1, 300, 0.8}, {1, 500, 0.46},  {1, 925, 0.05}};
  for (const Case& c : cases) {
    EXPECT_EQ(Get_Stahl_Heiss_Faktoren(c.theta, 0, c.edition, 1, 0, &fsy, &fsp, &es, nullptr),
              c.edition);
    EXPECT_NEAR(fsy, c.f, 1e-12) << c.edition << " " << c.theta;
    EXPECT_DOUBLE_EQ(fsp, fsy);
  }

  // EN 1992-1-2 3.4(1): the thermal strain holds 11 ‰ from 750 to 860 °C and joins the linear
  // branch there: 1000·(2e-5·860 - 6.2e-3) = 11.
  struct Strain {
    double theta, eps;
  } strains[] = {{750, 11.0}, {800, 11.0}, {860, 11.0}, {1200, 17.8}, {1300, 19.8}};
  for (const Strain& s : strains) {
    Get_Stahl_Heiss_Faktoren(s.theta, 0, 0, 0, 0, nullptr, nullptr, nullptr, &eth);
    EXPECT_NEAR(eth, s.eps, 1e-9) << s.theta;
  }
  Get_Stahl_Heiss_Faktoren(749.999, 0, 0, 0, 0, nullptr, nullptr, nullptr, &eth);
  EXPECT_NEAR(eth, 1000 * (-2.416e-4 + 1.2e-5 * 750 + 4e-9 * 750 * 750), 1e-3);
}

}  // namespace
