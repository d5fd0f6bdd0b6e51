// The uniaxial design under DIN 1045 (7.88): working loads with global
// safety factors, the old grades, the 0.8 % minimum, the ratio limits, the
// helix-confined column and the shear design of the old code.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "platform/vukstate.h"
#include "stbem/stbfr_15.h"
#include "stbem/testing/capture.h"
#include "stbem/testing/states.h"

namespace stbfr_15_din88_test {

// A circular column (member kind 3) D 0.60 m, axis distance 6 cm, B25 and
// BSt 500 as the design options publish them (integer options as value +
// 0.1), global safety 1.75 for bending and shear.
struct Stuetze {
  std::vector<float> row = std::vector<float>(230, 0.0f);
  SectionHeader header{3, 3, 4};
  Stb_Nachweis nw{1, {1.75, 1.75, 1, 1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0, 0}};
  std::string protocol, aborts;

  Stuetze() {
    Reset_All_State();
    row[0] = 30.0f;   // radius
    row[7] = 6.0f;    // axis distance
    row[16] = 1.1f;   // design on
    row[17] = 0.1f;   // no shear design
    row[25] = 1.1f;   // B25
    row[26] = 2.1f;   // BSt 500
    row[27] = 2.1f;   // stirrups and helix BSt 500
    row[32] = 1.1f;   // no minimum of the required section
    row[15] = 1.1f;   // no helix
  }
  // A helix: core radius 27 cm, Ø14 at 4 cm pitch, buckling length 3 m.
  void Wendel(int kind = 1) {
    row[15] = static_cast<float>(kind + 1.1);
    row[14] = 3.0f;
    row[9] = 27.0f;
    row[11] = 14.0f;
    row[13] = 4.0f;
  }

  // The circle as a beam (member kind 2) with the shear design on.
  void Schub() {
    header.member_kind = 2;
    row[17] = 1.1f;
    nw.settings[0] = 1;
  }

  int Run(ResultStateList* list, int pass = 0) {
    stbem_testing::Captured_Stream out, abort;
    Stb_Punkt p{&header, row.data(), static_cast<int>(row.size()), nullptr, out.file(), ""};
    const int r = Calc_Bemessung_Einachsig(&nw, &p, list, pass, abort.file());
    protocol = out.Text();
    aborts = abort.Text();
    return r;
  }
  bool Has(const std::string& text) const { return protocol.find(text) != std::string::npos; }
};

using stbem_testing::States;

constexpr double kAc = std::numbers::pi * 30.0 * 30.0;  // cm²

TEST(Din88Biegung, TensionWithTheGlobalSafetyByHand) {
  // N = +1000 kN working load, γ = 1.75, BSt 500 at βS = 500 N/mm² (the
  // old law has no hardening): As = 1.75·1000 / 50 = 35.00 cm²,
  // μ = 35 / 2827.4 = 1.24 %. Kind 9 designs the forces as given (γ 1.0):
  // 1000 / 50 = 20.00 cm².
  struct Fall {
    int code;
    double as;
    const char* line;
  } faelle[] = {
      {1, 35.0, "Biegebemessung:  A╬\\sba╬r = 35.00 cm╬/2╬r,  └╬\\b╬r = 1.75\n"},
      {9, 20.0, "Biegebemessung:  A╬\\sba╬r = 20.00 cm╬/2╬r,  └╬\\b╬r = 1.00\n"},
  };
  for (const Fall& f : faelle) {
    Stuetze c;
    c.nw.code = f.code;
    States s({{1000, 0, 0, 0, 0, 0}});
    ASSERT_EQ(c.Run(&s.list), 0) << c.protocol << c.aborts;
    EXPECT_NEAR(s.At(0, 0), f.as, 0.005) << f.code;
    EXPECT_NEAR(s.At(0, 21), f.as, 0.005) << f.code;
    EXPECT_NEAR(s.At(0, 4), f.as / kAc * 100.0, 0.0005) << f.code;
    EXPECT_EQ(s.flags[0].bits, kStbBiegung) << f.code;
    EXPECT_TRUE(c.Has(f.line)) << c.protocol;
    // Working loads: no index, Q for the shear force; no partial factors.
    EXPECT_TRUE(c.Has("Bemessungsschnittgrößen:  N╬\\╬r = 1000.00 kN,  M╬\\╬r = 0.00 kNm  (Q╬\\╬r = 0.00 kN)\n"))
        << c.protocol;
    EXPECT_FALSE(c.Has("Materialsicherheitsbeiwerte")) << c.protocol;
    EXPECT_FALSE(c.Has("Einachsige")) << "a column's design is not named uniaxial";
    // The old code's names of the strains; centric tension at the steel's
    // limit of 5 ‰ everywhere.
    EXPECT_TRUE(c.Has("Dehnungen:  ¥╬\\b1u╬r = 5.00ë,  ¥╬\\s2u╬r = 5.00ë,  ¥╬\\b2u╬r = 5.00ë\n")) << c.protocol;
  }
}

TEST(Din88Biegung, RatioLimitByTheConcrete) {
  // Kind 9, N = +8000 kN: As = 8000 / 50 = 160 cm², μ = 5.66 %: above the
  // 5 % of B15, below the 9 % of B25; a limit of the options (row 105) wins.
  struct Fall {
    float grade, limit;
    bool failed;
  } faelle[] = {{0.1f, 0.0f, true}, {1.1f, 0.0f, false}, {0.1f, 6.0f, false}, {1.1f, 5.5f, true}};
  for (const Fall& f : faelle) {
    Stuetze c;
    c.nw.code = 9;
    c.row[25] = f.grade;
    c.row[105] = f.limit;
    States s({{8000, 0, 0, 0, 0, 0}});
    EXPECT_EQ(c.Run(&s.list), f.failed ? 1 : 0) << f.grade << " " << f.limit;
    EXPECT_NEAR(s.At(0, 4), f.failed ? -1.0 : 16000.0 / kAc, 0.001);
    EXPECT_EQ((s.flags[0].bits & kStbRhoMax) == kStbRhoMax, f.failed) << f.grade << " " << f.limit;
    char line[128];
    std::snprintf(line, sizeof line, "Abbruch:  Gesamtbewehrungsgrad (max ╦╬\\0╬r = %.1f%%) überschritten !\n",
                  f.limit > 0.1f ? f.limit : f.grade > 1.0f ? 9.0 : 5.0);
    EXPECT_EQ(c.Has(line), f.failed) << c.protocol;
  }
}

TEST(Din88Biegung, MinimumOfTheStaticallyRequiredSection) {
  // Options kind 2 (row 32): the design is raised to 0.8 % of the section
  // the forces need, and says so; kind 1 leaves it.
  Stuetze plain, minimum;
  minimum.row[32] = 2.1f;
  States a({{0, 0, 0, 0, 30, 0}}), b({{0, 0, 0, 0, 30, 0}});
  ASSERT_EQ(plain.Run(&a.list), 0) << plain.protocol;
  ASSERT_EQ(minimum.Run(&b.list), 0) << minimum.protocol;
  EXPECT_GT(b.At(0, 21), a.At(0, 21) + 0.1);
  const std::string line = "Bewehrung bezogen auf den statisch erforderlichen Querschnitt (min ã╬\\0╬r = 0.8%) !\n";
  EXPECT_TRUE(minimum.Has(line)) << minimum.protocol;
  EXPECT_FALSE(plain.Has(line));
}

TEST(Din88Biegung, HelixConfinedColumn) {
  // N = -4000 kN, γ 1.75. The helix Ø14 / 4 cm on the core radius 27 cm
  // (BSt 500): Aw·βsw = π·0.54·(π·0.014²/4)/0.04·500 MN/m² = 3264.4 kN;
  // its bound (the engine's terms of DIN 1045 17.3.2 for B25, λ = 2·300/30
  // = 20): 0.42·17.5·(2.3·π·0.30² − 1.4·π·0.27²)·1000 = 2423.1 kN plus
  // 0.42·420·1000·As·1e-4 = 17.64·As kN. The confined column needs less.
  Stuetze plain, helix;
  helix.Wendel();
  States a({{-4000, 0, 0, 0, 0, 0}}), b({{-4000, 0, 0, 0, 0, 0}});
  ASSERT_EQ(plain.Run(&a.list), 0) << plain.protocol;
  ASSERT_EQ(helix.Run(&b.list), 0) << helix.protocol;
  EXPECT_LT(b.At(0, 21), a.At(0, 21) - 1.0) << helix.protocol;
  EXPECT_FALSE(plain.Has("umschnürtes"));
  const double limit = 2423.14 + 17.64 * b.At(0, 21);
  char line[256];
  std::snprintf(line, sizeof line,
                "umschnürtes Druckglied:  A╬\\w╬r╗╬\\sw╬r = 3264.4 kN %s %.1f kN = \275 "
                "[(2.3A╬\\b╬r-1.4A╬\\k╬r)╗╬\\R╬r + A╬\\s╬r╗╬\\S,2ë╬r]\n",
                3264.4 < limit ? "<" : ">", limit);
  EXPECT_TRUE(helix.Has(line)) << line << "\n" << helix.protocol;
  // Its bound (2700 kN) is below what the helix adds: not safe. Ø12 adds
  // (12/14)²·3264.4 = 2398.3 kN, below its bound.
  EXPECT_TRUE(helix.Has("  ê  Sicherheit ╬bnicht╬r gewährleistet !\n")) << helix.protocol;
  Stuetze thin;
  thin.Wendel();
  thin.row[11] = 12.0f;
  States t({{-4000, 0, 0, 0, 0, 0}});
  ASSERT_EQ(thin.Run(&t.list), 0) << thin.protocol;
  EXPECT_GT(t.At(0, 21), b.At(0, 21));
  EXPECT_LT(t.At(0, 21), a.At(0, 21));
  std::snprintf(line, sizeof line, "A╬\\w╬r╗╬\\sw╬r = 2398.3 kN < %.1f kN", 2423.14 + 17.64 * t.At(0, 21));
  EXPECT_TRUE(thin.Has(line)) << line << "\n" << thin.protocol;
  EXPECT_TRUE(thin.Has("  ê  Sicherheit gewährleistet !\n")) << thin.protocol;

  // B15: the engine cannot take the helix; kind 9: no helix at all.
  Stuetze weak, nine;
  weak.Wendel();
  weak.row[25] = 0.1f;
  nine.Wendel();
  nine.nw.code = 9;
  States c({{-2000, 0, 0, 0, 0, 0}}), d({{-4000, 0, 0, 0, 0, 0}});
  ASSERT_EQ(weak.Run(&c.list), 0) << weak.protocol;
  EXPECT_TRUE(weak.Has("umschnürtes Druckglied:  Wendelbewehrung kann nicht berücksichtigt werden !\n"))
      << weak.protocol;
  ASSERT_EQ(nine.Run(&d.list), 0) << nine.protocol;
  EXPECT_FALSE(nine.Has("umschnürtes")) << nine.protocol;

  // A core as wide as the column: the section is refused.
  Stuetze wide;
  wide.Wendel();
  wide.row[9] = 30.0f;
  States e({{-4000, 0, 0, 0, 0, 0}});
  EXPECT_EQ(wide.Run(&e.list), 2);
  EXPECT_EQ(wide.aborts, " Abbruch: Querschnittsabmessungen überprüfen !\n");
}

}  // namespace stbfr_15_din88_test
namespace stbfr_15_din88_test {

TEST(Din88Schub, StressesRangesAndStirrupsByHand) {
  // A beam (member kind 2) with the circle, shear design on, basic
  // stirrups 5 cm²/m; the shear safety left at 0 stands for 1.75.
  Stuetze c;
  c.Schub();
  c.row[180] = 5.0f;
  c.nw.factors[1] = 0.0;
  States s({{500, 0, 100, 0, 1, 0}, {0, 0, 100, 0, 80, 0}, {-1500, 0, 50, 20, 10, 0}});
  ASSERT_EQ(c.Run(&s.list), 0) << c.protocol;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(s.flags[i].bits, kStbBiegung | kStbSchub) << i;
  // 1. N = +500 kN stretches the whole section: no zero crossing, so M is
  // raised to 0.005·R·Q = 0.005·30·100 = 15 kNm. In tension z = R = 30 cm
  // and the shear stress is not reduced: τ = τ0 = Q/(b·z), asw =
  // τ·b·100/(βS/1.75) = 100/30·1.75/50·100 = 11.67 cm²/m (shear range 1).
  EXPECT_TRUE(c.Has("Bemessungsschnittgrößen:  Q╬\\╬r = 100.00 kN,  T╬\\╬r = 0.00 kNm  (N╬\\╬r = 500.00 kN,  "
                    "M╬\\╬r = 15.00 kNm)\n"
                    "Momentennulldurchgang - Fehlstelle: das Biegemoment wurde vergrößert auf 15.00 kNm !\n"))
      << c.protocol;
  EXPECT_NEAR(s.At(0, 16), 1000.0 / 30.0 * 0.35, 0.001);
  EXPECT_EQ(s.At(0, 18), 1.0);
  EXPECT_NEAR(s.At(0, 19), s.At(0, 20), 1e-9);
  EXPECT_EQ(s.At(0, 30), 45.0);
  EXPECT_TRUE(c.Has(",  SB = 1,  ")) << c.protocol;
  EXPECT_TRUE(c.Has("a╬\\sbQ╬r = 11.67 cm╬/2╬r/m,  └╬\\s╬r = 1.75\nQuerschnitt überzogen !\n")) << c.protocol;
  // 2. Below the basic stirrups: the state keeps 5 cm²/m, the line says both.
  EXPECT_EQ(s.At(1, 16), 5.0);
  EXPECT_LT(Stb_Kraft(s.At(1, 19)), s.At(1, 20)) << "range 1 reduces tau to 0.4 tau0";
  EXPECT_NEAR(s.At(1, 19), 0.4 * s.At(1, 20), 1e-9);
  EXPECT_TRUE(c.Has("einschl. Grundbewehrung:  a╬\\sbQ╬r = 5.00 cm╬/2╬r/m\n")) << c.protocol;
  // 3. Compressed (range 0: class and τ0 0): τT = 2T/(πR³) = 40/(π·0.027)
  // = 0.472 MN/m²; torsion stirrups T/(2·Ak·βS/1.75) with the core
  // Ak = π·24² cm²: 2000/(2·1809.6·50/1.75)·100 = 1.93 cm²/m, AsT =
  // asbT·2π·24·0.01 = 2.92 cm².
  EXPECT_EQ(s.At(2, 18), 0.0);
  EXPECT_EQ(s.At(2, 20), 0.0);
  EXPECT_NEAR(s.At(2, 14), 40.0 / (std::numbers::pi * 27.0), 0.0005);
  const double asbt = 2000.0 / (2.0 * std::numbers::pi * 576.0 * 50.0 / 1.75) * 100.0;
  EXPECT_NEAR(s.At(2, 17), asbt, 0.001);
  EXPECT_NEAR(s.At(2, 15), asbt * 2.0 * std::numbers::pi * 24.0 * 0.01, 0.001);
  EXPECT_GT(s.At(2, 29), 0.0);
  EXPECT_TRUE(c.Has("Querschnitt überdrückt !\nTorsionsbemessung:  Í╬\\T╬r = 0.472 MN/m╬/2╬r,  a╬\\sbT╬r = 1.93 "
                    "cm╬/2╬r/m,  A╬\\sT╬r = 2.92 cm╬/2╬r\n"
                    "Bemessung für Querkraft und Torsion:  Í╬\\T╬r/Í╬\\02╬r+Í╬\\0╬r/Í╬\\03╬r = "))
      << c.protocol;
  EXPECT_TRUE(c.Has("< 2Í╬\\03╬r),  └╬\\s╬r = 1.75\n")) << c.protocol;
  // No input line, no strut angle control under the old code.
  EXPECT_FALSE(c.Has("Eingangsbewehrung"));
  EXPECT_FALSE(c.Has("Kontrolle"));

  // The verification's own shear safety 2.0: Q = 100·2/1.75, the stirrups
  // of state 1 grow by 2/1.75.
  Stuetze g;
  g.Schub();
  g.nw.factors[1] = 2.0;
  States t({{500, 0, 100, 0, 1, 0}});
  ASSERT_EQ(g.Run(&t.list), 0) << g.protocol;
  EXPECT_NEAR(t.At(0, 16), 1000.0 / 30.0 * 0.35 * 2.0 / 1.75, 0.001);
  EXPECT_TRUE(g.Has("└╬\\s╬r = 2.00\n")) << g.protocol;
}


// Torsion without a shear force: the torsion line and the interaction
// against 1.3 all the same. D = 60 cm (h ≥ 30 cm): τT = 2T/(πR³) = 2·0.020/
// (π·0.3³) = 0.472 MN/m², τ0 = 0, so τT/τ02 + τ0/τ03 = 0.472/1.8 = 0.26 for
// B25 (τ02 = 1.8 MN/m²).
TEST(Din88Schub, TorsionWithoutShearIsCheckedAgainstItsLimit) {
  Stuetze c;
  c.Schub();
  States s({{0, 0, 0, 20, 80, 0}});
  ASSERT_EQ(c.Run(&s.list), 0) << c.protocol;
  EXPECT_FALSE(c.Has("Querkraftbemessung")) << c.protocol;
  EXPECT_TRUE(c.Has("Torsionsbemessung:  Í╬\\T╬r = 0.472 MN/m╬/2╬r,  ")) << c.protocol;
  EXPECT_TRUE(c.Has("Bemessung für Querkraft und Torsion:  Í╬\\T╬r/Í╬\\02╬r+Í╬\\0╬r/Í╬\\03╬r = 0.26 ")) << c.protocol;
}

TEST(Din88Gebrauch, FatigueOfTheBarsByHand) {
  // 10 Ø20 = 31.42 cm² in the column, working loads N = +100 and +700 kN,
  // permitted range 180 N/mm² (row 54, no partial factor): the bars see
  // 100/31.42 = 31.83 and 700/31.42 = 222.79 N/mm², range 190.96 > 180, so
  // As ≥ 600/18.0 = 33.33 cm²; the engine adds whole cm²: 2.00, As = 33.42
  // (range 600/33.42 = 179.53: 29.92 to 209.46 N/mm²). The steel is always
  // checked (0x208), the concrete never.
  Stuetze c;
  c.nw.code = 3;
  c.row[19] = 1.1f;  // fatigue check on
  c.row[54] = 180.0f;
  c.row[46] = 31.42f;
  c.nw.settings[1] = 0;
  c.nw.settings[2] = 1;
  States s({{100, 0, 0, 0, 0, 0}, {700, 0, 0, 0, 0, 0}});
  ASSERT_EQ(c.Run(&s.list), 0) << c.protocol << c.aborts;
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(s.flags[i].bits, 0x208u) << i;
    EXPECT_NEAR(s.At(i, 9), 31.42, 1e-4);
    EXPECT_NEAR(s.At(i, 0), 33.42, 1e-4) << i;
    EXPECT_NEAR(s.At(i, 5), 2.0, 1e-4) << i;
    EXPECT_NEAR(s.At(i, 14), 600.0 / 33.42 * 10.0, 0.05) << i;
    EXPECT_NEAR(s.At(i, 24), 700.0 / 33.42 * 10.0, 0.05) << i;
    EXPECT_NEAR(s.At(i, 19), 100.0 / 33.42 * 10.0, 0.05) << i;
    EXPECT_EQ(s.At(i, 18), -2.0) << "no concrete fatigue under the old code";
  }
  EXPECT_TRUE(c.Has("Nachweisschnittgrößen:  N╬\\╬r = 700.00 kN,  M╬\\")) << c.protocol;
  EXPECT_TRUE(c.Has("  (Q╬\\")) << c.protocol;
  EXPECT_TRUE(c.Has("  ╬bGebrauchsfähigkeitsnachweis:╬r\n")) << c.protocol;
  EXPECT_TRUE(c.Has("aus Eingangsbew.:    ú╠╬\\0a╬r = 222.79 - 31.83 = 190.96 MN/m╬/2╬r\n")) << c.protocol;
  EXPECT_FALSE(c.Has("Materialsicherheitsbeiwerte"));
  EXPECT_FALSE(c.Has("Ermüdungsnachweis für"));
}

TEST(Din88Gebrauch, WhatTheOldCodeChecks) {
  // No stress check under DIN 1045 (7.88): nothing to do. The crack check
  // runs (0x4) with its steel-stress limit by the option (row 116), but
  // books no limit diameters (a new-code result).
  Stuetze stress;
  stress.nw.code = 4;
  States a({{700, 0, 0, 0, 10, 0}});
  EXPECT_EQ(stress.Run(&a.list), 0);
  EXPECT_EQ(a.flags[0].bits, 0u);
  EXPECT_TRUE(stress.protocol.empty());

  Stuetze crack;
  crack.nw.code = 2;
  crack.row[18] = 1.1f;   // crack check on
  crack.row[116] = 1.1f;  // with the steel stress
  crack.row[46] = 31.42f;
  crack.row[49] = 20.0f;  // bar diameter
  crack.row[53] = 0.25f;  // crack width
  crack.row[99] = 1.1f;
  States b({{300, 0, 0, 0, 20, 0}});
  EXPECT_GE(crack.Run(&b.list), 0) << crack.protocol << crack.aborts;
  EXPECT_TRUE(b.flags[0].bits & 0x4u) << crack.protocol << crack.aborts;
  EXPECT_TRUE(b.flags[0].bits & 0x400u);
  for (int k = 18; k <= 21; ++k) EXPECT_EQ(b.At(0, k), -2.0) << k;
  EXPECT_TRUE(crack.Has("Nachweisschnittgrößen:  N╬\\╬r = 300.00 kN,  M╬\\╬r = 20.00 kNm\n")) << crack.protocol;
}


TEST(Din88Biegung, RectangleByFaces) {
  // A column's rectangle b 30, h 50, axis distances 5 cm (member kind 3):
  // N = +1000 kN, γ 1.75 centric: 35.00 cm², half on each face.
  Stuetze c;
  c.header.shape = 1;
  c.row[0] = 30.0f, c.row[1] = 50.0f, c.row[7] = 0.0f;
  for (int i = 41; i <= 44; ++i) c.row[i] = 5.0f;
  c.row[24] = 1.1f;  // by faces
  States s({{1000, 0, 0, 0, 0, 0}});
  ASSERT_EQ(c.Run(&s.list), 0) << c.protocol << c.aborts;
  EXPECT_NEAR(s.At(0, 21) + s.At(0, 22), 17.5, 0.005);
  EXPECT_NEAR(s.At(0, 23) + s.At(0, 24), 17.5, 0.005);
  EXPECT_NEAR(s.At(0, 4), 35.0 / 1500.0 * 100.0, 0.001);
  EXPECT_TRUE(c.Has("Biegebemessung:  A╬\\sbo╬r = 17.50 cm╬/2╬r,  A╬\\sbu╬r = 17.50 cm╬/2╬r,  └╬\\b╬r = 1.75\n"))
      << c.protocol;
  // A beam under a large compression with a moment: the pressed face
  // needs compression reinforcement, and the old code names its clause.
  Stuetze b;
  b.header = SectionHeader{3, 2, 1};
  b.row[0] = 30.0f, b.row[1] = 50.0f, b.row[7] = 0.0f;
  for (int i = 41; i <= 44; ++i) b.row[i] = 5.0f;
  b.row[24] = 1.1f;
  States t({{-1500, 0, 0, 0, 250, 0}});
  ASSERT_EQ(b.Run(&t.list), 0) << b.protocol << b.aborts;
  EXPECT_EQ(t.flags[0].bits, kStbBiegung | kStbDruckbewehrung) << b.protocol;
  EXPECT_TRUE(b.Has("Achtung:  Druckbewehrung überprüfen 17.2.3(2) !\n")) << b.protocol;
}


TEST(Din88Schub, LimitsExceededAndNoUtilisation) {
  // Q = 800 kN on the circle: τ0 = Q/(b·z) far above τ03 = 3.0 MN/m² of
  // B25: no stirrups (asw and τ −1), the state fails with the shear pattern.
  Stuetze c;
  c.Schub();
  States s({{0, 0, 800, 0, 100, 0}});
  EXPECT_EQ(c.Run(&s.list), 1) << c.protocol;
  EXPECT_EQ(s.flags[0].bits & kStbSchubFehler, kStbSchubFehler);
  EXPECT_EQ(s.At(0, 16), -1.0);
  EXPECT_EQ(s.At(0, 19), -1.0);
  EXPECT_GT(s.At(0, 20), 3.0);
  EXPECT_TRUE(c.Has("Querkraftbemessung:  Grenzspannungen überschritten (Í╬\\0╬r = ")) << c.protocol;
  EXPECT_FALSE(c.Has(" ê  a╬\\sbQ")) << "no summary for a failed state";

  // The pile's section under the old code asks no utilisation of the cold
  // design, even with the pile's fire check on: a state without forces is
  // marked designed only.
  Stuetze p;
  p.header.member_kind = 6;
  Stb_Pfahlblock block{};
  block.fire_check = 1;
  States t({{0, 0, 0, 0, 0, 0}});
  stbem_testing::Captured_Stream out;
  Stb_Punkt point{&p.header, p.row.data(), static_cast<int>(p.row.size()), &block, out.file(), ""};
  EXPECT_EQ(Calc_Bemessung_Einachsig(&p.nw, &point, &t.list, 0, nullptr), 0);
  EXPECT_EQ(t.flags[0].bits, kStbBiegung);
}

}  // namespace stbfr_15_din88_test
