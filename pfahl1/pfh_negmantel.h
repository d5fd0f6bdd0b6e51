// Load on the pile from negative skin friction.
//
// Negative skin friction acts on the pile as an additional permanent
// downward load, whose size depends on how far the pile settles relative to
// the soil. It is determined for two assumed pile settlements: in the
// ultimate limit state the failure settlement 0.1·D, in the serviceability
// limit state the settlement of the resistance-settlement line under the
// largest effective compression force. The soil settles as computed in
// pfh_setzung.h; the shaft walk of pfh_mantel.h gives the force.
//
//   Calc_Negative_Mantelreibung   F_n of a limit state (and its report)
//   Get_Max_Druckkraft            largest effective compression force
#pragma once

#include <cstdio>

#include "geotech/boden.h"
#include "pfahl1/pfahl.h"

// Names of the two generated negative-skin-friction load cases.
inline constexpr const char* kEnk1Lastfall = "G,Enk1___";
inline constexpr const char* kEnk2Lastfall = "G,Enk2___";

// F_n (kN) in the limit state (1 ultimate, other serviceability). The
// serviceability settlement reads the compression line of the last axial
// computation. With a file the report at heading level `level`. A soil
// settlement that cannot be computed gives 0 (with a file, the reason).
double Calc_Negative_Mantelreibung(FILE* file, int level, const PfhParam* param, const PfahlDaten* pile,
                                   const BodenProfil* profile, int limit_state);

// Sum of the positive axial head forces of all load cases of the current
// actions, without imperfection load cases and the two negative-skin-friction
// load cases (kN).
double Get_Max_Druckkraft();
