/*
 * Checks the hand-over of annex factors with a local set of tables in place of the real ones. The
 * first test registers hooks, applies the annex, then alters altitude and factors and applies
 * again, to show that each call reads the current values. The second replaces the counting
 * callback and checks how the counts per standard add up.
 */
#include "nad/nadfactors.h"

#include <gtest/gtest.h>

#include <vector>

#include "nad/nadactive.h"
#include "nad/nadec0.h"
#include "nad/testing/nad_testing.h"

namespace nadfactors_test {

// Stands in for the verification management's tables.
struct Tables {
  // Larger than what is written, which is 6 partial and 11 combination factors, so a write past
  // the end lands in a spare element and can be tested.
  double gamma_sup[4][8];
  double gamma_inf[4][8];
  double psi[4][12];
  int altitude = 0;
  // The hooks point into this object, so it must not be moved or destroyed while they are
  // registered.
  Nad_Verification_Hooks Hooks() {
    Nad_Verification_Hooks h;
    for (int s = 0; s < 4; ++s) {
      h.gamma_sup[s] = gamma_sup[s];
      h.gamma_inf[s] = gamma_inf[s];
      h.psi[s] = psi[s];
    }
    h.site_altitude = &altitude;
    return h;
  }
  // No factor is negative, so -1 marks an element nobody has written.
  Tables() {
    for (auto& t : gamma_sup)
      for (double& x : t) x = -1;
    for (auto& t : gamma_inf)
      for (double& x : t) x = -1;
    for (auto& t : psi)
      for (double& x : t) x = -1;
  }
};

// Global because the callbacks are plain function pointers, and a lambda that captures cannot
// become one.
int g_refreshed = 0;

// EN 1990 Table A1.2(B) and A1.1 through the annex "Deutschland".
TEST(NadFactors, TheAnnexFactorsFillTheTables) {
  nad_testing::Nad_Files files;
  Tables t;
  Nad_Verification_Hooks h = t.Hooks();
  g_refreshed = 0;
  h.refresh_factors = [] { ++g_refreshed; };
  h.refresh_current = [] { return 7; };
  Register_Nad_Verification_Hooks(&h);
  EXPECT_EQ(Apply_NAD_EC0_Factors(), 7);
  EXPECT_EQ(g_refreshed, 1);
  const std::vector<double> sup(t.gamma_sup[kFactorPersistent], t.gamma_sup[kFactorPersistent] + 6);
  const std::vector<double> inf(t.gamma_inf[kFactorPersistent], t.gamma_inf[kFactorPersistent] + 6);
  EXPECT_EQ(sup, (std::vector<double>{1.35, 1.5, 1.35, 1.0, 1.0, 0.0}));
  EXPECT_EQ(inf, (std::vector<double>{1.0, 0.0, 0.0, 0.0, 1.0, 0.0}));
  EXPECT_EQ(std::vector<double>(t.psi[0], t.psi[0] + 11),
            (std::vector<double>{0.7, 0.7, 1.0, 0.7, 0.7, 0.0, 0.5, 0.6, 0.6, 1.0, 0.8}));
  EXPECT_EQ(t.psi[0][11], -1) << "elements beyond 10 stay";
  EXPECT_EQ(t.gamma_sup[0][6], -1);

  // The altitude is read through its pointer on each call, so no new registration is needed.
  t.altitude = 1;
  EC0_Params* ec0 = Get_NAD_EC0();
  // Unequal values show which one is used: 1.2 must reach both tables and 0.8 neither.
  ec0->building_gamma[kEc0Accidental][kEc0KindAccidental][kSup] = 1.2;
  ec0->building_gamma[kEc0Accidental][kEc0KindAccidental][kInf] = 0.8;
  // An absurd bridge factor, which would stand out if it reached the building tables.
  ec0->bridge_gamma[0][0][kSup] = 9;
  Apply_NAD_EC0_Factors();
  const double snow_high[4] = {0.7, 0.5, 0.2, 0.5};
  for (int j = 0; j < 4; ++j) EXPECT_DOUBLE_EQ(t.psi[j][6], snow_high[j]) << j;
  EXPECT_DOUBLE_EQ(t.gamma_sup[kFactorAccidental][5], 1.2);
  EXPECT_DOUBLE_EQ(t.gamma_inf[kFactorAccidental][5], 1.2) << "the unfavourable factor in both";
  EXPECT_DOUBLE_EQ(t.gamma_sup[kFactorSeismic][5], 1.0);
  EXPECT_DOUBLE_EQ(t.gamma_sup[kFactorService][5], 0.0);
  EXPECT_DOUBLE_EQ(t.gamma_sup[kFactorPersistent][0], 1.35) << "bridge factors are not handed over";
  // The stored hooks point to the local tables, so they are forgotten before those go out of
  // scope.
  Register_Nad_Verification_Hooks(nullptr);
  EXPECT_EQ(Apply_NAD_EC0_Factors(), 0);
}

TEST(NadFactors, CountsOfTheVerificationKinds) {
  EXPECT_EQ(Count_EC2_Nachweise(), 0) << "nothing registered";
  Nad_Verification_Hooks h;
  // Kinds 41 and 99 report two each, which makes the 4 expected for EC2; kind 261 makes the 1 for
  // EC9.
  h.count_of_kind = [](int kind) { return kind == 41 || kind == 99 ? 2 : kind == 261 ? 1 : 0; };
  Register_Nad_Verification_Hooks(&h);
  EXPECT_EQ(Count_EC2_Nachweise(), 4);
  EXPECT_EQ(Count_EC9_Nachweise(), 1);
  EXPECT_EQ(Count_EC3_Nachweise(), 0);
  EXPECT_EQ(Count_EC6_Nachweise(), 0);
}

}  // namespace
