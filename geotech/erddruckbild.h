// Earth-pressure diagrams in the output list: the pile's earth resistance
// along the shaft and its bedding diagrams are drawn as one picture of
// diagrams side by side, each with a distribution to the left and one to the
// right of its vertical axis, a depth scale with the soil layers' levels and
// the ground water, and a footnote where the minimum earth pressure governs.
//
//   Erddruck_Ausgabe, Erddruck_Bild_Optionen     a diagram and the picture
//   Init_Erddruck_Bild_Optionen, Init_Erddruck_Ausgabe, Copy_Erddruck_Ausgabe,
//   Free_Erddruck_Ausgabe                         records
//   Print_Erddruck_Legende                        legend of a set of diagrams
//   Draw_Erddruck_Bild, Calc_Erddruck_Bild_Layout, Draw_Erddruck_Bild_Zeilen
//                                                 the picture (one or more rows)
//   Get_Erddruck_Bild_Massstab, Get_Erddruck_Bild_Breite   the last picture
//   Draw_Erddruck_Verlauf, Draw_Erddruck_Pfeil    one distribution, arrow symbol
//   Erddruck_Bild_State, Reset_Erddruck_Bild_State         module state
#pragma once

#include <cstdio>

#include "geotech/erddruck.h"

// One diagram: distribution 1 left of the axis, distribution 2 right of it.
// The segment arrays belong to the record (malloc'd; freed by
// Free_Erddruck_Ausgabe).
struct Erddruck_Ausgabe {
  int Aktiv;
  int Art;  // 2 ev, 4 ew, 6 ec, 7 eh - ec, others eh
  int Mit_Zweitem_Verlauf;
  int Schraffur_1;
  int Schraffur_2;
  int Vorzeichen_Symbole;
  int Farbe_Positiv;
  int Farbe_Negativ;
  int Farbe_Positiv_2;
  int Farbe_Negativ_2;
  double Kein_Wert;
  char Symbol_1[21];
  char Index_1[23];
  int Anzahl_1;
  Erddruck_Ordinate* Verlauf_1;
  double Massstab_1;
  int Stellen_1;
  char Text_1[101];
  char Symbol_2[21];
  char Index_2[22];
  int Anzahl_2;
  Erddruck_Ordinate* Verlauf_2;
  double Massstab_2;
  int Stellen_2;
  char Text_2[108];
};

// Layout of a picture (lengths in cm on paper unless noted).
struct Erddruck_Bild_Optionen {
  int Kompakt;
  double Erster_Abstand;
  double Abstand;
  int Gleicher_Umfang;
  double Hoehe;
  double Breite;
  double Mindestbreite_2;
  double Tiefenmassstab;  // cm per depth unit; < 0 fitted to Hoehe
  double Massstab;        // cm per ordinate unit; < 0 fitted to Breite
  double Rand_Oben;
  double Rand_Links;
  double Rand_Rechts;
  double Rand_Unten;
  double Luecke;
  double Streifen;
  double Texthoehe;
  int Ohne_Verkleinerung;
  double Bezugshoehe;
  double z_Oben;
  double z_Unten;
  char Einheit[20];
  int Stellen;
  int Richtung;
};

// What the last picture left behind; Reset_Erddruck_Bild_State for tests.
struct Erddruck_Bild_State {
  int Bruch_Index = -1;
  int Zeilen = 1;
  double Massstab = -1.0;
  double Breite = 0.0;
  int Mindestdruck = 0;
  char Marker[8] = "M";
  FILE* file = nullptr;  // the stream of the picture being drawn
};
Erddruck_Bild_State& Get_Erddruck_Bild_State();
void Reset_Erddruck_Bild_State();

void Init_Erddruck_Bild_Optionen(Erddruck_Bild_Optionen* options);
// Every field to its initial value; k1 and k2 zeroed segments (null for 0).
void Init_Erddruck_Ausgabe(Erddruck_Ausgabe* record, int k1, int k2);
// destination := source with copies of the segment arrays (destination's
// arrays are reallocated).
void Copy_Erddruck_Ausgabe(Erddruck_Ausgabe* destination, const Erddruck_Ausgabe* source);
// Frees both segment arrays; counts 0, pointers null.
void Free_Erddruck_Ausgabe(Erddruck_Ausgabe* record);
// The legend of the active records' symbols 1 (second 0) or 2; a symbol is
// listed once.
void Print_Erddruck_Legende(FILE* file, int second, int count, const Erddruck_Ausgabe* records);

// Draws the diagrams as one picture; problem (the soil system, or null) adds
// the depth scale. 0 drawn, -1 drawn after shrinking margins, gaps, strips
// and text, 1 needs more than one row (nothing drawn). A null file lays out
// only.
int Draw_Erddruck_Bild(FILE* file, Erddruck_Bild_Optionen options, const Erddruck_Problem* problem,
                       int count, const Erddruck_Ausgabe* diagrams);
// The layout of Draw_Erddruck_Bild without drawing; rows and scale may be null.
int Calc_Erddruck_Bild_Layout(Erddruck_Bild_Optionen options, const Erddruck_Problem* problem,
                              int count, const Erddruck_Ausgabe* diagrams, int* rows,
                              double* scale);
// The set in as many rows as needed, one row per page.
int Draw_Erddruck_Bild_Zeilen(FILE* file, Erddruck_Bild_Optionen options,
                              const Erddruck_Problem* problem, int count,
                              const Erddruck_Ausgabe* diagrams);
double Get_Erddruck_Bild_Massstab();
double Get_Erddruck_Bild_Breite();

// One distribution beside the axis x0 inside the open picture; side 0 left,
// 1 right. ht is the text height in depth units, u and v model units per cm.
void Draw_Erddruck_Verlauf(const Erddruck_Ausgabe* diagram, int n, const Erddruck_Ordinate* list,
                           double f, int decimals, int hatch1, int hatch2, int sign_symbols,
                           double no_value, int art, int second_outline, int side, double x0,
                           double extent, double strip, double ht, double u, double v,
                           const Erddruck_Bild_Optionen* options);
// Arrow symbol of a segment without a value, its tip at (x, y).
void Draw_Erddruck_Pfeil(int side, double x, double y, double u, double v);
