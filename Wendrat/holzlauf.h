// The timber member checks as the verification run of a calculation reaches
// them for the timber verification kinds (21 .. 25, 121 .. 125, 221 .. 225):
// whether a kind is checked at a point, and the check of one state.
//
// The member checks of the verification run are not built yet (the pile
// program has no timber section): no kind is checked at any point and a
// check yields nothing.
//
//   Holz_Nachweis_Aktiv, Holz_Nachweis_Pruefen
#pragma once

// 1 when the kind is checked at the point (a timber section whose check
// switches ask for it).
int Holz_Nachweis_Aktiv(int kind, int punkt);
// The check of one state (the point's 42 axis values): the result bits,
// the utilisation in *ausnutzung; 0 when nothing was checked.
int Holz_Nachweis_Pruefen(int kind, int punkt, const double* werte, double* ausnutzung);
