// The working layers of the earth-pressure engine: the module's working
// copies of a problem and its range, one work record per working layer, and
// what the distribution needs of them: splitting layers (ground water,
// terrain, reference point), sub-layers for narrow walls, effective unit
// weights and cohesion, cohesion coefficients, the equivalent ground
// inclination of a slope, overburden factors below a reference point,
// equivalent widths of a narrow pressure area, the conversion of a
// distribution to another width, and the DIN 1054 edition switch.
//
// The working copies are module state: every preparation rebuilds them, so
// only one calculation can run at a time.
//
//   Erddruck_Schicht_Werte, Init_Erddruck_Schicht_Werte   the work record
//   Get_Erddruck_Arbeit_Problem, Get_Erddruck_Arbeit_Wand,
//   Get_Erddruck_Schicht_Werte, Release_Erddruck_Arbeit    the working copies
//   Get_Erddruck_Wandreibung                              δ of a layer
//   Prepare_Erddruck_Schichten, Prepare_Erddruck_Schichten_Neigungen,
//   Get_Erddruck_Neigungen, Prepare_Auflastfaktoren        preparation
//   Calc_Tiefe_Phi_Linie, Calc_Tiefe_Gleitlinie           line depths
//   Split_Erddruck_Schicht, Expand_Unterteilungen          layer list
//   Scale_Erddruck_Ordinaten_Breite, Calc_Ersatzbreiten    widths
//   Calc_Tiefe_Erdwiderstand, Calc_Erddruck_Gesamt
//   Set_DIN1054_Ausgabe, Set_DIN1054_2021, Get_DIN1054_Ausgabe
#pragma once

#include <vector>

#include "geotech/erddruck.h"

// Per working layer (the preparation fills it).
struct Erddruck_Schicht_Werte {
  double Wichte_eff;
  double Kohaesion_eff;
  double Kc;                 // with the layer's wall friction
  double Kc0;                // with wall friction 0
  int Gelaende_Index;        // slope whose inclined line governs, -1 none
  double Neigung_eq;         // equivalent ground inclination
  double Faktor_Wichte;
  double Zusatzspannung;
  std::vector<double> Faktoren_j, z_Beginn_j, z_Ende_j;  // per terrain segment
  double Auflast_oben, Auflast_unten;
};

// The record's initial values, one zero per terrain segment of the working
// problem in each per-slope list.
void Init_Erddruck_Schicht_Werte(Erddruck_Schicht_Werte* record);

// The working copies (valid after a preparation until the release).
Erddruck_Problem* Get_Erddruck_Arbeit_Problem();
Erddruck_Wand* Get_Erddruck_Arbeit_Wand();
// Work record of working layer i (null outside).
Erddruck_Schicht_Werte* Get_Erddruck_Schicht_Werte(int i);
// Makes problem and range the working copies (without preparing them).
void Set_Erddruck_Arbeit(const Erddruck_Problem* problem, const Erddruck_Wand* range);
// Frees the working copies and the work records.
void Release_Erddruck_Arbeit();

// The wall-friction angle of a layer on the active or passive side.
double Get_Erddruck_Wandreibung(int active, const Erddruck_Schicht* layer);

// Working copies of problem and range split at the ground water (and by
// the terrain and the reference point), with the work records filled.
void Prepare_Erddruck_Schichten(int active, const Erddruck_Problem* problem, const Erddruck_Wand* range);
// The same; want != 0 keeps the equivalent inclinations per working layer
// for Get_Erddruck_Neigungen.
void Prepare_Erddruck_Schichten_Neigungen(int active, const Erddruck_Problem* problem,
                                          const Erddruck_Wand* range, int want);
const std::vector<double>& Get_Erddruck_Neigungen();
// Overburden factors below the range's reference point; 0 when it had
// nothing to do, else 1.
int Prepare_Auflastfaktoren();
// The depth at which a line from (x, z) reaches the wall, descending at φ
// or at the slip-plane angle; 1e100 when it does not. segment -1: from the
// point itself (or from the top when it lies above the layers).
double Calc_Tiefe_Phi_Linie(int active, int segment, double* ratio, double x, double z);
double Calc_Tiefe_Gleitlinie(int active, int segment, double x, double z);

// Splits working layer index t below its top: 1 split, 0 not (t outside
// the layer at 3 decimals or index beyond the list).
int Split_Erddruck_Schicht(int index, double t);
// Every working layer into its Unterteilungen equal sub-layers.
void Expand_Unterteilungen();
// Converts n segments to the given width (cap > 0 limits the factor).
void Scale_Erddruck_Ordinaten_Breite(int n, Erddruck_Ordinate* list, double width, double cap);
// Equivalent widths of soil weight and cohesion at depth z below the
// working problem's top, by its Raeumlich_Verfahren; at least the range's
// Breite.
void Calc_Ersatzbreiten(double z, double phi, double* b_g, double* b_c);
// Depth below the first layer's top at which the passive pressure of soil
// weight reaches e.
double Calc_Tiefe_Erdwiderstand(int* count, Erddruck_Schicht** layers, int curved, double e);
// The inclined ordinate of the horizontal one.
double Calc_Erddruck_Gesamt(double e_h, int active, double alpha, double delta);

void Set_DIN1054_Ausgabe(int year);
void Set_DIN1054_2021();
// 2021 or 0.
int Get_DIN1054_Ausgabe();
