// Viewing and printing of output lists, and the desktop's table sheet.
//
// On the desktop an output list goes to the viewer or the print manager,
// and an output-list table is shown in a table sheet. Headless there is
// neither: every list handed over is copied into an outbox directory, and
// the transcript says what the user would have seen. The callers remove
// their file right after the call, so the copy is the record of what was
// shown; a later step renders the outbox.
//
// Outbox: the directory VUK_OUTBOX, else "outbox" in the desktop's TEMP
// directory, else in the system's temporary directory; made when missing.
// Each hand-over takes the next free serial number n (one above the highest
// in the outbox) and never replaces a file there:
//   "%04d_<name>"      the list itself, byte for byte
//   "%04d-%d_<name>"   every list it includes ("#INCLUDE" and the path on
//                      the next line), numbered in the order they are met,
//                      nested includes too; "%PROJ%" in a path is the
//                      component identifier, "%EXEC%" the EXEC directory
// Transcript lines: "VIEW: 0007_VIEW.OLI", "PRINT: ...", and for the table
// sheet "TABLE: 0008_TABLE.OLI <title>".
//
//   Quick_OLI_View / Quick_OLI_Print   hands a list to the viewer / printer
//   readOLITableFromFILE               reads a table block from a stream
//   OLITablePropSheet                  shows a table in the table sheet
//   deleteOLITable                     releases a table
//   Vuk_Outbox_Dir                     the outbox directory in use
#pragma once


#include <cstdio>
#include <string>

// Shows the output list named file_name (program name) for the component
// component_id. Returns 0 when the list was handed over, -1 when it cannot
// be read or the outbox cannot take it (nothing is recorded then).
int Quick_OLI_View(const char* component_id, const char* file_name);
// The same for the print manager.
int Quick_OLI_Print(const char* component_id, const char* file_name);

// An output-list table as the layout library holds it: the text of one
// "#SHOWTABLE" block up to and including its "#END_OF_TEXT" line.
struct OLITable {
  std::string text;
};

// Reads from the stream's position the first "#SHOWTABLE" block (to the end
// of the stream when it has no end line). NULL for a NULL stream or when no
// block follows. The table belongs to the caller (deleteOLITable).
OLITable* readOLITableFromFILE(FILE* file);
// Shows the table under title; flags and the 13 layout words are the
// sheet's and are not needed headless. Returns 0, -1 for a NULL table or
// when the outbox cannot take it.
int OLITablePropSheet(const char* title, int flags, const OLITable* table, const int* layout);
// Releases a table (NULL is ignored).
void deleteOLITable(OLITable* table);

// The outbox directory (program name), made when missing; empty when it
// cannot be made.
std::string Vuk_Outbox_Dir();

