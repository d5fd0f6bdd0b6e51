// The crack rules and their tables, shared by the crack check and the
// minimum reinforcement against restraint. Not for other folders.
#pragma once

#include "stbnch/riss.h"

// Working values of one crack check, cleared by Clear_Riss_Arbeitsdaten
// before the check sets its start values.
struct Riss_Arbeitsdaten {
  Riss_Eingabe* r;
  const Stbmat* m;
  int fam;
  int typ;  // 5, 6, 7 as 0
  bool kreis;
  double A, I, z_s, b, h_ges, d_eq;
  double fc, ecm, fctm, es[2], fy[2];
  int zeile;
  bool glas;
  double ds_vorh[2], k2[2], ac_eff[2];
  double kc;  // circles 2.2 in tension, 2.0 in bending
  double eps_o, eps_u;
  double dAs;
  int n_innen;
  bool empfohlen;  // EN 1992 recommended values
  double k3, k4;
};

namespace riss_internal {

// kt, β2 by load duration; β1, k1, a, b by bond.
inline constexpr double kKt[2] = {0.4, 0.6};
inline constexpr double kBeta2[2] = {0.5, 1.0};
inline constexpr double kBeta1[2] = {1.0, 0.5};
inline constexpr double kK1[2] = {0.8, 1.6};
inline constexpr double kNoakA[2] = {0.88, 0.98};
inline constexpr double kNoakB[2] = {1.12, 1.02};

// DIN 1045 (1988): limit diameters by row and steel stress.
inline constexpr double kD88Sigma[8] = {500, 450, 400, 350, 280, 240, 200, 160};
inline constexpr double kD88[4][8] = {{6, 8, 10, 16, 25, 28, 36, 36.01},
                                      {0, 3, 5, 8, 12, 16, 20, 28},
                                      {0, 0, 4, 5, 8, 12, 16, 25},
                                      {0, 0, 0, 3, 5, 8, 12, 16}};
inline constexpr double kS88[4][8] = {{0, 0, 0, 15, 20, 25, 25, 25.01},
                                      {0, 0, 0, 7, 10, 15, 20, 25},
                                      {0, 0, 0, 0, 5, 10, 15, 20},
                                      {0, 0, 0, 0, 0, 5, 10, 15}};

// EN 1992-1-1 recommended: φs* by crack width (0.4, 0.3, 0.2, 0.1 mm) and σs.
inline constexpr double kEcSigma[12] = {450, 400, 360, 320, 280, 240, 200, 160, 120, 90, 60, 30};
inline constexpr double kEcWk[4] = {40, 30, 20, 10};  // 100·wk
inline constexpr double kEc[4][12] = {{6, 8, 10, 12, 16, 20, 32, 40, 40, 40, 40, 40},
                                      {5, 6, 8, 10, 12, 16, 25, 32, 40, 40, 40, 40},
                                      {0, 4, 5, 6, 8, 12, 16, 25, 32, 40, 40, 40},
                                      {0, 0, 4, 5, 6, 8, 10, 12, 16, 25, 32, 40}};

// ÖNORM B 4700: limit diameters by ratio row (0.25 … 2.5 %, last) and stress
// column (380 … 180, last), for wk 0.15 and 0.30 mm.
inline constexpr double kOeRho[7] = {0.25, 0.5, 1.0, 1.5, 2.0, 2.5, 0};
inline constexpr double kOeSigma[8] = {380, 340, 300, 260, 240, 220, 180, 0};
inline constexpr double kOe15[7][8] = {{0, 0, 3, 4, 5, 6, 8, 8},     {0, 0, 3, 5, 7, 9, 14, 14},
                                       {0, 0, 3, 5, 7, 9, 16, 16},   {0, 0, 3, 6, 8, 11, 18, 18},
                                       {0, 0, 4, 8, 10, 13, 22, 22}, {0, 0, 5, 10, 13, 16, 26, 26},
                                       {0, 0, 5, 10, 13, 16, 26, 26}};
inline constexpr double kOe30[7][8] = {{6, 7, 8, 10, 12, 14, 16, 16},    {7, 8, 12, 16, 20, 26, 34, 34},
                                       {10, 12, 16, 20, 24, 28, 42, 42}, {14, 16, 22, 28, 32, 36, 50, 50},
                                       {18, 22, 28, 36, 40, 48, 64, 64}, {22, 28, 36, 44, 50, 56, 64, 64},
                                       {22, 28, 36, 44, 50, 56, 64, 64}};

// The DIN 1045 (1988) table row of an environment row; -1 none.
int D88_Zeile(int umweltzeile);

// 1 when a divisor is usable (positive and finite).
bool Teiler(double x);

}  // namespace riss_internal
