// The state II verification of a reinforced-concrete verification point
// (buckling and deflection kinds 7/8, 37/38, 47/48 and the tabulated fire
// design 72/82): per active state the two state II sections of the point
// (design laws and the verification's laws), the safety under the state's
// forces, the strain state, the cracked stiffness ratios and, for the
// first-order variants, the required reinforcement; the protocol lines of
// every state. Calc_Stb_Nachweis_Nichtlinear itself is declared with the
// point driver (stbnwpkt.h).
//
//   Stb_Brand_Z2, Stb_Brand_Z2_State   the tabulated fire step and its lines
//   Release_Stb_Z2_Sections            the kept sections freed
#pragma once

#include <cstdio>

#include "stbem/stbfr_15.h"

struct Querschnitt;

// The tabulated fire design of a state (72, 82 with fire sub-method 4 or 5)
// and its protocol lines; null: the fire step writes nothing.
struct Stb_Brand_Z2 {
  // 1 when the state's fire values were written.
  int (*step)(Stb_Nachweis* nw, int point, ResultState* state, Querschnitt* design, Querschnitt* check) = nullptr;
  void (*protocol)(FILE* f, const char* indent, const Stb_Nachweis* nw, const ResultState* state) = nullptr;
};
Stb_Brand_Z2& Stb_Brand_Z2_State();

// Frees the two kept state II sections and invalidates their key.
void Release_Stb_Z2_Sections();
