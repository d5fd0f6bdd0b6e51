#include "geotech/erddruck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace erddruck_test {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

struct System {
  Erddruck_System s{};
  Erddruck_Ordinate* list = nullptr;
  explicit System(int layers) { EXPECT_EQ(Init_Erddruck_System(&s, 0, 0, layers), 0); }
  ~System() {
    Free_Erddruck_System(&s);
    std::free(list);
  }
  int Verteilung(double top, double bottom, double width = -1.0) {
    Erddruck_Abschnitt a;
    Init_Erddruck_Abschnitt(&a);
    a.z_oben = top;
    a.z_unten = bottom;
    a.Breite = width;
    return Calc_Erddruck_Verteilung(0, &s, &a, &list);
  }
};

TEST(ErddruckVerteilung, AtRestInOneLayer) {
  // φ 32.5°, γ 19: K_0 = 1 - sin 32.5° = 0.46270, e(10 m) = 190 · K_0 = 87.91.
  System sys(1);
  sys.s.Schichten[0] = {99.0, 32.5, 19.0, 11.0, 0.0, -1, 2. / 3, 2. / 3, -1, -1, 0};
  ASSERT_EQ(sys.Verteilung(0.0, 20.0), 1);
  double above = 0, below = 0;
  Get_Erddruck_An_Tiefe(1, sys.list, 10.0, &above, &below);
  EXPECT_NEAR(above, 190.0 * (1 - std::sin(32.5 * kDeg)), 1e-9);
  EXPECT_NEAR(above, 87.91, 0.005);
  EXPECT_EQ(above, below);
  // A width turns the ordinates into forces per metre of depth.
  ASSERT_EQ(sys.Verteilung(0.0, 20.0, 0.88), 1);
  Get_Erddruck_An_Tiefe(1, sys.list, 10.0, &above, &below);
  EXPECT_NEAR(above, 0.88 * 190.0 * (1 - std::sin(32.5 * kDeg)), 1e-9);
  // A triangle from 0: its resultant at two thirds of the depth.
  double e = 0, z = 0;
  Calc_Erddruck_Resultierende(&e, nullptr, nullptr, &z, 1, sys.list);
  EXPECT_NEAR(z, 20.0 * 2 / 3, 1e-9);
  EXPECT_NEAR(sys.list[0].z_Angriff, 20.0 * 2 / 3, 1e-9);
}

TEST(ErddruckVerteilung, GroundWaterAndLayerBoundaries) {
  // Layer 1: 4 m, φ 30, γ 18 (K_0 0.5); layer 2: φ 35 down to the foot,
  // water at 6 m: σ'(4) = 72, σ'(6) = 72 + 2·20, σ'(8) = 112 + 2·10.
  System sys(2);
  sys.s.Grundwasser = 6.0;
  sys.s.Schichten[0].Dicke = 4.0;
  sys.s.Schichten[0].Wichte = 18.0;
  sys.s.Schichten[1].Dicke = 1.0;  // lengthened to the foot
  sys.s.Schichten[1].Reibungswinkel = 35.0;
  const int n = sys.Verteilung(0.0, 8.0);
  ASSERT_EQ(n, 3);
  const double k2 = 1 - std::sin(35 * kDeg);
  double above = 0, below = 0;
  Get_Erddruck_An_Tiefe(n, sys.list, 4.0, &above, &below);
  EXPECT_NEAR(above, 72 * 0.5, 1e-9) << "bottom of the upper layer";
  EXPECT_NEAR(below, 72 * k2, 1e-9) << "top of the lower layer";
  Get_Erddruck_An_Tiefe(n, sys.list, 8.0, &above, &below);
  EXPECT_NEAR(above, 132 * k2, 1e-9);
  EXPECT_EQ(below, 0.0);
  EXPECT_EQ(sys.list[n - 1].z_unten, 8.0);
  Get_Erddruck_An_Tiefe(n, sys.list, 9.0, &above, &below);
  EXPECT_EQ(above, 0.0);
  // A section starting inside a layer starts with the interpolated value.
  ASSERT_EQ(sys.Verteilung(2.0, 8.0), 3);
  EXPECT_EQ(sys.list[0].z_oben, 2.0);
  EXPECT_NEAR(sys.list[0].eh_oben, 36 * 0.5, 1e-9);
  // Active pressure is not held here.
  Erddruck_Abschnitt a{0.0, 8.0, -1.0, 0};
  EXPECT_EQ(Calc_Erddruck_Verteilung(1, &sys.s, &a, &sys.list), 0);
  EXPECT_EQ(sys.list, nullptr);
}

TEST(ErddruckResultierende, ForcesAndDepths) {
  Erddruck_Ordinate triangle{};
  triangle.z_oben = 0.0;
  triangle.z_unten = 3.0;
  triangle.eh_unten = 30.0;
  double e = -1, v = -1, x = -1, z = -1;
  Sum_Erddruck_Ordinaten(&e, &v, &x, &z, 1, &triangle);
  EXPECT_DOUBLE_EQ(e, 45.0);
  EXPECT_DOUBLE_EQ(z, 2.0);
  EXPECT_DOUBLE_EQ(x, 0.0);
  // Vertical ordinates on a vertical wall: lever 0; on a wall inclined by
  // 45° the triangle's lever is a third of the shift of 3 m from the foot.
  triangle.ev_oben = 0.0;
  triangle.ev_unten = 10.0;
  Sum_Erddruck_Ordinaten(nullptr, &v, &x, nullptr, 1, &triangle);
  EXPECT_DOUBLE_EQ(v, 15.0);
  EXPECT_DOUBLE_EQ(x, 0.0);
  triangle.Wandneigung = 45.0;
  Sum_Erddruck_Ordinaten(nullptr, nullptr, &x, nullptr, 1, &triangle);
  EXPECT_NEAR(x, 1.0, 1e-12);
  // S = 0: the depth stays while the running sum is below 1e-5.
  Erddruck_Ordinate zero{};
  zero.z_unten = 2.0;
  zero.eh_oben = -5.0;
  zero.eh_unten = 5.0;
  Sum_Erddruck_Ordinaten(&e, nullptr, nullptr, &z, 1, &zero);
  EXPECT_EQ(e, 0.0);
  EXPECT_EQ(z, 0.0);
  // Water: 2 to 5 m, 0 to 30.
  Erddruck_Ordinate water{};
  water.z_oben = 2.0;
  water.z_unten = 5.0;
  water.ew_unten = 30.0;
  double w = 0, zw = 0;
  Calc_Wasserdruck_Resultierende(&w, &zw, 1, &water);
  EXPECT_DOUBLE_EQ(w, 45.0);
  EXPECT_DOUBLE_EQ(zw, 4.0);
  // Count 0: the sums give zeros, the guarded forms leave the outputs.
  e = 7.0;
  Calc_Erddruck_Resultierende(&e, nullptr, nullptr, nullptr, 0, &water);
  EXPECT_EQ(e, 7.0);
  Sum_Erddruck_Ordinaten(&e, nullptr, nullptr, nullptr, 0, &water);
  EXPECT_EQ(e, 0.0);
  EXPECT_EQ(Calc_Erddruck_Eh(0, nullptr), 0.0);
}

}  // namespace
