// The description of how a reinforced-concrete verification is done, at the
// head of its results for a point: the standard, the materials, the design
// with its options (reinforcement type, member, minimum reinforcement, shear
// method and strut angle, lever arm), the crack, fatigue and stress
// settings, the fire method, the basic reinforcement (with the spiral), the
// concrete law of the state II kinds and how the combinations are treated.
//
//   Write_Bemessungsverfahren
#pragma once

#include <cstdio>

#include "stbem/stbfr_15.h"

// Writes the description for the point (header and value row) of the
// verification in the list's mode (1 from the result lists); basis holds
// the point's basic reinforcement of its n groups [cm²] (may be null);
// fire_int/fire_real are the section's fire options 1 to 20 by number (may
// be null: no fire method lines).
// The edition switch of the standard titles is the same afterwards. Returns
// 1 when it wrote, 0 when there is nothing to describe.
int Write_Bemessungsverfahren(FILE* file, const char* indent, const Stb_Nachweis* verification,
                              const SectionHeader* header, const float* row, const double* basis, int n, int mode,
                              const int* fire_int = nullptr, const double* fire_real = nullptr);
