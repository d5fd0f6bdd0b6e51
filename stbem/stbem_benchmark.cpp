// The design of the pile's verification points: 201 points of one circular
// section with 100 load collectives each through the point driver, with the
// set-up reused from point to point and built anew at every point; the
// reference is the uniaxial design of the same states alone (one engine run
// per design situation, no point set-up, working copy or post-pass). Goal:
// the driver with reuse within 1.5 times the reference.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bexacalc/beammember.h"
#include "bexalib/system0.h"
#include "btnfelka2/stbemop.h"
#include "material/stbmat.h"
#include "nad/nadactive.h"
#include "nad/nadec2.h"
#include "platform/vukstate.h"
#include "stbem/gradmap.h"
#include "stbem/stbbemess.h"
#include "stbem/stbfr_15.h"
#include "vank/Stbnw/stbnw2a.h"
#include "vank/querschnitt.h"
#include "vank/stbnwpkt.h"
#include "vank/vankbeam.h"

namespace {

constexpr int kBenchPunkte = 201;
constexpr int kBenchZustaende = 100;

struct BenchPfahl {
  BeamMember member{};
  AbschnittData data{};
  Abschnitt section{};
  Stb_Nachweis nw{41, {1.0, 1.0, 1.5, 1.15, 1.2, 1.0, 1.5, 1.15, 1.5, 1.15}, {0, 0, 0, 0, 0, 0, 0}, 1};
  // Axis rows (N at 7, My at 11) and own values of every point's states.
  std::vector<double> axis, values;
  std::vector<StateFlags> flags;
  std::vector<ResultState> states;

  static BenchPfahl*& Current() {
    static BenchPfahl* p = nullptr;
    return p;
  }

  BenchPfahl() {
    Reset_All_State();
    Init_AbschnittData(&data);
    AbschnittQuerschnitt& q = data.querschnitt;
    q.kind = kQuerschnittKreis;
    q.start.dimension1 = q.end.dimension1 = 0.6;
    q.a = 0.06;
    q.groups[0].area = q.groups[0].second_area = 20e-4;
    q.groups[0].variable = 1;
    data.bemop->ec2_betonguete = 10;
    data.bemop->ec2_stahlguete_laengs = Map_Stahlguete_Position(kStahlB500B, 1);
    Set_Stbemop_Normwerte(data.bemop);
    Init_EC2_Params_By_Norm(1, Get_NAD_EC2());
    member.data = &data;
    section.member = &member;
    section.number = 1;
    Current() = this;
    Stb_Punkt_Umgebung& u = Stb_Punkt_Umgebung_State();
    u.point_count = [] { return kBenchPunkte; };
    u.section_of_point = [](int k, double* local) -> Abschnitt* {
      *local = k / (kBenchPunkte - 1.0);
      return &Current()->section;
    };
    axis.assign(static_cast<size_t>(kBenchPunkte) * kBenchZustaende * 15, 0.0);
    values.assign(static_cast<size_t>(kBenchZustaende) * 28, 0.0);
    for (int p = 0; p < kBenchPunkte; ++p)
      for (int j = 0; j < kBenchZustaende; ++j) {
        double* a = &axis[(static_cast<size_t>(p) * kBenchZustaende + j) * 15];
        a[7] = -400.0 - 12.0 * j + p;                          // N, compression
        a[11] = (80.0 + 2.5 * j) * std::sin(0.01 * (p + 1));  // My
        a[12] = 20.0 + 0.5 * j;                               // Mz
        a[8] = 30.0 + 0.2 * j;
      }
    flags.resize(kBenchZustaende);
    states.resize(kBenchZustaende);
  }
  ~BenchPfahl() {
    Release_AbschnittData(&data);
    Current() = nullptr;
    Reset_All_State();
  }
  BenchPfahl(const BenchPfahl&) = delete;
  BenchPfahl& operator=(const BenchPfahl&) = delete;

  // The states of point p, undesigned; forces at the axis row (library) or
  // at N (the driver's own).
  ResultStateList Liste(int p, bool library) {
    for (int j = 0; j < kBenchZustaende; ++j) {
      flags[j] = StateFlags{1, 0};
      const double* a = &axis[(static_cast<size_t>(p) * kBenchZustaende + j) * 15];
      states[j] = ResultState{-1, 0, &flags[j], library ? a : a + 7, &values[static_cast<size_t>(j) * 28],
                              nullptr, 0, 0, library ? 28 : kStbErgebnisWerte};
    }
    return ResultStateList{kBenchZustaende, states.data()};
  }
};

void BM_Stb_Nachweispunkt(benchmark::State& state) {
  BenchPfahl pile;
  Stb_Punkt_Umgebung_State().reuse = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int p = 0; p < kBenchPunkte; ++p) {
      ResultStateList list = pile.Liste(p, true);
      benchmark::DoNotOptimize(Calc_Stb_Nachweispunkt(&pile.nw, p, &list));
    }
  }
  state.counters["points"] = kBenchPunkte;
}
BENCHMARK(BM_Stb_Nachweispunkt)->Arg(1)->Arg(0)->ArgName("reuse")->Unit(benchmark::kMillisecond);

// The reference: the uniaxial design of the same states per point, with the
// design section of the first point.
void BM_Stb_Einachsig_Allein(benchmark::State& state) {
  BenchPfahl pile;
  ResultStateList first = pile.Liste(0, true);
  Calc_Stb_Nachweispunkt(&pile.nw, 0, &first);  // publishes header and row
  Stb_Punkt_Modul& m = Stb_Punkt_Modul_State();
  Stb_Pfahlblock block{};
  block.nad = Design_Section().nad;
  std::vector<double> results(static_cast<size_t>(kBenchZustaende) * kStbErgebnisWerte);
  for (auto _ : state) {
    for (int p = 0; p < kBenchPunkte; ++p) {
      ResultStateList list = pile.Liste(p, false);
      for (int j = 0; j < kBenchZustaende; ++j) list.states[j].result = &results[static_cast<size_t>(j) * kStbErgebnisWerte];
      Stb_Punkt point{&m.header, m.row, 230, &block, nullptr, ""};
      benchmark::DoNotOptimize(Calc_Bemessung_Einachsig(&pile.nw, &point, &list, 0, nullptr));
    }
  }
  state.counters["points"] = kBenchPunkte;
}
BENCHMARK(BM_Stb_Einachsig_Allein)->Unit(benchmark::kMillisecond);

}  // namespace
