#include "bexacalc/grbload.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bexacalc/grbiter.h"
#include "bexacalc/testing/grb_test_model.h"
#include "tarvextr/actions/loadcase.h"

namespace grbload_test {

using grb_test::Components;
using grb_test::Model;

constexpr int kU = 0, kV = 1, kW = 2, kPhiY = 4, kPhiZ = 5;

// The interval that starts at x.
ClcBexa_Interval* Interval_At(double x) {
  for (ClcBexa_Interval* iv = ClcBexa_First_Interval(); iv; iv = iv->next)
    if (std::fabs(iv->data.xa - x) < 1e-9) return iv;
  return nullptr;
}

int Pos(int c) { return Grb_Component_Index()[c]; }

// One load case column laid out in every interval.
void Lay_Out_States(int columns = 1) {
  Grb_Begin_Iteration(0, columns);
  for (ClcBexa_Interval* iv = ClcBexa_First_Interval(); iv && iv->next; iv = iv->next)
    Grb_Prepare_Iteration(&iv->data);
}

class GrbLoad : public ::testing::Test {
 protected:
  // Two intervals 0..2 and 2..4 of one 4 m section.
  void Two_Intervals(int flags) {
    model_ = std::make_unique<Model>(flags, 4.0);
    Grb_Define_Section(0.0, 4.0, model_->Member());
    ClcBexa_AddPoint(2.0);
  }
  std::unique_ptr<Model> model_;
  Lastfall lc_;
};

TEST_F(GrbLoad, LinearLoadCutIntoWorkCopies) {
  // 10 -> 20 kN/m over two equal intervals: 10..15 and 15..20.
  Two_Intervals(kGrbAxial | kGrbPlane1);
  const auto a = Components(kW, 10.0), b = Components(kW, 20.0);
  ASSERT_EQ(Grb_Define_Trapezlast(&lc_, 0.0, 4.0, a.data(), nullptr, b.data(), nullptr), 1);
  const double expected[2][2] = {{10.0, 15.0}, {15.0, 20.0}};
  for (int i = 0; i < 2; ++i) {
    ClcBexa_Load_Item* item = Interval_At(2.0 * i)->loads;
    ASSERT_NE(item, nullptr);
    Grb_Load* w = Grb_Prepare_Load_Term(item);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->state, 1);
    EXPECT_EQ(w->kind, kGrbLoadLinear);
    EXPECT_DOUBLE_EQ(w->start[Pos(kW)], expected[i][0]) << "interval " << i;
    EXPECT_DOUBLE_EQ(w->end[Pos(kW)], expected[i][1]) << "interval " << i;
  }
  // The load record is shared by both entries and freed with the last one.
  EXPECT_EQ(static_cast<Grb_Load*>(Interval_At(0.0)->loads->load)->references, 2);
}

TEST_F(GrbLoad, PointLoadsAtEitherSide) {
  Two_Intervals(kGrbAxial | kGrbPlane1);
  const auto p = Components(kW, 10.0), q = Components(kW, 7.0);
  Grb_Define_Einzellast(&lc_, 2.0, 2, p.data(), nullptr);  // end of the first interval
  Grb_Define_Einzellast(&lc_, 2.0, 1, q.data(), nullptr);  // start of the second
  Lay_Out_States();
  ClcBexa_Load_Item* left = Interval_At(0.0)->loads;
  ClcBexa_Load_Item* right = Interval_At(2.0)->loads;
  ASSERT_TRUE(left && right);
  EXPECT_EQ(left->side, 2);
  Grb_Load* w = Grb_Prepare_Load_Term(left);
  EXPECT_EQ(w->start[Pos(kW)], 10.0);
  EXPECT_EQ(w->end[Pos(kW)], 10.0);
  EXPECT_EQ(Grb_Apply_Load(left, 0, 1.5), 1);
  EXPECT_EQ(Grb_Apply_Load(right, 0, 1.0), 1);
  const Grb_Iteration_State* sl = Grb_Element_State(Grb_Element_Of(left->interval), 0);
  const Grb_Iteration_State* sr = Grb_Element_State(Grb_Element_Of(right->interval), 0);
  EXPECT_EQ(sl->v[kGrbPointEnd][Pos(kW)], 15.0);
  EXPECT_EQ(sl->v[kGrbPointStart][Pos(kW)], 0.0);
  EXPECT_EQ(sr->v[kGrbPointStart][Pos(kW)], 7.0);
  EXPECT_TRUE(sl->flags & kGrbStatePoint);
  // Outside the states and after the first pass nothing is entered.
  EXPECT_EQ(Grb_Apply_Load(left, 1, 1.0), 0);
  Grb_Begin_Iteration(1, 1);
  EXPECT_EQ(Grb_Apply_Load(left, 0, 1.0), 0);
  EXPECT_EQ(sl->v[kGrbPointEnd][Pos(kW)], 15.0);
}

TEST_F(GrbLoad, ForceAtAnOffsetCarriesItsMoment) {
  // N = 10 kN applied 0.2 m above the axis: My = 0.2 m x 10 kN at the axis.
  Two_Intervals(kGrbAxial | kGrbPlane1);
  double out[2][7] = {};
  const double e[3] = {0.0, 0.0, 0.2};
  std::vector<double> v(Grb_Dimension(), 0.0);
  v[Pos(kU)] = 10.0;
  Grb_Load_Term_Force(v.data(), e, out[0], 0.0, 1.0, nullptr, 0, 0);
  EXPECT_DOUBLE_EQ(out[0][Pos(kU)], 10.0);
  EXPECT_DOUBLE_EQ(out[0][Pos(kPhiY)], 2.0);
  // A rotation about y at the point moves the element point 0.2 m below it
  // axially by -0.2 x 0.001.
  std::fill(v.begin(), v.end(), 0.0);
  v[Pos(kPhiY)] = 0.001;
  Grb_Load_Term_Force(v.data(), e, out[1], 0.0, 1.0, nullptr, 0, 1);
  EXPECT_NEAR(out[1][Pos(kU)], -0.0002, 1e-15);
  EXPECT_DOUBLE_EQ(out[1][Pos(kPhiY)], 0.001);
}

TEST_F(GrbLoad, SelfWeightAtTheCentroid) {
  // 25 kN/m³ on 0.09 m²: a distributed load of 2.25 kN/m at both ends.
  Two_Intervals(kGrbAxial | kGrbPlane1);
  const auto g = Components(kW, 25.0);
  ASSERT_EQ(Grb_Define_Eigengewicht(&lc_, 0.0, 4.0, g.data()), 1);
  Grb_Load* w = Grb_Prepare_Load_Term(Interval_At(2.0)->loads);
  EXPECT_EQ(w->kind, kGrbLoadLinear);
  EXPECT_DOUBLE_EQ(w->start[Pos(kW)], 2.25);
  EXPECT_DOUBLE_EQ(w->end[Pos(kW)], 2.25);
  EXPECT_EQ(static_cast<Grb_Load*>(Interval_At(2.0)->loads->load)->kind, kGrbLoadSelfWeight);
}

TEST_F(GrbLoad, PredeformationAlongItsLength) {
  // End rotations theta_z = a at the start and -a at the end, no end
  // displacements, over 4 m: v = Lp (H2 + H4 terms) = 0.25 Lp a at mid length,
  // with a horizontal tangent there.
  Two_Intervals(kGrbAxial | kGrbPlane1 | kGrbPlane2);
  const auto a = Components(kPhiZ, 2.0), b = Components(kPhiZ, -2.0);
  ASSERT_EQ(Grb_Define_Streckenlast(&lc_, 0.0, 4.0, a.data(), nullptr, b.data(), nullptr), 1);
  Grb_Load* w = Grb_Prepare_Load_Term(Interval_At(0.0)->loads);
  EXPECT_DOUBLE_EQ(w->start[Pos(kPhiZ)], 2.0);
  EXPECT_DOUBLE_EQ(w->end[Pos(kV)], 0.25 * 4.0 * 2.0);
  EXPECT_NEAR(w->end[Pos(kPhiZ)], 0.0, 1e-15);
  Lay_Out_States();
  EXPECT_EQ(Grb_Apply_Load(Interval_At(0.0)->loads, 0, 1.0), 1);
  const Grb_Iteration_State* s = Grb_Element_State(Grb_Element_Of(&Interval_At(0.0)->data), 0);
  EXPECT_TRUE(s->flags & kGrbStatePredef);
  EXPECT_DOUBLE_EQ(s->v[kGrbPredefEnd][Pos(kV)], 0.002);  // metres
}

TEST_F(GrbLoad, ImposedDisplacements) {
  Two_Intervals(kGrbAxial | kGrbPlane1);
  const auto d = Components(kW, 10.0);  // mm
  ASSERT_EQ(Grb_Define_Stuev(&lc_, 2.0, d.data(), nullptr), 1);
  // The solver's support displacement entry gets metres.
  ASSERT_NE(Interval_At(2.0)->displacements, nullptr);
  EXPECT_DOUBLE_EQ(Interval_At(2.0)->displacements->values[Pos(kW)], 0.01);
  // Both intervals at the point impose 1.5 x 10 mm.
  Lay_Out_States();
  EXPECT_EQ(Grb_Apply_Load(Interval_At(0.0)->loads, 0, 1.5), 1);
  EXPECT_EQ(Grb_Apply_Load(Interval_At(2.0)->loads, 0, 1.5), 1);
  auto state = [](double x) { return Grb_Element_State(Grb_Element_Of(&Interval_At(x)->data), 0); };
  EXPECT_DOUBLE_EQ(state(0.0)->v[kGrbImposedEnd][Pos(kW)], 0.015);
  EXPECT_DOUBLE_EQ(state(2.0)->v[kGrbImposedStart][Pos(kW)], 0.015);
  // A jump on side 2 enters the negated value at the end of the left interval.
  Lastfall other;
  Grb_Define_Sprung(&other, 2.0, 2, d.data(), nullptr);
  Lay_Out_States(2);
  ClcBexa_Load_Item* jump = Interval_At(0.0)->loads->next;
  ASSERT_NE(jump, nullptr);
  EXPECT_EQ(Grb_Apply_Load(jump, 1, 1.0), 1);
  EXPECT_DOUBLE_EQ(Grb_Element_State(Grb_Element_Of(&Interval_At(0.0)->data), 1)
                       ->v[kGrbImposedEnd][Pos(kW)],
                   -0.01);
  // Slot 7 takes only support displacements.
  double target[7] = {};
  EXPECT_EQ(Grb_Add_Stuev(2, jump->load, target), 0);
  EXPECT_EQ(Grb_Add_Stuev(2, nullptr, target), 0);
}

TEST_F(GrbLoad, EndSectionState) {
  // Element of length 2, bending in plane 1 with the axial part.
  struct Row {
    const char* name;
    int run_flags;
    double entry25;  // (Vz - q_phiy + second order N phi_y) L
  };
  // u: u = 0, w = 0, rotation y = 0.001; forces at the start (sign -1):
  // N = -4, Vz = -3, My = -5; distributed w load 2.
  const Row rows[] = {
      {"linear", 0, (-3.0) * 2.0},
      {"second order", kGrbRunSecondOrder, (-3.0 + -4.0 * 0.001) * 2.0},
  };
  for (const Row& r : rows) {
    Model model(kGrbAxial | kGrbPlane1, 2.0);
    Grb_Define_Section(0.0, 2.0, model.Member());
    ClcBexa_Interval_Data* d = &ClcBexa_First_Interval()->data;
    Grb_Setup_Element(d);
    double u[3] = {}, f[3] = {}, q[3] = {}, eps[3] = {}, out[28];
    u[Pos(kPhiY)] = 0.001;
    f[Pos(kU)] = 4.0;
    f[Pos(kW)] = 3.0;
    f[Pos(kPhiY)] = 5.0;
    q[Pos(kW)] = 2.0;
    Grb_End_Section_State(d, u, 0.0, -1.0, f, nullptr, q, eps, r.run_flags, out);
    EXPECT_DOUBLE_EQ(out[4], -0.002) << r.name;
    EXPECT_DOUBLE_EQ(out[11], -5.0) << r.name;
    EXPECT_DOUBLE_EQ(out[18], -0.002) << r.name;  // group 3 repeats group 1
    EXPECT_DOUBLE_EQ(out[23], -4.0) << r.name;
    EXPECT_DOUBLE_EQ(out[25], r.entry25) << r.name;
  }
}

TEST_F(GrbLoad, SupportMatrixUnderSecondOrder) {
  Two_Intervals(kGrbAxial | kGrbPlane1);
  ClcBexa_Interval_Data* d = &Interval_At(2.0)->data;
  double values[3] = {-1.0, 0.0, 5.0};
  double m[9] = {};
  // Linear theory: nothing to carry, the solver applies the values.
  EXPECT_EQ(Grb_Support_Matrix(d, 1, values, m), 1);
  EXPECT_EQ(values[0], -1.0);
  Grb_Set_Iteration_Mode(1);
  EXPECT_EQ(Grb_Support_Matrix(d, 1, values, m), 2);
  EXPECT_EQ(m[0], Get_ClcBexa_Rigid_Stiffness());
  EXPECT_EQ(m[4], 0.0);
  EXPECT_EQ(m[8], 5.0);
  EXPECT_EQ(values[0], 0.0);
  EXPECT_EQ(Grb_Support_Matrix(d, 0, values, m), 0);
}

TEST_F(GrbLoad, TurningLoadVectors) {
  Two_Intervals(kGrbAxial | kGrbPlane1 | kGrbPlane2);
  // A quarter turn about the axis: y values become z values.
  const double m[9] = {1, 0, 0, 0, 0, 1, 0, -1, 0};
  std::vector<double> v(Grb_Dimension(), 0.0), out(Grb_Dimension());
  v[Pos(kV)] = 3.0;
  v[Pos(kPhiY)] = 2.0;
  const double o[3] = {0.0, 0.1, 0.0}, e[3] = {0.0, 0.0, 0.05};
  double oo[3];
  Grb_Turn_Load_Vector(m, e, v.data(), o, out.data(), oo, Grb_Dimension());
  EXPECT_EQ(out[Pos(kV)], 0.0);
  EXPECT_EQ(out[Pos(kW)], 3.0);
  EXPECT_EQ(out[Pos(kPhiY)], 0.0);
  EXPECT_EQ(out[Pos(kPhiZ)], 2.0);
  EXPECT_NEAR(oo[1], 0.0, 1e-15);
  EXPECT_NEAR(oo[2], 0.1 - 0.05, 1e-15);
}

}  // namespace
