// Building the result list's sets after a calculation: 5000 load
// collectives, each in a node of the beam's points and in one of the
// supports (100 nodes of 50 elements per family), so every element of the
// second family is matched to its set. The reference is one plain pass over
// the same elements; the goal is at most 20 times that.
#include <benchmark/benchmark.h>

#include <vector>

#include "bexacalc/beammember.h"
#include "bexalib/system0.h"
#include "outlist/resultwin.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_abschnitt.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/results/resnode.h"

namespace {

constexpr int kNodes = 100, kPerNode = 50;

struct Fixture {
  Nachweis verification;
  std::vector<Lastkollektiv> collectives;
  BeamMember member{};
  Fixture() : collectives(kNodes * kPerNode) {
    Reset_All_State();
    verification.type_id = 31;
    for (size_t i = 0; i < collectives.size(); ++i) {
      collectives[i].head.number = static_cast<int>(i + 1);
      collectives[i].verification = &verification;
    }
    for (int family = 1; family <= 2; ++family)
      for (int n = 0; n < kNodes; ++n) {
        ResultNode* node = Create_Result_Node(family, 3100 + 11, 2, 1, 1, 14, kPerNode);
        for (int b = 0; b < kPerNode; ++b) node->row_objects[b] = &collectives[static_cast<size_t>(n * kPerNode + b)];
      }
    New_Abschnitt_Record(nullptr, nullptr, -1)->length = 5.0;
    member.data = reinterpret_cast<AbschnittData*>(&member);
    First_Abschnitt()->member = &member;
    Set_Pfahl_Abschnitt(First_Abschnitt());
    Current_PfhParam()->external_stability = 0;
  }
  ~Fixture() {
    Set_Pfahl_Abschnitt(nullptr);
    First_Abschnitt()->member = nullptr;
    Free_All_Abschnitte();
    Reset_All_State();
  }
};

void BM_InitResultWindows(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    Init_Result_Windows();
    benchmark::DoNotOptimize(Result_Set_Count());
  }
  state.counters["sets"] = Result_Set_Count();
}
BENCHMARK(BM_InitResultWindows)->Unit(benchmark::kMicrosecond);

void BM_InitResultWindows_Reference(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    long sum = 0;
    for (ResultNode* node = First_Result_Node(); node; node = node->next)
      for (int b = 0; b < node->rows; ++b) sum += reinterpret_cast<long>(node->row_objects[b]) & 0xff;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_InitResultWindows_Reference)->Unit(benchmark::kMicrosecond);

}  // namespace
