// The state check of the verifications before a calculation: the sheet
// "Überpüfung des aktuellen Zustandes" lists, graded by type style and
// colour, verifications switched off or without anything to compute, rules
// and collectives whose tables are empty or name what no longer exists,
// collectives missing a permanent load case or listing one twice, and
// selected objects that are gone.
//
//   Zustand_Pruefen                              the sheet
//   Zustand_Pruefen_Alle                         the four checks and the limit warning
//   Pruefe_Nachweise, Pruefe_Extremierungen,
//   Pruefe_Lastkollektive, Pruefe_Nachweisobjekte   one check each
#pragma once

void Zustand_Pruefen();
// Each adds its lines to the view area from *y on, advances *y and
// returns its number of findings (a status line when there are none).
int Pruefe_Nachweise(int area, int* y);
int Pruefe_Extremierungen(int area, int* y);
int Pruefe_Lastkollektive(int area, int* y);
int Pruefe_Nachweisobjekte(int area, int* y);
// The four checks in order, then the collective-limit warning; the sum of
// the findings.
int Zustand_Pruefen_Alle(int area, int* y);
