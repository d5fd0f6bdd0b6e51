#include "Wendrat/axial.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Wendrat/holzmodus.h"
#include "nad/nadec5.h"

namespace axial_test {

constexpr double kPi = 3.14159265358979323846;

// Two members of C24 (ρ_k 350), 40 and 80 mm, k_mod 0.8 and γ_M 1.3.
Connection_Data Verbindung(int art, double d) {
  Connection_Data c;
  c.art = art;
  c.d = d;
  c.dk = 2 * d;
  c.material1 = c.material2 = 0;
  c.klasse1 = c.klasse2 = 5;
  c.t1 = 40;
  c.t2 = 80;
  c.epsilon = 90;
  c.gammaM1 = c.gammaM2 = 1.3;
  c.beta1 = c.beta2 = 45;
  return c;
}

Connection_Result Ergebnis() {
  Connection_Result r;
  r.rho_1 = r.rho_2 = 350;
  r.kmod_1 = r.kmod_2 = 0.8;
  return r;
}

class AxialEc5 : public ::testing::Test {
 protected:
  void SetUp() override { Set_Aktiver_EC5_Parametersatz(&nad_); }
  EC5_Params nad_;
};

// Smooth nails (EN 1995-1-1 8.3.2(7)): below 12 d both shares take
// t_pen / (4 d) - 2, which is 0 at 8 d; below 8 d they do not count.
// f_ax,k = 20 · 10^-6 · 350² = 2.45, f_head,k = 70 · 10^-6 · 350² = 8.575.
TEST_F(AxialEc5, SmoothNails) {
  Connection_Data c = Verbindung(0, 4);
  Connection_Result r = Ergebnis();
  EXPECT_EQ(Calc_Fax_Rk_EC5(c, 32, 2.5, &r), 0);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.F_ax_w, 0);
  EXPECT_EQ(r.F_head, 0);
  r = Ergebnis();
  EXPECT_EQ(Calc_Fax_Rk_EC5(c, 31.99, 2.5, &r), 0);
  EXPECT_EQ(r.code, 149);
  // 10 d: withdrawal 2.45 · 40 · 4 · 0.5 = 196, head 8.575 · 8² · 0.5 = 274.4.
  r = Ergebnis();
  EXPECT_NEAR(Calc_Fax_Rk_EC5(c, 40, 2.5, &r), 196, 1e-9);
  EXPECT_NEAR(r.F_head, 274.4, 1e-9);
  EXPECT_NEAR(r.F_ax_Rd, 0.8 * 196 / 1.3, 1e-9);
  EXPECT_EQ(r.k_n, 1);
  // A nail with pre-drilling under the annex rules.
  nad_.variant = 1;
  c.vorgebohrt = 1;
  EXPECT_EQ(Calc_Fax_Rk_EC5(c, 40, 2.5, &r), 0);
  EXPECT_EQ(r.code, 148);
}

// Screw kind 5, d 8, d1 5.4, thread 60 fully in member 2 at 90°:
// f_ax,k = 0.52 · 8^-0.5 · 60^-0.1 · 350^0.8 = 13.240 N/mm² (8.39),
// F_ax,Rk = 13.240 · 8 · 60 · k_d with k_d = min(8 / 8, 1) (8.38) = 6 355.3 N;
// the washer of 40 mm bears 3 · 2.5 · π/4 (40² - 9²) = 8 947.6 N.
TEST_F(AxialEc5, PlainScrews) {
  Connection_Data c = Verbindung(5, 8);
  c.d1 = 5.4;
  c.dk = 10;
  c.d_scheibe = 40;
  c.gewindelaenge = 60;
  Connection_Result r = Ergebnis();
  EXPECT_NEAR(Calc_Fax_Rk_EC5(c, 60, 2.5, &r), 6355.3, 0.1);
  EXPECT_NEAR(r.f_ax_k, 13.240, 1e-3);
  EXPECT_NEAR(r.F_head, 8947.6, 0.1);
  EXPECT_EQ(r.l_ef_ax, 60);
  // k_d = 6 / 8 for a screw of 6 mm with d1 / d between 0.6 and 0.75 only.
  c.d = 6;
  c.d1 = 3.6;
  const double mit_kd = Calc_Fax_Rk_EC5(c, 60, 2.5, nullptr);
  c.d1 = 4.8;
  EXPECT_NEAR(mit_kd / Calc_Fax_Rk_EC5(c, 60, 2.5, nullptr), 0.75, 1e-12);
  // No k_d from 12.1 mm on.
  c.d = 12.1;
  c.d1 = 8;
  c.t1 = c.t2 = 200;
  const double f = 0.52 * std::pow(12.1, -0.5) * std::pow(60, -0.1) * std::pow(350, 0.8);
  EXPECT_NEAR(Calc_Fax_Rk_EC5(c, 80, 2.5, nullptr), f * 12.1 * 60, 1e-6);
  // Penetration below 6 d.
  c.d = 8;
  EXPECT_EQ(Calc_Fax_Rk_EC5(c, 47.9, 2.5, &r), 0);
  EXPECT_EQ(r.code, 152);
  // Along the grain the thread length cannot be determined.
  c.epsilon = 0;
  EXPECT_EQ(Calc_Fax_Rk_EC5(c, 60, 2.5, &r), 0);
  EXPECT_EQ(r.code, 157);
}

// Full-thread screws: k_α = 0.3 + 0.7 α / 45° below 45°.
TEST_F(AxialEc5, FullThreadScrews) {
  Connection_Data c = Verbindung(14, 6);
  c.d1 = 3.8;
  c.dk = 8;
  c.gewindelaenge = 40;
  c.material1 = 12;  // a plate: the withdrawal alone counts
  c.t1 = 10;
  c.epsilon = 45;
  Connection_Result r = Ergebnis();
  const double voll = Calc_Fax_Rk_EC5(c, 80, 2.5, &r);
  EXPECT_NEAR(voll, 11.5 * 6 * 40, 1e-9) << "f_ax,k 11.5 for 6 mm";
  c.epsilon = 44.9;
  EXPECT_NEAR(Calc_Fax_Rk_EC5(c, 80, 2.5, &r) / voll, 0.3 + 0.7 * 44.9 / 45, 1e-12);
  EXPECT_NEAR(0.3 + 0.7 * 44.9 / 45, 0.9984, 1e-4);
  EXPECT_GT(r.N_pl_k, 0) << "the buckling values are stored";
  c.epsilon = 29;
  EXPECT_EQ(Calc_Fax_Rk_EC5(c, 80, 2.5, &r), 0);
  EXPECT_EQ(r.code, 1015);
  c.epsilon = 45;
  c.material1 = 4;  // OSB under the head
  c.klasse1 = 1;
  c.t1 = 7.9;
  EXPECT_EQ(Calc_Fax_Rk_EC5(c, 80, 2.5, &r), 0);
  EXPECT_EQ(r.code, 143);
}

// Bolt d 12, f_u,k 400 without grade: tension π/4 · 144 · 400 = 45 239 N; a
// washer of 44 mm bears 3 · 2.5 · π/4 (44² - 13²) = 10 408 N.
TEST_F(AxialEc5, Bolts) {
  Connection_Data c = Verbindung(30, 12);
  c.fuk = 400;
  c.d_scheibe = 44;
  EXPECT_NEAR(Calc_Fax_Rk_EC5(c, 80, 2.5, nullptr), 3 * 2.5 * kPi / 4 * (44 * 44 - 13 * 13),
              1e-6);
  c.d_scheibe = 200;
  EXPECT_NEAR(Calc_Fax_Rk_EC5(c, 80, 2.5, nullptr), kPi / 4 * 144 * 400, 1e-6);
  EXPECT_EQ(Calc_Fax_Rk_EC5(Verbindung(29, 12), 80, 2.5, nullptr), 0) << "dowel";
}

// DIN 1052 mode.
TEST(AxialDin, NailsStaplesScrewsBolts) {
  // Smooth nail d 4, head 10: f1 = 18 · 10^-6 · 350² = 2.205.
  Connection_Data c = Verbindung(0, 4);
  c.dk = 10;
  Connection_Result r = Ergebnis();
  EXPECT_EQ(Calc_Rax_DIN(c, 44, 2.5, &r), 0);
  EXPECT_EQ(r.code, 154) << "11 d";
  r = Ergebnis();
  EXPECT_NEAR(Calc_Rax_DIN(c, 100, 2.5, &r), 2.205 * 4 * 80, 1e-9) << "25 d counts as 20 d";
  EXPECT_EQ(r.code, 156);
  EXPECT_NEAR(r.F_ax_Rd, 0.8 * 705.6 / 1.3, 1e-9);
  // A nail under a 10 mm OSB board: the head holds 400 N.
  c.material1 = 4;
  c.klasse1 = 1;
  c.t1 = 10;
  EXPECT_NEAR(Calc_Rax_DIN(c, 60, 2.5, &r), std::min(2.205 * 4 * 60, 400.0), 1e-9);
  // Screw kind 5 at 90° and 0°: the withdrawal takes 1 / (sin² + 4/3 cos²).
  c = Verbindung(5, 6);
  c.gewindelaenge = 60;
  c.dk = 30;
  const double quer = Calc_Rax_DIN(c, 60, 2.5, &r);
  EXPECT_NEAR(quer, 70e-6 * 350 * 350 * 6 * 60, 1e-9);
  c.epsilon = 30;
  EXPECT_NEAR(Calc_Rax_DIN(c, 60, 2.5, &r),
              70e-6 * 350 * 350 * 6 * 60 / (0.25 + 4.0 / 3 * 0.75), 1e-9);
  // Approved screw at 20°.
  c = Verbindung(12, 8);
  c.epsilon = 20;
  c.gewindelaenge = 60;
  EXPECT_EQ(Calc_Rax_DIN(c, 60, 2.5, &r), 0);
  EXPECT_EQ(r.code, 1013);
  // An approved screw through a member thinner than 1.2 d.
  c.epsilon = 90;
  c.t1 = 9;
  EXPECT_EQ(Calc_Rax_DIN(c, 60, 2.5, &r), 0);
  // Bolt M16, f_u,k 400: F_b = π/4 · 256 · 400; the standard washer of 56 mm
  // bears 2.5 · 2 670.
  c = Verbindung(30, 16);
  c.fuk = 400;
  c.d_scheibe = 56;
  EXPECT_NEAR(Calc_Rax_DIN(c, 80, 2.5, &r), 2.5 * 2670, 1e-9);
  c.material1 = 12;
  EXPECT_NEAR(Calc_Rax_DIN(c, 80, 2.5, &r), kPi / 4 * 256 * 400, 1e-9)
      << "plate without a washer on its side: the steel alone";
  EXPECT_EQ(Calc_Rax_DIN(Verbindung(29, 12), 80, 2.5, &r), 0);
  // A staple with crowns at 20°: 0.7 of its value and code 1010.
  c = Verbindung(1, 1.5);
  c.klammer_harz = 1;
  c.dk = 20;  // head 7.35 · 20 · 1.5 = 220.5 above the withdrawal
  c.beta1 = c.beta2 = 20;
  const double klammer = 2 * 2.205 * 1.5 * 30;
  c.gewindelaenge = 30;
  EXPECT_NEAR(Calc_Rax_DIN(c, 30, 2.5, &r), 0.7 * klammer, 1e-9);
  EXPECT_EQ(r.code, 1010);
}

// Whether the rope effect may be added.
TEST(RopeEffectAdmissible, ByKindAndMembers) {
  struct Fall {
    const char* name;
    int modus;  // 0 DIN 1052, 1 EC5 with the annex rules, 2 EC5 without
    int art, harz, vorgebohrt, kind1, kind2, darf;
  } faelle[] = {
      {"DIN nail", 0, 0, 0, 0, 0, 0, 0},
      {"DIN nail under Fermacell", 0, 0, 0, 0, 9, 0, 1},
      {"DIN screw", 0, 5, 0, 0, 0, 0, 1},
      {"DIN bolt", 0, 30, 0, 0, 0, 0, 1},
      {"DIN dowel", 0, 29, 0, 0, 0, 0, 0},
      {"EC5 nail", 1, 0, 0, 0, 0, 0, 1},
      {"EC5 nail, pre-drilled", 1, 0, 0, 1, 0, 0, 0},
      {"EC5 nail, user material", 1, 0, 0, 0, 14, 0, 0},
      {"EC5 nail, rules off", 2, 0, 0, 0, 14, 0, 1},
      {"staple with resin", 1, 1, 1, 0, 0, 0, 1},
      {"staple without", 1, 1, 0, 0, 0, 0, 0},
      {"Kerto on steel", 1, 5, 0, 0, 10, 12, 0},
      {"plasterboard", 1, 5, 0, 0, 5, 0, 0},
      {"DIN third-class nail on a panel", 0, 23, 0, 0, 4, 0, 1},
  };
  EC5_Params nad;
  for (const Fall& f : faelle) {
    nad.variant = f.modus == 1 ? 1 : 0;
    Set_Aktiver_EC5_Parametersatz(f.modus ? &nad : nullptr);
    EXPECT_EQ(Darf_Einhaengeeffekt(f.art, f.harz, f.vorgebohrt, 0, f.kind1, f.kind2, 1, 0), f.darf)
        << f.name;
  }
}

}  // namespace
