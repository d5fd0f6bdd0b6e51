/*
 * Fills a real view area from a parameter set and then inspects the resulting item list instead of
 * any drawn output. Items are found by the address they are bound to, so a missing field means
 * that its row was left out. Each test fills more than once, because a changed fold or editable
 * state only takes effect with the next fill.
 */
#include "nadsheet/nadec2_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nad/nadactive.h"
#include "nad/nadec2.h"
#include "nad/testing/nad_testing.h"
#include "nad/testing/profile_testing.h"
#include "platform/propsheet.h"
#include "platform/vukstate.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"

namespace nadec2_sheet_test {

class Ec2Sheet : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes first so that folds changed by an earlier test do not carry over; the expectations on
    // which sections are open rely on the initial state.
    Reset_All_State();
    Init_Prop_Sheets();
    Define_Prop_Sheet(100, 80, 600, 780, 0, 0, "Blatt", 40, 1);
    area_ = Add_Scrollable_View_Area(110, 120, 520, 760, 0, 1);
    Init_EC2_Params(&set_);
  }
  void TearDown() override {
    View_Area_Delete_All();
    Exit_Prop_Sheets();
  }
  // Kind 0 returns all items. The order is that of the area's list, on which the tests rely when
  // they pick items by index.
  std::vector<View_Area_Item*> Items(int kind) const {
    std::vector<View_Area_Item*> out;
    for (View_Area_Item* it = View_Area_Record(area_)->first_item; it; it = it->next)
      if (kind == 0 || it->kind == kind) out.push_back(it);
    return out;
  }
  bool Has_Text(const std::string& text) const {
    for (View_Area_Item* it : Items(kVaText))
      if (it->text && text == it->text) return true;
    return false;
  }
  // The number field bound to the value; null when none.
  View_Area_Item* Field_Of(const double* value) const {
    for (View_Area_Item* it : Items(kVaNumber))
      if (it->number == value) return it;
    return nullptr;
  }
  // An item without an activity pointer counts as not reacting.
  static bool Active(const View_Area_Item* it) { return it->activity && *it->activity != 0; }
  nad_testing::Nad_Files files_;
  nad_testing::Profile_Exec exec_;
  EC2_Params set_;
  int area_ = -1;
};

TEST_F(Ec2Sheet, NotEditableNothingReactsAndTheTableHintsShow) {
  EXPECT_EQ(Fill_EC2_Sheet(area_, &set_, 0), 1);
  int controls = 0;
  for (View_Area_Item* it : Items(0)) {
    if (it->kind != kVaNumber && it->kind != kVaRadio && it->kind != kVaCheckBox) continue;
    ++controls;
    if (it->kind == kVaCheckBox) continue;  // the section titles fold
    EXPECT_FALSE(Active(it)) << (it->text ? it->text : "") << " kind " << it->kind;
  }
  // Guards the loop above, which would pass without checking anything if the sheet came out empty.
  EXPECT_GT(controls, 60);
  EXPECT_EQ(Items(kVaCheckBox).size(), 3u) << "three foldable sections, every rule shown";
  for (const char* hint : {"für die Anforderungsklasse S4", "(vgl. Tabelle 4.4N)", "(vgl. Tabelle 7.4N)"})
    EXPECT_TRUE(Has_Text(hint)) << hint;

  Fill_EC2_Sheet(area_, &set_, 1);
  EXPECT_FALSE(Has_Text("(vgl. Tabelle 7.4N)"));
  ASSERT_NE(Field_Of(&set_.alpha_cc), nullptr);
  EXPECT_TRUE(Active(Field_Of(&set_.alpha_cc)));
  EXPECT_TRUE(Active(Field_Of(&set_.c_min_dur[11])));
  // The torsion rows show the modes of shear; their buttons never react.
  std::vector<View_Area_Item*> nu_buttons;
  for (View_Area_Item* it : Items(kVaRadio))
    if (it->value == &set_.mode_nu_v || it->value == &set_.mode_nu_l) nu_buttons.push_back(it);
  // Two modes, each with a shear and a torsion row of two buttons, give 2 * 2 * 2 = 8. The normal
  // concrete rows come first, so 0 and 1 are shear and 2 and 3 torsion.
  ASSERT_EQ(nu_buttons.size(), 8u) << "two rows of two buttons for each mode";
  EXPECT_TRUE(Active(nu_buttons[0]) && Active(nu_buttons[1])) << "nu for shear";
  EXPECT_FALSE(Active(nu_buttons[2]) || Active(nu_buttons[3])) << "nu for torsion";
  EXPECT_FALSE(Active(Field_Of(&set_.nu_t)));
}

TEST_F(Ec2Sheet, GermanVariantFixesTheFireFactors) {
  Init_EC2_Params_Deutschland(&set_);
  ASSERT_NE(set_.variant, 0);
  // Values other than 1, so the check below proves that the fill overwrote them, here while the
  // fire section is still folded.
  set_.k_fi_col = 0.9;
  set_.k_fi_beam = 0.8;
  set_.mode_lambda_lim = 2;
  Fill_EC2_Sheet(area_, &set_, 1);
  EXPECT_EQ(set_.k_fi_col, 1.0);
  EXPECT_EQ(set_.k_fi_beam, 1.0);
  // The fire section is folded at first; opened, its fields do not react.
  for (View_Area_Item* it : Items(kVaCheckBox))
    if (std::string(it->text) == "EN 1992-1-2 (Eurocode 2, Brandfall)") *it->value = 1;
  Fill_EC2_Sheet(area_, &set_, 1);
  ASSERT_NE(Field_Of(&set_.k_fi_col), nullptr);
  EXPECT_FALSE(Active(Field_Of(&set_.k_fi_col)));
  EXPECT_FALSE(Active(Field_Of(&set_.k_fi_beam)));
  // Mode adds a number field in either mode, so its absence shows that the fixed row was taken.
  EXPECT_EQ(Field_Of(&set_.lambda_lim_coef), nullptr) << "5.8.3.1 fixed by the German annex";
  EXPECT_EQ(Field_Of(&set_.k_p), nullptr) << "12.6.3 too";
  int na_de = 0;
  for (View_Area_Item* it : Items(kVaText)) na_de += it->text && std::string(it->text) == "s. NA-DE";
  EXPECT_GE(na_de, 2);
}

TEST_F(Ec2Sheet, BridgeApplicationAndFolding) {
  exec_.Run_As(114, "623");
  Fill_EC2_Sheet(area_, &set_, 1);
  EXPECT_EQ(Field_Of(&set_.alpha_cc), nullptr) << "no building form of 3.1.6";
  EXPECT_EQ(Field_Of(&set_.c_rdc), nullptr);
  EXPECT_NE(Field_Of(&set_.alpha_ct_br), nullptr) << "the bridge section, open at start";
  EXPECT_EQ(Items(kVaCheckBox).size(), 2u) << "no fire section";
  // Folding the building section leaves its title only.
  View_Area_Item* title = Items(kVaCheckBox)[0];
  *title->value = 0;
  Fill_EC2_Sheet(area_, &set_, 1);
  EXPECT_EQ(Field_Of(&set_.gamma_c[0]), nullptr);
  EXPECT_NE(Field_Of(&set_.gamma_c_br[0]), nullptr);
}

}  // namespace nadec2_sheet_test
