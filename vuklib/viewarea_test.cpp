/*
 * Checks how view areas are given out, sized, scrolled and deleted on a property sheet. The slot
 * tests start without an area and look at the record behind a slot; the scrolling tests share an
 * area with 200 x 100 visible pixels and 1000 x 500 of content. A scroll position is held twice,
 * in the area's record and in the sheet, and some tests set just the sheet's one to act as the
 * user. Times are compared exactly, which needs a clock that moves only with the pauses.
 */
#include "vuklib/viewarea.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/propsheet.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"
#include "vuklib/viewarea_items.h"
#include "vuklib/viewarea_test_sheet.h"

namespace viewarea_test {

using viewarea_testing::SheetTest;

// Adds no area of its own, so the first one a test creates gets slot 0.
class ViewAreaSlots : public SheetTest {};

TEST_F(ViewAreaSlots, TwentyFirstAreaIsRefusedAndADeletedSlotIsReused) {
  // Slots are given out from 0 upwards; with 20 in use the next request gives -1 and prints the
  // message.
  for (int i = 0; i < kViewAreaSlots; ++i)
    ASSERT_EQ(Add_Scrollable_View_Area(120, 100, 300, 200, 0, 0), i);
  testing::internal::CaptureStdout();
  EXPECT_EQ(Add_Scrollable_View_Area(120, 100, 300, 200, 0, 0), -1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "maximale Anzahl Scrollable_View_Areas erreicht\n");
  // Slot 7 is now the one free slot, so the next area must land there, and the table is full
  // again.
  View_Area_Delete(7);
  EXPECT_EQ(View_Area_Record(7), nullptr);
  EXPECT_EQ(Add_Scrollable_View_Area(120, 100, 300, 200, 1, 1), 7);
  testing::internal::CaptureStdout();
  EXPECT_EQ(View_Area_Reserve(), -1) << "reserving counts against the same 20";
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "maximale Anzahl Scrollable_View_Areas erreicht\n");
}

TEST_F(ViewAreaSlots, SlidersTakeSeventeenPixelsOffTheirSide) {
  struct Case {
    const char* name;
    int hslider, vslider;
    int width, height;  // of the rectangle 120,100 - 420,300 (300 x 200)
  } cases[] = {
      {"none", 0, 0, 300, 200},
      {"vertical", 0, 1, 283, 200},
      {"horizontal", 1, 0, 300, 183},
      {"both", 1, 1, 283, 183},
  };
  // Each slider takes 17 pixels off one side: a vertical one leaves 283 of the 300 across, a
  // horizontal one 183 of the 200 down.
  for (const Case& c : cases) {
    const int slot = Add_Scrollable_View_Area(120, 100, 420, 300, c.hslider, c.vslider);
    ASSERT_GE(slot, 0) << c.name;
    int32_t w = -1, h = -1;
    View_Area_Get_Size(slot, &w, &h);
    EXPECT_EQ(w, c.width) << c.name;
    EXPECT_EQ(h, c.height) << c.name;
    const View_Area* a = View_Area_Record(slot);
    EXPECT_EQ(a->vslider != 0, c.vslider != 0) << c.name;
    EXPECT_EQ(a->hslider != 0, c.hslider != 0) << c.name;
    EXPECT_EQ(a->frame, 1) << c.name;
    EXPECT_EQ(a->active, 1) << c.name;
    View_Area_Delete(slot);
  }
}

TEST_F(ViewAreaSlots, InvalidAndFreeSlotsAreLeftAlone) {
  const int used = Add_Scrollable_View_Area(120, 100, 420, 300, 1, 1);
  View_Area_Delete(used);  // now free
  // -1, 20 and 99 lie outside 0 to 19; used is in range but has no area, which is a separate
  // condition.
  for (int slot : {-1, 20, 99, used}) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(View_Area_Get_Colour(slot), -1);
    int32_t w = 11, h = 12;
    View_Area_Get_Size(slot, &w, &h);
    View_Area_Get_Extent(slot, &w, &h);
    View_Area_Get_Origin(slot, &w, &h);
    View_Area_Inquire(slot, &w, &h);
    double fx = 0.25, fy = 0.75;
    View_Area_Get_Scroll_Fraction(slot, &fx, &fy);
    EXPECT_EQ(w, 11);
    EXPECT_EQ(h, 12);
    EXPECT_EQ(fx, 0.25);
    EXPECT_EQ(fy, 0.75);
    int32_t dx = 5, dy = 6;
    View_Area_Scroll_By(slot, &dx, &dy);
    EXPECT_EQ(dx, 5);
    EXPECT_EQ(dy, 6);
    EXPECT_EQ(View_Area_Refresh(slot), 0);
    View_Area_Set_Colour(slot, 3);
    View_Area_Clear(slot);
    View_Area_Delete(slot);
    View_Area_Add_Text(slot, 10, 10, "x", 4096, 0, 0);
  }
}

TEST_F(ViewAreaSlots, ReservedSlotIsInUseButInactiveUntilDefined) {
  const int slot = View_Area_Reserve();
  ASSERT_EQ(slot, 0);
  // The pointer is kept across View_Area_Define_Reserved, which fills in the same record, so the
  // checks below see its new values.
  const View_Area* a = View_Area_Record(slot);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->handle, kViewAreaReserved);
  EXPECT_EQ(a->active, 0);
  EXPECT_EQ(View_Area_Refresh(slot), 0) << "nothing on the sheet yet";
  EXPECT_EQ(Add_Scrollable_View_Area(120, 100, 420, 300, 0, 0), 1) << "the reserved slot is taken";
  View_Area_Define_Reserved(slot, 120, 320, 420, 520, 1, 0);
  EXPECT_NE(a->handle, kViewAreaReserved);
  EXPECT_GE(a->handle, 0);
  EXPECT_EQ(a->active, 1);
  // The horizontal slider stands below the area, so the lower edge moves up by 17.
  EXPECT_EQ(a->y2, 520 - 17);
  const int handle = a->handle;
  View_Area_Define_Reserved(slot, 0, 0, 10, 10, 0, 0);
  EXPECT_EQ(a->handle, handle) << "a defined slot is not defined again";
  EXPECT_EQ(a->x1, 120);
}

// An area of 200 x 100 visible pixels with both sliders and content of
// 1000 x 500 (a frame item reaches exactly its corner).
class ScrollingArea : public SheetTest {
 protected:
  // 217 and 117 are the visible 200 x 100 plus 17 for each slider. The frame is added before the
  // refresh, so that the refresh already finds the content's full extent.
  void SetUp() override {
    SheetTest::SetUp();
    slot = Add_Scrollable_View_Area(120, 100, 120 + 217, 100 + 117, 1, 1);
    View_Area_Add_Frame(slot, 0, 0, 1000, 500, 1);
    View_Area_Refresh(slot);
  }
  int slot = -1;
};

TEST_F(ScrollingArea, ScrollToMovesOnlyAxesWithASliderAndANonNegativeFraction) {
  struct Case {
    const char* name;
    int hslider, vslider;
    double fx, fy;
    int x, y;  // ranges 800 and 400
  } cases[] = {
      {"x only", 1, 1, 0.5, -1.0, 400, 0},
      {"y only", 1, 1, -0.5, 0.25, 0, 100},
      {"no horizontal slider", 0, 1, 0.5, -1.0, 0, 0},
      {"beyond 1 is the end", 1, 1, 7.0, 1.5, 800, 400},
      {"truncated", 1, 1, 0.3333, 0.0, 266, 0},
  };
  // Ranges are extent less visible size: 1000 - 200 = 800 and 500 - 100 = 400. A fraction of
  // 0.3333 gives 266.64, stored as 266; 1.5 is held at the end, and a negative one leaves its axis
  // where it is.
  for (const Case& c : cases) {
    // The rectangle grows by 17 for each slider a case has, so the visible part stays 200 x 100
    // and the ranges hold for each row.
    const int s = Add_Scrollable_View_Area(120, 300, 120 + 200 + 17 * c.vslider,
                                           300 + 100 + 17 * c.hslider, c.hslider, c.vslider);
    View_Area_Add_Frame(s, 0, 0, 1000, 500, 1);
    View_Area_Scroll_To(s, c.fx, c.fy);
    const View_Area* a = View_Area_Record(s);
    EXPECT_EQ(a->scroll_x, c.x) << c.name;
    EXPECT_EQ(a->scroll_y, c.y) << c.name;
    View_Area_Delete(s);
  }
}

TEST_F(ScrollingArea, FractionsReadBackTheStoredPosition) {
  View_Area_Scroll_To(slot, 0.5, 0.25);
  double fx = -1, fy = -1;
  View_Area_Get_Scroll_Fraction(slot, &fx, &fy);
  EXPECT_DOUBLE_EQ(fx, 0.5);   // 400 / 800
  EXPECT_DOUBLE_EQ(fy, 0.25);  // 100 / 400
}

TEST_F(ScrollingArea, ScrollByReturnsTheDeltaReallyApplied) {
  struct Case {
    const char* name;
    int start_x, start_y;
    int dx, dy;
    int applied_x, applied_y;
    int end_x, end_y;
  } cases[] = {
      {"inside", 100, 100, 50, -30, 50, -30, 150, 70},
      {"past the end", 700, 350, 500, 500, 100, 50, 800, 400},
      {"past the start", 30, 20, -100, -100, -30, -20, 0, 0},
  };
  for (const Case& c : cases) {
    // Moves only the sheet's position, not the record's, so View_Area_Scroll_By has to start from
    // the sheet: 700 + 500 is held at 800 and gives an applied delta of 100.
    Set_Scrollable_Area_PS(View_Area_Record(slot)->handle, c.start_x, c.start_y);
    int32_t dx = c.dx, dy = c.dy;
    View_Area_Scroll_By(slot, &dx, &dy);
    EXPECT_EQ(dx, c.applied_x) << c.name;
    EXPECT_EQ(dy, c.applied_y) << c.name;
    EXPECT_EQ(View_Area_Record(slot)->scroll_x, c.end_x) << c.name;
    EXPECT_EQ(View_Area_Record(slot)->scroll_y, c.end_y) << c.name;
  }
}

TEST_F(ScrollingArea, ClearKeepsTheUsersPositionAndANewAreaStartsAtTheOrigin) {
  const int handle = View_Area_Record(slot)->handle;
  Set_Scrollable_Area_PS(handle, 300, 150);  // the user scrolled
  // Drops the items and the extent but not the position, so a list rebuilt afterwards shows the
  // same part as before.
  View_Area_Clear(slot);
  EXPECT_EQ(View_Area_Record(slot)->first_item, nullptr);
  int32_t w = -1, h = -1;
  View_Area_Get_Extent(slot, &w, &h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  View_Area_Add_Frame(slot, 0, 0, 1000, 500, 1);
  View_Area_Refresh(slot);
  int32_t x = -1, y = -1;
  View_Area_Inquire(slot, &x, &y);
  EXPECT_EQ(x, 300);
  EXPECT_EQ(y, 150);

  View_Area_Delete(slot);
  // The same slot is used again, and the new area must not take over 300, 150 from the deleted
  // one.
  const int again = Add_Scrollable_View_Area(120, 100, 337, 217, 1, 1);
  EXPECT_EQ(again, slot);
  View_Area_Add_Frame(again, 0, 0, 1000, 500, 1);
  View_Area_Refresh(again);
  View_Area_Inquire(again, &x, &y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}

TEST_F(ScrollingArea, RefreshSwitchesEachSliderByItsAxis) {
  struct Case {
    const char* name;
    int width, height;  // content
    int vertical, horizontal;
  } cases[] = {
      {"larger both ways", 1000, 500, 1, 1},
      {"wider only", 1000, 100, -1, 1},
      {"fits exactly", 200, 100, -1, -1},
  };
  // 1 is an active slider and -1 one switched off. Content exactly as large as the view, 200 x
  // 100, needs no scrolling, so equality switches both off.
  for (const Case& c : cases) {
    View_Area_Clear(slot);
    View_Area_Add_Frame(slot, 0, 0, c.width, c.height, 1);
    View_Area_Refresh(slot);
    const View_Area* a = View_Area_Record(slot);
    EXPECT_EQ(ActivState_of_Button_PS(a->vslider), c.vertical) << c.name;
    EXPECT_EQ(ActivState_of_Button_PS(a->hslider), c.horizontal) << c.name;
  }
}

TEST_F(ScrollingArea, ScrollIntoViewDoesNothingForAVisibleRectangle) {
  // A scroll pauses between its steps, so a clock that has not moved shows that none was started.
  const int64_t start = VUK_Clock_Ms();
  View_Area_Scroll_Into_View(slot, 10, 10, 100, 50);
  EXPECT_EQ(VUK_Clock_Ms(), start) << "no pause";
  EXPECT_EQ(View_Area_Record(slot)->scroll_x, 0);
}

TEST_F(ScrollingArea, ScrollIntoViewMovesInTenStepsOfThirtyMilliseconds) {
  struct Case {
    const char* name;
    int x1, y1, x2, y2;
    int end_x, end_y;
  } cases[] = {
      // Right of the view, fits: L = R - W = 600 - 200; below: T = B - H = 320 - 100.
      {"right and below", 500, 300, 600, 320, 400, 220},
      // Wider than the view: L stays the left edge.
      {"wide", 500, 0, 900, 50, 500, 0},
      // Past the content's end: clamped to extent - visible.
      {"at the far corner", 950, 480, 1200, 900, 800, 400},
  };
  for (const Case& c : cases) {
    Set_Scrollable_Area_PS(View_Area_Record(slot)->handle, 0, 0);
    View_Area_Record(slot)->scroll_x = View_Area_Record(slot)->scroll_y = 0;
    const int64_t start = VUK_Clock_Ms();
    View_Area_Scroll_Into_View(slot, c.x1, c.y1, c.x2, c.y2);
    // Ten steps of 30 ms, whatever the distance. In the corner case the rectangle is larger than
    // the view both ways, so its left and top edges, 950 and 480, are the targets, held at 800 and
    // 400.
    EXPECT_EQ(VUK_Clock_Ms() - start, 300) << c.name;
    int32_t x = -1, y = -1;
    View_Area_Inquire(slot, &x, &y);
    EXPECT_EQ(x, c.end_x) << c.name;
    EXPECT_EQ(y, c.end_y) << c.name;
  }
}

TEST_F(ViewAreaSlots, ShortKeysComeFromTheUserStringsOnce) {
  // The guards have to stand before the first area is added, as the strings are read then.
  testing_files::EnvGuard brk("UseSheetBreakShortKey", "1");
  testing_files::EnvGuard ok("UseSheetOkShortKey", "abc");
  testing_files::EnvGuard help("UseSheetHelpShortKey", nullptr);
  testing_files::EnvGuard jump("UseSheetJumpShortKey", "0");
  EXPECT_EQ(View_Area_Any_Short_Key(), 0) << "not read before the first area";
  Add_Scrollable_View_Area(120, 100, 420, 300, 0, 0);
  const View_Area_Short_Keys& k = View_Area_Short_Keys_In_Use();
  EXPECT_EQ(k.break_key, 1);
  EXPECT_EQ(k.ok_key, 0) << "not a number";
  EXPECT_EQ(k.help_key, 0) << "absent";
  EXPECT_EQ(k.jump_key, 0);
  EXPECT_EQ(View_Area_Any_Short_Key(), 1);
  // Set after the reading, so it has no effect and help_key stays 0.
  testing_files::EnvGuard help_later("UseSheetHelpShortKey", "1");
  Add_Scrollable_View_Area(120, 100, 420, 300, 0, 0);
  EXPECT_EQ(View_Area_Short_Keys_In_Use().help_key, 0) << "read once per process";
}

TEST_F(ViewAreaSlots, SettingsAreStored) {
  const int slot = Add_Scrollable_View_Area(120, 100, 420, 300, 1, 1);
  const View_Area* a = View_Area_Record(slot);
  EXPECT_EQ(View_Area_Get_Colour(slot), a->background);
  View_Area_Set_Colour(slot, 5);
  EXPECT_EQ(View_Area_Get_Colour(slot), 5);
  View_Area_Set_Activity(slot, 0);
  EXPECT_EQ(a->active, 0);
  EXPECT_EQ(ActivState_of_Button_PS(a->handle), 0);
  EXPECT_EQ(ActivState_of_Button_PS(a->vslider), 0);
  View_Area_Set_Activity(slot, 1);
  EXPECT_EQ(ActivState_of_Button_PS(a->handle), 1);
  int32_t stop = 0, target = 0;
  // Flag and break target are kept as addresses, so the variables must outlive their use by the
  // area.
  View_Area_Set_Stop_Flag(slot, &stop);
  View_Area_Set_Break_Key_Result(slot, 7, &target);
  View_Area_Set_Hover_Region(slot, 1, 2, 3, 4);
  EXPECT_EQ(a->stop_flag, &stop);
  EXPECT_EQ(a->break_value, 7);
  EXPECT_EQ(a->break_target, &target);
  EXPECT_EQ(a->hover_flag, 1);
  EXPECT_EQ(a->hover_y2, 4);
  int32_t x = 0, y = 0;
  View_Area_Get_Origin(slot, &x, &y);
  EXPECT_EQ(x, 120);  // no displacement headless
  EXPECT_EQ(y, 100);
  // The rectangle is taken as given: 330 - 130 = 200 stays 200 although the area has both sliders,
  // where adding it anew would leave 183.
  View_Area_Reshape(slot, 130, 110, 330, 210);
  View_Area_Get_Size(slot, &x, &y);
  EXPECT_EQ(x, 200) << "no slider reduction on reshape";
  EXPECT_EQ(y, 100);
}

}  // namespace
