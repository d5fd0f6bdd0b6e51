#include "Wendrat/duebel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Wendrat/holzmodus.h"
#include "nad/nadec5.h"

namespace duebel_test {

class Duebel : public ::testing::Test {
 protected:
  void Ec5() { Set_Aktiver_EC5_Parametersatz(&nad_); }
  EC5_Params nad_;
};

// k_α = 1 / ((1.3 + 0.001 d_c) sin²α + cos²α) (EN 1995-1-1 (8.66)).
TEST_F(Duebel, AngleFactor) {
  EXPECT_NEAR(Get_k_alpha(100, 0), 1, 1e-12);
  EXPECT_NEAR(Get_k_alpha(100, 90), 1 / 1.4, 1e-12);
  EXPECT_NEAR(Get_k_alpha(65, 45), 1 / (1.365 * 0.5 + 0.5), 1e-12);
}

// Ring connector A1, d_c 65, h_e 15 (EN 1995-1-1 (8.61)):
// min(35 · 65^1.5, 31.5 · 65 · 15) = min(18 341.6, 30 712.5) at ρ 350, times
// k_ρ = 420 / 350 = 1.2 at ρ 420; members of 3 h_e = 45 and 5 h_e = 75.
TEST_F(Duebel, RingConnector) {
  Ec5();
  Connection_Result r;
  EXPECT_NEAR(Calc_Ringduebel_A1(65, 15, 0, 45, 75, 350, &r), 18341.6, 0.1);
  EXPECT_EQ(r.k_t, 1);
  EXPECT_EQ(r.k_red, 1);
  EXPECT_NEAR(Calc_Ringduebel_A1(65, 15, 0, 45, 75, 420, nullptr), 22010.0, 0.1);
  EXPECT_NEAR(Calc_Ringduebel_A1(65, 15, 0, 45, 75, 700, nullptr), 18341.6 * 1.75, 0.1)
      << "k_rho capped";
  // Member 1 of 30 mm: k_t = 30 / 45.
  EXPECT_NEAR(Calc_Ringduebel_A1(65, 15, 90, 30, 75, 350, &r), 18341.6 / 1.365 * 30 / 45, 0.1);
  EXPECT_NEAR(r.k_t, 30.0 / 45, 1e-12);
  EXPECT_NEAR(r.k_alpha, 1 / 1.365, 1e-12);
  // Shallow rings need 24 mm at least; the largest requirement is kept.
  Connection_Result s;
  Calc_Ringduebel_A1(65, 4, 0, 45, 75, 350, &s);
  EXPECT_EQ(s.t1_req, 24);
  EXPECT_EQ(s.t2_req, 24);
  Calc_Ringduebel_A1(65, 15, 0, 45, 75, 350, &s);
  EXPECT_EQ(s.t1_req, 45);
  EXPECT_EQ(s.t2_req, 75);
}

// Shear plate B1: 35 d_c^1.5 takes 1.1 in EC5 mode; the member-2 requirement
// is a tenth of max(5 h_e, 24).
TEST_F(Duebel, ShearPlate) {
  Connection_Result r;
  EXPECT_NEAR(Calc_Scheibenduebel_B1(65, 15, 0, 10, 75, 350, &r), 18341.6, 0.1);
  EXPECT_EQ(r.t2_req, 7.5);
  Ec5();
  EXPECT_NEAR(Calc_Scheibenduebel_B1(65, 15, 0, 10, 75, 350, nullptr), 1.1 * 18341.6, 0.1);
  EXPECT_NEAR(Calc_Scheibenduebel_B1(65, 15, 0, 10, 3.75, 350, nullptr), 0.5 * 1.1 * 18341.6, 0.1);
}

// Toothed plates (EN 1995-1-1 (8.72)): 18 d_c^1.5 (C1 to C9), 25 d_c^1.5
// (C10, C11); k_ρ uncapped in DIN 1052 mode, at most 1.5 in EC5 mode.
TEST_F(Duebel, ToothedPlates) {
  const double c50 = std::pow(50.0, 1.5);
  Connection_Result r;
  EXPECT_NEAR(Calc_Zahnplatte(27, 50, 12, 6, 40, 40, 700, &r), 18 * c50 * 2, 1e-6);
  EXPECT_EQ(r.k_a3, 1);
  EXPECT_EQ(r.a3t_min, 0);
  EXPECT_EQ(Calc_Zahnplatte(25, 50, 12, 6, 40, 40, 350, nullptr), 0) << "not a toothed plate";
  Ec5();
  EXPECT_NEAR(Calc_Zahnplatte(27, 50, 12, 6, 40, 40, 700, &r), 18 * c50 * 1.5, 1e-6);
  // C10: a3,t = max(1.5 d_c, 7 d_b, 80) = 84, k_a3 = 84 / (2 d_c); reported only.
  EXPECT_NEAR(Calc_Zahnplatte(28, 50, 12, 6, 40, 40, 350, &r), 25 * c50, 1e-6);
  EXPECT_EQ(r.a3t_min, 84);
  EXPECT_NEAR(r.k_a3, 0.84, 1e-12);
  // Member 2 of 15 mm against the 30 mm required: k_t 0.5.
  EXPECT_NEAR(Calc_Zahnplatte_Stahlblech(28, 50, 12, 6, 15, 350, &r), 12.5 * c50, 1e-6);
  EXPECT_EQ(r.t2_req, 30);
}

// DIN 1052, dowel d 12, f_u,k 360 in softwood of ρ 350 beside a thick steel
// plate: M = 69 071, f_h = 25.256, t_req = 4.6 sqrt(69 071 / (25.256 · 12))
// = 69.44 mm, k = 60 / 69.44 = 0.8640, R = √2 k sqrt(2 M f_h d) = 7 906.1 N.
TEST_F(Duebel, SteelPlateDin) {
  Connection_Result r;
  const double dick =
      Calc_Stahlblech_Mittenholz_DIN(29, 12, 60, 0, 0, 0, 0, 0, 360, 0, 5, 350, nullptr, &r);
  EXPECT_NEAR(dick, 7906.1, 0.5);
  EXPECT_NEAR(r.k_red, 0.8640, 1e-4);
  EXPECT_NEAR(r.t2_req, 69.44, 0.01);
  EXPECT_NEAR(r.f_h0, 25.256, 1e-9);
  // Across the grain f_h,α = f_h,0 / k90 with k90 = 1.35 + 0.015 · 12.
  Calc_Stahlblech_Mittenholz_DIN(29, 12, 60, 0, 0, 0, 0, 3.14159265358979323846 / 2, 360, 0, 5,
                                 350, nullptr, &r);
  EXPECT_NEAR(r.f_h2, 25.256 / 1.53, 1e-9);

  // A thin plate as member 1: t_req = 3.926 sqrt(M / (f_h d)) = 59.27 mm
  // below 60, R = sqrt(2 M f_h d) = 6 470.5; intermediate (9 mm) the mean.
  Connection_Result s;
  EXPECT_NEAR(Calc_Stahlblech_Seitenholz_DIN(29, 1, 12, 12, 60, 0, 0, 0, 0, 4, 0, 360, 12, 0, 0, 5,
                                             350, nullptr, &s),
              6470.5, 0.1);
  EXPECT_EQ(s.plate_class, 0);
  EXPECT_NEAR(Calc_Stahlblech_Seitenholz_DIN(29, 1, 12, 12, 60, 0, 0, 0, 0, 9, 0, 360, 12, 0, 0, 5,
                                             350, nullptr, &s),
              (6470.5 + 7906.1) / 2, 0.5);
  EXPECT_EQ(s.plate_class, 1);
  EXPECT_EQ(s.k_thin_thick, 0.5);
  EXPECT_NEAR(s.F_v_Rk, (6470.5 + 7906.1) / 2, 0.5);

  // A timber member without embedment strength (kind 15, "none").
  for (double t_blech : {4.0, 9.0, 12.0}) {
    Connection_Result u;
    EXPECT_EQ(Calc_Stahlblech_Seitenholz_DIN(29, 1, 12, 12, 60, 0, 0, 0, 0, t_blech, 0, 360, 12, 15,
                                             0, 0, 350, nullptr, &u),
              0)
        << t_blech;
    EXPECT_EQ(u.code, 157) << t_blech;
  }
  Connection_Result u;
  Calc_Nagel_Stahlblech_DIN(0, 1, 4, 50, 90, 48, 0, 0, 2, 0, 600, 12, 15, 0, 0, 350, nullptr, &u);
  EXPECT_EQ(u.F_v_Rk, 0);
  EXPECT_EQ(u.code, 157);
}

// Nail d 4, f_u,k 600, through a 2 mm steel plate (thin: A = 1.0, 9 d) into
// 48 mm of softwood: f_h = 0.082 · 350 · 4^-0.3 = 18.935,
// M = 0.3 · 600 · 4^2.6 = 6 616.5, R = sqrt(2 f_h M d) = 1 001.1 N.
TEST_F(Duebel, NailThroughSteelPlate) {
  Connection_Result r;
  EXPECT_NEAR(Calc_Nagel_Stahlblech_DIN(0, 1, 4, 50, 90, 48, 0, 0, 2, 0, 600, 12, 0, 0, 5, 350,
                                        nullptr, &r),
              1001.1, 0.1);
  EXPECT_EQ(r.k_plate, 1.0);
  EXPECT_EQ(r.k_red, 1);
  EXPECT_EQ(r.t2_req, 36);
  // A thick plate raises it by 1.4, the approval's nail takes 0.6 and 8 d.
  EXPECT_NEAR(Calc_Nagel_Stahlblech_DIN(0, 1, 4, 50, 90, 48, 0, 0, 4, 0, 600, 12, 0, 0, 5, 350,
                                        nullptr, &r),
              1.4 * 1001.1, 0.2);
  Calc_Nagel_Stahlblech_DIN(45, 1, 4, 50, 90, 48, 0, 0, 3, 0, 600, 12, 0, 0, 5, 350, nullptr, &r);
  EXPECT_EQ(r.k_plate, 0.6);
  EXPECT_EQ(r.t2_req, 32);
  EXPECT_EQ(r.k_thin_thick, -1);
}

}  // namespace
