// Fire design of timber members by DIN EN 1995-1-2: charring rate, the
// charring depths d_char,n and d_ef, the residual and the ideal section with
// their heated perimeters, k_mod,fi, the design strengths in fire and the
// buckling and lateral torsional buckling factors in fire, each with its
// paragraph when a file is given. Two methods: reduced properties (residual
// section, properties reduced by k_mod,fi) and reduced cross-section (ideal
// section with d_ef = d_char,n + k0·d0, k_mod,fi = 1).
//
// Times in minutes, charring depths in mm, section dimensions and perimeters
// in m, areas in m², strengths from the material library in kN/m².
//
// The module keeps the last d_ef and k_mod,fi for the member model (-1.0
// until first computed).
//
//   Holz_Brand_Holz, Holz_Branddaten      the member's timber and fire data
//   Get_Holz_Abbrandrate, Calc_Holz_def, Calc_Holz_kmodfi(_2),
//   Calc_Holz_Abbrandtiefe, Get_Holz_def, Calc_Holz_Restquerschnitt,
//   Calc_Holz_Festigkeiten_Brand, Calc_Holz_kc_Brand, Calc_Holz_kc_yz_Brand,
//   Calc_Holz_kcrit_Brand, Set_Holz_kmodfi, Get_Holz_kmodfi
#pragma once

#include <cstdio>

#include "Wendrat/holzstab.h"  // Holz_Querschnitt

struct Holz_Brand_Holz {
  int holzart = 0;
  int nadelholz_rate = 0;  // hardwood charred at the softwood rate
  int klasse = 0;
};

struct Holz_Branddaten {
  int reduzierte_eigenschaften = 0;  // method with reduced properties
  int seite[4] = {};                 // sides 1 .. 4 exposed; 1, 3 face the second dimension
  int dauer_gegeben = 0;
  double abbrand_cm = 0;  // charring depth given by the user
  double t = 0;           // fire duration
};

// β_n in mm/min: softwood 0.8; hardwood 0.8 at the softwood rate, else 0.55
// from 450 kg/m³ on, 0.7 below; glulam 0.7; any other kind 1.0.
double Get_Holz_Abbrandrate(int kind, int nadelholz_rate, int grade);
// d_char,n + 0.35 t below 20 min, d_char,n + 7 from 20 min.
double Calc_Holz_def(double d_char_n, double t);
// 1 − p/(330 A_r), 1 − 0.05 t p/(330 A_r) below 20 min; 0 for A_r ≤ 0.
double Calc_Holz_kmodfi(double p, double a_r, double t);
double Calc_Holz_kmodfi_2(double p, double a_r, double t);
// t, d_char,n and d_ef of the member; d_ef is stored.
void Calc_Holz_Abbrandtiefe(FILE* file, const Holz_Brand_Holz* holz, const Holz_Branddaten* brand,
                            double* t, double* d_char_n, double* d_ef);
double Get_Holz_def();
// Residual and ideal dimensions (rounded to whole cm, 0.0001 m for a lost
// one), perimeters and eccentricities of the normal force. 1 when the
// section is burnt through.
int Calc_Holz_Restquerschnitt(FILE* file, const Holz_Querschnitt* q, double d_char_n, double d_ef,
                              const Holz_Branddaten* brand, double* rest_1, double* rest_2,
                              double* rest_u, double* ideal_1, double* ideal_2, double* ideal_u,
                              double* e_1, double* e_2);
// k_fi · f_m,k, f_t,0,k, f_c,0,k, reduced by k_mod,fi (200, 330, 125)
// unless the cross-section method applies.
void Calc_Holz_Festigkeiten_Brand(FILE* file, int querschnittsmethode, double unbenutzt,
                                  double a_r, double p, double t, int kind, int grade,
                                  double* f_m, double* f_t, double* f_c);
double Calc_Holz_kc_Brand(FILE* file, int querschnittsmethode, int kreis, double a, double andere,
                          double p, int kind, int grade, double l_ef, double t, char achse);
void Calc_Holz_kc_yz_Brand(FILE* file, int querschnittsmethode, int form, double a_z, double a_y,
                           double p, int kind, int grade, double t, double l_ef_z, double l_ef_y,
                           double* k_c_y, double* k_c_z);
double Calc_Holz_kcrit_Brand(FILE* file, int querschnittsmethode, int kreis, double h, double b,
                             double p, int kind, int grade, double l_ef, double faktor, double t);
void Set_Holz_kmodfi(int querschnittsmethode, double p, double a_r, double t);
double Get_Holz_kmodfi();

// β_n of hardwood of density ρ_k (kg/m³) without the softwood rate.
double Holz_Abbrandrate_Laubholz(double rho_k);
