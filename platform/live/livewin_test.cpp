// The live window driven by SDL events pushed as a person's would arrive,
// on SDL's offscreen driver (no display needed).
#include "platform/live/livewin.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/canvas.h"
#include "platform/desktop_hooks.h"
#include "platform/propsheet.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"

namespace livewin_test {

class LiveWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    source_ = Live_Window_Source();
    ASSERT_NE(source_, nullptr);
    Vuk_Set_Event_Source(source_);
  }
  void TearDown() override {
    Vuk_Set_Event_Source(nullptr);
    Live_Window_Close();
  }
  static void Push_Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.clicks = 1;
      e.button.x = x;
      e.button.y = y;
    }
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }

  testing_files::EnvGuard driver_{"SDL_VIDEODRIVER", "offscreen"};
  Vuk_Event_Source* source_ = nullptr;
};

TEST_F(LiveWindowTest, ALeftClickOnOkEndsTheSheetWithItsId) {
  Define_Prop_Sheet(200, 150, 500, 300, 1, 1, "Live", 10, 1);
  Add_Single_Button_to_PS(220, 250, 2, 1, 0, "abbrechen", 0);
  const int ok = Add_Single_Button_to_PS(420, 250, 1, 1, 0, "OK", 0);
  Activate_Prop_Sheet();
  PS_Control_Info info;
  ASSERT_TRUE(PS_Control(ok, &info));
  Push_Mouse(SDL_MOUSEMOTION, info.click_x, info.click_y);
  Push_Mouse(SDL_MOUSEBUTTONDOWN, info.click_x, info.click_y);
  Push_Mouse(SDL_MOUSEBUTTONUP, info.click_x, info.click_y);
  EXPECT_EQ(Edit_Prop_Sheet(), 1);
  Undefine_Prop_Sheet();
}

int g_width = 0, g_height = 0;

TEST_F(LiveWindowTest, AResizeCallsTheSizeCallbackAndTypedTextArrivesAsKeys) {
  VUKSetSizeFct([](int w, int h) {
    g_width = w;
    g_height = h;
    return 0;
  });
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.data1 = 800;
  e.window.data2 = 600;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "\xC3\xBC");  // ü in UTF-8
  ASSERT_EQ(SDL_PushEvent(&text), 1);
  EXPECT_EQ(getkey(), 0x81);  // ü in code page 850
  EXPECT_EQ(g_width, 800);
  EXPECT_EQ(g_height, 600);
  EXPECT_EQ(NPIXEL_X, 800);
  VUKSetSizeFct(nullptr);
}

// While the program works (a calculation) nobody waits: hitkey alone must
// bring a typed ESC over, even behind a mouse move, and leave the move for
// the next wait.
TEST_F(LiveWindowTest, HitkeyTakesATypedKeyWhileTheProgramWorks) {
  EXPECT_EQ(hitkey(), -1) << "nothing typed";
  Push_Mouse(SDL_MOUSEMOTION, 30, 40);
  SDL_Event esc{};
  esc.type = SDL_KEYDOWN;
  esc.key.keysym.sym = SDLK_ESCAPE;
  ASSERT_EQ(SDL_PushEvent(&esc), 1);
  int key = -1;
  // The window is asked at most every few hundredths of a second.
  for (int i = 0; i < 200 && key < 0; ++i) {
    key = hitkey();
    if (key < 0) SDL_Delay(5);
  }
  EXPECT_EQ(key, VUK_KEY_ESC);
  EXPECT_EQ(getkey(), VUK_KEY_ESC);
  EXPECT_EQ(Vuk_Queued_Events(), 0) << "the move is still the window's";
  VUK_MESSAGE msg;
  InitVUKMessage(&msg);
  EXPECT_EQ(GetVUKMessage(VUK_MSG_TIMED | VUK_MSG_MOVE, &msg), VUK_MSG_MOVE);
  EXPECT_EQ(M_XPOS, 30);
}

// A mouse moved for long while the program works: the ESC behind a few
// hundred moves is found, and the moves stay in their order.
TEST_F(LiveWindowTest, HitkeyFindsAnEscBehindManyMoves) {
  for (int i = 0; i < 300; ++i) Push_Mouse(SDL_MOUSEMOTION, i, 7);
  SDL_Event esc{};
  esc.type = SDL_KEYDOWN;
  esc.key.keysym.sym = SDLK_ESCAPE;
  ASSERT_EQ(SDL_PushEvent(&esc), 1);
  int key = -1;
  for (int i = 0; i < 200 && key < 0; ++i) {
    key = hitkey();
    if (key < 0) SDL_Delay(5);
  }
  EXPECT_EQ(key, VUK_KEY_ESC);
  std::vector<SDL_Event> left(400);
  const int n = SDL_PeepEvents(left.data(), 400, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
  int moves = 0;
  bool in_order = true;
  for (int i = 0; i < n; ++i)
    if (left[i].type == SDL_MOUSEMOTION) in_order &= left[i].motion.x == moves++;
  EXPECT_EQ(moves, 300);
  EXPECT_TRUE(in_order);
  EXPECT_EQ(getkey(), VUK_KEY_ESC);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

// A click before the ESC is the person's earlier act: the ESC does not
// overtake it (nor typed text, which must land where the click put it).
TEST_F(LiveWindowTest, HitkeyLeavesAnEscBehindAClickInItsPlace) {
  Push_Mouse(SDL_MOUSEBUTTONDOWN, 30, 40);
  SDL_Event esc{};
  esc.type = SDL_KEYDOWN;
  esc.key.keysym.sym = SDLK_ESCAPE;
  ASSERT_EQ(SDL_PushEvent(&esc), 1);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(hitkey(), -1);
    SDL_Delay(5);
  }
  SDL_Event queued[4];
  ASSERT_EQ(SDL_PeepEvents(queued, 4, SDL_PEEKEVENT, SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP), 1);
  EXPECT_EQ(queued[0].type, static_cast<Uint32>(SDL_MOUSEBUTTONDOWN));
  ASSERT_EQ(SDL_PeepEvents(queued, 4, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN), 1);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

// A person drags a slide control's thumb and clicks beside it: over 0 .. 9
// on a track from 100 to 200 the thumb's middle stands at 105 + 10 v.
TEST_F(LiveWindowTest, ASlideControlFollowsADragAndStepsOnAClickBesideItsThumb) {
  Define_Prop_Sheet(0, 0, 400, 300, 1, 1, "Schieber", 4, 1);
  double value = 3;
  Add_Slide_Control_to_PS(100, 50, 101, 4, 1, &value, 0, 9, 1);
  Activate_Prop_Sheet();
  Push_Mouse(SDL_MOUSEMOTION, 135, 57);
  Push_Mouse(SDL_MOUSEBUTTONDOWN, 135, 57);
  Push_Mouse(SDL_MOUSEMOTION, 150, 58);
  Push_Mouse(SDL_MOUSEMOTION, 165, 58);
  Push_Mouse(SDL_MOUSEBUTTONUP, 165, 58);
  EXPECT_EQ(Edit_Prop_Sheet(), 4);
  EXPECT_EQ(value, 6);
  Push_Mouse(SDL_MOUSEMOTION, 110, 57);
  Push_Mouse(SDL_MOUSEBUTTONDOWN, 110, 57);
  Push_Mouse(SDL_MOUSEBUTTONUP, 110, 57);
  EXPECT_EQ(Edit_Prop_Sheet(), 4);
  EXPECT_EQ(value, 5);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  Undefine_Prop_Sheet();
}

// Advances the program's clock as a calculation's work does, without the
// showing of a held screen that a sleep brings.
void Work_For(int ms) {
  struct Hook_Guard {
    void (*saved)() = Desktop_Hooks().present_held;
    ~Hook_Guard() { Desktop_Hooks().present_held = saved; }
  } guard;
  Desktop_Hooks().present_held = nullptr;
  VUKSleep(ms);
}

// A calculation flushes its progress rows far more often than a person can
// see: the window shows the screen at most every 100 ms of the program's
// clock, what it held back at the next chance, and at a wait only what
// changed.
TEST_F(LiveWindowTest, FlushesShowAtAPersonsRateAndTheHeldScreenLater) {
  auto flushes = [](int n) {
    for (int i = 0; i < n; ++i) {
      pxFgc(i % 16);
      pxRect(10, 10, 60, 20);
      pxFlsh();
    }
  };
  Work_For(100);
  const int start = Live_Window_Shown_Count();
  auto shown = [&] { return Live_Window_Shown_Count() - start; };
  flushes(100);
  EXPECT_EQ(shown(), 1) << "the first of a burst shows, the rest is held back";
  Work_For(99);
  EXPECT_EQ(hitkey(), -1);
  EXPECT_EQ(shown(), 1) << "a key poll within 100 ms shows nothing";
  Work_For(1);
  EXPECT_EQ(hitkey(), -1);
  EXPECT_EQ(shown(), 2) << "a key poll 100 ms after the last showing shows the held screen";
  flushes(1);
  EXPECT_EQ(shown(), 2);
  VUKSleep(10);
  EXPECT_EQ(shown(), 3) << "a sleep shows the held screen first";
  flushes(1);
  SDL_Event esc{};
  esc.type = SDL_KEYDOWN;
  esc.key.keysym.sym = SDLK_ESCAPE;
  ASSERT_EQ(SDL_PushEvent(&esc), 1);
  EXPECT_EQ(getkey(), VUK_KEY_ESC);
  EXPECT_EQ(shown(), 4) << "a wait for input shows the screen";
  VUK_MESSAGE msg;
  InitVUKMessage(&msg);
  Push_Mouse(SDL_MOUSEMOTION, 30, 40);
  EXPECT_EQ(GetVUKMessage(VUK_MSG_MOVE, &msg), VUK_MSG_MOVE);
  EXPECT_EQ(shown(), 4) << "a mouse move alone draws nothing to show";
  pxFgc(3);
  pxRect(10, 10, 60, 20);
  Push_Mouse(SDL_MOUSEMOTION, 31, 40);
  EXPECT_EQ(GetVUKMessage(VUK_MSG_MOVE, &msg), VUK_MSG_MOVE);
  EXPECT_EQ(shown(), 5) << "what was drawn without a flush shows at the wait";
}

// A frame another thread puts on the screen (the wait animation's) does not
// call the window from that thread: the program's thread shows it at its
// next key poll, once.
TEST_F(LiveWindowTest, AFramePutByAnotherThreadShowsAtTheNextKeyPoll) {
  Work_For(100);
  EXPECT_EQ(hitkey(), -1);
  const int start = Live_Window_Shown_Count();
  std::thread other([] { Vuk_Put_Screen_Block(10, 10, 2, 1, {0x0000FF, 0x0000FF}); });
  other.join();
  EXPECT_EQ(Live_Window_Shown_Count(), start) << "not shown from the other thread";
  Work_For(100);
  EXPECT_EQ(hitkey(), -1);
  EXPECT_EQ(Live_Window_Shown_Count(), start + 1);
  Work_For(100);
  EXPECT_EQ(hitkey(), -1);
  EXPECT_EQ(Live_Window_Shown_Count(), start + 1) << "shown once";
}

}  // namespace
