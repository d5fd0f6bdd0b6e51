/*
 * Drives the input layer by queueing events in advance and then calling the function that would
 * normally wait for a user. The queue, mouse state, clock and callbacks are shared by the whole
 * process, so posting must come before the call, and a test without a reset of its own needs an
 * empty queue and released buttons at its start. Loops over case tables call Reset_All_State
 * before each case. A wait that wants more input than was posted ends in an exception rather than
 * hanging, and the queue count afterwards shows whether too much or too little was taken.
 */
#include "platform/events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/transcript.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"

namespace events_test {

// --- GetVUKMessage: masks -------------------------------------------------------

struct Mouse_Step {
  // The complete mouse state after the step, not a change from the previous one: a button stays
  // held only while later steps repeat its 1. Only wheel is relative.
  int x, y, left, right, wheel;
};

struct Mask_Case {
  const char* name;
  std::vector<Mouse_Step> queued;  // after a start state of (10, 10), no button
  int mask;
  int result;         // kind bits returned
  int left_after;     // M_LEFT after the call
  int x_after;        // M_XPOS after the call
  int left_in_queue;  // events still queued
};

// Each case runs one wait and checks its result together with its side effects. In "right button
// needs bit 8", 0x84022 lacks VUK_MSG_RIGHT_DOWN, so the right press and its release are taken
// silently and the left press ends the wait. 0x8402A adds that bit, and the right press itself is
// returned.
TEST(GetVUKMessage, HonoursTheMask) {
  const Mask_Case cases[] = {
      // A move is not asked for: the press behind it is returned, the move
      // still moved the mouse.
      {"press after move",
       {{20, 10, 0, 0, 0}, {20, 10, 1, 0, 0}},
       VUK_MSG_LEFT_DOWN,
       VUK_MSG_LEFT_DOWN,
       1,
       20,
       0},
      {"move asked for",
       {{20, 10, 0, 0, 0}, {20, 10, 1, 0, 0}},
       VUK_MSG_MOVE | VUK_MSG_LEFT_DOWN,
       VUK_MSG_MOVE,
       0,
       20,
       1},
      // Moving and pressing in one state gives both bits, within the mask.
      {"press and move at once",
       {{30, 10, 1, 0, 0}},
       0x84022,
       VUK_MSG_LEFT_DOWN | VUK_MSG_MOVE,
       1,
       30,
       0},
      {"right button needs bit 8",
       {{10, 10, 0, 1, 0}, {10, 10, 0, 0, 0}, {10, 10, 1, 0, 0}},
       0x84022,
       VUK_MSG_LEFT_DOWN,
       1,
       10,
       0},
      {"right button with bit 8", {{10, 10, 0, 1, 0}}, 0x8402A, VUK_MSG_RIGHT_DOWN, 0, 10, 0},
      {"wheel", {{10, 10, 0, 0, -1}}, 0x1400A, VUK_MSG_WHEEL, 0, 10, 0},
      {"wheel not asked for",
       {{10, 10, 0, 0, -1}, {10, 10, 1, 0, 0}},
       VUK_MSG_LEFT_DOWN,
       VUK_MSG_LEFT_DOWN,
       1,
       10,
       0},
  };
  for (const Mask_Case& c : cases) {
    Reset_All_State();
    // With the wheel off its events are dropped, and the "wheel" case would then run out of input.
    Set_MouseWheel_Activity(1);
    // Kind bits come from comparing an event with the state before it, so the start position must
    // be known. The event is also taken here, before the wait, so that it can't be counted as part
    // of the case.
    Vuk_Post_Mouse(10, 10, 0, 0);
    ASSERT_EQ(Get_Mouse_Event(), 1);
    // Events are built by hand because Vuk_Post_Mouse has no wheel argument.
    for (const Mouse_Step& s : c.queued) {
      Vuk_Event e;
      e.x = s.x;
      e.y = s.y;
      e.left = s.left;
      e.right = s.right;
      e.wheel = s.wheel;
      Vuk_Post_Event(e);
    }
    VUK_MESSAGE msg;
    InitVUKMessage(&msg);
    EXPECT_EQ(GetVUKMessage(c.mask, &msg), c.result) << c.name;
    EXPECT_EQ(msg.entry[0], c.result) << c.name;
    EXPECT_EQ(M_LEFT, c.left_after) << c.name;
    EXPECT_EQ(M_XPOS, c.x_after) << c.name;
    // Shows that the wait stops at the first match: in "move asked for" the move is returned and
    // the press behind it stays queued.
    EXPECT_EQ(Vuk_Queued_Events(), c.left_in_queue) << c.name;
  }
}

// A wait for a press has to pass over an earlier key without losing it. The second half uses
// 0x94022, which contains VUK_MSG_KEY: now the key ends the wait, but getkey must still find it.
TEST(GetVUKMessage, KeysWaitForGetkeyWhateverTheMask) {
  Vuk_Post_Key('a');
  Vuk_Post_Mouse(5, 5, 1, 0);
  EXPECT_EQ(GetVUKMessage(VUK_MSG_LEFT_DOWN, nullptr), VUK_MSG_LEFT_DOWN);
  EXPECT_EQ(hitkey(), 'a') << "the key typed before the press is still there";
  EXPECT_EQ(getkey(), 'a');
  EXPECT_EQ(hitkey(), -1);
  Vuk_Post_Key(VUK_KEY_F1);
  EXPECT_EQ(GetVUKMessage(0x94022, nullptr), VUK_MSG_KEY);
  EXPECT_EQ(getkey(), VUK_KEY_F1) << "a key message leaves the key for getkey";
}

// The clock readings add up from t0: 50 after the first wait, 150 after the default one, and still
// 150 when a queued move ends the third. The exact comparisons need a clock that the wait itself
// advances, not one that runs on by itself.
TEST(GetVUKMessage, TimedWaitReturnsWhenItsTimePasses) {
  VUK_MESSAGE msg;
  InitVUKMessage(&msg);
  msg.entry[6] = 50;
  const int64_t t0 = VUK_Clock_Ms();
  EXPECT_EQ(GetVUKMessage(VUK_MSG_TIMED | 0x22, &msg), VUK_MSG_TIMED);
  EXPECT_EQ(VUK_Clock_Ms() - t0, 50);
  // Clearing the record sets entry[6] back to 0, which selects the default time.
  InitVUKMessage(&msg);
  EXPECT_EQ(GetVUKMessage(VUK_MSG_TIMED, &msg), VUK_MSG_TIMED);
  EXPECT_EQ(VUK_Clock_Ms() - t0, 150) << "without a time the wait is 100 ms";
  Vuk_Post_Mouse(3, 4, 0, 0);
  EXPECT_EQ(GetVUKMessage(VUK_MSG_TIMED | VUK_MSG_MOVE, &msg), VUK_MSG_MOVE) << "input comes first";
  EXPECT_EQ(VUK_Clock_Ms() - t0, 150);
}

TEST(GetVUKMessage, WaitForReleaseReturnsAtOnceWhenReleased) {
  EXPECT_EQ(GetVUKMessage(VUK_MSG_LEFT_UP, nullptr), VUK_MSG_LEFT_UP);
  Vuk_Post_Mouse(1, 1, 1, 0);
  Vuk_Post_Mouse(2, 2, 1, 0);
  Vuk_Post_Mouse(2, 2, 0, 0);
  // Takes the press first, so that the wait starts with the button held and can't return early as
  // the call above did.
  ASSERT_EQ(Get_Mouse_Event(), 1);
  EXPECT_EQ(GetVUKMessage(VUK_MSG_LEFT_UP, nullptr), VUK_MSG_LEFT_UP);
  EXPECT_EQ(Vuk_Queued_Events(), 0) << "the release was taken, the move passed";
  EXPECT_EQ(M_XPOS, 2);
}

// Needs an empty queue and no source that could supply input; only then do both kinds of wait
// fail.
TEST(GetVUKMessage, AWaitWithoutInputFails) {
  EXPECT_THROW(GetVUKMessage(VUK_MSG_LEFT_DOWN, nullptr), Vuk_Input_Error);
  EXPECT_THROW(getkey(), Vuk_Input_Error);
}

// --- The window: resize and close ---------------------------------------------

int g_width = 0, g_height = 0, g_close_answer = 0, g_close_calls = 0;
// The callback type carries no user data, so the size is passed to the test through globals. Tests
// clear the ones they check before use.
int On_Size(int w, int h) {
  g_width = w;
  g_height = h;
  return 0;
}
// One callback serves both answers: 0 refuses the close, 0x8000 grants it.
int On_Close() {
  ++g_close_calls;
  return g_close_answer;
}

TEST(Window, ResizeWhileWaitingCallsTheSizeCallback) {
  g_width = g_height = 0;
  VUKSetSizeFct(On_Size);
  VUKSetMinMaxSize(900, 600, -1, -1);
  // Width 640 is raised to the minimum 900, while height 768 already exceeds 600 and stays. The
  // mask below doesn't ask for window messages, so the callback must run while the wait passes on
  // to the press.
  Vuk_Post_Resize(640, 768);
  Vuk_Post_Mouse(0, 0, 1, 0);
  EXPECT_EQ(GetVUKMessage(VUK_MSG_LEFT_DOWN, nullptr), VUK_MSG_LEFT_DOWN);
  EXPECT_EQ(g_width, 900) << "kept inside the minimum size";
  EXPECT_EQ(g_height, 768);
  EXPECT_EQ(NPIXEL_X, 900);
  Vuk_Post_Resize(1024, 768);
  EXPECT_EQ(GetVUKMessage(VUK_MSG_WINDOW, nullptr), VUK_MSG_WINDOW);
  EXPECT_EQ(g_width, 1024);
}

TEST(Window, CloseEndsTheProcessOnlyWhenGranted) {
  g_close_calls = 0;
  VUKSetCloseFct(On_Close);
  g_close_answer = 0;
  Vuk_Post_Close();
  // Gives the wait something to return after the refused close; without it the wait would fail for
  // lack of input.
  Vuk_Post_Mouse(0, 0, 1, 0);
  EXPECT_EQ(GetVUKMessage(VUK_MSG_LEFT_DOWN, nullptr), VUK_MSG_LEFT_DOWN);
  EXPECT_EQ(g_close_calls, 1);
  g_close_answer = 0x8000;
  Vuk_Post_Close();
  try {
    GetVUKMessage(VUK_MSG_LEFT_DOWN, nullptr);
    // Reached only if the wait returns normally; under tests the end of the process arrives as a
    // VukProcessExit.
    FAIL() << "a granted close ends the process";
  } catch (const VukProcessExit& e) {
    EXPECT_EQ(e.status, 0);
  }
}

// --- Mouse ----------------------------------------------------------------------

TEST(Mouse, RestrictionKeepsTheCursorInsideAndIsKeptOneLevel) {
  Init_Mouse_Move_Restriction(0, 0, 99, 99);
  // Pop installs the narrower rectangle and Push below restores the wider one, the reverse of the
  // usual stack terms.
  Pop_Mouse_Move_Restriction(10, 10, 20, 20);
  Vuk_Post_Mouse(50, 5, 0, 0);
  Get_Mouse_Event();
  // Both coordinates are packed into one number: (50, 5) is clamped to (20, 10), giving 20 * 1000
  // + 10 = 20010. After the Push, (150, 50) becomes (99, 50), giving 99050.
  EXPECT_EQ(M_XPOS * 1000 + M_YPOS, 20010);
  Push_Mouse_Move_Restriction();
  msStCu(150, 50);
  int x = 0, y = 0;
  EXPECT_EQ(msStat(&x, &y), 0);
  EXPECT_EQ(x * 1000 + y, 99050);
}

// --- Line editors ---------------------------------------------------------------

struct Edit_Case {
  const char* name;
  std::vector<int> keys;
  double value_after;
  int result;
  int last_key;
};

// Every case starts from 2.5, shown as "2.50". In the refused case, 'x' and Enter bring up the
// error box, which must leave the queue alone: Backspace then removes the 'x' and "3" is accepted.
TEST(ShortEditFloat, KeysAndResults) {
  const Edit_Case cases[] = {
      {"typing replaces", {'1', '2', ',', '5', VUK_KEY_ENTER}, 12.5, 0, VUK_KEY_ENTER},
      {"tab moves on", {'7', VUK_KEY_TAB}, 7.0, 1, VUK_KEY_TAB},
      {"esc keeps the value", {'9', VUK_KEY_ESC}, 2.5, 0, VUK_KEY_ESC},
      // "2.50" less two characters, then 7.
      {"backspace first edits the shown text",
       {VUK_KEY_BACKSPACE, VUK_KEY_BACKSPACE, '7', VUK_KEY_ENTER},
       2.7,
       0,
       VUK_KEY_ENTER},
      {"not a number is refused until corrected",
       {'x', VUK_KEY_ENTER, VUK_KEY_BACKSPACE, '3', VUK_KEY_ENTER},
       3.0,
       0,
       VUK_KEY_ENTER},
      // strtod gives 0 for a number below the smallest double: a finite
      // value, taken.
      {"a number too small for a double reads as 0", {'1', 'e', '-', '9', '9', '9', VUK_KEY_ENTER}, 0.0, 0,
       VUK_KEY_ENTER},
  };
  for (const Edit_Case& c : cases) {
    Reset_All_State();
    for (int k : c.keys) Vuk_Post_Key(k);
    double v = 2.5;
    EXPECT_EQ(Short_Edit_Float(100, 100, "%.2f", &v), c.result) << c.name;
    EXPECT_DOUBLE_EQ(v, c.value_after) << c.name;
    EXPECT_EQ(LAST_SHEET_EDIT_KEY, c.last_key) << c.name;
    // Nothing may be left over, which proves that the editor ended on the last key listed and not
    // earlier.
    EXPECT_EQ(Vuk_Queued_Events(), 0) << c.name;
  }
}

TEST(ShortEditFloat, AClickOutsideTakesTheTextAndIsLeftForTheCaller) {
  Vuk_Post_Key('4');
  Vuk_Post_Mouse(500, 500, 1, 0);
  double v = 1.0;
  EXPECT_EQ(Short_Edit_Float(100, 100, "%g", &v), 0);
  EXPECT_DOUBLE_EQ(v, 4.0);
  EXPECT_EQ(LAST_SHEET_EDIT_KEY, 0);
  EXPECT_EQ(Vuk_Queued_Events(), 1) << "the press waits for the caller";
  // The press was put back without being applied, so the button still counts as up until the
  // caller takes the event.
  EXPECT_EQ(M_LEFT, 0);
}

// A text that is no finite number, ended by a click outside, is dropped
// with the box that says so; the click still waits for the caller.
TEST(ShortEditFloat, AClickOutsideDropsATextThatIsNoFiniteNumberWithABox) {
  // "1e999" overflows a double and "nan" parses but isn't finite, so both get past a check that
  // only asks whether the text reads as a number.
  for (const char* text : {"1e999", "nan"}) {
    Reset_All_State();
    for (const char* c = text; *c; ++c) Vuk_Post_Key(*c);
    Vuk_Post_Mouse(500, 500, 1, 0);
    double v = 1.0;
    EXPECT_EQ(Short_Edit_Float(100, 100, "%g", &v), 0) << text;
    EXPECT_DOUBLE_EQ(v, 1.0) << text;
    // A dropped text reports Esc, unlike the accepted text in the test above, which reports 0.
    EXPECT_EQ(LAST_SHEET_EDIT_KEY, VUK_KEY_ESC) << text;
    EXPECT_EQ(Vuk_Queued_Events(), 1) << text;
    ASSERT_EQ(Shown_Message_Boxes().size(), 1u) << text;
    EXPECT_EQ(Shown_Message_Boxes()[0].lines,
              std::vector<std::string>{"FEHLER: Die Eingabe '" + std::string(text) + "' ist keine gültige Zahl!"})
        << text;
  }
}

TEST(ShortEditFloat, TheScreenUnderTheEditorComesBack) {
  pxFgc(-9);
  pxRect(90, 90, 300, 140);
  // The pixel lies just inside the editor's top-left corner at (100, 100), so the editor's box
  // covers it while open.
  const int before = Vuk_Screen_Pixel(110, 105);
  Vuk_Post_Key(VUK_KEY_ESC);
  double v = 1.0;
  Short_Edit_Float(100, 100, "%g", &v);
  EXPECT_EQ(Vuk_Screen_Pixel(110, 105), before);
}

// The surplus keys 6, 7 and 8 must be consumed and ignored by the first edit, or they would end up
// in the second. The buffer of 16 leaves room for the 10 characters of scroll mode plus the
// terminator.
TEST(ShortEditText, KeepsToItsLengthAndScrollMode) {
  char buffer[16] = "abc";
  for (char c : std::string("12345678")) Vuk_Post_Key(c);
  Vuk_Post_Key(VUK_KEY_ENTER);
  EXPECT_EQ(Short_Edit_Text(10, 10, buffer, 5, 0), 0);
  EXPECT_STREQ(buffer, "12345") << "visible length is the maximum";
  Set_Short_Edit_Text_Scrollmode(10);
  for (char c : std::string("123456789012")) Vuk_Post_Key(c);
  Vuk_Post_Key(VUK_KEY_ENTER);
  Short_Edit_Text(10, 10, buffer, 5, 0);
  EXPECT_STREQ(buffer, "1234567890") << "scroll mode allows 10";
}

// --- Menus ----------------------------------------------------------------------

int g_exec_value = 0;
// Actions take no arguments, so the entry is read through the global; -1 would show that it was
// null during the call.
void Store_Exec() { g_exec_value = MENUE_EXEC_DATA ? MENUE_EXEC_DATA->entryValue : -1; }

TEST(MenueManager, ChoosesByKeysAndClicksAndRunsTheAction) {
  // Writable arrays, because MEN_TEXT_t holds a plain char pointer that a string literal can't
  // initialise.
  char a[] = "für Knoten", b[] = "für Stabpunkte", c[] = "gesperrt";
  MEN_TEXT_t entries[] = {{a, 1, nullptr, nullptr, 1, Store_Exec},
                          {b, 1, nullptr, nullptr, 2, Store_Exec},
                          {c, 0, nullptr, nullptr, 3, Store_Exec}};
  MEN_HEAD_t menu{3, 14, 0, 0, 0, entries};
  g_exec_value = 0;
  // The menu opens with nothing highlighted: the three Downs go to entry 1, entry 2, then past the
  // inactive entry 3 and round to entry 1.
  Vuk_Post_Key(VUK_KEY_DOWN);
  Vuk_Post_Key(VUK_KEY_DOWN);
  Vuk_Post_Key(VUK_KEY_DOWN);  // skips the inactive entry
  Vuk_Post_Key(VUK_KEY_ENTER);
  EXPECT_EQ(Menue_Manager(&menu), 1);
  EXPECT_EQ(g_exec_value, 1);
  EXPECT_EQ(MENUE_EXEC_DATA, nullptr) << "only while the action runs";
  Vuk_Post_Key(VUK_KEY_ESC);
  EXPECT_EQ(Menue_Manager(&menu), 0);
  // A click far outside leaves the menu without a choice.
  msStCu(100, 100);
  Vuk_Post_Mouse(700, 700, 1, 0);
  EXPECT_EQ(Menue_Manager(&menu), 0);
}

// --- Desktop services -----------------------------------------------------------

TEST(Desktop, ClipboardUserStringsAndHelp) {
  VUKSetClipboardText("Stütze");
  // Room for three bytes and the terminator. The expected "Stü" fits only if the ü is a single
  // byte, as in code page 850.
  char buf[4];
  EXPECT_EQ(VUKGetClipboardText(buf, sizeof buf), 3);
  EXPECT_STREQ(buf, "Stü");
  setenv("UseSheetBreakShortKey", "1", 1);
  char s[21];
  EXPECT_EQ(VUKGetUserString("UseSheetBreakShortKey", s, sizeof s), 1);
  EXPECT_STREQ(s, "1");
  // Removes the variable both to test the unset case and to keep it from reaching later tests in
  // the same process.
  unsetenv("UseSheetBreakShortKey");
  EXPECT_EQ(VUKGetUserString("UseSheetBreakShortKey", s, sizeof s), 0);
  Helpview("GlobalHelp");
  ASSERT_EQ(Shown_Help_Keys().size(), 1u);
  EXPECT_TRUE(Transcript_Contains("help: GlobalHelp"));
}

}  // namespace
