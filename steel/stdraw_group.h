// Forces of a bolt group: shear forces Vy, Vz and a torsion moment Mx at a
// load point are moved to the centroid of the bolts and shared elastically,
// the shear in proportion to the bolts' weights, the torsion in proportion
// to their distance from the centroid. Units: mm, N, Nmm; the text prints
// kN, kNm and cm².
//
//   Calc_Point_Group_Moments, Print_Bolt_Group_Forces
#pragma once

#include <cstdio>

// Centroid, total weight and the second moments Szz, Syy and Ip = Syy + Szz
// about the centroid (mode 0), the origin (mode 1) or (yr, zr) (other
// modes). w may be null (every bolt weighs 1); every output may be null.
void Calc_Point_Group_Moments(int n, const double* y, const double* z, const double* w, double* ys, double* zs,
                              double* a, double* szz, double* syy, double* ip, int mode, double yr, double zr);
// The force on bolt `bolt` (0 to n - 1), or with bolt negative the largest
// one, with its components in ty, tz (a null ty or tz asks for the largest).
// rest receives the moment about the centroid that a group without polar
// moment cannot carry. With a list the text is written (header above 0:
// the explaining lines first).
long double Print_Bolt_Group_Forces(int n, const double* y, const double* z, const double* w, double vy, double vz,
                                    double mx, double y0, double z0, int bolt, double* ty, double* tz, double* rest,
                                    FILE* list, int header);
