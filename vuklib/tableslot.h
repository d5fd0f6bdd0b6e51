// Table-editor slots: many dialog pages edit a list of like records (soil
// layers, load positions, sections) as a table of rows in a view area. A
// slot, one of a fixed pool of 55, binds such a table to its area and holds
// the rows as a doubly linked list of records whose layout only the caller
// knows (the slot knows their byte size). The caller draws the cells of a row
// in its row callback; the slot draws the row bands, the row numbers, the
// buttons "Zeile löschen" and "Zeile duplizieren" of each row, the button
// "neue Zeile anfügen" below the last row and column markers that open the
// column menu ("Spalte sortieren": "aufsteigend"/"absteigend", "Spalte
// belegen"). Its event handler carries out the row operations clicked and
// moves the editing to the cell above or below with the cursor keys.
//
// Row records are owned by the slot: records passed in are copied, records
// handed out die with their row. Every operation with a slot index does
// nothing (returning 0 or NULL) for an index outside 0..54 or a free slot.
//
// Calling order: create, options, maximum rows, template row, rows; on every
// paint Table_Slot_Draw after the page's own items; on every sheet event of
// the area Table_Slot_Handle_Event first and, when it returns 0,
// View_Area_Edit; repaint after a 2; Table_Slot_Free_Area when the area goes.
//
// For the scripted user each paint registers the cells of the rows as
// "<column title> <row>" (the title being the area's text just above the
// table over the cell; "Zeile <row> Feld <k>" without one), the row buttons
// as "Zeile löschen <row>" and "Zeile duplizieren <row>", and the column
// markers as "Spalte <n>" in the order they were added.
//
//   Table_Slot_Create, _Free, _Free_Area        the pool
//   Table_Slot_Set_Option, _Set_Max_Rows, _Set_Template_Row, _Add_Column,
//   Table_Slot_Move                             set-up
//   Table_Slot_Append_Row, _Clear_Rows, _Row_Count, _First_Row, _Next_Row,
//   Table_Slot_Row_Index                        rows
//   Table_Slot_Draw, Table_Slot_Handle_Event    paint and events
//   Table_Column_Sort_Ascending, _Sort_Descending, _Fill_Dialog   column menu
//   Table_Slot_Record                           a slot's record
#pragma once

#include <cstdint>

// Slots in the pool.
inline constexpr int kTableSlots = 55;
// The longest format text of a column marker.
inline constexpr int kTableFormatMax = 35;
// Options of Table_Slot_Set_Option.
inline constexpr int kTableDeleteButtons = 1;
inline constexpr int kTableDuplicateButtons = 2;
inline constexpr int kTableAppendButton = 3;
inline constexpr int kTableRowNumbers = 4;
// Flags of Table_Slot_Add_Column.
inline constexpr int kTableColumnSortable = 1;
inline constexpr int kTableColumnFillable = 2;
// Mode of the row callback: draw the row's cells.
inline constexpr int kTableRowDraw = 1;
// Results of Table_Slot_Handle_Event.
inline constexpr int kTableEventNotMine = 0;
inline constexpr int kTableEventHandled = 1;
inline constexpr int kTableEventRowsChanged = 2;

// One row: the record (row size bytes, owned by the slot) in the list.
struct Table_Row {
  void* record = nullptr;
  Table_Row* previous = nullptr;
  Table_Row* next = nullptr;
};

// A column marker: opens the column menu for the double at the offset of
// every row record.
struct Table_Column {
  char format[kTableFormatMax + 1] = "%14.8f";  // the fill dialog's number format
  int32_t x = 0, y = 0;                         // marker centre in the area
  int32_t kept = 0;                             // the caller's
  int32_t offset = 0;                           // byte offset of the double in the row record
  int32_t sortable = 0;
  int32_t fillable = 0;
  Table_Column* next = nullptr;
};

// Draws the cells of a row (mode kTableRowDraw) into the area with the row's
// top-left corner at (x, y); the record is the row's.
typedef int (*Table_Row_Fn)(int mode, int area, int x, int y, void* record);

// An option of the slot: on, and the offsets from the table's left edge and
// the row's top.
struct Table_Slot_Option {
  int32_t on = 0;
  int32_t dx = 0, dy = 0;
};

// One slot of the pool. The view-area buttons write 32-bit numbers, so a
// clicked row or marker is held by its 1-based number and looked up among the
// rows and markers that exist when the click is handled.
struct Table_Slot {
  int32_t in_use = 0;
  int32_t area = -1;
  int32_t row_count = 0;
  int32_t row_size = 0;
  int32_t top = 0, left = 0, right = 0;
  int32_t row_height = 0;
  int32_t append_requested = 0;         // the append button writes 1
  int32_t max_rows = 0;                 // 0: no limit
  Table_Slot_Option delete_buttons;     // option 1
  Table_Slot_Option duplicate_buttons;  // option 2
  Table_Slot_Option append_button;      // option 3, below the last row
  Table_Slot_Option row_numbers;        // option 4, "%d:" right-aligned
  int32_t row_to_delete = 0;            // 1-based, written by a delete button; 0 none
  int32_t row_to_duplicate = 0;         // the same for a duplicate button
  Table_Row_Fn row_callback = nullptr;
  Table_Column* first_column = nullptr;
  Table_Column* last_column = nullptr;
  int32_t clicked_column = 0;  // 1-based, written by a marker; 0 none
  Table_Row* template_row = nullptr;
  Table_Row* first_row = nullptr;
  Table_Row* last_row = nullptr;
  Table_Row* cursor = nullptr;  // of First_Row / Next_Row
};

// --- The pool ------------------------------------------------------------------

// Takes the first free slot for a table on the area: rows start at top, span
// left..right, row_height pixels each, records of row_size bytes, cells drawn
// by the callback. No rows, options, markers or template. Returns the slot,
// -1 when all 55 are taken (or row_size is not positive).
int Table_Slot_Create(int area, int top, int left, int right, int row_height, int row_size,
                      Table_Row_Fn row_callback);
// Frees rows, template and markers and makes the slot free. Returns 0.
int Table_Slot_Free(int slot);
// Table_Slot_Free for every slot in use on the area.
void Table_Slot_Free_Area(int area);

// --- Set-up ----------------------------------------------------------------------

// Switches option 1 (delete buttons), 2 (duplicate buttons), 3 (append
// button) or 4 (row numbers) on at the offsets; other numbers change nothing.
void Table_Slot_Set_Option(int slot, int option, int dx, int dy);
// The most rows (0: no limit); at it the duplicate and append buttons are
// withheld.
void Table_Slot_Set_Max_Rows(int slot, int n);
// Copies the record into the template row that the append button appends.
// Returns the template's record; NULL when memory runs out.
void* Table_Slot_Set_Template_Row(int slot, const void* record);
// Appends a column marker at (x, y): flags kTableColumnSortable and
// kTableColumnFillable, the fill format (NULL: "%14.8f"; cut to 35
// characters) and the byte offset of the column's double in the records.
// An offset that leaves no room for a double in the record adds nothing.
void Table_Slot_Add_Column(int slot, int x, int y, int kept, int flags, const char* format,
                           int offset);
// Moves the table to top and left: right and the markers move with left, the
// markers also with top.
void Table_Slot_Move(int slot, int top, int left);

// --- Rows ------------------------------------------------------------------------

// Appends a row with a copy of the record (zeros for NULL). Returns the copy;
// NULL when memory runs out.
void* Table_Slot_Append_Row(int slot, const void* record);
// Frees all rows; the template stays.
void Table_Slot_Clear_Rows(int slot);
// Number of rows.
int Table_Slot_Row_Count(int slot);
// The first row's record, setting the cursor there; NULL without rows.
void* Table_Slot_First_Row(int slot);
// The record of the row after the cursor, moving the cursor; NULL at the end.
void* Table_Slot_Next_Row(int slot);
// 1-based position of the row holding this record; 0 when none does.
int Table_Slot_Row_Index(int slot, const void* record);

// --- Paint and events ------------------------------------------------------------

// Adds the table's items to its area: row bands, the cells (row callback),
// the row buttons and numbers, the append band and button, the markers.
void Table_Slot_Draw(int slot);
// Handles the sheet event over the table: kTableEventNotMine (0) when it is
// not for this table, kTableEventHandled (1) when handled with the rows
// unchanged, kTableEventRowsChanged (2) when a row was deleted, duplicated
// or appended (the caller repaints).
int Table_Slot_Handle_Event(int slot);

// --- The column menu's actions (act on the slot and marker of the click) -------

// Sorts the rows by the column's double, smallest or largest first; the rows
// keep their place in the list, their records move.
void Table_Column_Sort_Ascending();
void Table_Column_Sort_Descending();
// The sheet "Tabellenspalte belegen": fills the column with start +
// k x increment over the whole column or a range of rows.
void Table_Column_Fill_Dialog();

// The slot's record; NULL for an index outside 0..54 or a free slot.
Table_Slot* Table_Slot_Record(int slot);

namespace tableslot_internal {

// What the fill dialog applies: range 1 the whole column, 2 rows first..last
// (1-based; from row 1 when first is 1 or less, up to the end when last is
// beyond it). Writes start + k x increment into the rows that exist.
void Fill_Column(Table_Slot& slot, const Table_Column& column, int range, int first, int last,
                 double start, double increment);
// Sorts by the column (ascending when up is true). Returns 0 when memory ran
// out (nothing moved), else 1.
int Sort_Column(Table_Slot& slot, const Table_Column& column, bool up);

}  // namespace tableslot_internal
