// Extreme values of the solver results per action: after the load cases are
// solved, for every action that owns registered load cases, the envelope of
// its load cases at every result point of the three result sets (axis,
// supports, spring conditions): row k of the MAX block holds all values in
// the state in which value k is largest, row k of MIN where it is smallest.
// A permanent action's load cases always act (factor 1), a variable
// action's with 0 or 1 as favours each value. At most 100 actions.
//
// Layout of one action's block: per point 2 v² doubles, MAX (v rows of v)
// then MIN.
//
//   Calc_ClcBexax_Extremes, Free_ClcBexax_Extremes
//   Get_ClcBexax_Results, Get_ClcBexax_BoundCond_Results, Get_ClcBexax_SpringCond_Results
//   Get_ClcBexax_NumSets, Get_ClcBexax_Loadcase, Get_ClcBexax_Action_Index
#pragma once

struct Einwirkung;

// The per-action envelopes of the current load-case results; 1.
int Calc_ClcBexax_Extremes();
// Frees them; the action count becomes 0.
void Free_ClcBexax_Extremes();
// x of the points, the envelopes (actions after one another), the point
// count, the number of actions and the values per point (2 v²).
void Get_ClcBexax_Results(double** x, double** values, int* points, int* actions, int* per_point);
void Get_ClcBexax_BoundCond_Results(double** x, double** values, int* points, int* actions, int* per_point);
void Get_ClcBexax_SpringCond_Results(double** x, double** values, int* points, int* actions, int* per_point);
int Get_ClcBexax_NumSets();
// The action of table index i, null outside.
Einwirkung* Get_ClcBexax_Loadcase(int i);
// Its table index, -1 for null or an action not in the table.
int Get_ClcBexax_Action_Index(const Einwirkung* action);
