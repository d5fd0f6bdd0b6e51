// The paragraph stream of the output list: running text as #SHOWPARA blocks.
//
// The layout library lays a #SHOWPARA block out paragraph by paragraph, each
// with a format record (font, spacing, indents, tab stops) followed by its
// text lines. Callers only say which format the next text gets; whenever the
// format or the tab stops change while a paragraph is open, the stream closes
// it and starts the next one with the new record, so nobody writes format
// records by hand. There is one stream for the whole process: a paragraph
// must be ended before another block is written or another file is used.
// Every line goes through the desktop's printf on the stream
// (VUK_STDIO_FCT->Fprintf); a negative result is a failed write.
//
//   Oli_Para_Printf                 text into the open paragraph
//   Oli_Para_End                    closes the open paragraph
//   Oli_Para_Set_/Get_ Font, Indent, Indent2, Spacing2, Factor
//   Oli_Para_Add_Space              space before the next paragraph
//   Oli_Para_Set_Align_Flags        layout bits 0x008, 0x080, 0x100
//   Oli_Para_Mark_Break             marks the open paragraph (bit 0x2000)
//   Oli_Para_Reset                  current format back to the defaults
//   Oli_Para_Set_Tabs, Oli_Para_Set_Tab_Spacing, Oli_Para_Clear_Tabs
//   Oli_Para_Default_Format         the default format record
//   Oli_Para_Write_Format / _Header / _Tabs / _Tab_List / _Tab_Spacing /
//   _Separator / _Close             record writers of the same syntax
//   Oli_Stream_Write_End_Mark, Oli_Stream_Write_End_Text
//   Oli_Stream_Graphic_Begin / _End head and end of a stream graphic
//   Oli_Set_Format_Level, Oli_Format_Level   above 334: paragraph form
#pragma once

#include <cstdio>

// A writer of extra record lines: returns 0 on failure, else non-zero.
using Oli_Record_Writer = int (*)(FILE* stream, void* user_data);

// Format of a paragraph. The flag bits 0x1, 0x2, 0x10, 0x20, 0x40, 0x200,
// 0x400 and 0x800 are derived from the fields when the record is written.
struct Oli_Para_Format {
  unsigned int flags = 0;
  Oli_Record_Writer first_writer = nullptr;
  Oli_Record_Writer second_writer = nullptr;
  int font = 4;
  double space_before = 0.0;
  double spacing2 = 0.0;
  int space_kind = 2;
  int spacing2_kind = 2;
  double indent1 = 0.0;
  double indent2 = 0.0;
  int indent1_kind = 2;
  int indent2_kind = 2;
  double factor = 1.0;
  int int_a = 0;
  int int_b = 0;
  Oli_Record_Writer tab_writer = nullptr;
  void* user_data = nullptr;
};

// Separator or closing record between paragraphs: its flags and a space
// (value 0: none) with the kind flags of the space.
struct Oli_Para_Separator {
  unsigned int flags = 0;
  double value = 0.0;
  int kind_flags = 2;
};

// Head of a graphic in the syntax of the paragraph stream.
struct Oli_Stream_Graphic_Head {
  unsigned int flags = 0;
  Oli_Record_Writer first_caption = nullptr;
  Oli_Record_Writer second_caption = nullptr;
  int mode = 1;
  double window[4] = {0.0, 10.0, 0.0, 5.0};
  double extra = 0.0;
  double frame[4] = {0.0, 0.0, 0.0, 0.0};
  void* user_data = nullptr;
};

// Most tab stops of one format.
inline constexpr int kOliMaxTabs = 100;
// Texts of this many characters or more are refused by Oli_Para_Printf.
inline constexpr int kOliParaTextMax = 1000;

// Writes the formatted text into the open paragraph, opening a block or
// starting a new paragraph when the format changed. 0, or -1 for a NULL
// stream, a text of 1000 or more characters (nothing written) or a failed
// write (the paragraph may then stay half written).
int Oli_Para_Printf(FILE* stream, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// Closes the open paragraph and its block. 0, or -1 when nothing was open,
// for a NULL stream or a failed write. In every case the current format goes
// back to the defaults and the tab stops are cleared.
int Oli_Para_End(FILE* stream);

// Fields of the current format; a change starts a new paragraph at the next
// text.
void Oli_Para_Set_Font(int font);
int Oli_Para_Get_Font();
void Oli_Para_Set_Indent(double indent);
double Oli_Para_Get_Indent();
void Oli_Para_Set_Indent2(double indent);
double Oli_Para_Get_Indent2();
void Oli_Para_Set_Spacing2(double spacing);
double Oli_Para_Get_Spacing2();
void Oli_Para_Set_Factor(double factor);
double Oli_Para_Get_Factor();
// Adds to the space before the next paragraph (written once, then cleared).
void Oli_Para_Add_Space(double space);
// Replaces the bits 0x008, 0x080 and 0x100 of the current flags by those of
// flags.
void Oli_Para_Set_Align_Flags(int flags);
// Marks the open paragraph with bit 0x2000; the next text starts a new one.
void Oli_Para_Mark_Break();
// Current format back to the defaults, tab stops cleared.
void Oli_Para_Reset();

// Up to 100 tab stops (more are dropped) at positions; the kind flags of
// each stop from kinds, or kind_flags for all when kinds is NULL. n <= 0 or
// no positions clears the stops. Stops set before the stream's first use are
// discarded when it starts.
void Oli_Para_Set_Tabs(int kind_flags, const int* kinds, const double* positions, int n);
// Regular tab spacing; a spacing of 0 or less clears the stops.
void Oli_Para_Set_Tab_Spacing(int kind_flags, double spacing);
// Removes the stops; the next record carries an empty tab list.
void Oli_Para_Clear_Tabs();

// The default format: font 4, kinds 2, factor 1, everything else 0.
Oli_Para_Format Oli_Para_Default_Format();

// Writes "\n#SHOWPARA\n" when header is not 0, then the format record of
// format (NULL: the defaults). 0, or -1 for a NULL stream or a failed write.
int Oli_Para_Write_Format(FILE* stream, const Oli_Para_Format* format, int header);
// Oli_Para_Write_Format with the header.
int Oli_Para_Write_Header(FILE* stream, const Oli_Para_Format* format);
// The stream's tab record (a list of stops or a regular spacing); the tab
// writer of the formats. 1, or 0 on failure.
int Oli_Para_Write_Tabs(FILE* stream, void* user_data);
// "0x0 n" and one line per stop (negative n as 0). 1, or 0 on failure.
int Oli_Para_Write_Tab_List(FILE* stream, int kind_flags, const int* kinds, const double* positions, int n);
// "0x2" and the kind code with the spacing. 1, or 0 on failure.
int Oli_Para_Write_Tab_Spacing(FILE* stream, int kind_flags, double spacing);
// Separator record (bit 4) and the next format record without header.
// 0, or -1 for a NULL stream or a failed write.
int Oli_Para_Write_Separator(FILE* stream, const Oli_Para_Separator* separator,
                             const Oli_Para_Format* format);
// Closing record and the line -1. 0, or -1 for a NULL stream or a failed
// write.
int Oli_Para_Write_Close(FILE* stream, const Oli_Para_Separator* separator);
// "-1\n" and "#END_OF_TEXT\n". 0, or -1 for a NULL stream or a failed write.
int Oli_Stream_Write_End_Mark(FILE* stream);
int Oli_Stream_Write_End_Text(FILE* stream);
// Head of a stream graphic (NULL: mode 1, window 0 10 0 5) and its end
// "0\n\n". 0, or -1 for a NULL stream or a failed write.
int Oli_Stream_Graphic_Begin(FILE* stream, const Oli_Stream_Graphic_Head* head);
int Oli_Stream_Graphic_End(FILE* stream);

// Format level of the output lists (338 at start). Above 334 text goes
// through this stream, else into the older #SHOWTABLE text blocks.
void Oli_Set_Format_Level(int level);
int Oli_Format_Level();
