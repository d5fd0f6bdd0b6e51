/*
 * Draws lines, dots, bands, rectangles, circles and polygons given in model coordinates on the
 * canvas. A point is shifted, turned and scaled by the shared state g_draw, then rounded and
 * limited to a pixel before it goes to a px function. The outlines all end in Draw_Model_Line,
 * which also applies the line width and style. The state is read at the moment of drawing, so
 * transform, width and style have to be set beforehand; Drawing_Transform_Guard brings an earlier
 * transform back.
 */
#include "itools/drawing.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "itools/ombu.h"
#include "platform/canvas.h"
#include "platform/vukstate.h"

namespace {

// The defaults leave a point unchanged: no shift, no rotation and scale 1, with a solid line one
// pixel wide.
struct Drawing_State {
  double x0 = 0.0;
  double y0 = 0.0;
  double angle = 0.0;
  double sx = 1.0;
  double sy = 1.0;
  int width = 1;
  int style = 0;
  void Reset() { *this = Drawing_State{}; }
};
Drawing_State g_draw;
// Registers the reset while the program's static objects are initialised, so no drawing function
// has to do it.
const int kDrawingRegistered = Register_State_Reset([] { g_draw.Reset(); });

// Pixels stay within this range, far off any screen, so that the casts
// below are always defined.
constexpr double kPixelLimit = 1e9;

// Truncated toward zero, limited as Drawing_Pixel.
int Truncated_Pixel(double v) {
  // A NaN would pass both comparisons below, as they are false for it, and reach the cast, which
  // is undefined for it.
  if (std::isnan(v)) return static_cast<int>(kPixelLimit);
  if (v > kPixelLimit) v = kPixelLimit;
  if (v < -kPixelLimit) v = -kPixelLimit;
  return static_cast<int>(v);
}

// The model point on the screen, rounded.
void To_Pixel(double x, double y, int* px, int* py) {
  // Works on the by-value parameters, so the caller's coordinates stay as they are.
  Transform_To_Drawing(&x, &y);
  *px = Drawing_Pixel(x);
  *py = Drawing_Pixel(y);
}

// The 72 points of the circle, the angle advanced by 5 degrees at a time.
void Circle_Points(double xc, double yc, double r, double* x, double* y) {
  // The last point lies at 355 degrees and does not repeat the first; closing the ring is left to
  // the caller.
  double t = 0.0;
  for (int i = 0; i < 72; ++i) {
    x[i] = xc + r * std::cos(t);
    y[i] = yc + r * std::sin(t);
    t += 0.0872664626;
  }
}

}  // namespace

// (x0, y0) is the model point that lands on the drawing's origin, and the angle is in radians. The
// scales must not be 0, since Transform_From_Drawing divides by them. Line width and style are not
// touched.
void Set_Drawing_Transform(double x0, double y0, double angle, double sx, double sy) {
  (void)kDrawingRegistered;
  g_draw.x0 = x0;
  g_draw.y0 = y0;
  g_draw.angle = angle;
  g_draw.sx = sx;
  g_draw.sy = sy;
}

// Saves the five transform values and restores them at the end of the scope; width and style are
// not included.
Drawing_Transform_Guard::Drawing_Transform_Guard()
    : x0_(g_draw.x0), y0_(g_draw.y0), angle_(g_draw.angle), sx_(g_draw.sx), sy_(g_draw.sy) {}

Drawing_Transform_Guard::~Drawing_Transform_Guard() { Set_Drawing_Transform(x0_, y0_, angle_, sx_, sy_); }

double Get_Drawing_Scale_X() { return g_draw.sx; }
double Get_Drawing_Scale_Y() { return g_draw.sy; }

void Set_Drawing_Line_Width(int width) { g_draw.width = width; }

// Passes the style on to the canvas at once, unlike the width, which is only stored until
// something is drawn.
void Set_Drawing_Line_Style(int style) {
  g_draw.style = style;
  pxSLn(style);
}

int Get_Drawing_Line_Style() { return g_draw.style; }

// With both pointers the point is shifted, turned and then scaled: with origin (10, 0), 90 degrees
// and scales 2 and 3, (10, 5) gives dx = 0, dy = 5 and so (10, 0). With one pointer the value is
// only scaled, like a length.
void Transform_To_Drawing(double* x, double* y) {
  if (x && y) {
    const double dx = *x - g_draw.x0, dy = *y - g_draw.y0;
    const double c = std::cos(g_draw.angle), s = std::sin(g_draw.angle);
    *x = (dx * c + dy * s) * g_draw.sx;
    *y = (dy * c - dx * s) * g_draw.sy;
  } else if (x) {
    *x *= g_draw.sx;
  } else if (y) {
    *y *= g_draw.sy;
  }
}

// Undoes the steps in reverse order: (10, 0) from the example above gives u = 5, v = 0 and again
// (10, 5). Both pointers must be valid.
void Transform_From_Drawing(double* x, double* y) {
  const double u = *x / g_draw.sx, v = *y / g_draw.sy;
  const double c = std::cos(g_draw.angle), s = std::sin(g_draw.angle);
  *x = g_draw.x0 + u * c - v * s;
  *y = g_draw.y0 + u * s + v * c;
}

// The origin cancels out in the differences, so only angle and scales count. The length is not
// rounded to pixels.
double Model_Segment_Screen_Length(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double c = std::cos(g_draw.angle), s = std::sin(g_draw.angle);
  const double u = (dx * c + dy * s) * g_draw.sx;
  const double v = (dy * c - dx * s) * g_draw.sy;
  return std::sqrt(u * u + v * v);
}

// Rounds halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int Drawing_Pixel(double v) {
  if (std::isnan(v)) return static_cast<int>(kPixelLimit);
  v = v >= 0.0 ? v + 0.5 : v - 0.5;
  return Truncated_Pixel(v);
}

void Draw_Model_Line(double x1, double y1, double x2, double y2) {
  int X1, Y1, X2, Y2;
  To_Pixel(x1, y1, &X1, &Y1);
  To_Pixel(x2, y2, &X2, &Y2);
  const int width = g_draw.width;
  if (width <= 0) return;
  if (width == 1) {
    pxLine(X1, Y1, X2, Y2);
    return;
  }
  if (g_draw.style == 0 || width >= 4) {
    pxTkLn(X1, Y1, X2, Y2, width);
    return;
  }
  // The thick line is solid only: a dashed 2 or 3 pixel line is drawn as
  // parallel one-pixel lines, each starting its dash pattern afresh.
  const bool flat = std::labs(static_cast<long>(X2) - X1) > std::labs(static_cast<long>(Y2) - Y1);
  // Width 2 gives the offsets 1 and 0, width 3 gives 1, 0 and -1. They are applied across the main
  // direction of the line, so the strokes lie side by side.
  for (int k = 1; k >= 2 - width; --k) {
    Set_Drawing_Line_Style(g_draw.style);
    if (flat) {
      pxLine(X1, Y1 + k, X2, Y2 + k);
    } else {
      pxLine(X1 + k, Y1, X2 + k, Y2);
    }
  }
}

void Draw_Model_Dot(double x, double y) {
  Transform_To_Drawing(&x, &y);
  // The size comes from the line width in pixels, not from the model: width 2 gives 1 and a single
  // dot, width 3 gives 1.5, rounded to 2, and a disc.
  const int r = Drawing_Pixel(g_draw.width / 2.0);
  if (r <= 1) {
    pxDot(Truncated_Pixel(x), Truncated_Pixel(y));
    return;
  }
  int px[72], py[72];
  // The centre is already in pixels, so the disc stays round even when the two scales differ.
  for (int i = 0; i < 72; ++i) {
    const double t = i * 5.0 * std::numbers::pi / 180.0;
    px[i] = Drawing_Pixel(x + r * std::cos(t));
    py[i] = Drawing_Pixel(y + r * std::sin(t));
  }
  pxFill(72, px, py);
}

// Fills a strip with half the thickness, in model units, on either side of the line. From (0, 0)
// to (10, 0) with thickness 2 the corners are (0, 1), (10, 1), (10, -1) and (0, -1).
void Fill_Model_Band(double x1, double y1, double x2, double y2, double thickness,
                     const int* pattern) {
  const double dx = x2 - x1;
  double c, s;
  // A practically vertical line would divide by almost zero, so cosine and sine of 90 degrees are
  // set directly.
  if (dx > -1e-5 && dx < 1e-5) {
    c = 6.123233995736766e-17;
    s = 1.0;
  } else {
    const double phi = std::atan((y2 - y1) / dx);
    c = std::cos(phi);
    s = std::sin(phi);
  }
  s *= thickness / 2.0;
  c *= thickness / 2.0;
  const double bx[4] = {x1 - s, x2 - s, x2 + s, x1 + s};
  const double by[4] = {y1 + c, y2 + c, y2 - c, y1 - c};
  if (pattern) pxSUFA(pattern);
  int* px = static_cast<int*>(Tool_Realloc(nullptr, static_cast<long>(sizeof(int)) * 4, 0));
  int* py = static_cast<int*>(Tool_Realloc(nullptr, static_cast<long>(sizeof(int)) * 4, 0));
  for (int i = 0; i < 4; ++i) To_Pixel(bx[i], by[i], &px[i], &py[i]);
  pxFill(4, px, py);
  Tool_Free(&px);
  Tool_Free(&py);
  // Without a pattern the current fill is used and left as it is.
  if (pattern) pxSFA(0);
}

void Draw_Model_Rectangle(double x1, double y1, double x2, double y2) {
  Draw_Model_Line(x1, y1, x2, y1);
  Draw_Model_Line(x2, y1, x2, y2);
  Draw_Model_Line(x2, y2, x1, y2);
  Draw_Model_Line(x1, y2, x1, y1);
}

void Draw_Model_Rectangle_Centred(double xc, double yc, double w, double h) {
  const double x1 = xc - w / 2.0, y1 = yc - h / 2.0;
  Draw_Model_Rectangle(x1, y1, x1 + w, y1 + h);
}

// Only two opposite corners are transformed, so the area matches the outline of
// Draw_Model_Rectangle while the angle keeps its sides parallel to the screen axes.
void Fill_Model_Rectangle(double x1, double y1, double x2, double y2) {
  int X1, Y1, X2, Y2;
  To_Pixel(x1, y1, &X1, &Y1);
  To_Pixel(x2, y2, &X2, &Y2);
  pxRect(X1, Y1, X2, Y2);
}

void Fill_Model_Rectangle_Centred(double xc, double yc, double w, double h) {
  const double x1 = xc - w / 2.0, y1 = yc - h / 2.0;
  Fill_Model_Rectangle(x1, y1, x1 + w, y1 + h);
}

void Clear_Model_Rectangle(double x1, double y1, double x2, double y2) {
  int colour = 0;
  // The current colour is queried first, so that it can be put back after the fill with -1.
  pxQFgc(&colour);
  pxFgc(-1);
  Fill_Model_Rectangle(x1, y1, x2, y2);
  pxFgc(colour);
}

void Draw_Model_Circle(double xc, double yc, double r) {
  double x[72], y[72];
  Circle_Points(xc, yc, r, x, y);
  for (int i = 0; i < 72; ++i) {
    const int j = (i + 1) % 72;
    Draw_Model_Line(x[i], y[i], x[j], y[j]);
  }
}

void Fill_Model_Circle(double xc, double yc, double r) {
  double x[72], y[72];
  Circle_Points(xc, yc, r, x, y);
  int px[72], py[72];
  for (int i = 0; i < 72; ++i) To_Pixel(x[i], y[i], &px[i], &py[i]);
  pxFill(72, px, py);
}

// Closes the line: three points give 0-1, 1-2 and 2-0. The check for n also keeps the remainder
// below from dividing by 0.
void Draw_Model_Polyline(int n, const double* x, const double* y) {
  if (n < 1 || !x || !y) return;
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    Draw_Model_Line(x[i], y[i], x[j], y[j]);
  }
}

void Fill_Model_Polygon(int n, const double* x, const double* y) {
  if (n < 1 || !x || !y) return;
  // n is known only at run time, so the arrays are allocated and then freed once pxFill has
  // returned.
  int* px = static_cast<int*>(Tool_Realloc(nullptr, static_cast<long>(sizeof(int)) * n, 0));
  int* py = static_cast<int*>(Tool_Realloc(nullptr, static_cast<long>(sizeof(int)) * n, 0));
  for (int i = 0; i < n; ++i) To_Pixel(x[i], y[i], &px[i], &py[i]);
  pxFill(n, px, py);
  Tool_Free(&px);
  Tool_Free(&py);
}

// Even rows have every second bit set, odd rows are empty. As with the other two patterns, it
// stays selected after the call.
void Set_Fill_Pattern_Dots() {
  int rows[16];
  for (int i = 0; i < 16; ++i) rows[i] = i % 2 == 0 ? 0x5555 : 0;
  pxSUFA(rows);
}

void Set_Fill_Pattern_Weave() {
  constexpr int kWeave[4] = {0x0810, 0x0660, 0x9189, 0x6006};
  int rows[16];
  // The four rows repeat four times to fill the 16.
  for (int i = 0; i < 16; ++i) rows[i] = kWeave[i % 4];
  pxSUFA(rows);
}

void Set_Fill_Pattern_Stripes() {
  int rows[16];
  for (int i = 0; i < 16; ++i) rows[i] = 0x1111;
  pxSUFA(rows);
}
