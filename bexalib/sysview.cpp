#include "bexalib/sysview.h"

#include "platform/propsheet.h"
#include "platform/vukstate.h"

namespace {

int Empty_View(Pane_Object*, int, const int*) { return 0; }

struct Sysview_State {
  Pane_Object system_view{nullptr, 0, Empty_View, nullptr};
  int calc_system = 0;
  int layout = 0;
  int area[4] = {};
  int system_hidden = 0;
  int result_hidden = 0;
  int result_windows = 0;
  void Reset() { *this = Sysview_State{}; }
};
Sysview_State g_view;
const int kSysviewRegistered = Register_State_Reset([] { g_view.Reset(); });

}  // namespace

Pane_Object* System_View_Object() {
  (void)kSysviewRegistered;
  return &g_view.system_view;
}

void Build_Calc_System(int build) { g_view.calc_system = build ? 1 : 0; }
void Build_Einwirkung_Layout(int build) { g_view.layout = build ? 1 : 0; }
int Calc_System_Built() { return g_view.calc_system; }
int Einwirkung_Layout_Built() { return g_view.layout; }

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
void Update_System_Mouse_Areas() {}
void System_Pane_Hidden(int hidden) { g_view.system_hidden = hidden; }
void Result_Pane_Hidden(int hidden) { g_view.result_hidden = hidden; }
int System_Pane_Is_Hidden() { return g_view.system_hidden; }
int Result_Pane_Is_Hidden() { return g_view.result_hidden; }

void Build_Ergebnisfenster_List() { g_view.result_windows = 0; }
int Result_Window_Count() { return g_view.result_windows; }

void Refresh_Result_Window_List(int control, int* current) {
  if (control >= 0) Truncate_Stringlist_of_PS(control, 0, 0);
  if (current && (*current < 0 || *current >= g_view.result_windows)) *current = 0;
}

void Result_Window_Name(char* buffer, int size, int) {
  if (buffer && size > 0) buffer[0] = '\0';
}

Pane_Object* Result_Window_Object(int) { return nullptr; }
