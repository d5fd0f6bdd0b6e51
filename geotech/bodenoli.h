// The soil in the output list: the layer table and the soil protocol.
//
// The input protocol of the pile prints the soil profile as tables with one
// row per layer and one column per shown parameter of the catalogue, each
// followed by the legend of its symbols. A cell that has no value for its
// layer (cohesion of a sand, cone resistance of a clay) prints "---", a
// value the program determines itself prints "auto". The soil protocol is
// the chapter around these tables: shear parameters, fill, resistance and
// modulus parameters, ground water.
//
//   Print_BodenProfil_Tabelle   one layer table with its legend
//   Boden_Protokoll_Daten       the pile settings the soil protocol reads
//   Print_Boden_Protokoll       the chapter "Bezeichnung und Kennwerte der
//                               Bodenschichten"
#pragma once

#include <cstdio>

#include "geotech/boden.h"

// Writes the layers of profile as one table (columns: the profile's switches,
// narrowed by page_switches when given: column i needs the profile's switch
// and a page switch above 0) and the legend. Nothing for a profile without
// layers. Returns 0.
int Print_BodenProfil_Tabelle(FILE* file, const BodenProfil* profile, const int* page_switches);

// The settings of the pile's calculation parameters and pile record that
// decide what the soil protocol prints.
struct Boden_Protokoll_Daten {
  int Kohaesion_Beruecksichtigen = 0;  // cohesion acts in the earth resistance
  int EModul_Konstant = 0;             // moduli constant within each layer
  int Use_Axial_Widerstand = 0;        // external stability or negative skin friction
  int Horizontal_Bettung = 1;          // loaded also transversely
  int Negative_Mantelreibung = 0;
  int Widerstand_Quelle = 0;  // 0 empirical values, 1 given per layer, other a given line
  int Aus_Probebelastungen = 0;
  int Spitzenwiderstand_Setzungen = 1;  // 0 s/D 0.035/0.10, 1 s/D 0.02/0.03/0.10, 2 s1/s2/s3
  double Fuss_Z = 11.0;        // z of the pile foot
  double Pfahl_Laenge = 11.0;  // distance head - foot
};

// Writes the soil chapter of the input protocol at heading level n for the
// profile. Changes the catalogue's subscripts and labels of the base
// resistances 13 to 15 when the resistances are given per layer.
void Print_Boden_Protokoll(FILE* file, int n, const BodenProfil* profile, const Boden_Protokoll_Daten* daten);
