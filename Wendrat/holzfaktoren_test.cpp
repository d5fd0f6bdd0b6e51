#include "Wendrat/holzfaktoren.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Wendrat/holzmodus.h"
#include "nad/nadec3.h"
#include "nad/nadec5.h"

namespace holzfaktoren_test {

class HolzFaktoren : public ::testing::Test {
 protected:
  void Ec5() { Set_Aktiver_EC5_Parametersatz(&nad_); }
  EC5_Params nad_;
};

TEST_F(HolzFaktoren, PartialFactorsByMaterial) {
  for (int kind : {-13, 0, 5, 12, 16, 20, 99}) {
    EXPECT_EQ(Get_GammaM_Material(kind, 0, 0), 1.3) << kind;
    EXPECT_EQ(Get_GammaM_Material(kind, 0, 1), 1.0) << kind;
  }
  // Distinct values show which annex factor each kind takes.
  nad_.gamma_m_solid = 1.31;
  nad_.gamma_m_glulam = 1.32;
  nad_.gamma_m_lvl = 1.33;
  nad_.gamma_m_gypsum = 1.34;
  nad_.gamma_m_particle = 1.35;
  nad_.gamma_m_hard_fibre = 1.36;
  nad_.gamma_m_medium_fibre = 1.37;
  nad_.gamma_m_mdf = 1.38;
  nad_.gamma_m_steel = 1.39;
  nad_.gamma_m_accidental = 1.05;
  Ec5();
  struct Fall {
    int kind, variante;
    double gamma;
  } faelle[] = {{0, 0, 1.31},  {1, 0, 1.31}, {2, 0, 1.32}, {11, 0, 1.32}, {-12, 0, 1.32},
                {19, 0, 1.32}, {4, 0, 1.33}, {6, 0, 1.33}, {5, 0, 1.34},  {9, 0, 1.34},
                {7, 0, 1.35},  {8, 0, 1.36}, {8, 1, 1.37}, {8, 2, 1.38},  {12, 0, 1.39},
                {16, 0, 1.25}, {20, 0, 1.3}, {13, 0, 0},   {14, 0, 0},    {-10, 0, 0}};
  for (const Fall& f : faelle)
    EXPECT_EQ(Get_GammaM_Material(f.kind, f.variante, 0), f.gamma) << f.kind << " " << f.variante;
  EXPECT_EQ(Get_GammaM_Material(0, 0, 1), 1.05);
  EC3_1_Params aluminium;
  aluminium.gamma_m2 = 1.2;
  Set_Aktive_Stahlparameter(nullptr, &aluminium);
  EXPECT_EQ(Get_GammaM_Material(16, 0, 0), 1.2);
}

TEST_F(HolzFaktoren, SizeFactors) {
  EXPECT_EQ(Get_kh_DIN(300), 1.1) << "2^0.14 = 1.102";
  EXPECT_EQ(Get_kh_DIN(600), 1);
  EXPECT_EQ(Get_kh_DIN(1), 1);
  EXPECT_NEAR(Get_kh_DIN(500), std::pow(1.2, 0.14), 1e-12);
  EXPECT_NEAR(Get_kh(0, 5, 100), std::pow(1.5, 0.2), 1e-12);  // 1.0845
  EXPECT_EQ(Get_kh(0, 5, 160), 1);
  EXPECT_EQ(Get_kh(1, 5, 100), 1) << "D70, 900 kg/m³";
  EXPECT_NEAR(Get_kh(3, 0, 300), std::pow(2.0, 0.1), 1e-12);
  EXPECT_NEAR(Get_kh(17, 0, 10), 1.1, 1e-12);
  EXPECT_EQ(Get_kh(4, 0, 10), 1);
}

// C24 with E_0,05 7400 and f_c,0,k 21 N/mm², β_c 0.2 (EN 1995-1-1 6.3.2):
// λ 100 gives λ_rel = 100/π sqrt(21/7400) = 1.6957, k = 2.0772,
// k_c = 0.3052.
TEST_F(HolzFaktoren, BucklingFactor) {
  double i, lambda, lambda_rel, k;
  const double kc = Get_kc(7400, 21, 0.2, 100 * 0.289 * 150, 150, &i, &lambda, &lambda_rel, &k);
  EXPECT_NEAR(i, 43.35, 1e-9);
  EXPECT_NEAR(lambda, 100, 1e-9);
  EXPECT_NEAR(lambda_rel, 1.6957, 1e-4);
  EXPECT_NEAR(k, 2.0772, 1e-4);
  EXPECT_NEAR(kc, 0.3052, 1e-4);
  EXPECT_EQ(Get_kc(7400, 21, 0.2, 289, 100, nullptr, nullptr, nullptr, nullptr), 1)
      << "lambda_rel 0.17 stays at 1";
  EXPECT_EQ(Get_kc(0, 21, 0.2, 289, 100, nullptr, nullptr, nullptr, nullptr), 0)
      << "no stiffness, no resistance";
  // The tables: C24 in DIN 1052 has E_0,05 = 2/3 · 11 000 = 7333.3, so
  // λ_rel = 1.7034 and k_c = 0.30267.
  EXPECT_NEAR(Get_kc_Material(0, 5, 2890, 100, 100, nullptr, nullptr, &lambda_rel, nullptr),
              0.30267, 1e-5);
  EXPECT_NEAR(lambda_rel, 1.7034, 1e-4);
  EXPECT_EQ(Get_kc_Material(12, 0, 2890, 100, 100, nullptr, nullptr, nullptr, nullptr), 1);
}

// b 10 cm, h 40 cm, l_ef 5 m, f_m 24, E 9166.7, G 690: r = 4, a = 0.281,
// W = 2.6667e-3 m³, I_z = 3.3333e-5 m⁴, I_tor = 1.124e-4 m⁴,
// λ² = W l f / (π sqrt(I_z E I_tor G)) = 0.66168 -> 1.56 - 0.75 λ = 0.94992.
TEST_F(HolzFaktoren, LateralTorsionalBuckling) {
  EXPECT_NEAR(Get_kcrit(0, 10, 40, 5, 24, 11000 * 5.0 / 6, 690), 0.94992, 1e-5);
  EXPECT_NEAR(Get_kcrit(1, 40, 10, 5, 24, 11000 * 5.0 / 6, 690), 0.94992, 1e-5)
      << "the annex's glulam factor is 1 by default";
  // r = 6 (a = 0.299): λ² = 3.2938 -> 1 / λ².
  EXPECT_NEAR(Get_kcrit(0, 8, 48, 10, 24, 7333.3, 460), 1 / 3.2938, 1e-4);
  EXPECT_EQ(Get_kcrit(0, 0, 48, 10, 24, 7333.3, 460), 0);
  EXPECT_EQ(Get_kcrit(0, 20, 20, 0.1, 24, 7333.3, 460), 1);
  // λ² = 1 exactly: a square of 10 cm (a = 0.14) with E = G = 1 and
  // l f = π sqrt(8.3333e-6 · 1.4e-5) / 1.6667e-4 = 0.20360.
  const double lf = 3.141592653589 * std::sqrt(0.1 * 1e-3 / 12 * 0.14 * 1e-4) / (0.1 * 0.01 / 6);
  EXPECT_NEAR(Get_kcrit(0, 10, 10, lf, 1, 1, 1), 0.81, 1e-12);
}

TEST_F(HolzFaktoren, BearingFactor) {
  struct Fall {
    int kind;
    double l1, h, k;
  } faelle[] = {{0, 200, 100, 1.25}, {0, 199, 100, 1},    {2, 200, 100, 1.5}, {17, 300, 100, 1.5},
                {19, 400, 100, 1},   {19, 400, 70, 1.25}, {1, 400, 100, 1},   {-11, 400, 10, 1}};
  for (const Fall& f : faelle) {
    EXPECT_EQ(Get_kc90(f.kind, f.l1, f.h), f.k) << f.kind;
    EXPECT_EQ(Get_kc90_2(f.kind, f.l1, f.h), f.k) << f.kind;
  }
}

TEST_F(HolzFaktoren, CrackFactor) {
  EXPECT_EQ(Get_kcr(0, 4), 1);
  Ec5();
  EXPECT_EQ(Get_kcr(0, 4), 0.67);
  EXPECT_EQ(Get_kcr(-10, 4), 0.67);
  EXPECT_EQ(Get_kcr(4, 4), 1.0);
  nad_.crack_rule = 2;
  EXPECT_EQ(Get_kcr(0, 4), 0.5);
  EXPECT_EQ(Get_kcr(1, 4), 0.67);
  EXPECT_NEAR(Get_kcr(2, 3.5), 2.5 / 3.5, 1e-15);
  EXPECT_EQ(Get_kcr(6, 4), 1);
}

// Design values of C24 (DIN 1052: f_m,k 24, f_t,0,k 14, f_c,0,k 21,
// f_v,k 2 N/mm²) with k_mod 0.8 and γM 1.3.
TEST_F(HolzFaktoren, DesignValues) {
  EXPECT_NEAR(Get_Holzwert_1_Bemessung(0, 5, 6, 100, 100, 0.8, 1.3, nullptr), 24 * 0.8 / 1.3,
              1e-12);
  EXPECT_NEAR(Get_Holzwert_2_Bemessung(7, 7, 0, 5, 6, 100, 100, 0.8, 1.3, nullptr), 14 * 0.8 / 1.3,
              1e-12);
  EXPECT_NEAR(Get_Holzwert_3_Bemessung(0, 5, 1, 0, 100, 0.8, 1.3), 21 * 0.8 / 1.3, 1e-12);
  EXPECT_NEAR(Get_Holzwert_4_Bemessung(0, 5, 6, 100, 0.8, 1.3), 2 * 0.8 / 1.3, 1e-12);
  // One-sided tension connections: 0.4 for staples, dowels, pre-drilled
  // nails; 2/3 otherwise.
  EXPECT_NEAR(Get_Holzwert_2_Anschluss(0, 1, 0, 5, 6, 100, 100, nullptr), 14 * 0.4, 1e-12);
  EXPECT_NEAR(Get_Holzwert_2_Anschluss(29, 0, 0, 5, 6, 100, 100, nullptr), 14 * 0.4, 1e-12);
  EXPECT_NEAR(Get_Holzwert_2_Anschluss(0, 0, 0, 5, 6, 100, 100, nullptr), 14 * 2.0 / 3, 1e-12);
  EXPECT_NEAR(Get_Holzwert_2_Anschluss_Bemessung(30, 0, 0, 5, 6, 100, 100, 0.8, 1.3, nullptr),
              14 * 2.0 / 3 * 0.8 / 1.3, 1e-12);
  Ec5();
  EXPECT_NEAR(Get_Holzwert_2_Anschluss(30, 0, 0, 5, 6, 100, 100, nullptr), 14.5, 1e-12)
      << "EC5 without the annex switch";
  nad_.na_tension_connections = 1;
  EXPECT_NEAR(Get_Holzwert_2_Anschluss(1, 0, 0, 5, 6, 100, 100, nullptr), 14.5 * 0.4, 1e-12);
  // Shear: the German annex fixes f_v,k 4.0 (softwood) and 3.5 (glulam);
  // without its rules k_cr 0.67 on the table value.
  nad_.variant = 1;
  EXPECT_NEAR(Get_Holzwert_4_Bemessung(0, 5, 6, 100, 0.8, 1.3), 4.0 * 0.8 / 1.3, 1e-12);
  EXPECT_NEAR(Get_Holzwert_4_Bemessung(2, 0, 6, 100, 1, 1), 3.5, 1e-12);
  EXPECT_NEAR(Get_Holzwert_4_Bemessung(1, 0, 6, 100, 1, 1), 3.4, 1e-12);
  nad_.variant = 0;
  EXPECT_NEAR(Get_Holzwert_4_Bemessung(0, 5, 6, 100, 1, 1), 0.67 * 4, 1e-12);
  EXPECT_EQ(Get_Faktor_Eins(), 1.0);
}

// Two strips of 10 x 1 with n = 2 add the transformed area (n - 1) A each;
// the result is that of a 1 x 20 rectangle: A 20, z_s 10, I = 20³ / 12.
TEST_F(HolzFaktoren, LayeredSectionValues) {
  double i = 0, z = 0, s = 0, a = 0;
  Add_Schichtstreifen(&i, &z, &s, &a, 0, 10, 10, 2);
  EXPECT_NEAR(i, 1000.0 / 12, 1e-9);
  EXPECT_NEAR(z, 5, 1e-12);
  Add_Schichtstreifen(&i, &z, &s, &a, 10, 20, 10, 2);
  EXPECT_NEAR(a, 20, 1e-12);
  EXPECT_NEAR(s, 200, 1e-12);
  EXPECT_NEAR(z, 10, 1e-12);
  EXPECT_NEAR(i, 8000.0 / 12, 1e-9);
  double nur_flaeche = 5;
  Add_Schichtstreifen(nullptr, nullptr, nullptr, &nur_flaeche, 0, 1, 4, 3);
  EXPECT_EQ(nur_flaeche, 13);
}

}  // namespace
