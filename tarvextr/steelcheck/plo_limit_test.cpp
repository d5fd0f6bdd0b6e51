#include "tarvextr/steelcheck/plo_limit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/vukstate.h"
#include "tarvextr/thinwall/dwqb.h"
#include "tarvextr/thinwall/dwqb_plastic.h"
#include "tarvextr/thinwall/dwqb_solmek.h"
#include "tarvextr/profiles/qdescr.h"
#include "tarvextr/section/xsolmek_integral.h"
#include "tarvextr/testing/dwqb_testing.h"

namespace plo_limit_test {

const double kSqrt3 = std::sqrt(3.0);
// f_y 23.5, E 21000 kN/cm², ε_u 150 ‰, no hardening; the solve aims at u = 1.
const PLO_Section_Info kInfo{0, {23.5, 21000, 150, 0, 0}, 1.0};
// Axes as given, centroid at the origin, tolerance 0.001, L 100.
const PLO_Options kAxes{0, 0, 0, 0, 0, 0, 0.001, 100, 0};

// Forces on one wall 20 × 1 cm, vertical, centroid at the origin:
// M_pl,y = 23.5·20²/4 = 2350 kNcm; Vz gives τ = Vz/20 and u = τ·√3/23.5.
class PloLimit : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_All_State();
    dwqb_extended = 1;
    Reset_DWQB();
    Add_DWQB_Node(1, 0, -10);
    Add_DWQB_Node(2, 0, 10);
    Add_DWQB_Line_T(1, 1, 2, 1);
    Store_DWQB_Arrays();
    ASSERT_EQ(Chaos(), 0);
  }
  void TearDown() override { Free_PLO_Line_Results(lines); }
  static double Vz_For(double u) { return u * 23.5 / kSqrt3 * 20; }
  PLO_Result r{};
  PLO_Line_Results* lines = nullptr;
};

TEST_F(PloLimit, PureShearIsLimitedByTheShearUtilisation) {
  const double f[8] = {0, 0, Vz_For(0.5), 0, 0, 0, 0, 0};
  ASSERT_EQ(Calc_DWQB_PLO_Limit_Load(f, &kInfo, &kAxes, &r, &lines), 1);
  EXPECT_NEAR(r.lambda_tau, 2, 1e-9);
  EXPECT_NEAR(r.Upl, 0.5, 1e-9);
  EXPECT_EQ(r.f_sigma, 1e6);
  EXPECT_TRUE(r.flags & 0x1000) << "no normal stresses";
  EXPECT_TRUE(r.flags & kPloDone);
  EXPECT_TRUE(r.flags & kPloWarpingLeftOut) << "a straight wall does not warp";
  EXPECT_FALSE(r.flags & kPloNoShear);
  EXPECT_NEAR(r.Vz, 2 * f[2], 1e-9);
  // One line result per wall line.
  ASSERT_NE(lines, nullptr);
  ASSERT_EQ(lines->count, 1);
  const PLO_Line_Result* w = Find_PLO_Line_Result(lines, 1);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->kind, 0);
  EXPECT_NEAR(w->shear.u, 0.5, 1e-9);
  EXPECT_NEAR(w->t_mean, 1, 1e-12);
  EXPECT_EQ(Find_PLO_Line_Result(lines, 2), nullptr);
}

TEST_F(PloLimit, WithoutShearTheNormalStressesGovern) {
  const double f[8] = {0, 0, 0, 0, 100, 0, 0, 0};
  ASSERT_EQ(Calc_DWQB_PLO_Limit_Load(f, &kInfo, &kAxes, &r, nullptr), 1);
  EXPECT_EQ(r.lambda_tau, 100 / 0.001);
  EXPECT_TRUE(r.flags & kPloNoShear);
  EXPECT_NEAR(r.f_sigma, 23.5, 0.01);
  EXPECT_NEAR(r.Upl, 1 / 23.5, 1e-4);
  EXPECT_NEAR(r.Mypl, 2350, 1);
  EXPECT_NEAR(r.Npl, 0, 0.5);
  EXPECT_EQ(r.Vz, 0);
}

// My 1000 kNcm with Vz 100 kN: λ = f_σ(λ) = 2.35·√(1 − (λu)²) gives
// λ = 2.35/√(1 + 2.35²u²); the answer lies on the side λ ≤ f_σ(λ).
TEST_F(PloLimit, ShearAndBendingMeetWhereBothFactorsAgree) {
  const double f[8] = {0, 0, 100, 0, 1000, 0, 0, 0};
  ASSERT_EQ(Calc_DWQB_PLO_Limit_Load(f, &kInfo, &kAxes, &r, nullptr), 1);
  const double u = 5 * kSqrt3 / 23.5;
  const double lambda = 2.35 / std::sqrt(1 + 2.35 * 2.35 * u * u);
  EXPECT_NEAR(r.lambda_tau, lambda, 3e-3);
  EXPECT_LE(r.lambda_tau, r.f_sigma + 1e-9);
  EXPECT_NEAR(r.Upl, 1 / r.lambda_tau, 1e-12);
  EXPECT_FALSE(r.flags & (0x1000 | kPloNoShear | kPloNotIterated));
  EXPECT_NEAR(r.Mypl, 1000 * r.f_sigma, 2);
  EXPECT_NEAR(r.Vz, 100 * r.lambda_tau, 1e-9);
}

// Without iteration and 1/u = 4 the shear factor is 1 + (√4 − 1)/2 = 1.5;
// f_σ(1.5) = 23.5·√(1 − (1.5·0.25)²) for My 100, and U combines
// u_τ = 1/1.5 with u_σ = 1/f_σ as √(u_τ² + u_σ²(1 − u_τ²)).
TEST_F(PloLimit, WithoutIterationTheUtilisationsAreCombined) {
  const double f[8] = {0, 0, Vz_For(0.25), 0, 100, 0, 0, 0};
  PLO_Options o = kAxes;
  o.flags = kPloNoIteration;
  ASSERT_EQ(Calc_DWQB_PLO_Limit_Load(f, &kInfo, &o, &r, nullptr), 1);
  EXPECT_NEAR(r.lambda_tau, 1.5, 1e-12);
  const double fs = 23.5 * std::sqrt(1 - 0.375 * 0.375);
  EXPECT_NEAR(r.f_sigma, fs, 0.01);
  const double ut = 1 / 1.5, us = 1 / fs;
  EXPECT_NEAR(r.Upl, std::sqrt(ut * ut + us * us * (1 - ut * ut)), 1e-4);
  EXPECT_TRUE(r.flags & kPloNotIterated);
}

// The rolled I under N, Vz, My and torsion, in the model's own axes.
TEST(PloLimitI, TheIterationEndsOnTheSafeSide) {
  Reset_All_State();
  dwqb_extended = 1;
  dwqb_testing::Build_I();
  Store_DWQB_Arrays();
  ASSERT_EQ(Chaos(), 0);
  const double f[8] = {100, 0, 200, 50, 10000, 0, 0, 0};
  PLO_Result r{};
  ASSERT_EQ(Calc_DWQB_PLO_Limit_Load(f, &kInfo, nullptr, &r, nullptr), 1);
  EXPECT_GT(r.lambda_tau, 0.5);
  EXPECT_LE(r.lambda_tau, r.f_sigma + 1e-9);
  EXPECT_NEAR(r.lambda_tau, r.f_sigma, 0.01 * r.f_sigma);
  EXPECT_NEAR(r.Npl, 100 * r.f_sigma, 0.01 * 100 * r.f_sigma);
}

TEST_F(PloLimit, FailuresClearTheResultAndFreeTheLines) {
  const double f[8] = {0, 0, 100, 0, 1000, 0, 0, 0};
  EXPECT_EQ(Calc_DWQB_PLO_Limit_Load(f, &kInfo, &kAxes, nullptr, nullptr), 0);
  ASSERT_EQ(Calc_DWQB_PLO_Limit_Load(f, &kInfo, &kAxes, &r, &lines), 1);
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(Calc_DWQB_PLO_Limit_Load(f, nullptr, &kAxes, &r, &lines), 0);
  EXPECT_EQ(lines, nullptr);
  EXPECT_EQ(r.Upl, -1.0);
  EXPECT_EQ(r.flags, 0);
  dwqb_extended = 0;
  EXPECT_EQ(Calc_DWQB_PLO_Limit_Load(f, &kInfo, &kAxes, &r, &lines), 0) << "no section without the extended analysis";
}

// The welded I 300 × 150 × 8 × 12 mm as thin-walled model, S235.
class PloLimitWeldedI : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_All_State();
    dwqb_extended = 1;
    dwqb_testing::Build_I(30, 15, 0.8, 1.2);
    Store_DWQB_Arrays();
    ASSERT_EQ(Chaos(), 0);
  }
  void TearDown() override { Free_PLO_Line_Results(lines); }
  // The largest line utilisation of Vz alone.
  static double Umax_Of_Vz(double Vz) {
    DWQB_Line_Element_List* list = nullptr;
    TSG_Result* tsg = nullptr;
    const double f[8] = {0, 0, Vz, 0, 0, 0, 0, 0};
    EXPECT_EQ(Build_DWQB_Line_Elements(&list, 0), 1);
    EXPECT_EQ(Calc_DWQB_TSG_Result(f, list, 23.5, &tsg, 0, 0), 1);
    const double u = tsg ? tsg->umax : 0;
    Free_DWQB_TSG_Result(tsg);
    Free_DWQB_Line_Elements(list);
    return u;
  }
  struct Settings {
    int options;
    bool factors_on;
    double factors[4];
    int32_t evaluation;
    bool operator==(const Settings& o) const {
      return options == o.options && factors_on == o.factors_on && evaluation == o.evaluation;
    }
  };
  static Settings Now() {
    Settings s{};
    s.options = Get_Querschnitt_Rechenoptionen();
    s.factors_on = Get_Querschnitt_Materialfaktoren(s.factors) != nullptr;
    Auswertungsart a{};
    if (Querschnitt* q = Build_DWQB_Solmek_Section(kInfo.material)) Get_Querschnitt_Auswertungsart(q, &a);
    s.evaluation = a.optionen;
    return s;
  }
  PLO_Result r{};
  PLO_Line_Results* lines = nullptr;
};

// Shear only, scaled to u_max 0.5: λ_τ = 2; at that state the web carries
// the shear yield stress f_y/√3 = 13.568 kN/cm² (135.68 MN/m²).
TEST_F(PloLimitWeldedI, ShearOnlyScaledToHalfTheShearYield) {
  const double Vz = 100 * 0.5 / Umax_Of_Vz(100);
  const double f[8] = {0, 0, Vz, 0, 0, 0, 0, 0};
  const Settings before = Now();
  ASSERT_EQ(Calc_DWQB_PLO_Limit_Load(f, &kInfo, nullptr, &r, &lines), 1);
  EXPECT_TRUE(before == Now()) << "the section analysis' settings are restored";
  EXPECT_NEAR(r.lambda_tau, 2, 1e-9);
  EXPECT_NEAR(r.Upl, 0.5, 1e-9);
  EXPECT_EQ(r.flags & (kPloDone | 0x1000), kPloDone | 0x1000);
  ASSERT_NE(lines, nullptr);
  ASSERT_EQ(lines->count, 5);
  char* buffer = nullptr;
  size_t size = 0;
  FILE* out = open_memstream(&buffer, &size);
  ASSERT_EQ(Print_DWQB_PLO_Result(out, 0, "", f, &r, lines), 1);
  std::fclose(out);
  const std::string text(buffer, size);
  std::free(buffer);
  EXPECT_NE(text.find("max. Lastfaktor der Schubspannungen (plast.): f╬\\Í,pl╬r = 2.000\n"), std::string::npos);
  EXPECT_NE(text.find("Keine Normalspannungen vorhanden.\n"), std::string::npos);
  EXPECT_EQ(text.find("Grenzdehnungen"), std::string::npos) << "no strains without normal stresses";
  // The web's limit shear stress is the shear yield stress, its von Mises
  // stress f_y; the flanges carry less.
  EXPECT_NE(text.find("Í╬\\max╬r = 135.68 MN/m╬/2╬r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Grenzvergleichsspannungen des Querschnitts (plast.):"), std::string::npos);
  EXPECT_NE(text.find("╠╬\\V,max╬r = 235.00 MN/m╬/2╬r\n"), std::string::npos);
  EXPECT_NE(text.find("Grenzspannungen der Linien des Querschnitts (plast.) in MN/m╬/2╬r:\n"), std::string::npos);
  EXPECT_NE(text.find("  3:  ╠╬\\min╬r = 0.00,  ╠╬\\max╬r = 0.00,  Í = 135.68,  ╠╬\\V,min╬r = 235.00,  "
                      "╠╬\\V,max╬r = 235.00\n"),
            std::string::npos)
      << text;
}

// My 100 kNm alone: λ_τ = 100/tol, U = 1/f_σ with f_σ = M_pl/M =
// W_pl·f_y/M = 670.752·23.5/10 000 (W_pl = b·t·(h − t) + s·(h − 2t)²/4).
// In the limit state the flanges' outer faces are at ±f_y.
TEST_F(PloLimitWeldedI, BendingOnlyReachesThePlasticMoment) {
  const double f[8] = {0, 0, 0, 0, 10000, 0, 0, 0};
  ASSERT_EQ(Calc_DWQB_PLO_Limit_Load(f, &kInfo, nullptr, &r, &lines), 1);
  EXPECT_EQ(r.lambda_tau, 100000);
  EXPECT_TRUE(r.flags & kPloNoShear);
  const double fs = 670.752 * 23.5 / 10000;
  EXPECT_NEAR(r.f_sigma, fs, 0.005 * fs);
  EXPECT_NEAR(r.Upl, 1 / r.f_sigma, 1e-12);
  DWQB_Outline_Triangulation* tri = Calc_DWQB_OUTLINE_TRIANGULATION(1, 0, 0, 1, 0, 2, 0, 0, nullptr);
  ASSERT_NE(tri, nullptr);
  double e0, e1, mn[3], mx[3];
  ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result_MinMax(tri, &r, lines, &e0, &e1, mn, mx), 1);
  EXPECT_NEAR(mn[0], -23.5, 1e-6);
  EXPECT_NEAR(mx[0], 23.5, 1e-6);
  EXPECT_EQ(mx[1], 0) << "no shear";
  EXPECT_NEAR(mx[2], 23.5, 1e-6);
  EXPECT_LT(e0, -23.5 / 21000 * 1000) << "beyond the yield strain, per mille";
  EXPECT_GT(e1, 23.5 / 21000 * 1000);
  // The web alone: its ends lie on the flanges' centre lines, yielded too.
  ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_PLO_Result_MinMax(tri, 3, &r, lines, &e0, &e1, mn, mx), 1);
  EXPECT_NEAR(mx[0], 23.5, 1e-6);
  ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_PART_PLO_Result_MinMax(tri, 2, &r, lines, &e0, &e1, mn, mx), 1);
  EXPECT_NEAR(mx[0], 23.5, 1e-6);
  // Missing arguments and an unknown group.
  double e, s[3];
  EXPECT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result(&tri->nodes[0], nullptr, lines, &e, s), 0);
  DWQB_Tri_Node stray = tri->nodes[0];
  stray.part_no = 99;
  EXPECT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result(&stray, &r, lines, &e, s), 0);
  EXPECT_EQ(s[2], 0);
  Free_DWQB_OUTLINE_TRIANGULATION(tri);
}

// Without iteration and 1/u = 4: the shear factor 1.5, flag 0x20000.
TEST_F(PloLimitWeldedI, WithoutIterationTheShearFactorIsOneAndAHalf) {
  const double f[8] = {0, 0, 100 * 0.25 / Umax_Of_Vz(100), 0, 5000, 0, 0, 0};
  PLO_Options o{kPloNoIteration, DWQB().values.alpha, DWQB().values.ys, DWQB().values.zs, 0, 0, 0.001, 100, 0};
  ASSERT_EQ(Calc_DWQB_PLO_Limit_Load(f, &kInfo, &o, &r, nullptr), 1);
  EXPECT_NEAR(r.lambda_tau, 1.5, 1e-9);
  EXPECT_TRUE(r.flags & kPloNotIterated);
  const double ut = 1 / 1.5, us = 1 / r.f_sigma;
  EXPECT_NEAR(r.Upl, std::sqrt(ut * ut + us * us * (1 - ut * ut)), 1e-12);
}

// The steel record's check word and tolerance drive the options; the axes
// are the model's.
TEST_F(PloLimitWeldedI, OptionsFromTheSteelRecord) {
  const double f[8] = {0, 0, 100 * 0.25 / Umax_Of_Vz(100), 0, 5000, 0, 0, 0};
  Querschnitt_Werte w{};
  w.flags = 0x1000000 | kPloNoIteration;
  w.zusatz[2] = 0.01f;
  ASSERT_EQ(Calc_Stahl_PLO_Limit_Load(f, &kInfo, nullptr, &w, &r, nullptr), 1);
  EXPECT_NEAR(r.lambda_tau, 1.5, 1e-9);
  EXPECT_TRUE(r.flags & kPloNotIterated);
  w.flags = 0x1000000;
  ASSERT_EQ(Calc_Stahl_PLO_Limit_Load(f, &kInfo, nullptr, &w, &r, nullptr), 1);
  EXPECT_FALSE(r.flags & kPloNotIterated);
  EXPECT_NEAR(r.lambda_tau, r.f_sigma, 0.01 * r.f_sigma) << "within the record's tolerance 0.01";
}

// A failing analysis restores the settings as well.
TEST_F(PloLimitWeldedI, AFailingAnalysisKeepsTheSettings) {
  const Settings before = Now();
  const double f[8] = {0, 0, 100, 0, NAN, 0, 0, 0};
  EXPECT_EQ(Calc_DWQB_PLO_Limit_Load(f, &kInfo, nullptr, &r, &lines), 0);
  EXPECT_EQ(lines, nullptr);
  EXPECT_EQ(r.Upl, -1.0);
  EXPECT_TRUE(before == Now());
}

// The source is UTF-8 and literals become code page 850: ║ 0xBA (angle),
// ╩ 0xCA (twist), ë 0x89 (per mille), ╠ 0xCC (σ), Í 0xD6 (τ), ú 0xA3 (Δ).
std::string Report(const PLO_Result& r, const double forces[8]) {
  char* buffer = nullptr;
  size_t size = 0;
  FILE* f = open_memstream(&buffer, &size);
  EXPECT_EQ(Print_DWQB_PLO_Result(f, 0, "  ", forces, &r, nullptr), 1);
  std::fclose(f);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}

TEST_F(PloLimit, ReportOfPureShear) {
  const double f[8] = {0, 0, Vz_For(0.5), 0, 0, 0, 0, 0};
  ASSERT_EQ(Calc_DWQB_PLO_Limit_Load(f, &kInfo, &kAxes, &r, nullptr), 1);
  EXPECT_EQ(Report(r, f),
            "  max. Lastfaktor der Schubspannungen (plast.): f╬\\Í,pl╬r = 2.000\n"
            "  Keine Normalspannungen vorhanden.\n"
            "  Verwölbungsungleichgewicht:  úB = 0.000 kNm╬/2╬r\n"
            "  Ausnutzung (ohne Verwölbungsgleichgewicht):  U╬\\╠,pl╬r = 0.500\n");
  EXPECT_EQ(Print_DWQB_PLO_Result(nullptr, 0, "", f, &r, nullptr), 0);
  EXPECT_EQ(Print_DWQB_PLO_Result(stdout, 0, "", f, nullptr, nullptr), 0);
}

TEST(PloLimitReport, BranchesOfTheReport) {
  PLO_Result r{};
  r.flags = kPloDone | 0x1000001 | kPloNotIterated;
  r.axis_y = 1.5, r.axis_z = -2, r.axis_angle = std::acos(0.0);
  r.plane[3] = 20000;
  r.lambda_tau = 1.776, r.f_sigma = 1.777, r.Upl = 0.563;
  const double f[8] = {0, 0, 0, 0, 0, 0, 0, 5000};
  EXPECT_EQ(Report(r, f),
            "  Nulllinie der Grenzdehnungen (plast.):  y╬\\0╬r = 1.50 cm, z╬\\0╬r = -2.00 cm, ║ = 90.000 °\n"
            "  Verdrillungsableitung des Grenzzustands (plast.):  ╩ = 2.000 ë/cm╬/2╬r\n"
            "  Lastfaktor der Schubspannungen (plast.): f╬\\Í,pl╬r = 1.776\n"
            "  max. Lastfaktor der Normalspannungen (plast.): f╬\\╠,pl╬r = 1.777\n"
            "  Ausnutzung (ohne Iteration der Schubausnutzung):  U╬\\╠,pl╬r = 0.563\n");
  // No shear, warping left out: the bimoment imbalance (5000·2 − 4000)·0.0001.
  r.flags = kPloDone | 0x1000001 | kPloNoShear | kPloWarpingLeftOut | kPloNotIterated;
  r.f_sigma = 2, r.Bpl = 4000, r.Upl = 0.5;
  EXPECT_EQ(Report(r, f),
            "  Nulllinie der Grenzdehnungen (plast.):  y╬\\0╬r = 1.50 cm, z╬\\0╬r = -2.00 cm, ║ = 90.000 °\n"
            "  Keine Schubspannungen vorhanden.\n"
            "  max. Lastfaktor der Normalspannungen (plast.): f╬\\╠,pl╬r = 2.000\n"
            "  Verwölbungsungleichgewicht:  úB = 0.600 kNm╬/2╬r\n"
            "  Ausnutzung (ohne Verwölbungsgleichgewicht, ohne Iteration der Schubausnutzung):  U╬\\╠,pl╬r = 0.500\n");
  // Without a computed load factor the report ends after the limit state.
  r.flags = kPloDone | kPloWarpingLeftOut | 0x1000;
  EXPECT_EQ(Report(r, f), "");
}

}  // namespace plo_limit_test
