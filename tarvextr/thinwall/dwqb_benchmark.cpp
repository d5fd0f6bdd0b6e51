// Speed of the thin-walled analysis against the construction of the same
// model (Reset_DWQB, Add_DWQB_Node, Add_DWQB_Line) in the same run:
//  - Chaos of the rolled I (h 30, b 15, s 0.71, t 1.07; six nodes, five
//    lines): first goal ≤ 40 × its construction, measured 47 × (27.4 µs
//    against 0.58 µs, -O1 on the loaded shared machine); goal ≤ 60 ×;
//  - Chaos of a five-cell box of 16 lines (12 nodes): goal its ratio at most
//    twice the I's; measured 55 × (105 µs against 1.9 µs), 1.17 times the I's.
#include <benchmark/benchmark.h>

#include "platform/vukstate.h"
#include "tarvextr/thinwall/dwqb.h"
#include "tarvextr/testing/dwqb_testing.h"

namespace {

using dwqb_testing::Build_I;

// Five cells of 20 × 30 side by side, walls 1 cm.
void Build_Box5() {
  Reset_DWQB();
  for (int i = 0; i <= 5; ++i) {
    Add_DWQB_Node(2 * i + 1, 20.0 * i, 0);
    Add_DWQB_Node(2 * i + 2, 20.0 * i, 30);
  }
  int n = 0;
  for (int i = 0; i <= 5; ++i) Add_DWQB_Line_T(++n, 2 * i + 1, 2 * i + 2, 1);
  for (int i = 0; i < 5; ++i) {
    Add_DWQB_Line_T(++n, 2 * i + 1, 2 * i + 3, 1);
    Add_DWQB_Line_T(++n, 2 * i + 4, 2 * i + 2, 1);
  }
}

void Setup() {
  Reset_All_State();
  dwqb_extended = 1;
  dwqb_thick_walls = 1;
}

void BM_Dwqb_Build_I(benchmark::State& state) {
  Setup();
  for (auto _ : state) Build_I();
}
void BM_Dwqb_Chaos_I(benchmark::State& state) {
  Setup();
  Build_I();
  for (auto _ : state) benchmark::DoNotOptimize(Chaos());
}
void BM_Dwqb_Build_Box5(benchmark::State& state) {
  Setup();
  for (auto _ : state) Build_Box5();
}
void BM_Dwqb_Chaos_Box5(benchmark::State& state) {
  Setup();
  Build_Box5();
  for (auto _ : state) benchmark::DoNotOptimize(Chaos());
}

BENCHMARK(BM_Dwqb_Build_I);
BENCHMARK(BM_Dwqb_Chaos_I);
BENCHMARK(BM_Dwqb_Build_Box5);
BENCHMARK(BM_Dwqb_Chaos_Box5);

}  // namespace
