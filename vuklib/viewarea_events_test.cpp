/*
 * Drives the view area's mouse and key handling as a program would: each fixture test makes one
 * area, fills it with items, posts events to the platform queue and then runs View_Area_Edit or
 * View_Area_Wait. Results are read in three places: the return value, the variables the items
 * point to, and the recorded drawing calls. Input that must come later, while a field is being
 * edited, is supplied by a scripted event source. Press_At prepares a click, with the press
 * already taken and the release still queued.
 */
#include "vuklib/viewarea_events.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "itools/screen.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/testing/test_files.h"
#include "vuklib/viewarea_items.h"
#include "vuklib/viewarea_test_sheet.h"

namespace viewarea_events_test {

using viewarea_testing::SheetTest;

// The area's screen rectangle: 300 x 250 pixels, no sliders.
constexpr int kLeft = 150, kTop = 120, kRight = 450, kBottom = 370;

// A user who does the next batch of things each time the program waits
// with nothing queued.
class Fake_User : public Vuk_Event_Source {
 public:
  // The previous source is kept and put back by the destructor, so a test can install a user for
  // just its own scope.
  Fake_User() { previous_ = Vuk_Set_Event_Source(this); }
  ~Fake_User() override { Vuk_Set_Event_Source(previous_); }
  void Then(std::vector<Vuk_Event> batch) { batches_.push_back(std::move(batch)); }
  void Then_Types(const std::string& text) {
    std::vector<Vuk_Event> batch;
    for (char c : text) batch.push_back(Key(static_cast<unsigned char>(c)));
    Then(batch);
  }
  // Hands over one batch per wait, in the order of the Then calls. False says the script has run
  // out.
  bool Supply_Input(const Vuk_Wait&) override {
    if (batches_.empty()) return false;
    for (const Vuk_Event& e : batches_.front()) Vuk_Post_Event(e);
    batches_.pop_front();
    return true;
  }
  // Throws, since a function marked noreturn must not come back to its caller.
  [[noreturn]] void Fail(const std::string& what) override { throw std::runtime_error(what); }
  static Vuk_Event Key(int key) {
    Vuk_Event e;
    e.kind = Vuk_Event::KEY;
    e.key = key;
    return e;
  }
  // A count of 0 after the edit proves that the program waited often enough to use up the script.
  size_t Left() const { return batches_.size(); }

 private:
  std::deque<std::vector<Vuk_Event>> batches_;
  Vuk_Event_Source* previous_ = nullptr;
};

// Each test gets a fresh area, unscrolled, so content coordinates differ from screen coordinates
// by kLeft and kTop only.
class ViewAreaEvents : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    slot = Add_Scrollable_View_Area(kLeft, kTop, kRight, kBottom, 0, 0);
    ASSERT_GE(slot, 0);
  }
  // The left button goes down at (x, y) (content coordinates) and will be
  // released there.
  void Press_At(int x, int y) {
    // Get_Mouse_Event takes the press before the second post, so View_Area_Edit starts with the
    // button down and finds the release waiting. The sum has no scroll term; a test that scrolls
    // must subtract the scroll position itself.
    Vuk_Post_Mouse(kLeft + x, kTop + y, 1, 0);
    Get_Mouse_Event();
    Vuk_Post_Mouse(kLeft + x, kTop + y, 0, 0);
  }
  int slot = -1;
};

// -99 is none of the values the tests let a callback pass, so finding it afterwards means that the
// callback did not run.
int32_t g_last_value = -99;
double* g_last_number = nullptr;
void Note_Value(int32_t v) { g_last_value = v; }
void Note_Number(double* p) { g_last_number = p; }

TEST_F(ViewAreaEvents, ClickOnCheckBoxOrItsLabelToggles) {
  // Check box at (40, 50): the box spans x 20..32, the label starts at 40.
  const int w = Text_Width_In_Font("Eigengewicht", 4096);
  struct Case {
    const char* name;
    int x, y;
    int32_t active;
    int toggled;
  } cases[] = {
      {"label", 40 + w / 2, 45, 1, 1},
      {"label's end", 40 + w, 45, 1, 1},
      {"box's left edge", 20, 45, 1, 1},
      {"one pixel left of the box", 19, 45, 1, 0},
      {"above", 30, 39, 1, 0},
      {"below", 30, 53, 1, 0},
      {"inactive", 40 + w / 2, 45, 0, 0},
  };
  for (const Case& c : cases) {
    // Both variables are new for each case, and View_Area_Clear drops the previous item before one
    // pointing to these is added.
    int32_t value = 0, active = c.active;
    g_last_value = -99;
    View_Area_Clear(slot);
    View_Area_Add_Check_Box(slot, 40, 50, "Eigengewicht", 4096, 1, &value, &active);
    View_Area_Set_Item_Callback(slot, Note_Value);
    Press_At(c.x, c.y);
    EXPECT_EQ(View_Area_Edit(slot), c.toggled) << c.name;
    EXPECT_EQ(value, c.toggled) << c.name;
    EXPECT_EQ(g_last_value, c.toggled ? 1 : -99) << c.name;
    EXPECT_EQ(M_LEFT, 0) << c.name << ": waits for the release";
  }
}

TEST_F(ViewAreaEvents, TextFieldTogglesWhileItsActivityIsOn) {
  int32_t value = 0, active = 1;
  const int below = View_Area_Add_Text_Field(slot, 40, 50, "Lager", 4096 | kVaBold, 1, &value, &active);
  // The font is selected before RFONT_HEIGHT is read and put back afterwards, the same bracket
  // that View_Area_Add_Text_Field uses, so both sides measure the same height.
  Pop_RFont(4096);
  EXPECT_EQ(below, 50 + RFONT_HEIGHT + 3);
  Push_RFont();
  const View_Area_Item* item = View_Area_Record(slot)->last_item;
  EXPECT_EQ(item->font, 4096) << "the bold flag leaves the font";
  EXPECT_EQ(item->x2, 1) << "and is the item's display flag";
  Press_At(45, 45);
  EXPECT_EQ(View_Area_Edit(slot), 1);
  EXPECT_EQ(value, 1);
  // Changing the variable is enough to switch the field off, because the item holds a pointer to
  // it and not its value.
  active = 0;
  Press_At(45, 45);
  EXPECT_EQ(View_Area_Edit(slot), 0);
  EXPECT_EQ(value, 1);
}

TEST_F(ViewAreaEvents, RadioButtonTakesItsOwnValue) {
  int32_t value = 1;
  // Both buttons share one variable and differ in their own values, 1 and 2. The click at y 66
  // lies 4 px above the second base line, so value goes from 1 to 2.
  View_Area_Add_Choice_Field(slot, 40, 50, "gebohrt", 4096, 1, 1, &value, nullptr);
  View_Area_Add_Choice_Field(slot, 40, 70, "gerammt", 4096, 1, 2, &value, nullptr);
  View_Area_Set_Item_Callback(slot, Note_Value);
  Press_At(45, 66);
  EXPECT_EQ(View_Area_Edit(slot), 1);
  EXPECT_EQ(value, 2);
  EXPECT_EQ(g_last_value, 2);
}

TEST_F(ViewAreaEvents, ClickClearsTheSelectionsAndSelectsWhatItHits) {
  struct Case {
    const char* name;
    int32_t before;
    int x, y;
    int result;
    int32_t after;
  } cases[] = {
      {"nothing hit, nothing selected", 0, 200, 200, 0, 0},
      {"nothing hit, a selection cleared", 5, 200, 200, 1, 0},
      {"a text hit", 5, 42, 45, 1, 6},
  };
  for (const Case& c : cases) {
    // Both texts point to this variable, with own values 5 and 6. Starting from 5, a click on
    // empty ground leaves 0 and returns 1; starting from 0 nothing changes and the result is 0.
    int32_t selection = c.before;
    View_Area_Clear(slot);
    View_Area_Add_Selectable_Text(slot, 40, 30, "Schicht 1", 4096, 1, 0, 3, 5, &selection);
    View_Area_Add_Selectable_Text(slot, 40, 50, "Schicht 2", 4096, 1, 0, 3, 6, &selection);
    Press_At(c.x, c.y);
    EXPECT_EQ(View_Area_Edit(slot), c.result) << c.name;
    EXPECT_EQ(selection, c.after) << c.name;
  }
}

TEST_F(ViewAreaEvents, ButtonsSetTheirTarget) {
  int32_t target = 0, result = 0, active = 1;
  View_Area_Add_Button(slot, 10, 10, 60, 40, 12, &target);
  View_Area_Add_Image_Button(slot, 100, 10, 24, 20, "knopf.bmp", 0, 1, 0, nullptr, 34, &result,
                             &active);
  Press_At(30, 20);
  EXPECT_EQ(View_Area_Edit(slot), 1);
  EXPECT_EQ(target, 12);
  // Drops the drawing calls made so far, so that frames[0] is the first one caused by the click.
  Clear_Px_Calls();
  Press_At(110, 20);
  EXPECT_EQ(View_Area_Edit(slot), 1);
  EXPECT_EQ(result, 34);
  const auto frames = Px_Calls_Named("pxDrawPartialTransparentDIB");
  ASSERT_GE(frames.size(), 2u);
  // The first argument is the frame's x offset in the image, a frame number times the button width
  // of 24: 72 while pressed, 24 when drawn normally.
  EXPECT_EQ(frames[0].args[0], 3 * 24) << "pressed";
  EXPECT_EQ(frames[1].args[0], 1 * 24) << "normal again";
}

// Leaves making the area to the test, so that an EnvGuard can set the environment first. A test
// must call Make_Area before it uses slot, which is -1 until then.
class ShortKeys : public ViewAreaEvents {
 protected:
  void SetUp() override {}  // the keys are read with the first area
  void Make_Area() { ViewAreaEvents::SetUp(); }
};

TEST_F(ShortKeys, EscWritesTheBreakValueWhenTheAreaHasATarget) {
  testing_files::EnvGuard key("UseSheetBreakShortKey", "1");
  Make_Area();
  int32_t target = 0;
  View_Area_Set_Break_Key_Result(slot, 9, &target);
  Vuk_Post_Key(VUK_KEY_ESC);
  EXPECT_EQ(View_Area_Edit(slot), 1);
  EXPECT_EQ(target, 9);
  EXPECT_EQ(hitkey(), -1) << "Esc consumed";

  View_Area_Set_Break_Key_Result(slot, 9, nullptr);
  Vuk_Post_Key(VUK_KEY_ESC);
  EXPECT_EQ(View_Area_Edit(slot), 0);
  EXPECT_EQ(hitkey(), VUK_KEY_ESC) << "without a target Esc stays";
  // Takes the unused Esc away, otherwise the checks for Enter below would meet it first.
  getkey();

  View_Area_Set_Ok_Key_Result(slot, 4, &target);
  Vuk_Post_Key(VUK_KEY_ENTER);
  EXPECT_EQ(View_Area_Edit(slot), 0) << "the ok key is not in use";
  EXPECT_EQ(target, 9);
  EXPECT_EQ(hitkey(), VUK_KEY_ENTER);
}

TEST_F(ShortKeys, EscIsLeftAloneWhenTheBreakKeyIsOff) {
  testing_files::EnvGuard key("UseSheetBreakShortKey", nullptr);
  Make_Area();
  int32_t target = 0;
  View_Area_Set_Break_Key_Result(slot, 9, &target);
  Vuk_Post_Key(VUK_KEY_ESC);
  Vuk_Post_Mouse(10, 10, 0, 0);  // the hover loop ends when the mouse is outside
  EXPECT_EQ(View_Area_Edit(slot), 0);
  EXPECT_EQ(target, 0);
  EXPECT_EQ(hitkey(), VUK_KEY_ESC);
}

TEST_F(ViewAreaEvents, NumberFieldIsEditedInPlaceAndTellsItsCallback) {
  double value = 1.0;
  int32_t active = 1;
  View_Area_Add_Number_Field(slot, 40, 80, &value, "%.2f", 4096, 1, &active);
  View_Area_Set_Item_Callback(slot, Note_Number);
  g_last_number = nullptr;
  Fake_User user;
  // These keys are posted only when the program waits with nothing queued, so they come after the
  // stray x has been discarded.
  user.Then_Types("2.5\r");
  Press_At(45, 76);
  Vuk_Post_Key('x');  // typed before the click took effect: discarded
  EXPECT_EQ(View_Area_Edit(slot), 1);
  EXPECT_DOUBLE_EQ(value, 2.5);
  EXPECT_EQ(g_last_number, &value);
  EXPECT_EQ(user.Left(), 0u);
}

TEST_F(ViewAreaEvents, TabMovesOnToTheNextActiveFieldInListOrder) {
  double a = 1.0, b = 2.0, c = 3.0;
  // The field takes its length from this text when it is added, 5 characters here, so the 4 of
  // "Kopf" fit.
  char text[] = "Pfahl";
  int32_t on = 1, off = 0;
  View_Area_Add_Number_Field(slot, 40, 40, &a, "%.2f", 4096, 1, &on);
  View_Area_Add_Number_Field(slot, 40, 70, &b, "%.2f", 4096, 1, &off);  // skipped
  View_Area_Add_Text_Entry(slot, 40, 100, text, 4096, 1, &on);
  View_Area_Add_Number_Field(slot, 40, 130, &c, "%.2f", 4096, 1, &on);
  Fake_User user;
  // One batch for each field visited: Tab goes from a past the inactive b to the text, then to c,
  // where Enter ends the chain.
  user.Then_Types("7\t");
  user.Then_Types("Kopf\t");
  user.Then_Types("9\r");
  Press_At(45, 36);
  EXPECT_EQ(View_Area_Edit(slot), 1);
  EXPECT_DOUBLE_EQ(a, 7.0);
  EXPECT_DOUBLE_EQ(b, 2.0);
  EXPECT_STREQ(text, "Kopf");
  EXPECT_DOUBLE_EQ(c, 9.0);
  EXPECT_EQ(user.Left(), 0u);
}

TEST_F(ViewAreaEvents, FieldScrolledPartlyOutOfViewDoesNotTakeAClick) {
  double value = 1.0;
  View_Area_Add_Number_Field(slot, 40, 20, &value, "%.2f", 4096, 1, nullptr);
  // The frame widens the content to 600 x 600, more than the 300 x 250 area shows, which leaves
  // room to scroll.
  View_Area_Add_Frame(slot, 0, 0, 600, 600, 2);
  View_Area_Refresh(slot);
  // Scrolled by 9: the base line is 11 px below the area's top.
  Set_Scrollable_Area_PS(View_Area_Record(slot)->handle, 0, 9);
  // Content y 20 minus the scroll of 9 is 11; the click lands 2 px above that, at 9.
  Press_At(45, 20 - 9 - 2);
  EXPECT_EQ(View_Area_Edit(slot), 0);
  EXPECT_DOUBLE_EQ(value, 1.0);
}

TEST_F(ViewAreaEvents, HoverShowsTheImageButtonsLookAndHint) {
  int32_t result = 0, active = 1;
  View_Area_Add_Image_Button(slot, 100, 10, 24, 20, "knopf.bmp", 0, 1, 7, "Drucken", 1, &result,
                             &active);
  Vuk_Post_Mouse(kLeft + 110, kTop + 20, 0, 0);  // onto the button
  Vuk_Post_Mouse(kLeft + 200, kTop + 100, 0, 0);  // off it, still in the area
  Vuk_Post_Mouse(kLeft - 50, kTop + 100, 0, 0);   // out of the area
  Clear_Px_Calls();
  // No button or key is posted, so the third move, out of the area, is what ends the loop.
  View_Area_Wait(slot);
  const auto frames = Px_Calls_Named("pxDrawPartialTransparentDIB");
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].args[0], 2 * 24) << "mouse over";
  EXPECT_EQ(frames[1].args[0], 1 * 24) << "normal again";
  const auto saved = Px_Calls_Named("Save_Screen_Rectangle");
  const auto restored = Px_Calls_Named("Restore_Screen_Rectangle");
  ASSERT_EQ(saved.size(), 1u);
  ASSERT_EQ(restored.size(), 1u);
  // Equal rectangles show that the hint box was taken away from exactly where it was drawn.
  EXPECT_EQ(saved[0].args, restored[0].args);
  EXPECT_EQ(Vuk_Mouse_Cursor(), 0) << "cursor back to the default";
  EXPECT_EQ(M_XPOS, kLeft - 50);
}

TEST(HintBox, StaysNinePixelsInsideTheScreen) {
  struct Case {
    const char* name;
    int mx, my;
    bool moved;
  } cases[] = {{"middle", 300, 200, false}, {"bottom-right corner", -5, -5, true}};
  for (const Case& c : cases) {
    // Negative coordinates count from the far edge: -5 becomes NPIXEL_X - 5.
    M_XPOS = c.mx < 0 ? NPIXEL_X + c.mx : c.mx;
    M_YPOS = c.my < 0 ? NPIXEL_Y + c.my : c.my;
    Pop_RFont(4096);
    const int line_h = RFONT_HEIGHT;
    Push_RFont();
    // The box must fit its widest line, so both are measured.
    const int maxw = std::max(Text_Width_In_Font("Pfahlkopf", 4096),
                              Text_Width_In_Font("um 90° gedreht", 4096));
    Clear_Px_Calls();
    Show_Hint_Box("Pfahlkopf\num 90° gedreht");
    const auto saved = Px_Calls_Named("Save_Screen_Rectangle");
    ASSERT_EQ(saved.size(), 1u) << c.name;
    // The box measures maxw + 10 by 2 * line_h + 5. In the middle its top left corner is at the
    // mouse x and 20 px below the mouse y; near the corner its right and bottom edges are held 9
    // px inside the screen instead.
    const int right = c.moved ? NPIXEL_X - 9 : M_XPOS + maxw + 10;
    const int bottom = c.moved ? NPIXEL_Y - 9 : M_YPOS + 20 + 2 * line_h + 5;
    const std::vector<double> box{double(right - maxw - 10), double(bottom - 2 * line_h - 5),
                                  double(right), double(bottom)};
    EXPECT_EQ(saved[0].args, box) << c.name;
    EXPECT_EQ(Px_Calls_Named("pxText").size(), 2u) << c.name;
    Hide_Hint_Box();
    const auto restored = Px_Calls_Named("Restore_Screen_Rectangle");
    ASSERT_EQ(restored.size(), 1u) << c.name;
    EXPECT_EQ(restored[0].args, box) << c.name;
  }
}

}  // namespace
