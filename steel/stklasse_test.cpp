#include "steel/stklasse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "nad/nadec3.h"
#include "platform/testing/test_files.h"
#include "steel/stglue.h"
#include "steel/stmaterial.h"
#include "steel/stwerte.h"

namespace stklasse_test {

// IPE300 of EN 10365 as a rolled parametric section (the table's values).
Querschnittsbeschreibung IPE300(int grade) {
  Get_Profil_Datenbank_Status(nullptr);
  Querschnittsbeschreibung d;
  Init_Querschnittsbeschreibung(&d);
  Clear_Stahlparameter(&d.material);
  d.material.index = grade;
  d.shape = kQfI, d.rolled = 1;
  d.h = 300, d.tw = 7.1, d.bo = d.bu = 150, d.to = d.tu = 10.7, d.r = 15;
  EXPECT_EQ(Check_Querschnittsbeschreibung(&d, nullptr, 0, ""), 0);
  return d;
}

// EN 1993-1-1 Table 5.2 by hand, IPE300: flanges c/t = 56.45/10.7 = 5.28,
// web c/t = 248.6/7.1 = 35.01; σ = 10⁶/5381.2 = 185.83 N/mm².
TEST(Querschnittsklasse, IPE300ByHand) {
  Querschnittsbeschreibung d = IPE300(0);
  int top = -1, bottom = -1, web = -1;
  double U = -1;
  // S235, N 1000 kN: flanges 1 (≤ 9ε), web 2 (35.01 > 33ε, ≤ 38ε).
  EXPECT_EQ(Calc_Querschnittsklasse(&d, 1e6, 0, 0, 1.0, &top, &bottom, &web, 0, &U, nullptr, 0, nullptr), 2);
  EXPECT_EQ(top, 1);
  EXPECT_EQ(bottom, 1);
  EXPECT_EQ(web, 2);
  // My 100 kNm alone: the web in bending (≤ 72ε), the compressed flange 1.
  EXPECT_EQ(Calc_Querschnittsklasse(&d, 0, 1e8, 0, 1.0, &top, &bottom, &web, 0, &U, nullptr, 0, nullptr), 1);
  EXPECT_EQ(web, 1);
  EXPECT_EQ(top + bottom, 1);
  // S355, N 1000 kN: web 35.01/0.8136 = 43.04 > 42, but the low stress
  // raises the limit by √(355/185.83) = 1.38 to 58.05 (5.5.2(9)): class 3.
  Querschnittsbeschreibung e = IPE300(2);
  const std::string out = testing_files::Written([&](FILE* f) {
    EXPECT_EQ(Calc_Querschnittsklasse(&e, 1e6, 0, 0, 1.0, &top, &bottom, &web, 3, &U, f, 2, nullptr), 3);
  });
  EXPECT_EQ(web, 3);
  EXPECT_NE(out.find("╠╬\\com,Ed╬r = 185.83 N/mm²:  max c/t = 1.38 ╬/.╬r 42.00╬/.╬r¥ = 58.05╬/.╬r¥"), std::string::npos)
      << out;
  EXPECT_NE(out.find("Gesamt: Q-Klasse 3"), std::string::npos) << out;
  // Zero forces: class 0 without text.
  EXPECT_EQ(testing_files::Written([&](FILE* f) {
              EXPECT_EQ(Calc_Querschnittsklasse(&d, 0.01, 0.0001, -0.0001, 1.0, &top, &bottom, &web, 3, &U, f, 2, ""), 0);
            }),
            "");
  EXPECT_EQ(U, 0.0);
}

TEST(Querschnittsklasse, PlatesInCompression) {
  struct Case {
    const char* name;
    int kind;
    double c, t, fy, N;
    int cls;
  } cases[] = {
      {"outstand 8", kCtAussen, 80, 10, 235, 0, 1},
      {"outstand 9.5", kCtAussen, 95, 10, 235, 0, 2},
      {"outstand 12", kCtAussen, 120, 10, 235, 0, 3},
      {"outstand 15", kCtAussen, 150, 10, 235, 0, 4},
      // σ = 6.67, k = 35.25, L3 = 14·√35.25 = 83.1
      {"outstand 15 at low stress", kCtAussen, 150, 10, 235, 10000, 3},
      // d/t 80 in S355: 80/0.662 = 120.9 > 90
      {"tube 80", kCtRohr, 80, 1, 355, 0, 4},
      {"no thickness", kCtInnen, 80, 0, 235, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Calc_Ct_Klasse_Druck(c.kind, c.c, c.t, c.fy, c.N, 1.0, nullptr, 0), c.cls) << c.name;
  const std::string out =
      testing_files::Written([](FILE* f) { Calc_Ct_Klasse_Druck(kCtAussen, 150, 10, 235, 10000, 1.0, f, 2); });
  EXPECT_NE(out.find("Q-Klasse 3 für c/t = 15.00 (einseitig gestützt)"), std::string::npos) << out;
  EXPECT_NE(out.find("╠╬\\com,Ed╬r = 6.67 N/mm²"), std::string::npos) << out;
  // Level 1: the class only.
  EXPECT_EQ(testing_files::Written([](FILE* f) { Calc_Ct_Klasse_Druck(kCtAussen, 150, 10, 235, 0, 1.0, f, 1); })
                .find("c/t"),
            std::string::npos);
  EXPECT_EQ(Calc_Ct_Klasse_Steife(150, 10, 235, 0, 1.0, nullptr, 0), 1);
  EXPECT_EQ(Calc_Ct_Klasse_Steife(120, 10, 235, 0, 1.0, nullptr, 0), 0);
}

TEST(Querschnittsklasse, OnePlateByItsStress) {
  double U;
  // Internal part in compression c/t 30: 235 → 1; 355: 36.87 → 2.
  EXPECT_EQ(Calc_Ct_Klasse(kCtInnen, 0, &U, 30, 235, 1, 0, 0, nullptr, 0, ""), 1);
  EXPECT_EQ(Calc_Ct_Klasse(kCtInnen, 0, &U, 30, 355, 1, 0, 0, nullptr, 0, ""), 2);
  // Pure bending: 72, 83, 124.
  EXPECT_EQ(Calc_Ct_Klasse(kCtInnen, 0, &U, 83.5, 235, 0.5, 0, 0, nullptr, 0, ""), 3);
  // Outstand with its free edge compressed and ψ = −1 (α = 0.5):
  // kσ = 0.57 + 0.21 + 0.07 = 0.85, L3 = 21·√0.85 = 19.36.
  // L1 = 9/α = 18, L2 = 20 lie above L3: 19.3 is class 2, 20.5 class 4.
  EXPECT_EQ(Calc_Ct_Klasse(kCtAussen, 0, &U, 19.3, 235, 0.5, 0, 0, nullptr, 0, ""), 2);
  const std::string out = testing_files::Written(
      [&](FILE* f) { EXPECT_EQ(Calc_Ct_Klasse(kCtAussen, 0, &U, 20.5, 235, 0.5, 0, 0, f, 2, "Flansch"), 4); });
  EXPECT_NE(out.find("k╬\\╠╬r = 0.85)) > 19.36"), std::string::npos) << out;
  // Raised class 3 limit: fy 235, σ 100 → ×1.533.
  EXPECT_EQ(Calc_Ct_Klasse(kCtInnen, 3, &U, 42 * 1.53, 235, 1, 100, 1.0, nullptr, 0, ""), 3);
  EXPECT_NEAR(U, 42 * 1.53 / (42 * std::sqrt(2.35)), 1e-9);
  // Tube D/t 60: 2 (50 < 60 ≤ 70); a utilisation of 1.0005 is 1.
  EXPECT_EQ(Calc_Ct_Klasse(kCtRohr, 0, &U, 60, 235, 1, 0, 0, nullptr, 0, ""), 2);
  EXPECT_EQ(Calc_Ct_Klasse(kCtInnen, 1, &U, 33 * 1.0005, 235, 1, 0, 0, nullptr, 0, ""), 2);
  EXPECT_EQ(U, 1.0);
  EXPECT_EQ(Calc_Ct_Klasse(kCtInnen, 0, &U, 30, 235, 0.005, 0, 0, nullptr, 0, ""), 0);
}

TEST(Querschnittsklasse, BucklingNotes) {
  EC3_Params* nad = Get_NAD_EC3();
  ASSERT_NE(nad, nullptr);
  const double saved = nad->ec3_8.eta;
  nad->ec3_8.eta = 1.2;  // limit 72/1.2 = 60 for S235
  EXPECT_EQ(Write_Schubbeulen(60.0005, 1, 235, nullptr, 0), 0);
  EXPECT_EQ(Write_Schubbeulen(60.01, 1, 235, nullptr, 0), 1);
  EXPECT_EQ(Write_Schubbeulen(10, 1, 0, nullptr, 0), 1);  // no fy: limit 0
  nad->ec3_8.eta = saved;
  Querschnittsbeschreibung e = IPE300(2);
  EXPECT_EQ(Write_Plattenbeulen_Profil(&e, -1, 1e6, 0, 0, 1.0, nullptr, 2), 0);
  const std::string out = testing_files::Written([&](FILE* f) { EXPECT_EQ(Write_Plattenbeulen_Profil(&e, 0, 1e6, 0, 0, 1.0, f, 1), 0); });
  EXPECT_NE(out.find("Plattenbeulen: Q-Klasse des Profils 3 ¾ 3"), std::string::npos) << out;
  EXPECT_EQ(Write_Plattenbeulen_Profil(&e, 1, 1e6, 0, 0, 1.0, nullptr, 0), 1);
  // The web plate alone without the raised limit: class 4.
  EXPECT_EQ(Write_Plattenbeulen_Stegblech(&e, 0, 1e6, 0, 0, 1.0, nullptr, 0), 1);
  EXPECT_EQ(Write_Plattenbeulen_Stegblech(&e, 0, 0, 0, 0, 1.0, nullptr, 0), 0);
}

}  // namespace stklasse_test
