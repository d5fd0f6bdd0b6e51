// Axial pile resistance and the resistance-settlement line.
//
// The pile carries axial load through its base and its shaft.
// Calc_Axialer_Widerstand computes, from the empirical values of the soil
// layers or from the resistances given per layer, the characteristic base
// resistance R_b(s) and shaft resistance R_s(s) as functions of the head
// settlement s and combines them into the resistance-settlement line R(s)
// ("Widerstands-Setzungs-Linie"), with a heave line for pulled piles and a
// torsion line. With negative skin friction and a settling soil the shaft
// line is sampled along the head settlement. The lines stay in one
// process-wide store until the next call; the beam model, the generated load
// cases and the checks read them through the look-ups below. With an
// output-list file the call also writes the report of the axial resistance.
//
// Settlements in m, resistances in kN; the torsion line holds rotations in
// degrees and moments in kNm.
//
//   PfhWiderstandsLinie, PfhAxialWiderstand   the lines and their store
//   Pfh_Axial_Widerstand                      the store (last computation)
//   Calc_Axialer_Widerstand                   computes the lines (and the report)
//   Get_Setzung_Axiallast                     head settlement under an axial load
//   Get_Max_Mantelwiderstand                  full shaft or tension resistance
//   Get_Mantelreibung_Axiallast               shaft part of an axial load
//   Check_Durchstanzgefahr                    weak layer below the pile foot
#pragma once

#include <cstdio>

#include "geotech/boden.h"
#include "pfahl1/pfahl.h"

// One line: count points of settlement s (ascending) and resistance r.
struct PfhWiderstandsLinie {
  int count = 0;
  double* s = nullptr;
  double* r = nullptr;
};

struct PfhAxialWiderstand {
  PfhWiderstandsLinie base;         // R_b,k(s)
  PfhWiderstandsLinie shaft;        // R_s,k(s)
  PfhWiderstandsLinie compression;  // R_k(s) = R_b + R_s
  PfhWiderstandsLinie tension;      // heave line of a pulled pile
  PfhWiderstandsLinie torsion;      // rotation (degrees) and M_T (kNm)
  // With a settling soil: per shaft point the neutral point z_nP (m) and the
  // load from negative skin friction E_n (kN); count 0 otherwise.
  int companions = 0;
  double* z_np = nullptr;
  double* e_n = nullptr;
};

// The lines of the last call of Calc_Axialer_Widerstand (all empty at start).
const PfhAxialWiderstand* Pfh_Axial_Widerstand();

// Computes all lines into the store; with a file also the report at heading
// level `level` (sub-headings one and two levels deeper). Returns 1 when no
// usable compression line results (its count is then 0): no positive
// resistance, or a settlement of the surrounding soil that cannot be
// computed (unusable compression modulus, no limit depth); else 0. The
// records are not changed.
int Calc_Axialer_Widerstand(FILE* file, int level, const PfhParam* param, const PfahlDaten* pile,
                            const BodenProfil* soil);

// Head settlement (m) under the axial load N (kN, compression positive): on
// the compression line, a pull on the tension line (before its first point,
// a negative settlement).
double Get_Setzung_Axiallast(double N);
// The last value of the tension line (tension not 0) or of the shaft line;
// 0 for an empty line.
double Get_Max_Mantelwiderstand(int tension);
// The shaft resistance mobilised under N; for a pull -min(|N|, tension
// resistance), 0 without a tension line.
double Get_Mantelreibung_Axiallast(double N);

// 1 when a weaker layer lies close below the pile foot (less than 1.5 m and
// n·D below it, n = 3 for a bored pile, else 5): a non-cohesive layer below
// q_c 7500, a cohesive layer below c_u 100, or a base resistance more than
// 3 % below that of the foot layer; else 0 (also with the foot in the last
// layer). With a result of 1 the installed hint is shown (and written with a
// file).
int Check_Durchstanzgefahr(FILE* file, const BodenProfil* soil, const PfahlDaten* pile);
