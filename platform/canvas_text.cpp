// Fonts, texts and the text index of the screen. Texts are drawn with the
// DejaVu fonts through FreeType and cairo, hinting off so that widths are
// the same on every machine, anti-aliased. Each byte of code page 850 is
// shown as the character of the display table (cp850_glyphs.txt, compiled
// in); a character the font lacks shows as "?".
//
// When a font file cannot be loaded the text is still measured (with fixed
// estimates), recorded and indexed, but not painted; this is said once on
// standard error.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <cairo-ft.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numbers>
#include <string>
#include <tuple>

#include "platform/canvas_internal.h"

#ifndef MORA_FONT_DIR
#define MORA_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace canvas_internal {
namespace {

struct Glyph_Entry {
  unsigned byte;
  uint32_t code_point;
};
constexpr Glyph_Entry kGlyphs[] = {
#include "platform/cp850_glyphs.inc"
};
static_assert(std::size(kGlyphs) == 256, "cp850_glyphs.txt must list all 256 bytes");
constexpr bool Glyphs_In_Order() {
  for (unsigned i = 0; i < 256; ++i) {
    if (kGlyphs[i].byte != i) return false;
  }
  return true;
}
static_assert(Glyphs_In_Order(), "cp850_glyphs.txt must list the bytes 00 to FF in order");

constexpr const char* kFaceFileNames[kFaceFiles] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                                    "DejaVuSansMono.ttf", "DejaVuSansCondensed.ttf",
                                                    "DejaVuSansMono-Bold.ttf"};

// A desktop font: its file, its size in pixels (em) and, for the fixed
// system font, the width of its character cell.
struct Font_Spec {
  Face_File file;
  double size;
  int cell;
};
// The fixed 8-pixel system font (codes without the style bit 0x1000).
constexpr Font_Spec kSystemFont = {kSansMono, 13.0, 8};
// Font numbers 0..9 with the style bit; other numbers use number 0.
constexpr Font_Spec kFonts[10] = {
    {kSans, 12.0, 0},           // 4096 normal
    {kSans, 15.0, 0},           // 4097 large
    {kSans, 10.0, 0},           // 4098 small (status lines, buttons)
    {kSansMono, 12.0, 0},       // 4099 the text editor's
    {kSansBold, 12.0, 0},       // 4100 bold
    {kSans, 11.0, 0},           // 4101
    {kSans, 10.0, 0},           // 4102
    {kSansBold, 15.0, 0},       // 4103 large bold
    {kSansCondensed, 12.0, 0},  // 4104 narrow
    {kSansBold, 10.0, 0},       // 4105 small bold
};

const Font_Spec& Spec_Of(int font) {
  font &= 0xFFFF;
  if (!(font & 0x1000)) return kSystemFont;
  const int number = font & 0xFFF;
  return number < 10 ? kFonts[number] : kFonts[0];
}

// The loaded faces and the scaled fonts made from them; they live as long
// as the process (they are caches of files, not state of the program).
struct Font_Cache {
  FT_Library library = nullptr;
  bool tried[kFaceFiles] = {};
  FT_Face faces[kFaceFiles] = {};
  cairo_font_face_t* cairo_faces[kFaceFiles] = {};
  std::map<std::tuple<int, long, long>, cairo_scaled_font_t*> scaled;
  bool warned = false;
};
Font_Cache& Cache() {
  static Font_Cache cache;
  return cache;
}

std::string Font_Dir() {
  const char* v = std::getenv("VUK_FONT_DIR");
  return v && *v ? v : MORA_FONT_DIR;
}

// The face of the file, loaded at first use; null when it cannot be.
FT_Face Face(Face_File file) {
  Font_Cache& c = Cache();
  if (!c.tried[file]) {
    c.tried[file] = true;
    if (!c.library && FT_Init_FreeType(&c.library) != 0) c.library = nullptr;
    const std::string path = Font_Dir() + "/" + kFaceFileNames[file];
    FT_Face face = nullptr;
    if (c.library && FT_New_Face(c.library, path.c_str(), 0, &face) == 0) {
      c.faces[file] = face;
      c.cairo_faces[file] = cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_HINTING);
    } else if (!c.warned) {
      c.warned = true;
      std::fprintf(stderr, "canvas: font %s not found; texts are measured but not drawn\n",
                   path.c_str());
    }
  }
  return c.faces[file];
}

// The scaled font of the file at size (em in pixels) with the characters
// widened by xscale; null without the face.
cairo_scaled_font_t* Scaled(Face_File file, double size, double xscale) {
  if (!Face(file)) return nullptr;
  Font_Cache& c = Cache();
  const auto key = std::make_tuple(int(file), std::lround(size * 1000), std::lround(xscale * 1000));
  auto it = c.scaled.find(key);
  if (it != c.scaled.end()) return it->second;
  if (c.scaled.size() >= 64) {
    for (auto& [k, f] : c.scaled) cairo_scaled_font_destroy(f);
    c.scaled.clear();
  }
  cairo_matrix_t matrix, ctm;
  cairo_matrix_init_scale(&matrix, size * xscale, size);
  cairo_matrix_init_identity(&ctm);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_scaled_font_t* font = cairo_scaled_font_create(c.cairo_faces[file], &matrix, &ctm, options);
  cairo_font_options_destroy(options);
  if (cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS) {
    cairo_scaled_font_destroy(font);
    return nullptr;
  }
  c.scaled[key] = font;
  return font;
}

// A text laid out on its base line from (0, 0), not yet turned.
struct Laid_Text {
  std::vector<cairo_glyph_t> glyphs;
  double width = 0.0;
  double ascent = 0.0;
  double descent = 0.0;
  cairo_scaled_font_t* font = nullptr;  // null: measured only
};

// Bytes of the text as the callers give them: length bytes, fewer at a NUL,
// up to the NUL for a negative length.
std::string_view Text_Bytes(const char* text, int length) {
  if (!text) return {};
  size_t n = 0;
  if (length < 0) {
    while (text[n]) ++n;
  } else {
    while (n < static_cast<size_t>(length) && text[n]) ++n;
  }
  return std::string_view(text, n);
}

Laid_Text Lay_Out(std::string_view bytes, Face_File file, double size, double xscale, double gap,
                  int cell) {
  Laid_Text t;
  t.font = Scaled(file, size, xscale);
  FT_Face face = Face(file);
  if (t.font) {
    cairo_font_extents_t fe;
    cairo_scaled_font_extents(t.font, &fe);
    t.ascent = fe.ascent;
    t.descent = fe.descent;
  } else {
    t.ascent = 0.93 * size;
    t.descent = 0.24 * size;
  }
  double x = 0.0;
  bool first = true;
  for (unsigned char b : bytes) {
    const uint32_t cp = kGlyphs[b].code_point;
    if (cp < 0x20 || cp == 0x7F) continue;  // control bytes take no room
    if (!first) x += gap;
    first = false;
    double advance = cell > 0 ? cell : 0.6 * size * xscale;
    if (t.font) {
      unsigned long index = FT_Get_Char_Index(face, cp);
      if (index == 0) index = FT_Get_Char_Index(face, '?');
      cairo_glyph_t g{index, x, 0.0};
      if (cell <= 0) {
        cairo_text_extents_t te;
        cairo_scaled_font_glyph_extents(t.font, &g, 1, &te);
        advance = te.x_advance;
      }
      t.glyphs.push_back(g);
    }
    x += advance;
  }
  t.width = x;
  return t;
}

Laid_Text Lay_Out_Font(std::string_view bytes, int font) {
  const Font_Spec& spec = Spec_Of(font);
  return Lay_Out(bytes, spec.file, spec.size, 1.0, 0.0, spec.cell);
}

// DejaVu Sans: height of a capital letter and advance of a digit, per em.
constexpr double kCapHeight = 1493.0 / 2048.0;
constexpr double kDigitAdvance = 1303.0 / 2048.0;

Laid_Text Lay_Out_Scalable(std::string_view bytes) {
  const Canvas_State& s = State();
  const double h = s.text_height > 0.0 ? s.text_height : 0.0;
  const double em = h / kCapHeight;
  const double xscale = s.text_expansion * kCapHeight / kDigitAdvance;
  return Lay_Out(bytes, kSans, em, xscale > 0.0 ? xscale : 1e-3, s.text_spacing * h, 0);
}

// The point of the turned text frame (u along the base line, v downwards
// from it) on the screen, for the text turned by angle (radians,
// counter-clockwise as seen) with its base point at (ax, ay).
void Turn(double ax, double ay, double angle, double u, double v, double* x, double* y) {
  const double c = std::cos(angle), s = std::sin(angle);
  *x = ax + u * c + v * s;
  *y = ay - u * s + v * c;
}

// Screen box of the laid-out text with its base point at (ax, ay).
void Text_Box(const Laid_Text& t, double ax, double ay, double angle, double* x1, double* y1,
              double* x2, double* y2) {
  *x1 = *y1 = 1e300;
  *x2 = *y2 = -1e300;
  for (double u : {0.0, t.width}) {
    for (double v : {-t.ascent, t.descent}) {
      double x, y;
      Turn(ax, ay, angle, u, v, &x, &y);
      *x1 = std::min(*x1, x);
      *y1 = std::min(*y1, y);
      *x2 = std::max(*x2, x);
      *y2 = std::max(*y2, y);
    }
  }
}

// Paints the text and keeps it in the index.
void Show(const Laid_Text& t, std::string_view bytes, double ax, double ay, double angle) {
  Canvas_State& s = State();
  if (bytes.empty()) return;
  double bx1, by1, bx2, by2;
  Text_Box(t, ax, ay, angle, &bx1, &by1, &bx2, &by2);
  const uint32_t rgb = Colour_Rgb(s.colour);
  if (t.font && !t.glyphs.empty() && std::fabs(bx1) < 1e7 && std::fabs(by1) < 1e7 &&
      std::fabs(bx2) < 1e7 && std::fabs(by2) < 1e7) {
    Coverage c =
        Mask_For_Box(static_cast<int>(std::floor(bx1)), static_cast<int>(std::floor(by1)),
                     static_cast<int>(std::ceil(bx2)), static_cast<int>(std::ceil(by2)), 2);
    if (c.w > 0) {
      Render_Into(
          c,
          [&](cairo_t* cr) {
            cairo_translate(cr, ax, ay);
            cairo_rotate(cr, -angle);
            cairo_set_scaled_font(cr, t.font);
            cairo_show_glyphs(cr, t.glyphs.data(), static_cast<int>(t.glyphs.size()));
          },
          true);
      Paint_Coverage(c, rgb, true, false);
    }
  }
  Screen_Text entry;
  entry.text = std::string(bytes);
  entry.x = static_cast<int>(std::lround(ax));
  entry.y = static_cast<int>(std::lround(ay));
  entry.left = static_cast<int>(std::floor(std::max(bx1, -1e9)));
  entry.top = static_cast<int>(std::floor(std::max(by1, -1e9)));
  entry.right = static_cast<int>(std::ceil(std::min(bx2, 1e9))) - 1;
  entry.bottom = static_cast<int>(std::ceil(std::min(by2, 1e9))) - 1;
  entry.right = std::max(entry.right, entry.left);
  entry.bottom = std::max(entry.bottom, entry.top);
  entry.font = s.font;
  entry.colour = s.colour;
  entry.rgb = static_cast<int>(rgb);
  entry.angle = std::remainder(angle * 180.0 / std::numbers::pi, 360.0);
  if (entry.angle < 0) entry.angle += 360.0;
  // Drawn again on itself, a text is kept once (and with XOR it goes away).
  for (auto it = s.texts.rbegin(); it != s.texts.rend(); ++it) {
    if (it->text == entry.text && it->x == entry.x && it->y == entry.y && it->font == entry.font &&
        std::fabs(it->angle - entry.angle) < 1e-6) {
      s.texts.erase(std::next(it).base());
      if (s.bop == 3) return;
      break;
    }
  }
  if (s.texts.size() >= kMaxTexts) s.texts.erase(s.texts.begin());
  s.texts.push_back(std::move(entry));
}

// Base point of a text of the layout aligned by flags at the box, for the
// text turned by angle.
void Align(const Laid_Text& t, int x1, int y1, int x2, int y2, int flags, double angle, double* ax,
           double* ay) {
  const double left = std::min(x1, x2), right = std::max(x1, x2);
  const double top = std::min(y1, y2), bottom = std::max(y1, y2);
  double px, u;
  if (flags & 0x01) {
    px = left;
    u = 0.0;
  } else if (flags & 0x04) {
    px = right;
    u = -t.width;
  } else {
    px = (left + right) / 2.0;
    u = -t.width / 2.0;
  }
  double py, v;
  if (flags & 0x08) {
    py = top;
    v = t.ascent;
  } else if (flags & 0x20) {
    py = bottom;
    v = -t.descent;
  } else {
    py = (top + bottom) / 2.0;
    v = (t.ascent - t.descent) / 2.0;
  }
  Turn(px, py, angle, u, v, ax, ay);
}

}  // namespace

cairo_font_face_t* Font_Face(Face_File file) {
  if (file < 0 || file >= kFaceFiles || !Face(file)) return nullptr;
  return Cache().cairo_faces[file];
}

bool Font_Has_Glyph(uint32_t code_point) {
  FT_Face face = Face(kSans);
  return face && FT_Get_Char_Index(face, code_point) != 0;
}

}  // namespace canvas_internal

using namespace canvas_internal;

uint32_t Vuk_Glyph_Of_Byte(unsigned char byte) { return kGlyphs[byte].code_point; }

void Init_RFont() {
  const Screen_Lock lock;
  Canvas_State& s = State();
  s.font = 4096;
  s.font_stack.clear();
  Record("Init_RFont", {});
}

void Pop_RFont(int font) {
  const Screen_Lock lock;
  Canvas_State& s = State();
  s.font_stack.push_back(s.font);
  s.font = font & 0xFFFF;
  Record("Pop_RFont", {double(font)});
}

void pxSFnt(int font) {
  const Screen_Lock lock;
  State().font = font & 0xFFFF;
  Record("pxSFnt", {double(font)});
}

void Push_RFont() {
  const Screen_Lock lock;
  Canvas_State& s = State();
  if (!s.font_stack.empty()) {
    s.font = s.font_stack.back();
    s.font_stack.pop_back();
  }
  Record("Push_RFont", {});
}

int Vuk_Rfont_Height() {
  const Screen_Lock lock;
  const Laid_Text t = Lay_Out_Font("0", State().font);
  return static_cast<int>(std::lround(t.ascent + t.descent));
}

int Vuk_Rfont_Width() {
  const Screen_Lock lock;
  const Laid_Text t = Lay_Out_Font("0", State().font);
  return std::max(1, static_cast<int>(std::lround(t.width)) - 1);
}

int Vuk_Rfont_Space() { return 1; }

void pxText(int x, int y, const char* text, int length) {
  const Screen_Lock lock;
  const std::string_view bytes = Text_Bytes(text, length);
  Record("pxText", {double(x), double(y), double(length)}, bytes);
  Show(Lay_Out_Font(bytes, State().font), bytes, x, y, 0.0);
}

void pxBTxt(int x1, int y1, int x2, int y2, const char* text, int length, int flags) {
  const Screen_Lock lock;
  const std::string_view bytes = Text_Bytes(text, length);
  Record("pxBTxt", {double(x1), double(y1), double(x2), double(y2), double(length), double(flags)},
         bytes);
  const double quarter = std::numbers::pi / 2.0;
  const double angle = (flags & 0x100)   ? quarter
                       : (flags & 0x200) ? 2 * quarter
                       : (flags & 0x400) ? 3 * quarter
                                         : 0.0;
  const Laid_Text t = Lay_Out_Font(bytes, State().font);
  double ax, ay;
  Align(t, x1, y1, x2, y2, flags, angle, &ax, &ay);
  Show(t, bytes, ax, ay, angle);
}

void pxQTxX(const char* text, int length, int* x1, int* y1, int* x2, int* y2) {
  const Screen_Lock lock;
  const Laid_Text t = Lay_Out_Font(Text_Bytes(text, length), State().font);
  if (x1) *x1 = 0;
  if (y1) *y1 = -static_cast<int>(std::lround(t.ascent));
  if (x2) *x2 = static_cast<int>(std::lround(t.width));
  if (y2) *y2 = static_cast<int>(std::lround(t.descent));
}

void pxChH(double height) {
  const Screen_Lock lock;
  State().text_height = height;
  Record("pxChH", {height});
}

void pxExpF(double factor) {
  const Screen_Lock lock;
  State().text_expansion = factor;
  Record("pxExpF", {factor});
}

void pxSpac(double spacing) {
  const Screen_Lock lock;
  State().text_spacing = spacing;
  Record("pxSpac", {spacing});
}

void pxOrnt(double angle, double slant) {
  const Screen_Lock lock;
  State().text_angle = angle;
  State().text_slant = slant;
  Record("pxOrnt", {angle, slant});
}

void pxGBTt(int x1, int y1, int x2, int y2, const char* text, int length, int flags) {
  const Screen_Lock lock;
  const std::string_view bytes = Text_Bytes(text, length);
  Record("pxGBTt", {double(x1), double(y1), double(x2), double(y2), double(length), double(flags)},
         bytes);
  const double angle = std::numbers::pi - State().text_angle;
  const Laid_Text t = Lay_Out_Scalable(bytes);
  double ax, ay;
  Align(t, x1, y1, x2, y2, flags, angle, &ax, &ay);
  Show(t, bytes, ax, ay, angle);
}

void pxQGTX(const char* text, int length, int* x1, int* y1, int* x2, int* y2) {
  const Screen_Lock lock;
  const Laid_Text t = Lay_Out_Scalable(Text_Bytes(text, length));
  double bx1, by1, bx2, by2;
  Text_Box(t, 0.0, 0.0, std::numbers::pi - State().text_angle, &bx1, &by1, &bx2, &by2);
  if (x1) *x1 = static_cast<int>(std::lround(bx1));
  if (y1) *y1 = static_cast<int>(std::lround(by1));
  if (x2) *x2 = static_cast<int>(std::lround(bx2));
  if (y2) *y2 = static_cast<int>(std::lround(by2));
}

const std::vector<Screen_Text>& Screen_Texts() {
  const Screen_Lock lock;
  return State().texts;
}

const Screen_Text* Find_Screen_Text(std::string_view cp850) {
  const Screen_Lock lock;
  const auto& texts = State().texts;
  for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
    if (it->text.find(cp850) != std::string::npos) return &*it;
  }
  return nullptr;
}

std::vector<Screen_Text> Find_Screen_Texts(std::string_view cp850) {
  const Screen_Lock lock;
  std::vector<Screen_Text> out;
  for (const Screen_Text& t : State().texts) {
    if (t.text.find(cp850) != std::string::npos) out.push_back(t);
  }
  return out;
}
