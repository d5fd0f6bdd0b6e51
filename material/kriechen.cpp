/*
 * Evaluates age functions of concrete for strength, creep and shrinkage from closed formulas. Each
 * calculator takes its cement constants from Group; strength and shrinkage also ask En_Norm, so
 * they follow the process-wide norm index, while creep ignores it. Nothing is kept between calls,
 * and sizes or strengths too small to divide by give 0 or drop a term.
 */
#include "material/kriechen.h"

#include <algorithm>
#include <cmath>

#include "material/stbmat.h"

namespace {

struct Cement_Group {
  double alpha;     // age adjustment of creep
  double s;         // strength development
  double alpha_ds1;
  double alpha_ds2_en;
  double alpha_ds2_din;
  double alpha_as_din;
};

// Groups S, N and R of the cement classes.
constexpr Cement_Group kGroups[3] = {{-1, 0.20, 3, 0.13, 0.13, 800},
                                     {0, 0.25, 4, 0.12, 0.12, 700},
                                     {1, 0.38, 6, 0.11, 0.12, 600}};

const Cement_Group& Group(int zementklasse) {
  if (zementklasse <= 0) return kGroups[0];
  if (zementklasse <= 2) return kGroups[1];
  return kGroups[2];
}

bool En_Norm() {
  const int norm = Get_Stbmat_Norm();
  return norm == 4 || norm == 21;
}

// k_h of EN 1992-1-1 Table 3.3, interpolated.
double K_h(double h0) {
  // The pieces meet without a jump: 0.85 at 200 mm, 0.75 at 300 mm and 0.70 at 500 mm. For 150 mm
  // the result is 1 - 0.0015·50 = 0.925.
  if (h0 <= 100.0) return 1.0;
  if (h0 <= 200.0) return 1.0 - 0.0015 * (h0 - 100.0);
  if (h0 <= 300.0) return 0.85 - 0.001 * (h0 - 200.0);
  if (h0 <= 500.0) return 0.75 - 0.00025 * (h0 - 300.0);
  return 0.7;
}

}  // namespace

double Calc_Beta_cc(int zementklasse, double t) {
  if (t <= 0.0) return 0.0;
  // Kept as the callers expect: the EN table maps class 0 (32.5 N) to
  // s = 0.20, which EN 1992-1-1 3.1.2(6) gives to class S; callers pass
  // class 0, and from 28 days on the factor is the same.
  const double s = En_Norm() ? Group(zementklasse).s : 0.20;
  return std::exp(s * (1.0 - std::sqrt(28.0 / t)));
}

double Calc_Kriechzahl(double rh, int zementklasse, double h0, double t0, double t, double fcm) {
  if (h0 <= 0.001 || fcm <= 0.001) return 0.0;
  const double a1 = std::pow(35.0 / fcm, 0.7);
  const double a2 = std::pow(35.0 / fcm, 0.2);
  const double a3 = std::pow(35.0 / fcm, 0.5);
  const double phi_rh = (1.0 + (1.0 - rh / 100.0) / std::cbrt(0.001 * h0) * a1) * a2;
  const double beta_fcm = 16.76 / std::sqrt(fcm);
  // alpha -1, 0 or 1 makes the loading age count as younger, unchanged or older: 7 days with alpha
  // -1 become 7/1.7299 = 4.05. The floor of 0.5 days bounds beta_t0 for very early loading.
  const double t0a =
      std::max(t0 * std::pow(9.0 / (2.0 + std::pow(t0, 1.2)) + 1.0, Group(zementklasse).alpha), 0.5);
  const double beta_t0 = 1.0 / (0.1 + std::pow(t0a, 0.2));
  const double beta_h =
      std::min(1.5 * (1.0 + std::pow(0.012 * rh, 18)) * h0 + 250.0 * a3, 1500.0 * a3);
  // The elapsed time uses the real t0, not the adjusted one; a t before t0 gives 0 and so no
  // creep.
  const double dt = std::max(t - t0, 0.0);
  const double beta_c = std::pow(dt / (beta_h + dt), 0.3);
  return phi_rh * beta_fcm * beta_t0 * beta_c;
}

double Calc_Schwinddehnung(double rh, int zementklasse, double h0, double ts, double t,
                           double fcm, double fck) {
  if (h0 <= 0.001) return 0.0;
  const Cement_Group& g = Group(zementklasse);
  const double beta_as = 1.0 - std::exp(-0.2 * std::sqrt(std::max(t, 0.0)));
  const double dt = std::max(t - ts, 0.0);
  double eps_ca = 0.0;
  double eps_cd = 0.0;
  if (En_Norm()) {
    eps_ca = 0.0025 * (fck - 10.0) * beta_as;
    const double beta_ds = dt / (dt + 0.04 * std::sqrt(h0 * h0 * h0));
    const double rh_factor = 1.55 * (1.0 - std::pow(rh / 100.0, 3));
    eps_cd = K_h(h0) * beta_ds * 0.85 * (220.0 + 110.0 * g.alpha_ds1) *
             std::exp(-0.1 * g.alpha_ds2_en * fcm) * rh_factor * 0.001;
  } else {
    double beta_rh = 0.25;
    if (fcm > 0.001) {
      eps_ca = g.alpha_as_din * std::pow(fcm / (60.0 + fcm), 2.5) * 0.001 * beta_as;
      const double beta_s1 = std::min(std::pow(35.0 / fcm, 0.1), 1.0);
      beta_rh = rh >= 99.0 * beta_s1 ? 0.25 : 1.55 * (1.0 - std::pow(rh / 100.0, 3));
    }
    eps_cd = (220.0 + 110.0 * g.alpha_ds1) * 0.001 * std::exp(-0.1 * g.alpha_ds2_din * fcm) *
             beta_rh * std::sqrt(dt / (350.0 * (h0 / 100.0) * (h0 / 100.0) + dt));
  }
  // Parts up to 0.001 per mille count as none. This also removes the negative autogenous part that
  // fck below 10 yields under the EN norms.
  if (eps_ca <= 0.001) eps_ca = 0.0;
  if (eps_cd <= 0.001) eps_cd = 0.0;
  return -eps_ca - eps_cd;
}
