// Process-wide state of the desktop stand-in: the reset registry that tests
// use, the test mode, the end of the process and the clock.
//
// The program keeps the process-wide state its design calls for, grouped per
// subsystem. Each group registers a reset function once; tests call
// Reset_All_State() before every test so that no test depends on another.
//
//   Register_State_Reset   adds a reset function (called at static init)
//   Reset_All_State        calls every registered reset function
//   VUK_Set_Test_Mode      switches the test mode (exit throws, clock virtual)
//   VUK_Exit               ends the process (throws VukProcessExit in tests)
//   VUK_At_Exit, VUK_Run_At_Exit   closers that run when the process ends
//   Vuk_Mark_Output_Lost, Vuk_Output_Lost   output that never arrived
//   VUKSleep/Wait_Seconds  wait; under tests they only advance the clock
//   VUK_Clock_Ms           milliseconds since an arbitrary start
#pragma once

#include <cstdint>
#include <stdexcept>

// Adds fn to the functions Reset_All_State calls; returns a dummy value so a
// namespace-scope `static const int` can register at start-up.
int Register_State_Reset(void (*fn)());

// Puts every registered group back to its start state.
void Reset_All_State();

// Test mode: VUK_Exit throws instead of ending the process, VUKSleep only
// advances a virtual clock, message boxes are not echoed to standard error.
void VUK_Set_Test_Mode(bool on);
bool VUK_Test_Mode();

// Thrown by VUK_Exit under tests; carries the exit status.
struct VukProcessExit : std::runtime_error {
  explicit VukProcessExit(int s);
  int status;
};

// Status of an end that would have been 0 after output was lost.
inline constexpr int kVukOutputLostStatus = 7;

// Ends the process where the program would call exit: flushes the transcript
// and standard streams, then exits with status (kVukOutputLostStatus for 0
// once output was lost). Under tests it throws VukProcessExit(status)
// instead.
[[noreturn]] void VUK_Exit(int status);

// Marks that a list, its PDF or another file meant for the user could not
// be written (after the box that said so); the end's status tells it.
void Vuk_Mark_Output_Lost();
bool Vuk_Output_Lost();

// Registers a closer (once per function) that VUK_Exit runs, last
// registered first; tests trigger them with VUK_Run_At_Exit, which also
// empties the list. The list is emptied by Reset_All_State.
void VUK_At_Exit(void (*fn)());
void VUK_Run_At_Exit();

// The clock behind VUKSleep, Wait_Seconds and polling loops.
int64_t VUK_Clock_Ms();
// Waits ms milliseconds (virtual under tests: the clock advances at once).
void VUKSleep(int ms);
// Waits the given seconds, as VUKSleep.
void Wait_Seconds(double seconds);
