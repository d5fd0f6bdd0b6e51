// Speed of the passive earth-pressure distribution as the pile's bedding
// check asks for it in every collective and step: ten layers with ground
// water and the pile's width (two sub-layers each), read at 100 depths.
// The reference is the coefficient work the distribution cannot avoid: the
// two mobilised coefficients per working layer in a plain loop. Goal: the
// distribution within ten times the reference.
#include <benchmark/benchmark.h>

#include "geotech/erddruck.h"
#include "geotech/erddruck_beiwerte.h"

namespace erddruck_benchmark {

struct Profil {
  Erddruck_Problem problem{};
  Erddruck_Wand range{};
  Profil() {
    Init_Erddruck_Problem(&problem, 0, 0, 10, nullptr);
    for (int i = 0; i < 10; ++i) {
      Erddruck_Schicht& l = problem.Schichten[i];
      l.Dicke = 2.0;
      l.Reibungswinkel = 27.5 + i;
      l.Wichte = 19.0;
      l.Wichte_unter_Auftrieb = 11.0;
      l.Kohaesion = i % 3 == 0 ? 5.0 : 0.0;
      l.Unterteilungen = 2;
    }
    problem.Grundwasser = 5.0;
    problem.Grenzwinkel_gekruemmt = 30.0;
    problem.Gleitflaechen_Verfahren = problem.Kohaesion_Verfahren = problem.Raeumlich_Verfahren = 1;
    Init_Erddruck_Wand(&range, nullptr);
    range.Oberkante = 0.0;
    range.Unterkante = 20.0;
    range.Breite = 0.88;
  }
  ~Profil() { Free_Erddruck_Problem(&problem); }
};

void BM_ErddruckVerteilungPassiv(benchmark::State& state) {
  Profil p;
  Erddruck_Ordinate* list = nullptr;
  int n = 0;
  for (auto _ : state) {
    Free_Erddruck_Ordinaten(n, &list);
    n = Calc_Erddruck_Verteilung(0, &p.problem, &p.range, &list);
    double sum = 0.0;
    for (int k = 0; k < 100; ++k) {
      double a = 0, b = 0;
      Get_Erddruck_An_Tiefe(n, list, 0.2 * k, &a, &b);
      sum += a + b;
    }
    benchmark::DoNotOptimize(sum);
  }
  Free_Erddruck_Ordinaten(n, &list);
}
BENCHMARK(BM_ErddruckVerteilungPassiv);

// Two mobilised coefficients for each of the 21 working layers (20 sub-layers
// and the split at the water level).
void BM_ErddruckBeiwerteAllein(benchmark::State& state) {
  for (auto _ : state) {
    double sum = 0.0;
    for (int i = 0; i < 21; ++i) {
      const double phi = 27.5 + i / 2;
      double k = 0, k0 = 0, d0 = 0;
      sum += Calc_Kgh_Mobilisiert(0, 0, 'g', 1.0, 0, 0, phi * 2 / 3, phi, 30.0, 1, &k, &k0, &d0);
      sum += Calc_Kgh_Mobilisiert(0, 0, 'g', 1.0, 0, 0, 0.0, phi, 30.0, 1, &k, &k0, nullptr);
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ErddruckBeiwerteAllein);

}  // namespace erddruck_benchmark
