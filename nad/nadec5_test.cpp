#include "nad/nadec5.h"

#include <gtest/gtest.h>

#include "nad/nadec3.h"

namespace {

// The annex files are not read yet: every annex answers the recommended
// values, and a caller's change does not outlive the next call.
TEST(NadEc5, TheActiveSetIsFilledAnew) {
  EC5_Params* set = Get_NAD_EC5();
  EXPECT_EQ(set->variant, 0);
  EXPECT_EQ(set->ltb_glulam_factor, 1.0);
  set->ltb_glulam_factor = 2;
  EXPECT_EQ(Get_NAD_EC5(), set);
  EXPECT_EQ(set->ltb_glulam_factor, 1.0);
  EXPECT_EQ(Init_EC5_Params(nullptr), nullptr);
}

// EN 1993-1-1 6.1(1): γM1 1.0 recommended, 1.1 in the annex variant 1.
TEST(NadEc3, PartialFactorsByVariant) {
  EC3_1_Params p;
  p.gamma_m1 = 3;
  EXPECT_EQ(Init_EC3_1_Params_Variant1(&p)->gamma_m1, 1.1);
  EXPECT_EQ(Init_EC3_1_Params(&p)->gamma_m1, 1.0);
  EXPECT_EQ(p.gamma_m2, 1.25);
}

}  // namespace
