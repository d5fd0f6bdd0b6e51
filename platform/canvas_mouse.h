// The mouse over the screen, as far as the drawing code reads it. Headless,
// mouse states come from a queue that tests (and later the scripted user)
// fill; with the queue empty Get_Mouse_Event reports the buttons released at
// the last position, so that no loop waits for a button forever.
//
//   Get_Mouse_Event               takes the next mouse state
//   M_LEFT, M_RIGHT, M_XPOS, M_YPOS, M_SCROLL   the state taken last
//   msVisi                        shows or hides the cursor
//   Queue_Mouse_Event             queues a state (tests, scripted user)
#pragma once

// The state of the mouse as the last Get_Mouse_Event left it. scroll is the
// wheel (positive one way, negative the other), reset by whoever uses it.
struct Vuk_Mouse {
  int x = 0;
  int y = 0;
  int left = 0;
  int right = 0;
  int scroll = 0;
};
Vuk_Mouse& Vuk_Mouse_State();

#define M_LEFT (Vuk_Mouse_State().left)
#define M_RIGHT (Vuk_Mouse_State().right)
#define M_XPOS (Vuk_Mouse_State().x)
#define M_YPOS (Vuk_Mouse_State().y)
#define M_SCROLL (Vuk_Mouse_State().scroll)

// Takes the next queued state into the mouse state; with none queued the
// buttons are released and the position stays. Returns 1 when a queued
// state was taken, else 0.
int Get_Mouse_Event();

// Sets the cursor's visibility mode (-1 hidden, 0 shown; headless nothing is
// drawn) and returns the previous mode.
int msVisi(int mode);

// Queues a mouse state: position, left and right button (1 held).
void Queue_Mouse_Event(int x, int y, int left, int right);
// Number of states still queued.
int Queued_Mouse_Events();
