#include "Wendrat/abstaende.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "Wendrat/holzmodus.h"
#include "nad/nadec5.h"

namespace abstaende_test {

constexpr double kGrad = 3.14159265358979323846 / 180;

using Werte = std::array<double, 6>;  // a1, a2, a3,t, a3,c, a4,t, a4,c

struct Fall {
  const char* name;
  bool ec5;
  int art, vorgebohrt, passbolzen, material;
  double rho, d, db, alpha;  // alpha in degrees
  int satz;
  Werte a;
};

class Abstaende : public ::testing::Test {
 protected:
  void Pruefe(const Fall& f) {
    Set_Aktiver_EC5_Parametersatz(f.ec5 ? &nad_ : nullptr);
    Werte a{};
    EXPECT_EQ(Get_Mindestabstaende(f.art, f.vorgebohrt, f.passbolzen, 0, 0, f.material, f.rho, f.d,
                                   f.db, f.alpha * kGrad, 0, 0, 0, &a[0], &a[1], &a[2], &a[3],
                                   &a[4], &a[5]),
              f.satz)
        << f.name;
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(a[i], f.a[i], 0.005) << f.name << " value " << i;
  }
  EC5_Params nad_;
};

// EN 1995-1-1 Table 8.2 (nails, ρ <= 420, d < 5, not pre-drilled):
// a1 = (5 + 5 |cos α|) d, a2 = 5 d, a3,t = (10 + 5 cos α) d, a3,c = 10 d,
// a4,t = (5 + 2 sin α) d, a4,c = 5 d. Table 8.4 (bolts): a1 = (4 + |cos α|) d,
// a2 = 4 d, a3,t = max(7 d, 80), a3,c = 4 d at α = 0, a4,t = max((2 + 2 sin α) d,
// 3 d), a4,c = 3 d. Table 8.5 (dowels): a1 = (3 + 2 |cos α|) d, a2 = 3 d,
// a3,t = max(7 d, 80), a3,c = 3 d, a4,t = max((2 + 2 sin α) d, 3 d), a4,c = 3 d.
TEST_F(Abstaende, TablesOfTheCode) {
  const Fall faelle[] = {
      {"nail d 4, EC5", true, 0, 0, 0, 0, 350, 4, 4, 0, 2, {40, 20, 60, 40, 20, 20}},
      {"nail d 4, DIN 1052", false, 0, 0, 0, 0, 350, 4, 4, 0, 10, {40, 20, 48, 28, 20, 20}},
      {"bolt d 12", true, 30, 0, 0, 0, 350, 12, 12, 0, 4, {60, 48, 84, 48, 36, 36}},
      {"dowel d 12", true, 29, 0, 0, 0, 350, 12, 12, 0, 5, {60, 36, 84, 36, 36, 36}},
      {"fitted bolt takes the dowel rules", true, 30, 0, 1, 0, 350, 12, 12, 0, 5,
       {60, 36, 84, 36, 36, 36}},
      // (1 + 6 sin 120°) 12 = 74.354; a1 (4 + 0.5) 12; a4,t (2 + 2 · 0.866) 12.
      {"bolt at 120°", true, 30, 0, 0, 0, 350, 12, 12, 120, 4, {54, 48, 84, 74.354, 44.785, 36}},
      // (1 + 6 sin 45°) 12 = 62.912.
      {"bolt at 45°", true, 30, 0, 0, 0, 350, 12, 12, 45, 4,
       {12 * (4 + std::cos(45 * kGrad)), 48, 84, 62.912, 24 * (1 + std::sin(45 * kGrad)), 36}},
      // a4,t takes the signed sine: max(24 (1 - 0.866), 36).
      {"bolt at 240°", true, 30, 0, 0, 0, 350, 12, 12, 240, 4, {54, 48, 84, 12 * (1 + 6 * 0.866025), 36, 36}},
      // Screws of 8 mm take the bolt rules, of 6 mm the pre-drilled nail
      // rules (Table 8.2, pre-drilled: (4 + |cos α|) d, (3 + |sin α|) d,
      // (7 + 5 cos α) d, 7 d, (3 + 4 sin α) d for d >= 5, 3 d).
      {"screw d 8", true, 5, 0, 0, 0, 350, 8, 8, 0, 4, {40, 32, 80, 32, 24, 24}},
      {"screw d 6", true, 5, 0, 0, 0, 350, 6, 6, 0, 2, {30, 18, 72, 42, 18, 18}},
      // ρ > 420: (7 + 8 |cos α|) d, 7 d, (15 + 5 cos α) d, 15 d, (7 + 2 sin α) d, 7 d.
      {"nail d 3, rho 450", true, 0, 0, 0, 0, 450, 3, 3, 0, 2, {45, 21, 60, 45, 21, 21}},
      // Beside a steel plate a1 and a2 take 0.7 (EN 1995-1-1 8.3.1.4).
      {"nail d 4 beside a plate", true, 0, 0, 0, 12, 350, 4, 4, 0, 2, {28, 14, 60, 40, 20, 20}},
      // In DIN 1052 a1 beside a plate is halved, at least 5 d.
      {"nail d 4 beside a plate, DIN", false, 0, 0, 0, 12, 350, 4, 4, 0, 10,
       {20, 20, 48, 28, 20, 20}},
      // Wood-based members take 0.85 on a1 and a2.
      {"nail d 4 in plywood", true, 0, 0, 0, 6, 350, 4, 4, 0, 2, {34, 17, 60, 40, 20, 20}},
      // Ring connector A1 d_c 65 with a bolt of 12 at α 0 (Table 8.7):
      // a1 = max(2 d_c, 60), a2 = max(1.2 d_c, 48), a3,t = max(2 d_c, 84),
      // a3,c = max(1.2 d_c, 48), a4,t = max(0.6 d_c, 36), a4,c = max(0.6 d_c, 36).
      {"ring connector", true, 25, 0, 0, 0, 350, 65, 12, 0, 7, {130, 78, 130, 78, 39, 39}},
      {"toothed plate C1, DIN", false, 26, 0, 0, 0, 350, 65, 12, 0, 20,
       {97.5, 78, 97.5, 78, 39, 39}},
      {"not a fastener", true, 47, 0, 0, 0, 350, 4, 4, 0, 0, {0, 0, 0, 0, 0, 0}},
  };
  for (const Fall& f : faelle) Pruefe(f);
}

TEST_F(Abstaende, KertoMembers) {
  const Fall faelle[] = {
      // Kerto-S bolts: (4 + 3 c) d, 4 d, max(7 d, 105), 4 d, max(2 d (1 + s), 3 d), 3 d.
      {"bolt in Kerto-S", true, 30, 0, 0, 10, 480, 12, 12, 0, 4, {84, 48, 105, 48, 36, 36}},
      {"bolt in Kerto-Q, DIN", false, 30, 0, 0, 11, 480, 12, 12, 0, 9, {48, 48, 60, 48, 36, 36}},
      {"dowel in Kerto-Q", true, 29, 0, 0, 11, 480, 12, 12, 0, 4, {48, 36, 60, 36, 36, 36}},
      // Nails d < 5 in Kerto-S: 5 d (1 + c), 5 d, (10 + 5 c) d, 10 d, (5 + 2 |s|) d, 5 d.
      {"nail in Kerto-S", true, 0, 0, 0, 10, 480, 4, 4, 0, 2, {40, 20, 60, 40, 20, 20}},
      // The approval's special nail of 4.5 mm counts as 4 mm.
      {"kind 46 d 4.5 in Kerto-Q", false, 46, 0, 0, 11, 480, 4.5, 4.5, 0, 10,
       {28, 20, 28, 20, 12, 12}},
  };
  for (const Fall& f : faelle) Pruefe(f);
  // The user screw of 5 mm has no Kerto rule and leaves the results alone.
  double a1 = -1;
  EXPECT_EQ(Get_Mindestabstaende(44, 0, 0, 0, 0, 10, 480, 5, 5, 0, 0, 0, 0, &a1, nullptr, nullptr,
                                 nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(a1, -1);
}

// Staples: crown at 45° to the grain, EC5: a1 = (10 + 5 c) d, a2 = 15 d,
// a3,t = (15 + 5 c) d, a3,c = 15 d, a4,t = (15 + 5 |s|) d, a4,c = 10 d
// (Table 8.3); DIN 1052: a2 = (5 + 10 sin β) d, a4,t = (10 + 5 |s|) d,
// a4,c = 5 d (1 + sin β).
TEST_F(Abstaende, Staples) {
  double a[6];
  Set_Aktiver_EC5_Parametersatz(&nad_);
  EXPECT_EQ(Get_Mindestabstaende(1, 0, 0, 0, 0, 0, 350, 1.5, 1.5, 0, 45 * kGrad, 0, 0, &a[0],
                                 &a[1], &a[2], &a[3], &a[4], &a[5]),
            3);
  const Werte ec5{22.5, 22.5, 30, 22.5, 22.5, 15};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(a[i], ec5[i], 1e-9) << i;
  Set_Aktiver_EC5_Parametersatz(nullptr);
  EXPECT_EQ(Get_Mindestabstaende(1, 0, 0, 0, 0, 0, 350, 1.5, 1.5, 0, 20 * kGrad, 0, 0, &a[0],
                                 &a[1], &a[2], &a[3], &a[4], &a[5]),
            13);
  const double sb = std::sin(20 * kGrad);
  const Werte din{30, 15, 30, 22.5, 15, 7.5 * (1 + sb)};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(a[i], din[i], 1e-9) << i;
}

// The user screw of kind 44: rule 1 a1 5 d, a2 (3 + |s|) d, a3 12 d, a4,t
// (3 + 4 s) d, a4,c 3 d; rule 2 of the second function a2 2.5 d, a3,c 5 d.
TEST_F(Abstaende, UserScrews) {
  Schraube_Benutzer s;
  Init_Schraube_Benutzer(44, &s);
  double a[6] = {};
  EXPECT_EQ(Get_Mindestabstaende_Nutzerschraube(s, 0, 0, 0, &a[0], &a[1], &a[2], &a[3], &a[4],
                                                &a[5]),
            0)
      << "rule 0 is no rule";
  s.abstandsregel = 2;
  EXPECT_EQ(Get_Mindestabstaende_Nutzerschraube(s, 0, 0, 90 * kGrad, &a[0], &a[1], &a[2], &a[3],
                                                &a[4], &a[5]),
            1);
  const Werte eins{40, 32, 96, 96, 56, 24};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(a[i], eins[i], 1e-9) << i;
  EXPECT_EQ(Get_Mindestabstaende_Nutzerschraube_2(s, 0, 0, 0, &a[0], &a[1], &a[2], &a[3], &a[4],
                                                  &a[5]),
            1);
  const Werte zwei{40, 20, 96, 40, 24, 24};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(a[i], zwei[i], 1e-9) << i;
  EXPECT_EQ(Get_Mindestabstaende_Nutzerschraube(s, 1, 0, 0, &a[0], &a[1], &a[2], &a[3], &a[4],
                                                &a[5]),
            0)
      << "pre-drilled";
  EXPECT_EQ(Get_Mindestabstaende_Nutzerschraube(s, 0, 4, 0, &a[0], &a[1], &a[2], &a[3], &a[4],
                                                &a[5]),
            0)
      << "OSB";
}

}  // namespace
