/*
 * Runs Check_Erdwiderlager on a 10 m pile with made-up bedding stresses and a known earth
 * resistance, so that force, pivot level and partial factor can be worked out by hand. The fixture
 * sets the current pile and parameters, the hook and the resistance table. Each test then fills
 * g_rows through Set_Stress before the check, which reads the rows through the hook Points.
 */
#include "pfahl1/pfh_erdwiderlager.h"

#include <gtest/gtest.h>

#include <vector>

#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_erdwiderstand.h"
#include "pfahl1/pfh_lauf.h"
#include "pfahl1/testing/pfh_axial_testing.h"
#include "tarvextr/actions/loadnchw.h"

namespace pfh_erdwiderlager_test {

// Result points along the 10 m pile with the bedding stress in x the test
// sets per metre.
struct Rows {
  std::vector<double> x, values;
};
Rows g_rows;

// Ignores the collective and hands out pointers into g_rows, which hold until the next Set_Stress.
// The stride 35 must match the row length used there.
int Points(const Lastkollektiv*, Pfh_Lk_Punkte* out) {
  *out = {static_cast<int>(g_rows.x.size()), g_rows.x.data(), g_rows.values.data(), 35};
  return 1;
}
const Pfh_Lauf_Hooks kHooks = {nullptr, nullptr, Points};

// One point per metre starting at 0, with the other components zero: 11 values reach the foot at
// 10 m, an empty list leaves no points.
void Set_Stress(const std::vector<double>& q) {
  g_rows = {};
  for (size_t k = 0; k < q.size(); ++k) {
    g_rows.x.push_back(static_cast<double>(k));
    g_rows.values.resize(35 * (k + 1), 0.0);
    g_rows.values[35 * k + kPfhKompBettungX] = q[k];
  }
}

class PfhEarthSupport : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the copy, since the check reads the current records and not the fixture's own.
    pile.param.din1054_edition = 2;
    Copy_Pfahl(Current_Pfahl(), &pile.d);
    Copy_PfhParam(Current_PfhParam(), &pile.param);
    Set_Pfh_Lauf_Hooks(&kHooks);
    // Earth resistance 20 kN/m² per metre of depth: 10·z² between 0 and z.
    const double z[] = {0.0, 20.0}, e[] = {0.0, 400.0};
    Set_Erdwiderstand_Tabelle(2, z, e);
    lk = Create_Lastkollektiv(kLastkollektiv_Lastfall, 1, 1, "LK");
  }
  void TearDown() override { Free_Lastkollektiv(lk); }
  pfh_testing::Pfahl pile{1.0, 0.0, 10.0};
  Lastkollektiv* lk = nullptr;
};

TEST_F(PfhEarthSupport, NoHorizontalActionTakesTheResistanceToTheFoot) {
  Set_Stress({});
  Pfh_Erdwiderlager r{};
  Check_Erdwiderlager(lk, &r);
  EXPECT_EQ(r.R_d, 0.0);
  EXPECT_DOUBLE_EQ(r.z, 10.0);
  EXPECT_NEAR(r.E_d, 10.0 * 100.0 / 1.40, 1e-9);  // E = 10·10², γ_R,e BS-P 1.40
}

TEST_F(PfhEarthSupport, StressWithoutSignChangeIntegratesTheWholePile) {
  // Each of the ten intervals adds 10 kN. With no pivot found the level is capped at the pile
  // length.
  Set_Stress(std::vector<double>(11, 10.0));  // 10 kN/m² on a width of 1 m over 10 m
  Pfh_Erdwiderlager r{};
  Check_Erdwiderlager(lk, &r);
  EXPECT_NEAR(r.R_d, 100.0, 1e-9);
  EXPECT_DOUBLE_EQ(r.z, 10.0);
}

TEST_F(PfhEarthSupport, PivotAtTheSignChange) {
  // p = 10 - 2x changes sign at 5 m: R = ∫0..5 (10 - 2x) dx = 25, applied at
  // the pivot level 5 m; E = 10·5² = 250.
  std::vector<double> q;
  // The load is exactly 0 at 5 m, so the pivot is found in the interval from 5 to 6, which starts
  // at 0. The trapezoids before it give 9 + 7 + 5 + 3 + 1 = 25.
  for (int k = 0; k <= 10; ++k) q.push_back(10.0 - 2.0 * k);
  Set_Stress(q);
  Pfh_Erdwiderlager r{};
  Check_Erdwiderlager(lk, &r);
  EXPECT_NEAR(r.R_d, 25.0, 1e-9);
  EXPECT_NEAR(r.z, 5.0, 1e-9);
  EXPECT_NEAR(r.E_d, 250.0 / 1.40, 1e-9);
}

TEST_F(PfhEarthSupport, PartialFactorBySituation) {
  struct Case {
    const char* name;
    int edition;
    int flags;  // kExtr_Accidental, kExtr_Earthquake
    const char* group;
    double gamma;
  } cases[] = {
      {"2010 earthquake in BS-P", 2, kExtr_Earthquake, "BS-P", 1.0},
      {"2010 accidental in BS-E", 2, kExtr_Accidental, "BS-E", 1.0},
      {"2010 accidental", 2, kExtr_Accidental, "BS-P", 1.20},
      {"2010 BS-T", 2, 0, "BS-T", 1.30},
      {"2010 no group", 2, 0, nullptr, 1.40},
      {"2005 accidental", 1, kExtr_Accidental, "LF1", 1.20},
      {"2005 LF2", 1, 0, "LF2", 1.30},
      {"2005 no group", 1, 0, nullptr, 1.40},
      {"1976 characteristic", 0, kExtr_Earthquake, "LF3E", 1.0},
  };
  // Without stress E is 10 · 10² = 1000 in each case, so E_d shows the factor alone.
  Set_Stress({});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Current_PfhParam()->din1054_edition = k.edition;
    Lastkollektiv* one = Create_Lastkollektiv(kLastkollektiv_Lastfall | k.flags, 2, 2, "LK");
    LastkollektivGruppe* g = k.group ? Create_LastkollektivGruppe(0, 1, 1, k.group, 0, nullptr) : nullptr;
    one->group = g;
    Pfh_Erdwiderlager r{};
    Check_Erdwiderlager(one, &r);
    EXPECT_NEAR(r.E_d, 1000.0 / k.gamma, 1e-9);
    // The test frees the group itself, after the collective that points to it.
    Free_Lastkollektiv(one);
    Free_LastkollektivGruppe(g);
  }
}

}  // namespace
