// Base-resistance points and skin friction of one soil layer.
//
// The resistance-settlement line of the pile is made of a base part and a
// skin part. For one layer of the soil profile this file gives the points
// of the base resistance (settlements s_i with the characteristic base
// resistance q_b,k, for the layer that holds the pile base) and the
// characteristic skin friction q_s,k of the layer, either from the
// empirical tables ("Aus Erfahrungswerten", pfh_tabellen.h) or from the
// values the engineer gave per layer. Both apply the model factors (given
// in the pile record, or those of a steel profile) and hand them back, so
// that a report can show table values and factored values side by side.
//
// Negative results are markers: -1 times the model factor means that the
// tables hold no value for this pile and layer; a skin friction of -η is
// returned when the resistance is given as a whole line.
//
//   Get_Mantelreibung_Schicht       q_s,k(s_sg) and q_s,k(s_sg*) of a layer
//   Get_Spitzenwiderstand_Punkte    the base-resistance points of the base layer
#pragma once

#include "geotech/boden.h"
#include "pfahl1/pfahl.h"

// Most base-resistance points (the arrays are grown to this many).
inline constexpr int kPfhSpitzenPunkte = 5;

// q_s,k(s_sg) of layer i (kN/m², model factor applied); q_s,k(s_sg*) into
// *q_s_star and the model factor into *eta (both optional). A missing pile
// or profile or an index outside the layers gives -1, *q_s_star = -1 and
// *eta = 1.
double Get_Mantelreibung_Schicht(const PfahlDaten* pile, const BodenProfil* profile, int i,
                                 double* q_s_star, double* eta);

// The base-resistance points of base layer i for the governing diameter D
// (m): settlements (m) into *s, base resistances (kN/m², model factor
// applied) into *q_b, the model factors into *eta (optional). The arrays
// are the caller's; they are grown to kPfhSpitzenPunkte doubles (possibly
// moved). Returns the number of points (0 to 4, the first at s = 0); 0 for a
// missing pile or profile or an index outside the layers, the arrays then
// untouched.
int Get_Spitzenwiderstand_Punkte(const PfahlDaten* pile, const BodenProfil* profile, double D, int i,
                                 double** s, double** q_b, double** eta);
