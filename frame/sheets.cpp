#include "frame/sheets.h"

#include "bexalib/activies.h"
#include "bexalib/scales.h"
#include "frame/framestate.h"
#include "frame/mainwin.h"
#include "frame/objsheet.h"
#include "itools/screen.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/vukstate.h"
#include "resview/outpanel.h"
#include "viewer/resultview.h"
#include "vuklib/viewarea.h"

namespace {

constexpr int kPopupWidth = 91, kPopupHeight = 63;
constexpr int kOutsideId = 10;

struct Sheets_State {
  int offset[2][2] = {{22, 38}, {22, 38}};
  // Centres of the display-option sheets, per medium (-1: not yet opened).
  int options_centre[2][2] = {{-1, -1}, {-1, -1}};
  Display_Scales scales_copy{};  // the screen sheet's working copy
  void Reset() { *this = Sheets_State{}; }
};
Sheets_State g_sheets;
const int kSheetsRegistered = Register_State_Reset([] { g_sheets.Reset(); });

// The picture is drawn over the button; the face itself is blank.
const unsigned char kSheetsBlank[4 * 29] = {};
const PS_Raster kButtonFace = {69, 29, 4, kSheetsBlank, nullptr};

struct Popup_Look {
  const char* title;
  int title_font;
  const char* picture;
  const char* comment;
};

// The popup's button id when it was clicked, else the id it ended with.
int Run_Popup(int index, const Popup_Look& look, int left, int top, int right, int bottom, int x, int y) {
  int x1 = x, y1 = y, x2 = x + kPopupWidth, y2 = y + kPopupHeight;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  Animate_Zoom_Rectangle(left, top, right, bottom, x1, y1, x2, y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, "", 2, 0);
  Draw_Funny_Text_to_PS(x1 + 11, y1 + 18, look.title, look.title_font, 2);
  Draw_Funny_Text_to_PS(x1 + 10, y1 + 18, look.title, look.title_font, 2);
  const int button = Add_Single_Button_to_PS(x1 + 7, y1 + 24, 1, 1, 0, &kButtonFace, 0);
  Change_Action_State_PS(button, 0);
  Reset_Button_Frame(button);
  pxDrawTransparentDIB(look.picture, x1 + 8, y1 + 26, x1 + 76, y1 + 54, 210, -1, 192, 192, 192);
  Snap_Colored_Layout_of_Single_Button(button);
  Add_Escape_Area_to_PS(x1, y1, x2, y2, 1, kOutsideId);
  Set_ClickOutsideEvent_to_PS(kOutsideId);
  Set_Comment_to_Button_PS(button, look.comment);
  int* offset = g_sheets.offset[index];
  return Edit_Popup_Sheet_At(x1, y1, offset);
}

// Ids of the display-option sheets.
constexpr int kOptList = 1, kOptOk = 8, kOptCancel = 9, kOptMore = 10, kOptSaveLoad = 20;

// The display-option sheet of the medium; more_button edits what the button
// "mehr" opens. 1 after OK, 0 after cancel.
int Display_Options_Sheet(int medium, const char* title, const char* more_text, int more_text_dx,
                          int more_dx, int (*more_button)()) {
  int* centre = g_sheets.options_centre[medium];
  if (centre[0] < 0) {
    centre[0] = NPIXEL_X / 2;
    centre[1] = NPIXEL_Y / 2;
  }
  const int half_height = (NPIXEL_Y - 100) / 2;
  int x1 = centre[0] - 213, y1 = centre[1] - half_height;
  int x2 = centre[0] + 212, y2 = y1 + NPIXEL_Y - 101;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  centre[0] = x1 + 213;
  centre[1] = y1 + half_height;
  const int cx = centre[0];
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, title, 20, 1);
  const int cancel = Add_Single_Button_to_PS(x1 + 14, y2 - 28, kOptCancel, 1, 0, SYMBOLIC_BREAK_RASTER, 0);
  Add_Help_to_PS(cx + 40, y2 - 28, "BEXAS_SCRNVIEW");
  Add_Single_Button_to_PS(x2 - 40, y2 - 28, kOptOk, 1, 0, SYMBOLIC_OK_RASTER, 0);
  Add_Single_Button_to_PS(cx - 90, y2 - 28, kOptSaveLoad, 1, 0, SYMBOLIC_COPY_RASTER, 0);
  Add_Escape_Area_to_PS(x1 + 10, y1 + 42, x2 - 30, y2 - 68, 1, kOptList);
  const int area = Add_Scrollable_View_Area(x1 + 10, y1 + 42, x2 - 10, y2 - 68, 0, 1);
  Draw_Funny_Text_to_PS(cx + more_text_dx, y2 - 46, more_text, 4096, 2);
  Add_Single_Button_to_PS(cx + more_dx, y2 - 60, kOptMore, 1, 0, SYMBOLIC_MORE_RASTER, 0);
  Move_Mouse_Cursor_to_Button_of_PS(cancel);
  selectionPanelInit(area, medium, 10, 10);
  selectionPanelSave();
  Activate_Prop_Sheet();
  View_Area_Refresh(area);
  int id;
  while ((id = Edit_Prop_Sheet()) != kOptOk && id != kOptCancel && id != 0) {
    if (id == kOptList) {
      selectionPanelClick(area);
    } else if (id == kOptMore) {
      more_button();
    } else if (id == kOptSaveLoad) {
      openSelectionArchive(medium);
      selectionPanelRefresh(area);
    }
  }
  int dx = 0, dy = 0;
  Inquire_Prop_Sheet_Displacement(&dx, &dy);
  centre[0] += dx;
  centre[1] += dy;
  View_Area_Delete(area);
  if (id != kOptOk) selectionPanelRestore();
  selectionPanelFree();
  Undefine_Prop_Sheet();
  return id == kOptOk;
}

int Printed_View_Properties() { return editResultTableProperties(0); }

int Scales_Of_Copy() { return Edit_Display_Scales(&g_sheets.scales_copy); }

}  // namespace

int Globales_Popup(int left, int top, int right, int bottom, int x, int y) {
  (void)kSheetsRegistered;
  const Popup_Look look = {"GLOBALES", 0, "glbbuts.bmp", "Globale\nEinstellungen"};
  // The beam system runs the sheet through the frame's link and, after a
  // change, marks the results and the system stale and redraws everything.
  if (Run_Popup(0, look, left, top, right, bottom, x, y) == 1) Edit_Global_Options();
  Undefine_Prop_Sheet();
  return 1;
}

int Sonstiges_Popup(int left, int top, int right, int bottom, int x, int y) {
  const Popup_Look look = {"SONSTIGES", 0x1000, "etcbuts.bmp", "Objekte\nbearbeiten"};
  if (Run_Popup(1, look, left, top, right, bottom, x, y) == 1) Edit_Objects_Sheet();
  Undefine_Prop_Sheet();
  return 1;
}

void Popup_Cursor_Offset(int popup, int* dx, int* dy) {
  *dx = g_sheets.offset[popup ? 1 : 0][0];
  *dy = g_sheets.offset[popup ? 1 : 0][1];
}

int Printer_Display_Options_Sheet() {
  if (!Display_Options_Sheet(kOutputMediumPrinter, "Darstellungsoptionen (Drucker)", "Linientabellen", -72, 15,
                             Printed_View_Properties))
    return 0;
  Frame().module_data_changed = 1;
  return 1;
}

int Screen_Display_Options_Sheet() {
  g_sheets.scales_copy = *Current_Display_Scales();
  // The scale sheet asks for a redraw of its own when confirmed; a cancel
  // here drops that request with the scales.
  const int redraw_before = Main_Win().redraw;
  if (!Display_Options_Sheet(kOutputMediumScreen, "Darstellungsoptionen (Bildschirm)", "Skalierungsfaktoren", -95,
                             30, Scales_Of_Copy)) {
    Main_Win().redraw = redraw_before;
    return 0;
  }
  // The pile program (variant 6) counts its data as changed.
  Frame().module_data_changed = 1;
  *Current_Display_Scales() = g_sheets.scales_copy;
  return Request_Redraw(2);
}

int Print_Options_Hook() { return 0; }
