// Iteration settings of the column verification: the one record that steers
// the reinforcement iteration (calculation mode, adaptation of the chosen
// reinforcement, bar limits, step bounds, accuracy factors, step limit and
// maximum reinforcement ratio). The program gives it its defaults at start,
// the chapter "globale Daten" of the input document stores it as a typed
// block of version 1.9, the settings page of the calculation window edits it.
//
//   IterationSettings, Current_Iteration_Settings
//   Init_Iteration_Settings, Read_Iteration_Settings, Write_Iteration_Settings
#pragma once

#include <cstdio>

inline constexpr double kIterationSettingsVersion = 1.9;

struct IterationSettings {
  int calc_mode;          // 0 verify the chosen reinforcement, 1 iterate a proposal
  int auto_adapt;         // fit the proposal into bars and calculate again
  int reserved_1;
  int dia_min, dia_max;   // indices into the bar diameters 6 .. 32 mm
  int bundles;
  int reserved_2, reserved_3;
  int bound_mode;         // 1 absolute step bounds, else relative
  int reserved_4;         // not stored
  double bound_rel_min, bound_rel_max;  // fractions
  double bound_abs_min, bound_abs_max;  // m²
  double fak_z2_mult;
  double acc_current;     // not stored: the running iteration's value
  double acc_start, acc_step;
  int ungenau;            // not stored
  int fire_support_z2;    // not stored
  int fire_support_mode;  // not stored
  int max_steps;
  double rho_max;         // fraction (0.09 = 9 %)
};

// The program's record.
IterationSettings* Current_Iteration_Settings();

// Sets the defaults (field reserved_4 is left alone).
void Init_Iteration_Settings(IterationSettings* s);
// Reads the block; fields newer than the block take their older defaults.
// 0, or 1 on a read error, for the version -1 and for a block newer than
// 1.9 (refused with the typed-data message).
int Read_Iteration_Settings(FILE* f, IterationSettings* s);
// Writes the version line and the stored fields on one line. 0, or 1 when
// a write fails.
int Write_Iteration_Settings(FILE* f, const IterationSettings* s);
