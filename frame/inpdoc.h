// The component's input document: one text file in code page 850, the
// identifier followed by "-.INP", with six chapters in a fixed order: the
// version line, "globale Daten", the sections of the beam chain, the
// actions, the verifications (when the verification flags have bit 1; with
// bit 8 the detail points follow the tree) and the settings of the main
// window. A template of the same format, "mora.inp" in the program
// directory, is read when the component has no document yet.
//
//   Load_Input_Document                 at start
//   Read_Input_Document, Write_Input_Document
//   Read_Version_Line, Write_Version_Line, Read_Verification_Chapter,
//   Write_Verification_Chapter, Read_Settings_Chapter, Write_Settings_Chapter
//   Free_Document_Data
//   Show_Read_Error, Show_Write_Error, Note_Read_Field
//   Read_Document_Text, Write_Document_Text
#pragma once

#include <cstdio>

inline constexpr int kReadError = 101;
inline constexpr int kWriteError = 102;

// Reads the document, or the template when the component has none. 1 read;
// 0 after "Die Eingabedatei\n%s\nexistiert nicht !!!" or after the read
// error boxes.
int Load_Input_Document();

// 0, or 101 after "Lesefehler [chapter] !!!" for the first chapter that
// fails, with the line (and the field, when the reader noted it) on the
// box's second line, or the line the document ends in when it ends early.
// The settings chapter never fails. What was read before stays in memory.
int Read_Input_Document(FILE* f);
// 0, or 102 after "Schreibfehler [chapter] !!!" for the first chapter that
// fails (the settings chapter is written last and its write error shows in
// the stream's error state).
int Write_Input_Document(FILE* f);

// The chapters; 0 success, non-zero failure.
int Read_Version_Line(FILE* f);
int Write_Version_Line(FILE* f);
int Read_Verification_Chapter(FILE* f);
int Write_Verification_Chapter(FILE* f);
// Never fails (0): what the chapter lacks, or holds damaged or not finite,
// keeps its start value; fewer than three numbers leave the scroll
// positions and the display scales unread.
int Read_Settings_Chapter(FILE* f);
int Write_Settings_Chapter(FILE* f);

// Frees the section chain, the verification tree and the actions; 0.
int Free_Document_Data();

// One box "Lesefehler [%s] !!!" ("Lesefehler !!!" for NULL); 101.
int Show_Read_Error(const char* chapter);
// A chapter reader notes the field it stopped at (German, e.g. "Abstand")
// for the read error's message.
void Note_Read_Field(const char* field);
// One box "Schreibfehler [%s] !!!" ("Schreibfehler !!!" for NULL); 102.
int Show_Write_Error(const char* chapter);

// A quoted text "«%s»\n" of at most 100 characters. 0 read / written, 1 not
// (also for a NULL file or text). text holds at least 101 bytes.
int Read_Document_Text(FILE* f, char* text);
int Write_Document_Text(FILE* f, const char* text);
