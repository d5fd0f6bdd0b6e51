// Speed and memory of the beam engine on a laterally loaded pile in plane
// bending (testing/grb_bedded_pile.h): 30 m in 300 pieces of 0.1 m, 602
// equations with a half band of 3, results at every piece, 50 or 500 load
// cases of head force and head moment. Beside the engine, in the same run,
// two yardsticks on the same system, assembled through the element routines:
//   (a) LAPACK's banded Cholesky (dpbsv) alone;
//   (b) dpbsv plus a plain loop that recovers from its solution what the
//       engine delivers: end forces per element and load case, displacements
//       and internal forces at every result point, the support values.
// Every figure is the median over the iterations of processor time; the
// ratios are counters.
// Memory is the engine's own count of its blocks (Grb_Memory_Peak): what a
// solve adds at its peak to what the checked model holds, against the
// memory of the results.
//
//   BM_EngineSolve/<cases>/<pieces>/<spacing>   first and warm solve
//                                     against (a), (b); spacing 0: results
//                                     every piece length, 1: one result point
//                                     per piece asked as ClcBexa_Solve(1000.0)
//                                     (a spacing longer than any piece);
//                                     5 000 load cases are beyond the
//                                     registry and reported as skipped
//   BM_EngineGrowth                   10x the load cases, 2x the pieces
//   BM_EngineResolve                  one collective re-solved after the
//                                     bedding changed, against (a), (b) for
//                                     one right-hand side
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <vector>

#include "bexacalc/beamhand.h"
#include "bexacalc/clcbexa.h"
#include "bexacalc/grbcalc.h"
#include "bexacalc/grbelem.h"
#include "bexacalc/grbinit.h"
#include "bexacalc/grbload.h"
#include "bexacalc/grbspring.h"
#include "bexacalc/grbstiff.h"
#include "bexacalc/testing/grb_bedded_pile.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/testing/nw_testing.h"

#ifdef MORA_HAVE_LAPACK
extern "C" void dpbsv_(const char* uplo, const int* n, const int* kd, const int* nrhs, double* ab,
                       const int* ldab, double* b, const int* ldb, int* info, size_t uplo_length);
#endif

namespace {

using grb_test::Bedded_Pile;

constexpr double kLength = 30.0;

// The processor time of this thread: the machine is shared, and time spent
// waiting for a processor would count against whichever side waited.
double Thread_Seconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const size_t h = v.size() / 2;
  return v.size() % 2 ? v[h] : 0.5 * (v[h - 1] + v[h]);
}

// Processor seconds of one call of f.
template <typename F>
double Time(F&& f) {
  const double t0 = Thread_Seconds();
  f();
  return Thread_Seconds() - t0;
}

// Bytes of the engine's three result sets.
double Result_Bytes() {
  double total = 0.0;
  int count = 0, rhs = 0, per = 0;
  Get_ClcBexa_Results(nullptr, nullptr, &count, &rhs, &per);
  total += static_cast<double>(count) * per * rhs;
  Get_ClcBexa_BoundCond_Results(nullptr, nullptr, &count, &rhs, &per);
  total += static_cast<double>(count) * per * rhs;
  Get_ClcBexa_SpringCond_Results(nullptr, nullptr, &count, &rhs, &per);
  total += static_cast<double>(count) * per * rhs;
  return 8.0 * total;
}

#ifdef MORA_HAVE_LAPACK

// The pile's system and what recovery (b) needs of every element, gathered
// through the element routines after an engine solve of `rhs` columns
// (load cases, or one combination).
struct Reference {
  int n = 0, kd = 0, nrhs = 0, nodes = 0;
  std::vector<double> ab, b;  // LAPACK upper band storage, right-hand sides by column
  struct Element {
    double L = 0.0;
    double k[16] = {};                 // element and bedding stiffness, 4 x 4
    double ms[4] = {}, me[4] = {};     // bedding at the start and the end, 2 x 2
  };
  std::vector<Element> elements;
  // Result points: element, weights of the end-state entries for w, its
  // slope, Vz and My.
  struct Point {
    int element = 0;
    double w[4][4] = {};  // [value][function]
    int src[4][4] = {};
  };
  std::vector<Point> points;
  int foot = -1;  // node held at the foot
  std::vector<double> x;        // solution, as b
  std::vector<double> values;   // recovered results, the engine's layout
  std::vector<double> support;  // recovered foot values per column (4)
};

Reference Gather(int rhs) {
  Reference ref;
  const int n = Grb_Dimension();  // 2: w, rotation about y
  ref.n = n;
  ref.kd = 2 * n - 1;
  ref.nrhs = rhs;
  int nodes = 1;
  for (ClcBexa_Interval* iv = ClcBexa_First_Interval(); iv && iv->next; iv = iv->next) ++nodes;
  ref.nodes = nodes;
  const int N = nodes * n;
  const int ld = ref.kd + 1;
  ref.ab.assign(static_cast<size_t>(ld) * N, 0.0);
  ref.b.assign(static_cast<size_t>(N) * rhs, 0.0);
  auto a = [&](int i, int j) -> double& { return ref.ab[static_cast<size_t>(j) * ld + ref.kd + i - j]; };
  double k[16], v[4];
  int node = 0;
  for (ClcBexa_Interval* iv = ClcBexa_First_Interval(); iv; iv = iv->next, ++node) {
    if (iv->data.support) ref.foot = node;
    if (!iv->next) break;
    Reference::Element el;
    el.L = Grb_Element_Of(&iv->data)->element_length;
    if (Grb_Element_Stiffness(&iv->data, k)) Add_Doubles(k, el.k, 16);
    for (ClcBexa_Spring_Item* s = iv->springs; s; s = s->next) {
      if (s->type != 1 || !Grb_Distributed_Spring_Stiffness(s, k)) continue;
      Add_Doubles(k, el.k, 16);
      const auto* w = static_cast<const Grb_Spring*>(s->work);
      Add_Doubles(w->start_matrix, el.ms, 4);
      Add_Doubles(w->end_matrix, el.me, 4);
    }
    for (int i = 0; i < 4; ++i)
      for (int j = i; j < 4; ++j) a(node * n + i, node * n + j) += el.k[i * 4 + j];
    for (int l = 0; l < rhs; ++l) {
      if (!Grb_Element_Load_Vector(&iv->data, l, v)) continue;
      for (int i = 0; i < 4; ++i) ref.b[static_cast<size_t>(l) * N + node * n + i] += v[i];
    }
    ref.elements.push_back(el);
  }
  // The held w at the foot: its equation becomes w = 0, as the engine removes it.
  const int e = ref.foot * n;
  for (int j = std::max(0, e - ref.kd); j <= std::min(N - 1, e + ref.kd); ++j) a(std::min(e, j), std::max(e, j)) = 0.0;
  a(e, e) = 1.0;
  for (int l = 0; l < rhs; ++l) ref.b[static_cast<size_t>(l) * N + e] = 0.0;

  // Weights of the result points from the engine's shape-function tables.
  double* xs = nullptr;
  int count = 0;
  Get_ClcBexa_Results(&xs, nullptr, &count, nullptr, nullptr);
  ClcBexa_Interval_Data** segments = Get_ClcBexa_Point_Segments();
  const Grb_Interpolation* interp = Grb_Get_Interpolation();
  const int wanted[4] = {kGrbFieldDisp + 2, kGrbFieldDisp + 4, kGrbFieldForce + 2, kGrbFieldForce + 4};
  for (int p = 0; p < count; ++p) {
    Reference::Point pt;
    int el = 0;
    for (ClcBexa_Interval* iv = ClcBexa_First_Interval(); iv && &iv->data != segments[p]; iv = iv->next) ++el;
    pt.element = el;
    const double len = segments[p]->xe - segments[p]->xa;
    const double t = len > 0.0 ? std::clamp((xs[p] - segments[p]->xa) / len, 0.0, 1.0) : 0.0;
    for (int f = 0; f < interp->item_count; ++f)
      for (int en = 0; en < interp->items[f].entry_count; ++en) {
        const Grb_Interp_Entry& entry = interp->items[f].entries[en];
        for (int o = 0; o < entry.orders; ++o)
          for (int q = 0; q < 4; ++q)
            if (entry.slot[o] == wanted[q])
              for (int j = 0; j < entry.functions; ++j) {
                pt.src[q][j] = entry.source[j];
                pt.w[q][j] = Grb_Polynom_Value(entry.table[o], j, 1, &t);
              }
      }
    ref.points.push_back(pt);
  }
  ref.values.assign(static_cast<size_t>(count) * 4 * rhs, 0.0);
  ref.support.assign(static_cast<size_t>(4) * rhs, 0.0);
  return ref;
}

// dpbsv on a copy of the system; the seconds it took.
double Reference_Solve(Reference* ref) {
  std::vector<double> ab = ref->ab;
  ref->x = ref->b;
  const int N = ref->nodes * ref->n;
  const int ld = ref->kd + 1;
  int info = 0;
  return Time([&] { dpbsv_("U", &N, &ref->kd, &ref->nrhs, ab.data(), &ld, ref->x.data(), &N, &info, 1); });
}

// Recovery (b): per element and column the end displacements and end forces
// (K u: the head loads act at a node, so the end forces next to it are the
// internal forces), the end-state entries of both ends, then the values at
// the element's result points and the foot's support values.
void Reference_Recover(Reference* ref) {
  const int N = ref->nodes * ref->n;
  const int m = ref->nrhs;
  const int count = static_cast<int>(ref->points.size());
  std::vector<double> es(static_cast<size_t>(ref->elements.size()) * 56);
  for (int l = 0; l < m; ++l) {
    const double* x = ref->x.data() + static_cast<size_t>(l) * N;
    for (size_t e = 0; e < ref->elements.size(); ++e) {
      const Reference::Element& el = ref->elements[e];
      const double* u = x + e * 2;
      double f[4];
      for (int i = 0; i < 4; ++i) {
        double s = 0.0;
        for (int j = 0; j < 4; ++j) s += el.k[i * 4 + j] * u[j];
        f[i] = s;
      }
      const double qs[2] = {-(el.ms[0] * u[0] + el.ms[2] * u[1]), -(el.ms[1] * u[0] + el.ms[3] * u[1])};
      const double qe[2] = {-(el.me[0] * u[2] + el.me[2] * u[3]), -(el.me[1] * u[2] + el.me[3] * u[3])};
      double* s = es.data() + e * 56;
      for (int end = 0; end < 2; ++end) {
        double* o = s + 28 * end;
        const double sign = end ? 1.0 : -1.0;
        const double* q = end ? qe : qs;
        o[2] = o[16] = u[2 * end];
        o[4] = o[18] = -el.L * u[2 * end + 1];
        o[9] = sign * f[2 * end];
        o[11] = sign * f[2 * end + 1];
        o[23] = -q[0] * el.L;
        o[25] = (o[9] - q[1]) * el.L;
      }
      if (static_cast<int>(e) == ref->foot - 1)
        for (int i = 0; i < 2; ++i) {
          ref->support[static_cast<size_t>(l) * 4 + i] = u[2 + i];
          ref->support[static_cast<size_t>(l) * 4 + 2 + i] = f[2 + i];
        }
    }
    double* out = ref->values.data() + static_cast<size_t>(l) * count * 4;
    for (int p = 0; p < count; ++p) {
      const Reference::Point& pt = ref->points[p];
      const double* s = es.data() + static_cast<size_t>(pt.element) * 56;
      double c[4];
      for (int q = 0; q < 4; ++q) {
        double v = 0.0;
        for (int j = 0; j < 4; ++j) v += s[pt.src[q][j]] * pt.w[q][j];
        c[q] = v;
      }
      const double L = ref->elements[pt.element].L;
      out[4 * p + 0] = c[0];
      out[4 * p + 1] = -c[1] / L;
      out[4 * p + 2] = c[2];
      out[4 * p + 3] = c[3];
    }
  }
}

// Largest difference between the recovered and the engine's axis values,
// relative to the largest magnitude of each component.
double Reference_Difference(const Reference& ref) {
  double* values = nullptr;
  int count = 0, rhs = 0, per = 0;
  Get_ClcBexa_Results(nullptr, &values, &count, &rhs, &per);
  double worst = 0.0;
  for (int v = 0; v < 4; ++v) {
    double largest = 0.0, diff = 0.0;
    for (int l = 0; l < rhs; ++l)
      for (int p = 0; p < count; ++p) {
        const double e = values[static_cast<size_t>(l) * count * per + static_cast<size_t>(p) * per + v];
        const double r = ref.values[(static_cast<size_t>(l) * count + p) * 4 + v];
        largest = std::max(largest, std::fabs(e));
        diff = std::max(diff, std::fabs(e - r));
      }
    if (largest > 0.0) worst = std::max(worst, diff / largest);
  }
  return worst;
}

#endif  // MORA_HAVE_LAPACK

double Dx(int pieces) { return kLength / pieces; }

// A result spacing longer than any piece: one result point per piece.
constexpr double kOnePointPerPiece = 1000.0;

// Per iteration: a new pile is checked, then solved cold and warm, and the
// yardsticks run on its system.
void BM_EngineSolve(benchmark::State& state) {
  const int cases = static_cast<int>(state.range(0));
  const int pieces = static_cast<int>(state.range(1));
  const double dx = state.range(2) ? kOnePointPerPiece : Dx(pieces);
  std::vector<double> first, warm, a, b, peak, model, results, difference;
  if (cases > kClcBexa_Max_Loadcases) {
    // The solver's registry is a fixed capacity, refused beyond it.
    state.SkipWithError("the solver holds at most 500 load cases");
    return;
  }
  for (auto _ : state) {
    Bedded_Pile pile(cases, pieces, kLength);
    if (!pile.ok()) {
      state.SkipWithError("pile not defined");
      break;
    }
    // The engine's own count of its blocks: what the first solve adds at
    // its peak to what the checked model holds.
    const double held = static_cast<double>(Grb_Memory_Held());
    Grb_Reset_Memory_Peak();
    first.push_back(Time([&] { ClcBexa_Solve(dx); }));
    peak.push_back(static_cast<double>(Grb_Memory_Peak()) - held);
    model.push_back(held);
    results.push_back(Result_Bytes());
    std::vector<double> w;
    for (int r = 0; r < 3; ++r) w.push_back(Time([&] { ClcBexa_Solve(dx); }));
    warm.push_back(Median(w));
#ifdef MORA_HAVE_LAPACK
    Reference ref = Gather(cases);
    std::vector<double> ta, tb;
    for (int r = 0; r < 3; ++r) {
      ta.push_back(Reference_Solve(&ref));
      tb.push_back(Reference_Solve(&ref) + Time([&] { Reference_Recover(&ref); }));
    }
    a.push_back(Median(ta));
    b.push_back(Median(tb));
    difference.push_back(Reference_Difference(ref));
#endif
  }
  const double ms = 1000.0;
  state.counters["equations"] = 2.0 * (pieces + 1);
  state.counters["first_ms"] = ms * Median(first);
  state.counters["warm_ms"] = ms * Median(warm);
  state.counters["first_over_warm"] = Median(first) / Median(warm);
  state.counters["results_MB"] = Median(results) / 1e6;
  state.counters["solve_peak_MB"] = Median(peak) / 1e6;
  state.counters["model_MB"] = Median(model) / 1e6;
  state.counters["peak_over_results"] = Median(peak) / Median(results);
#ifdef MORA_HAVE_LAPACK
  state.counters["dpbsv_ms"] = ms * Median(a);
  state.counters["dpbsv_recovery_ms"] = ms * Median(b);
  state.counters["warm_over_a"] = Median(warm) / Median(a);
  state.counters["warm_over_b"] = Median(warm) / Median(b);
  state.counters["recovery_rel_difference"] = Median(difference);
#endif
}
BENCHMARK(BM_EngineSolve)
    ->Args({5, 300, 0})
    ->Args({50, 300, 0})
    ->Args({500, 300, 0})
    ->Args({500, 300, 1})
    ->Args({500, 600, 0})
    ->Args({5000, 300, 0})
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);

// Warm solves of 50 and 500 load cases on 300 pieces and of 500 load cases
// on 600 pieces, each the median of five, in one iteration.
void BM_EngineGrowth(benchmark::State& state) {
  std::vector<double> c50, c500, p600;
  auto warm = [](int cases, int pieces) {
    Bedded_Pile pile(cases, pieces, kLength);
    ClcBexa_Solve(Dx(pieces));
    std::vector<double> w;
    for (int r = 0; r < 5; ++r) w.push_back(Time([&] { ClcBexa_Solve(Dx(pieces)); }));
    return Median(w);
  };
  for (auto _ : state) {
    c50.push_back(warm(50, 300));
    c500.push_back(warm(500, 300));
    p600.push_back(warm(500, 600));
  }
  state.counters["cases_x10"] = Median(c500) / Median(c50);
  state.counters["pieces_x2"] = Median(p600) / Median(c500);
}
BENCHMARK(BM_EngineGrowth)->Iterations(5)->Unit(benchmark::kMillisecond);

// The bedding adaptation's step: the bedding changes, the springs are
// updated and one collective of two load cases is solved again (one
// right-hand side, first-order theory). Argument 0: one bedding item along
// the pile, all of it changes; argument 1: items of 0.2 m as the pile
// program defines them, those of the upper 5 m change (the adaptation lowers
// the bedding where the earth resistance is exceeded, near the head).
void BM_EngineResolve(benchmark::State& state) {
  const bool layered = state.range(0) != 0;
  Bedded_Pile pile(20, 300, kLength, layered ? 150 : 1);
  ClcBexa_Set_Default_Iteration_Parameter(0);
  nw_testing::Collective owned({{kLastkollektiv_Lastfall, pile.Case(3), 1.35, 1.0},
                                {kLastkollektiv_Lastfall, pile.Case(11), 1.5, 1.0}});
  Lastkollektiv& lk = *owned.lk;
  if (!pile.ok() || !ClcBexa_Prepare_Combinations(Dx(300))) state.SkipWithError("pile not prepared");
  Solve_ClcBexa_Loadcase(&lk);
  std::vector<double> engine;
  int step = 0;
  for (auto _ : state) {
    const double k = step++ % 2 ? Bedded_Pile::kDefaultBedding : 0.8 * Bedded_Pile::kDefaultBedding;
    if (layered)
      pile.Set_Bedding_Above(5.0, k);
    else
      pile.Set_Bedding(k);
    engine.push_back(Time([&] {
      ClcBexa_UpdateSprings();
      Solve_ClcBexa_Loadcase(&lk);
    }));
  }
  state.counters["resolve_us"] = 1e6 * Median(engine);
#ifdef MORA_HAVE_LAPACK
  Reference ref = Gather(1);
  std::vector<double> a, b;
  for (int r = 0; r < 201; ++r) {
    a.push_back(Reference_Solve(&ref));
    b.push_back(Reference_Solve(&ref) + Time([&] { Reference_Recover(&ref); }));
  }
  state.counters["dpbsv_us"] = 1e6 * Median(a);
  state.counters["dpbsv_recovery_us"] = 1e6 * Median(b);
  state.counters["resolve_over_b"] = Median(engine) / Median(b);
  state.counters["recovery_rel_difference"] = Reference_Difference(ref);
#endif
  ClcBexa_Set_Default_Iteration_Parameter(3);
}
BENCHMARK(BM_EngineResolve)->Arg(0)->Arg(1)->Iterations(201)->Unit(benchmark::kMicrosecond);

}  // namespace
