#include "vuklib/texteditor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/scripted_user.h"
#include "vuklib/dropdown.h"
#include "vuklib/txb.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_events.h"
#include "vuklib/viewarea_items.h"
#include "vuklib/viewarea_test_sheet.h"

namespace texteditor_test {

using viewarea_testing::SheetTest;
namespace internal = texteditor_internal;

// The area's screen rectangle (no sliders); the editor lies at (10, 20) in it.
constexpr int kLeft = 150, kTop = 120, kRight = 650, kBottom = 520;

class TextEditor : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    Install_View_Area_Field_Editors();
    Set_MouseWheel_Activity(1);
    slot = Add_Scrollable_View_Area(kLeft, kTop, kRight, kBottom, 0, 0);
    ASSERT_GE(slot, 0);
  }
  void TearDown() override {
    internal::Make_Current(nullptr, 0, 0, 0, 0);
    Free_Text(buffer);
    SheetTest::TearDown();
  }
  // An editor of width x height pixels over a new buffer for max_length
  // characters holding text; font 0 gives cells of 8 px (n characters are
  // 8 n - 3 px wide) while the editor is current.
  Text_Editor_State* Make(const std::string& text, int max_length, int width = 400,
                          int height = 200, int font = 0) {
    internal::Make_Current(nullptr, 0, 0, 0, 0);
    View_Area_Clear(slot);
    Free_Text(buffer);
    buffer = New_Text_Buffer(text.c_str(), max_length);
    View_Area_Add_Text(slot, 10, 14, "Bemerkung", 4096, BLACK_CI, 0);
    View_Area_Add_Text_Editor(slot, 10, 20, 10 + width, 20 + height, buffer, max_length, BLACK_CI,
                              WHITE_CI, 1, nullptr);
    View_Area_Set_Editor_Font(slot, font);
    View_Area_Refresh(slot);
    item = View_Area_Record(slot)->last_item;
    box_left = kLeft + 10, box_top = kTop + 20;
    box_right = box_left + width, box_bottom = box_top + height;
    return item->editor;
  }
  // Makes the editor current as editing does.
  Text_Editor_State* Edit(const std::string& text, int max_length, int width = 400,
                          int height = 200) {
    Text_Editor_State* e = Make(text, max_length, width, height);
    internal::Make_Current(e, box_left, box_top, box_right, box_bottom);
    return e;
  }
  // The display lines as laid out last.
  std::vector<std::string> Lines(const Text_Editor_State& e) const {
    std::vector<std::string> lines;
    for (int i = 0; i + 1 < e.line_count; ++i)
      lines.emplace_back(e.line_starts[i], e.line_starts[i + 1]);
    return lines;
  }
  int Caret(const Text_Editor_State& e) const { return static_cast<int>(e.caret - e.text); }
  // The mouse at g px right of the text start on display line n (first
  // visible line 0).
  void Mouse_At(int g, int line) {
    M_XPOS = box_left + 7 + g;
    M_YPOS = box_top + 7 + line * 14 + 5;
  }
  // Every byte after the terminator up to the maximum length is zero.
  bool Tail_Zero(int max_length) const {
    for (int i = static_cast<int>(std::strlen(buffer)); i <= max_length; ++i)
      if (buffer[i] != '\0') return false;
    return true;
  }
  int slot = -1;
  char* buffer = nullptr;
  View_Area_Item* item = nullptr;
  int box_left = 0, box_top = 0, box_right = 0, box_bottom = 0;
};

TEST_F(TextEditor, WordWrapBreaksAfterTheLastBlankOrHard) {
  // Box 100 px wide: the available width is 80, 10 cells (77 px) fit, 11
  // (85 px) do not.
  struct Case {
    const char* name;
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"hard break after the character that exceeds",
       "abcdefghijklmno\n",
       {"abcdefghijk", "lmno\n"}},
      {"after the last blank, which stays up",
       "aaaa bbbb cccc dddd\n",
       {"aaaa bbbb ", "cccc dddd\n"}},
      {"the last character before the newline is not measured", "abcdefghijk\n", {"abcdefghijk\n"}},
      {"one more is", "abcdefghijkl\n", {"abcdefghijk", "l\n"}},
      {"empty lines", "\n\nab\n", {"\n", "\n", "ab\n"}},
      {"one character", "x\n", {"x\n"}},
      {"no final newline", "ab", {"ab"}},
  };
  for (const Case& c : cases) {
    Text_Editor_State* e = Edit(c.text, 100, 100, 200);
    EXPECT_EQ(Lines(*e), c.lines) << c.name;
    EXPECT_EQ(*e->line_starts[e->line_count - 1], '\0') << c.name << ": the end entry";
  }
}

TEST_F(TextEditor, LineStartTableGrowsFourfoldWhenFull) {
  struct Case {
    int lines;
    int capacity;
  } cases[] = {{48, 50}, {49, 200}, {199, 800}};
  for (const Case& c : cases) {
    std::string text;
    for (int i = 0; i < c.lines; ++i) text += "x\n";
    Text_Editor_State* e = Edit(text, 1000);
    EXPECT_EQ(e->line_count, c.lines + 1) << c.lines << " lines and the end entry";
    EXPECT_EQ(e->line_capacity, c.capacity) << c.lines << " lines";
    EXPECT_EQ(e->line_starts[c.lines - 1], e->text + 2 * (c.lines - 1)) << c.lines;
  }
}

TEST_F(TextEditor, CaretGoesToTheNearerBoundaryUnderTheMouse) {
  // Boundary k lies at 8 k - 1 px (k cells, 3 px short, 2 px after).
  struct Case {
    const char* name;
    int g, line;
    int caret;
  } cases[] = {
      {"left of the text", -5, 0, 0},
      {"nearer to boundary 1 (7) than 2 (15)", 10, 0, 1},
      {"tie goes to the later boundary", 11, 0, 2},
      {"right of the line: before its newline", 300, 0, 6},
      {"second line", 8, 1, 8},
      {"below the last line: before the final character", 20, 5, 9},
  };
  Text_Editor_State* e = Edit("abcdef\nxy\n", 100);
  for (const Case& c : cases) {
    Mouse_At(c.g, c.line);
    Text_Box_Caret_From_Mouse();
    EXPECT_EQ(Caret(*e), c.caret) << c.name;
  }
}

TEST_F(TextEditor, CaretKeysMoveByCharactersLinesAndLineEnds) {
  // "abcdef\n" "xy\n" "123456\n": from offset 4 of the first line (29 px),
  // Down stops on "xy" before its newline, then on the third line at the
  // first boundary 2 px short of 13 px (w(2) = 13), i.e. offset 2.
  Text_Editor_State* e = Edit("abcdef\nxy\n123456\n", 100);
  struct Step {
    int key;
    int caret;
  } steps[] = {
      {VUK_KEY_RIGHT, 1},     {VUK_KEY_RIGHT, 2}, {VUK_KEY_RIGHT, 3},     {VUK_KEY_RIGHT, 4},
      {VUK_KEY_DOWN, 9},      {VUK_KEY_DOWN, 12}, {VUK_KEY_DOWN, 12},     {VUK_KEY_UP, 9},
      {VUK_KEY_HOME, 7},      {VUK_KEY_END, 9},   {VUK_KEY_CTRL_END, 16}, {VUK_KEY_RIGHT, 16},
      {VUK_KEY_CTRL_HOME, 0}, {VUK_KEY_LEFT, 0},  {VUK_KEY_UP, 0},
  };
  int n = 0;
  for (const Step& s : steps) {
    internal::Handle_Key(s.key);
    EXPECT_EQ(Caret(*e), s.caret) << "step " << n;
    ++n;
  }
  EXPECT_STREQ(buffer, "abcdef\nxy\n123456\n");
}

TEST_F(TextEditor, DeletingAndTypingKeepTheBufferSound) {
  struct Case {
    const char* name;
    const char* text;
    int max_length;
    int caret;
    int select_from, select_to;  // -1: no selection
    std::vector<int> keys;
    const char* result;
    int caret_after;
  } cases[] = {
      {"Backspace at the start", "abc\n", 10, 0, -1, -1, {VUK_KEY_BACKSPACE}, "abc\n", 0},
      {"Delete at the final newline", "abc\n", 10, 3, -1, -1, {VUK_KEY_DELETE}, "abc\n", 3},
      {"Backspace", "abc\n", 10, 2, -1, -1, {VUK_KEY_BACKSPACE}, "ac\n", 1},
      {"Delete", "abc\n", 10, 1, -1, -1, {VUK_KEY_DELETE}, "ac\n", 1},
      {"Delete a selection", "abcdef\n", 10, 0, 1, 4, {VUK_KEY_DELETE}, "aef\n", 1},
      {"typing", "ab\n", 10, 1, -1, -1, {'x', 'y'}, "axyb\n", 3},
      {"Enter is a newline", "ab\n", 10, 1, -1, -1, {VUK_KEY_ENTER}, "a\nb\n", 2},
      {"typing at the maximum", "abcd\n", 5, 2, -1, -1, {'x'}, "abcd\n", 2},
      {"typing over a selection at the maximum", "abcd\n", 5, 0, 1, 3, {'x'}, "axd\n", 2},
      {"Ctrl+A then typing", "abc\nde\n", 10, 0, -1, -1, {0x01, 'z'}, "z\n", 1},
      {"control keys are ignored", "ab\n", 10, 1, -1, -1, {0x02, 0x1F}, "ab\n", 1},
  };
  for (const Case& c : cases) {
    Text_Editor_State* e = Edit(c.text, c.max_length);
    e->caret = e->text + c.caret;
    if (c.select_from >= 0) {
      e->selection_start = e->text + c.select_from;
      e->selection_end = e->text + c.select_to;
    }
    for (int key : c.keys) internal::Handle_Key(key);
    EXPECT_STREQ(buffer, c.result) << c.name;
    EXPECT_EQ(Caret(*e), c.caret_after) << c.name;
    EXPECT_EQ(e->current_length, static_cast<int>(std::strlen(c.result))) << c.name;
    EXPECT_TRUE(Tail_Zero(c.max_length)) << c.name;
  }
}

TEST_F(TextEditor, PasteStopsAtTheMaximumAndReadsAtMost5000) {
  struct Case {
    const char* name;
    std::string clipboard;
    int max_length;
    size_t length;  // of the text afterwards (the newline included)
  } cases[] = {
      {"6000 into maximum 100", std::string(6000, 'x'), 100, 100},
      {"6000 into maximum 6000", std::string(6000, 'x'), 6000, 5001},
      {"a carriage return is a newline of its own", "a\r\nb", 100, 5},
  };
  for (const Case& c : cases) {
    Text_Editor_State* e = Edit("\n", c.max_length);
    VUKSetClipboardText(c.clipboard.c_str());
    internal::Handle_Key(0x16);
    EXPECT_EQ(std::strlen(buffer), c.length) << c.name;
    EXPECT_EQ(e->current_length, static_cast<int>(c.length)) << c.name;
    EXPECT_EQ(buffer[c.length - 1], '\n') << c.name << ": the final newline stays last";
  }
  EXPECT_STREQ(buffer, "a\n\nb\n");
}

TEST_F(TextEditor, ACaretLineBelowTheBoxScrollsIntoView) {
  // A box 200 px high shows s = (200 - 22) / 14 = 12, i.e. lines 0..12.
  std::string text;
  for (int i = 0; i < 30; ++i) text += "Zeile\n";
  Text_Editor_State* e = Edit(text, 1000);
  EXPECT_EQ(e->visible_span, 12);
  internal::Handle_Key(VUK_KEY_PGDN);
  EXPECT_EQ(e->first_line, 0) << "line 12 is still visible";
  internal::Handle_Key(VUK_KEY_DOWN);
  EXPECT_EQ(e->first_line, 1);
  internal::Handle_Key(VUK_KEY_CTRL_END);
  EXPECT_EQ(e->first_line, 29 - 12);
  internal::Handle_Key(VUK_KEY_CTRL_HOME);
  EXPECT_EQ(e->first_line, 0);
}

TEST_F(TextEditor, SelectionGaugeAndScrollMarkAreDrawnInTheirColours) {
  std::string text =
      "Der Pfahl steht in mitteldicht gelagertem Sand; die Mantelreibung wird nach "
      "den Erfahrungswerten angesetzt.\n\n";
  for (int i = 1; i <= 20; ++i) text += "Zeile " + std::to_string(i) + "\n";
  Make(text, 1000, 400, 200, 4099);
  Text_Editor_State* e = item->editor;
  internal::Make_Current(e, box_left, box_top, box_right, box_bottom);
  e->caret = e->text + 140;  // further down, in the lines below
  e->selection_start = e->text + 4;
  e->selection_end = e->text + 30;
  View_Area_Draw_Text_Editor(item, box_left, box_top, box_right, box_bottom);
  Text_Box_Draw_Caret();
  Text_Box_Draw_Gauge();
  Vuk_Snapshot("texteditor-selection");
  // The first line is shown: its selection lies under "Pfahl".
  ASSERT_EQ(e->first_line, 0);
  const Screen_Text* word = Find_Screen_Text("Der Pfahl");
  ASSERT_NE(word, nullptr);
  bool selected = false;
  for (int x = word->left; x < word->right && !selected; ++x)
    selected = Vuk_Screen_Pixel(x, word->y - 9) == 0x99B4D1;  // RGB (153, 180, 209)
  EXPECT_TRUE(selected);
  // Gauge: length / maximum of the width less 7 along the bottom.
  const int gauge = static_cast<int>(static_cast<double>(e->current_length) / 1000 * 393);
  EXPECT_EQ(Vuk_Screen_Pixel(box_left + 2 + gauge, box_bottom - 2), 0xFF8C8C);
  EXPECT_NE(Vuk_Screen_Pixel(box_left + 4 + gauge, box_bottom - 2), 0xFF8C8C);
  // Scroll mark: more lines than shown.
  EXPECT_EQ(Vuk_Screen_Pixel(box_right - 2, box_top + 3), 0x58C78F);
}

// --- The editing loop as View_Area_Edit runs it ----------------------------------

class TextEditorLoop : public TextEditor {
 protected:
  // A click at the screen point, pressed now and released next.
  static void Press(int x, int y) {
    Vuk_Post_Mouse(x, y, 1, 0);
    Get_Mouse_Event();
    Vuk_Post_Mouse(x, y, 0, 0);
  }
  static void Click_Outside() {
    Vuk_Post_Mouse(kLeft - 20, kBottom + 30, 1, 0);
    Vuk_Post_Mouse(kLeft - 20, kBottom + 30, 0, 0);
  }
};

TEST_F(TextEditorLoop, SelectAllThenCutLeavesOnlyTheNewline) {
  Make("Erste Zeile\nzweite Zeile\n", 100);
  Press(box_left + 20, box_top + 15);
  Vuk_Post_Key(0x01);
  Vuk_Post_Key(0x18);
  Click_Outside();
  EXPECT_EQ(View_Area_Edit(slot), 0);
  EXPECT_STREQ(buffer, "\n");
  EXPECT_TRUE(Tail_Zero(100));
  char clip[64] = {};
  VUKGetClipboardText(clip, sizeof clip);
  EXPECT_STREQ(clip, "Erste Zeile\nzweite Zeile");
  EXPECT_EQ(Text_Box_Current(), nullptr) << "a click outside ends the editing";
}

TEST_F(TextEditorLoop, PastingSixThousandIntoMaximumHundredStopsAtHundred) {
  Make("\n", 100);
  const std::string big(6000, 'z');
  VUKSetClipboardText(big.c_str());
  Press(box_left + 20, box_top + 15);
  Vuk_Post_Key(0x16);
  Click_Outside();
  View_Area_Edit(slot);
  EXPECT_EQ(std::strlen(buffer), 100u);
  EXPECT_EQ(std::string(buffer, 99), std::string(99, 'z'));
  EXPECT_EQ(buffer[99], '\n');
}

TEST_F(TextEditorLoop, DraggingSelectsAndLeavingDropsTheSelection) {
  Text_Editor_State* e = Make("Pfahlkopf\n", 100);
  // Editing starts with a click; then a press at the text start, a drag to
  // 20 and 23 px (boundary 3 lies at 8 x 3 - 1 = 23) and the release select
  // the first three characters.
  const int y = box_top + 15;
  Press(box_left + 100, y);
  Vuk_Post_Mouse(box_left + 7, y, 1, 0);
  Vuk_Post_Mouse(box_left + 7 + 20, y, 1, 0);
  Vuk_Post_Mouse(box_left + 7 + 23, y, 1, 0);
  Vuk_Post_Mouse(box_left + 7 + 23, y, 0, 0);
  Vuk_Post_Key(0x03);
  Click_Outside();
  View_Area_Edit(slot);
  char clip[64] = {};
  VUKGetClipboardText(clip, sizeof clip);
  EXPECT_STREQ(clip, "Pfa");
  EXPECT_EQ(e->selection_start, nullptr) << "leaving drops the selection";
  EXPECT_EQ(e->first_line, 0);
  EXPECT_STREQ(buffer, "Pfahlkopf\n");
}

TEST_F(TextEditorLoop, WheelScrollsAndTheCaretFollows) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += "Zeile\n";
  Text_Editor_State* e = Make(text, 1000);
  Press(box_left + 20, box_top + 15);
  Vuk_Post_Mouse(box_left + 20, box_top + 15, 0, 0);
  Vuk_Post_Wheel(-1);
  Vuk_Post_Wheel(-1);
  Vuk_Post_Wheel(1);
  struct Peek : Vuk_Event_Source {
    Text_Editor_State* e;
    int first = -1, caret = -1;
    bool Supply_Input(const Vuk_Wait&) override {
      if (first >= 0) return false;
      first = e->first_line;
      caret = static_cast<int>(e->caret - e->text);
      Vuk_Post_Mouse(kLeft - 20, kBottom + 30, 1, 0);
      Vuk_Post_Mouse(kLeft - 20, kBottom + 30, 0, 0);
      return true;
    }
    [[noreturn]] void Fail(const std::string& what) override { throw std::runtime_error(what); }
  } peek;
  peek.e = e;
  Vuk_Event_Source* previous = Vuk_Set_Event_Source(&peek);
  View_Area_Edit(slot);
  Vuk_Set_Event_Source(previous);
  EXPECT_EQ(peek.first, 1);
  // The click at 13 px put the caret at offset 2 (boundary 15 px is nearer
  // than 7); each line down keeps that column.
  EXPECT_EQ(peek.caret, 6 + 2);
  EXPECT_EQ(e->first_line, 0) << "leaving shows the first line again";
}

// A dialog as the program runs it: the editor ends with the click on the
// sheet's OK, which then ends the sheet.
TEST_F(TextEditorLoop, ScriptInsertsASpecialCharacterFromTheContextMenu) {
  Make("Winkel 45\n", 100, 400, 200, 4099);
  Add_Escape_Area_to_PS(kLeft, kTop, kRight, kBottom, 1, 100);
  Add_Single_Button_to_PS(800, 640, 1, 1, 0, "OK", 0);
  Activate_Prop_Sheet();
  View_Area_Refresh(slot);
  const int x = box_left + 300, y = box_top + 15;  // right of the text
  char script[512];
  std::snprintf(script, sizeof script,
                "click \"Bemerkung\"\n"
                "mouse %d %d click\n"
                "mouse %d %d right\n"
                "menu \"Sonderzeichen\"\n"
                "menu \"°\"\n"
                "snapshot \"texteditor-degree\"\n"
                "click \"OK\"\n",
                x, y, x, y);
  Start_Script(script);
  int last = 0, turns = 0;
  for (; turns < 10 && last != 1; ++turns) {
    last = Edit_Prop_Sheet();
    if (last == 100) View_Area_Edit(slot);
  }
  EXPECT_EQ(last, 1) << "the click that left the editor reached OK";
  while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
  Finish_Script();
  const char* expected = "Winkel 45°\n";
  EXPECT_STREQ(buffer, expected);
}

}  // namespace
