/*
 * Checks the timber parameter set apart from the chapter output: its defaults, the section body
 * written and read back, blocks of other versions, the header search in older files, and
 * comparison and copying. The file tests build their text in memory or with Write_EC5_Params and
 * hand it to the reader through a Stream. Expected values are exact, as rounding in the file
 * format is part of what is tested.
 */
#include "nad/nadec5.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/test_files.h"

namespace nadec5_test {

using testing_files::Stream;
using testing_files::Written;

// EN 1995-1-1 Table 3.1 (kmod, solid timber), Table 3.2 (kdef), 6.1.7(2)
// (kcr 0.67) and 6.1.8 (kshape = 1 + 0.15 h/b, at most 2.0).
TEST(NadEc5, RecommendedValues) {
  EC5_Params s;
  // A wrong value is planted so that the later check of 0.67 proves that Init_EC5_Params
  // overwrites the field and does not just rely on the member defaults.
  s.kcr_solid = 9;
  ASSERT_EQ(Init_EC5_Params(&s), &s);
  const double kmod[5][3] = {{0.6, 0.6, 0.5}, {0.7, 0.7, 0.55}, {0.8, 0.8, 0.65}, {0.9, 0.9, 0.7}, {1.1, 1.1, 0.9}};
  for (int d = 0; d < 5; ++d)
    for (int sc = 0; sc < 3; ++sc) EXPECT_DOUBLE_EQ(s.kmod[d][sc], kmod[d][sc]) << d << " " << sc;
  EXPECT_DOUBLE_EQ(s.kdef[0], 0.6);
  EXPECT_DOUBLE_EQ(s.kdef[1], 0.8);
  EXPECT_DOUBLE_EQ(s.kdef[2], 2.0);
  EXPECT_DOUBLE_EQ(s.kcr_solid, 0.67);
  EXPECT_DOUBLE_EQ(s.kshape_factor, 0.15);
  EXPECT_DOUBLE_EQ(s.kshape_max, 2.0);
  EXPECT_EQ(s.version, 17);
  EXPECT_EQ(Init_EC5_Params(nullptr), nullptr);
}

// Values the block holds twice come back from their rounded places.
TEST(NadEc5, WriteAndRead) {
  EC5_Params s;
  Init_EC5_Params(&s);
  s.variant = 1;
  // The inputs carry more digits than the block keeps: 0.8333 returns as 0.83, 250.4 as 250 and
  // 0.0512341 as 0.051234, while 1.234567 fits into six decimals and survives.
  s.kmod[2][1] = 0.8333;
  s.kdef[2] = 2.004;
  s.gamma_m_solid = 1.333;
  s.gamma_m_lvl = 1.234567;
  s.kcr_other = 0.777;
  s.deflection_limits[1][1] = 250.4;
  s.gamma_m_fire = 1.016;
  s.option = 3;
  s.na7 = 1;
  s.kshape_factor = 0.0512341;
  Stream f(Written([&s](FILE* out) { Write_EC5_Params(out, &s); }));
  EC5_Params r;
  EXPECT_EQ(Read_EC5_Params(f.f, &r, 1), 1);
  EXPECT_EQ(r.version, 17);
  EXPECT_EQ(r.variant, 1);
  EXPECT_DOUBLE_EQ(r.kmod[2][1], 0.83);
  EXPECT_DOUBLE_EQ(r.kdef[2], 2.0);
  EXPECT_DOUBLE_EQ(r.gamma_m_solid, 1.33);
  EXPECT_DOUBLE_EQ(r.gamma_m_lvl, 1.234567);
  EXPECT_DOUBLE_EQ(r.kcr_other, 0.78);
  EXPECT_DOUBLE_EQ(r.deflection_limits[1][1], 250);
  EXPECT_DOUBLE_EQ(r.gamma_m_fire, 1.02);
  EXPECT_EQ(r.option, 3);
  EXPECT_EQ(r.na7, 1);
  EXPECT_DOUBLE_EQ(r.kshape_factor, 0.051234);
  // The sets differ by rounding alone, which the comparison already reports.
  EXPECT_EQ(Compare_EC5_Params(&r, &s), 1) << "exact comparison";
  // The rounded set is written and read without a change.
  Stream g(Written([&r](FILE* out) { Write_EC5_Params(out, &r); }));
  EC5_Params again;
  Read_EC5_Params(g.f, &again, 1);
  EXPECT_EQ(Compare_EC5_Params(&again, &r), 0);
}

TEST(NadEc5, OlderBlocksTakeTheDefaultsOfTheirVariant) {
  // A null text stands for the version 18 block built below. The two version 0 blocks differ only
  // in the variant, and this alone moves kshape from 0.15 and 2.0 to 0.05 and 1.3 and turns the
  // newer switches on.
  struct Case {
    const char* name;
    const char* text;
    int version, variant, na21, na7;
    double kshape_factor, kshape_max;
  } cases[] = {
      {"version 0, recommended", " 0 0 1.3\n", 0, 0, 0, 0, 0.15, 2.0},
      {"version 0, German", " 0 1 1.3\n", 0, 1, 1, 1, 0.05, 1.3},
      {"version 10, recommended",
       " 10 0 0 1 1 1 1 0 1.3 1.3 1.2 1.3 1.3 1.3 1.3 1.3 1.3 1.25 1.3 1.3 1.3 0 0 0 0 0 0"
       " 1.3 1.3 1 0.6 0.7 0.8 0.9 1.1 0.6 0.7 0.8 0.9 1.1 0.5 0.55 0.65 0.7 0.9 0.6 0.8 2"
       " 300 200 300 150 100 150 1 0.67 1 1 1 1\n",
       10, 0, 0, 0, 0.15, 2.0},
      {"version 18 reads as 17 and stops", nullptr, 18, 0, 0, 0, 0.15, 2.0},
  };
  EC5_Params defaults;
  Init_EC5_Params(&defaults);
  std::string v18 = Written([&defaults](FILE* out) { Write_EC5_Params(out, &defaults); });
  // Replaces the three characters " 17" at the start of the body. The extra 9.9 lies behind the
  // last value of version 17 and must not be consumed.
  v18.replace(0, 3, " 18");
  v18 += " 9.9\n";
  for (const Case& c : cases) {
    Stream f(c.text ? c.text : v18);
    EC5_Params r;
    EXPECT_EQ(Read_EC5_Params(f.f, &r, 1), 1) << c.name;
    // The version is kept as found in the block, even 18, although the layout read is that of 17.
    EXPECT_EQ(r.version, c.version) << c.name;
    EXPECT_EQ(r.variant, c.variant) << c.name;
    EXPECT_EQ(r.na21, c.na21) << c.name;
    EXPECT_EQ(r.na20, c.na21) << c.name;
    EXPECT_EQ(r.na_tension_connections, c.na21) << c.name;
    EXPECT_EQ(r.na7, c.na7) << c.name;
    EXPECT_DOUBLE_EQ(r.kshape_factor, c.kshape_factor) << c.name;
    EXPECT_DOUBLE_EQ(r.kshape_max, c.kshape_max) << c.name;
    if (!c.text) EXPECT_NE(f.Rest().find("9.9"), std::string::npos) << "left unread";
  }
}

TEST(NadEc5, OldRecordWithoutTheHeaderKeepsThePosition) {
  // The header line stands behind the second "#NAD", so the search has to give up before it. That
  // block has variant 1, so a result of 0 shows it was not read.
  Stream f("#NAD\n 3 \xAEX\xAF\n 1.5\n#NAD\n EC5 Parameter\n 0 1 1.3\n");
  char line[20];
  // Consumes the first "#NAD" line, which would otherwise end the search at once.
  std::fgets(line, sizeof line, f.f);
  const long at = std::ftell(f.f);
  EC5_Params r;
  Read_EC5_Params(f.f, &r, 0);
  EXPECT_EQ(std::ftell(f.f), at);
  EXPECT_EQ(r.variant, 0);
  EXPECT_EQ(r.version, 17);
}

TEST(NadEc5, ComparisonAndCopy) {
  EC5_Params a, b;
  Init_EC5_Params(&a);
  Init_EC5_Params(&b);
  b.gamma_m_fire = 1.2;
  b.option = 4;
  EXPECT_EQ(Compare_EC5_Params(&a, &b), 0) << "gammaM fire and the option do not count";
  b.kmod[4][2] = 0.91;
  EXPECT_EQ(Compare_EC5_Params(&a, &b), 1);
  // The kmod values still differ; only the version below 10 turns the result to 0.
  b.version = 9;
  EXPECT_EQ(Compare_EC5_Params(&a, &b), 0) << "a block before version 10 compares equal";
  // The source has version 9 by now, so 17 in the target shows that the version is left out of the
  // copy.
  Copy_EC5_Params(&a, &b);
  EXPECT_EQ(a.version, 17);
  EXPECT_DOUBLE_EQ(a.kmod[4][2], 0.91);
}

}  // namespace
