// Bending design of a layered section at the ultimate limit state: the
// longitudinal reinforcement for N and M as equal symmetric layers, as one
// or two bar rings of a circular section, or as independent top and bottom
// layers, and the steps it is built from. Every step works on the one design
// state (Get_Bemessungszustand) and reports in a Bemessungsergebnis.
//
//   Calc_Biegebemessung                  the design in its four modes
//   Calc_Biegebemessung_Zweilagig        two layers, existing bars compared
//   Calc_Bewehrung_Zweilagig             areas of the two layers for N, M
//   Calc_Lagenflaechen_Aus_Dehnung       areas of the two layers on a plane
//   Calc_Bewehrung_Druckstufen           compression between the layers
//   Calc_Bewehrung_Minimalsumme          two layers by least total (off)
//   Calc_Bemessung_Stabflaeche           equal areas on the strain boundary
//   Calc_Symmetrische_Bewehrung          equal areas by strain domains
//   Check_Mindestbewehrung               the minimum ratio of the layers
//   Residuum_Bemessung_Schritt, Bewehrungssumme_Fuer_Dehnung   callbacks
#pragma once

#include "stbnch/bemerg.h"
#include "stbnch/schicht.h"

// Design modes of Calc_Biegebemessung.
inline constexpr int kModusZweilagig = 0;
inline constexpr int kModusSymmetrisch = 1;
inline constexpr int kModusRing = 2;
inline constexpr int kModusZweiRinge = 3;

// Bit of bemessung_flags: the bar rings are built for this record.
inline constexpr int kFlagRinge = 4;
inline constexpr int kFlagGespiegelt = 1;
inline constexpr int kFlagDruckzone = 2;

// The design for N and M with a given safety factor (|gamma_vorgabe| < 1e-5:
// the variable one) in mode 0 to 3. 0 found; -1 mode 1 replaced by two
// layers (the caller takes the larger area twice); -3 the design without the
// existing bars was taken; -4 minimum reinforcement failed; 1 none; 2 mode 3:
// inner share above 1; 3 the factor reached is too low (areas kept); other
// codes of the steps. Modes 2 and 3 write the ring radii, bit 4 and the
// layer depths into the record.
int Calc_Biegebemessung(Schichtenquerschnitt* querschnitt, double N, double M,
                        double gamma_vorgabe, int modus, Bemessungsergebnis* ergebnis);

// Two layers (top stahl_oben, bottom stahl_unten) with the record's existing
// bars compared; codes as Calc_Biegebemessung.
int Calc_Biegebemessung_Zweilagig(const Schichtenquerschnitt* querschnitt,
                                  Bemessungsergebnis* ergebnis, double N, double M,
                                  double gamma_vorgabe);

// Areas of the two design layers for the working copy; ≤ 0 found (an area
// may be negative), 1 none, or the code of Calc_Bewehrung_Druckstufen.
int Calc_Bewehrung_Zweilagig(Bemessungsergebnis* ergebnis, double N, double M, double gamma);

// Areas at z_bewehrung_oben (as_1) and z_bewehrung_unten (as_2) that carry
// N_soll and M_soll with the layer strains eps_1, eps_2, with the concrete's
// N_c and M_c; returns as_1/as_2, or 1e10 for as_2 = 0.
double Calc_Lagenflaechen_Aus_Dehnung(const Schichtenquerschnitt* querschnitt, double M_soll,
                                      double N_soll, double eps_1, double eps_2, double* N_c,
                                      double* M_c, double* as_1, double* as_2);

// Compression between the layers with M ≥ 0; 0 found, 1 none.
int Calc_Bewehrung_Druckstufen(const Schichtenquerschnitt* querschnitt, double N, double M,
                               double gamma, Bemessungsergebnis* ergebnis);

// The two-layer areas by the least total on the strain boundary; 0 found,
// 1 none. Not used by the design (the state's minimalsumme_suche is off).
int Calc_Bewehrung_Minimalsumme(Bemessungsergebnis* ergebnis, double N, double M, double gamma);
double Bewehrungssumme_Fuer_Dehnung(double t, void* daten);

// n equal design layers (depths in the state) on the strain boundary; 0
// found, 1 none (the record then holds the last plane examined).
int Calc_Bemessung_Stabflaeche(int n, Bemessungsergebnis* ergebnis, double N, double M,
                               double gamma_vorgabe);
double Residuum_Bemessung_Schritt(double t, void* parameter);

// n equal design layers by walking the strain domains; 0 converged, -1 two
// layers replaced it, -2 best approximation, 1 none.
int Calc_Symmetrische_Bewehrung(int n, Bemessungsergebnis* ergebnis, double N, double M,
                                double gamma);

// Raises the n design areas (flaechen, at tiefen) to the record's minimum
// ratio, scaled by the required over the reached factor. 0 met or
// established, 1 the load factor failed or was zero, else the second load
// factor's code. Bit 1 of ergebnis->status when raised.
int Check_Mindestbewehrung(const Schichtenquerschnitt* querschnitt, double flaechen[],
                           const double tiefen[], int index_negativ, int index_positiv, int n,
                           double N, double M, int modus, double gamma,
                           Bemessungsergebnis* ergebnis);
