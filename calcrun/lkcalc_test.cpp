#include "calcrun/lkcalc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "bexacalc/clcbexa.h"
#include "calcrun/achslager.h"
#include "calcrun/calcmsg.h"
#include "calcrun/clcprep.h"
#include "calcrun/clcrun.h"
#include "calcrun/lkbettung.h"
#include "calcrun/lkpass.h"
#include "calcrun/testing/pile_run_testing.h"
#include "pfahl1/pfh_bettungcheck.h"
#include "pfahl1/pfh_erdwiderlager.h"
#include "pfahl1/pfh_hinweis.h"
#include "pfahl1/pfh_lauf.h"
#include "platform/infotext.h"
#include "platform/testing/test_files.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/nchwdata.h"
#include "tarvextr/superpos/nwinput.h"
#include "tarvextr/results/resnode.h"
#include "vank/bewiter.h"
#include "vank/lk2auswahl.h"
#include "vank/meldslot.h"

namespace lkcalc_test {

const ResultNode* Node(int kind, int number) {
  for (const ResultNode* n = First_Result_Node(); n; n = n->next)
    if (n->kind == kind && n->number == number) return n;
  return nullptr;
}

// Through the cell view: the axis collective node is stored by layers.
double At(const ResultNode* n, int row, int point, int value) {
  ResultMatrix cell{};
  if (!Get_Result_Node_Cell(n, row, point, &cell) || !cell.data || value >= cell.columns) return NAN;
  return cell.data[value];
}

// The pile of the run tests under a head load (x across, z along its axis),
// with a verification of kind 452 whose two collectives take the load case
// once and twice.
class LkCalcRun : public ::testing::Test {
 protected:
  void Build(double x, double z) {
    model_ = new calcrun_testing::Pile_Model(x, z);
    Pfh_Hinweis_Flags()[12] = 0;
    Set_Component_Id((dir_.path() + "/P001").c_str());
    Nachweise* tree = New_Nachweise();
    Set_Current_Nachweise(tree);
    Nachweis* v = Create_Nachweis_In(tree, 0, 1, 1, "GZ 1B", 452, nullptr);
    Lastfall* lc = Get_Lastfall_By_Index(Current_Einwirkungen(), 0);
    for (int i = 1; i <= 2; ++i) {
      collective_[i - 1] = Create_Lastkollektiv_In(v, 0, i, 100 + i, "");
      Add_Lastkollektiv_Entry(collective_[i - 1], kLastkollektiv_Lastfall, lc, 1.0, i);
    }
  }
  void SetUp() override { Build(100.0, 1000.0); }
  void TearDown() override { delete model_; }
  testing_files::ScratchDir dir_;
  calcrun_testing::Pile_Model* model_ = nullptr;
  Lastkollektiv* collective_[2] = {};
};

TEST_F(LkCalcRun, EachCollectiveInItsRowScaledWithItsLoads) {
  ASSERT_EQ(Run_Calculation(), 1);
  const ResultNode* cases = Node(1, 2);
  const ResultNode* rows = Node(1, 3);
  ASSERT_NE(cases, nullptr);
  ASSERT_NE(rows, nullptr);
  ASSERT_EQ(rows->rows, 2);
  EXPECT_EQ(rows->layers, kAchsWerte);
  EXPECT_EQ(rows->row_objects[0], collective_[0]);
  EXPECT_EQ(rows->row_objects[1], collective_[1]);
  // Collectives are solved to second order, so only what equilibrium fixes
  // is linear: N and Q at the free head are the factored head loads.
  for (int row = 0; row < 2; ++row) {
    EXPECT_NEAR(std::fabs(At(rows, row, 0, 27)), (row + 1) * 1000.0, 1e-6) << row;
    EXPECT_NEAR(std::fabs(At(rows, row, 0, 25)), (row + 1) * 100.0, 1e-6) << row;
  }
  // The lateral bedding moduli of the sand at mid-pile, both directions
  // and their mix: Es / D = 10 000 / 0.88 kN/m³.
  for (const ResultNode* n : {cases, rows})
    for (int value = 39; value <= 41; ++value)
      EXPECT_NEAR(At(n, 0, n->components / 2, value), 10000.0 / 0.88, 1e-6) << value;
  // The second order raises the head's deflection above the load case's.
  EXPECT_GT(std::fabs(At(rows, 0, 0, 18)), std::fabs(At(cases, 0, 0, 18)));

  // Every collective was entered once, in the pass's order, and its
  // LK2INFO entry completed.
  ASSERT_EQ(Lk_Entries().size(), 2u);
  EXPECT_EQ(Lk_Entries()[1].kind, 452);
  EXPECT_EQ(Lk_Entries()[1].number, 2);
  EXPECT_EQ(Check_LK2INFO_Complete(), 1);
  // One earth-support record per collective, under the verification's kind.
  ASSERT_EQ(Lk_Erdwiderlager().size(), 2u);
  EXPECT_EQ(Lk_Erdwiderlager()[1].nachweis, 452);
  EXPECT_EQ(Lk_Erdwiderlager()[1].kollektiv_nummer, 2);
  EXPECT_EQ(Lk_Result_Factor(), 1.0);
}

// The solves place their result points at the run's result spacing, which
// the reinforcement iteration is given to widen for a reduced pass; a run
// leaves it as it found it.
TEST_F(LkCalcRun, SolvesUseTheResultSpacingTheIterationSteers) {
  ASSERT_EQ(Run_Calculation(), 1);
  EXPECT_EQ(Calc_Result_Spacing(), 0.1);
  EXPECT_EQ(Get_Bewiter_Dienste().result_spacing, &Calc_Result_Spacing());
  const int standard = Node(1, 3)->components;
  // The global options' distance, 1 cm: the 4 cm pieces of the bedding get
  // k = (int)((4 + 0.95) / 1) = 4 points each instead of one.
  Calc_Frame_Hooks hooks;
  hooks.engine_settings = [](Calc_Engine_Settings* e) { e->result_spacing = 0.01; };
  Set_Calc_Frame_Hooks(hooks);
  ASSERT_EQ(Run_Calculation(), 1);
  EXPECT_EQ(Calc_Result_Spacing(), 0.01);
  const int fine = Node(1, 3)->components;
  EXPECT_GT(fine, 3 * standard) << fine << " " << standard;
}

TEST_F(LkCalcRun, SupportValuesOfACollectiveTurnedInZ) {
  // An axial load alone: the collective's state is the load case's.
  delete model_;
  Build(0.0, 1000.0);
  ASSERT_EQ(Run_Calculation(), 1);
  const ResultNode* cases = Node(2, 2);
  const ResultNode* rows = Node(2, 3);
  ASSERT_NE(cases, nullptr);
  ASSERT_NE(rows, nullptr);
  ASSERT_GT(rows->components, 0);
  // Z values (2, 5, 9, 12, 13) against the load case's: turned; the others
  // as they are. The collective is solved by second-order theory, where the
  // foot's rigid axial support is a spring of 1e12 kN/m: its 1000 kN move
  // the pile by 1000 / 1e12 m = 1e-6 mm more than in the load case.
  const int turned[kLagerWerte] = {1, 1, -1, 1, 1, -1, 1, 1, 1, -1, 1, 1, -1, -1};
  for (int point = 0; point < rows->components; ++point)
    for (int value = 0; value < kLagerWerte; ++value) {
      const double single = At(cases, 0, point, value);
      const double spring = value == 2 ? 1.0e-6 : 0.0;
      EXPECT_NEAR(At(rows, 0, point, value), turned[value] * single - spring, 1e-9 * (1.0 + std::fabs(single)))
          << point << " " << value;
    }
}

// The edge stress N/A + My/Iy z - Mz/Iz y of the 0.88 m circle (r = 0.44 m):
// A = pi r^2 = 0.60821 m^2, I = pi r^4 / 4 = 0.029437 m^4, the edge at
// r from the centre. With N = -1000 kN and a moment of 200 kNm about either
// axis at one point the largest is -1000 / A + 200 r / I = -1644.2 + 2989.5
// = 1345.3 kN/m^2 (the outline is a polygon: within 2 %); N alone gives
// -1644.2 everywhere.
TEST_F(LkCalcRun, LargestEdgeStressOfACollective) {
  ASSERT_EQ(Run_Calculation(), 1);
  EXPECT_EQ(Max_Lk_Randspannung(nullptr), -1e100);
  auto* rows = const_cast<ResultNode*>(Node(1, 3));
  ASSERT_NE(rows, nullptr);
  ASSERT_GT(rows->components, 6);
  const double r = 0.44, area = 3.14159265358979 * r * r, inertia = 3.14159265358979 * r * r * r * r / 4.0;
  struct Row {
    const char* name;
    double my, mz, expected;
  };
  const Row cases[] = {
      {"N alone", 0.0, 0.0, -1000.0 / area},
      {"My at one point", 200.0, 0.0, -1000.0 / area + 200.0 * r / inertia},
      {"Mz at one point", 0.0, 200.0, -1000.0 / area + 200.0 * r / inertia},
  };
  for (const Row& c : cases) {
    for (int point = 0; point < rows->components; ++point) {
      double values[13] = {};
      values[7] = -1000.0;
      if (point == 5) values[11] = c.my, values[12] = c.mz;
      ASSERT_EQ(Set_Result_Node_Values(rows, 0, point, values, 13), 1);
    }
    EXPECT_NEAR(Max_Lk_Randspannung(collective_[0]), c.expected, 0.02 * std::fabs(c.expected)) << c.name;
  }
}

// In calculation mode 2 with the member option on, each collective is solved
// once before its solution and the member calculation reads the head's
// axial force (value 27) of the collective last solved so; without them
// nothing is remembered.
TEST_F(LkCalcRun, MemberValueOfTheCollectiveInModeTwo) {
  ASSERT_EQ(Run_Calculation(), 1);
  EXPECT_EQ(Get_Lk_Extra_Value(collective_[1]), 0.0) << "mode 0";
  Set_Lk_Stab_Vorlauf(2, 1);
  ASSERT_EQ(Run_Calculation(), 1);
  EXPECT_NEAR(std::fabs(Get_Lk_Extra_Value(collective_[1])), 2000.0, 1e-6);
  EXPECT_EQ(Get_Lk_Extra_Value(collective_[0]), 0.0) << "not the last one";
  EXPECT_EQ(Get_Lk_Extra_Value(nullptr), 0.0);
  // The results stored for good are the collectives' own.
  EXPECT_NEAR(std::fabs(At(Node(1, 3), 1, 0, 27)), 2000.0, 1e-6);
  Set_Lk_Stab_Vorlauf(0, 0);
}

TEST_F(LkCalcRun, StoringOutsideTheCollectivesFailsAndPutsTheFactorBack) {
  ASSERT_EQ(Run_Calculation(), 1);
  Set_Lk_Factors(2.0, 1.0);
  Lastkollektiv* stranger = Create_Lastkollektiv(0, 9, 999, "");
  EXPECT_EQ(Store_Lk_Result_Buffers(stranger, nullptr, 1), 0) << "no row for it";
  EXPECT_EQ(Lk_Result_Factor(), 1.0);
  EXPECT_EQ(Store_Lk_Result_Buffers(nullptr, nullptr, 7), 7) << "nothing to store";
  Free_Lastkollektiv(stranger);
  // The pile's points of a collective come from its row of the axis node.
  Pfh_Lk_Punkte points{};
  ASSERT_EQ(Pfh_Get_Lk_Punkte(collective_[1], &points), 1);
  EXPECT_EQ(points.count, Node(1, 3)->components);
  EXPECT_EQ(points.x[0], 0.0);
  EXPECT_NEAR(points.x[points.count - 1], 20.0, 1e-9);
}

// With the debug output on, a collective stored while its reinforcement
// factor (to 4 decimals) is above 1 leaves a test line in the progress
// list; a factor of 1.00004 counts as 1, and without the debug output there
// is no line.
TEST_F(LkCalcRun, DebugLineOfAResultStoredWithAFactorAboveOne) {
  ASSERT_EQ(Run_Calculation(), 1);
  const struct Case {
    const char* name;
    int debug;
    double factor;
    bool line;
  } cases[] = {
      {"factor above 1", 1, 1.2, true},
      {"1.00004 is 1", 1, 1.00004, false},
      {"no debug output", 0, 1.2, false},
  };
  for (const Case& c : cases) {
    New_Calc_Texts();
    Set_Test_Messages(c.debug);
    Set_Lk_Bewehrungsfaktor(c.factor);
    Store_Lk_Result_Buffers(collective_[1], nullptr, 1);
    const int rows = Count_Calc_Rows(1);
    ASSERT_EQ(rows, c.line ? 1 : 0) << c.name;
    if (c.line)
      EXPECT_STREQ(getInfoText(Calc_Text(1), 0, nullptr),
                   "TEST MSG: Wird der Resultbuffer für LK 2  mit falschem Bewehrungsfaktor erzeugt?")
          << c.name;
  }
  Set_Test_Messages(0);
  Set_Lk_Bewehrungsfaktor(1.0);
  Delete_Calc_Texts();
}

// The bedding adaptation in the run. A head load across of 300 kN presses
// the sand near the head beyond its passive resistance when the springs
// keep their start values; with the adaptation the first collective (its
// factor 1 makes it the characteristic one the check adapts to) stays
// within the resistance at every point, up to the 1 % of the largest stress
// the check lets stand. Under 800 kN the soil cannot hold the pile: the
// adaptation fails, says so for both collectives and the run goes on with
// the full start bedding, as without the adaptation.
TEST_F(LkCalcRun, BeddingAdaptationInTheRun) {
  auto excess = [](int row) {
    const ResultNode* rows = Node(1, 3);
    double worst = 0.0, largest = 0.0;
    for (int point = 0; point < rows->components; ++point) {
      const double x = rows->extra_values[point];
      const double q = std::hypot(At(rows, row, point, 33), At(rows, row, point, 34));
      const bool starts = point == 0 || std::fabs(x - rows->extra_values[point - 1]) < 1e-3;
      worst = std::max(worst, q - Get_Erdwiderstand_At_Position(x, 0.0, starts ? 1 : 0));
      largest = std::max(largest, q);
    }
    return worst / largest;
  };
  auto head_deflection = [](int row) { return At(Node(1, 3), row, 0, 18); };
  auto run = [&](double load, int adaptation) {
    delete model_;
    Build(load, 1000.0);
    ClcBexa_Set_Host_Axis_Values(21);  // room for the bedding stresses, as the program's set-up has it
    Current_PfhParam()->bedding_adaptation = adaptation;
    return Run_Calculation();
  };

  ASSERT_EQ(run(300.0, 0), 1);
  EXPECT_GT(excess(0), 0.1) << "the start bedding is overstressed";
  const double stiff = head_deflection(0);
  const long solves = Pfh_Lauf_Solves();
  ASSERT_EQ(run(300.0, 1), 1);
  EXPECT_LT(excess(0), 0.01);
  EXPECT_GT(Pfh_Lauf_Solves() - solves, 2) << "the springs were lowered and the collectives solved again";
  EXPECT_GT(std::fabs(head_deflection(0)), std::fabs(stiff)) << "softer bedding, larger deflection";
  for (const Calc_Message& m : Calc_Messages()) EXPECT_EQ(m.text.find("Anpassung der Bettung"), std::string::npos);

  ASSERT_EQ(run(800.0, 0), 1);
  const double full[2] = {head_deflection(0), head_deflection(1)};
  ASSERT_EQ(run(800.0, 1), 1);
  int reported = 0;
  for (const Calc_Message& m : Calc_Messages())
    if (m.text.find("Anpassung der Bettung im LK") != std::string::npos) ++reported;
  EXPECT_EQ(reported, 2);
  for (int row = 0; row < 2; ++row) EXPECT_NEAR(head_deflection(row), full[row], 1e-9 * std::fabs(full[row])) << row;
}

// A state II collective (kind 37) with the reinforcement factor iterated:
// the search solves it with its own loads; the pile holds at once, so the
// first factor (1, no bedding adaptation before) is the collective's, the
// entry complete; without the switch no factor is searched.
TEST_F(LkCalcRun, StateTwoCollectiveSearchesItsFactorWithTheEnginesSolve) {
  delete model_;
  Build(100.0, 1000.0);
  Nachweis* v = Create_Nachweis_In(Current_Nachweise(), 0, 2, 2, "Knicken", 37, nullptr);
  Lastkollektiv* lk = Create_Lastkollektiv_In(v, 0, 1, 201, "");
  Add_Lastkollektiv_Entry(lk, kLastkollektiv_Lastfall, Get_Lastfall_By_Index(Current_Einwirkungen(), 0), 1.0, 1.0);
  for (int on : {1, 0}) {
    Set_Bewiter_Switch(kIterationBewFaktor, on);
    // The window's iteration switches the search on for every pass; the
    // run alone keeps the switch as it is.
    ASSERT_EQ(on ? Run_Calculation() : Start_Calc_Run(0, 0), 1) << on;
    const auto& entries = Bewiter_State().entries;
    ASSERT_EQ(entries.size(), 3u) << on;
    EXPECT_EQ(entries[2].kind, 37) << on;
    EXPECT_EQ(entries[2].solution_factor, 1.0) << on << ": found, or the entry's initial factor";
    EXPECT_EQ(entries[2].complete, 1) << on;
    EXPECT_EQ(entries[2].steps_exceeded, 0) << on;
    // The collective's row: N at the head is its load.
    EXPECT_NEAR(std::fabs(At(Node(1, 3), 2, 0, 27)), 1000.0, 1e-6) << on;
    EXPECT_EQ(Lk_Bewehrungsfaktor(), 1.0) << on << ": back to 1 after the collective";
  }
  Set_Bewiter_Switch(kIterationBewFaktor, 0);
}

// Without the collective pass the verification library superposes the
// collectives from the load case: at the head N of the verification's
// envelope (the engine's own N, value 27) spans 1 x and 2 x the 1000 kN of
// the load case.
TEST_F(LkCalcRun, WithoutTheCollectivePassTheLibrarySuperposesTheLoadCase) {
  Nachweis* v = Get_Nachweis(Current_Nachweise(), 0);
  v->nwdata = New_NachweisDaten(452, 10, 10, nullptr);
  Set_Bewiter_Switch(kNichtlineareBerechnung, 0);
  ASSERT_EQ(Run_Calculation(), 1);
  Set_Bewiter_Switch(kNichtlineareBerechnung, 1);
  EXPECT_EQ(Node(1, 3), nullptr) << "no collective results";
  const ResultNode* envelope = nullptr;
  for (const ResultNode* n = First_Result_Node(); n; n = n->next)
    if (n->kind == 1 && n->number == 100 * 452 + 15 && n->row_objects[0] == v) envelope = n;
  ASSERT_NE(envelope, nullptr);
  ASSERT_EQ(envelope->layers, 2 * kAchsWerte);
  const double max = At(envelope, 0, 0, 27), min = At(envelope, 0, 0, kAchsWerte + 27);
  EXPECT_NEAR(std::min(std::fabs(max), std::fabs(min)), 1000.0, 1e-6);
  EXPECT_NEAR(std::max(std::fabs(max), std::fabs(min)), 2000.0, 1e-6);
  // The verification of the axis run had its message slot at the pile's
  // section; no error reached it.
  const char* title = nullptr;
  int key = 0;
  EXPECT_EQ(Section_Slot_Messages(First_Abschnitt(), 0, &title, &key), 0);
  EXPECT_STREQ(title, "GZ 1B");
  EXPECT_EQ(key, v->head.number);
  Free_Nachweis_Param_Data(Current_Nachweise());
}

// The first reduced pass computes the heaviest collectives of the state II
// verifications only: a design verification (kind 41, three collectives)
// comes first and is not ranked, but its collectives keep their running
// indices 0-2; of the ten buckling collectives (kind 47, indices 3-12) with
// loads 1·f the five heaviest are marked (f 10, 9, 8, 7, 6 at 2, 4, 8, 6,
// 5 among them; an entry of kind 1, an action, does not count); of a
// deflection verification with loads 2, 2, 1 the first two (2 of up to 9).
TEST(LkRanking, HeaviestStateTwoCollectivesByRunningIndex) {
  Reset_All_State();
  Nachweise* tree = New_Nachweise();
  Set_Current_Nachweise(tree);
  Nachweis* design = Create_Nachweis_In(tree, 0, 1, 1, "Bemessung", 41, nullptr);
  for (int i = 0; i < 3; ++i) {
    Lastkollektiv* c = Create_Lastkollektiv_In(design, 0, i + 1, 100 + i, "");
    Add_Lastkollektiv_Entry(c, kLastkollektiv_Lastfall, &tree, 1.0, 100.0);
  }
  Nachweis* buckling = Create_Nachweis_In(tree, 0, 2, 2, "Knicken", 47, nullptr);
  const double f[10] = {1, 2, 10, 3, 9, 6, 7, 4, 8, 5};
  for (int i = 0; i < 10; ++i) {
    Lastkollektiv* c = Create_Lastkollektiv_In(buckling, 0, i + 1, 200 + i, "");
    Add_Lastkollektiv_Entry(c, kLastkollektiv_Lastfall, &tree, 1.0, f[i]);
    Add_Lastkollektiv_Entry(c, 1, &tree, 1.0, 50.0);
  }
  Nachweis* deflection = Create_Nachweis_In(tree, 0, 3, 3, "Verformung", 48, nullptr);
  for (int i = 0; i < 3; ++i) {
    Lastkollektiv* c = Create_Lastkollektiv_In(deflection, 0, i + 1, 300 + i, "");
    Add_Lastkollektiv_Entry(c, kLastkollektiv_Lastfall, &tree, -2.0, i == 2 ? 0.5 : 1.0);
  }
  Rank_Lastkollektive_By_Load();
  std::vector<int> marked;
  for (int i = 0; i < 16; ++i)
    if (Is_LK_Selected(i)) marked.push_back(i);
  EXPECT_EQ(marked, (std::vector<int>{3 + 2, 3 + 4, 3 + 5, 3 + 6, 3 + 8, 13, 14}));
  Free_Nachweise(tree);
  Set_Current_Nachweise(nullptr);
  Reset_All_State();
}

}  // namespace lkcalc_test
