/*
 * Checks the drawing of view areas and framed panels by reading back the recorded canvas calls
 * rather than pixels. Most tests add items to one fresh 200 x 150 area, draw it, and compare the
 * operation, its arguments and its colour with numbers worked out from the area's corner, the
 * item's position and the scroll. Activity and state are passed to the items as pointers, so a
 * test can change a local variable and draw again without adding the item anew. The record of
 * calls is shared and has to be emptied before each drawing that is counted.
 */
#include "vuklib/viewarea_draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "vuklib/viewarea_items.h"
#include "vuklib/viewarea_platform.h"
#include "vuklib/viewarea_test_sheet.h"

namespace viewarea_draw_test {

using viewarea_testing::SheetTest;

// The area's screen rectangle in the tests: 200 x 150 pixels.
constexpr int kLeft = 150, kTop = 120, kRight = 350, kBottom = 270;

// Gives each test its own area in slot; Draw and Named turn one drawing into a list of calls of a
// single kind.
class ViewAreaDrawing : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    slot = Add_Scrollable_View_Area(kLeft, kTop, kRight, kBottom, 0, 0);
    // A fatal failure in SetUp keeps the test body from running, so the tests use the record of
    // slot without checking it.
    ASSERT_GE(slot, 0);
    grey = Nearest_Color_Index(190, 190, 190);
  }
  // Draws the area with the scroll position and returns the calls it made.
  std::vector<Px_Call> Draw(int scroll_x = 0, int scroll_y = 0) {
    // Without this, a second Draw in the same test would also return the calls of the first, and
    // the size checks would count both.
    Clear_Px_Calls();
    View_Area_Draw_Items(scroll_x, scroll_y, kLeft, kTop, kRight, kBottom, View_Area_Record(slot));
    return Px_Calls();
  }
  // Keeps the order of the calls, so index 0 is what was painted first; the halo test relies on
  // this.
  static std::vector<Px_Call> Named(const std::vector<Px_Call>& calls, const std::string& op) {
    std::vector<Px_Call> out;
    for (const Px_Call& c : calls)
      if (c.op == op) out.push_back(c);
    return out;
  }
  int slot = -1;
  int grey = 0;
};

TEST_F(ViewAreaDrawing, TextBelowTheBottomIsDrawnUpToTwelvePixels) {
  struct Case {
    const char* name;
    int below;  // base line below the area's bottom
    bool drawn;
  } cases[] = {{"10 px", 10, true}, {"12 px", 12, true}, {"13 px", 13, false}};
  for (const Case& c : cases) {
    View_Area_Clear(slot);
    // The area is 150 pixels high, so 12 below means an item y of 162 and a screen base line of
    // 282 against the bottom at 270. The next pixel, 163, is the first one left out.
    View_Area_Add_Text(slot, 20, (kBottom - kTop) + c.below, "Tiefe", 4096, 1, 0);
    const auto texts = Named(Draw(), "pxText");
    EXPECT_EQ(texts.size(), c.drawn ? 1u : 0u) << c.name;
  }
}

TEST_F(ViewAreaDrawing, ItemsAreDrawnAtTheirScrolledPosition) {
  View_Area_Set_Frame(slot, 0);
  View_Area_Add_Line(slot, 10, 20, 110, 220, 3);
  const auto lines = Named(Draw(5, 30), "pxLine");
  ASSERT_EQ(lines.size(), 1u);
  // In numbers the line runs from (155, 110) to (255, 310), while the area spans 120 to 270
  // vertically. The ends are expected uncut, so keeping the line inside the area is left to the
  // clip.
  const std::vector<double> expected{kLeft + 10 - 5, kTop + 20 - 30, kLeft + 110 - 5,
                                     kTop + 220 - 30};
  EXPECT_EQ(lines[0].args, expected);
  EXPECT_EQ(lines[0].colour, 3);

  // 20 rows of 4 bytes; 4 bytes have 32 bits, enough for one bit for each of the 30 pixels. The
  // same 4 is expected as the last argument of pxMask.
  static const unsigned char rows[4 * 20] = {};
  static const View_Area_Picture picture{30, 20, 4, rows};
  View_Area_Add_Picture(slot, 50, 60, &picture, 6);
  const auto masks = Named(Draw(5, 30), "pxMask");
  ASSERT_EQ(masks.size(), 1u);
  // The corners are inclusive, hence 29 and 19 for a 30 x 20 picture: (195, 150) to (224, 169).
  const std::vector<double> mask{kLeft + 50 - 5, kTop + 60 - 30, kLeft + 50 - 5 + 29,
                                 kTop + 60 - 30 + 19, 4};
  EXPECT_EQ(masks[0].args, mask);
  EXPECT_EQ(masks[0].colour, 6);
}

TEST_F(ViewAreaDrawing, HaloIsABlendOfBackgroundAndTextColour) {
  struct Case {
    const char* name;
    int flag;
    double share;
  } cases[] = {{"35 %", 0x20000, 0.35}, {"10 %", 0x40000, 0.1}};
  View_Area_Set_Colour(slot, Nearest_RGB_Color(200, 100, 0));
  const int text = Nearest_RGB_Color(0, 0, 255);
  for (const Case& c : cases) {
    View_Area_Clear(slot);
    View_Area_Add_Text(slot, 20, 30, "Halo", 4096 | c.flag, text, 0);
    const auto texts = Named(Draw(), "pxText");
    // Two calls for one text: the halo has to come first, because the text itself is painted over
    // it.
    ASSERT_EQ(texts.size(), 2u) << c.name;
    // Component by component: background x (1 - share) + text x share.
    const int r = static_cast<int>(std::lround(200 * (1 - c.share)));
    const int g = static_cast<int>(std::lround(100 * (1 - c.share)));
    // For 35 % the blend is 130, 65, 89. For 10 % it is 180, 90, 26, since lround takes 25.5 away
    // from zero; a drawing that cut the fraction off would give 25 and fail.
    const int b = static_cast<int>(std::lround(255 * c.share));
    EXPECT_EQ(Vuk_Colour_Rgb(texts[0].colour), (r << 16) | (g << 8) | b) << c.name;
    EXPECT_EQ(texts[0].args[0], kLeft + 21) << c.name << ": one pixel to the right";
    EXPECT_EQ(texts[1].colour, text) << c.name;
    EXPECT_EQ(texts[1].args[0], kLeft + 20) << c.name;
  }
}

TEST_F(ViewAreaDrawing, CheckBoxLooksFollowActivityAndImages) {
  int32_t on = 1, active = 0;
  // One pixel for "on", three in a row for "off"; no palette: the item colour.
  static const unsigned char one[1] = {0};
  static const unsigned char three[3] = {0, 0, 0};
  const TreeViewImage image_on{1, 1, one, nullptr};
  const TreeViewImage image_off{3, 1, three, nullptr};
  View_Area_Add_Check_Box(slot, 40, 50, "Eigengewicht", 4096, 4, &on, &active);
  auto calls = Draw();
  auto masks = Named(calls, "pxMask");
  auto texts = Named(calls, "pxText");
  ASSERT_EQ(masks.size(), 1u);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(masks[0].colour, grey) << "inactive box in grey";
  EXPECT_EQ(texts[0].colour, grey) << "inactive label in grey";
  // The box is (170, 160) to (182, 172): the item's point is the start of the label's base line,
  // and the box lies to the left of it.
  const std::vector<double> box{kLeft + 40 - 20, kTop + 50 - 10, kLeft + 40 - 8, kTop + 50 + 2, 2};
  EXPECT_EQ(masks[0].args, box);

  View_Area_Set_Toggle_Images(slot, &image_on, &image_off);
  calls = Draw();
  EXPECT_TRUE(Named(calls, "pxMask").empty()) << "the image replaces the box";
  // The picture of the state, centred at (sx - 13, sy - 3), in the item
  // colour even while the box is inactive.
  auto dots = Named(calls, "pxDot");
  ASSERT_EQ(dots.size(), 1u) << "the one-pixel picture of the state on";
  EXPECT_EQ(dots[0].args, (std::vector<double>{kLeft + 40 - 13, kTop + 50 - 3}));
  EXPECT_EQ(dots[0].colour, 4);
  on = 0;
  // The state is read through the pointer at drawing time, so setting on to 0 is enough to switch
  // the picture.
  dots = Named(Draw(), "pxDot");
  ASSERT_EQ(dots.size(), 3u) << "the three-pixel picture of the state off";
  // A picture of width w starts w / 2 to the left of the centre, in whole numbers: 3 / 2 = 1 gives
  // x = 176, whereas the one-pixel picture has 1 / 2 = 0 and stays at 177.
  EXPECT_EQ(dots[0].args, (std::vector<double>{kLeft + 40 - 13 - 1, kTop + 50 - 3}));
  on = 1;

  active = 1;
  // The images belong to the old item, so the new one shows the drawn box again. It also has no
  // label, which must not disturb the drawing.
  View_Area_Clear(slot);
  View_Area_Add_Check_Box(slot, 40, 50, nullptr, 4096, 4, &on, &active);
  masks = Named(Draw(), "pxMask");
  ASSERT_EQ(masks.size(), 1u);
  EXPECT_EQ(masks[0].colour, 4) << "active in the item colour";
}

TEST_F(ViewAreaDrawing, NumberFieldShowsItsReplacementTextOnlyWhileInactive) {
  double value = 2.5;
  int32_t active = 0;
  View_Area_Add_Number_Field(slot, 40, 50, &value, "%6.2f", 4096, 1, &active);
  View_Area_Set_Text_Copy(slot, "---");
  auto texts = Named(Draw(), "pxText");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "---");
  EXPECT_EQ(texts[0].font, 4096) << "the replacement in the normal font";
  active = 1;
  const auto calls = Draw();
  texts = Named(calls, "pxText");
  ASSERT_EQ(texts.size(), 1u);
  // %6.2f pads 2.50 to six characters, and the two leading blanks are drawn as part of the text.
  EXPECT_EQ(texts[0].text, "  2.50");
  EXPECT_FALSE(Named(calls, "pxRect").empty());
}

TEST_F(ViewAreaDrawing, NumberFieldIsCutToTheLengthOfZero) {
  // Formatted in full this would be 123456.00, nine characters. The limit comes from the format
  // applied to zero, so the leading digits stay and the rest is dropped without a sign of it.
  double value = 123456.0;
  View_Area_Add_Number_Field(slot, 40, 50, &value, "%.2f", 4096, 1, nullptr);
  const auto texts = Named(Draw(), "pxText");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "1234") << "0.00 takes 4 characters";
}

TEST_F(ViewAreaDrawing, ImageButtonShowsTheFrameOfItsState) {
  struct Case {
    const char* name;
    int32_t active;
    int frame;
  } cases[] = {{"inactive: first frame", 0, 0}, {"active: second frame", 1, 1}};
  int32_t result = 0;
  for (const Case& c : cases) {
    int32_t active = c.active;
    View_Area_Clear(slot);
    View_Area_Add_Image_Button(slot, 30, 40, 24, 20, "knopf.bmp", 60, 1, 0, nullptr, 5, &result,
                               &active);
    const auto pics = Named(Draw(), "pxDrawPartialTransparentDIB");
    ASSERT_EQ(pics.size(), 1u) << c.name;
    // Frame n starts n x 24 pixels into the strip, and the strip's row begins at y = 60. The
    // active button therefore takes (24, 60) to (47, 79), corners included.
    const std::vector<double> src{c.frame * 24.0, 60, c.frame * 24.0 + 23, 79};
    const std::vector<double> got(pics[0].args.begin(), pics[0].args.begin() + 4);
    EXPECT_EQ(got, src) << c.name;
    EXPECT_EQ(pics[0].args[4], kLeft + 30) << c.name;
    EXPECT_EQ(pics[0].args[6], kLeft + 30 + 23) << c.name;
  }
}

TEST_F(ViewAreaDrawing, InactiveAreaIsNotDrawnByTheCallback) {
  View_Area_Add_Text(slot, 20, 30, "x", 4096, 1, 0);
  View_Area* a = View_Area_Record(slot);
  // This test bypasses Draw and has to empty the record itself. There is no second clearing below:
  // the first call must add no text, so the final count of one covers both calls.
  Clear_Px_Calls();
  a->active = 0;
  View_Area_Draw_Callback(0, 0, 0, kLeft, kTop, kRight, kBottom, a);
  EXPECT_TRUE(Px_Calls_Named("pxText").empty());
  a->active = 1;
  View_Area_Draw_Callback(0, 0, 0, kLeft, kTop, kRight, kBottom, a);
  EXPECT_EQ(Px_Calls_Named("pxText").size(), 1u);
}

TEST_F(ViewAreaDrawing, DrawingGivesBackColourAndClip) {
  pxFgc(7);
  // Colour 7 and this clip differ from the frame's colour 3 and from the area's rectangle, so a
  // value left behind by the drawing would show up in the queries.
  pxView(1, 2, 300, 400);
  View_Area_Add_Frame(slot, 0, 0, 50, 50, 3);
  Draw();
  int colour = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  pxQFgc(&colour);
  pxQVwp(&x1, &y1, &x2, &y2);
  EXPECT_EQ(colour, 7);
  EXPECT_EQ(x1, 1);
  EXPECT_EQ(y1, 2);
  EXPECT_EQ(x2, 300);
  EXPECT_EQ(y2, 400);
}

TEST(FramedTextArea, FrameStyleSetsTheInsetOfTextAndBackground) {
  struct Case {
    const char* name;
    int style;
    int background;
    bool filled;
    std::vector<double> box;    // of pxBTxt, from 100,100 - 300,140
    std::vector<double> inner;  // inside the frame's margin
  } cases[] = {
      {"no frame", 0, 5, true, {100, 100, 300, 140}, {100, 100, 300, 140}},
      {"style 1: margin 1", 1, 5, true, {104, 101, 298, 139}, {101, 101, 299, 139}},
      {"style 3: margin 2", 3, 5, true, {105, 102, 297, 138}, {102, 102, 298, 138}},
      {"no background", 3, -10000, false, {105, 102, 297, 138}, {102, 102, 298, 138}},
  };
  for (const Case& c : cases) {
    Clear_Px_Calls();
    Draw_Framed_Text_Area(100, 100, 300, 140, "Pfahlkopf", 0x11, c.style, 4096, 1, c.background);
    const auto texts = Px_Calls_Named("pxBTxt");
    ASSERT_EQ(texts.size(), 1u) << c.name;
    const std::vector<double> box(texts[0].args.begin(), texts[0].args.begin() + 4);
    EXPECT_EQ(box, c.box) << c.name;
    // The whole list is searched for a rectangle matching in both place and colour, so other
    // rectangles drawn for the panel do not matter.
    bool filled = false;
    for (const Px_Call& r : Px_Calls_Named("pxRect"))
      if (r.args == c.inner && r.colour == 5) filled = true;
    EXPECT_EQ(filled, c.filled) << c.name;
  }
}

TEST_F(ViewAreaDrawing, IconShowsItsPictureAtTheCentreOfItsRectangle) {
  // A 2 x 2 picture with its own palette: pixel 255 stays transparent.
  static const unsigned char pixels[4] = {0, 1, 255, 0};
  static const int palette[2] = {7, 9};
  const TreeViewImage picture{2, 2, pixels, palette};
  View_Area_Add_Icon(slot, &picture, 20, 30, 40, 50, 3);
  const auto dots = Named(Draw(10, 5), "pxDot");
  // Centre: left + (20 + 40) / 2 - 10, top + (30 + 50) / 2 - 5; the picture's
  // top-left pixel one to the left and one up of it.
  const double cx = kLeft + 30 - 10, cy = kTop + 40 - 5;
  // Four pixels give three dots, row by row: (169, 154) in 7, (170, 154) in 9, nothing for the
  // 255, and (170, 155) in 7 again. Dot index 2 is thus the bottom right pixel.
  ASSERT_EQ(dots.size(), 3u);
  EXPECT_EQ(dots[0].args, (std::vector<double>{cx - 1, cy - 1}));
  EXPECT_EQ(dots[0].colour, 7);
  EXPECT_EQ(dots[1].colour, 9);
  EXPECT_EQ(dots[2].args, (std::vector<double>{cx, cy}));
}

}  // namespace
