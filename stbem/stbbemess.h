// The routines the design drivers use on the result states of a point:
// which states a check applies to, the done bits, and the error bits with
// the driver's return code.
//
//   Is_Stb_Zustand_Relevant, Set_Stb_Erledigt, Set_Stb_Fehlerstatus
#pragma once

#include "stbem/stbfr_15.h"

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
