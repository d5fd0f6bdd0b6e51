#include "pfahl1/pfh_negmantel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "pfahl1/pfh_lfstr.h"
#include "pfahl1/pfh_wsl.h"
#include "pfahl1/testing/pfh_axial_testing.h"
#include "platform/testing/test_files.h"
#include "tarvextr/actions/einwirk.h"
#include "tarvextr/actions/tarvctx.h"

namespace pfh_negmantel_test {

using pfh_testing::Boden;
using pfh_testing::Pfahl;
using testing_files::Written;

constexpr double kPi = 3.141592653589793;

// Load cases {number, name, axial head force} in one permanent action of
// the current actions.
void Add_Lastfaelle(std::initializer_list<std::tuple<int, const char*, double>> cases) {
  Install_PfhLastfall_Ops();
  Einwirkung* action = Add_New_Einwirkung(Current_Einwirkungen(), 0, kKlasseStaendig, 0, 1, 1, "G", 0, nullptr);
  ASSERT_NE(action, nullptr);
  for (const auto& [number, name, force] : cases) {
    Lastfall* lc = Add_New_Lastfall(action, 0, number, number, name, 0, nullptr, nullptr);
    ASSERT_NE(lc, nullptr);
    PfhLastfall* ext = Get_PfhLastfall(lc);
    ASSERT_NE(ext, nullptr);
    ext->force[2] = force;
  }
}

TEST(PfhNegmantel, LargestEffectiveCompressionForce) {
  // 300 + 200; the pull, the imperfection load case (50001) and the two
  // negative-skin-friction load cases do not count.
  Add_Lastfaelle({{1, "G", 300},
                  {2, "Q", 200},
                  {3, "W", -150},
                  {50001, "Imperfektion", 1000},
                  {4, kEnk1Lastfall, 1000},
                  {5, kEnk2Lastfall, 1000}});
  EXPECT_EQ(Get_Max_Druckkraft(), 500.0);
}

// One layer (φ 30°, γ 20, E 10000) under a fill of 20 kN/m²: the soil settles
// 0.01 m at the top, (5 - z)·0.002 m down to the limit depth of 5 m.
TEST(PfhNegmantel, UltimateLimitStateAtTheFailureSettlement) {
  Boden soil({{.t = 30, .qc = 15000, .phi = 30, .gamma = 20, .e = 10000}});
  soil.Fill(1, 20);
  // D 0.9: s_pile = 0.09 m > 0.01 m, no negative skin friction.
  Pfahl pile(0.9);
  pile.d.negative_skin_friction = 1;
  double f_n = -1;
  std::string out = Written([&](FILE* f) { f_n = Calc_Negative_Mantelreibung(f, 2, &pile.param, &pile.d, &soil.p, 1); });
  EXPECT_EQ(f_n, 0.0);
  EXPECT_NE(out.find("Grenzwert für Pfahlsetzung  s╬\\Pfahl,1╬r = 0.1╬/.╬rD╬\\s╬r = 9.00 cm"), std::string::npos)
      << out;
  EXPECT_NE(out.find("ê Es entsteht keine negative Mantelreibung."), std::string::npos);
  // F_n = 0: neither the resultant nor its explanation.
  EXPECT_EQ(out.find("wird bei allen"), std::string::npos);

  // D 0.03: s_pile = 0.003 m -> neutral point at 3.5 m; σ'_v = 20 + 0.5·20·
  // 3.5 = 55, τ_n = tan 30°·0.5·55 (below the limit q_s = 105), over 3.5 m:
  // F_n = π·0.03·τ_n·3.5.
  Pfahl thin(0.03);
  thin.d.negative_skin_friction = 1;
  const double want = kPi * 0.03 * std::tan(kPi / 6) * 0.5 * 55 * 3.5;
  EXPECT_NEAR(Calc_Negative_Mantelreibung(nullptr, 2, &thin.param, &thin.d, &soil.p, 1), want, 1e-9);
  out = Written([&](FILE* f) { Calc_Negative_Mantelreibung(f, 2, &thin.param, &thin.d, &soil.p, 1); });
  EXPECT_NE(out.find("ê E╬\\nk,1╬r = u╬\\s╬r╬/.╬r▓Í╬\\n,k╬r╬\\,i╬r"), std::string::npos) << out;
  EXPECT_NE(out.find("Die Last E╬\\nk,1╬r wird bei allen Tragfähigkeitsnachweisen"), std::string::npos);
  // Under DIN 1054:1976 the load is E_n in both limit states.
  thin.param.din1054_edition = 0;
  out = Written([&](FILE* f) { Calc_Negative_Mantelreibung(f, 2, &thin.param, &thin.d, &soil.p, 1); });
  EXPECT_NE(out.find("ê E╬\\n╬r = "), std::string::npos) << out;
}

TEST(PfhNegmantel, ServiceabilityFromTheCompressionLine) {
  Boden soil({{.t = 30, .qc = 15000, .phi = 30, .gamma = 20, .e = 10000}});
  soil.Fill(1, 20);
  Pfahl pile(1.0);
  pile.d.negative_skin_friction = 1;
  // Without a computed line the pile settles "infinitely" (1000 m): no
  // negative skin friction, the settlement printed as the infinity sign.
  std::string out = Written([&](FILE* f) {
    EXPECT_EQ(Calc_Negative_Mantelreibung(f, 2, &pile.param, &pile.d, &soil.p, 2), 0.0);
  });
  const std::string infinite = "s╬\\Pfahl,2╬r = ý";
  ASSERT_EQ(static_cast<unsigned char>(infinite.back()), 0xEC);
  EXPECT_NE(out.find(infinite), std::string::npos) << out;

  // With a line: N = 500 kN on the compression line of the pile.
  Add_Lastfaelle({{1, "G", 500}});
  ASSERT_EQ(Calc_Axialer_Widerstand(nullptr, -1, &pile.param, &pile.d, &soil.p), 0);
  const double s = Get_Setzung_Axiallast(500);
  EXPECT_GT(s, 0.0);
  EXPECT_LT(s, 0.01);
  out = Written([&](FILE* f) { Calc_Negative_Mantelreibung(f, 2, &pile.param, &pile.d, &soil.p, 2); });
  EXPECT_NE(out.find("▓N╬\\k,Druck╬r = 500.00 kN"), std::string::npos) << out;
  char line[80];
  std::snprintf(line, sizeof line, "s╬\\Pfahl,2╬r = %.2f cm", s * 100);
  EXPECT_NE(out.find(line), std::string::npos) << out;
  EXPECT_NE(out.find("Gebrauchstauglichkeitsnachweisen"), std::string::npos);
}

TEST(PfhNegmantel, ReportOfTheAxialResistanceReadsItsOwnLine) {
  // The result list computes the axial resistance of this pile after the
  // store held the line of another pile (a 0.3 m pile, far weaker). The
  // serviceability settlement it reports must come from the new line.
  Boden soil({{.t = 30, .qc = 15000, .phi = 30, .gamma = 20, .e = 10000}});
  soil.Fill(1, 20);
  Add_Lastfaelle({{1, "G", 800}});
  Pfahl other(0.3);
  Calc_Axialer_Widerstand(nullptr, -1, &other.param, &other.d, &soil.p);
  const double stale = Get_Setzung_Axiallast(800);

  Pfahl pile(1.0);
  pile.d.negative_skin_friction = 1;
  const std::string out =
      Written([&](FILE* f) { Calc_Axialer_Widerstand(f, 1, &pile.param, &pile.d, &soil.p); });
  const double s = Get_Setzung_Axiallast(800);
  ASSERT_GT(std::fabs(s - stale), 0.001);
  char line[80];
  std::snprintf(line, sizeof line, "s╬\\Pfahl,2╬r = %.2f cm", s * 100);
  EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
}

}  // namespace
