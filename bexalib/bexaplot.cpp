/*
 * Draws result curves and bar diagrams along the beam on screen, and writes curves to a list file.
 * Curves from caller arrays, a result node or the current result table are first reduced to a
 * Curve_Set. Screen_Plot or List_Plot then builds an XYPlotSimple record from it, whose values the
 * plot routine fetches through Get_XYPlot_Segment_Values. That callback also reads the shared
 * boundary numbers, so these are updated before a record is drawn. The axis position set by
 * Set_Result_Axis_Pixels decides whether curves and bars are drawn upright or turned down the
 * screen. For bars, Calc_Result_Bars_Layout supplies the zero offset and scale that
 * Draw_Result_Bars takes.
 */
#include "bexalib/bexaplot.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "bexacalc/clcbexa.h"
#include "bexacalc/clcextrem.h"
#include "bexalib/load_fenster.h"
#include "bexalib/loaddraw.h"
#include "bexalib/scales.h"
#include "bexalib/sysdraw.h"
#include "bexalib/system0.h"
#include "bexalib/viewsys.h"
#include "itools/ombu.h"
#include "platform/canvas.h"
#include "platform/pxrot.h"
#include "platform/vukstate.h"
#include "tarvextr/results/resnode.h"

namespace {

constexpr int kMaxCurves = 5;

// Cache of one boundary number per result point. It owns numbers; generation and key tell which
// results the numbers were worked out for, and capacity counts allocated entries.
struct Boundary_State {
  int* numbers = nullptr;
  int capacity = 0;
  int generation = -1;
  int key = -1;
  // The block is freed before the assignment drops the only pointer to it. Key goes back to -1,
  // which no cacheable key equals, so the next update works the numbers out again.
  void Reset() {
    Mem_Free("bexalib/bexaplot", __LINE__, "null", numbers);
    *this = Boundary_State{};
  }
};
Boundary_State g_bounds;
const int kBoundsRegistered = Register_State_Reset([] { g_bounds.Reset(); });

// Where the system pane drew the beam's axis beside the result pane.
struct Axis_Placement {
  int start_y = 0, end_y = 0;
  bool placed = false;
  void Reset() { *this = Axis_Placement{}; }
};
Axis_Placement g_axis;
const int kAxisRegistered = Register_State_Reset([] { g_axis.Reset(); });

constexpr int kBexaplotCaptionFont = 4098;
constexpr int kValueFont = 2;
constexpr int kCaptionLine = 12;  // pixels per caption line under a plot along the axis

// Curves resolved to pointer (with offset) and stride.
struct Curve_Set {
  // Only the first count entries of p and stride are filled. The pointers are borrowed, so the
  // arrays behind them must outlive the set and any record made from it.
  int count = 0;
  const double* p[kMaxCurves] = {};
  int stride[kMaxCurves] = {};
};

// Rule 1: caller arrays, null pointers skipped, at most the first five entries.
Curve_Set Resolve_Arrays(int count, const double* const* values, const int* offsets, const int* strides) {
  Curve_Set c;
  // Skipped nulls close the gap but keep their own offset and stride index: with {A, null, B},
  // curve 1 is B with offsets[2] and strides[2]. The limit applies to entries looked at, so a
  // sixth entry is not used even when an earlier one was null.
  for (int k = 0; values && k < count && k < kMaxCurves; ++k) {
    if (!values[k]) continue;
    c.p[c.count] = values[k] + (offsets ? offsets[k] : 0);
    c.stride[c.count] = strides ? strides[k] : 1;
    ++c.count;
  }
  return c;
}

// Rule 2: components of one element (layer) of a node.
Curve_Set Resolve_Node(const ResultNode* node, int layer, int count, const int* offsets) {
  Curve_Set c;
  // The value of point i is row_values[layer * row_stride + i * layer_stride + offset]. With
  // row_stride 40 and layer_stride 4, layer 1, point 3, offset 2 is at 40 + 12 + 2 = 54.
  const double* base = node->row_values + static_cast<long>(layer) * node->row_stride;
  for (int k = 0; k < count && k < kMaxCurves; ++k) {
    const int offset = offsets ? offsets[k] : 0;
    // A value the node does not hold would read into the next point.
    if (offset < 0 || offset >= node->layers) continue;
    c.p[c.count] = base + offset;
    c.stride[c.count] = node->layer_stride;
    ++c.count;
  }
  return c;
}

// The table is laid out set by set, then point by point, with per_point values for each point. x
// holds one axis position per point. Nothing here frees the pointers.
struct Current_Table {
  double* x = nullptr;
  double* values = nullptr;
  int points = 0, sets = 0, per_point = 0;
};

// The beam engine's table of the current result window's kind: the system
// view and the result sets show the one combined set, the extreme sets the
// actions' envelopes, everything else the load cases.
Current_Table Current_Result_Table() {
  Current_Table t;
  const int kind = Current_Ergebnisfenster_Kind();
  if (kind == 1 || kind == 4) Get_ClcBexax_Total_Results(&t.x, &t.values, &t.points, &t.sets, &t.per_point);
  else if (kind == 3) Get_ClcBexax_Results(&t.x, &t.values, &t.points, &t.sets, &t.per_point);
  else Get_ClcBexa_Results(&t.x, &t.values, &t.points, &t.sets, &t.per_point);
  return t;
}

// Rule 3.
Curve_Set Resolve_Current(const Current_Table& t, int count, const double* const* values, const int* offsets,
                          const int* strides) {
  Curve_Set c;
  const int index = Current_Ergebnisfenster_Index();
  // A window index outside the table gives no set, so slots without a caller array are then
  // dropped instead of read out of range. With 6 values per point and 10 points, set 2 starts at 2
  // * 6 * 10 = 120.
  const double* set = t.values && index >= 0 && index < t.sets
                          ? t.values + static_cast<long>(index) * t.per_point * t.points
                          : nullptr;
  for (int k = 0; k < count && k < kMaxCurves; ++k) {
    const int offset = offsets ? offsets[k] : 0;
    // The choice is made slot by slot: a caller array wins, and a null slot falls back to the
    // table column given by its offset. A caller can so mix its own curves with curves of the
    // current results.
    if (values && values[k]) {
      c.p[c.count] = values[k] + offset;
      c.stride[c.count] = strides ? strides[k] : 1;
    } else if (set) {
      c.p[c.count] = set + offset;
      c.stride[c.count] = t.per_point;
    } else {
      continue;
    }
    ++c.count;
  }
  return c;
}

// Extends an existing range, so the caller's starting lo and hi always stay inside it. The else is
// enough because lo never exceeds hi at the start, and one value cannot then lie beyond both ends.
void Widen(const Curve_Set& c, int points, double factor, double* lo, double* hi) {
  for (int k = 0; k < c.count; ++k)
    for (int i = 0; i < points; ++i) {
      const double v = factor * c.p[k][static_cast<long>(i) * c.stride[k]];
      if (v < *lo) *lo = v;
      else if (v > *hi) *hi = v;
    }
}

// Builds a complete record with the neutral range -0.1 to 0.1; callers that want the curves to fit
// follow it with Set_Range. The curve pointers and x are stored, not copied, so they must stay
// valid until the record has been drawn.
void Fill_Record(XYPlotSimple* r, int left, int top, int right, int bottom, int flags, const Curve_Set& c,
                 int points, const double* x, double factor) {
  *r = XYPlotSimple{};
  r->left = left;
  r->top = top;
  r->right = right;
  r->bottom = bottom;
  // The plot counts the stretches between neighbouring points, one fewer than the points: 11
  // points give 10 segments.
  r->segments = points - 1;
  r->curves = c.count;
  r->values = Get_XYPlot_Segment_Values;
  // The record points to itself so that the value callback can find its curves. A copy of the
  // record would still lead back to the original.
  r->user = r;
  r->length = static_cast<float>(Abschnitt_Total_Length());
  r->lower = -0.1f;
  r->upper = 0.1f;
  r->flags = flags;
  r->x = x;
  for (int k = 0; k < c.count; ++k) {
    r->curve[k] = c.p[k];
    r->stride[k] = c.stride[k];
  }
  r->factor = factor;
}

// Uses r->factor, so Fill_Record must have run before. Starting from -0.1 to 0.1 keeps the range
// from being empty when all values are zero, and lower and upper can only widen it: values 3 to 12
// with limits 0 and 0 give -0.1 to 12, with limits -5 and 20 they give -5 to 20.
void Set_Range(XYPlotSimple* r, const Curve_Set& c, int points, double lower, double upper) {
  double lo = -0.1, hi = 0.1;
  Widen(c, points, r->factor, &lo, &hi);
  if (lo > lower) lo = lower;
  if (hi < upper) hi = upper;
  r->lower = static_cast<float>(lo);
  r->upper = static_cast<float>(hi);
}

// Restores the rotation, the colour and the font a plot changes.
struct Plot_Drawing_Guard {
  Px_Rotation rotation{};
  int colour = 0;
  // Saves the state on construction and puts it back on destruction, so a plot can return from any
  // place without leaving its rotation or colour behind.
  Plot_Drawing_Guard() {
    pxQRotation(&rotation);
    pxQFgc(&colour);
  }
  ~Plot_Drawing_Guard() {
    pxSetRotation(&rotation);
    pxFgc(colour);
  }
};

// The largest or smallest value of the curves with its point.
struct Extreme {
  double value = 0.0;
  int point = -1;
};

// Unlike Widen, this starts from the first value and not from zero, so curves running from 3 to 8
// give 3 and 8. Point stays -1 when there are no values, which callers test before using the
// result. Among equal values the first one found is kept.
void Find_Extremes(const Curve_Set& c, int points, double factor, Extreme* lo, Extreme* hi) {
  for (int k = 0; k < c.count; ++k)
    for (int i = 0; i < points; ++i) {
      const double v = factor * c.p[k][static_cast<long>(i) * c.stride[k]];
      if (lo->point < 0 || v < lo->value) *lo = {v, i};
      if (hi->point < 0 || v > hi->value) *hi = {v, i};
    }
}

// An extreme value written at its depth: a line from the zero line to the
// curve and the number above it, on the side of the plot the value lies
// on (below the line where it would leave the rectangle at the top).
void Label_Extreme(double value, int y, int zero_x, int value_x, int left, int right, int y0, int background,
                   int* last_y) {
  pxFgc(BLACK_CI);
  pxLine(zero_x, y, value_x, y);
  int text_y = y - 2;
  // The number needs 12 pixels above its line. With y0 = 50 and y = 60, text_y is 58 and 58 - 12 =
  // 46 lies above the strip, so the number goes below.
  bool below = text_y - 12 < y0;
  // Two labels at about the same depth would cover each other.
  if (*last_y != INT32_MIN && std::abs(text_y - *last_y) < 12) below = !below;
  // Small values get a second decimal: 9.5 is written as 9.50, 12.34 as 12.3.
  const int decimals = std::fabs(value) < 10.0 ? 2 : 1;
  const int x = value >= 0.0 ? right : left;
  // The alignment code follows both the sign of the value and the side of the line, so it has to
  // be chosen after below is final.
  const int code = value >= 0.0 ? (below ? 204 : 228) : (below ? 201 : 225);
  if (below) text_y = y + 2;
  Draw_Aligned_Float(x, text_y, value, 864, kValueFont, 1, decimals, background, BLACK_CI, code);
  *last_y = text_y;
}

// The heights of the beam's axis in a strip from y0 to y1: where the system
// pane drew it, kept inside the strip with room under it for the captions.
struct Axis_Span {
  int top = 0, bottom = 0;
};
Axis_Span Axis_In_Strip(int y0, int y1, const char* title, const char* caption) {
  const int captions = (title ? 1 : 0) + (caption ? 1 : 0);
  // Each caption that is present takes one line, plus 6 pixels of spacing: two captions need 2 *
  // 12 + 6 = 30 pixels.
  const int room = captions * kCaptionLine + 6;
  Axis_Span a;
  // The inner max keeps the upper limit from falling under the lower one in a very low strip,
  // which std::clamp does not allow. For a strip from 0 to 200 with two captions, an axis from 10
  // to 190 becomes 10 to 170.
  a.top = std::clamp(g_axis.start_y, y0 + 4, std::max(y0 + 4, y1 - room - 8));
  // Bottom is limited after top and from it, so the axis stays at least 8 pixels long and later
  // scaling has a positive height.
  a.bottom = std::clamp(g_axis.end_y, a.top + 8, std::max(a.top + 8, y1 - room));
  return a;
}

// The captions of a strip along the axis, centred under the axis's end.
void Draw_Axis_Captions(int centre, const Axis_Span& a, const char* title, const char* caption) {
  // Without a title the caption moves up to the first line, which matches the room that
  // Axis_In_Strip counted.
  int line_y = a.bottom + 4;
  if (title) Draw_Rotated_Text(centre, line_y, title, kBexaplotCaptionFont, BLACK_CI, 202);
  if (title) line_y += kCaptionLine;
  if (caption) Draw_Rotated_Text(centre, line_y, caption, kBexaplotCaptionFont, BLACK_CI, 202);
}

// The plot running down its screen rectangle: the beam's axis at the heights
// where the system pane drew it, the values across (positive to the right),
// the extreme values written at their depths and the captions under the
// plot. The record goes to the desktop's plot through a quarter turn of the
// rectangle (drawing x down the screen, drawing up to the right).
int Screen_Plot_Along_Axis(int x0, int y0, int x1, int y1, int flags, const char* title, const char* caption,
                           const Curve_Set& c, int key, int points, const double* x, double factor, double lower,
                           double upper) {
  // The turn and the margins below assume x0 <= x1 and y0 <= y1, so swapped corners are put in
  // order first.
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  Plot_Drawing_Guard guard;
  // Captions are placed in plain screen pixels, so a rotation already in force is switched off
  // first; the guard brings it back at the end.
  pxSetRotation(nullptr);
  const Axis_Span axis = Axis_In_Strip(y0, y1, title, caption);
  const int top = axis.top, bottom = axis.bottom;
  const int left = x0 + 6, right = x1 - 6;
  const int centre = (x0 + x1) / 2;
  Draw_Axis_Captions(centre, axis, title, caption);

  // Must come before the drawing call, because the value callback reads these numbers while the
  // plot is drawn.
  Update_Section_Boundary_Numbers(key, points, x);
  XYPlotSimple r;
  // Drawing x = screen y - y0 + x0, drawing y = y0 + x1 - screen x.
  Fill_Record(&r, top - y0 + x0, y0 + x1 - right, bottom - y0 + x0, y0 + x1 - left, flags | 0x1000000, c, points, x,
              factor);
  Set_Range(&r, c, points, lower, upper);
  // With the rectangle 100, 50 to 300, 450, screen y 60 becomes drawing x 60 - 50 + 100 = 110, and
  // the right edge at 294 becomes drawing y 50 + 300 - 294 = 56. The right edge thus turns into
  // the top of the drawing, which puts large values on the right.
  const Px_Rotation turn = {0x100, x0, y0, x1, y1};
  pxSetRotation(&turn);
  const int result = drawXYPlotSimpleFrame(&r);
  // The extreme values below are placed in screen pixels, so the turn has to end before they are
  // written.
  pxSetRotation(nullptr);

  Extreme lo, hi;
  Find_Extremes(c, points, factor, &lo, &hi);
  // The labels use the range of the finished record, so their lines end where the plotted curve
  // runs. Range -10 to 30 over 200 pixels puts value 0 at left + 50.
  const double span = static_cast<double>(r.upper) - r.lower;
  auto value_x = [&](double v) {
    return span > 0.0 ? left + static_cast<int>(std::lround((v - r.lower) / span * (right - left))) : centre;
  };
  // A beam without length would divide by zero, so its labels all go to the top of the axis.
  auto depth_y = [&](int i) {
    return r.length > 0.0f ? top + static_cast<int>(std::lround(x[i] / r.length * (bottom - top))) : top;
  };
  // A negative background of the pane means none is set here, and the numbers are then written on
  // white.
  const int background = Get_View_Pane().background >= 0 ? Get_View_Pane().background : WHITE_CI;
  Pop_RFont(kValueFont);
  // INT32_MIN marks that no label has been written yet. Label_Extreme tests for it before it takes
  // the difference, which would otherwise overflow.
  int last_y = INT32_MIN;
  // A value that would be written as zero (two decimals) carries no number.
  constexpr double noise = 0.005;
  // The maximum is written first and the minimum second, so the minimum is the one that changes
  // sides when both lie at nearly the same depth. Curves with only positive values get no minimum
  // label.
  if (hi.point >= 0 && hi.value > noise)
    Label_Extreme(hi.value, depth_y(hi.point), value_x(0.0), value_x(hi.value), left, right, y0, background,
                  &last_y);
  if (lo.point >= 0 && lo.value < -noise)
    Label_Extreme(lo.value, depth_y(lo.point), value_x(0.0), value_x(lo.value), left, right, y0, background,
                  &last_y);
  Push_RFont();
  return result;
}

// Common end of the screen functions. Key is the result kind for the current table and -1 for
// other curves, which makes the boundary numbers be worked out afresh for each plot.
int Screen_Plot(int x0, int y0, int x1, int y1, int flags, const char* title, const char* unit, const Curve_Set& c,
                int key, int points, const double* x, double factor, double lower, double upper) {
  char caption[kPlotCaptionChars];
  if (unit) std::snprintf(caption, sizeof caption, "in %s", unit);
  // With a known axis position the plot runs down the screen beside the system pane; otherwise it
  // is drawn upright in the current rotation.
  if (g_axis.placed)
    return Screen_Plot_Along_Axis(x0, y0, x1, y1, flags, title, unit ? caption : nullptr, c, key, points, x, factor,
                                  lower, upper);
  Draw_Window_Captions(x0, y0, x1, y1, title, unit ? caption : nullptr);
  // The captions took the window's own corners, while the record needs them before rotation, so
  // the corners are converted only after the captions.
  pxInvRotateRect(&x0, &y0, &x1, &y1);
  Update_Section_Boundary_Numbers(key, points, x);
  XYPlotSimple r;
  Fill_Record(&r, x0 + kPlotMarginLeft, y0 + 3, x1 - kPlotMarginRight, y1 - 12, flags | 0x1000000, c, points, x,
              factor);
  Set_Range(&r, c, points, lower, upper);
  return drawXYPlotSimpleFrame(&r);
}

// The list plot uses a fixed frame 600 units wide from 3 to 88 in height, less the side margins.
// Unlike the screen path it passes the flags on without adding 0x1000000.
int List_Plot(FILE* target, int flags, int c_arg, const Curve_Set& c, int key, int points, const double* x,
              double factor, double lower, double upper) {
  Update_Section_Boundary_Numbers(key, points, x);
  XYPlotSimple r;
  Fill_Record(&r, kPlotMarginLeft, 3, 600 - kPlotMarginRight, 88, flags, c, points, x, factor);
  Set_Range(&r, c, points, lower, upper);
  return printXYPlotSimpleFrame(target, &r, c_arg);
}

// Uses the same frame as List_Plot, so that header and curves line up. The record has no curves;
// only the positions and boundary numbers can be read from it.
int List_Header(FILE* target, int flags, int key, int points, const double* x, int a, int b) {
  Update_Section_Boundary_Numbers(key, points, x);
  XYPlotSimple r;
  Fill_Record(&r, kPlotMarginLeft, 3, 600 - kPlotMarginRight, 88, flags, Curve_Set{}, points, x, 1.0);
  return printXYPlotSimpleHeader(target, &r, 0, 0.0f, 14.5f, 2.5f, a, b);
}

}  // namespace

// ---------------------------------------------------------------- curves

void Set_Result_Axis_Pixels(int start_y, int end_y) {
  (void)kAxisRegistered;
  // The two ends may come in either order. Equal values mean that there is no axis to follow, so
  // passing the same number twice returns later plots to the upright form.
  g_axis.start_y = std::min(start_y, end_y);
  g_axis.end_y = std::max(start_y, end_y);
  g_axis.placed = start_y != end_y;
}

// The heights are written even when the result is 0; they describe an axis only when it is 1.
int Get_Result_Axis_Pixels(int* start_y, int* end_y) {
  if (start_y) *start_y = g_axis.start_y;
  if (end_y) *end_y = g_axis.end_y;
  return g_axis.placed ? 1 : 0;
}

// Value callback of the records: gives the values at both ends of segment i, that is at points i
// and i + 1. Row -1 is the boundary numbers, row 0 the positions and rows 1 to 5 the curves. A row
// without a curve gives zeros. The factor is applied here and to curves only, so records keep
// unscaled values.
int Get_XYPlot_Segment_Values(int row, int i, XYPlotSimple* r, double* first, double* second) {
  double a = 0.0, b = 0.0;
  if (row == -1) {
    a = b = -1.0;
    // Without flag 0x20, or when no numbers are stored, both ends stay at -1, the same value that
    // marks a point off any boundary.
    if ((r->flags & 0x20) && g_bounds.numbers) {
      a = Section_Boundary_Number(i);
      b = Section_Boundary_Number(i + 1);
    }
  } else if (row == 0) {
    a = r->x[i];
    b = r->x[i + 1];
  } else if (row >= 1 && row <= kMaxCurves && r->curve[row - 1]) {
    const double* p = r->curve[row - 1];
    const long s = r->stride[row - 1];
    a = p[i * s] * r->factor;
    b = p[(i + 1) * s] * r->factor;
  }
  if (first) *first = a;
  if (second) *second = b;
  return 1;
}

// Numbers the points that lie on a section boundary, counted from 1, and gives the others -1. A
// key of zero or more is cached for as long as the engine's generation stays the same, so callers
// must pass the same points with it; a negative key is worked out every time.
void Update_Section_Boundary_Numbers(int key, int points, const double* x) {
  (void)kBoundsRegistered;
  Boundary_State& s = g_bounds;
  const int generation = Get_ClcBexa_Generation();
  if (generation == s.generation && key == s.key && key >= 0) return;
  s.generation = generation;
  s.key = key;
  // The block only grows, so alternating between tables of different sizes does not allocate each
  // time.
  if (s.capacity < points) {
    auto* grown = static_cast<int*>(Mem_Realloc("bexalib/bexaplot", __LINE__, "null", s.numbers,
                                                sizeof(int) * static_cast<size_t>(points)));
    if (!grown) {
      // After a failed enlargement the old, too short block is given up. With numbers null,
      // Section_Boundary_Number answers -1 and plots run without boundary numbers.
      Mem_Free("bexalib/bexaplot", __LINE__, "null", s.numbers);
      s.numbers = nullptr;
      s.capacity = 0;
      return;
    }
    s.numbers = grown;
    s.capacity = points;
  }
  for (int i = 0; i < points; ++i) {
    s.numbers[i] = -1;
    int k = 0;
    for (const Abschnitt* a = First_Abschnitt(); a; a = a->next, ++k) {
      const double start = a->start_x, end = start + a->length;
      // Sections are expected in ascending order: one that ends before the point is passed over,
      // and one that starts after it ends the search.
      if (x[i] - 0.001 > end) continue;
      if (x[i] + 0.001 < start) break;
      // Boundaries match within 0.001. For sections 0 to 4 and 4 to 9, x = 0 gives 1, x = 4 is
      // found at the end of the first section and gives 0 + 2 = 2, and x = 9 gives 1 + 2 = 3. A
      // shared boundary thus has the same number from either side.
      if (std::fabs(x[i] - start) < 0.001) {
        s.numbers[i] = k + 1;
        break;
      }
      if (std::fabs(x[i] - end) < 0.001) {
        s.numbers[i] = k + 2;
        break;
      }
    }
  }
}

int Section_Boundary_Number(int i) {
  return g_bounds.numbers && i >= 0 && i < g_bounds.capacity ? g_bounds.numbers[i] : -1;
}

// In a node, components is the number of points and extra_values holds their positions, so both
// arrays must be present. An unusable node or layer draws nothing and returns 0.
int Draw_Result_Node_Curves(const ResultNode* node, int layer, int x0, int y0, int x1, int y1, int flags,
                            const char* title, const char* unit, int count, const int* offsets, double factor,
                            double lower, double upper) {
  if (!node || !node->row_values || !node->extra_values) return 0;
  if (layer < 0 || layer >= node->rows) return 0;
  const Curve_Set c = Resolve_Node(node, layer, count, offsets);
  return Screen_Plot(x0, y0, x1, y1, flags, title, unit, c, -1, node->components, node->extra_values, factor, lower,
                     upper);
}

// The range starts at zero and so always contains it: values 3 to 8 give 0 to 8. An unusable node
// gives 0 and 0. Positions are not needed here, so extra_values is not checked.
void Calc_Result_Node_Range(const ResultNode* node, int layer, int count, const int* offsets, double factor,
                            double* minimum, double* maximum) {
  double lo = 0.0, hi = 0.0;
  if (node && node->row_values && layer >= 0 && layer < node->rows)
    Widen(Resolve_Node(node, layer, count, offsets), node->components, factor, &lo, &hi);
  if (minimum) *minimum = lo;
  if (maximum) *maximum = hi;
}

int Draw_Result_Curves_Ex(int x0, int y0, int x1, int y1, int flags, const char* title, const char* unit, int count,
                          int points, const double* x, const double* const* values, const int* offsets,
                          const int* strides, double factor, double lower, double upper) {
  return Screen_Plot(x0, y0, x1, y1, flags, title, unit, Resolve_Arrays(count, values, offsets, strides), -1,
                     points, x, factor, lower, upper);
}

// Limits of 0 and 0 have no effect, because Set_Range already covers -0.1 to 0.1; the range then
// follows the curves alone.
int Draw_Result_Curves(int x0, int y0, int x1, int y1, int flags, const char* title, const char* unit, int count,
                       int points, const double* x, const double* const* values, const int* offsets,
                       const int* strides, double factor) {
  return Draw_Result_Curves_Ex(x0, y0, x1, y1, flags, title, unit, count, points, x, values, offsets, strides,
                               factor, 0.0, 0.0);
}

int Draw_Current_Result_Curves_Ex(int x0, int y0, int x1, int y1, int flags, const char* title, const char* unit,
                                  int count, const double* const* values, const int* offsets, const int* strides,
                                  double factor, double lower, double upper) {
  // The table is fetched once, so that the curves, the number of points and the positions belong
  // together.
  const Current_Table t = Current_Result_Table();
  return Screen_Plot(x0, y0, x1, y1, flags, title, unit, Resolve_Current(t, count, values, offsets, strides),
                     Current_Ergebnisfenster_Kind(), t.points, t.x, factor, lower, upper);
}

int Draw_Current_Result_Curves(int x0, int y0, int x1, int y1, int flags, const char* title, const char* unit,
                               int count, const double* const* values, const int* offsets, const int* strides,
                               double factor) {
  return Draw_Current_Result_Curves_Ex(x0, y0, x1, y1, flags, title, unit, count, values, offsets, strides, factor,
                                       0.0, 0.0);
}

// Resolves the curves just as the drawing function does, so the result fits the plot drawn with
// the same arguments. Several plots can share a scale by passing on the joint range as lower and
// upper.
void Calc_Current_Result_Range(int count, const double* const* values, const int* offsets, const int* strides,
                               double factor, double* minimum, double* maximum) {
  const Current_Table t = Current_Result_Table();
  double lo = 0.0, hi = 0.0;
  Widen(Resolve_Current(t, count, values, offsets, strides), t.points, factor, &lo, &hi);
  if (minimum) *minimum = lo;
  if (maximum) *maximum = hi;
}

// Reads every one of the count curves, without the limit of five, and needs each pointer in values
// to be set. When values, strides or offsets is null the result is 0 and 0. The unnamed pointer is
// ignored.
void Calc_Curve_Range(int count, int points, const int* strides, const int* offsets, const void*,
                      const double* const* values, double factor, double* minimum, double* maximum) {
  double lo = 0.0, hi = 0.0;
  for (int k = 0; values && strides && offsets && k < count; ++k)
    for (int i = 0; i < points; ++i) {
      const double v = factor * values[k][offsets[k] + static_cast<long>(i) * strides[k]];
      if (v < lo) lo = v;
      else if (v > hi) hi = v;
    }
  if (minimum) *minimum = lo;
  if (maximum) *maximum = hi;
}

// Goes through Resolve_Arrays, so unlike Calc_Curve_Range it skips null curves, looks at five
// entries at most, and takes missing offsets as 0 and missing strides as 1.
void Calc_Curve_Range_Compact(int count, int points, const void*, const double* const* values, const int* offsets,
                              const int* strides, double factor, double* minimum, double* maximum) {
  double lo = 0.0, hi = 0.0;
  if (count > 0 && values) Widen(Resolve_Arrays(count, values, offsets, strides), points, factor, &lo, &hi);
  if (minimum) *minimum = lo;
  if (maximum) *maximum = hi;
}

void Fill_XYPlot_Simple(int x0, int y0, int x1, int y1, int flags, int count, int points, const int* strides,
                        const int* offsets, const double* x, const double* const* values, double factor,
                        XYPlotSimple* record) {
  if (!record) return;
  Curve_Set c;
  for (int k = 0; values && strides && offsets && k < count && k < kMaxCurves; ++k) {
    // A null curve keeps its place here instead of being closed up, so row k + 1 of the record
    // still belongs to entry k and reads as zeros.
    c.p[k] = values[k] ? values[k] + offsets[k] : nullptr;
    c.stride[k] = strides[k];
    c.count = k + 1;
  }
  // The range stays at -0.1 to 0.1, since no Set_Range follows; the caller sets lower and upper if
  // the curves need more. The record must be used where it lies, as it holds a pointer to itself.
  Fill_Record(record, x0 + kPlotMarginLeft, y0 + 3, x1 - kPlotMarginRight, y1 - 12, flags, c, points, x, factor);
}

void Fill_XYPlot_Simple_Screen(int x0, int y0, int x1, int y1, int flags, int count, int points,
                               const int* strides, const int* offsets, const double* x,
                               const double* const* values, double factor, XYPlotSimple* record) {
  Fill_XYPlot_Simple(x0, y0, x1, y1, flags, count, points, strides, offsets, x, values, factor, record);
  // Adds the flag that Screen_Plot also sets in its records.
  if (record) record->flags |= 0x1000000;
}

int Print_Result_Plot_Header(FILE* target, int flags, int points, const double* x, int a, int b) {
  return List_Header(target, flags, -1, points, x, a, b);
}

int Print_Current_Result_Plot_Header(FILE* target, int flags, int a, int b) {
  const Current_Table t = Current_Result_Table();
  return List_Header(target, flags, Current_Ergebnisfenster_Kind(), t.points, t.x, a, b);
}

int Print_Result_Curves_Ex(FILE* target, int flags, int c, int count, int points, const double* x,
                           const double* const* values, const int* offsets, const int* strides, double factor,
                           double lower, double upper) {
  return List_Plot(target, flags, c, Resolve_Arrays(count, values, offsets, strides), -1, points, x, factor, lower,
                   upper);
}

int Print_Result_Curves(FILE* target, int flags, int c, int count, int points, const double* x,
                        const double* const* values, const int* offsets, const int* strides, double factor) {
  return Print_Result_Curves_Ex(target, flags, c, count, points, x, values, offsets, strides, factor, 0.0, 0.0);
}

int Print_Current_Result_Curves_Ex(FILE* target, int flags, int c, int count, const double* const* values,
                                   const int* offsets, const int* strides, double factor, double lower,
                                   double upper) {
  const Current_Table t = Current_Result_Table();
  return List_Plot(target, flags, c, Resolve_Current(t, count, values, offsets, strides),
                   Current_Ergebnisfenster_Kind(), t.points, t.x, factor, lower, upper);
}

int Print_Current_Result_Curves(FILE* target, int flags, int c, int count, const double* const* values,
                                const int* offsets, const int* strides, double factor) {
  return Print_Current_Result_Curves_Ex(target, flags, c, count, values, offsets, strides, factor, 0.0, 0.0);
}

// ---------------------------------------------------------------- bars

namespace {

// Colour indices looked up once and kept until the next state reset, after which looked_up is
// false and they are searched again.
struct Bar_Colours {
  bool looked_up = false;
  int grey = 0, blue = 0, red = 0, white = 0, black = 0, yellow = 0;
  void Reset() { *this = Bar_Colours{}; }
};
Bar_Colours g_bar_colours;
const int kBarColoursRegistered = Register_State_Reset([] { g_bar_colours.Reset(); });

const Bar_Colours& Colours() {
  (void)kBarColoursRegistered;
  Bar_Colours& c = g_bar_colours;
  if (!c.looked_up) {
    c.grey = Nearest_Color_Index(100, 100, 85);
    c.blue = Nearest_Color_Index(0, 0, 255);
    c.red = Nearest_Color_Index(255, 0, 0);
    c.white = Nearest_Color_Index(255, 255, 255);
    c.black = Nearest_Color_Index(0, 0, 0);
    c.yellow = Nearest_Color_Index(255, 255, 0);
    c.looked_up = true;
  }
  return c;
}

// A one-pixel checkerboard.
const int* Hatch_Rows() {
  static int rows[16];
  // Neighbouring rows use complementary bit patterns, which shifts the set pixels by one from row
  // to row. The array is static, so the pointer stays valid after the return.
  for (int i = 0; i < 16; ++i) rows[i] = static_cast<int>(i % 2 ? 0xAAAAAAAAu : 0x55555555u);
  return rows;
}

// Guards the callers against a missing callback and against diagrams without positions or rows.
bool Diagram_Usable(const ResultBarDiagram* d) { return d && d->callback && d->positions > 0 && d->rows > 0; }
// The kind sits in the low twelve bits of flags. Kind 2 has a lower and an upper value, v[0] and
// v[1]; the other kinds use v[0] alone, and kind 3 is always grey.
int Bar_Kind(const ResultBarDiagram* d) { return d->flags & 0xFFF; }

void One_Bar(int x, int zero_y, double value, double scale, int colour, bool hatched) {
  // Drawing y grows downwards, so positive values rise from the zero line: with zero_y 60 and
  // scale 10, value 4 ends at 20 and value -2 at 80. The ends are then sorted, as the outline is
  // drawn from y1 to y2.
  const int top = static_cast<int>(zero_y - scale * value);
  const int y1 = std::min(top, zero_y), y2 = std::max(top, zero_y);
  pxFgc(colour);
  if (hatched) pxSUFA(Hatch_Rows());
  pxRotRect(x - 4, y1, x + 4, y2);
  // Ends the hatching, so that it does not carry over into later fills.
  if (hatched) pxSFA(0);
  pxFgc(Colours().black);
  pxRotLine(x - 4, y1, x + 4, y1);
  pxRotLine(x + 4, y1, x + 4, y2);
  pxRotLine(x + 4, y2, x - 4, y2);
  pxRotLine(x - 4, y2, x - 4, y1);
}

void Bar_Label(int x, int zero_y, double value, double scale, int precision) {
  int px = x, py = static_cast<int>(zero_y - scale * value);
  // The text is placed at an already rotated point, so its alignment has to be turned to suit the
  // rotation as well. The sign of the value picks the alignment, since positive and negative bars
  // end on opposite sides of the zero line.
  pxRotate(&px, &py);
  const int align = pxRotTextAlign(value >= 0.0 ? 226 : 202, 1);
  Draw_Aligned_Float(px, py, value, 864, 8, precision, precision, Colours().yellow, Colours().black, align);
}

}  // namespace

// Finds the span of all bars, zero included, and returns the height the diagram needs; zero_offset
// is the distance from its top to the zero line. With kBarFixedScale, scale is an input as well,
// which lets several diagrams share one. An unusable diagram gives height 0, offset 0 and scale 1.
int Calc_Result_Bars_Layout(const ResultBarDiagram* d, int* zero_offset, double* scale) {
  if (!Diagram_Usable(d)) {
    if (scale) *scale = 1.0;
    if (zero_offset) *zero_offset = 0;
    return 0;
  }
  const int kind = Bar_Kind(d);
  const bool stacked = d->flags & kBarStacked;
  double lo = 0.0, hi = 0.0;
  for (int p = 0; p < d->positions; ++p) {
    double low_sum = 0.0, high_sum = 0.0;
    for (int r = 0; r < d->rows; ++r) {
      double x = 0.0, v[2] = {0.0, 0.0};
      if (!d->callback(p, r, d->user, &x, v)) continue;
      const double upper = kind == 2 ? v[1] : v[0];
      // Stacked rows are added up per position first, because one bar stands for their sum; single
      // rows each count for themselves.
      if (stacked) {
        low_sum += v[0];
        high_sum += upper;
      } else {
        lo = std::min(lo, v[0]);
        hi = std::max(hi, upper);
      }
    }
    if (stacked) {
      lo = std::min(lo, low_sum);
      hi = std::max(hi, high_sum);
    }
  }
  double s = 0.0;
  if ((d->flags & kBarFixedScale) && scale) {
    s = *scale;
  } else {
    s = Load_Drawing_Factor() * Get_Display_Scale(3);
    // Bars are limited to about 100 pixels. With values from -20 to 30 and s = 4 the span would be
    // 200, so s becomes 100 / 50 = 2. If all values are zero the test fails, which also avoids
    // dividing by zero.
    if (static_cast<int>(s * (hi - lo)) > 100) s = 100.0 / (hi - lo);
  }
  // The margins leave room for labels: for s = 2, hi = 30 and lo = -20, zero is 60 + 25 = 85 and
  // the height 33 + 40 + 85 = 158.
  const int zero = static_cast<int>(s * hi + 25);
  const int height = static_cast<int>(33 - s * lo + zero);
  if (zero_offset) *zero_offset = zero;
  if (scale) *scale = s;
  return height;
}

void Draw_Result_Bar(int kind, int x, int zero_y, const double* v, double scale, int precision) {
  const Bar_Colours& c = Colours();
  if (kind == 2) {
    // Both values on the positive side: the bar is drawn to the upper value, then hatched white up
    // to the lower one, so only the stretch between them stays solid. For {2, 5} that is 2 to 5.
    // The order matters, since the second bar covers the first.
    if (v[0] >= 0.0) {
      One_Bar(x, zero_y, v[1], scale, c.blue, false);
      if (v[1] > 0.005) Bar_Label(x, zero_y, v[1], scale, precision);
      One_Bar(x, zero_y, v[0], scale, c.white, true);
    } else {
      One_Bar(x, zero_y, v[0], scale, c.red, false);
      if (v[0] < -0.005) Bar_Label(x, zero_y, v[0], scale, precision);
      // A negative upper value hatches the part from zero back to it, so {-5, -2} stays solid red
      // from -2 to -5. Otherwise the upper value gets its own blue bar on the other side of zero.
      One_Bar(x, zero_y, v[1], scale, v[1] < 0.0 ? c.white : c.blue, v[1] < 0.0);
      if (v[1] > 0.005) Bar_Label(x, zero_y, v[1], scale, precision);
    }
    return;
  }
  const int colour = kind == 3 ? c.grey : v[0] >= 0.0 ? c.blue : c.red;
  One_Bar(x, zero_y, v[0], scale, colour, false);
  if (std::fabs(v[0]) > 0.005) Bar_Label(x, zero_y, v[0], scale, precision);
}

namespace {

// The bars of every position and the base line along the sections, in the
// current rotation: pixel_of gives the drawing x of a position on the
// beam's axis, the zero line runs at drawing y zero.
template <typename Pixel_Of>
void Draw_Bars_On_Zero_Line(const ResultBarDiagram* d, Pixel_Of pixel_of, int zero, double scale) {
  Pop_RFont(2);
  const int precision = (d->flags & kBarPrecision) ? d->precision : 3;
  const int kind = Bar_Kind(d);
  for (int p = 0; p < d->positions; ++p) {
    if (d->flags & kBarStacked) {
      // One x serves the whole stack, and the bar stands at the position the callback wrote last,
      // so all rows of a position should report the same x. Empty sums draw nothing.
      double sums[2] = {0.0, 0.0}, x = 0.0;
      for (int r = 0; r < d->rows; ++r) {
        double v[2] = {0.0, 0.0};
        if (!d->callback(p, r, d->user, &x, v)) continue;
        sums[0] += v[0];
        sums[1] += v[1];
      }
      if (sums[0] != 0.0 || sums[1] != 0.0) Draw_Result_Bar(kind, pixel_of(x), zero, sums, scale, precision);
      continue;
    }
    for (int r = 0; r < d->rows; ++r) {
      double x = 0.0, v[2] = {0.0, 0.0};
      if (!d->callback(p, r, d->user, &x, v)) continue;
      if (v[0] != 0.0 || v[1] != 0.0) Draw_Result_Bar(kind, pixel_of(x), zero, v, scale, precision);
    }
  }
  // The font chosen for the labels is needed only for the bars, so it is given up before the lines
  // are drawn.
  Push_RFont();
  pxFgc(BLACK_CI);
  for (const Abschnitt* a = First_Abschnitt(); a; a = a->next) {
    const int xs = pixel_of(a->start_x);
    if (!a->next) break;
    pxRotLine(xs, zero, pixel_of(a->start_x + a->length), zero);
    pxRotLine(xs, zero - 2, xs, zero + 2);
  }
}

// The diagram running down its screen rectangle beside the system pane, as
// the curves do: each bar at the depth of its position on the axis, the
// values across (positive to the right, the zero line zero_offset pixels in
// from the right edge) and the captions under the axis. The bars are drawn
// through a quarter turn of the rectangle (drawing x down the screen,
// drawing up to the right).
void Draw_Result_Bars_Along_Axis(int x0, int y0, int x1, int y1, const ResultBarDiagram* d, int zero_offset,
                                 double scale) {
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  // The turn set below stays in force while the bars are drawn; the guard takes it back on return.
  Plot_Drawing_Guard guard;
  pxSetRotation(nullptr);
  const Axis_Span axis = Axis_In_Strip(y0, y1, d->title, d->unit);
  Draw_Axis_Captions((x0 + x1) / 2, axis, d->title, d->unit);
  // Drawing x = screen y - y0 + x0, drawing y = y0 + x1 - screen x.
  const Px_Rotation turn = {0x100, x0, y0, x1, y1};
  pxSetRotation(&turn);
  // The length must be above zero, which Draw_Result_Bars has checked. An axis from 60 to 260 for
  // a length of 10 gives 20 pixels per unit, so x = 2.5 lies at screen y 110.
  const double per_metre = (axis.bottom - axis.top) / Abschnitt_Total_Length();
  auto depth = [&](double x) { return axis.top - y0 + x0 + static_cast<int>(std::lround(x * per_metre)); };
  // Drawing y of y0 + zero_offset is screen x of x1 - zero_offset: with x1 = 300 and an offset of
  // 85 the zero line stands at 215.
  Draw_Bars_On_Zero_Line(d, depth, y0 + zero_offset, scale);
}

}  // namespace

// Expects zero_offset and scale as Calc_Result_Bars_Layout returned them for this diagram. Both
// forms share the same bar drawing and differ only in the rotation and in how a position becomes a
// pixel.
void Draw_Result_Bars(int x0, int y0, int x1, int y1, const ResultBarDiagram* d, int zero_offset, double scale) {
  if (Abschnitt_Total_Length() <= 0.0 || !Diagram_Usable(d)) return;
  if (g_axis.placed) {
    Draw_Result_Bars_Along_Axis(x0, y0, x1, y1, d, zero_offset, scale);
    return;
  }
  Draw_Window_Captions(x0, y0, x1, y1, d->title, d->unit);
  pxInvRotateRect(&x0, &y0, &x1, &y1);
  Draw_Bars_On_Zero_Line(d, Model_X_To_Pixel, y0 + zero_offset, scale);
}

// Adds up one row over all positions; for a stacked diagram row is ignored and all rows are added.
// sums[1] is written only for kind 2, so other kinds need room for one value. The row is passed to
// the callback unchecked and must be a valid one.
void Sum_Result_Bar_Row(const ResultBarDiagram* d, int row, double* sums) {
  if (!d || !sums) return;
  const int kind = Bar_Kind(d);
  sums[0] = 0.0;
  if (kind == 2) sums[1] = 0.0;
  if (!d->callback) return;
  const bool stacked = d->flags & kBarStacked;
  for (int p = 0; p < d->positions; ++p)
    for (int r = stacked ? 0 : row; r < (stacked ? d->rows : row + 1); ++r) {
      double x = 0.0, v[2] = {0.0, 0.0};
      if (!d->callback(p, r, d->user, &x, v)) continue;
      sums[0] += v[0];
      if (kind == 2) sums[1] += v[1];
    }
}
