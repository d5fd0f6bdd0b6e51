#include "bexacalc/clcextrem.h"

#include <gtest/gtest.h>

#include <cmath>

#include "bexacalc/beamhand.h"
#include "bexacalc/clcbexa.h"
#include "bexacalc/grbinit.h"
#include "bexacalc/testing/grb_test_model.h"
#include "platform/vukstate.h"
#include "tarvextr/loadcase.h"
#include "tarvextr/tarvctx.h"

namespace clcextrem_test {

using grb_test::Model;

constexpr int kU = 0, kW = 2;

// A 4 m cantilever fixed at 0 with two load cases: a permanent action G
// with a tip force down (w) and a variable action Q with a tip force along
// the axis (u) and an opposite force down.
struct Cantilever {
  Model model{kGrbAxial | kGrbPlane1, 4.0};
  Lastfall* g = nullptr;
  Lastfall* q = nullptr;
  Cantilever() {
    Einwirkung* G = Add_New_Einwirkung(Current_Einwirkungen(), 0, kKlasseStaendig, 0, 1, 1, "G", 0, nullptr);
    Einwirkung* Q = Add_New_Einwirkung(Current_Einwirkungen(), 1, kKlasseVeraenderlich, 1, 2, 2, "Q", 0, nullptr);
    g = Add_New_Lastfall(G, 1, 1, 1, "g", 0, nullptr, nullptr);
    q = Add_New_Lastfall(Q, 1, 2, 2, "q", 0, nullptr, nullptr);
    Grb_Define_Section(0.0, 4.0, model.Member());
    model.Support_At(0.0, {{0, -1.0}, {1, -1.0}, {2, -1.0}, {3, -1.0}, {4, -1.0}, {5, -1.0}});
    double f[11] = {};
    f[kW] = 10.0;
    Grb_Define_Einzellast(g, 4.0, 0, f, nullptr);
    double h[11] = {};
    h[kU] = 5.0;
    h[kW] = -2.0;
    Grb_Define_Einzellast(q, 4.0, 0, h, nullptr);
    EXPECT_EQ(Check_System_and_Solve(0, 0.5), 1);
  }
};

TEST(ActionExtremes, PermanentAlwaysVariableWhereUnfavourable) {
  Reset_All_State();
  {
    Cantilever c;
    ASSERT_EQ(Calc_ClcBexax_Extremes(), 1);
    ASSERT_EQ(Get_ClcBexax_NumSets(), 2);
    EXPECT_EQ(Get_ClcBexax_Action_Index(c.g->action), 0);
    EXPECT_EQ(Get_ClcBexax_Loadcase(1), c.q->action);
    double* x = nullptr;
    double* env = nullptr;
    int points = 0, actions = 0, per = 0;
    Get_ClcBexax_Results(&x, &env, &points, &actions, &per);
    double* lc_x = nullptr;
    double* rows = nullptr;
    int count = 0, rhs = 0, v = 0;
    Get_ClcBexa_Results(&lc_x, &rows, &count, &rhs, &v);
    ASSERT_EQ(points, count);
    ASSERT_EQ(per, 2 * v * v);
    const int ig = Get_ClcBexa_Loadcase_Index(c.g), iq = Get_ClcBexa_Loadcase_Index(c.q);
    for (int p = 0; p < points; ++p) {
      const double* g_row = rows + (static_cast<long>(ig) * count + p) * v;
      const double* q_row = rows + (static_cast<long>(iq) * count + p) * v;
      const double* g_env = env + static_cast<long>(p) * per;
      const double* q_env = env + static_cast<long>(points + p) * per;
      for (int k = 0; k < v; ++k) {
        for (int j = 0; j < v; ++j) {
          // G: MAX row k = MIN row k = its own state.
          EXPECT_NEAR(g_env[k * v + j], g_row[j], 1e-9) << p << " " << k << " " << j;
          EXPECT_NEAR(g_env[v * v + k * v + j], g_row[j], 1e-9);
          // Q: in the MAX row of k it acts where it raises k, else not (a
          // value k of 0 leaves both states extreme).
          if (std::fabs(q_row[k]) < 1e-9) continue;
          const double max_q = q_row[k] > 0.0 ? q_row[j] : 0.0;
          const double min_q = q_row[k] < 0.0 ? q_row[j] : 0.0;
          EXPECT_NEAR(q_env[k * v + j], max_q, 1e-9) << p << " " << k << " " << j;
          EXPECT_NEAR(q_env[v * v + k * v + j], min_q, 1e-9) << p << " " << k << " " << j;
        }
      }
    }
    Free_ClcBexax_Extremes();
    EXPECT_EQ(Get_ClcBexax_NumSets(), 0);
    Get_ClcBexax_Results(&x, &env, &points, &actions, &per);
    EXPECT_EQ(env, nullptr);
  }
  Reset_All_State();
}

}  // namespace
