#include "bexacalc/grbiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "bexacalc/beamhand.h"
#include "bexacalc/beammember.h"
#include "bexacalc/testing/grb_test_model.h"
#include "bexacalc/testing/test_member_ops.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/testing/nw_testing.h"

namespace grbiter_test {

using grb_test::Model;

constexpr int kU = 0, kV = 1, kW = 2, kPhiY = 4, kPhiZ = 5;

int Pos(int c) { return Grb_Component_Index()[c]; }

TEST(GrbIteration, IterationModes) {
  struct Row {
    const char* name;
    int engine_flags;
    int mode;
    int passes;
    int run_flags;
    int exclude;
  };
  const Row rows[] = {
      {"one linear pass", kGrbPlane1, 0, 1, 0, 0},
      {"second order", kGrbPlane1, 1, 50, kGrbRunSecondOrder, 1},
      {"nonlinear", kGrbPlane1, 2, 50, kGrbRunNonlinear, 1},
      {"both", kGrbPlane1, 3, 50, kGrbRunSecondOrder | kGrbRunNonlinear, 1},
      {"keeping the pre-deformation", kGrbPlane1 | kGrbKeepPredeformation, 1, 50,
       kGrbRunSecondOrder, 0},
  };
  for (const Row& r : rows) {
    Grb_Init(r.engine_flags, 4.0, nullptr);
    EXPECT_EQ(Grb_Set_Iteration_Mode(r.mode), r.passes) << r.name;
    EXPECT_EQ(Grb_Run_Values().flags, r.run_flags) << r.name;
    EXPECT_EQ(Grb_Run_Values().exclude_predeformation, r.exclude) << r.name;
    ClcBexa_FreeProblem();
  }
}

class GrbConvergence : public ::testing::Test {
 protected:
  void SetUp() override {
    model_ = std::make_unique<Model>(kGrbAxial | kGrbPlane1, 4.0);
    Grb_Define_Section(0.0, 4.0, model_->Member());
    ClcBexa_Prepare_Combinations(1.0);
    data_ = &ClcBexa_First_Interval()->data;
    Grb_Set_Iteration_Mode(1);
    Grb_Begin_Iteration(0, 1);
    Grb_Prepare_Iteration(data_);
    state_ = Grb_Element_State(Grb_Element_Of(data_), 0);
    ASSERT_NE(state_, nullptr);
    ASSERT_NE(state_->u_prev, nullptr);
    Grb_Begin_Iteration(1, 1);
  }
  std::unique_ptr<Model> model_;
  ClcBexa_Interval_Data* data_ = nullptr;
  Grb_Iteration_State* state_ = nullptr;
};

TEST_F(GrbConvergence, DifferenceEqualToTheToleranceConverges) {
  // Tolerances 1e-7 (displacements) and 1e-4 (forces).
  const int n = Grb_Dimension();
  state_->u[n + Pos(kW)] = 1e-7;
  state_->f[Pos(kU)] = 1e-4;
  ClcBexa_Convergence rec{};
  EXPECT_EQ(Grb_Check_Convergence(data_, &rec), 1);
  EXPECT_DOUBLE_EQ(rec.def_ratio, 1.0);
  EXPECT_EQ(rec.def_deviation, 1e-7);
  EXPECT_EQ(rec.def_reference, 1e-7);
  EXPECT_EQ(rec.def_x, 4.0);  // the end had the larger difference
  EXPECT_STREQ(rec.def_component, Get_ClcBexa_Component_Name(kW, 0));
  EXPECT_EQ(rec.force_x, 0.0);
  EXPECT_STREQ(rec.force_component, Get_ClcBexa_Component_Name(kU, 1));
  state_->u[n + Pos(kW)] = 1.1e-7;
  EXPECT_EQ(Grb_Check_Convergence(data_, &rec), 0);
  EXPECT_NEAR(rec.def_ratio, 1.1, 1e-12);
  // At the maximum number of iterations every element reports convergence.
  Grb_Begin_Iteration(50, 1);
  EXPECT_EQ(Grb_Check_Convergence(data_, nullptr), 1);
  // Nothing iterates in a linear pass.
  Grb_Begin_Iteration(1, 1);
  Grb_Set_Iteration_Mode(0);
  EXPECT_EQ(Grb_Check_Convergence(data_, nullptr), 1);
}

TEST(GrbInterpolation, CubicStateInsideAnElement) {
  // w = v = x³ on L = 2 and u = x: at x = 1 w = v = 1, the rotation about y
  // -w' = -3, about z v' = 3, u = 1.
  Grb_Init(kGrbAxial | kGrbPlane1 | kGrbPlane2, 4.0, nullptr);
  double s[5] = {}, e[5] = {}, o[5];
  e[Pos(kU)] = 2.0;
  e[Pos(kW)] = 8.0;
  e[Pos(kPhiY)] = -12.0;
  e[Pos(kV)] = 8.0;
  e[Pos(kPhiZ)] = 12.0;
  Grb_Interpolate_State(s, e, o, 2.0, 0.5);
  EXPECT_DOUBLE_EQ(o[Pos(kU)], 1.0);
  EXPECT_DOUBLE_EQ(o[Pos(kW)], 1.0);
  EXPECT_DOUBLE_EQ(o[Pos(kPhiY)], -3.0);
  EXPECT_DOUBLE_EQ(o[Pos(kV)], 1.0);
  EXPECT_DOUBLE_EQ(o[Pos(kPhiZ)], 3.0);
  Grb_Interpolate_State(s, e, o, 2.0, 1.0);
  EXPECT_DOUBLE_EQ(o[Pos(kPhiY)], -12.0);
  // A zero length gives finite values.
  Grb_Interpolate_State(s, e, o, 0.0, 0.5);
  for (double x : o) EXPECT_TRUE(std::isfinite(x));
  ClcBexa_FreeProblem();
}

TEST(GrbInterpolation, LocalResultsFromFieldValues) {
  double c[21];
  for (int i = 0; i < 21; ++i) c[i] = i + 1.0;
  Grb_Section_Values sv{};
  double d[7], der[7], f[7], t[4];
  Grb_Local_Results(kGrbAxial | kGrbPlane1 | kGrbStVenant, 2.0, 1.0, d, der, f, t, &sv, c);
  EXPECT_EQ(d[0], 1.0);
  EXPECT_EQ(d[2], 3.0);
  EXPECT_EQ(d[4], -5.0 / 2.0);
  EXPECT_EQ(d[1], 0.0);  // plane 2 not carried
  EXPECT_EQ(f[4], 12.0);
  EXPECT_EQ(f[2], 10.0);
  EXPECT_EQ(der[0], 15.0 / 2.0);
  EXPECT_EQ(der[4], -19.0 / 4.0);
  EXPECT_EQ(t[0], 11.0);  // St Venant: the whole torque
  EXPECT_EQ(t[1], 0.0);
}

TEST(GrbResults, CopyOfEndStates) {
  Grb_Init(kGrbPlane1, 4.0, nullptr);  // n = 2
  // Two load cases; components of one case 2 apart, cases 1 apart.
  const double p[4] = {1, 2, 3, 4}, q[4] = {5, 6, 7, 8};
  double r[2][4] = {};
  ClcBexa_Interval_Data d{};
  EXPECT_EQ(Grb_Copy_End_States(&d, 2, p, 2, 1, q, 2, 1, &r[0][0], 1, 4), 1);
  EXPECT_EQ(r[0][0], 1);
  EXPECT_EQ(r[0][1], 3);
  EXPECT_EQ(r[0][2], 5);
  EXPECT_EQ(r[0][3], 7);
  EXPECT_EQ(r[1][1], 4);
  EXPECT_EQ(r[1][3], 8);
  EXPECT_EQ(Grb_Copy_End_States(nullptr, 2, p, 2, 1, q, 2, 1, &r[0][0], 1, 4), 0);
  ClcBexa_FreeProblem();
}

TEST(GrbResults, BlocksOfAnAxisPoint) {
  // A cantilever (L = 4 m, P = 10 kN at the tip) solved with and without
  // room for the local blocks: the axis blocks are the same, the local
  // blocks of a centric element repeat them, and a row without room for
  // them is not overrun.
  for (int host : {0, 21}) {
    ClcBexa_Set_Host_Axis_Values(host);
    Model model(kGrbAxial | kGrbPlane1, 4.0);
    Lastfall lc;
    Grb_Define_Section(0.0, 4.0, model.Member());
    model.Support_At(0.0, {{kU, -1.0}, {kW, -1.0}, {kPhiY, -1.0}});
    const auto p = grb_test::Components(kW, 10.0);
    Grb_Define_Einzellast(&lc, 4.0, 1, p.data(), nullptr);
    ASSERT_EQ(Check_System_and_Solve(0, 1.0), 1);
    const int k = grb_test::Point_At(2.0);
    double* xs = nullptr;
    double* values = nullptr;
    int count = 0, rhs = 0, per = 0;
    Get_ClcBexa_Results(&xs, &values, &count, &rhs, &per);
    EXPECT_EQ(per, 6 + host);
    const double* row = values + k * per;
    EXPECT_NEAR(row[Grb_Result_Offset(kPhiY, 1)], -20.0, 1e-9) << host;
    if (host) {
      EXPECT_EQ(row[Grb_Result_Offset(kW, 2)], row[Grb_Result_Offset(kW, 0)]);
      EXPECT_EQ(row[Grb_Result_Offset(kPhiY, 3)], row[Grb_Result_Offset(kPhiY, 1)]);
      EXPECT_EQ(row[Grb_Result_Offset(kW, 4)], 0.0);  // no bedding
    } else {
      EXPECT_EQ(Grb_Result_Offset(kW, 2), 7);  // would lie in the next point
    }
  }
}

// A cantilever under a torque T at its free end with warping restrained at
// the fixed end carries the torque by warping there and mostly by St Venant
// torsion towards the free end: with lambda = sqrt(G It / (E Iw)) the St
// Venant part is T (1 - cosh(lambda (L - x)) / cosh(lambda L)), the warping
// part the rest (Vlasov's solution for a fork-free cantilever). The split is
// stored from extra value 0 on: the primary (St Venant) moment, then the
// secondary (warping) one.
int Warping_Properties(const BeamMember* m, double x, const double* offset, MemberProps* out) {
  if (!test_member_ops::Properties(m, x, nullptr, out)) return 0;
  out->it = 279900.0;  // cm^4, the 30 x 50 rectangle
  out->iw = 5e9;       // cm^6
  Calc_Querschnitt_Bezugswerte(out);
  Transform_Querschnitt_Bezugssystem(offset, out);
  return 1;
}

TEST(GrbResults, TorsionSplitsIntoStVenantAndWarpingParts) {
  MemberOps ops = test_member_ops::kTable;
  ops.properties = Warping_Properties;
  constexpr double kL = 4.0, kT = 10.0;
  Model model(kGrbWarping, kL);
  BeamMember* m = model.Member(30.0, 50.0, &ops);
  Grb_Define_Section(0.0, kL, m);
  model.Support_At(0.0, {{3, -1.0}, {6, -1.0}});
  Lastfall lc;
  const auto torque = grb_test::Components(3, kT);
  ASSERT_EQ(Grb_Define_Einzellast(&lc, kL, 1, torque.data(), nullptr), 1);
  ASSERT_EQ(Check_System_and_Solve(20, 0.25), 1);
  const Grb_Element* e = Grb_Element_Of(&ClcBexa_First_Interval()->data);
  ASSERT_NE(e, nullptr);
  const double lambda = std::sqrt(e->G * e->start.it / (e->E * e->start.i_omega));
  ASSERT_GT(lambda * kL, 1.0) << "warping matters over the length";
  auto check = [&](const char* how) {
    double* xs = nullptr;
    double* values = nullptr;
    int count = 0, rhs = 0, per = 0;
    Get_ClcBexa_Results(&xs, &values, &count, &rhs, &per);
    const int extra = Get_ClcBexa_Extra_Offset(0);
    ASSERT_GE(extra, 0);
    for (const double x : {0.0, 1.0, 2.0, kL}) {
      const int k = grb_test::Point_At(x);
      ASSERT_GE(k, 0) << x;
      const double* row = values + static_cast<long>(k) * per;
      const double total = grb_test::Axis_Value(0, k, 3, true);
      ASSERT_NEAR(std::fabs(total), kT, 1e-6) << how << " " << x;
      const double st_venant = 1.0 - std::cosh(lambda * (kL - x)) / std::cosh(lambda * kL);
      EXPECT_NEAR(row[extra] / total, st_venant, 0.01) << how << ": primary at x = " << x;
      EXPECT_NEAR(row[extra + 1] / total, 1.0 - st_venant, 0.01) << how << ": secondary at x = " << x;
    }
  };
  check("all load cases");
  // The same load case as a collective by second-order theory: no axial
  // force, so the same split, taken point by point.
  nw_testing::Collective lk;
  Add_Lastkollektiv_Entry(lk.lk, kLastkollektiv_Lastfall, &lc, 1.0, 1.0);
  ASSERT_EQ(ClcBexa_Prepare_Combinations(0.25), 1);
  ClcBexa_Set_Default_Iteration_Parameter(1);
  ASSERT_EQ(Solve_ClcBexa_Loadcase(lk.lk), 1);
  ClcBexa_Set_Default_Iteration_Parameter(3);
  check("second order");
}

}  // namespace
