#include "frame/setup.h"

#include <gtest/gtest.h>

#include <string>

#include "bexacalc/grbinit.h"
#include "calcrun/lkcalc.h"
#include "frame/framestate.h"
#include "frame/testing/state2_pile.h"
#include "platform/vukstate.h"
#include "vank/bewiter.h"

namespace setup_test {

// Puts the engine's iteration limits and subdivision factors back.
struct Engine_Guard {
  Grb_Iteration_Options limits{};
  double factors[kGrbSubdivisionFactors] = {};
  Engine_Guard() {
    Grb_Get_Iteration_Options(&limits);
    Grb_Get_Subdivision_Factors(factors);
  }
  ~Engine_Guard() {
    Grb_Set_Iteration_Options(&limits);
    Grb_Set_Subdivision_Factors(factors);
  }
};

// A calculation runs the engine with the global options: the carried
// components (here without St Venant torsion, keeping the pre-deformation
// in the results), the iteration limits (deformations, internal forces),
// the four division factors with the strain factor 1.0, and the maximum
// distance of the result points.
TEST(ProgramSetup, TheEngineRunsWithTheGlobalOptions) {
  const std::string doc = frame_testing::State2_Pile_Document();
  ASSERT_FALSE(doc.empty());
  Reset_All_State();
  Engine_Guard engine;
  {
    frame_testing::Started_Program program;
    const int run = frame_testing::Calculate_Pile_Document(program, doc, 1, [] {
      Global_Data& g = Frame().global;
      g.option_bits = 0xB | (1 << 29);
      g.limits.max_iterations = 23;
      g.limits.group_a[0] = 2e-7;
      g.limits.group_b[3] = 3e-4;
      g.division.d1 = 0.5;
      g.division.d4 = 0.25;
      g.division.d5 = 0.25;
    });
    ASSERT_NE(run, 0);
    EXPECT_EQ(Grb_Get_Flags(), kGrbPlane1 | kGrbPlane2 | kGrbAxial | kGrbKeepPredeformation);
    Grb_Iteration_Options o{};
    ASSERT_EQ(Grb_Get_Iteration_Options(&o), 1);
    EXPECT_EQ(o.max_iterations, 23);
    EXPECT_DOUBLE_EQ(o.tol_displacement[0], 2e-7);
    EXPECT_DOUBLE_EQ(o.tol_displacement[3], 1e-7);
    EXPECT_DOUBLE_EQ(o.tol_force[3], 3e-4);
    EXPECT_DOUBLE_EQ(o.tol_force[7], 0.0);
    double f[kGrbSubdivisionFactors] = {};
    ASSERT_EQ(Grb_Get_Subdivision_Factors(f), 1);
    const double expected[kGrbSubdivisionFactors] = {0.5, 1.0, 1.0, 0.25, 1.0};
    for (int i = 0; i < kGrbSubdivisionFactors; ++i) EXPECT_DOUBLE_EQ(f[i], expected[i]) << i;
    // The solves place their result points at most 0.25 m apart; the
    // reinforcement iteration widens that for a reduced pass only.
    EXPECT_EQ(Calc_Result_Spacing(), 0.25);
    EXPECT_EQ(Get_Bewiter_Dienste().result_spacing, &Calc_Result_Spacing());
  }
  Reset_All_State();
}

}  // namespace setup_test
