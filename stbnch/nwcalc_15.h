// Serviceability kernels of the uniaxial engine: between the engine record
// and the crack, fatigue, stress and water-tightness checks. Each fills its
// check's record from Calc15_Daten, runs the check per row (or per set of
// rows), merges the results per layer with the governing row and writes
// them back.
//
// Layers k = 0..3 (layer 1 bottom, layer 2 top of direction 1; layers 3 and
// 4 of direction 2 for slabs, walls and shells); areas in cm²; a value below
// -0.1 is an error code of the check. Rows come in groups of a
// (zeilen_je_gruppe); for plates row j belongs to direction 2 when
// j mod a ≥ a / 2.
//
//   Calc15_Riss             crack control (minimum reinforcement, crack widths)
//   Calc15_Ermuedung        fatigue of steel, concrete and shear
//   Calc15_Spannung         stress limitation with raising passes
//   Calc15_Spannung_Zeile   stresses of one force pair
//   Calc15_Dichtigkeit      depth of the compression zone (water-tightness)
#pragma once

#include "stbnch/calc_15.h"

// Each takes the engine record, its own row list, the group size a, the
// layer count, the areas per layer (in: reached so far; out: required, or an
// error code in element 0) and the main computation's force array. 1 when
// as_lagen[0] is an error code at the end, else 0 (a check that could not
// run leaves -3 in as_lagen[0] and returns 0).
int Calc15_Riss(Calc15_Daten* daten, Calc15_Zeilenliste* riss_zeilen, int a, int anz_lagen,
                double as_lagen[4], double ds_lagen[4], double as_min_lagen[4],
                double as_breite_lagen[4], double schnittgroessen[10]);
int Calc15_Ermuedung(Calc15_Daten* daten, Calc15_Zeilenliste* ermuedung_zeilen, int a, int anz_lagen,
                     double as_lagen[4], double schnittgroessen[10]);
int Calc15_Spannung(Calc15_Daten* daten, Calc15_Zeilenliste* spannung_zeilen, int a, int anz_lagen,
                    double as_lagen[4], double schnittgroessen[10]);
int Calc15_Dichtigkeit(Calc15_Daten* daten, Calc15_Zeilenliste* dicht_zeilen, int a, int anz_lagen,
                       double as_lagen[4], double schnittgroessen[10]);

// alpha_cc of the design fatigue strength of the concrete: the concrete's
// own unless the record asks for the annex's (ÖNORM B 4700 1.0; EN 1992-2
// its annex value; EN 1992-1-1 the annex's value for normal-weight or
// lightweight concrete; 0.85 without an annex).
double Ermuedung_Alpha_cc(const Stbmat& m);

// Stresses of (n, m) with the areas as_lagen[basis], [basis + 1] (basis 0
// or 2): sigma_c_aus[basis / 2] and sigma_s_aus[basis], [basis + 1] in
// kN/m² (MN/m² × 1000). 1 when the check failed, else 0.
int Calc15_Spannung_Zeile(double n, double m, int basis, const double as_lagen[4],
                          Calc15_Daten* daten, int a, int anz_lagen, double sigma_c_aus[2],
                          double sigma_s_aus[4]);
