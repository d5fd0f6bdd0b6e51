// Factors and characteristic values of a timber member by DIN EN 1995-1-1
// with the German national annex, each with its optional paragraph in the
// output list (nothing is written for a NULL file): the creep reduction of
// the stiffness after NCI NA.5.9, the gross section values of a rectangle
// or circle, strengths and stiffnesses, the height factor k_h, k_m, the
// crack factor k_cr and the torsion factor k_shape.
//
// The member's material kind, grade, service class and creep switch come
// from the component's column exchange record (vuklib/vanki.h). Lengths in m;
// strengths and moduli in kN/m² as the material library gives them, printed
// in N/mm².
//
//   Holz_Querschnitt                 {shape (1 circle), b or d, h}
//   Get_Holz_Kriechfaktor            1/(1 + k_def) or 1
//   Calc_Holz_Querschnittswerte      A, i, I, I_T
//   Print_Holz_Festigkeiten, Get_Holz_Steifigkeit_005, Get_Holz_Steifigkeit_Mean
//   Calc_Holz_kh, Get_Holz_km, Get_Holz_kcr, Get_Holz_kshape
#pragma once

#include <cstdio>

#include "vuklib/vanki.h"

using Holz_Querschnitt = VankiQHolz;

// 1.0 (nothing written) with the creep switch off or in service class 1 or
// below; else 1/(1 + k_def) of the member, with the heading "Kriechen" at
// the level and the two paragraphs.
double Get_Holz_Kriechfaktor(FILE* file, int level);

// A = π d²/4, i = d/4, I = π d⁴/64, I_T = 0 for a circle; b h, 0.289 h and
// 0.289 b, b h³/12 and h b³/12, I_T = k/3 · max · min³ for a rectangle
// (I_T 0 when b ≤ 0 or h < 0). Any output may be NULL.
void Calc_Holz_Querschnittswerte(FILE* file, const Holz_Querschnitt* section, double* a,
                                 double* i_y, double* i_z, double* I_y, double* I_z, double* I_t);

// f_m,k, f_t,0,k, f_c,0,k, f_v,k along the grain in service class 1; the
// outputs stay untouched when the material has none.
void Print_Holz_Festigkeiten(FILE* file, int kind, int grade, double* f_m, double* f_t,
                             double* f_c, double* f_v);
// E_0,05 (creep-reduced when the creep switch is on; printed unreduced) and
// G_0,05.
void Get_Holz_Steifigkeit_005(FILE* file, int kind, int grade, double* e_05, double* g_05);
void Get_Holz_Steifigkeit_Mean(FILE* file, int kind, int grade, double* e_mean, double* g_mean);

// k_h of the depth h (y), the width b (z) and their minimum (t): solid
// timber min((0.15/x)^0.2, 1.3) below 150 mm, glulam min((0.6/x)^0.1, 1.1)
// below 600 mm, else 1; all 1 with the no-increase switch.
void Calc_Holz_kh(FILE* file, int keine_erhoehung, int kind, double b, double h, double* k_h_y,
                  double* k_h_z, double* k_h_t);
// 1.0 with the other-section switch, else 0.7.
double Get_Holz_km(FILE* file, int anderer_querschnitt);
// Active annex with a nonzero variant: hardwood (kind 1) 0.67, softwood
// 2.0 / f_v,k, glulam (2, 3) 2.5 / f_v,k, every other kind 1.0. Otherwise
// the library's active EN 1995 set: its k_cr of solid timber for kinds 0 to
// 3, its k_cr of other materials else; 1.0 without a set. f_v,k in N/mm².
double Get_Holz_kcr(FILE* file, int kind, double f_vk);
// 1.2 for a circle; min(limit, 1 + coefficient · max/min) for a rectangle
// with the active annex's values (1.0 without a set); 1.0 otherwise.
double Get_Holz_kshape(int shape, double b, double h);

// k_t/3 · max(b, h) · min(b, h)³ of a rectangle (0 when b ≤ 0 or h < 0);
// the stability rules share it.
double Holz_Stab_Torsionskonstante(double b, double h);
// The creep factor alone (no text): 1/(1 + k_def) with the creep switch on
// in service class 2 or above, else 1.
double Holz_Stab_Kriechfaktor();
