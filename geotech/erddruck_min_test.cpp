/*
 * Checks the coefficient at four friction angles, the reference text before and after a successful
 * call, and the rejection of each unsupported argument.
 */
#include "geotech/erddruck_min.h"

#include <gtest/gtest.h>

#include <cmath>

namespace erddruck_min_test {

TEST(Erdruhedruck, VerticalWallHorizontalTerrain) {
  // K_0 = 1 - sin φ': 30° -> 0.5, 0° -> 1, 90° -> 0.
  const struct {
    double phi, k0;
  } cases[] = {{30, 0.5}, {0, 1.0}, {90, 0.0}, {35, 1 - std::sin(35 * M_PI / 180)}};
  // Needs a process without an earlier successful call, as no state reset runs here.
  EXPECT_STREQ(Erdruhedruck_Referenz(), "");
  for (const auto& c : cases) {
    double k0 = -1;
    EXPECT_EQ(Calc_Erdruhedruckbeiwert(0, 0, 0, 0, c.phi, &k0), 0) << c.phi;
    EXPECT_NEAR(k0, c.k0, 1e-12) << c.phi;
  }
  EXPECT_STREQ(Erdruhedruck_Referenz(), "Abschn. 6.4.1, Gl.(52)");
}

TEST(Erdruhedruck, OtherCasesAreNotHeld) {
  double k0 = -1;
  EXPECT_EQ(Calc_Erdruhedruckbeiwert(1, 0, 0, 0, 30, &k0), 1);
  EXPECT_EQ(Calc_Erdruhedruckbeiwert(0, 5, 0, 0, 30, &k0), 1);
  EXPECT_EQ(Calc_Erdruhedruckbeiwert(0, 0, 10, 0, 30, &k0), 1);
  EXPECT_EQ(Calc_Erdruhedruckbeiwert(0, 0, 0, 20, 30, &k0), 1);
  // The preset -1 survives all four rejected calls.
  EXPECT_EQ(k0, -1.0);
}

}  // namespace
