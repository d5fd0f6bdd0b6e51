// Glue of the steel section library to the profile data and the section
// builder: the one-time switch-on of the profile database, the lookup
// record of a profile name, the transfer of a profile's values (cm) into a
// description (mm), and the other way, a description as a cross-section
// descriptor built into the thin-walled model with its point stresses.
//
//   Profil_Verweis
//   Get_Profil_Datenbank_Status, Set_Profil_Verweis_Name, Set_Querschnitt_From_Profil
//   Build_Querschnitt_Descriptor, Calc_Querschnitt_Spannungen
#pragma once

#include "steel/stbeschr.h"
#include "tarvextr/profiles/profildb.h"
#include "tarvextr/profiles/qdescr.h"

struct Profil_Verweis {
  char name[40];                 // blank-padded to 39
  Steel_Profil_Record* values;   // null when not found
};

// Switches the profile database on at the first call; 1 when it is in use.
// A given record gets an empty name and no values.
int Get_Profil_Datenbank_Status(Profil_Verweis* ref);
// Looks the trimmed name up; the record keeps the values (null when not
// found) and, when found, the trimmed name.
void Set_Profil_Verweis_Name(Profil_Verweis* ref, const char* name);
// Dimensions and values of the looked-up profile into the description; an
// unknown profile gives the name "???" and zero dimensions and values.
void Set_Querschnitt_From_Profil(Profil_Verweis* ref, Querschnittsbeschreibung* d);
// The library's descriptor of the description, its model built (mode 2/3:
// a flat bar as a two-value shape); null when it cannot be built.
const Querschnitt_Descriptor* Build_Querschnitt_Descriptor(const Querschnittsbeschreibung* d, int mode);
// Largest and smallest normal stress, largest shear stress (N/mm²) and the
// fourth value of the point stresses for N (N), My, Mz, T, Tw (N·mm), Vy,
// Vz (N), B (N·mm²).
void Calc_Querschnitt_Spannungen(const Querschnittsbeschreibung* d, double N, double My, double Mz, double Vy,
                                 double Vz, double T, double Tw, double B, double* out1, double* out2, double* out3,
                                 double* out4);
