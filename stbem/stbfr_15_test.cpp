#include "stbem/stbfr_15.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "btnfelka2/stbemop.h"
#include "itools/compfile.h"
#include "material/stbmat.h"
#include "nad/nadec2.h"
#include "nad/nadactive.h"
#include "nad/nadfile.h"
#include "nad/normflag.h"
#include "nad/testing/nad_testing.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "stbem/bemwerte.h"
#include "stbem/gradmap.h"
#include "stbem/stbbemess.h"
#include "stbem/testing/capture.h"
#include "stbem/testing/states.h"

namespace stbfr_15_test {

// The pile's section as its design section publishes it: circle D 0.60 m,
// axis distance 6 cm, C30/37 and B500B on the EC 2 page, the German annex,
// no minimum reinforcement asked (s1 = 0).
struct Pile {
  Stbemop* options = New_Stbemop();
  std::vector<float> row = std::vector<float>(230, 0.0f);
  SectionHeader header{3, 6, 4};
  EC2_Params nad;
  Stb_Pfahlblock block{};
  Stb_Nachweis nw{41, {1.0, 1.0, 1.5, 1.15, 1.2, 1.0, 1.5, 1.15, 1.5, 1.15}, {0, 0, 0, 0, 0, 0, 0}};
  std::string protocol;

  explicit Pile(double input_outer = 0.0) {
    Reset_All_State();
    options->ec2_betonguete = 10;  // C30/37
    options->ec2_stahlguete_laengs = Map_Stahlguete_Position(kStahlB500B, 1);
    Set_Stbemop_Normwerte(options);
    EXPECT_EQ(Set_Bemessungswerte(row.data(), options, 4), 0);
    row[0] = 30.0f;  // radius
    row[7] = 6.0f;   // outer axis distance
    row[16] = 1.1f;  // design on
    row[46] = static_cast<float>(input_outer);
    row[105] = 9.0f;
    // The German annex's values (αcc 0.85, γc 1.5, γs 1.15, accidental 1.3 / 1.0).
    EXPECT_EQ(Init_EC2_Params_By_Norm(1, &nad), 1);
    block.nad = &nad;
  }
  ~Pile() { Delete_Stbemop(options); }
  Pile(const Pile&) = delete;
  Pile& operator=(const Pile&) = delete;

  int Run(ResultStateList* list, int pass = 0, FILE* abort_stream = nullptr) {
    stbem_testing::Captured_Stream out;
    Stb_Punkt p{&header, row.data(), static_cast<int>(row.size()), &block, out.file(), ""};
    const int r = Calc_Bemessung_Einachsig(&nw, &p, list, pass, abort_stream);
    protocol = out.Text();
    return r;
  }
};

using stbem_testing::States;

TEST(Biegebemessung, PileInPureTensionByHand) {
  // N = +1000 kN on 32 bars: As = N / σsd. German annex: the inclined
  // branch reaches ftk/γs = 525/1.15 = 456.5 N/mm² at εud = 25 ‰, so As =
  // 1000 / 45.65 = 21.90 cm²; the horizontal branch at fyd = 434.8 would
  // give 23.00 cm². Ratio 21.90 / (π·60²/4 = 2827.4) = 0.77 %.
  Pile pile;
  States s({{1000, 0, 0, 0, 0, 0}});
  ASSERT_EQ(pile.Run(&s.list), 0) << pile.protocol;
  EXPECT_NEAR(s.At(0, 0), 21.90, 0.006) << "inclined branch";
  EXPECT_NEAR(s.At(0, 21), 21.90, 0.006);
  EXPECT_NEAR(s.At(0, 4), 0.7746, 0.0005);
  EXPECT_NEAR(s.At(0, 5), s.At(0, 0), 1e-12) << "all of it an increase";
  EXPECT_EQ(s.At(0, 9), 0.0);
  EXPECT_EQ(s.flags[0].bits, kStbBiegung);
  EXPECT_NE(pile.protocol.find("Bemessungsfestigkeiten:  Beton f╬\\cd╬r = 17.0 MN/m╬/2╬r,  Betonstahl "
                               "f╬\\yd╬r = 434.8 MN/m╬/2╬r  f╬\\td╬r = 456.5 MN/m╬/2╬r\n"),
            std::string::npos)
      << pile.protocol;
  EXPECT_NE(pile.protocol.find("Materialsicherheitsbeiwerte:  └╬\\c╬r = 1.50,  └╬\\s╬r = 1.15  "
                               "(ständige/vorübergehende Bemessungssituation)\n"),
            std::string::npos);
  EXPECT_NE(pile.protocol.find("Biegebemessung:  A╬\\sba╬r = 21.90 cm╬/2╬r\n"), std::string::npos)
      << pile.protocol;
  // Pass 1 has nothing to do on a circle.
  States t({{1000, 0, 0, 0, 0, 0}});
  EXPECT_EQ(pile.Run(&t.list, 1), 0);
  EXPECT_EQ(t.flags[0].bits, 0u);
}

TEST(Biegebemessung, SecondOrderKindIsABendingDesignInEveryFamily) {
  // Kind 9 (the design by second-order theory, whose forces already hold
  // the second-order moments) of EN 1992 designs like kind 1: the hand
  // check's 21.90 cm² above.
  Pile pile;
  pile.nw.code = 49;
  States s({{1000, 0, 0, 0, 0, 0}});
  ASSERT_EQ(pile.Run(&s.list), 0) << pile.protocol;
  EXPECT_EQ(s.flags[0].bits, kStbBiegung);
  EXPECT_NEAR(s.At(0, 21), 21.90, 0.006);
  EXPECT_NE(pile.protocol.find("Biegebemessung:  A╬\\sba╬r = 21.90 cm╬/2╬r\n"), std::string::npos) << pile.protocol;
}

TEST(Biegebemessung, RingWithoutAnInnerAxisDistance) {
  // A ring Ri = 10 cm whose inner layer has no axis distance is reinforced
  // outside only: the tension of the hand check above, 21.90 cm², all in
  // the outer layer, ratio 21.90 / (π (30² − 10²) = 2513.3) = 0.871 %.
  Pile pile;
  pile.row[1] = 10.0f;
  pile.row[9] = 0.0f;
  States s({{1000, 0, 0, 0, 0, 0}});
  ASSERT_EQ(pile.Run(&s.list), 0) << pile.protocol;
  EXPECT_EQ(s.flags[0].bits, kStbBiegung);
  EXPECT_NEAR(s.At(0, 21), 21.90, 0.006);
  EXPECT_EQ(s.At(0, 22), 0.0);
  EXPECT_NEAR(s.At(0, 4), 21.90 / 25.133, 0.0005);
  // An outer layer without one is still a data error.
  pile.row[7] = 0.0f;
  States t({{1000, 0, 0, 0, 0, 0}});
  EXPECT_EQ(pile.Run(&t.list), 2);
}

TEST(Biegebemessung, LinesOfAStateInTheirOrder) {
  // The hand check's state: the title of the situation, then per state the
  // forces, factors, strengths, reinforcement and strains. Centric tension
  // at the end of the inclined branch: the whole section at εud = 25 ‰.
  Pile pile;
  States s({{1000, 0, 0, 0, 0, 0}});
  ASSERT_EQ(pile.Run(&s.list), 0);
  const std::string expected =
      "\n  ╬bBiegebemessung (┴-Richtung):╬r\n"
      "Einachsige Biegebemessung:\n"
      "Bemessungsschnittgrößen:  N╬\\Ed╬r = 1000.00 kN,  M╬\\Ed╬r = 0.00 kNm  (V╬\\Ed╬r = 0.00 kN,  "
      "T╬\\Ed╬r = 0.00 kNm)\n"
      "Materialsicherheitsbeiwerte:  └╬\\c╬r = 1.50,  └╬\\s╬r = 1.15  (ständige/vorübergehende Bemessungssituation)\n"
      "Bemessungsfestigkeiten:  Beton f╬\\cd╬r = 17.0 MN/m╬/2╬r,  Betonstahl f╬\\yd╬r = 434.8 MN/m╬/2╬r  "
      "f╬\\td╬r = 456.5 MN/m╬/2╬r\n"
      "Biegebemessung:  A╬\\sba╬r = 21.90 cm╬/2╬r\n"
      "Dehnungen:  ¥╬\\c2u╬r = 25.00ë,  ¥╬\\s1u╬r = 25.00ë,  ¥╬\\c1u╬r = 25.00ë\n";
  EXPECT_EQ(pile.protocol, expected);
  // Input above the need: the total with its ratio follows
  // (31.42 / 2827.4 = 1.11 %).
  Pile more(31.42);
  States t({{1000, 0, 0, 0, 0, 0}});
  ASSERT_EQ(more.Run(&t.list), 0);
  EXPECT_NE(more.protocol.find("einschl. Grundbewehrung:  A╬\\sa╬r = 31.42 cm╬/2╬r,  ╦╬\\s╬r = 1.11%\n"),
            std::string::npos)
      << more.protocol;
}

TEST(Biegebemessung, UserDefinedSteelInEverySituation) {
  // A free steel grade with the values of B500B (fyk 500, ftk 525, εuk
  // 25 ‰, Es 200000): the same 1000 / 45.65 = 21.90 cm² as the named grade,
  // in the persistent and in the accidental situation (γs 1.0: 1000/52.5).
  Pile pile;
  pile.options->ec2_stahlguete_laengs = Map_Stahlguete_Position(kStahlFrei, 1);
  EXPECT_EQ(Set_Bemessungswerte(pile.row.data(), pile.options, 4), 0);
  States s({{1000, 0, 0, 0, 0, 0}, {1000, 0, 0, 0, 0, 0}});
  s.states[1].accidental = 1;
  ASSERT_EQ(pile.Run(&s.list), 0) << pile.protocol;
  EXPECT_NEAR(s.At(0, 0), 21.90, 0.006);
  EXPECT_NEAR(s.At(1, 0), 1000.0 / 52.5, 0.006);
}

TEST(Biegebemessung, MinimumReinforcementOfTheAppendedLoads) {
  // DIN 1045-1 with the minimum reinforcement asked for (s1, code 38 = 1):
  // the engine appends the cracking moments ±W·fctm = ±π·0.3³/4·2.9 =
  // ±61.4 kNm; small moments get the reinforcement of those, at least twice
  // their own (10 kNm on D 0.60 needs about 0.8 cm²); pure compression none.
  Pile pile;
  pile.nw.code = 31;
  pile.nw.settings[1] = 1;
  pile.options->din_betonguete = pile.options->ec2_betonguete;
  pile.options->din_stahlguete_laengs = pile.options->ec2_stahlguete_laengs;
  pile.options->din_mindestbewehrung = 1;
  Set_Stbemop_Normwerte(pile.options);
  EXPECT_EQ(Set_Bemessungswerte(pile.row.data(), pile.options, 1), 0);
  pile.row[0] = 30.0f, pile.row[7] = 6.0f, pile.row[16] = 1.1f, pile.row[105] = 9.0f;
  States s({{0, 0, 0, 0, 10, 0}, {0, 0, 0, 0, 0, 20}, {-3000, 0, 0, 0, 0, 0}});
  ASSERT_EQ(pile.Run(&s.list), 0) << pile.protocol;
  EXPECT_GT(s.At(0, 0), 1.6);
  EXPECT_EQ(s.At(1, 0), s.At(0, 0)) << "the same minimum";
  EXPECT_EQ(s.At(2, 21), 0.0);
}

TEST(Biegebemessung, InputReinforcementCoversTheTension) {
  // 10 Ø20 = 31.42 cm² given: no increase, the total is the input.
  Pile pile(31.42);
  States s({{1000, 0, 0, 0, 0, 0}});
  ASSERT_EQ(pile.Run(&s.list), 0);
  EXPECT_NEAR(s.At(0, 9), 31.42, 1e-5);
  EXPECT_EQ(s.At(0, 5), 0.0);
  EXPECT_NEAR(s.At(0, 0), 31.42, 1e-5);
  EXPECT_NEAR(s.At(0, 21), 21.90, 0.006) << "the required area stays visible";
}

TEST(Biegebemessung, StatesWithoutForcesAndTheSituations) {
  Pile pile;
  States s({{0, 0, 0, 0, 0, 0.001}, {1000, 0, 0, 0, 0, 0}, {1000, 0, 0, 0, 0, 0}});
  s.states[2].accidental = 1;
  ASSERT_EQ(pile.Run(&s.list), 0);
  EXPECT_EQ(s.flags[0].bits, kStbBiegung) << "marked without a design";
  EXPECT_EQ(s.At(0, 21), -2.0) << "never reached the engine";
  // Accidental: γs 1.0, σsd = 525 N/mm² at 25 ‰, As = 19.05 cm².
  EXPECT_NEAR(s.At(2, 0), 1000.0 / 52.5, 0.006);
  EXPECT_NE(pile.protocol.find("(außergewöhnliche Bemessungssituation)"), std::string::npos);
  EXPECT_NEAR(s.At(1, 0), 21.90, 0.006);
}

TEST(Biegebemessung, RatioAboveTheLimitFails) {
  // 9 %: 254.5 cm²; 12000 kN need 262.9 cm².
  Pile pile;
  States s({{12000, 0, 0, 0, 0, 0}});
  EXPECT_EQ(pile.Run(&s.list), 1);
  EXPECT_EQ(s.flags[0].bits & kStbRhoMax, kStbRhoMax);
  EXPECT_EQ(s.flags[0].bits & kStbBiegung, kStbBiegung);
  EXPECT_EQ(s.At(0, 0), -1.0) << "not determinable";
  EXPECT_NE(pile.protocol.find("Abbruch:  Gesamtbewehrungsgrad (max ╦╬\\0╬r = 9.0%) überschritten !\n"), std::string::npos)
      << pile.protocol;
  EXPECT_EQ(pile.protocol.find("Biegebemessung:  A"), std::string::npos) << "nothing more for the state";
}

TEST(Biegebemessung, WhatTheDriverLeavesAlone) {
  struct Case {
    const char* name;
    int member_kind, shape, code;
    float design;
  } cases[] = {
      {"member kind 6 with a rectangle", 6, 1, 41, 1.1f},
      {"design off", 6, 4, 41, 0.0f},
      {"state II kind", 6, 4, 47, 1.1f},
      {"fire buckling", 6, 4, 82, 1.1f},
  };
  for (const Case& c : cases) {
    Pile pile;
    pile.header.member_kind = c.member_kind;
    pile.header.shape = c.shape;
    pile.nw.code = c.code;
    pile.row[16] = c.design;
    States s({{1000, 0, 0, 0, 0, 0}});
    EXPECT_EQ(pile.Run(&s.list), 0) << c.name;
    EXPECT_EQ(s.flags[0].bits, 0u) << c.name;
    EXPECT_EQ(s.At(0, 0), -2.0) << c.name;
  }
}

TEST(Biegebemessung, DataErrorsMarkEveryApplicableState) {
  Pile pile;
  pile.row[7] = 0.0f;  // no axis distance
  States s({{1000, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 100, 0}, {10, 0, 0, 0, 0, 0}});
  s.states[2].code = 3;  // an extreme set the bending design does not apply to
  EXPECT_EQ(pile.Run(&s.list), 2) << "its message goes to the null stream";
  EXPECT_EQ(s.flags[0].bits, 0x18000081u);
  EXPECT_EQ(s.flags[1].bits, 0x18000081u);
  EXPECT_EQ(s.flags[2].bits, 0u);
  // The message of an abort stream.
  stbem_testing::Captured_Stream abort;
  States t({{1000, 0, 0, 0, 0, 0}});
  EXPECT_EQ(pile.Run(&t.list, 0, abort.file()), 2);
  EXPECT_EQ(abort.Text(), " Abbruch: Achsabstände überprüfen !\n");
}

TEST(Biegebemessung, SettingsMessageOncePerRun) {
  Pile pile;
  pile.nw.settings[0] = 7;
  States s({{1000, 0, 0, 0, 0, 0}});
  pile.Run(&s.list);
  EXPECT_EQ(pile.nw.settings[0], 0) << "reset";
  pile.nw.settings[3] = -1;
  States t({{1000, 0, 0, 0, 0, 0}});
  pile.Run(&t.list);
  int boxes = 0;
  for (const Shown_Message_Box& b : Shown_Message_Boxes())
    for (const std::string& line : b.lines)
      if (line == "Nachweis Biegebemessung DIN 1045-1") ++boxes;
  EXPECT_EQ(boxes, 1);
}

// The shear design after the bending design (s0 = 1; the design options
// ask for it by default): the states of the situation are marked 0x2 and
// carry the stirrups, the angle and the forces; the basic stirrups of the
// pile are the least; a state beyond the strut capacity fails; a failed
// bending design has no shear design.
TEST(Schubbemessung, StirrupsOfThePileAfterItsBending) {
  Pile pile;
  pile.nw.settings[0] = 1;
  States s({{-500, 0, 300, 0, 150, 0}, {-500, 0, 0, 0, 0, 0}});
  ASSERT_EQ(pile.Run(&s.list), 0) << pile.protocol;
  EXPECT_EQ(s.flags[0].bits, kStbBiegung | kStbSchub);
  EXPECT_EQ(s.flags[1].bits, kStbBiegung | kStbSchub) << "designed with the least shear force";
  EXPECT_NEAR(s.At(0, 29), 300.0, 1e-9);
  // cot θ between 1 and 3 (DIN 1045-1): θ between 18.43° and 45°.
  EXPECT_GE(s.At(0, 30), 18.43);
  EXPECT_LE(s.At(0, 30), 45.0);
  EXPECT_GT(s.At(0, 16), 0.0);
  EXPECT_GT(s.At(0, 20), 300.0) << "VRd,max";
  EXPECT_EQ(s.At(0, 33), 0.0) << "no basic stirrups";
  EXPECT_NEAR(s.At(0, 34), s.At(0, 16), 1e-12);
  EXPECT_EQ(s.At(0, 15), 0.0) << "no torsion";
  EXPECT_NE(pile.protocol.find("Schubbemessung:\n"), std::string::npos) << pile.protocol;
  EXPECT_NE(pile.protocol.find("Eingangsbewehrung:  A╬\\s0a╬r = 0.00 cm╬/2╬r\n"), std::string::npos);
  EXPECT_NE(pile.protocol.find("Bemessungsschnittgrößen:  V╬\\Ed╬r = 300.00 kN"), std::string::npos);
  EXPECT_NE(pile.protocol.find("Querkraftbemessung:  V╬\\Rdct╬r = "), std::string::npos);
  EXPECT_NE(pile.protocol.find("a╬\\sbQ╬r = "), std::string::npos);
  // Each state ends with its summary: stirrups, torsion, the ratio.
  char summary[160];
  std::snprintf(summary, sizeof summary,
                " ê  a╬\\sbQ╬r = %.2f cm╬/2╬r/m,  a╬\\sbT╬r = 0.00 cm╬/2╬r/m,  A╬\\sT╬r = 0.00 cm╬/2╬r,  ╦╬\\s╬r = %.2f%%\n",
                s.At(0, 16), s.At(0, 4));
  EXPECT_NE(pile.protocol.find(summary), std::string::npos) << pile.protocol;

  // Basic stirrups of 50 cm²/m cover the shear force.
  Pile basic;
  basic.nw.settings[0] = 1;
  basic.block.asb0 = 50.0;
  States b({{-500, 0, 300, 0, 150, 0}});
  ASSERT_EQ(basic.Run(&b.list), 0);
  EXPECT_EQ(b.At(0, 16), 50.0);
  EXPECT_EQ(b.At(0, 33), 50.0);
  EXPECT_EQ(b.At(0, 34), 0.0);
  EXPECT_NE(basic.protocol.find("einschl. Grundbewehrung:  a╬\\sbQ╬r = 50.00 cm╬/2╬r/m\n"), std::string::npos)
      << basic.protocol;

  // Beyond the strut capacity.
  Pile strut;
  strut.nw.settings[0] = 1;
  States f({{-500, 0, 8000, 0, 150, 0}});
  EXPECT_EQ(strut.Run(&f.list), 1);
  EXPECT_EQ(f.At(0, 16), -1.0);
  EXPECT_EQ(f.flags[0].bits & kStbSchubFehler, kStbSchubFehler);
  EXPECT_NE(strut.protocol.find("maximale Tragfähigkeit überschritten (V╬\\Rdmax╬r = "), std::string::npos)
      << strut.protocol;
  EXPECT_EQ(strut.protocol.find(" ê  "), std::string::npos) << "no summary for a failed state";

  // A failed bending design: no shear design, the states still marked.
  Pile failed;
  failed.nw.settings[0] = 1;
  States t({{12000, 0, 300, 0, 0, 0}});
  EXPECT_EQ(failed.Run(&t.list), 1);
  EXPECT_EQ(t.flags[0].bits & kStbSchub, kStbSchub);
  EXPECT_EQ(t.At(0, 16), -2.0) << "untouched";
  EXPECT_NE(failed.protocol.find("  Fehler bei der Biegebemessung ... keine Schubbemessung\n"), std::string::npos);

  // Without s0 no shear design.
  Pile off;
  States u({{-500, 0, 300, 0, 150, 0}});
  ASSERT_EQ(off.Run(&u.list), 0);
  EXPECT_EQ(u.flags[0].bits, kStbBiegung);
  EXPECT_EQ(u.At(0, 16), -2.0);
}

// The pile's shear design under the rules of the shipped German annex
// (the pile block hands its set over), the circle D 60 cm, C30/37 (fcd =
// 0.85·30/1.5 = 17), by hand:
// - N = −2000 kN fully compresses it: z = 3π/8·R = 353.43 mm (the lever of
//   the compressed circle), bw = D = 600 mm, σcd = −2000/2827.4 kN/cm²
//   limited to −0.2·fcd = −3.4 N/mm²; NA 6.2.3(2): V_Rd,cc = 0.24·∛30·600·
//   353.43·(1 − 1.2·3.4/17) = 120 182 N, cot θ = (1.2 + 1.4·3.4/17)/(1 −
//   120 182/300 000) = 2.4692 (θ = 22.05°); NA 6.2.3(3): V_Rd,max =
//   0.75·17·600·353.43/(2.4692 + 1/2.4692) = 940.7 kN (0.66 gave 827.8);
//   asw = 300 000/(353.43·434.78·2.4692)·10 = 7.907 cm²/m; ρl = 0 and d =
//   D: V_Rd,ct = (0.0525/1.5·k^1.5·√30 + 0.12·3.4)·600·600 with k = 1 +
//   √(200/600) = 283.6 kN.
// - N = +1000 kN, V = 50 kN below V_Rd,cc: in axial tension NA 6.2.3(2)
//   leaves cot θ at its lower limit 1.0 for vertical stirrups: θ = 45°.
TEST(Schubbemessung, PileUnderTheGermanAnnexByHand) {
  nad_testing::Nad_Files files;
  Set_Active_NAD("Deutschland");
  Pile pile;
  pile.nad = *Get_NAD_EC2();
  ASSERT_NE(pile.nad.variant, 0);
  pile.nw.settings[0] = 1;
  States s({{-2000, 0, 300, 0, 0, 0}, {1000, 0, 50, 0, 0, 0}});
  ASSERT_EQ(pile.Run(&s.list), 0) << pile.protocol;
  const double z = 3 * std::numbers::pi / 8 * 300, cc = 0.24 * std::cbrt(30.0) * 600 * z * (1 - 1.2 * 3.4 / 17);
  const double cot = (1.2 + 1.4 * 3.4 / 17) / (1 - cc / 300000);
  EXPECT_NEAR(cot, 2.4692, 0.0001);
  EXPECT_NEAR(s.At(0, 30), std::atan(1 / cot) * 180 / std::numbers::pi, 1e-6);
  EXPECT_NEAR(s.At(0, 20), 0.75 * 17 * 600 * z / (cot + 1 / cot) / 1000, 1e-6);
  EXPECT_NEAR(s.At(0, 16), 300000 / (z * 500 / 1.15 * cot) * 10, 1e-6);
  const double k = 1 + std::sqrt(200.0 / 600);
  EXPECT_NEAR(s.At(0, 19), (0.0525 / 1.5 * std::pow(k, 1.5) * std::sqrt(30.0) + 0.12 * 3.4) * 600 * 600 / 1000, 1e-6);
  EXPECT_NEAR(s.At(1, 30), 45.0, 1e-9);
}

TEST(Stb_Zustaende, RelevanceDoneBitsAndErrorPatterns) {
  struct Case {
    int code, kind, member_kind, relevant;
  } cases[] = {{-1, 2, 0, 1}, {6, 3, 0, 1}, {7, 4, 0, 0}, {7, 1, 0, 1}, {11, 1, 0, 1}, {12, 1, 0, 0},
               {12, 1, 6, 1}, {19, 2, 4, 1}, {20, 1, 6, 0}, {5, 1, 0, 0}};
  for (const Case& c : cases) {
    ResultState s{c.code, 0, nullptr, nullptr, nullptr, nullptr, 0, 0};
    EXPECT_EQ(Is_Stb_Zustand_Relevant(&s, c.kind, c.member_kind), c.relevant) << c.code << " " << c.kind;
  }
  StateFlags f{1, 0};
  ResultState s{-1, 0, &f, nullptr, nullptr, nullptr, 0, 0};
  Set_Stb_Erledigt(&s, 1, 1, 1);
  EXPECT_EQ(f.bits, 0x4003u);
  const uint32_t patterns[7] = {0, 0, 0x18000081, 0x1E0000A0, 0x1C000084, 0x1A000088, 0x10000081};
  for (int code = 0; code < 8; ++code) {
    StateFlags g{1, 0}, inactive{0, 0};
    ResultState states[2] = {{-1, 0, &g, nullptr, nullptr, nullptr, 0, 0}, {-1, 0, &inactive, nullptr, nullptr, nullptr, 0, 0}};
    ResultStateList list{2, states};
    EXPECT_EQ(Set_Stb_Fehlerstatus(code, &list, 1, 6), code);
    EXPECT_EQ(g.bits, code < 7 ? patterns[code] : 0u) << code;
    EXPECT_EQ(inactive.bits, 0u);
  }
  EXPECT_EQ(Set_Stb_Fehlerstatus(2, nullptr, 1, 6), 1);
}

}  // namespace stbfr_15_test
namespace stbfr_15_test {

// The serviceability checks of the pile: settings s0..s6 of the check and
// the options' values of the EC 2 page.
struct Check : Pile {
  Check(int code, std::initializer_list<int> settings, double input_outer) : Pile(input_outer) {
    nw.code = code;
    int i = 0;
    for (int v : settings) nw.settings[i++] = v;
  }
  void Options() { EXPECT_EQ(Set_Bemessungswerte(row.data(), options, 4), 0); }
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
};

// Pure tension cracks the whole section, so the steel carries N alone:
// σs = N/As = 500 kN / 31.42 cm² = 159.13 MN/m²; with the limit 100 MN/m²
// the bars need As = 500/100 × 10 = 50.00 cm² (the check raises a circle in
// steps that end within 1 cm² above it).
TEST(Gebrauchsnachweis, SteelStressOfThePileInTensionByHand) {
  Check ok(44, {0, 1}, 31.42);
  States s({{500, 0, 0, 0, 0, 0}, {0, 50, 0, 10, 0, 0}});
  ASSERT_EQ(ok.Run(&s.list), 0) << ok.protocol;
  EXPECT_NEAR(s.At(0, 14), 159.13, 0.01);
  EXPECT_EQ(s.At(0, 5), 0.0);
  EXPECT_NEAR(s.At(0, 0), 31.42, 1e-5);
  EXPECT_EQ(s.flags[0].bits, 0x220u) << "stress check with a steel limit";
  EXPECT_EQ(s.flags[1].bits, 0x20u) << "no N and no moment: nothing to check";
  EXPECT_EQ(s.At(1, 14), -2.0);
  EXPECT_NE(ok.protocol.find("aus Eingangsbew.:    ╠╬\\s0a╬r = 159.13 MN/m╬/2╬r"), std::string::npos) << ok.protocol;
  EXPECT_NE(ok.protocol.find("Nachweisschnittgrößen:  N╬\\Ed╬r = 500.00 kN,  M╬\\Ed╬r = 0.00 kNm\n"),
            std::string::npos);

  // The lower limit: raised to 50 cm²; the second load of the same origin
  // does not govern and shows the tested reinforcement.
  Check low(44, {0, 1}, 31.42);
  low.options->ec2_zul_sigma_s = 100.0;
  low.Options();
  States t({{500, 0, 0, 0, 0, 0}, {100, 0, 0, 0, 0, 0}});
  ASSERT_EQ(low.Run(&t.list), 0) << low.protocol;
  EXPECT_GE(t.At(0, 0), 50.0);
  EXPECT_LE(t.At(0, 0), 51.0);
  EXPECT_NEAR(t.At(0, 5), t.At(0, 0) - 31.42, 1e-5);
  EXPECT_NEAR(t.At(0, 9), 31.42, 1e-5);
  EXPECT_NEAR(t.At(0, 4), t.At(0, 0) / (std::numbers::pi * 900.0) * 100.0, 1e-9);
  EXPECT_LE(t.At(0, 14), 100.0);
  EXPECT_NEAR(t.At(1, 0), 31.42, 1e-5);
  EXPECT_EQ(t.At(1, 5), 0.0);
  EXPECT_EQ(t.At(1, 4), 0.0);
  EXPECT_NE(low.protocol.find("Bewehrungszuwachs:"), std::string::npos);

  // Two origins run apart: the lighter one keeps its own stress 100/31.42.
  Check apart(44, {0, 1}, 31.42);
  apart.options->ec2_zul_sigma_s = 100.0;
  apart.Options();
  States u({{500, 0, 0, 0, 0, 0}, {100, 0, 0, 0, 0, 0}});
  int a = 0, b = 0;
  u.states[0].origin = &a;
  u.states[1].origin = &b;
  ASSERT_EQ(apart.Run(&u.list), 0);
  EXPECT_GE(u.At(0, 0), 50.0);
  EXPECT_NEAR(u.At(1, 14), 31.83, 0.01);
  EXPECT_EQ(Check::Count(apart.protocol, "  ╬bEinachsiger Gebrauchsfähigkeitsnachweis:╬r\n"), 2);
}

// Pure compression, uncracked, with the parabola of fc = 0.85·30 (factors
// 1.0; law option s3 = 0): initial modulus 2·25.5/2‰ = 25500 MN/m², its
// secant at 0.13‰ 24700: αe = 7.8 to 8.1, σc = N / (Ac + (αe − 1)·As) =
// −1000 / (0.28274 + 6.8…7.1 · 0.003142) = −3.29 … −3.28 MN/m². A limit of
// 3 MN/m² needs As = (1000/3000 − 0.28274)/(αe − 1) = 71 … 74 cm² (the
// raise steps by at least 10 %); 1 MN/m² needs more than the largest ratio.
TEST(Gebrauchsnachweis, ConcreteStressAndItsLimit) {
  Check c(44, {1, 0}, 31.42);
  States s({{-1000, 0, 0, 0, 0, 0}});
  ASSERT_EQ(c.Run(&s.list), 0) << c.protocol;
  EXPECT_GE(s.At(0, 18), -3.30);
  EXPECT_LE(s.At(0, 18), -3.27);
  EXPECT_EQ(s.flags[0].bits, 0x420u);

  Check raised(44, {1, 0}, 31.42);
  raised.options->ec2_zul_sigma_c = -3.0;
  raised.Options();
  States t({{-1000, 0, 0, 0, 0, 0}});
  ASSERT_EQ(raised.Run(&t.list), 0) << raised.protocol;
  EXPECT_GE(t.At(0, 0), 71.0);
  EXPECT_LE(t.At(0, 0), 82.0);
  EXPECT_GE(t.At(0, 18), -3.0);

  Check tight(44, {1, 0}, 31.42);
  tight.options->ec2_zul_sigma_c = -1.0;
  tight.Options();
  States u({{-1000, 0, 0, 0, 0, 0}});
  EXPECT_EQ(tight.Run(&u.list), 1) << tight.protocol;
  EXPECT_EQ(u.flags[0].bits, 0x19000080u | 0x420u);
  EXPECT_GT(u.At(0, 4), 9.0);
  EXPECT_NE(tight.protocol.find(" > max ã\n"), std::string::npos) << tight.protocol;
}

// The control design (s2) finds 1000/52.5 to 1000/50 cm² (serviceability
// factors 1.0: the steel's design stress lies between fyk and ftk); the
// stress limit 0.8·fyk = 400 MN/m² then needs 1000/400 × 10 = 25 cm²
// (within the check's last step of 1 cm²).
TEST(Gebrauchsnachweis, ControlDesignRaisesWhatIsTested) {
  Check c(44, {0, 1, 1}, 10.0);
  States s({{1000, 0, 0, 0, 0, 0}});
  ASSERT_EQ(c.Run(&s.list), 0) << c.protocol;
  EXPECT_GE(s.At(0, 0), 25.0);
  EXPECT_LE(s.At(0, 0), 26.0);
  EXPECT_EQ(s.At(0, 9), 10.0) << "the input stays visible";
  EXPECT_NEAR(s.At(0, 5), s.At(0, 0) - 10.0, 1e-9);
  EXPECT_NE(c.protocol.find(" (aus Kontrollbemessung !)"), std::string::npos) << c.protocol;
  const size_t at = c.protocol.find("A╬\\s0a╬r = ");
  ASSERT_NE(at, std::string::npos);
  const double tested = std::atof(c.protocol.c_str() + at + std::string("A╬\\s0a╬r = ").size());
  EXPECT_GE(tested, 1000.0 / 52.5);
  EXPECT_LE(tested, 20.01);
}

TEST(Gebrauchsnachweis, CrackCheckOfThePile) {
  // Minimum reinforcement only (s3 off): the forces play no part.
  double minimum = 0.0;
  for (double N : {0.0, 2000.0}) {
    Check c(42, {1, 0, 1, 0}, 10.0);
    States s({{N, 0, 0, 0, 300, 0}});
    ASSERT_EQ(c.Run(&s.list), 0) << c.protocol;
    EXPECT_EQ(s.flags[0].bits, 0x204u) << N;
    EXPECT_GT(s.At(0, 14), 10.0) << N;
    EXPECT_NEAR(s.At(0, 0), s.At(0, 14), 0.01) << "raised to the minimum";
    EXPECT_NEAR(s.At(0, 5), s.At(0, 0) - 10.0, 1e-9) << N;
    if (minimum > 0.0) { EXPECT_EQ(s.At(0, 14), minimum); }
    minimum = s.At(0, 14);
    EXPECT_NE(c.protocol.find("Nachweisschnittgrößen:  N╬\\Ed╬r = 0.00 kN,  M╬\\Ed╬r = 0.00 kNm"), std::string::npos);
  }
  // With the limit diameters (s3 and the options' limitation of the crack
  // width from load): σs = 500/31.42 = 159.13 MN/m² allows at least 32 mm
  // (EC 2 table 7.2N, wk 0.3, 160 MN/m²).
  Check d(42, {1, 0, 1, 1}, 31.42);
  d.options->ec2_rissbreitenbegrenzung = 1;
  d.Options();
  States t({{500, 0, 0, 0, 0, 0}});
  ASSERT_EQ(d.Run(&t.list), 0) << d.protocol;
  EXPECT_EQ(t.flags[0].bits, 0x604u);
  EXPECT_GE(t.At(0, 18), 32.0);
  EXPECT_EQ(t.At(0, 19), 0.0) << "a circle has one layer";
  EXPECT_NE(d.protocol.find("╠╬\\ra╬r = 159.13 MN/m╬/2╬r"), std::string::npos) << d.protocol;
  EXPECT_NE(d.protocol.find(" mm > 16 mm\n"), std::string::npos);
  // Not asked for by the design options: nothing.
  Check off(42, {1, 0, 1, 1}, 31.42);
  off.options->ec2_rissnachweis = 0;
  off.Options();
  States u({{500, 0, 0, 0, 0, 0}});
  EXPECT_EQ(off.Run(&u.list), 0);
  EXPECT_EQ(u.flags[0].bits, 0u);
}

// The pile's switch of the minimum tensile strength: the minimum
// reinforcement for restraint takes fct,eff = max(fctm, 3.0 MN/m²), so for
// C30/37 (fctm = 2.9 MN/m²) it grows with the switch on.
TEST(Gebrauchsnachweis, CrackMinimumOfThePileWithTheMinimumTensileStrength) {
  double minimum[2] = {0.0, 0.0};
  for (int on : {0, 1}) {
    Check c(42, {1, 0, 1, 0}, 10.0);
    c.block.min_tensile = on;
    c.row[174] = 1.0f;  // fct,eff = fctm (no early restraint)
    States s({{0, 0, 0, 0, 0, 0}});
    ASSERT_EQ(c.Run(&s.list), 0) << c.protocol;
    minimum[on] = s.At(0, 14);
    ASSERT_GT(minimum[on], 10.0) << on << c.protocol;
  }
  EXPECT_GT(minimum[1], minimum[0] * 1.01) << minimum[0] << " " << minimum[1];
  EXPECT_LT(minimum[1], minimum[0] * 3.0 / 2.9 * 1.05) << minimum[0] << " " << minimum[1];
}

// The minimum reinforcement for restraint of the pile (circle R 30 cm,
// axis distance 6 cm, C30/37: fct,eff = fctm = 0.3·30^(2/3) = 2.8965 MN/m²
// with k_zt 1; bars 16 mm, wk 0.3 mm; EN 1992-1-1 with the German annex)
// by the restraint its options choose. The circle counts as the square of
// its area, side 53.174 cm, in two halves; k = 0.8·(1 − 0.007·(53.17 − 30))
// = 0.6702; σs = √(0.174·Es·100·wk/ds*) with ds* = 16·2.9/2.8965: 255.29.
// - central (cracking force Ac·fct, kc 1, A_ct = 1413.72 cm² per half):
//   k·fct/σs·A_ct = 10.75 cm², bounded by fct·A_c,eff/√(0.174·Es·100·wk·
//   fct/(2.9·ds)) = 2.8965·920.83/255.29 = 10.45 (A_c,eff = (2.5 + (2·53.17/6
//   − 10)·0.05)·53.17·6), so 2 × 10.45 = 20.90 cm²;
// - slowly hardening concrete: × 0.85, 17.76 cm²; a short-term load leaves
//   it (its factor kt enters only an effective area that does not govern);
// - bending (no force, kc 0.4, A_ct = 1413.72 cm² per face):
//   0.4·0.6702·2.8965/255.29·1413.72 = 4.30, 8.60 cm²; induced outside the
//   member k = 1: 12.83 cm²;
// - no restraint: no minimum.
TEST(Gebrauchsnachweis, CrackMinimumOfThePileByTheRestraintOfItsOptions) {
  struct Case {
    const char* name;
    int zwang, ausserhalb, langsam, kurz;
    double minimum;  // cm², -1: none determined
  };
  const Case cases[] = {
      {"central restraint", 1, 0, 0, 0, 20.90},   {"slowly hardening", 1, 0, 1, 0, 17.76},
      {"short-term load", 1, 0, 0, 1, 20.90},     {"bending restraint", 2, 0, 0, 0, 8.60},
      {"bending restraint induced outside", 2, 1, 0, 0, 12.83}, {"no restraint", 3, 0, 0, 0, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Check c(42, {1, 0, 1, 0}, 0.0);
    c.nad.variant = 1;  // the rules of the German annex
    c.options->ec2_mindestbewehrung_zwang = k.zwang;
    c.options->ec2_zwang_ausserhalb = k.ausserhalb;
    c.options->ec2_langsam_erhaertend = k.langsam;
    c.options->ec2_kurzfristige_last = k.kurz;
    c.options->ec2_k_zt = 1.0;
    c.Options();
    States s({{0, 0, 0, 0, 0, 0}});
    ASSERT_EQ(c.Run(&s.list), 0) << c.protocol;
    if (k.minimum < 0) {
      EXPECT_EQ(s.flags[0].bits & 0x200u, 0u) << "no minimum reinforcement";
      EXPECT_LE(s.At(0, 0), 0.01);
    } else {
      EXPECT_NEAR(s.At(0, 14), k.minimum, 0.005);
      EXPECT_NEAR(s.At(0, 0), k.minimum, 0.01) << "raised to the minimum";
    }
  }
}

// The check reads the load duration under code 138 and the slowly
// hardening concrete under code 150 of the point's values (EC 2 slots 139
// and 151), whatever option wrote them: the central restraint of the test
// above, 20.90 cm², × 0.85 = 17.76 cm² for the slowly hardening concrete,
// unchanged by a short-term load.
TEST(Gebrauchsnachweis, CrackCheckReadsLoadDurationAndSlowHardeningByTheirCodes) {
  struct Case {
    const char* name;
    int slot;
    double minimum;  // cm²
  };
  const Case cases[] = {{"code 138: short-term load", 139, 20.90}, {"code 150: slowly hardening", 151, 17.76}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Check c(42, {1, 0, 1, 0}, 0.0);
    c.nad.variant = 1;
    c.options->ec2_mindestbewehrung_zwang = 1;
    c.options->ec2_k_zt = 1.0;
    c.Options();
    c.row[static_cast<size_t>(k.slot)] = 1.1f;
    States s({{0, 0, 0, 0, 0, 0}});
    ASSERT_EQ(c.Run(&s.list), 0) << c.protocol;
    EXPECT_NEAR(s.At(0, 14), k.minimum, 0.005);
  }
}

// Fatigue of the pile's bars in pure tension: the whole section cracks, so
// σs = N/As. On 31.42 cm² N = 100 and 700 kN give 31.83 and 222.79 MN/m²,
// a range of 190.96 above ΔσRsk/γs,fat = 175/1.15 = 152.17: the bars must
// grow to ΔN/Δσ = 600/152.17 × 10 = 39.43 cm² (the check raises in steps,
// less than 5 % above). 100 and 500 kN: 127.31 MN/m², the input holds.
TEST(Ermuedung, BarsOfThePileInTensionByHand) {
  Check c(43, {0, 1}, 31.42);
  States s({{100, 0, 0, 0, 0, 0}, {700, 0, 0, 0, 0, 0}});
  ASSERT_EQ(c.Run(&s.list), 0) << c.protocol;
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(s.flags[i].bits, 0x208u) << i;
    EXPECT_GE(s.At(i, 0), 39.43 - 0.01) << i;
    EXPECT_LT(s.At(i, 0), 39.43 * 1.05) << i;
    EXPECT_NEAR(s.At(i, 9), 31.42, 1e-5);
    EXPECT_NEAR(s.At(i, 5), s.At(i, 0) - s.At(i, 9), 1e-9);
    EXPECT_LE(s.At(i, 14), 152.17 + 0.01) << "the range under the grown bars";
    EXPECT_NEAR(s.At(i, 14), s.At(i, 24) - s.At(i, 19), 1e-9);
    EXPECT_NEAR(s.At(i, 4), s.At(i, 0) / (std::numbers::pi * 900.0) * 100.0, 1e-9);
  }
  EXPECT_NE(c.protocol.find("  ╬bEinachsiger Tragfähigkeitsnachweis:╬r\n"
                            "Materialsicherheitsbeiwerte:  └╬\\c,fat╬r = 1.50,  └╬\\s,fat╬r = 1.15\n"
                            "  ╬bEingangsbewehrung:╬r\n"
                            "A╬\\s0a╬r = 31.42 cm╬/2╬r\n"
                            "  ╬bErmüdungsnachweis für Stahl:╬r\n"
                            "Materialgrenzwert:  ú╠╬\\s,fat╬r = 152.17 MN/m╬/2╬r\n"
                            "  ╬bMaximale Stahlspannungsdifferenz:╬r\n"
                            "aus Eingangsbew.:    ú╠╬\\0a╬r = 222.79 - 31.83 = 190.96 MN/m╬/2╬r\n"
                            "aus erf. Bewehrung:  ú╠╬\\a╬r = "),
            std::string::npos)
      << c.protocol;
  EXPECT_NE(c.protocol.find(" < 152.17 MN/m╬/2╬r\n  ╬bBewehrungszuwachs:╬r\n"), std::string::npos) << c.protocol;
  EXPECT_NE(c.protocol.find("Nachweisschnittgrößen:  N╬\\Ed╬r = 700.00 kN,  M╬\\┴Ed╬r = 0.00 kNm  (V╬\\ËEd╬r = 0.00 kN)\n"
                            "                        N╬\\Ed╬r = 700.00 kN,  M╬\\ËEd╬r = 0.00 kNm  (V╬\\┴Ed╬r = 0.00 kN)\n"),
            std::string::npos)
      << "one line per axis";

  Check holds(43, {0, 1}, 31.42);
  States t({{100, 0, 0, 0, 0, 0}, {500, 0, 0, 0, 0, 0}});
  ASSERT_EQ(holds.Run(&t.list), 0) << holds.protocol;
  EXPECT_NEAR(t.At(1, 14), 127.31, 0.01);
  EXPECT_NEAR(t.At(1, 24), 159.13, 0.01);
  EXPECT_NEAR(t.At(1, 19), 31.83, 0.01);
  EXPECT_EQ(t.At(1, 5), 0.0);
  EXPECT_NEAR(t.At(1, 0), 31.42, 1e-5);
  EXPECT_EQ(holds.protocol.find("Bewehrungszuwachs"), std::string::npos) << holds.protocol;
}

TEST(Ermuedung, WhatRunsAndWhatIsMarked) {
  // One state: marked, nothing computed (it shows its input).
  Check one(43, {0, 1}, 31.42);
  States s({{700, 0, 0, 0, 0, 0}});
  EXPECT_EQ(one.Run(&s.list), 0);
  EXPECT_EQ(s.flags[0].bits, 0x8u);
  EXPECT_NEAR(s.At(0, 0), 31.42, 1e-5);
  EXPECT_EQ(s.At(0, 14), -2.0);
  EXPECT_EQ(one.protocol, "");
  // Not asked for by the design options: nothing.
  Check off(43, {0, 1}, 31.42);
  off.options->ec2_ermuedungsnachweis = 0;
  off.Options();
  States t({{100, 0, 0, 0, 0, 0}, {700, 0, 0, 0, 0, 0}});
  EXPECT_EQ(off.Run(&t.list), 0);
  EXPECT_EQ(t.flags[0].bits, 0u);
  // The concrete in tension sees no compression: no range, utilisation 0.
  Check concrete(43, {0, 0, 1}, 31.42);
  States u({{100, 0, 0, 0, 0, 0}, {700, 0, 0, 0, 0, 0}});
  EXPECT_EQ(concrete.Run(&u.list), 0) << concrete.protocol;
  EXPECT_EQ(u.flags[0].bits, 0x408u) << "concrete only";
  EXPECT_EQ(u.At(0, 18), 0.0);
  EXPECT_NEAR(u.At(0, 0), 31.42, 1e-5) << "the bars are not checked";
  EXPECT_NE(concrete.protocol.find("  ╬bObere bzw. untere Betondruckspannung:╬r\nú╠╬\\cd,equ╬r = 0.0╬r\n"),
            std::string::npos)
      << concrete.protocol;
  EXPECT_EQ(concrete.protocol.find("Ermüdungsnachweis für Stahl"), std::string::npos);
  // Stirrups (s1 and s4) without input: their own lines, the basic value 0.
  Check stirrups(43, {0, 1, 0, 0, 1}, 31.42);
  States v({{100, 0, 50, 0, 0, 0}, {700, 0, 150, 0, 0, 0}});
  EXPECT_EQ(stirrups.Run(&v.list), 0) << stirrups.protocol;
  EXPECT_EQ(v.flags[0].bits & 0x20au, 0x20au);
  EXPECT_EQ(v.At(0, 32), 0.0);
  EXPECT_NE(stirrups.protocol.find("  ╬bErmüdungsnachweis für die Querkraftbewehrung:╬r\n"
                                   "Materialgrenzwert:  ú╠╬\\sv,fat╬r = 69.57 MN/m╬/2╬r\n"
                                   "Eingangsbewehrung nicht vorhanden\n"),
            std::string::npos)
      << stirrups.protocol;
}

// The fatigue check of the stirrups follows s4 (with the steel's s1), a
// beam's s5 outside EN 1992; the members with the shear correction have
// none.
TEST(Ermuedung, StirrupSwitchByMemberKind) {
  struct Case {
    int member_kind, code, s4, s5;
    bool checked;
  } cases[] = {{6, 43, 1, 0, true},  {0, 43, 1, 0, true},  {4, 43, 1, 0, true}, {4, 43, 0, 1, false},
               {3, 43, 1, 1, false}, {7, 43, 1, 1, false}, {6, 43, 0, 1, false}};
  for (const Case& c : cases) {
    Check check(c.code, {0, 1, 0, 0, c.s4, c.s5}, 31.42);
    check.header.member_kind = c.member_kind;
    States s({{100, 0, 50, 0, 0, 0}, {700, 0, 150, 0, 0, 0}});
    EXPECT_EQ(check.Run(&s.list), 0) << check.protocol;
    EXPECT_EQ(check.protocol.find("Ermüdungsnachweis für die Querkraftbewehrung:") != std::string::npos, c.checked)
        << c.member_kind << " s4 " << c.s4 << " s5 " << c.s5 << "\n" << check.protocol;
  }
}

// A column (member kind 0) with the pile's circle: the same design (the
// hand check's 21.90 cm²), its lines without the direction and without N.
// Its partial factors come from the component's annex file, looked for once
// per run; without one the verification's own stay.
TEST(Biegebemessung, ColumnWithACircleAndTheAnnexFile) {
  testing_files::ScratchDir dir;
  const std::string prefix = dir.path() + "/Stuetze";
  Pile column;
  Set_Component_Id(prefix.c_str());
  column.header.member_kind = 0;
  column.nw.factors[2] = 1.4, column.nw.factors[3] = 1.1;
  States s({{1000, 0, 0, 0, 0, 0}});
  ASSERT_EQ(column.Run(&s.list), 0) << column.protocol;
  EXPECT_NEAR(s.At(0, 0), 21.90 * 1.1 / 1.15, 0.01) << "the verification's factor 1.1 on the steel";
  EXPECT_EQ(s.flags[0].bits, kStbBiegung);
  EXPECT_NE(column.protocol.find("\n  ╬bBiegebemessung:╬r\n"
                                 "Bemessungsschnittgrößen:  ,  M╬\\Ed╬r = 0.00 kNm  (V╬\\Ed╬r = 0.00 kN,  "
                                 "T╬\\Ed╬r = 0.00 kNm)\n"
                                 "Materialsicherheitsbeiwerte:  └╬\\c╬r = 1.40,  └╬\\s╬r = 1.10  "),
            std::string::npos)
      << column.protocol;
  EXPECT_EQ(column.protocol.find("Einachsige"), std::string::npos);
  // The file appears: not looked for again in this run.
  ASSERT_EQ(Write_Active_NAD_File(prefix.c_str()), 0);
  ASSERT_TRUE(Component_File_Exists("_EC2.NAD"));
  States t({{1000, 0, 0, 0, 0, 0}});
  ASSERT_EQ(column.Run(&t.list), 0);
  EXPECT_EQ(column.nw.factors[2], 1.4);
  // A new run reads it: the German annex's 1.5 and 1.15.
  Reset_Stbfr15();
  States u({{1000, 0, 0, 0, 0, 0}});
  ASSERT_EQ(column.Run(&u.list), 0);
  EXPECT_EQ(column.nw.factors[2], 1.5);
  EXPECT_EQ(column.nw.factors[3], 1.15);
  EXPECT_NEAR(u.At(0, 0), 21.90, 0.006);
  // Column-like members have no second pass; kind 5 is no member here.
  States v({{1000, 0, 0, 0, 0, 0}});
  EXPECT_EQ(column.Run(&v.list, 1), 0);
  column.header.member_kind = 5;
  EXPECT_EQ(column.Run(&v.list), 0);
  EXPECT_EQ(v.flags[0].bits, 0u);
}

// The edition of the standard the engine applies is the one the
// verification's option asks for, as its title names it: for the pile's
// bending design s5, for kinds 1/3/7 s4; options 0 and 1 the earlier
// edition (switch 1), 2 the current one (0); DIN-Fb 102 and the stress
// check always the current one.
TEST(Biegebemessung, EditionOfTheStandardByTheSettings) {
  struct Case {
    int code, member_kind, s4, s5, edition;
  } cases[] = {{41, 6, 2, 0, 1}, {41, 6, 2, 1, 1}, {41, 6, 0, 2, 0}, {31, 6, 0, 2, 0}, {41, 1, 2, 0, 0},
               {41, 1, 1, 2, 1}, {61, 6, 0, 1, 0}, {44, 6, 1, 1, 0}};
  for (const Case& c : cases) {
    Pile pile(31.42);
    pile.header.member_kind = c.member_kind;
    pile.nw.code = c.code;
    pile.nw.settings[4] = c.s4, pile.nw.settings[5] = c.s5;
    Set_Norm_Edition_Flag(7);
    States s({{-500, 0, 0, 0, 100, 0}});
    pile.Run(&s.list);
    EXPECT_EQ(Get_Norm_Edition_Flag(), c.edition) << c.code << " " << c.member_kind;
  }
  Reset_All_State();
}

// EN 1992-1-1, 6.1(4): the pile's bending design keeps the minimum
// eccentricity e0 = max(h/30, 20 mm) when s5 asks for it; the engine takes
// its h, the radius 30 cm, so e0 = 2 cm and the centric 5500 kN (beyond the
// concrete's 0.2827 m² · 17 MN/m² = 4806 kN) is designed with 5500 · 0.02 =
// 110 kNm. DIN 1045-1 has no such switch.
TEST(Biegebemessung, MinimumEccentricityOfTheAnnexSwitch) {
  auto design = [](int code, int s5, double M) {
    Pile pile;
    if (code == 31) {
      pile.options->din_betonguete = pile.options->ec2_betonguete;
      pile.options->din_stahlguete_laengs = pile.options->ec2_stahlguete_laengs;
      Set_Stbemop_Normwerte(pile.options);
      EXPECT_EQ(Set_Bemessungswerte(pile.row.data(), pile.options, 1), 0);
      pile.row[0] = 30.0f, pile.row[7] = 6.0f, pile.row[16] = 1.1f, pile.row[105] = 9.0f;
    }
    pile.nw.code = code;
    pile.nw.settings[5] = s5;
    States s({{-5500, 0, 0, 0, M, 0}});
    EXPECT_EQ(pile.Run(&s.list), 0) << pile.protocol;
    return s.At(0, 21);
  };
  const double centric = design(41, 0, 0.0);
  EXPECT_GT(centric, 1.0);
  EXPECT_NEAR(design(41, 2, 0.0), design(41, 0, 110.0), 0.005);
  EXPECT_GT(design(41, 2, 0.0), centric + 1.0);
  EXPECT_NEAR(design(41, 1, 0.0), design(41, 2, 0.0), 1e-9) << "any value turns it on";
  // A moment above N·e0 stays as it is.
  EXPECT_NEAR(design(41, 2, 300.0), design(41, 0, 300.0), 1e-9);
  EXPECT_NEAR(design(31, 2, 0.0), design(31, 0, 0.0), 1e-9) << "DIN 1045-1";
}

// A rectangle b = 30 cm, h = 50 cm, axis distances 5 cm on every face,
// C30/37 and B500B under DIN 1045-1 (code 31), reinforced by faces
// (arrangement 1), as a member of the given kind.
struct Member {
  Stbemop* options = New_Stbemop();
  std::vector<float> row = std::vector<float>(230, 0.0f);
  SectionHeader header{3, 2, 1};
  Stb_Nachweis nw{31, {1.0, 1.0, 1.5, 1.15, 1.2, 1.0, 1.5, 1.15, 1.5, 1.15}, {0, 0, 0, 0, 0, 0, 0}};
  Stb_Pfahlblock* block = nullptr;
  std::string protocol;

  explicit Member(int member_kind) {
    Reset_All_State();
    header.member_kind = member_kind;
    options->din_betonguete = 10;  // C30/37
    options->din_stahlguete_laengs = Map_Stahlguete_Position(kStahlB500B, 1);
    Set_Stbemop_Normwerte(options);
    EXPECT_EQ(Set_Bemessungswerte(row.data(), options, 1), 0);
    row[0] = 30.0f;  // b
    row[1] = 50.0f;  // h
    for (int i = 41; i <= 44; ++i) row[i] = 5.0f;
    row[16] = 1.1f;  // design on
    row[24] = 1.1f;  // by faces
    row[105] = 9.0f;
  }
  ~Member() { Delete_Stbemop(options); }
  Member(const Member&) = delete;
  Member& operator=(const Member&) = delete;

  int Run(ResultStateList* list, int pass = 0) {
    stbem_testing::Captured_Stream out;
    Stb_Punkt p{&header, row.data(), static_cast<int>(row.size()), block, out.file(), ""};
    const int r = Calc_Bemessung_Einachsig(&nw, &p, list, pass, nullptr);
    protocol = out.Text();
    return r;
  }
};

// Bending of the rectangle, d = 45 cm, fcd = 0.85·30/1.5 = 17 MN/m², the
// parabola-rectangle block αR = 0.8095, ka = 0.4160, fyd = 434.8 MN/m²
// rising to 456.5 at 25 ‰. My = 350 kNm: μ = 350 / (0.30·0.45²·17000) =
// 0.3389.
// - A beam keeps x/d ≤ 0.45: μlim = 0.8095·0.45·(1 − 0.4160·0.45) = 0.2961,
//   Mlim = 305.8 kNm; the rest ΔM = 44.2 kNm over d − d2 = 0.40 m needs
//   As2 = 110.5 kN / 43.52 kN/cm² (εs2 = 2.64 ‰) = 2.54 cm² on top, As1 =
//   (305.8 / 0.3658 + 110.5) kN / 43.68 kN/cm² (εs1 = 4.28 ‰) = 21.67 cm².
// - A member with the shear correction has no such limit: ξ = 0.540 (still
//   below the yield limit 0.617), z = 0.3489 m, εs1 = 2.98 ‰, As1 = 1003 kN
//   / 43.56 kN/cm² = 23.03 cm², nothing on top.
TEST(Rechteck, TheCompressionZoneLimitOfABeamGoverns) {
  Member beam(2);
  States s({{0, 0, 0, 0, 350, 0}});
  ASSERT_EQ(beam.Run(&s.list), 0) << beam.protocol;
  EXPECT_EQ(s.flags[0].bits, kStbBiegung) << "less on top than at the bottom: no warning";
  EXPECT_NEAR(s.At(0, 21) + s.At(0, 22), 21.67, 0.05) << "bottom quarters";
  EXPECT_NEAR(s.At(0, 23) + s.At(0, 24), 2.54, 0.05) << "top quarters";
  EXPECT_EQ(s.At(0, 21), s.At(0, 22));
  EXPECT_EQ(s.At(0, 23), s.At(0, 24));
  for (int q = 0; q < 4; ++q) {
    EXPECT_EQ(s.At(0, q), s.At(0, 21 + q)) << "no input: all of it an increase";
    EXPECT_EQ(s.At(0, 5 + q), s.At(0, 21 + q));
    EXPECT_EQ(s.At(0, 25 + q), 0.0);
  }
  EXPECT_NEAR(s.At(0, 4), (s.At(0, 21) + s.At(0, 22) + s.At(0, 23) + s.At(0, 24)) / 1500.0 * 100.0, 1e-9);
  EXPECT_NE(beam.protocol.find("Einachsige Biegung um ┴:\n"
                               "Bemessungsschnittgrößen:  N╬\\Ed╬r = 0.00 kN,  M╬\\┴Ed╬r = 350.00 kNm  "
                               "(V╬\\ËEd╬r = 0.00 kN,  T╬\\Ed╬r = 0.00 kNm)\n"),
            std::string::npos)
      << beam.protocol;
  EXPECT_EQ(beam.protocol.find("Druckbewehrung"), std::string::npos);

  Member tapered(3);
  States t({{0, 0, 0, 0, 350, 0}});
  ASSERT_EQ(tapered.Run(&t.list), 0) << tapered.protocol;
  EXPECT_EQ(t.flags[0].bits, kStbBiegung);
  EXPECT_NEAR(t.At(0, 0) + t.At(0, 1), 23.03, 0.05);
  EXPECT_EQ(t.At(0, 2) + t.At(0, 3), 0.0);
  EXPECT_EQ(t.At(0, 27) + t.At(0, 28), 0.0);
  EXPECT_NE(tapered.protocol.find("Biegebemessung:  A╬\\sbo╬r = 0.00 cm╬/2╬r,  A╬\\sbu╬r = 23.0"), std::string::npos)
      << tapered.protocol;
}


// Under a large compression the face the moment presses needs more than
// the other: that is the compression reinforcement (slots 25–28 on its
// side, the state's warning bit and line); a negative moment presses the
// bottom.
TEST(Rechteck, CompressionReinforcementOnTheSideOfTheMoment) {
  struct Case {
    double My;
    int first;  // the quarters that get it
  } cases[] = {{250, 27}, {-250, 25}};
  for (const Case& c : cases) {
    Member beam(2);
    States s({{-1500, 0, 0, 0, c.My, 0}});
    ASSERT_EQ(beam.Run(&s.list), 0) << beam.protocol;
    EXPECT_EQ(s.flags[0].bits, kStbBiegung | kStbDruckbewehrung) << c.My;
    const int need = c.first == 27 ? 23 : 21;
    EXPECT_GT(s.At(0, need), c.first == 27 ? s.At(0, 21) : s.At(0, 23)) << c.My;
    EXPECT_EQ(s.At(0, c.first), s.At(0, need)) << c.My;
    EXPECT_EQ(s.At(0, c.first + 1), s.At(0, need + 1)) << c.My;
    const int other = c.first == 27 ? 25 : 27;
    EXPECT_EQ(s.At(0, other) + s.At(0, other + 1), 0.0) << c.My;
    EXPECT_NE(beam.protocol.find("Achtung:  Druckbewehrung überprüfen !\n"), std::string::npos) << c.My;
  }
}

// A beam's passes: the first takes the states bent about its strong axis,
// the other moment at most a tenth relative to the dimensions (|Mz|/b ≤
// 0.1·|My|/h), the second those bent about the weak axis when the faces
// left and right are reinforced (arrangement 2 or 3; the first pass reads
// 2 as 1, the second 1 as 2); arrangement 0 and comparable moments are the
// biaxial driver's.
TEST(Rechteck, WhichPassOfABeamDesignsAState) {
  struct Case {
    double My, Mz;
    float arrangement;
    int pass;  // the pass that designs it, -1 none
  } cases[] = {
      {100, 5, 1.1f, 0},    // 5/30 = 0.17 ≤ 0.1·100/50 = 0.2
      {100, 10, 1.1f, -1},  // 10/30 = 0.33: neither axis dominates
      {100, 5, 2.1f, 0},    {5, 100, 3.1f, 1}, {5, 100, 1.1f, 1},
      {100, 5, 0.1f, -1},   {5, 100, 0.1f, -1},
  };
  for (const Case& c : cases) {
    Member beam(2);
    beam.row[24] = c.arrangement;
    States s({{0, 0, 0, 0, c.My, c.Mz}});
    ASSERT_EQ(beam.Run(&s.list, 0), 0);
    EXPECT_EQ(s.flags[0].bits, c.pass == 0 ? kStbBiegung : 0u) << c.My << " " << c.Mz << " " << c.arrangement;
    ASSERT_EQ(beam.Run(&s.list, 1), 0);
    EXPECT_EQ(s.flags[0].bits, c.pass >= 0 ? kStbBiegung : 0u) << c.My << " " << c.Mz << " " << c.arrangement;
    if (c.pass == 1) { EXPECT_NE(beam.protocol.find("Biegebemessung (Ë-Richtung):"), std::string::npos); }
    if (c.pass == 0) { EXPECT_EQ(beam.protocol.find("Biegebemessung"), std::string::npos) << "nothing left"; }
  }
}

// The second pass bends the rectangle about its weak axis: h' = 30, b' =
// 50, d' = 25 cm; Mz = 100 kNm: μ = 100 / (0.50·0.25²·17000) = 0.1882, ξ =
// 0.261, z = 0.2229 m, εs1 = 9.92 ‰ on the inclined branch σs = 442.2
// MN/m² (434.8 at the yield strain would give 10.32): As = 448.7 / 44.22 =
// 10.15 cm² on the right face (quarters bottom-right and top-right), from
// no input.
TEST(Rechteck, SecondPassOnTheRightFaceByHand) {
  Member beam(4);
  beam.row[24] = 3.1f;
  for (int i = 45; i <= 48; ++i) beam.row[i] = 1.0f;  // the first pass's input only
  States s({{0, 0, 0, 0, 0, 100}});
  ASSERT_EQ(beam.Run(&s.list, 0), 0);
  EXPECT_EQ(s.flags[0].bits, 0u);
  ASSERT_EQ(beam.Run(&s.list, 1), 0) << beam.protocol;
  EXPECT_EQ(s.flags[0].bits, kStbBiegung);
  EXPECT_NEAR(s.At(0, 22) + s.At(0, 23), 10.15, 0.03) << "inclined branch";
  EXPECT_EQ(s.At(0, 22), s.At(0, 23));
  EXPECT_EQ(s.At(0, 21) + s.At(0, 24), 0.0);
  for (int q = 0; q < 4; ++q) {
    EXPECT_EQ(s.At(0, 9 + q), 0.0) << "the second pass starts from nothing";
    EXPECT_EQ(s.At(0, q), s.At(0, 21 + q));
  }
  char line[160];
  std::snprintf(line, sizeof line, "Biegebemessung:  A╬\\sbl╬r = 0.00 cm╬/2╬r,  A╬\\sbr╬r = %.2f cm╬/2╬r\n",
                s.At(0, 22) + s.At(0, 23));
  EXPECT_NE(beam.protocol.find(line), std::string::npos) << beam.protocol;
  EXPECT_NE(beam.protocol.find("\n  ╬bBiegebemessung (Ë-Richtung):╬r\nEinachsige Biegung um Ë:\n"
                               "Bemessungsschnittgrößen:  N╬\\Ed╬r = 0.00 kN,  M╬\\ËEd╬r = 100.00 kNm  "
                               "(V╬\\┴Ed╬r = 0.00 kN,  T╬\\Ed╬r = 0.00 kNm)\n"),
            std::string::npos)
      << beam.protocol;
  EXPECT_NE(beam.protocol.find("einschl. Grundbewehrung:  A╬\\sl╬r = 0.00 cm╬/2╬r,  A╬\\sr╬r = "), std::string::npos);
}

// The input by quarters (bottom-left, bottom-right, top-right, top-left):
// a beam's four values 47, 48, 46, 45, a column's bottom (48) and top (46)
// halved; T (flange 100 × 15, web 30, h 50: Ac = 2550 cm²) and I sections
// (flanges 80 × 15 and 50 × 10, web 20 × 30: Ac = 2300 cm²) their areas.
TEST(Rechteck, InputByQuartersAndTheAreasOfTheShapes) {
  struct Case {
    const char* name;
    int member_kind, shape;
    std::vector<float> dims;
    double q[4], ac;
  } cases[] = {
      {"beam", 2, 1, {30, 50}, {3, 4, 2, 1}, 1500},
      {"column", 0, 1, {30, 50}, {2, 2, 1, 1}, 1500},
      {"T", 0, 2, {100, 50, 30, 15}, {2, 2, 1, 1}, 2550},
      {"I", 0, 3, {15, 80, 30, 20, 10, 50}, {2, 2, 1, 1}, 2300},
  };
  for (const Case& c : cases) {
    Member m(c.member_kind);
    m.header.shape = c.shape;
    for (size_t i = 0; i < c.dims.size(); ++i) m.row[i] = c.dims[i];
    m.row[45] = 1, m.row[46] = 2, m.row[47] = 3, m.row[48] = 4;
    States s({{-10, 0, 0, 0, 20, 0}});
    ASSERT_EQ(m.Run(&s.list), 0) << c.name << m.protocol;
    EXPECT_EQ(s.flags[0].bits, kStbBiegung) << c.name;
    double sum = 0.0;
    for (int q = 0; q < 4; ++q) {
      EXPECT_EQ(s.At(0, 9 + q), c.q[q]) << c.name << " " << q;
      EXPECT_EQ(s.At(0, q), c.q[q]) << c.name << " the input covers it";
      EXPECT_EQ(s.At(0, 5 + q), 0.0) << c.name;
      sum += c.q[q];
    }
    EXPECT_NEAR(s.At(0, 4), sum / c.ac * 100.0, 1e-9) << c.name;
    char line[160];
    std::snprintf(line, sizeof line, "einschl. Grundbewehrung:  A╬\\so╬r = %.2f cm╬/2╬r,  A╬\\su╬r = %.2f cm╬/2╬r,  ╦╬\\s╬r = %.2f%%\n",
                  c.q[2] + c.q[3], c.q[0] + c.q[1], sum / c.ac * 100.0);
    EXPECT_NE(m.protocol.find(line), std::string::npos) << c.name << m.protocol;
    // No second pass but for a beam's rectangle.
    States t({{0, 0, 0, 0, 0, 20}});
    EXPECT_EQ(m.Run(&t.list, 1), 0);
    if (c.member_kind != 2) { EXPECT_EQ(t.flags[0].bits, 0u) << c.name; }
  }
}

// Axis distances of a rectangle: missing, or the two faces' together not
// within the height: a data error (2) for every applicable state.
TEST(Rechteck, AxisDistancesChecked) {
  struct Case {
    float top, bottom;
  } cases[] = {{0, 5}, {5, 0}, {25, 25}};
  for (const Case& c : cases) {
    Member m(2);
    m.row[41] = c.top, m.row[42] = c.bottom;
    States s({{0, 0, 0, 0, 100, 0}});
    EXPECT_EQ(m.Run(&s.list), 2) << c.top << " " << c.bottom;
    EXPECT_EQ(s.flags[0].bits, 0x18000081u);
  }
  Member ok(2);
  ok.row[41] = 24.9f, ok.row[42] = 25.0f;
  ok.row[43] = 0.0f;  // the second pass's faces are not looked at in the first
  States s({{0, 0, 0, 0, 1, 0}});
  EXPECT_EQ(ok.Run(&s.list), 0);
}

// The shear force of a member with a variable depth, by hand (h 50, d1 = d2
// = 5 cm, kN and kNm):
// - M = −100, N = 0: R = 100 / 0.45 · (k4 + k1) = 222.2 · 0.15 = 33.33;
// - M = 100, N = −200, z = 20: M + 200 · (50 − 20 − 5)/100 = 150, R =
//   −150 / 0.45 · (k3 + k2) = −100, then − N·k4 = +10: −90;
// - M = −100, N = 300, z = 20: M + 300 · 0.15 = −55, R = 55 / 0.45 · 0.15 =
//   18.33, then − N·k1 = −30: −11.67;
// - no lever (d1 = h): 0.
TEST(Querkraftkorrektur, ByHand) {
  const double k1 = 0.1, k2 = 0.1, k3 = 0.2, k4 = 0.05;
  EXPECT_NEAR(Calc_Querkraftkorrektur(50, 5, 5, 20, -100, 0, k1, k2, k3, k4), 33.333, 0.001);
  EXPECT_NEAR(Calc_Querkraftkorrektur(50, 5, 5, 20, 100, -200, k1, k2, k3, k4), -90.0, 1e-9);
  EXPECT_NEAR(Calc_Querkraftkorrektur(50, 5, 5, 20, -100, 300, k1, k2, k3, k4), -11.667, 0.001);
  EXPECT_EQ(Calc_Querkraftkorrektur(50, 50, 5, 20, -100, 0, k1, k2, k3, k4), 0.0);
  // In the design of such a member (kind 3): Vz = 10 kN gains the 33.33 kN
  // of the first case; another member kind, or no reference depth, none.
  struct Case {
    int member_kind;
    float z;
    const char* line;
  } cases[] = {{3, 20, "(V╬\\Ed╬r = 43.33 kN)"}, {3, 0, "(V╬\\Ed╬r = 10.00 kN)"}, {0, 20, "(V╬\\ËEd╬r = 10.00 kN,"}};
  for (const Case& c : cases) {
    Member m(c.member_kind);
    m.row[108] = 0.1f, m.row[111] = 0.05f, m.row[112] = c.z;
    States s({{0, 0, 10, 0, -100, 0}});
    ASSERT_EQ(m.Run(&s.list), 0);
    EXPECT_NE(m.protocol.find(c.line), std::string::npos) << c.member_kind << " " << c.z << m.protocol;
  }
}

// The shear design of a beam's rectangle after its bending, in each pass
// with the shear force across the pass's axis (the second pass's −Vy).
// Checked against the truss of DIN 1045-1 with the engine's lever arm z
// and strut angle θ: asw = VEd / (z · fyd · cot θ), at least ρw,min · b =
// 0.16 · fctm / fyk · b (0.93 ‰ for C30/37: 2.78 cm²/m on 30 cm, 4.64 on
// 50 cm, which governs the second pass), VRd,max = b · z · 0.75 · fcd /
// (cot θ + tan θ) with b = 30 (first pass) or 50 cm (second).
TEST(Rechteck, ShearOfABeamInBothPasses) {
  struct Case {
    int pass;
    std::vector<double> forces;
    double V, b;
    const char* forces_line;
  } cases[] = {
      {0, {0, 0, 200, 0, 150, 0}, 200, 0.30,
       "Einachsige Schubbemessung bei Biegung um ┴:\nBemessungsschnittgrößen:  V╬\\ËEd╬r = 200.00 kN,  T╬\\Ed╬r = "
       "0.00 kNm  (N╬\\Ed╬r = 0.00 kN,  M╬\\┴Ed╬r = 150.00 kNm)\n"},
      {1, {0, -120, 0, 0, 0, 100}, 120, 0.50,
       "Einachsige Schubbemessung bei Biegung um Ë:\nBemessungsschnittgrößen:  V╬\\┴Ed╬r = 120.00 kN,  T╬\\Ed╬r = "
       "0.00 kNm  (N╬\\Ed╬r = 0.00 kN,  M╬\\ËEd╬r = 100.00 kNm)\n"},
  };
  for (const Case& c : cases) {
    Member beam(2);
    beam.row[24] = 3.1f;
    beam.nw.settings[0] = 1;
    States s({c.forces});
    ASSERT_EQ(beam.Run(&s.list, 0), 0) << beam.protocol;
    if (c.pass == 1) { ASSERT_EQ(beam.Run(&s.list, 1), 0) << beam.protocol; }
    EXPECT_EQ(s.flags[0].bits, kStbBiegung | kStbSchub) << c.pass;
    EXPECT_NEAR(s.At(0, 29), c.V, 1e-9);
    const size_t at = beam.protocol.find(",  z = ");
    ASSERT_NE(at, std::string::npos) << beam.protocol;
    const double z = std::atof(beam.protocol.c_str() + at + 7) * 0.01;
    const double theta = s.At(0, 30) * std::numbers::pi / 180.0;
    EXPECT_GE(1.0 / std::tan(theta), 1.0 - 1e-9);
    EXPECT_LE(1.0 / std::tan(theta), 3.0 + 1e-9);
    const double asw_min = 0.16 * 2.9 / 500.0 * c.b * 1e4;
    EXPECT_NEAR(s.At(0, 16), std::max(c.V / (z * 43.478 / std::tan(theta)), asw_min), 0.01 * s.At(0, 16)) << c.pass;
    EXPECT_NEAR(s.At(0, 20), c.b * z * 0.75 * 17000.0 / (1.0 / std::tan(theta) + std::tan(theta)), 0.01 * s.At(0, 20))
        << c.pass;
    EXPECT_NE(beam.protocol.find(c.pass == 0 ? "Schubbemessung (┴-Richtung):" : "Schubbemessung (Ë-Richtung):"),
              std::string::npos);
    EXPECT_NE(beam.protocol.find("Eingangsbewehrung:  A╬\\s0o╬r = 0.00 cm╬/2╬r,  A╬\\s0u╬r = 0.00 cm╬/2╬r\n"),
              std::string::npos)
        << beam.protocol;
    EXPECT_NE(beam.protocol.find(c.forces_line), std::string::npos) << beam.protocol;
  }
}

// The lever arm the method text prints is the one applied. Without s2 it is
// "z aus Biegebemessung"; with s2 (the type's default for members other
// than the pile) "z = 0.9 d ≤ d − 2 c_v,D" with c_v,D = 3.0 cm of the
// options (DIN 1045-1 10.3.4(2), NA 6.2.3(1)): d = 45 cm, z = min(40.5,
// 45 − 3 − min(3, 3)) = 39.0 cm. By hand at V = 200 kN: V_Rd,c = 0.24·∛30·
// 300·390 = 87 250 N, cot θ = 1.2/(1 − 87.25/200) = 2.1286, asw =
// 200 000/(390·434.78·2.1286)·10 = 5.541 cm²/m, V_Rd,max = 0.75·17·300·390/
// (2.1286 + 0.4698) = 574.1 kN.
TEST(Rechteck, LeverArmAsTheMethodTextPrints) {
  Member free(2), printed(2);
  free.nw.settings[0] = printed.nw.settings[0] = 1;
  printed.nw.settings[2] = 1;
  States f({{0, 0, 200, 0, 150, 0}}), p({{0, 0, 200, 0, 150, 0}});
  ASSERT_EQ(free.Run(&f.list), 0) << free.protocol;
  ASSERT_EQ(printed.Run(&p.list), 0) << printed.protocol;
  EXPECT_NE(printed.protocol.find(",  z = 39.0 cm,  "), std::string::npos) << printed.protocol;
  EXPECT_EQ(free.protocol.find(",  z = 39.0 cm,  "), std::string::npos) << free.protocol;
  const double cot = 1.2 / (1 - 0.24 * std::cbrt(30.0) * 300 * 390 / 200000);
  EXPECT_NEAR(p.At(0, 30), std::atan(1 / cot) * 180 / std::numbers::pi, 1e-6);
  EXPECT_NEAR(p.At(0, 16), 200000.0 / (390 * 500 / 1.15 * cot) * 10, 1e-6);
  // αcc 0.85 reaches the design as a float of the value row (0.85 + 2.4e-8).
  EXPECT_NEAR(p.At(0, 20), 0.75 * 17 * 300 * 390 / (cot + 1 / cot) / 1000, 1e-4);
}

// A rectangle 30/60 cm (axis distances 5 cm) under EN 1992-1-1 (code 41,
// C30/37, B500B) as a beam, without and with the component's annex file
// "_EC2.NAD" (the shipped German annex).
struct Ec2_Balken : Member {
  testing_files::ScratchDir dir;
  nad_testing::Nad_Files files;
  explicit Ec2_Balken(bool annex) : Member(2) {
    Set_Active_NAD("Deutschland");
    nw.code = 41;
    nw.settings[0] = 1;
    options->ec2_betonguete = 10;  // C30/37
    options->ec2_stahlguete_laengs = Map_Stahlguete_Position(kStahlB500B, 1);
    Set_Stbemop_Normwerte(options);
    EXPECT_EQ(Set_Bemessungswerte(row.data(), options, 4), 0);
    row[0] = 30.0f, row[1] = 60.0f;
    for (int i = 41; i <= 44; ++i) row[i] = 5.0f;
    row[16] = 1.1f, row[24] = 1.1f, row[105] = 9.0f;
    const std::string prefix = dir.path() + "/Balken";
    Set_Component_Id(prefix.c_str());
    if (annex) EXPECT_EQ(Write_Active_NAD_File(prefix.c_str()), 0);
  }
};

// Axial tension with both layers stretched (N = +500 kN, M = 50 kNm): d is
// the depth of the tension chord, 55 cm, not the 40 cm of the resultant of
// both layers. Under the German annex, by hand: z = 60 − 5 − 5 = 50 cm,
// σcd = 500/1800 kN/cm² = 2.778 N/mm², V_Rd,cc = 0.24·∛30·300·500·(1 +
// 1.2·2.778/17) = 133 791 N, cot θ = (1.2 − 1.4·2.778/17)/(1 − 133 791/
// 800 000) = 1.1663, V_Rd,max = 0.75·17·300·500/(1.1663 + 0.8574) =
// 945.0 kN; V_Ed = 800 kN stays below 0.5·bw·d·ν·fcd = 0.5·300·550·0.675·17 =
// 946.7 kN (with d = 40 cm: 688.5, refused). The protocol names ρl of the
// bottom layer; a fully compressed row has none ("ρl = 0 !").
TEST(Rechteck, ShearInAxialTensionUnderTheGermanAnnex) {
  Ec2_Balken beam(true);
  States s({{500, 0, 800, 0, 50, 0}, {-1500, 0, 100, 0, 0, 0}});
  ASSERT_EQ(beam.Run(&s.list), 0) << beam.protocol;
  EXPECT_EQ(s.flags[0].bits, kStbBiegung | kStbSchub) << beam.protocol;
  const double sigma = 500.0 / 1800 * 10, cc = 0.24 * std::cbrt(30.0) * 300 * 500 * (1 + 1.2 * sigma / 17);
  const double cot = (1.2 - 1.4 * sigma / 17) / (1 - cc / 800000);
  EXPECT_NEAR(cot, 1.1663, 0.0001);
  EXPECT_NEAR(s.At(0, 30), std::atan(1 / cot) * 180 / std::numbers::pi, 1e-6);
  EXPECT_NEAR(s.At(0, 20), 0.75 * 17 * 300 * 500 / (cot + 1 / cot) / 1000, 1e-6);
  char rho[64];
  std::snprintf(rho, sizeof rho, " (╦╬\\l╬r = %.2lfë)", (s.At(0, 21) + s.At(0, 22)) / (30 * 55) * 1000);
  EXPECT_NE(beam.protocol.find(rho), std::string::npos) << rho << beam.protocol;
  EXPECT_NE(beam.protocol.find(" (╦╬\\l╬r = 0 !)"), std::string::npos) << beam.protocol;
  EXPECT_EQ(beam.protocol.find("_EC2.NAD"), std::string::npos) << "the annex file was there";
}

// Without the component's annex file a member other than the pile designs
// with the material's built-in set and the recommended rules; its
// protocol says so, the pile's does not (it brings its own set).
TEST(Rechteck, MissingAnnexFileNamedInTheProtocol) {
  Ec2_Balken beam(false);
  States s({{0, 0, 100, 0, 50, 0}});
  ASSERT_EQ(beam.Run(&s.list), 0) << beam.protocol;
  EXPECT_NE(beam.protocol.find("Warnung: Die Datei \"_EC2.NAD\" der Komponente fehlt, es gelten die Regeln mit "
                               "den empfohlenen Werten !\n"),
            std::string::npos)
      << beam.protocol;
  Pile pile;
  States t({{1000, 0, 0, 0, 0, 0}});
  ASSERT_EQ(pile.Run(&t.list), 0);
  EXPECT_EQ(pile.protocol.find("_EC2.NAD"), std::string::npos);
}

// The serviceability of a column's rectangle by faces: the input of 5 cm²
// per quarter, 10 cm² per face.
// - Stresses under pure tension: the section cracked, σs = N / As = 500 kN
//   / 20 cm² = 250 MN/m² in both faces; with the limit 100 MN/m² the faces
//   need 500 / 100 × 10 / 2 = 25 cm² each (the check raises in steps that
//   end within a little above).
TEST(RechteckGebrauch, SteelStressOfAColumnByFaces) {
  Member ok(1);
  ok.nw.code = 34;
  ok.nw.settings[1] = 1;  // the steel stress
  ok.row[46] = ok.row[48] = 10.0f;
  States s({{500, 0, 0, 0, 0, 0}});
  ASSERT_EQ(ok.Run(&s.list), 0) << ok.protocol;
  EXPECT_EQ(s.flags[0].bits, 0x220u);
  for (int q = 0; q < 4; ++q) {
    EXPECT_NEAR(s.At(0, q), 5.0, 1e-6);
    EXPECT_NEAR(s.At(0, 9 + q), 5.0, 1e-6);
    EXPECT_NEAR(s.At(0, 14 + q), 250.0, 0.01) << q;
  }
  EXPECT_NE(ok.protocol.find("Eingangsbewehrung:╬r\nA╬\\s0o╬r = 10.00 cm╬/2╬r,  A╬\\s0u╬r = 10.00 cm╬/2╬r\n"),
            std::string::npos)
      << ok.protocol;
  EXPECT_NE(ok.protocol.find("aus Eingangsbew.:    ╠╬\\s0o╬r = 250.00 MN/m╬/2╬r,  ╠╬\\s0u╬r = 250.00 MN/m╬/2╬r,  "),
            std::string::npos);
  EXPECT_NE(ok.protocol.find("Nachweisschnittgrößen:  N╬\\Ed╬r = 500.00 kN,  \n"), std::string::npos)
      << "no moment for member kind 1";

  Member low(1);
  low.nw.code = 34;
  low.nw.settings[1] = 1;
  low.row[46] = low.row[48] = 10.0f;
  low.options->din_zul_sigma_s = 100.0;
  ASSERT_EQ(Set_Bemessungswerte(low.row.data(), low.options, 1), 0);
  States t({{500, 0, 0, 0, 0, 0}});
  ASSERT_EQ(low.Run(&t.list), 0) << low.protocol;
  const double lower = t.At(0, 0) + t.At(0, 1), upper = t.At(0, 2) + t.At(0, 3);
  EXPECT_GE(lower, 25.0);
  EXPECT_LE(lower, 26.0);
  EXPECT_NEAR(upper, lower, 0.01);
  EXPECT_EQ(t.At(0, 0), t.At(0, 1));
  for (int q = 0; q < 4; ++q) {
    EXPECT_NEAR(t.At(0, 5 + q), t.At(0, q) - 5.0, 1e-6);
    EXPECT_LE(t.At(0, 14 + q), 100.0);
  }
  EXPECT_NEAR(t.At(0, 4), (lower + upper) / 1500.0 * 100.0, 1e-9);
  char line[200];
  std::snprintf(line, sizeof line, "Bewehrung:╬r\nA╬\\so╬r = %.2f cm╬/2╬r,  A╬\\su╬r = %.2f cm╬/2╬r\n", upper, lower);
  EXPECT_NE(low.protocol.find(line), std::string::npos) << low.protocol;
  EXPECT_NE(low.protocol.find("Bewehrungszuwachs:╬r\núA╬\\so╬r = "), std::string::npos);

  // Without input but with the control design (s2): the bending design at
  // the characteristic strengths, 500 kN / 52.5 kN/cm² (ftk at 25 ‰) =
  // 9.52 cm², is tested, half a face and 0.002 in each quarter.
  Member designed(1);
  designed.nw.code = 34;
  designed.nw.settings[1] = designed.nw.settings[2] = 1;
  States u({{500, 0, 0, 0, 0, 0}});
  ASSERT_EQ(designed.Run(&u.list), 0) << designed.protocol;
  for (int q = 0; q < 4; ++q) {
    EXPECT_EQ(u.At(0, 9 + q), 0.0) << "the input stays visible";
    EXPECT_GE(u.At(0, q), 9.52 / 4 + 0.002 - 0.005) << q;
    EXPECT_NEAR(u.At(0, 5 + q), u.At(0, q), 1e-12);
  }
  EXPECT_NE(designed.protocol.find(" (aus Kontrollbemessung !)\n"), std::string::npos) << designed.protocol;
}

// Fatigue of the column's bars under N = 100 and 500 kN on 20 cm²: a range
// of 400 / 20 × 10 = 200 MN/m² above the limit Δσ = 175 / γs,fat 1.15 =
// 152.17 MN/m², so the bars need 400 / 15.217 = 26.29 cm², by faces 13.14;
// the range is then 4000 / As.
TEST(RechteckGebrauch, FatigueOfAColumnByFaces) {
  Member col(1);
  col.nw.code = 33;
  col.nw.settings[1] = 1;  // the steel
  col.row[46] = col.row[48] = 10.0f;
  States s({{100, 0, 0, 0, 0, 0}, {500, 0, 0, 0, 0, 0}});
  ASSERT_EQ(col.Run(&s.list), 0) << col.protocol;
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(s.flags[i].bits, 0x208u) << i;
    const double lower = s.At(i, 0) + s.At(i, 1), upper = s.At(i, 2) + s.At(i, 3);
    EXPECT_GE(lower, 13.14 - 0.005) << i;
    EXPECT_LE(lower, 13.14 * 1.01) << i << " the raise ends a little above";
    EXPECT_NEAR(upper, lower, 1e-6) << i;
    EXPECT_NEAR(s.At(i, 5) + s.At(i, 6), lower - 10.0, 1e-6);
    for (int q = 0; q < 4; ++q) {
      EXPECT_NEAR(s.At(i, 9 + q), 5.0, 1e-6);
      EXPECT_LE(s.At(i, 14 + q), 152.17 + 0.005) << q;
      EXPECT_NEAR(s.At(i, 14 + q), 4000.0 / (lower + upper), 0.01) << q;
      EXPECT_NEAR(s.At(i, 24 + q) - s.At(i, 19 + q), s.At(i, 14 + q), 1e-6);
    }
  }
  EXPECT_NE(col.protocol.find("aus Eingangsbew.:    ú╠╬\\0o╬r = 250.00 - 50.00 = 200.00 MN/m╬/2╬r,  "
                              "ú╠╬\\0u╬r = 250.00 - 50.00 = 200.00 MN/m╬/2╬r\n"),
            std::string::npos)
      << col.protocol;
  EXPECT_NE(col.protocol.find("Bewehrung:╬r\nA╬\\sso╬r = "), std::string::npos);
  EXPECT_NE(col.protocol.find("Bewehrungszuwachs:╬r\núA╬\\sso╬r = "), std::string::npos);
}

// The crack check's minimum reinforcement by faces: halves into the
// quarters' slots (lower 14/15, upper 16/17), printed per face upper first;
// an input of 2 cm² per face below it is raised to it.
TEST(RechteckGebrauch, CrackMinimumByFaces) {
  Member col(1);
  col.nw.code = 32;
  col.nw.settings[0] = 1, col.nw.settings[2] = 1;  // the minimum reinforcement
  col.row[46] = col.row[48] = 2.0f;
  States s({{300, 0, 0, 0, 0, 0}});
  ASSERT_EQ(col.Run(&s.list), 0) << col.protocol;
  EXPECT_EQ(s.flags[0].bits, 0x204u);
  EXPECT_GT(s.At(0, 14), 1.0);
  EXPECT_EQ(s.At(0, 14), s.At(0, 15));
  EXPECT_EQ(s.At(0, 16), s.At(0, 17));
  EXPECT_NEAR(s.At(0, 14), s.At(0, 16), 1e-9) << "centric restraint: both faces alike";
  for (int q = 0; q < 4; ++q) {
    EXPECT_NEAR(s.At(0, q), s.At(0, 14 + q), 0.01) << "raised to the minimum";
    EXPECT_NEAR(s.At(0, 5 + q), s.At(0, q) - 1.0, 1e-9);
    EXPECT_NEAR(s.At(0, 9 + q), 1.0, 1e-9);
  }
  char line[200];
  std::snprintf(line, sizeof line, "min A╬\\sro╬r = %.2f cm╬/2╬r/m,  min A╬\\sru╬r = %.2f cm╬/2╬r/m\n",
                2 * s.At(0, 16), 2 * s.At(0, 14));
  EXPECT_NE(col.protocol.find(line), std::string::npos) << col.protocol;
  EXPECT_NE(col.protocol.find("A╬\\s0o╬r = 2.00 cm╬/2╬r,  A╬\\s0u╬r = 2.00 cm╬/2╬r\n"), std::string::npos);
  EXPECT_NE(col.protocol.find("Bewehrungszuwachs:╬r\núA╬\\sro╬r = "), std::string::npos);
}

// The options' shear settings on a beam's rectangle (VEd 200 kN, My 150
// kNm): the simplified strut cot θ = 1.2 (θ = 39.81°, asw = VEd / (z · fyd
// · 1.2)). A strip of variable depth (member kind 3) with the
// options' stirrup word is a slab: 3 m wide (b/h = 6 ≥ 5) it needs no
// minimum stirrups below VRd,ct, where a column has ρw,min · b = 0.16 ·
// 2.897 / 500 · 300 cm = 27.81 cm²/m.
TEST(Rechteck, ShearSettingsOfTheOptions) {
  auto run = [](int member_kind, std::vector<double> forces, void (*set)(Stbemop*), Member& m) {
    m.header.member_kind = member_kind;
    m.nw.settings[0] = 1;
    if (set) {
      set(m.options);
      EXPECT_EQ(Set_Bemessungswerte(m.row.data(), m.options, 1), 0);
      m.row[16] = 1.1f, m.row[24] = 1.1f, m.row[105] = 9.0f;
    }
    States s({std::move(forces)});
    EXPECT_EQ(m.Run(&s.list), 0) << m.protocol;
    EXPECT_EQ(s.flags[0].bits, kStbBiegung | kStbSchub) << m.protocol;
    return std::vector<double>(s.results[0]);
  };
  Member plain(2), simple(2);
  const std::vector<double> base = run(2, {0, 0, 200, 0, 150, 0}, nullptr, plain);
  const std::vector<double> v =
      run(2, {0, 0, 200, 0, 150, 0}, [](Stbemop* o) { o->din_druckstrebe_vereinfacht = 1; }, simple);
  EXPECT_NEAR(v[30], std::atan(1.0 / 1.2) * 180.0 / std::numbers::pi, 0.01);
  const size_t at = simple.protocol.find(",  z = ");
  ASSERT_NE(at, std::string::npos);
  const double z = std::atof(simple.protocol.c_str() + at + 7) * 0.01;
  EXPECT_NEAR(v[16], 200.0 / (z * 43.478 * 1.2), 0.01 * v[16]);
  EXPECT_GT(v[16], base[16]) << "cot 1.2 needs more than the free angle";

  Member column(0), strip(3);
  column.row[0] = strip.row[0] = 300.0f;  // b/h = 6
  const std::vector<double> c =
      run(0, {0, 0, 20, 0, 50, 0}, [](Stbemop* o) { o->din_schubbewehrung_mindest = 1; }, column);
  EXPECT_NEAR(c[16], 0.16 * 0.30 * std::cbrt(30.0 * 30.0) / 500.0 * 300.0 * 100.0, 0.01) << "fctm = 0.30·fck^(2/3)";
  const std::vector<double> t =
      run(3, {0, 0, 20, 0, 50, 0}, [](Stbemop* o) { o->din_schubbewehrung_mindest = 1; }, strip);
  EXPECT_EQ(t[16], 0.0) << strip.protocol;
  // A member of kind 7 is designed for shear as a slab whatever the stirrup
  // word says: no minimum stirrups where the strip of kind 3 without the
  // word gets them (0.16·fctm/fyk·b).
  Member strip3(3), strip7(7);
  strip3.row[0] = strip7.row[0] = 300.0f;
  const std::vector<double> t3 = run(3, {0, 0, 20, 0, 50, 0}, [](Stbemop* o) { o->din_schubbewehrung_mindest = 0; },
                                     strip3);
  const std::vector<double> t7 = run(7, {0, 0, 20, 0, 50, 0}, [](Stbemop* o) { o->din_schubbewehrung_mindest = 0; },
                                     strip7);
  EXPECT_NEAR(t3[16], 0.16 * 0.30 * std::cbrt(30.0 * 30.0) / 500.0 * 300.0 * 100.0, 0.01) << strip3.protocol;
  EXPECT_EQ(t7[16], 0.0) << strip7.protocol;
}

// A beam's construction joint (rough: c = 0.4, μ = 0.7), VEd = 200 kN over
// the joint's lever z: vEdi = VEd / z, vRdi,ct = c · fctd · b with fctd =
// 0.7 · fctm / 1.8 (DIN 1045-1's γc of plain concrete) = 1.127 MN/m², b =
// 300 mm; asf = (vEdi − vRdi,ct) / (1.2 μ · fyd) · 10 (stirrups at 90°),
// more than the web's stirrups, so the joint governs the free run with its
// strut of 45°. The control run then fixes the web's strut at 45° (cot θ =
// 1): asw = VEd / (z · fyd) exceeds the joint's, and the web governs.
TEST(Rechteck, ConstructionJointOfABeam) {
  Member beam(2);
  beam.nw.settings[0] = 1;
  beam.nw.settings[6] = 2;  // the current edition
  beam.options->din_verbundfuge = 1;
  beam.options->din_fuge_oberflaeche = 1;
  ASSERT_EQ(Set_Bemessungswerte(beam.row.data(), beam.options, 1), 0);
  beam.row[16] = 1.1f, beam.row[24] = 1.1f, beam.row[105] = 9.0f;
  States s({{0, 0, 200, 0, 150, 0}});
  ASSERT_EQ(beam.Run(&s.list), 0) << beam.protocol;
  EXPECT_EQ(s.flags[0].bits, kStbBiegung | kStbSchub | 0x2000u);
  EXPECT_NE(beam.protocol.find("Schub- und Verbundbemessung (┴-Richtung):"), std::string::npos);
  const std::string joint = "Querkraftbemessung:  Fuge: V╬\\Rdct╬r = ";
  const size_t at = beam.protocol.find(joint);
  ASSERT_NE(at, std::string::npos) << beam.protocol;
  const size_t zat = beam.protocol.find(",  z = ", at);
  const double z = std::atof(beam.protocol.c_str() + zat + 7) * 10.0;  // mm
  const double fctd = 0.7 * 0.30 * std::cbrt(900.0) / 1.8;
  const double v_edi = 200000.0 / z, v_rdi_c = 0.4 * fctd * 300.0;
  const double asf = (v_edi - v_rdi_c) / (1.2 * 0.7 * 434.78) * 10.0;
  EXPECT_NEAR(std::atof(beam.protocol.c_str() + at + joint.size()), v_rdi_c * z / 1000.0, 0.15) << "z printed to 1 mm";
  EXPECT_NEAR(s.At(0, 35), asf, 0.01 * asf);
  char line[120];
  std::snprintf(line, sizeof line, "a╬\\sqf╬r = %.2f cm╬/2╬r/m,  a╬\\sbQ╬r = %.2f cm╬/2╬r/m", s.At(0, 35), s.At(0, 35));
  EXPECT_NE(beam.protocol.find(line), std::string::npos) << "the free run: the joint's is the state's";
  const size_t control = beam.protocol.find("Kontrolle: Berechnung mit vorgegebenen Druckstebenwinkel ╩ = 45.0°\n");
  ASSERT_NE(control, std::string::npos);
  // The state's summary stands once, after its free run; the control
  // calculation writes its lines again without one.
  EXPECT_LT(beam.protocol.find(" ê  a╬\\sbQ╬r = "), control) << beam.protocol;
  EXPECT_EQ(beam.protocol.find(" ê  ", control), std::string::npos) << beam.protocol;
  EXPECT_NE(beam.protocol.find("Querkraftbemessung:  ", control), std::string::npos) << beam.protocol;
  EXPECT_NEAR(s.At(0, 16), 200.0 / (z / 1000.0 * 43.478), 0.01 * s.At(0, 16)) << "the web at cot 1";
  EXPECT_NEAR(s.At(0, 29), 200.0, 1e-9);
  EXPECT_NEAR(s.At(0, 30), 45.0, 1e-9);
}

// Shear and torsion together: DIN 1045-1 and the German annex to EN
// 1992-1-1 (NDP 6.3.2(4), solid sections) add the squares of both ratios,
// EN 1992-1-1 (6.29) by its recommended rules the ratios themselves; the
// line writes the exponent of the sum it shows.
TEST(Schubbemessung, TheInteractionOfShearAndTorsionWritesItsExponent) {
  const std::vector<double> forces = {-500, 0, 200, 20, 150, 0};
  const std::string line = "Bemessung für Querkraft und Torsion:  (T╬\\Ed╬r/T╬\\Rdmax╬r)╬/";
  const std::string squared = line + "2╬r+(V╬\\Ed╬r/V╬\\Rdmax╬r)╬/2╬r = ";
  const std::string plain = line + "╬r+(V╬\\Ed╬r/V╬\\Rdmax╬r)╬/╬r = ";
  Member beam(2);
  beam.nw.settings[0] = 1;
  States din({forces});
  ASSERT_EQ(beam.Run(&din.list), 0) << beam.protocol;
  EXPECT_NE(beam.protocol.find(squared), std::string::npos) << "DIN 1045-1\n" << beam.protocol;
  for (const int variant : {0, 1}) {
    Pile pile;
    Set_EC2_Params_Variant(&pile.nad, variant);
    pile.nw.settings[0] = 1;
    States ec2({forces});
    ASSERT_EQ(pile.Run(&ec2.list), 0) << pile.protocol;
    EXPECT_NE(pile.protocol.find(variant ? squared : plain), std::string::npos)
        << "EN 1992-1-1, annex variant " << variant << "\n" << pile.protocol;
  }
}

// Shear of a plain concrete column (the options' unreinforced design):
// VRd,ct without stirrups, no stirrup line.
TEST(Rechteck, ShearOfPlainConcrete) {
  Member col(0);
  col.nw.settings[0] = 1;
  col.options->din_unbewehrt = 1;
  ASSERT_EQ(Set_Bemessungswerte(col.row.data(), col.options, 1), 0);
  col.row[16] = 1.1f, col.row[24] = 1.1f, col.row[105] = 9.0f;
  States s({{-500, 0, 30, 0, 20, 0}});
  ASSERT_EQ(col.Run(&s.list), 0) << col.protocol;
  EXPECT_EQ(s.flags[0].bits, kStbBiegung | kStbSchub);
  EXPECT_NE(col.protocol.find("Nachweis für unbewehrten Beton\n"), std::string::npos) << col.protocol;
  EXPECT_GT(s.At(0, 19), 30.0);
  char line[160];
  std::snprintf(line, sizeof line, "Querkraftbemessung:  V╬\\Rdct╬r = %.2f kN,  ", s.At(0, 19));
  EXPECT_NE(col.protocol.find(line), std::string::npos) << "no longitudinal ratio" << col.protocol;
  EXPECT_EQ(col.protocol.find("a╬\\sbQ╬r"), std::string::npos);
  EXPECT_NE(col.protocol.find(" ê  Nachweis erfüllt !\n"), std::string::npos) << col.protocol;
}

// Plain concrete has no stirrups: a state whose shear force exceeds VRd,ct
// fails with the line that names VRd,ct, and the design reports the
// failure; a smaller one beside it passes with the same VRd,ct.
// EN 1992-1-1 with the German annex's values under the recommended rules
// (k1 = 0.12; the set holds no v_min coefficient, κ1 by the depth is the
// design's under the German rules only): without bars ρl = 0 and d = h, so
// VRd,ct = k1·σcp·b·d with σcp = 500/1500 kN/cm² = 3.333 MN/m² limited to
// 0.2·fcd,pl = 0.2·0.70·30/1.5 = 2.8 MN/m² (NA 12.3.1: αcc,pl = 0.70):
// 0.12·2.8·300·500 = 50.40 kN.
// DIN 1045-1 likewise, with its own VRd,ct.
TEST(Rechteck, ShearOfPlainConcreteBeyondVRdct) {
  EC2_Params nad;
  ASSERT_EQ(Init_EC2_Params_By_Norm(1, &nad), 1);
  Stb_Pfahlblock block{};
  block.nad = &nad;
  for (int code : {41, 31}) {
    Member col(0);
    col.nw.code = code;
    col.nw.settings[0] = 1;
    if (code == 41) {
      col.block = &block;
      col.options->ec2_betonguete = 10;  // C30/37
      col.options->ec2_stahlguete_laengs = Map_Stahlguete_Position(kStahlB500B, 1);
      Set_Stbemop_Normwerte(col.options);
      col.options->ec2_unbewehrt = 1;
      ASSERT_EQ(Set_Bemessungswerte(col.row.data(), col.options, 4), 0);
    } else {
      col.options->din_unbewehrt = 1;
      ASSERT_EQ(Set_Bemessungswerte(col.row.data(), col.options, 1), 0);
    }
    col.row[16] = 1.1f, col.row[24] = 1.1f, col.row[105] = 9.0f;
    States s({{-500, 0, 30, 0, 20, 0}, {-500, 0, 400, 0, 20, 0}});
    EXPECT_EQ(col.Run(&s.list), 1) << code << col.protocol;
    ASSERT_NE(col.protocol.find("Nachweis für unbewehrten Beton\n"), std::string::npos) << code;
    const double v_rd_ct = s.At(0, 19);
    if (code == 41) { EXPECT_NEAR(v_rd_ct, 50.40, 1e-6); }
    // DIN 1045-1, plain γc 1.8: no bars, d = h = 500 mm, κ = 1 + √(200/500),
    // V_Rd,ct = (0.0525/γc·√(κ³·fck) + 0.12·|σcd|)·b·d = (0.3332 + 0.4)·300·500 = 109.98 kN.
    const double kappa = 1 + std::sqrt(200.0 / 500);
    const double v_min = 0.0525 / 1.8 * std::sqrt(kappa * kappa * kappa * 30);
    if (code == 31) {
      EXPECT_NEAR(v_rd_ct, (v_min + 0.12 * 500.0 / 150) * 300 * 0.5, 1e-6);
    }
    EXPECT_EQ(s.At(1, 19), v_rd_ct) << code;
    EXPECT_EQ(s.flags[0].bits, kStbBiegung | kStbSchub) << code;
    EXPECT_EQ(s.flags[1].bits, kStbBiegung | kStbSchub | kStbSchubFehler) << code;
    EXPECT_EQ(s.At(1, 16), -1.0) << code;
    char line[160];
    std::snprintf(line, sizeof line, "Querkraftbemessung:  V╬\\Rdct╬r = %.2f kN,  ", v_rd_ct);
    EXPECT_NE(col.protocol.find(line), std::string::npos) << code << col.protocol;
    std::snprintf(line, sizeof line,
                  "V╬\\ËEd╬r = 400.00 kN,  T╬\\Ed╬r = 0.00 kNm  (,  M╬\\┴Ed╬r = 20.00 kNm)\n"
                  "Querkraftbemessung:  maximale Tragfähigkeit überschritten (V╬\\Rdct╬r = %.2f kN) !\n",
                  v_rd_ct);
    EXPECT_NE(col.protocol.find(line), std::string::npos) << code << col.protocol;
  }
}

// Plain concrete by DIN 1045-1 with shear design on (the bending run and the
// shear run on one material record): γc is 1.8 once, in every run and as
// printed. Central compression carries fcd·b·h with fcd = 0.85·30/1.8 =
// 14.17 MN/m²: N_Rd = 14.17·0.30·0.50 = 2125 kN. The shear run's V_Rd,ct at
// N = −2100 kN (σcd = −14 MN/m², d = h = 500 mm, κ = 1 + √(200/500)):
// (0.0525/1.8·√(κ³·30) + 0.12·14)·300·500 = (0.3332 + 1.68)·150 = 301.98 kN.
TEST(Rechteck, PlainConcreteFactorOnceInEveryRun) {
  const double n_rd = 0.85 * 30 / 1.8 * 0.30 * 0.50 * 1000;
  ASSERT_NEAR(n_rd, 2125.0, 1e-9);
  struct Fall {
    double N;
    bool traegt;
  } faelle[] = {{-2100, true}, {-2150, false}};
  for (const Fall& f : faelle) {
    Member col(0);
    col.nw.settings[0] = 1;
    col.options->din_unbewehrt = 1;
    ASSERT_EQ(Set_Bemessungswerte(col.row.data(), col.options, 1), 0);
    col.row[16] = 1.1f, col.row[24] = 1.1f, col.row[105] = 9.0f;
    States s({{f.N, 0, 30, 0, 0, 0}});
    EXPECT_EQ(col.Run(&s.list), f.traegt ? 0 : 1) << f.N << col.protocol;
    EXPECT_EQ((s.flags[0].bits & kStbBiegungFehler) == kStbBiegungFehler, !f.traegt) << f.N << col.protocol;
    EXPECT_NE(col.protocol.find("Materialsicherheitsbeiwerte:  └╬\\c╬r = 1.80,"), std::string::npos) << f.N;
    EXPECT_NE(col.protocol.find("Beton f╬\\cd╬r = 14.2 MN/m"), std::string::npos) << f.N;
    if (!f.traegt) continue;
    EXPECT_EQ(s.flags[0].bits, kStbBiegung | kStbSchub) << f.N << col.protocol;
    const double kappa = 1 + std::sqrt(200.0 / 500);
    EXPECT_NEAR(s.At(0, 19), (0.0525 / 1.8 * std::sqrt(kappa * kappa * kappa * 30) + 0.12 * 14) * 300 * 0.5, 1e-6);
  }
}

// State II (kinds 7 and 8): a nonlinear verification hands one state of a
// member of kind 3 in; the driver designs or checks it and gives back the
// reinforcement and the strain state. The rectangle 30/50 under centric
// compression, DIN 1045-1, C30/37, B500, the parabola law of s1 = 0 (n = 2),
// which DIN 1045-1 lets reach εc2 = −2.2 ‰ under centric compression, Es =
// 200000 MN/m², symmetric (arrangement 0), without creep (s2). Under a
// uniform strain ε = −2.2 ‰·x the section carries
//   N(x) = b·h·fc·(2x − x²) + As·440 MN/m²·x.
struct Zustand2 {
  Member m{3};
  Stb_Zustand2 z;
  std::string out;  // standard output
  explicit Zustand2(int code, int s0) {
    m.nw.code = code;
    m.nw.settings[0] = s0;
    m.nw.settings[2] = 1;  // without creep and shrinkage
    m.row[24] = 0.0f;
  }
  int Run(double N, double oben, double unten) {
    z.N = N, z.M = 0.0, z.oben = oben, z.unten = unten;
    z.eps_oben = z.eps_unten = z.tiefe = -7.0;
    Stb_Punkt p{&m.header, m.row.data(), static_cast<int>(m.row.size()), nullptr, nullptr, ""};
    p.zustand2 = &z;
    ResultStateList none{0, nullptr};
    testing::internal::CaptureStdout();
    const int r = Calc_Bemessung_Einachsig(&m.nw, &p, &none, 0, nullptr);
    out = testing::internal::GetCapturedStdout();
    return r;
  }
};

TEST(Zustand2, DeflectionDesignedUnderTheLoadFactorByHand) {
  // Kind 8 with s0: serviceability factors 1.0 and αcc 1, fc = 30 MN/m²;
  // the concrete carries 0.15·30 = 4.5 MN, the bars 440 MN/m² at −2.2 ‰.
  // N = −5500 kN × 1.05 = 5775 kN: As = 1275 kN / 44 kN/cm² = 28.98 cm²
  // (without the factor 22.73), half in each face. The strain state under
  // the unfactored 5500 kN: 4.5(2x − x²) + 1.275x = 5.5, x = 0.85675,
  // ε = −1.8849 ‰; the depth 0.50 m.
  Zustand2 c(38, 1);
  ASSERT_EQ(c.Run(-5500.0, 0.0, 0.0), 0) << c.out;
  EXPECT_EQ(c.out, "");
  EXPECT_NEAR(c.z.oben + c.z.unten, 28.977, 0.02);
  EXPECT_NEAR(c.z.oben, c.z.unten, 0.01);
  EXPECT_NEAR(c.z.eps_oben, -1.8849, 0.003);
  EXPECT_NEAR(c.z.eps_unten, -1.8849, 0.003);
  EXPECT_DOUBLE_EQ(c.z.tiefe, 0.50);
  // Reinforcement already enough: it stays, the strains with it:
  // 4.5(2x − x²) + 1.76x = 5.5, x = 0.74044, ε = −1.6290 ‰.
  ASSERT_EQ(c.Run(-5500.0, 20.0, 20.0), 0) << c.out;
  EXPECT_DOUBLE_EQ(c.z.oben, 20.0);
  EXPECT_DOUBLE_EQ(c.z.unten, 20.0);
  EXPECT_NEAR(c.z.eps_oben, -1.6290, 0.003);
}

TEST(Zustand2, BucklingCheckedWithItsReinforcement) {
  // Kind 7 without s0: the safety of As = 2 × 5 cm² with the persistent
  // factors, fcd = 0.85·30/1.5 = 17, σs = fyd = 434.8 at −2.2 ‰:
  // NRd = 0.15·17 + 10·0.4348 = 2.985 MN.
  Zustand2 c(37, 0);
  // −2500 kN: safety 1.19; the strain state with the full strength over
  // γc, fc = 30/1.5 = 20: 3(2x − x²) + 0.44x = 2.5, x = 0.50879,
  // ε = −1.1193 ‰.
  ASSERT_EQ(c.Run(-2500.0, 5.0, 5.0), 0) << c.out;
  EXPECT_DOUBLE_EQ(c.z.oben, 5.0);
  EXPECT_DOUBLE_EQ(c.z.unten, 5.0);
  EXPECT_NEAR(c.z.eps_oben, -1.1193, 0.003);
  EXPECT_NEAR(c.z.eps_unten, -1.1193, 0.003);
  // −3500 kN: safety 0.853, the state fails and says so.
  EXPECT_EQ(c.Run(-3500.0, 5.0, 5.0), 1);
  EXPECT_EQ(c.out, "Z2: Kontrolle: minimale Sicherheit nicht erreicht\n");
  EXPECT_EQ(c.z.oben, -1.0);
  EXPECT_EQ(c.z.unten, -1.0);
  EXPECT_EQ(c.z.eps_oben, 0.0);
  EXPECT_EQ(c.z.eps_unten, 0.0);
  EXPECT_EQ(c.z.tiefe, 1.0);
  // Designed (s0) instead, in the law with fc = 20 (the engine takes the
  // bars with fyk, 440 MN/m² at −2.2 ‰): 3500 − 0.15·20·1000 = 500 kN over
  // 44 kN/cm² = 11.36 cm², more than the 10 it has.
  c.m.nw.settings[0] = 1;
  ASSERT_EQ(c.Run(-3500.0, 5.0, 5.0), 0) << c.out;
  EXPECT_NEAR(c.z.oben + c.z.unten, 11.364, 0.02);
  // No forces: what it has, no strains.
  ASSERT_EQ(c.Run(0.001, 5.0, 4.0), 0);
  EXPECT_EQ(c.z.oben, 5.0);
  EXPECT_EQ(c.z.unten, 4.0);
  EXPECT_EQ(c.z.eps_oben, 0.0);
  EXPECT_DOUBLE_EQ(c.z.tiefe, 0.50);
}

TEST(Zustand2, CircleInTensionByHand) {
  // A solid circle R = 30 cm, bars at 6 cm, As = 20 cm² outside; the
  // concrete carries no tension: N = +200 kN stretches the bars evenly by
  // 200 / (20·20000) = 0.5 ‰. The depth is the diameter, 0.60 m.
  Zustand2 c(38, 0);
  c.m.header.shape = 4;
  c.m.row[0] = 30.0f, c.m.row[1] = 0.0f, c.m.row[7] = 6.0f;
  ASSERT_EQ(c.Run(200.0, 0.0, 20.0), 0) << c.out;
  EXPECT_NEAR(c.z.eps_oben, 0.5, 0.001);
  EXPECT_NEAR(c.z.eps_unten, 0.5, 0.001);
  EXPECT_DOUBLE_EQ(c.z.unten, 20.0);
  EXPECT_DOUBLE_EQ(c.z.oben, 0.0);
  EXPECT_DOUBLE_EQ(c.z.tiefe, 0.60);
}

TEST(Zustand2, WhoIsDesignedAndTheSettings) {
  // Only a member of kind 3 with the state handed in.
  Zustand2 c(38, 1);
  c.m.header.member_kind = 0;
  EXPECT_EQ(c.Run(-5500.0, 0.0, 0.0), 0);
  EXPECT_EQ(c.z.tiefe, -7.0) << "untouched";
  Zustand2 d(38, 1);
  States s({{-5500, 0, 0, 0, 0, 0}});
  Stb_Punkt p{&d.m.header, d.m.row.data(), static_cast<int>(d.m.row.size()), nullptr, nullptr, ""};
  EXPECT_EQ(Calc_Bemessung_Einachsig(&d.m.nw, &p, &s.list, 0, nullptr), 0) << "no state handed in";
  EXPECT_EQ(s.flags[0].bits, 0u);
  // Out-of-range settings: s0 back to 0, s1 to 1, the message once.
  Zustand2 e(37, 5);
  e.m.nw.settings[1] = 7;
  e.Run(-2500.0, 5.0, 5.0);
  EXPECT_EQ(e.m.nw.settings[0], 0);
  EXPECT_EQ(e.m.nw.settings[1], 1);
  e.m.nw.settings[1] = -1;
  e.Run(-2500.0, 5.0, 5.0);
  int boxes = 0;
  for (const Shown_Message_Box& b : Shown_Message_Boxes())
    for (const std::string& line : b.lines)
      if (line == "Nachweis Knicksicherheit Z.2 DIN 1045-1") ++boxes;
  EXPECT_EQ(boxes, 1);
}

// High-strength concrete by DIN 1045-1, C60/75, with shear design on (the
// bending run and the shear run on one material record): γc =
// 1.5/(1.1 − 60/500) = 1.53 and fcd = 0.85·60/1.5306 = 33.3 MN/m², as printed
// and used in every run (1.56 and 1.59 when each run divided again).
TEST(Rechteck, HighStrengthFactorOnceInEveryRun) {
  // fck86: the options' own fck, 0 to keep the grade's.
  auto run = [](float fck86) {
    Member col(0);
    col.nw.settings[0] = 1;
    col.options->din_betonguete = Map_Betonguete_Position(15, 1, 0);
    Set_Stbemop_Normwerte(col.options);
    EXPECT_EQ(Set_Bemessungswerte(col.row.data(), col.options, 1), 0);
    col.row[16] = 1.1f, col.row[24] = 1.1f, col.row[105] = 9.0f;
    if (fck86 > 0.0f) col.row[86] = fck86;
    States s({{-1000, 100, 100, 0, 0, 0}});
    EXPECT_EQ(col.Run(&s.list), 0) << col.protocol;
    EXPECT_EQ(s.flags[0].bits, kStbBiegung | kStbSchub) << col.protocol;
    EXPECT_NE(col.protocol.find("Materialsicherheitsbeiwerte:  └╬\\c╬r = 1.53,"), std::string::npos) << col.protocol;
    EXPECT_NE(col.protocol.find("Beton f╬\\cd╬r = 33.3 MN/m"), std::string::npos) << col.protocol;
  };
  run(0.0f);
  // The grade decides, not an options' fck left from another grade.
  run(30.0f);
}

}  // namespace stbfr_15_test
namespace stbfr_15_test {

// The serviceability checks compute with the full concrete strength (α 1.0,
// factors 1.0): 1000 kN centric on the pile of radius 30 cm with 100 cm² of
// bars, the parabola fc (1 − (1 − ε/2‰)²) on the gross area plus 200 000 ε
// on As: fc = 30 gives ε = 0.0973‰ and σc = −2.848 MN/m²; with α 0.85
// (fc = 25.5) it would be ε = 0.1110‰ and σc = −2.752 MN/m².
TEST(Gebrauchsnachweis, ConcreteStressWithTheFullStrength) {
  Check c(44, {1, 0}, 100.0);
  States s({{-1000, 0, 0, 0, 0, 0}});
  ASSERT_EQ(c.Run(&s.list), 0) << c.protocol;
  EXPECT_NEAR(s.At(0, 18), -2.848, 0.005) << c.protocol;
}

}  // namespace stbfr_15_test
namespace stbfr_15_test {

// The concrete of the DIN 1045-1 page: its αcc goes into the design
// strength, fcd = αcc·fck/γc. C30/37 with αcc 0.95: 0.95·30/1.5 = 19.0
// MN/m² (the default 0.85 would give 17.0). A free grade with the values of
// C30/37 and αcc 0.85: 0.85·30/1.5 = 17.0.
TEST(Biegebemessung, ConcreteFactorOfTheOptions) {
  struct Case {
    const char* name;
    bool free_grade;
    double alpha;
    const char* fcd;
  };
  const Case cases[] = {{"C30/37 with alpha_cc 0.95", false, 0.95, "f╬\\cd╬r = 19.0 MN/m╬/2╬r"},
                        {"free grade like C30/37", true, 0.85, "f╬\\cd╬r = 17.0 MN/m╬/2╬r"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pile pile;
    pile.nw.code = 31;
    Stbemop& o = *pile.options;
    o.din_betonguete = c.free_grade ? 34 : 10;
    o.din_stahlguete_laengs = pile.options->ec2_stahlguete_laengs;
    Set_Stbemop_Normwerte(pile.options);
    o.din_alpha = c.alpha;
    if (c.free_grade) {
      o.din_fck = 30.0, o.din_eps_c2 = -2.0, o.din_eps_c2u = -3.5, o.din_n = 2.0;
      o.din_ecm = 31900.0, o.din_fctm = 2.9, o.din_rohdichte = 2400.0;
    }
    EXPECT_EQ(Set_Bemessungswerte(pile.row.data(), pile.options, 1), 0);
    States s({{1000, 0, 0, 0, 0, 0}});
    ASSERT_EQ(pile.Run(&s.list), 0) << pile.protocol;
    EXPECT_NE(pile.protocol.find(c.fcd), std::string::npos) << pile.protocol;
    // Pure tension needs the steel alone: 1000 / 45.65 = 21.90 cm².
    EXPECT_NEAR(s.At(0, 21), 21.90, 0.006);
  }
}

// A ring with both layers (arrangement 0) is designed in both: in pure
// tension both layers reach the end of the inclined branch (456.5 MN/m²),
// 1000 / 45.65 = 21.90 cm² shared equally by the two layers. With
// arrangement 1 (or no inner axis distance) the outer layer takes it all.
TEST(Biegebemessung, RingOfTwoLayersDesignsBoth) {
  struct Case {
    const char* name;
    float arrangement, inner_axis;
    double outer, inner;
  };
  const Case cases[] = {{"both layers", 0.1f, 6.0f, 10.95, 10.95},
                        {"outer layer only", 1.1f, 6.0f, 21.90, 0.0},
                        {"no inner axis distance", 0.1f, 0.0f, 21.90, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pile pile;
    pile.row[1] = 10.0f;
    pile.row[9] = c.inner_axis;
    pile.row[24] = c.arrangement;
    States s({{1000, 0, 0, 0, 0, 0}});
    ASSERT_EQ(pile.Run(&s.list), 0) << pile.protocol;
    EXPECT_NEAR(s.At(0, 21), c.outer, 0.006);
    EXPECT_NEAR(s.At(0, 22), c.inner, 0.006);
    EXPECT_NEAR(s.At(0, 0) + s.At(0, 1), 21.90, 0.011);
  }
}

// The hot design outside the fire tables (s0 0 or 1) prints the reduced
// radius and the prestrains the engine's fire results hold; the engine
// runs no hot design here, so they are those of a cold section.
TEST(Brandbemessung, HotDesignLinesOfTheEngineResults) {
  struct Case {
    const char* name;
    int s1, option2;
    bool radius, prestrain;
  };
  const Case cases[] = {{"all lines", 0, 0, true, true},
                        {"no prestrain with s1 = 2", 2, 0, true, false},
                        {"none with fire option 2", 0, 1, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pile pile;
    pile.nw.code = 81;
    pile.nw.settings[1] = c.s1;
    pile.block.fire_int[1] = 1;
    pile.block.fire_int[2] = c.option2;
    States s({{-800, 0, 0, 0, 100, 0}});
    ASSERT_EQ(pile.Run(&s.list), 0) << pile.protocol;
    EXPECT_EQ(s.flags[0].bits & kStbBiegung, kStbBiegung);
    EXPECT_EQ(pile.protocol.find("reduzierter Querschnittsradius:  r╬\\a╬r = 0.00 cm\n") != std::string::npos,
              c.radius)
        << pile.protocol;
    EXPECT_EQ(pile.protocol.find("Vordehnung, Vorkrümmung des Betons:  ¥╬\\cV╬r = 0.000ë,  ║╬\\cV╬r = 0.0°,  "
                                 "ı╬\\cV╬r = 0.000 1/m\nVordehnung der Bewehrung:  ¥╬\\sVa╬r = 0.000ë\n") !=
                  std::string::npos,
              c.prestrain)
        << pile.protocol;
    EXPECT_NE(pile.protocol.find("Heißbemessung:  A╬\\s\260a╬r = "), std::string::npos) << pile.protocol;
  }
}

// Creep and shrinkage of the options (code 148 set, creep coefficient 2
// under 212) soften the concrete of the serviceability checks: under the
// centric force the bars then take more and the concrete less. The value
// 0.1 a point writes for "off" changes nothing.
TEST(Gebrauchsnachweis, CreepOfTheOptionsSoftensTheConcrete) {
  auto sigma_c = [](float creep_switch) {
    Check c(44, {1, 0}, 31.42);
    c.row[149] = creep_switch;  // code 148 on the EC 2 page
    c.row[214] = 2.0f;          // code 212
    States s({{-1000, 0, 0, 0, 0, 0}});
    EXPECT_EQ(c.Run(&s.list), 0) << c.protocol;
    return s.At(0, 18);
  };
  const double plain = sigma_c(0.0f);
  EXPECT_LE(plain, -3.27);
  EXPECT_EQ(sigma_c(0.1f), plain);
  const double creep = sigma_c(1.1f);
  EXPECT_GT(creep, plain + 0.1) << "less compression in the concrete";
  EXPECT_LT(creep, 0.0);
}

}  // namespace stbfr_15_test
namespace stbfr_15_test {

// The state II strain state takes creep and shrinkage (codes 212, 213) only
// when code 148 asks for them; 0.1, the value a point writes for "off",
// leaves the plain law (ε = −1.6290 ‰ under 5500 kN with 20 + 20 cm², see
// above). Creep φ = 2 stretches the law's strains threefold: the section
// shortens more.
TEST(Zustand2, CreepOnlyWhenAskedFor) {
  auto eps = [](float creep_switch) {
    Zustand2 c(38, 1);
    c.m.nw.settings[2] = 0;  // with creep and shrinkage
    c.m.row[148] = creep_switch;
    c.m.row[212] = 2.0f;
    EXPECT_EQ(c.Run(-5500.0, 20.0, 20.0), 0) << c.out;
    return c.z.eps_oben;
  };
  EXPECT_NEAR(eps(0.1f), -1.6290, 0.003);
  EXPECT_LT(eps(1.1f), -1.6290 - 0.5);
}

}  // namespace stbfr_15_test
