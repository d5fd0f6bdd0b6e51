#include "material/brandtab.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace brandtab_test {

// Runs the column formula with its text written to a string.
struct Stuetze {
  double r = 0;
  int klasse = -2;
  std::string text;
};

Stuetze Rechne(double a, double mu_fi, double alpha_cc = 0.85, double l0 = 3.0, int n = 4) {
  char* puffer = nullptr;
  size_t laenge = 0;
  FILE* f = open_memstream(&puffer, &laenge);
  Stuetze s;
  s.r = Calc_Feuerwiderstand_Stuetze(0, 30, 30, a, l0, n, 12, 434.78, 17.0, alpha_cc, mu_fi,
                                     &s.klasse, f, "  ");
  std::fclose(f);
  s.text.assign(puffer, laenge);
  std::free(puffer);
  return s;
}

TEST(Brandtabellen, ColumnFormula) {
  // 30 × 30 cm, d1 4 cm, l0,fi 3 m, As 12 cm², 4 bars, fyd 434.78, fcd 17,
  // αcc 0.85, μfi 0.5 (EN 1992-1-2 (5.7)): ω = 1200·434.78/(90000·17) =
  // 0.341; Rη = 83(1 − 0.5·1.341/(1 + 0.341)) = 41.5; Ra = 1.6·10 = 16; Rl =
  // 9.6·2 = 19.2; Rb = 0.09·300 = 27; Rn = 0; R = 120(103.7/120)^1.8.
  const Stuetze s = Rechne(4.0, 0.5);
  const double omega = 1200 * 434.78 / (90000 * 17.0);
  const double summe = 83 * (1 - 0.5 * (1 + omega) / (1 + omega)) + 16 + 19.2 + 27;
  EXPECT_NEAR(s.r, 120 * std::pow(summe / 120, 1.8), 1e-9);
  EXPECT_NEAR(s.r, 92.27, 0.01);
  EXPECT_EQ(s.klasse, 2);
  for (const char* teil : {"ð = (A╬\\s╬r╬/.╬rf╬\\yd╬r)/(A╬\\c╬r╬/.╬rf╬\\cd╬r) = 0.341 ",
                           "R╬\\┴,fi╬r = 83╬/.╬r(1-ã╬\\fi╬r", ") = 41.50, ║╬\\cc╬r = 0.85\n",
                           "R╬\\a╬r = 1.6╬/.╬r(d╬\\1╬r-30) = 16.00",
                           "R╬\\l╬r = 9.6╬/.╬r(5-l╬\\0,fi╬r) = 19.20", "b' = 27.00",
                           "R╬\\n╬r = 0 für n ¾ 4 Stäbe\n", ")/120)╬/1.8╬r = 92 min\n",
                           "   ê  Feuerwiderstandsklasse  R 90\n",
                           "  ╬HFeuerwiderstandsdauer (EC 2-1-2, 5.3.2(4), Gl. (5.7)):\n"})
    EXPECT_NE(s.text.find(teil), std::string::npos) << teil << "\n" << s.text;

  // The largest level for R 90: 83(1 − μ) + 62.2 = 120·0.75^(1/1.8) gives
  // μ = 0.51716, three decimals 0.517.
  EXPECT_DOUBLE_EQ(Calc_Zul_Ausnutzung_Brand(0, 30, 30, 4.0, 3.0, 4, 12, 434.78, 17.0, 0.85, 2),
                   0.517);
  EXPECT_DOUBLE_EQ(Calc_Zul_Ausnutzung_Brand(0, 30, 30, 4.0, 3.0, 4, 12, 434.78, 17.0, 0.85, 6),
                   0.7);
  EXPECT_DOUBLE_EQ(Calc_Zul_Ausnutzung_Brand(0, 30, 30, 4.0, 3.0, 4, 12, 434.78, 17.0, 0.85, -1),
                   0.72);
  // R 240 needs a sum of 218: out of reach of this column at any level.
  EXPECT_EQ(Calc_Zul_Ausnutzung_Brand(0, 30, 30, 4.0, 3.0, 4, 12, 434.78, 17.0, 0.85, 5), -1.0);
}

TEST(Brandtabellen, ColumnFormulaRefusals) {
  struct Fall {
    const char* name;
    double a, mu, alpha_cc, l0;
    const char* text;
  } faelle[] = {
      {"d1 below 25 mm", 2.4, 0.5, 0.85, 3.0, "  ╬HFehler:╬r d╬\\1╬r < 25 mm !!\n"},
      {"l0,fi above 6 m", 4.0, 0.5, 0.85, 6.5, "  ╬HFehler:╬r l╬\\0,fi╬r > 6 m !!\n"},
      {"mu above 1", 4.0, 1.2, 0.85, 3.0, "  ╬HFehler:╬r ã╬\\fi╬r > 1 !!\n"},
      // αcc 1, μfi 1, ω 0.341: Rη = 83(1 − 1.341/1.191) = −10.45; a 25 mm:
      // Ra = −8; l0,fi 6 m: Rl = −9.6; Rb 27: the sum −1.05 is negative and
      // (5.7) gives nothing (not the power of a negative number).
      {"negative sum", 2.5, 1.0, 1.0, 6.0, "  ╬HFehler:╬r R < 30 min !!\n"},
  };
  for (const Fall& f : faelle) {
    const Stuetze s = Rechne(f.a, f.mu, f.alpha_cc, f.l0);
    EXPECT_EQ(s.r, -1.0) << f.name;
    EXPECT_EQ(s.klasse, -1) << f.name;
    EXPECT_NE(s.text.find(f.text), std::string::npos) << f.name << "\n" << s.text;
  }
  // As above 4 % of Ac: 40 cm² > 0.04·900 cm².
  int klasse = 0;
  EXPECT_EQ(Calc_Feuerwiderstand_Stuetze(0, 30, 30, 4, 3, 4, 40, 434.78, 17, 0.85, 0.5, &klasse,
                                         nullptr, nullptr),
            -1.0);
  EXPECT_EQ(klasse, -1);
}

TEST(Brandtabellen, TableValues) {
  double b[6], a[6];
  struct Fall {
    const char* name;
    int variante, code;
    double mu, l0;
    int staebe;
    double b[6], a[6];
  } faelle[] = {
      // EN 1992-1-2 Table 5.2a, μfi 0.5: narrower and wider combinations;
      // with 4 bars the cells for 8 bars or more are unavailable.
      {"521 8 bars", 0, 521, 0.5, 3.0, 8, {200, 200, 300, 350, 350, 450}, {25, 36, 45, 45, 63, 75}},
      {"521 4 bars", 0, 521, 0.5, 3.0, 4, {200, 200, 300, 1000, 1000, 1000},
       {25, 36, 45, 1000, 1000, 1000}},
      {"522", 0, 522, 0.5, 3.0, 4, {200, 300, 400, 450, 350, 450}, {25, 31, 38, 40, 63, 75}},
      {"521 0.2", 0, 521, 0.1, 3.0, 8, {200, 200, 200, 250, 350, 350}, {25, 25, 31, 40, 45, 61}},
      // Table 5.2a μfi 0.7 and its "–" cell at R 240.
      {"522 0.7", 0, 522, 0.7, 3.0, 8, {300, 350, 450, 450, 450, 1000}, {27, 40, 40, 51, 70, 1000}},
      // Halfway between 0.2 and 0.5 (μ 0.35), code 522, R 60: 200/25 and
      // 300/31 give 250/28.
      {"522 0.35", 0, 522, 0.35, 3.0, 8, {200, 250, 350, 400, 350, 400}, {25, 28, 31.5, 37.5, 54, 68}},
      // Table 5.4 walls, μfi 0.35, one and two sides; 0.7 two sides.
      {"541", 0, 541, 0.2, 0, 0, {100, 110, 120, 150, 180, 230}, {10, 10, 20, 25, 40, 55}},
      {"542 0.7", 0, 542, 0.7, 0, 0, {120, 140, 170, 220, 270, 350}, {10, 10, 25, 35, 55, 60}},
      // Tables 5.8, 5.9 and the DIN 4102-22 rows given.
      {"58", 0, 58, 0.9, 0, 0, {60, 80, 100, 120, 150, 175}, {10, 10, 15, 20, 30, 40}},
      {"59", 0, 59, 0.9, 0, 0, {150, 180, 200, 200, 200, 200}, {10, 15, 25, 35, 45, 50}},
      {"912", 0, 912, 0, 0, 0, {80, 80, 100, 120, 150, 1000}, {10, 15, 25, 30, 40, 1000}},
      {"36", 0, 36, 0.05, 0, 0, {120, 120, 120, 140, 170, 1000}, {10, 10, 10, 10, 35, 1000}},
      {"31 alternative", 1, 31, 0.2, 3.0, 0, {150, 150, 180, 200, 240, 1000},
       {0, 0, 0, 40, 50, 1000}},
  };
  for (const Fall& f : faelle) {
    ASSERT_EQ(Get_Brand_Tabellenwerte(f.variante, f.code, 0, f.mu, f.l0, 12, 900, f.staebe, b, a, 6),
              0)
        << f.name;
    for (int i = 0; i < 6; ++i) {
      EXPECT_NEAR(b[i], f.b[i], 1e-9) << f.name << " class " << i;
      EXPECT_NEAR(a[i], f.a[i], 1e-9) << f.name << " class " << i;
    }
  }
  struct Aus {
    const char* name;
    int variante, code;
    double mu, l0, as;
  } ausserhalb[] = {
      {"l0,fi 3.2 m", 0, 521, 0.5, 3.2, 12},  {"As above 4 %", 0, 522, 0.5, 3.0, 37},
      {"mu above 0.7", 0, 521, 0.71, 3.0, 12}, {"wall above 0.7", 0, 541, 0.701, 0, 0},
      {"57 has no table", 0, 57, 0.5, 0, 0},  {"35 upper levels", 0, 35, 0.5, 0, 0},
      {"31 main set", 0, 31, 0.2, 3.0, 0},    {"unknown code", 0, 4711, 0.5, 0, 0},
  };
  for (const Aus& f : ausserhalb)
    EXPECT_EQ(Get_Brand_Tabellenwerte(f.variante, f.code, 0, f.mu, f.l0, f.as, 900, 8, b, a, 6), 1)
        << f.name;
  EXPECT_EQ(Calc_Brand_Mindestmasse(0, 541, -0.01, 0, 0, 0, 0, 0, b, a, 6), 1);
  EXPECT_EQ(Calc_Brand_Mindestmasse(0, 541, 0.2, 0, 0, 0, 0, 0, b, a, 6), 0);
  EXPECT_EQ(b[3], 150.0);
}

TEST(Brandtabellen, WallClassAndLoadLevel) {
  // Table 5.4, one side, μfi 0.35: REI 120 needs 150/25, REI 90 120/20.
  double b_erf = 0, a_erf = 0;
  char name[16] = {};
  EXPECT_EQ(Calc_Feuerwiderstandsklasse_Wand(0, 541, 0.35, 0, 0, 0, 0, 0, 150, 25, &b_erf, &a_erf,
                                             name),
            3);
  EXPECT_EQ(b_erf, 150.0);
  EXPECT_EQ(a_erf, 25.0);
  EXPECT_STREQ(name, "REI 120");
  // The thickness allows REI 120, the axis distance only REI 90.
  EXPECT_EQ(Calc_Feuerwiderstandsklasse_Wand(0, 541, 0.35, 0, 0, 0, 0, 0, 150, 20, &b_erf, &a_erf,
                                             name),
            2);
  EXPECT_EQ(b_erf, 120.0);
  EXPECT_STREQ(name, "REI 90 ");
  // Too thin for any class: -1 with the values of the first.
  EXPECT_EQ(Calc_Feuerwiderstandsklasse_Wand(0, 541, 0.35, 0, 0, 0, 0, 0, 90, 50, &b_erf, &a_erf,
                                             name),
            -1);
  EXPECT_EQ(b_erf, 100.0);
  EXPECT_EQ(a_erf, 10.0);
  EXPECT_EQ(Calc_Feuerwiderstandsklasse_Wand(0, 541, -0.01, 0, 0, 0, 0, 0, 300, 80, &b_erf,
                                             &a_erf, name),
            -1);
  // Column table 5.2a (wider combinations, μfi 0.5): R 180 asks only 350
  // mm but 63 mm; the walk down from there passes R 120 (450/40), which the
  // 400 mm column meets in its axis distance but not in its size, to R 90
  // (400/38).
  EXPECT_EQ(Calc_Feuerwiderstandsklasse_Wand(0, 522, 0.5, 0, 3.0, 12, 900, 4, 400, 40, &b_erf,
                                             &a_erf, name),
            2);
  EXPECT_EQ(b_erf, 400.0);
  EXPECT_EQ(a_erf, 38.0);
  EXPECT_STREQ(name, " R 90");

  // Largest level: 140/25 meets REI 90 up to 0.7 (140/25 there); 150/30
  // meets REI 120 while 150 + 10(μ − 0.35)/0.35 ≤ 150.1, that is at 0.35.
  EXPECT_DOUBLE_EQ(Calc_Brand_Ausnutzung(0, 541, 0, 0, 0, 0, 0, 140, 25, 2), 0.7);
  EXPECT_DOUBLE_EQ(Calc_Brand_Ausnutzung(0, 541, 0, 0, 0, 0, 0, 150, 30, 3), 0.35);
  EXPECT_EQ(Calc_Brand_Ausnutzung(0, 541, 0, 0, 0, 0, 0, 140, 25, 3), -1.0);
  EXPECT_EQ(Calc_Brand_Ausnutzung(0, 59, 0, 0, 0, 0, 0, 400, 80, 0), -1.0);
}

}  // namespace brandtab_test
