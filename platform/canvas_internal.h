// Inside the canvas: its state and the pixel operations the drawing, text,
// picture and palette files share. Not for callers outside platform/canvas*.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_font_face cairo_font_face_t;

namespace canvas_internal {

inline constexpr int kDefaultWidth = 1280;
inline constexpr int kDefaultHeight = 1024;
inline constexpr int kMaxSide = 8192;
inline constexpr size_t kMaxCalls = 200000;
inline constexpr size_t kMaxSaved = 64;
inline constexpr size_t kMaxTexts = 20000;

struct Saved_Rect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // ordered, cut to the screen
  std::vector<uint32_t> pixels;        // row by row; none when all are colour
  uint32_t colour = 0;
  std::vector<Screen_Text> texts;      // the texts it held
};

// A picture decoded to pixels: 0xRRGGBB, top row first.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb;
};

// A picture file as last decoded, with the inode, size and time of the file
// it came from, so that a file written anew is read again.
struct Cached_Picture {
  unsigned long long inode = 0;
  long long size = -1;
  long long mtime_ns = -1;
  Picture picture;
};

struct Canvas_State {
  int width = kDefaultWidth;
  int height = kDefaultHeight;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB; empty until first drawn on

  uint32_t palette[256] = {};
  bool taken[256] = {};

  int colour = 0;  // current colour code
  int bop = 0;
  int line_style = 0;
  uint32_t line_pattern = 0xFFFFFFFFu;
  int dash_phase = 0;
  bool fill_pattern_on = false;
  uint16_t fill_rows[16] = {};
  int view_x1 = 0, view_y1 = 0, view_x2 = 0, view_y2 = 0;  // inclusive
  int buffer_mode = 0;
  int flushes = 0;
  // Grows with every drawing call and every write to the pixels.
  uint64_t serial = 0;

  int font = 4096;
  std::vector<int> font_stack;
  double text_height = 12.0;
  double text_expansion = 1.0;
  double text_spacing = 0.0;
  double text_angle = 0.0;
  double text_slant = 0.0;

  std::deque<Saved_Rect> saved;
  std::vector<Px_Call> calls;
  std::vector<Screen_Text> texts;
  int snapshots = 0;
  // The screen as it stood the last time the program waited for input, for
  // the picture at the end of the process.
  std::vector<uint32_t> seen;
  int seen_width = 0, seen_height = 0;
  uint64_t seen_serial = 0;
  // Decoded picture files by path: a button strip is drawn many times.
  std::map<std::string, Cached_Picture> pictures;

  void Reset();
};

// The screen's one lock. Every call of the canvas holds it for its whole
// run (a call made inside another by the same thread takes it once more),
// so the program's thread and a second one that draws never touch the
// screen at the same time, and whoever looks at it sees each call whole.
class Screen_Lock {
 public:
  Screen_Lock();
  ~Screen_Lock();
  Screen_Lock(const Screen_Lock&) = delete;
  Screen_Lock& operator=(const Screen_Lock&) = delete;
};
// True while the calling thread holds the lock.
bool Screen_Lock_Held();

// The state; only under the lock (checked).
Canvas_State& State();

// The screen's pixels, made blank at first use.
std::vector<uint32_t>& Pixels();
// Fills the screen with the desktop background and forgets its texts.
void Blank_Screen();

// Appends a call to the record.
void Record(std::string_view op, std::initializer_list<double> args, std::string_view text = {});

// RGB of a colour code.
uint32_t Colour_Rgb(int colour);
// The palette at its start values.
void Reset_Palette(Canvas_State& s);

// True when (x, y) is inside the clip rectangle (which lies on the screen).
inline bool In_View(const Canvas_State& s, int x, int y) {
  return x >= s.view_x1 && x <= s.view_x2 && y >= s.view_y1 && y <= s.view_y2;
}
// Paints one pixel in rgb with the current operation, inside the clip.
void Put_Pixel(int x, int y, uint32_t rgb);
// Paints with coverage alpha 0..255 (anti-aliased text): blended in plain
// drawing, drawn at alpha 128 or more under XOR.
void Blend_Pixel(int x, int y, uint32_t rgb, int alpha);

// A coverage mask: alpha per pixel of the rectangle at (x0, y0).
struct Coverage {
  int x0 = 0, y0 = 0, w = 0, h = 0;
  std::vector<uint8_t> alpha;  // w * h
};
// An empty mask over the box widened by pad on every side and cut to the
// clip (w = 0 when nothing of it is visible).
Coverage Mask_For_Box(int xmin, int ymin, int xmax, int ymax, int pad);
// Runs draw on a cairo context over the mask and keeps what it painted as
// coverage: shapes without anti-aliasing, pixel (x, y) centred at
// (x + .5, y + .5); texts anti-aliased, pixel corners on whole numbers.
void Render_Into(Coverage& c, const std::function<void(cairo_t*)>& draw, bool text);
// Paints the mask in rgb: solid shapes (alpha >= 128 drawn, with the fill
// pattern when pattern is set) or blended text.
void Paint_Coverage(const Coverage& c, uint32_t rgb, bool blend, bool pattern);

// The one-pixel line of pxLine, with the current dash pattern.
void Draw_Line_Pixels(int x1, int y1, int x2, int y2, uint32_t rgb, bool dashed);

// Text index upkeep: texts at least half covered by the rectangle (ordered,
// inclusive) leave the index.
void Forget_Texts_In_Rect(int x1, int y1, int x2, int y2);
// The same for a filled polygon.
void Forget_Texts_In_Polygon(int n, const int* x, const int* y);
// Fraction of the text's box inside the rectangle.
double Covered_Fraction(const Screen_Text& t, int x1, int y1, int x2, int y2);

// The font files of this layer: the screen's fonts, also drawn by the
// output-list renderer.
enum Face_File { kSans, kSansBold, kSansMono, kSansCondensed, kSansMonoBold, kFaceFiles };
// The cairo face of the file, loaded at first use and kept for the process;
// null when the file cannot be loaded.
cairo_font_face_t* Font_Face(Face_File file);

// Decodes the bytes of an uncompressed BMP (1, 4, 8, 24 or 32 bits per
// pixel); false for anything else.
bool Decode_Bmp(const unsigned char* data, size_t size, Picture* pic);

// True when the normal screen font draws the code point (false without the
// font file).
bool Font_Has_Glyph(uint32_t code_point);

// Clamps v into [lo, hi].
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace canvas_internal
