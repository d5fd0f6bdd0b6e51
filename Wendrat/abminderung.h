// Reduction of the lateral capacity of nails, staples and screws by DIN 1052
// when a member is thinner than its required thickness or the point does not
// penetrate far enough, and the DIN 1052 lateral capacity of one nail,
// R_k = k sqrt(2 M_y,k f_h,1 d).
//
// The penetration is classified by Pruefe_Einschlagtiefe (einschlag.h), whose
// notes go to the message-code lists; the required thicknesses come from
// treq.h. A member of kind 12 or 16 is a metal plate. Lengths in mm, ε in
// degrees, α in radians.
//
//   Get_Abminderung_Holzdicken       penetration class and reduction factor k
//   Calc_Nagel_Tragfaehigkeit_DIN    R_k of a nail into the result record
//   Blech_Einschlagfaktor, Mindestdicke_Seitenholz, Abminderung_Nach_Klasse
//                                    the rules both share with the
//                                    simplified method (internal)
#pragma once

#include "Wendrat/verbindung.h"

// The penetration class of Pruefe_Einschlagtiefe (0 to 4) of a nail, staple
// or screw; the effective penetration, the shear planes that count, k and the
// effective required thicknesses t_1,req and t_2,req go where destinations
// are given. Kinds 25 to 33 and kinds outside 0 to 46 return 0 and write
// nothing. The int after the bolt flag has no effect. When a required
// thickness cannot be determined (an embedment strength of 0) k is 0.
int Get_Abminderung_Holzdicken(int art, double fuk, int n, double d, double l, double eps,
                               int vorgebohrt, int variante, int bolzen, int, double t1, double t2,
                               double rho1, double rho2, int kind1, int kind2, int klasse1,
                               int klasse2, const Lochleibung_Ansatz* gesetz1,
                               const Lochleibung_Ansatz* gesetz2, double* eindring, int* schnitt,
                               double* k, double* t1req, double* t2req);

// R_k of one nail (kind 0) of diameter d reaching the depth l across the
// members: writes F_v_Rk, k_red, f_uk, M_y, f_h1, f_h2 and code (the
// embedment code; 6 when the nail does not reach member 2, 11 when it passes
// through it, 157 when R_k cannot be determined). Nothing without a record.
void Calc_Nagel_Tragfaehigkeit_DIN(int n, double d, double l, double fuk, int vorgebohrt, double t1,
                                   double t2, double rho1, double rho2, double alpha1,
                                   double alpha2, int kind1, int kind2, int klasse1, int klasse2,
                                   const Lochleibung_Ansatz* gesetz1,
                                   const Lochleibung_Ansatz* gesetz2, Connection_Result* res);

namespace vm_intern {

// c of the required point-side penetration c d of a nail through a plate of
// thickness t: 10 for a plate of at least d (aluminium 3^(1/3) d), 9 up to
// half of that, straight between.
double Blech_Einschlagfaktor(double t, double d, bool alu);

// The required thickness of member 1 raised to the minimum of its panel kind
// (kinds 4 to 8 by fastener; Fermacell 7 d); unchanged for other kinds.
double Mindestdicke_Seitenholz(double t1req, int kind1, int klasse1, int art, double d);

// k by penetration class c: p is the effective penetration (class 3 with
// p < 4 d reports t2 instead), k1 the factor of member 1.
double Abminderung_Nach_Klasse(int c, double* p, double d, double k1, double t1req, double t2,
                               double t2req);

}  // namespace vm_intern
