/*
 * Turns a text with embedded codes into text, line and frame items of a view area. Plain
 * characters are gathered until a code byte appears, drawn in the current state, and the code then
 * changes that state for what follows. Target slot, colour and draw switch are shared module
 * state, so Set_Coded_Text_Target has to come before a direct Render_Coded_Text call; the printf
 * functions set and restore them on their own. With the switch off the same pass moves the pen
 * without adding items, which gives text widths and right alignment.
 */
#include "bexalib/codedtext.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/rfont.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"
#include "vuklib/viewarea_items.h"

namespace codedtext_impl {

constexpr unsigned char kCode = 0xCE;
constexpr int kBold = 0x10000;
// Both shift values are mere markers compared in Segment, not pixel offsets.
constexpr int kSuperscript = 8192;
constexpr int kSubscript = 4096;
// A "(" beyond the ninth is ignored but its ")" still pops, so deeper nesting returns to outer
// states too early.
constexpr int kMaxStack = 9;
constexpr int kSlots = 10;

// What "(" saves and ")" brings back.
struct Saved_State {
  bool background = false, underline = false, overline = false;
  int bold = 0;
  int shift = 0;
  int font = 4096;
};

// The slots outlive a render: a state stored by "{> n}" can be fetched by a later text until the
// reset runs. Slot -1 means no target, and nothing is drawn.
struct Coded_Text_State {
  int slot = -1;
  int colour = 0;
  int draw = 1;
  Saved_State slots[kSlots];
  bool slot_used[kSlots] = {};
  void Reset() { *this = Coded_Text_State{}; }
};
Coded_Text_State g_coded;
const int kCodedRegistered = Register_State_Reset([] { g_coded.Reset(); });

// The index font one step smaller; 0 when the font has none.
int Index_Font(int font) {
  switch (font) {
    case 4096: return 4098;
    case 4097: return 4096;
    case 1: return 0;
    case 0: return 2;
    // This also catches 4098, so an index inside an index leaves font and shift as they are.
    default: return -1;
  }
}

struct Metrics {
  int height, y0, cell, gap;
};
// The RFONT values belong to the selected font, so Set_RFont must run first. The font stays
// selected; Render_Coded_Text puts the caller's back at the end.
Metrics Metrics_Of(int font) {
  Set_RFont(font);
  return {RFONT_HEIGHT, RFONT_Y0, RFONT_WIDTH + RFONT_SPACE, RFONT_SPACE};
}

int Text_Width(int font, const std::string& text) {
  Set_RFont(font);
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  pxQTxX(text.c_str(), static_cast<int>(text.size()), &x1, &y1, &x2, &y2);
  return x2 - x1;
}

// Printable characters of the text (the codes and commands left out).
int Count_Columns(const char* text) {
  // A code byte and the character after it count nothing, nor does a braced command: "m", code,
  // "/", "2" gives 2 columns. An unclosed brace swallows the rest.
  int n = 0;
  for (const char* p = text; *p; ++p) {
    if (static_cast<unsigned char>(*p) != kCode) {
      ++n;
      continue;
    }
    if (!*++p) break;
    if (*p == '{') {
      while (p[1] && p[1] != '}') ++p;
      if (p[1]) ++p;
    }
  }
  return n;
}

struct Renderer {
  int start_font;
  int start_bold;
  // A positive value limits the columns and 0 sets no limit. Segment sets it to -1 after a cut,
  // which stops Run.
  int max_columns;
  int total_columns;
  int y;
  Metrics start;
  int x;
  int column = 0;
  Saved_State now;
  std::vector<Saved_State> stack;

  bool drawing() const { return g_coded.draw && g_coded.slot >= 0; }

  // Counts from the pen in cells of equal width: with x = 100, column = 4 and cell = 8, column 6
  // is at 116 and column 2 at 84.
  int Column_X(double col, int cell) const { return x + static_cast<int>(cell * (col - column)); }

  void Segment(std::string text) {
    if (text.empty()) return;
    bool cut = false;
    if (max_columns > 0 && column + static_cast<int>(text.size()) > max_columns) {
      // With a limit of 10 and the pen in column 8, a run of 5 characters keeps 2.
      text.resize(static_cast<size_t>(std::max(0, max_columns - column)));
      cut = true;
    }
    const int font = now.font;
    const Metrics m = Metrics_Of(font);
    const int width = Text_Width(font, text);
    int base = y;
    // y0 is the distance from the top of the font to its base line. For y = 40, a start font of
    // height 16 and y0 12, and an index font of height 10 and y0 8, a superscript gets base 36
    // (tops meet at 28) and a subscript base 42 (bottoms meet at 44).
    if (now.shift == kSuperscript) base = y + m.y0 - start.y0;
    if (now.shift == kSubscript) base = y + start.height + m.y0 - start.y0 - m.height;
    if (drawing()) {
      const int top = base - m.y0;
      if (now.background) View_Area_Add_Frame(g_coded.slot, x, top, x + width - 1, top + m.height - 1, GetVUKColor(-24));
      if (now.underline) View_Area_Add_Line(g_coded.slot, x, top + m.height - 1, x + width - 1, top + m.height - 1, g_coded.colour);
      if (now.overline) View_Area_Add_Line(g_coded.slot, x, top, x + width - 1, top, g_coded.colour);
      View_Area_Add_Text(g_coded.slot, x, base, text.c_str(), font | (now.bold ? kBold : 0), g_coded.colour, 0);
    }
    x += width;
    column += static_cast<int>(text.size());
    if (cut) max_columns = -1;  // the text ends here
  }

  void Line_Command(const char* args) {
    double h = 0.0, from = column, to = total_columns;
    const int n = std::sscanf(args, " %lf %lf %lf", &h, &from, &to);
    if (n < 2 || from < 0) from = column;
    if (n < 3 || to < 0 || to > total_columns) to = total_columns;
    const Metrics m = Metrics_Of(now.font);
    // h runs from -1 at the top of the line over 0 in the middle to 1 at the bottom.
    const int line_y = y - m.y0 + static_cast<int>(m.height * (h + 1.0) / 2.0);
    if (drawing())
      View_Area_Add_Line(g_coded.slot, Column_X(from, m.cell), line_y, Column_X(to, m.cell) - 1 - m.gap, line_y,
                         g_coded.colour);
  }

  void Box_Command(const char* args) {
    double from = column, to = total_columns;
    const int n = std::sscanf(args, " %lf %lf", &from, &to);
    if (n < 1 || from < 0) from = column;
    if (n < 2 || to < 0 || to > total_columns) to = total_columns;
    const Metrics m = Metrics_Of(now.font);
    if (drawing())
      View_Area_Add_Frame(g_coded.slot, Column_X(from, m.cell), y - m.y0, Column_X(to, m.cell) - 1 - m.gap,
                          y - m.y0 + m.height - 1, GetVUKColor(-24));
  }

  void Command(const std::string& body) {
    if (body.empty()) return;
    const char* args = body.c_str() + 1;
    int n = -1;
    switch (body[0]) {
      case '-': Line_Command(args); break;
      case 'U': Box_Command(args); break;
      case '<':
        // A slot that was not stored before is ignored, so the state does not fall back to
        // defaults.
        if (std::sscanf(args, " %d", &n) == 1 && n >= 0 && n < kSlots && g_coded.slot_used[n]) now = g_coded.slots[n];
        break;
      case '>':
        if (std::sscanf(args, " %d", &n) == 1 && n >= 0 && n < kSlots) {
          g_coded.slots[n] = now;
          g_coded.slot_used[n] = true;
        }
        break;
      default: break;
    }
  }

  void Code(char c) {
    switch (c) {
      case '(':
        if (static_cast<int>(stack.size()) < kMaxStack) stack.push_back(now);
        break;
      case ')':
        if (!stack.empty()) {
          now = stack.back();
          stack.pop_back();
        }
        break;
      case '/':
      case '\\': {
        const int index = Index_Font(now.font);
        if (index < 0) break;
        now.font = index;
        // An index takes the starting weight, so a bold switched on by "b" does not carry into it.
        now.bold = start_bold;
        now.shift = c == '/' ? kSuperscript : kSubscript;
        break;
      }
      case 'r':
        now = Saved_State{};
        now.font = start_font;
        now.bold = start_bold;
        break;
      case '^': now.overline = true; break;
      case '_': now.underline = true; break;
      case 'u': now.background = true; break;
      case 'b': now.bold = 1; break;
      case 'n':
      case 's': now.bold = 0; break;
      default: break;
    }
  }

  int Run(const char* text) {
    std::string plain;
    for (const char* p = text; *p && max_columns != -1; ++p) {
      if (static_cast<unsigned char>(*p) != kCode) {
        plain += *p;
        continue;
      }
      // The gathered text goes out first, because the code must affect only what comes after it.
      Segment(plain);
      plain.clear();
      if (max_columns == -1 || !*++p) break;
      if (*p == '{') {
        const char* end = std::strchr(p, '}');
        if (!end) break;
        Command(std::string(p + 1, end));
        p = end;
      } else {
        Code(*p);
      }
    }
    if (max_columns != -1) Segment(plain);
    return x;
  }
};

}  // namespace codedtext_impl

void Set_Coded_Text_Target(int slot, int colour, int draw) {
  (void)codedtext_impl::kCodedRegistered;
  codedtext_impl::g_coded.slot = slot;
  codedtext_impl::g_coded.colour = colour;
  codedtext_impl::g_coded.draw = draw;
}

int Render_Coded_Text(int font, int x, int y, const char* text, int max_columns, int start_bold, int* end_x) {
  using namespace codedtext_impl;
  const int before = pxQFID();
  Renderer r{font, start_bold ? 1 : 0, max_columns, text ? Count_Columns(text) : 0, y, Metrics_Of(font), x, 0, {}, {}};
  r.now.font = font;
  r.now.bold = r.start_bold;
  const int pen = text ? r.Run(text) : x;
  Set_RFont(before);
  if (end_x) *end_x = pen;
  return pen;
}

namespace codedtext_impl {

int Printf_Into(int slot, int x, int y, int colour, int align, int bold, const char* format, va_list args) {
  const std::string text = Vuk_Vformat(format, args);
  const Coded_Text_State saved = g_coded;
  // The limit equals the text's own count, so nothing is cut.
  const int columns = Count_Columns(text.c_str());
  if (align == 1) {
    Set_Coded_Text_Target(slot, colour, 0);
    const int end = Render_Coded_Text(4096, 0, y, text.c_str(), columns, bold, nullptr);
    // The measuring pass started at 0, so its end is the width: for x = 200 and a width of 60 the
    // text starts at 140.
    x -= end;
  }
  Set_Coded_Text_Target(slot, colour, 1);
  const int pen = Render_Coded_Text(4096, x, y, text.c_str(), columns, bold, nullptr);
  // Slots stored by the text are kept; restoring the whole struct would lose them.
  g_coded.slot = saved.slot, g_coded.colour = saved.colour, g_coded.draw = saved.draw;
  return pen;
}

}  // namespace codedtext_impl

int Coded_Text_Width(const char* text) {
  using namespace codedtext_impl;
  if (!text) return 0;
  const Coded_Text_State saved = g_coded;
  g_coded.draw = 0;
  const int end = Render_Coded_Text(4096, 0, 0, text, Count_Columns(text), 0, nullptr);
  g_coded.slot = saved.slot, g_coded.colour = saved.colour, g_coded.draw = saved.draw;
  return end;
}

int View_Area_Printf(int slot, int x, int y, int, int colour, int align, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int pen = codedtext_impl::Printf_Into(slot, x, y, colour, align, 0, format, args);
  va_end(args);
  return pen;
}

int View_Area_Printf_Bold(int slot, int x, int y, int, int colour, int, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int pen = codedtext_impl::Printf_Into(slot, x, y, colour, 0, 1, format, args);
  va_end(args);
  return pen;
}
