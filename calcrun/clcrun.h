// The calculation run as the frame starts it, and the fatal-error exit of
// every step of a run.
//
//   Run_Calculation    the calculate command
//   Abort_Calc         leaves the run (or, outside one, the program)
//   Calc_Run_Active    1 while a guarded run is under way
//   Calc_Abort         what Abort_Calc throws; caught by the guarded run only
#pragma once

// Runs the complete guarded calculation; non-zero when it succeeded. Until
// the run is built it runs nothing and gives 0, so results stay stale.
int Run_Calculation();

// Thrown by Abort_Calc inside a run, with the code 999.
struct Calc_Abort {
  int code;
};

// Inside a run: throws Calc_Abort{999}, which only the guarded run catches.
// Outside: shows "Kein Rücksprung nach fatalem Fehler möglich !!!" and ends
// the process with status 999.
[[noreturn]] void Abort_Calc();
int Calc_Run_Active();
// Marks the run active or idle (the guarded run; tests).
void Set_Calc_Run_Active(int on);
