/*
 * Keeps the hook table inside the library context and answers two of its slots, each with a fixed
 * value when the slot is empty.
 */
#include "tarvextr/actions/apphooks.h"

#include "tarvextr/actions/tarvctx_internal.h"

using tarvextr_internal::Ctx;

App_Hooks& Get_App_Hooks() { return Ctx().run.hooks; }

void Reset_App_Hooks() {
  App_Hooks& h = Get_App_Hooks();
  // The copy comes first, since the next line clears both slots that must survive.
  const App_Hooks kept = h;
  h = App_Hooks{};
  h.Point_Values_EX = kept.Point_Values_EX;
  h.Point_Values_NW = kept.Point_Values_NW;
}

int Call_App_Hook(int which, void* out1, void* out2, void** out3) {
  const auto fn = Get_App_Hooks().App_Context;
  return fn ? fn(which, out1, out2, out3) : 0;
}

int Call_Nachweis_Filter(Nachweis* verification, void*) {
  const auto fn = Get_App_Hooks().Nachweis_Filter;
  return fn ? fn(verification) : 1;
}
