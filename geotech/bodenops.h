// Operations over the layers of a soil profile by depth.
//
// Small numeric operations that the pile's axial resistance and settlement,
// the program hints and the earth-pressure and foundation checks apply to a
// soil profile: levels of layer tops and bottoms, the layer at a level, the
// common soil type, thickness-weighted means of a per-layer quantity over a
// depth range (with the ground-water level for the unit weight), and the
// effective area of an eccentrically loaded foundation. Levels are z values
// (the profile's z0 plus thicknesses); the means take depths measured from
// the top of the first layer.
//
//   Get_Schicht_Oberkante, Get_Schicht_Unterkante
//   Find_Schicht_At_Depth, Get_BodenProfil_Typ
//   Mean_Over_Schichten, Mean_Wichte_Over_Depth
//   Effektive_Rechteckflaeche, Effektive_Kreisflaeche
#pragma once

#include "geotech/boden.h"

// Level of the top of layer i: z0 plus the thicknesses above it.
double Get_Schicht_Oberkante(const BodenProfil* profile, int layer);
// Level of the bottom of layer i: z0 plus the thicknesses down to it.
double Get_Schicht_Unterkante(const BodenProfil* profile, int layer);
// The first layer whose bottom is not above z1 + z2 (at 3 decimals); the
// last layer when none is; NULL for a profile without layers.
const BodenSchicht* Find_Schicht_At_Depth(const BodenProfil* profile, double z1, double z2);
// The soil type all layers share (0, 1, 2); 3 for mixed types; -1 without
// layers or when a layer has another type value.
int Get_BodenProfil_Typ(const BodenProfil* profile);

// Mean over the depths t to t + h of a quantity constant within each of n
// layers of the given thicknesses. h <= 0: the value of the layer holding
// depth t (a boundary belongs to the upper layer; below the last layer its
// value). 0 for n <= 0.
double Mean_Over_Schichten(double h, double t, int n, const double* thicknesses, const double* values);
// Mean unit weight between the depths t1 and t2 with the ground water at
// depth w: Wichte above the water, Wichte_Auftrieb below it; the last layer
// reaches 1000 m deeper than its top. t2 <= t1: the unit weight at t1.
double Mean_Wichte_Over_Depth(const BodenProfil* profile, double t1, double t2, double w);

// Effective sides a' = max(a - 2|M2/N|, 0), b' = max(b - 2|M1/N|, 0) of a
// rectangular foundation (0 for |N| < 0.00001) into *a_eff and *b_eff;
// returns a' · b'.
double Effektive_Rechteckflaeche(double N, double M1, double M2, double a, double b, double* a_eff,
                                 double* b_eff);
// Effective radius r' = r - e with e = |(M1, M2) / N| into *r_eff; returns
// π r'².
double Effektive_Kreisflaeche(double N, double M1, double M2, double r, double* r_eff);
