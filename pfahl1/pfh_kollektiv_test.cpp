/*
 * Checks the operations that set the factors of generated load cases in a collective. Each test
 * fills a collective with load cases whose head loads are known, lets one operation run and reads
 * f1 and f2 of the entries back. A scripted solver installed through the run's hooks stands in for
 * the real solution, so a test can both choose the head displacements and count how often a
 * solution was asked for. The script is global and is cleared before each test; the pile chain has
 * to be made current before load cases are generated from it.
 */
#include "pfahl1/pfh_kollektiv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bexacalc/clcbexa.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_lastfaelle.h"
#include "pfahl1/pfh_lauf.h"
#include "pfahl1/testing/pfh_chain_testing.h"
#include "platform/canvas_mouse.h"
#include "platform/events.h"
#include "platform/scripted_user.h"
#include "tarvextr/actions/loadnchw.h"

namespace pfh_kollektiv_test {

using pfh_testing::Add_Lastfall_Mit_Kopflast;
using pfh_testing::PileChain;

constexpr double kOrigin[3] = {0.0, 0.0, 0.0};
constexpr double kFoot10[3] = {0.0, 0.0, 10.0};

// Scripted run: counts solutions and answers with one point whose
// displacements across the axis the test sets.
struct Script {
  // Zero after a call proves that the direction came from the head loads alone.
  int solves = 0;
  double point[35] = {};
  double x = 0.0;
};
Script g_script;

int Solve(Lastkollektiv*, ClcBexa_Status* st) {
  ++g_script.solves;
  if (st) *st = {};
  return 1;
}
// Hands out pointers into g_script, so displacements a test writes into the point are what the
// operation reads after its solution.
int Points(const Lastkollektiv*, Pfh_Lk_Punkte* out) {
  *out = {1, &g_script.x, g_script.point, 35};
  return 1;
}
const Pfh_Lauf_Hooks kHooks = {Solve, nullptr, Points};

// Runs call while the engineer confirms the window that tells of the
// permanent action the program creates.
template <typename Call>
void Confirm_Permanent_Created(Call call) {
  // The script has to be loaded before the call, because the window opens inside it and needs the
  // click.
  Start_Script("sheet \"Keine ständige Einwirkung\"\nclick OK\n", "permanent");
  call();
  while (Vuk_Queued_Events() > 0) Get_Mouse_Event();  // the click's release
  Finish_Script();
}

class PfhCollectiveFactors : public ::testing::Test {
 protected:
  PfhCollectiveFactors() : c(1.0, kOrigin, kFoot10) {}
  void SetUp() override {
    // g_script outlives a test; without this, solutions and displacements of the previous one
    // would carry over.
    g_script = {};
    Init_Pfahl_Startwerte();
    Install_PfhLastfall_Ops();
    c.pile.d.eccentricity_mode = 1;
    c.pile.d.transverse_loading = 1;
    c.pile.d.head_deflection = 0.02;
    // Follows the settings above; a test that changes c.pile later calls it again before it goes
    // on.
    c.Make_Current();
    Set_Pfh_Lauf_Hooks(&kHooks);
    lk = Create_Lastkollektiv(kLastkollektiv_Lastfall, 1, 1, "LK 1");
  }
  void TearDown() override { Free_Lastkollektiv(lk); }
  // A load case with head values {H_x, H_y, N, M_x, M_y, T} in the collective.
  void Add(int action_class, const std::vector<double>& head, double f1, double f2 = 1.0) {
    Lastfall* lf = Add_Lastfall_Mit_Kopflast(action_class, ++number, "L", head.data());
    Add_Lastkollektiv_Entry(lk, kLastkollektiv_Lastfall, lf, f1, f2);
  }
  // The start factor 0.0001 differs from every factor the tests expect, so an entry that an
  // operation failed to set shows up.
  void Add_Generated(Lastfall* lf, double f1 = 0.0001, double f2 = 0.0001) {
    Add_Lastkollektiv_Entry(lk, kLastkollektiv_Lastfall, lf, f1, f2);
  }
  // Finds the entry by the load case it points to, not by position; null when the collective has
  // none for it.
  const Lastkollektiv_Entry* Entry_Of(const Lastfall* lf) {
    for (int i = 0; i < Count_Lastkollektiv_Entries(lk); ++i)
      if (Get_Lastkollektiv_Entry(lk, i)->target == lf) return Get_Lastkollektiv_Entry(lk, i);
    return nullptr;
  }
  void With_Eccentricity_Cases() {
    ASSERT_EQ(Create_Exzentrizitaet_Lastfaelle(), 2);
    Add_Generated(Get_Pfh_Generiert()->exzentr_x);
    Add_Generated(Get_Pfh_Generiert()->exzentr_y);
  }
  PileChain c;
  Lastkollektiv* lk = nullptr;
  int number = 0;
};

TEST_F(PfhCollectiveFactors, CaseEEccentricityFromTheHeadLoads) {
  // N = 1.35·800 + 1.5·300 = 1530, H_x = 1.35·40 + 1.5·20 = 84, M_y = 0:
  // l = M_y - H_x = -84, o = 0, so the direction is (-1, 0) from the sums;
  // e = 0.1 m gives λ_2 = N·e = 153.
  Add(kKlasseStaendig, {40, 0, 800, 0, 0, 0}, 1.35);
  Add(kKlasseVeraenderlich, {20, 0, 300, 0, 0, 0}, 1.5);
  With_Eccentricity_Cases();
  // Start values other than the results show that both outputs are really written.
  double e_x = 9, e_y = 9;
  Set_Exzentrizitaet_Kollektiv(lk, nullptr, &e_x, &e_y);
  const Pfh_Generiert* gen = Get_Pfh_Generiert();
  EXPECT_DOUBLE_EQ(Entry_Of(gen->exzentr_x)->f1, -1.0);
  EXPECT_DOUBLE_EQ(Entry_Of(gen->exzentr_x)->f2, 153.0);
  EXPECT_DOUBLE_EQ(Entry_Of(gen->exzentr_y)->f1, 0.0);
  EXPECT_DOUBLE_EQ(Entry_Of(gen->exzentr_y)->f2, 153.0);
  // Direction times eccentricity: -1 · 0.1 m = -0.1 m.
  EXPECT_DOUBLE_EQ(e_x, -0.1);
  EXPECT_DOUBLE_EQ(e_y, 0.0);
  EXPECT_EQ(g_script.solves, 0);
}

TEST_F(PfhCollectiveFactors, DirectionCases) {
  struct Case {
    const char* name;
    std::vector<double> head;
    double c_1, c_2;  // head displacements of a solution
    int solves;
    double lambda_x, lambda_y, f2;
  } cases[] = {
      // Axial only: (1, 0) without a solution.
      {"axial only", {0, 0, 500, 0, 0, 0}, 0, 0, 0, 1.0, 0.0, 50.0},
      // Tension with a pure x action: s = -1, (-1, 0) -> λ_1 = 1, λ_2 = -100·e.
      {"tension", {10, 0, -100, 0, 0, 0}, 0, 0, 0, 1.0, 0.0, -10.0},
      // H_x and M_y of the same sign with o = 0: from the solution,
      // (-c_1, c_2)/|c| = (-0.6, 0.8).
      {"same sign", {10, 0, 100, 0, 20, 0}, 0.003, 0.004, 1, -0.6, 0.8, 10.0},
      // Solution with no displacement across the axis: (1, 0).
      {"still", {10, 0, 100, 0, 20, 0}, 0, 0, 1, 1.0, 0.0, 10.0},
  };
  // No permanent load case exists yet, so the window has to be confirmed here; the test above adds
  // one first and needs no script.
  Confirm_Permanent_Created([this] { With_Eccentricity_Cases(); });
  const Pfh_Generiert* gen = Get_Pfh_Generiert();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Counted afresh for each row, otherwise the second solved row would see 2.
    g_script.solves = 0;
    g_script.point[kPfhKompVerschiebungX] = k.c_1;
    g_script.point[kPfhKompVerschiebungY] = k.c_2;
    Lastfall* lf = Add_Lastfall_Mit_Kopflast(kKlasseStaendig, 10, "L", k.head.data());
    Add_Lastkollektiv_Entry(lk, kLastkollektiv_Lastfall, lf, 1.0, 1.0);
    // Both outputs are optional, so null is passed. The mode is not asked here, unlike in
    // Set_Exzentrizitaet_Kollektiv.
    Set_Exzentrizitaet_Faktoren(lk, nullptr, nullptr, nullptr);
    EXPECT_EQ(g_script.solves, k.solves);
    EXPECT_NEAR(Entry_Of(gen->exzentr_x)->f1, k.lambda_x, 1e-12);
    EXPECT_NEAR(Entry_Of(gen->exzentr_y)->f1, k.lambda_y, 1e-12);
    EXPECT_NEAR(Entry_Of(gen->exzentr_x)->f2, k.f2, 1e-12);
    // The entry goes before the load case it points to. Left in place, it would also add its head
    // loads to the next row's sums.
    Remove_Lastkollektiv_Entries_Of(lk, lf);
    Delete_Lastfall(Current_Einwirkungen(), lf);
  }
}

TEST_F(PfhCollectiveFactors, WithoutEccentricityCasesNoEccentricity) {
  Add(kKlasseStaendig, {40, 0, 800, 0, 0, 0}, 1.0);
  double e_x = 9, e_y = 9;
  // The collective has head loads but no eccentricity entries, so both outputs must drop from 9 to
  // 0.
  Set_Exzentrizitaet_Faktoren(lk, nullptr, &e_x, &e_y);
  EXPECT_EQ(e_x, 0.0);
  EXPECT_EQ(e_y, 0.0);
  Pfh_Exzentrizitaet_Eintrag entry{5, 5, 1.0, 1.0};
  Init_Exzentrizitaet_Eintrag(&entry);
  EXPECT_EQ(entry.nachweis, -1);
  EXPECT_EQ(entry.kollektiv, -1);
  EXPECT_EQ(entry.e_x, 0.0);
}

TEST_F(PfhCollectiveFactors, TensionTestRoundsToHundredths) {
  struct Case {
    double N;
    // -0.004 rounds to 0.00 and is no tension; -0.006 rounds to -0.01 and is.
    int tensile;
  } cases[] = {{-0.004, 0}, {-0.006, 1}, {-100.0, 1}, {0.0, 0}, {50.0, 0}};
  for (const Case& k : cases) {
    Lastkollektiv* one = Create_Lastkollektiv(kLastkollektiv_Lastfall, 2, 2, "LK");
    // The temporary vector lives until the end of this statement, long enough for the call to read
    // its data.
    Lastfall* lf = Add_Lastfall_Mit_Kopflast(kKlasseStaendig, 10, "L", std::vector<double>{0, 0, k.N, 0, 0, 0}.data());
    Add_Lastkollektiv_Entry(one, kLastkollektiv_Lastfall, lf, 1.0, 1.0);
    EXPECT_EQ(Is_Zug_Lastkollektiv(one), k.tensile) << k.N;
    Free_Lastkollektiv(one);
    Delete_Lastfall(Current_Einwirkungen(), lf);
  }
}

TEST_F(PfhCollectiveFactors, NegativeSkinFrictionLeavesATensileCollective) {
  Confirm_Permanent_Created([] { Create_Enk_Lastfaelle(100.0, 50.0); });
  const Pfh_Generiert* gen = Get_Pfh_Generiert();
  Add(kKlasseStaendig, {0, 0, 200, 0, 0, 0}, 1.0);
  Add_Generated(gen->enk1, 1.0, 1.0);
  Add_Generated(gen->enk2, 1.0, 1.0);
  Adjust_Enk_Lastfall(lk);
  EXPECT_EQ(Entry_Of(gen->enk2)->f1, 1.0);  // compression: unchanged
  // The head loads now sum to 200 - 300 = -100 kN, so the collective turns tensile; only the last
  // entry, enk2, loses its factors.
  Add(kKlasseVeraenderlich, {0, 0, -300, 0, 0, 0}, 1.0);
  Adjust_Enk_Lastfall(lk);
  EXPECT_EQ(Entry_Of(gen->enk1)->f1, 1.0);
  EXPECT_EQ(Entry_Of(gen->enk2)->f1, 0.0);
  EXPECT_EQ(Entry_Of(gen->enk2)->f2, 0.0);
}

TEST_F(PfhCollectiveFactors, SkinFrictionFactorWithoutSkinReaction) {
  Add(kKlasseStaendig, {0, 0, 200, 0, 0, 0}, 1.0);
  // Switched on only while the load case is created; the factor is then set with the option off,
  // which gives f1 = 0.
  c.pile.d.skin_reaction = 1;
  c.Make_Current();
  pfh_testing::Boden soil({{kNichtBindig, 20.0, 15000.0}});
  Create_Mantelreibung_Lastfall(Current_Pfahl(), &soil.p);
  c.pile.d.skin_reaction = 0;
  c.Make_Current();
  const Lastfall* qs = Get_Pfh_Generiert()->mantelreibung;
  ASSERT_NE(qs, nullptr);
  Add_Generated(const_cast<Lastfall*>(qs), 7.0, 7.0);
  Set_Mantelreibung_Faktor(lk);
  EXPECT_EQ(Entry_Of(qs)->f1, 0.0);
  EXPECT_EQ(Entry_Of(qs)->f2, 1.0);
}

TEST_F(PfhCollectiveFactors, ImperfectionFollowsTheDeflection) {
  // V = 100·head_deflection·s = 2 for s = 1.
  c.pile.param.buckling_check = 1;
  // The buckling check has to be on in the current pile before the imperfection load cases are
  // created.
  c.Make_Current();
  ASSERT_EQ(Create_Imperfektion_Lastfaelle(), 2);
  const Pfh_Generiert* gen = Get_Pfh_Generiert();
  Add_Generated(gen->imperfektion_x);
  Add_Generated(gen->imperfektion_y);
  struct Case {
    // For (0.002, 0.002) each share is 2 / √2 = √2. The y factor is expected positive for c_2 =
    // -0.003 too, and a zero deflection gives 0 rather than a division by zero.
    double c_1, c_2, s, x, y;
  } cases[] = {
      {0.002, 0.0, 1.0, 2.0, 0.0},
      {0.002, 0.002, 1.0, std::sqrt(2.0), std::sqrt(2.0)},
      {0.0, -0.003, 1.0, 0.0, 2.0},
      {0.0, 0.0, 0.0, 0.0, 0.0},
  };
  for (const Case& k : cases) {
    Set_Imperfektion_Faktoren(k.c_1, k.c_2, lk, k.s);
    EXPECT_NEAR(Entry_Of(gen->imperfektion_x)->f1, k.x, 1e-12) << k.c_1 << " " << k.c_2;
    EXPECT_NEAR(Entry_Of(gen->imperfektion_y)->f1, k.y, 1e-12) << k.c_1 << " " << k.c_2;
    EXPECT_EQ(Entry_Of(gen->imperfektion_x)->f2, 1.0);
  }
}

}  // namespace
