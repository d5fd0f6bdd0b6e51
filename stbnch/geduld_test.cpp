/*
 * Tests the wait window through what it leaves behind: the recorded message boxes, the recorded
 * drawing calls and, once, a pixel of the screen. The expected coordinates are the offsets of the
 * window worked out for one screen size. Real sleeps just over the 0.05 s interval make the sand
 * clock due for its next frame. The last test lets a short temperature field calculation drive the
 * window through its callbacks.
 */
#include "stbnch/geduld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/canvas.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "vuklib/deskservices.h"

namespace geduld_test {

// Falls back to the current directory when MORA_SOURCE_DIR is not set.
std::string Vuklib_Data() {
  const char* root = std::getenv("MORA_SOURCE_DIR");
  return std::string(root ? root : ".") + "/vuklib/data";
}

// Screen 1280 x 1024: centre (640, 512).
TEST(GeduldFenster, BoxClockAndTextSitAroundTheScreenCentre) {
  Vuk_Set_Screen_Size(1280, 1024);
  // The clock's picture is looked up through DATA, so it is set before the window opens.
  testing_files::EnvGuard data("DATA", Vuklib_Data().c_str());
  Open_Geduld_Fenster();

  ASSERT_EQ(Shown_Message_Boxes().size(), 1u);
  const Shown_Message_Box& box = Shown_Message_Boxes()[0];
  EXPECT_EQ(box.kind, "shown");
  // 640 − 165 = 475 and 512 − 50 = 462.
  EXPECT_EQ(box.x, 475);
  EXPECT_EQ(box.y, 462);
  EXPECT_EQ(box.font, 4096);
  EXPECT_EQ(box.symbol, 4);
  EXPECT_EQ(box.lines, (std::vector<std::string>{"  Bitte      ", "  etwas      ", "  Geduld ...."}));

  auto frames = Px_Calls_Named("pxDrawPartialTransparentDIB");
  ASSERT_EQ(frames.size(), 1u) << "the first frame is drawn at once";
  EXPECT_EQ(frames[0].text, "animsandclock.bmp");
  // The first four numbers cut the frame out of the picture, the next four place it: the clock
  // starts 15 right of and 5 below the box corner, at (490, 467), and ends at (520, 527), 30 x 60
  // further.
  EXPECT_EQ(frames[0].args, (std::vector<double>{0, 0, 30, 60, 490, 467, 520, 527, 201, -1, 192, 192, 192}));
  // The shipped picture is read: the clock's top cap (brown) stands at the frame's top.
  EXPECT_EQ(Vuk_Screen_Pixel(490 + 15, 467 + 1), 0x785028);

  Update_Geduld_Fenster("Schritt 3");
  auto texts = Px_Calls_Named("pxBTxt");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "Schritt 3");
  // Anchor 640 − 22 = 618 and 512 + 28 = 540, given twice; then the 9 characters of the text and
  // the alignment code.
  EXPECT_EQ(texts[0].args, (std::vector<double>{618, 540, 618, 540, 9, 68}));
  EXPECT_EQ(texts[0].font, 4098);
  const auto rects = Px_Calls_Named("pxRect");
  // The rectangle runs from (640 − 149, 512 + 20) to (640 − 19, 512 + 32), so it ends 3 to the
  // right of the anchor.
  EXPECT_EQ(rects.back().args, (std::vector<double>{491, 532, 621, 544})) << "the old text is painted over";
  EXPECT_EQ(Px_Calls_Named("pxDrawPartialTransparentDIB").size(), 1u) << "no new frame within 0.05 s";

  VUKSleep(51);  // the clock is read in seconds: a millisecond over the interval
  Update_Geduld_Fenster(nullptr);
  frames = Px_Calls_Named("pxDrawPartialTransparentDIB");
  ASSERT_EQ(frames.size(), 2u);
  // Frames lie 31 apart in the picture: 30 wide with a gap of 1.
  EXPECT_EQ(frames[1].args[0], 31) << "the second frame";
  EXPECT_EQ(Px_Calls_Named("pxBTxt").size(), 1u) << "no text given: only the clock";

  Close_Geduld_Fenster();
  EXPECT_FALSE(Message_Is_Shown());
}

TEST(GeduldFenster, ClockRunsThroughItsTwelveFramesAndStartsAgain) {
  Start_Sanduhr_Animation(10, 20, -1);
  // Thirteen rounds for twelve frames, so the last one must show the first frame again, at offset
  // 0 after 341. Each round steps twice and sleeps afterwards, which leaves exactly one frame due
  // per round.
  for (int i = 0; i < 13; ++i) {
    Step_Sanduhr_Animation();
    Step_Sanduhr_Animation();  // not yet due: nothing
    VUKSleep(51);
  }
  const auto frames = Px_Calls_Named("pxDrawPartialTransparentDIB");
  ASSERT_EQ(frames.size(), 13u);
  for (int i = 0; i < 13; ++i) EXPECT_EQ(frames[i].args[0], 31 * (i % 12)) << "step " << i;
}

TEST(GeduldFenster, TemperatureFieldShowsItsProgressInTheWindow) {
  // A 20 × 20 cm field of 3 minutes in 1-minute steps (prescribed surface):
  // "0 min" at the start, "2 min" once past the first minute, then "fertig".
  Vuk_Set_Screen_Size(1280, 1024);
  testing_files::EnvGuard data("DATA", Vuklib_Data().c_str());
  // From here the calculation opens, updates and closes the window by itself; the test calls none
  // of the three.
  Set_Warte_Box(Geduld_Warte_Box());
  Temperaturfeld_Aufgabe* a = Get_Temperaturfeld_Aufgabe();
  Init_Temperaturfeld_Aufgabe(a);
  a->breite = a->hoehe = 20;
  a->teilungen_y = a->teilungen_z = 4;
  a->seiten = 15;
  a->branddauer = 3;
  a->alpha_c = a->emissivitaet = 0;
  ASSERT_EQ(Calc_Temperaturfeld(a), 1);
  // One box for the whole run: progress changes the text, not the window.
  ASSERT_EQ(Shown_Message_Boxes().size(), 1u);
  EXPECT_EQ(Shown_Message_Boxes()[0].lines[2], "  Geduld ....");
  std::vector<std::string> texte;
  for (const auto& t : Px_Calls_Named("pxBTxt")) texte.push_back(t.text);
  EXPECT_EQ(texte, (std::vector<std::string>{"Temperaturprofil .. 0 min", "Temperaturprofil .. 2 min",
                                            "Temperaturprofil fertig"}));
  // The calculation has to close the window when it ends.
  EXPECT_FALSE(Message_Is_Shown());
}

}  // namespace geduld_test
