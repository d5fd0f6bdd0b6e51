// Skin friction along the pile shaft.
//
// Walking down the soil layers along the shaft, Calc_Mantelreibung works out
// per layer the shaft length in the layer, the length on which positive
// skin friction acts (below the pile head, below the neutral point, above
// an enlarged base, outside a protective casing) and, above the neutral
// point, the negative skin friction: τ_n = c_u in cohesive soil and
// τ_n = tan φ'·K_0·σ'_v in non-cohesive soil, optionally limited. It returns
// the skin resistance R_s at the two characteristic settlements (the sum of
// q_s,k times shaft area), the force from negative skin friction F_n and
// the neutral point; with an output-list file it writes the tables of the
// negative and of the positive skin friction with their formula lines.
//
// A layer whose skin friction is only a "no value" marker of the tables
// (negative) contributes nothing to R_s and shows dashes.
//
// Also here: the footnote counter of the pile's output list, shared by the
// axial reports.
//
//   Calc_Mantelreibung                 skin friction along the shaft
//   Pfh_Fussnote, Set_Pfh_Fussnote     the footnote counter
//   Pfh_Cos_Neigung                    cosine of the axis' angle to the vertical
#pragma once

#include <cstdio>

#include "geotech/boden.h"
#include "pfahl1/pfahl.h"

// Flags of Calc_Mantelreibung.
inline constexpr int kMantelPositivAusgabe = 2;  // positive skin friction output
inline constexpr int kMantelNegativAusgabe = 4;  // negative skin friction output, neutral point

// The footnote counter of the pile's output list (0 at start): the number
// the next footnote takes.
int Pfh_Fussnote();
void Set_Pfh_Fussnote(int number);

// cos α of the pile axis from head to foot against the vertical (1 for a
// pile without length); vertical lengths divided by it give lengths along
// the axis.
double Pfh_Cos_Neigung(const PfahlDaten* pile);

// Skin friction for the pile settlement s_pile and the soil settlement s_soil
// at the top of the profile (m), under the DIN 1054 edition (0 selects the
// notation of global safety). flags: kMantelPositivAusgabe,
// kMantelNegativAusgabe. The outputs R_s(s_sg*) and R_s(s_sg) (kN), F_n (kN)
// and the neutral point z_n (m) are written when given. A neutral point that
// cannot be found is reported and put at the pile foot (all of the shaft
// then carries negative skin friction: the safe side). Resets the footnote
// counter to 1.
void Calc_Mantelreibung(FILE* file, int edition, const PfahlDaten* pile, const BodenProfil* profile,
                        double s_pile, double s_soil, int flags, double* r_s_star, double* r_s,
                        double* f_n, double* z_n);
