// Loads on the beam elements: the work copy that every solver load entry
// gets (the part of the load on the entry's interval, in the element's own
// section system, relative to the element's offset point), the load terms it
// puts into the element's per-load-case state, the element load vector of
// every solve pass, and what the element does with the node displacements
// after the solution (end displacements, end forces, end section states).
// Also the support matrix carried to a deformed node under second-order
// theory, and the results at any point of an interval.
//
// Load terms are stored as the loads themselves moved to the element's
// offset point (kN, kNm, kN/m; imposed values and pre-deformations in m and
// rad). Loads arrive in engine positions; kinds as in beamhand.h.
//
// Work copies:  Grb_Attach_Load (slot 3), Grb_Release_Load (4), Grb_Add_Stuev (7),
//               Grb_Prepare_Load_Term, Grb_Turn_Load_Vector, Grb_Warping_Ordinate
// Load terms:   Grb_Load_Term_Force, Grb_Load_Term_Predeformation,
//               Grb_Point_Imposed_Strain, Grb_Point_Load_Displaced (point routines)
// Per solve:    Grb_Apply_Load (5), Grb_Element_Load_Vector (9),
//               Grb_Element_After_Solve (12), Grb_Results_At (14)
//               Grb_End_Section_State, Grb_End_State_Values, Grb_Predeformation_Vector,
//               Grb_Deform_State_Loads, Grb_Support_Matrix
#pragma once

#include "bexacalc/beamhand.h"
#include "bexacalc/grbelem.h"

struct ClcBexa_Interval_Data;
struct ClcBexa_Load_Item;

// Slot 3: gives the entry a work copy (zeroed, kind of the load, one
// reference) and raises the load's references, or marks an existing work
// copy for a new preparation. 1.
int Grb_Attach_Load(ClcBexa_Load_Item* item);
// Slot 4: drops the entry's references to its load and its work copy; 1.
int Grb_Release_Load(ClcBexa_Load_Item* item);
// Slot 7: adds 0.001 times the start values of a support displacement (kind
// 4) to target (n values); 1, else 0.
int Grb_Add_Stuev(int unused, void* load, double* target);
// The entry's work copy, prepared once per attachment; null without work
// copy, interval or set-up element.
Grb_Load* Grb_Prepare_Load_Term(ClcBexa_Load_Item* item);
// out = v with the force triple (0, 1, 2) and the moment triple (3, 4, 5)
// turned by transpose(M) (M 3 x 3); out_offset (when given) = transpose(M) o
// minus e (when given). Components not carried count as 0.
void Grb_Turn_Load_Vector(const double* m, const double* e, const double* v, const double* o,
                          double* out, double* out_offset, int n);
// The warping ordinate of the point (y, z) of a section (m); 0 without
// warping torsion. 1; 0 with out = 0 when the interval has no member.
int Grb_Warping_Ordinate(ClcBexa_Interval_Data* data, const Grb_Section_Values* section,
                         double* out, double t, double y, double z);

// Adds factor times the n load values, moved from the point of application
// at offset e (and warping ordinate w) to the element's offset point, to out
// (n; may be null), and the second-order terms of the move to m (n x n with
// row stride `stride`; may be null). Mode 1 moves displacements. 1.
int Grb_Load_Term_Force(const double* values, const double* e, double* out, double w,
                        double factor, double* m, int stride, int mode);
// Adds factor times the work copy's pre-deformation to the state's deformed
// position and marks it; 1.
int Grb_Load_Term_Predeformation(const Grb_Load* work, Grb_Iteration_State* state, double factor);

// Context of Grb_Point_Imposed_Strain: the element and its start and end
// strains (n each).
struct Grb_Strain_Source {
  const Grb_Element* element;
  const double* start;
  const double* end;
};
// Context of Grb_Point_Load_Displaced: element length, start and end load
// intensities (n each), optionally the start and end displacements.
struct Grb_Load_Source {
  double length;
  const double* start;
  const double* end;
  const double* u_start;
  const double* u_end;
};
// Point routines of the element load vector (callback contract of
// grbcalc.h): imposed strains into the first and second derivative terms,
// distributed loads into the value and first derivative terms.
int Grb_Point_Imposed_Strain(int point, double xi, void* context, Grb_Point_Work* work,
                             int orders, int* matrix_orders, int* vector_orders);
int Grb_Point_Load_Displaced(int point, double xi, void* context, Grb_Point_Work* work,
                             int orders, int* matrix_orders, int* vector_orders);

// Slot 5: the terms of the entry's load times factor into the state of the
// load-case column (first pass of a solve only). 1 when terms were entered.
int Grb_Apply_Load(ClcBexa_Load_Item* item, int column, double factor);
// Slot 9: the element load vector of load case a at the member axis into out
// (2n, cleared first); 0 when nothing acts or a is not a state.
int Grb_Element_Load_Vector(ClcBexa_Interval_Data* data, int a, double* out);
// True when slot 9 adds nothing for the interval's element whatever the load
// case: it is set up and holds no live state record (an unloaded element of a
// linear solve). The caller's element walk asks it without a call.
inline bool Grb_Element_Without_Loads(const ClcBexa_Interval_Data* data) {
  const Grb_Element* e = static_cast<const Grb_Element*>(data->element);
  if (!e || (e->state != 1 && data->member)) return false;
  return !e->records || e->records->live <= 0;
}
// Slot 12: end displacements, end forces and end section states of every
// load case from the node values (column i of component k at [i + k stride]).
// 1; 0 without states or when count is not the number of states.
int Grb_Element_After_Solve(ClcBexa_Interval_Data* data, int count, const double* start,
                            const double* end, int stride, int flag);
// Slot 14: Grb_Axis_Results; 0 for a null interval.
int Grb_Results_At(ClcBexa_Interval_Data* data, double x, double* out, int count, int stride,
                   int values_per_case);

// One end section state (28 values): displacements, section forces (end
// forces times sign), the displacements again and L times the slopes of the
// section forces. extra holds the end's second-order torsion value (read and
// written). position 0 start, 1 end; sign -1 start, +1 end.
void Grb_End_Section_State(ClcBexa_Interval_Data* data, const double* u, double position,
                           double sign, const double* f, double* extra, const double* q,
                           const double* strain, int run_flags, double* out);
// The same with the end's section values at hand (turned by the
// inclination).
void Grb_End_State_Values(const Grb_Element* element, const Grb_Section_Values& values,
                          const double* u, double sign, const double* f, double* extra,
                          const double* q, const double* strain, int run_flags, double* out);
// Clears out (2n) and brings the state's deformed transforms up to date.
void Grb_Predeformation_Vector(Grb_Iteration_State* state, double* out, double length);
// Turns the state's load terms into its deformed position, once.
void Grb_Deform_State_Loads(Grb_Iteration_State* state, double length);
// A support's n x n stiffness (matrix, flag 2) and values (flag 1, negative
// rigid) carried to the deformed node under second-order theory; returns the
// flags, with 1 cleared and 2 set when it worked.
int Grb_Support_Matrix(ClcBexa_Interval_Data* data, int flags, double* values, double* matrix);
