// The biaxial verification engine: one reinforced-concrete section (standard
// shapes or a polygonal general cross-section) under N, My and Mz for a list
// of load combinations. So far the records of a load combination and its
// result, and the two decisions of the main computation: the safety of the
// current section under one combination (with the variable global factor of
// DIN 1045 (7.88)) and the design ranks of the reinforcement groups.
//
// Units: forces kN, moments kNm (tension positive), strains per mille,
// angles in degrees; inside the general cross-section metres and kN.
//
//   Calc21_Lastfall, Calc21_Ergebnis, Calc21_Init_Ergebnis
//   Calc21_Gamma_Variabel, Calc21_Sicherheit_Lastfall, Calc21_Bewehrungsrang
#pragma once

#include <cstdint>

#include "tarvextr/xsolmek.h"
#include "tarvextr/xsolmek_zustand.h"

inline constexpr int kC21Gruppen = 64;

// Section shapes.
inline constexpr int kC21Rechteck = 0, kC21T = 1, kC21I = 2, kC21Polygon = 3;

// Status bits of a combination.
inline constexpr int32_t kC21MaxRatio = 0x02;
inline constexpr int32_t kC21Iteration = 0x08;
inline constexpr int32_t kC21Unbestimmbar = 0x10;
inline constexpr int32_t kC21MaxRatioGruppe = 0x40;
inline constexpr int32_t kC21Traglast = 0x80;

// One load combination: safety factor (0: the variable factor of DIN 1045
// (7.88)), N, My, Mz of the first part, the factor of the second part (old
// standard), N, My, Mz of the second part, one word, the two shear forces
// and the torsion moment.
struct Calc21_Lastfall {
  double w[12];
};

// The result of one combination.
struct Calc21_Ergebnis {
  int32_t status;
  int32_t status2;
  double gamma;  // safety factor or gamma used
  double eps_beton_min, eps_stahl_min, eps_stahl_max, eps_beton_max;
  double winkel;  // direction of the strain plane, 0 … 360°
  double as[kC21Gruppen];  // per group [cm²]
  double sicherheit;
  double hebelarm, druckzone, nutzhoehe;  // [cm]
};

// Every field 0.
void Calc21_Init_Ergebnis(Calc21_Ergebnis* e);

// The global safety factor of DIN 1045 (7.88) at the steel strain es [‰]:
// 2.1 below 0, 1.75 above 3, linear between.
double Calc21_Gamma_Variabel(double es);

// Safety of the current section (Select_Querschnitt_Berechnung) under the
// combination: gamma > 0.001 fixed, else the variable factor found in at
// most 10 rounds; faktor2 the factor of the second part. Writes the gamma
// used into e->gamma and the status bits; z receives the last analysis. 0
// safe (safety ≥ 0.995) or no load (no analysis, safety 0); 1 not
// determinable (0x10) or no convergence (0x08); 2 safety below 0.995
// (0x80); 3 an analysis failed.
int Calc21_Sicherheit_Lastfall(const Calc21_Lastfall* lf, double gamma, double faktor2,
                               Calc21_Ergebnis* e, Querschnitt_Zustand* z);

// Design ranks of the anzahl reinforcement groups gruppen[erster_punkt …]
// (bar groups, then the line groups from erste_linie) for the distribution
// state *zustand (0 all together, 1 by My, 2 by Mz, 3 by the elastic
// stresses of N, My, Mz with the gross values A [m²], Iy, Iz [m⁴] and the
// centroid ys, zs [m]). Only positive ranks change; *zustand may fall back
// to 0; *groesster gets the largest group stress of state 3 [kN/m²].
void Calc21_Bewehrungsrang(int form, int layout, Querschnittsgruppe* const* gruppen,
                           int erster_punkt, int erste_linie, double N, double My, double Mz,
                           int* zustand, int anzahl, int32_t* raenge, double A, double Iy,
                           double Iz, double zs, double ys, double* groesster);
