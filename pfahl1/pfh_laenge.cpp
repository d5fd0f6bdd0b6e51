#include "pfahl1/pfh_laenge.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "itools/rounding.h"
#include "pfahl1/pfh_axial.h"
#include "platform/vukstate.h"

namespace {

struct LaengeState {
  Pfahl_Ausnutzung_Function check = &Pfh_Axial_Laengen_Ausnutzung;
};
LaengeState& Pfh_Laenge_State() {
  static LaengeState s;
  return s;
}
void Reset_Laenge() { Pfh_Laenge_State() = LaengeState{}; }
const int kPfhLaengeReset = Register_State_Reset(&Reset_Laenge);

double Length_Of(const PfahlDaten& p) {
  return std::sqrt(std::pow(p.foot[0] - p.head[0], 2) + std::pow(p.foot[1] - p.head[1], 2) +
                   std::pow(p.foot[2] - p.head[2], 2));
}

// The foot at length l along the axis, measured from a pile of length from.
void Move_Foot(PfahlDaten& p, double l, double from) {
  for (int k = 0; k < 3; ++k) p.foot[k] = p.head[k] + (p.foot[k] - p.head[k]) * l / from;
}

// (u - 1) L cut toward zero to a multiple of 0.05 m, at least 0.05 m. The
// multiple is counted with a small margin: 0.05 has no exact binary form, so
// the plain remainder would cut 3.00 m to 2.95 m.
double Proportional_Step(double u, double l) {
  const double q = (u - 1.0) * l / 0.05;
  double step = std::trunc(q + (q >= 0.0 ? 1e-9 : -1e-9)) * 0.05;
  if (std::fabs(step) < 0.05) step = step < 0.0 ? -0.05 : 0.05;
  return step;
}

}  // namespace

double Pfh_Axial_Laengen_Ausnutzung(const PfahlDaten* pile) {
  double uls = 99.9, sls = 99.9;
  // Silently (mode -1, no file): the checks work on copies and leave the
  // kept utilisations and tables alone. Tables 5 and 7: "GZ 1B" and "GZ 2".
  Calc_Axialer_Nachweis(nullptr, 0, -1, Current_PfhParam(), pile, Current_Pfahl_Boden(), Bemessungslasten_Tabelle(5),
                        Bemessungslasten_Tabelle(7), &uls, &sls);
  return std::max(uls, sls);
}

void Set_Pfahllaenge_Check(Pfahl_Ausnutzung_Function check) { Pfh_Laenge_State().check = check; }
Pfahl_Ausnutzung_Function Pfahllaenge_Check() { return Pfh_Laenge_State().check; }

int Adapt_Pfahllaenge(PfahlDaten* pile, PfahlDaten* snapshot, Pfahl_Ausnutzung_Function check) {
  if (!pile || !check) return 0;
  PfahlDaten work;
  Init_Pfahl(pile->number, &work);
  Copy_Pfahl(&work, pile);
  double l = Length_Of(work), l_prev = l, u_prev = 1e100;
  bool fine = false;
  int changed = 0;
  for (int i = 0;; ++i) {
    const double u = check(&work);
    double step;
    if (i == 0) {
      if (Round_Value(u - 1.0, 2) <= 0.0) break;
      step = Proportional_Step(u, l);
    } else if (fine && Round_Value(u_prev - 1.0, 2) <= 0.0 &&
               Round_Value(std::fabs(1.0 - u) - std::fabs(1.0 - u_prev), 4) > 0.0) {
      // The shorter length that held was nearer full utilisation.
      std::swap(l, l_prev);
      Move_Foot(work, l, l_prev);
      changed = 1;
      break;
    } else if (i > 99) {
      // Kept as designed: no length settled in 101 tries, the pile stays.
      break;
    } else if (0.005 * i > std::fabs(1.0 - u)) {
      step = (u - 1.0) * l >= 0.0 ? 0.05 : -0.05;
      fine = true;
    } else {
      step = Proportional_Step(u, l);
    }
    l_prev = l;
    l += step;
    u_prev = u;
    Move_Foot(work, l, l_prev);
  }
  if (changed) {
    for (int k = 0; k < 3; ++k) {
      pile->foot[k] = work.foot[k];
      if (snapshot) snapshot->foot[k] = work.foot[k];
    }
  }
  Free_Pfahl_Data(&work);
  return changed;
}
