// Typed versioned text data: the format in which most records of the input
// document and of several exchange files are stored.
//
// A block opens with its data version (" 17.000000  # Datenversionsnummer"),
// each record with a comment line naming it and its structure version
// (" 1.200000 # Strukturversionsnummer"), then its fields written by type:
//   'c' one character " %c "        'd' a double " %e " (1.500000e+000)
//   'i' a 32-bit integer " %d "     's' one word " %s "
//   't' a text of at most 255 characters, blanks stored as the byte 0x8C,
//       an empty text as that byte alone; control bytes are written as
//       blanks
// and counted strings (" %d " length, the raw characters, a line end). A
// 'c', 's' or 't' value that starts with "#" is written with the byte 0x7F
// before it, which the reader strips, so it is not taken for a comment.
// White space and "#" comment lines between fields are free. Every field is
// read with the version since which it exists and a default, so older data
// reads with defaults for later fields; data newer than the program is
// refused with "Alte Programmversion -> kann Daten nicht lesen!".
//
// Writer (0 success, 1 failure, on the stream given to Begin_Write_Data):
//   Begin_Write_Data, Write_Record_Comment, Write_Structure_Version,
//   Write_Typed_Field, Write_Placeholder_Field, End_Write_Line,
//   End_Write_Structure, Write_Counted_String, Encode_Text_Field,
//   Get_Write_File
// Reader (on the stream given to Begin_Read_Data, nested up to 20 levels):
//   Begin_Read_Data, Begin_Read_Structure, End_Read_Structure, Read_Failure_Record,
//   Refuse_Read_Value,
//   Get_Read_Version, Set_Read_Version, Read_Typed_Field, Skip_Typed_Field,
//   Skip_Current_Field, Read_Int_Field, Read_Plain_Int_Field,
//   Read_Text_Field, Read_Counted_String, Skip_Data_Comments,
//   Decode_Text_Field, Get_Read_File, Tell_Read_Position, Seek_Read_Position
#pragma once

#include <cstdio>
#include <string>

// Room that the target of an 's' or 't' field must have: 255 characters and
// the terminator. Longer stored words are cut to 255 characters.
inline constexpr int kTypedTextSize = 256;
// Levels of the reader's version stack: the data version and 19 nested
// structures.
inline constexpr int kMaxReadLevels = 20;

// --- Writer -----------------------------------------------------------------

// Sets the stream to write and writes " %lf  # Datenversionsnummer\n".
int Begin_Write_Data(FILE* f, double version);
// Writes "# %s\n" with the record's name.
int Write_Record_Comment(const char* name);
// Writes " %lf # Strukturversionsnummer\n".
int Write_Structure_Version(double version);
// Writes the value at `value` as a field of type 'c', 'd', 'i', 's' or 't',
// without a line end. Another type code writes nothing and returns 1.
int Write_Typed_Field(const void* value, char type);
// Writes the field that stands for a missing value: " * ", -1 as a double,
// " 0 ", " *** " for 's' and 't'. Another type code returns 1.
int Write_Placeholder_Field(char type);
// Writes a line end.
int End_Write_Line();
// Closes a nested structure (nothing is written).
int End_Write_Structure();
// Writes " %d " with the length of *text, its raw characters and a line end;
// NULL or an empty text as " 0 " and a line end. 1 also without a stream.
int Write_Counted_String(const char* const* text);
// Encodes a 't' text in place (an empty text becomes one blank, then every
// blank and every control byte below 0x20 the byte 0x8C); text needs room
// for two characters when empty.
// Returns the new length.
int Encode_Text_Field(char* text);
// The stream being written, NULL before Begin_Write_Data.
FILE* Get_Write_File();

// --- Reader -----------------------------------------------------------------

// Sets the stream to read and reads the data version into level 0.
// Returns 0 when readable, 1 when no number could be read, -1 for the stored
// version -1 (a block without data), 2 after "Alte Programmversion -> kann
// Daten nicht lesen!" when the stored version is greater than `newest`.
int Begin_Read_Data(FILE* f, double newest);
// Raises the level by one (always: pair every call with End_Read_Structure)
// and reads the structure version into it. 0, 1 when no number could be read
// or the nesting is deeper than kMaxReadLevels, 2 as Begin_Read_Data.
int Begin_Read_Structure(double newest);
// Lowers the level by one.
void End_Read_Structure();
// The record the last failed read since Begin_Read_Data lay in: the
// innermost open record named by the comment line before its version ("#
// PFAHL" gives "PFAHL"); empty without a failure or a named record. It stays
// after the reader closed its structures, for the reader's message.
std::string Read_Failure_Record();
// A reader refuses a value it has read (one the data may not hold): the
// record is kept for the message as for a failed read. Returns 1.
int Refuse_Read_Value();
// The version of the current level; Set_Read_Version replaces it.
double Get_Read_Version();
void Set_Read_Version(double version);

// Reads a field of the given type into target ('c' char, 'd' double, 'i'
// int, 's' and 't' kTypedTextSize characters). When `since` is greater than
// the current version the field is absent and target gets the default: 'c'
// the character 0, 'd' def, 'i' def rounded half away from zero, 's' and 't'
// the empty text. Returns 0, or 1 when reading failed (a 'd' field that is
// no finite number, such as "inf" or "nan", fails too) or for another type.
int Read_Typed_Field(void* target, char type, double since, double def);
// Reads a present field and discards it; 0 also for an absent field, 1 for a
// failed read or another type code. Skip_Current_Field: with the current
// version as `since`.
int Skip_Typed_Field(char type, double since);
int Skip_Current_Field(char type);
// An 'i' field since `since`: the integer read, def rounded half away from
// zero when absent, 1 when reading failed.
int Read_Int_Field(double since, double def);
// An integer that is always present; 1 when reading failed.
int Read_Plain_Int_Field();
// A 't' field into target (kTypedTextSize characters), present when the
// current version minus `since`, at two decimals, is not negative; absent:
// a copy of def (cut to 255 characters) or the empty text. 0, or 1 when
// reading failed.
int Read_Text_Field(char* target, double since, const char* def);
// A counted string into *text (guarded allocation; the old text is freed
// first). Present as Read_Text_Field; a length of 0 leaves NULL. Absent: a
// copy of def, or NULL. 0, or 1 when the length could not be read, is
// negative or fewer characters follow than it says (the characters read so
// far are kept).
int Read_Counted_String(char** text, double since, const char* def);

// Reads away white space (blank, tab, line ends, vertical tab and form
// feed, as "%s" skips them) and every comment line
// (a "#" where a field is expected, up to its line end); the next significant
// character stays unread.
void Skip_Data_Comments(FILE* f);
// Decodes a 't' text in place (0x8C becomes a blank, a single blank becomes
// empty); returns the length before a single blank was emptied.
int Decode_Text_Field(char* text);
// The stream being read, its position (ftell; -1 without a stream) and a
// move to an offset from its start (fseek's result; -1 without a stream).
FILE* Get_Read_File();
long Tell_Read_Position();
int Seek_Read_Position(long offset);
