// Speed of the uniaxial engine against the bending design it is built on: a
// design run (modus 0) of a circle r 40 cm with 200 rows, shear and checks
// off, against the same 200 designs of the layered section called directly.
// Goal: the engine within 1.3 times the direct calls.
#include <benchmark/benchmark.h>

#include <numbers>

#include "material/stbcalc.h"
#include "material/stbmat.h"
#include "stbnch/bemess.h"
#include "stbnch/calc_15.h"
#include "stbnch/schicht.h"

namespace {

constexpr int kZeilen = 200;

double Calc15_Bench_Moment(int i) { return 50.0 + 2.0 * i; }

// C30/37 and B500 under DIN 1045-1, values computed.
void Calc15_Bench_Material(Stbmat* m) {
  New_Stbmat(m, 1, 2);
  m->neue_norm = 1;
  m->beton[0].guete = 9, m->beton[0].fck = 30, m->beton[0].rho = 2400;
  for (int i = 0; i < 2; ++i) m->bewehrung[i].art = kStahlB500B;
  Check_Stbmat(m);
  m->gamma_c = 1.5, m->gamma_s = 1.15;
  Calc_Stbmat_Werte(m, 0);
}

void BM_Calc15_Run_Nachweis(benchmark::State& st) {
  auto* d = new Calc15_Daten{};
  Calc15_Init_Daten(d);
  Calc15_Bench_Material(&d->stbmat);
  d->typ = kC15Kreis, d->h = 40, d->d_u = 7, d->d_o = 0;
  d->Ac = std::numbers::pi * 0.16;
  d->maxbew_prozent = 1, d->maxbew = 9;
  Calc15_Alloc_Zeilen(&d->bemessung.zeilen, kZeilen);
  Calc15_Alloc_Zeilenergebnisse(&d->zeilenergebnisse, kZeilen);
  d->bemessung.anz_zeilen = kZeilen;
  for (int i = 0; i < kZeilen; ++i) {
    d->bemessung.zeilen[i].gamma = 1.0;
    d->bemessung.zeilen[i].M = Calc15_Bench_Moment(i);
  }
  for (auto _ : st) {
    d->modus = 0;
    benchmark::DoNotOptimize(Calc15_Run_Nachweis(d, nullptr));
  }
  Calc15_Free_Zeilenliste(&d->bemessung);
  Calc15_Free_Zeiger(reinterpret_cast<void**>(&d->zeilenergebnisse));
  Free_Stbmat(&d->stbmat);
  delete d;
}
BENCHMARK(BM_Calc15_Run_Nachweis)->Unit(benchmark::kMillisecond);

void BM_Calc15_Bemessung_Direkt(benchmark::State& st) {
  Stbmat m;
  Calc15_Bench_Material(&m);
  Schichtenquerschnitt q;
  Init_Schichtenquerschnitt(&q);
  Set_Schichtenquerschnitt_Aus_Nachweis(&q, 3, 40, 0, 0, 0, 0, 0, 0, 7, 40, &m);
  q.z_schwerpunkt = 0.4;
  Bemessungsergebnis b{};
  for (auto _ : st) {
    for (int i = 0; i < kZeilen; ++i)
      benchmark::DoNotOptimize(Calc_Biegebemessung(&q, 0.0, Calc15_Bench_Moment(i), 1.0, kModusRing, &b));
  }
  Free_Stbmat(&m);
}
BENCHMARK(BM_Calc15_Bemessung_Direkt)->Unit(benchmark::kMillisecond);

}  // namespace
