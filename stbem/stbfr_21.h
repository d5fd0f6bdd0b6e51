// The biaxial design driver of the reinforced-concrete verifications: one
// design point (rectangle, T, I, or the pile's general section) designed by
// the biaxial section engine (stbnch/calc_21) for biaxial bending with axial
// force per design situation, then for shear and torsion, or checked for
// cracks, fatigue and stresses with its reinforcement; the results go into
// every state and the result lines of the point into its protocol stream.
//
// The pile's cold design reports its utilisation when the pile's fire check
// is on; its fire design runs by the fire tables (s0 2 or 3) with the
// governing state in the verification's design list file. The hot design
// is not built: such a point answers 0 (nothing done).
//
//   Calc_Bemessung_Zweiachsig   the driver
//   Get_Calc21Daten             the engine record (null before the first design)
//   Reset_Stbfr21               run-wide flags and the record back (tests)
#pragma once

#include <cstdio>

#include "stbem/stbfr_15.h"

struct Calc21_Daten;

// 0 nothing to do or done without findings, 1 a state failed, a positive
// error code (2 section or bending data, 3 stress, 4 crack, 5 fatigue, 6
// memory), or the engine's negative user abort. Abort lines go to protocol
// (null: silent).
int Calc_Bemessung_Zweiachsig(Stb_Nachweis* verification, const Stb_Punkt* point, ResultStateList* states,
                              FILE* protocol);

const Calc21_Daten* Get_Calc21Daten();

void Reset_Stbfr21();
