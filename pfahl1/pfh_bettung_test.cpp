#include "pfahl1/pfh_bettung.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "bexacalc/beambond.h"
#include "bexalib/framelink.h"
#include "bexalib/testing/test_chain.h"
#include "itools/message.h"
#include "pfahl1/pfh_abschnitt.h"
#include "pfahl1/testing/pfh_axial_testing.h"
#include "pfahl1/testing/pfh_chain_testing.h"
#include "platform/vukmsg.h"

namespace pfh_bettung_test {

using pfh_testing::Boden;
using pfh_testing::Pfahl;
using pfh_testing::PileChain;

constexpr double kOrigin[3] = {0.0, 0.0, 0.0};
constexpr double kFoot10[3] = {0.0, 0.0, 10.0};

void Set_Es(Boden& soil, double e_top, double e_bottom) {
  soil.p.Schichten[0].Es_Oben = e_top;
  soil.p.Schichten[0].Es_Unten = e_bottom;
}

double Item_Start(const Bettung_Item* b, double L) { return L * b->start.position; }
double Item_End(const Bettung_Item* b, double L) { return L * (1.0 - b->end.position); }

// The bored pile D 1.0 from 0 to 10 m bedded in one layer 0..20 m with
// E_s 20000.
void Build_In_One_Layer(PileChain& c) {
  c.pile.d.bedding_from_soil = 1;
  c.pile.param.din1054_edition = 2;
  Boden soil({{kNichtBindig, 20.0, 15000.0}}, 0.0);
  Set_Es(soil, 20000.0, 20000.0);
  c.Build(soil);
}

TEST(PfahlBettungTest, StiffnessModulusOfOneLayerInPiecesOfTwentyCentimetres) {
  // Bored pile D 1.0 from 0 to 10 m in a layer 0..20 m with E_s 20000:
  // k_s = E_s / D = 20000 kN/m³, spring = k_s·b = 20000 kN/m²; the step is
  // min(0.1·10, 0.2) = 0.2 m, so 10 m become 50 items per direction.
  PileChain c(1.0, kOrigin, kFoot10);
  Build_In_One_Layer(c);
  ASSERT_EQ(Get_BeamBond_Bettung_Count(c.member()), 100);
  EXPECT_EQ(Get_Bettung_Kopie_Count(), 100);
  int per_direction[4] = {};
  for (int i = 0; i < 100; ++i) {
    const Bettung_Item* b = Get_BeamBond_Bettung(c.member(), i);
    ++per_direction[b->type];
    EXPECT_NEAR(Item_End(b, 10.0) - Item_Start(b, 10.0), 0.2, 1e-9);
    EXPECT_DOUBLE_EQ(b->start.value, 20000.0);
    EXPECT_DOUBLE_EQ(b->end.value, 20000.0);
  }
  EXPECT_EQ(per_direction[2], 50);
  EXPECT_EQ(per_direction[3], 50);
  double ks_x = 0, ks_y = 0;
  Get_Bettungsmodul_At(5.0, 1, &ks_x, &ks_y);
  EXPECT_DOUBLE_EQ(ks_x, 20000.0);
  EXPECT_DOUBLE_EQ(ks_y, 20000.0);
  // At the boundary 5.0 m only one item of each direction counts.
  Get_Bettungsmodul_At(5.0, 0, &ks_x, &ks_y);
  EXPECT_DOUBLE_EQ(ks_x, 20000.0);
  Get_Bettungsmodul_At(5.1, 0, &ks_x, &ks_y);
  EXPECT_DOUBLE_EQ(ks_y, 20000.0);
}

TEST(PfahlBettungTest, WideShaftUnderTheEditions) {
  // D 1.5, E_s 20000: from 2005 on k_s = E_s/D, spring k_s·D = 20000;
  // under 1976 D counts at most 1 m: k_s = 20000, spring 20000·1.5 = 30000.
  struct Case {
    int edition;
    double spring;
  } cases[] = {{2, 20000.0}, {1, 20000.0}, {0, 30000.0}};
  for (const Case& k : cases) {
    PileChain c(1.5, kOrigin, kFoot10);
    c.pile.d.bedding_from_soil = 1;
    c.pile.param.din1054_edition = k.edition;
    Boden soil({{kNichtBindig, 20.0, 15000.0}}, 0.0);
  Set_Es(soil, 20000.0, 20000.0);
    c.Build(soil);
    ASSERT_GT(Get_BeamBond_Bettung_Count(c.member()), 0);
    EXPECT_DOUBLE_EQ(Get_BeamBond_Bettung(c.member(), 0)->start.value, k.spring) << k.edition;
  }
}

TEST(PfahlBettungTest, SquareDrivenPileDividesByItsSide) {
  // a = 0.40 m, E_s 20000: k_s = E_s/a = 50000 kN/m³ (50.00 MN/m³, as the
  // protocol prints it), spring k_s·a = 20000 kN/m²; not the equivalent
  // diameter 1.13·a of its axial resistance.
  PileChain c(0.4, kOrigin, kFoot10);
  c.pile.d.pile_kind = kRammpfahl;
  c.pile.d.section_shape = 1;
  c.pile.d.bedding_from_soil = 1;
  c.pile.param.din1054_edition = 2;
  Boden soil({{kNichtBindig, 20.0, 15000.0}}, 0.0);
  Set_Es(soil, 20000.0, 20000.0);
  c.Build(soil);
  ASSERT_GT(Get_BeamBond_Bettung_Count(c.member()), 0);
  EXPECT_NEAR(Get_BeamBond_Bettung(c.member(), 0)->start.value, 20000.0, 1e-6);
  double ks_x = 0, ks_y = 0;
  Get_Bettungsmodul_At(5.0, 1, &ks_x, &ks_y);
  EXPECT_NEAR(ks_x, 50000.0, 1e-6);
  EXPECT_NEAR(ks_y, 50000.0, 1e-6);
}

TEST(PfahlBettungTest, HeadInsideALayerTakesTheModulusAtTheHead) {
  // Layer 0..10 m, E_s 10000 at the top, 30000 at the bottom: 2000 per m.
  // Head at 2 m: 10000 + 2·2000 = 14000; foot at 8 m: 10000 + 8·2000 = 26000.
  const double head[3] = {0.0, 0.0, 2.0}, foot[3] = {0.0, 0.0, 8.0};
  PileChain c(1.0, head, foot);
  c.pile.d.bedding_from_soil = 1;
  Boden soil({{kNichtBindig, 10.0, 15000.0}}, 0.0);
  Set_Es(soil, 10000.0, 30000.0);
  c.Build(soil);
  const int n = Get_BeamBond_Bettung_Count(c.member());
  ASSERT_EQ(n, 60);  // 6 m in 0.2 m items, two directions
  EXPECT_NEAR(Get_BeamBond_Bettung(c.member(), 0)->start.value, 14000.0, 1e-6);
  EXPECT_NEAR(Get_BeamBond_Bettung(c.member(), 29)->end.value, 26000.0, 1e-6);
  double ks_x = 0, ks_y = 0;
  Get_Bettungsmodul_At(3.0, 1, &ks_x, &ks_y);  // level 5 m: 20000
  EXPECT_NEAR(ks_x, 20000.0, 1e-6);

  // With layer_constant the layer keeps its top value at the head.
  c.pile.param.layer_constant = 1;
  c.Build(soil);
  EXPECT_NEAR(Get_BeamBond_Bettung(c.member(), 29)->end.value, 14000.0, 1e-6);
}

TEST(PfahlBettungTest, LayerAboveTheHeadAddsNothing) {
  // Fill 0..3 m above a head at 3 m, then a layer 3..20 m with E_s 5000.
  const double head[3] = {0.0, 0.0, 3.0}, foot[3] = {0.0, 0.0, 13.0};
  PileChain c(1.0, head, foot);
  c.pile.d.bedding_from_soil = 1;
  Boden soil({{kNichtBindig, 3.0, 0.0, 0.0, 30.0, 20.0, 90000.0}, {kNichtBindig, 17.0, 0.0, 0.0, 30.0, 20.0, 5000.0}});
  c.Build(soil);
  ASSERT_EQ(Get_BeamBond_Bettung_Count(c.member()), 100);
  for (int i = 0; i < 100; ++i) EXPECT_DOUBLE_EQ(Get_BeamBond_Bettung(c.member(), i)->start.value, 5000.0);
}

TEST(PfahlBettungTest, ParabolicLawAlongAVerticalPile) {
  // k = k_F·(d/T)^1 with T = 10 m: at 5 m k = 1000·0.5 = 500 kN/m³.
  PileChain c(1.0, kOrigin, kFoot10);
  c.pile.d.bedding_from_soil = 0;
  c.pile.d.bedding_table = 0;
  c.pile.d.bedding_foot = 1000.0;
  c.pile.d.bedding_exponent = 1.0;
  Boden soil({{kNichtBindig, 20.0, 15000.0}}, 0.0);
  Set_Es(soil, 0.0, 0.0);
  c.Build(soil);
  double ks_x = 0, ks_y = 0;
  Get_Bettungsmodul_At(5.0, 1, &ks_x, &ks_y);
  EXPECT_NEAR(ks_x, 500.0, 1e-6);
  EXPECT_NEAR(ks_y, 500.0, 1e-6);
  Get_Bettungsmodul_At(10.0, 0, &ks_x, &ks_y);
  EXPECT_NEAR(ks_x, 1000.0, 1e-6);
}

TEST(PfahlBettungTest, ParabolicLawOnAnInclinedPileStopsAtTheFoot) {
  // Foot (3, 0, 10): axis length sqrt(109) = 10.44 m; the level steps of
  // 1.044 m become axis steps of 1.09 m, which would reach 10.9 m.
  const double foot[3] = {3.0, 0.0, 10.0};
  PileChain c(1.0, kOrigin, foot);
  c.pile.d.bedding_from_soil = 0;
  c.pile.d.bedding_table = 0;
  c.pile.d.bedding_foot = 1000.0;
  c.pile.d.bedding_exponent = 0.0;
  Boden soil({{kNichtBindig, 20.0, 15000.0}}, 0.0);
  Set_Es(soil, 0.0, 0.0);
  c.Build(soil);
  const double L = First_Abschnitt()->length;
  ASSERT_NEAR(L, std::sqrt(109.0), 1e-12);
  double covered = 0.0;
  for (int i = 0; i < Get_BeamBond_Bettung_Count(c.member()); ++i) {
    const Bettung_Item* b = Get_BeamBond_Bettung(c.member(), i);
    EXPECT_LE(Item_End(b, L), L + 1e-9);
    EXPECT_GE(b->end.position, -1e-12);
    if (b->type == 2) covered += Item_End(b, L) - Item_Start(b, L);
  }
  EXPECT_NEAR(covered, L, 1e-6);
}

TEST(PfahlBettungTest, TableStartsAtZeroAboveItsFirstDepthAndEndsAtTheFoot) {
  // Points (2 m, 100), (20 m, 100): the list starts (0, 0) and is cut at the
  // foot (10 m, 100); at 1 m k = 50.
  PileChain c(1.0, kOrigin, kFoot10);
  c.pile.d.bedding_from_soil = 0;
  c.pile.d.bedding_table = 1;
  double depths[2] = {20.0, 2.0}, values[2] = {100.0, 100.0};
  c.pile.d.bedding_count = 2;
  c.pile.d.bedding_depths = depths;
  c.pile.d.bedding_values = values;
  Boden soil({{kNichtBindig, 20.0, 15000.0}}, 0.0);
  Set_Es(soil, 0.0, 0.0);
  c.Build(soil);
  double ks_x = 0, ks_y = 0;
  Get_Bettungsmodul_At(1.0, 1, &ks_x, &ks_y);
  EXPECT_NEAR(ks_x, 50.0, 1e-9);
  Get_Bettungsmodul_At(9.9, 1, &ks_x, &ks_y);
  EXPECT_NEAR(ks_y, 100.0, 1e-9);
  const double L = 10.0;
  const Bettung_Item* last = Get_BeamBond_Bettung(c.member(), Get_BeamBond_Bettung_Count(c.member()) - 1);
  EXPECT_NEAR(Item_End(last, L), L, 1e-9);
  c.pile.d.bedding_count = 0;  // the arrays are the test's
  c.pile.d.bedding_depths = c.pile.d.bedding_values = nullptr;
  Copy_Pfahl(Current_Pfahl(), &c.pile.d);
}

TEST(PfahlBettungTest, IntervalPiecesAndNegativeValues) {
  // Section of 1 m (step 0.1): 1 m gives 10 items; 0.25 m with step 0.2 gives
  // int(1.25 + 0.5) = 1 item; two negative values give none.
  const double foot[3] = {0.0, 0.0, 1.0};
  PileChain c(1.0, kOrigin, foot);
  Attach_BeamBond(New_BeamBond(c.member(), 1), c.member());
  Define_Bettung_Intervall(2, 0.0, 1.0, 10.0, 10.0, 0.1);
  EXPECT_EQ(Get_BeamBond_Bettung_Count(c.member()), 10);
  Define_Bettung_Intervall(2, 0.0, 0.25, 10.0, 10.0, 0.2);
  EXPECT_EQ(Get_BeamBond_Bettung_Count(c.member()), 11);
  Define_Bettung_Intervall(3, 0.0, 1.0, -5.0, -1.0, 0.1);
  EXPECT_EQ(Get_BeamBond_Bettung_Count(c.member()), 11);
  // A run from -10 to +10 in two pieces keeps only its second half, from 0 to 10.
  Define_Bettung_Intervall(3, 0.0, 1.0, -10.0, 10.0, 0.5);
  ASSERT_EQ(Get_BeamBond_Bettung_Count(c.member()), 12);
  EXPECT_DOUBLE_EQ(Get_BeamBond_Bettung(c.member(), 11)->start.value, 0.0);
  EXPECT_DOUBLE_EQ(Get_BeamBond_Bettung(c.member(), 11)->start.position, 0.5);
  EXPECT_DOUBLE_EQ(Get_BeamBond_Bettung(c.member(), 11)->end.value, 10.0);
}

TEST(PfahlBettungTest, TooLittleEmbedmentWarns) {
  // The soil begins below the foot: nothing is bedded.
  PileChain c(1.0, kOrigin, kFoot10);
  c.pile.d.bedding_from_soil = 1;
  Boden soil({{kNichtBindig, 20.0, 15000.0}}, 12.0);
  Set_Es(soil, 20000.0, 20000.0);
  c.Build(soil);
  EXPECT_EQ(Get_BeamBond_Bettung_Count(c.member()), 0);
  ASSERT_FALSE(Shown_Message_Boxes().empty());
  EXPECT_NE(Shown_Message_Boxes().back().lines.at(0).find("nicht ausreichend gebettet"), std::string::npos);
}

TEST(PfahlBettungTest, HeadAndFootConditions) {
  PileChain c(1.0, kOrigin, kFoot10);
  c.pile.d.head_support[0] = -1;  // shear in x fixed
  c.pile.d.head_support[3] = 1;   // moment about y on a spring
  c.pile.d.head_spring[3] = 5000.0;
  c.pile.d.foot_fixed = 1;
  Set_Pfahl_Lager(&c.pile.d);
  const BondCond& head = First_Abschnitt()->member->support;
  EXPECT_EQ(head.type, 1);
  EXPECT_DOUBLE_EQ(head.values[1], -1.0);
  EXPECT_DOUBLE_EQ(head.values[0], 0.0);
  EXPECT_DOUBLE_EQ(head.values[3], 5000.0);
  const BondCond& foot = First_Abschnitt()->next->member->support;
  for (int slot : {0, 1, 2, 5}) EXPECT_DOUBLE_EQ(foot.values[slot], -1.0) << slot;
  EXPECT_DOUBLE_EQ(foot.values[3], 0.0);
}

TEST(PfahlBettungTest, SystemDirectionAndAxisLevels) {
  PileChain c(1.0, kOrigin, kFoot10);
  double v[3];
  EXPECT_EQ(Get_Pfahl_Systemrichtung(v), 2) << "the frame's start setting";
  Set_Systemrichtung(&c.pile.d);
  EXPECT_EQ(Get_Pfahl_Systemrichtung(v), 3);
  EXPECT_EQ(v[0], 0.0);
  EXPECT_EQ(v[2], -1.0);
  // Inclined towards +x, d = (1, 0, 10), L = √101: the weight (in the load
  // library's X, Y, Z = across y, across x, against the axis) pulls across
  // the axis towards -x with sin α = 1/√101 and along it towards the foot
  // with cos α = 10/√101 (so g3 < 0 like the vertical pile's).
  c.pile.d.foot[0] = 1.0;
  Set_Systemrichtung(&c.pile.d);
  Get_Pfahl_Systemrichtung(v);
  EXPECT_EQ(v[0], 0.0);
  EXPECT_NEAR(v[1], -1.0 / std::sqrt(101.0), 1e-15);
  EXPECT_NEAR(v[2], -10.0 / std::sqrt(101.0), 1e-15);
  // Through the frame's link the setting lands in the frame's record.
  static int mode = 0;
  static double stored[3] = {};
  Frame_Link link{};
  link.get_self_weight = [](double d[3]) {
    for (int i = 0; i < 3; ++i) d[i] = stored[i];
    return mode;
  };
  link.set_self_weight = [](int m, const double d[3]) {
    mode = m;
    for (int i = 0; i < 3; ++i) stored[i] = d[i];
  };
  Set_Frame_Link(&link);
  c.pile.d.foot[0] = 0.0;
  c.pile.d.foot[1] = -3.0;
  c.pile.d.foot[2] = 4.0;
  Set_Systemrichtung(&c.pile.d);
  EXPECT_EQ(mode, 3);
  EXPECT_NEAR(stored[0], 0.6, 1e-15);
  EXPECT_NEAR(stored[1], 0.0, 1e-15);
  EXPECT_NEAR(stored[2], -0.8, 1e-15);
  EXPECT_EQ(Get_Pfahl_Systemrichtung(v), 3);
  EXPECT_NEAR(v[0], 0.6, 1e-15);
  Set_Frame_Link(nullptr);
  c.pile.d.foot[0] = 1.0;
  c.pile.d.foot[1] = 0.0;
  c.pile.d.foot[2] = 10.0;
  // Axis (0,0,0)-(1,0,10): level 5 is reached at t = sqrt(0.25 + 25).
  c.Make_Current();
  EXPECT_NEAR(Get_Pfahlachse_Abstand(5.0), std::sqrt(25.25), 1e-12);
  EXPECT_NEAR(Get_Pfahlachse_Abstand(-2.0), -std::sqrt(0.04 + 4.0), 1e-12);
  EXPECT_NEAR(Get_Pfahlachse_Hoehe(std::sqrt(25.25)), 5.0, 1e-12);
}

int g_state_bits = 0;
int g_redraw = 99;

TEST(PfahlBettungTest, SystemUpdateRenumbersAndMarksOnlyWhenAsked) {
  PileChain c(1.0, kOrigin, kFoot10);
  Frame_Link link{};
  link.set_model_state = [](int bits) { g_state_bits |= bits; };
  link.request_redraw = [](int part) { g_redraw = part; };
  Set_Frame_Link(&link);
  g_state_bits = 0;
  g_redraw = 99;
  Update_Pfahl_System(0);
  EXPECT_DOUBLE_EQ(Abschnitt_Total_Length(), 10.0);
  EXPECT_EQ(g_state_bits, 0);
  Update_Pfahl_System(1);
  EXPECT_EQ(g_state_bits, kModelResultsStale | kModelSystemChanged);
  EXPECT_EQ(g_redraw, kRedrawAll);
  Set_Frame_Link(nullptr);
}

TEST(PfahlBettungTest, RestoreBringsBackTheAttachmentsValues) {
  PileChain c(1.0, kOrigin, kFoot10);
  c.pile.d.bedding_from_soil = 1;
  Boden soil({{kNichtBindig, 20.0, 15000.0}}, 0.0);
  Set_Es(soil, 20000.0, 20000.0);
  c.Build(soil);
  Get_Bettung_Kopie(0)->start.value = 1.0;
  Get_Bettung_Kopie(99)->end.value = 2.0;
  EXPECT_EQ(Get_Bettung_Kopie(100), nullptr);
  Restore_Bettung();
  EXPECT_DOUBLE_EQ(Get_Bettung_Kopie(0)->start.value, 20000.0);
  EXPECT_DOUBLE_EQ(Get_Bettung_Kopie(99)->end.value, 20000.0);
}

TEST(PfahlBettungTest, ModuliFollowEveryChangeOfTheBeddingAndThePile) {
  // One layer E_s 20000 under a D 1.0 pile: 20000 kN/m³ at 5.1 m in both
  // directions; item 25 (against x) and item 75 (against y) span 5.0..5.2 m.
  PileChain c(1.0, kOrigin, kFoot10);
  Build_In_One_Layer(c);
  for (int i : {25, 75}) {
    const Bettung_Item* b = Get_Bettung_Kopie(i);
    ASSERT_EQ(b->type, i == 25 ? 2 : 3);
    ASSERT_NEAR(Item_Start(b, 10.0), 5.0, 1e-9);
    ASSERT_NEAR(Item_End(b, 10.0), 5.2, 1e-9);
  }
  const auto ks = [](double t) {
    std::pair<double, double> k{};
    Get_Bettungsmodul_At(t, 0, &k.first, &k.second);
    return k;
  };
  using K = std::pair<double, double>;
  EXPECT_EQ(ks(5.1), K(20000.0, 20000.0));
  // Raised in the working copy at its start only: halfway between 30000
  // and 20000 at 5.1 m.
  Get_Bettung_Kopie(25)->start.value = 30000.0;
  EXPECT_NEAR(ks(5.1).first, 25000.0, 1e-6);
  EXPECT_EQ(ks(5.1).second, 20000.0);
  // Copied back from the attachment, as every collective begins.
  Restore_Bettung();
  EXPECT_EQ(ks(5.1), K(20000.0, 20000.0));
  // The attachment itself changed, then restored or saved.
  Bettung_Item* own = Get_BeamBond_Bettung(c.member(), 75);
  own->start.value = own->end.value = 8000.0;
  Restore_Bettung();
  EXPECT_EQ(ks(5.1), K(20000.0, 8000.0));
  own->start.value = own->end.value = 4000.0;
  Save_Bettung();
  EXPECT_EQ(ks(5.1), K(20000.0, 4000.0));
  // A wider shaft spreads the same springs: k_s = spring / D.
  c.pile.d.shaft_diameter = 2.0;
  c.Make_Current();
  EXPECT_EQ(ks(5.1), K(10000.0, 2000.0));
  // A longer section moves the items: at 2 x 5.1 m lie the same items.
  Get_Pfahl_Abschnitt()->length = 20.0;
  EXPECT_EQ(ks(10.2), K(10000.0, 2000.0));
  EXPECT_EQ(ks(5.1), K(10000.0, 10000.0));
}

}  // namespace

namespace pfh_bettung_test {

std::vector<std::pair<int, double>> g_added;
int g_freed = 0;

TEST(PfahlDetailpunkt, LevelBecomesTheOnlyDetailPointOfTheFrame) {
  // Inclined pile head (0,0,0), foot (3,0,4): level 2 lies 2.5 m along the axis.
  const double foot[3] = {3.0, 0.0, 4.0};
  PileChain c(1.0, kOrigin, foot);
  g_added.clear();
  g_freed = 0;
  const Pfh_Detailpunkt_Hooks hooks = {[] { ++g_freed; },
                                       [](int member, int, double d) { g_added.push_back({member, d}); }};
  Set_Pfh_Detailpunkt_Hooks(&hooks);
  Set_Detailpunkt(7.0);  // a first point, replaced below
  Set_Detailpunkt(2.0);
  const PfhParam* p = Current_PfhParam();
  ASSERT_EQ(p->detail_count, 1);
  EXPECT_NEAR(p->detail_points[0][0], 2.5, 1e-12);
  EXPECT_EQ(p->detail_points[0][1], 2.0);
  EXPECT_EQ(g_freed, 2);
  ASSERT_EQ(g_added.size(), 2u);
  EXPECT_EQ(g_added[1].first, 1);
  EXPECT_NEAR(g_added[1].second, 2.5, 1e-12);
}

}  // namespace
