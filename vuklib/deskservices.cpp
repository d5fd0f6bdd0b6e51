#include "vuklib/deskservices.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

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

// The wait animation's thread. Only the program's thread starts and stops
// it; the thread reads what Start wrote before it began (position and
// picture) and shares nothing else but the run flag, under the mutex. It
// draws through the screen's block calls alone, each frame one whole call.
class Animation_Thread {
 public:
  ~Animation_Thread() { Stop(true); }

  // Starts the thread for the square at (x, y); false when it could not.
  bool Start(int x, int y) {
    Stop(false);
    x_ = x;
    y_ = y;
    picture_.clear();
    picture_ok_ = Vuk_Read_Picture("Anima2.bmp", &picture_w_, &picture_h_, &picture_);
    frames_ = 0;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      run_ = true;
      put_back_ = true;
    }
    try {
      thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
      const std::lock_guard<std::mutex> lock(mutex_);
      run_ = false;
      return false;
    }
    return true;
  }

  // Clears the run flag, wakes the thread and waits for its end; put_back:
  // the thread puts back the screen under the square first.
  void Stop(bool put_back) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      run_ = false;
      put_back_ = put_back;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  int Frames() const { return frames_; }

 private:
  // Keeps the screen under the square, then shows the twelve frames in turn
  // until the flag is cleared, pausing 100 ms between them by the wall
  // clock (the program's clock is the program thread's, virtual in tests).
  void Run() {
    const int s = kWaitAnimationSize;
    const std::vector<uint32_t> background = Vuk_Read_Screen_Block(x_, y_, s, s);
    std::vector<uint32_t> frame;
    std::unique_lock<std::mutex> lock(mutex_);
    for (int k = 0; run_; k = (k + 1) % kWaitAnimationFrames) {
      lock.unlock();
      Compose(k, background, &frame);
      Vuk_Put_Screen_Block(x_, y_, s, s, frame);
      ++frames_;
      lock.lock();
      wake_.wait_for(lock, std::chrono::milliseconds(100), [this] { return !run_; });
    }
    const bool put_back = put_back_;
    lock.unlock();
    if (put_back) Vuk_Put_Screen_Block(x_, y_, s, s, background);
  }

  // Frame k of the picture over the background: the square from (1 + 85k,
  // 1), yellow transparent; a grey framed cross when the picture is
  // missing, as the screen shows one.
  void Compose(int k, const std::vector<uint32_t>& background, std::vector<uint32_t>* frame) const {
    const int s = kWaitAnimationSize;
    *frame = background;
    for (int r = 0; r < s; ++r)
      for (int c = 0; c < s; ++c) {
        uint32_t& p = (*frame)[static_cast<size_t>(r) * s + c];
        if (!picture_ok_) {
          if (r == 0 || c == 0 || r == s - 1 || c == s - 1 || r == c || r + c == s - 1) p = 0x808080;
          continue;
        }
        const int px = std::clamp(1 + kWaitAnimationPitch * k + c, 0, picture_w_ - 1);
        const int py = std::clamp(1 + r, 0, picture_h_ - 1);
        const uint32_t v = picture_[static_cast<size_t>(py) * picture_w_ + px];
        if (v != 0xFFFF00) p = v;
      }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  bool run_ = false;       // under mutex_
  bool put_back_ = true;   // under mutex_
  std::atomic<int> frames_{0};
  std::thread thread_;
  // Written by Start before the thread begins.
  int x_ = 0, y_ = 0;
  bool picture_ok_ = false;
  int picture_w_ = 0, picture_h_ = 0;
  std::vector<uint32_t> picture_;
};

// Made at first use, after the screen, so that it ends (and its thread with
// it) before the screen goes at the end of the process.
Animation_Thread& Wait_Animation_Thread() {
  static Animation_Thread animation;
  return animation;
}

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
// A test that left the animation running: its thread ends without drawing.
const int kDeskservicesRegistered = Register_State_Reset([] {
  Wait_Animation_Thread().Stop(false);
  g_desk.Reset();
});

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
  if (!Wait_Animation_Thread().Start(x, y)) return 0;
  g_desk.running = 1;
  return 1;
}

int Stop_Wait_Animation() {
  if (!g_desk.running) return 0;
  g_desk.running = 0;
  Wait_Animation_Thread().Stop(true);
  VUKSleep(300);
  return 1;
}

int Wait_Animation_Running() { return g_desk.running; }

int Wait_Animation_Frames() { return Wait_Animation_Thread().Frames(); }

void Wait_Animation_Square(int* x, int* y) {
  if (x) *x = g_desk.x;
  if (y) *y = g_desk.y;
}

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
