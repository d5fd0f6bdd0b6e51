// Property sheets: the dialog windows of the desktop library, as an
// in-memory model drawn on the canvas. Every dialog of the program is a
// sheet: it is defined over a rectangle of the screen, filled with controls
// bound to the caller's variables through pointers, activated, and then run
// with Edit_Prop_Sheet until a control ends it; Undefine_Prop_Sheet takes it
// away and puts back the pixels that were under it.
//
// Sheets form a stack; the top one is modal and gets all input. Controls
// have a handle (returned by the Add_ calls, unique in the process; every
// later call names the control by it), an id (what Edit_Prop_Sheet returns
// when the control ends the edit; 0 for controls that do not end it), a
// rectangle on the screen, a label and an activity: 1 active, -1 shown
// inactive (greyed, refuses input), 0 hidden, 255 (PS_SHOWN_ONLY) shown
// not greyed but not offered for editing: buttons and lists refuse input,
// a number or text field can still be typed over. Positions are screen pixels;
// a control's (x, y) is its top-left corner. Texts are code page 850.
//
// Set-up:   Init_Prop_Sheets Exit_Prop_Sheets Set_Prop_Sheet_Colours
//           Set_Prop_Sheet_Shadow Set_Prop_Sheet_Screen_Base
//           Set_NoFrameFlag_to_Next_PropSheet Check_Prop_Sheet_Frames
// Sheets:   Define_Prop_Sheet Activate_Prop_Sheet Edit_Prop_Sheet
//           Quick_Check_Prop_Sheet Undefine_Prop_Sheet
//           Set_Prop_Sheet_ReturnFlag Set_Windows_Break_Button Set_Windows_Close_Box_Id
//           Set_Forced_Next_Event_to_Prop_Sheet Set_KeyEvent_to_PS
//           Set_ClickOutsideEvent_to_PS Prop_Sheet_Displacement
//           Inquire_Prop_Sheet_Displacement Set_Prop_Sheet_Edit_Float_Auto_Mode
//           Set_CallSometimesFunc_to_PS Define_Call_Allways_Function
//           Activate_Call_Allways_Function
// Buttons:  Add_Single_Button_to_PS Add_Logical_Button_to_PS
//           Add_Alternativ_Button_to_PS Add_Help_to_PS Add_Escape_Area_to_PS
//           Add_Aligned_Connected_Text_to_Button_of_PS Set_Comment_to_Button_PS
//           Set_TextStyle_of_Button_PS Change_Action_State_PS
//           Snap_Colored_Layout_of_Single_Button
//           Snap_Colored_Layout_of_Alternativ_Button Reset_Button_Frame
//           Move_Mouse_Cursor_to_Button_of_PS Resize_Escape_Area_of_PS
//           Set_Escape_Area_to_MouseMoveEvent Create/Free_SpecMouseLayout_Area_PS
//           SYMBOLIC_..._RASTER
// Fields:   Add_Float_to_PS Add_SingleStep_to_Float Add_Text_to_PS
//           Add_Stringlist_to_PS Fill_Stringlist_of_PS Truncate_Stringlist_of_PS
//           Resize_Stringlist_of_PS Add_SingleStep_to_Stringlist
//           Add_Symbollist_to_PS Fill_Symbollist_of_PS
//           Add_Colored_Mask_to_Symbollist_of_PS Add_Slide_Control_to_PS
// Tabs:     Add_Register_to_PS Add_Member_to_Register Set_Selected_Register_Member
// Activity: Change_Activity_PS ActivState_of_Button_PS
// Drawing:  Draw_Funny_Text_to_PS Draw_Funny_Colored_Text_to_PS
//           Draw_Funny_Line_to_PS Draw_Funny_Area_to_PS
//           Clear_Area_of_PS
//           Draw_Prop_Sheet_Box
// Areas:    Add_Scrollable_Area_to_PS Add_VSlider/HSlider_to_Scrollable_Area
//           Set_VSlider/HSlider_Speed Set_Scrollable_Area_PS
//           Inquire_Scrollable_Area_PS Resize_Origin_of_Scrollable_Area_PS
//           Reshape_Scrollable_Area_PS Refresh_Scrollable_Area_PS
//           Set_Scrollable_Area_PS_Frameflag
// Tables:   Add_Tabel_to_PS Add_Doub_Column_to_Tabel Add_Text_Column_to_Tabel
//           Connect_SelectMenue_to_TabelColumn Check_SelectMenue_Text
//           SelectMenue_Text_Index Set_Text_Column_Defaultstring
//           Fill/Get/ReSet_Doub_Column_of_Tabel Fill/Get_Text_Column_of_Tabel
//           Inquire_Tabel_Length Inquire_Tabel_Scroll Re_Check_Tabel
//           Set_Activity_of_Tabel Set_Tabel_Polling_InfoFunc
//           Set_Tabel_Column_Activity Set_Column_Deactiv_Color
//           Set_Tabel_Column_ReturnCode Destroy_Tabel_Contents Set_Tabel_Scroll
//           Set_Text_Button_to_ScrollMode
// Looking at sheets (scripted user, tests): PS_Top_Sheet PS_Sheet_Title
//           PS_Sheet_Rect PS_Sheet_Controls PS_Control PS_Sheet_Alive
//           PS_Slide_Control_Point PS_Redraw_All_Sheets
#pragma once

#include <string>
#include <vector>

inline constexpr int PS_SHOWN_ONLY = 255;

// --- Button faces -----------------------------------------------------------

// A 1-bit picture for a button face: rows from the top, the highest bit of
// each byte leftmost, set bits drawn in the text colour. name is what the
// face shows (the button's label for the scripted user), may be null.
struct PS_Raster {
  int width;
  int height;
  int bytes_per_row;
  const unsigned char* rows;
  const char* name;
};

// The desktop's symbol faces: OK "OK", cancel "abbrechen", copy "kopieren",
// more "mehr", yes "ja", no "nein", remove "entfernen", help "Hilfe".
extern const PS_Raster* const SYMBOLIC_OK_RASTER;
extern const PS_Raster* const SYMBOLIC_BREAK_RASTER;
extern const PS_Raster* const SYMBOLIC_COPY_RASTER;
extern const PS_Raster* const SYMBOLIC_MORE_RASTER;
extern const PS_Raster* const SYMBOLIC_YES_RASTER;
extern const PS_Raster* const SYMBOLIC_NO_RASTER;
extern const PS_Raster* const SYMBOLIC_REMOVE_RASTER;
extern const PS_Raster* const SYMBOLIC_HELP_RASTER;

// --- Set-up -----------------------------------------------------------------

// Starts the sheet layer (no sheet open). Exit_Prop_Sheets takes every open
// sheet away.
void Init_Prop_Sheets();
void Exit_Prop_Sheets();
// The sheet look: 14 colour codes in the desktop's order (sheet, light edge,
// dark line, button, button line, shadow, text, field, ...); recorded, the
// sheets use the sheet, light, dark, button and text colours.
void Set_Prop_Sheet_Colours(int sheet, int sun, int line, int button, int button_line, int shadow,
                            int text, int field, int c8, int c9, int c10, int c11, int c12,
                            int c13);
// The shadow under sheets: offset dx, dy in pixels, colour, pattern
// (recorded). A shadow is drawn when dx or dy is above 0.
void Set_Prop_Sheet_Shadow(int dx, int dy, int colour, int pattern);
// The rectangle inside which Check_Prop_Sheet_Frames keeps sheets.
void Set_Prop_Sheet_Screen_Base(int x1, int y1, int x2, int y2);
// The next Define_Prop_Sheet draws no frame and no title row.
void Set_NoFrameFlag_to_Next_PropSheet();
// Moves the rectangle (keeping its size) so that it lies inside the screen
// base; a rectangle larger than the base keeps its top-left corner at the
// base's. Returns 1 when it moved, else 0.
int Check_Prop_Sheet_Frames(int* x1, int* y1, int* x2, int* y2);

// --- Sheets -----------------------------------------------------------------

// Opens a new sheet over the rectangle on top of the stack: keeps the pixels
// under it, draws its background, frame and title row (mode 1 and 0 framed,
// mode 1 with the title; mode -1 and -2 and after
// Set_NoFrameFlag_to_Next_PropSheet without frame and title). movable and
// style are the desktop's (recorded); n_controls is the room the caller
// expects (a sheet holds more when given more). Returns the sheet's handle.
int Define_Prop_Sheet(int x1, int y1, int x2, int y2, int movable, int style, const char* title,
                      int n_controls, int mode);
// Makes the top sheet ready for input and shows its scrollable areas
// (through their draw callbacks). Controls are drawn when they are added, so
// that what the caller draws over them afterwards stays.
void Activate_Prop_Sheet();
// Runs the top sheet until a control ends the edit and returns that
// control's id. Before each wait: returns 0 when a return flag is set (see
// Set_Prop_Sheet_ReturnFlag), takes a wheel turn left unused, runs the
// call-always and the idle function. A press of the left button on an
// active control applies it to the caller's variable through its pointer (a
// float or text is edited in place, a logical button toggled, a list entry
// chosen) and returns its id at once, the button still down (its release
// follows as the next event); controls with id 0 and help buttons (which
// show their help) do not end the edit. The mouse moving into an escape area
// set to mouse-move events returns its id, as does a key while the mouse is
// over it (the key is left unread for the area's owner). A right press on an
// escape area returns its id. Esc returns the window break button's id when
// one is set. Returns 0 without a sheet.
int Edit_Prop_Sheet();
// Handles the current mouse state on the top sheet without waiting: a press
// on an active control as Edit_Prop_Sheet does, a wheel turn over a
// scrollable area or table scrolls it. Returns the id of the control under
// the mouse (0 for one without id), -1 when there is none.
int Quick_Check_Prop_Sheet();
// Takes the top sheet away and puts back the pixels under it.
void Undefine_Prop_Sheet();
// The next Edit_Prop_Sheet (or the running one, before its next wait)
// returns 0 when *flag is not 0; the flag is then forgotten. Null forgets
// it at once.
void Set_Prop_Sheet_ReturnFlag(int* flag);
// The next Edit_Prop_Sheet on the control's sheet starts as if the user had
// pressed the control (a field opens its line editor at once); a control of
// another sheet, or one not active, is forgotten.
void Set_Forced_Next_Event_to_Prop_Sheet(int control);
// A key the top sheet does not use (Esc with a break button is used) ends
// the edit with id, the key left unread for the caller (0: keys ignored).
void Set_KeyEvent_to_PS(int id);
// Gives the top sheet a close box in its title row; a click on it, and Esc,
// end the edit with id.
void Set_Windows_Break_Button(int id);
// After Set_Windows_Break_Button: the close box ends the edit with id
// instead, Esc still with the break button's id.
void Set_Windows_Close_Box_Id(int id);
// A press outside the top sheet ends the edit with id (0: ignored).
void Set_ClickOutsideEvent_to_PS(int id);
// Binds the caller's displacement variables to the top sheet: they hold how
// far the user moved the sheet (0, 0 headless, where sheets are not moved).
void Prop_Sheet_Displacement(int* dx, int* dy);
// The top sheet's displacement.
void Inquire_Prop_Sheet_Displacement(int* dx, int* dy);
// Float fields of the top sheet take typed input at once (recorded).
void Set_Prop_Sheet_Edit_Float_Auto_Mode(int on);
// The idle function the sheets call before each wait (null: none).
void Set_CallSometimesFunc_to_PS(void (*fn)());
// The call-always function and its switch (called before each wait while
// switched on).
void Define_Call_Allways_Function(void (*fn)());
void Activate_Call_Allways_Function(int on);

// --- Buttons ----------------------------------------------------------------

// A push button with a text (style and flags recorded) or a picture face.
// Returns the control's handle, -1 without a sheet.
int Add_Single_Button_to_PS(int x, int y, int id, int activity, int style, const char* text,
                            int flags);
int Add_Single_Button_to_PS(int x, int y, int id, int activity, int style, const PS_Raster* face,
                            int flags);
// A check box bound to *value (0 off, else on) with its label right of the
// box; or a picture switch showing the face on or off. A click toggles the
// value (1 / 0).
int Add_Logical_Button_to_PS(int x, int y, int id, int activity, int* value, const char* text);
int Add_Logical_Button_to_PS(int x, int y, int id, int activity, int* value, const PS_Raster* on,
                             const PS_Raster* off);
// A radio button bound to *value; on when *value == own_value; a click sets
// *value = own_value (all buttons bound to the same variable follow).
int Add_Alternativ_Button_to_PS(int x, int y, int id, int activity, int* value, int own_value,
                                const char* text);
int Add_Alternativ_Button_to_PS(int x, int y, int id, int activity, int* value, int own_value,
                                const PS_Raster* face);
// A text attached to a control (its label): alignment 1 left of it, 2 right
// of it, 3 above it; drawn with the control, in its text colour (grey while
// the control is inactive).
void Add_Aligned_Connected_Text_to_Button_of_PS(int control, const char* text, int alignment);
// A help button ("?"): a click shows the help of the key; it never ends the
// edit.
int Add_Help_to_PS(int x, int y, const char* help_key);
// An invisible area: a press in it ends the edit with id.
int Add_Escape_Area_to_PS(int x1, int y1, int x2, int y2, int activity, int id);
// The escape area also ends the edit when the mouse moves into it.
void Set_Escape_Area_to_MouseMoveEvent(int control);
// Moves and resizes the escape area.
void Resize_Escape_Area_of_PS(int control, int x1, int y1, int x2, int y2);
// The button's comment (shown as its hint; also its label).
void Set_Comment_to_Button_PS(int control, const char* comment);
// Text and background colour of a text button; the text colour also draws
// a check box's or radio button's mark and attached label.
void Set_TextStyle_of_Button_PS(int control, int text_colour, int back_colour);
// Whether the button shows itself pressed while clicked (recorded).
void Change_Action_State_PS(int control, int state);
// Takes the pixels now under the button as its face (a picture drawn over
// it by the caller). The same for a radio button (recorded only).
void Snap_Colored_Layout_of_Single_Button(int control);
void Snap_Colored_Layout_of_Alternativ_Button(int control);
// Draws the button's frame anew.
void Reset_Button_Frame(int control);
// Puts the mouse cursor on the middle of the control.
void Move_Mouse_Cursor_to_Button_of_PS(int control);
// A special mouse area with a cursor shape (recorded); returns its handle.
int Create_SpecMouseLayout_Area_PS(int x1, int y1, int x2, int y2, int cursor);
void Free_SpecMouseLayout_Area_PS(int handle);

// --- Fields -----------------------------------------------------------------

// A number field bound to *value, shown with the printf format in a white
// box width characters wide.
int Add_Float_to_PS(int x, int y, int id, int activity, double* value, const char* format,
                    int width);
// Arrows beside the float field: each click adds or takes step, kept inside
// min .. max.
void Add_SingleStep_to_Float(int control, double step, double min, double max);
// A text field bound to the caller's buffer (max_length characters plus the
// terminator), visible_length characters wide.
int Add_Text_to_PS(int x, int y, int id, int activity, char* buffer, int visible_length,
                   int max_length);
// The text field takes up to max_length characters, scrolling beyond the
// visible ones (the buffer must hold them).
void Set_Text_Button_to_ScrollMode(int control, int max_length);
// A string list (drop-down) bound to *index: width characters wide, opening
// with up to rows entries at a time; capacity is the room expected (more
// are held when filled). style is recorded. A choice sets *index.
int Add_Stringlist_to_PS(int x, int y, int style, int id, int width, int rows, int capacity,
                         int* index);
// Appends an entry in the colour; returns the number of entries.
int Fill_Stringlist_of_PS(int control, int colour, const char* text);
// Keeps the first keep entries and sets the rows shown at a time (when > 0).
void Truncate_Stringlist_of_PS(int control, int keep, int rows);
// Sets the room for entries (recorded; the list grows as filled).
void Resize_Stringlist_of_PS(int control, int capacity);
// Arrows beside the list step the index by one.
void Add_SingleStep_to_Stringlist(int control);
// A picture list bound to *index: a choice among small pictures of up to
// width x height pixels; the box shows the current entry's picture and the
// list opens with the pictures' names (the scripted user selects by name).
int Add_Symbollist_to_PS(int x, int y, int id, int activity, int* index, int width, int height);
// Appends an entry showing the picture; returns the number of entries.
int Fill_Symbollist_of_PS(int control, const PS_Raster* picture);
// Draws the mask in the colour over the entry's picture (null: none).
void Add_Colored_Mask_to_Symbollist_of_PS(int control, int entry, const PS_Raster* mask, int colour);
// A slide control bound to *value: a thumb on a horizontal track width
// pixels wide and 20 high from (x, y), its left end standing for min and
// its right end for max. A press on the thumb drags it: the value follows
// the mouse in steps of step counted from min (any value for a step of 0)
// until the button is released. A press beside the thumb moves the value
// one step towards the press. Either way the value stays inside min .. max
// and is written through the pointer; then the edit ends with id (0: it
// goes on). A value outside the range shows the thumb at the end it passed
// and is kept until the user moves it. Returns the control's handle, -1
// without a sheet.
int Add_Slide_Control_to_PS(int x, int y, int width, int id, int activity, double* value,
                            double min, double max, double step);

// --- Tabs -------------------------------------------------------------------

// A register (tabbed page) over the rectangle; its tab row runs from y1 to
// tab_bottom. The caller draws the tab titles. Returns its handle.
int Add_Register_to_PS(int x1, int y1, int x2, int y2, int tab_bottom);
// A tab from x1 to x2 in the tab row; a click on it selects it, clears the
// page and ends the edit with id. Returns its handle.
int Add_Member_to_Register(int reg, int id, int x1, int x2);
// Selects the tab with this id (clears the page when it changes).
void Set_Selected_Register_Member(int reg, int id);

// --- Activity ---------------------------------------------------------------

// Sets the control's activity (1, -1, 0) and redraws it (a scrollable area
// set to 1 is redrawn through its draw callback).
void Change_Activity_PS(int control, int activity);
// The control's activity; 0 for an unknown handle.
int ActivState_of_Button_PS(int control);

// --- Drawing on the sheet ---------------------------------------------------

// A text of the sheet with its base line at y: font (canvas font code, 0
// the sheet font 4096), style 1 engraved (light copy one pixel lower
// right), otherwise plain in the sheet's text colour.
void Draw_Funny_Text_to_PS(int x, int y, const char* text, int font, int style);
// The same in a colour of its own (a colour code), kept with the text when
// the sheet draws it again.
void Draw_Funny_Colored_Text_to_PS(int x, int y, const char* text, int font, int style, int colour);
// Clears the rectangle of the top sheet: the sheet's texts based inside it
// go, the background is filled in and the shown controls inside are drawn
// again (a panel that changes its content).
void Clear_Area_of_PS(int x1, int y1, int x2, int y2);
// A grooved line (style 1) or a plain dark line.
void Draw_Funny_Line_to_PS(int x1, int y1, int x2, int y2, int style);
// A shaded area: style 1 raised and 2 sunken (filled with the button
// colour, 1-pixel edges), 3 raised and 4 sunken frames of 2 pixels (inside
// left alone). flag is recorded.
void Draw_Funny_Area_to_PS(int style, int x1, int y1, int x2, int y2, int flag);
// An empty box in the sheet look.
void Draw_Prop_Sheet_Box(int x1, int y1, int x2, int y2);
// The picture of a button carrying the face, as Add_Single_Button_to_PS
// draws it with its top left corner at (x, y); only drawn, it takes no
// input (a help text showing the button it talks about).
void Draw_Button_Picture_to_PS(int x, int y, const PS_Raster* face);

// --- Scrollable areas -------------------------------------------------------

// Draw callback: (unused, scroll x, scroll y, left, top, right, bottom of
// the visible rectangle on the screen, the caller's data).
typedef void (*PS_Area_Draw_Fct)(int unused, int scroll_x, int scroll_y, int left, int top,
                                 int right, int bottom, void* data);
// A scrollable area over the rectangle with a logical extent of extent_w x
// extent_h pixels, scroll steps step_x, step_y (wheel and slider arrows),
// drawn by draw with data; frame non-zero draws a sunken frame around it.
// The sheet calls draw whenever the area shows anew. Returns its handle.
int Add_Scrollable_Area_to_PS(int x1, int y1, int x2, int y2, int extent_w, int extent_h,
                              int step_x, int step_y, PS_Area_Draw_Fct draw, void* data, int frame);
// Sliders: a vertical slider right of the area, a horizontal one below it,
// each 17 pixels deep. gap and size are the desktop's (recorded); activity
// as for controls; flags recorded. Return the slider's handle.
int Add_VSlider_to_Scrollable_Area(int area, int gap, int size, int activity, int flags);
int Add_HSlider_to_Scrollable_Area(int area, int gap, int size, int activity, int flags);
// Slider speeds (recorded).
void Set_VSlider_Speed(int slider, double speed, double acceleration);
void Set_HSlider_Speed(int slider, double speed, double acceleration);
// Sets the scroll position (kept inside 0 .. extent - visible size); no
// redraw.
void Set_Scrollable_Area_PS(int area, int x, int y);
// The scroll position.
void Inquire_Scrollable_Area_PS(int area, int* x, int* y);
// Sets the logical extent (the scroll position is kept inside it).
void Resize_Origin_of_Scrollable_Area_PS(int area, int extent_w, int extent_h);
// Moves the area to the rectangle (screen) and redraws it; the margins are
// recorded.
void Reshape_Scrollable_Area_PS(int area, int x1, int y1, int x2, int y2, int m1, int m2, int m3,
                                int m4);
// Redraws the area through its callback (when it is shown).
void Refresh_Scrollable_Area_PS(int area);
// Frame around the area on (1) or off (0).
void Set_Scrollable_Area_PS_Frameflag(int area, int flag);

// --- Tables -----------------------------------------------------------------

// A table of rows with visible_rows rows of 14 pixels shown from y on;
// columns are placed by their own x. max_rows limits the rows (-1: no
// limit). A click on a cell edits it (a number or text in place, a text
// with a select menu through the menu); a click on the first free row
// starts a new row with the columns' defaults; the wheel scrolls. Tables
// never end the edit. Returns the table's handle.
int Add_Tabel_to_PS(int x, int y, int visible_rows, int max_rows);
// Columns; return the column number (0, 1, ... in the order added).
int Add_Doub_Column_to_Tabel(int table, int x, const char* format, int width, double default_value);
int Add_Text_Column_to_Tabel(int table, int x, int width);
// A text column's choice: the cell takes one of the n texts through a menu.
void Connect_SelectMenue_to_TabelColumn(int table, int column, const char* const* texts, int n);
// 1 when the text is one of the column's choices, else 0.
int Check_SelectMenue_Text(int table, int column, const char* text);
// The index of the row's text among the column's choices, -1 when none.
int SelectMenue_Text_Index(int table, int column, int row);
// The text of new rows in a text column.
void Set_Text_Column_Defaultstring(int table, int column, const char* text);
// Sets the first n cells of the column (the table grows to n rows when
// shorter).
void Fill_Doub_Column_of_Tabel(int table, int column, const double* values, int n);
void Fill_Text_Column_of_Tabel(int table, int column, const char* const* texts, int n);
// Copies the column's cells (at most max) out; returns the number of rows.
// Texts go into buffers of size bytes each (texts[i] points to one).
int Get_Doub_Column_of_Tabel(int table, int column, double* values, int max);
int Get_Text_Column_of_Tabel(int table, int column, char* const* texts, int size, int max);
// Sets every cell of the column to its default.
void ReSet_Doub_Column_of_Tabel(int table, int column);
// Number of rows; the first row shown.
int Inquire_Tabel_Length(int table);
int Inquire_Tabel_Scroll(int table);
// Draws the table anew with its current activity.
void Re_Check_Tabel(int table);
// Activity of the table and its columns (1 active, 0 inactive and hidden,
// -1 shown inactive).
void Set_Activity_of_Tabel(int table, int activity);
// What the table tells its polling function after scrolling and editing.
struct PS_Tabel_Poll {
  int table;
  int length;
  int scroll;
  int row;     // the row edited, -1 after scrolling
  int column;  // the column edited, -1 after scrolling
};
// Installs the function (null: none).
void Set_Tabel_Polling_InfoFunc(int table, void (*fn)(PS_Tabel_Poll* poll));
// Activity of one column (1 active, -1 shown inactive, 0 hidden); a click
// edits only an active column of an active table.
void Set_Tabel_Column_Activity(int table, int column, int activity);
// The text colour of the column while it is inactive (-1: the grey of
// inactive controls).
void Set_Column_Deactiv_Color(int table, int column, int colour);
// A cell of the column that the user changed ends the edit with the id
// (0: the table goes on, as before).
void Set_Tabel_Column_ReturnCode(int table, int column, int id);
// Removes every row.
void Destroy_Tabel_Contents(int table);
// Shows the table from that row on (kept inside the rows).
void Set_Tabel_Scroll(int table, int first_row);

// --- Looking at sheets (scripted user, error reports, tests) ----------------

enum PS_Kind {
  PS_BUTTON,
  PS_LOGICAL,
  PS_ALTERNATIV,
  PS_FLOAT,
  PS_TEXT,
  PS_STRINGLIST,
  PS_REGISTER,
  PS_MEMBER,
  PS_ESCAPE,
  PS_HELP,
  PS_AREA,
  PS_VSLIDER,
  PS_HSLIDER,
  PS_TABEL,
  PS_CLOSEBOX,
  PS_SLIDE
};

// A control as the user sees it.
struct PS_Control_Info {
  int handle = 0;
  int id = 0;
  PS_Kind kind = PS_BUTTON;
  const char* kind_name = "";      // "button", "check", "float", ...
  std::string label;               // own label: text, comment, connected text or face name
  std::vector<std::string> names;  // every own label (text, comment, connected text, face)
  int activity = 0;
  std::string value;  // as shown: number (also a slide control's), text, entry,
                      // "on"/"off", tab "selected"
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int sheet = 0;
  std::vector<std::string> entries;  // lists: the entries
  int index = -1;                    // lists: the current entry
  int click_x = 0, click_y = 0;      // where a click uses the control (a slide
                                     // control's thumb)
};

// The top sheet's handle; 0 when no sheet is open.
int PS_Top_Sheet();
// Number of open sheets.
int PS_Sheet_Count();
// True while the sheet is open.
bool PS_Sheet_Alive(int sheet);
// Title of the sheet ("" for an unknown one).
std::string PS_Sheet_Title(int sheet);
// The sheet's rectangle; false for an unknown sheet.
bool PS_Sheet_Rect(int sheet, int* x1, int* y1, int* x2, int* y2);
// The sheet's controls in the order added (hidden ones included).
std::vector<PS_Control_Info> PS_Sheet_Controls(int sheet);
// One control by handle; false when unknown.
bool PS_Control(int control, PS_Control_Info* info);
// Where the middle of the slide control's thumb stands for value (kept
// inside the control's range) on the screen; false for another control.
bool PS_Slide_Control_Point(int control, double value, int* x, int* y);
// Draws every open sheet anew, bottom to top (after the screen was resized
// or cleared): frame, title, the sheet's texts and its controls; scrollable
// areas through their callbacks. What callers drew directly is not kept.
void PS_Redraw_All_Sheets();
