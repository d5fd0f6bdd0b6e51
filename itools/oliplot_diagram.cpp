/*
 * Draws x-y diagrams by turning value ranges and page lengths in cm into scales and a window, then
 * writing axes, ticks and grid as plot commands in value coordinates. A caller runs Init, sets its
 * fields, calls Begin, draws its own curves and calls End. Begin leaves its verdict in the
 * process-wide flag diagram_open, which End and the one-call curve drawing read, so a refused
 * diagram silences both. The curve drawing derives its ranges from its points and writes its own
 * head and closing line.
 */
#include "itools/oliplot_diagram.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "itools/oliplot.h"
#include "itools/oliplot_internal.h"
#include "itools/oliplot_text.h"
#include "itools/rounding.h"
#include "platform/vukfmt.h"

using namespace oliplot_internal;

namespace {

// Decimals of the tick numbers for a tick distance.
int Tick_Decimals(double step) {
  // The difference is rounded before the test, so a step that misses 0.1 or 1.0 only by
  // floating-point error still counts as equal to it. Steps 0.05, 0.5 and 5 give 2, 1 and 0
  // decimals.
  if (Round_Value(step - 0.1, 2) < 0.0) return 2;
  if (Round_Value(step - 1.0, 1) < 0.0) return 1;
  return 0;
}

// The label as it shows: callers write it as a format without arguments, so
// "%%" stands for one '%'; any other '%' is kept as it is rather than read as
// a directive with no argument behind it.
std::string Label_Text(const char* label) {
  // The bounded length keeps the read inside the array even when the label has no terminator.
  std::string text(label, strnlen(label, kOliDiagramLabelChars - 1));
  // Searching on from i + 1 keeps a '%' already reduced from pairing again: "%%%%" becomes "%%",
  // not "%".
  for (size_t i = text.find("%%"); i != std::string::npos; i = text.find("%%", i + 1))
    text.erase(i, 1);
  return text;
}

void Dashed_Grid_Pen() {
  Plot_Printf(" 4 %d\n", 1);
  Plot_Printf(" 38 %d %s %d\n", 2, "0.03 0.05", 0);
}

// Ticks at -step, -2 step, ... above lo and at step, 2 step, ... below hi;
// draw(v, negative) draws one.
template <typename Draw>
void For_Each_Tick(double step, double lo, double hi, Draw draw) {
  // Each tick is k * step rather than a running sum, so rounding errors do not pile up. Zero and
  // the limits get no tick: 0 .. 4 with step 2 gives only 2. The step must be above 0, or the
  // loops would not end.
  for (long long k = 1; -static_cast<double>(k) * step > lo; ++k) draw(-static_cast<double>(k) * step, true);
  for (long long k = 1; static_cast<double>(k) * step < hi; ++k) draw(static_cast<double>(k) * step, false);
}

}  // namespace

OliPlot_XY_Diagram* OliPlot_XY_Diagram_Init(OliPlot_XY_Diagram* diagram) {
  if (!diagram) return diagram;
  *diagram = OliPlot_XY_Diagram{};
  diagram->width = 5.0;
  diagram->height = 5.0;
  diagram->margin_y_end = 0.5;
  diagram->margin_x_end = 0.5;
  diagram->margin_y_start = 0.5;
  diagram->margin_x_start = 0.5;
  diagram->x_min = 0.0;
  diagram->x_max = 100.0;
  diagram->y_min = 0.0;
  diagram->y_max = 100.0;
  diagram->x_orientation = 1;
  diagram->y_orientation = 0;
  diagram->x_step = -1.0;
  diagram->y_step = -1.0;
  diagram->grid = 0;
  return diagram;
}

int OliPlot_XY_Diagram_Begin(FILE* file, const OliPlot_XY_Diagram* diagram) {
  // A reference into the shared state: the verdict outlasts this call and holds until the next
  // Begin.
  int& open = Drawing().diagram_open;
  open = 1;
  if (!diagram) open = 0;
  // This also refuses ranges with max below min, and it must precede the scales, which divide by
  // the range.
  if (open && Round_Value(diagram->x_max - diagram->x_min, 3) <= 0.0) open = 0;
  if (open && Round_Value(diagram->y_max - diagram->y_min, 3) <= 0.0) open = 0;
  if (!open) return 1;

  const OliPlot_XY_Diagram& d = *diagram;
  const bool x_normal = d.x_orientation == 1;
  const bool y_normal = d.y_orientation == 0;
  // Page cm per value unit, from what the margins leave: (10 - 1 - 1.5) / 5 = 1.5.
  const double xs = (d.width - d.margin_x_start - d.margin_x_end) / (d.x_max - d.x_min);
  const double ys = (d.height - d.margin_y_end - d.margin_y_start) / (d.y_max - d.y_min);
  // Dividing a margin by the scale gives value units. A reversed axis starts its window at the
  // maximum, and the start margin moves there with it.
  const double wx1 = x_normal ? d.x_min - d.margin_x_start / xs : d.x_max + d.margin_x_start / xs;
  const double wx2 = x_normal ? d.x_max + d.margin_x_end / xs : d.x_min - d.margin_x_end / xs;
  const double wy1 = y_normal ? d.y_min - d.margin_y_start / ys : d.y_max + d.margin_y_start / ys;
  const double wy2 = y_normal ? d.y_max + d.margin_y_end / ys : d.y_min - d.margin_y_end / ys;
  OliPlot_Begin_Plain(file, wx1, wy1, wx2, wy2, xs, ys);

  Plot_Printf(" 13 %lf\n", 0.25);
  Plot_Printf(" 16 %lf\n", 2.0);
  Solid_Line_Type();

  // x axis with its arrowhead and label.
  OliPlot_Line(d.x_min, 0.0, d.x_max, 0.0);
  if (Plot().fill) {
    // Offsets divided by the scales keep the arrowhead 0.2 cm long and 0.2 cm wide on the page
    // whatever the value range.
    const double hx[3] = {d.x_max + 0.2 / xs, d.x_max, d.x_max};
    const double hy[3] = {0.0, -0.1 / ys, 0.1 / ys};
    OliPlot_Write_Triangle(hx, hy);
  }
  OliPlot_Printf_Aligned(d.x_max + 0.3 / xs, 0.0, 4, x_normal ? 3 : 1, "%s",
                         Label_Text(d.x_label).c_str());

  if (d.x_step > 0.0) {
    // Builds the number format first: 2 decimals give "%.2f".
    const std::string format = Vuk_Format("%%.%df", Tick_Decimals(d.x_step));
    Plot_Printf(" 13 %lf\n", 0.2);
    For_Each_Tick(d.x_step, d.x_min, d.x_max, [&](double v, bool negative) {
      const std::string number = Vuk_Format(format.c_str(), v);
      if (y_normal) {
        OliPlot_Printf_Aligned(v, -0.2 / ys, negative ? 2 : 0, 4, "%s", number.c_str());
      } else if (negative) {
        OliPlot_Printf_Aligned(v, 0.15 / ys, 0, 4, "%s", number.c_str());
      } else {
        OliPlot_Printf_Aligned(v, -0.15 / ys, 2, 4, "%s", number.c_str());
      }
      // Pen and line type are set again for each tick because the previous tick's grid line leaves
      // pen 1 and the dashed type behind.
      Plot_Printf(" 4 %d\n", 2);
      Solid_Line_Type();
      OliPlot_Line(v, -0.1 / ys, v, 0.1 / ys);
      if (d.grid) {
        Dashed_Grid_Pen();
        OliPlot_Line(v, d.y_min, v, d.y_max);
      }
    });
  }

  // y axis with its arrowhead and label.
  Plot_Printf(" 4 %d\n", 2);
  // Undoes the 0.2 set for the x tick numbers; the solid type below likewise ends a dashed grid.
  Plot_Printf(" 13 %lf\n", 0.25);
  Solid_Line_Type();
  OliPlot_Line(0.0, d.y_min, 0.0, d.y_max);
  if (Plot().fill) {
    const double hx[3] = {0.0, -0.1 / xs, 0.1 / xs};
    const double hy[3] = {d.y_max + 0.2 / ys, d.y_max, d.y_max};
    OliPlot_Write_Triangle(hx, hy);
  }
  OliPlot_Printf_Aligned(0.0, d.y_max + 0.25 / ys, y_normal ? 2 : 0, 4, "%s",
                         Label_Text(d.y_label).c_str());

  if (d.y_step > 0.0) {
    const std::string format = Vuk_Format("%%.%df", Tick_Decimals(d.y_step));
    Plot_Printf(" 13 %lf\n", 0.2);
    For_Each_Tick(d.y_step, d.y_min, d.y_max, [&](double v, bool) {
      const std::string number = Vuk_Format(format.c_str(), v);
      if (x_normal) {
        OliPlot_Printf_Aligned(-0.15 / xs, v, 4, 1, "%s", number.c_str());
      } else {
        OliPlot_Printf_Aligned(0.15 / xs, v, 4, 3, "%s", number.c_str());
      }
      Plot_Printf(" 4 %d\n", 2);
      Solid_Line_Type();
      OliPlot_Line(-0.1 / xs, v, 0.1 / xs, v);
      if (d.grid) {
        Dashed_Grid_Pen();
        OliPlot_Line(d.x_min, v, d.x_max, v);
      }
    });
  }
  return 0;
}

void OliPlot_XY_Diagram_End() {
  // The flag stays set, so a curve drawing after a finished diagram is still written.
  if (Drawing().diagram_open) Plot_Printf(" -1\n");
}

void OliPlot_XY_Curve(FILE* file, int n, const double* xs, const double* ys, int x_orientation,
                      int y_reversed, double width, double height) {
  // The flag is 1 at start, so a curve without any earlier Begin is drawn.
  if (!Drawing().diagram_open) return;
  // Starting from 0 keeps both axes inside the ranges; with n = 0 all four stay 0 and the check
  // below returns.
  double x_lo = 0.0, x_hi = 0.0, y_lo = 0.0, y_hi = 0.0;
  for (int i = 0; i < n; ++i) {
    x_lo = std::min(x_lo, xs[i]);
    x_hi = std::max(x_hi, xs[i]);
    y_lo = std::min(y_lo, ys[i]);
    y_hi = std::max(y_hi, ys[i]);
  }
  // A curve that stays on an axis has no scale across it: nothing to draw.
  if (!(x_hi > x_lo) || !(y_hi > y_lo)) return;

  Plot_State& p = Plot();
  p.stream = file;
  // The curve's range fills the full width; the 1 cm borders come on top. Range 0 .. 2 on 4 cm
  // gives scale 2 and a window from -1 to 5.
  p.x_scale = width / (x_hi - x_lo);
  p.y_scale = height / (y_hi - y_lo);
  p.max_scale = std::max(p.x_scale, p.y_scale);
  // The state is shared by all drawings, so a rotation left by an earlier one would turn these
  // lines.
  p.rotation = 0.0;
  p.text_angle = 0.0;
  p.direction_sign = 1.0;
  p.label_alternation = 0;

  double wx1 = x_lo * p.x_scale - 1.0, wx2 = x_hi * p.x_scale + 1.0;
  double wy1 = y_lo * p.y_scale - 1.0, wy2 = y_hi * p.y_scale + 1.0;
  // Only the window ends are swapped; the points keep their coordinates.
  if (x_orientation != 1) std::swap(wx1, wx2);
  if (y_reversed) std::swap(wy1, wy2);
  Plot_Printf("#SHOWGRAFIC\n 0 0 0\n 0 0 0\n");
  Plot_Printf("%d\n", -1);
  Plot_Printf("%lf %lf %lf %lf\n", wx1, wx2, wy1, wy2);

  OliPlot_Line(x_lo, 0.0, x_hi, 0.0);
  OliPlot_Line(0.0, y_lo, 0.0, y_hi);
  // A single point gives no segment, only the axes.
  for (int i = 0; i + 1 < n; ++i) OliPlot_Line(xs[i], ys[i], xs[i + 1], ys[i + 1]);
  Plot_Printf(" -1\n");
}
