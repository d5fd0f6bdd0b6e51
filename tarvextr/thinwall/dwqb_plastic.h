// Services of the analysed thin-walled section for the plastic and
// partial-force analyses: the list of wall-line elements with the unit
// shear-flow resultants of every line, corrected to exact equilibrium.
//
//   DWQB_Line_Element_List, Build_DWQB_Line_Elements, Sort_DWQB_Line_Elements,
//   Free_DWQB_Line_Elements, Calc_DWQB_Plastic_Capacities
//   Get_DWQB_External_Handle, Call_DWQB_External, Set/Get_DWQB_External_Ops
#pragma once

#include <cstdint>

#include "tarvextr/thinwall/dwqb_more.h"

struct DWQB_Line_Element_List {
  DWQB_Line_Element* elements;
  int32_t count, capacity;
  int32_t n_cells;
  double yM, zM;  // shear centre
  // Totals: the six resultants, the moments of the three resultant pairs
  // about the shear centre, the torsion terms with the moment of the torsion
  // resultants, the area.
  double sum_res[6];
  double sum_moment[3];
  double sum_torsion;
  double sum_area;
};

// (Re)builds the element list of the current model (winged-edge analysis)
// in *slot: one element per shear entry with a line, capacity at least
// min_capacity (a list large enough is reused). When the unit flows miss
// equilibrium by more than 1e-5 the deviations are spread over the
// elements by area. 1, or 0 when memory runs out (the slot then null) or
// an element cannot be made.
int Build_DWQB_Line_Elements(DWQB_Line_Element_List** slot, int min_capacity);
// Sorts the elements by line number; the count (0 for null).
int Sort_DWQB_Line_Elements(DWQB_Line_Element_List* list);
// Frees the elements' pieces and the list.
void Free_DWQB_Line_Elements(DWQB_Line_Element_List* list);

// Plastic capacities of the analysed section for the steel library, by limit
// analyses of its general section (one group per wall over its real
// outline; winged-edge analysis only) with the law of S235 at the thickest
// wall, f_y/1.1, strains up to 150 ‰. Eight results of 11 doubles for the
// axis angles 0, π/2, φ and φ + π/2 about the centroid: the first four with
// the neutral axis held parallel to the axis, the last four with it free
// (no moment about the other axis). Each: reference y, z, axis angle, the
// factor of the reference moment f_yd·1 m³ at the limit state ×1e6 (the
// plastic modulus in cm³), the neutral axis' point on the line through the
// reference point parallel to y (or z when the axis is nearer to y) and
// its angle, N·1e6/f_yd and M·1e8/f_yd (MN, MNm, f_yd in N/mm²) of the
// limit state with the whole law, its plane's ε (‰) and κ (‰/m); a result
// whose state was not found stays 0. 1, or 0 when the section cannot be
// built or a limit state about y or z is not found (the block cleared with
// −1 in its fourth value when the analysis is off).
int Calc_DWQB_Plastic_Capacities(double block[88]);

// The outside provider's model for the key (extended analysis only): made
// once per key and kept until the key changes (the old one released) or the
// model is freed; a failed creation is not retried for the same key. Null
// without a provider.
void* Get_DWQB_External_Handle(double key);
// The provider's evaluation of the handle's model; 0 without a provider.
double Call_DWQB_External(void* handle, double p, double q, double r, double s, double t);
// Registers the provider (null: none); returns the one before.
const DWQB_External_Ops* Set_DWQB_External_Ops(const DWQB_External_Ops* ops);
const DWQB_External_Ops* Get_DWQB_External_Ops();
