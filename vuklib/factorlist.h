// Factor column lists: a row of factors shown side by side (partial safety
// factors of the soil editor, the pile's result factors "Setzung" and
// "Widerstand", the factors of the desktop exchange), each column with a
// symbol and index above it, a unit and a number field under them. A
// Factor_List describes the columns; this file fills and measures it and
// draws the header (symbols, units, a rule) and the legend (symbol and
// heading per row). The callers draw the number fields themselves at the
// columns' positions (formfields.h).
//
//   Factor_List_Init, Factor_List_Reset, Factor_List_Free   making lists
//   Factor_List_Width, Factor_List_Add_Column               filling
//   Factor_List_Header, Factor_List_Header_Of, Factor_List_Legend   drawing
//   Form_Empty_Hook                                         a hook doing nothing
#pragma once

// One column, fixed size.
struct Factor_Column {
  char heading[101] = "Welcher Faktor ?";  // legend text
  char symbol[51] = "???";
  char index[11] = "";  // empty: the symbol is drawn plain
  char unit[21] = "???";
  int x = 0;  // left edge relative to the list's origin
  int field_chars = 6;
  int width = 63;  // field_chars × 8 + 15
  int gap = 5;     // space after the column
};

struct Factor_List {
  int first = 0;                      // cleared by Factor_List_Reset only
  int origin = 0;                     // left margin before the first column
  int settings[5] = {0, 1, 1, 0, 0};  // read by the owning dialogs
  int count = 0;                      // columns in use
  int reserved = 0;                   // columns the own array holds
  Factor_Column* columns = nullptr;   // owned when made by Factor_List_Reset
  int min_rule_end = -1;              // > 0: the header rule reaches at least this x
};

// Clears the list (no columns of its own) and (re)allocates the caller's
// array for n columns, all at their defaults (column i at x = 68 × i).
void Factor_List_Init(Factor_List* list, int n, Factor_Column** columns);
// Clears the list and (re)allocates its own array for n columns at their
// defaults; count 0, so n is the reserve for Factor_List_Add_Column.
void Factor_List_Reset(Factor_List* list, int n);
// Count 0 and frees the list's own array.
void Factor_List_Free(Factor_List* list);
// origin + 8 + the sum of width + gap over the columns in use.
int Factor_List_Width(const Factor_List* list);
// Appends a column at x = Factor_List_Width (texts cut to 100, 50, 10 and
// 20 characters) and returns it; null, and nothing added, when the
// reserve is used up.
Factor_Column* Factor_List_Add_Column(Factor_List* list, const char* heading, const char* symbol,
                                      const char* index, const char* unit, int field_chars,
                                      int width, int gap);
// Header of n columns of an array at (x, y): symbols at y − 31, units at
// y − 15, a rule at y − 9 to the end of the last column.
void Factor_List_Header(int x, int y, int unused, int n, const Factor_Column* columns);
// Header of the list's columns; the rule ends at Factor_List_Width (or
// min_rule_end); the form's font and text colour are put back.
void Factor_List_Header_Of(int x, int y, const Factor_List* list);
// One row per column with a heading: symbol (with index) at x, heading at
// x + d; rows 18 px apart. Returns 0.
int Factor_List_Legend(int x, int y, int n, const Factor_Column* columns);
// Does nothing.
void Form_Empty_Hook();
