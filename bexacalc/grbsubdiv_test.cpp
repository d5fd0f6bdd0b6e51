#include "bexacalc/grbsubdiv.h"

#include <gtest/gtest.h>

#include <vector>

#include "bexacalc/beamhand.h"
#include "bexacalc/testing/grb_test_model.h"

namespace grbsubdiv_test {

using grb_test::Model;

ClcBexa_Interval_Data* First() { return &ClcBexa_First_Interval()->data; }

void Set_Factors(double f0, double f1, double f2, double f3, double f4) {
  const double f[kGrbSubdivisionFactors] = {f0, f1, f2, f3, f4};
  Grb_Set_Subdivision_Factors(f);
}

TEST(GrbSubdivision, MemberLengthRule) {
  struct Row {
    const char* name;
    double f0;
    double member_end;  // the member runs from 0 to here; the interval is 0..3 or the member
    double interval_end;
    int pieces;
  };
  const Row rows[] = {
      {"10 m member, pieces of 1 m", 1.0, 10.0, 10.0, 10},
      {"3 m of a 4 m member, pieces of 1 m", 1.0, 4.0, 3.0, 4},
      {"3 m of a 4 m member, half the member", 0.0, 4.0, 3.0, 2},
  };
  for (const Row& r : rows) {
    Set_Factors(r.f0, 1.0, 1.0, 0.5, 1.0);
    Model model(kGrbPlane1, r.member_end);  // no axial part: no buckling rule
    Grb_Define_Section(0.0, r.member_end, model.Member());
    if (r.interval_end < r.member_end) ClcBexa_AddPoint(r.interval_end);
    int count = -1;
    const double* list = &r.f0;
    EXPECT_EQ(Grb_Subdivision_Count(First(), &count, &list), r.pieces) << r.name;
    EXPECT_EQ(count, 0) << r.name;
    EXPECT_EQ(list, nullptr) << r.name;
  }
}

TEST(GrbSubdivision, BucklingRule) {
  // 10 m of the test section with the axial part: Lk = pi sqrt(I / (A 0.001))
  // x 0.5 = 4.30 m, so 10 / 4.30 + 0.9 -> 3 pieces, made even: 4; the member
  // rule (f0 = 0: half the member) asks for 2.
  Set_Factors(0.0, 1.0, 1.0, 0.5, 1.0);
  Model model(kGrbAxial | kGrbPlane1, 10.0);
  Grb_Define_Section(0.0, 10.0, model.Member());
  EXPECT_EQ(Grb_Subdivision_Count(First(), nullptr, nullptr), 4);
}

TEST(GrbSubdivision, WarpingDecayGradesThePieces) {
  // Lt = sqrt(E Iw / (G It)) against L = 10 m: 0.05 L lists six graded
  // pieces starting with 0.05 L; 0.2 L asks for 5 equal pieces.
  struct Row {
    const char* name;
    double lt;
    int pieces;
    int listed;
    std::vector<double> list;
  };
  const Row rows[] = {
      {"Lt = 0.05 L", 0.5, 2, 6, {0.5, 0.75, 1.25, 5.0, 1.25, 0.75}},
      {"Lt = 0.2 L", 2.0, 5, 0, {}},
  };
  for (const Row& r : rows) {
    Set_Factors(0.0, 1.0, 1.0, 0.5, 1.0);
    grb_test::g_custom = {};
    MemberProps& p = grb_test::g_custom.props;
    p.area = 100.0;
    p.it = 1e4;                                     // 1e-4 m⁴
    p.iw = r.lt * r.lt * 1.25e7 * 1e-4 / 3.0e7 * 1e12;  // E Iw / (G It) = Lt²
    const MemberOps ops = grb_test::Custom_Ops();
    Model model(kGrbWarping, 10.0);
    Grb_Define_Section(0.0, 10.0, model.Member(30, 30, &ops));
    int count = 0;
    const double* list = nullptr;
    EXPECT_EQ(Grb_Subdivision_Count(First(), &count, &list), r.pieces) << r.name;
    ASSERT_EQ(count, r.listed) << r.name;
    for (int i = 0; i < count; ++i) EXPECT_NEAR(list[i], r.list[i], 1e-12) << r.name << " " << i;
  }
}

TEST(GrbSubdivision, GradedPiecesOfStiffBeddingAndFastWarpingDecay) {
  struct Row {
    const char* name;
    bool bedding;  // else warping without warping constant
    double first;  // first listed piece
  };
  const Row rows[] = {
      // Bedding pieces stop at 0.02 L: p = 50 > 8, g = min(L / 50, L / 13).
      {"very stiff rotational bedding", true, 0.2},
      // The fictitious warping value alone gives Lt = 0.01 Lr, times f1 = 0.5:
      // max(v, lmin) / L = 0.005 < 0.01, so g = 0.01 L.
      {"warping decay below one percent", false, 0.1},
  };
  for (const Row& r : rows) {
    Set_Factors(0.0, 0.5, 1.0, 0.5, 1.0);
    grb_test::g_custom = {};
    grb_test::g_custom.props.area = 100.0;
    grb_test::g_custom.props.it = 1e4;
    const MemberOps ops = grb_test::Custom_Ops();
    Model model(r.bedding ? kGrbPlane1 : kGrbWarping, 10.0);
    BeamMember* m = r.bedding ? model.Member() : model.Member(30, 30, &ops);
    Bond_Point_Group g{};
    g.value = 1e12;
    if (r.bedding) Add_BeamBond_Bettung(m, 5, &g, &g, nullptr);
    Grb_Define_Section(0.0, 10.0, m);
    Grb_Define_Section_Springs(0.0, 10.0, m);
    int count = 0;
    const double* list = nullptr;
    Grb_Subdivision_Count(First(), &count, &list);
    ASSERT_EQ(count, 6) << r.name;
    const double g0 = r.first;
    const double expected[6] = {g0, 1.5 * g0, 2.5 * g0, 10.0 - 10.0 * g0, 2.5 * g0, 1.5 * g0};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(list[i], expected[i], 1e-12) << r.name << " " << i;
  }
}

TEST(GrbSubdivision, TransverseBeddingShortensEqualPieces) {
  // k = 10000 kN/m² on EI = 20250: lambda = 0.5928, pieces of 1 / lambda =
  // 1.687 m: 20 / 1.687 + 0.9 -> 12 pieces.
  Set_Factors(0.0, 1.0, 1.0, 0.5, 1.0);
  Model model(kGrbPlane1, 20.0);
  BeamMember* m = model.Member();
  Bond_Point_Group g{};
  g.value = 10000.0;
  Add_BeamBond_Bettung(m, 3, &g, &g, nullptr);
  Grb_Define_Section(0.0, 20.0, m);
  Grb_Define_Section_Springs(0.0, 20.0, m);
  // The plane rule uses the mean of both transverse sums: k / 2.
  const double lambda = std::pow(5000.0 / (4.0 * 20250.0), 0.25);
  EXPECT_EQ(Grb_Subdivision_Count(First(), nullptr, nullptr),
            static_cast<int>(20.0 * lambda + 0.9) + static_cast<int>(20.0 * lambda + 0.9) % 2);
}

TEST(GrbSubdivision, NothingWithoutElementOrLength) {
  ClcBexa_Interval_Data d{};
  int count = 3;
  EXPECT_EQ(Grb_Subdivision_Count(&d, &count, nullptr), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(Grb_Subdivision_Count(nullptr, nullptr, nullptr), 0);
}

}  // namespace
