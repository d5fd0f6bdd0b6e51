#include "bexalib/bexaplot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "bexalib/scales.h"
#include "bexalib/sysview.h"
#include "bexalib/testing/test_chain.h"
#include "platform/canvas.h"
#include "platform/pxrot.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"
#include "tarvextr/results/resnode.h"

namespace bexaplot_test {

// Range of a screen plot of caller arrays, read from what the desktop got.
XYPlotSimple Plot(std::vector<const double*> values, int points, double lower = 0.0, double upper = 0.0) {
  static const double x[4] = {0.0, 1.0, 2.0, 3.0};
  Draw_Result_Curves_Ex(0, 0, 400, 90, 0, "T", nullptr, static_cast<int>(values.size()), points, x, values.data(),
                        nullptr, nullptr, 1.0, lower, upper);
  return Last_XYPlotSimple();
}

TEST(ResultCurves, RangeHoldsZeroWithAMarginAndTheBounds) {
  test_chain::Chain chain;
  chain.Build({3.0, 0.0});
  const double positive[4] = {1.0, 2.0, 3.0, 0.5};
  const double negative[4] = {-1.0, -4.0, -0.5, -2.0};
  struct Case {
    const char* name;
    std::vector<const double*> values;
    double lower, upper;
    float want_lower, want_upper;
    int want_curves;
  } cases[] = {
      {"no curves", {}, 0.0, 0.0, -0.1f, 0.1f, 0},
      {"no curves, bounds", {}, -2.0, 7.0, -2.0f, 7.0f, 0},
      {"only positive", {positive}, 0.0, 0.0, -0.1f, 3.0f, 1},
      {"only negative", {negative}, 0.0, 0.0, -4.0f, 0.1f, 1},
      // Five entries with two nulls: three curves; a sixth is never looked at.
      {"five with two nulls", {positive, nullptr, negative, nullptr, positive, negative}, 0.0, 0.0, -4.0f, 3.0f, 3},
  };
  for (const Case& c : cases) {
    const XYPlotSimple r = Plot(c.values, 4, c.lower, c.upper);
    EXPECT_FLOAT_EQ(r.lower, c.want_lower) << c.name;
    EXPECT_FLOAT_EQ(r.upper, c.want_upper) << c.name;
    EXPECT_EQ(r.curves, c.want_curves) << c.name;
    EXPECT_EQ(r.segments, 3) << c.name;
    EXPECT_EQ(r.flags & 0x1000000, 0x1000000) << c.name;
    EXPECT_FLOAT_EQ(r.length, 3.0f) << c.name;
  }
}

TEST(ResultCurves, CaptionCarriesTheUnitCutToItsBuffer) {
  test_chain::Chain chain;
  chain.Build({3.0, 0.0});
  const double x[2] = {0.0, 3.0};
  Draw_Result_Curves(0, 0, 400, 90, 0, "extr N", "kN", 0, 2, x, nullptr, nullptr, nullptr, 1.0);
  EXPECT_NE(Find_Screen_Text("in kN"), nullptr);
  const std::string unit(60, 'u');
  Draw_Result_Curves(0, 100, 400, 190, 0, "extr N", unit.c_str(), 0, 2, x, nullptr, nullptr, nullptr, 1.0);
  const Screen_Text* t = Find_Screen_Text("in uuu");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->text, "in " + std::string(46, 'u'));
}

// A line drawn on the screen between the two points (either way round),
// within a pixel.
bool Drawn_Line(int x1, int y1, int x2, int y2) {
  auto near = [](double a, int b) { return std::abs(a - b) <= 1.0; };
  for (const Px_Call& c : Px_Calls_Named("pxLine")) {
    const std::vector<double>& a = c.args;
    if (near(a[0], x1) && near(a[1], y1) && near(a[2], x2) && near(a[3], y2)) return true;
    if (near(a[0], x2) && near(a[1], y2) && near(a[2], x1) && near(a[3], y1)) return true;
  }
  return false;
}

// Each caption on the screen below the axis's end, between left and right.
void Expect_Captions_Under(int axis_end, int left, int right, std::initializer_list<const char*> captions) {
  for (const char* caption : captions) {
    const Screen_Text* t = Find_Screen_Text(caption);
    ASSERT_NE(t, nullptr) << caption;
    EXPECT_GT(t->top, axis_end) << caption;
    EXPECT_GE(t->left, left) << caption;
    EXPECT_LE(t->right, right) << caption;
  }
}

// With the axis placed where the system pane drew the pile (head at y 100,
// foot at y 400), a plot runs down its strip at those heights. The strip
// x 500..590 plots across x 506..584 (78 px); N = 0, -2, 1, 3 at 0, 1, 2,
// 3 m of a 3 m axis spans -2..3, so v lies at x = 506 + 78 (v + 2) / 5:
// 0 at 537.2, -2 at 506, 1 at 552.8, 3 at 584; the points lie 100 px apart.
TEST(ResultCurves, AlongAPlacedAxisThePlotRunsDownItsStrip) {
  test_chain::Chain chain;
  chain.Build({3.0, 0.0});
  Set_Result_Axis_Pixels(100, 400);
  const double x[4] = {0.0, 1.0, 2.0, 3.0};
  const double n[4] = {0.0, -2.0, 1.0, 3.0};
  const double* values[1] = {n};
  Clear_Px_Calls();
  Draw_Result_Curves_Ex(500, 50, 590, 600, 0, "extr N", "kN", 1, 4, x, values, nullptr, nullptr, 1.0, 0.0, 0.0);
  EXPECT_TRUE(Drawn_Line(537, 100, 537, 400)) << "the zero line from head to foot";
  const struct {
    const char* name;
    int x1, y1, x2, y2;
  } segments[] = {{"0 to 1 m", 537, 100, 506, 200}, {"1 to 2 m", 506, 200, 553, 300}, {"2 to 3 m", 553, 300, 584, 400}};
  for (const auto& g : segments) EXPECT_TRUE(Drawn_Line(g.x1, g.y1, g.x2, g.y2)) << g.name;
  // The extremes at their depths: a line from the zero line to the curve
  // and the value above it, on the value's side.
  EXPECT_TRUE(Drawn_Line(537, 400, 584, 400)) << "to the largest value";
  EXPECT_TRUE(Drawn_Line(537, 200, 506, 200)) << "to the smallest value";
  const Screen_Text* largest = Find_Screen_Text("3.0");
  ASSERT_NE(largest, nullptr);
  EXPECT_LE(largest->right, 585);
  EXPECT_LE(largest->bottom, 400);
  EXPECT_GE(largest->bottom, 385);
  const Screen_Text* smallest = Find_Screen_Text("-2.0");
  ASSERT_NE(smallest, nullptr);
  EXPECT_GE(smallest->left, 505);
  EXPECT_LE(smallest->bottom, 200);
  EXPECT_GE(smallest->bottom, 185);
  // The captions under the plot, inside the strip.
  Expect_Captions_Under(400, 500, 590, {"extr N", "in kN"});
  // A quantity that is zero all along carries no number.
  const double zero[4] = {0.0, 0.0, 1e-12, 0.0};
  const double* zeros[1] = {zero};
  Clear_Px_Calls();
  Draw_Result_Curves_Ex(600, 50, 690, 600, 0, "extr M", "kNm", 1, 4, x, zeros, nullptr, nullptr, 1.0, 0.0, 0.0);
  for (const Screen_Text& t : Screen_Texts())
    if (t.left >= 600 && t.right <= 690) EXPECT_TRUE(t.text == "extr M" || t.text == "in kNm") << t.text;
  Set_Result_Axis_Pixels(0, 0);
  EXPECT_EQ(Get_Result_Axis_Pixels(nullptr, nullptr), 0);
}

TEST(ResultCurves, SectionBoundaryNumbersAndTheirCache) {
  test_chain::Chain chain;
  chain.Build({2.0, 3.0, 0.0});  // sections 0-2 and 2-5 m
  const double x[4] = {0.0, 2.0005, 5.0, 1.0};
  Update_Section_Boundary_Numbers(3, 4, x);
  const int want[4] = {1, 2, 3, -1};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Section_Boundary_Number(i), want[i]) << i;
  // The same window kind in the same calculation reuses the numbers ...
  const double moved[4] = {1.0, 1.0, 1.0, 1.0};
  Update_Section_Boundary_Numbers(3, 4, moved);
  EXPECT_EQ(Section_Boundary_Number(0), 1);
  // ... key -1 always rebuilds.
  Update_Section_Boundary_Numbers(-1, 4, moved);
  EXPECT_EQ(Section_Boundary_Number(0), -1);
}

TEST(ResultCurves, SegmentValuesByRow) {
  const double x[3] = {0.0, 1.0, 2.0};
  const double v[6] = {1.0, 9.0, 2.0, 9.0, 3.0, 9.0};  // every other value
  XYPlotSimple r;
  const double* values[1] = {v};
  const int offsets[1] = {0}, strides[1] = {2};
  Fill_XYPlot_Simple(0, 0, 100, 50, 0, 1, 3, strides, offsets, x, values, 10.0, &r);
  double a = 0, b = 0;
  Get_XYPlot_Segment_Values(0, 1, &r, &a, &b);
  EXPECT_EQ(a, 1.0);
  EXPECT_EQ(b, 2.0);
  Get_XYPlot_Segment_Values(1, 1, &r, &a, &b);
  EXPECT_EQ(a, 20.0);
  EXPECT_EQ(b, 30.0);
  Get_XYPlot_Segment_Values(-1, 0, &r, &a, &b);  // without flag 0x20
  EXPECT_EQ(a, -1.0);
  Get_XYPlot_Segment_Values(-2, 0, &r, &a, &b);
  EXPECT_EQ(a, 0.0);
}

TEST(ResultCurves, NodeLayerAndMissingTables) {
  test_chain::Chain chain;
  chain.Build({2.0, 0.0});
  // Two elements, three points, two values per point.
  ResultNode* node = Create_Result_Node(1, 107, 3, 0, 1, 2, 2);
  ASSERT_NE(node, nullptr);
  for (int p = 0; p < 3; ++p) node->extra_values[p] = p;
  for (int r = 0; r < 2; ++r)
    for (int p = 0; p < 3; ++p)
      for (int l = 0; l < 2; ++l) node->row_values[r * node->row_stride + p * node->layer_stride + l] = (r + 1) * (l ? -p : p);
  double lo = 9, hi = 9;
  const int second[1] = {1};
  Calc_Result_Node_Range(node, 1, 1, second, 1.0, &lo, &hi);
  EXPECT_EQ(lo, -4.0);
  EXPECT_EQ(hi, 0.0);
  Calc_Result_Node_Range(nullptr, 0, 1, second, 1.0, &lo, &hi);
  EXPECT_EQ(lo, 0.0);
  EXPECT_EQ(hi, 0.0);
  const int before = XYPlot_Call_Count();
  EXPECT_EQ(Draw_Result_Node_Curves(nullptr, 0, 0, 0, 300, 90, 0, "t", nullptr, 1, second, 1.0, 0, 0), 0);
  EXPECT_EQ(XYPlot_Call_Count(), before);
  // The current result window without a table (no set at its index) draws
  // no curves and measures nothing.
  Calc_Current_Result_Range(1, nullptr, second, nullptr, 1.0, &lo, &hi);
  EXPECT_EQ(lo, 0.0);
  EXPECT_EQ(hi, 0.0);
  Free_Result_Node(node);
}

TEST(ResultCurves, OutputListGraphic) {
  test_chain::Chain chain;
  chain.Build({2.0, 0.0});
  const double x[2] = {0.0, 2.0};
  const double v[2] = {1.0, -1.0};
  const double* values[1] = {v};
  const std::string text = testing_files::Written([&](FILE* f) {
    EXPECT_EQ(Print_Result_Curves(f, 0x20, 0, 1, 2, x, values, nullptr, nullptr, 1.0), 1);
  });
  const XYPlotSimple r = Last_XYPlotSimple();
  EXPECT_EQ(r.left, kPlotMarginLeft);
  EXPECT_EQ(r.right, 600 - kPlotMarginRight);
  EXPECT_EQ(r.bottom, 88);
  EXPECT_EQ(r.flags, 0x20);
  EXPECT_EQ(text.rfind("#SHOWGRAFIC\n", 0), 0u);
  EXPECT_NE(text.find(" -1\n"), std::string::npos);
}

// ---------------------------------------------------------------- bars

struct Bars {
  std::vector<double> x, first, second;
  int rows = 1;
  static int Value(int p, int r, void* user, double* x, double* v) {
    auto* b = static_cast<Bars*>(user);
    const size_t i = static_cast<size_t>(p * b->rows + r);
    *x = b->x[static_cast<size_t>(p)];
    v[0] = b->first[i];
    v[1] = b->second.empty() ? 0.0 : b->second[i];
    return 1;
  }
  ResultBarDiagram Diagram(int flags) {
    ResultBarDiagram d;
    d.flags = flags;
    d.positions = static_cast<int>(x.size());
    d.rows = rows;
    d.callback = Value;
    d.user = this;
    return d;
  }
};

TEST(ResultBars, LayoutScaleAndHeight) {
  Current_Display_Scales()->scale[3] = 40.0;  // no loads: load scale 1
  Bars zeros{{0.0, 1.0}, {0.0, 0.0}, {}};
  ResultBarDiagram d = zeros.Diagram(1);
  int zero = 0;
  double scale = 0;
  EXPECT_EQ(Calc_Result_Bars_Layout(&d, &zero, &scale), 58);  // 25 above, 33 below
  EXPECT_EQ(zero, 25);

  Bars span{{0.0, 1.0}, {-1.0, 4.0}, {}};  // span 5: 40 x 5 = 200 > 100
  d = span.Diagram(1);
  const int h = Calc_Result_Bars_Layout(&d, &zero, &scale);
  EXPECT_DOUBLE_EQ(scale, 20.0);
  EXPECT_EQ(zero, 20 * 4 + 25);
  EXPECT_EQ(h, 33 + 20 + zero);

  d = span.Diagram(1 | kBarFixedScale);
  scale = 100.0;  // fixed: never capped, 500 pixels of bars
  EXPECT_EQ(Calc_Result_Bars_Layout(&d, &zero, &scale), 33 + 100 + 400 + 25);
  EXPECT_DOUBLE_EQ(scale, 100.0);

  EXPECT_EQ(Calc_Result_Bars_Layout(nullptr, &zero, &scale), 0);
  EXPECT_EQ(scale, 1.0);
  Build_Einwirkung_Layout(0);
}

std::vector<std::string> Labels() {
  std::vector<std::string> out;
  for (const Screen_Text& t : Screen_Texts()) out.push_back(t.text);
  return out;
}

TEST(ResultBars, DrawingLabelsAndColours) {
  using V = std::vector<std::string>;
  struct Case {
    const char* name;
    Bars bars;
    int flags;
    V labels;
    int rects;  // filled bars
  } cases[] = {
      {"pair 2, 5", {{1.0}, {2.0}, {5.0}}, 2, V{"5.000"}, 2},
      {"pair -3, -1", {{1.0}, {-3.0}, {-1.0}}, 2, V{"-3.000"}, 2},
      {"pair -3, 4", {{1.0}, {-3.0}, {4.0}}, 2, V{"-3.000", "4.000"}, 2},
      {"tiny value", {{1.0}, {0.004}, {}}, 1, V{}, 1},
      {"all zero", {{1.0, 2.0}, {0.0, 0.0}, {}}, 1, V{}, 0},
      {"stacked to zero", {{1.0}, {1.0, -1.0}, {}, 2}, 1 | kBarStacked, V{}, 0},
  };
  for (Case& c : cases) {
    Reset_All_State();
    test_chain::Chain again;
    again.Build({2.0, 3.0, 0.0});
    Clear_Px_Calls();
    ResultBarDiagram d = c.bars.Diagram(c.flags);
    d.title = "A,Fuß";
    Draw_Result_Bars(0, 0, 600, 200, &d, 100, 10.0);
    V labels;
    for (const std::string& t : Labels())
      if (t != "A,Fuß") labels.push_back(t);
    EXPECT_EQ(labels, c.labels) << c.name;
    EXPECT_EQ(static_cast<int>(Px_Calls_Named("pxRect").size()) - static_cast<int>(c.labels.size()), c.rects)
        << c.name;
  }
}

// Beside a placed axis (head at y 100, foot at y 400 over a 3 m chain) the
// bars stand across their strip (x 500..590) at their depths: the zero line
// 40 pixels in from the right edge, at x 550; the value 2 at 3 m, at 10
// pixels a unit, a bar from x 550 to 570, 9 pixels thick about y 400; the
// value 0 at the head has none. The captions stand under the foot.
TEST(ResultBars, BesideAPlacedAxisTheBarsStandAtTheirDepths) {
  test_chain::Chain chain;
  chain.Build({3.0, 0.0});
  Set_Result_Axis_Pixels(100, 400);
  Bars bars{{0.0, 3.0}, {0.0, 2.0}, {}};
  ResultBarDiagram d = bars.Diagram(1);
  d.title = "A,Fuß";
  d.unit = "in kN";
  Clear_Px_Calls();
  Draw_Result_Bars(500, 50, 590, 600, &d, 40, 10.0);
  std::vector<std::vector<double>> rects;
  for (const Px_Call& c : Px_Calls_Named("pxRect")) rects.push_back(c.args);
  EXPECT_NE(std::find(rects.begin(), rects.end(), std::vector<double>{550, 396, 570, 404}), rects.end());
  EXPECT_EQ(Vuk_Screen_Pixel(560, 403), 0x0000FF) << "a blue bar under its value";
  const Screen_Text* label = Find_Screen_Text("2.000");
  ASSERT_NE(label, nullptr);
  EXPECT_LE(label->bottom, 401);
  EXPECT_GE(label->top, 380);
  Expect_Captions_Under(400, 500, 590, {"A,Fuß", "in kN"});
  Px_Rotation after{};
  pxQRotation(&after);
  EXPECT_EQ(after.flags, 0) << "the rotation is given back";
}

TEST(ResultBars, RowSums) {
  Bars b{{0.0, 1.0}, {1.0, 2.0, 3.0, 4.0}, {5.0, 6.0, 7.0, 8.0}, 2};
  ResultBarDiagram d = b.Diagram(2);
  double sums[2] = {9, 9};
  Sum_Result_Bar_Row(&d, 1, sums);
  EXPECT_EQ(sums[0], 2.0 + 4.0);
  EXPECT_EQ(sums[1], 6.0 + 8.0);
  d.flags |= kBarStacked;
  Sum_Result_Bar_Row(&d, 1, sums);
  EXPECT_EQ(sums[0], 10.0);
}

}  // namespace bexaplot_test
