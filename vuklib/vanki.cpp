#include "vuklib/vanki.h"

#include "platform/vukstate.h"

namespace {
VANKI_SYS g_vanki_sys;
const int kVankiRegistered = Register_State_Reset([] { Init_VANKI_SYS(&g_vanki_sys); });
}  // namespace

void Init_VANKI_SYS(VANKI_SYS* sys) {
  if (sys) *sys = VANKI_SYS{};
}

VANKI_SYS& Get_VANKI_SYS() {
  (void)kVankiRegistered;
  return g_vanki_sys;
}
