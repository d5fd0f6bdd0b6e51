#include "bexacalc/clcbexa.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "bexacalc/clcbexa_texts.h"
#include "bexacalc/clcbexax.h"
#include "bexacalc/grbcalc.h"
#include "bexacalc/grbcallback.h"
#include "bexacalc/grbiter.h"
#include "bexacalc/grbload.h"
#include "bexacalc/grbspring.h"
#include "bexacalc/grbstiff.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"

namespace {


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
    *this = Equations{};
  }
  double& K(long i, long j) { return band[i * w + (j - i)]; }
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

Solver_State g_state;
const int kClcbexaRegistered = Register_State_Reset([] { g_state.Reset(); });

// The point-spring marker: an address that is never a support record.
char g_point_spring_marker;
void* const kMarker = &g_point_spring_marker;

// ------------------------------------------------------------------ helpers

void* Alloc_Or_Abort(size_t size) {
  void* p = Grb_Alloc(size ? size : 1);
  if (!p) Grb_Abort_No_Memory();
  std::memset(p, 0, size ? size : 1);
  return p;
}

// Allocations whose failure the solve reports instead of ending the process.
void* Alloc_Soft(size_t size) {
  if (size > g_state.soft_alloc_limit) return nullptr;
  void* p = Grb_Alloc(size ? size : 1);
  if (p) std::memset(p, 0, size ? size : 1);
  return p;
}

// A block for `size` bytes, zeroed: `kept` (of `kept_size` bytes) when it
// has that size, else a new one (and `kept` is freed). A solve of many load
// cases needs tens of megabytes; mapping them anew for every solve costs
// more in page faults than the zeroing.
void* Reuse_Soft(void* kept, size_t kept_size, size_t size) {
  if (kept && kept_size == size && size <= g_state.soft_alloc_limit) {
    std::memset(kept, 0, size ? size : 1);
    return kept;
  }
  Grb_Free(kept);
  return Alloc_Soft(size);
}

void Print_Line(const char* text) { std::puts(text); }

void Refuse(const char* text) {
  Print_Line(text);
  ++g_state.refused;
}

int Grid(double x) {
  const double g = x * g_state.grid_scale + 0.5;
  // Positions far off the axis still compare as off the axis.
  if (!(g < INT_MAX / 2)) return INT_MAX / 2;
  if (!(g > INT_MIN / 2)) return INT_MIN / 2;
  return static_cast<int>(g);
}

ClcBexa_Interval* End_Record() {
  ClcBexa_Interval* iv = g_state.first;
  while (iv && iv->next) iv = iv->next;
  return iv;
}

bool Is_End(const ClcBexa_Interval* iv) { return iv && iv->data.end_flag == -1 && !iv->next; }

ClcBexa_Interval* Interval_Of(const ClcBexa_Interval_Data* data) {
  if (!data) return nullptr;
  for (ClcBexa_Interval* iv = g_state.first; iv; iv = iv->next)
    if (&iv->data == data) return iv;
  return nullptr;
}

int Call_Init_Element(ClcBexa_Interval_Data* data) {
  return g_state.cb.init_element ? g_state.cb.init_element(data) : 1;
}

template <typename T>
void Clcbexa_Append(T** list, T* item) {
  while (*list) list = &(*list)->next;
  *list = item;
}

ClcBexa_Interval* New_Interval() {
  return static_cast<ClcBexa_Interval*>(Alloc_Or_Abort(sizeof(ClcBexa_Interval)));
}

ClcBexa_Load_Item* New_Load_Item() {
  return static_cast<ClcBexa_Load_Item*>(Alloc_Or_Abort(sizeof(ClcBexa_Load_Item)));
}

ClcBexa_Spring_Item* New_Spring_Item() {
  return static_cast<ClcBexa_Spring_Item*>(Alloc_Or_Abort(sizeof(ClcBexa_Spring_Item)));
}

void Free_Load_Item(ClcBexa_Load_Item* item) {
  if (g_state.cb.release_load) g_state.cb.release_load(item);
  Grb_Free(item);
}

void Copy_Name(char* out, const char* name) {
  std::snprintf(out, kClcBexa_Name_Size, "%s", name ? name : clcbexa_texts::kNoName);
}

ClcBexa_Status Default_Status() {
  ClcBexa_Status s{};
  s.flags = 0;
  s.singular_row = -1;
  s.negative_row = -1;
  s.max_iterations = 100;
  Copy_Name(s.def_component, clcbexa_texts::kNoName);
  Copy_Name(s.force_component, clcbexa_texts::kNoName);
  return s;
}

int Special_Index(const void* loadcase) {
  for (const Special_Loadcase& s : g_state.specials)
    if (loadcase == &s) return s.index;
  return -1;
}

int Registry_Find(const void* loadcase) {
  if (!loadcase) return -1;
  for (int i = 0; i < g_state.registry_count; ++i)
    if (g_state.registry[i] == loadcase) return i;
  return -1;
}

// Whether a definition for the load case can be stored; prints the refusal
// lines (registry full, then `no_loadcase`) when it cannot.
bool Loadcase_Acceptable(const void* loadcase, const char* no_loadcase) {
  if (!loadcase) {
    Refuse(no_loadcase);
    return false;
  }
  if (Registry_Find(loadcase) < 0 && g_state.registry_count >= kClcBexa_Max_Loadcases) {
    Print_Line(clcbexa_texts::kRegistryFull.c_str());
    Refuse(no_loadcase);
    return false;
  }
  return true;
}

int Registry_Add(void* loadcase) {
  const int i = Registry_Find(loadcase);
  if (i >= 0) return i;
  assert(g_state.registry_count < kClcBexa_Max_Loadcases);
  g_state.registry[g_state.registry_count] = loadcase;
  return g_state.registry_count++;
}

// Whether x lies on the axis (within the grid tolerance), without inserting.
bool On_Axis(double x) {
  if (!g_state.first) return false;
  const int c = Grid(x);
  const ClcBexa_Interval* end = End_Record();
  return c >= -g_state.grid_tolerance && c <= end->end + g_state.grid_tolerance;
}

// The insertion of ClcBexa_InsertPoint; *split tells whether a new interval
// was made.
ClcBexa_Interval* Insert_Point(double x, bool* split) {
  if (split) *split = false;
  if (!g_state.first) return nullptr;
  const int tol = g_state.grid_tolerance;
  const int c = Grid(x);
  if (c < -tol) return nullptr;
  if (c <= tol) return g_state.first;
  ClcBexa_Interval* b = g_state.first;
  while (b && b->end + tol < c) b = b->next;
  if (!b) return nullptr;
  if (std::abs(b->end - c) <= tol) return b->next ? b->next : b;
  if (Is_End(b)) return nullptr;

  // Split b at x into b and e.
  const double len = b->data.xe - b->data.xa;
  const double r = len != 0.0 ? (x - b->data.xa) / len : 0.0;
  const double s = len != 0.0 ? 1.0 - r : 1.0;
  ClcBexa_Interval* e = New_Interval();
  e->data.end_flag = 1;
  e->data.subdivision = b->data.subdivision;
  e->data.member = b->data.member;
  e->data.xa = x;
  e->data.xe = b->data.xe;
  e->data.local_a = s * b->data.local_a + r * b->data.local_e;
  e->data.local_e = b->data.local_e;
  b->data.xe = x;
  b->data.local_e = e->data.local_a;
  Call_Init_Element(&b->data);
  Call_Init_Element(&e->data);
  e->end = b->end;
  b->end = c;
  e->next = b->next;
  e->previous = b;
  if (b->next) b->next->previous = e;
  b->next = e;

  // Loads: distributed items are cut at x, point items at b's end move on.
  ClcBexa_Load_Item** link = &b->loads;
  while (*link) {
    ClcBexa_Load_Item* item = *link;
    if (item->kind == 1) {
      ClcBexa_Load_Item* part = New_Load_Item();
      *part = *item;
      part->interval = &e->data;
      part->work = nullptr;
      part->next = nullptr;
      part->ra = s * item->ra + r * item->re;
      item->re = part->ra;
      Clcbexa_Append(&e->loads, part);
      if (g_state.cb.attach_load) {
        g_state.cb.attach_load(part);
        g_state.cb.attach_load(item);
      }
      link = &item->next;
    } else if (item->side == 2) {
      *link = item->next;
      item->next = nullptr;
      item->interval = &e->data;
      Clcbexa_Append(&e->loads, item);
    } else {
      link = &item->next;
    }
  }

  // Springs: bedding is cut, end springs move on. The point-spring marker
  // stays where it is: no spring acts at the new point, and b's start keeps
  // the springs it had.
  ClcBexa_Spring_Item** slink = &b->springs;
  while (*slink) {
    ClcBexa_Spring_Item* item = *slink;
    if (item->type == 1) {
      ClcBexa_Spring_Item* part = New_Spring_Item();
      *part = *item;
      part->interval = &e->data;
      part->work = nullptr;
      part->next = nullptr;
      part->ra = s * item->ra + r * item->re;
      item->re = part->ra;
      Clcbexa_Append(&e->springs, part);
      if (g_state.cb.attach_spring) {
        g_state.cb.attach_spring(part);
        g_state.cb.attach_spring(item);
      }
      slink = &item->next;
    } else if (item->type == 3 || item->type == 5) {
      *slink = item->next;
      item->next = nullptr;
      item->interval = &e->data;
      Clcbexa_Append(&e->springs, item);
    } else {
      slink = &item->next;
    }
  }
  if (split) *split = true;
  return e;
}

void Free_Interval_Contents(ClcBexa_Interval* iv) {
  while (ClcBexa_Load_Item* item = iv->loads) {
    iv->loads = item->next;
    Free_Load_Item(item);
  }
  while (ClcBexa_Displacement_Item* item = iv->displacements) {
    iv->displacements = item->next;
    Grb_Free(item);
  }
  while (ClcBexa_Spring_Item* item = iv->springs) {
    iv->springs = item->next;
    if (g_state.cb.release_spring) g_state.cb.release_spring(item);
    Grb_Free(item);
  }
  if (g_state.cb.free_element) g_state.cb.free_element(&iv->data);
}

void Free_Results() {
  g_state.axis.Free();
  g_state.supports.Free();
  g_state.spring_conds.Free();
}

void Solver_State::Reset() {
  ClcBexa_FreeProblem();
  *this = Solver_State{};
}

// Removes every load item of the index from the axis.
void Remove_Loads_Of(int index) {
  for (ClcBexa_Interval* iv = g_state.first; iv; iv = iv->next) {
    ClcBexa_Load_Item** link = &iv->loads;
    while (*link) {
      ClcBexa_Load_Item* item = *link;
      if (item->index == index) {
        *link = item->next;
        Free_Load_Item(item);
      } else {
        link = &item->next;
      }
    }
  }
}

const char* Name_Of(int component, bool force) {
  if (component < 0 || component >= kClcBexa_Components) return clcbexa_texts::kNoName;
  const char* name = force ? g_state.force_names[component] : g_state.displacement_names[component];
  if (!name) name = force ? clcbexa_texts::kForceNames[component] : clcbexa_texts::kDisplacementNames[component];
  return name ? name : clcbexa_texts::kNoName;
}

int Equation_Position(int e, double* x, char* name, bool force) {
  const int n = g_state.n;
  const Equations& eq = g_state.eq;
  if (x) *x = -1.0;
  if (name) Copy_Name(name, clcbexa_texts::kNoName);
  if (n <= 0 || !eq.block || e < 0 || e >= eq.N) return 0;
  const int node = e / n;
  int r = 0;
  for (ClcBexa_Interval* iv = g_state.first; iv; iv = iv->next, ++r) {
    if (r < eq.records && eq.beam[r] >= node) {
      if (x) *x = iv->data.xa;
      if (name) Copy_Name(name, Name_Of(g_state.component_of_position[e % n], force));
      return 1;
    }
  }
  return 0;
}

}  // namespace

namespace clcbexa_internal {
void Set_Soft_Alloc_Limit(size_t bytes) { g_state.soft_alloc_limit = bytes; }
}  // namespace clcbexa_internal

// ====================================================================== host settings

void ClcBexa_Set_Host_Axis_Values(int count) { g_state.host_axis_values = std::max(0, count); }

void ClcBexa_Set_Tolerance_Length(double length) { g_state.tolerance_length = length; }

void ClcBexa_Set_Iteration_Parameter_Function(int (*fn)(void* combination)) {
  g_state.iteration_function = fn;
}

void ClcBexa_Set_Default_Iteration_Parameter(int value) { g_state.default_iteration = value; }

// ====================================================================== problem and axis

void ClcBexa_DefineProblem(const ClcBexa_Problem_Description* description,
                           const Grb_Callback_Table* table) {
  (void)kClcbexaRegistered;
  Solver_State& st = g_state;
  // The old axis goes with the routines that made its elements.
  ClcBexa_FreeAxis();
  st.eq.Free();
  Free_Results();
  st.cb = table ? *table : Grb_Callback_Table{};
  ++st.generation;

  const double length = description ? description->length : 0.0;
  const double lp = std::max({0.001, 3.0 * st.tolerance_length, length});
  st.grid_scale = 100000.0 / lp;
  st.grid_step = lp * 1e-5;
  st.grid_tolerance_length = st.tolerance_length > st.grid_step ? st.tolerance_length : st.grid_step;
  st.grid_tolerance = std::max(1, static_cast<int>(st.grid_tolerance_length * st.grid_scale + 0.5));

  st.registry_count = 0;
  st.refused = 0;
  st.current = nullptr;
  st.status = Default_Status();
  for (int c = 0; c < kClcBexa_Components; ++c) {
    st.position_of_component[c] = kClcBexa_Absent;
    st.present[c] = 0;
  }
  for (int& c : st.component_of_position) c = -1;
  st.n = description ? std::clamp(description->dimension, 0, kClcBexa_Max_Dimension) : 0;
  st.extra_values = description ? std::max(0, description->extra_values) : 0;
  for (int i = 0; i < st.n && description->components; ++i) {
    const int c = description->components[i];
    if (c >= 0 && c < kClcBexa_Components) {
      st.present[c] = 1;
      st.position_of_component[c] = i;
      st.component_of_position[i] = c;
    }
  }

  ClcBexa_Interval* a = New_Interval();
  a->data.end_flag = 1;
  a->data.xe = lp;
  a->data.local_e = 1.0;
  st.first = a;
  Call_Init_Element(&a->data);
  a->end = Grid(lp);

  ClcBexa_Interval* e = New_Interval();
  e->data.end_flag = -1;
  e->data.xa = lp;
  e->data.xe = lp;
  e->data.local_e = 1.0;
  e->previous = a;
  a->next = e;
  Call_Init_Element(&e->data);
  e->end = Grid(lp);
}

void ClcBexa_FreeProblem() {
  ClcBexa_FreeAxis();
  g_state.eq.Free();
  Free_Results();
  g_state.n = 0;
  g_state.registry_count = 0;
  g_state.extra_values = 0;
  g_state.current = nullptr;
}

void ClcBexa_FreeAxis() {
  ClcBexa_Interval* iv = g_state.first;
  g_state.first = nullptr;
  while (iv) {
    ClcBexa_Interval* next = iv->next;
    Free_Interval_Contents(iv);
    Grb_Free(iv);
    iv = next;
  }
}

ClcBexa_Interval* ClcBexa_InsertPoint(double x) { return Insert_Point(x, nullptr); }

ClcBexa_Interval_Data* ClcBexa_InsertPointData(double x) {
  ClcBexa_Interval* iv = ClcBexa_InsertPoint(x);
  return iv ? &iv->data : nullptr;
}

ClcBexa_Interval_Data* ClcBexa_AddPoint(double x) { return ClcBexa_InsertPointData(x); }

ClcBexa_Interval_Data* ClcBexa_DefinePoint(double x) { return ClcBexa_InsertPointData(x); }

ClcBexa_Interval* ClcBexa_NearestInterval(double x) {
  if (!g_state.first) return nullptr;
  const int tol = g_state.grid_tolerance;
  const int c = Grid(x);
  if (c <= tol) return g_state.first;
  int d = 0;
  ClcBexa_Interval* last = g_state.first;
  for (ClcBexa_Interval* iv = g_state.first; iv; iv = iv->next) {
    last = iv;
    if (iv->end + tol >= c) {
      if (std::abs(d - c) >= std::abs(iv->end - c) && iv->next) return iv->next;
      return iv;
    }
    d = iv->end;
  }
  return last;
}

ClcBexa_Interval* ClcBexa_First_Interval() { return g_state.first; }

int ClcBexa_ForEachSpring(const ClcBexa_Interval_Data* data,
                          int (*fn)(ClcBexa_Spring_Item* item, void* user), void* user) {
  if (!data || !fn) return 0;
  ClcBexa_Interval* iv = Interval_Of(data);
  if (!iv) return 0;
  for (ClcBexa_Spring_Item* item = iv->springs; item;) {
    ClcBexa_Spring_Item* next = item->next;
    const int r = fn(item, user);
    if (r < 0) return 0;
    if (r == 0) return 1;
    item = next;
  }
  return 1;
}

void ClcBexa_UpdateSprings() {
  if (!g_state.cb.reset_spring) return;
  for (ClcBexa_Interval* iv = g_state.first; iv; iv = iv->next)
    for (ClcBexa_Spring_Item* item = iv->springs; item; item = item->next) g_state.cb.reset_spring(item);
}

int ClcBexa_GetNeighbours(const ClcBexa_Interval_Data* data, ClcBexa_Interval_Data** previous,
                          ClcBexa_Interval_Data** next) {
  if (previous) *previous = nullptr;
  if (next) *next = nullptr;
  ClcBexa_Interval* iv = Interval_Of(data);
  if (!iv) return 0;
  if (previous && iv->previous) *previous = &iv->previous->data;
  if (next && iv->next) *next = &iv->next->data;
  return 1;
}

int ClcBexa_SetComponentNames(const char* const* displacement_names, const char* const* force_names) {
  for (int c = 0; c < kClcBexa_Components; ++c) {
    g_state.displacement_names[c] = displacement_names ? displacement_names[c] : nullptr;
    g_state.force_names[c] = force_names ? force_names[c] : nullptr;
  }
  return 1;
}

void Set_ClcBexa_Options(const ClcBexa_Status* status) {
  g_state.status = status ? *status : Default_Status();
}

int Get_ClcBexa_Options(ClcBexa_Status* status) {
  if (!status) return 0;
  *status = g_state.status;
  return 1;
}

int Get_ClcBexa_Dimension() { return g_state.n; }

int Get_ClcBexa_Component_Of_Dof(int dof) {
  if (dof < 0 || dof >= g_state.n) return -1;
  return g_state.component_of_position[dof];
}

int Get_ClcBexa_Equation_Position(int equation, double* x, char* name) {
  return Equation_Position(equation, x, name, false);
}

int Get_ClcBexa_Equation_Name(int equation, char* name) {
  return Equation_Position(equation, nullptr, name, false);
}

int Get_ClcBexa_Equation_Force_Position(int equation, double* x, char* name) {
  return Equation_Position(equation, x, name, true);
}

int Get_ClcBexa_Equation_Force_Name(int equation, char* name) {
  return Equation_Position(equation, nullptr, name, true);
}

const char* Get_ClcBexa_Component_Name(int component, int force) { return Name_Of(component, force != 0); }

double Get_ClcBexa_Rigid_Stiffness() { return kClcBexa_Rigid_Stiffness; }

void* Get_ClcBexa_Current_Loadcase() { return g_state.current; }

int Get_ClcBexa_Generation() { return g_state.generation; }

double Get_ClcBexa_Grid_Step() { return g_state.grid_step; }

double Get_ClcBexa_Grid_Scale() { return g_state.grid_scale; }

int Get_ClcBexa_Grid_Tolerance() { return g_state.grid_tolerance; }

// ====================================================================== definitions

int ClcBexa_DefineSection_Ex(double xa, double xe, void* member) {
  if (!On_Axis(xa) || !On_Axis(xe)) {
    Refuse(clcbexa_texts::kSectionRange);
    return 0;
  }
  ClcBexa_Interval* a = ClcBexa_InsertPoint(xa);
  ClcBexa_Interval* b = ClcBexa_InsertPoint(xe);
  if (!a || !b || a == b) {
    Refuse(clcbexa_texts::kSectionRange);
    return 0;
  }
  if (b->data.xa < a->data.xa) std::swap(a, b);
  const double f = 1.0 / (xe - xa);
  int result = 1;
  for (ClcBexa_Interval* iv = a; iv && iv != b; iv = iv->next) {
    iv->data.member = member;
    iv->data.local_a = (iv->data.xa - xa) * f;
    iv->data.local_e = (iv->data.xe - xa) * f;
    result = Call_Init_Element(&iv->data);
  }
  return result;
}

int ClcBexa_DefineBoundCond(double x, void* support) {
  if (!support) return 0;
  ClcBexa_Interval* iv = ClcBexa_InsertPoint(x);
  if (!iv) {
    Refuse(clcbexa_texts::kBoundCondRange);
    return 0;
  }
  iv->data.support = support;
  return 1;
}

int ClcBexa_DefineSpringCond(double x, void* spring_cond) {
  if (!spring_cond) return 0;
  ClcBexa_Interval* iv = ClcBexa_InsertPoint(x);
  if (!iv) {
    Refuse(clcbexa_texts::kSpringCondRange);
    return 0;
  }
  iv->data.spring_cond = spring_cond;
  return 1;
}

int ClcBexa_DefineSpring(int type, void* spring, double xa, double xe) {
  if (!On_Axis(xa)) {
    Refuse(clcbexa_texts::kSpringXaRange);
    return 0;
  }
  if (xe != xa && !On_Axis(xe)) {
    Refuse(clcbexa_texts::kSpringXeRange);
    return 0;
  }
  ClcBexa_Interval* a = ClcBexa_InsertPoint(xa);
  if (!a) {
    Refuse(clcbexa_texts::kSpringXaRange);
    return 0;
  }
  struct Target {
    ClcBexa_Interval* iv;
    int type;
  };
  std::vector<Target> targets;
  double f = 0.0;
  if (xe != xa) {
    ClcBexa_Interval* b = ClcBexa_InsertPoint(xe);
    if (!b) {
      Refuse(clcbexa_texts::kSpringXeRange);
      return 0;
    }
    if (b == a) {
      Refuse(clcbexa_texts::kSpringSamePoint);
      return 0;
    }
    if (b->data.xa < a->data.xa) std::swap(a, b);
    f = 1.0 / (xe - xa);
    for (ClcBexa_Interval* iv = a; iv && iv != b; iv = iv->next) targets.push_back({iv, type});
  } else {
    if (!a->data.support) a->data.support = kMarker;
    if (type == 3 || type == 5) {
      if (a->previous)
        targets.push_back({a->previous, type});
      else
        targets.push_back({a, type == 3 ? 2 : 4});
    } else if ((type == 2 || type == 4) && Is_End(a) && a->previous) {
      // The assembly visits no spring of the end record: a spring at the end
      // of the axis acts at the end of the last interval.
      targets.push_back({a->previous, type == 2 ? 3 : 5});
    } else {
      targets.push_back({a, type});
    }
  }
  const double x0 = xe != xa ? xa : 0.0;
  for (const Target& t : targets) {
    ClcBexa_Spring_Item* item = New_Spring_Item();
    item->type = t.type;
    item->interval = &t.iv->data;
    item->spring = spring;
    item->ra = (t.iv->data.xa - x0) * f;
    item->re = (t.iv->data.xe - x0) * f;
    Clcbexa_Append(&t.iv->springs, item);
    if (g_state.cb.attach_spring) g_state.cb.attach_spring(item);
  }
  return targets.empty() ? 0 : 1;
}

int ClcBexa_DefineBedding(double xa, double xe, void* spring) {
  if (!spring || std::fabs(xe - xa) < 3.0 * g_state.grid_step) return 0;
  return ClcBexa_DefineSpring(1, spring, xa, xe);
}

int ClcBexa_DefinePointSpring(double x, int side, void* spring) {
  if (!spring) return 0;
  return ClcBexa_DefineSpring(side == 2 ? 3 : 2, spring, x, x);
}

int ClcBexa_DefineCouplingSpring(double x, int side, int end, void* spring) {
  if (!spring) return 0;
  int type;
  if (side == 2)
    type = end == 1 ? 5 : 4;
  else
    type = end == 2 ? 4 : 5;
  return ClcBexa_DefineSpring(type, spring, x, x);
}

int ClcBexa_DefineLoad(void* loadcase, int kind, int side, double xa, double xe, void* load) {
  const int special = Special_Index(loadcase);
  // A refused load case leaves the axis untouched: test it before any point
  // is inserted.
  if (special < 0 && !Loadcase_Acceptable(loadcase, clcbexa_texts::kLoadNoLoadcase)) return 0;
  auto locate = [special](double x) {
    return special >= 0 ? ClcBexa_NearestInterval(x) : ClcBexa_InsertPoint(x);
  };
  if (special < 0) {
    if (!On_Axis(xa)) {
      Refuse(clcbexa_texts::kLoadXaRange);
      return 0;
    }
    if (xe != xa && !On_Axis(xe)) {
      Refuse(clcbexa_texts::kLoadXeRange);
      return 0;
    }
  }
  ClcBexa_Interval* a = locate(xa);
  if (!a) {
    Refuse(clcbexa_texts::kLoadXaRange);
    return 0;
  }
  std::vector<ClcBexa_Interval*> targets;
  double f = 0.0;
  double x0 = 0.0;
  if (xe != xa) {
    ClcBexa_Interval* b = locate(xe);
    if (!b) {
      Refuse(clcbexa_texts::kLoadXeRange);
      return 0;
    }
    if (b == a) {
      Refuse(clcbexa_texts::kLoadSamePoint);
      return 0;
    }
    if (b->data.xa < a->data.xa) std::swap(a, b);
    f = 1.0 / (xe - xa);
    x0 = xa;
    for (ClcBexa_Interval* iv = a; iv && iv != b; iv = iv->next) targets.push_back(iv);
  } else if (side == 2) {
    if (a->previous) {
      targets.push_back(a->previous);
    } else if (kind != 3) {
      targets.push_back(a);
      side = 1;
    }
  } else {
    side = 1;
    if (!Is_End(a)) {
      targets.push_back(a);
    } else if (kind != 3 && a->previous) {
      targets.push_back(a->previous);
      side = 2;
    }
  }
  if (targets.empty()) return 0;
  const int index = special >= 0 ? special : Registry_Add(loadcase);
  for (ClcBexa_Interval* iv : targets) {
    ClcBexa_Load_Item* item = New_Load_Item();
    item->loadcase = loadcase;
    item->kind = kind;
    item->side = side;
    item->index = index;
    item->interval = &iv->data;
    item->load = load;
    item->ra = (iv->data.xa - x0) * f;
    item->re = (iv->data.xe - x0) * f;
    Clcbexa_Append(&iv->loads, item);
    if (g_state.cb.attach_load) g_state.cb.attach_load(item);
  }
  return 1;
}

int ClcBexa_DefineLineLoad(void* loadcase, double xa, double xe, void* load) {
  if (!load || std::fabs(xe - xa) < 3.0 * g_state.grid_step) return 0;
  return ClcBexa_DefineLoad(loadcase, 1, 1, xa, xe, load);
}

int ClcBexa_DefinePointLoad(void* loadcase, double x, int side, void* load) {
  if (!load) return 0;
  return ClcBexa_DefineLoad(loadcase, 2, side, x, x, load);
}

int ClcBexa_DefineJump(void* loadcase, double x, int side, void* load) {
  if (!load) return 0;
  return ClcBexa_DefineLoad(loadcase, 3, side, x, x, load);
}

int ClcBexa_DefineStuev(void* loadcase, double x, void* load) {
  if (!load) return 0;
  ClcBexa_DefineLoad(loadcase, 3, 1, x, x, load);
  ClcBexa_DefineLoad(loadcase, 3, 2, x, x, load);
  const int special = Special_Index(loadcase);
  ClcBexa_Interval* iv = nullptr;
  int index = special;
  if (special >= 0) {
    iv = ClcBexa_NearestInterval(x);
  } else {
    if (!On_Axis(x)) {
      Refuse(clcbexa_texts::kStuevRange);
      return 0;
    }
    if (!Loadcase_Acceptable(loadcase, clcbexa_texts::kStuevNoLoadcase)) return 0;
    iv = ClcBexa_InsertPoint(x);
    if (!iv) {
      Refuse(clcbexa_texts::kStuevRange);
      return 0;
    }
    index = Registry_Add(loadcase);
  }
  if (!iv) return 0;
  const int n = g_state.n;
  const size_t size = sizeof(ClcBexa_Displacement_Item) + sizeof(double) * static_cast<size_t>(std::max(n, 1));
  auto* item = static_cast<ClcBexa_Displacement_Item*>(Alloc_Or_Abort(size));
  item->loadcase = loadcase;
  item->kind = 2;
  item->index = index;
  item->values = reinterpret_cast<double*>(item + 1);
  Clcbexa_Append(&iv->displacements, item);
  if (g_state.cb.add_stuev) g_state.cb.add_stuev(2, load, item->values);
  return 1;
}

void* Get_ClcBexa_Loadcase(int index) {
  if (index < 0 || index >= g_state.registry_count) return nullptr;
  return g_state.registry[index];
}

void Get_ClcBexa_Loadcases(int* count, void* const** loadcases) {
  if (count) *count = g_state.registry_count;
  if (loadcases) *loadcases = g_state.registry;
}

int Get_ClcBexa_Loadcase_Index(const void* loadcase) {
  if (!loadcase) return -1;
  const int special = Special_Index(loadcase);
  if (special >= 0) return special;
  return Registry_Find(loadcase);
}

int Get_ClcBexa_Refused_Definitions() { return g_state.refused; }

// ====================================================================== check and subdivision

namespace {

// Inserts a division point; a new piece takes the end flag of the piece it
// was cut from, which then ends inside the subdivision.
void Insert_Division_Point(double x) {
  bool split = false;
  ClcBexa_Interval* e = Insert_Point(x, &split);
  if (!split || !e || !e->previous) return;
  e->data.end_flag = e->previous->data.end_flag;
  e->previous->data.end_flag = 0;
}

// Inner division points of [m, e] in k pieces, k made even.
void Divide(double m, double e, double t) {
  const double len = e - m;
  if (!(len > t) || !(t > 0.0)) return;
  const double q = std::min(len / t + 0.9, 1e6);
  int k = static_cast<int>(q);
  if (k % 2) ++k;
  for (int j = 1; j < k; ++j) Insert_Division_Point(m + j * len / k);
}

void Subdivide(int p) {
  std::vector<ClcBexa_Interval*> originals;
  for (ClcBexa_Interval* iv = g_state.first; iv && !Is_End(iv); iv = iv->next) originals.push_back(iv);
  for (ClcBexa_Interval* iv : originals) {
    const double xa = iv->data.xa;
    const double xe = iv->data.xe;
    const double len = xe - xa;
    int J = 0;
    if (iv->data.subdivision && iv->data.local_e > iv->data.local_a) {
      const double K = (iv->data.local_e - iv->data.local_a) * p;
      if (K > 1.0) J = static_cast<int>(std::min(K + 0.5, 1e6));
    }
    int count = 0;
    const double* list = nullptr;
    if (g_state.cb.subdivision_count) J = std::max(J, g_state.cb.subdivision_count(&iv->data, &count, &list));
    if (!list) count = 0;
    if (J <= 1 && count <= 0) continue;
    const double t = J > 1 ? len / J : len;
    ClcBexa_Protocol(16, 9, xa, xe, J);
    double m = xa;
    for (int i = 0; i < count; ++i) {
      const double s = list[i];
      if (!(s > 0.0)) continue;
      double e = m + s;
      if (e > xe) {
        if (xe - m > t) {
          e = xe;
        } else {
          m = xe;
          continue;
        }
      }
      Divide(m, e, t);
      if (e < xe) Insert_Division_Point(e);
      m = e;
    }
    Divide(m, xe, t);
  }
  int number = 0;
  for (ClcBexa_Interval* iv = g_state.first; iv && !Is_End(iv); iv = iv->next, ++number)
    ClcBexa_Protocol(16, 10, number, iv->data.xa, iv->data.xe, iv->data.local_a, iv->data.local_e,
                     iv->data.end_flag);
}

}  // namespace

int Check_System_and_Loadcases(int pieces) {
  if (!g_state.first) {
    Print_Line(clcbexa_texts::kCheckNoProblem);
    return 0;
  }
  for (ClcBexa_Interval* iv = g_state.first; iv && !Is_End(iv); iv = iv->next) {
    if (!iv->data.member) {
      Print_Line(clcbexa_texts::kCheckNoSection);
      std::printf(clcbexa_texts::kCheckNoSectionRange, iv->data.xa, iv->data.xe);
      return 0;
    }
  }
  Subdivide(pieces > 0 ? pieces : 5);
  return 1;
}

// ====================================================================== equation system

namespace {

int Count_Records() {
  int r = 0;
  for (ClcBexa_Interval* iv = g_state.first; iv; iv = iv->next) ++r;
  return r;
}

bool Has_Spring_Type(const ClcBexa_Interval* iv, int type) {
  for (const ClcBexa_Spring_Item* s = iv->springs; s; s = s->next)
    if (s->type == type) return true;
  return false;
}

// Equation memory for m right-hand sides; false (with the message) when the
// block cannot be had.
bool Make_Equations(int m) {
  Solver_State& st = g_state;
  Equations& eq = st.eq;
  // The old block is kept for Reuse_Soft.
  void* kept = eq.block;
  const size_t kept_bytes = eq.bytes;
  eq = Equations{};
  const int n = st.n;
  const int records = Count_Records();
  if (records == 0 || n <= 0) {
    Grb_Free(kept);
    return true;
  }
  std::vector<int> outer(records), beam(records), support_row(records, -1);
  int k = 0;
  int r = 0;
  int supports = 0;
  for (ClcBexa_Interval* iv = st.first; iv; iv = iv->next, ++r) {
    outer[r] = k;
    if (iv->data.support) support_row[r] = supports++;
    if (Is_End(iv)) {
      beam[r] = k;
      ++k;
      break;
    }
    const int has4 = Has_Spring_Type(iv, 4) ? 1 : 0;
    const int has5 = Has_Spring_Type(iv, 5) ? 1 : 0;
    beam[r] = k + has4;
    k += 1 + has4 + has5;
  }
  const long N = static_cast<long>(k) * n;
  const long w = 2L * n;
  const long mm = std::max(m, 0);
  const long doubles = N * w + 2 * N + N * mm;
  const long node_rows = (2L * supports + 2) * n * mm;
  const long kept_doubles =
      n == 2 && mm == 1 ? static_cast<long>(records) * static_cast<long>(sizeof(Kept_Element) / sizeof(double)) : 0;
  const size_t bytes = sizeof(double) * static_cast<size_t>(doubles + node_rows + kept_doubles) +
                       sizeof(int) * 3 * static_cast<size_t>(records);
  void* block = Reuse_Soft(kept, kept_bytes, bytes);
  if (!block) {
    Print_Line(clcbexa_texts::kNoEquationMemory.c_str());
    return false;
  }
  eq.block = static_cast<double*>(block);
  eq.band = eq.block;
  eq.ref1 = eq.band + N * w;
  eq.ref2 = eq.ref1 + N;
  eq.solution = eq.ref2 + N;
  eq.forces = eq.solution + N * mm;
  eq.displacements = eq.forces + (supports + 2L) * n * mm;
  if (kept_doubles) eq.kept = reinterpret_cast<Kept_Element*>(eq.block + doubles + node_rows);
  eq.outer = reinterpret_cast<int*>(eq.block + doubles + node_rows + kept_doubles);
  eq.beam = eq.outer + records;
  eq.support_row = eq.beam + records;
  eq.supports = supports;
  eq.doubles = doubles;
  eq.bytes = bytes;
  eq.zeroed = true;
  eq.records = records;
  eq.N = static_cast<int>(N);
  eq.w = static_cast<int>(w);
  eq.m = static_cast<int>(mm);
  std::copy(outer.begin(), outer.end(), eq.outer);
  std::copy(beam.begin(), beam.end(), eq.beam);
  std::copy(support_row.begin(), support_row.end(), eq.support_row);
  eq.chain = n == 2 && N == 2L * records;
  for (int i = 0; i + 1 < records && eq.chain; ++i) eq.chain = beam[i] == i;
  return true;
}

void Zero_Equations() {
  Equations& eq = g_state.eq;
  if (eq.block && !eq.zeroed) std::fill(eq.block, eq.block + eq.doubles, 0.0);
  eq.zeroed = false;
}

// The right-hand sides only: the assembly writes the band and the pivot
// references in full.
void Zero_Right_Hand_Sides() {
  Equations& eq = g_state.eq;
  if (eq.block && !eq.zeroed) std::fill(eq.solution, eq.solution + static_cast<long>(eq.N) * eq.m, 0.0);
  eq.zeroed = false;
}

// The upper triangle of an N2 x N2 matrix into band rows that all exist;
// N2 known to the compiler (runs per element and pass).
template <int N2>
void Add_Band_Block(double* band, long w, const double* k) {
  for (int r = 0; r < N2; ++r) {
    double* row = band + r * w;
    for (int c = r; c < N2; ++c) row[c - r] += k[r * N2 + c];
  }
}

// Adds the upper triangle of a 2n x 2n matrix at the rows of node `node`.
void Add_Element_Matrix(long node, const double* k) {
  Equations& eq = g_state.eq;
  const int n2 = 2 * g_state.n;
  const long base = node * g_state.n;
  if (base + n2 <= eq.N && Grb_Fixed_Paths()) {
    double* band = eq.band + base * eq.w;
    switch (n2) {
      case 2: Add_Band_Block<2>(band, eq.w, k); return;
      case 4: Add_Band_Block<4>(band, eq.w, k); return;
      case 6: Add_Band_Block<6>(band, eq.w, k); return;
      case 8: Add_Band_Block<8>(band, eq.w, k); return;
      case 10: Add_Band_Block<10>(band, eq.w, k); return;
      case 12: Add_Band_Block<12>(band, eq.w, k); return;
      case 14: Add_Band_Block<14>(band, eq.w, k); return;
      default: break;
    }
  }
  for (int r = 0; r < n2; ++r) {
    if (base + r >= eq.N) break;
    for (int c = r; c < n2 && base + c < eq.N; ++c) eq.K(base + r, base + c) += k[r * n2 + c];
  }
}

// Adds an n x n matrix on the diagonal block of a node.
void Add_Node_Matrix(long node, const double* m, double sign = 1.0) {
  Equations& eq = g_state.eq;
  const int n = g_state.n;
  const long base = node * n;
  if (base + n > eq.N) return;
  for (int r = 0; r < n; ++r)
    for (int c = r; c < n; ++c) eq.K(base + r, base + c) += sign * m[r * n + c];
}

// Couples two neighbouring nodes a < b by K: +K on both diagonal blocks,
// -K on the block between them.
void Add_Coupling(long a, long b, const double* m) {
  Equations& eq = g_state.eq;
  const int n = g_state.n;
  if (b != a + 1 || (b + 1) * n > eq.N) return;
  Add_Node_Matrix(a, m);
  Add_Node_Matrix(b, m);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) eq.K(a * n + r, b * n + c) -= m[r * n + c];
}

// The band and the first references from the kept element matrices, summed
// as the element loop of a fresh assembly sums them: on a chain (element r
// on nodes r and r + 1) node by node, each entry written once; otherwise
// element by element into the cleared band.
void Band_From_Kept(int elements) {
  Equations& eq = g_state.eq;
  const Kept_Element* kept = eq.kept;
  if (!eq.chain || elements + 1 != eq.N / 2) {
    std::fill(eq.band, eq.band + static_cast<long>(eq.N) * eq.w, 0.0);
    std::fill(eq.ref1, eq.ref1 + eq.N, 0.0);
    for (int r = 0; r < elements; ++r) {
      Add_Element_Matrix(eq.beam[r], kept[r].total);
      const long base = static_cast<long>(eq.beam[r]) * 2;
      for (int d = 0; d < 4 && base + d < eq.N; ++d) eq.ref1[base + d] += kept[r].diagonal[d];
    }
    return;
  }
  // Node p: the end block of element p - 1, then the start block of
  // element p (the order of the element loop); 0.0 + x as on a cleared band.
  const int nodes = eq.N / 2;
  for (int p = 0; p < nodes; ++p) {
    double* row0 = eq.band + 8L * p;
    double* row1 = row0 + 4;
    double* ref = eq.ref1 + 2L * p;
    double d00 = 0.0, d01 = 0.0, d11 = 0.0, r0 = 0.0, r1 = 0.0;
    if (p > 0) {
      const Kept_Element& a = kept[p - 1];
      d00 = d00 + a.total[10];
      d01 = d01 + a.total[11];
      d11 = d11 + a.total[15];
      r0 = r0 + a.diagonal[2];
      r1 = r1 + a.diagonal[3];
    }
    double u02 = 0.0, u03 = 0.0, u12 = 0.0, u13 = 0.0;
    if (p < elements) {
      const Kept_Element& b = kept[p];
      d00 += b.total[0];
      d01 += b.total[1];
      d11 += b.total[5];
      r0 += b.diagonal[0];
      r1 += b.diagonal[1];
      u02 = 0.0 + b.total[2];
      u03 = 0.0 + b.total[3];
      u12 = 0.0 + b.total[6];
      u13 = 0.0 + b.total[7];
    }
    row0[0] = d00;
    row0[1] = d01;
    row0[2] = u02;
    row0[3] = u03;
    row1[0] = d11;
    row1[1] = u12;
    row1[2] = u13;
    row1[3] = 0.0;
    ref[0] = r0;
    ref[1] = r1;
  }
}

// Slot 9 of record r into right-hand side l.
inline void Add_Load_Vector(ClcBexa_Interval_Data* data, long r, int l) {
  Solver_State& st = g_state;
  Equations& eq = st.eq;
  const int n2 = 2 * st.n;
  double v[2 * kClcBexa_Max_Dimension];
  std::fill(v, v + n2, 0.0);
  if (!st.cb.element_load_vector(data, l, v)) return;
  const long base = static_cast<long>(eq.beam[r]) * st.n;
  for (int k = 0; k < n2 && base + k < eq.N; ++k) eq.solution[(base + k) * eq.m + l] += v[k];
}

// The library's slot 9 of element r (plane, one right-hand side) inside the
// fused assembly; an unloaded element is passed over without a call.
inline void Add_Own_Load_Vector(ClcBexa_Interval_Data* data, long r) {
  if (Grb_Element_Without_Loads(data)) return;
  double v[4];
  if (!Grb_Element_Load_Vector(data, 0, v)) return;
  Equations& eq = g_state.eq;
  const long base = static_cast<long>(eq.beam[r]) * 2;
  for (int k = 0; k < 4 && base + k < eq.N; ++k) eq.solution[base + k] += v[k];
}

// With `loads` (a combination's pass whose loads are applied already), the
// fused loop adds each element's load vector while the element is at hand;
// returns the records whose load vectors were added (from the first on).
int Assemble(bool loads = false) {
  Solver_State& st = g_state;
  Equations& eq = st.eq;
  const int n = st.n;
  const int n2 = 2 * n;
  double big[4 * kClcBexa_Max_Dimension * kClcBexa_Max_Dimension];
  double small[kClcBexa_Max_Dimension * kClcBexa_Max_Dimension];

  int r = 0;
  // Plane bending by first-order theory through the library's own slots:
  // an element's stiffness and its beddings go into the band at once
  // (`together`); the first references sum the element stiffnesses apart.
  // Each element's matrices are kept; a combination's next solve forms anew
  // only the elements whose beddings or stiffness changed.
  const bool fused = n == 2 && eq.m == 1 && eq.kept && st.cb.element_stiffness == Grb_Element_Stiffness &&
                     st.cb.distributed_spring_stiffness == Grb_Distributed_Spring_Stiffness && Grb_Fixed_Paths();
  const bool combination = st.current != nullptr;
  const bool reuse = fused && combination && eq.kept_valid && eq.kept_setups == Grb_Setup_Count() &&
                     eq.kept_formations == Grb_Formation_Count() && eq.kept_layout == Grb_Layout_Generation();
  eq.kept_valid = false;
  bool all_together = fused;
  // The supports met on the element walk, so that adding their matrices
  // need not walk the axis again (a pile has one or two); -1 when more.
  constexpr int kFewSupports = 8;
  ClcBexa_Interval* supported[kFewSupports];
  int supported_record[kFewSupports];
  int supported_count = -1;
  auto meet_support = [&](ClcBexa_Interval* iv, int record) {
    if (!iv->data.support || supported_count < 0) return;
    if (supported_count == kFewSupports) {
      supported_count = -1;
      return;
    }
    supported[supported_count] = iv;
    supported_record[supported_count++] = record;
  };
  // The library's slot 9 reads only the element's own record and states,
  // which the later slots of the assembly leave alone (the node and support
  // slots see no element state, the point springs are the library's); the
  // sums into the right-hand side keep the record order. An element not
  // taken together ends it (the rest follow after the assembly).
  bool with_loads = loads && fused && st.cb.element_load_vector == Grb_Element_Load_Vector &&
                    (!st.cb.point_spring_stiffness || st.cb.point_spring_stiffness == Grb_Point_Spring_Stiffness);
  int loaded = 0;
  if (fused) {
    double element[16];
    supported_count = 0;
    ClcBexa_Interval* iv = st.first;
    for (; iv && !Is_End(iv); iv = iv->next, ++r) {
      meet_support(iv, r);
      Kept_Element& k = eq.kept[r];
      int springs = 0;
      for (ClcBexa_Spring_Item* s = iv->springs; s; s = s->next) ++springs;
      if (reuse && k.together && k.first == iv->springs && k.springs == springs &&
          Grb_Element_Bedding_Kept(&iv->data, iv->springs)) {
        if (with_loads) {
          Add_Own_Load_Vector(&iv->data, r);
          loaded = r + 1;
        }
        continue;
      }
      k.first = iv->springs;
      k.springs = springs;
      k.together = Grb_Element_Bedding_Stiffness(&iv->data, iv->springs, element, k.total) != 0;
      if (!k.together) {
        all_together = false;
        std::fill(element, element + 16, 0.0);
        // A slot that fails adds nothing.
        if (!st.cb.element_stiffness(&iv->data, element)) std::fill(element, element + 16, 0.0);
        std::copy(element, element + 16, k.total);
        with_loads = false;
      }
      for (int d = 0; d < 4; ++d) k.diagonal[d] = element[d * 4 + d];
      if (with_loads) {
        Add_Own_Load_Vector(&iv->data, r);
        loaded = r + 1;
      }
    }
    if (iv) meet_support(iv, r);
    Band_From_Kept(r);
  } else {
    std::fill(eq.band, eq.band + static_cast<long>(eq.N) * eq.w, 0.0);
    if (st.cb.element_stiffness) {
      for (ClcBexa_Interval* iv = st.first; iv && !Is_End(iv); iv = iv->next, ++r) {
        std::fill(big, big + n2 * n2, 0.0);
        if (st.cb.element_stiffness(&iv->data, big)) Add_Element_Matrix(eq.beam[r], big);
      }
    }
  }
  double largest = 0.0;
  for (long i = 0; i < eq.N; ++i) {
    eq.ref1[i] = std::fabs(fused ? eq.ref1[i] : eq.K(i, i));
    largest = std::max(largest, eq.ref1[i]);
  }
  eq.pivot_tolerance = 1e-9 * largest;

  // Springs of the elements not taken together above.
  if ((st.cb.distributed_spring_stiffness || st.cb.point_spring_stiffness) && !all_together) {
    r = 0;
    for (ClcBexa_Interval* iv = st.first; iv && !Is_End(iv); iv = iv->next, ++r) {
      if (fused && eq.kept[r].together) continue;
      for (ClcBexa_Spring_Item* s = iv->springs; s; s = s->next) {
        if (s->type == 1 || s->type > 5) {
          if (!st.cb.distributed_spring_stiffness) continue;
          std::fill(big, big + n2 * n2, 0.0);
          if (st.cb.distributed_spring_stiffness(s, big)) Add_Element_Matrix(eq.beam[r], big);
          continue;
        }
        if (!st.cb.point_spring_stiffness || s->type < 2) continue;
        std::fill(small, small + n * n, 0.0);
        if (!st.cb.point_spring_stiffness(s, small)) continue;
        switch (s->type) {
          case 2: Add_Node_Matrix(eq.outer[r], small); break;
          case 3: Add_Node_Matrix(eq.outer[r + 1], small); break;
          case 4: Add_Coupling(eq.outer[r], eq.beam[r], small); break;
          case 5: Add_Coupling(eq.beam[r] + 1, eq.outer[r + 1], small); break;
        }
      }
    }
  }

  if (st.cb.node_matrix) {
    r = 0;
    for (ClcBexa_Interval* iv = st.first; iv; iv = iv->next, ++r) {
      std::fill(small, small + n * n, 0.0);
      if (st.cb.node_matrix(&iv->data, small)) Add_Node_Matrix(eq.outer[r], small);
    }
  }

  if (st.cb.support_matrix) {
    auto add_support = [&](ClcBexa_Interval* iv, long node) {
      void* support = iv->data.support;
      if (!support || support == kMarker) return;
      double values[kClcBexa_Components] = {};
      std::fill(small, small + n * n, 0.0);
      const int flags = st.cb.support_matrix(&iv->data, values, small);
      if (flags & 2) Add_Node_Matrix(node, small);
      if (flags & 1) {
        for (int k = 0; k < n; ++k) {
          double& d = eq.K(node * n + k, node * n + k);
          if (values[k] >= 0.0)
            d += values[k];
          else
            d = 0.0;
        }
      }
    };
    if (supported_count >= 0) {
      for (int i = 0; i < supported_count; ++i) add_support(supported[i], eq.outer[supported_record[i]]);
    } else {
      r = 0;
      for (ClcBexa_Interval* iv = st.first; iv; iv = iv->next, ++r) add_support(iv, eq.outer[r]);
    }
  }

  for (long i = 0; i < eq.N; ++i) eq.ref2[i] = std::fabs(eq.K(i, i));
  if (fused) {
    // The slots above form the matrices of the other elements' springs.
    eq.kept_valid = combination;
    eq.kept_setups = Grb_Setup_Count();
    eq.kept_formations = Grb_Formation_Count();
    eq.kept_layout = Grb_Layout_Generation();
  }
  return loaded;
}

// y -= a x and y /= d over m right-hand sides, two at a time; each value
// is what the scalar expression gives.
typedef double Rhs_Pair __attribute__((vector_size(2 * sizeof(double))));

inline void Subtract_Rows(double* y, const double* x, double a, long m) {
  if (m == 1) {
    y[0] -= a * x[0];
    return;
  }
  long l = 0;
  for (; l + 2 <= m; l += 2) {
    Rhs_Pair py, px;
    __builtin_memcpy(&py, y + l, sizeof py);
    __builtin_memcpy(&px, x + l, sizeof px);
    py -= a * px;
    __builtin_memcpy(y + l, &py, sizeof py);
  }
  for (; l < m; ++l) y[l] -= a * x[l];
}

inline void Divide_Row(double* y, double d, long m) {
  if (m == 1) {
    y[0] /= d;
    return;
  }
  long l = 0;
  for (; l + 2 <= m; l += 2) {
    Rhs_Pair py;
    __builtin_memcpy(&py, y + l, sizeof py);
    py /= d;
    __builtin_memcpy(y + l, &py, sizeof py);
  }
  for (; l < m; ++l) y[l] /= d;
}

// Row i of the elimination for one right-hand side and a band of W, with
// `count` = min(W, N - i) known to the compiler for the full rows: the
// steps of the general loop below, in its order.
template <int W, bool Full>
inline void Eliminate_One(const Equations& eq, long i, long count, double o) {
  const int c = Full ? W : static_cast<int>(count);
  const double* ref2 = eq.ref2 + i;
  const double* ki = eq.band + i * W;
  const double ri = eq.solution[i];
  for (int j = 1; j < c; ++j) {
    if (ref2[j] == 0.0) continue;
    const double f = ki[j] / o;
    if (f == 0.0) continue;
    double* kj = eq.band + (i + j) * W;
    for (int k = j; k < c; ++k)
      if (ref2[k] != 0.0) kj[k - j] -= f * ki[k];
    eq.solution[i + j] -= f * ri;
  }
}

template <int W, bool Full>
inline void Back_One(const Equations& eq, long i, long count) {
  const int c = Full ? W : static_cast<int>(count);
  double* ri = eq.solution + i;
  const double* ki = eq.band + i * W;
  for (int j = 1; j < c; ++j) {
    const double kij = ki[j];
    if (kij == 0.0) continue;
    ri[0] -= kij * ri[j];
  }
}

// The pivot checks of an elimination: a pivot under the row's threshold
// removes the row (the first one is reported), the most negative reciprocal
// of a negative pivot is kept.
struct Pivot_Watch {
  double critical = 0.0;
  bool singular = false;
  bool negative = false;

  // True when row i is to be removed.
  bool Remove(const Equations& eq, long i, double o, ClcBexa_Status& status) {
    const double threshold = std::min(eq.pivot_tolerance, 1e-9 * eq.ref1[i]);
    if (-threshold <= o && o <= threshold) {
      if (!singular) {
        singular = true;
        status.singular_row = static_cast<int>(i);
        status.singular_threshold = threshold;
      }
      return true;
    }
    if (o < -threshold && 1.0 / o < critical) {
      critical = 1.0 / o;
      negative = true;
      status.negative_row = static_cast<int>(i);
    }
    return false;
  }

  void Finish(ClcBexa_Status& status) const {
    if (singular) status.flags |= 1;
    if (negative) {
      status.flags |= 2;
      status.negative_value = critical;
    }
  }
};

// Solve_Band for one right-hand side and a band of W: the same operations
// in the same order, so the same values to the bit.
template <int W>
ClcBexa_Status Solve_Band_One(Equations& eq) {
  ClcBexa_Status status = Default_Status();
  const long N = eq.N;
  Pivot_Watch watch;
  auto zero_row = [&](long i) {
    for (int k = 0; k < W; ++k) eq.band[i * W + k] = 0.0;
  };
  for (long i = 0; i < N; ++i) {
    if (eq.ref2[i] == 0.0) {
      zero_row(i);
      continue;
    }
    const double o = eq.band[i * W];
    if (watch.Remove(eq, i, o, status)) {
      zero_row(i);
      continue;
    }
    if (i + W <= N)
      Eliminate_One<W, true>(eq, i, W, o);
    else
      Eliminate_One<W, false>(eq, i, N - i, o);
  }
  for (long i = N - 1; i >= 0; --i) {
    const double d = eq.band[i * W];
    if (d == 0.0) {
      eq.solution[i] = 0.0;
      continue;
    }
    if (i + W <= N)
      Back_One<W, true>(eq, i, W);
    else
      Back_One<W, false>(eq, i, N - i);
    eq.solution[i] /= d;
  }
  watch.Finish(status);
  return status;
}

// Gauss elimination of the symmetric band without pivoting, all right-hand
// sides at once. Removed equations (second reference 0) and pivots under the
// threshold get zero displacement.
ClcBexa_Status Solve_Band() {
  Equations& eq = g_state.eq;
  if (eq.m == 1 && Grb_Fixed_Paths()) {
    switch (eq.w) {
      case 2: return Solve_Band_One<2>(eq);
      case 4: return Solve_Band_One<4>(eq);
      case 6: return Solve_Band_One<6>(eq);
      case 8: return Solve_Band_One<8>(eq);
      case 10: return Solve_Band_One<10>(eq);
      case 12: return Solve_Band_One<12>(eq);
      case 14: return Solve_Band_One<14>(eq);
      default: break;
    }
  }
  ClcBexa_Status status = Default_Status();
  const long N = eq.N;
  const long w = eq.w;
  const long m = eq.m;
  Pivot_Watch watch;
  auto zero_row = [&](long i) { std::fill(eq.band + i * w, eq.band + i * w + w, 0.0); };

  for (long i = 0; i < N; ++i) {
    const long end = std::min(i + w, N);
    if (eq.ref2[i] == 0.0) {
      zero_row(i);
      continue;
    }
    const double o = eq.K(i, i);
    if (watch.Remove(eq, i, o, status)) {
      zero_row(i);
      continue;
    }
    const double* ri = eq.solution + i * m;
    // Row i of the band: K(i, k) at ki[k - i].
    const double* ki = eq.band + i * w;
    const double* ref2 = eq.ref2;
    for (long j = i + 1; j < end; ++j) {
      if (ref2[j] == 0.0) continue;
      const double f = ki[j - i] / o;
      if (f == 0.0) continue;
      double* kj = eq.band + j * w;
      for (long k = j; k < end; ++k)
        if (ref2[k] != 0.0) kj[k - j] -= f * ki[k - i];
      Subtract_Rows(eq.solution + j * m, ri, f, m);
    }
  }
  for (long i = N - 1; i >= 0; --i) {
    double* ri = eq.solution + i * m;
    const double d = eq.K(i, i);
    if (d == 0.0) {
      std::fill(ri, ri + m, 0.0);
      continue;
    }
    const long end = std::min(i + w, N);
    const double* ki = eq.band + i * w;
    for (long j = i + 1; j < end; ++j) {
      const double kij = ki[j - i];
      if (kij == 0.0) continue;
      Subtract_Rows(ri, eq.solution + j * m, kij, m);
    }
    Divide_Row(ri, d, m);
  }
  watch.Finish(status);
  return status;
}

void Report_Status(const ClcBexa_Status& s) {
  char name[kClcBexa_Name_Size];
  double x = -1.0;
  if (s.flags & 1) {
    Get_ClcBexa_Equation_Position(s.singular_row, &x, name);
    ClcBexa_Protocol(4, 4, x, name, s.singular_threshold);
  }
  if (s.flags & 2) {
    Get_ClcBexa_Equation_Position(s.negative_row, &x, name);
    ClcBexa_Protocol(4, 5, x, name, s.negative_value != 0.0 ? 1.0 / s.negative_value : 0.0);
  }
  if (s.flags & 4) {
    ClcBexa_Protocol(4, 6, s.iterations, s.max_iterations);
    if (s.def_deviation > s.def_reference)
      ClcBexa_Protocol(4, 7, 1, s.def_deviation, s.def_reference, s.def_x, s.def_component);
    if (s.force_deviation > s.force_reference)
      ClcBexa_Protocol(4, 7, 2, s.force_deviation, s.force_reference, s.force_x, s.force_component);
  }
}

void Prepare_Springs() {
  if (!g_state.cb.prepare_spring) return;
  for (ClcBexa_Interval* iv = g_state.first; iv; iv = iv->next) {
    int first = 1;
    for (ClcBexa_Spring_Item* s = iv->springs; s; s = s->next) g_state.cb.prepare_spring(s, &first);
  }
}

// Slot 22 and slot 24 at the start of a pass; the right-hand sides are
// zeroed (Assemble writes the rest).
void Begin_Pass(int it, int m) {
  Solver_State& st = g_state;
  if (st.cb.begin_iteration) st.cb.begin_iteration(it, m);
  if (st.cb.prepare_iteration)
    for (ClcBexa_Interval* iv = st.first; iv && !Is_End(iv); iv = iv->next) st.cb.prepare_iteration(&iv->data);
  Zero_Right_Hand_Sides();
}

// Slot 9 into column l for every record from record `from` on.
void Add_Load_Vectors(int l, int from = 0) {
  Solver_State& st = g_state;
  if (!st.cb.element_load_vector) return;
  int r = 0;
  for (ClcBexa_Interval* iv = st.first; iv; iv = iv->next, ++r)
    if (r >= from) Add_Load_Vector(&iv->data, r, l);
}

// The load items of the axis in order of their index (registry 0..499,
// special 500..502), in axis order within an index: items[first[i]] up to
// items[first[i + 1]].
struct Items_By_Index {
  std::vector<ClcBexa_Load_Item*> items;
  std::vector<int> first;

  explicit Items_By_Index(int indices) {
    first.assign(static_cast<size_t>(indices) + 1, 0);
    for (ClcBexa_Interval* iv = g_state.first; iv; iv = iv->next)
      for (ClcBexa_Load_Item* item = iv->loads; item; item = item->next)
        if (item->index >= 0 && item->index < indices) ++first[item->index + 1];
    for (int i = 0; i < indices; ++i) first[i + 1] += first[i];
    items.resize(static_cast<size_t>(first[indices]));
    std::vector<int> next(first.begin(), first.end() - 1);
    for (ClcBexa_Interval* iv = g_state.first; iv; iv = iv->next)
      for (ClcBexa_Load_Item* item = iv->loads; item; item = item->next)
        if (item->index >= 0 && item->index < indices) items[next[item->index]++] = item;
  }
  // Slot 5 for the items of one index into column `column` with the factor.
  void Apply(int index, int column, double factor) const {
    if (!g_state.cb.apply_load || index < 0 || index + 1 >= static_cast<int>(first.size())) return;
    for (int i = first[index]; i < first[index + 1]; ++i) g_state.cb.apply_load(items[i], column, factor);
  }
};

// Slot 5 into column 0 for the load items of each (index, factor) in turn,
// in axis order within an index. A few indices are found in one walk of
// the axis (the usual collective names two or three load cases); more are
// sorted by index first.
void Apply_In_Order(const std::vector<std::pair<int, double>>& applied) {
  if (applied.empty() || !g_state.cb.apply_load) return;
  if (applied.size() > 4) {
    const Items_By_Index groups(kClcBexa_Special_Base + 3);
    for (const auto& [index, factor] : applied) groups.Apply(index, 0, factor);
    return;
  }
  // Many items of an index: one walk per index.
  constexpr int kFewItems = 16;
  ClcBexa_Load_Item* found[4][kFewItems];
  int count[4] = {};
  bool few = true;
  for (ClcBexa_Interval* iv = g_state.first; iv && few; iv = iv->next)
    for (ClcBexa_Load_Item* item = iv->loads; item; item = item->next)
      for (size_t a = 0; a < applied.size(); ++a) {
        if (item->index != applied[a].first) continue;
        if (count[a] == kFewItems) few = false;
        else found[a][count[a]++] = item;
      }
  if (few) {
    for (size_t a = 0; a < applied.size(); ++a)
      for (int i = 0; i < count[a]; ++i) g_state.cb.apply_load(found[a][i], 0, applied[a].second);
    return;
  }
  for (const auto& [index, factor] : applied)
    for (ClcBexa_Interval* iv = g_state.first; iv; iv = iv->next)
      for (ClcBexa_Load_Item* item = iv->loads; item; item = item->next)
        if (item->index == index) g_state.cb.apply_load(item, 0, factor);
}

// Slot 12 for every interval after a solution.
void After_Solve() {
  Solver_State& st = g_state;
  Equations& eq = st.eq;
  if (!st.cb.after_solve) return;
  int r = 0;
  for (ClcBexa_Interval* iv = st.first; iv && !Is_End(iv); iv = iv->next, ++r) {
    const long start = static_cast<long>(eq.beam[r]) * st.n * eq.m;
    const long end = static_cast<long>(eq.beam[r] + 1) * st.n * eq.m;
    st.cb.after_solve(&iv->data, eq.m, eq.solution + start, eq.solution + end, eq.m, 1);
  }
}

// Places the axis result points and makes the three result memories; false
// when the axis memory cannot be had.
bool Make_Results(int m, double dx) {
  Solver_State& st = g_state;
  // The axis values are kept for Reuse_Soft; freed when not taken.
  void* kept = st.axis.values;
  const size_t kept_bytes = sizeof(double) * st.axis.values_size;
  st.axis.values = nullptr;
  Free_Results();
  const int n = st.n;
  const int vpp = st.host_axis_values + 2 * n + st.extra_values;
  int count = 0;
  for (ClcBexa_Interval* iv = st.first; iv; iv = iv->next) {
    iv->result_points = 0;
    if (Is_End(iv)) break;
    const double len = iv->data.xe - iv->data.xa;
    int k = 1;
    if (dx > 0.0) k = std::max(1, static_cast<int>(std::min((len + 0.95 * dx) / dx, 1e7)));
    iv->result_points = k + (iv->data.end_flag == 1 ? 1 : 0);
    count += iv->result_points;
  }
  Result_Set& axis = st.axis;
  axis.per_point = vpp;
  axis.rhs = m;
  if (count > 0) {
    const size_t values = static_cast<size_t>(count) * vpp * static_cast<size_t>(std::max(m, 0));
    axis.x = static_cast<double*>(Alloc_Soft(sizeof(double) * count));
    axis.intervals = static_cast<ClcBexa_Interval_Data**>(Alloc_Soft(sizeof(void*) * count));
    if (values) {
      axis.values = static_cast<double*>(Reuse_Soft(kept, kept_bytes, sizeof(double) * values));
      axis.values_size = axis.values ? values : 0;
      axis.zeroed = true;
      kept = nullptr;
    }
    Grb_Free(kept);
    kept = nullptr;
    if (!axis.x || !axis.intervals || (values && !axis.values)) {
      Print_Line(clcbexa_texts::kNoResultMemory.c_str());
      axis.Free();
      axis.per_point = vpp;
      axis.rhs = m;
      return false;
    }
    axis.count = count;
    int p = 0;
    for (ClcBexa_Interval* iv = st.first; iv && !Is_End(iv); iv = iv->next) {
      const double len = iv->data.xe - iv->data.xa;
      const int k = iv->result_points - (iv->data.end_flag == 1 ? 1 : 0);
      for (int j = 0; j < k; ++j) {
        axis.x[p] = iv->data.xa + j * len / k;
        axis.intervals[p++] = &iv->data;
      }
      if (iv->data.end_flag == 1) {
        axis.x[p] = iv->data.xe;
        axis.intervals[p++] = &iv->data;
      }
    }
  }
  Grb_Free(kept);

  auto make_points = [&](Result_Set& set, auto selected) {
    set.per_point = 2 * n;
    set.rhs = m;
    int c = 0;
    for (ClcBexa_Interval* iv = st.first; iv; iv = iv->next)
      if (selected(iv)) ++c;
    if (c == 0) return;
    set.count = c;
    set.x = static_cast<double*>(Alloc_Or_Abort(sizeof(double) * c));
    set.intervals = static_cast<ClcBexa_Interval_Data**>(Alloc_Or_Abort(sizeof(void*) * c));
    if (m >= 1 && set.per_point > 0)
      set.values = static_cast<double*>(Alloc_Or_Abort(sizeof(double) * static_cast<size_t>(c) * set.per_point * m));
    int i = 0;
    for (ClcBexa_Interval* iv = st.first; iv; iv = iv->next) {
      if (!selected(iv)) continue;
      set.x[i] = iv->data.xa;
      set.intervals[i++] = &iv->data;
    }
  };
  make_points(st.supports, [](ClcBexa_Interval* iv) { return iv->data.support != nullptr; });
  make_points(st.spring_conds, [](ClcBexa_Interval* iv) { return iv->data.spring_cond != nullptr; });
  return true;
}

// The support displacement of an item that a combination applies: the sum
// of f = factor 1 * factor 2 over the entries that name its load case or
// that load case's action.
double Combination_Weight(void* combination, const ClcBexa_Displacement_Item* item) {
  auto* lk = static_cast<Lastkollektiv*>(combination);
  double weight = 0.0;
  const int entries = Count_Lastkollektiv_Entries(lk);
  for (int i = 0; i < entries; ++i) {
    const Lastkollektiv_Entry* e = Get_Lastkollektiv_Entry(lk, i);
    if (!e) continue;
    const double f = e->f1 * e->f2;
    if (f == 0.0) continue;
    const bool registered = item->index >= 0 && item->index < kClcBexa_Special_Base;
    if (e->kind == kLastkollektiv_Einwirkung && registered && e->target &&
        e->target == Lastfall_Einwirkung(static_cast<Lastfall*>(item->loadcase)))
      weight += f;
    else if (e->kind == kLastkollektiv_Lastfall && e->target == item->loadcase)
      weight += f;
  }
  return weight;
}

// Fills the three result sets from the solution; false when the axis values
// are missing.
// True when the results take one load case of plane bending element by
// element through the library's own slots.
bool Results_One_Plane() {
  const Solver_State& st = g_state;
  const Equations& eq = st.eq;
  return st.axis.count > 0 && st.axis.values && eq.m == 1 && st.n == 2 && eq.block &&
         st.cb.results_at == Grb_Results_At && st.cb.add_end_forces == Grb_Add_End_Forces && Grb_Fixed_Paths();
}

bool Compute_Results(void* combination) {
  Solver_State& st = g_state;
  Equations& eq = st.eq;
  const int n = st.n;
  const int m = eq.m;
  bool ok = true;
  // A pass whose hand-over waits for the results: each element gets it right
  // before its results.
  const bool owed = st.hand_over_owed;
  st.hand_over_owed = false;
  if (owed && !Results_One_Plane()) After_Solve();

  Result_Set& axis = st.axis;
  Result_Set& sup = st.supports;
  const long row = static_cast<long>(n) * m;
  const bool forces_wanted = sup.count > 0 && m > 0 && sup.values && eq.block && st.cb.add_end_forces;
  // The node forces of a node without support point go to one of two rows
  // that nothing reads.
  auto forces_of = [&](int record, int spare) {
    const int sr = eq.support_row[record];
    return eq.forces + (sr >= 0 ? sr : eq.supports + spare) * row;
  };
  bool forces_done = false;
  // The support records and the support points met on the element walk,
  // so that the support results need not walk the axis again; -1 when not
  // met or more than a few.
  constexpr int kFewSupports = 8;
  ClcBexa_Interval* row_iv[kFewSupports];
  int row_record[kFewSupports];
  int rows_met = -1;
  ClcBexa_Interval* point_iv[kFewSupports];
  int point_record[kFewSupports];
  int points_met = -1;
  auto meet = [&](ClcBexa_Interval* iv, int record) {
    if (rows_met >= 0 && eq.support_row[record] >= 0) {
      if (rows_met == kFewSupports) {
        rows_met = -1;
      } else {
        row_iv[rows_met] = iv;
        row_record[rows_met++] = record;
      }
    }
    if (points_met >= 0 && points_met < sup.count && &iv->data == sup.intervals[points_met]) {
      if (points_met == kFewSupports) {
        points_met = -1;
      } else {
        point_iv[points_met] = iv;
        point_record[points_met++] = record;
      }
    }
  };
  if (axis.count > 0 && m > 0) {
    if (!axis.values) {
      Print_Line(clcbexa_texts::kResultMemoryMissing.c_str());
      ok = false;
    } else {
      const long vpr = axis.Per_Rhs();
      if (!axis.zeroed) std::fill(axis.values, axis.values + vpr * m, 0.0);
      axis.zeroed = false;
      if (Results_One_Plane()) {
        // One load case of plane bending: each element's end forces and the
        // results at its points from one derivation; an element the library
        // cannot take so goes through the two slots.
        if (forces_wanted) std::fill(eq.forces, eq.forces + eq.supports * row, 0.0);
        int k = 0;
        int r = 0;
        const bool supports = sup.count > 0 && sup.values && eq.block;
        rows_met = points_met = supports ? 0 : -1;
        const Grb_Results_One_Pass pass = Grb_Results_One_Begin();
        ClcBexa_Interval* iv = st.first;
        for (; iv && !Is_End(iv); iv = iv->next, ++r) {
          if (supports) meet(iv, r);
          int points = 0;
          while (k + points < axis.count && axis.intervals[k + points] == &iv->data) ++points;
          double* fs = forces_wanted ? forces_of(r, 0) : nullptr;
          double* fe = forces_wanted ? forces_of(r + 1, 1) : nullptr;
          double* out = axis.values + static_cast<long>(k) * axis.per_point;
          if (owed) {
            const double* at = eq.solution + static_cast<long>(eq.beam[r]) * 2;
            Grb_Element_After_Solve(&iv->data, 1, at, at + 2, 1, 1);
          }
          if (!Grb_Element_Results_One(pass, &iv->data, fs, fe, axis.x + k, points, out, axis.per_point)) {
            for (int j = k; j < k + points; ++j)
              st.cb.results_at(axis.intervals[j], axis.x[j], axis.values + static_cast<long>(j) * axis.per_point, m,
                               1, static_cast<int>(vpr));
            if (forces_wanted) st.cb.add_end_forces(&iv->data, m, fs, fe, m, 1);
          }
          k += points;
        }
        if (iv && supports) meet(iv, r);
        for (; k < axis.count; ++k)
          st.cb.results_at(axis.intervals[k], axis.x[k], axis.values + static_cast<long>(k) * axis.per_point, m, 1,
                           static_cast<int>(vpr));
        forces_done = forces_wanted;
      } else if (st.cb.results_at) {
        for (int k = 0; k < axis.count; ++k)
          st.cb.results_at(axis.intervals[k], axis.x[k], axis.values + static_cast<long>(k) * axis.per_point, m, 1,
                           static_cast<int>(vpr));
      }
    }
  }

  if (sup.count > 0 && m > 0 && sup.values && eq.block) {
    const long vpr = sup.Per_Rhs();
    std::fill(sup.values, sup.values + vpr * m, 0.0);
    // Displacements and node forces of the support points (their rows in
    // axis order, as the support points).
    auto displacements = [&](ClcBexa_Interval* iv, int r) {
      const int sr = eq.support_row[r];
      if (sr < 0) return;
      double* d = eq.displacements + sr * row;
      std::copy_n(eq.solution + static_cast<long>(eq.outer[r]) * n * m, row, d);
      for (ClcBexa_Displacement_Item* item = iv->displacements; item; item = item->next) {
        if (!combination) {
          if (item->index < 0 || item->index >= m) continue;
          for (int k = 0; k < n; ++k) d[k * m + item->index] += item->values[k];
        } else {
          const double f = Combination_Weight(combination, item);
          if (f == 0.0) continue;
          for (int k = 0; k < n; ++k) d[k * m] += f * item->values[k];
        }
      }
    };
    if (rows_met >= 0) {
      for (int i = 0; i < rows_met; ++i) displacements(row_iv[i], row_record[i]);
    } else {
      int r = 0;
      for (ClcBexa_Interval* iv = st.first; iv; iv = iv->next, ++r) displacements(iv, r);
    }
    if (!forces_done) std::fill(eq.forces, eq.forces + eq.supports * row, 0.0);
    if (st.cb.add_end_forces && !forces_done) {
      // The library's end forces of a linear run are sums alone: an element
      // between two nodes without support would add them to the spare rows.
      const bool sums_only = st.cb.add_end_forces == Grb_Add_End_Forces && Grb_End_Forces_Sums_Only();
      int r = 0;
      for (ClcBexa_Interval* iv = st.first; iv && !Is_End(iv); iv = iv->next, ++r) {
        if (sums_only && eq.support_row[r] < 0 && eq.support_row[r + 1] < 0) continue;
        st.cb.add_end_forces(&iv->data, m, forces_of(r, 0), forces_of(r + 1, 1), m, 1);
      }
    }
    if (st.cb.copy_end_states) {
      auto copy = [&](ClcBexa_Interval* iv, int r, int k) {
        const long at = std::max(eq.support_row[r], 0) * row;
        st.cb.copy_end_states(&iv->data, m, eq.displacements + at, m, 1, eq.forces + at, m, 1,
                              sup.values + static_cast<long>(k) * sup.per_point, 1, static_cast<int>(vpr));
      };
      if (points_met == sup.count) {
        for (int k = 0; k < points_met; ++k) copy(point_iv[k], point_record[k], k);
      } else {
        int r = 0;
        int k = 0;
        for (ClcBexa_Interval* iv = st.first; iv && k < sup.count; iv = iv->next, ++r) {
          if (&iv->data != sup.intervals[k]) continue;
          copy(iv, r, k);
          ++k;
        }
      }
    }
  }

  Result_Set& sc = st.spring_conds;
  if (sc.count > 0 && m > 0 && sc.values && st.cb.spring_cond_values) {
    const long vpr = sc.Per_Rhs();
    std::fill(sc.values, sc.values + vpr * m, 0.0);
    if (axis.values && axis.count > 0) {
      int points = 0;
      int k = 0;
      for (ClcBexa_Interval* iv = st.first; iv && k < sc.count; iv = iv->next) {
        if (&iv->data == sc.intervals[k]) {
          // A spring condition at the end of the axis reads the last axis point.
          const long i = std::min(points, axis.count - 1);
          st.cb.spring_cond_values(&iv->data, axis.values + i * axis.per_point, m, 1,
                                   static_cast<int>(axis.Per_Rhs()),
                                   sc.values + static_cast<long>(k) * sc.per_point, 1, static_cast<int>(vpr));
          ++k;
        }
        points += iv->result_points;
      }
    }
  }
  return ok;
}

// Equation and result memory; false when either fails.
bool Prepare(int m, double dx) {
  if (!g_state.first) return false;
  if (!Make_Equations(m)) return false;
  return Make_Results(m, dx);
}

void Solve_All_Loadcases() {
  Solver_State& st = g_state;
  Equations& eq = st.eq;
  const int m = eq.m;
  st.status = Default_Status();
  const int M = st.cb.set_iteration_mode ? st.cb.set_iteration_mode(0) : 1;
  ClcBexa_Protocol(8, 2, M, m);
  Prepare_Springs();

  if (M <= 0) {
    if (st.cb.end_solve) st.cb.end_solve(0, M);
    Zero_Equations();
    st.status = Default_Status();
    Compute_Results(nullptr);
    return;
  }

  const Items_By_Index by_column(m);

  ClcBexa_Status last = Default_Status();
  int it = 0;
  for (;;) {
    Begin_Pass(it, m);
    if (eq.block) {
      Assemble();
      for (int l = 0; l < m; ++l) {
        by_column.Apply(l, l, 1.0);
        Add_Load_Vectors(l);
      }
      last = Solve_Band();
      After_Solve();
    }
    bool converged = true;
    if (st.cb.check_convergence && st.first) {
      for (ClcBexa_Interval* iv = st.first; iv && !Is_End(iv); iv = iv->next)
        if (!st.cb.check_convergence(&iv->data, nullptr)) converged = false;
    }
    if (st.cb.end_iteration) st.cb.end_iteration();
    if (converged || it + 1 >= M) break;
    ++it;
  }
  if (st.cb.end_solve) st.cb.end_solve(it, M);
  st.status = last;
  Report_Status(st.status);
  Compute_Results(nullptr);
}

// Restores the current load-case object when a combination solve ends.
class Current_Guard {
 public:
  explicit Current_Guard(void* combination) : saved_(g_state.current) { g_state.current = combination; }
  ~Current_Guard() { g_state.current = saved_; }
  Current_Guard(const Current_Guard&) = delete;
  Current_Guard& operator=(const Current_Guard&) = delete;

 private:
  void* saved_;
};

}  // namespace

int ClcBexa_Solve(double dx) {
  ClcBexa_Protocol(8, 1, dx, g_state.registry_count);
  if (!Prepare(g_state.registry_count, dx)) return 0;
  Solve_All_Loadcases();
  ClcBexa_Protocol(8, 3);
  return 1;
}

int Check_System_and_Solve(int pieces, double dx) {
  if (!Check_System_and_Loadcases(pieces)) return 0;
  return ClcBexa_Solve(dx);
}

int ClcBexa_Prepare_Loadcases(double dx) {
  ClcBexa_Protocol(8, 1, dx, g_state.registry_count);
  return Prepare(g_state.registry_count, dx) ? 1 : 0;
}

int ClcBexa_Prepare_Combinations(double dx) { return Prepare(1, dx) ? 1 : 0; }

int Solve_ClcBexa_Loadcase_Ex(void* combination, const ClcBexa_Solve_Hooks* hooks) {
  Solver_State& st = g_state;
  st.status = Default_Status();
  if (!combination) return 0;
  if (!st.eq.block || st.eq.m != 1) return 0;
  Current_Guard guard(combination);
  auto* lk = static_cast<Lastkollektiv*>(combination);
  const bool first_hook = hooks && hooks->first;
  const bool second_hook = hooks && hooks->second;
  auto clean_up = [&] {
    if (second_hook) Remove_Loads_Of(502);
    if (first_hook) Remove_Loads_Of(501);
  };

  const int parameter = st.iteration_function ? st.iteration_function(combination) : st.default_iteration;
  if (first_hook) {
    Remove_Loads_Of(501);
    if (!hooks->first(combination, &st.specials[1], hooks->user)) {
      clean_up();
      return 0;
    }
  }
  const int M = st.cb.set_iteration_mode ? st.cb.set_iteration_mode(parameter) : 1;
  Prepare_Springs();

  std::vector<std::pair<int, double>> applied;
  ClcBexa_Status last = Default_Status();
  ClcBexa_Convergence kept{};
  kept.def_ratio = kept.force_ratio = -1.0;
  kept.def_deviation = kept.force_deviation = -1.0;
  bool kept_def = false;
  bool kept_force = false;
  int it = 0;
  bool no_convergence = false;
  if (M <= 0) {
    if (st.cb.end_solve) st.cb.end_solve(0, M);
    Zero_Equations();
    no_convergence = true;
  }
  while (it < M) {
    if (second_hook) {
      Remove_Loads_Of(502);
      if (!hooks->second(combination, &st.specials[2], it)) {
        clean_up();
        return 0;
      }
    }
    Begin_Pass(it, 1);
    applied.clear();
    const int entries = Count_Lastkollektiv_Entries(lk);
    for (int i = 0; i < entries && st.cb.apply_load; ++i) {
      const Lastkollektiv_Entry* e = Get_Lastkollektiv_Entry(lk, i);
      if (!e) continue;
      const double f = e->f1 * e->f2;
      if (f == 0.0) continue;
      if (e->kind == kLastkollektiv_Einwirkung) {
        for (int l = 0; l < st.registry_count; ++l)
          if (e->target && Lastfall_Einwirkung(static_cast<Lastfall*>(st.registry[l])) == e->target)
            applied.push_back({l, f});
      } else if (e->kind == kLastkollektiv_Lastfall) {
        const int index = Get_ClcBexa_Loadcase_Index(e->target);
        if (index >= 0) applied.push_back({index, f});
      }
    }
    if (first_hook) applied.push_back({501, 1.0});
    if (second_hook) applied.push_back({502, 1.0});
    Apply_In_Order(applied);
    Add_Load_Vectors(0, Assemble(true));
    last = Solve_Band();
    // The library's hand-over of a pass that is surely the last (a linear
    // run: its convergence check, end of pass and end of solve are the
    // library's and read no element) waits for the results, which touch
    // every element anyway.
    st.hand_over_owed =
        st.cb.after_solve == Grb_Element_After_Solve && Results_One_Plane() &&
        (!st.cb.check_convergence || (st.cb.check_convergence == Grb_Check_Convergence && Grb_Convergence_Trivial())) &&
        (!st.cb.end_iteration || st.cb.end_iteration == Grb_End_Iteration) &&
        (!st.cb.end_solve || st.cb.end_solve == Grb_End_Solve);
    if (!st.hand_over_owed) After_Solve();

    bool converged = true;
    if (st.cb.check_convergence) {
      // The library's check of a linear run gives every interval the same
      // untouched record: the first decides what is kept.
      const bool alike = st.cb.check_convergence == Grb_Check_Convergence && Grb_Convergence_Trivial();
      for (ClcBexa_Interval* iv = st.first; iv && !Is_End(iv); iv = alike ? nullptr : iv->next) {
        ClcBexa_Convergence rec{};
        Copy_Name(rec.def_component, clcbexa_texts::kNoName);
        Copy_Name(rec.force_component, clcbexa_texts::kNoName);
        if (!st.cb.check_convergence(&iv->data, &rec)) converged = false;
        auto ratio = [](double dev, double ref) { return ref > 0.0 ? dev / ref : (dev > 0.0 ? 1e300 : 0.0); };
        const double dr = ratio(rec.def_deviation, rec.def_reference);
        if (rec.def_deviation > kept.def_deviation && dr > kept.def_ratio) {
          kept_def = true;
          kept.def_ratio = dr;
          kept.def_deviation = rec.def_deviation;
          kept.def_reference = rec.def_reference;
          kept.def_x = rec.def_x;
          std::memcpy(kept.def_component, rec.def_component, kClcBexa_Name_Size);
          kept.def_component[kClcBexa_Name_Size - 1] = '\0';
        }
        const double fr = ratio(rec.force_deviation, rec.force_reference);
        if (rec.force_deviation > kept.force_deviation && fr > kept.force_ratio) {
          kept_force = true;
          kept.force_ratio = fr;
          kept.force_deviation = rec.force_deviation;
          kept.force_reference = rec.force_reference;
          kept.force_x = rec.force_x;
          std::memcpy(kept.force_component, rec.force_component, kClcBexa_Name_Size);
          kept.force_component[kClcBexa_Name_Size - 1] = '\0';
        }
      }
    }
    if (st.cb.end_iteration) st.cb.end_iteration();
    if (converged) {
      if (st.cb.end_solve) st.cb.end_solve(it, M);
      if (it >= M) no_convergence = true;
      break;
    }
    ++it;
    if (it >= M) {
      if (st.cb.end_solve) st.cb.end_solve(it, M);
      no_convergence = true;
      break;
    }
  }

  ClcBexa_Status s = last;
  if (no_convergence) s.flags |= 4;
  s.iterations = it;
  s.max_iterations = M;
  if (kept_def) {
    s.def_ratio = kept.def_ratio;
    s.def_deviation = kept.def_deviation;
    s.def_reference = kept.def_reference;
    s.def_x = kept.def_x;
    std::memcpy(s.def_component, kept.def_component, kClcBexa_Name_Size);
  }
  if (kept_force) {
    s.force_ratio = kept.force_ratio;
    s.force_deviation = kept.force_deviation;
    s.force_reference = kept.force_reference;
    s.force_x = kept.force_x;
    std::memcpy(s.force_component, kept.force_component, kClcBexa_Name_Size);
  }
  st.status = s;
  Report_Status(s);
  const bool results = Compute_Results(combination);
  clean_up();
  return results ? 1 : 0;
}

int Solve_ClcBexa_Loadcase(void* combination) { return Solve_ClcBexa_Loadcase_Ex(combination, nullptr); }

int Report_ClcBexa_Status_Again(void* combination) {
  if (!combination) return 0;
  Current_Guard guard(combination);
  Report_Status(g_state.status);
  return 1;
}

int Solve_ClcBexa_Loadcase_Alloc(void* combination, double dx) {
  Current_Guard guard(combination);
  if (!ClcBexa_Prepare_Combinations(dx)) return 0;
  return Solve_ClcBexa_Loadcase(combination);
}

int ClcBexa_Solve_Done() {
  ClcBexa_Protocol(8, 3);
  return 1;
}

int ClcBexa_Finish() { return 1; }

// ====================================================================== results

namespace {

void Get_Set(const Result_Set& s, double** x, double** values, int* count, int* rhs, int* per_point) {
  if (x) *x = s.x;
  if (values) *values = s.values;
  if (count) *count = s.count;
  if (rhs) *rhs = s.rhs;
  if (per_point) *per_point = s.per_point;
}

double Local_At(const ClcBexa_Interval_Data* d, double x) {
  const double len = d->xe - d->xa;
  if (len == 0.0) return d->local_a;
  const double t = (x - d->xa) / len;
  return d->local_a * (1.0 - t) + d->local_e * t;
}

void* Point_Info(const Result_Set& s, int k, double* x, double* local, bool supports) {
  if (x) *x = 0.0;
  if (local) *local = 0.0;
  if (k < 0 || k >= s.count || !s.intervals) return nullptr;
  const double px = s.x[k];
  const ClcBexa_Interval_Data* d = s.intervals[k];
  // The end record has no member: its support point borrows the last
  // interval that ends there, from the axis when it is the only support.
  if (supports && k == s.count - 1 && !d->member) {
    const double slack = 0.25 * g_state.grid_step;
    const Result_Set& a = g_state.axis;
    if (s.count > 1 && std::fabs(s.intervals[k - 1]->xe - px) <= slack) {
      d = s.intervals[k - 1];
    } else if (a.intervals) {
      for (int j = a.count - 1; j >= 0; --j)
        if (a.intervals[j] && a.intervals[j]->member && std::fabs(a.intervals[j]->xe - px) <= slack) {
          d = a.intervals[j];
          break;
        }
    }
  }
  if (x) *x = px;
  if (local) *local = Local_At(d, px);
  return d->member;
}

int Find_Point(const Result_Set& s, const void* member, double x, int side, double* x_out, double* local,
               bool supports) {
  if (s.count <= 0 || !s.intervals) return -1;
  const void* wanted = member;
  double slack = 0.0;
  if (supports && side != 2 && s.count > 1 && std::fabs(x - s.x[s.count - 1]) <= 0.25 * g_state.grid_step) {
    slack = 0.25 * g_state.grid_step;
    if (!s.intervals[s.count - 1]->member) wanted = nullptr;
    else if (!member) return -1;
  } else if (!member) {
    return -1;
  }
  auto matches = [&](int k) {
    const ClcBexa_Interval_Data* d = s.intervals[k];
    return d->member == wanted && d->xa - slack <= x && x <= d->xe + slack;
  };
  auto found = [&](int k) {
    if (x_out) *x_out = s.x[k];
    if (local) *local = Local_At(s.intervals[k], x);
    return k;
  };
  if (side == 2) {
    for (int k = s.count - 1; k >= 0; --k)
      if (matches(k)) return found(k);
  } else {
    for (int k = 0; k < s.count; ++k)
      if (matches(k)) return found(k);
  }
  return -1;
}

}  // namespace

void Get_ClcBexa_Results(double** x, double** values, int* count, int* rhs, int* per_point) {
  Get_Set(g_state.axis, x, values, count, rhs, per_point);
}

int Get_ClcBexa_NumPoints() { return g_state.axis.count; }

int Get_ClcBexa_ValuesPerPoint() { return g_state.axis.per_point; }

ClcBexa_Interval_Data** Get_ClcBexa_Point_Segments() { return g_state.axis.intervals; }

int Get_ClcBexa_NumLoadcases() { return g_state.axis.rhs; }

double* Get_ClcBexa_Loadcase_Results(const void* loadcase) {
  const int i = Registry_Find(loadcase);
  const Result_Set& a = g_state.axis;
  if (i < 0 || i >= a.rhs || !a.values) return nullptr;
  return a.values + static_cast<long>(i) * a.Per_Rhs();
}

int Get_ClcBexa_Result_Offset(int component, int a) {
  if (component < 0 || component >= kClcBexa_Components || !g_state.present[component]) return -1;
  return a * g_state.n + g_state.position_of_component[component];
}

int Get_ClcBexa_Extra_Offset(int a) {
  if (a < 0 || a >= g_state.extra_values) return -1;
  return a + g_state.host_axis_values + 2 * g_state.n;
}

void Get_ClcBexa_BoundCond_Results(double** x, double** values, int* count, int* rhs, int* per_point) {
  Get_Set(g_state.supports, x, values, count, rhs, per_point);
}

int Get_ClcBexa_NumBoundCondPoints() { return g_state.supports.count; }

int Get_ClcBexa_BoundCond_ValuesPerPoint() { return g_state.supports.per_point; }

ClcBexa_Interval_Data** Get_ClcBexa_BoundCond_Segments() { return g_state.supports.intervals; }

void Get_ClcBexa_SpringCond_Results(double** x, double** values, int* count, int* rhs, int* per_point) {
  Get_Set(g_state.spring_conds, x, values, count, rhs, per_point);
}

int Get_ClcBexa_NumPoints_Springs() { return g_state.spring_conds.count; }

int Get_ClcBexa_SpringCond_ValuesPerPoint() { return g_state.spring_conds.per_point; }

ClcBexa_Interval_Data** Get_ClcBexa_SpringCond_Segments() { return g_state.spring_conds.intervals; }

void* Get_ClcBexa_Point_Info(int k, double* x, double* local) {
  return Point_Info(g_state.axis, k, x, local, false);
}

void* Get_ClcBexa_BoundCond_Point_Info(int k, double* x, double* local) {
  return Point_Info(g_state.supports, k, x, local, true);
}

int Find_ClcBexa_Point(const void* member, double x, int side, double* x_out, double* local) {
  return Find_Point(g_state.axis, member, x, side, x_out, local, false);
}

int Find_ClcBexa_BoundCond_Point(const void* member, double x, int side, double* x_out, double* local) {
  return Find_Point(g_state.supports, member, x, side, x_out, local, true);
}

double Get_ClcBexa_Component_Difference(int rhs, double x, int a, int b, double factor) {
  const Result_Set& s = g_state.axis;
  const int oa = Get_ClcBexa_Result_Offset(a, 0);
  const int ob = Get_ClcBexa_Result_Offset(b, 0);
  if (oa < 0 || ob < 0 || s.count <= 0 || !s.values || rhs < 0 || rhs >= s.rhs) return 0.0;
  for (int k = 0; k < s.count; ++k) {
    if (s.x[k] > x - 0.0015) {
      const double* v = s.values + rhs * s.Per_Rhs() + static_cast<long>(k) * s.per_point;
      return factor * (v[oa] - v[ob]);
    }
  }
  return 0.0;
}
