// Speed of the load-collective generation. (a) 20 load cases of both roles
// in one grouping: 2^20 cases walked, 2 accepted; the reference is a plain
// loop over the same 2^20 binary counters with the all-equal test. Goal:
// within 4 times the reference. (b) 3000 distinct collectives of 20 entries
// kept in the red-black tree against sorting the same keys once. Goal:
// within 3 times the sort.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "nachweise/nwgenvor.h"
#include "nachweise/nwmodel.h"
#include "nachweise/nwtab.h"
#include "nachweise/treecompare.h"
#include "platform/vukstate.h"

namespace nachweise_benchmark {

// Both loops walk 2^20 = 1048576 states, so this number sets the cost of each.
constexpr int kLastfaelle = 20;

// Starts from a full reset and fills the tables before the rule is loaded. The factor tables are
// built first and then overwritten by hand, so the definition, the basis and the one action's
// factors are the values set here.
void Setup_Grouping() {
  Reset_All_State();
  Xnchw_New_Nachweis();
  Init_Tab_Einwirkungen(1);
  Add_Tab_Einwirkung(1, nullptr, "Q", 2, 0, 0, 2, 0);
  Init_Tab_Ordner(0);
  Init_Tab_Lastfaelle(kLastfaelle);
  for (int i = 1; i <= kLastfaelle; ++i) Add_Tab_Lastfall(i, nullptr, "LF", 0, 0);
  Init_Tab_Imperfektionen(0);
  Finish_Tab_Ordner();
  Load_Generierungsvorschrift(nullptr);
  Lkom_Generierung().einst.gen_regel = 3;
  Build_Faktor_Tabellen();
  Lkom_Faktoren& f = Lkom_Faktor_Tabellen();
  f.faktor_definition = 2;
  f.faktor_basis = 1;
  f.einwirkungen[0] = {1, 1, "Q", 1.0, 1.0, 1.5, 1.0};
  Lkom_Gruppierung& g = Lkom_Generierung().gruppierung[0];
  // The members are counted from 0, while the load cases above are numbered from 1.
  for (int i = 0; i < kLastfaelle; ++i) g.glieder.push_back({2, i});
}

void BM_GenerateOneGrouping(benchmark::State& state) {
  Setup_Grouping();
  for (auto _ : state) {
    Do_Generate_Lkoms();
    benchmark::DoNotOptimize(N_Generated_Lkoms());
  }
  // Checked once after the timing, so a wrong result fails the benchmark instead of passing as a
  // fast one.
  if (N_Generated_Lkoms() != 2) state.SkipWithError("expected 2 collectives");
  Reset_All_State();
}
BENCHMARK(BM_GenerateOneGrouping)->Unit(benchmark::kMillisecond);

// Each digit is 1 or 2 and the count starts with all digits at 1. Two states pass the test, all 1
// and all 2.
void BM_PlainCounterLoop(benchmark::State& state) {
  for (auto _ : state) {
    int zustand[kLastfaelle];
    std::fill(zustand, zustand + kLastfaelle, 1);
    int accepted = 0;
    for (;;) {
      bool equal = true;
      for (int i = 1; i < kLastfaelle && equal; ++i) equal = zustand[i] == zustand[0];
      accepted += equal;
      // Adds one with carry: leading digits of 2 fall back to 1 and the next digit becomes 2, so 2
      // 2 1 turns into 1 1 2. If every digit was 2, the walk is done.
      int i = 0;
      while (i < kLastfaelle && zustand[i] == 2) zustand[i++] = 1;
      if (i == kLastfaelle) break;
      zustand[i] = 2;
    }
    benchmark::DoNotOptimize(accepted);
  }
}
BENCHMARK(BM_PlainCounterLoop)->Unit(benchmark::kMillisecond);

// 3000 distinct collectives of 20 entries: the factors spell the index.
struct Keys {
  std::vector<Xnchw_Lastkollektiv> lk;
  std::vector<std::vector<Xnchw_Lkom_Eintrag>> entries;
  // Both vectors get their full size up front, because each collective points into the entries of
  // the same index. A copied Keys would still point into its source.
  Keys() : lk(3000), entries(3000) {
    for (int k = 0; k < 3000; ++k) {
      entries[k].resize(20);
      for (int i = 0; i < 20; ++i) {
        // Bit i % 12 of the index adds 0.35, so index 5 gives 1.35 at entries 0, 2, 12 and 14 and
        // 1.0 at the others before the last is replaced.
        const double f = 1.0 + ((k * 7919 + i * 104729) % 3000 == 0 ? 0.5 : 0.0) + ((k >> (i % 12)) & 1) * 0.35;
        entries[k][i] = {i + 1, 0, 1.0, f, f};
      }
      // The last entry grows by 0.01 per index, which alone keeps the keys distinct.
      entries[k][19].faktor = entries[k][19].faktor_2 = 1.0 + k * 0.01;
      lk[k] = Xnchw_Lastkollektiv{};
      lk[k].n_eintraege = 20;
      lk[k].eintraege = entries[k].data();
    }
  }
};

// The keys are built outside the timing; creating and freeing the tree is part of each timed pass.
void BM_TreeInsert3000(benchmark::State& state) {
  Keys keys;
  for (auto _ : state) {
    LKOM_RBTree* tree = Lkom_RBTree_New();
    for (Xnchw_Lastkollektiv& lk : keys.lk) Lkom_RBTree_Insert(tree, &lk);
    benchmark::DoNotOptimize(tree->n_nodes);
    Lkom_RBTree_Free(tree);
  }
}
BENCHMARK(BM_TreeInsert3000)->Unit(benchmark::kMicrosecond);

void BM_SortKeys3000(benchmark::State& state) {
  Keys keys;
  std::vector<const Xnchw_Lastkollektiv*> order(keys.lk.size());
  for (auto _ : state) {
    // Refilled in each pass, since the sort would otherwise get its own sorted result as input.
    for (size_t i = 0; i < order.size(); ++i) order[i] = &keys.lk[i];
    std::sort(order.begin(), order.end(),
              [](const Xnchw_Lastkollektiv* a, const Xnchw_Lastkollektiv* b) { return Compare_Lkom_Key(a, b) < 0; });
    benchmark::DoNotOptimize(order.data());
  }
}
BENCHMARK(BM_SortKeys3000)->Unit(benchmark::kMicrosecond);

}  // namespace nachweise_benchmark
