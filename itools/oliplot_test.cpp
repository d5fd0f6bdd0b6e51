#include "itools/oliplot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "itools/oliplot_colour.h"
#include "itools/vizezado.h"
#include "platform/testing/test_files.h"

namespace oliplot_test {

using testing_files::Written;

using testing_files::Count;

// The text after the block head (the first five lines).
std::string Commands(const std::string& out) {
  size_t pos = 0;
  for (int i = 0; i < 5; ++i) pos = out.find('\n', pos) + 1;
  return out.substr(pos);
}

TEST(OliPlotTest, BeginWritesHeadAndWindow) {
  struct Case {
    const char* name;
    double x1, y1, x2, y2, xs, ys, rotation;
    const char* window;
  };
  // Rotation 0.5: corners turned by x' = x cos r + y sin r, y' = -x sin r + y cos r
  // (cos 0.5 = 0.8775826, sin 0.5 = 0.4794255): (10, 0) -> (8.775826, -4.794255),
  // (10, 5) -> (11.172953, -0.406342), (0, 5) -> (2.397128, 4.387913).
  const Case cases[] = {
      {"scales 1 and 2", 0, 0, 10, 5, 1, 2, 0, "0.000000 10.000000 0.000000 10.000000\n"},
      {"rotation 0.5", 0, 0, 10, 5, 1, 1, 0.5, "0.000000 11.172953 -4.794255 4.387913\n"},
      // Below 0.0005 the window is not turned (3 decimals).
      {"rotation 0.0004", 0, 0, 10, 5, 1, 1, 0.0004, "0.000000 10.000000 0.000000 5.000000\n"},
      // Reversed axes keep their direction after turning.
      {"reversed, rotated", 10, 5, 0, 0, 1, 1, 0.5, "11.172953 0.000000 4.387913 -4.794255\n"},
  };
  for (const Case& c : cases) {
    const std::string out = Written([&](FILE* f) {
      OliPlot_Begin(f, c.x1, c.y1, c.x2, c.y2, c.xs, c.ys, c.rotation, nullptr);
    });
    EXPECT_EQ(out, std::string("#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n") + c.window) << c.name;
  }
}

TEST(OliPlotTest, CaptionTextsFollowTheirFlags) {
  OliPlot_Caption caption{};
  std::snprintf(caption.text[1], kOliCaptionChars, "Schnitt");
  std::snprintf(caption.text[3], kOliCaptionChars, "M 1:50");
  std::snprintf(caption.text[5], kOliCaptionChars, "Pfahl");
  const std::string out =
      Written([&](FILE* f) { OliPlot_Begin_Uniform(f, 0, 0, 1, 1, 1, 0, &caption); });
  EXPECT_EQ(out,
            "#SHOWGRAFIC\n 0 1 0\n Schnitt\n 1 0 1\n M 1:50\n Pfahl\n-1\n"
            "0.000000 1.000000 0.000000 1.000000\n");
}

TEST(OliPlotTest, LinesAndRectanglesArePageCoordinates) {
  const std::string out = Written([](FILE* f) {
    OliPlot_Begin_Plain(f, 0, 0, 10, 5, 1, 2);
    OliPlot_Line(0, 0, 1, 2);
    OliPlot_Rectangle(0, 0, 1, 1);
  });
  // y values doubled by the y scale 2.
  EXPECT_EQ(Commands(out),
            " 1  0.000000 0.000000 1.000000 4.000000\n"
            " 1  0.000000 0.000000 0.000000 2.000000\n"
            " 1  0.000000 2.000000 1.000000 2.000000\n"
            " 1  1.000000 2.000000 1.000000 0.000000\n"
            " 1  1.000000 0.000000 0.000000 0.000000\n");

  // Turned by 90 degrees: (1, 0) -> (cos, -sin) = (0, -1).
  const std::string turned = Written([](FILE* f) {
    OliPlot_Begin(f, 0, 0, 1, 1, 1, 1, std::numbers::pi / 2, nullptr);
    OliPlot_Line(0, 0, 1, 0);
  });
  EXPECT_EQ(Commands(turned), " 1  0.000000 0.000000 0.000000 -1.000000\n");
}

// Lines, polygons and colours go out without the format parser: the same
// bytes as the C library's printf of their formats, also for the values
// whose digits are easy to get wrong.
TEST(OliPlotTest, CurveCommandsWriteAsPrintf) {
  // (Zeros are left out: turning the points may change their sign.)
  const double values[] = {-1e-9, 2.4999995e-6, -3.0000005, 0.1234565, 1234567.891234567, -9.5e15, 1e300};
  for (const double v : values) {
    double xs[3] = {v, -v, 7.25};
    double ys[3] = {1.5, v, -v};
    const std::string out = Written([&](FILE* f) {
      OliPlot_Begin_Plain(f, 0, 0, 10, 5, 1, 1);
      OliPlot_Set_Colour_Output(1);
      OliPlot_Line(v, -v, 0.5, v);
      OliPlot_Write_Polygon(3, xs, ys);
      OliPlot_Set_Colour(Pack_Rgb(255, 0, 17));
    });
    char expected[3000];
    std::snprintf(expected, sizeof expected, " 1  %lf %lf %lf %lf\n 18 3 %lf %lf %lf %lf %lf %lf \n50 255 0 17\n", v,
                  -v, 0.5, v, v, 1.5, -v, v, 7.25, -v);
    EXPECT_EQ(Commands(out), expected) << v;
  }
}

TEST(OliPlotTest, FilledRectangleCornersOrderedByPageAxes) {
  struct Case {
    const char* name;
    double x1, y1, x2, y2;  // window
    const char* expected;
  };
  // The command carries x1, y2, x2, y1 of the corners ordered so that the first
  // lies at the start of each page axis.
  const Case cases[] = {
      {"increasing", 0, 0, 10, 10, " 24  0.000000 1.000000 2.000000 0.000000\n"},
      {"x decreasing", 10, 0, 0, 10, " 24  2.000000 1.000000 0.000000 0.000000\n"},
      {"y decreasing", 0, 10, 10, 0, " 24  0.000000 0.000000 2.000000 1.000000\n"},
  };
  for (const Case& c : cases) {
    for (int swap = 0; swap < 2; ++swap) {
      const std::string out = Written([&](FILE* f) {
        OliPlot_Begin_Plain(f, c.x1, c.y1, c.x2, c.y2, 1, 1);
        if (swap)
          OliPlot_Filled_Rectangle(2, 1, 0, 0);
        else
          OliPlot_Filled_Rectangle(0, 0, 2, 1);
      });
      EXPECT_EQ(Commands(out), c.expected) << c.name << (swap ? ", corners swapped" : "");
    }
  }
}

TEST(OliPlotTest, PolygonLeavesCallerArraysAlone) {
  double xs[3] = {0.1, 1.3, 0.7};
  double ys[3] = {0.2, 0.4, 2.9};
  const std::string out = Written([&](FILE* f) {
    OliPlot_Begin(f, 0, 0, 5, 5, 1, 1, 0.7, nullptr);
    OliPlot_Write_Triangle(xs, ys);
    OliPlot_Write_Polygon(0, xs, ys);
  });
  EXPECT_EQ(xs[1], 1.3);
  EXPECT_EQ(ys[2], 2.9);
  EXPECT_EQ(Count(out, " 18 3 "), 1);
  EXPECT_NE(out.find(" 18 0 \n"), std::string::npos) << "a count below 1 is written alone";
}

TEST(OliPlotTest, ArcChordsLieOnTheAngleGrid) {
  struct Case {
    const char* name;
    double start, sweep;
    int chords;
    const char* first;
  };
  // Grid pi/32 up to 180 degrees, pi/16 above; chord points at grid angles
  // strictly after the start and before the end, then the last chord to the end.
  // 90: grid angles 5.625 .. 84.375 (15 points) + end = 16 chords; first point
  // (cos 5.625, sin 5.625) = (0.995185, 0.098017).
  // 270: 11.25 .. 258.75 (23) + end = 24. Start 10, sweep 80: 11.25 .. 84.375
  // (14) + end = 15, the first from (cos 10, sin 10) = (0.984808, 0.173648).
  const Case cases[] = {
      {"quarter", 0, 90, 16, " 1  1.000000 0.000000 0.995185 0.098017\n"},
      {"three quarters", 0, 270, 24, " 1  1.000000 0.000000 0.980785 0.195090\n"},
      {"off grid", 10, 80, 15, " 1  0.984808 0.173648 0.980785 0.195090\n"},
      // -90 is 270: from (cos 270, sin 270) = (-1.8e-16, -1) to the grid point
      // at 275.625 degrees.
      {"negative start", -90, 90, 16, " 1  -0.000000 -1.000000 0.098017 -0.995185\n"},
  };
  for (const Case& c : cases) {
    const std::string out = Written([&](FILE* f) {
      OliPlot_Begin_Plain(f, -1, -1, 1, 1, 1, 1);
      OliPlot_Arc(0, 0, 2, c.start, c.sweep);
    });
    const std::string lines = Commands(out);
    EXPECT_EQ(Count(lines, " 1  "), c.chords) << c.name;
    EXPECT_EQ(lines.substr(0, lines.find('\n') + 1), c.first) << c.name;
  }
}

TEST(OliPlotTest, ArcWithHugeAnglesEnds) {
  const std::string out = Written([](FILE* f) {
    OliPlot_Begin_Plain(f, -1, -1, 1, 1, 1, 1);
    OliPlot_Arc(0, 0, 2, -1e12, 720);
  });
  // At most the grid up to 4 pi (64 points of pi/16) and the last chord.
  EXPECT_LE(Count(out, " 1  "), 65);
}

TEST(OliPlotTest, GroupsSaveOneSetOfValues) {
  const std::string out = Written([](FILE* f) {
    OliPlot_Begin_Plain(f, 0, 0, 1, 1, 1, 1);
    OliPlot_Set_Text_Angle(0.1);
    OliPlot_Begin_Group();
    OliPlot_Set_Text_Angle(0.2);
    OliPlot_Begin_Group();
    OliPlot_Set_Text_Angle(0.3);
    OliPlot_End_Group();
    OliPlot_End_Group();
    OliPlot_Set_Colour_Output(1);
    OliPlot_Begin_Group();
    OliPlot_End_Group();
  });
  // The inner begin overwrote the saved set: both ends restore 0.2.
  EXPECT_DOUBLE_EQ(OliPlot_Text_Angle(), 0.2);
  EXPECT_EQ(Commands(out), " 30\n 30\n 31\n 31\n 30\n 52\n 31\n 53\n");
}

TEST(OliPlotTest, TextAngleReducedByWholeTurnsOnly) {
  OliPlot_Begin_Plain(nullptr, 0, 0, 1, 1, 1, 1);
  OliPlot_Set_Text_Angle(7.0);
  EXPECT_DOUBLE_EQ(OliPlot_Text_Angle(), 7.0 - 2 * std::numbers::pi);
  OliPlot_Set_Text_Angle(-1.0);
  EXPECT_DOUBLE_EQ(OliPlot_Text_Angle(), -1.0);
  // Into the range above 0 up to 2 pi, also from far away.
  OliPlot_Set_Text_Angle(1e300);
  EXPECT_GT(OliPlot_Text_Angle(), 0.0);
  EXPECT_LE(OliPlot_Text_Angle(), 2 * std::numbers::pi);
  // One reversed axis: direction sign -1.
  OliPlot_Begin_Plain(nullptr, 0, 1, 1, 0, 1, 1);
  OliPlot_Set_Text_Angle(1.0);
  EXPECT_DOUBLE_EQ(OliPlot_Text_Angle(), -1.0);
}

TEST(OliPlotTest, FillPatternsAndLineTypes) {
  const std::string out = Written([](FILE* f) {
    OliPlot_Begin_Plain(f, 0, 0, 1, 1, 1, 1);
    OliPlot_Set_Hatch(17);
    OliPlot_Set_Fill(0);
    OliPlot_Set_Hatch(17);
    OliPlot_Hatch_Off();
    for (int type = 0; type <= 5; ++type) OliPlot_Set_Line_Type(type);
  });
  EXPECT_EQ(Commands(out),
            " 20  17\n 20  0\n 20  0\n"
            " 38 0   0\n 38 2 0.1 0.1 0\n 38 2 0.03 0.05 0\n 38 4 0.28 0.05 0.04 0.05 0\n"
            " 38 2 0.01 0.28 0\n 38 0   0\n");
}

TEST(OliPlotTest, BoundsInDrawingCoordinatesEvenWithoutStream) {
  double bounds[4];
  OliPlot_Get_Bounds(&bounds[0], &bounds[1], &bounds[2], &bounds[3]);
  EXPECT_EQ(bounds[0], 1e100);
  EXPECT_EQ(bounds[3], -1e100);
  OliPlot_Begin(nullptr, 0, 0, 1, 1, 2, 2, 1.0, nullptr);
  OliPlot_Line(-1, 2, 3, -4);
  double xs[2] = {5, 6};
  double ys[2] = {7, 8};
  OliPlot_Write_Polygon(2, xs, ys);
  OliPlot_Get_Bounds(&bounds[0], &bounds[1], &bounds[2], &bounds[3]);
  EXPECT_EQ(bounds[0], -1);
  EXPECT_EQ(bounds[1], -4);
  EXPECT_EQ(bounds[2], 6);
  EXPECT_EQ(bounds[3], 8);
  OliPlot_Get_Bounds(nullptr, nullptr, nullptr, nullptr);
  // A new drawing keeps the box until it is reset.
  OliPlot_Begin_Plain(nullptr, 0, 0, 1, 1, 1, 1);
  OliPlot_Get_Bounds(&bounds[0], nullptr, nullptr, nullptr);
  EXPECT_EQ(bounds[0], -1);
  OliPlot_Reset_Bounds();
  OliPlot_Get_Bounds(&bounds[0], nullptr, nullptr, nullptr);
  EXPECT_EQ(bounds[0], 1e100);
}

TEST(OliPlotTest, UnitChanges) {
  OliPlot_Begin(nullptr, 0, 0, 1, 1, 2, 4, std::numbers::pi / 2, nullptr);
  double dx, dy;
  OliPlot_Page_To_Drawing_Length(1.0, &dx, &dy);
  EXPECT_DOUBLE_EQ(dx, 0.5);
  EXPECT_DOUBLE_EQ(dy, 0.25);
  // (1, 0) turned by 90 degrees is (0, -1); page (0, -4).
  double px, py;
  OliPlot_Page_Point(1, 0, &px, &py);
  EXPECT_NEAR(px, 0.0, 1e-12);
  EXPECT_DOUBLE_EQ(py, -4.0);
}

TEST(OliPlotTest, RedirectWritesIntoTheOtherStream) {
  std::string inner;
  const std::string outer = Written([&](FILE* f) {
    OliPlot_Begin_Plain(f, 0, 0, 1, 1, 1, 1);
    inner = Written([](FILE* g) {
      OliPlot_Redirect(g);
      OliPlot_Line(0, 0, 1, 1);
      OliPlot_Restore_Stream();
    });
    OliPlot_Line(1, 1, 0, 0);
  });
  EXPECT_EQ(inner, " 1  0.000000 0.000000 1.000000 1.000000\n");
  EXPECT_EQ(Commands(outer), " 1  1.000000 1.000000 0.000000 0.000000\n");
}

}  // namespace
