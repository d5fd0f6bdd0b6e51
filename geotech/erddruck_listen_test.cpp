#include "geotech/erddruck_listen.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/vukstate.h"

namespace erddruck_listen_test {

// One layer of the given depth (φ 30, γ 19), active, λ 1.
struct Liste {
  Erddruck_Problem problem{};
  Erddruck_Wand range{};
  Erddruck_Ordinate* list = nullptr;
  int n = 0;
  Liste(double depth, double water, double cohesion) {
    Init_Erddruck_Problem(&problem, 0, 0, 1, nullptr);
    problem.Schichten[0].Dicke = depth;
    problem.Schichten[0].Wichte = 19.0;
    problem.Schichten[0].Kohaesion = cohesion;
    problem.Grundwasser = water;
    Init_Erddruck_Wand(&range, nullptr);
    range.Unterkante = depth;
    n = Calc_Erddruck_Verteilung(1, &problem, &range, &list);
  }
  ~Liste() {
    Free_Erddruck_Ordinaten(n, &list);
    Free_Erddruck_Problem(&problem);
  }
};

TEST(ErddruckListen, MergedWithItselfDoubles) {
  Reset_All_State();
  // e_h 0, 10.616, 16.204 (σ' 0, 38, 58 times K_agh 0.27938).
  Liste a(4.0, 2.0, 0.0);
  ASSERT_EQ(a.n, 2);
  const double k = a.list[1].K;
  int n = Append_Erddruck_Ordinaten(a.n, &a.list, a.n, a.list);
  ASSERT_EQ(n, 4);
  n = Merge_Erddruck_Ordinaten(0, &a.problem, &a.range, n, &a.list, nullptr, nullptr);
  a.n = n;
  ASSERT_EQ(n, 2);
  EXPECT_NEAR(a.list[0].eh_unten, 2 * 10.616, 0.005);
  EXPECT_NEAR(a.list[1].eh_unten, 2 * 16.204, 0.005);
  EXPECT_NEAR(a.list[1].ev_unten, 2 * 16.204 * std::tan(20 * 3.14159265358979323846 / 180), 0.005);
  EXPECT_EQ(a.list[1].K, k);
  EXPECT_EQ(a.list[1].K_cal, k);
  EXPECT_STREQ(a.list[1].Quelle_Stelle[0], "Abschn. 6.2.1, Gl.(7) (Ansatz nach Müller-Breslau)");
  // Scaled copies and the mark.
  a.list[0].Mindesterddruck = 1;
  n = Append_Erddruck_Ordinaten_Skaliert(a.n, &a.list, 1, &a.list[1], 0.5);
  a.n = n;
  EXPECT_NEAR(a.list[2].eh_unten, 16.204, 0.005);
  Clear_Mindesterddruck_Marke(a.n, a.list);
  EXPECT_EQ(a.list[0].Mindesterddruck, 0);
  Reset_All_State();
}

TEST(ErddruckListen, DifferenceSplitsAtZero) {
  Erddruck_Ordinate one[1], two[1];
  Init_Erddruck_Ordinaten(1, one);
  Init_Erddruck_Ordinaten(1, two);
  one[0].z_unten = two[0].z_unten = 2.0;
  one[0].eh_oben = 10.0;
  two[0].eh_unten = 10.0;
  one[0].ev_oben = 4.0;
  two[0].ev_unten = -8.0;
  int n = 0;
  Erddruck_Ordinate* d = nullptr;
  // +10 at 0 m, -10 at 2 m: zero at 1 m.
  Calc_Erddruck_Differenz(0.0, 1, one, 1, two, &n, &d);
  ASSERT_EQ(n, 2);
  EXPECT_DOUBLE_EQ(d[0].z_unten, 1.0);
  EXPECT_DOUBLE_EQ(d[0].eh_unten, 0.0);
  EXPECT_DOUBLE_EQ(d[1].eh_oben, 0.0);
  EXPECT_DOUBLE_EQ(d[1].eh_unten, -10.0);
  EXPECT_NEAR(d[0].z_Angriff, 1.0 / 3, 1e-12);
  Free_Erddruck_Ordinaten(n, &d);
  // Vertical: 4 at 0 m, -8 at 2 m, zero at 2/3 m.
  Calc_Erddruck_Vertikal_Summe(0.0, 1, one, 1, two, &n, &d);
  ASSERT_EQ(n, 2);
  EXPECT_NEAR(d[0].z_unten, 2.0 / 3, 1e-12);
  Free_Erddruck_Ordinaten(n, &d);
}

TEST(ErddruckListen, MinimumEarthPressureNearTheTop) {
  Reset_All_State();
  // c 10 on φ 30, δ 20: e_a = 19 z · 0.27938 - 10 · 0.9216, negative near
  // the top. K_min by hand: Coulomb at φ 40 with δ 20 · 40/30 = 26.667,
  // 0.58682 / (1 + √(sin66.667 sin40 / cos26.667))² = 0.17860. The lines
  // cross at 19 z (0.27938 - 0.17860) = 9.216: z = 4.813 m.
  Liste a(8.0, 100.0, 10.0);
  ASSERT_EQ(a.n, 1);
  int mn = 0;
  Erddruck_Ordinate* mins = nullptr;
  a.n = Merge_Erddruck_Ordinaten(1, &a.problem, &a.range, a.n, &a.list, &mn, &mins);
  ASSERT_EQ(a.n, 2);
  EXPECT_NEAR(a.list[0].z_unten, 4.813, 1e-3);
  EXPECT_NEAR(a.list[0].K_min, 0.17860, 5e-5);
  EXPECT_EQ(a.list[0].ec_oben, 0.0) << "the minimum pressure replaces the cohesion ordinate";
  EXPECT_NEAR(a.list[0].eh_oben, 0.0, 1e-9);
  EXPECT_NEAR(a.list[0].eh_unten, 19 * 4.813 * 0.17860, 0.02);
  // The merge keeps the source's mark (0 here): only the minimum figure's
  // own segments carry it.
  EXPECT_EQ(a.list[0].Mindesterddruck, 0);
  EXPECT_EQ(a.list[1].Mindesterddruck, 0);
  EXPECT_NEAR(a.list[1].eh_unten, 19 * 8 * 0.27938 - 9.216, 0.01);
  // The second list: the excess from the top down to the crossing.
  ASSERT_EQ(mn, 1);
  EXPECT_NEAR(mins[0].z_unten, 4.813, 1e-3);
  EXPECT_NEAR(mins[0].eh_oben, 9.216, 0.01);
  EXPECT_NEAR(mins[0].eh_unten, 0.0, 1e-9);
  EXPECT_EQ(mins[0].Mindesterddruck, 0);
  Free_Erddruck_Ordinaten(mn, &mins);
  Reset_All_State();
}

}  // namespace erddruck_listen_test
