// The two sheets that fill a table by program from a selection: the
// user-defined extreme rule ("Generierung benutzerdefinierter
// Extremierungsvorschriften") and the load collective ("Programmgestütze
// Erzeugung von Lastkollektiv-Tabellen", nwlkomtab.h declares it).
//
//   Edit_Benutzer_Extremierung
#pragma once

#include "nachweise/nwmodel.h"

// Runs the sheet; the rule takes the settings and a new table only when the
// sheet ends with "erzeugen". 0.
int Edit_Benutzer_Extremierung(Xnchw_Nachweis* v, Xnchw_Extremierung* e);
