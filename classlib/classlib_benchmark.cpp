// The class library's collections against the standard containers, 100 000
// distinct integer keys each. Goal: at most three times the reference.
//
// The hash table's figure is mostly page faults: its slot arrays are large
// blocks that the allocator hands back to the system when freed, so every
// run touches fresh pages (about 900), while the reference's small nodes
// stay in the allocator's free lists. Where faults are costly (virtual
// machines) that alone makes several times the reference; with the
// allocator keeping freed memory (MALLOC_TOP_PAD_=100000000) the table
// takes about 0.6 of it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <deque>
#include <set>
#include <unordered_set>

#include "classlib/hashbase.h"
#include "classlib/parr.h"
#include "classlib/tree.h"

namespace {

constexpr uintptr_t kKeys = 100000;

CltnElem Key(uintptr_t i) { return reinterpret_cast<CltnElem>(i); }

void BM_HashBase_Add_Find(benchmark::State& state) {
  for (auto _ : state) {
    HashBase table;
    for (uintptr_t i = 1; i <= kKeys; ++i) table.add(Key(i));
    for (uintptr_t i = 1; i <= kKeys; ++i) benchmark::DoNotOptimize(table.find(Key(i)));
  }
}
BENCHMARK(BM_HashBase_Add_Find);

void BM_UnorderedSet_Insert_Find(benchmark::State& state) {
  for (auto _ : state) {
    std::unordered_set<uintptr_t> table;
    for (uintptr_t i = 1; i <= kKeys; ++i) table.insert(i);
    for (uintptr_t i = 1; i <= kKeys; ++i) benchmark::DoNotOptimize(table.find(i));
  }
}
BENCHMARK(BM_UnorderedSet_Insert_Find);

void BM_TreeBase_Ascending_Add(benchmark::State& state) {
  for (auto _ : state) {
    TreeBase tree;
    for (uintptr_t i = 1; i <= kKeys; ++i) tree.add(Key(i));
    benchmark::DoNotOptimize(tree.size());
  }
}
BENCHMARK(BM_TreeBase_Ascending_Add);

void BM_Set_Ascending_Insert(benchmark::State& state) {
  for (auto _ : state) {
    std::set<uintptr_t> tree;
    for (uintptr_t i = 1; i <= kKeys; ++i) tree.insert(i);
    benchmark::DoNotOptimize(tree.size());
  }
}
BENCHMARK(BM_Set_Ascending_Insert);

void BM_PArrBase_Prepend(benchmark::State& state) {
  for (auto _ : state) {
    PArrBase array;
    for (uintptr_t i = 1; i <= kKeys; ++i) array.prepend(Key(i));
    benchmark::DoNotOptimize(array.size());
  }
}
BENCHMARK(BM_PArrBase_Prepend);

void BM_Deque_Push_Front(benchmark::State& state) {
  for (auto _ : state) {
    std::deque<uintptr_t> array;
    for (uintptr_t i = 1; i <= kKeys; ++i) array.push_front(i);
    benchmark::DoNotOptimize(array.size());
  }
}
BENCHMARK(BM_Deque_Push_Front);

}  // namespace
