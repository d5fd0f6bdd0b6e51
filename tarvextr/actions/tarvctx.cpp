/*
 * Keeps the one Context of the process and hands out its current and saved containers and trees.
 * The setters only exchange pointers and free nothing, so ownership of the previous object passes
 * to the caller with the result. What is still held when the registered state reset runs is freed
 * by Context::Reset.
 */
#include "tarvextr/actions/tarvctx.h"

#include <cstdio>

#include "platform/vukstate.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/tarvctx_internal.h"

namespace tarvextr_internal {

namespace {
Context g_context;
const int kRegistered = Register_State_Reset([] { g_context.Reset(); });
}  // namespace

void Context::Reset() {
  // The containers and trees go first, while their records' tables stand.
  Free_Nachweise(current_tree);
  Free_Nachweise(saved_tree);
  Free_Einwirkungen(current);
  Free_Einwirkungen(saved);
  // fclose must not be given NULL, and the assignment below would lose these handles, so they are
  // closed first.
  if (nwep.file) std::fclose(nwep.file);
  if (run.error_file) std::fclose(run.error_file);
  *this = Context{};
}

Context& Ctx() {
  (void)kRegistered;
  return g_context;
}

}  // namespace tarvextr_internal

Einwirkungen* Current_Einwirkungen() {
  // Made on first use. If that fails the pointer stays NULL, and the next call tries again.
  if (!tarvextr_internal::Ctx().current) tarvextr_internal::Ctx().current = New_Einwirkungen();
  return tarvextr_internal::Ctx().current;
}

Einwirkungen* Set_Current_Einwirkungen(Einwirkungen* container) {
  Einwirkungen* previous = tarvextr_internal::Ctx().current;
  tarvextr_internal::Ctx().current = container;
  return previous;
}

Einwirkungen* Saved_Einwirkungen() { return tarvextr_internal::Ctx().saved; }

Einwirkungen* Set_Saved_Einwirkungen(Einwirkungen* container) {
  Einwirkungen* previous = tarvextr_internal::Ctx().saved;
  tarvextr_internal::Ctx().saved = container;
  return previous;
}

Nachweise* Current_Nachweise() { return tarvextr_internal::Ctx().current_tree; }

Nachweise* Set_Current_Nachweise(Nachweise* tree) {
  Nachweise* previous = tarvextr_internal::Ctx().current_tree;
  tarvextr_internal::Ctx().current_tree = tree;
  return previous;
}

Nachweise* Saved_Nachweise() { return tarvextr_internal::Ctx().saved_tree; }

Nachweise* Set_Saved_Nachweise(Nachweise* tree) {
  Nachweise* previous = tarvextr_internal::Ctx().saved_tree;
  tarvextr_internal::Ctx().saved_tree = tree;
  return previous;
}
