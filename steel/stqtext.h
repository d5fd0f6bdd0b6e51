// The report text of a steel section description: a heading with the
// shape or profile name, the dimensions with the fillets or welds in a full
// (one labelled line per group) or compact layout, optionally the section
// values and the material.
//
//   Write_Querschnitt_Text
#pragma once

#include <cstdio>

#include "steel/stbeschr.h"

// full: labelled lines; values: the section values (the description is
// checked first); options bit 0: the material text. Nothing for null.
void Write_Querschnitt_Text(Querschnittsbeschreibung* d, FILE* stream, int full, int values, int options);
