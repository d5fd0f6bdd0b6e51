// Design values of a reinforced-concrete material record (material/stbmat.h)
// and the snapshot around serviceability and nonlinear analyses.
//
// A caller fills a Stbmat with its code flags, factors, grades and densities
// and calls Calc_Stbmat_Werte once: afterwards every layer and entry holds
// names, characteristic and design strengths, strains, moduli and the x/d
// limit for the code. For stress, crack and stiffness checks the caller
// pushes another law and other factors into the record and pops them after.
//
//   Calc_Stbmat_Werte             all values of a record
//   Get_Teilsicherheitsbeiwerte   γc and γs by code family and situation
//   Calc_Gamma_c_Unbewehrt        γc of plain concrete
//   Calc_xd_Grenze                admissible x/d
//   Push_Stbmat_Werte, Pop_Stbmat_Werte   the material snapshot
#pragma once

#include "material/stbmat.h"

// Computes every value of the record. annex_holen 1 makes an EN 1992 record
// take the active annex's set first. Returns 0; 1 when an entry's strain
// limit eps_su lies below the strain the x/d limit needs (eps_s_grenz then
// cut to eps_su), or, unchanged, when the record has no concrete layer or a
// newer-code record no reinforcement entry.
int Calc_Stbmat_Werte(Stbmat* record, int annex_holen);
// γc and γs for the design driver's family (0, 1, 2, 3, 4, 21) and
// situation (0 persistent, 1 accidental, 2 keep the given factors, other
// serviceability). set may be null.
void Get_Teilsicherheitsbeiwerte(int norm, double fck, int situation, double* gamma_c,
                                 double* gamma_s, const EC2_Params* set);
// γc of members of plain concrete.
double Calc_Gamma_c_Unbewehrt(int situation, double fck, double gamma_c);
// The code limit of x/d (0 = none), or xi when that is smaller and given.
double Calc_xd_Grenze(const Stbmat* record, double xi);

// Saves the values it changes and installs the law of sdl_typ with the
// factors (modus 1: the serviceability factors). 1; 0 with nothing changed
// when a snapshot is already held or memory runs out.
int Push_Stbmat_Werte(Stbmat* record, double gamma_c_neu, double gamma_s_neu, int modus);
// Restores the saved values and recomputes. 1; 0 with nothing changed when
// no snapshot is held or the record has more entries than were saved.
int Pop_Stbmat_Werte(Stbmat* record);
