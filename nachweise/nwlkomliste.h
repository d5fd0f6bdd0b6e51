// The load collectives of a verification side by side: the read-only
// overview sheet (collectives against load cases and imperfections) and
// the output-list tables the verification report writes.
//
//   Show_Lkom_Uebersicht          the overview of the current collective's verification
//   Write_Lkom_Tabelle_OLI        a verification's collectives as one table
//   Write_Lkom_Zeilenweise_OLI    a row per collective (unused by the program)
//   Lkom_Bemessungssituation      "SV", "A " or "E "
#pragma once

#include <cstdio>

#include "nachweise/nwmodel.h"

void Show_Lkom_Uebersicht();
// A matrix (few columns) or a list; the rule, when given, only changes the
// heading. 1 when written, 0 without file or collectives.
int Write_Lkom_Tabelle_OLI(const Xnchw_Nachweis* v, const Xnchw_Generierungsvorschrift* rule, FILE* file);
// The collectives of the current collective's verification; their count.
int Write_Lkom_Zeilenweise_OLI(FILE* file);
// "A " with an accidental load case, else "E " with an earthquake one, else "SV".
const char* Lkom_Bemessungssituation(const Xnchw_Lastkollektiv* lk);
