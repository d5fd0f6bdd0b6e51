// Drop-down lists of view areas: a click on an active string-list field or
// picture-list field of a view area (viewarea_events.h) opens its list below
// the field, or above it when there is no room below. The list is drawn over
// the screen, keeps the mouse inside itself, follows the mouse with its
// highlight, scrolls with the wheel, the arrow buttons, page clicks and a
// draggable thumb when not all entries fit, and closes on a click or a key.
// The chosen index is written to the field's index variable.
//
// While a list is open it is announced as a popup of kind "list" (events.h),
// so that the scripted user's `select "label" "entry"` can choose by keys.
//
//   Install_View_Area_Field_Editors   hands the lists and the text editor to
//                                     the view areas (start-up, first use)
//   Run_String_List                   runs the list of a string-list field
//   Run_Picture_List                  runs the list of a picture-list field
//   String_List_Layout, Picture_List_Layout   where a list opens, what it shows
#pragma once

struct View_Area_Item;

// Installs Run_String_List, Run_Picture_List and the text editor
// (texteditor.h) as the view areas' field runners, and the editor's drawing.
// The start routine calls it; the form layer and Table_Slot_Create call it
// too, so that a dialog works however it was reached. Calling it again
// changes nothing.
void Install_View_Area_Field_Editors();

// Runs the open list of a string-list field (kind 16) whose screen base
// point is (sx, sy). Returns 1 when it was closed with Enter (the index is
// then the highlighted entry), else 0: Esc and other keys leave the index,
// a click inside the list sets it, a click outside leaves it.
int Run_String_List(int sx, int sy, View_Area_Item* item);
// The same for a picture-list field (kind 17) at (sx, sy) on the screen in an
// area whose screen top and bottom are given.
int Run_Picture_List(int area_top, int area_bottom, int sx, int sy, View_Area_Item* item);

// The geometry of an open list: its rectangle, row pitch, the visible rows
// and, when not all fit, the scroll bar.
struct Drop_Down_Layout {
  int left = 0, top = 0, right = 0, bottom = 0;
  int pitch = 0;         // pixels per row
  int count = 0;         // entries n
  int visible = 0;       // rows shown v (v == n: no scroll bar)
  int first = 0;         // first entry shown f
  int current = 0;       // highlighted entry
  int track = 0;         // scroll bar track length (list height - 32)
  int thumb_length = 0;  // max(6, track * v / n)
  double step = 0.0;     // thumb pixels per entry scrolled
  int thumb_offset = 0;  // thumb position on the track
};

// Where a string list of n entries opens for a field of the width in pixels
// at the screen base point (sx, sy), with the current entry highlighted and
// scrolled to the middle. n below 1 gives a list of no rows.
Drop_Down_Layout String_List_Layout(int sx, int sy, int width, int n, int current);
// The same for a picture list of n entries of w x h pixels at (sx, sy) in an
// area whose screen top and bottom are given.
Drop_Down_Layout Picture_List_Layout(int area_top, int area_bottom, int sx, int sy, int w, int h,
                                     int n, int current);
