#include "nad/nadec2.h"

#include <gtest/gtest.h>

#include <string>

#include "nad/nadactive.h"
#include "nad/normflag.h"
#include "nad/testing/nad_testing.h"
#include "platform/testing/test_files.h"

namespace nadec2_test {

using testing_files::Stream;
using testing_files::Written;

EC2_Params Recommended() {
  EC2_Params s;
  Init_EC2_Params(&s);
  return s;
}

// The partial factors per situation (persistent, fatigue, seismic,
// accidental) as the German annex and EN 1992-1-1 2.4.2.4(1) give them.
TEST(NadEc2, FactorsOfTheActiveAnnex) {
  nad_testing::Nad_Files files;
  struct Case {
    const char* name;
    const char* annex;
    double gamma_c[4];
    double gamma_s[4];
  } cases[] = {
      {"German annex", "Deutschland", {1.5, 1.5, 1.5, 1.3}, {1.15, 1.15, 1.15, 1.0}},
      {"recommended values", "EC-Standardparameter", {1.5, 1.5, 1.5, 1.2}, {1.15, 1.15, 1.15, 1.0}},
  };
  for (const Case& c : cases) {
    Set_Active_NAD(c.annex);
    const EC2_Params* set = Get_NAD_EC2();
    const double* as_doubles = reinterpret_cast<const double*>(set);
    for (int i = 0; i < 4; ++i) {
      EXPECT_DOUBLE_EQ(set->gamma_c[i], c.gamma_c[i]) << c.name << " gamma_c " << i;
      EXPECT_DOUBLE_EQ(set->gamma_s[i], c.gamma_s[i]) << c.name << " gamma_s " << i;
      EXPECT_DOUBLE_EQ(as_doubles[49 + i], c.gamma_c[i]) << c.name << " entry " << 49 + i;
      EXPECT_DOUBLE_EQ(as_doubles[53 + i], c.gamma_s[i]) << c.name << " entry " << 53 + i;
    }
  }
}

// The German annex of EN 1992-1-1 in the built-in defaults and in the
// shipped annex "Deutschland": NA 6.2.2(6) ν = 0.675 and 6.3.2(4) ν = 0.525
// as fixed values (mode 1), NA 6.2.3(3) ν1 = 0.75·ν2 (the constant 0.75, ν2
// is the shear design's), NA 6.2.3(2) 1.0 ≤ cot θ for vertical stirrups,
// NA 12.3.1(1) αcc,pl = αct,pl = 0.70: fcd,pl of C30/37 = 0.70·30/1.5 =
// 14.0 N/mm². NA 6.2.2(1) v_min = (κ1/γc)·√(k³·fck) with κ1 by the depth
// is the shear design's own rule under the German rules, so the set holds
// no coefficient (0, mode 2), neither for lightweight concrete (NA
// 11.6.1(1)) nor for bridges. The recommended values stay (EN: 0.6·(1 −
// fck/250), cot θ ≥ 1, αcc,pl = αct,pl = 0.8).
TEST(NadEc2, GermanAnnexShearAndPlainConcrete) {
  nad_testing::Nad_Files files;
  Set_Norm_Edition_Flag(0);
  EC2_Params built_in;
  Init_EC2_Params_By_Norm(1, &built_in);
  Set_Active_NAD("Deutschland");
  const EC2_Params* shipped = Get_NAD_EC2();
  for (const EC2_Params* s : {static_cast<const EC2_Params*>(&built_in), shipped}) {
    const char* name = s == shipped ? "shipped" : "built in";
    EXPECT_DOUBLE_EQ(s->nu_v, 0.675) << name;
    EXPECT_DOUBLE_EQ(s->nu_t, 0.525) << name;
    EXPECT_EQ(s->mode_nu_v, 1) << name;
    EXPECT_DOUBLE_EQ(s->nu1, 0.75) << name;
    EXPECT_EQ(s->mode_nu1, 1) << name;
    EXPECT_DOUBLE_EQ(s->cot_min, 1.0) << name;
    EXPECT_DOUBLE_EQ(s->cot_max, 3.0) << name;
    EXPECT_DOUBLE_EQ(s->alpha_cc_pl, 0.70) << name;
    EXPECT_DOUBLE_EQ(s->alpha_ct_pl, 0.70) << name;
    EXPECT_NEAR(s->alpha_cc_pl * 30 / s->gamma_c[kEc2Persistent], 14.0, 1e-12) << name;
    EXPECT_EQ(s->mode_v_min, 2) << name;
    EXPECT_EQ(s->v_min_coef, 0.0) << name;
    EXPECT_EQ(s->v_lmin_coef, 0.0) << name;
    EXPECT_EQ(s->v_min_coef_br, 0.0) << name << ": bridges";
  }
  EXPECT_NE(shipped->variant, 0) << "the annex's German rules";
  const EC2_Params rec = Recommended();
  EXPECT_DOUBLE_EQ(rec.nu1, 0.6);
  EXPECT_EQ(rec.mode_nu1, 2);
  EXPECT_DOUBLE_EQ(rec.cot_min, 1.0);
  EXPECT_DOUBLE_EQ(rec.alpha_cc_pl, 0.8);
}

TEST(NadEc2, ThePointerFollowsTheActivation) {
  nad_testing::Nad_Files files;
  EC2_Params* set = Get_NAD_EC2();
  EXPECT_DOUBLE_EQ(set->gamma_c[kEc2Accidental], 1.3);
  Set_Active_NAD("EC-Standardparameter");
  EXPECT_EQ(Get_NAD_EC2(), set) << "one record for the process";
  EXPECT_DOUBLE_EQ(set->gamma_c[kEc2Accidental], 1.2);
}

TEST(NadEc2, DefaultsByNorm) {
  const EC2_Params rec = Recommended();
  EC2_Params s;
  s.stress_k1 = 0.123;
  s.r_inf_post = 0.456;
  Set_Norm_Edition_Flag(0);
  ASSERT_EQ(Init_EC2_Params_By_Norm(1, &s), 1);
  EXPECT_DOUBLE_EQ(s.stress_k1, 0.123) << "left as it was";
  EXPECT_DOUBLE_EQ(s.r_inf_post, 0.456) << "left as it was";
  EXPECT_DOUBLE_EQ(s.cot_max_br, 3.0) << "follows cot_max";
  EXPECT_DOUBLE_EQ(s.joint_nu[1], 0.5);
  EXPECT_DOUBLE_EQ(s.k4_crack, 1 / 3.6);
  EXPECT_EQ(s.mode_redis_k2, 1);
  Set_Norm_Edition_Flag(1);
  Init_EC2_Params_By_Norm(1, &s);
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(s.joint_nu[i], 0.75) << "older edition: nu of shear";
  EXPECT_DOUBLE_EQ(s.joint_c[0], 2.4);
  for (int norm : {4, 21}) {
    Init_EC2_Params_By_Norm(norm, &s);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&s), sizeof s),
              std::string(reinterpret_cast<const char*>(&rec), sizeof rec))
        << norm;
  }
  EXPECT_EQ(Init_EC2_Params_By_Norm(1, nullptr), 0);
}

TEST(NadEc2, Comparison) {
  const EC2_Params a = Recommended();
  EC2_Params b = a;
  EXPECT_EQ(Compare_EC2_Params(&a, &b), 0);
  b.r_inf_post = a.r_inf_post + 0.00009;
  EXPECT_EQ(Compare_EC2_Params(&a, &b), 0);
  b.r_inf_post = a.r_inf_post + 0.00011;
  EXPECT_EQ(Compare_EC2_Params(&a, &b), 1);
  b = a;
  std::snprintf(b.joint_names[0], sizeof b.joint_names[0], "anders");
  b.param_v0 = 9;
  EXPECT_EQ(Compare_EC2_Params(&a, &b), 0) << "names and the hidden values do not count";
  b.mode_lambda_lim = 1;
  EXPECT_EQ(Compare_EC2_Params(&a, &b), 1);
  b.version = 0;
  EXPECT_EQ(Compare_EC2_Params(&a, &b), 0) << "a set never read compares equal";
  EXPECT_EQ(Compare_EC2_Params(&a, nullptr), 1);
}

TEST(NadEc2, CopyKeepsTheVersionAndHiddenValues) {
  EC2_Params to = Recommended();
  to.version = 7;
  to.param_v1 = 1;
  EC2_Params from = Recommended();
  from.param_v1 = 2;
  from.alpha_cc = 0.9;
  Copy_EC2_Params(&to, &from);
  EXPECT_EQ(to.version, 7);
  EXPECT_DOUBLE_EQ(to.param_v1, 1);
  EXPECT_DOUBLE_EQ(to.alpha_cc, 0.9);
}

TEST(NadEc2, CheckCountsAndRepairsCodes) {
  EC2_Params s = Recommended();
  s.mode_nu_v = 0;
  s.mode_v_min_br = 3;
  s.mode_lambda_lim = -1;
  EXPECT_EQ(Check_EC2_Params(&s, 0), 3);
  EXPECT_EQ(s.mode_nu_v, 0);
  EXPECT_EQ(Check_EC2_Params(&s, 1), 3);
  EXPECT_EQ(s.mode_nu_v, 2);
  EXPECT_EQ(s.mode_lambda_lim, 2);
  s.hsc_class_fi = 0;
  s.steel_class_fi = -1;
  s.option_v7 = 3;
  EXPECT_EQ(Check_EC2_Params(&s, 1), 3);
  EXPECT_EQ(s.hsc_class_fi, 1);
  EXPECT_EQ(s.steel_class_fi, 0);
  EXPECT_EQ(s.option_v7, 1);
  s.variant = 1;
  EXPECT_EQ(Check_EC2_Params(&s, 0), 0);
  EXPECT_DOUBLE_EQ(s.k_fi_col, 1.0);
  EXPECT_DOUBLE_EQ(s.k_fi_beam, 1.0);
}

// Parameters no annex can give count as codes out of range do; repaired,
// they take the recommended values (EN 1992-1-1: αcc 1.0, γc 1.5).
TEST(NadEc2, CheckCountsAndRepairsImpossibleParameters) {
  EC2_Params s = Recommended();
  s.alpha_cc = 5.0;
  s.gamma_c[0] = std::nan("");
  s.c_min_dur[1] = -1.0;
  s.as_min_beam = HUGE_VAL;
  EXPECT_EQ(Check_EC2_Params(&s, 0), 4);
  EXPECT_EQ(Check_EC2_Params(&s, 1), 4);
  EXPECT_EQ(Check_EC2_Params(&s, 0), 0);
  const EC2_Params r = Recommended();
  EXPECT_DOUBLE_EQ(s.alpha_cc, 1.0);
  EXPECT_DOUBLE_EQ(s.gamma_c[0], 1.5);
  EXPECT_DOUBLE_EQ(s.c_min_dur[1], r.c_min_dur[1]);
  EXPECT_DOUBLE_EQ(s.as_min_beam, r.as_min_beam);
}

// --- The block -----------------------------------------------------------

// A block of the given version: the head and the lines up to that version
// as a version-18 block of the set would carry them.
std::string Block_Of_Version(const EC2_Params& s, int version) {
  const std::string full = Written([&s](FILE* f) { Write_EC2_Params(f, &s); });
  // Lines 1 to 7 are the head, line 8 the version; lines after it by the
  // version that brought them: 9:1 10:2 11:3 12:4 13:5 14:6 15-19:7 20:8
  // 21:9 22:10 23:11 24:12 25-26:15 27:16 28-29:17 30:18.
  static const int kSince[31] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7,
                                 7, 7, 7, 7, 8, 9, 10, 11, 12, 15, 15, 16, 17, 17, 18};
  std::string out;
  size_t at = 0;
  for (int line = 1; line <= 30; ++line) {
    const size_t end = full.find('\n', at);
    std::string text = full.substr(at, end - at + 1);
    at = end + 1;
    if (line == 8) text = " " + std::to_string(version) + "\n";
    if (kSince[line] <= version) out += text;
  }
  return out;
}

TEST(NadEc2Block, WriteAndReadGiveEveryField) {
  EC2_Params s = Recommended();
  s.param_v0 = 0.25;
  s.param_v1 = 0.5;
  s.option_v7 = 2;
  s.theta0_inv = 300;
  Stream f(Written([&s](FILE* out) { Write_EC2_Params(out, &s); }));
  EC2_Params r;
  Read_EC2_Params(f.f, &r);
  EXPECT_EQ(r.version, 18);
  EXPECT_EQ(Compare_EC2_Params(&r, &s), 0);
  EXPECT_DOUBLE_EQ(r.param_v0, 0.25);
  EXPECT_DOUBLE_EQ(r.param_v1, 0.5);
  EXPECT_DOUBLE_EQ(r.theta0_inv, 300);
  // Six decimals: the German k4 = 1/3.6 comes back as 0.277778.
  Set_Norm_Edition_Flag(0);
  Init_EC2_Params_By_Norm(1, &s);
  Stream g(Written([&s](FILE* out) { Write_EC2_Params(out, &s); }));
  Read_EC2_Params(g.f, &r);
  EXPECT_DOUBLE_EQ(r.k4_crack, 0.277778);
  EXPECT_EQ(Written([&r](FILE* out) { Write_EC2_Params(out, &r); }), g.Bytes());
}

TEST(NadEc2Block, OlderVersions) {
  EC2_Params s = Recommended();
  s.v_min_coef = 0.035;
  s.nu_v = 0.7;
  s.nu_t = 0.1;
  s.gamma_c_sls = 1.5;
  s.gamma_s_sls = 1.2;
  s.cot_max_br = 2.0;
  s.r_sup_pre = 1.2;
  struct Case {
    const char* name;
    int version;
    int variant;
    double v_min_coef, nu_t, gamma_c_sls, gamma_s_sls, cot_max_br, r_sup_pre, r_inf_post, gamma_c_br_acc;
  } cases[] = {
      // Before version 7 v_min was stored without the factor 1.5 and ν of
      // torsion was ν of shear.
      {"version 6", 6, 0, 0.0525, 0.7, 1.0, 1.0, 2.5, 1.0, 1.0, 1.2},
      {"version 13", 13, 0, 0.035, 0.1, 1.0, 1.0, 2.5, 1.0, 1.0, 1.2},
      {"version 14", 14, 0, 0.035, 0.1, 1.5, 1.2, 2.5, 1.0, 1.0, 1.2},
      {"version 14 German", 14, 1, 0.035, 0.1, 1.5, 1.2, 1.75, 1.05, 0.9, 1.3},
      {"version 16", 16, 0, 0.035, 0.1, 1.5, 1.2, 2.0, 1.0, 1.0, 1.2},
      {"version 16 German", 16, 1, 0.035, 0.1, 1.5, 1.2, 2.0, 1.05, 0.9, 1.3},
      {"version 17", 17, 0, 0.035, 0.1, 1.5, 1.2, 2.0, 1.2, 0.9, 1.2},
      {"version 19", 19, 0, 0.035, 0.1, 1.5, 1.2, 2.0, 1.2, 0.9, 1.2},
  };
  for (const Case& c : cases) {
    s.variant = c.variant;
    Stream f(Block_Of_Version(s, c.version));
    EC2_Params r;
    Read_EC2_Params(f.f, &r);
    EXPECT_EQ(r.version, c.version) << c.name;
    EXPECT_EQ(r.variant, c.version >= 7 ? c.variant : 0) << c.name;
    EXPECT_NEAR(r.v_min_coef, c.v_min_coef, 1e-12) << c.name;
    EXPECT_DOUBLE_EQ(r.nu_t, c.nu_t) << c.name;
    EXPECT_DOUBLE_EQ(r.gamma_c_sls, c.gamma_c_sls) << c.name;
    EXPECT_DOUBLE_EQ(r.gamma_s_sls, c.gamma_s_sls) << c.name;
    EXPECT_DOUBLE_EQ(r.cot_max_br, c.cot_max_br) << c.name;
    EXPECT_DOUBLE_EQ(r.r_sup_pre, c.r_sup_pre) << c.name;
    EXPECT_DOUBLE_EQ(r.r_inf_post, c.r_inf_post) << c.name;
    EXPECT_DOUBLE_EQ(r.gamma_c_br[kEc2Accidental], c.gamma_c_br_acc) << c.name;
    if (c.version == 14 && c.variant) EXPECT_EQ(r.mode_nu1_br, 1) << c.name;
  }
}

// Version 12 held placeholders: the head's fourth value of line 4, the value
// behind ν1,l and the two serviceability factors are skipped.
TEST(NadEc2Block, Version12SkipsItsPlaceholders) {
  EC2_Params s = Recommended();
  std::string block = Block_Of_Version(s, 12);
  // Replace the placeholders by words that are no numbers.
  auto replace_nth_value = [&block](int line, int index, const std::string& word) {
    size_t at = 0;
    for (int l = 1; l < line; ++l) at = block.find('\n', at) + 1;
    size_t pos = at;
    for (int i = 0; i <= index; ++i) {
      pos = block.find_first_not_of(' ', pos);
      if (i < index) pos = block.find_first_of(" \n", pos);
    }
    const size_t end = block.find_first_of(" \n", pos);
    block.replace(pos, end - pos, word);
  };
  replace_nth_value(4, 3, "frei");
  replace_nth_value(9, 2, "frei");
  replace_nth_value(15, 4, "x");
  replace_nth_value(15, 5, "y");
  Stream f(block);
  EC2_Params r;
  Read_EC2_Params(f.f, &r);
  EXPECT_EQ(r.version, 12);
  EXPECT_DOUBLE_EQ(r.param_v0, 0);
  EXPECT_DOUBLE_EQ(r.param_v1, 0);
  EXPECT_DOUBLE_EQ(r.gamma_c_sls, 1.0);
  EXPECT_DOUBLE_EQ(r.param_v12, s.param_v12);
}

TEST(NadEc2Block, ABlockCutShortLeavesVersion0) {
  EC2_Params s = Recommended();
  s.dc_dev = 2.0;
  s.alpha_cc = 0.9;
  const std::string full = Block_Of_Version(s, 18);
  size_t at = 0;
  for (int l = 0; l < 8; ++l) at = full.find('\n', at) + 1;
  for (const std::string& cut : {full.substr(0, at), full.substr(0, at) + " 2 0.5 x\n"}) {
    Stream f(cut);
    EC2_Params r;
    Read_EC2_Params(f.f, &r);
    EXPECT_EQ(r.version, 0);
    EXPECT_DOUBLE_EQ(r.dc_dev, 2.0) << "the head was read";
    EXPECT_DOUBLE_EQ(r.alpha_cc, 1.0) << "the rest keeps the recommended values";
  }
  // A held-back word longer than any number does not overflow.
  std::string long_word = full;
  size_t line4 = 0;
  for (int l = 1; l < 4; ++l) line4 = long_word.find('\n', line4) + 1;
  const size_t fourth = long_word.find("0.000000", line4);
  long_word.replace(fourth, 8, std::string(500, 'x'));
  Stream f(long_word);
  EC2_Params r;
  Read_EC2_Params(f.f, &r);
  EXPECT_EQ(r.version, 0) << "the held-back word is no number";
  EXPECT_DOUBLE_EQ(r.dc_dev, 2.0);
}

}  // namespace
