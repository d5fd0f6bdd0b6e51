// The host's progress and trace hooks of the shared libraries: the
// superposition engine, the verification library, the calculation run, the
// point driver of the verifications and the beam system call them at fixed
// places; the program installs its functions at start. A slot left NULL is
// skipped, so the libraries run the same without a host.
//
//   Library_Host_Hooks, Get_Library_Host_Hooks
//   Call_Progress_Count, Call_Progress_Text, Call_Progress_Refresh,
//   Call_Progress_Step, Call_Progress_Busy, Call_Progress_Start,
//   Call_Progress_End, Call_Object_Trace, Call_Calc_System, Call_Zero_Hook
#pragma once

struct Library_Host_Hooks {
  // Bar 0 to 2 with its value and range: the load-collective results give
  // (0, 0, 0) before, (1, i, n) per collective and (2, n, n) after; the
  // verification library sets the ranges at the start of a run.
  void (*progress_count)(int bar, int value, double range) = nullptr;
  // Phase 0 start, 1 step, 2 end, with the caption of the work.
  void (*progress_text)(int phase, const char* caption) = nullptr;
  // After a progress step; inside the result loops.
  void (*progress_refresh)() = nullptr;
  void (*progress_step)() = nullptr;
  // 0 before and 1 after a long step.
  void (*progress_busy)(int state) = nullptr;
  // The verification library opens its progress display (title or null)
  // and closes it after the verification results.
  void (*progress_start)(const char* title) = nullptr;
  void (*progress_end)() = nullptr;
  // The object just processed by the verification code (a point's index).
  void (*object_trace)(int object) = nullptr;
  // During the build of the calculation system.
  void (*calc_system)() = nullptr;
  // Gives 0 in every program so far.
  int (*zero)() = nullptr;
};

// The process-wide table (reset with the library's state under tests).
Library_Host_Hooks& Get_Library_Host_Hooks();

void Call_Progress_Count(int bar, int value, double range);
void Call_Progress_Text(int phase, const char* caption);
void Call_Progress_Refresh();
void Call_Progress_Step();
void Call_Progress_Busy(int state);
void Call_Progress_Start(const char* title);
void Call_Progress_End();
void Call_Object_Trace(int object);
void Call_Calc_System();
// The hook's answer; 0 without one.
int Call_Zero_Hook();
