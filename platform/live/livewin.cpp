#include "platform/live/livewin.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/canvas.h"
#include "platform/canvas_internal.h"
#include "platform/cp850.h"
#include "platform/desktop_hooks.h"
#include "platform/transcript.h"
#include "platform/vukstate.h"

namespace {

// Waits of a timed message return after this long without input.
constexpr int kTimedWaitMs = 100;
// Under tests a wait gives up after this long without input instead of
// waiting for a person.
constexpr int kTestPatienceMs = 2000;
// hitkey asks the window for typed keys at most this often.
constexpr Uint64 kKeyPollMs = 30;
// The screen is shown at most this often: a calculation flushes its
// progress rows far faster than a person can read them, and every showing
// copies the whole screen into the window.
constexpr int64_t kPresentMs = 100;

// SDL keys with a key code of the layer (0x100 + the PC scan code).
struct Key_Map {
  SDL_Keycode sdl;
  int key;
  int ctrl_key;
};
constexpr Key_Map kKeys[] = {
    {SDLK_RETURN, VUK_KEY_ENTER, VUK_KEY_ENTER},
    {SDLK_KP_ENTER, VUK_KEY_ENTER, VUK_KEY_ENTER},
    {SDLK_ESCAPE, VUK_KEY_ESC, VUK_KEY_ESC},
    {SDLK_TAB, VUK_KEY_TAB, VUK_KEY_TAB},
    {SDLK_BACKSPACE, VUK_KEY_BACKSPACE, VUK_KEY_BACKSPACE},
    {SDLK_HOME, VUK_KEY_HOME, VUK_KEY_CTRL_HOME},
    {SDLK_END, VUK_KEY_END, VUK_KEY_CTRL_END},
    {SDLK_UP, VUK_KEY_UP, VUK_KEY_UP},
    {SDLK_DOWN, VUK_KEY_DOWN, VUK_KEY_DOWN},
    {SDLK_LEFT, VUK_KEY_LEFT, VUK_KEY_LEFT},
    {SDLK_RIGHT, VUK_KEY_RIGHT, VUK_KEY_RIGHT},
    {SDLK_PAGEUP, VUK_KEY_PGUP, VUK_KEY_PGUP},
    {SDLK_PAGEDOWN, VUK_KEY_PGDN, VUK_KEY_PGDN},
    {SDLK_INSERT, VUK_KEY_INSERT, VUK_KEY_INSERT},
    {SDLK_DELETE, VUK_KEY_DELETE, VUK_KEY_DELETE},
    {SDLK_F1, VUK_KEY_F1, VUK_KEY_F1},
};

int Modifiers(Uint16 mod) {
  return ((mod & KMOD_SHIFT) ? VUK_MOD_SHIFT : 0) | ((mod & KMOD_CTRL) ? VUK_MOD_CTRL : 0) |
         ((mod & KMOD_ALT) ? VUK_MOD_ALT : 0);
}

// SDL's video drivers keep what the libraries they load allocate until the
// end of the process (and unload those libraries first); that memory is
// theirs, so the leak check leaves it out.
struct Sdl_Memory_Scope {
#if defined(__SANITIZE_ADDRESS__)
  Sdl_Memory_Scope() { __lsan_disable(); }
  ~Sdl_Memory_Scope() { __lsan_enable(); }
#endif
};

class Live_Window : public Vuk_Event_Source {
 public:
  bool Open() {
    Sdl_Memory_Scope sdl_memory;
    // SDL drops a press it takes up within moments of the window getting
    // the focus (the desktop's focus click); here every click is the user's
    // command. Events wait in SDL's queue while the program draws, so a
    // press right after the mouse arrived would otherwise be lost.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      std::fprintf(stderr, "live window: %s\n", SDL_GetError());
      return false;
    }
    // On X11 the software renderer's pixels go to the server as they are
    // (MIT-SHM); SDL would otherwise pass them through an OpenGL texture,
    // which without a graphics card (Xvfb, software OpenGL) costs about
    // 10 ms a showing. SDL_FRAMEBUFFER_ACCELERATION in the environment
    // still decides.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && SDL_strcmp(driver, "x11") == 0)
      SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    window_ = SDL_CreateWindow("MORA", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, NPIXEL_X,
                               NPIXEL_Y, SDL_WINDOW_RESIZABLE);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!window_ || !renderer_) {
      std::fprintf(stderr, "live window: %s\n", SDL_GetError());
      Close();
      return false;
    }
    SDL_StartTextInput();
    Desktop_Hooks().present = [] { This()->Flushed(); };
    Desktop_Hooks().present_held = [] { This()->Show_Held(); };
    Desktop_Hooks().get_clipboard = [](std::string* text) {
      if (!SDL_HasClipboardText()) return false;
      char* utf8 = SDL_GetClipboardText();
      *text = Utf8_To_Cp850(utf8 ? utf8 : "");
      SDL_free(utf8);
      return true;
    };
    Desktop_Hooks().set_clipboard = [](const std::string& text) {
      SDL_SetClipboardText(Cp850_To_Utf8(text).c_str());
    };
    Present();
    return true;
  }

  void Close() {
    Sdl_Memory_Scope sdl_memory;
    Desktop_Hooks() = Vuk_Desktop_Hooks{};
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    SDL_Quit();
  }

  // The program flushed the screen: shown now when the last showing is
  // kPresentMs old, else held back for the next flush or key poll after
  // that, a sleep or the next wait for input.
  void Flushed() {
    held_ = true;
    if (Present_Due()) Present();
  }

  void Show_Held() {
    if (held_) Present();
  }

  int Shown_Count() const { return shown_; }

  // Shows the screen as it is now: under the screen's lock, so a frame the
  // wait animation's thread draws is shown whole or not at all.
  void Present() {
    held_ = false;
    shown_at_ = VUK_Clock_Ms();
    ++shown_;
    const canvas_internal::Screen_Lock lock;
    shown_flushes_ = Vuk_Flush_Count();
    if (!renderer_) return;
    Sdl_Memory_Scope sdl_memory;
    auto& pixels = canvas_internal::Pixels();
    shown_serial_ = Vuk_Canvas_Serial();  // taking the pixels counts as drawing
    const int w = NPIXEL_X, h = NPIXEL_Y;
    if (pixels.size() < size_t(w) * h) return;
    if (!texture_ || w != texture_w_ || h != texture_h_) {
      if (texture_) SDL_DestroyTexture(texture_);
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h);
      texture_w_ = w;
      texture_h_ = h;
      if (!texture_) return;
    }
    SDL_UpdateTexture(texture_, nullptr, pixels.data(), w * 4);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

  bool Supply_Input(const Vuk_Wait& wait) override {
    // The screen as the program leaves it, unless nothing was drawn since
    // it was shown last (a person's mouse moves alone draw nothing).
    if (held_ || Vuk_Canvas_Serial() != shown_serial_) Present();
    const bool timed = (wait.mask & VUK_MSG_TIMED) != 0;
    int waited = 0;
    for (;;) {
      // An end request from outside is asked as the close box.
      if (Vuk_Termination_Pending()) {
        Vuk_Take_Up_Termination();
        return true;
      }
      SDL_Event e;
      bool got = false;
      {
        Sdl_Memory_Scope sdl_memory;
        got = SDL_WaitEventTimeout(&e, 50) != 0;
      }
      if (got) {
        if (Post(e)) return true;
        continue;
      }
      waited += 50;
      if (Flushed_Elsewhere()) Present();
      if (timed && waited >= kTimedWaitMs) return false;
      if (VUK_Test_Mode() && waited >= kTestPatienceMs) return false;
    }
  }

  // A running calculation asks for ESC only. It is taken out of SDL's queue
  // when nothing but mouse moves and window notices stand before it, so no
  // click, typed text or other key is overtaken; everything else stays for
  // the next wait in its order. At most every kKeyPollMs, since a
  // calculation may poll millions of times.
  void Poll_Keys() override {
    if ((held_ || Flushed_Elsewhere()) && Present_Due()) Present();
    const Uint64 now = SDL_GetTicks64();
    if (polled_ && now - last_poll_ < kKeyPollMs) return;
    polled_ = true;
    last_poll_ = now;
    Sdl_Memory_Scope sdl_memory;
    SDL_PumpEvents();
    const int n = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    if (n <= 0) return;
    std::vector<SDL_Event> queued(static_cast<size_t>(n));
    const int seen = SDL_PeepEvents(queued.data(), n, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    int esc = -1;
    for (int i = 0; i < seen && esc < 0; ++i) {
      const Uint32 type = queued[i].type;
      if (type == SDL_KEYDOWN && queued[i].key.keysym.sym == SDLK_ESCAPE) esc = i;
      else if (type != SDL_MOUSEMOTION && type != SDL_WINDOWEVENT) break;
    }
    if (esc < 0) return;
    // SDL removes only from the front: take the whole queue and put it back
    // without the ESC, in its order.
    const int taken = SDL_PeepEvents(queued.data(), seen, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    if (taken <= esc) {
      if (taken > 0) SDL_PeepEvents(queued.data(), taken, SDL_ADDEVENT, 0, 0);
      return;
    }
    const SDL_Event key = queued[esc];
    queued.erase(queued.begin() + esc);
    if (taken > 1) SDL_PeepEvents(queued.data(), taken - 1, SDL_ADDEVENT, 0, 0);
    Post(key);
  }

  bool Person_Answers() const override { return true; }

  [[noreturn]] void Fail(const std::string& what) override {
    if (VUK_Test_Mode()) throw Vuk_Input_Error(what);
    std::fprintf(stderr, "%s\n", what.c_str());
    Transcript_Event("input failure", Utf8_To_Cp850(what));
    VUK_Exit(2);
  }

 private:
  static Live_Window* This();

  // A flush that did not come through the hook: the wait animation's
  // thread draws its frames while the program's thread is busy, and only
  // this thread may show the window.
  bool Flushed_Elsewhere() const { return Vuk_Flush_Count() != shown_flushes_; }

  // The clock is the program's (virtual under tests); one set back counts
  // as due.
  bool Present_Due() const {
    const int64_t now = VUK_Clock_Ms();
    return now - shown_at_ >= kPresentMs || now < shown_at_;
  }

  // Turns one SDL event into events of the layer; true when one was posted.
  bool Post(const SDL_Event& e) {
    switch (e.type) {
      case SDL_MOUSEMOTION:
        Vuk_Post_Mouse(e.motion.x, e.motion.y, left_, right_);
        return true;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const int held = e.type == SDL_MOUSEBUTTONDOWN ? 1 : 0;
        if (e.button.button == SDL_BUTTON_LEFT) left_ = held;
        else if (e.button.button == SDL_BUTTON_RIGHT) right_ = held;
        else return false;
        Vuk_Event ev;
        ev.kind = Vuk_Event::MOUSE;
        ev.x = e.button.x;
        ev.y = e.button.y;
        ev.left = left_;
        ev.right = right_;
        ev.double_click = held && e.button.button == SDL_BUTTON_LEFT && e.button.clicks == 2;
        ev.modifiers = Modifiers(SDL_GetModState());
        Vuk_Post_Event(ev);
        return true;
      }
      case SDL_MOUSEWHEEL:
        if (e.wheel.y == 0) return false;
        Vuk_Post_Wheel(e.wheel.y);
        return true;
      case SDL_TEXTINPUT: {
        // Typed characters, as the code page holds them.
        bool posted = false;
        for (unsigned char c : Utf8_To_Cp850(e.text.text)) {
          Vuk_Post_Key(c, Modifiers(SDL_GetModState()));
          posted = true;
        }
        return posted;
      }
      case SDL_KEYDOWN: {
        const int mods = Modifiers(e.key.keysym.mod);
        for (const Key_Map& k : kKeys)
          if (k.sdl == e.key.keysym.sym) {
            Vuk_Post_Key((mods & VUK_MOD_CTRL) ? k.ctrl_key : k.key, mods);
            return true;
          }
        const SDL_Keycode sym = e.key.keysym.sym;
        if (sym >= SDLK_F2 && sym <= SDLK_F10) {
          Vuk_Post_Key(VUK_KEY_F1 + int(sym - SDLK_F1), mods);
          return true;
        }
        // Ctrl with a letter (text input does not carry it).
        if ((mods & VUK_MOD_CTRL) && sym >= SDLK_a && sym <= SDLK_z) {
          Vuk_Post_Key(int(sym - SDLK_a) + 1, mods);
          return true;
        }
        return false;
      }
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
          if (e.window.data1 == NPIXEL_X && e.window.data2 == NPIXEL_Y) return false;
          Vuk_Post_Resize(e.window.data1, e.window.data2);
          return true;
        }
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          Vuk_Post_Close();
          return true;
        }
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) Present();
        return false;
      case SDL_QUIT:
        Vuk_Post_Close();
        return true;
      default:
        return false;
    }
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texture_w_ = 0, texture_h_ = 0;
  int left_ = 0, right_ = 0;
  bool polled_ = false;
  Uint64 last_poll_ = 0;
  bool held_ = false;       // a flushed screen not shown yet
  int64_t shown_at_ = 0;    // when the screen was last shown (VUK_Clock_Ms)
  uint64_t shown_serial_ = 0;  // the canvas's serial then
  int shown_flushes_ = 0;      // and its count of flushes
  int shown_ = 0;
};

Live_Window g_window;
bool g_open = false;

Live_Window* Live_Window::This() { return &g_window; }

}  // namespace

Vuk_Event_Source* Live_Window_Source() {
  if (!g_open) g_open = g_window.Open();
  return g_open ? &g_window : nullptr;
}

int Live_Window_Shown_Count() { return g_window.Shown_Count(); }

void Live_Window_Close() {
  if (!g_open) return;
  g_window.Close();
  g_open = false;
}
