/*
 * Computes the coefficient at rest for the one supported case and keeps the formula reference in
 * file-local state, which the registered global reset sets back to empty.
 */
#include "geotech/erddruck_min.h"

#include <cmath>
#include <numbers>

#include "platform/vukstate.h"

namespace {

struct Erdruhedruck_State {
  const char* reference = "";
  void Reset() { *this = Erdruhedruck_State(); }
};

Erdruhedruck_State g_erddruck_min_state;
const int kErddruckMinRegistered = Register_State_Reset([] { g_erddruck_min_state.Reset(); });

}  // namespace

int Calc_Erdruhedruckbeiwert(int kind, double wall_inclination, double terrain_inclination,
                             double wall_friction, double phi, double* result) {
  (void)kErddruckMinRegistered;
  if (kind != 0 || wall_inclination != 0.0 || terrain_inclination != 0.0 || wall_friction != 0.0)
    return 1;
  if (result) *result = 1.0 - std::sin(phi * std::numbers::pi / 180.0);
  // Reached only on success, so a rejected call leaves the reference of an earlier one standing.
  g_erddruck_min_state.reference = "Abschn. 6.4.1, Gl.(52)";
  return 0;
}

const char* Erdruhedruck_Referenz() { return g_erddruck_min_state.reference; }
