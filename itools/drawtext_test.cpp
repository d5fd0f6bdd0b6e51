/*
 * Drives the drawing and popup functions and compares what they leave in the recorded list of Px
 * calls: operation names, arguments, texts, fonts and colours. The usual path is to set the
 * drawing transform, clear the list, make one drawing call and read the list back by operation
 * name. The popup tests start a script first, because the choice call returns once the popup has
 * ended, and then check the returned number. The transform, current colour, current font and
 * remembered cursor offsets are shared by the process, so a test sets what it depends on, and the
 * list is cleared after any preparation that itself records calls. The last test draws a whole
 * scene and also checks where its texts land on the screen.
 */
#include "itools/drawtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "itools/drawing.h"
#include "itools/ombu.h"
#include "itools/screen.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/testing/test_files.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"

namespace drawtext_test {

using Args = std::vector<double>;

// The texts of the scalable-text calls, in order.
std::vector<std::string> Scalable_Texts() {
  // Relies on the caller having cleared the call list, since older pxGBTt calls would be returned
  // too. A dimension line's main text comes before its raised one.
  std::vector<std::string> out;
  for (const Px_Call& c : Px_Calls_Named("pxGBTt")) out.push_back(c.text);
  return out;
}

// Width of a scalable text at a height, as the dimension line measures it.
double Measured(const char* text, double height) {
  // Expansion, spacing and height have to be set before the query because they decide the extents,
  // and the orientation is 0 so that x2 - x1 is the text's length. The settings stay in force and
  // are recorded, so callers clear the list afterwards.
  pxExpF(0.7);
  pxSpac(0.1);
  pxChH(height);
  pxOrnt(0, 0);
  int x1, y1, x2, y2;
  pxQGTX(text, static_cast<int>(std::strlen(text)), &x1, &y1, &x2, &y2);
  return x2 - x1;
}

// The length is rounded to millimetres first, then the last millimetre digit decides: 2 is dropped
// (1.232 gives 1.23), 3, 5 and 7 give the raised 5 (1.2374 is 1237 mm, so 1.23 and 5), and 8
// rounds up. Rounding first also makes 1.2375 into 1238 mm and so 1.24, lifts 0.9995 to the metre
// form 1.00, and lets 0.0099 pass the 1 cm limit as 10 mm.
TEST(DrawtextLengthTest, LengthsAsEngineersWriteThem) {
  Set_Drawing_Transform(0, 0, 0, 100, -100);
  struct Case {
    double length;
    std::vector<std::string> texts;  // main, then raised when there is one
  } cases[] = {
      {1.0, {"1.00"}},    {1.2374, {"1.23", "5"}}, {1.238, {"1.24"}}, {0.475, {"47", "5"}},
      {0.478, {"48"}},    {0.01, {"1"}},           {1.232, {"1.23"}}, {1.233, {"1.23", "5"}},
      {1.2375, {"1.24"}}, {0.9995, {"1.00"}},      {12.5, {"12.50"}}, {0.005, {}},
      {0.0049, {}},       {0.0099, {"1"}},
  };
  for (const Case& c : cases) {
    Clear_Px_Calls();
    Draw_Length_Dimension(2, 0, 0, c.length, 0, 20);
    EXPECT_EQ(Scalable_Texts(), c.texts) << c.length;
    // An empty text list alone would also fit a line drawn without texts, so the whole call list
    // has to be empty here.
    if (c.texts.empty()) {
      EXPECT_TRUE(Px_Calls().empty()) << c.length << ": nothing drawn";
    }
  }
  // Also along a slanted line: 0.3 by 0.4 is 0.5.
  Clear_Px_Calls();
  // The result is below one metre and so appears as whole centimetres, 50 and not 0.50.
  Draw_Length_Dimension(2, 1, 1, 1.3, 1.4, 20);
  EXPECT_EQ(Scalable_Texts(), (std::vector<std::string>{"50"}));
}

TEST(DrawtextDimensionTest, LineExtensionsAndTexts) {
  // y up, one pixel a unit: e = 5, D = 20.
  Set_Drawing_Transform(0, 0, 0, 1, -1);
  // The total width of both texts, the raised one at 0.7 of the main height (0.7 * 12 = 8.4). Half
  // of it is the raised text's distance from the middle of the line. The list is cleared next
  // because the measuring records pxChH calls, which are counted below.
  const double wt = Measured("1.23", 12.0) + Measured("5", 8.4);
  Clear_Px_Calls();
  Draw_Dimension_Line(2, 0, 0, 100, 0, "1.23", "5", 20);
  const std::vector<Px_Call> lines = Px_Calls_Named("pxLine");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].args, (Args{-5, 0, 105, 0})) << "overhangs 5 pixels";
  // The extension line crosses the dimension line by the same 5 pixels and runs the full offset of
  // 20 to the other side, the side on which the texts stand.
  EXPECT_EQ(lines[1].args, (Args{0, 5, 0, -20})) << "extension at point 1";
  EXPECT_EQ(lines[2].args, (Args{100, 5, 100, -20})) << "extension at point 2";
  const std::vector<Px_Call> texts = Px_Calls_Named("pxGBTt");
  ASSERT_EQ(texts.size(), 2u);
  // The first four values are a box shrunk to one point, the line's middle moved 10 pixels aside.
  // Then come the number of characters and 210, the code for centred both ways.
  EXPECT_EQ(texts[0].args, (Args{50, -10, 50, -10, 4, 210})) << "10 pixels off the line";
  // The text is turned by pi and so reads towards smaller x, which puts the raised 5 that follows
  // it at 50 - wt / 2, left of the middle.
  EXPECT_EQ(texts[1].args[0], Drawing_Pixel(50 - wt / 2));
  EXPECT_EQ(texts[1].args[1], -20) << "half the offset further";
  const std::vector<Px_Call> heights = Px_Calls_Named("pxChH");
  // Four height settings are expected, and the last two must be the main and the raised height, in
  // the order in which the texts are drawn.
  ASSERT_EQ(heights.size(), 4u);
  EXPECT_EQ(heights[2].args[0], 12.0);
  EXPECT_EQ(heights[3].args[0], 8.4);
  EXPECT_EQ(Px_Calls_Named("pxOrnt").back().args[0], std::numbers::pi);

  // Drawn from right to left: both ends still overhang outwards, the texts
  // change sides.
  Clear_Px_Calls();
  Draw_Dimension_Line(2, 100, 0, 0, 0, "1.23", "5", 20);
  const std::vector<Px_Call> back = Px_Calls_Named("pxLine");
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0].args, (Args{105, 0, -5, 0}));
  const std::vector<Px_Call> back_texts = Px_Calls_Named("pxGBTt");
  EXPECT_EQ(back_texts[0].args[1], 10);
  EXPECT_EQ(back_texts[1].args[0], Drawing_Pixel(50 + wt / 2));
  // The reversed line gives upright text. The angle is compared with a tolerance because it comes
  // out of floating point arithmetic, where an exact 0 is not certain.
  EXPECT_NEAR(Px_Calls_Named("pxOrnt").back().args[0], 0.0, 1e-12);

  // Absent and empty texts are not drawn.
  Clear_Px_Calls();
  // A null pointer and an empty string are both passed, one for each text. Leaving out the texts
  // must not leave out the line or its extensions.
  Draw_Dimension_Line(2, 0, 0, 100, 0, nullptr, "", 20);
  EXPECT_TRUE(Px_Calls_Named("pxGBTt").empty());
  EXPECT_EQ(Px_Calls_Named("pxLine").size(), 3u);
  // A scale of 0 draws nothing.
  Set_Drawing_Transform(0, 0, 0, 0, -1);
  Clear_Px_Calls();
  Draw_Dimension_Line(2, 0, 0, 100, 0, "1", "", 20);
  EXPECT_TRUE(Px_Calls().empty());
}

TEST(DrawtextDimensionTest, PixelDistanceModes) {
  // Origin (10, 20), 2 pixels a unit across, 4 up: in mode 0 the y values
  // are pixel rows from the origin, in mode 1 the x values pixel columns.
  Set_Drawing_Transform(10, 20, 0, 2, -4);
  Clear_Px_Calls();
  // The x values go through the transform: (10 - 10) * 2 = 0 and (60 - 10) * 2 = 100, then 5
  // pixels of overhang at each end. The y value 40 arrives unchanged, where the transform would
  // have made it (40 - 20) * -4 = -80.
  Draw_Dimension_Line(0, 10, 40, 60, 40, "", "", 8);
  EXPECT_EQ(Px_Calls_Named("pxLine")[0].args, (Args{-5, 40, 105, 40}));
  Clear_Px_Calls();
  Draw_Dimension_Line(1, 20, 5, 20, 30, "", "", 8);
  const Args line = Px_Calls_Named("pxLine")[0].args;
  EXPECT_EQ(line[0], 20);
  EXPECT_EQ(line[2], 20);
}

TEST(DrawtextArrowTest, HeadsFilledAndOpen) {
  Set_Drawing_Transform(0, 0, 0, 1, 1);
  // Taken before drawing so that a block allocated for the filled head and not released shows up
  // as a difference in the count.
  const int blocks = Tool_Block_Count();
  Clear_Px_Calls();
  Draw_Model_Arrow(0, 0, 10, 0, 2, 1, 1);
  // A filled arrow is exactly two calls, the shaft and one polygon. The polygon's arguments are
  // the number of points followed by x and y of each, the tip first.
  ASSERT_EQ(Px_Calls().size(), 2u);
  EXPECT_EQ(Px_Calls()[0].args, (Args{0, 0, 10, 0}));
  // Head corners (8, -0.5) and (8, 0.5), rounded away from zero.
  EXPECT_EQ(Px_Calls()[1].args, (Args{3, 10, 0, 8, -1, 8, 1}));
  EXPECT_EQ(Tool_Block_Count(), blocks);
  Clear_Px_Calls();
  Draw_Model_Arrow(0, 0, 10, 0, 2, 1, 0);
  const std::vector<Px_Call> lines = Px_Calls_Named("pxLine");
  // The open head replaces the polygon by two lines, each running from a corner of the head to the
  // tip.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].args, (Args{8, -1, 10, 0}));
  EXPECT_EQ(lines[2].args, (Args{8, 1, 10, 0}));

  // With 10 pixels a unit the corners fall on whole pixels. The short arrow has length 1, so head
  // length 5 and width 9 are both cut to 1 and the corners lie at (0, -0.5) and (0, 0.5), pixels
  // -5 and 5. Width 0 makes both corners of the slanted head meet at (24, 32).
  Set_Drawing_Transform(0, 0, 0, 10, 10);
  struct Case {
    const char* name;
    double x2, y2, head, width;
    Args fill;
  } cases[] = {
      // Shorter than its head: head length 1, width at most 1.
      {"short", 1, 0, 5, 9, {3, 10, 0, 0, -5, 0, 5}},
      // 3-4-5 triangle, head 1 along it: (3 - 0.6, 4 - 0.8).
      {"slanted", 3, 4, 1, 0, {3, 30, 40, 24, 32, 24, 32}},
  };
  for (const Case& c : cases) {
    Clear_Px_Calls();
    Draw_Model_Arrow(0, 0, c.x2, c.y2, c.head, c.width, 1);
    EXPECT_EQ(Px_Calls_Named("pxFill")[0].args, c.fill) << c.name;
  }
}

TEST(DrawtextArrowTest, AxisCross) {
  Set_Drawing_Transform(0, 0, 0, 1, -1);
  Clear_Px_Calls();
  // The arrows end at (150, 100) and (100, 130) in the model. The negative y scale turns these
  // into pixels (150, -100) and (100, -130).
  Draw_Axis_Cross(100, 100, "x", "y", 50, 30, 0, 1);
  const std::vector<Px_Call> fills = Px_Calls_Named("pxFill");
  ASSERT_EQ(fills.size(), 2u);
  // Head 10 long and 8 wide at (150, 100).
  EXPECT_EQ(fills[0].args, (Args{3, 150, -100, 140, -96, 140, -104}));
  const std::vector<Px_Call> labels = Px_Calls_Named("pxText");
  ASSERT_EQ(labels.size(), 2u);
  // The y label is drawn first, 6 pixels to the right of its arrow's tip; the x label stands 6
  // pixels below its own tip.
  EXPECT_EQ(labels[0].text, "y");
  EXPECT_EQ(labels[0].args, (Args{106, -130, 1}));
  EXPECT_EQ(labels[1].text, "x");
  EXPECT_EQ(labels[1].args, (Args{150, -94, 1}));
  EXPECT_EQ(labels[0].font, 0x1000);
  Clear_Px_Calls();
  Draw_Axis_Cross(100, 100, "x", "y", 50, 30, 0, 0);
  EXPECT_TRUE(Px_Calls().empty()) << "scale 0";
}

TEST(DrawtextTextTest, TextsAtModelPoints) {
  Set_Drawing_Transform(0, 0, 0, 1, 1);
  // Selects a known font, so that the plain pxText after the drawing calls can show that each of
  // them gave it back.
  Pop_RFont(4096);
  Clear_Px_Calls();
  Draw_Model_Text(10.4, 20.5, "Pfahl", 4098);
  Draw_Model_Text_Bold(10, 30, "Kopf", 4097);
  Draw_Model_Text_Bold_Option(10, 40, "Fuß", 4096, 0);
  std::vector<Px_Call> texts = Px_Calls_Named("pxText");
  // One call for the plain text, two for the bold one, and one for the option with bold 0. The
  // last argument is the number of characters, in which the ß counts as one.
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0].args, (Args{10, 21, 5}));
  EXPECT_EQ(texts[0].font, 4098);
  EXPECT_EQ(texts[1].args, (Args{10, 30, 4}));
  EXPECT_EQ(texts[2].args, (Args{11, 30, 4})) << "bold: one pixel to the right";
  EXPECT_EQ(texts[3].args, (Args{10, 40, 3}));
  pxText(0, 0, "x", 1);
  EXPECT_EQ(Px_Calls().back().font, 4096) << "font given back";

  // Both right-aligned texts use the same string and base font, so the 0x10000 bit alone must
  // account for the 2 pixels between their starting positions.
  const int w = Text_Width_In_Font("Kopf", 4096);
  Clear_Px_Calls();
  Draw_Model_Text_Right(100, 50, "Kopf", 4096);
  Draw_Model_Text_Right(100, 60, "Kopf", 0x11000);
  texts = Px_Calls_Named("pxText");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].args[0], 100 - (w - 2));
  EXPECT_EQ(texts[1].args[0], 100 - w) << "bold counts 2 pixels wider";

  // The code is a base chosen by the vertical value, 201 for 0, 209 for 4 and 225 for others, plus
  // 3 for horizontal 1, 1 for horizontal 4 and 0 for others. Thus (4, 1) gives 209 + 3 = 212. The
  // values 9 and 7 exercise the fallback branches.
  struct Box {
    int vertical, horizontal, code;
  } boxes[] = {{0, 1, 204}, {0, 4, 202}, {0, 0, 201}, {4, 1, 212}, {4, 4, 210},
               {4, 9, 209}, {1, 1, 228}, {1, 4, 226}, {7, 0, 225}};
  for (const Box& b : boxes) {
    Clear_Px_Calls();
    Draw_Model_Text_Boxed(20, 30, "a", 4096, b.vertical, b.horizontal);
    // The box reaches 5 pixels to each side of the point (20, 30).
    EXPECT_EQ(Px_Calls_Named("pxBTxt")[0].args, (Args{15, 25, 25, 35, 1, double(b.code)}))
        << b.vertical << "/" << b.horizontal;
  }
}

TEST(DrawtextTextTest, ColoursOfStatesAndFields) {
  // A colour that none of the states uses, so that a missing restore cannot go unnoticed.
  pxFgc(BLUE_CI);
  struct Case {
    int state, colour;
  } cases[] = {{5, -9}, {1, -9}, {-1, -6}, {0, -1}};
  for (const Case& c : cases) {
    Clear_Px_Calls();
    Draw_State_Text(10, 20, "Wert", 0x11002, c.state);
    const Px_Call text = Px_Calls_Named("pxText")[0];
    EXPECT_EQ(text.colour, c.colour) << "state " << c.state;
    // The font is passed with the bit 0x10000, which must be stripped before the text is drawn.
    EXPECT_EQ(text.font, 0x1002) << "state " << c.state;
    int colour = 0;
    pxQFgc(&colour);
    EXPECT_EQ(colour, BLUE_CI) << "state " << c.state << ": colour given back";
  }
  Clear_Px_Calls();
  Draw_Field_Background(100, 50, 2.5, 4);
  // The rectangle starts one pixel left of the text and ends at 100 + 2.5 * 8 = 120; vertically it
  // goes from 3 pixels below the text position to 10 above it. The width n may be fractional.
  EXPECT_EQ(Px_Calls_Named("pxRect")[0].args, (Args{99, 53, 120, 40}));
  int colour = 0;
  pxQFgc(&colour);
  EXPECT_EQ(colour, 4) << "left set";
  Clear_Px_Calls();
  Clear_Field_Background(100, 50, 2.5);
  const Px_Call rect = Px_Calls_Named("pxRect")[0];
  EXPECT_EQ(rect.args, (Args{99, 53, 120, 40}));
  // Compared as RGB and not as colour numbers, so another number that shows the same colour is
  // accepted too.
  EXPECT_EQ(Vuk_Colour_Rgb(rect.colour), Vuk_Colour_Rgb(-1));
  pxQFgc(&colour);
  // The 4 is still the colour left by Draw_Field_Background above, so these two steps depend on
  // their order.
  EXPECT_EQ(colour, 4) << "given back";
  EXPECT_EQ(Text_Width_With_Font("Pfahl", 4096), Text_Width_In_Font("Pfahl", 4096) + 3);
  EXPECT_EQ(Text_Width_With_Font("Pfahl", 0x11000), Text_Width_In_Font("Pfahl", 4096) + 5);
}

TEST(DrawtextPopupTest, ZoomOutlineInSevenStages) {
  pxFgc(RED_CI);
  const int64_t start = VUK_Clock_Ms();
  Clear_Px_Calls();
  Animate_Popup_Zoom(0, 0, 10, 10, 60, 120, 300, 250);
  const std::vector<Px_Call> lines = Px_Calls_Named("pxLine");
  // 7 stages of 4 edges, each drawn once and drawn again to erase it by XOR: 7 * 4 * 2 = 56. Stage
  // i therefore starts at index 8 * i, which is why the checks below look at 8, 24 and 48.
  ASSERT_EQ(lines.size(), 56u);
  EXPECT_EQ(Px_Calls_Named("pxFlsh").size(), 7u);
  EXPECT_EQ(VUK_Clock_Ms() - start, 70);
  EXPECT_EQ(lines[0].args, (Args{0, 0, 10, 0}));
  // Stage 1 of 6 steps: the left edge is 60 / 6 = 10, the top 120 / 6 = 20 and the right edge 10 +
  // 290 / 6 = 58.3, rounded to 58.
  EXPECT_EQ(lines[8].args, (Args{10, 20, 58, 20})) << "a sixth of the way";
  EXPECT_EQ(lines[24].args, (Args{30, 60, 155, 60})) << "half way";
  EXPECT_EQ(lines[48].args, (Args{60, 120, 300, 120})) << "the target";
  EXPECT_EQ(lines[0].colour, 1);
  int colour = 0;
  pxQFgc(&colour);
  EXPECT_EQ(colour, RED_CI);
  // The raster operation has to be given back last; any line drawn after this test would otherwise
  // still be XORed.
  EXPECT_EQ(Px_Calls().back().op, "pxSBop");
}

TEST(DrawtextPopupTest, BlankFaceAndPopupLayout) {
  Button_Face face;
  EXPECT_EQ(Init_Blank_Button_Face(&face, 35, 20), 0);
  EXPECT_EQ(face.width, 35);
  EXPECT_EQ(face.height, 20);
  ASSERT_NE(face.bits, nullptr);
  int set = 0;
  // A row takes (35 + 7) / 8 = 5 bytes, the last one partly used. Reading all 100 bytes also
  // touches the end of the block.
  for (int i = 0; i < 5 * 20; ++i) set += face.bits[i];  // every row is there
  EXPECT_EQ(set, 0);
  // The face owns its bits, so the caller has to release them.
  Tool_Free(&face.bits);

  Pop_RFont(0);
  // The layout is computed in font 0, so the height is read while that font is selected.
  const int fh = RFONT_HEIGHT;
  Push_RFont();
  const char* hints[] = {"frei", "eingespannt drehbar"};
  Picture_Popup p;
  p.title = "Art";
  p.button_width = 30;
  p.button_height = 20;
  p.n = 3;
  // The default cursor positions checked here need a process in which no popup of either form has
  // stored an offset yet, so this test has to run before those that show popups.
  Picture_Popup_Layout row = Layout_Picture_Popup(p, 0);
  EXPECT_EQ(row.width, 3 * 35 + 11);
  EXPECT_EQ(row.height, fh + 40);
  EXPECT_EQ(row.buttons_x, 8);
  EXPECT_EQ(row.buttons_y, fh + 12);
  EXPECT_EQ(row.step_x, 35);
  EXPECT_EQ(row.cursor_x, 8 + 15);
  EXPECT_EQ(row.cursor_y, fh + 22);
  p.title = "Bitte wählen Sie die Lagerung";  // 29 characters of 8 pixels
  row = Layout_Picture_Popup(p, 0);
  EXPECT_EQ(row.width, 29 * 8 + 16);
  // The title makes the sheet 29 * 8 + 16 = 248 wide, while three buttons need 116. Half of the
  // spare 132 is added to the left margin of 8, giving 74.
  EXPECT_EQ(row.buttons_x, 8 + (248 - 116) / 2) << "row centred under the title";
  p.n = 2;
  p.hints = hints;
  p.title = "Art";
  const Picture_Popup_Layout column = Layout_Picture_Popup(p, 1);
  EXPECT_EQ(column.width, 19 * 8 + 30 + 21) << "the longest hint beside a button";
  EXPECT_EQ(column.height, fh + 2 * 25 + 15);
  EXPECT_EQ(column.buttons_x, column.width - 38);
  EXPECT_EQ(column.step_y, 25);
  EXPECT_EQ(column.cursor_x, 15 + 8);
  EXPECT_EQ(column.cursor_y, fh + 22);
  Remember_Picture_Popup_Cursor(0, 7, 9);
  row = Layout_Picture_Popup(p, 0);
  // Packs both offsets into one number: 7 * 100 + 9.
  EXPECT_EQ(row.cursor_x * 100 + row.cursor_y, 709);
  EXPECT_EQ(Layout_Picture_Popup(p, 1).cursor_x, 23) << "one memory per form";
  // With three buttons the id 4 is n + 1 and becomes -1, while 99 lies beyond that and passes
  // unchanged.
  EXPECT_EQ(Picture_Popup_Result(4, 3), -1);
  EXPECT_EQ(Picture_Popup_Result(99, 3), 99);
  EXPECT_EQ(Picture_Popup_Result(2, 3), 2);
}

// A 24-bit BMP of panels of 40 x 30 pixels one beside the other (row) or
// one below the other (column), 5 pixels of the transparent grey between
// them, each panel in its colour (0xRRGGBB).
std::string Panel_Bmp(const std::vector<int>& colours, bool column) {
  const int n = static_cast<int>(colours.size());
  // The last panel has no gap after it, hence the - 5: three panels are 3 * 45 - 5 = 130 pixels
  // wide in a row, or 3 * 35 - 5 = 100 high in a column.
  const int w = column ? 40 : n * 45 - 5, h = column ? n * 35 - 5 : 30;
  // BMP rows are padded to a multiple of 4 bytes: 130 pixels take 390 bytes and so a stride of
  // 392. The zero fill of the string supplies the padding and the header fields not set below.
  const int stride = (w * 3 + 3) / 4 * 4;
  std::string bmp(54 + static_cast<size_t>(stride) * h, '\0');
  auto put32 = [&](size_t at, uint32_t v) {
    // Stores the value with its lowest byte first, as BMP headers require, whatever the byte order
    // of the machine.
    for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<char>(v >> (8 * i));
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put32(2, static_cast<uint32_t>(bmp.size()));
  // The pixels start after the 14-byte file header and the 40-byte info header.
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(w));
  put32(22, static_cast<uint32_t>(h));
  bmp[26] = 1;
  bmp[28] = 24;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int top = h - 1 - y;  // rows are stored bottom up
      const int along = column ? top : x;
      // Panel and gap both follow from the position within a period of 45 or 35 pixels. In a row,
      // x = 45 to 84 is panel 1 and x = 85 to 89 the gap behind it.
      const int panel = along / (column ? 35 : 45);
      const bool gap = along % (column ? 35 : 45) >= (column ? 30 : 40);
      const int rgb = gap ? 0xC0C0C0 : colours[static_cast<size_t>(panel)];
      const size_t at = 54 + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 3;
      // The bytes of a 24-bit BMP pixel are stored blue, green, red.
      bmp[at] = static_cast<char>(rgb & 0xFF);
      bmp[at + 1] = static_cast<char>((rgb >> 8) & 0xFF);
      bmp[at + 2] = static_cast<char>(rgb >> 16);
    }
  }
  return bmp;
}

// The probe callback is a lambda without captures, so position and result pass through these
// variables. -1 is no RGB value and shows that the callback never ran.
int g_probe_x = 0, g_probe_y = 0, g_probe_rgb = -1;

// The picture popups run as sheets by the scripted user: three supports,
// 40 x 30 pixel buttons, the popup wanted at (200, 150).
class PicturePopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    row_picture_ = dir_.File("lager.bmp");
    column_picture_ = dir_.File("lager_s.bmp");
    ASSERT_TRUE(testing_files::Write_All(row_picture_, Panel_Bmp(kColours, false)));
    ASSERT_TRUE(testing_files::Write_All(column_picture_, Panel_Bmp(kColours, true)));
    popup_.start_x = 40;
    popup_.start_y = 30;
    popup_.x = 200;
    popup_.y = 150;
    popup_.title = "Lagerung";
    popup_.button_width = 40;
    popup_.button_height = 30;
    popup_.n = 3;
    popup_.hints = kHints;
  }
  Picture_Popup Row() {
    Picture_Popup p = popup_;
    // The popup borrows the pointer from the fixture's string, which must stay alive and unchanged
    // while the popup is in use.
    p.picture = row_picture_.c_str();
    return p;
  }
  Picture_Popup Column() {
    Picture_Popup p = popup_;
    p.picture = column_picture_.c_str();
    return p;
  }
  // Where the scripted user clicks button i (its middle pixel), from the
  // popup's corner.
  static void Button_Middle(const Picture_Popup_Layout& l, int i, int* dx, int* dy) {
    *dx = l.buttons_x + i * l.step_x + (40 - 1) / 2;
    *dy = l.buttons_y + i * l.step_y + (30 - 1) / 2;
  }

  static constexpr const char* kHints[3] = {"frei", "gelenkig", "eingespannt"};
  const std::vector<int> kColours = {0xFF0000, 0x00FF00, 0x0000FF};
  testing_files::ScratchDir dir_;
  std::string row_picture_, column_picture_;
  Picture_Popup popup_;
};

TEST_F(PicturePopupTest, AButtonIsChosenByItsHintAndTheCursorIsRemembered) {
  for (int column = 0; column <= 1; ++column) {
    const Picture_Popup p = column ? Column() : Row();
    const Picture_Popup_Layout l = Layout_Picture_Popup(p, column);
    int dx = 0, dy = 0;
    // Button 1 is the second one, since this index counts from 0 while the returned choice counts
    // from 1. In the row form dx is 8 + 45 + 19 = 72.
    Button_Middle(l, 1, &dx, &dy);
    // While the popup waits, the middle button shows the picture's green.
    g_probe_x = popup_.x + dx;
    g_probe_y = popup_.y + dy;
    g_probe_rgb = -1;
    // The choice call does not return until the popup ends, so the pixel has to be read from a
    // callback that runs during the wait.
    Set_CallSometimesFunc_to_PS([] { g_probe_rgb = Vuk_Screen_Pixel(g_probe_x, g_probe_y); });
    Start_Script(Vuk_Format("sheet \"\"\nsnapshot \"picture-popup-%d\"\nclick \"gelenkig\"\n",
                            column));
    const int chosen = column ? Choose_Picture_Column(p) : Choose_Picture_Row(p);
    Finish_Script();
    EXPECT_EQ(chosen, 2) << "column form " << column;
    EXPECT_EQ(g_probe_rgb, 0x00FF00) << "column form " << column;
    EXPECT_EQ(PS_Sheet_Count(), 0);
    // The next popup of this form starts with the cursor on that button.
    const Picture_Popup_Layout again = Layout_Picture_Popup(p, column);
    EXPECT_EQ(again.cursor_x, dx) << "column form " << column;
    EXPECT_EQ(again.cursor_y, dy) << "column form " << column;
  }
}

TEST_F(PicturePopupTest, EscapeAndClicksBesideTheButtonsLeaveWith99) {
  const Picture_Popup_Layout l = Layout_Picture_Popup(Row(), 0);
  // A point 3 pixels from the right edge and 4 from the top: on the sheet, but above the buttons,
  // which start below the title.
  const std::string beside = Vuk_Format("mouse sheet %d %d click\n", l.width - 3, 4);
  const struct {
    const char* name;
    std::string script;
  } cases[] = {
      {"Escape", "key ESC\n"},
      {"outside", "mouse 5 5 click\n"},
      {"on the sheet beside the buttons", beside},
  };
  for (const auto& c : cases) {
    Start_Script(c.script);
    EXPECT_EQ(Choose_Picture_Row(Row()), 99) << c.name;
    Finish_Script();
    EXPECT_EQ(PS_Sheet_Count(), 0) << c.name;
  }
}

// The build directory of this test executable.
std::string Build_Dir() {
  // The overload with an error code does not throw; on failure the current directory is used
  // instead.
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : exe.parent_path().string();
}

TEST(DrawtextSceneTest, DimensionedRectangleWithArrowAndText) {
  // A pile cap of 2.475 m by 1.2374 m drawn as the pile drawings do: x
  // mirrored, y growing downwards, 120 pixels a metre. The dimensions run
  // along the model axes (left to right, downwards) 0.1 m off the cap, their
  // extension lines reaching back to it.
  Vuk_Set_Screen_Size(480, 320);
  pxFgc(WHITE_CI);
  pxRect(0, 0, 479, 319);
  // Pixels are x = (2.9 - x) * 120 and y = (y + 0.6) * 120, so the cap spans 51 to 348 across and
  // starts at 72 from the top.
  Set_Drawing_Transform(2.9, -0.6, 0, -120, 120);
  Set_Drawing_Line_Width(2);
  Set_Drawing_Line_Style(0);
  pxFgc(BLACK_CI);
  Draw_Model_Rectangle(0, 0, 2.475, 1.2374);
  Set_Drawing_Line_Width(1);
  pxFgc(BLUE_CI);
  // The offset is negative to turn the extension lines back towards the cap; 12 pixels are exactly
  // the 0.1 m distance at 120 pixels a metre. The line lies at (1.3374 + 0.6) * 120 = 232.5,
  // rounded to 233. Mirroring x makes it run from right to left on the screen, the direction that
  // gives upright text below the line.
  Draw_Length_Dimension(2, 0, 1.3374, 2.475, 1.3374, -12);
  Draw_Length_Dimension(2, -0.1, 0, -0.1, 1.2374, -12);
  pxFgc(RED_CI);
  // Back to width 2, so that the arrow's shaft is recorded as pxTkLn like the four edges.
  Set_Drawing_Line_Width(2);
  Draw_Model_Arrow(-0.6, -0.4, 0, 0, 0.15, 0.1, 1);
  Draw_Model_Text(-0.55, -0.45, "Pfahlkopf", 4096);
  const std::string png = Build_Dir() + "/drawtext_scene.png";
  ASSERT_EQ(Vuk_Write_Screen_Png(png.c_str()), 1) << png;

  EXPECT_EQ(Scalable_Texts(), (std::vector<std::string>{"2.47", "5", "1.23", "5"}));
  EXPECT_EQ(Px_Calls_Named("pxTkLn").size(), 5u) << "4 edges and the shaft";
  EXPECT_EQ(Px_Calls_Named("pxLine").size(), 6u) << "two dimension lines with extensions";
  EXPECT_EQ(Px_Calls_Named("pxFill").size(), 1u) << "the arrow's head";
  for (const char* t : {"2.47", "1.23", "Pfahlkopf"}) {
    const Screen_Text* s = Find_Screen_Text(t);
    ASSERT_NE(s, nullptr) << t;
    EXPECT_GE(s->left, 0) << t;
    EXPECT_LT(s->right, 480) << t;
    EXPECT_GE(s->top, 0) << t;
    EXPECT_LT(s->bottom, 320) << t;
  }
  // The width's text stands below its line, the raised 5 to its right and
  // higher; the height's text reads upwards to the right of the cap.
  const Screen_Text* width = Find_Screen_Text("2.47");
  const std::vector<Screen_Text> fives = Find_Screen_Texts("5");
  ASSERT_EQ(fives.size(), 2u);
  EXPECT_GT((width->top + width->bottom) / 2, 233) << "the line is at y 233";
  // The fives come in drawing order, the width's first. Two pixels of overlap with the main text
  // are tolerated.
  EXPECT_GT(fives[0].left, width->right - 2);
  EXPECT_LT(fives[0].top, width->top);
  const Screen_Text* height = Find_Screen_Text("1.23");
  EXPECT_EQ(height->angle, 90.0);
  EXPECT_GT((height->left + height->right) / 2, 360) << "the line is at x 360";
}

}  // namespace
