#include "nad/nadec2.h"

#include <gtest/gtest.h>

#include "nad/nadactive.h"

namespace {

// The partial factors per situation (persistent, fatigue, seismic,
// accidental) as the German annex and EN 1992-1-1 2.4.2.4(1) give them.
TEST(NadEc2, FactorsOfTheActiveAnnex) {
  struct Case {
    const char* name;
    const char* annex;
    double gamma_c[4];
    double gamma_s[4];
  } cases[] = {
      {"German annex", "Deutschland", {1.5, 1.5, 1.5, 1.3}, {1.15, 1.15, 1.15, 1.0}},
      {"recommended values", "EC-Standardparameter", {1.5, 1.5, 1.5, 1.2}, {1.15, 1.15, 1.15, 1.0}},
  };
  for (const Case& c : cases) {
    Set_Active_NAD(c.annex);
    const EC2_Params* set = Get_NAD_EC2();
    const double* as_doubles = reinterpret_cast<const double*>(set);
    for (int i = 0; i < 4; ++i) {
      EXPECT_DOUBLE_EQ(set->gamma_c[i], c.gamma_c[i]) << c.name << " gamma_c " << i;
      EXPECT_DOUBLE_EQ(set->gamma_s[i], c.gamma_s[i]) << c.name << " gamma_s " << i;
      EXPECT_DOUBLE_EQ(as_doubles[49 + i], c.gamma_c[i]) << c.name << " entry " << 49 + i;
      EXPECT_DOUBLE_EQ(as_doubles[53 + i], c.gamma_s[i]) << c.name << " entry " << 53 + i;
    }
  }
}

TEST(NadEc2, ThePointerFollowsTheActivation) {
  EC2_Params* set = Get_NAD_EC2();
  EXPECT_DOUBLE_EQ(set->gamma_c[kEc2Accidental], 1.3);
  Set_Active_NAD("EC-Standardparameter");
  EXPECT_EQ(Get_NAD_EC2(), set) << "one record for the process";
  EXPECT_DOUBLE_EQ(set->gamma_c[kEc2Accidental], 1.2);
}

}  // namespace
