// The raster of the screen, its drawing state and the pixel primitives.
// Shapes are drawn without anti-aliasing: lines and rectangles pixel by
// pixel here, polygons and thick lines as coverage masks from cairo that are
// then painted pixel by pixel, so that XOR, the clip and the fill pattern
// apply to every shape the same way.
#include <cairo.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>

#include "platform/canvas_internal.h"
#include "platform/pxcontour.h"
#include "platform/desktop_hooks.h"
#include "platform/vukstate.h"

// Canvas_State::Reset and Vuk_Set_Screen_Size keep this pair equal to the width and height in the
// state.
int NPIXEL_X = canvas_internal::kDefaultWidth;
int NPIXEL_Y = canvas_internal::kDefaultHeight;

namespace canvas_internal {
namespace {

// Never destroyed: a closer at the end of the process may still draw.
std::recursive_mutex& Screen_Mutex() {
  // Recursive because public functions call each other while holding the lock: pxLine takes it,
  // and Record takes it again.
  static auto* mutex = new std::recursive_mutex;
  return *mutex;
}
// How often the calling thread holds the lock.
thread_local int t_screen_holds = 0;

}  // namespace

// The count belongs to the calling thread, so the assertion in State checks that this very thread
// holds the lock, not just some other one.
Screen_Lock::Screen_Lock() {
  Screen_Mutex().lock();
  ++t_screen_holds;
}

Screen_Lock::~Screen_Lock() {
  --t_screen_holds;
  Screen_Mutex().unlock();
}

bool Screen_Lock_Held() { return t_screen_holds > 0; }

namespace {

// Built through Reset so that size, clip and palette are set before the first drawing call.
Canvas_State g_state = [] {
  Canvas_State s;
  s.Reset();
  return s;
}();

// The screen size VUK_SCREEN asks for ("WxH"), else the default.
void Screen_Size_From_Env(int* w, int* h) {
  *w = kDefaultWidth;
  *h = kDefaultHeight;
  const char* v = std::getenv("VUK_SCREEN");
  if (!v) return;
  int a = 0, b = 0;
  char sep = 0, extra = 0;
  // Exactly three conversions are wanted: "800x600" gives 3, while "800x600a" fills extra as well,
  // gives 4 and leaves the default. "800 600" fails on the separator.
  if (std::sscanf(v, "%d%c%d%c", &a, &sep, &b, &extra) == 3 && (sep == 'x' || sep == 'X') &&
      a >= 1 && b >= 1 && a <= kMaxSide && b <= kMaxSide) {
    *w = a;
    *h = b;
  }
}

// Takes the lock itself, since a reset can be called from outside the canvas functions.
void Reset_Canvas() {
  const Screen_Lock lock;
  g_state.Reset();
}
const int kCanvasRegistered = Register_State_Reset(Reset_Canvas);

// The corners of the clip are inclusive, hence the - 1.
void Set_Whole_View(Canvas_State& s) {
  s.view_x1 = 0;
  s.view_y1 = 0;
  s.view_x2 = s.width - 1;
  s.view_y2 = s.height - 1;
}

// Orders two values.
void Order(int* a, int* b) {
  if (*a > *b) std::swap(*a, *b);
}

// The built-in line styles of pxSLn.
uint32_t Style_Pattern(int style) {
  // A set bit draws a pixel, the highest bit first. 0xF0F0F0F0 is 4 on and 4 off, 0xFFCCFFCC is 10
  // on, 2 off, 2 on, 2 off, and the default, which style 1 gets too, is 10 on and 6 off.
  switch (style) {
    case 0:
      return 0xFFFFFFFFu;
    case 2:
      return 0xAAAAAAAAu;
    case 3:
      return 0xFFCCFFCCu;
    case 4:
      return 0xF0F0F0F0u;
    default:
      return 0xFFC0FFC0u;
  }
}

// Marks the pixels of a one-pixel line in the mask.
void Line_Into(Coverage& c, int x1, int y1, int x2, int y2) {
  // Bresenham's line in long, so that the distance between far-apart int ends does not overflow.
  // From (0, 0) to (3, 1) it marks (0, 0), (1, 0), (2, 1) and (3, 1).
  long dx = std::labs(static_cast<long>(x2) - x1), dy = -std::labs(static_cast<long>(y2) - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  long err = dx + dy;
  long x = x1, y = y1;
  for (;;) {
    // Pixels outside the mask are walked but not stored.
    if (x >= c.x0 && x < c.x0 + c.w && y >= c.y0 && y < c.y0 + c.h) {
      c.alpha[static_cast<size_t>(y - c.y0) * c.w + (x - c.x0)] = 255;
    }
    if (x == x2 && y == y2) break;
    // Both tests use the error from before the step, so one round can move in x and y together.
    const long e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

// Liang-Barsky: the parameters t0 <= t1 of the part of the segment a-b
// inside the box; false when no part is inside.
bool Clip_Segment(const double* a, const double* b, double xmin, double ymin, double xmax,
                  double ymax, double* t0, double* t1) {
  const double d[2] = {b[0] - a[0], b[1] - a[1]};
  // p is the movement towards each of the four sides, q the distance from a to that side. A
  // negative p means the segment comes in across the side, a positive one that it leaves.
  const double p[4] = {-d[0], d[0], -d[1], d[1]};
  const double q[4] = {a[0] - xmin, xmax - a[0], a[1] - ymin, ymax - a[1]};
  double lo = 0.0, hi = 1.0;
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      // Parallel to this side: either wholly beyond it, or the side sets no limit. A segment of
      // zero length passes through here for all four sides.
      if (q[i] < 0.0) return false;
    } else {
      // From (-10, 5) to (10, 5) with a box from 0 to 20 the left side gives r = 0.5, the right
      // one 1.5, so the part from t = 0.5 to 1 remains.
      const double r = q[i] / p[i];
      if (p[i] < 0.0) {
        lo = std::max(lo, r);
      } else {
        hi = std::min(hi, r);
      }
    }
  }
  // Equal values are kept: a segment that only touches the box counts as inside.
  if (lo > hi) return false;
  *t0 = lo;
  *t1 = hi;
  return true;
}

// Sutherland-Hodgman: the polygon cut to the box (the cut edges run along
// the box).
std::vector<std::pair<double, double>> Clip_Polygon(std::vector<std::pair<double, double>> poly,
                                                    double xmin, double ymin, double xmax,
                                                    double ymax) {
  // Each side cuts the result of the side before it; a polygon that has become empty ends the loop
  // early.
  for (int side = 0; side < 4 && !poly.empty(); ++side) {
    auto inside = [&](const std::pair<double, double>& p) {
      switch (side) {
        case 0:
          return p.first >= xmin;
        case 1:
          return p.first <= xmax;
        case 2:
          return p.second >= ymin;
        default:
          return p.second <= ymax;
      }
    };
    // Called only for two points on different sides of the edge, so the divisor is not 0. From
    // (-4, 0) to (4, 8) with xmin = 0, t is 0.5 and the crossing (0, 4).
    auto cross = [&](const std::pair<double, double>& a, const std::pair<double, double>& b) {
      const double edge = side == 0 ? xmin : side == 1 ? xmax : side == 2 ? ymin : ymax;
      if (side < 2) {
        const double t = (edge - a.first) / (b.first - a.first);
        return std::pair<double, double>(edge, a.second + t * (b.second - a.second));
      }
      const double t = (edge - a.second) / (b.second - a.second);
      return std::pair<double, double>(a.first + t * (b.first - a.first), edge);
    };
    std::vector<std::pair<double, double>> out;
    for (size_t i = 0; i < poly.size(); ++i) {
      const auto& cur = poly[i];
      // The first point's predecessor is the last one, which closes the outline.
      const auto& prev = poly[(i + poly.size() - 1) % poly.size()];
      if (inside(cur)) {
        // The crossing goes in ahead of the corner to keep the points in order around the outline.
        if (!inside(prev)) out.push_back(cross(prev, cur));
        out.push_back(cur);
      } else if (inside(prev)) {
        out.push_back(cross(prev, cur));
      }
    }
    poly = std::move(out);
  }
  return poly;
}

// Screen rectangle (ordered and cut to the screen); false when nothing of
// it is on the screen.
bool Cut_To_Screen(int* x1, int* y1, int* x2, int* y2) {
  // Cuts to the whole screen and not to the clip, for moving, saving and restoring blocks. The
  // corners come back ordered even when the result is false.
  const Canvas_State& s = g_state;
  Order(x1, x2);
  Order(y1, y2);
  if (*x2 < 0 || *y2 < 0 || *x1 >= s.width || *y1 >= s.height) return false;
  *x1 = std::max(*x1, 0);
  *y1 = std::max(*y1, 0);
  *x2 = std::min(*x2, s.width - 1);
  *y2 = std::min(*y2, s.height - 1);
  return true;
}

}  // namespace

// The box widened by pad and cut to the clip. If nothing is left, the mask returns without a size,
// which the callers recognise by w == 0. A box from 10 to 20 with pad 2, wholly inside the clip,
// gives x0 = 8 and w = 15.
Coverage Mask_For_Box(int xmin, int ymin, int xmax, int ymax, int pad) {
  const Canvas_State& s = g_state;
  Coverage c;
  // In long, because coordinates near the int limits would overflow when the pad is applied.
  const long x0 = std::max<long>(static_cast<long>(xmin) - pad, s.view_x1);
  const long y0 = std::max<long>(static_cast<long>(ymin) - pad, s.view_y1);
  const long x1 = std::min<long>(static_cast<long>(xmax) + pad, s.view_x2);
  const long y1 = std::min<long>(static_cast<long>(ymax) + pad, s.view_y2);
  if (x0 > x1 || y0 > y1) return c;
  c.x0 = static_cast<int>(x0);
  c.y0 = static_cast<int>(y0);
  c.w = static_cast<int>(x1 - x0 + 1);
  c.h = static_cast<int>(y1 - y0 + 1);
  c.alpha.assign(static_cast<size_t>(c.w) * c.h, 0);
  return c;
}

// Draws on an A8 surface of the mask's size and copies the coverage over.
void Render_Into(Coverage& c, const std::function<void(cairo_t*)>& draw, bool text) {
  // Overwrites the mask instead of adding to it, so anything put in by Line_Into has to come after
  // this call.
  if (c.w <= 0 || c.h <= 0) return;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, c.w, c.h);
  // Without a surface the mask stays as it was, and a fresh one then paints nothing.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return;
  }
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, text ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  // Shapes: pixel (x, y) has its centre at (x + .5, y + .5); texts stand on
  // the pixel corner of their base point.
  if (text) {
    cairo_translate(cr, -c.x0, -c.y0);
  } else {
    cairo_translate(cr, -c.x0 + 0.5, -c.y0 + 0.5);
  }
  draw(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // Copied row by row because cairo's stride may be larger than the width.
  for (int row = 0; row < c.h; ++row) {
    std::memcpy(&c.alpha[static_cast<size_t>(row) * c.w], data + static_cast<size_t>(row) * stride,
                static_cast<size_t>(c.w));
  }
  cairo_surface_destroy(surface);
}

// The way to the shared state for the functions below. The caller must already hold a Screen_Lock;
// the assertion checks this only in builds that keep assertions.
Canvas_State& State() {
  (void)kCanvasRegistered;
  assert(Screen_Lock_Held());
  return g_state;
}

void Canvas_State::Reset() {
  // The serial keeps growing: a reading from before the reset never
  // matches one after it.
  const uint64_t kept = serial + 1;
  *this = Canvas_State{};
  // The assignment above has put every field back to its default, the serial included.
  serial = kept;
  // The size comes first, because NPIXEL_X, NPIXEL_Y and the clip are derived from it. The raster
  // itself is allocated later, by Pixels.
  Screen_Size_From_Env(&width, &height);
  NPIXEL_X = width;
  NPIXEL_Y = height;
  Set_Whole_View(*this);
  Reset_Palette(*this);
}

std::vector<uint32_t>& Pixels() {
  Canvas_State& s = State();
  ++s.serial;
  if (s.pixels.empty()) {
    s.pixels.assign(static_cast<size_t>(s.width) * s.height, Colour_Rgb(-1));
    // A batch run with snapshots also keeps the screen as it was at the end.
    static bool at_exit = false;
    // The static flag lets the exit handler be registered only once, even if the raster is cleared
    // and created again.
    if (!at_exit && !VUK_Test_Mode() && std::getenv("VUK_SNAPSHOT_DIR")) {
      at_exit = true;
      std::atexit([] { Vuk_End_Snapshot(); });
    }
  }
  return s.pixels;
}

void Blank_Screen() {
  Canvas_State& s = State();
  // Emptied first so that Pixels allocates it anew with the present width and height; after a
  // change of size the old raster would not match.
  s.pixels.clear();
  Pixels();
  s.texts.clear();
  // Saved rectangles go too, so that no later restore brings back parts of the old screen.
  s.saved.clear();
}

// One more argument of the call just recorded; nothing outside tests, where
// no call is recorded.
void Record_More(double value) {
  // Must follow its Record under the same lock, otherwise another thread's call could receive the
  // value.
  Canvas_State& s = State();
  if (VUK_Test_Mode() && !s.calls.empty()) s.calls.back().args.push_back(value);
}

void Record(std::string_view op, std::initializer_list<double> args, std::string_view text) {
  // The rotated drawing records its calls from outside the canvas files.
  const Screen_Lock lock;
  Canvas_State& s = State();
  // Raised before the test-mode check, so the serial also moves on in normal runs, and also for
  // calls that only change the state, such as pxFgc.
  ++s.serial;
  // Only tests read the record; a long run outside them keeps none.
  if (!VUK_Test_Mode()) return;
  // Dropping the older half at once bounds the memory without shifting the whole list on every
  // further call.
  if (s.calls.size() >= kMaxCalls) {
    s.calls.erase(s.calls.begin(), s.calls.begin() + static_cast<long>(kMaxCalls / 2));
  }
  Px_Call call;
  call.op = std::string(op);
  call.args.assign(args.begin(), args.end());
  call.text = std::string(text);
  // The drawing state is copied at the time of recording. pxFgc sets the colour before it records,
  // so its own entry already shows the new one.
  call.colour = s.colour;
  call.font = s.font;
  call.bop = s.bop;
  s.calls.push_back(std::move(call));
}

void Put_Pixel(int x, int y, uint32_t rgb) {
  Canvas_State& s = State();
  // The clip is tested before Pixels is called, so a clipped pixel neither creates the raster nor
  // raises the serial.
  if (!In_View(s, x, y)) return;
  uint32_t& p = Pixels()[static_cast<size_t>(y) * s.width + x];
  // Operation 3 is XOR: drawing the same pixel twice gives the old colour back. The mask keeps the
  // value to 24 bits.
  p = s.bop == 3 ? (p ^ rgb) & 0xFFFFFFu : rgb;
}

namespace {

// p mixed with rgb by alpha 1..254, channel by channel.
uint32_t Mix(uint32_t p, uint32_t rgb, int alpha) {
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int d = static_cast<int>((p >> shift) & 0xFF);
    const int c = static_cast<int>((rgb >> shift) & 0xFF);
    // Adding 127 rounds to the nearest value: 255 over 0 with alpha 128 gives (32640 + 127) / 255
    // = 128.
    const int v = (d * (255 - alpha) + c * alpha + 127) / 255;
    out |= static_cast<uint32_t>(v) << shift;
  }
  return out;
}

}  // namespace

void Blend_Pixel(int x, int y, uint32_t rgb, int alpha) {
  if (alpha <= 0) return;
  Canvas_State& s = State();
  if (s.bop == 3 || alpha >= 255) {
    // XOR cannot mix, since a second drawing would no longer restore the screen, so coverage from
    // one half upwards counts as full and the rest as none.
    if (alpha >= 128) Put_Pixel(x, y, rgb);
    return;
  }
  if (!In_View(s, x, y)) return;
  uint32_t& p = Pixels()[static_cast<size_t>(y) * s.width + x];
  p = Mix(p, rgb, alpha);
}

// As Blend_Pixel and Put_Pixel do pixel by pixel, with the screen fetched
// once (texts paint hundreds of thousands of pixels).
void Paint_Coverage(const Coverage& c, uint32_t rgb, bool blend, bool pattern) {
  const Canvas_State& s = State();
  const bool use_pattern = pattern && s.fill_pattern_on;
  const bool xor_mode = s.bop == 3;
  // Fetched at the first pixel really painted, so a mask without a visible pixel does not touch
  // the raster or the serial.
  uint32_t* screen = nullptr;
  for (int row = 0; row < c.h; ++row) {
    const uint8_t* line = c.alpha.data() + static_cast<size_t>(row) * c.w;
    for (int col = 0; col < c.w; ++col) {
      // Most of a text's box is not covered: eight such pixels at a time.
      uint64_t eight = 1;
      // With fewer than eight pixels left in the row, eight keeps its start value 1 and they are
      // handled singly. memcpy allows a read from any address.
      if (col + 8 <= c.w) std::memcpy(&eight, line + col, sizeof eight);
      if (eight == 0) {
        // The loop adds the eighth step itself.
        col += 7;
        continue;
      }
      const int a = line[col];
      if (a == 0) continue;
      const int x = c.x0 + col, y = c.y0 + row;
      if (use_pattern) {
        // The pattern is tied to the screen and not to the shape, so neighbouring shapes join
        // without a seam. Bit 15 is the leftmost: x = 3, y = 18 looks at bit 12 of row 2.
        const unsigned bits = s.fill_rows[((y % 16) + 16) % 16];
        if (!((bits >> (15 - ((x % 16) + 16) % 16)) & 1u)) continue;
      }
      const bool mixed = blend && !xor_mode && a < 255;
      // Where nothing is mixed, half coverage decides as in Blend_Pixel.
      if ((!mixed && a < 128) || !In_View(s, x, y)) continue;
      if (!screen) screen = Pixels().data();
      uint32_t& p = screen[static_cast<size_t>(y) * s.width + x];
      if (mixed)
        p = Mix(p, rgb, a);
      else
        p = xor_mode ? (p ^ rgb) & 0xFFFFFFu : rgb;
    }
  }
}

void Draw_Line_Pixels(int x1, int y1, int x2, int y2, uint32_t rgb, bool dashed) {
  Canvas_State& s = State();
  // A long line is first cut to the clip (with a margin), so that walking it
  // costs no more than the visible part; the dash pattern moves on by the
  // pixels cut away at its start, and by the whole line when none is left.
  const long steps =
      std::max(std::labs(static_cast<long>(x2) - x1), std::labs(static_cast<long>(y2) - y1));
  // For a screen of 1000 x 800 this starts beyond 7200 steps; shorter lines are walked whole.
  if (steps > 4L * (s.width + s.height)) {
    double a[2] = {double(x1), double(y1)}, b[2] = {double(x2), double(y2)};
    double t0 = 0.0, t1 = 1.0;
    const bool visible = Clip_Segment(a, b, s.view_x1 - 2.0, s.view_y1 - 2.0, s.view_x2 + 2.0,
                                      s.view_y2 + 2.0, &t0, &t1);
    if (!visible) {
      // A line of n steps has n + 1 pixels. With phase 5 and 7200 steps, 7201 % 32 is 1 and the
      // phase becomes 6.
      if (dashed) s.dash_phase = static_cast<int>((s.dash_phase + (steps + 1) % 32) & 31);
      return;
    }
    if (dashed) s.dash_phase = static_cast<int>((s.dash_phase + std::lround(t0 * steps) % 32) & 31);
    const int ax = static_cast<int>(std::lround(x1 + t0 * (double(x2) - x1)));
    const int ay = static_cast<int>(std::lround(y1 + t0 * (double(y2) - y1)));
    const int bx = static_cast<int>(std::lround(x1 + t1 * (double(x2) - x1)));
    const int by = static_cast<int>(std::lround(y1 + t1 * (double(y2) - y1)));
    // The cut line lies within the clip and its margin, so it stays below the limit and this call
    // does not cut again.
    Draw_Line_Pixels(ax, ay, bx, by, rgb, dashed);
    return;
  }
  const long dx = std::labs(static_cast<long>(x2) - x1);
  const long dy = -std::labs(static_cast<long>(y2) - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  long err = dx + dy;
  long x = x1, y = y1;
  for (;;) {
    bool on = true;
    if (dashed) {
      // The phase moves on for each pixel walked, clipped or not, so the dashes do not shift with
      // the clip. It stays in the state, and the next line carries the pattern on until pxSLn or
      // pxSULn restarts it.
      on = (s.line_pattern >> (31 - (s.dash_phase & 31))) & 1u;
      s.dash_phase = (s.dash_phase + 1) & 31;
    }
    if (on && x >= s.view_x1 && x <= s.view_x2 && y >= s.view_y1 && y <= s.view_y2) {
      Put_Pixel(static_cast<int>(x), static_cast<int>(y), rgb);
    }
    if (x == x2 && y == y2) break;
    // A line far off the clip is walked only until it cannot come back.
    const long e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

double Covered_Fraction(const Screen_Text& t, int x1, int y1, int x2, int y2) {
  // Both boxes include their edges. A text box from 10 to 19 by 0 to 9 under a rectangle from 15
  // to 40 by 0 to 9 has 5 x 10 of 100 pixels covered, which is 0.5.
  const long w = static_cast<long>(t.right) - t.left + 1;
  const long h = static_cast<long>(t.bottom) - t.top + 1;
  if (w <= 0 || h <= 0) return 0.0;
  const long cx = std::min<long>(t.right, x2) - std::max<long>(t.left, x1) + 1;
  const long cy = std::min<long>(t.bottom, y2) - std::max<long>(t.top, y1) + 1;
  if (cx <= 0 || cy <= 0) return 0.0;
  return static_cast<double>(cx) * cy / (static_cast<double>(w) * h);
}

// Keeps the list of texts in step with the raster: a text at least half painted over no longer
// counts as being on the screen.
void Forget_Texts_In_Rect(int x1, int y1, int x2, int y2) {
  auto& texts = State().texts;
  std::erase_if(texts,
                [&](const Screen_Text& t) { return Covered_Fraction(t, x1, y1, x2, y2) >= 0.5; });
}

void Forget_Texts_In_Polygon(int n, const int* x, const int* y) {
  // Counts the edges crossed by a ray to the right; an odd number means inside.
  auto inside = [&](double px, double py) {
    bool in = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
      // True only if the edge's ends lie on different sides of py. Horizontal edges drop out, so
      // the division below is never by 0, and a corner shared by two edges is not counted twice.
      if ((y[i] > py) != (y[j] > py)) {
        const double xc = x[i] + (py - y[i]) * static_cast<double>(x[j] - x[i]) / (y[j] - y[i]);
        if (px < xc) in = !in;
      }
    }
    return in;
  };
  // The box counts as covered when at least 5 of its 9 sample points (the
  // corners, the middles of the edges and the centre) lie inside.
  std::erase_if(State().texts, [&](const Screen_Text& t) {
    int count = 0;
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        // The samples lie at 5, 50 and 95 % of the side, slightly inside the box: from 100 to 200
        // that is 105, 150 and 195.
        const double px = t.left + (t.right - t.left) * (0.05 + 0.45 * i);
        const double py = t.top + (t.bottom - t.top) * (0.05 + 0.45 * j);
        if (inside(px, py)) ++count;
      }
    }
    return count >= 5;
  });
}

}  // namespace canvas_internal

using namespace canvas_internal;

void Vuk_Set_Screen_Size(int w, int h) {
  const Screen_Lock lock;
  Canvas_State& s = State();
  s.width = Clamp(w, 1, kMaxSide);
  s.height = Clamp(h, 1, kMaxSide);
  NPIXEL_X = s.width;
  NPIXEL_Y = s.height;
  // The new size must be stored before this and before Blank_Screen, as both work from it. The
  // record gets the limited size, not the one asked for.
  Set_Whole_View(s);
  Blank_Screen();
  Record("Vuk_Set_Screen_Size", {double(s.width), double(s.height)});
}

void pxFgc(int colour) {
  const Screen_Lock lock;
  // Only the number is stored; shapes turn it into RGB when they are drawn.
  State().colour = colour;
  Record("pxFgc", {double(colour)});
}

void pxQFgc(int* colour) {
  const Screen_Lock lock;
  if (colour) *colour = State().colour;
}

void pxSLn(int style) {
  const Screen_Lock lock;
  Canvas_State& s = State();
  s.line_style = style;
  s.line_pattern = Style_Pattern(style);
  // Each choice of a style starts its pattern from the first bit, even if the style is unchanged.
  s.dash_phase = 0;
  Record("pxSLn", {double(style)});
}

void pxSULn(uint32_t pattern) {
  const Screen_Lock lock;
  Canvas_State& s = State();
  // -1 marks a pattern given by the caller instead of a built-in style.
  s.line_style = -1;
  s.line_pattern = pattern;
  s.dash_phase = 0;
  Record("pxSULn", {double(pattern)});
}

void pxSBop(int op) {
  const Screen_Lock lock;
  // Every operation other than 3 is taken as plain overwriting; the record keeps the number as
  // given.
  State().bop = op == 3 ? 3 : 0;
  Record("pxSBop", {double(op)});
}

// Sets the 16 x 16 pattern for filled polygons, one row per int with its low 16 bits used.
// Rectangles and thick lines do not use it. Null changes nothing and is not recorded.
void pxSUFA(const int* rows) {
  const Screen_Lock lock;
  Canvas_State& s = State();
  if (!rows) return;
  for (int i = 0; i < 16; ++i) s.fill_rows[i] = static_cast<uint16_t>(rows[i] & 0xFFFF);
  s.fill_pattern_on = true;
  Record("pxSUFA", {});
  for (int i = 0; i < 16; ++i) Record_More(rows[i]);
}

void pxSFA(int style) {
  const Screen_Lock lock;
  // Only style 0 has an effect: it turns the pattern off but keeps its rows. Other styles are just
  // recorded.
  if (style == 0) State().fill_pattern_on = false;
  Record("pxSFA", {double(style)});
}

void pxView(int x1, int y1, int x2, int y2) {
  const Screen_Lock lock;
  Canvas_State& s = State();
  // Recorded before ordering and limiting, so the entry shows the corners as the caller gave them.
  Record("pxView", {double(x1), double(y1), double(x2), double(y2)});
  Order(&x1, &x2);
  Order(&y1, &y2);
  s.view_x1 = Clamp(x1, 0, s.width - 1);
  s.view_y1 = Clamp(y1, 0, s.height - 1);
  s.view_x2 = Clamp(x2, 0, s.width - 1);
  s.view_y2 = Clamp(y2, 0, s.height - 1);
  // A clip entirely off the screen clips everything away.
  if (x2 < 0 || y2 < 0 || x1 >= s.width || y1 >= s.height) {
    // Limiting alone would leave column 0 visible for a clip from x = -50 to -10. With the first
    // corner behind the second, every test against the clip fails.
    s.view_x1 = s.view_y1 = 1;
    s.view_x2 = s.view_y2 = 0;
  }
}

// Null pointers are skipped, so a caller can ask for single values.
void pxQVwp(int* x1, int* y1, int* x2, int* y2) {
  const Screen_Lock lock;
  const Canvas_State& s = State();
  if (x1) *x1 = s.view_x1;
  if (y1) *y1 = s.view_y1;
  if (x2) *x2 = s.view_x2;
  if (y2) *y2 = s.view_y2;
}

int pxBuff(int mode) {
  const Screen_Lock lock;
  Canvas_State& s = State();
  // The former mode is returned so that the caller can set it back later.
  const int previous = s.buffer_mode;
  s.buffer_mode = mode;
  Record("pxBuff", {double(mode)});
  if (Desktop_Hooks().present) Desktop_Hooks().present();
  return previous;
}

void pxFlsh() {
  const Screen_Lock lock;
  ++State().flushes;
  Record("pxFlsh", {});
  if (Desktop_Hooks().present) Desktop_Hooks().present();
}

int Vuk_Flush_Count() {
  const Screen_Lock lock;
  return State().flushes;
}

// Raster writes fetch the screen through Pixels and so raise the serial; an unchanged reading
// means the picture need not be looked at again.
uint64_t Vuk_Canvas_Serial() {
  const Screen_Lock lock;
  return State().serial;
}

void pxLine(int x1, int y1, int x2, int y2) {
  const Screen_Lock lock;
  Canvas_State& s = State();
  Record("pxLine", {double(x1), double(y1), double(x2), double(y2)});
  // A solid pattern goes the way without dashes, which leaves the dash phase as it is.
  Draw_Line_Pixels(x1, y1, x2, y2, Colour_Rgb(s.colour), s.line_pattern != 0xFFFFFFFFu);
}

// Fills the rectangle with both corners included, in either order. The fill pattern is not applied
// here.
void pxRect(int x1, int y1, int x2, int y2) {
  const Screen_Lock lock;
  Canvas_State& s = State();
  Record("pxRect", {double(x1), double(y1), double(x2), double(y2)});
  Order(&x1, &x2);
  Order(&y1, &y2);
  const int cx1 = std::max(x1, s.view_x1), cy1 = std::max(y1, s.view_y1);
  const int cx2 = std::min(x2, s.view_x2), cy2 = std::min(y2, s.view_y2);
  if (cx1 > cx2 || cy1 > cy2) return;
  const uint32_t rgb = Colour_Rgb(s.colour);
  // The clip lies inside the screen: each row is one span of pixels.
  std::vector<uint32_t>& px = Pixels();
  for (int y = cy1; y <= cy2; ++y) {
    uint32_t* row = px.data() + static_cast<size_t>(y) * s.width;
    if (s.bop == 3) {
      for (int x = cx1; x <= cx2; ++x) row[x] = (row[x] ^ rgb) & 0xFFFFFFu;
    } else {
      std::fill(row + cx1, row + cx2 + 1, rgb);
    }
  }
  // XOR leaves the texts in the list, because a second drawing brings them back unharmed.
  if (s.bop != 3) Forget_Texts_In_Rect(cx1, cy1, cx2, cy2);
}

namespace {

void Fill_Polygon_Pixels(int n, const int* x, const int* y);

}  // namespace

void pxFill(int n, const int* x, const int* y) {
  const Screen_Lock lock;
  Record("pxFill", {double(n)});
  // The call stands in the record with its count even when nothing can be drawn.
  if (n < 1 || !x || !y) return;
  // The record keeps the points too, as x0, y0, x1, y1, ...
  for (int i = 0; i < n; ++i) {
    Record_More(x[i]);
    Record_More(y[i]);
  }
  Fill_Polygon_Pixels(n, x, y);
}

void pxTri(int x1, int y1, int x2, int y2, int x3, int y3) {
  const Screen_Lock lock;
  Record("pxTri", {double(x1), double(y1), double(x2), double(y2), double(x3), double(y3)});
  const int x[] = {x1, x2, x3}, y[] = {y1, y2, y3};
  Fill_Polygon_Pixels(3, x, y);
}

void pxCrcl(int x, int y, int r) {
  const Screen_Lock lock;
  Canvas_State& s = State();
  Record("pxCrcl", {double(x), double(y), double(r)});
  if (r < 0) return;
  const uint32_t rgb = Colour_Rgb(s.colour);
  // Midpoint circle: every pixel of the outline once per octant.
  int px = r, py = 0, err = 1 - r;
  while (px >= py) {
    const int pts[8][2] = {{px, py}, {py, px}, {-py, px}, {-px, py}, {-px, -py}, {-py, -px}, {py, -px}, {px, -py}};
    for (const auto& p : pts) Put_Pixel(x + p[0], y + p[1], rgb);
    ++py;
    if (err < 0) {
      err += 2 * py + 1;
    } else {
      --px;
      err += 2 * (py - px) + 1;
    }
  }
}

void pxArc(int rx, int ry, int cx, int cy, int xs, int ys, int xe, int ye, int mode) {
  const Screen_Lock lock;
  Canvas_State& s = State();
  Record("pxArc", {double(rx), double(ry), double(cx), double(cy), double(xs), double(ys), double(xe), double(ye),
                   double(mode)});
  if (rx < 0 || ry < 0) return;
  const double kPi = 3.141592653589793;
  // Angles on the ellipse, counted counter-clockwise as seen (y down).
  auto angle = [&](int x, int y) {
    // Dividing by the radii gives the angle of the ellipse's own parameter, so the start and end
    // points set only a direction and need not lie on the curve. A radius of 0 contributes 0.
    const double u = rx > 0 ? double(x - cx) / rx : 0.0, v = ry > 0 ? double(cy - y) / ry : 0.0;
    return (u == 0.0 && v == 0.0) ? 0.0 : std::atan2(v, u);
  };
  const double a0 = angle(xs, ys);
  // From the right (0) to the top (pi / 2), mode 1 sweeps pi / 2 and any other mode -3 pi / 2.
  // Equal start and end angles give the whole ellipse.
  double sweep = angle(xe, ye) - a0;
  // Mode 1 runs counter-clockwise from the start point, any other clockwise.
  if (mode == 1) {
    while (sweep <= 0) sweep += 2 * kPi;
  } else {
    while (sweep >= 0) sweep -= 2 * kPi;
  }
  // About one chord for every two pixels of the larger radius, at least 8: a full circle of radius
  // 100 gets 315.
  const int steps = std::max(8, static_cast<int>(std::fabs(sweep) * std::max(rx, ry) / 2) + 1);
  const uint32_t rgb = Colour_Rgb(s.colour);
  int lx = 0, ly = 0;
  for (int i = 0; i <= steps; ++i) {
    const double a = a0 + sweep * i / steps;
    const int x = cx + static_cast<int>(std::lround(rx * std::cos(a)));
    const int y = cy - static_cast<int>(std::lround(ry * std::sin(a)));
    if (i > 0) Draw_Line_Pixels(lx, ly, x, y, rgb, false);
    lx = x, ly = y;
  }
}

namespace {

void Fill_Polygon_Pixels(int n, const int* x, const int* y) {
  // Shared by pxFill and pxTri, which have already recorded the call.
  Canvas_State& s = State();
  // Cut to the clip first (with a margin that keeps the cut edges out of
  // sight), so that far-off points cost nothing and stay in cairo's range.
  std::vector<std::pair<double, double>> poly;
  for (int i = 0; i < n; ++i) poly.emplace_back(x[i], y[i]);
  poly = Clip_Polygon(std::move(poly), s.view_x1 - 2.0, s.view_y1 - 2.0, s.view_x2 + 2.0,
                      s.view_y2 + 2.0);
  if (poly.empty()) return;
  std::vector<int> cx, cy;
  for (const auto& p : poly) {
    cx.push_back(static_cast<int>(std::lround(p.first)));
    cy.push_back(static_cast<int>(std::lround(p.second)));
  }
  const int m = static_cast<int>(cx.size());
  Coverage c = Mask_For_Box(
      *std::min_element(cx.begin(), cx.end()), *std::min_element(cy.begin(), cy.end()),
      *std::max_element(cx.begin(), cx.end()), *std::max_element(cy.begin(), cy.end()), 0);
  if (c.w == 0) return;
  Render_Into(
      c,
      [&](cairo_t* cr) {
        for (int i = 0; i < m; ++i) cairo_line_to(cr, cx[i], cy[i]);
        cairo_close_path(cr);
        cairo_fill(cr);
      },
      false);
  for (int i = 0; i < m; ++i) {
    const int j = (i + 1) % m;
    // The outline goes in after the fill, which overwrites the mask. It adds edge pixels that the
    // fill without smoothing leaves out, and it is what makes a polygon of one or two points
    // visible as a dot or a line.
    Line_Into(c, cx[i], cy[i], cx[j], cy[j]);
  }
  // Fill and outline share one mask, so each pixel is painted once and XOR does not cancel where
  // they overlap.
  Paint_Coverage(c, Colour_Rgb(s.colour), false, true);
  // XOR can be undone and a pattern covers only part of the area, so in both cases the texts stay
  // listed.
  if (s.bop != 3 && !s.fill_pattern_on && m >= 3) Forget_Texts_In_Polygon(m, cx.data(), cy.data());
}

}  // namespace

void pxTkLn(int x1, int y1, int x2, int y2, int width) {
  const Screen_Lock lock;
  Canvas_State& s = State();
  Record("pxTkLn", {double(x1), double(y1), double(x2), double(y2), double(width)});
  // Drawn solid: the dash pattern and its phase play no part in this function.
  if (width <= 1) {
    Draw_Line_Pixels(x1, y1, x2, y2, Colour_Rgb(s.colour), false);
    return;
  }
  // Half the width and one spare pixel: width 5 gives 3.
  const int pad = width / 2 + 1;
  {
    // Far-off ends are first cut to the clip widened by the line's width.
    double a[2] = {double(x1), double(y1)}, b[2] = {double(x2), double(y2)};
    double t0 = 0.0, t1 = 1.0;
    // The margin is twice the pad, so the round cap at a cut end stays outside the clip and out of
    // sight.
    if (!Clip_Segment(a, b, s.view_x1 - 2.0 * pad, s.view_y1 - 2.0 * pad, s.view_x2 + 2.0 * pad,
                      s.view_y2 + 2.0 * pad, &t0, &t1)) {
      return;
    }
    const int ax = static_cast<int>(std::lround(a[0] + t0 * (b[0] - a[0])));
    const int ay = static_cast<int>(std::lround(a[1] + t0 * (b[1] - a[1])));
    const int bx = static_cast<int>(std::lround(a[0] + t1 * (b[0] - a[0])));
    const int by = static_cast<int>(std::lround(a[1] + t1 * (b[1] - a[1])));
    x1 = ax;
    y1 = ay;
    x2 = bx;
    y2 = by;
  }
  Coverage c =
      Mask_For_Box(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), pad);
  if (c.w == 0) return;
  Render_Into(
      c,
      [&](cairo_t* cr) {
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, x1, y1);
        cairo_line_to(cr, x2, y2);
        cairo_stroke(cr);
      },
      false);
  // Marks the centre line after rendering, because Render_Into overwrites the mask.
  Line_Into(c, x1, y1, x2, y2);
  Paint_Coverage(c, Colour_Rgb(s.colour), false, false);
}

int pxSCnt(int slot, int n, const float* levels, int colourCount, const int* colours, int subdivisions) {
  const Screen_Lock lock;
  if (n < 1 || !levels || !colours) return 0;
  Record("pxSCnt", {double(slot), double(n), double(colourCount), double(subdivisions)});
  // With bit 0x100 set, levels holds just a start and a step: 10 and 5 give 10, 15, 20 and so on.
  // Both values are read even for n = 1.
  const bool stepped = (subdivisions & 0x100) != 0;
  for (int k = 0; k < n; ++k) Record_More(stepped ? double(levels[0]) + double(levels[1]) * k : double(levels[k]));
  return 1;
}

void pxDot(int x, int y) {
  const Screen_Lock lock;
  Canvas_State& s = State();
  Record("pxDot", {double(x), double(y)});
  Put_Pixel(x, y, Colour_Rgb(s.colour));
}

void pxMask(int x1, int y1, int x2, int y2, const unsigned char* bits, int bytes_per_row) {
  const Screen_Lock lock;
  Canvas_State& s = State();
  Record("pxMask", {double(x1), double(y1), double(x2), double(y2), double(bytes_per_row)});
  if (!bits || bytes_per_row < 1) return;
  Order(&x1, &x2);
  Order(&y1, &y2);
  // No more columns than the data holds: a box 20 pixels wide with 2 bytes per row draws 16.
  const long cols = std::min<long>(static_cast<long>(x2) - x1 + 1, 8L * bytes_per_row);
  const uint32_t rgb = Colour_Rgb(s.colour);
  // The data must hold bytes_per_row bytes for each row of the box, the top row first, since rows
  // are not limited to the screen before they are read.
  for (long row = 0; row <= static_cast<long>(y2) - y1; ++row) {
    const unsigned char* line = bits + row * bytes_per_row;
    for (long col = 0; col < cols; ++col) {
      // The highest bit is the leftmost pixel. Cleared bits leave the screen as it is.
      if ((line[col / 8] >> (7 - col % 8)) & 1u) {
        Put_Pixel(static_cast<int>(x1 + col), static_cast<int>(y1 + row), rgb);
      }
    }
  }
}

void pxRotMove(int x1, int y1, int x2, int y2, int dx, int dy) {
  const Screen_Lock lock;
  Canvas_State& s = State();
  Record("pxRotMove", {double(x1), double(y1), double(x2), double(y2), double(dx), double(dy)});
  if (!Cut_To_Screen(&x1, &y1, &x2, &y2)) return;
  auto& px = Pixels();
  const int w = x2 - x1 + 1, h = y2 - y1 + 1;
  // The whole block is copied first, because source and target may overlap and writing directly
  // would read pixels already replaced.
  std::vector<uint32_t> copy(static_cast<size_t>(w) * h);
  for (int r = 0; r < h; ++r) {
    std::memcpy(&copy[static_cast<size_t>(r) * w], &px[static_cast<size_t>(y1 + r) * s.width + x1],
                sizeof(uint32_t) * w);
  }
  // The clip lies on the screen: what lands outside it is not drawn.
  for (int r = 0; r < h; ++r) {
    const long ty = static_cast<long>(y1) + r + dy;
    if (ty < s.view_y1 || ty > s.view_y2) continue;
    for (int c = 0; c < w; ++c) {
      const long tx = static_cast<long>(x1) + c + dx;
      if (tx < s.view_x1 || tx > s.view_x2) continue;
      // The pixels replace the target whatever the drawing operation is.
      px[static_cast<size_t>(ty) * s.width + tx] = copy[static_cast<size_t>(r) * w + c];
    }
  }
  std::vector<Screen_Text> moved;
  // The texts that travel along are taken out before the target area is cleared of texts;
  // otherwise those standing where the areas overlap would be lost.
  std::erase_if(s.texts, [&](const Screen_Text& t) {
    if (Covered_Fraction(t, x1, y1, x2, y2) < 0.5) return false;
    moved.push_back(t);
    return true;
  });
  const long tx1 = std::max<long>(static_cast<long>(x1) + dx, s.view_x1);
  const long ty1 = std::max<long>(static_cast<long>(y1) + dy, s.view_y1);
  const long tx2 = std::min<long>(static_cast<long>(x2) + dx, s.view_x2);
  const long ty2 = std::min<long>(static_cast<long>(y2) + dy, s.view_y2);
  if (tx1 <= tx2 && ty1 <= ty2) {
    Forget_Texts_In_Rect(static_cast<int>(tx1), static_cast<int>(ty1), static_cast<int>(tx2), static_cast<int>(ty2));
  }
  for (Screen_Text t : moved) {
    t.x += dx;
    t.left += dx;
    t.right += dx;
    t.y += dy;
    t.top += dy;
    t.bottom += dy;
    // A text moved out of the clip was not drawn where it went.
    if (Covered_Fraction(t, s.view_x1, s.view_y1, s.view_x2, s.view_y2) >= 0.5) s.texts.push_back(std::move(t));
  }
}

void Save_Screen_Rectangle(int x1, int y1, int x2, int y2) {
  const Screen_Lock lock;
  Canvas_State& s = State();
  Record("Save_Screen_Rectangle", {double(x1), double(y1), double(x2), double(y2)});
  Saved_Rect saved;
  // Kept under the corners as given, so that the same call restores it.
  saved.x1 = x1;
  saved.y1 = y1;
  saved.x2 = x2;
  saved.y2 = y2;
  int cx1 = x1, cy1 = y1, cx2 = x2, cy2 = y2;
  // A rectangle wholly off the screen is still kept as an entry, so that its restore finds this
  // one and not an older save with the same corners.
  if (Cut_To_Screen(&cx1, &cy1, &cx2, &cy2)) {
    const auto& px = Pixels();
    // An area of one colour (the empty screen under the main window) is
    // kept as that colour, not as megabytes of the same pixel.
    saved.colour = px[static_cast<size_t>(cy1) * s.width + cx1];
    bool one_colour = true;
    for (int y = cy1; y <= cy2 && one_colour; ++y) {
      const uint32_t* row = &px[static_cast<size_t>(y) * s.width];
      for (int x = cx1; x <= cx2; ++x) one_colour &= row[x] == saved.colour;
    }
    // Empty pixels are the sign for Restore_Screen_Rectangle to fill the area with the one colour.
    if (!one_colour) {
      saved.pixels.reserve(static_cast<size_t>(cx2 - cx1 + 1) * static_cast<size_t>(cy2 - cy1 + 1));
      for (int y = cy1; y <= cy2; ++y) {
        saved.pixels.insert(saved.pixels.end(), px.begin() + static_cast<long>(y) * s.width + cx1,
                            px.begin() + static_cast<long>(y) * s.width + cx2 + 1);
      }
    }
    for (const Screen_Text& t : s.texts) {
      if (Covered_Fraction(t, cx1, cy1, cx2, cy2) >= 0.5) saved.texts.push_back(t);
    }
  }
  // When the list is full the oldest entry goes, and a later restore of it finds nothing.
  if (s.saved.size() >= kMaxSaved) s.saved.pop_front();
  s.saved.push_back(std::move(saved));
}

void Restore_Screen_Rectangle(int x1, int y1, int x2, int y2) {
  const Screen_Lock lock;
  Canvas_State& s = State();
  Record("Restore_Screen_Rectangle", {double(x1), double(y1), double(x2), double(y2)});
  // The newest match is taken, so nested saves of one rectangle come back in reverse order. Each
  // save can be restored once; without a match the screen stays as it is.
  for (auto it = s.saved.rbegin(); it != s.saved.rend(); ++it) {
    if (it->x1 != x1 || it->y1 != y1 || it->x2 != x2 || it->y2 != y2) continue;
    Saved_Rect saved = std::move(*it);
    // A reverse iterator's base lies one element further on, so the base of the next one points at
    // the element itself.
    s.saved.erase(std::next(it).base());
    int cx1 = x1, cy1 = y1, cx2 = x2, cy2 = y2;
    if (!Cut_To_Screen(&cx1, &cy1, &cx2, &cy2)) return;
    auto& px = Pixels();
    // The width equals the one at saving, because a change of the screen size drops all saved
    // rectangles. The rows in saved.pixels depend on that.
    const int w = cx2 - cx1 + 1;
    for (int y = cy1; y <= cy2; ++y) {
      uint32_t* row = &px[static_cast<size_t>(y) * s.width + cx1];
      if (saved.pixels.empty())
        std::fill(row, row + w, saved.colour);
      else
        std::memcpy(row, &saved.pixels[static_cast<size_t>(y - cy1) * w], sizeof(uint32_t) * w);
    }
    // Texts drawn since the save are removed first, then the saved ones return; the other way
    // round they would be removed as well.
    Forget_Texts_In_Rect(cx1, cy1, cx2, cy2);
    for (Screen_Text& t : saved.texts) s.texts.push_back(std::move(t));
    return;
  }
}

// Pixels beyond the screen are returned as 0, and an empty block gives an empty vector. The result
// has w values per row without gaps.
std::vector<uint32_t> Vuk_Read_Screen_Block(int x, int y, int w, int h) {
  const Screen_Lock lock;
  const Canvas_State& s = State();
  if (w <= 0 || h <= 0) return {};
  std::vector<uint32_t> out(static_cast<size_t>(w) * h, 0);
  // Looking draws nothing: a screen not drawn on yet is blank.
  const uint32_t blank = Colour_Rgb(-1);
  for (int r = 0; r < h; ++r) {
    const long sy = static_cast<long>(y) + r;
    if (sy < 0 || sy >= s.height) continue;
    for (int c = 0; c < w; ++c) {
      const long sx = static_cast<long>(x) + c;
      if (sx < 0 || sx >= s.width) continue;
      out[static_cast<size_t>(r) * w + c] =
          s.pixels.empty() ? blank : s.pixels[static_cast<size_t>(sy) * s.width + sx];
    }
  }
  return out;
}

// Writes straight into the raster: clip, drawing operation and text list are not consulted, and
// the call is not recorded. Parts beyond the screen are dropped, and too short a buffer is ignored
// as a whole.
void Vuk_Put_Screen_Block(int x, int y, int w, int h, const std::vector<uint32_t>& rgb) {
  const Screen_Lock lock;
  Canvas_State& s = State();
  if (w <= 0 || h <= 0 || rgb.size() < static_cast<size_t>(w) * h) return;
  auto& px = Pixels();
  for (int r = 0; r < h; ++r) {
    const long ty = static_cast<long>(y) + r;
    if (ty < 0 || ty >= s.height) continue;
    for (int c = 0; c < w; ++c) {
      const long tx = static_cast<long>(x) + c;
      if (tx >= 0 && tx < s.width) px[static_cast<size_t>(ty) * s.width + tx] = rgb[static_cast<size_t>(r) * w + c];
    }
  }
  // Counts as a flush for Vuk_Flush_Count, though the present hook is not called.
  ++s.flushes;
}

int Vuk_Screen_Pixel(int x, int y) {
  const Screen_Lock lock;
  const Canvas_State& s = State();
  if (x < 0 || y < 0 || x >= s.width || y >= s.height) return -1;
  // Looking draws nothing: the serial stays (a screen not drawn on yet is blank).
  if (s.pixels.empty()) return static_cast<int>(Colour_Rgb(-1));
  return static_cast<int>(s.pixels[static_cast<size_t>(y) * s.width + x]);
}

int Vuk_Colour_Rgb(int colour) {
  const Screen_Lock lock;
  return static_cast<int>(Colour_Rgb(colour));
}

// Returns the live list and not a copy. The lock ends with this call, so later drawing changes
// what the caller is looking at; Px_Calls_Named returns copies instead.
const std::vector<Px_Call>& Px_Calls() {
  const Screen_Lock lock;
  return State().calls;
}

std::vector<Px_Call> Px_Calls_Named(std::string_view op) {
  const Screen_Lock lock;
  std::vector<Px_Call> out;
  for (const Px_Call& c : State().calls) {
    if (c.op == op) out.push_back(c);
  }
  return out;
}

void Clear_Px_Calls() {
  const Screen_Lock lock;
  State().calls.clear();
}
