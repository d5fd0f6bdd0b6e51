// The passive earth resistance as the bedding check and the earth-support
// check read it: the distributions along the pile that the run computes
// before it solves (pfh_erdwid). A test may set a table of levels and
// resistances instead: the value then runs linearly between the levels, a
// level given twice is a jump (the first value above it, the second below),
// and the resultant between two levels is the integral of the values over
// the depth, whatever the direction.
//
//   Set_Erdwiderstand_Tabelle, Get_Erdwiderstand_Bettung,
//   Get_Erdwiderstand_Resultierende
#pragma once

// Levels z (ascending, downwards) and resistances e (kN/m²) of n points;
// n = 0 removes the table.
void Set_Erdwiderstand_Tabelle(int n, const double* z, const double* e);
// The admissible bedding stress at level z in the direction angle
// (radians): just above the level into *above, just below into *below.
void Get_Erdwiderstand_Bettung(double z, double angle, double* above, double* below);
// The horizontal resultant (kN) of the spatial earth resistance between the
// levels z_head and z in the direction angle.
double Get_Erdwiderstand_Resultierende(double z_head, double z, double angle);
