// The solver's banded equation system: its memory, the assembly of element,
// spring and bedding matrices, and the elimination of all right-hand sides.
#include "bexacalc/clcbexa_internal.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "bexacalc/clcbexa_texts.h"
#include "bexacalc/grbcalc.h"
#include "bexacalc/grbcallback.h"
#include "bexacalc/grbinit.h"
#include "bexacalc/grbiter.h"
#include "bexacalc/grbload.h"
#include "bexacalc/grbspring.h"
#include "bexacalc/grbstiff.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"

namespace clcbexa_internal {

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

}  // namespace

// Equation memory for m right-hand sides; false (with the message) when the
// block cannot be had.
bool Make_Equations(int m) {
  Solver_State& st = g_state;
  Equations& eq = st.eq;
  // The old block is kept for Reuse_Soft; what the memo kept belongs to the
  // old layout.
  void* kept = eq.block;
  const size_t kept_bytes = eq.bytes;
  Grb_Free(eq.memo);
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

double* Equation_Memo() {
  Equations& eq = g_state.eq;
  if (eq.memo || eq.memo_failed || !eq.block) return eq.memo;
  const size_t doubles = 4 * static_cast<size_t>(eq.N) * eq.w + 3 * static_cast<size_t>(eq.N);
  const size_t bytes = sizeof(double) * doubles;
  eq.memo = bytes <= g_state.soft_alloc_limit ? static_cast<double*>(Grb_Alloc(bytes)) : nullptr;
  eq.memo_failed = eq.memo == nullptr;
  return eq.memo;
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

namespace {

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

// Whether every element's matrices stand as slots 8 and 20 last gave them
// (grbspring.h), each spring entry a bedding.
bool All_Matrices_Stand() {
  for (ClcBexa_Interval* iv = g_state.first; iv && !Is_End(iv); iv = iv->next)
    if (!Grb_Element_Matrices_Stand(&iv->data, iv->springs)) return false;
  return true;
}

// Whether the kept band after the element and spring matrices is the one
// the slots would sum now: kept with nothing set up, formed, added or
// removed since, and every element's matrices standing.
bool Stiffness_Kept_Stands() {
  const Equations& eq = g_state.eq;
  return eq.stiffness_kept && eq.memo && eq.stiffness_setups == Grb_Setup_Count() &&
         eq.stiffness_formations == Grb_Formation_Count() && eq.stiffness_layout == Grb_Layout_Generation() &&
         eq.stiffness_springs == g_state.spring_lists && All_Matrices_Stand();
}

// Keeps the band and first references after the element and spring
// matrices when every element's matrices stand (so that standing later
// means unchanged).
void Keep_Stiffness() {
  Equations& eq = g_state.eq;
  eq.stiffness_kept = false;
  double* kept = Equation_Memo();
  if (!kept || !All_Matrices_Stand()) return;
  const long band = static_cast<long>(eq.N) * eq.w;
  std::copy(eq.band, eq.band + band, kept);
  std::copy(eq.ref1, eq.ref1 + eq.N, kept + band);
  eq.stiffness_tolerance = eq.pivot_tolerance;
  eq.stiffness_setups = Grb_Setup_Count();
  eq.stiffness_formations = Grb_Formation_Count();
  eq.stiffness_layout = Grb_Layout_Generation();
  eq.stiffness_springs = g_state.spring_lists;
  eq.stiffness_kept = true;
}

// The kept band and first references, with what the slots leave besides
// their matrices.
void Restore_Stiffness() {
  Equations& eq = g_state.eq;
  const double* kept = eq.Memo_Stiffness();
  const long band = static_cast<long>(eq.N) * eq.w;
  std::copy(kept, kept + band, eq.band);
  std::copy(kept + band, kept + band + eq.N, eq.ref1);
  eq.pivot_tolerance = eq.stiffness_tolerance;
  for (ClcBexa_Interval* iv = g_state.first; iv && !Is_End(iv); iv = iv->next)
    Grb_Element_Matrices_Again(&iv->data, iv->springs);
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

}  // namespace

// With `loads` (a combination's pass whose loads are applied already), the
// fused loop adds each element's load vector while the element is at hand;
// returns the records whose load vectors were added (from the first on).
int Assemble(bool loads) {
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
  // The general assembly of one right-hand side through the library's slots
  // keeps its band after the element and spring matrices; a later solve
  // whose matrices all stand takes that band as it is.
  const bool kept_stiffness = !fused && eq.m == 1 && Grb_Fixed_Paths() &&
                              st.cb.element_stiffness == Grb_Element_Stiffness &&
                              st.cb.distributed_spring_stiffness == Grb_Distributed_Spring_Stiffness;
  const bool restored = kept_stiffness && Stiffness_Kept_Stands();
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
  } else if (restored) {
    Restore_Stiffness();
  } else {
    std::fill(eq.band, eq.band + static_cast<long>(eq.N) * eq.w, 0.0);
    if (st.cb.element_stiffness) {
      // The library's slot clears the matrix itself.
      const bool clears = st.cb.element_stiffness == Grb_Element_Stiffness;
      for (ClcBexa_Interval* iv = st.first; iv && !Is_End(iv); iv = iv->next, ++r) {
        if (!clears) std::fill(big, big + n2 * n2, 0.0);
        if (st.cb.element_stiffness(&iv->data, big)) Add_Element_Matrix(eq.beam[r], big);
      }
    }
  }
  if (!restored) {
    double largest = 0.0;
    for (long i = 0; i < eq.N; ++i) {
      eq.ref1[i] = std::fabs(fused ? eq.ref1[i] : eq.K(i, i));
      largest = std::max(largest, eq.ref1[i]);
    }
    eq.pivot_tolerance = 1e-9 * largest;
  }

  // Springs of the elements not taken together above.
  if ((st.cb.distributed_spring_stiffness || st.cb.point_spring_stiffness) && !all_together && !restored) {
    // The library's slot clears the matrix itself.
    const bool clears = st.cb.distributed_spring_stiffness == Grb_Distributed_Spring_Stiffness;
    r = 0;
    for (ClcBexa_Interval* iv = st.first; iv && !Is_End(iv); iv = iv->next, ++r) {
      if (fused && eq.kept[r].together) continue;
      for (ClcBexa_Spring_Item* s = iv->springs; s; s = s->next) {
        if (s->type == 1 || s->type > 5) {
          if (!st.cb.distributed_spring_stiffness) continue;
          if (!clears) std::fill(big, big + n2 * n2, 0.0);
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
  if (kept_stiffness && !restored) Keep_Stiffness();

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

namespace {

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
// The multipliers f go to `kept` (row i at kept + i W, zero where none is
// applied) when it is given.
template <int W, bool Full>
inline void Eliminate_One(const Equations& eq, long i, long count, double o, double* kept) {
  const int c = Full ? W : static_cast<int>(count);
  const double* ref2 = eq.ref2 + i;
  const double* ki = eq.band + i * W;
  const double ri = eq.solution[i];
  double* fi = kept ? kept + i * W : nullptr;
  for (int j = 1; j < c; ++j) {
    if (fi) fi[j] = 0.0;
    if (ref2[j] == 0.0) continue;
    const double f = ki[j] / o;
    if (f == 0.0) continue;
    if (fi) fi[j] = f;
    double* kj = eq.band + (i + j) * W;
    for (int k = j; k < c; ++k)
      if (ref2[k] != 0.0) kj[k - j] -= f * ki[k];
    eq.solution[i + j] -= f * ri;
  }
}

// The right-hand side's part of Eliminate_One from its kept multipliers:
// the same subtractions in the same order.
template <int W, bool Full>
inline void Eliminate_Kept_One(const Equations& eq, long i, long count, const double* kept) {
  const int c = Full ? W : static_cast<int>(count);
  const double* fi = kept + i * W;
  const double ri = eq.solution[i];
  for (int j = 1; j < c; ++j) {
    const double f = fi[j];
    if (f == 0.0) continue;
    eq.solution[i + j] -= f * ri;
  }
}

template <int W, bool Full>
inline void Back_One(const Equations& eq, const double* band, long i, long count) {
  const int c = Full ? W : static_cast<int>(count);
  double* ri = eq.solution + i;
  const double* ki = band + i * W;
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

// The back substitution of one right-hand side on a factored band.
template <int W>
void Back_Substitute_One(const Equations& eq, const double* band) {
  const long N = eq.N;
  for (long i = N - 1; i >= 0; --i) {
    const double d = band[i * W];
    if (d == 0.0) {
      eq.solution[i] = 0.0;
      continue;
    }
    if (i + W <= N)
      Back_One<W, true>(eq, band, i, W);
    else
      Back_One<W, false>(eq, band, i, N - i);
    eq.solution[i] /= d;
  }
}

// Whether the band and both references are those kept from the last
// elimination, to the bit.
bool Start_Stands(Equations& eq) {
  if (!eq.start_kept || !eq.memo) return false;
  const long band = static_cast<long>(eq.N) * eq.w;
  const double* start = eq.Memo_Start();
  return std::memcmp(&eq.pivot_tolerance, &eq.start_tolerance, sizeof(double)) == 0 &&
         std::memcmp(eq.band, start, sizeof(double) * band) == 0 &&
         std::memcmp(eq.ref1, start + band, sizeof(double) * eq.N) == 0 &&
         std::memcmp(eq.ref2, start + band + eq.N, sizeof(double) * eq.N) == 0;
}

// Solve_Band for one right-hand side and a band of W: the same operations
// in the same order, so the same values to the bit. The elimination of the
// band depends on the band and the references alone: a solve of the band
// the last one started from (the next collective's, as a rule) keeps its
// factors and multipliers, and the solves after it eliminate their
// right-hand sides only. A band that changes from solve to solve (the
// bedding adaptation's) costs a copy of it and no more; an iterating run's
// passes keep nothing.
template <int W>
ClcBexa_Status Solve_Band_One(Equations& eq) {
  const long N = eq.N;
  const bool repeated = Start_Stands(eq);
  if (repeated && eq.factors_kept) {
    const double* multipliers = eq.Memo_Multipliers();
    for (long i = 0; i < N; ++i) {
      if (i + W <= N)
        Eliminate_Kept_One<W, true>(eq, i, W, multipliers);
      else
        Eliminate_Kept_One<W, false>(eq, i, N - i, multipliers);
    }
    Back_Substitute_One<W>(eq, eq.Memo_Factors());
    return eq.factors_status;
  }
  eq.factors_kept = false;
  // An iterating run (second-order theory, physically nonlinear) forms a
  // band of its own for every pass: nothing is kept.
  const bool iterating = (Grb_Run_Values().flags & (kGrbRunSecondOrder | kGrbRunNonlinear)) != 0;
  double* memo = iterating ? nullptr : Equation_Memo();
  const long band = N * W;
  eq.start_kept = memo != nullptr;
  if (memo && !repeated) {
    double* start = eq.Memo_Start();
    std::copy(eq.band, eq.band + band, start);
    std::copy(eq.ref1, eq.ref1 + N, start + band);
    std::copy(eq.ref2, eq.ref2 + N, start + band + N);
    eq.start_tolerance = eq.pivot_tolerance;
  }
  double* multipliers = memo && repeated ? eq.Memo_Multipliers() : nullptr;
  ClcBexa_Status status = Default_Status();
  Pivot_Watch watch;
  auto zero_row = [&](long i) {
    for (int k = 0; k < W; ++k) eq.band[i * W + k] = 0.0;
    if (multipliers) std::fill(multipliers + i * W, multipliers + i * W + W, 0.0);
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
      Eliminate_One<W, true>(eq, i, W, o, multipliers);
    else
      Eliminate_One<W, false>(eq, i, N - i, o, multipliers);
  }
  Back_Substitute_One<W>(eq, eq.band);
  watch.Finish(status);
  if (multipliers) {
    std::copy(eq.band, eq.band + band, eq.Memo_Factors());
    eq.factors_status = status;
    eq.factors_kept = true;
  }
  return status;
}

}  // namespace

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

}  // namespace clcbexa_internal
