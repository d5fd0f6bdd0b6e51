#include "calcrun/brandfall.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace brandfall_test {

Brandfall_Lager Support(double x, double y) {
  Brandfall_Lager s;
  s.has_record = 1;
  s.values[0] = x;
  s.values[1] = y;
  s.values[2] = -1;
  return s;
}

TEST(FireVariants, SingleIntermediateSupportBuildsNone) {
  // Head fixed, one intermediate support, foot held only vertically.
  Brandfall_Varianten v;
  EXPECT_EQ(Build_Brandfall_Varianten({Support(-1, -1), Support(-1, -1), Support(0, 0)}, 0, &v), 0);
  EXPECT_TRUE(v.variants.empty());
  EXPECT_EQ(v.positions.size(), 1u);
}

TEST(FireVariants, AtMost26Positions) {
  std::vector<Brandfall_Lager> chain(40, Support(-1, 5000));
  Brandfall_Varianten v;
  EXPECT_EQ(Build_Brandfall_Varianten(chain, 0, &v), 26);
  EXPECT_EQ(v.positions.back(), 26);
}

TEST(FireVariants, ClampedUpperSupportPrinted) {
  Brandfall_Varianten v;
  ASSERT_EQ(Build_Brandfall_Varianten({Support(-1, -1), Support(-1, -1), Support(-1, -1)}, 0, &v), 2);
  FILE* f = std::tmpfile();
  Print_Brandfall_System(f, &v, 1);
  std::rewind(f);
  std::string text;
  for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
  std::fclose(f);
  EXPECT_EQ(text,
            "Für die Berechnung im Brandfall wird ein wie folgt verändertes statisches System angenommen:\n"
            "╬/o╬r oben eine zusätzliche Momenteneinspannung um die Y- und Z-Achse\n");
}

TEST(FireVariants, NumbersDecodeForAnyCollectiveCount) {
  // 25 collectives over all fire verifications: a factor of 10 x digits
  // (20) would not hold index 25; the power of ten above the count does.
  const int total = 25, factor = Brandfall_Nummernfaktor(total);
  EXPECT_EQ(factor, 100);
  EXPECT_EQ(Brandfall_Nummernfaktor(0), 0);
  std::vector<int> numbers;
  for (int l = 1; l <= total; ++l)
    for (int m = 0; m < 2; ++m) numbers.push_back(Encode_Brandfall_Number(l, 100 + l, factor, m));
  numbers.push_back(Encode_Brandfall_Number(total + 1, 7, factor, 0));  // a group's copy
  Decode_Brandfall_Numbers(numbers, factor, total + 1);
  for (int l = 1; l <= total; ++l) {
    EXPECT_EQ(numbers[2 * (l - 1)], 100 + l) << l;
    EXPECT_EQ(numbers[2 * (l - 1) + 1], -1) << l;
  }
  EXPECT_EQ(numbers.back(), -2);
}

}  // namespace
