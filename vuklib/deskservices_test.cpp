#include "vuklib/deskservices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/canvas.h"
#include "platform/testing/test_files.h"
#include "platform/transcript.h"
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

// The animation's thread keeps its own time: waits by the wall clock, at
// most 10 s, until it has drawn n frames.
bool Frames_Drawn(int n) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (Wait_Animation_Frames() < n) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

std::string Picture_Dir() {
  const char* source = std::getenv("MORA_SOURCE_DIR");
  return std::string(source ? source : "..") + "/vuklib/data";
}

// The screen filled with red, and the animation's pictures found.
struct Animation_Screen {
  testing_files::EnvGuard data{"DATA", Picture_Dir().c_str()};
  Animation_Screen() {
    pxFgc(Nearest_RGB_Color(200, 0, 0));
    pxRect(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
  }
};

// The twelve frames over a red background, composed from the picture:
// frame k is its square of 84 pixels from (1 + 85k, 1), yellow left out.
std::vector<std::vector<uint32_t>> Expected_Frames() {
  int w = 0, h = 0;
  std::vector<uint32_t> pic;
  EXPECT_TRUE(Vuk_Read_Picture("Anima2.bmp", &w, &h, &pic));
  std::vector<std::vector<uint32_t>> frames;
  for (int k = 0; k < 12 && w >= 1 + 85 * 11 + 84 && h >= 85; ++k) {
    std::vector<uint32_t> f;
    for (int r = 0; r < 84; ++r)
      for (int c = 0; c < 84; ++c) {
        const uint32_t v = pic[static_cast<size_t>(1 + r) * w + 1 + 85 * k + c];
        f.push_back(v == 0xFFFF00 ? 0xC80000 : v);
      }
    frames.push_back(f);
  }
  return frames;
}

TEST(DeskServices, WaitAnimationRunsOnItsThreadUntilStopped) {
  Animation_Screen screen;
  // (-1, 200): either coordinate negative centres the square.
  const int x = NPIXEL_X / 2 - 41, y = NPIXEL_Y / 2 - 41;
  const std::vector<uint32_t> before = Vuk_Read_Screen_Block(x - 1, y - 1, 86, 86);
  ASSERT_EQ(Start_Wait_Animation(-1, 200), 1);
  EXPECT_EQ(Wait_Animation_Running(), 1);
  int sx = 0, sy = 0;
  Wait_Animation_Square(&sx, &sy);
  EXPECT_EQ(std::vector<int>({sx, sy}), std::vector<int>({x, y}));
  EXPECT_EQ(Start_Wait_Animation(10, 10), 0) << "runs already";
  ASSERT_TRUE(Frames_Drawn(2)) << "the thread draws on its own";
  const std::vector<uint32_t> shown = Vuk_Read_Screen_Block(x - 1, y - 1, 86, 86);
  EXPECT_NE(shown, before);
  for (int i = 0; i < 86; ++i) {
    // The ring of pixels around the square stays as it was.
    for (size_t at : {size_t(i), size_t(85 * 86 + i), size_t(i * 86), size_t(i * 86 + 85)})
      EXPECT_EQ(shown[at], before[at]) << "ring pixel " << at;
  }
  const int64_t t = VUK_Clock_Ms();
  EXPECT_EQ(Stop_Wait_Animation(), 1);
  EXPECT_EQ(VUK_Clock_Ms() - t, 300);
  EXPECT_EQ(Wait_Animation_Running(), 0);
  EXPECT_EQ(Vuk_Read_Screen_Block(x - 1, y - 1, 86, 86), before) << "the thread put the screen back";
  // The thread has ended: no frame comes any more.
  const int frames = Wait_Animation_Frames();
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  EXPECT_EQ(Wait_Animation_Frames(), frames);
  EXPECT_EQ(Stop_Wait_Animation(), 0);
  EXPECT_EQ(VUK_Clock_Ms() - t, 300) << "not running: no wait";
}

// While the thread animates, the program's thread draws beside the square
// in its own colour, clip and XOR mode and keeps looking at the square:
// every look finds the background or one whole frame, never part of one,
// and the program's drawing state stays its own.
TEST(DeskServices, WaitAnimationShowsWholeFramesBesideTheProgramsDrawing) {
  Animation_Screen screen;
  const std::vector<std::vector<uint32_t>> frames = Expected_Frames();
  ASSERT_EQ(frames.size(), 12u);
  const int x = 300, y = 200;
  const std::vector<uint32_t> background = Vuk_Read_Screen_Block(x, y, 84, 84);
  const int green = Nearest_RGB_Color(0, 200, 0);
  pxFgc(green);
  pxView(0, 0, 100, 100);
  pxSBop(3);
  ASSERT_EQ(Start_Wait_Animation(x, y), 1);
  std::set<int> seen;
  int looks = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (Wait_Animation_Frames() < 6 && std::chrono::steady_clock::now() < until) {
    pxRect(0, 0, 150, 150);
    const std::vector<uint32_t> look = Vuk_Read_Screen_Block(x, y, 84, 84);
    ++looks;
    if (look == background) continue;
    const auto k = std::find(frames.begin(), frames.end(), look);
    ASSERT_NE(k, frames.end()) << "look " << looks << " is no whole frame";
    seen.insert(static_cast<int>(k - frames.begin()));
  }
  Stop_Wait_Animation();
  EXPECT_GE(seen.size(), 3u) << "the frames follow each other";
  int colour = 0, view[4] = {};
  pxQFgc(&colour);
  pxQVwp(&view[0], &view[1], &view[2], &view[3]);
  EXPECT_EQ(colour, green);
  EXPECT_EQ(std::vector<int>(view, view + 4), std::vector<int>({0, 0, 100, 100}));
  pxSBop(0);
  pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
  EXPECT_EQ(Vuk_Read_Screen_Block(x, y, 84, 84), background);
}

// Without its picture the animation shows the screen's mark of a missing
// picture, a grey frame with its diagonals, and the transcript says so.
TEST(DeskServices, WaitAnimationWithoutItsPicture) {
  testing_files::ScratchDir empty;
  testing_files::EnvGuard data("DATA", empty.path().c_str());
  ASSERT_EQ(Start_Wait_Animation(100, 100), 1);
  ASSERT_TRUE(Frames_Drawn(1));
  for (int at : {0, 41, 83}) EXPECT_EQ(Vuk_Screen_Pixel(100 + at, 100 + at), 0x808080) << at;
  EXPECT_NE(Vuk_Screen_Pixel(110, 140), 0x808080);
  Stop_Wait_Animation();
  EXPECT_TRUE(Transcript_Contains("PICTURE MISSING Anima2.bmp"));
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
