#include "pfahl1/pfh_mantel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "pfahl1/testing/pfh_axial_testing.h"
#include "platform/testing/test_files.h"

namespace pfh_mantel_test {

using pfh_testing::Boden;
using pfh_testing::Pfahl;
using testing_files::Written;

constexpr double kPi = 3.141592653589793;
const double kTan30 = std::tan(kPi / 6);

struct Ergebnis {
  double r_star = 0, r = 0, f_n = 0, z_n = 0;
};

Ergebnis Mantel(const Pfahl& pile, const Boden& soil, double s_pile, double s_soil, FILE* file = nullptr,
                int flags = kMantelPositivAusgabe | kMantelNegativAusgabe) {
  Ergebnis e;
  Calc_Mantelreibung(file, 1, &pile.d, &soil.p, s_pile, s_soil, flags, &e.r_star, &e.r, &e.f_n, &e.z_n);
  return e;
}

TEST(PfhMantel, LengthsAlongTheShaft) {
  // EA 2012 bored pile D 1, q_s 105 kN/m² in every layer (q_c 15000):
  // R_s = 105·π·(length with positive skin friction).
  const double q_u = 105 * kPi;
  const struct {
    const char* name;
    double head, foot;
    int enlarged;
    int casing;
    double length;
  } cases[] = {
      // Head 1.5 m below the top of the first (3 m) layer, foot at 8 m.
      {"head inside the first layer", 1.5, 8, 0, 0, 6.5},
      // Foot in the second layer: its length ends at the foot.
      {"foot in the second layer", 0, 4, 0, 0, 4},
      // An enlarged base of 1 m takes the last metre above the foot.
      {"enlarged base", 0, 8, 1, 0, 7},
      // A casing from 1 to 2 m takes a metre.
      {"casing", 0, 8, 0, 1, 7},
  };
  for (const auto& c : cases) {
    Boden soil({{.t = 3, .qc = 15000}, {.t = 30, .qc = 15000}});
    Pfahl pile(1.0, c.head, c.foot);
    pile.d.enlarged_base = c.enlarged;
    pile.d.base_length = 1.0;
    pile.d.base_diameter = 1.0;
    pile.d.casing = c.casing;
    pile.d.casing_top_z = 1, pile.d.casing_bottom_z = 2;
    const Ergebnis e = Mantel(pile, soil, 0, 0);
    EXPECT_NEAR(e.r, q_u * c.length, 1e-9) << c.name;
    EXPECT_NEAR(e.r_star, e.r, 1e-9) << c.name;
    EXPECT_EQ(e.f_n, 0.0) << c.name;
    EXPECT_EQ(e.z_n, 0.0) << c.name;
  }
  // An inclined pile: head (0, 0, 0), foot (6, 0, 8): cos α = 0.8, lengths
  // along the axis are 10 m for 8 m of depth.
  Boden soil({{.t = 30, .qc = 15000}});
  Pfahl pile(1.0, 0, 8);
  pile.d.foot[0] = 6;
  EXPECT_NEAR(Mantel(pile, soil, 0, 0).r, q_u * 10, 1e-9);
}

// One non-cohesive layer (φ 30°, γ 20, E 10000, q_c 15000) under a fill of
// 1 m × 20 kN/m³: limit depth 5 m, the soil settles (5 - z)·0.002 m. A pile
// head settlement of 0.002 m puts the neutral point at z_n = 4 m.
TEST(PfhMantel, NegativeSkinFrictionAboveTheNeutralPoint) {
  Boden soil({{.t = 30, .qc = 15000, .phi = 30, .gamma = 20, .e = 10000}});
  soil.Fill(1, 20);
  // Head 2 m deep, foot at 10 m, no limit of τ_n.
  Pfahl pile(1.0, 2, 10);
  pile.d.negative_skin_friction = 1;
  pile.d.neg_friction_limit_mode = 0;
  const Ergebnis e = Mantel(pile, soil, 0.002, 0.01);
  EXPECT_NEAR(e.z_n, 4.0, 1e-9);
  // Positive skin friction from the neutral point at 4 m to the foot: 6 m
  // (the head lies above the neutral point and takes nothing more off).
  EXPECT_NEAR(e.r, 105 * kPi * 6, 1e-9);
  // Negative: L_n0 = 4 m from the top of the soil, L_n = 4 - 2 = 2 m below
  // the head; σ'_v = 20 + 0.5·20·4 = 60, K_0 = 1 - sin 30° = 0.5,
  // τ_n = tan 30°·0.5·60 = 17.32 kN/m²; F_n = π·1·17.32·2.
  EXPECT_NEAR(e.f_n, kPi * kTan30 * 0.5 * 60 * 2, 1e-9);

  // A casing from 0 to 3 m with n_red 0.5 acts on the shaft below the head
  // only: overlap 1 m of the 2 m, f_red = (2 - 0.5·1)/2 = 0.75.
  pile.d.casing = 1;
  pile.d.casing_top_z = 0, pile.d.casing_bottom_z = 3;
  pile.d.casing_reduction = 0.5;
  const Ergebnis c = Mantel(pile, soil, 0.002, 0.01);
  EXPECT_NEAR(c.f_n, 0.75 * kPi * kTan30 * 0.5 * 60 * 2, 1e-9);
  EXPECT_NEAR(c.r, 105 * kPi * 6, 1e-9);
}

TEST(PfhMantel, LimitsOfTheNegativeSkinFriction) {
  // Head at the top, z_n = 4 m: σ'_v = 20 + 0.5·20·4 = 60, τ_n = 17.32.
  Boden soil({{.t = 30, .qc = 15000, .phi = 30, .gamma = 20, .e = 10000}});
  soil.Fill(1, 20);
  Pfahl pile(1.0, 0, 10);
  pile.d.negative_skin_friction = 1;
  const double tau = kTan30 * 0.5 * 60;
  const struct {
    const char* name;
    int mode;
    double limit;
    int group;
    double tau_cal;
  } cases[] = {
      {"none", 0, 0, 0, tau},
      {"given limit", 2, 10, 0, 10},
      // Mode 1 limits by q_s of the layer (105), above τ_n here.
      {"by skin friction", 1, 0, 0, tau},
      // A group of spacing 1.5 × 1.5 m: σ'_v,max = 20·2.25/π = 14.32 < 60.
      {"pile group", 0, 0, 1, kTan30 * 0.5 * 20 * 2.25 / kPi},
  };
  for (const auto& c : cases) {
    pile.d.neg_friction_limit_mode = c.mode;
    pile.d.neg_friction_limit = c.limit;
    pile.d.pile_group = c.group;
    pile.d.spacing_x = pile.d.spacing_y = 1.5;
    EXPECT_NEAR(Mantel(pile, soil, 0.002, 0.01).f_n, kPi * c.tau_cal * 4, 1e-9) << c.name;
  }
  // Cohesive: τ_n = c_u, limited by the given q_s of the layer: c_u 40,
  // q_s 25 -> 25 over the 4 m above the neutral point.
  Boden clay({{.type = kBindig, .t = 30, .cu = 40, .gamma = 20, .e = 10000}});
  clay.Fill(1, 20);
  clay.p.Schichten[0].Qsk_Grenz = clay.p.Schichten[0].Qsk_Bruch = 25;
  pile.d.resistance_mode = 1;
  pile.d.neg_friction_limit_mode = 1;
  pile.d.pile_group = 0;
  EXPECT_NEAR(Mantel(pile, clay, 0.002, 0.01).f_n, kPi * 25 * 4, 1e-9);
}

TEST(PfhMantel, NoNegativeSkinFriction) {
  Boden soil({{.t = 30, .qc = 15000, .phi = 30, .gamma = 20, .e = 10000}});
  soil.Fill(1, 20);
  Pfahl pile(1.0, 0, 10);
  // Without the switch: the neutral point is the top of the soil whatever
  // the settlements, no negative table.
  std::string out = Written([&](FILE* f) {
    const Ergebnis e = Mantel(pile, soil, 0.002, 0.01, f);
    EXPECT_EQ(e.z_n, 0.0);
    EXPECT_EQ(e.f_n, 0.0);
  });
  EXPECT_EQ(out.find("╬rK╬\\0"), std::string::npos);
  EXPECT_EQ(out.find("Es entsteht keine"), std::string::npos);
  // Equal resistances and no negative skin friction: only the line with s_sg.
  EXPECT_NE(out.find("ê R╬\\s,k╬r(s╬\\sg╬r) = 3298.67 kN"), std::string::npos) << out;
  EXPECT_EQ(out.find("s╬\\sg*╬r) ="), std::string::npos);
  EXPECT_EQ(out.find("Vereinfachend"), std::string::npos);

  // The pile settles as much as the soil: no negative skin friction, said so.
  pile.d.negative_skin_friction = 1;
  out = Written([&](FILE* f) { EXPECT_EQ(Mantel(pile, soil, 0.01, 0.01, f).f_n, 0.0); });
  EXPECT_NE(out.find("Die Setzung des Pfahlkopfes ist größer als die des Bodens."), std::string::npos);
  EXPECT_NE(out.find("ê Es entsteht keine negative Mantelreibung."), std::string::npos);
  // The neutral point above the head (4 m above a head at 5 m).
  Pfahl deep(1.0, 5, 10);
  deep.d.negative_skin_friction = 1;
  out = Written([&](FILE* f) { EXPECT_EQ(Mantel(deep, soil, 0.002, 0.01, f).f_n, 0.0); });
  EXPECT_NE(out.find("Der neutrale Punkt liegt oberhalb vom Pfahlkopf."), std::string::npos);

  // With negative skin friction the two "Vereinfachend" lines replace the
  // line with s_sg*.
  out = Written([&](FILE* f) { EXPECT_GT(Mantel(pile, soil, 0.002, 0.01, f).f_n, 0.0); });
  EXPECT_NE(out.find("Vereinfachend wird angenommen"), std::string::npos);
  EXPECT_NE(out.find("╬rK╬\\0"), std::string::npos);
}

TEST(PfhMantel, LayersWithoutTableValuesAddNothing) {
  // DIN 1054:2005 has no skin friction of driven piles in cohesive soil: the
  // marker -1 of the tables does not enter R_s.
  Boden soil({{.type = kNichtBindig, .t = 4, .qc = 15000}, {.type = kBindig, .t = 30, .cu = 100}});
  Pfahl pile(0.4, 0, 10);
  pile.d.pile_kind = kRammpfahl;
  pile.d.pile_subtype = 2;
  pile.d.resistance_options[1] = 0;
  // Precast table, q_c 15000: 140 kN/m² over 4 m; U = π·0.4.
  const Ergebnis e = Mantel(pile, soil, 0, 0);
  EXPECT_NEAR(e.r, 140 * kPi * 0.4 * 4, 1e-9);
  const std::string out = Written([&](FILE* f) { Mantel(pile, soil, 0, 0, f); });
  EXPECT_NE(out.find("---"), std::string::npos) << out;
}

TEST(PfhMantel, FootnoteCounterStartsAtOne) {
  Boden soil({{.t = 30, .qc = 15000}});
  Pfahl pile(1.0, 0, 8);
  pile.d.casing = 1;
  Set_Pfh_Fussnote(7);
  const std::string out = Written([&](FILE* f) { Mantel(pile, soil, 0, 0, f); });
  // The l_s,eff column takes footnote 1, and the counter moves on to 2.
  EXPECT_NE(out.find("l╬\\s,eff╬/1)"), std::string::npos) << out;
  EXPECT_NE(out.find("1) l╬\\s,eff╬r ¾ l╬\\s╬r zur Berücksichtigung"), std::string::npos) << out;
  EXPECT_EQ(Pfh_Fussnote(), 2);
}

}  // namespace
