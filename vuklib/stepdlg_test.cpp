/*
 * Checks how registered fields are converted and how the hover service behaves, partly over a real
 * form on a test sheet. The field tests push a level, register variables, change them as a user
 * would and then run the level check or the level's end, comparing what comes back. The hover
 * tests register an area, begin a form, add records, place the mouse and call the service by hand.
 * The level stack and its field tables outlive a single test, so the fixtures that push levels pop
 * what is left afterwards.
 */
#include "vuklib/stepdlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/canvas.h"
#include "platform/canvas_mouse.h"
#include "platform/propsheet.h"
#include "vuklib/form.h"
#include "vuklib/viewarea_items.h"
#include "vuklib/viewarea_test_sheet.h"
#include "vuklib/wizard.h"

namespace stepdlg_test {

using viewarea_testing::SheetTest;

// A level for the tests: pages with checks, pushed and popped around.
class StepLevels : public ::testing::Test {
 protected:
  // Runs after the test body has returned, when the registered locals are gone. Popping drops the
  // entries without converting them, so nothing is written through the stale pointers; ending the
  // levels here would write to them.
  void TearDown() override {
    while (Step_Dialog_Depth() > 0) Step_Dialog_Pop();
  }
};

TEST_F(StepLevels, ScaledFieldShowsDisplayUnitsUntilTheLevelCheck) {
  double depth = 0.25;  // m, shown in cm
  ASSERT_EQ(Step_Dialog_Push(nullptr, nullptr, 0), 0);
  EXPECT_EQ(Step_Dialog_Register_Scaled(&depth, 100.0), 1);
  EXPECT_DOUBLE_EQ(depth, 25.0);
  EXPECT_EQ(Step_Dialog_Register_Scaled(&depth, 100.0), 0) << "registered once per dialog";
  EXPECT_DOUBLE_EQ(depth, 25.0) << "a repaint does not scale again";
  // Typing writes straight to the registered double, which holds centimetres at this point; the
  // check then yields 30 / 100 = 0.30 m.
  depth = 30.0;  // the user typed 30 cm
  EXPECT_EQ(Step_Dialog_Level_Check(0), 0);
  EXPECT_DOUBLE_EQ(depth, 0.30);
  EXPECT_TRUE(Step_Dialog_Scaled_Fields(0).empty());
  // The dialog stays open (say a check refused): the next paint shows cm again.
  EXPECT_EQ(Step_Dialog_Register_Scaled(&depth, 100.0), 1);
  EXPECT_DOUBLE_EQ(depth, 30.0);
  // Ending the level is the second way back to record units: 30 is divided by 100 again without
  // asking page checks.
  Step_Dialog_End_Level(0);
  EXPECT_DOUBLE_EQ(depth, 0.30);
}

TEST_F(StepLevels, IntegerFieldsRoundHalfAwayFromZero) {
  struct Case {
    const char* name;
    double copy;
    int stored;
  } cases[] = {
      {"2.5", 2.5, 3},    {"-2.5", -2.5, -3}, {"2.49", 2.49, 2},
      {"-2.6", -2.6, -3}, {"7", 7.0, 7},      {"far beyond int", 1e12, 2147483647},
  };
  for (const Case& c : cases) {
    int value = 0;
    Step_Dialog_Push(nullptr, nullptr, 0);
    double* copy = Step_Dialog_Register_Integer(&value);
    ASSERT_NE(copy, nullptr) << c.name;
    // A repaint registers the int again and must get the same copy, otherwise what the user has
    // typed would be lost.
    EXPECT_EQ(Step_Dialog_Register_Integer(&value), copy) << c.name;
    *copy = c.copy;
    EXPECT_EQ(Step_Dialog_Level_Check(0), 0) << c.name;
    EXPECT_EQ(value, c.stored) << c.name;
    // The form lookup doubles as a probe: it gives kFormNoIntField once no open level holds the
    // int.
    EXPECT_EQ(Form_Get_Int_Field(&value), kFormNoIntField) << c.name << ": removed by the check";
    Step_Dialog_Pop();
  }
}

TEST_F(StepLevels, FormReadsAndSetsRegisteredIntegers) {
  int count = 4;
  Step_Dialog_Push(nullptr, nullptr, 0);
  double* copy = Step_Dialog_Register_Integer(&count);
  EXPECT_EQ(Form_Get_Int_Field(&count), 4);
  // Setting must reach both the int and its copy. Were the copy left at 4, the next level check
  // would round it over the new 9.
  Form_Set_Int_Field(&count, 9);
  EXPECT_EQ(count, 9);
  EXPECT_DOUBLE_EQ(*copy, 9.0);
}

// The outer double is registered on both levels, so its factors stack up and are undone one level
// at a time: 0.5 becomes 500, then 500000, the inner check gives 500 and the outer check 0.5.
TEST_F(StepLevels, InnerCheckConvertsOnlyTheInnerFields) {
  double outer = 0.5, inner = 0.02;
  int outer_int = 1, inner_int = 2;
  Step_Dialog_Push(nullptr, nullptr, 0);
  Step_Dialog_Register_Scaled(&outer, 1000.0);
  *Step_Dialog_Register_Integer(&outer_int) = 10.4;
  Step_Dialog_Push(nullptr, nullptr, 0);
  Step_Dialog_Register_Scaled(&inner, 100.0);
  *Step_Dialog_Register_Integer(&inner_int) = 20.6;
  // The inner dialog looks only at its own entries.
  EXPECT_EQ(Step_Dialog_Register_Scaled(&outer, 1000.0), 1)
      << "a pair of the outer level is new here";
  EXPECT_DOUBLE_EQ(outer, 500000.0);
  EXPECT_EQ(Step_Dialog_Level_Check(1), 0);
  EXPECT_DOUBLE_EQ(inner, 0.02);
  EXPECT_EQ(inner_int, 21);
  EXPECT_DOUBLE_EQ(outer, 500.0) << "back to the outer dialog's display unit";
  EXPECT_EQ(outer_int, 1) << "the outer integer waits for its own dialog";
  Step_Dialog_Pop();
  EXPECT_EQ(Step_Dialog_Level_Check(0), 0);
  EXPECT_DOUBLE_EQ(outer, 0.5);
  // The copy 10.4, untouched by the inner check, is rounded now.
  EXPECT_EQ(outer_int, 10);
}

TEST_F(StepLevels, FullTablesAndNoDialogLeaveFieldsUnconverted) {
  double lone = 3.0;
  EXPECT_EQ(Step_Dialog_Register_Scaled(&lone, 10.0), -1) << "no dialog open";
  EXPECT_DOUBLE_EQ(lone, 3.0);
  Step_Dialog_Push(nullptr, nullptr, 0);
  EXPECT_EQ(Step_Dialog_Register_Scaled(&lone, 0.0), -1) << "a factor of 0 cannot be undone";
  double values[kStepDialogFields + 1] = {};
  int ints[kStepDialogFields + 1] = {};
  // Fills the three tables to their 99 entries. Every value is doubled to 2.0 before it is
  // registered as clamped to 0 .. 1.
  for (int i = 0; i < kStepDialogFields; ++i) {
    values[i] = 1.0;
    ASSERT_EQ(Step_Dialog_Register_Scaled(&values[i], 2.0), 1) << i;
    ASSERT_NE(Step_Dialog_Register_Integer(&ints[i]), nullptr) << i;
    ASSERT_EQ(Step_Dialog_Register_Clamped(&values[i], 0, 1), 1) << i;
  }
  values[kStepDialogFields] = 1.0;
  EXPECT_EQ(Step_Dialog_Register_Scaled(&values[kStepDialogFields], 2.0), -1);
  // A refused field must stay unmultiplied, because without an entry nothing would divide it back
  // later.
  EXPECT_DOUBLE_EQ(values[kStepDialogFields], 1.0);
  EXPECT_EQ(Step_Dialog_Register_Integer(&ints[kStepDialogFields]), nullptr);
  EXPECT_EQ(Step_Dialog_Register_Clamped(&values[kStepDialogFields], 0, 1), -1);
  Step_Dialog_End_Level(0);
  // 2.0 / 2 gives 1.0. Had registering the clamped field also limited the value to 1, this would
  // be 0.5.
  EXPECT_DOUBLE_EQ(values[0], 1.0);
  EXPECT_TRUE(Step_Dialog_Clamped_Fields(0).empty());
}

TEST_F(StepLevels, TenLevelsAtMost) {
  for (int i = 0; i < kStepDialogLevels; ++i) ASSERT_EQ(Step_Dialog_Push(nullptr, nullptr, 0), i);
  EXPECT_EQ(Step_Dialog_Push(nullptr, nullptr, 0), -1);
  EXPECT_EQ(Step_Dialog_Depth(), kStepDialogLevels);
}

int g_check_calls[3];
// The page whose check refuses; -1 lets both agree.
int g_refuse_page = -1;
// The two checks count their calls and refuse with different codes, 5 and 7, so the result tells
// which page stopped the level check.
int Check_0(int) {
  ++g_check_calls[0];
  return g_refuse_page == 0 ? 5 : 0;
}
int Check_2(int) {
  ++g_check_calls[2];
  return g_refuse_page == 2 ? 7 : 0;
}

// Page 1 gets no check of its own, so the level check has to pass over it to reach page 2. When
// page 0 refuses, page 2 must not be asked at all.
TEST_F(StepLevels, LevelCheckAsksThePagesInOrderAndStopsAtTheFirstRefusal) {
  Wizard_Page pages[3];
  Wizard_Init_Pages(3, pages);
  pages[0].check = Check_0;
  pages[2].check = Check_2;
  struct Case {
    const char* name;
    int refuse;
    int result;
    int calls0, calls2;
  } cases[] = {
      {"all agree", -1, 0, 1, 1},
      {"first refuses", 0, 5, 1, 0},
      {"last refuses", 2, 7, 1, 1},
  };
  for (const Case& c : cases) {
    std::memset(g_check_calls, 0, sizeof g_check_calls);
    g_refuse_page = c.refuse;
    Step_Dialog_Push(nullptr, pages, 3);
    EXPECT_EQ(Step_Dialog_Level_Check(0), c.result) << c.name;
    EXPECT_EQ(g_check_calls[0], c.calls0) << c.name;
    EXPECT_EQ(g_check_calls[2], c.calls2) << c.name;
    Step_Dialog_Pop();
  }
}

// Committing everything while the dialogs stay open turns 20 and 30 back into 2 and 3 and rounds
// 4.5 to 5, but leaves the integer registered.
TEST_F(StepLevels, CommitAllKeepsIntegersRegistered) {
  double a = 2.0, b = 3.0;
  int i = 0;
  Step_Dialog_Push(nullptr, nullptr, 0);
  Step_Dialog_Register_Scaled(&a, 10.0);
  Step_Dialog_Push(nullptr, nullptr, 0);
  Step_Dialog_Register_Scaled(&b, 10.0);
  *Step_Dialog_Register_Integer(&i) = 4.5;
  EXPECT_EQ(Wizard_Commit_All(), 0);
  EXPECT_DOUBLE_EQ(a, 2.0);
  EXPECT_DOUBLE_EQ(b, 3.0);
  EXPECT_EQ(i, 5);
  EXPECT_EQ(Form_Get_Int_Field(&i), 5) << "still a field";
  // The switch is back on: a level check removes it again.
  Step_Dialog_Level_Check(1);
  EXPECT_EQ(Form_Get_Int_Field(&i), kFormNoIntField);
}

class DensityField : public SheetTest {
 protected:
  void TearDown() override {
    while (Step_Dialog_Depth() > 0) Step_Dialog_Pop();
    SheetTest::TearDown();
  }
};

TEST_F(DensityField, TypedValuesAreKeptInsideTheRange) {
  const int slot = Add_Scrollable_View_Area(120, 100, 520, 400, 0, 0);
  Step_Dialog_Push(nullptr, nullptr, 0);
  // Without a begun form the density field would return 79 and add no item to look at.
  Form_Begin(slot);
  double rho = 1800.0;
  int on = 1;
  EXPECT_EQ(Form_Density_Field(10, 30, &rho, &on), 79);
  Form_Density_Field(10, 30, &rho, &on);  // a repaint registers nothing new
  ASSERT_EQ(Step_Dialog_Clamped_Fields(0).size(), 1u);
  const View_Area_Item* item = View_Area_Record(slot)->last_item;
  ASSERT_EQ(item->kind, kVaNumber);
  // The number starts 7 px right of the given x: 10 + 7 = 17.
  EXPECT_EQ(item->x1, 17);
  EXPECT_STREQ(item->text, "%8.1f");
  ASSERT_NE(item->change_number, nullptr);
  struct Case {
    const char* name;
    double typed;
    double kept;
  } cases[] = {{"above", 3000.0, 2200.0}, {"below", 100.0, 500.0}, {"inside", 1500.0, 1500.0}};
  for (const Case& c : cases) {
    rho = c.typed;
    // Stands in for the user's typing: the value is already stored when the item's change callback
    // puts it back into 500 .. 2200.
    item->change_number(&rho);
    EXPECT_DOUBLE_EQ(rho, c.kept) << c.name;
  }
  Step_Dialog_End_Level(0);
  EXPECT_TRUE(Step_Dialog_Clamped_Fields(0).empty());
  rho = 3000.0;
  // With the entry dropped the callback finds no range for this address, so 3000 stays.
  Clamp_Field_Callback(&rho);
  EXPECT_DOUBLE_EQ(rho, 3000.0) << "no longer clamped";
}

class HoverTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    slot = Add_Scrollable_View_Area(120, 100, 520, 400, 0, 0);
    escape = Add_Escape_Area_to_PS(120, 100, 520, 400, 1, 2000);
  }
  // Builds a one-line hint, hence the height 12 × 1 + 6 = 18, placed below its control. The line
  // must fit the record's 99 characters, as the copy checks no length.
  Hover_Hint Hint(const char* line, int x1, int y1, int x2, int y2) {
    Hover_Hint h;
    h.escape_id = escape;
    h.x1 = x1;
    h.y1 = y1;
    h.x2 = x2;
    h.y2 = y2;
    h.line_count = 1;
    std::strcpy(h.lines[0], line);
    h.width = 80;
    h.height = 18;
    h.placement = 1;
    return h;
  }
  // Takes screen coordinates. The view area starts at (120, 100) and the displacement is 0, so a
  // form point is the screen point less that corner.
  void Mouse(int x, int y) {
    M_XPOS = x;
    M_YPOS = y;
  }
  int slot = -1, escape = -1;
  int dx = 0, dy = 0;
};

TEST_F(HoverTest, AreasInstallTheServiceWhileAnyIsHeld) {
  EXPECT_EQ(Hover_Installed(), 0);
  for (int i = 0; i < kHoverAreas; ++i)
    ASSERT_EQ(Hover_Register_Area(escape, i, 0, 0, 10, 10, &dx, &dy), 1) << i;
  EXPECT_EQ(Hover_Installed(), 1);
  EXPECT_EQ(Hover_Register_Area(escape, 99, 0, 0, 10, 10, &dx, &dy), 0) << "the 21st";
  EXPECT_EQ(Hover_Area_Of(99), nullptr);
  // Drops 19 of the 20 areas; the one left must keep the service installed.
  for (int i = 0; i < kHoverAreas - 1; ++i) Hover_Unregister_Area();
  EXPECT_EQ(Hover_Installed(), 1);
  Hover_Unregister_Area();
  EXPECT_EQ(Hover_Installed(), 0);
  Hover_Unregister_Area();  // none left: nothing happens
  EXPECT_EQ(Hover_Area_Count(), 0);
}

TEST_F(HoverTest, HintBoxStaysWhileTheMouseIsOverAnyHintsControl) {
  Hover_Register_Area(escape, slot, 120, 100, 520, 400, &dx, &dy);
  Form_Begin(slot);
  Hover_Add_Hint(Hint("erster Hinweis", 10, 10, 60, 30));
  Hover_Add_Hint(Hint("zweiter Hinweis", 60, 10, 120, 30));
  // Form point (30, 20) is screen (150, 120).
  Mouse(150, 120);
  Hover_Service();
  const Screen_Text* shown = Find_Screen_Text("erster Hinweis");
  ASSERT_NE(shown, nullptr);
  // Box: left = centre x 35 -> 155, top = y2 + 5 = 35 -> 135; line 1 at top + 12.
  EXPECT_EQ(shown->x, 158);
  EXPECT_EQ(shown->y, 147);
  // Form point (90, 20) lies inside the second control, yet the first box stays, since a shown box
  // goes only when the mouse is over no hint's control.
  Mouse(210, 120);  // over the second control
  Hover_Service();
  EXPECT_NE(Find_Screen_Text("erster Hinweis"), nullptr);
  EXPECT_EQ(Find_Screen_Text("zweiter Hinweis"), nullptr);
  Mouse(210, 200);  // over no control
  Hover_Service();
  EXPECT_EQ(Find_Screen_Text("erster Hinweis"), nullptr);
  // The same spot as before now brings up the second hint, because no box is showing any more.
  Mouse(210, 120);
  Hover_Service();
  EXPECT_NE(Find_Screen_Text("zweiter Hinweis"), nullptr);
  // Edges are strict; an inactive escape area shows nothing.
  Form_Begin(slot);
  EXPECT_EQ(Find_Screen_Text("zweiter Hinweis"), nullptr) << "a new form takes the box away";
  Hover_Add_Hint(Hint("Rand", 10, 10, 60, 30));
  Mouse(130, 120);  // x = 10: on the edge
  Hover_Service();
  EXPECT_EQ(Find_Screen_Text("Rand"), nullptr);
  Change_Activity_PS(escape, 0);
  // Well inside the control, so the inactive escape area alone keeps the hint away.
  Mouse(150, 120);
  Hover_Service();
  EXPECT_EQ(Find_Screen_Text("Rand"), nullptr);
}

TEST_F(HoverTest, ButtonIsHighlightedAndPutBack) {
  Hover_Register_Area(escape, slot, 120, 100, 520, 400, &dx, &dy);
  Form_Begin(slot);
  Hover_Button b;
  b.escape_id = escape;
  b.x1 = 10;
  b.y1 = 10;
  b.x2 = 90;
  b.y2 = 28;
  b.text = "Import";
  b.font = 0x10000;
  b.text_x = 20;
  b.text_y = 24;
  b.text_colour = BLACK_CI;
  Hover_Add_Button(b);
  Mouse(150, 120);
  // Forgets the drawing calls made so far, so the counts below come from the service alone.
  Clear_Px_Calls();
  Hover_Service();
  EXPECT_EQ(Px_Calls_Named("pxText").size(), 2u) << "bold: twice";
  EXPECT_NE(Find_Screen_Text("Import"), nullptr);
  Hover_Service();
  EXPECT_EQ(Px_Calls_Named("pxText").size(), 2u) << "already highlighted";
  Mouse(300, 300);
  Hover_Service();
  EXPECT_EQ(Find_Screen_Text("Import"), nullptr) << "the screen under it is back";
}

TEST(HoverPolygon, FillsTheStoredPolygonMovedByTheItemsCorner) {
  const int xs[] = {0, 10, 10}, ys[] = {0, 0, 10};
  Hover_Set_Polygon(3, xs, ys);
  Clear_Px_Calls();
  // Null data selects the stored polygon instead of an item's kept one. Both corners are the same
  // point, and the closing line is still drawn.
  Hover_Polygon_Callback(100, 200, 100, 200, nullptr);
  const std::vector<Px_Call> fills = Px_Calls_Named("pxFill");
  ASSERT_EQ(fills.size(), 1u);
  // args: n, then x0, y0, x1, y1, ...
  const std::vector<double> expected = {3, 100, 200, 110, 200, 110, 210};
  EXPECT_EQ(fills[0].args, expected);
  EXPECT_EQ(Px_Calls_Named("pxLine").size(), 1u);
}

}  // namespace
