// Small systems of nonlinear equations (n equations in n unknowns, typically
// the three parameters of a strain plane for given N, My, Mz), solved by
// Powell's hybrid method as published in MINPACK: a dogleg trust region with
// rank-one Broyden updates of the QR factorisation of the Jacobian. The
// factorisation helpers come from cminpack; the loop is ours so that
//  - the Jacobian entry calls the callback with iflag = 3 after every dogleg
//    step, with the step p (x becomes x − p) in place of the residuals, which
//    the callback may shorten in place;
//  - the effort limit counts iterations: the counter is 1 after the first
//    evaluation and grows by one each time a pass of the outer loop (one
//    Jacobian and the dogleg steps on its Broyden updates) ends for a new
//    Jacobian; it is tested where the published loop tests its evaluation
//    limit, after every step.
// A stop requested by the callback at a trial point returns that point in x
// (and its residuals in fvec): the callbacks stop where they have converged.
// Otherwise the results are those of the published hybrj and hybrd.
//
//   Solve_Gleichungssystem              with the caller's Jacobian
//   Solve_Gleichungssystem_Differenzen  with forward-difference Jacobians
//
//   Vektor_Norm                         the helpers' enorm, quicker
//
// info: 0 improper input, 1 converged (relative step ≤ tol), 2 iteration
// limit, 3 tol too small, 4 no good progress (the published 4 and 5),
// negative: stopped by the callback with that iflag.
#pragma once

// iflag 1: residuals at x into fvec; 2: Jacobian at x into fjac (column-major,
// leading dimension *ldfjac); 3: fvec holds the step, which may be changed.
// Setting *iflag negative stops the solver.
using Gleichungssystem_Fcn = void (*)(int* n, double* x, double* fvec, double* fjac, int* ldfjac,
                                      int* iflag);
// iflag 1 for the main evaluations, 2 during the difference quotients.
using Gleichungssystem_Fcn_Differenzen = void (*)(int* n, double* x, double* fvec, int* iflag);

// Work lengths: n·(n + 13)/2 doubles with a Jacobian, n·(3n + 13)/2 without.
inline constexpr int Gleichungssystem_Arbeitslaenge(int n) { return n * (n + 13) / 2; }
inline constexpr int Gleichungssystem_Arbeitslaenge_Differenzen(int n) {
  return n * (3 * n + 13) / 2;
}

// The Euclidean norm of x[0..n) to the bit as the helpers' enorm computes
// it (scaled sums for huge and tiny components), without the call for
// ordinary vectors.
double Vektor_Norm(int n, const double* x);

// x: start in, solution out; fvec: residuals there; fjac: the orthogonal
// factor of the final Jacobian. *maxit below 1 becomes 200 (written back).
// Improper input (n ≤ 0, ldfjac < n, tol < 0, lwa too short): info 0,
// iterations 0, x unchanged. Returns info.
int Solve_Gleichungssystem(Gleichungssystem_Fcn fcn, int* n, double* x, double* fvec,
                           double* fjac, int* ldfjac, double* tol, int* maxit, int* info,
                           double* wa, int* lwa, int* iterations);
// The same with fdjac1 Jacobians (full matrix); *epsfcn below 0 becomes 0
// (machine precision).
int Solve_Gleichungssystem_Differenzen(Gleichungssystem_Fcn_Differenzen fcn, int* n, double* x,
                                       double* fvec, double* tol, int* maxit, double* epsfcn,
                                       int* info, double* wa, int* lwa, int* iterations);

// The MINPACK hybrj1 interface over Solve_Gleichungssystem: the callback sees
// only iflag 1 (residuals) and 2 (Jacobian); maxfev below 1 means 200 and
// counts the solver's iterations; info as above (5 is reported as 4). nfev
// (may be null) receives the iteration count. Improper input: info 0.
using Nonlinear_System_Fcn = void (*)(int* n, double* x, double* fvec, double* fjac, int* ldfjac,
                                      int* iflag);
int Solve_Nonlinear_System(Nonlinear_System_Fcn fcn, int n, double* x, double* fvec,
                           double* fjac, int ldfjac, double tol, int maxfev, int* info,
                           double* wa, int lwa, int* nfev);

// Powell's hybrid method with a forward-difference Jacobian over the full
// band, diagonal scaling 1, step bound factor 100, no printing (MINPACK's
// hybrd). The callback is called as fcn(n, x, fvec, iflag) and may set iflag
// negative to stop; x and fvec then hold the point it stopped at. maxfev
// below 1 becomes 200 and counts calls of fcn (nfev); a negative epsfcn
// becomes 0; lwork below n·(3n + 13)/2: info 0 and nothing done. info as
// above, by evaluations instead of iterations (2: maxfev calls). Returns info.
int Solve_Nichtlinear_Hybrid(Gleichungssystem_Fcn_Differenzen fcn, int* n, double* x,
                             double* fvec, double* xtol, int* maxfev, double* epsfcn, int* info,
                             double* work, int* lwork, int* nfev);
