/*
 * Turns drawing calls into lines of numbered commands on the current stream. OliPlot_Begin stores
 * the stream, scales, rotation and axis directions in the shared Plot() state, and the other calls
 * read them from there, so it has to come first. A figure passes through fixed stages: its drawing
 * coordinates widen the bounding box, the points are turned, then they are converted to page
 * values and written. If a VizeZado file is open, lines and areas are repeated there from the
 * turned points, not from the page values.
 */
#include "itools/oliplot.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "itools/geo2d.h"
#include "itools/oliplot_internal.h"
#include "itools/rounding.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"

namespace oliplot_internal {

namespace {

Drawing_State g_drawing;
// Initialised for its side effect: it registers the function that resets g_drawing. Drawing()
// mentions it so that it does not count as unused.
const int kOliplotRegistered = Register_State_Reset([] { g_drawing.Reset(); });

}  // namespace

Drawing_State& Drawing() {
  (void)kOliplotRegistered;
  return g_drawing;
}

// Returns 0 without formatting anything when no stream is set, so callers need no check of their
// own.
int Plot_Printf(const char* fmt, ...) {
  FILE* stream = Plot().stream;
  if (!stream) return 0;
  va_list ap;
  va_start(ap, fmt);
  int result = Vuk_Vfprintf(stream, fmt, ap);
  va_end(ap);
  return result;
}

// Puts a blank before the number, so chained values need no separators. An int takes at most 11
// characters, and to_chars writes no terminator, hence the end pointer.
Plot_Line& Plot_Line::Int(int v) {
  char digits[16];
  line_ += ' ';
  line_.append(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
  return *this;
}

// Precision -1 leaves the default of six decimals, the same form that %lf gives in the commands
// written with Plot_Printf.
Plot_Line& Plot_Line::Fixed(double v) {
  char digits[kVukDoubleRoom + 8];
  line_ += ' ';
  line_.append(digits, Vuk_Put_Double(digits, v, 'f', -1));
  return *this;
}

// The text is dropped even when there is no stream, so a line that is used again does not carry
// old text along.
void Plot_Line::Write() {
  if (FILE* stream = Plot().stream) std::fwrite(line_.data(), 1, line_.size(), stream);
  line_.clear();
}

// Expects drawing coordinates, so callers have to do this before they turn the point in place.
void Widen_Bounds(double x, double y) {
  Plot_State& p = Plot();
  p.min_x = std::min(p.min_x, x);
  p.min_y = std::min(p.min_y, y);
  p.max_x = std::max(p.max_x, x);
  p.max_y = std::max(p.max_y, y);
}

void Turn(double* x, double* y) { Transform_Points_To_Local(x, y, 1, 0.0, 0.0, Plot().rotation, 1.0); }

void Turn_Points(double* xs, double* ys, int n, double angle) {
  Transform_Points_To_Local(xs, ys, n, 0.0, 0.0, angle, 1.0);
}

// Takes points that are already turned and does not touch the bounding box; OliPlot_Line does both
// beforehand.
void Write_Line_Turned(double x1, double y1, double x2, double y2) {
  Plot_Line line;
  line.Text(" 1 ").Fixed(Page_X(x1)).Fixed(Page_Y(y1)).Fixed(Page_X(x2)).Fixed(Page_Y(y2)).Text("\n").Write();
  Vz_Line(x1, y1, x2, y2);
}

void Write_Fill_Pattern(int pattern) {
  Plot_Line().Text(" 20 ").Int(Plot().fill ? pattern : 0).Text("\n").Write();
}

// Gives the same command as OliPlot_Set_Line_Type with a type outside 1 to 4.
void Solid_Line_Type() { Plot_Printf(" 38 %d %s %d\n", 0, " ", 0); }

// Afterwards 0 <= a0 <= a1 holds, with both angles moved by whole turns only. From -pi/2 and 0, a0
// becomes 3 pi/2; a1 is then 0.75 turns behind, which floor makes 0, and the loop adds the one
// turn that leads to 2 pi.
void Normalise_Arc_Angles(double* a0, double* a1) {
  constexpr double kTurn = 2.0 * std::numbers::pi;
  // Whole turns at once, so that a huge angle cannot keep the loops going.
  if (*a0 < 0.0) *a0 += std::ceil(-*a0 / kTurn) * kTurn;
  while (*a0 < 0.0) *a0 += kTurn;
  // floor rather than ceil, so that a1 does not jump further than needed; the loop below adds the
  // remaining turn.
  if (*a1 < *a0) *a1 += std::floor((*a0 - *a1) / kTurn) * kTurn;
  while (*a1 < *a0) *a1 += kTurn;
}

}  // namespace oliplot_internal

using namespace oliplot_internal;

namespace {

// Caption text k (0 to 5), at most 79 characters even when not terminated.
std::string Caption_Text(const OliPlot_Caption* caption, int k) {
  if (!caption) return {};
  const char* text = caption->text[k];
  return std::string(text, strnlen(text, kOliCaptionChars - 1));
}

// The line of flags tells which texts follow. For "A", "" and "C" it writes " 1 0 1" and then only
// the lines " A" and " C".
void Write_Caption_Group(const OliPlot_Caption* caption, int first) {
  std::string texts[3];
  for (int k = 0; k < 3; ++k) texts[k] = Caption_Text(caption, first + k);
  Plot_Printf(" %d %d %d\n", texts[0].empty() ? 0 : 1, texts[1].empty() ? 0 : 1,
              texts[2].empty() ? 0 : 1);
  for (const std::string& text : texts)
    if (!text.empty()) Plot_Printf(" %s\n", text.c_str());
}

// One start/end pair of the window made the extent of the turned corners,
// keeping the direction in which the axis runs.
void Widen_Axis(double* start, double* end, const double* turned) {
  // An axis from 10 to 0 whose turned corners reach from -3 to 8 becomes 8 to -3, so the
  // orientation derived from it later stays the same.
  const double lo = *std::min_element(turned, turned + 4);
  const double hi = *std::max_element(turned, turned + 4);
  if (*end > *start) {
    *start = lo;
    *end = hi;
  } else {
    *start = hi;
    *end = lo;
  }
}

// Swaps a and b when they run against the page axis of the orientation.
void Order_For_Page(double* a, double* b, bool increasing) {
  if (increasing ? *a > *b : *a < *b) std::swap(*a, *b);
}

}  // namespace

void OliPlot_Begin(FILE* stream, double x1, double y1, double x2, double y2, double x_scale,
                   double y_scale, double rotation, const OliPlot_Caption* caption) {
  Plot_State& p = Plot();
  p.stream = stream;
  p.label_alternation = 0;
  p.x_scale = x_scale;
  p.y_scale = y_scale;
  p.max_scale = std::max(x_scale, y_scale);
  p.rotation = rotation;
  p.text_angle = 0.0;

  // A rotation that rounds to 0.000 leaves the window as given. Otherwise the window grows to hold
  // all four turned corners: the unit square turned by pi/4 needs about 0 to 1.414 in x and -0.707
  // to 0.707 in y.
  if (Round_Value(std::fabs(rotation), 3) != 0.0) {
    double xs[4] = {x1, x2, x2, x1};
    double ys[4] = {y1, y1, y2, y2};
    Turn_Points(xs, ys, 4, rotation);
    Widen_Axis(&x1, &x2, xs);
    Widen_Axis(&y1, &y2, ys);
  }

  // mirror_ref - y exchanges the two y ends of the window, so the sum has to be taken after the
  // window has been widened.
  p.mirror_ref = y1 + y2;
  p.x_orientation = x2 > x1 ? 1 : 3;
  if (y2 > y1) {
    p.y_orientation = 0;
    p.y_reversed = 0;
  } else {
    p.y_orientation = 2;
    p.y_reversed = 1;
  }
  // Mirroring one axis reverses the sense of rotation, mirroring both restores it.
  // OliPlot_Set_Text_Angle multiplies its angle by this sign.
  p.direction_sign = (x2 > x1) == (y2 > y1) ? 1.0 : -1.0;

  Plot_Printf("#SHOWGRAFIC\n");
  Write_Caption_Group(caption, 0);
  Write_Caption_Group(caption, 3);
  Plot_Printf("%d\n", -1);
  // The window goes out in page units with both x values first, unlike the order of the
  // parameters.
  Plot_Printf("%lf %lf %lf %lf\n", x1 * x_scale, x2 * x_scale, y1 * y_scale, y2 * y_scale);
}

void OliPlot_Begin_Uniform(FILE* stream, double x1, double y1, double x2, double y2, double scale,
                           double rotation, const OliPlot_Caption* caption) {
  OliPlot_Begin(stream, x1, y1, x2, y2, scale, scale, rotation, caption);
}

void OliPlot_Begin_Plain(FILE* stream, double x1, double y1, double x2, double y2, double x_scale,
                         double y_scale) {
  OliPlot_Begin(stream, x1, y1, x2, y2, x_scale, y_scale, 0.0, nullptr);
}

void OliPlot_Redirect(FILE* stream) {
  Plot().saved_stream = Plot().stream;
  Plot().stream = stream;
}

FILE* OliPlot_Current_Stream() { return oliplot_internal::Plot().stream; }

void OliPlot_Restore_Stream() { Plot().stream = Plot().saved_stream; }

void OliPlot_Line(double x1, double y1, double x2, double y2) {
  Widen_Bounds(x1, y1);
  Widen_Bounds(x2, y2);
  Turn(&x1, &y1);
  Turn(&x2, &y2);
  Write_Line_Turned(x1, y1, x2, y2);
}

// The four lines run round the outline, each starting where the last one ended. Bounding box,
// rotation and side file are handled by OliPlot_Line.
void OliPlot_Rectangle(double x1, double y1, double x2, double y2) {
  OliPlot_Line(x1, y1, x1, y2);
  OliPlot_Line(x1, y2, x2, y2);
  OliPlot_Line(x2, y2, x2, y1);
  OliPlot_Line(x2, y1, x1, y1);
}

void OliPlot_Filled_Rectangle(double x1, double y1, double x2, double y2) {
  const Plot_State& p = Plot();
  Widen_Bounds(x1, y1);
  Widen_Bounds(x2, y2);
  Turn(&x1, &y1);
  Turn(&x2, &y2);
  // Whichever opposite corners the caller passed, the values now run in the direction of the page
  // axes. With x decreasing (orientation 3), 2 and 5 become x1 = 5 and x2 = 2.
  Order_For_Page(&x1, &x2, p.x_orientation == 1);
  Order_For_Page(&y1, &y2, p.y_orientation == 0);
  Plot_Printf(" 24  %lf %lf %lf %lf\n", Page_X(x1), Page_Y(y2), Page_X(x2), Page_Y(y1));
  // A negative area attribute keeps areas out of the side file; the command above is written
  // regardless.
  if (Vz_Open() && Vz().area_attribute >= 0) {
    const double vy1 = Vz_Y(y1);
    const double vy2 = Vz_Y(y2);
    const double xs[4] = {x1, x1, x2, x2};
    const double ys[4] = {vy1, vy2, vy2, vy1};
    Vz_Printf("-area / 0 %d\n %d", Vz().area_attribute, 4);
    Vz_Contour(4, xs, ys, kVzRectangle);
  }
}

void OliPlot_Write_Polygon(int n, const double* xs, const double* ys) {
  // Leaves before the arrays are touched, as a negative n could not form a range for the copies
  // below.
  if (n < 1) {
    Plot_Printf(" 18 %d \n", n);
    return;
  }
  // Turning works in place, so it needs copies. The bounding box is widened from them while they
  // still hold drawing coordinates.
  std::vector<double> tx(xs, xs + n);
  std::vector<double> ty(ys, ys + n);
  for (int i = 0; i < n; ++i) Widen_Bounds(tx[i], ty[i]);
  Turn_Points(tx.data(), ty.data(), n, Plot().rotation);
  Plot_Line line;
  line.Text(" 18").Int(n);
  for (int i = 0; i < n; ++i) line.Fixed(Page_X(tx[i])).Fixed(Page_Y(ty[i]));
  line.Text(" \n").Write();
  if (Vz_Open() && Vz().area_attribute >= 0) {
    for (double& y : ty) y = Vz_Y(y);
    Vz_Printf("-area / 0 %d\n %d", Vz().area_attribute, n);
    Vz_Contour(n, tx.data(), ty.data(), kVzPolygon);
  }
}

void OliPlot_Write_Triangle(const double* xs, const double* ys) { OliPlot_Write_Polygon(3, xs, ys); }

// An arc from 10 degrees over 20 degrees uses the grid points 11.25, 16.875, 22.5 and 28.125, and
// the closing chord leads to 30: five chords in all.
void OliPlot_Arc(double xc, double yc, double d, double start_deg, double sweep_deg) {
  constexpr double kPi = std::numbers::pi;
  const double r = d / 2.0;
  double a0 = start_deg * kPi / 180.0;
  double a1 = a0 + sweep_deg * kPi / 180.0;
  const double step = sweep_deg <= 180.0 ? kPi / 32.0 : kPi / 16.0;
  Vz_Printf("-opengroup\n");
  Normalise_Arc_Angles(&a0, &a1);

  double px = xc + r * std::cos(a0);
  double py = yc + r * std::sin(a0);
  // The chord points lie on a fixed grid of multiples of the step from angle
  // 0, so arcs that share a circle share their points.
  for (int k = 0;; ++k) {
    const double t = k * step;
    // Stops when the grid point reaches a1 within five decimals, which avoids a tiny last chord.
    // The limit of two turns ends the loop for larger angles.
    if (Round_Value(t - a1, 5) >= 0.0 || t >= 4.0 * kPi) break;
    if (t > a0) {
      const double x = xc + r * std::cos(t);
      const double y = yc + r * std::sin(t);
      OliPlot_Line(px, py, x, y);
      px = x;
      py = y;
    }
  }
  // Ends exactly at a1, which seldom lies on the grid.
  OliPlot_Line(px, py, xc + r * std::cos(a1), yc + r * std::sin(a1));
  Vz_Printf("-closegroup\n");
}

void OliPlot_Begin_Group() {
  Plot_State& p = Plot();
  // Written as they are: the diagrams open and close thousands of groups.
  Plot_Line().Text(Drawing().colour.output ? " 30\n 52\n" : " 30\n").Write();
  if (Vz_Open()) {
    p.saved_pen = Vz().pen;
    p.saved_area = Vz().area_attribute;
    p.saved_line_type = Vz().line_type;
    p.saved_font = Vz().font;
  }
  // Saved whether or not a side file is open. The fill switch and the bounding box are not part of
  // the saved set, so changes inside a group outlast it.
  p.saved_text_angle = p.text_angle;
  p.saved_rotation = p.rotation;
}

void OliPlot_End_Group() {
  Plot_State& p = Plot();
  Plot_Line().Text(Drawing().colour.output ? " 31\n 53\n" : " 31\n").Write();
  if (Vz_Open()) {
    Vz().pen = p.saved_pen;
    Vz().area_attribute = p.saved_area;
    Vz().line_type = p.saved_line_type;
    Vz().font = p.saved_font;
  }
  p.text_angle = p.saved_text_angle;
  p.rotation = p.saved_rotation;
}

// Writes nothing itself; the switch takes effect with the next pattern command.
void OliPlot_Set_Fill(int on) { Plot().fill = on; }

void OliPlot_Set_Hatch(int pattern) { Write_Fill_Pattern(pattern); }

void OliPlot_Hatch_Off() { Plot_Printf(" 20  0\n"); }

void OliPlot_Set_Line_Type(int type) {
  struct Line_Type {
    int count;
    const char* pattern;
  };
  // count is the number of lengths in the pattern. Type 3 gives " 38 4 0.28 0.05 0.04 0.05 0";
  // entry 0 is the solid line.
  static constexpr Line_Type kTypes[] = {
      {0, " "}, {2, "0.1 0.1"}, {2, "0.03 0.05"}, {4, "0.28 0.05 0.04 0.05"}, {2, "0.01 0.28"}};
  const Line_Type& t = type >= 1 && type <= 4 ? kTypes[type] : kTypes[0];
  Plot_Printf(" 38 %d %s %d\n", t.count, t.pattern, 0);
}

void OliPlot_Set_Text_Angle(double angle) {
  constexpr double kTurn = 2.0 * std::numbers::pi;
  double a = angle * Plot().direction_sign;
  // Whole turns at once (a loop would never end for a huge angle); an exact
  // multiple of a turn stays a full turn.
  if (a > kTurn) {
    // 5 pi becomes pi. For 4 pi fmod gives 0, which is raised to 2 pi again. Negative angles do
    // not get here and stay as they are.
    a = std::fmod(a, kTurn);
    if (a <= 0.0) a += kTurn;
  }
  Plot().text_angle = a;
}

double OliPlot_Text_Angle() { return Plot().text_angle; }

void OliPlot_Reset_Bounds() {
  Plot_State& p = Plot();
  // The box starts inside out, so the first point drawn sets all four limits. Until then the
  // minimum is greater than the maximum.
  p.min_x = 1e100;
  p.min_y = 1e100;
  p.max_x = -1e100;
  p.max_y = -1e100;
}

void OliPlot_Get_Bounds(double* min_x, double* min_y, double* max_x, double* max_y) {
  const Plot_State& p = Plot();
  if (min_x) *min_x = p.min_x;
  if (min_y) *min_y = p.min_y;
  if (max_x) *max_x = p.max_x;
  if (max_y) *max_y = p.max_y;
}

void OliPlot_Page_To_Drawing_Length(double page, double* along_x, double* along_y) {
  // With an x scale of 0.5, 2 cm on the page are 4 drawing units along x. The scales come from
  // OliPlot_Begin and must not be zero.
  if (along_x) *along_x = page / Plot().x_scale;
  if (along_y) *along_y = page / Plot().y_scale;
}

void OliPlot_Page_Point(double x, double y, double* page_x, double* page_y) {
  // Works on its own copies and leaves the bounding box alone, since nothing is drawn.
  Turn(&x, &y);
  if (page_x) *page_x = Page_X(x);
  if (page_y) *page_y = Page_Y(y);
}
