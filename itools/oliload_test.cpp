#include "itools/oliload.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>

#include "itools/oliplot.h"
#include "itools/testing/olifig_testing.h"
#include "platform/testing/test_files.h"

namespace oliload_test {

using namespace olifig_testing;
using testing_files::Written;

constexpr double kPi = std::numbers::pi;

void Begin(FILE* f) { OliPlot_Begin_Plain(f, -500, -500, 500, 500, 1, 1); }

TEST(OliLoadTest, ForceArrowHeadStyles) {
  struct Case {
    const char* name;
    int style;
    const char* commands;
  };
  // Tip (10, 5), pointing along +x, L1 = 3, L2 = 1, W = 0.6: barbs (9, 4.7)
  // and (9, 5.3), tail (7, 5), middle of the head's base (9, 5).
  const Case cases[] = {
      {"open", 0,
       " 30\n"
       " 1  10.000000 5.000000 7.000000 5.000000\n"
       " 1  10.000000 5.000000 9.000000 4.700000\n"
       " 1  10.000000 5.000000 9.000000 5.300000\n"
       " 31\n"},
      {"outlined", 1,
       " 30\n"
       " 1  9.000000 5.000000 7.000000 5.000000\n"
       " 1  10.000000 5.000000 9.000000 4.700000\n"
       " 1  9.000000 4.700000 9.000000 5.300000\n"
       " 1  10.000000 5.000000 9.000000 5.300000\n"
       " 31\n"},
      {"filled", 2,
       " 30\n"
       " 20  55\n"
       " 1  9.000000 5.000000 7.000000 5.000000\n"
       " 18 3 10.000000 5.000000 9.000000 4.700000 9.000000 5.300000 \n"
       " 31\n"},
      {"unknown", 7, " 30\n 31\n"},
  };
  for (const Case& c : cases) {
    const std::string out = Written([&](FILE* f) {
      Begin(f);
      OliPlot_Force_Arrow(10, 5, 0, 3, 1, 0.6, c.style);
    });
    EXPECT_EQ(Commands(out), c.commands) << c.name;
  }
}

TEST(OliLoadTest, ForceArrowToRunsFromTheTailToTheTip) {
  const std::string cmds = Commands(Written([](FILE* f) {
    Begin(f);
    OliPlot_Force_Arrow_To(0, 0, 0, 4, 1, 0.6, 0);
  }));
  // Tip (0, 0), tail (0, 4): pointing down, barbs 1 above the tip.
  EXPECT_TRUE(Has_Segment(cmds, {0, 0, 0, 4}));
  EXPECT_TRUE(Has_Segment(cmds, {0, 0, -0.3, 1}));
  EXPECT_TRUE(Has_Segment(cmds, {0, 0, 0.3, 1}));
}

TEST(OliLoadTest, TailLabelStandsAwayFromTheArrow) {
  struct Case {
    const char* name;
    double angle;
    int code;  // 200 + vertical part + horizontal part
    double x, y;
  };
  // Tip (0, 0), L1 = 2, W = 0.5: the label point lies L1 + W = 2.5 behind
  // the tip. Codes: (4, 1) 212, (2, 4) 226, (4, 3) 209, (0, 4) 202.
  const Case cases[] = {
      {"0", 0, 212, -2.5, 0},
      {"-pi/4 counts as 7 pi/4", -kPi / 4, 212, -1.767767, 1.767767},
      {"pi/2", kPi / 2, 226, 0, -2.5},
      {"pi", kPi, 209, 2.5, 0},
      {"3 pi/2", 1.5 * kPi, 202, 0, 2.5},
  };
  for (const Case& c : cases) {
    const std::string cmds = Commands(Written([&](FILE* f) {
      Begin(f);
      OliPlot_Force_Arrow_Text(0, 0, c.angle, 2, 0.5, 0.5, 0, 0.3, "F = 5 %s kN");
    }));
    const std::vector<Text> texts = Texts(cmds);
    ASSERT_EQ(texts.size(), 1u) << c.name;
    EXPECT_EQ(texts[0].code, c.code) << c.name;
    EXPECT_NEAR(texts[0].x, c.x, 1e-6) << c.name;
    EXPECT_NEAR(texts[0].y, c.y, 1e-6) << c.name;
    // The label is text, not a format.
    EXPECT_EQ(texts[0].text, "F = 5 %s kN") << c.name;
    EXPECT_NE(cmds.find(" 13 0.300000\n 8 6\n 14 0.000000 0\n"), std::string::npos) << c.name;
  }
}

// Where y runs down the page (a window from a larger to a smaller y), an
// arrow along y has its tail on the other side on the page: the label stands
// or hangs the other way, so that it does not lie across the shaft; labels
// beside arrows across y keep their alignment.
TEST(OliLoadTest, TailLabelStaysOffTheShaftWhereYRunsDown) {
  const struct {
    double angle;
    int code;
  } cases[] = {{kPi / 2, 202}, {1.5 * kPi, 226}, {0, 212}, {kPi, 209}};
  for (const auto& c : cases) {
    const std::string cmds = Commands(Written([&](FILE* f) {
      OliPlot_Begin_Plain(f, -500, 500, 500, -500, 1, 1);
      OliPlot_Force_Arrow_Text(0, 0, c.angle, 2, 0.5, 0.5, 0, 0.3, "F");
    }));
    const std::vector<Text> texts = Texts(cmds);
    ASSERT_EQ(texts.size(), 1u) << c.angle;
    EXPECT_EQ(texts[0].code, c.code) << c.angle;
  }
}

TEST(OliLoadTest, MomentArrowEndsInAHeadAlongTheArc) {
  double angle = 0;
  const std::string cmds = Commands(Written([&](FILE* f) {
    Begin(f);
    OliPlot_Set_Text_Angle(0.4);
    OliPlot_Moment_Arrow(0, 0, 2, 0, kPi / 2, 0.5, 0.3, 2, 0.3, "M");
    angle = OliPlot_Text_Angle();
  }));
  // Arc of radius 2 from (2, 0) to (0, 2); the head's tip 0.5 further along
  // the tangent at (0, 2): (-0.5, 2), pointing along -x (angle pi), base on
  // the arc's end.
  const auto polygons = Polygons(cmds);
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_NEAR(polygons[0][0], -0.5, 1e-9);
  EXPECT_NEAR(polygons[0][1], 2.0, 1e-9);
  EXPECT_NEAR(polygons[0][2], 0.0, 1e-9);
  EXPECT_EQ(Count(cmds, " 30\n"), 2);
  EXPECT_EQ(Segments(cmds).front().x1, 2.0);
  EXPECT_DOUBLE_EQ(angle, 0.4);
}

TEST(OliLoadTest, PointLoadsMirrorOnADownwardYAxis) {
  struct Case {
    const char* name;
    bool y_down;
    int vertical;
    std::vector<double> triangle;
    double label_x, label_y;
  };
  // L = 2: shaft from 0.15 L to L, head 0.075 L to either side, label at
  // 1.225 L; y running down the page negates L.
  const Case cases[] = {
      {"upright", false, 1, {0, 0, 0.15, 0.3, -0.15, 0.3}, 0, 2.45},
      {"upright, y down", true, 1, {0, 0, -0.15, -0.3, 0.15, -0.3}, 0, -2.45},
      {"horizontal", false, 0, {0, 0, 0.3, 0.15, 0.3, -0.15}, 2.45, 0},
  };
  for (const Case& c : cases) {
    const std::string cmds = Commands(Written([&](FILE* f) {
      if (c.y_down) {
        OliPlot_Begin_Plain(f, -10, 10, 10, -10, 1, 1);
      } else {
        OliPlot_Begin_Plain(f, -10, -10, 10, 10, 1, 1);
      }
      if (c.vertical) {
        OliPlot_Vertical_Load(0, 0, 2, "P");
      } else {
        OliPlot_Horizontal_Load(0, 0, 2, "H");
      }
    }));
    const auto polygons = Polygons(cmds);
    ASSERT_EQ(polygons.size(), 1u) << c.name;
    for (size_t i = 0; i < c.triangle.size(); ++i)
      EXPECT_NEAR(polygons[0][i], c.triangle[i], 1e-9) << c.name << " " << i;
    const std::vector<Text> texts = Texts(cmds);
    ASSERT_EQ(texts.size(), 1u) << c.name;
    EXPECT_NEAR(texts[0].x, c.label_x, 1e-9) << c.name;
    EXPECT_NEAR(texts[0].y, c.label_y, 1e-9) << c.name;
    EXPECT_NE(cmds.find(" 4 2\n 38 0   0\n 20  55\n"), std::string::npos) << c.name;
  }
}

TEST(OliLoadTest, LineLoadArrowCount) {
  struct Case {
    const char* name;
    double x1, x2;
    int arrows;
  };
  // c = trunc(|dx| 5 per page cm + 0.0001) at scale 1; c + 1 arrows from
  // c = 2 on, else 3.
  const Case cases[] = {
      {"1 cm", 0, 1, 6},
      {"0.3 cm", 0, 0.3, 3},
      {"0.4 cm", 0, 0.4, 3},
      {"right to left", 1, 0, 6},
      {"upright", 0, 0.000009, 0},
  };
  for (const Case& c : cases) {
    const std::string cmds = Commands(Written([&](FILE* f) {
      Begin(f);
      OliPlot_Line_Load(c.x1, 0, c.x2, 0, 0.5, 0.2, "q = 5 kN/m");
    }));
    EXPECT_EQ(Count(cmds, " 18 3 "), c.arrows) << c.name;
    if (c.arrows == 0) {
      EXPECT_EQ(cmds, "") << c.name;
      continue;
    }
    // Every arrow carries an empty label at its tail (codes (0, 4): 202).
    const std::vector<Text> texts = Texts(cmds);
    ASSERT_EQ(static_cast<int>(texts.size()), c.arrows + 1) << c.name;
    EXPECT_EQ(texts[0].code, 202) << c.name;
    EXPECT_EQ(texts[0].text, "") << c.name;
    EXPECT_EQ(texts.back().text, "q = 5 kN/m") << c.name;
  }
}

TEST(OliLoadTest, LineLoadLinesAndLabelBox) {
  const std::string cmds = Commands(Written([](FILE* f) {
    Begin(f);
    OliPlot_Line_Load(0, 0, 4, 0, 1, 0.2, "q");
  }));
  EXPECT_TRUE(Has_Segment(cmds, {0, 0, 4, 0}));
  EXPECT_TRUE(Has_Segment(cmds, {0, 1, 4, 1}));
  // Box 0.75 0.2 1 = 0.15 wide and 1.3 0.2 = 0.26 high about (2, 0.5).
  EXPECT_NE(cmds.find(" 20  0\n 24  1.925000 0.630000 2.075000 0.370000\n"), std::string::npos)
      << cmds;
  const std::vector<Text> texts = Texts(cmds);
  EXPECT_DOUBLE_EQ(texts.back().x, 2.0);
  EXPECT_DOUBLE_EQ(texts.back().y, 0.5);
}

TEST(OliLoadTest, LinearLineLoadRunsFromOneHeightToTheOther) {
  const std::string cmds = Commands(Written([](FILE* f) {
    Begin(f);
    OliPlot_Linear_Line_Load(0, 0, 0.4, 0, 1, 3, 0.2, "q");
  }));
  // 0.4 cm: three arrows of heights 1, 2, 3; no tail labels.
  EXPECT_TRUE(Has_Segment(cmds, {0, 0.15, 0, 1}));
  EXPECT_TRUE(Has_Segment(cmds, {0.2, 0.3, 0.2, 2}));
  EXPECT_TRUE(Has_Segment(cmds, {0.4, 0.45, 0.4, 3}));
  EXPECT_TRUE(Has_Segment(cmds, {0, 1, 0.4, 3}));
  const std::vector<Text> texts = Texts(cmds);
  ASSERT_EQ(texts.size(), 1u);
  // Halfway between base and top line at mid-span: (0.2, 1).
  EXPECT_DOUBLE_EQ(texts[0].x, 0.2);
  EXPECT_DOUBLE_EQ(texts[0].y, 1.0);
}

TEST(OliLoadTest, NormalLineLoad) {
  int result = -1;
  const std::string short_line = Written([&](FILE* f) {
    Begin(f);
    result = OliPlot_Normal_Line_Load(0, 100, 150, 100, 10, 10);
  });
  // 150 units hold no interval of 200: nothing drawn, reported by result 0.
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Commands(short_line), "");

  struct Case {
    const char* name;
    double q;
    double top_y;  // of the top line, y negated
  };
  // Level line at y = 100 (y downwards), length 400: two intervals of 200,
  // arrows at x 0, 200, 400; the top points q above the base in that
  // system, written with y negated.
  const Case cases[] = {{"positive", 10, -90}, {"negative", -10, -110}};
  for (const Case& c : cases) {
    const std::string cmds = Commands(Written([&](FILE* f) {
      Begin(f);
      result = OliPlot_Normal_Line_Load(0, 100, 400, 100, c.q, c.q);
    }));
    EXPECT_EQ(result, 1) << c.name;
    EXPECT_TRUE(Has_Segment(cmds, {0, -100, 400, -100})) << c.name;
    EXPECT_TRUE(Has_Segment(cmds, {0, c.top_y, 400, c.top_y})) << c.name;
    EXPECT_EQ(Count(cmds, " 30\n"), 3) << c.name;
    // Open arrows from the top point to the base point, head 0.35 |q| long
    // and 0.2 d = 40 wide, on the tail's side of the tip.
    const double head_y = -100 + (c.top_y + 100) * 0.35;
    EXPECT_TRUE(Has_Segment(cmds, {200, -100, 200, c.top_y})) << c.name;
    EXPECT_TRUE(Has_Segment(cmds, {200, -100, 180, head_y}) ||
                Has_Segment(cmds, {200, -100, 220, head_y}))
        << c.name << "\n" << cmds;
  }
}

}  // namespace
