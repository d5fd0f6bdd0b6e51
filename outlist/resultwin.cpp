#include "outlist/resultwin.h"

#include "bexalib/load_fenster.h"
#include "bexalib/loaddraw.h"
#include "bexalib/sysdraw.h"
#include "bexalib/sysview.h"
#include "bexalib/viewsys.h"
#include "pfahl1/pfh_systemgrafik.h"
#include "platform/vukstate.h"

namespace {

// One strip the width of the result pane, inside the gaps around it.
int Result_Strip_Size(int, int) {
  const int* r = Get_View_Pane().result;
  return r[2] - r[0] > 12 ? r[2] - r[0] - 12 : 0;
}

int Loadcase_Before_Draw(Pane_Object*, int, const int*) {
  Load_Drawing_Factor();  // the load copies in place
  return Layout_Loadcase_Window() > 0 ? 1 : 0;
}

int Extreme_Before_Draw(Pane_Object*, int, const int*) {
  Load_Drawing_Factor();
  return Layout_Extreme_Window() > 0 ? 1 : 0;
}

struct Result_Window_Objects {
  Pane_Strip loadcase_strip{-1, 0, 0, 0, Draw_Loadcase_Window, Result_Strip_Size};
  Pane_Strip extreme_strip{-1, 0, 0, 0, Draw_Extreme_Window, Result_Strip_Size};
  Pane_Object loadcase{&loadcase_strip, 1, Loadcase_Before_Draw, nullptr};
  Pane_Object extreme{&extreme_strip, 1, Extreme_Before_Draw, nullptr};
};
Result_Window_Objects g_windows;

}  // namespace

void Init_Result_Windows() {
  Set_System_View_Drawing(Draw_Pfahl_System);
  Result_Window_Sources sources{};
  sources.filter = Result_Window_Filter_Of(0);
  sources.system_view = System_View_Object();
  sources.loadcase_window = &g_windows.loadcase;
  sources.extreme_window = &g_windows.extreme;
  Set_Result_Window_Sources(&sources);
}
