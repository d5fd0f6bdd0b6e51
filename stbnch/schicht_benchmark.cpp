// Speed of the layered-section analysis, per section (the 0.30 × 0.50 m
// rectangle with two bars; the circle R 0.5 as 64 layers with 32 bars on r
// 0.42), against one Calc_Schnittkraefte as the reference time. Goals in
// reference times: Get_Eps_Kappa ≤ 60, Calc_Traglastfaktor ≤ 400,
// Calc_Biegebemessung mode 0 ≤ 400 and mode 2 ≤ 3000.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "stbnch/bemess.h"
#include "stbnch/epskappa.h"
#include "stbnch/schnitt.h"
#include "stbnch/testing/schicht_fixtures.h"
#include "stbnch/traglast.h"

namespace {

// A and z run in parallel, one entry per bar; the calls pass the size of A as the count for both.
struct Schnitt {
  Schichtenquerschnitt q;
  std::vector<double> A, z;
  double N, M;
};

Schnitt Rechteck() {
  Schnitt s;
  s.q = stbnch_testing::Balken();
  s.A = {0.0005, 0.0012};
  s.z = {0.05, 0.45};
  s.N = -300.0, s.M = 150.0;
  return s;
}

// Starts from the beam fixture for its material laws; the ring setup then replaces only the layers
// and their derived values.
Schnitt Kreis() {
  Schnitt s;
  s.q = stbnch_testing::Balken();
  Set_Kreisring_Schichten(&s.q, 0.5, 0.0);
  s.q.r_bewehrung_aussen = 0.42;
  for (int k = 0; k < 32; ++k) {
    s.A.push_back(0.0002);
    // Must follow the ring setup, which sets z_schwerpunkt to about 0.5001. Steps of π/16 close
    // the full circle: k = 8 gives the deepest bar at 0.9201, k = 24 the highest at 0.0801.
    s.z.push_back(s.q.z_schwerpunkt + 0.42 * std::sin(k * std::numbers::pi / 16.0));
  }
  s.N = -1000.0, s.M = 800.0;
  return s;
}

Schnitt Waehlen(int i) { return i == 0 ? Rechteck() : Kreis(); }

void BM_Schnittkraefte(benchmark::State& st) {
  const Schnitt s = Waehlen(static_cast<int>(st.range(0)));
  for (auto _ : st) {
    double N, M;
    Calc_Schnittkraefte(&s.q, s.A.data(), s.z.data(), static_cast<int>(s.A.size()), -0.0035,
                        0.008, 0, &N, &M);
    // Using the sum keeps both results alive, so the compiler cannot drop the call.
    benchmark::DoNotOptimize(N + M);
  }
}

// Searches the strain plane at half the section's loads, for the rectangle N −150 and M 75.
void BM_Dehnungszustand(benchmark::State& st) {
  const Schnitt s = Waehlen(static_cast<int>(st.range(0)));
  for (auto _ : st) {
    double eo, eu;
    benchmark::DoNotOptimize(Get_Eps_Kappa(&s.q, s.A.data(), s.z.data(),
                                           static_cast<int>(s.A.size()), 0.5 * s.N, 0.5 * s.M, 0,
                                           &eo, &eu));
  }
}

void BM_Traglastfaktor(benchmark::State& st) {
  const Schnitt s = Waehlen(static_cast<int>(st.range(0)));
  for (auto _ : st) {
    double f, eo, eu;
    benchmark::DoNotOptimize(Calc_Traglastfaktor(&s.q, s.A.data(), s.z.data(),
                                                 static_cast<int>(s.A.size()), s.N, s.M, 0, &f,
                                                 &eo, &eu));
  }
}

void BM_Biegebemessung(benchmark::State& st) {
  // Not const, unlike in the other benchmarks, because the loop resets a field of the section and
  // the design receives it as writable.
  Schnitt s = Waehlen(static_cast<int>(st.range(0)));
  // The mode follows the same argument as the section: two-layer design for the rectangle, ring
  // design for the circle.
  const int modus = st.range(0) == 0 ? kModusZweilagig : kModusRing;
  for (auto _ : st) {
    Bemessungsergebnis e{};
    s.q.bemessung_flags = 0;  // the ring layout is built every time
    benchmark::DoNotOptimize(Calc_Biegebemessung(&s.q, s.N, s.M, 1.0, modus, &e));
  }
}

// Argument 0: the rectangle; 1: the circle.
BENCHMARK(BM_Schnittkraefte)->Arg(0)->Arg(1);
BENCHMARK(BM_Dehnungszustand)->Arg(0)->Arg(1);
BENCHMARK(BM_Traglastfaktor)->Arg(0)->Arg(1);
BENCHMARK(BM_Biegebemessung)->Arg(0)->Arg(1);

}  // namespace
