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
//   Free_VUKParamBlock, Clear_VUKParamBlock, Copy_VUKParamBlock
//   Has_VUKParamBlock_Values (VUKParamBlock_Has_Values)
//   Get_VUKParamBlock_Int, _Double, _String  one value, safe out of range
//   Get_VUKParamBlock_Values, Put_VUKParamBlock_Values  caller arrays
//   Write_VUKParamBlock, Read_VUKParamBlock the block text
//   Read_Quoted_Limited                     a «…» text cut to a length
//
// Names and strings cannot hold « or », which would end them when read: the
// writers put '"' in their place, as the text blocks do.
#pragma once

#include <cstdio>

// Characters of a name that a header keeps when it is read.
inline constexpr int kVUKParamNameMax = 199;

struct VUKParam {
  int type;
  int number;  // what the user sees
  int id;      // what files link by
  char* name;  // owned, may be NULL
  char* text;  // owned comment, may be NULL
};

// Zeroes the header (owns nothing afterwards; what it held is not freed). 1.
int Init_VUKParam(VUKParam* head);
// Frees name and text and sets both pointers to NULL, so a second free or a
// read into the header is safe.
void Free_VUKParam(VUKParam* head);
// Sets type, number, id and a copy of name (the old name freed; NULL leaves
// none). 0 when the copy cannot be made (the header then has no name), else 1.
int Set_VUKParam(int type, int number, int id, const char* name, VUKParam* head);
// Frees the old text and stores text, which the header then owns (a text
// made by Read_Text_Block or New_Text_Buffer; NULL clears it). 1, or 0 for a
// NULL header.
int Set_VUKParam_Text(char* text, VUKParam* head);
// Writes the header line and, with a text, the text block and "#EOC".
// 1, or 0 for a NULL file or header or an output error.
int Write_VUKParam(FILE* file, const VUKParam* head);
// Frees what the header held and reads a header line: type ("%i": decimal,
// 0x hexadecimal or octal with a leading 0), number, the name (at most
// kVUKParamNameMax characters kept, the rest up to » skipped after a box
// that says so; any character other than « is consumed and leaves the name
// empty), then id and text flag
// ("%i") from the rest of the line (0 when missing). With the text flag the
// text block becomes the text (none for length 0) and the file is advanced
// past the next line that begins with "#EOC". 0 when type and number cannot
// be read or memory runs out, else 1; the name is never NULL after a read.
int Read_VUKParam(FILE* file, VUKParam* head);

struct VUKParamBlock {
  int n_ints;
  int n_doubles;
  int n_strings;
  int* ints;
  double* doubles;
  char** strings;  // each owned, may be NULL
};

// Zeroes the block (what it held is not freed). 1.
int Init_VUKParamBlock(VUKParamBlock* block);
// Resizes the three arrays (negative sizes count as 0); new entries are 0 or
// NULL, strings cut off are freed. 1, or 0 when memory runs out (the block
// then unchanged).
int Resize_VUKParamBlock(VUKParamBlock* block, int ints, int doubles, int strings);
// Frees arrays and strings and zeroes the block. Returns NULL.
VUKParamBlock* Free_VUKParamBlock(VUKParamBlock* block);
// Sets every int and double to 0 and frees the strings; the sizes stay.
void Clear_VUKParamBlock(VUKParamBlock* block);
// Writes the counts line (a count whose array is NULL as 0), the ints line
// (" %d" each, when there are ints), the doubles line (" %.6e" each, when
// there are doubles) and one «…» line per string (a NULL string as «»).
// 1, or 0 for a NULL argument or an output error.
int Write_VUKParamBlock(FILE* file, const VUKParamBlock* block);
// Frees the block, then reads a count " %d" for each of the three sizes that
// is not negative (a negative size: the file holds no count of that kind).
// With flag bit 0 the block is sized from the counts read, otherwise from
// the given sizes. Then reads the counted ints, doubles and strings (each
// string whole, up to its »; another character than « gives an empty
// one), keeping those that fit the block and dropping the rest. 1 when every
// count, int, double and string was read; 0 otherwise (also when the file
// ends before a counted string), and the block is then left empty.
int Read_VUKParamBlock(FILE* file, int int_size, int double_size, int string_size, VUKParamBlock* block,
                       int flags);
// 1 when any int is not 0, any double is neither 0 nor NaN, or any string is
// present (also an empty one); else 0.
int Has_VUKParamBlock_Values(const VUKParamBlock* block);
inline int VUKParamBlock_Has_Values(const VUKParamBlock* block) { return Has_VUKParamBlock_Values(block); }
// Makes dst a deep copy of src (what dst held is freed; a NULL src empties
// dst). 1, or 0 when memory runs out (dst then empty).
int Copy_VUKParamBlock(VUKParamBlock* dst, const VUKParamBlock* src);

// The value at index: 0, 0.0 or the shared empty string (never written,
// never freed) for a NULL block, a NULL array or an index out of range. An
// in-range NULL string is returned as NULL; strings stay the block's.
int Get_VUKParamBlock_Int(const VUKParamBlock* block, int index);
double Get_VUKParamBlock_Double(const VUKParamBlock* block, int index);
const char* Get_VUKParamBlock_String(const VUKParamBlock* block, int index);
// The shared empty string of the getters.
const char* VUKParamBlock_Empty_String();

// Fills the caller's arrays: for each kind with an array and a count above
// 0, the first min(count, block count) values from the block, the rest from
// the defaults when given, else 0, 0.0 or the shared empty string (strings
// as pointers, still the block's). 0 for a NULL block (nothing touched),
// else 1.
int Get_VUKParamBlock_Values(const VUKParamBlock* block, int* ints, const int* int_defaults, int n_ints,
                             double* doubles, const double* double_defaults, int n_doubles,
                             const char** strings, const char* const* string_defaults, int n_strings);
// The short form of the load records: entries beyond the block's counts
// keep what the caller's arrays held.
void Get_VUKParamBlock_Values(const VUKParamBlock* block, int* ints, int n_ints, double* doubles,
                              int n_doubles);
// Stores the caller's values: for i below each count, the value at src[i]
// (i without a source index array) goes to dst[i] (i without a destination
// index array). The block grows (never shrinks) to hold every destination.
// A negative destination is skipped; a negative source skips ints and
// doubles but empties the destination string. 1, or 0 when growing or a
// string copy failed (the other values are still stored).
int Put_VUKParamBlock_Values(VUKParamBlock* block, const int* ints, const int* int_src, int n_ints,
                             const int* int_dst, const double* doubles, const int* double_src, int n_doubles,
                             const int* double_dst, const char* const* strings, const int* string_src,
                             int n_strings, const int* string_dst);

// Skips blanks, tabs and line ends and expects «; reads up to » (or the end
// of the file), storing at most `limit` characters in buf (which holds
// limit + 1) and reading the rest away. The length stored, or -1 when no «
// came (that character is consumed).
int Read_Quoted_Limited(FILE* file, char* buf, int limit);
