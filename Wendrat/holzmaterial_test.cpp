/*
 * Checks the material lookups against values worked out by hand, in both code modes. Setting a
 * parameter set selects EC5 mode and a null pointer selects DIN 1052 mode, so the order of these
 * calls within a test decides which table is expected. Outputs usually start at -1, a value that
 * no lookup writes, which lets a test tell an untouched output from a written one. Larger groups
 * of cases run through local tables of inputs and expected results.
 */
#include "Wendrat/holzmaterial.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Wendrat/holzmodus.h"
#include "nad/nadec5.h"

namespace holzmaterial_test {

// A field still at -1 after the call was not written by the lookup.
struct Festigkeiten {
  double f_m = -1, f_t = -1, f_c = -1, f_v = -1, f_c90 = -1, k_h = -1;
};

// Fails the running test unless the lookup returns 1, so it suits only known materials. k_h is
// requested only on demand, because asking for it also scales f_m and f_t.
Festigkeiten Kennwerte(int kind, int grade, int sc, int richtung, double b, double h,
                       bool mit_kh = false) {
  Festigkeiten f;
  EXPECT_EQ(Get_Holz_Kennwerte(kind, grade, sc, richtung, b, h, &f.f_m, &f.f_t, &f.f_c, &f.f_v,
                               &f.f_c90, mit_kh ? &f.k_h : nullptr),
            1);
  return f;
}

// C24 (S10): DIN 1052 f_t,0,k 14 and f_v,k 2, EN 338 f_t,0,k 14.5 and
// f_v,k 4 N/mm²; the lookups answer in kN/m².
TEST(HolzMaterial, SoftwoodByCodeMode) {
  // Index 5 is C24 in both softwood tables, so the same call can be repeated after the mode switch
  // below.
  Festigkeiten din = Kennwerte(0, 5, 1, 6, 100, 200);
  EXPECT_EQ(din.f_m, 24000);
  EXPECT_EQ(din.f_v, 2000);
  EXPECT_EQ(din.f_c90, 2500);
  EXPECT_EQ(din.f_t, 14000);
  EXPECT_EQ(din.f_c, 21000);
  Festigkeiten quer = Kennwerte(0, 5, 1, 7, 100, 200);
  EXPECT_EQ(quer.f_t, 400);
  EXPECT_EQ(quer.f_c, 2500);
  Festigkeiten platte = Kennwerte(0, 5, 1, 3, 100, 200);
  EXPECT_EQ(platte.f_t, -1) << "directions 0 to 5 leave f_t and f_c alone";

  EC5_Params nad;
  // From here on the EC5 table answers: f_v doubles from 2000 to 4000 and f_t rises from 14000 to
  // 14500.
  Set_Aktiver_EC5_Parametersatz(&nad);
  Festigkeiten ec5 = Kennwerte(0, 5, 1, 6, 100, 200);
  EXPECT_EQ(ec5.f_v, 4000);
  EXPECT_EQ(ec5.f_t, 14500);
}

// k_h = min((150 / h)^0.2, 1.3) for solid timber in EC5 mode up to 150 mm,
// min((600 / h)^e, 1.1) for glulam below 600 mm (e 0.1 EC5, 0.14 DIN).
TEST(HolzMaterial, SizeFactorMultipliesBendingAndTension) {
  EC5_Params nad;
  Set_Aktiver_EC5_Parametersatz(&nad);
  // The larger of the two dimensions counts, so 100 and not the depth of 50 enters the factor: 150
  // / 100 = 1.5.
  Festigkeiten f = Kennwerte(0, 5, 1, 6, 100, 50, true);
  const double kh = std::pow(1.5, 0.2);  // 1.0845
  EXPECT_NEAR(f.k_h, kh, 1e-12);
  EXPECT_NEAR(f.f_m, 24000 * kh, 1e-9);
  EXPECT_NEAR(f.f_t, 14500 * kh, 1e-9);
  EXPECT_EQ(f.f_c, 21000) << "compression keeps its value";
  EXPECT_EQ(Kennwerte(0, 5, 1, 6, 100, 160, true).k_h, -1) << "deeper than 150 mm";

  EXPECT_NEAR(Kennwerte(2, 2, 1, 6, 100, 300, true).k_h, std::pow(2.0, 0.1), 1e-12);  // 1.0718
  // The limit of 600 mm is exclusive, so nothing is written at exactly that depth.
  EXPECT_EQ(Kennwerte(2, 2, 1, 6, 100, 600, true).k_h, -1);
  Set_Aktiver_EC5_Parametersatz(nullptr);
  // An exact comparison works here because the cap returns the constant 1.1 itself and not a
  // computed power.
  EXPECT_EQ(Kennwerte(2, 2, 1, 6, 100, 300, true).k_h, 1.1) << "2^0.14 = 1.102 is capped";
  EXPECT_EQ(Kennwerte(0, 5, 1, 6, 100, 50, true).k_h, -1) << "no size factor of solid timber";
}

// Grade 6 lies just past the six DIN hardwood rows but is D60 among the eight EC5 rows, so the
// same call fails first and succeeds after the switch.
TEST(HolzMaterial, GradeBoundsFollowTheCodeMode) {
  double f_m = -1;
  EXPECT_EQ(
      Get_Holz_Kennwerte(1, 6, 1, 6, 100, 100, &f_m, nullptr, nullptr, nullptr, nullptr, nullptr),
      0);
  EXPECT_EQ(f_m, -1) << "nothing written";
  EC5_Params nad;
  Set_Aktiver_EC5_Parametersatz(&nad);
  EXPECT_EQ(
      Get_Holz_Kennwerte(1, 6, 1, 6, 100, 100, &f_m, nullptr, nullptr, nullptr, nullptr, nullptr),
      1);
  EXPECT_EQ(f_m, 60000) << "D60";
  // None of these kinds has a strength row or a plate branch, and the parameter set is still
  // active, so the failure does not depend on DIN mode.
  for (int kind : {-12, -13, 12, 14, 15, 16, -10, -999})
    EXPECT_EQ(Get_Holz_Kennwerte(kind, 0, 1, 6, 10, 10, &f_m, nullptr, nullptr, nullptr, nullptr,
                                 nullptr),
              0)
        << kind;
}

// Shear strength of DIN glulam in EC5 mode: EN 1194 (GL24h 2.7), 3.5 under
// the variant 2 of the annex.
TEST(HolzMaterial, GlulamShearStrengthInEc5Mode) {
  double f_v = 0;
  Get_Holz_Kennwerte(3, 0, 1, 6, 100, 100, nullptr, nullptr, nullptr, &f_v, nullptr, nullptr);
  EXPECT_EQ(f_v, 2500);
  EC5_Params nad;
  Set_Aktiver_EC5_Parametersatz(&nad);
  Get_Holz_Kennwerte(3, 0, 1, 6, 100, 100, nullptr, nullptr, nullptr, &f_v, nullptr, nullptr);
  EXPECT_EQ(f_v, 2700);
  // The set is changed in place without being activated again, so this also checks that the
  // variant is read at the time of the call.
  nad.variant = 2;
  Get_Holz_Kennwerte(3, 0, 1, 6, 100, 100, nullptr, nullptr, nullptr, &f_v, nullptr, nullptr);
  EXPECT_EQ(f_v, 3500);
}

// Beech LVL: f_m = 75 (600 / h)^0.1, f_v = 4.5 (600 / h)^0.13 without caps;
// compression 59.4 / 14.8 N/mm² in service class 1, else 49.5 / 12.3.
TEST(HolzMaterial, BeechLvlByDepthAndServiceClass) {
  // A depth above 600 mm makes the ratio 0.75 and all three factors less than 1, which shows that
  // there is no lower limit of 1.
  Festigkeiten sk1 = Kennwerte(17, 0, 1, 6, 100, 800, true);
  EXPECT_NEAR(sk1.f_m, 75 * std::pow(0.75, 0.1) * 1000, 1e-9);
  EXPECT_NEAR(sk1.f_v, 4.5 * std::pow(0.75, 0.13) * 1000, 1e-9);
  EXPECT_NEAR(sk1.k_h, std::pow(0.75, 0.13), 1e-12);
  EXPECT_EQ(sk1.f_c, 59400);
  EXPECT_EQ(sk1.f_c90, 14800);
  Festigkeiten sk2 = Kennwerte(17, 0, 2, 6, 100, 800);
  EXPECT_EQ(sk2.f_c, 49500);
  EXPECT_EQ(sk2.f_c90, 12300);
  // Across the grain with H = 200: k = 0.892 + 0.0009 H = 1.072.
  Festigkeiten quer = Kennwerte(17, 1, 2, 7, 200, 100);
  // The larger dimension is b = 200 here, so 600 / 200 = 3 is the base for tension, although h is
  // only 100.
  EXPECT_NEAR(quer.f_c, 1.072 * 49500, 1e-9);
  EXPECT_NEAR(quer.f_t, 1.5 * std::pow(3.0, 0.1) * 1000, 1e-9);
}

TEST(HolzMaterial, Densities) {
  Holz_Benutzermaterial benutzer;
  benutzer.rho_k = 412;
  // An expected rho of -1 belongs to a failed lookup and means that the output was left alone. The
  // particleboard case of 60 mm differs: it succeeds and writes 0.
  struct Fall {
    const char* name;
    int kind, grade;
    double t;
    const Holz_Benutzermaterial* user;
    int ergebnis;
    double rho;
  } faelle[] = {
      {"C27 DIN 1052", 0, 6, 0, nullptr, 1, 370},
      {"D70", 1, 5, 0, nullptr, 1, 900},
      {"GL24c", 2, 9, 0, nullptr, 1, 365},
      {"GL36h", 3, 6, 0, nullptr, 1, 450},
      {"GL75", 17, 1, 0, nullptr, 1, 730},
      {"OSB 4", 4, 2, 0, nullptr, 1, 550},
      {"OSB grade 3", 4, 3, 0, nullptr, 0, -1},
      {"GKF", 5, 1, 0, nullptr, 1, 800},
      {"F40/30", 6, 3, 0, nullptr, 1, 600},
      {"particleboard 15 mm", 7, 0, 15, nullptr, 1, 600},
      {"particleboard 13 mm", 7, 0, 13, nullptr, 1, 650},
      {"particleboard 60 mm", 7, 0, 60, nullptr, 1, 0},
      {"hardboard 3.5 mm", 8, 0, 3.5, nullptr, 1, 800},
      {"hardboard 4 mm", 8, 0, 4, nullptr, 1, 850},
      {"medium board 12 mm", 8, 1, 12, nullptr, 1, 600},
      {"Fermacell", 9, 4, 0, nullptr, 1, 1150},
      {"Kerto-Q", 11, 1, 0, nullptr, 1, 480},
      {"Steico Joist", -13, 17, 0, nullptr, 1, 480},
      {"steel sheet", 12, 99, 0, nullptr, 1, 78500},
      {"aluminium sheet", 16, -5, 0, nullptr, 1, 27000},
      {"user kind 14", 14, 0, 0, &benutzer, 1, 412},
      {"user grade", 0, -999, 0, &benutzer, 1, 412},
      {"user without record", -999, 0, 0, nullptr, 0, -1},
      {"veneer lumber", 13, 0, 0, nullptr, 0, -1},
      {"no name", -10, 0, 0, nullptr, 0, -1},
      {"none", 15, 0, 0, nullptr, 0, -1},
  };
  for (const Fall& f : faelle) {
    // Reset for each case, so that a value from the previous one cannot pass as a result.
    double rho = -1;
    EXPECT_EQ(Get_Holz_Rohdichte(f.kind, f.grade, f.t, &rho, f.user), f.ergebnis) << f.name;
    EXPECT_EQ(rho, f.rho) << f.name;
  }
  // C27 is one of the softwood grades whose density differs between the codes: 370 in the DIN
  // table above, 360 here.
  EC5_Params nad;
  Set_Aktiver_EC5_Parametersatz(&nad);
  double rho = 0;
  Get_Holz_Rohdichte(0, 6, 0, &rho, nullptr);
  EXPECT_EQ(rho, 360) << "C27 EN 338";
}

// E_05 and G_05 as 2/3 or 5/6 of the means (times 1000 for kN/m²).
TEST(HolzMaterial, Stiffness) {
  // Moduli are given in N/mm² as in the tables and multiplied by 1000 in the checks. The four
  // kinds cover each combination of 2/3 and 5/6 that the lookup uses for E and G.
  struct Fall {
    int kind, grade;
    double e, g, e05, g05;
  } faelle[] = {
      {0, 0, 7000, 440, 7000 * 2.0 / 3, 440 * 2.0 / 3},
      {1, 0, 10000, 600, 10000 * 5.0 / 6, 600 * 2.0 / 3},
      {2, 2, 11500, 650, 11500 * 5.0 / 6, 650 * 5.0 / 6},
      {17, 0, 168000, 850, 168000 * 5.0 / 6, 850 * 2.0 / 3},
  };
  for (const Fall& f : faelle) {
    double e, g, e05, g05;
    ASSERT_EQ(Get_Holz_Steifigkeit(f.kind, f.grade, 6, 10, &e, &g, &e05, &g05), 1) << f.kind;
    EXPECT_EQ(e, f.e * 1000) << f.kind;
    EXPECT_EQ(g, f.g * 1000) << f.kind;
    EXPECT_NEAR(e05, f.e05 * 1000, 1e-6) << f.kind;
    EXPECT_NEAR(g05, f.g05 * 1000, 1e-6) << f.kind;
  }
  // Fails by its kind even though no output is requested; null outputs alone do not make this
  // lookup succeed.
  EXPECT_EQ(Get_Holz_Steifigkeit(12, 0, 6, 10, nullptr, nullptr, nullptr, nullptr), 0);
}

TEST(HolzMaterial, IJoistProfiles) {
  const Traegerprofil* p = Get_Serie_Profil(-13, 10);  // SJ LVL,HB 60/300
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->b, 60);
  // The web height is the total height of 300 less two flanges of 39, which is 222.
  EXPECT_EQ(p->h_w, 300 - 2 * 39);
  // Index 18 for kind -13 and index 8 for kind -12 are the first ones past the end of their lists.
  EXPECT_EQ(Get_Serie_Profil(-13, 18), nullptr);
  EXPECT_EQ(Get_Serie_Profil(-12, 8), nullptr);
  EXPECT_EQ(Get_Serie_Profil(-12, 7)->h_w, 222);
  EXPECT_EQ(Get_Serie_Profil(0, 0), nullptr);
  EXPECT_EQ(Get_Serie_Stegdicke(-12), 6);
}

// k_mod of EN 1995-1-1 Table 3.1 by load-duration class 0 (permanent) to 4
// (instantaneous), 5 short and instantaneous together.
TEST(HolzMaterial, ModificationFactors) {
  // The field ec5 selects the mode for each case, and an expected kmod of -1 means that nothing
  // may be written. The case without a service class uses a grade of 9 on purpose: class 0 answers
  // before the grade is examined. The webs in class 3 return 1 with a factor of 0.0, unlike the
  // plates, which return 0.
  struct Fall {
    const char* name;
    bool ec5;
    int kind, grade, nkl, kled, ergebnis;
    double kmod;
  } faelle[] = {
      {"solid timber, class 1, short", false, 0, 5, 1, 3, 1, 0.9},
      {"solid timber, short and instantaneous", false, 0, 5, 1, 5, 1, 1.0},
      {"solid timber, class 3, long", false, 0, 5, 3, 1, 1, 0.55},
      {"no service class", false, 4, 9, 0, 2, 1, 1.0},
      {"OSB 2 in class 2", false, 4, 0, 2, 1, 0, -1},
      {"OSB 3 in class 2, long", false, 4, 1, 2, 1, 1, 0.4},
      {"particleboard, DIN, class 2, KLED 6", false, 7, 0, 2, 6, 0, -1},
      {"particleboard, DIN, class 2, instantaneous", false, 7, 0, 2, 4, 1, 0.8},
      {"particleboard P6, EC5, class 2", true, 7, 2, 2, 2, 1, 0.55},
      {"plasterboard, class 3", false, 5, 0, 3, 2, 0, -1},
      {"I-joist webs, class 3", false, -13, 0, 3, 2, 1, 0.0},
      {"I-joist webs, class 2", false, -13, 0, 2, 4, 1, 0.9},
      {"steel", false, 12, 0, 1, 2, 0, -1},
      {"user material without record", false, 14, 0, 1, 2, 1, 0.2},
      {"load-duration class 8", false, 0, 5, 1, 8, 0, -1},
  };
  EC5_Params nad;
  for (const Fall& f : faelle) {
    Set_Aktiver_EC5_Parametersatz(f.ec5 ? &nad : nullptr);
    double k = -1;
    EXPECT_EQ(Get_Holz_kmod(f.kind, f.grade, f.nkl, f.kled, &k, nullptr), f.ergebnis) << f.name;
    EXPECT_EQ(k, f.kmod) << f.name;
  }
  Holz_Benutzermaterial m;
  // Fills only service class 1, with 0.1 to 0.5 for the load-duration classes 0 to 4.
  for (int i = 0; i < 5; ++i) m.kmod[1][i] = 0.1 * (i + 1);
  double k = 0;
  EXPECT_EQ(Get_Holz_kmod(-999, 0, 1, 5, &k, &m), 1);
  EXPECT_NEAR(k, 0.45, 1e-12) << "mean of 0.4 and 0.5";
  // An ordinary kind with grade -999 must reach the same record as kind -999 does above.
  EXPECT_EQ(Get_Holz_kmod(0, -999, 1, 7, &k, &m), 1);
  EXPECT_NEAR(k, 0.5, 1e-12) << "class 7 takes the instantaneous value of the record";
}

TEST(HolzMaterial, CompressionAcrossTheGrain) {
  EXPECT_EQ(Get_Holz_fc90(0, 5, 1, 1), 2500);
  EXPECT_EQ(Get_Holz_fc90(3, 0, 1, 1), 2700);
  EXPECT_EQ(Get_Holz_fc90(17, 0, 1, 1), 14800);
  EXPECT_EQ(Get_Holz_fc90(17, 0, 2, 1), 12300);
  // Grade 12 is one past the last softwood row; it and the steel sheet both end in 0 instead of a
  // negative value.
  EXPECT_EQ(Get_Holz_fc90(0, 12, 1, 1), 0);
  EXPECT_EQ(Get_Holz_fc90(12, 0, 1, 1), 0);
}

}  // namespace
