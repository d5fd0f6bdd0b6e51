// Base pressure of a foundation with uplift: the base is treated as a
// cross-section of the general section model with one linear-elastic,
// compression-only material; the model's strain-plane iteration finds the
// plane in equilibrium with N, Mx, My, and the soil pressure at a point
// follows from the plane (tension cut off). The base-pressure report writes
// the pressures at the corners, the centroid and a column per collective.
//
// Loads: N compression positive (kN), Mx, My (kNm) about the axes through
// the origin of the corners (resultant at x = My/N, y = Mx/N).
//
//   Solve_Sohlspannung_Ebene                        the plane
//   Calc_Sohlspannung_Punkt, Calc_Sohlspannung_Ecken, Calc_Sohlspannung_Max,
//   Calc_Sohlspannung_Max_Rechteck, Calc_Sohlspannung_Max_Kreis   pressures
//   Calc_REZ_Querschnitt_Schnittgroessen            resultants of a plane
//   Print_Sohldruck                                 the report
#pragma once

#include <cstdio>

#include "geotech/fundament.h"

// The plane p(x, y) = E (c + a x + b y) of the n corners under the loads:
// 0 found (outputs set), 1 none (outputs untouched).
int Solve_Sohlspannung_Ebene(int n, const double* x, const double* y, double N, double Mx, double My, double* c,
                             double* a, double* b, double* E);
// Pressure at (x0, y0); -1 when no plane exists.
double Calc_Sohlspannung_Punkt(int n, const double* x, const double* y, double N, double Mx, double My, double x0,
                               double y0);
// Pressures at the corners into p (all -1 without a plane); the solver's
// result.
int Calc_Sohlspannung_Ecken(int n, const double* x, const double* y, double N, double Mx, double My, double* p);
// Largest corner pressure of an outline, of the rectangle a × b centred at
// (xc, yc), of the 32-gon with the area of the circle r at (xc, yc); -1
// without a plane.
double Calc_Sohlspannung_Max(int n, const double* x, const double* y, double N, double Mx, double My);
double Calc_Sohlspannung_Max_Rechteck(double a, double b, double xc, double yc, double N, double Mx, double My);
double Calc_Sohlspannung_Max_Kreis(double r, double xc, double yc, double N, double Mx, double My);
// N, Mx, My of the compression-only stresses E_s · 1000 · ε of the plane
// ε = eps_0 + k_x x + k_y y (per mille) over the outline. Returns 0; the
// outputs are 0 when the model fails (message "Fehler in
// Calc_REZ_Querschnitt_Schnittgroessen").
int Calc_REZ_Querschnitt_Schnittgroessen(int n, const double* x, const double* y, double eps_0, double k_x,
                                         double k_y, double E_s, double* N, double* Mx, double* My);

// The chapter "Bodenpressung" (global safety) or "Sohldruck" of n
// collectives: pressures at the corners, the centroid and a column;
// nothing for a circle. A collective without a plane shows no numbers.
void Print_Sohldruck(FILE* file, int level, Fundament* fundament, int n, const Fundament_Last* loads,
                     const Sohldruck_Optionen* options, int message_list);
