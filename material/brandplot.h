// Fire plots of the output list: the temperature field of a section as a
// colour contour picture with its bars, the temperatures along one grid row,
// a hot stress-strain law, and the outline of a general section with its
// point table. Units: cm, °C; the section walk gives metres.
//
//   Bewehrungspunkt, Clear_/Copy_Bewehrungspunkte   bars of the picture
//   Init_Temperatur_Palette, Set_Palettenfarbe,
//   Temperatur_Palette_Farbe, Temperatur_Klassenfarbe   colours
//   Write_Temperaturprofil_Grafik(_mit/_ohne_Bewehrung)  the field picture
//   Write_Temperaturverlauf_Plot                     temperatures of a row
//   Write_Spannungsdehnungslinie_Plot                a stress-strain law
//   Write_Querschnitt_Grafik                         outline and point table
#pragma once

#include <cstdio>

#include "itools/oliplot_colour.h"
#include "material/brandprofil.h"
#include "material/tprofil.h"

// A bar shown in the temperature picture; the engines number bars from 101.
struct Bewehrungspunkt {
  int nummer = 0;
  double y = 0, z = 0;  // cm in the grid's frame
  double temperatur = 0;
};

// The section as the plots walk it: the bar walk of the fire set-up, and
// for the outline graphic the points, circles and bar diameters of its
// groups; for the stress-strain plot the evaluation of a law. Any pointer
// may be null; what it would give is then left out.
inline constexpr int kBrandGruppeFlaeche = 1;  // outline corners (border points)
inline constexpr int kBrandGruppeStaebe = 2;   // bars
inline constexpr int kBrandGruppeLinie = 3;    // line group
inline constexpr int kBrandGruppeKante = 4;    // edge group
inline constexpr int kBrandGruppeKreis = 5;    // circle or ring
struct Brand_Schnittquelle {
  Brand_Stabquelle gruppen;  // group count, kind, points of a group, bar coordinates
  // Point i of a group: its number and coordinates (m).
  void (*punkt)(const void* querschnitt, int gruppe, int i, int* nummer, double* y, double* z);
  // Bar i of a group of bars: its number and diameter (cm).
  void (*stab_daten)(const void* querschnitt, int gruppe, int i, int* nummer, double* d);
  // Circle group: centre (m), outer and inner radius (m).
  void (*kreis)(const void* querschnitt, int gruppe, double* y, double* z, double* r_aussen,
                double* r_innen);
  // Stress of a law at a strain (per mille), and the law's strain range
  // around its offset.
  double (*spannung)(const void* gesetz, double eps);
  void (*gesetz_bereich)(const void* gesetz, double* eps_unten, double* eps_oben,
                         double* offset);
};

void Clear_Bewehrungspunkte(int n, Bewehrungspunkt* staebe);
// 1 when copied (also for n < 1 with both present), 0 when the source is
// missing or n is 0, or the destination is missing.
int Copy_Bewehrungspunkte(Bewehrungspunkt* ziel, const Bewehrungspunkt* quelle, int n);

// The 30 colours of the fire pictures.
void Init_Temperatur_Palette();
// 0..29 sets the plot colour to the entry unless a component is negative;
// other indices do nothing.
void Set_Palettenfarbe(int index);
// The entry (all -1 outside 0..29).
Oli_Rgb Temperatur_Palette_Farbe(int index);
// Colour of temperature class 0..9, blue to red (clamped).
Oli_Rgb Temperatur_Klassenfarbe(int klasse);
// The class of a cell centre: °C, or the thermal strain in per mille.
int Temperatur_Klasse(double wert, int dehnungen);

// The picture of a field (cm) turned by -drehung degrees; massstab > 0 is a
// fixed scale 1:massstab, else the largest that fits breite × hoehe (cm).
// dehnungen: fill by the thermal strain of siliceous concrete instead of
// the temperature. 1 written; 0 without points, with a zero extent, or when
// the picture would be larger than 1:1.
int Write_Temperaturprofil_Grafik(FILE* f, double massstab, double breite, double hoehe, int n,
                                  const Temperaturpunkt* punkte, int drehung, int dehnungen,
                                  int n_staebe, const Bewehrungspunkt* staebe);
int Write_Temperaturprofil_Grafik_mit_Bewehrung(FILE* f, double massstab, double breite,
                                                double hoehe, int n,
                                                const Temperaturpunkt* punkte, int drehung,
                                                int n_staebe, const Bewehrungspunkt* staebe);
int Write_Temperaturprofil_Grafik_ohne_Bewehrung(FILE* f, double massstab, double breite,
                                                 double hoehe, int n,
                                                 const Temperaturpunkt* punkte, int drehung);

// Temperatures of the grid row at z; 1 written, 0 without nodes there.
int Write_Temperaturverlauf_Plot(FILE* f, double breite, int n, const Temperaturpunkt* punkte,
                                 double z);

// The law between the strains (per mille, limited to the law's range);
// stresses of the law in kN/m², plotted in MN/m². 1 written, 0 without a
// law evaluation or an empty range.
int Write_Spannungsdehnungslinie_Plot(FILE* f, double breite, double hoehe,
                                      const Brand_Schnittquelle* quelle, const void* gesetz,
                                      const char* name, double eps_von, double eps_bis);

// Outline of the section (cm) of breite cm and its point table; 1 written,
// 0 without a section or points.
int Write_Querschnitt_Grafik(FILE* f, const void* querschnitt, const Brand_Schnittquelle* quelle,
                             double breite);

// Palette back to its start (tests).
void Reset_Brandplot_State();
