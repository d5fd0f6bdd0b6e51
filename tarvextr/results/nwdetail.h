// The detail records of a run: for each detail point and detail node (a
// point or node with an NW or EX number, nwpoints.h) the application's
// option words, read from a block of its run file ("2DETAILPOINTS" of the
// verification objects, "4DETAILPOINTS" of the load cases). The result
// writers and the application's hooks look the records up by window index
// for every point they write.
//
//   Detail_Record, Default_Detailpoint_Record, Default_Detailnode_Record
//   Read_Detailpoints, Read_Detailpoints_Split, Read_Controlpoints,
//   Get_Detailpoint_Record, Get_Detailnode_Record,
//   Clear_Detail_Records, Detail_Point_Flag, Detail_Node_Flag
#pragma once

#include <cstdint>
#include <cstdio>

struct Detail_Record {
  int32_t index;        // of the point (node) in the run, -1 not found
  int32_t options[18];  // option words 1..18
  int32_t set;          // control points: point set number
  int32_t number;       // control points: the number given
  int32_t kind_bits;    // control points: 1 first flag, 2 second flag
  int32_t further;      // control points
  float position;       // control points: along the element
  int32_t unused;
  char* text;           // control points: owned
};

// The built-in defaults.
Detail_Record Default_Detailpoint_Record();
Detail_Record Default_Detailnode_Record();

// Empties both tables, sets the flags from the run's EX numbers, replaces
// the defaults by the records given (NULL: keep), then reads the block
// under key (NULL: "DETAILPOINTS"). 1 also when the key is missing; 0 on a
// format error or a count the file cannot hold (the records read so far
// stay).
int Read_Detailpoints(FILE* file, const char* key, const Detail_Record* point_default,
                      const Detail_Record* node_default);
// As Read_Detailpoints for a block whose nodes and points stand under keys
// of their own: the node section under node_key (a line "0", the count, each
// node line with node_values numbers skipped before its word count), then,
// when point_key is given, differs and is found, the point section under it
// (again "0" and the count) with `coordinates` numbers per point. Without a
// node key one block under point_key (NULL: "DETAILPOINTS") with
// `coordinates` numbers per point. 1 also when a key is missing; 0 on a
// format error.
int Read_Detailpoints_Split(FILE* file, const char* point_key, int coordinates,
                            const Detail_Record* point_default, const char* node_key,
                            int node_values, const Detail_Record* node_default);
// Reads a control-point block under key (NULL: "CONTROLPOINTS"): a version
// (at most 1), then groups of a set number (0 or less ends the block) and
// entries. Groups of point_set go to the point table (nearest point with any
// number on the member, at the position), those of node_set to the node
// table (node by number); others and entries not found are dropped. Each
// entry keeps its number, kind bits, further word, position, text and
// option words. 1 on success or a missing key; 0 on a format error or a
// count the file cannot hold (the records read so far stay).
int Read_Controlpoints(FILE* file, const char* key, int point_set, const Detail_Record* point_default,
                       int node_set, const Detail_Record* node_default);
// The record of the window point (node), else the default; never NULL.
const Detail_Record* Get_Detailpoint_Record(int index);
const Detail_Record* Get_Detailnode_Record(int index);
void Clear_Detail_Records();
int Count_Detailpoint_Records();
int Count_Detailnode_Records();
// Whether the records ask for extra output (read by the application).
int Detail_Point_Flag();
int Detail_Node_Flag();
