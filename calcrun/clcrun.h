// The calculation run as the frame starts it.
//
//   Run_Calculation
#pragma once

// Runs the complete guarded calculation; non-zero when it succeeded. Until
// the run is built it runs nothing and gives 0, so results stay stale.
int Run_Calculation();
