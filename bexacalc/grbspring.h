// Springs and beddings on the beam elements. Every solver spring entry gets
// a work copy (a Grb_Spring of the same kind) in which the element library
// keeps the spring's stiffness carried from its point of action (offsets,
// angles, warping ordinate) to the engine components at the element; the
// spring slots assemble it, the element's spring block collects what the
// distributed springs add to the element, and the bedding summary tells the
// subdivision how stiff the bedding of an interval is.
//
// Entry types of the solver: 1 bedding over the interval, 2 and 4 point and
// coupling springs at the interval's start, 3 and 5 at its end.
//
//   Grb_Attach_Spring (slot 17), Grb_Prepare_Spring (6), Grb_Reset_Spring (18),
//   Grb_Release_Spring (19), Grb_Distributed_Spring_Stiffness (20),
//   Grb_Point_Spring_Stiffness (21)
//   Grb_Setup_Spring         the transformed stiffness of the work copy
//   Grb_Element_Matrices_Stand, Grb_Element_Matrices_Again   an assembly's
//                            element and bedding matrices taken as they stand
//   Grb_Point_Spring_Matrix  point routine of the bedding integration
//   Grb_Bedding_Summary      bedding stiffness about the shear centre
#pragma once

#include "bexacalc/beamhand.h"
#include "bexacalc/grbelem.h"

struct ClcBexa_Spring_Item;

// Slot 17: gives the entry a work copy (one reference, the spring's
// references raised) or resets an existing one to state 0. 1.
int Grb_Attach_Spring(ClcBexa_Spring_Item* item);
// Slot 6: with *first set allocates or clears the element's spring block and
// clears *first; then prepares the spring and records its kind in the block.
// 1; 0 without entry, element, or a block when *first is 0.
int Grb_Prepare_Spring(ClcBexa_Spring_Item* item, int* first);
// Slot 18: a prepared work copy (state 1) is prepared again next time; 1.
int Grb_Reset_Spring(ClcBexa_Spring_Item* item);
// Slot 19: drops the entry's references to its spring and work copy; 1.
int Grb_Release_Spring(ClcBexa_Spring_Item* item);
// The work copy with the spring's start and end stiffness (n x n) carried to
// the element; null without work copy, member or element.
Grb_Spring* Grb_Setup_Spring(ClcBexa_Spring_Item* item);
// Slot 20: the 2n x 2n stiffness of a bedding at the member axis; 1, or 0
// with k zeroed when something is missing.
int Grb_Distributed_Spring_Stiffness(ClcBexa_Spring_Item* item, double* k);
// First-order theory, plane bending (2n = 4): the element's stiffness
// (slot 8) into k_element and, into k_total, it plus the beddings of the
// list `springs` (slot 20 for each, keeping the same sums for the results).
// 0, with nothing written or kept, when the interval needs the two slots
// (another dimension or theory, a point or coupling spring, transforms, a
// part not set up).
int Grb_Element_Bedding_Stiffness(ClcBexa_Interval_Data* data, ClcBexa_Spring_Item* springs,
                                  double* k_element, double* k_total);
// Within a combination's solve, for an element whose matrices of the last
// call above still stand (no bedding of `springs` integrated anew since,
// the linear stiffness kept): the same sums for the results, and 1; 0 when
// the call above is needed. The caller vouches that the list and the
// element's set-up are those of that call.
int Grb_Element_Bedding_Kept(ClcBexa_Interval_Data* data, ClcBexa_Spring_Item* springs);
// Whether slot 8 for the interval and slot 20 for each of `springs` would
// give the matrices they gave at their last call without forming anything:
// a linear run, the element set up with its linear stiffness, every entry a
// bedding of this interval, prepared, its integral kept. Changes nothing.
// The caller vouches that no element was set up and no matrix formed since
// that call (Grb_Setup_Count, Grb_Formation_Count) and that the list is the
// same.
bool Grb_Element_Matrices_Stand(const ClcBexa_Interval_Data* data, const ClcBexa_Spring_Item* springs);
// For such an interval, what those calls leave besides their matrices: the
// element's internal forces cleared, the beddings' sums for the results
// (kept as they stand when this call took them whole last time; the caller
// vouches that the beddings stood since).
void Grb_Element_Matrices_Again(ClcBexa_Interval_Data* data, ClcBexa_Spring_Item* springs);
// Slot 21: the n x n stiffness of a point or coupling spring; 1, or 0 with k
// zeroed when something is missing.
int Grb_Point_Spring_Stiffness(ClcBexa_Spring_Item* item, double* k);

// Context of Grb_Point_Spring_Matrix: the prepared work copy.
struct Grb_Spring_Source {
  const Grb_Spring* spring;
};
// Point routine: the spring's n x n stiffness at xi into the value and slope
// terms of the field items (callback contract of grbcalc.h).
int Grb_Point_Spring_Matrix(int point, double xi, void* context, Grb_Point_Work* work,
                            int orders, int* matrix_orders, int* vector_orders);

// What the bedding summary adds into: a flag set to 1 when a bedding was
// found, nine sums (axial, two transverse and their coupling, torsion about
// the shear centre, two rotational and their coupling, warping) and the
// section whose shear centre is used.
struct Grb_Bedding_Sum {
  int flag;
  double* sums;
  const Grb_Section_Values* section;
};
// Adds a bedding entry (type 1) to the sum; other entries are skipped. 1.
int Grb_Bedding_Summary(ClcBexa_Spring_Item* item, Grb_Bedding_Sum* sum);
