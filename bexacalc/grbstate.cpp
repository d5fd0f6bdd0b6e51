#include "bexacalc/grbstate.h"

#include <algorithm>
#include <cstring>

#include "bexacalc/grbinit.h"
#include "bexacalc/grbiter.h"
#include "bexacalc/grbload.h"
#include "platform/vukstate.h"

// One state record: the head the element routines work with, its load case
// and the doubles its pointers lead into.
struct Grb_State_Record {
  Grb_Iteration_State s;
  int load_case;
  long capacity;  // doubles behind the head

  double* values() { return reinterpret_cast<double*>(this + 1); }
};
static_assert(sizeof(Grb_State_Record) % alignof(double) == 0);

namespace {

// Scratch of the derivations: the end forces of one element and the end
// section states of one element (kept for its result points).
struct Scratch {
  double* forces = nullptr;
  size_t forces_size = 0;
  double* rows = nullptr;
  size_t rows_size = 0;
  const Grb_Element* rows_element = nullptr;
  unsigned rows_serial = 0;
  Grb_End_State_Rows end_states{};
  // The row table and row pointers of end_states, formed for one layout,
  // one number of columns and one block (the zero row filled then).
  int rows_generation = -1;
  int rows_columns = -1;
  const double* rows_block = nullptr;
  double* o[2 * kGrbEndStateValues] = {};
  unsigned serial = 0;  // last serial handed to an element
  unsigned solve = 1;   // the solve at hand (raised when a solve starts)

  void Reset() {
    Grb_Free(forces);
    Grb_Free(rows);
    *this = Scratch{};
  }
};
Scratch g_scratch;
const int kGrbstateRegistered = Register_State_Reset([] { g_scratch.Reset(); });
// Counts every solve; outside the scratch, so that a reset never hands a
// number out again (the kept end forces of an element name their solve).
unsigned g_solve_epoch = 0;

double* Grow(double* block, size_t* size, size_t wanted) {
  if (*size >= wanted) return block;
  Grb_Free(block);
  auto* grown = static_cast<double*>(Grb_Alloc(sizeof(double) * wanted));
  if (!grown) Grb_Abort_No_Memory();
  *size = wanted;
  return grown;
}

// Doubles of one record for n and the run flags.
long Record_Doubles(int n, int run_flags) {
  long d = 4L * n + kGrbEndStates + 2L * n + kGrbStateVectors * static_cast<long>(n);
  if (run_flags & (kGrbRunSecondOrder | kGrbRunNonlinear)) d += 4L * n;
  if (run_flags & kGrbRunSecondOrder) d += 6L * n * n + 8L * n * n;
  return d;
}

// Hands out the next record of the layout for load case k: flags 0, zero end
// values, load vector, previous values and end section states; the load
// terms are cleared when a load first marks them (Grb_Mark_State).
Grb_Iteration_State* New_Record(Grb_Element* e, int k) {
  Grb_State_Records* r = e->records;
  if (r->live >= r->allocated) {
    const int allocated = std::max(8, 2 * r->allocated);
    auto* list = static_cast<Grb_State_Record**>(Grb_Realloc(r->list, sizeof(void*) * allocated));
    if (!list) Grb_Abort_No_Memory();
    std::fill(list + r->allocated, list + allocated, nullptr);
    r->list = list;
    r->allocated = allocated;
  }
  // The map of the layout's load cases comes with its first record: an
  // element that no load case loads needs none in a linear solve.
  if (r->cases < e->state_count) {
    Grb_Free(r->record_of);
    r->record_of = static_cast<int*>(Grb_Calloc(static_cast<size_t>(e->state_count), sizeof(int)));
    if (!r->record_of) Grb_Abort_No_Memory();
    r->cases = e->state_count;
  }
  Grb_State_Record*& rec = r->list[r->live];
  if (!rec || rec->capacity < r->doubles) {
    Grb_Free(rec);
    rec = static_cast<Grb_State_Record*>(Grb_Alloc(sizeof(Grb_State_Record) + sizeof(double) * r->doubles));
    if (!rec) Grb_Abort_No_Memory();
    rec->capacity = r->doubles;
  }
  rec->load_case = k;
  r->record_of[k] = r->live++;

  const int n = Grb_Dimension();
  const bool iterating = (r->run_flags & (kGrbRunSecondOrder | kGrbRunNonlinear)) != 0;
  const bool second = (r->run_flags & kGrbRunSecondOrder) != 0;
  Grb_Iteration_State& s = rec->s;
  s = Grb_Iteration_State{};
  double* p = rec->values();
  auto take = [&p](long count) {
    double* q = p;
    p += count;
    return q;
  };
  s.u = take(2 * n);
  s.f = take(2 * n);
  s.r = take(2 * n);
  if (iterating) {
    s.u_prev = take(2 * n);
    s.f_prev = take(2 * n);
  }
  // The end section states feed the first pass's stiffness: zero as well.
  s.end_states = take(kGrbEndStates);
  std::fill(rec->values(), p, 0.0);
  for (auto& v : s.v) v = take(n);
  if (second) {
    for (auto& m : s.m) m = take(static_cast<long>(n) * n);
    s.td = take(4L * n * n);
    s.td_inv = take(4L * n * n);
  }
  return &s;
}

// The section values of an end, turned by the inclination.
Grb_Section_Values Grbstate_End_Section(ClcBexa_Interval_Data* data, const Grb_Element* e, double position) {
  Grb_Section_Values sv;
  Grb_Get_Section_Values(data, &sv, position, 1);
  if (e->flags & kGrbElemInclination) Grb_Turn_Section_Values(e, &sv);
  return sv;
}

// y = M' x for a 2n x 2n matrix, in place.
void Turn_Back(const double* m, double* x, int n2) {
  double tmp[kGrbMax2N];
  Mat_T_Vec_Square(m, n2, x, tmp, n2);
  Copy_Doubles(tmp, x, n2);
}

// ---------------------------------------------------------------- linear solve, every load case at once
//
// The load cases without a record are derived block by block, the load
// cases of a block side by side in every row, with the arithmetic of
// Grb_Derive_One for a load case without loads term by term (sums from 0.0
// in the same order), so that the values agree to the bit; the load cases
// with a record are then derived one by one and written over their columns.

struct Element_Terms {
  int n = 0, n2 = 0, flags = 0;
  double L = 0.0, G = 0.0;
  const double* K = nullptr;
  const double* ks = nullptr;  // springs: 2n x 2n, start and end n x n
  const double* m0 = nullptr;
  const double* m1 = nullptr;
  int pu = -1, pv = -1, pw = -1, pt = -1, py = -1, pz = -1, pq = -1;
  int carried[7] = {};  // components carried, in order
  int position[7] = {};
  int carried_count = 0;
  double it[2] = {};    // torsion constant of the start and end sections
};

// The part of the terms that depends on the layout alone, formed once per
// layout.
const Element_Terms& Layout_Terms() {
  static Element_Terms cache;
  static int generation = -1;
  const int now = Grb_Layout_Generation();
  if (generation == now) return cache;
  Element_Terms t;
  const Grb_Layout* l = Grb_Get_Layout();
  t.n = l->n;
  t.n2 = 2 * l->n;
  t.flags = l->flags;
  auto pos = [l](int c) {
    const int p = l->component_index[c];
    return (p >= 0 && p < l->n) ? p : -1;
  };
  t.pu = pos(0), t.pv = pos(1), t.pw = pos(2), t.pt = pos(3), t.py = pos(4), t.pz = pos(5), t.pq = pos(6);
  for (int c = 0; c < 7; ++c)
    if (pos(c) >= 0) {
      t.carried[t.carried_count] = c;
      t.position[t.carried_count++] = pos(c);
    }
  cache = t;
  generation = now;
  return cache;
}

Element_Terms Terms_Of(ClcBexa_Interval_Data* data, const Grb_Element* e) {
  Element_Terms t = Layout_Terms();
  t.L = e->element_length;
  t.G = e->G;
  t.K = e->stiffness;
  if (Grb_Bedding_Sums(e)) {
    t.ks = e->springs->k;
    t.m0 = e->springs->m[0];
    t.m1 = e->springs->m[1];
  }
  if (t.flags & kGrbWarping) {
    t.it[0] = Grbstate_End_Section(data, e, 0.0).it;
    t.it[1] = Grbstate_End_Section(data, e, 1.0).it;
  }
  return t;
}

// Rows of the node values: row i starts at u[i] (load case 0).
struct Block_Rows {
  const double* u[kGrbMax2N];
};

using grbstate_internal::Load;
using grbstate_internal::Pair;
using grbstate_internal::Pair_Matrix;
using grbstate_internal::Pair_Product;
using grbstate_internal::Store;

// End forces and, when `o` is given, the end section state entries of
// `count` load cases (node values `in`), two at a time: the arithmetic of
// Grb_Derive_One for a load case without a record. f rows (2n) when given;
// entry i of end `end` into the row o[end * 28 + i] (only the entries
// carried are written). Rows hold an even number of columns.
// Matrix<K> is Pair_Matrix<K> or, for a single pair of load cases,
// Pair_View<K>.
// P: the entries of the matrices read (grbstate_internal::Full_Pattern or,
// for an element that fits it, Pile_Pattern).
template <int N, template <int> class Matrix, class P = grbstate_internal::Full_Pattern>
void Block_Derive(const Element_Terms& t, const Block_Rows& in, int count, double* const* f_out,
                  double* const* o) {
  using grbstate_internal::Pattern_Product;
  constexpr int N2 = 2 * N;
  const double L = t.L;
  const double minus_L = -L;
  const Matrix<N2> K(t.K, N2, false);
  const bool springs = t.ks != nullptr;
  Matrix<N2> ks;
  Matrix<N> m0, m1;
  if (springs) {
    ks.Set(t.ks, N2, true);
    m0.Set(t.m0, N, true);
    m1.Set(t.m1, N, true);
  }
  // The pile's layout as constants: components and positions 0..5 alike,
  // no warping.
  constexpr bool kPile = !P::kFull;
  const int flags = kPile ? kGrbAxial | kGrbPlane1 | kGrbPlane2 | kGrbStVenant : t.flags;
  const int pu = kPile ? 0 : t.pu, pv = kPile ? 1 : t.pv, pw = kPile ? 2 : t.pw;
  const int pt = kPile ? 3 : t.pt, py = kPile ? 4 : t.py, pz = kPile ? 5 : t.pz;
  const int carried_count = kPile ? 6 : t.carried_count;
  const double* rows[N2];
  for (int j = 0; j < N2; ++j) rows[j] = in.u[j];
  for (int k = 0; k < count; k += 2) {
    Pair u[N2], f[N2], q[2][N], w[N2];
    // The rows may be the solver's, of exactly `count` columns: an odd last
    // load case is read alone.
    if (k + 1 < count)
      for (int j = 0; j < N2; ++j) u[j] = Load(rows[j] + k);
    else
      for (int j = 0; j < N2; ++j) u[j] = Pair{rows[j][k], 0.0};
    Pattern_Product<P, N2>(K, u, f);
    for (int i = 0; i < N; ++i) q[0][i] = q[1][i] = Pair{0.0, 0.0};
    if (springs) {
      Pattern_Product<P, N2>(ks, u, w);
      for (int i = 0; i < N2; ++i) f[i] += w[i];
      Pattern_Product<P, N>(m0, u, w);
      for (int i = 0; i < N; ++i) q[0][i] -= w[i];
      Pattern_Product<P, N>(m1, u + N, w);
      for (int i = 0; i < N; ++i) q[1][i] -= w[i];
    }
    if (f_out)
      for (int i = 0; i < N2; ++i) Store(f_out[i] + k, f[i]);
    if (!o) continue;
    for (int end = 0; end < 2; ++end) {
      const Pair* ue = u + end * N;
      const Pair* fe = f + end * N;
      const Pair* qe = q[end];
      const double sign = end ? 1.0 : -1.0;
      double* const* oe = o + end * kGrbEndStateValues;
      Pair g2[7];
      // Group 1: displacements, rotations as slopes per unit of the element.
      if (flags & kGrbAxial) Store(oe[0] + k, ue[pu]);
      if (flags & kGrbPlane2) {
        Store(oe[1] + k, ue[pv]);
        Store(oe[5] + k, L * ue[pz]);
      }
      if (flags & kGrbPlane1) {
        Store(oe[2] + k, ue[pw]);
        Store(oe[4] + k, minus_L * ue[py]);
      }
      if (flags & (kGrbStVenant | kGrbWarping)) Store(oe[3] + k, ue[pt]);
      if (flags & kGrbWarping) Store(oe[6] + k, minus_L * ue[t.pq]);
      // Group 2: section forces.
      for (int i = 0; i < carried_count; ++i) {
        const int c = kPile ? i : t.carried[i];
        g2[c] = sign * fe[kPile ? i : t.position[i]];
        Store(oe[7 + c] + k, g2[c]);
      }
      // Group 4: slopes of the section forces (linear theory, no strains).
      if (flags & kGrbAxial) Store(oe[21] + k, -qe[pu] * L);
      if (flags & kGrbPlane2) {
        Store(oe[22] + k, -qe[pv] * L);
        Store(oe[26] + k, -(g2[1] + qe[pz]) * L);
      }
      if (flags & kGrbPlane1) {
        Store(oe[23] + k, -qe[pw] * L);
        Store(oe[25] + k, (g2[2] - qe[py]) * L);
      }
      if (flags & (kGrbStVenant | kGrbWarping)) Store(oe[24] + k, -qe[pt] * L);
      if (flags & kGrbWarping) {
        const double T = t.G * t.it[end];
        Store(oe[27] + k, (g2[3] - qe[t.pq] + T * ue[t.pq]) * L);
      }
    }
  }
}

// Whether the element's matrices fit the pile's pattern (its layout being
// the pile's).
bool Pile_Terms(const Element_Terms& t) {
  using grbstate_internal::Fits_Pile_Pattern;
  if (t.n != 6 || !Grb_Fixed_Paths() || !grbstate_internal::Pile_Layout(Grb_Get_Layout())) return false;
  if (!Fits_Pile_Pattern(t.K, 12)) return false;
  return !t.ks || (Fits_Pile_Pattern(t.ks, 12) && Fits_Pile_Pattern(t.m0, 6) && Fits_Pile_Pattern(t.m1, 6));
}

template <template <int> class Matrix>
void Block_Derive_Of(const Element_Terms& t, const Block_Rows& in, int count, double* const* f_out,
                     double* const* o) {
  if (Pile_Terms(t)) {
    Block_Derive<6, Matrix, grbstate_internal::Pile_Pattern>(t, in, count, f_out, o);
    return;
  }
  switch (t.n) {
    case 1: Block_Derive<1, Matrix>(t, in, count, f_out, o); break;
    case 2: Block_Derive<2, Matrix>(t, in, count, f_out, o); break;
    case 3: Block_Derive<3, Matrix>(t, in, count, f_out, o); break;
    case 4: Block_Derive<4, Matrix>(t, in, count, f_out, o); break;
    case 5: Block_Derive<5, Matrix>(t, in, count, f_out, o); break;
    case 6: Block_Derive<6, Matrix>(t, in, count, f_out, o); break;
    case 7: Block_Derive<7, Matrix>(t, in, count, f_out, o); break;
    default: break;
  }
}

void Block_Derive_Any(const Element_Terms& t, const Block_Rows& in, int count, double* const* f_out,
                      double* const* o) {
  if (count <= 2)
    Block_Derive_Of<grbstate_internal::Pair_View>(t, in, count, f_out, o);
  else
    Block_Derive_Of<Pair_Matrix>(t, in, count, f_out, o);
}

// u := T' u on the 2n rows of node values, two load cases at a time.
template <int N2>
void Block_Turn_Back(const double* T, double* const* rows, int count) {
  const Pair_Matrix<N2> a(T, N2, true);
  for (int k = 0; k < count; k += 2) {
    Pair u[N2], y[N2];
    for (int j = 0; j < N2; ++j) u[j] = Load(rows[j] + k);
    Pair_Product<N2>(a, u, y);
    for (int i = 0; i < N2; ++i) Store(rows[i] + k, y[i]);
  }
}

void Block_Turn_Back_Any(int n2, const double* T, double* const* rows, int count) {
  switch (n2) {
    case 2: Block_Turn_Back<2>(T, rows, count); break;
    case 4: Block_Turn_Back<4>(T, rows, count); break;
    case 6: Block_Turn_Back<6>(T, rows, count); break;
    case 8: Block_Turn_Back<8>(T, rows, count); break;
    case 10: Block_Turn_Back<10>(T, rows, count); break;
    case 12: Block_Turn_Back<12>(T, rows, count); break;
    case 14: Block_Turn_Back<14>(T, rows, count); break;
    default: break;
  }
}

// Whether every load case of the element's states has a record: the
// derivation from its record then gives every column, and the block
// derivation of the load cases without one has nothing to do.
bool Every_Case_Recorded(const Grb_Element* e) {
  return e->state_count > 0 && grbstate_internal::Record_Count(e) >= e->state_count;
}

// Whether the element's node rows belong to the solve at hand.
bool Node_Rows_Valid(const Grb_Element* e) { return e->node_solve != 0 && e->node_solve == g_scratch.solve; }

// Rows of the node values; `zeros` (a row of zeros as long as a row) when
// the solve at hand has handed none over.
Block_Rows Rows_Of(const Grb_Element* e, const double* zeros) {
  Block_Rows r{};
  const int n2 = 2 * Grb_Dimension();
  const bool valid = Node_Rows_Valid(e);
  for (int i = 0; i < n2; ++i) r.u[i] = valid ? e->node_rows[i] : zeros;
  return r;
}

}  // namespace

// ---------------------------------------------------------------- records

void Grb_Layout_States(Grb_Element* e, int c, int run_flags) {
  (void)kGrbstateRegistered;
  if (c <= 0) {
    e->state_count = 0;
    return;
  }
  const int n = Grb_Dimension();
  e->node_solve = 0;
  e->serial = ++g_scratch.serial;
  if (!e->records) {
    e->own_records = Grb_State_Records{};
    e->records = &e->own_records;
  }
  Grb_State_Records* r = e->records;
  r->live = 0;
  r->doubles = Record_Doubles(n, run_flags);
  r->run_flags = run_flags;
  e->compact = (run_flags & (kGrbRunSecondOrder | kGrbRunNonlinear)) == 0;
  e->state_count = c;
  if (!e->compact)
    for (int k = 0; k < c; ++k) New_Record(e, k);
}

void Grb_Free_States(Grb_Element* e) {
  if (!e) return;
  if (Grb_State_Records* r = e->records) {
    for (int i = 0; i < r->allocated; ++i) Grb_Free(r->list[i]);
    Grb_Free(r->list);
    Grb_Free(r->record_of);
    *r = Grb_State_Records{};
  }
  Grb_Free(e->node_values);
  if (g_scratch.rows_element == e) g_scratch.rows_element = nullptr;
  e->records = nullptr;
  e->node_values = nullptr;
  e->node_values_size = 0;
  e->node_solve = 0;
  e->state_count = e->state_capacity = 0;
}

Grb_Iteration_State* Grb_Find_State(const Grb_Element* e, int k) {
  if (!e || !e->records || k < 0 || k >= e->state_count) return nullptr;
  const Grb_State_Records* r = e->records;
  // No live record (an unloaded element of a linear solve): the index
  // table need not be read.
  if (r->live <= 0) return nullptr;
  const int i = r->record_of[k];
  if (i < 0 || i >= r->live || r->list[i]->load_case != k) return nullptr;
  return &r->list[i]->s;
}

Grb_Iteration_State* Grb_Element_State(Grb_Element* e, int k) {
  if (!e || !e->records || k < 0 || k >= e->state_count) return nullptr;
  if (Grb_Iteration_State* s = Grb_Find_State(e, k)) return s;
  return New_Record(e, k);
}

namespace grbstate_internal {
bool Pile_Layout(const Grb_Layout* l) {
  constexpr int kGroups = kGrbAxial | kGrbPlane1 | kGrbPlane2 | kGrbStVenant | kGrbWarping;
  if (!l || l->n != 6 || (l->flags & kGroups) != (kGrbAxial | kGrbPlane1 | kGrbPlane2 | kGrbStVenant)) return false;
  for (int p = 0; p < 6; ++p)
    if (l->position[p] != p) return false;
  return true;
}

bool Fits_Pile_Pattern(const double* a, int n) {
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      if (!Pile_Pattern::Take(i, j) && a[i * n + j] != 0.0) return false;
  return true;
}

int Record_Count(const Grb_Element* e) { return e && e->records ? e->records->live : 0; }
int Record_Case(const Grb_Element* e, int i) { return e->records->list[i]->load_case; }
Grb_Iteration_State* Record_At(const Grb_Element* e, int i) { return &e->records->list[i]->s; }
}  // namespace grbstate_internal

// ---------------------------------------------------------------- node values

void Grb_Begin_Solve() {
  ++g_scratch.solve;
  ++g_solve_epoch;
}

unsigned Grb_Solve_Number() { return g_solve_epoch; }

int Grb_Store_Node_Values(Grb_Element* e, int count, const double* p, const double* q, int stride) {
  if (!e || !e->records || count != e->state_count || count <= 0) return 0;
  const int n = Grb_Dimension();
  const int n2 = 2 * n;
  if (!(e->flags & kGrbElemTransform)) {
    // The solver's rows serve as they are.
    const double** out = e->node_rows;
    for (int k = 0; k < n; ++k) {
      out[k] = p + static_cast<long>(k) * stride;
      out[n + k] = q + static_cast<long>(k) * stride;
    }
  } else {
    // Turned by T': the element's own rows, an even number of columns.
    const int columns = Grb_Case_Columns(count);
    if (e->state_capacity < columns || e->node_values_size < 2L * n * columns) {
      Grb_Free(e->node_values);
      e->state_capacity = std::max(columns, e->state_capacity);
      const long size = 2L * n * e->state_capacity;
      e->node_values = static_cast<double*>(Grb_Alloc(sizeof(double) * static_cast<size_t>(size)));
      if (!e->node_values) Grb_Abort_No_Memory();
      e->node_values_size = size;
    }
    const long cap = e->state_capacity;
    double* rows[kGrbMax2N];
    for (int k = 0; k < n2; ++k) {
      rows[k] = e->node_values + k * cap;
      std::copy_n((k < n ? p : q) + static_cast<long>(k % n) * stride, count, rows[k]);
      std::fill(rows[k] + count, rows[k] + columns, 0.0);
      e->node_rows[k] = rows[k];
    }
    Block_Turn_Back_Any(n2, e->T, rows, count);
  }
  e->node_solve = g_scratch.solve;
  e->serial = ++g_scratch.serial;
  return 1;
}

bool Grb_Node_Values_Current(const Grb_Element* e) { return e && Node_Rows_Valid(e); }

void Grb_Node_Values_Of(const Grb_Element* e, int c, double* out) {
  const int n2 = 2 * Grb_Dimension();
  const bool valid = Node_Rows_Valid(e);
  for (int i = 0; i < n2; ++i) out[i] = valid ? e->node_rows[i][c] : 0.0;
}

// ---------------------------------------------------------------- one load case

void Grb_Derive_One(ClcBexa_Interval_Data* data, Grb_Element* e, Grb_Iteration_State* s,
                    const double* u0, bool deformed, double* u_out, double* f_out, double* end_states) {
  const int n = Grb_Dimension();
  const int n2 = 2 * n;
  const Grb_Run& run = Grb_Run_Values();
  const bool second = (run.flags & kGrbRunSecondOrder) != 0;
  const bool nonlinear = (run.flags & kGrbRunNonlinear) != 0;
  const bool springs = Grb_Bedding_Sums(e) != nullptr;
  const uint32_t flags = s ? s->flags : 0;
  double u[kGrbMax2N], uh[kGrbMax2N], f[kGrbMax2N], w[kGrbMax2N];
  std::copy_n(u0, n2, u);
  if (deformed) Turn_Back(s->td, u, n2);
  std::copy_n(u, n2, uh);
  if (flags & kGrbStateImposed) {
    for (int k = 0; k < n; ++k) {
      u[k] += s->v[kGrbImposedStart][k];
      u[n + k] += s->v[kGrbImposedEnd][k];
    }
  }
  Mat_Vec_Square(e->stiffness, n2, u, f, n2);
  if (s)
    for (int k = 0; k < n2; ++k) f[k] -= s->r[k];
  if (nonlinear)
    for (int k = 0; k < n2; ++k) f[k] += e->internal[k];
  double qs[kGrbMaxN] = {}, qe[kGrbMaxN] = {};
  if (flags & kGrbStateDist) {
    std::copy_n(s->v[kGrbDistStart], n, qs);
    std::copy_n(s->v[kGrbDistEnd], n, qe);
  }
  if (second && (flags & kGrbStateDist) && s->m[0]) {
    Mat_T_Vec_Square(s->m[0], n, u, w, n);
    Sub_Doubles(w, qs, n);
    Mat_T_Vec_Square(s->m[1], n, u + n, w, n);
    Sub_Doubles(w, qe, n);
  }
  if (springs) {
    Mat_T_Vec_Square(e->springs->k, n2, uh, w, n2);
    Add_Doubles(w, f, n2);
    Mat_T_Vec_Square(e->springs->m[0], n, uh, w, n);
    Sub_Doubles(w, qs, n);
    Mat_T_Vec_Square(e->springs->m[1], n, uh + n, w, n);
    Sub_Doubles(w, qe, n);
  }
  std::copy_n(u, n2, u_out);
  std::copy_n(f, n2, f_out);
  if (flags & kGrbStatePredef) Grb_Predeformation_Vector(s, w, e->element_length);
  static const double kNone[kGrbMaxN] = {};
  const bool temp = (flags & kGrbStateTemp) != 0;
  Grb_End_Section_State(data, u, 0.0, -1.0, f, &end_states[2 * kGrbEndStateValues], qs,
                        temp ? s->v[kGrbTempStart] : kNone, run.flags, end_states);
  Grb_End_Section_State(data, u + n, 1.0, 1.0, f + n, &end_states[2 * kGrbEndStateValues + 1], qe,
                        temp ? s->v[kGrbTempEnd] : kNone, run.flags, end_states + kGrbEndStateValues);
}

// ---------------------------------------------------------------- every load case of a linear solve

double* Grb_Derive_Forces(ClcBexa_Interval_Data* data, Grb_Element* e, int count, int* rows_stride) {
  const int n2 = 2 * Grb_Dimension();
  const int columns = Grb_Case_Columns(count);
  g_scratch.forces = Grow(g_scratch.forces, &g_scratch.forces_size, static_cast<size_t>(n2 + 1) * columns);
  double* rows = g_scratch.forces;
  double* zeros = rows + static_cast<long>(n2) * columns;
  std::fill(zeros, zeros + columns, 0.0);
  double* f[kGrbMax2N];
  for (int i = 0; i < n2; ++i) f[i] = rows + static_cast<long>(i) * columns;
  if (Every_Case_Recorded(e)) {
    // Each load case's record derives its column below; the column past an
    // odd count (columns are even) gets zeros, as from the block derivation.
    if (count < columns)
      for (int i = 0; i < n2; ++i) f[i][count] = 0.0;
  } else if (count == e->state_count && columns == 2 && e->pair_serial == e->serial && e->pair_serial != 0 &&
             e->pair_solve == g_solve_epoch) {
    // Derived already with the end section states of these node values.
    for (int i = 0; i < n2; ++i) {
      f[i][0] = e->pair_forces[2 * i];
      f[i][1] = e->pair_forces[2 * i + 1];
    }
  } else {
    Block_Derive_Any(Terms_Of(data, e), Rows_Of(e, zeros), count, f, nullptr);
  }
  double u0[kGrbMax2N], u[kGrbMax2N], g[kGrbMax2N], es[kGrbEndStates];
  Grb_For_Each_Record(e, [&](int k, Grb_Iteration_State* s) {
    if (k >= count) return;
    Grb_Node_Values_Of(e, k, u0);
    Grb_Derive_One(data, e, s, u0, false, u, g, es);
    for (int i = 0; i < n2; ++i) rows[static_cast<long>(i) * columns + k] = g[i];
  });
  *rows_stride = columns;
  return rows;
}

const Grb_End_State_Rows* Grb_Derived_End_States(ClcBexa_Interval_Data* data, Grb_Element* e) {
  Scratch& sc = g_scratch;
  Grb_End_State_Rows& out = sc.end_states;
  if (sc.rows_element == e && sc.rows_serial == e->serial) return &out;
  const Element_Terms t = Terms_Of(data, e);
  const int count = e->state_count;
  const int columns = Grb_Case_Columns(count);
  const int n = t.n;
  // Rows: for both ends the groups 1, 2 and 4 of the carried components,
  // then a row of zeros; group 3 repeats group 1.
  const int zero_row = 6 * n;
  sc.rows = Grow(sc.rows, &sc.rows_size, static_cast<size_t>(zero_row + 1) * columns);
  double* zeros = sc.rows + static_cast<long>(zero_row) * columns;
  const int generation = Grb_Layout_Generation();
  if (sc.rows_generation != generation || sc.rows_columns != columns || sc.rows_block != sc.rows) {
    out.rows = sc.rows;
    out.stride = columns;
    out.zero_row = zero_row;
    for (int& r : out.row_of) r = zero_row;
    int next = 0;
    for (int end = 0; end < 2; ++end)
      for (int i = 0; i < t.carried_count; ++i) {
        const int c = t.carried[i];
        const int base = end * kGrbEndStateValues;
        out.row_of[base + c] = out.row_of[base + 14 + c] = next++;
        out.row_of[base + 7 + c] = next++;
        out.row_of[base + 21 + c] = next++;
      }
    // Nothing writes the zero row after this.
    std::fill(zeros, zeros + columns, 0.0);
    for (int i = 0; i < 2 * kGrbEndStateValues; ++i)
      sc.o[i] = out.row_of[i] == zero_row ? nullptr : sc.rows + static_cast<long>(out.row_of[i]) * columns;
    sc.rows_generation = generation;
    sc.rows_columns = columns;
    sc.rows_block = sc.rows;
  }
  double* const* o = sc.o;
  if (Every_Case_Recorded(e)) {
    // Each load case's record derives its column below (a collective whose
    // loads reach every element); the column past an odd count gets zeros.
    if (count < columns)
      for (int i = 0; i < 2 * kGrbEndStateValues; ++i)
        if (o[i]) o[i][count] = 0.0;
  } else if (columns == 2) {
    // One pair of load cases: the end forces come along for the end forces
    // pass.
    double* f[kGrbMax2N];
    for (int i = 0; i < t.n2; ++i) f[i] = e->pair_forces + 2 * i;
    Block_Derive_Any(t, Rows_Of(e, zeros), count, f, o);
    e->pair_serial = e->serial;
    e->pair_solve = g_solve_epoch;
  } else {
    Block_Derive_Any(t, Rows_Of(e, zeros), count, nullptr, o);
  }
  double u0[kGrbMax2N], u[kGrbMax2N], g[kGrbMax2N], es[kGrbEndStates];
  Grb_For_Each_Record(e, [&](int k, Grb_Iteration_State* s) {
    Grb_Node_Values_Of(e, k, u0);
    Grb_Derive_One(data, e, s, u0, false, u, g, es);
    for (int i = 0; i < 2 * kGrbEndStateValues; ++i)
      if (out.row_of[i] != zero_row) sc.rows[static_cast<long>(out.row_of[i]) * columns + k] = es[i];
  });
  sc.rows_element = e;
  sc.rows_serial = e->serial;
  return &out;
}
