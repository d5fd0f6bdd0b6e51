// The detail blocks file NWDP.TMP: the detail texts of the result list are
// written in pieces, in another order than the list's, as keyed blocks
// (number, kind, section: 100 detail point, 101 detail node) and copied out
// key by key when the list is assembled. The block functions serve any text
// file, with one current block across all files: beginning a block closes
// the one open anywhere.
//
//   Open_NWDP, Current_NWDP_File, Close_NWDP, Close_And_Remove_NWDP
//   Begin_Block, Begin_NWDP_Block, End_Block, End_NWDP_Block
//   Copy_Block, Copy_NWDP_Block, Append_To_NWDP, Format_Block_Key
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

// Copies the text of every block with the key, in file order, without the
// key lines; clears the input's error state afterwards.
int Copy_Block(FILE* in, FILE* out, int number, int kind, int section);
int Copy_NWDP_Block(FILE* out, int number, int kind, int section);
// Appends every line of the text file to NWDP.TMP behind the prefix.
int Append_To_NWDP(FILE* file, const char* prefix);
// type 0 "%6.6d", 1 the opening line, 2 the closing line, else "#?" form; in
// a shared buffer.
const char* Format_Block_Key(int number, int kind, int section, int type);
