// What the result lists ask of the design unit: the report of a failed
// result state as calculation warnings by its reason bits.
//
//   Report_Stb_Fehler          the warnings of a failed state
//   Set_Stb_Meldungsausgabe    where the warnings go (the calculation run's list)
#pragma once

// A warning: its number and its text.
using Stb_Meldungsausgabe = int (*)(int number, const char* text);
void Set_Stb_Meldungsausgabe(Stb_Meldungsausgabe out);

// The warnings of a failed state at the point (its value there): by the
// 4-bit reason code (bit 1 maximum ratio, bit 2 shear, bit 4
// serviceability, bit 8 bending; 10 fatigue, 12 crack, 14 stress) one to
// three numbers of 6103 to 6110, each with the text "%d %s %d %d %.2f"
// (number, text, second number, point, value). 1.
int Report_Stb_Fehler(int point, double value, int reason, int number, const char* text, int second);
