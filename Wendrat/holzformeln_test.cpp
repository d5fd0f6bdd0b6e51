/*
 * Checks the routines of holzformeln.h against results worked out by hand, many of them traced
 * beside the expectation. Each test runs on a fixture that holds an EC5 parameter set; Ec5() makes
 * it the active one, and from there on the mode-dependent routines give their EC5 results. The
 * mode is global, so the order inside a test matters: expectations for DIN 1052 mode stand before
 * the Ec5() call. Larger groups are tables of rows run in one loop, which prints the row's input
 * or name on failure.
 */
#include "Wendrat/holzformeln.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Wendrat/holzmodus.h"
#include "Wendrat/verbindung.h"
#include "nad/nadec5.h"

namespace holzformeln_test {

constexpr double kPi = 3.14159265358979323846;

class HolzFormeln : public ::testing::Test {
 protected:
  // Hands over the address of the fixture's own set; MaterialValues passes null instead to get
  // back to DIN 1052 mode.
  void Ec5() { Set_Aktiver_EC5_Parametersatz(&nad_); }
  EC5_Params nad_;
};

// EN 1995-1-1 6.3.2 with C24 values (f_c,0,k 21, E_0,05 7400), λ = 100,
// β_c 0.2: λ_rel = 1.6957, k = 2.0772, k_c = 0.3052 (to 4 decimals).
TEST_F(HolzFormeln, ColumnBuckling) {
  const double lambda_rel = Get_Lambda_rel(100, 21, 7400);
  EXPECT_NEAR(lambda_rel, 1.6957, 1e-4);
  const double k = Get_k_Knick(0.2, lambda_rel);
  EXPECT_NEAR(k, 2.0772, 1e-4);
  EXPECT_NEAR(Get_k_c(k, lambda_rel), 0.3052, 1e-4);
  // λ_rel 0.2: k = 0.5 (1 + 0.2 (-0.1) + 0.04) = 0.51; k_c would be 1.02.
  EXPECT_NEAR(Get_k_Knick(0.2, 0.2), 0.51, 1e-15);
  EXPECT_EQ(Get_k_c(0.51, 0.2), 1);
  // The limit is kind 2: -10 and 1 stand for the kinds below it, 2 and 17 for those from it on.
  EXPECT_EQ(Get_Beta_c(-10), 0.2);
  EXPECT_EQ(Get_Beta_c(1), 0.2);
  EXPECT_EQ(Get_Beta_c(2), 0.1);
  EXPECT_EQ(Get_Knick_beta_c(17), 0.1);
  // Exact comparison works here, since the second names are inline calls to the same functions
  // with the same arguments.
  EXPECT_EQ(Calc_Knick_lambda_rel(100, 21, 7400), lambda_rel);
  EXPECT_EQ(Calc_Knick_k(0.2, lambda_rel), k);
  EXPECT_EQ(Calc_Knick_kc(k, lambda_rel), Get_k_c(k, lambda_rel));
}

// EN 1995-1-1 (8.19), (8.18).
TEST_F(HolzFormeln, SplittingThickness) {
  // 13 · 4 - 30 = 22 keeps the density term below the diameter term, 13 · 8 - 30 = 74 lifts it
  // above, so both functions are tested on either side of their maximum.
  EXPECT_EQ(Get_tmin_Spalten(4, 350), 56);               // max(56, 38.5)
  EXPECT_EQ(Get_tmin_Spalten(8, 500), 185);              // max(112, 74 · 500 / 200)
  EXPECT_EQ(Get_tmin_Spalten_Vorgebohrt(8, 500), 92.5);  // max(56, 74 · 500 / 400)
  EXPECT_EQ(Get_tmin_Spalten_Vorgebohrt(4, 350), 28);    // max(28, 19.25)
}

// Bolts d 12 at a1 = 84 in a row of 4 (EN 1995-1-1 (8.34)):
// n_ef = 4^0.9 (84 / 156)^0.25 = 2.9829; DIN 1052 with 10 d: 3.1851.
TEST_F(HolzFormeln, EffectiveNumberOfBolts) {
  // Must run before Ec5(): the same arguments give 3.1851 with 10 d = 120 and 2.9829 with 13 d =
  // 156.
  EXPECT_NEAR(Get_nef_Bolzen(12, 4, 84, 0), 3.1851, 1e-4);
  Ec5();
  EXPECT_NEAR(Get_nef_Bolzen(12, 4, 84, 0), 2.9829, 1e-4);
  // (2.98293 · 30 + 4 · 60) / 90 = 3.6610; the tolerance of 1e-5 allows for the literal being
  // rounded to five decimals.
  EXPECT_NEAR(Get_nef_Bolzen(12, 4, 84, 60), (2.98293 * 30 + 4 * 60) / 90, 1e-5);
  EXPECT_NEAR(Get_nef_Bolzen(12, 4, 84, 120), Get_nef_Bolzen(12, 4, 84, 60), 1e-12)
      << "folded into 0 to 90 degrees";
  // -300° is the same direction as 60°, and 270° in the next check folds to 90°, where the angle
  // rule gives n itself.
  EXPECT_NEAR(Get_nef_Bolzen(12, 4, 84, -300), Get_nef_Bolzen(12, 4, 84, 60), 1e-12);
  EXPECT_EQ(Get_nef_Bolzen(12, 4, 84, 270), 4);
  // 4^0.9 (2000 / 156)^0.25 is about 6.6, so the minimum with n decides.
  EXPECT_EQ(Get_nef_Bolzen(12, 4, 2000, 0), 4) << "never more than n";
  EXPECT_EQ(Get_nef_Bolzen(12, 1, 10, 0), 1);
  // Pins: min(n, n^0.9 (0.02 p q / d²)^0.25) = 4^0.9 · 0.98^0.25 = 3.4647.
  EXPECT_NEAR(Get_nef_Stift(12, 4, 84, 84, 0), 3.4647, 1e-4);
  EXPECT_NEAR(Get_n09(4), std::pow(4.0, 0.9), 1e-15);
}

// Nails d 4 in a row of 4: k_ef by a1 (EN 1995-1-1 table 8.1), n^k_ef.
TEST_F(HolzFormeln, EffectiveNumberOfNails) {
  // The exponent depends on a1 / d. With d 4, a1 = 60 is 15 d and gives 1; 48 is 12 d, halfway
  // between 0.85 at 10 d and 1 at 14 d, so 0.925; 32 is 8 d, a third of the way from 0.7 at 7 d to
  // 0.85, so 0.75. At 20 (5 d) pre-drilling raises 0.5 to 0.5667. The last row sits on the 14 d
  // border and must reach 1.
  struct Fall {
    double a1;
    int vorgebohrt;
    double k_ef;
  } faelle[] = {
      {60, 0, 1},     {48, 0, 0.925},      {32, 0, 0.75}, {20, 0, 0.5}, {20, 1, 0.5 + 0.2 * 4 / 12},
      {12, 1, 0.375}, {56, 0, 0.85 + 0.15}};
  for (const Fall& f : faelle)
    EXPECT_NEAR(Get_nef_Nagel(4, f.vorgebohrt, 4, f.a1, 0), std::pow(4.0, f.k_ef), 1e-12) << f.a1;
  // One nail stays 1 even at a spacing of 1 d, and at 90° the angle rule cancels the reduction.
  EXPECT_EQ(Get_nef_Nagel(4, 0, 1, 4, 0), 1);
  EXPECT_EQ(Get_nef_Nagel(4, 0, 4, 20, 90), 4);
}

// Connectors: 2 + (1 - n / 20)(n - 2); DIN 1052 interpolates by the angle
// and stops at 10.
TEST_F(HolzFormeln, EffectiveNumberOfConnectors) {
  // n = 4 gives 2 + 0.8 · 2 = 3.6; n = 12 gives 2 + 0.4 · 10 = 6, which at 45° is averaged with 12
  // to 9.
  EXPECT_NEAR(Get_nef_Duebel(4, 0), 3.6, 1e-12);
  EXPECT_NEAR(Get_nef_Duebel(12, 45), (6 * 45 + 12 * 45) / 90.0, 1e-12);
  // The angle rule alone would give 12 at 90°, so this shows the limit of 10.
  EXPECT_EQ(Get_nef_Duebel(12, 90), 10);
  Ec5();
  // In EC5 mode the angle plays no part: 90° still gives the 6 of the plain formula.
  EXPECT_NEAR(Get_nef_Duebel(12, 90), 6, 1e-12);
}

// Each kind is compared exactly with the rule it must be passed on to. The diameters matter for
// screws: kind 44 at 8 mm lies above 6.001 mm and takes the bolt rule. Kind -1 belongs to no rule
// and returns n unchanged.
TEST_F(HolzFormeln, EffectiveNumberByKind) {
  Ec5();
  EXPECT_EQ(Get_nef(1, 1.5, 0, 4, 20, 0), Get_nef_Nagel(1.5, 0, 4, 20, 0));
  EXPECT_EQ(Get_nef(5, 6, 0, 4, 20, 0), Get_nef_Nagel(6, 0, 4, 20, 0));
  EXPECT_EQ(Get_nef(44, 8, 0, 4, 84, 0), Get_nef_Bolzen(8, 4, 84, 0));
  EXPECT_EQ(Get_nef(29, 12, 0, 4, 84, 0), Get_nef_Bolzen(12, 4, 84, 0));
  EXPECT_EQ(Get_nef(31, 65, 0, 12, 84, 0), Get_nef_Duebel(12, 0));
  EXPECT_EQ(Get_nef(-1, 6, 0, 4, 84, 0), 4);
}

TEST_F(HolzFormeln, SmallRules) {
  // The limits 15.99 and 24.001 put the nominal sizes 16 and 24 both in the middle range, so each
  // gets d + 2.
  EXPECT_EQ(Get_Lochdurchmesser(16), 18);
  EXPECT_EQ(Get_Lochdurchmesser(24), 26);
  EXPECT_EQ(Get_Lochdurchmesser(12), 13);
  EXPECT_EQ(Get_Lochdurchmesser(30), 33);
  EXPECT_EQ(Pruefe_4d(4, 20, 30, 6), 1);  // 30 - 20 + 6 = 16
  EXPECT_EQ(Pruefe_4d(4, 20, 30, 5), 0);
  // 30 - 14 = 16 is exactly 4 · 4 and still passes; one millimetre less fails.
  EXPECT_EQ(Pruefe_4d_Rest(30, 4, 14), 1);
  EXPECT_EQ(Pruefe_4d_Rest(30, 4, 15), 0);
  // 60 exceeds 100 / 2, so the factor is reduced; a = 50 lies on the border and keeps 1.
  EXPECT_EQ(Get_Faktor_Verhaeltnis(60, 100, 1), 0.67);
  EXPECT_EQ(Get_Faktor_Verhaeltnis(60, 100, 0), 0.75);
  EXPECT_EQ(Get_Faktor_Verhaeltnis(50, 100, 0), 1);
  Ec5();
  EXPECT_EQ(Get_Faktor_Verhaeltnis(60, 100, 0), 1);
}

// The name is padded with blanks to 26 characters, so its length is checked as well as its text.
// The record is used again for kind 44, which must overwrite the values left by kind 43.
TEST_F(HolzFormeln, UserScrewDefaults) {
  Schraube_Benutzer s;
  ASSERT_EQ(Init_Schraube_Benutzer(43, &s), 1);
  EXPECT_STREQ(s.name, "Assy                      ");
  EXPECT_EQ(std::strlen(s.name), 26u);
  EXPECT_EQ(s.kopf, 6);
  EXPECT_EQ(s.einstellung4, 1);
  EXPECT_EQ(s.gewinde, 2);
  EXPECT_EQ(s.d, 8.0);
  EXPECT_EQ(s.d_scheibe, 28.0);
  EXPECT_EQ(s.winkel, 90.0);
  ASSERT_EQ(Init_Schraube_Benutzer(44, &s), 1);
  EXPECT_EQ(std::string(s.name, 4), "Spax");
  EXPECT_EQ(s.kopf, 1);
  EXPECT_EQ(s.einstellung4, 3);
  // A marker value: kind 14 has no user screw defaults, so the call must return 0 and leave this
  // 12 in place.
  s.d = 12;
  EXPECT_EQ(Init_Schraube_Benutzer(14, &s), 0);
  EXPECT_EQ(s.d, 12) << "nothing written";
  EXPECT_EQ(Init_Schraube_Benutzer(43, nullptr), 0);
}

// The zeros mark grades past the end of a table or kinds without a value, while kind 13 gives 8
// even for grade 99. The joist row is 17550 + 6588 = 24138, times 10^-6. This part runs in DIN
// 1052 mode, where hardwood stops at class 5; class 7 is therefore checked after Ec5().
TEST_F(HolzFormeln, MaterialValues) {
  struct Fall {
    int kind, klasse;
    double wert;
  } faelle[] = {{0, 5, 4.2},
                {0, 7, 4.6},
                {0, 8, 4.8},
                {0, 11, 5.5},
                {0, 12, 0},
                {1, 5, 7.0},
                {1, 6, 0},
                {2, 3, 4.45},
                {3, 7, 4.2},
                {6, 5, 7.0},
                {8, 2, 0},
                {13, 99, 8},
                {10, 1, 0},
                {-11, 2, 5.3},
                {12, 0, 0},
                // Joist 45/200: (10 · 39 · 45 + 9 · 6 · 122) 10^-6.
                {-13, 0, 0.024138},
                {-13, 8, 0},
                {-12, 7, (10 * 39 * 60 + 9 * 6 * 222) * 1e-6}};
  for (const Fall& f : faelle)
    EXPECT_NEAR(Get_Wert_Verbindung(f.kind, f.klasse), f.wert, 1e-12) << f.kind << " " << f.klasse;
  Ec5();
  EXPECT_EQ(Get_Wert_Verbindung(1, 7), 8.4);

  EXPECT_EQ(Get_Faktor_Rohdichte(1, 0), 0.55) << "D30, 530";
  EXPECT_EQ(Get_Faktor_Rohdichte(1, 7), 0.55) << "D70 in EC5 mode";
  EXPECT_EQ(Get_Faktor_Rohdichte(2, 0), 0.7);
  EXPECT_EQ(Get_Faktor_Rohdichte(2, 14), 0.8);
  EXPECT_EQ(Get_Faktor_Rohdichte(0, 5), 0.8);
  // Leaves EC5 mode again, so hardwood class 7 drops out of the table and gets the general 0.8.
  Set_Aktiver_EC5_Parametersatz(nullptr);
  EXPECT_EQ(Get_Faktor_Rohdichte(1, 7), 0.8) << "no class 7 in DIN 1052";

  EXPECT_EQ(Get_Plattenwert_A(5), 12.0);
  EXPECT_EQ(Get_Plattenwert_A(99), 3.0);
  EXPECT_EQ(Get_Plattenwert_B(4), 25.0);
  EXPECT_EQ(Get_Plattenwert_B(6), 999);
  EXPECT_EQ(Get_Gipskarton_Dicke(1), 12.5);
  EXPECT_EQ(Get_Gipskarton_Dicke(5), 0);
  EXPECT_EQ(Get_Kerto_Dicke(1), 60);
  EXPECT_EQ(Get_Kerto_Dicke(2), 40);
  EXPECT_EQ(Get_Kerto_Dicke(3), 0);
}

// Arguments are picked so that the results can be followed by hand: the frequency is π / (2 · 4) ·
// sqrt(64 / 4), and the polynomial with a = b is the plain sum of its coefficients. Rows expecting
// -1 pass invalid arguments, and formulas 530 and 531 get null for their output, which is
// optional.
TEST_F(HolzFormeln, ClosedFormulas) {
  struct Fall {
    const char* name;
    double wert, erwartet;
  } faelle[] = {
      {"Wurzel_Produkt", Calc_Wurzel_Produkt(2, 3, 12, 4), 3},
      {"Stufenwert 0.4", Get_Stufenwert(0.4), -1},
      {"Stufenwert 0.5", Get_Stufenwert(0.5), 150},
      {"Stufenwert 1", Get_Stufenwert(1), 120},
      {"Stufenwert 3", Get_Stufenwert(3), 65},
      {"Stufenwert 4.1", Get_Stufenwert(4.1), -1},
      {"Polynom 0", Calc_Polynom(0, 1), 1.55743},
      {"Polynom 1", Calc_Polynom(2, 2),
       1.55743 - 1.763639 + 5.954181 - 11.35562 + 10.29283 - 3.685897},
      {"Stufenfaktor 0.05", Calc_Stufenfaktor(0.05, 1), 0.912 + 0.06 * 0.05},
      {"Stufenfaktor 0.95", Calc_Stufenfaktor(0.95, 1), 0.912 + 6 * 0.95},
      {"Eigenfrequenz", Calc_Eigenfrequenz(2, 64, 4), kPi / 8 * 4},
      {"523", Calc_Formel_523(6, 2, 16, 1), 6},
      {"524", Calc_Formel_524(1), std::sqrt(2.0)},
      {"526 b > c", Calc_Formel_526(2, 4, 1), (1 * 2 / 8.0 + 1) * 0.5},
      {"526 b <= c", Calc_Formel_526(2, 1, 4), 1},
      {"527 capped", Calc_Formel_527(0, 1, 1, 1), 1},
      {"528", Calc_Formel_528(3, 2, 3, 1), 1 / std::sqrt(3.0)},
      {"530", Calc_Formel_530(2, 1, 4, nullptr), (0.25 - 0.75 + 1) * 4},
      {"531", Calc_Formel_531(2, 1, 4, nullptr), 1.3 * 4 * 0.25 * 2},
      {"532 200", Get_Faktor_532(200), 4},
      {"532 400", Get_Faktor_532(400), 3.25},
      {"532 800", Get_Faktor_532(800), 2.3},
      {"532 1200", Get_Faktor_532(1200), 2},
      {"533 flag 1", Calc_Mittel_533(1, 2, 4), 2.706},
      {"533 flag 2", Calc_Mittel_533(2, 2, 4), -1},
      {"534 flag 1", Calc_Min_534(1, 5, 3, 10), 4.5},
      {"535 900", Calc_Faktor_535(900), std::sqrt(0.5)},
      {"535 300", Calc_Faktor_535(300), 1},
      {"535 0", Calc_Faktor_535(0), -1},
      {"536", Calc_Formel_536(4, 1, 1), 2},
      {"537 invalid", Calc_Formel_537(1, 0), -1},
      {"538", Calc_Formel_538(1, 2, 3, 4), 12},
      {"538 invalid", Calc_Formel_538(1, 2, 0, 4), -1},
      {"539 b = 0", Calc_Formel_539(1, 0, 1), 1},
      {"539", Calc_Formel_539(1, 1, 1), 3.68},
      {"540 along the grain", Calc_Interaktion_540(0, 7, 1, 1), 7},
      {"540 not positive", Calc_Interaktion_540(0, 7, 0, 1), 0},
      {"Winkelfestigkeit 0", Calc_Winkelfestigkeit(20, 2, 4, 0), 1},
      {"Winkelfestigkeit 90", Calc_Winkelfestigkeit(20, 2, 4, kPi / 2), 0.1},
      {"Winkelfestigkeit no f90", Calc_Winkelfestigkeit(20, 0, 4, 0), 1e-7},
      {"545 flag 0", Calc_Formel_545(0, 1, 3, 2, 1, 1, 2), 1 + (2 + 2) / 2.0},
      {"545 flag 1", Calc_Formel_545(1, 1, 3, 4, 1, 1, 1), 2},
      {"515", Calc_Formel_515(1, 1, 1, 1, 2, 1, 3), 36},
      {"516", Calc_Formel_516(2, 4, 1, 2, 3), 3},
      {"517", Calc_Formel_517(1, 1, 1, 1, 3), 4},
      {"518", Calc_Formel_518(1, 1, 1, 6, 1, 1, 1), 10},
  };
  // The tolerance is small enough to tell the 1e-7 expected for a missing f90 from 0.
  for (const Fall& f : faelle) EXPECT_NEAR(f.wert, f.erwartet, 1e-9) << f.name;
}

TEST_F(HolzFormeln, MinimumOfThreeWithItsMode) {
  int modus = -1;
  double w, r, v;
  // u = 2, v = 1 · 4 · 2 · 35 / 280 = 1, r = 1 · 2 · 2 = 4, w = 10 · 2 / 4 = 5.
  EXPECT_EQ(Calc_Min3_Modus(10, 1, 3, 2, 2, 1, 4, 280, 5, 5, &modus, &w, &r, &v), 1);
  // Mode 2 stands for v as the smallest of the three values, mode 0 for w.
  EXPECT_EQ(modus, 2);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(w, 5);
  EXPECT_EQ(r, 4);
  // v = 10, r = 4, w = 3 is the smallest: mode 0 (r > w).
  EXPECT_EQ(Calc_Min3_Modus(6, 1, 3, 2, 2, 1, 4, 28, 5, 5, &modus, nullptr, nullptr, nullptr), 3);
  EXPECT_EQ(modus, 0);
  // In EC5 mode l < m / 2 scales w by l / (m / 2) = 0.5.
  Ec5();
  // w = 3 becomes 1.5 and stays below r = 4 and v = 10; the earlier calls had l = 5, not below m /
  // 2 = 2.5.
  EXPECT_EQ(Calc_Min3_Modus(6, 1, 3, 2, 2, 1, 4, 28, 1, 4, &modus, &w, nullptr, nullptr), 1.5);
  // g = c b d = 2, h = 2 · 20 · 1 / 40 = 1, l = 6 / 2 = 3.
  double l, g, h;
  EXPECT_EQ(Calc_Min3_Modus_2(6, 1, 1, 2, 2, 40, &modus, &l, &g, &h), 1);
  EXPECT_EQ(modus, 2);
  EXPECT_EQ(l, 3);
  // Now l = 2 / 2 = 1 is the smallest, because f = 1 raises h to 40.
  EXPECT_EQ(Calc_Min3_Modus_2(2, 1, 1, 2, 2, 1, &modus, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(modus, 0) << "g 2 > l 1";
}

// Compression perpendicular to the grain: bearing length f with 30 mm on
// each side where the member reaches that far.
TEST_F(HolzFormeln, CompressionPerpendicularToTheGrain) {
  // Softwood, l1 200 >= 2 · 100: k 1.25; L(40) = 100 + 60, L(10) = 10 + 100 + 30.
  EXPECT_NEAR(Calc_Druck_Senkrecht(0, 2, 200, 100, 10, 40, 100, 50, 2), 1.25 * 2 * 50 * 300, 1e-9);
  // n = 4 adds 2 · 60 · 50 = 6000 to the 15000 of n = 2, so the result is 2.5 · 21000 = 52500.
  EXPECT_NEAR(Calc_Druck_Senkrecht(0, 2, 200, 100, 10, 40, 100, 50, 4),
              1.25 * 2 * (50 * 300 + 2 * 60 * 50), 1e-9);
  double l1, l2, l3;
  Calc_Druck_Senkrecht_Laengen(40, 10, 100, 80, 2, &l1, &l2, &l3);
  // 320 is twice L(40) = 160, and 280 is twice L(10) = 140.
  EXPECT_EQ(l1, 320);
  EXPECT_EQ(l2, 280);
  EXPECT_EQ(l3, 280);
  double F;
  // k = 1 (glulam, 100 < 2 · 80); A = 10 (L(40) + L(40)) = 10 · 2 · (20 + 60) = 1600.
  const double anteil = Calc_Druck_Senkrecht_Anteil(2, 100, 80, 40, 40, 20, 10, 2, 5, 3, 2, 1, &F);
  EXPECT_NEAR(F, 2.0 * 5 / (2 * 3 + 1600), 1e-15);
  EXPECT_NEAR(anteil, F / 2, 1e-15);
  EXPECT_NEAR(Calc_Druck_Senkrecht_Faktor(2, 100, 80, 40, 40, 20, 10, 2, 5, 3, 2),
              2 * 1600.0 / (2 * 1600 + 15), 1e-12);
  Ec5();
  // The arguments that gave 3200 / 3215 = 0.9953 in DIN 1052 mode give exactly 1 in EC5 mode.
  EXPECT_EQ(Calc_Druck_Senkrecht_Faktor(2, 100, 80, 40, 40, 20, 10, 2, 5, 3, 2), 1);
}

// Supports: n = whole spans c in b; with h = l the term B vanishes.
TEST_F(HolzFormeln, SupportFormulas) {
  // n = 10 / 3 -> 3: r 0.4, t 0.3663; A = 0.002.
  EXPECT_NEAR(Calc_Auflager_Rand(2, 10, 3, 5, 2, -4, 1, 6, 6),
              1 + 5 * 2 * 4 / 10.0 + 3 * 0.4 * 6 * 0.002, 1e-12);
  // l - h = 2 now brings in the term with t, which the equal values before had removed.
  EXPECT_NEAR(Calc_Auflager_Rand(2, 10, 3, 5, 2, -4, 1, 6, 8),
              1 + 4 + 3 * (0.002 * 2 * 0.3663 + 0.4 * 6 * 0.002), 1e-12);
  // n = 20 / 2 = 10 > 6: t = 0.1415882 · 10, r 1.141.
  EXPECT_NEAR(Calc_Auflager_Innen(2, 20, 2, 5, 2, -4, 1, 6, 8),
              1 + 5 * 8 / 20.0 + 2 * (0.002 * 2 * 1.415882 + 1.141 * 6 * 0.002), 1e-12);
  // With c = 0 the number of spans b / c is undefined; the check asks for a finite result and
  // fixes no value.
  EXPECT_TRUE(std::isfinite(Calc_Auflager_Rand(2, 10, 0, 5, 2, -4, 1, 6, 8)));
}

TEST_F(HolzFormeln, ShapeFactors) {
  double e, q;
  // a 10, b 2, c 4: e = 0.6, q = 4 / 6; (2 (1/3)² + 1) q (2 - e).
  EXPECT_NEAR(Calc_Formel_529(10, 2, 4, &e, &q), (2.0 / 9 + 1) * (4.0 / 6) * 1.4, 1e-12);
  EXPECT_NEAR(e, 0.6, 1e-15);
  EXPECT_NEAR(q, 4.0 / 6, 1e-15);
  // The sign is dropped: 30 of 60 is 50 percent, written to q, and 50 / 25 = 2 is returned.
  EXPECT_NEAR(Calc_Prozent(-30, 60, 25, &q), 2, 1e-15);
  EXPECT_EQ(q, 50);
  // d = 0.25: sqrt(d (1 - d)) = 0.4330, sqrt(1/d - d²) = 1.9843.
  const double erwartet =
      (1.1 * 4 * 2 / 2 + 1) * 0.1 / (2 * (std::sqrt(0.1875) + std::sqrt(3.9375) * 0.8 * 1 / 4));
  EXPECT_NEAR(Calc_Formel_525(0.1, 4, 4, 0.25, 1), erwartet, 1e-12);
  // a is 100 times the 0.1 used before, which would give about 32.5, so the cap at 1 applies.
  EXPECT_EQ(Calc_Formel_525(10, 4, 4, 0.25, 1), 1);
}

}  // namespace
