#include "tarvextr/thinwall/dwqb_plastic.h"

#include <gtest/gtest.h>

#include "platform/vukstate.h"
#include "tarvextr/thinwall/dwqb.h"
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

// A provider that counts what it is asked.
struct Provider_Log {
  int created = 0, released = 0;
  void* last_released = nullptr;
  bool fail = false;
  int slot[4] = {};
};

void* Provider_Create(double, void* context) {
  auto* log = static_cast<Provider_Log*>(context);
  if (log->fail) return nullptr;
  return &log->slot[log->created++ % 4];
}
void Provider_Release(void* handle, void* context) {
  auto* log = static_cast<Provider_Log*>(context);
  ++log->released;
  log->last_released = handle;
}
double Provider_Evaluate(void* handle, double p, double q, double r, double s, double t, void* context) {
  auto* log = static_cast<Provider_Log*>(context);
  return (handle == &log->slot[0] ? 1000 : 2000) + p + 2 * q + 3 * r + 4 * s + 5 * t;
}

TEST_F(DwqbPlastic, ExternalModelMadeOncePerKeyAndReleased) {
  EXPECT_EQ(Get_DWQB_External_Handle(1.0), nullptr) << "no provider";
  EXPECT_EQ(Call_DWQB_External(nullptr, 1, 2, 3, 4, 5), 0);
  Provider_Log log;
  const DWQB_External_Ops ops = {Provider_Create, Provider_Release, Provider_Evaluate, &log};
  EXPECT_EQ(Set_DWQB_External_Ops(&ops), nullptr);
  EXPECT_EQ(Get_DWQB_External_Ops(), &ops);

  void* h = Get_DWQB_External_Handle(1.0);
  EXPECT_EQ(h, &log.slot[0]);
  EXPECT_EQ(Get_DWQB_External_Handle(1.0 + 1e-9), h) << "the same key within 1e-8";
  EXPECT_EQ(log.created, 1);
  EXPECT_DOUBLE_EQ(Call_DWQB_External(h, 1, 2, 3, 4, 5), 1000 + 1 + 4 + 9 + 16 + 25);

  void* h2 = Get_DWQB_External_Handle(2.0);
  EXPECT_EQ(h2, &log.slot[1]);
  EXPECT_EQ(log.released, 1);
  EXPECT_EQ(log.last_released, h) << "the old key's model goes";

  // A failed creation is not asked again for the same key.
  log.fail = true;
  EXPECT_EQ(Get_DWQB_External_Handle(3.0), nullptr);
  EXPECT_EQ(Get_DWQB_External_Handle(3.0), nullptr);
  log.fail = false;
  EXPECT_EQ(Get_DWQB_External_Handle(3.0), nullptr);
  EXPECT_EQ(log.created, 2);
  EXPECT_EQ(log.released, 2);

  // Freeing the model releases the handle; without the extended analysis
  // nothing is made.
  ASSERT_NE(Get_DWQB_External_Handle(4.0), nullptr);
  Free_DWQB_Model();
  EXPECT_EQ(log.released, 3);
  dwqb_extended = 0;
  EXPECT_EQ(Get_DWQB_External_Handle(5.0), nullptr);
  EXPECT_EQ(log.created, 3);
  Set_DWQB_External_Ops(nullptr);
}

}  // namespace dwqb_plastic_test
