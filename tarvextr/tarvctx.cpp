/*
 * Keeps the library's shared state in one global object, reached through Ctx(). The accessors
 * below read or swap its current and saved containers and trees. A setter hands back the previous
 * pointer without freeing it, so that one passes to the caller, while whatever is installed at a
 * reset is freed there.
 */
#include "tarvextr/tarvctx.h"

#include <cstdio>

#include "platform/vukstate.h"
#include "tarvextr/loadcase.h"
#include "tarvextr/loadnchw.h"
#include "tarvextr/tarvctx_internal.h"

namespace tarvextr_internal {

namespace {
Context g_context;
// Registered during static initialisation, so a global state reset also clears this context.
const int kRegistered = Register_State_Reset([] { g_context.Reset(); });
}  // namespace

void Context::Reset() {
  // The containers and trees go first, while their records' tables stand.
  Free_Nachweise(current_tree);
  Free_Nachweise(saved_tree);
  Free_Einwirkungen(current);
  Free_Einwirkungen(saved);
  if (nwep.file) std::fclose(nwep.file);
  if (run.error_file) std::fclose(run.error_file);
  *this = Context{};
}

Context& Ctx() {
  (void)kRegistered;
  return g_context;
}

}  // namespace tarvextr_internal

using tarvextr_internal::Ctx;

Einwirkungen* Current_Einwirkungen() {
  // Created on first use, so after null has been set the next call starts a new container.
  if (!Ctx().current) Ctx().current = New_Einwirkungen();
  return Ctx().current;
}

Einwirkungen* Set_Current_Einwirkungen(Einwirkungen* container) {
  Einwirkungen* previous = Ctx().current;
  Ctx().current = container;
  return previous;
}

Einwirkungen* Saved_Einwirkungen() { return Ctx().saved; }

Einwirkungen* Set_Saved_Einwirkungen(Einwirkungen* container) {
  Einwirkungen* previous = Ctx().saved;
  Ctx().saved = container;
  return previous;
}

Nachweise* Current_Nachweise() { return Ctx().current_tree; }

Nachweise* Set_Current_Nachweise(Nachweise* tree) {
  Nachweise* previous = Ctx().current_tree;
  Ctx().current_tree = tree;
  return previous;
}

Nachweise* Saved_Nachweise() { return Ctx().saved_tree; }

Nachweise* Set_Saved_Nachweise(Nachweise* tree) {
  Nachweise* previous = Ctx().saved_tree;
  Ctx().saved_tree = tree;
  return previous;
}
