#include "nad/normflag.h"

#include "platform/vukstate.h"

namespace {

struct NormFlagState {
  int flag = 0;
  void Reset() { flag = 0; }
};
NormFlagState g_state;
const int kRegistered = Register_State_Reset([] { g_state.Reset(); });

}  // namespace

void Set_Norm_Edition_Flag(int flag) {
  (void)kRegistered;
  g_state.flag = flag;
}

int Get_Norm_Edition_Flag() { return g_state.flag; }
