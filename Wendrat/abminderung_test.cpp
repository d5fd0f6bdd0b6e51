#include "Wendrat/abminderung.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Wendrat/einschlag.h"

namespace abminderung_test {

struct Aus {
  int klasse;
  double p = -1, k = -1, t1req = -1, t2req = -1;
  int schnitt = -1;
};

// A DIN 1052 nail (f_u,k 600) of length l through member 1 (kind1, t1) into
// softwood of 350 kg/m³ and thickness t2, single shear.
Aus Abminderung(int art, double d, double l, int kind1, double t1, double t2, double rho1 = 350,
                int klasse1 = 5) {
  Aus a;
  a.klasse = Get_Abminderung_Holzdicken(art, 600, 1, d, l, 90, 0, 0, 0, 0, t1, t2, rho1, 350,
                                        kind1, 0, klasse1, 5, nullptr, nullptr, &a.p, &a.schnitt,
                                        &a.k, &a.t1req, &a.t2req);
  return a;
}

// Behind a plate the point needs c d with c = 10 for a plate of at least d,
// 9 up to d / 2 and 9 + (2 t / d - 1) between (aluminium: 3^(1/3) d).
TEST(Abminderung, PenetrationBehindPlates) {
  // d 3.1 through 2 mm of steel: (9 + 4 / 3.1 - 1) 3.1 = 28.8 mm.
  EXPECT_NEAR(Abminderung(0, 3.1, 60, 12, 2, 60, 78500).t2req, (9 + 4 / 3.1 - 1) * 3.1, 1e-9);
  EXPECT_NEAR(Abminderung(0, 3.1, 60, 12, 2, 60, 78500).t2req, 28.8, 0.01);
  // Aluminium: s = 4.47 mm, 2 mm lies below s / 2.
  EXPECT_NEAR(Abminderung(0, 3.1, 60, 16, 2, 60, 27000).t2req, 9 * 3.1, 1e-9);
  EXPECT_NEAR(Abminderung(0, 3.1, 60, 12, 3.1, 60, 78500).t2req, 31, 1e-9);
  EXPECT_NEAR(Abminderung(23, 4, 60, 12, 2, 60, 78500).t2req, 40, 1e-9) << "third class: 10 d";
  EXPECT_NEAR(Abminderung(45, 4, 60, 12, 2, 60, 78500).t2req, 32, 1e-9) << "approval: 8 d";
  EXPECT_EQ(Abminderung(0, 3.1, 60, 12, 2, 60, 78500).t1req, 0.1);
}

// d 4 in softwood: t_req = 1.15 (2 sqrt(1/2) + 2) sqrt(M / (f_h d)) =
// 36.698 mm with M = 0.3 · 600 · 4^2.6 = 6 616.5, f_h = 0.082 · 350 · 4^-0.3
// = 18.935 (both members, β = 1).
TEST(Abminderung, ReductionByPenetrationClass) {
  constexpr double kTreq = 36.698;
  Holz_Listen_Leeren();
  Aus a = Abminderung(0, 4, 45.6, 0, 30, 40);
  EXPECT_EQ(a.klasse, 1);
  EXPECT_NEAR(a.p, 15.6, 1e-9);
  EXPECT_EQ(a.k, 0) << "3.9 d is below 4 d";
  a = Abminderung(0, 4, 70, 0, 40, 60);
  EXPECT_NEAR(a.t1req, kTreq, 1e-3);
  EXPECT_NEAR(a.t2req, kTreq, 1e-3);
  EXPECT_NEAR(a.k, 30 / kTreq, 1e-4) << "p = 30 below t_2,req";
  EXPECT_EQ(Abminderung(0, 4, 110, 0, 30, 40).k, 1) << "through member 2";
  EXPECT_EQ(Abminderung(0, 4, 110, 0, 30, 40).klasse, 4);
  a = Abminderung(0, 4, 25, 0, 30, 40);
  EXPECT_EQ(a.klasse, 0);
  EXPECT_EQ(a.k, 0);
  EXPECT_GT(Holz_Fehler().anzahl, 0) << "the nail that does not reach member 2 is reported";
  // Member 1 of 20 mm: k1 = 20 / 36.698.
  EXPECT_NEAR(Abminderung(0, 4, 90, 0, 20, 70).k, 20 / kTreq, 1e-4);
}

// Panel side members need 7 d (OSB), 10 d (plasterboard), 6 d (fibreboard)
// and Fermacell 7 d.
TEST(Abminderung, PanelSideMembers) {
  Aus a = Abminderung(0, 2.5, 60, 4, 12, 60, 550, 1);
  EXPECT_GE(a.t1req, 17.5);
  EXPECT_NEAR(a.k, 12 / a.t1req, 1e-12);
  EXPECT_NEAR(Abminderung(0, 2.5, 60, 9, 12.5, 60, 1150, 1).t1req, 17.5, 1e-12);
  // A dowel is none of this routine's business.
  a = Abminderung(29, 12, 120, 0, 60, 60);
  EXPECT_EQ(a.klasse, 0);
  EXPECT_EQ(a.k, -1);
  EXPECT_EQ(a.p, -1);
}

// DIN 1052 nail: R_k = k sqrt(2 M_y,k f_h,1 d) = k · 1 001.1 N for d 4.
TEST(Abminderung, NailCapacityDin) {
  const double voll = std::sqrt(2 * 0.3 * 600 * std::pow(4.0, 2.6) * 0.082 * 350 *
                                std::pow(4.0, -0.3) * 4);
  EXPECT_NEAR(voll, 1001.1, 0.1);
  Connection_Result r;
  Calc_Nagel_Tragfaehigkeit_DIN(1, 4, 100, 600, 0, 30, 40, 350, 350, 0, 0, 0, 0, 5, 5, nullptr,
                                nullptr, &r);
  EXPECT_EQ(r.k_red, 1);
  EXPECT_EQ(r.code, 11) << "passes through member 2";
  EXPECT_NEAR(r.F_v_Rk, voll, 1e-6);
  Calc_Nagel_Tragfaehigkeit_DIN(1, 4, 70, 600, 0, 40, 60, 350, 350, 0, 0, 0, 0, 5, 5, nullptr,
                                nullptr, &r);
  EXPECT_NEAR(r.F_v_Rk, 30 / 36.698 * voll, 0.1);
  EXPECT_EQ(r.code, 0);
  Calc_Nagel_Tragfaehigkeit_DIN(1, 4, 25, 600, 0, 30, 40, 350, 350, 0, 0, 0, 0, 5, 5, nullptr,
                                nullptr, &r);
  EXPECT_EQ(r.F_v_Rk, 0);
  EXPECT_EQ(r.code, 6) << "too short";
  // Member 2 without an embedment strength.
  Calc_Nagel_Tragfaehigkeit_DIN(1, 4, 70, 600, 0, 40, 60, 350, 350, 0, 0, 0, 15, 5, 0, nullptr,
                                nullptr, &r);
  EXPECT_EQ(r.F_v_Rk, 0);
  EXPECT_EQ(r.code, 157);
}

}  // namespace
