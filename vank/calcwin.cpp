#include "vank/calcwin.h"

#include "platform/vukstate.h"
#include "vank/bewiter.h"

namespace {

Calc_Window_Hooks& Hooks() {
  static Calc_Window_Hooks h;
  return h;
}
const int kCalcwinReset = Register_State_Reset([] { Hooks() = Calc_Window_Hooks{}; });

}  // namespace

void Set_Calc_Window_Hooks(const Calc_Window_Hooks& hooks) { Hooks() = hooks; }

int Calc_Window(int (*run)(int, int), int* result) {
  const Calc_Window_Hooks& h = Hooks();
  if (h.open_texts) h.open_texts();
  Bewiter_State().mode = Bewiter_Settings().mode;
  Bewiter_State().not_held = 0;
  Bewiter_State().max_factor = 1.0;
  Bewiter_State().unstable = 0;
  // One pass: the reinforcement is what the groups start from.
  Init_Iteration_Start_Values();
  const int r = run ? run(0, 0) : 0;
  if (h.after_run) h.after_run();
  if (r == 0 && h.failed) h.failed();
  if (h.close_texts) h.close_texts();
  if (result) *result = r;
  return r;
}
