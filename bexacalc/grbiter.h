// Iteration of the beam elements and what the solver reads back from them.
// The solver solves once (first-order theory) or repeatedly until every
// element reports convergence (second-order theory, physically nonlinear
// mode). For every element and load case the element library keeps a state
// (grbstate.h): the node values of the last solution and, where needed, a
// record with the load terms and, when iterating, the end displacements, end
// forces, end section states, the previous values and the second-order
// matrices. This file holds the iteration slots, the convergence test, the
// end forces the solver stores, the copy of end states for support results,
// the displacement interpolation inside an element and the results of an
// element at any point of the axis.
//
//   Grb_Set_Iteration_Mode (26), Grb_Begin_Iteration (22),
//   Grb_Prepare_Iteration (24), Grb_Check_Convergence (25)
//   Grb_Add_End_Forces (13), Grb_Element_End_Forces, Grb_Copy_End_States (15)
//   Grb_End_Forces_Sums_Only whether slot 13 may be passed over where nothing
//                            reads its sums
//   Grb_Mark_State           marks load terms present, clearing them first
//   Grb_Interpolate_State    engine state inside an element from its ends
//   Grb_Local_Results        local results at a point from the field values
//   Grb_Axis_Results         results at an axis position for every load case
//   Grb_Results_One_Begin, Grb_Element_Results_One, Grb_Element_Results_Plane
//                            the same for plane bending, element by element
#pragma once

#include "bexacalc/grbelem.h"
#include "bexacalc/grbstate.h"

struct ClcBexa_Convergence;
struct ClcBexa_Interval_Data;

// Slot 26: sets the run flags from the mode (bit 1 second-order theory, bit 2
// physically nonlinear); 1 for one pass, else the maximum number of
// iterations of the options.
int Grb_Set_Iteration_Mode(int mode);
// Slot 22: stores the iteration index and the number of load cases; 1.
int Grb_Begin_Iteration(int iteration, int load_cases);
// Slot 24: sets the element up; in the first iteration lays out the states
// of the load cases (Grb_Layout_States); in every iteration clears the
// spring block. 1; 0 for a null interval.
int Grb_Prepare_Iteration(ClcBexa_Interval_Data* data);
// Slot 25: 1 when the end displacements and end forces of the first state
// changed by no more than their tolerances (or nothing iterates), else 0;
// fills the record when given and reports protocol message 8.
int Grb_Check_Convergence(ClcBexa_Interval_Data* data, ClcBexa_Convergence* record);
// Whether the run is linear: then Grb_Check_Convergence answers 1 for every
// interval and leaves the record as it is.
bool Grb_Convergence_Trivial();

// Slot 13: adds the end forces of `count` load cases into the result vectors.
int Grb_Add_End_Forces(ClcBexa_Interval_Data* data, int count, double* start, double* end,
                       int count2, int stride);
// Whether slot 13 does nothing in the run at hand but add its sums (a
// linear run, where it reads the node values and changes no state), so
// that the solver may pass over an element whose sums nothing reads.
// False while the tests ask for the general paths.
bool Grb_End_Forces_Sums_Only();
// The end forces (minus point loads, at the member axis) of load case k added
// to start[k + i * stride] and end[k + i * stride]; 1, 0 without states.
int Grb_Element_End_Forces(ClcBexa_Interval_Data* data, int count, double* start, double* end,
                           int stride);
// Slot 15: per load case r[k r_step] = p[k p_step], r[(n + k) r_step] =
// q[k q_step] for k < n, then p, q, r advance by their _next; 0 for null.
int Grb_Copy_End_States(ClcBexa_Interval_Data* data, int count, const double* p, int p_step,
                        int p_next, const double* q, int q_step, int q_next, double* r,
                        int r_step, int r_next);

// Sets a load flag of the state (one kGrbState... bit); when it was not set
// yet the terms it marks (two n-vectors and, with them, the companion
// matrices) are cleared first. Load terms are read only under their flag.
void Grb_Mark_State(Grb_Iteration_State* state, uint32_t flag);

// The engine state (n) at relative position t of an element of length L
// from its start and end states (cubic in the bending planes).
void Grb_Interpolate_State(const double* start, const double* end, double* out, double length,
                           double t);
// Local results at a point from the 21 field values c: seven displacement
// and seven force components, the seven derivatives along x (may be null)
// and the torsion split (primary, secondary, second-order part, W). L is
// the element length, g the shear modulus.
void Grb_Local_Results(int flags, double length, double g, double* displacements,
                       double* derivatives, double* forces, double* torsion,
                       const Grb_Section_Values* values, const double* c);
// Results at axis position x for `count` load cases: five blocks of n
// (axis displacements, axis forces, local displacements, local forces,
// spring forces) and the torsion values in the extra values. 1, 0 when the
// element cannot be set up.
int Grb_Axis_Results(ClcBexa_Interval_Data* data, double x, double* results, int count,
                     int stride, int case_stride);
// One load case of a first-order solve, plane bending (2n = 4), element by
// element: the end forces (minus nothing: no load acts) added to
// force_start and force_end (n each, may be null) and the results of
// Grb_Axis_Results at the `points` axis positions x into rows of
// `per_point` values, all from one derivation of the element's node values.
// 0, with nothing written, when the element needs the general routines
// (loads or states of its own, transforms, warping, another dimension).
// What it reads of the run, the layout and the result sets is the same for
// every element of a pass: Grb_Results_One_Begin takes it once (plan null:
// every element needs the general routines).
struct Grb_Results_One_Pass {
  const void* plan = nullptr;
  int generation = -1;
  int blocks = 0;
  int extra_at = -1;
  int extra_count = 0;
  int component[2] = {};
};
Grb_Results_One_Pass Grb_Results_One_Begin();
int Grb_Element_Results_One(const Grb_Results_One_Pass& pass, ClcBexa_Interval_Data* data, double* force_start,
                            double* force_end, const double* x, int points, double* results, int per_point);
// Whether Grb_Element_Results_One and Grb_Element_Results_Plane write every
// value of a point's row of `per_point` values (else the caller clears the
// rows first).
bool Grb_Results_Whole_Rows(const Grb_Results_One_Pass& pass, int per_point);
// The results of Grb_Axis_Results for all `count` load cases of a linear
// solve of plane bending at the element's `points` axis positions x (case c
// of point p at results[c * case_stride + p * per_point]), element by
// element and two load cases at a time, the derivation of the end states
// kept in registers; the same values to the bit. 0, with nothing written,
// when the element needs the general routines (as Grb_Element_Results_One,
// or a load case with a load of its own on the element).
int Grb_Element_Results_Plane(const Grb_Results_One_Pass& pass, ClcBexa_Interval_Data* data, int count,
                              const double* x, int points, double* results, int per_point, long case_stride);
