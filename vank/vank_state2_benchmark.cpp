// Speed of the state II verification: 201 points of one pile section with
// 20 collectives each through Calc_Stb_Nachweis_Nichtlinear, with the
// sections kept between states and points (reuse on) and rebuilt for every
// state (reuse off). The reference is the section analysis the verification
// asks for one state on prebuilt sections: the strain state, the safety of
// both sections, the stiffness and both factor searches, as often.
// The strain state the member calculation of the pile run seeks at each
// integration point in each engine iteration: cheap while the section holds
// the forces, costly beyond its capacity (the solve fails, then the limit-load
// search runs), which is what a diverging state II collective solve pays at
// most of its points.
#include <benchmark/benchmark.h>

#include <vector>

#include "calcrun/stbsolmek.h"
#include "tarvextr/section/xsolmek.h"
#include "vank/Stbnw/stbnw2a.h"
#include "vank/stbnwz2.h"
#include "vank/testing/state2_point.h"

namespace {

constexpr int kZ2BenchPoints = 201;
constexpr int kZ2BenchCollectives = 20;

// The collectives' forces: compression with a moment growing along the
// collectives (a cracked section for most of them).
void Z2Bench_States(vank_testing::State2_Point& p) {
  for (int k = 0; k < kZ2BenchCollectives; ++k) p.Add(-800.0 - 20.0 * k, 20.0 + 8.0 * k, 5.0);
  p.List();
}

void BM_State2Verification(benchmark::State& state) {
  vank_testing::State2_Point p;
  Install_Zustand2_Dienste();
  Stb_Punkt_Umgebung_State().reuse = static_cast<int>(state.range(0));
  Z2Bench_States(p);
  for (auto _ : state) {
    for (int point = 0; point < kZ2BenchPoints; ++point) {
      for (StateFlags& f : p.flags) f = StateFlags{1, 0};
      if (Calc_Stb_Nachweis_Nichtlinear(&p.nw, point, &p.list) != 1) state.SkipWithError("verification failed");
    }
    benchmark::DoNotOptimize(p.values.data());
  }
  if (!p.warnings.empty()) state.SkipWithError(p.warnings.front().c_str());
  Release_Stb_Z2_Sections();
  state.SetItemsProcessed(state.iterations() * kZ2BenchPoints * kZ2BenchCollectives);
}
BENCHMARK(BM_State2Verification)->ArgName("reuse")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_State2SectionAnalysisAlone(benchmark::State& state) {
  vank_testing::State2_Point p;
  Install_Zustand2_Dienste();
  Z2Bench_States(p);
  const Zustand2_Dienste& d = Zustand2_Dienste_State();
  Zustand2_Kollektiv lk{0, 0, p.nw.number, p.nw.code, &p.nw, 1.0, 1.0};
  Querschnitt* design = Build_Querschnitt_Z2(&p.member, 0.5, nullptr, &lk, -1, 0);
  Querschnitt* check = Build_Querschnitt_Z2(&p.member, 0.5, nullptr, &lk, -1, 1);
  if (!design || !check) state.SkipWithError("no sections");
  double as = 0.0, ac = 0.0;
  if (design) d.area(design, 2, 0, &as), d.area(design, 1, 0, &ac);
  const double range[4] = {0.0, 80.0 * ac, as, 1.0};
  for (auto _ : state) {
    for (int point = 0; point < kZ2BenchPoints && design && check; ++point) {
      for (int k = 0; k < kZ2BenchCollectives; ++k) {
        const double* F = p.forces[static_cast<size_t>(k)].data() + 7;
        const double forces[3] = {F[0], F[4], F[5]};
        double s1 = 0.0, s2 = 0.0, strain[3] = {}, r[20] = {}, f1 = 0.0, f2 = 0.0;
        int status = 0;
        d.safety(check, forces, &s1);
        d.safety(design, forces, &s2);
        d.strain(check, forces, strain);
        d.resultants(check, strain, r);
        d.factor(design, forces, range, 1e-6, 100, &f1, &status);
        d.factor(check, forces, range, 1e-6, 100, &f2, &status);
        benchmark::DoNotOptimize(s1 + s2 + r[4] + f1 + f2);
      }
    }
  }
  if (design) Delete_Querschnitt(design);
  if (check) Delete_Querschnitt(check);
  state.SetItemsProcessed(state.iterations() * kZ2BenchPoints * kZ2BenchCollectives);
}
BENCHMARK(BM_State2SectionAnalysisAlone)->Unit(benchmark::kMillisecond);

// The strain state of the point for N, My (kN, kNm), with its 8 Ø16 or
// without them.
void Z2Bench_Strain(benchmark::State& state, double n, double my, bool bars) {
  vank_testing::State2_Point p;
  Bewehrungsgruppe& g = p.data.querschnitt.groups[0];
  if (!bars) g.selected_area = g.area = 0.0;
  Install_Zustand2_Dienste();
  const Zustand2_Dienste& d = Zustand2_Dienste_State();
  Zustand2_Kollektiv lk{0, 0, p.nw.number, p.nw.code, &p.nw, 1.0, 1.0};
  Querschnitt* check = Build_Querschnitt_Z2(&p.member, 0.5, nullptr, &lk, -1, 1);
  if (!check) state.SkipWithError("no section");
  const double forces[3] = {n, my, 0.0};
  int found = 0;
  for (auto _ : state) {
    double strain[3] = {};
    if (check) found = d.strain(check, forces, strain);
    benchmark::DoNotOptimize(strain[2]);
  }
  state.counters["found"] = found;
  if (check) Delete_Querschnitt(check);
}

// My in kNm at N = -800 kN: 100 holds, 400 and 3000 lie beyond the capacity.
void BM_State2StrainStateOfAPoint(benchmark::State& state) {
  Z2Bench_Strain(state, -800.0, static_cast<double>(state.range(0)), true);
}
BENCHMARK(BM_State2StrainStateOfAPoint)->ArgName("My")->Arg(100)->Arg(400)->Arg(3000)->Unit(benchmark::kMicrosecond);

// 300 kN of pull and 50 kNm: with its bars the section holds them; without
// them (a tension pile before the iteration has given it reinforcement) the
// cracked concrete holds no pull at any plane, which the strain state sees
// before it searches.
void BM_State2StrainStateOfAPulledPoint(benchmark::State& state) {
  Z2Bench_Strain(state, 300.0, 50.0, state.range(0) != 0);
}
BENCHMARK(BM_State2StrainStateOfAPulledPoint)->ArgName("bars")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
