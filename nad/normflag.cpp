/*
 * Keeps both switches in one record private to this unit, read and written through plain
 * accessors; a callback registered during static initialisation puts the record back to its
 * defaults.
 */
#include "nad/normflag.h"

#include "platform/vukstate.h"

namespace {

struct NormFlagState {
  int edition = 1;
  const void* prestandard = nullptr;
  void Reset() { *this = NormFlagState{}; }
};
NormFlagState g_normflag_state;
const int kNormflagRegistered = Register_State_Reset([] { g_normflag_state.Reset(); });

}  // namespace

int Set_Norm_Edition_Flag(int flag) {
  (void)kNormflagRegistered;
  return g_normflag_state.edition = flag;
}

int Get_Norm_Edition_Flag() { return g_normflag_state.edition; }

// Only the pointer is kept, not what it points to.
const void* Set_Norm_Prestandard_Flag(const void* flag) { return g_normflag_state.prestandard = flag; }

const void* Get_Norm_Prestandard_Flag() { return g_normflag_state.prestandard; }
