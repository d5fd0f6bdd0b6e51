#include "bexacalc/grbstiff.h"

#include <gtest/gtest.h>

#include <cstring>

#include "bexacalc/beamhand.h"
#include "bexacalc/grbcalc.h"
#include "bexacalc/testing/grb_test_model.h"

namespace grbstiff_test {

using grb_test::Model;

// The tests' rectangle as a section that does not vary along the member,
// as the program's piles are.
int Constant_Stiffness(const BeamMember* m, MemberStiffness* out) {
  const int ok = test_member_ops::Stiffness(m, out);
  out->varies = 0;
  return ok;
}
const MemberOps kConstant = [] {
  MemberOps ops = test_member_ops::kTable;
  ops.stiffness = Constant_Stiffness;
  return ops;
}();

// The shear term of a bending plane, 12 E I / L^3, with E = 3.0e7 kN/m^2
// and I = b h^3 / 12 of the tests' rectangle (b, h in cm).
double Shear_Term(double b, double h, double length) {
  const double inertia = b * h * h * h / 12.0 * 1e-8;
  return 12.0 * 3.0e7 * inertia / (length * length * length);
}

// Each element's first linear stiffness against the integral of its own
// section, bit for bit, and its shear term against the closed form. Pieces
// alike share a kept integral; the others must not take it.
void Expect_Own_Stiffness(const double* heights, int count, double width, double piece) {
  const int n2 = 2 * Grb_Dimension();
  int i = 0;
  for (ClcBexa_Interval* iv = ClcBexa_First_Interval(); iv && iv->next; iv = iv->next, ++i) {
    ASSERT_LT(i, count);
    SCOPED_TRACE(i);
    double k[kGrbMax2N * kGrbMax2N], own[kGrbMax2N * kGrbMax2N];
    ASSERT_EQ(Grb_Element_Stiffness(&iv->data, k), 1);
    Grb_Element* e = Grb_Element_Of(&iv->data);
    ASSERT_EQ(e->varies, 0);
    Grb_Section_Context c{&iv->data, e, 0, nullptr, nullptr, nullptr, nullptr};
    Grb_Slope_Scale_Matrix(e, Grb_Section_Stiffness, &c, nullptr, own);
    EXPECT_EQ(std::memcmp(k, own, sizeof(double) * n2 * n2), 0);
    EXPECT_NEAR(k[0], Shear_Term(width, heights[i], piece), 1e-9 * k[0]);
  }
  EXPECT_EQ(i, count);
}

TEST(GrbStiffness, ElementsAlikeShareTheIntegralOthersKeepTheirOwn) {
  // 30 x 30, 30 x 40, 30 x 30 again: the third takes the first's integral,
  // the second has its own.
  {
    Model model(kGrbPlane1, 6.0);
    BeamMember* a = model.Member(30.0, 30.0, &kConstant);
    BeamMember* b = model.Member(30.0, 40.0, &kConstant);
    Grb_Define_Section(0.0, 2.0, a);
    Grb_Define_Section(2.0, 4.0, b);
    Grb_Define_Section(4.0, 6.0, a);
    const double heights[3] = {30.0, 40.0, 30.0};
    Expect_Own_Stiffness(heights, 3, 30.0, 2.0);
  }
  // A new layout of the same dimension, the second member and length again:
  // the other plane bends about the other axis (I = h b^3 / 12), so what
  // was kept from the first layout must not serve.
  {
    Model model(kGrbPlane2, 2.0);
    Grb_Define_Section(0.0, 2.0, model.Member(30.0, 40.0, &kConstant));
    const double heights[1] = {30.0};
    Expect_Own_Stiffness(heights, 1, 40.0, 2.0);
  }
}

// A section without warping resistance under warping torsion gets the
// fictitious warping stiffness E R with R = G It Lr^2 1e-6 / E: It = 0.2e-8
// m^4 on a 10 m beam gives E R = 1.25e7 x 0.2e-8 x 100 x 1e-6 = 2.5e-6, on the
// warping item's second derivatives, with no coupling to the curvatures.
TEST(GrbStiffness, FictitiousWarpingStiffnessWithoutWarpingConstant) {
  grb_test::g_custom = {};
  grb_test::g_custom.props.area = 900.0;
  grb_test::g_custom.props.iyy = grb_test::g_custom.props.izz = 67500.0;
  grb_test::g_custom.props.it = 0.2;  // cm^4
  grb_test::g_custom.props.s_omega_z = 5.0;  // a coupling the fictitious case leaves out
  const MemberOps ops = grb_test::Custom_Ops();
  Model model(kGrbPlane1 | kGrbWarping, 10.0);
  Grb_Define_Section(0.0, 10.0, model.Member(30.0, 30.0, &ops));
  ClcBexa_Interval_Data* data = &ClcBexa_First_Interval()->data;
  Grb_Element* e = Grb_Setup_Element(data);
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->start.iw, 0.0);
  Grb_Section_Context c{data, e, 0, nullptr, nullptr, nullptr, nullptr};
  Grb_Point_Work work{};
  ASSERT_GT(Grb_Section_Stiffness(0, 0.5, &c, &work, 3, nullptr, nullptr), 0);
  const Grb_Layout* l = Grb_Get_Layout();
  const int it = l->item_torsion, i1 = l->item_plane1;
  EXPECT_NEAR(work.matrix[2][2][it * kGrbMaxItems + it], 2.5e-6, 1e-18);
  EXPECT_EQ(work.matrix[2][2][it * kGrbMaxItems + i1], 0.0);
  EXPECT_NEAR(work.matrix[1][1][it * kGrbMaxItems + it], 1.25e7 * 0.2e-8, 1e-12) << "G It stays";
}

}  // namespace grbstiff_test
