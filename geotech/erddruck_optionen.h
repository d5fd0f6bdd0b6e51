// Options of a retaining wall's earth pressure: how the compaction earth
// pressure is determined and which redistribution figure is used, each with
// its nested structure of a typed data file ("ERDDR_VERDICHTUNG",
// "ERDDR_UMLAGERUNG", structure version 1).
//
//   Verdichtung_Optionen, Umlagerung_Optionen        the records
//   Init_/Copy_/Free_/Write_/Read_Verdichtung_Optionen
//   Init_/Copy_/Free_/Write_/Read_Umlagerung_Optionen
//   Get_Verdichtung_Werte                            the values a calculation uses
#pragma once

struct Verdichtung_Optionen {
  int Art;                     // 0 by compaction class, 2 given values, other fixed values
  double Verdichtungsklasse;
  int Beiwert_Verfahren;       // 0 Coulomb, other curved slip surfaces
  double e_Verdichtung_aktiv;  // with Art 2
  double Tiefe_Verdichtung;    // with Art 2
  double e_Verdichtung_Ruhe;   // with Art 2
};

struct Umlagerung_Optionen {
  int Art;        // redistribution figure
  double Faktor;  // share of the passive pressure redistributed with Art 0
};

// Defaults (Art 0, class 1, curved, 25 kN/m², 2 m, 40 kN/m²); returns record.
Verdichtung_Optionen* Init_Verdichtung_Optionen(Verdichtung_Optionen* record);
void Copy_Verdichtung_Optionen(Verdichtung_Optionen* destination, const Verdichtung_Optionen* source);
int Free_Verdichtung_Optionen(Verdichtung_Optionen* record);
// Into / from the typed data file the caller has opened: 0, 1 on failure.
int Write_Verdichtung_Optionen(const Verdichtung_Optionen* record);
int Read_Verdichtung_Optionen(Verdichtung_Optionen* record);

// Defaults (Art 0, factor 0.5); returns record.
Umlagerung_Optionen* Init_Umlagerung_Optionen(Umlagerung_Optionen* record);
void Copy_Umlagerung_Optionen(Umlagerung_Optionen* destination, const Umlagerung_Optionen* source);
int Free_Umlagerung_Optionen(Umlagerung_Optionen* record);
int Write_Umlagerung_Optionen(const Umlagerung_Optionen* record);
int Read_Umlagerung_Optionen(Umlagerung_Optionen* record);

// The compaction pressure combined with the active share, its depth and
// the pressure combined with the at-rest share for the share lambda of the
// active pressure; -1 switches a part off (the at-rest part at λ 1, the
// active part and the depth at λ <= 0.25).
void Get_Verdichtung_Werte(double lambda, const Verdichtung_Optionen* options, double* e_aktiv,
                           double* tiefe, double* e_ruhe);
