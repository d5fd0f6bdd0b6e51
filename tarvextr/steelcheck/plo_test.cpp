#include "tarvextr/steelcheck/plo.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/vukstate.h"
#include "tarvextr/thinwall/dwqb.h"
#include "tarvextr/thinwall/dwqb_solmek.h"

namespace plo_test {

// f_y 23.5, E 21000 kN/cm², ε_u 150 ‰, no hardening, no evaluation limit.
const double kMaterial[5] = {23.5, 21000, 150, 0, 0};
const Iterationsparameter kPar{0.0001, 100};

// One wall 20 × 1 cm, vertical: M_pl,y = 23.5·1·20²/4 = 2350 kNcm. (Pure N
// is ill-posed on a wall this thin: the solver may stop on a plane curved
// about the weak axis, about 1 % short of N_pl.)
class Plo : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_All_State();
    dwqb_extended = 1;
    Reset_DWQB();
    Add_DWQB_Node(1, 0, -10);
    Add_DWQB_Node(2, 0, 10);
    Add_DWQB_Line_T(1, 1, 2, 1);
    Store_DWQB_Arrays();
    ASSERT_EQ(Chaos(), 0);
    ASSERT_EQ(Build_DWQB_Line_Elements(&list, 0), 1);
  }
  void TearDown() override {
    Free_DWQB_TSG_Result(tsg);
    Free_DWQB_Line_Elements(list);
  }
  double Factor(const double forces[8], double lambda, int warping = 0) {
    Grenzlastergebnis r{};
    int flags = -1;
    EXPECT_EQ(Calc_PLO_Normal_Load_Factor(forces, kMaterial, &kPar, lambda, warping, tsg, 1.0, &r, 0, &flags), 1);
    return r.lambda;
  }
  DWQB_Line_Element_List* list = nullptr;
  TSG_Result* tsg = nullptr;
};

// Vz 100 kN gives τ = 5, u = 5·√3/23.5; the wall's yield stress becomes
// 23.5·√(1 − (λu)²), and My 100 kNcm can grow to M_pl,red/100.
TEST_F(Plo, ShearReducesThePlasticMoment) {
  const double f[8] = {0, 0, 100, 0, 100, 0, 0, 0};
  ASSERT_EQ(Calc_DWQB_TSG_Result(f, list, 23.5, &tsg, 0, 0), 1);
  const double u = 5 * std::sqrt(3.0) / 23.5;
  struct Case {
    double lambda, expected;
  };
  const Case cases[] = {
      {0.0, 23.5},
      {1.0, 23.5 * std::sqrt(1 - u * u)},
      {2.0, 23.5 * std::sqrt(1 - 4 * u * u)},
      {1e6, 23.5 * std::sqrt(1 - 0.9999995 * 0.9999995)},  // clamped: the law is still built
  };
  for (const Case& c : cases) EXPECT_NEAR(Factor(f, c.lambda), c.expected, 2e-3 * c.expected) << "lambda " << c.lambda;
  EXPECT_EQ(Get_PLO_Section_Builds(), 4);
}

// My 100 kNcm about the wall's strong axis: M_pl = 23.5·1·20²/4 = 2350 kNcm.
TEST_F(Plo, BendingAloneReachesThePlasticMoment) {
  const double f[8] = {0, 0, 0, 0, 100, 0, 0, 0};
  ASSERT_EQ(Calc_DWQB_TSG_Result(f, list, 23.5, &tsg, 0, 0), 1);
  EXPECT_NEAR(Factor(f, 1.0), 23.5, 0.01);
}

TEST_F(Plo, WithoutNormalStressesTheFactorIsUnbounded) {
  struct Case {
    double forces[8];
    int warping;
  };
  const Case cases[] = {
      {{0, 10, 20, 30, 0, 0, 40, 0}, 1},  // shear and torsion only
      {{0, 0, 0, 0, 0, 0, 0, 500}, 0},    // the bimoment counts only with warping
  };
  for (const Case& c : cases) {
    Grenzlastergebnis r{};
    int flags = 0;
    ASSERT_EQ(Calc_PLO_Normal_Load_Factor(c.forces, kMaterial, &kPar, 1, c.warping, nullptr, 1.0, &r, 0, &flags), 1);
    EXPECT_EQ(r.lambda, 1e6);
    EXPECT_EQ(r.utilisation, 1.0);
    EXPECT_EQ(flags, 0x1001001);
    EXPECT_EQ(r.ebene.eps, 0);
  }
}

TEST_F(Plo, ALineWithoutGroupIsReportedAndKeepsItsLaw) {
  const double f[8] = {0, 0, 100, 0, 100, 0, 0, 0};
  ASSERT_EQ(Calc_DWQB_TSG_Result(f, list, 23.5, &tsg, 0, 0), 1);
  tsg->items[0].number = 7;
  testing::internal::CaptureStderr();
  EXPECT_NEAR(Factor(f, 1.0), 23.5, 0.01) << "the full yield stress stays";
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "*** Get_DWQB_PLO_TSG_Querschnitt: Linie 7 nicht gefunden !!!\n");
}

TEST_F(Plo, NoSectionWithoutTheExtendedAnalysis) {
  dwqb_extended = 0;
  const double f[8] = {100, 0, 0, 0, 0, 0, 0, 0};
  Grenzlastergebnis r{};
  int flags = -1;
  EXPECT_EQ(Get_DWQB_PLO_TSG_Querschnitt(kMaterial, nullptr, 1), nullptr);
  EXPECT_EQ(Calc_PLO_Normal_Load_Factor(f, kMaterial, &kPar, 1, 0, nullptr, 1.0, &r, 0, &flags), 0);
  EXPECT_EQ(flags, 0);
}

}  // namespace plo_test
