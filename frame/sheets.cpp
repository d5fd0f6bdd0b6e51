#include "frame/sheets.h"

#include "frame/framestate.h"
#include "frame/mainwin.h"
#include "frame/objsheet.h"
#include "itools/screen.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/vukstate.h"

namespace {

constexpr int kPopupWidth = 91, kPopupHeight = 63;
constexpr int kOutsideId = 10;

struct Popup_State {
  int offset[2][2] = {{22, 38}, {22, 38}};
  void Reset() { *this = Popup_State{}; }
};
Popup_State g_popups;
const int kRegistered = Register_State_Reset([] { g_popups.Reset(); });

// The picture is drawn over the button; the face itself is blank.
const unsigned char kBlank[4 * 29] = {};
const PS_Raster kButtonFace = {69, 29, 4, kBlank, nullptr};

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
  int* offset = g_popups.offset[index];
  msStCu(x1 + offset[0], y1 + offset[1]);
  Activate_Prop_Sheet();
  const int id = Edit_Prop_Sheet();
  GetVUKMessage(VUK_MSG_LEFT_UP, nullptr);
  int cx = 0, cy = 0;
  msStat(&cx, &cy);
  offset[0] = cx - x1;
  offset[1] = cy - y1;
  return id;
}

}  // namespace

int Globales_Popup(int left, int top, int right, int bottom, int x, int y) {
  (void)kRegistered;
  const Popup_Look look = {"GLOBALES", 0, "glbbuts.bmp", "Globale\nEinstellungen"};
  if (Run_Popup(0, look, left, top, right, bottom, x, y) == 1 && Global_Options_Sheet()) {
    Frame().stale |= kStale_Results | kStale_System;
    Request_Redraw(-1);
  }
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
  *dx = g_popups.offset[popup ? 1 : 0][0];
  *dy = g_popups.offset[popup ? 1 : 0][1];
}

void Screen_Display_Options() {}
int Print_Options_Hook() { return 0; }
void Open_Detail_Points_Table() {}
