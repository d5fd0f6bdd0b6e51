// Bit flags and angle normalisation.
#include <gtest/gtest.h>

#include <climits>

#include "itools/ttool_bits.h"

namespace ttool_bits_test {

TEST(TtoolBits, BitNumbersWrapAtThirtyTwo) {
  EXPECT_EQ(Test_Bit(0x2, 1), 1);
  EXPECT_EQ(Test_Bit(0x2, 33), 1);  // 33 mod 32 = 1
  EXPECT_EQ(Test_Bit(0x2, 0), 0);
  EXPECT_EQ(Test_Bit(0x2, 32), 0);

  int flags = 0;
  EXPECT_EQ(Set_Bit(&flags, 31), 1);
  // Bit 31 is the sign bit, so an int with only that bit set reads as INT_MIN.
  EXPECT_EQ(flags, INT_MIN);
  EXPECT_EQ(Test_Bit(flags, 31), 1);
  EXPECT_EQ(Set_Bit(&flags, 36), 1);  // bit 4
  EXPECT_EQ(flags, INT_MIN | 0x10);
  // The same variable runs through the whole block, so this also shows that bit 4 survives the
  // clearing of bit 31.
  EXPECT_EQ(Clear_Bit(&flags, 63), 1);  // bit 31
  EXPECT_EQ(flags, 0x10);
}

// From binary 101, setting bit 1 gives 111 and clearing bit 0 gives 110. The 7 passed first counts
// only as non-zero; it is not a mask.
TEST(TtoolBits, PutBitReturnsTheNewFlags) {
  int flags = 0x5;
  EXPECT_EQ(Put_Bit(7, &flags, 1), 0x7);
  EXPECT_EQ(flags, 0x7);
  EXPECT_EQ(Put_Bit(0, &flags, 0), 0x6);
  EXPECT_EQ(Put_Bit(0, &flags, 3), 0x6) << "clearing a clear bit";
}

TEST(TtoolBits, NormalizeDegrees) {
  // Half a turn in either direction is wanted as -180 in the last column, because that range
  // excludes its upper end.
  const struct {
    const char* name;
    double angle;
    double want360;
    double want180;
  } cases[] = {
      {"inside both", 90, 90, 90},
      {"one turn and a bit", 370, 10, 10},
      {"small negative", -10, 350, -10},
      {"full turn", 360, 0, 0},
      {"minus a full turn", -360, 0, 0},
      {"half turn", 180, 180, -180},
      {"minus half turn", -180, 180, -180},
      {"past the half turn", 190, 190, -170},
      {"before minus half turn", -190, 170, 170},
      {"many turns", 3 * 360 + 45.5, 45.5, 45.5},
      {"many turns back", -3 * 360 - 45.5, 314.5, -45.5},
      // Adding 360 to a remainder this small rounds to 360 itself.
      {"tiny negative", -1e-20, 0, -1e-20},
      {"tiny below minus half turn", -180 - 1e-14, 180 - 1e-14, -180},
  };
  for (const auto& c : cases) {
    const double r360 = Normalize_Degrees_360(c.angle);
    const double r180 = Normalize_Degrees_180(c.angle);
    EXPECT_NEAR(r360, c.want360, 1e-9) << c.name;
    EXPECT_NEAR(r180, c.want180, 1e-9) << c.name;
    // The tolerance alone would accept -1e-10 where 0 is wanted; these exact comparisons hold both
    // half-open ranges.
    EXPECT_TRUE(r360 >= 0 && r360 < 360) << c.name << ": " << r360;
    EXPECT_TRUE(r180 >= -180 && r180 < 180) << c.name << ": " << r180;
  }
}

TEST(TtoolBits, ExchangeDoubles) {
  double a = 1.5, b = -2.0;
  Exchange_Doubles(&a, &b);
  // A swap does no arithmetic, so the values are compared exactly.
  EXPECT_EQ(a, -2.0);
  EXPECT_EQ(b, 1.5);
}

}  // namespace
