// Shear stresses of the thin-walled section's wall lines for one set of
// internal forces, with each line's utilisation against the shear yield
// stress; the plastic limit-load analysis reduces the lines' yield stress by
// them. A wall line split into pieces (arcs) is a tree: its leaves are the
// pieces, a line with fewer than two pieces is a leaf itself.
//
//   TSG_Line, TSG_Result
//   Calc_DWQB_TSG_Result, Free_DWQB_TSG_Result, Calc_TSG_Line_Shear
//   Count_TSG_Leaves, Count_TSG_Lines(_Ex), Find_TSG_Leaf, Get_TSG_Line(_Ex)
#pragma once

#include <cstdint>

#include "tarvextr/thinwall/dwqb_plastic.h"

// The shear of one line (kN, kNcm, kN/cm²).
struct TSG_Line {
  int32_t number;
  double y, z;   // the line's centroid
  double value;  // the line's direction angle, carried through
  double Vy, Vz; // the line's share of the shear forces
  double T;      // its share of the St. Venant torsion moment (open wall)
  double tau;    // governing shear stress
  double u;      // tau·√3/f_y
};

struct TSG_Result {
  TSG_Line* items;
  int32_t count, capacity;
  int32_t model_word;  // the wall-line list's cell count, carried through
  double umax;         // largest u, never below 0
  double rVy, rVz;     // Σ line shear − section shear
  double zero;
  double rT;  // Σ line moments about the shear centre + Σ T − (Mxp + Mxs)
};

// The lines' shear for forces {N, Vy, Vz, Mxp, My, Mz, Mxs, B}: the
// top-level lines, or with leaf set the leaves depth first. *result is
// reused when large enough, else replaced by one of capacity
// max(min_capacity, lines). 1; 0 for null forces or list (the record kept)
// and when memory runs out (then *result is null) or a leaf is missing.
int Calc_DWQB_TSG_Result(const double forces[8], const DWQB_Line_Element_List* list, double fy,
                         TSG_Result** result, int min_capacity, int leaf);
void Free_DWQB_TSG_Result(TSG_Result* result);
// The line shear operation of the steel library.
int Calc_TSG_Line_Shear(const double forces[8], const DWQB_Line_Element* line, double fy, TSG_Line* item);

// Leaves below a sub-list: 1 for null or fewer than 2 items.
int Count_TSG_Leaves(const DWQB_Line_Element* items, int count);
// Leaves (leaf set) or top-level lines of the list; 0 for null.
int Count_TSG_Lines(const DWQB_Line_Element_List* list, int leaf);
int Count_TSG_Lines_Ex(const DWQB_Line_Element_List* list, int leaf);
// The index-th leaf below the item, depth first, and the leaves before it;
// the item itself (0 before) when it has no sub-parts or the index is beyond.
const DWQB_Line_Element* Find_TSG_Leaf(const DWQB_Line_Element* item, int index, int* before);
// The index-th top-level line, or with leaf set the index-th leaf; *top the
// index of the top-level line holding it, *sub the leaf's index within that
// line (−1 when the line has no sub-parts or without leaf). Null when out of range.
const DWQB_Line_Element* Get_TSG_Line(const DWQB_Line_Element_List* list, int index, int leaf, int* top,
                                      int* sub);
const DWQB_Line_Element* Get_TSG_Line_Ex(const DWQB_Line_Element_List* list, int index, int leaf, int* top,
                                         int* sub);
