/*
 * Holds the one record behind Frame() and registers a reset that replaces it by a record with the
 * default values.
 */
#include "frame/framestate.h"

#include "platform/vukstate.h"

namespace {
Frame_Values g_frame;
const int kFramestateRegistered = Register_State_Reset([] { g_frame = Frame_Values{}; });
}  // namespace

Frame_Values& Frame() {
  (void)kFramestateRegistered;
  return g_frame;
}

int Get_Design_Standard() { return g_frame.global.design_standard; }
void Set_Design_Standard(int value) { g_frame.global.design_standard = value; }
