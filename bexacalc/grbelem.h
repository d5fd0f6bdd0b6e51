// The element record of one axis interval of the beam solver: what the beam
// theory needs of the interval, computed once per set-up — the moduli, the
// length, the section values at both ends in metres, the rigid offsets of
// both ends from the member axis and the transformations between the member
// axis and the element ends. Every element routine asks for the set-up
// element first (Grb_Setup_Element), which does the work only when the
// record is marked for a new set-up. The record also owns the per-load-case
// states (grbstate.h) and the spring block of the springs acting on
// the element (grbspring.h).
//
// The element transform T carries element-end forces to the member axis
// (f_axis = T f_elem); displacements go the other way (u_elem = T' u_axis).
//
//   Grb_Init_Element, Grb_Free_Element         slots 0 and 2
//   Grb_Setup_Element, Grb_Element_Of
//   Grb_Section_Values_At, Grb_Get_Section_Values, Grb_Props_To_Section_Values
//   Grb_Turn_Section_Values
//   Grb_Deformed_Transforms, Grb_Deformed_Node_Transform
//   Grb_Slope_Scale_Vector, Grb_Slope_Scale_Matrix (and their _Apply forms)
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "bexacalc/clcbexa.h"
#include "bexacalc/grbcalc.h"
#include "bexacalc/grbinit.h"

struct ClcBexa_Interval_Data;
struct MemberProps;

// The section of an element at one position, in metres-based units.
struct Grb_Section_Values {
  double t;              // 0: position in the element, 0 start, 1 end
  double alpha;          // 1: principal axis angle
  double cy, cz;         // 2, 3: centroid
  double my, mz;         // 4, 5: shear centre
  double area;           // 6
  double it;             // 7: torsion constant
  double iw;             // 8: warping constant
  double ref_angle;      // 9: reference-system angle
  double ry, rz;         // 10, 11: reference-system origin
  double sy, sz;         // 12, 13: static moments about the reference axes
  double iyy, izz, iyz;  // 14..16: moments of inertia about the reference axes
  double v17;            // 17
  double s_omega;        // 18: sectorial first moment
  double s_omega_y, s_omega_z;  // 19, 20: sectorial products
  double i_omega;        // 21: sectorial moment of inertia
  double v22, v23, v24;  // 22..24: the torsion coupling values
  double v25;            // 25
};
static_assert(sizeof(Grb_Section_Values) == 26 * sizeof(double));

// The ten n-vectors of an iteration state.
enum Grb_State_Vector {
  kGrbDistStart, kGrbDistEnd,        // distributed load values
  kGrbPointStart, kGrbPointEnd,      // point-load terms
  kGrbImposedStart, kGrbImposedEnd,  // imposed displacements
  kGrbPredefStart, kGrbPredefEnd,    // pre-deformation (the deformed position)
  kGrbTempStart, kGrbTempEnd,        // imposed strains (temperature)
  kGrbStateVectors
};

// Flags of an iteration state.
inline constexpr uint32_t kGrbStateDist = 0x2;
inline constexpr uint32_t kGrbStatePoint = 0x4;
inline constexpr uint32_t kGrbStateImposed = 0x8;
inline constexpr uint32_t kGrbStateTemp = 0x10;
inline constexpr uint32_t kGrbStatePredef = 0x20;
inline constexpr uint32_t kGrbStateLoadFlags = 0x3e;
inline constexpr uint32_t kGrbStateDeformedCurrent = 0x10000;
inline constexpr uint32_t kGrbStateLoadsTurned = 0x20000;

// Values of the two end section states and the two extra values behind them.
inline constexpr int kGrbEndStates = 2 * kGrbEndStateValues + 2;

// The state record of one element for one load case (grbstate.h keeps
// them). The pointers lead into the record's own values; the optional parts
// are null when the run does not need them.
struct Grb_Iteration_State {
  uint32_t flags;
  double* u;           // 2n end displacements, start then end
  double* f;           // 2n end forces
  double* end_states;  // two states of 28, then the two second-order torsion values
  double* r;           // 2n element load vector
  double* v[kGrbStateVectors];
  double* u_prev;      // 2n, when iterating
  double* f_prev;      // 2n, when iterating
  double* m[6];        // n x n, second-order theory: load companions, point-load node matrices
  double* td;          // 2n x 2n deformed transform, second-order theory
  double* td_inv;
};

// The springs acting on an element, filled during assembly. The sums follow
// the head in the same block, sized for the engine's dimension n (m[0],
// m[1], k in a row), so that a plane engine's lie in a few cache lines.
struct Grb_Spring_Block {
  int flags;  // 1 point spring inside, 2 point spring at the end, 4 distributed spring
  int n;      // the dimension the block was made for
  int sums;   // kGrbSumsOwed, kGrbSumsWhole
  double* m[2];  // n x n start and end stiffness of the distributed springs
  double* k;     // 2n x 2n integrated stiffness of the distributed springs
};

// The sums count as zero: whoever adds to them or reads them next clears
// them first. Set by every clear of a solve or pass, so that an element
// whose beddings stay as they were keeps its sums without clearing and
// adding them again.
inline constexpr int kGrbSumsOwed = 1;
// The sums are what the element's beddings added, taken together from
// zero, at the element's last assembly (the plane one, or one that took the
// band as it was kept).
inline constexpr int kGrbSumsWhole = 2;

// A zeroed block for dimension n (not counted: its owner frees it with
// Mem_Free); null when memory runs out.
Grb_Spring_Block* Grb_New_Spring_Block(int n);

// Clears the sums now; the plane's without library calls.
inline void Grb_Clear_Spring_Sums(Grb_Spring_Block* b) {
  b->sums = 0;
  if (b->n == 2) {
    std::memset(b->m[0], 0, 24 * sizeof(double));
    return;
  }
  std::fill_n(b->m[0], 6 * b->n * b->n, 0.0);
}

// The clear of a solve or pass (runs per element and pass): owed until the
// sums are next added to or read.
inline void Grb_Owe_Spring_Clear(Grb_Spring_Block* b) { b->sums |= kGrbSumsOwed; }

// The block with an owed clear done, for whoever adds to the sums outside
// the plane assembly (null stays null); the sums are then no longer whole.
inline Grb_Spring_Block* Grb_Spring_Sums_To_Add(Grb_Spring_Block* b) {
  if (b) {
    if (b->sums & kGrbSumsOwed) Grb_Clear_Spring_Sums(b);
    b->sums = 0;
  }
  return b;
}

struct Grb_State_Record;

// The state records of an element (grbstate.h). Records are kept from
// layout to layout and handed out again; record_of maps a load case to its
// record, checked against the record's load case (the map is never cleared).
struct Grb_State_Records {
  Grb_State_Record** list;
  int allocated;   // entries of list
  int live;        // records in use in this layout
  int* record_of;  // per load case
  int cases;       // entries of record_of
  long doubles;    // doubles of a record in this layout
  int run_flags;
};

// Flags of an element record.
inline constexpr uint32_t kGrbElemOffsets = 0x1;
inline constexpr uint32_t kGrbElemOffsetsDiffer = 0x2;
inline constexpr uint32_t kGrbElemAxisMatrix = 0x4;
inline constexpr uint32_t kGrbElemInclination = 0x8;
inline constexpr uint32_t kGrbElemAxisTransform = 0x10;
inline constexpr uint32_t kGrbElemTransform = 0x20;

// The element record of one interval. Matrices are dense, row-major, sized
// for the largest engine (n at most 7); the element uses the first n or 2n
// rows and columns with stride n or 2n. What every pass of a solve reads
// comes first, so that a pass over the elements touches few cache lines of
// each.
struct Grb_Element {
  // Read by every pass: the first line.
  int state;            // 0 set-up needed, 1 set up
  uint32_t flags;
  int state_count;            // load cases laid out
  int stiffness_linear;   // stiffness holds the linear stiffness of this set-up
  int compact;                // linear solve: records only for loaded load cases
  unsigned serial;            // changes whenever the node values change
  unsigned node_solve;        // the solve that handed the rows over, 0 none
  int varies;           // 1 when the section varies along the member
  Grb_Spring_Block* springs;
  // Per-load-case states (grbstate.h): the node values of the ends from the
  // last solution, turned to the element ends (row i, load case c at
  // node_rows[i][c]): the solver's own rows where nothing turns them, else
  // the element's rows in node_values (2n rows of state_capacity load
  // cases); and the state records.
  Grb_State_Records* records;  // null, or own_records once laid out
  double length;          // xe - xa
  double element_length;  // after inclination by differing end offsets
  Grb_State_Records own_records;  // in the record: every pass reads it
  const double* node_rows[kGrbMax2N];
  double internal[kGrbMax2N];
  double stiffness[kGrbMax2N * kGrbMax2N];
  int cache_count, cache_capacity;
  int state_capacity;         // columns of node_values
  double E, G, alpha_t;
  double* node_values;
  long node_values_size;      // doubles allocated
  double start_offset[4], end_offset[4];
  Grb_Section_Values start, end;
  Grb_Section_Values* cache;
  double axis_matrix[9];
  double inclination[9];
  double axis_transform[kGrbMaxN * kGrbMaxN];
  double T[kGrbMax2N * kGrbMax2N];
  double T_inv[kGrbMax2N * kGrbMax2N];
  double geometric[kGrbMax2N * kGrbMax2N];
  // A solve of one or two load cases: the end forces derived with the end
  // section states (row i at pair_forces + 2 i), kept for the end forces
  // of the same solve while pair_serial equals serial.
  double pair_forces[2 * kGrbMax2N];
  unsigned pair_serial;
  unsigned pair_solve;
};

// The element's bedding sums for reading: null without distributed
// springs; an owed clear is done first.
inline const Grb_Spring_Block* Grb_Bedding_Sums(const Grb_Element* e) {
  Grb_Spring_Block* b = e->springs;
  if (!b || !(b->flags & 4)) return nullptr;
  if (b->sums & kGrbSumsOwed) Grb_Clear_Spring_Sums(b);
  return b;
}

// Slot 0: creates the interval's element record (zeroed, state 0, section
// varies 1) or marks it for a new set-up, and refreshes the interval's
// subdivision switch from its member. 1; 0 when memory runs out (after the
// out-of-memory stop); 1 for a null interval.
int Grb_Init_Element(ClcBexa_Interval_Data* data);
// Slot 2: frees the iteration states, the spring block, the section cache
// and the record; 1.
int Grb_Free_Element(ClcBexa_Interval_Data* data);
// The set-up element of the interval: null without element record; as it is
// when it is set up or the interval has no member; otherwise set up now.
// Every slot asks it per element and pass, so the answer for an element set
// up already is given inline.
Grb_Element* Grb_Setup_Element_Now(ClcBexa_Interval_Data* data);
inline Grb_Element* Grb_Setup_Element(ClcBexa_Interval_Data* data) {
  Grb_Element* e = data ? static_cast<Grb_Element*>(data->element) : nullptr;
  if (e && (e->state == 1 || !data->member)) return e;
  return Grb_Setup_Element_Now(data);
}
// The number of element set-ups done so far (any element); it changes
// whenever an element is set up anew.
unsigned Grb_Setup_Count();
// The number of element and bedding matrices formed so far (not those
// taken as kept); a caller that kept sums of them sees any new one.
unsigned Grb_Formation_Count();
void Grb_Count_Formation();
// The interval's element record as it is (null without one).
Grb_Element* Grb_Element_Of(const ClcBexa_Interval_Data* data);

// Section values at position t of the element (0 start, 1 end) from the
// member's section properties, or the defaults when it has none. 0 (nothing
// written) without element record or member, else 1.
int Grb_Section_Values_At(ClcBexa_Interval_Data* data, Grb_Section_Values* out, double t);
// The same through the element's cache (start and end sections, cached
// inner positions); keep adds new values to the cache. 0 without element.
int Grb_Get_Section_Values(ClcBexa_Interval_Data* data, Grb_Section_Values* out, double t,
                           int keep);
// Converts a member's section properties (centimetres) into section values.
void Grb_Props_To_Section_Values(const MemberProps* props, double t, Grb_Section_Values* out);
// The defaults of a member without section properties.
void Grb_Default_Section_Values(double t, Grb_Section_Values* out);
// Turns section values by the element's inclination matrix.
void Grb_Turn_Section_Values(const Grb_Element* element, Grb_Section_Values* values);

// Transforms of an iteration state's deformed position: parts 1 offsets by
// the transverse pre-deformations, 2 inclination by their difference over
// length, 4 rotation by the mean twist. Td and its inverse (2n x 2n).
void Grb_Deformed_Transforms(const Grb_Iteration_State* state, double* td, double* td_inv,
                             double length, int parts);
// n x n transform of one end (side <= 0 start, else end) to its deformed
// position; the identity without pre-deformation.
void Grb_Deformed_Node_Transform(const Grb_Iteration_State* state, double* m, int side);
// Brings the state's deformed transforms up to date (second-order theory,
// with pre-deformation); true when they exist.
bool Grb_Refresh_Deformed(Grb_Iteration_State* state, double length);

// Integrates an element vector (2n) over the element length and turns its
// slope entries into rotations.
void Grb_Slope_Scale_Vector(const Grb_Element* element, Grb_Point_Callback callback,
                            void* context, const double* nodal, double* v);
// Integrates an element matrix (2n x 2n) and turns its slope entries.
void Grb_Slope_Scale_Matrix(const Grb_Element* element, Grb_Point_Callback callback,
                            void* context, const double* nodal, double* m);
// The turning alone: slope entries of both ends by -L (rotation about y,
// warping) and +L (rotation about z).
void Grb_Slope_Scale_Apply_Vector(double length, double* v);
void Grb_Slope_Scale_Apply_Matrix(double length, double* m);
// The turning's diagonal (2n): 1, the slope entries -L or +L.
void Grb_Slope_Diagonal(double length, double* d);

namespace grbelem_internal {
// Tests only: growing the section cache fails as if memory had run out.
void Set_Cache_Growth_Fails(bool fails);
}  // namespace grbelem_internal
