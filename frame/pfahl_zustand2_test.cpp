// A pile with the buckling check: the engine solves its state II collective
// with the cracked reinforced-concrete section, iterating until the
// stiffness and the deformations agree.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bexacalc/grbinit.h"
#include "bexalib/loadutil.h"
#include "bexalib/sload.h"
#include "bexalib/system0.h"
#include "calcrun/calcmsg.h"
#include "calcrun/clcrun.h"
#include "calcrun/lkcalc.h"
#include "frame/detailpt.h"
#include "frame/framestate.h"
#include "frame/hosthooks.h"
#include "frame/inpdoc.h"
#include "frame/testing/frame_testing.h"
#include "frame/testing/state2_pile.h"
#include "nachweise/nwmanage.h"
#include "outlist/resultwin.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_lfstr.h"
#include "platform/infotext.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/results/resnode.h"
#include "tarvextr/actions/tarvctx.h"
#include "vank/Stbnw/stbnw2a.h"
#include "vank/bewiter.h"
#include "vank/stbnwpkt.h"
#include "vank/vankbeam.h"

namespace pfahl_zustand2_test {

using frame_testing::Calculate_Pile_Document;
using frame_testing::Started_Program;
using frame_testing::State2_Pile_Document;

struct Buckling_Run {
  double head_mm = -1.0;  // head deflection of the buckling collective
  LK2INFO entry{};
  std::vector<std::string> messages;
  std::vector<std::string> rows;  // the calculation's message list
  long consulted = 0;             // the member calculation's section look-ups
  int ok = 0;                     // what the calculation returned
};

// The run with the analysis mode of the state II kinds (3: second-order
// theory with the cracked section; 1: second-order theory alone); set_up
// runs just before the calculation.
Buckling_Run Calculate(const std::string& doc, int analysis, const std::function<void()>& set_up = {}) {
  Reset_All_State();
  Started_Program program;
  Buckling_Run r;
  r.ok = Calculate_Pile_Document(program, doc, analysis, set_up);
  EXPECT_NE(r.ok, -1) << "the document written and loaded";
  r.consulted = Zustand2_Key_Serial();
  if (InfoText* list = Calc_Text(2))
    for (int i = 0; i < nInfoTextRows(list); ++i) {
      int style = 0;
      const char* text = getInfoText(list, i, &style);
      r.rows.push_back(std::to_string(style) + " " + (text ? text : ""));
    }
  for (const ResultNode* n = First_Result_Node(); n; n = n->next) {
    if (n->kind != 1 || n->number != 3) continue;
    for (int row = 0; row < n->rows; ++row) {
      const auto* c = static_cast<const Lastkollektiv*>(n->row_objects[row]);
      if (!c || !c->verification || c->verification->type_id != 37) continue;
      for (int p = 0; p < n->components; ++p) {
        ResultMatrix cell{};
        if (n->extra_values[p] == 0.0 && Get_Result_Node_Cell(n, row, p, &cell) && cell.data)
          r.head_mm = std::hypot(cell.data[1], cell.data[2]);
      }
    }
  }
  for (const LK2INFO& e : Bewiter_State().entries)
    if (e.kind == 37) r.entry = e;
  for (const auto& m : Calc_Messages()) r.messages.push_back(m.text);
  return r;
}

// The cracked pile is softer: its head deflects more than the uncracked
// one's under the same collective (before the collective was handed to the
// member calculation both runs gave the same 21.06 mm). Both iterations
// converge: no status flags, more than one and fewer than the 50 iterations
// of the engine's settings.
TEST(PfahlZustand2, BucklingCollectiveIteratesWithTheCrackedSection) {
  const std::string doc = State2_Pile_Document();
  ASSERT_FALSE(doc.empty());
  const Buckling_Run cracked = Calculate(doc, 3);
  const Buckling_Run uncracked = Calculate(doc, 1);
  Reset_All_State();
  EXPECT_NE(cracked.ok, 0);
  EXPECT_NE(uncracked.ok, 0);
  ASSERT_GT(uncracked.head_mm, 0.0);
  EXPECT_GT(cracked.head_mm, 1.2 * uncracked.head_mm);
  for (const Buckling_Run* r : {&cracked, &uncracked}) {
    EXPECT_EQ(r->entry.set, 1);
    EXPECT_EQ(r->entry.status[0], 0) << "converged, stable";
    EXPECT_LT(r->entry.status[3], 50);
    for (const std::string& m : r->messages)
      EXPECT_EQ(m.find("nichtlinearen Steifigkeiten"), std::string::npos) << m;
  }
  EXPECT_GT(cracked.entry.status[3], uncracked.entry.status[3]) << "the stiffness is iterated as well";
}

// A collective the engine cannot bring to convergence in the one iteration
// allowed, while no section has variable reinforcement: each of the 31
// steps of the reinforcement-factor search (the 31st taken with 30 behind
// it ends the search) would solve it alike. Taking the first solve's
// outcome for the other 30 steps leaves the results, the entry of the
// collective, the messages and the message list as the full solves leave
// them; the member calculation is asked 30 solves' worth less.
// (The sections' strain state is not sought here, which keeps the 30 solves
// cheap.)
TEST(PfahlZustand2, AStepTheFactorCannotChangeIsNotSolvedAgain) {
  const std::string doc = State2_Pile_Document(150.0);
  ASSERT_FALSE(doc.empty());
  auto run = [&](bool repeat) {
    return Calculate(doc, 3, [repeat] {
      Set_Lk_Zustand2_Repeat(repeat);
      Zustand2_Dienste_State().option_word = 1 << 19;
      Grb_Iteration_Options o{};
      Grb_Get_Iteration_Options(&o);
      o.max_iterations = 1;
      Grb_Set_Iteration_Options(&o);
      New_Calc_Texts();
    });
  };
  const Buckling_Run once = run(true);
  const Buckling_Run full = run(false);
  Reset_All_State();
  ASSERT_GT(full.head_mm, 0.0);
  EXPECT_EQ(once.ok, full.ok);
  EXPECT_EQ(once.head_mm, full.head_mm);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(once.entry.status[i], full.entry.status[i]) << i;
  EXPECT_EQ(once.entry.solution_factor, full.entry.solution_factor);
  EXPECT_EQ(once.entry.bedding_factor, full.entry.bedding_factor);
  EXPECT_EQ(once.entry.steps_exceeded, full.entry.steps_exceeded);
  EXPECT_EQ(once.entry.complete, full.entry.complete);
  EXPECT_NE(full.entry.status[0], 0) << "not converged";
  EXPECT_EQ(once.messages, full.messages);
  EXPECT_EQ(once.rows, full.rows);
  ASSERT_GT(once.consulted, 0);
  EXPECT_GT(full.consulted, once.consulted);
  EXPECT_EQ((full.consulted - once.consulted) % 30, 0);
}

// Each verification of the pile holds its own collective numbered 1 (its
// rule group's 1.35 G + 1.50 Q). The safety that the state II verification
// finds for its collective goes to that collective's entry, and to no
// entry of another verification's collective of the same number.
TEST(PfahlZustand2, TheStateIIVerificationFillsItsOwnCollectivesEntry) {
  const std::string doc = State2_Pile_Document();
  ASSERT_FALSE(doc.empty());
  Reset_All_State();
  std::vector<LK2INFO> entries;
  {
    Started_Program program;
    ASSERT_NE(Calculate_Pile_Document(program, doc, 3), 0);
    entries = Bewiter_State().entries;
  }
  Reset_All_State();
  int state2 = 0;
  for (const LK2INFO& e : entries) {
    EXPECT_EQ(e.collective, 1) << e.kind;
    if (e.kind == 37) {
      ++state2;
      EXPECT_LT(e.safety_min, 1e100) << "its safety";
      EXPECT_GT(e.inv_safety_max, 0.0);
    } else {
      EXPECT_EQ(e.safety_min, 1e100) << e.kind;
      EXPECT_EQ(e.inv_safety_max, 0.0) << e.kind;
    }
  }
  EXPECT_EQ(state2, 1);
  EXPECT_GE(entries.size(), 2u) << "another verification's collective 1 beside it";
}

// The state II strain warnings of the window's list "Fehler und Warnungen"
// as the window ends (its end hook runs while the lists are still shown).
std::vector<std::string> g_shown_warnings;
int Keep_Shown_Warnings() {
  g_shown_warnings.clear();
  InfoText* list = Calc_Text(2);
  for (int i = 0; i < nInfoTextRows(list); ++i) {
    const char* text = getInfoText(list, i, nullptr);
    if (text && std::strstr(text, "Der Dehnungszustand konnte")) g_shown_warnings.emplace_back(text);
  }
  return End_Calc_Window_Flags();
}

// The pile's chosen reinforcement (none) kept: its group constant, so no
// pass raises it. (With the group variable the iteration starts the pile,
// whose system came out displaceable, from its first-order requirement,
// and the pile under 600 kN across is designed.)
void Keep_The_Chosen_Reinforcement() {
  if (AbschnittData* d = Get_Abschnitt_Data(First_Abschnitt()))
    for (int i = 0; i < d->querschnitt.group_count; ++i) d->querschnitt.groups[i].variable = 0;
}

// 600 kN across the pile's head in load case 2, its reinforcement kept: the
// strain state of the state II collective cannot be found at many points.
// Calculated a second time in the same program run, the window lists the
// same warnings again.
TEST(PfahlZustand2, ASecondCalculationListsTheWarningsOfTheFirstAgain) {
  const std::string doc = State2_Pile_Document(600.0);
  ASSERT_FALSE(doc.empty());
  Reset_All_State();
  std::vector<std::string> first, second;
  {
    Started_Program program;
    Calculate_Pile_Document(program, doc, 3, [] {
      Calc_Frame_Hooks hooks;
      hooks.results_stale = [] { return (Frame().stale & kStale_Results) ? 1 : 0; };
      hooks.set_results_stale = [] { Frame().stale |= kStale_Results; };
      hooks.detail_points = &Count_Detail_Points_On_Sections;
      hooks.result_windows = &Init_Result_Windows;
      hooks.end_flags = &Keep_Shown_Warnings;
      Set_Calc_Frame_Hooks(hooks);
      Keep_The_Chosen_Reinforcement();
    });
    first = g_shown_warnings;
    Run_Calculation();
    second = g_shown_warnings;
  }
  Reset_All_State();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.front().rfind("NW 2, LK 1/1: Der Dehnungszustand konnte am Abschnitt 1 s/l = ", 0), 0u) << first.front();
  EXPECT_EQ(second.size(), first.size());
  EXPECT_TRUE(second == first) << "the same rows";
}

}  // namespace pfahl_zustand2_test

namespace pfahl_zustand2_test {

struct Point_Requirements {
  std::vector<Stb_Ergebnispunkt> points;
  std::vector<LK2INFO> entries;
  std::vector<std::string> messages;
};

Point_Requirements Calculate_Points(const std::string& doc, const std::function<void()>& set_up = {}) {
  Reset_All_State();
  Point_Requirements r;
  {
    Started_Program program;
    // A collective that fails its strain state fails the run's verdict, not the run.
    EXPECT_NE(Calculate_Pile_Document(program, doc, 3, set_up), -1);
    for (int k = 0; k < Count_Result_Points(); ++k) r.points.push_back(*Get_Result_Point(k));
    r.entries = Bewiter_State().entries;
    for (const auto& m : Calc_Messages()) r.messages.push_back(m.text);
  }
  Reset_All_State();
  return r;
}

// The state II verification books at every point what the reinforcement
// iteration reads: the largest reciprocal safety of the point's collectives
// (one collective here, so 1 / the point's smallest safety) and the
// reinforcement the collective needs.
TEST(PfahlZustand2, TheNonlinearVerificationBooksThePointsRequirements) {
  const Point_Requirements r = Calculate_Points(State2_Pile_Document());
  ASSERT_FALSE(r.points.empty());
  int booked = 0;
  for (const Stb_Ergebnispunkt& p : r.points) {
    if (!(p.safety_min < 999.0) || !(p.safety_min > 0.005)) continue;
    ++booked;
    EXPECT_NEAR(p.inv_safety, 1.0 / p.safety_min, 1e-9 / p.safety_min) << "x = " << p.x;
    EXPECT_GE(p.as_req, 0.0);
    EXPECT_LT(p.rp_min_1, 1e100) << "the cracked/gross ratio of the point";
  }
  EXPECT_GT(booked, 0);
}

// 600 kN across the head, the reinforcement kept: the strain state is not
// found under the state II collective, and the points say that the system
// did not hold.
TEST(PfahlZustand2, ACollectiveWhoseStrainStateFailsMarksTheSystemUnstable) {
  const Point_Requirements r = Calculate_Points(State2_Pile_Document(600.0), &Keep_The_Chosen_Reinforcement);
  bool failed = false;
  for (const LK2INFO& e : r.entries) failed = failed || ((e.unstable || e.error) && e.kind == 37);
  ASSERT_TRUE(failed);
  int unstable = 0;
  for (const std::string& m : r.messages) unstable += m.find("Lastkollketiv 0: System instabil!") != std::string::npos;
  EXPECT_GT(unstable, 0);
}

}  // namespace pfahl_zustand2_test
