/*
 * Checks which masonry and aluminium rows appear for an application or rule string, and that rows
 * left out move the later ones up. Presence is tested by looking for a field bound to the member's
 * address.
 */
#include "nadsheet/nadec69_sheet.h"

#include "nad/nadec6.h"
#include "nad/nadec9.h"
#include "nadsheet/testing/sheet_testing.h"

namespace nadec69_sheet_test {

using nad_testing::Profile_Exec;

class Ec69Sheet : public sheet_testing::Sheet_Test {};

TEST_F(Ec69Sheet, MasonryRowsByApplication) {
  EC6_Params set;
  Init_EC6_Params(&set);
  exec_.Run_As(100, "623");
  EXPECT_EQ(Fill_EC6_Sheet(area_, &set, 1), 1);
  EXPECT_NE(Field_Of(&set.gamma_m_accidental), nullptr);
  EXPECT_NE(Field_Of(&set.gamma_m_seismic), nullptr);
  // Persistent row at 127, then 145, 163; spacer 7; 2.4.4 at 188.
  ASSERT_NE(Field_Of(&set.gamma_m_sls), nullptr);
  EXPECT_EQ(Field_Of(&set.gamma_m_sls)->y1, 188);
  EXPECT_TRUE(Active(Field_Of(&set.gamma_m_sls)));

  // The second half needs a new sheet and area, since the reset removed the old ones.
  Reset_All_State();
  Init_Prop_Sheets();
  Define_Prop_Sheet(100, 80, 600, 780, 0, 0, "Blatt", 40, 1);
  area_ = Add_Scrollable_View_Area(110, 120, 520, 760, 0, 1);
  exec_.Run_As(101, "623");
  Fill_EC6_Sheet(area_, &set, 0);
  EXPECT_EQ(Field_Of(&set.gamma_m_accidental), nullptr);
  // One situation row instead of three: 127 + 18 = 145, plus the spacer of 7.
  EXPECT_EQ(Field_Of(&set.gamma_m_sls)->y1, 152);
  EXPECT_FALSE(Active(Field_Of(&set.gamma_m_persistent)));
}

TEST_F(Ec69Sheet, AluminiumRowsByRuleString) {
  EC9_Params set;
  Init_EC9_Params(&set);
  Fill_EC9_Sheet(area_, &set, 1);
  // Two factors under 6.1.3, the constant C and six connection factors.
  EXPECT_EQ(Items(kVaNumber).size(), 9u) << "every row without rule strings";
  Reset_All_State();
  Init_Prop_Sheets();
  Define_Prop_Sheet(100, 80, 600, 780, 0, 0, "Blatt", 40, 1);
  area_ = Add_Scrollable_View_Area(110, 120, 520, 760, 0, 1);
  // The middle 0 switches off M2; the outer ones keep the remaining factors and the connections.
  exec_.Run_As(7, Profile_Exec::Rule_String(9, "101"));
  Fill_EC9_Sheet(area_, &set, 1);
  EXPECT_EQ(Field_Of(&set.gamma_m2), nullptr);
  EXPECT_NE(Field_Of(&set.gamma_mp_ser), nullptr);
  EXPECT_NE(Text("Konstante C, Gleichnung 6.15"), nullptr);
}

}  // namespace nadec69_sheet_test
