// The verification type the host supplies for every verification, and the
// editor rows that travel with it: per extreme set and per load collective a
// row of ten integers that only the verification editors interpret, and per
// collective entry a pair of integers. The rows let NACHWEISE-2003 carry
// the editors' settings through the library without the library knowing
// them.
//
// A row is {object number, first pair index, ten editor values}; a new one
// is {-1 x 10, 0, 0}; a new pair {-1, 1}. Row i belongs to the i-th extreme
// set, row (sets + j) to the j-th collective; a row counts for an object only
// when its first value is the object's number.
//
// Text of the data (inside a verification's record of the chapter):
//   "%d" the integer count and " %d" each, "\n"; "%d" the double count and
//   " %lf" each, "\n"; "%d %d" rows and 12, every row on a new line, "\n";
//   "%d %d" pairs and 2, every pair on a new line, "\n".
//
//   Nw_Aux_Table, New_/Free_Nw_Aux_Table, Reserve_Nw_Aux_Rows/_Pairs,
//   Nw_Aux_Row, Nw_Aux_Pairs, Get_Nw_Aux_Row, Get_Nw_Aux_Pairs
//   New_/Free_/Read_/Write_Nw_Data, Nw_Data_Type_Ops, Nw_Group_Type_Ops,
//   Nw_Aux_Table_Of
//   Set_/Get_Nachweis_Aux_Rows_Enabled, Set_Nachweis_Kind_Descriptor_Hook
#pragma once

#include <cstdio>

struct Einwirkungen;
struct Nachweis;
struct NachweisDaten;
struct Nw_Type_Ops;

inline constexpr int kNwAuxRowSize = 12;

struct Nw_Aux_Table {
  int n_rows = 0;
  int cap_rows = 0;
  int (*rows)[kNwAuxRowSize] = nullptr;
  int n_pairs = 0;
  int cap_pairs = 0;
  int (*pairs)[2] = nullptr;
};

Nw_Aux_Table* New_Nw_Aux_Table();
void Free_Nw_Aux_Table(Nw_Aux_Table* table);
// Grows the rows / pairs to at least n (new ones as above); 0 when memory
// runs out.
int Reserve_Nw_Aux_Rows(Nw_Aux_Table* table, int n);
int Reserve_Nw_Aux_Pairs(Nw_Aux_Table* table, int n);
// Row i for writing: the used count becomes at least i + 1. NULL for a
// negative index or when memory runs out.
int* Nw_Aux_Row(Nw_Aux_Table* table, int i);
// Row i as above; a row without pairs gets the next n pairs. The row's
// pairs (valid until the pairs grow again), NULL on failure.
int* Nw_Aux_Pairs(Nw_Aux_Table* table, int i, int n);
// Row i for reading; the new-row values for an index outside the used rows.
const int* Get_Nw_Aux_Row(const Nw_Aux_Table* table, int i);
// The pairs of row i; NULL when the row has none.
const int* Get_Nw_Aux_Pairs(const Nw_Aux_Table* table, int i);

// The type operations: create, free, read, write.
void* New_Nw_Data(void* verification);
void Free_Nw_Data(void* data, const Nw_Type_Ops* ops);
void* Read_Nw_Data(FILE* file, void* verification, Einwirkungen* actions);
int Write_Nw_Data(FILE* file, void* verification, void* data, const Nw_Type_Ops* ops);
const Nw_Type_Ops* Nw_Data_Type_Ops();
// The host's collective-group types.
const Nw_Type_Ops* Nw_Group_Type_Ops(int type_id);
// The row table of a verification whose data is of this type; NULL else.
Nw_Aux_Table* Nw_Aux_Table_Of(const Nachweis* verification);

// Whether the chapter's data keeps its rows (the host sets it when it has
// detail settings); 0 at start.
void Set_Nachweis_Aux_Rows_Enabled(int on);
int Get_Nachweis_Aux_Rows_Enabled();
// The host's descriptor of a kind: its third word is the number of extra
// integers the data gets. NULL (the default): none.
using Nachweis_Kind_Descriptor_Fn = const int* (*)(int kind);
void Set_Nachweis_Kind_Descriptor_Hook(Nachweis_Kind_Descriptor_Fn hook);
