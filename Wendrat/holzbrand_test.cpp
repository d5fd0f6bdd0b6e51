#include "Wendrat/holzbrand.h"

#include <gtest/gtest.h>

namespace holzbrand_test {

// EN 1995-1-2 table 2.1.
TEST(HolzBrand, FractileFactorByMaterial) {
  struct Fall {
    int kind;
    double k_fi;
  } faelle[] = {{0, 1.25},  {1, 1.25},  {2, 1.15}, {11, 1.15}, {17, 1.1}, {19, 1.1}, {-13, 1.1},
                {-11, 1.1}, {-10, 1.0}, {-1, 1.0}, {12, 1.0},  {16, 1.0}, {25, 1.0}, {-14, 1.0}};
  for (const Fall& f : faelle) EXPECT_EQ(Get_kfi(f.kind), f.k_fi) << f.kind;
}

// EN 1995-1-2 4.2.2: k_0 = t / 20 up to 20 min (t / t_ch for protected
// surfaces charring from t_ch >= 20 min).
TEST(HolzBrand, ZeroStrengthLayerFactor) {
  EXPECT_EQ(Get_k0(0, 10, 0), 0.5);
  EXPECT_EQ(Get_k0(0, 25, 0), 1);
  EXPECT_EQ(Get_k0(1, 15, 30), 0.5);
  EXPECT_EQ(Get_k0(1, 30, 30), 1);
  EXPECT_EQ(Get_k0(1, 15, 10), 0.75) << "charring before 20 min counts as unprotected";
}

// EN 1995-1-2 (4.1): d_ef = β t + k_0 d_0 with d_0 = 7 mm.
TEST(HolzBrand, EffectiveCharringDepth) {
  EXPECT_NEAR(Get_Abbranddicke_Eff(0.65, 30, 0, 0, 1, 1), 26.5, 1e-12);
  EXPECT_NEAR(Get_Abbranddicke_Eff(0.65, 10, 0, 0, 1, 1), 6.5 + 3.5, 1e-12) << "k_0 = 0.5";
  // Protected, charring from 25 min, protection fails at 40 min, t 60:
  // k_0 = 1; 7 + β ((k_a β (25 - 40) + 25) / (k_b β) + 15).
  EXPECT_NEAR(Get_Abbranddicke_Eff(0.65, 60, 40, 25, 2, 2),
              7 + 0.65 * ((2 * 0.65 * -15 + 25) / 1.3 + 15), 1e-12);
  EXPECT_NEAR(Get_Abbranddicke_Eff(0.65, 30, 30, 40, 2, 2), 0.75 * 7 + 25, 1e-12)
      << "charring after the protection fails";
}

// b 0.1 m, h 0.2 m, d_ef 0.02 m on four sides: U = 2 (0.16 + 0.06) = 0.44,
// A = 0.06 · 0.16 = 0.0096, 1 - 0.44 / (225 · 0.0096) = 0.7963.
TEST(HolzBrand, ResidualSectionFactor) {
  EXPECT_NEAR(Get_kmod_fi(0, 0.02, 0.1, 0.2), 0.7963, 1e-4);
  // Three sides: U = 0.06 + 2 · 0.18 = 0.42, A = 0.06 · 0.18.
  EXPECT_NEAR(Get_kmod_fi(1, 0.02, 0.1, 0.2), 1 - 0.42 / (225 * 0.0108), 1e-12);
  EXPECT_NEAR(Get_kmod_fi(4, 0.02, 0.1, 0.2), 1 - (0.16 + 0.16) / (225 * 0.08 * 0.16), 1e-12);
  EXPECT_EQ(Get_kmod_fi(7, 0.02, 0.1, 0.2), 1);
  EXPECT_EQ(Get_kmod_fi(0, 0.05, 0.1, 0.2), 0.001) << "nothing left of the width";
}

}  // namespace
