/*
 * Checks four kinds of output through what they leave on a simulated screen: message list windows,
 * lines drawn with text codes, the progress window and the wait box. The message window tests fill
 * a list and show it while a script plays the user, then compare the answer and the recorded
 * window size. The line writer tests draw into a view area and read its items back. The progress
 * and wait box tests call the functions directly and search the screen for texts.
 */
#include "vuklib/msgwindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "itools/message.h"
#include "platform/canvas.h"
#include "platform/canvas_mouse.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/vukmsg.h"
#include "vuklib/deskservices.h"
#include "vuklib/form.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"
#include "vuklib/viewarea_test_sheet.h"

namespace msgwindow_test {

using viewarea_testing::SheetTest;

// The byte that introduces a code inside a text; the letter after it says which code. The cast is
// needed because 0xCE does not fit a signed char.
const char kCode = static_cast<char>(0xCE);

class MessageWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Init_Prop_Sheets();
    Message_Window_Init();
  }
  void TearDown() override {
    Stop_Script();
    Exit_Prop_Sheets();
  }
  // A list of n texts, the first one w characters wide.
  int Make_List(int n, int w = 10) {
    const int list = Open_Message_List();
    Set_Message_List_Title(list, "Hinweise");
    // Each text is a three-digit number, a space and w times x, so Make_List(30) ends with "029
    // xxxxxxxxxx". With n = 0 the list is open but empty.
    for (int i = 0; i < n; ++i) Collect_Message("%03d %s", i, std::string(w, 'x').c_str());
    return list;
  }
  // The script has to be started before show runs, because show waits for the clicks the script
  // supplies. Events still queued afterwards are taken out before the script is finished, so they
  // do not reach the next window.
  void Run_Script(const char* script, const std::function<void()>& show) {
    Start_Script(script, "message window");
    show();
    while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
    Finish_Script();
  }
};

TEST_F(MessageWindowTest, WindowHeightFollowsTheTextsAndTheTickBox) {
  Make_List(30);
  int width = 0, height = 0, slider = 0;
  Run_Script("sheet \"Hinweise\"\nexpect text \"029 xxxxxxxxxx\"\nclick \"bestätigen\"\n",
             [] { Show_Message_List(4); });
  // Read after the window call has returned: the size asked for is that of the window shown last.
  Message_Window_Size(&width, &height, &slider);
  // 16 for each text plus 50 for the rest: 30 texts give 530. The tick box further down adds 20,
  // which makes 550.
  EXPECT_EQ(height, 16 * 30 + 50);
  EXPECT_EQ(slider, 0);
  EXPECT_EQ(Get_Message_Channel(), 4) << "mode 4 stays the channel";

  // Starts at -1, which is neither of the two answers, so a call that sets nothing cannot pass.
  int answer = -1;
  Run_Script("check \"Diesen Hinweis nicht nochmal anzeigen\" on\nclick \"bestätigen\"\n",
             [&] { answer = Show_Hint_List(); });
  Message_Window_Size(&width, &height, &slider);
  EXPECT_EQ(height, 16 * 30 + 70);
  EXPECT_EQ(answer, 0) << "ticked: not again";

  Run_Script("click \"bestätigen\"\n", [&] { answer = Show_Hint_List(); });
  EXPECT_EQ(answer, 1) << "not ticked: show again";

  // The two functions answer in opposite senses: a tick gives 0 from Show_Hint_List and 1 here.
  // The tick counts even though the window is left with "abbrechen".
  Run_Script("check \"Nur einmal\" on\nclick \"abbrechen\"\n",
             [&] { answer = Show_Message_List_Option("Nur einmal"); });
  EXPECT_EQ(answer, 1);
  Message_Window_Size(&width, &height, &slider);
  EXPECT_EQ(width, 245) << "narrow texts still leave room for the tick box";
  Run_Script("click \"abbrechen\"\n", [&] { answer = Show_Message_List_Option("Nur einmal"); });
  EXPECT_EQ(answer, 0);
}

TEST_F(MessageWindowTest, NothingIsShownWhenMessagesAreOffOrTheListIsClosed) {
  // Without a script any wait would fail, so nothing may be shown.
  Make_List(3);
  Messages_Off();
  // The answers with nothing shown equal those of a window left without a tick: 1 for the hint, 0
  // for the option.
  EXPECT_EQ(Show_Hint_List(), 1);
  EXPECT_EQ(Show_Message_List_Option("x"), 0);
  // Messages go on again before the list is closed, so that the closed list is the only reason
  // left for showing nothing.
  Messages_On();
  Close_Message_List(Current_Message_List());
  EXPECT_EQ(Show_Hint_List(), 1);
  EXPECT_EQ(Show_Message_List_Option("x"), 0);
  EXPECT_EQ(PS_Sheet_Count(), 0);
}

TEST_F(MessageWindowTest, WideTextsLimitTheWidthAndAddASlider) {
  struct Case {
    const char* name;
    int texts;
    int chars;
    bool cut;
  } cases[] = {
      {"narrow", 2, 10, false}, {"wider than 760 px", 2, 200, true}, {"empty", 0, 0, false}};
  for (const Case& c : cases) {
    const int list = Make_List(c.texts, c.chars);
    Run_Script("click \"abbrechen\"\n", [] { Show_Message_List(4); });
    int width = 0, height = 0, slider = 0;
    Message_Window_Size(&width, &height, &slider);
    const std::string first = c.texts ? "000 " + std::string(c.chars, 'x') : "";
    // Text width plus 40, at most 800, so a text may take 760 before it is cut and the slider
    // appears. The empty list has no text to measure and is left with the bare 40.
    const int expected = c.texts ? std::min(Form_Text_Width(first.c_str(), 4096) + 40, 800) : 40;
    EXPECT_EQ(width, expected) << c.name;
    EXPECT_EQ(slider, c.cut ? 1 : 0) << c.name;
    // Every case opens its own list, so it is closed before the next one is made.
    Close_Message_List(list);
  }
}

TEST_F(MessageWindowTest, LookOfTheWindow) {
  const int list = Make_List(0);
  Collect_Message("^bBerechnung abgeschlossen");
  // Each %c takes one kCode, so the text holds the code byte followed by b on both sides of 12.50
  // m. In the red line below, the colour number comes directly after the letter c.
  Collect_Message("Pfahllänge: %cb12.50 m%cb", kCode, kCode);
  Collect_Message("^2");
  Collect_Message("%cc%d Ausnutzung 1.07 > 1%cc !", kCode, RED_CI, kCode);
  Collect_Message("Ein ^b im Text bleibt stehen");
  // There is no expectation on the look itself; the script takes the snapshot while the window is
  // open and then closes it.
  Run_Script("snapshot \"meldungsfenster\"\nclick \"abbrechen\"\n", [] { Show_Hint_List(); });
  Close_Message_List(list);
}

// --- The line writer --------------------------------------------------------------

class LineWriterTest : public SheetTest {
 protected:
  void SetUp() override {
    // The base class sets up first, since the view area is added on what it prepares. Form_Begin
    // then directs the lines to that area, where Texts looks for them.
    SheetTest::SetUp();
    Message_Window_Init();
    slot = Add_Scrollable_View_Area(120, 100, 520, 400, 0, 0);
    Form_Begin(slot);
  }
  // Walks the item list of the area in its order and keeps the texts only. The pointers are the
  // area's own items, not copies.
  std::vector<View_Area_Item*> Texts() {
    std::vector<View_Area_Item*> out;
    for (View_Area_Item* it = View_Area_Record(slot)->first_item; it; it = it->next)
      if (it->kind == kVaText) out.push_back(it);
    return out;
  }
  int slot = -1;
};

TEST_F(LineWriterTest, ChannelFourLinesFollowTheirCaretCodes) {
  Set_Message_Channel(4);
  // A caret code counts only at the start of a line and is not drawn; "^b" within a text stays as
  // it is. The line end after "eins" is dropped as well.
  Tool_Message("^beins\n");
  Tool_Message("^2zwei");
  Tool_Message("drei ^b vier");
  // Put back before the checks, because a failing ASSERT leaves the test at once.
  Set_Message_Channel(0);
  const std::vector<View_Area_Item*> t = Texts();
  ASSERT_EQ(t.size(), 3u);
  // The y values show the line steps: a normal line moves on by 16 (20 to 36), one with "^2" by 8
  // (36 to 44).
  const struct Row {
    const char* text;
    int x, y;
    int font;
  } rows[] = {
      {"eins", 15, 20, 4096 | kVaBold}, {"zwei", 15, 36, 4096}, {"drei ^b vier", 15, 44, 4096}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_STREQ(t[i]->text, rows[i].text) << i;
    EXPECT_EQ(t[i]->x1, rows[i].x) << rows[i].text;
    EXPECT_EQ(t[i]->y1, rows[i].y) << rows[i].text;
    // The mask drops 4096, so only the low bits are compared: kVaBold for the first line, none for
    // the others.
    EXPECT_EQ(t[i]->font & 0xFFF, rows[i].font & 0xFFF) << rows[i].text;
    // In a text item x2 carries the style instead of a right edge: 1 for bold here, 2 for the halo
    // in the next test.
    EXPECT_EQ(t[i]->x2, (rows[i].font & kVaBold) ? 1 : 0) << rows[i].text << ": bold style";
  }
}

TEST_F(LineWriterTest, CodedLineRuns) {
  // An upper-case letter after kCode opens a run and the lower-case one ends it. The colour number
  // ends at the space, which is not drawn: the run reads "rot". Starting from a std::string makes
  // + kCode append a character instead of moving a pointer.
  const std::string text = std::string("a ") + kCode + "Bfett" + kCode + "b rest " + kCode + "C" +
                           std::to_string(RED_CI) + " rot" + kCode + "c" + kCode + "Xnie" + kCode +
                           "x";
  const int black = Form_Get_Text_Colour();
  Draw_Coded_Line(10, 30, text.c_str());
  const std::vector<View_Area_Item*> t = Texts();
  const struct Row {
    const char* text;
    int colour;
    int style;  // 2: halo
  } rows[] = {{"a ", black, 0}, {"fett", black, 2}, {" rest ", black, 0}, {"rot", RED_CI, 0}};
  ASSERT_EQ(t.size(), 4u) << "the X run is not drawn";
  int x = 10;
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_STREQ(t[i]->text, rows[i].text) << i;
    EXPECT_EQ(t[i]->colour, rows[i].colour) << rows[i].text;
    EXPECT_EQ(t[i]->x2, rows[i].style) << rows[i].text;
    EXPECT_GE(t[i]->x1, x) << rows[i].text << " follows the one before";
    // The next run must start at least one unit further right. The exact places depend on the text
    // widths and are left open.
    x = t[i]->x1 + 1;
  }
  EXPECT_EQ(Form_Get_Text_Colour(), black) << "the colour run puts the colour back";
}

// --- Progress window ----------------------------------------------------------------

class ProgressTest : public ::testing::Test {
 protected:
  void SetUp() override { Init_Prop_Sheets(); }
  void TearDown() override {
    // The progress window is itself a sheet, so it is closed before the sheets are shut down.
    Progress_Close();
    Exit_Prop_Sheets();
  }
};

TEST_F(ProgressTest, OpensOnlyWhenAllowedAndSizesItsArea) {
  Progress_Descriptor d;
  Progress_Init(&d, 5);
  std::snprintf(d.title, sizeof d.title, "Berechnung");
  d.bar[0].maximum = 10;
  Progress_Open(&d);
  EXPECT_EQ(Progress_Is_Open(), 0);
  EXPECT_EQ(PS_Sheet_Count(), 0);
  EXPECT_EQ(Progress_Maximum(0), 10) << "values are stored even so";

  Progress_Enable(1);
  Progress_Open(&d);
  ASSERT_EQ(Progress_Is_Open(), 1);
  ASSERT_EQ(PS_Sheet_Count(), 1);
  EXPECT_EQ(PS_Sheet_Title(PS_Top_Sheet()), "Berechnung");
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  PS_Sheet_Rect(PS_Top_Sheet(), &x1, &y1, &x2, &y2);
  // The rectangle includes both edges, hence the + 1. Expected are 228 across and, for five bars
  // of 48 each, 240 + 31 + 42 + 14 = 327 down.
  EXPECT_EQ(x2 - x1 + 1, 200 + 28) << "width -1 gives the minimum 200";
  EXPECT_EQ(y2 - y1 + 1, 5 * 48 + 31 + 42 + 14);
  Progress_Close();
  EXPECT_EQ(Progress_Is_Open(), 0);
  EXPECT_EQ(PS_Sheet_Count(), 0);
}

TEST_F(ProgressTest, CountersAndTheirTexts) {
  Progress_Enable(1);
  Progress_Descriptor d;
  Progress_Init(&d, 3);
  std::snprintf(d.title, sizeof d.title, "Nachweise");
  d.width = 320;
  std::snprintf(d.bar[0].label, sizeof d.bar[0].label, "Lastfälle");
  std::snprintf(d.bar[1].label, sizeof d.bar[1].label, "Nachweisstellen");
  std::snprintf(d.bar[2].label, sizeof d.bar[2].label, "ruht");
  d.bar[0].maximum = 10;
  d.bar[1].maximum = 4;
  // Style 1 changes the wording of the count to "1 von maximal 4"; bar 0 keeps the style from
  // Progress_Init and reads "3 von 10".
  d.bar[1].style = 1;
  Progress_Open(&d);
  for (int i = 0; i < 3; ++i) Progress_Step(0);
  // Counts one step like Progress_Step and shows the text too, so counter 1 stands at 1
  // afterwards.
  Progress_Step_Text(1, "Schnitt 1");
  Progress_Step(2);   // maximum 0: no count
  Progress_Step(-1);  // ignored
  Progress_Step(7);   // ignored
  EXPECT_EQ(Progress_Counter(0), 3);
  EXPECT_EQ(Progress_Counter(1), 1);
  EXPECT_EQ(Progress_Counter(2), 0);
  EXPECT_NE(Find_Screen_Text("3 von 10"), nullptr);
  EXPECT_NE(Find_Screen_Text("1 von maximal 4"), nullptr);
  EXPECT_NE(Find_Screen_Text("Schnitt 1"), nullptr);
  Vuk_Snapshot("fortschritt");  // with VUK_SNAPSHOT_DIR set
  Progress_Set_Value(0, 10);
  EXPECT_NE(Find_Screen_Text("10 von 10"), nullptr);
  // A new maximum starts the count again: the counter falls from 10 to 0.
  Progress_Set_Max(0, 20);
  EXPECT_EQ(Progress_Counter(0), 0);
  // A bar that is off has the maximum -1, and further steps leave its counter at 0.
  Progress_Bar_Off(0);
  EXPECT_EQ(Progress_Maximum(0), -1);
  Progress_Step(0);
  EXPECT_EQ(Progress_Counter(0), 0);
}

// --- Wait box -----------------------------------------------------------------------

TEST(WaitBox, ShowsUpdatesAndCloses) {
  Wait_Box_Update("nichts %d", 1);
  EXPECT_EQ(Wait_Box_Is_Shown(), 0) << "update only while shown";
  Messages_Off();
  Wait_Box("Lade %d", 3);
  EXPECT_EQ(Wait_Box_Is_Shown(), 0) << "messages off";
  // The same call follows with messages on, so the switch alone makes the difference.
  Messages_On();
  Wait_Box("Lade %d", 3);
  ASSERT_EQ(Wait_Box_Is_Shown(), 1);
  EXPECT_EQ(Wait_Animation_Running(), 1);
  EXPECT_TRUE(Message_Is_Shown());
  // An ASSERT, because back() must not be called on an empty container.
  ASSERT_FALSE(Shown_Message_Boxes().empty());
  const Shown_Message_Box& box = Shown_Message_Boxes().back();
  ASSERT_EQ(box.lines.size(), 8u);
  EXPECT_EQ(box.lines[6], "................... Bitte etwas Geduld ...................");
  EXPECT_NE(Find_Screen_Text("Lade 3"), nullptr);
  Wait_Box_Update("Lade %d", 4);
  EXPECT_EQ(Shown_Message_Boxes().size(), 1u) << "one box for the whole wait";
  EXPECT_NE(Find_Screen_Text("Lade 4"), nullptr);
  EXPECT_EQ(Find_Screen_Text("Lade 3"), nullptr) << "the strip was cleared";
  Wait_Box_Close();
  EXPECT_EQ(Wait_Box_Is_Shown(), 0);
  EXPECT_EQ(Wait_Animation_Running(), 0);
  EXPECT_FALSE(Message_Is_Shown());
}

}  // namespace
