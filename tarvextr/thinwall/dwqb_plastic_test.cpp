#include "tarvextr/thinwall/dwqb_plastic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/vukstate.h"
#include "tarvextr/thinwall/dwqb.h"
#include "tarvextr/testing/dwqb_testing.h"
#include "tarvextr/thinwall/dwqb_solmek.h"
#include "tarvextr/section/xsolmek_integral.h"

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

// The plastic capacities by limit analysis, against the closed forms with
// the law's f_yd = f_y/1.1 of S235 (DIN table: 240 N/mm² up to 40 mm, 215
// above):
//  rolled I of dwqb_testing (h 30, b 15, web 0.71, flanges 1.07 cm, walls
//  mitred to the exact I): A = 51.8806 cm²; Wpl,y = b·t·(h − t) +
//  s·(h − 2t)²/4 = 15·1.07·28.93 + 0.71·27.86²/4 = 602.0984 cm³;
//  Wpl,z = 2·t·b²/4 + (h − 2t)·s²/4 = 120.375 + 3.5111 = 123.8861 cm³;
//  welded box, centre lines 20 × 20, t 1: A = 21² − 19² = 80 cm²,
//  Wpl = (21³ − 19³)/4 = 600.5 cm³ about both axes;
//  the same with t 5 (walls above 40 mm: 215 N/mm²): A = 25² − 15² = 400,
//  Wpl = (25³ − 15³)/4 = 3062.5.
// N_pl = A·f_yd is the resultant of the section the analysis built, at the
// ultimate strain 150 ‰ everywhere; the moments are the factor of the
// reference moment f_yd·1 m³ (×1e6: cm³) and M·1e8/f_yd (MNm, N/mm²: 100
// times cm³). A doubly symmetric section gives the same with the neutral
// axis held parallel or free, through the centroid, at N = 0.
TEST_F(DwqbPlastic, CapacitiesOfAnIAndABoxByHand) {
  struct Case {
    const char* name;
    int shape;  // 0 the I, else the box of this wall thickness
    double A, fy, Wy, Wz;
  };
  const Case cases[] = {
      {"rolled I", 0, 51.8806, 240, 15 * 1.07 * 28.93 + 0.71 * 27.86 * 27.86 / 4,
       2 * 1.07 * 15 * 15 / 4 + 27.86 * 0.71 * 0.71 / 4},
      {"welded box t 1", 1, 80, 240, (21 * 21 * 21 - 19 * 19 * 19) / 4.0, (21 * 21 * 21 - 19 * 19 * 19) / 4.0},
      {"welded box t 5", 5, 400, 215, (25 * 25 * 25 - 15 * 15 * 15) / 4.0, (25 * 25 * 25 - 15 * 15 * 15) / 4.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.shape == 0) {
      Build_I();
      const double to_centre[3] = {7.5, 15, 0};
      Transform_DWQB(to_centre);
    } else {
      Reset_DWQB();
      Add_DWQB_Node(1, 0, 0);
      Add_DWQB_Node(2, 20, 0);
      Add_DWQB_Node(3, 20, 20);
      Add_DWQB_Node(4, 0, 20);
      for (int i = 1; i <= 4; ++i) Add_DWQB_Line_T(i, i, i % 4 + 1, c.shape);
    }
    ASSERT_EQ(Chaos(), 0);
    const DWQB_Values& v = DWQB().values;
    double block[88];
    ASSERT_EQ(Calc_DWQB_Plastic_Capacities(block), 1);
    const double fyd = c.fy / 1.1;  // N/mm²
    Querschnitt* q = Get_DWQB_Solmek_Section();
    ASSERT_NE(q, nullptr);
    const Dehnungsebene all{0, 150, 0, 0};
    Schnittgroessen R{};
    ASSERT_EQ(Calc_Querschnitt_Schnittgroessen(q, &all, 1.0, &R), 1);
    EXPECT_NEAR(R.N, c.A * 1e-4 * fyd * 1000, 1e-6 * R.N);  // kN
    for (int pass = 0; pass < 2; ++pass) {
      for (int axis = 0; axis < 2; ++axis) {
        SCOPED_TRACE(pass ? "neutral axis free" : "neutral axis parallel");
        const double* r = block + 11 * (axis + 4 * pass);
        const double W = axis == 0 ? c.Wy : c.Wz;
        EXPECT_NEAR(r[0], v.ys, 1e-12);
        EXPECT_NEAR(r[1], v.zs, 1e-12);
        EXPECT_NEAR(r[2], axis * std::numbers::pi / 2, 1e-12);
        EXPECT_NEAR(r[3], W, 1e-6 * W);
        EXPECT_NEAR(r[8] / 100, W, 1e-6 * W);
        EXPECT_NEAR(r[7], 0, 1e-6 * r[8]);
        // The neutral axis through the centroid, along the axis.
        EXPECT_NEAR(r[4], v.ys, 1e-6);
        EXPECT_NEAR(r[5], v.zs, 1e-6);
        EXPECT_NEAR(std::sin(r[6] - r[2]), 0, 1e-6);
      }
    }
  }
}

}  // namespace dwqb_plastic_test
