/*
 * Checks the type-code functions through tables of codes and expected results, covering decoding,
 * norm lookup, the wizard tables and the default option words. Output variables are filled with
 * values that are not expected results before the calls, so an output left unwritten shows up as a
 * failure. The failing code or row index is added to most messages, because the checks run in
 * loops.
 */
#include "stbem/nachweistyp.h"

#include <gtest/gtest.h>

#include <cstring>

namespace nachweistyp_test {

// Covers the edges of the ranges as well as ordinary codes: the gaps 4, 36, 46, 65 and 95, the
// four fire codes, zero and a negative code.
TEST(Nachweistyp, DecodesKindFamilyAndNorm) {
  struct Row {
    int code, kind, result, f60, ec2, f90, norm, grade_kind;
  } rows[] = {
      {1, 1, 0, 0, 0, 0, 0, 0},   {9, 9, 0, 0, 0, 0, 0, 0},     {4, 0, 0, 0, 0, 0, 0, 0},
      {31, 1, 1, 0, 0, 0, 1, 1},  {35, 5, 1, 0, 0, 0, 1, 1},    {36, 0, 0, 0, 0, 0, 0, 0},
      {39, 9, 1, 0, 0, 0, 1, 1},  {41, 1, 1, 0, 1, 0, 4, 1},    {46, 0, 0, 0, 0, 0, 0, 0},
      {61, 1, 1, 1, 0, 0, 2, 4},  {65, 0, 0, 0, 0, 0, 0, 0},    {91, 1, 1, 0, 0, 1, 21, 4},
      {95, 0, 0, 0, 0, 0, 0, 0},  {71, 11, 1, 0, 0, 0, 1, 1},   {72, 17, 1, 0, 0, 0, 1, 1},
      {81, 11, 1, 0, 1, 0, 4, 1}, {82, 17, 1, 0, 1, 0, 4, 1},   {998, 0, 0, 0, 0, 0, 0, 0},
      {999, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0},     {-31, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Row& r : rows) {
    // The flags start at 7, so a 0 afterwards proves that the decoder cleared them, also for codes
    // it refuses.
    int code = r.code, f60 = 7, ec2 = 7, spare = 7, f90 = 7;
    EXPECT_EQ(Decode_Nachweistyp(&code, &f60, &ec2, &spare, &f90), r.result) << r.code;
    EXPECT_EQ(code, r.kind) << r.code;
    EXPECT_EQ(f60, r.f60) << r.code;
    EXPECT_EQ(ec2, r.ec2) << r.code;
    EXPECT_EQ(spare, 0) << r.code;
    EXPECT_EQ(f90, r.f90) << r.code;
    EXPECT_EQ(Nachweistyp_Art(r.code), r.kind) << r.code;
    // Starting from -1 shows that the grade kind is written even where the norm is 0.
    int grade_kind = -1;
    EXPECT_EQ(Get_Nachweistyp_Norm(r.code, &grade_kind), r.norm) << r.code;
    EXPECT_EQ(grade_kind, r.grade_kind) << r.code;
  }
}

TEST(Nachweistyp, WizardTables) {
  // The internal-force rows are offered though the decoder refuses them.
  EXPECT_EQ(Nachweistyp_Tabelle_EC2[8].code, 999);
  EXPECT_EQ(Nachweistyp_Tabelle_DIN1045_1[9].type_word, 0x10000007);
  EXPECT_STREQ(Nachweistyp_Tabelle_DIN1045_1[6].name, "Brandschutz-Bemessung");
  for (int i = 0; i < kNachweistypZeilen; ++i) {
    // w4 1 for design, fatigue, buckling and fire rows, 2 for the others.
    const int kind = Nachweistyp_Art(Nachweistyp_Tabelle_EC2[i].code);
    // Rows 8 and 9 hold 999 and 998, which decode to kind 0 and so expect 2 in w4, like the crack,
    // stress and deflection rows.
    const bool one = kind == 1 || kind == 3 || kind == 7 || kind == 11 || kind == 17;
    EXPECT_EQ(Nachweistyp_Tabelle_EC2[i].w4, one ? 1 : 2) << i;
    EXPECT_EQ(Nachweistyp_Tabelle_EC2[i].w5, i >= 8 ? 8 : 2) << i;
    EXPECT_EQ(Nachweistyp_Tabelle_DIN1045_1[i].w5, i >= 8 ? 8 : 1) << i;
  }
}

// The expected arrays are written short: aggregate initialisation fills the rest with zeros, so
// {0, 1} stands for a 1 in the second word and nine zeros.
TEST(Nachweistyp, DefaultOptionWords) {
  struct Row {
    int code;
    int words[10];
    int second[10];
  } rows[] = {
      {1, {1}, {1}},
      {31, {1, 1, 1, 0, 0, 2}, {1, 1, 1, 0, 2, 0}},
      {41, {1, 1, 1, 0, 0, 2}, {1, 1, 1, 0, 2, 0}},
      {32, {4, 0, 1, 1, 1, 2, 0, 0, 0, 0}, {4, 0, 1, 1, 1, 2}},
      {43, {0, 1, 1, 1, 0, 2}, {0, 1, 1, 1, 0, 2}},
      {44, {1, 1, 0, 1}, {1, 1, 0, 1}},
      {47, {0, 1}, {}},
      {72, {}, {}},
      {81, {}, {}},
  };
  for (const Row& r : rows) {
    int w[10];
    // Every word starts as 0x55555555, so the zeros expected behind the six default words prove
    // that all ten are cleared.
    std::memset(w, 0x55, sizeof w);
    EXPECT_EQ(Set_Nachweis_Standardoptionen(r.code, w), 1);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(w[i], r.words[i]) << r.code << " word " << i;
    std::memset(w, 0x55, sizeof w);
    EXPECT_EQ(Set_Nachweis_Standardoptionen_2(r.code, w), 1);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(w[i], r.second[i]) << r.code << " second, word " << i;
    std::memset(w, 0x55, sizeof w);
    EXPECT_EQ(Init_Nachweistyp_Optionen(r.code, w), 1);
    // One word is enough here, since the other function's ten words were compared above; for code
    // 32 it must be 4.
    EXPECT_EQ(w[0], r.words[0]);
  }
  EXPECT_EQ(Set_Nachweis_Standardoptionen(31, nullptr), 0);
}

}  // namespace nachweistyp_test
