// Minimum spacings and end and edge distances of the fasteners of a timber
// member: a1 along the grain, a2 across it, a3,t to the loaded end, a3,c to
// the unloaded end, a4,t to the loaded edge, a4,c to the unloaded edge, by
// DIN 1052 (DIN 1052 mode) or EN 1995-1-1 Tables 8.2 to 8.8 with the German
// annex (EC5 mode), the Kerto rules and those of the screw approvals.
// Distances in a steel or aluminium plate are set by the design run; for the
// timber member beside a plate it passes the plate's kind (12).
//
// Lengths in mm, densities in kg/m³, angles in radians. Six result addresses
// in the order a1, a2, a3,t, a3,c, a4,t, a4,c; NULL ones are skipped.
//
//   Get_Mindestabstaende                       any fastener kind
//   Get_Mindestabstaende_Nutzerschraube(_2)    the user screw of kind 44
#pragma once

#include "Wendrat/verbindung.h"
#include "Wendrat/vmart.h"

// Returns the rule set applied, 0 (nothing written) when none applies. EC5
// mode: 2 nails and screws, 3 staples, 4 bolts and Kerto pins, 5 dowels,
// 7 ring and shear-plate connectors, 8 toothed plates C1, C2, C5, 9 C10, C11
// (2 to 8 are the numbers of the EN 1995-1-1 tables). DIN 1052 mode: 10, 13,
// 9, 8, 18, 20, 21 in the same order. db is the bolt diameter of a
// connector (d for other kinds); beta the staple crown's angle to the grain.
// Approved screws always take the pre-drilled rules.
int Get_Mindestabstaende(Fastener_Kind art, int vorgebohrt, int passbolzen, int douglasie, int spaltregel,
                         int material, double rho, double d, double db, double alpha, double beta,
                         double t1, double t2, double* a1, double* a2, double* a3t, double* a3c,
                         double* a4t, double* a4c);

// The user screw of kind 44 in timber (kinds -10, 0 to 3, 17) without
// pre-drilling, by its spacing rule 1 or 2 (the second function: 2 or 3).
// Returns 1 when written, 0 otherwise.
int Get_Mindestabstaende_Nutzerschraube(Schraube_Benutzer s, int vorgebohrt, int material,
                                        double alpha, double* a1, double* a2, double* a3t,
                                        double* a3c, double* a4t, double* a4c);
int Get_Mindestabstaende_Nutzerschraube_2(Schraube_Benutzer s, int vorgebohrt, int material,
                                          double alpha, double* a1, double* a2, double* a3t,
                                          double* a3c, double* a4t, double* a4c);
