#include "nad/nadedit.h"

#include "platform/vukstate.h"

namespace {

struct EditState {
  int edits = 0;
  void Reset() { *this = EditState{}; }
};
EditState g_state;
const int kRegistered = Register_State_Reset([] { g_state.Reset(); });

}  // namespace

int Edit_NAD_Parameters() {
  (void)kRegistered;
  ++g_state.edits;
  return 0;
}

int NAD_Parameter_Edits() { return g_state.edits; }
