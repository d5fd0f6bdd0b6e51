// Load factor at failure of a layered section: the strain plane on the
// ultimate strain boundary whose section forces (N_R, M_R) point in the
// direction of the action (N, M), and the factor N_R/N = M_R/M there. The
// boundary is walked with Step_Dehnungsebene; sign changes of the angle
// between action and resistance bracket the solutions, refined by Brent.
// N or M practically zero has an iteration of its own.
//
//   Calc_Traglastfaktor                   factor and failure plane
//   Calc_Traglastfaktor_Ohne_Stabliste    the same with the record's layers only
//   Calc_Traglastfaktor_Sonderfall        N or M practically zero
//   Calc_Kraftwinkel, Kraftwinkel_Nach_Schritt   angle of a plane (search use)
//   Calc_Schnittkraefte_Zwei_Lagen        forces with two bars at the layer depths
#pragma once

#include "stbnch/schicht.h"

// Bars (A, z, n ≥ 0) and alle_stab as in Calc_Schnittkraefte. Returns 0
// found (faktor and the failure plane set); 1 the start search did not
// settle; 2 no valid crossing down to the smallest step; with 1 and 2 the
// outputs are 0. N = M = 0: faktor 1e100, strains 0, result 0.
int Calc_Traglastfaktor(const Schichtenquerschnitt* q, const double A[], const double z[], int n,
                        double N, double M, int alle_stab, double* faktor, double* eps_oben,
                        double* eps_unten);
int Calc_Traglastfaktor_Ohne_Stabliste(const Schichtenquerschnitt* q, double N, double M,
                                       int alle_stab, double* faktor, double* eps_oben,
                                       double* eps_unten);
// |N| < 1e-5 or |M| < 1e-5 (not both): 0 found; 1 not found (outputs 0); 0
// with outputs 0 also after rejecting a factor near zero. Outputs rounded
// (strains 10, factor 5 decimals).
int Calc_Traglastfaktor_Sonderfall(const Schichtenquerschnitt* q, const double A[],
                                   const double z[], int n, double N, double M, int alle_stab,
                                   double* faktor, double* eps_oben, double* eps_unten);

// Angle between (N, M) and the forces of the plane (−π … π); records a
// crossing of the running search as a candidate.
double Calc_Kraftwinkel(const Schichtenquerschnitt* q, const double A[], const double z[], int n,
                        double N, double M, int alle_stab, double eps_oben, double eps_unten,
                        double schritt);

// What Kraftwinkel_Nach_Schritt needs of a candidate and its search.
struct Kraftwinkel_Parameter {
  double eps_oben, eps_unten;
  int seite;  // 1 bottom in tension, 0 top
  double z_d, z_s, z_z, z_c, eps_lim, eps_c2, eps_cu;
  const Schichtenquerschnitt* q;
  const double* A;
  const double* z;
  int n;
  double N, M;
  int alle_stab;
};
// Angle of the candidate's plane stepped by t (parameter: a
// Kraftwinkel_Parameter); leaves the search state alone.
double Kraftwinkel_Nach_Schritt(double t, void* parameter);

// Calc_Schnittkraefte with A_oben at z_bewehrung_oben and A_unten at
// z_bewehrung_unten.
void Calc_Schnittkraefte_Zwei_Lagen(const Schichtenquerschnitt* q, double A_oben, double A_unten,
                                    double eps_oben, double eps_unten, int alle_stab, double* N,
                                    double* M);
