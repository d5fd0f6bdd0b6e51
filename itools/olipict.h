// Pictures in the output list, viewing of tables and texts, and small text
// helpers of the output-list layer.
//
// A picture file (a bitmap of a cross-section, a symbol) is placed into a
// drawing of the paragraph stream by the graphic command 75, by name or with
// its bytes embedded in the list. The picture-information tool of the
// desktop tells a picture's size and resolution as an OLI_GRAPHIC_Picture_Info
// record. Output-list tables, text files and texts are shown in the desktop's
// table sheet; the temporary files for that are created atomically and
// removed on every path. The comparison signs of check lines, a formatting
// buffer, the removal of format codes and a question asked when the user
// pressed a key during a long calculation complete the layer.
//
//   Oli_Write_Picture                       graphic command 75
//   Write_Picture_Info, Read_Picture_Info   the picture-information record
//   Get_Picture_Info                        runs the picture-information tool
//   Oli_Show_Table_File, Oli_Show_Text_File, Oli_Show_Text   table sheet
//   Oli_Compare_Text, Oli_Compare_Text_Ge   "<", ">", "≤" / "≥" as one byte
//   Oli_Format_Static                       printf into a 100-character buffer
//   Oli_Strip_Codes                         removes format codes, to Windows text
//   Ask_On_Key                              a yes/no question on a key typed ahead
#pragma once

#include <cstdio>

// Placement of a picture (Oli_Write_Picture); which fields are written
// depends on the flag bits: value with 0x10 or 0x20, the first pair with
// 0x1, the second with 0x2, 0x4 or 0x8. Bit 0x1000 embeds the file's bytes.
struct Oli_Picture_Placement {
  int flags = 0;
  int value = 300;
  double first[2] = {1.0, 1.0};
  double second[2] = {10.0, 10.0};
};
inline constexpr int kOliPictureEmbedded = 0x1000;

// What the picture-information tool tells of a picture.
struct OLI_GRAPHIC_Picture_Info {
  char name[20] = "???";
  int width = 0;
  int height = 0;
  int resolution = 300;
  double scale[2] = {0.0, 0.0};
};

// Writes "75 flags x y [fields] «path»" (with 0x1000 «.ext» followed by the
// file's bytes in hexadecimal between braces) through the desktop's stream
// functions. 0; -1 for a NULL stream or path, a failed write, or an
// embedded file that cannot be read (then nothing is written).
int Oli_Write_Picture(FILE* stream, double x, double y, const char* path,
                      const Oli_Picture_Placement* placement);

// Writes the record (NULL: the defaults) in its text form. 1 when every
// line was written, else 0.
int Write_Picture_Info(FILE* stream, const OLI_GRAPHIC_Picture_Info* info);
// Sets info to the defaults and reads a record. 1 when a complete record was
// read, else 0 (info then holds what was read).
int Read_Picture_Info(FILE* stream, OLI_GRAPHIC_Picture_Info* info);
// Runs the picture-information tool (EXEC\bolmirex.exe) on the picture and
// reads its answer. 1 when it was read, else 0 (no EXEC directory, no
// answer).
int Get_Picture_Info(const char* picture, OLI_GRAPHIC_Picture_Info* info);

// Shows the output-list table of the file in the table sheet; "Fehler beim
// Anzeigen der Tabelle" with the title when it holds none.
void Oli_Show_Table_File(const char* path, const char* title);
// Shows the lines of a text file as a one-column table.
void Oli_Show_Text_File(const char* path, const char* title);
// Shows the lines of a text (NULL: none) as a one-column table.
void Oli_Show_Text(const char* text, const char* title);
// The 13 layout words of the table sheet for a screen of w x h pixels.
void Oli_Table_Sheet_Layout(int w, int h, int layout[13]);

// "<" for a < b, ">" for a > b, else the one byte 0xF3 (≤ of the
// output-list font); the _Ge form gives 0xF2 (≥) for equal values.
const char* Oli_Compare_Text(float a, float b);
const char* Oli_Compare_Text_Ge(float a, float b);

// printf into a buffer of 100 characters that the next call reuses; empty
// when formatting fails or the text does not fit.
const char* Oli_Format_Static(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// In place: strip removes every format code (0xCE and the character after
// it) and every brace group from 0xCE '{' to its '}' (an unclosed one up to
// the end of its line, the line feed stays); convert then turns code page
// 850 into code page 1252, line-drawing characters into '+', '-', 0xA6 or
// '_'. Returns text (NULL for NULL).
char* Oli_Strip_Codes(char* text, int strip, int convert);

// Takes every key waiting, without waiting for one; for each that is the
// key code asks the question (yes/no, default no). Returns the last answer
// (1 yes, 0 no), -1 when the key was not among them (nothing asked).
int Ask_On_Key(const char* question, int key);
