#include "geotech/fundament.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "geotech/bemsit.h"
#include "itools/ombu.h"
#include "platform/vukstate.h"

namespace fundament_test {

// A foundation with soil: one layer φ 30°, γ 20, c 0, ground water deep.
struct Gruendung {
  Fundament f{};
  explicit Gruendung(int form = 2, double a = 2.0, double b = 2.0) {
    Init_Fundament(&f);
    f.Form = form;
    f.X_Werte[0] = a;
    f.Y_Werte[0] = b;
    f.Gruendungstiefe = 2.0;
    f.Hoehe = 1.0;
    f.Mit_Boden = 1;
    f.Schichten[0].Reibungswinkel = 30.0;
  }
  ~Gruendung() { Free_Fundament(&f); }
};

TEST(Fundament, DefaultsAndOutlineValues) {
  Reset_All_State();
  Gruendung g(1);
  Fundament d;
  Init_Fundament(&d);
  EXPECT_EQ(d.Form, 1);
  EXPECT_EQ(d.Y_Werte[0], 1.0);
  EXPECT_EQ(d.Norm, 1);
  EXPECT_STREQ(d.Schichten[0].Name, "Schicht");
  EXPECT_EQ(d.Schichten[0].Dicke, 99.0);
  EXPECT_EQ(d.Schichten[0].Wichte_Auftrieb, 11.0);
  EXPECT_EQ(d.Schichten[0].Reibungswinkel, 27.5);
  EXPECT_EQ(d.Schichten[0].Steifemodul, 9000.0);
  EXPECT_NEAR(d.Wandreibung_Faktor, 2.0 / 3.0, 1e-15);

  // Circle r 0.44: a = b = r, π r² = 0.6082 m², extent 4 r without the depth.
  d.Form = 0;
  d.X_Werte[0] = 0.44;
  Set_Fundament_Aktuell(&d, 0, -1);
  const Fundament_Aktuell& c = Get_Fundament_Aktuell();
  EXPECT_EQ(c.a, 0.44);
  EXPECT_EQ(c.b, 0.44);
  EXPECT_NEAR(c.Flaeche, 0.6082, 5e-5);
  EXPECT_NEAR(c.h, 1.76, 1e-12);
  EXPECT_EQ(d.Vorbereitet, 1);
  EXPECT_STREQ(c.Symbol_M0x, "M╬\\0,x╬r");
  // Strip b 2 with T 1: endless along x, area per metre, 2 b + T.
  d.Form = 1;
  d.Y_Werte[0] = 2.0;
  Set_Fundament_Aktuell(&d, 0, -1);
  EXPECT_EQ(c.a, 1e100);
  EXPECT_EQ(c.Flaeche, 2.0);
  EXPECT_EQ(c.h, 5.0);
  EXPECT_TRUE(c.Boden.empty());  // without Mit_Boden
  Free_Fundament(&d);
}

TEST(Fundament, SoilListReaches100mAndSplitsAtTheWater) {
  Reset_All_State();
  Gruendung g;
  g.f.Grundwasser = 3.0;
  g.f.Schichten[0].Dicke = 5.0;
  g.f.Schichten[0].Querdehnzahl = -1.0;
  Set_Fundament_Aktuell(&g.f, 0, -1);
  const auto& soil = Get_Fundament_Aktuell().Boden;
  ASSERT_EQ(soil.size(), 2u);
  EXPECT_EQ(soil[0].Dicke, 3.0);
  EXPECT_EQ(soil[0].Wichte, 20.0);
  EXPECT_EQ(soil[1].Wichte, 11.0);
  EXPECT_EQ(soil[0].Dicke + soil[1].Dicke, 100.0);
  EXPECT_EQ(soil[0].Querdehnzahl, 0.3);                        // frictional, none given
  EXPECT_NEAR(soil[0].Wandreibungswinkel, 20.0, 1e-12);        // 2/3 φ
  // Mean_Wichte over 0..4 m: (3·20 + 1·11)/4; the layer at a boundary is the upper one.
  EXPECT_NEAR(Mean_Wichte(4.0, 0.0), 71.0 / 4.0, 1e-12);
  EXPECT_EQ(Mean_Wichte(0.0, 3.0), 20.0);
  EXPECT_NEAR(Calc_Ueberlagerungsspannung(1, g.f.Schichten, 3.0, 4.0), 71.0, 1e-9);
}

// Rectangle 2 × 2 m, T 2, body 1 m, φ 30°, γ 20, water at 99 m: the
// resistance in front of the body between 1 and 2 m.
TEST(Fundament, PassiveResistanceByHand) {
  struct Fall {
    const char* name;
    int art;
    double E_ph, z_E;
  } cases[] = {
      // At rest K_0 = 1 - sin 30° = 0.5: e = 10 → 20 kN/m², E = 15, z = 1 + (10·0.5 + 5·2/3)/15 = 1.556.
      {"at rest", 0, 15.0, 1.0 + (10.0 * 0.5 + 5.0 * 2.0 / 3.0) / 15.0},
      // Plane slip surfaces, δ_p = 2/3 φ: K_pgh 5.7372 (DIN 4085 closed form), E = 30 K.
      {"plane, rough", 1, 30.0 * 5.7372, 1.0 + (10.0 * 0.5 + 5.0 * 2.0 / 3.0) / 15.0},
  };
  for (const Fall& c : cases) {
    Reset_All_State();
    Gruendung g;
    g.f.Erdwiderstand_Art = c.art;
    Set_Fundament_Aktuell(&g.f, 0, -1);
    const Fundament_Aktuell& a = Get_Fundament_Aktuell();
    EXPECT_NEAR(a.E_ph, c.E_ph, 0.01) << c.name;
    EXPECT_NEAR(a.z_E, c.z_E, 0.001) << c.name;
  }
}

TEST(Fundament, EnsureMakesAPreparedRecordCurrentAgain) {
  Reset_All_State();
  Gruendung first(2, 2.0, 2.0), second(2, 3.0, 1.0);
  Ensure_Fundament_Aktuell(&first.f, 0, -1);
  EXPECT_EQ(Get_Fundament_Aktuell().a, 2.0);
  Ensure_Fundament_Aktuell(&second.f, 0, -1);
  EXPECT_EQ(Get_Fundament_Aktuell().a, 3.0);
  // first is prepared, but the current foundation is the second one.
  Ensure_Fundament_Aktuell(&first.f, 0, -1);
  EXPECT_EQ(Get_Fundament_Aktuell().a, 2.0);
  // Unchanged and current: nothing is recomputed.
  const double E = Get_Fundament_Aktuell().E_ph;
  first.f.Schichten[0].Reibungswinkel = 40.0;
  Ensure_Fundament_Aktuell(&first.f, 0, -1);
  EXPECT_EQ(Get_Fundament_Aktuell().E_ph, E);
}

TEST(Fundament, PolygonCornersOfTheCallerMoveToTheCentroid) {
  Reset_All_State();
  Fundament f;
  Init_Fundament(&f);
  f.Form = 4;
  f.X_Werte = static_cast<double*>(Tool_Realloc(f.X_Werte, 4 * sizeof(double), 1));
  f.Y_Werte = static_cast<double*>(Tool_Realloc(f.Y_Werte, 4 * sizeof(double), 1));
  const double x[] = {0, 4, 4, 0}, y[] = {0, 0, 1, 1};
  std::memcpy(f.X_Werte, x, sizeof x);
  std::memcpy(f.Y_Werte, y, sizeof y);
  Set_Fundament_Aktuell(&f, 0, -1);
  const Fundament_Aktuell& c = Get_Fundament_Aktuell();
  EXPECT_EQ(f.X_Werte[0], -2.0);
  EXPECT_EQ(f.Y_Werte[0], -0.5);
  EXPECT_EQ(c.f.X_Werte[0], 0.0);  // the copy keeps them as given
  EXPECT_NEAR(c.a * c.b, 4.0, 1e-12);
  EXPECT_NEAR(std::max(c.a, c.b), 4.0, 1e-9);  // a rectangle is its own equivalent
  EXPECT_EQ(c.Flaeche, 4.0);
  EXPECT_NEAR(c.h, 2 * 4.0 + 1.0, 1e-9);
  Free_Fundament(&f);
}

TEST(Fundament, SystemStiffness) {
  struct Fall {
    const char* name;
    int form;
    double a, b;
    bool soil;
    int result;
    double K_x, K_y;
  } cases[] = {
      // E d³ / (12 E_s l³) = 28 309 400 / (12 · 9000 · l³).
      {"strip b 2", 1, 1.0, 2.0, true, 0, 0.0, 28309400.0 / (12 * 9000 * 8.0)},
      {"rectangle 2 x 4", 2, 2.0, 4.0, true, 0, 28309400.0 / (12 * 9000 * 8.0), 28309400.0 / (12 * 9000 * 64.0)},
      {"circle r 1", 0, 1.0, 1.0, true, 0, 28309400.0 / (12 * 9000 * 8.0), 28309400.0 / (12 * 9000 * 8.0)},
      {"no soil", 2, 2.0, 4.0, false, 1, 0.0, 0.0},
  };
  for (const Fall& c : cases) {
    Reset_All_State();
    Gruendung g(c.form, c.a, c.b);
    g.f.Mit_Boden = c.soil;
    double kx = -1, ky = -1;
    EXPECT_EQ(Calc_Systemsteifigkeit(&g.f, -1, &kx, &ky), c.result) << c.name;
    EXPECT_NEAR(kx, c.K_x, 0.005) << c.name;
    EXPECT_NEAR(ky, c.K_y, 0.005) << c.name;
  }
  EXPECT_NEAR(28309400.0 / (12 * 9000 * 8.0), 32.77, 0.005);
}

TEST(Fundament, RemembersTheSituationChosenLast) {
  Reset_All_State();
  EXPECT_EQ(Letzte_Situation(), 0);
  Remember_Situation_T();
  EXPECT_EQ(Letzte_Situation(), 1);
  Bemsit_Klick_P(0);
  EXPECT_EQ(Letzte_Situation(), 0);
  Bemsit_Klick_T(0);
  EXPECT_EQ(Letzte_Situation(), 1);
}

}  // namespace fundament_test
