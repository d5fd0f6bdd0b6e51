#include "pfahl1/pfh_bettungcheck.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "bexacalc/beambond.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_erdwiderstand.h"
#include "pfahl1/pfh_lastfaelle.h"
#include "pfahl1/pfh_lauf.h"
#include "pfahl1/testing/pfh_chain_testing.h"
#include "tarvextr/actions/loadnchw.h"

namespace pfh_bettungcheck_test {

using pfh_testing::PileChain;

constexpr double kOrigin[3] = {0.0, 0.0, 0.0};
constexpr double kFoot10[3] = {0.0, 0.0, 10.0};

// A scripted beam: the pile moves 1 cm sideways everywhere, so the bedding
// stress at each end of an item is its spring value (per metre of width
// 1 m) times 0.01 m; lowering a spring lowers the stress it gives. With
// `fixed_stress` the stress ignores the springs.
struct Script {
  int solves = 0;
  int solver_flags = 0;
  double fixed_stress = 0.0;
  double displacement = 0.0;  // component 1 of every point
  std::vector<double> x, values;
  std::map<const void*, std::pair<double, double>> solved_factors;  // of the first collective solved
};
Script g_script;

int Solve(Lastkollektiv* collective, ClcBexa_Status* st) {
  if (++g_script.solves == 1)
    for (int i = 0; i < Count_Lastkollektiv_Entries(collective); ++i) {
      const Lastkollektiv_Entry* e = Get_Lastkollektiv_Entry(collective, i);
      g_script.solved_factors[e->target] = {e->f1, e->f2};
    }
  if (st) {
    *st = {};
    st->flags = g_script.solver_flags;
  }
  return 1;
}

int Points(const Lastkollektiv*, Pfh_Lk_Punkte* out) {
  Script& s = g_script;
  s.x.clear();
  s.values.clear();
  const double L = 10.0;
  for (int i = 0; i < Get_Bettung_Kopie_Count(); ++i) {
    const Bettung_Item* b = Get_Bettung_Kopie(i);
    if (b->type != 2) continue;
    for (const auto& [x, k] : {std::pair{L * b->start.position, b->start.value},
                              std::pair{L * (1.0 - b->end.position), b->end.value}}) {
      s.x.push_back(x);
      s.values.resize(35 * s.x.size(), 0.0);
      s.values[35 * (s.x.size() - 1) + kPfhKompVerschiebungX] = s.displacement;
      s.values[35 * (s.x.size() - 1) + kPfhKompBettungX] = s.fixed_stress > 0.0 ? s.fixed_stress : 0.01 * k;
    }
  }
  *out = {static_cast<int>(s.x.size()), s.x.data(), s.values.data(), 35};
  return 1;
}
const Pfh_Lauf_Hooks kHooks = {Solve, nullptr, Points};

// Case E bedded in E_s 20000: springs of 20000 kN/m², stress 200 kN/m².
class PfhBeddingCheck : public ::testing::Test {
 protected:
  PfhBeddingCheck() : c(1.0, kOrigin, kFoot10), soil({{kNichtBindig, 20.0, 15000.0, 0.0, 30.0, 20.0, 20000.0}}) {}
  void SetUp() override {
    g_script = {};
    c.pile.d.bedding_from_soil = 1;
    c.pile.param.din1054_edition = 2;
    c.Build(soil);
    Set_Pfh_Lauf_Hooks(&kHooks);
    lk = Create_Lastkollektiv(kLastkollektiv_Lastfall, 1, 1, "LK");
  }
  void TearDown() override { Free_Lastkollektiv(lk); }
  void Resistance(std::vector<double> z, std::vector<double> e) {
    Set_Erdwiderstand_Tabelle(static_cast<int>(z.size()), z.data(), e.data());
  }
  // The item of direction 2 that starts at t.
  const Bettung_Item* Item_At(double t) {
    for (int i = 0; i < Get_Bettung_Kopie_Count(); ++i) {
      const Bettung_Item* b = Get_Bettung_Kopie(i);
      if (b->type == 2 && std::abs(10.0 * b->start.position - t) < 1e-9) return b;
    }
    return nullptr;
  }
  PileChain c;
  pfh_testing::Boden soil;
  Lastkollektiv* lk = nullptr;
};

TEST_F(PfhBeddingCheck, StressBelowTheResistanceSolvesOnce) {
  Resistance({0.0, 20.0}, {300.0, 300.0});
  int n = -1;
  const ClcBexa_Status st = Pfh_Check_CharakBettung2D_LASTKOLLEKTIV(nullptr, lk, nullptr, &n);
  EXPECT_EQ(st.flags, 0);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(g_script.solves, 1);
  for (int i = 0; i < Get_Bettung_Kopie_Count(); ++i) EXPECT_EQ(Get_Bettung_Kopie(i)->start.value, 20000.0);
}

TEST_F(PfhBeddingCheck, OverstressedItemsAreLoweredUntilTheyHold) {
  // Resistance 100 down to 4.9 m, 1000 below. e/q = 0.5 gives (0.5)² = 0.25
  // at an overstressed end; the item 4.8..5.0 has only its start overstressed,
  // so its start gets 0.9·0.25 = 0.225 and the item above ends there too.
  Resistance({0.0, 4.9, 4.9, 20.0}, {100.0, 100.0, 1000.0, 1000.0});
  int n = -1;
  ClcBexa_Status copy{};
  const ClcBexa_Status st = Pfh_Check_CharakBettung2D_LASTKOLLEKTIV(&copy, lk, nullptr, &n);
  EXPECT_EQ(st.flags, 0);
  EXPECT_EQ(copy.flags, 0);
  EXPECT_EQ(n, 2);  // the second solution holds
  const Bettung_Item* top = Item_At(0.0);
  ASSERT_NE(top, nullptr);
  EXPECT_DOUBLE_EQ(top->start.value, 0.25 * 20000.0);
  EXPECT_DOUBLE_EQ(top->end.value, 0.25 * 20000.0);
  const Bettung_Item* above = Item_At(4.6);
  const Bettung_Item* last = Item_At(4.8);
  ASSERT_NE(last, nullptr);
  EXPECT_DOUBLE_EQ(last->start.value, 0.225 * 20000.0);
  EXPECT_DOUBLE_EQ(last->end.value, 20000.0);
  EXPECT_DOUBLE_EQ(above->end.value, 0.225 * 20000.0);
  EXPECT_DOUBLE_EQ(Item_At(5.0)->start.value, 20000.0);
  Restore_Bettung();
  EXPECT_DOUBLE_EQ(Item_At(0.0)->start.value, 20000.0);
}

TEST_F(PfhBeddingCheck, AnExcessThatDoesNotChangeIsNoConvergence) {
  Resistance({0.0, 20.0}, {100.0, 100.0});
  g_script.fixed_stress = 200.0;
  int n = -1;
  const ClcBexa_Status st = Pfh_Check_CharakBettung2D_LASTKOLLEKTIV(nullptr, lk, nullptr, &n);
  EXPECT_EQ(st.flags, kBettungNichtAngepasst);
  EXPECT_EQ(n, 2);
}

TEST_F(PfhBeddingCheck, SolverFailureEndsAtOnce) {
  Resistance({0.0, 20.0}, {100.0, 100.0});
  g_script.solver_flags = 2;
  int n = -1;
  const ClcBexa_Status st = Pfh_Check_CharakBettung2D_LASTKOLLEKTIV(nullptr, lk, nullptr, &n);
  EXPECT_EQ(st.flags, 2);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(Item_At(0.0)->start.value, 20000.0);
}

// A pile the soil cannot hold moves beyond 2000 shaft diameters (here 1 m):
// a failed solution, never "the bedding holds", and nothing is lowered.
TEST_F(PfhBeddingCheck, DisplacementBeyondTheLimitIsAFailedSolution) {
  Resistance({0.0, 20.0}, {300.0, 300.0});
  g_script.displacement = 2000.5;
  int n = -1;
  const ClcBexa_Status st = Pfh_Check_CharakBettung2D_LASTKOLLEKTIV(nullptr, lk, nullptr, &n);
  EXPECT_EQ(st.flags, 2);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(Item_At(0.0)->start.value, 20000.0);
}

// The check solves the characteristic collective: design factors become 1
// (0 where a factor is 0 at three decimals), the negative skin friction
// keeps its own, and the eccentricity follows the characteristic head loads.
// Only LC 1 counts (LC 2's second factor is 0): N = 800, H_x = 40, so l =
// M_y - H_x = -40, o = 0, direction (-1, 0); e = 0.1·D = 0.1 m, λ_2 = N·e =
// 80. In a buckling collective (kind 37) the eccentricity cases stay at 0.
// The collective itself keeps its factors.
TEST_F(PfhBeddingCheck, TheCharacteristicCollectiveIsSolved) {
  Install_PfhLastfall_Ops();
  Current_Pfahl()->eccentricity_mode = 1;
  Resistance({0.0, 20.0}, {300.0, 300.0});
  const auto [g, q] = pfh_testing::Add_Case_E_Lastfaelle();
  Create_Enk_Lastfaelle(10.0, 0.0);
  ASSERT_EQ(Create_Exzentrizitaet_Lastfaelle(), 2);
  const Pfh_Generiert* gen = Get_Pfh_Generiert();
  Add_Lastkollektiv_Entry(lk, kLastkollektiv_Lastfall, g, 1.35, 1.0);
  Add_Lastkollektiv_Entry(lk, kLastkollektiv_Lastfall, q, 1.5, 0.0004);
  Add_Lastkollektiv_Entry(lk, kLastkollektiv_Lastfall, gen->enk1, 0.7, 1.35);
  Add_Lastkollektiv_Entry(lk, kLastkollektiv_Lastfall, gen->exzentr_x, 5.0, 5.0);
  Add_Lastkollektiv_Entry(lk, kLastkollektiv_Lastfall, gen->exzentr_y, 5.0, 5.0);
  using Factors = std::pair<double, double>;
  struct Case {
    int kind;
    Factors x, y;
  };
  for (const Case& k : {Case{31, {-1.0, 80.0}, {0.0, 80.0}}, Case{37, {0.0, 0.0}, {0.0, 0.0}}}) {
    SCOPED_TRACE(k.kind);
    Nachweis* verification = Create_Nachweis(0, 1, 1, "NW", k.kind, nullptr);
    lk->verification = verification;
    g_script.solves = 0;
    g_script.solved_factors.clear();
    Pfh_Check_CharakBettung2D_LASTKOLLEKTIV(nullptr, lk, nullptr, nullptr);
    lk->verification = nullptr;
    Free_Nachweis(verification);
    std::map<const void*, Factors>& f = g_script.solved_factors;
    EXPECT_EQ(f[g], Factors(1.0, 1.0));
    EXPECT_EQ(f[q], Factors(1.0, 0.0));
    EXPECT_EQ(f[gen->enk1], Factors(0.7, 1.35));
    EXPECT_DOUBLE_EQ(f[gen->exzentr_x].first, k.x.first);
    EXPECT_NEAR(f[gen->exzentr_x].second, k.x.second, 1e-9);
    EXPECT_DOUBLE_EQ(f[gen->exzentr_y].first, k.y.first);
    EXPECT_NEAR(f[gen->exzentr_y].second, k.y.second, 1e-9);
    EXPECT_EQ(Get_Lastkollektiv_Entry(lk, 0)->f1, 1.35);
    EXPECT_EQ(Get_Lastkollektiv_Entry(lk, 3)->f1, 5.0);
  }
}

TEST_F(PfhBeddingCheck, ResistanceAtAPositionAboveOrBelowItsLevel) {
  Resistance({0.0, 4.0, 4.0, 20.0}, {0.0, 40.0, 400.0, 560.0});
  EXPECT_DOUBLE_EQ(Get_Erdwiderstand_At_Position(4.0, 0.0, 0), 40.0);
  EXPECT_DOUBLE_EQ(Get_Erdwiderstand_At_Position(4.0, 0.0, 1), 400.0);
  EXPECT_DOUBLE_EQ(Get_Erdwiderstand_At_Position(2.0, 0.0, 1), 20.0);
  EXPECT_DOUBLE_EQ(Get_Erdwiderstand_At_Position(12.0, 0.0, 1), 480.0);
}

}  // namespace
