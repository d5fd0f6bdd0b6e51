/*
 * Keeps six on/off switches in global state that the program's state reset clears, and hands them
 * out by a const pointer.
 */
#include "nachweise/nwoptions.h"

#include "platform/vukstate.h"

namespace {

struct OptionsState {
  Nw_Management_Switches switches{};
  void Reset() { *this = OptionsState{}; }
};
OptionsState g_nwoptions_state;
const int kNwoptionsRegistered = Register_State_Reset([] { g_nwoptions_state.Reset(); });

}  // namespace

void Set_Nw_Management_Switches(const int switches[6]) {
  (void)kNwoptionsRegistered;
  // A nonzero value such as 5 is stored as 1.
  for (int i = 0; i < 6; ++i) g_nwoptions_state.switches.value[i] = switches ? (switches[i] ? 1 : 0) : 0;
}

const Nw_Management_Switches* Get_Nw_Management_Switches() { return &g_nwoptions_state.switches; }
