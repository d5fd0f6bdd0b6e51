// Input from the user: what the program reads of the mouse, the keyboard and
// the frame window while a dialog waits, the desktop's line editors, popup
// menus, help, user strings and clipboard.
//
// Every input arrives as a low-level event (mouse state, key, resize, close)
// in one queue. When the program waits and the queue is empty, the current
// event source is asked for what the user does next: the scripted user
// (scripted_user.h) in tests and batch runs, or a person at the live window. Nothing
// else in the program knows which source it is. Polls (hitkey, a mouse read
// with no button held) never wait for the source; waits do. hitkey with an
// empty queue lets the source hand over an ESC already typed (Poll_Keys),
// so that ESC reaches a running calculation in the live window. A wait that no source
// can serve fails (Vuk_Input_Failure): under tests with an exception, in the
// program with a message and a non-zero exit status.
//
// Keys: hitkey getkey getkeymask and the key codes VUK_KEY_...
// Messages: InitVUKMessage GetVUKMessage VUKSetTimer DOUBLE_CLICK, masks VUK_MSG_...
// Mouse: Get_Mouse_Event M_LEFT M_RIGHT M_XPOS M_YPOS M_SCROLL (canvas_mouse.h)
//        msStat msStCu msVisi Save_Mouse_Position Restore_Mouse_Position
//        Init/Pop/Push_Mouse_Move_Restriction setMouseCursor
//        Set_MouseWheel_Activity Get_MouseWheel_Activity
// Line editors: Short_Edit_Float Short_Edit_Text Set_Short_Edit_Text_Scrollmode
//               Quick_Mark_Next_WinTextBuffer
//        Get_UserSelected_SpecialCharacter
// Menus: Menue_Manager MEN_TEXT_t MEN_HEAD_t MENUE_EXEC_DATA
//        Set_Menue_Colours Set_Menue_Shadow Set_Menue_Spaces Set_Menue_Font
// Window: VUKSetSizeFct VUKSetCloseFct VUKSetMinMaxSize VUKSetFrameTitle
// Desktop: VUKGetUserString VUKGetClipboardText VUKSetClipboardText
//        Init_Helpview Append_Helpfile Helpview
// Event source: Vuk_Event Vuk_Post_Event Vuk_Event_Source Vuk_Set_Event_Source
//        Vuk_Input_Source Vuk_Person_Answers Vuk_No_Input_Source_Text Vuk_Input_Failure
// End from outside: Vuk_Handle_Termination Vuk_Request_Termination
//        Vuk_Termination_Pending Vuk_Take_Up_Termination
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/canvas_mouse.h"

// --- Keys -------------------------------------------------------------------

// Key codes as getkey gives them: a character is its code-page-850 byte,
// Ctrl+A .. Ctrl+Z are 1 .. 26, the special keys 0x100 + scan code.
constexpr int VUK_KEY_BACKSPACE = 0x08;
constexpr int VUK_KEY_TAB = 0x09;
constexpr int VUK_KEY_ENTER = 0x0D;
constexpr int VUK_KEY_ESC = 0x1B;
constexpr int VUK_KEY_F1 = 0x13B;
constexpr int VUK_KEY_HOME = 0x147;
constexpr int VUK_KEY_UP = 0x148;
constexpr int VUK_KEY_PGUP = 0x149;
constexpr int VUK_KEY_LEFT = 0x14B;
constexpr int VUK_KEY_RIGHT = 0x14D;
constexpr int VUK_KEY_END = 0x14F;
constexpr int VUK_KEY_DOWN = 0x150;
constexpr int VUK_KEY_PGDN = 0x151;
constexpr int VUK_KEY_INSERT = 0x152;
constexpr int VUK_KEY_DELETE = 0x153;
constexpr int VUK_KEY_CTRL_END = 0x175;
constexpr int VUK_KEY_CTRL_HOME = 0x177;

// Modifier bits of getkeymask.
constexpr int VUK_MOD_SHIFT = 1;
constexpr int VUK_MOD_CTRL = 2;
constexpr int VUK_MOD_ALT = 4;

// The next key typed, without taking it; -1 when none is waiting. Never
// waits; with nothing queued it asks the source for keys already typed.
int hitkey();
// Takes the next key; waits for one when none is waiting.
int getkey();
// The modifier keys held with the last key or mouse event (VUK_MOD_...).
int getkeymask();

// --- Messages ---------------------------------------------------------------

// Message kinds, the bits of the mask of GetVUKMessage and of its result.
constexpr int VUK_MSG_LEFT_UP = 0x1;
constexpr int VUK_MSG_LEFT_DOWN = 0x2;
constexpr int VUK_MSG_DOUBLE_CLICK = 0x4;  // comes with VUK_MSG_LEFT_DOWN
constexpr int VUK_MSG_RIGHT_DOWN = 0x8;
constexpr int VUK_MSG_RIGHT_UP = 0x10;
constexpr int VUK_MSG_MOVE = 0x20;
constexpr int VUK_MSG_WHEEL = 0x4000;
constexpr int VUK_MSG_KEY = 0x10000;
constexpr int VUK_MSG_WINDOW = 0x80000;    // resize or close of the frame
constexpr int VUK_MSG_TIMED = 0x40000000;  // return after the record's time

// The message record. entry[6] is the time in ms after which a wait with
// VUK_MSG_TIMED returns (100 when not positive or without a record). A
// returned message fills entry[0] kind bits, [1] x, [2] y, [3] key,
// [4] buttons (1 left, 2 right), [5] wheel, [7] clock ms.
struct VUK_MESSAGE {
  int32_t entry[8];
};

// Clears the record.
void InitVUKMessage(VUK_MESSAGE* msg);
// Waits for the next message whose kind is in the mask and returns its kind
// bits (those in the mask). Mouse events outside the mask still move the
// mouse state (M_XPOS, M_LEFT, ...); keys outside the mask stay waiting for
// hitkey/getkey; a resize or close calls the frame's callbacks whatever the
// mask. A mask with VUK_MSG_LEFT_UP returns at once when nothing is queued
// and the left button is already up (the same for the right button). With VUK_MSG_TIMED the wait
// returns VUK_MSG_TIMED when the record's time passes on the clock. msg may
// be null.
int GetVUKMessage(int mask, VUK_MESSAGE* msg);
// Switches the desktop timer (recorded) and returns the previous setting.
int VUKSetTimer(int on);
// 1 when the last left press taken was a double click.
int Vuk_Double_Click();
#define DOUBLE_CLICK (Vuk_Double_Click())

// --- Mouse ------------------------------------------------------------------

// The cursor position into x, y (either may be null); returns the buttons
// held (1 left, 2 right).
int msStat(int* x, int* y);
// Puts the cursor at (x, y) (kept inside the restriction).
void msStCu(int x, int y);
// Keeps the cursor position / puts the kept one back (one level).
void Save_Mouse_Position();
void Restore_Mouse_Position();
// Mouse restriction: the cursor stays inside the rectangle. Init sets the
// base restriction and forgets kept ones; Pop sets a new one and keeps the
// previous; Push goes back to the kept one.
void Init_Mouse_Move_Restriction(int x1, int y1, int x2, int y2);
void Pop_Mouse_Move_Restriction(int x1, int y1, int x2, int y2);
void Push_Mouse_Move_Restriction();
// Sets the cursor shape (0 the default arrow; recorded only).
void setMouseCursor(int cursor);
int Vuk_Mouse_Cursor();
// Mouse wheel on (1) or off (0); off, wheel events are dropped.
void Set_MouseWheel_Activity(int on);
int Get_MouseWheel_Activity();

// --- Line editors -----------------------------------------------------------

// Edits the number in place: a white box with its top-left corner at (x, y)
// holding the value printed with the format. Typing replaces the text (the
// first character typed clears it), Backspace deletes, Enter or Tab take the
// text when it reads as a finite number (',' counts as '.'), Esc leaves the
// value as it was, a click outside the box takes the text and is left for
// the caller. Any other text ("abc", "1e999", "inf", "nan") is refused with
// the box "FEHLER: Die Eingabe '…' ist keine gültige Zahl!": Enter and Tab
// keep the editor open, a click drops the text. The value is written
// through the pointer only when taken.
// Returns 1 for Tab (move on to the next field), 0 otherwise. The key that
// ended it is in LAST_SHEET_EDIT_KEY (0 for a click).
int Short_Edit_Float(int x, int y, const char* format, double* value);
// Edits the text in the buffer in place, at most visible_length characters,
// or at most the length set by Set_Short_Edit_Text_Scrollmode just before
// (the buffer must hold that many plus the terminator). flag is the
// desktop's and is recorded. Keys and result as Short_Edit_Float.
int Short_Edit_Text(int x, int y, char* buffer, int visible_length, int flag);
// The maximum length of the next Short_Edit_Text (it then scrolls its text).
void Set_Short_Edit_Text_Scrollmode(int max_length);
// The next line editor starts with its text marked, so that the first key
// typed replaces it (every line editor here starts so).
void Quick_Mark_Next_WinTextBuffer();
// Asks for a special character with a small menu; its byte, or -1 for none.
int Get_UserSelected_SpecialCharacter();
// The key that ended the last line edit of a sheet (0 for a click).
extern int LAST_SHEET_EDIT_KEY;

// --- Menus ------------------------------------------------------------------

struct MEN_HEAD_t;

// One entry of a popup menu (the desktop menu manager's layout).
struct MEN_TEXT_t {
  char* text;           // entry text (code page 850)
  int state;            // 1 active, 0 shown inactive
  MEN_HEAD_t* submenu;  // opens this menu when chosen, or null
  char* secondText;     // a key or short-cut text, may be null
  int entryValue;       // the caller's value, read through MENUE_EXEC_DATA
  void (*action)();     // called when the entry is chosen, may be null
};

// The head of a popup menu.
struct MEN_HEAD_t {
  int entryCount;
  int longestText;
  int isSubmenu;
  int hasSubmenus;
  int menuValue;
  MEN_TEXT_t* entries;
};

// Shows the menu at the cursor and waits for a choice. A chosen active entry
// with a submenu opens that one; otherwise MENUE_EXEC_DATA points to the
// entry while its action runs. Returns the chosen entry's number (1 ..
// entryCount; of the submenu when one was chosen there), 0 when the user
// left the menu (Esc, a click outside).
int Menue_Manager(MEN_HEAD_t* menu);
// The entry whose action runs now; null outside Menue_Manager's call.
extern MEN_TEXT_t* MENUE_EXEC_DATA;
// The menu look (recorded; the menus draw in the sheet look).
void Set_Menue_Colours(int menu, int shadow, int sun, int line, int text, int button);
void Set_Menue_Shadow(int dx, int dy, int a, int b);
void Set_Menue_Spaces(int a, int b, int c, int d, int spacing);
void Set_Menue_Font(int font);

// --- The frame window -------------------------------------------------------

// Size callback: gets the new client size; its result is not used.
typedef int (*VUK_SIZE_FCT)(int width, int height);
// Close callback: 0x8000 grants the close (the process then ends with 0).
typedef int (*VUK_CLOSE_FCT)();
// Installs the callbacks (null for none); return the previous ones.
VUK_SIZE_FCT VUKSetSizeFct(VUK_SIZE_FCT fn);
VUK_CLOSE_FCT VUKSetCloseFct(VUK_CLOSE_FCT fn);
// The window's size limits; a resize is kept inside them (-1: no limit).
void VUKSetMinMaxSize(int min_width, int min_height, int max_width, int max_height);
// The frame's title (code page 850; kept for tests).
void VUKSetFrameTitle(const char* title);
const char* Vuk_Frame_Title();

// --- Desktop services -------------------------------------------------------

// A desktop user string: the environment variable of the same name, copied
// into buffer (size bytes, code page 850). 1 when it is set and fits, else 0.
int VUKGetUserString(const char* name, char* buffer, int size);
// The clipboard text into buffer (at most size - 1 bytes, terminated);
// returns the number of bytes copied, 0 when the clipboard is empty.
int VUKGetClipboardText(char* buffer, int size);
// Puts the text on the clipboard. Returns 1.
int VUKSetClipboardText(const char* text);

// Help: the help file and appended files (recorded); Helpview shows the
// help of a key, headless it is recorded and goes to the transcript.
void Init_Helpview(const char* path, const char* file);
void Append_Helpfile(const char* file);
void Helpview(const char* key);
// The keys shown since the reset.
const std::vector<std::string>& Shown_Help_Keys();

// --- Events and their source ------------------------------------------------

// One low-level event. A mouse event carries the whole mouse state after
// it (position, buttons, wheel turn, double click).
struct Vuk_Event {
  enum Kind { MOUSE, KEY, RESIZE, CLOSE };
  Kind kind = MOUSE;
  int x = 0, y = 0;
  int left = 0, right = 0;
  int wheel = 0;
  int double_click = 0;
  int key = 0;
  int modifiers = 0;
  int width = 0, height = 0;
};

// Appends the event to the queue.
void Vuk_Post_Event(const Vuk_Event& event);
// Shorthands: the mouse at (x, y) with the buttons (1 held); a key; a wheel
// turn at the current position; a resize; a close request.
void Vuk_Post_Mouse(int x, int y, int left, int right);
void Vuk_Post_Key(int key, int modifiers = 0);
void Vuk_Post_Wheel(int delta);
void Vuk_Post_Resize(int width, int height);
void Vuk_Post_Close();
// Number of events queued and not yet taken.
int Vuk_Queued_Events();
// The events queued, in order; and dropping them all.
std::vector<Vuk_Event> Vuk_Queued_Event_List();
void Vuk_Clear_Events();

// What the program waits for when it asks the source (for messages).
struct Vuk_Wait {
  const char* what = "";  // "sheet", "message", "line editor", "menu", ...
  int mask = 0;           // the GetVUKMessage mask, when there is one
};

// Where input comes from when the queue is empty.
class Vuk_Event_Source {
 public:
  virtual ~Vuk_Event_Source() = default;
  // Queues what the user does next (Vuk_Post_Event). Returns false when the
  // user does nothing more; the wait then fails (or, for a timed wait, times
  // out).
  virtual bool Supply_Input(const Vuk_Wait& wait) = 0;
  // Queues, without waiting, a typed ESC that no earlier act of the user
  // stands before: hitkey asks so while the program works (a running
  // calculation polls for ESC). Nothing by default.
  virtual void Poll_Keys() {}
  // Called by a wait that cannot go on: reports the failure in the source's
  // own terms. Must not return.
  [[noreturn]] virtual void Fail(const std::string& what) = 0;
  // True when a person sits at this source (the live window): message boxes
  // and questions then wait for the person's own click or key instead of
  // taking a queued answer or their default.
  virtual bool Person_Answers() const { return false; }
};

// Makes source the event source (null: none); returns the previous one.
// The source is not owned.
Vuk_Event_Source* Vuk_Set_Event_Source(Vuk_Event_Source* source);
Vuk_Event_Source* Vuk_Current_Event_Source();
// The source the program would ask now: the current one, or in a batch run
// the one the environment names (VUK_LIVE, VUK_SCRIPT), started here. Null
// when nobody gives input.
Vuk_Event_Source* Vuk_Input_Source();
// True when a person answers at the input source (Person_Answers).
bool Vuk_Person_Answers();
// What is missing when nobody gives input (no script, no live window), in
// German for the user, as UTF-8.
std::string Vuk_No_Input_Source_Text();

// A request to end the process from outside (SIGTERM). The signal handler
// only marks it; the program takes it up where it next waits or polls for
// input: with a person at the source it becomes the frame's close request
// (asked as the close box is); otherwise nobody can answer, and on_unanswered
// runs (it keeps what must be kept) before the process ends with
// kVukTerminatedStatus.
inline constexpr int kVukTerminatedStatus = 143;
// Installs the SIGTERM handler (not under tests) with the program's hook
// (null: none).
void Vuk_Handle_Termination(void (*on_unanswered)());
// Marks a request as the signal handler does (tests).
void Vuk_Request_Termination();
// True while a request is marked and not yet taken up.
bool Vuk_Termination_Pending();
// Takes up a marked request now (see above); nothing when none is marked.
void Vuk_Take_Up_Termination();

// An input failure under tests.
struct Vuk_Input_Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// Ends a wait that cannot be served: through the source's Fail when there is
// one, else under tests by throwing Vuk_Input_Error(text), in the program by
// writing the text to standard error and the transcript and VUK_Exit(2).
[[noreturn]] void Vuk_Input_Failure(const std::string& text);

// For the sheets and editors of this layer: takes the next event for a wait
// (asking the source when the queue is empty; failing when it has none).
// timed_ms > 0: returns false instead when nothing comes and the clock
// advances by timed_ms. A resize or close is carried out here (callbacks)
// and also returned.
bool Vuk_Next_Event(const Vuk_Wait& wait, Vuk_Event* event, int timed_ms = 0);
// Puts an event taken back to the front of the queue.
void Vuk_Unget_Event(const Vuk_Event& event);
// Applies a mouse event to the mouse state (clamped to the restriction and
// the screen) and returns its message kind bits.
int Vuk_Apply_Mouse_Event(const Vuk_Event& event);

// The popup that waits for the user now (a menu, a drop-down list, a line
// editor), so that the scripted user and error reports can name it.
struct Vuk_Popup_Info {
  std::string kind;                    // "menu", "list", "line editor"
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // on the screen
  std::vector<std::string> entries;    // menus and lists (code page 850)
  std::vector<int> entry_active;       // menus: 1 active, 0 inactive
  int current = -1;                    // lists: the highlighted entry
  int first = 0;                       // lists: the first entry shown
  int rows = 0;                        // lists: the entries shown at a time
  int row_height = 0;                  // menus and lists: pixels per entry
  std::string text;                    // line editors: the text being edited
};
// The innermost open popup; null when none is open.
const Vuk_Popup_Info* Vuk_Open_Popup();
// Opens (pushes) and closes (pops) popup records; the record must live
// until popped.
void Vuk_Push_Popup(const Vuk_Popup_Info* info);
void Vuk_Pop_Popup(const Vuk_Popup_Info* info);
// Keeps a popup record open for a scope (also when a failure leaves it).
class Vuk_Popup_Scope {
 public:
  explicit Vuk_Popup_Scope(const Vuk_Popup_Info* info) : info_(info) { Vuk_Push_Popup(info); }
  ~Vuk_Popup_Scope() { Vuk_Pop_Popup(info_); }
  Vuk_Popup_Scope(const Vuk_Popup_Scope&) = delete;
  Vuk_Popup_Scope& operator=(const Vuk_Popup_Scope&) = delete;

 private:
  const Vuk_Popup_Info* info_;
};
