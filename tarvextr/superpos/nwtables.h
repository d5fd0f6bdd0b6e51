// Output-list sections of the verification library that the application's
// result lists call: the results of load cases grouped by their action,
// and the table "Faktorisierung der Nachweisergebnisse" that prints chosen
// extreme or plain values of a detail point with the origin label of each
// (which load cases, with which factors, produced it).
//
//   Write_Lastfall_Results_By_Action, For_Each_Lastfall_Result
//   Extremal_Table, Write_Extremal_Table
#pragma once

#include <cstdio>

struct ExtrInfo;

// get (load-case number, position from 1, index, 0, out values) -> 0 when
// the load case has no values.
using Lastfall_Result_Get = int (*)(int number, int position, int index, int zero, const double** values);
// begin (file, user): 0 stops; row (file, user, number shown, name, values): 0 ends the section.
using Lastfall_Result_Begin = int (*)(FILE* file, void* user);
using Lastfall_Result_Row = int (*)(FILE* file, void* user, int number, const char* name, const double* values);
using Lastfall_Result_Visit = int (*)(void* a, void* c, int index, int number, const double* values);

// The load cases of the list grouped under a heading per action (in the
// order of each action's first load case), each row through row. 0 when
// the file, list, begin or row is missing or begin answers 0, else 1.
int Write_Lastfall_Results_By_Action(FILE* file, int index, const int* numbers, int count,
                                     Lastfall_Result_Begin begin, Lastfall_Result_Row row, Lastfall_Result_Get get,
                                     void* user);
// The same walk without output; 0 when the list, visit or a is missing.
int For_Each_Lastfall_Result(void* a, int index, const int* numbers, int count, Lastfall_Result_Visit visit,
                             Lastfall_Result_Get get, void* c);

struct Extremal_Table_Column {
  int source;  // 4 MIN array, 5 MAX array (at index * stride), 1 plain row; else 0
  int index;
};

struct Extremal_Table {
  int flags;  // 1 rows only (no header, no end), 2 own indent, 4 no label for a value of 0
  int label_mode;
  const double* min;
  const double* max;
  int stride;
  const double* plain;
  ExtrInfo* origins;
  const Extremal_Table_Column* columns;
  const char* const* formats;  // one printf format per column; NULL leaves it out
  int column_count;
  int value_width;  // below 1: the widest value
  int min_line_width;
  int indent;
  const char* const* label_texts;
};

// 1 written; 0 for a missing file or table, no columns, or missing
// columns, formats or origins.
int Write_Extremal_Table(FILE* file, int point, const Extremal_Table* table);
