#include "steel/stec3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/testing/test_files.h"
#include "steel/stglue.h"
#include "steel/stmaterial.h"
#include "steel/stwerte.h"

namespace stec3_test {

Querschnittsbeschreibung Checked(uint32_t shape, double h, double tw, double bo = 0, double to = 0) {
  Get_Profil_Datenbank_Status(nullptr);
  Querschnittsbeschreibung d;
  Init_Querschnittsbeschreibung(&d);
  Init_Stahlparameter(&d.material);
  d.shape = shape, d.h = h, d.tw = tw, d.bo = d.bu = bo, d.to = d.tu = to;
  EXPECT_EQ(Check_Querschnittsbeschreibung(&d, nullptr, 0, ""), 0);
  return d;
}

Querschnittsbeschreibung IPE300() {
  Querschnittsbeschreibung d = Checked(kQfI, 300, 7.1, 150, 10.7);
  d.rolled = 1, d.r = 15;
  EXPECT_EQ(Check_Querschnittsbeschreibung(&d, nullptr, 0, ""), 0);
  return d;
}

// Flat bar 20 × 10, N 100 kN: σ = 100 000/200 = 500 N/mm², U = 500/235 = 2.128.
TEST(EC3Querschnitt, ClosedFormulas) {
  Querschnittsbeschreibung d = Checked(kQfFlach, 20, 10);
  double U = 0, Us = 0, Uct = 0, smax = 0, smin = 0, tau = 0, sv = 0, zero = -1;
  std::string out = testing_files::Written([&](FILE* f) {
    EXPECT_EQ(EC3_Querschnitt_Nachweis(&d, 1.0, 1, 0, 100, 0, 0, 0, 0, 0, 0, 0, &U, &Us, &Uct, &smax, &smin, &tau, &sv,
                                       &zero, f, 2),
              kEc3Geschlossen);
  });
  EXPECT_NEAR(smax, 500, 1e-9);
  EXPECT_NEAR(sv, 500, 1e-9);
  EXPECT_NEAR(Us, 500 / 235.0, 1e-9);
  EXPECT_NEAR(U, Us, 1e-9);
  EXPECT_EQ(zero, 0);
  EXPECT_NE(out.find("Tragfähigkeit nicht gewährleistet !!"), std::string::npos) << out;
  EXPECT_NE(out.find("N = 100.00 kN"), std::string::npos) << out;
  // Below its tolerance N counts as 0, a small moment stays.
  out = testing_files::Written([&](FILE* f) {
    EXPECT_EQ(EC3_Querschnitt_Nachweis(&d, 1.0, 1, 0, 0.005, 0, 0, 0, 0, 0, 0, 0, &U, nullptr, nullptr, nullptr,
                                       nullptr, nullptr, nullptr, nullptr, f, 1),
              0);
  });
  EXPECT_NE(out.find("Schnittgrößen = 0: Nachweis nicht erforderlich"), std::string::npos) << out;
  // Without the utilisation flag small forces are checked.
  EXPECT_EQ(EC3_Querschnitt_Nachweis(&d, 1.0, 0, 0, 0.005, 0.0002, 0, 0, 0, 0, 0, 0, &U, nullptr, nullptr, &smax,
                                     nullptr, nullptr, nullptr, nullptr, nullptr, 0),
            kEc3Geschlossen);
  EXPECT_NEAR(smax, 1e6 * 0.0002 * 20 / (2 * d.Iy), 1e-9);
}

// Round bar d 40, My 0.3, Mz 0.4 kNm: the resultant 0.5 kNm,
// σ = 10⁶·0.5·40/(2·125 663.7) = 79.58 N/mm² (Mz is not lost).
TEST(EC3Querschnitt, RoundBarTakesTheResultantMoment) {
  Querschnittsbeschreibung d = Checked(kQfRund, 40, 0);
  double smax = 0;
  EXPECT_EQ(EC3_Querschnitt_Nachweis(&d, 1.0, 1, 0, 0, 0.3, 0.4, 0, 0, 0, 0.5, 0, nullptr, nullptr, nullptr, &smax,
                                     nullptr, nullptr, nullptr, nullptr, nullptr, 0),
            kEc3Geschlossen);
  EXPECT_NEAR(smax, 79.577, 0.001);
  const std::string out = testing_files::Written([&](FILE* f) {
    EXPECT_EQ(EC3_Querschnitt_Nachweis(&d, 1.0, 1, 1, 0, 0.3, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr,
                                       nullptr, nullptr, nullptr, nullptr, f, 1),
              0);
  });
  EXPECT_NE(out.find("plastischer Nachweis für dieses Profil nicht möglich"), std::string::npos) << out;
}

// The yield strength stored with the description must be its grade's for
// its thickness: S235 at 50 mm is 215 N/mm².
TEST(EC3Querschnitt, StoredStrengthAgainstTheGrade) {
  Querschnittsbeschreibung d = Checked(kQfI, 400, 20, 300, 50);
  d.material.fy = 235;
  EXPECT_EQ(EC3_Querschnitt_Nachweis(&d, 1.0, 1, 0, -500, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr, nullptr, 0),
            kEc3FyFalsch);
}

// The general route checks an I section through the verification driver.
TEST(EC3Querschnitt, GeneralRouteThroughTheDriver) {
  Querschnittsbeschreibung d = IPE300();
  double U = 0, Us = 0;
  const int r = EC3_Querschnitt_Nachweis(&d, 1.0, 1, 0, -500, 50, 0, 0, 0, 0, 0, 0, &U, &Us, nullptr, nullptr,
                                         nullptr, nullptr, nullptr, nullptr, nullptr, 0);
  EXPECT_TRUE(r & 0x100) << std::hex << r;
  const std::string out = testing_files::Written([&](FILE* f) {
    EC3_Querschnitt_Nachweis(&d, 1.0, 1, 0, -500, 50, 0, 0, 0, 0, 0, 0, &U, &Us, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr, f, 2);
  });
  EXPECT_NE(out.find("elastischer Spannungsnachweis für  N = -500.00 kN, M╬\\y╬r = 50.00 kNm"), std::string::npos)
      << out;
  // By hand σ = 500 000/5381 + 5·10⁷/(Iy/150) = 92.9 + 89.8 N/mm², 0.78 of
  // 235; the driver's thin-walled section (centre lines) is a little weaker.
  EXPECT_GT(U, 0.75);
  EXPECT_LT(U, 0.85);
  EXPECT_EQ(Us, U);
}

// A tube through the driver: its extreme points with their coordinates.
// σ = 300 000/(π·10·190) = 50.26 N/mm² everywhere on the wall.
TEST(EC3Querschnitt, TubeReportsItsPoints) {
  Querschnittsbeschreibung d = Checked(kQfRohr, 200, 10);
  double U = 0, smax = 0;
  const std::string out = testing_files::Written([&](FILE* f) {
    const int r = EC3_Querschnitt_Nachweis(&d, 1.0, 1, 0, -300, 0, 0, 0, 0, 0, 0, 0, &U, nullptr, nullptr, &smax,
                                           nullptr, nullptr, nullptr, nullptr, f, 2);
    EXPECT_TRUE(r & 0x100) << std::hex << r;
  });
  EXPECT_NE(out.find("max ╠╬\\v╬r ╬tbei y = "), std::string::npos) << out;
  EXPECT_NE(out.find("╬tGesamt: U╬\\╠╬r = "), std::string::npos) << out;
  EXPECT_NEAR(U, 300000 / (3.141592653589793 * 10 * 190) / 235, 0.02);
}

// The plastic route of an I section takes the partial internal forces
// method: the report shows the plates and the main bending. The web takes
// the whole shear force Vz = 100 kN in that method; the flanges none.
TEST(EC3Querschnitt, PlasticCheckReportsThePartialInternalForces) {
  Querschnittsbeschreibung d = IPE300();
  double U = 0;
  const std::string out = testing_files::Written([&](FILE* f) {
    const int r = EC3_Querschnitt_Nachweis(&d, 1.0, 1, 1, -500, 50, 0, 0, 100, 0, 0, 0, &U, nullptr, nullptr, nullptr,
                                           nullptr, nullptr, nullptr, nullptr, f, 2);
    EXPECT_TRUE(r & 0x100) << std::hex << r;
  });
  EXPECT_NE(out.find("plastischer Spannungsnachweis für  N = -500.00 kN"), std::string::npos) << out;
  EXPECT_NE(out.find("zul. Normal-/Schubspannung: ╠╬\\x,Rd╬r = 235.0 N/mm²"), std::string::npos) << out;
  EXPECT_NE(out.find("Steg: ╬tQuerkraft V╬\\S╬r = 100.00 kN"), std::string::npos) << out;
  EXPECT_EQ(out.find("Querkraft V╬\\O╬r"), std::string::npos) << "no shear in the flanges: " << out;
  // Flange limit force b·t·f_y = 15·1.07·23.5 = 377.18 kN; the web's
  // (300 − 2·10.7)·7.1 mm at f_y reduced by shear, √(1 − 0.373²), 431.37 kN;
  // the main bending's limit the sum of the three.
  EXPECT_NE(out.find("Obergurt: ╬tGrenznormalkräfte N╬\\max,O╬r = 377.18 kN, N╬\\min,O╬r = -377.18 kN"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("Grenznormalkräfte N╬\\max╬r = 1185.72 kN"), std::string::npos) << out;
  EXPECT_NE(out.find("Hauptbieg.: ╬tNormalkraft N = -500.00 kN"), std::string::npos) << out;
  EXPECT_NE(out.find("Moment M╬\\y╬r = 50.00 kNm"), std::string::npos) << out;
  EXPECT_NE(out.find("Gesamt (ggf. aus Laststeigerung): max U = "), std::string::npos) << out;
  EXPECT_EQ(out.find("Nachweis: "), std::string::npos) << "no elastic utilisation lines: " << out;
  // Plastic against elastic: the plastic utilisation is the smaller.
  double U_el = 0;
  EC3_Querschnitt_Nachweis(&d, 1.0, 1, 0, -500, 50, 0, 0, 100, 0, 0, 0, &U_el, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, 0);
  EXPECT_GT(U, 0.0);
  EXPECT_LT(U, U_el);
}

// A doubled section (the descriptor's third dimension half its first)
// carries its normal, shear and c/t utilisations on two profiles: halved.
TEST(EC3Querschnitt, DoubledSectionHalvesItsUtilisations) {
  Querschnittsbeschreibung d = IPE300();
  const Querschnitt_Descriptor* built = Build_Querschnitt_Descriptor(&d, 1);
  ASSERT_NE(built, nullptr);
  Querschnitt_Descriptor plain = *built;
  ASSERT_EQ(plain.kind, 0);
  Querschnitt_Descriptor doubled = plain;
  doubled.start[2] = doubled.start[0] / 2;
  const int options[10] = {0, 0, 0, 1, 0, 0, 0, 0, 1, 1};
  double U_ct[2] = {}, U[2] = {};
  const Querschnitt_Descriptor* both[2] = {&plain, &doubled};
  for (int k = 0; k < 2; ++k)
    EXPECT_TRUE(Steel_Section_Check(both[k], options, 1, 1.0, -500, 50, 0, 0, 100, 0, 0, 0, &U[k], nullptr, &U_ct[k],
                                    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0) &
                0x100);
  ASSERT_GT(U_ct[0], 0.01);
  EXPECT_NEAR(U_ct[1], U_ct[0] / 2, 1e-9);
  EXPECT_DOUBLE_EQ(U[1], U[0]) << "the total utilisation stays";
}

// Without the utilisation flag only the permissible stresses are written
// and every utilisation is 0.
TEST(EC3Querschnitt, PermissibleStressesOnly) {
  Querschnittsbeschreibung d = IPE300();
  double U = -1, Us = -1, Uct = -1;
  const std::string out = testing_files::Written([&](FILE* f) {
    const int r = EC3_Querschnitt_Nachweis(&d, 1.0, 0, 0, -500, 50, 0, 0, 0, 0, 0, 0, &U, &Us, &Uct, nullptr, nullptr,
                                           nullptr, nullptr, nullptr, f, 2);
    EXPECT_TRUE(r & 0x100) << std::hex << r;
  });
  EXPECT_EQ(U, 0.0);
  EXPECT_EQ(Us, 0.0);
  EXPECT_EQ(Uct, 0.0);
  EXPECT_NE(out.find("zul. Vergleichsspannung: ╠╬\\v,Rd╬r = 235.0 N/mm²"), std::string::npos) << out;
  EXPECT_EQ(out.find("Nachweis:"), std::string::npos) << out;
}

// EN 1993-1-1 6.2 by hand, IPE300, S235, γM0 1.0:
//   N_pl,Rd = 5381.2·235 = 1264.58 kN; M_pl,y,Rd = 628.4·235/1000 = 147.67 kNm.
TEST(EC3Plastisch, IPE300ByHand) {
  Querschnittsbeschreibung d = IPE300();
  EC3_Plastisch_Ergebnis r{};
  std::string out = testing_files::Written(
      [&](FILE* f) { EXPECT_EQ(EC3_Plastischer_Nachweis(&d, 1.0, 1, -1e6, 0, 0, 0, 0, 0, 0, 0, &r, f, 2), 0); });
  EXPECT_NE(out.find("N╬\\pl,Rd╬r = A╬/.╬rf╬\\y╬r/└╬\\M0╬r = 1264.58 kN"), std::string::npos) << out;
  EXPECT_NEAR(r.U_N, 1e6 / (5381.2 * 235), 1e-4);  // 0.791
  EXPECT_NEAR(d.Wply * 235 * 1e-6, 147.67, 0.005 * 147.67);
  // A shear force below half the resistance does not reduce.
  out = testing_files::Written(
      [&](FILE* f) { EXPECT_EQ(EC3_Plastischer_Nachweis(&d, 1.0, 1, 0, 5e7, 0, 0, 1e5, 0, 0, 0, &r, f, 2), 0); });
  EXPECT_NE(out.find("(keine Abminderung)"), std::string::npos) << out;
  EXPECT_NEAR(r.U_M, 5e7 / (d.Wply * 235), 1e-9);
  EXPECT_NEAR(r.U_Vz, 1e5 / (d.Avz * 235 / std::sqrt(3.0)), 1e-9);
}

// Weak-axis bending under a normal force, EN 1993-1-1 (6.38), IPE 300,
// S235, γM0 1.0, N_Ed = 800 kN: a = (A − 2·b·tf)/A = (5381.2 − 3210)/5381.2
// = 0.4035, n = 800/1264.58 = 0.6326 > a and N_Ed > hw·tw·fy = 464.8 kN, so
// M_N,z,Rd = M_pl,z,Rd·[1 − ((n − a)/(1 − a))²] = 0.8524·M_pl,z,Rd (the
// flange share a = 0.5 gave 0.929, 9 % more).
TEST(EC3Plastisch, WeakAxisUnderNormalForceByEquation638) {
  Querschnittsbeschreibung d = IPE300();
  EC3_Plastisch_Ergebnis r{};
  ASSERT_EQ(EC3_Plastischer_Nachweis(&d, 1.0, 1, -8e5, 0, 1e7, 0, 0, 0, 0, 0, &r, nullptr, 0), 0);
  const double a = (d.A - 2 * 150 * 10.7) / d.A, n = 8e5 / (d.A * 235);
  const double f = 1 - ((n - a) / (1 - a)) * ((n - a) / (1 - a));
  EXPECT_NEAR(f, 0.8524, 0.0005);
  EXPECT_NEAR(r.U_M, 1e7 / (f * d.Wplz * 235), 1e-9);
}

// The report prints the torsion reduction and the exponent β with their
// formulas. IPE 300, S235, γM0 1.0: W_t = I_T/t_max, τ_t,Ed = T_t/W_t,
// τ_Rd = 235/√3 = 135.68 N/mm², f_T,z = (1 − τ_t,Ed/(1.25·τ_Rd))^½ (6.26);
// N_Ed = A·f_y/2 gives n = 0.5 and β = 5·n = 2.5 (6.41).
TEST(EC3Plastisch, ReportShowsTorsionReductionAndBeta) {
  Querschnittsbeschreibung d = IPE300();
  EC3_Plastisch_Ergebnis r{};
  std::string out = testing_files::Written(
      [&](FILE* f) { EXPECT_EQ(EC3_Plastischer_Nachweis(&d, 1.0, 1, 0, 0, 0, 0, 2e4, 1e5, 0, 0, &r, f, 2), 0); });
  const double tt = 1e5 / (d.IT / 10.7), tRd = 235 / std::sqrt(3.0);
  char line[120];
  std::snprintf(line, sizeof line, "f╬\\T,z╬r = (1 - Í╬\\t,z,Ed╬r/(1.25╬/.╬rÍ╬\\Rd╬r))╬/1/2╬r = %.3f\n",
                std::sqrt(1 - tt / (1.25 * tRd)));
  EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
  out = testing_files::Written([&](FILE* f) {
    EXPECT_EQ(EC3_Plastischer_Nachweis(&d, 1.0, 1, -d.A * 235 / 2, 1e6, 1e6, 0, 0, 0, 0, 0, &r, f, 2), 0);
  });
  EXPECT_NE(out.find("  mit ║ = 2.00,  ╗ = 2.50 = 5╬/.╬rn ‗ 1\n"), std::string::npos) << out;
}

TEST(EC3Plastisch, SectionsItCannotCheck) {
  Querschnittsbeschreibung d = Checked(kQfRund, 40, 0);
  EC3_Plastisch_Ergebnis r{};
  const std::string out = testing_files::Written(
      [&](FILE* f) { EXPECT_EQ(EC3_Plastischer_Nachweis(&d, 1.0, 1, 1e4, 0, 0, 0, 0, 0, 0, 0, &r, f, 1), 2); });
  EXPECT_NE(out.find("Berechnung nach EC 3-1-1, 6.2 für dieses Profil nicht möglich"), std::string::npos) << out;
  Querschnittsbeschreibung u = Checked(kQfI, 300, 10, 200, 15);
  u.bu = 150;
  EXPECT_EQ(EC3_Plastischer_Nachweis(&u, 1.0, 1, 1e4, 0, 0, 0, 0, 0, 0, 0, &r, nullptr, 0), 2);
  // The exponent of a rectangular hollow section: 1.66/(1 − 1.13·0.64) = 5.997; capped at 6.
  EXPECT_NEAR(Calc_Biegeexponent_Rechteck(0.8), 5.997, 0.001);
  EXPECT_EQ(Calc_Biegeexponent_Rechteck(0.85), 6.0);
}

}  // namespace stec3_test
