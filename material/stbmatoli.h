// Output-list tables of a material record: the first concrete layer and,
// beside it, the reinforcement (first entry, optionally the second and one
// further kind), each with an optional explanation block, and the notes on
// glass-fibre bars and lattice girders.
//
//   Write_Stbmat_Oli     the tables
//   Format_n_Exponent    the exponent column
#pragma once

#include <cstdio>

#include "material/stbmat.h"

// zusatz_art: a further reinforcement kind (left out when printed already or
// above 12); zweite_lage: the second entry too; charakteristisch: fcm
// instead of the design parameters; legende: the explanation blocks; rand
// and spalte: the left margin (cm and characters), set at the start and the
// end.
void Write_Stbmat_Oli(FILE* f, const Stbmat* record, int zusatz_art, int zweite_lage,
                      int charakteristisch, int legende, double rand, int spalte);

// "  --- " below 0, " Block" from 100 on, else the number in 6 places with
// two decimals. One module buffer, overwritten by the next call.
const char* Format_n_Exponent(double n);
