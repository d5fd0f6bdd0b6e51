#include "calcrun/clcrun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bexacalc/beamhand.h"
#include "bexacalc/clcbexa.h"
#include "bexacalc/grbinit.h"
#include "calcrun/calcmsg.h"
#include "calcrun/testing/pile_run_testing.h"
#include "itools/compfile.h"
#include "pfahl1/pfh_nwclc.h"
#include "tarvextr/resnode.h"
#include "platform/events.h"
#include "platform/infotext.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"

namespace clcrun_test {

using testing_files::ScratchDir;

std::string g_dir;  // the test's component folder, for the run step

// A bored pile of D = 0.88 m from 0 to 20 m in the default sand, one
// section and its foot record, and a load case with a horizontal head load.
class PileRun : public ::testing::Test {
 protected:
  void SetUp() override {
    model_ = new calcrun_testing::Pile_Model(100.0, 0.0);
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

TEST_F(PileRun, SolvesThePileOnItsBedding) {
  ASSERT_EQ(Run_Calculation(), 1);
  // The load case's values stay in its result node (the engine goes on to
  // the collectives); value 18 is the engine's own v in mm.
  // A long pile (λL = 4.75) with a free head on the constant bedding
  // k = Es = 10 000 kN/m² of the sand: y0 = 2 H λ / k, λ = (k / 4EI)^¼
  // (Hetényi), EI = 26 662 600 kN/m² times I of the section's 32-gon of
  // equal area (0.029437722 m⁴).
  const double k = Current_Pfahl_Boden()->Schichten[0].Es_Oben;
  ASSERT_EQ(k, 10000.0);
  const double ei = 26662600.0 * 0.029437722;
  const double lambda = std::pow(k / (4.0 * ei), 0.25);
  const double head = Load_Case_Node_At_Head(18) / 1000.0;
  EXPECT_NEAR(std::fabs(head), 2.0 * 100.0 * lambda / k, 0.02 * 2.0 * 100.0 * lambda / k);
  EXPECT_EQ(Calc_Run_Active(), 0);
  EXPECT_EQ(Pfh_Snapshot_Pfahl(), nullptr) << "the clean-up ran";
}

TEST_F(PileRun, EscapeLeavesNoRunFilesAndTheTreeAsItWas) {
  for (const char* name : {"P001sys2.xtr", "P001SYS4.XTR", "P001NWLP.OLI", "P001NWIN.TMP", "P0012sys2.xtr"})
    Touch(dir_.File(name));
  // The step after the feeding writes a verification row; the user presses
  // ESC there and answers "yes".
  Set_Calc_Run_Step([] {
    Touch(g_dir + "/P001sys2.xtr");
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
  EXPECT_EQ(Calc_Run_Active(), 0);
  EXPECT_EQ(Pfh_Snapshot_Pfahl(), nullptr);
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

TEST_F(PileRun, RockRefusalOpensNoWindow) {
  Current_Pfahl()->resistance_mode = 0;
  Current_Pfahl()->resistance_options[1] = 1;
  Current_Pfahl_Boden()->Schichten[0].Bodentyp = kFelsig;
  EXPECT_EQ(Run_Calculation(), 0);
  EXPECT_EQ(Calc_Text(1), nullptr) << "no window, no lists";
}

}  // namespace
