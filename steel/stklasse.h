// Cross-section classes of a steel section (EN 1993-1-1, 5.5 and Table
// 5.2): the elastic stress distribution of the main plates under N, My, Mz
// (compressed proportion α and edge stress), the class of one plate from
// c/t, α and fy with its report line, the class of a plate under
// compression or of a stiffener, the class of the whole section with its
// c/t utilisation, and the notes on plate and shear buckling (EN 1993-1-5
// 5.1(2)). Forces in N with compression positive, moments in N·mm.
//
//   Calc_Epsilon, Calc_Alpha_Beiwerte, Calc_Ct_Klasse
//   Calc_Ct_Klasse_Druck, Calc_Ct_Klasse_Steife
//   Calc_Querschnittsklasse, Get_Ct_Ausnutzung
//   Write_Plattenbeulen_Profil, Write_Plattenbeulen_Stegblech, Write_Schubbeulen
#pragma once

#include <cstdio>

#include "steel/stbeschr.h"

// Plate kinds: 0 internal, 1 outstand, 2 circular hollow (d/t), 3 outstand
// with the class 3 limit 15, 4 outstand with 11.5.
inline constexpr int kCtInnen = 0, kCtAussen = 1, kCtRohr = 2, kCtKnickstab = 3, kCtWinkel = 4;

// √(235/fy); 0 when fy < 0.001.
double Calc_Epsilon(double fy);
// α (compressed proportion of the clear width; an outstand's α < 0: its
// compressed zone at the supported edge) and edge stress (compression
// positive, N/mm²) of top flange, bottom flange and web. One message into
// stream when a plate is not fully compressed. 0, or −1 when writing failed.
int Calc_Alpha_Beiwerte(const Querschnittsbeschreibung* d, double N, double My, double Mz, double* a_top,
                        double* a_bottom, double* a_web, double* s_top, double* s_bottom, double* s_web, FILE* stream);
// Class 1..4 of one plate, 0 when it is not in compression; U against the
// required class (0 below 1). Its line when stream is given and level ≥ 1.
int Calc_Ct_Klasse(int kind, int required, double* U, double ct, double fy, double alpha, double sigma_com,
                   double gamma_M0, FILE* stream, int level, const char* name);
// Class of a plate c × t under the normal force N (Table 5.2 in compression,
// 5.5.2(9) for a low stress); 0 when nothing was classified.
int Calc_Ct_Klasse_Druck(int kind, double c, double t, double fy, double N, double gamma_M0, FILE* stream, int level);
// 1 when the stiffener's outstand is class 4, else 0.
int Calc_Ct_Klasse_Steife(double c, double t, double fy, double N, double gamma_M0, FILE* stream, int level);
// The section's class 0..4 (−1 for shape 0 or above 17) with the classes of
// top flange, bottom flange and web and the largest c/t utilisation for the
// required class; the block "Querschnittsklasse" into stream.
int Calc_Querschnittsklasse(const Querschnittsbeschreibung* d, double N, double My, double Mz, double gamma_M0,
                            int* top, int* bottom, int* web, int required, double* U, FILE* stream, int level,
                            const char* group);
// The c/t utilisation for a method (0 elastic: class 3, > 0 plastic: class 2).
double Get_Ct_Ausnutzung(const Querschnittsbeschreibung* d, int method, double N, double My, double Mz,
                         double gamma_M0, FILE* stream, int level);
// 1 when the section's (web plate's) class exceeds the method's; one line.
int Write_Plattenbeulen_Profil(const Querschnittsbeschreibung* d, int method, double N, double My, double Mz,
                               double gamma_M0, FILE* stream, int level);
int Write_Plattenbeulen_Stegblech(const Querschnittsbeschreibung* d, int method, double N, double My, double Mz,
                                  double gamma_M0, FILE* stream, int level);
// 1 when hw/tw exceeds 72·ε/η; one line.
int Write_Schubbeulen(double hw, double tw, double fy, FILE* stream, int level);
