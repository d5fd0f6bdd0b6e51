#include "material/tfeld.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/events.h"
#include "platform/vukmsg.h"

namespace tfeld_test {

// ISO 834 at t minutes over 20 °C.
double Iso834(double t) { return 20.0 + 345.0 * std::log10(8.0 * t + 1.0); }

int g_offen = 0, g_zu = 0;
const Warte_Box kZaehlBox = {[] { ++g_offen; }, [](const char*) {}, [] { ++g_zu; }};

Temperaturfeld_Aufgabe* Aufgabe(double b, double h, int ny, int nz, int seiten, double dauer) {
  Temperaturfeld_Aufgabe* a = Get_Temperaturfeld_Aufgabe();
  Init_Temperaturfeld_Aufgabe(a);
  a->breite = b, a->hoehe = h;
  a->teilungen_y = ny, a->teilungen_z = nz;
  a->seiten = seiten;
  a->branddauer = dauer;
  return a;
}

const Temperaturpunkt& Punkt(const Temperaturfeld_Aufgabe* a, double y, double z) {
  for (int k = 0; k < a->anzahl; ++k)
    if (std::fabs(a->punkte[k].y - y) < 1e-9 && std::fabs(a->punkte[k].z - z) < 1e-9)
      return a->punkte[k];
  ADD_FAILURE() << "no node at " << y << ", " << z;
  return a->punkte[0];
}

TEST(Temperaturfeld, ThermalProperties) {
  // EN 1992-1-2 3.3.2: peak 1470 for u 1.5 % up to 115 °C, down to 1000 at
  // 200 °C: at 150 °C 1470 − 35/85·470 = 1276.47.
  EXPECT_NEAR(Get_Waermekapazitaet(0, 0, 150, 1.5), 1470 - 35.0 / 85 * 470, 1e-9);
  EXPECT_NEAR(Get_Waermekapazitaet(0, 0, 150, 1.5), 1276.47, 0.01);
  EXPECT_EQ(Get_Waermekapazitaet(0, 0, 300, 1.5), 1050.0);
  EXPECT_EQ(Get_Waermekapazitaet(0, 0, 2000, 1.5), 1100.0);
  EXPECT_EQ(Get_Waermekapazitaet(2, 0, 300, 1.5), 840.0);
  EXPECT_EQ(Get_Waermekapazitaet(3, 0, 300, 1.5), 0.0);
  // 3.3.3: lower limit 1.36 − 0.136·0.2 + 0.0057·0.04 at 20 °C; upper 2 −
  // 0.2451·10 + 0.0107·100 = 0.619 at 1000 °C; the mean of two temperatures.
  EXPECT_NEAR(Get_Waermeleitfaehigkeit(0, 0, 0, 20, 20, 1, 0), 1.333028, 1e-12);
  EXPECT_NEAR(Get_Waermeleitfaehigkeit(0, 1, 0, 1000, 1000, 1, 0), 0.619, 1e-12);
  EXPECT_NEAR(Get_Waermeleitfaehigkeit(0, 0, 0, 20, 1000, 0, 1.0),
              (2 - 0.2451 * 0.2 + 0.0107 * 0.04 + 0.619) / 2, 1e-12);
  EXPECT_NEAR(Get_Waermeleitfaehigkeit(2, 0, 0, 400, 400, 0, 0), 0.75, 1e-12);
}

TEST(Temperaturfeld, PrescribedSurfaceFollowsTheStandardFire) {
  // 20 × 20 cm, 4 × 4 divisions, four sides, α = ε = 0: the exposed nodes
  // take the gas temperature; 1-minute steps land on 30 min.
  Set_Warte_Box(&kZaehlBox);
  g_offen = g_zu = 0;
  Temperaturfeld_Aufgabe* a = Aufgabe(20, 20, 4, 4, 15, 30);
  a->alpha_c = a->emissivitaet = 0;
  ASSERT_EQ(Calc_Temperaturfeld(a), 1);
  EXPECT_EQ(g_offen, 1);
  EXPECT_EQ(g_zu, 1);
  EXPECT_EQ(a->fertig, 1);
  ASSERT_EQ(a->anzahl, 25);
  EXPECT_EQ(a->dy, 5.0);
  EXPECT_EQ(a->letzter_zeitschritt, 1.0);
  for (int k = 0; k < a->anzahl; ++k) {
    const Temperaturpunkt& p = a->punkte[k];
    const bool rand = p.y == 0 || p.y == 20 || p.z == 0 || p.z == 20;
    if (rand) {
      EXPECT_NEAR(p.temperatur, Iso834(30), 1e-9) << k;
    }
    EXPECT_NEAR(Iso834(30), 841.80, 0.005);
    // Symmetric about both centre lines and the diagonal.
    EXPECT_NEAR(p.temperatur, Punkt(a, 20 - p.y, p.z).temperatur, 1e-4) << k;
    EXPECT_NEAR(p.temperatur, Punkt(a, p.y, 20 - p.z).temperatur, 1e-4) << k;
    EXPECT_NEAR(p.temperatur, Punkt(a, p.z, p.y).temperatur, 1e-4) << k;
  }
  // Inside it is cooler, the centre coolest, all above the start.
  EXPECT_LT(Punkt(a, 10, 10).temperatur, Punkt(a, 5, 10).temperatur);
  EXPECT_LT(Punkt(a, 5, 10).temperatur, Iso834(30));
  EXPECT_GT(Punkt(a, 10, 10).temperatur, 20.0);

  // A duration of 0 still takes one step of a minute.
  a = Aufgabe(20, 20, 4, 4, 15, 0);
  a->alpha_c = a->emissivitaet = 0;
  ASSERT_EQ(Calc_Temperaturfeld(a), 1);
  EXPECT_NEAR(Punkt(a, 0, 10).temperatur, Iso834(1), 1e-9);
  Set_Warte_Box(nullptr);
}

TEST(Temperaturfeld, OneSideIsAStripOfThreeRows) {
  // Left side only: every row carries the strip's result, and the field
  // equals the left half of a section twice as wide heated on both sides
  // (its centre line is a plane of symmetry, as the adiabatic right face).
  Temperaturfeld_Aufgabe* a = Aufgabe(20, 20, 4, 4, 1, 30);
  ASSERT_EQ(Calc_Temperaturfeld(a), 1);
  ASSERT_EQ(a->anzahl, 25);
  double links[5];
  for (int j = 0; j <= 4; ++j) {
    links[j] = Punkt(a, 5.0 * j, 0).temperatur;
    for (int i = 1; i <= 4; ++i)
      EXPECT_DOUBLE_EQ(Punkt(a, 5.0 * j, 5.0 * i).temperatur, links[j]) << j << " " << i;
    EXPECT_EQ(Punkt(a, 5.0 * j, 20).status, 1);
    if (j > 0) {
      EXPECT_LT(links[j], links[j - 1]);
    }
  }
  EXPECT_GT(links[0], 600.0);
  EXPECT_LT(links[0], Iso834(30));

  a = Aufgabe(40, 20, 8, 4, 3, 30);
  ASSERT_EQ(Calc_Temperaturfeld(a), 1);
  for (int j = 0; j <= 4; ++j) {
    EXPECT_NEAR(Punkt(a, 5.0 * j, 10).temperatur, links[j], 1e-6) << j;
    EXPECT_NEAR(Punkt(a, 40 - 5.0 * j, 10).temperatur, links[j], 1e-6) << j;
  }
}

TEST(Temperaturfeld, CancelAndRefusals) {
  // ESC typed ahead and answered yes: -1, no grid, the box closed.
  Set_Warte_Box(&kZaehlBox);
  g_offen = g_zu = 0;
  Vuk_Clear_Events();
  Vuk_Post_Key(27);
  Queue_Message_Answer(1);
  Temperaturfeld_Aufgabe* a = Aufgabe(20, 20, 4, 4, 15, 30);
  EXPECT_EQ(Calc_Temperaturfeld(a), -1);
  EXPECT_EQ(a->anzahl, 0);
  EXPECT_EQ(a->punkte, nullptr);
  EXPECT_EQ(a->fertig, 0);
  EXPECT_EQ(g_zu, g_offen);
  Vuk_Clear_Events();

  // No divisions, a spacing below 0.01 cm.
  a = Aufgabe(20, 20, 0, 4, 15, 30);
  EXPECT_EQ(Calc_Temperaturfeld(a), 0);
  a = Aufgabe(0.05, 20, 10, 4, 15, 30);
  EXPECT_EQ(Calc_Temperaturfeld(a), 0);
  EXPECT_EQ(a->punkte, nullptr);
  // Laws that give no heat capacity (aggregate 3) or conductivity (ENV
  // edition, lightweight is aggregate 2 but -1 has no law), or no density:
  // refused rather than a field of NaN.
  struct Gesetz {
    int zuschlag, ausgabe;
    double dichte;
  } gesetze[] = {{3, 0, 2300}, {-1, 1, 2300}, {0, 0, 0}};
  for (const Gesetz& g : gesetze) {
    a = Aufgabe(20, 20, 4, 4, 15, 30);
    a->zuschlag = g.zuschlag, a->ausgabe = g.ausgabe, a->dichte = g.dichte;
    EXPECT_EQ(Calc_Temperaturfeld(a), 0) << g.zuschlag << " " << g.ausgabe << " " << g.dichte;
    EXPECT_EQ(a->punkte, nullptr);
  }
  EXPECT_EQ(g_zu, g_offen);
  Set_Warte_Box(nullptr);
}

TEST(Temperaturfeld, RingInnerFaceMeetsAir) {
  // Ring of outer diameter 40 and inner 20 cm, 16 divisions: the inner face
  // exchanges heat with air at 20 °C, so it stays far below the outer face.
  Temperaturfeld_Aufgabe* a = Aufgabe(40, 20, 16, 16, 15, 30);
  a->form = 1;
  ASSERT_EQ(Calc_Temperaturfeld(a), 1);
  const Temperaturpunkt& aussen = Punkt(a, 0, 20);
  const Temperaturpunkt& innen = Punkt(a, 10, 20);
  EXPECT_EQ(Punkt(a, 20, 20).status, 0);
  EXPECT_TRUE(innen.rand & kRandLuft);
  EXPECT_FALSE(aussen.rand & kRandLuft);
  EXPECT_GT(aussen.temperatur, 500.0);
  EXPECT_LT(innen.temperatur, 100.0);
  EXPECT_GE(innen.temperatur, 20.0 - 1e-9);
}

TEST(Temperaturfeld, SlabProfileAgainstTheStandard) {
  // A slab heated from below is the strip of a section exposed on one side:
  // siliceous concrete, u 1.5 %, lower conductivity, α 25, ε 0.7 (the
  // defaults). EN 1992-1-2 Annex A, Figure A.2, puts the 500 °C isotherm of
  // such a slab at about 20 mm after 60 minutes and 30 mm after 90 minutes
  // (read from the figure: ±3 mm).
  struct Fall {
    double dauer, tiefe_mm;
  } faelle[] = {{60, 20}, {90, 30}};
  for (const Fall& f : faelle) {
    Temperaturfeld_Aufgabe* a = Aufgabe(20, 20, 40, 4, 1, f.dauer);
    ASSERT_EQ(Calc_Temperaturfeld(a), 1);
    double tiefe = -1;
    for (int j = 1; j <= 40 && tiefe < 0; ++j) {
      const double t0 = a->punkte[j - 1].temperatur, t1 = a->punkte[j].temperatur;
      if (t1 <= 500.0) tiefe = 10.0 * (a->punkte[j - 1].y + (t0 - 500.0) / (t0 - t1) * a->dy);
    }
    EXPECT_NEAR(tiefe, f.tiefe_mm, 3.0) << f.dauer;
  }
}

}  // namespace tfeld_test
