// The biaxial design of a rectangular pile point with 100 states: bending
// with shear, then the crack check of one origin. The reference is the
// biaxial engine alone on the records the driver filled, run as often as
// the driver runs it: bending, with shear, the control run of the strut
// angle; the safety check of the crack loads, the design it needs (the
// point has no input reinforcement) and the crack run. Goal: the
// driver within 1.3 times the reference (the sum of both reference figures).
//
// The driver allocates the loads afresh for each design situation, so after
// a run of fundamental states the record holds the (empty) last situation.
// The reference therefore fills its record by a run whose states are all
// earthquake ones with the fundamental partial factors: the last situation
// then holds the very loads and materials of the timed run's first one.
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

  ResultStateList Liste(int earthquake) {
    for (int j = 0; j < kBench21Zustaende; ++j) {
      flags[j] = StateFlags{1, 0};
      states[j] = ResultState{-1, 0, &flags[j], forces[j].data(), &results[static_cast<size_t>(j) * kStbErgebnisWerte],
                              &origin, 0, earthquake};
    }
    return ResultStateList{kBench21Zustaende, states.data()};
  }
  // reference: the states are earthquake ones with the fundamental factors.
  int Run(int code, bool reference = false) {
    Stb_Nachweis nw{code, {1.0, 1.0, 1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.0, 1.0}, {1, 1, 0, 1, 0, 0, 0}};
    if (reference) nw.factors[8] = nw.factors[2], nw.factors[9] = nw.factors[3];
    ResultStateList list = Liste(reference ? 1 : 0);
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

// The two halves of the point apart: the design with shear, the crack check.
void BM_Zweiachsig_Punkt_Bemessung(benchmark::State& state) {
  Bench21 b;
  for (auto _ : state) benchmark::DoNotOptimize(b.Run(31));
}
void BM_Zweiachsig_Punkt_Riss(benchmark::State& state) {
  Bench21 b;
  for (auto _ : state) benchmark::DoNotOptimize(b.Run(32));
}
BENCHMARK(BM_Zweiachsig_Punkt_Bemessung)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Zweiachsig_Punkt_Riss)->Unit(benchmark::kMillisecond);

// The engine alone on the design record the driver left, run as the driver
// runs it: bending, bending with shear, and the control run with the strut
// angle of the largest stirrups.
void BM_Zweiachsig_Engine_Allein(benchmark::State& state) {
  Bench21 b;
  b.Run(31, true);
  Calc21_Daten* d = const_cast<Calc21_Daten*>(Get_Calc21Daten());
  const int n = d->n_lastfaelle;
  const int schub = d->schub;
  if (n != kBench21Zustaende || schub == 0) state.SkipWithError("the record holds not the design loads");
  for (auto _ : state) {
    for (int s : {0, schub}) {
      d->schub = s;
      d->n_lastfaelle = n;
      benchmark::DoNotOptimize(Calc21_Nachweis(d, nullptr, nullptr));
    }
    double groesste = -1.0, winkel = 0.0;
    for (int j = 0; j < n; ++j)
      for (const Calc21_Schub& q : d->ergebnisse[j].schub)
        if (q.asw > groesste) groesste = q.asw, winkel = q.theta;
    if (winkel > 0.001) {
      d->schub_theta = winkel;
      d->n_lastfaelle = n;
      benchmark::DoNotOptimize(Calc21_Nachweis(d, nullptr, nullptr));
      d->schub_theta = 0.0;
    }
  }
}

// The crack record alone as the driver runs it: the safety check of the
// input reinforcement (none here), the design it then needs, and the crack
// evaluation of the designed bars.
void BM_Zweiachsig_Engine_Riss(benchmark::State& state) {
  Bench21 b;
  b.Run(32);
  Calc21_Daten* d = const_cast<Calc21_Daten*>(Get_Calc21Daten());
  const int n = d->n_lastfaelle;
  if (n < 1) state.SkipWithError("the record holds no crack loads");
  const int art = d->art, riss = d->riss;
  double designed[4];
  for (int q = 0; q < 4; ++q) designed[q] = d->gruppen[q].as_min;
  for (auto _ : state) {
    for (int a : {1, 0}) {
      for (int q = 0; q < 4; ++q) d->gruppen[q].as_min = 0.0;
      d->art = a, d->riss = 0;
      d->n_lastfaelle = n;
      benchmark::DoNotOptimize(Calc21_Nachweis(d, nullptr, nullptr));
    }
    for (int q = 0; q < 4; ++q) d->gruppen[q].as_min = designed[q];
    d->art = art, d->riss = riss;
    d->n_lastfaelle = n;
    benchmark::DoNotOptimize(Calc21_Nachweis(d, nullptr, nullptr));
  }
}
BENCHMARK(BM_Zweiachsig_Engine_Allein)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Zweiachsig_Engine_Riss)->Unit(benchmark::kMillisecond);

}  // namespace
