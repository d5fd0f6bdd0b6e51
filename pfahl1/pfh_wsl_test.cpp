#include "pfahl1/pfh_wsl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "itools/olimsg.h"
#include "pfahl1/pfh_hinweis_hooks.h"
#include "pfahl1/pfh_lfstr.h"
#include "pfahl1/pfh_negmantel.h"
#include "pfahl1/testing/pfh_axial_testing.h"
#include "platform/testing/test_files.h"
#include "tarvextr/actions/einwirk.h"

namespace pfh_wsl_test {

using pfh_testing::Boden;
using pfh_testing::Pfahl;
using testing_files::Written;

constexpr double kPi = 3.141592653589793;

std::vector<double> S(const PfhWiderstandsLinie& l) { return std::vector<double>(l.s, l.s + l.count); }
std::vector<double> R(const PfhWiderstandsLinie& l) { return std::vector<double>(l.r, l.r + l.count); }

void Expect_Line(const char* name, const PfhWiderstandsLinie& line, const std::vector<double>& s,
                 const std::vector<double>& r, double tol_r) {
  ASSERT_EQ(line.count, static_cast<int>(s.size())) << name;
  for (int k = 0; k < line.count; ++k) {
    EXPECT_NEAR(line.s[k], s[static_cast<size_t>(k)], 1e-6) << name << " s, point " << k;
    EXPECT_NEAR(line.r[k], r[static_cast<size_t>(k)], tol_r) << name << " R, point " << k;
  }
}

// Bored pile D 1.0 from the top of the soil to 10 m in one non-cohesive
// layer (q_c 15000, 20 m), EA-Pfähle 2012, f = 0.
//   A_b = π/4 = 0.785398 m²; q_b = 1050, 1350, 3000 kN/m² at s/D 0.02,
//   0.03, 0.10 -> R_b = 824.67, 1060.29, 2356.19 kN.
//   q_s = 105 kN/m² at both settlements; A_s = π·1.0·10 = 31.416 m² ->
//   R_s = 3298.67 kN = R1 = R2, so s_sg = (0.5·3.29867 + 0.5) cm = 2.1493 cm.
//   Compression line: at 0.02 the shaft gives 3298.67·0.02/0.021493 =
//   3069.48 -> 3894.15; at 0.021493 the base gives 824.67 + 0.1493·235.62 =
//   859.86 -> 4158.53; at 0.03: 1060.29 + 3298.67 = 4358.96; at 0.10:
//   2356.19 + 3298.67 = 5654.87.
TEST(PfhWsl, BoredPileInOneSandLayer) {
  Boden soil({{.type = kNichtBindig, .t = 20, .qc = 15000}});
  Pfahl pile;
  EXPECT_EQ(Calc_Axialer_Widerstand(nullptr, -1, &pile.param, &pile.d, &soil.p), 0);
  const PfhAxialWiderstand* a = Pfh_Axial_Widerstand();
  const double s_sg = (0.5 * 3298.672286 / 1000 + 0.5) / 100;
  Expect_Line("base", a->base, {0, 0.02, 0.03, 0.10}, {0, 824.67, 1060.29, 2356.19}, 0.005);
  Expect_Line("shaft", a->shaft, {0, s_sg, 0.10}, {0, 3298.67, 3298.67}, 0.005);
  EXPECT_NEAR(s_sg, 0.021493, 5e-7);
  Expect_Line("compression", a->compression, {0, 0.02, s_sg, 0.03, 0.10}, {0, 3894.15, 4158.53, 4358.96, 5654.87},
              0.005);
  // The tension line: 1.3·s_sg, reduction 1.
  Expect_Line("tension", a->tension, {0, 1.3 * s_sg, 0.10}, {0, 3298.67, 3298.67}, 0.005);
  EXPECT_EQ(a->companions, 0);

  // Look-ups on these lines.
  EXPECT_NEAR(Get_Setzung_Axiallast(3894.15), 0.02, 1e-6);
  EXPECT_NEAR(Get_Mantelreibung_Axiallast(3894.15), 3069.48, 0.01);
  EXPECT_NEAR(Get_Max_Mantelwiderstand(0), 3298.67, 0.005);
  EXPECT_NEAR(Get_Max_Mantelwiderstand(1), 3298.67, 0.005);
  // A pull: the whole pull on the shaft up to the tension resistance; its
  // settlement lies before the first point of the tension line, extended
  // along the first segment: -100 / 3298.67 · 1.3·s_sg.
  EXPECT_EQ(Get_Mantelreibung_Axiallast(-500), -500.0);
  EXPECT_NEAR(Get_Mantelreibung_Axiallast(-5000), -3298.67, 0.005);
  EXPECT_NEAR(Get_Setzung_Axiallast(-100), -100 / 3298.672286 * 1.3 * s_sg, 1e-9);
}

TEST(PfhWsl, TensionReductionAndNoLineWithoutResistance) {
  // The table values of a pulled pile are reduced; given values are not.
  Boden soil({{.type = kNichtBindig, .t = 20, .qc = 15000}});
  Pfahl pile;
  pile.d.tension_reduction = 0.5;
  Calc_Axialer_Widerstand(nullptr, -1, &pile.param, &pile.d, &soil.p);
  EXPECT_NEAR(Get_Max_Mantelwiderstand(1), 0.5 * 3298.67, 0.005);
  EXPECT_NEAR(Get_Max_Mantelwiderstand(0), 3298.67, 0.005);

  // A layer below the tables' limits gives neither base nor skin.
  Boden weak({{.type = kNichtBindig, .t = 20, .qc = 5000}});
  EXPECT_EQ(Calc_Axialer_Widerstand(nullptr, -1, &pile.param, &pile.d, &weak.p), 1);
  EXPECT_EQ(Pfh_Axial_Widerstand()->compression.count, 0);
  EXPECT_EQ(Get_Setzung_Axiallast(100), 0.0);
}

TEST(PfhWsl, MicroPileHasOnlyTheShaftLine) {
  Boden soil({{.type = kNichtBindig, .t = 20, .qc = 15000}});
  Pfahl pile(0.2);
  pile.d.pile_kind = kMikropfahl;
  Calc_Axialer_Widerstand(nullptr, -1, &pile.param, &pile.d, &soil.p);
  const PfhAxialWiderstand* a = Pfh_Axial_Widerstand();
  EXPECT_EQ(a->base.count, 0);
  // Micro pile table, q_c 15000: 215 kN/m²; R_s = 215·π·0.2·10.
  const double r_s = 215 * kPi * 0.2 * 10;
  EXPECT_EQ(S(a->compression), S(a->shaft));
  EXPECT_EQ(R(a->compression), R(a->shaft));
  EXPECT_NEAR(a->shaft.r[2], r_s, 1e-6);
}

TEST(PfhWsl, LimitSettlementOfTheShaft) {
  // R1 = R2: 0.5·R2[MN] + 0.5 cm, at most 3 cm. Foot at 19 m: R_s = 105·π·19
  // = 6267.5 kN -> 3.63 cm, capped to 3 cm.
  Boden soil({{.type = kNichtBindig, .t = 40, .qc = 15000}});
  Pfahl pile(1.0, 0, 19);
  Calc_Axialer_Widerstand(nullptr, -1, &pile.param, &pile.d, &soil.p);
  EXPECT_NEAR(Pfh_Axial_Widerstand()->shaft.s[1], 0.03, 1e-12);
  // R1 != R2 (precast driven pile, EA 2007, f = 1: q_s 90 and 125 kN/m²,
  // square 0.35 m: U_s = 1.4 m, 10 m): R1 = 1260, R2 = 1750 kN -> s_sg =
  // 0.5·1.26 cm = 0.63 cm (at most 1 cm).
  Pfahl driven(0.35);
  driven.d.pile_kind = kRammpfahl;
  driven.d.pile_subtype = 2;
  driven.d.section_shape = 1;
  driven.d.resistance_options[1] = 1;
  driven.d.interpolation_factor = 1;
  Calc_Axialer_Widerstand(nullptr, -1, &driven.param, &driven.d, &soil.p);
  const PfhWiderstandsLinie& shaft = Pfh_Axial_Widerstand()->shaft;
  ASSERT_EQ(shaft.count, 3);
  EXPECT_NEAR(shaft.r[1], 1260, 1e-6);
  EXPECT_NEAR(shaft.r[2], 1750, 1e-6);
  EXPECT_NEAR(shaft.s[1], 0.0063, 1e-12);
  // D_eq = 1.13·0.35 = 0.3955 m: s_g = 0.03955 m.
  EXPECT_NEAR(shaft.s[2], 0.03955, 1e-12);
}

TEST(PfhWsl, TorsionLineAboutTheShaftRadius) {
  // M_T = R_s·r and rotation = s·180/(π·r) with r = shaft_diameter/2. For a
  // square driven pile a = 0.35 m that is a/2 = 0.175 m: the friction on
  // each face acts at half the edge from the axis (R_s is formed with the
  // perimeter 4a), not at half the equivalent diameter 1.13·a.
  Boden soil({{.type = kNichtBindig, .t = 40, .qc = 15000}});
  Pfahl pile(0.35);
  pile.d.pile_kind = kRammpfahl;
  pile.d.pile_subtype = 2;
  pile.d.section_shape = 1;
  pile.d.torsion = 1;
  Calc_Axialer_Widerstand(nullptr, -1, &pile.param, &pile.d, &soil.p);
  const PfhAxialWiderstand* a = Pfh_Axial_Widerstand();
  const double r = 0.175;
  ASSERT_GT(a->shaft.count, 1);
  ASSERT_EQ(a->torsion.count, a->shaft.count);
  for (int k = 0; k < a->shaft.count; ++k) {
    EXPECT_NEAR(a->torsion.r[k], a->shaft.r[k] * r, 1e-9) << k;
    EXPECT_NEAR(a->torsion.s[k], a->shaft.s[k] * 180 / (kPi * r), 1e-9) << k;
  }
  // A shaft without diameter gives no torsion line rather than a division
  // by zero.
  pile.d.shaft_diameter = 0;
  Calc_Axialer_Widerstand(nullptr, -1, &pile.param, &pile.d, &soil.p);
  EXPECT_EQ(Pfh_Axial_Widerstand()->torsion.count, 0);
}

TEST(PfhWsl, PunchingIntoAWeakLayerBelowTheFoot) {
  // Foot at 10 m, 1 m above a soft layer (q_c 5000 < 7500): punching risk.
  // Punching body to the top of the soft layer with φ 30°: D_st = 1 + 2·1·
  // tan 30° = 2.1547 m. The soft layer has no base values (q_c < 7500), so
  // R_p = 0 < R_b and the base line is replaced by an empty one.
  Boden soil({{.type = kNichtBindig, .t = 11, .qc = 15000}, {.type = kNichtBindig, .t = 10, .qc = 5000}});
  Pfahl pile;
  static int hints = 0;
  hints = 0;
  Pfh_Axial_Hinweis_Hooks()->durchstanzen = [](FILE*, const BodenProfil*, const PfahlDaten*) { ++hints; };
  EXPECT_EQ(Check_Durchstanzgefahr(nullptr, &soil.p, &pile.d), 1);
  EXPECT_EQ(hints, 1);
  Calc_Axialer_Widerstand(nullptr, -1, &pile.param, &pile.d, &soil.p);
  EXPECT_EQ(Pfh_Axial_Widerstand()->base.count, 0);
  EXPECT_EQ(hints, 2);
  // With the report the hint shows once, not once per pass.
  Written([&](FILE* f) { Calc_Axialer_Widerstand(f, 1, &pile.param, &pile.d, &soil.p); });
  EXPECT_EQ(hints, 3);
  EXPECT_NE(Pfh_Axial_Hinweis_Hooks()->durchstanzen, nullptr);

  // A stronger layer below (q_c 25000) has the larger base resistance: no
  // risk, the base line stays.
  soil.p.Schichten[1].Qc = 25000;
  EXPECT_EQ(Check_Durchstanzgefahr(nullptr, &soil.p, &pile.d), 0);
  // Far enough above the soft layer (3 m >= 3·D and >= 1.5 m): no risk.
  soil.p.Schichten[1].Qc = 5000;
  soil.p.Schichten[0].Schichtdicke = 13;
  EXPECT_EQ(Check_Durchstanzgefahr(nullptr, &soil.p, &pile.d), 0);
  Calc_Axialer_Widerstand(nullptr, -1, &pile.param, &pile.d, &soil.p);
  EXPECT_EQ(Pfh_Axial_Widerstand()->base.count, 4);
}

TEST(PfhWsl, PunchingLayerWithValuesScalesTheBasePoints) {
  // Foot 1 m above a layer of q_c 10000 (its base resistance 31 % below):
  // φ 10° of the foot layer gives D_st = 1 + 2·1·tan 10° = 1.352654 m,
  // A_st = π/4·D_st² = 1.437030 m². Points of the lower layer at s/D_st 0.02,
  // 0.03, 0.10 (EA 2012 lower values, 10000 a third of the way from 7500 to
  // 15000): 550 + 500/3 = 716.67, 700 + 650/3 = 916.67, 1600 + 1400/3 =
  // 2066.67 kN/m², reduced to 75 %; settlements s_i·D/D_st = s/D_st·D.
  // R_p = 0.75·2066.67·1.43703 = 2227.4 kN < R_b = 3000·π/4 = 2356.19 kN:
  // the punching points replace the base points.
  Boden soil({{.type = kNichtBindig, .t = 11, .qc = 15000, .phi = 10},
              {.type = kNichtBindig, .t = 10, .qc = 10000}});
  Pfahl pile;
  Calc_Axialer_Widerstand(nullptr, -1, &pile.param, &pile.d, &soil.p);
  const PfhWiderstandsLinie& base = Pfh_Axial_Widerstand()->base;
  const double d_st = 1 + 2 * std::tan(10 * kPi / 180);
  const double a_st = kPi / 4 * d_st * d_st;
  const double q[] = {0, 550 + 500 / 3.0, 700 + 650 / 3.0, 1600 + 1400 / 3.0};
  const double rel[] = {0, 0.02, 0.03, 0.10};
  ASSERT_EQ(base.count, 4);
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(base.s[k], rel[k], 1e-9) << k;
    EXPECT_NEAR(base.r[k], 0.75 * q[k] * a_st, 1e-6) << k;
  }
  EXPECT_NEAR(base.r[3], 2227.4, 0.1);
  // With φ 30° the punching body spreads to D_st = 2.1547 m and carries
  // more than the base: the base points stay.
  soil.p.Schichten[0].Reibungswinkel = 30;
  Calc_Axialer_Widerstand(nullptr, -1, &pile.param, &pile.d, &soil.p);
  EXPECT_NEAR(Pfh_Axial_Widerstand()->base.r[3], 2356.19, 0.005);
}

TEST(PfhWsl, SoilSettlementSamplesTheShaftLine) {
  // Negative skin friction with a fill: the shaft line is sampled. s_g =
  // 0.1·0.5 = 0.05 m: 2000·0.05 = 100 -> 101 points; D 1.2: 241 points.
  Boden soil({{.type = kNichtBindig, .t = 30, .qc = 15000, .phi = 30, .gamma = 20, .e = 10000}});
  soil.Fill(1, 20);
  const struct {
    double D;
    int n;
  } cases[] = {{0.5, 101}, {1.2, 241}};
  for (const auto& c : cases) {
    Pfahl pile(c.D);
    pile.d.negative_skin_friction = 1;
    EXPECT_EQ(Calc_Axialer_Widerstand(nullptr, -1, &pile.param, &pile.d, &soil.p), 0) << c.D;
    const PfhAxialWiderstand* a = Pfh_Axial_Widerstand();
    EXPECT_EQ(a->shaft.count, c.n) << c.D;
    EXPECT_EQ(a->companions, c.n) << c.D;
    EXPECT_NEAR(a->shaft.s[0], 1e-6, 1e-15) << c.D;
    EXPECT_EQ(a->shaft.r[0], 0.0) << c.D;
    EXPECT_NEAR(a->shaft.s[c.n - 1], 0.1 * c.D, 1e-12) << c.D;
  }
  // Pile of D 0.5: the soil settles 5 m · 20 / 10000 = 0.01 m at the top
  // (limit depth 5 m). Once the head settles more, the shaft line is the
  // one without soil settlement: R_s = 105·π·0.5·10 = 1649.34 kN.
  Pfahl pile(0.5);
  pile.d.negative_skin_friction = 1;
  Calc_Axialer_Widerstand(nullptr, -1, &pile.param, &pile.d, &soil.p);
  const PfhAxialWiderstand* a = Pfh_Axial_Widerstand();
  EXPECT_NEAR(a->shaft.r[100], 105 * kPi * 0.5 * 10, 1e-6);
  EXPECT_EQ(a->e_n[100], 0.0);
  // At a head settlement of 0.005 m the neutral point lies at 2.5 m (soil
  // settles (5 - z)·0.002): positive friction below 2.5 m only, negative
  // above: tan 30°·0.5·σ'_v over 2.5 m with σ'_v = 20 + 0.5·20·2.5 = 45.
  // Point 10 is at 10·0.0005 = 0.005 m.
  EXPECT_NEAR(a->shaft.s[10], 0.005, 1e-12);
  EXPECT_NEAR(a->z_np[10], 2.5, 1e-3);
  EXPECT_NEAR(a->e_n[10], kPi * 0.5 * std::tan(kPi / 6) * 0.5 * 45 * 2.5, 0.5);
}

TEST(PfhWsl, UnusableSoilSettlementGivesNoLine) {
  // Negative skin friction over a layer without a usable compression
  // modulus: an input error, and no resistance line rather than a line that
  // misses the negative skin friction.
  Boden soil({{.type = kNichtBindig, .t = 30, .qc = 15000, .e = 1, .name = "Klei"}});
  soil.Fill(1, 20);
  Pfahl pile;
  pile.d.negative_skin_friction = 1;
  Oli_Open_Message_List(1);
  Oli_Open_Message_List(2);
  int result = 0;
  const std::string out =
      Written([&](FILE* f) { result = Calc_Axialer_Widerstand(f, 1, &pile.param, &pile.d, &soil.p); });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(Pfh_Axial_Widerstand()->compression.count, 0);
  EXPECT_NE(out.find("Schicht 'Klei' ohne brauchbaren"), std::string::npos) << out;
  EXPECT_NE(out.find("Keine sinnvolle Widerstands-Setzungs-Linie ermittelbar."), std::string::npos);
  EXPECT_EQ(Oli_Message_Count(1), 1);
  EXPECT_EQ(Oli_Message_Count(2), 1);
}

}  // namespace
