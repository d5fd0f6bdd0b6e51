#include "pfahl1/pfh_setzung.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "itools/ioliwrt.h"
#include "itools/olimsg.h"
#include "pfahl1/pfahl.h"
#include "platform/testing/test_files.h"

namespace pfh_setzung_test {

using testing_files::Written;

// A profile of layers {thickness, unit weight, buoyant unit weight, E top,
// E bottom} below z0, without fill, with the water at 100 m.
struct Profile {
  BodenProfil p;
  struct L {
    double t, gamma, gamma_b, e_top, e_bottom;
  };
  Profile(double z0, std::initializer_list<L> layers) {
    Init_BodenProfil(&p);
    Free_BodenProfil_Schichten(&p);
    New_BodenSchichten(static_cast<int>(layers.size()), &p.Schichten);
    p.Anzahl = static_cast<int>(layers.size());
    p.z0 = z0;
    int i = 0;
    for (const L& l : layers) {
      BodenSchicht& s = p.Schichten[i++];
      s.Schichtdicke = l.t;
      s.Wichte = l.gamma;
      s.Wichte_Auftrieb = l.gamma_b;
      s.Es_Oben = l.e_top;
      s.Es_Unten = l.e_bottom;
    }
    p.Grundwasser_Variabel = 0;
    p.Grundwasser_Tiefe = p.Grundwasser_Tiefe_Unten = 100.0;
  }
  ~Profile() { Free_BodenProfil_Schichten(&p); }
  void Fill(double h, double gamma) {
    p.Aufschuettung = 1;
    p.Aufschuettung_Hoehe = h;
    p.Aufschuettung_Wichte = gamma;
  }
  void Water(double highest, double lowest, int fluctuation) {
    p.Grundwasser_Variabel = 1;
    p.Grundwasser_Tiefe = highest;
    p.Grundwasser_Tiefe_Unten = lowest;
    p.Grundwasser_Schwankung = fluctuation;
  }
};

struct Pile {
  PfahlDaten d;
  Pile() { Init_Pfahl(1, &d); }
  ~Pile() { Free_Pfahl_Data(&d); }
};

TEST(PfhSetzung, FillOnOneLayer) {
  // One layer 0-20 m, γ 20, E 10000, fill 1 m × 20 kN/m³ (p = 20 kN/m²),
  // water at 30 m. Limit depth: p = 0.2·γ·z -> z = 20 / 4 = 5 m.
  // Settlement from 0 to 5 m: 5 · 20 / 10000 = 0.01 m; from z: (5 - z)·0.002,
  // so s = 0.005 m at z = 2.5 m.
  Profile soil(0, {{20, 20, 10, 10000, 10000}});
  soil.Fill(1, 20);
  soil.p.Grundwasser_Tiefe = 30;
  const double p = Pfh_Auflast(&soil.p);
  EXPECT_DOUBLE_EQ(p, 20.0);
  EXPECT_NEAR(Calc_Grenztiefe(&soil.p, p), 5.0, 1e-9);
  EXPECT_NEAR(Calc_Setzung_Boden(&soil.p, p, 5, 0), 0.01, 1e-12);
  EXPECT_NEAR(Calc_Setzung_Boden(&soil.p, p, 5, 4), 0.002, 1e-12);

  Pile pile;
  pile.d.limit_depth_auto = 1;
  double z = 0.0;
  const std::string out = Written([&](FILE* f) { z = Calc_Neutraler_Punkt(f, &pile.d, &soil.p, 0.005); });
  EXPECT_NEAR(z, 2.5, 1e-9);
  const std::string line = "ê der neutrale Punkt liegt bei z = 2.50 m.";
  ASSERT_EQ(line[0], static_cast<char>(0x88));
  EXPECT_NE(out.find(line), std::string::npos) << out;
  // A given limit depth replaces the computed one: z_g = 10 -> (10 - z)·0.002
  // = 0.005 at z = 7.5.
  pile.d.limit_depth_auto = 0;
  pile.d.limit_depth = 10;
  EXPECT_NEAR(Calc_Neutraler_Punkt(nullptr, &pile.d, &soil.p, 0.005), 7.5, 1e-3);
}

TEST(PfhSetzung, SurfaceLoadThreshold) {
  // p - 4 rounded to whole numbers must be positive: 4.4 does not settle,
  // 4.5 does (10 m · 4.5 / 1000 = 0.045 m).
  Profile soil(0, {{20, 20, 10, 1000, 1000}});
  EXPECT_EQ(Calc_Setzung_Boden(&soil.p, 4.4, 10, 0), 0.0);
  EXPECT_NEAR(Calc_Setzung_Boden(&soil.p, 4.5, 10, 0), 0.045, 1e-12);
  // The settlement of a layer part never exceeds its thickness.
  EXPECT_NEAR(Calc_Setzung_Boden(&soil.p, 5000, 10, 0), 10.0, 1e-12);
}

TEST(PfhSetzung, WithoutLoadNothingSettlesAndTheNeutralPointIsNotFound) {
  Profile soil(0, {{20, 20, 10, 10000, 10000}});
  EXPECT_EQ(Calc_Grenztiefe(&soil.p, 0), 0.0);
  EXPECT_EQ(Calc_Setzung_Boden(&soil.p, 0, 0, 3), 0.0);
  Pile pile;
  Oli_Open_Message_List(1);
  double z = 0.0;
  const std::string out = Written([&](FILE* f) { z = Calc_Neutraler_Punkt(f, &pile.d, &soil.p, 0.01); });
  EXPECT_EQ(z, kPfhKeinErgebnis);
  // The failure is a message, never the marker printed as a number.
  EXPECT_EQ(out.find("liegt bei z ="), std::string::npos) << out;
  EXPECT_EQ(out.find("0000000000"), std::string::npos) << out;
  EXPECT_NE(out.find("Der neutrale Punkt kann nicht ermittelt werden."), std::string::npos) << out;
  ASSERT_EQ(Oli_Message_Count(1), 1);
  EXPECT_STREQ(Oli_Get_Message(1, 0), "Der neutrale Punkt kann nicht ermittelt werden.");
}

TEST(PfhSetzung, GroundWaterLowering) {
  // Lowering from 2 m to 5 m, one layer 0-10 m, E 1000, no fill. Stress
  // increase 0 down to 2 m, 10·(z - 2) to 30 kN/m² at 5 m, 30 below:
  // (0.5·3·30 + 5·30) / 1000 = 0.195 m down to a limit depth of 10 m.
  Profile soil(0, {{10, 20, 10, 1000, 1000}});
  soil.Water(2, 5, 0);
  EXPECT_NEAR(Calc_Setzung_Boden(&soil.p, 0, 10, 0), 0.195, 1e-12);
  // Only the part above the limit depth settles: z_g = 4 m -> 0.5·2·20 /
  // 1000 = 0.02 m (not the stress down to the lowest level at 5 m).
  EXPECT_NEAR(Calc_Setzung_Boden(&soil.p, 0, 4, 0), 0.02, 1e-12);
  // From z = 3 m: 0.5·(10 + 30)·2 + 5·30 = 190 -> 0.19 m.
  EXPECT_NEAR(Calc_Setzung_Boden(&soil.p, 0, 10, 3), 0.19, 1e-12);
  // A fluctuation adds nothing.
  soil.Water(2, 5, 1);
  EXPECT_EQ(Calc_Setzung_Boden(&soil.p, 0, 10, 0), 0.0);
}

TEST(PfhSetzung, LimitDepthWithVaryingWater) {
  // γ 20 above the water, γ' 10 below, p = 20 kN/m², water between 2 and
  // 5 m. Water at 2 m: 0.2·(2·20 + (z - 2)·10) = 20 -> z = 8 m. Water at
  // 5 m: 0.2·(5·20 + (z - 5)·10) = 20 -> z = 5 m. A fluctuation takes the
  // larger, 8 m. A lowering of 3 m adds 30 kN/m² below 5 m:
  // 30 + 20 = 0.2·(100 + 10·(z - 5)) -> z = 20 m.
  Profile soil(0, {{50, 20, 10, 10000, 10000}});
  soil.Water(2, 5, 1);
  EXPECT_NEAR(Calc_Grenztiefe(&soil.p, 20), 8.0, 1e-9);
  EXPECT_NEAR(Calc_Grenztiefe_Grundwasser(&soil.p, 20, 5, 0), 5.0, 1e-9);
  soil.Water(2, 5, 0);
  EXPECT_NEAR(Calc_Grenztiefe(&soil.p, 20), 20.0, 1e-9);
  // Without load a lowering alone: 10·3 = 0.2·(100 + 10·(z - 5)) -> z = 10.
  // (f is also 0 at z0 and at 3.33 m, inside the ramp of the lowering
  // stress; a search that began 3 m below z0, where f = -2, would climb to
  // one of those and miss the limit depth.)
  EXPECT_NEAR(Calc_Grenztiefe(&soil.p, 0), 10.0, 1e-9);
}

TEST(PfhSetzung, LimitDepthBelowATopLevelOtherThanZero) {
  // z0 = 10: a 10 m layer of γ 20 over a layer of γ 10. p = 20 reaches a
  // fifth of the overburden 5 m below the top, inside the first layer: z =
  // 15. (Taking the levels for depths below the top would average the second
  // layer and give z = 20.)
  Profile soil(10, {{10, 20, 20, 10000, 10000}, {100, 10, 10, 10000, 10000}});
  EXPECT_NEAR(Calc_Grenztiefe(&soil.p, 20), 15.0, 1e-9);
}

TEST(PfhSetzung, SearchThatDoesNotSettle) {
  // Soil without weight never carries the load: no limit depth.
  Profile soil(0, {{20, 0, 0, 10000, 10000}});
  EXPECT_EQ(Calc_Grenztiefe(&soil.p, 20), kPfhKeinErgebnis);
  soil.Water(2, 5, 1);
  EXPECT_EQ(Calc_Grenztiefe(&soil.p, 20), kPfhKeinErgebnis);
}

// Both searches step 1 m towards the root; at a change of sign the move
// still takes the full step (back to the point before) and only the moves
// after it take the halved one. The roots below lie far enough down that
// the walk in whole metres uses up nearly all allowed evaluations, so the
// order of moving and halving decides whether the root is found in time.
// With the root x* at a whole metre m plus 0.325 and a tolerance window of
// ±0.01 m around it, the walk reaches m + 1 (first change of sign), then:
// m (step 1), m + 0.5, m + 0.25, m + 0.375, m + 0.3125, m + 0.34375,
// m + 0.328125 (inside the window): 7 evaluations after the walk. Halving
// before the move wanders between m + 0.5 and m, needs more than 7 and
// runs out of evaluations.
TEST(PfhSetzung, SearchHalvesTheStepForTheMovesAfterAChangeOfSign) {
  // Neutral point: one layer E 1000, fill p = 10 kN/m², limit depth given
  // at 600 m: s_soil(z) = (600 - z)·0.01, pile settlement (600 - 491.325)·
  // 0.01 = 1.08675 m, tolerance 0.0001 m of settlement = 0.01 m of depth.
  // From z = 1 the walk takes 492 evaluations to z = 492; the 499th (of
  // at most 502) finds 491.328125.
  Profile soil(0, {{1000, 20, 10, 1000, 1000}});
  soil.Fill(0.5, 20);
  Pile pile;
  pile.d.limit_depth_auto = 0;
  pile.d.limit_depth = 600;
  EXPECT_DOUBLE_EQ(Calc_Neutraler_Punkt(nullptr, &pile.d, &soil.p, (600 - 491.325) * 0.01), 491.328125);

  // Limit depth: γ 0.5 kN/m³ above and below the water, so f(z) = p -
  // 0.1·z; p = 0.1·995.325, tolerance 0.001 of f = 0.01 m of depth. From
  // l = 3 the walk takes 994 evaluations to 996; the 1001st (of at most
  // 1002) finds 995.328125.
  Profile light(0, {{2000, 0.5, 0.5, 1000, 1000}});
  EXPECT_DOUBLE_EQ(Calc_Grenztiefe(&light.p, 0.1 * 995.325), 995.328125);
}

TEST(PfhSetzung, UnusableModulus) {
  // Layer 1 (0-10 m) E 10000, layer 2 (10-20 m) E 2 (E_m - 2 rounds to 0).
  Profile soil(0, {{10, 20, 10, 10000, 10000}, {10, 20, 10, 2, 2}});
  // Above the limit depth of 5 m only layer 1 settles: 5·20/10000.
  EXPECT_NEAR(Calc_Setzung_Boden(&soil.p, 20, 5, 0), 0.01, 1e-12);
  EXPECT_EQ(Find_Setzung_Fehlerschicht(&soil.p, 20, 5, 0), -1);
  // Reaching into layer 2 the settlement is unusable, and layer 2 is named.
  EXPECT_EQ(Calc_Setzung_Boden(&soil.p, 20, 15, 0), kSetzungUnbrauchbar);
  EXPECT_EQ(Find_Setzung_Fehlerschicht(&soil.p, 20, 15, 0), 1);
  // The same for a lowering inside layer 2 without a surface load.
  soil.Water(12, 14, 0);
  EXPECT_EQ(Calc_Setzung_Boden(&soil.p, 0, 15, 0), kSetzungUnbrauchbar);
  // Without load and lowering the modulus does not matter.
  soil.Water(12, 14, 1);
  EXPECT_EQ(Calc_Setzung_Boden(&soil.p, 0, 15, 0), 0.0);

  soil.Water(100, 100, 1);
  std::strcpy(soil.p.Schichten[1].Bezeichnung, "Torf");
  Oli_Open_Message_List(1);
  double s = 0.0;
  const std::string out = Written([&](FILE* f) { s = Print_Setzung_Boden(f, &soil.p, 20, 15, 0); });
  EXPECT_EQ(s, kSetzungUnbrauchbar);
  EXPECT_NE(out.find("Schicht 'Torf' ohne brauchbaren"), std::string::npos) << out;
  EXPECT_EQ(Oli_Message_Count(1), 1);
}

TEST(PfhSetzung, SettlementTableColumns) {
  // Constant moduli: four columns, no E_m,cal; a varying modulus adds it.
  // Linear modulus 1000 at the top to 3000 at the bottom of a 10 m layer:
  // from z = 5, E(5) = 2000 and E_m = (2000 + 3000)/2 = 2500.
  Profile soil(0, {{10, 20, 10, 1000, 1000}, {10, 20, 10, 1000, 1000}});
  const std::string constant = Written([&](FILE* f) { Print_Setzung_Boden(f, &soil.p, 20, 15, 0); });
  EXPECT_EQ(constant.find("E╬\\m,cal╬r"), std::string::npos) << constant;
  EXPECT_NE(constant.find("s╬\\Boden╬r"), std::string::npos) << constant;
  // The last layer's bottom is printed as dashes.
  EXPECT_NE(constant.find("---"), std::string::npos) << constant;

  Profile varying(0, {{10, 20, 10, 1000, 3000}});
  double s = 0.0;
  const std::string out = Written([&](FILE* f) { s = Print_Setzung_Boden(f, &varying.p, 20, 10, 5); });
  EXPECT_NE(out.find("E╬\\m,cal╬r"), std::string::npos) << out;
  EXPECT_NEAR(s, 5 * 20 / 2500.0, 1e-12);
  EXPECT_NEAR(s, Calc_Setzung_Boden(&varying.p, 20, 10, 5), 1e-15);
}

}  // namespace
