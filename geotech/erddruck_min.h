// Earth pressure coefficient at rest.
//
// The negative skin friction of a non-cohesive layer is formed with the
// earth pressure at rest on the pile shaft, K_0 to DIN 4085. Only the case
// the pile needs is held here: a vertical wall, horizontal terrain and no
// wall friction, where K_0 = 1 - sin φ' (DIN 4085, Abschn. 6.4.1,
// Gl.(52)). The reference of the formula last used is kept for the report.
//
//   Calc_Erdruhedruckbeiwert        K_0 for a friction angle
//   Erdruhedruck_Referenz           the formula reference of the last call
#pragma once

// K_0 for the wall kind, the wall and terrain inclinations and the wall
// friction angle (degrees) and the friction angle phi (degrees) into
// *result. Returns 0 for kind 0 with all three angles 0 (K_0 = 1 - sin φ');
// 1 for any other case, which is not held here (*result is not written).
int Calc_Erdruhedruckbeiwert(int kind, double wall_inclination, double terrain_inclination,
                             double wall_friction, double phi, double* result);
// "Abschn. 6.4.1, Gl.(52)" after a successful call, "" before the first.
const char* Erdruhedruck_Referenz();
