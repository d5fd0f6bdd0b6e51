// The multi-line text editor of view areas: the display-list item of kind 19
// (View_Area_Add_Text_Editor), a framed box showing a free text with word
// wrap, edited in place in the caller's buffer (New_Text_Buffer, txb.h) with
// caret, mouse and keyboard selection, the clipboard, a special-character
// menu, a length gauge and a scroll mark. Editing starts when View_Area_Edit
// sees a click in the box and ends with a click outside it.
//
// The buffer holds max_length characters plus the terminator; the text ends
// with a newline and the caret never passes it; the bytes after the
// terminator stay zero. Nothing the editor does writes past the buffer:
// typing and pasting stop at the maximum length.
//
// One editor at a time is current (being edited); the operations named
// Text_Box_... act on the current editor and do nothing without one.
//
//   Text_Box_Edit                   the editing loop (the view areas' runner)
//   View_Area_Draw_Text_Editor      lays out and draws an editor's text
//   Text_Box_Draw_Caret, _Erase_Caret, _Show_Caret_Line, _Caret_From_Mouse,
//   Text_Box_Move_Caret             the caret
//   Text_Box_Insert_Char, _Delete_Selection, _Clear_Selection,
//   Text_Box_Copy_To_Clipboard, _Insert_Special_Char   editing
//   Text_Box_Draw_Gauge             length gauge and scroll mark
//   Text_Box_Text_Width, Text_Span_Width   widths of the start of a line
//   Text_Box_Current                the editor being edited
#pragma once

#include "vuklib/viewarea_items.h"

// Pitch of the display lines in pixels.
inline constexpr int kTextBoxLinePitch = 14;
// The most characters one paste reads from the clipboard.
inline constexpr int kTextBoxPasteMax = 5000;

// The editing loop after a click in the editor item: the area's slot and
// screen rectangle, the item and its screen rectangle. Returns when the
// user clicked outside the box (the editor then shows its first line again
// and has no selection).
void Text_Box_Edit(int slot, int left, int top, int right, int bottom, View_Area_Item* item, int x1,
                   int y1, int x2, int y2);

// Lays out the item's text into display lines (rebuilding its line-start
// table, grown fourfold whenever full) and draws the visible ones with the
// selection into the rectangle, clipped to the part inside the current clip.
void View_Area_Draw_Text_Editor(View_Area_Item* item, int left, int top, int right, int bottom);

// The editor being edited; NULL when none.
Text_Editor_State* Text_Box_Current();

// Erases the caret and draws it at the caret when its line is visible.
void Text_Box_Draw_Caret();
// Draws over the caret in the background colour; caret x becomes 0.
void Text_Box_Erase_Caret();
// Scrolls so that the caret's line is visible, redrawing when it scrolls.
void Text_Box_Show_Caret_Line();
// Puts the caret at the character under the mouse.
void Text_Box_Caret_From_Mouse();
// Clears the selection and moves the caret by characters, then by display
// lines; the caret stays between the text start and the final newline.
void Text_Box_Move_Caret(int characters, int lines);
// Deletes the selection, then inserts the character at the caret when the
// text is below its maximum length (a carriage return becomes a newline).
void Text_Box_Insert_Char(int character);
// Deletes the selected text (nothing without a selection).
void Text_Box_Delete_Selection();
// Removes the selection and redraws.
void Text_Box_Clear_Selection();
// Puts the characters from start up to end on the clipboard; nothing when
// they are the same.
void Text_Box_Copy_To_Clipboard(const char* start, const char* end);
// Draws the length gauge along the bottom and the scroll mark at the right.
void Text_Box_Draw_Gauge();
// The context menu's action: asks for a special character and inserts it.
void Text_Box_Insert_Special_Char();
// Width of the first n characters of text: n x 8 - 3 (0 for none) while the
// current editor has the fixed font 0, else measured in the selected font.
int Text_Box_Text_Width(const char* text, int n);
// Width of the first n characters measured in the selected font.
int Text_Span_Width(const char* text, int n);

namespace texteditor_internal {

// Makes the editor current over the screen box with its font selected, as
// editing does, without running the loop; NULL ends the editing (the font is
// given back). For the tests.
void Make_Current(Text_Editor_State* state, int left, int top, int right, int bottom);
// One key of the editing loop on the current editor. For the tests.
void Handle_Key(int key);

}  // namespace texteditor_internal
