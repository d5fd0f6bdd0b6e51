#include "platform/canvas_mouse.h"

#include <deque>

#include "platform/vukstate.h"

namespace {

struct Mouse_State {
  Vuk_Mouse current;
  std::deque<Vuk_Mouse> queue;
  int visibility = 0;
  void Reset() { *this = Mouse_State{}; }
};
Mouse_State g_mouse;
const int kRegistered = Register_State_Reset([] { g_mouse.Reset(); });

}  // namespace

Vuk_Mouse& Vuk_Mouse_State() {
  (void)kRegistered;
  return g_mouse.current;
}

int Get_Mouse_Event() {
  if (g_mouse.queue.empty()) {
    g_mouse.current.left = 0;
    g_mouse.current.right = 0;
    return 0;
  }
  const int scroll = g_mouse.current.scroll;
  g_mouse.current = g_mouse.queue.front();
  g_mouse.current.scroll += scroll;
  g_mouse.queue.pop_front();
  return 1;
}

int msVisi(int mode) {
  const int previous = g_mouse.visibility;
  g_mouse.visibility = mode;
  return previous;
}

void Queue_Mouse_Event(int x, int y, int left, int right) {
  Vuk_Mouse m;
  m.x = x;
  m.y = y;
  m.left = left ? 1 : 0;
  m.right = right ? 1 : 0;
  g_mouse.queue.push_back(m);
}

int Queued_Mouse_Events() { return static_cast<int>(g_mouse.queue.size()); }
