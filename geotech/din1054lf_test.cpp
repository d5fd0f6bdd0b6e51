/*
 * Checks the factors that the four DIN 1054 queries give for a load case request. The fixture
 * holds one standard record each for 2010, 2021 and 2005, and its Ask functions hand a request to
 * the query of one edition and gather the outputs in a Factors value. On top of this the tests
 * compare standard values, change a record to see the answer follow it, and look at the
 * combination factors and at the active national annex afterwards. The 1976 query takes no record
 * and is tested without the fixture.
 */
#include "geotech/din1054lf.h"

#include <gtest/gtest.h>

#include <string>

#include "nad/nadactive.h"
#include "nad/testing/nad_testing.h"

namespace din1054lf_test {

// Design situations of a request and categories of a load case.
constexpr int kBsP = 1, kBsT = 2, kLf3 = 4, kBsA = 8, kBsE = 16;
constexpr int kPermanent = 1, kVariable = 2, kAccidental = 6, kEarthquake = 7;

// Return value and four outputs of one query, so that a test can keep several answers side by
// side.
struct Factors {
  int result;
  double psi_1, psi_2, sup, inf;
};

Lastfall_Beiwert_Anfrage Request(int kind, int situation, int category) {
  Lastfall_Beiwert_Anfrage r;
  r.kind = kind;
  r.situation = situation;
  r.category = category;
  // The combination factor test depends on this value: with it, kind 452 gets 1.0 and 0.7 in BS-P.
  r.variant = 1;
  return r;
}

class Din1054Factors : public testing::Test {
 protected:
  // The fixture is built anew for every test, so a record changed in one test is back to standard
  // in the next.
  void SetUp() override {
    Init_Teilsicherheiten_DIN1054_2010(&r2010_, 1, 1, kDin1054PileFlags);
    Init_Teilsicherheiten_DIN1054_2021(&r2021_, 1, 1, kDin1054PileFlags);
    Init_Teilsicherheiten_DIN1054_2005(&r2005_, 1, 1, kDin2005PileFlags);
  }
  Factors Ask_2010(const Lastfall_Beiwert_Anfrage& q) {
    Factors f{};
    f.result = Get_Beiwerte_DIN1054_2010(&q, &r2010_, &f.psi_1, &f.psi_2, &f.sup, &f.inf);
    return f;
  }
  Factors Ask_2021(const Lastfall_Beiwert_Anfrage& q) {
    Factors f{};
    f.result = Get_Beiwerte_DIN1054_2021(&q, &r2021_, &f.psi_1, &f.psi_2, &f.sup, &f.inf);
    return f;
  }
  Factors Ask_2005(const Lastfall_Beiwert_Anfrage& q) {
    Factors f{};
    f.result = Get_Beiwerte_DIN1054_2005(&q, &r2005_, &f.psi_1, &f.psi_2, &f.sup, &f.inf);
    return f;
  }
  // 2021 shares the record type of 2010; only the Init function tells the two apart.
  Teilsicherheiten_DIN1054_2010 r2010_{}, r2021_{};
  Teilsicherheiten_DIN1054_2005 r2005_{};
  nad_testing::Nad_Files nad_files_;
};

TEST_F(Din1054Factors, PartialFactorsOfTheStandardRecords) {
  // Expected partial factors from Table A 2.1 (2010, 2021) and Table 2
  // (2005) as held by the standard records.
  struct Case {
    const char* name;
    int edition;  // 2005, 2010 or 2021
    Lastfall_Beiwert_Anfrage request;
    // 1 does not mean that a factor applies: accidental loads in BS-P under kind 452 are answered
    // with 1 and zeros, while kind 453 is refused with 0 and zeros.
    int result;
    double sup, inf;
  } cases[] = {
      {"GEO-2 permanent BS-T", 2010, Request(452, kBsT, kPermanent), 1, 1.20, 1.00},
      {"GEO-2 variable BS-E", 2010, Request(452, kBsE, kVariable), 1, 1.00, 0.0},
      {"GEO-2 variable BS-E", 2021, Request(1452, kBsE, kVariable), 1, 1.10, 0.0},
      {"GEO-2 accidental BS-A", 2010, Request(452, kBsA, kAccidental), 1, 1.0, 1.0},
      {"GEO-2 accidental BS-P", 2010, Request(452, kBsP, kAccidental), 1, 0.0, 0.0},
      {"GEO-2 earthquake BS-A", 2010, Request(452, kBsA, kEarthquake), 1, 0.0, 0.0},
      {"GEO-2 earthquake BS-E", 2010, Request(452, kBsE, kEarthquake), 1, 1.0, 1.0},
      {"EQU permanent BS-P", 2010, Request(450, kBsP, kPermanent), 1, 1.10, 0.90},
      {"EQU accidental BS-P", 2010, Request(450, kBsP, kAccidental), 1, 1.0, 0.0},
      {"EQU accidental BS-P", 2021, Request(1450, kBsP, kAccidental), 1, 0.0, 0.0},
      {"EQU accidental BS-A", 2021, Request(1450, kBsA, kAccidental), 1, 1.0, 1.0},
      {"GEO-3 permanent BS-T", 2010, Request(454, kBsT, kPermanent), 1, 1.00, 1.00},
      {"SLS only permanent, variable", 2010, Request(471, kBsP, kVariable), 1, 0.0, 0.0},
      {"SLS variable", 2010, Request(472, kBsP, kVariable), 1, 1.00, 0.0},
      {"kind 453", 2010, Request(453, kBsP, kPermanent), 0, 0.0, 0.0},
      {"LF 3 is no design situation of 2010", 2010, Request(452, kLf3, kPermanent), 0, 0.0, 0.0},
      {"unshifted kind in 2021", 2021, Request(452, kBsP, kPermanent), 0, 0.0, 0.0},
      {"kind 211 in 2021", 2021, Request(211, kBsP, kPermanent), 1, 1.35, 1.00},
      {"category above 100", 2010, Request(452, kBsP, 101), 1, 0.0, 0.0},
      {"GZ 1B permanent LF 1", 2005, Request(435, kBsP, kPermanent), 1, 1.35, 1.00},
      {"GZ 1B variable LF 2", 2005, Request(435, kBsT, kVariable), 1, 1.30, 0.0},
      {"GZ 1B accidental in 8", 2005, Request(435, kBsA, kAccidental), 1, 1.10, 1.10},
      {"GZ 1B accidental in LF 3", 2005, Request(435, kLf3, kAccidental), 1, 0.0, 0.0},
      {"GZ 2 permanent", 2005, Request(436, kBsP, kPermanent), 1, 1.0, 1.0},
      {"kind 433 variable", 2005, Request(433, kBsP, kVariable), 0, 0.0, 0.0},
      {"kind 429", 2005, Request(429, kBsP, kPermanent), 0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    const Factors f = c.edition == 2005 ? Ask_2005(c.request) : c.edition == 2010 ? Ask_2010(c.request) : Ask_2021(c.request);
    // The edition is printed too, because some cases share a name, such as "EQU accidental BS-P"
    // for 2010 and 2021.
    EXPECT_EQ(f.result, c.result) << c.name << " " << c.edition;
    EXPECT_DOUBLE_EQ(f.sup, c.sup) << c.name << " " << c.edition;
    EXPECT_DOUBLE_EQ(f.inf, c.inf) << c.name << " " << c.edition;
  }
}

TEST_F(Din1054Factors, FactorsFollowTheRecord) {
  // Column 1 is BS-T. The request below must return this value, which shows that the factor is
  // read from the record and is no constant.
  r2010_.actions[6][1] = 1.45;  // γQ in BS-T
  const Factors f = Ask_2010(Request(460, kBsT, kVariable));
  EXPECT_DOUBLE_EQ(f.sup, 1.45);
  r2005_.sls[1] = 1.2;
  EXPECT_DOUBLE_EQ(Ask_2005(Request(431, kBsT, kVariable)).sup, 1.2);
}

TEST_F(Din1054Factors, CombinationFactorsOfTheDefaultRule) {
  // GEO-2 asks the default rule with BS-A mapped to its situation 2: an
  // office load (subclass 1) gets ψ1 = 0.5, ψ2 = 0.3 there (DIN 1055-100);
  // GEO-3 and SLS take 1, 1.
  Lastfall_Beiwert_Anfrage q = Request(452, kBsA, kVariable);
  Factors f = Ask_2010(q);
  EXPECT_DOUBLE_EQ(f.psi_1, 0.5);
  EXPECT_DOUBLE_EQ(f.psi_2, 0.3);
  q.situation = kBsP;
  f = Ask_2010(q);
  EXPECT_DOUBLE_EQ(f.psi_1, 1.0);
  EXPECT_DOUBLE_EQ(f.psi_2, 0.7);
  // The same load and situation that gave 0.5 and 0.3 under kind 452 gives 1 and 1 under kind 457.
  f = Ask_2010(Request(457, kBsA, kVariable));
  EXPECT_DOUBLE_EQ(f.psi_1, 1.0);
  EXPECT_DOUBLE_EQ(f.psi_2, 1.0);
}

TEST_F(Din1054Factors, ActiveNationalAnnexIsPutBack) {
  nad_files_.Add_User_Annex(1, "Österreich");
  nad_files_.Add_User_Annex(2, "Niederlande");
  // "Deutschland" is among the starting annexes, so the case where the query needs no real switch
  // is covered as well.
  for (const char* annex : {"Österreich", "Deutschland", "Niederlande"}) {
    Set_Active_NAD(annex);
    Ask_2010(Request(450, kBsP, kVariable));
    Ask_2021(Request(1452, kBsE, kVariable));
    // The std::string makes this a comparison of the text; two char pointers would be compared by
    // address.
    EXPECT_EQ(std::string(Get_Active_NAD_Name()), annex);
  }
}

TEST(Din1054Factors1976, GlobalFactors) {
  struct Case {
    const char* name;
    int kind, category, result;
    // In the order of the outputs: psi_1, psi_2, gamma_sup, gamma_inf.
    double f[4];
  } cases[] = {
      {"permanent", 405, kPermanent, 1, {1, 1, 1, 1}},
      {"variable", 405, kVariable, 1, {1, 1, 1, 0}},
      {"variable of kind 403", 403, kVariable, 0, {0, 0, 0, 0}},
      {"accidental", 406, kAccidental, 1, {1, 1, 1, 1}},
      {"category 99", 403, 99, 1, {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    Lastfall_Beiwert_Anfrage q = Request(c.kind, kBsT, c.category);
    // Starting from -1 proves that a refused request writes its zeros: an output left alone would
    // fail the case of kind 403.
    double f[4] = {-1, -1, -1, -1};
    EXPECT_EQ(Get_Beiwerte_DIN1054_1976(&q, &f[0], &f[1], &f[2], &f[3]), c.result) << c.name;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f[i], c.f[i]) << c.name << " " << i;
  }
}

}  // namespace
