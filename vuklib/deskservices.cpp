#include "vuklib/deskservices.h"

#include <unistd.h>

#include <string>

#include "platform/canvas.h"
#include "platform/vukenv.h"
#include "platform/vukfmt.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"

namespace {

struct Desk_State {
  int running = 0;
  int x = 0, y = 0;
  double deadline = 0.0;
  int sand_x = 0, sand_y = 0, sand_background = -1, sand_frame = 0;

  void Reset() { *this = Desk_State{}; }
};
Desk_State g_desk;
const int kDeskservicesRegistered = Register_State_Reset([] { g_desk.Reset(); });

double Clock_Seconds() { return static_cast<double>(VUK_Clock_Ms()) / 1000.0; }

// One frame of the animation: an hourglass on a light panel.
void Draw_Frame(int x, int y) {
  const int s = kWaitAnimationSize;
  int saved = 0;
  pxQFgc(&saved);
  pxFgc(Nearest_RGB_Color(240, 240, 240));
  pxRect(x, y, x + s - 1, y + s - 1);
  pxFgc(Nearest_RGB_Color(0, 88, 176));
  const int m = x + s / 2, t = y + 12, b = y + s - 13;
  const int xs[] = {x + 20, x + s - 21, m, x + s - 21, x + 20, m};
  const int ys[] = {t, t, (t + b) / 2, b, b, (t + b) / 2};
  pxFill(6, xs, ys);
  pxFgc(saved);
}

}  // namespace

void Start_Wait_Animation(int x, int y) {
  (void)kDeskservicesRegistered;
  if (g_desk.running) return;
  g_desk.x = x < 0 ? NPIXEL_X / 2 - 41 : x;
  g_desk.y = y < 0 ? NPIXEL_Y / 2 - 41 : y;
  const int s = kWaitAnimationSize;
  Save_Screen_Rectangle(g_desk.x, g_desk.y, g_desk.x + s - 1, g_desk.y + s - 1);
  Draw_Frame(g_desk.x, g_desk.y);
  pxFlsh();
  g_desk.running = 1;
}

void Stop_Wait_Animation() {
  if (!g_desk.running) return;
  g_desk.running = 0;
  const int s = kWaitAnimationSize;
  Restore_Screen_Rectangle(g_desk.x, g_desk.y, g_desk.x + s - 1, g_desk.y + s - 1);
  pxFlsh();
  VUKSleep(300);
}

int Wait_Animation_Running() { return g_desk.running; }

double Set_Time_Deadline(double seconds) {
  const double now = Clock_Seconds();
  g_desk.deadline = now + seconds;
  return now;
}

int Time_Deadline_Passed() { return Clock_Seconds() >= g_desk.deadline ? 1 : 0; }

void Start_Sand_Clock(int x, int y, int background) {
  g_desk.sand_x = x;
  g_desk.sand_y = y;
  g_desk.sand_background = background;
  g_desk.sand_frame = 0;
  Set_Time_Deadline(0.0);
}

void Step_Sand_Clock() {
  if (!Time_Deadline_Passed()) return;
  const int x = g_desk.sand_x, y = g_desk.sand_y, k = g_desk.sand_frame;
  const int w = kSandClockWidth, h = kSandClockHeight;
  int saved = 0;
  pxQFgc(&saved);
  pxFgc(g_desk.sand_background);
  pxRect(x, y, x + w - 1, y + h - 1);
  pxFgc(saved);
  pxDrawPartialTransparentDIB("animsandclock.bmp", w * k, 0, w * k + w - 1, h - 1, x, y, x + w - 1,
                              y + h - 1, 0, 0, 192, 192, 192);
  pxFlsh();
  g_desk.sand_frame = (k + 1) % kSandClockFrames;
  Set_Time_Deadline(kSandClockInterval);
}

int Selection_Tool_Available() {
  const char* exec = VUKGetEnv("EXEC");
  if (!exec) return 0;
  char name[1024];
  Vuk_Snprintf(name, sizeof name, "%s\\Tresnopa.exe", exec);
  const std::string path = Vuk_Find_Path(name);
  return access(path.c_str(), X_OK) == 0 ? 1 : 0;
}
