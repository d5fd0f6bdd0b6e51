// Scrollable view areas: rectangular, scrollable drawing surfaces inside the
// property sheet being built. A dialog whose content is more than the sheet's
// own controls draws it as a display list (viewarea_items.h) in a view area
// and lets the user work in it (viewarea_events.h). The areas live in one
// process-wide table of 20 slots; an area is named by its slot number 0..19
// everywhere. Every operation on an area takes the slot first and does
// nothing for a slot outside 0..19 or a free one (read-outs then leave their
// outputs alone).
//
//   Add_Scrollable_View_Area       creates an area in the first free slot
//   View_Area_Reserve, View_Area_Define_Reserved   slot first, sheet area later
//   View_Area_Set_Colour, View_Area_Get_Colour     background
//   View_Area_Set_Frame, View_Area_Set_Activity
//   View_Area_Set_Key_Return, View_Area_Set_Right_Click_Return,
//   View_Area_Set_Stop_Flag, View_Area_Set_Hover_Region   mouse tracking
//   View_Area_Set_Break/Ok/Help_Key_Result         sheet short-key results
//   View_Area_Refresh                              extent and scroll to the sheet
//   View_Area_Clear, View_Area_Delete, View_Area_Delete_All
//   View_Area_Reshape                              moves and resizes
//   View_Area_Scroll_To, View_Area_Get_Scroll_Fraction, View_Area_Scroll_By,
//   View_Area_Inquire, View_Area_Save_Scroll, View_Area_Scroll_Into_View
//   View_Area_Get_Origin, View_Area_Get_Size, View_Area_Get_Extent
//   Enable_Mouse_Wheel                             once at start
//   View_Area_Record, View_Area_Short_Keys, View_Area_Update_Sliders
//                                                  for the toolkit's own files
#pragma once

#include <cstdint>

struct View_Area_Item;

// Number of slots; the 21st concurrent area is refused.
inline constexpr int kViewAreaSlots = 20;
// Handle of a slot taken by View_Area_Reserve and not yet defined.
inline constexpr int kViewAreaReserved = 9999;
// Width of a slider: the visible rectangle loses it on the slider's side.
inline constexpr int kViewAreaSliderWidth = 17;

// One slot of the table.
struct View_Area {
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // visible rectangle, sheet coordinates
  int32_t background = 0;                  // colour index
  int32_t frame = 0;                       // non-zero: sheet frame around it
  int32_t extent_width = 0, extent_height = 0;  // content size in pixels
  int32_t scroll_x = 0, scroll_y = 0;      // content point at the top-left corner
  int32_t handle = -1;                     // -1 free, 9999 reserved, else the sheet's
  int32_t vslider = 0, hslider = 0;        // slider handles, 0 when absent
  int32_t active = 0;                      // 1: drawn and redrawn by the toolkit
  int32_t return_on_key = 0;               // tracking returns on any key
  int32_t return_on_right = 0;             // tracking returns on the right button
  int32_t* stop_flag = nullptr;            // tracking returns once *stop_flag != 0
  int32_t hover_flag = 0;                  // track the hover region, not the area
  int32_t hover_x1 = 0, hover_y1 = 0, hover_x2 = 0, hover_y2 = 0;  // content coords
  int32_t break_value = 0;
  int32_t* break_target = nullptr;
  int32_t ok_value = 0;
  int32_t* ok_target = nullptr;
  int32_t help_value = 0;
  int32_t* help_target = nullptr;
  View_Area_Item* first_item = nullptr;    // the display list in insertion order
  View_Area_Item* last_item = nullptr;
};

// The sheet short keys read once from the desktop's user strings; non-zero
// means in use (break Esc, ok Enter, help F1; jump has no key of its own).
struct View_Area_Short_Keys {
  int32_t break_key = 0;
  int32_t ok_key = 0;
  int32_t help_key = 0;
  int32_t jump_key = 0;
};

// --- Creating and removing ---------------------------------------------------

// Creates an area in the first free slot with the rectangle in sheet
// coordinates; a vertical slider takes 17 px off the right, a horizontal one
// off the bottom. Returns the slot, or -1 (and the line "maximale Anzahl
// Scrollable_View_Areas erreicht" on standard output) when all 20 are in use.
int Add_Scrollable_View_Area(int x1, int y1, int x2, int y2, int hslider, int vslider);
// Takes the first free slot without a sheet area (inactive). Returns the
// slot, or -1 with the same message.
int View_Area_Reserve();
// Creates the sheet area of a reserved slot as Add_Scrollable_View_Area
// would; nothing unless the slot is reserved.
void View_Area_Define_Reserved(int slot, int x1, int y1, int x2, int y2, int hslider, int vslider);
// Keeps the user's scroll position (when active) and frees the display list;
// the extent goes back to 0 x 0 and the slot stays in use.
void View_Area_Clear(int slot);
// As View_Area_Clear, then frees the slot.
void View_Area_Delete(int slot);
// Clears every slot in use and marks all 20 free.
void View_Area_Delete_All();

// --- Settings ----------------------------------------------------------------

// Sets the background colour index.
void View_Area_Set_Colour(int slot, int colour);
// The background colour index; -1 for an invalid or free slot.
int View_Area_Get_Colour(int slot);
// Stores the frame flag and hands it to the sheet.
void View_Area_Set_Frame(int slot, int flag);
// Makes the area active (1) or inactive (0); when it changes, its sliders
// and the sheet area are switched with it.
void View_Area_Set_Activity(int slot, int active);
// The mouse tracking returns on any key / on the right button when set.
void View_Area_Set_Key_Return(int slot, int flag);
void View_Area_Set_Right_Click_Return(int slot, int flag);
// The mouse tracking returns as soon as *flag is non-zero (NULL: never).
void View_Area_Set_Stop_Flag(int slot, int32_t* flag);
// Tracks the mouse over this content rectangle instead of the whole area.
void View_Area_Set_Hover_Region(int slot, int x1, int y1, int x2, int y2);
// What the break (Esc), ok (Enter) and help (F1) short keys write, and where.
void View_Area_Set_Break_Key_Result(int slot, int value, int32_t* target);
void View_Area_Set_Ok_Key_Result(int slot, int value, int32_t* target);
void View_Area_Set_Help_Key_Result(int slot, int value, int32_t* target);

// --- Extent and scrolling ---------------------------------------------------

// Hands extent and scroll position to the sheet, takes back the position the
// sheet accepted, switches the sliders and makes the sheet redraw the area;
// registers the area's controls for the scripted user. Returns 1; 0 for an
// invalid slot or one reserved and not yet defined.
int View_Area_Refresh(int slot);
// Moves and resizes the area to the rectangle in screen coordinates.
void View_Area_Reshape(int slot, int x1, int y1, int x2, int y2);
// Sets the stored scroll position to fractions of the scrollable range (a
// negative fraction leaves that axis; only axes with a slider move). No redraw.
void View_Area_Scroll_To(int slot, double fx, double fy);
// The stored scroll position as fractions of the range (0 without a slider
// or range).
void View_Area_Get_Scroll_Fraction(int slot, double* fx, double* fy);
// Moves the stored scroll position by the deltas, within the range; the
// deltas come back as really applied. No redraw.
void View_Area_Scroll_By(int slot, int32_t* dx, int32_t* dy);
// The sheet's current scroll position.
void View_Area_Inquire(int slot, int32_t* x, int32_t* y);
// Copies the sheet's current scroll position into the slot.
void View_Area_Save_Scroll(int slot);
// Scrolls in ten steps of 30 ms so that the content rectangle is visible;
// nothing when it already is.
void View_Area_Scroll_Into_View(int slot, int x1, int y1, int x2, int y2);

// --- Geometry read-outs --------------------------------------------------------

// Screen position of the top-left corner.
void View_Area_Get_Origin(int slot, int32_t* x, int32_t* y);
// Visible width and height.
void View_Area_Get_Size(int slot, int32_t* width, int32_t* height);
// Content extent.
void View_Area_Get_Extent(int slot, int32_t* width, int32_t* height);

// Hands the program's standard I/O table to the desktop library and switches
// the mouse wheel on; the start routine calls it once.
void Enable_Mouse_Wheel();

// --- For the toolkit's own files ----------------------------------------------

// The slot's record; NULL for a slot outside 0..19 or a free one.
View_Area* View_Area_Record(int slot);
// The slot number of a record of the table; -1 for any other pointer.
int View_Area_Slot_Of(const View_Area* area);
// The sheet short keys (all 0 until the first area was created).
const View_Area_Short_Keys& View_Area_Short_Keys_In_Use();
// 1 when any of the four short keys is in use.
int View_Area_Any_Short_Key();
// Applies the slider rule: a slider is active (1) when the content is larger
// than the visible size on its axis, else shown inactive (-1).
void View_Area_Update_Sliders(const View_Area& area);
