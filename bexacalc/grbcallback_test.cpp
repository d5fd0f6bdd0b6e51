#include "bexacalc/grbcallback.h"

#include <gtest/gtest.h>

namespace grbcallback_test {

TEST(GrbCallbackTable, DefaultSlotsOfTheHost) {
  const Grb_Callback_Table& t = Grb_Default_Callback_Table();
  // Slots 10 and 16 have no routine: the solver skips them.
  EXPECT_EQ(t.node_matrix, nullptr);
  EXPECT_EQ(t.spring_cond_values, nullptr);
  // Slot 11 answers "nothing", slots 23 and 27 answer 1.
  ASSERT_NE(t.support_matrix, nullptr);
  double values[11] = {};
  double m[49] = {};
  EXPECT_EQ(t.support_matrix(nullptr, values, m), 0);
  ASSERT_NE(t.end_iteration, nullptr);
  EXPECT_EQ(t.end_iteration(), 1);
  ASSERT_NE(t.end_solve, nullptr);
  EXPECT_EQ(t.end_solve(3, 50), 1);
}

int Own_Support(ClcBexa_Interval_Data*, double*, double*) { return 2; }

TEST(GrbCallbackTable, CopyWithReplacedSlotsLeavesDefaultAlone) {
  // The pile program copies the default and replaces slot 11.
  Grb_Callback_Table own = Grb_Default_Callback_Table();
  own.support_matrix = Own_Support;
  EXPECT_EQ(own.support_matrix(nullptr, nullptr, nullptr), 2);
  EXPECT_EQ(Grb_Default_Callback_Table().support_matrix, &Grb_Support_None);
  EXPECT_EQ(own.end_solve, Grb_Default_Callback_Table().end_solve);
}

}  // namespace
