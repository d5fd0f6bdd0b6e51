/*
 * Draws texts, arrows, axis crosses and dimension lines at model points, and runs a popup in which
 * the user picks one of several pictures. Model points go through the shared drawing transform,
 * which the caller must have set; texts and their small offsets are then placed in pixels. A font
 * is taken with Pop_RFont and given back with Push_RFont, in that order. The popup is laid out
 * first, then zoomed open, built as a property sheet and waited for. Where the mouse stood at the
 * end is kept for each form in g_drawtext until the registered reset clears it.
 */
#include "itools/drawtext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "itools/drawing.h"
#include "itools/geo2d.h"
#include "itools/ombu.h"
#include "itools/rounding.h"
#include "itools/screen.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/vukstate.h"

namespace {

// Lies above the low 16 bits of the font argument. Draw_Model_Text_Right and Text_Width_With_Font
// strip it before they choose the font and allow 2 more pixels of width for it.
constexpr int kBoldFlag = 0x10000;

// Mouse position at the end of the last popup, counted from the popup's top left corner; dx and dy
// mean nothing until known is set.
struct Popup_Cursor {
  bool known = false;
  int dx = 0, dy = 0;
};

struct Drawtext_State {
  Popup_Cursor cursor[2];  // row form, column form
  void Reset() { *this = Drawtext_State{}; }
};
Drawtext_State g_drawtext;
// The registration happens while the statics are initialised. The constant itself is only named in
// Draw_Model_Arrow, so that it counts as used.
const int kDrawtextRegistered = Register_State_Reset([] { g_drawtext.Reset(); });

// The model point as a pixel.
void Drawtext_To_Pixel(double x, double y, int* px, int* py) {
  // x and y are copies, so the transform in place leaves the caller's values alone.
  Transform_To_Drawing(&x, &y);
  *px = Drawing_Pixel(x);
  *py = Drawing_Pixel(y);
}

// The text must not be null; the callers check that first.
int Length(const char* text) { return static_cast<int>(std::strlen(text)); }

// Width of the scalable text in the current height, measured unturned.
double Scalable_Width(const char* text) {
  // The height must be set beforehand. The extent is that of the upright box, which equals the
  // text's width only when the text is not turned; the orientation stays at 0 afterwards, so a
  // caller that draws turned text sets it again.
  if (!text) return 0.0;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  pxOrnt(0.0, 0.0);
  pxQGTX(text, Length(text), &x1, &y1, &x2, &y2);
  return x2 - x1;
}


// A text at a pixel point in the font, given back afterwards.
void Text_At_Pixel(int x, int y, const char* text, int font) {
  Pop_RFont(font);
  pxText(x, y, text, Length(text));
  Push_RFont();
}

}  // namespace

// Splits a length in metres into the main text and a raised 5 for half a centimetre. Below one
// metre the main text is in centimetres, from there on in metres with two decimals: 0.365 gives 36
// and a raised 5, 2.348 gives 2.35 and an empty raised text.
bool Dimension_Length_Texts(double distance, std::string* main, std::string* raised) {
  const double length = Round_Value(distance, 3);
  // Written as a negation so that NaN is turned away too; both texts then stay as they were.
  if (!(length >= 0.01)) return false;
  const double c = 100.0 * length;
  // 100 · 0.29 comes out just below 29 in binary and would be cut to 28; the 0.0001 lifts such
  // products over the whole number. The fraction f may then be a hair below zero, which the
  // rounding to two decimals removes.
  double m = std::trunc(c + 0.0001);
  const double f = c - m;  // the fraction of a centimetre
  const double f2 = Round_Value(f, 2);
  // A length in whole millimetres leaves tenths here: 0.3 to 0.7 count as the half, while 0.8 and
  // 0.9 go up and 0.1 and 0.2 are dropped. The limit of 0.74999 keeps 0.75 out even when it is
  // stored slightly too small.
  const bool half = f2 >= 0.25 && f2 < 0.74999;
  char text[64];
  if (length < 1.0) {
    if (half) {
      std::snprintf(text, sizeof text, "%d", static_cast<int>(m));
    } else {
      // The format does the rounding here: 36.8 prints as 37 and 36.2 as 36. With the half shown
      // as a raised 5, the branch above must cut instead.
      std::snprintf(text, sizeof text, "%.0f", c);
    }
  } else {
    if (Round_Value(f - 0.75, 2) >= 0.0) m += 1.0;
    std::snprintf(text, sizeof text, "%.2f", 0.01 * m);
  }
  *main = text;
  *raised = half ? "5" : "";
  return true;
}

// Turns the segment into a frame where it lies along the first axis, sets the two rear corners of
// the head there, and turns them back. For (0, 0) to (100, 0) with a head of 10 by 8, the corners
// are (90, -4) and (90, 4).
void Draw_Model_Arrow(double x1, double y1, double x2, double y2, double head_length,
                      double head_width, int filled) {
  (void)kDrawtextRegistered;
  const double d = std::hypot(x2 - x1, y2 - y1);
  // The head is never longer than the line nor wider than it is long: on a line of length 5, a
  // head of 10 by 8 shrinks to 5 by 5.
  const double L = std::min(head_length, d);
  const double W = std::min(head_width, L);
  const double t = Segment_Angle(x1, y1, x2, y2);
  // Entries 2 and 3 start as copies of the tip and become the rear corners.
  double px[4] = {x1, x2, x2, x2};
  double py[4] = {y1, y2, y2, y2};
  Transform_Points_To_Local(px, py, 4, 0.0, 0.0, t, 1.0);
  px[2] -= L;
  py[2] -= W / 2.0;
  px[3] -= L;
  py[3] += W / 2.0;
  // Turning by -t undoes the first call, because both turn about the same origin (0, 0).
  Transform_Points_To_Local(px, py, 4, 0.0, 0.0, -t, 1.0);
  Draw_Model_Line(x1, y1, x2, y2);
  // Only the value 1 fills the head; any other draws it as two strokes in the current line width
  // and style.
  if (filled == 1) {
    int* ix = static_cast<int*>(Tool_Realloc(nullptr, static_cast<long>(sizeof(int)) * 3, 0));
    int* iy = static_cast<int*>(Tool_Realloc(nullptr, static_cast<long>(sizeof(int)) * 3, 0));
    Drawtext_To_Pixel(x2, y2, &ix[0], &iy[0]);
    Drawtext_To_Pixel(px[2], py[2], &ix[1], &iy[1]);
    Drawtext_To_Pixel(px[3], py[3], &ix[2], &iy[2]);
    pxFill(3, ix, iy);
    Tool_Free(&ix);
    Tool_Free(&iy);
  } else {
    Draw_Model_Line(px[2], py[2], x2, y2);
    Draw_Model_Line(px[3], py[3], x2, y2);
  }
}

void Draw_Axis_Cross(double x, double y, const char* label_x, const char* label_y, double lx,
                     double ly, double angle, double scale) {
  if (scale == 0.0) return;
  // Ten pixels in model units, at 40 pixels per unit 0.25; lx and ly are pixel lengths as well and
  // are divided in the same way.
  const double h = 10.0 / scale;
  double px[2] = {0.0, lx / scale};
  double py[2] = {0.0, ly / scale};
  Transform_Points_To_Global(px, py, 2, x, y, angle, 1.0);
  const double X0 = px[0], Y0 = py[0], X1 = px[1], Y1 = py[1];
  Draw_Model_Arrow(X0, Y0, X1, Y0, h, 0.8 * h, 1);
  Draw_Model_Arrow(X0, Y0, X0, Y1, h, 0.8 * h, 1);
  int tx, ty;
  if (label_y) {
    Drawtext_To_Pixel(X0 + 0.6 * h, Y1, &tx, &ty);
    Text_At_Pixel(tx, ty, label_y, 0x1000);
  }
  if (label_x) {
    Drawtext_To_Pixel(X1, Y0 - 0.6 * h, &tx, &ty);
    Text_At_Pixel(tx, ty, label_x, 0x1000);
  }
}

// mode tells which coordinates arrive as pixel distances from the screen's origin: the two y in
// mode 0, the two x in mode 1, none otherwise. The points are worked out in a frame along the
// segment, where overshoot and offset are plain additions, and then turned back together.
void Draw_Dimension_Line(int mode, double x1, double y1, double x2, double y2, const char* main,
                         const char* raised, double offset) {
  // Both scales are divisors below, so with either at zero nothing is drawn.
  const double sx = Get_Drawing_Scale_X(), sy = Get_Drawing_Scale_Y();
  if (sx == 0.0 || sy == 0.0) return;
  // Step 1: widths of the two texts in their heights.
  pxExpF(0.7);
  pxSpac(0.1);
  // The heights 12.0 and 8.4 must match those set again before the texts are drawn, or the raised
  // text loses its place beside the main one.
  pxChH(12.0);
  double text_width = Scalable_Width(main);
  pxChH(8.4);
  text_width += Scalable_Width(raised);
  // Step 2: pixel distances from the origin into model units. The
  // transform's angle is 0 wherever these modes are used; under a turned
  // transform the distance is taken along the model axis all the same.
  double ox = 0.0, oy = 0.0;
  Transform_From_Drawing(&ox, &oy);
  if (mode == 0) {
    y1 = oy + y1 / sy;
    y2 = oy + y2 / sy;
  } else if (mode == 1) {
    x1 = ox + x1 / sx;
    x2 = ox + x2 / sx;
  }
  // Steps 3 to 5: the points in the frame of the segment.
  const double t = Segment_Angle(x1, y1, x2, y2);
  double u[2] = {x1, x2}, w[2] = {y1, y2};
  Transform_Points_To_Local(u, w, 2, 0.0, 0.0, t, 1.0);
  // Pixel sizes are divided by the scale's absolute value, so a negative y scale does not turn
  // them round: an offset of 20 at -40 gives 0.5.
  const double e = 5.0 / std::fabs(sx);
  const double D = offset / std::fabs(sy);
  // Keeps the overshoot pointing outwards when the second end has the smaller coordinate in the
  // frame.
  const double s = u[1] - u[0] >= 0.0 ? 1.0 : -1.0;
  const double k = s * e;
  const double tm_u = (u[0] + u[1]) / 2.0, tm_w = w[0] + 10.0 / std::fabs(sy);
  // Da, Db, E1, F1, E2, F2, Tm, Tr.
  double pu[8] = {u[0] - k, u[1] + k, u[0], u[0],
                  u[1],     u[1],     tm_u, tm_u - s * (text_width / 2.0) / std::fabs(sx)};
  // Points 0 and 1 are the dimension line, 5 pixels longer at each end. Points 2 to 5 are the two
  // cross strokes, from 5 pixels on one side to the offset on the other. Points 6 and 7 carry the
  // texts, the raised one moved along the line by half the summed text widths.
  double pw[8] = {w[0], w[1], w[0] - e, w[0] + D, w[1] - e, w[1] + D, tm_w, tm_w + s * D / 2.0};
  // Step 6: back into the model and onto the screen.
  Transform_Points_To_Local(pu, pw, 8, 0.0, 0.0, -t, 1.0);
  int X[8], Y[8];
  for (int i = 0; i < 8; ++i) Drawtext_To_Pixel(pu[i], pw[i], &X[i], &Y[i]);
  pxLine(X[0], Y[0], X[1], Y[1]);
  pxLine(X[2], Y[2], X[3], Y[3]);
  pxLine(X[4], Y[4], X[5], Y[5]);
  // Step 7: the texts along the line.
  pxOrnt(std::numbers::pi - t, 0.0);
  pxChH(12.0);
  if (main && *main) pxGBTt(X[6], Y[6], X[6], Y[6], main, Length(main), 210);
  pxChH(8.4);
  if (raised && *raised) pxGBTt(X[7], Y[7], X[7], Y[7], raised, Length(raised), 210);
}

void Draw_Length_Dimension(int mode, double x1, double y1, double x2, double y2, double offset) {
  std::string main, raised;
  // The length is taken from the coordinates as passed, so in modes 0 and 1 it is a model length
  // only if the two pixel distances are equal. Below 0.01 the whole dimension is left out, lines
  // included.
  if (!Dimension_Length_Texts(std::hypot(x2 - x1, y2 - y1), &main, &raised)) return;
  Draw_Dimension_Line(mode, x1, y1, x2, y2, main.c_str(), raised.c_str(), offset);
}

void Draw_Model_Text(double x, double y, const char* text, int font) {
  Draw_Model_Text_Bold_Option(x, y, text, font, 0);
}

void Draw_Model_Text_Bold_Option(double x, double y, const char* text, int font, int bold) {
  if (!text) return;
  int X, Y;
  Drawtext_To_Pixel(x, y, &X, &Y);
  Pop_RFont(font);
  pxText(X, Y, text, Length(text));
  // Bold is the same text printed again one pixel to the right.
  if (bold) pxText(X + 1, Y, text, Length(text));
  Push_RFont();
}

void Draw_Model_Text_Bold(double x, double y, const char* text, int font) {
  Draw_Model_Text_Bold_Option(x, y, text, font, 1);
}

void Draw_Model_Text_Right(double x, double y, const char* text, int font) {
  if (!text) return;
  int X, Y;
  Drawtext_To_Pixel(x, y, &X, &Y);
  const int f = (font & kBoldFlag) ? 2 : 0;
  Pop_RFont(font & ~kBoldFlag);
  // Measured after the font is chosen, since the width depends on it. A text 40 pixels wide starts
  // at X - 38, or at X - 40 with the bold flag.
  const int w = Text_Width_Pixels(text);
  pxText(X - (w + f - 2), Y, text, Length(text));
  Push_RFont();
}

void Draw_Model_Text_Boxed(double x, double y, const char* text, int font, int vertical,
                           int horizontal) {
  if (!text) return;
  const int base = vertical == 0 ? 200 : vertical == 4 ? 208 : 224;
  // The two alignments add up to one code: vertical 0 with horizontal 1 gives 204, vertical 4 with
  // horizontal 4 gives 210, and values not named here give 225.
  const int code = base + (horizontal == 1 ? 4 : horizontal == 4 ? 2 : 1);
  int X, Y;
  Drawtext_To_Pixel(x, y, &X, &Y);
  Pop_RFont(font);
  pxBTxt(X - 5, Y - 5, X + 5, Y + 5, text, Length(text), code);
  Push_RFont();
}

void Draw_Text_In_Colour(int x, int y, const char* text, int font, int colour) {
  if (!text) return;
  int saved = 0;
  pxQFgc(&saved);
  Pop_RFont(font);
  pxFgc(colour);
  pxText(x, y, text, Length(text));
  Push_RFont();
  pxFgc(saved);
}

void Draw_State_Text(int x, int y, const char* text, int font, int state) {
  const int colour = state == -1 ? -6 : state == 0 ? -1 : -9;
  Draw_Text_In_Colour(x, y, text, font, colour);
}

// Allows 8 pixels for each of the n characters, and n may be fractional: x = 100 and n = 2.5 end
// at 120. The colour stays set afterwards; Clear_Field_Background is the form that gives it back.
void Draw_Field_Background(int x, int y, double n, int colour) {
  pxFgc(colour);
  pxRect(x - 1, y + 3, Drawing_Pixel(std::trunc(x + 8.0 * n)), y - 10);
}

void Clear_Field_Background(int x, int y, double n) {
  int saved = 0;
  pxQFgc(&saved);
  Draw_Field_Background(x, y, n, GetVUKColor(-1));
  pxFgc(saved);
}

int Text_Width_With_Font(const char* text, int font) {
  return Text_Width_In_Font(text, font & ~kBoldFlag) + ((font & kBoldFlag) ? 5 : 3);
}

// Moves an outline from the first rectangle to the second in seven steps. Each step draws the same
// four lines twice, and only the first drawing is flushed and held. Colour and pxSBop are put back
// at the end so that later drawing is not affected.
void Animate_Popup_Zoom(int x1, int y1, int x2, int y2, int X1, int Y1, int X2, int Y2) {
  int saved = 0;
  pxQFgc(&saved);
  pxFgc(1);
  pxSBop(3);
  for (int k = 0; k <= 6; ++k) {
    // Runs from 0 to 1, so the last step is exactly the target: from 100 to 40, step 3 gives 70
    // and step 6 gives 40.
    const float f = 0.16666667f * static_cast<float>(k);
    const int a = static_cast<int>(static_cast<float>(x1) + static_cast<float>(X1 - x1) * f);
    const int b = static_cast<int>(static_cast<float>(y1) + static_cast<float>(Y1 - y1) * f);
    const int c = static_cast<int>(static_cast<float>(x2) + static_cast<float>(X2 - x2) * f);
    const int d = static_cast<int>(static_cast<float>(y2) + static_cast<float>(Y2 - y2) * f);
    for (int pass = 0; pass < 2; ++pass) {
      pxLine(a, b, c, b);
      pxLine(c, b, c, d);
      pxLine(c, d, a, d);
      pxLine(a, d, a, b);
      if (pass == 0) {
        pxFlsh();
        VUKSleep(10);
      }
    }
  }
  pxFgc(saved);
  pxSBop(0);
}

int Init_Blank_Button_Face(Button_Face* face, int width, int height) {
  if (!face) return 0;
  face->width = std::max(width, 0);
  face->height = std::max(height, 0);
  face->flags = 0;
  // A row of bits for every one of its rows: whoever paints the face reads
  // all of them.
  const long bytes = static_cast<long>((face->width + 7) / 8) * face->height;
  // The face owns this block and the caller releases it with Tool_Free. Rows are padded to whole
  // bytes: 20 x 10 pixels take 3 · 10 = 30 bytes. An empty face has null bits.
  face->bits = bytes > 0 ? static_cast<unsigned char*>(Tool_Realloc(nullptr, bytes, 1)) : nullptr;
  return 0;
}

// Positions are counted from the popup's own top left corner, so the result holds wherever the
// popup is finally placed.
Picture_Popup_Layout Layout_Picture_Popup(const Picture_Popup& p, int column_form) {
  Picture_Popup_Layout l;
  const int n = std::max(p.n, 0);
  const int bw = p.button_width, bh = p.button_height;
  Pop_RFont(0);
  const int fh = RFONT_HEIGHT;
  const int title = Text_Width_Pixels(p.title);
  if (!column_form) {
    // Eight pixels of margin on both sides less the gap after the last button make the 11: three
    // buttons of 40 need 3 · 45 + 11 = 146. A title 200 wide makes the popup 216 wide, and the row
    // then starts at 8 + 35 = 43.
    const int row = n * (bw + 5) + 11;
    l.width = std::max(row, title + 16);
    l.height = fh + bh + 20;
    l.buttons_x = 8 + (l.width - row) / 2;
    l.buttons_y = fh + 12;
    l.step_x = bw + 5;
  } else {
    l.width = std::max(bw + 16, title + 16);
    for (int i = 0; i < n && p.hints; ++i) {
      // Margin 8, the hint, a gap of 5, the button and margin 8: the fixed parts add up to 21.
      l.width = std::max(l.width, Text_Width_Pixels(p.hints[i]) + bw + 21);
    }
    l.height = fh + n * (bh + 5) + 15;
    l.buttons_x = l.width - 8 - bw;
    l.buttons_y = fh + 12;
    l.step_y = bh + 5;
  }
  Push_RFont();
  const Popup_Cursor& c = g_drawtext.cursor[column_form ? 1 : 0];
  if (c.known) {
    l.cursor_x = c.dx;
    l.cursor_y = c.dy;
  } else if (!column_form) {
    l.cursor_x = l.buttons_x + bw / 2;
    l.cursor_y = l.buttons_y + bh / 2;
  } else {
    l.cursor_x = bw / 2 + 8;
    l.cursor_y = l.buttons_y + bh / 2;
  }
  return l;
}

void Remember_Picture_Popup_Cursor(int column_form, int dx, int dy) {
  Popup_Cursor& c = g_drawtext.cursor[column_form ? 1 : 0];
  c.known = true;
  c.dx = dx;
  c.dy = dy;
}

// With five pictures, 6 becomes -1 while 3 stays 3.
int Picture_Popup_Result(int id, int n) { return id == n + 1 ? -1 : id; }

namespace {

// One id for the escape area, a click outside and the break button; it must stay clear of the
// picture ids 1 to n.
constexpr int kPopupLeave = 99;
// A sheet button is its face with 12 x 10 pixels of frame around it; the
// face is that much smaller so that every button takes its place in the
// layout and the picture covers the buttons.
constexpr int kButtonFrameX = 12;
constexpr int kButtonFrameY = 10;

int Choose_Picture(const Picture_Popup& p, int column_form) {
  const int n = std::max(p.n, 0);
  const Picture_Popup_Layout l = Layout_Picture_Popup(p, column_form);
  Button_Face face;
  Init_Blank_Button_Face(&face, std::max(1, p.button_width - kButtonFrameX),
                         std::max(1, p.button_height - kButtonFrameY));
  // The raster only borrows face.bits, so the block is released after the sheet is undefined. The
  // bytes per row must follow the same rounding as in Init_Blank_Button_Face.
  const PS_Raster raster = {face.width, face.height, (face.width + 7) / 8, face.bits, nullptr};
  Pop_RFont(0);
  const int font_height = RFONT_HEIGHT;
  Push_RFont();

  int x1 = p.x, y1 = p.y, x2 = p.x + l.width, y2 = p.y + l.height;
  // The corners are passed by address and may come back changed, so everything after this counts
  // from x1 and y1, not from p.x and p.y.
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  Animate_Popup_Zoom(p.start_x, p.start_y, p.start_x + l.width / 2, p.start_y + l.height / 2, x1,
                     y1, x2, y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, "", n + 1, 1);
  if (p.title) {
    Draw_Text_In_Colour(x1 + 8, y1 + font_height + 5, p.title, 0, BLACK_CI);
    Draw_Text_In_Colour(x1 + 9, y1 + font_height + 5, p.title, 0, BLACK_CI);
  }
  std::vector<int> buttons;
  for (int i = 0; i < n; ++i) {
    const int bx = x1 + l.buttons_x + i * l.step_x;
    const int by = y1 + l.buttons_y + i * l.step_y;
    const char* hint = p.hints ? p.hints[i] : nullptr;
    if (column_form && hint) {
      Draw_Text_In_Colour(x1 + 8, by + (p.button_height + font_height) / 2 - 2, hint, 0,
                          BLACK_CI);
    }
    const int button = Add_Single_Button_to_PS(bx, by, i + 1, 1, 0, &raster, 0);
    Change_Action_State_PS(button, 0);
    Reset_Button_Frame(button);
    if (hint) Set_Comment_to_Button_PS(button, hint);
    buttons.push_back(button);
  }
  if (n > 0 && p.picture) {
    // The picture spans from the first button's corner to the far corner of the last, gaps
    // included.
    const int last_x = x1 + l.buttons_x + (n - 1) * l.step_x + p.button_width - 1;
    const int last_y = y1 + l.buttons_y + (n - 1) * l.step_y + p.button_height - 1;
    pxDrawTransparentDIB(p.picture, x1 + l.buttons_x, y1 + l.buttons_y, last_x, last_y, 201, 0,
                         192, 192, 192);
  }
  // A loop of its own, because the picture must already lie over all the buttons.
  for (int button : buttons) Snap_Colored_Layout_of_Single_Button(button);
  Add_Escape_Area_to_PS(x1, y1, x2, y2, 1, kPopupLeave);
  Set_ClickOutsideEvent_to_PS(kPopupLeave);
  Set_Windows_Break_Button(kPopupLeave);  // Escape leaves the popup
  Activate_Prop_Sheet();
  msStCu(x1 + l.cursor_x, y1 + l.cursor_y);

  const int id = Edit_Prop_Sheet();
  int mx = 0, my = 0;
  msStat(&mx, &my);
  // Stored relative to the corner, so the next popup of this form puts the mouse at the same place
  // inside it even if it opens elsewhere.
  Remember_Picture_Popup_Cursor(column_form, mx - x1, my - y1);
  Undefine_Prop_Sheet();
  Tool_Free(&face.bits);
  return Picture_Popup_Result(id, n);
}

}  // namespace

int Choose_Picture_Row(Picture_Popup popup) { return Choose_Picture(popup, 0); }

int Choose_Picture_Column(Picture_Popup popup) { return Choose_Picture(popup, 1); }
