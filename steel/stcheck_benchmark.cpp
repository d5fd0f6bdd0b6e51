// Speed of the description check of IPE300 (closed forms, thin-walled
// analysis and the plastic capacities; run before every pile drawing)
// against one Run_DWQB_Analysis of the same model in the same run. Goal
// ≤ 30 ×. The rolled IPE300 is described by its EN 10365 dimensions.
// Measured 3.3 × (0.26 ms against 0.08 ms CPU, -O1 with sanitizers on the
// shared machine); most of the check is the plastic moduli over the real
// outlines (0.14 ms).
#include <benchmark/benchmark.h>

#include "platform/vukstate.h"
#include "steel/stglue.h"
#include "steel/stmaterial.h"
#include "steel/stwerte.h"

namespace {

Querschnittsbeschreibung Bench_IPE300() {
  Reset_All_State();
  Get_Profil_Datenbank_Status(nullptr);
  Querschnittsbeschreibung d;
  Init_Querschnittsbeschreibung(&d);
  Init_Stahlparameter(&d.material);
  d.shape = kQfI, d.rolled = 1;
  d.h = 300, d.tw = 7.1, d.bo = d.bu = 150, d.to = d.tu = 10.7, d.r = 15;
  return d;
}

void BM_Check_Querschnittsbeschreibung_IPE300(benchmark::State& state) {
  Querschnittsbeschreibung d = Bench_IPE300();
  for (auto _ : state) benchmark::DoNotOptimize(Check_Querschnittsbeschreibung(&d, nullptr, 0, ""));
}
BENCHMARK(BM_Check_Querschnittsbeschreibung_IPE300);

void BM_Run_DWQB_Analysis_IPE300(benchmark::State& state) {
  Querschnittsbeschreibung d = Bench_IPE300();
  for (auto _ : state) {
    Build_Querschnitt_Modell(&d, nullptr, nullptr, 0, 0, nullptr);
    benchmark::DoNotOptimize(Run_DWQB_Analysis());
  }
}
BENCHMARK(BM_Run_DWQB_Analysis_IPE300);

}  // namespace
