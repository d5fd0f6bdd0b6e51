#include "vuklib/deskservices.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/vukenv.h"
#include "platform/vukfmt.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"
#include "vuklib/beamcut.h"

namespace {

struct Progress_Slot {
  int in_use = 0;
  int x = 0, y = 0, width = 0, framed = 0, filled = 0;
  double delay = 0.0;
};

struct Desk_State {
  int running = 0;
  int x = 0, y = 0;
  double deadline = 0.0;
  int sand_x = 0, sand_y = 0, sand_background = -1, sand_frame = 0;
  Progress_Slot bars[kProgressBarSlots];
  // Corners of the one saved panel of a framed bar.
  int panel[4] = {0, 0, 0, 0};

  void Reset() { *this = Desk_State{}; }
};
Desk_State g_desk;
const int kDeskservicesRegistered = Register_State_Reset([] { g_desk.Reset(); });

double Clock_Seconds() { return static_cast<double>(VUK_Clock_Ms()) / 1000.0; }

// The colours of a bar: its shading from the top row down, the bottom row,
// the outline, the lit edge and the empty bar.
enum Bar_Colour { kShade0, kShade1, kShade2, kShade3, kBottom, kBlack, kLit, kEmpty, kBarColours };
int Bar_Colour_Index(Bar_Colour c) {
  static const int rgb[kBarColours][3] = {{32, 96, 192}, {0, 127, 207}, {113, 175, 229}, {166, 202, 240},
                                          {32, 64, 128}, {0, 0, 0},     {255, 251, 240}, {235, 245, 225}};
  return Nearest_Color_Index(rgb[c][0], rgb[c][1], rgb[c][2]);
}

void Bar_Line(Bar_Colour c, int x1, int y1, int x2, int y2) {
  pxFgc(Bar_Colour_Index(c));
  pxLine(x1, y1, x2, y2);
}

void Bar_Rect(int colour, int x1, int y1, int x2, int y2) {
  pxFgc(colour);
  pxRect(x1, y1, x2, y2);
}

bool Slot_Open(int slot) { return slot >= 0 && slot < kProgressBarSlots && g_desk.bars[slot].in_use; }

}  // namespace

int Start_Wait_Animation(int x, int y) {
  (void)kDeskservicesRegistered;
  if (g_desk.running) return 0;
  if (x < 0 || y < 0) {
    x = NPIXEL_X / 2 - 41;
    y = NPIXEL_Y / 2 - 41;
  }
  g_desk.x = x;
  g_desk.y = y;
  const int s = kWaitAnimationSize;
  Save_Screen_Rectangle(x, y, x + s - 1, y + s - 1);
  const int mode = pxBuff(-1);
  pxDrawPartialTransparentDIB("Anima2.bmp", 1, 1, s, s, x, y, x + s - 1, y + s - 1, 0, 0, 255, 255, 0);
  pxBuff(mode);
  pxFlsh();
  g_desk.running = 1;
  return 1;
}

int Stop_Wait_Animation() {
  if (!g_desk.running) return 0;
  g_desk.running = 0;
  const int s = kWaitAnimationSize;
  Restore_Screen_Rectangle(g_desk.x, g_desk.y, g_desk.x + s - 1, g_desk.y + s - 1);
  pxFlsh();
  VUKSleep(300);
  return 1;
}

int Wait_Animation_Running() { return g_desk.running; }

// --- Progress bars ----------------------------------------------------------

int Open_Progress_Bar(int x, int y, int width, int framed) {
  int slot = 0;
  while (slot < kProgressBarSlots && g_desk.bars[slot].in_use) ++slot;
  if (slot == kProgressBarSlots) return -1;
  width = std::max(width, 0);
  g_desk.bars[slot] = Progress_Slot{1, x, y, width, framed, 0, 0.0};
  int saved = 0;
  pxQFgc(&saved);
  if (framed) {
    const int panel[4] = {x - 10, y - 10, x + width + 20, y + 28};
    std::copy(panel, panel + 4, g_desk.panel);
    Save_Screen_Rectangle(panel[0], panel[1], panel[2], panel[3]);
    Bar_Rect(GetVUKColor(-1), panel[0], panel[1], panel[2], panel[3]);
    Draw_Prop_Sheet_Box(x - 10, y - 10, x + width + 10, y + 18);
  }
  Bar_Rect(Bar_Colour_Index(kEmpty), x, y, x + width, y + 7);
  Bar_Line(kBlack, x - 1, y - 1, x + width, y - 1);
  Bar_Line(kBlack, x - 1, y - 1, x - 1, y + 7);
  Bar_Line(kLit, x, y + 8, x + width + 1, y + 8);
  Bar_Line(kLit, x + width + 1, y, x + width + 1, y + 7);
  pxFgc(saved);
  pxFlsh();
  return slot;
}

void Set_Progress_Bar(int slot, double fraction) {
  if (!Slot_Open(slot)) return;
  Progress_Slot& b = g_desk.bars[slot];
  // Cut before converting: a huge or NaN fraction must not overflow.
  const double clamped = std::isnan(fraction) ? 0.0 : std::clamp(fraction, 0.0, 1.0);
  const int d = std::clamp(static_cast<int>(clamped * b.width), 0, b.width);
  const int f = b.filled;
  if (d == f) return;
  int saved = 0;
  pxQFgc(&saved);
  if (d > f) {
    static const Bar_Colour rows[8] = {kShade0, kShade1, kShade2, kShade3, kShade2, kShade1, kShade0, kBottom};
    for (int r = 0; r < 8; ++r) Bar_Line(rows[r], b.x + f, b.y + r, b.x + d, b.y + r);
    Bar_Line(kBlack, b.x + d, b.y, b.x + d, b.y + 7);
  } else {
    Bar_Rect(Bar_Colour_Index(kEmpty), b.x + d, b.y, b.x + f, b.y + 7);
    Bar_Line(kBlack, b.x + f, b.y, b.x + f, b.y + 7);
  }
  pxFgc(saved);
  b.filled = d;
  pxFlsh();
  if (b.delay > 0.0) VUKSleep(static_cast<int>(b.delay * 1000.0));
}

void Set_Progress_Bar_Delay(int slot, double seconds) {
  if (Slot_Open(slot)) g_desk.bars[slot].delay = seconds;
}

void Close_Progress_Bar(int slot) {
  if (!Slot_Open(slot)) return;
  const Progress_Slot& b = g_desk.bars[slot];
  if (b.framed) {
    Restore_Screen_Rectangle(g_desk.panel[0], g_desk.panel[1], g_desk.panel[2], g_desk.panel[3]);
  } else {
    int saved = 0;
    pxQFgc(&saved);
    Bar_Rect(GetVUKColor(-1), b.x - 1, b.y - 1, b.x + b.width + 1, b.y + 8);
    pxFgc(saved);
  }
  pxFlsh();
  g_desk.bars[slot] = Progress_Slot{};
}

int Progress_Bar_Filled(int slot) { return Slot_Open(slot) ? g_desk.bars[slot].filled : -1; }

// --- Deadline and sand clock --------------------------------------------------

double Set_Deadline(double seconds) {
  const double now = Clock_Seconds();
  g_desk.deadline = now + seconds;
  return now;
}

int Deadline_Reached() { return Clock_Seconds() >= g_desk.deadline ? 1 : 0; }

void Start_Sand_Clock(int x, int y, int background) {
  g_desk.sand_x = x;
  g_desk.sand_y = y;
  g_desk.sand_background = background;
  g_desk.sand_frame = 0;
  Set_Deadline(0.0);
}

double Step_Sand_Clock() {
  if (!Deadline_Reached()) return Clock_Seconds();
  const int x = g_desk.sand_x, y = g_desk.sand_y, k = g_desk.sand_frame;
  const int w = kSandClockWidth, h = kSandClockHeight;
  int saved = 0;
  pxQFgc(&saved);
  pxFgc(g_desk.sand_background);
  pxRect(x, y, x + w - 1, y + h - 1);
  pxFgc(saved);
  pxDrawPartialTransparentDIB("animsandclock.bmp", w * k, 0, w * k + w - 1, h - 1, x, y, x + w - 1,
                              y + h - 1, 201, -1, 192, 192, 192);
  pxFlsh();
  g_desk.sand_frame = (k + 1) % kSandClockFrames;
  return Set_Deadline(kSandClockInterval);
}

int Sand_Clock_Frame() { return g_desk.sand_frame; }

int Selection_Tool_Available() { return Is_BeamCutTool_Installed(); }
