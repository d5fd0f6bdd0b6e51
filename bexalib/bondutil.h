// Support conditions: how one point of the beam axis is held. For each of
// the seven degrees of freedom (translation X, Y, Z, rotation about X, Y, Z,
// warping) a value: negative rigid, 0 free, positive a spring constant;
// plus the offsets of the support point from the axis and the turn of its
// axes. Every member record embeds one (BondCond, bexacalc/beammember.h): the
// support at its section-chain record's point. The pile module creates them
// with type 1 (global axes, member along Z); the support sheet edits them;
// the system drawing projects them into a drawing plane; the calculation run
// hands them to the solver and asks them for their stiffness.
//
// Record:        Init_BondCond, Copy_BondCond, Free_BondCond
// Input document: Read_BondCond, Write_BondCond
// Drawing:       Project_BondCond_To_Plane, BondCond_Text
// Calculation:   BondCond_Has_Restraint, BondCond_To_Solver,
//                BondCond_Stiffness, BondCond_Node_Stiffness
// Table:         BondCond_Dof_Map
#pragma once

#include <cstdio>

#include "bexacalc/beammember.h"

struct ClcBexa_Interval_Data;

// Engine component of value i (0..6) for type 1 (row 0) and every other
// type (row 1); -1 where the engine does not carry the value.
extern const int BondCond_Dof_Map[2][kBeamDofs];

// Zero values, geometry and extra pointer, the type and the owner. Null is
// ignored. Returns 0.
int Init_BondCond(BondCond* record, void* owner, int type);
// Copies the whole record (extra pointer included: free the destination's
// own first) and sets the destination's owner; a null source gives type 0.
// Null destination: nothing.
void Copy_BondCond(const BondCond* source, BondCond* destination, void* owner);
// Frees the extra data and clears the pointer. Returns 0.
int Free_BondCond(BondCond* record);

// Reads "type" and, for a type other than 0, the seven values and the six
// geometry values. 1, or 0 at any failed conversion (the values read so far
// stay in the record).
int Read_BondCond(FILE* f, BondCond* record, void* owner);
// Writes the lines read by Read_BondCond; 1, 0 for a failing print or a
// null argument.
int Write_BondCond(FILE* f, const BondCond* record);

// Projects the record into the drawing plane of view 1, 3, 5 or 6: out gets
// type 1, value 0 the restraint against displacement and value 1 against
// rotation in the plane, value 2 the axial value, 3 the twist, 4 warping.
// 1, or 0 for a null or type-0 record, a null output or another view.
int Project_BondCond_To_Plane(const BondCond* record, BondCond* out, int view);
// Writes the empty text into buffer; returns 0.
int BondCond_Text(const BondCond* record, char* buffer);

// 1 when any value the engine carries is not 0; 0 otherwise or for null.
int BondCond_Has_Restraint(const BondCond* record);
// Defines the support at x in the solver; with only_active set only when it
// has a restraint. The solver's result, 0 when nothing was called.
int BondCond_To_Solver(BondCond* record, double x, int only_active);
// Clears the 11-value vector and the 11 x 11 matrix and fills them from the
// record. 0 nothing, 1 diagonal vector, 2 matrix; 0 for a null argument.
int BondCond_Stiffness(const BondCond* record, double* vector, double* matrix);
// The support stiffness of a solver node: clears the n-vector and the
// n x n matrix, then adds the record's values or matrix through the
// component index list (11 positions; outside 0..n-1 dropped). The result
// of BondCond_Stiffness, 0 when the entry carries no support.
int BondCond_Node_Stiffness(const ClcBexa_Interval_Data* entry, const int* component_index,
                            int n, double* vector, double* matrix);
