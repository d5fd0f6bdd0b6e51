/*
 * Forwards solving, storing and reading back a load collective to one exchangeable set of function
 * pointers, kept with a solve counter in file-level state. The state reset restores the default
 * pointers and zeroes the counter.
 */
#include "pfahl1/pfh_lauf.h"

#include "bexacalc/clcbexa.h"
#include "platform/vukstate.h"

namespace {

int Engine_Solve(Lastkollektiv* collective, ClcBexa_Status* status) {
  const int solved = Solve_ClcBexa_Loadcase(collective);
  if (status) Get_ClcBexa_Options(status);
  return solved;
}

const Pfh_Lauf_Hooks kDefaults = {Engine_Solve, nullptr, nullptr};
Pfh_Lauf_Hooks g_pfh_lauf_hooks = kDefaults;
long g_pfh_lauf_solves = 0;
const int kPfhLaufRegistered = Register_State_Reset([] {
  g_pfh_lauf_hooks = kDefaults;
  g_pfh_lauf_solves = 0;
});

}  // namespace

void Set_Pfh_Lauf_Hooks(const Pfh_Lauf_Hooks* hooks) {
  g_pfh_lauf_hooks = hooks ? *hooks : kDefaults;
  // store and points may stay null because they are tested at each call; solve is called untested,
  // so it must be filled here.
  if (!g_pfh_lauf_hooks.solve) g_pfh_lauf_hooks.solve = Engine_Solve;
}

int Pfh_Solve_Lastkollektiv(Lastkollektiv* collective, ClcBexa_Status* status) {
  // Counted before the call, so a solve that fails counts too.
  ++g_pfh_lauf_solves;
  return g_pfh_lauf_hooks.solve(collective, status);
}

int Pfh_Store_Lastkollektiv(Lastkollektiv* collective, void* context) {
  return g_pfh_lauf_hooks.store ? g_pfh_lauf_hooks.store(collective, context) : 1;
}

int Pfh_Get_Lk_Punkte(const Lastkollektiv* collective, Pfh_Lk_Punkte* out) {
  if (!out) return 0;
  *out = {};
  return g_pfh_lauf_hooks.points ? g_pfh_lauf_hooks.points(collective, out) : 0;
}

long Pfh_Lauf_Solves() { return g_pfh_lauf_solves; }
