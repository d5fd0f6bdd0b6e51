// Settlement of the soil around the pile, limit depth and neutral point.
//
// Negative skin friction arises where the soil settles more than the pile:
// under a fill on the ground ("Aufschüttung", surface load p = h_A·γ_A) and
// under a lowering of the ground water from the highest to the lowest level
// for which the soil is not yet consolidated ("Absenkung"). The soil
// settles layer by layer with the compression modulus of each layer (linear
// between "Zusammendrückungsmodul (oben)" and "(unten)") down to the limit
// depth ("Grenztiefe"), where the load has fallen to a fifth of the
// overburden stress. The neutral point is the level at which the soil
// settles as much as the pile. Levels are z in m (downwards), stresses and
// moduli kN/m², settlements m; water weighs 10 kN/m³.
//
// A layer that would settle under a load although its mean compression
// modulus is below 2.5 kN/m² makes the settlement unusable: the operations
// then return kSetzungUnbrauchbar, and Find_Setzung_Fehlerschicht names the
// layer for the input-error message.
//
//   Calc_Grenztiefe, Calc_Grenztiefe_Grundwasser   limit depth
//   Calc_Setzung_Boden, Print_Setzung_Boden         soil settlement (and its table)
//   Find_Setzung_Fehlerschicht                      layer with an unusable modulus
//   Calc_Neutraler_Punkt                            neutral point for a pile settlement
//   Pfh_Auflast                                     surface load of the fill
#pragma once

#include <cstdio>

#include "geotech/boden.h"

struct PfahlDaten;

// The result of an iteration that does not settle.
inline constexpr double kPfhKeinErgebnis = -1e100;
// The settlement result when a settling layer has no usable modulus.
inline constexpr double kSetzungUnbrauchbar = -1.0;

// p = fill height × fill unit weight when the profile has a fill, else 0.
double Pfh_Auflast(const BodenProfil* profile);

// Limit depth (level, m) for the surface load p: 0 without load and
// lowering; with a varying water level the larger of the limit depths at
// the highest and at the lowest level. kPfhKeinErgebnis when a search does
// not settle.
double Calc_Grenztiefe(const BodenProfil* profile, double p);
// Limit depth for the surface load p and a lowering of dh metres down to the
// level z_w; 0 when neither acts, kPfhKeinErgebnis when the search does not
// settle.
double Calc_Grenztiefe_Grundwasser(const BodenProfil* profile, double p, double z_w, double dh);

// Settlement (m) of the soil between the level z and the limit depth z_g;
// kSetzungUnbrauchbar when a layer in that range settles but has no usable
// compression modulus.
double Calc_Setzung_Boden(const BodenProfil* profile, double p, double z_g, double z);
// The first layer between z and z_g that settles without a usable modulus;
// -1 when there is none.
int Find_Setzung_Fehlerschicht(const BodenProfil* profile, double p, double z_g, double z);
// Calc_Setzung_Boden; with a file also the table of the layer settlements
// (and, for an unusable modulus, the input-error line instead of the total).
double Print_Setzung_Boden(FILE* file, const BodenProfil* profile, double p, double z_g, double z);

// Neutral point (level, m) for the pile settlement s, with the limit depth
// of the pile record; kPfhKeinErgebnis when the search does not settle.
// With a file the result line, or the message that it cannot be found.
double Calc_Neutraler_Punkt(FILE* file, const PfahlDaten* pile, const BodenProfil* profile,
                            double s);
