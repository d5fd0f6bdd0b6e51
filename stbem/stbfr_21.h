// The biaxial design driver of the reinforced-concrete verifications: one
// design point (rectangle, T, I, or the pile's general section) designed by
// the biaxial section engine (stbnch/calc_21) for biaxial bending with axial
// force per design situation, then for shear and torsion, or checked for
// cracks, fatigue and stresses with its reinforcement; the results go into
// every state and the result lines of the point into its protocol stream.
//
// The pile's cold design reports its utilisation when the pile's fire check
// is on; its fire design runs by the fire tables (s0 2 or 3) with the
// governing state in the verification's design list file, or as the hot
// design of the section reduced by its temperature profile (s0 0 or 1).
//
//   Calc_Bemessung_Zweiachsig   the driver
//   Set_Stbfr21_Brandflaechen   the fire areas of a bending run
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

// The fire areas of a bending run in its first n result entries (groups
// 0 … n_gruppen − 1): by the fire tables a requirement that is not negative
// rises to its group's tabulated area, a failed one (−1) stays; by the hot
// design (heiss) the hot section's areas replace the cold ones, or −1 (not
// determinable) where the engine ran no hot design.
void Set_Stbfr21_Brandflaechen(Calc21_Daten* d, int n, int n_gruppen, bool heiss);

const Calc21_Daten* Get_Calc21Daten();

void Reset_Stbfr21();
