/*
 * Holds the one design record shared between calls, stamps results as failed and evaluates the
 * strain-dependent safety factor.
 */
#include "stbnch/bemerg.h"

#include "platform/vukstate.h"

namespace {

Bemessungszustand g_zustand{};

// A reset assigns over the object, so pointers handed out earlier stay valid.
const int kBemergRegistered = Register_State_Reset([] { g_zustand = Bemessungszustand{}; });

}  // namespace

// anteil_innenring, the bar list and status keep their earlier values.
void Set_Bemessungsergebnis_Fehler(Bemessungsergebnis* e) {
  e->eps_oben = e->eps_unten = e->eps_lage_oben = e->eps_lage_unten = 0.0;
  e->z_betondruck = e->z_zugkraft = -1.0;
  e->gamma = 0.0;
  e->as_oben = e->as_unten = e->as_gesamt = -1.0;
}

Bemessungszustand* Get_Bemessungszustand() {
  (void)kBemergRegistered;
  return &g_zustand;
}

double Gamma_Variabel(double eps_s) {
  if (eps_s >= 0.003) return 1.75;
  if (eps_s < 0.0) return 2.1;
  // The slope is (2.1 − 1.75)/0.003, so both ends join without a jump.
  return 1.75 + 116.66666666666666 * (0.003 - eps_s);
}

int Gamma_Variabel_Ausreichend(double gamma, double eps_s) {
  return gamma >= Gamma_Variabel(eps_s) - 0.005 ? 1 : 0;
}
