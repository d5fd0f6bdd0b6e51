// Message lists of the output list and the framed message boxes.
//
// Report writers collect remarks, warnings and hints while they compute and
// write them at a fitting place of the output list, as a text block in one of
// several line styles or inside a drawn frame; the tool library copies the
// program's current message list into list 4 and writes it as a box.
// Eleven lists (0 to 10) hold up to 100 lines of up to 299 characters each
// and remember the widest visible line. A line beginning with '+' is a group
// line (the text after it a sub-heading); an empty or blank line prints as an
// empty line.
//
//   Oli_Open_Message_List, Oli_Message_List_Open   open a list, ask whether open
//   Oli_Add_Message         adds one formatted line
//   Oli_Message_Count       lines of a list
//   Oli_Get_Message         one line of a list
//   Oli_Print_Message_List  writes a list in a line style and closes it
//   Oli_Print_Message_Box, Oli_Print_Message_Box_Small   a list inside a frame
// The y-position slots and margins the boxes use are the writer's
// (ioliwrt.h), the frame is a drawing of the graphics writer (oliplot.h).
#pragma once

#include <cstdio>

#include "itools/ioliwrt.h"

// Opens list index (0 to 10) with no lines and width 0; other indices are
// ignored. Returns 0.
int Oli_Open_Message_List(int index);
// 1 while list index is open, else 0 (also outside 0 to 10).
int Oli_Message_List_Open(int index);
// Adds one line (printf-style, cut to 299 characters) to an open list.
// Returns the widest visible line length so far; 1 when the list already
// holds 100 lines (nothing added); 0 for a closed list or a bad index.
int Oli_Add_Message(int index, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// Number of lines of list index (0 outside 0 to 10).
int Oli_Message_Count(int index);
// Line number line of list index, "?????" when there is none.
const char* Oli_Get_Message(int index, int line);
// Line styles of Oli_Print_Message_List; any other kind writes plain lines.
enum Oli_Message_Kind {
  kOliMessagePlain = 0,
  kOliMessageBullets = 1,   // raised o as bullet
  kOliMessageNumbered = 2,  // numbered from 0, group lines counted
  kOliMessageAlerts = 3,    // ">>> text !"
  kOliMessageTable = 4,     // table lines, no block; group lines left out
};
// Writes list index as a #SHOWTABLE text block in the style kind (kind 4:
// table lines without a block) and closes the list; its lines stay readable
// until it is opened again. Without a file only the list is closed; nothing
// for an index outside 0 to 10.
void Oli_Print_Message_List(int index, int kind, FILE* file);
// Writes list index into the output list inside a frame width_cm wide (a
// negative width: the widest line x 0.18 cm): reserves the space, draws the
// frame as a graphic, indents the lines by 0.3 cm and closes the list.
void Oli_Print_Message_Box(FILE* file, int index, double width_cm);
// The same with small lines: one table line per message, written even while
// the table-line switch is off.
void Oli_Print_Message_Box_Small(FILE* file, int index, double width_cm);
