#include "calcrun/clcrun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "bexacalc/beamhand.h"
#include "bexacalc/clcbexa.h"
#include "bexacalc/clcbexax.h"
#include "bexacalc/grbcallback.h"
#include "bexacalc/grbinit.h"
#include "bexacalc/grbiter.h"
#include "bexalib/respoint.h"
#include "calcrun/achslager.h"
#include "calcrun/calcmsg.h"
#include "calcrun/lkcalc.h"
#include "calcrun/lkpass.h"
#include "calcrun/nwstab.h"
#include "calcrun/nwtreiber.h"
#include "calcrun/testing/pile_run_testing.h"
#include "itools/compfile.h"
#include "material/tprofil.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_lastfaelle.h"
#include "pfahl1/pfh_nwclc.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/nchwdata.h"
#include "tarvextr/actions/tarvctx.h"
#include "tarvextr/superpos/nwinput.h"
#include "calcrun/nwlauf.h"
#include "tarvextr/results/nwpoints.h"
#include "tarvextr/results/nwrun.h"
#include "tarvextr/results/pvw.h"
#include "tarvextr/results/resnode.h"
#include "platform/events.h"
#include "platform/infotext.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "vank/bewiter.h"

namespace clcrun_test {

using testing_files::ScratchDir;

std::string g_dir;  // the test's component folder, for the run step

// A bored pile of D = 0.88 m from 0 to 20 m in the default sand, one
// section and its foot record, and a load case with a horizontal head load.
class PileRun : public ::testing::Test {
 protected:
  void SetUp() override {
    model_ = new calcrun_testing::Pile_Model(100.0, 0.0);
    // The windows of the empirical values' hints have their own tests.
    for (int hint : {5, 6, 12}) Pfh_Hinweis_Flags()[hint] = 0;
    g_dir = dir_.path();
    Set_Component_Id((g_dir + "/P001").c_str());
    load_ = model_->head_load;
  }
  void TearDown() override { delete model_; }
  static void Touch(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
  }
  static bool Exists(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "r");
    if (f) std::fclose(f);
    return f != nullptr;
  }
  // A timber verification (kind 121) in a new current tree with one
  // collective "K" of `loaded` (factor 1.0); the data is the caller's to free.
  static std::pair<NachweisDaten*, Lastkollektiv*> Timber_Collective(Lastfall* loaded) {
    Nachweise* tree = New_Nachweise();
    Set_Current_Nachweise(tree);
    NachweisDaten* data = New_NachweisDaten(121, 1, 0, nullptr);
    data->values[0] = 1.3;
    Nachweis* v = Create_Nachweis_In(tree, 0, 1, 1, "Holz", 121, data);
    Lastkollektiv* k = Create_Lastkollektiv_In(v, 0, 1, 101, "K");
    Add_Lastkollektiv_Entry(k, kLastkollektiv_Lastfall, loaded, 1.0, 1.0);
    return {data, k};
  }
  ScratchDir dir_;
  calcrun_testing::Pile_Model* model_ = nullptr;
  Einzellast* load_ = nullptr;
};

// Value c of point 0 in row 0 of the load-case node of the axis points.
double Load_Case_Node_At_Head(int c) {
  for (const ResultNode* n = First_Result_Node(); n; n = n->next)
    if (n->kind == 1 && n->number == 2 && n->rows > 0 && n->components > 0) return n->row_values[c];
  return NAN;
}

// The nodes a run makes again go at its start, by the linear and nonlinear
// switches of the reinforcement iteration: in a later pass without the
// linear calculation the results of the linear verification kinds stay.
TEST(RunPreparation, RemovesTheNodesTheRunMakesAgain) {
  Reset_All_State();
  struct Node {
    int kind, number;
  };
  // Summary; kinds 31 and 41 (collective results) and 999 and 33 (linear)
  // by result types; the collectives' axis node (type 3); a kind-3 node.
  const Node nodes[] = {{1, 5}, {1, 3107}, {2, 4111}, {1, 99915}, {1, 3302}, {1, 3}, {3, 3107}};
  const struct Case {
    const char* what;
    int pass, linear, nonlinear;
    std::vector<int> kept;  // indices into nodes
  } cases[] = {
      {"first pass", 0, 0, 1, {}},
      {"later pass without the linear calculation", 1, 0, 1, {3, 4, 5, 6}},
      {"linear calculation alone", 1, 1, 0, {1, 2, 5, 6}},
  };
  for (const Case& c : cases) {
    Free_All_Result_Nodes();
    for (const Node& n : nodes) ASSERT_NE(Create_Result_Node(n.kind, n.number, 1, 1, 0, 1, 1), nullptr);
    ASSERT_NE(Create_Achs_Point_Node(3, 1, 2, 1), nullptr);
    Bewiter_State().pass = c.pass;
    Set_Linear_Switch(c.linear);
    Set_Nonlinear_Switch(c.nonlinear);
    Remove_Rerun_Result_Nodes();
    std::vector<int> kept;
    for (const ResultNode* r = First_Result_Node(); r; r = r->next)
      for (int i = 0; i < static_cast<int>(std::size(nodes)); ++i)
        if (r->kind == nodes[i].kind && r->number == nodes[i].number) kept.push_back(i);
    std::sort(kept.begin(), kept.end());
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());  // the axis node is (1, 3) too
    EXPECT_EQ(kept, c.kept) << c.what;
    EXPECT_EQ(Achs_Lk_Node(), nullptr) << c.what << ": the last run's collective node is forgotten";
  }
  Reset_All_State();
}

TEST_F(PileRun, SolvesThePileOnItsBedding) {
  ASSERT_EQ(Run_Calculation(), 1);
  // The load case's values stay in its result node (the engine goes on to
  // the collectives); value 18 is the engine's own v in mm.
  // A long pile (λL = 4.8) with a free head on the constant bedding
  // k = Es = 10 000 kN/m² of the sand: y0 = 2 H λ / k, λ = (k / 4EI)^¼
  // (Hetényi). The pile's default parameters take the modulus of its design
  // grade, C20/25 of its default design options (DIN 1045-1 Table 9:
  // 24 900 N/mm²): EI = 24 900 000 kN/m² times I of the section's 32-gon
  // of equal area (0.029437722 m⁴).
  const double k = Current_Pfahl_Boden()->Schichten[0].Es_Oben;
  ASSERT_EQ(k, 10000.0);
  const double ei = 24900000.0 * 0.029437722;
  const double lambda = std::pow(k / (4.0 * ei), 0.25);
  const double head = Load_Case_Node_At_Head(18) / 1000.0;
  EXPECT_NEAR(std::fabs(head), 2.0 * 100.0 * lambda / k, 0.02 * 2.0 * 100.0 * lambda / k);
  EXPECT_EQ(Calc_Run_Active(), 0);
  EXPECT_EQ(Pfh_Snapshot_Pfahl(), nullptr) << "the clean-up ran";
}

// The run does without the derived action of the permanent loads: one
// left in the actions (here holding only an empty load case "S") is freed
// before the loads are fed, so the permanent action's head load still
// reaches the engine and the head moves as without it.
TEST_F(PileRun, ADerivedSumActionLeftBeforeTheRunIsFreed) {
  ASSERT_EQ(Run_Calculation(), 1);
  const double free_head = Load_Case_Node_At_Head(18);
  ASSERT_GT(std::fabs(free_head), 0.0);
  Einwirkungen* actions = Current_Einwirkungen();
  actions->sum = Create_Einwirkung(0, kKlasseStaendig, 1, 0, 0, "Summe ständige Lasten", 0, nullptr);
  ASSERT_NE(actions->sum, nullptr);
  ASSERT_NE(Add_New_Lastfall(actions->sum, kLastfallSumme, 0, 0, "S", 0, nullptr, nullptr), nullptr);
  ASSERT_EQ(Run_Calculation(), 1);
  EXPECT_EQ(Current_Einwirkungen()->sum, nullptr);
  EXPECT_DOUBLE_EQ(Load_Case_Node_At_Head(18), free_head);
}

// What the axis points' registration gives while the engine holds the
// load cases: per point its section, relative position and x, and for the
// first point beyond them nothing.
struct Detail_Seen {
  int points = 0;
  int kept_after_run = 0;  // a set the library run left behind
  std::vector<double> x, engine_x, relative, engine_relative;
  std::vector<int> number;
  double beyond = 0.0;
};
Detail_Seen g_seen;

int Register_And_Look() {
  const int ok = Calc_Lastfall_Results();
  g_seen = Detail_Seen{};
  g_seen.points = Get_ClcBexa_NumPoints();
  g_seen.kept_after_run = Find_Abschnitt_At_Detailpoint(0, nullptr, nullptr) != nullptr;
  if (!Register_Achs_Detailpoints()) return 0;
  for (int i = 0; i < g_seen.points; ++i) {
    double x = 0.0, local = 0.0, rel = -1.0;
    Find_Abschnitt_At_ResultPoint(i, &x, &local, nullptr);
    g_seen.engine_x.push_back(x);
    g_seen.engine_relative.push_back(local);
    Find_Abschnitt_At_Detailpoint(i, &rel, nullptr);
    g_seen.relative.push_back(rel);
    g_seen.x.push_back(Get_Detailpoint_X(i));
    g_seen.number.push_back(Get_Detailpoint_Abschnittsnummer(i));
  }
  g_seen.beyond = Get_Detailpoint_X(g_seen.points);
  Free_Detail_Sets();
  return ok;
}

// Every axis point of the engine is detail point of set 1 under its own
// index, at its section (the pile's, number 1) and position; the set lives
// only as long as the library's run over the axis points.
TEST_F(PileRun, AxisPointsAreTheRunsDetailPoints) {
  Set_Calc_Run_Step(&Register_And_Look);
  ASSERT_EQ(Run_Calculation(), 1);
  Set_Calc_Run_Step(nullptr);
  ASSERT_GT(g_seen.points, 10);
  EXPECT_EQ(g_seen.kept_after_run, 0);
  for (int i = 0; i < g_seen.points; ++i) {
    const auto at = static_cast<size_t>(i);
    EXPECT_NEAR(g_seen.x[at], g_seen.engine_x[at], 1e-5) << i;
    EXPECT_NEAR(g_seen.relative[at], g_seen.engine_relative[at], 1e-6) << i;
    EXPECT_EQ(g_seen.number[at], 1) << i;
  }
  EXPECT_NEAR(g_seen.x.front(), 0.0, 1e-9);
  EXPECT_NEAR(g_seen.x.back(), 20.0, 1e-5);
  EXPECT_EQ(g_seen.beyond, -1.0);
}

TEST_F(PileRun, EscapeLeavesNoRunFilesAndTheTreeAsItWas) {
  for (const char* name : {"P001sys2.xtr", "P001SYS4.XTR", "P001NWLP.OLI", "P001NWIN.TMP", "P0012sys2.xtr"})
    Touch(dir_.File(name));
  // The step after the feeding writes a verification row; the user presses
  // ESC there and answers "yes".
  // The run has stored a fire temperature profile by then.
  Temperaturpunkt point;
  Temperaturprofil profile;
  profile.gitter.anzahl = 1;
  profile.gitter.punkte = &point;
  Clear_Temperaturprofil_Speicher();
  ASSERT_EQ(Store_Temperaturprofil(&profile), 1);
  // The library's run has opened its progress report.
  Set_Calc_Run_Step([] {
    Touch(g_dir + "/P001sys2.xtr");
    Open_Progress_Untitled();
    Show_Nachweis_Row(1, "Biegung");
    Show_Calc_Message(kCalcProgressList, 0, "weiter");
    return 1;
  });
  Press_Key_When_Row_Written("Nachweis 1:", VUK_KEY_ESC);
  Queue_Message_Answer(1);
  Einwirkungen* actions = Current_Einwirkungen();
  const int load_cases = Count_Lastfaelle(actions);
  EXPECT_EQ(Run_Calculation(), 0);
  EXPECT_EQ(Current_Einwirkungen(), actions) << "the program's actions again";
  EXPECT_EQ(Count_Lastfaelle(actions), load_cases);
  for (const char* name : {"P001sys2.xtr", "P001SYS4.XTR", "P001NWLP.OLI", "P001NWIN.TMP"})
    EXPECT_FALSE(Exists(dir_.File(name))) << name;
  EXPECT_TRUE(Exists(dir_.File("P0012sys2.xtr"))) << "another component's file";
  EXPECT_EQ(Temperaturprofil_Anzahl(), 0) << "the fire profiles are dropped";
  EXPECT_EQ(Progress_Open(), 0) << "the library's progress report is ended";
  EXPECT_EQ(Calc_Run_Active(), 0);
  EXPECT_EQ(Pfh_Snapshot_Pfahl(), nullptr);
}

// A run on the current actions outside the window removes the files of the
// last run and solves: the load case's node is there again.
TEST_F(PileRun, StartForTheActionsRemovesTheRunFilesAndRuns) {
  ASSERT_EQ(Prepare_Pile_Calculation(), 1);
  for (const char* name : {"P001sys4.xtr", "P001_HOT.oli"}) Touch(dir_.File(name));
  Free_All_Result_Nodes();
  EXPECT_EQ(Start_Calc_Run_For_Actions(), 1);
  for (const char* name : {"P001sys4.xtr", "P001_HOT.oli"}) EXPECT_FALSE(Exists(dir_.File(name))) << name;
  EXPECT_FALSE(std::isnan(Load_Case_Node_At_Head(18))) << "the load case's node";
  EXPECT_EQ(Calc_Run_Active(), 0);
  Offer_Detail_Point();
}

// The library's input file holds the load cases the solver holds: the entry
// of a load case without loads, which the solver never saw (its values
// could not be read), is left out of a collective; and a timber
// verification's collective carries its modification factor and the
// factors a and b ("1 /" and "0 3 0 a kmod b").
std::string g_nwin;
TEST_F(PileRun, TheLibrarysInputFileHoldsTheSolversLoadCases) {
  Lastfall* loaded = Get_Lastfall_By_Index(Current_Einwirkungen(), 0);
  Einwirkung* q = Add_New_Einwirkung(Current_Einwirkungen(), 1, kKlasseVeraenderlich, 1, 2, 2, "Q", 0, nullptr);
  Lastfall* empty = Add_New_Lastfall(q, 1, 2, 2, "LF 2", 0, nullptr, nullptr);
  ASSERT_NE(empty, nullptr);
  auto [data, k] = Timber_Collective(loaded);
  Add_Lastkollektiv_Entry(k, kLastkollektiv_Lastfall, empty, 1.0, 1.0);
  Set_Calc_Run_Step([] {
    const int ok = Calc_Lastfall_Results();
    g_nwin.clear();
    if (Write_Nwin_File()) g_nwin = testing_files::Read_All(g_dir + "/P001NWIN.TMP");
    Restore_Nachweis_Eingabe("NWIN.TMP");
    return ok;
  });
  ASSERT_EQ(Run_Calculation(), 1);
  Set_Calc_Run_Step(nullptr);
  const size_t at = g_nwin.find("'K'");
  ASSERT_NE(at, std::string::npos) << g_nwin;
  const size_t line = g_nwin.rfind('\n', at) + 1;
  EXPECT_EQ(g_nwin.substr(line, at - line), "1 0 1 ") << "number, flags and one entry, load case 1's";
  EXPECT_EQ(g_nwin.substr(at, 14), "'K' 1 /\n0 3 0 ") << g_nwin.substr(at, 60);
  Free_NachweisDaten(data);
}

// What the engine's support slot answers for the pile's foot, held rigidly
// along the axis and in twist: under linear theory the flags and the axial
// value for the solver to hold, under second-order theory the flags and the
// axial diagonal of the matrix.
struct Support_Seen {
  int linear = -1, second = -1;
  double linear_axial = 0.0, second_axial = 0.0;
};
Support_Seen g_support;
int Look_At_Foot_Support() {
  ClcBexa_Interval* foot = ClcBexa_NearestInterval(20.0);
  const auto slot = Grb_Get_Table()->support_matrix;
  if (!foot || !slot) return 0;
  const int n = Grb_Dimension();
  const int u = Grb_Component_Index()[0];
  std::vector<double> values(11), m(static_cast<size_t>(n * n));
  g_support.linear = slot(&foot->data, values.data(), m.data());
  g_support.linear_axial = values[static_cast<size_t>(u)];
  Grb_Set_Iteration_Mode(1);
  g_support.second = slot(&foot->data, values.data(), m.data());
  g_support.second_axial = m[static_cast<size_t>(u * n + u)];
  Grb_Set_Iteration_Mode(0);
  return 1;
}

// Under second-order theory the pile's support slot hands the support over
// as a matrix carried to the deformed node, a rigid component as the
// solver's rigid stiffness; under linear theory as values to hold.
TEST_F(PileRun, SupportsUnderSecondOrderBecomeAStiffMatrix) {
  g_support = Support_Seen{};
  Set_Calc_Run_Step(&Look_At_Foot_Support);
  Run_Calculation();
  Set_Calc_Run_Step(nullptr);
  EXPECT_EQ(g_support.linear, 1);
  EXPECT_EQ(g_support.linear_axial, -1.0);
  EXPECT_EQ(g_support.second, 2);
  EXPECT_EQ(g_support.second_axial, Get_ClcBexa_Rigid_Stiffness());
}

// The values of the first load the engine holds at the head, by component.
std::vector<double> g_head_load;
int Take_Head_Load() {
  const auto* load = static_cast<const Grb_Load*>(ClcBexa_NearestInterval(0.0)->loads->load);
  const int* index = Grb_Component_Index();
  g_head_load.clear();
  for (int c = 0; c < 6; ++c) g_head_load.push_back(load->start[index[c]]);
  return 1;
}

TEST_F(PileRun, SingleLoadComponentsInThePlaneAndInSpace) {
  // X, Y, Z = 1, 2, 3 and the moments 4, 5, 6 reach the engine's (u, v, w,
  // phi x, y, z) as (3, 1, 0, 6, 0, 5) "eben" and (3, 1, 2, 6, 4, 5)
  // "räumlich".
  for (int i = 0; i < 6; ++i) load_->aux->load[i] = i + 1.0;
  Set_Calc_Run_Step(&Take_Head_Load);
  Current_PfhParam()->spatial = 0;
  Run_Calculation();
  EXPECT_EQ(g_head_load, (std::vector<double>{3, 1, 0, 6, 0, 5}));
  Current_PfhParam()->spatial = 1;
  Run_Calculation();
  EXPECT_EQ(g_head_load, (std::vector<double>{3, 1, 2, 6, 4, 5}));
}

// The engine carries what the global calculation flags select: without
// "Berechnung mit Torsion" (bit value 4) no torsion, five components; with
// bit 29 the deformations keep the imperfection. Without a frame giving the
// flags, their start value 15.
int g_option_word = 0;
TEST_F(PileRun, TheEngineTakesTheGlobalCalculationFlags) {
  struct Case {
    int word;
    int dimension;
    bool keeps_predeformation;
  } cases[] = {{0, 6, false}, {0xF, 6, false}, {0xB, 5, false}, {0x2000000F, 6, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    g_option_word = c.word;
    Set_Global_Option_Word_Source([] { return g_option_word; });
    EXPECT_EQ(Run_Calculation(), 1);
    EXPECT_EQ(Grb_Dimension(), c.dimension);
    EXPECT_EQ((Grb_Get_Flags() & kGrbKeepPredeformation) != 0, c.keeps_predeformation);
    EXPECT_EQ(Grb_Result_Offset(3, 1) >= 0, (c.word & 4) != 0 || c.word == 0) << "the torsional moment";
  }
  Set_Global_Option_Word_Source(nullptr);
}

// A run starts with both collective factors at 1.0 and leaves them there,
// whether it ends normally or is aborted, whatever a collective set.
double g_factors_seen[2];
TEST_F(PileRun, CollectiveFactorsAreOneAtTheStartAndAfterTheRun) {
  struct Case {
    const char* name;
    int (*step)();
  };
  const Case cases[] = {
      {"normal end",
       [] {
         g_factors_seen[0] = Lk_Result_Factor(), g_factors_seen[1] = Lk_Load_Factor();
         Set_Lk_Factors(2.0, 0.5);
         return 1;
       }},
      {"aborted",
       [] {
         g_factors_seen[0] = Lk_Result_Factor(), g_factors_seen[1] = Lk_Load_Factor();
         Set_Lk_Factors(2.0, 0.5);
         Abort_Calc();
         return 1;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Set_Lk_Factors(3.0, 0.25);  // left by an earlier run
    g_factors_seen[0] = g_factors_seen[1] = 0.0;
    Set_Calc_Run_Step(c.step);
    Run_Calculation();
    EXPECT_EQ(g_factors_seen[0], 1.0);
    EXPECT_EQ(g_factors_seen[1], 1.0);
    EXPECT_EQ(Lk_Result_Factor(), 1.0);
    EXPECT_EQ(Lk_Load_Factor(), 1.0);
  }
  Set_Calc_Run_Step(nullptr);
}

// The engine's protocol shows the categories of the global options' level
// (6: warnings and problems; the dump switched on: every category, also
// the solve's progress lines), and the run takes their analysis option
// word; without a frame that gives them, 6 and 0xa0001.
TEST_F(PileRun, ProtocolLevelAndAnalysisWordOfTheGlobalOptions) {
  struct Case {
    const char* name;
    int (*level)();
    int (*analysis)();
    bool progress_lines;
    int word;
  };
  const Case cases[] = {
      {"no frame", nullptr, nullptr, false, 0xa0001},
      {"level 6", [] { return 6; }, [] { return 0x1; }, false, 0x1},
      {"dump on", [] { return 0xFFFFFF; }, [] { return 0xa0001 | 0x20000; }, true, 0xa0001 | 0x20000},
  };
  for (const Case& c : cases) {
    Calc_Frame_Hooks hooks;
    hooks.protocol_level = c.level;
    hooks.analysis_options = c.analysis;
    Set_Calc_Frame_Hooks(hooks);
    Set_Calc_Analysis_Options(0x7);  // left by an earlier run
    ASSERT_EQ(Run_Calculation(), 1) << c.name;
    EXPECT_EQ((ClcBexa_Protocol_Written() & kClcBexa_Protocol_Progress) != 0, c.progress_lines) << c.name;
    EXPECT_EQ(Calc_Analysis_Options(), c.word) << c.name;
  }
  Set_Calc_Frame_Hooks(Calc_Frame_Hooks{});
}

// Each side's exchange file can be written alone after the solve: its
// header counts the engine's points of the side (the support points, or
// the axis points on the sections but the chain's closing record).
int g_xtr_header[2][2];
int g_xtr_written[2];
int g_engine_points[2];
TEST_F(PileRun, ExchangeFilesOfBothSidesWrittenAlone) {
  Set_Calc_Run_Step([] {
    const int solved = Calc_Lastfall_Results();
    g_xtr_written[0] = Write_Sys4_Xtr();
    g_xtr_written[1] = Write_Sys2_Xtr();
    g_engine_points[0] = Get_ClcBexa_NumBoundCondPoints();
    g_engine_points[1] = Get_ClcBexa_NumPoints();
    const char* names[2] = {"/P001sys4.xtr", "/P001sys2.xtr"};
    for (int side = 0; side < 2; ++side) {
      g_xtr_header[side][0] = g_xtr_header[side][1] = -1;
      if (FILE* f = std::fopen((g_dir + names[side]).c_str(), "rb")) {
        int32_t head[2];
        if (std::fread(head, sizeof head, 1, f) == 1) g_xtr_header[side][0] = head[0], g_xtr_header[side][1] = head[1];
        std::fclose(f);
      }
    }
    return solved;
  });
  Run_Calculation();
  Set_Calc_Run_Step(nullptr);
  EXPECT_EQ(g_xtr_written[0], 1);
  EXPECT_EQ(g_xtr_written[1], 1);
  EXPECT_GT(g_engine_points[0], 0);
  EXPECT_EQ(g_xtr_header[0][0], g_engine_points[0]);
  EXPECT_EQ(g_xtr_header[0][1], g_engine_points[0]);
  EXPECT_GT(g_engine_points[1], 0);
  EXPECT_EQ(g_xtr_header[1][0], 1) << "one pile section";
  EXPECT_EQ(g_xtr_header[1][1], g_engine_points[1]);
}

TEST_F(PileRun, RockRefusalOpensNoWindow) {
  Current_Pfahl()->resistance_mode = 0;
  Current_Pfahl()->resistance_options[1] = 1;
  Current_Pfahl_Boden()->Schichten[0].Bodentyp = kFelsig;
  EXPECT_EQ(Run_Calculation(), 0);
  EXPECT_EQ(Calc_Text(1), nullptr) << "no window, no lists";
}

// Value c of axis point p in row 0 (load case 1) of the load-case node
// (18: the engine's v in mm, 27: its N in kN).
double Load_Case_Value(int p, int c) {
  for (const ResultNode* n = First_Result_Node(); n; n = n->next)
    if (n->kind == 1 && n->number == 2 && n->rows > 0 && p < n->components)
      return n->row_values[static_cast<size_t>(p) * n->layer_stride + c];
  return NAN;
}
int Load_Case_Points() {
  for (const ResultNode* n = First_Result_Node(); n; n = n->next)
    if (n->kind == 1 && n->number == 2) return n->components;
  return 0;
}

// The pile's own weight alone (γ = 25 kN/m³, A = π/4 x 0.88² = 0.608212 m²,
// L = 20 m), head free, foot held along the axis, uniform lateral bedding
// k = 10 000 kN/m² and no axial springs: N grows from 0 at the head to
// -γ A L cos α at the foot, and the share across the axis, q = γ A sin α,
// moves the free-free beam on its bedding by q / k everywhere (no bending).
// Inclined 3:4 (foot 12 m off in x, 16 m deep): cos α = 0.8, sin α = 0.6,
// the weight across pulls towards -x: N_foot = -243.29 kN, v = -0.9123 mm.
// Before, the inclined pile's weight pulled towards the head (+243.29 kN).
TEST_F(PileRun, SelfWeightOfAVerticalAndAnInclinedPile) {
  struct Case {
    double foot_x, foot_z, n_foot, v;
  } cases[] = {{0.0, 20.0, -304.106, 0.0}, {12.0, 16.0, -243.285, -0.91232}};
  for (const Case& c : cases) {
    load_->aux->load[0] = 0.0;
    // Only driven piles may be inclined.
    Current_Pfahl()->pile_kind = kRammpfahl;
    // The tables for driven piles: the older ones would be swapped for them
    // with a window that has its own test.
    Current_Pfahl()->resistance_options[1] = 2;
    Current_Pfahl()->inclined = c.foot_x != 0.0;
    Current_Pfahl()->foot[0] = c.foot_x;
    Current_Pfahl()->foot[2] = c.foot_z;
    Create_Eigengewicht();
    ASSERT_EQ(Run_Calculation(), 1) << c.foot_x;
    const int points = Load_Case_Points();
    ASSERT_GT(points, 2);
    EXPECT_NEAR(Load_Case_Value(0, 27), 0.0, 0.01) << c.foot_x;
    EXPECT_NEAR(Load_Case_Value(points - 1, 27), c.n_foot, 0.01) << c.foot_x;
    for (int p : {0, points / 2, points - 1}) EXPECT_NEAR(Load_Case_Value(p, 18), c.v, 0.0005) << p;
  }
}

// The words of a result-tree file after its four header lines.
std::vector<std::string> Pvw_Words(const std::string& path) {
  const std::string text = testing_files::Read_All(path);
  size_t at = 0;
  for (int line = 0; line < 4 && at != std::string::npos; ++line) at = text.find('\n', at) + 1;
  std::vector<std::string> words;
  std::string word;
  for (size_t i = at; i < text.size(); ++i) {
    if (std::isspace(static_cast<unsigned char>(text[i]))) {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += text[i];
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// Value c of point 0 of the load case in the support points' load-case node.
double Support_Node_At_Head(int c) {
  for (const ResultNode* n = First_Result_Node(); n; n = n->next)
    if (n->kind == 2 && n->number == 2 && n->rows > 0 && n->components > 0) return n->row_values[c];
  return NAN;
}

// The result-tree files the library writes for the desktop's result viewer
// carry what the run's hooks give: the tree heads each section with the
// verification's result-node number, and a collective's file holds, per
// point, the values its side's component layout names — at the axis a row
// number and status first, at the supports the bare values. A timber
// verification (kind 121) with one collective of load case 1 (factor 1.0)
// has its collective's values equal to the load case's.
TEST_F(PileRun, ResultTreeFilesHoldTheValuesAndTheNumbersOfTheRun) {
  Lastfall* loaded = Get_Lastfall_By_Index(Current_Einwirkungen(), 0);
  NachweisDaten* data = Timber_Collective(loaded).first;
  ASSERT_EQ(Run_Calculation(), 1);
  // The tree of each side (axis A000, supports A001). Kind 121 stands in the
  // result-node table's group 5: 10000 × 121 + 100 × 5 + 11 for a load
  // collective, + 15 for the verification's summary.
  for (const char* name : {"P001A000.PVW", "P001A001.PVW"}) {
    const std::string tree_file = testing_files::Read_All(dir_.File(name));
    EXPECT_NE(tree_file.find("\n1210511 «Lastkollektiv»\n"), std::string::npos) << name << "\n" << tree_file;
    EXPECT_NE(tree_file.find("\n1210515 «Zusammenfassung Nachweis»\n"), std::string::npos) << name;
  }
  // The axis collective: row 1, status 0, then 42 components and the 9 own
  // values of the timber kind; the components are load case 1's.
  const std::vector<std::string> axis = Pvw_Words(dir_.File("P001N000.PVW"));
  ASSERT_GE(axis.size(), 2u + 51u);
  EXPECT_EQ(axis[0], "1");
  EXPECT_EQ(axis[1], "0");
  for (int c = 0; c < 42; ++c) {
    const double expected = Load_Case_Node_At_Head(c);
    EXPECT_NEAR(std::stod(axis[2 + c]), expected, 1e-5 * std::fabs(expected) + 1e-30) << "axis value " << c;
  }
  EXPECT_EQ(axis[2 + 51], "2") << "the next row";
  // The supports: 14 values a row, no number before them.
  const std::vector<std::string> support = Pvw_Words(dir_.File("P001N001.PVW"));
  ASSERT_GE(support.size(), 14u);
  for (int c = 0; c < 14; ++c) {
    const double expected = Support_Node_At_Head(c);
    EXPECT_NEAR(std::stod(support[c]), expected, 1e-5 * std::fabs(expected) + 1e-30) << "support value " << c;
  }
  Free_NachweisDaten(data);
}

// A load collective's result file takes the text block of its running
// number among the collectives with results per collective: two collectives
// of kind 998, blocks 0 and 1 in the collectives' text-block file.
TEST_F(PileRun, ACollectivesResultFileTakesTheTextBlockOfItsRunningNumber) {
  Lastfall* loaded = Get_Lastfall_By_Index(Current_Einwirkungen(), 0);
  Nachweise* tree = New_Nachweise();
  Set_Current_Nachweise(tree);
  NachweisDaten* data = New_NachweisDaten(998, 1, 0, nullptr);
  Nachweis* v = Create_Nachweis_In(tree, 0, 1, 1, "Schnittgrößen", 998, data);
  for (int i = 1; i <= 2; ++i) {
    Lastkollektiv* k = Create_Lastkollektiv_In(v, 0, i, 100 + i, i == 1 ? "K1" : "K2");
    Add_Lastkollektiv_Entry(k, kLastkollektiv_Lastfall, loaded, 1.0, static_cast<double>(i));
  }
  FILE* texts = std::tmpfile();
  ASSERT_NE(texts, nullptr);
  std::fputs("#{0000000000\n erster Block\n#}0000000000\n#{0000000001\n zweiter Block\n#}0000000001\n", texts);
  Set_Pvw_Lastkollektiv_Texts(texts);
  const int result = Run_Calculation();
  Set_Pvw_Lastkollektiv_Texts(nullptr);
  std::fclose(texts);
  ASSERT_EQ(result, 1);
  // The axis run writes K1's file first, then K2's.
  const std::string first = testing_files::Read_All(dir_.File("P001N000.PVW"));
  const std::string second = testing_files::Read_All(dir_.File("P001N001.PVW"));
  EXPECT_NE(first.find("«K1»"), std::string::npos) << first.substr(0, 80);
  EXPECT_NE(first.find(" erster Block\n"), std::string::npos);
  EXPECT_EQ(first.find(" zweiter Block"), std::string::npos);
  EXPECT_NE(second.find("«K2»"), std::string::npos) << second.substr(0, 80);
  EXPECT_NE(second.find(" zweiter Block\n"), std::string::npos);
  EXPECT_EQ(second.find(" erster Block"), std::string::npos);
  Free_NachweisDaten(data);
}

}  // namespace clcrun_test
