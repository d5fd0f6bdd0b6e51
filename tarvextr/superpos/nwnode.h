// The node-data path of the verification calculation, for kinds whose node
// operations have Node_Data: every state of one point (all extreme rows of
// all extreme sets, every collective and every generated collective) is
// computed into one row table and handed to Node_Data at once; the tables
// of all points are parked in the scratch file temp.xtr and read back
// object by object into the usual result blocks.
//
//   Nachweis_Layout, Layout_Row                        the row table
//   Fill_Nachweis_Node_Data                            the path
//   Build_/Clear_/Reset_/Free_Nachweis_Layout          the table
//   Write_Layout_Record, Read_Layout_Record            one point in temp.xtr
#pragma once

#include <cstdio>
#include <vector>

#include "tarvextr/superpos/nwresult.h"

struct Nachweis;
struct Einwirkungen;
struct Extr_Refs;

// One row of the table: a state of the point.
struct Layout_Row {
  int component;   // extreme rows: the component; -1 for collective rows
  int state;       // 0 MIN, 1 MAX, -1 for collective rows
  int word2, word3;  // -1
  int* pair;       // used flag, node bits
  double* values;  // n_lf component values
  double* node;    // n_nw node values
  void* owner;     // the extreme set (a group's own set), collective or generated collective
  ExtrSlot* origin;  // NULL without the origin switch
};

// The row table of one verification. Rows come in blocks (an extreme set:
// its MIN rows then its MAX rows; a collective: one row; a group: its MIN
// and MAX rows, then one row per generated collective); a block's component
// values lie together, its node values after them, and the int pairs of all
// rows follow all values.
// One object's rows.
struct Layout_Block {
  int kind;        // 1 extreme set, 2 collective, 3 group
  void* owner;
  int first_row;   // its rows
  int n_rows;
  int values;      // offset of its component values in the area
  int node;        // offset of its node values
  int generated;   // a group's generated collectives (rows behind its 2 n_lf)
  ExtrInfo* origins;            // over n_lf, or one extra slot (collective)
  ExtrInfo* generated_origins;  // one extra slot per generated collective
};
struct Nachweis_Layout {
  int n_lf = 0;
  int n_nw = 0;
  std::vector<Layout_Row> rows;
  std::vector<Layout_Block> blocks;
  std::vector<double> area;  // the values of all blocks
  std::vector<int> pairs;    // two ints per row
};

// Fills the verification result from the node-data path; 0 on any error
// (temp.xtr cannot be written or read, a phase operation failed, memory).
int Fill_Nachweis_Node_Data(Nachweis* verification, Nw_Result** result, int index);

// Builds the table for the verification (index -1: the characteristic
// source); 1, or 0 when memory runs out (the table is then emptied).
int Build_Nachweis_Layout(Nachweis* verification, Nachweis_Layout* layout);
// Values and pairs zeroed, origin records emptied.
void Clear_Nachweis_Layout(Nachweis_Layout* layout);
// Rows and values dropped, capacity kept.
void Reset_Nachweis_Layout(Nachweis_Layout* layout);
void Free_Nachweis_Layout(Nachweis_Layout* layout);

// One point's record: the point index (int32), the values and the pairs as
// held, every origin record (scratch form against the references). 0 on a short write
// or read, or when the origins do not read back.
int Write_Layout_Record(FILE* file, int point, const Nachweis_Layout* layout, const Extr_Refs* refs);
int Read_Layout_Record(FILE* file, int* point, Nachweis_Layout* layout, const Extr_Refs* refs);
