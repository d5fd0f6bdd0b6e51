#include "geotech/erddruck_lasten.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geotech/erddruck_schichten.h"
#include "platform/vukstate.h"

namespace erddruck_lasten_test {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

// Working layers prepared for the active side: 0–4 m and 4–10 m, φ 30.
struct Arbeit {
  Erddruck_Problem problem{};
  Erddruck_Wand range{};
  Erddruck_Ordinate out[4];
  int n = 0;
  explicit Arbeit(int active) {
    Reset_All_State();
    Init_Erddruck_Problem(&problem, 0, 0, 2, nullptr);
    problem.Schichten[0].Dicke = 4.0;
    problem.Schichten[1].Dicke = 6.0;
    Init_Erddruck_Wand(&range, nullptr);
    Prepare_Erddruck_Schichten(active, &problem, &range);
    Init_Erddruck_Ordinaten(4, out);
  }
  int Last(int active, int method, int kind, double z0, double z1, double p0, double p1, double h0, double h1) {
    const Erddruck_Problem* w = Get_Erddruck_Arbeit_Problem();
    n = Calc_Last_Ordinaten(active, method, kind, z0, z1, p0, p1, h0, h1, 0.0, 0, w->Anzahl_Schichten,
                            w->Schichten, 0, out);
    return n;
  }
  ~Arbeit() {
    for (Erddruck_Ordinate& o : out) Free_Erddruck_Ordinate(&o);
    Free_Erddruck_Problem(&problem);
    Reset_All_State();
  }
};

TEST(ErddruckLasten, LoadPiecesOverLayers) {
  Arbeit a(1);
  // Acting from 2 to 8 m, p 10 at 2 m and 20 at 8 m: 2–4 m with 10 and
  // 13.333, then 4–8 m ending with 20.
  ASSERT_EQ(a.Last(1, 1, 0, 2.0, 8.0, 10.0, 20.0, 0.0, 0.0), 2);
  EXPECT_DOUBLE_EQ(a.out[0].z_oben, 2.0);
  EXPECT_DOUBLE_EQ(a.out[0].z_unten, 4.0);
  EXPECT_NEAR(a.out[0].sv_unten, 13.333, 5e-4);
  EXPECT_DOUBLE_EQ(a.out[1].z_unten, 8.0);
  EXPECT_DOUBLE_EQ(a.out[1].sv_unten, 20.0);
  // Active, φ 30, δ 20, t 1: K = 0.2794 with Gl.(7) copied into entry 5;
  // the horizontal part 0.8493 (Gl.(17)); e_v = e_h tan 20°.
  EXPECT_NEAR(a.out[0].Kp_cal, 0.27938, 5e-5);
  EXPECT_NEAR(a.out[0].KH_cal, 0.8493, 5e-5);
  EXPECT_STREQ(a.out[0].Quelle_Stelle[0], "Abschn. 6.2.1, Gl.(7) (Ansatz nach Müller-Breslau)");
  EXPECT_STREQ(a.out[0].Quelle_Stelle[3], "Abschn. 6.2.8, Gl.(17)");
  EXPECT_NEAR(a.out[0].ehp_oben, 10.0 * 0.27938, 5e-4);
  EXPECT_NEAR(a.out[0].evp_oben, a.out[0].ehp_oben * std::tan(20 * kDeg), 1e-9);
}

TEST(ErddruckLasten, MethodsKindFiveAndPassive) {
  {
    Arbeit a(1);
    ASSERT_EQ(a.Last(1, 2, 0, 0.0, 2.0, 10.0, 10.0, 0.0, 0.0), 1);
    // The problem's edition 0 cites DIN 4085:2011 for the surcharge form.
    EXPECT_STREQ(a.out[0].Quelle_Stelle[0], "Abschn. 6.3.1.3, Gl.(16)");
    EXPECT_NEAR(a.out[0].Kp, 0.27938, 5e-5);
  }
  {
    // Kind 5: horizontal coefficients 1, no vertical ordinate from it.
    Arbeit a(1);
    ASSERT_EQ(a.Last(1, 1, 5, 0.0, 2.0, 0.0, 0.0, 5.0, 5.0), 1);
    EXPECT_EQ(a.out[0].KH_cal, 1.0);
    EXPECT_DOUBLE_EQ(a.out[0].ehH_oben, 5.0);
    EXPECT_EQ(a.out[0].evH_oben, 0.0);
    EXPECT_STREQ(a.out[0].Quelle_Stelle[3], "Bild 2");
  }
  {
    // Passive with method 0: curved slip surfaces, Gl.(42).
    Arbeit a(0);
    ASSERT_EQ(a.Last(0, 0, 0, 0.0, 2.0, 10.0, 10.0, 0.0, 0.0), 1);
    EXPECT_STREQ(a.out[0].Quelle_Stelle[0], "Abschn. 7.1, Gl.(42)");
  }
}

TEST(ErddruckLasten, WaterPressureAndSpreading) {
  Reset_All_State();
  Erddruck_Problem p{};
  Init_Erddruck_Problem(&p, 0, 0, 1, nullptr);
  p.Schichten[0].Dicke = 8.0;
  Erddruck_Wand w{};
  Init_Erddruck_Wand(&w, nullptr);
  w.Unterkante = 8.0;
  // Levels 2 and 5 with 10 and 10: 0 above 2 m, 30 at 5 m and below.
  Erddruck_Ordinate* l = nullptr;
  int n = Calc_Wasserdruck_Verteilung(&p, &w, 2.0, 5.0, 10.0, 10.0, &l);
  ASSERT_EQ(n, 2);
  EXPECT_DOUBLE_EQ(l[0].z_oben, 2.0);
  EXPECT_DOUBLE_EQ(l[0].ew_unten, 30.0);
  EXPECT_DOUBLE_EQ(l[1].ew_unten, 30.0);
  EXPECT_NEAR(l[0].z_Angriff, 4.0, 1e-12) << "two thirds of the triangle";
  Free_Erddruck_Ordinaten(n, &l);
  n = Calc_Wasserdruck_Verteilung(&p, &w, 5.0, 2.0, 10.0, 10.0, &l);
  ASSERT_EQ(n, 2);
  EXPECT_DOUBLE_EQ(l[0].ew_unten, -30.0);
  EXPECT_DOUBLE_EQ(l[1].ew_unten, -30.0);
  Free_Erddruck_Ordinaten(n, &l);
  Free_Erddruck_Problem(&p);
  EXPECT_EQ(Calc_Ausbreitbreite(0, 1, 2), 4.0);
  EXPECT_EQ(Calc_Ausbreitlast(10, 1, 2), 5.0);
  Reset_All_State();
}

}  // namespace erddruck_lasten_test
