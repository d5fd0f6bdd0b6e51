// Numbered headings of the output list and the bookmarks of its contents.
//
// Every chapter and section of an output list starts with a heading written
// here. Headings are numbered in six levels ("2.1.3."), the heading text
// hangs behind the number at a width sized for the deepest level, and the
// bookmarks of the layout library are opened and closed in nested groups so
// that the viewer builds a table of contents. At the program's format level
// a heading is a paragraph of the paragraph stream; at level 334 and below a
// small graphic block. The numbering is process-wide: two lists written at
// the same time share it.
//
//   Oli_Init_Headings                 numbering, deepest level, styles, flags
//   Oli_Set_Number_Styles             number style per level
//   Oli_Set_Bookmark_Depth, Oli_Set_Bookmark_Nesting
//   Oli_Headings_Unnumbered_On / _Off
//   Oli_Get_/Set_/Increment_ Heading_Counter
//   Oli_Last_Heading_Number           "2.1." of the last numbered heading
//   Oli_Print_Heading                 the heading of all report writers
//   Oli_Print_Heading_No_Bookmark, Oli_Print_Heading_Code, Oli_Count_Heading
//   Oli_Close_Bookmarks               closes the open bookmark groups
#pragma once

#include <cstdio>

// Deepest heading level.
inline constexpr int kOliHeadingLevels = 6;

// Counters to 0, deepest level := min(deepest, 6), every level's number
// style := style (1: 0.28 cm per number, other: 0.48 cm), no open bookmark
// group; flags bit 0: number followed by a blank instead of a hanging
// indent, bit 1: headings without numbers.
void Oli_Init_Headings(int deepest, int style, int flags);
// Styles of levels 1 to the deepest level from styles[0..]; sets the number
// widths of all six levels from the styles.
void Oli_Set_Number_Styles(const int styles[]);
// Headings down to level n get a bookmark (2 at start).
void Oli_Set_Bookmark_Depth(int n);
// Levels 1 to min(n, depth - 1) open nested bookmark groups (3 at start).
void Oli_Set_Bookmark_Nesting(int n);
// Headings without numbers, and back.
void Oli_Headings_Unnumbered_On();
void Oli_Headings_Unnumbered_Off();
// Counter of a level (clamped to 1 to 6).
int Oli_Get_Heading_Counter(int level);
void Oli_Set_Heading_Counter(int level, int value);
void Oli_Increment_Heading_Counter(int level);
// Number text of the last numbered heading ("???" before the first).
const char* Oli_Last_Heading_Number();

// Writes a heading of level (0: unnumbered heading paragraph; above 6
// counts as 6), counting and bookmarking it; without a file it is still
// counted. Returns 1 with a file, 0 for a NULL file or a negative level.
int Oli_Print_Heading(FILE* file, int level, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
// The same heading without bookmark and without closing groups.
int Oli_Print_Heading_No_Bookmark(FILE* file, int level, const char* fmt, ...)
    __attribute__((format(printf, 3, 4)));
// The same with a bookmark of the given code and without closing groups.
int Oli_Print_Heading_Code(FILE* file, int level, int code, const char* fmt, ...)
    __attribute__((format(printf, 4, 5)));
// Counts, numbers and bookmarks a heading without writing its paragraph.
int Oli_Count_Heading(FILE* file, int level, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
// Closes every open bookmark group (at the end of a list).
void Oli_Close_Bookmarks(FILE* file);
