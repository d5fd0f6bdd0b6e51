/*
 * Tests the hints page at two levels. The fixture paints it straight into a view area and inspects
 * the resulting items for texts, positions and button state. The dialog test runs it inside a
 * wizard with a scripted click and checks that the following repaint switches everything on and
 * clears the request.
 */
#include "vuklib/hintspage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/canvas.h"
#include "platform/canvas_mouse.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"
#include "vuklib/viewarea_test_sheet.h"
#include "vuklib/wizard.h"

namespace hintspage_test {

using viewarea_testing::SheetTest;

class HintsPageTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    // The view area needs the sheet that the base class sets up, so the base call comes first.
    slot = Add_Scrollable_View_Area(120, 100, 620, 400, 0, 0);
  }
  // Image buttons are matched by their hint in text2, other items by their text. The first match
  // wins, and null means that the area holds no such item.
  const View_Area_Item* Find(int kind, const std::string& text) {
    for (const View_Area_Item* it = View_Area_Record(slot)->first_item; it; it = it->next)
      if (it->kind == kind && ((kind == kVaImageButton ? it->text2 : it->text) == text)) return it;
    return nullptr;
  }
  int slot = -1;
};

TEST_F(HintsPageTest, CountsTheSwitchedOffHints) {
  const struct Case {
    const char* name;
    int switches[4];
    const char* first_line;
    const char* count;
    const char* hint;
    int active;
  } cases[] = {
      {"all shown",
       {1, 1, 1, 1},
       "Von insgesamt vier möglichen Programmhinweisen ist",
       "keiner",
       "0 Hinweis wieder aktivieren",
       0},
      {"one off",
       {1, 0, 1, 1},
       "Von insgesamt vier möglichen Programmhinweisen ist",
       "einer",
       "1 Hinweis wieder aktivieren",
       1},
      {"three off",
       {0, 0, 1, 0},
       "Von insgesamt vier möglichen Programmhinweisen sind",
       "drei",
       "3 Hinweise wieder aktivieren",
       1},
  };
  for (const Case& c : cases) {
    // Two cases share the same first line, so items from the previous case must be gone or Find
    // could return a stale one.
    View_Area_Clear(slot);
    int switches[4];
    // The page may write to the switches, so it gets a copy and the table stays constant.
    std::memcpy(switches, c.switches, sizeof switches);
    Program_Hints_Page(slot, switches, 500);
    const View_Area_Item* first = Find(kVaText, c.first_line);
    ASSERT_NE(first, nullptr) << c.name;
    EXPECT_EQ(first->y1, 50) << c.name;
    const View_Area_Item* count = Find(kVaText, c.count);
    ASSERT_NE(count, nullptr) << c.name;
    EXPECT_EQ(count->y1, 75) << c.name;
    // Green 95 is 0x5F, the middle byte.
    EXPECT_EQ(Vuk_Colour_Rgb(count->colour), 0x005F00) << c.name;
    ASSERT_NE(Find(kVaText, "deaktiviert."), nullptr) << c.name;
    const View_Area_Item* button = Find(kVaImageButton, c.hint);
    ASSERT_NE(button, nullptr) << c.name;
    EXPECT_EQ(button->x1, 144) << c.name << ": (500 - 212) / 2";
    EXPECT_EQ(button->y1, 130) << c.name;
    EXPECT_EQ(*button->activity, c.active) << c.name;
    // Nothing was clicked, so the request behind the button is still 0.
    EXPECT_EQ(*button->value, 0) << c.name;
  }
  EXPECT_NE(Find(kVaText, "Programmhinweise"), nullptr);
  EXPECT_NE(Find(kVaText, "führen."), nullptr);
}

// The paint callback takes no user pointer, so the switches have to live outside the test body.
int g_switches[4];

void Paint_Hints(int area, int) { Program_Hints_Page(area, g_switches, 440); }

TEST(HintsPageDialog, OneClickAndARepaintSwitchAllOn) {
  Init_Prop_Sheets();
  const int off[4] = {0, 1, 0, 0};
  // Three zeros, which matches "drei" and the plural button hint in the script.
  std::memcpy(g_switches, off, sizeof g_switches);
  Wizard_Descriptor d;
  Wizard_Init(&d);
  std::strcpy(d.title, "Programmhinweise");
  d.width = 440;
  d.height = 280;
  Wizard_Page page;
  Wizard_Init_Pages(1, &page);
  page.paint = Paint_Hints;
  // Started before the dialog, which returns only after the script confirms it. The word "keiner"
  // can appear only if the repaint takes the request before it counts.
  Start_Script(
      "expect text \"drei\"\n"
      "snapshot \"hinweisseite\"\n"
      "click \"3 Hinweise wieder aktivieren\"\n"
      "expect text \"keiner\"\n"
      "click \"bestätigen\"\n",
      "hints page");
  EXPECT_EQ(Wizard_Dialog_Single(&d, &page), 1);
  while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
  Finish_Script();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(g_switches[i], 1) << i;
  EXPECT_EQ(*Program_Hints_Request(), 0) << "the page took the request";
  Exit_Prop_Sheets();
}

}  // namespace
