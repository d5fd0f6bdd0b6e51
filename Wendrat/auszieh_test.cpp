/*
 * Checks the parameter, washer and penetration functions against values worked out by hand. Each
 * test that covers both codes states its DIN 1052 expectations first, because Ec5() switches the
 * mode for everything after it in that test. Diameters and thicknesses are chosen at or just
 * beyond the limits of the tables, so that a shifted limit shows up as a failure.
 */
#include "Wendrat/auszieh.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Wendrat/holzmodus.h"
#include "nad/nadec5.h"

namespace auszieh_test {

constexpr double kPi = 3.14159265358979323846;

class Auszieh : public ::testing::Test {
 protected:
  // EC5 mode; variant 0 switches the German annex rules off.
  void Ec5(int variante = 1) {
    // The variant is set before the parameter set is made active, so the tests never run with a
    // half-prepared set.
    nad_.variant = variante;
    Set_Aktiver_EC5_Parametersatz(&nad_);
  }
  // A member rather than a local of Ec5(), because its address is handed out and the object has to
  // outlive that call.
  EC5_Params nad_;
};

// Nails: f_ax,k = 20 · 10^-6 ρ_k² (EN 1995-1-1 (8.25)), 18 · 10^-6 in DIN
// 1052, ρ_k capped at 500; head pull-through 70 · 10^-6 ρ_k² ((8.26)), 60.
TEST_F(Auszieh, NailParameters) {
  // A density of 600 is capped at 500: 18 · 0.25 = 4.5 here, and 20 · 0.25 = 5 in the EC5 half.
  EXPECT_NEAR(Get_Ausziehparameter_Nagel(0, 0, 0, 0, 600), 4.5, 1e-12);
  EXPECT_NEAR(Get_Ausziehparameter_Nagel(1, 25, 0, 0, 350), 18e-6 * 350 * 350 * 0.3333333, 1e-12);
  // The pre-drilled flag is set as well, which must not matter in DIN 1052 mode.
  EXPECT_NEAR(Get_Ausziehparameter_Nagel(19, 0, 1, 1, 350), 40e-6 * 350 * 350 * 0.7, 1e-12)
      << "special nail in a reduced hole";
  EXPECT_NEAR(Get_Kopfdurchziehparameter_Nagel(0, 0, 350), 7.35, 1e-12);
  // Kind 36 is the third column of the second row and so takes the largest factor, 160.
  EXPECT_NEAR(Get_Kopfdurchziehparameter_Nagel(36, 0, 350), 160e-6 * 350 * 350, 1e-12);
  EXPECT_EQ(Get_Ausziehparameter_Nagel(29, 0, 0, 0, 350), 0);
  Ec5();
  EXPECT_NEAR(Get_Ausziehparameter_Nagel(0, 0, 0, 0, 600), 5, 1e-12);
  EXPECT_NEAR(Get_Ausziehparameter_Nagel(1, 25, 0, 0, 350), 20e-6 * 350 * 350 * 2 / 3, 1e-12);
  // Kind 17 is class 1; the same pre-drilled flag that was ignored above now gives 0.
  EXPECT_EQ(Get_Ausziehparameter_Nagel(17, 0, 1, 0, 350), 0) << "pre-drilled special nail";
  EXPECT_NEAR(Get_Kopfdurchziehparameter_Nagel(0, 0, 350), 8.575, 1e-12);
  EXPECT_NEAR(Get_Kopfdurchziehparameter_Nagel(0, 1, 350), 8.575 * 2 / 3, 1e-12);
  Ec5(0);
  EXPECT_EQ(Get_Ausziehparameter_Nagel(22, 0, 0, 0, 350), 0) << "third class, rules off";
  EXPECT_EQ(Get_Kopfdurchziehparameter_Nagel(16, 0, 350), 0);
}

TEST_F(Auszieh, ScrewParameters) {
  EXPECT_NEAR(Get_Ausziehparameter_Schraube(5, 0, 0, 350, 8), 70e-6 * 350 * 350, 1e-12);
  EXPECT_NEAR(Get_Ausziehparameter_Schraube(14, 0, 0, 350, 8), 80e-6 * 350 * 350, 1e-12);
  // An approved screw takes its table value, so the density of 350 leaves no trace in the 12.
  EXPECT_EQ(Get_Ausziehparameter_Schraube(12, 0, 0, 350, 8), 12);
  Ec5();
  // The same kind 14 gave 9.8 from the density formula in DIN 1052 mode and now comes from table
  // A.
  EXPECT_EQ(Get_Ausziehparameter_Schraube(14, 0, 0, 350, 8), 11);
  Ec5(0);
  EXPECT_EQ(Get_Ausziehparameter_Schraube(12, 0, 0, 350, 8), 0);
  // Each row holds a diameter and the expected values of table A and table B. 5.5 lies between two
  // bands of A, and 6 is the first diameter of the second step of B.
  struct Fall {
    double d, a, b;
  } faelle[] = {{4, 12, 14}, {5.5, 10, 14}, {6, 11.5, 12}, {8, 11, 12}, {10, 10, 11.5},
                {12, 10, 11}, {14, 10, 10}};
  for (const Fall& f : faelle) {
    EXPECT_EQ(Get_Ausziehparameter_Tabelle_A(f.d), f.a) << f.d;
    EXPECT_EQ(Get_Ausziehparameter_Tabelle_B(f.d), f.b) << f.d;
  }
}

// Head curves of the approvals: A 29 - x to 16 mm, 13 to 22, 16 + (16 - x)
// / 2 to 32; B 27 - x to 16, 11 + 0.2 (16 - x) to 32. Panel members of 12
// to 20 mm take 8; OSB below 8 mm nothing.
TEST_F(Auszieh, HeadPullThrough) {
  // A thickness of 40 lies above the range of the panel rules, so the bare curve is seen here.
  EXPECT_EQ(Get_fhead_C(12, 0, 16, 6, 0, 40, 0), 13);
  EXPECT_EQ(Get_fhead_C(12, 0, 32, 6, 0, 40, 0), 8);
  EXPECT_EQ(Get_fhead_C(12, 0, 32.5, 6, 0, 40, 0), 0);
  EXPECT_EQ(Get_fhead_C(11, 0, 16, 6, 0, 40, 0), 11) << "curve B";
  EXPECT_EQ(Get_fhead_C(11, 0, 16, 6, 20, 40, 0), 13) << "a washer: curve A";
  // The limit is 1.8 · 6 = 10.8; without it curve B would give 27 - 10 = 17.
  EXPECT_EQ(Get_fhead_C(11, 0, 10, 6, 0, 40, 0), 0) << "head below 1.8 d";
  EXPECT_EQ(Get_fhead_D(12, 0, 40, 6, 1, 40, 0), 8) << "x capped at 32";
  // The head of 20 mm starts at 10, and the 15 mm panel turns that into 8. At 7 mm the next line
  // gets 0.
  EXPECT_EQ(Get_fhead_A(20, 0, 8, 15, 4), 8);
  EXPECT_EQ(Get_fhead_A(20, 0, 8, 7, 4), 0);
  EXPECT_EQ(Get_fhead_A(15, 0, 8, 40, 0), 13);
  EXPECT_EQ(Get_fhead_A(15, 30, 8, 40, 0), 10) << "with a washer";
  EXPECT_EQ(Get_fhead_B(40, 8, 40, 0), 10);
  EXPECT_NEAR(Get_Kopfdurchziehparameter_Schraube(2, 0, 350, 40, 10, 0), 7.35, 1e-12);
  // The last argument picks the curve: 11 + 0.2 (16 - 20) = 10.2 on B, and the flat 13 on A in the
  // next line.
  EXPECT_NEAR(Get_Kopfdurchziehparameter_Schraube(11, 0, 350, 40, 20, 0), 10.2, 1e-12);
  EXPECT_NEAR(Get_Kopfdurchziehparameter_Schraube(11, 0, 350, 40, 20, 1), 13, 1e-12);
  EXPECT_NEAR(Get_Kopfdurchziehparameter_Schraube(12, 4, 600, 15, 20, 0), 8, 1e-12)
      << "80 · 380² 10^-6 in the panel, then the panel rule";
  EXPECT_EQ(Get_Kopfdurchziehparameter_Schraube(29, 0, 350, 40, 20, 0), 0);
}

TEST_F(Auszieh, WashersAndPenetration) {
  EXPECT_NEAR(Get_Scheibenflaeche(12, 44), kPi / 4 * (44 * 44 - 13 * 13), 1e-9);
  EXPECT_NEAR(Get_Scheibenflaeche_Dicke(12, 0, 3), kPi / 4 * (36 * 36 - 13 * 13), 1e-9);
  // 44 lies in the band from 43 to 45 and gives the listed area; 40 lies in no band and tests the
  // formula.
  EXPECT_EQ(Get_Scheibenflaeche_Norm(12, 44), 1550);
  EXPECT_NEAR(Get_Scheibenflaeche_Norm(12, 40),
              40 * (8 + kPi / 4 * 40) - kPi / 4 * 14 * 14, 1e-9);
  Ec5();
  EXPECT_NEAR(Get_Scheibenflaeche_Norm(12, 44), 3 * kPi / 4 * (44 * 44 - 14 * 14), 1e-9);
  // With d = 4 the limits 14 d, 10 d and 7 d are 56, 40 and 28. The last row lies below 4 d = 16
  // with the flag set: 0.5 · 8 / 16 = 0.25.
  struct Fall {
    double t;
    int flag;
    double f;
  } faelle[] = {{56.1, 0, 1},   {40, 0, 0.85},      {48, 0, 0.85 + 0.15 * 8 / 16},
                {28, 0, 0.7},   {20, 0, 0.5},       {20, 1, 0.5 + 0.2 * 4 / 12},
                {8, 1, 0.25}};
  for (const Fall& f : faelle) EXPECT_NEAR(Get_Eindringfaktor(4, f.t, f.flag), f.f, 1e-12) << f.t;
}

}  // namespace
