// The calculation run as the frame starts it: the pile pre-check, the
// calculation window with the guarded run, the clean-up after it; and the
// fatal-error exit of every step of a run.
//
//   Run_Calculation    the calculate command
//   Start_Calc_Run     the window's run callback
//   Start_Calc_Run_For_Actions  the same run on the current actions
//   Run_Calc_Guarded   one run with its recovery and clean-up
//   Run_Calc_Body      the steps of one run
//   Release_Solver_Results
//   Abort_Calc         leaves the run (or, outside one, the program)
//   Calc_Run_Active    1 while a guarded run is under way
//   Calc_Abort         what Abort_Calc throws; caught by the guarded run only
//   Set_Calc_Run_Step  a step of the body run in tests and by the later
//                      parts of the run (load-case results, verifications)
//   Set_Calc_Frame_Hooks  the frame's stale flag, detail points, result sets,
//                      content flags and engine settings
//   Current_Engine_Settings  what the engine takes of the global options
//   Remove_Rerun_Result_Nodes  the last run's nodes that this run makes again
//   Calc_Progress_Callback  the engine's step callback of the run
#pragma once

#include <cstdio>

#include "bexacalc/grbinit.h"

// The calculate command: 0 when the pre-check refused (no window) or the
// run failed; non-zero when the results are there.
int Run_Calculation();
// Closes all files, removes the component's "*.PVW", "_PVW.OLI",
// "NWL*.OLI", "*.XTR" and "_HOT.oli", then the guarded run.
int Start_Calc_Run(int a, int b);
// The same steps for a run on the current actions outside the calculation
// window (the column's unit-moment analyses): the run files removed, then
// the guarded run; its result.
int Start_Calc_Run_For_Actions();
// The run body behind its recovery point: an abort (Calc_Abort) releases the
// solver, removes the run files and restores the actions and verification
// tree; 0 then.
int Run_Calc_Guarded();
int Run_Calc_Body();
void Release_Solver_Results();

// The engine's step callback that the run installs: the step number on the
// current collective's progress row of the calculation window, then the
// engine's own step callback; its result.
int Calc_Progress_Callback(int step, int load_cases);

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

// What the run does once the system and the loads are in the engine:
// returns the run's result. The default is the load-case results with the
// pass over the load collectives (Calc_Lastfall_Results); null puts it back.
using Calc_Run_Step = int (*)();
void Set_Calc_Run_Step(Calc_Run_Step step);

// The detail verification points of the output scope, which the frame
// keeps: handed to the engine as extra result points before the loads, and
// their global x for the lists of the axis run, and the writer of their
// output scopes at the end of the verification input file. Null: none.
struct Calc_Detail_Hooks {
  int (*define)();
  int (*positions)(double* x, int capacity);
  int (*scope_blocks)(FILE* file) = nullptr;
};
void Set_Calc_Detail_Hooks(const Calc_Detail_Hooks* hooks);

// What the engine takes of the global options: the carried components
// (kGrb... flags) at its set-up in every run body; the iteration limits when
// the calculation starts, so that the reinforcement iteration's passes can
// loosen and restore them; the five subdivision factors. The defaults: the
// axial, both bending and the St Venant groups, the engine's limits as they
// stand, the factors 1.0, 1.0, 1.0, 0.5 and 1.0.
struct Calc_Engine_Settings {
  int flags = kGrbAxial | kGrbPlane1 | kGrbPlane2 | kGrbStVenant;
  Grb_Iteration_Options limits{};
  double factors[kGrbSubdivisionFactors] = {1.0, 1.0, 1.0, 0.5, 1.0};
  double result_spacing = 0.1;  // maximum distance of the result points, m
};

// What the calculation window and the reinforcement iteration need of the
// frame: its results-stale flag (read when the window opens, set when it
// closes without valid results), the count of detail points on sections
// (whose linear results keep the linear calculation on), and the rebuild of
// the result list's sets after every run. Null: none.
struct Calc_Frame_Hooks {
  int (*results_stale)() = nullptr;
  void (*set_results_stale)() = nullptr;
  int (*detail_points)() = nullptr;
  // The result list's sets, rebuilt from this run's result nodes.
  void (*result_windows)() = nullptr;
  // At the window's end: the program's calculation-state bits (see the
  // window's hook of that name).
  int (*end_flags)() = nullptr;
  // At the start of every run body: the program's content flags of the
  // result output, derived from the model as it is calculated.
  void (*content_flags)() = nullptr;
  // The engine's settings of the program's global options, filled over the
  // run's defaults (see Calc_Engine_Settings).
  void (*engine_settings)(Calc_Engine_Settings* settings) = nullptr;
  // At the start of every run: the global options' protocol level of the
  // engine (6 without) and their analysis option word (0xa0001 without).
  int (*protocol_level)() = nullptr;
  int (*analysis_options)() = nullptr;
};
void Set_Calc_Frame_Hooks(const Calc_Frame_Hooks& hooks);

// The defaults with the frame's settings over them.
Calc_Engine_Settings Current_Engine_Settings();

// The result nodes a run makes again go at its start: with the linear and
// the nonlinear calculation every node; without the linear calculation (a
// later pass of the reinforcement iteration) the summary nodes and the
// verification results of the kinds with collective results; with the
// linear calculation alone the summary nodes and the other kinds' results.
// Only nodes of kinds 1 and 2 with the result types 2, 5, 6, 7, 11, 15 and
// 21 are ever taken. The collective nodes of the last run are forgotten.
void Remove_Rerun_Result_Nodes();
