// Speed of the biaxial engine against the design mode it is built on: a
// design run (kind 0) of the rectangle 30 × 50 with four corner groups under
// 100 combinations, against 100 direct design-mode calls on the same section
// in the same run. Goal: the engine within 1.5 times the direct calls. A
// second engine run adds the shear design of both directions.
#include <benchmark/benchmark.h>

#include "material/stbmat.h"
#include "stbnch/calc_21.h"
#include "tarvextr/section/xsolmek.h"
#include "tarvextr/section/xsolmek_zustand.h"

namespace {

constexpr int kLastfaelle = 100;

double Calc21_Bench_My(int i) { return 50.0 + 3.0 * i; }
double Calc21_Bench_Mz(int i) { return 10.0 + 0.5 * i; }

// C30/37 and a user B500 under DIN 1045-1 (the check computes the values).
void Calc21_Bench_Daten(Calc21_Daten* d) {
  Calc21_Init(d);
  New_Stbmat(&d->mat, 1, 1);
  d->mat.neue_norm = 1;
  d->mat.beton[0].guete = 9, d->mat.beton[0].fck = 30, d->mat.beton[0].rho = 2400;
  Stbmat_Bewehrung& s = d->mat.bewehrung[0];
  s.art = kStahlFrei, s.fyk = s.fyk2 = s.ftk = 500, s.es = 200000, s.eps_su = 25;
  d->form = kC21Rechteck;
  d->h = 50, d->bw = 30, d->d_o = d->d_u = d->d_r = 5;
  d->momentenbezug = 1;
  d->max_als_quote = 1, d->max_wert = 4;
  d->n_gruppen = 4;
  for (int k = 0; k < 4; ++k) d->gruppen[k].rang = 1, d->gruppen[k].as_max = 60;
}

// schub: every combination also carries Vz and Vy, designed by the shear
// design of both directions.
void Calc21_Bench_Nachweis(benchmark::State& st, bool schub) {
  auto* d = new Calc21_Daten{};
  Calc21_Bench_Daten(d);
  Calc21_Alloc_Lastfaelle(&d->lastfaelle, kLastfaelle);
  Calc21_Alloc_Ergebnisse(&d->ergebnisse, kLastfaelle);
  d->n_lastfaelle = kLastfaelle;
  for (int i = 0; i < kLastfaelle; ++i) {
    d->lastfaelle[i].w[0] = 1.0;
    d->lastfaelle[i].w[2] = Calc21_Bench_My(i), d->lastfaelle[i].w[3] = Calc21_Bench_Mz(i);
    if (schub) d->lastfaelle[i].w[9] = 100.0 + i, d->lastfaelle[i].w[10] = 20.0 + 0.5 * i;
  }
  if (schub) d->d_l = 5, d->schub = 1, d->schub_verfahren = 13;
  for (auto _ : st) {
    d->art = 0;
    for (Calc21_Gruppe& g : d->gruppen) g.as_min = 0;
    benchmark::DoNotOptimize(Calc21_Nachweis(d, nullptr, nullptr));
  }
  Calc21_Free_Lastfaelle(&d->lastfaelle);
  Calc21_Free_Ergebnisse(&d->ergebnisse);
  Free_Stbmat(&d->mat);
  delete d;
}
void BM_Calc21_Nachweis(benchmark::State& st) { Calc21_Bench_Nachweis(st, false); }
BENCHMARK(BM_Calc21_Nachweis)->Unit(benchmark::kMillisecond);
void BM_Calc21_Nachweis_Schub(benchmark::State& st) { Calc21_Bench_Nachweis(st, true); }
BENCHMARK(BM_Calc21_Nachweis_Schub)->Unit(benchmark::kMillisecond);

// The same section built once, every group design-scaled, 100 mode-4 calls.
void BM_Calc21_Modus4_Direkt(benchmark::State& st) {
  auto* d = new Calc21_Daten{};
  Calc21_Bench_Daten(d);
  Calc21_Pruefe_Eingabe(d, nullptr);
  Querschnittsgruppe* tabelle[kC21Gruppentabelle] = {};
  Querschnitt* q = Calc21_Build_Querschnitt(d, tabelle);
  Select_Querschnitt_Berechnung("SOLMEK-Test", " ", nullptr, q, 1, 1);
  for (int k = 1; k <= 4; ++k) {
    const Auswertungsart a = {1, 0, 1.0};
    Set_Gruppe_Auswertungsart(nullptr, tabelle[k], &a);
  }
  Querschnitt_Zustand z{};
  for (auto _ : st) {
    for (int i = 0; i < kLastfaelle; ++i) {
      const double E[6] = {0.0, Calc21_Bench_My(i), Calc21_Bench_Mz(i), 1.0, 0.0, 4.0};
      benchmark::DoNotOptimize(Calc_Querschnitt_Zustand(4, E, &z));
    }
  }
  Reset_Querschnitt_Berechnung();
  Delete_Querschnitt(q);
  Free_Stbmat(&d->mat);
  delete d;
}
BENCHMARK(BM_Calc21_Modus4_Direkt)->Unit(benchmark::kMillisecond);

}  // namespace
