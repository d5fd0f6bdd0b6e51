// The live window driven by SDL events pushed as a person's would arrive,
// on SDL's offscreen driver (no display needed).
#include "platform/live/livewin.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/testing/test_files.h"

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

}  // namespace
