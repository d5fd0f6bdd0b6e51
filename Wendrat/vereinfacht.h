// The simplified lateral method (check variant 0, DIN 1052 and the German
// annex NA 8.2.1): the lateral capacity of one dowel-type fastener per shear
// plane,
//   R_k = k sqrt(2β / (1 + β)) sqrt(2 M_y,k f_h,1 d),  β = f_h,2 / f_h,1,
// with k (0 to 1) reducing it for members thinner than their required
// thickness and for short penetration. One routine per fastener and member
// combination; each writes k, f_u,k, M_y,k and the embedment strengths into
// the result record (nothing without one), some also β and R_k.
//
// The members: thicknesses t1, t2 (mm), densities, material kinds and
// classes, user embedment laws; l is the length of the fastener across the
// members, n the shear planes asked (1 or 2), angles α in radians. The
// penetration notes go to the message-code lists. A required thickness that
// cannot be determined (embedment strength 0) gives R_k 0 with code 157.
//
//   Calc_kRed_Nagel_Fermacell, Calc_kRed_Klammer_Fermacell   Fermacell side member
//   Calc_kRed_Nagel_Platte     nail with one panel member (also the panel factor)
//   Calc_kRed_Klammer          staple (also the panel factor)
//   Calc_Rk_Nagel_Vereinfacht, Calc_Rk_Schraube_Vereinfacht,
//   Calc_Rk_Schraube_Zulassung_Vereinfacht, Calc_Rk_Stift_Vereinfacht   with R_k
//   Get_Klammer_Kennwert       800, 950, 680 or 0
//   Get_GammaM_Tabelle         γ_M of the failure modes
#pragma once

#include "Wendrat/verbindung.h"

// k, f_u,k, M_y,k, f_h1, f_h2 of a nail whose member 1 is Fermacell, in one
// shear plane; k times t1 / (7 d) below 7 d and times 2.5 / d for boards up
// to 12.5 mm and nails thicker than 2.5 mm.
void Calc_kRed_Nagel_Fermacell(double d, double l, double fuk, int vorgebohrt, double t1,
                               double t2, double rho1, double rho2, int kind1, int kind2,
                               int klasse1, int klasse2, const Lochleibung_Ansatz* gesetz1,
                               const Lochleibung_Ansatz* gesetz2, Connection_Result* res);
// The same for a staple (only the t1 / (7 d) rule).
void Calc_kRed_Klammer_Fermacell(double d, double l, double fuk, double t1, double t2, double rho1,
                                 double rho2, int kind1, int kind2, int klasse1, int klasse2,
                                 const Lochleibung_Ansatz* gesetz1,
                                 const Lochleibung_Ansatz* gesetz2, Connection_Result* res);
// Nail with exactly one panel member: the stored embedment strengths at the
// given angles; the panel factor of the panel member.
void Calc_kRed_Nagel_Platte(int n, double d, double l, double fuk, int vorgebohrt, double alpha1,
                            double alpha2, double t1, double t2, double rho1, double rho2,
                            int kind1, int kind2, int klasse1, int klasse2,
                            const Lochleibung_Ansatz* gesetz1, const Lochleibung_Ansatz* gesetz2,
                            Connection_Result* res);
// Staple in timber or panel members; the panel factor of member 1.
void Calc_kRed_Klammer(int n, double d, double l, double fuk, double t1, double t2, double rho1,
                       double rho2, int kind1, int kind2, int klasse1, int klasse2,
                       const Lochleibung_Ansatz* gesetz1, const Lochleibung_Ansatz* gesetz2,
                       Connection_Result* res);
// Nail in any members: also β and R_k.
void Calc_Rk_Nagel_Vereinfacht(int n, double d, double l, double fuk, int vorgebohrt, double t1,
                               double t2, double rho1, double rho2, int kind1, int kind2,
                               int klasse1, int klasse2, const Lochleibung_Ansatz* gesetz1,
                               const Lochleibung_Ansatz* gesetz2, Connection_Result* res);
// Plain screws 2 to 10: M_y,k 0.15 f_u,k d^2.6 in R_k; β and R_k.
void Calc_Rk_Schraube_Vereinfacht(int n, double d, double l, double fuk, int vorgebohrt,
                                  double alpha1, double alpha2, double t1, double t2, double rho1,
                                  double rho2, int kind1, int kind2, int klasse1, int klasse2,
                                  const Lochleibung_Ansatz* gesetz1,
                                  const Lochleibung_Ansatz* gesetz2, Connection_Result* res);
// Approved screws 11 to 15, 43, 44 (variante: the second product line):
// M_y,k of the approval, k of Get_Abminderung_Holzdicken with f_u,k 400; β,
// R_k and the penetration.
void Calc_Rk_Schraube_Zulassung_Vereinfacht(int art, int variante, int n, double d, double l,
                                            double eps, int vorgebohrt, double alpha1,
                                            double alpha2, double t1, double t2, double rho1,
                                            double rho2, int kind1, int kind2, int klasse1,
                                            int klasse2, const Lochleibung_Ansatz* gesetz1,
                                            const Lochleibung_Ansatz* gesetz2,
                                            Connection_Result* res);
// Dowels (29) and bolts (30; passbolzen 1 without hole clearance, gewinde 1
// for the thread in the shear plane): R_k, which it returns; the record keeps
// the largest required thicknesses met so far and the embedment code.
double Calc_Rk_Stift_Vereinfacht(int art, int n, double d, double fuk, int vorgebohrt,
                                 int passbolzen, int gewinde, double alpha1, double alpha2,
                                 double t1, double t2, double rho1, double rho2, int kind1,
                                 int kind2, int klasse1, int klasse2,
                                 const Lochleibung_Ansatz* gesetz1,
                                 const Lochleibung_Ansatz* gesetz2, Connection_Result* res);

// 800 for every material kind but gypsum plasterboard (5): 950 for
// 1.0 <= x <= 1.25, 680 up to 1.6, else 0.
double Get_Klammer_Kennwert(double x, int material);

// γ_M of a failure mode 1 to 29 (1.3 embedment, 1.2 mixed, 1.1 yield
// moment) in DIN 1052 mode, the annex's γ_M of connections in EC5 mode, 1.0
// in the accidental design situation (2); -1 for other modes in DIN 1052
// mode.
double Get_GammaM_Tabelle(int modus, int situation);
