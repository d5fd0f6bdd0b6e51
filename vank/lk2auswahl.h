// Which load collectives a reduced pass of the reinforcement iteration
// computes: the selection flags over the LK2INFO table, the most heavily
// loaded combinations of a verification (ranked by the sum of their load
// factors), and later the unstable or failing collectives.
//
//   Is_LK_Selected, Unmark_LK_Compute, Mark_LK_Compute, Mark_All_LK_Compute,
//   Mark_No_LK_Compute, Release_LK_Selection, Has_LK_Selection
//   Rank_Lastkollektiv_Lasten      the heaviest of a list of combinations
//   Select_Unstable_Lastkollektive, Select_Failed_Lastkollektive
#pragma once

// The collective's flag (index into LK2INFO); 1 without a selection.
int Is_LK_Selected(int index);
// Without a selection: one with every flag 1 (Unmark) or 0 (Mark); then
// the flag of a non-negative index cleared or set.
void Unmark_LK_Compute(int index);
void Mark_LK_Compute(int index);
// A selection with every flag 1 or 0 over the table's count.
void Mark_All_LK_Compute();
void Mark_No_LK_Compute();
// No selection: every collective is computed.
void Release_LK_Selection();
int Has_LK_Selection();

// Ranks count combinations whose loads (sum of |factor products| of their
// load-case entries) are given, marking the heaviest: 2 of up to 9, 5 of
// up to 99, 8 of up to 999, else 10; equal loads keep the earlier first.
// The combinations are the collectives first_index, first_index + 1, ...
// Returns the number marked.
int Rank_Lastkollektiv_Lasten(const double* loads, int count, int first_index);

// A selection of the unstable collectives with the smallest status value
// (at most 3 of fewer than 10, 5 of fewer than 100, else 10) or of the
// failing ones (reciprocal safety above 1 at 3 decimals; at most 2, 5, 10)
// with the smallest reciprocal safety. 1 when any was selected, else 0 and
// the selection released.
int Select_Unstable_Lastkollektive();
int Select_Failed_Lastkollektive();
