/*
 * Checks the compression resistance of screws against hand-calculated values, and the copying of
 * user-described screws into the main fields. Schraube builds the common input record; each
 * buckling test changes what it needs and reads the result record that the calculation fills. The
 * active steel set is shared state outside the records, so the partial factor of the steel depends
 * on whether a set was activated before the call.
 */
#include "Wendrat/knicken.h"

#include <gtest/gtest.h>

#include <cmath>

#include "nad/nadec3.h"
#include "Wendrat/holzmodus.h"

namespace knicken_test {

// A screw at 90° in C24 (ρ_k 350) of the approvals' buckling rule.
Connection_Data Schraube(double d, double d1) {
  Connection_Data c;
  c.art = 13;
  c.d = d;
  c.d1 = d1;
  c.gewindelaenge = 100;
  c.epsilon = 90;
  c.material1 = c.material2 = 0;
  c.klasse1 = c.klasse2 = 5;
  c.t1 = 40;
  c.t2 = 120;
  c.gammaM1 = c.gammaM2 = 1.3;
  return c;
}

// d 8, d1 5.4, ε 90°, ρ 350: F_c,ax,k = f_ax,k l_ef d = 12 · 80 · 8;
// c_h = (0.19 + 0.012 · 8) 350 = 100.1, I = π 5.4⁴ / 64 = 41.74 mm⁴,
// N_ki = sqrt(100.1 · 210 000 · 41.74) = 29 621 N, N_pl = π/4 5.4² 1000 =
// 22 902 N, λ_k² = 0.7732, k = 0.5 (1 + 0.49 (0.8793 - 0.2) + 0.7732) =
// 1.0530, κ_c = 1 / (1.0530 + sqrt(1.0530² - 0.7732)) = 0.6126.
TEST(Knicken, ScrewUnderCompression) {
  Connection_Result r;
  // The design values are scaled by these, so they are set before the call.
  r.kmod_1 = r.kmod_2 = 0.8;
  EXPECT_EQ(Calc_Schraube_Knicken(Schraube(8, 5.4), 80, &r), 0);
  EXPECT_NEAR(r.F_ci_k, 12 * 80 * 8, 1e-9);
  EXPECT_EQ(r.f_ax_k_c, 12);
  EXPECT_NEAR(r.f_ax_d_c, 0.8 * 12 / 1.3, 1e-12);
  EXPECT_NEAR(r.F_ci_d, 0.8 * 12 / 1.3 * 80 * 8, 1e-9);
  EXPECT_NEAR(r.N_ki_k, 29621, 1);
  EXPECT_NEAR(r.N_pl_k, 22902, 1);
  EXPECT_NEAR(r.kappa_c, 0.6126, 1e-4);
  // The wide tolerance covers κ_c rounded to four digits: 0.00005 · 22 902 is already 1.1 N.
  EXPECT_NEAR(r.F_ki_k, 0.6126 * 22902, 3);
  EXPECT_EQ(r.gamma_M1_s, 1.1);
  EXPECT_NEAR(r.N_pl_d, r.N_pl_k / 1.1, 1e-9);
  EXPECT_EQ(r.F_c_k, std::min(r.F_ki_k, r.F_ci_k));
  // Here 14 030 N of buckling stands against 7 680 N of pressing in, so the flag is 0.
  EXPECT_EQ(r.buckling_k, r.F_ki_k <= r.F_ci_k ? 1 : 0);
  EXPECT_EQ(r.E_s, 210000);

  // The table lookup tolerates a hair above 8 mm; at 8.01 the next, lower value applies.
  Calc_Schraube_Knicken(Schraube(8.0005, 5.4), 80, &r);
  EXPECT_EQ(r.f_ax_k_c, 12);
  Calc_Schraube_Knicken(Schraube(8.01, 5.4), 80, &r);
  EXPECT_EQ(r.f_ax_k_c, 11.5);
  // Stainless steel: f_y,k 500.
  Connection_Data c = Schraube(8, 5.4);
  c.edelstahl = 1;
  Calc_Schraube_Knicken(c, 80, &r);
  EXPECT_NEAR(r.N_pl_k, 22902 / 2.0, 1);
  // The annex's γ_M1.
  EC3_1_Params stahl;
  stahl.gamma_m1 = 1.25;
  Set_Aktive_Stahlparameter(&stahl, nullptr);
  Calc_Schraube_Knicken(Schraube(8, 5.4), 80, &r);
  EXPECT_EQ(r.gamma_M1_s, 1.25);
}

// A stiff bedding (d 30 beside a plate of 78 500 kg/m³): λ_k² = 0.037 < 0.04.
TEST(Knicken, StiffBeddingDoesNotBuckle) {
  // λ_k is about 0.193, just under the limit of 0.2 up to which no reduction applies.
  Connection_Data c = Schraube(30, 20);
  c.material1 = 12;
  Connection_Result r;
  Calc_Schraube_Knicken(c, 80, &r);
  EXPECT_LT(r.lambda_k * r.lambda_k, 0.04);
  EXPECT_EQ(r.kappa_c, 1);
}

TEST(Knicken, UserScrewTakeover) {
  Connection_Data c;
  c.art = 44;
  // Supplies the dimensions that the test does not set itself, such as the core diameter 5 and the
  // washer diameter 28 expected below.
  Init_Schraube_Benutzer(44, &c.schraube44);
  c.schraube44.d = 10;
  c.schraube44.winkel = 60;
  c.schraube44.edelstahl = 1;
  Uebernehme_Schraube43(&c);
  EXPECT_EQ(c.d, 0) << "kind 44 is not taken over as 43";
  Uebernehme_Schraube44(&c);
  EXPECT_EQ(c.d, 10);
  EXPECT_EQ(c.d1, 5);
  EXPECT_EQ(c.dk, 10);
  EXPECT_EQ(c.laenge, 100);
  EXPECT_EQ(c.gewindelaenge, 20);
  EXPECT_EQ(c.epsilon, 60);
  EXPECT_EQ(c.edelstahl, 1);
  EXPECT_EQ(c.d_scheibe, -1) << "no washer";
  c.schraube44.scheibe = 1;
  Uebernehme_Schraube44(&c);
  EXPECT_EQ(c.d_scheibe, 28);
  EXPECT_EQ(Uebernehme_Schraube44(nullptr), nullptr);
}

}  // namespace
