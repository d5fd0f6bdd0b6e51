// Parameter headers and parameter blocks: the common beginning of every
// action, folder, load case and verification record, and the small typed
// value arrays that extreme sets, load collectives and imperfection load
// cases carry. Both have one text form, written and read by one pair of
// functions each; names stand between « and » (0xAE, 0xAF).
//
// Header line: "0x%x %d «%s» %d %d" with type, number, name, id and 1 when a
// comment text follows (as a TXB text block, then a line "#EOC").
// Block: "%d %d %d" with the counts of ints, doubles and strings, then the
// ints on one line, the doubles (" %.6e") on one line, one line per string.
//
//   VUKParam, Init_VUKParam, Free_VUKParam, Set_VUKParam, Set_VUKParam_Text
//   Write_VUKParam, Read_VUKParam           the header line and its text
//   VUKParamBlock, Init_VUKParamBlock, Resize_VUKParamBlock,
//   Free_VUKParamBlock, Clear_VUKParamBlock
//   Write_VUKParamBlock, Read_VUKParamBlock the block text
//   VUKParamBlock_Has_Values, Copy_VUKParamBlock, Get_VUKParamBlock_Values
//   Read_Quoted_Limited                     a «…» text cut to a length
#pragma once

#include <cstdio>

// Characters of a name that a header keeps when it is read.
inline constexpr int kVUKParamNameMax = 199;
// Characters of a block string kept when it is read.
inline constexpr int kVUKParamStringMax = 99;

struct VUKParam {
  int type;
  int number;  // what the user sees
  int id;      // what files link by
  char* name;  // owned, may be NULL
  char* text;  // owned comment, may be NULL
};

// Zeroes the header (owns nothing afterwards; what it held is not freed).
void Init_VUKParam(VUKParam* head);
// Frees name and text and zeroes both pointers.
void Free_VUKParam(VUKParam* head);
// Sets type, number, id and a copy of name (the old name freed; NULL leaves
// none). 0 when the copy cannot be made (the header then has no name), else 1.
int Set_VUKParam(int type, int number, int id, const char* name, VUKParam* head);
// Frees the old text and stores text, which the header then owns (a text
// made by Read_Text_Block or New_Text_Buffer).
void Set_VUKParam_Text(char* text, VUKParam* head);
// Writes the header line and, with a text, the text block and "#EOC". A »
// inside the name would end it early when read, so it is written as '"'.
// 1, or 0 for a NULL file or header or an output error.
int Write_VUKParam(FILE* file, const VUKParam* head);
// Frees what the header held and reads a header line: type ("%i": decimal,
// 0x hexadecimal or octal with a leading 0), number, the name (at most
// kVUKParamNameMax characters kept, the rest up to » skipped), then id and
// text flag from the rest of the line (0 when missing). With the text flag
// the text block becomes the text and the file is advanced past the next
// line that begins with "#EOC". 0 when type and number cannot be read or no
// « opens the name, else 1.
int Read_VUKParam(FILE* file, VUKParam* head);

struct VUKParamBlock {
  int n_ints;
  int n_doubles;
  int n_strings;
  int* ints;
  double* doubles;
  char** strings;  // each owned, may be NULL
};

// Zeroes the block (what it held is not freed).
void Init_VUKParamBlock(VUKParamBlock* block);
// Resizes the three arrays (negative sizes count as 0); new entries are 0 or
// NULL, strings cut off are freed. 1, or 0 when memory runs out (the block
// then unchanged).
int Resize_VUKParamBlock(VUKParamBlock* block, int ints, int doubles, int strings);
// Frees arrays and strings and zeroes the block.
void Free_VUKParamBlock(VUKParamBlock* block);
// Sets every int and double to 0 and frees the strings; the sizes stay.
void Clear_VUKParamBlock(VUKParamBlock* block);
// Writes the counts line, the ints line (when there are ints), the doubles
// line (when there are doubles) and one «…» line per string (a NULL string
// as «»). 1, or 0 for a NULL argument or an output error.
int Write_VUKParamBlock(FILE* file, const VUKParamBlock* block);
// Frees the block, then reads a count " %d" for each of the three sizes that
// is not negative. With flag bit 0 the block is sized from the counts read,
// otherwise from the given sizes. Then reads the counted ints, doubles and
// strings (at most kVUKParamStringMax characters each), keeping those that
// fit the block and dropping the rest. 1 when everything counted was read;
// 0 otherwise, and the block is then left empty.
int Read_VUKParamBlock(FILE* file, int int_size, int double_size, int string_size, VUKParamBlock* block,
                       int flags);
// 1 when any int or double is not 0 or any string is present, else 0.
int VUKParamBlock_Has_Values(const VUKParamBlock* block);
// Makes dst a deep copy of src (what dst held is freed; a NULL src empties
// dst). 1, or 0 when memory runs out (dst then empty).
int Copy_VUKParamBlock(VUKParamBlock* dst, const VUKParamBlock* src);
// Copies the first min(count, n) ints and doubles of the block into the
// caller's arrays; entries beyond the block's counts keep the caller's
// defaults. NULL arrays are skipped.
void Get_VUKParamBlock_Values(const VUKParamBlock* block, int* ints, int n_ints, double* doubles,
                              int n_doubles);

// Skips blanks, tabs and line ends and expects «; reads up to » (or the end
// of the file), storing at most `limit` characters in buf (which holds
// limit + 1) and reading the rest away. The length stored, or -1 when no «
// came (that character is consumed).
int Read_Quoted_Limited(FILE* file, char* buf, int limit);
