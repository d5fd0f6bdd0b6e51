/*
 * Forwards progress and trace calls to functions the host has put into one process-wide table.
 * Each call tests its slot first; a null slot does nothing, or gives 0 for Call_Zero_Hook.
 */
#include "tarvextr/actions/libhooks.h"

#include "platform/vukstate.h"

namespace {

Library_Host_Hooks g_libhooks;
// A state reset replaces the whole table, so every slot is null again until the host installs its
// functions anew.
const int kLibhooksRegistered = Register_State_Reset([] { g_libhooks = Library_Host_Hooks{}; });

}  // namespace

// Hands out the table itself: a slot written through the reference counts from the next call on.
Library_Host_Hooks& Get_Library_Host_Hooks() {
  (void)kLibhooksRegistered;
  return g_libhooks;
}

void Call_Progress_Count(int bar, int value, double range) {
  if (g_libhooks.progress_count) g_libhooks.progress_count(bar, value, range);
}
void Call_Progress_Text(int phase, const char* caption) {
  if (g_libhooks.progress_text) g_libhooks.progress_text(phase, caption);
}
void Call_Progress_Refresh() {
  if (g_libhooks.progress_refresh) g_libhooks.progress_refresh();
}
void Call_Progress_Step() {
  if (g_libhooks.progress_step) g_libhooks.progress_step();
}
void Call_Progress_Busy(int state) {
  if (g_libhooks.progress_busy) g_libhooks.progress_busy(state);
}
void Call_Progress_Start(const char* title) {
  if (g_libhooks.progress_start) g_libhooks.progress_start(title);
}
void Call_Progress_End() {
  if (g_libhooks.progress_end) g_libhooks.progress_end();
}
void Call_Object_Trace(int object) {
  if (g_libhooks.object_trace) g_libhooks.object_trace(object);
}
void Call_Calc_System() {
  if (g_libhooks.calc_system) g_libhooks.calc_system();
}
int Call_Zero_Hook() { return g_libhooks.zero ? g_libhooks.zero() : 0; }
