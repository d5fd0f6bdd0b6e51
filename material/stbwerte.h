// Concrete and reinforcing-steel values by code: strengths, strains and
// moduli of a concrete grade or reinforcing steel from its index, the
// characteristic strength and the density, per material norm index (0 DIN
// 1045 (7.88), 1 DIN 1045-1 / DIN-Fb 102, 3 ÖNORM B 4700, 4 EN 1992; negative
// counts as 4, other positive values as 1). Pure functions.
//
// Grade index: 0..4 old grades B15 … B55, 5..19 C12/15 … C100/115, 20..29
// ÖNORM grades, 30 and above free. Kind index: 0..2 old steels, 3..12 table
// steels, 13 and above free. Lightweight concrete: rho below 2001, factor
// eta1 = 0.4 + 0.6 rho/2200. MN/m², strains in per mille (compression
// negative).
//
//   Get_Beton_Name, Get_Stahl_Name          names as printed
//   Get_fck, Calc_fcm, Calc_Ecm, Calc_Ec_Tangente, Get_Ecm_Faktor
//   Calc_Eps_c1, Calc_Eps_c2, Calc_Eps_c3, Calc_n_Exponent
//   Calc_fctm, Calc_fctm_Erhoeht, Calc_Plastizitaetszahl_k
//   Get_Tau_d, Get_Betonbeiwert_k, Get_Wichte
//   Get_fck_Index, Get_Guete_Alt_Index
//   Get_Alt_Beta_R, Get_Alt_Ecm             old-grade table values
//   Get_fyk, Get_ftk_epsuk, Get_Es          reinforcing steel
#pragma once

// The printed name of a grade (" C30/37"); " frei" from index 30 on.
const char* Get_Beton_Name(int guete);
// The printed name of a steel kind; " frei" from 13 on.
const char* Get_Stahl_Name(int art);

// fck: newer codes the old grades' newer fck and the table (0 above 29);
// neue_norm 0 the old nominal strength beta_WN (0 for others).
double Get_fck(int neue_norm, int guete);
// Mean strength (fck below 12; norm 0 fck + 5; light EN concrete below 20
// its own rule; else fck + 8).
double Calc_fcm(int norm, double fck, double rho);
// Secant modulus Ecm; the tangent modulus through ec (may be null).
double Calc_Ecm(int norm, int guete, double fck, double rho, double* ec);
double Calc_Ec_Tangente(int norm, int guete, double fck, double rho);
// Ratio Ecm/Ec.
double Get_Ecm_Faktor(int norm, double fcm);
// Peak strain of the nonlinear law, its ultimate strain through eps_c1u.
double Calc_Eps_c1(int norm, int guete, double fck, double rho, double* eps_c1u);
// Parabola-rectangle law: eps_c2, eps_cu2 through the out-argument.
double Calc_Eps_c2(int norm, int guete, double fck, double rho, double* eps_cu2);
// Bilinear law: eps_c3, eps_cu3 through the out-argument.
double Calc_Eps_c3(int norm, int guete, double fck, double rho, double* eps_cu3);
double Calc_n_Exponent(int norm, int guete, double fck);
// Mean tensile strength; fctm_vorgabe for the grades norm 0 has no rule for.
double Calc_fctm(int norm, int guete, double fck, double rho, double fctm_vorgabe);
// 1.575 Calc_fctm.
double Calc_fctm_Erhoeht(int norm, int guete, double fck, double rho, double fctm_vorgabe);
// Plasticity number k of the nonlinear law.
double Calc_Plastizitaetszahl_k(int norm, double fcm, double ecm, double eps_c1);
// Design shear stress (ÖNORM table or 0.09 fck^(1/3)).
double Get_Tau_d(int guete, double fck);
double Get_Betonbeiwert_k(int neue_norm, int leichtbeton);
// Unit weight in kN/m³ (rho/100 or 24, +1 when reinforced).
double Get_Wichte(int unbewehrt, int mit_dichte, double rho);
// Position of fck in the free-grade list (0..23), 24 when not found.
int Get_fck_Index(double fck);
// Old grade index 0..4 of a nominal strength.
int Get_Guete_Alt_Index(double beta_wn);
// Design strength beta_R and modulus of an old grade 0..4 (0 otherwise).
double Get_Alt_Beta_R(int guete);
double Get_Alt_Ecm(int guete);

// Yield strength of a kind (0 above 12).
double Get_fyk(int art);
// Tensile strength (k fyk; old kinds fyk with eps_uk 5); above 12 fyk and
// eps_uk untouched.
double Get_ftk_epsuk(int art, double fyk, double* eps_uk);
// Modulus (0 above 12).
double Get_Es(int art);
