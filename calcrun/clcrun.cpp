#include "calcrun/clcrun.h"

#include <cstdlib>

#include "platform/vukmsg.h"
#include "platform/vukstate.h"

namespace {

struct RunState {
  int active = 0;
};
RunState& Run() {
  static RunState r;
  return r;
}
void Reset_Run() { Run() = RunState{}; }
const int kReset = Register_State_Reset(&Reset_Run);

}  // namespace

int Run_Calculation() { return 0; }

int Calc_Run_Active() { return Run().active; }

void Set_Calc_Run_Active(int on) { Run().active = on ? 1 : 0; }

void Abort_Calc() {
  if (Run().active) throw Calc_Abort{999};
  PrintMessage("Kein Rücksprung nach fatalem Fehler möglich !!!");
  std::exit(999);
}
