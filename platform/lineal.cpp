/*
 * Draws number scales as bands along the edges of a rectangle. The setters only store values in
 * one shared state, which Draw_Lineal reads afresh on every call, so they can be called in any
 * order before it. For each chosen edge it paints the band, then hands over to Lineal_Scale, which
 * finds round model values and turns them back into pixels.
 */
#include "platform/lineal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/canvas.h"
#include "platform/olilayout.h"
#include "platform/vukstate.h"

namespace {

Lineal_State g_lineal;
// The callback puts back the defaults, whose null conversions make Draw_Lineal return at once.
const int kLinealRegistered = Register_State_Reset([] { g_lineal = Lineal_State{}; });

// The ticks of one scale: model values between the two ends, placed along
// the band by the conversion.
void Lineal_Scale(bool horizontal, int a, int b, int band_lo, int band_hi, int tick_edge) {
  const Lineal_State& s = g_lineal;
  const Lineal_Conversion to_model = horizontal ? s.x_to_model : s.y_to_model;
  const Lineal_Conversion to_screen = horizontal ? s.model_to_x : s.model_to_y;
  double lo = to_model(a), hi = to_model(b);
  // A conversion may fall as pixels grow, as when model y points up; the loop below needs lo
  // first.
  if (lo > hi) std::swap(lo, hi);
  if (!std::isfinite(lo) || !std::isfinite(hi)) return;
  const int pixels = b - a;
  const double step = calcNumberStep(lo, hi, std::max(1, pixels / 50));
  if (!(step > 0)) return;
  pxFgc(s.colour[1]);
  // Multiplying a whole k keeps rounding errors from adding up; the small margin keeps a tick that
  // lies on hi. For -1 .. 21 and step 10, k runs 0, 1, 2.
  for (double k = std::ceil(lo / step); k * step <= hi * (1 + 1e-12) + 1e-12; k += 1) {
    const double v = k * step;
    const double p = to_screen(v);
    if (!std::isfinite(p) || p < a - 0.5 || p > b + 0.5) continue;
    const int q = static_cast<int>(std::lround(p));
    char text[32];
    // ceil(-0.1) gives minus zero, which %g would print as "-0".
    std::snprintf(text, sizeof text, "%g", std::fabs(v) < step * 1e-9 ? 0.0 : v);
    const int len = static_cast<int>(std::strlen(text));
    const int tick = tick_edge == band_lo ? band_lo + kLinealBand / 3 : band_hi - kLinealBand / 3;
    if (horizontal) {
      pxLine(q, tick_edge, q, tick);
      pxText(q + 2, band_hi - 2, text, len);
    } else {
      pxLine(tick_edge, q, tick, q);
      pxText(band_lo + 1, q - 2, text, len);
    }
  }
}

}  // namespace

void Set_Lineal_Type(int type) {
  (void)kLinealRegistered;
  g_lineal.type = type;
}

void Set_Lineal_Color(int colour_1, int colour_2, int colour_3) {
  g_lineal.colour[0] = colour_1, g_lineal.colour[1] = colour_2, g_lineal.colour[2] = colour_3;
}

void Set_Lineal_Viewport(int id, int x1, int y1, int x2, int y2) {
  g_lineal.viewport_id = id;
  // Corners may come in any order; drawing relies on x1 <= x2 and y1 <= y2.
  g_lineal.x1 = std::min(x1, x2), g_lineal.x2 = std::max(x1, x2);
  g_lineal.y1 = std::min(y1, y2), g_lineal.y2 = std::max(y1, y2);
}

void Set_Lineal_Transform(Lineal_Conversion model_to_x, Lineal_Conversion model_to_y, Lineal_Conversion x_to_model,
                          Lineal_Conversion y_to_model) {
  g_lineal.model_to_x = model_to_x, g_lineal.model_to_y = model_to_y;
  g_lineal.x_to_model = x_to_model, g_lineal.y_to_model = y_to_model;
}

void Draw_Lineal() {
  const Lineal_State& s = g_lineal;
  if (!s.model_to_x || !s.model_to_y || !s.x_to_model || !s.y_to_model) return;
  if (s.x2 <= s.x1 || s.y2 <= s.y1) return;
  int colour, vx1, vy1, vx2, vy2;
  pxQFgc(&colour);
  pxQVwp(&vx1, &vy1, &vx2, &vy2);
  pxView(s.x1, s.y1, s.x2, s.y2);
  // Half the extent at most, so opposite bands don't overlap: a height difference of 20 gives
  // bands of 10 pixels.
  const int bw = std::min(kLinealBand, (s.x2 - s.x1) / 2), bh = std::min(kLinealBand, (s.y2 - s.y1) / 2);
  struct Band {
    int bit;
    bool horizontal;
    int x1, y1, x2, y2;
  };
  const Band bands[] = {
      {0x1, true, s.x1, s.y1, s.x2, s.y1 + bh - 1},
      {0x2, true, s.x1, s.y2 - bh + 1, s.x2, s.y2},
      {0x4, false, s.x1, s.y1, s.x1 + bw - 1, s.y2},
      {0x8, false, s.x2 - bw + 1, s.y1, s.x2, s.y2},
  };
  // The side bands come last and so cover the corners they share with top and bottom.
  for (const Band& b : bands) {
    if (!(s.type & b.bit)) continue;
    // Set anew for each band, since Lineal_Scale leaves the tick colour behind.
    pxFgc(s.colour[0]);
    pxRect(b.x1, b.y1, b.x2, b.y2);
    pxFgc(s.colour[2]);
    pxLine(b.x1, b.y1, b.x2, b.y1);
    pxLine(b.x2, b.y1, b.x2, b.y2);
    pxLine(b.x2, b.y2, b.x1, b.y2);
    pxLine(b.x1, b.y2, b.x1, b.y1);
    // Ticks grow from the edge that faces the picture.
    if (b.horizontal)
      Lineal_Scale(true, b.x1, b.x2, b.y1, b.y2, b.bit == 0x1 ? b.y2 : b.y1);
    else
      Lineal_Scale(false, b.y1, b.y2, b.x1, b.x2, b.bit == 0x4 ? b.x2 : b.x1);
  }
  pxView(vx1, vy1, vx2, vy2);
  pxFgc(colour);
}

// A reference to the live state: later setter calls show through it.
const Lineal_State& Current_Lineal() { return g_lineal; }
