#include "btnfelka2/kriechrechner.h"

#include <gtest/gtest.h>

#include <string>

#include "btnfelka2/bemopseiten.h"
#include "btnfelka2/testing/stbemop_testing.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"

namespace kriechrechner_test {

int Count_Items(int area) {
  int n = 0;
  const View_Area* a = View_Area_Record(area);
  for (const View_Area_Item* it = a ? a->first_item : nullptr; it; it = it->next) ++n;
  return n;
}

bool Has_Text(int area, const std::string& text) {
  const View_Area* a = View_Area_Record(area);
  for (const View_Area_Item* it = a ? a->first_item : nullptr; it; it = it->next)
    if (it->kind == kVaText && it->text && text == it->text) return true;
  return false;
}

using Calculators = stbemop_testing::AreaTest;

TEST_F(Calculators, CreepCoefficientOfTheStartInputs) {
  // 42.5 N, RH 50 %, h0 150 mm, t0 28 d, C30/37 (fcm 38), EN 1992-1-1
  // Annex B by hand: phi_RH = [1 + 0.5/(0.1 * 150^(1/3)) (35/38)^0.7]
  // (35/38)^0.2 = 1.858, beta(fcm) = 16.8/sqrt(38) = 2.725, beta(t0) =
  // 1/(0.1 + 28^0.2) = 0.488, beta_c(25550, 28) = 0.995: phi = 2.459; the
  // material functions use 16.76 for 16.8 (2.454).
  int y = 100;
  const double phi = Define_Kriechzahl_Rechner(area, 430, 32, &y, 38.0, 4);
  EXPECT_NEAR(phi, 2.459, 0.006);
  EXPECT_EQ(y, 192);
  EXPECT_TRUE(Has_Text(area, "Zementfestigkeitsklasse"));
  EXPECT_TRUE(Has_Text(area, "Belastungsbeginn t"));
}

TEST_F(Calculators, ShrinkageOfTheStartInputs) {
  // EN 1992-1-1 3.1.4 and B.2 for C30/37, class N, RH 50 %, h0 150 mm:
  // eps_cd,0 = 0.85 (220 + 110 * 4) exp(-0.12 * 3.8) 1e-6 * 1.55 (1 - 0.5^3)
  // = 482e-6, k_h = 0.925, beta_ds = 0.997: eps_cd = 0.445 per mille;
  // eps_ca = 2.5 (30 - 10) 1e-6 = 0.050 per mille; together -0.495.
  int y = 40;
  const double eps = Define_Schwinddehnung_Rechner(area, 430, 32, &y, 38.0, 30.0, 4, 0);
  EXPECT_NEAR(eps, -0.495, 0.002);
  EXPECT_EQ(y, 111);
  // Under the creep calculator it adds nothing of its own.
  const int n = Count_Items(area);
  Define_Schwinddehnung_Rechner(area, 430, 32, &y, 38.0, 30.0, 4, 1);
  EXPECT_EQ(Count_Items(area), n);
  EXPECT_EQ(y, 111);
}

TEST_F(Calculators, HumidityIsKeptWithinItsRange) {
  struct Row { double entered, shown; } rows[] = {{30.0, 40.0}, {120.0, 100.0}, {65.0, 65.0}};
  for (const Row& r : rows) {
    Kriechrechner().ks_luftfeuchte = r.entered;
    int y = 0;
    Define_Kriechzahl_Rechner(area, 430, 32, &y, 38.0, 4);
    EXPECT_DOUBLE_EQ(Kriechrechner().ks_luftfeuchte, r.shown) << r.entered;
  }
}

TEST_F(Calculators, FormulaOnlyOnWidePages) {
  int y = 0;
  Set_Bemop_Seitenbreite(450);
  Define_Kriechzahl_Rechner(area, 430, 32, &y, 38.0, 4);
  EXPECT_FALSE(Has_Text(area, "h  = 2 A  / u"));
  Set_Bemop_Seitenbreite(650);
  Define_Kriechzahl_Rechner(area, 630, 32, &y, 38.0, 4);
  EXPECT_TRUE(Has_Text(area, "h  = 2 A  / u"));
}

TEST_F(Calculators, BucklingGroupTakesItsCalculators) {
  Kriechen_Knicken_Werte& w = Kriechen_Knicken();
  w.norm = 4;
  w.fck = 30.0;
  w.rohdichte = 2200.0;
  w.kriechzahl_berechnen = 1;
  w.schwinddehnung_berechnen = 1;
  int y = 20;
  Define_Kriechen_Knicken_Gruppe(area, 450, 12, &y);
  EXPECT_NEAR(w.kriechzahl, 2.459, 0.006);
  EXPECT_NEAR(w.schwinddehnung, -0.495, 0.002);
  EXPECT_EQ(y, 20 + 21 + 92 + 21 + 21 + 21);
}

}  // namespace kriechrechner_test
