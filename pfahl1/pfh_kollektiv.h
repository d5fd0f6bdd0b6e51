// Factors of the pile's generated load cases in one load collective.
//
// The generated load cases (pfh_lastfaelle) carry unit or reference loads;
// what they add to a collective depends on the collective itself. Before a
// collective is checked for its bedding and solved, the run lets these
// operations set their factors: the eccentricity load cases get the
// direction and size of the eccentric axial load, "qs,k" the mobilised skin
// friction, negative skin friction drops out of a collective in tension, and
// the imperfection load cases of a buckling check follow the deflection of
// the matching design collective.
//
//   Pfh_Exzentrizitaet_Eintrag, Init_Exzentrizitaet_Eintrag,
//   Set_Exzentrizitaet_Faktoren, Set_Exzentrizitaet_Kollektiv,
//   Is_Zug_Lastkollektiv, Adjust_Enk_Lastfall, Set_Mantelreibung_Faktor,
//   Set_Imperfektion_Faktoren
#pragma once

struct Lastkollektiv;

// The eccentricity of one collective, kept by the run.
struct Pfh_Exzentrizitaet_Eintrag {
  int nachweis;  // verification number
  int kollektiv;  // collective number
  double e_x, e_y;  // m
};

// {-1, -1, 0, 0}; returns entry.
Pfh_Exzentrizitaet_Eintrag* Init_Exzentrizitaet_Eintrag(Pfh_Exzentrizitaet_Eintrag* entry);
// Sets the factors of the two eccentricity load cases from the collective's
// head loads (or, when their direction is unclear, from a solution of the
// collective, stored through the run's hook with context); e_x, e_y
// (optional) receive the resulting eccentricities (0 without entries).
void Set_Exzentrizitaet_Faktoren(Lastkollektiv* collective, void* context, double* e_x, double* e_y);
// The same when the pile's eccentricity mode is not 0; otherwise nothing.
void Set_Exzentrizitaet_Kollektiv(Lastkollektiv* collective, void* context, double* e_x, double* e_y);
// 1 when the collective's axial force (rounded to 0.01 kN) is tensile.
int Is_Zug_Lastkollektiv(const Lastkollektiv* collective);
// A collective in tension loses its last negative-skin-friction entry
// (both factors 0).
void Adjust_Enk_Lastfall(Lastkollektiv* collective);
// "qs,k" gets (0, 1), with skin_reaction (shaft part of N / L, 1).
void Set_Mantelreibung_Faktor(Lastkollektiv* collective);
// The imperfection load cases get the pre-deformation 100·head_deflection·s
// split along the direction (c_1, c_2); other imperfections get 0.
void Set_Imperfektion_Faktoren(double c_1, double c_2, Lastkollektiv* collective, double s);
