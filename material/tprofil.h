// Temperature profiles of the fire design: a Temperaturprofil is at once the
// request (section and fire parameters that select a field), the stored
// temperature grid of the section after the fire duration, and the result
// of its evaluation. Computed grids are kept in a process-wide store of at
// most 100 profiles, so that one run (or a reopened component, through the
// "#TEMP_%d" blocks of the component file "_HOT.EIN") computes each field
// once. Units: cm, °C, minutes.
//
//   Temperaturpunkt, Temperaturgitter, Temperaturprofil   the records
//   Find_Temperaturprofil, Store_Temperaturprofil,
//   Find_or_Store_Temperaturprofil, Get_Temperaturgitter_Art   the store
//   Clear_Temperaturprofil_Speicher, Ask_Clear_Temperaturprofil_Speicher,
//   Temperaturprofil_Anzahl
//   Clear_Temperaturprofil, Free_Temperaturprofil_Daten,
//   Clear_Temperaturgitter, Copy_Temperaturgitter
//   Write_/Read_Temperaturprofil_Bloecke, Write_/Read_Temperaturprofil,
//   Write_/Read_Temperaturgitter                         the blocks
#pragma once

#include <cstdio>

inline constexpr int kTemperaturprofilMax = 100;
// Largest point count a block may announce.
inline constexpr int kTemperaturpunkteMax = 1000000;

// One node of the grid.
struct Temperaturpunkt {
  int nummer = 0;      // 1-based
  int rand = 0;        // boundary flags of the field computation
  int status = 0;      // 0 outside, 1 inside, 2 inside and marked
  double y = 0, z = 0;  // cm from the grid origin
  double temperatur = 0;
  int nachbar[4] = {-1, -1, -1, -1};  // -y, +y, +z, -z; -1 none
};

struct Temperaturgitter {
  int art = 0;  // 1 computed here; a request with a negative kind takes any
  int anzahl = 0;
  Temperaturpunkt* punkte = nullptr;  // owned
  double dy = 0, dz = 0;
  double letzter_zeitschritt = 0;  // minutes
  int drehung = 0;                 // 0, 90, 180, 270
};

struct Temperaturprofil {
  int form = 0;        // 0 rectangle, 1 circle or ring, 2 flanged section
  int seiten = 0;      // exposed sides: 1 left, 2 right, 4 top, 8 bottom
  int branddauer = 0;  // minutes
  int zonen = 0;
  int stuetze = 0;  // damaged-zone formula of columns
  int zuschlag = 0;  // 0 siliceous, 1 calcareous, 2 lightweight
  int option = 0;    // the caller's
  int lambda_oben = 0;  // upper conductivity limit
  int ausgabe = 0;      // 0 EN 1992-1-2, 1 ENV, 2 simplified curve
  int feinheit = 0;     // mesh fineness
  int methode = 0;      // 0 zone, 1 isotherm, 2 and 3 modified zone methods
  int methode_option = 0;
  double breite = 0, hoehe = 0;  // circle: inner and outer radius
  double flansch_breite = 0, flansch_dicke = 0;
  double dichte = 0;
  double alpha_c = 0;  // convection, W/m²K
  double emissivitaet = 0;
  double feuchte = 0;  // % by weight
  double krit_temperatur = 0;
  int nad_option = 0;
  int nad_lambda_modus = 0;
  int festigkeitsklasse = 0;
  double lambda_faktor = 0;
  double schadensfaktor = 0;
  Temperaturgitter gitter;
  // Results of the evaluation.
  double az = 0;
  double kc_mittel = 0;
  double theta_ersatz = 0;
  double* zonen_temperaturen = nullptr;  // owned, one per zone
  double* zonen_faktoren = nullptr;      // owned
  double w = 0;
  double z_mitte = 0;
  double theta_mitte = 0;
  double kc_mitte = 0;
  double theta_bezug = 0;
  double kc_bezug = 0;
};

// 1 when a stored profile matches the request (its grid then copied into
// the request), else 0 (also when the request's points cannot be sized).
int Find_Temperaturprofil(Temperaturprofil* request);
// The grid kind of all stored profiles; -1 when empty or mixed.
int Get_Temperaturgitter_Art();
// Stores a copy (1); 0 for a profile without points. A full store replaces
// its oldest profile.
int Store_Temperaturprofil(const Temperaturprofil* profile);
// 0 when found and copied into the profile; 1 when stored, nothing to
// store or the copy could not be sized.
int Find_or_Store_Temperaturprofil(Temperaturprofil* profile);
int Temperaturprofil_Anzahl();
void Clear_Temperaturprofil_Speicher();
// Asks whether the stored profiles shall be dropped (default no).
void Ask_Clear_Temperaturprofil_Speicher();

// Zeroes everything and frees the owned arrays.
void Clear_Temperaturprofil(Temperaturprofil* profile);
// Frees grid and results, keeps the key fields.
void Free_Temperaturprofil_Daten(Temperaturprofil* profile);
void Clear_Temperaturgitter(Temperaturgitter* grid);
// Copies into the destination's existing array (large enough); 1, or 0
// when either is missing.
int Copy_Temperaturgitter(Temperaturgitter* destination, const Temperaturgitter* source);

// The block chain of the store. 1 success, 0 failure (the writer: any line
// failed, or an empty store); without a file 1.
int Write_Temperaturprofil_Bloecke(FILE* f);
int Read_Temperaturprofil_Bloecke(FILE* f);
// One profile or grid; 0 also for a null record, 1 without a file.
int Write_Temperaturprofil(FILE* f, const Temperaturprofil* profile);
int Read_Temperaturprofil(FILE* f, Temperaturprofil* profile);
int Write_Temperaturgitter(FILE* f, const Temperaturgitter* grid);
int Read_Temperaturgitter(FILE* f, Temperaturgitter* grid);
