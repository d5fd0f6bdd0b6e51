// The calculation window of the column verification, as far as the pile
// run needs it: it shows the progress and message lists, runs the run
// callback once (the reinforcement iteration without a variable
// reinforcement is one pass) and writes the result. What it shows and writes
// around the run (the lists, the result list and the summary, the stale
// results) the calculation run installs as hooks, since this folder lies
// below it. Headless: the window's sheet is not drawn; the run starts at
// once, as on the window's first event.
//
//   Calc_Window_Hooks, Set_Calc_Window_Hooks, Calc_Window
#pragma once

struct Calc_Window_Hooks {
  void (*open_texts)() = nullptr;    // the two lists, empty
  void (*after_run)() = nullptr;     // result list and summary
  void (*failed)() = nullptr;        // a run with result 0: lists deleted, results stale
  void (*close_texts)() = nullptr;
};
void Set_Calc_Window_Hooks(const Calc_Window_Hooks& hooks);

// Runs run(0, 0) and writes its result into *result (when given); returns
// the result.
int Calc_Window(int (*run)(int, int), int* result);
