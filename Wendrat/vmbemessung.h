// The design run of one fastener of a timber connection: the library's
// entry that ties the checks, spacings, stiffness, axial, rope-effect,
// lateral and connector routines together, by DIN 1052 or by DIN EN 1995-1-1
// with the German annex (holzmodus.h) and the record's check variant (0
// simplified, 1 exact, 2 design-value method). Nothing in the pile program
// calls it.
//
//   Calc_Verbindung   the whole design into the result record
#pragma once

#include "Wendrat/verbindung.h"

// Takes over the user screws of kinds 43 and 44, checks the connection
// (its code is returned at once, the result record untouched), clears the
// record and both message-code lists and fills the record: densities,
// minimum spacings of both members (a plate: 2.4 d0, 2.4 d0 and four times
// 1.2 d0, d0 = d + 1 with hole clearance), K_ser, k_mod values, the axial
// capacity and rope-effect share, the lateral capacity per fastener and
// shear plane with its failure mode and partial factor, the connector
// capacity, their design values (k_mod sqrt(k_mod,1 k_mod,2) / γ_M) and,
// with the record's flag, forces in kN. Returns 0 when the run completed;
// 6, 7 or 8 when a nail, staple or screw does not reach far enough; 157 when
// its length along the grain cannot be determined. The fastener tables must
// be loaded for kinds that use a table row. γ_M2 of an absent steel set is
// 1.1. Returns -1 without a result record.
int Calc_Verbindung(Connection_Data c, Connection_Result* res);
