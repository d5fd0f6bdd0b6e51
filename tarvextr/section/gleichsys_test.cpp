#include "tarvextr/section/gleichsys.h"

#include <cminpack.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace gleichsys_test {

// The two classic test problems of the method (Moré, Garbow, Hillstrom):
// Rosenbrock f = (10(x2 − x1²), 1 − x1) and the helical valley.
void Rosenbrock(const double* x, double* f) {
  f[0] = 10.0 * (x[1] - x[0] * x[0]);
  f[1] = 1.0 - x[0];
}
void Rosenbrock_J(const double* x, double* j, int ld) {
  j[0] = -20.0 * x[0], j[1] = -1.0;
  j[ld] = 10.0, j[ld + 1] = 0.0;
}

double Theta(double x1, double x2) {
  const double t = std::atan(x2 / x1) / (2.0 * M_PI);
  return x1 < 0 ? t + 0.5 : t;
}
void Helix(const double* x, double* f) {
  f[0] = 10.0 * (x[2] - 10.0 * Theta(x[0], x[1]));
  f[1] = 10.0 * (std::sqrt(x[0] * x[0] + x[1] * x[1]) - 1.0);
  f[2] = x[2];
}
void Helix_J(const double* x, double* j, int ld) {
  const double r2 = x[0] * x[0] + x[1] * x[1], r = std::sqrt(r2);
  const double t = 100.0 / (2.0 * M_PI * r2);
  j[0] = t * x[1], j[1] = 10.0 * x[0] / r, j[2] = 0;
  j[ld] = -t * x[0], j[ld + 1] = 10.0 * x[1] / r, j[ld + 2] = 0;
  j[2 * ld] = 10.0, j[2 * ld + 1] = 0, j[2 * ld + 2] = 1.0;
}

struct Problem {
  const char* name;
  int n;
  void (*f)(const double*, double*);
  void (*j)(const double*, double*, int);
  std::vector<double> start;
};

const Problem* g_problem = nullptr;
int g_step_calls = 0;

void Fcn(int* n, double* x, double* fvec, double* fjac, int* ld, int* iflag) {
  (void)n;
  if (*iflag == 1) g_problem->f(x, fvec);
  if (*iflag == 2) g_problem->j(x, fjac, *ld);
  if (*iflag == 3) ++g_step_calls;  // a no-op step call
}
void Fcn_D(int*, double* x, double* fvec, int*) { g_problem->f(x, fvec); }

int Ref_J(void*, int, const double* x, double* fvec, double* fjac, int ld, int iflag) {
  if (iflag == 1) g_problem->f(x, fvec);
  if (iflag == 2) g_problem->j(x, fjac, ld);
  return 0;
}
int Ref_D(void*, int, const double* x, double* fvec, int) {
  g_problem->f(x, fvec);
  return 0;
}

const Problem kProblems[] = {
    {"Rosenbrock", 2, Rosenbrock, Rosenbrock_J, {-1.2, 1.0}},
    {"helical valley", 3, Helix, Helix_J, {-1.0, 0.0, 0.0}},
};

TEST(Gleichungssystem, SameAsPublishedMethod) {
  // With a step call that changes nothing and a generous limit, both entries
  // walk the path of the library's unchanged hybrj1 / hybrd1.
  for (const Problem& p : kProblems) {
    SCOPED_TRACE(p.name);
    g_problem = &p;
    const double tol = std::sqrt(dpmpar(1));
    int n = p.n, ld = p.n, maxit = 10000, info = -9, its = 0;
    std::vector<double> x = p.start, f(n), fjac(n * n), wa(Gleichungssystem_Arbeitslaenge(n));
    int lwa = static_cast<int>(wa.size());
    double t = tol;
    g_step_calls = 0;
    Solve_Gleichungssystem(Fcn, &n, x.data(), f.data(), fjac.data(), &ld, &t, &maxit, &info,
                           wa.data(), &lwa, &its);
    std::vector<double> xr = p.start, fr(n), jr(n * n), war((n * (n + 13)) / 2);
    const int info_r = hybrj1(Ref_J, nullptr, n, xr.data(), fr.data(), jr.data(), n, tol,
                              war.data(), static_cast<int>(war.size()));
    EXPECT_EQ(info, info_r);
    EXPECT_GT(g_step_calls, 0);
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(x[i], xr[i]) << i;
      EXPECT_EQ(f[i], fr[i]) << i;
    }

    std::vector<double> xd = p.start, fd(n), wd(Gleichungssystem_Arbeitslaenge_Differenzen(n));
    int lwd = static_cast<int>(wd.size()), maxd = 10000, infod = -9, itd = 0;
    double eps = -1.0;
    t = tol;
    Solve_Gleichungssystem_Differenzen(Fcn_D, &n, xd.data(), fd.data(), &t, &maxd, &eps, &infod,
                                       wd.data(), &lwd, &itd);
    EXPECT_EQ(eps, 0.0);
    std::vector<double> xdr = p.start, fdr(n), wdr((n * (3 * n + 13)) / 2);
    const int infod_r = hybrd1(Ref_D, nullptr, n, xdr.data(), fdr.data(), tol, wdr.data(),
                               static_cast<int>(wdr.size()));
    EXPECT_EQ(infod, infod_r);
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(xd[i], xdr[i]) << i;
      EXPECT_EQ(fd[i], fdr[i]) << i;
    }
  }
}

TEST(Gleichungssystem, NormIsTheHelpersToTheBit) {
  // The helpers' enorm is the reference; its bounds for the scaled sums are
  // about 1.8e-153 and 1.3e153 / n. Rows on both sides of each bound, mixed
  // and special values, and random vectors over the whole exponent range.
  const double rd = 1.82691291192569e-153, rg = 1.34078079299426e+153;
  struct Case {
    const char* name;
    std::vector<double> x;
  } cases[] = {
      {"ordinary", {3.0, -4.0, 12.0}},
      {"zeros", {0.0, -0.0, 0.0}},
      {"a zero among ordinary", {0.0, 1e-3, -7e5, 2.5}},
      {"at the tiny bound", {rd, 1.0, -2.0}},
      {"just above the tiny bound", {std::nextafter(rd, 1.0), 1.0}},
      {"tiny only", {1e-160, -3e-170, 1e-155}},
      {"tiny and ordinary", {1e-160, 2.0, 3.0}},
      {"at the huge bound", {rg / 3, 1.0, 1.0}},
      {"just below the huge bound", {std::nextafter(rg / 3, 0.0), 1.0, 1.0}},
      {"huge and tiny", {1e155, 1e-160, 2.0}},
      {"denormal", {4e-320, 1.0}},
      {"infinite", {INFINITY, 1.0}},
      {"empty", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = static_cast<int>(c.x.size());
    EXPECT_EQ(Vektor_Norm(n, c.x.data()), enorm(n, c.x.data()));
  }
  unsigned long long z = 88172645463325252ull;  // xorshift
  for (int k = 0; k < 20000; ++k) {
    const int n = 1 + k % 4;
    double x[4];
    for (int i = 0; i < n; ++i) {
      z ^= z << 13, z ^= z >> 7, z ^= z << 17;
      const double m = static_cast<double>(z % 1000003) / 1000003.0 - 0.5;
      x[i] = (z >> 40) % 7 == 0 ? 0.0 : std::ldexp(m, static_cast<int>((z >> 20) % 1100) - 550);
    }
    ASSERT_EQ(Vektor_Norm(n, x), enorm(n, x)) << "vector " << k;
  }
}

TEST(Gleichungssystem, ImproperInputAndDefaults) {
  g_problem = &kProblems[0];
  struct Case {
    const char* name;
    int n, ld, lwa;
    double tol;
  } cases[] = {
      {"work array one short", 2, 2, Gleichungssystem_Arbeitslaenge(2) - 1, 1e-8},
      {"no unknowns", 0, 2, 20, 1e-8},
      {"leading dimension below n", 2, 1, 20, 1e-8},
      {"negative tolerance", 2, 2, 20, -1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int n = c.n, ld = c.ld, lwa = c.lwa, maxit = 0, info = 7, its = 7;
    double x[2] = {-1.2, 1.0}, f[2], j[4], wa[40], tol = c.tol;
    EXPECT_EQ(Solve_Gleichungssystem(Fcn, &n, x, f, j, &ld, &tol, &maxit, &info, wa, &lwa, &its), 0);
    EXPECT_EQ(info, 0);
    EXPECT_EQ(its, 0);
    EXPECT_EQ(maxit, 200);  // 0 is written back as 200
    EXPECT_EQ(x[0], -1.2);
    EXPECT_EQ(x[1], 1.0);
  }
  int n = 2, lwa = Gleichungssystem_Arbeitslaenge_Differenzen(2) - 1, maxit = -3, info = 7, its = 7;
  double x[2] = {-1.2, 1.0}, f[2], wa[40], tol = 1e-8, eps = 0;
  Solve_Gleichungssystem_Differenzen(Fcn_D, &n, x, f, &tol, &maxit, &eps, &info, wa, &lwa, &its);
  EXPECT_EQ(info, 0);
  EXPECT_EQ(maxit, 200);
}

// x − 3 = 0 from 0 with every step clamped to 0.5: at least six steps.
int g_clamped_calls = 0;
void Fcn_Clamped(int*, double* x, double* fvec, double* fjac, int*, int* iflag) {
  if (*iflag == 1) fvec[0] = x[0] - 3.0;
  if (*iflag == 2) fjac[0] = 1.0;
  if (*iflag == 3) {
    ++g_clamped_calls;
    fvec[0] = std::clamp(fvec[0], -0.5, 0.5);
  }
}

TEST(Gleichungssystem, StepCallShortensSteps) {
  int n = 1, ld = 1, maxit = 100, info = 0, its = 0, lwa = Gleichungssystem_Arbeitslaenge(1);
  double x = 0.0, f = 0.0, j = 0.0, wa[8], tol = 1e-10;
  g_clamped_calls = 0;
  Solve_Gleichungssystem(Fcn_Clamped, &n, &x, &f, &j, &ld, &tol, &maxit, &info, wa, &lwa, &its);
  EXPECT_NEAR(x, 3.0, 1e-12);
  EXPECT_GE(g_clamped_calls, 6);
  EXPECT_EQ(info, 1);
}

// The callback stops the solver: info is its negative flag.
void Fcn_Stop(int*, double* x, double* fvec, double* fjac, int*, int* iflag) {
  if (*iflag == 1) {
    fvec[0] = x[0] * x[0] - 2.0;
    if (std::fabs(fvec[0]) < 1e-6) *iflag = -1;
  }
  if (*iflag == 2) fjac[0] = 2.0 * x[0];
}

TEST(Gleichungssystem, CallbackStopsAndIterationLimit) {
  int n = 1, ld = 1, maxit = 100, info = 0, its = 0, lwa = Gleichungssystem_Arbeitslaenge(1);
  double x = 1.0, f = 0.0, j = 0.0, wa[8], tol = 0.0;
  Solve_Gleichungssystem(Fcn_Stop, &n, &x, &f, &j, &ld, &tol, &maxit, &info, wa, &lwa, &its);
  EXPECT_EQ(info, -1);
  EXPECT_NEAR(x, std::sqrt(2.0), 1e-6);

  // Steps clamped to 0.5 with a limit of one iteration: the solver stops
  // after the first step with info 2.
  x = 0.0, maxit = 1, info = 0;
  tol = 1e-10;
  Solve_Gleichungssystem(Fcn_Clamped, &n, &x, &f, &j, &ld, &tol, &maxit, &info, wa, &lwa, &its);
  EXPECT_EQ(info, 2);
  EXPECT_EQ(its, 1);
  EXPECT_NEAR(x, 0.5, 1e-12);
}

// A callback of the hybrj1 interface that treats every call other than the
// Jacobian as a residual call: it must never see the step call.
int g_other_calls = 0;
void Fcn_Hybrj1(int*, double* x, double* fvec, double* fjac, int* ld, int* iflag) {
  if (*iflag == 2) g_problem->j(x, fjac, *ld);
  else if (*iflag == 1) g_problem->f(x, fvec);
  else ++g_other_calls;
}

TEST(Gleichungssystem, Hybrj1Interface) {
  const Problem& p = kProblems[0];
  g_problem = &p;
  double x[2] = {p.start[0], p.start[1]}, f[2], fj[4], wa[15];
  int info = -9, nfev = -9;
  // Improper input: n 0, ldfjac < n, tol < 0, work array too short.
  EXPECT_EQ(Solve_Nonlinear_System(Fcn_Hybrj1, 0, x, f, fj, 2, 1e-10, 0, &info, wa, 15, &nfev), 0);
  EXPECT_EQ(Solve_Nonlinear_System(Fcn_Hybrj1, 2, x, f, fj, 1, 1e-10, 0, &info, wa, 15, &nfev), 0);
  EXPECT_EQ(Solve_Nonlinear_System(Fcn_Hybrj1, 2, x, f, fj, 2, -1, 0, &info, wa, 15, &nfev), 0);
  EXPECT_EQ(Solve_Nonlinear_System(Fcn_Hybrj1, 2, x, f, fj, 2, 1e-10, 0, &info, wa, 14, &nfev), 0);
  EXPECT_EQ(x[0], p.start[0]);
  // maxfev 0 means 200: Rosenbrock converges to (1, 1) with info 1.
  g_other_calls = 0;
  EXPECT_EQ(Solve_Nonlinear_System(Fcn_Hybrj1, 2, x, f, fj, 2, 1e-10, 0, &info, wa, 15, &nfev), 1);
  EXPECT_EQ(info, 1);
  EXPECT_NEAR(x[0], 1.0, 1e-10);
  EXPECT_NEAR(x[1], 1.0, 1e-10);
  EXPECT_GT(nfev, 0);
  EXPECT_EQ(g_other_calls, 0);
}

// Stops once |f| is small: f = x² − 2 from x = 1.
int g_fcn_calls = 0;
void Fcn_Hybrd_Stop(int*, double* x, double* fvec, int* iflag) {
  ++g_fcn_calls;
  fvec[0] = x[0] * x[0] - 2.0;
  if (std::fabs(fvec[0]) < 1e-6) *iflag = -1;
}

TEST(Gleichungssystem, HybrdInterface) {
  const Problem& p = kProblems[0];
  g_problem = &p;
  int n = 2, maxfev = 0, info = -9, nfev = -9, lwork = 18;  // 19 needed for n = 2
  double x[2] = {p.start[0], p.start[1]}, f[2], wa[19], xtol = 1e-10, epsfcn = -1.0;
  // Short work array: info 0, nothing done; the settings are still normalised.
  EXPECT_EQ(Solve_Nichtlinear_Hybrid(Fcn_D, &n, x, f, &xtol, &maxfev, &epsfcn, &info, wa, &lwork,
                                     &nfev), 0);
  EXPECT_EQ(info, 0);
  EXPECT_EQ(maxfev, 200);
  EXPECT_EQ(epsfcn, 0.0);
  EXPECT_EQ(x[0], p.start[0]);

  // The same run as the library's hybrd1 (same defaults: full band, scaling
  // 1, factor 100), bit for bit; nfev counts calls of the residuals.
  lwork = 19;
  maxfev = 600;  // hybrd1's 200·(n + 1)
  Solve_Nichtlinear_Hybrid(Fcn_D, &n, x, f, &xtol, &maxfev, &epsfcn, &info, wa, &lwork, &nfev);
  double xr[2] = {p.start[0], p.start[1]}, fr[2], war[19];
  const int info_ref = hybrd1(Ref_D, nullptr, 2, xr, fr, 1e-10, war, 19);
  EXPECT_EQ(info, info_ref == 5 ? 4 : info_ref);
  EXPECT_EQ(x[0], xr[0]);
  EXPECT_EQ(x[1], xr[1]);
  EXPECT_GT(nfev, 2);

  // A stop by the callback hands back the point it stopped at (√2 to the
  // residual test), not the solver's previous iterate.
  n = 1, lwork = 8, maxfev = 100, g_fcn_calls = 0;
  double y = 1.0, fy = 0.0, w1[8];
  xtol = 0.0, epsfcn = 0.0;
  Solve_Nichtlinear_Hybrid(Fcn_Hybrd_Stop, &n, &y, &fy, &xtol, &maxfev, &epsfcn, &info, w1,
                           &lwork, &nfev);
  EXPECT_EQ(info, -1);
  EXPECT_NEAR(y, std::sqrt(2.0), 1e-6);
  EXPECT_LT(std::fabs(fy), 1e-6);
  EXPECT_EQ(nfev, g_fcn_calls);
}

}  // namespace
