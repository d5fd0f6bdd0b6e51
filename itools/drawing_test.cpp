/*
 * Checks the drawing layer in two ways: by the recorded primitive calls with their pixel
 * arguments, and by reading single pixels back from the screen. Transform, width, style, colour
 * and the record of calls all outlast a single drawing call. The cases therefore set the values
 * they depend on and clear the record just before the call under test, after any setting that
 * would itself be recorded. Tables of cases cover the choices by width, style and direction, and
 * block counts taken before and after show that temporary point arrays were given back.
 */
#include "itools/drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "itools/ombu.h"
#include "platform/canvas.h"

namespace drawing_test {

using Args = std::vector<double>;

// The recorded drawing calls as "op a b c ...", in order, without the
// colour calls.
std::vector<std::string> Calls() {
  std::vector<std::string> out;
  for (const Px_Call& c : Px_Calls()) {
    std::string line = c.op;
    // The arguments are held as doubles; the cast drops the decimals that to_string would print,
    // so 3 reads as 3 and not as 3.000000.
    for (double a : c.args) line += " " + std::to_string(static_cast<long long>(a));
    out.push_back(line);
  }
  return out;
}

// Values on either side of a half show that ties go away from zero in both signs while smaller
// fractions do not: -0.5 gives -1, -0.49 gives 0. Neither 1e20 nor NaN has a defined conversion to
// int, so an end of the range is expected; NaN takes the positive one.
TEST(DrawingTransformTest, PixelsRoundHalfAwayFromZero) {
  struct Case {
    double v;
    int want;
  } cases[] = {{2.5, 3},   {-2.5, -3},         {2.4999, 2},          {-0.5, -1},       {0.49, 0},
               {-0.49, 0}, {1e20, 1000000000}, {-1e20, -1000000000}, {NAN, 1000000000}};
  for (const Case& c : cases) EXPECT_EQ(Drawing_Pixel(c.v), c.want) << c.v;
  // Angle 0, scale 1: the model point (2.5, -2.5) is the pixel (3, -3).
  Set_Drawing_Transform(0, 0, 0, 1, 1);
  // The second end adds the plain cases: 10.49 goes down to 10, 5.5 up to 6.
  Draw_Model_Line(2.5, -2.5, 10.49, 5.5);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"pxLine 3 -3 10 6"}));
}

TEST(DrawingTransformTest, ForwardInverseAndLengths) {
  // Origin (1, 2), turned 30 degrees, x scale 2, y scale -3: the unit
  // vectors of the turned frame go to (2, 0) and (0, -3).
  const double a = std::numbers::pi / 6;
  Set_Drawing_Transform(1, 2, a, 2, -3);
  double x = 1 + std::cos(a), y = 2 + std::sin(a);
  Transform_To_Drawing(&x, &y);
  EXPECT_NEAR(x, 2, 1e-12);
  EXPECT_NEAR(y, 0, 1e-12);
  // The unit vector across the turned x axis is (-sin a, cos a), again counted from the origin (1,
  // 2).
  x = 1 - std::sin(a);
  y = 2 + std::cos(a);
  Transform_To_Drawing(&x, &y);
  EXPECT_NEAR(x, 0, 1e-12);
  EXPECT_NEAR(y, -3, 1e-12);
  // One pointer: a length, scaled only.
  x = 5;
  Transform_To_Drawing(&x, nullptr);
  EXPECT_EQ(x, 10);
  y = 5;
  Transform_To_Drawing(nullptr, &y);
  EXPECT_EQ(y, -15);
  Transform_To_Drawing(nullptr, nullptr);
  // sqrt((1·2)² + (0·-3)²) along the turned x axis, 2·(3·-3) across it.
  EXPECT_NEAR(Model_Segment_Screen_Length(0, 0, std::cos(a), std::sin(a)), 2, 1e-12);
  // Three units across the turned x axis meet only the y scale: 3 · |-3| = 9 pixels, positive
  // because it is a distance.
  EXPECT_NEAR(Model_Segment_Screen_Length(0, 0, -3 * std::sin(a), 3 * std::cos(a)), 9, 1e-12);

  struct Transform {
    const char* name;
    double x0, y0, angle, sx, sy;
  } transforms[] = {{"plain", 0, 0, 0, 1, 1},
                    {"y up", 3, -7, 0, 40, -40},
                    {"x mirrored, turned", -2, 5, 1.1, -25, 25},
                    {"unequal", 0.5, 0.5, -2.9, 3, 0.25}};
  for (const Transform& t : transforms) {
    Set_Drawing_Transform(t.x0, t.y0, t.angle, t.sx, t.sy);
    double px = 12.25, py = -4.5;
    Transform_To_Drawing(&px, &py);
    Transform_From_Drawing(&px, &py);
    EXPECT_NEAR(px, 12.25, 1e-9) << t.name;
    EXPECT_NEAR(py, -4.5, 1e-9) << t.name;
  }
  // The loop ends on the unequal entry, so its scales are the ones left standing; an entry added
  // after it would change these two expectations.
  EXPECT_EQ(Get_Drawing_Scale_X(), 3);
  EXPECT_EQ(Get_Drawing_Scale_Y(), 0.25);
}

// A drawing that sets its own transform in between leaves the one it found.
TEST(DrawingTransformTest, GuardPutsTheTransformBack) {
  Set_Drawing_Transform(3, -7, 0.4, 40, -40);
  {
    // The guard copies the transform when it is constructed, so it has to stand before the inner
    // Set_Drawing_Transform; the closing brace puts the outer values back.
    Drawing_Transform_Guard keep;
    Set_Drawing_Transform(0, 0, 0, 1, 1);
    double x = 2.5, y = -1.5;
    Transform_To_Drawing(&x, &y);
    EXPECT_EQ(x, 2.5);
    EXPECT_EQ(y, -1.5);
  }
  double x = 3, y = -7;  // the origin goes to (0, 0) again
  Transform_To_Drawing(&x, &y);
  EXPECT_NEAR(x, 0, 1e-12);
  EXPECT_NEAR(y, 0, 1e-12);
  EXPECT_EQ(Get_Drawing_Scale_X(), 40);
  EXPECT_EQ(Get_Drawing_Scale_Y(), -40);
  x = 4, y = -7;  // one unit along the turned x axis: (40 cos 0.4, -40 · -sin 0.4)
  Transform_To_Drawing(&x, &y);
  EXPECT_NEAR(x, 40 * std::cos(0.4), 1e-12);
  EXPECT_NEAR(y, 40 * std::sin(0.4), 1e-12);
}

// Solid lines above width 1, and dashed ones from width 4, go to pxTkLn. Dashed widths 2 and 3
// become parallel one-pixel lines: offsets +1 and 0 for width 2, and +1, 0 and -1 for width 3. The
// offset is taken in y for a flat line and in x for a steep one, whichever way the line runs. The
// pxSLn before each parallel line starts the dashes afresh.
TEST(DrawingLineTest, WidthAndStyleChooseThePrimitive) {
  Set_Drawing_Transform(0, 0, 0, 1, 1);
  struct Case {
    const char* name;
    int width, style;
    double x1, y1, x2, y2;
    std::vector<std::string> want;
  } cases[] = {
      {"width 0", 0, 1, 0, 0, 10, 0, {}},
      {"width 1", 1, 1, 0, 0, 10, 0, {"pxLine 0 0 10 0"}},
      {"2 solid", 2, 0, 0, 0, 10, 0, {"pxTkLn 0 0 10 0 2"}},
      {"4 dashed", 4, 1, 0, 0, 10, 0, {"pxTkLn 0 0 10 0 4"}},
      {"2 dashed, left to right",
       2,
       1,
       0,
       0,
       10,
       2,
       {"pxSLn 1", "pxLine 0 1 10 3", "pxSLn 1", "pxLine 0 0 10 2"}},
      {"2 dashed, right to left",
       2,
       1,
       10,
       0,
       0,
       0,
       {"pxSLn 1", "pxLine 10 1 0 1", "pxSLn 1", "pxLine 10 0 0 0"}},
      {"2 dashed, upwards",
       2,
       3,
       5,
       10,
       5,
       0,
       {"pxSLn 3", "pxLine 6 10 6 0", "pxSLn 3", "pxLine 5 10 5 0"}},
      {"2 dashed, downwards",
       2,
       3,
       5,
       0,
       6,
       10,
       {"pxSLn 3", "pxLine 6 0 7 10", "pxSLn 3", "pxLine 5 0 6 10"}},
      {"3 dashed",
       3,
       1,
       0,
       0,
       10,
       0,
       {"pxSLn 1", "pxLine 0 1 10 1", "pxSLn 1", "pxLine 0 0 10 0", "pxSLn 1",
        "pxLine 0 -1 10 -1"}},
  };
  for (const Case& c : cases) {
    Set_Drawing_Line_Style(c.style);
    Set_Drawing_Line_Width(c.width);
    // Setting the style issues a pxSLn of its own, so the record is cleared only after style and
    // width are set.
    Clear_Px_Calls();
    Draw_Model_Line(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(Calls(), c.want) << c.name;
    // The parallel lines set the screen's style again for each line; the stored style must come
    // out unchanged.
    EXPECT_EQ(Get_Drawing_Line_Style(), c.style) << c.name;
  }
}

TEST(DrawingLineTest, DashedWidthTwoIsTwoLinesOnePixelApart) {
  // On the screen: rows 101 and 100 carry the dashes, both starting with
  // the pattern's first dash; the solid width 2 is one thick line; width 0
  // leaves the screen alone.
  const int background = Vuk_Screen_Pixel(0, 0);
  Set_Drawing_Transform(0, 0, 0, 1, 1);
  pxFgc(BLACK_CI);
  Set_Drawing_Line_Style(2);
  Set_Drawing_Line_Width(2);
  Draw_Model_Line(100, 100, 140, 100);
  // Columns 100, 101 and 102 are dash, gap, dash in both rows. Had the second line carried on the
  // pattern of the first, the rows could differ. Rows 99 and 102 then show that there is no third
  // line.
  for (int y : {100, 101}) {
    EXPECT_EQ(Vuk_Screen_Pixel(100, y), 0) << "row " << y;
    EXPECT_EQ(Vuk_Screen_Pixel(101, y), background) << "row " << y;
    EXPECT_EQ(Vuk_Screen_Pixel(102, y), 0) << "row " << y;
  }
  EXPECT_EQ(Vuk_Screen_Pixel(100, 99), background);
  EXPECT_EQ(Vuk_Screen_Pixel(100, 102), background);
  Set_Drawing_Line_Style(0);
  Clear_Px_Calls();
  Draw_Model_Line(100, 200, 140, 200);
  ASSERT_EQ(Px_Calls().size(), 1u);
  EXPECT_EQ(Px_Calls()[0].op, "pxTkLn");
  EXPECT_EQ(Vuk_Screen_Pixel(120, 200), 0);
  EXPECT_EQ(Vuk_Screen_Pixel(121, 200), 0) << "solid";
  Set_Drawing_Line_Width(0);
  Draw_Model_Line(100, 300, 140, 300);
  Draw_Model_Rectangle(100, 300, 140, 340);
  Draw_Model_Circle(120, 320, 10);
  Draw_Model_Polyline(2, std::vector<double>{100, 140}.data(),
                      std::vector<double>{300, 340}.data());
  // Row 300 would hold the whole line, the first edge of the rectangle and the first point of the
  // polyline, so a single stray pixel there shows that something was drawn.
  for (int x = 100; x <= 140; ++x) EXPECT_EQ(Vuk_Screen_Pixel(x, 300), background) << x;
}

// The expected radius is half the width, rounded up: widths 3 and 4 give 2, width 5 gives 3.
// Widths 1 and 2 give a radius of at most 1 and so a single pixel.
TEST(DrawingShapeTest, DotsByWidth) {
  Set_Drawing_Transform(0, 0, 0, 1, 1);
  struct Case {
    int width;
    int radius;  // 0: a single pixel
  } cases[] = {{1, 0}, {2, 0}, {3, 2}, {4, 2}, {5, 3}};
  for (const Case& c : cases) {
    Set_Drawing_Line_Width(c.width);
    Clear_Px_Calls();
    Draw_Model_Dot(10.7, -3.7);
    ASSERT_EQ(Px_Calls().size(), 1u) << c.width;
    const Px_Call& call = Px_Calls()[0];
    if (c.radius == 0) {
      EXPECT_EQ(call.op, "pxDot") << c.width;
      EXPECT_EQ(call.args, (Args{10, -3})) << c.width << ": truncated toward zero";
    } else {
      EXPECT_EQ(call.op, "pxFill") << c.width;
      // args[0] is the number of points, and point i, counted from 0, has its x at 1 + 2i and its
      // y at 2 + 2i. Point 18 is a quarter of the 72.
      ASSERT_EQ(call.args.size(), 1u + 2 * 72) << c.width;
      // First point (X + r, Y), the 19th (90 degrees) (X, Y + r), rounded.
      EXPECT_EQ(call.args[1], Drawing_Pixel(10.7 + c.radius)) << c.width;
      // The disc rounds its points, -3.7 to -4, whereas the single pixel above is truncated to -3.
      EXPECT_EQ(call.args[2], -4) << c.width;
      EXPECT_EQ(call.args[1 + 2 * 18], 11) << c.width;
      EXPECT_EQ(call.args[2 + 2 * 18], Drawing_Pixel(-3.7 + c.radius)) << c.width;
    }
  }
}

// The four corners lie half the thickness to either side of the segment: the flat band of
// thickness 4 runs from y = 2 to y = -2. Both steep cases begin on the -x side, whether the
// segment runs up or down, and the 0.000009 in x checks a segment that is only almost vertical.
TEST(DrawingShapeTest, BandsAlsoVerticalBothWays) {
  Set_Drawing_Transform(0, 0, 0, 1, 1);
  const int blocks = Tool_Block_Count();
  struct Case {
    const char* name;
    double x1, y1, x2, y2, thickness;
    Args want;
  } cases[] = {
      {"flat", 0, 0, 10, 0, 4, {4, 0, 2, 10, 2, 10, -2, 0, -2}},
      {"upwards", 0, 0, 0, 10, 2, {4, -1, 0, -1, 10, 1, 10, 1, 0}},
      {"downwards", 0, 10, 0.000009, 0, 2, {4, -1, 10, -1, 0, 1, 0, 1, 10}},
      // 45 degrees: s = c = sqrt(2)/2 · 2 = 1.414.
      {"diagonal", 0, 0, 10, 10, 4, {4, -1, 1, 9, 11, 11, 9, 1, -1}},
  };
  for (const Case& c : cases) {
    Clear_Px_Calls();
    Fill_Model_Band(c.x1, c.y1, c.x2, c.y2, c.thickness, nullptr);
    ASSERT_EQ(Px_Calls().size(), 1u) << c.name;
    EXPECT_EQ(Px_Calls()[0].args, c.want) << c.name;
  }
  int pattern[16] = {0x1111};
  Clear_Px_Calls();
  Fill_Model_Band(0, 0, 10, 0, 4, pattern);
  const std::vector<std::string> calls = Calls();
  ASSERT_EQ(calls.size(), 3u);
  // 0x1111 is 4369 in the recorded call. Only the beginning is compared, since the other rows of
  // the pattern follow it.
  EXPECT_EQ(calls[0].substr(0, 11), "pxSUFA 4369");
  EXPECT_EQ(calls[1].substr(0, 6), "pxFill");
  EXPECT_EQ(calls[2], "pxSFA 0");
  EXPECT_EQ(Tool_Block_Count(), blocks) << "temporary arrays freed";
}

// With scales 2 and -2, the corner (1, 1) goes to (2, -2) and (3, 2) to (6, -4). The 2 x 1
// rectangle centred at (2, 1.5) has the same corners, so both forms must give identical calls.
TEST(DrawingShapeTest, RectanglesAndClearing) {
  Set_Drawing_Transform(0, 0, 0, 2, -2);
  Set_Drawing_Line_Width(1);
  Set_Drawing_Line_Style(0);
  Clear_Px_Calls();
  Draw_Model_Rectangle(1, 1, 3, 2);
  Draw_Model_Rectangle_Centred(2, 1.5, 2, 1);
  Fill_Model_Rectangle(1, 1, 3, 2);
  Fill_Model_Rectangle_Centred(2, 1.5, 2, 1);
  const std::vector<std::string> edges = {"pxLine 2 -2 6 -2", "pxLine 6 -2 6 -4",
                                          "pxLine 6 -4 2 -4", "pxLine 2 -4 2 -2"};
  std::vector<std::string> want = edges;
  want.insert(want.end(), edges.begin(), edges.end());
  want.push_back("pxRect 2 -2 6 -4");
  want.push_back("pxRect 2 -2 6 -4");
  EXPECT_EQ(Calls(), want);
  // The caller's colour is set before the record is cleared, so the two pxFgc calls compared below
  // are those of Clear_Model_Rectangle itself.
  pxFgc(RED_CI);
  Clear_Px_Calls();
  Clear_Model_Rectangle(1, 1, 3, 2);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"pxFgc -1", "pxRect 2 -2 6 -4", "pxFgc 12"}));
  int colour = 0;
  pxQFgc(&colour);
  EXPECT_EQ(colour, RED_CI);
}

TEST(DrawingShapeTest, CirclesAndPolygons) {
  // x scale 2, y scale -1: the circle of radius 10 becomes an ellipse 40
  // pixels wide and 20 high.
  Set_Drawing_Transform(0, 0, 0, 2, -1);
  Set_Drawing_Line_Width(1);
  Set_Drawing_Line_Style(0);
  Clear_Px_Calls();
  Draw_Model_Circle(100, 100, 10);
  const std::vector<Px_Call> lines = Px_Calls_Named("pxLine");
  ASSERT_EQ(lines.size(), 72u);
  // Vertex 0 is the model point (110, 100): 110 · 2 = 220 and 100 · -1 = -100. Edge 18 begins a
  // quarter turn on, at (100, 110), which gives (200, -110).
  EXPECT_EQ(lines[0].args[0], 220);
  EXPECT_EQ(lines[0].args[1], -100);
  EXPECT_EQ(lines[71].args[2], 220) << "the last edge closes the circle";
  EXPECT_EQ(lines[71].args[3], -100);
  EXPECT_EQ(lines[18].args[0], 200) << "90 degrees";
  EXPECT_EQ(lines[18].args[1], -110);
  Clear_Px_Calls();
  Fill_Model_Circle(100, 100, 10);
  ASSERT_EQ(Px_Calls().size(), 1u);
  EXPECT_EQ(Px_Calls()[0].args[0], 72);
  EXPECT_EQ(Px_Calls()[0].args[1 + 2 * 36], 180) << "180 degrees";

  const double x[] = {0, 10, 0}, y[] = {0, 0, 10};
  Set_Drawing_Transform(0, 0, 0, 1, 1);
  Clear_Px_Calls();
  Draw_Model_Polyline(3, x, y);
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"pxLine 0 0 10 0", "pxLine 10 0 0 10", "pxLine 0 10 0 0"}));
  const int blocks = Tool_Block_Count();
  Clear_Px_Calls();
  Fill_Model_Polygon(3, x, y);
  // A polygon without points must leave no call in the record.
  Fill_Model_Polygon(0, x, y);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"pxFill 3 0 0 10 0 0 10"}));
  EXPECT_EQ(Tool_Block_Count(), blocks);
  Set_Drawing_Line_Width(0);
  Clear_Px_Calls();
  Fill_Model_Circle(0, 0, 5);
  Draw_Model_Dot(0, 0);
  EXPECT_EQ(Px_Calls().size(), 2u) << "width 0 still fills and dots";
}

// Each pattern is 16 rows of 16 bits. Dots alternate a row of every second bit with an empty one,
// the weave repeats after four rows, and the stripes set every fourth bit in each row.
TEST(DrawingShapeTest, FillPatterns) {
  struct Case {
    const char* name;
    void (*set)();
    Args rows;
  } cases[] = {
      {"dots",
       Set_Fill_Pattern_Dots,
       {0x5555, 0, 0x5555, 0, 0x5555, 0, 0x5555, 0, 0x5555, 0, 0x5555, 0, 0x5555, 0, 0x5555, 0}},
      {"weave",
       Set_Fill_Pattern_Weave,
       {0x0810, 0x0660, 0x9189, 0x6006, 0x0810, 0x0660, 0x9189, 0x6006, 0x0810, 0x0660, 0x9189,
        0x6006, 0x0810, 0x0660, 0x9189, 0x6006}},
      {"stripes", Set_Fill_Pattern_Stripes, Args(16, 0x1111)},
  };
  for (const Case& c : cases) {
    Clear_Px_Calls();
    c.set();
    ASSERT_EQ(Px_Calls().size(), 1u) << c.name;
    EXPECT_EQ(Px_Calls()[0].op, "pxSUFA") << c.name;
    EXPECT_EQ(Px_Calls()[0].args, c.rows) << c.name;
  }
}

TEST(DrawingShapeTest, FarOffModelPointsStayDefined) {
  // A drawing zoomed far in puts points billions of pixels away.
  Set_Drawing_Transform(0, 0, 0, 1e12, -1e12);
  Set_Drawing_Line_Width(3);
  pxFgc(BLACK_CI);
  // The ends in x go to -1e12 and 1e12, beyond int, and are held at -1e9 and 1e9; the y of 1e-7
  // goes to -100000, which still fits. The band and the circle have no expectation of their own
  // and need only run through.
  Draw_Model_Line(-1, 0.0000001, 1, 0.0000001);
  Fill_Model_Band(-1, 0, 1, 0, 1e-9, nullptr);
  Fill_Model_Circle(0, 0, 1);
  EXPECT_EQ(Px_Calls_Named("pxTkLn")[0].args[0], -1000000000);
}

}  // namespace
