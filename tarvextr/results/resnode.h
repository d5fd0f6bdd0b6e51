// Result nodes: one block of results that a calculation run keeps for
// output (a load case, a load collective, an extreme set, a verification,
// the summary of all verifications), with every row (a point, or an object
// such as a collective) and all its components. All nodes hang in one
// process-wide list in creation order. A node number is the object number
// x 100 + the result type: 2 load case, 5 summary of all verifications, 6..9
// extreme set, 10..13 load collective, 14..17 verification, 20..23 the
// generated collectives of a group, 60 action.
//
// Value (row r, component k, layer l) lies at
// row_values[r * row_stride + k * layer_stride + l]. A node stored by layers
// (a table of many rows whose layers are often zero throughout, such as the
// axis values of every load collective) has no row_values: a row keeps only
// the layers that got a value other than +0 in it, packed per component; its
// rows and cells are read through views.
//
//   ResultNode, Result_Node_Window, Result_Node_List
//   Create_/Free_Result_Node, Create_Result_Node_By_Layers,
//   Set_Result_Node_Values, Set_Result_Node_Row_Values, Result_Node_Row_Buffer,
//   Count_Result_Node_Stored_Values,
//   Free_All_Result_Nodes, Count_Result_Nodes,
//   Count_Result_Node_Points, First_Result_Node, For_Each_Result_Node(_From),
//   Or_Result_Node_Flags, Get_Result_Node_Row/_Cell(_Extremal),
//   Canonical_Result_Type, Format_Result_Node_Label(_Short),
//   Open_/Select_/Close_Result_Node_Window,
//   Save_/Restore_/Free_Result_Node_List, Remove_Result_Node_From_List,
//   Splice_Result_Node_List_After/_Before, Extract_Result_Nodes
#pragma once

#include <cstdint>

#include "tarvextr/actions/extrmat.h"

// A row of a node stored by layers.
struct ResultNodeRow {
  double* values;   // components x stored, owned; NULL while every value of the row is +0
  int32_t stored;   // layers kept in the row
};

struct ResultNode {
  int32_t serial;  // 1 + the nodes created before it
  int32_t kind;    // the creator's: 1 verification results, 2 load cases and combinations
  int32_t number;  // object number * 100 + result type
  void* storage;   // owns every array below
  int32_t* flags;          // rows x components x int_columns
  double* extra_values;    // extra_rows x components
  double* row_values;      // rows x row_stride
  int32_t* row_numbers;    // 1, 2, 3 ... at creation
  int32_t* row_flags;
  int32_t* combined_flags;  // rows x int_columns: OR over the components
  void** row_objects;       // the tree object a row stands for
  int32_t int_columns, extra_rows, layers, rows, components;
  int32_t layer_stride, row_stride;
  ResultNode* prev;
  ResultNode* next;
  // Stored by layers (row_values NULL): the rows, per row its kept layers
  // ascending followed by the others (+0 throughout the row), and the
  // values of the last row or cell viewed.
  ResultNodeRow* layered_rows;
  int32_t* layer_order;  // rows x layers
  double* view;
  double* row_buffer;    // components x layers, made on first use
};

// The view of a node that the application drivers hand to the library.
struct Result_Node_Window {
  double* data;             // row values shifted by first * layer stride
  int32_t* numbers;         // row number mod 100000, owned
  int32_t* high_numbers;    // row number / 100000, owned
  // The selection.
  int32_t used_layers, sel_rows, sel_components, sel_layer_stride, sel_row_stride, first_component;
  int32_t sel_size;
  // The node's.
  int32_t layers, components, layer_stride, row_stride, rows;
  int32_t size;
};

struct Result_Node_List {
  ResultNode* first;
  ResultNode* last;
};

// Appended to the list; NULL when storage fails (nothing linked). Negative
// counts are taken as 0.
ResultNode* Create_Result_Node(int kind, int number, int components, int int_columns, int extra_rows, int layers,
                               int rows);
// The same node stored by layers (row_values NULL, every value +0 until
// written); refused as the node of Create_Result_Node would be.
ResultNode* Create_Result_Node_By_Layers(int kind, int number, int components, int int_columns, int extra_rows,
                                         int layers, int rows);
int Free_Result_Node(ResultNode* node);
// Writes values[0 .. count) into the first layers of (row, component), count
// capped at the node's layers; 1, or 0 for an index out of range or when
// storage fails (nothing written then).
int Set_Result_Node_Values(ResultNode* node, int row, int component, const double* values, int count);
// The same for components 0 .. components - 1 of the row at once, component
// k's values at values + k * stride.
int Set_Result_Node_Row_Values(ResultNode* node, int row, const double* values, int components, int stride,
                               int count);
// Room for components x layers values that the node keeps for its writer
// (a row gathered before it is written at once); NULL when storage fails.
double* Result_Node_Row_Buffer(ResultNode* node);
// The doubles that hold row values (a node stored by layers: only those of
// the layers kept per row).
int64_t Count_Result_Node_Stored_Values(const ResultNode* node);
void Free_All_Result_Nodes();
int Count_Result_Nodes();
int Count_Result_Node_Points();
ResultNode* First_Result_Node();
// 0 from the callback stops (and is returned), a negative result frees the
// node and goes on; returns the absolute last result, 1 for none.
using Result_Node_Fn = int (*)(ResultNode* node, void* user);
int For_Each_Result_Node(Result_Node_Fn fn, void* user);
int For_Each_Result_Node_From(ResultNode* start, Result_Node_Fn fn, void* user);
int Or_Result_Node_Flags(ResultNode* node);

// Views of a row or one cell; out of range: zeroed view, 0. On a node
// stored by layers the view holds a copy of the values, valid until the
// next view of that node.
int Get_Result_Node_Row(const ResultNode* node, int row, ResultMatrix* out);
int Get_Result_Node_Cell(const ResultNode* node, int row, int component, ResultMatrix* out);
// For nodes whose layers hold the MIN values followed by the MAX values.
int Get_Result_Node_Row_Extremal(const ResultNode* node, int row, ExtremalMatrix* out);
int Get_Result_Node_Cell_Extremal(const ResultNode* node, int row, int component, ExtremalMatrix* out);

// The first type of a number's family (6..9 -> 7, 10..13 -> 11, 14..17 ->
// 15, 20..23 -> 21), any other remainder unchanged.
int Canonical_Result_Type(int number);
// Label flags: 0x01 "Nachweis %d", 0x02 its text, 0x10 the object's long
// label, 0x20 its text. The object is the record the number names.
int Format_Result_Node_Label(char* buffer, int size, int flags, int number, const void* object);
int Format_Result_Node_Short_Label(char* buffer, int size, int number, const void* object);

// 0 for a node stored by layers (it has no row values to hand out).
int Open_Result_Node_Window(ResultNode* node, Result_Node_Window* window);
int Select_Result_Node_Window(int used_layers, int first_component, int count, Result_Node_Window* window);
void Close_Result_Node_Window(Result_Node_Window* window);

// Takes the global list out into list (the global list is empty after it).
void Save_Result_Node_List(Result_Node_List* list);
void Restore_Result_Node_List(const Result_Node_List* list);
int Remove_Result_Node_From_List(Result_Node_List* list, ResultNode* node);
void Free_Result_Node_List(Result_Node_List* list);
int Splice_Result_Node_List_After(Result_Node_List* target, Result_Node_List* source, ResultNode* node);
int Splice_Result_Node_List_Before(Result_Node_List* target, Result_Node_List* source, ResultNode* node);
// Positive: the node moves into the new list; negative: it is freed; 0 keeps.
Result_Node_List Extract_Result_Nodes(ResultNode* start, Result_Node_Fn fn, void* user);
