// The fire graphics of a fire verification in the output list: the
// temperature profile this run computed for it.
//
//   Print_Fire_Graphics
#pragma once

#include <cstdio>

// Prints the temperature profile picture and its horizontal cut of the
// verification (a Nachweis) when the kept profile grid was computed for it;
// nothing when another verification's profile replaced it or none was
// computed, so that no other section's field is shown. 1 written, else 0.
int Print_Fire_Graphics(FILE* file, void* verification);
