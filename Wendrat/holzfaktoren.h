// Factors that turn the characteristic strengths of a timber member into
// design resistances, by DIN 1052 in DIN 1052 mode and by DIN EN 1995-1-1
// with the national annex in EC5 mode: partial factors by material, the size
// factor k_h, the buckling factor k_c, the lateral-torsional buckling factor
// k_crit, the bearing factor k_c,90, the crack factor k_cr, design values of
// the strengths of the material tables, and the section values of a layered
// section. Lengths in mm unless said, densities in kg/m³.
//
//   Get_GammaM_Material     γM by material kind
//   Get_kh_DIN, Get_kh      size factors
//   Get_kc, Get_kc_Material buckling factor of a rectangular member
//   Get_kcrit               lateral-torsional buckling factor
//   Get_kc90, Get_kc90_2    bearing factor k_c,90
//   Holz_kcr_Regel, Get_kcr crack factor
//   Get_Holzwert_1_Bemessung, Get_Holzwert_2_Bemessung,
//   Get_Holzwert_2_Anschluss, Get_Holzwert_2_Anschluss_Bemessung,
//   Get_Holzwert_3_Bemessung, Get_Holzwert_4_Bemessung   design values
//   Get_Faktor_Eins         1.0
//   Add_Schichtstreifen     one strip added to the values of a layered section
#pragma once

#include "Wendrat/holzmaterial.h"

// γM of the material kind: with the accidental flag the annex's accidental
// factor (1.0 in DIN 1052 mode); in DIN 1052 mode 1.3; in EC5 mode the
// annex's factor of the material (fibreboard: variant 0 hard, 1 medium, else
// MDF; aluminium: γM2 of the second steel set; kind 20: 1.3), 0 for kinds
// without one.
double Get_GammaM_Material(int kind, int faser_variante, int aussergewoehnlich);

// min((600 / h)^0.14, 1.1) for 1 < h <= 600, else 1.
double Get_kh_DIN(double h);
// Solid timber up to 700 kg/m³ with 1 < h <= 150: min((150 / h)^0.2, 1.3);
// glulam and beech LVL with 1 < h <= 600: min((600 / h)^0.1, 1.1); else 1.
double Get_kh(int kind, int klasse, double h);

// k_c of a rectangular member of depth h and buckling length l from E, f and
// β_c: i = 0.289 h, λ = l / i, λ_rel = λ / π sqrt(f / E),
// k = 0.5 (1 + β_c (λ_rel - 0.3) + λ_rel²), k_c = 1 / (k + sqrt(k² - λ_rel²))
// at most 1. The intermediate values go where addresses are given.
double Get_kc(double e, double f, double beta_c, double l, double h, double* i, double* lambda,
              double* lambda_rel, double* k);
// The same with E_0,05 and f_c,0,k of the material tables; 1 for kinds
// without such values.
double Get_kc_Material(int kind, int klasse, double l, double h, double t, double* i,
                       double* lambda, double* lambda_rel, double* k);

// k_crit of a rectangular beam: b and h in cm, l_ef in m, f_m, E and G in
// one stress unit; with the glulam flag the torsion constant takes the
// annex's glulam factor. 0 for a side that is not positive.
double Get_kcrit(int brettschicht, double b, double h, double l_ef, double f_m, double e, double g);

// k_c,90 for a bearing length l1 and member depth h.
double Get_kc90(int kind, double l1, double h);
double Get_kc90_2(int kind, double l1, double h);

// k_cr by the crack-factor rule of an annex set, the one rule of members
// and connections: 1 without a set; the set's factors (solid timber and
// glulam, others) when its rule is 1; else the German annex rule (NDP
// 6.1.7(2)): softwood 2.0 / f_v,k, hardwood 0.67, glulam and LVL
// 2.5 / f_v,k, others 1, the set's solid-timber factor for a quotient
// without a positive f_v,k (N/mm²).
struct EC5_Params;
double Holz_kcr_Regel(const EC5_Params* set, int kind, double f_vk);
// k_cr: 1 in DIN 1052 mode; in EC5 mode Holz_kcr_Regel of the active set.
double Get_kcr(int kind, double f_vk);

// Design values: 0.001 times one strength of the material tables (in
// kN/m²), times x / y. The Anschluss forms multiply by the factor of
// one-sided tension connections (0.4 or 2/3 by fastener kind; 1 in EC5 mode
// without the annex switch). The shear value (4) takes f_v,k 4.0 (softwood)
// and 3.5 (glulam, beech LVL) under the German annex rules in EC5 mode, and
// 0.67 f_v,k of those kinds without them.
double Get_Holzwert_1_Bemessung(int kind, int klasse, int index, double t, double h, double x,
                                double y, const Holz_Materialsatz* material);
double Get_Holzwert_4_Bemessung(int kind, int klasse, int index, double t, double x, double y);
double Get_Holzwert_2_Bemessung(int, int, int kind, int klasse, int index, double t, double h,
                                double x, double y, const Holz_Materialsatz* material);
double Get_Holzwert_2_Anschluss(int art, int vorgebohrt, int kind, int klasse, int index, double t,
                                double h, const Holz_Materialsatz* material);
double Get_Holzwert_2_Anschluss_Bemessung(int art, int vorgebohrt, int kind, int klasse, int index,
                                          double t, double h, double x, double y,
                                          const Holz_Materialsatz* material);
double Get_Holzwert_3_Bemessung(int kind, int klasse, int richtung, int, double t, double x,
                                double y);

double Get_Faktor_Eins();

// Adds the strip between the coordinates a and b with the given area and
// stiffness ratio n to the second moment I about the centroid, the centroid
// z_s, the first moment S and the area A (NULL addresses count as 0 and are
// not written).
void Add_Schichtstreifen(double* i, double* z_s, double* s, double* a_gesamt, double a, double b,
                         double flaeche, double n);
