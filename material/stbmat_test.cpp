/*
 * Checks the material record from allocation to computed values and the snapshot, mostly against
 * numbers worked out by hand from the code formulas. Most tests build a Record, fill its flags,
 * grade and factors, run Check_Stbmat or Calc_Stbmat_Werte and compare the fields; others call the
 * value functions directly with a norm index. Compressive strains are expected negative and in per
 * mille. Pushes and pops are paired within a test, because a push is refused while a snapshot is
 * held.
 */
#include "material/stbmat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "itools/ombu.h"
#include "material/stbcalc.h"
#include "material/stbnamen.h"
#include "material/stbwerte.h"
#include "nad/nadec2.h"
#include "nad/testing/nad_testing.h"

namespace stbmat_test {

// A record with one layer and two entries, freed at the end.
struct Record {
  // Value-initialized, so the pointers are null when New_Stbmat first frees what the record holds.
  Stbmat m{};
  explicit Record(int n_beton = 1, int n_bewehrung = 2) {
    // EXPECT instead of ASSERT, since a fatal assertion returns from its function and cannot be
    // used in a constructor.
    EXPECT_EQ(New_Stbmat(&m, n_beton, n_bewehrung), 0);
  }
  ~Record() { Free_Stbmat(&m); }
  Stbmat_Beton& b() { return m.beton[0]; }
  Stbmat_Bewehrung& s(int i = 0) { return m.bewehrung[i]; }
};

// An EN 1992 record: grade, density 2400 (cut to 2200), B500B.
void Fill_En(Record* r, int guete) {
  // Writes both entries, so the record must have been made with at least two. With the factors and
  // alpha_cc given, the check puts no defaults in their place.
  r->m.neue_norm = 1;
  r->m.ec2 = 1;
  r->m.gamma_c = 1.5;
  r->m.gamma_s = 1.15;
  r->b().guete = guete;
  r->b().rho = 2400.0;
  r->b().alpha_cc = 0.85;
  r->s(0).art = r->s(1).art = kStahlB500B;
}

// A DIN 1045-1 record C30/37, αcc 0.85, γc 1.5, B500B, γs 1.15.
void Fill_Din(Record* r) {
  // The other code flags stay 0; neue_norm alone makes this a DIN 1045-1 record.
  r->m.neue_norm = 1;
  r->m.gamma_c = 1.5;
  r->m.gamma_s = 1.15;
  r->b().guete = 9;
  r->b().rho = 2200.0;
  r->b().alpha_cc = 0.85;
  r->s(0).art = r->s(1).art = kStahlB500B;
}

// The three grades cover both branches of the formulas: C30/37 below the change at C50/60, C55/67
// just above it, and C90/105, where (90 - fck) becomes 0 and both strain limits meet at 2.6.
TEST(Stbmat, EnTable31Values) {
  // EN 1992-1-1 Table 3.1: fcm = fck + 8, Ecm = 22000 (fcm/10)^0.3,
  // fctm = 0.30 fck^(2/3) up to C50/60, 2.12 ln(1 + fcm/10) above;
  // εc2 = 2.0 + 0.085 (fck - 50)^0.53, εcu2 = 2.6 + 35 ((90 - fck)/100)^4,
  // n = 1.4 + 23.4 ((90 - fck)/100)^4 above C50/60.
  struct Case {
    const char* name;
    int guete;
    double fcm, ecm, fctm, eps_c2, eps_cu2, n;
    double table_ecm, table_fctm;  // printed in the table (GPa, MPa)
  } cases[] = {
      {"C30/37", 9, 38, 32836.6, 2.8965, -2.0, -3.5, 2.0, 33, 2.9},
      {"C55/67", 14, 63, 38214.2, 4.2143, -2.1995, -3.1252, 1.7511, 38, 4.2},
      {"C90/105", 18, 98, 43630.5, 5.0446, -2.6, -2.6, 1.4, 44, 5.0},
  };
  for (const Case& c : cases) {
    // A fresh record for each grade, so that no value computed for the one before can pass for a
    // result.
    Record r;
    Fill_En(&r, c.guete);
    EXPECT_EQ(Calc_Stbmat_Werte(&r.m, 0), 0) << c.name;
    const Stbmat_Beton& b = r.b();
    EXPECT_DOUBLE_EQ(b.rho, 2200.0) << c.name;
    EXPECT_NEAR(b.fcm, c.fcm, 1e-9) << c.name;
    EXPECT_NEAR(b.ecm, c.ecm, 0.05) << c.name;
    EXPECT_NEAR(b.fctm, c.fctm, 5e-5) << c.name;
    EXPECT_NEAR(b.eps_c2, c.eps_c2, 5e-5) << c.name;
    EXPECT_NEAR(b.eps_cu2, c.eps_cu2, 5e-5) << c.name;
    EXPECT_NEAR(b.n_exponent, c.n, 5e-5) << c.name;
    // Rounded to the precision of the printed table: 32836.6 MN/m² gives 33 GPa, and 2.8965 gives
    // 2.9.
    EXPECT_NEAR(std::round(b.ecm / 1000.0), c.table_ecm, 1e-9) << c.name;
    EXPECT_NEAR(std::round(b.fctm * 10.0) / 10.0, c.table_fctm, 1e-9) << c.name;
    EXPECT_STREQ(r.s(0).name, " B500B    ") << c.name;
  }
  EXPECT_STREQ(Get_Beton_Name(9), " C30/37");

  // εc1 = 0.7 fcm^0.31 ≤ 2.8; εcu1 = 3.5 up to C50/60, else
  // 2.8 + 27 ((98 - fcm)/100)^4.
  struct C1 {
    double fck, eps_c1, eps_c1u;
  } c1[] = {{30, -2.1619, -3.5}, {55, -2.5287, -3.2052}, {90, -2.8, -2.8}};
  for (const C1& c : c1) {
    double eps_u = 0;
    // The function returns the strain at peak stress and writes the ultimate strain through the
    // pointer. For fck 90, fcm is 98 and 0.7·98^0.31 = 2.90 is capped at 2.8, which the ultimate
    // strain also reaches.
    EXPECT_NEAR(Calc_Eps_c1(4, 17, c.fck, 2200, &eps_u), c.eps_c1, 5e-5) << c.fck;
    EXPECT_NEAR(eps_u, c.eps_c1u, 5e-5) << c.fck;
  }
  double eps_u = 0;
  // C50/60 is the last grade with the constant 3.5, so this pins the side of the branch on which
  // the limit itself lies.
  EXPECT_NEAR(Calc_Eps_c1(4, 13, 50, 2200, &eps_u), -0.7 * std::pow(58.0, 0.31), 1e-12);
  EXPECT_DOUBLE_EQ(eps_u, -3.5);
}

// Follows the steel strain eps_s_grenz through its three sources: the yield strain when no x/d is
// given, the strain that a given x/d needs, and the steel's own limit when that is smaller.
TEST(Stbmat, Din10451Record) {
  Record r;
  Fill_Din(&r);
  EXPECT_EQ(Calc_Stbmat_Werte(&r.m, 0), 0);
  // fcd = 0.85·30/1.5; Ecm = αi·9500·38^(1/3), αi = 0.8 + 38/440 (DIN 1045-1
  // Tab. 9 prints 28 300); fctm = 0.3·30^(2/3); fyd = 500/1.15.
  EXPECT_NEAR(r.b().fcd, 17.0, 1e-12);
  EXPECT_NEAR(r.b().ecm, 28309.4, 0.05);
  EXPECT_NEAR(r.b().fctm, 2.89647, 5e-6);
  EXPECT_NEAR(r.b().fctk005, 0.7 * 2.89647, 5e-6);
  EXPECT_NEAR(r.s().fyd, 434.78, 0.005);
  EXPECT_DOUBLE_EQ(r.s().ftk, 525.0);
  EXPECT_DOUBLE_EQ(r.s().eps_su, 25.0);
  // Yield strain 434.78/200000 and x/d = 3.5/(3.5 + 2.1739).
  EXPECT_NEAR(r.s().eps_s_grenz, 2.1739, 5e-5);
  // No limit was given, so the record receives the x/d at which the steel just begins to yield.
  EXPECT_NEAR(r.m.xd_grenze, 0.6169, 5e-5);

  Record limited;
  Fill_Din(&limited);
  limited.m.xd_grenze = 0.45;
  EXPECT_EQ(Calc_Stbmat_Werte(&limited.m, 0), 0);
  // (1 - 1/0.45)·(-3.5)
  EXPECT_NEAR(limited.s().eps_s_grenz, 4.2778, 5e-5);
  EXPECT_DOUBLE_EQ(limited.m.xd_grenze, 0.45);

  // A steel whose limit is below the needed strain is cut and reported.
  Record cut;
  Fill_Din(&cut);
  // The free kind keeps the strength and strain limit given here; for B500B the 10 would be
  // replaced by the 25 expected above.
  cut.s(0).art = cut.s(1).art = kStahlFrei;
  cut.s(0).fyk = cut.s(1).fyk = 500.0;
  cut.m.xd_grenze = 0.2;  // needs (1 - 5)·(-3.5) = 14 ‰
  cut.s(0).eps_su = cut.s(1).eps_su = 10.0;
  EXPECT_EQ(Calc_Stbmat_Werte(&cut.m, 0), 1);
  EXPECT_DOUBLE_EQ(cut.s().eps_s_grenz, 10.0);
}

// Calls Check_Stbmat without computing, so the fields show its corrections alone. The one
// exception is the last step of the glass-fibre record.
TEST(Stbmat, CheckMakesTheRecordConsistent) {
  struct Case {
    const char* name;
    double rho, rho_after;
    int light_after;
  } cases[] = {
      {"1500 lightweight", 1500, 1500, 1},
      {"700 raised to 800", 700, 800, 1},
      {"2100 normal", 2100, 2200, 0},
      {"2400 cut", 2400, 2200, 0},
  };
  for (const Case& c : cases) {
    Record r;
    // Only neue_norm is set, so the zero alpha_cc takes the fixed 0.85 and not an annex value, and
    // the zero gamma_c becomes 1.0.
    r.m.neue_norm = 1;
    r.b().guete = 9;
    r.b().rho = c.rho;
    Check_Stbmat(&r.m);
    EXPECT_DOUBLE_EQ(r.b().rho, c.rho_after) << c.name;
    EXPECT_EQ(r.b().leichtbeton, c.light_after) << c.name;
    EXPECT_DOUBLE_EQ(r.b().alpha_cc, 0.85) << c.name;
    EXPECT_DOUBLE_EQ(r.m.gamma_c, 1.0) << c.name;
  }

  // neue_norm stays 0, the old code: grade 12 lies above its last index 4, and the density and the
  // given 1.5 are overwritten.
  Record old;
  old.b().guete = 12;
  old.b().rho = 1800;
  old.m.gamma_c = 1.5;
  Check_Stbmat(&old.m);
  EXPECT_EQ(old.b().guete, 1) << "B25";
  EXPECT_DOUBLE_EQ(old.b().rho, 2200.0);
  EXPECT_DOUBLE_EQ(old.b().alpha_cc, 1.0);
  EXPECT_DOUBLE_EQ(old.m.gamma_c, 1.0);

  Record oe;
  oe.m.neue_norm = 1;
  oe.m.oenorm = 1;
  // The high-strength indices 14 to 19 are mapped to 29, while an index above 30 would go to 22.
  oe.b().guete = 16;  // C70/85
  oe.s(0).art = kStahlGittertraeger;
  oe.s(1).art = 20;
  Check_Stbmat(&oe.m);
  EXPECT_EQ(oe.b().guete, 29) << "Ö-B60";
  EXPECT_EQ(oe.s(0).art, 11) << "Ö-BSt 550";
  EXPECT_EQ(oe.s(1).art, 12);

  Record gfk;
  gfk.m.neue_norm = 1;
  gfk.m.gamma_s = 1.15;
  gfk.b().rho = 2200;
  // The glass-fibre bar is the second entry; one such bar is enough to change the factor of the
  // whole record.
  gfk.s(1).art = kStahlGFK;
  Check_Stbmat(&gfk.m);
  EXPECT_EQ(gfk.m.situation, 2);
  EXPECT_DOUBLE_EQ(gfk.m.gamma_s, 2.0);
  gfk.m.gamma_s = 1.7;
  Check_Stbmat(&gfk.m);
  EXPECT_DOUBLE_EQ(gfk.m.gamma_s, 1.7) << "situation 2 keeps the factor";
  EXPECT_EQ(Calc_Stbmat_Werte(&gfk.m, 0), 0);
  // The strain limit follows from the design strength over the modulus: 580/1.7 = 341.2 MN/m² on
  // 60000 gives 5.69 per mille. The factor 1.7 must therefore have survived the check inside the
  // calculation.
  EXPECT_NEAR(gfk.s(1).eps_su, 1000.0 * 580.0 / 1.7 / 60000.0, 1e-9);
}

TEST(Stbmat, LifecycleAndUserValues) {
  // With 64 entries, index 63 is the last one, so a copy that stopped short would show there.
  Record a(1, 64);
  a.m.neue_norm = 1;
  a.b().guete = 9;
  a.s(63).art = 7;
  // A value written by the test itself: finding it in b shows that the contents of the set were
  // copied, not just a new set allocated.
  a.m.nad_ec2->alpha_cc = 0.77;
  Stbmat b{};
  Copy_Stbmat(&a.m, &b);
  ASSERT_NE(b.beton, a.m.beton);
  ASSERT_NE(b.bewehrung, a.m.bewehrung);
  ASSERT_NE(b.nad_ec2, a.m.nad_ec2);
  EXPECT_EQ(b.n_bewehrung, 64);
  EXPECT_EQ(b.bewehrung[63].art, 7);
  EXPECT_DOUBLE_EQ(b.nad_ec2->alpha_cc, 0.77);
  // Changing the source after the copy must not reach b, which holds its own entries.
  a.s(63).art = 3;
  EXPECT_EQ(b.bewehrung[63].art, 7);
  // b is a plain Stbmat without the Record destructor, so it is freed by hand.
  Free_Stbmat(&b);
  EXPECT_EQ(b.beton, nullptr);
  EXPECT_EQ(b.n_beton, 1) << "counts stay";

  Set_Stbmat_Werte(&a.m, 0, 0, 30, 25.5, -2, -3.5, 2, 33000, 2.9);
  EXPECT_DOUBLE_EQ(a.b().alpha_cc, 0.85);
  EXPECT_DOUBLE_EQ(a.b().ecm, 33000);
  // For an entry the third value has no field: the 99 is dropped and eps_su takes the 30 after it.
  Set_Stbmat_Werte(&a.m, 1, 63, 550, 600, 99, 30, 195000, 0, 0);
  EXPECT_DOUBLE_EQ(a.s(63).fyk2, 550);
  EXPECT_DOUBLE_EQ(a.s(63).eps_su, 30);
  Set_Stbmat_Werte(&a.m, 1, 64, 1, 1, 1, 1, 1, 1, 1);  // out of range: nothing

  // The entries are zeroed in place; memory and count remain, so index 63 can still be read.
  Reset_Stbmat(&a.m);
  EXPECT_EQ(a.s(63).art, 0);
  EXPECT_EQ(a.m.n_bewehrung, 64);

  Stbmat failed{};
  Mem_Fail_Allocations(1);
  EXPECT_EQ(New_Stbmat(&failed, 1, 2), 1);
  // The failure switch is set back at once, so that later allocations succeed again.
  Mem_Fail_Allocations(0);
  EXPECT_EQ(failed.beton, nullptr);
  EXPECT_EQ(New_Stbmat(nullptr, 1, 2), 1);
}

TEST(Stbmat, RecordWithoutLayersIsNotComputed) {
  // A newer-code record must have a layer and an entry: steps on them would
  // read past the arrays.
  Record no_steel(1, 0);
  no_steel.m.neue_norm = 1;
  no_steel.b().guete = 9;
  EXPECT_EQ(Calc_Stbmat_Werte(&no_steel.m, 0), 1);
  // A computed C30/37 would have put 30 here; 0 shows that the refusal came before the layer was
  // written.
  EXPECT_DOUBLE_EQ(no_steel.b().fck, 0.0) << "left unread";
  Record no_concrete(0, 2);
  no_concrete.m.neue_norm = 1;
  EXPECT_EQ(Calc_Stbmat_Werte(&no_concrete.m, 0), 1);
  EXPECT_EQ(Calc_Stbmat_Werte(nullptr, 0), 1);
}

// First a free grade, whose given strength and strains must outlast the calculation, then the
// nonlinear option, which rescales the characteristic strengths.
TEST(Stbmat, FreeGradeAndNonlinearRescale) {
  Record r;
  Fill_Din(&r);
  r.b().guete = kBetonFrei;
  r.b().fck = 33;
  r.b().eps_c2 = -2.2;
  r.b().eps_cu2 = -3.3;
  EXPECT_EQ(Calc_Stbmat_Werte(&r.m, 0), 0);
  EXPECT_STREQ(r.b().name, " frei");
  EXPECT_DOUBLE_EQ(r.b().fck, 33);
  EXPECT_DOUBLE_EQ(r.b().eps_c2, -2.2);
  EXPECT_DOUBLE_EQ(r.b().eps_cu2, -3.3);
  // Derived values are still computed for a free grade: fcm is 33 + 8.
  EXPECT_DOUBLE_EQ(r.b().fcm, 41);
  EXPECT_NEAR(r.b().fcd, 0.85 * 33 / 1.5, 1e-12);

  Record nl;
  Fill_Din(&nl);
  nl.m.nichtlinear = 1;
  EXPECT_EQ(Calc_Stbmat_Werte(&nl.m, 0), 0);
  // Both factors become 1.3 and the strengths are scaled to match: fck 30·1.3/1.5 = 26, so that
  // 0.85·26/1.3 again gives 17. The steel goes the same way, 565.2/1.3 = 434.8.
  EXPECT_DOUBLE_EQ(nl.m.gamma_c, 1.3);
  EXPECT_DOUBLE_EQ(nl.m.gamma_s, 1.3);
  EXPECT_NEAR(nl.b().fck, 30 * 1.3 / 1.5, 1e-12);
  EXPECT_NEAR(nl.b().fcd, 17.0, 1e-12) << "design strength unchanged";
  EXPECT_NEAR(nl.s().fyd, 500 / 1.15, 1e-9);
  EXPECT_NEAR(nl.s().fyk, 500 * 1.3 / 1.15, 1e-9);
  // 26 MPa under DIN 1045-1 is a free-grade lookup: C30/37 (first entry
  // with 26 < fck + 0.1), εc1 -2.3, εc1u -3.5.
  EXPECT_DOUBLE_EQ(nl.b().eps_c2, -2.3);
  EXPECT_DOUBLE_EQ(nl.b().eps_cu2, -3.5);
}

// The incoming factors count only in situation 2 of the newer codes, and even there DIN 1045-1
// raises γc for high strength: 1.2/(1.1 - 70/500) = 1.2/0.96 = 1.25. The old code replaces the
// given 1.7 by 1.0.
TEST(Stbmat, PartialFactorsAndXdLimit) {
  struct Case {
    const char* name;
    int norm;
    double fck;
    int situation;
    double gc_in, gs_in, gc, gs;
  } cases[] = {
      // DIN 1045-1 5.3.3: γc / (1.1 - fck/500) from C55/67 on.
      {"DIN high strength", 1, 70, 0, 0, 0, 1.5625, 1.15},
      {"DIN accidental", 1, 30, 1, 0, 0, 1.3, 1.0},
      {"DIN given kept", 1, 40, 2, 1.4, 1.1, 1.4, 1.1},
      {"DIN given raised", 1, 70, 2, 1.2, 1.1, 1.25, 1.1},
      {"old code", 0, 30, 0, 1.7, 1.7, 1.0, 1.0},
      {"EN without set", 4, 30, 0, 0, 0, 1.5, 1.15},
      {"EN accidental", 4, 30, 1, 0, 0, 1.2, 1.0},
      {"EN serviceability", 4, 30, 3, 0, 0, 1.0, 1.0},
  };
  for (const Case& c : cases) {
    // The factors are input and output at once, so each case works on copies.
    double gc = c.gc_in, gs = c.gs_in;
    Get_Teilsicherheitsbeiwerte(c.norm, c.fck, c.situation, &gc, &gs, nullptr);
    EXPECT_NEAR(gc, c.gc, 1e-12) << c.name;
    EXPECT_NEAR(gs, c.gs, 1e-12) << c.name;
  }
  EC2_Params set;
  Init_EC2_Params(&set);
  // Differs from the 1.5 expected without a set, so the result shows that the set was read.
  set.gamma_c[kEc2Persistent] = 1.35;
  double gc = 0, gs = 0;
  Get_Teilsicherheitsbeiwerte(4, 30, 0, &gc, &gs, &set);
  EXPECT_DOUBLE_EQ(gc, 1.35);

  EXPECT_DOUBLE_EQ(Calc_Gamma_c_Unbewehrt(0, 30, 1.5), 1.8);
  // Situation 2 does not keep the given 1.5 for plain concrete; the result is 1.8 as in situation
  // 0.
  EXPECT_DOUBLE_EQ(Calc_Gamma_c_Unbewehrt(2, 30, 1.5), 1.8);
  // The accidental 1.55 is raised for fck 70 as well: 1.55/0.96 = 1.615.
  EXPECT_NEAR(Calc_Gamma_c_Unbewehrt(1, 70, 1.5), 1.55 / 0.96, 1e-12);

  Record r;
  Fill_Din(&r);
  r.b().guete = 15;  // C60/75
  Calc_Stbmat_Werte(&r.m, 0);
  // The code limit 0.35 holds against a larger xi and against 0, which means none given; only a
  // smaller one takes its place.
  EXPECT_DOUBLE_EQ(Calc_xd_Grenze(&r.m, 0.5), 0.35);
  EXPECT_DOUBLE_EQ(Calc_xd_Grenze(&r.m, 0.0), 0.35);
  EXPECT_DOUBLE_EQ(Calc_xd_Grenze(&r.m, 0.3), 0.3);
  r.m.neue_norm = 0;
  // Without a code limit the result is 0, even though 0.3 was passed.
  EXPECT_DOUBLE_EQ(Calc_xd_Grenze(&r.m, 0.3), 0.0);
}

TEST(Stbmat, ValueFunctionsByNorm) {
  EXPECT_DOUBLE_EQ(Calc_fcm(4, 30, 2400), 38);
  // The old code adds 5 to the strength, where EN 1992 above adds 8.
  EXPECT_DOUBLE_EQ(Calc_fcm(0, 25, 2200), 30);
  // EN 1992-1-1 Table 11.3.1: flcm 22 for LC16/18.
  EXPECT_DOUBLE_EQ(Calc_fcm(4, 16, 1800), 22);
  EXPECT_DOUBLE_EQ(Calc_fcm(1, 10, 2200), 10);

  // Shared by the calls below as the place for the ultimate strain, so each check of u must
  // directly follow the call it belongs to.
  double u = 0;
  EXPECT_DOUBLE_EQ(Calc_Eps_c2(4, 18, 90, 2400, &u), -2.6);
  EXPECT_DOUBLE_EQ(u, -2.6);
  // At fck 90 the bracket is zero and 1.4 remains; at 60 the term is 23.4·0.3^4 = 0.19.
  EXPECT_DOUBLE_EQ(Calc_n_Exponent(4, 17, 90), 1.4);
  EXPECT_NEAR(Calc_n_Exponent(4, 15, 60), 1.4 + 23.4 * std::pow(0.3, 4), 1e-12);
  // EN lightweight: εlcu2 = η1 εcu2, η1 = 0.4 + 0.6·1800/2200.
  EXPECT_DOUBLE_EQ(Calc_Eps_c2(4, 9, 30, 1800, &u), -2.0);
  // η1 is 0.891 for density 1800, which cuts the ultimate strain from 3.5 to 3.118, while the
  // strain at the peak stays at 2.0.
  EXPECT_NEAR(u, -3.5 * (0.4 + 0.6 * 1800 / 2200.0), 1e-12);
  // EN εc3 = 1.75 + 0.55 (fck - 50)/40: C90/105 2.3 (Table 3.1).
  EXPECT_NEAR(Calc_Eps_c3(4, 18, 90, 2200, &u), -2.3, 1e-12);
  EXPECT_NEAR(u, -2.6, 1e-12);

  // Free grades under DIN 1045-1: fck 14 takes C16/20, 105 the defaults.
  EXPECT_DOUBLE_EQ(Calc_Eps_c2(1, 30, 14, 2200, &u), -2.0);
  EXPECT_DOUBLE_EQ(Calc_Eps_c1(1, 30, 14, 2200, &u), -1.9);
  EXPECT_DOUBLE_EQ(Calc_Eps_c1(1, 30, 105, 2200, &u), -2.0);
  EXPECT_DOUBLE_EQ(u, -3.5);
  // A strength between two grades goes to the next higher one, and one above the list ends at 24,
  // the last of 25 indices.
  EXPECT_EQ(Get_fck_Index(14), 1);
  EXPECT_EQ(Get_fck_Index(41.3), 23);
  EXPECT_EQ(Get_fck_Index(105), 24);
  EXPECT_EQ(Get_Guete_Alt_Index(25), 1);
  EXPECT_EQ(Get_Guete_Alt_Index(40), 3);

  // EN 11.3.2: flctm = fctm η1.
  EXPECT_NEAR(Calc_fctm(4, 9, 30, 1800, 0), 2.5804898, 5e-7);
  EXPECT_NEAR(Calc_fctm(0, 1, 25, 2200, 0), 0.25 * std::pow(25.0, 2.0 / 3.0), 1e-12);

  double eps_uk = 0;
  EXPECT_DOUBLE_EQ(Get_ftk_epsuk(kStahlB500B, 500, &eps_uk), 540);
  EXPECT_DOUBLE_EQ(eps_uk, 50);
  EXPECT_DOUBLE_EQ(Get_Es(kStahlGFK), 60000);
  EXPECT_DOUBLE_EQ(Get_Wichte(0, 0, 0), 25);
  // Density 2400 kg/m³ becomes a unit weight of 24, a hundredth of it.
  EXPECT_DOUBLE_EQ(Get_Wichte(1, 1, 2400), 24);
}

TEST(Stbmat, SnapshotPushAndPop) {
  Record r;
  Fill_Din(&r);
  ASSERT_EQ(Calc_Stbmat_Werte(&r.m, 0), 0);
  const double fcd = r.b().fcd;
  EXPECT_EQ(Pop_Stbmat_Werte(&r.m), 0) << "nothing held";

  // Linear law with Ecm 33 000: the line reaches fc = 30 at 30/33000.
  r.m.sdl_typ = 2;
  r.b().ecm = 33000;
  r.b().alpha_cc = 1.0;
  ASSERT_EQ(Push_Stbmat_Werte(&r.m, 1.0, 1.0, 0), 1);
  EXPECT_NEAR(r.b().eps_c2, -1000.0 * 30 / 33000, 1e-12);
  EXPECT_DOUBLE_EQ(r.b().eps_cu2, -3.5);
  EXPECT_DOUBLE_EQ(r.b().n_exponent, 1.0);
  EXPECT_DOUBLE_EQ(r.b().fcd, 30);
  // While the snapshot is held the layer runs as a free grade, so the installed strains are not
  // replaced by those of C30/37.
  EXPECT_EQ(r.b().guete, kBetonFrei);
  EXPECT_DOUBLE_EQ(r.s().ftk, 540) << "B500B 1.08 fyk";
  EXPECT_DOUBLE_EQ(r.s().eps_su, 50);

  // Held: a second push is refused and changes nothing.
  r.b().phi = 2.0;
  EXPECT_EQ(Push_Stbmat_Werte(&r.m, 1.5, 1.15, 0), 0);
  EXPECT_DOUBLE_EQ(r.m.gamma_c, 1.0);

  // More entries than were saved: refused.
  const int n = r.m.n_bewehrung;
  // The count is raised without enlarging the array, just to provoke the refusal; it must be back
  // at its old value before anything walks the entries.
  r.m.n_bewehrung = n + 1;
  EXPECT_EQ(Pop_Stbmat_Werte(&r.m), 0);
  r.m.n_bewehrung = n;
  EXPECT_EQ(r.b().guete, kBetonFrei);

  ASSERT_EQ(Pop_Stbmat_Werte(&r.m), 1);
  EXPECT_EQ(r.b().guete, 9);
  EXPECT_DOUBLE_EQ(r.m.gamma_c, 1.5);
  // alpha_cc was set to 1.0 before the push, so the restored design strength is 30/1.5 = 20 and
  // not the first 17.
  EXPECT_NEAR(r.b().fcd, fcd * 1.0 / 0.85, 1e-12) << "alpha_cc as it was when pushed";
  EXPECT_DOUBLE_EQ(r.s().ftk, 525);
  EXPECT_EQ(Pop_Stbmat_Werte(&r.m), 0);

  // Creep φ 2 triples the strains and divides Ecm by 3; εcs -0.4 shifts.
  Record c;
  Fill_Din(&c);
  Calc_Stbmat_Werte(&c.m, 0);
  c.m.sdl_typ = 2;
  c.b().ecm = 33000;
  c.b().alpha_cc = 1.0;
  c.b().phi = 2.0;
  c.b().eps_cs = -0.4;
  ASSERT_EQ(Push_Stbmat_Werte(&c.m, 1.0, 1.0, 0), 1);
  // The factor is 1 + φ = 3: 3·(-0.909) - 0.4 = -3.127 per mille, with shrinkage added after the
  // stretching.
  EXPECT_NEAR(c.b().eps_c2, 3 * (-1000.0 * 30 / 33000) - 0.4, 1e-12);
  EXPECT_NEAR(c.b().eps_cu2, 3 * -3.5 - 0.4, 1e-12);
  EXPECT_NEAR(c.b().ecm, 11000, 1e-9);
  ASSERT_EQ(Pop_Stbmat_Werte(&c.m), 1);

  // Law 3: E = Es/n; law 1: the nonlinear law with k of DIN 1045-1.
  c.m.sdl_typ = 3;
  c.m.n_es_ec = 15;
  // Creep and shrinkage are cleared so that the next modulus is the bare 200000/15 = 13333.
  c.b().phi = 0;
  c.b().eps_cs = 0;
  ASSERT_EQ(Push_Stbmat_Werte(&c.m, 1.0, 1.0, 0), 1);
  EXPECT_NEAR(c.b().ecm, 200000.0 / 15, 1e-9);
  ASSERT_EQ(Pop_Stbmat_Werte(&c.m), 1);
  c.m.sdl_typ = 1;
  ASSERT_EQ(Push_Stbmat_Werte(&c.m, 1.0, 1.0, 0), 1);
  // fcd = fcm 38; εc1 -2.3; Ec0 = Ecm/αi = 9500·38^(1/3);
  // k = 2.3·Ec0/(1000·38).
  EXPECT_DOUBLE_EQ(c.b().fcd, 38);
  EXPECT_DOUBLE_EQ(c.b().eps_c2, -2.3);
  // Under this law n_exponent carries the k of the nonlinear curve, about 1.933, instead of the
  // exponent of the parabola.
  EXPECT_NEAR(c.b().n_exponent, 2.3 * 9500 * std::cbrt(38.0) / 38000, 1e-9);
  EXPECT_EQ(c.b().nichtlineares_gesetz, 1);
  ASSERT_EQ(Pop_Stbmat_Werte(&c.m), 1);
}

TEST(Stbmat, EnRecordTakesTheActiveAnnex) {
  nad_testing::Nad_Files nad_files;
  Record r;
  Fill_En(&r, 9);
  // Zero marks the three factors as not given, which lets the annex values come in.
  r.b().alpha_cc = 0;
  r.m.gamma_c = 0;
  r.m.gamma_s = 0;
  EXPECT_EQ(Calc_Stbmat_Werte(&r.m, 1), 0);
  // German annex: αcc 0.85, serviceability factors 1.0 (EN 1992-1-1 NA 3.1.6,
  // 2.4.2.4(2)).
  EXPECT_DOUBLE_EQ(r.b().alpha_cc, 0.85);
  EXPECT_DOUBLE_EQ(r.m.gamma_c, 1.0);
  EXPECT_NEAR(r.b().fcd, 0.85 * 30, 1e-12);

  // Serviceability push of an EN record: γ 1.0, αcc 1.0, fcd = fck.
  r.m.gamma_c = 1.5;
  r.b().alpha_cc = 0.85;
  Calc_Stbmat_Werte(&r.m, 0);
  r.m.sdl_typ = 0;
  // With modus 1 the serviceability factors are used, so the two zeros passed as factors do not
  // count.
  ASSERT_EQ(Push_Stbmat_Werte(&r.m, 0, 0, 1), 1);
  EXPECT_DOUBLE_EQ(r.b().fcd, 30);
  ASSERT_EQ(Pop_Stbmat_Werte(&r.m), 1);
  // Back to the design state of before the push: 0.85·30/1.5.
  EXPECT_DOUBLE_EQ(r.b().fcd, 17);
  EXPECT_DOUBLE_EQ(r.b().alpha_cc, 0.85);
}

}  // namespace

namespace stbmat_test {

TEST(Stbmat, ForwardedNames) {
  // The consumers' names reach the implementations: γc of plain concrete
  // 1.8 in situation 0 (fck 30), the minimum tensile strengths 3.0/2.5 and
  // that of the old code, ÖNORM τRd 0.27 for Ö-C30/37, the class names.
  EXPECT_DOUBLE_EQ(Calc_Gamma_c_Hochfest(0, 30, 1.5), 1.8);
  EXPECT_EQ(Min_Zugfestigkeit_Riss(1, 0), 3.0);
  EXPECT_EQ(Get_Mindestzugfestigkeit(1, 1), 2.5);
  EXPECT_EQ(Get_Mindestzugfestigkeit(0, 0), 2.6749687014126984);
  EXPECT_EQ(Calc_Tau_Rd(24, 30), 0.27);
  EXPECT_STREQ(Betonklassen_EN1992[0], "C12/15");
  EXPECT_STREQ(Betonklassen_EN1992[14], "C100/115");
  EXPECT_STREQ(Betonklassen_EN1992[15], "");
  Stbmat m{};
  ASSERT_EQ(New_Stbmat(&m, 1, 2), 0);
  Set_Stbmat_Benutzerwerte(&m, 0, 0, 30, 25.5, -2, -3.5, 2, 30000, 2.9);
  EXPECT_DOUBLE_EQ(m.beton[0].alpha_cc, 0.85);
  m.bewehrung[0].art = kStahlB500B, m.bewehrung[0].fyk = 500;
  // Copies the whole entry, so kind and strength arrive together.
  Copy_Stahlsorte(&m.bewehrung[0], &m.bewehrung[1]);
  EXPECT_EQ(m.bewehrung[1].art, kStahlB500B);
  EXPECT_EQ(m.bewehrung[1].fyk, 500.0);
  Free_Stbmat(&m);
}

}  // namespace stbmat_test
