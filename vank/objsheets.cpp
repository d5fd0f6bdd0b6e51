/*
 * Builds two popup command sheets through one shared routine and runs the command whose id comes
 * back. Run_Objects_Sheet lays out the buttons, draws one picture over them and waits for the
 * choice. The sheet is still defined when it returns, so each caller carries out the command first
 * and then calls Undefine_Prop_Sheet. The cursor place of each sheet lives in g_objsheets between
 * calls.
 */
#include "vank/objsheets.h"

#include "bexalib/activies.h"
#include "bexalib/lload.h"
#include "bexalib/sload.h"
#include "itools/screen.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"

namespace {

// Shares the return value with the button ids 1 to 7, so it must differ from them; neither caller
// has a command for it.
constexpr int kOsOutside = 10;

struct Objsheets_State {
  // One pair per sheet, row 0 for creating and row 1 for editing, relative to the sheet's corner.
  // Edit_Popup_Sheet_At gets a pointer to the row, so the place can carry over to the next
  // opening.
  int offset[2][2] = {{22, 38}, {22, 38}};
  void Reset() { *this = Objsheets_State{}; }
} g_objsheets;
const int kObjsheetsRegistered = Register_State_Reset([] { g_objsheets.Reset(); });

// The picture is drawn over the buttons; their faces are blank.
const unsigned char kOsBlank[5 * 29] = {};
const PS_Raster kOsFace = {34, 29, 5, kOsBlank, nullptr};

struct Os_Button {
  int x;
  int id;
  const char* comment;
  bool active;
};

// Runs the sheet; the id it ended with (kOsOutside for a click beside the buttons).
int Run_Objects_Sheet(int index, const char* title, const char* picture, int width, const Os_Button* buttons, int n,
                      int left, int top, int right, int bottom, int x, int y) {
  (void)kObjsheetsRegistered;
  // The corners are passed by address and can be changed by the check, so everything below is
  // placed from x1 and y1, not from x and y.
  int x1 = x, y1 = y, x2 = x + width, y2 = y + 59;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  Animate_Zoom_Rectangle(left, top, right, bottom, x1, y1, x2, y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, "", n + 2, 0);
  // Drawn twice, one pixel apart, which thickens the title.
  Draw_Funny_Text_to_PS(x1 + 11, y1 + 18, title, 0, 2);
  Draw_Funny_Text_to_PS(x1 + 10, y1 + 18, title, 0, 2);
  // Room for 8 buttons; the larger sheet passes 7, and a longer table needs a larger array.
  int handles[8] = {};
  for (int i = 0; i < n; ++i) {
    handles[i] = Add_Single_Button_to_PS(x1 + buttons[i].x, y1 + 24, buttons[i].id, buttons[i].active ? 1 : -1, 0,
                                         &kOsFace, 0);
    Change_Action_State_PS(handles[i], 0);
    Reset_Button_Frame(handles[i]);
  }
  // The order matters: the picture covers the blank button faces, and only then are the buttons'
  // layouts snapped, with the picture in place.
  pxDrawTransparentDIB(picture, x1 + buttons[0].x, y1 + 24, x2 - 7, y1 + 53, 210, -1, 192, 192, 192);
  for (int i = 0; i < n; ++i) Snap_Colored_Layout_of_Single_Button(handles[i]);
  Add_Escape_Area_to_PS(x1, y1, x2, y2, 1, kOsOutside);
  Set_ClickOutsideEvent_to_PS(kOsOutside);
  for (int i = 0; i < n; ++i) Set_Comment_to_Button_PS(handles[i], buttons[i].comment);
  int* offset = g_objsheets.offset[index];
  return Edit_Popup_Sheet_At(x1, y1, offset);
}

}  // namespace

int Create_Objects_Sheet(int left, int top, int right, int bottom, int x, int y) {
  static const Os_Button kButtons[3] = {{7, 1, "Linienlast\nerzeugen", true},
                                        {46, 2, "Einzellast\nerzeugen", true},
                                        {85, 3, "Imperfektion\nerzeugen", true}};
  const int id = Run_Objects_Sheet(0, "ERZEUGEN", "creabuts.bmp", 130, kButtons, 3, left, top, right, bottom, x, y);
  // Stays 1 when the click was beside the buttons, because then none of the New_ functions runs.
  int result = 1;
  if (id == 1) result = New_Linienlast();
  if (id == 2) result = New_Einzellast();
  if (id == 3) result = New_Imperfektion();
  Undefine_Prop_Sheet();
  return result;
}

int Edit_Selection_Sheet(int left, int top, int right, int bottom, int x, int y) {
  const Selection_Counts& c = *Selection_Counters();
  // The ids do not follow the order on the sheet: the fifth button has id 7, and the last two have
  // 5 and 6. The activity is fixed here, from the counts before the sheet opens; deselecting and
  // deleting are offered even with nothing selected.
  const Os_Button buttons[7] = {{10, 1, "Abschnitte\nbearbeiten", c.sections > 0},
                                {48, 2, "Lager\nbearbeiten", c.supports > 0},
                                {86, 3, "Linienlasten\nbearbeiten", c.line_loads > 0},
                                {124, 4, "Einzellasten\nbearbeiten", c.single_loads > 0},
                                {162, 7, "Imperfektionen\nbearbeiten", c.imperfections > 0},
                                {210, 5, "Objekte\nabwählen", true},
                                {248, 6, "Objekte\nlöschen", true}};
  const int id = Run_Objects_Sheet(1, "AUSGEWÄHLTE OBJEKTE BEARBEITEN", "actobuts.bmp", 296, buttons, 7, left, top,
                                   right, bottom, x, y);
  switch (id) {
    case 1: Edit_Selected_Abschnitte(); break;
    case 2: Edit_Selected_Auflager(); break;
    case 3: Unify_Selected_Linienlasten(); break;
    case 4: Unify_Selected_Einzellasten(); break;
    case 7: Unify_Selected_Imperfektionen(); break;
    case 5: Deselect_All_Objects(); break;
    case 6:
      Init_Message();
      Fill_Message("       Die ausgewählten");
      Fill_Message("       Objekte sollen");
      Fill_Message("       gelöscht werden?");
      Set_Message_Symbol(2, 1, 10, 10);
      // Without a yes the selection stays as it was.
      if (Answer_is_Yes(1)) Delete_Selected_Objects();
      break;
    default: break;
  }
  Undefine_Prop_Sheet();
  return 0;
}
