#include "bexalib/sysview.h"

#include "bexalib/system0.h"
#include "platform/vukstate.h"

namespace {

struct Sysview_State;
int System_View_Before_Draw(Pane_Object*, int, const int*);
int System_Strip_Size(int, int);
void System_Strip_Draw(int left, int top, int right, int bottom);

struct Sysview_State {
  Pane_Strip strip{-1, 0, 0, 0, System_Strip_Draw, System_Strip_Size};
  Pane_Object system_view{&strip, 1, System_View_Before_Draw, nullptr};
  void (*draw)(int, int, int, int) = nullptr;
  int area[4] = {};
  int system_hidden = 0;
  int result_hidden = 0;
  void Reset() {
    *this = Sysview_State{};
    system_view.strips = &strip;
  }
};
Sysview_State g_view;
const int kSysviewRegistered = Register_State_Reset([] { g_view.Reset(); });

int System_View_Before_Draw(Pane_Object*, int, const int*) { return g_view.draw ? 1 : 0; }
// One strip as wide as the drawing area inside the gaps before and after
// it, so the pane never scrolls.
int System_Strip_Size(int, int) {
  const int size = g_view.area[2] - g_view.area[0] - 12;
  return size > 0 ? size : 0;
}
void System_Strip_Draw(int left, int top, int right, int bottom) {
  if (g_view.draw) g_view.draw(left, top, right, bottom);
}

}  // namespace

Pane_Object* System_View_Object() {
  (void)kSysviewRegistered;
  return &g_view.system_view;
}

void Set_System_View_Drawing(void (*draw)(int, int, int, int)) { g_view.draw = draw; }


void Set_Drawing_Area(int left, int top, int right, int bottom) {
  g_view.area[0] = left;
  g_view.area[1] = top;
  g_view.area[2] = right;
  g_view.area[3] = bottom;
}

void Get_Drawing_Area(int* left, int* top, int* right, int* bottom) {
  *left = g_view.area[0];
  *top = g_view.area[1];
  *right = g_view.area[2];
  *bottom = g_view.area[3];
}

void After_Layout_Hook() {}
// The mouse areas of records freed or views released since the last wait
// are given back before the next one.
void Update_System_Mouse_Areas() { Free_Queued_MouseAreas(); }
void System_Pane_Hidden(int hidden) { g_view.system_hidden = hidden; }
void Result_Pane_Hidden(int hidden) { g_view.result_hidden = hidden; }
int System_Pane_Is_Hidden() { return g_view.system_hidden; }
int Result_Pane_Is_Hidden() { return g_view.result_hidden; }
