#include "nad/nadwarn.h"

#include <string>

#include "itools/screen.h"
#include "nad/nadselect.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/vukstate.h"

namespace {

constexpr int kNadwarnIdOk = 2;
constexpr int kIdSelect = 3;

// The sheet's centre: the screen's at first, then where the user left it.
struct Nad_Warning_State {
  bool placed = false;
  int cx = 0, cy = 0;
  void Reset() { *this = Nad_Warning_State{}; }
} g_warning;

const int kNadwarnRegistered = Register_State_Reset([] { g_warning.Reset(); });

// A blank face that sizes the picture button to 40 x 41 pixels; the
// picture is drawn over it.
const unsigned char kNadwarnBlankRows[4 * 32] = {};
const PS_Raster kSelectFace = {29, 32, 4, kNadwarnBlankRows, "Anwendungs-\ndokument\nauswählen"};

void Yellow_Frame(int x1, int y1, int x2, int y2) {
  int colour;
  pxQFgc(&colour);
  pxFgc(Nearest_RGB_Color(232, 232, 0));
  pxRect(x1, y1, x2, y2);
  pxFgc(colour);
}

// The sheet's texts are in the sheet font.
constexpr int kSheetFont = 4096;

// The name as it fits in its yellow frame: cut with "..." where it is wider.
std::string Fitted_Name(const char* name, int width) {
  std::string text = name ? name : "";
  if (Text_Width_In_Font(text.c_str(), kSheetFont) <= width) return text;
  while (!text.empty() && Text_Width_In_Font((text + "...").c_str(), kSheetFont) > width) text.pop_back();
  return text + "...";
}

}  // namespace

int Show_NAD_Warning_Sheet(const char* requested, const char* active) {
  (void)kNadwarnRegistered;
  if (!g_warning.placed) {
    g_warning.cx = NPIXEL_X / 2;
    g_warning.cy = NPIXEL_Y / 2;
    g_warning.placed = true;
  }
  const int x1 = g_warning.cx - 130, x2 = g_warning.cx + 130;
  const int y1 = g_warning.cy - 112, y2 = g_warning.cy + 112;
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Warnung", 4, 1);
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);
  // The list area of the sheet: texts at x 10, the names at x 14.
  const int ax = x1 + 10, ay = y1 + 40;
  Draw_Funny_Area_to_PS(4, ax, ay, x2 - 10, y2 - 10, 0);
  Yellow_Frame(ax + 10, ay + 27, ax + 230, ay + 42);
  Yellow_Frame(ax + 10, ay + 102, ax + 230, ay + 117);
  Draw_Funny_Text_to_PS(ax + 10, ay + 20, "Das mit dem Programm verknüpfte NAD", 0, 0);
  // A name is written from 4 pixels inside its frame and ends 2 pixels
  // before the frame's right edge.
  const int name_width = 230 - 14 - 2;
  Draw_Funny_Text_to_PS(ax + 14, ay + 38, Fitted_Name(requested, name_width).c_str(), 0, 0);
  Draw_Funny_Text_to_PS(ax + 10, ay + 56, "kann nicht gefunden werden.", 0, 0);
  Draw_Funny_Text_to_PS(ax + 10, ay + 79, "Um die Stabilität des Programms zu", 0, 0);
  Draw_Funny_Text_to_PS(ax + 10, ay + 95, "gewährleisten, wird auf das NAD", 0, 0);
  Draw_Funny_Text_to_PS(ax + 14, ay + 113, Fitted_Name(active, name_width).c_str(), 0, 0);
  Draw_Funny_Text_to_PS(ax + 10, ay + 131, "umgeschaltet. Wenn Sie dies", 0, 0);
  Draw_Funny_Text_to_PS(ax + 10, ay + 147, "nicht wünschen, wählen Sie", 0, 0);
  Draw_Funny_Text_to_PS(ax + 10, ay + 163, "bitte ein anderes NAD aus.", 0, 0);
  const int select = Add_Single_Button_to_PS(ax + 173, ay + 124, kIdSelect, 1, 0, &kSelectFace, 0);
  Set_Comment_to_Button_PS(select, kSelectFace.name);
  pxDrawPartialTransparentDIB("NAD\\Buttons.bmp", 0, 598, 39, 638, ax + 173, ay + 124, ax + 212,
                              ay + 164, 201, -1, 255, 251, 240);
  Snap_Colored_Layout_of_Single_Button(select);
  Add_Single_Button_to_PS(x2 - 36, y1 + 1, kNadwarnIdOk, 1, 0, SYMBOLIC_OK_RASTER, 0);
  Activate_Prop_Sheet();
  int id = 0;
  do id = Edit_Prop_Sheet();
  while (id != kNadwarnIdOk && id != kIdSelect && id != 0);
  Inquire_Prop_Sheet_Displacement(&dx, &dy);
  g_warning.cx += dx;
  g_warning.cy += dy;
  Undefine_Prop_Sheet();
  return id == kIdSelect ? Edit_NAD_Selection() : 0;
}
