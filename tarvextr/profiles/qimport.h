// Cross-sections imported from the cross-section program: one process-wide
// list of entries, each with its kind, its name (24 characters, padded with
// blanks) and its conversion text. Members do not copy a section; their
// cross-section descriptors point to an entry and count as references.
// Entries are named outside by their 1-based position in the list. The list
// is kept between runs in the component's store file (".GRQ").
//
//   QImport_Entry
//   New_QImport_Entry, Copy_QImport_Entry, Free_QImport_Entry,
//   Add_QImport_Refcount, Free_Unused_QImport_Sections, Free_All_QImport_Entries
//   Compare_QImport_Entries, Merge_QImport_Duplicate
//   Get_QImport_Kind, Get_QImport_Name, Count_QImport_Entries,
//   Get_QImport_Index, Get_QImport_Entry, Mark_QImport_Entry, Clear_QImport_Marks
//   Set_QImport_Store_Extension, QImport_Store_Name,
//   Write_QImport_GRQ_File, Read_QImport_GRQ_File
#pragma once

#include <string>

inline constexpr int kQImportNameLength = 24;

struct QImport_Entry {
  int kind = 0;         // 1 thin-walled (wall lines), 2 thick-walled (polygons), 0 empty
  int text_length = 0;  // bytes of the text with its terminator; 0 without text
  int refcount = 0;
  int mark = 0;         // selected for the output list
  char name[kQImportNameLength + 1] = {};
  char* text = nullptr;  // owned
  QImport_Entry* previous = nullptr;
  QImport_Entry* next = nullptr;
};

// Appends an empty entry and returns it.
QImport_Entry* New_QImport_Entry();
// Appends a copy (kind, length, name, text) with no references; NULL for NULL.
QImport_Entry* Copy_QImport_Entry(const QImport_Entry* entry);
// Unlinks and frees the entry (NULL is ignored).
void Free_QImport_Entry(QImport_Entry* entry);
// Adds delta to the reference count; returns the entry.
QImport_Entry* Add_QImport_Refcount(QImport_Entry* entry, int delta);
// Frees every entry without references; the others keep their order.
void Free_Unused_QImport_Sections();
// Frees every entry.
void Free_All_QImport_Entries();
// 0 when kind, length, name and the text's bytes are equal, else 1.
int Compare_QImport_Entries(const QImport_Entry* a, const QImport_Entry* b);
// Another entry equal to this one takes its references and this one goes;
// returns the entry that stays (NULL for NULL).
QImport_Entry* Merge_QImport_Duplicate(QImport_Entry* entry);
int Get_QImport_Kind(const QImport_Entry* entry);
// The 24-character name; NULL for NULL.
const char* Get_QImport_Name(const QImport_Entry* entry);
int Count_QImport_Entries();
// 1-based position; 0 when not in the list or NULL.
int Get_QImport_Index(const QImport_Entry* entry);
// The entry at the 1-based position; NULL outside the list.
QImport_Entry* Get_QImport_Entry(int position);
QImport_Entry* Mark_QImport_Entry(QImport_Entry* entry);
void Clear_QImport_Marks();

// Replaces the store's extension (default ".GRQ"; at most 100 characters).
void Set_QImport_Store_Extension(const char* extension);
// The store of the component: its whole identifier, the number when it is 0
// or more, and the extension.
std::string QImport_Store_Name(int number);
// Writes the list into the store (an empty list removes it and returns the
// delete's result). The store is written beside and renamed over the old one
// only when every write and the close succeeded: 0 then; otherwise the old
// store stays, the box is shown and 1 is returned.
int Write_QImport_GRQ_File(int number);
// Empties the list and reads the store (when it is missing, the store older
// versions named by the first four characters of the identifier's name); 0
// when neither exists, otherwise the result of closing it. Reading ends at
// the first damaged entry (a text longer than the rest of the file is one);
// a stored length below 1 gives an entry without text.
int Read_QImport_GRQ_File(int number);
