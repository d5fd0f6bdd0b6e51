// The detail blocks file NWDP.TMP: the detail texts of the result list are
// written in pieces, in another order than the list's, as keyed blocks
// (number, kind, section: 100 detail point, 101 detail node) and copied out
// key by key when the list is assembled. The block functions serve any text
// file, with one current block across all files: beginning a block closes
// the one open anywhere.
//
// A point's section is written by several writers, so an output-list table
// one of them opens in a block may be filled and ended by others. Such a
// table is opened and ended through the block table functions, which keep
// for every block of every file whether a table is open in it: the end line
// goes only where a table was opened, and text lines find a block to stand
// in.
//
//   Open_NWDP, Current_NWDP_File, Close_NWDP, Close_And_Remove_NWDP
//   Begin_Block, Begin_NWDP_Block, End_Block, End_NWDP_Block
//   Begin_Block_Table, Need_Block_Table, End_Block_Table, Forget_Block_Tables
//   Copy_Block, Copy_NWDP_Block, Append_To_NWDP, Format_Block_Key
//   Apply_To_Enabled_Entries             a list function kept beside them
#pragma once

#include <cstdio>

inline constexpr int kNwdpDetailPoint = 100;
inline constexpr int kNwdpDetailNode = 101;

// The open file moved to its end, or the file created with the mode
// (NULL: "w+") and the current block cleared; NULL when it cannot be made.
FILE* Open_NWDP(const char* mode);
FILE* Current_NWDP_File();
// Ends an open block, closes and deletes the file: 1 when deleting failed,
// else 0 (0 also when it was not open).
int Close_NWDP();
// Closes without ending a block and deletes the file.
int Close_And_Remove_NWDP();

// The same key in the same file: nothing written, 1. Otherwise the open
// block is ended, the key becomes current and its opening line is written
// (a negative kind writes none and answers 0).
int Begin_Block(FILE* file, int number, int kind, int section);
int Begin_NWDP_Block(int number, int kind, int section);
// Writes the closing line of the current block (1 without one; 0 for a NULL
// file or a failed write).
int End_Block(FILE* file);
int End_NWDP_Block();

// Tables in the current block of the file (outside any block: in the file
// itself). Begin ends a table still open there, then writes the opening
// line "\n#SHOWTABLE\n" of a new one, whose head the caller writes. 1, 0 for
// a NULL file or a failed write.
int Begin_Block_Table(FILE* file);
// Text lines follow: unless a table is open there, a text block
// "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n" is opened for them. 1 when a table is
// open then, 0 for a NULL file or a failed write.
int Need_Block_Table(FILE* file);
// "#END_OF_TEXT\n" when a table is open there: 1 when it was written, 0 when
// none was open (nothing written) or for a NULL file.
int End_Block_Table(FILE* file);
// Drops what is kept of the file's tables, before the file is closed.
void Forget_Block_Tables(FILE* file);

// Copies the text of every block with the key, in file order, without the
// key lines; clears the input's error state afterwards.
int Copy_Block(FILE* in, FILE* out, int number, int kind, int section);
int Copy_NWDP_Block(FILE* out, int number, int kind, int section);
// Appends every line of the text file to NWDP.TMP behind the prefix.
int Append_To_NWDP(FILE* file, const char* prefix);
// type 0 "%6.6d", 1 the opening line, 2 the closing line, else "#?" form; in
// a shared buffer.
const char* Format_Block_Key(int number, int kind, int section, int type);

// A list of entries, each with an enable word and a result word.
struct Enabled_Entry {
  int enable;
  int result;
  void* data;
};
struct Enabled_Entry_List {
  int count;
  Enabled_Entry* entries;
};
using Enabled_Entry_Compute = int (*)(void* a, void* b, Enabled_Entry* entry, int fallback, void* user);
using Enabled_Entry_Test = int (*)(void* a, void* b, Enabled_Entry* entry, void* user);
// For every enabled entry (enable word not 0): with both functions the
// result word becomes compute (...) where test (...) is nonzero; with
// compute alone it becomes compute (...); with test alone the fallback
// where test is nonzero; with neither the fallback. 0 for a NULL list, 1.
int Apply_To_Enabled_Entries(void* a, void* b, Enabled_Entry_List* list, Enabled_Entry_Compute compute,
                             Enabled_Entry_Test test, int fallback, void* user);
