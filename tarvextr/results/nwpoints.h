// The result points and result nodes of a verification run: the points on
// the members where results exist, loaded from the run's point file
// ("sys4.xtr", "sys2.xtr"), with the numbers they carry in the result list
// (NW) and in the export (EX); the window of points and nodes that one call
// of the library works on; the key list of the export; a per-point store
// of maxima that lives through the windows of a run; and the lookups the
// design kernels, result lists and value sources make (members, values,
// texts, numbers, nearest points, load-case result views, collective
// references).
//
// Point and node arguments of the lookups are indices into the current
// window unless they say "run-wide".
//
//   Set_Point_Value_Count, Set_Node_Value_Count, Set_Nearest_Coordinates,
//   Set_Node_Coordinates, Node_Coordinates
//   Load_Detail_Points, Load_Detail_Points_From_Source, Free_Detail_Point_Tables
//   Select_Point_Window, Select_Node_Window, Point_Number, Node_Number,
//   Window_Point_Count/_Offset, Window_Node_Count/_Offset, Run_Point_Count,
//   Run_Node_Count                                          windows
//   Reset_Key_List, Reserve_Key_List, Add_Key, Key_List_Enabled,
//   Key_List_Count, Get_Key                                 export keys
//   Setup_/Get_/Raise_/Free_/Reset_Point_Maxima, Snapshot_/Merge_Point_Maxima,
//   Free_Point_Maxima_Snapshot, Get_Group_Maxima            maxima store
//   Get_Detail_Point/_Node, Get_Point/Node_Values/_Text,
//   Get_Point/Node_NW/EX_Number/_Ordinal, Find_*_Nearest, Find_*_By_Number
//   Get_Lastfall_Result_View/_Row_View, Report_Lastfall_Read_Error,
//   Encode_/Decode_Lastkollektiv_Ref, Find_Run_Lastfall,
//   Format_Run_Lastfall_Action                              lookups
#pragma once

#include <cstdint>
#include <cstdio>

#include "tarvextr/actions/extrmat.h"

struct XtrPointSource;
struct Result_Node_Window;
struct XtrBlockFile;
struct Lastfall;

// Values per point K (9 for the load cases, 1 for the verification
// objects) and per node K2, set before loading; negative counts as 0.
void Set_Point_Value_Count(int k);
void Set_Node_Value_Count(int k2);
// The coordinates of the nearest-point search: the first D values of a
// point (1 to 20; 1 by default).
void Set_Nearest_Coordinates(int d);
// How many of a node's first values are its coordinates x, y, z (0 to 3; a
// larger count is taken as 3).
void Set_Node_Coordinates(int c);
int Node_Coordinates();

// Reads a point file into the run's tables; both windows become the whole
// run. 1 when everything was read; 0 on a read or allocation error or a
// count the rest of the file cannot hold (the tables keep what was read).
int Load_Detail_Points(FILE* file);
// The same tables from an in-memory source (no nodes).
int Load_Detail_Points_From_Source(const XtrPointSource* source);
void Free_Detail_Point_Tables();

// first >= 0: from first (the end when beyond) with at most count entries;
// first < 0: from 0 with first + count entries (at least 0).
void Select_Point_Window(int first, int count);
void Select_Node_Window(int first, int count);
// 1-based numbers in the whole run.
int Point_Number(int index);
int Node_Number(int index);
int Window_Point_Count();
int Window_Point_Offset();
int Window_Node_Count();
int Window_Node_Offset();
int Run_Point_Count();
int Run_Node_Count();
// Rows the result-tree files give the run's points before the window (two
// for a point whose stored member number is not negative, else one).
int Run_Point_Rows_Before_Window();
// Points and nodes of the whole run that carry an NW (EX) number.
int Run_NW_Count();
int Run_EX_Count();
int Run_Points_With_EX();
int Run_Nodes_With_EX();
int Nearest_Coordinates();

// --- Export keys -----------------------------------------------------------
// Empties the list; enabled with flags bit 0.
void Reset_Key_List(int flags);
// Grows the list to the capacity (when enabled); 0 when that fails.
int Reserve_Key_List(int capacity);
// 0 when disabled; with unique, 1 without adding when present.
int Add_Key(int key1, int key2, int key3, int unique);
int Key_List_Enabled();
int Key_List_Count();
// 1 with the triple, 0 out of range.
int Get_Key(int i, int key[3]);

// --- Per-point maxima --------------------------------------------------------
// Only once per run: n points, k values each; pairs of points on negative
// members form groups.
void Setup_Point_Maxima(int n, int k);
// out gets min(count, k) values of the window point (the rest zeroed); 0
// when not set up, out of range or without memory.
int Get_Point_Maxima(int point, double* out, int count);
// Raises the stored values to the larger ones given.
int Raise_Point_Maxima(int point, const double* values, int count);
void Free_Point_Maxima();
void Reset_Point_Maxima();
struct Point_Maxima_Snapshot;
Point_Maxima_Snapshot* Snapshot_Point_Maxima();
// Raises the store to the snapshot's values; 0 for none or one not set up.
int Merge_Point_Maxima(const Point_Maxima_Snapshot* snapshot);
void Free_Point_Maxima_Snapshot(Point_Maxima_Snapshot* snapshot);
// Rows of the points of a group (at most max_rows of count values); the
// number of points in the group.
int Get_Group_Maxima(int group, double* out, int count, int max_rows, int* rows);
// The same two with their numbers given by pointer (0 for a NULL one).
int Get_Point_Maxima_At(const int* point, double* out, const int* count);
int Get_Group_Maxima_At(const int* group, double* out, const int* count, const int* max_rows, int* rows);

// --- Detail-point sets --------------------------------------------------------
// Sets through which the design kernels locate a detail point on an element:
// set points map local coordinates c to global ones (c * scale + offset),
// detail points keep both. The set's operation is called with mode 0
// (Call_Detail_Set), 1 (a set point's global coordinates) or 2 (a detail
// point's stored global coordinates).
using Detail_Set_Op = int (*)(int mode, int element, const float* coordinates, void* out1, void* out2, void* out3,
                              void* user);
struct Detail_Set_Template {
  int number;
  int coordinates;  // 1 to 3
  Detail_Set_Op op;
  void* user;
  int further;
};
struct Detail_Set;
// Frees the points of every set, then makes count sets from the templates
// (none: no sets). 0 when memory runs out.
int Define_Detail_Sets(int count, const Detail_Set_Template* templates);
void Free_Detail_Sets();
Detail_Set* Find_Detail_Set(int number);
int Call_Detail_Set(int number, int a, const float* b, void* out1, void* out2, void* out3);
int Set_Set_Point(int number, int point, int element, const float* offset, const float* scale, void* user);
int Map_Set_Point(int number, int point, const float* local, int* element, float* global, void** user);
int Call_Set_Point(int number, int point, const float* local, void* out1, void* out2, void* out3);
// Needs a used set point at `point`.
int Add_Detailpoint(int number, int point, int detail, const float* local, void* user);
int Get_Detailpoint(int number, int detail, int* element, float* global, void** user);
int Call_Detailpoint(int number, int detail, void* out1, void* out2, void* out3);
// The same in the set found last.
int Call_Current_Detailpoint(int detail, void* out1, void* out2, void* out3);

// 1 for kind 1; else 1 when the verification has more than one state to
// show (extreme sets with their sub-sets, collectives, groups) or its
// groups generate more than one collective; 0 for none.
struct Nachweis;
int Nachweis_Has_Several_States(int kind, int mode, const Nachweis* verification);

// --- Lookups -------------------------------------------------------------------
// 1 with the member number and the point's K values; 0 out of range.
int Get_Detail_Point(int index, int* member, const float** values);
int Get_Detail_Node(int index, int* number, const float** values);
const float* Get_Point_Values(int index);
const float* Get_Node_Values(int index);
// NULL out of range or without text.
const char* Get_Point_Text(int index, int* length = nullptr);
const char* Get_Node_Text(int index, int* length = nullptr);
// -1 out of range or none; the stored number of a window point.
int Get_Point_Member(int index);
int Get_Point_NW_Number(int index);
int Get_Point_EX_Number(int index);
int Get_Node_NW_Number(int index);
int Get_Node_EX_Number(int index);
// Ordinal in the run's sorted list of those numbers; -1 when absent.
int Get_Point_NW_Ordinal(int index);
int Get_Point_EX_Ordinal(int index);
int Get_Node_NW_Ordinal(int index);
int Get_Node_EX_Ordinal(int index);
// Run-wide indices, -1 when nothing matches; on equal distance the earlier.
int Find_NW_Point_Nearest(int member, const double* coordinates);
int Find_EX_Point_Nearest(int member, const double* coordinates);
int Find_Point_Nearest(int member, const double* coordinates);
int Find_NW_Node_By_Number(int number);
int Find_EX_Node_By_Number(int number);
int Find_Node_By_Number(int number);

// The sorted NW and EX lists of the whole run with 1-based ordinals (node
// ordinals after the points); built by the start of a run.
void Build_Run_Number_Lists();
void Free_Run_Number_Lists();
// The sorted numbers of a list: 0 point NW, 1 node NW, 2 point EX, 3 node
// EX; count through out.
const int32_t* Run_Number_List(int which, int* count);

// A view of the rows of load case `number` at 1-based entry in a result
// window (rows: point count; 0 or less: empty view, 1). 0 with the read
// error reported when the entry does not hold that load case.
int Get_Lastfall_Result_View(int number, int entry, const Result_Node_Window* window, int rows, int columns,
                             ResultMatrix* out);
int Get_Lastfall_Result_Row_View(int number, int entry, int row, const Result_Node_Window* window, int rows,
                                 int columns, ResultMatrix* out);
// Adds the calculation error; returns 0.
int Report_Lastfall_Read_Error(int number);
// A collective with its group in one int (bit 31, group in bits 18..30).
int Encode_Lastkollektiv_Ref(int group, int collective);
// 1 when the reference names a group.
int Decode_Lastkollektiv_Ref(int reference, int* group, int* collective);
Lastfall* Find_Run_Lastfall(int number);
// "%3d" of the load case's action number, " --" without one (static text).
const char* Format_Run_Lastfall_Action(int number);

// Fixed records of two int arrays and a byte field: at most as many ints
// and bytes as fit are copied (a negative count is 0, a NULL source
// empty), the rest of each field zero-filled. 1, 0 for a NULL target.
struct Fixed_Record_100_130_20 {
  int32_t first[100];
  int32_t second[130];
  char bytes[20];
};
struct Fixed_Record_10_230_40 {
  int32_t first[10];
  int32_t second[230];
  char bytes[40];
};
int Copy_Fixed_Record_100_130_20(Fixed_Record_100_130_20* target, const int32_t* first, int first_count,
                                 const int32_t* second, int second_count, const char* bytes, int byte_count);
int Copy_Fixed_Record_10_230_40(Fixed_Record_10_230_40* target, const int32_t* first, int first_count,
                                const int32_t* second, int second_count, const char* bytes, int byte_count);
