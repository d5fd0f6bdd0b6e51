// Gross section values of the standard shapes of the reinforced-concrete
// checks and the principal stresses of the uncracked section, as the shear
// design and the serviceability checks ask for them. Lengths in cm, forces in
// kN, moments in kNm (positive stretches the bottom edge), stresses in N/mm²
// (tension positive).
//
// Shapes: 0 rectangle (a depth, b width), 1 T-section (a depth, b web width,
// c flange thickness, d flange width), 2 I-section (as 1, e thickness and f
// width of the bottom flange), 3 circle or ring (a outer radius, c inner
// radius, 0 for a full circle), 4 none.
//
//   Calc_Bruttoquerschnittswerte       area, second moments and centroid
//   Calc_Elastische_Hauptspannungen    largest principal stresses over the depth
//   Get_Wuerfelfestigkeit              nominal (cube) strength of a grade
#pragma once

// A (cm²), I about the horizontal centroidal axis (cm⁴), centroid depth z_s
// below the top edge (cm), I_z about the vertical axis and I_yz = 0. Every
// output is set to 0 first. Returns 1 for the shapes 0 to 3, else 0 with
// zero values.
int Calc_Bruttoquerschnittswerte(int typ, double a, double b, double c, double d, double e,
                                 double f, double* A, double* I, double* z_s, double* I_z,
                                 double* I_yz);

// At 11 equally spaced levels over the depth: the normal stress N/A + M·z/I,
// the shear stress V·S/(I·b) and the two principal stresses. Returns the
// largest principal stress (≥ 0), the smallest (≤ 0), the largest shear
// stress and the largest |σ1| + |σ2|. For the ring h is the outer and h_f the
// inner radius. Returns 1; 0 for shape 4 and others, with nothing computed
// (outputs 0).
int Calc_Elastische_Hauptspannungen(int typ, double h, double b, double h_f, double b_f,
                                    double h_f2, double b_f2, double n, double m, double v,
                                    double* sigma1, double* sigma2, double* tau_max,
                                    double* summe);

// Nominal strength of concrete grade index guete (N/mm²): below 5 the old
// grades' Get_fck(norm, guete); 5 to 29 the cube strength of the class
// (lightweight classes 5 to 13 their own, other lightweight ones 0); from 30
// on the given fck.
double Get_Wuerfelfestigkeit(int norm, int guete, int leichtbeton, double fck);
