#include "itools/oliplot_colour.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "itools/oliplot.h"
#include "platform/canvas.h"
#include "platform/testing/test_files.h"

namespace oliplot_colour_test {

using testing_files::Written;

// The command lines after the block head of a drawing on f.
std::string Drawn(const std::function<void()>& fn) {
  const std::string out = Written([&](FILE* f) {
    OliPlot_Begin_Plain(f, 0, 0, 1, 1, 1, 1);
    fn();
  });
  size_t pos = 0;
  for (int i = 0; i < 5; ++i) pos = out.find('\n', pos) + 1;
  return out.substr(pos);
}

TEST(OliPlotColourTest, PackAndUnpack) {
  // 255 | 0 << 8 | 128 << 16 = 255 + 8388608.
  EXPECT_EQ(Pack_Rgb(300, -5, 128), 8388863);
  int r = -1, g = -1, b = -1;
  Unpack_Rgb(Pack_Rgb(1, 2, 3), &r, &g, &b);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(g, 2);
  EXPECT_EQ(b, 3);
  Unpack_Rgb(Pack_Rgb(1, 2, 3), nullptr, &g, nullptr);
}

TEST(OliPlotColourTest, LightnessInTheHlsModel) {
  struct Case {
    const char* name;
    int r, g, b;
    double percent;
    int er, eg, eb;
  };
  // Hand calculations (H, L, S, then L' = L (1 + p/100), m2, m1):
  // red: L 0.5, S 1, H 0 -> L' 0.6, m2 = L' + S - L'S = 1, m1 = 2L' - m2 = 0.2:
  //   (1, 0.2, 0.2) x 255 = (255, 51, 51).
  // (200, 100, 50): L 0.490196, S 0.6, H 1/18 -> L' 0.588235, m2 0.835294,
  //   m1 0.341176, f 1/3, t = m1 + (m2 - m1)/3 = 0.505882 -> (213, 129, 87).
  // (10, 20, 30) - 50 %: L halves, S stays 0.5, so every component halves.
  // White: S 0, L 1.2 -> 1.2 x 255 = 306, not limited.
  const Case cases[] = {
      {"red +20", 255, 0, 0, 20, 255, 51, 51},
      {"green +20", 0, 255, 0, 20, 51, 255, 51},
      {"brownish +20", 200, 100, 50, 20, 213, 129, 87},
      {"dark -50", 10, 20, 30, -50, 5, 10, 15},
      {"white +20", 255, 255, 255, 20, 306, 306, 306},
      {"black +50", 0, 0, 0, 50, 0, 0, 0},
      {"unchanged", 12, 200, 99, 0, 12, 200, 99},
      {"to black", 12, 200, 99, -100, 0, 0, 0},
  };
  for (const Case& c : cases) {
    int r = c.r, g = c.g, b = c.b;
    Adjust_Rgb_Lightness(&r, &g, &b, c.percent);
    EXPECT_EQ(r, c.er) << c.name;
    EXPECT_EQ(g, c.eg) << c.name;
    EXPECT_EQ(b, c.eb) << c.name;
  }
}

TEST(OliPlotColourTest, CommandsOnlyWithColourOutput) {
  EXPECT_EQ(Drawn([] {
              OliPlot_Set_Colour(Pack_Rgb(255, 0, 0));
              OliPlot_Set_Lightness(20);
              OliPlot_Set_Colour2(Pack_Rgb(1, 2, 3));
              OliPlot_Colour_Cmd_61();
              OliPlot_Colour_Pattern_Block(3, 4);
            }),
            "");
  // Switched on, the stored colour comes out with the stored lightness; the
  // stored colour itself stays unadjusted.
  EXPECT_EQ(Drawn([] {
              OliPlot_Set_Colour_Output(1);
              OliPlot_Set_Lightness(0);
              OliPlot_Set_Lightness(20);
              OliPlot_Set_Colour(Pack_Rgb(200, 100, 50));
              OliPlot_Set_Colour_Rgb({255, 0, 0});
              OliPlot_Set_Colour2_Rgb({0, 255, 0});
              OliPlot_Set_Lightness2(20);
              OliPlot_Colour_Cmd_61();
              OliPlot_Colour_Cmd_59();
              OliPlot_Colour_Cmd_60();
            }),
            "50 255 0 0\n50 255 51 51\n50 213 129 87\n50 255 51 51\n"
            "51 0 255 0\n51 51 255 51\n61\n59\n60\n");
}

TEST(OliPlotColourTest, PatternBlockFollowsTheFillSwitch) {
  OliPlot_Set_Colour_Output(1);
  EXPECT_EQ(Drawn([] { OliPlot_Colour_Pattern_Block(7, 12); }), "61\n62 7\n59\n 20  12\n60\n");
  OliPlot_Set_Fill(0);
  EXPECT_EQ(Drawn([] { OliPlot_Colour_Pattern_Block(7, 12); }), "20 0\n");
}

TEST(OliPlotColourTest, ScreenColoursAdjustBeforeTheLookup) {
  // Lighter by 20 % and darker by -20 % are the same change.
  const int lighter = Lighter_Screen_Colour(Pack_Rgb(200, 100, 50), 20);
  EXPECT_EQ(Darker_Screen_Colour(Pack_Rgb(200, 100, 50), -20), lighter);
  EXPECT_NE(Darker_Screen_Colour(Pack_Rgb(200, 100, 50), 20), lighter);
  // The entry holds the adjusted colour of the lightness table above.
  int r, g, b;
  pxQCR(lighter, &r, &g, &b);
  EXPECT_EQ(r, 213);
  EXPECT_EQ(g, 129);
  EXPECT_EQ(b, 87);
}

}  // namespace
