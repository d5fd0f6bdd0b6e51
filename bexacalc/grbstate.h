// The per-load-case states of the beam elements: where they are kept and
// what is derived from them.
//
// Every element keeps, for every load case of the system, the node values
// of its two ends from the last solution, turned to the element ends: 2n
// rows, the load cases of a row side by side, so that every pass over the
// load cases reads memory in order. Where nothing turns them these are the
// solver's rows of the solution themselves, which the solver leaves in
// place until its next solve. A full state record
// (Grb_Iteration_State, grbelem.h) exists only where one is needed: for the
// load cases that put loads on the element, and for every load case while a
// solve iterates (second-order theory, physically nonlinear), when the
// records also keep end displacements, end forces, end section states and
// the previous values between the passes. In a linear solve the end forces
// and end section states of the load cases are derived from the node values
// when the solver asks for end forces and results, so that a solve writes
// nothing per load case and element but the node values.
//
//   Grb_Layout_States        the states of a solve, laid out in its first pass
//   Grb_Free_States          frees them with the element
//   Grb_Element_State, Grb_Find_State   the record of a load case
//   Grb_Store_Node_Values    the node values of every load case after a solution
//   Grb_Derive_One           end displacements, forces and section states of one
//   Grb_Derive_Forces        end forces of the load cases of a linear solve
//   Grb_Derived_End_States   their end section states (kept for the element's
//                            result points)
//   Grb_For_Each_Record      the load cases that have records
#pragma once

#include <utility>

#include "bexacalc/grbelem.h"

struct ClcBexa_Interval_Data;

// Load cases are derived two at a time, side by side; every row of node
// values and derived values holds an even number of columns (a zero past an
// odd last load case).
inline int Grb_Case_Columns(int cases) { return (cases + 1) / 2 * 2; }

// Lays out c states for the run flags: node values for c load cases (the
// block grows, never shrinks) and, while iterating, a cleared record for
// every load case; otherwise records come when a load asks for one. c <= 0
// leaves the element without states. Out of memory ends the process.
void Grb_Layout_States(Grb_Element* element, int c, int run_flags);
// Frees the node values and the records.
void Grb_Free_States(Grb_Element* element);

// The record of load case k, made (cleared) when the case has none yet;
// null outside the element's states.
Grb_Iteration_State* Grb_Element_State(Grb_Element* element, int k);
// The record of load case k, null when it has none.
Grb_Iteration_State* Grb_Find_State(const Grb_Element* element, int k);
// Calls fn(k, record) for every load case that has a record.
template <typename F>
void Grb_For_Each_Record(const Grb_Element* element, F&& fn);

// A solve starts: node values handed over before it no longer count.
void Grb_Begin_Solve();
// The number of the solve at hand (raised by Grb_Begin_Solve).
unsigned Grb_Solve_Number();
// The node values of `count` load cases (component k of case c at
// start[c + k * stride] and end[...]) turned to the element ends by
// transpose(T); where nothing turns them the element reads the solver's
// rows themselves, which stay in place and unchanged until the next solve
// starts. 1, 0 when count is not the number of states.
int Grb_Store_Node_Values(Grb_Element* element, int count, const double* start, const double* end,
                          int stride);
// Whether the element's node values were handed over in the solve at hand.
bool Grb_Node_Values_Current(const Grb_Element* element);
// The turned node values of load case c (2n); zero when the solve at hand
// has handed none over.
void Grb_Node_Values_Of(const Grb_Element* element, int c, double* out);

// One load case from its turned node values u0 (2n) and its record (null for
// a load case without one): end displacements u (with imposed values), end
// forces f (2n) and the two end section states with their two extra values
// (2 * 28 + 2). Under second-order theory with a deformed position the node
// values are turned by it first (deformed: the record's transforms are
// current). The arithmetic of every solve.
void Grb_Derive_One(ClcBexa_Interval_Data* data, Grb_Element* element, Grb_Iteration_State* record,
                    const double* u0, bool deformed, double* u, double* f, double* end_states);

// End forces (2n rows of `rows_stride`, load case c at column c) of the
// first `count` load cases of a linear solve, derived from the node values.
// The rows hold an even number of columns and point into memory of the
// state module, valid until the next call.
double* Grb_Derive_Forces(ClcBexa_Interval_Data* data, Grb_Element* element, int count,
                          int* rows_stride);

// The end section states of every load case of a linear solve: entry i
// (0..55) is the row at rows + row_of[i] * stride, load case c at column c,
// an even number of columns. Entries of groups the engine does not carry
// read a row of zeros. Kept until the node values change or another element
// asks.
struct Grb_End_State_Rows {
  const double* rows;
  int stride;          // doubles between two rows
  int row_of[2 * kGrbEndStateValues];
  int zero_row;        // the row of zeros
};
const Grb_End_State_Rows* Grb_Derived_End_States(ClcBexa_Interval_Data* data, Grb_Element* element);

namespace grbstate_internal {
// Records of load cases in use and their load-case numbers.
int Record_Count(const Grb_Element* element);
int Record_Case(const Grb_Element* element, int i);
Grb_Iteration_State* Record_At(const Grb_Element* element, int i);

// Two load cases side by side; every operation acts on both lanes alike, so
// each lane gets the value the same scalar expression gives.
typedef double Pair __attribute__((vector_size(2 * sizeof(double))));
inline Pair Load(const double* p) {
  Pair v;
  __builtin_memcpy(&v, p, sizeof v);
  return v;
}
inline void Store(double* p, Pair v) { __builtin_memcpy(p, &v, sizeof v); }

// An N x N matrix with every entry in both lanes, row i column j at
// [i * N + j]; transposed when asked.
template <int N>
struct Pair_Matrix {
  Pair m[N * N];
  Pair_Matrix() = default;
  Pair_Matrix(const double* a, int stride, bool transposed) { Set(a, stride, transposed); }
  void Set(const double* a, int stride, bool transposed) {
    for (int i = 0; i < N; ++i)
      for (int j = 0; j < N; ++j) {
        const double x = transposed ? a[j * stride + i] : a[i * stride + j];
        m[i * N + j] = Pair{x, x};
      }
  }
};

// The same matrix read in place, each entry put in both lanes where it is
// used: cheaper than a Pair_Matrix for a single pair of load cases.
template <int N>
struct Pair_View {
  const double* a = nullptr;
  int stride = 0;
  bool transposed = false;
  Pair_View() = default;
  Pair_View(const double* p, int s, bool t) { Set(p, s, t); }
  void Set(const double* p, int s, bool t) {
    a = p;
    stride = s;
    transposed = t;
  }
  double At(int i, int j) const { return transposed ? a[j * stride + i] : a[i * stride + j]; }
};

// y = M x with x_j taken as x[j % X] (X = N: x itself; X = N / 2: x twice):
// each sum from 0.0 and in the order of j, as Mat_Vec and Mat_T_Vec form it.
template <int N, int X = N>
inline void Pair_Product(const Pair_Matrix<N>& a, const Pair* x, Pair* y) {
  for (int i = 0; i < N; ++i) {
    Pair acc = {0.0, 0.0};
    for (int j = 0; j < N; ++j) acc += a.m[i * N + j] * x[j % X];
    y[i] = acc;
  }
}
template <int N, int X = N>
inline void Pair_Product(const Pair_View<N>& a, const Pair* x, Pair* y) {
  for (int i = 0; i < N; ++i) {
    Pair acc = {0.0, 0.0};
    for (int j = 0; j < N; ++j) {
      const double v = a.At(i, j);
      acc += Pair{v, v} * x[j % X];
    }
    y[i] = acc;
  }
}

// The entry (i, j) of a matrix in both lanes.
template <int N>
inline Pair Entry(const Pair_Matrix<N>& a, int i, int j) {
  return a.m[i * N + j];
}
template <int N>
inline Pair Entry(const Pair_View<N>& a, int i, int j) {
  const double v = a.At(i, j);
  return Pair{v, v};
}

// Which entries of an element's matrices a derivation reads. Every entry.
struct Full_Pattern {
  static constexpr bool kFull = true;
  static constexpr bool Take(int, int) { return true; }
};
// The pile's layout: axial, both planes of bending and St. Venant torsion,
// six components in the order u, v, w, phi_x, phi_y, phi_z. Its element
// stiffness and beddings couple only the components of one group (u; v
// with phi_z; w with phi_y; phi_x) at either end, which leaves 40 of the
// 144 entries of a 12 x 12 matrix and 10 of the 36 of a 6 x 6 one. An
// entry left out is zero, and a zero product (of a finite value) added to a
// sum started at 0.0 leaves it the same to the bit, so the sums come out as
// the full ones.
struct Pile_Pattern {
  static constexpr bool kFull = false;
  static constexpr int kGroup[6] = {0, 1, 2, 3, 2, 1};
  static constexpr bool Take(int i, int j) { return kGroup[i % 6] == kGroup[j % 6]; }
};
// Whether the run's layout is the pile's (positions in component order).
bool Pile_Layout(const Grb_Layout* l);
// Whether the N x N matrix a (row stride N, either way round) is zero
// outside the pile's pattern.
bool Fits_Pile_Pattern(const double* a, int n);

// y = M x as Pair_Product, taking the entries of pattern P alone.
template <class P, int N, int X, int I, class M, int... J>
inline Pair Pattern_Row(const M& a, const Pair* x, std::integer_sequence<int, J...>) {
  Pair acc = {0.0, 0.0};
  ((P::Take(I, J) ? (void)(acc += Entry<N>(a, I, J) * x[J % X]) : (void)0), ...);
  return acc;
}
template <class P, int N, int X, class M, int... I>
inline void Pattern_Rows(const M& a, const Pair* x, Pair* y, std::integer_sequence<int, I...>) {
  ((y[I] = Pattern_Row<P, N, X, I>(a, x, std::make_integer_sequence<int, N>())), ...);
}
template <class P, int N, int X = N, class M>
inline void Pattern_Product(const M& a, const Pair* x, Pair* y) {
  if constexpr (P::kFull)
    Pair_Product<N, X>(a, x, y);
  else
    Pattern_Rows<P, N, X>(a, x, y, std::make_integer_sequence<int, N>());
}
}  // namespace grbstate_internal

template <typename F>
void Grb_For_Each_Record(const Grb_Element* element, F&& fn) {
  const int count = grbstate_internal::Record_Count(element);
  for (int i = 0; i < count; ++i)
    fn(grbstate_internal::Record_Case(element, i), grbstate_internal::Record_At(element, i));
}
