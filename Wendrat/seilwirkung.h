// The rope effect: the share ΔF_v,Rk by which the axial capacity of a
// dowel-type fastener raises its lateral capacity (EN 1995-1-1 8.2.2(2),
// DIN 1052), and the library's entry that computes only the axial capacity
// of a connection.
//
//   Calc_Seilwirkung        ΔF_v,Rk of one fastener
//   Calc_Verbindung_Axial   the axial capacity of a connection
#pragma once

#include "Wendrat/verbindung.h"

// ΔF_v,Rk (N): 0 when Darf_Einhaengeeffekt refuses the rope effect;
// otherwise min(p F_ref, F_ax / 4) with the kind's share p of the reference
// capacity, the Johansen part of the lateral capacity (EC5 mode: nails
// 15 %, screws 100 %, special nails 50 %, the connectors with bolts and the
// bolt 25 %, kind 46 40 %; kind 45 0.6 F_ax whatever F_ref) and F_ax the
// axial capacity of the code mode for the penetration t_pen and f_c,90,k.
// Stores the share as dF_rope.
double Calc_Seilwirkung(Connection_Data c, double F_ref, double t_pen, double f_c90k,
                        Connection_Result* res);

// Clears the result record and both message-code lists, then fills the
// densities, k_mod values, penetration and effective lengths as the design
// run does and F_ax_Rk by the code mode (kN with the record's flag).
// Failures show as the record's message code. Returns 0 (nothing without a
// record).
int Calc_Verbindung_Axial(Connection_Data c, Connection_Result* res);

namespace vm_intern {

// The k_mod values of both members: the record's value unless it asks for
// the tables or gives none; a plate takes the other member's value.
void Setze_Kmod(const Connection_Data& c, Connection_Result* res);

}  // namespace vm_intern
