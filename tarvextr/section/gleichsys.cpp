// The loop follows MINPACK's hybrj/hybrd. Minpack Copyright Notice (1999)
// University of Chicago. All rights reserved; redistributed under its
// conditions, which the README quotes in full with the disclaimer.
#include "tarvextr/section/gleichsys.h"

#include <cminpack.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The evaluation hooks of one run: residuals, Jacobian, and the step call.
struct Auswertung {
  void* ctx;
  int (*residuen)(void* ctx, int n, double* x, double* fvec);
  // Jacobian into fjac at x with fvec the residuals there; negative stops.
  int (*jacobi)(void* ctx, int n, double* x, double* fvec, double* fjac, int ldfjac, double* w1,
                double* w2);
  // Gets the step before its sign is turned: the trial point is x - p, and changes made to p here
  // take effect.
  int (*schritt)(void* ctx, int n, double* x, double* p);  // null: none
};

}  // namespace

// When every component is zero or lies strictly between the helpers' bounds
// for tiny and huge components, enorm sums the squares in order and takes
// the root, exactly as here.
double Vektor_Norm(int n, const double* x) {
  constexpr double rdwarf = 1.82691291192569e-153, rgiant = 1.34078079299426e+153;
  // The bound shrinks with n so that the sum of n squares cannot overflow.
  const double agiant = rgiant / n;
  double s = 0.0;
  for (int i = 0; i < n; ++i) {
    const double a = std::fabs(x[i]);
    if (a == 0.0) continue;
    // The negated test also catches NaN. The sum so far is dropped and enorm starts over on the
    // whole vector.
    if (!(a > rdwarf && a < agiant)) return enorm(n, x);
    s += a * a;
  }
  return std::sqrt(s);
}

namespace {

// The published hybrj/hybrd loop with mode 2 (diag given), factor 100, no
// printing; only the limit counts iterations (see the header).
int Hybrid(const Auswertung& a, int n, double* x, double* fvec, double* fjac, int ldfjac,
           double xtol, int maxit, double* diag, double* r, int lr, double* qtf, double* wa1,
           double* wa2, double* wa3, double* wa4, int* iterationen) {
  constexpr double p1 = 0.1, p5 = 0.5, p001 = 0.001, p0001 = 1e-4;
  constexpr double factor = 100.0;
  const double epsmch = dpmpar(1);
  int info = 0, iflag, iwa[1];
  double delta = 0.0, xnorm = 0.0;

  *iterationen = 0;
  iflag = a.residuen(a.ctx, n, x, fvec);
  if (iflag < 0) return iflag;
  double fnorm = Vektor_Norm(n, fvec);
  int iter = 1, ncsuc = 0, ncfail = 0, nslow1 = 0, nslow2 = 0;
  // Counts Jacobians, not trial steps: it rises only when the outer loop starts again. The limit
  // is tested in the inner loop, so the round that reaches maxit ends after its first trial step.
  int zaehler = 1;
  *iterationen = zaehler;

  for (;;) {
    bool jeval = true;
    iflag = a.jacobi(a.ctx, n, x, fvec, fjac, ldfjac, wa1, wa2);
    if (iflag < 0) return iflag;
    // Without pivoting iwa is not used. wa1 receives the diagonal of R; fjac keeps the rest of R
    // above its diagonal and the Householder vectors from the diagonal down.
    qrfac(n, n, fjac, ldfjac, 0, iwa, 1, wa1, wa2, wa3);
    if (iter == 1) {
      for (int j = 0; j < n; ++j) wa3[j] = diag[j] * x[j];
      xnorm = Vektor_Norm(n, wa3);
      delta = factor * xnorm;
      // A start at x = 0 gives no scale for the radius, so it becomes 100 itself.
      if (delta == 0.0) delta = factor;
    }
    // Turns qtf into Q^T * fvec with the Householder vectors, so it must run before qform
    // overwrites them. A zero on the diagonal marks a column without reflection.
    for (int i = 0; i < n; ++i) qtf[i] = fvec[i];
    for (int j = 0; j < n; ++j) {
      if (fjac[j + j * ldfjac] != 0.0) {
        double sum = 0.0;
        for (int i = j; i < n; ++i) sum += fjac[i + j * ldfjac] * qtf[i];
        const double temp = -sum / fjac[j + j * ldfjac];
        for (int i = j; i < n; ++i) qtf[i] += fjac[i + j * ldfjac] * temp;
      }
    }
    int sing = 0;
    // Packs R row by row into r. For n = 3, column 2 goes to the places 2, 4 and 5; the diagonal
    // comes from wa1 because fjac holds reflection data there.
    for (int j = 0; j < n; ++j) {
      int l = j;
      for (int i = 0; i < j; ++i) {
        r[l] = fjac[i + j * ldfjac];
        l = l + n - i - 1;
      }
      r[l] = wa1[j];
      if (wa1[j] == 0.0) sing = 1;
    }
    (void)sing;
    // From here on fjac holds Q instead of the Jacobian, and the updates below keep it that way
    // until the next evaluation.
    qform(n, n, fjac, ldfjac, wa1);

    for (;;) {
      dogleg(n, r, lr, diag, qtf, delta, wa1, wa2, wa3);
      if (a.schritt) {
        iflag = a.schritt(a.ctx, n, x, wa1);
        // A stop here leaves x and fvec at the last accepted point, while a stop in the residuals
        // below hands over the trial point.
        if (iflag < 0) return iflag;
      }
      for (int j = 0; j < n; ++j) {
        wa1[j] = -wa1[j];
        wa2[j] = x[j] + wa1[j];
        wa3[j] = diag[j] * wa1[j];
      }
      const double pnorm = Vektor_Norm(n, wa3);
      // Until a step has been accepted, the radius is also held to the length of the step just
      // tried.
      if (iter == 1) delta = std::min(delta, pnorm);
      iflag = a.residuen(a.ctx, n, wa2, wa4);
      if (iflag < 0) {
        // The callback stops at the point it judged: that is the result.
        for (int j = 0; j < n; ++j) {
          x[j] = wa2[j];
          fvec[j] = wa4[j];
        }
        return iflag;
      }
      const double fnorm1 = Vektor_Norm(n, wa4);
      // Stays -1 when the norm did not fall. A fall from 2 to 1 gives 1 - 0.25 = 0.75.
      double actred = -1.0;
      if (fnorm1 < fnorm) {
        const double d = fnorm1 / fnorm;
        actred = 1.0 - d * d;
      }
      // Forms qtf + R * p, the residual the linear model predicts; l simply runs on because r is
      // packed by rows.
      int l = 0;
      for (int i = 0; i < n; ++i) {
        double sum = 0.0;
        for (int j = i; j < n; ++j) {
          sum += r[l] * wa1[j];
          ++l;
        }
        wa3[i] = qtf[i] + sum;
      }
      const double temp = Vektor_Norm(n, wa3);
      double prered = 0.0;
      if (temp < fnorm) {
        const double d = temp / fnorm;
        prered = 1.0 - d * d;
      }
      // With no predicted gain the ratio is 0, which counts as a failed step.
      const double ratio = prered > 0.0 ? actred / prered : 0.0;
      if (ratio < p1) {
        ncsuc = 0;
        ++ncfail;
        delta = p5 * delta;
      } else {
        ncfail = 0;
        ++ncsuc;
        if (ratio >= p5 || ncsuc > 1) delta = std::max(delta, pnorm / p5);
        // A prediction within 10 percent sets the radius to twice the step, even if that makes it
        // smaller.
        if (std::fabs(ratio - 1.0) <= p1) delta = pnorm / p5;
      }
      // A ratio between 0.0001 and 0.1 still moves x, although the radius was halved above. wa2
      // then changes from trial point to scaled x.
      if (ratio >= p0001) {
        for (int j = 0; j < n; ++j) {
          x[j] = wa2[j];
          wa2[j] = diag[j] * x[j];
          fvec[j] = wa4[j];
        }
        xnorm = Vektor_Norm(n, wa2);
        fnorm = fnorm1;
        ++iter;
      }
      // nslow1 counts trial steps in a row that gain less than 0.001. nslow2 goes up only on the
      // first step after a new Jacobian and is cleared by any gain of at least 0.1.
      ++nslow1;
      if (actred >= p001) nslow1 = 0;
      if (jeval) ++nslow2;
      if (actred >= p1) nslow2 = 0;
      if (delta <= xtol * xnorm || fnorm == 0.0) info = 1;
      if (info != 0) return info;
      // Convergence has already returned above; among these tests the last one that holds sets the
      // code.
      if (zaehler >= maxit) info = 2;
      if (p1 * std::max(p1 * delta, pnorm) <= epsmch * xnorm) info = 3;
      if (nslow2 == 5) info = 4;
      if (nslow1 == 10) info = 4;  // the published 5
      if (info != 0) return info;
      // Two failures in a row ask for a new Jacobian. That does not clear ncfail, so further
      // failures count 3, 4 and so on, and none is asked for again until a step succeeds.
      if (ncfail == 2) break;
      // Broyden's rank-one correction in factored form: wa2 is the error of the linear model over
      // the step length, wa1 the scaled direction. qtf moves on only if the step was accepted.
      for (int j = 0; j < n; ++j) {
        double sum = 0.0;
        for (int i = 0; i < n; ++i) sum += fjac[i + j * ldfjac] * wa4[i];
        wa2[j] = (sum - wa3[j]) / pnorm;
        wa1[j] = diag[j] * (diag[j] * wa1[j] / pnorm);
        if (ratio >= p0001) qtf[j] = sum;
      }
      // r1updt leaves its rotations in wa2 and wa3, so it must come first; the same rotations then
      // keep Q and qtf in line with the new R.
      r1updt(n, n, r, lr, wa1, wa2, wa3, &sing);
      r1mpyq(n, n, fjac, ldfjac, wa2, wa3);
      r1mpyq(1, n, qtf, 1, wa2, wa3);
      jeval = false;
    }
    *iterationen = ++zaehler;
  }
}

// ---- The entry with the caller's Jacobian ----

int Fcn_Call(Gleichungssystem_Fcn fcn, int n, double* x, double* v, double* fjac, int ldfjac,
             int flag) {
  // The callback gets copies of n and ldfjac, so it cannot change the solver's own; only the flag
  // comes back.
  int nn = n, ld = ldfjac, iflag = flag;
  fcn(&nn, x, v, fjac, &ld, &iflag);
  return iflag;
}

// Keeps the matrix for the residual and step calls, whose hooks carry none although the callback
// expects one.
struct J_Kontext {
  Gleichungssystem_Fcn fcn;
  double* fjac;
  int ldfjac;
};
int J_Residuen(void* ctx, int n, double* x, double* fvec) {
  auto* c = static_cast<J_Kontext*>(ctx);
  return Fcn_Call(c->fcn, n, x, fvec, c->fjac, c->ldfjac, 1);
}
int J_Jacobi(void* ctx, int n, double* x, double* fvec, double* fjac, int ldfjac, double*, double*) {
  auto* c = static_cast<J_Kontext*>(ctx);
  return Fcn_Call(c->fcn, n, x, fvec, fjac, ldfjac, 2);
}
// The step p travels in the argument that holds the residuals in the other calls.
int J_Schritt(void* ctx, int n, double* x, double* p) {
  auto* c = static_cast<J_Kontext*>(ctx);
  return Fcn_Call(c->fcn, n, x, p, c->fjac, c->ldfjac, 3);
}

// ---- The entry with difference quotients ----

struct D_Kontext {
  Gleichungssystem_Fcn_Differenzen fcn;
  double epsfcn;
};
int D_Fcn(void* p, int n, const double* x, double* fvec, int iflag) {
  auto* c = static_cast<D_Kontext*>(p);
  int nn = n, flag = iflag;
  c->fcn(&nn, const_cast<double*>(x), fvec, &flag);
  return flag;
}
int D_Residuen(void* ctx, int n, double* x, double* fvec) { return D_Fcn(ctx, n, x, fvec, 1); }
int D_Jacobi(void* ctx, int n, double* x, double* fvec, double* fjac, int ldfjac, double* w1,
             double* w2) {
  auto* c = static_cast<D_Kontext*>(ctx);
  // Band widths of n - 1 make fdjac1 treat the matrix as full.
  return fdjac1(D_Fcn, ctx, n, x, fvec, fjac, ldfjac, n - 1, n - 1, c->epsfcn, w1, w2);
}

}  // namespace

int Solve_Gleichungssystem(Gleichungssystem_Fcn fcn, int* n, double* x, double* fvec,
                           double* fjac, int* ldfjac, double* tol, int* maxit, int* info,
                           double* wa, int* lwa, int* iterations) {
  // Runs before the argument check, so a refused call also leaves the corrected limit and zeroed
  // outputs with the caller.
  if (maxit && *maxit < 1) *maxit = 200;
  if (iterations) *iterations = 0;
  if (info) *info = 0;
  if (!fcn || !n || !x || !fvec || !fjac || !ldfjac || !tol || !maxit || !info || !wa || !lwa ||
      !iterations) {
    return 0;
  }
  const int nn = *n;
  if (nn <= 0 || *ldfjac < nn || *tol < 0.0 || *lwa < Gleichungssystem_Arbeitslaenge(nn)) return 0;
  // wa holds diag, qtf and the four work vectors, n doubles each, then the packed R from 6 * n on.
  double* diag = wa;
  for (int j = 0; j < nn; ++j) diag[j] = 1.0;
  J_Kontext c{fcn, fjac, *ldfjac};
  const Auswertung a{&c, J_Residuen, J_Jacobi, J_Schritt};
  *info = Hybrid(a, nn, x, fvec, fjac, *ldfjac, *tol, *maxit, diag, wa + 6 * nn,
                 nn * (nn + 1) / 2, wa + nn, wa + 2 * nn, wa + 3 * nn, wa + 4 * nn, wa + 5 * nn,
                 iterations);
  return *info;
}

int Solve_Gleichungssystem_Differenzen(Gleichungssystem_Fcn_Differenzen fcn, int* n, double* x,
                                       double* fvec, double* tol, int* maxit, double* epsfcn,
                                       int* info, double* wa, int* lwa, int* iterations) {
  if (maxit && *maxit < 1) *maxit = 200;
  if (epsfcn && *epsfcn < 0.0) *epsfcn = 0.0;
  if (iterations) *iterations = 0;
  if (info) *info = 0;
  if (!fcn || !n || !x || !fvec || !tol || !maxit || !epsfcn || !info || !wa || !lwa ||
      !iterations) {
    return 0;
  }
  const int nn = *n;
  if (nn <= 0 || *tol < 0.0 || *lwa < Gleichungssystem_Arbeitslaenge_Differenzen(nn)) return 0;
  double* diag = wa;
  for (int j = 0; j < nn; ++j) diag[j] = 1.0;
  const int lr = nn * (nn + 1) / 2;
  // The matrix follows the packed R: for n = 3 it starts at 18 + 6 = 24 and takes 9 doubles.
  double* fjac = wa + 6 * nn + lr;
  D_Kontext c{fcn, *epsfcn};
  const Auswertung a{&c, D_Residuen, D_Jacobi, nullptr};
  *info = Hybrid(a, nn, x, fvec, fjac, nn, *tol, *maxit, diag, wa + 6 * nn, lr, wa + nn,
                 wa + 2 * nn, wa + 3 * nn, wa + 4 * nn, wa + 5 * nn, iterations);
  return *info;
}

namespace {

// The caller's callback during one Solve_Nonlinear_System; restored on the
// way out so that a callback may solve a system of its own.
Nonlinear_System_Fcn g_hybrj1_fcn = nullptr;

void Hybrj1_Adapter(int* n, double* x, double* fvec, double* fjac, int* ldfjac, int* iflag) {
  if (*iflag == 3) return;  // the step stays as the solver made it
  g_hybrj1_fcn(n, x, fvec, fjac, ldfjac, iflag);
}

struct Fcn_Guard {
  Nonlinear_System_Fcn saved = g_hybrj1_fcn;
  ~Fcn_Guard() { g_hybrj1_fcn = saved; }
};

}  // namespace

int Solve_Nonlinear_System(Nonlinear_System_Fcn fcn, int n, double* x, double* fvec,
                           double* fjac, int ldfjac, double tol, int maxfev, int* info,
                           double* wa, int lwa, int* nfev) {
  int local_info = 0, iterations = 0;
  if (!info) info = &local_info;
  *info = 0;
  if (nfev) *nfev = 0;
  if (!fcn) return 0;
  // Must be built before the assignment, because it saves the callback of an outer solve when it
  // is constructed.
  Fcn_Guard guard;
  g_hybrj1_fcn = fcn;
  // n, ldfjac, tol and maxfev are local copies, so the default of 200 does not reach the caller.
  Solve_Gleichungssystem(Hybrj1_Adapter, &n, x, fvec, fjac, &ldfjac, &tol, &maxfev, info, wa,
                         &lwa, &iterations);
  // Hands out the solver's iteration count, not the number of callback calls.
  if (nfev) *nfev = iterations;
  return *info;
}

namespace {

// The caller's callback under cminpack's signature; remembers the point at
// which it asked to stop.
struct Hybrid_Aufruf {
  Gleichungssystem_Fcn_Differenzen fcn;
  double* x_stopp;
  double* f_stopp;
};

int Hybrid_Rueckruf(void* p, int n, const double* x, double* fvec, int iflag) {
  auto* a = static_cast<Hybrid_Aufruf*>(p);
  // The callback works on a copy, so changes it makes to x do not reach hybrd. The copy is renewed
  // on each call and therefore holds the stop point when the flag turns negative.
  for (int i = 0; i < n; ++i) a->x_stopp[i] = x[i];
  a->fcn(&n, a->x_stopp, fvec, &iflag);
  if (iflag < 0)
    for (int i = 0; i < n; ++i) a->f_stopp[i] = fvec[i];
  return iflag;
}

}  // namespace

int Solve_Nichtlinear_Hybrid(Gleichungssystem_Fcn_Differenzen fcn, int* n, double* x,
                             double* fvec, double* xtol, int* maxfev, double* epsfcn, int* info,
                             double* work, int* lwork, int* nfev) {
  *nfev = 0;
  const int m = *n;
  if (*maxfev < 1) *maxfev = 200;
  if (*epsfcn < 0.0) *epsfcn = 0.0;
  if (m <= 0 || *xtol < 0.0 || *lwork < Gleichungssystem_Arbeitslaenge_Differenzen(m)) {
    *info = 0;
    return 0;
  }
  // Work: diag, qtf, four vectors, fjac, r (hybrd1's share of n·(3n + 13)/2).
  double* diag = work;
  double* qtf = diag + m;
  double* wa1 = qtf + m;
  double* wa2 = wa1 + m;
  double* wa3 = wa2 + m;
  double* wa4 = wa3 + m;
  double* fjac = wa4 + m;
  double* r = fjac + m * m;
  const int lr = m * (m + 1) / 2;
  for (int i = 0; i < m; ++i) diag[i] = 1.0;
  // The stop point needs room beyond the caller's work; small systems keep
  // it on the stack.
  double puffer[32];
  std::vector<double> gross;
  double* stopp = puffer;
  // Two vectors of m doubles: m = 16 just fits the stack buffer, m = 17 goes to the heap.
  if (2 * m > 32) {
    gross.resize(2 * static_cast<size_t>(m));
    stopp = gross.data();
  }
  Hybrid_Aufruf a{fcn, stopp, stopp + m};
  int i = hybrd(Hybrid_Rueckruf, &a, m, x, fvec, *xtol, *maxfev, m - 1, m - 1, *epsfcn, diag, 2,
                100.0, 0, nfev, fjac, m, r, lr, qtf, wa1, wa2, wa3, wa4);
  // hybrd may return with an earlier accepted point in x, so the point the callback stopped at is
  // put back with its residuals.
  if (i < 0) {
    for (int k = 0; k < m; ++k) x[k] = a.x_stopp[k], fvec[k] = a.f_stopp[k];
  }
  // Both codes report slow progress; callers see only 4, as with hybrd1.
  if (i == 5) i = 4;
  *info = i;
  return i;
}
