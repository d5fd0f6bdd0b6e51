/*
 * Keeps the dialog windows as a stack of sheets in g_ps and their controls in one table keyed by
 * handle, each sheet holding only an ordered list of handles. Defining a sheet saves the pixels
 * under it and pushes it; undefining erases its controls, restores those pixels and pops it, so
 * sheets close in reverse order of opening. In between, the edit loop waits for events and hands
 * them to the mouse, key and press routines until one yields a result other than kGoOn. The query
 * functions at the end copy control state into plain records and change nothing.
 */
#include "platform/propsheet.h"
#include "platform/propsheet_ids.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet_internal.h"
#include "platform/transcript.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"

namespace propsheet_internal {

namespace {

// --- Symbol faces -------------------------------------------------------------

constexpr unsigned char kCheckRows[] = {0x00, 0x03, 0x00, 0x07, 0x00, 0x0E, 0x00, 0x1C,
                                        0xC0, 0x38, 0xE0, 0x70, 0x70, 0xE0, 0x39, 0xC0,
                                        0x1F, 0x80, 0x0F, 0x00, 0x06, 0x00, 0x00, 0x00};
// The array length must equal height times bytes_per_row of the raster that uses it, here 12 rows
// of 2 bytes, 24 in all.
constexpr unsigned char kCrossRows[] = {0xC0, 0x30, 0xE0, 0x70, 0x70, 0xE0, 0x39, 0xC0,
                                        0x1F, 0x80, 0x0F, 0x00, 0x0F, 0x00, 0x1F, 0x80,
                                        0x39, 0xC0, 0x70, 0xE0, 0xE0, 0x70, 0xC0, 0x30};
constexpr unsigned char kCopyRows[] = {0xFF, 0x00, 0x81, 0x00, 0x81, 0x00, 0x8F, 0xF0,
                                       0x88, 0x10, 0x88, 0x10, 0xF8, 0x10, 0x08, 0x10,
                                       0x08, 0x10, 0x08, 0x10, 0x0F, 0xF0, 0x00, 0x00};
constexpr unsigned char kMoreRows[] = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                       0x00, 0x00, 0xE3, 0x8E, 0xE3, 0x8E, 0xE3, 0x8E,
                                       0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
constexpr unsigned char kRemoveRows[] = {0x00, 0x00, 0x0F, 0x00, 0x7F, 0xE0, 0x00, 0x00,
                                         0x3F, 0xC0, 0x29, 0x40, 0x29, 0x40, 0x29, 0x40,
                                         0x29, 0x40, 0x29, 0x40, 0x3F, 0xC0, 0x00, 0x00};
constexpr unsigned char kHelpRows[] = {0x1F, 0x00, 0x31, 0x80, 0x31, 0x80, 0x01, 0x80,
                                       0x03, 0x00, 0x06, 0x00, 0x0C, 0x00, 0x0C, 0x00,
                                       0x00, 0x00, 0x0C, 0x00, 0x0C, 0x00, 0x00, 0x00};

// Nine pixels do not fit in one byte, so each of the 7 rows still takes 2 bytes.
constexpr unsigned char kTickRows[] = {0x01, 0x80, 0x03, 0x00, 0x06, 0x00, 0x8C,
                                       0x00, 0xD8, 0x00, 0x70, 0x00, 0x20, 0x00};

// Shares its picture with kYes; only the name differs, and that name is what Info_Of reports for a
// button without text.
const PS_Raster kOk = {16, 12, 2, kCheckRows, "OK"};

}  // namespace

// Has no name, which is why Info_Of tests face->name before using it as a label.
const PS_Raster kTick = {9, 7, 2, kTickRows, nullptr};
const PS_Raster kBreak = {16, 12, 2, kCrossRows, "abbrechen"};

namespace {

const PS_Raster kCopy = {16, 12, 2, kCopyRows, "kopieren"};
const PS_Raster kMore = {16, 12, 2, kMoreRows, "mehr"};
const PS_Raster kYes = {16, 12, 2, kCheckRows, "ja"};
const PS_Raster kNo = {16, 12, 2, kCrossRows, "nein"};
const PS_Raster kRemove = {16, 12, 2, kRemoveRows, "entfernen"};
const PS_Raster kHelp = {16, 12, 2, kHelpRows, "Hilfe"};

}  // namespace

Sheet_State g_ps;

namespace {

// Runs during static initialisation and registers a callback that resets g_ps. It must stay below
// the definition of g_ps, since objects in one source file are initialised in order.
const int kPropsheetRegistered = Register_State_Reset([] { g_ps.Reset(); });

}  // namespace

Sheet* Top() { return g_ps.stack.empty() ? nullptr : &g_ps.stack.back(); }

// Returns null once the sheet has been popped, which is how callers holding a handle learn that it
// was closed.
Sheet* Find_Sheet(int handle) {
  for (Sheet& s : g_ps.stack)
    if (s.handle == handle) return &s;
  return nullptr;
}

Control* Propsheet_Find(int handle) {
  // Uses find rather than the index operator, which would insert an empty control for an unknown
  // handle.
  auto it = g_ps.controls.find(handle);
  return it == g_ps.controls.end() ? nullptr : &it->second;
}

namespace {

// Handles come from one counter shared by all sheets. With the counter at 9999, that value is
// taken and dropped, 10000 is returned and the counter is left at 10001.
int New_Handle() {
  int h = g_ps.next_control++;
  if (h == 9999) h = g_ps.next_control++;  // 9999 marks a reserved view area
  return h;
}

}  // namespace

// Activity 255: a number or text field shown as a plain value; typing over
// it still changes it (the owner then decides what that means).
bool Takes_Input(const Control& c) {
  return c.activity == 1 || (c.activity == PS_SHOWN_ONLY && (c.kind == PS_FLOAT || c.kind == PS_TEXT));
}

// Adds the control to the top sheet and returns a pointer to the stored copy, so the caller can go
// on to fill in its rectangle and bindings. Null means that no sheet is open.
Control* New_Control(PS_Kind kind, int id, int activity) {
  Sheet* s = Top();
  if (!s) return nullptr;
  Control c;
  c.handle = New_Handle();
  c.id = id;
  c.sheet = s->handle;
  c.kind = kind;
  c.activity = activity;
  s->controls.push_back(c.handle);
  return &(g_ps.controls[c.handle] = c);
}

// Building a std::string from a null pointer is undefined, so null becomes an empty text here.
std::string Propsheet_Show(const char* text) { return text ? text : ""; }

namespace {

const char* Kind_Name(PS_Kind kind) {
  switch (kind) {
    case PS_BUTTON:
      return "button";
    case PS_LOGICAL:
      return "check";
    case PS_ALTERNATIV:
      return "radio";
    case PS_FLOAT:
      return "float";
    case PS_TEXT:
      return "text";
    case PS_STRINGLIST:
      return "list";
    case PS_REGISTER:
      return "register";
    case PS_MEMBER:
      return "tab";
    case PS_ESCAPE:
      return "click area";
    case PS_HELP:
      return "help";
    case PS_AREA:
      return "scroll area";
    case PS_VSLIDER:
      return "vslider";
    case PS_HSLIDER:
      return "hslider";
    case PS_TABEL:
      return "table";
    case PS_CLOSEBOX:
      return "close box";
    case PS_SLIDE:
      return "slide";
  }
  return "?";
}

// Builds a snapshot: the names first, then the value read through the caller's bound pointer, then
// the point where a click takes effect. An unbound pointer gives a neutral value such as "off", an
// empty text or index -1.
PS_Control_Info Info_Of(const Control& c) {
  PS_Control_Info i;
  i.handle = c.handle;
  i.id = c.id;
  i.kind = c.kind;
  i.kind_name = Kind_Name(c.kind);
  // The order of these pushes decides the label, because the first name becomes it. A button with
  // a comment and the kBreak face is labelled by the comment, yet "abbrechen" is still among its
  // names.
  if (!c.text.empty()) i.names.push_back(c.text);
  if (!c.comment.empty()) i.names.push_back(c.comment);
  if (!c.connected.empty()) i.names.push_back(c.connected);
  if (c.face && c.face->name) i.names.push_back(c.face->name);
  if (c.kind == PS_HELP) i.names.push_back("Hilfe");
  if (c.kind == PS_CLOSEBOX) i.names.push_back("schließen");
  if (!i.names.empty()) i.label = i.names.front();
  i.activity = c.activity;
  switch (c.kind) {
    case PS_LOGICAL:
      i.value = c.ivalue && *c.ivalue ? "on" : "off";
      break;
    case PS_ALTERNATIV:
      i.value = c.ivalue && *c.ivalue == c.own_value ? "on" : "off";
      break;
    case PS_FLOAT:
      i.value = Float_Text(c);
      break;
    case PS_TEXT:
      // strnlen stops at max_len, so a buffer filled to the limit is not read beyond it in search
      // of a terminator.
      i.value =
          c.buffer ? std::string(c.buffer, strnlen(c.buffer, static_cast<size_t>(c.max_len))) : "";
      break;
    case PS_STRINGLIST:
      i.value = List_Text(c);
      for (const List_Entry& e : c.entries) i.entries.push_back(e.text);
      i.index = c.ivalue ? *c.ivalue : -1;
      break;
    case PS_MEMBER: {
      // The selection is kept in the register as a tab id, not as a handle, so tabs of one
      // register need different ids to be told apart.
      const Control* reg = Propsheet_Find(c.reg);
      i.value = reg && reg->selected == c.id ? "selected" : "";
      break;
    }
    case PS_TABEL:
      i.value = Vuk_Format("%d rows", static_cast<int>(c.table_rows.size()));
      break;
    case PS_SLIDE:
      i.value = c.dvalue ? Vuk_Format("%g", *c.dvalue) : "";
      break;
    default:
      break;
  }
  i.x1 = c.x1;
  i.y1 = c.y1;
  i.x2 = c.x2;
  i.y2 = c.y2;
  i.sheet = c.sheet;
  // The middle of the rectangle is the default; the switch below moves the point for kinds whose
  // working part lies elsewhere.
  i.click_x = (c.x1 + c.x2) / 2;
  i.click_y = (c.y1 + c.y2) / 2;
  switch (c.kind) {
    case PS_LOGICAL:
    case PS_ALTERNATIV:
      // Without a picture the box stands at the left with its label beside it, so the click goes 6
      // pixels in. A picture switch keeps the middle.
      if (!c.face) i.click_x = c.x1 + 6;
      break;
    case PS_FLOAT:
    case PS_TEXT:
    case PS_STRINGLIST:
      // Aims 12 pixels into the box, or at its middle when it is narrower than 24. With x1 = 100,
      // a box_x2 of 200 gives 112 and a box_x2 of 110 gives 105.
      i.click_x = std::min(c.x1 + 12, (c.x1 + c.box_x2) / 2);
      break;
    case PS_SLIDE:
      i.click_x = Slide_Thumb_X(c, c.dvalue ? *c.dvalue : c.min);
      i.click_y = c.y1 + kThumbHeight / 2;
      break;
    default:
      break;
  }
  return i;
}

}  // namespace

}  // namespace propsheet_internal

using namespace propsheet_internal;

// The extern declarations in the header give these constants external linkage; a namespace-scope
// const would otherwise be private to this source file.
const PS_Raster* const SYMBOLIC_OK_RASTER = &kOk;
const PS_Raster* const SYMBOLIC_BREAK_RASTER = &kBreak;
const PS_Raster* const SYMBOLIC_COPY_RASTER = &kCopy;
const PS_Raster* const SYMBOLIC_MORE_RASTER = &kMore;
const PS_Raster* const SYMBOLIC_YES_RASTER = &kYes;
const PS_Raster* const SYMBOLIC_NO_RASTER = &kNo;
const PS_Raster* const SYMBOLIC_REMOVE_RASTER = &kRemove;
const PS_Raster* const SYMBOLIC_HELP_RASTER = &kHelp;

// --- Set-up -----------------------------------------------------------------

void Init_Prop_Sheets() {
  (void)kPropsheetRegistered;
  while (!g_ps.stack.empty()) Undefine_Prop_Sheet();
}

// Closes from the top down, so each restore puts back the pixels as they were when that sheet was
// opened.
void Exit_Prop_Sheets() {
  while (!g_ps.stack.empty()) Undefine_Prop_Sheet();
}

void Set_Prop_Sheet_Colours(int, int, int, int, int, int, int, int, int, int, int, int, int, int) {}

// Negative offsets become 0, because Define_Prop_Sheet adds them to the saved rectangle, which
// must never be smaller than the sheet.
void Set_Prop_Sheet_Shadow(int dx, int dy, int, int) {
  g_ps.shadow_dx = std::max(0, dx);
  g_ps.shadow_dy = std::max(0, dy);
}

// The corners may come in any order. Check_Prop_Sheet_Frames takes a base_x2 of 0 or more as the
// sign that a base has been set.
void Set_Prop_Sheet_Screen_Base(int x1, int y1, int x2, int y2) {
  g_ps.base_x1 = std::min(x1, x2);
  g_ps.base_y1 = std::min(y1, y2);
  g_ps.base_x2 = std::max(x1, x2);
  g_ps.base_y2 = std::max(y1, y2);
}

void Set_NoFrameFlag_to_Next_PropSheet() { g_ps.no_frame_next = true; }

int Check_Prop_Sheet_Frames(int* x1, int* y1, int* x2, int* y2) {
  if (!x1 || !y1 || !x2 || !y2) return 0;
  // Until a base is set the whole canvas is the limit; the corners are inclusive, hence the minus
  // 1.
  int bx1 = 0, by1 = 0, bx2 = NPIXEL_X - 1, by2 = NPIXEL_Y - 1;
  if (g_ps.base_x2 >= 0) {
    bx1 = g_ps.base_x1;
    by1 = g_ps.base_y1;
    bx2 = g_ps.base_x2;
    by2 = g_ps.base_y2;
  }
  const int ox1 = *x1, oy1 = *y1;
  // Works on one axis and keeps the size. The low edge is corrected last, so it wins when the
  // range is too small: with limits 0 and 99, 20..150 first becomes -31..99 and then 0..130.
  auto fit = [](int* a, int* b, int lo, int hi) {
    const int size = *b - *a;
    if (*b > hi) {
      *b = hi;
      *a = hi - size;
    }
    if (*a < lo) {
      *a = lo;
      *b = lo + size;
    }
  };
  fit(x1, x2, bx1, bx2);
  fit(y1, y2, by1, by2);
  // The size is unchanged, so comparing the top-left corner is enough to detect a move.
  return *x1 != ox1 || *y1 != oy1 ? 1 : 0;
}

// --- Sheets -----------------------------------------------------------------

int Define_Prop_Sheet(int x1, int y1, int x2, int y2, int movable, int style, const char* title,
                      int n_controls, int mode) {
  (void)movable;
  (void)style;
  (void)n_controls;
  Sheet s;
  s.handle = g_ps.next_sheet++;
  s.x1 = std::min(x1, x2);
  s.y1 = std::min(y1, y2);
  s.x2 = std::max(x1, x2);
  s.y2 = std::max(y1, y2);
  s.title = Propsheet_Show(title);
  s.mode = mode;
  // Mode 0 gives a frame without a title row; a title row needs a frame, mode 1 or more and a
  // title that is not empty.
  s.framed = mode >= 0 && !g_ps.no_frame_next;
  s.titled = s.framed && mode >= 1 && !s.title.empty();
  // The request holds for one sheet only, so it is cleared as soon as it has been used.
  g_ps.no_frame_next = false;
  // The saved area includes the shadow. It is kept in the sheet so that Undefine_Prop_Sheet
  // restores the same rectangle even if the shadow offsets change meanwhile.
  s.save_x2 = s.x2 + (s.framed ? g_ps.shadow_dx : 0);
  s.save_y2 = s.y2 + (s.framed ? g_ps.shadow_dy : 0);
  // A return flag set while no sheet was open waits in pending_return and passes to the first
  // sheet defined.
  if (g_ps.pending_return) {
    s.return_flag = g_ps.pending_return;
    g_ps.pending_return = nullptr;
  }
  // Must come before the frame is drawn, or the saved pixels would already show the sheet.
  Save_Screen_Rectangle(s.x1, s.y1, s.save_x2, s.save_y2);
  g_ps.stack.push_back(s);
  Draw_Sheet_Frame(g_ps.stack.back());
  pxFlsh();
  Transcript_Event("sheet open", s.title);
  return s.handle;
}

void Activate_Prop_Sheet() {
  Sheet* s = Top();
  if (!s) return;
  s->active = true;
  // The controls stand on the sheet since they were added (the caller may
  // have drawn over them); the scrollable areas show now.
  Draw_Guard guard;
  for (int h : s->controls) {
    Control* c = Propsheet_Find(h);
    if (!c || c->activity == 0) continue;
    if (c->kind == PS_AREA || c->kind == PS_VSLIDER || c->kind == PS_HSLIDER) Draw_Control(*c);
  }
  pxFlsh();
}

int Edit_Prop_Sheet() {
  Sheet* s = Top();
  if (!s) return 0;
  // The loop holds on to the handle, not the pointer. Press, the idle functions and the event wait
  // can lead to code that opens or closes sheets, so the sheet is looked up again after each and
  // the edit ends with 0 if it is gone.
  const int handle = s->handle;
  if (!s->active) Activate_Prop_Sheet();
  for (;;) {
    s = Find_Sheet(handle);
    if (!s) return 0;
    if (Return_Flag_Set(*s)) return 0;
    if (g_ps.forced) {
      Control* c = Propsheet_Find(g_ps.forced);
      // Cleared before the press, so the control is pressed once only and an edit loop started
      // from within Press does not see it again. A control of another sheet is dropped here too.
      g_ps.forced = 0;
      if (c && c->sheet == handle) {
        const int result = Press(*c);
        if (result != kGoOn) return result;
        s = Find_Sheet(handle);
        if (!s) return 0;
      }
    }
    if (M_SCROLL) Wheel(*s);  // a turn an area's owner took but did not use
    Run_Idle();
    s = Find_Sheet(handle);
    if (!s) return 0;
    // Checked a second time because an idle function may have set the flag; otherwise it would go
    // unnoticed until the next event arrived.
    if (Return_Flag_Set(*s)) return 0;
    Vuk_Event e;
    Vuk_Next_Event(Vuk_Wait{"sheet", 0}, &e);
    s = Find_Sheet(handle);
    if (!s) return 0;
    int result = kGoOn;
    switch (e.kind) {
      case Vuk_Event::MOUSE:
        result = Handle_Mouse(*s, Vuk_Apply_Mouse_Event(e));
        break;
      case Vuk_Event::KEY:
        result = Handle_Key(*s, e);
        break;
      // These events end nothing, but they wake the loop, which then checks the return flag and
      // runs the idle functions again.
      case Vuk_Event::RESIZE:
      case Vuk_Event::CLOSE:
        break;
    }
    if (result != kGoOn) return result;
  }
}

int Quick_Check_Prop_Sheet() {
  Sheet* s = Top();
  if (!s) return -1;
  if (M_SCROLL) Wheel(*s);
  Control* c = Control_At(*s, M_XPOS, M_YPOS);
  if (!c) return -1;
  // The result of Press is dropped: the caller gets the id of the control under the mouse whether
  // or not the button is down.
  if (M_LEFT) Press(*c);
  return c->id;
}

void Undefine_Prop_Sheet() {
  Sheet* s = Top();
  if (!s) return;
  // The handle list and the title live in the sheet, so the controls are erased and the closing is
  // logged before the pop.
  for (int h : s->controls) g_ps.controls.erase(h);
  Restore_Screen_Rectangle(s->x1, s->y1, s->save_x2, s->save_y2);
  Transcript_Event("sheet close", s->title);
  g_ps.stack.pop_back();
  pxFlsh();
}

void Set_Prop_Sheet_ReturnFlag(int* flag) {
  if (!flag) {
    for (Sheet& s : g_ps.stack) s.return_flag = nullptr;
    g_ps.pending_return = nullptr;
    return;
  }
  // Every open sheet returns once, so that the one below the dialog that
  // sees it first learns of it as well.
  for (Sheet& s : g_ps.stack) s.return_flag = flag;
  // Used only when no sheet is open. If some are, they carry the flag themselves, and a sheet
  // defined later does not inherit it.
  if (g_ps.stack.empty()) g_ps.pending_return = flag;
}

// Only the handle is stored, with 0 meaning none; Edit_Prop_Sheet checks it when it comes to use
// it.
void Set_Forced_Next_Event_to_Prop_Sheet(int control) { g_ps.forced = control; }

void Set_KeyEvent_to_PS(int id) {
  if (Sheet* s = Top()) s->key_id = id;
}

// Shares its slot with Set_KeyEvent_to_PS, so the later of the two calls wins.
void Set_KeyboardBreakEvent_to_PS(int id) { Set_KeyEvent_to_PS(id); }

void Set_ShortKeyOK_Returnvalue(int id) {
  if (Sheet* s = Top()) s->ok_key_id = id;
}

void Connect_Menue_to_Property_Sheet(MEN_HEAD_t* menu) {
  if (Sheet* s = Top()) s->menu = menu;
}

void Set_MoveButton_ReturnCode(int id) {
  if (Sheet* s = Top()) s->move_id = id;
}

void Set_Windows_Break_Button(int id) {
  Sheet* s = Top();
  if (!s) return;
  // Recorded before the test for a title row, so a sheet without one still has its break id, only
  // no close box.
  s->has_break = true;
  s->break_id = id;
  if (!s->titled) return;
  // A repeated call gives the existing close box the new id instead of adding a second one.
  for (int h : s->controls) {
    if (Control* c = Propsheet_Find(h); c && c->kind == PS_CLOSEBOX) {
      c->id = id;
      return;
    }
  }
  Control* c = New_Control(PS_CLOSEBOX, id, 1);
  // Measured from the top right corner of the sheet: with s->x2 = 300 the box runs from 278 to
  // 294.
  c->x2 = s->x2 - 6;
  c->x1 = c->x2 - 16;
  c->y1 = s->y1 + 5;
  c->y2 = s->y1 + kTitleHeight - 2;
  Redraw(*c);
}

void Set_Windows_Close_Box_Id(int id) {
  Sheet* s = Top();
  if (!s) return;
  // Changes the box alone and leaves break_id as it is, so the two can end the edit with different
  // ids.
  for (int h : s->controls)
    if (Control* c = Propsheet_Find(h); c && c->kind == PS_CLOSEBOX) c->id = id;
}

void Set_ClickOutsideEvent_to_PS(int id) {
  if (Sheet* s = Top()) s->outside_id = id;
}

void Prop_Sheet_Displacement(int* dx, int* dy) {
  Sheet* s = Top();
  if (!s) return;
  // The sheet keeps the pointers themselves, so the variables must stay valid while it is open.
  s->disp_x = dx;
  s->disp_y = dy;
  if (dx) *dx = 0;
  if (dy) *dy = 0;
}

void Inquire_Prop_Sheet_Displacement(int* dx, int* dy) {
  if (dx) *dx = 0;
  if (dy) *dy = 0;
}

void Set_Prop_Sheet_Edit_Float_Auto_Mode(int on) {
  if (Sheet* s = Top()) s->float_auto = on;
}

// The idle and call-always functions belong to the whole sheet layer, not to one sheet, and stay
// installed when sheets close.
void Set_CallSometimesFunc_to_PS(void (*fn)()) { g_ps.idle = fn; }
void Define_Call_Allways_Function(void (*fn)()) { g_ps.always = fn; }
void Activate_Call_Allways_Function(int on) { g_ps.always_on = on; }

// --- Looking at sheets ------------------------------------------------------

int PS_Top_Sheet() { return g_ps.stack.empty() ? 0 : g_ps.stack.back().handle; }
int PS_Sheet_Count() { return static_cast<int>(g_ps.stack.size()); }
bool PS_Sheet_Alive(int sheet) { return Find_Sheet(sheet) != nullptr; }

std::string PS_Sheet_Title(int sheet) {
  const Sheet* s = Find_Sheet(sheet);
  return s ? s->title : "";
}

// For an unknown sheet the outputs are left untouched; any output pointer may be null.
bool PS_Sheet_Rect(int sheet, int* x1, int* y1, int* x2, int* y2) {
  const Sheet* s = Find_Sheet(sheet);
  if (!s) return false;
  if (x1) *x1 = s->x1;
  if (y1) *y1 = s->y1;
  if (x2) *x2 = s->x2;
  if (y2) *y2 = s->y2;
  return true;
}

std::vector<PS_Control_Info> PS_Sheet_Controls(int sheet) {
  std::vector<PS_Control_Info> out;
  const Sheet* s = Find_Sheet(sheet);
  if (!s) return out;
  for (int h : s->controls)
    if (const Control* c = Propsheet_Find(h)) out.push_back(Info_Of(*c));
  return out;
}

bool PS_Control(int control, PS_Control_Info* info) {
  const Control* c = Propsheet_Find(control);
  if (!c) return false;
  // With a null info the call only tests whether the control exists.
  if (info) *info = Info_Of(*c);
  return true;
}

bool PS_Slide_Control_Point(int control, double value, int* x, int* y) {
  const Control* c = Propsheet_Find(control);
  if (!c || c->kind != PS_SLIDE) return false;
  // Uses the value passed in, not the bound one, so a caller can learn where to drag the thumb
  // before the value changes.
  if (x) *x = Slide_Thumb_X(*c, value);
  if (y) *y = c->y1 + kThumbHeight / 2;
  return true;
}

void PS_Redraw_All_Sheets() {
  // Goes from the bottom of the stack up, so that upper sheets cover the lower ones again.
  for (Sheet& s : g_ps.stack) {
    Draw_Sheet(s);
    for (int h : s.controls) {
      // Areas are drawn after their sheet, as drawing it later would paint over their content;
      // only those with activity 1 are drawn here.
      if (Control* c = Propsheet_Find(h); c && c->kind == PS_AREA && c->activity == 1) Draw_Area(*c);
    }
  }
  pxFlsh();
}
