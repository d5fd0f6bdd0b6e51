// Speed of the temperature field: a 30 × 30 cm column heated on four sides
// for 90 minutes on 36 × 36 divisions, against a reference on the same grid
// and steps that evaluates the properties once per node and step and does
// not iterate. Goal: time per node iteration of the field at most twice the
// reference's time per node step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "material/tfeld.h"

namespace {

Temperaturfeld_Aufgabe* Saeule() {
  Temperaturfeld_Aufgabe* a = Get_Temperaturfeld_Aufgabe();
  Init_Temperaturfeld_Aufgabe(a);
  a->breite = a->hoehe = 30;
  a->teilungen_y = a->teilungen_z = 36;
  a->seiten = 15;
  a->branddauer = 90;
  return a;
}

void BM_Temperaturfeld(benchmark::State& state) {
  double iterationen = 0, schritte = 0;
  for (auto _ : state) {
    Temperaturfeld_Aufgabe* a = Saeule();
    benchmark::DoNotOptimize(Calc_Temperaturfeld(a));
    iterationen += static_cast<double>(a->iterationen);
    schritte += static_cast<double>(a->knotenschritte);
  }
  state.counters["iterations_per_node_step"] = iterationen / schritte;
  state.counters["s_per_node_iteration"] =
      benchmark::Counter(iterationen, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Temperaturfeld)->Unit(benchmark::kMillisecond);

// The same grid and step count, one explicit update per node and step with
// its properties evaluated once.
void BM_Temperaturfeld_Referenz(benchmark::State& state) {
  Temperaturfeld_Aufgabe* a = Saeule();
  Calc_Temperaturfeld(a);
  const int n = 37, schritte = static_cast<int>(std::ceil(90.0 / a->letzter_zeitschritt - 0.001));
  const double d = 30.0 / 36, S = d * d;
  std::vector<double> alt(n * n), neu(n * n);
  double knotenschritte = 0;
  for (auto _ : state) {
    std::fill(alt.begin(), alt.end(), 20.0);
    for (int s = 0; s < schritte; ++s) {
      const double dt = a->letzter_zeitschritt;
      const double tg = 20.0 + 345.0 * std::log10(8.0 * (s + 1) * dt + 1.0);
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
          const int k = i * n + j;
          const double th = alt[k];
          const double rho_c = 2300.0 * Get_Waermekapazitaet(0, 0, th, 1.5);
          const double lambda = Get_Waermeleitfaehigkeit(0, 0, 0, th, th, 0, 0);
          double summe = 0;
          if (j > 0) summe += lambda * (th - alt[k - 1]);
          if (j < n - 1) summe += lambda * (th - alt[k + 1]);
          if (i > 0) summe += lambda * (th - alt[k - n]);
          if (i < n - 1) summe += lambda * (th - alt[k + n]);
          const bool rand = i == 0 || j == 0 || i == n - 1 || j == n - 1;
          const double q = rand ? 25.0 * (th - tg) : 0.0;
          neu[k] = th - dt * (100.0 * summe + q * d) * (6000.0 / S) / rho_c;
        }
      std::swap(alt, neu);
      knotenschritte += n * n;
    }
    benchmark::DoNotOptimize(alt.data());
  }
  state.counters["s_per_node_step"] = benchmark::Counter(
      knotenschritte, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Temperaturfeld_Referenz)->Unit(benchmark::kMillisecond);

}  // namespace
