/*
 * Draws values as hatched areas, either along an axis line or inside a box, by writing commands to
 * the open drawing. The axis diagram turns the axis into a local frame along +x, places the points
 * there, turns them back and then draws. Both public box functions end in Box_Diagram, which
 * checks its input, scales positions to heights and values to widths, picks the base line and then
 * draws area, scale, label and title in that order. Pen, hatch and text settings act on whatever
 * is drawn after them, so the order of the calls matters. The copy and free functions manage the
 * two arrays owned by an axis record.
 */
#include "itools/olidiag.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "itools/geo2d.h"
#include "itools/olifig_internal.h"
#include "itools/ombu.h"
#include "itools/oliplot.h"
#include "itools/oliplot_internal.h"
#include "itools/oliplot_shapes.h"
#include "itools/oliplot_text.h"
#include "platform/vukfmt.h"

using namespace oliplot_internal;
using namespace olifig_internal;

namespace {

constexpr double kOlidiagPi = std::numbers::pi;
// Values closer together than this count as one constant value.
constexpr double kFlat = 0.00001;
// The box diagrams take at most this many values.
constexpr int kMaxBoxValues = 100;

const char* Olidiag_Or_Empty(const char* text) { return text ? text : ""; }

// "+" or "-" in a small white circle at (x, y).
void Sign_Marker(double x, double y, double value) {
  // The division by the drawing scale keeps the circle 0.25 cm wide on the page.
  const double d = 0.25 / Plot().y_scale;
  Write_Fill_Pattern(0);
  OliPlot_Filled_Circle(x, y, d);
  Plot_Printf(" 4 %d\n", 1);
  OliPlot_Arc(x, y, d, 0.0, 360.0);
  // The sign comes from the value and not from the kind of extreme, so a minimum of 2 gets "+", as
  // does 0.
  OliPlot_Printf_Boxed(x, y, 4, 4, "%s", value >= 0.0 ? "+" : "-");
}

// Where the base line of a box diagram stands.
enum class Base { kLeft, kInside, kRight };

// Step of the value ticks for the value range vr, and its decimals: the
// leading digit of half the range times its power of ten.
double Tick_Step(double vr, int* decimals) {
  // A range of 57 gives t = 28.5, reduced to 2.85 with unit 10, so the step is 20. A range of
  // 0.035 gives 0.0175, raised to 1.75 with unit 0.01 and two decimals, so the step is 0.01.
  double t = vr / 2.0;
  double unit = 1.0;
  *decimals = 0;
  if (t > 10.0) {
    for (int i = 0; i < 9999 && t > 10.0; ++i) {
      t /= 10.0;
      unit *= 10.0;
    }
  } else if (t > 0.0000001 && t < 1.0) {
    for (int i = 0; i < 1000 && t < 1.0; ++i) {
      t *= 10.0;
      unit /= 10.0;
      ++*decimals;
    }
  }
  // The small addition keeps a digit such as 2.9999999 from dropping to 2. A t too small for the
  // loop above ends as step 0, which the caller takes as no ticks.
  return std::trunc(t + 0.0001) * unit;
}

// The box diagram; positions is NULL for evenly spaced values from start to
// end.
int Box_Diagram(double x0, double y0, double x1, double y1, const double* positions, double start,
                double end, const double* values, int n, const char* label, const char* title,
                double h) {
  label = Olidiag_Or_Empty(label);
  title = Olidiag_Or_Empty(title);
  const bool uniform = positions == nullptr;
  // The title stands below the area, so its line is taken off the bottom of the box before the
  // height is checked.
  if (title[0] != '\0') y0 += 1.3 * h;
  // At least two values are needed for the divisor n - 1 further down. The check also comes before
  // the positions are searched, so that search has elements to read.
  if (n < 2 || n > kMaxBoxValues || !values) return 0;
  double range;
  if (uniform) {
    range = end - start;
  } else {
    const auto [lo, hi] = std::minmax_element(positions, positions + n);
    range = *hi - *lo;
  }
  // The value area starts right of a column for the label.
  const double xa = x0 + h - 0.04;
  // Written as negated comparisons so that a NaN is refused as well. A uniform diagram whose end
  // lies below its start has a negative range and is refused too.
  if (!(range >= 0.1) || !(x1 - xa >= 0.1) || !(y1 - y0 >= 0.1)) return 0;

  // Opened only after the last refusal, so a refused diagram writes nothing.
  Figure_Group group;
  std::vector<double> ys(n);
  for (int i = 0; i < n; ++i) {
    ys[i] = uniform ? y0 + i * (y1 - y0) / (n - 1) : positions[i] * ((y1 - y0) / range) + y0;
  }

  // The caller's values stay as they are.
  std::vector<double> v(values, values + n);
  double vmin = *std::min_element(v.begin(), v.end());
  double vmax = *std::max_element(v.begin(), v.end());
  double vr = vmax - vmin;
  if (std::fabs(vr) < kFlat) {
    // A constant value is drawn from 0 at both ends.
    v.front() = 0.0;
    v.back() = 0.0;
    // The range now reaches from 0 to the constant. Four values of 5 become 0, 5, 5, 0 with vr = 5
    // and vmin = 0; values of -2 get vr = 2 and vmax = 0, which puts the base on the right edge.
    if (vmin > 0.0) {
      vr = vmax;
      vmin = 0.0;
    } else if (vmax < 0.0) {
      vr = -vmin;
      vmax = 0.0;
    }
  }
  // Values that are all 0 leave no range to divide by, so the scale falls back to 1.
  const double vs = std::fabs(vr) >= kFlat ? (x1 - xa) / vr : 1.0;
  std::vector<double> xs(n);
  for (int i = 0; i < n; ++i) xs[i] = (v[i] - vmin) * vs + xa;

  Base base;
  double xb;
  // The left edge stands for vmin, which need not be 0: values from 10 to 20 have their base at
  // 10. With values on both sides of 0 the base stands at 0; for -12 to 45 between xa = 0.26 and
  // x1 = 6 that is 0.26 + 12 * 5.74 / 57 = 1.468.
  if (vmax > 0.0 && vmin >= 0.0) {
    base = Base::kLeft, xb = xa;
  } else if (vmax > 0.0) {
    base = Base::kInside, xb = xa - vs * vmin;
  } else if (vmin == 0.0 && vmax == 0.0) {
    base = Base::kLeft, xb = xa;  // all values 0
  } else {
    base = Base::kRight, xb = x1;
  }

  // The outline starts on the base line at the first height, follows the value points and returns
  // to the base at the last height, hence n + 2 points.
  std::vector<double> ax{xb}, ay{ys.front()};
  ax.insert(ax.end(), xs.begin(), xs.end());
  ay.insert(ay.end(), ys.begin(), ys.end());
  ax.push_back(xb);
  ay.push_back(ys.back());
  const int m = n + 2;
  // Positions may come in any order, so the lowest and highest points are searched instead of
  // taken from the ends.
  const double low = *std::min_element(ay.begin(), ay.end());
  const double top = *std::max_element(ay.begin(), ay.end());

  OliPlot_Set_Hatch(11);
  Plot_Printf(" 6 %lf\n", 0.015);
  const bool has_area = vr > kFlat;
  if (has_area) {
    // The outline is drawn even when filling is switched off.
    if (Plot().fill) OliPlot_Write_Polygon(m, ax.data(), ay.data());
    OliPlot_Polyline(m, ax.data(), ay.data());
  }
  Plot_Printf(" 6 %lf\n", 0.04);
  if (uniform) {
    OliPlot_Line(xb, y0, xb, y1);
  } else {
    OliPlot_Line(xb, low, xb, top);
  }
  OliPlot_Line(xa, top, xa + vr * vs, top);
  Plot_Printf(" 6 %lf\n", 0.01);

  int decimals = 0;
  const double step = Tick_Step(vr, &decimals);
  OliPlot_Set_Text_Angle(0.0);
  Plot_Printf(" 8 %d\n", 6);
  Plot_Printf(" 13 %lf\n", 0.8 * h);
  const double number_y = top + 0.08 + 0.4 * h;
  // Uses the same mapping as the value points, so a tick lines up with the area below it.
  auto tick = [&](double value) {
    const double x = xa + vs * (value - vmin);
    OliPlot_Line(x, top - 0.06, x, top + 0.06);
    OliPlot_Text_Aligned(x, number_y, Vuk_Format("%.*f", decimals, value).c_str());
  };
  if (has_area && step > 0.0) {
    // The range holds about two steps; the bound only guards odd input.
    constexpr int kMaxTicks = 1000;
    if (base == Base::kInside) OliPlot_Text_Aligned(xb, number_y, "0");
    if (base != Base::kLeft) {
      for (int k = 1; k <= kMaxTicks && -k * step >= vmin; ++k) tick(-k * step);
    }
    if (base != Base::kRight) {
      for (int k = 1; k <= kMaxTicks && k * step <= vmax; ++k) {
        // Multiples are counted from 0, so those up to vmin would fall left of the area or on its
        // edge. Values from 10 to 20 have step 5 and get ticks at 15 and 20 only.
        if (k * step > vmin) tick(k * step);
      }
    }
  }

  Plot_Printf(" 7 %d\n", 7);
  OliPlot_Hatch_Off();
  Plot_Printf(" 23 %d %d\n", 1, 0);
  // The label stands left of the base line, except for a base on the right edge, where that side
  // is covered by the area. With h = 0.3 the distance is 0.28.
  const double label_x = base == Base::kRight ? xb + 0.8 * h + 0.04 : xb - 0.8 * h - 0.04;
  if (uniform) {
    OliPlot_Label_Vertical(label_x, 0.5 * (y0 + y1), label);
    if (title[0] != '\0') OliPlot_Label_Centred(0.5 * (xa + x1), y0 - 0.95 * h, title);
  } else {
    // The scale numbers were set at 0.8 h, so the full text height is restored before the label.
    Plot_Printf(" 13 %lf\n", h);
    OliPlot_Set_Text_Angle(kOlidiagPi / 2.0);
    OliPlot_Text_Aligned(label_x, 0.5 * (low + top), label);
    // Back to horizontal, or the title would stand upright like the label.
    OliPlot_Set_Text_Angle(0.0);
    if (title[0] != '\0') {
      const auto [left, right] = std::minmax_element(ax.begin(), ax.end());
      OliPlot_Text_Aligned(0.5 * (*left + *right), low - 0.95 * h, title);
    }
  }
  return 1;
}

}  // namespace

void Copy_Oli_Axis_Diagram(Oli_Axis_Diagram* target, const Oli_Axis_Diagram* source) {
  // target must hold valid or null array pointers, since they are resized or freed below. Copying
  // a record onto itself is left out because there is nothing to do.
  if (!target || !source || target == source) return;
  std::memcpy(target->name, source->name, sizeof target->name);
  target->name[sizeof target->name - 1] = '\0';
  target->hatch = source->hatch;
  target->x1 = source->x1;
  target->y1 = source->y1;
  target->x2 = source->x2;
  target->y2 = source->y2;
  target->reference_line = source->reference_line;
  target->option = source->option;
  // n is taken over even when the source has no arrays, so a reader must test the pointers as
  // well, as OliPlot_Axis_Diagram does.
  target->n = source->n;
  // A record without arrays has nothing to copy from.
  if (source->n <= 0 || !source->stations || !source->values) {
    Tool_Free(&target->stations);
    Tool_Free(&target->values);
  } else {
    const long bytes = static_cast<long>(source->n) * static_cast<long>(sizeof(double));
    target->stations = static_cast<double*>(Tool_Realloc(target->stations, bytes, 0));
    target->values = static_cast<double*>(Tool_Realloc(target->values, bytes, 0));
    std::memcpy(target->stations, source->stations, static_cast<size_t>(bytes));
    std::memcpy(target->values, source->values, static_cast<size_t>(bytes));
  }
  target->value_scale = source->value_scale;
  target->label_offset = source->label_offset;
  target->decimals = source->decimals;
  target->side = source->side;
}

// n keeps its value; the null pointers mark the record as empty.
void Free_Oli_Axis_Diagram(Oli_Axis_Diagram* record) {
  if (!record) return;
  Tool_Free(&record->stations);
  Tool_Free(&record->values);
}

void OliPlot_Axis_Diagram(const Oli_Axis_Diagram* record) {
  if (!record || record->n < 1 || !record->stations || !record->values) return;
  const Plot_State& p = Plot();
  const double length = std::hypot(record->x2 - record->x1, record->y2 - record->y1);
  // Measured on the page: an axis of 0.04 at scale 2 is 0.08 cm long and is skipped.
  if (length * p.y_scale < 0.1) return;
  const int n = record->n;
  const double* v = record->values;

  // Area: the value points, then the axis end and the axis start.
  std::vector<double> x(n + 2), y(n + 2);
  std::vector<double> foot_x(n), foot_y(n), label_x(n), label_y(n);
  // Only these two points are turned into the local frame here. The loop needs them there, because
  // it takes the start of the axis and its height from x[n + 1] and y[n + 1].
  x[n] = record->x2, y[n] = record->y2;
  x[n + 1] = record->x1, y[n + 1] = record->y1;
  const double a = Direction_Angle(record->x1, record->y1, record->x2, record->y2);
  // Into the frame in which the axis runs along +x.
  Transform_Points_To_Local(&x[n], &y[n], 2, 0.0, 0.0, a, 1.0);
  const double side = record->side != 0 ? -1.0 : 1.0;
  const double offset = record->label_offset / p.y_scale;
  for (int i = 0; i < n; ++i) {
    foot_x[i] = std::min(record->stations[i], length) + x[n + 1];
    foot_y[i] = y[n + 1];
    x[i] = foot_x[i];
    y[i] = record->value_scale * side * v[i] + foot_y[i];
    label_x[i] = foot_x[i];
    // The number moves away from the axis, past the value point. With side -1, value scale 1 and
    // offset 0.15, a value of 2 lies at -2 with its number at -2.15, and -1.5 lies at 1.5 with its
    // number at 1.65.
    label_y[i] = v[i] > 0.0 ? y[i] + side * offset : y[i] - side * offset;
  }
  Transform_Points_To_Global(x.data(), y.data(), n + 2, 0.0, 0.0, a, 1.0);
  Transform_Points_To_Global(foot_x.data(), foot_y.data(), n, 0.0, 0.0, a, 1.0);
  Transform_Points_To_Global(label_x.data(), label_y.data(), n, 0.0, 0.0, a, 1.0);

  Solid_Line_Type();
  Plot_Printf(" 4 %d\n", 1);
  // A negative hatch leaves the current hatch setting as it is.
  if (record->hatch >= 0) OliPlot_Set_Hatch(record->hatch);
  if (p.fill) OliPlot_Write_Polygon(n + 2, x.data(), y.data());
  OliPlot_Polyline(n + 2, x.data(), y.data());

  // Slopes to the next value; the last station takes the one before it.
  auto slope = [&](int i) {
    // These are plain differences between neighbours, not divided by the station distance. The 0
    // before the first station makes a falling start count as a maximum: 2, 1, 3 is marked at the
    // 2, while 1, 2, 3 is not.
    if (i < 0 || n == 1) return 0.0;
    if (i >= n - 1) i = n - 2;
    return v[i + 1] - v[i];
  };
  for (int i = 0; i < n; ++i) {
    OliPlot_Line(foot_x[i], foot_y[i], x[i], y[i]);
    // On a plateau one station is marked: the last one for a maximum such as 1, 3, 3, 1 and the
    // first one for a minimum such as 3, 1, 1, 3.
    const double before = slope(i - 1), after = slope(i);
    const bool extreme =
        i < n - 1 && ((before < 0.0 && after >= 0.0) || (before >= 0.0 && after < 0.0));
    // The last station gets its number here but no marker, since extreme needs a following
    // station.
    if (i == 0 || i == n - 1 || extreme) {
      OliPlot_Printf_Boxed(label_x[i], label_y[i], 4, 4, "%.*f", record->decimals, v[i]);
    }
    if (extreme) Sign_Marker(0.5 * (foot_x[i] + x[i]), 0.5 * (foot_y[i] + y[i]), v[i]);
  }

  Solid_Line_Type();
  Plot_Printf(" 4 %d\n", 3);
  OliPlot_Line(record->x1, record->y1, record->x2, record->y2);

  if (record->reference_line) {
    // 0.1 cm to the right of the axis direction, whatever the side.
    double rx[2] = {record->x1, record->x2}, ry[2] = {record->y1, record->y2};
    Transform_Points_To_Local(rx, ry, 2, 0.0, 0.0, a, 1.0);
    ry[0] -= 0.1 / p.y_scale;
    ry[1] -= 0.1 / p.y_scale;
    Transform_Points_To_Global(rx, ry, 2, 0.0, 0.0, a, 1.0);
    Plot_Printf(" 4 %d\n", 1);
    Plot_Printf(" 38 %d %s %d\n", 2, "0.1 0.1", 0);
    OliPlot_Line(rx[0], ry[0], rx[1], ry[1]);
  }
}

int OliPlot_Box_Diagram(double x0, double y0, double x1, double y1, const double* positions,
                        const double* values, int n, const char* label, const char* title,
                        double h) {
  // Null positions would ask Box_Diagram for even spacing, so they are refused here.
  if (!positions) return 0;
  return Box_Diagram(x0, y0, x1, y1, positions, 0.0, 0.0, values, n, label, title, h);
}

int OliPlot_Box_Diagram_Uniform(double x0, double y0, double x1, double y1, double start,
                                double end, const double* values, int n, const char* label,
                                const char* title, double h) {
  // start and end only decide whether the range is large enough; the heights depend on n and the
  // box alone.
  return Box_Diagram(x0, y0, x1, y1, nullptr, start, end, values, n, label, title, h);
}
