#include "nachweise/nwoptions.h"

#include "platform/vukstate.h"

namespace {

struct OptionsState {
  Nw_Management_Switches switches{};
  void Reset() { *this = OptionsState{}; }
};
OptionsState g_state;
const int kRegistered = Register_State_Reset([] { g_state.Reset(); });

}  // namespace

void Set_Nw_Management_Switches(const int switches[6]) {
  (void)kRegistered;
  for (int i = 0; i < 6; ++i) g_state.switches.value[i] = switches ? (switches[i] ? 1 : 0) : 0;
}

const Nw_Management_Switches* Get_Nw_Management_Switches() { return &g_state.switches; }
