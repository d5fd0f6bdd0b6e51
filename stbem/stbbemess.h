// The member design of one verification point: both passes of the
// uniaxial driver, the biaxial driver, then the post-pass that rounds the
// results, marks states and origin groups beyond the maximum reinforcement
// ratio and shares the governing shear and torsion values within an origin
// group. Beside it the routines the design drivers use on the result
// states of a point: which states a check applies to, the done bits, and
// the error bits with the driver's return code.
//
//   Run_Stb_Bemessung, Finish_Stb_Bemessung     dispatcher and post-pass
//   Stb_Bemessung_Treiber                       the drivers it calls (tests)
//   Stb_Ergebnis_Layout, Set_Stb_Ergebnis_Layout  result layout of the drivers
//   Is_Stb_Zustand_Relevant, Set_Stb_Erledigt, Set_Stb_Fehlerstatus
#pragma once

#include <cstdio>

#include "stbem/stbfr_15.h"

// The drivers of the dispatcher; the real ones after a state reset.
struct Stb_Bemessung_Treiber {
  int (*einachsig)(Stb_Nachweis* verification, const Stb_Punkt* point, ResultStateList* states, int pass,
                   FILE* abort_stream);
  int (*zweiachsig)(Stb_Nachweis* verification, const Stb_Punkt* point, ResultStateList* states,
                    FILE* protocol);
};
Stb_Bemessung_Treiber& Stb_Bemessung_Treiber_State();

// Uniaxial pass 0 and 1, biaxial, post-pass. The first negative driver
// result (user abort) at once; else the smallest non-zero result, 0 when
// all are 0.
int Run_Stb_Bemessung(Stb_Nachweis* verification, const Stb_Punkt* point, ResultStateList* states);

// Rounds, checks the ratio limit per state and per origin group and
// harmonises shear and torsion values of the point's states. 1 when it ran,
// 0 without header and row, for a negative shape or a section below
// 0.00001 m².
int Finish_Stb_Bemessung(const Stb_Nachweis* verification, const Stb_Punkt* point, ResultStateList* states);

// The layout of the drivers' results: 0 until a driver has set up, then 1.
int Stb_Ergebnis_Layout();
void Set_Stb_Ergebnis_Layout(int layout);

// 1 when the check of the (decoded) kind applies to the state: crack,
// fatigue and stress (2, 3, 4) the states -1, 6, 10, 11; other kinds -1 and
// 6..11; member kinds 3, 4 and 6 also 12..19.
int Is_Stb_Zustand_Relevant(const ResultState* state, int kind, int member_kind);
// Done bits of a check kind: 1 bending (0x3 with shear, 0x4000 with the
// extra mark), 2 crack, 4 stress, 5 0x400000; others nothing.
void Set_Stb_Erledigt(ResultState* state, int check, int with_shear, int extra);
// ORs the pattern of the code (2 data, 3 stress, 4 crack, 5 fatigue, 6
// memory) into every active relevant state; returns the code, 1 without list.
int Set_Stb_Fehlerstatus(int code, ResultStateList* list, int kind, int member_kind);
