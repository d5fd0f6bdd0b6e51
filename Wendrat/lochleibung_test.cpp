/*
 * Checks the embedment kernel by comparing its results with formulas written out by hand. Most
 * tests fill an Eingabe, send it through Rechne and compare both strengths and the message code;
 * the last ones also call the one-member function and single formulas directly. The timber mode is
 * shared state: tests that call Ec5() expect EC5 values, those that do not expect the DIN 1052
 * rules. Several tests change one field and calculate again, so the order of their statements
 * matters.
 */
#include "Wendrat/lochleibung.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Wendrat/holzmodus.h"
#include "nad/nadec5.h"

namespace lochleibung_test {

constexpr double kPi = 3.14159265358979323846;
// The cosine of this value is not exactly 0, but its square is about 4e-33 and vanishes within the
// tolerances.
constexpr double kGrad90 = kPi / 2;

struct Ergebnis {
  // The start values of -1 cannot come from the kernel, so a destination left unwritten shows up.
  double fh1 = -1, fh2 = -1;
  int code = -1;
};

// The order of the fields matters: the tests write Eingabe{art, d} and leave the rest at
// softwood-like defaults, with angle 0, thickness 30 and density 350.
struct Eingabe {
  int art;
  double d;
  int vorgebohrt = 0;
  double alpha1 = 0, alpha2 = 0, t1 = 30, t2 = 30, rho1 = 350, rho2 = 350;
  int kind1 = 0, kind2 = 0, klasse1 = 0, klasse2 = 0;
  const Lochleibung_Ansatz* gesetz1 = nullptr;
  const Lochleibung_Ansatz* gesetz2 = nullptr;
};

Ergebnis Rechne(const Eingabe& e) {
  Ergebnis r;
  r.code = Get_Lochleibungsfestigkeiten(&r.fh1, &r.fh2, e.art, e.d, e.vorgebohrt, e.alpha1,
                                        e.alpha2, e.t1, e.t2, e.rho1, e.rho2, e.kind1, e.kind2,
                                        e.klasse1, e.klasse2, e.gesetz1, e.gesetz2);
  return r;
}

class Lochleibung : public ::testing::Test {
 protected:
  void Ec5() { Set_Aktiver_EC5_Parametersatz(&nad_); }
  EC5_Params nad_;
};

// EN 1995-1-1 (8.15): f_h,k = 0.082 ρk d^-0.3 = 0.082 · 350 · 4^-0.3
// = 18.935 N/mm² for nails without pre-drilling.
TEST_F(Lochleibung, NailsInTimberUseTheLowerDensity) {
  Ec5();
  const double f350 = 0.082 * 350 * std::pow(4.0, -0.3);
  EXPECT_NEAR(f350, 18.935, 5e-4);
  Eingabe e{0, 4};
  e.kind2 = 1;
  e.rho2 = 430;
  Ergebnis r = Rechne(e);
  EXPECT_NEAR(r.fh1, f350, 1e-12);
  EXPECT_NEAR(r.fh2, f350, 1e-12) << "hardwood of 430 takes the softwood's 350";
  EXPECT_EQ(r.code, 0);
  // Pre-drilled (8.16): 0.082 (1 - 0.01 d) ρk.
  e.vorgebohrt = 1;
  // Equals 27.552 N/mm² for both members, as the lower density still decides.
  EXPECT_NEAR(Rechne(e).fh2, 0.082 * 0.96 * 350, 1e-12);
}

// EN 1995-1-1 (8.31) to (8.33) for a bolt of d 16 in softwood:
// f_h,0 = 0.082 (1 - 0.16) 350 = 24.108, k90 = 1.35 + 0.015 · 16 = 1.59,
// f_h,90 = 24.108 / 1.59 = 15.162 N/mm².
TEST_F(Lochleibung, BoltsAtAnAngleToTheGrain) {
  Ec5();
  Eingabe e{30, 16};
  // Only member 1 is turned; member 2 stays along the grain and shows f_h,0 unreduced.
  e.alpha1 = kGrad90;
  Ergebnis r = Rechne(e);
  EXPECT_NEAR(r.fh1, 24.108 / 1.59, 1e-9);
  EXPECT_NEAR(r.fh1, 15.162, 5e-4);
  EXPECT_NEAR(r.fh2, 24.108, 1e-9);
  EXPECT_EQ(r.code, 0);
  EXPECT_NEAR(Get_k90(16, 0), 1.59, 1e-12);
}

// DIN 1052 sets k90 = 1 for d up to 8 mm and says so (1008).
TEST_F(Lochleibung, Din1052ThinBoltsTakeK90One) {
  Eingabe e{30, 8};
  e.alpha1 = e.alpha2 = kGrad90;
  Ergebnis r = Rechne(e);
  // At 90° the value is still the full 26.404 N/mm², since the divisor is 1.
  EXPECT_NEAR(r.fh1, 0.082 * 0.92 * 350, 1e-12);
  EXPECT_EQ(r.code, 1008);
  EXPECT_EQ(Get_k90(8, 0), 1);
  e.d = 10;
  r = Rechne(e);
  // Above 8 mm the angle counts again: 25.83 / 1.5 = 17.22 N/mm².
  EXPECT_NEAR(r.fh1, 0.082 * 0.90 * 350 / 1.5, 1e-12);
  EXPECT_EQ(r.code, 0);
  EXPECT_NEAR(Get_k90(10, 0), 1.5, 1e-12);
  // Member 2 of timber keeps k90 = 1 a hair above 8 mm.
  e.d = 8.000005;
  // The plate brings no message of its own, so 1008 can only come from member 2, whose limit is
  // 8.00001.
  e.kind1 = 12;
  EXPECT_EQ(Rechne(e).code, 1008);
  e.kind1 = 0;
  // With the members swapped the timber is member 1, whose limit is exactly 8.
  e.kind2 = 12;
  EXPECT_EQ(Rechne(e).code, 0);
}

TEST_F(Lochleibung, RegimeOfScrews) {
  // The jump between the regimes is large: 26.40 N/mm² at 8.005 mm, but 17.95 at 8.02 mm, where
  // the angle reduction sets in. At 7 mm the mode decides: 16.01 under DIN 1052 and 18.34 under
  // EC5.
  struct Fall {
    const char* name;
    bool ec5;
    int art;
    double d;
    double fh;  // f_h of softwood ρ 350 at 90° to the grain
  } faelle[] = {
      // d >= 8 counts as pre-drilled; below 8.01 mm still the nail regime.
      {"screw 8 mm", false, 5, 8, 0.082 * 0.92 * 350},
      {"screw 8.005 mm", false, 5, 8.005, 0.082 * (1 - 0.08005) * 350},
      {"screw 8.02 mm, dowel regime", false, 5, 8.02,
       0.082 * (1 - 0.0802) * 350 / (1.35 + 0.015 * 8.02)},
      {"screw 7 mm, DIN 1052", false, 2, 7, 0.082 * 350 * std::pow(7.0, -0.3)},
      {"screw 7 mm, EC5", true, 2, 7, 0.082 * 0.93 * 350 / (1.35 + 0.105)},
  };
  for (const Fall& f : faelle) {
    // A null set switches back to DIN 1052 mode, so each row chooses its own mode.
    Set_Aktiver_EC5_Parametersatz(f.ec5 ? &nad_ : nullptr);
    Eingabe e{f.art, f.d};
    e.alpha1 = e.alpha2 = kGrad90;
    EXPECT_NEAR(Rechne(e).fh1, f.fh, 1e-9) << f.name;
  }
}

TEST_F(Lochleibung, PlatesTakeThePartnersValue) {
  Ec5();
  Eingabe e{30, 12};
  e.kind1 = 12;
  Ergebnis r = Rechne(e);
  EXPECT_EQ(r.fh1, r.fh2);
  EXPECT_NEAR(r.fh2, 0.082 * 0.88 * 350, 1e-12);
  EXPECT_EQ(r.code, 0);
  // With a plate on both sides neither has a partner value to take.
  e.kind2 = 16;
  r = Rechne(e);
  EXPECT_EQ(r.fh1, 0);
  EXPECT_EQ(r.fh2, 0);
  EXPECT_EQ(r.code, 0) << "plates are never reported";
}

TEST_F(Lochleibung, UndeterminedStrengthsAreReported) {
  Eingabe e{30, 12};
  e.kind1 = 5;  // gypsum board under a bolt
  Ergebnis r = Rechne(e);
  EXPECT_EQ(r.fh1, 0);
  EXPECT_EQ(r.code, 158);
  e.kind2 = 8;  // hardboard too: 159 wins
  EXPECT_EQ(Rechne(e).code, 159);
  // Starts from a fresh input, so the kinds set above do not carry over.
  e = Eingabe{0, 4};
  e.kind1 = -10;
  e.kind2 = 4;
  r = Rechne(e);
  EXPECT_EQ(r.fh1, 0) << "solid timber without a name needs a solid partner";
  EXPECT_EQ(r.code, 158);
  // A solid partner turns the undetermined value into the usual nail value.
  e.kind2 = 1;
  EXPECT_NEAR(Rechne(e).fh1, 0.082 * 350 * std::pow(4.0, -0.3), 1e-12);
}

// Two members of one kind share one density (member 1's; member 2's for
// plywood).
TEST_F(Lochleibung, EqualKindsShareOneDensity) {
  Eingabe e{0, 4};
  e.kind1 = e.kind2 = 2;
  e.rho1 = 380;
  e.rho2 = 410;
  Ergebnis r = Rechne(e);
  EXPECT_NEAR(r.fh2, 0.082 * 380 * std::pow(4.0, -0.3), 1e-12);
  // Plywood takes 410, the higher of the two densities, which shows that it is not the lower one
  // that decides here.
  e.kind1 = e.kind2 = 6;
  r = Rechne(e);
  EXPECT_NEAR(r.fh1, 0.11 * 410 * std::pow(4.0, -0.3), 1e-12);
  EXPECT_NEAR(r.fh2, r.fh1, 1e-12);
}

// Panel formulas for d 4 and t 15: particleboard and OSB 65 d^-0.7 t^0.1,
// hardboard 30 d^-0.3 t^0.6, gypsum 3.9 d^-0.6 t^0.7, Fermacell
// 7 d^-0.7 t^0.9 (nails in panel kind 1, timber below).
TEST_F(Lochleibung, PanelsUnderNails) {
  struct Fall {
    int kind;
    double fh1;
  } faelle[] = {
      {4, 65 * std::pow(4.0, -0.7) * std::pow(15.0, 0.1)},
      {7, 65 * std::pow(4.0, -0.7) * std::pow(15.0, 0.1)},
      {8, 30 * std::pow(4.0, -0.3) * std::pow(15.0, 0.6)},
      {5, 3.9 * std::pow(4.0, -0.6) * std::pow(15.0, 0.7)},
      {9, 7 * std::pow(4.0, -0.7) * std::pow(15.0, 0.9)},
      {6, 0.11 * 350 * std::pow(4.0, -0.3)},
      {10, 37 * 0.96},
  };
  for (const Fall& f : faelle) {
    Eingabe e{0, 4};
    // Member 2 stays softwood of kind 0, so its value must be the same in each row.
    e.kind1 = f.kind;
    e.t1 = 15;
    // The code is not compared: the row of kind 10 gives 1008 in this mode, although its angle is
    // 0 and the value stays 37 · 0.96 = 35.52.
    Ergebnis r = Rechne(e);
    EXPECT_NEAR(r.fh1, f.fh1, 1e-9) << f.kind;
    EXPECT_NEAR(r.fh2, 0.082 * 350 * std::pow(4.0, -0.3), 1e-12) << f.kind;
  }
}

TEST_F(Lochleibung, VeneerProductsAndTheirFactors) {
  // About 25.97 N/mm², the plain nail value that the factors below act on.
  const double n = 0.082 * 480 * std::pow(4.0, -0.3);
  // The thicknesses 3 and 4 mm lie on either side of the limit 3.1, and class 0 escapes the
  // division by 3 even at 3 mm.
  struct Fall {
    const char* name;
    int kind, klasse, vorgebohrt;
    double t, fh1;
  } faelle[] = {
      {"Joist, class 1, 3 mm", -13, 1, 0, 3, n / 3},
      {"Joist, class 1, 3 mm, pre-drilled", -13, 1, 1, 3, 0.082 * 0.96 * 480 / 3 * 0.8},
      {"Joist, class 0", -13, 0, 0, 3, n},
      {"Wall, class 1, 4 mm", -12, 1, 0, 4, n},
      {"Steico LVL pre-drilled", 19, 0, 1, 30, 0.8 * 0.082 * 0.96 * 480},
  };
  for (const Fall& f : faelle) {
    Eingabe e{0, 4};
    e.kind1 = f.kind;
    e.klasse1 = f.klasse;
    e.vorgebohrt = f.vorgebohrt;
    e.t1 = f.t;
    e.rho1 = 480;
    EXPECT_NEAR(Rechne(e).fh1, f.fh1, 1e-9) << f.name;
  }
  // Baubuche GL75: 0.8 for class 1 above 7.9 mm, decided by member 1.
  Eingabe e{0, 8};
  e.kind1 = e.kind2 = 17;
  // Only member 1 gets the class; member 2 keeps class 0 and must still come out with the factor
  // 0.8, at 44.06 N/mm².
  e.klasse1 = 1;
  e.rho1 = e.rho2 = 730;
  e.vorgebohrt = 1;
  Ergebnis r = Rechne(e);
  EXPECT_NEAR(r.fh1, 0.8 * 0.082 * 0.92 * 730, 1e-9);
  EXPECT_NEAR(r.fh2, r.fh1, 1e-12);
}

TEST_F(Lochleibung, UserLaw) {
  // Factor, exponents of d, t and ρ, then the active flag. With d 4, t 16 and ρ 400: 2 · 0.5 · 2 ·
  // 400 = 800.
  Lochleibung_Ansatz gesetz{2.0, -0.5, 0.25, 1.0, 1};
  Eingabe e{0, 4};
  e.kind1 = -999;
  e.t1 = 16;
  e.rho1 = 400;
  e.gesetz1 = &gesetz;
  Ergebnis r = Rechne(e);
  EXPECT_NEAR(r.fh1, 2.0 * 0.5 * 2.0 * 400, 1e-9) << "c d^-0.5 t^0.25 rho";
  EXPECT_EQ(r.code, 0);
  // The input still points to this law, so clearing the flag is enough to take the value away.
  gesetz.aktiv = 0;
  r = Rechne(e);
  EXPECT_EQ(r.fh1, 0);
  EXPECT_EQ(r.code, 158);
}

TEST_F(Lochleibung, OneMember) {
  double fh = -1;
  // Kind -10 needs no partner in the one-member function.
  EXPECT_EQ(Get_Lochleibungsfestigkeit(&fh, 4, 0, 0, 0, 30, 350, -10, 0, nullptr), 0);
  EXPECT_NEAR(fh, 0.082 * 350 * std::pow(4.0, -0.3), 1e-12) << "its own density";
  EXPECT_EQ(Get_Lochleibungsfestigkeit(&fh, 16, 30, 0, 0, 5, 0, 12, 0, nullptr), 0);
  EXPECT_EQ(fh, 0) << "a plate gets 0 without a message";
  // Gypsum board has no rule in the dowel regime that a bolt takes.
  EXPECT_EQ(Get_Lochleibungsfestigkeit(&fh, 16, 30, 0, 0, 15, 0, 5, 0, nullptr), 158);
  // Kerto under nails: K with k90 = 1.30 + 0.015 d of EC5, no code.
  Ec5();
  EXPECT_EQ(Get_Lochleibungsfestigkeit(&fh, 4, 0, 0, kGrad90, 30, 480, 10, 0, nullptr), 0);
  // Across the grain: 35.52 / 1.36 = 26.12 N/mm².
  EXPECT_NEAR(fh, 37 * 0.96 / 1.36, 1e-12);
  EXPECT_EQ(Get_Lochleibungsfestigkeit(nullptr, 4, 0, 0, 0, 30, 350, 0, 0, nullptr), 0);
}

TEST_F(Lochleibung, ZeroDiameterGivesNoInfinity) {
  // A negative power of 0 is infinite, and the kernel turns that into 0. Both members then count
  // as undetermined, and the message of member 2 wins.
  Ergebnis r = Rechne(Eingabe{0, 0});
  EXPECT_EQ(r.fh1, 0);
  EXPECT_EQ(r.fh2, 0);
  EXPECT_EQ(r.code, 159);
}

// The angle law: 0.082 ρ d^-0.15 divided by its three angle terms.
TEST_F(Lochleibung, SingleFormulas) {
  // These angles make all three terms 1, so only the basic value remains.
  EXPECT_NEAR(Lochleibung_Winkel(4, 350, 0, kGrad90, kGrad90), 0.082 * 350 * std::pow(4.0, -0.15),
              1e-12);
  // The opposite case, with each term at its largest for d 10: 0.74 · 1.2 · 2.5 = 2.22.
  EXPECT_NEAR(Lochleibung_Winkel(10, 350, kGrad90, 0, 0),
              0.082 * 350 * std::pow(10.0, -0.15) / (0.74 * 1.2 * 2.5), 1e-12);
  EXPECT_NEAR(Lochleibung_Span_OSB(4, 15, 1), 50 * std::pow(4.0, -0.6) * std::pow(15.0, 0.2),
              1e-12);
  EXPECT_NEAR(Lochleibung_Sperrholz(4, 350, 1), 0.11 * 0.96 * 350, 1e-12);
  // d 10 lies above the 8 mm limit, so the formulas by kind apply in DIN 1052 mode as well.
  EXPECT_EQ(Get_k90(10, 1), 0.9 + 0.15);
  EXPECT_EQ(Get_k90(10, 4), 0) << "no dowel rule for OSB";
}

}  // namespace
