// Elastic section properties of standard shapes for the member checks and the
// profile builder, and the plastic interaction of N, M and V for steel
// sections.
//
//   Calc_Torsion_Rechteck           Saint-Venant torsion of a solid rectangle
//   Calc_Standard_Querschnittswerte up to 17 values of rectangle, T, I, circle
//                                   or ring, or of stored values (cm units)
//   Calc_Profilwerte                rolled and welded steel profiles with
//                                   principal axes and torsion constant
//   Calc_Interaktion_NMV            reduced plastic moment, utilisation and
//                                   the error codes of the steel check
//   Vorzeichen_Uebertragen          |a| with the sign of b
#pragma once

#include <cstdint>

// Shape codes of Calc_Standard_Querschnittswerte.
inline constexpr int kStdFormRechteck = 1;
inline constexpr int kStdFormT = 2;
inline constexpr int kStdFormI = 3;
inline constexpr int kStdFormKreis = 4;
inline constexpr int kStdFormWerte = 99;

// Output of Calc_Profilwerte; vorhanden has 2 (section values with the
// plastic neutral axes), 4 (torsion constant), 8 (warping constant) and 0x10
// (plastic moduli) for what was computed. Positions are about the centre of
// the shape's box, z towards the top flange.
struct Profilwerte {
  int32_t vorhanden;
  double breite, hoehe, flaeche, y_s, z_s, I_t, alpha, I_1, I_2;
  double W_1_plus, W_1_minus, W_2_plus, W_2_minus;
  double reserve[3];
  // y of the plastic neutral axis parallel to z, z of the one parallel to y.
  double pna_y, pna_z;
  // Plastic moduli for bending about y (from the distances in z) and about z.
  double W_pl_y, W_pl_z;
  // Warping constant about the shear centre (thin-walled, centre lines).
  double I_w;
};
inline constexpr int kStdProfilWerte = 2;
inline constexpr int kStdProfilTorsion = 4;
inline constexpr int kStdProfilWoelbung = 8;
inline constexpr int kStdProfilPlastisch = 0x10;

// Torsion constant into *I_t and the torsional section modulus as result;
// both 0 unless both sides are positive.
double Calc_Torsion_Rechteck(double a, double b, double* I_t);

// The dimensions of a shape, single precision, as many as its code uses
// (rectangle 2, T 4, I 6, circle or ring 2, stored values 13, other codes 4).
using Form_Parameter = float[];
// The dimensions of a steel profile by its code (up to six).
using Profil_Abmessungen = float[];
// The six values of a steel section for Calc_Interaktion_NMV by its code.
using Interaktion_Profil = double[];

// The first n values (A, W_t, W_y ±, W_z ±, A_z, A_y, I_y, I_z, I_t, 0, z_s,
// −w/2, w/2, 0, height) of the shape into out; form holds the dimensions of
// the code. Other codes give A and two stored moduli. Writes at most n
// values (none for n < 1); returns 0.
int Calc_Standard_Querschnittswerte(int code, const Form_Parameter form, double* out, int n);

// Codes 1 I, 2 T, 3 channel, 4 box, 5 angle, 6 Z, 7 pipe, 13 I with unequal
// flanges; flags 2 section values, 4 torsion constant, 8 warping constant,
// 0x10 plastic moduli. 1 when the code is handled, else 0 (the record
// cleared).
int Calc_Profilwerte(int code, const Profil_Abmessungen abmessungen, int flags, Profilwerte* out);

// Steel section record of Calc_Interaktion_NMV: six values whose meaning
// depends on the code (1 I by formula, 2 two flanges and a web, 3 doubly
// symmetric I, 4 rectangular hollow, 5 circular hollow).
// Returns 0 when the capacities were formed, 1 N too large, 2 V too large,
// 3 N too large for code 2, 4 M too large for code 5, -1 unknown code. On an
// error *ausnutzung = wert/grenze and wert_grenze (may be null) receives both.
int Calc_Interaktion_NMV(double N, double M, double V, const Interaktion_Profil profil, int code,
                         double* M_R, int* ueberschritten, double* ausnutzung,
                         double* wert_grenze);

double Vorzeichen_Uebertragen(double a, double b);
