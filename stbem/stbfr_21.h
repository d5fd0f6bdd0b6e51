// The biaxial design driver of the reinforced-concrete verifications: one
// design point designed for biaxial bending, shear and torsion and the
// serviceability checks by the biaxial section engine.
//
// Not built yet: the driver designs nothing and answers 0.
//
//   Calc_Bemessung_Zweiachsig
#pragma once

#include <cstdio>

#include "stbem/stbfr_15.h"

// 0 nothing to do or done without findings, a positive error code, or a
// negative value when the user aborted.
int Calc_Bemessung_Zweiachsig(Stb_Nachweis* verification, const Stb_Punkt* point, ResultStateList* states,
                              FILE* protocol);
