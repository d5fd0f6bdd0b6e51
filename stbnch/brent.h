// Minimiser and root finders of one variable (Brent's methods), driven by the
// capacity iterations and the bending design with their own callbacks.
//
//   Brent_Minimum             minimum of f on [a, b]
//   Brent_Nullstelle(_Werte)  root of f in a bracket (end values given)
#pragma once

using Brent_Funktion = double (*)(double x, void* daten);

// Minimum of f on [a, b] to tol (≤ 0: 1e-6) in at most max_schritte steps.
// Outputs may be null. status 0 converged (result 1), 1 no function (x the
// midpoint, fx 0, breite |b − a|), 2 not converged (also max_schritte ≤ 0).
int Brent_Minimum(Brent_Funktion f, void* daten, double a, double b, double tol, int max_schritte,
                  double* x, double* fx, double* breite, int* schritte, int* status);

// Root of f in [a, b]. status: the iteration (≥ 1) at which |f| ≤ tol_f; -1
// the bracket shrank below its tolerance (the estimate is returned); -2
// max_schritte used up (result 0); -3 f(a), f(b) of one strict sign (result 0).
double Brent_Nullstelle(double a, double b, Brent_Funktion f, int max_schritte, double tol_x,
                        double tol_f, void* daten, int* status);
double Brent_Nullstelle_Werte(double a, double fa, double b, double fb, Brent_Funktion f,
                              int max_schritte, double tol_x, double tol_f, void* daten,
                              int* status);
