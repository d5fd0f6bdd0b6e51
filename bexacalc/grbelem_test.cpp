#include "bexacalc/grbelem.h"

#include <gtest/gtest.h>

#include <cmath>

#include "bexacalc/beamhand.h"
#include "bexacalc/testing/grb_test_model.h"

namespace grbelem_test {

using grb_test::Model;

ClcBexa_Interval_Data* First() { return &ClcBexa_First_Interval()->data; }

// Largest |A B - I| of two 2n x 2n matrices.
double Off_Identity(const double* a, const double* b, int size) {
  double worst = 0.0;
  for (int i = 0; i < size; ++i)
    for (int j = 0; j < size; ++j) {
      double s = 0.0;
      for (int k = 0; k < size; ++k) s += a[i * size + k] * b[k * size + j];
      worst = std::max(worst, std::fabs(s - (i == j ? 1.0 : 0.0)));
    }
  return worst;
}

TEST(GrbElement, SetUpOfTheTestSection) {
  Model model(kGrbAxial | kGrbPlane1 | kGrbPlane2, 4.0);
  Grb_Define_Section(0.0, 4.0, model.Member(30.0, 30.0));
  ClcBexa_Interval_Data* d = First();
  EXPECT_EQ(d->subdivision, 1);  // the member's section may vary
  Grb_Element* e = Grb_Setup_Element(d);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->state, 1);
  EXPECT_EQ(e->E, 3.0e7);
  EXPECT_EQ(e->G, 1.25e7);
  EXPECT_EQ(e->alpha_t, 1e-5);
  EXPECT_EQ(e->length, 4.0);
  EXPECT_NEAR(e->start.area, 0.09, 1e-15);
  EXPECT_NEAR(e->start.iyy, 6.75e-4, 1e-15);
  EXPECT_NEAR(e->end.izz, 6.75e-4, 1e-15);
  EXPECT_EQ(e->flags, 0u);
  // Slot 0 again only marks the record for a new set-up.
  EXPECT_EQ(Grb_Init_Element(d), 1);
  EXPECT_EQ(Grb_Element_Of(d), e);
  EXPECT_EQ(e->state, 0);
  EXPECT_EQ(Grb_Init_Element(nullptr), 1);
  EXPECT_EQ(Grb_Free_Element(nullptr), 1);
}

TEST(GrbElement, OffsetsAnglesAndFlags) {
  struct Row {
    const char* name;
    double ex, ez_start, ez_end;  // cm
    double angle;                 // member angle
    uint32_t flags;
    double element_length;
  };
  const double inclined = std::sqrt(16.0 + 0.09);
  const Row rows[] = {
      {"none", 0, 0, 0, 0, 0u, 4.0},
      {"5e-7 m", 0, 5e-5, 5e-5, 0, 0u, 4.0},
      {"axial offset alone", 10, 0, 0, 0, 0u, 4.0},
      {"equal 0.1 m", 0, 10, 10, 0, kGrbElemOffsets | kGrbElemTransform, 4.0},
      {"end 0.3 m higher", 0, 0, 30, 0,
       kGrbElemOffsets | kGrbElemOffsetsDiffer | kGrbElemAxisMatrix | kGrbElemInclination |
           kGrbElemAxisTransform | kGrbElemTransform,
       inclined},
      {"angle 5e-5", 0, 0, 0, 5e-5, 0u, 4.0},
      {"angle 0.2", 0, 0, 0, 0.2, kGrbElemAxisMatrix | kGrbElemTransform, 4.0},
  };
  for (const Row& r : rows) {
    Model model(kGrbAxial | kGrbPlane1 | kGrbPlane2 | kGrbStVenant, 4.0);
    BeamMember* m = model.Member();
    m->start_ecc[0] = m->end_ecc[0] = r.ex;
    m->start_ecc[2] = r.ez_start;
    m->end_ecc[2] = r.ez_end;
    m->angle = r.angle;
    Update_BeamMember_Eccentricities(m);
    Grb_Define_Section(0.0, 4.0, m);
    Grb_Element* e = Grb_Setup_Element(First());
    ASSERT_NE(e, nullptr) << r.name;
    EXPECT_EQ(e->flags, r.flags) << r.name;
    EXPECT_NEAR(e->element_length, r.element_length, 1e-12) << r.name;
    // The inverse transform undoes the element transform.
    EXPECT_LT(Off_Identity(e->T, e->T_inv, 2 * Grb_Dimension()), 1e-12) << r.name;
  }
}

// A reference angle within 1e-4 is no turn at its end, also when the
// other end's angle counts: the element transform's start block stays the
// identity and only the end block turns.
namespace turned_end {
int Properties(const BeamMember*, double s, const double*, MemberProps* out) {
  *out = grb_test::g_custom.props;
  out->alpha0 = out->alpha = s < 0.5 ? 1e-4 : 0.3;
  return 1;
}
}  // namespace turned_end

TEST(GrbElement, AReferenceAngleWithinTheLimitTurnsNothingAtItsEnd) {
  grb_test::g_custom = {};
  grb_test::g_custom.props.area = 900.0;
  grb_test::g_custom.props.iyy = grb_test::g_custom.props.izz = 67500.0;
  grb_test::g_custom.stiffness.varies = 1;
  MemberOps ops = grb_test::Custom_Ops();
  ops.properties = turned_end::Properties;
  Model model(kGrbAxial | kGrbPlane1 | kGrbPlane2 | kGrbStVenant, 4.0);
  Grb_Define_Section(0.0, 4.0, model.Member(30.0, 30.0, &ops));
  Grb_Element* e = Grb_Setup_Element(First());
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->start.ref_angle, 1e-4);
  ASSERT_EQ(e->end.ref_angle, 0.3);
  EXPECT_NE(e->flags & kGrbElemTransform, 0u);
  const int n = Grb_Dimension();
  const int n2 = 2 * n;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      EXPECT_EQ(e->T[i * n2 + j], i == j ? 1.0 : 0.0) << "start block " << i << " " << j;
  // The end block turns v, w (components 1, 2) by 0.3.
  const int v = Grb_Component_Index()[1], w = Grb_Component_Index()[2];
  EXPECT_NEAR(e->T[(n + v) * n2 + n + v], std::cos(0.3), 1e-15);
  EXPECT_NEAR(std::fabs(e->T[(n + v) * n2 + n + w]), std::sin(0.3), 1e-15);
  EXPECT_LT(Off_Identity(e->T, e->T_inv, n2), 1e-12);
}

TEST(GrbElement, InverseOfAllStepsTogether) {
  Model model(kGrbAxial | kGrbPlane1 | kGrbPlane2 | kGrbStVenant, 4.0);
  BeamMember* m = model.Member();
  m->start_ecc[1] = 5.0;
  m->start_ecc[2] = 10.0;
  m->end_ecc[1] = 5.0;
  m->end_ecc[2] = 40.0;
  m->angle = 0.3;
  Update_BeamMember_Eccentricities(m);
  Grb_Define_Section(0.0, 4.0, m);
  Grb_Element* e = Grb_Setup_Element(First());
  EXPECT_LT(Off_Identity(e->T, e->T_inv, 12), 1e-12);
  // An axial force at the offset end carries a moment at the axis: the
  // element transform's start block turns N into My = o2 N.
  EXPECT_NEAR(e->start_offset[2], 0.10, 1e-15);
}

TEST(GrbElement, DefaultSectionWithoutProperties) {
  grb_test::g_custom = {};
  grb_test::g_custom.answer = 0;
  const MemberOps ops = grb_test::Custom_Ops();
  Model model(kGrbPlane1, 4.0);
  Grb_Define_Section(0.0, 4.0, model.Member(30, 30, &ops));
  Grb_Section_Values s{};
  ASSERT_EQ(Grb_Section_Values_At(First(), &s, 0.25), 1);
  EXPECT_EQ(s.t, 0.25);
  EXPECT_EQ(s.area, 0.01);
  EXPECT_EQ(s.it, 1.22e-7);
  EXPECT_EQ(s.iw, 1e-7);
  EXPECT_EQ(s.iyy, 2e-5);
  EXPECT_EQ(s.izz, 1e-5);
  EXPECT_EQ(s.i_omega, 1e-7);
  EXPECT_EQ(s.cy, 0.0);
}

TEST(GrbElement, SectionValuesFromCentimetres) {
  grb_test::g_custom = {};
  MemberProps& p = grb_test::g_custom.props;
  p.alpha = 0.5;
  p.ys = 2.0;
  p.zs = 3.0;
  p.ym = 4.0;
  p.zm = 5.0;
  p.area = 100.0;
  p.it = 1e4;
  p.iw = 1e6;
  p.alpha0 = 0.5;  // principal and reference axes agree: no turn of 15, 16
  p.y0 = 6.0;
  p.z0 = 8.0;
  p.sy = 10.0;
  p.sz = 20.0;
  p.iyy = 1e5;
  p.izz = 2e5;
  p.iyz = 3e4;
  p.s_omega = 40.0;
  p.s_omega_y = 50.0;
  p.s_omega_z = 60.0;
  p.i_omega = 70.0;
  p.further[0] = 1.0;
  p.further[1] = 200.0;
  p.further[2] = 300.0;
  p.further[3] = 0.5;
  const MemberOps ops = grb_test::Custom_Ops();
  Model model(kGrbPlane1, 4.0);
  Grb_Define_Section(0.0, 4.0, model.Member(30, 30, &ops));
  Grb_Section_Values s{};
  ASSERT_EQ(Grb_Section_Values_At(First(), &s, 0.0), 1);
  EXPECT_DOUBLE_EQ(s.cy, 0.02);
  EXPECT_DOUBLE_EQ(s.mz, 0.05);
  EXPECT_DOUBLE_EQ(s.area, 0.01);
  EXPECT_DOUBLE_EQ(s.it, 1e-4);
  EXPECT_DOUBLE_EQ(s.iw, 1e-6);
  EXPECT_DOUBLE_EQ(s.ry, 0.06);
  EXPECT_DOUBLE_EQ(s.sz, 2e-5);
  EXPECT_DOUBLE_EQ(s.iyz, 3e-4);
  EXPECT_DOUBLE_EQ(s.s_omega, 4e-7);
  EXPECT_DOUBLE_EQ(s.s_omega_z, 6e-9);
  EXPECT_DOUBLE_EQ(s.i_omega, 7e-11);
  // 22..24: p' = 2, q' = 3 (m), dy = 0.06 - 0.02, dz = 0.08 - 0.03, c = 0.5.
  EXPECT_DOUBLE_EQ(s.v22, 0.04 * 2.0 + 0.05 * 3.0 + 1e-4);
  EXPECT_DOUBLE_EQ(s.v23, 2.0 - 0.05 * 0.5);
  EXPECT_DOUBLE_EQ(s.v24, 3.0 + 0.04 * 0.5);
  EXPECT_DOUBLE_EQ(s.v25, 0.5);
  // With the principal axes turned by d against the reference axes the pair
  // (15, 16) is turned first.
  grb_test::g_custom.props.alpha = 0.5 + M_PI / 2;
  ASSERT_EQ(Grb_Section_Values_At(First(), &s, 0.0), 1);
  EXPECT_NEAR(s.v23, -3.0 - 0.05 * 0.5, 1e-12);
  EXPECT_NEAR(s.v24, 2.0 + 0.04 * 0.5, 1e-12);
}

TEST(GrbElement, SectionCache) {
  grb_test::g_custom = {};
  grb_test::g_custom.props.area = 900.0;
  const MemberOps ops = grb_test::Custom_Ops();
  Model model(kGrbPlane1, 4.0);
  Grb_Define_Section(0.0, 4.0, model.Member(30, 30, &ops));
  ClcBexa_Interval_Data* d = First();
  Grb_Element* e = Grb_Setup_Element(d);
  const int after_setup = grb_test::g_custom.property_calls;  // start and end section
  Grb_Section_Values s{};
  Grb_Get_Section_Values(d, &s, 0.9999995, 1);
  EXPECT_EQ(grb_test::g_custom.property_calls, after_setup) << "end section without computing";
  EXPECT_EQ(s.t, 1.0);
  Grb_Get_Section_Values(d, &s, 0.5, 1);
  Grb_Get_Section_Values(d, &s, 0.5000005, 1);
  EXPECT_EQ(grb_test::g_custom.property_calls, after_setup + 1) << "cached inner position";
  EXPECT_EQ(e->cache_count, 1);
  // A cache that cannot grow still answers.
  grbelem_internal::Set_Cache_Growth_Fails(true);
  for (int i = 0; i < 12; ++i) {
    ASSERT_EQ(Grb_Get_Section_Values(d, &s, 0.05 * (i + 1) + 0.001, 1), 1);
    EXPECT_DOUBLE_EQ(s.area, 0.09);
  }
  EXPECT_EQ(e->cache_count, 10);
  grbelem_internal::Set_Cache_Growth_Fails(false);
  // A section that does not vary answers its start section everywhere.
  grb_test::g_custom.stiffness.varies = 0;
  Grb_Init_Element(d);
  Grb_Setup_Element(d);
  const int calls = grb_test::g_custom.property_calls;
  Grb_Get_Section_Values(d, &s, 0.3, 1);
  EXPECT_EQ(grb_test::g_custom.property_calls, calls);
  EXPECT_EQ(s.t, 0.0);
}

TEST(GrbElement, TurningSectionValues) {
  Grb_Element e{};
  // Inclination block (m r / v w) = (0 -1 / 1 0) with l = 2.
  const double incl[9] = {2, 0, 0, 0, 0, -1, 0, 1, 0};
  std::copy(incl, incl + 9, e.inclination);
  Grb_Section_Values s{};
  s.area = 1.0;
  s.v17 = 3.0;
  s.iyy = 4.0;
  s.izz = 9.0;
  s.sy = 1.0;
  s.sz = 2.0;
  s.ry = 1.0;
  s.rz = 1.0;
  s.cy = 2.0;
  s.cz = 1.0;
  Grb_Turn_Section_Values(&e, &s);
  EXPECT_EQ(s.area, 2.0);
  EXPECT_EQ(s.v17, 3.0);  // kept
  EXPECT_EQ(s.izz, 8.0);  // l Iyy
  EXPECT_EQ(s.iyy, 18.0);
  EXPECT_EQ(s.sy, -4.0);  // l (m S1 + r S2)
  EXPECT_EQ(s.sz, 2.0);
  // The centroid turned about the reference origin (1, 1).
  EXPECT_EQ(s.cy, 1.0);
  EXPECT_EQ(s.cz, 2.0);
}

TEST(GrbElement, SlopeScaling) {
  Model model(kGrbAxial | kGrbPlane1 | kGrbPlane2 | kGrbWarping, 4.0);
  double v[14];
  std::fill(v, v + 14, 1.0);
  Grb_Slope_Scale_Apply_Vector(2.0, v);
  // u v w twist rot-y rot-z warping, both ends.
  const double expected[7] = {1, 1, 1, 1, -2, 2, -2};
  for (int i = 0; i < 14; ++i) EXPECT_EQ(v[i], expected[i % 7]) << i;
  double m[196];
  std::fill(m, m + 196, 1.0);
  Grb_Slope_Scale_Apply_Matrix(2.0, m);
  EXPECT_EQ(m[4 * 14 + 5], -4.0);
  EXPECT_EQ(m[4 * 14 + 4], 4.0);
  EXPECT_EQ(m[0], 1.0);
}

TEST(GrbElement, DeformedTransforms) {
  Model model(kGrbAxial | kGrbPlane1 | kGrbPlane2 | kGrbStVenant, 4.0);
  // Transverse pre-deformations differing in one plane: the inverse undoes
  // the offsets and the inclination.
  double pre[2][6] = {{0, 0.01, 0.02, 0, 0, 0}, {0, 0.01, 0.05, 0, 0, 0}};
  Grb_Iteration_State s{};
  s.v[kGrbPredefStart] = pre[0];
  s.v[kGrbPredefEnd] = pre[1];
  double td[144], inv[144];
  Grb_Deformed_Transforms(&s, td, inv, 4.0, 3);
  EXPECT_LT(Off_Identity(td, inv, 12), 1e-12);
  // The start node moved by the pre-deformation: a force Vz at it gives the
  // moment Mx = 0.01 Vz about the axis node.
  double node[36];
  Grb_Deformed_Node_Transform(&s, node, 0);
  EXPECT_EQ(node[3 * 6 + 3], 1.0);
  EXPECT_EQ(node[0 * 6 + 5], 0.0);  // not marked yet: identity
  s.flags = kGrbStatePredef;
  Grb_Deformed_Node_Transform(&s, node, 0);
  EXPECT_NEAR(node[3 * 6 + 2], 0.01, 1e-15);
  Grb_Deformed_Node_Transform(&s, node, 1);
  EXPECT_NEAR(node[4 * 6 + 0], 0.05, 1e-15);  // My = w_end N at the end node
}

}  // namespace
