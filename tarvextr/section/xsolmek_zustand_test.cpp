#include "tarvextr/section/xsolmek_zustand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "tarvextr/testing/solmek_fixtures.h"
#include "tarvextr/section/xsolmek_iter.h"

namespace xsolmek_zustand_test {

using namespace solmek_testing;
constexpr double kPi = std::numbers::pi;

bool All_Zero(const Querschnitt_Zustand& z) {
  const double* p = reinterpret_cast<const double*>(&z);
  for (size_t i = 0; i < sizeof(z) / sizeof(double); ++i) {
    if (p[i] != 0.0) return false;
  }
  return true;
}

void Mark_Bars_For_Design(Querschnitt* q) {
  for (int i = 1; i < Count_Querschnittsgruppen(q); ++i) {
    const Auswertungsart a{1, 0, 1.0};
    Set_Gruppe_Auswertungsart(nullptr, Get_Querschnittsgruppe(q, i), &a);
  }
}

TEST(SolmekZustand, NoSectionSelected) {
  const double E[6] = {90, -3.5, 2, 0, 0, 0};
  for (int mode = 0; mode <= 6; ++mode) {
    SCOPED_TRACE(mode);
    Querschnitt_Zustand z;
    std::fill_n(reinterpret_cast<double*>(&z), sizeof(z) / sizeof(double), 7.0);
    EXPECT_EQ(Calc_Querschnitt_Zustand(mode, E, &z), 0);
    EXPECT_TRUE(All_Zero(z));
  }
  EXPECT_EQ(Reset_Querschnitt_Berechnung(), 0);
  EXPECT_EQ(Select_Querschnitt_Berechnung(nullptr, nullptr, nullptr, nullptr, 1, 0), 0);
}

TEST(SolmekZustand, PlaneOfTheRectangle) {
  // Mode 1 and 5 for −3.5 at the top and fyd/E at the lower bar (the hand
  // values of the rectangle: x = 3.5/12.6087, N −1146.03, My about the
  // centroid 328.09, lever arm of Z at the bar and D).
  Querschnitt* q = Make_Section_R();
  ASSERT_EQ(Select_Querschnitt_Berechnung("", "", "", q, 1, 1), 1);
  const Querschnitt_Zustand_Eingabe E = {90, -3.5, 2.173913, 0, 0, 0};
  Querschnitt_Zustand z{};
  ASSERT_EQ(Calc_Querschnitt_Zustand(1, E, &z), 1);
  EXPECT_NEAR(z.kraefte[0], -1146.03, 0.01);
  EXPECT_NEAR(z.kraefte[1], 328.09, 0.01);
  EXPECT_NEAR(z.winkel, 90.0, 1e-9);
  EXPECT_NEAR(z.eps, -3.5, 1e-9);
  EXPECT_NEAR(z.nulllinie, 180.0, 1e-9);
  const double x = 3.5 / 12.608695652;
  EXPECT_NEAR(z.fusspunkt[1], x, 1e-6);
  EXPECT_NEAR(z.schwerpunkt[1], 0.25, 1e-12);
  EXPECT_NEAR(z.extreme[1], -3.5, 1e-9);
  EXPECT_NEAR(z.extreme[3], 2.173913, 1e-6);
  // Points: the four corners, then the two bars.
  EXPECT_NEAR(z.dehnungen[0], -3.5, 1e-9);
  EXPECT_NEAR(z.dehnungen[2], -3.5 + 0.5 * 12.608695652, 1e-6);
  EXPECT_EQ(z.spannungen[2], 0.0);  // concrete in tension
  EXPECT_NEAR(z.spannungen[0], -17000.0, 1e-9);
  EXPECT_NEAR(z.spannungen[5], 434782.6, 0.1);

  ASSERT_EQ(Calc_Querschnitt_Zustand(5, E, &z), 1);
  EXPECT_NEAR(z.kraefte[0], 434.7826, 1e-3);  // Z at the lower bar
  EXPECT_NEAR(z.kraefte[2], 0.45, 1e-9);
  EXPECT_NEAR(z.sicherheit, -1146.03 - 434.78, 0.02);  // D: concrete and upper bar
  EXPECT_NEAR(z.fusspunkt[0], x, 1e-6);                // compression depth
  EXPECT_NEAR(z.fusspunkt[1], 0.45, 1e-12);            // effective depth
  EXPECT_NEAR(z.nulllinie, 0.45 - z.winkel, 1e-9);     // lever arm
  Reset_Querschnitt_Berechnung();
  Delete_Querschnitt(q);
}

TEST(SolmekZustand, LeverArmWithEveryBarCompressed) {
  // Mode 5 for −3.5 at the top and −0.5 at the lower bar (z 0.45): every
  // bar is compressed, the lower one elastically (−100 kN). No tension part,
  // so no lever arm; the most compressed outline point is the first top
  // corner (−0.15, 0), the stretched point the origin. The neutral axis
  // (φ = θ + π/2 = π) lies at z = 3.5/κ, κ = 3/0.45: x = 0.525, d = 0.
  Querschnitt* q = Make_Section_R();
  ASSERT_EQ(Select_Querschnitt_Berechnung("", "", "", q, 1, 1), 1);
  const Querschnitt_Zustand_Eingabe E = {90, -3.5, -0.5, 0, 0, 0};
  Querschnitt_Zustand z{};
  ASSERT_EQ(Calc_Querschnitt_Zustand(5, E, &z), 1);
  EXPECT_EQ(z.kraefte[0], 0.0);  // Z
  EXPECT_LT(z.sicherheit, 0.0);  // D
  EXPECT_EQ(z.nulllinie, 0.0);   // no lever arm without Z
  EXPECT_NEAR(z.fusspunkt[0], 3.5 * 0.45 / 3.0, 1e-9);
  EXPECT_NEAR(z.fusspunkt[1], 0.0, 1e-9);
  Reset_Querschnitt_Berechnung();
  Delete_Querschnitt(q);
}

// The point table's stresses follow each group's own law on planes of
// every kind: the corners by the parabola-rectangle law of R's concrete,
// σ = −17000·(1 − (1 + ε/2)²) kN/m² for −2 ≤ ε ≤ 0 ‰, −17000 below, none
// in tension; the bars by B500, σ = 200000·ε within ±434782.6 kN/m². The
// plane is given by the strain e_o at the top and e_s at the lower bar
// (z = 0.45): a point at depth z has e_o + (e_s − e_o)·z / 0.45.
TEST(SolmekZustand, PointStressesFollowEachGroupsLaw) {
  struct Fall {
    const char* name;
    double e_oben, e_stab;
  };
  const Fall faelle[] = {{"bending, bars yield", -3.5, 10.0},
                         {"bending, bars elastic", -1.0, 1.5},
                         {"compressed throughout", -2.5, -0.5},
                         {"pulled throughout", 0.5, 3.0},
                         {"reversed bending", 2.0, -1.2}};
  const double tiefe[6] = {0.0, 0.0, 0.5, 0.5, 0.05, 0.45};  // the four corners, then the bars
  auto beton = [](double e) { return e > 0.0 ? 0.0 : e < -2.0 ? -17000.0 : -17000.0 * (1.0 - (1.0 + e / 2.0) * (1.0 + e / 2.0)); };
  auto stahl = [](double e) { return std::clamp(200000.0 * e, -434782.6, 434782.6); };
  Querschnitt* q = Make_Section_R();
  ASSERT_EQ(Select_Querschnitt_Berechnung("", "", "", q, 1, 1), 1);
  for (const Fall& f : faelle) {
    const Querschnitt_Zustand_Eingabe E = {90, f.e_oben, f.e_stab, 0, 0, 0};
    Querschnitt_Zustand z{};
    ASSERT_EQ(Calc_Querschnitt_Zustand(1, E, &z), 1) << f.name;
    for (int j = 0; j < 6; ++j) {
      const double e = f.e_oben + (f.e_stab - f.e_oben) * tiefe[j] / 0.45;
      EXPECT_NEAR(z.dehnungen[j], e, 1e-9) << f.name << ", point " << j;
      EXPECT_NEAR(z.spannungen[j], j < 4 ? beton(e) : stahl(e), 0.1) << f.name << ", point " << j;
    }
  }
  Reset_Querschnitt_Berechnung();
  Delete_Querschnitt(q);
}

TEST(SolmekZustand, ForcesAndSafety) {
  Querschnitt* q = Make_Section_R();
  // Moments about the origin (the top edge): mode 3 finds λ = 1.8007.
  Select_Querschnitt_Berechnung("", "", "", q, 0, 1);
  const double E[6] = {0, 100, 0, 0, 0, 0};
  Querschnitt_Zustand z{};
  ASSERT_EQ(Calc_Querschnitt_Zustand(3, E, &z), 1);
  EXPECT_NEAR(z.sicherheit, 1.8007, 2e-4);
  EXPECT_NEAR(z.kraefte[1], 100.0, 0.01);  // resultants / λ
  EXPECT_NEAR(z.winkel, 90.0, 1e-6);

  // Mode 2 on the rectangle: the state reproduces the forces.
  const double E2[6] = {-800, 60, 0, 0, 0, 0};
  ASSERT_EQ(Calc_Querschnitt_Zustand(2, E2, &z), 1);
  EXPECT_NEAR(z.kraefte[0], -800.0, 0.01);
  EXPECT_NEAR(z.kraefte[1], 60.0 + 800 * 0.25, 0.01);  // about the centroid
  EXPECT_NEAR(z.eingabe[1], 260.0, 1e-9);
  // Far beyond the capacity mode 2 fails with a zero record.
  const double E3[6] = {-5000, 0, 0, 0, 0, 0};
  EXPECT_EQ(Calc_Querschnitt_Zustand(2, E3, &z), 0);
  EXPECT_TRUE(All_Zero(z));
  Delete_Querschnitt(q);
}

TEST(SolmekZustand, DesignFactorMode) {
  Querschnitt* q = Make_Section_R();
  Mark_Bars_For_Design(q);
  Select_Querschnitt_Berechnung("", "", "", q, 0, 1);
  const Iterationsparameter par{1e-6, 100};
  const Schnittgroessen F{0, 100, 0, 0};
  // Minimum 2 % of A_c = 0.15: x_min = 0.15/0.002·0.01·2 = 1.5. Its safety
  // exceeds γ = 1.5, so x = x_min·γ/λ0.
  Grenzlastergebnis g0{};
  ASSERT_EQ(Calc_Sicherheit(q, &F, 1.5, &par, &g0, 0), 1);
  ASSERT_GT(g0.lambda / 1.5, 1.0);
  const double E[6] = {0, 100, 0, 1.5, 2.0, 1.0};
  Querschnitt_Zustand z{};
  ASSERT_EQ(Calc_Querschnitt_Zustand(4, E, &z), 1);
  EXPECT_NEAR(z.faktor, 1.5 * 1.5 / g0.lambda, 1e-6);
  EXPECT_EQ(z.nulllinie, 0.0);  // not filled by the quick path

  // Without a minimum the design factor iteration finds λ = γ.
  const double E0[6] = {0, 100, 0, 1.5, 0.0, 1.0};
  ASSERT_EQ(Calc_Querschnitt_Zustand(4, E0, &z), 1);
  Grenzlastergebnis g{};
  Calc_Sicherheit(q, &F, z.faktor, &par, &g, 0);
  EXPECT_NEAR(g.lambda, 1.5, 0.005);
  EXPECT_NEAR(z.sicherheit, 1.5, 0.005);
  Delete_Querschnitt(q);
}

TEST(SolmekZustand, PointTable) {
  // A circle group gives 32 points; the point table holds 256.
  Querschnitt* q = Make_Pile_Section();
  Select_Querschnitt_Berechnung("", "", "", q, 1, 1);
  const double E[6] = {0, -2.0, -2.0, 1.0, 0, 0};
  Querschnitt_Zustand z{};
  ASSERT_EQ(Calc_Querschnitt_Zustand(1, E, &z), 1);
  for (int i = 0; i < 32 + 12; ++i) EXPECT_NEAR(z.dehnungen[i], -2.0, 1e-9) << i;
  EXPECT_EQ(z.dehnungen[44], 0.0);
  Delete_Querschnitt(q);

  // 300 bars: more points than the table has fails the mode.
  std::vector<double> y, zz, a;
  for (int k = 0; k < 300; ++k) {
    y.push_back(0.1 * std::cos(k * 0.02));
    zz.push_back(0.1 * std::sin(k * 0.02));
    a.push_back(1e-5);
  }
  const double py[4] = {-0.2, 0.2, 0.2, -0.2}, pz[4] = {-0.2, -0.2, 0.2, 0.2};
  Spannungsdehnungslinie* b = New_Spannungsdehnungslinie(1, 1, nullptr, kBetonR);
  double sw[10];
  Init_Stahl_Spannungsdehnungslinie(200000, 434.78, 25, 0, sw);
  Spannungsdehnungslinie* s = New_Spannungsdehnungslinie(2, 2, nullptr, sw);
  q = Build_Polygonquerschnitt_Bewehrt(1, 4, py, pz, 300, y.data(), zz.data(), a.data(), b, s);
  ASSERT_NE(q, nullptr);
  Select_Querschnitt_Berechnung("", "", "", q, 1, 1);
  EXPECT_EQ(Calc_Querschnitt_Zustand(1, E, &z), 0);
  EXPECT_TRUE(All_Zero(z));
  Delete_Querschnitt(q);
  Delete_Spannungsdehnungslinie(b);
  Delete_Spannungsdehnungslinie(s);
}

TEST(SolmekPolygon, Builder) {
  // 32 corners: 32 nodes, 32 edges, one area group, area of the polygon
  // n/2·R²·sin(2π/n).
  std::vector<double> y, z;
  for (int k = 0; k < 32; ++k) {
    y.push_back(0.5 * std::cos(k * kPi / 16));
    z.push_back(0.5 * std::sin(k * kPi / 16));
  }
  Spannungsdehnungslinie* b = New_Spannungsdehnungslinie(1, 1, nullptr, kBetonR);
  Querschnitt* q = Build_Polygonquerschnitt_Bewehrt(3, 32, y.data(), z.data(), 0, nullptr,
                                                    nullptr, nullptr, b, nullptr);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(Count_Querschnittsknoten(q), 32);
  EXPECT_EQ(Count_Querschnittskanten(q), 32);
  EXPECT_EQ(Count_Querschnittsgruppen(q), 1);
  EXPECT_EQ(Count_Spannungsdehnungslinien(q), 2);  // and the default steel law
  EXPECT_EQ(Get_Spannungsdehnungslinie(q, 1)->kopf.nummer, -5001);
  Querschnittswerte w{};
  Calc_Querschnittswerte(q, kQwAlle, 1, &w);
  EXPECT_NEAR(w.A, 16 * 0.25 * std::sin(kPi / 16), 1e-12);
  Delete_Querschnitt(q);

  // Two corners and no bars: the two laws only; a polygon without its law: null.
  q = Build_Polygonquerschnitt_Bewehrt(1, 2, nullptr, nullptr, 0, nullptr, nullptr, nullptr,
                                       nullptr, nullptr);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(Count_Querschnittsgruppen(q), 0);
  EXPECT_EQ(Get_Spannungsdehnungslinie(q, 0)->kopf.nummer, -25);
  Delete_Querschnitt(q);
  EXPECT_EQ(Build_Polygonquerschnitt_Bewehrt(1, 32, y.data(), z.data(), 0, nullptr, nullptr,
                                             nullptr, nullptr, nullptr),
            nullptr);
  const double sy = 0, sz = 0, sa = 1;
  EXPECT_EQ(Build_Polygonquerschnitt_Bewehrt(1, 0, nullptr, nullptr, 1, &sy, &sz, &sa, b, nullptr),
            nullptr);
  Delete_Spannungsdehnungslinie(b);
}

}  // namespace
