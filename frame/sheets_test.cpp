#include "frame/sheets.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/framestate.h"
#include "frame/mainwin.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"

namespace sheets_test {

// The popup run by the script; the sheets left open afterwards.
int Run_Popup(int which, int x, int y, const std::string& script) {
  Start_Script(script);
  const int result = which == 0 ? Globales_Popup(7, 5, 38, 34, x, y) : Sonstiges_Popup(118, 5, 149, 34, x, y);
  Finish_Script();
  EXPECT_EQ(result, 1);
  return PS_Sheet_Count();
}

TEST(CommandPopups, ClickOutsideClosesAndTheCursorOffsetIsKept) {
  NPIXEL_X = 900;
  NPIXEL_Y = 600;
  Set_Prop_Sheet_Screen_Base(1, 1, NPIXEL_X - 8, NPIXEL_Y - 8);
  int dx, dy;
  Popup_Cursor_Offset(0, &dx, &dy);
  EXPECT_EQ(dx, 22);
  EXPECT_EQ(dy, 38);
  Frame().stale = 0;
  // The popup stands from (1, 42) (moved inside the screen base) to (92, 105).
  EXPECT_EQ(Run_Popup(0, 0, 42, "expect text \"GLOBALES\"\nmouse 300 300 click\n"), 0);
  Popup_Cursor_Offset(0, &dx, &dy);
  EXPECT_EQ(dx, 299) << "taken from the moved corner, also outside the popup";
  EXPECT_EQ(dy, 258);
  EXPECT_EQ(Frame().stale, 0) << "no follow-up";
  Popup_Cursor_Offset(1, &dx, &dy);
  EXPECT_EQ(dx, 22) << "each popup keeps its own";

  // Near the right edge the popup is moved in: its corner at 892 - 91.
  EXPECT_EQ(Run_Popup(1, 880, 42, "expect text \"SONSTIGES\"\nmouse 811 62 click\n"), 0);
  Popup_Cursor_Offset(1, &dx, &dy);
  EXPECT_EQ(dx, 10);
  EXPECT_EQ(dy, 20);
  // The button leads to the follow-up and closes the popup as well; the
  // follow-up cancelled leaves the results as they were.
  EXPECT_EQ(Run_Popup(0, 111, 42, "click #1\nsheet \"globale Optionen\"\nclick \"Abbrechen\"\n"), 0);
  EXPECT_EQ(Frame().stale, 0);
  // After OK the results and the system are stale.
  EXPECT_EQ(Run_Popup(0, 111, 42, "click #1\nclick OK\n"), 0);
  EXPECT_EQ(Frame().stale, kStale_Results | kStale_System);
}

}  // namespace
