#include "calcrun/resfind.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/vukstate.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/results/resnode.h"

namespace resfind_test {

// The envelope node of verification key 3: one layer, a point per value,
// two values per point (the given one and 10 x the point's index), laid out
// as the library's nodes are (points as components, values as layers).
ResultNode* Node_With(std::initializer_list<double> values) {
  ResultNode* node = Create_Result_Node(1, 3 * 100 + 15, static_cast<int>(values.size()), 1, 0, 2, 1);
  int p = 0;
  for (double v : values) {
    node->row_values[p * node->layer_stride] = v;
    node->row_values[p * node->layer_stride + 1] = 10.0 * p;
    ++p;
  }
  return node;
}

TEST(ResultSearch, MaximumWithTiesWithinEightDecimals) {
  Reset_All_State();
  Node_With({5.0, 5.000000001, 4.0});
  double extreme = 0, value = -1, value2 = -1;
  int count = -1;
  int* points = nullptr;
  ASSERT_EQ(Find_Result_Maximum_Points_Ex(3, 0, -1, &value, &value2, &extreme, &count, &points), 0);
  EXPECT_EQ(extreme, 5.000000001);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(points[0], 0);
  EXPECT_EQ(points[1], 1);
  EXPECT_EQ(value, 5.0) << "the companions of the first of the tied points";
  EXPECT_EQ(value2, 0.0);
  ASSERT_EQ(Find_Result_Minimum_Points(3, 0, &extreme, &count, &points), 0);
  EXPECT_EQ(extreme, 4.0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(points[0], 2);
  // The sum of two components, with the companions of its point.
  ASSERT_EQ(Find_Result_Maximum_Points_Ex(3, 0, 1, &value, &value2, &extreme, &count, &points), 0);
  EXPECT_EQ(extreme, 24.0);
  EXPECT_EQ(value, 4.0);
  EXPECT_EQ(value2, 20.0);
  // A component the node does not hold (it has two per point) has no
  // extreme: not found, rather than a zero everywhere.
  extreme = 42.0;
  EXPECT_EQ(Find_Result_Maximum_Points(3, 2, &extreme, &count, &points), 1);
  EXPECT_EQ(Find_Result_Minimum_Points_Ex(3, 0, 2, &value, &value2, &extreme, &count, &points), 1);
  EXPECT_EQ(extreme, 42.0);
  std::free(points);
  Reset_All_State();
}

TEST(ResultSearch, EmptyNodeAndMissingKey) {
  Reset_All_State();
  Create_Result_Node(1, 7 * 100 + 15, 0, 1, 0, 2, 1);
  double extreme = 0;
  int count = -1;
  int* points = nullptr;
  EXPECT_EQ(Find_Result_Minimum_Points(7, 0, &extreme, &count, &points), 0);
  EXPECT_EQ(extreme, 1e100);
  EXPECT_EQ(count, 0);
  std::free(points);
  extreme = 42.0;
  EXPECT_EQ(Find_Result_Maximum_Points(8, 0, &extreme, &count, nullptr), 1);
  EXPECT_EQ(extreme, 42.0) << "untouched without a node";
  ResultMatrix m{};
  EXPECT_EQ(Find_Result_Node_Matrix(8, 1, &m, nullptr, nullptr), 0);
  char text[4] = "abc";
  EXPECT_EQ(Empty_Text_Hook(text, 4), text);
  EXPECT_STREQ(text, "");
  Reset_All_State();
}

TEST(ResultSearch, ProposalNodeIsTheFirstSummaryOfVerifications) {
  Reset_All_State();
  Create_Result_Node(2, 4 * 100 + 5, 1, 1, 0, 1, 1);  // type 5, but load cases
  Create_Result_Node(1, 3 * 100 + 15, 1, 1, 0, 1, 1);
  ResultNode* first = Create_Result_Node(1, 7 * 100 + 5, 1, 1, 0, 1, 1);
  Create_Result_Node(1, 8 * 100 + 5, 1, 1, 0, 1, 1);
  ResultNode* found = nullptr;
  EXPECT_EQ(For_Each_Result_Node(&Find_Proposal_Result_Node, &found), 0);
  EXPECT_EQ(found, first);
  EXPECT_EQ(For_Each_Result_Node(&Find_Proposal_Result_Node, nullptr), 1) << "nowhere to put it: the walk goes on";
  Reset_All_State();
}

// Collective nodes of key 3 (result type 11): two points of three values,
// the first layer linked to collective 1, to collective 2, or to nothing.
TEST(ResultLookup, CollectiveNodesByLayerAndByValue) {
  Reset_All_State();
  Lastkollektiv lk1, lk2;
  lk1.head.number = 1;
  lk2.head.number = 2;
  ResultNode* unlinked = Create_Result_Node(1, 3 * 100 + 11, 2, 1, 1, 3, 1);
  unlinked->row_values[1 * 3 + 1] = 7.0;
  ResultNode* first = Create_Result_Node(1, 3 * 100 + 11, 2, 1, 1, 3, 1);
  first->row_objects[0] = &lk1;
  first->row_values[1 * 3 + 1] = 6.0;
  ResultNode* second = Create_Result_Node(1, 3 * 100 + 11, 2, 1, 1, 3, 2);
  second->row_objects[0] = &lk2;
  second->row_values[1 * 3 + 1] = 7.0000004;
  second->extra_values[1] = 20.0;
  Create_Result_Node(2, 3 * 100 + 11, 2, 1, 1, 3, 1)->row_objects[0] = &lk2;  // other kind

  ResultMatrix m{};
  double* extra = nullptr;
  int extra_count = -1;
  ASSERT_EQ(Find_Lk_Result_Node_Matrix(3, 1, 1, &m, &extra, &extra_count), 1);
  EXPECT_EQ(m.data, second->row_values);
  EXPECT_EQ(m.rows, 2) << "points";
  EXPECT_EQ(m.columns, 3);
  EXPECT_EQ(m.stride, 3);
  EXPECT_EQ(extra, second->extra_values);
  EXPECT_EQ(extra_count, 1);
  EXPECT_EQ(Find_Lk_Result_Node_Matrix(3, 1, 0, &m, nullptr, nullptr), 1);
  EXPECT_EQ(m.data, first->row_values);
  EXPECT_EQ(Find_Lk_Result_Node_Matrix(3, 1, 2, &m, nullptr, nullptr), 0);
  EXPECT_EQ(m.data, nullptr) << "zeroed when not found";

  // 7.0000004 equals 7 at 6 decimals; the unlinked node holding 7.0 comes
  // first: the search stops there, with its row but no collective.
  ResultMatrix row{};
  EXPECT_EQ(Find_Result_Node_With_Value(3, 1, 1, 1, 7.0, &row), nullptr);
  EXPECT_EQ(row.data, unlinked->row_values + 3);
  Free_Result_Node(unlinked);
  EXPECT_EQ(Find_Result_Node_With_Value(3, 1, 1, 1, 7.0, &row), &lk2);
  EXPECT_EQ(row.data, second->row_values + 3);
  EXPECT_EQ(row.rows, 1);
  EXPECT_EQ(row.columns, 3);
  EXPECT_EQ(Find_Result_Node_With_Value(3, 1, 1, 1, 6.0, &row), &lk1);
  EXPECT_EQ(Find_Result_Node_With_Value(3, 1, 1, 1, 7.00001, &row), nullptr);
  EXPECT_EQ(row.data, nullptr) << "zeroed when nothing matches";
  EXPECT_EQ(Find_Result_Node_With_Value(3, 1, 2, 1, 0.0, &row), nullptr) << "point beyond the node";
  Reset_All_State();
}

}  // namespace
