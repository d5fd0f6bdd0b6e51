// Stability factors and deflection limits of a timber member by
// DIN EN 1995-1-1 with the German annex: the buckling factor k_c about one
// or both axes, the lateral torsional buckling factor k_crit and the limits
// of the final deflection, each with its paragraph when a file is given.
// E_0,05 is taken creep-reduced (holzstab.h); lengths and dimensions in m.
//
//   Calc_Holz_kc, Calc_Holz_kc_yz, Calc_Holz_kcrit, Get_Holz_Durchbiegungsgrenzen
#pragma once

#include <cstdio>

// k_c of a section side a (the diameter with the circle switch) and
// effective length l_ef; axis 'y', 'z' or ' ' names the paragraph. 0 when
// the material has no values or a is not positive.
double Calc_Holz_kc(FILE* file, int kreis, double a, int kind, int grade, double l_ef, char achse);
// k_c,y from the y dimension and l_ef,y, k_c,z from the z dimension and
// l_ef,z; one paragraph when both agree, else one per axis.
void Calc_Holz_kc_yz(FILE* file, int kreis, double a_z, double a_y, int kind, int grade,
                     double l_ef_z, double l_ef_y, double* k_c_y, double* k_c_z);
// k_crit of a rectangle b × h with f = f_m,k × faktor; 0 without text for
// b below 0.015 m, 0 when the material has no values.
double Calc_Holz_kcrit(FILE* file, double b, double h, int kind, int grade, double l_ef,
                       double faktor);
// The divisors of w_inst, w_fin and w_net,fin (cantilever column when
// L_v = 2 L, L the system length) with the "zul w_fin" line.
void Get_Holz_Durchbiegungsgrenzen(FILE* file, double l_v, double* w_inst, double* w_fin,
                                   double* w_net_fin);

// --- Shared with the fire rules -------------------------------------------------

// k_c and its paragraph from f_c,0 and E (same unit).
double Holz_Stabil_kc(FILE* file, int kreis, double a, int kind, double f_c0, double e_05,
                      double l_ef, char achse);
// k_crit and its paragraph from f (N/mm²), E and G (N/mm²).
double Holz_Stabil_kcrit(FILE* file, double b, double h, double f, double e_05, double g_05,
                         double l_ef);
