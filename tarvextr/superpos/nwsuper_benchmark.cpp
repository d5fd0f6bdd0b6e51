// Speed of the superposition of an extreme set.
//
// Realistic set: one permanent action with 10 load cases and eight variable
// actions with 20 each (two of them holding 10 in an alternative
// category), f3 0.7 and f4 1.0 (eight leading variants), 1000 points, 14
// components, values from arrays; with and without origins (the origin run
// reports the pool size). Reference: the same variants x load cases x
// points x 2 * 14^2 multiply-adds into a scratch block. Goal: without
// origins within 2x of the reference.
//
// Enumeration: one permanent and three variable actions with 4 to 16 load
// cases, 10 points, against enumerating every combination of every
// variant. Goal: the engine at least 100x faster at 16; its 16-case time at
// most 6x its 4-case time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "tarvextr/actions/extrinfo.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/superpos/nwsuper.h"

namespace {

struct Store {
  int points;
  int components;
  std::map<const void*, std::vector<double>> of;
};

int Values(Lastfall* load_case, void* source, ResultMatrix* out) {
  auto* s = static_cast<Store*>(source);
  auto it = s->of.find(load_case);
  if (it == s->of.end()) return 0;
  *out = ResultMatrix{it->second.data(), s->points, s->components, s->components};
  return 1;
}

// A container and one set over it: `permanent` load cases of a permanent
// action and `variable` actions with `per_action` load cases each, of
// which those of the first `alternatives` actions lie half in category 31.
struct Set_Fixture {
  Einwirkungen* c = New_Einwirkungen();
  Extremierung* set = Create_Extremierung(kLastkollektiv_Einwirkung, 1, 1, nullptr);
  Store store;
  std::vector<Lastfall*> permanent_cases;
  std::vector<std::vector<Lastfall*>> variable_cases;

  Set_Fixture(int points, int components, int permanent, int variable, int per_action, int alternatives)
      : store{points, components, {}} {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> value(-10.0, 10.0);
    const auto values = [&] {
      std::vector<double> v(static_cast<size_t>(points * components));
      for (double& x : v) x = value(rng);
      return v;
    };
    int number = 0;
    Einwirkung* g = Add_New_Einwirkung(c, 0, kKlasseStaendig, 0, 1, 1, nullptr, 0, nullptr);
    for (int i = 0; i < permanent; ++i) {
      ++number;
      Lastfall* lf = Add_New_Lastfall(g, kLastfallAdditiv, number, number, nullptr, 0, nullptr, nullptr);
      store.of[lf] = values();
      permanent_cases.push_back(lf);
    }
    Add_Extremierung_Entry(set, 1, g, 1.35, 1.0, 1.0, 1.0);
    for (int a = 0; a < variable; ++a) {
      Einwirkung* q = Add_New_Einwirkung(c, 1, kKlasseVeraenderlich, 1, a + 2, a + 2, nullptr, 0, nullptr);
      variable_cases.emplace_back();
      for (int i = 0; i < per_action; ++i) {
        ++number;
        const int category = a < alternatives && i < per_action / 2 ? 31 : kLastfallAdditiv;
        Lastfall* lf = Add_New_Lastfall(q, category, number, number, nullptr, 0, nullptr, nullptr);
        store.of[lf] = values();
        variable_cases.back().push_back(lf);
      }
      Add_Extremierung_Entry(set, 1, q, 1.5, 0.0, 0.7, 1.0);
    }
  }
  ~Set_Fixture() {
    Free_Extremierung(set);
    Free_Einwirkungen(c);
  }
};

void Superpose(benchmark::State& state, bool origins) {
  Set_Fixture f(1000, 14, 10, 8, 20, 2);
  ExtrInfo* info = origins ? Create_ExtrInfo(1000, 14, 0) : nullptr;
  Contribution_Context ctx{0, Values, nullptr, &f.store, ExtremalMatrix{nullptr, 1000, 14, 0, 0, 0}, info, nullptr};
  for (auto _ : state) {
    Superpose_Extremierung(f.set, &ctx);
    benchmark::DoNotOptimize(ctx.target.data);
  }
  if (info) state.counters["pool"] = info->pool_size;
  Release_Context_Targets(&ctx);
  Free_ExtrInfo(info);
}

void BM_Superpose_Set(benchmark::State& state) { Superpose(state, false); }
void BM_Superpose_Set_Origins(benchmark::State& state) { Superpose(state, true); }
BENCHMARK(BM_Superpose_Set)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Superpose_Set_Origins)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same amount of arithmetic as a plain loop: per variant, load case and
// point 2 * 14^2 multiply-adds into a scratch block.
void BM_Superpose_Reference(benchmark::State& state) {
  Set_Fixture f(1000, 14, 10, 8, 20, 2);
  const int n = 14;
  std::vector<double> block(static_cast<size_t>(1000 * 2 * n * n), 0.0);
  std::vector<const std::vector<double>*> cases;
  for (const auto& [lf, v] : f.store.of) cases.push_back(&v);
  for (auto _ : state) {
    for (int variant = 0; variant < 8; ++variant) {
      const double factor = 0.7 + 0.01 * variant;
      for (const std::vector<double>* v : cases) {
        const double* p = v->data();
        for (int i = 0; i < 1000; ++i) {
          double* out = block.data() + static_cast<size_t>(i) * 2 * n * n;
          const double* row = p + i * n;
          for (int k = 0; k < 2 * n; ++k)
            for (int j = 0; j < n; ++j) out[k * n + j] += factor * row[j];
        }
      }
    }
    benchmark::DoNotOptimize(block.data());
  }
}
BENCHMARK(BM_Superpose_Reference)->Unit(benchmark::kMillisecond)->Iterations(3);

// --- Against enumeration ----------------------------------------------------

constexpr int kEnumPoints = 10;
constexpr int kEnumComponents = 3;

// One permanent and three variable actions sharing `cases` load cases.
struct Enum_Fixture : Set_Fixture {
  explicit Enum_Fixture(int cases)
      : Set_Fixture(kEnumPoints, kEnumComponents, cases / 4, 3, (cases - cases / 4 + 2) / 3, 0) {}
};

void BM_Engine(benchmark::State& state) {
  Enum_Fixture f(static_cast<int>(state.range(0)));
  Contribution_Context ctx{0, Values, nullptr, &f.store, ExtremalMatrix{nullptr, kEnumPoints, kEnumComponents, 0, 0, 0},
                           nullptr, nullptr};
  for (auto _ : state) {
    Superpose_Extremierung(f.set, &ctx);
    benchmark::DoNotOptimize(ctx.target.data);
  }
  Release_Context_Targets(&ctx);
}
BENCHMARK(BM_Engine)->Arg(4)->Arg(8)->Arg(12)->Arg(16)->Unit(benchmark::kMicrosecond);

// Every variant (each variable action leading) and every choice of m*f1 or
// m*f2 per load case, enveloped per point and component.
void BM_Enumeration(benchmark::State& state) {
  Enum_Fixture f(static_cast<int>(state.range(0)));
  struct Part {
    const double* v;
    double f1, f2;
    int action;  // -1 permanent
  };
  std::vector<Part> parts;
  for (Lastfall* lf : f.permanent_cases) parts.push_back({f.store.of[lf].data(), 1.35, 1.0, -1});
  for (size_t a = 0; a < f.variable_cases.size(); ++a)
    for (Lastfall* lf : f.variable_cases[a]) parts.push_back({f.store.of[lf].data(), 1.5, 0.0, static_cast<int>(a)});
  const size_t n = parts.size();
  std::vector<double> hi(kEnumPoints * kEnumComponents), lo(hi.size());
  for (auto _ : state) {
    std::fill(hi.begin(), hi.end(), -1e300);
    std::fill(lo.begin(), lo.end(), 1e300);
    for (int lead = 0; lead < 3; ++lead) {
      for (unsigned long bits = 0; bits < (1ul << n); ++bits) {
        for (int p = 0; p < kEnumPoints; ++p) {
          double row[kEnumComponents] = {};
          for (size_t i = 0; i < n; ++i) {
            const Part& part = parts[i];
            const double m = part.action < 0 || part.action == lead ? 1.0 : 0.7;
            const double factor = m * ((bits >> i) & 1 ? part.f1 : part.f2);
            for (int k = 0; k < kEnumComponents; ++k) row[k] += factor * part.v[p * kEnumComponents + k];
          }
          for (int k = 0; k < kEnumComponents; ++k) {
            const size_t at = static_cast<size_t>(p * kEnumComponents + k);
            hi[at] = std::max(hi[at], row[k]);
            lo[at] = std::min(lo[at], row[k]);
          }
        }
      }
    }
    benchmark::DoNotOptimize(hi.data());
  }
}
BENCHMARK(BM_Enumeration)->Arg(4)->Arg(8)->Arg(12)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
