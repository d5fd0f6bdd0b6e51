#include "itools/olisym.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>

#include "itools/olidiag.h"
#include "itools/oliplot.h"
#include "itools/testing/olifig_testing.h"
#include "platform/testing/test_files.h"

namespace olisym_test {

using namespace olifig_testing;
using testing_files::Written;

constexpr double kPi = std::numbers::pi;

// Scales 1; y runs up the page, or down it with y_down.
void Begin(FILE* f, bool y_down = false) {
  if (y_down) {
    OliPlot_Begin_Plain(f, -20, 20, 20, -20, 1, 1);
  } else {
    OliPlot_Begin_Plain(f, -20, -20, 20, 20, 1, 1);
  }
}

void Expect_Polygon(const std::vector<double>& polygon, const std::vector<double>& wanted,
                    const char* name) {
  ASSERT_EQ(polygon.size(), wanted.size()) << name;
  for (size_t i = 0; i < wanted.size(); ++i) EXPECT_NEAR(polygon[i], wanted[i], 1e-6) << name << " " << i;
}

TEST(OliSymTest, HingedSupport) {
  struct Case {
    const char* name;
    double angle;
    bool y_down;
    std::vector<double> triangle;
    Segment ground;
  };
  // Size 1: base corners (±0.08, -0.15), ground line at -0.19. Turned by 90
  // degrees clockwise, (0.08, -0.15) goes to (-0.15, -0.08). With y running
  // down the page the symbol is mirrored to stay upright there.
  const Case cases[] = {
      {"upright", 0, false, {0, 0, 0.08, -0.15, -0.08, -0.15}, {0.08, -0.19, -0.08, -0.19}},
      {"clockwise 90", 90, false, {0, 0, -0.15, -0.08, -0.15, 0.08}, {-0.19, -0.08, -0.19, 0.08}},
      {"y down", 0, true, {0, 0, 0.08, 0.15, -0.08, 0.15}, {0.08, 0.19, -0.08, 0.19}},
  };
  for (const Case& c : cases) {
    const std::string cmds = Commands(Written([&](FILE* f) {
      Begin(f, c.y_down);
      OliPlot_Hinged_Support(0, 0, c.angle, 5, 1, 1, 1);
    }));
    ASSERT_EQ(cmds.substr(0, 14), " 30\n 20  5\n 18") << c.name;
    const auto polygons = Polygons(cmds);
    ASSERT_EQ(polygons.size(), 2u) << c.name;  // triangle and hinge circle
    Expect_Polygon(polygons[0], c.triangle, c.name);
    EXPECT_NE(cmds.find(" 6 0.015000\n"), std::string::npos) << c.name;
    EXPECT_TRUE(Has_Segment(cmds, c.ground)) << c.name;
    // Hinge: pattern 0, an arc of diameter 0.065 from (0.0325, 0), the dot.
    EXPECT_NE(cmds.find(" 20  0\n 1  0.032500 0.000000"), std::string::npos) << c.name;
    EXPECT_EQ(cmds.substr(cmds.size() - 4), " 31\n") << c.name;
  }

  const std::string bare = Commands(Written([](FILE* f) {
    Begin(f);
    OliPlot_Hinged_Support(0, 0, 0, 5, 0, 0, 1);
  }));
  // Only the three sides of the triangle.
  EXPECT_EQ(Count(bare, " 1  "), 3);
  EXPECT_EQ(Polygons(bare).size(), 1u);
}

TEST(OliSymTest, FixedSupport) {
  const std::string cmds = Commands(Written([](FILE* f) {
    Begin(f);
    OliPlot_Fixed_Support(0, 0, 0, 1);
  }));
  // Base line ±0.15; stroke k from the base point at -0.15 + 0.05 k up by 0.1
  // to the point 0.05 back.
  EXPECT_EQ(Count(cmds, " 1  "), 7);
  EXPECT_TRUE(Has_Segment(cmds, {0.15, 0, -0.15, 0}));
  EXPECT_TRUE(Has_Segment(cmds, {-0.1, 0, -0.15, 0.1}));
  EXPECT_TRUE(Has_Segment(cmds, {0.15, 0, 0.1, 0.1}));
  EXPECT_NE(cmds.find(" 6 0.015000\n 1  "), std::string::npos);

  // Turned by 90 degrees clockwise the base stands upright (B1 at the bottom),
  // the strokes rise to the right: the first from (0, 0.1) to (0.1, 0.15).
  const std::string turned = Commands(Written([](FILE* f) {
    Begin(f);
    OliPlot_Fixed_Support(0, 0, 90, 1);
  }));
  EXPECT_TRUE(Has_Segment(turned, {0, -0.15, 0, 0.15}));
  EXPECT_TRUE(Has_Segment(turned, {0, 0.1, 0.1, 0.15}));
}

TEST(OliSymTest, MeasureLine) {
  const std::string gap = Commands(Written([](FILE* f) {
    Begin(f);
    OliPlot_Measure_Line(0, 0, 4, 0, "", "unten");
  }));
  // Gap of 2 m, m = 5 0.25 / 4 = 0.3125 either side of the middle; arrow
  // strokes 0.35 long at ±18 degrees: (0.332870, ±0.108156).
  EXPECT_TRUE(Has_Segment(gap, {0, 0, 1.6875, 0}));
  EXPECT_TRUE(Has_Segment(gap, {2.3125, 0, 4, 0}));
  EXPECT_TRUE(Has_Segment(gap, {0.332870, 0.108156, 0, 0}));
  EXPECT_TRUE(Has_Segment(gap, {0.332870, -0.108156, 0, 0}));
  EXPECT_TRUE(Has_Segment(gap, {3.667130, 0.108156, 4, 0}));
  EXPECT_TRUE(Has_Segment(gap, {3.667130, -0.108156, 4, 0}));
  const std::vector<Text> texts = Texts(gap);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "");
  EXPECT_DOUBLE_EQ(texts[0].y, 0.2);
  EXPECT_EQ(texts[1].text, "unten");
  EXPECT_DOUBLE_EQ(texts[1].x, 2.0);
  EXPECT_DOUBLE_EQ(texts[1].y, 0.0);

  const std::string both = Commands(Written([](FILE* f) {
    Begin(f);
    OliPlot_Measure_Line(0, 0, 4, 0, "oben", "unten");
  }));
  EXPECT_TRUE(Has_Segment(both, {0, 0, 2, 0}));
  EXPECT_TRUE(Has_Segment(both, {2, 0, 4, 0}));
  EXPECT_DOUBLE_EQ(Texts(both)[1].y, -0.2);
}

TEST(OliSymTest, BarLabel) {
  int result = -1;
  const std::string short_line = Commands(Written([&](FILE* f) {
    Begin(f);
    result = OliPlot_Bar_Label(0, 0, 4.9, 0, 0.1, 2, 4, 15, 12.566, 0.03, 4, 3);
  }));
  EXPECT_EQ(result, 0);
  EXPECT_EQ(short_line, "");

  const std::string cmds = Commands(Written([&](FILE* f) {
    Begin(f);
    result = OliPlot_Bar_Label(0, 0, 10, 0, 0.1, 2, 4, 15, 12.566, 0.03, 4, 3);
  }));
  EXPECT_EQ(result, 1);
  // r = 0.1: line -0.1 .. 10.1, cross lines from 6 r above to 4.4 r below.
  EXPECT_TRUE(Has_Segment(cmds, {-0.1, 0, 10.1, 0}));
  EXPECT_TRUE(Has_Segment(cmds, {10, 0.6, 10, -0.44}));
  // Texts at M = (5, 0) moved up by 1.6 r and 4.8 r, down by 1.6 r and 4 r;
  // the diameter symbol 8.48 r left of and 1.3 r above the bar text.
  const std::string area = "12.57 cm²";
  const std::vector<Text> texts = Texts(cmds);
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0].text, area);
  EXPECT_NEAR(texts[0].y, 0.16, 1e-9);
  EXPECT_EQ(texts[1].text, "   16/15.0");
  EXPECT_NEAR(texts[1].y, 0.48, 1e-9);
  EXPECT_EQ(texts[2].text, "C=3cm V=4");
  EXPECT_NEAR(texts[2].y, -0.16, 1e-9);
  EXPECT_EQ(texts[3].text, "BSt 500S Nr. 3");
  EXPECT_NEAR(texts[3].y, -0.4, 1e-9);
  EXPECT_NE(cmds.find(" 27 4.2 0.6 %FONT%\\DURCHM.OCM\n"), std::string::npos);
  EXPECT_NE(cmds.find(" 13 0.180000\n"), std::string::npos);

  // Indices outside the tables name nothing rather than reading beyond them.
  const std::vector<Text> odd = Texts(Commands(Written([&](FILE* f) {
    Begin(f);
    OliPlot_Bar_Label(0, 0, 10, 0, 0.1, 7, 12, 15, 12.566, 0.03, 4, 0);
  })));
  ASSERT_EQ(odd.size(), 4u);
  EXPECT_EQ(odd[1].text, "   0/15.0");
  EXPECT_EQ(odd[3].text, "");
}

TEST(OliSymTest, SectionCut) {
  const std::string cmds = Commands(Written([](FILE* f) {
    Begin(f);
    OliPlot_Section_Cut(0, 0, 10, 0, 0.5, "A", "A");
  }));
  // Legs 2 t = 1 long to the left (up); arrowheads k = 0.26 pointing away
  // from the cut: base corners 0.26 sin 60 = 0.225167 below the leg ends.
  EXPECT_TRUE(Has_Segment(cmds, {0, 1, 0, 0}));
  EXPECT_TRUE(Has_Segment(cmds, {0, 0, 10, 0}));
  EXPECT_TRUE(Has_Segment(cmds, {10, 0, 10, 1}));
  const auto polygons = Polygons(cmds);
  ASSERT_EQ(polygons.size(), 2u);
  Expect_Polygon(polygons[0], {0, 1, 0.13, 0.774833, -0.13, 0.774833}, "start");
  Expect_Polygon(polygons[1], {10, 1, 10.13, 0.774833, 9.87, 0.774833}, "end");
  // Labels e = 1.5 0.25 / 2.7 = 0.138889 beyond the leg ends.
  const std::vector<Text> texts = Texts(cmds);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NEAR(texts[0].y, 1.138889, 1e-6);
  EXPECT_NEAR(texts[1].x, 10, 1e-9);
  EXPECT_NE(cmds.find(" 38 4 0.2 0.07 0.008 0.07 0\n"), std::string::npos);
  EXPECT_NE(cmds.find(" 20  64\n 38 0   0\n"), std::string::npos);

  const std::string plain = Commands(Written([](FILE* f) {
    Begin(f);
    OliPlot_Section_Cut(0, 0, 10, 0, 0.5, nullptr, nullptr);
  }));
  EXPECT_EQ(Count(plain, " 1  "), 1);
  EXPECT_TRUE(Polygons(plain).empty());
}

TEST(OliSymTest, DirectionArrow) {
  struct Case {
    const char* name;
    double angle, y_scale;
    Segment shaft;
    std::vector<double> head;
    double text_x, text_y;
  };
  // hx = 0.2 size / x scale; L = size / x scale for level arrows, size / y
  // scale for upright ones. y scale 2 halves the upright arrow.
  const Case cases[] = {
      {"level", 0, 1, {0, 0, 0.9, 0}, {1, 0, 0.8, 0.1, 0.8, -0.1}, 1.2, 0},
      {"upright", kPi / 2, 2, {0, 0, 0, 0.4}, {0, 0.5, -0.05, 0.3, 0.05, 0.3}, 0, 0.7},
  };
  for (const Case& c : cases) {
    const std::string cmds = Commands(Written([&](FILE* f) {
      OliPlot_Begin_Plain(f, -20, -20, 20, 20, 1, c.y_scale);
      OliPlot_Direction_Arrow(0, 0, 1, c.angle, "N");
    }));
    // Page values carry the y scale.
    Segment shaft = c.shaft;
    shaft.y1 *= c.y_scale, shaft.y2 *= c.y_scale;
    EXPECT_TRUE(Has_Segment(cmds, shaft)) << c.name << "\n" << cmds;
    std::vector<double> head = c.head;
    for (size_t i = 1; i < head.size(); i += 2) head[i] *= c.y_scale;
    const auto polygons = Polygons(cmds);
    ASSERT_EQ(polygons.size(), 1u) << c.name;
    Expect_Polygon(polygons[0], head, c.name);
    const std::vector<Text> texts = Texts(cmds);
    ASSERT_EQ(texts.size(), 1u) << c.name;
    EXPECT_NEAR(texts[0].x, c.text_x, 1e-9) << c.name;
    EXPECT_NEAR(texts[0].y, c.text_y * c.y_scale, 1e-9) << c.name;
    EXPECT_EQ(Count(cmds, " 1  "), 2) << c.name;  // shaft and cross stroke
  }
}

TEST(OliSymTest, LevelLineFollowsTheAxisDirection) {
  struct Case {
    const char* name;
    bool y_down;
    double sign;
  };
  const Case cases[] = {{"y up", false, 1}, {"y down", true, -1}};
  for (const Case& c : cases) {
    const std::string cmds = Commands(Written([&](FILE* f) {
      Begin(f, c.y_down);
      OliPlot_Level_Line(0, 0, 2, "+0.00", "GOK", 3, 1);
    }));
    // Triangle tip (0, 0), corners (±0.16, 0.22); line from -0.17 to 2; the
    // upper text at (-0.14, 0.33), the lower at (0.25, 0.1).
    const auto polygons = Polygons(cmds);
    ASSERT_EQ(polygons.size(), 1u) << c.name;
    Expect_Polygon(polygons[0], {0, 0, 0.16, 0.22 * c.sign, -0.16, 0.22 * c.sign}, c.name);
    EXPECT_TRUE(Has_Segment(cmds, {-0.17, 0, 2, 0})) << c.name;
    const std::vector<Text> texts = Texts(cmds);
    ASSERT_EQ(texts.size(), 2u) << c.name;
    EXPECT_NEAR(texts[0].x, -0.14, 1e-9) << c.name;
    EXPECT_NEAR(texts[0].y, 0.33 * c.sign, 1e-9) << c.name;
    EXPECT_NEAR(texts[1].x, 0.25, 1e-9) << c.name;
    EXPECT_NEAR(texts[1].y, 0.1 * c.sign, 1e-9) << c.name;
    EXPECT_NE(cmds.find(" 13 0.200000\n 8 0\n 6 0.020000\n 16 0.050000\n"), std::string::npos)
        << c.name;
  }
}

TEST(OliSymTest, SymbolsGiveTextAngleAndRotationBack) {
  double angle = 0, page_x = 0, page_y = 0;
  Written([&](FILE* f) {
    OliPlot_Begin(f, -20, -20, 20, 20, 1, 1, 0.5, nullptr);
    OliPlot_Set_Text_Angle(0.7);
    OliPlot_Level_Line(0, 0, 2, "a", "b", 3, 1);
    OliPlot_Measure_Line(0, 0, 4, 1, "a", "b");
    OliPlot_Bar_Label(0, 0, 10, 0, 0.1, 0, 0, 15, 1, 0.03, 4, 0);
    angle = OliPlot_Text_Angle();
    OliPlot_Page_Point(1, 0, &page_x, &page_y);
  });
  EXPECT_DOUBLE_EQ(angle, 0.7);
  // Still turned by 0.5: (cos 0.5, -sin 0.5).
  EXPECT_NEAR(page_x, 0.877583, 1e-6);
  EXPECT_NEAR(page_y, -0.479426, 1e-6);
}

TEST(OliSymTest, AxisDiagramDefaults) {
  Oli_Axis_Diagram record;
  Init_Oli_Axis_Diagram(&record, 3);
  EXPECT_STREQ(record.name, "");
  EXPECT_EQ(record.hatch, 11);
  EXPECT_EQ(record.reference_line, 1);
  EXPECT_EQ(record.option, 2);
  EXPECT_EQ(record.n, 3);
  ASSERT_NE(record.stations, nullptr);
  ASSERT_NE(record.values, nullptr);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(record.stations[i], 0.0);
    EXPECT_EQ(record.values[i], 0.0);
  }
  EXPECT_EQ(record.value_scale, 1.0);
  EXPECT_EQ(record.label_offset, 0.3);
  EXPECT_EQ(record.decimals, 2);
  EXPECT_EQ(record.side, 1);
  Free_Oli_Axis_Diagram(&record);
  EXPECT_EQ(record.stations, nullptr);

  Init_Oli_Axis_Diagram(&record, 0);
  EXPECT_EQ(record.stations, nullptr);
  EXPECT_EQ(record.values, nullptr);
}

}  // namespace
