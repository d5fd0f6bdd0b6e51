/*
 * Checks which sections the EN 1995 sheet lays out for different applications, how picture strips
 * are drawn, and how the kcr box drives the crack rule. The tests fill the sheet from a plain
 * EC5_Params and then look up the area's items by text, by bound value or by change callback.
 * Since the fields point into that set, a test can change the set, fill again and compare what the
 * items show.
 */
#include "nadsheet/nadec5_sheet.h"

#include "nad/nadec5.h"
#include "nadsheet/testing/sheet_testing.h"
#include "platform/canvas.h"
#include "vuklib/viewarea_events.h"

namespace nadec5_sheet_test {

using nad_testing::Profile_Exec;

class Ec5Sheet : public sheet_testing::Sheet_Test {
 protected:
  EC5_Params set_{};
  void SetUp() override {
    Sheet_Test::SetUp();
    Init_EC5_Params(&set_);
  }
  // The section titles: the check boxes in the title font (bold is kept apart).
  std::vector<std::string> Titles() const {
    // Keeps the order in which Items returns the boxes, so the comparisons below also check the
    // sequence of the sections.
    std::vector<std::string> out;
    for (View_Area_Item* it : Items(kVaCheckBox))
      if (it->font == 0x1000) out.push_back(it->text);
    return out;
  }
};

// Application 74 gets the chapter table alone, application 242 gets the eight foldable sections
// and no chapter table title.
TEST_F(Ec5Sheet, SectionsByApplication) {
  exec_.Run_As(74, "623");
  Fill_EC5_Sheet(area_, &set_, 1);
  EXPECT_EQ(Titles(), std::vector<std::string>{"EN 1995-1-1 (Eurocode 5, Grundnorm)"});
  EXPECT_EQ(Text("Parameter für alle tarv-Stabwerksprogramme"), nullptr);
  // The reset drops the sheet and its area, so both are built again and area_ takes the new handle
  // before the second fill.
  Reset_All_State();
  Init_Prop_Sheets();
  Define_Prop_Sheet(100, 80, 600, 780, 0, 0, "Blatt", 40, 1);
  area_ = Add_Scrollable_View_Area(110, 120, 520, 760, 0, 1);
  exec_.Run_As(242, "623");
  Fill_EC5_Sheet(area_, &set_, 1);
  const std::vector<std::string> all = {"Materialsicherheitsbeiwerte",
                                        "Modifikationsbeiwerte",
                                        "Verformungsbeiwerte",
                                        "Verformungsgrenzwerte",
                                        "Tragfähigkeit: Rissfaktor",
                                        "Tragfähigkeit: Nachweis der Torsionsspannungen",
                                        "Gebrauchstauglichkeit: 3. Teilnachweis",
                                        "Biegedrillknicken: Berechnung der bezogenen Kippschlankheit"};
  EXPECT_EQ(Titles(), all);
  EXPECT_NE(Text("Parameter für alle tarv-Stabwerksprogramme"), nullptr);
  // The strips: the material section draws strip 5 at its full size.
  Clear_Px_Calls();
  int strip = 5;
  // Right and bottom are passed as 0, yet the expected target is 368 by 123 at (16, 40): the size
  // comes from the strip's source rows 418 to 541.
  Draw_EC5_Picture(16, 40, 0, 0, &strip);
  const auto calls = Px_Calls_Named("pxDrawPartialTransparentDIB");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args, (std::vector<double>{0, 418, 368, 541, 16, 40, 16 + 368, 40 + 123, 201, -1, 255, 251, 240}));
  // Index 10 lies just past the last strip and null has no index; neither may add a draw call, so
  // the count stays at 1.
  int none = 10;
  Draw_EC5_Picture(0, 0, 0, 0, &none);
  Draw_EC5_Picture(0, 0, 0, 0, nullptr);
  EXPECT_EQ(Px_Calls_Named("pxDrawPartialTransparentDIB").size(), 1u);
}

TEST_F(Ec5Sheet, TheCrackFactorBoxSetsTheRule) {
  set_.variant = 1;
  set_.crack_rule = 1;
  Fill_EC5_Sheet(area_, &set_, 1);
  EXPECT_TRUE(Active(Field_Of(&set_.kcr_solid))) << "rule 1: the factors are edited";
  View_Area_Item* box = nullptr;
  for (View_Area_Item* it : Items(kVaCheckBox))
    if (it->change_value == On_EC5_Kcr_Check) box = it;
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(*box->value, 0);
  On_EC5_Kcr_Check(1);
  EXPECT_EQ(set_.crack_rule, 2);
  // The callback changes the rule in the set; the fields take over their new active state with the
  // next fill.
  Fill_EC5_Sheet(area_, &set_, 1);
  EXPECT_FALSE(Active(Field_Of(&set_.kcr_solid))) << "rule 2: shown, not editable";
  On_EC5_Kcr_Check(0);
  EXPECT_EQ(set_.crack_rule, 1);
  // The recommended variant edits kcr in the chapter table instead.
  set_.variant = 0;
  Fill_EC5_Sheet(area_, &set_, 1);
  int kcr_fields = 0;
  // The comparison adds 1 for a field bound to kcr_other, so the sum counts how often the same
  // value is offered for editing.
  for (View_Area_Item* it : Items(kVaNumber)) kcr_fields += it->number == &set_.kcr_other;
  EXPECT_EQ(kcr_fields, 2) << "the crack-factor section and the chapter table";
  EXPECT_EQ(Text("Gipskarton, etc."), nullptr);
}

}  // namespace nadec5_sheet_test
