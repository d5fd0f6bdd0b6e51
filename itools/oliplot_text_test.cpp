/*
 * Draws texts through the public calls and compares what was written with literal expectations.
 * Draw runs a callback while an output list and a side file are open together, strips the fixed
 * surroundings and returns what the callback added to each. The framed-label test opens a list
 * alone, with scales of 1. In Draw the scales 2 and 3 differ, so swapped axes would show in the
 * numbers.
 */
#include "itools/oliplot_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <string>

#include "itools/oliplot.h"
#include "itools/vizezado.h"
#include "platform/testing/test_files.h"

namespace oliplot_text_test {

using testing_files::Written;

std::string After_Head(const std::string& out) {
  size_t pos = 0;
  // Relies on both ways of opening a list writing five head lines. With fewer newlines find
  // returns npos, npos + 1 wraps to 0 and the search starts again at the top.
  for (int i = 0; i < 5; ++i) pos = out.find('\n', pos) + 1;
  return out.substr(pos);
}

// Commands and side-file entities of fn drawn on the window (0, 0)-(10, 8)
// (or (0, 8)-(10, 0) when y_down) with scales 2 and 3 and the rotation.
struct Drawn {
  std::string commands, entities;
};
Drawn Draw(double rotation, bool y_down, const std::function<void()>& fn) {
  testing_files::ScratchDir dir;
  const std::string name = dir.File("t.vz");
  Drawn d;
  d.commands = After_Head(Written([&](FILE* f) {
    OliPlot_Begin(f, 0, y_down ? 8 : 0, 10, y_down ? 0 : 8, 2, 3, rotation, nullptr);
    VizeZado_Begin(std::fopen(name.c_str(), "wb"), 0, 0, 10, 8, 1, rotation, "T");
    fn();
    VizeZado_End();
  }));
  const std::string file = testing_files::Read_All(name);
  const std::string start = "-setlayer 0\n";
  const size_t from = file.find(start) + start.size();
  // rfind takes the last end mark, so a drawn text holding the same letters would not cut the
  // entities short.
  d.entities = file.substr(from, file.rfind("*EOI") - from);
  return d;
}

// The cases with horizontal 9 lie outside the keypad table: the code takes the last branch, 200 +
// 24 + 1 = 225 and 200 + 0 + 1 = 201, while the anchor falls back to 5.
TEST(OliPlotTextTest, PlacementCodesAndAnchors) {
  struct Case {
    int vertical, horizontal, code, anchor;
  };
  // Code 200 + vertical part (0 above, 8 centred, 24 below) + horizontal part
  // (4 ending, 2 centred, 1 starting); anchors as on a keypad.
  const Case cases[] = {{0, 1, 204, 3}, {2, 4, 226, 8}, {7, 9, 225, 5}, {4, 3, 209, 4},
                        {0, 4, 202, 2}, {2, 3, 225, 7}, {4, 1, 212, 6}, {0, 9, 201, 5}};
  for (const Case& c : cases) {
    const Drawn d = Draw(0, false, [&] { OliPlot_Printf_Aligned(1, 1, c.vertical, c.horizontal, "%s", "x"); });
    const std::string name = std::to_string(c.vertical) + "/" + std::to_string(c.horizontal);
    EXPECT_EQ(d.commands,
              " 14 0.000000 0\n 10 2.000000 3.000000 2.000000 3.000000 " + std::to_string(c.code) + " «x»\n")
        << name;
    // The side file keeps the point (1, 1) unscaled, while the command above has it times 2 and 3.
    EXPECT_EQ(d.entities, "-text / 1 2 0 2 1 " + std::to_string(c.anchor) +
                              " 1.000000 1.000000 0.000000 1.2 0. 0.\n    «x»\n")
        << name;
  }
}

TEST(OliPlotTextTest, TurnedTextsFollowRotationAndTextAngle) {
  // Rotation 0.5: page direction (0 - 0.5) x 57.29578 = -28.647890, the side
  // file (0.5 + 0) x 57.29578; the point (2, 0) turned: (2 cos 0.5, -2 sin 0.5)
  // = (1.755165, -0.958851), on the page x 2 and x 3.
  const Drawn d = Draw(0.5, false, [] { OliPlot_Text(2, 0, "a"); });
  EXPECT_EQ(d.commands, " 14 -28.647890 0\n 3 3.510330 -2.876553 «a»\n");
  EXPECT_EQ(d.entities, "-text / 1 2 0 2 1 7 1.755165 -0.958851 28.647890 1.2 0. 0.\n    «a»\n");

  // The text angle turns only the direction: the point (1, 1) stays at 2, 3 on the page.
  const Drawn up = Draw(0, false, [] {
    OliPlot_Set_Text_Angle(std::numbers::pi / 2);
    OliPlot_Text_Aligned(1, 1, "b");
  });
  EXPECT_EQ(up.commands, " 14 90.000000 0\n 10 2.000000 3.000000 2.000000 3.000000 210 «b»\n");
}

TEST(OliPlotTextTest, LabelsIgnoreTheRotation) {
  auto labels = [] {
    OliPlot_Text_Plain(1, 1, "p");
    OliPlot_Label_Before(1, 1, "b");
    OliPlot_Label_Centred(1, 1, "c");
    OliPlot_Label_Vertical(1, 1, "v");
    OliPlot_Label_Below(1, 1, "u");
    OliPlot_Label_Above(1, 1, "o");
  };
  const Drawn plain = Draw(0, false, labels);
  const Drawn turned = Draw(0.7, false, labels);
  // The rotated run is compared with the plain one first, so the literal commands below hold for
  // both.
  EXPECT_EQ(plain.commands, turned.commands);
  EXPECT_EQ(plain.commands,
            " 2 2.000000 3.000000 «p»\n"
            " 9 2.000000 3.000000 2.000000 3.000000 212 «b»\n"
            " 9 2.000000 3.000000 2.000000 3.000000 210 «c»\n"
            " 9 2.000000 3.000000 2.000000 3.000000 466 «v»\n"
            " 9 2.000000 3.000000 2.000000 3.000000 226 «u»\n"
            " 9 2.000000 3.000000 2.000000 3.000000 202 «o»\n");
  EXPECT_EQ(plain.entities,
            "-text / 1 2 0 2 1 7 1.000000 1.000000 0. 1.2 0. 0.\n    «p»\n"
            "-text / 1 2 0 2 1 6 1.000000 1.000000 0. 1.2 0. 0.\n    «b»\n"
            "-text / 1 2 0 2 1 5 1.000000 1.000000 0. 1.2 0. 0.\n    «c»\n"
            "-text / 1 2 0 2 1 5 1.000000 1.000000 90. 1.2 0. 0.\n    «v»\n"
            "-text / 1 2 0 2 1 8 1.000000 1.000000 0. 1.2 0. 0.\n    «u»\n"
            "-text / 1 2 0 2 1 2 1.000000 1.000000 0. 1.2 0. 0.\n    «o»\n");
}

TEST(OliPlotTextTest, SideFileMirrorsEveryTextWhileYRunsDown) {
  // Window y from 8 to 0: mirror reference 8, side-file y = 8 - 1 = 7.
  const Drawn d = Draw(0, true, [] {
    OliPlot_Text(1, 1, "t");
    OliPlot_Label_Centred(1, 1, "c");
    OliPlot_Printf_Boxed(1, 1, 0, 1, "%d", 5);
  });
  // Direction 0.000000 comes from formatting the current angles, while 0. is the fixed string of
  // the centred label. Placement (0, 1) gives anchor 1 + 2 = 3.
  EXPECT_EQ(d.entities,
            "-text / 1 2 0 2 1 7 1.000000 7.000000 0.000000 1.2 0. 0.\n    «t»\n"
            "-text / 1 2 0 2 1 5 1.000000 7.000000 0. 1.2 0. 0.\n    «c»\n"
            "-text / 1 2 0 2 1 3 1.000000 7.000000 0.000000 1.2 0. 0.\n    «5»\n");
}

TEST(OliPlotTextTest, FormattedTextsAreCutTo254) {
  const std::string long_text(300, 'z');
  const Drawn d = Draw(0, false, [&] {
    OliPlot_Printf_Aligned(0, 0, 0, 3, "%s", long_text.c_str());
    OliPlot_Printf_Boxed(0, 0, 0, 3, "%s", long_text.c_str());
  });
  EXPECT_NE(d.commands.find("«" + std::string(254, 'z') + "»"), std::string::npos);
  // No run of 255 may occur anywhere, which covers both calls; the search above is satisfied by
  // either one.
  EXPECT_EQ(d.commands.find(std::string(255, 'z')), std::string::npos);
  // The second number is the text length plus 1: 255 for 254 characters, 2 for the single letters
  // in the other tests.
  EXPECT_NE(d.entities.find("-text / 1 255 "), std::string::npos);
}

TEST(OliPlotTextTest, FramedLabelBoxGrowsWithTheText) {
  struct Case {
    const char* name;
    const char* text;
    double w;  // half width
  };
  // Half height f = 0.8 x 0.25 / y scale 1 = 0.2; half width f x n for one
  // character, f x 0.8 n above (4 characters: 0.2 x 3.2 = 0.64).
  const Case cases[] = {{"one character", "A", 0.2}, {"four characters", "ABCD", 0.64}};
  for (const Case& c : cases) {
    const std::string out = After_Head(Written([&](FILE* f) {
      OliPlot_Begin_Plain(f, 0, 0, 10, 10, 1, 1);
      OliPlot_Boxed_Label(5, 5, 0.25, c.text);
    }));
    // std::to_string prints six decimals like %lf, so the computed edges match the written ones: 5
    // - 0.64 becomes 4.360000.
    const std::string x1 = std::to_string(5 - c.w), x2 = std::to_string(5 + c.w);
    // The order is part of the check: height, group start, hatching off, filled box, four frame
    // edges, then direction, text and group end.
    const std::string expected =
        " 13 0.250000\n 30\n 20  0\n"
        " 24  " + x1 + " 5.200000 " + x2 + " 4.800000\n"
        " 1  " + x1 + " 4.800000 " + x1 + " 5.200000\n"
        " 1  " + x1 + " 5.200000 " + x2 + " 5.200000\n"
        " 1  " + x2 + " 5.200000 " + x2 + " 4.800000\n"
        " 1  " + x2 + " 4.800000 " + x1 + " 4.800000\n"
        " 14 0.000000 0\n 10 5.000000 5.000000 5.000000 5.000000 210 «" + c.text + "»\n 31\n";
    EXPECT_EQ(out, expected) << c.name;
  }

  // Pen 2, no text height, sized by the given scale 2: f = 0.8 x 0.5 / 2 = 0.2.
  const std::string pen2 = After_Head(Written([](FILE* f) {
    OliPlot_Begin_Plain(f, 0, 0, 10, 10, 1, 1);
    OliPlot_Boxed_Label_Pen2(5, 5, 0.5, 2, "A");
    OliPlot_Boxed_Number(5, 5, 0.25, 42);
  }));
  // The comparison stops at the first frame edge; it pins the pen command, the absence of a height
  // command and the box size.
  EXPECT_EQ(pen2.substr(0, pen2.find(" 1  ")),
            " 4 2\n 30\n 20  0\n 24  4.800000 5.200000 5.200000 4.800000\n");
  EXPECT_NE(pen2.find("«42»"), std::string::npos);
}

}  // namespace
