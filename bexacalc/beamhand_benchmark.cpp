// Speed of the beam engine on the largest model of the pile program: a 40 m
// pile on bedding springs in 0.2 m pieces (200 intervals, 6 components per
// node: 1206 equations, band 12), 500 load cases solved at once with their
// results stored; beside it the same banded system solved by LAPACK's banded
// Cholesky (dpbsv), and their ratio; then 200 load collectives solved one by
// one by first- and by second-order theory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "bexacalc/beambond.h"
#include "bexacalc/beamhand.h"
#include "bexacalc/beammember.h"
#include "bexacalc/clcbexa.h"
#include "bexacalc/grbcallback.h"
#include "bexacalc/grbinit.h"
#include "bexacalc/grbload.h"
#include "bexacalc/grbspring.h"
#include "bexacalc/grbstiff.h"
#include "bexacalc/testing/grb_bedded_pile.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"

#ifdef MORA_HAVE_LAPACK
extern "C" void dpbsv_(const char* uplo, const int* n, const int* kd, const int* nrhs, double* ab,
                       const int* ldab, double* b, const int* ldb, int* info, size_t uplo_length);
#endif

namespace {

constexpr double kLength = 40.0;
constexpr int kLoadcases = 500;
constexpr int kCollectives = 200;
constexpr int kFlags = kGrbAxial | kGrbPlane1 | kGrbPlane2 | kGrbStVenant;

// Fixed in u and twist at the foot: slot 11 of the pile.
int Foot_Support(ClcBexa_Interval_Data*, double* values, double*) {
  values[Grb_Component_Index()[0]] = -1.0;
  values[Grb_Component_Index()[3]] = -1.0;
  return 1;
}
char g_foot;

// The pile: one 40 m section, lateral bedding 20000 kN/m² in y and z, axial
// bedding 5000 kN/m², fixed in u and twist at its foot; load case l puts a
// head load at x = 0.
class Pile {
 public:
  explicit Pile(int loadcases) : cases_(loadcases) {
    const double factors[kGrbSubdivisionFactors] = {0.2, 1.0, 1.0, 0.5, 1.0};
    Grb_Set_Subdivision_Factors(factors);
    table_ = Grb_Default_Callback_Table();
    table_.support_matrix = Foot_Support;
    Grb_Init(kFlags, kLength, &table_);
    // The member: 0.3 m square concrete, E = 3.0e7, G = 1.25e7, without
    // design data.
    Init_BeamMember(&member_, &grb_test::kBeddedPileOps, nullptr);
    Attach_BeamBond(New_BeamBond(&member_, 1), &member_);
    for (const auto& [type, k] : {std::pair{1, 5000.0}, {2, 20000.0}, {3, 20000.0}}) {
      Bond_Point_Group g{};
      g.value = k;
      Add_BeamBond_Bettung(&member_, type, &g, &g, nullptr);
    }
    Grb_Define_Section(0.0, kLength, &member_);
    Grb_Define_Section_Springs(0.0, kLength, &member_);
    ClcBexa_DefineBoundCond(kLength, &g_foot);
    for (int l = 0; l < loadcases; ++l) {
      double v[11] = {};
      v[0] = 500.0 + l;
      v[1] = 20.0 + 0.1 * l;
      v[2] = 10.0 + 0.05 * l;
      v[4] = 30.0 - 0.02 * l;
      Grb_Define_Einzellast(&cases_[l], 0.0, 1, v, nullptr);
    }
    ok_ = Check_System_and_Loadcases(0) == 1 && Get_ClcBexa_Refused_Definitions() == 0;
  }
  ~Pile() {
    ClcBexa_FreeProblem();
    Free_BeamMember(&member_);
  }
  Pile(const Pile&) = delete;
  Pile& operator=(const Pile&) = delete;
  bool ok() const { return ok_; }
  Lastfall* Case(int l) { return &cases_[l]; }

 private:
  std::vector<Lastfall> cases_;
  Grb_Callback_Table table_{};
  BeamMember member_{};
  bool ok_ = false;
};

double Seconds_Since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The engine: ClcBexa_Solve of all load cases on the checked pile (assembly,
// load vectors, elimination, end states, results at 0.2 m).
void BM_PileEngineSolve(benchmark::State& state) {
  Pile pile(kLoadcases);
  if (!pile.ok()) state.SkipWithError("pile not defined");
  for (auto _ : state) benchmark::DoNotOptimize(ClcBexa_Solve(0.2));
  int nodes = 0;
  for (ClcBexa_Interval* iv = ClcBexa_First_Interval(); iv; iv = iv->next) ++nodes;
  state.counters["equations"] = static_cast<double>(nodes) * Get_ClcBexa_Dimension();
}
BENCHMARK(BM_PileEngineSolve)->Unit(benchmark::kMillisecond);

#ifdef MORA_HAVE_LAPACK

// The pile's banded system in LAPACK's upper band storage and its right-hand
// sides, gathered through the element routines after an engine solve.
struct Band {
  int n = 0, kd = 0, nrhs = 0;
  std::vector<double> ab, b;
  std::vector<double> engine;  // the engine's node displacements, same layout as b
};

Band Gather_Band() {
  Band band;
  const int n = Grb_Dimension();
  int nodes = 1;
  for (ClcBexa_Interval* iv = ClcBexa_First_Interval(); iv && iv->next; iv = iv->next) ++nodes;
  band.n = nodes * n;
  band.kd = 2 * n - 1;
  band.nrhs = kLoadcases;
  const int ld = band.kd + 1;
  band.ab.assign(static_cast<size_t>(ld) * band.n, 0.0);
  band.b.assign(static_cast<size_t>(band.n) * band.nrhs, 0.0);
  auto a = [&](int i, int j) -> double& { return band.ab[static_cast<size_t>(j) * ld + band.kd + i - j]; };
  std::vector<double> k(4 * n * n), v(2 * n);
  int node = 0;
  std::vector<int> fixed;
  for (ClcBexa_Interval* iv = ClcBexa_First_Interval(); iv; iv = iv->next, ++node) {
    if (iv->data.support == &g_foot) {
      double values[11] = {};
      Foot_Support(&iv->data, values, nullptr);
      for (int c = 0; c < n; ++c)
        if (values[c] < 0.0) fixed.push_back(node * n + c);
    }
    if (!iv->next) break;
    auto add = [&](const double* m) {
      for (int i = 0; i < 2 * n; ++i)
        for (int j = i; j < 2 * n; ++j) a(node * n + i, node * n + j) += m[i * 2 * n + j];
    };
    if (Grb_Element_Stiffness(&iv->data, k.data())) add(k.data());
    for (ClcBexa_Spring_Item* s = iv->springs; s; s = s->next)
      if (s->type == 1 && Grb_Distributed_Spring_Stiffness(s, k.data())) add(k.data());
    for (int l = 0; l < band.nrhs; ++l)
      if (Grb_Element_Load_Vector(&iv->data, l, v.data()))
        for (int i = 0; i < 2 * n; ++i) band.b[static_cast<size_t>(l) * band.n + node * n + i] += v[i];
  }
  // A fixed component: its equation becomes u = 0, as the engine removes it.
  for (int e : fixed) {
    for (int j = std::max(0, e - band.kd); j <= std::min(band.n - 1, e + band.kd); ++j)
      a(std::min(e, j), std::max(e, j)) = 0.0;
    a(e, e) = 1.0;
    for (int l = 0; l < band.nrhs; ++l) band.b[static_cast<size_t>(l) * band.n + e] = 0.0;
  }
  // The engine's displacements at the interval starts (the axis points there).
  band.engine.assign(band.b.size(), 0.0);
  double* xs = nullptr;
  double* values = nullptr;
  int count = 0, rhs = 0, per = 0;
  Get_ClcBexa_Results(&xs, &values, &count, &rhs, &per);
  node = 0;
  int k_point = 0;
  for (ClcBexa_Interval* iv = ClcBexa_First_Interval(); iv; iv = iv->next, ++node) {
    while (k_point < count && xs[k_point] < iv->data.xa - 1e-9) ++k_point;
    if (k_point >= count) break;
    for (int l = 0; l < rhs; ++l)
      for (int c = 0; c < n; ++c)
        band.engine[static_cast<size_t>(l) * band.n + node * n + c] =
            values[static_cast<size_t>(l) * count * per + static_cast<size_t>(k_point) * per + c];
  }
  return band;
}

// Solves a copy of the band; returns the seconds dpbsv took.
double Lapack_Solve(const Band& band, std::vector<double>* x, int* info) {
  std::vector<double> ab = band.ab;
  *x = band.b;
  const int ld = band.kd + 1;
  const auto t0 = std::chrono::steady_clock::now();
  dpbsv_("U", &band.n, &band.kd, &band.nrhs, ab.data(), &ld, x->data(), &band.n, info, 1);
  return Seconds_Since(t0);
}

void BM_PileLapackSolve(benchmark::State& state) {
  Pile pile(kLoadcases);
  ClcBexa_Solve(0.2);
  const Band band = Gather_Band();
  std::vector<double> x;
  int info = 0;
  for (auto _ : state) state.SetIterationTime(Lapack_Solve(band, &x, &info));
  if (info != 0) state.SkipWithError("dpbsv failed");
  double worst = 0.0, largest = 0.0;
  for (size_t i = 0; i < x.size(); ++i) {
    worst = std::max(worst, std::fabs(x[i] - band.engine[i]));
    largest = std::max(largest, std::fabs(x[i]));
  }
  state.counters["max_rel_difference_to_engine"] = largest > 0.0 ? worst / largest : 0.0;
}
BENCHMARK(BM_PileLapackSolve)->UseManualTime()->Unit(benchmark::kMillisecond);

// The first solve of a checked pile, the median over a few piles (one
// sample on a shared machine says little).
double First_Solve_Seconds() {
  constexpr int kPiles = 5;
  std::vector<double> first;
  for (int i = 0; i < kPiles; ++i) {
    Pile pile(kLoadcases);
    const auto t0 = std::chrono::steady_clock::now();
    ClcBexa_Solve(0.2);
    first.push_back(Seconds_Since(t0));
  }
  std::sort(first.begin(), first.end());
  return first[kPiles / 2];
}

// Both on the same system in one run, with their ratio; beside it the
// engine's first solve of a checked pile against its warm ones.
void BM_PileEngineOverLapack(benchmark::State& state) {
  const double first = First_Solve_Seconds();
  Pile pile(kLoadcases);
  ClcBexa_Solve(0.2);
  const Band band = Gather_Band();
  std::vector<double> x;
  int info = 0;
  double engine = 0.0, lapack = 0.0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    ClcBexa_Solve(0.2);
    engine += Seconds_Since(t0);
    lapack += Lapack_Solve(band, &x, &info);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["engine_ms"] = 1000.0 * engine / runs;
  state.counters["lapack_ms"] = 1000.0 * lapack / runs;
  state.counters["ratio"] = lapack > 0.0 ? engine / lapack : 0.0;
  state.counters["first_ms"] = 1000.0 * first;
  state.counters["first_over_warm"] = engine > 0.0 ? first / (engine / runs) : 0.0;
}
BENCHMARK(BM_PileEngineOverLapack)->Unit(benchmark::kMillisecond);

#endif  // MORA_HAVE_LAPACK

// 200 load collectives of three load cases each, solved one by one in the
// one-right-hand-side system by the theory of the iteration parameter
// (0 first order, 1 second order, iterating to convergence).
void Pile_Collectives(benchmark::State& state, int parameter) {
  Pile pile(20);
  ClcBexa_Set_Default_Iteration_Parameter(parameter);
  if (!pile.ok() || !ClcBexa_Prepare_Combinations(0.2)) state.SkipWithError("pile not prepared");
  std::vector<Lastkollektiv*> collectives;
  for (int c = 0; c < kCollectives; ++c) {
    collectives.push_back(Create_Lastkollektiv(kLastkollektiv_Lastfall, c + 1, c + 1, nullptr));
    for (int i = 0; i < 3; ++i)
      Add_Lastkollektiv_Entry(collectives.back(), kLastkollektiv_Lastfall, pile.Case((c + 7 * i) % 20), 1.35,
                              1.0 + 0.01 * i);
  }
  long passes = 0;
  for (auto _ : state) {
    for (Lastkollektiv* lk : collectives) {
      Solve_ClcBexa_Loadcase(lk);
      ClcBexa_Status status{};
      Get_ClcBexa_Options(&status);
      passes += status.iterations + 1;
    }
  }
  state.counters["passes_per_collective"] =
      static_cast<double>(passes) / (static_cast<double>(state.iterations()) * kCollectives);
  for (Lastkollektiv* lk : collectives) Free_Lastkollektiv(lk);
  ClcBexa_Set_Default_Iteration_Parameter(3);
}

// First-order theory, as most collectives of the pile program: the band is
// the same for all of them, each collective has loads of its own.
void BM_PileFirstOrderCollectives(benchmark::State& state) { Pile_Collectives(state, 0); }
BENCHMARK(BM_PileFirstOrderCollectives)->Unit(benchmark::kMillisecond);

void BM_PileSecondOrderCollectives(benchmark::State& state) { Pile_Collectives(state, 1); }
BENCHMARK(BM_PileSecondOrderCollectives)->Unit(benchmark::kMillisecond);

}  // namespace
