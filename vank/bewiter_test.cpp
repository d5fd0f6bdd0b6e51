#include "vank/bewiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bexacalc/grbinit.h"
#include "platform/vukstate.h"
#include "vank/querschnitt.h"
#include "vank/stbnwpkt.h"
#include "vank/testing/sections.h"
#include "vank/vankbeam.h"

namespace bewiter_test {

// What the run of the tests does: the rows written, the runs made and the
// requirement of each pass at the result points.
struct Run_Log {
  std::vector<std::string> rows;
  int runs = 0;
  // Per pass the requirement (m²) at every result point; the last pass's
  // holds for later ones.
  std::vector<std::vector<double>> required;
  int result = 1;
  static Run_Log& Get() {
    static Run_Log log;
    return log;
  }
  bool Has(const std::string& row) const {
    for (const std::string& r : rows)
      if (r == row) return true;
    return false;
  }
};

// Result points at x 0, 1 and 2 m of the first section (length 2 m).
void Install_Points_And_Rows() {
  Run_Log::Get() = Run_Log{};
  Bewiter_Dienste d;
  d.message = [](int, int, const char* text) {
    Run_Log::Get().rows.push_back(text);
    return 1;
  };
  Set_Bewiter_Dienste(d);
  Stb_Punkt_Umgebung& u = Stb_Punkt_Umgebung_State();
  u.point_count = [] { return 3; };
  u.section_of_point = [](int k, double* local) -> Abschnitt* {
    *local = 0.5 * k;
    return First_Abschnitt();
  };
}

int Test_Run(int, int) {
  Run_Log& log = Run_Log::Get();
  const size_t pass = static_cast<size_t>(log.runs++);
  if (!log.required.empty()) {
    const std::vector<double>& req = log.required[std::min(pass, log.required.size() - 1)];
    Build_Result_Point_Table();
    for (int k = 0; k < 3; ++k) {
      Stb_Ergebnispunkt* p = Get_Result_Point(k);
      p->as_req = req[static_cast<size_t>(k)];
      p->safety_min = 2.0;
      p->inv_safety = 0.5;
    }
  }
  return log.result;
}

// A section with a variable group of 20 cm² chosen and a constant one of
// 5 cm²; then one whose area the document leaves undetermined (-1) with
// nothing chosen yet.
TEST(IterationStart, GroupsCalculateWithTheChosenAreas) {
  Reset_All_State();
  AbschnittData data{};
  ASSERT_EQ(Init_AbschnittData(&data), 1);
  AbschnittQuerschnitt& q = data.querschnitt;
  q.group_count = 2;
  q.groups[0].variable = 1, q.groups[0].area = -1.0, q.groups[0].selected_area = 20e-4;
  q.groups[1].variable = 0, q.groups[1].area = 3e-4, q.groups[1].selected_area = 5e-4;
  EXPECT_DOUBLE_EQ(Init_Abschnitt_Start_Values(&data), 20e-4);
  EXPECT_DOUBLE_EQ(q.groups[0].area, 20e-4);
  EXPECT_DOUBLE_EQ(q.groups[0].second_area, 20e-4);
  EXPECT_DOUBLE_EQ(q.groups[0].area_factor, 1.0);
  EXPECT_DOUBLE_EQ(q.groups[1].area, 5e-4);
  EXPECT_DOUBLE_EQ(q.groups[1].area_factor, 0.25);
  const Bewehrungszustand& z = data.zustand;
  EXPECT_DOUBLE_EQ(z.as_var, 20e-4);
  EXPECT_DOUBLE_EQ(z.as_const, 5e-4);
  EXPECT_DOUBLE_EQ(z.as_vor, 25e-4);
  EXPECT_EQ(z.as1b_erf, -2.0) << "not computed yet";

  // Nothing chosen: the group calculates without reinforcement, not with
  // the undetermined -1 m²; the step of an earlier iteration is gone.
  q.group_count = 1;
  q.groups[0].area = -1.0, q.groups[0].selected_area = 0.0, q.groups[0].area_factor = 7.0;
  data.zustand.das_gew = 0.5;
  EXPECT_EQ(Init_Abschnitt_Start_Values(&data), 0.0);
  EXPECT_EQ(q.groups[0].area, 0.0);
  EXPECT_EQ(q.groups[0].second_area, 0.0);
  EXPECT_EQ(q.groups[0].area_factor, 0.0) << "the first group's choice is 0";
  EXPECT_EQ(data.zustand.as_vor, 0.0);
  EXPECT_EQ(data.zustand.das_gew, 0.0);
  EXPECT_EQ(Init_Abschnitt_Start_Values(nullptr), 0.0);
  Release_AbschnittData(&data);
  Reset_All_State();
}

// The increase of a pass by hand: As,vor 10.5 cm², requirements 10, 14 and
// 12 cm² at 0, 1 and 2 m. Trapezoid mean (10·0.5 + 14·1 + 12·0.5) / 2 =
// 12.5, maximum 14; with the accuracy 0.3 the target is 12.5 + 0.3 · 1.5 =
// 12.95, dAs,gew 2.45 cm², shared 6.3 : 4.2 as 1.47 and 0.98 cm².
TEST(ReinforcementIteration, IncreaseOfAPassByHand) {
  vank_testing::Section_Chain chain({2.0});
  AbschnittQuerschnitt& q = chain.Data().querschnitt;
  q.group_count = 2;
  q.groups[1] = q.groups[0];
  q.groups[0].selected_area = 6.3e-4;
  q.groups[1].selected_area = 4.2e-4;
  q.groups[0].direct_entry = q.groups[1].direct_entry = 1;
  Install_Points_And_Rows();
  Run_Log::Get().required = {{10e-4, 14e-4, 12e-4}, {0.0, 0.0, 0.0}};
  Current_Iteration_Settings()->acc_start = 0.3;
  EXPECT_EQ(Run_Reinforcement_Iteration(&Test_Run, 1), 1);
  EXPECT_EQ(Run_Log::Get().runs, 2);
  EXPECT_NEAR(q.groups[0].area, 7.77e-4, 1e-12);
  EXPECT_NEAR(q.groups[1].area, 5.18e-4, 1e-12);
  EXPECT_NEAR(q.groups[0].selected_area, 6.3e-4, 1e-15) << "the choice stays";
  const Run_Log& log = Run_Log::Get();
  EXPECT_TRUE(log.Has("Gewählte Bewehrung reicht nicht aus!"));
  EXPECT_TRUE(log.Has("1.Rechengang: neue Berechnung mit erhöhter Bewehrung"));
  EXPECT_TRUE(log.Has("    \243As     As,cal")) << "one section: no section column";
  EXPECT_TRUE(log.Has("    2.45     12.95"));

  // The first pass's numbers, computed again from the first requirements.
  Init_Iteration_Start_Values();
  Current_Iteration_Settings()->acc_current = 0.3;
  Invalidate_Result_Point_Table();
  Run_Log::Get().runs = 0;
  Test_Run(0, 0);
  EXPECT_EQ(Compute_Reinforcement_Increase(), 2);
  const Bewehrungszustand& z = chain.Data().zustand;
  EXPECT_NEAR(z.as_req_mean, 12.5e-4, 1e-12);
  EXPECT_NEAR(z.as_req_max, 14e-4, 1e-12);
  // The target becomes the sum of the groups' requirements: their shares of
  // As2b,erf = the mean 12.5 cm².
  EXPECT_NEAR(z.as_target, 12.5e-4, 1e-12);
  EXPECT_NEAR(z.das_res_erf, 2.45e-4, 1e-12);
  EXPECT_NEAR(z.das_gew, 2.45e-4, 1e-12);
  EXPECT_NEAR(Current_Iteration_Settings()->acc_current, 0.6, 1e-12);
  EXPECT_NEAR(q.groups[0].result[0], 6.3 / 10.5 * 12.95e-4, 1e-12) << "As,nxt";
  EXPECT_EQ(z.as_short, 1);
  EXPECT_EQ(Limit_Required_Reinforcement(10.5, 12.5, 14.0), 12.5);
  EXPECT_EQ(Limit_Required_Reinforcement(12.5, 12.5, 14.0), 14.0);
}

TEST(ReinforcementIteration, PassesAndTheirEnds) {
  const double f = 1e-4;
  struct Row {
    const char* name;
    int variable, max_steps, auto_adapt;
    double rho_max;
    std::vector<std::vector<double>> required;
    int result, runs;
    std::vector<std::string> rows;
  };
  const double circle = 3.14159265358979323846 * 0.09;  // D 0.60 m
  const Row rows[] = {
      {"nothing variable: one pass", 0, 25, 0, 0.09, {{20 * f, 20 * f, 20 * f}}, 1, 1, {}},
      {"no step allowed", 1, 0, 0, 0.09, {{20 * f, 20 * f, 20 * f}}, 1, 1,
       {"Max. Anzahl an Erhöhungsschritten (0) erreicht ==> Abbruch"}},
      // 8 Ø16 = 16.08 cm² need 18: the proposal 18 fits into 9 Ø16 (18.10);
      // the adapted bars then fall short of 19.
      {"adapted and still short", 1, 25, 1, 0.09, {{18 * f, 18 * f, 18 * f}, {18 * f, 18 * f, 18 * f}, {19 * f, 19 * f, 19 * f}},
       1, 3,
       {"2.Rechengang: gewählte Bewehrung wird angepasst und System nochmal berechnet",
        "Automatische Anpassung der Bewehrung fehlgeschlagen!"}},
      {"above the maximum ratio", 1, 25, 0, 10 * f / circle, {{0.0, 0.0, 0.0}}, 0, 0,
       {"Maximaler Bewehrungsgrad überschritten!", "Abbruch der Berechnung !!!"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    vank_testing::Section_Chain chain({2.0}, 3.14159265358979323846 / 4 * 8 * 0.016 * 0.016);
    chain.Group(0, 0).variable = r.variable;
    Install_Points_And_Rows();
    Run_Log::Get().required = r.required;
    IterationSettings& s = *Current_Iteration_Settings();
    s.max_steps = r.max_steps;
    s.auto_adapt = r.auto_adapt;
    s.rho_max = r.rho_max;
    EXPECT_EQ(Run_Reinforcement_Iteration(&Test_Run, 1), r.result);
    EXPECT_EQ(Run_Log::Get().runs, r.runs);
    for (const std::string& row : r.rows) EXPECT_TRUE(Run_Log::Get().Has(row)) << row;
    if (r.auto_adapt) {
      EXPECT_EQ(chain.Group(0, 0).bar_count, 9);
      EXPECT_NEAR(chain.Group(0, 0).selected_area, 3.14159265358979323846 / 4 * 9 * 0.016 * 0.016, 1e-12);
    }
  }
}

// A failed run ends the iteration at once; the engine's limits are back.
TEST(ReinforcementIteration, FailedRunAndTheLimits) {
  vank_testing::Section_Chain chain({2.0});
  Install_Points_And_Rows();
  Run_Log::Get().result = 0;
  Grb_Iteration_Options before{};
  Grb_Get_Iteration_Options(&before);
  Scale_Nonlinear_Limits(15, 10.0, 100.0);
  Grb_Iteration_Options scaled{};
  Grb_Get_Iteration_Options(&scaled);
  EXPECT_EQ(scaled.max_iterations, std::min(15, before.max_iterations));
  EXPECT_DOUBLE_EQ(scaled.tol_displacement[0], before.tol_displacement[0] * 10.0);
  EXPECT_DOUBLE_EQ(scaled.tol_force[0], before.tol_force[0] * 100.0);
  EXPECT_EQ(Run_Reinforcement_Iteration(&Test_Run, 1), 0);
  EXPECT_EQ(Run_Log::Get().runs, 1);
  Grb_Iteration_Options after{};
  Grb_Get_Iteration_Options(&after);
  EXPECT_EQ(after.max_iterations, scaled.max_iterations);
  EXPECT_DOUBLE_EQ(after.tol_force[0], scaled.tol_force[0]);
}

// What each pass of Unsolved_Run leaves: whether the system could be
// solved, and the first-order requirement (m²) the linear design of the
// pass found for the first section (-2: not computed).
struct Unsolved_Pass {
  bool displaceable;
  double as1b;
};
std::vector<Unsolved_Pass> g_unsolved_passes;

int Unsolved_Run(int, int) {
  Run_Log& log = Run_Log::Get();
  const size_t k = std::min(static_cast<size_t>(log.runs++), g_unsolved_passes.size() - 1);
  Bewiter_State().system_displaceable = g_unsolved_passes[k].displaceable ? 1 : 0;
  Get_Abschnitt_Data(First_Abschnitt())->zustand.as1b_erf = g_unsolved_passes[k].as1b;
  return 1;
}

// A pile pulled in state II without reinforcement has no axial stiffness:
// the pass's system cannot be solved. The first section (2 m) holds the
// groups given; the second (1 m) a variable group of 10 cm², so there is
// something to iterate. A section below its first-order requirement starts
// again from it, once; otherwise the iteration ends as before.
TEST(ReinforcementIteration, AnUnsolvedSystemStartsFromTheFirstOrderRequirement) {
  const double f = 1e-4;
  struct Group {
    int variable;
    double area;
  };
  struct Row {
    const char* name;
    int mode;
    std::vector<Group> groups;
    std::vector<Unsolved_Pass> passes;
    int result, runs;
    std::vector<double> areas;  // the first section's groups afterwards
    std::vector<std::string> rows;
  };
  const std::vector<std::string> ended = {"Das System ist verschieblich!", "Überprüfen sie die Lagerbedingungen."};
  const Row rows[] = {
      // 17.94 cm² by the first-order design: the increase table shows it.
      {"no reinforcement", 1, {{1, 0.0}}, {{true, 17.94 * f}, {false, 17.94 * f}}, 1, 2, {17.94 * f},
       {"Gewählte Bewehrung reicht nicht aus!", "1.Rechengang: neue Berechnung mit erhöhter Bewehrung",
        "Abschnitt   \243As     As,cal", "    1      17.94     17.94", "    2       0.00     10.00"}},
      {"two empty groups share evenly", 1, {{1, 0.0}, {1, 0.0}}, {{true, 12 * f}, {false, 12 * f}}, 1, 2,
       {6 * f, 6 * f}, {}},
      // 16 - 2 constant - 4 variable = 10 cm² missing, shared 3 : 1.
      {"variable groups share by their areas", 1, {{1, 3 * f}, {1, f}, {0, 2 * f}},
       {{true, 16 * f}, {false, 16 * f}}, 1, 2, {10.5 * f, 3.5 * f, 2 * f}, {}},
      {"the first-order requirement is there", 1, {{1, 20 * f}}, {{true, 17.94 * f}}, 0, 1, {20 * f}, ended},
      {"no first-order requirement", 1, {{1, 0.0}}, {{true, -2.0}}, 0, 1, {0.0}, ended},
      {"not solved with it either", 1, {{1, 0.0}}, {{true, 17.94 * f}}, 0, 2, {17.94 * f}, ended},
      {"the chosen reinforcement verified", 0, {{1, 0.0}}, {{true, 17.94 * f}}, 0, 1, {0.0}, ended},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    vank_testing::Section_Chain chain({2.0, 1.0});
    AbschnittQuerschnitt& q = chain.Data(0).querschnitt;
    q.group_count = static_cast<int>(r.groups.size());
    for (size_t i = 0; i < r.groups.size(); ++i) {
      q.groups[i] = q.groups[0];
      q.groups[i].variable = r.groups[i].variable;
      q.groups[i].selected_area = r.groups[i].area;
      q.groups[i].direct_entry = 1;
    }
    Install_Points_And_Rows();
    g_unsolved_passes = r.passes;
    EXPECT_EQ(Run_Reinforcement_Iteration(&Unsolved_Run, r.mode), r.result);
    EXPECT_EQ(Run_Log::Get().runs, r.runs);
    for (size_t i = 0; i < r.areas.size(); ++i) EXPECT_NEAR(q.groups[i].area, r.areas[i], 1e-12) << i;
    EXPECT_NEAR(chain.Group(1, 0).area, 10 * f, 1e-12) << "the second section keeps its area";
    for (const std::string& row : r.rows) EXPECT_TRUE(Run_Log::Get().Has(row)) << row;
    if (r.result != 0)
      for (const std::string& row : ended) EXPECT_FALSE(Run_Log::Get().Has(row)) << row;
  }
}

TEST(CalculationSwitches, TestMessagesAndTheFirstPass) {
  vank_testing::Section_Chain chain({2.0});
  Install_Points_And_Rows();
  EXPECT_EQ(Get_Factor_Iteration_Switch(), 0);
  EXPECT_EQ(Get_Nachweis_Switch(), 1);
  Set_Nonlinear_Switch(0);
  EXPECT_TRUE(Run_Log::Get().Has("TEST MSG: nichtlin. Berechnung: FALSE"));
  EXPECT_EQ(Get_Nonlinear_Switch(), 0);
  // The first pass runs the linear verifications whatever the switch says.
  Set_Linear_Switch(0);
  EXPECT_EQ(Get_Linear_Switch(), 1);
  Bewiter_State().pass = 1;
  EXPECT_EQ(Get_Linear_Switch(), 0);
  // Detail points on sections keep it on; the message shows the value given.
  Bewiter_Dienste d = Get_Bewiter_Dienste();
  d.detail_points = [] { return 2; };
  Set_Bewiter_Dienste(d);
  Set_Linear_Switch(0);
  EXPECT_EQ(Get_Linear_Switch(), 1);
  EXPECT_TRUE(Run_Log::Get().Has("TEST MSG: lineare Berechnung: FALSE"));
  // The iteration switches test messages off.
  Run_Log::Get().rows.clear();
  Run_Reinforcement_Iteration(&Test_Run, 0);
  EXPECT_EQ(Test_Messages(), 0);
  for (const std::string& row : Run_Log::Get().rows) EXPECT_NE(row.rfind("TEST MSG", 0), 0u) << row;
}

}  // namespace bewiter_test
