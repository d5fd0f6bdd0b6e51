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

TEST(ErddruckLasten, CapPassiveReferencesAndNarrowWidths) {
  {
    // Active with the cap on and t 0.5: the at-rest values are capped at
    // the active ones, so the load carries K_a 0.27938 and K_ah 0.8493.
    Arbeit a(1);
    Get_Erddruck_Arbeit_Problem()->Anteil_Erddruck = 0.5;
    ASSERT_EQ(a.Last(1, 2, 0, 0.0, 2.0, 10.0, 10.0, 1.0, 1.0), 1);
    EXPECT_NEAR(a.out[0].Kp_cal, 0.27938, 5e-5);
    EXPECT_DOUBLE_EQ(a.out[0].Kp_cal, a.out[0].Kp);
    EXPECT_NEAR(a.out[0].KH_cal, 0.8493, 5e-5);
  }
  {
    // Passive through method 1 with the table (curved method 0): only the
    // active side copies entry 2, so the surcharge reference stays empty.
    Arbeit a(0);
    ASSERT_EQ(a.Last(0, 1, 0, 0.0, 2.0, 10.0, 10.0, 0.0, 0.0), 1);
    EXPECT_STREQ(a.out[0].Quelle_Stelle[0], "");
  }
  {
    // A narrow pressure area of b 1 m on the passive side, the load acting
    // from 1 to 3 m in the layer 0–4 m: the equivalent widths are those of
    // the layer's top (z 0: b) and bottom (z 4, 0.3 z > b: 1.25 · 4 ·
    // (0.3 + 0.6 tan 30°) · √(1/1.2) = 2.95045), not of the load's ends.
    Arbeit a(0);
    Get_Erddruck_Arbeit_Wand()->Breite = 1.0;
    ASSERT_EQ(a.Last(0, 5, 0, 1.0, 3.0, 10.0, 10.0, 0.0, 0.0), 1);
    EXPECT_DOUBLE_EQ(a.out[0].bg_oben, 1.0);
    EXPECT_NEAR(a.out[0].bg_unten, 2.95045, 5e-6);
    EXPECT_NEAR(a.out[0].ehp_unten, 10.0 * a.out[0].Kp_cal * a.out[0].bg_unten, 1e-9);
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

// One layer of 20 m (φ 30, γ 19), the wall from 0 to 10 m, one load.
struct Streifen {
  Erddruck_Problem problem{};
  Erddruck_Wand range{};
  Erddruck_Ordinate* list = nullptr;
  int n = 0;
  Streifen() {
    Reset_All_State();
    Init_Erddruck_Problem(&problem, 1, 0, 1, nullptr);
    problem.Schichten[0].Dicke = 20.0;
    problem.Schichten[0].Wichte = 19.0;
    Init_Erddruck_Wand(&range, nullptr);
    range.Unterkante = 10.0;
  }
  Erddruck_Last& Last() { return problem.Lasten[0]; }
  // A strip of p from a to e on the ground, as entered, with the plain
  // surcharge coefficient (method 0 takes line-load ones for shapes != 0).
  void Strip(double p, double a, double e, int shape) {
    Last().Last_Verfahren = 1;
    Last().Last_p = p;
    Last().Abstand_Anfang = a;
    Last().Abstand_Ende = e;
    Last().Verteilung = shape;
  }
  int Calc(int active = 1) {
    Free_Erddruck_Ordinaten(n, &list);
    n = Calc_Lastdruck_Verteilung(active, 0, &problem, &range, &list);
    return n;
  }
  double Eh() const { return Calc_Erddruck_Eh(n, list); }
  double Ev() const { return Calc_Erddruck_Ev(n, list); }
  ~Streifen() {
    Free_Erddruck_Ordinaten(n, &list);
    Free_Erddruck_Problem(&problem);
    Reset_All_State();
  }
};

TEST(ErddruckLastdruck, RectangleOfTheLoadOverItsInfluenceDepth) {
  // δ 0: θ = 60°. From a = 2√3 − 3 the φ line meets the wall at
  // a·tan 30 = 2 − √3, from e = a + 2 the slip line at e·tan 60 = 6 − √3:
  // 4 m under p·L = 20 kN/m, so 5 kN/m², times K_a = 1/3.
  Streifen s;
  s.problem.Schichten[0].Wandreibungswinkel = 0.0;
  const double a = 2.0 * std::sqrt(3.0) - 3.0;
  s.Strip(10.0, a, a + 2.0, 1);
  ASSERT_GT(s.Calc(), 0);
  EXPECT_NEAR(s.list[0].z_oben, 2.0 - std::sqrt(3.0), 1e-9);
  EXPECT_NEAR(s.list[s.n - 1].z_unten, 6.0 - std::sqrt(3.0), 1e-9);
  for (int i = 0; i < s.n; ++i) {
    EXPECT_NEAR(s.list[i].sv_oben, 5.0, 1e-9);
    EXPECT_NEAR(s.list[i].eh_unten, 5.0 / 3.0, 1e-9);
  }
  EXPECT_NEAR(s.Eh(), 20.0 / 3.0, 1e-9);
  EXPECT_EQ(Get_Lastausbreitung_Flag(), 0);
  EXPECT_EQ(Get_Lastbegrenzung_Flag(), 0);
}

TEST(ErddruckLastdruck, StripResultantIsLoadTimesWidthTimesK) {
  // p 20 over b = 2 m from a = 1 m, φ 30, δ 20: K_ah 0.27938 (Gl. 7), the
  // horizontal part K 0.8493 (Gl. 17). Whatever the figure, E_h = p·b·K and
  // E_v = E_h·tan 20°; it acts from 1·tan 30 down to 3·tan 55.98°.
  struct Fall {
    int shape, ohne_trapez;
    double p, h, eh;
  };
  const Fall cases[] = {
      {0, 1, 20.0, 0.0, 40.0 * 0.27938}, {1, 1, 20.0, 0.0, 40.0 * 0.27938}, {6, 1, 20.0, 0.0, 40.0 * 0.27938},
      {8, 1, 20.0, 0.0, 40.0 * 0.27938}, {1, 0, 20.0, 0.0, 40.0 * 0.27938}, {0, 1, 0.0, 10.0, 20.0 * 0.8493},
  };
  for (const Fall& c : cases) {
    SCOPED_TRACE(testing::Message() << "shape " << c.shape << " trapezoid " << !c.ohne_trapez << " H " << c.h);
    Streifen s;
    s.Strip(c.p, 1.0, 3.0, c.shape);
    s.Last().Last_H = c.h;
    s.Last().Ohne_Trapez = c.ohne_trapez;
    ASSERT_GT(s.Calc(), 0);
    EXPECT_NEAR(s.Eh(), c.eh, 2e-3 * c.eh);
    EXPECT_NEAR(s.Ev(), c.eh * std::tan(20.0 * kDeg), 2e-3 * c.eh);
    EXPECT_NEAR(s.list[0].z_oben, std::tan(30.0 * kDeg), 1e-6);
    EXPECT_NEAR(s.list[s.n - 1].z_unten, 3.0 * std::tan(55.98 * kDeg), 5e-3);
  }
  // Spread below a loaded area of 1 m: p·1/(2·3 + 1) over the same strip.
  Streifen s;
  s.Strip(20.0, 1.0, 3.0, 1);
  s.Last().Breite_Lastflaeche = 1.0;
  ASSERT_GT(s.Calc(), 0);
  EXPECT_EQ(Get_Lastausbreitung_Flag(), 1);
  EXPECT_NEAR(s.Eh(), 20.0 / 7.0 * 2.0 * 0.27938, 1e-4);
}

TEST(ErddruckLastdruck, LimitedAtTheWallFoot) {
  // The rectangle of the strip above (z 0.5774 to 4.448, 40/3.871 kN/m²)
  // ends at a foot of 3 m with its own intensity: E_h = K·v·(3 − 0.5774).
  Streifen s;
  s.Strip(20.0, 1.0, 3.0, 1);
  s.range.Unterkante = 3.0;
  ASSERT_GT(s.Calc(), 0);
  EXPECT_EQ(Get_Lastbegrenzung_Flag(), 1);
  const double z1 = std::tan(30.0 * kDeg), z4 = 3.0 * std::tan(55.98 * kDeg);
  EXPECT_DOUBLE_EQ(s.list[s.n - 1].z_unten, 3.0);
  EXPECT_NEAR(s.Eh(), 0.27938 * 40.0 / (z4 - z1) * (3.0 - z1), 2e-3);
  // An area load from the wall without end: K·p from the top to the foot.
  Streifen u;
  u.Last().Last_p = 10.0;
  ASSERT_GT(u.Calc(), 0);
  EXPECT_EQ(Get_Lastbegrenzung_Flag(), 1);
  EXPECT_DOUBLE_EQ(u.list[0].z_oben, 0.0);
  EXPECT_DOUBLE_EQ(u.list[u.n - 1].z_unten, 10.0);
  EXPECT_NEAR(u.list[0].eh_oben, 2.7938, 5e-4);
  EXPECT_NEAR(u.list[u.n - 1].eh_unten, 2.7938, 5e-4);
  EXPECT_NEAR(u.Eh(), 27.938, 5e-3);
}

TEST(ErddruckLastdruck, HeightOfTheLevelCountsUpwards) {
  // A rectangle from 3 to 5 m at its own level Tiefe 0 − Hoehe: raised by
  // 1 m its φ line meets the wall 1 m higher (−1 + 3·tan 30), sunk by 1 m
  // 1 m lower; the slip line from the end likewise (−Hoehe + 5·tan 55.98).
  for (const double hoehe : {1.0, 0.0, -1.0}) {
    SCOPED_TRACE(hoehe);
    Streifen s;
    s.Strip(10.0, 3.0, 5.0, 1);
    s.Last().Art = -1;
    s.Last().Hoehe_Anfang = s.Last().Hoehe_Ende = hoehe;
    ASSERT_GT(s.Calc(), 0);
    EXPECT_NEAR(s.list[0].z_oben, -hoehe + 3.0 * std::tan(30.0 * kDeg), 1e-6);
    EXPECT_NEAR(s.list[s.n - 1].z_unten, -hoehe + 5.0 * std::tan(55.98 * kDeg), 1e-2);
  }
  {
    // Raised high enough, the figure's upper part lies above the wall's top
    // and is cut off there.
    Streifen s;
    s.Strip(10.0, 3.0, 5.0, 1);
    s.Last().Art = -1;
    s.Last().Hoehe_Anfang = s.Last().Hoehe_Ende = 3.0;
    ASSERT_GT(s.Calc(), 0);
    EXPECT_DOUBLE_EQ(s.list[0].z_oben, 0.0);
  }
  // Reaching over the wall, the level sinks from depth 0 at x = −1 to 2 m
  // at x = 3 (Hoehe_Ende −2): cut at the face x = 0 it lies 0.5 m deep, where
  // the figure starts.
  Streifen s;
  s.Strip(10.0, -1.0, 3.0, 1);
  s.Last().Art = -1;
  s.Last().Hoehe_Ende = -2.0;
  ASSERT_GT(s.Calc(), 0);
  EXPECT_NEAR(s.list[0].z_oben, 0.5, 1e-9);
  EXPECT_NEAR(s.list[s.n - 1].z_unten, 2.0 + 3.0 * std::tan(55.98 * kDeg), 1e-2);
}

TEST(ErddruckLastdruck, EmptyLoadGivesNoFigure) {
  Streifen s;
  s.Strip(0.0, 1.0, 3.0, 1);
  EXPECT_EQ(s.Calc(), 0);
  EXPECT_EQ(s.list, nullptr);
  EXPECT_EQ(Calc_Lastdruck_Verteilung(1, 1, &s.problem, &s.range, &s.list), 0);
}

}  // namespace erddruck_lasten_test
