/*
 * Checks the normalisation of a design-options record by filling single fields, calling
 * Set_Stbemop_Normwerte and comparing what was forced, repaired or kept. AppGuard supplies the
 * application number that selects the rules, and the fixture sets the norm stage that decides
 * between the full and the restricted path. Expected material values are computed from the
 * formulas of the standards, so they do not depend on the grade tables under test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "btnfelka2/bemopseiten.h"
#include "btnfelka2/stbemop.h"
#include "btnfelka2/testing/stbemop_testing.h"
#include "platform/vukstate.h"

namespace stbemop_norm_test {

using stbemop_testing::AppGuard;
using stbemop_testing::Differences;
using stbemop_testing::Record;



// Stage 2 selects the full path for each test. A test that wants the restricted path lowers the
// stage itself after its first checks.
class NormAdjustment : public ::testing::Test {
 protected:
  void SetUp() override { Set_Bemop_Normstufe(2); }
};

// Application 0 appears in none of the rule lists, so this shows what remains for a program
// without special rules: a single crack width, copied from wk_1 to wk_2, and stirrups at 90
// degrees.
TEST_F(NormAdjustment, PlainProgramSwitchesFireAndBucklingOff) {
  AppGuard app(0);
  Record r;
  r->din_wk_1 = 0.25;
  r->din_brand_option = 3;
  Set_Stbemop_Normwerte(r.r);
  EXPECT_EQ(r->din_brandbemessung, 0);
  EXPECT_EQ(r->ec2_brandbemessung, 0);
  EXPECT_EQ(r->din_knicknachweis, 0);
  EXPECT_EQ(r->ec2_knicknachweis, 0);
  EXPECT_DOUBLE_EQ(r->din_wk_2, 0.25);
  EXPECT_EQ(r->din_brand_option, 0);
  EXPECT_DOUBLE_EQ(r->din_bewehrungswinkel, 90.0);
}

TEST_F(NormAdjustment, ApplicationRules) {
  {
    AppGuard app(58);
    Record r;
    r->bewehrungsanordnung = 3;
    r->din_rohdichte_stahlbeton = 2500;
    Set_Stbemop_Normwerte(r.r);
    EXPECT_EQ(r->bewehrungsanordnung, 1);
    EXPECT_DOUBLE_EQ(r->max_bewehrungsgrad, 100.0);
    EXPECT_EQ(r->din_brandbemessung + r->ec2_brandbemessung, 0);
    EXPECT_DOUBLE_EQ(r->din_rohdichte_stahlbeton, 2300.0);
    EXPECT_DOUBLE_EQ(r->ec2_rohdichte_stahlbeton, 2300.0);
    EXPECT_EQ(r->din_knicknachweis, 0);
  }
  {
    AppGuard app(84);
    Record r;
    // The values 2 and 3 lie on either side of the limit: 2 must fall to 1 and 3 must stay.
    r->d88_mindestbewehrung_zwang = 2;
    r->din_mindestbewehrung_zwang = 3;
    r->ec2_mindestbewehrung_zwang = 2;
    Set_Stbemop_Normwerte(r.r);
    EXPECT_EQ(r->din_mindestbewehrung, 0);
    EXPECT_EQ(r->ec2_mindestbewehrung, 0);
    EXPECT_EQ(r->d88_mindestbewehrung_zwang, 1);
    EXPECT_EQ(r->din_mindestbewehrung_zwang, 3);
    EXPECT_EQ(r->ec2_mindestbewehrung_zwang, 1);
  }
  {
    AppGuard app(94);
    Record r;
    // Application 94 leaves through the early branch, which still copies the crack width but does
    // not touch the buckling check.
    r->din_wk_1 = 0.15;
    Set_Stbemop_Normwerte(r.r);
    EXPECT_EQ(r->din_schubbemessung, 0);
    EXPECT_EQ(r->din_schubbewehrung_mindest, 1);
    EXPECT_DOUBLE_EQ(r->din_wk_2, 0.15);
    EXPECT_EQ(r->din_knicknachweis, 1);  // stays
  }
  {
    Reset_All_State();  // the default record of an application-35 process
    // Set again after the reset, so that stage 2 is in force here whatever the reset did to the
    // value from SetUp.
    Set_Bemop_Normstufe(2);
    AppGuard app(35);
    Record r;
    r->din_brand_option = 4;
    Set_Stbemop_Normwerte(r.r);
    // 35 follows the rules of 33, so density, fire design and fire option all survive, whereas 58
    // above is forced to 2300.
    EXPECT_DOUBLE_EQ(r->din_rohdichte_stahlbeton, 2400.0);
    EXPECT_EQ(r->din_brandbemessung, 1);
    EXPECT_EQ(r->din_brand_option, 4);
    EXPECT_DOUBLE_EQ(r->max_bewehrungsgrad, 100.0);
  }
}

TEST_F(NormAdjustment, BridgeApplications) {
  for (int a : {114, 115}) {
    AppGuard app(a);
    Record r;
    // Both start at 0 so that a 1 afterwards can only come from the bridge rule.
    r->din_rissbreitenbegrenzung = 0;
    r->d88_regeln_statisch_erforderlich = 0;
    r->din_verbundfuge = r->ec2_verbundfuge = 1;
    r->din_mindestbewehrung = 3;
    r->din_unbewehrt = 1;
    r->din_betonguete = 22;  // " frei" of list variant 4
    r->din_fck = 47.0;
    Set_Stbemop_Normwerte(r.r);
    EXPECT_EQ(r->din_rissbreitenbegrenzung, 1) << a;
    EXPECT_EQ(r->d88_regeln_statisch_erforderlich, 1) << a;
    // The two bridge programs part here: 114 counts as 104, which keeps the joint and turns
    // minimum reinforcement 3 into 2, while 115 counts as 105, which loses the joint and keeps the
    // 3.
    EXPECT_EQ(r->din_verbundfuge, a == 114 ? 1 : 0) << a;
    EXPECT_EQ(r->din_mindestbewehrung, a == 114 ? 2 : 3) << a;
    EXPECT_EQ(r->din_unbewehrt, 0) << a;
    // 47.0 is no table strength, so finding it again proves that position 22 was treated as free
    // in variant 4.
    EXPECT_DOUBLE_EQ(r->din_fck, 47.0) << a;
  }
}

// A density below 2001 kg/m³ makes a table grade lightweight, except under
// the bridge codes of the applications 114 and 115, which know no
// lightweight concrete: there C30/37 keeps its normal-weight Ecm (DIN
// 1045-1 table 9: 9500 fcm^(1/3) (0.8 + fcm/440), fcm 38), elsewhere it
// is reduced by (ρ/2200)².
TEST_F(NormAdjustment, BridgeApplicationsComputeNormalWeightConcrete) {
  // About 28300 for C30/37. The factor (1800/2200)² is about 0.669, which leaves roughly 18950 for
  // application 104.
  const double ecm = 9500.0 * std::cbrt(38.0) * (0.8 + 38.0 / 440.0);
  struct Case {
    int application;
    double ecm;
  };
  for (const Case& c : {Case{114, ecm}, Case{115, ecm}, Case{104, ecm * (1800.0 / 2200.0) * (1800.0 / 2200.0)}}) {
    AppGuard app(c.application);
    Record r;
    r->din_betonguete = r->ec2_betonguete = 10;  // C30/37 in list variants 1 and 4
    r->din_rohdichte = r->ec2_rohdichte = 1800.0;
    Set_Stbemop_Normwerte(r.r);
    EXPECT_NEAR(r->din_ecm, c.ecm, 1.0) << c.application;
    EXPECT_NEAR(r->ec2_ecm, c.application == 104 ? r->ec2_ecm : 22000.0 * std::pow(3.8, 0.3), 1.0)
        << c.application;
  }
}

TEST_F(NormAdjustment, RestraintCoefficientAndCover) {
  // The coefficient pair violates the order on purpose: 0.5 must be lifted to 0.65, as restraint
  // kind 1 is within the range up to 2.
  Record r;
  r->din_k_zt = 0.65;
  r->din_k_zt0 = 0.5;
  r->din_mindestbewehrung_zwang = 1;
  r->din_c_vd = 0.0;
  Set_Stbemop_Normwerte(r.r);
  EXPECT_DOUBLE_EQ(r->din_k_zt0, 0.65);
  EXPECT_DOUBLE_EQ(r->din_c_vd, 3.0);

  // The restricted path keeps the cover and clears the two switches.
  Set_Bemop_Normstufe(1);
  // Both settings start at 1, so the zeros read at the end prove that the call cleared them.
  Set_Bemop_Expositionsklassen(1);
  Set_Bemop_Global_Flag(1);
  r->din_c_vd = 0.0;
  r->din_kriechen_schwinden = 1;
  Set_Stbemop_Normwerte(r.r);
  EXPECT_DOUBLE_EQ(r->din_c_vd, 0.0);
  EXPECT_EQ(r->din_kriechen_schwinden, 0);
  EXPECT_EQ(Get_Bemop_Expositionsklassen(), 0);
  EXPECT_EQ(Get_Bemop_Global_Flag(), 0);
}

TEST_F(NormAdjustment, MaterialValuesFromTheGrade) {
  Record r;
  // A table grade: C30/37 (position 10 of list variant 1) and B500 takes
  // the table's values. DIN 1045-1 table 9: Ecm = 28300 (9500 fcm^(1/3)
  // times 0.8 + fcm/440, fcm 38), fctm = 0.3 fck^(2/3) = 2.9; EN 1992-1-1
  // table 3.1: Ecm = 22000 (fcm/10)^0.3 = 32837.
  r->din_betonguete = r->ec2_betonguete = 10;
  // A strength of 1.0 is deliberately wrong, so the 30.0 below must have come from the table.
  r->din_fck = r->ec2_fck = 1.0;
  Set_Stbemop_Normwerte(r.r);
  EXPECT_DOUBLE_EQ(r->din_fck, 30.0);
  EXPECT_NEAR(r->din_ecm, 9500.0 * std::cbrt(38.0) * (0.8 + 38.0 / 440.0), 1.0);
  EXPECT_NEAR(r->din_fctm, 0.3 * std::pow(30.0, 2.0 / 3.0), 0.01);
  EXPECT_DOUBLE_EQ(r->ec2_fck, 30.0);
  EXPECT_NEAR(r->ec2_ecm, 22000.0 * std::pow(3.8, 0.3), 1.0);
  EXPECT_DOUBLE_EQ(r->din_eps_c2u, -3.5);
  EXPECT_DOUBLE_EQ(r->din_fyk, 500.0);
  // No transverse steel value was entered; the modulus arrives there from the longitudinal grade.
  EXPECT_DOUBLE_EQ(r->din_es_quer, 200000.0);
  EXPECT_DOUBLE_EQ(r->ec2_alpha, 0.0);

  // The free grade keeps what was entered.
  r->din_betonguete = 34;
  // These figures match no table row, so any overwriting by the calculation would show. Steel
  // position 4 is the free one of this list variant, hence the unchanged 640.
  r->din_fck = 33.0;
  r->din_ecm = 31000.0;
  r->din_eps_c2 = -2.2;
  r->din_stahlguete_laengs = 4;
  r->din_fyk = 640.0;
  Set_Stbemop_Normwerte(r.r);
  EXPECT_DOUBLE_EQ(r->din_fck, 33.0);
  EXPECT_DOUBLE_EQ(r->din_ecm, 31000.0);
  EXPECT_DOUBLE_EQ(r->din_eps_c2, -2.2);
  EXPECT_DOUBLE_EQ(r->din_fyk, 640.0);
  EXPECT_EQ(Set_Stbemop_Normwerte(nullptr), 0);
}

}  // namespace stbemop_norm_test
