// Appending origin entries: two records of one result block (the values'
// and the node values' origins) filled in turn, each point's slots taken in
// turn, as the superposition does. Each pool grows in steps of
// 2 * points + 100 entries; with the other record's pool beside it, it can
// seldom grow where it lies. Goal: the time per entry does not grow with
// the number of entries (a pool moved at every step copies O(n² / points)
// entries in all). Far beyond these sizes the first touch of the fresh
// pages takes over, alike for any growth.
#include <benchmark/benchmark.h>

#include "tarvextr/actions/extrinfo.h"

namespace {

void BM_ExtrInfoAppend(benchmark::State& state) {
  const int points = static_cast<int>(state.range(0));
  const long entries = state.range(1);  // per record
  const ExtrOrigin term{kOrigin_Lastfall, 1.35f, 1.0f, nullptr, -1};
  for (auto _ : state) {
    ExtrInfo* records[2] = {Create_ExtrInfo(points, 1, 0), Create_ExtrInfo(points, 1, 0)};
    for (long n = 0; n < entries; ++n)
      for (ExtrInfo* info : records)
        Add_ExtrInfo_Origin(&term, Get_ExtrInfo_Slot(info, static_cast<int>(n % points), 0,
                                                     static_cast<int>(n / points % 2)));
    benchmark::DoNotOptimize(records[0]->pool);
    state.counters["pool"] = records[0]->pool_size;
    for (ExtrInfo* info : records) Free_ExtrInfo(info);
  }
  state.SetItemsProcessed(state.iterations() * 2 * entries);
}
BENCHMARK(BM_ExtrInfoAppend)
    ->Args({1, 1 << 13})
    ->Args({1, 1 << 16})
    ->Args({1, 1 << 19})
    ->Args({1000, 1 << 16})
    ->Args({1000, 1 << 19})
    ->Unit(benchmark::kMillisecond);

}  // namespace
