/*
 * Checks the support record in three groups: its text lines and copying, its projection into a
 * drawing plane, and its use in the calculation. A small builder sets the type, the leading values
 * and one angle, so a case shows just the numbers it depends on. Output buffers and target records
 * are mostly filled with other numbers first, which proves that the functions clear them. The
 * solver cases need a defined problem, so they run in a fixture that creates it before a test and
 * frees it afterwards.
 */
#include "bexalib/bondutil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bexacalc/clcbexa.h"
#include "bexacalc/grbcallback.h"
#include "itools/ombu.h"
#include "platform/testing/test_files.h"

namespace bondutil_test {

using testing_files::Stream;
using testing_files::Written;

// Values not listed stay 0, so Record(1, {0, -1}) is rigid in value 1 and free in the other six.
// The list must not hold more than the seven values, as the loop does not check. The angle goes to
// geometry[3].
BondCond Record(int type, std::initializer_list<double> values, double angle = 0.0) {
  BondCond r{};
  r.type = type;
  int i = 0;
  for (double v : values) r.values[i++] = v;
  r.geometry[3] = angle;
  return r;
}

// ---------------------------------------------------------------- record and lines

TEST(BondCondFile, TypeZeroIsOneLine) {
  // The values 5, 5 must not reach the text: for type 0 the type line stands alone.
  BondCond r = Record(0, {5, 5});
  EXPECT_EQ(Written([&](FILE* f) { EXPECT_EQ(Write_BondCond(f, &r), 1); }), "0\n");
  Stream in("0");
  // The target starts with three sevens, so the zeros expected below show that reading type 0
  // clears old values.
  BondCond back = Record(1, {7, 7, 7});
  int owner = 0;
  ASSERT_EQ(Read_BondCond(in.f, &back, &owner), 1);
  EXPECT_EQ(back.type, 0);
  for (double v : back.values) EXPECT_EQ(v, 0.0);
  EXPECT_EQ(back.owner, &owner);
}

TEST(BondCondFile, RigidTypeOneRoundTrips) {
  BondCond r = Record(1, {-1, -1, -1, -1, -1, -1, -1});
  const std::string text = Written([&](FILE* f) { EXPECT_EQ(Write_BondCond(f, &r), 1); });
  EXPECT_EQ(text,
            "1\n"
            " -1.000000 -1.000000 -1.000000 -1.000000 -1.000000 -1.000000 -1.000000\n"
            " 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000\n");
  Stream in(text);
  BondCond back{};
  ASSERT_EQ(Read_BondCond(in.f, &back, nullptr), 1);
  EXPECT_EQ(back.type, 1);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(back.values[i], -1.0) << i;
  for (double g : back.geometry) EXPECT_EQ(g, 0.0);
}

TEST(BondCondFile, BrokenLinesFail) {
  // The texts stop at different stages: before the type, at a type that is no number, after three
  // of the seven values, and after two of the six geometry values.
  struct Case {
    const char* name;
    const char* text;
  } cases[] = {{"empty", ""}, {"letter", "x"}, {"values cut", "1\n 1 2 3\n"},
               {"geometry cut", "2\n 1 2 3 4 5 6 7\n 0 0\n"}};
  for (const Case& c : cases) {
    Stream in(c.text);
    BondCond r{};
    EXPECT_EQ(Read_BondCond(in.f, &r, nullptr), 0) << c.name;
  }
  EXPECT_EQ(Write_BondCond(nullptr, nullptr), 0);
}

TEST(BondCondRecord, InitCopyAndFree) {
  BondCond a = Record(2, {1, 2});
  int owner_a = 0, owner_b = 0;
  Init_BondCond(&a, &owner_a, 1);
  EXPECT_EQ(a.type, 1);
  EXPECT_EQ(a.values[0], 0.0);
  a.values[2] = 9.0;
  BondCond b{};
  Copy_BondCond(&a, &b, &owner_b);
  EXPECT_EQ(b.values[2], 9.0);
  EXPECT_EQ(b.owner, &owner_b);
  // b still holds 9.0 here, so the zero expected below proves that a null source resets the
  // record.
  Copy_BondCond(nullptr, &b, &owner_a);
  EXPECT_EQ(b.type, 0);
  EXPECT_EQ(b.values[2], 0.0);
  b.extra = Mem_Alloc("test", 0, "null", 8);
  Free_BondCond(&b);
  EXPECT_EQ(b.extra, nullptr);
  char text[4] = "abc";
  EXPECT_EQ(BondCond_Text(&b, text), 0);
  EXPECT_STREQ(text, "");
}

// ---------------------------------------------------------------- projection

TEST(BondCondProjection, ViewsTakeTheirValues) {
  // k0..k6 = 1..7. View 3: d1 = k0, d3 = k4, s = k2, u = k5; view 5: d1 = k1,
  // d3 = k3; view 1: d1 = k1, d3 = k5, s = k0, u = k3; view 6: d1 = k2, d3 = k4.
  struct Case {
    // Value ki is i + 1, so an expected number names its source: in view 5 the 4 in v1 is k3. The
    // angle is 0, so the pairs do not mix.
    int view;
    double v0, v1, v2, v3;
  } cases[] = {{1, 2, 6, 1, 4}, {3, 1, 5, 3, 6}, {5, 2, 4, 3, 6}, {6, 3, 5, 1, 4}};
  for (const Case& c : cases) {
    const BondCond r = Record(1, {1, 2, 3, 4, 5, 6, 7});
    BondCond out{};
    ASSERT_EQ(Project_BondCond_To_Plane(&r, &out, c.view), 1) << c.view;
    EXPECT_EQ(out.type, 1);
    EXPECT_EQ(out.values[0], c.v0) << c.view;
    EXPECT_EQ(out.values[1], c.v1) << c.view;
    EXPECT_EQ(out.values[2], c.v2) << c.view;
    EXPECT_EQ(out.values[3], c.v3) << c.view;
    EXPECT_EQ(out.values[4], 7.0) << c.view;
  }
}

TEST(BondCondProjection, AngleDecidesHowPairsCombine) {
  // View 5: d1 = k1, d2 = k0, d3 = k3, d4 = k4, angle g3.
  struct Case {
    // At a quarter turn d2 = k0 = 4 and d4 = k4 = 9 replace 3 and 8. At 30 degrees both values
    // count, and a negative one makes the result rigid whatever its partner is. The change from
    // keeping d1 to combining lies somewhere between 0.05 and 30 degrees; these cases do not fix
    // the limit.
    const char* name;
    double k0, k1, k3, k4, angle;
    double displacement, rotation;
  } cases[] = {
      {"angle 0 takes d1 and d3", 4, 3, 8, 9, 0.0, 3, 8},
      {"quarter turn exchanges the pairs", 4, 3, 8, 9, M_PI / 2, 4, 9},
      {"30 degrees: sqrt(3² + 4²)", 4, 3, 0, 0, M_PI / 6, 5, 0},
      {"30 degrees: rigid wins", -1, 3, 0, 0, M_PI / 6, -1, 0},
      {"small angle keeps d1", 4, 3, 0, 0, 0.05, 3, 0},
  };
  for (const Case& c : cases) {
    const BondCond r = Record(1, {c.k0, c.k1, 0, c.k3, c.k4, 0, 0}, c.angle);
    BondCond out{};
    ASSERT_EQ(Project_BondCond_To_Plane(&r, &out, 5), 1) << c.name;
    EXPECT_NEAR(out.values[0], c.displacement, 1e-12) << c.name;
    EXPECT_NEAR(out.values[1], c.rotation, 1e-12) << c.name;
  }
}

TEST(BondCondProjection, NothingToProject) {
  // The value 1 does not help: type 0 alone means there is no support to project.
  const BondCond none = Record(0, {1});
  const BondCond r = Record(1, {1});
  BondCond out{};
  EXPECT_EQ(Project_BondCond_To_Plane(&none, &out, 3), 0);
  EXPECT_EQ(Project_BondCond_To_Plane(nullptr, &out, 3), 0);
  EXPECT_EQ(Project_BondCond_To_Plane(&r, nullptr, 3), 0);
  EXPECT_EQ(Project_BondCond_To_Plane(&r, &out, 2), 0);
}

// ---------------------------------------------------------------- calculation

TEST(BondCondCalc, RestraintFollowsTheDofTable) {
  EXPECT_EQ(BondCond_Has_Restraint(nullptr), 0);
  BondCond warping_only = Record(1, {0, 0, 0, 0, 0, 0, 5});
  EXPECT_EQ(BondCond_Has_Restraint(&warping_only), 0);  // type 1 ignores warping
  warping_only.type = 2;
  EXPECT_EQ(BondCond_Has_Restraint(&warping_only), 1);
  BondCond rigid = Record(1, {0, -1});
  EXPECT_EQ(BondCond_Has_Restraint(&rigid), 1);
}

class BondCondSolver : public testing::Test {
 protected:
  void SetUp() override {
    static const int components[] = {0};
    ClcBexa_Problem_Description d{1, 0, components, 10.0};
    ClcBexa_DefineProblem(&d, &table_);
  }
  void TearDown() override { ClcBexa_FreeProblem(); }
  // Returns the support of the first interval that starts within 1e-9 of x, or null when none
  // starts there or the one found has no support.
  static void* Support_At(double x) {
    for (ClcBexa_Interval* iv = ClcBexa_First_Interval(); iv; iv = iv->next)
      if (std::fabs(iv->data.xa - x) < 1e-9) return iv->data.support;
    return nullptr;
  }
  Grb_Callback_Table table_{};
};

TEST_F(BondCondSolver, HandOverOnlyWhenAsked) {
  BondCond warping_only = Record(1, {0, 0, 0, 0, 0, 0, 5});
  EXPECT_EQ(BondCond_To_Solver(&warping_only, 4.0, 1), 0);
  EXPECT_EQ(Support_At(4.0), nullptr);
  EXPECT_EQ(BondCond_To_Solver(&warping_only, 4.0, 0), 1);
  // The address is compared, not the content: the solver keeps the pointer it was given, so a
  // record has to outlive its use there.
  EXPECT_EQ(Support_At(4.0), &warping_only);
  BondCond fixed = Record(1, {-1});
  EXPECT_EQ(BondCond_To_Solver(&fixed, 6.0, 1), 1);
  EXPECT_EQ(Support_At(6.0), &fixed);
  EXPECT_EQ(BondCond_To_Solver(nullptr, 6.0, 0), 0);
}

TEST(BondCondCalc, StiffnessOnTheDiagonalOrAsMatrix) {
  // Type 1 without offsets: the values go to components 2, 1, 0, 5, 4, 3.
  BondCond r = Record(1, {10, 20, 30, 40, 50, 60, 70});
  // The 99s must be gone afterwards, from the matrix too, although this case fills just the
  // vector.
  std::vector<double> v(11, 99.0), m(121, 99.0);
  ASSERT_EQ(BondCond_Stiffness(&r, v.data(), m.data()), 1);
  const double expected[11] = {30, 20, 10, 60, 50, 40, 0, 0, 0, 0, 0};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(v[i], expected[i]) << i;
  for (double x : m) EXPECT_EQ(x, 0.0);
  // An offset makes a matrix.
  r.geometry[1] = 0.5;
  EXPECT_EQ(BondCond_Stiffness(&r, v.data(), m.data()), 2);
  EXPECT_EQ(BondCond_Stiffness(&r, nullptr, m.data()), 0);
}

TEST(BondCondCalc, NodeStiffnessDropsComponentsOutsideTheNode) {
  // n = 2 carrying components 0 and 2 at positions 0 and 1; the rest absent.
  const int index[11] = {0, 99999, 1, 99999, 99999, 99999, 99999, 99999, 99999, 99999, 99999};
  // Position i of the index list says where component i goes in the node. Type 2 keeps the order
  // of the values, so 10 lands in v[0], 30 in v[1], and 20 is dropped because 99999 lies outside
  // 0..1.
  BondCond r = Record(2, {10, 20, 30});
  ClcBexa_Interval_Data entry{};
  entry.support = &r;
  double v[2] = {5, 5}, m[4] = {5, 5, 5, 5};
  ASSERT_EQ(BondCond_Node_Stiffness(&entry, index, 2, v, m), 1);
  EXPECT_EQ(v[0], 10.0);
  EXPECT_EQ(v[1], 30.0);
  EXPECT_EQ(m[0], 0.0);
  // With an offset the 11 x 11 block is scattered; only rows/columns 0 and 2 stay.
  r.geometry[1] = 0.5;
  double full_v[11], full_m[121];
  ASSERT_EQ(BondCond_Stiffness(&r, full_v, full_m), 2);
  ASSERT_EQ(BondCond_Node_Stiffness(&entry, index, 2, v, m), 2);
  EXPECT_EQ(m[0], full_m[0 * 11 + 0]);
  // Row 0, column 1 of the small matrix comes from row 0, column 2 of the full one, since
  // component 2 sits at position 1.
  EXPECT_EQ(m[1], full_m[0 * 11 + 2]);
  EXPECT_EQ(m[3], full_m[2 * 11 + 2]);
  EXPECT_EQ(v[0], 0.0);
  // Without a support the result is 0, yet the outputs are still cleared.
  entry.support = nullptr;
  EXPECT_EQ(BondCond_Node_Stiffness(&entry, index, 2, v, m), 0);
  EXPECT_EQ(m[0], 0.0);
}

}  // namespace
