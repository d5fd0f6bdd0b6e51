#include "tarvextr/thinwall/dwqb_solmek.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/vukstate.h"
#include "tarvextr/thinwall/dwqb.h"
#include "tarvextr/testing/dwqb_testing.h"
#include "tarvextr/section/xsolmek_integral.h"

namespace dwqb_solmek_test {

// The rolled I, stored for the analysis.
constexpr double kH = 30, kB = 15, kS = 0.71, kT = 1.07;
void Build_I() {
  dwqb_testing::Build_I(kH, kB, kS, kT);
  Store_DWQB_Arrays();
}

class DwqbSolmek : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_All_State();
    dwqb_extended = 1;
  }
  void TearDown() override { Reset_All_State(); }
};

const double kSteel[5] = {23.5, 21000, 0, 0, 0};  // S235: f_y, E in kN/cm²

TEST_F(DwqbSolmek, OneGroupPerWallLineWithTheRealOutline) {
  Build_I();
  ASSERT_EQ(Chaos(), 0);
  Querschnitt* q = Build_DWQB_Solmek_Section(kSteel);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(Get_DWQB_Solmek_Section(), q);
  ASSERT_EQ(Count_Querschnittsgruppen(q), 5);
  for (int n = 1; n <= 5; ++n) {
    Querschnittsgruppe* g = Find_Solmek_Group(q, n);
    ASSERT_NE(g, nullptr) << n;
    EXPECT_STREQ(g->linie->name, "DWQB");
    EXPECT_GE(Count_Flaechengruppe_Kanten(g), 3) << "a closed polygon";
  }
  EXPECT_EQ(Find_Solmek_Group(q, 6), nullptr);
  EXPECT_EQ(Find_Solmek_Group(nullptr, 1), nullptr);

  // A uniform strain far beyond yield: N = A·f_y with the real outline's
  // area 2·15·1.07 + (30 − 2·1.07)·0.71 = 51.8806 cm² (no fillets), the
  // web between the flanges. Without hardening the stress is f_y; the
  // section works in kN and m, so N = A·23.5 kN/cm².
  const int options = Get_Querschnitt_Rechenoptionen();
  Set_Querschnitt_Rechenoptionen(options & ~0x10000);  // no warping strains
  Dehnungsebene plane{0, 5.0, 0, 0};
  Schnittgroessen f{};
  ASSERT_EQ(Calc_Querschnitt_Schnittgroessen(q, &plane, 1.0, &f), 1);
  Set_Querschnitt_Rechenoptionen(options);
  const double A = 2 * kB * kT + (kH - 2 * kT) * kS;
  EXPECT_NEAR(f.N / (A * 23.5), 1.0, 1e-6) << f.N;
}

// The warping fields: zero on the web (it passes through the shear centre),
// ±(h − t)/2 · (y − yM) on the flanges, opposite on the two flanges; the
// sum of ∫f² dA is the model's warping constant.
TEST_F(DwqbSolmek, WarpingPlanesOfTheI) {
  Build_I();
  ASSERT_EQ(Chaos(), 0);
  Querschnitt* q = Build_DWQB_Solmek_Section(kSteel);
  ASSERT_NE(q, nullptr);
  const Querschnittsgruppe* web = Find_Solmek_Group(q, 3);
  EXPECT_NEAR(web->feld.cy, 0, 1e-9);
  EXPECT_NEAR(web->feld.cz, 0, 1e-9);
  const double arm = (kH - kT) / 2;
  const double top = Find_Solmek_Group(q, 1)->feld.cy / 0.01;
  const double bottom = Find_Solmek_Group(q, 4)->feld.cy / 0.01;
  EXPECT_NEAR(std::fabs(top), arm, arm * 0.02);
  EXPECT_NEAR(top, -bottom, 1e-9 * arm);
  EXPECT_NEAR(Find_Solmek_Group(q, 2)->feld.cy, Find_Solmek_Group(q, 1)->feld.cy, 1e-12)
      << "both halves of a flange lie on one plane";
  // I_w = I_f·(h − t)²/2 with I_f = t·b³/12 of one flange (plate flanges).
  const double Iw = kT * kB * kB * kB / 12 * (kH - kT) * (kH - kT) / 2;
  EXPECT_NEAR(DWQB().values.Iw / Iw, 1.0, 0.01);
}

TEST_F(DwqbSolmek, CacheByMaterialAndModel) {
  Build_I();
  ASSERT_EQ(Chaos(), 0);
  Querschnitt* q = Build_DWQB_Solmek_Section(kSteel);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(Build_DWQB_Solmek_Section(kSteel), q);
  const double other[5] = {35.5, 21000, 0, 0, 0.5};
  Querschnitt* r = Build_DWQB_Solmek_Section(other);
  ASSERT_NE(r, nullptr);
  Auswertungsart a{};
  Get_Querschnitt_Auswertungsart(r, &a);
  EXPECT_EQ(a.optionen & 1, 1);
  EXPECT_EQ(a.faktor, 0.5);
  // A new analysis of the model builds anew, even with the same material.
  ASSERT_EQ(Chaos(), 0);
  EXPECT_NE(Build_DWQB_Solmek_Section(other), nullptr);
  EXPECT_EQ(Count_Querschnittsgruppen(Get_DWQB_Solmek_Section()), 5);
  // Without the extended analysis nothing is available.
  dwqb_extended = 0;
  EXPECT_EQ(Get_DWQB_Solmek_Section(), nullptr);
  EXPECT_EQ(Build_DWQB_Solmek_Section(kSteel), nullptr);
}

}  // namespace dwqb_solmek_test
