// Reports of the DIN 1054:2010 and DIN 1054:2021 partial factors in the
// output list.
//
// The pile's result list states which partial factors the calculation used:
// one report for the action side (Table A 2.1), one for the resistance side
// (Tables A 2.2 and A 2.3). A report is a heading and one line citing the
// standard when every factor of the sections in use is standard; otherwise
// it says that the bold values differ and prints a table of the sections in
// use, with the differing values in bold. The 2021 reports cite the 2021
// edition and compare with its values; nothing in the pile calls them.
//
//   Print_Einwirkung_DIN1054_2010, Print_Einwirkung_DIN1054_2021
//   Print_Widerstand_DIN1054_2010, Print_Widerstand_DIN1054_2021
#pragma once

#include <cstdio>

#include "geotech/din1054.h"

// The action side at heading level (a negative level: no heading, and the
// line names the side itself).
void Print_Einwirkung_DIN1054_2010(FILE* file, int level, const Teilsicherheiten_DIN1054_2010* record);
void Print_Einwirkung_DIN1054_2021(FILE* file, int level, const Teilsicherheiten_DIN1054_2010* record);
// The resistance side.
void Print_Widerstand_DIN1054_2010(FILE* file, int level, const Teilsicherheiten_DIN1054_2010* record);
void Print_Widerstand_DIN1054_2021(FILE* file, int level, const Teilsicherheiten_DIN1054_2010* record);
