/*
 * Gives the controls of a view area a label and hands them to the scripted user as locators.
 * Registration walks the area's display list, derives each label from the item itself or from a
 * text near it, and stores the item's address with a set of callbacks. The callbacks get that
 * address back and read the live item, so position and value are current at each call, while the
 * label stays fixed until the next registration. A locator therefore has to go before its item is
 * freed.
 */
#include "vuklib/viewarea_locators.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "itools/screen.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_draw.h"
#include "vuklib/viewarea_events.h"
#include "vuklib/viewarea_items.h"

namespace {

// How far above a control a label may stand (base line over its top).
constexpr int kAboveReach = 24;

bool Is_Control(int kind) {
  switch (kind) {
    case kVaCheckBox: case kVaRadio: case kVaSelectable: case kVaNumber: case kVaButton:
    case kVaTextField: case kVaStringList: case kVaPictureList: case kVaImageButton:
    case kVaTextEditor:
      return true;
    default:
      return false;
  }
}

// Drops one trailing ':' or '=' and trims again, since a blank may stand before the sign: "qX ="
// becomes "qX " and then "qX". A text of blanks or a lone ':' becomes empty, which the callers
// take as no label.
std::string Clean_Label(std::string s) {
  auto trim = [](std::string& t) {
    const size_t b = t.find_first_not_of(' ');
    const size_t e = t.find_last_not_of(' ');
    t = b == std::string::npos ? std::string() : t.substr(b, e - b + 1);
  };
  trim(s);
  if (!s.empty() && (s.back() == ':' || s.back() == '=')) {
    s.pop_back();
    trim(s);
  }
  return s;
}

// The area holding the item, with its slot; NULL when none does.
View_Area* Area_Of(const View_Area_Item* item, int* slot) {
  for (int i = 0; i < kViewAreaSlots; ++i) {
    View_Area* a = View_Area_Record(i);
    if (!a) continue;
    for (const View_Area_Item* it = a->first_item; it; it = it->next)
      if (it == item) {
        *slot = i;
        return a;
      }
  }
  return nullptr;
}

// The item's hit rectangle in content coordinates.
void Content_Rect(const View_Area& area, const View_Area_Item& item, int* x1, int* y1, int* x2,
                  int* y2) {
  // Origin and scroll position 0 leave the rectangle unshifted, and the bottom of 1 << 20 puts the
  // area's lower edge far out of reach.
  View_Area_Item_Hit_Rect(area, item, 0, 0, 1 << 20, 0, 0, x1, y1, x2, y2);
}

// Gives the item's rectangle on the screen, and 0 when it cannot be clicked: no area holds it, the
// area is not active, or the rectangle's middle lies outside the visible part, as after scrolling
// it away.
int Where(void* data, int* x1, int* y1, int* x2, int* y2) {
  const auto* item = static_cast<const View_Area_Item*>(data);
  int slot = -1;
  const View_Area* a = Area_Of(item, &slot);
  if (!a || a->active != 1) return 0;
  int left = 0, top = 0, right = 0, bottom = 0;
  View_Area_Screen_Rect(*a, &left, &top, &right, &bottom);
  // The stored position is only a start value; the sheet knows where the user has scrolled since.
  int sx = a->scroll_x, sy = a->scroll_y;
  Inquire_Scrollable_Area_PS(a->handle, &sx, &sy);
  const int ok = View_Area_Item_Hit_Rect(*a, *item, left, top, bottom, sx, sy, x1, y1, x2, y2);
  // A click lands in the middle; it must be inside the area.
  const int cx = (*x1 + *x2) / 2, cy = (*y1 + *y2) / 2;
  return ok && cx >= left && cx <= right && cy >= top && cy <= bottom;
}

// Buttons have no value and give 0. A value too long for the buffer is cut to size - 1 characters
// and still counts as success.
int Value(void* data, char* buffer, int size) {
  const auto* it = static_cast<const View_Area_Item*>(data);
  if (!buffer || size <= 0) return 0;
  std::string v;
  switch (it->kind) {
    case kVaCheckBox:
      v = *it->value ? "on" : "off";
      break;
    case kVaRadio:
      v = *it->value == it->aux ? "on" : "off";
      break;
    case kVaSelectable:
      v = *it->target == it->object ? "on" : "off";
      break;
    case kVaNumber:
      v = View_Area_Format_Number(*it);
      break;
    case kVaTextField:
    case kVaTextEditor:
      v = it->text;
      break;
    case kVaStringList: {
      const int i = *it->value;
      v = (i >= 0 && i < it->extra && it->entries[i].text) ? it->entries[i].text : "";
      break;
    }
    case kVaPictureList:
      v = std::to_string(*it->value);
      break;
    default:
      return 0;
  }
  std::snprintf(buffer, static_cast<size_t>(size), "%s", v.c_str());
  return 1;
}

int List_Index(void* data) {
  const auto* it = static_cast<const View_Area_Item*>(data);
  return it->value ? *it->value : -1;
}

int List_Entry(void* data, int i, char* buffer, int size) {
  const auto* it = static_cast<const View_Area_Item*>(data);
  if (it->kind != kVaStringList || i < 0 || i >= it->extra || !buffer || size <= 0) return 0;
  std::snprintf(buffer, static_cast<size_t>(size), "%s",
                it->entries[i].text ? it->entries[i].text : "");
  return 1;
}

}  // namespace

std::string View_Area_Control_Label(const View_Area& area, const View_Area_Item& item) {
  if (!Is_Control(item.kind)) return {};
  if (item.label && !Clean_Label(item.label).empty()) return Clean_Label(item.label);
  const char* own = nullptr;
  if (item.kind == kVaCheckBox || item.kind == kVaRadio || item.kind == kVaSelectable ||
      item.kind == kVaButton)
    own = item.text;
  else if (item.kind == kVaImageButton)
    own = item.text2;
  if (own && !Clean_Label(own).empty()) return Clean_Label(own);

  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Content_Rect(area, item, &x1, &y1, &x2, &y2);
  const View_Area_Item* inside = nullptr;
  const View_Area_Item* left_of = nullptr;
  int left_end = 0;
  const View_Area_Item* above = nullptr;
  for (const View_Area_Item* t = area.first_item; t; t = t->next) {
    if (t->kind != kVaText || !t->text) continue;
    // Only texts on the control's line or just above it count; measuring
    // every text of a large area for every control took minutes.
    if (t->y1 > y2 || t->y1 < y1 - kAboveReach) continue;
    const int end = t->x1 + Text_Width_In_Font(t->text, t->font);
    if (t->x1 >= x1 && t->x1 <= x2 && t->y1 >= y1 && t->y1 <= y2) {
      if (!inside) inside = t;
    } else if (t->y1 >= y1 && t->y1 <= y2 && end <= x1 + 2) {
      // The text ending farthest right is the nearest: of ends at 70 and 88 before a control at
      // 100, 88 wins. An end up to two pixels into the control still counts as left of it.
      if (!left_of || end > left_end) left_of = t, left_end = end;
    } else if (t->y1 < y1 && t->y1 >= y1 - kAboveReach && t->x1 <= x2 && end >= x1) {
      if (!above || t->y1 > above->y1) above = t;
    }
  }
  // Only one text per position is tried: when the nearest one on the left is blank, the text above
  // is next, not another one on the left.
  for (const View_Area_Item* t : {inside, left_of, above})
    if (t && !Clean_Label(t->text).empty()) return Clean_Label(t->text);
  return {};
}

void Unregister_View_Area_Locator(View_Area_Item* item) { Unregister_Script_Locators_Of(item); }

void Register_View_Area_Locators(int slot) {
  View_Area* a = View_Area_Record(slot);
  if (!a) return;
  const int sheet = PS_Top_Sheet();
  for (View_Area_Item* it = a->first_item; it; it = it->next) {
    if (!Is_Control(it->kind)) continue;
    // Done before the label is known, so that a control whose label has become empty does not stay
    // findable under its old one.
    Unregister_Script_Locators_Of(it);
    Script_Locator loc;
    loc.label = View_Area_Control_Label(*a, *it);
    if (loc.label.empty()) continue;
    loc.sheet = sheet;
    loc.where = Where;
    loc.value = Value;
    if (it->kind == kVaStringList || it->kind == kVaPictureList) {
      loc.list_index = List_Index;
      loc.list_entry = List_Entry;
    }
    loc.data = it;
    Register_Script_Locator(loc);
  }
}
