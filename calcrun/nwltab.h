// The support list "NWLP.OLI": the writers the support run of the
// verification library installs into its hooks. Per support point: its
// name ("Auflager A bei x = 0.00 m"), the list "Lagerangaben" of its spring
// constants, the load-case table "Lastfallergebnisse"; per verification the
// combination lists of the point with the rows of combinations, of extreme
// sets and groups, and the extremes of the combinations.
//
// A support point is the library's loaded exchange object: its id and nine
// values (x, 0, 0 and the six support values: spring constants of the r, s,
// t displacement in kN/m and rotation in kNm, negative fixed, 0 free). The
// run hands the writers their surroundings in Nwl_Lager_Run: the output
// file, the points, the output selection of a point and the load cases.
//
//   Nwl_Lager_Run, Get_Nwl_Lager_Run, Reset_Nwl_Tables
//   Nwl_Table_State, Setup_Lager_Table_State
//   Lager_Component_Name, Format_Lager_Point_Name
//   Write_Lagerangaben, Write_Lager_Lastfall_Table
//   Write_Lastfall_Table_Head, Write_Lastfall_Row
//   Begin_Lager_Kombination_Table, Write_Kombination_Table_Head,
//   Write_Kombination_Row, Lager_Kombination_Row, Lager_Extremierung_Row,
//   Lager_Gruppe_Row, Write_Lager_Kombination_Extremes
#pragma once

#include <cstdio>

struct Nachweis;
struct Nachweise;
struct Extremierung;
struct Lastkollektiv;
struct LastkollektivGruppe;
struct ExtrInfo;
struct ExtrSlot;
struct ExtremalMatrix;

// The 18 switches of a point's output selection; switch n is s[n - 1].
struct Nwl_Auswahl {
  int s[18];
};

// The support default selection: switches 1 to 13 and 15 are 1, switch 9
// (origin labels) 0, 14 is 2, 16 to 18 are 0.
Nwl_Auswahl Lager_Default_Auswahl();

// {point, flags} handed to the load-case table writers; flags 1
// displacements, 2 forces, 4 labels.
struct Nwl_Table_Arg {
  int point;
  int flags;
};

using Nwl_Lastfall_Head = int (*)(FILE* file, const Nwl_Table_Arg* arg);
using Nwl_Lastfall_Row = int (*)(FILE* file, const Nwl_Table_Arg* arg, int number, const char* label,
                                 const double* values);

// What the support run hands its writers. Empty callbacks take the
// library's loaded points, the default selection and no load cases.
struct Nwl_Lager_Run {
  FILE* file = nullptr;  // the library's output file
  // The id and nine values of point i; 0 when there is no such point.
  int (*point)(int i, int* id, double values[9]) = nullptr;
  // The output selection of point i.
  int (*selection)(int i, Nwl_Auswahl* out) = nullptr;
  // Number of load cases and the values of load case j at point i (14
  // components); 0 when there is none.
  int (*lastfall_count)() = nullptr;
  int (*lastfall)(int j, int point, int* number, const char** label, double values[14]) = nullptr;
};

// The process-wide surroundings of the writers (reset by Reset_Nwl_Tables).
Nwl_Lager_Run& Get_Nwl_Lager_Run();
// Forgets the surroundings, the table state and the last written heading.
void Reset_Nwl_Tables();

// Table state of the combination lists of one point.
struct Nwl_Table_State {
  int point = -1;
  int flags = 0;  // 1 displacements, 2 forces, 4 origin labels
  int kind = 1;   // output kind of the point, 1 or 2
  int start = 10;
  int end = 10;
  int first_width = 0;
  int continuation_width = 0;
};

// Sets the state up for point i (once per point; the state of the point
// in force is kept). The state for i = -1 or a point without values has
// no flags.
const Nwl_Table_State& Setup_Lager_Table_State(int i);

// The name of support component 0..13; NULL for any other index.
const char* Lager_Component_Name(int k);

// "Auflager %c bei x = %.2f m" (a nonzero support value) or "Punkt ...",
// the letter 64 + letter_index; the buffer, empty when point has no values.
char* Format_Lager_Point_Name(char* buffer, int size, int letter_index, int point);

// The list "Lagerangaben" of point i; nothing for i = -1, a point without
// values or with six zero support values. 1, 0 on a write error.
int Write_Lagerangaben(int i);
// The load-case table of point i as the selection wants it. 1.
int Write_Lager_Lastfall_Table(int i);
// Head and row of the load-case table; flags 0 write nothing.
int Write_Lastfall_Table_Head(FILE* file, const Nwl_Table_Arg* arg);
int Write_Lastfall_Row(FILE* file, const Nwl_Table_Arg* arg, int number, const char* label, const double* values);

// Forgets the last written combination, sets the state up for point i and
// writes the head when the state has a flag. 1.
int Begin_Lager_Kombination_Table(int i, void* context, Nachweis* verification);
int Write_Kombination_Table_Head(FILE* file, const Nachweis* verification, const Nwl_Table_State* state);
// One row: component k's MAX (flag 1) or MIN (flag 0) with the row values;
// k < 0 or k >= 14 the dash row. 0 for a component without a column.
int Write_Kombination_Row(FILE* file, const Nwl_Table_State* state, int k, int flag, const double* values,
                          const ExtrSlot* origin);
// A combination's row at point i, with its heading when it changed.
int Lager_Kombination_Row(int i, const double* values, Lastkollektiv* combination, const ExtrSlot* origin);
// The row of component k of an extreme set's (a group's) envelope at point
// i, with the item's heading once per item and point.
int Lager_Extremierung_Row(int i, int k, int flag, const double* values, Extremierung* set, const ExtrSlot* origin);
int Lager_Gruppe_Row(int i, int k, int flag, const double* values, LastkollektivGruppe* group,
                     const ExtrSlot* origin);
// The extremes of the combinations of point i: per component MAX and MIN.
int Write_Lager_Kombination_Extremes(int i, const ExtremalMatrix* envelope, Nachweis* verification,
                                     ExtrInfo* origins);
