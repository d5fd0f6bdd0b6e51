/*
 * Computes where a drop-down list opens, draws it and runs its own message loop until a key or a
 * click closes it. The two run functions check the item, let the matching layout function fill a
 * Drop_Down_Layout and pass it in an Open_List to Run_List. Both layouts end in Finish_Layout;
 * afterwards scrolling changes just the current entry, the first entry and the thumb's place,
 * while rectangle and row count stay fixed. Run_List saves screen, viewport, mouse and colour
 * before drawing and puts them back before returning. The colour indices in g_lists outlive a
 * single list, until the registered state reset.
 */
#include "vuklib/dropdown.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/vukstate.h"
#include "vuklib/texteditor.h"
#include "vuklib/viewarea_draw.h"
#include "vuklib/viewarea_events.h"
#include "vuklib/viewarea_items.h"

namespace {

// Message mask of the list loop: left press, move, wheel and keys.
constexpr int kListMask = 0x14022;
// Row pitch of the string list.
constexpr int kStringPitch = 13;
// Width of the scroll column and the arrow boxes' reach.
constexpr int kScrollColumn = 14;
// Pause between two steps while an arrow button is held.
constexpr int kArrowRepeatMs = 100;

// Masks, 16 pixels (2 bytes) a row.
constexpr unsigned char kUpArrow[] = {0xFF, 0xF8, 0x80, 0x08, 0x80, 0x08, 0x80, 0x08, 0x82,
                                      0x08, 0x87, 0x08, 0x8F, 0x88, 0x9F, 0xC8, 0xBF, 0xE8,
                                      0x80, 0x08, 0x80, 0x08, 0x80, 0x08, 0xFF, 0xF8};
constexpr unsigned char kDownArrow[] = {0xFF, 0xF8, 0x80, 0x08, 0x80, 0x08, 0x80, 0x08, 0x80,
                                        0x08, 0xBF, 0xE8, 0x9F, 0xC8, 0x8F, 0x88, 0x87, 0x08,
                                        0x82, 0x08, 0x80, 0x08, 0x80, 0x08, 0xFF, 0xF8};
constexpr unsigned char kOpenMarker[] = {0x00, 0x00, 0x1F, 0x00, 0x3F, 0x80, 0x7F, 0xC0,
                                         0x7F, 0xC0, 0x7F, 0xC0, 0x7F, 0xC0, 0x7F, 0xC0,
                                         0x3F, 0x80, 0x1F, 0x00, 0x00, 0x00, 0x00, 0x00};

// Colours of one list kind, looked up at its first use.
struct List_Colours {
  bool known = false;
  int black = 0, background = 0, selection = 0, track = 0, white = 0, marker = 0;
};

// Resetting clears the known flags, so the next list of either kind looks its colours up again.
struct Drop_Down_State {
  List_Colours string_list;
  List_Colours picture_list;

  void Reset() { *this = Drop_Down_State{}; }
};

Drop_Down_State g_lists;
const int kDropdownRegistered = Register_State_Reset([] { g_lists.Reset(); });

// Fills the cache on the first call. White is looked up for picture lists alone; in the string
// list's cache it stays 0 and must not be used for drawing.
const List_Colours& Colours(List_Colours& c, bool picture) {
  (void)kDropdownRegistered;
  if (!c.known) {
    c.black = Nearest_Color_Index(0, 0, 0);
    c.background = Nearest_Color_Index(235, 255, 255);
    c.selection = Nearest_Color_Index(0, 80, 150);
    c.track = Nearest_Color_Index(201, 237, 237);
    if (picture) c.white = Nearest_Color_Index(255, 255, 255);
    c.marker = Nearest_Color_Index(255, 0, 0);
    c.known = true;
  }
  return c;
}

void Mask(int x1, int y1, int x2, int y2, const unsigned char* bits) {
  pxMask(x1, y1, x2, y2, bits, 2);
}


bool Has_Scroll_Bar(const Drop_Down_Layout& d) { return d.visible < d.count; }

// The thumb's place from the first entry shown.
void Place_Thumb(Drop_Down_Layout* d) {
  // Rounds to the nearest pixel: with step 4.096 and first 1 the thumb sits at 4. Call this after
  // every change of first, or drawing and hit test use a stale place.
  d->thumb_offset = static_cast<int>(std::floor(d->step * d->first + 0.5));
}

// Visible rows, first entry and scroll bar from the rows that fit.
void Finish_Layout(Drop_Down_Layout* d, int current) {
  // Keeps at least one row when there are entries, even if the caller's room calculation gave zero
  // or less. With no entries both bounds are 0.
  d->visible = std::clamp(d->visible, std::min(1, d->count), std::max(d->count, 0));
  d->bottom = d->top + d->visible * d->pitch + 6;
  d->current = std::clamp(current, 0, std::max(d->count - 1, 0));
  // Puts the current entry in the middle, then clamps so the page stays full: with 65 rows shown,
  // entry 10 gives 10 - 32 = -22, hence 0.
  d->first = std::clamp(d->current - d->visible / 2, 0, d->count - d->visible);
  // 16 pixels at either end are left for the arrow boxes, matching the track drawn from top + 16
  // to bottom - 16.
  d->track = d->bottom - d->top - 32;
  if (Has_Scroll_Bar(*d)) {
    d->thumb_length = std::max(6, d->track * d->visible / d->count);
    d->step = static_cast<double>(d->track - d->thumb_length) / (d->count - d->visible);
    // A very low list has no room to move the thumb: one 13-pixel row gives height 19 and track
    // -13, less than the 6-pixel thumb. The step 0 then tells the drag loop not to divide by it.
    if (d->step < 0.0) d->step = 0.0;
  } else {
    d->thumb_length = 0;
    d->step = 0.0;
  }
  Place_Thumb(d);
}

// Scrolls so that the first entry shown is f (clamped), moving the current
// entry by as much as the list scrolled.
void Scroll_To(Drop_Down_Layout* d, int f) {
  // Needs at least one entry, because std::clamp requires ordered bounds; the run functions refuse
  // empty lists.
  f = std::clamp(f, 0, d->count - d->visible);
  // Uses the old first, so it must come before the assignment below. Scrolling from first 0 to 135
  // takes current from 0 to 135, leaving it on the same row of the window.
  d->current = std::clamp(d->current + f - d->first, 0, d->count - 1);
  d->first = f;
  Place_Thumb(d);
}

// --- Drawing ---------------------------------------------------------------------

void Draw_Scroll_Bar(const Drop_Down_Layout& d, const List_Colours& c) {
  if (!Has_Scroll_Bar(d)) return;
  pxFgc(c.background);
  pxRect(d.right - 15, d.top + 1, d.right - 1, d.bottom - 1);
  pxFgc(c.black);
  Mask(d.right - 15, d.top + 3, d.right - 3, d.top + 15, kUpArrow);
  Mask(d.right - 15, d.bottom - 15, d.right - 3, d.bottom - 3, kDownArrow);
  pxFgc(c.track);
  pxRect(d.right - 13, d.top + 16, d.right - 5, d.bottom - 16);
  // Scroll_Column_Press computes the same thumb top for its hit test; change both together.
  const int y1 = d.top + 16 + d.thumb_offset, y2 = y1 + d.thumb_length;
  pxFgc(c.background);
  pxRect(d.right - 15, y1, d.right - 3, y2);
  pxFgc(c.black);
  pxLine(d.right - 15, y1, d.right - 3, y1);
  pxLine(d.right - 3, y1, d.right - 3, y2);
  pxLine(d.right - 3, y2, d.right - 15, y2);
  pxLine(d.right - 15, y2, d.right - 15, y1);
}

void Draw_Background(const Drop_Down_Layout& d, const List_Colours& c) {
  pxFgc(c.background);
  pxRect(d.left, d.top, d.right, d.bottom);
  pxFgc(c.black);
  Dotted_Frame(d.left, d.top, d.right, d.bottom);
}

// highlight: whether the current entry is shown highlighted (the mouse is
// in the list or a key moved it).
void Draw_String_List(const Drop_Down_Layout& d, const View_Area_Item& item, int sx,
                      bool highlight) {
  const List_Colours& c = Colours(g_lists.string_list, false);
  Draw_Background(d, c);
  Pop_RFont(item.font);
  for (int k = 0; k < d.visible; ++k) {
    const int e = d.first + k;
    const View_Area_List_Entry& entry = item.entries[e];
    // The pitch here must equal the one String_List_Layout stores, since the mouse hit test in
    // Run_List divides by d.pitch.
    const int row = d.top + k * kStringPitch;
    if (highlight && e == d.current) {
      pxFgc(c.selection);
      pxRect(d.left + 2, row + 2, d.right - 2, row + 16);
      pxFgc(c.background);
    } else {
      pxFgc(entry.colour);
    }
    // An entry without text keeps its empty row, so row numbers and entry numbers stay aligned.
    if (entry.text) pxText(sx, row + 13, entry.text, -1);
  }
  Push_RFont();
  Draw_Scroll_Bar(d, c);
  pxFlsh();
}

void Draw_Picture_List(const Drop_Down_Layout& d, const View_Area_Item& item, bool highlight) {
  const List_Colours& c = Colours(g_lists.picture_list, true);
  Draw_Background(d, c);
  const int w = item.x2, h = item.y2;
  int r = 0, g = 0, b = 0;
  pxQCR(c.white, &r, &g, &b);
  for (int k = 0; k < d.visible; ++k) {
    const int e = d.first + k;
    const int y = d.top + k * d.pitch;
    const bool lit = highlight && e == d.current;
    if (lit) {
      pxFgc(c.white);
      pxRect(d.left + 3, y + 3, d.left + w + 3, y + h + 3);
    }
    pxDrawPartialTransparentDIB(item.text, 0, e * h, w - 1, e * h + h - 1, d.left + 3, y + 3,
                                d.left + w + 2, y + h + 2, 201, -1, r, g, b);
    if (lit) {
      pxFgc(c.selection);
      // The frame uses the 4 pixels by which the pitch exceeds h. With h = 20 the picture covers y
      // + 3 to y + 22, the lines lie at y + 1, 2, 23 and 24, and the next picture starts at y +
      // 27, so it does not paint over them.
      for (int yy : {y + 1, y + 2, y + h + 3, y + h + 4})
        pxLine(d.left + 1, yy, d.left + w + 4, yy);
      for (int xx : {d.left + 1, d.left + 2, d.left + w + 3, d.left + w + 4})
        pxLine(xx, y + 1, xx, y + h + 4);
    }
  }
  Draw_Scroll_Bar(d, c);
  pxFlsh();
}

// --- The loop shared by both kinds ------------------------------------------------

struct Open_List {
  Drop_Down_Layout d;
  View_Area_Item* item = nullptr;
  int sx = 0;
  bool picture = false;
  bool highlight = true;
  Vuk_Popup_Info info;

  // Run_List announces info by its address, so current and first are copied before painting to
  // keep the announced popup in step with the screen.
  void Draw() {
    info.current = d.current;
    info.first = d.first;
    if (picture)
      Draw_Picture_List(d, *item, highlight);
    else
      Draw_String_List(d, *item, sx, highlight);
  }
};

// The edge pixels count as outside. As the mouse is confined to this rectangle, a click on the
// edge is the way to close the list without choosing.
bool Inside(const Drop_Down_Layout& d, int x, int y) {
  return x > d.left && x < d.right && y > d.top && y < d.bottom;
}

// Takes the next mouse state while the button is held; false once released.
bool Still_Held() {
  Get_Mouse_Event();
  return M_LEFT != 0;
}

// The left button went down on the scroll column: arrows, page clicks and
// the thumb. Returns when the button is up again.
void Scroll_Column_Press(Open_List& list) {
  Drop_Down_Layout& d = list.d;
  const int y = M_YPOS;
  if (y <= d.top + 14 || (y >= d.bottom - 14 && y < d.bottom - 3)) {
    const int step = y <= d.top + 14 ? -1 : 1;
    // The body runs before the button is tested, so a short click still scrolls one entry. At
    // either end the step is skipped, but the loop goes on until release.
    do {
      const int f = d.first + step;
      if (f >= 0 && f <= d.count - d.visible) {
        Scroll_To(&d, f);
        list.Draw();
      }
      VUKSleep(kArrowRepeatMs);
    } while (Still_Held());
    return;
  }
  const int thumb_top = d.top + 16 + d.thumb_offset;
  if (y < thumb_top || y > thumb_top + d.thumb_length) {
    // Jumps straight to the start or the end rather than by one page: with 200 entries and 65
    // shown, first becomes 0 or 135.
    Scroll_To(&d, y < thumb_top ? 0 : d.count - d.visible);
    list.Draw();
    while (Still_Held()) {
    }
    return;
  }
  // Dragging the thumb.
  const int press_y = y, start_offset = d.thumb_offset;
  int last_y = y;
  while (M_LEFT) {
    Get_Mouse_Event();
    if (M_YPOS == last_y) continue;
    last_y = M_YPOS;
    if (d.step <= 0.0) continue;
    // Inverts the rounding in Place_Thumb, measuring from the press point so that errors do not
    // add up over the drag. From offset 0, 10 pixels down at step 4.096 gives 9.5 / 4.096 = 2.3,
    // so entry 2 comes first.
    const double f = (start_offset + (M_YPOS - press_y) - 0.5) / d.step;
    // The cap keeps the conversion to int in range when the step is tiny; Scroll_To clamps to the
    // real end.
    const int fi = f < 0.0 ? 0 : static_cast<int>(std::min(f, 1e9));
    Scroll_To(&d, fi);
    list.Draw();
  }
}

// Up or down by one entry with the keys.
void Key_Step(Drop_Down_Layout* d, int step) {
  // Unlike Scroll_To, this moves the entry and lets the window follow only when the entry leaves
  // it. With 65 rows from first 0, Down on entry 64 gives current 65 and first 1. There is no wrap
  // at the ends.
  d->current = std::clamp(d->current + step, 0, d->count - 1);
  if (d->current < d->first)
    d->first = d->current;
  else if (d->current >= d->first + d->visible)
    d->first = d->current - d->visible + 1;
  d->first = std::clamp(d->first, 0, d->count - d->visible);
  Place_Thumb(d);
}

int Run_List(Open_List& list, int marker_x1, int marker_y1, int marker_x2, int marker_y2) {
  Drop_Down_Layout& d = list.d;
  // Written only on Enter or on a click inside; until then the choice lives in d.current, so
  // leaving by another key needs no undo.
  int32_t* index = list.item->value;
  const List_Colours& c =
      list.picture ? Colours(g_lists.picture_list, true) : Colours(g_lists.string_list, false);

  int colour = 0;
  pxQFgc(&colour);
  pxFgc(c.marker);
  Mask(marker_x1, marker_y1, marker_x2, marker_y2, kOpenMarker);

  int cx1 = 0, cy1 = 0, cx2 = 0, cy2 = 0;
  pxQVwp(&cx1, &cy1, &cx2, &cy2);
  pxView(d.left, d.top, d.right, d.bottom);
  // Has to come before the first Draw, or the list itself would be saved as the background.
  Save_Screen_Rectangle(d.left, d.top, d.right, d.bottom);
  Save_Mouse_Position();
  Pop_Mouse_Move_Restriction(d.left, d.top, d.right, d.bottom);
  const int row_middle = list.picture ? d.pitch / 2 : 6;
  // Places the mouse on the current row so that the first mouse message does not select another
  // one. Row 2 of a string list gives top + 32, which the hit test below maps back to (32 - 2) /
  // 13 = 2.
  msStCu(d.left + (d.right - d.left) / 2, d.top + (d.current - d.first) * d.pitch + row_middle);

  list.info.kind = "list";
  list.info.x1 = d.left;
  list.info.y1 = d.top;
  list.info.x2 = d.right;
  list.info.y2 = d.bottom;
  list.info.rows = d.visible;
  list.info.row_height = d.pitch;
  for (int i = 0; i < d.count; ++i) {
    const char* text = list.picture ? nullptr : list.item->entries[i].text;
    // Entries without text, and pictures, are announced by their number from 1, so the announced
    // list has as many entries as the real one.
    list.info.entries.push_back(text ? text : std::to_string(i + 1));
  }

  int result = 0;
  {
    // The scope ends the announcement at the closing brace, before the screen under the list is
    // restored.
    Vuk_Popup_Scope popup(&list.info);
    list.Draw();
    VUK_MESSAGE msg;
    InitVUKMessage(&msg);
    for (;;) {
      const int bits = GetVUKMessage(kListMask, &msg);
      if (bits & VUK_MSG_KEY) {
        const int key = getkey();
        if (key == VUK_KEY_UP || key == VUK_KEY_DOWN) {
          Key_Step(&d, key == VUK_KEY_UP ? -1 : 1);
          // A key brings the highlight back even while the mouse rests on the edge.
          list.highlight = true;
        } else {
          if (key == VUK_KEY_ENTER) {
            *index = d.current;
            result = 1;
          }
          break;
        }
      } else if (Inside(d, M_XPOS, M_YPOS)) {
        const bool scroll = Has_Scroll_Bar(d);
        list.highlight = true;
        // The wheel moves one entry per message whatever its amount; a negative value goes towards
        // the end. It is handled before hovering, so current shifts with the list instead of being
        // recomputed from the mouse.
        if (M_SCROLL != 0) {
          if (scroll && M_SCROLL < 0 && d.first < d.count - d.visible)
            Scroll_To(&d, d.first + 1);
          else if (scroll && M_SCROLL > 0 && d.first > 0)
            Scroll_To(&d, d.first - 1);
          // Cleared once used, or the next message would scroll again.
          M_SCROLL = 0;
        } else if (scroll && M_XPOS >= d.right - kScrollColumn) {
          if (M_LEFT && M_XPOS < d.right - 3) Scroll_Column_Press(list);
        } else {
          // The 2 matches the highlight's offset in the row. The clamp covers the lower border:
          // with 5 string entries, y = top + 70 gives 68 / 13 = 5, which becomes 4.
          d.current = std::clamp(d.first + (M_YPOS - d.top - 2) / d.pitch, 0, d.count - 1);
        }
      } else {
        // Only the highlight goes; current is kept, so Enter still takes that entry.
        list.highlight = false;
      }
      list.Draw();
      if (M_LEFT) {
        if (Inside(d, M_XPOS, M_YPOS)) *index = d.current;
        while (M_LEFT) Get_Mouse_Event();
        break;
      }
    }
  }
  Restore_Screen_Rectangle(d.left, d.top, d.right, d.bottom);
  pxView(cx1, cy1, cx2, cy2);
  // The restriction ends before the mouse goes back, since its old position may lie outside the
  // list.
  Push_Mouse_Move_Restriction();
  Restore_Mouse_Position();
  pxFgc(colour);
  pxFlsh();
  return result;
}

}  // namespace

void Install_View_Area_Field_Editors() {
  View_Area_Field_Runners runners;
  runners.run_string_list = Run_String_List;
  runners.run_picture_list = Run_Picture_List;
  runners.run_text_editor = Text_Box_Edit;
  View_Area_Install_Field_Runners(runners);
  View_Area_Install_Editor_Drawer(View_Area_Draw_Text_Editor);
}

// Tries the full list below the field, then the full list above, and otherwise fills the larger
// side with a scrolled list; equal sides open below.
Drop_Down_Layout String_List_Layout(int sx, int sy, int width, int n, int current) {
  Drop_Down_Layout d;
  d.pitch = kStringPitch;
  d.count = std::max(n, 0);
  // An odd width is rounded up to even: 101 gives 102 + 32 = 134.
  const int w = width + (width & 1) + 32;
  d.left = sx - 7;
  d.right = d.left + w;
  const int below = NPIXEL_Y - sy;
  int length = d.count * kStringPitch + 6;
  d.visible = d.count;
  if (length < below - 30) {
    d.top = sy + 5;
  } else if (length < sy - 30) {
    d.top = sy - length - 13;
  } else if (below < sy) {
    // The 48 covers the 6 pixels of border, the 13-pixel distance to the field and at least 29
    // pixels free at the screen's top.
    d.visible = (sy - 48) / kStringPitch;
    length = d.visible * kStringPitch + 6;
    d.top = sy - length - 13;
  } else {
    d.visible = (below - 48) / kStringPitch;
    d.top = sy + 5;
  }
  Finish_Layout(&d, current);
  return d;
}

Drop_Down_Layout Picture_List_Layout(int area_top, int area_bottom, int sx, int sy, int w, int h,
                                     int n, int current) {
  Drop_Down_Layout d;
  const int pitch = h + 4;
  d.pitch = pitch;
  d.count = std::max(n, 0);
  const int width = w + 20;
  d.left = sx;
  d.right = sx + width + (width & 1);
  // Clears the picture in the field and is made even: h = 20 gives 25 + 1 = 26, h = 21 gives 26.
  const int gap = (h + 5) + ((h + 5) & 1);
  const int below = area_bottom - sy - gap;
  const int above = sy - area_top;
  int length = d.count * pitch + 6;
  d.visible = d.count;
  if (length < below - 7) {
    d.top = sy + gap;
  } else if (length < above - 15) {
    d.top = sy - length;
  } else if (below < above - 8) {
    d.visible = (above - 33) / pitch;
    length = d.visible * pitch + 6;
    d.top = sy - length;
  } else {
    d.visible = (below - 25) / pitch;
    d.top = sy + gap;
  }
  // Fewer than a third shown: use the room down to the screen's bottom.
  if (d.visible * 3 < d.count && pitch > 0) {
    // Measured to the screen's bottom, so the list may run past the area. For 100 entries with h =
    // 20 at sy = 300 on a screen 1024 high, 690 / 24 = 28 rows fit, below the limit of half the
    // entries.
    const int room = (NPIXEL_Y - sy - pitch - 10) / pitch;
    if (room > d.visible) {
      d.visible = std::min(room, d.count / 2);
      // Set again because the list may have been placed above the field until now.
      d.top = sy + gap;
    }
  }
  Finish_Layout(&d, current);
  return d;
}

int Run_String_List(int sx, int sy, View_Area_Item* item) {
  // Refuses before anything is drawn or any input is taken. The count of at least 1 is what the
  // clamps in scrolling and key steps rely on.
  if (!item || item->kind != kVaStringList || !item->value || !item->entries || item->extra < 1)
    return 0;
  Open_List list;
  // For this kind aux is the field width and extra the number of entries. A stored index out of
  // range is harmless here, as Finish_Layout clamps it.
  list.d = String_List_Layout(sx, sy, item->aux, item->extra, *item->value);
  list.item = item;
  list.sx = sx;
  list.picture = false;
  const int right = list.d.right;
  return Run_List(list, right - 14, sy - 9, right - 4, sy + 1);
}

int Run_Picture_List(int area_top, int area_bottom, int sx, int sy, View_Area_Item* item) {
  // The entry size must be positive because the row pitch derived from it is used as a divisor.
  if (!item || item->kind != kVaPictureList || !item->value || !item->text || item->extra < 1 ||
      item->x2 < 1 || item->y2 < 1)
    return 0;
  Open_List list;
  list.d = Picture_List_Layout(area_top, area_bottom, sx, sy, item->x2, item->y2, item->extra,
                               *item->value);
  list.item = item;
  list.sx = sx;
  list.picture = true;
  const int right = list.d.right;
  return Run_List(list, right - 14, sy + 4, right - 4, sy + 15);
}
