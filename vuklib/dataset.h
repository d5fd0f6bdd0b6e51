// Named data sets: copies of a dialog's settings that the user keeps under a
// name outside the component and loads into another component later.
//
// All data sets of the program live in one text file, "%s\\%s.PSC" in the
// desktop's "ZAVI" directory with the program's name. Each record is
//   "##### <kind key>" "~~~~~ <name>" "~~~~~ <saving time>"
//   the caller's data (its write callback) and an empty line,
// every line ended by CR LF as the desktop's other programs write and read
// them (reading takes LF alone too; a NUL byte stays inside its line).
// The kind key is the caller's (for example "STBEM_DATA"); a dialog shows,
// saves, loads, deletes and renames the records of its kind only and leaves
// the records of other kinds as they are, byte for byte and in their order.
// The file is always replaced as a whole through a new temporary file of
// its own beside it that is renamed over the old one, so a failed write
// never loses the other data sets and two saves at once never share a
// temporary file. Text before the first record is kept.
//
//   Data_Set_Dialog         the sheet "… speichern und laden" with its tabs
//   Data_Set_Save           saves the caller's data under a name
//   Data_Set_Rewrite_File   writes the file anew from the entry list
//   Data_Set_Read_Selected, Data_Set_Load_Selected   the selected record
//   Data_Set_Draw_List      the list of the dialog's view area
//   Data_Set_Entries        the entry list of the last opening
#pragma once

#include <cstdio>

// Writes the caller's data at the current position of the file, or reads it
// from the position behind a record's three header lines.
typedef void (*Data_Set_Fn)(FILE* file, void* data);

// Entry states.
inline constexpr int kDataSetDeleted = -1;
inline constexpr int kDataSetOtherKind = 0;
inline constexpr int kDataSetShown = 1;
inline constexpr int kDataSetRenamed = 2;

// One record of the file, in file order.
struct Data_Set_Entry {
  long offset = 0;  // byte position of the record's first line
  char key[49] = {};
  char name[49] = {};
  char date[50] = {};  // "gespeichert am Sonntag, 5. 3. 2023 9:05 Uhr"
  unsigned long time = 0;
  int state = kDataSetOtherKind;
  Data_Set_Entry* next = nullptr;
  Data_Set_Entry* previous = nullptr;
};

// Runs the dialog over the records of the kind key. 1 when a data set was
// loaded (read has filled data); 0 otherwise (cancelled, closed, saved).
int Data_Set_Dialog(const char* key, const char* title, void* data, Data_Set_Fn read,
                    Data_Set_Fn write);

// Saves the caller's data of the open dialog under the name (trimmed):
// asks before replacing a data set of the same name. 1 when saved; 0 for an
// empty name, when the user declined, or when the file could not be written
// (the user is told; the file stays as it was).
int Data_Set_Save(const char* key, const char* name);
// Writes the file anew from the entry list (dropping deleted records,
// giving renamed ones their new header) and, with a name, appends a new
// record. 0 when the file was replaced; -1 when it could not be written
// (the old file is then unchanged).
int Data_Set_Rewrite_File(const char* key, const char* name);
// Reads the selected record through the read callback: 1 on success, 0
// when the file cannot be opened or the record is not where the list says.
int Data_Set_Read_Selected();
// The same; 0 also when no record is selected.
int Data_Set_Load_Selected();
// Fills the dialog's view area with the records of its kind.
void Data_Set_Draw_List(int area);

// The first entry of the last opening's list (null when empty).
Data_Set_Entry* Data_Set_Entries();
