// Reports of a foundation in the output list: the passive earth resistance
// in front of the body (assumptions, picture of the distribution, the
// earth-pressure table and the resultant with its depth) and the picture of
// the soil profile beside the foundation body with the levels of its top,
// its base and the ground water.
//
//   Print_Fundament_Erdwiderstand                         the resistance
//   Print_Bodenprofil_Bild, Print_Bodenprofil_Bild_Schmal  the soil profile
#pragma once

#include <cstdio>

#include "geotech/fundament.h"

// The chapter on the passive resistance that the foundation's current
// computation left (the record is made current when it is not prepared).
// Returns 0.
int Print_Fundament_Erdwiderstand(FILE* file, int level, Fundament* fundament, int message_list);

// The soil profile of n layers from the ground surface down to z_max, the
// body of height h on its base at depth T and the ground water at z_w, as
// one picture of height H (cm). A negative z_max draws no layers.
void Print_Bodenprofil_Bild(FILE* file, int n, const Fundament_Schicht* layers, double z_w, double T, double h,
                            double z_max, double H);
// The same with several positions fixed in picture units instead of scaled.
void Print_Bodenprofil_Bild_Schmal(FILE* file, int n, const Fundament_Schicht* layers, double z_w, double T,
                                   double h, double z_max, double H);
