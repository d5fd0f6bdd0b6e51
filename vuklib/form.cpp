/*
 * Turns a dialog page's calls for labels, inputs and buttons into items of a view area, working
 * from one module-wide form state. Form_Begin picks the area and resets font and colours; after
 * that each control measures its text, adds its items and returns a width or an activity value.
 * Widths come from a shared chain: Raw_Width selects the font without style flags,
 * Form_Coded_Text_Width adds up the visible pieces, and the callers add fixed margins. A separate
 * part keeps two three-colour palettes and picks a colour by the band a number falls in. All of
 * this state goes back to its defaults through the registered reset.
 */
#include "vuklib/form.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>

#include "itools/screen.h"
#include "platform/canvas.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"
#include "vuklib/stepdlg.h"
#include "vuklib/viewarea_items.h"

namespace {

// The toolkit's style flags above the desktop's font code.
constexpr int kFormStyleFlags = kVaBold | kVaHalo35 | kVaHalo10;
constexpr int kFormNormalFont = 0x1000;
constexpr int kSecondFont = 0x1002;
// Format-code byte of screen texts.
constexpr char kCode = static_cast<char>(0xCE);
// Mouse cursor of picture and label buttons.
constexpr int kHandCursor = 18;

// Two limits, base + step and base + 2 × step, split the numbers into three bands, and a and b are
// the palettes for them. The colours are filled in on first use, which colours_set records.
struct Value_Band {
  double base = 10.0;
  double step = 20.0;
  bool colours_set = false;
  int a[3] = {0, 0, 0};
  int b[3] = {0, 0, 0};
};

// View area items are given the addresses of editable and locked, so the object must live as long
// as the program. Reset assigns in place for the same reason: the addresses stay the same.
struct Form_Module {
  Form_State form;
  int editable = 1;  // what editable text inputs link to
  int locked = 0;    // what locked text inputs link to
  Value_Band band;

  void Reset() { *this = Form_Module{}; }
};
Form_Module g_form;
const int kFormRegistered = Register_State_Reset([] { g_form.Reset(); });

bool Has_Form() { return g_form.form.area >= 0; }

bool Is_Active(const int* active) { return !active || *active != 0; }

// Activity is read at the moment of drawing, so a control shows a later change of *active only
// when the page is drawn again.
int Colour_For(const int* active) {
  return Is_Active(active) ? g_form.form.text_colour : Form_Inactive_Colour();
}

bool Form_Empty(const char* text) { return !text || !*text; }

// Half away from zero of an integer halved (7 -> 4, -7 -> -4).
int Half_Rounded(int w) { return w >= 0 ? (w + 1) / 2 : -((-w + 1) / 2); }

// Width of the text in the font without its style flags, as the
// coded-text rule measures it.
int Raw_Width(const char* text, int font) {
  // Leaving here, before the font is switched, keeps the pair of font calls below balanced.
  if (Form_Empty(text)) return 0;
  // The font is switched for the measurement alone: Pop_RFont comes first and Push_RFont closes
  // the pair. Font 0x11002, for example, is measured as 0x1002, so bold text gets the same raw
  // width as normal text.
  Pop_RFont(font & ~kFormStyleFlags);
  const int w = Form_Coded_Text_Width(text);
  Push_RFont();
  return w;
}

// Width of text bytes [begin, end) in the current font.
int Span_Width(const char* begin, const char* end) {
  // The piece is copied because the measuring call takes a terminated string, while the pieces lie
  // in the middle of a longer text.
  if (end <= begin) return 0;
  const std::string part(begin, static_cast<size_t>(end - begin));
  return Text_Width_Pixels(part.c_str());
}

// For x = 100 and a width of 7, mode 1 gives 93 and mode 4 gives 96, since half of 7 is rounded up
// to 4. Other modes keep x as the left edge.
int Aligned_X(int x, int width, int horizontal) {
  if (horizontal == 1) return x - width;
  if (horizontal == 4) return x - Half_Rounded(width);
  return x;
}

int Aligned_Y(int y, int vertical) {
  if (vertical == 0) return y + 9;
  if (vertical == 4) return y + 5;
  return y;
}

// Caption and index widths of a symbol with index in the two fonts; flag
// says whether a style flag widens each part by 2.
struct Symbol_Widths {
  int caption = 0;
  int index = 0;
};
// A caption 20 wide with an index 8 wide gives 23 and 12, or 25 and 14 with a style flag. An empty
// caption takes no space of its own, while an empty index still takes 1.
Symbol_Widths Measure_Symbol(const char* caption, const char* index, int caption_font,
                             int index_font, bool flag) {
  Symbol_Widths w;
  const int wc = Raw_Width(caption, caption_font);
  const int wi = Raw_Width(index, index_font);
  w.caption = (wc > 0 ? wc + 3 : 0) + (flag ? 2 : 0);
  w.index = (wi > 0 ? wi + 4 : 1) + (flag ? 2 : 0);
  return w;
}

// Caption at (x, y), a non-empty index behind it one pixel lower.
void Add_Symbol(int x, int y, const char* caption, const char* index, int caption_font,
                int index_font, int colour, int caption_width) {
  // There is no check for a form here; the callers make it before they measure.
  const int area = g_form.form.area;
  if (!Form_Empty(caption)) View_Area_Add_Text(area, x, y, caption, caption_font, colour, 0);
  if (!Form_Empty(index))
    View_Area_Add_Text(area, x + caption_width + 1, y + 1, index, index_font, colour, 0);
}

// The width is returned for an empty text too, although nothing is drawn then: 0, or 2 when the
// font has a style flag.
int Label_In_Font(int x, int y, const char* text, int font, int colour) {
  if (!Has_Form()) return 0;
  if (!Form_Empty(text)) View_Area_Add_Text(g_form.form.area, x, y, text, font, colour, 0);
  return Form_Text_Width(text, font);
}

// The text with the flags; the result is w + 5, or 2 for an empty text.
int Flagged_Label(int x, int y, const char* text, int font, int colour) {
  if (!Has_Form()) return 0;
  if (Form_Empty(text)) return 2;
  View_Area_Add_Text(g_form.form.area, x, y, text, font, colour, 0);
  // The 5 is the margin of 3 plus the 2 for a style flag. It fits because the callers here pass a
  // font with a bold or halo flag set.
  return Raw_Width(text, font) + 5;
}

// Returns the text's width, not its position. With an area 400 wide and a text 51 wide, x becomes
// 200 - 26 = 174.
int Centred_Label(int y, const char* text, int* active) {
  if (!Has_Form()) return 0;
  const int font = g_form.form.font;
  const int w = Form_Text_Width(text, font);
  // The reference edges are the area's own: those of its hover entry made
  // relative to the area, else its visible width.
  int left = 0, right = 0;
  if (const Hover_Area* h = Hover_Area_Of(g_form.form.area)) {
    right = h->x2 - h->x1;
  } else {
    int32_t width = 0, height = 0;
    View_Area_Get_Size(g_form.form.area, &width, &height);
    right = width;
  }
  const int x = (left + right) / 2 - Half_Rounded(w);
  if (!Form_Empty(text)) View_Area_Add_Text(g_form.form.area, x, y, text, font, Colour_For(active), 0);
  return w;
}

void Ensure_Band_Colours() {
  if (!g_form.band.colours_set) Value_Band_Init_Colours();
}

// The upper limit is tested first and each limit belongs to the band above it. With base 10 and
// step 20, 29 is in band 0, 30 in band 1 and 50 in band 2.
int Band_Of(int v) {
  const Value_Band& b = g_form.band;
  if (v >= b.base + 2.0 * b.step) return 2;
  if (v >= b.base + b.step) return 1;
  return 0;
}

// Keeps the palette access within its three entries: -1 becomes 0 and 7 becomes 2.
int Band_Index(int index) { return std::clamp(index, 0, 2); }

}  // namespace

// --- Form state --------------------------------------------------------------

void Form_Begin(int area) {
  (void)kFormRegistered;
  // The font and colours are set anew, so settings from a previous page do not carry over into
  // this one.
  Form_State& f = g_form.form;
  f.area = area;
  f.font = kFormNormalFont;
  f.text_colour = Nearest_Color_Index(0, 0, 0);
  f.background = Nearest_Color_Index(255, 255, 255);
  if (const Hover_Area* h = Hover_Area_Of(area)) {
    f.escape_id = h->escape_id;
    f.origin_x = h->x1;
    f.origin_y = h->y1;
    f.displacement_x = h->displacement_x;
    f.displacement_y = h->displacement_y;
  } else {
    f.origin_x = -1000;
    f.origin_y = -1000;
  }
  f.hint_count = 0;
  f.hover_button_count = 0;
  Hover_Clear_Records();
}

int Form_Get_Area() { return g_form.form.area; }
void Form_Set_Font(int font) { g_form.form.font = font; }
int Form_Get_Font() { return g_form.form.font; }
void Form_Set_Text_Colour(int colour) { g_form.form.text_colour = colour; }
int Form_Get_Text_Colour() { return g_form.form.text_colour; }
void Form_Set_Background(int colour) { g_form.form.background = colour; }
int Form_Get_Background() { return g_form.form.background; }
Form_State& Form_Current() { return g_form.form; }

// --- Measuring ---------------------------------------------------------------

int Form_Coded_Text_Width(const char* text) {
  if (!text) return 0;
  int sum = 0;
  const char* p = text;
  const char* end = text + std::strlen(text);
  while (p < end) {
    const char* open =
        static_cast<const char*>(std::memchr(p, kCode, static_cast<size_t>(end - p)));
    if (!open) {
      sum += Span_Width(p, end);
      break;
    }
    sum += Span_Width(p, open);
    if (open + 1 >= end) break;  // a code byte without its letter
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, which a plain char above 127 may become.
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(open[1])));
    const char* segment = open + 2;
    const char* close = segment < end ? static_cast<const char*>(std::memchr(
                                            segment, kCode, static_cast<size_t>(end - segment)))
                                      : nullptr;
    // Without a closing code the segment runs to the end of the text.
    const char* segment_end = close ? close : end;
    if (letter == 'B') {
      if (segment_end - segment >= 2) sum += Span_Width(segment, segment_end);
    } else if (letter == 'C') {
      // The colour word ends at the first blank and is not counted: for "red text" only "text" is
      // measured. Without a blank, or with nothing behind it, the segment adds nothing.
      const char* blank = static_cast<const char*>(std::memchr(
          segment, ' ', static_cast<size_t>(std::max<ptrdiff_t>(0, segment_end - segment))));
      if (blank && blank + 1 < segment_end) sum += Span_Width(blank + 1, segment_end);
    }
    if (!close || end - close <= 2) break;  // at most the closing letter follows
    // Steps over the closing code and its letter, so the next round starts in plain text.
    p = close + 2;
  }
  return sum;
}

// A raw width of 40 gives 43, or 45 with a style flag. Labels and alignment use this figure, so
// changing the margins shifts whatever a page places behind a label.
int Form_Text_Width(const char* text, int font) {
  const bool flag = (font & kFormStyleFlags) != 0;
  const int w = Raw_Width(text, font);
  if (w <= 0) return flag ? 2 : 0;
  return w + 3 + (flag ? 2 : 0);
}

int Form_Choice_Width(const char* first, int stride, int count, int font) {
  int widest = 0;
  if (first && stride > 0)
    for (int i = 0; i < count; ++i)
      widest = std::max(widest, Form_Text_Width(first + static_cast<ptrdiff_t>(i) * stride, font));
  // The integer division drops the remainder: a widest text of 50 gives 48 + 33 = 81.
  return widest / 8 * 8 + 33;
}

// --- Labels ------------------------------------------------------------------

int Form_Label(int x, int y, const char* text, int* active) {
  return Label_In_Font(x, y, text, g_form.form.font, Colour_For(active));
}

int Form_Label_Printf(int x, int y, const char* format, ...) {
  // Checked before the argument list is opened, so the early return needs no va_end.
  if (!Has_Form() || !format) return 0;
  char buffer[256];
  va_list ap;
  va_start(ap, format);
  Vuk_Vsnprintf(buffer, sizeof buffer, format, ap);
  va_end(ap);
  return Label_In_Font(x, y, buffer, g_form.form.font, g_form.form.text_colour);
}

// The width has to be known before the position, because the right-aligned and centred modes
// subtract it from x.
int Form_Label_Aligned(int x, int y, const char* text, int vertical, int horizontal, int* active) {
  if (!Has_Form()) return 0;
  const int font = g_form.form.font;
  const int w = Form_Text_Width(text, font);
  Label_In_Font(Aligned_X(x, w, horizontal), Aligned_Y(y, vertical), text, font,
                Colour_For(active));
  return w;
}

int Form_Label_Value_Aligned(int x, int y, const char* caption, const char* index, int vertical,
                             int horizontal, int* active) {
  if (!Has_Form()) return 0;
  // Just the style flags are taken from the form font; the font numbers themselves are fixed. With
  // a form font of 0x11002 the caption is drawn in 0x11000 and the index in 0x11002.
  const int flags = g_form.form.font & kFormStyleFlags;
  const int caption_font = flags + kFormNormalFont;
  const int index_font = flags + kSecondFont;
  const Symbol_Widths w = Measure_Symbol(caption, index, caption_font, index_font, flags != 0);
  const int total = w.caption + w.index;
  Add_Symbol(Aligned_X(x, total, horizontal), Aligned_Y(y, vertical), caption, index, caption_font,
             index_font, Colour_For(active), w.caption);
  return total;
}

// The halo flag is added for this call alone, so the form font stays as it is for the next label.
int Form_Label_Halo(int x, int y, const char* text, int* active) {
  return Flagged_Label(x, y, text, g_form.form.font | kVaHalo35, Colour_For(active));
}

int Form_Label_Halo_Printf(int x, int y, const char* format, ...) {
  if (!Has_Form() || !format) return 0;
  char buffer[256];
  va_list ap;
  va_start(ap, format);
  Vuk_Vsnprintf(buffer, sizeof buffer, format, ap);
  va_end(ap);
  return Flagged_Label(x, y, buffer, g_form.form.font | kVaHalo35, g_form.form.text_colour);
}

// Setting bit 2 turns the normal font 0x1000 into the second font 0x1002 and keeps any style flags
// already set.
int Form_Label_Second_Font(int x, int y, const char* text, int* active) {
  return Label_In_Font(x, y, text, g_form.form.font | 2, Colour_For(active));
}

int Form_Label_Second_Font_Bold(int x, int y, const char* text, int* active) {
  return Flagged_Label(x, y, text, g_form.form.font | 0x10002, Colour_For(active));
}

int Form_Label_Centred(int y, const char* text, int* active) {
  return Centred_Label(y, text, active);
}

int Form_Label_Centred_Keep_Font(int y, const char* text, int* active) {
  return Centred_Label(y, text, active);
}

// The click area runs from 10 pixels above the baseline down to it, over the full label width. An
// inactive label is drawn grey and gets no button, so a click there does not write to the target.
int Form_Label_Button(int x, int y, const char* text, int data, int* target, int* active) {
  if (!Has_Form()) return 0;
  const int w = Form_Label(x, y, text, active);
  if (Is_Active(active)) {
    View_Area_Add_Button(g_form.form.area, x, y - 10, x + w, y, data, target);
    // The call names just the area and not a button, so it has to stay directly behind the button
    // it is meant for.
    View_Area_Set_Button_Cursor(g_form.form.area, kHandCursor);
  }
  return w;
}

int Form_Symbol_Index(int x, int y, const char* caption, const char* index, int* active) {
  if (!Has_Form()) return 0;
  // Bold is the one style taken over from the form font. A halo is dropped here, unlike in
  // Form_Label_Value_Aligned, which passes on all style flags.
  const int bold = g_form.form.font & kVaBold;
  const int caption_font = kFormNormalFont | bold;
  const int index_font = kSecondFont | bold;
  const Symbol_Widths w = Measure_Symbol(caption, index, caption_font, index_font, bold != 0);
  Add_Symbol(x, y, caption, index, caption_font, index_font, Colour_For(active), w.caption);
  return w.caption + w.index;
}

// Switches the form font because Form_Symbol_Index reads its boldness from there, and puts the old
// font back afterwards.
int Form_Symbol_Index_Bold(int x, int y, const char* caption, const char* index, int* active) {
  const int saved = g_form.form.font;
  g_form.form.font |= kVaBold;
  const int w = Form_Symbol_Index(x, y, caption, index, active);
  g_form.form.font = saved;
  return w;
}

int Form_Label_Value_Unit(int x, int y, const char* caption, const char* index, const char* upper,
                          int* active) {
  if (!Has_Form()) return 0;
  int w = Form_Symbol_Index(x, y, caption, index, active);
  if (!Form_Empty(upper)) {
    const int index_font = kSecondFont | (g_form.form.font & kVaBold);
    // Behind an index the upper text moves 1 pixel to the left. With x = 100, a caption part of 23
    // and an index part of 12 it starts at 134; without an index the total is 24 and it starts at
    // 124.
    const int ux = x + w - (Form_Empty(index) ? 0 : 1);
    View_Area_Add_Text(g_form.form.area, ux, y - 5, upper, index_font, Colour_For(active), 0);
    w += Form_Text_Width(upper, index_font);
  }
  return w;
}

// --- Inputs and choices ------------------------------------------------------

int Form_Text_Input(int x, int y, char* buffer, int state) {
  if (!Has_Form() || !buffer) return 0;
  const int colour = (state == 1 || state == -1) ? g_form.form.text_colour : Form_Inactive_Colour();
  // The item gets a pointer into the module state, so changing the flag affects every input linked
  // to it.
  int* link = state == 1 ? &g_form.editable : &g_form.locked;
  View_Area_Add_Text_Entry(g_form.form.area, x + 7, y, buffer, 0, colour, link);
  // Measured from the buffer as it is now, padding included, so a padded input keeps room for its
  // blanks.
  const int width = *buffer ? Text_Width_In_Font(buffer, 0) + 16 : 13;
  g_form.form.last_x1 = x;
  g_form.form.last_y1 = y - 13;
  g_form.form.last_x2 = x + width;
  g_form.form.last_y2 = y + 5;
  return width;
}

int Form_Text_Input_Padded(int x, int y, char* buffer, int n, int state) {
  if (!Has_Form() || !buffer) return 0;
  n = std::max(n, 0);
  // Looks at no more than n bytes, so a longer text is cut at n by the terminator below. With n =
  // 8, "abc" gets five blanks; a negative n counts as 0 and empties the buffer.
  const size_t have = strnlen(buffer, static_cast<size_t>(n));
  std::memset(buffer + have, ' ', static_cast<size_t>(n) - have);
  buffer[n] = '\0';
  return Form_Text_Input(x, y, buffer, state);
}

int Form_Text_Input_Limited(int x, int y, char* buffer, int buffer_length, int editable,
                            int state) {
  if (!Has_Form() || !buffer) return 0;
  // The buffer holds buffer_length characters: padding it to a longer
  // editable length would write past its end, so the text keeps its size
  // and shows at most what it holds.
  Form_Text_Input_Padded(x, y, buffer, buffer_length, state);
  // Comes after the input has been added, as the call gives only the area. The limit keeps the
  // shown width within what the buffer holds.
  View_Area_Set_Input_Width(g_form.form.area, std::min(editable, std::max(buffer_length, 0)));
  // Based on the requested width even when fewer characters are shown, so the layout does not
  // depend on the buffer: 10 gives 99.
  return editable * 8 + 19;
}

// A chosen button that is inactive is not drawn bold. A null target is allowed and never counts as
// chosen.
int Form_Radio_Button(int x, int y, const char* text, int value, int* target, int* active) {
  if (!Has_Form()) return 0;
  const bool on = Is_Active(active) && target && *target == value;
  const int font = g_form.form.font | (on ? kVaBold : 0);
  View_Area_Add_Choice_Field(g_form.form.area, x + 20, y, text, font, Colour_For(active), value,
                             target, active);
  // Measured in the form font rather than in the bold one used while chosen; otherwise choosing a
  // button would widen it by 2 and push the controls behind it.
  const int width = Form_Empty(text) ? 13 : Form_Text_Width(text, g_form.form.font) + 20;
  Form_Set_Last_Control(x, y - 13, x + width, y + 5, active ? *active : 1);
  return width;
}

// The items go to the area passed in, and the form only decides whether anything is drawn. A
// choice field without text takes the input, and the picture over it shows the state.
int Form_Radio_Picture(int area, double x, double y, int value, int* target, const char* picture1,
                       const char* picture2, const char* picture3, const char* picture4,
                       int* active) {
  if (!Has_Form()) return 0;
  const int ix = static_cast<int>(x), iy = static_cast<int>(y);
  View_Area_Add_Choice_Field(area, ix + 20, iy, "", g_form.form.font, WHITE_CI, value, target,
                             active);
  const bool chosen = target && *target == value;
  const bool on = Is_Active(active);
  // Pictures 1 and 2 are for the active control, chosen and not chosen, and 3 and 4 are the same
  // pair for the inactive one. A null picture is left out, but the field still exists.
  const char* picture = chosen ? (on ? picture1 : picture3) : (on ? picture2 : picture4);
  if (picture) View_Area_Add_Bitmap(area, picture, ix, iy - 10, ix + 12, iy + 2, WHITE_CI);
  const int activity = active ? *active : 1;
  Form_Set_Last_Control(ix, iy - 10, ix + 12, iy + 2, activity);
  return activity;
}

// Any value other than 0 counts as set when the picture is picked. The returned number is the
// activity, 1 for a null pointer, and not the value of the box.
int Form_Check_Button(int area, double x, double y, int* value, const char* picture1,
                      const char* picture2, const char* picture3, const char* picture4,
                      int* active) {
  if (!Has_Form()) return 0;
  const int ix = static_cast<int>(x), iy = static_cast<int>(y);
  View_Area_Add_Check_Box(area, ix + 20, iy, "", g_form.form.font, WHITE_CI, value, active);
  const bool set = value && *value != 0;
  const bool on = Is_Active(active);
  const char* picture = set ? (on ? picture1 : picture3) : (on ? picture2 : picture4);
  if (picture) View_Area_Add_Bitmap(area, picture, ix, iy - 10, ix + 12, iy + 2, WHITE_CI);
  const int activity = active ? *active : 1;
  Form_Set_Last_Control(ix, iy - 10, ix + 12, iy + 2, activity);
  return activity;
}

// Other modes than those tested here take x as the left and y as the top edge. Halves are cut to
// whole pixels, so centring a width of 25 moves it left by 12.
int Form_Picture_Button(int area, double x, double y, double height, double width, int vertical,
                        int horizontal, const char* active_picture, const char* inactive_picture,
                        int colour, int data, int* target, int* active) {
  if (!Has_Form()) return 0;
  double left = x, top = y;
  if (horizontal == 1)
    left = x - width;
  else if (horizontal == 4)
    left = x - static_cast<int>(width / 2);
  if (vertical == 2)
    top = y - height;
  else if (vertical == 4)
    top = y - static_cast<int>(height / 2);
  const int x1 = static_cast<int>(left), y1 = static_cast<int>(top);
  // The sum is truncated and not the size, so the result can differ from the size by a pixel: a
  // left edge of 10.6 and a width of 20.5 give 10 and 31, hence 21.
  const int x2 = static_cast<int>(left + width), y2 = static_cast<int>(top + height);
  // Recorded before the activity is looked at, so a hint can be attached to an inactive button
  // too.
  Form_Set_Last_Control(x1, y1, x2, y2, active ? *active : 1);
  if (!Is_Active(active)) {
    if (inactive_picture) View_Area_Add_Bitmap(area, inactive_picture, x1, y1, x2, y2, colour);
  } else {
    if (active_picture) View_Area_Add_Bitmap(area, active_picture, x1, y1, x2, y2, colour);
    View_Area_Add_Button(area, x1, y1, x2, y2, data, target);
    View_Area_Set_Button_Cursor(area, kHandCursor);
  }
  return x2 - x1;
}

// The pointer serves as a search key and is not read through unless a step dialog has a field for
// it.
int Form_Get_Int_Field(const int* value) {
  const Integer_Field* f = Step_Dialog_Find_Integer(value);
  return f ? *f->value : kFormNoIntField;
}

void Form_Set_Int_Field(int* value, int v) {
  // Value and edited copy are written together so that the two agree after the call.
  if (Integer_Field* f = Step_Dialog_Find_Integer(value)) {
    *f->value = v;
    f->copy = v;
  }
}

// --- For the toolkit's field files ---------------------------------------------

void Form_Set_Last_Control(int x1, int y1, int x2, int y2, int activity) {
  Form_State& f = g_form.form;
  f.last_x1 = x1;
  f.last_y1 = y1;
  f.last_x2 = x2;
  f.last_y2 = y2;
  f.last_activity = activity;
}

// Looked up on each call, so it follows the colour table in force at that time.
int Form_Inactive_Colour() { return Nearest_RGB_Color(198, 195, 198); }
int* Form_Editable_Flag() { return &g_form.editable; }
int* Form_Locked_Flag() { return &g_form.locked; }

// --- Value bands -----------------------------------------------------------------

void Value_Band_Reset() {
  g_form.band.base = 10.0;
  g_form.band.step = 20.0;
}
void Value_Band_Set_Base(double base) { g_form.band.base = base; }
void Value_Band_Set_Step(double step) { g_form.band.step = step; }

// With base 10 and step 20, positions 0, 1 and 2 are 10, 30 and 50; the last two are the limits at
// which Band_Of changes the band.
int Value_Band_Position(int i) { return static_cast<int>(i * g_form.band.step + g_form.band.base); }

// Overwrites both palettes, including colours set by hand, and marks them as filled so that the
// lookups do not do it again.
void Value_Band_Init_Colours() {
  Value_Band& b = g_form.band;
  b.a[0] = Nearest_Color_Index(0, 0, 0);
  b.a[1] = Nearest_Color_Index(132, 97, 66);
  b.a[2] = Nearest_Color_Index(64, 128, 192);
  b.b[0] = Nearest_Color_Index(0, 0, 0);
  b.b[1] = Nearest_Color_Index(100, 72, 49);
  b.b[2] = Nearest_Color_Index(0, 0, 150);
  b.colours_set = true;
}

void Value_Band_Set_Colour_A(int index, int colour) {
  // The start colours have to be in place first. Otherwise the first lookup would still find the
  // palettes unfilled and replace the colour set here.
  Ensure_Band_Colours();
  g_form.band.a[Band_Index(index)] = colour;
}

void Value_Band_Set_Colour_B(int index, int colour) {
  Ensure_Band_Colours();
  g_form.band.b[Band_Index(index)] = colour;
}

int Value_Band_Colour_A(int v) {
  // Lets a page ask for a colour without any setup call before it.
  Ensure_Band_Colours();
  return g_form.band.a[Band_Of(v)];
}

int Value_Band_Colour_B(int v) {
  Ensure_Band_Colours();
  return g_form.band.b[Band_Of(v)];
}
