#include "vuklib/deskservices.h"

#include <gtest/gtest.h>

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

}  // namespace
