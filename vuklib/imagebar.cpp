#include "vuklib/imagebar.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/vukstate.h"
#include "vuklib/deskservices.h"

namespace {

// Waits for a move, a left press or the timer.
constexpr int kBarMask = VUK_MSG_TIMED | VUK_MSG_MOVE | VUK_MSG_LEFT_DOWN;
constexpr int kImagebarHintFont = 4096;
// How far the mouse may stray sideways from an open popup bar.
constexpr int kPopupSlack = 7;

struct Saved_Rect {
  bool on = false;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;

  void Save(int a, int b, int c, int d) {
    Save_Screen_Rectangle(a, b, c, d);
    *this = {true, a, b, c, d};
  }
  void Restore() {
    if (!on) return;
    Restore_Screen_Rectangle(x1, y1, x2, y2);
    on = false;
  }
};

struct Bar_State {
  int backdrop = 1;
  Saved_Rect hint;  // the hint box shown

  void Reset() { *this = Bar_State{}; }
};
Bar_State g_bar;
const int kImagebarRegistered = Register_State_Reset([] { g_bar.Reset(); });

struct Rect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

Rect Button_Rect(const Image_Bar& bar, const Image_Bar_Button& b) {
  const int x = bar.left + b.offset_x, y = bar.top + b.offset_y;
  return {x, y, x + b.width - 1, y + b.height - 1};
}

bool Strictly_Inside(const Rect& r, int x, int y) {
  return r.x1 < x && x < r.x2 && r.y1 < y && y < r.y2;
}

bool Mouse_In_Bar(const Image_Bar& bar) {
  return bar.left <= M_XPOS && M_XPOS <= bar.right && bar.top <= M_YPOS && M_YPOS <= bar.bottom;
}

int Normal_Mode(const Image_Bar_Button& b) { return b.state > 0 ? kImageNormal : kImageInactive; }

void Wait_For_Release(VUK_MESSAGE* msg) {
  while (M_LEFT) GetVUKMessage(VUK_MSG_LEFT_UP, msg);
}

void Imagebar_Show_Hint_Box(const char* hint, int mx, int my) {
  g_bar.hint.Restore();
  Pop_RFont(kImagebarHintFont);
  std::vector<std::string> lines;
  for (const char* p = hint;;) {
    const char* nl = std::strchr(p, '\n');
    lines.emplace_back(p, nl ? static_cast<size_t>(nl - p) : std::strlen(p));
    if (!nl) break;
    p = nl + 1;
  }
  int w = 0;
  for (const std::string& l : lines) {
    int a = 0, b = 0, c = 0, d = 0;
    pxQTxX(l.c_str(), -1, &a, &b, &c, &d);
    w = std::max(w, c);
  }
  const int h = RFONT_HEIGHT * static_cast<int>(lines.size()) + 5;
  int x1 = mx, y1 = my + 20, x2 = mx + w + 10, y2 = my + 20 + h;
  if (x2 >= NPIXEL_X - 4) {
    x1 -= x2 - (NPIXEL_X - 5);
    x2 = NPIXEL_X - 5;
  }
  if (y2 >= NPIXEL_Y - 4) {
    y1 -= y2 - (NPIXEL_Y - 5);
    y2 = NPIXEL_Y - 5;
  }
  int saved = 0;
  pxQFgc(&saved);
  g_bar.hint.Save(x1, y1, x2, y2);
  pxFgc(Nearest_RGB_Color(255, 255, 255));
  pxRect(x1, y1, x2, y2);
  pxFgc(BLACK_CI);
  pxLine(x1, y1, x2, y1);
  pxLine(x2, y1, x2, y2);
  pxLine(x2, y2, x1, y2);
  pxLine(x1, y2, x1, y1);
  for (size_t k = 0; k < lines.size(); ++k)
    pxText(x1 + 5, y1 + static_cast<int>(k + 1) * RFONT_HEIGHT, lines[k].c_str(), -1);
  pxFgc(saved);
  Push_RFont();
  pxFlsh();
}

// Unfolds the popup bar in its frame and draws its buttons; the screen
// under the frame is kept in *saved.
void Open_Popup(const Image_Bar& popup, Saved_Rect* saved) {
  const int fx1 = popup.left - kPopupSlack, fy1 = popup.top - 2;
  const int fx2 = popup.right + kPopupSlack, fy2 = popup.bottom + 2;
  saved->Restore();
  saved->Save(fx1, fy1, fx2, fy2);
  int colour = 0;
  pxQFgc(&colour);
  const int grey = Nearest_RGB_Color(158, 158, 158);
  for (int k = 1; k <= 4; ++k) {
    const int b = fy1 + ((fy2 - fy1) * k) / 4;
    pxFgc(GetVUKColor(-1));
    pxRect(fx1, fy1 + 1, fx2, b);
    pxFgc(-15);
    pxLine(fx1, fy1, fx2, fy1);
    pxLine(fx1 + 1, b - 1, fx2 - 1, b - 1);
    pxLine(fx2 - 1, fy1 + 1, fx2 - 1, b - 1);
    pxFgc(-3);
    pxLine(fx1, b, fx2, b);
    pxLine(fx2, fy1, fx2, b);
    pxFgc(-2);
    pxLine(fx1 + 1, fy1 + 1, fx1 + 1, b - 1);
    pxFgc(grey);
    pxLine(fx1 + 1, fy1 + 1, fx2 - 1, fy1 + 1);
    pxLine(fx1 + 1, fy1 + 2, fx2 - 1, fy1 + 2);
    pxFlsh();
    Wait_Seconds(0.05);
  }
  pxFgc(colour);
  Draw_Image_Buttons(&popup);
  Set_Time_Deadline(1.0);
}

// The loop of one button under the mouse; result 0 while nothing was
// clicked. *clicked tells whether this button itself was clicked.
int Run_Button(Image_Bar_Button& b, const Rect& r, VUK_MESSAGE* msg, bool* clicked) {
  Saved_Rect popup_saved;  // one per bar level, so that nested popups keep their parents
  bool popup_open = false, pressed = false, hint_done = false;
  int result = 0;
  // The message that found the button may be the press itself: a click that
  // comes before any move or tick on the button (the mouse just arrived)
  // is this button's click, not lost while the loop waits for the next one.
  if (M_LEFT && !b.popup) {
    *clicked = true;
    return b.value;
  }
  for (;;) {
    const int nx = M_XPOS, ny = M_YPOS;
    if (popup_open) {
      const Image_Bar& p = *b.popup;
      if (p.left < nx && nx < p.right && p.top < ny && ny < p.bottom) {
        const int inner = Run_Image_Button_Bar(b.popup);
        if (inner != 0) {
          result = inner;
          break;
        }
      }
    }
    GetVUKMessage(kBarMask, msg);
    const int x = M_XPOS, y = M_YPOS;
    const bool on_button = Strictly_Inside(r, x, y);
    if (!on_button && !popup_open) {
      g_bar.hint.Restore();
      break;
    }
    if (b.popup && !popup_open) {
      Open_Popup(*b.popup, &popup_saved);
      popup_open = true;
    }
    if (popup_open && !pressed && !on_button) {
      const Image_Bar& p = *b.popup;
      const bool away = y < ny || x < p.left - kPopupSlack || x > p.right + kPopupSlack;
      if (away || Time_Deadline_Passed()) break;
    }
    if (!b.popup && x == nx && y == ny && !hint_done) {
      hint_done = true;
      if (b.hint && *b.hint) Imagebar_Show_Hint_Box(b.hint, x, y);
    }
    if (M_LEFT) {
      if (!b.popup) {
        result = b.value;
        *clicked = true;
        break;
      }
      if (pressed && !on_button) break;
      Wait_For_Release(msg);
      pressed = true;
    }
  }
  g_bar.hint.Restore();
  popup_saved.Restore();
  return result;
}

}  // namespace

void Draw_Image_Button(int left, int top, const Image_Bar_Button* button, const char* picture,
                       int mode) {
  (void)kImagebarRegistered;
  if (!button) return;
  const Image_Bar_Button& b = *button;
  int sx = b.normal_x, sy = b.normal_y;
  if (mode == kImageInactive || b.state <= 0) {
    sx = b.inactive_x;
    sy = b.inactive_y;
  } else if (mode == kImagePressed) {
    sx = b.pressed_x;
    sy = b.pressed_y;
  } else if (mode == kImageHover) {
    sx = b.hover_x;
    sy = b.hover_y;
  }
  const int x = left + b.offset_x, y = top + b.offset_y;
  const int x2 = x + b.width - 1, y2 = y + b.height - 1;
  if (g_bar.backdrop) {
    int colour = 0;
    pxQFgc(&colour);
    pxFgc(GetVUKColor(-1));
    pxRect(x, y, x2, y2);
    pxFgc(colour);
  }
  if (picture)
    pxDrawPartialTransparentDIB(picture, sx, sy, sx + b.width - 1, sy + b.height - 1, x, y, x2, y2,
                                201, -1, 192, 192, 192);
}

void Draw_Image_Buttons(const Image_Bar* bar) {
  if (!bar || !bar->buttons) return;
  for (int i = 0; i < bar->count; ++i) {
    const Image_Bar_Button& b = bar->buttons[i];
    Draw_Image_Button(bar->left, bar->top, &b, bar->picture, Normal_Mode(b));
  }
}

void Image_Buttons_Set_Backdrop(int flag) { g_bar.backdrop = flag; }

int Run_Image_Button_Bar(Image_Bar* bar) {
  if (!bar || !bar->buttons) return 0;
  const int timer = VUKSetTimer(1);
  VUK_MESSAGE msg;
  InitVUKMessage(&msg);
  int result = 0;
  bool clicked = false;
  Image_Bar_Button* last = nullptr;
  // A press may be what brought the bar here (the sheet took it on the bar's
  // area): the mouse is looked at as it stands before the first wait, so the
  // press is the click of the button under it.
  bool look_now = M_LEFT != 0;
  while (Mouse_In_Bar(*bar)) {
    if (!look_now) GetVUKMessage(kBarMask, &msg);
    look_now = false;
    if (!Mouse_In_Bar(*bar)) break;
    Image_Bar_Button* found = nullptr;
    Rect r;
    for (int i = 0; i < bar->count && !found; ++i) {
      Image_Bar_Button& b = bar->buttons[i];
      const Rect br = Button_Rect(*bar, b);
      if (b.state > 0 && Strictly_Inside(br, M_XPOS, M_YPOS)) {
        found = &b;
        r = br;
      }
    }
    if (found) {
      Draw_Image_Button(bar->left, bar->top, found, bar->picture, kImageHover);
      pxFlsh();
      bool here = false;
      const int value = Run_Button(*found, r, &msg, &here);
      if (value != 0) result = value;
      if (here) {
        clicked = true;
        last = found;
      }
      Draw_Image_Button(bar->left, bar->top, found, bar->picture,
                        here ? kImagePressed : Normal_Mode(*found));
      pxFlsh();
    }
    if (M_LEFT) break;
  }
  Wait_For_Release(&msg);
  if (clicked && last) {
    Draw_Image_Button(bar->left, bar->top, last, bar->picture, Normal_Mode(*last));
    pxFlsh();
  }
  VUKSetTimer(timer);
  return result;
}
