// Desktop services of long work: the wait animation, six progress bars, a
// deadline on the processor clock (shared with the hover lists), the sand
// clock of wait windows, and whether the desktop's internal-forces
// selection tool is installed.
//
// The animation runs on a thread of its own while the program's thread is
// busy: it keeps the screen under its square and shows the twelve frames of
// "Anima2.bmp" (DATA; 84 x 84 pixels at a pitch of 85 from (1, 1), yellow
// transparent) in turn, one every 100 ms, until it is stopped; then it puts
// the screen back and ends. Each frame reaches the screen as one whole
// under the screen's lock, past the program thread's drawing state.
//
//   Start_Wait_Animation, Stop_Wait_Animation, Wait_Animation_Running,
//   Wait_Animation_Frames, Wait_Animation_Square
//   Open_Progress_Bar, Set_Progress_Bar, Set_Progress_Bar_Delay,
//   Close_Progress_Bar
//   Set_Deadline, Deadline_Reached (Set_Time_Deadline, Time_Deadline_Passed)
//   Start_Sand_Clock, Step_Sand_Clock
//   Selection_Tool_Available
#pragma once

// Size of the animation's frames in pixels, their number and their pitch
// in the picture.
inline constexpr int kWaitAnimationSize = 84;
inline constexpr int kWaitAnimationFrames = 12;
inline constexpr int kWaitAnimationPitch = 85;

// Starts the wait animation's thread with the square's top-left corner at
// (x, y) (either negative: centred, 41 px left of and above the screen
// centre). Nothing when it runs. 1 when it was started, else 0.
int Start_Wait_Animation(int x, int y);
// When it runs: stops the thread, which puts back the screen under the
// square before it ends, and waits 300 ms; 1. Else 0.
int Stop_Wait_Animation();
// 1 while the animation is shown.
int Wait_Animation_Running();
// The frames the thread has drawn since the animation was last started.
int Wait_Animation_Frames();
// The square's top-left corner on the screen.
void Wait_Animation_Square(int* x, int* y);

// Number of progress bars that can be open at once.
inline constexpr int kProgressBarSlots = 6;
// Opens a bar of width pixels at (x, y), 8 pixels high; framed: on a panel
// of its own, whose screen is put back when the bar closes. The slot (0 to
// 5), or -1 when all are open (nothing drawn).
int Open_Progress_Bar(int x, int y, int width, int framed);
// Fills the bar to fraction of its width (cut to 0 and 1), drawing only what
// changed; then waits the slot's delay. Nothing for a slot not open.
void Set_Progress_Bar(int slot, double fraction);
// Seconds to wait after every change of the bar (0 at opening).
void Set_Progress_Bar_Delay(int slot, double seconds);
// Removes the bar and frees its slot.
void Close_Progress_Bar(int slot);
// The filled length of an open bar in pixels; -1 for a slot not open.
int Progress_Bar_Filled(int slot);

// Sets the deadline to the processor clock in seconds plus seconds;
// returns the clock in seconds.
double Set_Deadline(double seconds);
// 1 once the clock has reached the deadline, else 0.
int Deadline_Reached();
inline double Set_Time_Deadline(double seconds) { return Set_Deadline(seconds); }
inline int Time_Deadline_Passed() { return Deadline_Reached(); }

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
// kSandClockInterval later. Otherwise nothing. Returns the clock in seconds.
double Step_Sand_Clock();
// The frame the next step draws (0 to 11).
int Sand_Clock_Frame();

// 1 when "<EXEC>\Tresnopa.exe" exists and may be executed, else 0 (also
// without an "EXEC" directory).
int Selection_Tool_Available();
