// Viewing and printing of output lists, and the desktop's table sheet.
//
// On the desktop an output list goes to the viewer or the print manager,
// and an output-list table is shown in a table sheet. Headless there is
// neither: every list handed over is copied into an outbox directory, and
// the transcript says what the user would have seen. The callers remove
// their file right after the call, so the copy is the record of what was
// shown. Beside the copy the list is rendered as an A4 PDF (oli/olipdf.h).
//
// Outbox: the directory VUK_OUTBOX, else "outbox" in the desktop's TEMP
// directory, else in the system's temporary directory; made when missing.
// Each hand-over takes the next free serial number n (one above the highest
// in the outbox) and never replaces a file there:
//   "%04d_<name>"      the list itself, byte for byte
//   "%04d-%d_<name>"   every list it includes ("#INCLUDE" and the path on
//                      the next line), numbered in the order they are met,
//                      nested includes too; "%PROJ%" in a path is the
//                      component identifier, "%EXEC%" and "%FONT%" the
//                      EXEC and FONT directories; only regular files are
//                      included (never a FIFO or a device, which would
//                      block the hand-over)
//   "%04d_<name without extension>.pdf"   the list with its includes
//                      rendered in place (not with VUK_OLI_PDF=0); the
//                      renderer's warnings go to the transcript as "OLI"
// Transcript lines: "VIEW: 0007_VIEW.OLI", "PRINT: ...", and for the table
// sheet "TABLE: 0008_TABLE.OLI <title>".
// The PDF goes on to the command VUK_PRINT_CMD names (a print, waited for),
// or with the live window (VUK_LIVE=1) to VUK_VIEW_CMD (a viewer, not
// waited for), as its only argument; they are started as companions
// (vukspawn.h: no shell, only from EXEC or VUK_SPAWN_DIRS). A person at the
// window (Vuk_Person_Answers) whose list no program took is told in a box
// where the list (its PDF) went.
//
//   Quick_OLI_View / Quick_OLI_Print   hands a list to the viewer / printer
//   readOLITableFromFILE printOLITable deleteOLITable   a table block
//   getOLITableInfo activateOLITable deactivateOLITable  a table on screen
//   OLITablePropSheet                  hands a table to the outbox
//   OLITablePropSheetEx                shows a table in the table sheet
//   Vuk_Outbox_Dir                     the outbox directory in use
#pragma once


#include <cstdio>
#include <string>
#include <vector>

#include "platform/events.h"

// Shows the output list named file_name (program name) for the component
// component_id. Returns 0 when the list was handed over, -1 when it cannot
// be read or the outbox cannot take it (nothing is recorded then). A file
// of the hand-over that cannot be written into the outbox (the list, an
// include, the PDF) is named with its reason in a box, and the process's
// end status says output was lost (Vuk_Mark_Output_Lost).
int Quick_OLI_View(const char* component_id, const char* file_name);
// The same for the print manager.
int Quick_OLI_Print(const char* component_id, const char* file_name);

// An output-list table: one "#SHOWTABLE" block as the layout library holds
// it. Every line is kept with its own line end, so that printing gives back
// the bytes read:
//   "#SHOWTABLE"
//   " a b c"            the caption lines of three groups, then the captions
//   column line         " h u -1 -1 k": h heading lines above the unit line,
//                       u 1 with a unit line, k column boundaries; " 0 0 -1 -1"
//                       a text block; " 0 0 0 0" a one-line block (it ends
//                       here, without end line)
//   boundaries          k numbers, in characters from the left edge
//   heading lines       h + u lines
//   body lines          each with its row mark (" \xCE{\xCEL ... }") apart
//   "#END_OF_TEXT"
struct OLITableLine {
  std::string text;  // without the line end
  std::string end;   // "\n", "\r\n" or "" (the stream ended)
};
struct OLITableRow {
  std::string text;  // the cells
  std::string mark;  // the row mark at its end, "" when none
  std::string end;
};
struct OLITable {
  OLITableLine directive;
  OLITableLine caption_counts;
  std::vector<OLITableLine> captions[3];
  OLITableLine column_line;  // empty text when the block ended before it
  bool has_boundaries = false;
  OLITableLine boundary_line;
  std::vector<double> boundaries;
  int columns = 1;
  std::vector<OLITableLine> headings;
  std::vector<OLITableRow> rows;
  bool has_end = false;
  OLITableLine end_line;
};

// Reads from the stream's position the first "#SHOWTABLE" block (to the end
// of the stream when it has no end line). NULL for a NULL stream or when no
// block follows. The table belongs to the caller (deleteOLITable).
OLITable* readOLITableFromFILE(FILE* file);
// Writes the block back byte for byte. 1 on success, 0 for a NULL stream or
// table or a failed write.
int printOLITable(FILE* file, const OLITable* table);
// Releases a table (NULL is ignored).
void deleteOLITable(OLITable* table);

// What a table holds and the room it takes on the screen (pixels).
struct OLITableInfo {
  int columns = 0;
  int caption_lines = 0;
  int heading_lines = 0;
  int body_lines = 0;
  int width = 0;
  int height = 0;
};
// Fills info for the table (layout may be NULL). 1 on success, 0 for a NULL
// table or info.
int getOLITableInfo(const OLITable* table, const int* layout, OLITableInfo* info);
// Draws the table into the rectangle of the layout words 1 to 4 (x0, y0,
// x1, y1): captions, headings and body lines in the monospaced font, the
// column boundaries as lines. 1 on success, 0 for a NULL table or layout or
// an empty rectangle.
int activateOLITable(const OLITable* table, const int* layout);
// The table is no longer shown (what was drawn stays until painted over).
void deactivateOLITable(const OLITable* table);

// Hands the table to the outbox under title; flags and the 13 layout words
// are the sheet's and are not needed headless. Returns 0, -1 for a NULL
// table or when the outbox cannot take it.
int OLITablePropSheet(const char* title, int flags, const OLITable* table, const int* layout);
// The hooks of a table sheet with a popup menu: begin gives the menu (shown
// by the right button or the button "Menü"), is_done is asked after every
// event and ends the sheet when it answers non-zero, end follows the sheet.
struct OLITableHooks {
  MEN_HEAD_t* (*begin)() = nullptr;
  int (*is_done)() = nullptr;
  void (*end)() = nullptr;
};
// Shows the table in a modal sheet titled title with a scrolling grid
// (layout words 1 to 4 its rectangle when given) until the user closes it
// (close box, Esc, closing the window) or the hooks say it is done; the
// table also goes to the outbox as with OLITablePropSheet. Returns 0, -1
// for a NULL table.
int OLITablePropSheetEx(const char* title, int flags, const OLITable* table, const int* layout,
                        const OLITableHooks* hooks);

// The outbox directory (program name), made when missing; empty when it
// cannot be made.
std::string Vuk_Outbox_Dir();

