// Tables of the output list: one call writes a whole result table.
//
// The caller describes each column by an Oli_Table_Column that points at the
// column's values; OliTabelle works out the widths, the title, heading and
// unit lines, which rows to print (all, or only the rows that matter for a
// long series: ends, turning points, sign changes, extremes), which cells to
// mark (╬u) and emphasise (╬b), an optional sum row and footnote marks, and
// writes one #SHOWTABLE block. Every result list of the program (pile, soil,
// earth pressure, loads) prints its tables so.
//
// Number cells hold doubles; the fillers print a text instead of a number:
//   -1e100 "-∞  "   +1e100 " ∞  "   2e100 "n.e. "   3e100 "auto"
//   -2e100 "---"    -3e100 four blanks
// (∞ is the byte 0xEC of the output-list font.)
//
//   Oli_Alloc_Table_Columns          (re)sizes a column array with defaults
//   OliTabelle                       writes a table
//   OliTabelle_Selected              the same with a row-selection record
//   Oli_Init_Row_Selection, Oli_Free_Row_Selection
//   Oli_Set_Long_Table_Rows          row count from which tables get flag 640
//   Oli_Column_Is_Numeric            1 for a number column
//   Oli_Visible_Length               visible width of a text in a table
//   Oli_Add_Table_Note, Oli_Table_Note_Count, Oli_Clear_Table_Notes
//   Oli_Print_Record_Table           a transposed table of records
#pragma once

#include <cstdio>

// Flags of OliTabelle.
inline constexpr unsigned kOliTabNoUnitLine = 0x001;
inline constexpr unsigned kOliTabSkipZeroRows = 0x002;
inline constexpr unsigned kOliTabNoMoves = 0x004;
inline constexpr unsigned kOliTabWideColumnLine = 0x008;
inline constexpr unsigned kOliTabSelectCourse = 0x010;
inline constexpr unsigned kOliTabFitNumbers = 0x020;
inline constexpr unsigned kOliTabLongTable = 0x040;
inline constexpr unsigned kOliTabKeepWidths = 0x080;
inline constexpr unsigned kOliTabSelectExtremes = 0x100;
inline constexpr unsigned kOliTabReverse = 0x200;
inline constexpr unsigned kOliTabShortTable = 0x400;

// Filler values of number cells.
inline constexpr double kOliMinusInfinity = -1e100;
inline constexpr double kOliInfinity = 1e100;
inline constexpr double kOliNotApplicable = 2e100;
inline constexpr double kOliAuto = 3e100;
inline constexpr double kOliDashes = -2e100;
inline constexpr double kOliBlank = -3e100;

// One bar-group cell ("GEW" column): a number of bars of one diameter,
// possibly in bundles. count 0 prints nothing, a negative count "---".
struct Oli_Bar_Group {
  int count = 0;
  int diameter_index = 3;  // into 6, 8, 10, 12, 14, 16, 20, 25, 28, 32 mm
  int bundle = 1;          // bars per bundle
};

// One column of OliTabelle.
struct Oli_Table_Column {
  // Group title over the column; "=" continues the title on the left.
  char title[100] = "";
  // Heading; a leading '-' aligns it left, '+' right (the sign is not shown).
  char heading[75] = "Nr";
  // "TXT..." text, "CHAR" characters, "GEW..." bar groups, "ZZ" running row
  // numbers; anything else is a number column and the text its unit line.
  // After "TXT" and "GEW" the text from the fifth character on is the unit.
  char kind[45] = "ZZ";
  int width = 4;
  // Number columns: decimals; text columns: length of one text row; "ZZ":
  // the first row number (1 when not positive).
  int decimals = 0;
  // doubles, rows of characters, characters or Oli_Bar_Group records.
  const void* data = nullptr;
  // When positive, the values lie this many bytes apart.
  int stride = -1;
  double factor = 1.0;
  // Extreme specs: 0 none, -1 smallest, -2 smallest absolute, 2 largest
  // absolute, 3 smallest and largest absolute, any other largest value.
  int mark_spec = 0;
  int emphasis_spec = 0;
  // Per row: not 0 emphasises the row's cell.
  const int* emphasised_rows = nullptr;
  // Not 0: the column is summed in a sum row.
  int sum = 0;
  // Per output row: footnote key of the cell (Oli_Add_Table_Note).
  const int* note_keys = nullptr;
};

// Rows and lines of OliTabelle_Selected.
struct Oli_Row_Selection {
  unsigned flags = 0;
  int* row_filter = nullptr;         // per row, 1 after initialisation
  const int* thick_rows = nullptr;   // per data row: a rule under it
  const int* thin_rows = nullptr;    // per output row: a thin rule under it
  int key_column = -1;               // number column whose changes matter
};

// Resizes *columns to n records, all with the defaults, and records n as the
// count OliTabelle accepts. Out of memory ends the program (Tool_Realloc).
void Oli_Alloc_Table_Columns(int n, Oli_Table_Column** columns);

// Writes the table of ncols columns and nrows rows. row_filter (0 leaves a
// row out) and thick_rows (a rule under the row) are per data row or NULL;
// caption_counts (three numbers) and caption_lines go together; after_lines
// are n_after lines under the table. Returns 0 (also when the table switch
// or the counts let nothing be written); -1 when ncols exceeds the columns
// allocated (the message "Fehler in Funktion 'OliTabelle': zu wenig Spalten
// allociert! -> Programmabbruch" is shown and nothing is written), and -1
// when the stream reports a write error.
int OliTabelle(FILE* file, int ncols, int nrows, const Oli_Table_Column* columns,
               const int* row_filter, const int* thick_rows, int extreme_mode, unsigned flags,
               const int* caption_counts, const char* const* caption_lines, int n_after,
               const char* const* after_lines);

// OliTabelle with the record's flags, rows and lines (NULL: all rows, flags
// 0), extreme mode 0 and no captions. OliTabelle's result.
int OliTabelle_Selected(FILE* file, int nrows, int ncols, const Oli_Table_Column* columns,
                        const Oli_Row_Selection* selection);
// Flags 0, all nrows rows, no lines, no key column.
void Oli_Init_Row_Selection(Oli_Row_Selection* selection, int nrows);
// Frees the row filter and clears the record.
void Oli_Free_Row_Selection(Oli_Row_Selection* selection);

// Tables with at least n rows get OLI_setFlags 640 (100 at start).
void Oli_Set_Long_Table_Rows(int n);

// 1 for a number column, else 0 (also for NULL).
int Oli_Column_Is_Numeric(const Oli_Table_Column* column);
// MT_String_Length of text less trunc(0.2 n) for the n characters raised
// (╬/) or lowered (╬\), which the font draws smaller.
int Oli_Visible_Length(const char* text);

// Registers a footnote for the tables that follow, unless one with the same
// key or name exists (name cut to 9, text to 199 characters).
void Oli_Add_Table_Note(int key, const char* name, const char* text);
// Number of registered footnotes.
int Oli_Table_Note_Count();
// Removes all footnotes.
void Oli_Clear_Table_Notes();

// A record of Oli_Print_Record_Table: one table row of ncolumns values,
// described like a column (kind, width, decimals, data, factor).
struct Oli_Record_Row {
  char label[45] = "";
  char kind[15] = "";
  int width = 4;
  int decimals = 0;
  const void* data = nullptr;
  double factor = 1.0;
};
// Writes the records as rows, their values side by side in cells of equal
// width. Returns 0, -1 for a write error.
int Oli_Print_Record_Table(FILE* file, int nrecords, int ncolumns, const Oli_Record_Row* records);
