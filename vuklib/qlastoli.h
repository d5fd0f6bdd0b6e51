// The loads of a column exchange record in the output list: the paragraph
// on the column's self weight and the table "Tabelle der Lastbilder", one
// row per non-zero load component of every load case of the active actions.
//
//   Print_QLast_Eigengewicht, Print_QLast_Lastbilder
#pragma once

#include <cstdio>

#include "vuklib/qlast.h"

// Heading "Eigengewicht der Stütze" and its sentence; nothing when the self
// weight is off.
void Print_QLast_Eigengewicht(FILE* file, int level, const QLast* q, int load_case);
// The load-pattern table; biaxial 0 shows only the loads of the plane (My,
// N, Qz and the line loads other than in y, without direction letters).
void Print_QLast_Lastbilder(FILE* file, int level, const QLast* q, int biaxial, double length);
