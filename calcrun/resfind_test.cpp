#include "calcrun/resfind.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/vukstate.h"
#include "tarvextr/resnode.h"

namespace {

// The envelope node of verification key 3 with one component per point.
ResultNode* Node_With(std::initializer_list<double> values) {
  ResultNode* node = Create_Result_Node(1, 3 * 100 + 15, 2, 1, 0, 1, static_cast<int>(values.size()));
  int p = 0;
  for (double v : values) {
    node->row_values[p * node->row_stride] = v;
    node->row_values[p * node->row_stride + node->layer_stride] = 10.0 * p;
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
  std::free(points);
  Reset_All_State();
}

TEST(ResultSearch, EmptyNodeAndMissingKey) {
  Reset_All_State();
  Create_Result_Node(1, 7 * 100 + 15, 2, 1, 0, 1, 0);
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

}  // namespace
