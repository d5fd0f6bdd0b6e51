// Desktop services the dialog toolkit relies on: the wait animation shown
// during long work, a deadline on the processor clock, and whether the
// desktop's internal-forces selection tool is installed. (The other
// services of the desktop join this file.)
//
// The animation is drawn on the main thread: starting it draws its picture
// once, stopping it puts the screen back, so that nothing draws on the
// canvas while the program does.
//
//   Start_Wait_Animation, Stop_Wait_Animation, Wait_Animation_Running
//   Set_Time_Deadline, Time_Deadline_Passed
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

// 1 when "<EXEC>\Tresnopa.exe" exists and may be executed, else 0 (also
// without an "EXEC" directory).
int Selection_Tool_Available();
