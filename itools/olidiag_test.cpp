#include "itools/olidiag.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "itools/oliplot.h"
#include "itools/testing/olifig_testing.h"
#include "platform/testing/test_files.h"

namespace olidiag_test {

using namespace olifig_testing;
using testing_files::Written;

std::vector<std::string> Text_Strings(const std::string& commands) {
  std::vector<std::string> strings;
  for (const Text& t : Texts(commands)) strings.push_back(t.text);
  return strings;
}

// An axis diagram record over the axis (0, 0)-(4, 0) with the values at the
// stations 0, 1, 2, ...
struct Axis_Record {
  Oli_Axis_Diagram record;
  explicit Axis_Record(const std::vector<double>& values) {
    Init_Oli_Axis_Diagram(&record, static_cast<int>(values.size()));
    record.x2 = 4;
    for (size_t i = 0; i < values.size(); ++i) {
      record.stations[i] = static_cast<double>(i);
      record.values[i] = values[i];
    }
  }
  ~Axis_Record() { Free_Oli_Axis_Diagram(&record); }
};

std::string Draw_Axis(const Oli_Axis_Diagram& record, double y_scale = 2) {
  return Commands(Written([&](FILE* f) {
    OliPlot_Begin_Plain(f, -1, -5, 5, 5, 1, y_scale);
    OliPlot_Axis_Diagram(&record);
  }));
}

TEST(OliDiagTest, AxisDiagramNumbersEndsAndExtremes) {
  Axis_Record axis({1, 2, -1.5, 0.5, 0.25});
  const std::string cmds = Draw_Axis(axis.record);
  // Slopes 1, -3.5, 2, -0.25: maximum at station 1, minimum at 2, maximum at
  // 3; numbers at both ends as well; "+" or "-" markers at the extremes only.
  const std::vector<std::string> expected = {"1.00", "2.00", "+", "-1.50", "-", "0.50", "+", "0.25"};
  EXPECT_EQ(Text_Strings(cmds), expected);

  // Side 1 puts positive values to the right of +x, i.e. below: value point
  // of 2 at y -2 (page -4), its number 0.3 / 2 = 0.15 further out (page
  // -4.3); -1.5 above at 1.5, its number at 1.65 (page 3.3).
  const std::vector<Text> texts = Texts(cmds);
  EXPECT_DOUBLE_EQ(texts[1].x, 1.0);
  EXPECT_DOUBLE_EQ(texts[1].y, -4.3);
  EXPECT_EQ(texts[1].code, 210);
  EXPECT_DOUBLE_EQ(texts[3].y, 3.3);
  // Marker in the middle of the ordinate of 2: (1, -1), page (1, -2), in a
  // circle of diameter 0.25 / 2.
  EXPECT_DOUBLE_EQ(texts[2].x, 1.0);
  EXPECT_DOUBLE_EQ(texts[2].y, -2.0);

  // The area: value points, axis end, axis start (page y doubled).
  const auto polygons = Polygons(cmds);
  ASSERT_FALSE(polygons.empty());
  const std::vector<double> area = {0, -2, 1, -4, 2, 3, 3, -1, 4, -0.5, 4, 0, 0, 0};
  ASSERT_EQ(polygons[0].size(), area.size());
  for (size_t i = 0; i < area.size(); ++i) EXPECT_NEAR(polygons[0][i], area[i], 1e-9) << i;
  EXPECT_NE(cmds.find(" 20  11\n"), std::string::npos);
  // The axis in pen 3, then the dashed reference line 0.1 cm to the right.
  EXPECT_NE(cmds.find(" 4 3\n 1  0.000000 0.000000 4.000000 0.000000\n"), std::string::npos);
  EXPECT_NE(cmds.find(" 4 1\n 38 2 0.1 0.1 0\n 1  0.000000 -0.100000 4.000000 -0.100000\n"),
            std::string::npos);
}

TEST(OliDiagTest, ExtremeAtTheFirstStation) {
  struct Case {
    const char* name;
    std::vector<double> values;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      // Falling from the first value: the first station is an extreme.
      {"falling start", {2, 1, 3}, {"2.00", "+", "1.00", "+", "3.00"}},
      {"rising start", {1, 2, 3}, {"1.00", "3.00"}},
      {"single station", {4}, {"4.00"}},
  };
  for (const Case& c : cases) {
    Axis_Record axis(c.values);
    EXPECT_EQ(Text_Strings(Draw_Axis(axis.record)), c.texts) << c.name;
  }
}

TEST(OliDiagTest, AxisDiagramNeedsALengthAndStations) {
  Axis_Record short_axis({1, 2});
  short_axis.record.x2 = 0.04;  // 0.08 cm on the page at y scale 2
  EXPECT_EQ(Draw_Axis(short_axis.record), "");
  Axis_Record empty({});
  EXPECT_EQ(Draw_Axis(empty.record), "");
}

TEST(OliDiagTest, CopyIsDeep) {
  Axis_Record source({1, 2, 3});
  std::snprintf(source.record.name, sizeof source.record.name, "My");
  source.record.side = 0;
  Axis_Record target({9});
  Copy_Oli_Axis_Diagram(&target.record, &source.record);
  source.record.values[2] = 7;
  EXPECT_STREQ(target.record.name, "My");
  EXPECT_EQ(target.record.n, 3);
  EXPECT_EQ(target.record.values[2], 3);
  EXPECT_EQ(target.record.stations[1], 1);
  EXPECT_EQ(target.record.side, 0);
  EXPECT_EQ(target.record.x2, 4);

  Axis_Record none({});
  Copy_Oli_Axis_Diagram(&target.record, &none.record);
  EXPECT_EQ(target.record.n, 0);
  EXPECT_EQ(target.record.stations, nullptr);
  EXPECT_EQ(target.record.values, nullptr);
}

// A box diagram in the box (0, 0)-(6, 10) with h = 0.3 at scale 1.
struct Box {
  std::string commands;
  int result = -1;
};
Box Draw_Box(const std::vector<double>& positions, std::vector<double>& values,
             const char* title, bool uniform = false) {
  Box box;
  box.commands = Commands(Written([&](FILE* f) {
    OliPlot_Begin_Plain(f, -2, -2, 8, 12, 1, 1);
    const int n = static_cast<int>(values.size());
    box.result = uniform ? OliPlot_Box_Diagram_Uniform(0, 0, 6, 10, 0, 8, values.data(), n, "M", title, 0.3)
                         : OliPlot_Box_Diagram(0, 0, 6, 10, positions.data(), values.data(), n, "M",
                                               title, 0.3);
  }));
  return box;
}

TEST(OliDiagTest, BoxDiagramWithZeroInside) {
  std::vector<double> values = {0, 30, -12, 45, 10};
  const Box box = Draw_Box({0, 2, 4, 6, 8}, values, "Titel");
  ASSERT_EQ(box.result, 1);
  // Title line: y0 = 1.3 h = 0.39; positions 0 .. 8 over 0.39 .. 10. Value
  // area from xa = h - 0.04 = 0.26 to 6 over the range 57: vs = 5.74 / 57.
  // Half the range 28.5 -> 2.85 x 10: step 20. Zero at 0.26 + 12 vs =
  // 1.468421; 20 at 0.26 + 32 vs = 3.482456; 40 at 0.26 + 52 vs = 5.496491;
  // -20 is below -12. Numbers 0.08 + 0.4 h above the top edge at 10.
  const std::vector<Text> texts = Texts(box.commands);
  ASSERT_EQ(texts.size(), 5u);
  const double xs[] = {1.468421, 3.482456, 5.496491};
  const char* numbers[] = {"0", "20", "40"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(texts[i].text, numbers[i]);
    EXPECT_NEAR(texts[i].x, xs[i], 1e-6) << numbers[i];
    EXPECT_NEAR(texts[i].y, 10.2, 1e-9) << numbers[i];
  }
  // Label upright left of the base line, at mid height (0.39 + 10) / 2.
  EXPECT_EQ(texts[3].text, "M");
  EXPECT_NEAR(texts[3].x, 1.468421 - 0.24 - 0.04, 1e-6);
  EXPECT_NEAR(texts[3].y, 5.195, 1e-9);
  EXPECT_NE(box.commands.find(" 13 0.300000\n 14 90.000000 0\n 10 "), std::string::npos);
  // Title below the lowest point, centred on the area's x extent 0.26 .. 6.
  EXPECT_EQ(texts[4].text, "Titel");
  EXPECT_NEAR(texts[4].x, 3.13, 1e-9);
  EXPECT_NEAR(texts[4].y, 0.39 - 0.285, 1e-9);
  // Tick line of 20 across the top edge; base line at zero.
  EXPECT_TRUE(Has_Segment(box.commands, {3.482456, 9.94, 3.482456, 10.06}));
  EXPECT_TRUE(Has_Segment(box.commands, {1.468421, 0.39, 1.468421, 10}));
  EXPECT_EQ(box.commands.substr(box.commands.size() - 4), " 31\n");
}

TEST(OliDiagTest, BoxDiagramBaseAndTicks) {
  struct Case {
    const char* name;
    std::vector<double> values;
    std::vector<std::string> texts;  // numbers, then the label
    double label_x;
  };
  // Without a title y0 stays 0. Left base at xa = 0.26; label 0.8 h + 0.04 =
  // 0.28 left of it. All negative: base on the right edge 6, label right of
  // it at 6.28.
  const Case cases[] = {
      // Range 4.5: half 2.25, step 2.
      {"left base", {0, 3, 1.2, 4.5, 1.0}, {"2", "4", "M"}, -0.02},
      // Range 0.035: half 0.0175 -> 1.75 x 0.01, step 0.01 with 2 decimals.
      {"right base", {-0.01, -0.045, -0.02, -0.03, -0.02}, {"-0.01", "-0.02", "-0.03", "-0.04", "M"},
       6.28},
      // Range 1000: half 500 -> 5 x 100, step 500; 500 and 1000.
      {"large values", {0, 1000, 200, 300, 400}, {"500", "1000", "M"}, -0.02},
  };
  for (const Case& c : cases) {
    std::vector<double> values = c.values;
    const Box box = Draw_Box({0, 2, 4, 6, 8}, values, "");
    ASSERT_EQ(box.result, 1) << c.name;
    const std::vector<Text> texts = Texts(box.commands);
    EXPECT_EQ(Text_Strings(box.commands), c.texts) << c.name;
    ASSERT_FALSE(texts.empty()) << c.name;
    EXPECT_NEAR(texts.back().x, c.label_x, 1e-9) << c.name;
  }
}

TEST(OliDiagTest, BoxDiagramRefusals) {
  struct Case {
    const char* name;
    std::vector<double> positions;
    double x1;
  };
  std::vector<double> many(101);
  for (size_t i = 0; i < many.size(); ++i) many[i] = static_cast<double>(i);
  const Case cases[] = {
      {"one value", {0}, 6},
      {"101 values", many, 6},
      {"positions within 0.1", {0, 0.05, 0.09}, 6},
      // xa = 0.26 leaves 0.09 up to x1.
      {"no room right of the label column", {0, 1, 2}, 0.35},
  };
  for (const Case& c : cases) {
    std::vector<double> positions = c.positions;
    std::vector<double> values(positions.size(), 1.0);
    values[0] = 2;
    int result = -1;
    const std::string cmds = Commands(Written([&](FILE* f) {
      OliPlot_Begin_Plain(f, -2, -2, 8, 12, 1, 1);
      result = OliPlot_Box_Diagram(0, 0, c.x1, 10, positions.data(), values.data(),
                                   static_cast<int>(values.size()), "M", "", 0.3);
    }));
    EXPECT_EQ(result, 0) << c.name;
    EXPECT_EQ(cmds, "") << c.name;
  }
}

TEST(OliDiagTest, ConstantValuesLeaveTheCallersArrayAlone) {
  struct Case {
    const char* name;
    double value;
    bool uniform;
    double base_x;
  };
  // A constant c is drawn from 0 at both ends over the range |c|: positive
  // on the left base xa = 0.26, negative on the right edge 6.
  const Case cases[] = {
      {"positive", 5, false, 0.26},
      {"negative", -2, false, 6},
      {"positive, uniform", 5, true, 0.26},
  };
  for (const Case& c : cases) {
    std::vector<double> values(4, c.value);
    const Box box = Draw_Box({0, 2, 4, 6}, values, "", c.uniform);
    EXPECT_EQ(box.result, 1) << c.name;
    EXPECT_EQ(values, std::vector<double>(4, c.value)) << c.name;
    const auto polygons = Polygons(box.commands);
    ASSERT_EQ(polygons.size(), 1u) << c.name;
    // (Xb, Y0), then the value points: the first drawn at 0, i.e. on the base.
    EXPECT_NEAR(polygons[0][0], c.base_x, 1e-9) << c.name;
    EXPECT_NEAR(polygons[0][2], c.base_x, 1e-9) << c.name;
  }
}

TEST(OliDiagTest, UniformBoxUsesUprightAndCentredLabels) {
  std::vector<double> values = {1, 2, 3};
  const Box box = Draw_Box({}, values, "Titel", true);
  ASSERT_EQ(box.result, 1);
  const std::vector<Text> texts = Texts(box.commands);
  ASSERT_GE(texts.size(), 2u);
  // Label: command 9, code 466, at mid height of the box 0.39 .. 10; title
  // centred (210) at ((xa + x1) / 2, y0 - 0.95 h).
  const Text& label = texts[texts.size() - 2];
  const Text& title = texts.back();
  EXPECT_EQ(label.command, 9);
  EXPECT_EQ(label.code, 466);
  EXPECT_NEAR(label.y, 5.195, 1e-9);
  EXPECT_EQ(title.code, 210);
  EXPECT_NEAR(title.x, 3.13, 1e-9);
  EXPECT_NEAR(title.y, 0.105, 1e-9);
  // Evenly spaced: the middle value at (0.39 + 10) / 2.
  const auto polygons = Polygons(box.commands);
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_NEAR(polygons[0][5], 5.195, 1e-9);
  EXPECT_EQ(box.commands.find(" 23 1 0\n 13 "), std::string::npos);
}

}  // namespace
