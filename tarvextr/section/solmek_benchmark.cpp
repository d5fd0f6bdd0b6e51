// Speed of the cross-section analysis on the pile section (circle R 0.40 of
// C30/37 with 12 bars on r 0.33), against a reference on the same section cut
// into 200 equal strips plus the bars (midpoint rule), with the same
// evaluated laws:
//  - Calc_Querschnitt_Tangente against one fibre pass (goal: ratio ≤ 1);
//  - Calc_Dehnungszustand_Iterativ for (−1000, 300, 0) to 1e-6 against a
//    Newton solve of (ε, κ) on the fibres (goal: ratio ≤ 5);
//  - Calc_Sicherheit for (0, 100, 0) against a bisection on the domain
//    parameter p on the fibres (goal: ratio ≤ 5).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "tarvextr/testing/solmek_fixtures.h"
#include "tarvextr/section/xsolmek_integral.h"
#include "tarvextr/section/xsolmek_iter.h"

namespace {

constexpr double kR = 0.40;
constexpr int kStreifen = 200;

// The reference: fibres {z, area, law}; strain ε + κ·z (bending about y).
struct Fasern {
  std::vector<double> z, a;
  std::vector<const Spannungsdehnungslinie*> linie;
};

const Spannungsdehnungslinie* Linie(Querschnitt* q, int i) { return Get_Spannungsdehnungslinie(q, i); }

Fasern Make_Fasern(Querschnitt* q) {
  Update_Querschnitt(q, nullptr);
  Fasern f;
  const double h = 2.0 * kR / kStreifen;
  for (int i = 0; i < kStreifen; ++i) {
    const double z = -kR + (i + 0.5) * h;
    f.z.push_back(z);
    f.a.push_back(2.0 * std::sqrt(kR * kR - z * z) * h);
    f.linie.push_back(Linie(q, 0));
  }
  for (int k = 0; k < 12; ++k) {
    f.z.push_back(0.33 * std::sin(k * M_PI / 6.0));
    f.a.push_back(3.1416e-4);
    f.linie.push_back(Linie(q, 1));
  }
  return f;
}

struct Pass {
  double N = 0, M = 0, k00 = 0, k01 = 0, k11 = 0;
};

Pass Fiber_Pass(const Fasern& f, double eps, double kappa) {
  Pass p;
  for (size_t i = 0; i < f.z.size(); ++i) {
    const double e = eps + kappa * f.z[i];
    const Spannungsdehnungslinie* l = f.linie[i];
    double s = 0.0, et = 0.0;
    for (int k = 0; k < l->anzahl; ++k) {
      if (e <= l->abschnitte[k].d1) {
        s = Linienabschnitt_Spannung(&l->abschnitte[k], e, &et);
        break;
      }
    }
    const double a = f.a[i], z = f.z[i];
    p.N += s * a;
    p.M += s * a * z;
    p.k00 += et * a;
    p.k01 += et * a * z;
    p.k11 += et * a * z * z;
  }
  return p;
}

// Newton on (ε, κ) for N, My about the centre.
int Newton(const Fasern& f, double N, double M) {
  double eps = -0.0001, kappa = 0.0;
  for (int it = 1; it <= 100; ++it) {
    const Pass p = Fiber_Pass(f, eps, kappa);
    const double rN = p.N - N, rM = p.M - M;
    if (std::hypot(rN / 5000.0, rM / 500.0) <= 1e-6) return it;
    const double det = p.k00 * p.k11 - p.k01 * p.k01;
    eps -= (p.k11 * rN - p.k01 * rM) / det;
    kappa -= (p.k00 * rM - p.k01 * rN) / det;
  }
  return 0;
}

// Ultimate plane of domain p for bending about y with the compressed edge
// at z = −R: strains of the domain table at the top fibre and at the bar.
void Grenzebene(double p, double* eps, double* kappa) {
  const double ecu = -3.5, ec2 = -2.0, esu = 25.0, ya = -kR, yc_hi = kR, y_top = 0.33;
  double sa, sb, yb;
  if (p <= 5.0) {
    sa = ec2 + 0.2 * p * (ecu - ec2), sb = 0.2 * (5.0 - p) * ec2, yb = yc_hi;
  } else if (p <= 6.0) {
    sa = ecu, sb = 0.0, yb = (p - 5.0) * y_top + (6.0 - p) * yc_hi;
  } else if (p <= 16.0) {
    sa = ecu, sb = 0.1 * (p - 6.0) * esu, yb = y_top;
  } else {
    sa = ecu + (p - 16.0) * (esu - ecu) / 17.0, sb = esu, yb = y_top;
  }
  *kappa = (sa - sb) / (ya - yb);
  *eps = (sb * ya - sa * yb) / (ya - yb);
}

double Bisection(const Fasern& f, double M) {
  double lo = 0.0, hi = 33.0, eps = 0, kappa = 0;
  while (hi - lo > 1e-6) {
    const double p = 0.5 * (lo + hi);
    Grenzebene(p, &eps, &kappa);
    (Fiber_Pass(f, eps, kappa).N < 0.0 ? lo : hi) = p;
  }
  Grenzebene(lo, &eps, &kappa);
  return Fiber_Pass(f, eps, kappa).M / M;
}

struct Setup {
  Querschnitt* q = solmek_testing::Make_Pile_Section();
  Fasern f = Make_Fasern(q);
  ~Setup() { Delete_Querschnitt(q); }
};

double Seconds(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

template <typename A, typename B>
void Ratio(benchmark::State& state, A&& ours, B&& reference) {
  double t_ours = 0.0, t_ref = 0.0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) ours();
    t_ours += Seconds(t0);
    t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) reference();
    t_ref += Seconds(t0);
  }
  const double runs = 20.0 * static_cast<double>(state.iterations());
  state.counters["ours_us"] = 1e6 * t_ours / runs;
  state.counters["reference_us"] = 1e6 * t_ref / runs;
  state.counters["ratio"] = t_ref > 0.0 ? t_ours / t_ref : 0.0;
}

const Dehnungsebene kEbene{M_PI / 2, -1.0, 6.0, 0.0};

void BM_TangenteOverFiberPass(benchmark::State& state) {
  Setup s;
  Schnittgroessen_Tangente t{};
  Ratio(
      state, [&] { benchmark::DoNotOptimize(Calc_Querschnitt_Tangente(s.q, &kEbene, 1.0, &t)); },
      [&] { benchmark::DoNotOptimize(Fiber_Pass(s.f, kEbene.eps, kEbene.kappa)); });
}
BENCHMARK(BM_TangenteOverFiberPass);

void BM_DehnungszustandOverNewton(benchmark::State& state) {
  Setup s;
  const Schnittgroessen F{-1000, 300, 0, 0};
  const Iterationsparameter par{1e-6, 100};
  Gleichgewichtsergebnis r{};
  int ok = 1;
  Ratio(
      state, [&] { ok &= Calc_Dehnungszustand_Iterativ(s.q, &F, 1.0, &par, &r, 0); },
      [&] { benchmark::DoNotOptimize(Newton(s.f, -1000, 300)); });
  state.counters["converged"] = ok;
  state.counters["iterations"] = r.iterations;
}
BENCHMARK(BM_DehnungszustandOverNewton);

void BM_SicherheitOverBisection(benchmark::State& state) {
  Setup s;
  const Schnittgroessen F{0, 100, 0, 0};
  const Iterationsparameter par{1e-6, 100};
  Grenzlastergebnis r{};
  double reference = 0.0;
  Ratio(
      state, [&] { benchmark::DoNotOptimize(Calc_Sicherheit(s.q, &F, 1.0, &par, &r, 0)); },
      [&] { reference = Bisection(s.f, 100.0); });
  state.counters["lambda"] = r.lambda;
  state.counters["lambda_fibres"] = reference;
}
BENCHMARK(BM_SicherheitOverBisection);

}  // namespace
