// Speed of the state II pile: the example's bored pile with a 600 kN head
// force across it, calculated once with the cracked section (analysis mode
// 3). Most of its time is the sections' strain-state and safety searches at
// the points where the forces exceed what the cracked section carries. The
// counter cpu_s is the process CPU seconds of the calculation.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <string>

#include "bexalib/system0.h"
#include "frame/testing/started_program.h"
#include "frame/testing/state2_pile.h"
#include "platform/vukstate.h"

namespace {

double Pfahl_Zustand2_Cpu_Seconds() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  return use.ru_utime.tv_sec + use.ru_utime.tv_usec * 1e-6 + use.ru_stime.tv_sec + use.ru_stime.tv_usec * 1e-6;
}

void BM_PileState2Head600(benchmark::State& state) {
  // The started program copies the annex files from the source tree.
  setenv("MORA_SOURCE_DIR", MORA_SOURCE_DIR_PATH, 0);
  Reset_All_State();
  const std::string doc = frame_testing::State2_Pile_Document(600.0);
  if (doc.empty()) {
    state.SkipWithError("the pile's document could not be written");
    return;
  }
  double cpu = 0.0;
  int runs = 0;
  for (auto _ : state) {
    Reset_All_State();
    frame_testing::Started_Program program;
    const double start = Pfahl_Zustand2_Cpu_Seconds();
    const int ok = frame_testing::Calculate_Pile_Document(program, doc, 3);
    cpu += Pfahl_Zustand2_Cpu_Seconds() - start;
    ++runs;
    if (ok == -1) {
      state.SkipWithError("the pile's document could not be loaded");
      break;
    }
  }
  Reset_All_State();
  if (runs > 0) state.counters["cpu_s"] = cpu / runs;
}
BENCHMARK(BM_PileState2Head600)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
