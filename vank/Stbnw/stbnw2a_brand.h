// The temperature field of a verification section under the standard fire
// and the hot section built from it: the profile request from the fire
// options of the design-options page, a copy of the computed grid, the hot
// stress-strain laws of concrete and reinforcing steel at a temperature or
// at a bar of the grid, the hot general section (circle, ring, rectangle)
// of the nonlinear fire verification, the profile in an output list, and
// the profile store beside the input document ("_HOT.EIN").
//
//   Calc_Temperaturprofil_Nachweis, Temperaturprofil_Nachweis
//   Nw_Temperaturgitter, Free_Nw_Temperaturgitter   the kept grid copy
//   Build_Heiss_Betonlinie, Build_Heiss_Stahllinie, Build_Heiss_Querschnitt
//   Heiss_Linien_Teilen                 split line groups into ten bars
//   Print_Temperaturprofil, Print_Temperaturprofil_Entry
//   Read_HOT_Datei, Write_HOT_Datei, Remove_HOT_Datei, Read_HOT_Zahl
#pragma once

#include <cstdio>

struct Stb_Nachweis;
struct Stbemop;
struct Temperaturpunkt;
struct Querschnitt;
struct Spannungsdehnungslinie;
struct VerificationOutline;
struct VerificationReinforcement;

// The grid of the last profile computation (count 0 and null before any),
// its rotation and the number of the verification it was computed for.
struct Nw_Temperaturgitter_Kopie {
  int count = 0;
  Temperaturpunkt* points = nullptr;  // owned
  int rotation = 0;
  int number = 0;
};
const Nw_Temperaturgitter_Kopie& Nw_Temperaturgitter();
// Drops the kept grid (a new run must not print an earlier run's profile).
void Free_Nw_Temperaturgitter();

// The fire values of the verification's page for a section of the kind
// (kNwRechteck, kNwKreis, kNwKreisring) with its two dimensions (m: inner
// and outer radius, or the two sides). Outputs (each may be null): the grid
// count and a pointer to the kept copy, the profile's rotation, its
// temperature and the four face reductions (m; faces 0x8, 0x2, 0x4, 0x1).
// 1 with a profile or the given temperature, 0 when none can be had, -2
// when the verification's options exclude the hot method (option word 0
// is 2, or option word 1 is 4 or 5).
int Calc_Temperaturprofil_Nachweis(const Stb_Nachweis* verification, const Stbemop* options, int kind,
                                   double dimension1, double dimension2, int* count,
                                   const Temperaturpunkt** grid, int* rotation, double* temperature,
                                   double* reductions);
// The same for the calculation run: 1 on success; on 0 the run's window
// gets "Abbruch der Berechnung, Temperaturprofil kann nicht erstellt
// werden"; -2 answers 0 silently.
int Temperaturprofil_Nachweis(const Stb_Nachweis* verification, const Stbemop* options, int kind,
                              double dimension1, double dimension2, int* count, const Temperaturpunkt** grid,
                              int* rotation, double* temperature, double* reductions);

// The hot concrete law at the temperature (with a grid also the field's
// pre-curvature and mean thermal strain, scaled by thermal_factor); *value
// (may be null) receives kc² × the page's modulus. Null for the codes of
// the 61-69 and 91-99 families, invalid codes and without memory.
Spannungsdehnungslinie* Build_Heiss_Betonlinie(const Stb_Nachweis* verification, const Stbemop* options,
                                               double temperature, int count, const Temperaturpunkt* grid,
                                               int rotation, double* value, double thermal_factor);
// The hot reinforcing-steel law of a bar at (y, z) (m from the centre) of a
// section whose field lies in a frame of the two dimensions (m: the sides,
// a round section's outer diameter twice), its temperature from the grid unless
// the page gives it. law_flag is kept for the callers. Null as above and
// for a page law switch outside 0 and 1.
Spannungsdehnungslinie* Build_Heiss_Stahllinie(const Stb_Nachweis* verification, const Stbemop* options,
                                               double dimension1, double dimension2, double y, double z,
                                               int count, const Temperaturpunkt* grid, int rotation,
                                               int law_flag, double thermal_factor);
// The hot section: mode 1 the real bar areas, else unit areas. Null for
// other outlines than rectangle, circle and ring, without a profile or
// when anything cannot be made.
Querschnitt* Build_Heiss_Querschnitt(const Stb_Nachweis* verification, const VerificationOutline* outline,
                                     const VerificationReinforcement* reinforcement, const Stbemop* options,
                                     int mode, double thermal_factor);

// When on (the default), each line of a rectangle's line group becomes ten
// bars with laws of their own.
int& Heiss_Linien_Teilen();

// The profile picture and its horizontal cut into an output list; nothing
// for an empty grid. 1 written, else 0.
int Print_Temperaturprofil(FILE* file, const char* indent, int count, const Temperaturpunkt* grid,
                           int rotation, int colour_mode, const void* palette);
int Print_Temperaturprofil_Entry(FILE* file, const char* indent, int count, const Temperaturpunkt* grid,
                                 int rotation, int colour_mode, const void* palette);

// The profile store beside the input document. Read: 1 when read, 0 when
// no file or a failed read (which deletes the file, so the next run
// computes the profiles again). Write: 1 when written; a failed write and
// an empty store leave no file.
int Read_HOT_Datei();
int Write_HOT_Datei();
void Remove_HOT_Datei();
// The count at the head of the file, 0 without one.
int Read_HOT_Zahl();
