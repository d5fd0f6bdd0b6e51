// Screws loaded in compression along their axis: the thread can be pushed
// through the timber or the core can buckle as a bar on an elastic
// foundation (buckling curve of steel, imperfection 0.49), by the rules of
// the screw approvals. And the takeover of a screw described in the
// connection record (kinds 43 and 44) into the record's main fields.
//
//   Calc_Schraube_Knicken      both resistances into the result record
//   Uebernehme_Schraube43, Uebernehme_Schraube44   the takeover
//   Knickwerte_Schreiben       the shared kernel (internal)
#pragma once

#include "Wendrat/verbindung.h"

// Writes κ_c, λ_k, N_ki,k, N_pl,k, N_pl,d and the resistances F_ki, F_ci,
// F_c (characteristic and design) of the screw of the record with the point
// penetration t_pen (mm), member 1's density and the k_mod values already in
// the record; f_y,k 1000 N/mm² (500 for stainless steel), γ_M1 of the first
// steel set (1.1 without). Returns 0; nothing without a record.
int Calc_Schraube_Knicken(Connection_Data c, double t_pen, Connection_Result* res);

// For kind 43 (44) copies the dimensions, the washer (-1 without), the
// stainless flag and the screw angle of schraube43 (schraube44) into the
// record; any other kind leaves it as it is. Returns the record.
Connection_Data* Uebernehme_Schraube43(Connection_Data* c);
Connection_Data* Uebernehme_Schraube44(Connection_Data* c);

namespace vm_intern {

// The buckling values of a screw core d1 at ε degrees in timber of density
// rho, with the pressing-in resistance F_ci_k and its design value F_ci_d
// computed by the caller from the withdrawal parameter f_ax_k and its design
// value f_ax_d.
void Knickwerte_Schreiben(double d, double d1, double rho, double eps, int edelstahl,
                          double f_ax_k, double f_ax_d, double F_ci_k, double F_ci_d,
                          Connection_Result* res);

}  // namespace vm_intern
