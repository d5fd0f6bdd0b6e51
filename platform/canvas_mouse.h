// The mouse over the screen, as far as the drawing code reads it. Mouse
// states arrive as events in the queue of events.h, filled by the event
// source (the scripted user) or by tests. Get_Mouse_Event with the queue
// empty asks the source only while a button is held (the user will move or
// let go); otherwise, and without a source, the buttons count as released
// at the last position, so that no loop waits for a button forever.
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

// Takes the next mouse state into the mouse state (keys typed meanwhile wait
// for getkey; a resize or close is carried out). With none queued: while a
// button is held the event source is asked (a wait); otherwise the buttons
// are released and the position stays. Returns 1 when a state was taken,
// else 0.
int Get_Mouse_Event();

// Sets the cursor's visibility mode (-1 hidden, 0 shown; headless nothing is
// drawn) and returns the previous mode.
int msVisi(int mode);

// Queues a mouse state: position, left and right button (1 held).
void Queue_Mouse_Event(int x, int y, int left, int right);
// Number of mouse states still queued.
int Queued_Mouse_Events();
