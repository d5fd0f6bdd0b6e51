// Timber verifications: the kmod of an action and of a load collective,
// the grouping of an extreme rule's entries by kmod, the output-list tables
// of the timber extreme rules (types 121, 221, 122, 123, 222) and the run
// records that carry γM, kmod and the modified factors of the deflection
// checks (types 121, 122, 123, 125, 221, 222, 224, 225) in "#NACHWEISE".
//
//   Get_Holz_Kmod, Get_EC5_Kmod, Lkom_Holz_Kmod, Lkom_EC5_Kmod   kmod
//   Kmod_Gruppen                                   grouping by kmod
//   Write_Kmod_Gruppen_OLI, Write_EC5_Kmod_Gruppen_OLI,
//   Write_Extr_122_OLI, Write_Extr_123_OLI, Write_Extr_222_OLI   output list
//   Write_Extr_121_Run ... Write_Lkom_224_Run      run records
//   Get_Holz_Einstellungen                         the settings' addresses
#pragma once

#include <cstdio>
#include <vector>

#include "nachweise/nwmodel.h"
#include "nachweise/nwtab.h"

// k_mod[index] of the settings for 0..4, else 0.
double Get_Holz_Kmod(int index);
// kmod of EN 1995 by the action's load-duration class and the service class;
// the mean of short and very short for marked snow when the annex says so.
double Get_EC5_Kmod(const Xnchw_Tab_Einwirkung* action);
// The largest kmod among the actions of the entries' load cases; 0 for none.
double Lkom_Holz_Kmod(int count, const Xnchw_Lkom_Eintrag* entries);
double Lkom_EC5_Kmod(int count, const Xnchw_Lkom_Eintrag* entries);

// The entries of a rule grouped by ascending kmod (at most six groups);
// group g holds every entry of group g or lower.
struct Kmod_Gruppen {
  std::vector<double> wert;   // per entry
  std::vector<int> gruppe;    // per entry, 0 none
  std::vector<double> kmod;   // per group
  int Count_In(int g) const;  // entries of group g (those of lower groups too)
};
// false when the working arrays cannot be had (no group is formed).
bool Build_Kmod_Gruppen(const Xnchw_Extremierung* rule, bool ec5, Kmod_Gruppen* out);
// For tests: the next groupings find no memory while set.
void Set_Kmod_Gruppen_Ohne_Speicher(int on);

int Write_Kmod_Gruppen_OLI(FILE* file, const Xnchw_Extremierung* rule);
int Write_EC5_Kmod_Gruppen_OLI(FILE* file, const Xnchw_Extremierung* rule);
int Write_Extr_122_OLI(FILE* file, const Xnchw_Extremierung* rule, int nachweis);
int Write_Extr_123_OLI(FILE* file, const Xnchw_Extremierung* rule, int nachweis);
int Write_Extr_222_OLI(FILE* file, const Xnchw_Extremierung* rule, int nachweis, const int* optionen);

// Run records; 1, or 0 when a record cannot be written whole (no memory
// for the kmod groups of types 121 and 221).
int Write_Extr_121_Run(FILE* file, const Xnchw_Nachweis* v, const Xnchw_Extremierung* e, int flags);
int Write_Extr_122_Run(FILE* file, const Xnchw_Nachweis* v, const Xnchw_Extremierung* e, int flags);
int Write_Extr_123_Run(FILE* file, const Xnchw_Nachweis* v, const Xnchw_Extremierung* e, int flags);
int Write_Extr_221_Run(FILE* file, const Xnchw_Nachweis* v, const Xnchw_Extremierung* e, int flags);
int Write_Extr_222_Run(FILE* file, const Xnchw_Nachweis* v, const Xnchw_Extremierung* e, int flags);
int Write_Extr_224_Run(FILE* file, const Xnchw_Nachweis* v, const Xnchw_Extremierung* e, int flags);
int Write_Lkom_121_Run(FILE* file, const Xnchw_Nachweis* v, const Xnchw_Lastkollektiv* lk, int flags);
int Write_Lkom_221_Run(FILE* file, const Xnchw_Nachweis* v, const Xnchw_Lastkollektiv* lk, int flags);
int Write_Lkom_224_Run(FILE* file, const Xnchw_Nachweis* v, const Xnchw_Lastkollektiv* lk, int flags);

// The addresses of the timber settings in the order of the settings sheet.
void Get_Holz_Einstellungen(int** nutzungsklasse, int** modus_1, int** modus_2, int** grenzwerte_norm,
                            double** gamma_m, double** gamma_m_2, double** gamma_m_ag, double** k_mod, double** k_def,
                            double** g1, double** g2, double** g3, double** g4, double** g5, double** g6);
