/*
 * Draws small chains into a plot file, reads the commands back as text and compares the dimension
 * lines, labels and return values with figures worked out by hand. Each test hands its points to a
 * Chain, makes the drawing call inside Written and picks what it needs from the commands. The
 * number of points left is checked as well, since drawing uses up a chain while a refused call
 * leaves it whole.
 */
#include "vuklib/olichain.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "itools/oliplot.h"
#include "itools/testing/olifig_testing.h"
#include "platform/testing/test_files.h"

namespace olichain_test {

using namespace olifig_testing;
using testing_files::Written;

// A chain of the points, owned by the test until drawn.
struct Chain {
  // The braces zero the array, which is already a valid empty chain.
  PtrArr array{};
  explicit Chain(const std::vector<std::pair<double, double>>& points) {
    for (const auto& [x, y] : points) EXPECT_EQ(OliPlot_Point_Chain_Add(&array, x, y), 1);
  }
  // After a drawing the count is 0 and nothing is left to free; after a refused call the points
  // are still here and are freed now.
  ~Chain() {
    for (int i = 0; i < PtrArr_Count(&array); ++i) std::free(PtrArr_Get(&array, i));
    PtrArr_Clear(&array);
  }
};

// Out of order in both x and y, so a missing sort shows up: ascending they are x = 0, 1, 3, 5 and
// y = 0, 0.5, 1, 2.
const std::vector<std::pair<double, double>> kPoints = {{0, 0}, {3, 1}, {1, 2}, {5, 0.5}};

// The dimension lines: the first line of every group.
std::vector<Segment> Dimension_Lines(const std::string& commands) {
  std::vector<Segment> lines;
  bool group_start = false;
  for (const std::string& line : Lines(commands)) {
    // A line " 30" opens a group. The flag falls with the first " 1  " line taken, so the other
    // strokes of the group are passed over until the next " 30".
    if (line == " 30") group_start = true;
    if (group_start && line.rfind(" 1  ", 0) == 0) {
      // The lines come without their line end, which is put back for Segments.
      lines.push_back(Segments(line + "\n").front());
      group_start = false;
    }
  }
  return lines;
}

void Begin(FILE* f) { OliPlot_Begin_Plain(f, -10, -10, 10, 10, 1, 1); }

TEST(OliChainTest, AlongALineInAscendingOrder) {
  Chain chain(kPoints);
  double result = 0;
  const std::string cmds = Commands(Written([&](FILE* f) {
    Begin(f);
    result = OliPlot_Chain_Dimension_Along(&chain.array, nullptr, 0, -1, 0, 0.1, 0, 0);
  }));
  // All points moved to y = -1 and ordered by x: 0, 1, 3, 5; each dimension
  // line overshoots by r = 0.1.
  const std::vector<Segment> wanted = {{-0.1, -1, 1.1, -1}, {0.9, -1, 3.1, -1}, {2.9, -1, 5.1, -1}};
  const std::vector<Segment> lines = Dimension_Lines(cmds);
  // An ASSERT, because the loop below indexes lines by the number of wanted segments.
  ASSERT_EQ(lines.size(), 3u);
  for (size_t i = 0; i < wanted.size(); ++i) EXPECT_TRUE(Near(lines[i], wanted[i])) << i;
  // "1.00" (0.67 wide) and "2.00" fit their gaps: every result is 0.
  EXPECT_DOUBLE_EQ(result, 0.0);
  EXPECT_EQ(PtrArr_Count(&chain.array), 0);
}

TEST(OliChainTest, AlongAnUprightLineOrdersByHeight) {
  Chain chain(kPoints);
  const std::string cmds = Commands(Written([&](FILE* f) {
    Begin(f);
    // The angle pi / 2 has a cosine that is not exactly 0 in doubles, so this also covers the
    // rounding that selects the order by y.
    OliPlot_Chain_Dimension_Along(&chain.array, nullptr, -1, 0, std::numbers::pi / 2, 0.1, 0, 0);
  }));
  // On x = -1 by ascending y: 0, 0.5, 1, 2.
  const std::vector<Segment> lines = Dimension_Lines(cmds);
  ASSERT_EQ(lines.size(), 3u);
  // The gap from 0 to 0.5 with 0.1 added at both ends.
  EXPECT_TRUE(Near(lines[0], {-1, -0.1, -1, 0.6})) << cmds;
  EXPECT_TRUE(Near(lines[1], {-1, 0.4, -1, 1.1}));
  EXPECT_TRUE(Near(lines[2], {-1, 0.9, -1, 2.1}));
}

TEST(OliChainTest, AlongAnAxis) {
  struct Case {
    const char* name;
    int direction;
    std::vector<Segment> lines;
  };
  const Case cases[] = {
      // Descending x on y = -1: 5-3, 3-1, 1-0.
      {"0: descending x", 0, {{5.1, -1, 2.9, -1}, {3.1, -1, 0.9, -1}, {1.1, -1, -0.1, -1}}},
      // Ascending y on x = -1: 0, 0.5, 1, 2.
      {"3: ascending y", 3, {{-1, -0.1, -1, 0.6}, {-1, 0.4, -1, 1.1}, {-1, 0.9, -1, 2.1}}},
  };
  for (const Case& c : cases) {
    // Built anew for each case, as the drawing consumes it.
    Chain chain(kPoints);
    const std::string cmds = Commands(Written([&](FILE* f) {
      Begin(f);
      // The same -1 serves as y in direction 0 and as x in direction 3. Descending lines run from
      // the larger to the smaller value, so the gap 5 to 3 goes from 5.1 to 2.9.
      OliPlot_Chain_Dimension_Axis(&chain.array, nullptr, c.direction, -1, 0.1, 0, 0);
    }));
    const std::vector<Segment> lines = Dimension_Lines(cmds);
    ASSERT_EQ(lines.size(), c.lines.size()) << c.name;
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_TRUE(Near(lines[i], c.lines[i])) << c.name << " " << i;
    EXPECT_EQ(PtrArr_Count(&chain.array), 0) << c.name;
  }
}

TEST(OliChainTest, CoincidentPointsAreSkipped) {
  Chain chain({{0, 0}, {2, 1}, {2.000001, 3}, {4, 0}});
  const std::string cmds = Commands(Written([&](FILE* f) {
    Begin(f);
    OliPlot_Chain_Dimension_Axis(&chain.array, nullptr, 2, 0, 0.1, 0, 0);
  }));
  // Four points make three gaps. The one from 2 to 2.000001 is below the limit of 0.00001, which
  // leaves 0 to 2 and 2.000001 to 4; the differing y values do not matter for a chain along x.
  EXPECT_EQ(Count(cmds, " 30\n"), 2);
  EXPECT_EQ(PtrArr_Count(&chain.array), 0);
}

TEST(OliChainTest, UnitTextChoosesTheDimension) {
  struct Case {
    const char* name;
    const char* unit_text;
    double u;
    const char* label;
  };
  // Gap 0.25: "25" cm; in units of 0.1 "2" with a raised 5; in tenths "0"
  // with a raised 3 (0.25 rounds to 0.3 at one decimal).
  const Case cases[] = {
      {"none", nullptr, 0, "25"},
      {"other text", "m", 0, "25"},
      {"cm", "cm", 0.1, "2"},
      {"mm", "mm", 0, "0"},
  };
  for (const Case& c : cases) {
    Chain chain({{0, 0}, {0.25, 0}});
    const std::string cmds = Commands(Written([&](FILE* f) {
      Begin(f);
      OliPlot_Chain_Dimension_Along(&chain.array, c.unit_text, 0, 0, 0, 0.1, c.u, 0);
    }));
    std::string label;
    // Keeps the last text written with command 10; the expected labels are the main figures
    // without the raised digit.
    for (const Text& t : Texts(cmds))
      if (t.command == 10) label = t.text;
    EXPECT_EQ(label, c.label) << c.name;
  }
}

TEST(OliChainTest, ResultIsTheLargestLabelHeight) {
  // Three short gaps whose labels do not fit: 2.0, 3.2, 2.0.
  Chain chain({{0, 0}, {0.1, 0}, {0.2, 0}, {0.3, 0}});
  double result = 0;
  Written([&](FILE* f) {
    Begin(f);
    result = OliPlot_Chain_Dimension_Axis(&chain.array, nullptr, 2, 0, 0.25, 0, 0);
  });
  // The largest of the three, neither the last (2.0) nor their sum (7.2).
  EXPECT_DOUBLE_EQ(result, 3.2);
}

TEST(OliChainTest, NothingToDraw) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> points;
    int direction;
    const char* unit_text;
    double u;
    int left;  // points left in the chain
  };
  const Case cases[] = {
      {"one point", {{0, 0}}, 2, nullptr, 0, 1},
      {"direction 4", kPoints, 4, nullptr, 0, 4},
      // A unit text "cm" without a unit draws nothing, but the chain is used up.
      {"cm without unit", kPoints, 2, "cm", 0.000001, 0},
  };
  for (const Case& c : cases) {
    Chain chain(c.points);
    // Starts at 1, so the expected 0 has to come from the call.
    double result = 1;
    const std::string cmds = Commands(Written([&](FILE* f) {
      Begin(f);
      result = OliPlot_Chain_Dimension_Axis(&chain.array, c.unit_text, c.direction, 0, 0.1, c.u, 0);
    }));
    // Also shows that Begin adds nothing to the commands, so whatever appears there in the other
    // tests comes from the chain.
    EXPECT_EQ(cmds, "") << c.name;
    EXPECT_DOUBLE_EQ(result, 0.0) << c.name;
    // With "cm" the tiny unit is noticed only gap by gap, after the chain has been accepted, hence
    // 0 left. One point or direction 4 is refused at the start and keeps its points.
    EXPECT_EQ(PtrArr_Count(&chain.array), c.left) << c.name;
  }
  EXPECT_DOUBLE_EQ(OliPlot_Chain_Dimension_Along(nullptr, nullptr, 0, 0, 0, 0.1, 0, 0), 0.0);
  EXPECT_EQ(OliPlot_Point_Chain_Add(nullptr, 0, 0), 0);
}

}  // namespace
