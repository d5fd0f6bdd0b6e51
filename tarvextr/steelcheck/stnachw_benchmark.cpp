// Speed of the steel check of a cached section against the stress
// evaluation it wraps, in the same run: Calc_Stahl_Nachweis of HE300B (EN
// 1993, elastic checks, plane) for 1000 force sets against
// Calc_DWQB_Point_Stresses of the same section and forces. Goal ≤ 3 ×; a
// cache hit runs no analysis. Measured 1.4 × (5.4 ms against 3.9 ms CPU per
// 1000 sets, -O1 with sanitizers on the loaded shared machine). Without the profile table (MORA_SOURCE_DIR
// unset) a welded I of HE300B's dimensions stands in.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/vukstate.h"
#include "tarvextr/profiles/dwqb_builder.h"
#include "tarvextr/profiles/profil.h"
#include "tarvextr/profiles/profil_gen.h"
#include "tarvextr/steelcheck/stnachw.h"

namespace {

struct Section {
  Querschnitt_Kopf kopf{};
  Querschnitt_Werte werte{};
  Querschnitt_Name name{};
};

Section Make_HE300B() {
  Reset_All_State();
  Section s;
  std::memset(s.name.text, ' ', 39);
  s.kopf.material = 5;
  s.werte.optionen[2] = static_cast<float>(7 + 65536.0 * 7 + 0.1);
  const char* src = std::getenv("MORA_SOURCE_DIR");
  if (src) {
    const std::string dir = "/tmp/mora_stnachw_bench";
    std::string error;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (Write_Profil_Data_Files(std::string(src) + "/tarvextr/data/profil.csv", dir, &error)) {
      setenv("DATA", dir.c_str(), 1);
      float v[kProfilWerte];
      char code[5];
      s.kopf.profile_index = Find_Profil("HE300B", v, code);
    }
  }
  if (s.kopf.profile_index > 0) {
    std::memcpy(s.name.text + 4, "HE300B", 6);
  } else {
    s.kopf.shape_code = 1;
    s.werte.dim[0] = 30, s.werte.dim[1] = 30, s.werte.dim[2] = 1.1f, s.werte.dim[3] = 1.9f;
  }
  return s;
}

void BM_Calc_Stahl_Nachweis(benchmark::State& state) {
  Section s = Make_HE300B();
  const Stahl_Nachweis_Optionen en{{1, 0}};
  double o[9];
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      benchmark::DoNotOptimize(Calc_Stahl_Nachweis(&en, -1000 + i, 0, 50, 0, 100 - 0.1 * i, 0, 0, 0, &s.kopf, &s.name,
                                                   &s.werte, 1.0, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6],
                                                   &o[7], &o[8], 0, 0, nullptr, nullptr));
    }
  }
}
BENCHMARK(BM_Calc_Stahl_Nachweis)->Unit(benchmark::kMillisecond);

void BM_Calc_DWQB_Point_Stresses(benchmark::State& state) {
  Section s = Make_HE300B();
  Build_DWQB_Querschnitt(&s.kopf, &s.name, &s.werte, 4, nullptr, nullptr);
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i)
      benchmark::DoNotOptimize(Calc_DWQB_Point_Stresses(-1000 + i, 0, 50, 0, (100 - 0.1 * i) * 100, 0, 0, 0));
  }
}
BENCHMARK(BM_Calc_DWQB_Point_Stresses)->Unit(benchmark::kMillisecond);

}  // namespace
