// The stress-strain line of a concrete or steel law as an x-y plot block of
// the output list (strains in per mille, stresses in MN/m²).
//
//   Write_Spannungsdehnungslinien_Plot   one "#SHOWXYPLOT" block
#pragma once

#include <cstdio>

#include "stbnch/schicht.h"

// Writes the law (the concrete one when given, else the steel one without
// concrete deduction, else a zero line) from eps_von to eps_bis, cut to the
// law's range. Nothing without a file; eps_von > eps_bis writes the empty
// frame (segment count -1).
void Write_Spannungsdehnungslinien_Plot(FILE* file, double breite, double hoehe,
                                        const Betonlinie* beton, const Stahllinie* stahl,
                                        const char* name, double eps_von, double eps_bis);
