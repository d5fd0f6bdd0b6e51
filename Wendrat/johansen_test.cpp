#include "Wendrat/johansen.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Wendrat/duebel.h"
#include "Wendrat/holzmodus.h"
#include "Wendrat/vmtexte.h"
#include "nad/nadec5.h"

namespace johansen_test {

// A dowel d 12, f_u,k 360 in softwood of ρ_k 350, α 0:
// f_h,0,k = 0.082 (1 - 0.01 · 12) 350 = 25.256 N/mm² (EN 1995-1-1 (8.32)),
// M_y,Rk = 0.3 · 360 · 12^2.6 = 69 071 N·mm (8.30).
constexpr double kFh = 25.256;
constexpr double kMy = 69071.0;

class Johansen : public ::testing::Test {
 protected:
  void Ec5() { Set_Aktiver_EC5_Parametersatz(&nad_); }
  // Two members of 60 mm, single shear.
  Connection_Result Holz(int v, int art = 29, int passbolzen = 0, double t1 = 60,
                         double t2 = 60) {
    Connection_Result r;
    Calc_Johansen_Holz(v, 1, 12, 0, 90, 0, 0, passbolzen, 0, art, 0, 0, t1, t2, 350, 350, 0, 0, 5,
                       5, 360, nullptr, &r);
    return r;
  }
  EC5_Params nad_;
};

// EN 1995-1-1 (8.6) with β = 1, t1 = t2 = 60:
// (a) = (b) = 25.256 · 60 · 12 = 18 184.3;
// (c) = 18 184.3 / 2 · (sqrt 8 - 2) = 7 532.2;
// (d) = (e) = 18 184.3 / 3 · (sqrt(4 + 12 · 69 071 / (25.256 · 12 · 3600)) - 1)
//     = 7 162.6, times 1.05 = 7 520.7;
// (f) = sqrt(2 · 69 071 · 25.256 · 12) = 6 470.5, times 1.15 = 7 441.0.
TEST_F(Johansen, TimberToTimberHandCheck) {
  Ec5();
  Connection_Result r = Holz(1);
  EXPECT_NEAR(r.F_v_Rk, 7441.0, 0.1);
  EXPECT_EQ(r.mode_Rk, 6);
  EXPECT_STREQ(Get_Gleichung_Label(r.mode_Rk), "Gl.(f)");
  EXPECT_NEAR(r.f_h1, kFh, 1e-9);
  EXPECT_NEAR(r.M_y, kMy, 0.5);
  EXPECT_EQ(r.beta_fh, 1);
  EXPECT_EQ(r.k_red, 1);
  EXPECT_EQ(r.gamma_M, 1.3);
  // The annex's γ_M divides and multiplies back: the capacity keeps it.
  nad_.gamma_m_connections = 1.25;
  EXPECT_NEAR(Holz(1).F_v_Rk, 7441.0, 0.1);
  EXPECT_EQ(Holz(1).gamma_M, 1.25);
  // The design-value method compares the plain values.
  r = Holz(2);
  EXPECT_NEAR(r.F_v_Rk, 6470.5, 0.1);
  EXPECT_EQ(r.mode_Rk, 6);
  EXPECT_EQ(r.gamma_M, 1.0);
}

// DIN 1052 divides each mode by its own γ: (c) 7 532.2 / 1.3 = 5 794,
// (d) 7 162.6 / 1.2 = 5 969, (f) 6 470.5 / 1.1 = 5 882: (c) governs.
TEST_F(Johansen, Din1052DividesByTheModesFactors) {
  const Connection_Result r = Holz(1);
  EXPECT_NEAR(r.F_v_Rk, 7532.2, 0.1);
  EXPECT_EQ(r.mode_Rk, 3);
  EXPECT_EQ(r.gamma_M, 1.3);
  EXPECT_STREQ(Get_Gleichung_Label(r.mode_Rk), "Gl.(3)");
}

// A bolt with clearance embeds with d + 1: f_h = 0.082 (1 - 0.13) 350.
TEST_F(Johansen, BoltWithClearanceEmbedsWithTheLargerHole) {
  Ec5();
  const double fh = 0.082 * 0.87 * 350;
  EXPECT_NEAR(Holz(2, 30).f_h1, fh, 1e-9);
  EXPECT_NEAR(Holz(2, 30).F_v_Rk, std::sqrt(2 * kMy * fh * 12), 0.5);
  EXPECT_NEAR(Holz(2, 30, 1).F_v_Rk, 6470.5, 0.1) << "fitted bolt";
}

// The rope-effect share comes off the embedment modes only: with ΔF = 12 000
// mode (c) is still above (f) and (a) falls below it.
TEST_F(Johansen, RopeShareComesOffTheEmbedmentModes) {
  Ec5();
  Connection_Result r;
  r.dF_rope = 12000;
  Calc_Johansen_Holz(2, 1, 12, 0, 90, 0, 0, 0, 0, 29, 0, 0, 60, 60, 350, 350, 0, 0, 5, 5, 360,
                     nullptr, &r);
  EXPECT_NEAR(r.F_v_Rk, 18184.3 - 12000, 0.1);
  EXPECT_EQ(r.mode_Rk, 1) << "(a) and (b) alike: the lower mode";
}

// f_h,d = 0.8 · 25.256 / 1.3 = 15.542, M_y,d = 69 071 / 1.1 = 62 792:
// (c) = 15.542 · 60 · 12 / 2 · (sqrt 8 - 2) = 4 635.2 governs ((d) 4 712.0,
// (f) 4 839.6).
TEST_F(Johansen, DesignValues) {
  Ec5();
  Connection_Result r;
  Calc_Johansen_Holz_Bemessung(1.3, 1.3, 1.1, 0.8, 0.8, 2, 1, 12, 0, 90, 0, 0, 0, 0, 29, 0, 0, 60,
                               60, 350, 350, 0, 0, 5, 5, 360, nullptr, &r);
  EXPECT_NEAR(r.F_v_Rd, 4635.2, 0.1);
  EXPECT_EQ(r.mode_Rd, 3);
  EXPECT_NEAR(r.f_hd, 0.8 * kFh / 1.3, 1e-9);
  EXPECT_NEAR(r.M_yd, kMy / 1.1, 0.5);
  // Without partial factors there is no design value.
  Calc_Johansen_Holz_Bemessung(0, 0, 0, 0.8, 0.8, 2, 1, 12, 0, 90, 0, 0, 0, 0, 29, 0, 0, 60, 60,
                               350, 350, 0, 0, 5, 5, 360, nullptr, &r);
  EXPECT_EQ(r.F_v_Rd, 0);
}

TEST_F(Johansen, MissingEmbedmentGivesNoCapacity) {
  Ec5();
  Connection_Result r;
  // Member 2 of kind 15 ("none") has no embedment strength.
  Calc_Johansen_Holz(1, 1, 12, 0, 90, 0, 0, 0, 0, 29, 0, 0, 60, 60, 350, 350, 0, 15, 5, 0, 360,
                     nullptr, &r);
  EXPECT_EQ(r.F_v_Rk, 0);
  EXPECT_EQ(r.code, 157);
  Calc_Johansen_Holz_Bemessung(1.3, 1.3, 1.1, 0.8, 0.8, 1, 1, 12, 0, 90, 0, 0, 0, 0, 29, 0, 0, 60,
                               60, 350, 350, 0, 15, 5, 0, 360, nullptr, &r);
  EXPECT_EQ(r.F_v_Rd, 0);
  EXPECT_EQ(r.code, 157);
}

// Plate classification (EN 1995-1-1 8.2.3): thick from d, thin up to d / 2;
// an aluminium plate counts with 3^(1/3) d.
TEST_F(Johansen, PlateClasses) {
  struct Fall {
    int art, blech;
    double d, t;
    int klasse;
    double faktor;
  } faelle[] = {{29, 12, 12, 12, 2, 1},     {29, 12, 12, 11.9996, 2, 1}, {29, 12, 12, 6, 0, 0},
                {29, 12, 12, 9, 1, 0.5},    {29, 16, 12, 12, 1, 2 * 12 / (12 * 1.4422495703074083) - 1},
                {0, 12, 8, 6, 1, 0.5},      {0, 12, 8, 4, 0, 0},         {0, 12, 8, 7.9996, 2, 1},
                {23, 12, 4, 2, 2, 1},       {23, 16, 4, 2, 0, 0},        {45, 12, 4, 1, 2, -1}};
  for (const Fall& f : faelle) {
    double faktor = -9;
    EXPECT_EQ(Get_Blechklasse(f.art, f.blech, f.d, f.t, &faktor), f.klasse) << f.art << " " << f.t;
    EXPECT_NEAR(faktor, f.faktor, 1e-12) << f.art << " " << f.t;
  }
}

// Dowel d 12 through a steel plate into 60 mm of softwood:
// (8.10 c) 25.256 · 60 · 12 · (sqrt(2 + 4 · 69 071 / (25.256 · 12 · 3600)) - 1)
//   = 9 111.8; (8.10 d) 2.3 sqrt(69 071 · 25.256 · 12) = 10 523.2;
// (8.9 a) 0.4 · 18 184.3 = 7 273.7; (8.9 b) 1.15 · 6 470.5 = 7 441.1.
class Blech : public Johansen {
 protected:
  Connection_Result Aussen(int v, double t_blech, int blech = 12, int n = 1) {
    Connection_Data c;
    c.art = 29;
    c.d = 12;
    c.fuk = 360;
    c.variante = v;
    c.scherfugen = n;
    c.material1 = blech;
    c.material2 = 0;
    c.klasse2 = 5;
    c.t1 = t_blech;
    c.t2 = 60;
    Connection_Result r;
    r.rho_2 = 350;
    Calc_Johansen_Blech_Aussen(c, &r);
    return r;
  }
};

TEST_F(Blech, PlateAsOuterMember) {
  Ec5();
  struct Fall {
    const char* name;
    double t;
    int n, blech, modus, klasse;
    double F;
  } faelle[] = {
      {"thick", 12, 1, 12, 14, 2, 9111.8},
      {"thin", 6, 1, 12, 11, 0, 7273.7},
      // (1 - 0.5) 7 273.7 + 0.5 · 9 111.8, the intermediate mode.
      {"intermediate", 9, 1, 12, 28, 1, 8192.8},
      // (8.13 l) 0.5 · 18 184.3 below (8.13 m) 10 523.2.
      {"two thick outer plates", 12, 2, 12, 21, 2, 9092.2},
      {"two thin outer plates: (8.12 k)", 6, 2, 12, 20, 0, 7441.1},
  };
  for (const Fall& f : faelle) {
    const Connection_Result r = Aussen(1, f.t, f.blech, f.n);
    EXPECT_NEAR(r.F_v_Rk, f.F, 0.1) << f.name;
    EXPECT_EQ(r.mode_Rk, f.modus) << f.name;
    EXPECT_EQ(r.plate_class, f.klasse) << f.name;
    EXPECT_NEAR(r.F_v_Rd, f.F / 1.3, 0.1) << f.name << ": divided by gamma_M";
  }
  // Variant 2: (8.9 b) without 1.15 falls below (8.9 a).
  const Connection_Result r = Aussen(2, 6);
  EXPECT_NEAR(r.F_v_Rk, 6470.5, 0.1);
  EXPECT_EQ(r.mode_Rk, 12);
  EXPECT_EQ(r.gamma_M, 1.0);
}

// DIN 1052 mode: 9 111.8 / 1.2 is below 10 523.2 / 1.15 / 1.1 and 18 184.3 / 1.3.
TEST_F(Blech, Din1052) {
  const Connection_Result r = Aussen(1, 12);
  EXPECT_NEAR(r.F_v_Rk, 9111.8, 0.1);
  EXPECT_EQ(r.mode_Rk, 14);
  EXPECT_EQ(r.gamma_M, 1.2);
}

// Slotted-in plate as member 2, timber member 1 of 60 mm: (8.11 g) 9 111.8
// governs; of 120 mm (8.11 h) 2 sqrt(M f_h d) = 9 150.6 (EC5: 10 523.2).
TEST_F(Blech, PlateAsMiddleMember) {
  Ec5();
  auto mitte = [](int v, double t1) {
    Connection_Result r;
    Calc_Johansen_Blech_Mitte(v, 29, 12, 0, 0, 0, 0, 0, t1, 350, 0, 5, 360, nullptr, &r);
    return r;
  };
  EXPECT_NEAR(mitte(1, 60).F_v_Rk, 9111.8, 0.1);
  EXPECT_EQ(mitte(1, 60).mode_Rk, 17);
  EXPECT_NEAR(mitte(1, 120).F_v_Rk, 10523.2, 0.1);
  EXPECT_EQ(mitte(1, 120).mode_Rk, 18);
  EXPECT_NEAR(mitte(2, 120).F_v_Rk, 9150.6, 0.1);
  EXPECT_EQ(mitte(2, 120).mode_Rk, 18);
}

// Design value beside a plate as member 2: f_h,d = 0.8 · 25.256 / 1.3,
// M_y,d = 69 071 / 1.1; with t1 = 60 the mixed mode 17 governs.
TEST_F(Blech, DesignValueAgainstMiddlePlate) {
  Ec5();
  Connection_Result r;
  Calc_Johansen_Blech_Mitte_Bemessung(1.3, 1.3, 1.1, 0.8, 12, 29, 0, 0, 0, 0, 0, 60, 350, 0, 5,
                                      360, nullptr, &r);
  const double fhd = 0.8 * kFh / 1.3, md = 0.3 * 360 * std::pow(12.0, 2.6) / 1.1;
  const double fb = fhd * 60 * 12;
  EXPECT_NEAR(r.F_v_Rd, fb * (std::sqrt(2 + 4 * md / (fhd * 12 * 3600)) - 1), 1e-6);
  EXPECT_EQ(r.mode_Rd, 17);
  // A plain screw d 8 (f_u,k 360) keeps its yield moment 0.15 f_u,k d^2.6 =
  // 12 034.5, M_y,d = 10 940.4; EC5 mode, pre-drilled at 0°: f_h,d =
  // 0.8 · 0.082 · 0.92 · 350 / 1.3 = 16.2486; mode 18 governs:
  // 2 sqrt(10 940.4 · 16.2486 · 8) = 2 385.1 N (f_h,d t1 d = 7 799.3,
  // mode 17 3 485.5).
  Calc_Johansen_Blech_Mitte_Bemessung(1.3, 1.3, 1.1, 0.8, 8, 5, 1, 0, 0, 0, 0, 60, 350, 0, 5, 360,
                                      nullptr, &r);
  EXPECT_NEAR(r.F_v_Rd, 2385.1, 0.1);
  EXPECT_EQ(r.mode_Rd, 18);
}

}  // namespace
