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
//   Write_Lastkollektiv_Block_Files, Write_Lastkollektiv_Text_Blocks
//   Create_Result_Node_From_Sources(_By_Layers), Create_Result_Node_With_Rows,
//   Set_Result_Node_Slot                 result nodes from the same sources
//   XtrBlockFile, XtrOpenOptions, Open_Xtr_Block_File(_Ext),
//   Alloc_/Read_/Free_/Reset_Xtr_Window, Close_Xtr_Block_File   the reader
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "tarvextr/results/resnode.h"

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
// a write error (a file written up to a failure stays). A file the disk
// refused (opened, written or closed) also fails the run (Close_Work_File):
// the run reads it back.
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
// Position in the global order by id, within the verification of the same
// id when the collective has one; -1 when absent.
int Index_Of_Lastkollektiv_Global(const Nachweise* tree, Nw_Type_Filter filter, const Lastkollektiv* collective);
// The ids in the global order, up to a failed lookup (the positions
// Index_Of_Lastkollektiv_Global finds: an id's first place).
std::vector<int> Lastkollektiv_Ids_Global(const Nachweise* tree, Nw_Type_Filter filter);

// A set of block sources written one block per load collective, after the
// callback has prepared the collective's rows.
struct XtrBlockSet {
  int count;  // sources used, at most 10
  const XtrBlockSource* sources[10];
  int (*collective)(Lastkollektiv* collective, void* user);  // 0: failure
  void* user;
};

// Creates a block file per source that has a suffix (suffixes[i] NULL: no
// file), then for every collective in the global order calls the set's
// callback and writes block j of every file. 1 when every collective was
// handled and written; the files are closed either way.
int Write_Lastkollektiv_Block_Files(const char* const* suffixes, const XtrBlockSet* set, const Nachweise* tree,
                                    Nw_Type_Filter filter);
// The empty text block of every collective in the global order, keyed by
// the block number its hook gives (0 without hook). 1 when no write error.
int Write_Lastkollektiv_Text_Blocks(FILE* file, const Nachweise* tree);

// A result node with one row per block (block count rows, rows-per-block
// components, values-per-row layers) and the points' values as extra rows:
// extra_values[value * components + point]. Row numbers and objects come
// from the block source; NULL for a NULL source or failed storage.
ResultNode* Create_Result_Node_From_Sources(int kind, int number, const XtrPointSource* points,
                                            const XtrBlockSource* blocks);
// The same node stored by layers (Create_Result_Node_By_Layers), its rows
// all +0 until filled.
ResultNode* Create_Result_Node_From_Sources_By_Layers(int kind, int number, const XtrPointSource* points,
                                                      const XtrBlockSource* blocks);
// The same with every row filled from the row getter; a NULL row frees the
// node and gives NULL.
ResultNode* Create_Result_Node_With_Rows(int kind, int number, const XtrPointSource* points,
                                         const XtrBlockSource* blocks);
// Fills one row of the node from a block of the source with its number and
// object; 0 when an index is out of range or a row is missing (components
// copied before stay).
int Set_Result_Node_Slot(ResultNode* node, int row, int number, void* object, const XtrBlockSource* blocks,
                         int block);

// --- Reading a block file ----------------------------------------------------

// A block file read as a node: one row per index entry (the used entries
// and the options' extra ones), R components (block rows), V layers. The
// window's numbers are the entries mod 100000, its high numbers the rest.
// After Read_Xtr_Window the selected block rows of entry k lie at
// window.data + k * sel_row_stride + j * sel_layer_stride.
struct XtrBlockFile {
  Result_Node_Window window;
  FILE* file;
  int32_t header[6];  // used entries, 0, R, V, R*V, data offset
  int32_t entries;    // used + extra
  double* buffer;     // the window's own, window.data points at it
};

struct XtrOpenOptions {
  const char* mode;  // NULL: "rb"
  int extra_count;
  const int32_t* extra;
};

// 1 opened, also 1 when the file does not exist (the state untouched); 0
// on a short header or index, a negative count, R*V above word 4, rows
// without values (V 0 with R above 0) or counts the file cannot hold (state
// cleared, nothing allocated).
int Open_Xtr_Block_File(const char* suffix, XtrBlockFile* file);
int Open_Xtr_Block_File_Ext(const char* suffix, const XtrOpenOptions* options, XtrBlockFile* file);
// Selects `count` block rows from `first` with `values` values each and
// makes a zeroed buffer for them; 0 when the selection does not fit.
int Alloc_Xtr_Window(int values, int first, int count, XtrBlockFile* file);
// Allocates as above and reads the selected rows of every used entry; the
// consumer (entry, block row, row values), when given, is called for each
// and a 0 from it fails the read. Without an open file: 1, nothing read.
using Xtr_Row_Consumer = int (*)(int entry, int block_row, const double* values, void* user);
int Read_Xtr_Window(int values, int first, int count, XtrBlockFile* file, Xtr_Row_Consumer consumer = nullptr,
                    void* user = nullptr);
void Free_Xtr_Window(XtrBlockFile* file);
// Undoes the selection (the data back at the buffer's start).
void Reset_Xtr_Window(XtrBlockFile* file);
void Close_Xtr_Block_File(XtrBlockFile* file);
