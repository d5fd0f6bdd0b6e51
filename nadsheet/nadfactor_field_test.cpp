// The material partial factors on the annex pages: what the user types
// below 1 is answered at the field and raised to 1, so that the annex the
// pages leave reads back; other parameters keep what is typed.
#include "nadsheet/nadfactor_field.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "nad/nadfile.h"
#include "nadsheet/nadec2_sheet.h"
#include "nadsheet/nadec3_sheet.h"
#include "nadsheet/nadec5_sheet.h"
#include "nadsheet/nadec69_sheet.h"
#include "nadsheet/testing/sheet_testing.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/vukfmt.h"
#include "platform/vukmsg.h"
#include "vuklib/viewarea_draw.h"
#include "vuklib/viewarea_events.h"

namespace nadfactor_field_test {

constexpr int kAreaId = 100;
constexpr int kOkId = 1;

// Puts a real property sheet around the view area, so that typing, the limit's message and the
// refill run through the same event path as on an annex page.
class MaterialFactorField : public sheet_testing::Sheet_Test {
 protected:
  void SetUp() override {
    Sheet_Test::SetUp();
    // The escape area's id is what Edit_Prop_Sheet returns for input over the view area; Type then
    // passes control to View_Area_Edit.
    Add_Escape_Area_to_PS(110, 120, 520, 760, 1, kAreaId);
    Add_Single_Button_to_PS(540, 740, kOkId, 1, 0, "OK", 0);
    Activate_Prop_Sheet();
    Init_NAD_Record_Sets(&record_);
    record_.flag = 17;
    record_.variant = 0;
    std::snprintf(record_.name, sizeof record_.name, "%s", "Benutzer 1");
  }

  // The page as an annex editor runs it: filled editable, filled again
  // after every edit. The field bound to value is scrolled into view and
  // clicked, the text typed; then the script's checks, then OK.
  void Type(const std::function<void(int)>& fill, const double* value, const std::string& typed,
            const std::string& checks) {
    fill(area_);
    // Looked up after the fill, which creates the items. It is not used once the edit loop starts,
    // because a refill builds the items anew.
    const View_Area_Item* field = Field_Of(value);
    ASSERT_NE(field, nullptr);
    View_Area* area = View_Area_Record(area_);
    // A field at y 500 scrolls the area by 300 and so lies 200 below its top; fields down to 200
    // need no scrolling.
    area->scroll_y = field->y1 > 200 ? field->y1 - 200 : 0;
    // The sheet keeps a scroll position of its own, which is set to the same values as the area's.
    Set_Scrollable_Area_PS(area->handle, area->scroll_x, area->scroll_y);
    View_Area_Refresh(area_);
    int left = 0, top = 0, right = 0, bottom = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    View_Area_Screen_Rect(*area, &left, &top, &right, &bottom);
    // A failed assertion leaves just this helper, not the test, so the checks after Type still run
    // for that case.
    ASSERT_EQ(View_Area_Item_Hit_Rect(*area, *field, left, top, bottom, area->scroll_x, area->scroll_y, &x1, &y1,
                                      &x2, &y2),
              1);
    // The middle of the hit rectangle, in screen coordinates, keeps the click clear of the field's
    // edges.
    const int x = (x1 + x2) / 2, y = (y1 + y2) / 2;
    Start_Script(Vuk_Format("sheet \"Blatt\"\nmouse %d %d move\nmouse %d %d click\nedit %s\n", x, y, x, y,
                            typed.c_str()) +
                     checks + "click OK\n",
                 "annex");
    // Bounded, so that a script whose OK click does not arrive ends the loop after 20 returns
    // instead of running on.
    for (int turns = 0; turns < 20; ++turns) {
      const int id = Edit_Prop_Sheet();
      // A refill follows just when the area reports an edit, as the annex editor does it.
      if (id == kAreaId && View_Area_Edit(area_)) fill(area_);
      if (id == kOkId) break;
    }
    while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
    Finish_Script();
  }

  // The record as its annex file holds it, read back; 1 when it reads.
  int Reads_Back() {
    FILE* f = std::tmpfile();
    // With no temporary file the result is -1, which differs from the expected 1 and fails the
    // check.
    if (!f) return -1;
    Write_NAD_File(f, &record_);
    // The same stream is written and then read, so it must go back to its start in between.
    std::rewind(f);
    NadRecord read;
    Init_NAD_Record_Sets(&read);
    const int result = Read_NAD_File(f, &read);
    std::fclose(f);
    return result;
  }

  // The number fields and the case table hold addresses inside this record, so it is reset in
  // place and not replaced.
  NadRecord record_;
};

TEST_F(MaterialFactorField, AFactorBelowOneIsRaisedWithAMessageOtherParametersKeepTheirValue) {
  NadRecord& r = record_;
  const auto ec2 = [&r](int area) { Fill_EC2_Sheet(area, &r.ec2, 1); };
  const auto ec3 = [&r](int area) { Fill_EC3_Sheet(area, &r.ec3, 1); };
  const auto ec5 = [&r](int area) { Fill_EC5_Sheet(area, &r.ec5, 1); };
  const auto ec6 = [&r](int area) { Fill_EC6_Sheet(area, &r.ec6, 1); };
  const auto ec9 = [&r](int area) { Fill_EC9_Sheet(area, &r.ec9, 1); };
  // One edit per case: the page to fill, the bound member, the typed text, the value expected
  // afterwards and whether the limit speaks up. The limit itself is allowed: 1 is stored without a
  // message, while 0.9 is raised to 1.0 with one. The cases without a factor show that 0.5 is kept
  // elsewhere on the same pages.
  const struct {
    const char* name;
    std::function<void(int)> fill;
    double* value;
    const char* typed;
    double stored;
    bool answered;  // the limit's message
  } cases[] = {
      {"gamma_c", ec2, &r.ec2.gamma_c[0], "0.5", 1.0, true},
      {"gamma_s of zero", ec2, &r.ec2.gamma_s[0], "0", 1.0, true},
      {"gamma_cE", ec2, &r.ec2.gamma_ce, "0.9", 1.0, true},
      {"gamma_c at 1", ec2, &r.ec2.gamma_c[0], "1", 1.0, false},
      {"gamma_c above 1", ec2, &r.ec2.gamma_c[0], "1.6", 1.6, false},
      {"alpha_cc, no factor", ec2, &r.ec2.alpha_cc, "0.5", 0.5, false},
      // A load factor may lie below 1.
      {"gamma_F,fat, a load factor", ec2, &r.ec2.gamma_f_fat, "0.9", 0.9, false},
      {"gamma_M0 of steel", ec3, &r.ec3.ec3_1.gamma_m0, "0.9", 1.0, true},
      {"gamma_M3 of connections", ec3, &r.ec3.ec3_8.gamma_m3, "0.5", 1.0, true},
      {"gamma_M of solid timber", ec5, &r.ec5.gamma_m_solid, "0.5", 1.0, true},
      {"kdef, no factor", ec5, &r.ec5.kdef[0], "0.5", 0.5, false},
      {"gamma_M of masonry", ec6, &r.ec6.gamma_m_persistent, "0.5", 1.0, true},
      {"gamma_M1 of aluminium", ec9, &r.ec9.gamma_m1, "0.5", 1.0, true},
      {"C of aluminium, no factor", ec9, &r.ec9.c_const, "0.5", 0.5, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the sets back to their initial values, so that a value from the case before, such as
    // 1.6, does not carry over.
    Init_NAD_Record_Sets(&r);
    const std::string checks =
        c.answered ? "expect message \"HINWEIS: Der Teilsicherheitsbeiwert darf den Wert 1.00 nicht unterschreiten.\"\n"
                   : "";
    // Taken before typing, because message boxes add up over the cases; an unanswered case must
    // leave the count as it was.
    const size_t boxes = Shown_Message_Boxes().size();
    Type(c.fill, c.value, c.typed, checks);
    EXPECT_EQ(*c.value, c.stored);
    // The text after the check is evaluated just on failure, so back() is not called on an empty
    // list when no box was shown.
    if (!c.answered) EXPECT_EQ(Shown_Message_Boxes().size(), boxes) << Shown_Message_Boxes().back().lines.at(0);
    EXPECT_EQ(Reads_Back(), 1) << "the annex the page leaves is read";
  }
}

}  // namespace nadfactor_field_test
