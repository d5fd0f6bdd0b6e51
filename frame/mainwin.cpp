/*
 * Lays out and paints the system pane and the result pane, and turns mouse input into picks or a
 * new pane division. Geometry, pending requests and control handles live in one g_win; pane
 * widths, scroll positions and stale flags live in Frame(), and both must change together.
 * Layout_Main_Window has to run first, since the drawing, scrolling and dragging code relies on
 * its rectangles. Redraw_Main_Window brings stale data up to date, then sends each pane's object
 * through placing its strips and drawing them. Scrolling redraws the strips already placed, while
 * a divider drag changes the rectangles itself and leaves a request for the next redraw.
 */
#include "frame/mainwin.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "bexalib/activies.h"
#include "bexalib/load_fenster.h"
#include "bexalib/nsearch.h"
#include "bexalib/viewsys.h"
#include "calcrun/clcrun.h"
#include "frame/framestate.h"
#include "frame/viewhooks.h"
#include "itools/screen.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadcase_prep.h"
#include "tarvextr/actions/tarvctx.h"

namespace {

Main_Window g_win;
// The lambda touches g_win only when the state reset runs. Reset assigns a fresh Main_Window, so
// the control handles go back to -1 and pending requests are dropped.
const int kMainwinRegistered = Register_State_Reset([] { g_win.Reset(); });

constexpr int kPickSlack = 8;
constexpr int kDividerCursor = 16;
constexpr int kStatusFont = 4098;
constexpr int kStatusTextMode = 209;
constexpr int kCentred = 0x02 | 0x10;
constexpr char kStaleText[] = "neue Berechnung erforderlich";

int Width(const Pane_Rect& r) { return r.right - r.left; }

// Keeps the clip, colour and font of the caller.
struct Drawing_Guard {
  // Saved on construction and put back on destruction, so early returns restore them too. Only the
  // view and the foreground colour are held; code that changes the font or line style must put
  // that back itself.
  int view[4];
  int colour;
  Drawing_Guard() {
    pxQVwp(&view[0], &view[1], &view[2], &view[3]);
    pxQFgc(&colour);
  }
  ~Drawing_Guard() {
    pxView(view[0], view[1], view[2], view[3]);
    pxFgc(colour);
  }
};

void Fill_Pane(const Pane_Rect& r) {
  Drawing_Guard guard;
  pxView(r.left, r.top, r.right, r.bottom);
  pxFgc(Frame().pane_background);
  pxRect(r.left, r.top, r.right, r.bottom);
}

// Pane 0 is the system pane; any other number counts as the result pane.
int Pane_Scroll(int pane) { return pane == 0 ? Frame().system_scroll : Frame().result_scroll; }

// Draws the object into the pane as its before-draw allows; the pane is
// filled when there is nothing to draw.
void Draw_Pane_Object(Pane_Object* object, int pane, const Pane_Rect& r) {
  const int rect[4] = {r.left, r.top, r.right, r.bottom};
  const int scroll = Pane_Scroll(pane);
  if (!object || !object->before_draw || !object->before_draw(object, scroll, rect)) {
    Fill_Pane(r);
    return;
  }
  // The layout may clamp the stored scroll position when the content's extent has changed. The
  // position is therefore read again below instead of reusing the value given to before_draw.
  Layout_Pane_Strips(pane, object->strips, object->count);
  Draw_Pane_Strips(object->strips, object->count, Pane_Scroll(pane), r);
  if (object->after_draw) object->after_draw(object, Pane_Scroll(pane), rect);
}

// Looks at the results bit alone: a system that is still to be rebuilt does not make the results
// invalid here.
int Mainwin_Results_Valid() { return !(Frame().stale & kStale_Results); }

// With one box there is no room for a name and box 0 is just cleared. From two boxes on, box 1
// carries the current result window's name, or stays empty while results are stale, the pane is
// hidden or no window exists.
void Draw_Status_Boxes() {
  Frame_Values& fr = Frame();
  if (g_win.status_count <= 0) return;
  if (g_win.status_count == 1) {
    Draw_Status_Box(0, nullptr);
    return;
  }
  char name[201] = "";
  if (Mainwin_Results_Valid() && fr.result_pane_shown && Count_Ergebnisfenster() > 0) {
    Current_Ergebnisfenster_Kind();  // keeps the current index inside the table
    Ergebnisfenster_Text(name, sizeof name, fr.current_result_window);
  }
  Draw_Status_Box(1, name[0] ? name : nullptr);
  Draw_Status_Box(0, nullptr);
}

// At an unchanged position the object is drawn in full, with its layout and both draw hooks. At a
// new position only the strips are drawn, at the places the last layout gave them.
void Scroll_Pane(int pane, int scroll_x) {
  int& stored = pane == 0 ? Frame().system_scroll : Frame().result_scroll;
  const Pane_Rect& r = pane == 0 ? g_win.system : g_win.result;
  Pane_Object* object = pane == 0 ? System_View_Object() : Current_Ergebnisfenster_Window();
  if (scroll_x == stored) {
    Draw_Pane_Object(object, pane, r);
    return;
  }
  stored = scroll_x;
  // The whole pane is drawn anew: a strip cut by the pane's edge carries a
  // dotted separator there, and pixels moved by the scroll would carry that
  // separator into the strip's diagram.
  Fill_Pane(r);
  // The pane has already been filled, so without strips it stays blank at the new position.
  if (!object || !object->strips) return;
  Drawing_Guard guard;
  pxView(r.left, r.top, r.right, r.bottom);
  Draw_Pane_Strips(object->strips, object->count, scroll_x, r);
}

}  // namespace

Main_Window& Main_Win() {
  (void)kMainwinRegistered;
  return g_win;
}

// The pointer leads into g_win and stays good across a reset, which assigns to the same object and
// clears the flags.
int* Tree_State_Flags() { return &g_win.tree_flags; }

void Layout_Main_Window() {
  Frame_Values& fr = Frame();
  const int w = NPIXEL_X, h = NPIXEL_Y;
  int reserved = 0;
  // The count is capped by the size of the status arrays; a negative setting gives no boxes.
  const int n = std::min(fr.status_boxes, kMaxStatusBoxes);
  g_win.status_count = std::max(n, 0);
  if (n > 0) {
    int widths[kMaxStatusBoxes];
    int sum = 0;
    for (int i = 0; i < n; ++i) sum += g_win.status_widths[i];
    // Without usable widths every box weighs 10, which also keeps the divisor below from being 0
    // with a single box.
    for (int i = 0; i < n; ++i) widths[i] = sum > 0 ? g_win.status_widths[i] : 10;
    if (sum <= 0) sum = 10 * n;
    // The widths are relative weights. At w 900 with two boxes of 10 the scale is 892 / 22 = 40.5,
    // so box 0 runs from 4 to 409 and box 1 starts at 411.
    const double scale = static_cast<double>(w - 8) / (sum + 2 * (n - 1));
    int left = 4;
    for (int i = 0; i < n; ++i) {
      Pane_Rect& box = g_win.status[i];
      box.left = left;
      box.right = left + static_cast<int>(scale * widths[i]);
      // The last box ends at a fixed place, so the fractions cut off the earlier boxes do not
      // leave a ragged right edge.
      if (i == n - 1) box.right = w - 5;
      box.top = h - 21;
      box.bottom = h - 6;
      left = box.right + 2;
    }
    reserved = 20;
  }
  // No tree pane in this program: the panes start at x 6.
  g_win.x0 = 6;
  g_win.area_right = w - 8;
  // At h 600 the panes end at 574 without status boxes and at 554 with them.
  const int top = 45, bottom = h - 26 - reserved;
  Pane_Rect& s = g_win.system;
  Pane_Rect& r = g_win.result;
  s = {g_win.x0, top, g_win.x0 + fr.system_pane_width, bottom};
  // A stored width too large for the window is cut and stored again. At w 900 a width of 2000
  // gives a right edge of 885 and a stored width of 879.
  if (s.right >= w - 14) {
    s.right = w - 15;
    fr.system_pane_width = s.right - g_win.x0;
  }
  // The 7 pixels between the panes leave room for the six columns of the divider's groove.
  r = {s.right + 7, top, w - 8, bottom};
  // The test includes the gap of 7, so a system pane of 32 pixels is hidden and one of 33 is
  // shown. A width of 20 gives 27, and the result pane then starts at x0 + 6.
  fr.system_pane_shown = r.left - g_win.x0 > kHiddenPaneLimit;
  if (!fr.system_pane_shown) r.left = g_win.x0 + 6;
  fr.result_pane_shown = Width(r) > kHiddenPaneLimit;
  // A hidden result pane is left with its left edge one pixel beyond its right edge, and the
  // system pane takes the room.
  if (!fr.result_pane_shown) {
    s.right = w - 15;
    r.left = w - 7;
  }
  Set_Prop_Sheet_Screen_Base(1, 1, w - 8, h - 8);
  Set_Drawing_Area(s.left, s.top, s.right, s.bottom);
  // Clicks in the system pane are looked up in a tree over its region; the
  // items of the old layout go with it.
  Reset_Pick_Tree(s.left, s.top, s.right, s.bottom);
  Update_View_Pane();
  After_Layout_Hook();
}

// Bits are only added, so requests made before the next redraw add up: a pending 4 and kind 0 give
// 5. Kinds 3 and -1 give 11, and kind -2 gives 15.
int Request_Redraw(int kind) {
  int bits = 0;
  if (kind == 0) bits = kRedrawSystemBit;
  else if (kind == 1) bits = kRedrawResultBit;
  else if (kind == 2) bits = kRedrawSystemBit | kRedrawResultBit;
  else bits = kRedrawSystemBit | kRedrawResultBit | kRedrawTreeBit;
  if (kind == -2) bits |= kRedrawExtentsBit;
  g_win.redraw |= bits;
  return g_win.redraw;
}

// Data comes before drawing: the system is rebuilt first, then the calculation may run, and only
// then are the panes painted. A hidden pane is skipped even when its bit is set.
void Redraw_Main_Window(int bits) {
  Frame_Values& fr = Frame();
  if (Einwirkungen* actions = Current_Einwirkungen()) Purge_Einwirkungen(actions, 0);
  // Setting the extents to the value of an empty layout makes the next layout of a pane with
  // content count as changed, which clamps its scroll position and updates its controls again.
  if (bits & kRedrawExtentsBit) g_win.extent[0] = g_win.extent[1] = kStripGap;
  if (fr.stale & kStale_System) {
    Build_Calc_System(1);
    Build_Einwirkung_Layout(1);
    fr.stale &= ~kStale_System;
  }
  // The calculation runs only with auto_calc on, and the bit is cleared only on success. After a
  // failure the pane below shows the stale text.
  if ((fr.stale & kStale_Results) && fr.auto_calc && Run_Calculation()) fr.stale &= ~kStale_Results;
  const int buffer = pxBuff(-1);
  if ((bits & kRedrawSystemBit) && fr.system_pane_shown) {
    // In a pane of another size the view items and the pick areas of the
    // loads and captions no longer stand where they were drawn.
    const int size[2] = {Width(g_win.system), g_win.system.bottom - g_win.system.top};
    // A stored width of 0 means the system pane has not been drawn yet, so there is nothing to
    // release.
    if (g_win.drawn_system[0] && (size[0] != g_win.drawn_system[0] || size[1] != g_win.drawn_system[1]))
      Release_System_View();
    g_win.drawn_system[0] = size[0];
    g_win.drawn_system[1] = size[1];
    Draw_Pane_Object(System_View_Object(), 0, g_win.system);
  }
  // Stale results are announced whatever the bits ask for, so even a redraw of the system pane
  // alone replaces old results with the text.
  if (fr.stale & kStale_Results) {
    if (fr.result_pane_shown) {
      const Pane_Rect& r = g_win.result;
      Fill_Pane(r);
      Drawing_Guard guard;
      pxView(r.left, r.top, r.right, r.bottom);
      pxFgc(BLACK_CI);
      pxBTxt(r.left, r.top, r.right, r.bottom, kStaleText, static_cast<int>(std::strlen(kStaleText)), kCentred);
    }
  } else if ((bits & kRedrawResultBit) && fr.result_pane_shown) {
    // The strips leave their gaps alone: clear what the pane showed before
    // (the stale text of a pane not yet calculated).
    Fill_Pane(g_win.result);
    Draw_Pane_Object(Current_Ergebnisfenster_Window(), 1, g_win.result);
  }
  Draw_Status_Boxes();
  pxBuff(buffer);
  pxFlsh();
}

// Walks the strips with c as the next free position in content coordinates, starting one gap in.
// Strips of 100 and then 112 pixels get 6 to 106 and 112 to 224, which leaves c at 230 as the
// extent.
void Layout_Pane_Strips(int pane, Pane_Strip* strips, int count) {
  int c = kStripGap;
  for (int i = 0; strips && i < count; ++i) {
    Pane_Strip& s = strips[i];
    // A strip without a key takes no room, and its start and end are not updated.
    if (!s.key) {
      if (s.size_fct) s.size = 0;
      continue;
    }
    // The size function is given the strip's own offset, so a size may depend on where the strip
    // starts.
    if (s.size_fct) s.size = s.size_fct(c, s.key);
    s.start = c;
    s.end = c + s.size;
    if (s.size > 0) c += s.size + kStripGap;
  }
  int& extent = g_win.extent[pane ? 1 : 0];
  // With the same extent the scroll position and the controls are left alone. A change of pane
  // width alone is not noticed here; it needs kRedrawExtentsBit.
  if (c == extent) return;
  extent = c;
  const Pane_Rect& r = pane ? g_win.result : g_win.system;
  int& scroll = pane ? Frame().result_scroll : Frame().system_scroll;
  // Content of 230 in a pane 180 wide allows positions 0 to 50; content that fits is held at 0.
  scroll = std::clamp(scroll, 0, std::max(0, c - Width(r)));
  const int area = pane ? g_win.result_area : g_win.system_area;
  const int slider = pane ? g_win.result_slider : g_win.system_slider;
  if (area >= 0) {
    Resize_Origin_of_Scrollable_Area_PS(area, c, r.bottom - r.top);
    Set_Scrollable_Area_PS(area, scroll, 0);
  }
  if (slider >= 0) Change_Activity_PS(slider, c > Width(r) ? 1 : 0);
}

void Draw_Pane_Strips(Pane_Strip* strips, int count, int scroll, const Pane_Rect& rect) {
  Drawing_Guard guard;
  int view[4];
  pxQVwp(&view[0], &view[1], &view[2], &view[3]);
  // The visible band in content coordinates.
  const int band_lo = scroll + std::max(view[0], rect.left) - rect.left;
  const int band_hi = scroll + std::min(view[2], rect.right) - rect.left;
  pxView(std::max(view[0], rect.left), rect.top, std::min(view[2], rect.right), rect.bottom);
  for (int i = 0; strips && i < count; ++i) {
    const Pane_Strip& s = strips[i];
    if (!s.key || s.size <= 0) continue;
    // Only strips with a positive key are skipped outside the band. Those with a negative key have
    // their draw function called wherever they stand.
    if (s.key > 0 && (s.end < band_lo || s.start > band_hi)) continue;
    const int left = rect.left + s.start - scroll;
    const int right = rect.left + s.end - scroll;
    // The separator before the strip: dotted where the band cuts it.
    const bool cut = s.start < band_lo;
    // A strip that begins left of the band gets its separator on the band's left edge; otherwise
    // it stands in the middle of the gap, 3 pixels before the strip.
    const int x = cut ? rect.left + band_lo - scroll : left - kStripGap / 2;
    pxFgc(BLACK_CI);
    pxSULn(cut ? std::rotr(0x88888888u, band_lo % 8) : 0x11111111u);
    pxLine(x, rect.top, x, rect.bottom);
    // Line style 0 is set again before the strip draws itself, so the separator's pattern does not
    // reach its lines.
    pxSLn(0);
    if (s.draw) s.draw(left, rect.top, right, rect.bottom);
  }
}

void System_Pane_Scroll(int, int scroll_x, int, int, int, int, int, void*) {
  if (Frame().system_pane_shown) Scroll_Pane(0, scroll_x);
}

void Result_Pane_Scroll(int, int scroll_x, int, int, int, int, int, void*) {
  // While results are stale the scroll is ignored, so the stale text stays and no old strips are
  // drawn over it.
  if (Frame().result_pane_shown && Mainwin_Results_Valid()) Scroll_Pane(1, scroll_x);
}

// Follows the press until release or until it becomes a drag. Both end in g_win.pick and in one
// search for the pane, by point or by rectangle.
void Pane_Mouse(const Pane_Rect& rect, int pane) {
  (void)rect;
  const int x0 = M_XPOS, y0 = M_YPOS;
  bool band = false;
  int x1 = x0, y1 = y0;
  while (M_LEFT) {
    GetVUKMessage(VUK_MSG_LEFT_UP | VUK_MSG_MOVE, nullptr);
    x1 = M_XPOS;
    y1 = M_YPOS;
    // The button is tested again because the message may have been the release. A move of exactly
    // 8 pixels is still a pick; 9 in either direction start the rubber band.
    if (M_LEFT && (std::abs(x1 - x0) > kPickSlack || std::abs(y1 - y0) > kPickSlack)) {
      band = true;
      Drag_Rubber_Rectangle(x0, y0, &x1, &y1);
      break;
    }
  }
  g_win.pick_kind = band ? 2 : 1;
  // A point pick stores the release point in both corners. A band keeps its corners in drag order,
  // and only the search below gets them sorted.
  g_win.pick[0] = band ? x0 : x1;
  g_win.pick[1] = band ? y0 : y1;
  g_win.pick[2] = x1;
  g_win.pick[3] = y1;
  g_win.pick[4] = pane;
  if (band) Pick_In_Rect(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1), pane);
  else Pick_At_Point(x1, y1, pane);
  // The word is cleared once it has been turned into a request for both panes, so one pick does
  // not cause further redraws.
  if (Get_Redraw_Request_Word()) {
    Set_Redraw_Request_Word(0);
    Request_Redraw(2);
  }
}

void System_Pane_Mouse() { Pane_Mouse(g_win.system, 0); }
void Result_Pane_Mouse() { Pane_Mouse(g_win.result, 1); }

namespace {

// Draws six columns from edge - 1 down to edge - 6, where edge is the result pane's left side. The
// view is opened to the whole screen because these columns lie outside both panes. Highlighting
// changes the four inner columns only.
void Draw_Groove(int edge, int top, int bottom, bool highlighted) {
  Drawing_Guard guard;
  pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
  const int colours[6] = {BLACK_CI, GetVUKColor(-3), GetVUKColor(-1), GetVUKColor(-1), GetVUKColor(-2),
                          GetVUKColor(-4)};
  for (int i = 0; i < 6; ++i) {
    pxFgc(highlighted && i > 0 && i < 5 ? GetVUKColor(-2) : colours[i]);
    pxLine(edge - 1 - i, top, edge - 1 - i, bottom);
  }
  pxFgc(BLACK_CI);
  pxLine(edge - 6, top, edge - 1, top);
  pxLine(edge - 6, bottom, edge - 1, bottom);
}

void Clear_Groove(int edge, int top, int bottom) {
  Drawing_Guard guard;
  pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
  pxFgc(GetVUKColor(-1));
  pxRect(edge - 6, top, edge - 1, bottom);
}

}  // namespace

void Draw_Divider(int draw_only) {
  const Pane_Rect& r = g_win.result;
  Draw_Groove(r.left, r.top, r.bottom, false);
  if (draw_only) return;
  // The old cursor area is freed before its handle is overwritten; otherwise it would stay in
  // force at the divider's former place.
  if (g_win.divider_mouse >= 0) Free_SpecMouseLayout_Area_PS(g_win.divider_mouse);
  g_win.divider_mouse = Create_SpecMouseLayout_Area_PS(r.left - 9, r.top, r.left + 1, r.bottom, kDividerCursor);
}

// Tracks the divider as an offset from x0, then settles which panes are visible, and only after
// that reshapes the sheet's controls to the final rectangles. Handles of -1 are skipped, as those
// controls are not built.
void Drag_Divider() {
  Frame_Values& fr = Frame();
  Pane_Rect& s = g_win.system;
  Pane_Rect& r = g_win.result;
  const int x0 = g_win.x0, width = g_win.area_right - x0;
  // The clamp matters when the result pane is hidden, as its left edge then lies beyond the pane
  // area.
  int pos = std::clamp(r.left - x0, 6, width);
  Draw_Groove(x0 + pos, r.top, r.bottom, true);
  while (M_LEFT) {
    GetVUKMessage(VUK_MSG_LEFT_UP | VUK_MSG_MOVE, nullptr);
    const int next = std::clamp(M_XPOS - x0, 6, width);
    // Messages that do not move the divider sideways are passed over, which saves erasing and
    // drawing the groove in the same place.
    if (next == pos) continue;
    Clear_Groove(x0 + pos, r.top, r.bottom);
    pos = next;
    Draw_Groove(x0 + pos, r.top, r.bottom, true);
  }
  if (g_win.system_slider >= 0) Change_Activity_PS(g_win.system_slider, 0);
  if (g_win.result_slider >= 0) Change_Activity_PS(g_win.result_slider, 0);
  r.left = x0 + pos;
  fr.system_pane_shown = 1;
  fr.result_pane_shown = 1;
  // Near the left edge the system pane is hidden, near the right edge the result pane, but not
  // both. Released at x 26 with x0 6, pos is 20: the system pane goes and the result pane starts
  // at 12.
  if (pos <= kHiddenPaneLimit) {
    Clear_Groove(x0 + pos, r.top, r.bottom);
    fr.system_pane_shown = 0;
    r.left = x0 + 6;
  } else if (g_win.area_right - r.left <= kHiddenPaneLimit) {
    Clear_Groove(x0 + pos, r.top, r.bottom);
    fr.result_pane_shown = 0;
    r.left = r.right + 1;
    if (g_win.result_list >= 0) Change_Activity_PS(g_win.result_list, -1);
  }
  s.right = r.left - 7;
  System_Pane_Hidden(!fr.system_pane_shown);
  Result_Pane_Hidden(!fr.result_pane_shown);
  // With the system pane hidden this stores -1, from which Layout_Main_Window hides the pane
  // again.
  fr.system_pane_width = r.left - 7 - x0;
  if (g_win.system_area >= 0) Reshape_Scrollable_Area_PS(g_win.system_area, s.left, s.top, s.right, s.bottom, 5, 10, 5, 10);
  if (g_win.result_area >= 0) Reshape_Scrollable_Area_PS(g_win.result_area, r.left, r.top, r.right, r.bottom, 5, 10, 5, 10);
  if (g_win.system_escape >= 0) Resize_Escape_Area_of_PS(g_win.system_escape, s.left, s.top, s.right, s.bottom);
  if (g_win.result_escape >= 0) Resize_Escape_Area_of_PS(g_win.result_escape, r.left, r.top, r.right, r.bottom);
  if (g_win.divider_escape >= 0) Resize_Escape_Area_of_PS(g_win.divider_escape, r.left - 9, r.top, r.left + 1, r.bottom);
  // This is provisional: the next layout of the strips turns the slider off again if the content
  // fits the pane.
  if (fr.system_pane_shown && g_win.system_slider >= 0) Change_Activity_PS(g_win.system_slider, 1);
  if (fr.result_pane_shown && g_win.result_slider >= 0) Change_Activity_PS(g_win.result_slider, 1);
  if (g_win.system_area >= 0) Refresh_Scrollable_Area_PS(g_win.system_area);
  if (g_win.result_area >= 0) Refresh_Scrollable_Area_PS(g_win.result_area);
  if (g_win.result_list >= 0)
    Change_Activity_PS(g_win.result_list,
                       fr.result_pane_shown && Mainwin_Results_Valid() && Count_Ergebnisfenster() > 0 ? 1 : -1);
  if (fr.system_pane_shown || fr.result_pane_shown) Draw_Divider(0);
  // The extents bit is needed because the strips may add up to the same length as before, and the
  // scroll position would then not be fitted to the new width.
  g_win.redraw |= kRedrawSystemBit | kRedrawResultBit | kRedrawExtentsBit | kRedrawTreeBit;
}

// Only the arrangement side by side is built.
void Drag_Divider_By_Arrangement() { Drag_Divider(); }

// The index is not checked here; Show_Status_Box does that for callers that may name a box outside
// the layout.
int Draw_Status_Box(int index, const char* text) {
  const Pane_Rect& b = g_win.status[index];
  g_win.status_text[index] = text ? text : "";
  Draw_Funny_Area_to_PS(1, b.left, b.top, b.right, b.bottom, 0);
  Drawing_Guard guard;
  pxView(b.left + 1, b.top + 1, b.right - 1, b.bottom - 1);
  pxFgc(BUTTON_CI);
  pxRect(b.left + 1, b.top + 1, b.right - 1, b.bottom - 1);
  if (text && *text) {
    // The drawing guard does not hold the font, so this call and Push_RFont below must stay
    // paired.
    Pop_RFont(kStatusFont);
    pxFgc(BLACK_CI);
    pxBTxt(b.left + 4, b.top, b.right - 2, b.bottom, text, -1, kStatusTextMode);
    Push_RFont();
  }
  pxFlsh();
  return 1;
}

int Show_Status_Box(int index, const char* text) {
  if (index < 0 || index >= g_win.status_count) return 0;
  return Draw_Status_Box(index, text);
}

// The stored state starts at 0, which is neither 1 nor -1, so the first call makes a request. A
// request is only ever set here, not withdrawn.
void Update_Edit_Selected_Button(int force) {
  const Selection_Counts* c = Selection_Counters();
  const bool any = c->sections || c->supports || c->line_loads || c->single_loads || c->imperfections;
  const int state = any ? 1 : -1;
  if (state != g_win.selected_state || (force && c->sections)) g_win.selected_request = 1;
  g_win.selected_state = state;
}

// The caller's colour is put back, but the line style is left at 0 whatever it was before. The
// view is not touched, so the caller's clip cuts the frame.
void Draw_Dashed_Frame(int left, int top, int right, int bottom) {
  int colour;
  pxQFgc(&colour);
  pxFgc(BLACK_CI);
  pxSLn(2);
  pxLine(left, top, right, top);
  pxLine(right, top, right, bottom);
  pxLine(right, bottom, left, bottom);
  pxLine(left, bottom, left, top);
  pxSLn(0);
  pxFgc(colour);
}
