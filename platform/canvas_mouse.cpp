// The mouse state and the cursor's visibility. Mouse events travel in the
// event queue of events.cpp, which also takes them (Get_Mouse_Event).
#include "platform/canvas_mouse.h"

#include "platform/events.h"
#include "platform/vukstate.h"

namespace {

struct Mouse_State {
  Vuk_Mouse current;
  int visibility = 0;
  void Reset() { *this = Mouse_State{}; }
};
Mouse_State g_mouse;
const int kCanvasMouseRegistered = Register_State_Reset([] { g_mouse.Reset(); });

}  // namespace

Vuk_Mouse& Vuk_Mouse_State() {
  (void)kCanvasMouseRegistered;
  return g_mouse.current;
}

int msVisi(int mode) {
  const int previous = g_mouse.visibility;
  g_mouse.visibility = mode;
  return previous;
}

void Queue_Mouse_Event(int x, int y, int left, int right) { Vuk_Post_Mouse(x, y, left, right); }
