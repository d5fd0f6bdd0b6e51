// Drawing with cairo on a 24-bit surface, texts through FreeType from the
// DejaVu files the screen uses too.
#include "pictures/picture.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/cp850.h"

namespace pictures {
namespace {

// Splits 0xRRGGBB into cairo's channels of 0 to 1: 0xC8A070 becomes 200/255, 160/255 and 112/255.
// Bits above the low 24 are ignored.
void Picture_Source(cairo_t* cr, uint32_t c) {
  cairo_set_source_rgb(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0);
}

// The two faces, loaded once for the process (the generator draws all its
// pictures with them); null when the font files are missing.
struct Picture_Fonts {
  // Neither the library nor the FreeType faces are released here, because the cairo faces built on
  // them go on using them.
  FT_Library library = nullptr;
  cairo_font_face_t* faces[2] = {nullptr, nullptr};
  Picture_Fonts() {
    const char* dir = std::getenv("VUK_FONT_DIR");
    // An unset or empty VUK_FONT_DIR falls back to MORA_FONT_DIR.
    const std::string base = dir && *dir ? dir : MORA_FONT_DIR;
    // Both faces then stay null, and Text draws nothing and returns 0.
    if (FT_Init_FreeType(&library) != 0) return;
    const char* files[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
    for (int i = 0; i < 2; ++i) {
      FT_Face face = nullptr;
      // A file that cannot be loaded leaves only its own slot null.
      if (FT_New_Face(library, (base + "/" + files[i]).c_str(), 0, &face) == 0)
        faces[i] = cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_HINTING);
    }
  }
};

// A missing bold face is replaced by the regular one, but a missing regular face gives null even
// if the bold one loaded. Loading happens on the first call, so a later change of VUK_FONT_DIR has
// no effect.
cairo_font_face_t* Picture_Face(bool bold) {
  static Picture_Fonts fonts;
  return fonts.faces[bold ? 1 : 0] ? fonts.faces[bold ? 1 : 0] : fonts.faces[0];
}

// Low byte first, as BMP wants it: 24 is written as the bytes 18 00 (hex).
void Picture_Put16(std::string& s, unsigned v) {
  s += char(v & 0xFF);
  s += char((v >> 8) & 0xFF);
}
void Picture_Put32(std::string& s, uint32_t v) {
  Picture_Put16(s, v & 0xFFFF);
  Picture_Put16(s, v >> 16);
}

}  // namespace

struct Picture::Impl {
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  // The texts as passed to Text, before the conversion to UTF-8.
  std::vector<std::string> texts;
};

// Sizes below 1 are raised to 1, so the ground fill has at least one pixel to paint.
Picture::Picture(int width, int height, uint32_t ground)
    : impl_(std::make_unique<Impl>()), width_(std::max(width, 1)), height_(std::max(height, 1)) {
  // RGB24 keeps each pixel in 32 bits with the upper byte unused, which is why Pixel and Grey_Out
  // read uint32_t and mask with 0xFFFFFF.
  impl_->surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width_, height_);
  impl_->cr = cairo_create(impl_->surface);
  Fill(0, 0, width_ - 1, height_ - 1, ground);
}

Picture::~Picture() {
  cairo_destroy(impl_->cr);
  cairo_surface_destroy(impl_->surface);
}

void Picture::Line(double x1, double y1, double x2, double y2, uint32_t colour, double width) {
  cairo_t* cr = impl_->cr;
  Picture_Source(cr, colour);
  cairo_set_line_width(cr, width);
  // The square cap adds half the width at each end, so a line of width 1 from x = 10 to 20 covers
  // the pixels 10 to 20, both ends included.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  // Odd widths sit on pixel centres so that straight lines stay sharp.
  const double half = std::fmod(std::round(width), 2.0) == 1.0 ? 0.5 : 0.0;
  cairo_move_to(cr, x1 + half, y1 + half);
  cairo_line_to(cr, x2 + half, y2 + half);
  cairo_stroke(cr);
}

// The corner pixels are painted twice, which changes nothing with opaque colours.
void Picture::Frame(int x1, int y1, int x2, int y2, uint32_t colour) {
  Fill(x1, y1, x2, y1, colour);
  Fill(x1, y2, x2, y2, colour);
  Fill(x1, y1, x1, y2, colour);
  Fill(x2, y1, x2, y2, colour);
}

// The corners may come in either order. Both are included, hence the + 1: x from 2 to 5 is 4
// pixels wide.
void Picture::Fill(int x1, int y1, int x2, int y2, uint32_t colour) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  cairo_t* cr = impl_->cr;
  Picture_Source(cr, colour);
  cairo_rectangle(cr, x1, y1, x2 - x1 + 1, y2 - y1 + 1);
  cairo_fill(cr);
}

void Picture::Circle(double cx, double cy, double r, uint32_t colour, double width) {
  cairo_t* cr = impl_->cr;
  Picture_Source(cr, colour);
  cairo_set_line_width(cr, width);
  // cairo_arc would join an existing current point to the start of the arc with a line, so the
  // path is emptied first.
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_stroke(cr);
}

void Picture::Disc(double cx, double cy, double r, uint32_t colour) {
  cairo_t* cr = impl_->cr;
  Picture_Source(cr, colour);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
}

// Fewer than three points draw nothing, and an odd last value without its partner is ignored.
void Picture::Polygon(const std::vector<double>& xy, uint32_t colour) {
  if (xy.size() < 6) return;
  cairo_t* cr = impl_->cr;
  Picture_Source(cr, colour);
  cairo_new_path(cr);
  cairo_move_to(cr, xy[0], xy[1]);
  for (size_t i = 2; i + 1 < xy.size(); i += 2) cairo_line_to(cr, xy[i], xy[i + 1]);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void Picture::Arrow(double x1, double y1, double x2, double y2, uint32_t colour, double width) {
  const double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
  // A zero length has no direction, and the division below would fail.
  if (len <= 0) return;
  const double ux = dx / len, uy = dy / len;
  // The head grows with the line width but takes at most 45 % of the length: width 1.5 gives 6.75
  // pixels, on an arrow of length 10 only 4.5.
  const double head = std::min(len * 0.45, 3.0 + 2.5 * width), half = head * 0.45;
  // The shaft stops short of the tip but still inside the head, so its square end does not show
  // beside the point and no gap opens.
  Line(x1, y1, x2 - ux * head * 0.8, y2 - uy * head * 0.8, colour, width);
  // The tip, then the two rear corners, set off sideways along the perpendicular (-uy, ux).
  Polygon({x2, y2, x2 - ux * head - uy * half, y2 - uy * head + ux * half, x2 - ux * head + uy * half,
           y2 - uy * head - ux * half},
          colour);
}

// The corners are not swapped as in Fill, so they must come ordered. The clip is undone by
// cairo_restore.
void Picture::Hatch(int x1, int y1, int x2, int y2, double spacing, uint32_t colour) {
  cairo_t* cr = impl_->cr;
  cairo_save(cr);
  cairo_rectangle(cr, x1, y1, x2 - x1 + 1, y2 - y1 + 1);
  cairo_clip(cr);
  const double h = y2 - y1 + 1;
  // Each line climbs h pixels over h pixels to the right. Starting at x1 - h lets the first ones
  // reach the upper left corner, and the minimum step of 2 keeps the loop finite for a spacing of
  // 0 or less.
  for (double x = x1 - h; x <= x2; x += std::max(spacing, 2.0)) Line(x, y2 + 1, x + h, y1, colour, 1.0);
  cairo_restore(cr);
}

double Picture::Text(double x, double y, const std::string& text, double size, uint32_t colour,
                     Anchor anchor, bool bold) {
  cairo_font_face_t* face = Picture_Face(bold);
  if (!face || text.empty()) return 0;
  // Noted only after the checks above, so Texts leaves out empty texts and those without a font.
  impl_->texts.push_back(text);
  cairo_t* cr = impl_->cr;
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, size);
  const std::string utf8 = Cp850_To_Utf8(text);
  cairo_text_extents_t e;
  cairo_text_extents(cr, utf8.c_str(), &e);
  // Placed by the advance width: an advance of 40 centred on x = 100 starts at 80.
  double left = x;
  if (anchor == Anchor::kCentre) left = x - e.x_advance / 2;
  if (anchor == Anchor::kRight) left = x - e.x_advance;
  Picture_Source(cr, colour);
  cairo_move_to(cr, left, y);
  cairo_show_text(cr, utf8.c_str());
  // cairo_show_text leaves the current point behind the text; this drops it before the next shape.
  cairo_new_path(cr);
  return e.x_advance;
}

const std::vector<std::string>& Picture::Texts() const { return impl_->texts; }

void Picture::Text_Box(int x1, int y1, int x2, int y2, const std::string& text, double size,
                       uint32_t colour, bool bold) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  // An empty line in the middle is kept as a line, while a '\n' at the very end adds none.
  for (std::string line; std::getline(in, line, '\n');) lines.push_back(line);
  if (lines.empty() || !Picture_Face(bold)) return;
  cairo_t* cr = impl_->cr;
  cairo_set_font_face(cr, Picture_Face(bold));
  const double room = x2 - x1 + 1, high = y2 - y1 + 1;
  // The largest size up to the wish at which every line fits.
  for (; size > 5; size -= 0.5) {
    cairo_set_font_size(cr, size);
    // Lines are 1.2 sizes apart, so two lines of size 12 need 28.8 pixels. The width test below
    // leaves 2 pixels spare.
    bool fits = lines.size() * size * 1.2 <= high;
    for (const std::string& l : lines) {
      cairo_text_extents_t e;
      cairo_text_extents(cr, Cp850_To_Utf8(l).c_str(), &e);
      fits = fits && e.x_advance <= room - 2;
    }
    // If nothing fits, the loop ends once the size has fallen to 5 or less, and the text is drawn
    // at that size even if it overflows.
    if (fits) break;
  }
  const double step = size * 1.2;
  // The block is centred and the first baseline lies 0.95 sizes below its top: with a height of 40
  // from y1 = 0 and two lines of size 12 the baselines are 17.0 and 31.4.
  double base = y1 + (high - step * lines.size()) / 2 + size * 0.95;
  for (const std::string& l : lines) {
    Text((x1 + x2 + 1) / 2.0, base, l, size, colour, Anchor::kCentre, bold);
    base += step;
  }
}

void Picture::Grey_Out(int x1, int y1, int x2, int y2, uint32_t keep) {
  // cairo must finish its pending drawing before the pixels are changed directly, and must be told
  // afterwards by cairo_surface_mark_dirty.
  cairo_surface_flush(impl_->surface);
  unsigned char* data = cairo_image_surface_get_data(impl_->surface);
  const int stride = cairo_image_surface_get_stride(impl_->surface);
  for (int y = std::max(y1, 0); y <= std::min(y2, height_ - 1); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = std::max(x1, 0); x <= std::min(x2, width_ - 1); ++x) {
      const uint32_t v = row[x] & 0xFFFFFF;
      // Only exact matches are spared; smoothed edges that blend into the keep colour are greyed.
      if (v == keep) continue;
      // The weights add up to 1000, so lum runs from 0 to 255. Black becomes 150 and white 240; a
      // grey of 119 would give 192 and is moved to 193.
      const int lum = (299 * int(v >> 16) + 587 * int((v >> 8) & 0xFF) + 114 * int(v & 0xFF)) / 1000;
      // Dark strokes become mid grey, light faces stay light.
      unsigned g = static_cast<unsigned>(150 + lum * 90 / 255);
      // Never the grey that screens key as transparent.
      if (g == (kKey & 0xFF)) ++g;
      row[x] = g << 16 | g << 8 | g;
    }
  }
  cairo_surface_mark_dirty(impl_->surface);
}

// The 0 returned outside equals black, so callers must check the range themselves if the
// difference matters.
uint32_t Picture::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  cairo_surface_flush(impl_->surface);
  const unsigned char* data = cairo_image_surface_get_data(impl_->surface);
  const int stride = cairo_image_surface_get_stride(impl_->surface);
  return reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride)[x] & 0xFFFFFF;
}

std::string Picture::Bmp_Bytes() const {
  // BMP rows are padded to a multiple of 4 bytes: a width of 3 needs 9 bytes and takes 12.
  const uint32_t row_bytes = (static_cast<uint32_t>(width_) * 3 + 3) / 4 * 4;
  const uint32_t pixels = row_bytes * static_cast<uint32_t>(height_);
  std::string s = "BM";
  // 54 is the 14-byte file header plus the 40-byte info header; the pixels start right behind
  // them.
  Picture_Put32(s, 54 + pixels);
  Picture_Put32(s, 0);
  Picture_Put32(s, 54);
  Picture_Put32(s, 40);
  Picture_Put32(s, static_cast<uint32_t>(width_));
  // A positive height means that the bottom row comes first, which the loop below follows.
  Picture_Put32(s, static_cast<uint32_t>(height_));
  Picture_Put16(s, 1);
  Picture_Put16(s, 24);
  Picture_Put32(s, 0);
  Picture_Put32(s, pixels);
  Picture_Put32(s, 3780);  // 96 pixels per inch
  Picture_Put32(s, 3780);
  Picture_Put32(s, 0);
  Picture_Put32(s, 0);
  for (int y = height_ - 1; y >= 0; --y) {
    for (int x = 0; x < width_; ++x) {
      const uint32_t v = Pixel(x, y);
      // Blue, green, red is the order of a 24-bit BMP.
      s += char(v & 0xFF);
      s += char((v >> 8) & 0xFF);
      s += char((v >> 16) & 0xFF);
    }
    s.append(row_bytes - static_cast<uint32_t>(width_) * 3, '\0');
  }
  return s;
}

bool Picture::Save_Bmp(const std::string& path) const {
  const std::string bytes = Bmp_Bytes();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Closing may write the last buffered bytes, so its result counts too. fclose stands first so
  // that the file is closed even after a failed write.
  return std::fclose(f) == 0 && ok;
}

}  // namespace pictures
