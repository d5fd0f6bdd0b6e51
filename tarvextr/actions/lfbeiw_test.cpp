/*
 * Checks the factor rule, the hook path and the request options against values worked out from the
 * tables. Request builds a factor request and Ask runs the unhooked rule on it, gathering the
 * result and the four factors for comparison. The annex switches, the hook and the host settings
 * are shared state, so the tests that depend on them set them before asking.
 */
#include "tarvextr/actions/lfbeiw.h"

#include <gtest/gtest.h>

#include "nad/nadactive.h"
#include "nad/nadec1.h"

namespace lfbeiw_test {

struct Factors {
  int result;
  double f[4];
};

Factors Ask(const Lastfall_Beiwert_Anfrage* r) {
  Factors out{};
  out.result = Get_Lastfall_Beiwerte(r, &out.f[0], &out.f[1], &out.f[2], &out.f[3]);
  return out;
}

// The code, factor set and options keep their defaults, so no row tied to a code is hit unless a
// test sets kind itself.
Lastfall_Beiwert_Anfrage Request(int family, int limit_state, int situation, int variant, int category,
                                 int subclass = 1) {
  Lastfall_Beiwert_Anfrage r;
  r.family = family;
  r.limit_state = limit_state;
  r.situation = situation;
  r.variant = variant;
  r.category = category;
  r.subclass = subclass;
  return r;
}

// Snow with variant 1, for example, takes 1.0 from kOne, 0.5 from the seventh entry of kD0, and
// 1.5 and 0 from the second entries of the G135 tables.
TEST(LastfallBeiwerte, TableRows) {
  // Values read off the rule's tables: D0/D1/D2 (DIN 1055-100 ψ), G135/G110,
  // A, K and S; a row whose two combination factors or two partial factors
  // are both 0 drops out with four zeros.
  struct Case {
    const char* name;
    Lastfall_Beiwert_Anfrage request;
    int result;
    double f[4];
  } cases[] = {
      {"default request: variant 2, office", Lastfall_Beiwert_Anfrage{}, 1, {1.0, 0.7, 1.5, 0}},
      {"permanent, variant 1", Request(1, 1, 1, 1, 1), 1, {1.0, 1.0, 1.35, 1.0}},
      {"accidental in situation 1", Request(1, 1, 1, 1, 6), 0, {0, 0, 0, 0}},
      {"accidental in situation 2", Request(1, 1, 2, 1, 6), 1, {1, 1, 1, 1}},
      {"snow, variant 1", Request(1, 1, 1, 1, 2, 7), 1, {1.0, 0.5, 1.5, 0}},
      {"roofs, serviceability frequent", Request(1, 2, 1, 2, 2, 6), 0, {0, 0, 0, 0}},
      {"permanent, serviceability other variant", Request(1, 2, 1, 3, 1), 1, {1, 1, 1, 1}},
      {"earthquake in situation 2", Request(1, 1, 2, 1, 7), 0, {0, 0, 0, 0}},
      {"earthquake in situation 4", Request(1, 1, 4, 1, 7), 1, {1, 1, 1, 1}},
      {"DIN 18800 office", Request(4, 1, 1, 1, 2, 1), 1, {1.0, 0.9, 1.5, 0}},
      {"family 16 without a factor set", Request(16, 1, 1, 1, 1), 0, {0, 0, 0, 0}},
      {"subclass 12", Request(1, 1, 1, 1, 2, 12), 0, {0, 0, 0, 0}},
      {"Eurocode wind, situation 2", Request(2, 1, 2, 1, 2, 8), 1, {0.2, 0, 1, 0}},
  };
  for (const Case& c : cases) {
    const Lastfall_Beiwert_Anfrage* r = &c.request;
    Factors got = Ask(r);
    // The case name is printed on failure, since all rows share these two checks.
    EXPECT_EQ(got.result, c.result) << c.name;
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(got.f[i], c.f[i]) << c.name << " factor " << i;
  }
}

TEST(LastfallBeiwerte, SnowAboveThousandMetres) {
  Lastfall_Beiwert_Anfrage r = Request(1, 1, 1, 1, 2, 7);
  // Bit 0 switches from kD0 to kD0h, so the accompanying snow factor rises from 0.5 to 0.7.
  r.options = 1;
  EXPECT_DOUBLE_EQ(Ask(&r).f[1], 0.7);
}

TEST(LastfallBeiwerte, NullRequestAndOutputs) {
  EXPECT_EQ(Get_Lastfall_Beiwerte(nullptr, nullptr, nullptr, nullptr, nullptr), 1);
  // The rule gives no negative factor, so -1 would show an output that was not written.
  double psi_2 = -1;
  EXPECT_EQ(Get_Lastfall_Beiwerte(nullptr, nullptr, &psi_2, nullptr, nullptr), 1);
  EXPECT_DOUBLE_EQ(psi_2, 0.7);
}

TEST(LastfallBeiwerte, AnnexSwitchesAndStandardSets) {
  // EN 1990 ψ1/ψ0 of office loads for the code 81: 0.5 and 0.3; the first
  // EN 1991 switch 2 makes the leading factor the accompanying one; wind
  // (ψ1 0.2, ψ2 0) listens to the second switch.
  Get_NAD_EC1()->option1 = 0;
  Get_NAD_EC1()->option2 = 0;
  Lastfall_Beiwert_Anfrage r = Request(2, 1, 1, 1, 2, 1);
  r.kind = 81;
  Factors got = Ask(&r);
  EXPECT_EQ(got.result, 1);
  EXPECT_DOUBLE_EQ(got.f[0], 0.5);
  EXPECT_DOUBLE_EQ(got.f[1], 0.3);
  EXPECT_DOUBLE_EQ(got.f[2], 1.0);
  EXPECT_DOUBLE_EQ(got.f[3], 0.0);
  Get_NAD_EC1()->option1 = 2;
  // With the first switch at 2, Annex_Leading replaces the 0.5 of kE1 by the accompanying 0.3 of
  // kE2.
  EXPECT_DOUBLE_EQ(Ask(&r).f[0], 0.3);
  r.kind = 33;  // other codes keep the table
  EXPECT_DOUBLE_EQ(Ask(&r).f[0], 1.0);
  r.kind = 224;
  r.subclass = 8;
  // The first switch is still 2 here, yet wind keeps its 0.2, which shows that the two switches
  // are separate.
  EXPECT_DOUBLE_EQ(Ask(&r).f[0], 0.2) << "wind follows the second switch";
  Get_NAD_EC1()->option2 = 2;
  got = Ask(&r);
  // Wind's leading factor becomes its accompanying 0; with both combination factors 0, Pair clears
  // the partial factor 1 as well.
  EXPECT_EQ(got.result, 0);
  for (double f : got.f) EXPECT_EQ(f, 0.0);

  // Families 16 and 32: the bridge factor sets (type 321: a permanent load
  // case 1, 1, 1, 1; a change of bearings takes no part).
  Lastfall_Beiwert_Anfrage s = Request(32, 1, 1, 1, 1);
  // Family 32 passes over the rows, so the code and the factor set decide the answer.
  s.kind = 321;
  s.factor_set = 101;
  got = Ask(&s);
  EXPECT_EQ(got.result, 1);
  for (double f : got.f) EXPECT_EQ(f, 1.0);
  s.factor_set = 109;
  EXPECT_EQ(Ask(&s).result, 0);
}

TEST(LastfallBeiwerte, HookAnswersFirstAndFactorsArePaired) {
  double f[4];
  EXPECT_EQ(Lastfall_Beiwerte_With_Hook(nullptr, &f[0], &f[1], &f[2], &f[3]), 1);
  EXPECT_EQ(f[1], 0.7);
  // The hook reads q->kind, so the call with a null request has to come before it is installed.
  Set_Lastfall_Beiwerte_Hook([](const Lastfall_Beiwert_Anfrage* q, double* f1, double* f2, double* f3, double* f4) {
    *f1 = *f2 = q->kind == 1 ? 0.0 : 0.7;
    *f3 = *f4 = 1.35;
    return 1;
  });
  Lastfall_Beiwert_Anfrage q{};
  q.kind = 1;
  // The hook reports 1 with factors 0, 0, 1.35, 1.35; the pairing afterwards turns that into
  // result 0 and four zeros.
  EXPECT_EQ(Lastfall_Beiwerte_With_Hook(&q, &f[0], &f[1], &f[2], &f[3]), 0);
  EXPECT_EQ(f[3], 0.0);  // no combination factors: no partial factors either
  q.kind = 2;
  EXPECT_EQ(Lastfall_Beiwerte_With_Hook(&q, &f[0], &f[1], &f[2], &f[3]), 1);
  EXPECT_EQ(f[0], 0.7);
  EXPECT_EQ(f[2], 1.35);
}

TEST(LastfallBeiwerte, RequestOptions) {
  struct Case {
    const char* name;
    int limit_state;
    Beiwert_Settings settings;
    int variant, options;
  } cases[] = {
      {"variant value 3, above 1000 m", 1, {1, 0, 3}, 4, 1},
      {"variant value 2", 1, {0, 0, 2}, 2, 0},
      {"any other value", 1, {0, 9, 7}, 1, 0},
      {"serviceability keeps its combination", 2, {1, 0, 3}, 2, 1},
  };
  for (const Case& c : cases) {
    Lastfall_Beiwert_Anfrage r;
    r.limit_state = c.limit_state;
    // Starting from 2 makes the serviceability case meaningful: settings value 3 would give 4 if
    // the variant were changed.
    r.variant = 2;
    EXPECT_EQ(Set_Beiwert_Request_Options(&r, &c.settings), 1) << c.name;
    EXPECT_EQ(r.variant, c.variant) << c.name;
    EXPECT_EQ(r.options, c.options) << c.name;
  }
  // Without settings: the host's.
  Set_Beiwert_Host_Settings(1, 3);
  Lastfall_Beiwert_Anfrage r;
  Set_Beiwert_Request_Options(&r, nullptr);
  // The host's variant value 3 replaces the default variant 2 by 4, and its altitude flag sets
  // option bit 0.
  EXPECT_EQ(r.variant, 4);
  EXPECT_EQ(r.options, 1);
  EXPECT_EQ(Set_Beiwert_Request_Options(nullptr, nullptr), 0);
}

}  // namespace
