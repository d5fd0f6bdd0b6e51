/*
 * Checks the lookups in both directions against tables the solver itself has built. The fixture
 * lays out the chain, each test then defines and prepares a problem on it, and TearDown frees
 * problem and chain so that no test sees the state of another.
 */
#include "bexalib/respoint.h"

#include <gtest/gtest.h>

#include "bexacalc/clcbexa.h"
#include "bexacalc/grbcallback.h"
#include "bexalib/system0.h"

namespace respoint_test {

// A chain of sections 0..2 and 2..6 (three records) and a solver problem on
// [0, 6] with intervals [0, 2], [2, 4], [4, 6] and result points 1 m apart.
// Every interval ends at a defined point and so keeps its end point too:
// points 0..8 at x = 0, 1, 2 | 2, 3, 4 | 4, 5, 6.
class ResultPoints : public testing::Test {
 protected:
  void SetUp() override {
    // Each record goes behind the last one. The positions depend on the lengths, so they are
    // updated only after all lengths are set.
    for (double l : {2.0, 4.0, 0.0}) New_Abschnitt_Record(Last_Abschnitt(), nullptr, -1)->length = l;
    Update_Abschnitt_Positions();
  }
  void TearDown() override {
    ClcBexa_FreeProblem();
    Free_All_Abschnitte();
  }
  // With false, a single interval [0, 6] runs across the joint at 2. The ASSERT_EQ at the end
  // requires a void function.
  void Solve(bool split_at_joint = true) {
    static const int components[] = {0};
    ClcBexa_Problem_Description d{1, 0, components, 6.0};
    ClcBexa_DefineProblem(&d, &table_);
    if (split_at_joint) {
      ClcBexa_DefineSection_Ex(0.0, 2.0, &member_);
      ClcBexa_DefineSection_Ex(2.0, 6.0, &member_);
      ClcBexa_InsertPoint(4.0);
    } else {
      ClcBexa_DefineSection_Ex(0.0, 6.0, &member_);
    }
    ASSERT_EQ(ClcBexa_Prepare_Loadcases(1.0), 1);
  }
  // The solver is given the addresses of both; as members they outlive TearDown, which frees the
  // problem.
  Grb_Callback_Table table_{};
  int member_ = 0;
};

// Points 2 and 3 share x = 2 and differ only in their segment, so they must land in different
// sections. For point 4 the relative position is (3 - 2) / 4 = 0.25.
TEST_F(ResultPoints, PointToSectionAtTheJoint) {
  Solve();
  double* x;
  int count;
  Get_ClcBexa_Results(&x, nullptr, &count, nullptr, nullptr);
  ASSERT_EQ(count, 9);
  struct Case {
    const char* name;
    int k;
    double x;
    int section;
    double local;
  } cases[] = {
      {"start", 0, 0.0, 0, 0.0},
      {"inside the earlier section", 1, 1.0, 0, 0.5},
      {"segment ending at the joint: earlier section", 2, 2.0, 0, 1.0},
      {"segment starting at the joint: later section", 3, 2.0, 1, 0.0},
      {"inside the later section", 4, 3.0, 1, 0.25},
      {"last point", 8, 6.0, 1, 1.0},
  };
  for (const Case& c : cases) {
    ASSERT_DOUBLE_EQ(x[c.k], c.x) << c.name;
    double px = -1, local = -1;
    int index = -1;
    const Abschnitt* r = Find_Abschnitt_At_ResultPoint(c.k, &px, &local, &index);
    ASSERT_NE(r, nullptr) << c.name;
    EXPECT_EQ(index, c.section) << c.name;
    EXPECT_EQ(r, Get_Abschnitt_By_Index(c.section)) << c.name;
    EXPECT_DOUBLE_EQ(px, c.x) << c.name;
    EXPECT_DOUBLE_EQ(local, c.local) << c.name;
  }
  // The indices just below and just above the valid range must leave the output alone.
  double untouched = 42;
  EXPECT_EQ(Find_Abschnitt_At_ResultPoint(-1, &untouched, nullptr, nullptr), nullptr);
  EXPECT_EQ(Find_Abschnitt_At_ResultPoint(count, &untouched, nullptr, nullptr), nullptr);
  EXPECT_EQ(untouched, 42);
}

// The interval ends at 6, beyond the first section's end at 2, and starts at 0, before the second
// section's start, so neither contains it.
TEST_F(ResultPoints, SegmentAcrossTwoSectionsMatchesNone) {
  Solve(false);  // one interval [0, 6] over both sections
  EXPECT_EQ(Find_Abschnitt_At_ResultPoint(1, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(Find_ResultPoint_In_Abschnitt(First_Abschnitt(), 1.0, nullptr, nullptr), -1);
}

// 3.4 is 0.4 from point 4 and 0.6 from point 5. 2.5 is equally far from points 3 and 4. 0.5 is
// clamped to 2 and gives point 3, not point 2 at the same x, because segment [0, 2] lies outside
// the second section.
TEST_F(ResultPoints, SectionPositionToNearestPoint) {
  Solve();
  const Abschnitt* second = Get_Abschnitt_By_Index(1);
  struct Case {
    const char* name;
    const Abschnitt* section;
    double x;
    int point;
    double px, local;
  } cases[] = {
      {"nearest in its segment", second, 3.4, 4, 3.0, 0.25},
      {"tie keeps the earlier", second, 2.5, 3, 2.0, 0.0},
      {"before the start is the start", second, 0.5, 3, 2.0, 0.0},
      {"joint from the earlier section", First_Abschnitt(), 2.0, 2, 2.0, 1.0},
      {"beyond the end is the end", second, 100.0, 8, 6.0, 1.0},
  };
  for (const Case& c : cases) {
    double px = -1, local = -1;
    EXPECT_EQ(Find_ResultPoint_In_Abschnitt(c.section, c.x, &px, &local), c.point) << c.name;
    EXPECT_DOUBLE_EQ(px, c.px) << c.name;
    EXPECT_DOUBLE_EQ(local, c.local) << c.name;
  }
  EXPECT_EQ(Find_ResultPoint_In_Abschnitt(nullptr, 1.0, nullptr, nullptr), -1);
}

// Defines its own problem because the support has to be added before the load cases are prepared.
// There is no split at 4 here, so the second interval is [2, 6].
TEST_F(ResultPoints, SupportAndSpringConditionPoints) {
  int support = 0;
  static const int components[] = {0};
  ClcBexa_Problem_Description d{1, 0, components, 6.0};
  ClcBexa_DefineProblem(&d, &table_);
  ClcBexa_DefineSection_Ex(0.0, 2.0, &member_);
  ClcBexa_DefineSection_Ex(2.0, 6.0, &member_);
  ClcBexa_DefineBoundCond(2.0, &support);
  ASSERT_EQ(ClcBexa_Prepare_Loadcases(1.0), 1);
  double local = -1;
  int index = -1;
  const Abschnitt* r = Find_Abschnitt_At_BoundCondPoint(0, nullptr, &local, &index);
  ASSERT_NE(r, nullptr);
  // The support stands on the joint; index 1 with local 0 shows that its point is kept with the
  // segment starting there. The way back from that section must return the same point.
  EXPECT_EQ(index, 1);
  EXPECT_EQ(local, 0.0);
  EXPECT_EQ(Find_BoundCondPoint_In_Abschnitt(r, 2.0, nullptr, nullptr), 0);
  // No spring conditions: nothing to find.
  EXPECT_EQ(Find_Abschnitt_At_SpringCondPoint(0, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(Find_SpringCondPoint_In_Abschnitt(r, 2.0, nullptr, nullptr), -1);
}

}  // namespace
