#include "Wendrat/vmbemessung.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Wendrat/holzmodus.h"
#include "nad/nadec3.h"
#include "nad/nadec5.h"
#include "nad/testing/nad_testing.h"

namespace vmbemessung_test {

// A dowel d 12 (f_u,k 360, no steel grade) between two members of C24
// (ρ_k 350), 60 mm each, single shear, k_mod 0.8, the exact method.
Connection_Data Stabduebel() {
  Connection_Data c;
  c.art = 29;
  c.d = 12;
  c.stahlguete = -1;
  c.fuk = 360;
  c.material1 = c.material2 = 0;
  c.klasse1 = c.klasse2 = 5;
  c.t1 = c.t2 = 60;
  c.kmod_benutzer = 0.8;
  c.gammaM1 = c.gammaM2 = 1.3;
  c.gammaM_stahl = 1.1;
  c.variante = 1;
  return c;
}

class Bemessung : public ::testing::Test {
 protected:
  void Ec5() { Set_Aktiver_EC5_Parametersatz(&nad_); }
  EC5_Params nad_;
};

// EN 1995-1-1: spacings of Table 8.5 (a1 (3 + 2) 12, a2 3 · 12, a3,t
// max(7 · 12, 80), a3,c, a4,t, a4,c 3 · 12); K_ser = (1.2 · 350)^1.5 · 12 / 23
// = 4 490.8 N/mm (Table 7.1); F_v,Rk = 1.15 · 6 470.5 = 7 441.0 N, mode (f)
// (see the Johansen tests); F_v,Rd = 0.8 · 7 441.0 / 1.3 = 4 579.1 N.
TEST_F(Bemessung, DowelEndToEnd) {
  Ec5();
  Connection_Result r;
  EXPECT_EQ(Calc_Verbindung(Stabduebel(), &r), 0);
  const double a[6] = {60, 36, 84, 36, 36, 36};
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(r.a_min_1[i], a[i], 1e-9) << i;
    EXPECT_NEAR(r.a_min_2[i], a[i], 1e-9) << i;
  }
  EXPECT_EQ(r.code_spacing_1, 5);
  EXPECT_NEAR(r.K_ser, 4490.8, 0.1);
  EXPECT_EQ(r.rho_1, 350);
  EXPECT_EQ(r.kmod_1, 0.8);
  EXPECT_NEAR(r.F_v_Rk, 7441.0, 0.1);
  EXPECT_EQ(r.mode_Rk, 6);
  EXPECT_EQ(r.gamma_M, 1.3);
  EXPECT_NEAR(r.F_v_Rd, 4579.1, 0.1);
  EXPECT_EQ(r.F_ax_Rk, 0);
  EXPECT_NEAR(r.F_Rk_total, r.F_v_Rk, 1e-9);
  EXPECT_NEAR(r.F_Rd_total, r.F_v_Rd, 1e-9);

  Connection_Data kn = Stabduebel();
  kn.ausgabe_kN = 1;
  EXPECT_EQ(Calc_Verbindung(kn, &r), 0);
  EXPECT_NEAR(r.F_v_Rd, 4.5791, 1e-4);
  EXPECT_NEAR(r.F_v_Rk, 7.4410, 1e-4);
  EXPECT_NEAR(r.K_ser, 4490.8, 0.1) << "stiffness stays in N/mm";
}

// The rope effect of a bolt M12 (f_u,k 400, hole d + 1 = 13 mm) through two
// members of C24, 60 mm each, single shear, washer 44 mm, EN 1995-1-1:
// f_h = 0.082·(1 − 0.01·13)·350 = 24.969 N/mm², mode (c) of (8.6) with
// β = 1, t2/t1 = 1: 24.969·60·12/2·(√8 − 2) = 7446.6 N, the Johansen part;
// F_ax = 3·f_c,90,k·A_washer = 3·2.5·π/4·(44² − 13²) = 10 408.5 N (8.5.2(2)),
// F_ax/4 = 2602.1 N, limited by 8.2.2(2) to 25 % of the Johansen part:
// 1861.6 N; F_v,Rk = 1.25·7446.6 = 9308.2 N (the limit taken of F_ax never
// acted: 10 048.7); F_v,Rd = 0.8·9308.2/1.3 = 5728.2 N.
TEST_F(Bemessung, RopeEffectLimitedByTheJohansenPart) {
  // Under the shipped German annex (its EN 1995 set active in the library).
  nad_testing::Nad_Files files;
  Set_Active_NAD("Deutschland");
  Set_Aktiver_EC5_Parametersatz(Get_NAD_EC5());
  Connection_Data c = Stabduebel();
  c.art = 30;
  c.fuk = 400;
  c.d_scheibe = 44;
  c.seilwirkung = 1;
  Connection_Result r;
  EXPECT_EQ(Calc_Verbindung(c, &r), 0);
  EXPECT_EQ(r.mode_Rk, 3);
  EXPECT_NEAR(r.F_ax_Rk, 10408.5, 0.1);
  EXPECT_NEAR(r.dF_rope, 0.25 * 7446.6, 0.1);
  EXPECT_NEAR(r.F_v_Rk, 9308.2, 0.1);
  EXPECT_NEAR(r.F_v_Rd, 5728.2, 0.1);
  // A small washer: F_ax/4 below the limit counts whole. Washer 24 mm:
  // 3·2.5·π/4·(24² − 13²) = 2397.4 N, a quarter 599.3 N.
  c.d_scheibe = 24;
  EXPECT_EQ(Calc_Verbindung(c, &r), 0);
  EXPECT_NEAR(r.dF_rope, 599.3, 0.1);
  EXPECT_NEAR(r.F_v_Rk, 7446.6 + 599.3, 0.2);
  Set_Aktiver_EC5_Parametersatz(nullptr);
}

// A plate as member 1: 2.4 d0, 2.4 d0 and four times 1.2 d0 with the hole
// d0 = d + 1, or d without clearance (bolts: only without the larger hole).
TEST_F(Bemessung, PlateSpacings) {
  Ec5();
  struct Fall {
    int art, ohne_lochspiel, blechloch;
    double d0;
  } faelle[] = {{29, 0, 0, 13}, {29, 1, 0, 12}, {30, 1, 0, 12}, {30, 1, 1, 13}};
  for (const Fall& f : faelle) {
    Connection_Data c = Stabduebel();
    c.art = f.art;
    c.ohne_lochspiel = f.ohne_lochspiel;
    c.bolzen_blechloch = f.blechloch;
    c.material1 = 12;
    c.t1 = 12;
    Connection_Result r;
    EXPECT_EQ(Calc_Verbindung(c, &r), 0) << f.art;
    const double a[6] = {2.4, 2.4, 1.2, 1.2, 1.2, 1.2};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(r.a_min_1[i], a[i] * f.d0, 1e-9) << f.art << " " << i;
    EXPECT_EQ(r.code_spacing_1, 0);
    EXPECT_GT(r.code_spacing_2, 0) << "the timber member keeps its rules";
    // The plate doubles K_ser.
    EXPECT_NEAR(r.K_ser, 2 * 4490.8, 0.2);
  }
}

// An aluminium plate of 2 mm bears 1.66 · 0.4 · f_u · d · t (EN 1993-1-8
// Table 3.4) below the timber's capacity: mode 30 with γ_M2 (1.1 without a
// steel set).
TEST_F(Bemessung, AluminiumPlateBearing) {
  Ec5();
  Connection_Data c = Stabduebel();
  c.material1 = 16;
  c.klasse1 = 0;
  c.t1 = 2;
  Connection_Result r;
  EXPECT_EQ(Calc_Verbindung(c, &r), 0);
  EXPECT_GT(r.f_u_alu, 0);
  EXPECT_NEAR(r.F_b_alu, 1.66 * 0.4 * r.f_u_alu * 12 * 2, 1e-6);
  EXPECT_EQ(r.mode_Rk, 30);
  EXPECT_NEAR(r.F_v_Rk, r.F_b_alu, 1e-9);
  EXPECT_EQ(r.gamma_M, 1.1);
  EXPECT_NEAR(r.F_v_Rd, 0.8 * r.F_b_alu / 1.1, 1e-6);
  EXPECT_EQ(r.mode_Rd, 30);
  EC3_1_Params stahl;
  stahl.gamma_m2 = 1.25;
  Set_Aktive_Stahlparameter(nullptr, &stahl);
  Calc_Verbindung(c, &r);
  EXPECT_EQ(r.gamma_M_alu, 1.25);
  // A toothed plate (d_c 65) bears on the plate through its bolt of 12 mm.
  c.art = 26;
  c.d = 65;
  c.d_bolzen = 12;
  EXPECT_EQ(Calc_Verbindung(c, &r), 0);
  EXPECT_NEAR(r.F_b_alu, 1.66 * 0.4 * r.f_u_alu * 12 * 2, 1e-6);
  EXPECT_EQ(r.mode_Rk, 30);
}

// DIN 1052, nail d 4, f_u,k 600 in C24 of 60 and 80 mm: the full capacity
// sqrt(2 M f_h d) = 1 001.1 N (M = 6 616.5, f_h = 18.935); γ_M 1.1 of the
// simplified method, k_mod 0.8; the factor 1.2 of the switches.
TEST_F(Bemessung, NailSimplifiedDin) {
  Connection_Data c;
  c.art = 0;
  c.d = 4;
  c.dk = 10;
  c.fuk = 600;
  c.laenge = 140;
  c.material1 = c.material2 = 0;
  c.klasse1 = c.klasse2 = 5;
  c.t1 = 60;
  c.t2 = 80;
  c.kmod_benutzer = 0.8;
  c.gammaM1 = c.gammaM2 = 1.3;
  Connection_Result r;
  EXPECT_EQ(Calc_Verbindung(c, &r), 0);
  EXPECT_NEAR(r.F_v_Rk, 1001.1, 0.1);
  EXPECT_EQ(r.gamma_M, 1.1);
  EXPECT_NEAR(r.F_v_Rd, 0.8 * 1001.1 / 1.1, 0.1);
  EXPECT_EQ(r.k_red, 1);
  c.faktor12_1 = 1;
  Calc_Verbindung(c, &r);
  EXPECT_NEAR(r.F_v_Rk, 1.2 * 1001.1, 0.2);
  // With the rope effect: DIN 1052 admits none for nails in timber.
  c.faktor12_1 = 0;
  c.seilwirkung = 1;
  Calc_Verbindung(c, &r);
  EXPECT_EQ(r.dF_rope, 0);
  EXPECT_NEAR(r.F_v_Rk, 1001.1, 0.1);
}

// DIN 1052, the simplified method where the routines give only k: a staple
// counts as two nails of its diameter, a Fermacell side member by its own
// embedment strength. Both members thick enough, so k = 1.
// Staple d 2 (f_u,k raised to 800) in C24: f_h = 0.082 · 350 · 2^-0.3 =
// 23.312, M = 0.3 · 800 · 2^2.6 = 1 455.1, β = 1:
// 2 · sqrt(2 · 1 455.1 · 23.312 · 2) = 736.7 N.
// Nail d 2.5, f_u,k 600, through 18 mm Fermacell into C24:
// f_h,1 = 7 · 2.5^-0.7 · 18^0.9 = 49.692, f_h,2 = 0.082 · 350 · 2.5^-0.3 =
// 21.802, β = 0.43875, M = 0.3 · 600 · 2.5^2.6 = 1 949.5:
// sqrt(2β / (1 + β)) · sqrt(2 · 1 949.5 · 49.692 · 2.5) = 543.5 N.
// Nail d 3, f_u,k 600, through 22 mm OSB (at least 7 d = 21) into C24:
// f_h,1 = 65 · 3^-0.7 · 22^0.1 = 41.037, f_h,2 = 0.082 · 350 · 3^-0.3 =
// 20.642, β = 0.50301, M = 0.3 · 600 · 3^2.6 = 3 131.8:
// sqrt(2β / (1 + β)) · sqrt(2 · 3 131.8 · 41.037 · 3) = 718.4 N.
TEST_F(Bemessung, SimplifiedCapacityWhereOnlyKIsGiven) {
  struct Case {
    const char* name;
    int art, material1, klasse1;
    double d, fuk, t1, laenge, rk;
  };
  const Case cases[] = {
      {"staple in timber", 1, 0, 5, 2.0, 600, 30, 60, 736.7},
      {"nail through Fermacell", 0, 9, 3, 2.5, 600, 18, 80, 543.5},
      {"nail through OSB", 0, 4, 0, 3.0, 600, 22, 90, 718.4},
  };
  for (const Case& k : cases) {
    Connection_Data c;
    c.art = k.art;
    c.d = k.d;
    c.dk = 6;
    c.fuk = k.fuk;
    c.laenge = k.laenge;
    c.material1 = k.material1;
    c.klasse1 = k.klasse1;
    c.material2 = 0;
    c.klasse2 = 5;
    c.t1 = k.t1;
    c.t2 = 80;
    c.beta1 = c.beta2 = 45;
    c.kmod_benutzer = 0.8;
    Connection_Result r;
    ASSERT_EQ(Calc_Verbindung(c, &r), 0) << k.name;
    EXPECT_NEAR(r.k_red, 1, 1e-12) << k.name;
    EXPECT_NEAR(r.F_v_Rk, k.rk, 0.1) << k.name;
    EXPECT_NEAR(r.F_v_Rd, 0.8 * k.rk / 1.1, 0.1) << k.name;
  }
}

// The design-value method with a plain screw against a steel plate as
// member 2: screw d 4, f_u,k 600, from 60 mm C24 into a 16 mm plate
// (DIN 1052, k_mod 0.8, γ_M 1.3, γ_M,s 1.1). f_h,d = 0.8 · 0.082 · 350 ·
// 4^-0.3 / 1.3 = 11.652, M_y,d = 0.15 · 600 · 4^2.6 / 1.1 = 3 007.5:
// 2 sqrt(3 007.5 · 11.652 · 4) = 748.8 N (mode 18; f_h,d t1 d = 2 796.5).
TEST_F(Bemessung, PlainScrewAgainstAMiddlePlateHasADesignValue) {
  Connection_Data c;
  c.art = 5;
  c.d = 4;
  c.dk = 8;
  c.fuk = 600;
  c.laenge = 80;
  c.epsilon = 90;
  c.material1 = 0;
  c.klasse1 = 5;
  c.material2 = 12;
  c.t1 = 60;
  c.t2 = 16;
  c.kmod_benutzer = 0.8;
  c.gammaM1 = c.gammaM2 = 1.3;
  c.gammaM_stahl = 1.1;
  c.variante = 2;
  Connection_Result r;
  ASSERT_EQ(Calc_Verbindung(c, &r), 0);
  EXPECT_NEAR(r.F_v_Rd, 748.8, 0.1);
  EXPECT_EQ(r.mode_Rd, 18);
}

// The run stops where the nail does not reach far enough, and before it
// starts when the check refuses the connection (the record untouched).
TEST_F(Bemessung, StopCodes) {
  Connection_Data c;
  c.art = 0;
  c.d = 4;
  c.fuk = 600;
  c.material1 = c.material2 = 0;
  c.klasse1 = c.klasse2 = 5;
  c.t1 = 60;
  c.t2 = 80;
  c.laenge = 65;
  Connection_Result r;
  EXPECT_EQ(Calc_Verbindung(c, &r), 8) << "5 mm into member 2";
  c.scherfugen = 2;
  c.laenge = 130;
  EXPECT_EQ(Calc_Verbindung(c, &r), 7) << "point in the middle member";
  c.material1 = c.material2 = 12;
  r.F_v_Rk = 5;
  EXPECT_EQ(Calc_Verbindung(c, &r), 12);
  EXPECT_EQ(r.F_v_Rk, 5);
  EXPECT_EQ(Calc_Verbindung(c, nullptr), -1);
}

}  // namespace
