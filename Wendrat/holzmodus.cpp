/*
 * Keeps the active EN 1995 set and two steel sets as borrowed pointers in one state object; the
 * mode queries are derived from the EC5 pointer on each call, so replacing it switches the mode
 * for every later query.
 */
#include "Wendrat/holzmodus.h"

#include "nad/nadec5.h"
#include "platform/vukstate.h"

namespace {

struct Holz_Modus_State {
  const EC5_Params* ec5 = nullptr;
  const EC3_1_Params* stahl[2] = {nullptr, nullptr};
  void Reset() { *this = Holz_Modus_State{}; }
} g_modus;

// Static initialisation registers the reset, which sets all three pointers to null.
const int kHolzmodusRegistered = Register_State_Reset([] { g_modus.Reset(); });

}  // namespace

const EC5_Params* Aktiver_EC5_Parametersatz() { return g_modus.ec5; }

void Set_Aktiver_EC5_Parametersatz(const EC5_Params* set) {
  (void)kHolzmodusRegistered;
  g_modus.ec5 = set;
}

bool Holz_EC5_Modus() { return g_modus.ec5 != nullptr; }

bool Holz_NA_Regeln_Aus() { return g_modus.ec5 && g_modus.ec5->variant == 0; }

const EC3_1_Params* Aktive_Stahlparameter(int index) {
  return index == 0 || index == 1 ? g_modus.stahl[index] : nullptr;
}

void Set_Aktive_Stahlparameter(const EC3_1_Params* first, const EC3_1_Params* second) {
  g_modus.stahl[0] = first;
  g_modus.stahl[1] = second;
}
