#include "Wendrat/vereinfacht.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Wendrat/holzmodus.h"
#include "nad/nadec5.h"

namespace vereinfacht_test {

// Nail d 4, f_u,k 600 in softwood of 350 kg/m³: M = 6 616.5, f_h = 18.935,
// β = 1, t_req = 36.698 mm, full R_k = sqrt(2 M f_h d) = 1 001.1 N.
TEST(Vereinfacht, NailsAndScrews) {
  const double voll = 1001.13;
  Connection_Result r;
  Calc_Rk_Nagel_Vereinfacht(1, 4, 70, 600, 0, 40, 60, 350, 350, 0, 0, 5, 5, nullptr, nullptr, &r);
  EXPECT_NEAR(r.F_v_Rk, 30 / 36.698 * voll, 0.2) << "penetration 30 of 36.7 mm";
  EXPECT_EQ(r.beta_fh, 1);
  EXPECT_NEAR(r.M_y, 6616.5, 0.1);
  // Plain screw d 6, f_u,k 400: M_y in R_k 0.15 · 400 · 6^2.6 = 6 329.6,
  // f_h = 0.082 · 350 · 6^-0.3 = 16.766; both members thick enough:
  // R_k = sqrt(2 · 6 329.6 · 16.766 · 6) = 1 128.5 N.
  Calc_Rk_Schraube_Vereinfacht(1, 6, 120, 400, 0, 0, 0, 60, 80, 350, 350, 0, 0, 5, 5, nullptr,
                               nullptr, &r);
  EXPECT_EQ(r.k_red, 1);
  EXPECT_NEAR(r.F_v_Rk, 1128.5, 0.2);
}

// Dowel d 12, f_u,k 360: t_req = 3.926 sqrt(69 071 / (25.256 · 12)) =
// 59.27 mm in single shear, 3.253 · 15.097 = 49.11 mm in double shear;
// R_k = k sqrt(2 M f_h d) = k · 6 470.5 N.
TEST(Vereinfacht, DowelsAndBolts) {
  Connection_Result r;
  auto stift = [&r](int n, double t1, double t2) {
    return Calc_Rk_Stift_Vereinfacht(29, n, 12, 360, 0, 1, 0, 0, 0, t1, t2, 350, 350, 0, 0, 5, 5,
                                     nullptr, nullptr, &r);
  };
  EXPECT_NEAR(stift(1, 60, 60), 6470.5, 0.1);
  EXPECT_NEAR(stift(1, 50, 60), 50 / 59.274 * 6470.5, 0.5);
  EXPECT_NEAR(r.t1_req, 59.274, 0.01);
  EXPECT_NEAR(stift(2, 60, 50), 6470.5, 0.1) << "the middle member needs 49.1 mm";
  EXPECT_NEAR(stift(2, 60, 45), 45 / 49.106 * 6470.5, 0.5);
  EXPECT_NEAR(r.t1_req, 59.274, 0.01) << "the largest requirement is kept";
  // A member without embedment strength.
  EXPECT_EQ(Calc_Rk_Stift_Vereinfacht(29, 1, 12, 360, 0, 1, 0, 0, 0, 60, 60, 350, 350, 0, 15, 5,
                                      0, nullptr, nullptr, &r),
            0);
  EXPECT_EQ(r.code, 157);
}

// Fermacell 12.5 mm with a nail of 2.8 mm: t_1,req = 7 d = 19.6 gives
// k1 = 12.5 / 19.6, then once more t1 / (7 d) and 2.5 / d.
TEST(Vereinfacht, FermacellSideMember) {
  Connection_Result r;
  Calc_kRed_Nagel_Fermacell(2.8, 60, 600, 0, 12.5, 60, 1150, 350, 9, 0, 1, 5, nullptr, nullptr, &r);
  const double k1 = 12.5 / 19.6;
  EXPECT_NEAR(r.k_red, k1 * k1 * 2.5 / 2.8, 1e-12);
  Calc_kRed_Klammer_Fermacell(1.5, 50, 800, 12.5, 60, 1150, 350, 9, 0, 1, 5, nullptr, nullptr, &r);
  EXPECT_GT(r.k_red, 0);
}

TEST(Vereinfacht, PanelFactors) {
  Connection_Result r;
  Calc_kRed_Klammer(1, 1.5, 50, 800, 12, 60, 550, 350, 4, 0, 1, 5, nullptr, nullptr, &r);
  EXPECT_EQ(r.k_panel, 0.8);
  Calc_kRed_Nagel_Platte(1, 3, 60, 600, 0, 0, 0, 40, 15, 350, 350, 0, 6, 5, 3, nullptr, nullptr, &r);
  EXPECT_EQ(r.k_panel, 0.8) << "plywood of class 3";
  Calc_kRed_Nagel_Platte(1, 3, 60, 600, 0, 0, 0, 15, 40, 350, 350, 6, 0, 2, 5, nullptr, nullptr, &r);
  EXPECT_EQ(r.k_panel, 0.9) << "plywood of class 2";
}

TEST(Vereinfacht, PartialFactorTable) {
  EXPECT_EQ(Get_GammaM_Tabelle(30, 0), -1);
  EXPECT_EQ(Get_GammaM_Tabelle(6, 2), 1.0);
  EXPECT_EQ(Get_GammaM_Tabelle(1, 0), 1.3);
  EXPECT_EQ(Get_GammaM_Tabelle(17, 0), 1.2);
  EXPECT_EQ(Get_GammaM_Tabelle(29, 0), 1.1);
  EC5_Params nad;
  nad.gamma_m_connections = 1.25;
  Set_Aktiver_EC5_Parametersatz(&nad);
  EXPECT_EQ(Get_GammaM_Tabelle(30, 0), 1.25);
  EXPECT_EQ(Get_Klammer_Kennwert(1.2, 0), 800);
  EXPECT_EQ(Get_Klammer_Kennwert(1.2, 5), 950);
  EXPECT_EQ(Get_Klammer_Kennwert(1.5, 5), 680);
  EXPECT_EQ(Get_Klammer_Kennwert(2, 5), 0);
}

}  // namespace
