#include "outlist/resultwin.h"

#include "bexalib/load_fenster.h"
#include "bexalib/sysview.h"
#include "pfahl1/pfh_systemgrafik.h"

void Init_Result_Windows() {
  Set_System_View_Drawing(Draw_Pfahl_System);
  Result_Window_Sources sources{};
  sources.filter = Result_Window_Filter_Of(0);
  sources.system_view = System_View_Object();
  Set_Result_Window_Sources(&sources);
}
