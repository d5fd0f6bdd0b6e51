/*
 * Works out which rectangle a text or control covers when drawn, and reports items that overlap or
 * stick out past the right edge of the area. View_Area_Layout_Faults walks the item list once,
 * collects the rectangles from View_Area_Item_Drawn_Rect, then compares them pair by pair through
 * Layout_Overlap and describes the hits with Layout_Name. Kinds without a rectangle, such as
 * lines, bitmaps, frames and buttons, take no part. Items are only read, and coordinates are those
 * of the area's content.
 */
#include "vuklib/viewarea_layout.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "itools/screen.h"
#include "platform/canvas.h"
#include "platform/cp850.h"
#include "platform/vukfmt.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"
#include "vuklib/viewarea_locators.h"

namespace {

// Overlaps this small are not seen: a glyph reaching into its neighbour's
// box, two lines of a small font set 12 pixels apart.
constexpr int kLayoutToleranceX = 1;
// The limits are inclusive: two shared rows pass, three count as an overlap.
constexpr int kLayoutToleranceY = 2;

struct Layout_Rect {
  int x1, y1, x2, y2;
};

// The text's extent in the font about its base point.
Layout_Rect Layout_Text_Rect(const char* text, int font, int x, int y, int extra_width) {
  int tx1 = 0, ty1 = 0, tx2 = 0, ty2 = 0;
  // pxQTxX takes no font argument, so the font is selected around the call and Push_RFont must
  // follow. Only the vertical extent is used from it; the width comes from Text_Width_In_Font.
  Pop_RFont(font);
  pxQTxX(text, static_cast<int>(std::strlen(text)), &tx1, &ty1, &tx2, &ty2);
  Push_RFont();
  return {x, y + ty1, x + Text_Width_In_Font(text, font) + extra_width, y + ty2};
}

// A field's frame around the text it shows, as it is drawn.
Layout_Rect Layout_Field_Rect(const View_Area_Item& it, std::string shown, size_t most) {
  if (shown.size() > most) shown.resize(most);
  const int w = Text_Width_In_Font(shown.c_str(), it.font);
  // An odd text width is rounded up to even: w = 33 puts the right edge at x1 + 34 + 7.
  return {it.x1 - 7, it.y1 - 13, it.x1 + w + (w & 1) + 7, it.y1 + 5};
}

// The x ranges of a text's words: a text may leave blanks for an index
// drawn into them.
std::vector<std::pair<int, int>> Layout_Words(const View_Area_Item& it) {
  std::vector<std::pair<int, int>> words;
  const std::string text = it.text;
  for (size_t begin = text.find_first_not_of(' '); begin != std::string::npos;) {
    size_t end = text.find(' ', begin);
    if (end == std::string::npos) end = text.size();
    // Measures the text up to the word's start and end, so the blanks before it count towards its
    // position. The text must not be null; a text of blanks alone gives no words.
    words.emplace_back(it.x1 + Text_Width_In_Font(text.substr(0, begin).c_str(), it.font),
                       it.x1 + Text_Width_In_Font(text.substr(0, end).c_str(), it.font));
    begin = text.find_first_not_of(' ', end);
  }
  return words;
}

int Layout_Shared(int a1, int a2, int b1, int b2) { return std::min(a2, b2) - std::max(a1, b1); }

// The rectangles must meet first; then, for a text or labelled box, at least one of its words must
// meet the other item's whole rectangle. A text without words therefore overlaps nothing.
bool Layout_Overlap(const View_Area_Item& a, const Layout_Rect& ra, const View_Area_Item& b,
                    const Layout_Rect& rb) {
  if (Layout_Shared(ra.y1, ra.y2, rb.y1, rb.y2) <= kLayoutToleranceY) return false;
  if (Layout_Shared(ra.x1, ra.x2, rb.x1, rb.x2) <= kLayoutToleranceX) return false;
  // Within a text only its words count; so within a check box's or radio
  // button's text, beside its box.
  for (const auto& [t, r] : {std::pair{&a, &rb}, std::pair{&b, &ra}}) {
    const bool boxed = (t->kind == kVaCheckBox || t->kind == kVaRadio) && t->text && *t->text;
    if (t->kind != kVaText && !boxed) continue;
    auto words = Layout_Words(*t);
    // The box counts as one more word of 20 pixels, except for a text toggle, which has none.
    if (boxed && !(t->kind == kVaCheckBox && t->aux == kVaTextToggle)) words.emplace_back(t->x1 - 20, t->x1);
    if (std::none_of(words.begin(), words.end(), [&](const std::pair<int, int>& w) {
          return Layout_Shared(w.first, w.second, r->x1, r->x2) > kLayoutToleranceX;
        }))
      return false;
  }
  return true;
}

std::string Layout_Name(const View_Area& area, const View_Area_Item& item) {
  std::string name = item.kind == kVaText && item.text ? item.text : View_Area_Control_Label(area, item);
  // A number field without a label is named by the value it shows.
  if (name.empty() && item.kind == kVaNumber && item.number) name = View_Area_Format_Number(item);
  return Vuk_Format("\"%s\" (%d, %d)", Cp850_To_Utf8(name).c_str(), item.x1, item.y1);
}

}  // namespace

// Returns 1 with the rectangle, or 0 with the outputs untouched for an empty text or a kind not
// handled here.
int View_Area_Item_Drawn_Rect(const View_Area_Item& it, int* x1, int* y1, int* x2, int* y2) {
  Layout_Rect r{};
  switch (it.kind) {
    case kVaText:
      if (!it.text || !*it.text) return 0;
      r = Layout_Text_Rect(it.text, it.font, it.x1, it.y1, it.x2 != 0 ? 1 : 0);
      break;
    case kVaCheckBox:
    case kVaRadio: {
      const char* text = it.text ? it.text : "";
      // Without a label the right edge is the box's own, x1 - 9; the left edge is widened to x1 -
      // 20 below.
      r = *text ? Layout_Text_Rect(text, it.font, it.x1, it.y1, it.x2 != 0 ? 1 : 0)
                : Layout_Rect{it.x1 - 9, it.y1 - 10, it.x1 - 9, it.y1 + 2};
      if (it.kind == kVaCheckBox && it.aux == kVaTextToggle) break;
      // The box or circle left of the text.
      r.x1 = it.x1 - 20;
      r.y1 = std::min(r.y1, it.y1 - 10);
      r.y2 = std::max(r.y2, it.y1 + 2);
      break;
    }
    case kVaSelectable:
      if (!it.text) return 0;
      r = {it.x1 - 2, it.y1 - 10, it.x1 + Text_Width_In_Font(it.text, it.font) + 4, it.y1 + 2};
      break;
    case kVaNumber:
      // The clamp to 0 matters because a negative length cast to size_t would become huge and
      // switch off the cut.
      r = Layout_Field_Rect(it, View_Area_Format_Number(it), static_cast<size_t>(std::max(it.aux, 0)));
      break;
    case kVaTextField:
      r = Layout_Field_Rect(it, it.text ? it.text : "", static_cast<size_t>(std::max(it.y2, 0)));
      break;
    case kVaStringList:
      r = {it.x1 - 6, it.y1 - 13, it.x1 + it.aux + (it.aux & 1) + 24, it.y1 + 5};
      break;
    case kVaPictureList:
      // x2 and y2 are the entry's size here, whereas for the text editor they are the opposite
      // corner.
      r = {it.x1, it.y1, it.x1 + it.x2 + 20, it.y1 + it.y2 + 5};
      break;
    case kVaTextEditor:
      r = {it.x1, it.y1, it.x2, it.y2};
      break;
    default:
      return 0;
  }
  *x1 = r.x1;
  *y1 = r.y1;
  *x2 = r.x2;
  *y2 = r.y2;
  return 1;
}

// Returns one line per finding, in list order, and an empty result for an invalid or unused slot.
// The drawn entries point into the list, so it must not change meanwhile.
std::vector<std::string> View_Area_Layout_Faults(int slot) {
  std::vector<std::string> faults;
  const View_Area* area = View_Area_Record(slot);
  if (!area || area->handle < 0) return faults;
  const int width = area->x2 - area->x1;
  struct Drawn {
    const View_Area_Item* item;
    Layout_Rect r;
  };
  std::vector<Drawn> drawn;
  for (const View_Area_Item* it = area->first_item; it; it = it->next) {
    Layout_Rect r{};
    if (View_Area_Item_Drawn_Rect(*it, &r.x1, &r.y1, &r.x2, &r.y2)) drawn.push_back({it, r});
  }
  for (size_t i = 0; i < drawn.size(); ++i) {
    const Drawn& a = drawn[i];
    // Only the right edge is tested, with one pixel of tolerance: at width 300, an item ending at
    // 301 passes and 302 is reported.
    if (a.r.x2 > width + kLayoutToleranceX)
      faults.push_back(Layout_Name(*area, *a.item) +
                       Vuk_Format(" reaches to x %d past the visible width %d", a.r.x2, width));
    // Starting at i + 1 compares each pair once and never an item with itself.
    for (size_t j = i + 1; j < drawn.size(); ++j) {
      const Drawn& b = drawn[j];
      // A text drawn again over itself (a locked check box shows its label
      // so) is one text.
      if (a.item->x1 == b.item->x1 && a.item->y1 == b.item->y1 && a.item->text && b.item->text &&
          std::strcmp(a.item->text, b.item->text) == 0)
        continue;
      if (Layout_Overlap(*a.item, a.r, *b.item, b.r))
        faults.push_back(Layout_Name(*area, *a.item) + " overlaps " + Layout_Name(*area, *b.item));
    }
  }
  return faults;
}
