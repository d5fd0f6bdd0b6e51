// Speed of the load increase of the partial internal forces method against
// one evaluation, in the same run: Calc_TSV (evaluation, factor search,
// final evaluation) against Eval_TSV for the welded I 300 x 150 x 8 x 12 mm
// under My = 100 kNm and Vz = 200 kN. Goal: Calc_TSV ≤ 10 evaluations.
#include <benchmark/benchmark.h>

#include "tarvextr/steelcheck/tsv.h"

namespace {

struct Tsv_Case {
  TSV_Schnittgroessen forces;
  TSV_Parameter parameters{0, 23.5};
  TSV_Querschnitt section;
  Tsv_Case() {
    section.klasse = kTsvClassI;
    section.zo = -14.4, section.bo = 15, section.to = 1.2;
    section.zu = 14.4, section.bu = 15, section.tu = 1.2;
    section.hs = 27.6, section.ts = 0.8;
    forces.My = 10000;
    forces.Vz = 200;
  }
};

void BM_Eval_TSV(benchmark::State& state) {
  const Tsv_Case c;
  TSV_Ergebnis r;
  for (auto _ : state) {
    Eval_TSV(&c.forces, &c.parameters, &c.section, &r, nullptr);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_Eval_TSV);

void BM_Calc_TSV(benchmark::State& state) {
  const Tsv_Case c;
  TSV_Ergebnis r;
  for (auto _ : state) {
    Calc_TSV(&c.forces, &c.parameters, &c.section, &r);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_Calc_TSV);

}  // namespace
