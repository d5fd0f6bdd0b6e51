#include "nadsheet/nadec3_sheet.h"

#include "nad/nadec3.h"
#include "nadsheet/testing/sheet_testing.h"

namespace nadec3_sheet_test {

using nad_testing::Profile_Exec;

class Ec3Sheet : public sheet_testing::Sheet_Test {
 protected:
  EC3_Params set_{};
  void SetUp() override {
    Sheet_Test::SetUp();
    Init_EC3_Params(&set_);
  }
  // The section titles: the check boxes in the title font (bold is kept apart).
  int Titles() const {
    int n = 0;
    for (View_Area_Item* it : Items(kVaCheckBox)) n += it->font == 0x1000;
    return n;
  }
};

TEST_F(Ec3Sheet, NoRulesShowTheFirstSectionWithItsFirstRow) {
  exec_.Run_As(5, Profile_Exec::Rule_String(3, "0000000000"));
  EXPECT_EQ(Fill_EC3_Sheet(area_, &set_, 1), 1);
  ASSERT_NE(Check_Box("EN 1993-1-1 (Eurocode 3, Grundnorm)"), nullptr);
  EXPECT_EQ(Titles(), 1);
  EXPECT_NE(Text("Kapitel"), nullptr);
  EXPECT_NE(Text("6.1"), nullptr);
  EXPECT_NE(Text("Allgemeines"), nullptr);
  EXPECT_TRUE(Items(kVaNumber).empty());
}

TEST_F(Ec3Sheet, SteelFramesApplicationAndTheBucklingSwitches) {
  exec_.Run_As(151, "623");
  Fill_EC3_Sheet(area_, &set_, 1);
  for (const double* v : {&set_.ec3_1.gamma_m0, &set_.ec3_1.gamma_m2, &set_.ec3_1.gamma_m0_acc,
                          &set_.ec3_1.gamma_m2_acc, &set_.ec3_1.lambda_lt0, &set_.ec3_1.beta_lt})
    EXPECT_TRUE(Active(Field_Of(v)));
  EXPECT_EQ(Check_Box("EN 1993-1-8 (Eurocode 3, Anschlüsse)"), nullptr);
  EXPECT_EQ(Field_Of(&set_.ec3_8.gamma_m3), nullptr);
  EXPECT_EQ(Text("Beanspruchbarkeit von Schraube,"), nullptr) << "flag 2 clear";
  // kc from the table: the f field and the kc field do not react.
  EXPECT_FALSE(Active(Field_Of(&set_.ec3_1.f_value)));
  EXPECT_FALSE(Active(Field_Of(&set_.ec3_1.kc_value)));
  set_.ec3_1.kc_from_table = 0;
  Fill_EC3_Sheet(area_, &set_, 1);
  EXPECT_TRUE(Active(Field_Of(&set_.ec3_1.kc_value)));
  // f given: f reacts, the kc choice and field do not.
  set_.ec3_1.f_given = 1;
  Fill_EC3_Sheet(area_, &set_, 1);
  EXPECT_TRUE(Active(Field_Of(&set_.ec3_1.f_value)));
  EXPECT_FALSE(Active(Field_Of(&set_.ec3_1.kc_value)));
  for (View_Area_Item* it : Items(kVaRadio))
    if (it->value == &set_.ec3_1.kc_from_table) EXPECT_FALSE(Active(it));
}

TEST_F(Ec3Sheet, FoldedSectionsStayFolded) {
  Fill_EC3_Sheet(area_, &set_, 0);
  // Every rule: six sections, EN 1993-1-1 and -1-8 open.
  EXPECT_EQ(Titles(), 6);
  EXPECT_NE(Field_Of(&set_.ec3_8.gamma_m7), nullptr);
  EXPECT_EQ(Field_Of(&set_.ec3_1.gamma_m_fi), nullptr) << "the fire section starts folded";
  for (View_Area_Item* it : Items(kVaNumber)) EXPECT_FALSE(Active(it));
  View_Area_Item* first = Check_Box("EN 1993-1-1 (Eurocode 3, Grundnorm)");
  *first->value = 0;
  Fill_EC3_Sheet(area_, &set_, 0);
  Fill_EC3_Sheet(area_, &set_, 0);
  EXPECT_EQ(Field_Of(&set_.ec3_1.gamma_m0), nullptr);
  // The next title 30 pixels below the folded one.
  EXPECT_EQ(Check_Box("EN 1993-1-2 (Eurocode 3, Brandfall)")->y1 - Check_Box("EN 1993-1-1 (Eurocode 3, Grundnorm)")->y1, 30);
}

}  // namespace nadec3_sheet_test
