/*
 * Draws the wait window from the desktop's message box, a sand clock and a progress text. Opening
 * computes the placement from the screen size and keeps it in one shared state; updates draw at
 * those coordinates, so the window has to be opened first. The same three functions are offered as
 * a table of callbacks for the temperature field.
 */
#include "stbnch/geduld.h"

#include <cstring>

#include "platform/canvas.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "vuklib/deskservices.h"

namespace {

struct Geduld_State {
  Geduld_Fenster_Lage lage{};
  void Reset() { lage = Geduld_Fenster_Lage{}; }
};
Geduld_State g_geduld;
// Registered during static initialisation, so that a state reset also clears the placement.
const int kRegistered = Register_State_Reset([] { g_geduld.Reset(); });

constexpr int kFontBox = 4096;
constexpr int kFontText = 4098;
constexpr int kRechtsBuendig = 68;  // right-aligned (0x04) with the desktop's bit 0x40

}  // namespace

void Start_Sanduhr_Animation(int x, int y, int background) { Start_Sand_Clock(x, y, background); }

void Step_Sanduhr_Animation() { Step_Sand_Clock(); }

void Open_Geduld_Fenster() {
  (void)kRegistered;
  Init_Message();
  const int cx = NPIXEL_X / 2, cy = NPIXEL_Y / 2;
  Geduld_Fenster_Lage& l = g_geduld.lage;
  l.x = cx - 165;
  l.y = cy - 50;
  l.text_x1 = cx - 149;
  l.text_y1 = cy + 20;
  l.text_x2 = cx - 19;
  l.text_y2 = cy + 32;
  l.anker_x = cx - 22;
  l.anker_y = cy + 28;
  Set_Message_Position(l.x, l.y);
  Set_Message_Font(kFontBox);
  Set_Message_Symbol(4, 1, 0, 0);
  Fill_Message("  Bitte      ");
  Fill_Message("  etwas      ");
  Fill_Message("  Geduld ....");
  Show_Message();
  // Started after the box is shown, so that the clock is drawn on top of it; the step at the end
  // draws the first frame at once.
  Start_Sanduhr_Animation(l.x + 15, l.y + 5, -1);
  pxFlsh();
  Step_Sanduhr_Animation();
}

void Update_Geduld_Fenster(const char* text) {
  const Geduld_Fenster_Lage& l = g_geduld.lage;
  if (text) {
    // The old text is painted over first, otherwise a shorter one would leave remains at its left.
    pxFgc(GetVUKColor(-1));
    pxRect(l.text_x1, l.text_y1, l.text_x2, l.text_y2);
    pxFgc(BLACK_CI);
    pxSFnt(kFontText);
    pxBTxt(l.anker_x, l.anker_y, l.anker_x, l.anker_y, text, static_cast<int>(std::strlen(text)),
           kRechtsBuendig);
  }
  pxFlsh();
  Step_Sanduhr_Animation();
}

void Close_Geduld_Fenster() {
  Quit_Message();
  pxFlsh();
}

const Geduld_Fenster_Lage& Get_Geduld_Fenster_Lage() { return g_geduld.lage; }

const Warte_Box* Geduld_Warte_Box() {
  static const Warte_Box box = {Open_Geduld_Fenster, Update_Geduld_Fenster, Close_Geduld_Fenster};
  return &box;
}
