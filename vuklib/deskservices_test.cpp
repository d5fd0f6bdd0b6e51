#include "vuklib/deskservices.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/canvas.h"
#include "platform/vukstate.h"

namespace deskservices_test {

TEST(DeskServices, DeadlineOnTheClock) {
  Set_Time_Deadline(1.0);
  EXPECT_EQ(Time_Deadline_Passed(), 0);
  VUKSleep(999);
  EXPECT_EQ(Time_Deadline_Passed(), 0);
  VUKSleep(1);
  EXPECT_EQ(Time_Deadline_Passed(), 1);
}

TEST(DeskServices, WaitAnimationPutsTheScreenBack) {
  const int before = Vuk_Screen_Pixel(NPIXEL_X / 2, NPIXEL_Y / 2);
  Start_Wait_Animation(-1, -1);
  EXPECT_EQ(Wait_Animation_Running(), 1);
  EXPECT_NE(Vuk_Screen_Pixel(NPIXEL_X / 2, NPIXEL_Y / 2), before) << "drawn at the centre";
  Start_Wait_Animation(10, 10);  // runs already: nothing
  EXPECT_EQ(Px_Calls_Named("Save_Screen_Rectangle").size(), 1u);
  const int64_t t = VUK_Clock_Ms();
  Stop_Wait_Animation();
  EXPECT_EQ(VUK_Clock_Ms() - t, 300) << "waits for the animation to end";
  EXPECT_EQ(Wait_Animation_Running(), 0);
  EXPECT_EQ(Vuk_Screen_Pixel(NPIXEL_X / 2, NPIXEL_Y / 2), before);
  Stop_Wait_Animation();
  EXPECT_EQ(VUK_Clock_Ms() - t, 300) << "not running: no wait";
}

TEST(DeskServices, WaitAnimationCentresWhenEitherCoordinateIsNegative) {
  Start_Wait_Animation(-1, 200);
  const auto saves = Px_Calls_Named("Save_Screen_Rectangle");
  ASSERT_EQ(saves.size(), 1u);
  const double x = NPIXEL_X / 2 - 41, y = NPIXEL_Y / 2 - 41;
  EXPECT_EQ(saves[0].args, (std::vector<double>{x, y, x + 83, y + 83})) << "84 by 84 pixels";
  const auto frames = Px_Calls_Named("pxDrawPartialTransparentDIB");
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].text, "Anima2.bmp");
  EXPECT_EQ(frames[0].args, (std::vector<double>{1, 1, 84, 84, x, y, x + 83, y + 83, 0, 0, 255, 255, 0}))
      << "the first frame, yellow transparent";
  Stop_Wait_Animation();
}

TEST(DeskServices, ProgressBars) {
  int slots[kProgressBarSlots];
  for (int i = 0; i < kProgressBarSlots; ++i) slots[i] = Open_Progress_Bar(100, 100 + 20 * i, 200, 0);
  EXPECT_EQ(slots[5], 5);
  Clear_Px_Calls();
  EXPECT_EQ(Open_Progress_Bar(100, 400, 200, 0), -1) << "a seventh bar";
  EXPECT_TRUE(Px_Calls().empty()) << "and nothing drawn";
  // Fractions cut to the bar: 1.5 fills the width, -0.2 empties it, and a
  // change draws from the old length to the new one.
  struct Step {
    double fraction;
    int filled;
  } steps[] = {{0.25, 50}, {0.2549, 50}, {1.5, 200}, {-0.2, 0}};
  for (const Step& st : steps) {
    Set_Progress_Bar(slots[0], st.fraction);
    EXPECT_EQ(Progress_Bar_Filled(slots[0]), st.filled) << st.fraction;
  }
  EXPECT_EQ(Vuk_Screen_Pixel(150, 103), Vuk_Colour_Rgb(Nearest_Color_Index(235, 245, 225))) << "emptied";
  Set_Progress_Bar(slots[0], 0.5);
  EXPECT_EQ(Vuk_Screen_Pixel(150, 103), Vuk_Colour_Rgb(Nearest_Color_Index(166, 202, 240))) << "middle row";
  Set_Progress_Bar(7, 0.5);  // no such slot: nothing
  // A delay waits after every change.
  Set_Progress_Bar_Delay(slots[1], 0.25);
  const int64_t t0 = VUK_Clock_Ms();
  Set_Progress_Bar(slots[1], 0.5);
  EXPECT_EQ(VUK_Clock_Ms() - t0, 250);
  for (int s : slots) Close_Progress_Bar(s);
  EXPECT_EQ(Progress_Bar_Filled(slots[0]), -1);
  EXPECT_EQ(Open_Progress_Bar(10, 10, 50, 1), 0) << "slots are free again";
  const int under = Vuk_Screen_Pixel(5, 5);
  Close_Progress_Bar(0);
  EXPECT_EQ(Vuk_Screen_Pixel(5, 5), under);
}

TEST(DeskServices, FramedBarPutsItsPanelBack) {
  pxFgc(Nearest_RGB_Color(200, 0, 0));
  pxRect(0, 0, 300, 300);
  const int before = Vuk_Screen_Pixel(95, 95);
  const int slot = Open_Progress_Bar(100, 100, 100, 1);
  EXPECT_NE(Vuk_Screen_Pixel(95, 95), before) << "the panel is drawn";
  Close_Progress_Bar(slot);
  EXPECT_EQ(Vuk_Screen_Pixel(95, 95), before);
}

TEST(DeskServices, SandClockFramesOnTheClock) {
  Set_Deadline(10.0);
  Start_Sand_Clock(10, 10, 7);
  EXPECT_EQ(Deadline_Reached(), 1) << "starting moves the deadline to the present";
  Step_Sand_Clock();
  VUKSleep(49);
  Step_Sand_Clock();
  EXPECT_EQ(Px_Calls_Named("pxDrawPartialTransparentDIB").size(), 1u) << "two steps within 0.05 s draw once";
  for (int i = 1; i < 13; ++i) {
    VUKSleep(60);
    Step_Sand_Clock();
  }
  const auto frames = Px_Calls_Named("pxDrawPartialTransparentDIB");
  ASSERT_EQ(frames.size(), 13u);
  EXPECT_EQ(frames[11].args[0], 11 * kSandClockWidth);
  EXPECT_EQ(frames[12].args[0], 0) << "the thirteenth draw shows the first frame again";
  // Drawn in the desktop's picture mode 201, grey 192 left transparent.
  const std::vector<double> tail(frames[0].args.begin() + 8, frames[0].args.end());
  EXPECT_EQ(tail, (std::vector<double>{201, -1, 192, 192, 192}));
}

}  // namespace
