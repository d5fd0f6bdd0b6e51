// Set-up of the beam element library for one calculation run: which
// displacement components the beam carries (axial, bending in two planes,
// torsion with or without warping), how they are laid out in the state of a
// node, which element callback table the solver uses and how long the beam
// is. The set-up defines the solver problem and the integration descriptors;
// every element record, load and spring record of the run is sized and
// indexed by what it fixed. The file also keeps the engine's option records
// (iteration options, subdivision factors) and the run values that the solve
// start sets per solve.
//
// A node state is 2n values: the n carried displacement components in
// ascending component order, then their n conjugate forces (position p and
// n + p). Components: 0 u/N, 1 v/Vy, 2 w/Vz, 3 twist/Mx, 4 rotation y/My,
// 5 rotation z/Mz, 6 warping/bimoment; 7 to 10 are never carried.
//
//   Grb_Init                     the set-up; defines the solver problem
//   Grb_Get_Flags, Grb_Dimension, Grb_Component_Index, Grb_Get_Layout
//   Grb_Get_Integration, Grb_Get_Interpolation, Grb_Reference_Length,
//   Grb_Layout_Generation
//   Grb_Set/Get_Iteration_Options, Grb_Set/Get_Subdivision_Factors
//   Grb_Result_Offset            where a value sits in an axis result row
//   Grb_Extra_Hook               a host's further values (none hooked in)
//   Grb_Run_Values               run flags, iteration index, load cases
#pragma once

#include "bexacalc/grbcalc.h"
#include "bexacalc/grbcallback.h"

// Engine flags: the carried groups and two options.
inline constexpr int kGrbPlane1 = 0x1;      // w and rotation about y
inline constexpr int kGrbPlane2 = 0x2;      // v and rotation about z
inline constexpr int kGrbStVenant = 0x4;    // twist (only without warping)
inline constexpr int kGrbAxial = 0x8;       // u
inline constexpr int kGrbWarping = 0x10;    // twist and warping
inline constexpr int kGrbTorsionCoupling = 1 << 28;  // second-order torsion value W
inline constexpr int kGrbKeepPredeformation = 1 << 29;  // results keep the pre-deformation

// Run flags of one solve.
inline constexpr int kGrbRunSecondOrder = 0x1;
inline constexpr int kGrbRunNonlinear = 0x4;

// Largest engine dimension and element size.
inline constexpr int kGrbMaxN = 7;
inline constexpr int kGrbMax2N = 14;
// Extra values per axis result point when torsion is carried.
inline constexpr int kGrbTorsionExtras = 4;

// The engine's iteration options.
struct Grb_Iteration_Options {
  int max_iterations;        // 50
  int option;                // 0
  double tol_displacement[11];  // 1e-7 for 0..6, 0 for 7..10: end displacements
  double tol_force[11];         // 1e-4 for 0..6, 0 for 7..10: end forces
};

// Number of subdivision factors (maximum piece length, torsion, bedding,
// buckling, strain level).
inline constexpr int kGrbSubdivisionFactors = 5;

// The layout tables the set-up fixes. Dof lists hold element dofs (start
// n values, then end n values): a Hermite group its displacement and slope
// at the start, then at the end; a linear group its component at both ends.
struct Grb_Layout {
  int flags;                 // stored engine flags (4 removed when 0x10 is set)
  int n;
  int extra;                 // extra values per axis result point: 4 with torsion
  int component_index[11];   // position of component i, 99999 when not carried
  int present[11];
  int position[kGrbMaxN];    // component at each position
  int axial[2];
  int torsion[2];
  int warping[4];
  int plane2[4];
  int plane1[4];
  // Sub-problem of each position: the field item of the integration
  // descriptor, the derivative order that carries it (0 value, 1 slope) and
  // the sign of that slope against the rotation (-1 for the rotation about
  // y and the warping value, whose slopes are the negated rotations).
  int item_of[kGrbMaxN];
  int order_of[kGrbMaxN];
  double sign_of[kGrbMaxN];
  // Field items of the carried groups, -1 when not carried.
  int item_axial, item_plane1, item_plane2, item_torsion;
};

// Values of the current solve, set by the iteration slots.
struct Grb_Run {
  int flags;                   // kGrbRunSecondOrder | kGrbRunNonlinear
  int exclude_predeformation;  // 1: results leave the pre-deformation out
  int iteration;               // 0 in the first pass
  int load_cases;              // right-hand sides of the system
};

// Sets the engine up for the flags (kGrb... groups and options), the beam
// length and the callback table (null: the library's default), and defines
// the solver problem. Returns n.
int Grb_Init(int flags, double length, const Grb_Callback_Table* table);
// The stored engine flags.
int Grb_Get_Flags();
// n, the carried components (0 before the first set-up).
int Grb_Dimension();
// The 11 positions of the components (99999 when not carried).
const int* Grb_Component_Index();
// The layout tables.
const Grb_Layout* Grb_Get_Layout();
// The element's integration descriptor and its twin for arbitrary points.
const Grb_Integration* Grb_Get_Integration();
const Grb_Interpolation* Grb_Get_Interpolation();
// The beam length given to the set-up.
double Grb_Reference_Length();
// Raised by every set-up (never set back): what is kept from the layout
// tables and integration descriptors is good while it stays the same.
int Grb_Layout_Generation();
// The callback table handed to the solver.
const Grb_Callback_Table* Grb_Get_Table();

// Copy the iteration options in or out; 0 for null, else 1.
int Grb_Set_Iteration_Options(const Grb_Iteration_Options* options);
int Grb_Get_Iteration_Options(Grb_Iteration_Options* options);
// The options in force (for the element routines).
const Grb_Iteration_Options& Grb_Iteration_Options_In_Force();
// Copy the five subdivision factors in or out; 0 for null, else 1.
int Grb_Set_Subdivision_Factors(const double* factors);
int Grb_Get_Subdivision_Factors(double* factors);

// Index of a value in an axis result row: quantity 0..4 the blocks
// (quantity / 2) * 2n plus the solver's offset of the component for
// quantity mod 2; quantity 5 the extra value `component` (0..3). -1 for a
// value that is not carried.
int Grb_Result_Offset(int component, int quantity);

// A further value a host may compute from seven arguments the engine
// passes on unread; nothing in the program hooks one in.
using Grb_Extra_Function = int (*)(void* a1, void* a2, void* a3, void* a4, void* a5, void* a6, void* a7,
                                   double* out);
// The hooked host's answer; without one *out = 0.0 and 1 (0 for a null out).
int Grb_Extra_Hook(void* a1, void* a2, void* a3, void* a4, void* a5, void* a6, void* a7, double* out);

// The run values of the current solve (written by the iteration slots).
Grb_Run& Grb_Run_Values();

namespace grbinit_internal {
// Tests: the host function behind Grb_Extra_Hook (reset with the state).
void Set_Extra_Function(Grb_Extra_Function function);
}  // namespace grbinit_internal
