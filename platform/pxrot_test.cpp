#include "platform/pxrot.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/canvas.h"
#include "platform/vukstate.h"

namespace pxrot_test {

// The pane (10, 20)-(210, 120): 200 wide, 100 high.
constexpr int kL = 10, kT = 20, kR = 210, kB = 120;

struct Mode_Case {
  const char* name;
  int flags;
  int drawing_w, drawing_h;  // the pane turned back into drawing coordinates
  int sx, sy;                // where the drawing point (15, 30) lands
  int align_225;             // the code a left-bottom text at a rotated point needs
};

// Hand-worked for the point (15, 30), 5 right of the corner and 10 below
// the drawing's top edge. Mode 1: the axis runs down, the drawing's top is
// the pane's right edge; mode 2: the axis runs right to left, up stays up;
// mode 3: the axis runs up the pane, up is to the right.
const Mode_Case kModes[] = {
    {"unit", 0, 200, 100, 15, 30, 225},
    {"quarter turn", 0x100, 100, 200, 200, 25, 1249},
    {"axis reversed", 0x1200, 200, 100, 205, 30, 228},
    {"axis upwards", 0x1400, 100, 200, 200, 115, 1252},
};

class PxRotTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset_All_State(); }
  void TearDown() override { Reset_All_State(); }
  static void Use(int flags) {
    const Px_Rotation r = {flags, kL, kT, kR, kB};
    pxSetRotation(&r);
  }
};

TEST_F(PxRotTest, DirectionModesMapPointsRectanglesAndAlignments) {
  for (const Mode_Case& c : kModes) {
    SCOPED_TRACE(c.name);
    Use(c.flags);
    int x1 = kL, y1 = kT, x2 = kR, y2 = kB;
    pxInvRotateRect(&x1, &y1, &x2, &y2);
    EXPECT_EQ(x1, kL);
    EXPECT_EQ(y1, kT);
    EXPECT_EQ(x2 - x1, c.drawing_w);
    EXPECT_EQ(y2 - y1, c.drawing_h);
    // ... and the pane is what that drawing rectangle turns into.
    pxRotateRect(&x1, &y1, &x2, &y2);
    EXPECT_EQ(x1, kL);
    EXPECT_EQ(y1, kT);
    EXPECT_EQ(x2, kR);
    EXPECT_EQ(y2, kB);

    int x = 15, y = 30;
    pxRotate(&x, &y);
    EXPECT_EQ(x, c.sx);
    EXPECT_EQ(y, c.sy);
    pxInvRotate(&x, &y);
    EXPECT_EQ(x, 15);
    EXPECT_EQ(y, 30);
    EXPECT_EQ(pxRotAlign(225), c.align_225);

    // Every rectangle comes back as it went, whichever corners are given.
    const int rects[][4] = {{12, 25, 40, 60}, {100, 90, 11, 21}, {0, 0, 0, 0}, {-30, 5, 400, 300}};
    for (const auto& q : rects) {
      int a = q[0], b = q[1], cc = q[2], d = q[3];
      pxRotateRect(&a, &b, &cc, &d);
      EXPECT_LE(a, cc);
      EXPECT_LE(b, d);
      pxInvRotateRect(&a, &b, &cc, &d);
      EXPECT_EQ(a, std::min(q[0], q[2]));
      EXPECT_EQ(b, std::min(q[1], q[3]));
      EXPECT_EQ(cc, std::max(q[0], q[2]));
      EXPECT_EQ(d, std::max(q[1], q[3]));
    }
  }
  // No descriptor is the unit rotation.
  pxSetRotation(nullptr);
  int x = 15, y = 30;
  pxRotate(&x, &y);
  EXPECT_EQ(x, 15);
  EXPECT_EQ(y, 30);
}

TEST_F(PxRotTest, LinesMasksAndArcsLandWhereTheRotationPutsThem) {
  pxFgc(BLACK_CI);
  Use(0x100);
  // A horizontal line of the drawing is a vertical one on the screen.
  pxRotLine(15, 30, 45, 30);
  for (int y = 25; y <= 55; ++y) EXPECT_EQ(Vuk_Screen_Pixel(200, y), 0x000000) << y;
  // A 3 x 1 mask "1 1 0" centred at (60, 60): the cells (59, 60) and (60, 60)
  // go to the screen x 170, y 69 and 70 (the third stays clear).
  const unsigned char bits[] = {0xC0};
  pxRotMask(60, 60, 3, 1, bits, 1, 0);
  EXPECT_EQ(Vuk_Screen_Pixel(170, 69), 0x000000);
  EXPECT_EQ(Vuk_Screen_Pixel(170, 70), 0x000000);
  EXPECT_NE(Vuk_Screen_Pixel(170, 71), 0x000000);
  // A quarter-turned mask in the unit rotation: the row becomes a column
  // (counter-clockwise: the first cell goes below).
  Use(0);
  pxRotMask(100, 100, 3, 1, bits, 1, 0x100);
  EXPECT_EQ(Vuk_Screen_Pixel(100, 101), 0x000000);
  EXPECT_EQ(Vuk_Screen_Pixel(100, 100), 0x000000);
  EXPECT_NE(Vuk_Screen_Pixel(100, 99), 0x000000);
  // Half a circle clockwise from right of the centre to its left passes
  // below the centre (y down), not above.
  pxRotArc(300, 300, 10, 310, 300, 290, 300, -1);
  EXPECT_EQ(Vuk_Screen_Pixel(300, 310), 0x000000);
  EXPECT_NE(Vuk_Screen_Pixel(300, 290), 0x000000);
}

TEST_F(PxRotTest, AlignedTextsFollowTheirCodeAndTheRotation) {
  pxFgc(BLACK_CI);
  pxSFnt(2);
  struct Code_Case {
    int code;
    bool left_at_x, right_at_x, top_at_y, bottom_at_y, turned;
  } codes[] = {
      {201, true, false, true, false, false},  {202, false, false, true, false, false},
      {209, true, false, false, false, false}, {210, false, false, false, false, false},
      {212, false, true, false, false, false}, {225, true, false, false, true, false},
      {226, false, false, false, true, false},  {228, false, true, false, true, false},
      {1225, false, false, false, false, true}, {1228, false, false, false, false, true},
      {1249, false, false, false, false, true}, {1252, false, false, false, false, true},
  };
  int y = 40;
  for (const Code_Case& c : codes) {
    SCOPED_TRACE(c.code);
    Draw_Aligned_Text(400, y, "WXYZ", c.code);
    const Screen_Text* t = Find_Screen_Text("WXYZ");
    ASSERT_NE(t, nullptr);
    const int w = t->right - t->left, h = t->bottom - t->top;
    if (c.turned) {
      EXPECT_GT(h, w);  // reads downwards
    } else {
      EXPECT_GT(w, h);
      const int x_ref = c.left_at_x ? t->left : c.right_at_x ? t->right : (t->left + t->right) / 2;
      EXPECT_LE(std::abs(x_ref - 400), 1);
      if (c.top_at_y) {
        EXPECT_LE(std::abs(t->top - y), 2);
      }
      if (c.bottom_at_y) {
        EXPECT_LE(std::abs(t->bottom - y), 2);
      }
    }
    pxFgc(WHITE_CI);
    pxRect(300, y - 40, 500, y + 40);  // clears the text from the index
    pxFgc(BLACK_CI);
    y += 90;
  }
}

TEST_F(PxRotTest, TextBoxOfTheDrawingCoversTheTurnedText) {
  pxFgc(BLACK_CI);
  pxSFnt(2);
  for (const Mode_Case& c : kModes) {
    SCOPED_TRACE(c.name);
    Use(c.flags);
    pxRotBTxt(60, 60, 60, 60, "Lf12", -1, 226);
    const Screen_Text* t = Find_Screen_Text("Lf12");
    ASSERT_NE(t, nullptr);
    int bx1, by1, bx2, by2;
    pxRotBTxX(60, 60, 60, 60, "Lf12", -1, 226, &bx1, &by1, &bx2, &by2);
    // The box of the drawing turned onto the screen is the text's box.
    pxRotateRect(&bx1, &by1, &bx2, &by2);
    EXPECT_LE(std::abs(bx1 - t->left), 2);
    EXPECT_LE(std::abs(by1 - t->top), 2);
    EXPECT_LE(std::abs(bx2 - t->right), 2);
    EXPECT_LE(std::abs(by2 - t->bottom), 2);
    pxSetRotation(nullptr);
    pxFgc(WHITE_CI);
    pxRect(kL, kT, kR + 10, kB + 10);
    pxFgc(BLACK_CI);
  }
}

}  // namespace pxrot_test
