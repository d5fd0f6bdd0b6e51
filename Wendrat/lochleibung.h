// Characteristic embedment strength (N/mm²) of the members that a
// dowel-type fastener or a connector joins, by DIN EN 1995-1-1 section 8 in
// EC5 mode and DIN 1052 in DIN 1052 mode, with values of the approvals for
// gypsum boards, Fermacell, Kerto and the Steico products.
//
// A fastener takes either the nail regime (nails, staples, special nails,
// thin screws: f_h independent of the angle) or the dowel regime (dowels,
// bolts, connectors, thick or pre-drilled screws: f_h,0 reduced by
// k90 sin²α + cos²α). Lengths in mm, densities in kg/m³, angles in radians.
//
//   Get_Lochleibungsfestigkeiten   both members of a connection
//   Get_Lochleibungsfestigkeit     one member on its own
//   Get_k90                        factor k90 of the angle to the grain
//   Lochleibung_Nagel, _Sperrholz, _Span_OSB, _Faserplatte, _Gipskarton,
//   _Kerto, _Vorgebohrt, _Winkel   the single formulas
#pragma once

#include "Wendrat/verbindung.h"

// Message codes of the kernel.
inline constexpr int kLochleibungK90Eins = 1008;    // DIN 1052: k90 = 1 for d <= 8 mm
inline constexpr int kLochleibungSeitenholz = 158;  // f_h,1 cannot be determined
inline constexpr int kLochleibungMittenholz = 159;  // f_h,2 cannot be determined

// Writes f_h,1 and f_h,2 where destinations are given (d is the embedment
// diameter: callers pass d + 1 for bolts with hole clearance). A metal plate
// takes the value of the other member. Returns 0, 1008, 158 (f_h,1 at most
// 0.001 N/mm² for a member that is no plate) or 159 (f_h,2; wins over 158).
// A law is used for a member of kind -999 when it is given and active.
int Get_Lochleibungsfestigkeiten(double* fh1, double* fh2, int art, double d, int vorgebohrt,
                                 double alpha1, double alpha2, double t1, double t2, double rho1,
                                 double rho2, int kind1, int kind2, int klasse1, int klasse2,
                                 const Lochleibung_Ansatz* gesetz1,
                                 const Lochleibung_Ansatz* gesetz2);

// The same rules for one member without a partner: solid timber takes its
// own density, a plate gets 0 without a message, any other member 158 when
// its value is at most 0.001 N/mm². Without a destination it returns 0 and
// computes nothing.
int Get_Lochleibungsfestigkeit(double* fh, double d, int art, int vorgebohrt, double alpha,
                               double t, double rho, int kind, int klasse,
                               const Lochleibung_Ansatz* gesetz);

// k90 = 1.35 + 0.015 d (kinds 0, 2, 3, -10), 0.90 + 0.015 d (1, 17),
// 1.30 + 0.015 d (10, 11, 13, 18, 19, -13 to -11), 0 otherwise; 1 for every
// kind in DIN 1052 mode with d <= 8 mm.
double Get_k90(double d, int kind);

// Nails: pre-drilled 0.082 (1 - 0.01 d) ρ, else 0.082 ρ d^-0.3.
double Lochleibung_Nagel(double d, double rho, int vorgebohrt);
// Plywood: pre-drilled 0.11 (1 - 0.01 d) ρ, else 0.11 ρ d^-0.3.
double Lochleibung_Sperrholz(double d, double rho, int vorgebohrt);
// Particleboard and OSB: pre-drilled 50 d^-0.6 t^0.2, else 65 d^-0.7 t^0.1.
double Lochleibung_Span_OSB(double d, double t, int vorgebohrt);
// Hardboard: 30 d^-0.3 t^0.6.
double Lochleibung_Faserplatte(double d, double t);
// Gypsum plasterboard: 3.9 d^-0.6 t^0.7.
double Lochleibung_Gipskarton(double d, double t);
// Kerto: 37 (1 - 0.01 d).
double Lochleibung_Kerto(double d);
// Pre-drilled timber: 0.082 (1 - 0.01 d) ρ.
double Lochleibung_Vorgebohrt(double d, double rho);
// 0.082 ρ d^-0.15 / [((0.5 + 0.024 d) sin²α + cos²α)(1.2 cos²β + sin²β)
// (2.5 cos²ε + sin²ε)], the angles in radians.
double Lochleibung_Winkel(double d, double rho, double alpha, double beta, double epsilon);
