// The head-rotation and torsion checks of the pile on the rotation-torque
// line of the last axial computation: the torsion moment a compatible head
// rotation mobilises, and the torsion resistance divided by the safety
// factor of the design situation, each against the torsion moments of the
// design head loads. Each writes its report into the output list and its
// table into the side file "<component>_screen_tab.oli", read back as the
// table the result window shows; the utilisation goes to the run's
// governing results (Pfh_Ausnutzung: kopfverdrehung, torsion), which the
// calculation window's summary shows.
//
//   Nachweis_Pfahlkopfdrehung, Nachweis_Torsion
//   Pfh_Kopfdrehung_Tabelle, Pfh_Torsion_Tabelle
#pragma once

#include <cstdio>

struct Kopflast_Zeile;
struct OLITable;
struct PfhParam;

// edition: 0 DIN 1054:1976, 1 2005, 2 2010; phi_zul in degrees. Returns 0.
int Nachweis_Pfahlkopfdrehung(FILE* file, int level, int edition, double phi_zul, int n,
                              const Kopflast_Zeile* rows);
int Nachweis_Torsion(FILE* file, int level, const PfhParam* param, int n, const Kopflast_Zeile* rows);

// The tables read back from the side file (null before a check with a file).
const OLITable* Pfh_Kopfdrehung_Tabelle();
const OLITable* Pfh_Torsion_Tabelle();
