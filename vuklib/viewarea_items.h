// Display lists of the view areas: the content of an area is a singly linked
// list of items in the order the dialog added them, each of one of 19 kinds:
// passive graphics (texts, lines, bitmaps, pictures, rectangles, icons, items
// drawn by a callback), controls bound to the caller's variables (check
// boxes, radio buttons, selectable texts, number, text, string-list and
// picture-list fields, image buttons, invisible buttons) and the multi-line
// text editor. Adding an item grows the area's content extent, which sets the
// scroll range; the extent never shrinks until the list is freed.
//
// Controls never own the caller's data: they point to the caller's
// variables, text buffers, entry tables, pictures and activity flags, which
// must outlive the item. Texts given for display are copied.
//
// Font arguments of the text-like adders may carry the toolkit's flag
// 0x10000 (bold); View_Area_Add_Text also takes 0x20000 and 0x40000 (a
// blended halo). The flags are stripped before the font is stored; number
// and text fields also strip the desktop's style bit 0x1000 (they are drawn
// in the fixed 8-pixel font).
//
// Every adder takes the slot first and does nothing for an invalid slot; the
// setters act on the last item and do nothing when it is of another kind.
//
//   View_Area_Add_Text, _Rotated_Text, _Line, _Bitmap, _Text_Box, _Icon, _Picture,
//     _Custom_Item, _Check_Box, _Text_Field (a text toggle), _Choice_Field, _Selectable_Text,
//     _Number_Field, _Text_Entry, _List_Field, _Picture_List, _Frame,
//     _Button, _Image_Button, _Text_Editor, _Marker         adders
//   View_Area_Fix_Bitmap, _Set_Toggle_Images, _Set_Input_Width,
//     _Set_Text_Copy, _Set_Item_Callback, _Set_Button_Cursor, _Set_Button_State,
//     _Set_Button_Hint, _Set_Editor_Font, _Set_Label       setters
//   View_Area_Cut_At_Marker       drops a marker and everything after it
//   View_Area_Append_Item         appends an unfilled item to a record
//   View_Area_Free_Items          frees a whole list (the slot file uses it)
//   View_Area_Format_Number       a number field's text
#pragma once

#include <cstdint>
#include <string>

#include "vuklib/viewarea.h"

// The 19 kinds.
enum View_Area_Kind : int32_t {
  kVaText = 1,
  kVaLine = 2,
  kVaBitmap = 3,
  kVaCustom = 4,
  kVaPicture = 5,
  kVaRotatedText = 6,
  kVaCheckBox = 7,
  kVaRadio = 8,
  kVaSelectable = 9,
  kVaNumber = 10,
  kVaRectangle = 11,
  kVaButton = 12,
  kVaMarker = 13,
  kVaIcon = 14,
  kVaTextField = 15,
  kVaStringList = 16,
  kVaPictureList = 17,
  kVaImageButton = 18,
  kVaTextEditor = 19,
};

// The toolkit's own font flags above the desktop's font codes.
inline constexpr int kVaBold = 0x10000;
inline constexpr int kVaHalo35 = 0x20000;
inline constexpr int kVaHalo10 = 0x40000;

// Draws a custom item: its rectangle on the screen and the caller's data.
typedef void (*View_Area_Draw_Fn)(int left, int top, int right, int bottom, void* data);
// Told the new value of a check box or radio button, the new index of a
// string or picture list.
typedef void (*View_Area_Value_Fn)(int32_t value);
// Told the pointer to a number field's double after an edit.
typedef void (*View_Area_Number_Fn)(double* number);

// One entry of a string-list field (the caller's table).
struct View_Area_List_Entry {
  int32_t colour = 0;
  const char* text = nullptr;
};

// A 1-bit picture of the caller: rows from top to bottom, highest bit
// leftmost.
struct View_Area_Picture {
  int32_t width = 0;
  int32_t height = 0;
  int32_t bytes_per_row = 0;
  const unsigned char* rows = nullptr;
};

// State of the multi-line text editor of a kind-19 item; the editor itself
// works on it while the user edits.
struct Text_Editor_State {
  int32_t line_capacity = 0;  // entries of the line-start table
  int32_t line_count = 0;     // entries in use, the end entry included
  int32_t caret_x = 0, caret_y = 0;  // caret x 0: no caret on the screen
  int32_t box_left = 0, box_top = 0, box_right = 0, box_bottom = 0;
  int32_t font = 0;           // 0: fixed cells of 8 px
  int32_t background = 0;
  int32_t text_colour = 0;
  int32_t max_length = 0;     // the buffer holds one more for the terminator
  int32_t current_length = 0;
  int32_t visible_span = 0;
  int32_t first_line = 0;
  char** line_starts = nullptr;
  char* caret = nullptr;
  char* text = nullptr;       // the caller's buffer
  char* selection_start = nullptr;
  char* selection_end = nullptr;
  View_Area_Item* item = nullptr;
};

// One item. The fields are shared by the kinds as listed in each adder; a
// field a kind does not name plays no part for it.
struct View_Area_Item {
  int32_t kind = 0;
  int32_t colour = 0;
  int32_t font = 0;
  int32_t aux = 0;
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int32_t extra = 0;
  int32_t* value = nullptr;     // the caller's int32 (value, index, result)
  int32_t* activity = nullptr;  // the caller's activity flag, non-zero active
  double* number = nullptr;     // a number field's double
  char* text = nullptr;         // copy, or the caller's buffer (kinds 15, 19)
  char* text2 = nullptr;        // copy: hint, or text shown while inactive
  View_Area_Draw_Fn draw = nullptr;
  View_Area_Value_Fn change_value = nullptr;    // kinds 7, 8, 16, 17
  View_Area_Number_Fn change_number = nullptr;  // kind 10
  void* data = nullptr;         // custom data (4)
  const View_Area_Picture* picture = nullptr;  // kind 5
  int32_t object = 0;           // own value (kinds 9, 12)
  const void* image_on = nullptr;  // image shown when on (7, 8)
  const void* image = nullptr;  // image shown when off (7, 8); icon (14)
  int32_t* target = nullptr;    // shared selection (9), button target (12)
  const View_Area_List_Entry* entries = nullptr;  // kind 16
  Text_Editor_State* editor = nullptr;            // kind 19
  char* label = nullptr;        // copy: the label a script finds a control by
  View_Area_Item* next = nullptr;
};

// --- Passive graphics ---------------------------------------------------------

// A text with its base point at (x, y); alignment 1 makes it end at x. The
// font may carry 0x10000 bold, 0x20000 halo 35 %, 0x40000 halo 10 % (one
// style: 0x20000 before 0x40000 before 0x10000).
void View_Area_Add_Text(int slot, int x, int y, const char* text, int font, int colour,
                        int alignment);
// A text turned by 90, 180 or 270 degrees (any other angle: not turned).
void View_Area_Add_Rotated_Text(int slot, int x, int y, const char* text, int font, int colour,
                                int angle);
void View_Area_Add_Line(int slot, int x1, int y1, int x2, int y2, int colour);
// A bitmap file drawn into the rectangle, pixels of the colour transparent.
void View_Area_Add_Bitmap(int slot, const char* name, int x1, int y1, int x2, int y2,
                          int transparent);
// The picture file drawn into the rectangle (a bitmap item, pixels of the
// colour transparent), under the name the dialogs call; 1, 0 for an invalid
// slot.
int View_Area_Add_Text_Box(int slot, const char* name, int x1, int y1, int x2, int y2, int colour);
// Makes the last bitmap stay in place while the area scrolls.
void View_Area_Fix_Bitmap(int slot);
// A tree-view image centred in the rectangle.
void View_Area_Add_Icon(int slot, const void* image, int x1, int y1, int x2, int y2, int colour);
// The caller's 1-bit picture with its top-left corner at (x, y).
void View_Area_Add_Picture(int slot, int x, int y, const View_Area_Picture* picture, int colour);
// An item the callback draws into its rectangle.
void View_Area_Add_Custom_Item(int slot, int x1, int y1, int x2, int y2, void* data,
                               View_Area_Draw_Fn draw);
// A filled rectangle.
void View_Area_Add_Frame(int slot, int x1, int y1, int x2, int y2, int colour);

// --- Controls ------------------------------------------------------------------

// A check box with its label at (x, y) (label may be NULL); on while *value
// is non-zero.
// A text at (x, y) that toggles *data (0/1) when clicked while *activity
// (when given) is non-zero; the bold flag 0x10000 of the font shows it in
// bold. Drawn without a box; the scripted user reads it as a check box.
// Returns the y below the item (the font's height + 3 further).
int View_Area_Add_Text_Field(int slot, int x, int y, const char* text, int font, int colour,
                             int32_t* data, int32_t* activity);
// Marks a check box item drawn as a text only (its aux).
inline constexpr int32_t kVaTextToggle = 1;
void View_Area_Add_Check_Box(int slot, int x, int y, const char* label, int font, int colour,
                             int32_t* value, int32_t* activity);
// A radio button, on while *value equals own.
void View_Area_Add_Choice_Field(int slot, int x, int y, const char* label, int font, int colour,
                                int own, int32_t* value, int32_t* activity);
// Tree-view images to show instead of the box for the last check box or
// radio button.
void View_Area_Set_Toggle_Images(int slot, const void* on_image, const void* off_image);
// A text that a click selects: *selection = own; highlighted while it is.
void View_Area_Add_Selectable_Text(int slot, int x, int y, const char* text, int font,
                                   int colour, int alignment, int highlight, int own,
                                   int32_t* selection);
// A field showing *number with the printf format; it shows at most as many
// characters as the format gives for 0.0.
void View_Area_Add_Number_Field(int slot, int x, int y, double* number, const char* format,
                                int font, int colour, int32_t* activity);
// A field editing the caller's buffer in place; its current text length is
// both the maximum and the visible length.
void View_Area_Add_Text_Entry(int slot, int x, int y, char* buffer, int font, int colour,
                              int32_t* activity);
// Visible length of the last text field (at most its maximum length).
void View_Area_Set_Input_Width(int slot, int visible);
// The text the last number or text field shows while inactive (copied).
void View_Area_Set_Text_Copy(int slot, const char* text);
// A string-list field choosing *index among count entries; an index outside
// 0..count-1 is set to 0 in the caller's variable.
void View_Area_Add_List_Field(int slot, int x, int y, const View_Area_List_Entry* entries,
                              int font, int width_chars, int count, int32_t* index,
                              int32_t* activity);
// A picture-list field: the bitmap holds count entries stacked vertically;
// the index is clamped as for the string list.
void View_Area_Add_Picture_List(int slot, int x, int y, const char* name, int entry_width,
                                int entry_height, int count, int caller_value, int32_t* index,
                                int32_t* activity);
// The label the scripted user finds the last control by, before any text
// around it (copied; a field whose text stands right of it).
void View_Area_Set_Label(int slot, const char* label);
// Change callback of the last check box, radio button, string or picture
// list (value) or number field (number); a callback of the wrong form or a
// last item of another kind is ignored.
void View_Area_Set_Item_Callback(int slot, View_Area_Value_Fn fn);
void View_Area_Set_Item_Callback(int slot, View_Area_Number_Fn fn);
// An invisible button: a click stores value in *target.
void View_Area_Add_Button(int slot, int x1, int y1, int x2, int y2, int value, int32_t* target);
// Mouse cursor over the last invisible button (0: none).
void View_Area_Set_Button_Cursor(int slot, int cursor);
// State value of the last invisible button (kept in its extra field above
// the hint bits: extra >> 8; the option pages pass 18).
void View_Area_Set_Button_State(int slot, int state);
// Hint of the last invisible button (copied), its font (0x10000 bold) and
// colour; flag 1 adds the hint attribute 16.
void View_Area_Set_Button_Hint(int slot, const char* hint, int font, int colour, int flag);
// A button drawn from a strip of width x height frames of the bitmap at the
// row offset (inactive, normal, mouse over, pressed); a click stores
// result_value in *result_target. hint may be NULL.
void View_Area_Add_Image_Button(int slot, int x, int y, int width, int height, const char* name,
                                int row_offset, int transparent, int cursor, const char* hint,
                                int result_value, int32_t* result_target, int32_t* activity);
// A multi-line text editor over the caller's buffer (max_length + 1 bytes,
// text ending with a newline).
void View_Area_Add_Text_Editor(int slot, int x1, int y1, int x2, int y2, char* buffer,
                               int max_length, int text_colour, int background, int frame,
                               int32_t* activity);
// Font of the last text editor (0: fixed cells of 8 px).
void View_Area_Set_Editor_Font(int slot, int font);

// --- Markers -----------------------------------------------------------------

// A marker with the key, for View_Area_Cut_At_Marker.
void View_Area_Add_Marker(int slot, int key);
// Frees the first marker with the key and every item after it; nothing when
// no marker has the key. The extent stays.
void View_Area_Cut_At_Marker(int slot, int key);

// --- For the toolkit's own files ----------------------------------------------

// Appends an unfilled item to the record's list and returns it.
View_Area_Item* View_Area_Append_Item(View_Area* area);
// Frees the record's whole list with the copies the items own, and sets the
// extent to 0 x 0.
void View_Area_Free_Items(View_Area* area);
// The number field's value as shown: the format applied to the value, cut
// to 511 characters.
std::string View_Area_Format_Number(const View_Area_Item& item);
