#include "vuklib/imagebar.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/canvas_mouse.h"
#include "platform/events.h"

namespace imagebar_test {

// What the user does, one step per wait: a mouse state, or a rest (the
// wait's time passes without input).
struct Step {
  bool rest = false;
  int x = 0, y = 0, left = 0;
};

class Steps : public Vuk_Event_Source {
 public:
  explicit Steps(std::vector<Step> steps) : steps_(steps.begin(), steps.end()) {
    previous_ = Vuk_Set_Event_Source(this);
  }
  ~Steps() override { Vuk_Set_Event_Source(previous_); }
  bool Supply_Input(const Vuk_Wait&) override {
    if (steps_.empty()) return false;
    const Step s = steps_.front();
    steps_.pop_front();
    if (s.rest) return false;
    Vuk_Post_Mouse(s.x, s.y, s.left, 0);
    return true;
  }
  [[noreturn]] void Fail(const std::string& what) override { throw Vuk_Input_Error(what); }
  size_t Left() const { return steps_.size(); }

 private:
  std::deque<Step> steps_;
  Vuk_Event_Source* previous_ = nullptr;
};

Step At(int x, int y, int left = 0) { return {false, x, y, left}; }
Step Rest() { return {true, 0, 0, 0}; }

// Buttons of 30 × 20 at x 0, 40, 80 of the bar at (100, 50); the strip has
// the images of button i in column i: normal row 0, hover 20, inactive 40,
// pressed 60.
Image_Bar_Button Button(int i, int value, const char* hint = nullptr) {
  Image_Bar_Button b;
  b.width = 30;
  b.height = 20;
  b.normal_x = b.hover_x = b.inactive_x = b.pressed_x = 30 * i;
  b.normal_y = 0;
  b.hover_y = 20;
  b.inactive_y = 40;
  b.pressed_y = 60;
  b.offset_x = 40 * i;
  b.value = value;
  b.hint = hint;
  return b;
}

class ImageBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    buttons[0] = Button(0, 11, "Speichern\nunter neuem Namen");
    buttons[1] = Button(1, -2);
    buttons[2] = Button(2, 13);
    buttons[2].state = 0;
    bar.count = 3;
    bar.left = 100;
    bar.top = 50;
    bar.right = 220;
    bar.bottom = 75;
    bar.picture = "leiste.bmp";
    bar.buttons = buttons;
  }
  // The source rows drawn for the buttons, in order: 0 normal, 20 hover...
  std::vector<std::pair<int, int>> Drawn() {
    std::vector<std::pair<int, int>> out;
    for (const Px_Call& c : Px_Calls_Named("pxDrawPartialTransparentDIB"))
      out.emplace_back(static_cast<int>(c.args[0]) / 30, static_cast<int>(c.args[1]));
    return out;
  }
  Image_Bar_Button buttons[3];
  Image_Bar bar;
};

TEST_F(ImageBarTest, DrawingPicksTheImageAndTheBackdrop) {
  const struct Case {
    const char* name;
    int button;
    int mode;
    int row;
  } cases[] = {{"normal", 0, kImageNormal, 0},
               {"hover", 0, kImageHover, 20},
               {"inactive", 0, kImageInactive, 40},
               {"pressed", 0, kImagePressed, 60},
               {"inactive button in hover", 2, kImageHover, 40}};
  for (const Case& c : cases) {
    Clear_Px_Calls();
    Draw_Image_Button(bar.left, bar.top, &buttons[c.button], bar.picture, c.mode);
    const std::vector<Px_Call> d = Px_Calls_Named("pxDrawPartialTransparentDIB");
    ASSERT_EQ(d.size(), 1u) << c.name;
    const std::vector<double> expected = {30.0 * c.button,
                                          double(c.row),
                                          30.0 * c.button + 29,
                                          c.row + 19.0,
                                          100.0 + 40 * c.button,
                                          50,
                                          100.0 + 40 * c.button + 29,
                                          69,
                                          201,
                                          -1,
                                          192,
                                          192,
                                          192};
    EXPECT_EQ(d[0].args, expected) << c.name;
    EXPECT_EQ(Px_Calls_Named("pxRect").size(), 1u) << c.name << ": backdrop";
  }
  Image_Buttons_Set_Backdrop(0);
  Clear_Px_Calls();
  Draw_Image_Buttons(&bar);
  EXPECT_TRUE(Px_Calls_Named("pxRect").empty());
  EXPECT_EQ(Drawn(), (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 40}}));
}

TEST_F(ImageBarTest, PassingOverReturnsNothingAndLeavesNormalImages) {
  Vuk_Mouse_State().x = 90;
  Vuk_Mouse_State().y = 60;
  // The bar looks for the button under the mouse at the next message (a
  // move or the timer's tick) after it left the one before.
  Steps steps({At(110, 60), At(150, 60), Rest(), At(190, 60), Rest(), At(230, 60)});
  Vuk_Mouse_State().x = 105;  // on the bar, left of the first button
  Clear_Px_Calls();
  EXPECT_EQ(Run_Image_Button_Bar(&bar), 0);
  // Button 0 lit and back, button 1 lit and back; the inactive one never.
  EXPECT_EQ(Drawn(), (std::vector<std::pair<int, int>>{{0, 20}, {0, 0}, {1, 20}, {1, 0}}));
}

TEST_F(ImageBarTest, AClickReturnsTheValueAndAnInactiveButtonIgnoresIt) {
  const struct Case {
    const char* name;
    int x;
    int result;
  } cases[] = {{"first", 110, 11}, {"negative command", 150, -2}, {"inactive", 190, 0}};
  for (const Case& c : cases) {
    Vuk_Mouse_State() = Vuk_Mouse{};
    Vuk_Mouse_State().x = 105;
    Vuk_Mouse_State().y = 60;
    Steps steps({At(c.x, 60), At(c.x, 60, 1), At(c.x, 60, 0)});
    Clear_Px_Calls();
    EXPECT_EQ(Run_Image_Button_Bar(&bar), c.result) << c.name;
    EXPECT_EQ(steps.Left(), 0u) << c.name;
    if (c.result) {
      const int b = (c.x - 100) / 40;
      EXPECT_EQ(Drawn(), (std::vector<std::pair<int, int>>{{b, 20}, {b, 60}, {b, 0}})) << c.name;
    } else {
      EXPECT_TRUE(Drawn().empty()) << c.name;
    }
  }
}

// The mouse arrives on a button and is pressed before any move or tick
// found the button there: the press is the click.
TEST_F(ImageBarTest, APressThatFindsTheButtonIsItsClick) {
  const struct Case {
    const char* name;
    int x;
    int result;
  } cases[] = {{"first", 110, 11}, {"negative command", 150, -2}, {"inactive", 190, 0}};
  for (const Case& c : cases) {
    Vuk_Mouse_State() = Vuk_Mouse{};
    Vuk_Mouse_State().x = 105;
    Vuk_Mouse_State().y = 60;
    // Pressed where the mouse came to; the hand then leaves the bar.
    Steps steps({At(c.x, 60, 1), At(c.x, 60, 0), At(300, 60)});
    EXPECT_EQ(Run_Image_Button_Bar(&bar), c.result) << c.name;
  }
  // The sheet took the press that brought the bar here: the bar starts with
  // the button held down under the mouse.
  for (const Case& c : cases) {
    Vuk_Mouse_State() = Vuk_Mouse{};
    Vuk_Mouse_State().x = c.x;
    Vuk_Mouse_State().y = 60;
    Vuk_Mouse_State().left = 1;
    Steps steps({At(c.x, 60, 0), At(300, 60)});
    EXPECT_EQ(Run_Image_Button_Bar(&bar), c.result) << c.name << ", pressed before the bar ran";
  }
}

TEST_F(ImageBarTest, HintBoxAfterARestStaysOnTheScreen) {
  const struct Case {
    const char* name;
    int bar_left;
    int bar_top;
    bool moved_x;
    bool moved_y;
  } cases[] = {{"inside", 100, 50, false, false},
               {"at the right edge", NPIXEL_X - 60, 50, true, false},
               {"at the bottom", 100, NPIXEL_Y - 30, false, true}};
  for (const Case& c : cases) {
    bar.left = c.bar_left;
    bar.top = c.bar_top;
    bar.right = bar.left + 120;
    bar.bottom = bar.top + 25;
    Vuk_Mouse_State() = Vuk_Mouse{};
    Vuk_Mouse_State().x = bar.left + 5;
    Vuk_Mouse_State().y = bar.top + 10;
    const int mx = bar.left + 10, my = bar.top + 10;
    Steps steps({At(mx, my), Rest(), Rest(), At(bar.left - 20, my)});
    Clear_Px_Calls();
    EXPECT_EQ(Run_Image_Button_Bar(&bar), 0) << c.name;
    const std::vector<Px_Call> saves = Px_Calls_Named("Save_Screen_Rectangle");
    ASSERT_EQ(saves.size(), 1u) << c.name << ": one hint box";
    const std::vector<double>& r = saves[0].args;
    EXPECT_EQ(r[0] == mx, !c.moved_x) << c.name;
    EXPECT_EQ(r[1] == my + 20, !c.moved_y) << c.name;
    EXPECT_LE(r[2], NPIXEL_X - 5) << c.name;
    EXPECT_LE(r[3], NPIXEL_Y - 5) << c.name;
    if (c.moved_x) {
      EXPECT_EQ(r[2], NPIXEL_X - 5) << c.name;
    }
    if (c.moved_y) {
      EXPECT_EQ(r[3], NPIXEL_Y - 5) << c.name;
    }
    EXPECT_EQ(Px_Calls_Named("Restore_Screen_Rectangle").size(), 1u) << c.name << ": taken away";
  }
}

TEST_F(ImageBarTest, ClickInAPopupBarIsTheResultOfTheOuterBar) {
  // Button 1 unfolds a popup bar of one button below the bar.
  Image_Bar_Button inner[1] = {Button(0, 42)};
  inner[0].offset_x = 0;
  Image_Bar popup;
  popup.count = 1;
  popup.left = 140;
  popup.top = 80;
  popup.right = 175;
  popup.bottom = 105;
  popup.picture = "popup.bmp";
  popup.buttons = inner;
  buttons[1].popup = &popup;
  Vuk_Mouse_State() = Vuk_Mouse{};
  Vuk_Mouse_State().x = 105;
  Vuk_Mouse_State().y = 60;
  Steps steps({
      At(150, 60),     // onto the popup button: it lights up
      Rest(),          // the popup unfolds
      At(150, 70),     // down towards the popup, still on the button
      At(150, 85),     // into the popup bar
      At(150, 90),     // onto its button
      At(150, 90, 1),  // click
      At(150, 90, 0),  // release: the popup's loop returns 42, and
                       // the mouse is outside the outer bar
  });
  Clear_Px_Calls();
  EXPECT_EQ(Run_Image_Button_Bar(&bar), 42);
  EXPECT_EQ(steps.Left(), 0u);
  const std::vector<Px_Call> saves = Px_Calls_Named("Save_Screen_Rectangle");
  ASSERT_FALSE(saves.empty());
  EXPECT_EQ(saves[0].args, (std::vector<double>{133, 78, 182, 107})) << "the popup's frame";
  const std::vector<Px_Call> restores = Px_Calls_Named("Restore_Screen_Rectangle");
  ASSERT_FALSE(restores.empty());
  EXPECT_EQ(restores.back().args, saves[0].args) << "the popup is taken away";
  const std::vector<std::pair<int, int>> d = Drawn();
  ASSERT_FALSE(d.empty());
  EXPECT_EQ(d.back(), (std::pair<int, int>{1, 0})) << "its button normal again";
}

}  // namespace
