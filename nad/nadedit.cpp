/*
 * Forwards the request for the parameter sheet to one installed function; a state reset forgets
 * it, so it must be installed again.
 */
#include "nad/nadedit.h"

#include "platform/vukstate.h"

namespace {

int (*g_nadedit_sheet)() = nullptr;
const int kNadeditRegistered = Register_State_Reset([] { g_nadedit_sheet = nullptr; });

}  // namespace

void Install_NAD_Parameter_Sheet(int (*sheet)()) {
  (void)kNadeditRegistered;
  g_nadedit_sheet = sheet;
}

int Edit_NAD_Parameters() { return g_nadedit_sheet ? g_nadedit_sheet() : 0; }
