// Required member thicknesses of DIN 1052: the thickness t_req at which a
// dowel-type fastener develops its full plastic mechanism in the side member
// (member 1) and in the middle or point-side member (member 2), in single
// and double shear, t_req = 1.15 (factor of β) sqrt(M_y,k / (f_h d)) with
// β = f_h,2 / f_h,1; and the fixed minimum thicknesses of ring and disc
// connectors. Lengths in mm, the angles alpha in radians, the nail angle eps
// in degrees.
//
// The yield moment comes from fliessmoment.h, the embedment strengths from
// lochleibung.h (a bolt with hole clearance embeds with d + 1). When an
// embedment strength cannot be determined the routines answer 0.
//
//   Get_treq_Seitenholz, Get_treq_Seitenholz_Platte      member 1
//   Get_treq_Mittenholz_Einschnittig                     member 2, single shear
//   Get_treq_Mittenholz                                  member 2, double shear
//   Get_treq_Gleich_Mittenholz, Get_treq_Gleich_Seitenholz   two equal members
//   Get_Mindestdicke_3, Get_Mindestdicke_5               max(3 x, 24), max(5 x, 24)
#pragma once

#include "Wendrat/verbindung.h"

double Get_treq_Seitenholz(int art, int vorgebohrt, int variante, double d, int passbolzen,
                           int gewinde, double alpha1, double alpha2, double he, double fuk,
                           double t1, double t2, double rho1, double rho2, int kind1, int kind2,
                           int klasse1, int klasse2, const Lochleibung_Ansatz* gesetz1,
                           const Lochleibung_Ansatz* gesetz2);
// As Get_treq_Seitenholz; 0.1 when member 1 is a metal plate.
double Get_treq_Seitenholz_Platte(double d, int art, int vorgebohrt, int variante, int passbolzen,
                                  int gewinde, double alpha1, double alpha2, double he, double fuk,
                                  double t1, double t2, double rho1, double rho2, int kind1,
                                  int kind2, int klasse1, int klasse2,
                                  const Lochleibung_Ansatz* gesetz1,
                                  const Lochleibung_Ansatz* gesetz2);
double Get_treq_Mittenholz_Einschnittig(double d, int art, int vorgebohrt, int variante,
                                        int passbolzen, int gewinde, double alpha1, double alpha2,
                                        double he, double fuk, double t1, double t2, double rho1,
                                        double rho2, int kind1, int kind2, int klasse1, int klasse2,
                                        const Lochleibung_Ansatz* gesetz1,
                                        const Lochleibung_Ansatz* gesetz2);
// Double shear; a nail whose point ends in member 2 (penetration class 1 or
// 2 of Pruefe_Einschlagtiefe, which appends its notes) acts in one shear
// plane and takes the single-shear value.
double Get_treq_Mittenholz(int n, double d, double l, double eps, int art, int vorgebohrt,
                           int variante, int passbolzen, int gewinde, double alpha1, double alpha2,
                           double he, double fuk, double t1, double t2, double rho1, double rho2,
                           int kind1, int kind2, int klasse1, int klasse2,
                           const Lochleibung_Ansatz* gesetz1, const Lochleibung_Ansatz* gesetz2);
// Two members of the same material: double shear (β = 1) and single shear.
double Get_treq_Gleich_Mittenholz(double d, int art, int vorgebohrt, int variante, int passbolzen,
                                  int gewinde, double alpha, double he, double fuk, double t,
                                  double rho, int kind, int klasse,
                                  const Lochleibung_Ansatz* gesetz1,
                                  const Lochleibung_Ansatz* gesetz2);
double Get_treq_Gleich_Seitenholz(double d, int art, int vorgebohrt, int variante, int passbolzen,
                                  int gewinde, double alpha, double he, double fuk, double t,
                                  double rho, int kind, int klasse,
                                  const Lochleibung_Ansatz* gesetz1,
                                  const Lochleibung_Ansatz* gesetz2);

double Get_Mindestdicke_3(double x);
double Get_Mindestdicke_5(double x);
