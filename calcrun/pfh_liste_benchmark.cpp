// Speed of the pile's result list against the run it reports: the bored
// pile of D 0.88 m and 20 m in sand under a head load, run through the
// pre-check and the guarded run, then its list "<id>_pfh.oli" written. Goal:
// writing the list takes no longer than the run (counter list_per_run at
// most 1).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "calcrun/calcmsg.h"
#include "calcrun/clcrun.h"
#include "calcrun/testing/pile_run_testing.h"
#include "itools/compfile.h"
#include "pfahl1/pfh_liste.h"
#include "pfahl1/pfh_nwclc.h"

namespace {

double Seconds_Since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

void BM_PileResultList(benchmark::State& state) {
  calcrun_testing::Pile_Model model(100.0, 1000.0);
  Pfh_Hinweis_Flags()[12] = 0;
  char dir[] = "/tmp/mora-liste-XXXXXX";
  if (!mkdtemp(dir)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  Set_Component_Id((std::string(dir) + "/Pfahl2").c_str());
  double run = 0, list = 0;
  for (auto _ : state) {
    Prepare_Pile_Calculation();
    auto t = std::chrono::steady_clock::now();
    New_Calc_Texts();
    benchmark::DoNotOptimize(Start_Calc_Run(0, 0));
    run += Seconds_Since(t);
    t = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(Pfh_Write_Ergebnisliste());
    list += Seconds_Since(t);
    Offer_Detail_Point();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["run_s"] = run / n;
  state.counters["list_s"] = list / n;
  state.counters["list_per_run"] = run > 0 ? list / run : 0;
  std::remove(Component_File_Name("_pfh.oli"));
  std::remove(dir);
}
BENCHMARK(BM_PileResultList)->Unit(benchmark::kMillisecond);

}  // namespace
