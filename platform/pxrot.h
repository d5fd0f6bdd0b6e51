// Rotated drawing: the system pane and the result windows draw in their own
// drawing coordinates (x along the beam's axis, y down, bands stacked
// upwards from a base line) and one rotation descriptor turns everything
// into the pane on the screen. So one drawing serves every direction of the
// axis.
//
// The descriptor holds the pane rectangle and flags:
//   0       the unit rotation (drawing = screen)
//   0x100   a quarter turn clockwise: the axis runs down the pane, the
//           bands stack to the right
//   0x200   a half turn
//   0x400   three quarter turns: the axis runs up the pane
//   0x1000  mirrored across the axis (applied before the turn)
// The frame's direction modes use 0, 0x100, 0x1200 (the axis right to left,
// the bands still upwards) and 0x1400 (the axis up the pane, the bands to
// the right). With a quarter turn the drawing rectangle is the pane turned:
// it starts at the pane's corner (left, top) and is as wide as the pane is
// high.
//
// Texts keep readable: a text turns so that the drawing's "up" stays its
// up, and a mirrored rotation exchanges left and right alignment.
//
// Alignment codes: the text flags of pxBTxt (0x01 left, 0x02 centre, 0x04
// right; 0x08 top, 0x10 middle, 0x20 bottom; 0x100/0x200/0x400 turned by
// 90/180/270 degrees counter-clockwise); the bits 0xC0 are the desktop's
// (a text at a point) and change nothing here. The codes that occur:
//   201  left, top            (text starts at the point, hangs below it)
//   202  centre, top
//   209  left, middle
//   210  centre, middle
//   212  right, middle
//   225  left, bottom         (text starts at the point, stands on it)
//   226  centre, bottom
//   228  right, bottom
//   1225 left, top, turned 270 degrees (reads downwards)
//   1228 right, top, turned 270 degrees
//   1249 left, bottom, turned 270 degrees
//   1252 right, bottom, turned 270 degrees
//
//   Px_Rotation, PX_UNIT_ROTATION, pxSetRotation, pxQRotation
//   pxRotate, pxInvRotate, pxRotAlign, pxRotateRect, pxInvRotateRect
//   pxRotLine, pxRotRect, pxRotFill, pxRotArc, pxRotMask, pxRotAlignMask
//   pxRotBTxt, pxRotBTxX, Draw_Aligned_Text, pxRotTextAlign, Draw_Aligned_Float
#pragma once

struct Px_Rotation {
  int flags;
  int left, top, right, bottom;  // the pane
};

inline constexpr Px_Rotation PX_UNIT_ROTATION = {0, 0, 0, 0, 0};

// Makes the descriptor current (null: the unit rotation).
void pxSetRotation(const Px_Rotation* rotation);
void pxQRotation(Px_Rotation* rotation);

// A point of the drawing to the screen and back.
void pxRotate(int* x, int* y);
void pxInvRotate(int* x, int* y);
// The alignment code a text drawn at a rotated point needs.
int pxRotAlign(int code);
// A rectangle of the drawing to its screen rectangle (corners ordered:
// x1 <= x2, y1 <= y2), and back; each undoes the other.
void pxRotateRect(int* x1, int* y1, int* x2, int* y2);
void pxInvRotateRect(int* x1, int* y1, int* x2, int* y2);

// Drawing primitives in drawing coordinates (current colour and clip).
void pxRotLine(int x1, int y1, int x2, int y2);
void pxRotRect(int x1, int y1, int x2, int y2);
void pxRotFill(int n, const int* x, const int* y);
// The arc of the circle around (cx, cy) with radius r from the direction of
// (sx, sy) to that of (ex, ey): counter-clockwise as seen for direction > 0,
// clockwise otherwise.
void pxRotArc(int cx, int cy, int r, int sx, int sy, int ex, int ey, int direction);
// A w x h 1-bit mask (rows of bytes_per_row bytes, highest bit leftmost)
// centred at (x, y), first turned by the orientation's bits 0x100, 0x200,
// 0x400 (counter-clockwise quarter turns).
void pxRotMask(int x, int y, int w, int h, const unsigned char* bits, int bytes_per_row, int orientation);
// The mask placed at the point as a text with the alignment code would be.
void pxRotAlignMask(int x, int y, int w, int h, const unsigned char* bits, int bytes_per_row, int code);

// pxBTxt in drawing coordinates.
void pxRotBTxt(int x1, int y1, int x2, int y2, const char* text, int length, int flags);
// The rectangle of the drawing that pxRotBTxt's text covers.
void pxRotBTxX(int x1, int y1, int x2, int y2, const char* text, int length, int flags, int* bx1, int* by1,
               int* bx2, int* by2);

// The text at the screen point by one of the alignment codes above.
void Draw_Aligned_Text(int x, int y, const char* text, int code);
// pxRotAlign under the name the bar diagrams use; mode is the caller's.
int pxRotTextAlign(int code, int mode);
// A number in a filled box at the screen point: the value with at least
// min_decimals and at most max_decimals decimals (trailing zeros beyond
// the minimum dropped), on the background colour in the text colour, placed
// by the alignment code. flags and font are the caller's (864, 8).
void Draw_Aligned_Float(int x, int y, double value, int flags, int font, int min_decimals, int max_decimals,
                        int background, int colour, int code);
