#include "itools/oliplot_diagram.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "itools/oliplot.h"
#include "itools/oliplot_more.h"
#include "platform/testing/test_files.h"

namespace oliplot_diagram_test {

using testing_files::Written;

using testing_files::Count;

OliPlot_XY_Diagram Small_Diagram() {
  OliPlot_XY_Diagram d;
  OliPlot_XY_Diagram_Init(&d);
  d.x_max = 4;
  d.y_max = 4;
  d.x_step = 2;
  std::strcpy(d.x_label, "s");
  std::strcpy(d.y_label, "R");
  return d;
}

TEST(OliPlotDiagramTest, SmallDiagramByHand) {
  // 5 x 5 cm, margins 0.5: scales (5 - 1) / 4 = 1; window -0.5 .. 4.5 on both
  // axes. x label at x_max + 0.3 centred vertically, starting there (209); the
  // tick at 2 (no tick at 0 or at x_max) with "%.0f" below the axis (202);
  // y label 0.25 above y_max, hanging and centred (226).
  const OliPlot_XY_Diagram d = Small_Diagram();
  const std::string out = Written([&](FILE* f) {
    EXPECT_EQ(OliPlot_XY_Diagram_Begin(f, &d), 0);
    OliPlot_XY_Diagram_End();
  });
  EXPECT_EQ(out,
            "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n-0.500000 4.500000 -0.500000 4.500000\n"
            " 13 0.250000\n 16 2.000000\n 38 0   0\n"
            " 1  0.000000 0.000000 4.000000 0.000000\n"
            " 18 3 4.200000 0.000000 4.000000 -0.100000 4.000000 0.100000 \n"
            " 14 0.000000 0\n 10 4.300000 0.000000 4.300000 0.000000 209 «s»\n"
            " 13 0.200000\n"
            " 14 0.000000 0\n 10 2.000000 -0.200000 2.000000 -0.200000 202 «2»\n"
            " 4 2\n 38 0   0\n 1  2.000000 -0.100000 2.000000 0.100000\n"
            " 4 2\n 13 0.250000\n 38 0   0\n"
            " 1  0.000000 0.000000 0.000000 4.000000\n"
            " 18 3 0.000000 4.200000 -0.100000 4.000000 0.100000 4.000000 \n"
            " 14 0.000000 0\n 10 0.000000 4.250000 0.000000 4.250000 226 «R»\n"
            " -1\n");
}

TEST(OliPlotDiagramTest, EmptyRangeWritesNothing) {
  OliPlot_XY_Diagram d;
  OliPlot_XY_Diagram_Init(&d);
  d.x_max = 0.0004;  // 0.000 at 3 decimals
  const double xs[2] = {0, 1}, ys[2] = {0, 1};
  const std::string out = Written([&](FILE* f) {
    EXPECT_EQ(OliPlot_XY_Diagram_Begin(f, &d), 1);
    OliPlot_XY_Diagram_End();
    OliPlot_XY_Curve(f, 2, xs, ys, 1, 0, 4, 4);
  });
  EXPECT_EQ(out, "");
  d.x_max = 1;
  d.y_min = 5;
  d.y_max = 5;
  EXPECT_EQ(Written([&](FILE* f) { EXPECT_EQ(OliPlot_XY_Diagram_Begin(f, &d), 1); }), "");
}

TEST(OliPlotDiagramTest, ScaleAndWindowFromMargins) {
  OliPlot_XY_Diagram d;
  OliPlot_XY_Diagram_Init(&d);
  d.width = 10;
  d.margin_x_start = 1.0;
  d.margin_x_end = 1.5;
  d.x_max = 5;
  // x scale (10 - 1 - 1.5) / 5 = 1.5, window -1/1.5 .. 5 + 1.5/1.5 -> -1 .. 9 cm;
  // y scale (5 - 1) / 100 = 0.04, window -0.5 .. 4.5 cm.
  std::string out = Written([&](FILE* f) { OliPlot_XY_Diagram_Begin(f, &d); });
  EXPECT_NE(out.find("\n-1.000000 9.000000 -0.500000 4.500000\n"), std::string::npos);
  double along_x;
  OliPlot_Page_To_Drawing_Length(1.5, &along_x, nullptr);
  EXPECT_DOUBLE_EQ(along_x, 1.0);

  // Reversed axes run their windows the other way, the start margin now at
  // the far end: x from (5 + 1/1.5) x 1.5 = 8.5 to (0 - 1.5/1.5) x 1.5 = -1.5.
  d.x_orientation = 3;
  d.y_orientation = 2;
  out = Written([&](FILE* f) { OliPlot_XY_Diagram_Begin(f, &d); });
  EXPECT_NE(out.find("\n8.500000 -1.500000 4.500000 -0.500000\n"), std::string::npos);
  EXPECT_NE(out.find(" 212 «»\n"), std::string::npos) << "x label ends at the point";
  EXPECT_NE(out.find(" 202 «»\n"), std::string::npos) << "y label stands above the point";
}

TEST(OliPlotDiagramTest, TickDecimalsFollowTheStep) {
  struct Case {
    double step;
    const char* first;  // the first tick number
  };
  const Case cases[] = {{0.05, "«0.05»"}, {0.1, "«0.1»"}, {0.5, "«0.5»"}, {1.0, "«1»"}, {5.0, "«5»"}};
  for (const Case& c : cases) {
    OliPlot_XY_Diagram d;
    OliPlot_XY_Diagram_Init(&d);
    d.x_max = 10 * c.step;
    d.x_step = c.step;
    const std::string out = Written([&](FILE* f) { OliPlot_XY_Diagram_Begin(f, &d); });
    EXPECT_NE(out.find(c.first), std::string::npos) << c.step;
    EXPECT_EQ(Count(out, " 1  "), 2 + 9) << c.step << ": two axes and the ticks 1 .. 9";
  }
}

TEST(OliPlotDiagramTest, NegativeTicksAndGrid) {
  OliPlot_XY_Diagram d;
  OliPlot_XY_Diagram_Init(&d);
  d.x_min = -2;
  d.x_max = 2;
  d.y_min = -1;
  d.y_max = 3;
  d.x_step = 1;
  d.y_step = 1;
  d.grid = 1;
  const std::string out = Written([&](FILE* f) { OliPlot_XY_Diagram_Begin(f, &d); });
  // x ticks -1, 1; y ticks 1, 2: each adds pen 1, the dashed type and a line.
  EXPECT_EQ(Count(out, " 4 1\n 38 2 0.03 0.05 0\n 1  "), 4);
  EXPECT_EQ(Count(out, " 1  "), 2 + 4 + 4);
  // The negative x tick hangs below the axis (226), the positive stands on it.
  EXPECT_NE(out.find(" 226 «-1»\n"), std::string::npos);
  EXPECT_NE(out.find(" 202 «1»\n"), std::string::npos);
  // y numbers end left of the y axis (212).
  EXPECT_NE(out.find(" 212 «2»\n"), std::string::npos);
}

TEST(OliPlotDiagramTest, NoArrowheadsWithoutFill) {
  OliPlot_Set_Fill(0);
  const OliPlot_XY_Diagram d = Small_Diagram();
  const std::string out = Written([&](FILE* f) { OliPlot_XY_Diagram_Begin(f, &d); });
  EXPECT_EQ(out.find(" 18 "), std::string::npos);
  EXPECT_NE(out.find("«s»"), std::string::npos);
}

TEST(OliPlotDiagramTest, LabelsAreNeverReadAsDirectives) {
  OliPlot_XY_Diagram d = Small_Diagram();
  std::strcpy(d.x_label, "[%%]");
  std::strcpy(d.y_label, "%s%n");
  const std::string out = Written([&](FILE* f) { OliPlot_XY_Diagram_Begin(f, &d); });
  EXPECT_NE(out.find("«[%]»"), std::string::npos);
  EXPECT_NE(out.find("«%s%n»"), std::string::npos);
}

TEST(OliPlotDiagramTest, StandardScaleForAPage) {
  // 15 x 20 cm for 3 x 2 m: m = min(15 / 300, 20 / 200) = 0.05; the first of
  // 1:5 (0.2), 1:10 (0.1), 1:25 (0.04) below m is 1:25, index 2.
  EXPECT_EQ(OliPlot_Choose_Scale(15, 20, 3, 2), 2);
}

TEST(OliPlotDiagramTest, CurveIsAWholeDrawing) {
  const double xs[3] = {0, 1, 2};
  const double ys[3] = {0, 2, 1};
  // Ranges 0 .. 2 both; scales 4 / 2 = 2 and 2 / 2 = 1; 1 cm margin around.
  EXPECT_EQ(Written([&](FILE* f) { OliPlot_XY_Curve(f, 3, xs, ys, 1, 0, 4, 2); }),
            "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n-1.000000 5.000000 -1.000000 3.000000\n"
            " 1  0.000000 0.000000 4.000000 0.000000\n"
            " 1  0.000000 0.000000 0.000000 2.000000\n"
            " 1  0.000000 0.000000 2.000000 2.000000\n"
            " 1  2.000000 2.000000 4.000000 1.000000\n"
            " -1\n");
  const std::string reversed =
      Written([&](FILE* f) { OliPlot_XY_Curve(f, 3, xs, ys, 3, 1, 4, 2); });
  EXPECT_NE(reversed.find("\n5.000000 -1.000000 3.000000 -1.000000\n"), std::string::npos);
  // All points on the x axis: no y scale, nothing drawn.
  const double flat[2] = {0, 0};
  EXPECT_EQ(Written([&](FILE* f) { OliPlot_XY_Curve(f, 2, xs, flat, 1, 0, 4, 2); }), "");
}

}  // namespace
