// Withdrawal and head pull-through parameters of nails, staples, special
// nails and screws (DIN 1052, DIN EN 1995-1-1 with the German annex and the
// screw approvals), the bearing areas of washers and a penetration factor.
// The axial capacity of one fastener is the smaller of its withdrawal
// resistance f_ax d l_ef and its head pull-through resistance f_head d_k².
//
// Densities in kg/m³ enter the ρ² formulas capped at 500 (ρ' = min(ρ, 500));
// lengths in mm, parameters in N/mm², areas in mm². "Rules off" below means
// EC5 mode with the German annex rules switched off (holzmodus.h). D is the
// outer diameter of a washer, any value <= 0 when there is none.
//
//   Get_Ausziehparameter_Nagel, Get_Ausziehparameter_Schraube
//   Get_Ausziehparameter_Tabelle_A, Get_Ausziehparameter_Tabelle_B
//   Get_Kopfdurchziehparameter_Nagel, Get_Kopfdurchziehparameter_Schraube
//   Get_fhead_A, Get_fhead_B, Get_fhead_C, Get_fhead_D   approval rules
//   Get_Scheibenflaeche, Get_Scheibenflaeche_Dicke, Get_Scheibenflaeche_Norm
//   Get_Eindringfaktor
#pragma once

// Nails (20 ρ'² 10^-6 in EC5 mode, 18 in DIN 1052 mode), staples (the same,
// reduced to 2/3 or 1/3 above 20 % moisture u), special nails of the three
// load classes (30, 40, 50 ρ'² 10^-6; the first two 0 when pre-drilled in
// EC5 mode, the third 0 with the rules off); 0 for other kinds. Special nails
// in a reduced hole take 70 %.
double Get_Ausziehparameter_Nagel(int art, double u, int vorgebohrt, int reduziert, double rho);
// Plain screws 60, 70, 80 ρ'² 10^-6 by product group; approved screws by the
// approval tables (DIN 1052 mode: the full-thread screws 80 ρ'² 10^-6);
// 0 for other kinds and with the rules off.
double Get_Ausziehparameter_Schraube(int art, int loch, int, double rho, double d);
// Full-thread screws 14, 15, 43: 12 (3 to 5 mm), 11.5 (6 to 7), 11 (8), else 10.
double Get_Ausziehparameter_Tabelle_A(double d);
// Screws 11 to 13, 44: 14 below 6 mm, 12 to 8, 11.5 to 10, 11 to 12, 10 above.
double Get_Ausziehparameter_Tabelle_B(double d);

// Nails and staples 60 ρ'² 10^-6 (70 in EC5 mode), special nails 60 to 160
// ρ'² 10^-6 by kind (0 with the rules off); 2/3 of it in EC5 mode for a head
// type other than 0.
double Get_Kopfdurchziehparameter_Nagel(int art, int kopfform, double rho);
// Plain screws 60, 80, 100 ρ'² 10^-6 by head group; approved screws 11 to 13
// by their head curves (x: head diameter, kurve: curve A) or, in a panel up
// to 20 mm, 80 min(ρ, 380)² 10^-6, then the panel rules; 0 else and with the
// rules off.
double Get_Kopfdurchziehparameter_Schraube(int art, int material, double rho, double t, double x,
                                           int kurve);

// 13 without a washer and a head up to 19 mm, else 10; the panel rules of the
// member under the head (kind, thickness t); 0 for a head below 1.8 d.
double Get_fhead_A(double dk, double D, double d, double t, int material);
// 13 for a head up to 19 mm, else 10; panel rules; 0 below 1.8 d.
double Get_fhead_B(double dk, double d, double t, int material);
// By head curve: B without a washer (D <= 1) for kinds 11 and 13 and for 44
// with head 1, 2 or 4, else A; panel rules; 0 below 1.8 d.
double Get_fhead_C(int art, int kopf, double x, double d, double D, double t, int material);
// The same with a curve flag (1: curve A) instead of D; x capped at 32.
double Get_fhead_D(int art, int kopf, double x, double d, int kurve, double t, int material);

// π/4 (D² - (d + 1)²).
double Get_Scheibenflaeche(double d, double D);
// π/4 (min(4 d, 12 s)² - (d + 1)²) for a washer of thickness s.
double Get_Scheibenflaeche_Dicke(double d, double, double s);
// EC5 mode 3 π/4 (D² - (d + 2)²); DIN 1052 mode the area of the standard
// washers by D, else D (min(4 d - D, 60) + π/4 D) - π/4 (d + 2)².
double Get_Scheibenflaeche_Norm(double d, double D);
// Factor of a penetration t: 1 beyond 14 d, down to 0.7 at 7 d in two
// straight lines; below 7 d 0.7 t / (7 d), or with the flag 0.5 at 4 d and
// 0.5 t / (4 d) below.
double Get_Eindringfaktor(double d, double t, int flag);
