#include "vank/bewiter.h"

#include <gtest/gtest.h>

#include "platform/vukstate.h"
#include "vank/querschnitt.h"
#include "vank/vankbeam.h"

namespace bewiter_test {

// A section with a variable group of 20 cm² chosen and a constant one of
// 5 cm²; then one whose area the document leaves undetermined (-1) with
// nothing chosen yet.
TEST(IterationStart, GroupsCalculateWithTheChosenAreas) {
  Reset_All_State();
  AbschnittData data{};
  ASSERT_EQ(Init_AbschnittData(&data), 1);
  AbschnittQuerschnitt& q = data.querschnitt;
  q.group_count = 2;
  q.groups[0].variable = 1, q.groups[0].area = -1.0, q.groups[0].selected_area = 20e-4;
  q.groups[1].variable = 0, q.groups[1].area = 3e-4, q.groups[1].selected_area = 5e-4;
  EXPECT_DOUBLE_EQ(Init_Abschnitt_Start_Values(&data), 20e-4);
  EXPECT_DOUBLE_EQ(q.groups[0].area, 20e-4);
  EXPECT_DOUBLE_EQ(q.groups[0].second_area, 20e-4);
  EXPECT_DOUBLE_EQ(q.groups[0].area_factor, 1.0);
  EXPECT_DOUBLE_EQ(q.groups[1].area, 5e-4);
  EXPECT_DOUBLE_EQ(q.groups[1].area_factor, 0.25);
  const Bewehrungszustand& z = data.zustand;
  EXPECT_DOUBLE_EQ(z.as_var, 20e-4);
  EXPECT_DOUBLE_EQ(z.as_const, 5e-4);
  EXPECT_DOUBLE_EQ(z.as_vor, 25e-4);
  EXPECT_EQ(z.as1b_erf, -2.0) << "not computed yet";

  // Nothing chosen: the group calculates without reinforcement, not with
  // the undetermined -1 m²; the step of an earlier iteration is gone.
  q.group_count = 1;
  q.groups[0].area = -1.0, q.groups[0].selected_area = 0.0, q.groups[0].area_factor = 7.0;
  data.zustand.das_gew = 0.5;
  EXPECT_EQ(Init_Abschnitt_Start_Values(&data), 0.0);
  EXPECT_EQ(q.groups[0].area, 0.0);
  EXPECT_EQ(q.groups[0].second_area, 0.0);
  EXPECT_EQ(q.groups[0].area_factor, 0.0) << "the first group's choice is 0";
  EXPECT_EQ(data.zustand.as_vor, 0.0);
  EXPECT_EQ(data.zustand.das_gew, 0.0);
  EXPECT_EQ(Init_Abschnitt_Start_Values(nullptr), 0.0);
  Release_AbschnittData(&data);
  Reset_All_State();
}

}  // namespace bewiter_test
