// The first half of the component's output list: the chapter
// "Systembeschreibung" (general information, sketch, sections, supports,
// springs, cross-sections, structure of the loading), the chapter of the
// load pictures and tables, then the required verifications and the
// national annexes. Every piece is switched by its key in the print
// selection (olisel.h); a chapter's contents entry is written only with its
// first written piece.
//
//   Oli_Global_Settings, Set_Oli_Global_Settings_Source
//   Write_Systembeschreibung
#pragma once

#include <cstdio>

// What the list reads of the component's global data.
struct Oli_Global_Settings {
  int weight_direction = 2;   // self weight along 0 X, 1 Y, 2 Z, 3 the vector
  double weight_vector[3] = {0.0, 0.0, 1.0};
  int flags = 0xF;            // bit 29: deformations contain the imperfections
  int max_iterations = 50;    // per load collective
  double tol_displacement = 1e-7;  // m
  double tol_rotation = 1e-7;      // rad
  double tol_force = 1e-4;         // kN
  double tol_moment = 1e-4;        // kNm
  int design_standard = 4;    // 4: Eurocodes with national annexes
  int section_mode = 0;       // 2: section widths from the profile fields
};

// The frame installs the routine that fills the settings from its global
// data; without one the defaults above hold.
void Set_Oli_Global_Settings_Source(void (*fill)(Oli_Global_Settings* settings));
Oli_Global_Settings Get_Oli_Global_Settings();

void Write_Systembeschreibung(FILE* file);
