#include "stbnch/dehnebene.h"

#include <cmath>

#include "material/ctools.h"
#include "stbnch/schicht.h"

namespace {

// Round_Value(d, 8) == 0.0 for d >= 0, decided from the extended-precision
// sum alone: its floor is 0 exactly when the sum lies below 1 (the steps
// ask this several times each, the floor is the costly part).
bool Null_Auf_8(double d) { return static_cast<long double>(d) * 1e8L + 0.5L < 1.0L; }

bool Gleich8(double a, double b) { return Null_Auf_8(std::fabs(a - b)); }

// From domain A or B into domain C: rotation about (z_c, eps_c2).
void In_Bereich_C(double* eps_d, double* eps_z, double z_d, double z_z, double z_c,
                  double eps_c2) {
  *eps_z = std::fabs(z_z - z_c) * *eps_z / std::fabs(z_z - z_d);
  *eps_d = Dehnung_Auf_Linie(z_z, *eps_z, z_c, eps_c2, z_d);
}

}  // namespace

int Step_Dehnungsebene(double* eps_d, double* eps_z, double z_d, double z_s, double z_z,
                       double z_c, double eps_su, double eps_c2, double eps_cu, double t) {
  const double eps_s = Dehnung_Auf_Linie(z_d, *eps_d, z_z, *eps_z, z_s);
  const double h = std::fabs(z_d - z_z);
  if (Gleich8(eps_s, eps_su)) {
    *eps_d += t * std::fabs(z_d - z_s) / h;
    const double d_z = t * std::fabs(z_z - z_s) / h;
    *eps_z -= d_z;
    if (*eps_d > eps_su) {
      *eps_d = *eps_z = eps_su;
      return -1;
    }
    if (*eps_d >= eps_cu) return 0;
    double u = *eps_d - eps_cu;
    if (Null_Auf_8(std::fabs(u - d_z))) u *= 1.01;
    *eps_z += u;
    *eps_d = eps_cu;
    if (*eps_z >= 0.0) return 0;
    In_Bereich_C(eps_d, eps_z, z_d, z_z, z_c, eps_c2);
    return 0;
  }
  if (Gleich8(*eps_d, eps_cu) && *eps_z >= 0.0) {
    *eps_z += t;
    if (Dehnung_Auf_Linie(z_d, *eps_d, z_z, *eps_z, z_s) > eps_su) {
      // Into domain A at the corner, the rest of the step taken there as a
      // rotation about the steel, so the steel stays at eps_su.
      const double eps_z2 = Dehnung_Auf_Linie(z_d, *eps_d, z_s, eps_su, z_z);
      const double u = *eps_z - eps_z2;
      *eps_d += u * std::fabs(z_d - z_s) / h;
      *eps_z = eps_z2 - u * std::fabs(z_z - z_s) / h;
      return 0;
    }
    if (*eps_z >= 0.0) return 0;
    In_Bereich_C(eps_d, eps_z, z_d, z_z, z_c, eps_c2);
    return 0;
  }
  if (!Gleich8(Dehnung_Auf_Linie(z_d, *eps_d, z_z, *eps_z, z_c), eps_c2)) return 1;
  *eps_z += t * std::fabs(z_z - z_c) / h;
  *eps_d = Dehnung_Auf_Linie(z_z, *eps_z, z_c, eps_c2, z_d);
  if (*eps_z > 0.0) {
    *eps_d = eps_cu;
    return 0;
  }
  if (*eps_z >= eps_c2) return 0;
  *eps_d = *eps_z = eps_c2;
  return -2;
}
