// The solver's check and subdivision of the axis and its solve: the passes
// over the load cases or a combination, the result memories filled from the
// solution.
#include "bexacalc/clcbexa_internal.h"

#include <algorithm>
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

using namespace clcbexa_internal;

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

namespace {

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

// Slot 9 (the library's) into every column, element by element; an element
// that no load case loads is passed over without a call.
void Add_Load_Vectors_By_Element(int m) {
  int r = 0;
  for (ClcBexa_Interval* iv = g_state.first; iv; iv = iv->next, ++r) {
    if (Grb_Element_Without_Loads(&iv->data)) continue;
    for (int l = 0; l < m; ++l) Add_Load_Vector(&iv->data, r, l);
  }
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
// when the axis memory cannot be had. Without `clear` the axis values hold
// what they held (a solve's results write or clear every one of them).
bool Make_Results(int m, double dx, bool clear) {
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
      axis.values = static_cast<double*>(clear ? Reuse_Soft(kept, kept_bytes, sizeof(double) * values)
                                               : Reuse_Uncleared(kept, kept_bytes, sizeof(double) * values));
      axis.values_size = axis.values ? values : 0;
      axis.zeroed = clear;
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

// True when the results take many load cases of plane bending element by
// element through the library's own slot.
bool Results_Many_Plane() {
  const Solver_State& st = g_state;
  const Equations& eq = st.eq;
  return st.axis.count > 0 && st.axis.values && eq.m > 1 && st.n == 2 && eq.block &&
         st.cb.results_at == Grb_Results_At && Grb_Fixed_Paths();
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
      // Values not zero yet are cleared point by point right before the
      // points are written, while their lines are at hand, and not at all
      // where the library's element-by-element results write whole rows; a
      // slot of another library gets them cleared at once.
      const bool stale = !axis.zeroed;
      axis.zeroed = false;
      auto clear_points = [&](int first, int points) {
        if (!stale || points <= 0) return;
        for (int l = 0; l < m; ++l)
          std::fill_n(axis.values + l * vpr + static_cast<long>(first) * axis.per_point,
                      static_cast<long>(points) * axis.per_point, 0.0);
      };
      auto slot_at = [&](int j) {
        clear_points(j, 1);
        st.cb.results_at(axis.intervals[j], axis.x[j], axis.values + static_cast<long>(j) * axis.per_point, m, 1,
                         static_cast<int>(vpr));
      };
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
        const bool whole = Grb_Results_Whole_Rows(pass, axis.per_point);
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
          if (!whole) clear_points(k, points);
          if (!Grb_Element_Results_One(pass, &iv->data, fs, fe, axis.x + k, points, out, axis.per_point)) {
            for (int j = k; j < k + points; ++j) slot_at(j);
            if (forces_wanted) st.cb.add_end_forces(&iv->data, m, fs, fe, m, 1);
          }
          k += points;
        }
        if (iv && supports) meet(iv, r);
        for (; k < axis.count; ++k) slot_at(k);
        forces_done = forces_wanted;
      } else if (Results_Many_Plane()) {
        // Every load case of plane bending element by element; an element
        // the library cannot take so goes through the slot point by point.
        const Grb_Results_One_Pass pass = Grb_Results_One_Begin();
        const bool whole = Grb_Results_Whole_Rows(pass, axis.per_point);
        int k = 0;
        for (ClcBexa_Interval* iv = st.first; iv && !Is_End(iv); iv = iv->next) {
          int points = 0;
          while (k + points < axis.count && axis.intervals[k + points] == &iv->data) ++points;
          if (!whole) clear_points(k, points);
          if (!Grb_Element_Results_Plane(pass, &iv->data, m, axis.x + k, points,
                                         axis.values + static_cast<long>(k) * axis.per_point, axis.per_point, vpr))
            for (int j = k; j < k + points; ++j) slot_at(j);
          k += points;
        }
        for (; k < axis.count; ++k) slot_at(k);
      } else if (st.cb.results_at == Grb_Results_At) {
        for (int k = 0; k < axis.count; ++k) slot_at(k);
      } else {
        if (stale) std::fill(axis.values, axis.values + vpr * m, 0.0);
        if (st.cb.results_at)
          for (int k = 0; k < axis.count; ++k)
            st.cb.results_at(axis.intervals[k], axis.x[k], axis.values + static_cast<long>(k) * axis.per_point, m,
                             1, static_cast<int>(vpr));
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

// Equation and result memory; false when either fails. Axis values left
// uncleared (`clear` false) only for a solve that fills them.
bool Prepare(int m, double dx, bool clear = true) {
  if (!g_state.first) return false;
  if (!Make_Equations(m)) return false;
  return Make_Results(m, dx, clear);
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
  // The library's slots 5 and 9 touch only the load case's own state (the
  // items of index l go to column l alone): all columns may be loaded first
  // and the load vectors then taken element by element, which passes over
  // the elements without loads. Each right-hand side still sums its
  // elements in axis order.
  const bool loads_by_element = st.cb.element_load_vector == Grb_Element_Load_Vector &&
                                (!st.cb.apply_load || st.cb.apply_load == Grb_Apply_Load) && Grb_Fixed_Paths();

  ClcBexa_Status last = Default_Status();
  int it = 0;
  for (;;) {
    Begin_Pass(it, m);
    if (eq.block) {
      Assemble();
      if (loads_by_element) {
        for (int l = 0; l < m; ++l) by_column.Apply(l, l, 1.0);
        Add_Load_Vectors_By_Element(m);
      } else {
        for (int l = 0; l < m; ++l) {
          by_column.Apply(l, l, 1.0);
          Add_Load_Vectors(l);
        }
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
  // Solve_All_Loadcases ends in Compute_Results whatever happens.
  if (!Prepare(g_state.registry_count, dx, false)) return 0;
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
