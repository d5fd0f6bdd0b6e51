// Strain state of a layered section under given internal forces: the edge
// strains whose section forces equal (N, M), the inverse of
// Calc_Schnittkraefte. Get_Eps_Kappa is the one the checks use (Powell's
// hybrid method on the mean strain and half the edge difference, the grid
// scan as fallback); the other searches and the dump serve tests.
//
//   Get_Eps_Kappa                 strain state, with the ultimate-limit test
//   Residuum_Dehnungszustand      its residual function for the solver
//   Get_Eps_Kappa_Raster          scans in mean strain and half difference
//   Get_Eps_Kappa_Koordinaten     separate corrections of strain and curvature
//   Get_Eps_Kappa_Mustersuche     compass search
//   GetEps1A                      cycles through the four searches
//   Dump_Dehnungsraster           residual over a grid of planes, two files
#pragma once

#include "stbnch/schicht.h"

// 0 found within the limits; 1 not found (the fallback failed too); 2 found
// beyond the ultimate limits. The strains are written in every case.
int Get_Eps_Kappa(const Schichtenquerschnitt* q, const double A[], const double z[], int n,
                  double N, double M, int alle_stab, double* eps_oben, double* eps_unten);

// Residuals N_R − N, M_R − M at eps_oben = x0 − x1, eps_unten = x0 + x1 of
// the running solve; sets *abbruch = -1 once their squares sum to 6.25e-6.
void Residuum_Dehnungszustand(int* anzahl, double* x, double* f, int* abbruch);

// Option bit of Get_Eps_Kappa_Raster: take a scan's last sign change.
inline constexpr int kRasterLetzterWechsel = 0x10000;
// optionen: alle_stab, optionally with kRasterLetzterWechsel. 0 found; 1 more
// than 100000 evaluations; 2 no sign change; 3 found beyond a limit; -1 for
// 1 to 3 when the failure plane put in their place has a factor within
// 0.995 … 1.005. Strains rounded to 10 decimals.
int Get_Eps_Kappa_Raster(const Schichtenquerschnitt* q, const double A[], const double z[], int n,
                         double N, double M, int optionen, double* eps_oben, double* eps_unten);
// 0 found; 1 not within 10001 evaluations (the last plane returned).
int Get_Eps_Kappa_Koordinaten(const Schichtenquerschnitt* q, const double A[], const double z[],
                              int n, double N, double M, int alle_stab, double* eps_oben,
                              double* eps_unten);
// 0 found; 1 more than 100001 evaluations (the last plane returned).
int Get_Eps_Kappa_Mustersuche(const Schichtenquerschnitt* q, const double A[], const double z[],
                              int n, double N, double M, int alle_stab, double* eps_oben,
                              double* eps_unten);
// Prints "GetEps1A, v = %d" and runs, call after call, the grid scan, the
// coordinate search, the compass search and Get_Eps_Kappa; their result.
int GetEps1A(const Schichtenquerschnitt* q, const double A[], const double z[], int n, double N,
             double M, int alle_stab, double* eps_oben, double* eps_unten);
// Writes "f2.dat" (mean strain, edge difference, residual) and "f2b.dat"
// (edge strains, residual) into the TEMP directory and prints the ranges;
// nothing without TEMP or when a file cannot be opened.
void Dump_Dehnungsraster(const Schichtenquerschnitt* q, const double A[], const double z[], int n,
                         double N, double M, int alle_stab);
