// Drawing of view areas: the background and every display-list item at its
// scrolled position, in list order (later items paint over earlier ones).
// The sheet calls the draw callback whenever it redraws an area (first
// display, scrolling, reactivation); the event handler draws directly after
// a click or an edit changed an item. Beside the areas, the step dialogs
// draw framed text panels with Draw_Framed_Text_Area.
//
//   View_Area_Draw_Callback      what the sheet calls for an area
//   View_Area_Draw_Items         the drawing itself
//   View_Area_Draw_Image_Frame   one frame of an image button's strip
//   View_Area_Redraw             an active area at its current place and scroll
//   View_Area_Screen_Rect        the area's rectangle on the screen
//   View_Area_Install_Editor_Drawer   the text editor's content drawing
//   Draw_Framed_Text_Area        a panel with frame, background and text
#pragma once

#include <string>

#include "vuklib/viewarea.h"

struct View_Area_Item;

// The sheet's draw callback: user data is the View_Area record, left..bottom
// the area's visible rectangle on the screen. Draws only an active area.
void View_Area_Draw_Callback(int unused, int scroll_x, int scroll_y, int left, int top, int right,
                             int bottom, void* data);
// Paints the area's background and items with the scroll position into the
// screen rectangle, clipped to it; colour and clip are given back.
void View_Area_Draw_Items(int scroll_x, int scroll_y, int left, int top, int right, int bottom,
                          View_Area* area);
// Draws frame f (0 inactive, 1 normal, 2 mouse over, 3 pressed) of an image
// button whose top-left corner is at (sx, sy) on the screen.
void View_Area_Draw_Image_Frame(const View_Area_Item& item, int sx, int sy, int frame);
// Redraws the area at its screen place with the sheet's scroll position,
// when it is active.
void View_Area_Redraw(int slot);
// The area's screen rectangle (sheet displacement plus the stored
// rectangle).
void View_Area_Screen_Rect(const View_Area& area, int* left, int* top, int* right, int* bottom);

// Draws the content of a text editor item into its screen rectangle. The
// text editor installs it; until then the editor shows its frame only.
typedef void (*View_Area_Editor_Draw_Fn)(View_Area_Item* item, int left, int top, int right,
                                         int bottom);
void View_Area_Install_Editor_Drawer(View_Area_Editor_Draw_Fn fn);

// A panel: frame style above 0 draws a sheet frame (margin 1 for styles 1
// and 2, else 2); a background other than -10000 fills the inside; a text
// with a colour other than -10000 is written with the pxBTxt flags into the
// box (inset by 3 px at the left inside a frame), in the font unless it is
// negative. Colour, font and clip are given back.
void Draw_Framed_Text_Area(int x1, int y1, int x2, int y2, const char* text, int text_flags,
                           int frame_style, int font, int text_colour, int background);

// Four dotted 1-pixel lines along the rectangle (the focus frame).
void Dotted_Frame(int x1, int y1, int x2, int y2);
