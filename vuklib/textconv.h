// Small text services the component programs share: German special
// characters between the Windows code page, code page 850 and HTML; blanks
// and apostrophes protected in texts that pass through other tools; a check
// of a file name the user typed; and whether a mouse position hits a line.
//
// The conversions write into a static buffer of 512 characters, one per
// function, which the next call of the same function overwrites.
//
//   Ansi_To_Dos850, Dos850_To_Ansi, Dos850_To_Html, Replace_Apostrophes
//   Blanks_To_Question_Marks, Question_Marks_To_Blanks
//   Check_File_Name
//   Set_Line_Pick_Tolerance, Get_Line_Pick_Tolerance, Point_Near_Segment
#pragma once

// Size of the conversion buffers.
inline constexpr int kTextConvBuffer = 512;

// At most 511 characters, Ä Ö Ü ß ä ö ü turned from the Windows code page
// into code page 850 (every other byte kept).
const char* Ansi_To_Dos850(const char* text);
// The same the other way.
const char* Dos850_To_Ansi(const char* text);
// The text with Ä Ö Ü ß ä ö ü of code page 850 written as HTML entities;
// stops once the output has passed 503 characters.
const char* Dos850_To_Html(const char* text);
// At most 511 characters, each apostrophe made the byte 180.
const char* Replace_Apostrophes(const char* text);
// In place: every blank made "?" / every "?" made a blank. The length of
// the text (0 for NULL).
int Blanks_To_Question_Marks(char* text);
int Question_Marks_To_Blanks(char* text);

// 1 when the name may be a file's name (the empty name may), else 0: "."
// and ".." fail, and so does a name with any of \ / : * ? " < > |; with
// show_message the reason is shown in a message box.
int Check_File_Name(const char* name, int show_message);

// The tolerance of Point_Near_Segment in pixels (3 at start).
void Set_Line_Pick_Tolerance(int pixels);
int Get_Line_Pick_Tolerance();
// 1 when (px, py) lies within the tolerance of the segment (x1, y1)-(x2, y2):
// inside its bounding box widened by the tolerance and no further from the
// line through it; a segment of length 0 never hits.
int Point_Near_Segment(int x1, int y1, int x2, int y2, int px, int py);
