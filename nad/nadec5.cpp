#include "nad/nadec5.h"

#include "platform/vukstate.h"

namespace {

struct Nad_Ec5_State {
  EC5_Params active;
  void Reset() { active = EC5_Params{}; }
} g_ec5;

const int kRegistered = Register_State_Reset([] { g_ec5.Reset(); });

}  // namespace

EC5_Params* Init_EC5_Params(EC5_Params* set) {
  (void)kRegistered;
  if (set) *set = EC5_Params{};
  return set;
}

EC5_Params* Get_NAD_EC5() { return Init_EC5_Params(&g_ec5.active); }
