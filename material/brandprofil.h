// Fire set-up of a section: turns a temperature-profile request into the
// canonical orientation of the field computation, takes the field from the
// store or computes and stores it, and evaluates it for the method of the
// fire design (zone method of EN 1992-1-2 B.2 and its two modified forms,
// the isotherm method of B.1). Lookups on a grid for the section checks.
// Units: cm, °C, minutes.
//
//   Calc_Temperaturprofil           set-up, field and evaluation
//   Get_Temperatur_at_Punkt         temperature at a point of a grid
//   Rotate_Temperaturprofil_Punkt   section coordinates into the grid frame
//   Calc_Aequivalente_Temperatur    temperature of the mean thermal strain
//   Calc_Mitteltemperatur           the same along the middle line or overall
//   Calc_Bewehrung_Temperaturen     temperatures at the bars of a section
//   Calc_Temperaturfeld_Kennwerte   mean thermal strain and curvature
//   Set_/Clear_Skip_Marked_Points   leave damaged nodes out of the strains
#pragma once

#include "material/tprofil.h"

// 1 done, 0 failure (unsupported shape or exposure, method outside 0..3,
// no field), -1 cancelled during the field computation.
int Calc_Temperaturprofil(Temperaturprofil* request);

// °C at (y, z) of a grid; 0 without points or below the first node.
double Get_Temperatur_at_Punkt(double y, double z, int n, const Temperaturpunkt* punkte);

// Turns a section point by the grid's rotation (0, 90, 180, 270) for a
// section of width B and height H; z from the centre when centred, else from
// the far edge.
void Rotate_Temperaturprofil_Punkt(double* y, double* z, int drehung, int zentriert, double B,
                                   double H);

// Temperature whose concrete thermal strain equals the mean strain of the
// active nodes in the window; 0 without nodes, 20 for a mean of 0 or less.
// *anzahl (may be null) receives the node count.
double Calc_Aequivalente_Temperatur(int n, const Temperaturpunkt* punkte, int zuschlag,
                                    double y_min, double z_min, double y_max, double z_max,
                                    int* anzahl);

// Equivalent temperature along the middle line of the active nodes
// (horizontal for rotation 0 and 180, vertical for 90 and 270; other
// rotations 0), or over all of them without the switch.
double Calc_Mitteltemperatur(int n, const Temperaturpunkt* punkte, int drehung, int zuschlag,
                             int mittellinie);

// The bars of a section as the section model exposes them: its point
// groups, their kind (2 = bars) and the bar coordinates in m.
struct Brand_Stabquelle {
  int (*gruppen)(const void* querschnitt);
  int (*art)(const void* querschnitt, int gruppe);
  int (*staebe)(const void* querschnitt, int gruppe);
  void (*stab)(const void* querschnitt, int gruppe, int stab, double* y, double* z);
};
// Temperature at every bar of the groups of kind 2, in order, from
// temperaturen[0] up to the capacity; returns the number written.
int Calc_Bewehrung_Temperaturen(double B, double H, const void* querschnitt,
                                const Brand_Stabquelle* quelle, int n,
                                const Temperaturpunkt* punkte, int drehung, int zentriert,
                                int kapazitaet, double* temperaturen);

// Mean thermal strain (per mille) of the active nodes over their tributary
// rectangles, and the thermal curvature (1/m) turned into the section by
// the rotation (90: none) as magnitude and angle atan2(κ1, κ2). Outputs may
// be null.
void Calc_Temperaturfeld_Kennwerte(int n, const Temperaturpunkt* punkte, int drehung,
                                   int zuschlag, double* eps_mittel, double* kappa,
                                   double* winkel);

void Set_Skip_Marked_Points(int value);
void Clear_Skip_Marked_Points();
int Get_Skip_Marked_Points();
