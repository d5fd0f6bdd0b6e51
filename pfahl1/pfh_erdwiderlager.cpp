/*
 * Sums the bedding reaction of one collective from the pile head down to the point where it
 * changes sign, and sets it against the earth resistance over the same depth. Check_Erdwiderlager
 * turns the stored bedding stresses into line loads and feeds them, interval by interval, to one
 * Resultant for x and one for y. Their pivots and forces are merged into one level, one force and
 * one direction; the resistance for these is read and divided by the partial factor.
 */
#include "pfahl1/pfh_erdwiderlager.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "itools/rounding.h"
#include "material/polysect.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_erdwiderstand.h"
#include "pfahl1/pfh_lauf.h"
#include "pfahl1/pfhquer.h"
#include "tarvextr/actions/loadnchw.h"

namespace {

constexpr double kNotFound = 10000.0;

// Resultant of one direction down to its pivot, walking the line loads p_k.
struct Resultant {
  double R = 0.0;
  double z = kNotFound;

  // Needs the points in ascending x. Until a pivot within the pile is known the full trapezoid is
  // added; after that z stays and further intervals add nothing.
  void Step(double L, double x_prev, double x, double p_prev, double p) {
    const double dx = x - x_prev;
    // A zero load at the head is no pivot: the search waits until R differs from 0 at three
    // decimals.
    if (L < z && Round_Value(R, 3) != 0.0) {
      if (Round_Value(p_prev, 3) == 0.0) {
        z = x_prev;
      } else if ((p_prev < 0.0 && p >= 0.0) || (p < 0.0 && p_prev > 0.0)) {
        // Linear crossing: 2 at 4 m and -2 at 6 m give z = 4 + 2 / 4 · 2 = 5 m, and only the
        // triangle 0.5 · 1 · 2 goes into R.
        z = p == p_prev ? (x == x_prev ? x_prev : 1e100) : x_prev - dx / (p - p_prev) * p_prev;
      }
      if (z < L) R += (z - x_prev) * p_prev * 0.5;
    }
    if (Round_Value(dx, 3) > 0.0 && z > 1000.0) R += dx * 0.5 * (p_prev + p);
  }
};

bool Group_Is(const Lastkollektiv* collective, const char* name) {
  const LastkollektivGruppe* g = collective->group;
  return g && g->head.name && std::strcmp(g->head.name, name) == 0;
}

double Partial_Factor(const Lastkollektiv* collective) {
  const PfhParam* param = Current_PfhParam();
  const bool accidental = Lastkollektiv_Is_Accidental(collective) != 0;
  const bool earthquake = Lastkollektiv_Is_Earthquake(collective) != 0;
  switch (param->din1054_edition) {
    case 0:
      return 1.0;
    case 1: {
      const double* r = param->factors_2005.resistances[0];  // γ Ep
      if (accidental || earthquake || Group_Is(collective, "LF3S") || Group_Is(collective, "LF3E")) return r[2];
      return Group_Is(collective, "LF2") ? r[1] : r[0];
    }
    default: {
      const double* r = param->factors_2010.resistances[4];  // γ R,e
      // The order settles mixed cases: an accidental flag in group BS-E takes r[3], as that is
      // tested first.
      if (earthquake || Group_Is(collective, "BS-E")) return r[3];
      if (accidental || Group_Is(collective, "BS-A")) return r[2];
      return Group_Is(collective, "BS-T") ? r[1] : r[0];
    }
  }
}

}  // namespace

void Check_Erdwiderlager(const Lastkollektiv* collective, Pfh_Erdwiderlager* record) {
  if (!collective || !record) return;
  const PfahlDaten* pile = Current_Pfahl();
  const double L = Distance_3D(pile->head, pile->foot);
  double angle_xz = 0.0, angle_yz = 0.0;
  Get_Pfahl_Neigungswinkel(pile, &angle_xz, &angle_yz);
  const double c_a = std::cos(angle_xz), c_b = std::cos(angle_yz);
  const double b_x = Get_Pfahl_Breite(pile, 'x'), b_y = Get_Pfahl_Breite(pile, 'y');

  Resultant rx, ry;
  Pfh_Lk_Punkte p{};
  Pfh_Get_Lk_Punkte(collective, &p);
  double px_prev = 0.0, py_prev = 0.0;
  for (int k = 0; k < p.count; ++k) {
    const double* v = p.values + k * p.stride;
    const double px = v[kPfhKompBettungX] * c_a * b_y;
    const double py = v[kPfhKompBettungY] * c_b * b_x;
    if (k > 0) {
      rx.Step(L, p.x[k - 1], p.x[k], px_prev, px);
      ry.Step(L, p.x[k - 1], p.x[k], py_prev, py);
    }
    px_prev = px, py_prev = py;
  }
  const double R = std::hypot(rx.R, ry.R);

  double t = 1000.0;
  // Mean of the pivots weighted by force: 30 kN at 5 m and 0 kN at 10000 give 5 m. With no pivot
  // in either direction the cap L applies.
  if (Round_Value(R, 3) != 0.0)
    t = std::min((std::fabs(ry.z * ry.R) + std::fabs(rx.z * rx.R)) / (std::fabs(rx.R) + std::fabs(ry.R)), L);
  double P[3];
  Point_Along_Line_3D(P, pile->head, pile->foot, t);
  // Without any force t is 1000 m, past the foot, and this limit brings the level back to the
  // foot.
  const double z = std::min(P[2], pile->foot[2]);

  double phi = 0.0;
  // A force in x alone gives π/2, in y alone 0, equal forces π/4.
  if (Round_Value(std::fabs(rx.R), 3) != 0.0)
    phi = Round_Value(std::fabs(ry.R), 3) == 0.0 ? 1.5707963267948966 : std::fabs(std::atan2(rx.R, ry.R));
  const double E = Get_Erdwiderstand_Resultierende(pile->head[2], z, phi);
  record->z = z;
  record->E_d = E / Partial_Factor(collective);
  record->R_d = R;
}
