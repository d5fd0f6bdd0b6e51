// Inside the continuous-beam solver: its state and the helpers the axis,
// definition, equation, solve and result files share. Not for callers
// outside bexacalc/clcbexa*.
//
//   Solver_State, g_state    the process-wide solver state (settings, grid,
//                            problem, registry, equations, result sets)
//   kMarker                  the point-spring marker in a support slot
//   Alloc_Or_Abort, Alloc_Soft, Reuse_Soft   zeroed blocks; Reuse_Uncleared
//   Grid, End_Record, Is_End, Insert_Point, Call_Init_Element   the axis
//   Registry_Find, Remove_Loads_Of           the load-case registry
//   Make_Equations, Equation_Memo, Zero_Equations, Zero_Right_Hand_Sides,
//   Assemble, Solve_Band     the banded system (clcbexa_band.cpp)
#pragma once

#include <cstddef>
#include <cstdint>

#include "bexacalc/clcbexa.h"
#include "bexacalc/grbcalc.h"
#include "bexacalc/grbcallback.h"

namespace clcbexa_internal {

// The solver's own load-case objects, addressed by the indices 500..502.
struct Special_Loadcase {
  int index;
};

// One result set: points, their intervals and the rows of all right-hand sides.
struct Result_Set {
  double* x = nullptr;
  ClcBexa_Interval_Data** intervals = nullptr;
  double* values = nullptr;
  int count = 0;
  int per_point = 0;
  int rhs = 0;
  size_t values_size = 0;  // doubles in `values`
  bool zeroed = false;     // values still zero from Make_Results: no second clearing

  long Per_Rhs() const { return static_cast<long>(count) * per_point; }
  void Free() {
    Grb_Free(x);
    Grb_Free(intervals);
    Grb_Free(values);
    *this = Result_Set{};
  }
};

// What the plane one-right-hand-side assembly added for an element, kept
// in the equation block: a re-solve of the bedding adaptation forms anew
// only the elements whose beddings changed and sums the band again from
// these, in the order of a fresh assembly (so the band is the same to the
// bit).
struct Kept_Element {
  double total[16];    // element and beddings, as added to the band
  double diagonal[4];  // the element's own diagonal (first pivot references)
  const ClcBexa_Spring_Item* first;  // the springs it was formed with
  int springs;
  int together;  // formed with its beddings in one call, not the element alone
};
static_assert(sizeof(Kept_Element) % sizeof(double) == 0);

// The banded system of one prepare or solve entry, in one block.
struct Equations {
  double* block = nullptr;
  double* band = nullptr;     // N rows of w entries: (r, r) .. (r, r + w - 1)
  double* ref1 = nullptr;     // |diagonal| after the element matrices
  double* ref2 = nullptr;     // |diagonal| after everything
  double* solution = nullptr; // N rows of m right-hand sides, then solutions
  // Node forces and displacements (solution plus support displacements) are
  // read at the support points only: one row of n x m per support point, and
  // two rows that take the node forces of the other nodes.
  double* forces = nullptr;   // (supports + 2) x n x m
  double* displacements = nullptr;  // supports x n x m
  int* outer = nullptr;       // outer node per record (end record included)
  int* beam = nullptr;        // beam start node per record
  int* support_row = nullptr; // per record: its support point's row, -1 without
  Kept_Element* kept = nullptr;  // per record (n = 2, m = 1 only)
  bool kept_valid = false;       // kept by the last assembly, a combination's
  unsigned kept_setups = 0;      // element set-ups and matrix formations then
  unsigned kept_formations = 0;
  int kept_layout = 0;
  bool chain = false;            // element r on nodes r and r + 1, n = 2
  // One right-hand side: what the next solve of the same matrices takes
  // instead of forming them again (own block, made when first needed): the
  // band and first references of the general assembly after the element
  // and spring matrices, with the counts they were formed under; the band
  // and references the last elimination started from and, once a solve
  // started from them again, its factored band, multipliers and status.
  double* memo = nullptr;
  bool memo_failed = false;      // the block could not be had
  bool stiffness_kept = false;
  unsigned stiffness_setups = 0;
  unsigned stiffness_formations = 0;
  unsigned stiffness_springs = 0;
  int stiffness_layout = 0;
  double stiffness_tolerance = 0.0;
  bool start_kept = false;
  double start_tolerance = 0.0;
  bool factors_kept = false;     // the factors of the kept start
  ClcBexa_Status factors_status{};
  int supports = 0;
  long doubles = 0;           // doubles of the band, the references and the right-hand sides
  size_t bytes = 0;           // size of the block
  bool zeroed = false;        // block still zero from Make_Equations: no second clearing
  int records = 0;            // intervals + 1
  int N = 0;
  int w = 0;
  int m = 0;
  double pivot_tolerance = 0.0;

  void Free() {
    Grb_Free(block);
    Grb_Free(memo);
    *this = Equations{};
  }
  double& K(long i, long j) { return band[i * w + (j - i)]; }
  // The memo's parts (N w + N, N w + 2 N, N w, N w doubles); null without it.
  double* Memo_Stiffness() { return memo; }
  double* Memo_Start() { return memo ? memo + static_cast<long>(N) * w + N : nullptr; }
  double* Memo_Factors() { return memo ? Memo_Start() + static_cast<long>(N) * w + 2L * N : nullptr; }
  double* Memo_Multipliers() { return memo ? Memo_Factors() + static_cast<long>(N) * w : nullptr; }
};

struct Solver_State {
  // Settings of the host; they outlive every problem.
  int host_axis_values = 0;
  double tolerance_length = 0.0;
  int (*iteration_function)(void*) = nullptr;
  int default_iteration = 3;
  const char* displacement_names[kClcBexa_Components] = {};
  const char* force_names[kClcBexa_Components] = {};

  // The grid stays after a problem is freed.
  double grid_scale = 100000.0;
  double grid_step = 1e-5;
  double grid_tolerance_length = 1e-5;
  int grid_tolerance = 1;
  int generation = 0;
  Special_Loadcase specials[3] = {{500}, {501}, {502}};
  // Changes whenever a spring entry is added to, moved along or removed
  // from the axis.
  unsigned spring_lists = 0;

  // The problem.
  int n = 0;
  int extra_values = 0;
  int component_of_position[12] = {};
  int position_of_component[kClcBexa_Components] = {};
  int present[kClcBexa_Components] = {};
  Grb_Callback_Table cb{};
  ClcBexa_Interval* first = nullptr;
  void* registry[kClcBexa_Max_Loadcases] = {};
  int registry_count = 0;
  void* current = nullptr;
  ClcBexa_Status status{};
  int refused = 0;

  Equations eq;
  bool hand_over_owed = false;  // slot 12 of the last pass goes with the results
  Result_Set axis, supports, spring_conds;
  size_t soft_alloc_limit = SIZE_MAX;

  void Reset();
};

extern Solver_State g_state;

// The point-spring marker: an address that is never a support record.
extern void* const kMarker;

// A zeroed block; ends the process when memory runs out.
void* Alloc_Or_Abort(size_t size);
// Allocations whose failure the solve reports instead of ending the process.
void* Alloc_Soft(size_t size);
// A block for `size` bytes, zeroed: `kept` (of `kept_size` bytes) when it
// has that size, else a new one (and `kept` is freed). A solve of many load
// cases needs tens of megabytes; mapping them anew for every solve costs
// more in page faults than the zeroing.
void* Reuse_Soft(void* kept, size_t kept_size, size_t size);
// The same without clearing, for a block its user writes or clears in full:
// a solve's axis values are written point by point, and clearing them
// beforehand would pass over tens of megabytes once more.
void* Reuse_Uncleared(void* kept, size_t kept_size, size_t size);

// A line of the solver's messages on standard output.
void Print_Line(const char* text);

// A position on the integer grid of the axis.
int Grid(double x);
// The last record of the axis (null without an axis).
ClcBexa_Interval* End_Record();
// Whether the record is the end record of the axis.
inline bool Is_End(const ClcBexa_Interval* iv) { return iv && iv->data.end_flag == -1 && !iv->next; }
// The element callback's set-up of a record (1 without one).
int Call_Init_Element(ClcBexa_Interval_Data* data);

// Appends an item to the end of a list.
template <typename T>
void Clcbexa_Append(T** list, T* item) {
  while (*list) list = &(*list)->next;
  *list = item;
}

// A zeroed load or spring item; ends the process when memory runs out.
ClcBexa_Load_Item* New_Load_Item();
ClcBexa_Spring_Item* New_Spring_Item();

// The name of a component or an unnamed one, cut to the name size.
void Copy_Name(char* out, const char* name);
// The status of a solve that found nothing.
ClcBexa_Status Default_Status();

// The insertion of ClcBexa_InsertPoint; *split tells whether a new interval
// was made.
ClcBexa_Interval* Insert_Point(double x, bool* split);

// Frees the three result sets.
void Free_Results();

// The registry index of the load case, -1 when it has none.
int Registry_Find(const void* loadcase);
// Removes every load item of the index from the axis.
void Remove_Loads_Of(int index);

// Equation memory for m right-hand sides; false (with the message) when the
// block cannot be had.
bool Make_Equations(int m);
// The equations' memo block, made when first asked; null when it cannot be
// had (the solve then forms everything).
double* Equation_Memo();
// Clears the band and the right-hand sides (unless still zero).
void Zero_Equations();
// The right-hand sides only: the assembly writes the band and the pivot
// references in full.
void Zero_Right_Hand_Sides();

// With `loads` (a combination's pass whose loads are applied already), the
// fused loop adds each element's load vector while the element is at hand;
// returns the records whose load vectors were added (from the first on).
int Assemble(bool loads = false);

// Gauss elimination of the symmetric band without pivoting, all right-hand
// sides at once. Removed equations (second reference 0) and pivots under the
// threshold get zero displacement.
ClcBexa_Status Solve_Band();

}  // namespace clcbexa_internal
