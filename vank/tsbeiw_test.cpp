#include "vank/tsbeiw.h"

#include <gtest/gtest.h>

#include <string>

#include "itools/typdata.h"
#include "platform/testing/test_files.h"

namespace tsbeiw_test {

using testing_files::Stream;
using testing_files::Written;

TEST(Teilsicherheitsbeiwerte, DefaultsByStandard) {
  Teilsicherheitsbeiwerte din{}, ec{};
  Init_Teilsicherheitsbeiwerte(1, &din);
  Init_Teilsicherheitsbeiwerte(4, &ec);
  EXPECT_EQ(din.values[0], 0.0);  // automatic
  EXPECT_EQ(din.values[1], 1.75);
  EXPECT_EQ(din.values[3], 1.3);  // γc accidental, DIN
  EXPECT_EQ(ec.values[3], 1.2);   // γc accidental, EC
  EXPECT_EQ(ec.values[6], 1.15);
}

// The factors are doubles: 1.15 must come back as 1.15.
TEST(Teilsicherheitsbeiwerte, WrittenAndReadBack) {
  Teilsicherheitsbeiwerte src{};
  Init_Teilsicherheitsbeiwerte(4, &src);
  src.values[0] = 2.05;
  const std::string bytes = Written([&](FILE* f) {
    Begin_Write_Data(f, 1.0);
    ASSERT_EQ(Write_Teilsicherheitsbeiwerte(&src), 0);
  });
  EXPECT_NE(bytes.find(" 1.000000 # Strukturversionsnummer\n 2.050000e+000  1.750000e+000 "), std::string::npos)
      << bytes;
  Stream s(bytes);
  ASSERT_EQ(Begin_Read_Data(s.f, 1.0), 0);
  Teilsicherheitsbeiwerte back{};
  ASSERT_EQ(Read_Teilsicherheitsbeiwerte(&back), 0);
  for (int i = 0; i < kTeilsicherheitsbeiwerte; ++i) EXPECT_EQ(back.values[i], src.values[i]) << i;
}

TEST(Teilsicherheitsbeiwerte, IntegerFieldsAndDamage) {
  Teilsicherheitsbeiwerte r{};
  {
    Stream s(" 1.0 # x\n 1.0 # y\n 0 2 1 1 1 1 1 1 1 1\n");
    ASSERT_EQ(Begin_Read_Data(s.f, 1.0), 0);
    ASSERT_EQ(Read_Teilsicherheitsbeiwerte(&r), 0);
    EXPECT_EQ(r.values[1], 2.0);
  }
  {
    Stream s(" 1.0 # x\n 1.1 # newer\n");
    ASSERT_EQ(Begin_Read_Data(s.f, 1.0), 0);
    EXPECT_EQ(Read_Teilsicherheitsbeiwerte(&r), 1);
  }
  {
    Stream s(" 1.0 # x\n 1.0 # y\n 0 2 x");
    ASSERT_EQ(Begin_Read_Data(s.f, 1.0), 0);
    EXPECT_EQ(Read_Teilsicherheitsbeiwerte(&r), 1);
  }
}

}  // namespace
