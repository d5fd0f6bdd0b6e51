/*
 * Shows the active annex's parameters one page at a time, in a loop that runs until OK or 0 comes
 * back. The sheet is laid out and activated first; then the header and the page are filled, and
 * later events refill whichever has gone stale. The page buttons are bound to process-wide state,
 * so when a page event arrives the state already holds the new page. Both view areas are deleted
 * before the sheet is undefined.
 */
#include "nadsheet/nadparam.h"

#include <string>

#include "itools/screen.h"
#include "nad/nadactive.h"
#include "nad/nadselect.h"
#include "nadsheet/nadec0_view.h"
#include "nadsheet/nadec2_sheet.h"
#include "nadsheet/nadec3_sheet.h"
#include "nadsheet/nadec5_sheet.h"
#include "nadsheet/nadlist.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/vukstate.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_events.h"
#include "vuklib/viewarea_items.h"

namespace {

constexpr int kNadparamIdArea = 1;
constexpr int kNadparamIdOk = 2;
constexpr int kNadparamIdPage = 3;
constexpr int kNadparamIdSelect = 4;

struct Nad_Param_Sheet_State {
  int page = kNadPageEC2;  // the page shown last, kept for the process
  void Reset() { *this = Nad_Param_Sheet_State{}; }
} g_nadparam;

// Registered during static initialisation, so a state reset also returns the sheet to the EN 1992
// page.
const int kNadparamRegistered = Register_State_Reset([] { g_nadparam.Reset(); });

// The header: the active annex's flag and name.
void Nadparam_Fill_Header(int header) {
  // Emptied first, since refilling would otherwise add a second flag and name. The name is put
  // into the text here, so the header must be filled again after a change of annex.
  View_Area_Clear(header);
  View_Area_Add_Custom_Item(header, 4, 3, 30, 22, nullptr,
                            [](int x, int y, int, int, void*) { Draw_Active_NAD_Flag(x, y); });
  const std::string text = std::string("Anwendungsdokument:  ") + Get_Active_NAD_Name();
  View_Area_Add_Text(header, 38, 15, text.c_str(), 0x11000, BLACK_CI, 0);
  View_Area_Refresh(header);
}

}  // namespace

int Fill_NAD_Parameter_Page(int area, int page) {
  switch (page) {
    case kNadPageEC0:
      return Build_EC0_Params_View(area, Get_NAD_EC0(), 0);
    case kNadPageEC2:
      return Fill_EC2_Sheet(area, Get_NAD_EC2(), 0);
    case kNadPageEC3:
      return Fill_EC3_Sheet(area, Get_NAD_EC3(), 0);
    case kNadPageEC5:
      return Fill_EC5_Sheet(area, Get_NAD_EC5(), 0);
    default:
      return 0;
  }
}

int Edit_NAD_Parameter_Sheet() {
  (void)kNadparamRegistered;
  // 660 by 600 pixels around the centre: a width of 1280 gives x 310 to 970. The frame check may
  // change the edges through its pointers, so the positions below are computed after it.
  int x1 = NPIXEL_X / 2 - 330, x2 = NPIXEL_X / 2 + 330, y1 = NPIXEL_Y / 2 - 300, y2 = NPIXEL_Y / 2 + 300;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Parameter der nationalen Anwendungsdokumente", 10, 1);
  // The order must match NAD_Parameter_Page, because the loop index is the value a button stores
  // in page.
  static const char* const kPages[4] = {"EN 1990", "EN 1992", "EN 1993", "EN 1995"};
  for (int p = 0; p < 4; ++p)
    Add_Alternativ_Button_to_PS(x1 + 16 + 95 * p, y1 + 68, kNadparamIdPage, 1, &g_nadparam.page, p, kPages[p]);
  Add_Single_Button_to_PS(x2 - 240, y1 + 64, kNadparamIdSelect, 1, 0, "Anwendungsdokument auswählen", 0);
  const int header = Add_Scrollable_View_Area(x1 + 12, y1 + 35, x2 - 12, y1 + 60, 0, 0);
  View_Area_Set_Frame(header, 0);
  View_Area_Set_Colour(header, GetVUKColor(-1));
  // Same rectangle as the scrollable area: input there ends Edit_Prop_Sheet with this id, and the
  // loop passes it on to View_Area_Edit.
  Add_Escape_Area_to_PS(x1 + 12, y1 + 95, x2 - 12, y2 - 45, 1, kNadparamIdArea);
  const int area = Add_Scrollable_View_Area(x1 + 12, y1 + 95, x2 - 12, y2 - 45, 0, 1);
  const int ok = Add_Single_Button_to_PS(x2 - 50, y2 - 36, kNadparamIdOk, 1, 0, SYMBOLIC_OK_RASTER, 0);
  Add_Help_to_PS(x1 + 16, y2 - 36, "NAD_PARAMETER_SHEET");
  Activate_Prop_Sheet();
  Nadparam_Fill_Header(header);
  Fill_NAD_Parameter_Page(area, g_nadparam.page);
  Move_Mouse_Cursor_to_Button_of_PS(ok);
  int result = 0;
  for (;;) {
    const int id = Edit_Prop_Sheet();
    if (id == kNadparamIdArea) {
      // Folding a section: the page is filled again.
      if (View_Area_Edit(area)) Fill_NAD_Parameter_Page(area, g_nadparam.page);
    } else if (id == kNadparamIdPage) {
      Fill_NAD_Parameter_Page(area, g_nadparam.page);
    } else if (id == kNadparamIdSelect) {
      // Another annex brings its own record: both are shown anew.
      result = Edit_NAD_Selection();
      Nadparam_Fill_Header(header);
      Fill_NAD_Parameter_Page(area, g_nadparam.page);
    } else if (id == kNadparamIdOk || id == 0) {
      break;
    }
  }
  View_Area_Delete(area);
  View_Area_Delete(header);
  Undefine_Prop_Sheet();
  return result;
}
