// The fire-table check of a design state shared by the design drivers: the
// reached class of a column by formula (5.7) of EN 1992-1-2 (table code 57)
// or of the wall tables (31, 521) at the load level of the state, and the
// lines that explain it in the protocol or in the verification's design
// list file.
//
//   Stb_Brandtabelle                the check's inputs
//   Calc_Stb_Brandtabelle_Klasse    reached class, minima of the tables
//   Write_Stb_Brandtabelle_Text     the explaining lines
//   Stb_Brand_Klassenname           " R 30  " … " R 240 " by class index
#pragma once

#include <cstdio>

struct Stb_Brandtabelle {
  int code = 57;  // 57 column formula, 31 or 521 wall tables
  int circular = 0;
  double d = 0, dmax = 0, a = 0;  // smallest and largest dimension, axis distance (cm)
  double length = 0;              // l0,fi or lcol (m)
  int bars = 4;
  double as = 0, ac = 0;  // cm²
  double fyd = 0, fcd = 0, alpha_cc = 1.0;
  double level = 0;      // utilisation / 0.7
  double permitted = 0;  // permitted utilisation of the tables (0: none)
  int required = -1;     // class index
  int ec2 = 1;           // the EC 2 symbol μfi and Table 5.2a, else α1 and DIN 4102-22
  // The uniaxial driver's form of the wall tables' lines: the utilisation
  // ahead of a permitted one's check, and "vorh." in the design list file too.
  int einachsig = 0;
};

// " R 30  " … " R 240 " for 0 to 5, "" otherwise.
const char* Stb_Brand_Klassenname(int index);

// The largest class reached at the level (-1 none); the wall tables' minima
// of that class (mm) into min_d, min_a (may be null); *R (may be null) the
// resistance of the column formula (minutes; below -0.001 not applicable).
int Calc_Stb_Brandtabelle_Klasse(const Stb_Brandtabelle& t, double* min_d, double* min_a, double* R);

// The lines of the check; list_file: the design list file's form.
void Write_Stb_Brandtabelle_Text(FILE* file, const char* indent, const Stb_Brandtabelle& t, bool list_file);
