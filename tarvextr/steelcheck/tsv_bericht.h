// The report of the partial internal forces method: the result record of
// Calc_TSV as output-list lines (moments printed in kNm).
//
//   Print_TSV_Ergebnis
#pragma once

#include <cstdio>

#include "tarvextr/steelcheck/tsv.h"

// Writes the result into the open output-list file, every line after the
// prefix (null: none). The third argument is not read. 0 without file or
// result, else 1. Nothing but the closing utilisation line is written for a
// result the method did not run on.
int Print_TSV_Ergebnis(FILE* file, int unused, const char* prefix, const TSV_Ergebnis* result);
