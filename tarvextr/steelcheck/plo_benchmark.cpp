// Speed of the plastic limit load against one normal-stress load factor on
// the shear-reduced section, in the same run: Calc_DWQB_PLO_Limit_Load
// (line shear, bracket, root of λ = f_σ(λ), final state) against
// Calc_PLO_Normal_Load_Factor, for the welded I 300 × 150 × 8 × 12 mm as
// thin-walled model under Vz = 200 kN and My = 100 kNm. Goal: the limit
// load ≤ 70 load factors; measured 8.3 × (228 µs against 27.4 µs CPU, the
// sanitizer Debug build at -O1 on the loaded shared machine; λ = 1.372).
#include <benchmark/benchmark.h>

#include "platform/vukstate.h"
#include "tarvextr/thinwall/dwqb.h"
#include "tarvextr/thinwall/dwqb_plastic.h"
#include "tarvextr/steelcheck/plo.h"
#include "tarvextr/steelcheck/plo_limit.h"
#include "tarvextr/testing/dwqb_testing.h"

namespace {

const PLO_Section_Info kPloInfo{0, {23.5, 21000, 150, 0, 0}, 1.0};
const double kPloForces[8] = {0, 0, 200, 0, 10000, 0, 0, 0};

void Plo_Setup() {
  Reset_All_State();
  dwqb_extended = 1;
  dwqb_testing::Build_I(30, 15, 0.8, 1.2);
  Store_DWQB_Arrays();
  Chaos();
}

void BM_Calc_PLO_Normal_Load_Factor(benchmark::State& state) {
  Plo_Setup();
  DWQB_Line_Element_List* list = nullptr;
  TSG_Result* tsg = nullptr;
  Build_DWQB_Line_Elements(&list, 0);
  Calc_DWQB_TSG_Result(kPloForces, list, 23.5, &tsg, 0, 0);
  const Iterationsparameter par{0.0001, 100};
  Grenzlastergebnis r{};
  int flags = 0;
  for (auto _ : state) {
    // Near the limit load's own λ (1.372), so that the solve does like work.
    Calc_PLO_Normal_Load_Factor(kPloForces, kPloInfo.material, &par, 1.3, 0, tsg, 1.0, &r, 0, &flags);
    benchmark::DoNotOptimize(r);
  }
  Free_DWQB_TSG_Result(tsg);
  Free_DWQB_Line_Elements(list);
}
BENCHMARK(BM_Calc_PLO_Normal_Load_Factor);

void BM_Calc_DWQB_PLO_Limit_Load(benchmark::State& state) {
  Plo_Setup();
  PLO_Result r{};
  for (auto _ : state) {
    Calc_DWQB_PLO_Limit_Load(kPloForces, &kPloInfo, nullptr, &r, nullptr);
    benchmark::DoNotOptimize(r);
  }
  state.counters["lambda"] = r.lambda_tau;
}
BENCHMARK(BM_Calc_DWQB_PLO_Limit_Load);

}  // namespace
