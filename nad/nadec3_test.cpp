/*
 * Checks the steel parameter set without an active annex: the values of both variants, the exact
 * text of a section body, reading it back, older and newer record layouts, and comparing and
 * copying. Text goes through Written and Stream, so the output of the writer can serve directly as
 * input of the reader.
 */
#include "nad/nadec3.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/test_files.h"

namespace nadec3_test {

using testing_files::Stream;
using testing_files::Written;

// EN 1993-1-1 6.1(1): γM1 1.0 recommended, 1.1 in the annex variant 1.
TEST(NadEc3, PartialFactorsByVariant) {
  EC3_1_Params p;
  // A value neither variant uses, so both expectations prove that the field was overwritten.
  p.gamma_m1 = 3;
  EXPECT_EQ(Init_EC3_1_Params_Variant1(&p)->gamma_m1, 1.1);
  EXPECT_EQ(Init_EC3_1_Params(&p)->gamma_m1, 1.0);
  EXPECT_EQ(p.gamma_m2, 1.25);
}

TEST(NadEc3, TheBodyOfTheRecommendedValues) {
  EC3_Params s;
  // Starts from a foreign variant to show that the defaults reset it to 0.
  s.variant = 5;
  Init_EC3_Params(&s);
  EXPECT_EQ(s.variant, 0);
  // The text is compared byte for byte, so blanks, line breaks and the six decimals belong to the
  // format. The variant is not part of the body.
  EXPECT_EQ(Written([&s](FILE* f) { Write_EC3_Params(f, &s); }),
            " EC3-1 Parameter\n"
            " 4 1.000000 1.000000 1.250000 1.000000 1.000000 1.250000 0 1.000000\n"
            " 0.400000 0.750000 0 1.000000 1 1.000000\n"
            " EC3-8 Parameter\n"
            " 4 1.250000 1.000000 1.000000 1.000000 1.100000 1.100000\n"
            " 3 1.200000\n"
            " 1.000000 1.150000 1.150000 1.350000\n"
            " 1.000000\n");
}

// DIN EN 1993-1-1/NA: γM0 1.0, γM1 1.1, γM2 1.25; accidental γM2 1.15.
TEST(NadEc3, TheGermanAnnexReadBack) {
  EC3_Params s;
  Init_EC3_Params_Variant1(&s);
  EXPECT_EQ(s.variant, 1);
  Stream f(Written([&s](FILE* out) { Write_EC3_Params(out, &s); }));
  EC3_Params r;
  Read_EC3_Params(f.f, &r, 1);
  EXPECT_EQ(r.variant, 0) << "the variant stands in the annex header";
  EXPECT_DOUBLE_EQ(r.ec3_1.gamma_m0, 1.0);
  EXPECT_DOUBLE_EQ(r.ec3_1.gamma_m1, 1.1);
  EXPECT_DOUBLE_EQ(r.ec3_1.gamma_m2, 1.25);
  EXPECT_DOUBLE_EQ(r.ec3_1.gamma_m2_acc, 1.15);
  EXPECT_EQ(r.ec3_1.ltb_f_general, 1);
  // The comparison includes the variant, which the body does not carry, so it is set by hand
  // first.
  Set_EC3_Params_Variant(&r, 1);
  EXPECT_EQ(Compare_EC3_Params(&r, &s), 0);
}

TEST(NadEc3, OlderAndNewerBlocks) {
  // In the first case the extra values 9.9 and 7.7 are passed over, while the version field keeps
  // the 5 of the text. In the third, the missing first record also leaves the second at its
  // defaults: 1.25, not the 1.3 in the text. In the two record forms the variant 1 stands directly
  // behind the first title.
  struct Case {
    const char* name;
    const char* text;
    int current;
    int variant, version1, version8;
    double gamma_m0, gamma_m3, eta;
  } cases[] = {
      {"version 5 reads as 4", " EC3-1 Parameter\n 5 1.05 1 1.25 1 1 1.25 0 1 0.4 0.75 0 1 1 1 9.9\n"
                               " EC3-8 Parameter\n 5 1.3 1 1 1 1.1 1.1 2 1.3 1 1.15 1.15 1.35 1 7.7\n",
       1, 0, 5, 5, 1.05, 1.3, 1.3},
      {"version 2 keeps the later defaults", " EC3-1 Parameter\n 2 1.05 1 1.25 1 1 1.25 1\n",
       1, 0, 2, 0, 1.05, 1.25, 1.2},
      {"no EN 1993-1-1 record", " EC3-8 Parameter\n 4 1.3 1 1 1 1.1 1.1 2 1.3 1 1.15 1.15 1.35 1\n",
       1, 0, 0, 0, 1.0, 1.25, 1.2},
      {"oldest record form", "#NAD\n EC3-8 Parameter\n 1\n 0 1.05 1 1.25\n 1.3 1 1 1 1.1 1.1\n#NAD\n",
       0, 1, 0, 0, 1.05, 1.3, 1.2},
      {"older record form", "#NAD\n EC3 Parameter\n 1\n EC3-1 Parameter\n 4 1.05 1 1.25 1 1 1.25 0 1\n"
                            " 0.4 0.75 0 1 1 1\n EC3-8 Parameter\n 1 1.3 1 1 1 1.1 1.1\n",
       0, 1, 4, 1, 1.05, 1.3, 1.2},
  };
  for (const Case& c : cases) {
    Stream f(c.text);
    // The older form is read from behind the opening "#NAD" line, so that line is consumed first.
    if (!c.current) {
      char line[40];
      std::fgets(line, sizeof line, f.f);
    }
    EC3_Params r;
    Read_EC3_Params(f.f, &r, c.current);
    EXPECT_EQ(r.variant, c.variant) << c.name;
    EXPECT_EQ(r.ec3_1.version, c.version1) << c.name;
    EXPECT_EQ(r.ec3_8.version, c.version8) << c.name;
    EXPECT_DOUBLE_EQ(r.ec3_1.gamma_m0, c.gamma_m0) << c.name;
    EXPECT_DOUBLE_EQ(r.ec3_8.gamma_m3, c.gamma_m3) << c.name;
    EXPECT_DOUBLE_EQ(r.ec3_8.eta, c.eta) << c.name;
  }
  // A version-2 record is written back as version 4 with the defaults.
  Stream f(" EC3-1 Parameter\n 2 1.05 1 1.25 1 1 1.25 1\n");
  EC3_Params r;
  Read_EC3_Params(f.f, &r, 1);
  // The flag 1 from the text survives, and the fire factor, which version 2 does not hold, is
  // written as 1.0.
  const std::string written = Written([&r](FILE* out) { Write_EC3_1_Params(out, &r.ec3_1); });
  EXPECT_EQ(written, " 4 1.050000 1.000000 1.250000 1.000000 1.000000 1.250000 1 1.000000\n"
                     " 0.400000 0.750000 0 1.000000 1 1.000000\n");
}

TEST(NadEc3, ComparisonAndCopy) {
  EC3_Params a, b;
  Init_EC3_Params(&a);
  Init_EC3_Params(&b);
  // A difference of 0.1, far above the tolerance of 0.0001.
  b.ec3_1.gamma_m0 = 1.1;
  EXPECT_EQ(Compare_EC3_Params(&a, &b), 1);
  // The factors still differ here; only the versions change the result.
  a.ec3_1.version = b.ec3_1.version = 1;
  EXPECT_EQ(Compare_EC3_Params(&a, &b), 0) << "records before version 2 count as equal";
  // The variant counts even when the EN 1993-1-1 records are skipped.
  b.variant = 1;
  EXPECT_EQ(Compare_EC3_Params(&a, &b), 1);
  b.ec3_8.eta = 1.3;
  // A version unlike that of a, to show that the copy leaves a with its own 4.
  b.ec3_8.version = 7;
  Copy_EC3_Params(&a, &b);
  EXPECT_EQ(a.variant, 0);
  EXPECT_EQ(a.ec3_1.version, 1);
  EXPECT_EQ(a.ec3_8.version, 4);
  // The copy takes the values of a version 1 record too, although the comparison ignores them.
  EXPECT_DOUBLE_EQ(a.ec3_1.gamma_m0, 1.1);
  EXPECT_DOUBLE_EQ(a.ec3_8.eta, 1.3);
}

}  // namespace
