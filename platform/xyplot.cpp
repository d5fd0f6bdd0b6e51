/*
 * Turns a plot record into straight line pieces and sends them either to the screen or into an
 * output list. One walker computes the geometry and fetches the values through the record's
 * callback; the callers differ only in the sink that receives each piece. Every accepted call
 * first stores a copy of the record and counts it, until a state reset.
 */
#include "platform/xyplot.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/canvas.h"
#include "platform/pxrot.h"
#include "platform/vukstate.h"

namespace {

struct XYPlot_Record_State {
  XYPlotSimple last{};
  int calls = 0;
  void Reset() { *this = XYPlot_Record_State{}; }
};
XYPlot_Record_State g_xy;
const int kXYRegistered = Register_State_Reset([] { g_xy.Reset(); });

void Remember(const XYPlotSimple* r) {
  (void)kXYRegistered;
  g_xy.last = *r;
  ++g_xy.calls;
}

using Segment_Sink = std::function<void(double x1, double y1, double x2, double y2)>;

// Walks frame, zero line, ticks and (with curves) the curve segments of the
// record in its own pixel frame and hands every straight piece to sink.
void Walk_Plot(XYPlotSimple* r, bool with_curves, const Segment_Sink& sink) {
  const double w = r->right - r->left;
  const double h = r->bottom - r->top;
  const double span = static_cast<double>(r->upper) - r->lower;
  const double length = r->length;
  // With left 0, right 600 and length 3, x = 1.5 lands on 300. Without a positive length every
  // point falls on the left edge, which avoids a division by zero.
  auto px = [&](double x) { return length > 0.0 ? r->left + w * x / length : static_cast<double>(r->left); };
  // The upper value lies at the top: with upper 10, lower -10, top 0 and bottom 100, the value 0
  // lands on 50. An empty range puts everything at mid-height.
  auto py = [&](double v) { return span > 0.0 ? r->top + h * (r->upper - v) / span : r->top + h / 2; };
  sink(r->left, r->top, r->right, r->top);
  sink(r->right, r->top, r->right, r->bottom);
  sink(r->right, r->bottom, r->left, r->bottom);
  sink(r->left, r->bottom, r->left, r->top);
  const double zero = py(0.0);
  sink(r->left, zero, r->right, zero);
  for (int i = 0; i < r->segments; ++i) {
    double x1 = 0, x2 = 0;
    r->values(0, i, r, &x1, &x2);
    // Preset to -1, so a callback that leaves them alone produces no tick.
    double b1 = -1, b2 = -1;
    r->values(-1, i, r, &b1, &b2);
    if (b1 >= 1.0) sink(px(x1), zero - 3, px(x1), zero + 3);
    // Neighbouring segments share a point, so each one marks only its first; the last segment also
    // marks its second, which no other would.
    if (i == r->segments - 1 && b2 >= 1.0) sink(px(x2), zero - 3, px(x2), zero + 3);
    if (!with_curves) continue;
    for (int c = 1; c <= std::clamp(r->curves, 0, 5); ++c) {
      double v1 = 0, v2 = 0;
      r->values(c, i, r, &v1, &v2);
      sink(px(x1), py(v1), px(x2), py(v2));
    }
  }
}

int Write_Graphic(FILE* target, XYPlotSimple* r, bool with_curves, double width, double height) {
  if (!target || !r || !r->values) return 0;
  Remember(r);
  if (width <= 0.0) width = 14.5;
  if (height <= 0.0) height = 2.5;
  // The virtual frame is 600 x 100 pixels, y down; the page y runs up.
  const double kx = width / 600.0, ky = height / 100.0;
  std::fprintf(target, "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n%lf %lf %lf %lf\n", 0.0, width, 0.0, height);
  Walk_Plot(r, with_curves, [&](double x1, double y1, double x2, double y2) {
    std::fprintf(target, " 1  %lf %lf %lf %lf\n", x1 * kx, height - y1 * ky, x2 * kx, height - y2 * ky);
  });
  std::fprintf(target, " -1\n");
  return 1;
}

}  // namespace

int drawXYPlotSimpleFrame(XYPlotSimple* record) {
  if (!record || !record->values) return 0;
  Remember(record);
  pxFgc(BLACK_CI);
  Walk_Plot(record, true, [](double x1, double y1, double x2, double y2) {
    pxRotLine(static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2), static_cast<int>(y2));
  });
  return 1;
}

int printXYPlotSimpleFrame(FILE* target, XYPlotSimple* record, int) {
  return Write_Graphic(target, record, true, 0.0, 0.0);
}

int printXYPlotSimpleHeader(FILE* target, XYPlotSimple* record, int, float, float width, float height, int, int) {
  return Write_Graphic(target, record, false, width, height);
}

XYPlotSimple Last_XYPlotSimple() { return g_xy.last; }
int XYPlot_Call_Count() { return g_xy.calls; }
