// The load-combination factor table of the output list.
//
// A design lists its load combinations as a table with one row per
// combination: its number, optionally its name and design situation, and a
// compact factorisation such as "1.35·(Lf1+Lf2)+1.50·Lf3" that names the
// load cases with their partial and combination factors (the point is a
// raised "." of the output list). Load cases with equal factors are grouped
// in parentheses; a factor of 1.0 is not written, a load case with a factor
// of 0 is left out. The labels are kept after printing and can be read back.
//
//   Oli_Init_Combinations         start values and factor arrays
//   Oli_Free_Combinations         frees them
//   Oli_Print_Combination_Table   builds the labels and writes the table
//   Oli_Combination_Label         label k of the last table
#pragma once

#include <cstdio>

// One combination: factors per load case (m of each, 1.0 at start).
struct Oli_Combination {
  const char* name = nullptr;  // none: "???" in the name column
  int situation = 0;
  double* first = nullptr;     // partial factors
  double* second = nullptr;    // combination factors
};

struct Oli_Combination_Set {
  // 0: table without unit line (flags 1), else flags 9.
  int table_mode = 0;
  // 0 adds the name column, resp. the design-situation column.
  int hide_names = 1;
  int hide_situations = 0;
  int load_case_count = 0;
  // Number of each load case (1 .. m at start); -1 leaves it out of every
  // label.
  int* load_case_numbers = nullptr;
  int combination_count = 0;
  Oli_Combination* combinations = nullptr;
  // Text of a design situation.
  const char* (*situation_text)(int situation) = nullptr;
  // Name of load case i (index); without it "Lf" and the number.
  const char* (*load_case_name)(int index) = nullptr;
};

// Start values for m load cases and n combinations; allocates the numbers,
// the combinations and their factors (out of memory ends the program).
void Oli_Init_Combinations(int m, int n, Oli_Combination_Set* set);
// Frees the arrays; counts and functions are cleared.
void Oli_Free_Combinations(Oli_Combination_Set* set);
// Builds the labels of set (kept for Oli_Combination_Label) and, with a
// file, writes the table. Returns OliTabelle's result, 0 without a file.
int Oli_Print_Combination_Table(FILE* file, const Oli_Combination_Set* set);
// Label k of the last built labels; "???" outside them.
const char* Oli_Combination_Label(int k);
