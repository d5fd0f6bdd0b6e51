#include "Wendrat/holzstab.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Wendrat/holzbrandstab.h"
#include "Wendrat/holzfaktoren.h"
#include "Wendrat/holzmaterial.h"
#include "Wendrat/holzmodus.h"
#include "Wendrat/holzstabil.h"
#include "itools/ioliwrt.h"
#include "nad/nadec5.h"
#include "nad/nadrecord.h"
#include "nad/testing/nad_testing.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"

namespace holzstab_test {

using testing_files::Written;

class HolzStab : public ::testing::Test {
 protected:
  void SetUp() override { Reset_All_State(); }
  void TearDown() override {
    Set_Aktiver_EC5_Parametersatz(nullptr);
    Reset_All_State();
  }
  bool Enthaelt(const std::string& text, const std::string& teil) {
    return text.find(teil) != std::string::npos;
  }
};

// NCI NA.5.9: the stiffness of a compression member in service class 2 or 3
// is divided by 1 + k_def (EN 1995-1-1 Table 3.2: 0.8 in class 2).
TEST_F(HolzStab, CreepFactor) {
  std::string text = Written([](FILE* f) { EXPECT_EQ(Get_Holz_Kriechfaktor(f, 2), 1.0); });
  EXPECT_FALSE(Enthaelt(text, "Kriechen")) << "service class 1 writes nothing";
  Global_VankiData().nwHolz.serviceClass = 2;
  double faktor = 0;
  text = Written([&](FILE* f) { faktor = Get_Holz_Kriechfaktor(f, 2); });
  EXPECT_NEAR(faktor, 1 / 1.8, 1e-12);  // 0.556
  EXPECT_TRUE(Enthaelt(text, "Kriechen"));
  EXPECT_TRUE(Enthaelt(text, "entspr. [1], Abschn. NCI NA.5.9"));
  EXPECT_TRUE(Enthaelt(text, "1/(1+k╬\\def╬r) = 0.56 reduziert."));
  Global_VankiData().nwHolz.creep = 0;
  EXPECT_EQ(Get_Holz_Kriechfaktor(nullptr, 2), 1.0);
}

TEST_F(HolzStab, SectionValues) {
  // Rectangle 0.10 × 0.30: n = 3, I_T = (1 − 0.63/3 + 0.052/3⁵)/3 · 0.30 · 0.10³.
  Holz_Querschnitt q{0, 0.10, 0.30};
  double a, iy, iz, Iy, Iz, It;
  const std::string text =
      Written([&](FILE* f) { Calc_Holz_Querschnittswerte(f, &q, &a, &iy, &iz, &Iy, &Iz, &It); });
  const double it = (1 - 0.21 + 0.052 / 243) / 3 * 0.30 * 0.001;
  EXPECT_NEAR(It, it, 1e-15);
  EXPECT_NEAR(It * 1e8, 7902.14, 0.01);
  EXPECT_TRUE(Enthaelt(text, "I╬\\T╬r = 7902.1 cm╬/4")) << text;
  EXPECT_DOUBLE_EQ(Iy, 0.10 * 0.027 / 12);
  EXPECT_DOUBLE_EQ(iz, 0.0289);
  // Circle of 0.20 m: A = π·0.01, i = 0.05, no torsion line.
  q = {1, 0.20, 0};
  const std::string kreis =
      Written([&](FILE* f) { Calc_Holz_Querschnittswerte(f, &q, &a, &iy, nullptr, nullptr, &Iz, &It); });
  EXPECT_DOUBLE_EQ(a, M_PI * 0.01);
  EXPECT_DOUBLE_EQ(iy, 0.05);
  EXPECT_DOUBLE_EQ(Iz, M_PI * 0.0016 / 64);
  EXPECT_EQ(It, 0);
  EXPECT_FALSE(Enthaelt(kreis, "I╬\\T"));
  // n > 4 takes k = 1 − 0.63/n.
  q = {0, 0.05, 0.30};
  Calc_Holz_Querschnittswerte(nullptr, &q, nullptr, nullptr, nullptr, nullptr, nullptr, &It);
  EXPECT_NEAR(It, (1 - 0.63 / 6) / 3 * 0.30 * 0.05 * 0.05 * 0.05, 1e-15);
}

TEST_F(HolzStab, CharacteristicValues) {
  double fm = 0, ft = 0, fc = 0, fv = 0;
  const std::string text =
      Written([&](FILE* f) { Print_Holz_Festigkeiten(f, 0, 5, &fm, &ft, &fc, &fv); });
  EXPECT_EQ(fm, 24000);
  EXPECT_EQ(ft, 14000);
  EXPECT_EQ(fc, 21000);
  EXPECT_EQ(fv, 2000);
  EXPECT_TRUE(Enthaelt(text, "(Zug in Faserricht.)"));
  // E_0,05 = 2/3 · 11000; reduced by 1/(1 + 0.8) in service class 2, printed unreduced.
  Global_VankiData().nwHolz.serviceClass = 2;
  double e05 = 0, g05 = 0;
  const std::string steif =
      Written([&](FILE* f) { Get_Holz_Steifigkeit_005(f, 0, 5, &e05, &g05); });
  EXPECT_NEAR(e05, 11000000.0 * 2 / 3 / 1.8, 1e-6);
  EXPECT_NEAR(g05, 690000.0 * 2 / 3, 1e-6);
  EXPECT_TRUE(Enthaelt(steif, "7333.33")) << steif;
  double em = 0;
  Get_Holz_Steifigkeit_Mean(nullptr, 0, 5, &em, nullptr);
  EXPECT_EQ(em, 11000000);
  fm = -1;
  Print_Holz_Festigkeiten(nullptr, 12, 0, &fm, nullptr, nullptr, nullptr);
  EXPECT_EQ(fm, -1) << "a material without values leaves the outputs alone";
}

// k_h: EN 1995-1-1 3.2(3) for solid timber, 3.3(3) for glulam.
TEST_F(HolzStab, HeightFactor) {
  double ky, kz, kt;
  Calc_Holz_kh(nullptr, 0, 0, 0.14996, 0.12, &ky, &kz, &kt);
  EXPECT_NEAR(ky, std::pow(150.0 / 120, 0.2), 1e-12);  // 1.046
  EXPECT_EQ(kz, 1) << "0.14996 m rounds to 150 mm";
  EXPECT_EQ(kt, 1);
  Calc_Holz_kh(nullptr, 0, 0, 0.1499, 0.3, &ky, &kz, &kt);
  EXPECT_GT(kz, 1);
  Calc_Holz_kh(nullptr, 0, 2, 0.1, 0.3, &ky, &kz, &kt);
  EXPECT_NEAR(ky, std::pow(2.0, 0.1), 1e-12);
  EXPECT_EQ(kz, 1.1);
  Calc_Holz_kh(nullptr, 1, 2, 0.1, 0.3, &ky, &kz, &kt);
  EXPECT_EQ(ky, 1);
  Calc_Holz_kh(nullptr, 0, 0, 0, 0.1, &ky, &kz, &kt);
  EXPECT_EQ(kz, 1.3) << "no NaN for a width of 0";
  const std::string eins = Written([](FILE* f) { Calc_Holz_kh(f, 0, 6, 0.1, 0.2, nullptr, nullptr, nullptr); });
  EXPECT_TRUE(Enthaelt(eins, "k╬\\h╬r = k╬\\h,t╬r = 1"));
}

TEST_F(HolzStab, CrackAndShapeFactors) {
  EXPECT_EQ(Get_Holz_km(nullptr, 0), 0.7);
  EXPECT_EQ(Get_Holz_km(nullptr, 1), 1.0);
  EXPECT_EQ(Get_Holz_kcr(nullptr, 0, 4.0), 1.0) << "no annex variant, no set";
  // The annex variant picks the rule, never the set's crack-factor switch:
  // the set's switch is set against each expectation, and its two factors
  // (0.6, 0.9) differ from the fixed ones so the source shows.
  EC5_Params set;
  set.kcr_solid = 0.6;
  set.kcr_other = 0.9;
  Set_Aktiver_EC5_Parametersatz(&set);
  struct Fall {
    int variant, crack_rule, kind;
    double f_vk, kcr;
  } const faelle[] = {
      // variant 0: the set's solid factor for kinds 0 to 3, else its other one
      {0, 2, 0, 4.0, 0.6},  {0, 2, 1, 4.0, 0.6},  {0, 2, 2, 3.5, 0.6},   {0, 2, 3, 3.5, 0.6},
      {0, 2, 17, 4.0, 0.9}, {0, 2, -10, 4.0, 0.9}, {0, 2, 6, 4.0, 0.9},  {0, 2, -1, 4.0, 0.9},
      // nonzero variant: 2.0/4.0 = 0.5, 2.5/3.5 = 0.714, 2.5/2.5 = 1, hardwood
      // 0.67, everything else (negative kinds too) 1
      {2, 1, 0, 4.0, 0.5},  {1, 1, 0, 4.0, 0.5},   {2, 1, 2, 3.5, 2.5 / 3.5}, {2, 1, 3, 2.5, 1.0},
      {2, 1, 1, 4.0, 0.67}, {2, 1, 17, 4.0, 1.0},  {2, 1, -10, 4.0, 1.0}, {2, 1, 6, 4.0, 1.0},
      {2, 1, -3, 4.0, 1.0},
      {2, 1, 0, 0.0, 0.67},  // no shear strength: the hardwood value, not infinity
  };
  for (const Fall& f : faelle) {
    Get_NAD_Record()->variant = f.variant;
    set.crack_rule = f.crack_rule;
    EXPECT_DOUBLE_EQ(Get_Holz_kcr(nullptr, f.kind, f.f_vk), f.kcr)
        << "variant " << f.variant << ", kind " << f.kind << ", f_v,k " << f.f_vk;
  }
  // EN 1995-1-1 6.1.8: k_shape = min(1 + 0.15 h/b, 2.0) for rectangles.
  EXPECT_DOUBLE_EQ(Get_Holz_kshape(0, 0.10, 0.30), 1.45);
  EXPECT_EQ(Get_Holz_kshape(1, 0.10, 0.30), 1.2);
  EXPECT_EQ(Get_Holz_kshape(2, 0.10, 0.30), 1.0);
  Get_NAD_EC5()->kshape_factor = 0.05;
  Get_NAD_EC5()->kshape_max = 1.3;
  EXPECT_DOUBLE_EQ(Get_Holz_kshape(0, 0.30, 0.10), 1.15);
}

// The shipped annex "Deutschland" (variant 1, DIN EN 1995-1-1/NA NDP
// 6.1.7(2)) for members: C24 of EN 338 (f_v,k 4.0) 2.0/4.0 = 0.50, GL24h of
// EN 14080 (f_v,k 3.5) 2.5/3.5 = 0.714, hardwood 0.67, also with the annex's
// set active in the timber library. The connection design keys its rule on
// the set's own variant: only variant 2 takes the quotients, variant 1 the
// set's k_cr of solid timber.
TEST_F(HolzStab, CrackFactorUnderTheShippedAnnex) {
  nad_testing::Nad_Files files;
  Set_Active_NAD("Deutschland");
  ASSERT_EQ(Get_NAD_Variant(), 1);
  EXPECT_DOUBLE_EQ(Get_Holz_kcr(nullptr, 0, 4.0), 0.5) << "member";
  EXPECT_DOUBLE_EQ(Get_Holz_kcr(nullptr, 2, 3.5), 2.5 / 3.5) << "member";
  EXPECT_EQ(Get_Holz_kcr(nullptr, 1, 5.0), 0.67) << "member";
  EC5_Params set = *Get_NAD_EC5();
  Set_Aktiver_EC5_Parametersatz(&set);
  EXPECT_DOUBLE_EQ(Get_Holz_kcr(nullptr, 0, 4.0), 0.5) << "member with the library's set";
  EXPECT_DOUBLE_EQ(Get_kcr(0, 4.0), 0.5) << "the set's crack-factor switch";
  EXPECT_EQ(Get_kcr_Holzart(0, 5, 0, 0), set.kcr_solid) << "connection, C24, variant 1";
  set.variant = 2;
  EXPECT_DOUBLE_EQ(Get_kcr_Holzart(0, 5, 0, 0), 0.5) << "connection, C24, variant 2";
  EXPECT_DOUBLE_EQ(Get_kcr_Holzart(2, 2, 0, 0), 2.5 / 3.5) << "connection, GL24h, variant 2";
  Set_Aktiver_EC5_Parametersatz(nullptr);
}

// EN 1995-1-1 6.3.2 with E_0,05 = 2/3 E_0,mean and i = 0.289 a: C24 of
// DIN 1052, side 0.10 m, l_ef 3.0 m: λ = 103.81, λ_rel = 103.81/π ·
// sqrt(21/7333.3) = 1.768, k = 0.5(1 + 0.2(1.468) + 1.768²) = 2.210,
// k_c = 1/(2.210 + sqrt(2.210² − 1.768²)) = 0.283.
TEST_F(HolzStab, BucklingFactor) {
  double kc = 0;
  const std::string text = Written([&](FILE* f) { kc = Calc_Holz_kc(f, 0, 0.10, 0, 5, 3.0, ' '); });
  EXPECT_NEAR(kc, 0.283, 5e-4);
  EXPECT_TRUE(Enthaelt(text, "╬bKnickbeiwert")) << text;
  EXPECT_TRUE(Enthaelt(text, "= 103.81, ┼╬\\rel╬r = 1.768, k = 2.210 ê k╬\\c╬r = 0.283")) << text;
  EXPECT_EQ(Calc_Holz_kc(nullptr, 0, 0.10, 0, 5, 0.5, 'y'), 1.0) << "lambda_rel below 0.3";
  EXPECT_EQ(Calc_Holz_kc(nullptr, 0, 0.10, 12, 0, 3.0, 'y'), 0) << "no material values";
  EXPECT_EQ(Calc_Holz_kc(nullptr, 0, 0, 0, 5, 3.0, 'y'), 0);
  double ky = 0, kz = 0;
  const std::string zwei = Written([&](FILE* f) { Calc_Holz_kc_yz(f, 0, 0.10, 0.20, 0, 5, 3.0, 3.0, &ky, &kz); });
  EXPECT_NEAR(kz, kc, 1e-12);
  EXPECT_GT(ky, kz);
  EXPECT_TRUE(Enthaelt(zwei, "um die y-Achse"));
  EXPECT_TRUE(Enthaelt(zwei, "um die z-Achse"));
  EXPECT_TRUE(Enthaelt(zwei, "k╬\\c,z╬r"));
  const std::string eine = Written([&](FILE* f) { Calc_Holz_kc_yz(f, 0, 0.10, 0.10, 0, 5, 3.0, 3.0, &ky, &kz); });
  EXPECT_FALSE(Enthaelt(eine, "Achse"));
}

// σ_m,crit = π sqrt(E_0,05 I_z G_0,05 I_tor)/(l_ef W_y), EN 1995-1-1 (6.32)
// with the torsion constant of the rectangle.
TEST_F(HolzStab, LateralTorsionalBuckling) {
  const double b = 0.10, h = 0.30, l = 6.0;
  const double e = 11000.0 * 2 / 3, g = 690.0 * 2 / 3;
  const double iz = b * b * b * h / 12, wy = b * h * h / 6;
  const double it = (1 - 0.21 + 0.052 / 243) / 3 * h * b * b * b;
  const double sigma = M_PI * std::sqrt(e * iz * g * it) / (l * wy);
  const double lrel = std::sqrt(24 / sigma);
  const double erwartet = lrel <= 0.75 ? 1 : lrel <= 1.4 ? 1.56 - 0.75 * lrel : 1 / (lrel * lrel);
  EXPECT_NEAR(Calc_Holz_kcrit(nullptr, b, h, 0, 5, l, 1.0), erwartet, 1e-12);
  std::string text = Written([&](FILE* f) { EXPECT_EQ(Calc_Holz_kcrit(f, 0.014, h, 0, 5, l, 1.0), 0); });
  EXPECT_FALSE(Enthaelt(text, "Kippbeiwert")) << "width 0.014 m: 0 and no text";
  EXPECT_EQ(Calc_Holz_kcrit(nullptr, b, h, 12, 0, l, 1.0), 0) << "no material values";
  EXPECT_EQ(Holz_Stabil_kcrit(nullptr, b, h, 24, e, g, 0), 1.0) << "l_ef 0: infinite critical stress";
}

TEST_F(HolzStab, DeflectionLimits) {
  double inst = 0, fin = 0, net = 0;
  std::string text = Written([&](FILE* f) { Get_Holz_Durchbiegungsgrenzen(f, 6.0, &inst, &fin, &net); });
  EXPECT_EQ(inst, 150);
  EXPECT_EQ(fin, 100);
  EXPECT_EQ(net, 150);
  EXPECT_TRUE(Enthaelt(text, "für eine Kragstütze: zul w╬\\fin╬r = 3000/100 = 30.0 mm")) << text;
  text = Written([&](FILE* f) { Get_Holz_Durchbiegungsgrenzen(f, 3.0, &inst, &fin, &net); });
  EXPECT_EQ(fin, 200);
  EXPECT_TRUE(Enthaelt(text, "Pendelstuetze: zul w╬\\fin╬r = 3000/200 = 15.0 mm")) << text;
  text = Written([&](FILE* f) { Get_Holz_Durchbiegungsgrenzen(f, 4.0, nullptr, nullptr, nullptr); });
  EXPECT_TRUE(Enthaelt(text, "Vergleichslänge von L╬\\v╬r = 4000 mm: zul w╬\\fin╬r = 4000/200 = 20.0 mm"))
      << text;
}

// EN 1995-1-2: d_ef = d_char,n + k0 d0 with k0 = t/20 below 20 min, d0 7 mm;
// β_n 0.8 softwood, 0.55/0.7 hardwood by 450 kg/m³, 0.7 glulam.
TEST_F(HolzStab, CharringDepths) {
  EXPECT_EQ(Get_Holz_def(), -1.0) << "before any computation";
  EXPECT_EQ(Get_Holz_kmodfi(), -1.0);
  EXPECT_DOUBLE_EQ(Calc_Holz_def(8, 10), 11.5);
  EXPECT_DOUBLE_EQ(Calc_Holz_def(24, 30), 31);
  EXPECT_EQ(Holz_Abbrandrate_Laubholz(450), 0.55);
  EXPECT_EQ(Holz_Abbrandrate_Laubholz(449.99), 0.7);
  EXPECT_EQ(Get_Holz_Abbrandrate(1, 0, 0), 0.55);  // D30: 530 kg/m³
  EXPECT_EQ(Get_Holz_Abbrandrate(1, 1, 0), 0.8);
  EXPECT_EQ(Get_Holz_Abbrandrate(3, 0, 0), 0.7);
  EXPECT_EQ(Get_Holz_Abbrandrate(-1, 0, 0), 1.0);
  Holz_Brand_Holz holz{0, 0, 5};
  Holz_Branddaten brand;
  brand.dauer_gegeben = 1;
  brand.t = 30;
  double t, dc, de;
  const std::string text = Written([&](FILE* f) { Calc_Holz_Abbrandtiefe(f, &holz, &brand, &t, &dc, &de); });
  EXPECT_DOUBLE_EQ(dc, 24);
  EXPECT_DOUBLE_EQ(de, 31);
  EXPECT_EQ(Get_Holz_def(), 31);
  EXPECT_TRUE(Enthaelt(text, "d╬\\char,n╬r = 24 mm"));
  EXPECT_TRUE(Enthaelt(text, "d╬\\ef╬r = 31 mm"));
  brand = Holz_Branddaten{};
  brand.reduzierte_eigenschaften = 1;
  brand.abbrand_cm = 1.6;
  Calc_Holz_Abbrandtiefe(nullptr, &holz, &brand, &t, &dc, &de);
  EXPECT_DOUBLE_EQ(t, 20);
  EXPECT_DOUBLE_EQ(de, 16);
  // k_mod,fi = 1 − p/(330 A_r) (EN 1995-1-2 (4.1)); below 20 min in steps.
  EXPECT_DOUBLE_EQ(Calc_Holz_kmodfi(0.8, 0.02, 30), 1 - 0.8 / 6.6);
  EXPECT_DOUBLE_EQ(Calc_Holz_kmodfi_2(0.8, 0.02, 10), 1 - 0.5 * 0.8 / 6.6);
  EXPECT_EQ(Calc_Holz_kmodfi(0.8, 0, 30), 0) << "A_r 0 gives 0, not infinity";
  Set_Holz_kmodfi(1, 0.8, 0.02, 30);
  EXPECT_EQ(Get_Holz_kmodfi(), 1.0);
}

TEST_F(HolzStab, ResidualSection) {
  Holz_Querschnitt q{0, 0.20, 0.30};
  Holz_Branddaten brand;
  brand.seite[0] = brand.seite[2] = 1;
  brand.reduzierte_eigenschaften = 1;
  double r1, r2, ru, i1, i2, iu, e1, e2;
  EXPECT_EQ(Calc_Holz_Restquerschnitt(nullptr, &q, 24, 31, &brand, &r1, &r2, &ru, &i1, &i2, &iu,
                                      &e1, &e2),
            0);
  EXPECT_DOUBLE_EQ(r1, 0.20);
  EXPECT_DOUBLE_EQ(r2, 0.25);  // 0.30 − 2·0.024 = 0.252 to whole cm
  EXPECT_DOUBLE_EQ(ru, 2 * 0.20);
  EXPECT_EQ(e1, 0);
  EXPECT_EQ(e2, 0);
  // Exposed on side 2 only: the first dimension loses c, the force moves +c/2.
  brand = Holz_Branddaten{};
  brand.seite[1] = 1;
  Calc_Holz_Restquerschnitt(nullptr, &q, 24, 31, &brand, &r1, &r2, &ru, &i1, &i2, &iu, &e1, &e2);
  EXPECT_DOUBLE_EQ(i1, 0.17);
  EXPECT_DOUBLE_EQ(iu, 0.30);
  EXPECT_DOUBLE_EQ(e1, 0.031 / 2);
  // Burnt through.
  q = {0, 0.04, 0.30};
  brand.seite[3] = 1;
  const std::string text = Written([&](FILE* f) {
    EXPECT_EQ(Calc_Holz_Restquerschnitt(f, &q, 24, 31, &brand, &r1, &r2, &ru, &i1, &i2, &iu, &e1, &e2), 1);
  });
  EXPECT_EQ(r1, 0.0001);
  EXPECT_EQ(ru, 0.0001);
  EXPECT_TRUE(Enthaelt(text, "b╬\\y,Rest╬r/b╬\\z,Rest╬r = 0.0/30.0 cm")) << text;
}

TEST_F(HolzStab, StrengthsAndStabilityInFire) {
  // C24 (DIN): k_fi 1.25; reduced properties with p = 1.0 m, A_r = 0.04 m², 30 min.
  double fm, ft, fc;
  Calc_Holz_Festigkeiten_Brand(nullptr, 0, 0, 0.04, 1.0, 30, 0, 5, &fm, &ft, &fc);
  EXPECT_DOUBLE_EQ(fm, 24000 * 1.25 * (1 - 1.0 / (200 * 0.04)));
  EXPECT_DOUBLE_EQ(ft, 14000 * 1.25 * (1 - 1.0 / (330 * 0.04)));
  EXPECT_DOUBLE_EQ(fc, 21000 * 1.25 * (1 - 1.0 / (125 * 0.04)));
  Calc_Holz_Festigkeiten_Brand(nullptr, 1, 0, 0.04, 1.0, 30, 2, 2, &fm, nullptr, nullptr);
  EXPECT_DOUBLE_EQ(fm, 24000 * 1.15);
  // Cross-section method: k_c with k_fi on both f_c and E equals the cold k_c.
  EXPECT_NEAR(Calc_Holz_kc_Brand(nullptr, 1, 0, 0.10, 0.10, 0, 0, 5, 3.0, 30, ' '),
              Calc_Holz_kc(nullptr, 0, 0.10, 0, 5, 3.0, ' '), 1e-12);
  EXPECT_EQ(Calc_Holz_kc_Brand(nullptr, 0, 0, 0.10, 0.10, 1.0, 12, 0, 3.0, 30, ' '), 0);
  double ky, kz;
  Calc_Holz_kc_yz_Brand(nullptr, 1, 0, 0.10, 0.20, 0, 0, 5, 30, 3.0, 3.0, &ky, &kz);
  EXPECT_NEAR(kz, Calc_Holz_kc(nullptr, 0, 0.10, 0, 5, 3.0, 'z'), 1e-12);
  EXPECT_EQ(Calc_Holz_kcrit_Brand(nullptr, 1, 0, 0.30, 0.014, 0, 0, 5, 6.0, 1.0, 30), 0);
  EXPECT_NEAR(Calc_Holz_kcrit_Brand(nullptr, 1, 0, 0.30, 0.10, 0, 0, 5, 6.0, 1.0, 30),
              Calc_Holz_kcrit(nullptr, 0.10, 0.30, 0, 5, 6.0, 1.0), 1e-12);
}

}  // namespace holzstab_test
