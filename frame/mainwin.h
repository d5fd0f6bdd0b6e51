// The main window: the system pane (the pile as a beam chain) and the result
// pane (the current result window) side by side with a divider the user
// drags, and the status boxes at the bottom. Lays the window out from its
// size, draws what a redraw request names, scrolls the panes' strips and
// turns presses in a pane into picks. The tree pane and the panes one above
// the other are not used by this program and not built.
//
//   Main_Window, Main_Win()          the layout and the pending requests
//   Layout_Main_Window, Redraw_Main_Window, Request_Redraw
//   Layout_Pane_Strips, Draw_Pane_Strips, System_Pane_Scroll, Result_Pane_Scroll
//   Pane_Mouse, System_Pane_Mouse, Result_Pane_Mouse
//   Draw_Divider, Drag_Divider, Drag_Divider_By_Arrangement
//   Draw_Status_Box, Show_Status_Box, Update_Edit_Selected_Button, Draw_Dashed_Frame
#pragma once

#include <string>

#include "bexalib/sysview.h"

inline constexpr int kStripGap = 6;
inline constexpr int kMaxStatusBoxes = 10;
inline constexpr int kHiddenPaneLimit = 39;

// Redraw request bits.
inline constexpr int kRedrawSystemBit = 1;
inline constexpr int kRedrawResultBit = 2;
inline constexpr int kRedrawExtentsBit = 4;
inline constexpr int kRedrawTreeBit = 8;

// Bits of Tree_State_Flags.
inline constexpr int kTreeChanged = 1;
inline constexpr int kTreeRebuild = 2;
inline constexpr int kTreeReselect = 4;
inline constexpr int kTreeRebuildReselect = 8;

struct Pane_Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct Main_Window {
  Pane_Rect system, result;
  int x0 = 6;             // left edge of the pane area
  int area_right = 0;     // right edge of the pane area
  int status_count = 0;
  Pane_Rect status[kMaxStatusBoxes];
  int status_widths[kMaxStatusBoxes] = {10, 10, 10, 10, 10, 10, 10, 10, 10, 10};
  std::string status_text[kMaxStatusBoxes];  // what each box shows now
  int extent[2] = {kStripGap, kStripGap};    // content laid out last, per pane
  int drawn_system[2] = {0, 0};  // width and height of the system pane drawn last
  int redraw = 0;          // pending redraw request bits
  int tree_flags = 0;      // Tree_State_Flags
  int selected_state = 0;  // objects-selected state
  int selected_request = 0;  // 1 when the state waits for the module's menu
  // Controls of the main sheet (-1 while it is not built).
  int system_area = -1, result_area = -1;
  int system_slider = -1, result_slider = -1;
  int system_escape = -1, result_escape = -1, divider_escape = -1;
  int result_list = -1;
  int divider_mouse = -1;
  // The last pick of a pane: 0 none, 1 at a point, 2 in a rectangle.
  int pick_kind = 0;
  int pick[5] = {};  // x0, y0, x1, y1, pane
  void Reset() { *this = Main_Window{}; }
};

Main_Window& Main_Win();
int* Tree_State_Flags();

// Every rectangle from the screen size and the stored system-pane width.
void Layout_Main_Window();
// Redraws what the bits name: 1 the system pane, 2 the result pane, 4 forget
// the laid-out extents; the status boxes always.
void Redraw_Main_Window(int bits);
// Adds the bits of kind to the pending request and returns them: 0 system
// pane, 1 result pane, 2 both, 3 or more and negative both and the tree,
// -2 also the extents.
int Request_Redraw(int kind);

// Places the strips one below the other and resizes the pane's scroll area.
void Layout_Pane_Strips(int pane, Pane_Strip* strips, int count);
// Draws the strips visible at the scroll position into the rectangle.
void Draw_Pane_Strips(Pane_Strip* strips, int count, int scroll, const Pane_Rect& rect);
// Draw callbacks of the panes' scrollable areas.
void System_Pane_Scroll(int, int scroll_x, int scroll_y, int left, int top, int right, int bottom, void*);
void Result_Pane_Scroll(int, int scroll_x, int scroll_y, int left, int top, int right, int bottom, void*);

// A press in the pane (0 system, 1 result): a move of more than 8 pixels
// drags a rubber band and picks inside it, else picks at the release point.
void Pane_Mouse(const Pane_Rect& rect, int pane);
void System_Pane_Mouse();
void Result_Pane_Mouse();

// The divider's groove left of the result pane; unless only drawing, its
// strip also gets the divider cursor.
void Draw_Divider(int draw_only);
// Follows the mouse with the divider and lays both panes out anew.
void Drag_Divider();
void Drag_Divider_By_Arrangement();

// Draws status box index (0-based) with the text (null: empty). 1.
int Draw_Status_Box(int index, const char* text);
// The same; 0 for an index outside the boxes laid out.
int Show_Status_Box(int index, const char* text);

// Keeps the objects-selected state (1 any selection, -1 none) and requests
// it for the module's menu when it changed, or with force and sections
// selected.
void Update_Edit_Selected_Button(int force);

// A black frame in line style 2.
void Draw_Dashed_Frame(int left, int top, int right, int bottom);
