#include "tarvextr/dwqb_plastic.h"

#include <gtest/gtest.h>

#include "platform/vukstate.h"
#include "tarvextr/dwqb.h"
#include "tarvextr/testing/dwqb_testing.h"

namespace dwqb_plastic_test {

// The rolled I, stored for the analysis.
void Build_I() {
  dwqb_testing::Build_I();
  Store_DWQB_Arrays();
}

class DwqbPlastic : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_All_State();
    dwqb_extended = 1;
  }
};

TEST_F(DwqbPlastic, LineElementsOfADoublySymmetricI) {
  Build_I();
  ASSERT_EQ(Chaos(), 0);
  DWQB_Line_Element_List* list = nullptr;
  ASSERT_EQ(Build_DWQB_Line_Elements(&list, 8), 1);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->count, 5);
  EXPECT_EQ(list->capacity, 8) << "the larger minimum is kept";
  // Unit flows in equilibrium: Σ∫q1 dy = 1, Σ∫q1 dz = 0, Σ∫q2 dy = 0, Σ∫q2 dz = 1.
  EXPECT_NEAR(list->sum_res[0], 1, 1e-5);
  EXPECT_NEAR(list->sum_res[1], 0, 1e-5);
  EXPECT_NEAR(list->sum_res[2], 0, 1e-5);
  EXPECT_NEAR(list->sum_res[3], 1, 1e-5);
  // The elements' areas are t·L of the centre lines: 2·15·1.07 + (30 − 1.07)·0.71.
  EXPECT_NEAR(list->sum_area, 2 * 15 * 1.07 + (30 - 1.07) * 0.71, 1e-9);
  EXPECT_EQ(Sort_DWQB_Line_Elements(list), 5);
  for (int i = 1; i < list->count; ++i) EXPECT_LT(list->elements[i - 1].number, list->elements[i].number);
  // A second build with fewer entries reuses the list.
  DWQB_Line_Element_List* same = list;
  ASSERT_EQ(Build_DWQB_Line_Elements(&list, 0), 1);
  EXPECT_EQ(list, same);
  Free_DWQB_Line_Elements(list);
}

TEST_F(DwqbPlastic, AnAngleIsBroughtToEquilibrium) {
  Reset_DWQB();
  Add_DWQB_Node(1, 0, -20);
  Add_DWQB_Node(2, 0, 0);
  Add_DWQB_Node(3, -10, 0);
  Add_DWQB_Line_T(1, 1, 2, 1);
  Add_DWQB_Line_T(2, 3, 2, 1.5);
  Store_DWQB_Arrays();
  ASSERT_EQ(Chaos(), 0);
  DWQB_Line_Element_List* list = nullptr;
  ASSERT_EQ(Build_DWQB_Line_Elements(&list, 0), 1);
  EXPECT_NEAR(list->sum_res[0], 1, 1e-9);
  EXPECT_NEAR(list->sum_res[1], 0, 1e-9);
  EXPECT_NEAR(list->sum_res[2], 0, 1e-9);
  EXPECT_NEAR(list->sum_res[3], 1, 1e-9);
  Free_DWQB_Line_Elements(list);
}

}  // namespace dwqb_plastic_test
