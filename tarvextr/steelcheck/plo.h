// The plastic section for the limit-load analysis of a thin-walled steel
// section: the thin-walled model's general cross-section with every wall
// line's yield stress reduced by its shear (von Mises, scaled by a shear
// load factor λ), and the largest load factor of the normal stresses on it.
//
//   Get_DWQB_PLO_TSG_Querschnitt, Calc_PLO_Normal_Load_Factor
//   Get_PLO_Section_Builds, Count_PLO_Section_Build
#pragma once

#include "tarvextr/steelcheck/tsg.h"
#include "tarvextr/section/xsolmek.h"
#include "tarvextr/section/xsolmek_iter.h"

// Flags of Calc_PLO_Normal_Load_Factor: it ran; no normal stresses; the
// load factor came from the solver.
inline constexpr int kPloRan = 0x1;
inline constexpr int kPloNoNormalStress = 0x1000;
inline constexpr int kPloNormalFactor = 0x1000000;

// The section of the current thin-walled model for material {f_y, E
// (kN/cm²), ultimate strain ‰ (≤ 0: 150), hardening ratio, evaluation
// limit} whose lines' laws have the yield stress f_y·√(1 − o²), o = λ·u of
// the line clamped to [0, 0.9999995]. A line without group is reported on
// standard error and keeps its law. Null without a section.
Querschnitt* Get_DWQB_PLO_TSG_Querschnitt(const double material[5], const TSG_Result* tsg, double lambda);

// The largest load factor of the normal forces {N, My, Mz, B of forces[8],
// moments in principal axes about the centroid} on the shear-reduced
// section, into result->lambda (1e6 when there are no normal forces). B
// counts only with warping; solver mode 4 solves with the warping terms, 0
// without. limit is the utilisation the solve aims at. 1, 0 when there is
// no section or the solve fails.
int Calc_PLO_Normal_Load_Factor(const double forces[8], const double material[5], const Iterationsparameter* par,
                                double lambda, int warping, const TSG_Result* tsg, double limit,
                                Grenzlastergebnis* result, int mode, int* flags);

// Shear-reduced sections built so far (only grows; reset with the process state).
long Get_PLO_Section_Builds();
// Counts one more build (for builders outside this module).
void Count_PLO_Section_Build();
