// The binary run files of a calculation: the point file ("sys4.xtr",
// "sys2.xtr") with the result points and their list numbers, the block
// file with one block of rows per load collective, and the record file.
// Every field is written on its own, little-endian: int32, float32 and
// float64, no padding.
//
//   XtrPointSource, XtrPointTextSource, XtrBlockSource, XtrRecordSource
//   Write_Xtr_Points, Write_Xtr_Points_Text, Write_Xtr_Records,
//   Write_Xtr_Blocks, Create_Xtr_Block_File, Write_Xtr_Block, Close_Xtr_File
//   Count_All_Lastkollektive, Index_Of_Lastkollektiv_Global
#pragma once

#include <cstdint>
#include <cstdio>

struct Nachweise;
struct Lastkollektiv;

// A point record: the member number, then values-per-point doubles.
struct XtrPoint {
  int32_t member;
  double* values;  // the caller's buffer of values_per_point doubles
};

struct XtrPointSource {
  int member_count;
  int point_count;
  int values_per_point;
  int pair_count;
  int (*point)(void* user, int index, XtrPoint* out);       // 0: failure
  int (*pair)(void* user, int index, int32_t out[2]);       // {point index, list number}
  void* user;
};

struct XtrText {
  int32_t length;
  const char* bytes;
};

struct XtrPointTextSource {
  int texts;  // > 0: every point carries a text
  int member_count;
  int point_count;
  int values_per_point;
  int first_pair_count;
  int second_pair_count;
  int (*point)(void* user, int index, XtrPoint* out);
  int (*text)(void* user, int index, XtrText* out);
  int (*first_pair)(void* user, int index, int32_t out[2]);
  int (*second_pair)(void* user, int index, int32_t out[2]);
  void* user;
};

struct XtrBlockSource {
  int block_count;
  int rows;    // R, rows per block
  int values;  // V, values per row
  int (*number)(void* user, int block);
  void* (*object)(void* user, int block);
  const double* (*row)(void* user, int block, int row);  // NULL: failure
  void* user;
};

struct XtrRecordSource {
  int count;
  int size;  // bytes
  const void* (*record)(void* user, int index);
  void* user;
};

// 1 written; 0 for a NULL argument, an unopenable file, a getter failure or
// a write error (a file written up to a failure stays).
int Write_Xtr_Points(const char* suffix, const XtrPointSource* source);
// A pair list with a count but without getter fails the write (its reader
// would misread the file).
int Write_Xtr_Points_Text(const char* suffix, const XtrPointTextSource* source);
int Write_Xtr_Records(const char* suffix, const XtrRecordSource* source);
int Write_Xtr_Blocks(const char* suffix, const XtrBlockSource* source);
// Header {0, 0, R, V, R*V, 24 + 4*blocks} and an index of -1 words; the
// open file (mode "w+b") or NULL.
FILE* Create_Xtr_Block_File(const char* suffix, const XtrBlockSource* source);
// Writes the block of one slot and its number into the index; word 0 then
// counts at least slot + 1 entries.
int Write_Xtr_Block(FILE* file, int slot, const XtrBlockSource* source);
int Close_Xtr_File(FILE* file);

// The global order of load collectives: the active verifications of the
// tree (those the filter accepts by type id, when given), each with its
// collectives and then its groups' collectives in order.
using Nw_Type_Filter = int (*)(int type_id);
int Count_All_Lastkollektive(const Nachweise* tree, Nw_Type_Filter filter);
// Position in the global order by id; -1 when absent.
int Index_Of_Lastkollektiv_Global(const Nachweise* tree, Nw_Type_Filter filter, const Lastkollektiv* collective);
