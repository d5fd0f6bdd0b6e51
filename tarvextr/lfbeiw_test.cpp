/*
 * Checks the default factor rule against expected table values, the snow option and null
 * arguments. Requests are built by Request or by default initialisation, and Ask gathers the
 * return value and the four outputs for comparison.
 */
#include "tarvextr/lfbeiw.h"

#include <gtest/gtest.h>

namespace {

struct Factors {
  int result;
  double f[4];
};

Factors Ask(const Lastfall_Beiwert_Anfrage* r) {
  Factors out{};
  out.result = Get_Lastfall_Beiwerte(r, &out.f[0], &out.f[1], &out.f[2], &out.f[3]);
  return out;
}

// The fields not passed in, among them options and factor_set, keep the defaults of the request
// type.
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

TEST(LastfallBeiwerte, TableRows) {
  // Values read off the rule's tables: D0/D1/D2 (DIN 1055-100 ψ), G135/G110,
  // A, K and S; a row whose two combination factors or two partial factors
  // are both 0 drops out with four zeros.
  struct Case {
    const char* name;
    Lastfall_Beiwert_Anfrage request;
    int result;
    // In the order psi_1, psi_2, gamma_sup, gamma_inf. The wind row {0.2, 0, 1, 0} still takes
    // part, since neither its combination factors nor its partial factors are both 0.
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
    EXPECT_EQ(got.result, c.result) << c.name;
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(got.f[i], c.f[i]) << c.name << " factor " << i;
  }
}

TEST(LastfallBeiwerte, SnowAboveThousandMetres) {
  Lastfall_Beiwert_Anfrage r = Request(1, 1, 1, 1, 2, 7);
  // Bit 0 raises the accompanying factor psi_2 of the same snow request from 0.5, as in the table
  // above, to 0.7.
  r.options = 1;
  EXPECT_DOUBLE_EQ(Ask(&r).f[1], 0.7);
}

TEST(LastfallBeiwerte, NullRequestAndOutputs) {
  EXPECT_EQ(Get_Lastfall_Beiwerte(nullptr, nullptr, nullptr, nullptr, nullptr), 1);
  // Starts at a value the rule does not give, so an output left unwritten would fail the check;
  // 0.7 is the default request's psi_2.
  double psi_2 = -1;
  EXPECT_EQ(Get_Lastfall_Beiwerte(nullptr, nullptr, &psi_2, nullptr, nullptr), 1);
  EXPECT_DOUBLE_EQ(psi_2, 0.7);
}

}  // namespace
