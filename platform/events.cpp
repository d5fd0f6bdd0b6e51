/*
 * Queues mouse, key, resize and close events and turns them into what callers ask for: single
 * keys, message bits, edited lines of text and menu choices. Blocking waits meet in
 * Vuk_Next_Event, which takes the front of the queue or, when it is empty, has the event source
 * supply more. Mouse events carry states, and Vuk_Apply_Mouse_Event finds presses, releases and
 * moves by comparing them with the mouse state so far. Keys met while waiting for messages or the
 * mouse move to a second buffer, which the key readers look at first. Nearly all state lives in
 * g_ev; a termination signal just sets a flag that the next wait or hitkey takes up.
 */
#include "platform/events.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>

#include "platform/canvas.h"
#include "platform/cp850.h"
#include "platform/desktop_hooks.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/transcript.h"
#include "platform/vukfmt.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"

#ifdef MORA_LIVE
#include "platform/live/livewin.h"
#endif

// The key that ended the last line editor: Enter, Tab or Esc, and 0 after a click outside the box
// or a reset.
int LAST_SHEET_EDIT_KEY = 0;
// The menu entry whose action is running, so that the action can find its own data; Menue_Manager
// puts the former value back afterwards.
MEN_TEXT_t* MENUE_EXEC_DATA = nullptr;

namespace {

// Timed waits that find nothing, one after another, before a poll loop
// without a user counts as hanging.
constexpr int kMaxIdlePolls = 20000;
// Calls of the source that queue nothing, one after another, before the
// source counts as stuck.
constexpr int kMaxEmptySupplies = 100;

struct Rect {
  int x1, y1, x2, y2;
};

// Set by the signal handler, taken up on the main thread.
volatile std::sig_atomic_t g_termination_requested = 0;

// Does nothing but set the flag, because a signal handler may interrupt any code and must not
// allocate, draw or touch the queue.
void Events_On_Sigterm(int) { g_termination_requested = 1; }

// Holds what has to last between calls in one struct with default values, so that a reset is a
// single assignment and a new field is covered without further code.
struct Events_State {
  std::deque<Vuk_Event> queue;
  // Keys already taken out of the queue but not yet read. They are older than anything still
  // queued, so readers empty this buffer first.
  std::deque<int> keys;
  int modifiers = 0;
  int double_click = 0;
  // Borrowed: it is replaced or dropped here but not deleted, so its owner must keep it alive
  // while it is set.
  Vuk_Event_Source* source = nullptr;
  bool env_script_tried = false;
  int timer = 0;
  // Counts timed waits in a row that found nothing; an event taken by Vuk_Next_Event sets it back
  // to 0.
  int idle_polls = 0;
  bool has_restriction = false;
  Rect restriction{0, 0, 0, 0};
  std::vector<Rect> kept_restrictions;
  int saved_x = 0, saved_y = 0;
  int cursor = 0;
  int wheel_on = 0;
  VUK_SIZE_FCT size_fct = nullptr;
  VUK_CLOSE_FCT close_fct = nullptr;
  bool closing = false;
  void (*on_unanswered_termination)() = nullptr;
  // Limits for a resize; a value of 0 or less means no limit on that side.
  int min_w = -1, min_h = -1, max_w = -1, max_h = -1;
  std::string frame_title;
  std::string clipboard;
  std::string help_file;
  std::vector<std::string> help_files;
  std::vector<std::string> help_keys;
  // Open popups, the innermost last. The infos belong to the functions showing them and are just
  // pointed to here.
  std::vector<const Vuk_Popup_Info*> popups;
  // Meant for one call: the next Short_Edit_Text uses it and sets it back to 0.
  int text_scroll_max = 0;

  // The globals outside the struct are not reached by the assignment, so each has its own line
  // here.
  void Reset() {
    *this = Events_State{};
    g_termination_requested = 0;
    LAST_SHEET_EDIT_KEY = 0;
    MENUE_EXEC_DATA = nullptr;
  }
};
Events_State g_ev;
// The constant exists for its initialiser, which registers the reset during static initialisation.
// It stands after g_ev, so the state is already constructed by then.
const int kEventsRegistered = Register_State_Reset([] { g_ev.Reset(); });

// A wait for "message" with mask 5 reads "the program waits for input (message, mask 0x5)"; a mask
// of 0 is left out.
std::string Wait_Text(const Vuk_Wait& wait) {
  std::string text = "the program waits for input (";
  text += wait.what;
  if (wait.mask) text += Vuk_Format(", mask 0x%X", wait.mask);
  text += ")";
  return text;
}

// Told when nobody gives input at all: what is missing (code page 850).
#ifdef MORA_LIVE
constexpr const char* kNoSourceText =
    "niemand gibt Eingaben: es fehlt VUK_SCRIPT=DATEI (ein Skript, das die Eingaben gibt) "
    "oder VUK_LIVE=1 (das Fenster für einen Menschen)";
#else
constexpr const char* kNoSourceText =
    "niemand gibt Eingaben: es fehlt VUK_SCRIPT=DATEI (ein Skript, das die Eingaben gibt); das Fenster "
    "für einen Menschen (VUK_LIVE=1) hat nur ein mit -DMORA_LIVE=ON gebautes Programm";
#endif
// Converted to UTF-8 because failure texts are built in it; Vuk_Input_Failure turns them back for
// the transcript. The leading newline sets the hint below the Wait_Text it is appended to.
const std::string kNoSourceHint = "\n" + Cp850_To_Utf8(kNoSourceText);

// The batch source: VUK_SCRIPT, looked at once when the program first waits.
void Find_Batch_Source() {
  // A source that is already set wins, and tests do not depend on the environment. The flag is set
  // before the attempt, so a failed search is not repeated at each wait.
  if (g_ev.source || g_ev.env_script_tried || VUK_Test_Mode()) return;
  g_ev.env_script_tried = true;
#ifdef MORA_LIVE
  // A person at the live window instead of a script.
  if (const char* live = std::getenv("VUK_LIVE"); live && std::string_view(live) == "1") {
    g_ev.source = Live_Window_Source();
    return;
  }
#endif
  Start_Script_From_Environment();
}

// Asks the source for input; false when there is none (or no source).
bool Ask_Source(const Vuk_Wait& wait) {
  Find_Batch_Source();
  if (!g_ev.source) return false;
  // A source may say true without having queued anything and is then asked again. After 100 such
  // answers in a row it is reported as stuck instead of looping forever.
  for (int i = 0; i < kMaxEmptySupplies; ++i) {
    if (!g_ev.source->Supply_Input(wait)) return false;
    if (!g_ev.queue.empty()) return true;
  }
  // Fail must not return: it has to throw or end the process. The line after it tells the compiler
  // so, and coming back would be undefined behaviour.
  g_ev.source->Fail(Wait_Text(wait) + ": the event source gives nothing");
  __builtin_unreachable();
}

int Events_Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The restriction comes first and the screen second, so the screen wins. With a restriction of 600
// to 700 on a screen 640 wide, x = 690 passes the first step and becomes 639 in the second. The
// inner max keeps the upper bound at 0 when the screen has no size.
void Clamp_To_Restriction(int* x, int* y) {
  if (g_ev.has_restriction) {
    *x = Events_Clamp(*x, g_ev.restriction.x1, g_ev.restriction.x2);
    *y = Events_Clamp(*y, g_ev.restriction.y1, g_ev.restriction.y2);
  }
  *x = Events_Clamp(*x, 0, std::max(0, NPIXEL_X - 1));
  *y = Events_Clamp(*y, 0, std::max(0, NPIXEL_Y - 1));
}

// The frame is resized: the screen takes the new size (inside the limits),
// the sheets are drawn anew, the size callback hears of it.
void Carry_Out_Resize(const Vuk_Event& e) {
  // The maximum is applied after the minimum and wins if the two contradict each other. With a
  // minimum width of 300 a request for 200 becomes 300.
  int w = e.width, h = e.height;
  if (g_ev.min_w > 0) w = std::max(w, g_ev.min_w);
  if (g_ev.min_h > 0) h = std::max(h, g_ev.min_h);
  if (g_ev.max_w > 0) w = std::min(w, g_ev.max_w);
  if (g_ev.max_h > 0) h = std::min(h, g_ev.max_h);
  Transcript_Event("resize", Vuk_Format("%d x %d", w, h));
  Vuk_Set_Screen_Size(w, h);
  PS_Redraw_All_Sheets();
  // Called last, when the screen has its new size, and given the size now in force rather than the
  // one requested.
  if (g_ev.size_fct) g_ev.size_fct(NPIXEL_X, NPIXEL_Y);
}

// Asks the close callback and ends the program if it agrees. The callback may wait for input
// itself, so another close event can arrive in here before the first is answered.
void Carry_Out_Close() {
  // A second close while the first one is being asked adds nothing.
  if (g_ev.closing) return;
  g_ev.closing = true;
  // Clears the flag on every way out, also when the callback throws; otherwise later close events
  // would be ignored.
  struct Done {
    ~Done() { g_ev.closing = false; }
  } done;
  // 0x8000 is the one answer that grants the close, and it also stands in when no callback is set.
  // After any other answer the program goes on.
  const int answer = g_ev.close_fct ? g_ev.close_fct() : 0x8000;
  Transcript_Event("close", answer == 0x8000 ? "granted" : "refused");
  if (answer == 0x8000) VUK_Exit(0);
}


void Events_Fill_Message(VUK_MESSAGE* msg, int bits) {
  if (!msg) return;
  // Entry 6 is the caller's timeout. It is carried over the clearing so that the same message can
  // be passed to GetVUKMessage again and again.
  const int timeout = msg->entry[6];
  InitVUKMessage(msg);
  msg->entry[6] = timeout;
  msg->entry[0] = bits;
  msg->entry[1] = M_XPOS;
  msg->entry[2] = M_YPOS;
  // The key is shown but stays in the buffer; the caller still has to fetch it with getkey.
  msg->entry[3] = g_ev.keys.empty() ? 0 : g_ev.keys.front();
  msg->entry[4] = (M_LEFT ? 1 : 0) | (M_RIGHT ? 2 : 0);
  msg->entry[5] = M_SCROLL;
  msg->entry[7] = static_cast<int32_t>(VUK_Clock_Ms());
}

// Keys waiting in the queue's front go to the key buffer.
void Take_Front_Keys() {
  // Stops at the first event that is not a key, which keeps the order of input. From key a, key b,
  // mouse, key c just a and b move; c waits until the mouse event has been taken.
  while (!g_ev.queue.empty() && g_ev.queue.front().kind == Vuk_Event::KEY) {
    g_ev.keys.push_back(g_ev.queue.front().key);
    g_ev.modifiers = g_ev.queue.front().modifiers;
    g_ev.queue.pop_front();
  }
}

// --- Drawing of the editors and menus --------------------------------------

struct Font_Scope {
  // Pop_RFont comes first and Push_RFont ends the use of the font, the reverse of what the names
  // suggest. The destructor keeps the pair complete when a wait inside the scope throws.
  explicit Font_Scope(int font) { Pop_RFont(font); }
  ~Font_Scope() { Push_RFont(); }
};

constexpr int kWhite = -2;
constexpr int kDark = -3;
constexpr int kFace = -1;
constexpr int kText = -9;
constexpr int kGrey = -6;
constexpr int kMarked = -24;

void Events_Frame(int x1, int y1, int x2, int y2, int colour) {
  pxFgc(colour);
  pxLine(x1, y1, x2, y1);
  pxLine(x2, y1, x2, y2);
  pxLine(x2, y2, x1, y2);
  pxLine(x1, y2, x1, y1);
}

// Measures in the font selected at the moment, so callers select theirs first.
int Text_Width(const std::string& text) {
  int x1, y1, x2, y2;
  pxQTxX(text.c_str(), static_cast<int>(text.size()), &x1, &y1, &x2, &y2);
  return x2 - x1;
}

// The line editor's box: the text, the caret after it.
struct Line_Box {
  int x1, y1, x2, y2;
};

void Draw_Line_Box(const Line_Box& b, const std::string& text) {
  int v1, v2, v3, v4;
  // The view is changed twice below, to the whole screen for the frame and to the inside of the
  // box for the text, so the caller's view is noted here and put back at the end.
  pxQVwp(&v1, &v2, &v3, &v4);
  pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
  pxFgc(kWhite);
  pxRect(b.x1, b.y1, b.x2, b.y2);
  Events_Frame(b.x1, b.y1, b.x2, b.y2, kText);
  pxView(b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y2 - 1);
  const int base = b.y2 - 5;
  int w = Text_Width(text);
  const int room = b.x2 - b.x1 - 8;
  // For a box from 100 to 200 the room is 92. A text 50 wide starts at 103 with its caret at 154;
  // one 120 wide starts at 76 and ends at 196, so its end and the caret at 197 stay in view.
  const int x = w > room ? b.x2 - 4 - w : b.x1 + 3;  // a long text scrolls left
  pxFgc(kText);
  pxText(x, base, text.c_str(), static_cast<int>(text.size()));
  pxLine(x + w + 1, b.y1 + 3, x + w + 1, b.y2 - 3);
  pxView(v1, v2, v3, v4);
  pxFlsh();
}

// Parses a number as typed ("," for "."); false when it is not one or not
// finite: "1e999" overflows to infinity, and "inf" or "nan" are no value a
// field could hold.
bool Read_Number(const std::string& text, double* value) {
  std::string t = text;
  // Every comma is replaced, so "3,5" reads as 3.5, while "1.000,5" becomes "1.000.5" and is
  // refused for the ".5" left over.
  std::replace(t.begin(), t.end(), ',', '.');
  size_t a = t.find_first_not_of(' ');
  if (a == std::string::npos) return false;
  t = t.substr(a);
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  if (end == t.c_str()) return false;
  while (*end == ' ') ++end;
  // Only trailing blanks may follow the number. On failure the caller's value stays untouched.
  if (*end || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

// How an edit ended. kEsc is the one end after which the callers drop the text; the other three
// take it over.
enum class Edit_End { kEnter, kTab, kEsc, kClick };

// The line editor behind Short_Edit_Float and Short_Edit_Text. The text
// ends when a key ends it or a press falls outside the box (the press is
// left for the caller). accept says whether a text may be taken (numbers
// must read as numbers); a refused Enter or Tab keeps the editor open.
Edit_End Run_Line_Editor(const Line_Box& box, std::string* text, int max_len,
                         bool (*accept)(const std::string&)) {
  // The screen is saved before the first drawing. The inner block lets popup and font go before it
  // is put back.
  Save_Screen_Rectangle(box.x1, box.y1, box.x2, box.y2);
  Vuk_Popup_Info info;
  info.kind = "line editor";
  info.x1 = box.x1;
  info.y1 = box.y1;
  info.x2 = box.x2;
  info.y2 = box.y2;
  info.text = *text;
  Edit_End end = Edit_End::kEsc;
  {
    Vuk_Popup_Scope popup(&info);
    Font_Scope font(4096);
    Draw_Line_Box(box, *text);
    // While this holds, the next character typed replaces the whole text. Starting from "12",
    // typing 5 gives "5", but Backspace and then 5 gives "15".
    bool first = true;
    const Vuk_Wait wait{"line editor", 0};
    for (bool done = false; !done;) {
      int key = -1;
      // Buffered keys were typed before anything still in the queue, so they are used up first.
      if (!g_ev.keys.empty()) {
        key = g_ev.keys.front();
        g_ev.keys.pop_front();
      } else {
        Vuk_Event e;
        Vuk_Next_Event(wait, &e);
        if (e.kind == Vuk_Event::MOUSE) {
          // The event is not applied yet, so comparing it with the current buttons tells a new
          // press from a button that was already held and is just dragged out of the box.
          const bool press = (e.left && !M_LEFT) || (e.right && !M_RIGHT);
          const bool outside = e.x < box.x1 || e.x > box.x2 || e.y < box.y1 || e.y > box.y2;
          if (press && outside) {
            // The click belongs to the caller; a text that cannot be taken
            // is dropped as with Esc. It is judged first: a refusal's box
            // must not take the click.
            end = !accept || accept(*text) ? Edit_End::kClick : Edit_End::kEsc;
            // Put back unapplied, so the button still counts as up and the caller's next read sees
            // a real press.
            Vuk_Unget_Event(e);
            break;
          }
          Vuk_Apply_Mouse_Event(e);
          continue;
        }
        // Resize and close were already carried out by Vuk_Next_Event, so the editor has nothing
        // left to do for them.
        if (e.kind != Vuk_Event::KEY) continue;
        key = e.key;
        g_ev.modifiers = e.modifiers;
      }
      switch (key) {
        case VUK_KEY_ENTER:
        case VUK_KEY_TAB:
          if (!accept || accept(*text)) {
            end = key == VUK_KEY_TAB ? Edit_End::kTab : Edit_End::kEnter;
            done = true;
          }
          break;
        case VUK_KEY_ESC:
          end = Edit_End::kEsc;
          done = true;
          break;
        case VUK_KEY_BACKSPACE:
          if (!text->empty()) text->pop_back();
          break;
        default:
          // One byte is one character here. Codes above 0xFF are not characters and change
          // nothing, and characters beyond max_len are dropped.
          if (key >= 0x20 && key <= 0xFF && key != 0x7F) {
            if (first) text->clear();
            if (static_cast<int>(text->size()) < max_len) text->push_back(static_cast<char>(key));
          }
          break;
      }
      // A refused Enter or Tab leaves the text marked, so the next character still replaces it;
      // any other key ends the marking.
      if (key != VUK_KEY_ENTER && key != VUK_KEY_TAB) first = false;
      // Keeps the popup's description in step with the typing for whoever reads it through
      // Vuk_Open_Popup.
      info.text = *text;
      if (!done) Draw_Line_Box(box, *text);
    }
  }
  Restore_Screen_Rectangle(box.x1, box.y1, box.x2, box.y2);
  pxFlsh();
  switch (end) {
    case Edit_End::kEnter:
      LAST_SHEET_EDIT_KEY = VUK_KEY_ENTER;
      break;
    case Edit_End::kTab:
      LAST_SHEET_EDIT_KEY = VUK_KEY_TAB;
      break;
    case Edit_End::kEsc:
      LAST_SHEET_EDIT_KEY = VUK_KEY_ESC;
      break;
    case Edit_End::kClick:
      LAST_SHEET_EDIT_KEY = 0;
      break;
  }
  return end;
}

// A number field takes only a finite number; any other text is refused
// with a box, so that the value it keeps is no surprise.
bool Take_Number(const std::string& text) {
  double v;
  if (Read_Number(text, &v)) return true;
  PrintMessage("FEHLER: Die Eingabe '%s' ist keine gültige Zahl!", text.c_str());
  return false;
}

// Works out the box from the width of "0" in the editor's font. With a cell of 8 and 10 characters
// it is 90 wide; fewer than 4 characters are counted as 4. The font height must be read while that
// font is selected.
Line_Box Box_For(int x, int y, int chars) {
  Pop_RFont(4096);
  const int cell = std::max(1, Text_Width("0"));
  const int h = RFONT_HEIGHT + 6;
  Push_RFont();
  return Line_Box{x, y, x + std::max(4, chars) * cell + 10, y + h};
}

// --- Menus ------------------------------------------------------------------

int Menu_Row_Height() {
  Pop_RFont(4096);
  const int h = RFONT_HEIGHT + 5;
  Push_RFont();
  return h;
}

// Draws the whole menu each time, which also wipes the old highlight. Inactive entries are grey
// and are not marked even when the highlight is on them.
void Draw_Menu(const MEN_HEAD_t* menu, const Rect& r, int row_h, int highlight) {
  Pop_RFont(4096);
  pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
  pxFgc(kFace);
  pxRect(r.x1, r.y1, r.x2, r.y2);
  Events_Frame(r.x1, r.y1, r.x2, r.y2, kDark);
  for (int i = 0; i < menu->entryCount; ++i) {
    const MEN_TEXT_t& e = menu->entries[i];
    // Rows start 3 below the top edge, and Menue_Manager's hit test must use the same offset. With
    // a top of 100 and rows of 20, row 2 starts at 143.
    const int top = r.y1 + 3 + i * row_h;
    if (i == highlight && e.state) {
      pxFgc(kMarked);
      pxRect(r.x1 + 2, top, r.x2 - 2, top + row_h - 1);
    }
    pxFgc(e.state ? kText : kGrey);
    const char* t = e.text ? e.text : "";
    pxText(r.x1 + 8, top + row_h - 5, t, -1);
    if (e.submenu) pxText(r.x2 - 12, top + row_h - 5, ">", 1);
  }
  Push_RFont();
  pxFlsh();
}

}  // namespace

// --- Keys -------------------------------------------------------------------

int hitkey() {
  (void)kEventsRegistered;
  // A loop that just polls hitkey does not get to Vuk_Next_Event, so a request to end has to be
  // taken up here too.
  Vuk_Take_Up_Termination();
  if (g_ev.keys.empty()) Take_Front_Keys();
  // The source is polled only when nothing at all is waiting; a mouse event at the front hides
  // later keys until someone takes it.
  if (g_ev.keys.empty() && g_ev.queue.empty() && g_ev.source) {
    g_ev.source->Poll_Keys();
    Take_Front_Keys();
  }
  // Looks at the key without removing it: repeated calls give the same key until getkey takes it.
  // -1 means none.
  return g_ev.keys.empty() ? -1 : g_ev.keys.front();
}

int getkey() {
  for (;;) {
    if (g_ev.keys.empty()) Take_Front_Keys();
    if (!g_ev.keys.empty()) {
      const int k = g_ev.keys.front();
      g_ev.keys.pop_front();
      return k;
    }
    Vuk_Event e;
    // Reached with an empty key buffer, so a key that comes back here is the oldest one and can be
    // returned directly. Mouse events met on the way are applied, so position and buttons stay
    // current.
    Vuk_Next_Event(Vuk_Wait{"key", 0}, &e);
    if (e.kind == Vuk_Event::MOUSE) {
      Vuk_Apply_Mouse_Event(e);
    } else if (e.kind == Vuk_Event::KEY) {
      g_ev.modifiers = e.modifiers;
      return e.key;
    }
  }
}

int getkeymask() { return g_ev.modifiers; }

// --- Messages ---------------------------------------------------------------

void InitVUKMessage(VUK_MESSAGE* msg) {
  if (msg) std::memset(msg, 0, sizeof *msg);
}

int GetVUKMessage(int mask, VUK_MESSAGE* msg) {
  int timed = 0;
  // Without the timed bit the timeout is 0 and the wait blocks. With it, a missing message or an
  // entry 6 of 0 or less gives 100 ms.
  if (mask & VUK_MSG_TIMED) timed = msg && msg->entry[6] > 0 ? msg->entry[6] : 100;
  const Vuk_Wait wait{"message", mask};
  for (;;) {
    // A wait for a release is answered at once if the button is already up, since its release may
    // have been taken earlier and would not come again. Queued events go first, because they may
    // still press the button.
    if (g_ev.queue.empty()) {
      if ((mask & VUK_MSG_LEFT_UP) && !M_LEFT) {
        Events_Fill_Message(msg, VUK_MSG_LEFT_UP);
        return VUK_MSG_LEFT_UP;
      }
      if ((mask & VUK_MSG_RIGHT_UP) && !M_RIGHT) {
        Events_Fill_Message(msg, VUK_MSG_RIGHT_UP);
        return VUK_MSG_RIGHT_UP;
      }
    }
    Vuk_Event e;
    if (!Vuk_Next_Event(wait, &e, timed)) {
      Events_Fill_Message(msg, VUK_MSG_TIMED);
      return VUK_MSG_TIMED;
    }
    // Each event takes effect whether or not the mask asks for it; the mask just decides if the
    // call returns. A move during a wait for a press updates the position and the loop waits on.
    int bits = 0;
    switch (e.kind) {
      case Vuk_Event::MOUSE:
        bits = Vuk_Apply_Mouse_Event(e);
        break;
      case Vuk_Event::KEY:
        // Buffered even when the caller did not ask for keys, so that a later getkey still finds
        // it.
        g_ev.keys.push_back(e.key);
        g_ev.modifiers = e.modifiers;
        bits = VUK_MSG_KEY;
        break;
      case Vuk_Event::RESIZE:
      case Vuk_Event::CLOSE:
        // Vuk_Next_Event has already carried these out; the caller is merely told that something
        // happened to the window.
        bits = VUK_MSG_WINDOW;
        break;
    }
    if (bits & mask) {
      Events_Fill_Message(msg, bits & mask);
      return bits & mask;
    }
  }
}

int VUKSetTimer(int on) {
  const int previous = g_ev.timer;
  g_ev.timer = on;
  return previous;
}

int Vuk_Double_Click() { return g_ev.double_click; }

// --- Mouse ------------------------------------------------------------------

int Get_Mouse_Event() {
  for (;;) {
    if (g_ev.queue.empty()) {
      // While a button is held, an empty queue is no answer yet: a drag loop needs the moves and
      // the release, so the source is asked for them.
      const bool held = M_LEFT || M_RIGHT;
      if (held) Find_Batch_Source();
      if (held && g_ev.source) {
        Vuk_Event e;
        Vuk_Next_Event(Vuk_Wait{"mouse with a button held", 0}, &e);
        Vuk_Unget_Event(e);
        continue;
      }
      // With a button held and no source, no release could come; setting the buttons to up lets a
      // drag loop end.
      M_LEFT = 0;
      M_RIGHT = 0;
      return 0;
    }
    Vuk_Event e = g_ev.queue.front();
    g_ev.queue.pop_front();
    switch (e.kind) {
      case Vuk_Event::MOUSE:
        Vuk_Apply_Mouse_Event(e);
        return 1;
      case Vuk_Event::KEY:
        g_ev.keys.push_back(e.key);
        g_ev.modifiers = e.modifiers;
        break;
      case Vuk_Event::RESIZE:
        Carry_Out_Resize(e);
        break;
      case Vuk_Event::CLOSE:
        Carry_Out_Close();
        break;
    }
  }
}

int Queued_Mouse_Events() {
  return static_cast<int>(
      std::count_if(g_ev.queue.begin(), g_ev.queue.end(),
                    [](const Vuk_Event& e) { return e.kind == Vuk_Event::MOUSE; }));
}

// Returns 1 for the left button, 2 for the right and 3 for both, the same coding as entry 4 of a
// message.
int msStat(int* x, int* y) {
  if (x) *x = M_XPOS;
  if (y) *y = M_YPOS;
  return (M_LEFT ? 1 : 0) | (M_RIGHT ? 2 : 0);
}

void msStCu(int x, int y) {
  Clamp_To_Restriction(&x, &y);
  M_XPOS = x;
  M_YPOS = y;
}

void Save_Mouse_Position() {
  g_ev.saved_x = M_XPOS;
  g_ev.saved_y = M_YPOS;
}

// Goes through msStCu, so a saved position outside a restriction set since then is moved to its
// edge.
void Restore_Mouse_Position() { msStCu(g_ev.saved_x, g_ev.saved_y); }

// Starts afresh and forgets the restrictions kept so far. The corners may come in any order: 200,
// 50, 100, 80 becomes 100 to 200 by 50 to 80.
void Init_Mouse_Move_Restriction(int x1, int y1, int x2, int y2) {
  g_ev.has_restriction = true;
  g_ev.restriction = Rect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
  g_ev.kept_restrictions.clear();
}

void Pop_Mouse_Move_Restriction(int x1, int y1, int x2, int y2) {
  // Despite its name this call keeps the old restriction and sets a new one. If there was none, a
  // rectangle up to 1048576 is kept in its place; once brought back it limits nothing beyond what
  // the screen does.
  g_ev.kept_restrictions.push_back(g_ev.has_restriction ? g_ev.restriction
                                                        : Rect{0, 0, 1 << 20, 1 << 20});
  g_ev.has_restriction = true;
  g_ev.restriction = Rect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// The counterpart that brings the last kept restriction back. Without a kept one the current
// restriction stays.
void Push_Mouse_Move_Restriction() {
  if (g_ev.kept_restrictions.empty()) return;
  g_ev.restriction = g_ev.kept_restrictions.back();
  g_ev.kept_restrictions.pop_back();
}

void setMouseCursor(int cursor) { g_ev.cursor = cursor; }
int Vuk_Mouse_Cursor() { return g_ev.cursor; }

void Set_MouseWheel_Activity(int on) { g_ev.wheel_on = on ? 1 : 0; }
int Get_MouseWheel_Activity() { return g_ev.wheel_on; }

// --- Line editors -----------------------------------------------------------

int Short_Edit_Float(int x, int y, const char* format, double* value) {
  if (!value) return 0;
  std::string text = Vuk_Format(format && *format ? format : "%g", *value);
  const int chars = std::max<int>(static_cast<int>(text.size()), 8);
  const Line_Box box = Box_For(x, y, chars);
  const Edit_End end = Run_Line_Editor(box, &text, 60, Take_Number);
  double v;
  // Enter, Tab and a click outside store the number, Esc leaves the value alone. It is read back
  // from the text, so with "%.2f" a value of 3.14159 confirmed unchanged becomes 3.14.
  if (end != Edit_End::kEsc && Read_Number(text, &v)) *value = v;
  return end == Edit_End::kTab ? 1 : 0;
}

int Short_Edit_Text(int x, int y, char* buffer, int visible_length, int flag) {
  (void)flag;
  // The visible length is the limit unless scroll mode set another for this call; the box keeps
  // its visible width and a longer text scrolls inside it.
  int max_len = visible_length;
  if (g_ev.text_scroll_max > 0) max_len = g_ev.text_scroll_max;
  g_ev.text_scroll_max = 0;
  if (!buffer || max_len <= 0) return 0;
  std::string text(buffer, strnlen(buffer, static_cast<size_t>(max_len)));
  const Line_Box box = Box_For(x, y, std::max(1, visible_length));
  const Edit_End end = Run_Line_Editor(box, &text, max_len, nullptr);
  if (end != Edit_End::kEsc) {
    // The text holds at most max_len bytes, so the caller's buffer needs max_len + 1 with the
    // terminator.
    std::memcpy(buffer, text.c_str(), text.size() + 1);
  }
  return end == Edit_End::kTab ? 1 : 0;
}

void Set_Short_Edit_Text_Scrollmode(int max_length) { g_ev.text_scroll_max = max_length; }

// The line editors start with their text marked: the first key typed
// replaces it. Kept so that call sites read as on the desktop.
void Quick_Mark_Next_WinTextBuffer() {}

int Get_UserSelected_SpecialCharacter() {
  static const char* const kChars[] = {"²", "³", "°", "±", "µ", "ø", "§", "½", "¼", "×", "÷"};
  constexpr int n = sizeof kChars / sizeof kChars[0];
  MEN_TEXT_t entries[n];
  for (int i = 0; i < n; ++i) {
    entries[i] = MEN_TEXT_t{const_cast<char*>(kChars[i]), 1, nullptr, nullptr, i, nullptr};
  }
  MEN_HEAD_t menu{n, 1, 0, 0, 0, entries};
  // The entries have neither action nor submenu, so the call comes back with just the row number
  // counted from 1: choosing the third row gives 3 and index 2. The local array is enough because
  // the menu is finished by then.
  const int chosen = Menue_Manager(&menu);
  if (chosen < 1) return -1;
  return static_cast<unsigned char>(kChars[chosen - 1][0]);
}

// --- Menus ------------------------------------------------------------------

int Menue_Manager(MEN_HEAD_t* menu) {
  if (!menu || menu->entryCount <= 0 || !menu->entries) return 0;
  const int n = menu->entryCount;
  const int row_h = Menu_Row_Height();
  Pop_RFont(4096);
  int width = 40;
  for (int i = 0; i < n; ++i) {
    const char* t = menu->entries[i].text ? menu->entries[i].text : "";
    // The extra 30 hold the margin of 8 before the text and the ">" of a submenu at the right.
    width = std::max(width, Text_Width(t) + 30);
  }
  Push_RFont();
  // Opens at the mouse. The height is the rows plus 3 above and below, so 3 rows of 20 give 66.
  Rect r{M_XPOS, M_YPOS, M_XPOS + width, M_YPOS + n * row_h + 6};
  // A menu that would leave the screen is shifted back. On a screen 640 wide, one of width 100
  // opened at 600 lies from 539 to 639. If it is larger than the screen, it starts at 0 and is cut
  // at the far end.
  if (r.x2 >= NPIXEL_X) r = Rect{NPIXEL_X - 1 - width, r.y1, NPIXEL_X - 1, r.y2};
  if (r.y2 >= NPIXEL_Y)
    r = Rect{r.x1, std::max(0, NPIXEL_Y - 1 - (r.y2 - r.y1)), r.x2, NPIXEL_Y - 1};
  if (r.x1 < 0) r.x1 = 0;
  Save_Screen_Rectangle(r.x1, r.y1, r.x2, r.y2);
  Vuk_Popup_Info info;
  info.kind = "menu";
  info.x1 = r.x1;
  info.y1 = r.y1;
  info.x2 = r.x2;
  info.y2 = r.y2;
  info.row_height = row_h;
  for (int i = 0; i < n; ++i) {
    info.entries.push_back(menu->entries[i].text ? menu->entries[i].text : "");
    info.entry_active.push_back(menu->entries[i].state ? 1 : 0);
  }
  int highlight = -1;
  int chosen = -1;
  {
    Vuk_Popup_Scope popup(&info);
    Draw_Menu(menu, r, row_h, highlight);
    const Vuk_Wait wait{"menu", 0};
    for (bool done = false; !done;) {
      Vuk_Event e;
      Vuk_Next_Event(wait, &e);
      if (e.kind == Vuk_Event::MOUSE) {
        const int bits = Vuk_Apply_Mouse_Event(e);
        const bool inside =
            M_XPOS > r.x1 && M_XPOS < r.x2 && M_YPOS > r.y1 + 2 && M_YPOS < r.y2 - 2;
        // The lowest inside line gives a row one too many: with 3 rows of 20 and a top of 100, y =
        // 163 gives row 3. That is why the uses below check row < n.
        const int row = inside ? (M_YPOS - r.y1 - 3) / row_h : -1;
        // Either button chooses. A press outside closes the menu without a choice; one on an
        // inactive entry is ignored and the menu stays open.
        if (bits & (VUK_MSG_LEFT_DOWN | VUK_MSG_RIGHT_DOWN)) {
          if (!inside) {
            done = true;
          } else if (row >= 0 && row < n && menu->entries[row].state) {
            chosen = row;
            done = true;
          }
        } else if (row != highlight && row < n) {
          // A row of -1, for a mouse outside, takes the highlight away.
          highlight = row;
          Draw_Menu(menu, r, row_h, highlight);
        }
      } else if (e.kind == Vuk_Event::KEY) {
        if (e.key == VUK_KEY_ESC) {
          done = true;
        } else if (e.key == VUK_KEY_DOWN || e.key == VUK_KEY_UP) {
          const int step = e.key == VUK_KEY_DOWN ? 1 : -1;
          for (int k = 0; k < n; ++k) {
            // Adding n keeps the remainder from going negative: in a menu of 5, Up from row 0
            // gives 4 and Down from row 4 gives 0. Inactive entries are skipped, and the bound of
            // n steps ends the search when none is active.
            highlight = (highlight + step + n) % n;
            if (menu->entries[highlight].state) break;
          }
          Draw_Menu(menu, r, row_h, highlight);
        } else if (e.key == VUK_KEY_ENTER && highlight >= 0 && menu->entries[highlight].state) {
          chosen = highlight;
          done = true;
        }
      }
    }
  }
  Restore_Screen_Rectangle(r.x1, r.y1, r.x2, r.y2);
  pxFlsh();
  if (chosen < 0) {
    Transcript_Event("menu", "(keine Auswahl)");
    return 0;
  }
  MEN_TEXT_t& entry = menu->entries[chosen];
  Transcript_Event("menu", entry.text ? entry.text : "");
  // The result is then the submenu's, counted in its own rows, or 0 if it is left without a
  // choice. An entry with both a submenu and an action just opens the submenu.
  if (entry.submenu) return Menue_Manager(entry.submenu);
  if (entry.action) {
    // The action may open a menu of its own, so the former entry is kept and put back afterwards,
    // also if the action throws.
    MEN_TEXT_t* previous = MENUE_EXEC_DATA;
    MENUE_EXEC_DATA = &entry;
    struct Restore {
      MEN_TEXT_t* p;
      ~Restore() { MENUE_EXEC_DATA = p; }
    } restore{previous};
    entry.action();
  }
  return chosen + 1;
}

// Draw_Menu uses fixed colours, spacing and font, so these settings are accepted without effect.
void Set_Menue_Colours(int, int, int, int, int, int) {}
void Set_Menue_Shadow(int, int, int, int) {}
void Set_Menue_Spaces(int, int, int, int, int) {}
void Set_Menue_Font(int) {}

// --- The frame window -------------------------------------------------------

VUK_SIZE_FCT VUKSetSizeFct(VUK_SIZE_FCT fn) {
  // Hands back the former callback so that a caller can set its own for a while and then restore
  // it; VUKSetCloseFct works the same way.
  VUK_SIZE_FCT previous = g_ev.size_fct;
  g_ev.size_fct = fn;
  return previous;
}

VUK_CLOSE_FCT VUKSetCloseFct(VUK_CLOSE_FCT fn) {
  VUK_CLOSE_FCT previous = g_ev.close_fct;
  g_ev.close_fct = fn;
  return previous;
}

// Takes effect at the next resize event; the present size is not changed.
void VUKSetMinMaxSize(int min_width, int min_height, int max_width, int max_height) {
  g_ev.min_w = min_width;
  g_ev.min_h = min_height;
  g_ev.max_w = max_width;
  g_ev.max_h = max_height;
}

void VUKSetFrameTitle(const char* title) { g_ev.frame_title = title ? title : ""; }
// The pointer is good until the title is next set or the state is reset.
const char* Vuk_Frame_Title() { return g_ev.frame_title.c_str(); }

// --- Desktop services -------------------------------------------------------

int VUKGetUserString(const char* name, char* buffer, int size) {
  // Emptied before the checks, so a failed call leaves an empty string and not old contents.
  if (buffer && size > 0) buffer[0] = '\0';
  if (!name || !*name || !buffer || size <= 0) return 0;
  const char* v = std::getenv(name);
  if (!v) return 0;
  const std::string text = Utf8_To_Cp850(v);
  // A value that does not fit is refused whole rather than cut: a size of 8 takes up to 7 bytes,
  // counted after the conversion.
  if (text.size() >= static_cast<size_t>(size)) return 0;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return 1;
}

int VUKGetClipboardText(char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // With a desktop hook its clipboard replaces the text kept here, and a failed read counts as
  // empty. Without a hook the text last set in the program is used.
  if (Desktop_Hooks().get_clipboard) {
    std::string text;
    if (!Desktop_Hooks().get_clipboard(&text)) text.clear();
    g_ev.clipboard = text;
  }
  // Unlike VUKGetUserString this one cuts: 10 bytes into a buffer of 8 copy 7, and 7 is returned.
  const size_t n = std::min(g_ev.clipboard.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, g_ev.clipboard.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

int VUKSetClipboardText(const char* text) {
  g_ev.clipboard = text ? text : "";
  if (Desktop_Hooks().set_clipboard) Desktop_Hooks().set_clipboard(g_ev.clipboard);
  return 1;
}

void Init_Helpview(const char* path, const char* file) {
  g_ev.help_file = std::string(path ? path : "") + "|" + (file ? file : "");
}

void Append_Helpfile(const char* file) { g_ev.help_files.push_back(file ? file : ""); }

void Helpview(const char* key) {
  // No help window is opened here; the key is recorded for Shown_Help_Keys and the transcript.
  g_ev.help_keys.push_back(key ? key : "");
  Transcript_Event("help", key ? key : "");
}

const std::vector<std::string>& Shown_Help_Keys() { return g_ev.help_keys; }

// --- Events and their source ------------------------------------------------

void Vuk_Post_Event(const Vuk_Event& event) { g_ev.queue.push_back(event); }

// Describes a state, not an action: a click takes one call with the button down and another with
// it up.
void Vuk_Post_Mouse(int x, int y, int left, int right) {
  Vuk_Event e;
  e.kind = Vuk_Event::MOUSE;
  e.x = x;
  e.y = y;
  e.left = left ? 1 : 0;
  e.right = right ? 1 : 0;
  Vuk_Post_Event(e);
}

void Vuk_Post_Key(int key, int modifiers) {
  Vuk_Event e;
  e.kind = Vuk_Event::KEY;
  e.key = key;
  e.modifiers = modifiers;
  Vuk_Post_Event(e);
}

void Vuk_Post_Wheel(int delta) {
  // The wheel turns where the mouse will be when the event is taken: the
  // last queued mouse state, else the current one.
  Vuk_Event e;
  e.kind = Vuk_Event::MOUSE;
  e.x = M_XPOS;
  e.y = M_YPOS;
  e.left = M_LEFT;
  e.right = M_RIGHT;
  // Searched from the newest event back. If a move to 50, 60 with the left button held is queued,
  // the wheel event repeats that state; using the current mouse instead would look like a jump
  // back and a release.
  for (auto it = g_ev.queue.rbegin(); it != g_ev.queue.rend(); ++it) {
    if (it->kind == Vuk_Event::MOUSE) {
      e.x = it->x;
      e.y = it->y;
      e.left = it->left;
      e.right = it->right;
      break;
    }
  }
  e.wheel = delta;
  Vuk_Post_Event(e);
}

void Vuk_Post_Resize(int width, int height) {
  Vuk_Event e;
  e.kind = Vuk_Event::RESIZE;
  e.width = width;
  e.height = height;
  Vuk_Post_Event(e);
}

void Vuk_Post_Close() {
  Vuk_Event e;
  e.kind = Vuk_Event::CLOSE;
  Vuk_Post_Event(e);
}

int Vuk_Queued_Events() { return static_cast<int>(g_ev.queue.size()); }

std::vector<Vuk_Event> Vuk_Queued_Event_List() { return {g_ev.queue.begin(), g_ev.queue.end()}; }

// Keys already moved to the key buffer stay there.
void Vuk_Clear_Events() { g_ev.queue.clear(); }

Vuk_Event_Source* Vuk_Set_Event_Source(Vuk_Event_Source* source) {
  Vuk_Event_Source* previous = g_ev.source;
  g_ev.source = source;
  return previous;
}

// Just reports what is set; Vuk_Input_Source first looks for a source in the environment.
Vuk_Event_Source* Vuk_Current_Event_Source() { return g_ev.source; }

std::string Vuk_No_Input_Source_Text() { return Cp850_To_Utf8(kNoSourceText); }

Vuk_Event_Source* Vuk_Input_Source() {
  Find_Batch_Source();
  return g_ev.source;
}

bool Vuk_Person_Answers() {
  const Vuk_Event_Source* source = Vuk_Input_Source();
  return source && source->Person_Answers();
}

void Vuk_Handle_Termination(void (*on_unanswered)()) {
  // Stored before the test mode check, so that tests can exercise the callback through
  // Vuk_Request_Termination.
  g_ev.on_unanswered_termination = on_unanswered;
  // Tests mark requests themselves; the test process keeps its own handling.
  if (VUK_Test_Mode()) return;
  struct sigaction action {};
  action.sa_handler = Events_On_Sigterm;
  // A call the signal meets goes on (a file being written, a FIFO being
  // opened): the request is taken up where the program next waits.
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
}

void Vuk_Request_Termination() { g_termination_requested = 1; }

bool Vuk_Termination_Pending() { return g_termination_requested != 0; }

void Vuk_Take_Up_Termination() {
  if (!g_termination_requested) return;
  // Cleared before acting on it, because whatever runs next may wait for input and would otherwise
  // take up the same request again.
  g_termination_requested = 0;
  if (Vuk_Person_Answers()) {
    // The person is asked as for the close box.
    Transcript_Event("terminate", "request to end: asked as the close box");
    // Goes to the back of the queue, so input already waiting is handled before the person is
    // asked.
    Vuk_Post_Close();
    return;
  }
  Transcript_Event("terminate", "request to end: nobody can answer");
  if (g_ev.on_unanswered_termination) g_ev.on_unanswered_termination();
  VUK_Exit(kVukTerminatedStatus);
}

void Vuk_Input_Failure(const std::string& text) {
  // The source gets the failure first and is expected not to return from Fail. Without a source a
  // test gets an exception, and a normal run ends with status 2.
  if (g_ev.source) g_ev.source->Fail(text);
  if (VUK_Test_Mode()) throw Vuk_Input_Error(text);
  std::fprintf(stderr, "%s\n", text.c_str());
  Transcript_Event("input failure", Utf8_To_Cp850(text));
  VUK_Exit(2);
}

bool Vuk_Next_Event(const Vuk_Wait& wait, Vuk_Event* event, int timed_ms) {
  for (;;) {
    // Looked at on every pass, so a request that arrives while the source is being asked is still
    // taken up before the next event.
    Vuk_Take_Up_Termination();
    if (g_ev.queue.empty()) {
      // What the user sees now, for the picture at the end (tests draw
      // and wait too often to keep every screen).
      if (!VUK_Test_Mode()) Vuk_Keep_Screen_Seen();
      if (!Ask_Source(wait)) {
        if (timed_ms > 0) {
          // Vuk_Input_Failure comes with the 20001st empty wait in a row; at the default of 100 ms
          // that is about 2000 seconds of waiting. The counter is cleared first because the
          // failure may throw and the program, as in a test, may go on.
          if (++g_ev.idle_polls > kMaxIdlePolls) {
            g_ev.idle_polls = 0;
            Vuk_Input_Failure(Wait_Text(wait) + " and polls without end; no input is left" +
                              (g_ev.source ? std::string() : kNoSourceHint));
          }
          VUKSleep(timed_ms);
          return false;
        }
        Vuk_Input_Failure(Wait_Text(wait) + "; no input is left" + (g_ev.source ? std::string() : kNoSourceHint));
      }
      continue;
    }
    g_ev.idle_polls = 0;
    // Copied and removed before it is carried out, because the resize and close callbacks may wait
    // for input and change the queue themselves.
    Vuk_Event e = g_ev.queue.front();
    g_ev.queue.pop_front();
    if (e.kind == Vuk_Event::RESIZE) Carry_Out_Resize(e);
    // If the close is granted the program ends here. After a refusal the event is still returned,
    // so GetVUKMessage can report it.
    if (e.kind == Vuk_Event::CLOSE) Carry_Out_Close();
    *event = e;
    return true;
  }
}

// Put at the front, so it is the next event read, ahead of anything queued since.
void Vuk_Unget_Event(const Vuk_Event& event) { g_ev.queue.push_front(event); }

int Vuk_Apply_Mouse_Event(const Vuk_Event& e) {
  Vuk_Mouse& m = Vuk_Mouse_State();
  int x = e.x, y = e.y;
  Clamp_To_Restriction(&x, &y);
  int bits = 0;
  // Compared after clamping, so pushing the mouse against the edge of a restriction reports no
  // move. All comparisons need the old state, which is why it is overwritten at the end.
  if (x != m.x || y != m.y) bits |= VUK_MSG_MOVE;
  if (e.left && !m.left) bits |= VUK_MSG_LEFT_DOWN | (e.double_click ? VUK_MSG_DOUBLE_CLICK : 0);
  if (!e.left && m.left) bits |= VUK_MSG_LEFT_UP;
  if (e.right && !m.right) bits |= VUK_MSG_RIGHT_DOWN;
  if (!e.right && m.right) bits |= VUK_MSG_RIGHT_UP;
  // While the wheel is switched off its turn is dropped, but the position and buttons of the event
  // still count.
  if (e.wheel && g_ev.wheel_on) {
    bits |= VUK_MSG_WHEEL;
    m.scroll += e.wheel;
  }
  // Changed by a left press and nothing else here, so the answer of Vuk_Double_Click outlasts the
  // release.
  if (bits & VUK_MSG_LEFT_DOWN) g_ev.double_click = e.double_click ? 1 : 0;
  m.x = x;
  m.y = y;
  m.left = e.left ? 1 : 0;
  m.right = e.right ? 1 : 0;
  g_ev.modifiers = e.modifiers;
  return bits;
}

const Vuk_Popup_Info* Vuk_Open_Popup() {
  return g_ev.popups.empty() ? nullptr : g_ev.popups.back();
}

// Keeps the pointer, not a copy: the info must live until it is popped, and changes made to it
// meanwhile are seen by readers.
void Vuk_Push_Popup(const Vuk_Popup_Info* info) { g_ev.popups.push_back(info); }

void Vuk_Pop_Popup(const Vuk_Popup_Info* info) {
  auto it = std::find(g_ev.popups.begin(), g_ev.popups.end(), info);
  // Removes the popup and whatever was opened after it. One that is no longer listed, as after a
  // reset, is passed over.
  if (it != g_ev.popups.end()) g_ev.popups.erase(it, g_ev.popups.end());
}
