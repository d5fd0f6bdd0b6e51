#include "itools/olicallout.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <numbers>
#include <string>

#include "itools/olifig_internal.h"
#include "itools/oliplot.h"
#include "itools/oliplot_internal.h"
#include "itools/oliplot_shapes.h"
#include "itools/oliplot_text.h"
#include "platform/vukfmt.h"

using namespace oliplot_internal;
using namespace olifig_internal;

namespace {

// Formatted texts keep at most this many characters.
constexpr size_t kOlicalloutTextChars = 254;

// The formatted text, cut to its length and without trailing blanks.
std::string Callout_Text(const char* fmt, va_list ap) {
  std::string text = fmt ? Vuk_Vformat(fmt, ap) : std::string();
  if (text.size() > kOlicalloutTextChars) text.resize(kOlicalloutTextChars);
  const size_t last = text.find_last_not_of(' ');
  text.resize(last == std::string::npos ? 0 : last + 1);
  return text;
}

// Keeps the side file closed to the writer while it lives.
class Side_File_Paused {
 public:
  Side_File_Paused() : stream_(Vz().stream) { Vz().stream = nullptr; }
  ~Side_File_Paused() { Vz().stream = stream_; }
  Side_File_Paused(const Side_File_Paused&) = delete;
  Side_File_Paused& operator=(const Side_File_Paused&) = delete;

 private:
  FILE* stream_;
};

bool Y_Down() { return Plot().y_orientation == 2; }

// Leader from the target to the nearer end of the shoulder, then the
// shoulder from (x2, y2) to (ex, y2).
void Leader_And_Shoulder(double x1, double y1, double x2, double y2, double ex) {
  if (std::hypot(ex - x1, y2 - y1) < std::hypot(x2 - x1, y2 - y1)) {
    OliPlot_Line(x1, y1, ex, y2);
  } else {
    OliPlot_Line(x1, y1, x2, y2);
  }
  OliPlot_Line(x2, y2, ex, y2);
}

// A filled symbol area: the pattern, the side-file attributes, the polygon.
void Band(int pattern, int area, int n, const double* xs, const double* ys) {
  OliPlot_Set_Hatch(pattern);
  Vz_Line_Type(0);
  Vz_Pen(1);
  Vz_Area(area);
  if (Plot().fill) OliPlot_Write_Polygon(n, xs, ys);
}

void Band_Rect(int pattern, int area, double xa, double xb, double ya, double yb) {
  const double xs[4] = {xa, xb, xb, xa};
  const double ys[4] = {ya, ya, yb, yb};
  Band(pattern, area, 4, xs, ys);
}

// The three bands of a wall end across x from xa to xb: two outer bands and
// the middle one; patterns and areas of the outer ones swap with the y axis.
void Wall_End_Bands(double xa, double xb, double y, double h) {
  const bool up = !Y_Down();
  Band_Rect(up ? 19 : 1, up ? 1 : 4, xa, xb, y - h, y - h / 2.0);
  Band_Rect(11, 3, xa, xb, y - h / 2.0, y + h / 2.0);
  Band_Rect(up ? 1 : 19, up ? 4 : 1, xa, xb, y + h / 2.0, y + h);
}

// The dash-dot axis of a wall end.
void Wall_Axis(double xa, double xb, double y) {
  Plot_Printf(" 6 %lf\n", 0.015);
  OliPlot_Set_Line_Type(3);
  Vz_Line_Type(2);
  OliPlot_Line(xa, y, xb, y);
}

// Regular hexagon of circumradius r about (x, y), corners from -30 degrees
// clockwise.
void Hexagon_Band(int pattern, int area, double x, double y, double r) {
  constexpr double kDeg = std::numbers::pi / 180.0;
  static constexpr double kCorners[6] = {-30.0, -90.0, -150.0, 150.0, 90.0, 30.0};
  double xs[6], ys[6];
  for (int i = 0; i < 6; ++i) {
    xs[i] = x + r * std::cos(kCorners[i] * kDeg);
    ys[i] = y + r * std::sin(kCorners[i] * kDeg);
  }
  Band(pattern, area, 6, xs, ys);
}

// Line width and line type of the strokes of kinds 4 to 7.
void Stroke_Settings() {
  Plot_Printf(" 6 %lf\n", 0.035);
  Solid_Line_Type();
  Vz_Pen(3);
  Vz_Line_Type(0);
}

}  // namespace

void OliPlot_Text_Bold(double x, double y, const char* text) {
  const double dx = 0.01 / Plot().x_scale;
  const double dy = 0.01 / Plot().y_scale;
  Vz_Printf("-opengroup\n");
  OliPlot_Text_Plain(x, y, text);
  OliPlot_Text_Plain(x + dx, y, text);
  OliPlot_Text_Plain(x, y + dy, text);
  OliPlot_Text_Plain(x + dx, y + dy, text);
  Vz_Printf("-closegroup\n");
}

void OliPlot_Callout(double x1, double y1, double x2, double y2, double h, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  const std::string text = Callout_Text(fmt, ap);
  va_end(ap);
  const double ys = Plot().y_scale;
  const double n = static_cast<double>(text.size());

  Figure_Group group;
  Plot_Printf(" 4 %d\n", 1);
  Solid_Line_Type();
  Vz_Line_Type(0);
  Vz_Pen(0);
  Vz_Area(5);
  Vz_Font(4);

  const double ex = x2 + (n + 1.0) * h / ys;
  const bool to_end = std::hypot(ex - x1, y2 - y1) < std::hypot(x2 - x1, y2 - y1);
  Leader_And_Shoulder(x1, y1, x2, y2, ex);
  const double yt = Y_Down() ? y2 - 0.2 * h / ys : y2 + 0.2 * h / ys;
  if (to_end) {
    OliPlot_Printf_Aligned(ex - 0.6 * h / ys, yt, 2, 1, "%s", text.c_str());
  } else {
    OliPlot_Printf_Aligned(x2 + 0.6 * h / ys, yt, 2, 3, "%s", text.c_str());
  }
}

void OliPlot_Callout_Marked(double x1, double y1, double x2, double y2, int mark, double h,
                            const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  const std::string text = Callout_Text(fmt, ap);
  va_end(ap);
  const double ys = Plot().y_scale;
  const double n = static_cast<double>(text.size());

  Figure_Group group;
  Plot_Printf(" 4 %d\n", 1);
  Solid_Line_Type();
  Plot_Printf(" 13 %lf\n", h);
  Leader_And_Shoulder(x1, y1, x2, y2, x2 + 0.82 * h * (n + 2.0) / ys);
  const double hs = Y_Down() ? -h : h;
  const double yt = y2 + 0.2 * hs / ys;
  OliPlot_Printf_Aligned(x2 + 0.1 * h / ys, yt, 2, 3, "%s", text.c_str());
  Write_Fill_Pattern(1);
  if (mark == 0) {
    const double tx = x2 + 0.96 * h * n / ys;
    const double xs[3] = {tx, tx + h / ys, tx};
    const double ys3[3] = {yt, yt, yt + hs / ys};
    Vz_Area(0);
    if (Plot().fill) OliPlot_Write_Triangle(xs, ys3);
    Plot_Printf(" 4 %d\n", 2);
    OliPlot_Line(xs[0], ys3[0], xs[1], ys3[1]);
    OliPlot_Line(xs[1], ys3[1], xs[2], ys3[2]);
    OliPlot_Line(xs[0], ys3[0], xs[2], ys3[2]);
  }
}

void OliPlot_Symbol(int /*unused*/, int kind, double s, double x, double y, double e) {
  const double h = s / 2.0;
  // Hooks point up the page whichever way the y axis runs.
  const double up = Y_Down() ? -1.0 : 1.0;
  Figure_Group group;
  Plot_Printf(" 6 %lf\n", 0.02);
  switch (kind) {
    case 0:
      Band_Rect(1, 4, x - 4.0, x, y - h - 4.0, y + h + 4.0);
      Wall_End_Bands(x - 4.0 - h, x - 4.0, y, h);
      Wall_Axis(x - 4.0 - h - s, x - 4.0 + s, y);
      break;
    case 1:
      Band_Rect(1, 4, x, x + 4.0, y - h - 4.0, y + h + 4.0);
      Wall_End_Bands(x + 4.0, x + 4.0 + h, y, h);
      Band_Rect(20, 3, x + 4.0 + h, x + 9.0 + h, y - 0.34 * s, y + 0.34 * s);
      Wall_Axis(x + 4.0 - s, x + 4.0 + h + s, y);
      break;
    case 2:
    case 3:
      Hexagon_Band(43, 3, x, y, h);
      if (kind == 3) Hexagon_Band(1, 4, x, y, h / 2.0);
      Plot_Printf(" 6 %lf\n", 0.015);
      Solid_Line_Type();
      OliPlot_Line(x - 0.8 * s, y, x + 0.8 * s, y);
      OliPlot_Line(x, y - 0.8 * s, x, y + 0.8 * s);
      break;
    case 4:
    case 5: {
      Stroke_Settings();
      const double left = x - h, right = x + e + h;
      OliPlot_Line(left, y, right, y);
      OliPlot_Line(left + 0.25 * s, y - 0.25 * s, left + 0.25 * s, y + 0.25 * s);
      OliPlot_Line(right - 0.25 * s, y - 0.25 * s, right - 0.25 * s, y + 0.25 * s);
      if (kind == 4) {
        OliPlot_Line(right - 0.25 * s, y + up * 0.25 * s, right, y + up * h);
        OliPlot_Line(right, y + up * h, right + 0.12 * s, y + up * 0.38 * s);
      }
      break;
    }
    case 6:
    case 7:
      Stroke_Settings();
      OliPlot_Line(x, y - 0.6 * s, x, y + 0.6 * s);
      OliPlot_Line(x - 0.6 * s, y, x + 0.6 * s, y);
      OliPlot_Set_Hatch(64);
      Vz_Area(0);
      OliPlot_Filled_Circle(x, y, 0.2 * s);
      if (kind == 6) {
        OliPlot_Line(x, y, x + 0.426 * s, y + up * 0.426 * s);
        OliPlot_Line(x + 0.426 * s, y + up * 0.426 * s, x + 0.546 * s, y + up * 0.246 * s);
      }
      break;
    default:
      break;
  }
}

void OliPlot_Hatched_Strip(double x1, double y1, double x2, double y2, double w, int side) {
  const double a = Direction_Angle(x1, y1, x2, y2);
  const double ws = w * std::sin(a), wc = w * std::cos(a);
  double ox, oy;
  switch (side) {
    case 0: ox = -ws, oy = -wc; break;
    case 1: ox = ws, oy = wc; break;
    case 2: ox = ws, oy = -wc; break;
    case 3: ox = -ws, oy = wc; break;
    default: return;  // no side to draw on
  }

  Figure_Group group;
  Plot_Printf(" 6 %lf\n", 0.0);
  Plot_Printf(" 38 %d %s %d\n", 2, "0.01 0.55", 0);
  Write_Fill_Pattern(45);

  if (Vz_Open()) {
    Vz_Line_Type(0);
    Vz_Pen(0);
    // Lines at 45 degrees across the strip, |w| apart along the line (|w cos a|
    // along x, |w sin a| along y), each 1.41 |w| long and inside the strip.
    const double length = std::hypot(x2 - x1, y2 - y1);
    const double width = std::fabs(w);
    if (width > 0.0 && length > 0.0) {
      const double ux = (x2 - x1) / length, uy = (y2 - y1) / length;
      const double vx = ox / width, vy = oy / width;  // unit vector across the strip
      const int count = static_cast<int>(std::min(std::floor((length - width) / width + 1e-9), 1e6));
      for (int k = 0; k <= count; ++k) {
        double sx = x1 + k * width * ux, sy = y1 + k * width * uy;
        double ex = sx + width * (ux + vx), ey = sy + width * (uy + vy);
        Turn(&sx, &sy);
        Turn(&ex, &ey);
        Vz_Line(sx, sy, ex, ey);
      }
    }
  }

  if (Plot().fill) {
    const double xs[4] = {x1, x2, x2 + ox, x1 + ox};
    const double ys[4] = {y1, y2, y2 + oy, y1 + oy};
    // The side file has its hatch lines in place of this area.
    Side_File_Paused paused;
    OliPlot_Write_Polygon(4, xs, ys);
  }
}
