// Desktop services the dialog toolkit relies on: the wait animation shown
// during long work, a deadline on the processor clock, and whether the
// desktop's internal-forces selection tool is installed, and the sand clock
// of wait windows. (The other services of the desktop join this file.)
//
// The animation is drawn on the main thread: starting it draws its picture
// once, stopping it puts the screen back, so that nothing draws on the
// canvas while the program does.
//
//   Start_Wait_Animation, Stop_Wait_Animation, Wait_Animation_Running
//   Set_Time_Deadline, Time_Deadline_Passed
//   Start_Sand_Clock, Step_Sand_Clock
//   Selection_Tool_Available
#pragma once

// Size of the animation's picture in pixels.
inline constexpr int kWaitAnimationSize = 82;

// Shows the wait animation with its top-left corner at (x, y) (negative:
// 41 px left of and above the screen centre). Nothing when it runs.
void Start_Wait_Animation(int x, int y);
// When it runs: puts back the screen under it and waits 300 ms.
void Stop_Wait_Animation();
// 1 while the animation is shown.
int Wait_Animation_Running();

// Sets the deadline to the processor clock in seconds plus seconds;
// returns the clock in seconds.
double Set_Time_Deadline(double seconds);
// 1 once the clock has reached the deadline, else 0.
int Time_Deadline_Passed();

// The sand clock: 12 frames of 31 x 61 pixels side by side in the picture
// "animsandclock.bmp" (DATA), grey 192, 192, 192 transparent.
inline constexpr int kSandClockWidth = 31;
inline constexpr int kSandClockHeight = 61;
inline constexpr int kSandClockFrames = 12;
inline constexpr double kSandClockInterval = 0.05;

// Puts the sand clock at (x, y) on the background colour code; its first
// frame is due at once. Sets the deadline (Set_Time_Deadline).
void Start_Sand_Clock(int x, int y, int background);
// When the deadline has passed: paints the clock's rectangle in its
// background, draws the next frame, flushes and sets the next frame due
// kSandClockInterval later. Otherwise nothing.
void Step_Sand_Clock();

// 1 when "<EXEC>\Tresnopa.exe" exists and may be executed, else 0 (also
// without an "EXEC" directory).
int Selection_Tool_Available();
