#include "nad/nadedit.h"

#include "platform/vukstate.h"

namespace {

struct EditState {
  int edits = 0;
  void Reset() { *this = EditState{}; }
};
EditState g_nadedit_state;
const int kNadeditRegistered = Register_State_Reset([] { g_nadedit_state.Reset(); });

}  // namespace

int Edit_NAD_Parameters() {
  (void)kNadeditRegistered;
  ++g_nadedit_state.edits;
  return 0;
}

int NAD_Parameter_Edits() { return g_nadedit_state.edits; }
