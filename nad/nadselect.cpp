/*
 * Routes the selection through one process-wide function pointer, which a state reset clears, so
 * the sheet has to be installed again afterwards.
 */
#include "nad/nadselect.h"

#include "nad/nadactive.h"
#include "platform/vukstate.h"

namespace {

int (*g_nadselect_sheet)() = nullptr;
const int kNadselectRegistered = Register_State_Reset([] { g_nadselect_sheet = nullptr; });

}  // namespace

void Install_NAD_Selection_Sheet(int (*sheet)()) {
  (void)kNadselectRegistered;
  g_nadselect_sheet = sheet;
}

int Edit_NAD_Selection() {
  if (g_nadselect_sheet) return g_nadselect_sheet();
  Read_NAD_List();
  return Activate_NAD();
}
