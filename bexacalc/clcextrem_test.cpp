#include "bexacalc/clcextrem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "bexacalc/beamhand.h"
#include "bexacalc/clcbexa.h"
#include "bexacalc/grbinit.h"
#include "bexacalc/testing/grb_test_model.h"
#include "itools/ombu.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/tarvctx.h"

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

// A permanent action G (tip force down) and two variable actions, Q1 (along
// the axis and up) and Q2 (along the axis and down), one load case each, on
// the cantilever.
struct Three_Actions {
  Model model{kGrbAxial | kGrbPlane1, 4.0};
  Lastfall* cases[3] = {};
  Three_Actions() {
    const char* names[3] = {"G", "Q1", "Q2"};
    const double forces[3][2] = {{0.0, 10.0}, {5.0, -2.0}, {3.0, 4.0}};
    for (int a = 0; a < 3; ++a) {
      Einwirkung* action = Add_New_Einwirkung(Current_Einwirkungen(), a == 0 ? 0 : 1,
                                              a == 0 ? kKlasseStaendig : kKlasseVeraenderlich, a, a + 1, a + 1,
                                              names[a], 0, nullptr);
      cases[a] = Add_New_Lastfall(action, 1, a + 1, a + 1, names[a], 0, nullptr, nullptr);
    }
    Grb_Define_Section(0.0, 4.0, model.Member());
    model.Support_At(0.0, {{0, -1.0}, {1, -1.0}, {2, -1.0}, {3, -1.0}, {4, -1.0}, {5, -1.0}});
    for (int a = 0; a < 3; ++a) {
      double f[11] = {};
      f[kU] = forces[a][0];
      f[kW] = forces[a][1];
      Grb_Define_Einzellast(cases[a], 4.0, 0, f, nullptr);
    }
    EXPECT_EQ(Check_System_and_Solve(0, 0.5), 1);
    EXPECT_EQ(Calc_ClcBexax_Extremes(), 1);
  }
  // The load case's solver row at point p.
  const double* Row(int a, int p) const {
    double* x = nullptr;
    double* rows = nullptr;
    int count = 0, rhs = 0, v = 0;
    Get_ClcBexa_Results(&x, &rows, &count, &rhs, &v);
    return rows + (static_cast<long>(Get_ClcBexa_Loadcase_Index(cases[a])) * count + p) * v;
  }
};

// The combination rules checked on the MAX and MIN diagonal of every point
// and component (the extreme itself), worked out from the load-case rows:
// G with its factor, every variable action with gq where it raises (MAX)
// or lowers (MIN) the value, or, with psi below 1, one leading with gq and
// the other with psi gq, the worse lead governing.
TEST(ActionExtremes, TotalsCombineTheActions) {
  struct Case {
    const char* name;
    double g1, g2, gq, psi;
  };
  const Case cases[] = {
      {"psi 1: every variable action acts or not", 1.35, 1.35, 1.5, 1.0},
      {"psi 0.7: each variable action leads once", 1.35, 1.35, 1.5, 0.7},
      {"g1 below g2: the unfavourable factor per value", 1.0, 1.35, 1.5, 1.0},
  };
  for (const Case& c : cases) {
    Reset_All_State();
    {
      Three_Actions t;
      ASSERT_EQ(Calc_ClcBexax_Total(c.g1, c.g2, c.gq, c.psi), 1) << c.name;
      double* x = nullptr;
      double* total = nullptr;
      int points = 0, count = 0, per = 0;
      Get_ClcBexax_Total_Results(&x, &total, &points, &count, &per);
      ASSERT_NE(total, nullptr) << c.name;
      ASSERT_EQ(count, 1);
      const int v = static_cast<int>(std::lround(std::sqrt(per / 2.0)));
      for (int p = 0; p < points; ++p) {
        const double* g = t.Row(0, p);
        const double* q[2] = {t.Row(1, p), t.Row(2, p)};
        for (int k = 0; k < v; ++k) {
          const double fg_max = g[k] > 0.0 ? c.g2 : c.g1, fg_min = g[k] < 0.0 ? c.g2 : c.g1;
          double up = 0.0, down = 0.0;
          if (c.psi == 1.0) {
            for (const double* r : q) {
              up += std::max(0.0, c.gq * r[k]);
              down += std::min(0.0, c.gq * r[k]);
            }
          } else {
            up = -1e300;
            down = 1e300;
            for (int lead = 0; lead < 2; ++lead) {
              const double f_lead = c.gq, f_other = c.psi * c.gq;
              const double* l = q[lead];
              const double* o = q[1 - lead];
              up = std::max(up, std::max(0.0, f_lead * l[k]) + std::max(0.0, f_other * o[k]));
              down = std::min(down, std::min(0.0, f_lead * l[k]) + std::min(0.0, f_other * o[k]));
            }
          }
          const double* block = total + static_cast<long>(p) * per;
          EXPECT_NEAR(block[k * v + k], fg_max * g[k] + up, 1e-6) << c.name << " point " << p << " value " << k;
          EXPECT_NEAR(block[v * v + k * v + k], fg_min * g[k] + down, 1e-6)
              << c.name << " point " << p << " value " << k;
        }
      }
      Free_ClcBexax_Total();
      Get_ClcBexax_Total_Results(&x, &total, &points, &count, &per);
      EXPECT_EQ(total, nullptr);
    }
    Reset_All_State();
  }
}

TEST(ActionExtremes, ActionTableAndExtremeSetAndRelease) {
  Reset_All_State();
  {
    Three_Actions t;
    int count = 0;
    Einwirkung* const* actions = nullptr;
    Get_ClcBexax_Actions(&count, &actions);
    ASSERT_EQ(count, 3);
    for (int a = 0; a < 3; ++a) EXPECT_EQ(actions[a], t.cases[a]->action);

    // G alone with 1.35: the total is 1.35 times its state in every row.
    Extremierung* set = Create_Extremierung(1, 1, 1, "G");
    Add_Extremierung_Entry(set, 1, t.cases[0]->action, 1.35, 1.35, 1.0, 1.0);
    EXPECT_EQ(Superpose_ClcBexax_Extremierung(set), 1);
    double* x = nullptr;
    double* total = nullptr;
    int points = 0, one = 0, per = 0;
    Get_ClcBexax_Total_Results(&x, &total, &points, &one, &per);
    ASSERT_NE(total, nullptr);
    const int v = static_cast<int>(std::lround(std::sqrt(per / 2.0)));
    const double* g = t.Row(0, 0);
    for (int k = 0; k < v; ++k) EXPECT_NEAR(total[k * v + k], 1.35 * g[k], 1e-6) << k;
    Free_Extremierung(set);

    Extremierung* empty = Create_Extremierung(1, 2, 2, "leer");
    EXPECT_EQ(Superpose_ClcBexax_Extremierung(empty), -1);
    Free_Extremierung(empty);
    EXPECT_EQ(Superpose_ClcBexax_Extremierung(nullptr), 0);

    Free_ClcBexa_All();
    EXPECT_EQ(Get_ClcBexax_NumSets(), 0);
    Get_ClcBexax_Total_Results(&x, &total, &points, &one, &per);
    EXPECT_EQ(total, nullptr);
    double* rows = nullptr;
    int rhs = 0;
    Get_ClcBexa_Results(&x, &rows, &points, &rhs, &per);
    EXPECT_EQ(points, 0);
  }
  Reset_All_State();
}

// A load case without a row of the current results contributes nothing:
// after the one-right-hand-side memory of the combinations is made, the
// results hold one row, and the rows of Q1 and Q2 (indices 1, 2) are not
// there to read.
TEST(ActionExtremes, LoadCasesWithoutARowContributeNothing) {
  Reset_All_State();
  {
    Three_Actions t;
    ASSERT_EQ(ClcBexa_Prepare_Combinations(0.5), 1);
    Extremierung* set = Create_Extremierung(1, 1, 1, "Q2");
    Add_Extremierung_Entry(set, 1, t.cases[2]->action, 1.5, 1.5, 1.0, 1.0);
    EXPECT_EQ(Superpose_ClcBexax_Extremierung(set), -1);
    Free_Extremierung(set);
  }
  Reset_All_State();
}

// Running out of memory for the envelopes ends the process as the engine's
// other blocks do: the out-of-memory box and status 255.
TEST(ActionExtremes, NoMemoryForTheEnvelopesEndsTheSession) {
  Reset_All_State();
  {
    Three_Actions t;
    int status = -1;
    Mem_Fail_Allocations(1);
    try {
      Calc_ClcBexax_Extremes();
    } catch (const VukProcessExit& e) {
      status = e.status;
    }
    Mem_Fail_Allocations(0);
    EXPECT_EQ(status, 255);
    EXPECT_EQ(Shown_Message_Boxes().size(), 1u);
  }
  Reset_All_State();
}

}  // namespace
