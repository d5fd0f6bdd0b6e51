// The biaxial design of a rectangular pile point with 100 states: bending
// with shear, then the crack check of one origin. The reference is the
// biaxial engine alone on the records the driver filled: its two design
// runs (bending, then with shear) and the crack run. Goal: the driver
// within 1.3 times the reference.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "btnfelka2/stbemop.h"
#include "material/stbmat.h"
#include "platform/vukstate.h"
#include "stbem/bemwerte.h"
#include "stbem/gradmap.h"
#include "stbem/stbfr_21.h"
#include "stbnch/calc_21.h"

namespace {

constexpr int kBench21Zustaende = 100;

struct Bench21 {
  Stbemop* options = New_Stbemop();
  std::vector<float> row = std::vector<float>(230, 0.0f);
  SectionHeader header{3, 6, 1};
  Stb_Pfahlblock block{};
  std::vector<std::vector<double>> forces;
  std::vector<double> results = std::vector<double>(static_cast<size_t>(kBench21Zustaende) * kStbErgebnisWerte);
  std::vector<StateFlags> flags = std::vector<StateFlags>(kBench21Zustaende);
  std::vector<ResultState> states = std::vector<ResultState>(kBench21Zustaende);
  int origin = 0;

  Bench21() {
    Reset_All_State();
    options->din_betonguete = Map_Betonguete_Position(9, 1, 0);
    options->din_stahlguete_laengs = Map_Stahlguete_Position(kStahlB500B, 1);
    Set_Stbemop_Normwerte(options);
    Set_Bemessungswerte(row.data(), options, 1);
    row[0] = 40.0f, row[1] = 50.0f;
    for (int i = 41; i <= 44; ++i) row[i] = 5.0f;
    row[16] = 1.1f;
    row[20] = 1.1f;   // shear design
    row[21] = 1.1f;   // crack check
    row[38] = 0.1f;
    row[59] = 0.3f;   // crack width
    for (int c = 60; c <= 63; ++c) row[c] = 16.0f;
    row[105] = 9.0f;
    for (int j = 0; j < kBench21Zustaende; ++j)
      forces.push_back({-300.0 - 5.0 * j, 20.0 + 0.3 * j, 40.0 + 0.5 * j, 2.0, 60.0 + 1.5 * j, 25.0 + 0.4 * j});
  }
  ~Bench21() {
    Delete_Stbemop(options);
    Reset_All_State();
  }
  Bench21(const Bench21&) = delete;
  Bench21& operator=(const Bench21&) = delete;

  ResultStateList Liste() {
    for (int j = 0; j < kBench21Zustaende; ++j) {
      flags[j] = StateFlags{1, 0};
      states[j] = ResultState{-1, 0, &flags[j], forces[j].data(), &results[static_cast<size_t>(j) * kStbErgebnisWerte],
                              &origin, 0, 0};
    }
    return ResultStateList{kBench21Zustaende, states.data()};
  }
  int Run(int code) {
    Stb_Nachweis nw{code, {1.0, 1.0, 1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.0, 1.0}, {1, 1, 0, 1, 0, 0, 0}};
    ResultStateList list = Liste();
    Stb_Punkt p{&header, row.data(), static_cast<int>(row.size()), &block, nullptr, ""};
    return Calc_Bemessung_Zweiachsig(&nw, &p, &list, nullptr);
  }
};

void BM_Zweiachsig_Punkt(benchmark::State& state) {
  Bench21 b;
  for (auto _ : state) {
    benchmark::DoNotOptimize(b.Run(31));
    benchmark::DoNotOptimize(b.Run(32));
  }
}
BENCHMARK(BM_Zweiachsig_Punkt)->Unit(benchmark::kMillisecond);

// The engine alone on the design record the driver left, run without and
// with shear (the driver's two design runs).
void BM_Zweiachsig_Engine_Allein(benchmark::State& state) {
  Bench21 b;
  b.Run(31);
  Calc21_Daten* d = const_cast<Calc21_Daten*>(Get_Calc21Daten());
  const int n = d->n_lastfaelle;
  const int schub = d->schub;
  for (auto _ : state) {
    for (int s : {0, schub}) {
      d->schub = s;
      d->n_lastfaelle = n;
      benchmark::DoNotOptimize(Calc21_Nachweis(d, nullptr, nullptr));
    }
  }
}

// The crack record alone, to add to the design record's time.
void BM_Zweiachsig_Engine_Riss(benchmark::State& state) {
  Bench21 b;
  b.Run(32);
  Calc21_Daten* d = const_cast<Calc21_Daten*>(Get_Calc21Daten());
  const int n = d->n_lastfaelle;
  for (auto _ : state) {
    d->n_lastfaelle = n;
    benchmark::DoNotOptimize(Calc21_Nachweis(d, nullptr, nullptr));
  }
}
BENCHMARK(BM_Zweiachsig_Engine_Allein)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Zweiachsig_Engine_Riss)->Unit(benchmark::kMillisecond);

}  // namespace
