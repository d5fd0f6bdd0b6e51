/*
 * Turns the CP850 text of output lists into styled UTF-8 runs and supplies the fonts, line pitches
 * and widths for setting it. A font number leads to a count of characters per line, and both size
 * and pitch follow from that count. Oli_Style_Text walks the bytes once with a running style that
 * the format byte changes, and Oli_Plain_Text joins its runs. Widths come from a fixed advance for
 * mono faces and from cairo for the others, through a process-wide cache that calls from several
 * threads must not use at once.
 */
#include "platform/oli/olitext.h"

#include <cairo.h>

#include <cmath>
#include <map>
#include <tuple>

#include "platform/canvas.h"
#include "platform/canvas_internal.h"
#include "platform/cp850.h"
#include "platform/oli/olireader.h"

namespace {

constexpr int kCharsPerLine[11] = {106, 106, 165, 125, 96, 73, 106, 106, 132, 132, 165};
constexpr double kTextWidthCm = 17.0;
// Advance of a DejaVu Sans Mono character per em.
constexpr double kMonoAdvance = 1233.0 / 2048.0;
constexpr unsigned char kFormatByte = 0xCE;

// A number outside 0 to 10 gets 96, the same count as font 4.
int Chars_Per_Line(int n) { return n >= 0 && n <= 10 ? kCharsPerLine[n] : 96; }

canvas_internal::Face_File File_Of(const Oli_Font& f) {
  using namespace canvas_internal;
  if (f.mono) return f.bold ? kSansMonoBold : kSansMono;
  return f.bold ? kSansBold : kSans;
}

// Scaled fonts for measuring, by face and size; a cache of the process.
cairo_scaled_font_t* Measuring_Font(const Oli_Font& f) {
  // The cache owns the fonts. A returned pointer is borrowed and holds until a later call empties
  // the cache, so callers must not keep or destroy it.
  static std::map<std::tuple<int, long>, cairo_scaled_font_t*> cache;
  cairo_font_face_t* face = Oli_Cairo_Face(f);
  if (!face) return nullptr;
  // The size is rounded to 1/100000 to make a whole-number key: 0.29413 becomes 29413.
  const auto key = std::make_tuple(int(File_Of(f)), std::lround(f.size * 1e5));
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  if (cache.size() >= 256) {
    for (auto& [k, font] : cache) cairo_scaled_font_destroy(font);
    cache.clear();
  }
  cairo_matrix_t matrix, ctm;
  cairo_matrix_init_scale(&matrix, f.size, f.size);
  cairo_matrix_init_identity(&ctm);
  cairo_font_options_t* options = cairo_font_options_create();
  // Sizes here are fractions of a unit, about 0.29 for 96 characters. Hinted metrics would round
  // advances to whole units and spoil the widths.
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_scaled_font_t* font = cairo_scaled_font_create(face, &matrix, &ctm, options);
  cairo_font_options_destroy(options);
  // On failure cairo returns an error object and not null, so the status must be asked.
  if (cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS) {
    cairo_scaled_font_destroy(font);
    return nullptr;
  }
  cache[key] = font;
  return font;
}

}  // namespace

Oli_Font Oli_Font_Of(int n, bool mono) {
  Oli_Font f;
  f.mono = mono;
  f.bold = n == 5;  // the chapter heading font
  // Chosen so that the line's characters fill 17 cm in the mono face: 96 characters give 17 / (96
  // * 0.602), about 0.294 cm.
  f.size = kTextWidthCm / (Chars_Per_Line(n) * kMonoAdvance);
  return f;
}

double Oli_Line_Pitch(int n) {
  const int chars = Chars_Per_Line(n);
  if (chars > 106) return 0.286;
  if (chars >= 96) return 0.38;
  // Fewer characters mean larger type and a wider pitch: 73 give 0.38 * 96 / 73, about 0.5.
  return 0.38 * 96.0 / chars;
}

cairo_font_face_t* Oli_Cairo_Face(const Oli_Font& f) { return canvas_internal::Font_Face(File_Of(f)); }

double Oli_Text_Width(std::string_view utf8, const Oli_Font& f) {
  if (utf8.empty()) return 0.0;
  // Every character of the mono faces is as wide as the next.
  if (f.mono) {
    size_t chars = 0;
    // Counts characters, not bytes, by leaving out UTF-8 continuation bytes (10xxxxxx).
    for (unsigned char c : utf8) chars += (c & 0xC0) != 0x80;
    return chars * f.size * kMonoAdvance;
  }
  if (cairo_scaled_font_t* font = Measuring_Font(f)) {
    // cairo wants a string ending in zero, which a string_view does not promise.
    const std::string text(utf8);
    cairo_text_extents_t te;
    cairo_scaled_font_text_extents(font, text.c_str(), &te);
    return te.x_advance;
  }
  size_t chars = 0;
  for (unsigned char c : utf8) chars += (c & 0xC0) != 0x80;
  // Without a font the width is estimated at 0.55 of the size per character.
  return chars * f.size * 0.55;
}

Oli_Styled Oli_Style_Text(std::string_view text) {
  Oli_Styled out;
  Oli_Run style;
  // Gives the run for the next character. A tab or a changed style opens a new one, so bold set
  // before a tab goes on behind it.
  auto run = [&]() -> Oli_Run& {
    Oli_Run& last = out.runs.empty() ? out.runs.emplace_back(style) : out.runs.back();
    if (last.tab || last.bold != style.bold || last.underline != style.underline ||
        last.script != style.script) {
      return out.runs.emplace_back(style);
    }
    return last;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    if (b == '\t') {
      Oli_Run tab;
      tab.tab = true;
      out.runs.push_back(tab);
      continue;
    }
    // The writers' texts are printf formats the viewer formats once more:
    // two percent signs show as one.
    if (b == '%' && i + 1 < text.size() && text[i + 1] == '%') ++i;
    if (b != kFormatByte) {
      const uint32_t cp = Vuk_Glyph_Of_Byte(b);
      if (cp < 0x20 || cp == 0x7F) continue;
      Append_Utf8(run().utf8, cp);
      continue;
    }
    // A format byte at the very end has no code and is dropped.
    if (i + 1 >= text.size()) break;
    const char code = text[++i];
    switch (code) {
      case 'b':
      case 'H':
        style.bold = true;
        break;
      case 'r':
        style = Oli_Run();
        break;
      case '/':
        style.script = 1;
        break;
      case '\\':
        style.script = -1;
        break;
      case 'u':
      case '_':
        style.underline = true;
        break;
      case 't': {
        Oli_Run tab;
        tab.tab = true;
        out.runs.push_back(tab);
        break;
      }
      case '{': {
        // Up to the closing brace, or the end of the text.
        size_t end = text.find('}', i + 1);
        if (end == std::string_view::npos) end = text.size();
        std::string_view group = text.substr(i + 1, end - i - 1);
        i = end;
        if (group.size() >= 2 && static_cast<unsigned char>(group[0]) == kFormatByte) {
          Oli_Mark m;
          m.kind = group[1];
          m.values = Oli_Numbers(group.substr(2), 16);
          // Other kinds, and marks beyond 64, are dropped, but their group is still skipped and
          // does not show as text.
          if ((m.kind == 'L' || m.kind == 'R') && out.marks.size() < 64) out.marks.push_back(m);
        }
        break;
      }
      default:  // the heading marker and s show nothing
        break;
    }
  }
  std::erase_if(out.runs, [](const Oli_Run& r) { return !r.tab && r.utf8.empty(); });
  return out;
}

std::string Oli_Plain_Text(std::string_view cp850) {
  std::string out;
  for (const Oli_Run& r : Oli_Style_Text(cp850).runs) out += r.tab ? " " : r.utf8;
  return out;
}
