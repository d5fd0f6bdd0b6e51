// Axial (withdrawal) capacity of one fastener of a connection: by DIN 1052
// (Calc_Rax_DIN) and by DIN EN 1995-1-1 with the German annex
// (Calc_Fax_Rk_EC5), for nails, staples, special nails, plain and approved
// screws, bolts with washers and the bolts of disc connectors; and whether
// the rope effect may raise the lateral capacity (Darf_Einhaengeeffekt).
//
// The capacity is the smaller of the withdrawal resistance of the thread or
// shank in the point-side member and the head pull-through resistance (for
// bolts the washer bearing), at most the steel's tensile capacity. Both
// routines write their values into the result record; a rule that fails
// stores its message code there and returns 0. t_pen is the point-side
// penetration (Get_Abminderung_Holzdicken), f_w or f_c,90,k the strength
// across the grain of the head-side member under a washer (N/mm²).
//
//   Calc_Rax_DIN          R_ax,k and R_ax,d by DIN 1052
//   Calc_Fax_Rk_EC5       F_ax,Rk and F_ax,Rd by DIN EN 1995-1-1
//   Darf_Einhaengeeffekt  1 when the rope-effect share may be added
#pragma once

#include "Wendrat/verbindung.h"

// R_ax,k (N) of the fastener of the record with the point penetration p,
// the densities and k_mod values the record already holds (rho_1 may be
// lowered to 380 for panels). Writes F_ax_Rk, F_ax_Rd, f1_ax, f2_head and
// the code; returns 0 without a record.
double Calc_Rax_DIN(Connection_Data c, double p, double f_w, Connection_Result* res);

// F_ax,Rk (N, never negative). With a record writes the densities, the
// withdrawal and head shares, the parameters, the effective length, the
// group factor, F_ax_Rk, F_ax_Rd and for kinds 13, 14, 15, 43 the buckling
// values of the screw under compression; a failed rule only its code. A
// denominator of the angle rule of 0 gives 0 without a code.
double Calc_Fax_Rk_EC5(Connection_Data c, double t_pen, double f_c90k, Connection_Result* res);

// The fastener kind k with the staple resin flag, the pre-drilled flag and
// the member kinds; the other ints have no effect.
int Darf_Einhaengeeffekt(int k, int harz, int vorgebohrt, int, int kind1, int kind2, int, int);
