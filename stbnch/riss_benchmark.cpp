// Speed of the crack design and the fatigue check against one Get_Eps_Kappa
// of the same section as the reference time. Goals in reference times: the
// crack design of the circle (64 layers, 32 bars) from 0 cm² ≤ 60, the
// fatigue check of 100 states ≤ 150.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "stbnch/epskappa.h"
#include "stbnch/nachweis_internal.h"
#include "stbnch/riss.h"
#include "stbnch/spann.h"
#include "stbnch/testing/stbmat_fixtures.h"

namespace {

using stbnch_testing::Material;

// Circle R 50 cm, bars 8 cm from the edge, EN 1992-1-1 direct crack width.
Riss_Eingabe Kreis(Stbmat* m) {
  Riss_Eingabe r;
  Clear_Riss_Eingabe(&r);
  r.querschnittstyp = 3;
  r.h = 50, r.d1 = r.d2 = 8, r.c_unten = r.c_oben = 7;
  r.material = m;
  r.verfahren = 4;
  r.zwangart = 2;
  r.k_zt = r.k_zt0 = 1;
  r.wk_unten = r.wk_oben = 0.3;
  r.ds_unten = 20;
  r.n = 200, r.m = 300;
  r.bemessen = 1;
  return r;
}

// The same circle with 40 cm² on 32 bars under the same forces.
void BM_Kreis_Dehnungszustand(benchmark::State& st) {
  Material mat;
  mat.En();
  Schichtenquerschnitt* q = nachweis_internal::Querschnitt_Anlegen(3, 50, 0, 0, 0, 0, 0, 8, 8, &mat.m);
  double A[64], z[64];
  const int n = nachweis_internal::Stabliste(q, true, 0, 40, 0, A, z);
  for (auto _ : st) {
    double eo, eu;
    benchmark::DoNotOptimize(Get_Eps_Kappa(q, A, z, n, 200, 300, 0, &eo, &eu));
  }
  nachweis_internal::Querschnitt_Freigeben(q);
}

void BM_Rissbemessung_Kreis(benchmark::State& st) {
  Material mat;
  mat.En();
  for (auto _ : st) {
    Riss_Eingabe r = Kreis(&mat.m);
    benchmark::DoNotOptimize(Calc_Rissnachweis(1, &r));
  }
}

// The slab 100 × 30 cm, 10 + 10 cm², under 100 states of N and M.
void BM_Platte_Dehnungszustand(benchmark::State& st) {
  Material mat;
  mat.En();
  Schichtenquerschnitt* q = nachweis_internal::Querschnitt_Anlegen(0, 30, 100, 0, 0, 0, 0, 5, 5, &mat.m);
  q->z_schwerpunkt = 0.15;
  double A[2], z[2];
  nachweis_internal::Stabliste(q, false, 0, 10, 10, A, z);
  for (auto _ : st) {
    double eo, eu;
    benchmark::DoNotOptimize(Get_Eps_Kappa(q, A, z, 2, 100, 60, 0, &eo, &eu));
  }
  nachweis_internal::Querschnitt_Freigeben(q);
}

void BM_Ermuedung_100(benchmark::State& st) {
  Material mat;
  mat.En();
  std::vector<double> n(100), m(100);
  for (int i = 0; i < 100; ++i) n[i] = 100 + 2 * i, m[i] = 60 * std::sin(i * 0.3);
  for (auto _ : st) {
    Ermuedungsnachweis_Daten d{};
    d.anzahl = 100, d.n_werte = n.data(), d.m_werte = m.data();
    d.bw = 100, d.h = 30, d.d1 = d.d2 = 5;
    d.material = &mat.m;
    d.as_unten = d.as_oben = 10;
    d.delta_sigma_rsk = 175, d.fcd_fat = 15, d.vereinfacht = 1;
    d.stahl_pruefen = d.beton_pruefen = 1;
    benchmark::DoNotOptimize(Calc_Ermuedungsnachweis(1, &d));
  }
}

BENCHMARK(BM_Kreis_Dehnungszustand);
BENCHMARK(BM_Rissbemessung_Kreis);
BENCHMARK(BM_Platte_Dehnungszustand);
BENCHMARK(BM_Ermuedung_100);

}  // namespace
