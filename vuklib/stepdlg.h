// The stack of open step dialogs and what each carries. A step dialog's page
// may open a further step dialog, so the runners (wizard.h) push a level
// when they start and pop it when they end; the innermost level is the one
// the page operations act on.
//
// Number fields shown in another unit than the record's are registered with
// the innermost level as scaled fields (the record holds value × factor
// while the dialog is open), integers edited through a double as integer
// fields, and density fields as clamped fields. Before a dialog may end
// confirmed, its level check divides the scaled values back, rounds the
// integers and asks the pages' checks; the next paint registers (and scales)
// again, so a refused check shows display units once more.
//
// The hover service shows hint boxes and highlights text buttons while the
// mouse rests over them; it runs as the sheet's call-always function while
// any step dialog has a view area in the hover table.
//
//   Step_Dialog_Push, Step_Dialog_Pop, Step_Dialog_Depth, Step_Dialog_Level_At,
//   Step_Dialog_Innermost                       the stack
//   Step_Dialog_Register_Scaled, _Integer, _Clamped, Step_Dialog_Find_Integer
//                                               registering fields
//   Step_Dialog_Level_Check, Step_Dialog_Commit_Level, Step_Dialog_End_Level,
//   Step_Dialog_Set_Integer_Removal             converting back
//   Clamp_Field_Callback, Form_Density_Field    the density field
//   Hover_Register_Area, Hover_Unregister_Area, Hover_Activate,
//   Hover_Installed, Hover_Area_Of, Hover_Area_At   hover areas
//   Hover_Add_Button, Hover_Add_Hint, Hover_Buttons, Hover_Hints   records
//   Hover_Service, Hover_Polygon_Callback, Hover_Set_Polygon
#pragma once

#include <string>
#include <vector>

struct Wizard_Descriptor;
struct Wizard_Page;

// Capacities: nested dialogs, registered fields of all open dialogs
// together (per table), hover areas, hover buttons and hints of a form.
inline constexpr int kStepDialogLevels = 10;
inline constexpr int kStepDialogFields = 99;
inline constexpr int kHoverAreas = 20;
inline constexpr int kHoverButtons = 100;
inline constexpr int kHoverHints = 100;
inline constexpr int kHoverHintLines = 5;
inline constexpr int kHoverHintLineLength = 99;

// A number field shown as value × factor.
struct Scaled_Field {
  double* value = nullptr;
  double factor = 1.0;
};
// An int edited through a double copy.
struct Integer_Field {
  int* value = nullptr;
  double copy = 0.0;
};
// A number field kept inside minimum .. maximum.
struct Clamped_Field {
  double* value = nullptr;
  double minimum = 0.0;
  double maximum = 0.0;
};

// One open step dialog. The runner fills the per-page arrays.
struct Step_Dialog_Level {
  Wizard_Descriptor* descriptor = nullptr;  // none for the older runner
  Wizard_Page* pages = nullptr;
  int page_count = 0;
  int current_page = 0;
  std::vector<int> table_slots;   // per page, -1 without table
  std::vector<int> table_shown;   // per page: draw the table after paint
  std::vector<int> areas;         // per page view area, -1 without
  std::vector<int> escape_areas;  // per page escape-area handle, -1 without
  std::vector<int> members;       // per page register member handle, -1 without
  int register_handle = -1;       // -1: no register
  int scaled_count = 0;           // this level's entries at the tables' ends
  int integer_count = 0;
  int clamped_count = 0;
  int sheet_x = 0, sheet_y = 0;  // the sheet's top-left corner with displacement
  int confirm_request = 0;
  int cancel_request = 0;
  int repaint_request = 0;
};

// A view area of an open step dialog that takes part in hovering.
struct Hover_Area {
  int escape_id = -1;  // escape-area control of the sheet
  int area = -1;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int* displacement_x = nullptr;
  int* displacement_y = nullptr;
};

// A text button of the current form that lights up under the mouse.
struct Hover_Button {
  int escape_id = -1;
  std::string picture;                 // normal picture ("" none)
  std::string hover_picture;           // shown under the mouse ("" none)
  int x1 = 0, x2 = 0, y1 = 0, y2 = 0;  // form coordinates
  int transparent = 0;                 // colour index
  std::string text;
  int font = 0;
  int text_x = 0, text_y = 0;
  int text_colour = 0;
  // A caption of several lines ("\n"): each centred between x1 and x2, the
  // first at text_y, the next line_step px lower (0: one line at text_x).
  int line_step = 0;
};

// A hint box of the current form shown while the mouse rests on a control.
struct Hover_Hint {
  int escape_id = -1;
  int x1 = 0, x2 = 0, y1 = 0, y2 = 0;  // the control, form coordinates
  int line_count = 0;
  char lines[kHoverHintLines][kHoverHintLineLength + 1] = {};
  int width = 0;
  int height = 0;     // 12 × lines + 6
  int placement = 0;  // non-zero: below the control, else above
  int alignment = 0;  // 3: the box ends at the control's centre
};

// --- The stack ---------------------------------------------------------------

// Pushes a level for the runner; returns its index, or -1 when 10 are open
// (the runner then does not start).
int Step_Dialog_Push(Wizard_Descriptor* descriptor, Wizard_Page* pages, int page_count);
// Pops the innermost level, dropping field entries it still holds (without
// converting them; Step_Dialog_End_Level does that first).
void Step_Dialog_Pop();
// Number of open step dialogs.
int Step_Dialog_Depth();
// The level's record; null outside 0 .. depth - 1.
Step_Dialog_Level* Step_Dialog_Level_At(int level);
// The innermost level; null when none is open.
Step_Dialog_Level* Step_Dialog_Innermost();

// --- Registered fields (all on the innermost level) ------------------------

// Registers the double as scaled by factor unless the innermost level holds
// it already, multiplying it. 1 when registered now, 0 when held already,
// -1 when not registered (no dialog open, or the table is full).
int Step_Dialog_Register_Scaled(double* value, double factor);
// The copy of the int on the innermost level, registered now with the int's
// value when absent; null when no dialog is open or the table is full.
double* Step_Dialog_Register_Integer(int* value);
// The entry of the int on any open level (innermost first); null when none.
Integer_Field* Step_Dialog_Find_Integer(const int* value);
// Registers the double as clamped unless the innermost level holds it.
// 1 registered now, 0 held already, -1 not registered.
int Step_Dialog_Register_Clamped(double* value, double minimum, double maximum);
// The level's entries of a table, for tests and the runners.
std::vector<Scaled_Field> Step_Dialog_Scaled_Fields(int level);
std::vector<Integer_Field> Step_Dialog_Integer_Fields(int level);
std::vector<Clamped_Field> Step_Dialog_Clamped_Fields(int level);

// --- Converting back ------------------------------------------------------------

// Divides the level's scaled fields back and drops them, rounds its
// integer fields half away from zero (dropping them while the removal
// switch is on), then asks each page's check in order. 0: the dialog may
// end; else the first refusal.
int Step_Dialog_Level_Check(int level);
// Steps 1 and 2 of the level check only (no page checks).
void Step_Dialog_Commit_Level(int level);
// What a runner does as its dialog ends: commits the level's fields as the
// level check does and drops its clamped fields.
void Step_Dialog_End_Level(int level);
// The removal switch of integer fields (on, except while all levels are
// committed together); returns the previous setting.
int Step_Dialog_Set_Integer_Removal(int on);

// --- Density fields -------------------------------------------------------------

// Change callback of a clamped field: puts a value of the innermost level's
// clamped field back into its range.
void Clamp_Field_Callback(double* value);
// A density field "%8.1f" at (x + 7, y) kept within 500 .. 2200 (kg/m³).
// Returns 79 (also without a form, when nothing is added).
int Form_Density_Field(int x, int y, double* value, int* active);

// --- Hover areas ------------------------------------------------------------------

// Appends an area while fewer than 20 are held; the first one installs
// Hover_Service as the call-always function. Returns 1 when entered.
int Hover_Register_Area(int escape_id, int area, int x1, int y1, int x2, int y2,
                        int* displacement_x, int* displacement_y);
// Drops the last area; with none left the service is switched off and
// uninstalled.
void Hover_Unregister_Area();
// Switches the installed service on (flag and installed) or off.
void Hover_Activate(int flag);
// 1 while the service is installed.
int Hover_Installed();
// The last entry naming the view area; null when none does.
const Hover_Area* Hover_Area_Of(int area);
// The entry at a position of the table; null outside it.
const Hover_Area* Hover_Area_At(int index);
// Number of hover areas held.
int Hover_Area_Count();

// --- Hover records of the current form -----------------------------------------

// Appends a record while fewer than 100 are held; returns the new count
// (the old one when full). Form_Begin empties both lists.
int Hover_Add_Button(const Hover_Button& button);
int Hover_Add_Hint(const Hover_Hint& hint);
const std::vector<Hover_Button>& Hover_Buttons();
const std::vector<Hover_Hint>& Hover_Hints();
// Takes a shown hint box and a highlighted button away (the screen under
// them is put back) and empties both lists.
void Hover_Clear_Records();

// --- The service --------------------------------------------------------------

// The sheet's call-always function: shows or takes away the hint box of
// the control under the mouse and highlights the hover button under it.
void Hover_Service();
// Stores the polygon (form pixels) that Hover_Polygon_Callback fills; the
// latest call replaces it.
void Hover_Set_Polygon(int n, const int* xs, const int* ys);
// Stores the polygon as Hover_Set_Polygon does and also keeps a copy of its
// own for one item; pass the result as the item's data so that every item
// fills its own polygon.
void* Hover_Keep_Polygon(int n, const int* xs, const int* ys);
// Draw callback of a filled-polygon item: fills the item's kept polygon (or,
// without one, the stored polygon) moved by (x1, y1) in the form's
// background, then a line (x1, y1)-(x2, y2).
void Hover_Polygon_Callback(int x1, int y1, int x2, int y2, void* data);
