// The timber member checks as the verification run of a calculation reaches
// them for the timber verification kinds: whether a kind is checked at a
// point, and the check of one state of the point with its paragraph in the
// design-output file of the verification library (holzspannung.h).
//
// The section comes through the application hook (Holz_Hole_Abschnitt): a
// point whose hook yields no timber section is not checked. Kinds 21 .. 25
// (DIN 1052 (1988)) are checked with permissible stresses, 121, 124, 125 and
// 221, 224, 225 (DIN 1052:2008, DIN EN 1995) with the stress check of the
// newer codes, 122, 123 and 222 with the deflection checks.
//
//   Holz_Laufdaten, Holz_Nachweis_Aktiv, Holz_Nachweis_Pruefen
#pragma once

// Axis values of a state that the checks read: the deflections u_x .. φ_z
// from index 0, the internal forces N, Q_η, Q_ζ, T, M_η, M_ζ from index 7.
inline constexpr int kHolzLaufVerformung = 0;
inline constexpr int kHolzLaufSchnittkraft = 7;
inline constexpr int kHolzLaufWerte = 13;

// Results per state in the kind's own values: [0] the utilisation; the
// stress kinds of the newer codes also σ_max, σ_min, τ_d, τ_tor, U_c, U_t,
// U_v and U in [1] .. [8].
inline constexpr int kHolzLaufErgebnisse = 9;

// What the run knows of the state: the partial factor and k_mod of its
// collective or extreme set (0: the block's), the factor on the
// permissible stresses (kinds 21 .. 25), the deformation part (1 A, 2 B,
// 3 C) and whether both bending directions are checked.
struct Holz_Laufdaten {
  double gamma_m = 0;
  double k_mod = 0;
  double faktor = 1;
  int teil = 1;
  int zweiachsig = 1;
};

// 1 when the kind is checked at the point: kinds 21 .. 25 always; the
// others only on a timber section whose switches ask for the kind.
int Holz_Nachweis_Aktiv(int kind, int punkt);
// The check of one state (werte: at least kHolzLaufWerte axis values): the
// result bits, the results in ergebnisse (kHolzLaufErgebnisse values, may
// be NULL); 0 with all results 0 when nothing was checked.
int Holz_Nachweis_Pruefen(int kind, int punkt, const double* werte, const Holz_Laufdaten* lauf,
                          double* ergebnisse);
