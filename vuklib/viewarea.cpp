/*
 * Keeps a fixed table of scrollable drawing areas and ties each slot to an area on the property
 * sheet. A slot's handle decides what may be done with it: negative is free, kViewAreaReserved has
 * a record but no sheet area yet, and other values are passed to the sheet calls. Setters and
 * scroll methods work on the record, and View_Area_Refresh then pushes extent and position to the
 * sheet. The sheet draws through View_Area_Draw_Callback, which receives the address of the slot's
 * record. Since the user can scroll on the sheet without the record changing, several methods ask
 * the sheet for its position first.
 */
#include "vuklib/viewarea.h"

#include <algorithm>
#include <cstdio>

#include "itools/screen.h"
#include "platform/canvas.h"
#include "platform/vukstate.h"
#include "vuklib/viewarea_draw.h"
#include "vuklib/viewarea_items.h"
#include "vuklib/viewarea_locators.h"
#include "vuklib/viewarea_platform.h"

namespace {

// The table is a plain array inside one global, so a record's address stays the same for the whole
// run. Create_Sheet_Area relies on this when it gives the sheet a pointer to the record.
struct View_Area_State {
  View_Area slots[kViewAreaSlots];
  bool background_known = false;
  int32_t default_background = 0;
  bool keys_read = false;
  View_Area_Short_Keys keys;

  void Reset() {
    for (View_Area& a : slots) {
      // The items go first, because the assignment below overwrites the list pointers and nothing
      // could reach the items afterwards. The fresh record has handle -1, which makes the slot
      // free.
      View_Area_Free_Items(&a);
      a = View_Area{};
    }
    background_known = false;
    default_background = 0;
    keys_read = false;
    keys = View_Area_Short_Keys{};
  }
};

View_Area_State g_viewarea_state;
const int kViewareaRegistered = Register_State_Reset([] { g_viewarea_state.Reset(); });

// Steps and pause of View_Area_Scroll_Into_View.
constexpr int kScrollSteps = 10;
constexpr int kScrollPauseMs = 30;

// Asks for the colour index once and keeps it until Reset, so areas created later share the same
// default background.
void Look_Up_Background() {
  if (g_viewarea_state.background_known) return;
  g_viewarea_state.default_background = Nearest_Color_Index(255, 251, 240);
  g_viewarea_state.background_known = true;
}

// A key is taken only when the user string exists and reads as one integer.
int32_t Read_Short_Key(const char* name) {
  char buffer[21] = {};
  if (!VUKGetUserString(name, buffer, sizeof buffer)) return 0;
  int value = 0;
  // Leading digits are enough: "12x" gives 12, while "x" gives 0. A missing string also gives 0,
  // which View_Area_Any_Short_Key counts as not in use.
  return std::sscanf(buffer, "%d", &value) == 1 ? value : 0;
}

void Read_Short_Keys() {
  if (g_viewarea_state.keys_read) return;
  g_viewarea_state.keys.break_key = Read_Short_Key("UseSheetBreakShortKey");
  g_viewarea_state.keys.ok_key = Read_Short_Key("UseSheetOkShortKey");
  g_viewarea_state.keys.help_key = Read_Short_Key("UseSheetHelpShortKey");
  g_viewarea_state.keys.jump_key = Read_Short_Key("UseSheetJumpShortKey");
  g_viewarea_state.keys_read = true;
}

// The first free slot; -1 with the message on standard output when none is.
int Take_Free_Slot() {
  for (int i = 0; i < kViewAreaSlots; ++i)
    if (g_viewarea_state.slots[i].handle < 0) return i;
  std::printf("maximale Anzahl Scrollable_View_Areas erreicht\n");
  std::fflush(stdout);
  return -1;
}

// Must run before Create_Sheet_Area, which reads the stored corners. With x2 = 200 and a vertical
// slider the stored x2 is 183, which keeps the slider's 17 pixels out of the drawn rectangle.
void Store_Rectangle(View_Area& a, int x1, int y1, int x2, int y2, int hslider, int vslider) {
  a.x1 = x1;
  a.y1 = y1;
  a.x2 = vslider ? x2 - kViewAreaSliderWidth : x2;
  a.y2 = hslider ? y2 - kViewAreaSliderWidth : y2;
}

// The sheet area and its sliders for a slot whose rectangle is stored.
void Create_Sheet_Area(View_Area& a, int hslider, int vslider) {
  a.handle = Add_Scrollable_Area_to_PS(a.x1, a.y1, a.x2, a.y2, 1, 0, 10, 10,
                                       View_Area_Draw_Callback, &a, 1);
  a.vslider = 0;
  a.hslider = 0;
  if (vslider) {
    a.vslider = Add_VSlider_to_Scrollable_Area(a.handle, 5, 10, -1, 0);
    Set_VSlider_Speed(a.vslider, 0.1, 0.0);
  }
  if (hslider) {
    a.hslider = Add_HSlider_to_Scrollable_Area(a.handle, 5, 10, -1, 0);
    Set_HSlider_Speed(a.hslider, 0.1, 0.0);
  }
}

// How far the content can move: an extent of 400 in a visible width of 100 gives 300. Content
// smaller than the rectangle gives 0 rather than a negative range.
int Range_X(const View_Area& a) { return std::max(0, a.extent_width - (a.x2 - a.x1)); }
int Range_Y(const View_Area& a) { return std::max(0, a.extent_height - (a.y2 - a.y1)); }

// Steps 1 to 4 of the refresh: extent and position to the sheet, position
// back, sliders, redraw.
void Apply_To_Sheet(View_Area& a) {
  Resize_Origin_of_Scrollable_Area_PS(a.handle, a.extent_width, a.extent_height);
  Set_Scrollable_Area_PS(a.handle, a.scroll_x, a.scroll_y);
  // The sheet may settle on another position than the one asked for. Reading it back keeps the
  // record equal to what is shown.
  Inquire_Scrollable_Area_PS(a.handle, &a.scroll_x, &a.scroll_y);
  View_Area_Update_Sliders(a);
  Change_Activity_PS(a.handle, 1);
}

// A reserved slot has no sheet area to talk to.
bool Has_Sheet_Area(const View_Area& a) { return a.handle >= 0 && a.handle != kViewAreaReserved; }

}  // namespace

View_Area* View_Area_Record(int slot) {
  (void)kViewareaRegistered;
  if (slot < 0 || slot >= kViewAreaSlots) return nullptr;
  View_Area& a = g_viewarea_state.slots[slot];
  return a.handle < 0 ? nullptr : &a;
}

// Compares addresses without reading through the pointer, so null or a foreign pointer simply
// gives -1.
int View_Area_Slot_Of(const View_Area* area) {
  for (int i = 0; i < kViewAreaSlots; ++i)
    if (area == &g_viewarea_state.slots[i]) return i;
  return -1;
}

const View_Area_Short_Keys& View_Area_Short_Keys_In_Use() { return g_viewarea_state.keys; }

int View_Area_Any_Short_Key() {
  const View_Area_Short_Keys& k = g_viewarea_state.keys;
  return (k.break_key || k.ok_key || k.help_key || k.jump_key) ? 1 : 0;
}

// Equal sizes count as fitting: a visible height of 100 with an extent of 100 gives -1, an extent
// of 101 gives 1.
void View_Area_Update_Sliders(const View_Area& a) {
  if (a.vslider) Change_Activity_PS(a.vslider, (a.y2 - a.y1 < a.extent_height) ? 1 : -1);
  if (a.hslider) Change_Activity_PS(a.hslider, (a.x2 - a.x1 < a.extent_width) ? 1 : -1);
}

// --- Creating and removing -------------------------------------------------------

int Add_Scrollable_View_Area(int x1, int y1, int x2, int y2, int hslider, int vslider) {
  Look_Up_Background();
  Read_Short_Keys();
  const int slot = Take_Free_Slot();
  if (slot < 0) return -1;
  View_Area& a = g_viewarea_state.slots[slot];
  View_Area_Free_Items(&a);
  a = View_Area{};
  Store_Rectangle(a, x1, y1, x2, y2, hslider, vslider);
  a.background = g_viewarea_state.default_background;
  a.frame = 1;
  a.active = 1;
  Create_Sheet_Area(a, hslider, vslider);
  // A sheet that refuses the area leaves the slot free for the next one.
  if (a.handle < 0) {
    a.handle = -1;
    return -1;
  }
  return slot;
}

// Unlike Add_Scrollable_View_Area, this leaves frame and active at 0. Storing kViewAreaReserved is
// what takes the slot, and it lets the setters work before the rectangle is known.
int View_Area_Reserve() {
  Look_Up_Background();
  const int slot = Take_Free_Slot();
  if (slot < 0) return -1;
  View_Area& a = g_viewarea_state.slots[slot];
  View_Area_Free_Items(&a);
  a = View_Area{};
  a.background = g_viewarea_state.default_background;
  a.active = 0;
  a.handle = kViewAreaReserved;
  return slot;
}

void View_Area_Define_Reserved(int slot, int x1, int y1, int x2, int y2, int hslider,
                               int vslider) {
  View_Area* a = View_Area_Record(slot);
  if (!a || a->handle != kViewAreaReserved) return;
  // Only the rectangle, active and the sheet handles are filled in, so a colour, frame flag or
  // items set while the slot was reserved are kept.
  Store_Rectangle(*a, x1, y1, x2, y2, hslider, vslider);
  a->active = 1;
  Create_Sheet_Area(*a, hslider, vslider);
  // A refusal puts the slot back to reserved instead of free, so the call can be repeated with the
  // same slot number.
  if (a->handle < 0) a->handle = kViewAreaReserved;
}

void View_Area_Clear(int slot) {
  View_Area* a = View_Area_Record(slot);
  if (!a) return;
  // The user's position is saved so that a dialog which rebuilds its content and calls
  // View_Area_Refresh can return to it. An inactive or reserved slot keeps the position already
  // stored.
  if (a->active && Has_Sheet_Area(*a)) Inquire_Scrollable_Area_PS(a->handle, &a->scroll_x, &a->scroll_y);
  View_Area_Free_Items(a);
}

void View_Area_Delete(int slot) {
  View_Area* a = View_Area_Record(slot);
  if (!a) return;
  // This has to come before the handle is set to -1: View_Area_Record would then return null and
  // the items would not be freed.
  View_Area_Clear(slot);
  a->handle = -1;
}

void View_Area_Delete_All() {
  for (int i = 0; i < kViewAreaSlots; ++i) {
    View_Area_Clear(i);
    g_viewarea_state.slots[i].handle = -1;
  }
}

// --- Settings --------------------------------------------------------------------------

void View_Area_Set_Colour(int slot, int colour) {
  if (View_Area* a = View_Area_Record(slot)) a->background = colour;
}

int View_Area_Get_Colour(int slot) {
  const View_Area* a = View_Area_Record(slot);
  return a ? a->background : -1;
}

void View_Area_Set_Frame(int slot, int flag) {
  View_Area* a = View_Area_Record(slot);
  if (!a) return;
  a->frame = flag;
  // For a reserved slot the flag stays in the record, where View_Area_Draw_Items reads it when the
  // area is drawn.
  if (Has_Sheet_Area(*a)) Set_Scrollable_Area_PS_Frameflag(a->handle, flag);
}

void View_Area_Set_Activity(int slot, int active) {
  View_Area* a = View_Area_Record(slot);
  if (!a || a->active == active) return;
  a->active = active;
  // The sliders get the plain flag here. The size rule of View_Area_Update_Sliders applies again
  // at the next View_Area_Refresh.
  if (a->vslider) Change_Activity_PS(a->vslider, active);
  if (a->hslider) Change_Activity_PS(a->hslider, active);
  if (Has_Sheet_Area(*a)) Change_Activity_PS(a->handle, active);
}

void View_Area_Set_Key_Return(int slot, int flag) {
  if (View_Area* a = View_Area_Record(slot)) a->return_on_key = flag;
}

void View_Area_Set_Right_Click_Return(int slot, int flag) {
  if (View_Area* a = View_Area_Record(slot)) a->return_on_right = flag;
}

void View_Area_Set_Stop_Flag(int slot, int32_t* flag) {
  if (View_Area* a = View_Area_Record(slot)) a->stop_flag = flag;
}

void View_Area_Set_Hover_Region(int slot, int x1, int y1, int x2, int y2) {
  View_Area* a = View_Area_Record(slot);
  if (!a) return;
  a->hover_x1 = x1;
  a->hover_y1 = y1;
  a->hover_x2 = x2;
  a->hover_y2 = y2;
  a->hover_flag = 1;
}

void View_Area_Set_Break_Key_Result(int slot, int value, int32_t* target) {
  if (View_Area* a = View_Area_Record(slot)) {
    a->break_value = value;
    a->break_target = target;
  }
}

void View_Area_Set_Ok_Key_Result(int slot, int value, int32_t* target) {
  if (View_Area* a = View_Area_Record(slot)) {
    a->ok_value = value;
    a->ok_target = target;
  }
}

void View_Area_Set_Help_Key_Result(int slot, int value, int32_t* target) {
  if (View_Area* a = View_Area_Record(slot)) {
    a->help_value = value;
    a->help_target = target;
  }
}

// --- Extent and scrolling -----------------------------------------------------------------

int View_Area_Refresh(int slot) {
  View_Area* a = View_Area_Record(slot);
  // A reserved slot has nothing on the sheet to refresh yet.
  if (!a || !Has_Sheet_Area(*a)) return 0;
  Register_View_Area_Locators(slot);
  Apply_To_Sheet(*a);
  return 1;
}

void View_Area_Reshape(int slot, int x1, int y1, int x2, int y2) {
  View_Area* a = View_Area_Record(slot);
  if (!a || !Has_Sheet_Area(*a)) return;
  int dx = 0, dy = 0;
  Inquire_Prop_Sheet_Displacement(&dx, &dy);
  // The sheet takes the screen coordinates as given, but the record holds sheet coordinates. With
  // a displacement of 100, x1 = 150 is stored as 50, and View_Area_Get_Origin adds the 100 back.
  Reshape_Scrollable_Area_PS(a->handle, x1, y1, x2, y2, 5, 10, 5, 10);
  a->x1 = x1 - dx;
  a->y1 = y1 - dy;
  a->x2 = x2 - dx;
  a->y2 = y2 - dy;
}

void View_Area_Scroll_To(int slot, double fx, double fy) {
  View_Area* a = View_Area_Record(slot);
  if (!a) return;
  // With a range of 300, a fraction of 0.5 gives 150 and one above 1.0 gives 300. The result is
  // cut to whole pixels and reaches the sheet with the next View_Area_Refresh.
  if (fx >= 0.0 && a->hslider) a->scroll_x = static_cast<int32_t>(Range_X(*a) * std::min(fx, 1.0));
  if (fy >= 0.0 && a->vslider) a->scroll_y = static_cast<int32_t>(Range_Y(*a) * std::min(fy, 1.0));
}

void View_Area_Get_Scroll_Fraction(int slot, double* fx, double* fy) {
  const View_Area* a = View_Area_Record(slot);
  if (!a) return;
  // The range is the divisor below, so it is tested for being above 0 first. Position 150 in a
  // range of 300 reads as 0.5.
  const int rx = Range_X(*a), ry = Range_Y(*a);
  if (fx) *fx = (a->hslider && rx > 0) ? double(a->scroll_x) / rx : 0.0;
  if (fy) *fy = (a->vslider && ry > 0) ? double(a->scroll_y) / ry : 0.0;
}

void View_Area_Scroll_By(int slot, int32_t* dx, int32_t* dy) {
  View_Area* a = View_Area_Record(slot);
  if (!a) return;
  // Starts from where the user has scrolled to, as the delta would otherwise be added to an
  // outdated position.
  if (Has_Sheet_Area(*a)) Inquire_Scrollable_Area_PS(a->handle, &a->scroll_x, &a->scroll_y);
  // The part cut off at either end is taken back from the delta.
  auto move = [](int32_t& pos, int32_t* delta, int range) {
    // At position 90 with delta 20 and range 100, wanted is 110 and got is 100, so the delta comes
    // back as 10.
    const int32_t wanted = pos + *delta;
    const int32_t got = std::clamp(wanted, 0, std::max(0, range));
    *delta -= wanted - got;
    pos = got;
  };
  if (dx && a->hslider) move(a->scroll_x, dx, Range_X(*a));
  if (dy && a->vslider) move(a->scroll_y, dy, Range_Y(*a));
}

// Reads into locals and leaves the record unchanged; View_Area_Save_Scroll is the call that stores
// the position.
void View_Area_Inquire(int slot, int32_t* x, int32_t* y) {
  const View_Area* a = View_Area_Record(slot);
  if (!a || !Has_Sheet_Area(*a)) return;
  int32_t sx = 0, sy = 0;
  Inquire_Scrollable_Area_PS(a->handle, &sx, &sy);
  if (x) *x = sx;
  if (y) *y = sy;
}

void View_Area_Save_Scroll(int slot) {
  View_Area* a = View_Area_Record(slot);
  if (!a || !Has_Sheet_Area(*a)) return;
  Inquire_Scrollable_Area_PS(a->handle, &a->scroll_x, &a->scroll_y);
}

// Works from the stored position, which can lag behind the sheet's until View_Area_Save_Scroll is
// called. Example: a 100 x 50 view at 0,0 on content of 400 x 300, with the rectangle 150,100 to
// 200,120. The right edge gives l = 200 - 100 = 100 and the bottom edge gives t = 120 - 50 = 70,
// so the view ends at 100,70.
void View_Area_Scroll_Into_View(int slot, int left, int top, int right, int bottom) {
  View_Area* a = View_Area_Record(slot);
  if (!a || !Has_Sheet_Area(*a)) return;
  const int w = a->x2 - a->x1, h = a->y2 - a->y1;
  const int sx = a->scroll_x, sy = a->scroll_y;
  int l = std::max(left, 0);
  int t = std::max(top, 0);
  const int b = std::min(bottom, a->extent_height);
  if (l >= sx) {
    const int r = std::min(right, a->extent_width);
    if (r > sx + w) {
      // A rectangle narrower than the view is lined up with the view's right edge; a wider one
      // keeps its left edge in sight.
      if (r - l < w) l = r - w;
    } else if (t >= sy) {
      if (b <= sy + h) return;  // already visible
      if (r - l < w) l = r - w;
    } else {
      if (r - l < w) l = r - w;
    }
  }
  if (b - t < h && t >= sy) t = b - h;
  // Lining up by the right or bottom edge can give a negative start, for instance r = 30 in a view
  // 100 wide gives -70, which becomes 0 here.
  const int nx = std::clamp(l, 0, std::max(0, a->extent_width - w));
  const int ny = std::clamp(t, 0, std::max(0, a->extent_height - h));
  for (int k = 1; k <= kScrollSteps; ++k) {
    // Each step is computed from the start position, so rounding does not add up and step 10 lands
    // exactly on the target. A distance of 7 gives 0, 1, 2, 2, 3, 4, 4, 5, 6, 7.
    a->scroll_x = sx + k * (nx - sx) / kScrollSteps;
    a->scroll_y = sy + k * (ny - sy) / kScrollSteps;
    Apply_To_Sheet(*a);
    VUKSleep(kScrollPauseMs);
  }
}

// --- Geometry read-outs -----------------------------------------------------------------------

void View_Area_Get_Origin(int slot, int32_t* x, int32_t* y) {
  const View_Area* a = View_Area_Record(slot);
  if (!a) return;
  int dx = 0, dy = 0;
  Inquire_Prop_Sheet_Displacement(&dx, &dy);
  if (x) *x = dx + a->x1;
  if (y) *y = dy + a->y1;
}

void View_Area_Get_Size(int slot, int32_t* width, int32_t* height) {
  const View_Area* a = View_Area_Record(slot);
  if (!a) return;
  if (width) *width = a->x2 - a->x1;
  if (height) *height = a->y2 - a->y1;
}

void View_Area_Get_Extent(int slot, int32_t* width, int32_t* height) {
  const View_Area* a = View_Area_Record(slot);
  if (!a) return;
  if (width) *width = a->extent_width;
  if (height) *height = a->extent_height;
}

void Enable_Mouse_Wheel() {
  Install_Stdio_Functions();
  Set_MouseWheel_Activity(1);
}
