// The wall-friction rule of a wall surface (interlocked, rough, less rough,
// smooth, or a given factor): the ratio δ/φ, the limits that curved slip
// surfaces put on the passive wall-friction angle, and the sentence that
// states the assumption in an output list.
//
//   Get_Wandreibung_Faktor   ratio, limits and text of a rule
#pragma once

#include <cstdio>

// Rule 0 interlocked, 1 rough, 2 less rough, 3 smooth, 4 the given factor;
// any other value counts as 1. curved != 0: the rules of curved slip
// surfaces. positive 0 puts a minus sign before the value in the text. The
// text goes to file when not null; delta_max and delta_abstand (may be
// null) receive the upper bound of δ and the amount by which δ stays below
// φ (degrees). Returns the ratio δ/φ.
double Get_Wandreibung_Faktor(FILE* file, int positive, int rule, int curved, double factor,
                              double* delta_max, double* delta_abstand);
