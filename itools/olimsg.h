// Message lists of the output list and the framed message box.
//
// Report writers collect remarks while they compute and write them at a
// fitting place of the output list inside a drawn frame; the tool library
// copies the program's current message list into list 4 and writes it so.
// Eleven lists (0 to 10) hold up to 100 lines of up to 299 characters each
// and remember the widest visible line.
//
//   Oli_Open_Message_List   opens and empties a list
//   Oli_Add_Message         adds one formatted line
//   Oli_Message_Count       lines of a list
//   Oli_Get_Message         one line of a list
//   Oli_Print_Message_Box   writes a list inside a drawn frame
// The y-position slots and margins the box uses are the writer's (ioliwrt.h).
#pragma once

#include <cstdio>

#include "itools/ioliwrt.h"

// Opens list index (0 to 10) with no lines and width 0; other indices are
// ignored. Returns 0.
int Oli_Open_Message_List(int index);
// Adds one line (printf-style, cut to 299 characters) to an open list.
// Returns the widest visible line length so far; 1 when the list already
// holds 100 lines (nothing added); 0 for a closed list or a bad index.
int Oli_Add_Message(int index, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// Number of lines of list index (0 outside 0 to 10).
int Oli_Message_Count(int index);
// Line number line of list index, "?????" when there is none.
const char* Oli_Get_Message(int index, int line);
// Writes list index into the output list inside a frame width_cm wide (a
// negative width: the widest line x 0.18 cm): reserves the space, draws the
// frame as a graphic, indents the lines by 0.3 cm and closes the list.
void Oli_Print_Message_Box(FILE* file, int index, double width_cm);
