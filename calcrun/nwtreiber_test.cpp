#include "calcrun/nwtreiber.h"

#include <gtest/gtest.h>

#include <vector>

namespace nwtreiber_test {

// Turning the axis values into the axes of an exchanged profile: Q┴' = -QË,
// QË' = Q┴, M┴' = -MË, MË' = M┴; in an envelope the negated value's MAX is
// minus the old MIN (the bounds swap, so MAX ≥ MIN still holds).
TEST(AxisSwap, ExchangesTheShearsAndMomentsOfTheProfile) {
  std::vector<double> single(42);
  for (int k = 0; k < 42; ++k) single[static_cast<size_t>(k)] = k;
  Turn_Achs_Werte(single.data(), 42, 0);
  for (int k = 0; k < 42; ++k) {
    const double expected = k == 8 ? -9 : k == 9 ? 8 : k == 11 ? -12 : k == 12 ? 11 : k;
    EXPECT_EQ(single[static_cast<size_t>(k)], expected) << k;
  }

  // MAX block, then MIN block: Q┴ in [-2, 5], QË in [-3, 7], M┴ in [-20,
  // 40], MË in [-10, 30].
  std::vector<double> env(84, 0.0);
  double* max = env.data();
  double* min = env.data() + 42;
  max[8] = 5, min[8] = -2, max[9] = 7, min[9] = -3;
  max[11] = 40, min[11] = -20, max[12] = 30, min[12] = -10;
  max[7] = 100, min[7] = -50;
  Turn_Achs_Werte(env.data(), 42, 1);
  EXPECT_EQ(max[8], 3);
  EXPECT_EQ(min[8], -7);
  EXPECT_EQ(max[9], 5);
  EXPECT_EQ(min[9], -2);
  EXPECT_EQ(max[11], 10);
  EXPECT_EQ(min[11], -30);
  EXPECT_EQ(max[12], 40);
  EXPECT_EQ(min[12], -20);
  EXPECT_EQ(max[7], 100) << "N stays";
  EXPECT_EQ(min[7], -50);
  for (int k = 0; k < 42; ++k) EXPECT_GE(max[k], min[k]) << k;
}

}  // namespace nwtreiber_test
