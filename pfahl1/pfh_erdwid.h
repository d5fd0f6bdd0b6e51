// The passive earth resistance along the pile for the bedding control: the
// soil handed to the earth-pressure module, the distributions along the pile
// computed once before a run, and the resistance at a depth and in a load
// direction, and over a depth range, that the bedding adaptation asks for.
//
// Both distributions (direction X and Y) are computed from the same inputs
// and so are equal: the direction weighting gives the same value for every
// direction. Kept as designed; what should tell the directions apart (the
// pile's width in X and Y) is not settled.
//
//   Fill_Erddruck_System           the soil into the earth-pressure system
//   Calc_Erdwiderstand_Verlauf     the two distributions along the pile
//   Get_Erdwiderstand_Bei          values just above and below a depth
//   Calc_Erdwiderstand_Resultierende  resultant over a depth range (kN)
//   Is_Neigung_Nicht_Y             the pile leans in plan other than along Y
//   Print_Erddruckbeiwert_Bericht  the coefficient report of the result list
//   Reset_Erdwiderstand            releases the module state (tests)
#pragma once

#include <cstdio>

#include "geotech/boden.h"
#include "pfahl1/pfahl.h"

struct Erddruck_Problem;

// Fills the module's earth-pressure system from the parameters and the
// profile (one entry per layer). 0, 1 when memory runs out.
int Fill_Erddruck_System(const PfhParam* param, const BodenProfil* profile);
// Both distributions from the pile's head to its foot. The system must have
// been filled. Returns the entry count of list 1.
int Calc_Erdwiderstand_Verlauf(const BodenProfil* profile, const PfahlDaten* pile);
// e = a1 cos²θ + a2 sin²θ just above (*e_above) and below (*e_below) z, θ
// the load direction from the X axis (radians).
void Get_Erdwiderstand_Bei(double z, double theta, double* e_above, double* e_below);
// The resultant earth resistance (kN) between the depths over the pile's
// width in direction θ.
double Calc_Erdwiderstand_Resultierende(double z_top, double z_bottom, double theta,
                                        const PfahlDaten* pile);
// 0 for a vertical pile or one leaning along Y (90° or 270° in plan, one
// degree wide), else 1.
int Is_Neigung_Nicht_Y(const PfahlDaten* pile);
// The report of the coefficient (at rest, plane or curved slip surfaces,
// the wall friction), then per distribution its diagram along the pile with
// the coefficient table beside it and the resultant below, for the current
// parameters, soil and pile; the distributions as the last
// Calc_Erdwiderstand_Verlauf left them.
void Print_Erddruckbeiwert_Bericht(FILE* file);
// The module's system (null before the first fill).
const Erddruck_Problem* Erdwiderstand_System();
void Reset_Erdwiderstand();
