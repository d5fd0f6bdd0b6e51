#include "tarvextr/section/stdquer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace stdquer_test {

constexpr double kPi = std::numbers::pi;

TEST(StandardQuerschnitt, TorsionOfRectangles) {
  // Saint-Venant: square a = 10: I_t = 0.1406·a⁴, W_t = 0.208·a³ (tables);
  // thin 20 × 2: I_t → l·t³/3·(1 − 0.63·t/l) = 49.97.
  struct Case {
    const char* name;
    double a, b, It, Wt, tol;
  } cases[] = {
      {"square 10", 10, 10, 1405.78, 208.17, 0.01},
      {"table 0.1406 a^4", 10, 10, 1406.0, 208.0, 1.0},
      {"20 x 2", 20, 2, 49.972, 24.986, 0.001},
      {"2 x 20", 2, 20, 49.972, 24.986, 0.001},
      {"side 0", 0, 20, 0.0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double It = -1;
    const double Wt = Calc_Torsion_Rechteck(c.a, c.b, &It);
    EXPECT_NEAR(It, c.It, c.tol);
    EXPECT_NEAR(Wt, c.Wt, c.tol);
  }
}

TEST(StandardQuerschnitt, ValueLists) {
  double v[20];
  // Solid circle D = 2: A = π, I_t = πD⁴/32, W_t = πD³/16, A_z = 0.75·A.
  const float kreis[2] = {2.0f, 0.0f};
  Calc_Standard_Querschnittswerte(kStdFormKreis, kreis, v, 17);
  EXPECT_NEAR(v[0], kPi, 1e-12);
  EXPECT_NEAR(v[10], kPi * 16 / 32, 1e-12);
  EXPECT_NEAR(v[1], kPi * 8 / 16, 1e-12);
  EXPECT_NEAR(v[6], 0.75 * kPi, 1e-12);
  EXPECT_NEAR(v[2], -v[3], 1e-12);

  // Rectangle 30 × 50: W_y = b·h²/6 at both edges, A_z = 2/3·A.
  const float rechteck[2] = {30.0f, 50.0f};
  for (double& x : v) x = -7;
  Calc_Standard_Querschnittswerte(kStdFormRechteck, rechteck, v, 20);
  EXPECT_NEAR(v[2], 30.0 * 2500 / 6, 1e-9);
  EXPECT_NEAR(v[3], -30.0 * 2500 / 6, 1e-9);
  EXPECT_NEAR(v[4], 50.0 * 900 / 6, 1e-9);
  EXPECT_NEAR(v[7], 1000.0, 1e-9);
  EXPECT_EQ(v[12], 25.0);
  EXPECT_EQ(v[16], 50.0);
  EXPECT_EQ(v[17], 0.0);  // beyond the list: zeros

  // A T made of a 30 × 10 flange and a 10 × 40 web against the rectangle
  // sums: z_s = (300·5 + 400·30)/700, I_y by parallel axes.
  const float t[4] = {30.0f, 40.0f, 10.0f, 10.0f};
  Calc_Standard_Querschnittswerte(kStdFormT, t, v, 17);
  const double zs = (300.0 * 5 + 400.0 * 30) / 700;
  const double Iy = 30.0 * 1000 / 12 + 300 * (zs - 5) * (zs - 5) + 10.0 * 64000 / 12 +
                    400 * (30 - zs) * (30 - zs);
  EXPECT_NEAR(v[0], 700.0, 1e-9);
  EXPECT_NEAR(v[12], zs, 1e-9);
  EXPECT_NEAR(v[8], Iy, 1e-6);
  EXPECT_NEAR(v[2], Iy / (50 - zs), 1e-6);

  // Stored values with W_y top 0: the half height is the edge distance.
  float gespeichert[13] = {0.01f, 1e-4f, 2e-5f, 3e-6f, 0.2f, 0.4f, 0, 0, 0, 0.0f, 5e-4f, 0, 0};
  Calc_Standard_Querschnittswerte(kStdFormWerte, gespeichert, v, 17);
  EXPECT_NEAR(v[8], 10000.0, 1e-3);
  EXPECT_NEAR(v[2], 10000.0 / 20.0, 1e-3);
  EXPECT_NEAR(v[3], -500.0, 1e-3);  // the stored modulus, 5e-4 m³ = 500 cm³
  EXPECT_EQ(v[1], 0.0);
}

TEST(StandardQuerschnitt, OtherCodesWriteAtMostN) {
  const float werte[4] = {0.01f, 0, 2e-4f, 3e-4f};
  double v[4] = {-1, -1, -1, -1};
  Calc_Standard_Querschnittswerte(50, werte, v, 2);
  EXPECT_NEAR(v[0], 100.0, 1e-4);
  EXPECT_EQ(v[1], 0.0);
  EXPECT_EQ(v[2], -1.0);  // untouched
  EXPECT_EQ(v[3], -1.0);
  Calc_Standard_Querschnittswerte(50, werte, v, 4);
  EXPECT_NEAR(v[2], 300.0, 1e-3);
  EXPECT_NEAR(v[3], 200.0, 1e-3);
  Calc_Standard_Querschnittswerte(1, werte, v, 0);  // n < 1: nothing
}

TEST(StandardQuerschnitt, Profiles) {
  // Pipe D 10, t 1: A = π(25 − 16), I = A·(R² + r²)/4, I_t = π/2·(R⁴ − r⁴).
  const float rohr[4] = {10, 0, 1, 0};
  Profilwerte w;
  ASSERT_EQ(Calc_Profilwerte(7, rohr, kStdProfilWerte | kStdProfilTorsion, &w), 1);
  EXPECT_NEAR(w.flaeche, 28.274, 0.001);
  EXPECT_NEAR(w.I_1, 289.81, 0.01);
  EXPECT_NEAR(w.I_t, 579.62, 0.01);
  EXPECT_EQ(w.vorhanden, kStdProfilWerte | kStdProfilTorsion);

  // I 300 × 150, web 7, flanges 10 against the rectangle sums.
  const float i_profil[4] = {300, 150, 7, 10};
  Calc_Profilwerte(1, i_profil, kStdProfilWerte, &w);
  EXPECT_NEAR(w.flaeche, 2 * 1500 + 7 * 280, 1e-9);
  EXPECT_NEAR(w.I_1, (150.0 * 300 * 300 * 300 - 143.0 * 280 * 280 * 280) / 12, 1e-3);
  EXPECT_NEAR(w.W_1_plus, w.I_1 / 150, 1e-6);
  EXPECT_NEAR(w.W_1_minus, -w.I_1 / 150, 1e-6);
  EXPECT_EQ(w.alpha, 0.0);

  // Equal-leg angle 100 × 100 × 10: principal axes at ±45°, the larger value
  // about the axis along the heel; I_u + I_v = I_y + I_z.
  const float winkel[4] = {100, 100, 10, 10};
  Calc_Profilwerte(5, winkel, kStdProfilWerte, &w);
  EXPECT_NEAR(std::fabs(w.alpha), kPi / 4, 1e-9);
  EXPECT_NEAR(w.flaeche, 1900.0, 1e-9);
  // By hand from the legs 10 × 100 and 90 × 10 (no fillets): c = 54500/1900,
  // I_y = I_z = 833333 + 1000·(50 − c)² + 7500 + 900·(5 − c)² = 1.800044e6.
  const double c = 54500.0 / 1900;
  const double I = 833333.3333 + 1000 * (50 - c) * (50 - c) + 7500 + 900 * (5 - c) * (5 - c);
  EXPECT_NEAR(w.I_1 + w.I_2, 2 * I, 1e-3);
  // The product of the legs about the centroid gives the principal spread.
  const double Iyz = 1000 * (5 - c) * (50 - c) + 900 * (55 - c) * (5 - c);
  EXPECT_NEAR(std::fabs(w.I_1 - w.I_2), 2 * std::fabs(Iyz), 1e-3);

  // Plastic moduli and warping on request, by hand:
  //   I: W_pl,y = 150·10·290 + 7·280²/4 = 572 200, W_pl,z = 2·10·150²/4 +
  //   280·7²/4 = 115 930, I_w = 10·150³·290²/24;
  //   T 100 × 100 × 10: equal areas at z = 40.5 (the flange spans 40..50),
  //   W_pl,y = 100·(0.5² + 9.5²)/2 + 10·(90.5² − 0.5²)/2 = 45 475;
  //   pipe D 10, t 1: W_pl = (10³ − 8³)/6; a square box has no warping.
  const int all = kStdProfilWerte | kStdProfilPlastisch | kStdProfilWoelbung;
  ASSERT_EQ(Calc_Profilwerte(1, i_profil, all, &w), 1);
  EXPECT_EQ(w.vorhanden, all);
  EXPECT_NEAR(w.W_pl_y, 572200.0, 1e-3);
  EXPECT_NEAR(w.W_pl_z, 115930.0, 1e-3);
  EXPECT_NEAR(w.pna_z, 0.0, 1e-6);
  EXPECT_NEAR(w.I_w, 10.0 * 150 * 150 * 150 * 290 * 290 / 24, 1.0);
  const float t_profil[4] = {100, 100, 10, 10};
  Calc_Profilwerte(2, t_profil, all, &w);
  EXPECT_NEAR(w.pna_z, 40.5, 1e-6);
  EXPECT_NEAR(w.W_pl_y, 45475.0, 1e-3);
  EXPECT_EQ(w.I_w, 0.0);
  Calc_Profilwerte(7, rohr, all, &w);
  EXPECT_NEAR(w.W_pl_y, (1000.0 - 512.0) / 6, 1e-9);
  const float kasten[4] = {200, 200, 10, 10};
  Calc_Profilwerte(4, kasten, all, &w);
  EXPECT_NEAR(w.I_w, 0.0, 1e-6);
  // Without the requests nothing of them is given.
  Calc_Profilwerte(1, i_profil, kStdProfilWerte, &w);
  EXPECT_EQ(w.vorhanden, kStdProfilWerte);
  EXPECT_EQ(w.W_pl_y, 0.0);

  EXPECT_EQ(Calc_Profilwerte(8, winkel, kStdProfilWerte, &w), 0);
  EXPECT_EQ(Calc_Profilwerte(1, nullptr, kStdProfilWerte, &w), 0);
}

TEST(InteraktionNMV, CodesAndErrors) {
  // Code 1: A 100, shear 20 × 1, W_pl 500, f_y 1: N_pl 100, V_pl 20/√3, M_pl 500.
  const double i1[6] = {100, 20, 1, 500, 1, 0};
  const double vpl = 20 / std::sqrt(3.0);
  struct Case {
    const char* name;
    int code;
    const double* profil;
    double N, M, V;
    int result;
    double M_R, ausnutzung, wert, grenze;
  } cases[] = {
      {"nu 0.05, tau 0.2: full M_pl", 1, i1, 5, 100, 0.2 * vpl, 0, 500, 0.2, 0, 0},
      {"nu 0.5, tau 0.2: M_pl(1 - nu)/0.9", 1, i1, 50, 100, 0.2 * vpl, 0, 500 * 0.5 / 0.9, 0.5, 0, 0},
      {"nu 0.05, tau 0.9: M_pl(1 - 0.333)/0.88", 1, i1, 5, -100, 0.9 * vpl * (1 - 1e-15), 0,
       -500 * (1 - 0.37 * 0.9) / 0.88, 0.9, 0, 0},
      {"tau 0.95: error 2", 1, i1, 5, 100, 0.95 * vpl, 2, 100, 0.95 / 0.9, 0.95, 0.9},
      {"nu 1.2: error 1", 1, i1, 120, 100, 0, 1, 100, 1.2, 1.2, 1.0},
      {"code 6", 6, i1, 0, 0, 0, -1, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double MR = -99, aus = -99, wg[2] = {0, 0};
    int ueber = -9;
    EXPECT_EQ(Calc_Interaktion_NMV(c.N, c.M, c.V, c.profil, c.code, &MR, &ueber, &aus, wg),
              c.result);
    EXPECT_NEAR(aus, c.ausnutzung, 1e-9);
    if (c.result >= 0) {
      EXPECT_NEAR(MR, c.M_R, 1e-9);
    }
    if (c.result > 0) {
      EXPECT_NEAR(wg[0], c.wert, 1e-9);
      EXPECT_EQ(wg[1], c.grenze);
      EXPECT_EQ(ueber, 0);
    }
  }
}

TEST(InteraktionNMV, ExactShapes) {
  double MR = 0, aus = 0;
  int ueber = 0;
  // Code 5, ν 0.5: M_R = cos(π/4)·M_pl, M_pl = D·N_pl/π with N_pl = π·f_y·t·D.
  const double rohr[6] = {10, 1, 0, 0, 1, 1e12};
  const double Npl = kPi * 10, Mpl = 10 * Npl / kPi;
  Calc_Interaktion_NMV(0.5 * Npl, 1, 0, rohr, 5, &MR, &ueber, &aus, nullptr);
  EXPECT_NEAR(MR / Mpl, std::cos(kPi / 4), 1e-12);
  Calc_Interaktion_NMV(Npl, 0, 0, rohr, 5, &MR, &ueber, &aus, nullptr);
  EXPECT_NEAR(MR, 0.0, 1e-9);  // ν = 1
  EXPECT_EQ(ueber, 1);
  // Code 3 with N = 0: the full plastic moment 0.25·h·(2 − w)·A·f_y; without
  // a web the moment falls linearly with ν.
  const double i3[6] = {100, 40, 30, 0, 1, 0};
  Calc_Interaktion_NMV(0, 10, 0, i3, 3, &MR, &ueber, &aus, nullptr);
  EXPECT_NEAR(MR, 0.25 * 30 * (2 - 0.4) * 100, 1e-9);
  const double flansche[6] = {100, 0, 30, 0, 1, 0};
  Calc_Interaktion_NMV(0, 10, 0, flansche, 3, &MR, &ueber, &aus, nullptr);
  EXPECT_NEAR(MR, 0.25 * 30 * 2 * 100, 1e-9);
  Calc_Interaktion_NMV(50, 10, 0, flansche, 3, &MR, &ueber, &aus, nullptr);
  EXPECT_NEAR(MR, 0.5 * 0.25 * 30 * 2 * 100, 1e-9);
  EXPECT_EQ(Vorzeichen_Uebertragen(-3, -0.0), 3);
  EXPECT_EQ(Vorzeichen_Uebertragen(3, -1), -3);
}

}  // namespace
