#include "pfahl1/pfh_schichtwerte.h"

#include <gtest/gtest.h>

#include <vector>

#include "itools/ombu.h"
#include "pfahl1/testing/pfh_axial_testing.h"

namespace pfh_schichtwerte_test {

using pfh_testing::Boden;
using pfh_testing::Pfahl;

struct Punkte {
  double *s = nullptr, *q = nullptr, *eta = nullptr;
  int n = 0;
  ~Punkte() {
    Tool_Free(&s);
    Tool_Free(&q);
    Tool_Free(&eta);
  }
  int Get(const PfahlDaten* pile, const BodenProfil* soil, double D, int i) {
    n = Get_Spitzenwiderstand_Punkte(pile, soil, D, i, &s, &q, &eta);
    return n;
  }
  std::vector<double> S() const { return std::vector<double>(s, s + n); }
  std::vector<double> Q() const { return std::vector<double>(q, q + n); }
};

TEST(PfhSchichtwerte, BoredPileBasePointsFromTheEaTables) {
  // EA-Pfähle 2012, f = 0, q_c 15000, D 1.0: s = 0, 0.02, 0.03, 0.10 m with
  // q_b = 0, 1050, 1350, 3000; an enlarged base takes 75 %: 787.5, 1012.5,
  // 2250. D 1.5 scales the settlements only.
  Boden soil({{.type = kNichtBindig, .t = 20, .qc = 15000}});
  Pfahl pile;
  Punkte p;
  ASSERT_EQ(p.Get(&pile.d, &soil.p, 1.0, 0), 4);
  EXPECT_EQ(p.S(), (std::vector<double>{0, 0.02, 0.03, 0.10}));
  EXPECT_EQ(p.Q(), (std::vector<double>{0, 1050, 1350, 3000}));
  pile.d.enlarged_base = 1;
  ASSERT_EQ(p.Get(&pile.d, &soil.p, 1.5, 0), 4);
  EXPECT_EQ(p.Q(), (std::vector<double>{0, 787.5, 1012.5, 2250}));
  EXPECT_DOUBLE_EQ(p.s[3], 0.15);
  // No reduction in rock: EA 2012 rock q_u 5000 -> 5000 at every point.
  Boden rock({{.type = kFelsig, .t = 20}});
  rock.p.Schichten[0].Qu = 5000;
  ASSERT_EQ(p.Get(&pile.d, &rock.p, 1.0, 0), 4);
  EXPECT_EQ(p.q[3], 5000.0);
}

TEST(PfhSchichtwerte, LayersBelowTheTablesLimits) {
  // q_c 7400 and 7496 (q_c - 7500 rounds to -4) give no base points; their
  // skin friction is 0 unless the low-strength switch is set: then 7496/7500
  // of the first row (55 kN/m²).
  Pfahl pile;
  for (double qc : {7400.0, 7496.0}) {
    Boden soil({{.type = kNichtBindig, .t = 20, .qc = qc}});
    Punkte p;
    EXPECT_EQ(p.Get(&pile.d, &soil.p, 1.0, 0), 0) << qc;
    pile.d.resistance_options[2] = 0;
    EXPECT_EQ(Get_Mantelreibung_Schicht(&pile.d, &soil.p, 0, nullptr, nullptr), 0.0) << qc;
    pile.d.resistance_options[2] = 1;
    EXPECT_DOUBLE_EQ(Get_Mantelreibung_Schicht(&pile.d, &soil.p, 0, nullptr, nullptr), qc / 7500 * 55) << qc;
  }
}

TEST(PfhSchichtwerte, SkinFrictionByPileKind) {
  Boden sand({{.type = kNichtBindig, .t = 20, .qc = 15000}});
  Boden clay({{.type = kBindig, .t = 20, .cu = 150}});
  const struct {
    const char* name;
    int kind, subtype, edition;
    double f;
    const BodenProfil* soil;
    double want, want_star;
  } cases[] = {
      // Precast driven pile, EA 2007, f = 1, q_c 15000: 125 and 90.
      {"precast sand", kRammpfahl, 2, 1, 1, &sand.p, 125, 90},
      {"precast clay lower", kRammpfahl, 2, 2, 0, &clay.p, 40, 35},
      {"Simplex sand", kRammpfahl, 1, 2, 0, &sand.p, 105, 105},
      {"Franki clay upper", kRammpfahl, 4, 2, 1, &clay.p, 70, 70},
      {"driven, other kind", kRammpfahl, 7, 2, 1, &sand.p, 0, 0},
      {"micro sand", kMikropfahl, 2, 2, 0.5, &sand.p, 247.5, 247.5},
      {"bored clay", kBohrpfahl, 2, 2, 0, &clay.p, 50, 50},
      // DIN 1054:2005: bored sand 120 (last row, 15000); precast driven pile
      // in sand 140; a driven pile in clay has no value: -η.
      {"DIN bored", kBohrpfahl, 2, 0, 0, &sand.p, 120, 120},
      {"DIN precast sand", kRammpfahl, 2, 0, 0, &sand.p, 140, 140},
      {"DIN driven clay", kRammpfahl, 2, 0, 0, &clay.p, -1, -1},
      {"DIN Simplex sand", kRammpfahl, 1, 0, 0, &sand.p, -1, -1},
      {"edition 5", kBohrpfahl, 2, 5, 0, &sand.p, -1, -1},
  };
  for (const auto& c : cases) {
    Pfahl pile;
    pile.d.pile_kind = c.kind;
    pile.d.pile_subtype = c.subtype;
    pile.d.resistance_options[1] = c.edition;
    pile.d.interpolation_factor = c.f;
    double star = 0, eta = 0;
    EXPECT_DOUBLE_EQ(Get_Mantelreibung_Schicht(&pile.d, c.soil, 0, &star, &eta), c.want) << c.name;
    EXPECT_DOUBLE_EQ(star, c.want_star) << c.name;
    EXPECT_EQ(eta, 1.0) << c.name;
  }
}

TEST(PfhSchichtwerte, GivenModelFactorsApplyToSteelPilesToo) {
  // A steel driven pile with given model factors takes η_s 0.8 and η_b 0.6
  // as given and never asks its profile: 0.8·(95 and 65) for the precast
  // table at q_c 15000, f = 0; base 0.6·4000 and 0.6·7600 at s/D 0.035 and
  // 0.10.
  Boden sand({{.type = kNichtBindig, .t = 20, .qc = 15000}});
  Pfahl pile(0.5);
  pile.d.pile_kind = kRammpfahl;
  pile.d.pile_subtype = 3;
  pile.d.steel_profile = 1;
  pile.d.model_factors = 1;
  pile.d.eta_s = 0.8;
  pile.d.eta_b = 0.6;
  double star = 0, eta = 0;
  EXPECT_DOUBLE_EQ(Get_Mantelreibung_Schicht(&pile.d, &sand.p, 0, &star, &eta), 0.8 * 95);
  EXPECT_DOUBLE_EQ(star, 0.8 * 65);
  EXPECT_EQ(eta, 0.8);
  Punkte p;
  ASSERT_EQ(p.Get(&pile.d, &sand.p, 0.5, 0), 3);
  EXPECT_EQ(p.S(), (std::vector<double>{0, 0.0175, 0.05}));
  EXPECT_DOUBLE_EQ(p.q[1], 0.6 * 4000);
  EXPECT_DOUBLE_EQ(p.q[2], 0.6 * 7600);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(p.eta[k], 0.6) << k;
}

TEST(PfhSchichtwerte, ValuesGivenPerLayer) {
  Boden soil({{.type = kBindig, .t = 20}});
  BodenSchicht& l = soil.p.Schichten[0];
  l.Qbk[0] = 100, l.Qbk[1] = 200, l.Qbk[2] = 300;
  l.Qsk_Bruch = 40, l.Qsk_Grenz = 50;
  Pfahl pile(2.0);
  pile.d.resistance_mode = 1;
  const struct {
    const char* name;
    int set;
    std::vector<double> s, q;
    double star;
  } cases[] = {
      // Set 0: s/D 0.035 and 0.10 with the first and third value only.
      {"set 0", 0, {0, 0.07, 0.2}, {0, 100, 300}, 40},
      // Set 1: s/D 0.02, 0.03, 0.10; both skin values are the one at the
      // limit settlement.
      {"set 1", 1, {0, 0.04, 0.06, 0.2}, {0, 100, 200, 300}, 50},
      // Set 2: absolute settlements from the given values.
      {"set 2", 2, {0, 0.01, 0.02, 0.05}, {0, 100, 200, 300}, 40},
  };
  pile.d.given_values[1] = 0.01, pile.d.given_values[2] = 0.02, pile.d.given_values[3] = 0.05;
  for (const auto& c : cases) {
    pile.d.base_values_mode = c.set;
    Punkte p;
    p.Get(&pile.d, &soil.p, 2.0, 0);
    EXPECT_EQ(p.S(), c.s) << c.name;
    EXPECT_EQ(p.Q(), c.q) << c.name;
    double star = 0;
    EXPECT_EQ(Get_Mantelreibung_Schicht(&pile.d, &soil.p, 0, &star, nullptr), 50.0) << c.name;
    EXPECT_EQ(star, c.star) << c.name;
  }
  // A line given as a whole has no per-layer values: no points, skin -η.
  pile.d.resistance_mode = 2;
  pile.d.model_factors = 1;
  pile.d.eta_s = 0.9;
  Punkte p;
  EXPECT_EQ(p.Get(&pile.d, &soil.p, 2.0, 0), 0);
  EXPECT_DOUBLE_EQ(Get_Mantelreibung_Schicht(&pile.d, &soil.p, 0, nullptr, nullptr), -0.9);
}

TEST(PfhSchichtwerte, DrivenPileUnderDin2005) {
  // One base point at s = 0: non-cohesive from the driven table (q_c 15000
  // -> 5000), cohesive and rock -1 times the model factor.
  Boden sand({{.type = kNichtBindig, .t = 20, .qc = 15000}});
  Boden clay({{.type = kBindig, .t = 20, .cu = 150}});
  Pfahl pile(0.4);
  pile.d.pile_kind = kRammpfahl;
  pile.d.resistance_options[1] = 0;
  pile.d.model_factors = 1;
  pile.d.eta_b = 0.9;
  Punkte p;
  ASSERT_EQ(p.Get(&pile.d, &sand.p, 0.4, 0), 1);
  EXPECT_EQ(p.s[0], 0.0);
  EXPECT_DOUBLE_EQ(p.q[0], 0.9 * 5000);
  ASSERT_EQ(p.Get(&pile.d, &clay.p, 0.4, 0), 1);
  EXPECT_DOUBLE_EQ(p.q[0], -0.9);
}

TEST(PfhSchichtwerte, MissingProfileOrLayer) {
  Boden soil({{.type = kNichtBindig, .t = 20, .qc = 15000}});
  Pfahl pile;
  double star = 0, eta = 0;
  for (int i : {-1, 1}) {
    EXPECT_EQ(Get_Mantelreibung_Schicht(&pile.d, &soil.p, i, &star, &eta), -1.0) << i;
    EXPECT_EQ(star, -1.0);
    EXPECT_EQ(eta, 1.0);
  }
  EXPECT_EQ(Get_Mantelreibung_Schicht(&pile.d, nullptr, 0, &star, &eta), -1.0);
  // The arrays stay as they were.
  Punkte p;
  EXPECT_EQ(p.Get(&pile.d, &soil.p, 1.0, 3), 0);
  EXPECT_EQ(p.s, nullptr);
  EXPECT_EQ(p.Get(&pile.d, nullptr, 1.0, 0), 0);
  EXPECT_EQ(p.s, nullptr);
}

}  // namespace
