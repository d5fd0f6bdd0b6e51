// EN 1993-1-1 6.2 cross-section checks of a steel section description:
// the elastic check with the equivalent stress for flat and round bars by
// closed formulas, every other section through the steel verification
// driver on its cross-section descriptor (elastic or plastic), and the
// plastic check by the formulas of 6.2.3 to 6.2.10 on the description's own
// values with every formula in the report. Forces in kN, kNm, kNm²
// (tension positive); stresses N/mm².
//
//   EC3_Querschnitt_Nachweis, Steel_Section_Check, EC3_Plastischer_Nachweis
#pragma once

#include <cstdio>

#include "steel/stbeschr.h"
#include "tarvextr/profiles/qdescr.h"

// Result codes of the description check.
inline constexpr int kEc3Geschlossen = 256;     // checked by closed formulas
inline constexpr int kEc3FyFalsch = 0x80000;    // stored fy differs from the grade's

// Check mode 0 elastic, 1 plastic. Outputs (each optional): U, Uσ, Uc/t,
// σmax, σmin, τ, σv and 0. Returns 0 (nothing checked), 256, 0x80000 or the
// driver's result. Level < 1 writes nothing, 1 short, ≥ 2 full.
int EC3_Querschnitt_Nachweis(const Querschnittsbeschreibung* d, double gamma_M0, int with_utilisation, int mode,
                             double N, double My, double Mz, double Vy, double Vz, double Tt, double Tw, double B,
                             double* U, double* U_sigma, double* U_ct, double* sigma_max, double* sigma_min,
                             double* tau, double* sigma_v, double* zero, FILE* stream, int level);
// The general route: the descriptor's section through the verification
// driver with the check options (ten integers: mode, two flags, …, the
// second method code). The driver's result, 0 when not checked.
int Steel_Section_Check(const Querschnitt_Descriptor* desc, const int options[10], int with_utilisation,
                        double gamma_M0, double N, double My, double Mz, double Vy, double Vz, double Tt, double Tw,
                        double B, double* U, double* U_sigma, double* U_ct, double* sigma_max, double* sigma_min,
                        double* tau, double* sigma_v, double* M_pl, FILE* stream, int level);

// Outputs of the plastic check (all optional).
struct EC3_Plastisch_Ergebnis {
  double U;       // overall
  double U_N, U_Vy, U_Vz, U_M, U_T;
  double U_ct;
};

// The exponent α = β of biaxial bending of a rectangular hollow section for
// n = N/N_Rd: 1.66/(1 − 1.13·n²), at most 6.
double Calc_Biegeexponent_Rechteck(double n);

// 2 when the check is not possible for the section (with its message),
// else 0 with the outputs filled. Forces in N, N·mm, N·mm².
int EC3_Plastischer_Nachweis(const Querschnittsbeschreibung* d, double gamma_M0, int with_utilisation, double N,
                             double My, double Mz, double Vy, double Vz, double Tt, double Tw, double B,
                             EC3_Plastisch_Ergebnis* out, FILE* stream, int level);
