// Small rules of connection design beside the capacities: the slip modulus
// K_ser of one fastener per shear plane (DIN 1052, EN 1995-1-1 Table 7.1),
// the area a fastener's hole takes from a member, washer and drill-hole
// diameters, and the bearing of bolts in steel or aluminium plates by
// EN 1993-1-8 at the minimum spacings (hole d0 = d + 1, d when fitted).
//
//   Get_Kser                          K_ser in N/mm
//   Get_Lochflaeche, Get_Lochflaeche_Tabelle   hole areas in mm²
//   Get_Scheibendurchmesser, Get_Bohrlochdurchmesser
//   Get_Blech_Mindestabstaende, Get_alpha_d_Blech, Get_k1_Blech,
//   Get_Lochleibung_Blech_Faktor, Get_Lochleibung_Blech   plate bearing
#pragma once

#include "Wendrat/verbindung.h"

// ρ^1.5 d / 23 (EC5 mode, ρ the mean density 1.2 ρ_k) or / 20 for dowels,
// bolts and pre-drilled nails and screws; ρ^1.5 d^0.8 / 30 (/ 25) without
// pre-drilling, / 40 (/ 30) for staples; connectors by their kind from ρ d.
// ρ is the geometric mean of both members, the timber member's alone beside
// a plate, and a plate doubles the value. 0 for other kinds.
double Get_Kser(int art, int vorgebohrt, double d, int kind1, int klasse1, double t1, int kind2,
                int klasse2, double t2, const Holz_Materialsatz* material);

// Area one fastener takes from a member of thickness t; connectors by their
// table row and the bolt of the built-in list at bolt_index.
double Get_Lochflaeche(int art, double d, int zeile, int bolt_index, int vorgebohrt,
                       int passbolzen, double t);
// The same with the diameter of the table row; the hole width goes where
// given.
double Get_Lochflaeche_Tabelle(int art, int zeile, int bolt_index, int vorgebohrt, int passbolzen,
                               double t, double* breite);

// Outer diameter of washer type 0 to 3 for a bolt of diameter d; -1 else.
double Get_Scheibendurchmesser(double d, int typ);
// Drill hole of a screw of nominal diameter 4 to 14 mm (hardwood: kind 1);
// -1 for other diameters.
double Get_Bohrlochdurchmesser(int material, double d);

// Spacing in load direction 2.2 d0, end distance 1.2 d0, edge distance
// 1.2 d0, spacing across 2.4 d0 (EN 1993-1-8 Table 3.3).
void Get_Blech_Mindestabstaende(double d, int passbolzen, double* p1, double* e1, double* e2,
                                double* p2);
// α_d = min(p1 / (3 d0) - 0.25, e1 / (3 d0)) = 0.4 and k_1 =
// min(2.8 e2 / d0 - 1.7, 2.5) = 1.66 at those distances.
double Get_alpha_d_Blech(double d, int passbolzen);
double Get_k1_Blech(double d, int passbolzen);
// k_1 α_b f_u; the factors go where given.
double Get_Lochleibung_Blech_Faktor(double d, int passbolzen, double fu, double* k1,
                                   double* alpha_b);
// k_1 α_b f_u d t; the two doubles after f_u have no effect.
double Get_Lochleibung_Blech(double d, double t, int passbolzen, double fu, double, double,
                             double* k1, double* alpha_b);
