// The state II verification of a reinforced-concrete verification point
// (buckling and deflection kinds 7/8, 37/38, 47/48 and the tabulated fire
// design 72/82): per active state the two state II sections of the point
// (design laws and the verification's laws), the safety under the state's
// forces, the strain state, the cracked stiffness ratios and, for the
// first-order variants, the required reinforcement; the protocol lines of
// every state; the tabulated fire design of 72/82 is stbnwbrand's.
// Calc_Stb_Nachweis_Nichtlinear itself is declared with the point driver
// (stbnwpkt.h).
//
//   Release_Stb_Z2_Sections            the kept sections freed
#pragma once

// Frees the two kept state II sections and invalidates their key.
void Release_Stb_Z2_Sections();
