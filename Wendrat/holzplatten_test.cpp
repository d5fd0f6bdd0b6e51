/*
 * Checks the timber lookup functions against expected numbers typed into the tests. Most lookups
 * depend on a process-wide active EC5 parameter set: Ec5Modus installs one for its scope, and a
 * test or block without it expects the DIN 1052 values. Output variables are often preset to -1,
 * so a -1 afterwards shows that the lookup left that output alone, which is checked separately
 * from the 0 or 1 it returns. Strengths and stiffnesses in the standards' tables are in N/mm² and
 * come back multiplied by 1000.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Wendrat/holzmaterial.h"
#include "Wendrat/holzmodus.h"
#include "nad/nadec5.h"

namespace holzplatten_test {

// Scope guard for EC5 mode. The destructor resets the global pointer to null, not to an earlier
// set, so two guards must not overlap: the inner one would end EC5 mode for the outer one as well.
struct Ec5Modus {
  EC5_Params set;
  explicit Ec5Modus(int variant = 0) {
    set.variant = variant;
    // The address of the member is handed over, and CrackFactorByKind depends on that by editing
    // set while the guard is alive. The object must therefore stay where it was built.
    Set_Aktiver_EC5_Parametersatz(&set);
  }
  ~Ec5Modus() { Set_Aktiver_EC5_Parametersatz(nullptr); }
};

// The value -1 marks an output the lookup did not write. No expected strength is negative, so it
// cannot be mistaken for a result.
struct Werte {
  double f_m = -1, f_t = -1, f_c = -1, f_v = -1, f_5 = -1;
};

// Reads the five strengths in one call. The same t goes in for both size arguments, so a test that
// needs a separate depth, such as the beech LVL one, calls Get_Holz_Kennwerte directly. The return
// code is dropped unless ergebnis is given.
Werte Kennwerte(int kind, int grade, int sc, int richtung, double t, int* ergebnis = nullptr) {
  Werte w;
  const int r = Get_Holz_Kennwerte(kind, grade, sc, richtung, t, t, &w.f_m, &w.f_t, &w.f_c,
                                   &w.f_v, &w.f_5, nullptr);
  if (ergebnis) *ergebnis = r;
  return w;
}

// EN 338:2016 Table 1, softwood C14 ... C50, typed from the standard:
// f_m, f_t,0, f_c,0, f_c,90, f_v (N/mm²), E_0,mean, G_mean (N/mm²), ρ_k.
TEST(HolzTabellen, SoftwoodRowsOfEn338) {
  struct Zeile {
    double fm, ft0, fc0, fc90, fv, e, g, rho;
  } const en338[12] = {
      {14, 7.2, 16, 2.0, 3.0, 7000, 440, 290},    {16, 8.5, 17, 2.2, 3.2, 8000, 500, 310},
      {18, 10, 18, 2.2, 3.4, 9000, 560, 320},     {20, 11.5, 19, 2.3, 3.6, 9500, 590, 330},
      {22, 13, 20, 2.4, 3.8, 10000, 630, 340},    {24, 14.5, 21, 2.5, 4.0, 11000, 690, 350},
      {27, 16.5, 22, 2.5, 4.0, 11500, 720, 360},  {30, 19, 24, 2.7, 4.0, 12000, 750, 380},
      {35, 22.5, 25, 2.7, 4.0, 13000, 810, 390},  {40, 26, 27, 2.8, 4.0, 14000, 880, 400},
      {45, 30, 29, 2.9, 4.0, 15000, 940, 410},    {50, 33.5, 30, 3.0, 4.0, 16000, 1000, 430},
  };
  // Without this guard the same kind and grades give the DIN 1052 rows: grade 5 then has f_t 14
  // and f_v 2.0 instead of 14.5 and 4.0.
  Ec5Modus ec5;
  // The row position is the grade index passed to the lookups, so rows must stay in the order C14
  // to C50. Row 5 is C24, with 24 N/mm² expected as 24000.
  for (int i = 0; i < 12; ++i) {
    const Zeile& z = en338[i];
    Werte w = Kennwerte(0, i, 1, 6, 100);
    EXPECT_DOUBLE_EQ(w.f_m, z.fm * 1000) << i;
    EXPECT_DOUBLE_EQ(w.f_t, z.ft0 * 1000) << i;
    EXPECT_DOUBLE_EQ(w.f_c, z.fc0 * 1000) << i;
    EXPECT_DOUBLE_EQ(w.f_5, z.fc90 * 1000) << i;
    EXPECT_DOUBLE_EQ(w.f_v, z.fv * 1000) << i;
    double e, g, rho;
    Get_Holz_Steifigkeit(0, i, 6, 0, &e, &g, nullptr, nullptr);
    Get_Holz_Rohdichte(0, i, 0, &rho, nullptr);
    EXPECT_DOUBLE_EQ(e, z.e * 1000) << i;
    EXPECT_DOUBLE_EQ(g, z.g * 1000) << i;
    // Density is compared unscaled, unlike the strengths and moduli above.
    EXPECT_DOUBLE_EQ(rho, z.rho) << i;
  }
}

// DIN 1052:2008 Table F.5 (C24, C30, C40) and EN 14080:2013 Table 5 (GL24h,
// GL28h, GL32c): f_m, f_t,0, f_c,0, f_c,90, f_v, ρ_k.
TEST(HolzTabellen, DinSoftwoodAndEn14080Glulam) {
  struct Fall {
    int kind, grade;
    double fm, ft0, fc0, fc90, fv, rho;
  } const faelle[] = {
      {0, 5, 24, 14, 21, 2.5, 2.0, 350},   {0, 7, 30, 18, 23, 2.7, 2.0, 380},
      {0, 9, 40, 24, 26, 2.9, 2.0, 420},   {2, 2, 24, 19.2, 24, 2.5, 3.5, 385},
      {2, 4, 28, 22.3, 28, 2.5, 3.5, 425}, {2, 13, 32, 19.5, 24.5, 2.5, 3.5, 400},
  };
  // No guard here on purpose of the expected values: kind 0 must resolve to the DIN rows, which
  // holds only if no earlier test left a parameter set active.
  for (const Fall& f : faelle) {
    Werte w = Kennwerte(f.kind, f.grade, 1, 6, 1000);
    EXPECT_DOUBLE_EQ(w.f_m, f.fm * 1000) << f.kind << " " << f.grade;
    EXPECT_DOUBLE_EQ(w.f_t, f.ft0 * 1000);
    EXPECT_DOUBLE_EQ(w.f_c, f.fc0 * 1000);
    EXPECT_DOUBLE_EQ(w.f_5, f.fc90 * 1000);
    EXPECT_DOUBLE_EQ(w.f_v, f.fv * 1000);
    double rho;
    Get_Holz_Rohdichte(f.kind, f.grade, 0, &rho, nullptr);
    EXPECT_DOUBLE_EQ(rho, f.rho);
  }
}

TEST(HolzTabellen, BeechLvlNeedsAPositiveDepth) {
  double f_m = -1;
  EXPECT_EQ(Get_Holz_Kennwerte(17, 0, 1, 6, 100, 0, &f_m, nullptr, nullptr, nullptr, nullptr,
                               nullptr),
            0);
  EXPECT_EQ(Get_Holz_Kennwerte(17, 0, 1, 6, 100, -5, &f_m, nullptr, nullptr, nullptr, nullptr,
                               nullptr),
            0);
  // Both rejected calls must leave the output untouched, not just return 0.
  EXPECT_EQ(f_m, -1);
  // h = 800: (600/800)^0.1 = 0.97164 without a lower cap.
  EXPECT_EQ(Get_Holz_Kennwerte(17, 0, 1, 6, 100, 800, &f_m, nullptr, nullptr, nullptr, nullptr,
                               nullptr),
            1);
  // The expected value is about 72873, below the table's 75000.
  EXPECT_NEAR(f_m, 75000 * std::pow(0.75, 0.1), 1e-9);
}

TEST(HolzTabellen, SmallLookups) {
  double e90 = -1;
  EXPECT_EQ(Get_Holz_E90(1, 0, &e90), 1);
  EXPECT_EQ(e90, 640000);  // D30 of DIN 1052
  EXPECT_EQ(Get_Holz_E90(4, 0, &e90), 0);
  // Kind 4 returns 0 when a value is requested but 1 when the output pointer is null, so the
  // return code depends on what was asked for.
  EXPECT_EQ(Get_Holz_E90(4, 0, nullptr), 1);
  EXPECT_EQ(Get_Holz_ft90(1, 0), 0.5);
  EXPECT_EQ(Get_Holz_ft90(17, 1), 1.5);
  EXPECT_EQ(Get_Holz_ft90(19, 0), 3.6);
  EXPECT_EQ(Get_Holz_ft90(6, 0), 0);
  {
    // The inner block limits EC5 mode to one check: the same lookup gives 0.5 before it and 0.6
    // inside.
    Ec5Modus ec5;
    EXPECT_EQ(Get_Holz_ft90(1, 0), 0.6);
  }
  EXPECT_NEAR(Get_Baubuche_Druckfaktor(2, 100), 0.982, 1e-12);  // 0.892 + 0.09
  EXPECT_EQ(Get_Baubuche_Druckfaktor(2, 120), 1.0);
  // With first argument 1 the factor gains 1.2 and reaches 1.1784, so it is not capped at 1.
  EXPECT_NEAR(Get_Baubuche_Druckfaktor(1, 100), 0.982 * 1.2, 1e-12);
}

TEST(HolzTabellen, PlateStrengthsByThicknessAndDirection) {
  // OSB 3, plate parallel: 18 up to 10 mm, 16.4 above; at 6 mm only the 5th.
  EXPECT_EQ(Kennwerte(4, 1, 1, 0, 10).f_m, 18000);
  // The step at 10 mm includes its upper end: 10 still gives 18000, and 10.01 already falls to the
  // next value.
  EXPECT_EQ(Kennwerte(4, 1, 1, 0, 10.01).f_m, 16400);
  Werte osb6 = Kennwerte(4, 1, 1, 0, 6);
  EXPECT_EQ(osb6.f_m, -1);
  EXPECT_EQ(osb6.f_5, 10000);
  EXPECT_EQ(Kennwerte(4, 1, 1, 7, 12).f_5, 10000);
  int r = -1;
  // Grade 3 is rejected for kind 4, which shows in the return code, whereas the 6 mm case above
  // shows in the outputs.
  Kennwerte(4, 3, 1, 0, 12, &r);
  EXPECT_EQ(r, 0);
  // Gypsum GKB: 12 mm counts for code 0, not for code 1.
  EXPECT_EQ(Kennwerte(5, 0, 1, 0, 12).f_m, 6500);
  Werte gkb1 = Kennwerte(5, 0, 1, 1, 12);
  EXPECT_EQ(gkb1.f_m, -1);
  EXPECT_EQ(gkb1.f_5, -1);
  EXPECT_EQ(Kennwerte(5, 0, 1, 1, 12.5).f_m, 2000);
  Werte gkf = Kennwerte(5, 1, 1, 0, 15);
  EXPECT_EQ(gkf.f_c, 5500);
  EXPECT_EQ(gkf.f_5, 5500);
  // Particleboard P4 at 30 mm: plate f_c 9.0 = its in-plane f_c.
  EXPECT_EQ(Kennwerte(7, 0, 1, 0, 30).f_c, 9000);
  EXPECT_EQ(Kennwerte(7, 0, 1, 5, 30).f_5, 9000);
  double f_m = -1;
  // At 60 mm the answer depends on the second argument: 0 finds nothing, 2 still succeeds.
  EXPECT_EQ(Get_Spanplatte_Kennwerte(0, 0, &f_m, 60, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(Get_Spanplatte_Kennwerte(0, 2, &f_m, 60, nullptr, nullptr, nullptr, nullptr), 1);
  Kennwerte(7, 0, 1, 0, 60, &r);
  EXPECT_EQ(r, 1) << "the member lookup stays 1 outside the steps";
  // Hardboard: 32 at 3.5 mm, 35 at 4 mm.
  EXPECT_EQ(Kennwerte(8, 0, 1, 0, 3.5).f_m, 32000);
  EXPECT_EQ(Kennwerte(8, 0, 1, 0, 4).f_m, 35000);
  // Plywood F40/30 in-plane perpendicular; Kerto-Q 27-69 across.
  Werte f4030 = Kennwerte(6, 3, 1, 3, 20);
  EXPECT_EQ(f4030.f_v, 9500);
  EXPECT_EQ(Kennwerte(11, 1, 1, 1, 30).f_m, 36000);
  // Beech board Q 40 mm: 24.05 mm strengths of the lower window, 25 mm
  // only f_v and the 5th output.
  EXPECT_EQ(Kennwerte(18, 2, 2, 0, 24.05).f_m, 70000);
  Werte q25 = Kennwerte(18, 2, 1, 0, 25);
  EXPECT_EQ(q25.f_m, -1);
  EXPECT_EQ(q25.f_v, 3800);
  EXPECT_EQ(q25.f_5, 26400);
  // Steico LVL R across the grain in plate bending.
  EXPECT_EQ(Kennwerte(19, 0, 1, 1, 40).f_t, 900);
  Werte fermacell = Kennwerte(9, 2, 1, 5, 15);
  EXPECT_EQ(fermacell.f_c, 8500);
  EXPECT_EQ(fermacell.f_5, -1);
}

TEST(HolzTabellen, PlateStiffnessAndBearing) {
  // These variables are shared by the calls below, so a value can survive from an earlier call.
  // That is why e is set back to -1 before the check that expects it unwritten.
  double e = -1, g = -1, e05 = -1, g05 = -1;
  EXPECT_EQ(Get_Holz_Steifigkeit(9, 0, 4, 12.5, &e, &g, &e05, &g05), 1);
  EXPECT_EQ(e, 3800000);
  EXPECT_EQ(e05, 0) << "Fermacell writes E_05 as 0";
  EXPECT_EQ(g05, -1) << "G_05 is never written for plates";
  EXPECT_EQ(Get_Holz_Steifigkeit(4, 2, 0, 12, &e, &g, &e05, nullptr), 1);
  EXPECT_EQ(e, 6780000);
  // Here E_05 is derived from the mean value: 0.85 * 6780000 = 5763000. The tolerance absorbs
  // rounding in the product.
  EXPECT_NEAR(e05, 0.85 * 6780000, 1e-6);
  e = -1;
  // A return of 1 does not prove that e was written. The strength lookup still accepts 24.05 mm
  // for this board, while the stiffness lookup does not.
  EXPECT_EQ(Get_Holz_Steifigkeit(18, 2, 2, 24.05, &e, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(e, -1) << "the stiffness window ends at 24.01 mm";
  EXPECT_EQ(Get_Holz_Steifigkeit(7, 1, 4, 30, &e, &g, nullptr, nullptr), 1);
  EXPECT_EQ(e, 2600000);
  EXPECT_EQ(g, 100000);
  EXPECT_EQ(Get_Holz_Steifigkeit(6, 6, 0, 12, &e, nullptr, nullptr, nullptr), 0);
  // The last argument alone changes the result, 9000 against 10000 here and 26000 against 4000 for
  // kind 19 below.
  EXPECT_EQ(Get_Holz_fc90(6, 4, 1, 0), 9000);
  EXPECT_EQ(Get_Holz_fc90(6, 4, 1, 1), 10000);
  EXPECT_EQ(Get_Holz_fc90(19, 1, 1, 1), 26000);
  EXPECT_EQ(Get_Holz_fc90(19, 1, 1, 0), 4000);
  EXPECT_EQ(Get_Holz_fc90(18, 2, 1, 0), 26400);
  EXPECT_EQ(Get_Holz_fc90(9, 0, 1, 0), 0);
}

// EN 1995-1-1 Table 3.2 by material and service class.
TEST(HolzBeiwerte, DeformationFactors) {
  struct Fall {
    int kind, grade, nkl;
    double kdef;
  } const faelle[] = {
      {0, 5, 1, 0.6}, {0, 5, 2, 0.8}, {2, 0, 3, 2.0}, {6, 0, 3, 2.5}, {4, 1, 2, 2.25},
      {4, 1, 3, 0},   {9, 0, 1, 0},   {8, 1, 2, 4.0}, {7, 3, 1, 2.25}, {0, 5, 0, 0},
      {0, 5, 4, 0},   {-13, 0, 2, 0.8}, {12, 0, 1, 0},
  };
  // Service classes outside 1 to 3, and combinations without a factor, are expected to write 0 and
  // still return 1. Presetting k to -1 proves that the 0 was really written.
  for (const Fall& f : faelle) {
    double k = -1;
    EXPECT_EQ(Get_Holz_kdef(f.kind, f.grade, f.nkl, &k), 1);
    EXPECT_EQ(k, f.kdef) << f.kind << " " << f.nkl;
  }
  EXPECT_EQ(Get_Holz_kdef(0, 0, 1, nullptr), 1);
  // Created after the loop so that the rows above run without a parameter set. Kind 7, grade 3,
  // class 1 is 2.25 there and 1.5 here.
  Ec5Modus ec5;
  double k = 0;
  Get_Holz_kdef(7, 3, 1, &k);
  EXPECT_EQ(k, 1.5) << "P7 in EN 1995 mode";
}

TEST(HolzBeiwerte, SeriesAndLvlFactors) {
  EXPECT_EQ(Get_Serie_kmod_Gurt(2, 2), 0.8);
  EXPECT_EQ(Get_Serie_kmod_Gurt_2(3, 2), 0.0);
  EXPECT_EQ(Get_Serie_kmod_Steg(1, 5), 0.975);
  EXPECT_EQ(Get_Serie_kmod_Steg(2, 6), 1.1);
  EXPECT_EQ(Get_Serie_kmod_Steg(2, 8), 0.0);
  EXPECT_EQ(Get_LVL_kl(3000), 1.0);
  // (3000/500)^0.06 would be about 1.113, so the expected 1.1 is the upper cap. Length 0 is
  // expected to end at the same cap.
  EXPECT_EQ(Get_LVL_kl(500), 1.1);
  EXPECT_NEAR(Get_LVL_kl(6000), std::pow(0.5, 0.06), 1e-12);  // 0.959
  EXPECT_EQ(Get_LVL_kl(0), 1.1);
}

TEST(HolzBeiwerte, CrackFactorByKind) {
  EXPECT_EQ(Get_kcr_Holzart(0, 5, 0, 0), 1.0) << "DIN 1052 mode";
  {
    // This guard must be gone before na is created further down, because its destructor clears the
    // active set.
    Ec5Modus ec5;
    EXPECT_EQ(Get_kcr_Holzart(0, 5, 0, 0), 0.67);
    EXPECT_EQ(Get_kcr_Holzart(6, 0, 0, 0), 1.0);
  }
  // The set's variant picks the rule, never its crack-factor switch (set
  // against each expectation); its two factors 0.6 and 0.8 differ from the
  // fixed ones so the source shows.
  struct Fall {
    int variant, crack_rule, kind, grade;
    double h, kcr;
  } const faelle[] = {
      // variant 2: hardwood the set's solid factor, C24 (f_v,k 4.0) 2.0/4.0,
      // glulam 2.5/3.5, LVL at h 600 (f_v,k 4.5) 2.5/4.5, others the set's other
      {2, 1, 1, 0, 0, 0.6},   {2, 1, 0, 5, 0, 0.5},        {2, 1, 2, 2, 0, 2.5 / 3.5},
      {2, 1, 3, 0, 0, 2.5 / 3.5}, {2, 1, 17, 0, 600, 2.5 / 4.5}, {2, 1, 6, 0, 0, 0.8},
      {2, 1, 19, 0, 0, 0.8},  {2, 1, -11, 0, 0, 0.8},
      // no shear strength: the set's solid factor instead of infinity
      {2, 1, 0, 12, 0, 0.6},  {2, 1, -10, 0, 0, 0.6},      {2, 1, 17, 0, 0, 0.6},
      // any other variant: solid factor for timber kinds, other factor else
      {0, 2, 0, 5, 0, 0.6},   {1, 2, 1, 0, 0, 0.6},        {0, 2, 2, 2, 0, 0.6},
      {0, 2, 3, 0, 0, 0.6},   {0, 2, 17, 0, 600, 0.6},     {0, 2, -10, 0, 0, 0.6},
      {1, 2, 6, 0, 0, 0.8},   {0, 2, 19, 0, 0, 0.8},
  };
  // One guard serves all rows. The loop edits na.set in place, so the lookup has to see each
  // change through the installed pointer.
  Ec5Modus na;
  na.set.kcr_solid = 0.6;
  na.set.kcr_other = 0.8;
  for (const Fall& f : faelle) {
    na.set.variant = f.variant;
    na.set.crack_rule = f.crack_rule;
    // Example: variant 2, glulam, gives 2.5/3.5 = 0.714, while variant 0 with the same kind and
    // grade gives the set's 0.6.
    EXPECT_DOUBLE_EQ(Get_kcr_Holzart(f.kind, f.grade, 0, f.h), f.kcr)
        << "variant " << f.variant << ", kind " << f.kind << ", grade " << f.grade;
  }
}

}  // namespace holzplatten_test
