/*
 * Checks the exact command text that the marks write into an output list. Drawn opens a plain
 * drawing at scale 1, runs one mark in it and returns what follows the opening lines, so the tests
 * can compare whole outputs, beginnings or ends. The fill switch and the text angle are set
 * through the same global plot state that the marks read.
 */
#include "itools/oliplot_marks.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <string>

#include "itools/oliplot.h"
#include "itools/vizezado.h"
#include "platform/testing/test_files.h"

namespace oliplot_marks_test {

using testing_files::Written;

// Skips five lines by stepping past five newlines; the output must hold at least that many. A
// change in the number of lines the opening writes has to be followed here.
std::string After_Head(const std::string& out) {
  size_t pos = 0;
  for (int i = 0; i < 5; ++i) pos = out.find('\n', pos) + 1;
  return out.substr(pos);
}

// The window is always -5 to 5 in x. Passing y1 greater than y2 makes the y axis run downwards.
std::string Drawn(double y1, double y2, const std::function<void()>& fn) {
  return After_Head(Written([&](FILE* f) {
    OliPlot_Begin_Plain(f, -5, y1, 5, y2, 1, 1);
    fn();
  }));
}

TEST(OliPlotMarksTest, AxisCrossWithNamesOutside) {
  const std::string out = Drawn(-5, 5, [] { OliPlot_Arrow_Labelled(0, 0, "x", "y", 1, 0); });
  EXPECT_EQ(out,
            " 30\n 4 4\n 38 0   0\n 20  55\n 13 0.250000\n 8 6\n"
            " 1  0.000000 0.000000 0.900000 0.000000\n"
            " 18 3 1.000000 0.000000 0.800000 0.100000 0.800000 -0.100000 \n"
            " 9 1.000000 -0.300000 1.000000 -0.300000 210 «x»\n"
            " 1  0.000000 0.000000 0.000000 0.900000\n"
            " 18 3 0.000000 1.000000 -0.100000 0.800000 0.100000 0.800000 \n"
            " 9 -0.300000 1.000000 -0.300000 1.000000 210 «y»\n"
            " 31\n");

  // Size 0.5: text height max(0.125, 0.1875); turned by 90 degrees the first
  // name sits at (0.3, 1), the second at (-1, -0.3).
  const std::string turned =
      Drawn(-5, 5, [] { OliPlot_Arrow_Labelled(0, 0, "x", "y", 0.5, std::numbers::pi / 2); });
  EXPECT_NE(turned.find(" 13 0.187500\n"), std::string::npos);
  const std::string turned_1 = Drawn(-5, 5, [] { OliPlot_Arrow_Labelled(0, 0, "x", "y", 1, std::numbers::pi / 2); });
  // A quarter turn takes (x, y) to (-y, x), so the label point (1, -0.3) lands at (0.3, 1) and
  // (-0.3, 1) at (-1, -0.3).
  EXPECT_NE(turned_1.find(" 9 0.300000 1.000000 0.300000 1.000000 210 «x»\n"), std::string::npos);
  EXPECT_NE(turned_1.find(" 9 -1.000000 -0.300000 -1.000000 -0.300000 210 «y»\n"), std::string::npos);

  // Set before Drawn opens the drawing, and still in force inside it: the heads are missing and
  // pattern 55 is written as 0, while shafts and names remain.
  OliPlot_Set_Fill(0);
  const std::string headless = Drawn(-5, 5, [] { OliPlot_Arrow_Labelled(0, 0, "x", "y", 1, 0); });
  EXPECT_EQ(headless.find(" 18 "), std::string::npos);
  EXPECT_NE(headless.find(" 20  0\n"), std::string::npos);
}

TEST(OliPlotMarksTest, LevelMarkerLooksTheSameWhicheverWayYRuns) {
  struct Case {
    const char* name;
    double y1, y2;
    const char* triangle;
    const char* text;
  };
  // Corners (+-0.16 size, 0.22 size) over the tip, text at (-0.14, 0.33) size,
  // with the y offsets negated while the y axis runs downwards.
  const Case cases[] = {
      {"y up", -5, 5, " 18 3 0.000000 0.000000 0.160000 0.220000 -0.160000 0.220000 \n",
       " 3 -0.140000 0.330000 «1.50»\n"},
      {"y down", 5, -5, " 18 3 0.000000 0.000000 0.160000 -0.220000 -0.160000 -0.220000 \n",
       " 3 -0.140000 -0.330000 «1.50»\n"},
  };
  for (const Case& c : cases) {
    const std::string out = Drawn(c.y1, c.y2, [] {
      // An angle other than 0, so that the test can tell the marker's own level text from the
      // angle handed back afterwards.
      OliPlot_Set_Text_Angle(0.4);
      OliPlot_Arrow(0, 0, "1.50", 0, 1);
    });
    // rfind with position 0 matches only at the very start, so this is a prefix check: group,
    // pattern 0 for the unfilled marker, then the triangle.
    EXPECT_EQ(out.rfind(std::string(" 30\n 20  0\n") + c.triangle, 0), 0u) << c.name;
    // Text height and angle 0 must directly precede the text, and the group must close right after
    // it.
    EXPECT_NE(out.find(std::string(" 13 0.240000\n 14 0.000000 0\n") + c.text + " 31\n"),
              std::string::npos)
        << c.name;
    EXPECT_NE(OliPlot_Text_Angle(), 0.0) << c.name << ": the group gives the text angle back";
  }
  // A filled argument of 1 selects pattern 64.
  EXPECT_NE(Drawn(-5, 5, [] { OliPlot_Arrow(0, 0, "a", 1, 1); }).find(" 20  64\n"), std::string::npos);
  // With the switch off, the filled argument no longer matters: pattern 0 is written, no polygon
  // follows, and the outline's first line comes next.
  OliPlot_Set_Fill(0);
  const std::string unfilled = Drawn(-5, 5, [] { OliPlot_Arrow(0, 0, "a", 1, 1); });
  EXPECT_EQ(unfilled.find(" 18 "), std::string::npos);
  EXPECT_NE(unfilled.find(" 30\n 20  0\n 1  "), std::string::npos);
}

TEST(OliPlotMarksTest, WaterLevelMarkerAddsTwoLinesInItsGroup) {
  const std::string out = Drawn(-5, 5, [] { OliPlot_Arrow_Marked(0, 0, "GW", 1); });
  // Two opening brackets, the outer group and that of the level marker inside it. Pattern 64 shows
  // that the marker is the filled one.
  EXPECT_EQ(out.rfind(" 30\n 30\n 20  64\n", 0), 0u);
  // The first closing bracket ends the inner marker; both lines follow it and stay inside the
  // outer group.
  const std::string tail =
      " 31\n 1  -0.160000 -0.080000 0.160000 -0.080000\n"
      " 1  -0.100000 -0.160000 0.100000 -0.160000\n 31\n";
  EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
}

TEST(OliPlotMarksTest, BubbleDiameterFromTextLength) {
  struct Case {
    const char* name;
    const char* text;
    const char* first_point;  // (x + D/2, y)
  };
  // D = n x (0.3 / 1) x 1.52: two characters 0.912; one character x 1.5 = 0.684.
  const Case cases[] = {{"two", "12", " 18 32 0.456000 0.000000 "}, {"one", "7", " 18 32 0.342000 0.000000 "}};
  for (const Case& c : cases) {
    const std::string out = Drawn(-5, 5, [&] { OliPlot_Text_Bubble(0, 0, 0.3, 1, c.text); });
    EXPECT_EQ(out.rfind(" 30\n 38 0   0\n 20  0\n 4 2\n", 0), 0u) << c.name;
    // The circle is a polygon of 32 points that starts at the right, so its first x is half the
    // diameter.
    EXPECT_NE(out.find(c.first_point), std::string::npos) << c.name;
    EXPECT_NE(out.find(std::string(" 210 «") + c.text + "»\n 31\n"), std::string::npos) << c.name;
    // The bubble writes no text height of its own; the one in force applies.
    EXPECT_EQ(out.find(" 13 "), std::string::npos) << c.name;
  }
  // The number 12 becomes a text of two characters and so gets the same circle as "12".
  EXPECT_NE(Drawn(-5, 5, [] { OliPlot_Number_Bubble(0, 0, 0.3, 1, 12); }).find(" 18 32 0.456000 0.000000 "),
            std::string::npos);
}

}  // namespace
