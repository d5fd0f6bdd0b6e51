// The verification settings' material partial factors and their file
// "_BOP.EIN" beside the component, which the calculation run writes before
// it reads the factors back. One name on both sides: the whole component
// identifier followed by "_BOP.EIN".
//
//   Nw_Bop_Einstellungen, Bop_Einstellungen, Reset_Bop_Einstellungen
//   Write_Bop_File
#pragma once

struct Nw_Bop_Einstellungen {
  int word = 0x1f;  // bit 4: the factor file is written
  double factors[8] = {1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15};
};

Nw_Bop_Einstellungen& Bop_Einstellungen();
void Reset_Bop_Einstellungen();

// With bit 4 of the settings word: writes "V2" and the eight factors into
// the component's "_BOP.EIN". 1 when written, 0 when not asked for or the
// file cannot be written.
int Write_Bop_File();
