// The two built-in series of I-shaped engineered-wood members with LVL
// flanges and a hardboard web: "Steico Wall" (material kind -12, 8 profiles)
// and "Steico Joist" (kind -13, 18 profiles). They are built in code on
// first use and live until the process ends. Lengths in mm.
//
//   Traegerserie, Traegerprofil     series header and profile record
//   Init_Serie_Wall/_Joist, Ensure_Serie_Wall/_Joist   build (once)
//   Serie_Wall, Serie_Joist         the series, built on demand (a = 1000)
//   Get_Serie_Wall_Liste, Get_Serie_Joist_Liste   designation lists
//   Get_Serie_Auflagerwerte, Get_Serie_Gurtflaeche, Get_Serie_Eigengewicht,
//   Find_Serie_Profil               values of one profile
//   Get_Serie_Profil, Get_Serie_Stegdicke   the profile of a material kind
#pragma once

#include "Wendrat/vmkatalog.h"  // Holz_Listenzeile

struct Traegerprofil {
  char name[256];
  int index;
  double b, h;
  double p1, p2, p3, p4;
  double h_f, h_w;
  double p5, p6, p7, p8, p9;
};

struct Traegerserie {
  const char* name;
  int anzahl;
  int a;  // unit factor of the moduli
  double gurt_1, gurt_2, gurt_3;
  double gurt_e_1, gurt_e_2;
  double rho_gurt;
  double t_w;
  double steg_1, steg_2, steg_3, steg_4;
  double steg_e_1, steg_e_2;
  double rho_steg;
  double letzter_wert;
  Traegerprofil* profile;
};

// Builds the series with unit factor a (every build replaces the last one).
void Init_Serie_Wall(int a);
void Init_Serie_Joist(int a);
// Builds the series only when it is not built yet.
void Ensure_Serie_Wall(int a);
void Ensure_Serie_Joist(int a);

// The series, built with a = 1000 when not built yet.
const Traegerserie* Serie_Wall();
const Traegerserie* Serie_Joist();

// The designation list (built once, every row given the display value),
// width 13 and the profile count.
const Holz_Listenzeile* Get_Serie_Wall_Liste(int* width, int* count, int display);
const Holz_Listenzeile* Get_Serie_Joist_Liste(int* width, int* count, int display);

// Support areas A_1 = (max(L1, 30) + 30 + b)·2h_f + 3t_w·h_w, A_2 the same
// with L2, A_3 = (60 + b)·2h_f + 3t_w·h_w. Nothing is written for a missing
// series or a profile index outside it.
void Get_Serie_Auflagerwerte(const Traegerserie* serie, int profil, double l1, double l2,
                             double* a1, double* a2, double* a3);
// 2·b·h_f; 0 outside the series.
double Get_Serie_Gurtflaeche(const Traegerserie* serie, int profil);
// 2·ρ_f·b·h_f + t_w·ρ_w·h_w; 0 outside the series.
double Get_Serie_Eigengewicht(const Traegerserie* serie, int profil);
// The first profile within 1 mm of height and width, else the first within
// 1 mm of height, else -1.
int Find_Serie_Profil(const Traegerserie* serie, double hoehe, double breite);

// The profile of kind -12 or -13 (grade = profile index); NULL for other
// kinds and indices outside the series.
const Traegerprofil* Get_Serie_Profil(int kind, int grade);
// Web thickness of the series of kind -12 or -13; 0 for other kinds.
double Get_Serie_Stegdicke(int kind);
