/*
 * Keeps the desktop's optional busy callback and clears it on state resets.
 */
#include "platform/busy.h"

#include "platform/vukstate.h"

int (*IsBusyFct)() = nullptr;

namespace {
const int kRegistered = Register_State_Reset([] { IsBusyFct = nullptr; });
}

void Call_Busy() {
  (void)kRegistered;
  if (IsBusyFct) IsBusyFct();
}
