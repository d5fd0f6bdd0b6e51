/*
 * Runs the "#SHOWXYPLOT" writer and the value queries on a small beam view of three points and
 * compares the resulting text or state. Beam puts a scale and offset per component into a global
 * map and builds the view. Plot wraps graphs in a diagram and a selection row and returns the
 * block written to a temporary file, from which Range_Line picks one graph's range. The map and
 * the current beam group are global, so the tests keep one Beam alive at a time. The last test
 * covers the bindings and stale flag of XYPlotProps instead.
 */
#include "viewer/xyplot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "classlib/testing/recorded_errors.h"
#include "feview/festate.h"
#include "viewer/selectlist.h"
#include "viewer/testing/viewer_testing.h"

namespace xyplot_test {

using viewer_testing::Lines;
using viewer_testing::Written;

// A beam view over x = 0, 1, 2 with the values given per point; component
// c (from 10) as value x scale + offset.
struct Beam {
  // The map is replaced as a whole, so a Beam built without one also drops the scaling of an
  // earlier Beam. A component missing from the map shows the point values as given: the tests read
  // component 10 that way.
  explicit Beam(std::vector<float> values, std::map<int, std::pair<float, float>> affine = {}) {
    viewer_testing::g_beamAffine = std::move(affine);
    view = viewer_testing::Build_Beam_View({0, 1, 2}, values);
  }
  ~Beam() {
    deleteBexa3DView(view);
    viewer_testing::g_beamAffine.clear();
  }
  // Reads the global current group, not a member of this Beam, so it follows whichever view was
  // made current last.
  Thing* group() const { return feviewGlobals.currentBexa3DBeamGroup; }
  BEXA3DView* view;
};

// Returns an empty string when the writer finds nothing to plot, because writeXYPlot reports 1 in
// that case too. The 0x7 set here comes back in the block's diagram line, as in "0x7 1" for one
// graph.
std::string Plot(Thing* view, XYCurve** graphs, int n, const XYPlotFrame* frame = nullptr) {
  XYDiagram d;
  d.graphs = graphs;
  d.graphCount = n;
  d.diagramFlags = 0x7;
  ViewSelectionListRow row("", "", -1, 1, nullptr, &d);
  FILE* f = std::tmpfile();
  EXPECT_EQ(writeXYPlot(f, view, &row, frame), 1);
  std::string s = Written(f);
  std::fclose(f);
  return s;
}

// The range line of the graph written k-th (plain graphs: after
// "0 0 0" and the style line).
std::string Range_Line(const std::string& block, int k) {
  std::vector<std::string> lines = Lines(block);
  // A graph and a curve both begin with "0 0 0" and a hexadecimal line. They are told apart by the
  // last character: a graph's style line ends in its curve count, "0x38 1", while a curve's flags
  // such as 0x1000 end in 0. The search therefore fits graphs of a single curve whose flags do not
  // print with a final 1. The counter stands last in the condition so that it advances on full
  // matches alone.
  int seen = 0;
  for (size_t i = 0; i + 2 < lines.size(); ++i)
    if (lines[i] == "0 0 0" && lines[i + 1].size() > 2 && lines[i + 1].compare(0, 2, "0x") == 0 &&
        lines[i + 1].back() == '1' && seen++ == k)
      return lines[i + 2];
  return "";
}

TEST(XYPlot, BlockLayoutAndNegatedValues) {
  Beam beam({-3, 1, 0.5f});
  XYCurve g{10, nullptr, kXYAbsoluteNegated};
  XYCurve* graphs[] = {&g};
  const XYPlotFrame frame{0, 0, 0, 3};
  const std::vector<std::string> lines = Lines(Plot(beam.group(), graphs, 1, &frame));
  // Title, frame, two segments with their point numbers (the vertices'
  // component 2: the section's start and end nodes 65 and 66) and
  // stations, the diagram line, the graph, its curve with the values
  // negated.
  const std::vector<std::string> expected = {
      "#SHOWXYPLOT", "0 0 0", "0 0.00 0.00 3.00", "2 0 2",  "65 0 0 1",  "0 1 66 2", "0x7 1",
      "0 0 0",       "0x38 1", "-3 -0",           "0 0 0", "0x1000", "3 -1", "-1 -0.5"};
  EXPECT_EQ(lines, expected);
}

// The curve's values are written as printf's "%.6g" writes them: the
// rounding ties, exponents, the negative zero and the large and tiny values.
TEST(XYPlot, CurveValuesAsPrintfWritesThem) {
  // A window of three neighbours slides over the list, giving six beams. Among the values,
  // 123456.5 is an exact tie at six digits and 999999.5 carries over into 1e+06.
  const std::vector<float> values = {123456.5f, -1e-7f, 0.1f, 1234567.0f, -0.0f, 999999.5f, 3.4e38f, 1e-30f};
  for (size_t i = 0; i + 2 < values.size(); ++i) {
    Beam beam({values[i], values[i + 1], values[i + 2]});
    XYCurve g{10, nullptr, 0};
    XYCurve* graphs[] = {&g};
    const std::vector<std::string> lines = Lines(Plot(beam.group(), graphs, 1));
    for (size_t s = 0; s < 2; ++s) {
      char want[64];
      std::snprintf(want, sizeof want, "%.6g %.6g", double(values[i + s]), double(values[i + s + 1]));
      ASSERT_GE(lines.size(), 2u);
      // The values close the block, one line per segment, so the last two lines are "v0 v1" and
      // "v1 v2"; the middle point is written twice.
      EXPECT_EQ(lines[lines.size() - 2 + s], want) << i << " " << s;
    }
  }
}

TEST(XYPlot, RangeRules) {
  Beam beam({2, 5, 3}, {{11, {1, -7}}, {12, {0, 0}}});  // 11: -5 .. -2; 12: all 0
  struct Case {
    const char* name;
    int component;
    uint32_t flags;
    const char* range;
  };
  // Component 10 spans 2 to 5, so taking in zero gives 0 to 5 and symmetry mirrors the larger
  // magnitude to -5 to 5. Component 11 takes the values -5, -2 and -4; as magnitudes these are 2
  // to 5, and the expected range still starts at 0. Component 12 is zero everywhere and gets its
  // range from the two limits.
  const Case cases[] = {
      {"with zero", 10, kXYWithZero, "0 5"},
      {"with zero, symmetric", 10, kXYWithZero | kXYSymmetric, "-5 5"},
      {"negative with zero", 11, kXYWithZero, "-5 0"},
      {"absolute", 11, kXYAbsolute, "0 5"},
      {"limits on zeros", 12, kXYLowerLimit | kXYUpperLimit, "-0.01 0.01"},
  };
  for (const Case& c : cases) {
    XYCurve g{c.component, nullptr, c.flags, -0.01f, 0.01f};
    XYCurve* graphs[] = {&g};
    EXPECT_EQ(Range_Line(Plot(beam.group(), graphs, 1), 0), c.range) << c.name;
  }
}

TEST(XYPlot, GraphsOfOneKeyShareTheirRangeAndStyleBits) {
  // Component 10 spans 0 .. 1, component 11 spans 10 .. 14.
  Beam beam({0, 1, 0.5f}, {{11, {4, 10}}});
  XYCurve a{10, nullptr, kXYShareSpan, 0, 0, nullptr, 0, 7};
  XYCurve b{11, nullptr, kXYShareSpan, 0, 0, nullptr, 0, 7};
  XYCurve* graphs[] = {&a, &b};
  std::string block = Plot(beam.group(), graphs, 2);
  // Sharing the span gives both graphs the widest extent, here 14 - 10 = 4, around their own
  // centres. Graph a is centred on 0.5 and becomes 0.5 - 2 to 0.5 + 2, while b already has that
  // extent and stays.
  EXPECT_EQ(Range_Line(block, 0), "-1.5 2.5");
  EXPECT_EQ(Range_Line(block, 1), "10 14");

  a.flags = b.flags = kXYShareUnion;
  block = Plot(beam.group(), graphs, 2);
  // Sharing the union gives both graphs the same bounds, from the smallest value 0 to the largest
  // 14.
  EXPECT_EQ(Range_Line(block, 0), "0 14");
  EXPECT_EQ(Range_Line(block, 1), "0 14");

  // Titles that give different units (an area in cm², a ratio in %): each
  // keeps its own range; the same unit shares as before.
  ASSERT_TRUE(viewer_testing::Register_Formats(
      "#XY_AREA\n0 0 2\n min A\x03\x03 min A = %.2f cm²\n max A\x03\x03 max A = %.2f cm²\n0 0\n0 0\n0\n"
      "0 0 1 0 0 0 0 0\n"
      "#XY_AREA2\n0 0 2\n min B\x03\x03 min B = %.2f cm²\n max B\x03\x03 max B = %.2f cm²\n0 0\n0 0\n0\n"
      "0 0 1 0 0 0 0 0\n"
      "#XY_RATIO\n0 0 2\n min r\x03\x03 min r = %.2f %%\n max r\x03\x03 max r = %.2f %%\n0 0\n0 0\n0\n"
      "0 0 1 0 0 0 0 0\n"));
  a.flags = b.flags = kXYShareSpan;
  a.tableFormatName = "XY_AREA";
  b.tableFormatName = "XY_RATIO";
  block = Plot(beam.group(), graphs, 2);
  EXPECT_EQ(Range_Line(block, 0), "0 1") << block;
  EXPECT_EQ(Range_Line(block, 1), "10 14");
  b.tableFormatName = "XY_AREA2";
  block = Plot(beam.group(), graphs, 2);
  EXPECT_EQ(Range_Line(block, 0), "-1.5 2.5") << block;
  a.tableFormatName = b.tableFormatName = nullptr;

  // The three flag bits of this curve show up in the style line as 0x6001 added to the plain 0x38,
  // which makes 0x6039.
  XYCurve styled{10, nullptr, 0x20 | 0x40 | 0x10000};
  XYCurve* one[] = {&styled};
  EXPECT_NE(Plot(beam.group(), one, 1).find("\n0x6039 1\n"), std::string::npos);
}

TEST(XYPlot, NothingWithoutValuesAndGroupsCountOnce) {
  Beam beam({1, 2, 3});
  XYCurve none{950};  // no values
  // The null entry checks that the writer steps over empty slots in the graph list.
  XYCurve* graphs[] = {&none, nullptr};
  EXPECT_EQ(Plot(beam.group(), graphs, 2), "") << "no graph with values writes nothing";
  ViewSelectionListRow noDiagram("", "", -1, 1, nullptr, nullptr);
  FILE* f = std::tmpfile();
  EXPECT_EQ(writeXYPlot(f, beam.group(), &noDiagram, nullptr), 1);
  EXPECT_EQ(writeXYPlot(nullptr, beam.group(), &noDiagram, nullptr), 0);
  EXPECT_EQ(Written(f), "");
  std::fclose(f);

  // A group whose first curve has no values but whose second has.
  XYCurve c1{950}, c2{10};
  XYCurve* curves[] = {&c1, &c2};
  XYCurve group{0, nullptr, kXYGroup, 0, 0, curves, 2};
  XYCurve* withGroup[] = {&group, &none};
  XYDiagram d;
  d.graphs = withGroup;
  d.graphCount = 2;
  ViewSelectionListRow row("", "", -1, 1, nullptr, &d);
  EXPECT_EQ(countPlottedCurves(beam.group(), &row), 1);
  const std::string block = Plot(beam.group(), withGroup, 2);
  // The diagram line counts one graph, since the one without values is dropped, but the group's
  // style line still counts both of its curves. Its range is 0 to 3 although the values run from 1
  // to 3.
  EXPECT_NE(block.find("\n0x7 1\n0 0 0\n0x38 2\n0 3\n"), std::string::npos) << block;
}

// Zero along the whole view: values, all of them zero (a group's every
// curve, those without values left aside).
TEST(XYPlot, ZeroStateOfGraphsAndGroups) {
  XYCurve values{10}, none{950};
  // The curve without values comes first, so a query that stopped at the first curve would give -1
  // for the whole group.
  XYCurve* both[] = {&none, &values};
  XYCurve* empty[] = {&none, nullptr};
  XYCurve group{0, nullptr, kXYGroup, 0, 0, both, 2}, emptyGroup{0, nullptr, kXYGroup, 0, 0, empty, 2};
  struct Case {
    const char* name;
    std::vector<float> values;
    XYCurve* graph;
    int state;
  };
  const Case cases[] = {
      {"zeros", {0, 0, 0}, &values, 1},          {"one value not zero", {0, 0.01f, 0}, &values, 0},
      {"no values", {0, 0, 0}, &none, -1},       {"group of zeros", {0, 0, 0}, &group, 1},
      {"group, one not zero", {0, 0, -2}, &group, 0}, {"group without values", {1, 2, 3}, &emptyGroup, -1},
  };
  for (const Case& c : cases) {
    Beam beam(c.values);
    const auto* view = dynamic_cast<const Geometric*>(beam.group());
    EXPECT_EQ(curveZeroState(view, c.graph), c.state) << c.name;
    // curveIsZero folds the states -1 and 0 into 0, and curveHasValues folds 0 and 1 into 1, so
    // all three queries must agree on each case.
    EXPECT_EQ(curveIsZero(view, c.graph), c.state == 1 ? 1 : 0) << c.name;
    EXPECT_EQ(curveHasValues(view, c.graph), c.state >= 0 ? 1 : 0) << c.name;
  }
  EXPECT_EQ(curveZeroState(nullptr, &values), -1);
}

TEST(XYPlotProps, BindingsAndStaleFlag) {
  XYPlotProps p("", 1, 0);
  p.recompute(false);
  EXPECT_EQ(p.flags, 1u) << "unbound: stays stale";
  Beam beam({1, 2, 3});
  ViewSelectionList list("VANK", 0, 20, 100, 50);
  p.update(beam.group(), &list);
  EXPECT_EQ(p.flags, 0u);
  EXPECT_TRUE(p.filterElement(nullptr));
  {
    RecordedToolErrors errors;
    // The cast picks the overload for a part; a bare nullptr would fit the selection list overload
    // equally well and not compile.
    p.update(static_cast<Thing*>(nullptr));
    ASSERT_EQ(errors.reports.size(), 1u);
    EXPECT_NE(errors.reports[0].line.find("XYPlotProps::update(...)"), std::string::npos);
  }
}

}  // namespace xyplot_test
