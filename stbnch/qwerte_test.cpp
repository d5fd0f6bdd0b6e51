#include "stbnch/qwerte.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qwerte_test {

TEST(Querschnittswerte, StandardShapesByHand) {
  struct Fall {
    const char* name;
    int typ;
    double a, b, c, d, e, f;
    double A, I, z_s;
  } faelle[] = {
      // b·h, b·h³/12, h/2
      {"rectangle 30 x 60", 0, 60, 30, 0, 0, 0, 0, 1800, 540000, 30},
      // flange 100 x 20 at 10, web 30 x 40 at 40: z_s = (2000·10 + 1200·40)/3200 = 21.25;
      // I = 100·20³/12 + 2000·11.25² + 30·40³/12 + 1200·18.75²
      {"T", 1, 60, 30, 20, 100, 0, 0, 3200, 66666.67 + 253125 + 160000 + 421875, 21.25},
      // symmetric I: flanges 50 x 10, web 20 x 40: z_s 30
      {"I", 2, 60, 20, 10, 50, 10, 50, 1800, 2 * (50 * 1000 / 12.0 + 500 * 625) + 20 * 64000 / 12.0, 30},
      // ring R 50, Ri 40: π(R² − Ri²), π/4·(R⁴ − Ri⁴)
      {"ring", 3, 50, 0, 40, 0, 0, 0, M_PI * 900, M_PI / 4 * (6250000 - 2560000), 50},
  };
  for (const Fall& f : faelle) {
    double A, I, zs, Iz, Iyz;
    EXPECT_EQ(Calc_Bruttoquerschnittswerte(f.typ, f.a, f.b, f.c, f.d, f.e, f.f, &A, &I, &zs, &Iz, &Iyz), 1)
        << f.name;
    EXPECT_NEAR(A, f.A, 1e-9) << f.name;
    EXPECT_NEAR(I, f.I, 0.01) << f.name;
    EXPECT_NEAR(zs, f.z_s, 1e-9) << f.name;
    EXPECT_EQ(Iyz, 0) << f.name;
  }
  double A = 1, I = 1, zs = 1, Iz = 1, Iyz = 1;
  EXPECT_EQ(Calc_Bruttoquerschnittswerte(4, 60, 30, 0, 0, 0, 0, &A, &I, &zs, &Iz, &Iyz), 0);
  EXPECT_EQ(A + I + zs + Iz, 0);
}

TEST(Querschnittswerte, PrincipalStressesOfTheRectangle) {
  double s1, s2, tau, sum;
  // Shear alone: τmax = 1.5·V/A at the centroid = 1.5·100 kN/1800 cm² = 0.8333 N/mm²,
  // principal stresses ±τ there.
  EXPECT_EQ(Calc_Elastische_Hauptspannungen(0, 60, 30, 0, 0, 0, 0, 0, 0, 100, &s1, &s2, &tau, &sum), 1);
  EXPECT_NEAR(tau, 1.5 * 1000.0 / 1800, 1e-9);
  EXPECT_NEAR(s1, tau, 1e-9);
  EXPECT_NEAR(s2, -tau, 1e-9);
  EXPECT_NEAR(sum, 2 * tau, 1e-9);
  // Bending alone: edge stresses ±M/W = 100 kNm/18000 cm³ = 5.556 N/mm².
  Calc_Elastische_Hauptspannungen(0, 60, 30, 0, 0, 0, 0, 0, 100, 0, &s1, &s2, &tau, &sum);
  EXPECT_NEAR(s1, 1e4 / 1800, 1e-9);
  EXPECT_NEAR(s2, -1e4 / 1800, 1e-9);
  // Shear alone on a full circle: the engines' peak 1.5·V/A at the centre,
  // 2·V/A for a ring (b > 0).
  Calc_Elastische_Hauptspannungen(3, 20, 0, 0, 0, 0, 0, 0, 0, 100, &s1, &s2, &tau, &sum);
  EXPECT_NEAR(tau, 1.5 * 1000 / (M_PI * 400), 1e-9);
  Calc_Hauptspannungen_Zustand1(3, 20, 20, 10, 0, 0, 0, 0, 0, 100, &s1, &s2, &tau, &sum);
  EXPECT_NEAR(tau, 2.0 * 1000 / (M_PI * 300), 1e-9);
  EXPECT_EQ(Calc_Elastische_Hauptspannungen(4, 60, 30, 0, 0, 0, 0, 0, 0, 100, &s1, &s2, &tau, &sum), 0);
}

TEST(Querschnittswerte, StressAtAPointAndSecondMomentsAboutTheVerticalAxis) {
  double A, I, zs, Iz, ys;
  // Rectangle 60 × 30: I_z = 60·30³/12 = 135000.
  Calc_Bruttoquerschnittswerte(0, 60, 30, 0, 0, 0, 0, &A, &I, &zs, &Iz, &ys);
  EXPECT_NEAR(Iz, 135000, 1e-9);
  // T a 5, b 2, c 1, d 8: flange 8 at 0.5, web 8 at 3: A 16, z_s 1.75;
  // I_y = 8/12 + 8·1.25² + 2·64/12 + 8·1.25² = 36.333; I_z = 512/12 + 4·8/12.
  Calc_Bruttoquerschnittswerte(1, 5, 2, 1, 8, 0, 0, &A, &I, &zs, &Iz, &ys);
  EXPECT_NEAR(A, 16, 1e-12);
  EXPECT_NEAR(zs, 1.75, 1e-12);
  EXPECT_NEAR(I, 36.3333333, 1e-6);
  EXPECT_NEAR(Iz, 45.3333333, 1e-6);
  EXPECT_EQ(ys, 0);
  // M2 10 kNm at y 15: −1000·10/135000·15; M1 10 kNm at z 60: 1000·10/540000·30.
  double sigma;
  EXPECT_EQ(Calc_Spannung_Punkt(0, 60, 30, 0, 0, 0, 0, 0, 0, 10, 15, 30, &sigma), 1);
  EXPECT_NEAR(sigma, -1.1111111, 1e-6);
  Calc_Spannung_Punkt(0, 60, 30, 0, 0, 0, 0, 0, 10, 0, 0, 60, &sigma);
  EXPECT_NEAR(sigma, 0.5555556, 1e-6);
  // A section without area has no stresses (no division by zero).
  double s1 = 1, s2 = 1, tau = 1, sum = 1;
  EXPECT_EQ(Calc_Spannung_Punkt(0, 0, 30, 0, 0, 0, 0, 10, 0, 0, 0, 0, &sigma), 0);
  EXPECT_EQ(sigma, 0);
  EXPECT_EQ(Calc_Hauptspannungen_Zustand1(0, 60, 0, 0, 0, 0, 0, 10, 10, 10, &s1, &s2, &tau, &sum), 0);
  EXPECT_EQ(s1 + s2 + tau + sum, 0);
  EXPECT_EQ(Calc_Bruttoquerschnittswerte(7, 60, 30, 0, 0, 0, 0, &A, &I, &zs, &Iz, &ys), 1);
  EXPECT_EQ(A + I + zs + Iz, 0);
}

}  // namespace qwerte_test
