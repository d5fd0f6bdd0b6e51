#include "itools/olidim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "itools/oliplot.h"
#include "itools/testing/olifig_testing.h"
#include "platform/testing/test_files.h"

namespace olidim_test {

using namespace olifig_testing;
using testing_files::Written;

// A drawing of scales 1 (page cm = drawing units) around the origin.
void Begin(FILE* f) { OliPlot_Begin_Plain(f, -5, -5, 5, 5, 1, 1); }

// Labels of the dimension written by fn: the centred label (command 10) and
// the raised text (command 3), "" when none.
struct Label {
  std::string text, superscript;
  double x = 0, y = 0;
};
Label Label_Of(const std::string& commands) {
  Label label;
  for (const Text& t : Texts(commands)) {
    if (t.command == 10) label.text = t.text, label.x = t.x, label.y = t.y;
    if (t.command == 3) label.superscript = t.text;
  }
  return label;
}

TEST(OliDimTest, HalfMetreDimensionInFull) {
  double result = 0;
  const std::string out = Written([&](FILE* f) {
    Begin(f);
    result = OliPlot_Dimension(0, 0, 0.5, 0, 0.25);
  });
  // r = 0.25, scales 1, direction 0 (c = 1, s = 0):
  // line from -r to 0.5 + r; extension lines from 4r = 1 above to 2r = 0.5
  // below; ticks of half extent 0.5656854 r 1.5 = 0.212132 along 45 degrees,
  // i.e. 0.15 in x and y; text height 2.1 r = 0.525. Label "50" is
  // r 1.68 2 = 0.84 wide > 0.5, so it moves off the line to 2 r 2.8 = 1.4.
  const std::string expected =
      " 30\n"
      " 4 1\n"
      " 38 0   0\n"
      " 1  -0.250000 0.000000 0.750000 0.000000\n"
      " 1  0.000000 1.000000 0.000000 -0.500000\n"
      " 1  0.500000 1.000000 0.500000 -0.500000\n"
      " 1  -0.150000 -0.150000 0.150000 0.150000\n"
      " 1  0.350000 -0.150000 0.650000 0.150000\n"
      " 13 0.525000\n"
      " 8 6\n"
      " 14 0.000000 0\n"
      " 10 0.250000 1.400000 0.250000 1.400000 210 «50»\n"
      " 31\n";
  EXPECT_EQ(Commands(out), expected);
  EXPECT_DOUBLE_EQ(result, 2.0);
}

TEST(OliDimTest, LabelsTooWideAlternateBetweenTwoHeights) {
  double results[4] = {};
  const std::string out = Written([&](FILE* f) {
    Begin(f);
    for (double& r : results) r = OliPlot_Dimension(0, 0, 0.5, 0, 0.25);
  });
  // k = 2.8 gives 1.4 (result 2.0), k = 4.0 gives 2 r 4 = 2.0 (result 3.2).
  EXPECT_DOUBLE_EQ(results[0], 2.0);
  EXPECT_DOUBLE_EQ(results[1], 3.2);
  EXPECT_DOUBLE_EQ(results[2], 2.0);
  EXPECT_DOUBLE_EQ(results[3], 3.2);
  const std::vector<Text> texts = Texts(Commands(out));
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_DOUBLE_EQ(texts[0].y, 1.4);
  EXPECT_DOUBLE_EQ(texts[1].y, 2.0);
  EXPECT_DOUBLE_EQ(texts[2].y, 1.4);

  // A label that fits clears the alternation; so does a new drawing.
  const std::string after_fit = Written([&](FILE* f) {
    Begin(f);
    OliPlot_Dimension(0, 0, 0.5, 0, 0.25);
    OliPlot_Dimension(0, 0, 3, 0, 0.25);  // "3.00" is 1.68 wide, fits into 3
    OliPlot_Dimension(0, 0, 0.5, 0, 0.25);
  });
  EXPECT_DOUBLE_EQ(Texts(Commands(after_fit)).back().y, 1.4);
  Written([&](FILE* f) {
    Begin(f);
    EXPECT_DOUBLE_EQ(OliPlot_Dimension(0, 0, 0.5, 0, 0.25), 2.0);
  });
}

TEST(OliDimTest, LengthLabelsInCentimetresAndMetres) {
  struct Case {
    const char* name;
    double length;
    const char* label;
    const char* superscript;
  };
  // K = 100 L, N = whole part, F = K - N. Below 1 m "%.0f" of K, or N with a
  // raised 5 for 0.25 <= F < 0.75; from 1 m "%.2f" of N/100, N one more for
  // F >= 0.75.
  const Case cases[] = {
      {"50 cm", 0.5, "50", ""},
      {"12.5 cm: 12 and a raised 5", 0.125, "12", "5"},
      {"12.8 cm rounds to 13", 0.128, "13", ""},
      {"1 m", 1.0, "1.00", ""},
      {"2.5049 m: 2.505, 250 and a half", 2.5049, "2.50", "5"},
      // (2.5075 itself is stored as 2.50749999..., which rounds to 2.507.)
      {"2.5079 m: 2.508, F = 0.8 rounds up", 2.5079, "2.51", ""},
  };
  for (const Case& c : cases) {
    const std::string out = Written([&](FILE* f) {
      Begin(f);
      OliPlot_Dimension(0, 0, c.length, 0, 0.25);
    });
    const Label label = Label_Of(Commands(out));
    EXPECT_EQ(label.text, c.label) << c.name;
    EXPECT_EQ(label.superscript, c.superscript) << c.name;
  }
}

TEST(OliDimTest, RaisedFiveStandsBesideTheLabel) {
  const std::string out = Written([](FILE* f) {
    Begin(f);
    OliPlot_Dimension(0, 0, 0.125, 0, 0.25);
  });
  // h = 0.525, h2 = 0.75 h = 0.39375; label "12" off the line at
  // (0.0625, 1.4); e = 0.4 h 2 = 0.42, f = h - h2 = 0.13125.
  const std::string cmds = Commands(out);
  EXPECT_NE(cmds.find(" 13 0.393750\n 14 0.000000 0\n 3 0.482500 1.531250 «5»\n"), std::string::npos)
      << cmds;
}

TEST(OliDimTest, TooShortDrawsNothing) {
  double result = 1;
  const std::string out = Written([&](FILE* f) {
    Begin(f);
    result = OliPlot_Dimension(0, 0, 0.005, 0, 0.25);
    OliPlot_Dimension_Line(0, 0, 0.004, 0, 0.25, "x", "", 0, 0);
    OliPlot_Dimension_Tenths(0, 0, 0.004, 0, 0.25, 0);
  });
  EXPECT_EQ(Commands(out), "");
  EXPECT_DOUBLE_EQ(result, 0.0);
}

TEST(OliDimTest, FlagsLeaveOutEndsAndTurnTicksIntoDots) {
  struct Case {
    const char* name;
    int flags;
    int lines;    // command 1
    int circles;  // filled dots
  };
  // Each end has an extension line and a tick (or a dot whose outline is an
  // arc of 32 chords).
  const Case cases[] = {
      {"none", 0, 5, 0},
      {"no first end", 1, 3, 0},
      {"no second end", 2, 3, 0},
      {"dots", 8, 3 + 2 * 32, 2},
      {"only the line", 11, 1, 0},
  };
  for (const Case& c : cases) {
    OliPlot_Set_Flag(c.flags);
    const std::string cmds = Commands(Written([&](FILE* f) {
      Begin(f);
      OliPlot_Dimension(0, 0, 2, 0, 0.25);
    }));
    EXPECT_EQ(Count(cmds, " 1  "), c.lines) << c.name;
    EXPECT_EQ(Count(cmds, " 18 32"), c.circles) << c.name;
    EXPECT_EQ(Count(cmds, " 20  0\n"), c.flags & 8 ? 1 : 0) << c.name;
    EXPECT_EQ(Label_Of(cmds).text, "2.00") << c.name;
  }
  OliPlot_Set_Flag(0);
}

TEST(OliDimTest, PlacementBeforeAndBeyond) {
  struct Case {
    const char* name;
    int placement;
    double x, y;
  };
  // r = 0.25, label of 2 characters: r n = 0.5 along the line, o = 1.6 r = 0.4
  // above it.
  const Case cases[] = {
      {"beyond P2", 1, 1.5, 0.4},
      {"before P1", -1, -0.5, 0.4},
      {"middle, fits", 0, 0.5, 0.4},
  };
  for (const Case& c : cases) {
    double result = 1;
    const std::string out = Written([&](FILE* f) {
      Begin(f);
      result = OliPlot_Dimension_Line(0, 0, 1, 0, 0.25, "ab", nullptr, 0.3, c.placement);
    });
    const Label label = Label_Of(Commands(out));
    EXPECT_NEAR(label.x, c.x, 1e-9) << c.name;
    EXPECT_NEAR(label.y, c.y, 1e-9) << c.name;
    EXPECT_DOUBLE_EQ(result, 0.0) << c.name;
  }
}

TEST(OliDimTest, RotatedDrawingDimensionsTheTurnedPointsAndGivesStateBack) {
  const double quarter = std::numbers::pi / 2;
  double page_x = 0, page_y = 0, angle = 0;
  const std::string out = Written([&](FILE* f) {
    OliPlot_Begin(f, -5, -5, 5, 5, 1, 1, quarter, nullptr);
    OliPlot_Set_Text_Angle(0.3);
    OliPlot_Dimension(0, 0, 0, 2, 0.25);
    angle = OliPlot_Text_Angle();
    OliPlot_Page_Point(0, 1, &page_x, &page_y);
  });
  // Turning by minus a quarter maps (0, 2) to (2, 0): on the page the
  // dimension is level, from -0.25 to 2.25.
  EXPECT_TRUE(Has_Segment(Commands(out), {-0.25, 0, 2.25, 0})) << out;
  EXPECT_DOUBLE_EQ(angle, 0.3);
  EXPECT_NEAR(page_x, 1.0, 1e-12);
  EXPECT_NEAR(page_y, 0.0, 1e-12);
}

TEST(OliDimTest, ChainLabelsEveryGapInTheLineDirection) {
  struct Case {
    const char* name;
    double lx1, ly1, lx2, ly2;
    std::vector<Segment> lines;  // the dimension lines, r = 0.1 overshoot
  };
  const double xs[] = {0, 3, 1};
  const double ys[] = {0, 0.5, 2};
  const Case cases[] = {
      // Projected onto y = -1: x 0, 3, 1, ordered 0, 1, 3.
      {"along +x", 0, -1, 10, -1, {{-0.1, -1, 1.1, -1}, {0.9, -1, 3.1, -1}}},
      {"along -x", 10, -1, 0, -1, {{3.1, -1, 0.9, -1}, {1.1, -1, -0.1, -1}}},
      // Upright line x = -1: projected y 0, 0.5, 2, ordered upwards.
      {"along +y", -1, 0, -1, 10, {{-1, -0.1, -1, 0.6}, {-1, 0.4, -1, 2.1}}},
  };
  for (const Case& c : cases) {
    const std::string cmds = Commands(Written([&](FILE* f) {
      Begin(f);
      OliPlot_Dimension_Chain(3, xs, ys, c.lx1, c.ly1, c.lx2, c.ly2, 0.1);
    }));
    for (const Segment& s : c.lines) {
      EXPECT_TRUE(Has_Segment(cmds, s)) << c.name << ": " << s.x1 << " " << s.y1 << "\n" << cmds;
    }
    EXPECT_EQ(Count(cmds, " 30\n"), 2) << c.name;
  }
  EXPECT_DOUBLE_EQ(xs[1], 3.0);  // the caller's points stay
}

TEST(OliDimTest, TenthsAndUnits) {
  struct Case {
    const char* name;
    int kind;  // 0 tenths, 1 units
    double length, unit;
    int mode;
    const char* label;
    const char* superscript;
  };
  const Case cases[] = {
      // V = 12.0: N = 12 and a blank superscript.
      {"tenths 12.0", 0, 12.0, 0, 0, "12", " "},
      // V = 0.3 (0.34 rounded to 1 decimal): 0 and a raised 3.
      {"tenths 0.34", 0, 0.34, 0, 0, "0", "3"},
      // 1.25 / 0.5 = 2.5: 2 and a raised 5.
      {"half unit", 1, 1.25, 0.5, 0, "2", "5"},
      // 0.38 / 0.1 = 3.8: F >= 0.75 rounds to 4.
      {"rounded up", 1, 0.38, 0.1, 0, "4", ""},
      // 0.22 / 0.1 = 2.2: F < 0.25, no superscript.
      {"below a quarter", 1, 0.22, 0.1, 0, "2", ""},
      // 1.0 / 0.01 = 100: written as hundreds, "1.00".
      {"hundreds", 1, 1.0, 0.01, 0, "1.00", ""},
      // A negative unit gives tenths of its magnitude: 0.23 / 0.1 = 2.3.
      {"negative unit", 1, 0.23, -0.1, 0, "2", "3"},
  };
  for (const Case& c : cases) {
    const std::string cmds = Commands(Written([&](FILE* f) {
      Begin(f);
      if (c.kind == 0) {
        OliPlot_Dimension_Tenths(0, 0, c.length, 0, 0.25, c.mode);
      } else {
        OliPlot_Dimension_Units(c.mode, 0, 0, c.length, 0, 0.25, c.unit);
      }
    }));
    const Label label = Label_Of(cmds);
    EXPECT_EQ(label.text, c.label) << c.name;
    EXPECT_EQ(label.superscript, c.superscript) << c.name;
  }
}

TEST(OliDimTest, ModesPlaceNarrowGapsLabelsOutside) {
  struct Case {
    const char* name;
    int mode;
    double x, y;
  };
  // Tenths of 0.34: N = 0, label "0" W = 2 r 1 = 0.5 wide (r = 0.25).
  // Modes 2 and -2 with N < W: beside the gap, r n = 0.25 beyond the end,
  // 1.6 r = 0.4 above; mode 0 with width W > 0.34: off the line at 1.4.
  const Case cases[] = {
      {"mode 2", 2, 0.59, 0.4},
      {"mode -2", -2, -0.25, 0.4},
      {"mode 1", 1, 0.59, 0.4},
      {"mode 0", 0, 0.17, 1.4},
  };
  for (const Case& c : cases) {
    const Label label = Label_Of(Commands(Written([&](FILE* f) {
      Begin(f);
      OliPlot_Dimension_Tenths(0, 0, 0.34, 0, 0.25, c.mode);
    })));
    EXPECT_NEAR(label.x, c.x, 1e-9) << c.name;
    EXPECT_NEAR(label.y, c.y, 1e-9) << c.name;
  }
}

TEST(OliDimTest, OffsetMovesTheLineToTheLeft) {
  const std::string cmds = Commands(Written([](FILE* f) {
    Begin(f);
    OliPlot_Dimension_Tenths_Offset(0, 0, 2, 0, 0.5, 0.1, 0);
  }));
  // Left of +x is +y: the line at y = 0.5, overshoot r = 0.1.
  EXPECT_TRUE(Has_Segment(cmds, {-0.1, 0.5, 2.1, 0.5})) << cmds;
}

TEST(OliDimTest, MissingUnitDrawsNothing) {
  double results[2] = {1, 1};
  const std::string out = Written([&](FILE* f) {
    Begin(f);
    results[0] = OliPlot_Dimension_Units(0, 0, 0, 1, 0, 0.25, 0.0);
    results[1] = OliPlot_Dimension_Units_Guarded(0, 0, 1, 0, 0.25, 0.000009, 0);
  });
  EXPECT_EQ(Commands(out), "");
  EXPECT_DOUBLE_EQ(results[0], 0.0);
  EXPECT_DOUBLE_EQ(results[1], 0.0);
}

}  // namespace
