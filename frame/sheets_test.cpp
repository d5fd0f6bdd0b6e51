#include "frame/sheets.h"

#include <gtest/gtest.h>

#include <string>

#include "bexalib/framelink.h"
#include "frame/framestate.h"
#include "frame/loadlink.h"
#include "frame/mainwin.h"
#include "bexalib/scales.h"
#include "resview/outkeys.h"
#include "resview/outpanel.h"
#include "resview/testing/outsel_testing.h"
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
  Install_Frame_Load_Link();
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

// The popup's button hands over to the beam system's command, which runs the
// sheet through the frame's link and, after a change, marks the model
// changed (results and system stale) and asks for a redraw of everything.
int g_sheet_runs = 0;
int g_model_bits = 0;
int g_redraw_part = 99;
TEST(CommandPopups, GlobalOptionsGoThroughTheBeamSystemsCommand) {
  NPIXEL_X = 900;
  NPIXEL_Y = 600;
  Set_Prop_Sheet_Screen_Base(1, 1, NPIXEL_X - 8, NPIXEL_Y - 8);
  g_sheet_runs = g_model_bits = 0;
  g_redraw_part = 99;
  Frame_Link link{};
  link.global_options = [] { return ++g_sheet_runs; };
  link.set_model_state = [](int bits) { g_model_bits |= bits; };
  link.request_redraw = [](int part) { g_redraw_part = part; };
  Set_Frame_Link(&link);
  EXPECT_EQ(Run_Popup(0, 111, 42, "click #1\n"), 0);
  EXPECT_EQ(g_sheet_runs, 1);
  EXPECT_EQ(g_model_bits, kModelResultsStale | kModelSystemChanged);
  EXPECT_EQ(g_redraw_part, kRedrawAll);
}

// The item states of the medium's row "System" (the first), as 0/1 digits.
std::string Selection(int medium) {
  std::string s;
  for (const SelectionItemState& st : outputSelection(medium)->rows.front()->states) s += st.state ? '1' : '0';
  return s;
}

// The shipped selection with the program's defaults: everything on.
struct Shipped_Selection {
  Shipped_Selection() {
    Load_Output_Selection();
    readSelectionFiles(1);
  }
  ~Shipped_Selection() { Unload_Output_Selection(); }
  std::string dir = resview_testing::Shipped_Selection_Dir();
  testing_files::EnvGuard path{"VUK_CUROB_PROGRAMPATH", dir.c_str()};
  testing_files::EnvGuard number{"VUK_CUROB_APPNUMBER", "0"};
};

TEST(DisplayOptionSheets, CancelRestoresEverySwitchAndTheScales) {
  NPIXEL_X = 900;
  NPIXEL_Y = 600;
  Set_Prop_Sheet_Screen_Base(1, 1, NPIXEL_X - 8, NPIXEL_Y - 8);
  Shipped_Selection shipped;
  const std::string all = Selection(kOutputMediumScreen);
  ASSERT_EQ(all.size(), 22u) << "the row System: chapters 1001-1011, 1101-1103, 1201-1208";
  ASSERT_EQ(all.find('0'), std::string::npos);
  Main_Win().redraw = 0;
  // Items 1002 (second) and 1004 (fourth) of the row "System" off.
  const char* clicks =
      "sheet \"Darstellungsoptionen (Bildschirm)\"\n"
      "click \"System\"\n"
      "check \"Bemessungsvorgaben\" off\n"
      "check \"Lager\" off\n"
      "check \"Lager\" on\n"
      "check \"Querschnitte\" off\n"
      "click \"mehr\"\n"
      "sheet \"Skalierungen\"\n"
      "slide #1 to 1.5\n"
      "click OK\n"
      "click %s\n";
  char script[512];
  std::snprintf(script, sizeof script, clicks, "\"abbrechen\"");
  Start_Script(script);
  EXPECT_EQ(Screen_Display_Options_Sheet(), 0);
  Finish_Script();
  EXPECT_EQ(Selection(kOutputMediumScreen), all);
  EXPECT_EQ(Current_Display_Scales()->scale[1], 1.0) << "the copy is dropped";
  EXPECT_EQ(Main_Win().redraw, 0) << "nothing redrawn";
  EXPECT_EQ(Frame().module_data_changed, 0);

  std::snprintf(script, sizeof script, clicks, "OK");
  Start_Script(script);
  EXPECT_EQ(Screen_Display_Options_Sheet(), kRedrawSystemBit | kRedrawResultBit);
  Finish_Script();
  EXPECT_EQ(Selection(kOutputMediumScreen), "1010111111111111111111");
  EXPECT_EQ(Current_Display_Scales()->scale[1], 1.5);
  EXPECT_EQ(Frame().module_data_changed, 1);
  EXPECT_EQ(Selection(kOutputMediumPrinter), all) << "each medium has its own selection";

  // The printer's sheet: the same panel for printing; cancel, then OK
  // after a visit to "SPEICHERN / LADEN".
  Frame().module_data_changed = 0;
  Start_Script("sheet \"Darstellungsoptionen (Drucker)\"\nclick \"System\"\n"
               "check \"Lager\" off\nclick \"abbrechen\"\n");
  EXPECT_EQ(Printer_Display_Options_Sheet(), 0);
  Finish_Script();
  EXPECT_EQ(Selection(kOutputMediumPrinter), all);
  EXPECT_EQ(Frame().module_data_changed, 0);
  Start_Script("click \"System\"\ncheck \"Lager\" off\nclick \"kopieren\"\n"
               "sheet \"SPEICHERN / LADEN\"\nclick \"abbrechen\"\n"
               "expect value \"Lager\" off\nclick OK\n");
  EXPECT_EQ(Printer_Display_Options_Sheet(), 1);
  Finish_Script();
  EXPECT_EQ(Selection(kOutputMediumPrinter), "1111011111111111111111");
  EXPECT_EQ(Frame().module_data_changed, 1);
  EXPECT_EQ(PS_Sheet_Count(), 0);
}

}  // namespace
