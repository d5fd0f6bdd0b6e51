#include "stbnch/calc_21.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "stbnch/stblinien.h"
#include "tarvextr/section/xsolmek.h"
#include "tarvextr/section/xsolmek_zustand.h"

namespace calc_21_test {

// Rectangle 30 × 50 (z down from the top edge), bars of 5 cm² at the four
// corner positions 5 cm from the faces, each its own group (positions 1 … 4:
// bottom right, bottom left, top left, top right); C30/37 with fcd 17.0 and
// the parabola-rectangle law, B500 fyd 434.78 with εu 25 ‰.
struct Rechteck {
  Querschnitt* q = nullptr;
  Querschnittsgruppe* gruppen[5] = {};
  Rechteck() {
    Spannungsdehnungslinie* beton = New_Beton_Spannungsdehnungslinie(1, 9, 17.0, -2, -3.5, 0, 2, 0, 0, 0);
    Spannungsdehnungslinie* stahl =
        New_Betonstahl_Spannungsdehnungslinie(1, 13, 434.7826, 434.7826, 25, 0, 200000, 0);
    const double y[4] = {0.15, -0.15, -0.15, 0.15}, z[4] = {0.5, 0.5, 0, 0};
    const double sy[4] = {0.10, -0.10, -0.10, 0.10}, sz[4] = {0.45, 0.45, 0.05, 0.05};
    const double sa[4] = {5e-4, 5e-4, 5e-4, 5e-4};
    q = Build_Polygonquerschnitt_Bewehrt(1, 4, y, z, 4, sy, sz, sa, beton, stahl);
    Delete_Spannungsdehnungslinie(beton);
    Delete_Spannungsdehnungslinie(stahl);
    for (int i = 0; i < 5; ++i) gruppen[i] = Get_Querschnittsgruppe(q, i);
    Select_Querschnitt_Berechnung(" ", " ", nullptr, q, 1, 1);
  }
  ~Rechteck() {
    Reset_Querschnitt_Berechnung();
    Delete_Querschnitt(q);
  }
};

Calc21_Lastfall Lastfall(double gamma, double N, double My, double Mz) {
  Calc21_Lastfall lf{};
  lf.w[0] = gamma, lf.w[1] = N, lf.w[2] = My, lf.w[3] = Mz;
  return lf;
}

TEST(Calc21Sicherheit, SafetyOfTheCombinationByHand) {
  Rechteck r;
  ASSERT_NE(r.q, nullptr);
  ASSERT_EQ(Count_Querschnittsgruppen(r.q), 5);
  struct Fall {
    double gamma, My, Mz;
    int ergebnis;
    double sicherheit;
  };
  // M_Rd about y 180.07 kNm (d 45, d' 5, 10 cm² per face), about z
  // 97.21 kNm (d 25, d' 5), worked by hand by strain compatibility with the
  // parabola-rectangle law.
  const Fall faelle[] = {
      {1.0, 100, 0, 0, 1.8007},
      {1.0, 0, 50, 0, 1.9442},
      {1.0, 200, 0, 2, 0.9003},
  };
  for (const Fall& f : faelle) {
    Calc21_Lastfall lf = Lastfall(f.gamma, 0, f.My, f.Mz);
    Calc21_Ergebnis e;
    Calc21_Init_Ergebnis(&e);
    Querschnitt_Zustand z{};
    EXPECT_EQ(Calc21_Sicherheit_Lastfall(&lf, f.gamma, 0, &e, &z), f.ergebnis) << f.My;
    EXPECT_NEAR(z.sicherheit, f.sicherheit, 0.003 * f.sicherheit) << f.My;
    EXPECT_EQ(e.gamma, 1.0);
    EXPECT_EQ((e.status & kC21Traglast) != 0, f.ergebnis == 2) << f.My;
  }
  // The variable factor: the bars yield well beyond 3 ‰ at failure, so the
  // factor is 1.75 and the safety 180.07 / (1.75 · 100).
  Calc21_Lastfall lf = Lastfall(0, 0, 100, 0);
  Calc21_Ergebnis e;
  Calc21_Init_Ergebnis(&e);
  Querschnitt_Zustand z{};
  EXPECT_EQ(Calc21_Sicherheit_Lastfall(&lf, 0, 0, &e, &z), 0);
  EXPECT_GT(z.extreme[3], 3.0);
  EXPECT_EQ(e.gamma, 1.75);
  EXPECT_NEAR(z.sicherheit, 180.07 / 175, 0.003);

  // No load: 0 without an analysis (nothing is selected, which would fail).
  Reset_Querschnitt_Berechnung();
  Calc21_Lastfall null = Lastfall(1.0, 0, 0, 0);
  EXPECT_EQ(Calc21_Sicherheit_Lastfall(&null, 1.0, 0, &e, &z), 0);
  EXPECT_EQ(z.sicherheit, 0.0);
  EXPECT_EQ(Calc21_Sicherheit_Lastfall(&lf, 1.0, 0, &e, &z), 3);
}

TEST(Calc21Sicherheit, VariableFactorOfTheSteelStrain) {
  const double faelle[][2] = {{-0.5, 2.1}, {0, 2.1}, {1.5, 1.925}, {3, 1.75}, {9, 1.75}};
  for (const auto& f : faelle) EXPECT_NEAR(Calc21_Gamma_Variabel(f[0]), f[1], 1e-12) << f[0];
}

TEST(Calc21Rang, RanksByState) {
  Rechteck r;
  // Gross values of the 30 × 50 rectangle: A 0.15 m², Iy 0.003125 m⁴,
  // Iz 0.001125 m⁴, centroid (0, 0.25).
  const double A = 0.15, Iy = 0.3 * 0.125 / 12, Iz = 0.5 * 0.027 / 12;
  struct Fall {
    int form, zustand;
    double My, Mz;
    int32_t erwartet[4];
    int zustand_nachher;
  };
  const Fall faelle[] = {
      {kC21Rechteck, 0, 100, 0, {1, 1, 1, 0}, 0},
      {kC21Rechteck, 1, 100, 0, {1, 1, 2, 0}, 1},
      {kC21Rechteck, 1, -100, 0, {2, 2, 1, 0}, 1},
      {kC21Rechteck, 2, 0, 50, {2, 1, 1, 0}, 2},
      {kC21Rechteck, 2, 0, -50, {1, 2, 2, 0}, 2},
      // A T-section knows no state 2: all together.
      {kC21T, 2, 0, 50, {1, 1, 1, 0}, 0},
      // Stresses My·(z − zs)/Iy ∓ Mz·y/Iz: 1956, 10844, −1956 kN/m² (the
      // fourth group has rank 0 and stays): the most stretched first.
      {kC21Rechteck, 3, 100, 50, {2, 1, 3, 0}, 3},
      // All stresses below 500 kN/m²: all together, state 0.
      {kC21Rechteck, 3, 1, 0, {1, 1, 1, 0}, 0},
  };
  for (const Fall& f : faelle) {
    int32_t raenge[4] = {5, 5, 5, 0};
    int zustand = f.zustand;
    double groesster = 0;
    Calc21_Bewehrungsrang(f.form, 1, r.gruppen, 1, 5, 0, f.My, f.Mz, &zustand, 4, raenge, A, Iy,
                          Iz, 0.25, 0, &groesster);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(raenge[i], f.erwartet[i]) << f.zustand << " " << f.My << " " << f.Mz << " " << i;
    EXPECT_EQ(zustand, f.zustand_nachher) << f.zustand;
    if (f.zustand == 3 && f.My == 100) {
      EXPECT_NEAR(groesster, 6400 + 50 * 0.1 / Iz, 0.01);
    }
  }
}

}  // namespace calc_21_test
