// Bedding check and adaptation of one load collective.
//
// The bedding springs are characteristic values. For every collective the
// run lets this check solve the characteristic collective (factors 1 or 0,
// the generated load cases with their own factors) and compare the bedding
// stress at every result point with the passive earth resistance; where it
// is exceeded the springs of the affected items of the working copy
// (pfh_bettung) are lowered and the collective solved again, until the
// excess is negligible, stops changing, or 102 solutions are made. The
// lowered springs stay in the working copy for the rest of the collective.
//
//   Pfh_Check_CharakBettung2D_LASTKOLLEKTIV, Get_Erdwiderstand_At_Position
#pragma once

#include "bexacalc/clcbexa.h"

struct Lastkollektiv;

// Status flags of the check (the solver's 1 and 2 report a failed solution).
inline constexpr int kBettungNichtAngepasst = 4;

// Runs the check on a copy of the collective; returns the status (also into
// *status when given) and the number of solutions into *iterations. flags 0:
// the bedding holds or was adapted; 1, 2: the solver failed; 4: the
// adaptation did not succeed (the caller restores the full bedding).
ClcBexa_Status Pfh_Check_CharakBettung2D_LASTKOLLEKTIV(ClcBexa_Status* status, Lastkollektiv* collective,
                                                      void* context, int* iterations);
// The admissible bedding stress at axis position t in the direction angle
// (radians): of the soil just below the level when below is set, else just
// above it.
double Get_Erdwiderstand_At_Position(double t, double angle, int below);
