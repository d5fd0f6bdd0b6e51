#include "calcrun/lkbettung.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "bexacalc/grbinit.h"
#include "calcrun/calcmsg.h"
#include "itools/olimsg.h"
#include "pfahl1/pfh_erdwiderstand.h"
#include "pfahl1/pfh_lauf.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadnchw.h"
#include "pfahl1/pfh_kollektiv.h"
#include "pfahl1/testing/pfh_chain_testing.h"
#include "stbem/stbfr_15.h"
#include "tarvextr/actions/nchwdata.h"
#include "vank/Stbnw/stbnw2a.h"
#include "vank/bewiter.h"

namespace lkbettung_test {

// A scripted bedding check: the statuses in order, the last one repeated;
// it records the factors tried and what the engine's settings were.
struct Script {
  std::vector<int> statuses;
  std::vector<double> factors;
  std::vector<int> max_iterations;
  std::vector<int> protocol_rows;
  std::vector<double> current;
};

int Scripted(double factor, void* user) {
  auto* s = static_cast<Script*>(user);
  const size_t i = std::min(s->factors.size(), s->statuses.size() - 1);
  s->factors.push_back(factor);
  s->max_iterations.push_back(Grb_Iteration_Options_In_Force().max_iterations);
  s->protocol_rows.push_back(Calc_Protocol_Rows());
  s->current.push_back(Lk_Bewehrungsfaktor());
  return s->statuses[i];
}

Grb_Iteration_Options Engine_Options() {
  Grb_Iteration_Options o{};
  o.max_iterations = 50;
  for (int i = 0; i < 7; ++i) {
    o.tol_displacement[i] = 1e-7;
    o.tol_force[i] = 1e-4;
  }
  return o;
}

TEST(LkBewehrungsfaktor, BisectionBoundedAndSettingsRestored) {
  struct Row {
    const char* name;
    std::vector<int> statuses;
    int steps;
    double factor;
    int outcome;
  };
  const Row rows[] = {
      {"holds at once", {0}, 1, 1.0, kLkSucheGefunden},
      // Not held at 1.0 and 1.5 (lower bound 1.5, factor 2.0), then held:
      // the step halves from 0.25 down to 0.001953125, so the factor is
      // 2 - (0.25 + ... + 0.001953125) = 1.501953125, and at the 11th check
      // the bounds 1.5 and 1.50390625 are closer than 0.005.
      {"not held twice, then held", {1, 1, 0}, 11, 1.501953125, kLkSucheGefunden},
      // Never held: +0.5 per step; the 31st step, taken with 30 behind it,
      // ends the search at 1 + 31 x 0.5.
      {"never held", {1}, 31, 16.5, kLkSucheZuVieleSchritte},
      // Not held 30 times (1.0 ... 15.5), then held at 16.0 with 30 steps
      // behind: upper bound 16, lower 15.5, the step |15.75 - 16| = 0.25 is
      // taken and the search ends at 15.75, a factor not tried.
      {"held after 30 steps", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0},
       31, 15.75, kLkSucheZuVieleSchritte},
      {"analysis fails", {1, -1}, 1, 1.5, kLkSucheFehlgeschlagen},
  };
  for (const Row& row : rows) {
    Reset_All_State();
    Set_Test_Messages(0);  // as in a run: no debug output
    const Grb_Iteration_Options before = Engine_Options();
    Grb_Set_Iteration_Options(&before);
    Script script{row.statuses, {}, {}, {}, {}};
    const Lk_Faktor_Suche found = Search_Lk_Bewehrungsfaktor(1.0, &Scripted, &script);
    EXPECT_EQ(found.steps, row.steps) << row.name;
    EXPECT_DOUBLE_EQ(found.factor, row.factor) << row.name;
    EXPECT_EQ(found.outcome, row.outcome) << row.name;
    EXPECT_EQ(script.factors.front(), 1.0) << row.name;
    EXPECT_EQ(script.max_iterations.front(), 20) << row.name << ": relaxed for the checks";
    EXPECT_EQ(script.protocol_rows.front(), 0) << row.name << ": no protocol rows during the checks";
    EXPECT_EQ(script.current.back(), script.factors.back()) << row.name << ": the current factor is the one tried";
    EXPECT_EQ(std::memcmp(&Grb_Iteration_Options_In_Force(), &before, sizeof before), 0)
        << row.name << ": the engine's settings back";
    EXPECT_EQ(Calc_Protocol_Rows(), 1) << row.name;
  }
  Reset_All_State();
}

TEST(LkBettung, NotAdaptedIsReportedOnceInEachListAndTheFactorKept) {
  struct Row {
    const char* name;
    int kind;
    std::vector<int> statuses;
    int outcome;
    double entry_factor;
  };
  const Row rows[] = {
      {"state II kind, never held", 37, {1}, kLkSucheZuVieleSchritte, 16.5},
      {"other kind, not held", 31, {1}, 1, 1.0},  // the entry's initial factor
      {"other kind, holds", 31, {0}, 0, 1.0},
  };
  for (const Row& row : rows) {
    Reset_All_State();
    Oli_Open_Message_List(1);
    Init_LK2INFO(2);
    Lastkollektiv lk;
    lk.head.number = 3;
    Script script{row.statuses, {}, {}, {}, {}};
    EXPECT_EQ(Adapt_Lk_Bettung(&lk, "NW A", row.kind, 1, nullptr, &Scripted, &script), row.outcome) << row.name;
    const int reported = row.outcome != 0 ? 1 : 0;
    ASSERT_EQ(static_cast<int>(Calc_Messages().size()), reported) << row.name;
    ASSERT_EQ(Oli_Message_Count(1), reported) << row.name;
    if (reported) {
      EXPECT_EQ(Calc_Messages()[0].kind, kCalcFehler) << row.name;
      EXPECT_EQ(Calc_Messages()[0].text,
                "Anpassung der Bettung im LK 3 nicht möglich -> Berechnung mit voller Startbettung!")
          << row.name;
      EXPECT_STREQ(Oli_Get_Message(1, 0), "Anpassung der Bettung in Nachweis 'NW A', LK 3 nicht möglich") << row.name;
    }
    EXPECT_EQ(Bewiter_State().entries[1].bedding_factor, row.entry_factor) << row.name;
    EXPECT_EQ(Lk_Bewehrungsfaktor(), 1.0) << row.name << ": back to 1 after the collective";
  }
  Reset_All_State();
}

// What the member calculation sees of the collective the engine solves: a
// state II collective with its verification's number, kind and type data,
// at the factor the search tries; nothing for another kind; the factor
// also scales the state II sections' variable reinforcement.
struct Seen {
  std::vector<double> factors, scaled;
};
int Seen_Check(double factor, void* user) {
  auto* s = static_cast<Seen*>(user);
  const Zustand2_Kollektiv* lk = Current_Zustand2_Kollektiv();
  s->factors.push_back(lk ? lk->reinforcement_factor : -1.0);
  s->scaled.push_back(Stbnw_Setup_State().factor);
  return factor < 1.6 ? 1 : 0;
}

TEST(LkZustand2, TheStateIICollectiveIsCurrentAtTheSearchsFactor) {
  for (int kind : {37, 31}) {
    Reset_All_State();
    NachweisDaten* data = New_NachweisDaten(kind, 0, 0, nullptr);
    Nachweis* v = Create_Nachweis(0, 2, 2, "NW", 0, data);
    Lastkollektiv lk;
    lk.head.number = 3;
    lk.head.type = kExtr_Accidental;
    lk.verification = v;
    Seen seen;
    {
      const Lk_Zustand2_Guard guard(&lk);
      const Zustand2_Kollektiv* current = Current_Zustand2_Kollektiv();
      if (kind == 31) {
        EXPECT_EQ(current, nullptr);
      } else {
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->number, 3);
        EXPECT_EQ(current->verification, v->head.number);
        EXPECT_EQ(current->kind, 37);
        EXPECT_EQ(current->type_word, kExtr_Accidental);
        ASSERT_NE(current->type_data, nullptr);
        EXPECT_EQ(static_cast<const Stb_Nachweis*>(current->type_data)->code, 37);
        EXPECT_EQ(current->reinforcement_factor, 1.0);
        Search_Lk_Bewehrungsfaktor(1.0, &Seen_Check, &seen);
        // 1.0 and 1.5 do not hold, 2.0 does; then bisected down to 1.6.
        ASSERT_GE(seen.factors.size(), 3u);
        EXPECT_EQ(seen.factors[1], 1.5);
        EXPECT_EQ(seen.factors[2], 2.0);
        EXPECT_EQ(seen.scaled, seen.factors);
        Reset_Lk_Bettung();
        EXPECT_EQ(current->reinforcement_factor, 1.0) << "with the collective's factor";
      }
    }
    EXPECT_EQ(Current_Zustand2_Kollektiv(), nullptr) << kind;
    EXPECT_EQ(Stbnw_Setup_State().factor, 1.0) << kind;
    Free_Nachweis(v);
    Free_NachweisDaten(data);
  }
  Reset_All_State();
}

// A scripted beam for the pile's own bedding check: every point's bedding
// stress is 200 kN/m² against a resistance of 100 whatever the springs, so
// each check lowers the springs once and, the excess unchanged, does not
// hold. The first spring's value is noted at every solve.
std::vector<double> g_first_spring;
std::vector<double> g_x, g_values;
int Spring_Solve(Lastkollektiv*, ClcBexa_Status* st) {
  g_first_spring.push_back(Get_Bettung_Kopie(0)->start.value);
  if (st) *st = {};
  return 1;
}
int Spring_Points(const Lastkollektiv*, Pfh_Lk_Punkte* out) {
  g_x = {0.0, 5.0, 10.0};
  g_values.assign(35 * g_x.size(), 0.0);
  for (size_t k = 0; k < g_x.size(); ++k) g_values[35 * k + kPfhKompBettungX] = 200.0;
  *out = {static_cast<int>(g_x.size()), g_x.data(), g_values.data(), 35};
  return 1;
}

TEST(LkBettung, EachFactorOfTheSearchIsCheckedFromTheStartBedding) {
  Reset_All_State();
  {
    const double head[3] = {0, 0, 0}, foot[3] = {0, 0, 10};
    pfh_testing::PileChain c(1.0, head, foot);
    c.pile.d.bedding_from_soil = 1;
    c.pile.param.din1054_edition = 2;
    c.Build(pfh_testing::Boden({{kNichtBindig, 20.0, 15000.0, 0.0, 30.0, 20.0, 20000.0}}));
    const double z[2] = {0.0, 20.0}, e[2] = {100.0, 100.0};
    Set_Erdwiderstand_Tabelle(2, z, e);
    const Pfh_Lauf_Hooks hooks = {Spring_Solve, nullptr, Spring_Points};
    Set_Pfh_Lauf_Hooks(&hooks);
    g_first_spring.clear();
    Lastkollektiv* lk = Create_Lastkollektiv(kLastkollektiv_Lastfall, 1, 1, "LK");
    const double start = Get_Bettung_Kopie(0)->start.value;
    ASSERT_GT(start, 0.0);
    // Each check solves twice (lowered once, then the excess is unchanged):
    // never held, so 31 factors and 62 solves.
    EXPECT_EQ(Adapt_Lk_Bettung(lk, "NW A", 37, -1, nullptr), kLkSucheZuVieleSchritte);
    ASSERT_EQ(g_first_spring.size(), 62u);
    for (size_t i = 0; i < g_first_spring.size(); i += 2) {
      EXPECT_EQ(g_first_spring[i], start) << "check " << i / 2 + 1 << " starts from the start bedding";
      EXPECT_LT(g_first_spring[i + 1], start) << "check " << i / 2 + 1 << " lowered once";
    }
    EXPECT_EQ(Get_Bettung_Kopie(0)->start.value, start) << "computed with the full start bedding";
    Free_Lastkollektiv(lk);
  }  // the pile chain freed before the state goes
  Reset_All_State();
}

TEST(LkFusslager, HeldUnlessTheCollectivePullsAndPutBackAfterThePass) {
  struct Row {
    const char* name;
    int foot_fixed;
    double N;                // head axial force of the collective's load case (kN)
    double expected[6];
  };
  const Row rows[] = {
      {"compression, held foot", 1, 500.0, {-1, -1, -1, 0, 0, -1}},
      {"tension, held foot", 1, -500.0, {0, 0, -1, 0, 0, -1}},
      {"foot not held", 0, 500.0, {5, 5, 0, 0, 0, 0}},
  };
  const double head[3] = {0, 0, 0}, foot[3] = {0, 0, 10};
  for (const Row& r : rows) {
    Reset_All_State();
    Install_PfhLastfall_Ops();  // head loads of the pile's load cases
    pfh_testing::PileChain chain(0.88, head, foot);
    Current_Pfahl()->foot_fixed = r.foot_fixed;
    BondCond& support = Pfahl_Fuss_Abschnitt()->member->support;
    ASSERT_NE(Pfahl_Fuss_Abschnitt(), Get_Pfahl_Abschnitt()) << "the foot closes the chain";
    support.values[0] = support.values[1] = 5.0;  // springs as given
    const double given[kBeamDofs] = {5.0, 5.0, 0, 0, 0, 0, 0};
    const double n_head[6] = {0, 0, r.N, 0, 0, 0};
    Lastfall* lf = pfh_testing::Add_Lastfall_Mit_Kopflast(kKlasseStaendig, 1, "L", n_head);
    Lastkollektiv* lk = Create_Lastkollektiv(kLastkollektiv_Lastfall, 1, 1, "LK");
    Add_Lastkollektiv_Entry(lk, kLastkollektiv_Lastfall, lf, 1.0, 1.0);
    {
      Fusslager_Guard guard;
      EXPECT_EQ(Apply_Lk_Fusslager(lk), r.foot_fixed) << r.name;
      for (int i = 0; i < 6; ++i) EXPECT_EQ(support.values[i], r.expected[i]) << r.name << " value " << i;
    }
    for (int i = 0; i < kBeamDofs; ++i) EXPECT_EQ(support.values[i], given[i]) << r.name << ": put back, " << i;
    Free_Lastkollektiv(lk);
  }
  Reset_All_State();
}

}  // namespace
