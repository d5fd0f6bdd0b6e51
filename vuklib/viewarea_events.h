// What a view area does with the mouse and the keyboard. A dialog runs its
// sheet with Edit_Prop_Sheet; when the control that ended the edit is a view
// area, the dialog calls View_Area_Edit for the area's slot and then reads
// its own variables, which the controls changed through their pointers and
// change callbacks. View_Area_Edit first follows the mouse while no button
// is down (cursors, hint boxes, the hover look of image buttons), then
// answers the sheet short keys or a click: it toggles check boxes, sets
// radio buttons and selections, presses buttons, opens the drop-down lists,
// edits number and text fields with the desktop's line editors (moving on
// field by field while the editor says so) and runs the text editor.
//
//   View_Area_Edit                 handles the pending mouse or key event
//   View_Area_Wait                 follows the mouse until something happens
//   View_Area_Track_Mouse          the hover loop itself
//   Show_Hint_Box                  a hint box near the mouse
//   Hide_Hint_Box                  takes a shown hint box away
//   View_Area_Install_Field_Runners   the drop-down lists and the text editor
//   View_Area_Item_Hit_Rect        where a click reaches an item
#pragma once

struct View_Area;
struct View_Area_Item;

// Key codes the short keys answer to.
inline constexpr int kVaKeyEsc = 0x1B;
inline constexpr int kVaKeyEnter = 0x0D;
inline constexpr int kVaKeyF1 = 0x13B;

// 1 when a short key wrote its result, a click chose or changed something,
// or a click cleared the selections; 0 otherwise, for an invalid slot,
// after leaving the text editor, and when getkeymask gives 1.
int View_Area_Edit(int slot);
// Runs View_Area_Track_Mouse for a valid slot.
void View_Area_Wait(int slot);
// Follows the mouse while no button is down and returns when it leaves the
// area (or its hover region), the left button goes down, the wheel turns, or
// a key or button arrives that the area returns on.
void View_Area_Track_Mouse(int slot);
// Draws the text (lines separated by newlines) in a box below the mouse,
// kept 9 px inside the screen, and remembers it as shown.
void Show_Hint_Box(const char* text);
// Puts back the screen under a shown hint box.
void Hide_Hint_Box();

// The field editors that live with the drop-down lists and the text editor.
// Each list runner returns 1 when the list was closed with Enter (the field
// chain then moves on), else 0; the editor runner returns when the user
// clicked outside the editor. Without a runner a click on such a field only
// ends the edit.
struct View_Area_Field_Runners {
  // sx, sy: the field's screen base point.
  int (*run_string_list)(int sx, int sy, View_Area_Item* item) = nullptr;
  // The area's screen top and bottom, the field's screen position.
  int (*run_picture_list)(int area_top, int area_bottom, int sx, int sy,
                          View_Area_Item* item) = nullptr;
  // The area's slot and screen rectangle, the editor item and its screen
  // rectangle.
  void (*run_text_editor)(int slot, int left, int top, int right, int bottom,
                          View_Area_Item* item, int x1, int y1, int x2, int y2) = nullptr;
};
// Installs the runners (replacing those installed before).
void View_Area_Install_Field_Runners(const View_Area_Field_Runners& runners);

// For the toolkit's own files: the screen rectangle in which a click reaches
// the item, with the area's screen rectangle (left, top, right, bottom) and
// scroll position. Returns 1 when a click there would be taken (the item is
// a control, active, and a field not scrolled half out of view), else 0.
int View_Area_Item_Hit_Rect(const View_Area& area, const View_Area_Item& item, int left, int top,
                            int bottom, int scroll_x, int scroll_y, int* x1, int* y1, int* x2,
                            int* y2);
