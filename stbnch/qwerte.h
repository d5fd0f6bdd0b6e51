// Gross section values of the standard shapes of the reinforced-concrete
// checks and the principal stresses of the uncracked section, as the shear
// design and the serviceability checks ask for them. Lengths in cm, forces in
// kN, moments in kNm (positive stretches the bottom edge), stresses in N/mm²
// (tension positive).
//
// Shapes: 0 rectangle (a depth, b width), 1 T-section (a depth, b web width,
// c flange thickness, d flange width), 2 I-section (as 1, e thickness and f
// width of the bottom flange), 3 circle or ring (a outer radius, c inner
// radius, 0 for a full circle), 4 general section (not supported).
//
//   Calc_Bruttoquerschnittswerte       area, second moments and centroid
//   Calc_Spannung_Punkt                normal stress at one point
//   Calc_Hauptspannungen_Zustand1      extreme principal stresses over the depth
//   Calc_Elastische_Hauptspannungen    the same under the checks' name
//   Get_Wuerfelfestigkeit              nominal (cube) strength of a grade
#pragma once

// A (cm²), I_y about the horizontal centroidal axis (cm⁴), centroid depth
// z_s below the top edge (cm), I_z about the vertical axis and y_s (always
// 0). Every output is set to 0 first. 0 for shape 4; 1 otherwise (outputs 0
// for other codes and for parts without positive area).
int Calc_Bruttoquerschnittswerte(int typ, double a, double b, double c, double d, double e,
                                 double f, double* A, double* I, double* z_s, double* I_z,
                                 double* y_s);

// Normal stress (MN/m²) at (y, z) [cm] for N [kN], M1 about the horizontal
// and M2 about the vertical axis [kNm]. 0 with sigma 0 for shape 4 or a
// section without area, else 1.
int Calc_Spannung_Punkt(int typ, double a, double b, double c, double d, double e, double f,
                        double N, double M1, double M2, double y, double z, double* sigma);

// At 11 points from the top edge down by a/10 (circles: to the centroid): the
// normal stress N/A + M·p/I, the shear stress and the principal stresses.
// The largest σ1 (≥ 0), the smallest σ2 (≤ 0), the largest τ and the largest
// |σ1| + |σ2|. For a circle b ≤ 0.0002 means a solid one (peak 15·V/A at the
// centroid), otherwise a ring (peak 20·V/A). 0 with outputs 0 for shape 4
// or a section without area, else 1.
int Calc_Hauptspannungen_Zustand1(int typ, double a, double b, double c, double d, double e,
                                  double f, double N, double M, double V, double* sigma_1_max,
                                  double* sigma_2_min, double* tau_max,
                                  double* sigma_summe_max);
int Calc_Elastische_Hauptspannungen(int typ, double h, double b, double h_f, double b_f,
                                    double h_f2, double b_f2, double n, double m, double v,
                                    double* sigma1, double* sigma2, double* tau_max,
                                    double* summe);

// Nominal strength of concrete grade index guete (N/mm²): below 5 the old
// grades' Get_fck(norm, guete); 5 to 29 the cube strength of the class
// (lightweight classes 5 to 13 their own, other lightweight ones 0); from 30
// on the given fck.
double Get_Wuerfelfestigkeit(int norm, int guete, int leichtbeton, double fck);
