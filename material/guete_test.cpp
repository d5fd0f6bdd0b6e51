/*
 * Checks the grade records and value functions of material/guete.h against numbers worked out by
 * hand. The grade tests fill a record by index and compare it with literals or with a formula
 * repeated in the test. The typed-data tests send records through a stream and back, or feed a
 * reader text as a file would hold it. There Begin_Write_Data or Begin_Read_Data has to come
 * first, since the structures lie inside versioned data, and the version reported afterwards shows
 * whether a reader closed its structure.
 */
#include "material/guete.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "itools/typdata.h"
#include "platform/testing/test_files.h"

namespace guete_test {

using testing_files::Stream;
using testing_files::Written;

// Ecm of DIN 1045-1: Ec0m = 9500 (fck + 8)^(1/3) MN/m², αi = 0.8 + fcm/440
// (at most 1.0); kN/m² here.
double Ecm_By_Hand(double fck_mpa) {
  // fck comes in MN/m² here, unlike in the records, because the 8 is added in that unit. For 20
  // this gives fcm 28 and a factor of 0.8636; the cap of 1.0 is reached at fcm 88, that is from
  // fck 80.
  const double fcm = fck_mpa + 8.0;
  const double alpha_i = std::fmin(0.8 + fcm / 440.0, 1.0);
  return alpha_i * 9500000.0 * std::cbrt(fcm);
}

TEST(Guete, ConcreteClasses) {
  Betonguete_Satz c;
  Init_Betonguete(&c, 4, 0, 1800.0);
  EXPECT_STREQ(c.name, "C30/37");
  EXPECT_DOUBLE_EQ(c.fck, 30000.0);
  EXPECT_DOUBLE_EQ(c.alpha, 0.85);
  EXPECT_DOUBLE_EQ(c.rho, 2200.0) << "normal concrete ignores the density given";
  EXPECT_DOUBLE_EQ(c.eps_c2, -0.002);
  EXPECT_DOUBLE_EQ(c.eps_cu2, -0.0035);
  EXPECT_EQ(c.kennung, 1);
  EXPECT_NEAR(c.ecm, (0.8 + 38.0 / 440.0) * 9500000.0 * std::cbrt(38.0), 1e-6);

  Init_Betonguete(&c, 2, 1, 1800.0);
  EXPECT_STREQ(c.name, "LC20/22");
  EXPECT_DOUBLE_EQ(c.alpha, 0.8);
  EXPECT_DOUBLE_EQ(c.rho, 1800.0);
  const double ec0m = 9500000.0 * std::cbrt(28.0);
  // The strain uses Ec0m without alpha_i and without the density reduction: 1.2 · 28000 / 28.85
  // million is about 0.00116, negative for compression.
  EXPECT_NEAR(c.eps_c1, -1.2 * 28000.0 / ec0m, 1e-12);
  EXPECT_NEAR(c.ecm, Ecm_By_Hand(20.0) * (1800.0 / 2200.0) * (1800.0 / 2200.0), 1e-6);

  Init_Betonguete(&c, 14, 0, 2200.0);
  EXPECT_STREQ(c.name, "C100/115");
  EXPECT_DOUBLE_EQ(c.n_exponent, 1.55);
  EXPECT_NEAR(c.ecm, 9500000.0 * std::cbrt(108.0), 1e-6) << "alpha_i is at most 1";

  // Beyond the table only the flag and the density change.
  Init_Betonguete(&c, 15, 1, 1600.0);
  EXPECT_STREQ(c.name, "C100/115");
  EXPECT_EQ(c.leichtbeton, 1);
  EXPECT_DOUBLE_EQ(c.rho, 1600.0);
}

TEST(Guete, OldGradesAndSteels) {
  Betonguete_Satz c;
  Init_Betonguete_DIN1045_alt(&c, 1);
  EXPECT_STREQ(c.name, "B25 (nicht mehr genormt!)");
  EXPECT_DOUBLE_EQ(c.fck, 19531.25);
  // Between C16/20 (-0.0019) and C20/25 (-0.0021): t = 3531.25 / 4000.
  EXPECT_NEAR(c.eps_c1, -0.0019 - 0.0002 * 3531.25 / 4000.0, 1e-15);
  EXPECT_DOUBLE_EQ(c.eps_c1u, -0.0035);
  // This is not the DIN 1045-1 modulus, which would be about 24.7 million for this fck, but the
  // same value as e_b of the old B25 record.
  EXPECT_DOUBLE_EQ(c.ecm, 30000000.0);

  Betonguete_Alt_Satz old;
  // The return value is built from the limited grade: 4 + 5 = 9, not 7 + 5.
  EXPECT_EQ(Init_Betonguete_Alt(&old, 7), 9) << "grades above 4 are B55";
  EXPECT_STREQ(old.name, "B55");
  EXPECT_DOUBLE_EQ(old.beta_r, 30000.0);

  Betonstahl_Alt_Satz old_steel;
  Init_Betonstahl_Alt(&old_steel, 5);
  EXPECT_STREQ(old_steel.name, "BSt 500 S");
  EXPECT_DOUBLE_EQ(old_steel.es, 210000000.0);

  Betonstahl_Satz s;
  Init_Betonstahl(&s, 1);
  EXPECT_STREQ(s.name, "BSt 500 (B)");
  EXPECT_DOUBLE_EQ(s.ftk, 525000.0);
  EXPECT_DOUBLE_EQ(s.eps_uk, 0.025);
  Init_Betonstahl(&s, 2);
  EXPECT_STREQ(s.name, "BSt 500 (B)") << "other values do nothing";
  Init_Betonstahl_DIN1045_alt(&s, 0);
  EXPECT_STREQ(s.name, "BSt 220/340 (nicht mehr genormt!)");
  EXPECT_DOUBLE_EQ(s.ftk, 340000.0);
  EXPECT_DOUBLE_EQ(s.es, 210000000.0);
}

// Compares without tolerance, so it holds for values that survive the written decimals. eps_c1 and
// eps_c1u take no part.
bool Same(const Betonguete_Satz& a, const Betonguete_Satz& b) {
  return std::strcmp(a.name, b.name) == 0 && a.fck == b.fck && a.alpha == b.alpha &&
         a.eps_c2 == b.eps_c2 && a.eps_cu2 == b.eps_cu2 && a.n_exponent == b.n_exponent &&
         a.leichtbeton == b.leichtbeton && a.rho == b.rho && a.kennung == b.kennung &&
         a.ecm == b.ecm;
}

TEST(Guete, TypedDataRoundTrip) {
  Betonguete_Satz c;
  Init_Betonguete(&c, 3, 1, 1700.0);
  std::strcpy(c.name, "mein Beton");
  // 0 differs from the 1 that a record without a version gets, so the comparison shows that the
  // stored flag was read.
  c.kennung = 0;
  c.ecm = 12345000.0;  // " %e " keeps six decimals
  Betonstahl_Satz s;
  Init_Betonstahl(&s, 0);
  const std::string bytes = Written([&](FILE* f) {
    Begin_Write_Data(f, 1.0);
    EXPECT_EQ(Write_Betonguete(&c), 0);
    EXPECT_EQ(Write_Betonstahl(&s), 0);
  });
  // The records are read in the order they were written, concrete before steel, because they
  // follow each other on one stream.
  Stream in(bytes);
  ASSERT_EQ(Begin_Read_Data(in.f, 1.0), 0);
  Betonguete_Satz c2;
  Betonstahl_Satz s2;
  EXPECT_EQ(Read_Betonguete(&c2), 0);
  EXPECT_EQ(Read_Betonstahl(&s2), 0);
  EXPECT_TRUE(Same(c, c2)) << bytes;
  EXPECT_STREQ(s2.name, "BSt 500 (A)");
  EXPECT_DOUBLE_EQ(s2.es, s.es);
  // 1.0 is the version of the enclosing data; the concrete structure has its own, 1.2, which must
  // no longer be in force here.
  EXPECT_DOUBLE_EQ(Get_Read_Version(), 1.0) << "the structures were closed";
  // Written again, the same bytes.
  const std::string again = Written([&](FILE* f) {
    Begin_Write_Data(f, 1.0);
    Write_Betonguete(&c2);
    Write_Betonstahl(&s2);
  });
  EXPECT_EQ(again, bytes);
}

TEST(Guete, ReadsARecordWithoutVersion) {
  // An older program wrote the fields without a structure version: kennung
  // defaults to 1, Ecm to the DIN 1045-1 value of fck (lightweight: times
  // (ρ/2200)²), and a normal concrete gets the density 2200.
  Stream in(
      " 1.000000  # Datenversionsnummer\n"
      " C30/37  3.000000e+004  8.500000e-001 -2.000000e-003 -3.500000e-003  2.000000e+000"
      "  0  1.800000e+003  0.000000e+000\n"
      " 2.000000 # Strukturversionsnummer\n");
  ASSERT_EQ(Begin_Read_Data(in.f, 2.0), 0);
  Betonguete_Satz c;
  EXPECT_EQ(Read_Betonguete(&c), 0);
  EXPECT_STREQ(c.name, "C30/37");
  EXPECT_EQ(c.kennung, 1);
  EXPECT_DOUBLE_EQ(c.rho, 2200.0);
  // The stored modulus is 0; the expected one comes from fck 30: 0.8864 · 9 500 000 · 3.362, about
  // 28.3 million.
  EXPECT_NEAR(c.ecm, Ecm_By_Hand(30.0), 1e-6);
  EXPECT_DOUBLE_EQ(Get_Read_Version(), 1.0) << "the enclosing version is back";

  Stream bad(" 1.000000  # Datenversionsnummer\n 1.200000 # Strukturversionsnummer\n C30/37 x\n");
  ASSERT_EQ(Begin_Read_Data(bad.f, 2.0), 0);
  EXPECT_EQ(Read_Betonguete(&c), 1);
  EXPECT_DOUBLE_EQ(Get_Read_Version(), 1.0) << "a failed read closes its structure";
}

TEST(GueteWerte, ValueFunctions) {
  // fctm = 0.3·30^(2/3) = 2.8965 → 2.9 MN/m²; η1(1800) = 0.4 + 0.6·1800/2200;
  // above C50/60 2.12·ln(1 + 6.8) = 4.3547 → 4.4; fctk;0.05 with 700.
  EXPECT_NEAR(Calc_fctm_Betonguete(30000, 2200), 2900.0, 1e-9);
  // Rounding comes before the density factor: 2.8965 becomes 2.9, then 2900 · 0.8909 gives about
  // 2583.6, which is not rounded again.
  EXPECT_NEAR(Calc_fctm_Betonguete(30000, 1800), 2900.0 * (0.4 + 0.6 * 1800 / 2200.0), 1e-9);
  EXPECT_NEAR(Calc_fctm_Betonguete(60000, 2200), 4400.0, 1e-9);
  EXPECT_NEAR(Calc_fctk005_Betonguete(30000, 2200), 2030.0, 1e-9);
  EXPECT_NEAR(Calc_Ec0m_Betonguete(30000), 9500000.0 * std::cbrt(38.0), 1e-6);
  // exp(s(1 − √(28/7))) = exp(−s); type 5 takes s = 0.21.
  EXPECT_NEAR(Calc_Beta_cc_Typ(7, 5), std::exp(-0.21), 1e-15);
  EXPECT_NEAR(Calc_Beta_cc_Typ(7, 1), std::exp(-0.38), 1e-15);
  EXPECT_EQ(Calc_Beta_cc_Typ(0.5, 1), 1.0);
  // For this strength the divisor is 1.1 − 70/500 = 0.96, which raises 1.5 to 1.5625.
  EXPECT_NEAR(Calc_Gamma_c_Betonguete(70000, 0), 1.5 / (1.1 - 0.14), 1e-12);
  EXPECT_EQ(Calc_Gamma_c_Betonguete(30000, 1), 1.3);
  EXPECT_EQ(Get_Gamma_s_Betonstahl(1), 1.0);
  EXPECT_EQ(Get_Gamma_s_Betonstahl(0), 1.15);
  EXPECT_EQ(Quotient_Negativ(2, 3, 4), -1.5);
  EXPECT_EQ(Quotient_Negativ(2, 3, 0.000001), 0.0);
  // 19531.25 lies 3531.25/4000 of the way from C16/20 to C20/25.
  double e1 = 0, e1u = 0;
  Interpoliere_Eps_c1(&e1, &e1u, 19531.25);
  EXPECT_NEAR(e1, -0.0019 - 0.0002 * 3531.25 / 4000, 1e-15);
  EXPECT_NEAR(e1u, -0.0035, 1e-15);
}

TEST(GueteWerte, OldCodeHasNoFreeGrades) {
  Betonguete_Alt_Satz b{};
  // The capture has to start before the call, whose text goes to standard output;
  // GetCapturedStdout ends it, so the steel part starts a new one.
  testing::internal::CaptureStdout();
  EXPECT_EQ(Init_Betonguete_Alt_Frei(&b), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Freie Betondef. für DIN 1045 (7.88) nicht möglich!\nIntialiesierung mit B25.");
  EXPECT_STREQ(b.name, "B25");
  EXPECT_EQ(b.beta_r, 17500.0);
  EXPECT_EQ(b.e_b, 30000000.0);
  Betonstahl_Alt_Satz s{};
  testing::internal::CaptureStdout();
  EXPECT_EQ(Init_Betonstahl_Alt_Frei(&s), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Freie Stahldef. für DIN 1045 (7.88) nicht möglich!\nIntialiesierung mit BSt 500 S.");
  EXPECT_STREQ(s.name, "BSt 500 S");
  EXPECT_EQ(s.faktor, 1.4);
  EXPECT_EQ(Write_Betonguete_Alt(&b), 1);
  EXPECT_EQ(Write_Betonstahl_Alt(&s), 1);
}

}  // namespace
