// The analysis modes of the current general cross-section, as the concrete
// engines call them: select a section, then ask for its complete state by a
// mode number, all in one result record (moments about the concrete
// centroid, angles in degrees, strains and stresses at the outline points
// and bars). And the one-call builder of a polygonal concrete section with
// single bars.
//
// Modes of Calc_Querschnitt_Zustand (input E1 … E6):
//   1 state of a strain plane: E1 angle (degrees), E2 strain at the lowest
//     concrete fibre, E3 strain at the high fibre (highest concrete fibre when
//     E4 is exactly 1, else highest steel fibre);
//   2 strain state for N = E1, My = E2, Mz = E3 (N positive in tension);
//   3 ultimate state and safety factor for the same forces;
//   4 design factor of the design-scaled steel groups: E4 required safety
//     (below 0.0001: DIN 1045 from the steel strain), E5 minimum steel ratio
//     in per cent of the concrete area, E6 factor of the upper bound;
//   5 lever arm, compression depth and effective depth of the plane of mode 1.
// A failing mode leaves an all-zero record. At most 256 points are reported;
// a section with more outline points and bars fails the modes that report
// points.
//
//   Select_Querschnitt_Berechnung, Reset_Querschnitt_Berechnung, Get_Querschnitt_Berechnung,
//   Calc_Querschnitt_Zustand, Calc_Zustand_Bewehrung_Einfach,
//   Build_Polygonquerschnitt_Bewehrt
#pragma once

#include "tarvextr/section/xsolmek.h"

inline constexpr int kZustandPunkte = 256;

struct Querschnitt_Zustand {
  double eingabe[3];    // N, My, Mz as given (modes 2-4)
  double kraefte[3];    // N, My, Mz of the state; mode 5: Z and its point
  double sicherheit;    // λ (modes 3, 4); mode 5: D
  double wert4;         // mode 5: y of D's point
  double winkel;        // θ of the plane in degrees; mode 5: z of D's point
  double nulllinie;     // direction of the neutral axis, degrees; mode 5: lever arm
  double fusspunkt[2];  // foot of the neutral axis; mode 5: depth x and d
  double eps;           // strain at the origin
  double reserve1;
  // least steel, least concrete, largest concrete, largest steel strain
  double extreme[4];
  double faktor;  // design factor (mode 4)
  double reserve2;
  double schwerpunkt[2];  // concrete centroid
  double spannungen[kZustandPunkte];
  double dehnungen[kZustandPunkte];
  double reserve3;
};

// Makes the section current (the three texts are not used); ref_modus 1: the
// moments given to the modes are about the concrete centroid, else about the
// origin. reset clears a previous selection first. 1, 0 for a null section.
int Select_Querschnitt_Berechnung(const char* titel, const char* bezeichnung, const char* datei,
                                  Querschnitt* q, int ref_modus, int reset);
// Clears the selection; 1 when a section was selected.
int Reset_Querschnitt_Berechnung();
// The selected section, null when none is.
Querschnitt* Get_Querschnitt_Berechnung();
// The input E1 … E6 of a mode, as listed above.
using Querschnitt_Zustand_Eingabe = double[6];

// 1 when the mode succeeded, else 0 and an all-zero record.
int Calc_Querschnitt_Zustand(int mode, const Querschnitt_Zustand_Eingabe eingabe,
                             Querschnitt_Zustand* z);
// The quick path of mode 4 with the concrete and steel areas given.
int Calc_Zustand_Bewehrung_Einfach(double A_c, double A_s, const Querschnitt_Zustand_Eingabe eingabe,
                                   Querschnitt_Zustand* z);

// A section of one concrete polygon (n > 2 corners, an area group with a copy
// of the concrete law) and m single bars (one point group each, a copy of the
// steel law). Without laws "B25" and "BSt 500 SA" are used, but a polygon
// needs its concrete law and bars need their steel law. Null on bad
// arguments or any failing step.
Querschnitt* Build_Polygonquerschnitt_Bewehrt(int nummer, int n, const double* y, const double* z,
                                              int m, const double* stab_y, const double* stab_z,
                                              const double* stab_a,
                                              const Spannungsdehnungslinie* beton,
                                              const Spannungsdehnungslinie* stahl);
