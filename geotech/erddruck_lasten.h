// Earth pressure of surcharge loads and water pressure on a wall: the
// depth segments of one surcharge load over the layers (coefficients of its
// vertical and horizontal part, mobilised between rest and limit state,
// narrow pressure areas), the resulting water pressure of two water levels,
// and the spreading formulas of a strip load.
//
//   Calc_Lastdruck_Verteilung    the pressure figure of one surcharge record
//   Calc_Last_Ordinaten          segments of one load piece over the layers
//   Calc_Wasserdruck_Verteilung  water pressure of two levels
//   Get_Lastausbreitung_Flag, Get_Lastbegrenzung_Flag
//   Calc_Ausbreitbreite, Calc_Ausbreitlast
#pragma once

#include "geotech/erddruck.h"

// The pressure figure of load index of the problem on the active (active
// != 0) or passive side over the range into *list (resized; the caller
// frees it with Free_Erddruck_Ordinaten). The load's pressure acts between
// the depths where lines from its start and end reach the wall (the phi
// line above, the slip line below); Verteilung chooses the figure.
// Heights Hoehe_Anfang/Hoehe_Ende count upwards: the level lies at
// Tiefe - Hoehe. Returns the count (0: list freed).
int Calc_Lastdruck_Verteilung(int active, int index, const Erddruck_Problem* problem, const Erddruck_Wand* range,
                              Erddruck_Ordinate** list);
// Segments of the load acting between z_top and z_bottom (intensities p
// vertical and h horizontal at both ends, linear between) over the layers,
// written into out from index count on (out needs room for one segment per
// layer); uses the working problem, range and work records of the last
// preparation. active 0: passive side. method 0 to 5; kind 5 takes the
// horizontal part with the factor 1. Returns the new count.
int Calc_Last_Ordinaten(int active, int method, int kind, double z_top, double z_bottom, double p_top,
                        double p_bottom, double h_top, double h_bottom, double beta, int load_type,
                        int layer_count, const Erddruck_Schicht* layers, int count, Erddruck_Ordinate* out);
// The resulting water pressure of the levels (unit weights) over the wall's
// range into *list; returns the count (0: list freed).
int Calc_Wasserdruck_Verteilung(const Erddruck_Problem* problem, const Erddruck_Wand* range, double level_1,
                                double level_2, double weight_1, double weight_2, Erddruck_Ordinate** list);
// The last load was spread below a loaded area / limited to the wall's foot.
int Get_Lastausbreitung_Flag();
int Get_Lastbegrenzung_Flag();
// 2a + b, and p·b / (b + 2a).
double Calc_Ausbreitbreite(double unused, double a, double b);
double Calc_Ausbreitlast(double p, double a, double b);
