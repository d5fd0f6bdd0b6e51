// How finely the solver is to divide an axis interval before it solves, so
// that the cubic element is short enough for what it must follow: the
// member length, buckling under normal force, the decay of warping torsion
// and the decay of displacements on elastic bedding. The answer is a number
// of equal pieces, or a graded list of piece lengths that is fine at both
// ends of the interval and coarse in the middle (the last piece, not
// listed, is what remains). The subdivision factors of the engine
// (grbinit.h) tune the rules.
//
//   Grb_Subdivision_Count   slot 1
#pragma once

struct ClcBexa_Interval_Data;

// Largest number of listed graded pieces.
inline constexpr int kGrbMaxPieces = 6;

// Slot 1: the number of equal pieces wanted (0 none). A graded list sets
// *count (4 or 6) and *list (a table of the library, valid until the next
// call); otherwise *count is 0 and *list null. Both outputs may be null.
int Grb_Subdivision_Count(ClcBexa_Interval_Data* data, int* count, const double** list);
