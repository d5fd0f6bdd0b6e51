/*
 * Keeps rows of columns in plain arrays and draws their heads and legend into the current form. A
 * list owns its array exactly when reserved is above 0, and the freeing and reallocating here go
 * by that. Adding a column fixes its x from the columns before it, so the origin has to be set
 * after a reset and before the first addition. Drawing uses the stored x values and changes the
 * form's font, colour and line switch on the way; only Factor_List_Header_Of puts font and colour
 * back.
 */
#include "vuklib/factorlist.h"

#include <algorithm>
#include <cstring>

#include "itools/ombu.h"
#include "itools/screen.h"
#include "platform/canvas.h"
#include "vuklib/form.h"
#include "vuklib/formdraw.h"

namespace {

constexpr int kNormalFont = 4096;
constexpr int kSymbolFont = 0x11000;  // the normal font, bold
constexpr int kStyleFlags = 0x70000;
// Equals the default width 63 plus the default gap 5, so untouched columns lie edge to edge.
constexpr int kDefaultStep = 68;  // default x step of the columns
constexpr int kLegendRow = 18;

bool Empty(const char* text) { return !text || !*text; }

// Half away from zero of an integer halved.
int Half(int w) { return w >= 0 ? (w + 1) / 2 : -((-w + 1) / 2); }

// A column array of n columns at their defaults in place of *columns
// (freed for n < 1).
Factor_Column* Fresh_Columns(Factor_Column* columns, int n) {
  if (n < 1) {
    Tool_Free(&columns);
    return nullptr;
  }
  auto* c = static_cast<Factor_Column*>(
      Tool_Realloc(columns, static_cast<long>(sizeof(Factor_Column)) * n, 0));
  for (int i = 0; i < n; ++i) {
    // Reallocated memory may hold old or undefined bytes, so each column is set to its defaults as
    // a whole.
    c[i] = Factor_Column{};
    c[i].x = kDefaultStep * i;
  }
  return c;
}

// The target needs limit + 1 bytes, the last for the terminator. A null source gives an empty
// text, and strnlen never reads past limit, so a longer source is cut.
void Copy_Cut(char* to, const char* from, size_t limit) {
  const size_t n = from ? strnlen(from, limit) : 0;
  if (n) std::memcpy(to, from, n);
  to[n] = '\0';
}

// Width of a text alone in the current form font as the header centres it:
// text width + 5, less 2 without a style flag.
int Centring_Width(const char* text) {
  const int font = Form_Get_Font();
  // The style bits are masked out for measuring, so bold 0x11000 is measured as 4096. A text 20
  // wide gives 25 in bold and 23 in the normal font.
  const int w = Empty(text) ? 0 : Text_Width_In_Font(text, font & ~kStyleFlags);
  return w + 5 - ((font & kStyleFlags) ? 0 : 2);
}

// With x = 100, a column at 8 and width 63 the centre is 100 + 8 + 32 = 140.
int Column_Centre(int x, const Factor_Column& c) { return x + c.x + Half(c.width); }

void Draw_Symbols(int x, int y, int n, const Factor_Column* columns) {
  // Static, so that the address handed to the form stays valid after the function returns.
  static int kAlwaysActive = 1;
  Form_Set_Font(kSymbolFont);
  Form_Set_Text_Colour(BLACK_CI);
  for (int i = 0; i < n; ++i) {
    const Factor_Column& c = columns[i];
    const int cx = Column_Centre(x, c);
    if (!Empty(c.index))
      Form_Label_Value_Aligned(cx, y - 31, c.symbol, c.index, 2, 4, &kAlwaysActive);
    else
      Form_Label(cx - Half(Centring_Width(c.symbol)), y - 31, c.symbol, &kAlwaysActive);
  }
}

void Draw_Units(int x, int y, int n, const Factor_Column* columns, int shift) {
  static int kAlwaysActive = 1;
  Form_Set_Font(kNormalFont);
  Form_Set_Text_Colour(Nearest_RGB_Color(160, 160, 164));
  for (int i = 0; i < n; ++i) {
    const Factor_Column& c = columns[i];
    // The shift moves the unit left of the centred position: 0 for a plain array, 4 for a list.
    Form_Label(Column_Centre(x, c) - Half(Centring_Width(c.unit)) - shift, y - 15, c.unit,
               &kAlwaysActive);
  }
}

void Draw_Rule(int x1, int y, int x2) {
  Form_Set_Text_Colour(BLACK_CI);
  Form_Set_Line_Switch(1);
  Form_Line(x1, y - 9, x2, y - 9);
}

}  // namespace

void Factor_List_Init(Factor_List* list, int n, Factor_Column** columns) {
  if (!list || !columns) return;
  // Tests reserved as well, since a pointer without a reserve is not the list's to free. The list
  // must already be initialised, because its old fields are read here.
  if (list->columns && list->reserved > 0) Tool_Free(&list->columns);
  // Saved before the list is overwritten, so first and origin survive, unlike in
  // Factor_List_Reset.
  const int first = list->first, origin = list->origin;
  *list = Factor_List{};
  list->first = first;
  list->origin = origin;
  *columns = Fresh_Columns(*columns, n);
}

void Factor_List_Reset(Factor_List* list, int n) {
  if (!list) return;
  // Only an owned array is handed on for reuse; a foreign pointer is dropped, not freed.
  Factor_Column* own = list->reserved > 0 ? list->columns : nullptr;
  *list = Factor_List{};
  list->columns = Fresh_Columns(own, n);
  // For n < 1 there is no array and the reserve stays 0, so later additions are refused.
  list->reserved = list->columns ? n : 0;
}

void Factor_List_Free(Factor_List* list) {
  if (!list) return;
  list->count = 0;
  // Must come before reserved is cleared, as that is the mark of ownership. A second call finds 0
  // and frees nothing.
  if (list->reserved > 0) Tool_Free(&list->columns);
  list->columns = nullptr;
  list->reserved = 0;
}

int Factor_List_Width(const Factor_List* list) {
  if (!list) return 0;
  int w = list->origin + 8;
  // Relies on count being 0 whenever columns is null. With origin 0, columns of 63 + 5 and 79 + 5
  // give 8 + 68 + 84 = 160.
  for (int i = 0; i < list->count; ++i) w += list->columns[i].width + list->columns[i].gap;
  return w;
}

Factor_Column* Factor_List_Add_Column(Factor_List* list, const char* heading, const char* symbol,
                                      const char* index, const char* unit, int field_chars,
                                      int width, int gap) {
  // Only the list's own array has a known size; a full one is refused.
  if (!list || !list->columns || list->count >= list->reserved) return nullptr;
  Factor_Column& c = list->columns[list->count];
  // Measured before count goes up, so it covers the earlier columns only: the first lands at
  // origin + 8. A later change of origin or of a width does not move columns already added.
  c.x = Factor_List_Width(list);
  Copy_Cut(c.heading, heading, sizeof c.heading - 1);
  Copy_Cut(c.symbol, symbol, sizeof c.symbol - 1);
  Copy_Cut(c.index, index, sizeof c.index - 1);
  Copy_Cut(c.unit, unit, sizeof c.unit - 1);
  c.field_chars = field_chars;
  c.width = width;
  c.gap = gap;
  ++list->count;
  return &c;
}

void Factor_List_Header(int x, int y, int /*unused*/, int n, const Factor_Column* columns) {
  if (n < 1 || !columns) {
    Form_Set_Font(kNormalFont);
    Form_Set_Text_Colour(BLACK_CI);
    Draw_Rule(x, y, x);  // no column to reach
    return;
  }
  Draw_Symbols(x, y, n, columns);
  Draw_Units(x, y, n, columns, 0);
  const Factor_Column& last = columns[n - 1];
  // Columns are expected in order of x, since the last one alone fixes the end.
  Draw_Rule(x, y, x + last.x + last.width + last.gap);
}

void Factor_List_Header_Of(int x, int y, const Factor_List* list) {
  if (!list) return;
  // Read before the first drawing helper runs, because the helpers set both.
  const int font = Form_Get_Font(), colour = Form_Get_Text_Colour();
  const int n = list->columns ? list->count : 0;
  if (n < 1) {
    Form_Set_Font(kNormalFont);
    Form_Set_Text_Colour(BLACK_CI);
  } else {
    Draw_Symbols(x, y, n, list->columns);
    // One column with a unit is enough to draw the row for all of them.
    const bool units = std::any_of(list->columns, list->columns + n,
                                   [](const Factor_Column& c) { return !Empty(c.unit); });
    if (units) Draw_Units(x, y, n, list->columns, 4);
  }
  int end = Factor_List_Width(list);
  // The minimum can only lengthen the rule: against a width of 76, 50 leaves 76 and 300 gives 300.
  if (list->min_rule_end > 0) end = std::max(end, list->min_rule_end);
  Draw_Rule(x, y, end);
  Form_Set_Font(font);
  Form_Set_Text_Colour(colour);
}

int Factor_List_Legend(int x, int y, int n, const Factor_Column* columns) {
  Form_Set_Text_Colour(Nearest_RGB_Color(128, 128, 128));
  Form_Set_Font(kNormalFont);
  if (!columns) return 0;
  // The headings share one left edge, set by the widest symbol and index among the rows shown: 6
  // and 3 characters give 48 + 18 + 5 = 71, and short ones fall back to 50.
  int d = 50;
  for (int i = 0; i < n; ++i)
    if (!Empty(columns[i].heading))
      d = std::max(d, 8 * static_cast<int>(std::strlen(columns[i].symbol)) +
                          6 * static_cast<int>(std::strlen(columns[i].index)) + 5);
  for (int i = 0; i < n; ++i) {
    const Factor_Column& c = columns[i];
    // A skipped column leaves no blank row, because y moves only after a drawn one.
    if (Empty(c.heading)) continue;
    if (!Empty(c.index))
      Form_Symbol_Index(x, y, c.symbol, c.index, nullptr);
    else
      Form_Label(x, y, c.symbol, nullptr);
    Form_Label(x + d, y, c.heading, nullptr);
    y += kLegendRow;
  }
  return 0;
}

void Form_Empty_Hook() {}
