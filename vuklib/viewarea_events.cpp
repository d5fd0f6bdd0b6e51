/*
 * Follows the mouse over a view area and turns a click or a short key into a changed value, an
 * edited field or a started editor. View_Area_Edit first lets View_Area_Track_Mouse run the hover
 * effects until something ends the wait, then looks for the first item under the pointer and acts
 * on its kind. A field goes to Edit_Field, and a nonzero result leads Edit_Chain on through the
 * following fields. Items are stored in area coordinates; the screen position is the area's corner
 * plus the item's position minus the scroll, so a position computed before scrolling is void
 * afterwards. The mouse and key state is global and read afresh after each message, and the hint
 * box and the installed runners are kept here between calls.
 */
#include "vuklib/viewarea_events.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "itools/screen.h"
#include "platform/canvas.h"
#include "platform/vukstate.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_draw.h"
#include "vuklib/viewarea_items.h"
#include "vuklib/viewarea_platform.h"

namespace {

// The one hint box on the screen. The rectangle has a meaning only while shown is set; the two
// colours are looked up at the first hint and kept until Reset.
struct Hint_State {
  bool shown = false;
  int left = 0, top = 0, right = 0, bottom = 0;
  bool colours_known = false;
  int white = 0, black = 0;

  void Reset() { *this = Hint_State{}; }
};

Hint_State g_hint;
// The registration runs as this constant is initialised; g_hint stands before it, so the callback
// refers to an object that exists already.
const int kViewareaEventsRegistered = Register_State_Reset([] { g_hint.Reset(); });

// Installed once by the drop-down lists and the text editor; not process
// state to reset.
View_Area_Field_Runners g_runners;

// Message masks of the hover loop: left press, move, wheel, window; with the
// key bit; the right press; a timed wait for the stop flag.
constexpr int kTrackMask = 0x84022;
// kTrackMask plus 0x10000, the key bit.
constexpr int kTrackMaskKeys = 0x94022;
constexpr int kTrackRight = 0x8;
constexpr int kTrackTimed = 0x40000000;
// The stop flag is looked at every 100 ms.
constexpr int kStopPollMs = 100;
// A text field is edited in a buffer of this size (511 characters at most).
constexpr int kEditBuffer = 512;

// An item without an activity pointer counts as active.
bool Viewarea_Events_Is_Active(const View_Area_Item& item) { return !item.activity || *item.activity != 0; }

// Both edges belong to the rectangle, matching the inclusive corners used in drawing.
bool Viewarea_Events_Inside(int x, int y, int x1, int y1, int x2, int y2) {
  return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}

// The kinds Edit_Field can handle. Edit_Chain stops at these, and the default branch of
// View_Area_Edit is reached by the same four, so a new field kind has to be added in all three
// places and in View_Area_Item_Hit_Rect.
bool Is_Field(int kind) {
  return kind == kVaNumber || kind == kVaTextField || kind == kVaStringList ||
         kind == kVaPictureList;
}

// A short key in use is waiting.
bool Short_Key_Waiting() {
  if (!View_Area_Any_Short_Key()) return false;
  const View_Area_Short_Keys& k = View_Area_Short_Keys_In_Use();
  // hitkey leaves the key waiting, so View_Area_Edit can look at it again and take it with getkey.
  const int key = hitkey();
  return (key == kVaKeyEsc && k.break_key) || (key == kVaKeyEnter && k.ok_key) ||
         (key == kVaKeyF1 && k.help_key);
}

bool Stopped(const View_Area& a) { return a.stop_flag && *a.stop_flag != 0; }

// What ends the hover loop and the wait over an item, besides leaving.
bool Tracking_Ends(const View_Area& a) {
  // With return_on_key any waiting key ends the wait; otherwise a key does so only if it is a
  // short key in use.
  return M_LEFT || M_SCROLL != 0 || getkeymask() == 1 || (a.return_on_key && hitkey() != -1) ||
         (a.return_on_right && M_RIGHT) || Short_Key_Waiting();
}

// Width of the number field's shown value, for the hit test and the chain.
int Number_Width(const View_Area_Item& it) {
  return Text_Width_In_Font(View_Area_Format_Number(it).c_str(), it.font);
}

int Text_Field_Width(const View_Area_Item& it) {
  // y2 is the number of visible characters here, not a coordinate. With an X of 8 pixels, 10
  // characters take 10 x 9 = 90.
  return it.y2 * (Text_Width_In_Font("X", it.font) + 1);
}

int Label_Width(const View_Area_Item& it) {
  // Without a label the hit rectangle runs from sx - 20 to sx - 9, so just the box reacts.
  return it.text ? Text_Width_In_Font(it.text, it.font) : -9;
}

// An image button's frame drawn clipped to the area.
void Draw_Frame_Clipped(const View_Area_Item& it, int sx, int sy, int frame, int left, int top,
                        int right, int bottom) {
  // The hover loop paints outside View_Area_Draw_Items, so it has to set the clip itself; a button
  // scrolled partly out of view would otherwise paint over the area's surroundings.
  int cx1 = 0, cy1 = 0, cx2 = 0, cy2 = 0;
  pxQVwp(&cx1, &cy1, &cx2, &cy2);
  pxView(left, top, right, bottom);
  View_Area_Draw_Image_Frame(it, sx, sy, frame);
  pxView(cx1, cy1, cx2, cy2);
}

// A press still held on return would be taken as a new click by the next View_Area_Edit, which
// skips the tracking while M_LEFT is set.
void Viewarea_Events_Wait_For_Release() {
  while (M_LEFT) Get_Mouse_Event();
}

// The item's screen rectangle as drawn (for the hover scan).
void Item_Screen_Rect(const View_Area_Item& it, int left, int top, int scroll_x, int scroll_y,
                      int* x1, int* y1, int* x2, int* y2) {
  *x1 = left + it.x1 - scroll_x;
  *y1 = top + it.y1 - scroll_y;
  *x2 = left + it.x2 - scroll_x;
  *y2 = top + it.y2 - scroll_y;
}

// One field edited with the desktop's editors; returns the editor's result
// (0 ends the chain).
int Edit_Field(View_Area_Item& it, int sx, int sy, int top, int bottom,
               bool wait_release) {
  char edit[kEditBuffer] = {};
  if (it.kind == kVaTextField) {
    // Keeps the length within the buffer: 600 becomes 511, a negative value 0.
    const int max = std::clamp(it.aux, 0, kEditBuffer - 1);
    // strncpy writes no end mark when the text has max characters or more, hence the explicit one
    // after it.
    std::strncpy(edit, it.text, static_cast<size_t>(max));
    edit[max] = '\0';
  }
  // True for the field that was clicked: the button must be up and old keys gone before its editor
  // starts. In the chain it is false, so keys already typed are kept for the next field.
  if (wait_release) {
    Viewarea_Events_Wait_For_Release();
    while (hitkey() != -1) getkey();
  }
  // Stays 0 when no runner is installed for a list, which also ends the chain.
  int result = 0;
  switch (it.kind) {
    case kVaPictureList:
      if (g_runners.run_picture_list) result = g_runners.run_picture_list(top, bottom, sx, sy, &it);
      break;
    case kVaStringList:
      if (g_runners.run_string_list) result = g_runners.run_string_list(sx, sy, &it);
      break;
    case kVaNumber:
      result = Short_Edit_Float(sx - 8, sy - 14, it.text, it.number);
      break;
    case kVaTextField: {
      const int max = std::clamp(it.aux, 0, kEditBuffer - 1);
      // The field may hold more than it shows, for example 80 characters in a width of 20; the
      // scroll mode has to be set before the editor is called.
      if (it.y2 < max) Set_Short_Edit_Text_Scrollmode(max);
      result = Short_Edit_Text(sx - 8, sy - 14, edit, it.y2, 0);
      // The caller's buffer holds the field's maximum length.
      std::strncpy(it.text, edit, static_cast<size_t>(max));
      // The end mark goes to index max, so the caller's buffer needs max + 1 bytes. strncpy also
      // fills up to max with zeros, even for a short text.
      it.text[max] = '\0';
      break;
    }
    default:
      break;
  }
  // The change functions run after each edit, whatever the editor returned, and so may be called
  // with an unchanged value.
  if (it.kind == kVaNumber && it.change_number) it.change_number(it.number);
  if ((it.kind == kVaStringList || it.kind == kVaPictureList) && it.change_value)
    it.change_value(it.value ? *it.value : 0);
  M_XPOS = sx;
  M_YPOS = sy - 8;
  return result;
}

// Width of a field in the chain, for scrolling it into view.
int Chain_Width(const View_Area_Item& it) {
  switch (it.kind) {
    case kVaNumber: {
      const int w = Number_Width(it) + 2;
      // Rounds up to an even width: a shown value of 41 pixels gives 43, then 44.
      return w + (w & 1);
    }
    case kVaTextField:
      return Text_Field_Width(it);
    case kVaStringList:
      return it.aux + 18;
    default:  // picture list
      // For a picture list x2 and y2 are a size, not the opposite corner.
      return it.x2 + 20;
  }
}

// After an edit that asked to move on: the next active fields in list order,
// each scrolled into view and edited, until an edit returns 0.
void Edit_Chain(int slot, View_Area& area, View_Area_Item* from, int left, int top, int right,
                int bottom, int32_t* scroll_x, int32_t* scroll_y) {
  // Starts behind the edited field and does not wrap round to the beginning. The item is still
  // needed for its next pointer after the edit, so the editors and change functions must not
  // remove it from the list.
  for (View_Area_Item* it = from->next; it; it = it->next) {
    if (!Is_Field(it->kind) || !Viewarea_Events_Is_Active(*it)) continue;
    const int w = Chain_Width(*it);
    int nx = *scroll_x, ny = *scroll_y;
    // Changes the scroll only as far as needed. With the area at 150 to 350, x1 = 300, w = 50 and
    // no scroll, the right end 505 is too far; nx becomes 300 + 150 + 6 + 50 - 350 = 156, and the
    // end lands at 349. The right edge is tested last and wins for a field wider than the area.
    if (it->x1 - nx < 9) nx = it->x1 - 9;
    if (left + it->x1 - nx + w + 5 >= right) nx = it->x1 + left + 6 + w - right;
    // y1 is the base line, so the text needs 13 pixels above it but only a few below.
    if (it->y1 - ny < 13) ny = it->y1 - 13;
    if (top + it->y1 - ny + 4 >= bottom) ny = it->y1 + top + 5 - bottom;
    // A field close to the edge, such as x1 = 5, would ask for a scroll of -4.
    nx = std::max(nx, 0);
    ny = std::max(ny, 0);
    if (nx != *scroll_x || ny != *scroll_y) {
      // The record, the caller's copy, the sheet and the sliders must agree. The sheet has to be
      // set before the redraw, which takes its scroll position from there.
      area.scroll_x = *scroll_x = nx;
      area.scroll_y = *scroll_y = ny;
      Set_Scrollable_Area_PS(area.handle, nx, ny);
      View_Area_Update_Sliders(area);
    }
    // Needed even without scrolling, to show the value the previous edit left.
    View_Area_Redraw(slot);
    const int sx = left + it->x1 - *scroll_x, sy = top + it->y1 - *scroll_y;
    if (Edit_Field(*it, sx, sy, top, bottom, false) == 0) break;
  }
  // Shows the last edit, since the loop is left before its own redraw.
  View_Area_Redraw(slot);
}

}  // namespace

// Replaces the whole set; a runner left null makes its kind of item do nothing when clicked.
void View_Area_Install_Field_Runners(const View_Area_Field_Runners& runners) {
  g_runners = runners;
}

// Gives the rectangle that reacts to a click and returns whether the item can be clicked at all.
// Other kinds return 0 and leave the four outputs untouched, so the result must be tested before
// they are read.
int View_Area_Item_Hit_Rect(const View_Area& area, const View_Area_Item& it, int left, int top,
                            int bottom, int scroll_x, int scroll_y, int* x1, int* y1, int* x2,
                            int* y2) {
  (void)area;
  // For text-like items this point is the start of the base line, so their rectangles reach mostly
  // upwards: with sy = 170 a number field takes 157 to 175.
  const int sx = left + it.x1 - scroll_x, sy = top + it.y1 - scroll_y;
  switch (it.kind) {
    case kVaCheckBox:
    case kVaRadio:
      *x1 = sx - 20, *y1 = sy - 10, *x2 = sx + Label_Width(it), *y2 = sy + 2;
      return Viewarea_Events_Is_Active(it);
    case kVaSelectable:
      *x1 = sx - 2, *y1 = sy - 9, *x2 = sx + Text_Width_In_Font(it.text, it.font) + 2, *y2 = sy + 2;
      return 1;
    case kVaButton:
    case kVaImageButton:
    case kVaTextEditor:
      Item_Screen_Rect(it, left, top, scroll_x, scroll_y, x1, y1, x2, y2);
      // Plain buttons and text editors ignore the activity pointer here.
      return it.kind == kVaImageButton ? Viewarea_Events_Is_Active(it) : 1;
    case kVaNumber:
    case kVaTextField:
    case kVaStringList: {
      // A number's width follows its current value, so the rectangle changes with it.
      const int w = it.kind == kVaNumber     ? Number_Width(it)
                    : it.kind == kVaTextField ? Text_Field_Width(it)
                                              : it.aux + 18;
      *x1 = sx - 6, *y1 = sy - 13, *x2 = sx + w + 6, *y2 = sy + 5;
      // A field scrolled half out of view at the top or bottom is not taken.
      return Viewarea_Events_Is_Active(it) && it.y1 - scroll_y >= 12 && sy + 2 < bottom;
    }
    case kVaPictureList:
      *x1 = sx, *y1 = sy, *x2 = sx + it.x2 + 20, *y2 = sy + it.y2 + 5;
      return Viewarea_Events_Is_Active(it);
    default:
      return 0;
  }
}

// Paints the box over a saved piece of the screen. There is room for one rectangle in g_hint, so
// each shown box must be hidden before the next one is shown.
void Show_Hint_Box(const char* text) {
  if (!text) return;
  (void)kViewareaEventsRegistered;
  if (!g_hint.colours_known) {
    g_hint.white = Nearest_Color_Index(255, 255, 255);
    g_hint.black = Nearest_Color_Index(0, 0, 0);
    g_hint.colours_known = true;
  }
  // The font has to be set before the lines are measured. Push_RFont at the end belongs to this
  // call, so no return may come in between.
  Pop_RFont(4096);
  std::vector<std::string> lines;
  // An empty text gives one empty line, and a newline at the end adds another, so there is at
  // least one line.
  for (const char* p = text;;) {
    const char* end = std::strchr(p, '\n');
    lines.emplace_back(p, end ? end : p + std::strlen(p));
    if (!end) break;
    p = end + 1;
  }
  int maxw = 0;
  for (const std::string& line : lines) {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    pxQTxX(line.c_str(), static_cast<int>(line.size()), &x1, &y1, &x2, &y2);
    maxw = std::max(maxw, x2 - x1);
  }
  const int n = static_cast<int>(lines.size());
  const int height = n * RFONT_HEIGHT + 5;
  int left = M_XPOS, right = left + maxw + 10;
  int top = M_YPOS + 20, bottom = top + height;
  // Shifts the box back as a whole: on a screen 1024 wide, right = 1020 becomes 1015 and left
  // moves along, keeping the width.
  if (right >= NPIXEL_X - 8) {
    right = NPIXEL_X - 9;
    left = right - maxw - 10;
  }
  if (bottom >= NPIXEL_Y - 8) {
    bottom = NPIXEL_Y - 9;
    top = bottom - height;
  }
  int colour = 0;
  pxQFgc(&colour);
  // Must come before the first painting, or the box itself would be saved and restored.
  Save_Screen_Rectangle(left, top, right, bottom);
  pxFgc(g_hint.white);
  pxRect(left, top, right, bottom);
  pxFgc(g_hint.black);
  pxLine(left, top, right, top);
  pxLine(right, top, right, bottom);
  pxLine(right, bottom, left, bottom);
  pxLine(left, bottom, left, top);
  for (int k = 1; k <= n; ++k)
    pxText(left + 5, top + k * RFONT_HEIGHT, lines[k - 1].c_str(),
           static_cast<int>(lines[k - 1].size()));
  pxFgc(colour);
  Push_RFont();
  g_hint.left = left;
  g_hint.top = top;
  g_hint.right = right;
  g_hint.bottom = bottom;
  g_hint.shown = true;
}

void Hide_Hint_Box() {
  // Makes the call harmless when no box was shown, for example after a null text.
  if (!g_hint.shown) return;
  Restore_Screen_Rectangle(g_hint.left, g_hint.top, g_hint.right, g_hint.bottom);
  g_hint.shown = false;
}

// Returns no reason for ending; the caller reads it from the mouse and key state.
void View_Area_Track_Mouse(int slot) {
  View_Area* a = View_Area_Record(slot);
  if (!a || a->handle == kViewAreaReserved) return;
  VUK_MESSAGE msg;
  InitVUKMessage(&msg);
  // The waiting time belongs to the kTrackTimed bit added to the mask below; together they let the
  // loop look at the stop flag while the mouse rests.
  if (a->stop_flag) msg.entry[6] = kStopPollMs;
  int left = 0, top = 0, right = 0, bottom = 0;
  View_Area_Screen_Rect(*a, &left, &top, &right, &bottom);
  int32_t scroll_x = 0, scroll_y = 0;
  // Read once for the whole tracking, which is why a wheel movement has to end it.
  Inquire_Scrollable_Area_PS(a->handle, &scroll_x, &scroll_y);
  int rx1 = left, ry1 = top, rx2 = right, ry2 = bottom;
  // The hover rectangle is in area coordinates and moves with the scroll; leaving it ends the
  // tracking even inside the area.
  if (a->hover_flag) {
    rx1 = left + a->hover_x1 - scroll_x;
    ry1 = top + a->hover_y1 - scroll_y;
    rx2 = left + a->hover_x2 - scroll_x;
    ry2 = top + a->hover_y2 - scroll_y;
  }
  int mask = (a->return_on_key || View_Area_Any_Short_Key()) ? kTrackMaskKeys : kTrackMask;
  // The added bits are not contained in either mask, so the sum equals a bitwise or.
  if (a->return_on_right) mask += kTrackRight;
  if (a->stop_flag) mask += kTrackTimed;

  for (;;) {
    if (Stopped(*a)) return;
    GetVUKMessage(mask, &msg);
    if (Tracking_Ends(*a) || !Viewarea_Events_Inside(M_XPOS, M_YPOS, rx1, ry1, rx2, ry2)) return;
    for (View_Area_Item* it = a->first_item; it; it = it->next) {
      const bool image_button = it->kind == kVaImageButton && Viewarea_Events_Is_Active(*it);
      // A plain button matters for hovering only if it has a cursor or a hint.
      const bool button = it->kind == kVaButton && (it->aux || it->text);
      if (!image_button && !button) continue;
      int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      Item_Screen_Rect(*it, left, top, scroll_x, scroll_y, &x1, &y1, &x2, &y2);
      if (!Viewarea_Events_Inside(M_XPOS, M_YPOS, x1, y1, x2, y2)) continue;
      // The same data sits in different members: an image button keeps its cursor in colour and
      // its hint in text2, a plain button in aux and text.
      const int cursor = image_button ? it->colour : it->aux;
      const char* hint = image_button ? it->text2 : it->text;
      if (image_button) Draw_Frame_Clipped(*it, x1, y1, 2, left, top, right, bottom);
      if (cursor) setMouseCursor(cursor);
      if (hint) Show_Hint_Box(hint);
      for (;;) {
        // Leaves by break, not return, so the hint, frame and cursor are still put back below.
        if (Stopped(*a)) break;
        GetVUKMessage(mask, &msg);
        if (Tracking_Ends(*a) || !Viewarea_Events_Inside(M_XPOS, M_YPOS, x1, y1, x2, y2) ||
            !Viewarea_Events_Inside(M_XPOS, M_YPOS, left, top, right, bottom))
          break;
      }
      // The hint goes first: its saved background may contain part of the frame for mouse over,
      // which would reappear over the normal frame if restored later.
      if (hint) Hide_Hint_Box();
      if (image_button) Draw_Frame_Clipped(*it, x1, y1, 1, left, top, right, bottom);
      if (cursor) setMouseCursor(0);
      if (M_SCROLL != 0 || getkeymask() == 1) return;
    }
  }
}

void View_Area_Wait(int slot) {
  if (View_Area_Record(slot)) View_Area_Track_Mouse(slot);
}

// Returns 1 when a short key or a click was handled or a selection was cleared, and 0 otherwise,
// also after the text editor has run.
int View_Area_Edit(int slot) {
  View_Area* a = View_Area_Record(slot);
  if (!a || a->handle == kViewAreaReserved) return 0;
  // A button already down is handled at once, without hover effects.
  if (!M_LEFT) View_Area_Track_Mouse(slot);
  if (getkeymask() == 1) return 0;

  if (!M_LEFT) {
    if (!View_Area_Any_Short_Key()) return 0;
    const int key = hitkey();
    if (key == -1) return 0;
    const View_Area_Short_Keys& k = View_Area_Short_Keys_In_Use();
    int32_t* target = nullptr;
    int value = 0;
    if (key == kVaKeyEsc && k.break_key) {
      target = a->break_target, value = a->break_value;
    } else if (key == kVaKeyEnter && k.ok_key) {
      target = a->ok_target, value = a->ok_value;
    } else if (key == kVaKeyF1 && k.help_key) {
      target = a->help_target, value = a->help_value;
    } else {
      return 0;  // the key stays unread
    }
    if (!target) return 0;
    *target = value;
    // The key is taken only now that it has been used; on the paths returning 0 it stays waiting
    // for the caller.
    getkey();
    return 1;
  }

  int left = 0, top = 0, right = 0, bottom = 0;
  View_Area_Screen_Rect(*a, &left, &top, &right, &bottom);
  int32_t scroll_x = 0, scroll_y = 0;
  Inquire_Scrollable_Area_PS(a->handle, &scroll_x, &scroll_y);
  bool cleared = false;
  // All selections are cleared before the hit test, so a click on one selectable item deselects
  // the others, and a click beside them deselects all.
  for (View_Area_Item* it = a->first_item; it; it = it->next) {
    if (it->kind == kVaSelectable && it->target && *it->target != 0) {
      *it->target = 0;
      cleared = true;
    }
  }

  const int mx = M_XPOS, my = M_YPOS;
  int result = cleared ? 1 : 0;
  // The first hit in list order wins, so where items overlap, the one painted underneath takes the
  // click.
  for (View_Area_Item* it = a->first_item; it; it = it->next) {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!View_Area_Item_Hit_Rect(*a, *it, left, top, bottom, scroll_x, scroll_y, &x1, &y1, &x2,
                                 &y2) ||
        !Viewarea_Events_Inside(mx, my, x1, y1, x2, y2))
      continue;
    const int sx = left + it->x1 - scroll_x, sy = top + it->y1 - scroll_y;
    switch (it->kind) {
      case kVaCheckBox:
        *it->value = *it->value == 0 ? 1 : 0;
        if (it->change_value) it->change_value(*it->value);
        break;
      case kVaRadio:
        *it->value = it->aux;
        // Called also when this choice was already set.
        if (it->change_value) it->change_value(*it->value);
        break;
      case kVaSelectable:
        *it->target = it->object;
        break;
      case kVaButton:
        if (it->target) *it->target = it->object;
        break;
      case kVaImageButton:
        Draw_Frame_Clipped(*it, x1, y1, 3, left, top, right, bottom);
        Viewarea_Events_Wait_For_Release();
        Draw_Frame_Clipped(*it, x1, y1, 1, left, top, right, bottom);
        // For an image button font holds the number to store. It is written after the release,
        // wherever the pointer is by then.
        if (it->value) *it->value = it->font;
        break;
      case kVaTextEditor:
        if (g_runners.run_text_editor)
          g_runners.run_text_editor(slot, left, top, right, bottom, it, x1, y1, x2, y2);
        return 0;
      default: {  // a field
        // Edit_Chain redraws the area itself, so only the other branch needs a redraw.
        if (Edit_Field(*it, sx, sy, top, bottom, true) != 0)
          Edit_Chain(slot, *a, it, left, top, right, bottom, &scroll_x, &scroll_y);
        else
          View_Area_Redraw(slot);
        return 1;
      }
    }
    // Comes before the wait, so the change is visible while the button is still held.
    View_Area_Redraw(slot);
    Viewarea_Events_Wait_For_Release();
    return 1;
  }
  if (cleared) View_Area_Redraw(slot);
  Viewarea_Events_Wait_For_Release();
  return result;
}
