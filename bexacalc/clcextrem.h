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
// Beside them: one total envelope over all actions with partial safety and
// combination factors, or the envelope of any extreme set against the
// solver's load-case rows (the pile reads neither).
//
//   Calc_ClcBexax_Extremes, Free_ClcBexax_Extremes, Free_ClcBexax_Extreme_Values
//   Get_ClcBexax_Results, Get_ClcBexax_BoundCond_Results, Get_ClcBexax_SpringCond_Results
//   Get_ClcBexax_NumSets, Get_ClcBexax_Loadcase, Get_ClcBexax_Action_Index, Get_ClcBexax_Actions
//   Calc_ClcBexax_Total, Superpose_ClcBexax_Extremierung(_Ex), Free_ClcBexax_Total
//   Get_ClcBexax_Total_Results, Get_ClcBexax_Total_BoundCond_Results, Get_ClcBexax_Total_SpringCond_Results
//   Free_ClcBexa_All
#pragma once

struct Einwirkung;
struct Extremierung;

// The per-action envelopes of the current load-case results; 1.
int Calc_ClcBexax_Extremes();
// Frees them; the action count becomes 0.
void Free_ClcBexax_Extremes();
// Frees the envelopes' values only, once their readers hold what they need;
// the action table stays. The getters then give nulls and zeros.
void Free_ClcBexax_Extreme_Values();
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
// The action table: its length and its actions in table order (null when
// empty).
void Get_ClcBexax_Actions(int* count, Einwirkung* const** actions);

// The totals over all actions, per set: each variable action acts with gq
// or not; with psi not 1 each leads once with gq, the others accompany with
// psi gq, and the envelope is taken over the leads; the permanent actions
// act with g1 (g1 = g2), or each permanent load case with g1 or g2,
// whichever is unfavourable for each value. Nothing for a set without
// per-action envelopes. 1.
int Calc_ClcBexax_Total(double g1, double g2, double gq, double psi);
// The totals as envelopes of the extreme set over the solver's load-case
// rows: 1 when the set contributed, -1 when not, 0 for null or a failed
// walk.
int Superpose_ClcBexax_Extremierung(Extremierung* set);
// The same through the verification library's form with mode bits (7).
int Superpose_ClcBexax_Extremierung_Ex(Extremierung* set);
// x, the total, the point count, 1 and the values per point (2 v²); nulls
// and zeros without a total.
void Get_ClcBexax_Total_Results(double** x, double** values, int* points, int* count, int* per_point);
void Get_ClcBexax_Total_BoundCond_Results(double** x, double** values, int* points, int* count, int* per_point);
void Get_ClcBexax_Total_SpringCond_Results(double** x, double** values, int* points, int* count, int* per_point);
void Free_ClcBexax_Total();
// Frees the totals, the per-action envelopes and the solver's problem: the
// end of a calculation's results.
void Free_ClcBexa_All();
