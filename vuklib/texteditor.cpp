/*
 * Edits a word-wrapped text in place, in the buffer of a view area item. Text_Box_Edit makes the
 * editor current, then turns mouse, wheel and key messages into caret moves and text changes until
 * a click lands outside the box. Drawing also does the layout: it rebuilds the table of line
 * starts, which the caret functions read to turn text positions into lines and pixels. After a
 * change to the text the editor must therefore be redrawn before the caret is placed. The current
 * editor and the looked-up colours are shared through one process-wide state.
 */
#include "vuklib/texteditor.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "itools/ombu.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/vukstate.h"

namespace {

// Message masks of the editing loop: left up (the click that started it);
// left and right press, wheel and keys; while dragging: move, left up and a
// timed return so that the text scrolls while the mouse rests outside.
constexpr int kReleaseMask = 0x1;
constexpr int kEditMask = 0x1400A;
constexpr int kDragMask = 0x40000021;
// The drag loop looks again after this many ms; it scrolls with this pause.
constexpr int kDragPollMs = 50;
// The mouse must move this far before a press becomes a selection.
constexpr int kDragStart = 5;
// Cells of the fixed font 0.
constexpr int kFixedCell = 8;

// Keys of the editor.
constexpr int kCtrlA = 0x01;
// Control keys arrive as the letter's place in the alphabet: C is 3, V 22, X 24.
constexpr int kCtrlC = 0x03;
constexpr int kCtrlV = 0x16;
constexpr int kCtrlX = 0x18;

// State shared by the functions here. The current editor is only pointed to, not owned, and Reset
// also forces the colours to be looked up again.
struct Editor_Process_State {
  Text_Editor_State* current = nullptr;
  bool colours_known = false;
  int caret = 0, selection = 0, gauge = 0, mark = 0;

  void Reset() { *this = Editor_Process_State{}; }
};

Editor_Process_State g_ed;
const int kTexteditorRegistered = Register_State_Reset([] { g_ed.Reset(); });

void Look_Up_Colours() {
  (void)kTexteditorRegistered;
  if (g_ed.colours_known) return;
  g_ed.caret = Nearest_Color_Index(0, 0, 255);
  g_ed.selection = Nearest_Color_Index(153, 180, 209);
  g_ed.gauge = Nearest_Color_Index(255, 140, 140);
  g_ed.mark = Nearest_Color_Index(88, 199, 143);
  g_ed.colours_known = true;
}

Text_Editor_State* Cur() { return g_ed.current; }

int Length(const Text_Editor_State& e) { return static_cast<int>(std::strlen(e.text)); }

// The last character of the text (its final newline); the text start when
// the text is empty.
char* Final_Char(const Text_Editor_State& e) {
  // In "ab\n" this is the newline at index 2. Using it as the caret's upper limit keeps typed text
  // in front of the final newline.
  const int n = Length(e);
  return e.text + (n > 0 ? n - 1 : 0);
}

void Redraw() {
  Text_Editor_State* e = Cur();
  if (!e || !e->item) return;
  View_Area_Draw_Text_Editor(e->item, e->box_left, e->box_top, e->box_right, e->box_bottom);
}

// Index of the display line holding p: the last one whose start is not
// after it.
int Line_Of(const Text_Editor_State& e, const char* p) {
  int line = 0;
  for (int i = 1; i < e.line_count - 1; ++i)
    if (e.line_starts[i] <= p) line = i;
  return line;
}

// The start of the line after display line i (the end entry for the last).
const char* Next_Start(const Text_Editor_State& e, int i) {
  return i + 1 < e.line_count ? e.line_starts[i + 1] : e.text + Length(e);
}

void Store_Line_Start(Text_Editor_State& e, int index, char* start) {
  e.line_starts[index] = start;
  e.line_count = index + 1;
  // Growing as soon as the table is full leaves room for the next entry, so the store above needs
  // no check of its own.
  if (e.line_count < e.line_capacity) return;
  // Full: a table four times as large, the entries copied.
  const int capacity = e.line_capacity * 4;
  auto** table = static_cast<char**>(
      Tool_Alloc_Cleared(static_cast<long>(static_cast<size_t>(capacity) * sizeof(char*))));
  std::memcpy(table, e.line_starts, static_cast<size_t>(e.line_count) * sizeof(char*));
  Tool_Free(&e.line_starts);
  e.line_starts = table;
  e.line_capacity = capacity;
}

// Where the display line starting at r ends: the start of the next line.
char* Line_End(char* r, int available) {
  // The caller has ruled out an empty rest, so r[1] can be read. Each way out returns a position
  // after r, which is what lets the layout loop finish.
  if (r[0] == '\n') return r + 1;
  if (r[1] == '\n') return r + 2;
  if (r[1] == '\0') return r + 1;
  // k is the first count of characters wider than the space. In font 0 with 77 pixels, 10
  // characters measure 77 and still fit, while 11 measure 85 and start the search for a break.
  for (int k = 1;; ++k) {
    if (Text_Box_Text_Width(r, k) > available) {
      // Breaks after the last blank, which stays at the end of its line. A word without a blank is
      // cut after k characters.
      for (int j = k; j >= 1; --j)
        if (r[j] == ' ') return r + j + 1;
      return r + k;
    }
    if (r[k + 1] == '\0') return r + k + 1;
    if (r[k + 1] == '\n') return r + k + 2;
  }
}

// Removes the characters from..to (to excluded); the freed tail is zeroed.
void Remove_Span(Text_Editor_State& e, char* from, char* to) {
  const int n = Length(e);
  char* end = e.text + n;
  if (from < e.text) from = e.text;
  if (to > end) to = end;
  if (to <= from) return;
  // The extra byte moves the terminator along with the tail.
  std::memmove(from, to, static_cast<size_t>(end - to) + 1);
  // Clears what the shorter text no longer uses. Removing 2 of 7 characters puts the terminator at
  // index 5, and indexes 6 and 7 are zeroed.
  std::memset(end - (to - from) + 1, 0, static_cast<size_t>(to - from));
  e.current_length = Length(e);
}

bool Has_Selection(const Text_Editor_State& e) {
  return e.selection_start && e.selection_end && e.selection_start != e.selection_end;
}

bool Inside_Box(const Text_Editor_State& e, int x, int y) {
  return x >= e.box_left && x <= e.box_right && y >= e.box_top && y <= e.box_bottom;
}

// After a key that changed the text or the caret.
void Show_Again() {
  // The redraw has to come before the scroll check: until the layout is rebuilt, the line table
  // still describes the text before the change, and the caret's line would be looked up wrongly.
  Text_Box_Erase_Caret();
  Redraw();
  Text_Box_Show_Caret_Line();
  Text_Box_Draw_Caret();
}

void Paste() {
  Text_Editor_State* e = Cur();
  Text_Box_Delete_Selection();
  // One byte more than the maximum, for the terminator.
  std::vector<char> buffer(static_cast<size_t>(kTextBoxPasteMax) + 1, '\0');
  const int n = VUKGetClipboardText(buffer.data(), kTextBoxPasteMax + 1);
  if (n > 0 && e->current_length < e->max_length) {
    // Insert_Char updates current_length, so the loop ends when the text is full and the rest of
    // the clipboard is dropped. The cast to unsigned char keeps bytes above 127 from turning
    // negative and being refused. The layout is rebuilt once, after the whole paste.
    for (int i = 0; i < n && buffer[static_cast<size_t>(i)] && e->current_length < e->max_length;
         ++i)
      Text_Box_Insert_Char(static_cast<unsigned char>(buffer[static_cast<size_t>(i)]));
  }
  Show_Again();
}

void Context_Menu() {
  char text[] = "Sonderzeichen";
  char key[] = "_SPEC";
  MEN_TEXT_t entry{text, 1, nullptr, key, 0, Text_Box_Insert_Special_Char};
  MEN_HEAD_t menu{1, 13, 0, 0, 0, &entry};
  Menue_Manager(&menu);
  // The menu's action inserts the character without redrawing, so the layout and the caret are
  // brought up to date here.
  Show_Again();
}

// A press in the box: the caret goes there; dragging selects, scrolling the
// text while the mouse is above or below the box.
void Press_Inside() {
  Text_Editor_State* e = Cur();
  Text_Box_Erase_Caret();
  Text_Box_Caret_From_Mouse();
  Text_Box_Draw_Caret();
  // The fixed end of a selection; the caret becomes the moving end.
  char* anchor = e->caret;
  const int press_x = M_XPOS, press_y = M_YPOS;
  bool begun = false;
  VUK_MESSAGE msg;
  InitVUKMessage(&msg);
  while (M_LEFT) {
    msg.entry[6] = kDragPollMs;
    GetVUKMessage(kDragMask, &msg);
    // Up to 5 pixels on both axes still count as a click, so a shaky hand selects nothing. Once
    // begun, the drag goes on even if the mouse returns to where it started.
    if (!begun && std::abs(M_XPOS - press_x) <= kDragStart &&
        std::abs(M_YPOS - press_y) <= kDragStart)
      continue;
    begun = true;
    if (M_YPOS > e->box_bottom && e->first_line + e->visible_span < e->line_count - 2) {
      ++e->first_line;
      Redraw();
      VUKSleep(kDragPollMs);
    } else if (M_YPOS < e->box_top && e->first_line > 0) {
      --e->first_line;
      Redraw();
      VUKSleep(kDragPollMs);
    }
    // The old caret is erased while its stored position still matches the screen.
    Text_Box_Erase_Caret();
    Text_Box_Caret_From_Mouse();
    if (e->caret != anchor) {
      // The start is kept at or before the end, whichever way the mouse was dragged.
      e->selection_start = std::min(e->caret, anchor);
      e->selection_end = std::max(e->caret, anchor);
      Redraw();
    }
    Text_Box_Draw_Caret();
  }
  if (!begun || !Has_Selection(*e)) {
    // A click without dragging drops the selection shown before.
    const bool shown = e->selection_start != nullptr;
    e->selection_start = e->selection_end = nullptr;
    if (shown) {
      Redraw();
      Text_Box_Draw_Caret();
    }
  }
}

void Leave() {
  Text_Editor_State* e = Cur();
  Text_Box_Erase_Caret();
  // Set before the selection is cleared, because that call redraws and so shows the text from its
  // first line.
  e->first_line = 0;
  Text_Box_Clear_Selection();
}

}  // namespace

// --- Widths -----------------------------------------------------------------------

int Text_Span_Width(const char* text, int n) {
  if (!text || n <= 0) return 0;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  pxQTxX(text, n, &x1, &y1, &x2, &y2);
  return x2 - x1;
}

int Text_Box_Text_Width(const char* text, int n) {
  // The fixed font is calculated instead of measured: 3 characters take 3 x 8 - 3 = 21 pixels.
  if (Cur() && Cur()->font == 0) return n > 0 ? n * kFixedCell - 3 : 0;
  return Text_Span_Width(text, n);
}

Text_Editor_State* Text_Box_Current() { return Cur(); }

// --- Layout and drawing ---------------------------------------------------------------

void View_Area_Draw_Text_Editor(View_Area_Item* item, int left, int top, int right, int bottom) {
  if (!item || !item->editor || !item->text) return;
  Look_Up_Colours();
  Text_Editor_State& e = *item->editor;
  // The item's text pointer is taken over on each draw, so the layout follows the buffer the item
  // holds now.
  e.text = item->text;
  if (!e.line_starts || e.line_capacity < 1) return;
  int cx1 = 0, cy1 = 0, cx2 = 0, cy2 = 0;
  pxQVwp(&cx1, &cy1, &cx2, &cy2);
  // Drawing is limited to the part of the box interior inside the clip set by the caller. If
  // nothing is left, the loop below still runs, because the line table is needed even when no line
  // is visible.
  const int vx1 = std::max(left + 1, cx1), vy1 = std::max(top + 1, cy1);
  const int vx2 = std::min(right - 1, cx2), vy2 = std::min(bottom - 1, cy2);
  int colour = 0;
  pxQFgc(&colour);
  if (vx1 <= vx2 && vy1 <= vy2) {
    pxView(vx1, vy1, vx2, vy2);
    pxFgc(item->extra);
    pxRect(vx1, vy1, vx2, vy2);
  }
  // The span is one less than the number of rows shown: a box 92 pixels high gives (92 - 22) / 14
  // = 5, and the rows 0 to 5 are drawn.
  const int s = (bottom - top - 22) / kTextBoxLinePitch;
  e.visible_span = s;
  Pop_RFont(e.font);
  const int available = right - left - 20;
  const int tx = left + 7;
  int y = top + 16;
  int index = 0;
  char* r = e.text;
  for (;;) {
    // Stored before the test for the end, so the last entry points at the terminator. An empty
    // text has just this one entry.
    Store_Line_Start(e, index, r);
    if (*r == '\0') break;
    char* next = Line_End(r, available);
    const int relative = index - e.first_line;
    if (relative >= 0 && relative <= s && vx1 <= vx2 && vy1 <= vy2) {
      char* sel1 = e.selection_start;
      char* sel2 = e.selection_end;
      if (sel1 && sel2 && sel1 != sel2 && next >= sel1 && sel2 >= r) {
        // The part of the selection on this line, filled before the text is drawn, as the
        // rectangle would otherwise cover the characters.
        const char* h1 = std::max(r, sel1);
        const char* h2 = std::min(next, sel2);
        pxFgc(g_ed.selection);
        pxRect(tx + Text_Box_Text_Width(r, static_cast<int>(h1 - r)) + 1, y - 10,
               tx + Text_Box_Text_Width(r, static_cast<int>(h2 - r)) + 1, y + 2);
      }
      int n = static_cast<int>(next - r);
      // The newline belongs to the line but is not drawn.
      if (n > 0 && r[n - 1] == '\n') --n;
      pxFgc(item->colour);
      if (n > 0) pxText(tx, y, r, n);
      y += kTextBoxLinePitch;
    }
    r = next;
    ++index;
  }
  // The background fill has removed the caret from the screen; 0 records that, so a later erase
  // does not draw over the new text.
  e.caret_x = 0;
  Push_RFont();
  pxFgc(colour);
  pxView(cx1, cy1, cx2, cy2);
}

// --- The caret ----------------------------------------------------------------------------

void Text_Box_Erase_Caret() {
  Text_Editor_State* e = Cur();
  // caret_x is 0 while no caret is on the screen, so erasing twice does no harm.
  if (!e || e->caret_x == 0) return;
  int colour = 0;
  pxQFgc(&colour);
  pxFgc(e->background);
  pxLine(e->caret_x, e->caret_y - 10, e->caret_x, e->caret_y + 4);
  pxFgc(colour);
  e->caret_x = 0;
}

void Text_Box_Draw_Caret() {
  Text_Editor_State* e = Cur();
  if (!e) return;
  Look_Up_Colours();
  Text_Box_Erase_Caret();
  if (e->line_count < 1) return;
  const int line = Line_Of(*e, e->caret);
  // A caret scrolled out of view is not drawn and caret_x stays 0.
  if (line < e->first_line || line > e->first_line + e->visible_span) return;
  const char* start = e->line_starts[line];
  int x = e->box_left + 7;
  // In font 0, a caret after 3 characters stands at 7 + 21 + 2 = 30 pixels from the left edge of
  // the box; at the start of a line it stands at 7.
  if (e->caret > start) x += Text_Box_Text_Width(start, static_cast<int>(e->caret - start)) + 2;
  // Same baseline as in the drawing of the text; the two must be changed together.
  const int y = e->box_top + 16 + (line - e->first_line) * kTextBoxLinePitch;
  int colour = 0;
  pxQFgc(&colour);
  pxFgc(g_ed.caret);
  pxLine(x, y - 10, x, y + 4);
  pxFgc(colour);
  e->caret_x = x;
  e->caret_y = y;
}

void Text_Box_Show_Caret_Line() {
  Text_Editor_State* e = Cur();
  if (!e) return;
  // Needs a line table that matches the text, so callers redraw first after an edit.
  const int b = Line_Of(*e, e->caret);
  if (b < e->first_line) {
    e->first_line = b;
    Redraw();
  }
  if (e->first_line < b - e->visible_span) {
    e->first_line = b - e->visible_span;
    Redraw();
  }
}

void Text_Box_Caret_From_Mouse() {
  Text_Editor_State* e = Cur();
  if (!e || e->line_count < 1) return;
  // Each row is 14 pixels high, the first starting about 7 below the top of the box. A mouse above
  // or below the text is clamped to the first or last entry.
  const int line = std::clamp((M_YPOS - e->box_top - 7) / kTextBoxLinePitch + e->first_line, 0,
                              e->line_count - 1);
  // This entry is the end of the text, so a click below the last line puts the caret before the
  // final newline.
  if (line == e->line_count - 1) {
    e->caret = Final_Char(*e);
    return;
  }
  const char* start = e->line_starts[line];
  // The line's own last character, its newline or the blank it was broken at. Going past it would
  // put the caret on the next line.
  const char* last = std::max(start, Next_Start(*e, line) - 1);
  const int g = M_XPOS - e->box_left - 7;
  const char* p = start;
  // Boundaries left of the mouse; each character's right edge is 2 px
  // further than its measured end.
  while (*p != '\n' && *p != '\0' && p < last &&
         Text_Box_Text_Width(start, static_cast<int>(p + 1 - start)) + 2 <= g)
    ++p;
  const char* caret = p;
  if (*p != '\n' && *p != '\0' && p < last) {
    // Takes the nearer edge of the character under the mouse. In font 0 the first two edges lie at
    // 7 and 15: at 10 the caret goes to 7, at 11 both are equally near and the right one wins.
    const int here = p > start ? Text_Box_Text_Width(start, static_cast<int>(p - start)) + 2 : 0;
    const int there = Text_Box_Text_Width(start, static_cast<int>(p + 1 - start)) + 2;
    if (there - g <= g - here) caret = p + 1;
  }
  // Rebuilt as an offset into the text, which gives a writable pointer without casting const away.
  e->caret = e->text + (std::min(caret, last) - e->text);
}

void Text_Box_Move_Caret(int characters, int lines) {
  Text_Editor_State* e = Cur();
  if (!e) return;
  // This also redraws, so the line table is current for the steps below.
  Text_Box_Clear_Selection();
  e->caret += characters;
  char* final_char = Final_Char(*e);
  e->caret = std::clamp(e->caret, e->text, final_char);
  const int i = Line_Of(*e, e->caret);
  // An upward move from the first line or a downward one from the last leaves the caret where it
  // is.
  const bool blocked = (lines < 0 && i == 0) || (lines > 0 && i >= e->line_count - 2);
  if (lines != 0 && !blocked && e->line_count >= 2) {
    const int c =
        Text_Box_Text_Width(e->line_starts[i], static_cast<int>(e->caret - e->line_starts[i]));
    // Longer jumps stop at the first line or at the end entry; from there the clamp at the end
    // brings the caret back to the final newline.
    const int t = std::clamp(i + lines, 0, e->line_count - 1);
    char* q = e->line_starts[t];
    const char* next = t + 1 < e->line_count ? e->line_starts[t + 1] : nullptr;
    while (*q != '\n' && *q != '\0') {
      if (next && q + 1 >= next) break;
      // Looks for the first position at least as far right as the old one. With c = 21, after 3
      // characters in font 0, positions 0 to 2 give 2, 7 and 15, and position 3 gives 23 and is
      // taken.
      if (Text_Box_Text_Width(e->line_starts[t], static_cast<int>(q - e->line_starts[t])) + 2 >= c)
        break;
      ++q;
    }
    e->caret = std::clamp(q, e->text, final_char);
  }
  Text_Box_Erase_Caret();
  Text_Box_Show_Caret_Line();
  Text_Box_Draw_Caret();
}

// --- Editing ------------------------------------------------------------------------------

void Text_Box_Delete_Selection() {
  Text_Editor_State* e = Cur();
  if (!e || !Has_Selection(*e)) return;
  char* from = std::min(e->selection_start, e->selection_end);
  char* to = std::max(e->selection_start, e->selection_end);
  Remove_Span(*e, from, to);
  e->caret = std::clamp(from, e->text, e->text + Length(*e));
  // Cleared before the redraw, since both pointers still refer to places in the old text.
  e->selection_start = e->selection_end = nullptr;
  Redraw();
  Text_Box_Show_Caret_Line();
  e->current_length = Length(*e);
}

void Text_Box_Insert_Char(int character) {
  Text_Editor_State* e = Cur();
  if (!e) return;
  // Done before the character is checked, so a selection is deleted even when the character is
  // then refused.
  Text_Box_Delete_Selection();
  if (character <= 0 || character > 0xFF) return;
  const int n = Length(*e);
  e->current_length = n;
  if (n >= e->max_length) return;
  const int at = static_cast<int>(std::clamp(e->caret, e->text, e->text + n) - e->text);
  // The characters from the caret one place on; the byte after the old end
  // becomes the terminator (n + 1 <= max_length: inside the buffer).
  std::memmove(e->text + at + 1, e->text + at, static_cast<size_t>(n - at));
  e->text[n + 1] = '\0';
  e->text[at] = static_cast<char>(character == 0x0D ? 0x0A : character);
  // Nothing is redrawn here: the line table stays out of date until the caller calls Show_Again.
  e->caret = e->text + at + 1;
  e->current_length = n + 1;
}

void Text_Box_Clear_Selection() {
  Text_Editor_State* e = Cur();
  if (!e) return;
  e->selection_start = e->selection_end = nullptr;
  Redraw();
}

void Text_Box_Copy_To_Clipboard(const char* start, const char* end) {
  if (!start || !end || start == end) return;
  if (end < start) std::swap(start, end);
  const size_t n = static_cast<size_t>(end - start);
  // The selected characters are not terminated within the text, so a terminated copy is handed
  // over and freed afterwards.
  char* copy = static_cast<char*>(Mem_Alloc(__FILE__, __LINE__, "null", n + 1));
  if (!copy) return;
  std::memcpy(copy, start, n);
  copy[n] = '\0';
  VUKSetClipboardText(copy);
  Mem_Free(__FILE__, __LINE__, "null", copy);
}

void Text_Box_Draw_Gauge() {
  Text_Editor_State* e = Cur();
  if (!e) return;
  Look_Up_Colours();
  int colour = 0;
  pxQFgc(&colour);
  // The filled share of the maximum: 50 of 200 characters fill a quarter of the bar. A maximum of
  // 0 gives an empty bar instead of a division by zero.
  const double share = e->max_length > 0
                           ? std::min(1.0, static_cast<double>(e->current_length) / e->max_length)
                           : 0.0;
  pxFgc(g_ed.gauge);
  pxRect(e->box_left + 2, e->box_bottom - 3,
         e->box_left + 2 + static_cast<int>(share * (e->box_right - e->box_left - 7)),
         e->box_bottom - 2);
  if (e->visible_span < e->line_count && e->line_count > 1) {
    const float h = static_cast<float>(e->box_bottom - e->box_top - 4);
    // The number of lines without the end entry. With 20 lines, a first line of 5 and a span of 4,
    // the mark runs from 5/20 to 10/20 of the height.
    const float d = static_cast<float>(e->line_count - 1);
    pxFgc(g_ed.mark);
    pxRect(e->box_right - 3, e->box_top + 2 + static_cast<int>(h * e->first_line / d),
           e->box_right - 2,
           e->box_top + 2 + static_cast<int>(h * (e->first_line + e->visible_span + 1) / d));
  }
  pxFgc(colour);
}

void Text_Box_Insert_Special_Char() {
  const int c = Get_UserSelected_SpecialCharacter();
  // A negative result means that no character is inserted.
  if (c < 0 || !Cur()) return;
  Text_Box_Insert_Char(c);
}

// --- The editing loop --------------------------------------------------------------------

namespace texteditor_internal {

void Make_Current(Text_Editor_State* state, int left, int top, int right, int bottom) {
  // The editor being left gives its font back first, so that each Pop_RFont is matched by one
  // Push_RFont.
  if (g_ed.current) {
    g_ed.current = nullptr;
    Push_RFont();
  }
  if (!state || !state->item || !state->item->text) return;
  state->box_left = left;
  state->box_top = top;
  state->box_right = right;
  state->box_bottom = bottom;
  state->background = state->item->extra;
  state->text_colour = state->item->colour;
  state->text = state->item->text;
  state->current_length = Length(*state);
  // A caret kept from before may lie outside a text that has changed since, so it is brought back
  // inside.
  state->caret = std::clamp(state->caret, state->text, state->text + state->current_length);
  // Must be set before the redraw, which works on the current editor.
  g_ed.current = state;
  Pop_RFont(state->font);
  Redraw();
}

void Handle_Key(int key) {
  Text_Editor_State* e = Cur();
  if (!e) return;
  // Cases that break go on to Show_Again below. Those that return have already drawn what they
  // changed, or changed nothing.
  switch (key) {
    case kCtrlC:
      if (Has_Selection(*e)) Text_Box_Copy_To_Clipboard(e->selection_start, e->selection_end);
      return;
    case kCtrlX:
      if (!Has_Selection(*e)) return;
      Text_Box_Copy_To_Clipboard(e->selection_start, e->selection_end);
      Text_Box_Delete_Selection();
      break;
    case kCtrlV:
      Paste();
      return;
    case kCtrlA:
      e->selection_start = e->text;
      // Leaves out the final newline, so deleting everything still keeps it in the text.
      e->selection_end = Final_Char(*e);
      e->caret = e->selection_end;
      break;
    case VUK_KEY_LEFT:
      Text_Box_Move_Caret(-1, 0);
      return;
    case VUK_KEY_RIGHT:
      Text_Box_Move_Caret(1, 0);
      return;
    case VUK_KEY_UP:
      Text_Box_Move_Caret(0, -1);
      return;
    case VUK_KEY_DOWN:
      Text_Box_Move_Caret(0, 1);
      return;
    case VUK_KEY_PGUP:
      Text_Box_Move_Caret(0, -e->visible_span);
      return;
    case VUK_KEY_PGDN:
      Text_Box_Move_Caret(0, e->visible_span);
      return;
    case VUK_KEY_HOME:
    case VUK_KEY_END: {
      Text_Box_Clear_Selection();
      if (Length(*e) == 0 || e->line_count < 2) {
        e->caret = e->text;
        break;
      }
      const int line = Line_Of(*e, e->caret);
      // End goes to the line's last character: in "ab\ncd\n" the second line starts at 3, so End
      // on the first puts the caret at 2, on the newline.
      e->caret = key == VUK_KEY_HOME ? e->line_starts[line]
                                     : e->text + (Next_Start(*e, line) - 1 - e->text);
      e->caret = std::clamp(e->caret, e->text, Final_Char(*e));
      break;
    }
    case VUK_KEY_CTRL_HOME:
      e->caret = e->text;
      break;
    case VUK_KEY_CTRL_END:
      e->caret = Final_Char(*e);
      break;
    case VUK_KEY_BACKSPACE:
    case VUK_KEY_DELETE:
      if (Has_Selection(*e)) {
        Text_Box_Delete_Selection();
      } else if (key == VUK_KEY_BACKSPACE) {
        // Deletes the character to the left by stepping back first, so the caret already stands
        // where the gap closes.
        if (e->caret <= e->text) return;
        --e->caret;
        Remove_Span(*e, e->caret, e->caret + 1);
      } else {
        // The final newline cannot be deleted with this key.
        if (e->caret >= Final_Char(*e)) return;
        Remove_Span(*e, e->caret, e->caret + 1);
      }
      break;
    default:
      if (key == VUK_KEY_ENTER || (key >= 0x20 && key <= 0xFF)) {
        Text_Box_Insert_Char(key);
        break;
      }
      return;
  }
  Show_Again();
}

}  // namespace texteditor_internal

void Text_Box_Edit(int slot, int left, int top, int right, int bottom, View_Area_Item* item, int x1,
                   int y1, int x2, int y2) {
  (void)slot;
  if (!item || !item->editor || !item->text) return;
  Text_Editor_State* e = item->editor;
  int cx1 = 0, cy1 = 0, cx2 = 0, cy2 = 0;
  pxQVwp(&cx1, &cy1, &cx2, &cy2);
  // The editor draws only where its box and the view area overlap. Redraws during editing read
  // this clip, narrow it and put it back.
  pxView(std::max(x1, left), std::max(y1, top), std::min(x2, right), std::min(y2, bottom));
  // Left however it ends (also by an input failure under tests).
  struct Restore {
    int x1, y1, x2, y2;
    ~Restore() {
      texteditor_internal::Make_Current(nullptr, 0, 0, 0, 0);
      pxView(x1, y1, x2, y2);
    }
  } restore{cx1, cy1, cx2, cy2};
  texteditor_internal::Make_Current(e, x1, y1, x2, y2);

  Text_Box_Caret_From_Mouse();
  Text_Box_Draw_Caret();
  Text_Box_Draw_Gauge();
  // Takes the release of the click that opened the editor, so it is not mistaken for new input in
  // the loop.
  GetVUKMessage(kReleaseMask, nullptr);
  for (;;) {
    const int bits = GetVUKMessage(kEditMask, nullptr);
    if ((bits & VUK_MSG_WHEEL) && M_SCROLL != 0) {
      const bool down = M_SCROLL < 0;
      // The movement is used up here, so the same turn is not counted again on the next pass.
      M_SCROLL = 0;
      if (down && e->first_line + e->visible_span < e->line_count - 2) {
        ++e->first_line;
        // The caret moves with the view; left behind, it could fall outside the visible lines and
        // the view would be scrolled back to it.
        Text_Box_Move_Caret(0, 1);
      } else if (!down && e->first_line > 0) {
        --e->first_line;
        Text_Box_Move_Caret(0, -1);
      }
    }
    if ((bits & VUK_MSG_LEFT_DOWN) && !Inside_Box(*e, M_XPOS, M_YPOS)) {
      Leave();
      // The click that ended the editing belongs to whatever it hit (a
      // button of the sheet, another field): it is handed back as a press.
      Vuk_Event press;
      press.kind = Vuk_Event::MOUSE;
      press.x = M_XPOS;
      press.y = M_YPOS;
      press.left = 1;
      press.right = M_RIGHT;
      M_LEFT = 0;
      Vuk_Unget_Event(press);
      return;
    }
    if (bits & VUK_MSG_LEFT_DOWN) Press_Inside();
    if (bits & VUK_MSG_RIGHT_DOWN) Context_Menu();
    while (hitkey() != -1) texteditor_internal::Handle_Key(getkey());
    // Drawn again after each message, because redrawing the text fills the background over the
    // gauge and the scroll mark.
    Text_Box_Draw_Gauge();
  }
}
