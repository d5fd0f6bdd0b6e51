// Diameters, base area and perimeter of the pile, and small operations of
// the axial analysis.
//
// The axial analysis needs the shaft diameter (or the equivalent diameter
// of a square or steel shaft), the governing base diameter (the enlarged
// base of a bored pile), the base area and the shaft perimeter in several
// places. Each operation returns its value and, with an output-list file,
// writes its formula line and notation entry, so every report explains a
// value in the same words. The notation flag picks the symbols: 0 those of
// DIN 1054:1976 ("D", "D╬\F╬r"), other values those of characteristic
// values ("D╬\s╬r", "D╬\b╬r"); the callers pass din1054_edition. The last
// symbols chosen are kept for the callers' own formula lines.
//
//   Get_Pfahl_Schaftdurchmesser, Get_Pfahl_Durchmesser, Get_Pfahlfussflaeche,
//   Get_Schaftumfang, Pfahl_Schaft_Symbol, Pfahl_Fuss_Symbol
//   Get_Pfahl_Nullwert, Use_Axial_Widerstand, Get_Fussschicht_Index,
//   Mark_Kurvenpunkte, Get_Ausnutzung
#pragma once

#include <cstdio>

#include "geotech/boden.h"
#include "pfahl1/pfahl.h"

// Shaft diameter in m (0 for an unknown pile kind).
double Get_Pfahl_Schaftdurchmesser(FILE* file, int flag, const PfahlDaten* pile);
// Governing diameter of the base in m.
double Get_Pfahl_Durchmesser(FILE* file, int flag, const PfahlDaten* pile);
// Base area in m².
double Get_Pfahlfussflaeche(FILE* file, int flag, const PfahlDaten* pile);
// Shaft perimeter U_s in m.
double Get_Schaftumfang(FILE* file, const PfahlDaten* pile);
// The shaft and base symbols of the last call (at most 7 characters).
const char* Pfahl_Schaft_Symbol();
const char* Pfahl_Fuss_Symbol();

// 0.
double Get_Pfahl_Nullwert();
// true when external_stability or negative_skin_friction is set.
bool Use_Axial_Widerstand(const PfhParam* param, const PfahlDaten* pile);
// Index of the layer that holds the pile foot (a foot on a layer bottom
// belongs to the layer below; below all layers the last); -1 without layers.
int Get_Fussschicht_Index(const BodenProfil* profile, const PfahlDaten* pile);
// Marks (1) at most five points of the polyline, the two ends among them,
// that a diagram labels; *marks is (re)allocated to n ints, the caller
// frees it. Nothing for n <= 0.
void Mark_Kurvenpunkte(int n, const double* x, const double* y, double d_min, int** marks);
// Utilisation of a safety ratio: min(1/x, 99.9); 99.9 when x rounded to 2
// decimals is not positive.
double Get_Ausnutzung(double x);
