/*
 * Keeps the axis of a beam problem as a doubly linked list of intervals carrying loads,
 * displacements and springs, all held in one global state. ClcBexa_DefineProblem comes first: it
 * drops the old axis, derives an integer grid from the length and creates one interval plus a
 * closing end record. Inserting a point then finds the interval by grid position and splits it,
 * dividing or moving its items and informing the host through the callback table. Lookups compare
 * grid numbers within a tolerance, so positions differing only by rounding count as the same
 * point. Freeing walks the same list and runs the release callbacks.
 */
#include "bexacalc/clcbexa.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "bexacalc/clcbexa_internal.h"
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

namespace clcbexa_internal {

Solver_State g_state;

// The point-spring marker: an address that is never a support record.
char g_point_spring_marker;
void* const kMarker = &g_point_spring_marker;

namespace {

// Registers the reset during static initialisation, before any problem is defined.
const int kClcbexaRegistered = Register_State_Reset([] { g_state.Reset(); });

}  // namespace

// ------------------------------------------------------------------ helpers

void* Alloc_Or_Abort(size_t size) {
  // A size of zero still yields a valid block of one byte. Callers rely on the zeroing: new
  // records start with null links and empty lists without setting them, and no constructor runs.
  void* p = Grb_Alloc(size ? size : 1);
  if (!p) Grb_Abort_No_Memory();
  std::memset(p, 0, size ? size : 1);
  return p;
}

// Allocations whose failure the solve reports instead of ending the process.
void* Alloc_Soft(size_t size) {
  // A request above the limit fails just like exhausted memory, so callers need only one failure
  // path.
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
  // From here on the kept block is gone even if the new allocation fails, so the caller must
  // replace its pointer by the result in either case.
  Grb_Free(kept);
  return Alloc_Soft(size);
}

// The same without clearing, for a block its user writes or clears in full.
void* Reuse_Uncleared(void* kept, size_t kept_size, size_t size) {
  if (kept && kept_size == size && size <= g_state.soft_alloc_limit) return kept;
  Grb_Free(kept);
  if (size > g_state.soft_alloc_limit) return nullptr;
  return Grb_Alloc(size ? size : 1);
}

void Print_Line(const char* text) { std::puts(text); }

// Turns a position into a grid number, rounding to the nearest for positions on the axis: with
// length 10 the scale is 10000 and x = 2.5 becomes 25000. The negated comparisons also catch a
// NaN, which ends up at the upper limit. Halving the int limits leaves room for adding a
// tolerance, and the difference of two clamped numbers still fits an int.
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

namespace {

// Matches by address, so a copy of an interval's data is not found and gives null.
ClcBexa_Interval* Interval_Of(const ClcBexa_Interval_Data* data) {
  if (!data) return nullptr;
  for (ClcBexa_Interval* iv = g_state.first; iv; iv = iv->next)
    if (&iv->data == data) return iv;
  return nullptr;
}

}  // namespace

int Call_Init_Element(ClcBexa_Interval_Data* data) {
  return g_state.cb.init_element ? g_state.cb.init_element(data) : 1;
}

namespace {

ClcBexa_Interval* New_Interval() {
  return static_cast<ClcBexa_Interval*>(Alloc_Or_Abort(sizeof(ClcBexa_Interval)));
}

}  // namespace

ClcBexa_Load_Item* New_Load_Item() {
  return static_cast<ClcBexa_Load_Item*>(Alloc_Or_Abort(sizeof(ClcBexa_Load_Item)));
}

// The counter rises when a spring item is created, moved to another interval or released.
ClcBexa_Spring_Item* New_Spring_Item() {
  ++g_state.spring_lists;
  return static_cast<ClcBexa_Spring_Item*>(Alloc_Or_Abort(sizeof(ClcBexa_Spring_Item)));
}

namespace {

void Free_Load_Item(ClcBexa_Load_Item* item) {
  if (g_state.cb.release_load) g_state.cb.release_load(item);
  Grb_Free(item);
}

}  // namespace

void Copy_Name(char* out, const char* name) {
  std::snprintf(out, kClcBexa_Name_Size, "%s", name ? name : clcbexa_texts::kNoName);
}

ClcBexa_Status Default_Status() {
  ClcBexa_Status s{};
  s.flags = 0;
  // Rows count from 0, so -1 stands for no row.
  s.singular_row = -1;
  s.negative_row = -1;
  s.max_iterations = 100;
  Copy_Name(s.def_component, clcbexa_texts::kNoName);
  Copy_Name(s.force_component, clcbexa_texts::kNoName);
  return s;
}

// The insertion of ClcBexa_InsertPoint; *split tells whether a new interval
// was made.
ClcBexa_Interval* Insert_Point(double x, bool* split) {
  if (split) *split = false;
  if (!g_state.first) return nullptr;
  const int tol = g_state.grid_tolerance;
  const int c = Grid(x);
  // Left of the axis by more than the tolerance is refused; within it the point counts as the axis
  // start and the first interval is returned.
  if (c < -tol) return nullptr;
  if (c <= tol) return g_state.first;
  ClcBexa_Interval* b = g_state.first;
  while (b && b->end + tol < c) b = b->next;
  if (!b) return nullptr;
  // The point already exists as the end of b, so the interval starting there is returned without a
  // split. The end record has no successor and stands for itself.
  if (std::abs(b->end - c) <= tol) return b->next ? b->next : b;
  if (Is_End(b)) return nullptr;

  // Split b at x into b and e.
  const double len = b->data.xe - b->data.xa;
  // The fraction of b lying before x; s is the remainder. For an interval from 2 to 6 and x = 3, r
  // is 0.25 and s is 0.75. With zero length, r = 0 and s = 1 avoid the division and keep the start
  // values.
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
  // Both elements are initialised once their ends are final, but e is not linked into the axis
  // yet, so a lookup by e's data inside the callback finds nothing.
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
    // The value at the cut is interpolated and shared by both parts: a load from 4 to 8 with r =
    // 0.25 gets 0.75 * 4 + 0.25 * 8 = 5, so b carries 4 to 5 and e carries 5 to 8.
    if (item->kind == 1) {
      ClcBexa_Load_Item* part = New_Load_Item();
      *part = *item;
      part->interval = &e->data;
      // The struct copy duplicated this pointer; clearing it keeps the two items from sharing one
      // work block.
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
      // A moved spring does not pass through New_Spring_Item, so the change is counted here.
      ++g_state.spring_lists;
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

namespace {

// Each item is unlinked before its release callback runs, so the list never leads to an item being
// freed. The element goes last, and the interval record itself is left to the caller.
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
    ++g_state.spring_lists;
    iv->springs = item->next;
    if (g_state.cb.release_spring) g_state.cb.release_spring(item);
    Grb_Free(item);
  }
  if (g_state.cb.free_element) g_state.cb.free_element(&iv->data);
}

}  // namespace

void Free_Results() {
  g_state.axis.Free();
  g_state.supports.Free();
  g_state.spring_conds.Free();
}

// The problem is freed first because the assignment overwrites the pointers to it and the
// callbacks needed to release it.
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

namespace {

// A name set by the host wins over the built-in one; a component out of range or without either
// gets the no-name text.
const char* Name_Of(int component, bool force) {
  if (component < 0 || component >= kClcBexa_Components) return clcbexa_texts::kNoName;
  const char* name = force ? g_state.force_names[component] : g_state.displacement_names[component];
  if (!name) name = force ? clcbexa_texts::kForceNames[component] : clcbexa_texts::kDisplacementNames[component];
  return name ? name : clcbexa_texts::kNoName;
}

// Splits the equation number into a node and a place within it: with n = 3, equation 7 is place 1
// of node 2. The first interval whose beam entry reaches that node supplies the position. The
// outputs are preset, so on failure they hold -1 and the no-name text.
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

void Set_Soft_Alloc_Limit(size_t bytes) { g_state.soft_alloc_limit = bytes; }

}  // namespace clcbexa_internal

using namespace clcbexa_internal;

// ====================================================================== host settings

void ClcBexa_Set_Host_Axis_Values(int count) { g_state.host_axis_values = std::max(0, count); }

// The grid is derived from this length in ClcBexa_DefineProblem, so a new value has no effect on a
// grid already set up.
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
  // The axis is at least 0.001 and three tolerances long and spans 100000 grid steps. With length
  // 10 and tolerance 0.001 the step is 0.0001 and the grid tolerance is 10 steps.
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
  // Without a description n is 0, so the loop below never reads through the null pointer.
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

  // The end record has no length and carries flag -1. It gives the point at the end of the axis a
  // place for its own items and has the same grid end as the interval before it.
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

// Callbacks, names, tolerance, grid and status stay as they are; with n at 0, equation lookups
// report failure until a new problem is defined.
void ClcBexa_FreeProblem() {
  ClcBexa_FreeAxis();
  g_state.eq.Free();
  Free_Results();
  g_state.n = 0;
  g_state.registry_count = 0;
  g_state.extra_values = 0;
  g_state.current = nullptr;
}

// The head is cleared before the walk, so a callback asking for the axis meets an empty one and
// not a list half freed.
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

// Picks the interval starting at the point nearest to x, with ties going to the later one. For an
// interval between grid numbers 40 and 100, 80 is nearer to 100 and gives the next interval, while
// 50 gives this one. A position beyond the axis gives the end record.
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
    // Fetched before the call so that fn may release the item. A negative result stops with
    // failure, zero stops with success, and a positive one goes on.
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

// Only the pointers are stored, so the strings must outlive their use here. Passing null for a
// list brings its built-in names back.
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
