#include "Wendrat/seilwirkung.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Wendrat/axial.h"
#include "Wendrat/einschlag.h"
#include "Wendrat/holzmodus.h"
#include "nad/nadec5.h"

namespace seilwirkung_test {

// A nail d 4, head 10 mm, from member 1 into member 2 (C24, 350 kg/m³).
Connection_Data Nagel(int kind1 = 0) {
  Connection_Data c;
  c.art = 0;
  c.d = 4;
  c.dk = 10;
  c.laenge = 100;
  c.material1 = kind1;
  c.klasse1 = kind1 == 0 ? 5 : 1;
  c.material2 = 0;
  c.klasse2 = 5;
  c.t1 = 40;
  c.t2 = 80;
  c.epsilon = 90;
  c.kmod_benutzer = 0.8;
  c.gammaM1 = c.gammaM2 = 1.3;
  return c;
}

class Seil : public ::testing::Test {
 protected:
  void Ec5() { Set_Aktiver_EC5_Parametersatz(&nad_); }
  EC5_Params nad_;
};

// The share is min(p F_ref, F_ax / 4) (EN 1995-1-1 8.2.2(2): nails 15 %,
// screws 100 % of the Johansen part); with F_ref = F_ax the percentage
// governs for nails.
TEST_F(Seil, SharesByKind) {
  Ec5();
  Connection_Data c = Nagel();
  Connection_Result r;
  const double f_ax = Calc_Fax_Rk_EC5(c, 60, 2.5, nullptr);
  EXPECT_GT(f_ax, 0);
  EXPECT_NEAR(Calc_Seilwirkung(c, f_ax, 60, 2.5, &r), 0.15 * f_ax, 1e-9);
  EXPECT_NEAR(r.dF_rope, 0.15 * f_ax, 1e-9);

  // Full-thread screw: F_ax / 4.
  Connection_Data s = c;
  s.art = 14;
  s.d = 6;
  s.d1 = 3.8;
  s.dk = 12;
  s.gewindelaenge = 60;
  const double s_ax = Calc_Fax_Rk_EC5(s, 60, 2.5, nullptr);
  EXPECT_GT(s_ax, 0);
  EXPECT_NEAR(Calc_Seilwirkung(s, s_ax, 60, 2.5, nullptr), s_ax / 4, 1e-9);

  // The approval's special nail through a steel plate: 0.6 F_ax whatever F_ref.
  Connection_Data a = c;
  a.art = 45;
  a.material1 = 12;
  a.t1 = 3;
  a.gewindelaenge = 50;
  const double a_ax = Calc_Fax_Rk_EC5(a, 50, 2.5, nullptr);
  EXPECT_GT(a_ax, 0);
  EXPECT_NEAR(Calc_Seilwirkung(a, 0, 50, 2.5, nullptr), 0.6 * a_ax, 1e-9);
}

// DIN 1052 mode lets nails act with the rope effect only under Fermacell;
// there 50 % of F_ref lies above F_ax / 4.
TEST_F(Seil, Din1052) {
  Connection_Data c = Nagel();
  Connection_Result r;
  r.rho_1 = r.rho_2 = 350;
  EXPECT_EQ(Calc_Seilwirkung(c, 1000, 60, 2.5, &r), 0);
  c = Nagel(9);
  r.rho_1 = 1150;
  const double f_ax = Calc_Rax_DIN(c, 60, 2.5, &r);
  EXPECT_GT(f_ax, 0);
  EXPECT_NEAR(Calc_Seilwirkung(c, f_ax, 60, 2.5, &r), 0.25 * f_ax, 1e-9);
}

// The axial entry: k_mod of the record, the penetration of the nail and its
// capacity; dowels take t2.
TEST_F(Seil, AxialEntry) {
  Ec5();
  Connection_Data c = Nagel();
  c.ausgabe_kN = 1;
  Connection_Result r;
  r.code = 99;
  Holz_Melde(Holz_Fehler(), 84);
  EXPECT_EQ(Calc_Verbindung_Axial(c, &r), 0);
  EXPECT_EQ(r.rho_1, 350);
  EXPECT_EQ(r.kmod_1, 0.8);
  EXPECT_EQ(r.kmod_2, 0.8);
  EXPECT_EQ(r.t_pen, 60);
  EXPECT_EQ(Holz_Fehler().anzahl, 0) << "the lists start empty";
  // 20 · 10^-6 · 350² · 60 · 4 = 588 N, head 8.575 · 100 = 857.5 N.
  EXPECT_NEAR(r.F_ax_Rk, 0.588, 1e-9);
  EXPECT_NEAR(r.F_ax_Rd, 0.8 * 0.588 / 1.3, 1e-9);
  EXPECT_EQ(r.gamma_M, 1.0);

  c = Nagel();
  c.art = 29;
  c.d = 12;
  c.kmod_benutzer = 0;
  c.nkl1 = c.nkl2 = 1;
  c.kled = 2;
  EXPECT_EQ(Calc_Verbindung_Axial(c, &r), 0);
  EXPECT_EQ(r.F_ax_Rk, 0);
  EXPECT_EQ(r.kmod_1, 0.8) << "k_mod of solid timber, medium term, from the tables";
  EXPECT_EQ(r.t_pen, 0) << "no penetration is classified";
  // A plate takes the timber member's k_mod.
  c.material1 = 12;
  Calc_Verbindung_Axial(c, &r);
  EXPECT_EQ(r.kmod_1, 0.8);
}

}  // namespace
