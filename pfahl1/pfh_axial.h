// The axial checks of the pile: the axial bearing capacity of every design
// row in the ultimate limit state (design action at the head with the
// pile's weight against the design resistance at the end of the
// resistance-settlement line) and the head settlement or heave of every
// characteristic row in the serviceability limit state. Three safety
// concepts by the DIN 1054 edition: 0 global factors (1976), 1 GZ 1B / GZ 2
// (2005), 2 GEO-2 / SLS (2010). The checks work on copies of the records
// and write their tables also to "<id>_screen_tab.oli", read back as the
// result windows' screen tables.
//
//   Calc_Axialer_Nachweis, Pfh_Axial_Tabelle_ULS/_SLS
#pragma once

#include <cstdio>

#include "geotech/boden.h"
#include "pfahl1/pfahl.h"

struct OLITable;

// mode 1: the ultimate check into file, the serviceability check silent;
// mode 2 the reverse; any other mode both silent, and no process-wide value
// changes. The check that reports also writes its utilisation into the
// run's governing results (Pfh_Ausnutzung: axial in mode 1, kopfsetzung in
// mode 2). util_uls, util_sls (optional) receive both utilisations (99.9
// when a check cannot be made). Returns the torsion check (mode 1) or the
// head-rotation check (mode 2) when the pile carries torsion, else 0.
int Calc_Axialer_Nachweis(FILE* file, int level, int mode, const PfhParam* param, const PfahlDaten* pile,
                          const BodenProfil* soil, const Kopflast_Record* design,
                          const Kopflast_Record* characteristic, double* util_uls, double* util_sls);
// The screen tables (null before a check with a file).
const OLITable* Pfh_Axial_Tabelle_ULS();
const OLITable* Pfh_Axial_Tabelle_SLS();
