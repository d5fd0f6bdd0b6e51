/*
 * Checks the stiffness, hole, washer and plate bearing rules against hand-calculated values and
 * the formulas of the codes. The slip modulus and hole area cases run their DIN 1052 expectations
 * first and then switch to EC5 through the fixture, so the order of the lines within a case
 * matters. The washer, drill-hole and bearing cases do not switch the mode.
 */
#include "Wendrat/steifigkeit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Wendrat/holzmodus.h"
#include "Wendrat/vmtabelle.h"
#include "nad/nadec5.h"

namespace steifigkeit_test {

class Steifigkeit : public ::testing::Test {
 protected:
  // Expectations placed after this call see EC5 factors and the mean density; those for DIN 1052
  // must stand before it.
  void Ec5() { Set_Aktiver_EC5_Parametersatz(&nad_); }
  // Both members are 60 thick and of class 5, so only the kind of fastener, its diameter and the
  // material kinds vary.
  double Kser(int art, int vorgebohrt, double d, int kind1 = 0, int kind2 = 0) {
    // C24 members: ρ_k 350.
    return Get_Kser(art, vorgebohrt, d, kind1, 5, 60, kind2, 5, 60, &material_);
  }
  EC5_Params nad_;
  Holz_Materialsatz material_;
};

// EN 1995-1-1 Table 7.1 with ρ_m = 1.2 ρ_k (EC5 mode): dowels ρ_m^1.5 d / 23;
// nails without pre-drilling ρ_m^1.5 d^0.8 / 30; staples, both legs,
// ρ_m^1.5 d^0.8 / 40. DIN 1052: ρ_k^1.5 d / 20, ρ_k^1.5 d^0.8 / 25.
TEST_F(Steifigkeit, SlipModulus) {
  const double r350 = std::pow(350.0, 1.5), r420 = std::pow(420.0, 1.5);
  EXPECT_NEAR(Kser(29, 0, 12), r350 * 12 / 20, 1e-9);
  // The literal backs up the formula above, which would repeat a wrong factor shared with the
  // code.
  EXPECT_NEAR(Kser(29, 0, 12), 3928.7, 0.1);  // 6547.9 · 12 / 20
  EXPECT_NEAR(Kser(0, 0, 4), r350 * std::pow(4.0, 0.8) / 25, 1e-9);  // 794
  EXPECT_NEAR(Kser(0, 0, 4), 794.0, 0.5);
  EXPECT_NEAR(Kser(0, 1, 4), r350 * 4 / 20, 1e-9) << "pre-drilled nails as dowels";
  EXPECT_NEAR(Kser(25, 0, 65), 0.6 * 350 * 65, 1e-9);
  Ec5();
  EXPECT_NEAR(Kser(29, 0, 12), r420 * 12 / 23, 1e-9);
  EXPECT_NEAR(Kser(29, 0, 12), 4490.8, 0.1);
  EXPECT_NEAR(Kser(1, 0, 1.5), r420 * std::pow(1.5, 0.8) / 40, 1e-9);
  EXPECT_NEAR(Kser(25, 0, 65), 420 * 65 / 2.0, 1e-9);
  EXPECT_NEAR(Kser(26, 0, 65), 0.375 * 420 * 65, 1e-9);
  // A kind outside every branch has no modulus.
  EXPECT_EQ(Kser(47, 0, 12), 0);
  // A steel plate: the timber density alone, the value doubled.
  EXPECT_NEAR(Kser(29, 0, 12, 12, 0), 2 * r420 * 12 / 23, 1e-9);
  // The plate as second member takes the other branch of the density choice and must give the same
  // value.
  EXPECT_NEAR(Kser(29, 0, 12, 0, 12), 2 * r420 * 12 / 23, 1e-9);
  // Two densities: their geometric mean (C24 350, C30 380).
  const double k = Get_Kser(29, 0, 12, 0, 5, 60, 0, 7, 60, &material_);
  // The mean is √(350 · 380) = 364.7, raised to 437.6, which gives about 4777 N/mm.
  EXPECT_NEAR(k, std::pow(1.2 * std::sqrt(350.0 * 380), 1.5) * 12 / 23, 1e-9);
}

TEST_F(Steifigkeit, HoleAreas) {
  EXPECT_EQ(Get_Lochflaeche(0, 4, 0, 0, 0, 0, 40), 0) << "nails need no hole";
  // Pre-drilling makes the same nail count: 0.9 · 4 · 40 = 144.
  EXPECT_NEAR(Get_Lochflaeche(0, 4, 0, 0, 1, 0, 40), 144, 1e-9);
  EXPECT_NEAR(Get_Lochflaeche(30, 16, 0, 0, 0, 0, 100), 1700, 1e-9);
  // A fitted bolt loses the 1 mm clearance, so 17 · 100 becomes 16 · 100.
  EXPECT_NEAR(Get_Lochflaeche(30, 16, 0, 0, 0, 1, 100), 1600, 1e-9);
  // Two legs of 8 mm: 1.8 · 8 · 10 = 144.
  EXPECT_NEAR(Get_Lochflaeche(1, 8, 0, 0, 0, 0, 10), 144, 1e-9);
  Ec5();
  // EC5 counts the full diameter, 4 · 40, without the factor 0.9.
  EXPECT_NEAR(Get_Lochflaeche(0, 4, 0, 0, 1, 0, 40), 160, 1e-9);
  EXPECT_EQ(Get_Lochflaeche(47, 4, 0, 0, 1, 0, 40), 0);
  // From the built-in bolt list: index 4 is 16 mm.
  double breite = 0;
  EXPECT_NEAR(Get_Lochflaeche_Tabelle(30, 4, 0, 0, 0, 100, &breite), 1700, 1e-9);
  EXPECT_EQ(breite, 17);
  // Row 3 of the dowel list is 12 mm, and a dowel hole has no clearance.
  EXPECT_NEAR(Get_Lochflaeche_Tabelle(29, 3, 0, 0, 0, 100, &breite), 1200, 1e-9);
  EXPECT_EQ(breite, 12);
}

TEST_F(Steifigkeit, WashersAndDrillHoles) {
  struct Fall {
    double d;
    int typ;
    // The cases include the closed bound 13, the gaps at 18 and 4.7, and the unknown type 4. Exact
    // comparison works because the table values are returned unchanged.
    double D;
  } faelle[] = {{16, 0, 56}, {18, 0, -1}, {13, 0, 44}, {4, 0, 20}, {4.7, 0, -1},
                {30, 0, 105}, {12, 1, 42}, {10, 2, 30}, {6, 3, 18}, {12, 4, -1}};
  for (const Fall& f : faelle) EXPECT_EQ(Get_Scheibendurchmesser(f.d, f.typ), f.D) << f.d << " " << f.typ;
  EXPECT_EQ(Get_Bohrlochdurchmesser(0, 8.05), 5);
  EXPECT_EQ(Get_Bohrlochdurchmesser(1, 8), 6);
  // 9 mm lies between the nominal sizes 8 and 10, too far from either.
  EXPECT_EQ(Get_Bohrlochdurchmesser(1, 9), -1);
}

// EN 1993-1-8 Table 3.4 at e1 = 1.2 d0, p1 = 2.2 d0, e2 = 1.2 d0:
// α_b = min(1.2 / 3, 2.2 / 3 - 1/4) = 0.4, k_1 = min(2.8 · 1.2 - 1.7, 2.5) =
// 1.66; F_b = k_1 α_b f_u d t.
TEST_F(Steifigkeit, PlateBearing) {
  double p1, e1, e2, p2;
  // A 16 mm bolt has d0 = 17, so p1 = 2.2 · 17 = 37.4.
  Get_Blech_Mindestabstaende(16, 0, &p1, &e1, &e2, &p2);
  EXPECT_NEAR(p1, 37.4, 1e-9);
  EXPECT_NEAR(e1, 20.4, 1e-9);
  EXPECT_NEAR(e2, 20.4, 1e-9);
  EXPECT_NEAR(p2, 40.8, 1e-9);
  // Fitted, d0 is 16 and p1 = 35.2; the null outputs must be accepted.
  Get_Blech_Mindestabstaende(16, 1, &p1, nullptr, nullptr, nullptr);
  EXPECT_NEAR(p1, 35.2, 1e-9);
  EXPECT_NEAR(Get_alpha_d_Blech(16, 0), 0.4, 1e-12);
  EXPECT_NEAR(Get_k1_Blech(16, 0), 1.66, 1e-12);
  double k1 = 0, ab = 0;
  EXPECT_NEAR(Get_Lochleibung_Blech(16, 10, 0, 360, 0, 0, &k1, &ab), 38246.4, 0.05);
  EXPECT_NEAR(k1, 1.66, 1e-12);
  EXPECT_NEAR(ab, 0.4, 1e-12);
  // Without d and t the result is a stress, 0.664 · 220 = 146.08.
  EXPECT_NEAR(Get_Lochleibung_Blech_Faktor(16, 0, 220, nullptr, nullptr), 1.66 * 0.4 * 220, 1e-9);
}

}  // namespace
