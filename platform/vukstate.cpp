/*
 * Holds what the process needs to end, pause and start afresh: registered reset functions,
 * closers, a clock and a lost-output flag. Ending runs the closers first, so output they report as
 * lost still changes the status that is transcribed. Test mode turns the final exit into an
 * exception and sleeping into a counter. A reset clears clock, flag and closers before the
 * registered functions run, and leaves the test mode as it was.
 */
#include "platform/vukstate.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/desktop_hooks.h"
#include "platform/transcript.h"

namespace {

// The list is built on first use, so static initialisers in other files can register whatever
// order they run in.
std::vector<void (*)()>& Reset_Functions() {
  static std::vector<void (*)()> fns;
  return fns;
}

std::vector<void (*)()>& Exit_Functions() {
  static std::vector<void (*)()> fns;
  return fns;
}

struct ClockState {
  bool test_mode = false;
  int64_t virtual_ms = 0;
} g_clock;

struct ExitState {
  bool output_lost = false;
} g_exit;

}  // namespace

int Register_State_Reset(void (*fn)()) {
  Reset_Functions().push_back(fn);
  return 1;
}

void Reset_All_State() {
  g_clock.virtual_ms = 0;
  g_exit = ExitState{};
  Exit_Functions().clear();
  for (auto fn : Reset_Functions()) fn();
}

void VUK_Set_Test_Mode(bool on) { g_clock.test_mode = on; }
bool VUK_Test_Mode() { return g_clock.test_mode; }

VukProcessExit::VukProcessExit(int s)
    : std::runtime_error("process exit " + std::to_string(s)), status(s) {}

void VUK_At_Exit(void (*fn)()) {
  if (!fn) return;
  for (auto f : Exit_Functions())
    if (f == fn) return;
  Exit_Functions().push_back(fn);
}

void VUK_Run_At_Exit() {
  // A closer may register another; each runs once.
  while (!Exit_Functions().empty()) {
    auto fn = Exit_Functions().back();
    // The closer leaves the list before it runs, so one that itself ends the process is not
    // started again.
    Exit_Functions().pop_back();
    fn();
  }
}

void Vuk_Mark_Output_Lost() { g_exit.output_lost = true; }
bool Vuk_Output_Lost() { return g_exit.output_lost; }

void VUK_Exit(int status) {
  VUK_Run_At_Exit();
  if (status == 0 && g_exit.output_lost) status = kVukOutputLostStatus;
  Transcript_Event("exit", std::to_string(status));
  Transcript_Flush();
  if (g_clock.test_mode) throw VukProcessExit(status);
  std::fflush(nullptr);
  std::exit(status);
}

int64_t VUK_Clock_Ms() {
  if (g_clock.test_mode) return g_clock.virtual_ms;
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void VUKSleep(int ms) {
  if (ms <= 0) return;
  // A window that held back the last screen shows it before the pause.
  if (Desktop_Hooks().present_held) Desktop_Hooks().present_held();
  if (g_clock.test_mode) {
    g_clock.virtual_ms += ms;
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void Wait_Seconds(double seconds) {
  // Rounds to the nearest millisecond: 0.0004 s becomes 0, and VUKSleep then returns at once.
  if (seconds > 0) VUKSleep(static_cast<int>(seconds * 1000.0 + 0.5));
}
