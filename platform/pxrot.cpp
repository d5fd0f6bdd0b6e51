/*
 * Turns and mirrors drawing coordinates into the screen coordinates of a pane, and draws lines,
 * rectangles, polygons, arcs, masks and text through that mapping. One current rotation, g_rot, is
 * shared state: pxSetRotation replaces it, and the mapping calls derive a fresh Rot_Geometry from
 * it, so it must be set before the drawing it should affect. The pxRot drawing calls record their
 * unrotated arguments, map the points and hand the result to the plain canvas calls. Text also
 * needs its alignment code translated, which pxRotAlign does. Draw_Aligned_Text and
 * Draw_Aligned_Float apply no rotation and take their point as it is.
 */
#include "platform/pxrot.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/canvas.h"
#include "platform/canvas_internal.h"
#include "platform/vukstate.h"

namespace {

struct Rotation_State {
  Px_Rotation current = PX_UNIT_ROTATION;
  void Reset() { *this = Rotation_State{}; }
};
Rotation_State g_rot;
// Registration happens during static initialisation. g_rot is defined above it, so it is already
// constructed when the lambda can first refer to it.
const int kRotRegistered = Register_State_Reset([] { g_rot.Reset(); });

// The rotation in a form the mappings use: quarter turns k, mirror m, the
// pane corner (L, T) and the drawing rectangle's size.
struct Rot_Geometry {
  int k = 0;
  bool m = false;
  int L = 0, T = 0, Dw = 0, Dh = 0;
};

// Corners may come in either order, since the smaller ones become L and T. If several turn bits
// are set, 0x100 wins over 0x200, and that over 0x400. For odd turns the drawing's width runs
// along the pane's height: a pane from (0, 0) to (100, 50) with 0x100 gives Dw = 50 and Dh = 100.
Rot_Geometry Rot_Of(const Px_Rotation& r) {
  Rot_Geometry g;
  g.k = (r.flags & 0x100) ? 1 : (r.flags & 0x200) ? 2 : (r.flags & 0x400) ? 3 : 0;
  g.m = (r.flags & 0x1000) != 0;
  g.L = std::min(r.left, r.right);
  g.T = std::min(r.top, r.bottom);
  const int W = std::abs(r.right - r.left), H = std::abs(r.bottom - r.top);
  g.Dw = (g.k & 1) ? H : W;
  g.Dh = (g.k & 1) ? W : H;
  return g;
}

// Mirrors top to bottom first, then turns clockwise as seen by k quarters. With the pane (0, 0) to
// (100, 50) and k = 1, the point (10, 20) becomes x = 100 - 20 = 80, y = 10. Both ends of the
// range map onto each other, so whole pixels stay whole pixels. Rot_Backward must stay its exact
// inverse.
void Rot_Forward(const Rot_Geometry& g, int* x, int* y) {
  const int u = *x;
  const int v = g.m ? 2 * g.T + g.Dh - *y : *y;
  switch (g.k) {
    case 1: *x = g.L + g.T + g.Dh - v; *y = g.T + u - g.L; break;
    case 2: *x = 2 * g.L + g.Dw - u; *y = 2 * g.T + g.Dh - v; break;
    case 3: *x = g.L + v - g.T; *y = g.T + g.L + g.Dw - u; break;
    default: *x = u; *y = v; break;
  }
}

// Undoes the steps in reverse order: the turn first, the mirror last.
void Rot_Backward(const Rot_Geometry& g, int* x, int* y) {
  int u, v;
  switch (g.k) {
    case 1: v = g.L + g.T + g.Dh - *x; u = *y - g.T + g.L; break;
    case 2: u = 2 * g.L + g.Dw - *x; v = 2 * g.T + g.Dh - *y; break;
    case 3: v = *x - g.L + g.T; u = g.T + g.L + g.Dw - *y; break;
    default: u = *x; v = *y; break;
  }
  *x = u;
  *y = g.m ? 2 * g.T + g.Dh - v : v;
}

// Counter-clockwise quarter turns a text needs so that the drawing's up
// stays its up.
int Text_Turn(const Rot_Geometry& g) {
  // Follows the drawing's up vector, (0, -1) with y down, or (0, 1) when mirrored, through k
  // clockwise turns. For k = 1 unmirrored it ends as (1, 0), pointing right, which a text reaches
  // by 3 counter-clockwise turns.
  int dx = 0, dy = g.m ? 1 : -1;
  for (int i = 0; i < g.k; ++i) {
    const int t = dx;
    dx = -dy;
    dy = t;
  }
  if (dy < 0) return 0;
  if (dx < 0) return 1;
  if (dy > 0) return 2;
  return 3;
}

int Turn_Of_Code(int code) { return (code & 0x100) ? 1 : (code & 0x200) ? 2 : (code & 0x400) ? 3 : 0; }

// Replaces the turn bits and keeps the alignment bits. The turn is taken modulo 4, so callers may
// pass a plain sum: 1 + 3 = 4 leaves no turn bit set.
int With_Turn(int code, int turn) {
  static constexpr int kTurnBits[4] = {0, 0x100, 0x200, 0x400};
  return (code & ~0x700) | kTurnBits[turn & 3];
}

// An offset turned counter-clockwise (as seen) by quarter turns.
void Turn_Offset(int turns, int* dx, int* dy) {
  // One step maps (1, 0) to (0, -1): right becomes up, because screen y grows downwards.
  for (int i = 0; i < (turns & 3); ++i) {
    const int t = *dx;
    *dx = *dy;
    *dy = -t;
  }
}

// The leftmost cell is the highest bit of its byte; column 10 is bit 5 of the row's second byte.
bool Mask_Bit(const unsigned char* bits, int bytes_per_row, int col, int row) {
  return (bits[row * bytes_per_row + col / 8] >> (7 - col % 8)) & 1;
}

// Draws the mask whose cell (0, 0) lies at the drawing point (x0, y0),
// turned by the turns about (cx, cy), every cell through the rotation.
void Draw_Mask_Cells(int x0, int y0, int cx, int cy, int w, int h, const unsigned char* bits, int bytes_per_row,
                     int turns) {
  // Null or empty masks draw nothing. The size of bits is not known here, so the caller must
  // supply h rows of bytes_per_row bytes, each row wide enough for w cells.
  if (!bits || w <= 0 || h <= 0 || bytes_per_row <= 0) return;
  const Rot_Geometry g = Rot_Of(g_rot.current);
  struct Cell {
    int x, y;
  };
  std::vector<Cell> cells;
  int xmin = 1 << 30, ymin = 1 << 30, xmax = -(1 << 30), ymax = -(1 << 30);
  for (int row = 0; row < h; ++row) {
    for (int col = 0; col < w; ++col) {
      if (!Mask_Bit(bits, bytes_per_row, col, row)) continue;
      int dx = x0 + col - cx, dy = y0 + row - cy;
      // The mask's own turn happens in drawing coordinates, before the rotation; after a mirror
      // the same turn would go the other way round.
      Turn_Offset(turns, &dx, &dy);
      int x = cx + dx, y = cy + dy;
      Rot_Forward(g, &x, &y);
      cells.push_back({x, y});
      xmin = std::min(xmin, x);
      ymin = std::min(ymin, y);
      xmax = std::max(xmax, x);
      ymax = std::max(ymax, y);
    }
  }
  // With no set cell the bounds still hold their start values, and the size computed from them
  // would be meaningless.
  if (cells.empty()) return;
  const int out_w = xmax - xmin + 1, out_h = ymax - ymin + 1;
  const int out_bpr = (out_w + 7) / 8;
  // Repacks the set cells into a new mask just large enough for their bounding box, in the bit
  // order Mask_Bit reads. A fully set 3 by 2 mask under one quarter turn comes out 2 wide and 3
  // high, with one byte per row.
  std::vector<unsigned char> out(static_cast<size_t>(out_bpr) * out_h, 0);
  for (const Cell& c : cells) {
    const int col = c.x - xmin, row = c.y - ymin;
    out[static_cast<size_t>(row) * out_bpr + col / 8] |= static_cast<unsigned char>(0x80 >> (col % 8));
  }
  pxMask(xmin, ymin, xmax, ymax, out.data(), out_bpr);
}

// Where pxBTxt puts a w-wide text (ascent a, descent d) against the box,
// as the offset (u, v) of its base point from the box's reference point.
void Text_Anchor(int x1, int y1, int x2, int y2, int flags, int w, int a, int d, int* px, int* py, int* u,
                 int* v) {
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  // Left wins over right if both bits are set, and neither bit means centred.
  if (flags & 0x01) {
    *px = left;
    *u = 0;
  } else if (flags & 0x04) {
    *px = right;
    *u = -w;
  } else {
    *px = (left + right) / 2;
    *u = -w / 2;
  }
  // The base point lies on the baseline, so the vertical offsets use ascent and descent. Centred
  // with a = 12 and d = 4, v is 4 and the text spans -8 to 8 around the middle.
  if (flags & 0x08) {
    *py = top;
    *v = a;
  } else if (flags & 0x20) {
    *py = bottom;
    *v = -d;
  } else {
    *py = (top + bottom) / 2;
    *v = (a - d) / 2;
  }
}

}  // namespace

void pxSetRotation(const Px_Rotation* rotation) {
  (void)kRotRegistered;
  // Null restores the unit rotation. The record below is taken from the stored state, so it shows
  // the values now in force.
  g_rot.current = rotation ? *rotation : PX_UNIT_ROTATION;
  const Px_Rotation& r = g_rot.current;
  canvas_internal::Record("pxSetRotation", {double(r.flags), double(r.left), double(r.top), double(r.right),
                                            double(r.bottom)});
}

void pxQRotation(Px_Rotation* rotation) {
  if (rotation) *rotation = g_rot.current;
}

void pxRotate(int* x, int* y) { Rot_Forward(Rot_Of(g_rot.current), x, y); }
void pxInvRotate(int* x, int* y) { Rot_Backward(Rot_Of(g_rot.current), x, y); }

int pxRotAlign(int code) {
  const Rot_Geometry g = Rot_Of(g_rot.current);
  int out = With_Turn(code, Turn_Of_Code(code) + Text_Turn(g));
  // A mirrored drawing keeps its left and right while the text is turned to follow the up
  // direction, so the text would run to the wrong side of its point. Swapping left and right
  // corrects this: mirrored without a turn, 0x01 first becomes 0x201 and then 0x204. Codes with
  // neither bit or both stay as they are.
  if (g.m) {
    const int h = out & 0x05;
    if (h == 0x01 || h == 0x04) out = (out & ~0x05) | (h ^ 0x05);
  }
  return out;
}

// Two opposite corners are enough for quarter turns, but they can change places, hence the
// sorting. In a pane (0, 0) to (100, 50) with 0x100, the rectangle (10, 20, 30, 40) becomes (60,
// 10, 80, 30).
void pxRotateRect(int* x1, int* y1, int* x2, int* y2) {
  const Rot_Geometry g = Rot_Of(g_rot.current);
  int ax = *x1, ay = *y1, bx = *x2, by = *y2;
  Rot_Forward(g, &ax, &ay);
  Rot_Forward(g, &bx, &by);
  *x1 = std::min(ax, bx);
  *y1 = std::min(ay, by);
  *x2 = std::max(ax, bx);
  *y2 = std::max(ay, by);
}

void pxInvRotateRect(int* x1, int* y1, int* x2, int* y2) {
  const Rot_Geometry g = Rot_Of(g_rot.current);
  int ax = *x1, ay = *y1, bx = *x2, by = *y2;
  Rot_Backward(g, &ax, &ay);
  Rot_Backward(g, &bx, &by);
  *x1 = std::min(ax, bx);
  *y1 = std::min(ay, by);
  *x2 = std::max(ax, bx);
  *y2 = std::max(ay, by);
}

void pxRotLine(int x1, int y1, int x2, int y2) {
  canvas_internal::Record("pxRotLine", {double(x1), double(y1), double(x2), double(y2)});
  pxRotate(&x1, &y1);
  pxRotate(&x2, &y2);
  pxLine(x1, y1, x2, y2);
}

void pxRotRect(int x1, int y1, int x2, int y2) {
  canvas_internal::Record("pxRotRect", {double(x1), double(y1), double(x2), double(y2)});
  pxRotateRect(&x1, &y1, &x2, &y2);
  pxRect(x1, y1, x2, y2);
}

void pxRotFill(int n, const int* x, const int* y) {
  if (n < 1 || !x || !y) return;
  // Works on copies, so the caller's arrays keep their drawing coordinates and the record below
  // can still show the unrotated first point.
  std::vector<int> sx(x, x + n), sy(y, y + n);
  for (int i = 0; i < n; ++i) {
    pxRotate(&sx[i], &sy[i]);
  }
  canvas_internal::Record("pxRotFill", {double(n), double(x[0]), double(y[0])});
  pxFill(n, sx.data(), sy.data());
}

void pxRotArc(int cx, int cy, int r, int sx, int sy, int ex, int ey, int direction) {
  canvas_internal::Record("pxRotArc", {double(cx), double(cy), double(r), double(sx), double(sy), double(ex),
                                       double(ey), double(direction)});
  if (r <= 0) return;
  // Angles as seen (y down): counter-clockwise is a decreasing screen y.
  const double a0 = std::atan2(-(sy - cy), sx - cx);
  double a1 = std::atan2(-(ey - cy), ex - cx);
  const double two_pi = 2 * std::numbers::pi;
  // Moves the end angle past the start in the wanted direction. Equal angles therefore give a full
  // circle, not an empty arc.
  if (direction > 0) {
    while (a1 <= a0) a1 += two_pi;
  } else {
    while (a1 >= a0) a1 -= two_pi;
  }
  // Chords cover about two pixels of arc, with at least two chords. A quarter circle of radius 10
  // has 15.7 pixels of arc and gets 8.
  const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(a1 - a0) * r / 2.0)));
  int px = cx + static_cast<int>(std::lround(r * std::cos(a0)));
  int py = cy - static_cast<int>(std::lround(r * std::sin(a0)));
  // Points are computed in drawing space and rotated one by one, so turn and mirror need no change
  // to the angles. They are then joined with pxLine, as pxRotLine would rotate them again.
  pxRotate(&px, &py);
  for (int i = 1; i <= steps; ++i) {
    const double a = a0 + (a1 - a0) * i / steps;
    int qx = cx + static_cast<int>(std::lround(r * std::cos(a)));
    int qy = cy - static_cast<int>(std::lround(r * std::sin(a)));
    pxRotate(&qx, &qy);
    pxLine(px, py, qx, qy);
    px = qx;
    py = qy;
  }
}

void pxRotMask(int x, int y, int w, int h, const unsigned char* bits, int bytes_per_row, int orientation) {
  canvas_internal::Record("pxRotMask", {double(x), double(y), double(w), double(h), double(orientation)});
  Draw_Mask_Cells(x - w / 2, y - h / 2, x, y, w, h, bits, bytes_per_row, Turn_Of_Code(orientation));
}

void pxRotAlignMask(int x, int y, int w, int h, const unsigned char* bits, int bytes_per_row, int code) {
  canvas_internal::Record("pxRotAlignMask", {double(x), double(y), double(w), double(h), double(code)});
  // The aligned edge cell falls on the point itself, hence the + 1: right-aligned at x = 20 with w
  // = 8, the columns are 13 to 20. The turn is then made about (x, y).
  const int x0 = (code & 0x01) ? x : (code & 0x04) ? x - w + 1 : x - w / 2;
  const int y0 = (code & 0x08) ? y : (code & 0x20) ? y - h + 1 : y - h / 2;
  Draw_Mask_Cells(x0, y0, x, y, w, h, bits, bytes_per_row, Turn_Of_Code(code));
}

void pxRotBTxt(int x1, int y1, int x2, int y2, const char* text, int length, int flags) {
  canvas_internal::Record("pxRotBTxt", {double(x1), double(y1), double(x2), double(y2), double(flags)},
                          text ? std::string_view(text, length < 0 ? std::char_traits<char>::length(text)
                                                                   : static_cast<size_t>(length))
                               : std::string_view());
  pxRotateRect(&x1, &y1, &x2, &y2);
  pxBTxt(x1, y1, x2, y2, text, length, pxRotAlign(flags));
}

// Finds the text's box without drawing: it places the text on the screen as pxRotBTxt would, takes
// the extremes of its turned corners, and maps them back to drawing coordinates. Null text is
// measured as empty, and null result pointers are skipped.
void pxRotBTxX(int x1, int y1, int x2, int y2, const char* text, int length, int flags, int* bx1, int* by1,
               int* bx2, int* by2) {
  int sx1 = x1, sy1 = y1, sx2 = x2, sy2 = y2;
  pxRotateRect(&sx1, &sy1, &sx2, &sy2);
  const int code = pxRotAlign(flags);
  int tx1, ty1, tx2, ty2;
  pxQTxX(text ? text : "", text ? length : 0, &tx1, &ty1, &tx2, &ty2);
  // Takes the measured box as relative to a base point at (0, 0), so the ascent is the negated
  // top.
  const int w = tx2, a = -ty1, d = ty2;
  int px, py, u, v;
  Text_Anchor(sx1, sy1, sx2, sy2, code, w, a, d, &px, &py, &u, &v);
  const int turn = Turn_Of_Code(code);
  int lo_x = 1 << 30, lo_y = 1 << 30, hi_x = -(1 << 30), hi_y = -(1 << 30);
  for (int cu : {u, u + w}) {
    for (int cv : {v - a, v + d}) {
      int dx = cu, dy = cv;
      Turn_Offset(turn, &dx, &dy);
      lo_x = std::min(lo_x, px + dx);
      lo_y = std::min(lo_y, py + dy);
      hi_x = std::max(hi_x, px + dx);
      hi_y = std::max(hi_y, py + dy);
    }
  }
  pxInvRotateRect(&lo_x, &lo_y, &hi_x, &hi_y);
  if (bx1) *bx1 = lo_x;
  if (by1) *by1 = lo_y;
  if (bx2) *bx2 = hi_x;
  if (by2) *by2 = hi_y;
}

void Draw_Aligned_Text(int x, int y, const char* text, int code) {
  if (!text) return;
  // A box of zero size makes the alignment bits act relative to the point.
  pxBTxt(x, y, x, y, text, -1, code);
}

int pxRotTextAlign(int code, int) { return pxRotAlign(code); }

void Draw_Aligned_Float(int x, int y, double value, int, int, int min_decimals, int max_decimals, int background,
                        int colour, int code) {
  // The maximum is clamped against the already clamped minimum, so a minimum above the maximum
  // wins.
  min_decimals = std::clamp(min_decimals, 0, 10);
  max_decimals = std::clamp(max_decimals, min_decimals, 10);
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", max_decimals, value);
  // Trailing zeros beyond the minimum go.
  if (max_decimals > min_decimals) {
    char* dot = std::strchr(text, '.');
    if (dot) {
      char* end = text + std::strlen(text);
      while (end > dot + 1 + min_decimals && end[-1] == '0') *--end = '\0';
      // With a minimum of 0, 3.0 printed as 3.0000 is cut to "3." and then loses its dot; with a
      // minimum of 1 it stays 3.0.
      if (end == dot + 1) *dot = '\0';
    }
  }
  int bx1 = 0, by1 = 0, bx2 = 0, by2 = 0;
  pxQTxX(text, -1, &bx1, &by1, &bx2, &by2);
  const int w = bx2 - bx1, h = by2 - by1;
  int left = x, top = y;
  // Alignment is resolved here into a top left corner, which is why the text call below uses fixed
  // left and top bits. Without a matching bit, x is the left edge and y the top.
  if (code & 0x02) left = x - w / 2;
  else if (code & 0x04) left = x - w;
  if (code & 0x10) top = y - h / 2;
  else if (code & 0x20) top = y - h;
  // The foreground colour is shared canvas state, so it is saved here and put back after both
  // drawing steps.
  int fg = 0;
  pxQFgc(&fg);
  pxFgc(background);
  pxRect(left - 1, top - 1, left + w + 1, top + h + 1);
  pxFgc(colour);
  pxBTxt(left, top, left + w, top + h, text, -1, 0x01 | 0x08);
  pxFgc(fg);
}
