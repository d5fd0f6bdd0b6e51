// Operations on distribution lists of a retaining wall: scaling, appending,
// superposing lists from several sources onto one depth grid (optionally
// with the minimum earth pressure), and the resulting horizontal and
// vertical figures of two lists.
//
//   Scale_Erddruck_Ordinaten, Append_Erddruck_Ordinaten,
//   Append_Erddruck_Ordinaten_Skaliert, Clear_Mindesterddruck_Marke
//   Merge_Erddruck_Ordinaten        superposition (mode 1: minimum pressure)
//   Calc_Erddruck_Differenz         horizontal figure: list 1 minus list 2
//   Calc_Erddruck_Vertikal_Summe    vertical figure: list 1 plus list 2
#pragma once

#include "geotech/erddruck.h"

// Multiplies the stresses, the cohesion and every ordinate of n segments.
void Scale_Erddruck_Ordinaten(int n, Erddruck_Ordinate* list, double factor);
// Appends copies of the m source segments (the second form scaled unless
// the factor is 1 at 3 decimals); returns n + m, unchanged for a total <= 0.
int Append_Erddruck_Ordinaten(int n, Erddruck_Ordinate** list, int m, const Erddruck_Ordinate* source);
int Append_Erddruck_Ordinaten_Skaliert(int n, Erddruck_Ordinate** list, int m, const Erddruck_Ordinate* source,
                                       double factor);
void Clear_Mindesterddruck_Marke(int n, Erddruck_Ordinate* list);
// The n segments superposed on the grid of their depths, replacing *list;
// mode 1 includes the minimum earth pressure of the problem, and with
// min_count and min_list given the segments where it governs come back as
// a second list. Returns the new count (0 for n < 1).
int Merge_Erddruck_Ordinaten(int mode, const Erddruck_Problem* problem, const Erddruck_Wand* range, int n,
                             Erddruck_Ordinate** list, int* min_count, Erddruck_Ordinate** min_list);
// New lists into *count and *list: horizontal ordinates of list 1 minus
// those of list 2, vertical ordinates of both added; split where the
// result changes sign. The first argument is not evaluated.
void Calc_Erddruck_Differenz(double unused, int n1, const Erddruck_Ordinate* l1, int n2,
                             const Erddruck_Ordinate* l2, int* count, Erddruck_Ordinate** list);
void Calc_Erddruck_Vertikal_Summe(double unused, int n1, const Erddruck_Ordinate* l1, int n2,
                                  const Erddruck_Ordinate* l2, int* count, Erddruck_Ordinate** list);
