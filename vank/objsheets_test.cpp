/*
 * Plays scripted input against both command sheets and checks button activity, results and the
 * kept cursor place. The fixture sets up the property sheets on a screen of fixed size. While a
 * sheet waits, Record_Buttons copies its buttons into g_seen, because they are gone by the time
 * the test can check them. Run plays one script and confirms that the sheet was closed.
 */
#include "vank/objsheets.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "bexalib/activies.h"
#include "bexalib/framelink.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"

namespace objsheets_test {

// The activity of every button of the sheet as it waited, by comment.
std::map<std::string, int> g_seen;
bool g_cursor_at_wait = false;
int g_cursor[2] = {};
void Record_Buttons() {
  // g_seen is empty only until the first recording after a clear, so the cursor is read once, as
  // the sheet starts waiting, and later movements do not overwrite it.
  if (g_cursor_at_wait && g_seen.empty()) msStat(&g_cursor[0], &g_cursor[1]);
  for (const PS_Control_Info& c : PS_Sheet_Controls(PS_Top_Sheet()))
    if (c.kind == PS_BUTTON) g_seen[c.label] = c.activity;
}

class ObjectSheets : public ::testing::Test {
 protected:
  void SetUp() override {
    Init_Prop_Sheets();
    NPIXEL_X = 900;
    NPIXEL_Y = 600;
    Set_Prop_Sheet_Screen_Base(1, 1, NPIXEL_X - 8, NPIXEL_Y - 8);
    g_seen.clear();
    Set_CallSometimesFunc_to_PS(Record_Buttons);
  }
  void TearDown() override {
    // The hook goes first, so that it is not called while the sheets are being taken down.
    Set_CallSometimesFunc_to_PS(nullptr);
    Stop_Script();
    Exit_Prop_Sheets();
  }
  int Run(bool create, const std::string& script) {
    Start_Script(script, "objekte");
    const int r = create ? Create_Objects_Sheet(44, 5, 75, 34, 37, 42) : Edit_Selection_Sheet(81, 5, 112, 34, 74, 42);
    while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
    Finish_Script();
    EXPECT_EQ(PS_Sheet_Count(), 0) << "the sheet is gone";
    return r;
  }
};

TEST_F(ObjectSheets, NothingSelectedLeavesDeselectAndDelete) {
  *Selection_Counters() = Selection_Counts{};
  // The sheet covers about 74 to 370 by 42 to 101, so a click at 600, 400 lies beside it and
  // chooses nothing.
  EXPECT_EQ(Run(false, "expect text \"AUSGEWÄHLTE OBJEKTE BEARBEITEN\"\nmouse 600 400 click\n"), 0);
  ASSERT_EQ(g_seen.size(), 7u);
  for (const auto& [label, activity] : g_seen) {
    const bool always = label == "Objekte\nabwählen" || label == "Objekte\nlöschen";
    EXPECT_EQ(activity, always ? 1 : -1) << label;
  }
  // A selected single load frees its button only.
  g_seen.clear();
  // The map was cleared before, so the activities checked below come from this second run.
  Selection_Counters()->single_loads = 1;
  Run(false, "mouse 600 400 click\n");
  EXPECT_EQ(g_seen["Einzellasten\nbearbeiten"], 1);
  EXPECT_EQ(g_seen["Abschnitte\nbearbeiten"], -1);
  *Selection_Counters() = Selection_Counts{};
}

TEST_F(ObjectSheets, DeclinedDeleteKeepsTheSelectionAndTheCursorPlaceIsKept) {
  Selection_Counters()->line_loads = 2;
  // Button 6 is the delete command; the second script line answers its question.
  Run(false, "click #6\nanswer no\n");
  EXPECT_EQ(Selection_Counters()->line_loads, 2) << "no delete after no";
  // The cursor is put where it was inside the sheet when it closed.
  Run(false, "mouse sheet 4 9 click\n");
  // Recording is switched on only for this run, which must find the cursor where the run before
  // left it.
  g_cursor_at_wait = true;
  g_seen.clear();
  Run(false, "mouse 600 400 click\n");
  g_cursor_at_wait = false;
  // The place is kept relative to the sheet's corner at 74, 42, so 4, 9 inside it becomes 78, 51
  // on the screen.
  EXPECT_EQ(g_cursor[0], 74 + 4);
  EXPECT_EQ(g_cursor[1], 42 + 9);
  *Selection_Counters() = Selection_Counts{};
}

int g_dialogs = 0, g_redraws = 0;

TEST_F(ObjectSheets, CancelledLineLoadCreatesNothingAndAsksNoRedraw) {
  Frame_Link link{};
  // A result of 0 from the dialog means cancelled; the sheet must then report 1 and ask for no
  // redraw.
  link.edit_linienlast = [](Linienlast*, int) {
    ++g_dialogs;
    return 0;  // cancelled
  };
  link.request_redraw = [](int) { ++g_redraws; };
  Set_Frame_Link(&link);
  EXPECT_EQ(Run(true, "expect text \"ERZEUGEN\"\nclick #1\n"), 1);
  EXPECT_EQ(g_dialogs, 1);
  EXPECT_EQ(g_redraws, 0);
  EXPECT_EQ(Run(true, "mouse 600 400 click\n"), 1) << "a click beside the buttons";
  // Still 1 from the first run, so the click outside opened no dialog.
  EXPECT_EQ(g_dialogs, 1);
  // The link is a local variable, so the pointer to it has to be withdrawn before the test
  // returns.
  Set_Frame_Link(nullptr);
}

}  // namespace objsheets_test
