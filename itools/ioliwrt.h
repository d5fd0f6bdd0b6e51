// The output-list text writer: the layout state shared by every report and
// the single text lines of the output list.
//
// Every report of the program (input protocols, result tables, checks)
// writes into an open output-list file through these calls. The writer keeps
// one layout state for the process: format level, page text width, margins,
// ten stored y positions, the text font and the output switches. Text lines
// go into the paragraph stream (olipara.h) at the format level the program
// uses, or into the older #SHOWTABLE text blocks at level 334 and below.
// Byte 0xCE (╬) and the character after it are format codes of the output
// list; "╬/2╬r" is written for the byte 0xFD (²) and "╬/3╬r" for 0xFA.
// Texts are formatted once (printf, at most 255 characters) and then written
// as they are. A NULL file writes nothing.
//
//   Oli_Switches                        the five output switches
//   Oli_Set_/Get_ Page_Width, Text_Font, Trim_Zeros
//   Oli_Chars_Per_Line, Oli_Text_Chars_Per_Line
//   Oli_Advance_Lines, Oli_Move_Y, Oli_Reserve_Lines,
//   Oli_Reserve_Small_Lines, Oli_New_Page        vertical moves and space
//   Oli_Store_Position, Oli_Restore_Position, Oli_Return_To_Position,
//   Oli_Free_Position, Oli_Reset_Positions       the ten y-position slots
//   Oli_Set_/Get_ Left_Margin, Right_Margin
//   Oli_Print_Text, Oli_Print_Text_Flagged, Oli_Last_Text
//   Oli_Print_Text_At_Tab, Oli_Printf_At_Tab
//   Oli_Print_Table_Line, Oli_Print_Table_Line_Forced, Oli_Print_Title_Line
//   Oli_Print_Version_Line, Oli_Set_Version_Reader
//   Oli_Set_Symbol_Folder, Oli_Print_Symbol_Picture, Oli_Print_Symbol_Framed
#pragma once

#include <cstdio>

#include "itools/olipara.h"

// Output switches (all 1 at start). Report writers set them directly, e.g.
// the pile result list sets references, notation and table_line together.
struct Oli_Output_Switches {
  int text = 1;        // Oli_Print_Text writes only while not 0
  int table_line = 1;  // Oli_Print_Table_Line writes only while not 0
  int table = 1;       // tables are written only while not 0
  int notation = 1;    // the notation list
  int references = 1;  // the reference list
};
// The process-wide switches.
Oli_Output_Switches& Oli_Switches();

// Formatted texts are cut to this many characters.
inline constexpr int kOliTextMax = 255;
// Number of stored y-position slots.
inline constexpr int kOliPositionSlots = 10;
// One line and one small line in cm.
inline constexpr double kOliLineCm = 0.38;
inline constexpr double kOliSmallLineCm = 0.286;

// Page text width in cm (17.0 at start).
void Oli_Set_Page_Width(double cm);
double Oli_Get_Page_Width();
// Characters per line of font on the room right of the left margin: the
// font's full-width count x (page width - left margin) / page width, rounded
// half away from zero. Fonts 0 to 10 have their own counts, any other 96.
int Oli_Chars_Per_Line(int font);
// The same for the text font.
int Oli_Text_Chars_Per_Line();
// Paragraph font of Oli_Print_Text (7 at start).
void Oli_Set_Text_Font(int font);
int Oli_Get_Text_Font();
// Not 0: Oli_Print_Text drops trailing zeros of decimal fractions
// ("12.500" -> "12.5", "3.00 m" -> "3 m").
void Oli_Set_Trim_Zeros(int on);
int Oli_Get_Trim_Zeros();

// Vertical moves and reserved space; each returns the layout library's
// result (0 for a NULL file).
// Relative move by lines x 0.38 cm.
int Oli_Advance_Lines(FILE* file, double lines);
// Relative move by cm.
int Oli_Move_Y(FILE* file, double cm);
// Keeps lines x 0.38 cm together on one page.
int Oli_Reserve_Lines(FILE* file, double lines);
// Keeps lines x 0.286 cm together on one page.
int Oli_Reserve_Small_Lines(FILE* file, double lines);
// Starts a new page.
int Oli_New_Page(FILE* file);

// Keeps the y position in the lowest free slot (0 to 9) and returns it; -1
// for a NULL file or when all ten are taken ("Fehler in 'ioliwrt': Kein
// Positionierungsindex mehr frei!" on the console; nothing kept).
int Oli_Store_Position(FILE* file);
// Goes back to the position of slot when it is taken and frees the slot;
// a NULL file and slots outside 0 to 9 (the -1 of a failed store) are
// ignored.
void Oli_Restore_Position(FILE* file, int slot);
// Like Oli_Restore_Position, but the slot stays taken.
void Oli_Return_To_Position(FILE* file, int slot);
// Frees slot 0 to 9 without moving.
void Oli_Free_Position(int slot);
// Frees all ten slots (before a list is started).
void Oli_Reset_Positions();

// Keeps the margin and passes both margins to the layout library (also for a
// NULL file, which writes nothing). Returns the library's result.
int Oli_Set_Left_Margin(FILE* file, double cm);
int Oli_Set_Right_Margin(FILE* file, double cm);
// The kept margins in cm (0 at start).
double Oli_Get_Left_Margin();
double Oli_Get_Right_Margin();

// The central text writer: formats the text, drops trailing zeros when the
// switch is on, writes the bytes 0xFD and 0xFA as raised 2 and 3, and writes
// the line (nothing for a NULL file or while the text switch is 0; the text
// stays available in Oli_Last_Text). Returns the last stream or library
// result, or 0.
int Oli_Print_Text(FILE* file, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// Writes text as it is (a '%' stays a '%'). For status 0 (a failed check)
// the mark "╬b!!" follows at the right edge of the text area. Returns status.
int Oli_Print_Text_Flagged(FILE* file, const char* text, int status);
// The last line of Oli_Print_Text after formatting and replacement.
const char* Oli_Last_Text();
// One paragraph in the text font with one tab stop at tab_cm (paragraph
// stream only). Returns the paragraph end's result, -1 for a NULL file.
int Oli_Print_Text_At_Tab(FILE* file, double tab_cm, const char* text);
int Oli_Printf_At_Tab(FILE* file, double tab_cm, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
// A table line (font 3, or the one-line caption block). Returns the
// formatted length when nothing is written (NULL file, table-line switch 0),
// else the last stream or library result.
int Oli_Print_Table_Line(FILE* file, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// Oli_Print_Table_Line with the table-line switch on for the call.
int Oli_Print_Table_Line_Forced(FILE* file, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// A title line (font 5, or the title block), written regardless of the
// switches. Returns the last stream or library result, 0 for a NULL file.
int Oli_Print_Title_Line(FILE* file, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

// Reads the version text of a program folder (NULL when there is none). The
// national-annex library provides it and is installed at program set-up;
// without a reader every folder counts as having no version text.
using Oli_Version_Reader = const char* (*)(const char* folder);
void Oli_Set_Version_Reader(Oli_Version_Reader reader);
// Writes "NAME Version: text" right-aligned as a table line; "???" as the
// text when the folder has none, nothing for an empty version text.
// Returns the table line's result, 0 when nothing is written.
int Oli_Print_Version_Line(FILE* file, const char* name);

// Folder prefix of the symbol pictures (up to 99 characters are kept).
void Oli_Set_Symbol_Folder(const char* folder);
// A symbol picture of the symbol folder as a one-command graphic, width x
// height cm. Returns the closing move's result, -1 for a failed write.
int Oli_Print_Symbol_Picture(FILE* file, double width_cm, double height_cm, const char* name);
// A picture (path below the symbol folder, no prefix) with a drawn frame.
int Oli_Print_Symbol_Framed(FILE* file, double width_cm, double height_cm, const char* path);
