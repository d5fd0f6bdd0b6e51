/*
 * The accessor returns the shared object itself, so hooks written through its pointer take effect
 * at once.
 */
#include "pfahl1/pfh_hinweis_hooks.h"

#include "platform/vukstate.h"

namespace {

Pfh_Axial_Hinweise g_hooks;
const int kPfhHinweisHooksRegistered = Register_State_Reset([] { g_hooks = Pfh_Axial_Hinweise(); });

}  // namespace

Pfh_Axial_Hinweise* Pfh_Axial_Hinweis_Hooks() {
  (void)kPfhHinweisHooksRegistered;
  return &g_hooks;
}
