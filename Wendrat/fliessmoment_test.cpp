/*
 * Checks the formulas and step tables for yield moment, tensile capacity and effective diameter
 * with tables of cases, chosen largely at or next to the bounds where a value jumps. Functions
 * that depend on the code mode are run in both modes. The dispatch by fastener kind is then
 * compared with the same numbers.
 */
#include "Wendrat/fliessmoment.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Wendrat/holzmodus.h"
#include "nad/nadec5.h"

namespace fliessmoment_test {

// The parameter set belongs to the fixture, and Ec5 hands over its address to switch to EC5 mode.
// Tests that do not choose a mode but expect table values, such as YieldMomentByKind with 7900 for
// kind 12, need DIN 1052 mode to be active when they start.
class Fliessmoment : public ::testing::Test {
 protected:
  void Ec5() { Set_Aktiver_EC5_Parametersatz(&nad_); }
  EC5_Params nad_;
};

// EN 1995-1-1 (8.30): M_y,k = 0.3 f_u,k d^2.6; 0.3 · 360 · 12^2.6
// = 69 070.9 N·mm.
TEST_F(Fliessmoment, RoundFasteners) {
  EXPECT_NEAR(Get_My_Rund(12, 360), 69070.9, 0.05);
  EXPECT_NEAR(Get_My_015(12, 360), 69070.9 / 2, 0.05);
}

// 5.9 and 33 lie just outside the table and take 0.85 d, while 6 and 32.9 are still read from it.
// 9.99 has not reached the bound 10 and keeps the 7.23 of the 8 mm row.
TEST_F(Fliessmoment, EffectiveDiameterOfThreadedBolts) {
  struct Fall {
    double d, d_ef;
  } faelle[] = {{5.9, 5.015}, {6, 5.39},   {9.99, 7.23}, {16, 14.8},
                {32.9, 27.9}, {33, 28.05}, {30, 27.9}};
  for (const Fall& f : faelle) EXPECT_NEAR(Get_Gewinde_Durchmesser(f.d), f.d_ef, 1e-12) << f.d;
}

TEST_F(Fliessmoment, ScrewTablesByCodeMode) {
  // Each row names a function of one diameter and its expected value per mode; equal values in
  // both columns show that the mode has no influence.
  struct Fall {
    const char* name;
    double (*wert)(double);
    double d, din, ec5;
  } faelle[] = {
      {"My Schraube 2.4", Get_My_Schraube, 2.4, 0, 90 * std::pow(2.4, 2.6)},
      {"My Schraube 6", Get_My_Schraube, 6, 7900, 90 * std::pow(6.0, 2.6)},
      {"My Schraube 12.5", Get_My_Schraube, 12.5, 48000, 90 * std::pow(12.5, 2.6)},
      {"My Schraube Variante", Get_My_Schraube_Variante, 8, 0, 60 * std::pow(8.0, 2.6)},
      {"Zug Schraube 12", Get_Zugtragfaehigkeit_Schraube, 12, 38000, 38000},
      {"Zug Schraube 5.6", Get_Zugtragfaehigkeit_Schraube, 5.6, 3800, 9900},
      {"Zug Schraube 7", Get_Zugtragfaehigkeit_Schraube, 7, 7500, 13000},
      {"Zug Schraube 2.4", Get_Zugtragfaehigkeit_Schraube, 2.4, 0, 0},
      {"Zug Variante 5.6", Get_Zugtragfaehigkeit_Schraube_Variante, 5.6, 6200, 6200},
      {"My Vollgewinde 8", Get_My_Vollgewinde, 8, 23000, 23000},
      {"My Vollgewinde 2.8", Get_My_Vollgewinde, 2.8, 0, 0},
      {"My Vollgewinde Variante 6.4", Get_My_Vollgewinde_Variante, 6.4, 6800, 6800},
      {"Zug Vollgewinde Variante 3", Get_Zugtragfaehigkeit_Vollgewinde_Variante, 3, 1800, 1800},
  };
  for (const Fall& f : faelle) {
    // The mode is set anew for each case, because the previous pass through the loop ended in EC5
    // mode.
    Set_Aktiver_EC5_Parametersatz(nullptr);
    EXPECT_NEAR(f.wert(f.d), f.din, 1e-9) << f.name;
    Ec5();
    EXPECT_NEAR(f.wert(f.d), f.ec5, 1e-9) << f.name;
  }
}

// The column flag changes the rows from 7.9 to below 13.9 mm only; below
// 3.4 mm the table keeps a value.
TEST_F(Fliessmoment, FullThreadTensileCapacity) {
  struct Fall {
    double d, mit, ohne;
  } faelle[] = {{3.0, 2800, 2800},  {3.4, 3000, 3000},  {8, 22000, 21500}, {10, 33000, 26000},
                {12, 45000, 41000}, {14, 62000, 62000}, {7, 15000, 15000}};
  for (const Fall& f : faelle) {
    // Exact comparison is fine, as table entries are returned without arithmetic.
    EXPECT_EQ(Get_Zugtragfaehigkeit_Vollgewinde(f.d, 1), f.mit) << f.d;
    EXPECT_EQ(Get_Zugtragfaehigkeit_Vollgewinde(f.d, 0), f.ohne) << f.d;
  }
}

TEST_F(Fliessmoment, SpecialNailsOfTheApproval) {
  EXPECT_EQ(Get_My_Sondernagel_ETA(4, 2), 4270);
  EXPECT_EQ(Get_My_Sondernagel_ETA(4, 0), 3500);
  // 4.1 itself already belongs to the upper step, since the code tests d < 4.1.
  EXPECT_EQ(Get_My_Sondernagel_ETA(4.1, 1), 5000);
}

TEST_F(Fliessmoment, YieldMomentByKind) {
  // The cases pin down which inputs count for which kind: the thread flag changes kind 30 but not
  // 29, and kind 46 with variant 2 stays at 5000. Kind 44 with the variant flag expects 0, the DIN
  // 1052 answer for the second line.
  struct Fall {
    const char* name;
    int art;
    double d, fuk;
    int variante, gewinde;
    double my;
  } faelle[] = {
      {"screw kind 5", 5, 6, 600, 0, 0, 0.3 * 600 * std::pow(6.0, 2.6)},
      {"approved screw", 12, 6, 600, 0, 0, 7900},
      {"approved screw, second line", 44, 6, 600, 1, 0, 0},
      {"full thread", 43, 8, 600, 0, 0, 23000},
      {"full thread, second line", 15, 8, 600, 1, 0, 11000},
      {"threaded bolt", 30, 16, 400, 0, 1, 0.3 * 400 * std::pow(14.8, 2.6)},
      {"bolt", 30, 16, 400, 0, 0, 0.3 * 400 * std::pow(16.0, 2.6)},
      {"dowel, thread flag ignored", 29, 16, 400, 0, 1, 0.3 * 400 * std::pow(16.0, 2.6)},
      {"kind 46", 46, 4, 600, 0, 0, 3500},
      {"kind 46 thick", 46, 5, 600, 2, 0, 5000},
      {"nail", 0, 4, 600, 0, 0, 0.3 * 600 * std::pow(4.0, 2.6)},
  };
  for (const Fall& f : faelle)
    EXPECT_NEAR(Get_Fliessmoment(f.art, f.d, f.fuk, f.variante, f.gewinde), f.my, 1e-9) << f.name;
}

}  // namespace
