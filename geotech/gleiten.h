// Sliding of a foundation base and displacement in the base: per load
// collective the resistance of the base against sliding (base friction or
// the undrained shear strength on the effective area), the passive earth
// resistance that the horizontal load mobilises in front of the body, the
// inclined base of a strip with its substitute horizontal shear joint, the
// safety or utilisation; and the output of both checks: formula texts, the
// table per collective, the verdict, messages and summary lines (message
// list 9). The pile checks its foot with Nachweis_Gleitsicherheit.
//
// Everything is read from the current foundation (geotech/fundament.h).
//
//   Get_Sohlschicht, Get_Sohlreibungswinkel      the layer and friction of the base
//   Calc_Exzentrizitaet                          eccentricities of a load
//   Calc_Erdwiderstand_Rechteck, Calc_Erdwiderstand_Polygon
//                                                mobilised passive resistance
//   Nachweis_Gleitsicherheit, Nachweis_Verschiebung_Sohlflaeche   the checks
//   Print_Gleit_Formeln, Calc_Gleitsicherheit    their formula texts and body
#pragma once

#include <cstdio>

#include "geotech/fundament.h"

// Friction angle and undrained cohesion of the layer holding the base
// depth; 1 for a frictional base (c_u 0), 0 for an undrained one (φ 0).
// An empty soil list gives φ = c_u = 0 and 1.
int Get_Sohlschicht(double* phi, double* c_u);
// The base friction angle by the options' rule (smooth 2/3 φ, rough
// min(φ, 35), given) with its text line when file is not null.
double Get_Sohlreibungswinkel(FILE* file, const Gleit_Optionen* options, double phi);
// e_x = My/N, e_y = Mx/N; both 1e100 for |N| < 0.00001.
void Calc_Exzentrizitaet(double N, double Mx, double My, double* e_x, double* e_y);
// Passive resistance f·b·E_ph (across x) and f·a·E_ph (across y, a = 1 for a
// strip) against the horizontal load, each at most the load and against
// it, and the moments of the resistances about the base.
void Calc_Erdwiderstand_Rechteck(double f, double Hx, double Hy, double* R_x, double* R_y, double* dMx,
                                 double* dMy);
// The same for an outline of n corners: the face is the outline's extent
// across the load direction. Null outputs are skipped.
void Calc_Erdwiderstand_Polygon(int n, const double* x, const double* y, double f, double Hx, double Hy,
                                double* R_x, double* R_y, double* dMx, double* dMy);

// The sliding check of n collectives (design loads D, characteristic loads
// K, factors F, partial factors of the earth resistance and of the sliding
// resistance): heading, formulas, table, verdict, summary. results (may be
// null) receives per collective the safety ratio (-2e100: no horizontal
// load). Always 0.
int Nachweis_Gleitsicherheit(FILE* file, int level, Fundament* fundament, int n, const Fundament_Last* D,
                             const Fundament_Last* K, const Fundament_Beiwerte* F, const double* gamma_Re,
                             const double* gamma_Rh, const Gleit_Optionen* options, int message_list,
                             double* results);
// The check against displacement in the base: the sliding check without
// earth resistance. Calc_Gleitsicherheit's result.
int Nachweis_Verschiebung_Sohlflaeche(FILE* file, int level, Fundament* fundament, int n, const Fundament_Last* D,
                                      const Fundament_Last* K, const Fundament_Beiwerte* F, const double* gamma_Rh,
                                      const Verschiebung_Optionen* options, int message_list, double* results);
void Print_Gleit_Formeln(FILE* file, int level, const Gleit_Optionen* options);
int Calc_Gleitsicherheit(FILE* file, int level, int n, const Fundament_Last* D, const Fundament_Last* K,
                         const Fundament_Beiwerte* F, const double* gamma_Re, const double* gamma_Rh,
                         const Gleit_Optionen* options, double* results);
