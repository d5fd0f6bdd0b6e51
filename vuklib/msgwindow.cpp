/*
 * Shows message lists in a modal window, counts work in a progress window and keeps a wait box on
 * the screen, all from the one state g_win. For a list, the tick box functions set their option in
 * g_win and call Show_Message_List(4); the installed hook leads to Show_Window, which measures the
 * lines and runs the dialog, and Draw_Message_Window paints them through Write_Line and
 * Draw_Coded_Line. The progress setters change g_win.bars and redraw only while a window is open.
 * The wait box is built by the first Wait_Box_Show, and later calls replace just its text.
 */
#include "vuklib/msgwindow.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

#include "itools/message.h"
#include "itools/numwords.h"
#include "platform/canvas.h"
#include "platform/canvas_mouse.h"
#include "platform/propsheet.h"
#include "platform/vukfmt.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "vuklib/deskservices.h"
#include "vuklib/form.h"
#include "vuklib/formfields.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"
#include "vuklib/wizard.h"

namespace {

// Opens and closes a format run in Draw_Coded_Line. memchr compares as unsigned char, so the byte
// is found even where char is signed and this value negative.
constexpr char kMsgwindowCode = static_cast<char>(0xCE);
// 4096 is 0x1000, the very bit that the caret code p flips in Strip_Line; one ^p therefore takes
// it out of the normal font.
constexpr int kMsgwindowNormalFont = 4096;
constexpr int kLineStep = 16;
constexpr int kStartX = 15;
constexpr int kStartY = 20;
constexpr int kMaxWidth = 800;
// The tick box line is laid out for this width.
constexpr int kOptionWidth = 245;
constexpr const char* kHintOption = "Diesen Hinweis nicht nochmal anzeigen";
constexpr int kProgressTextLength = 99;

// A maximum above 0 makes the bar active; with 0 or less it is drawn grey and does not count. The
// counter may run past the maximum, as only the drawing limits it.
struct Progress_Bar {
  int maximum = 0;
  int counter = 0;
  char text[kProgressTextLength + 1] = {};
};

// The initialisers are the start values, and Reset brings them back by assigning a fresh object,
// so a new field needs its start value here.
struct Window_State {
  // Message window.
  int x = kStartX, y = kStartY;
  int colour = -1;  // negative: the default
  int list = -1;
  int option_mode = 0;
  const char* option_text = nullptr;
  int option_state = 0;
  int width = 40, height = 50, hslider = 0;
  int shown_colour = -1;  // background of the last window drawn
  bool page_ready = false;
  Wizard_Descriptor descriptor;
  Wizard_Page page;
  // Progress window.
  int progress_allowed = 0;
  // The caller's descriptor itself, not a copy: its labels are read at each redraw, so it must
  // live until Progress_Close.
  Progress_Descriptor* shown = nullptr;
  Progress_Bar bars[kProgressBars];
  // Once set, the centre outlasts the window, and the next progress window opens around the same
  // point.
  bool centre_set = false;
  int centre_x = 0, centre_y = 0;
  int sheet = 0;
  int area = -1;
  int inner_width = 0, inner_height = 0;
  // Wait box.
  int wait_shown = 0;

  void Reset() { *this = Window_State{}; }
};
Window_State g_win;
// A reset takes the window's hooks out of the message module too: the next
// window function puts them back, so a list shown in mode 4 before that
// goes where it would at start.
const int kMsgwindowRegistered = Register_State_Reset([] {
  g_win.Reset();
  Set_Message_Window_Hooks(nullptr);
});

// Puts a switch back when a scope is left, also by an exception.
template <typename T>
struct Restore_On_Exit {
  T& ref;
  T old;
  Restore_On_Exit(T& r, T v) : ref(r), old(r) { ref = v; }
  ~Restore_On_Exit() { ref = old; }
};

// Index 0 is a usable colour, so only negative values select the default.
int Message_Colour() { return g_win.colour >= 0 ? g_win.colour : Nearest_RGB_Color(255, 245, 220); }

// The pointer decides, not the text: an empty option text still gives a tick box line.
bool Option_Line() { return g_win.option_mode || g_win.option_text; }

// The text as a line shows it: without its line end and leading caret
// pairs; the caret codes set *font and *step.
const char* Strip_Line(const char* text, std::string* buffer, int* font, int* step) {
  // The result points into *buffer, so it is valid only while the caller keeps the buffer
  // unchanged. "^b^2Text\n" returns "Text" with the bold bit set and a step of 8.
  buffer->assign(text);
  if (!buffer->empty() && buffer->back() == '\n') buffer->pop_back();
  *font = kMsgwindowNormalFont;
  *step = kLineStep;
  size_t i = 0;
  // Needs a full pair, so a lone caret at the end stays as text. Pairs with an unknown letter are
  // skipped without effect.
  while (i + 1 < buffer->size() && (*buffer)[i] == '^') {
    switch ((*buffer)[i + 1]) {
      case 'b':
        *font |= kVaBold;
        break;
      case 'p':
        *font ^= 0x1000;
        break;
      case '2':
        *step = kLineStep / 2;
        break;
      default:
        break;
    }
    i += 2;
  }
  return buffer->c_str() + i;
}

// The channel-4 line writer: the next line of the open message window.
void Write_Line(const char* text) {
  // A null text does not move the position, whereas an empty one still takes a line step.
  if (!text) return;
  std::string buffer;
  int font = 0, step = 0;
  const char* rest = Strip_Line(text, &buffer, &font, &step);
  Form_Set_Font(font);
  Draw_Coded_Line(g_win.x, g_win.y, rest);
  g_win.y += step;
}

void Reset_Position() {
  g_win.x = kStartX;
  g_win.y = kStartY;
}

void Draw_Message_Window(int area, int /*slot*/) {
  Form_Begin(area);
  const int colour = Message_Colour();
  g_win.shown_colour = colour;
  Form_Set_Background(colour);
  View_Area_Set_Colour(area, colour);
  Form_Set_Text_Colour(BLACK_CI);
  // The window can be painted more than once, and Write_Line moves the position on; without this a
  // repaint would start below the previous text.
  Reset_Position();
  const int n = Count_Message_List_At(g_win.list);
  for (int i = 0; i < n; ++i) Write_Line(Message_List_Text(g_win.list, i));
  if (Option_Line()) {
    g_win.y += 25;
    const int x = static_cast<int>(std::lround((g_win.width - kOptionWidth) / 2.0));
    const char* text = g_win.option_text;
    if (!text) {
      text = kHintOption;
      Form_Set_Text_Colour(Nearest_RGB_Color(130, 130, 130));
    }
    // Static because its address goes to the form and must not point into a finished call;
    // option_state lives in g_win for the whole run as well.
    static int kEditable = 1;
    Form_Set_Font(kMsgwindowNormalFont);
    Form_Choice(x, g_win.y, text, &g_win.option_state, &kEditable);
  }
  Form_Set_Text_Colour(BLACK_CI);
}

// The message window over list index (mode 4); the dialog's result.
int Show_Window(int index) {
  Reset_Position();
  Wizard_Init(&g_win.descriptor);
  if (!g_win.page_ready) {
    Wizard_Init_Pages(1, &g_win.page);
    g_win.page_ready = true;
  }
  g_win.list = index;
  const int n = Count_Message_List_At(index);
  Vuk_Snprintf(g_win.descriptor.title, sizeof g_win.descriptor.title, "%s",
               Message_List_Title(index));
  // Three lines give 16 * 3 + 50 = 98 pixels, or 118 with the tick box line.
  g_win.height = kLineStep * n + (Option_Line() ? 70 : 50);
  int widest = 0;
  for (int i = 0; i < n; ++i) {
    std::string buffer;
    int font = 0, step = 0;
    const char* rest = Strip_Line(Message_List_Text(index, i), &buffer, &font, &step);
    widest = std::max(widest, Form_Text_Width(rest, kMsgwindowNormalFont));
  }
  g_win.width = n > 0 ? widest + 40 : 40;
  // A window narrower than its tick box line would cut the box off.
  if (Option_Line()) {
    // The box has to satisfy (width - 245) / 2 + choice <= width - slider, which solved for the
    // width gives 2 * (choice + slider) - 245.
    const int choice =
        Form_Text_Width(g_win.option_text ? g_win.option_text : kHintOption, kMsgwindowNormalFont) + 20;
    // The box starts at (width - 245) / 2 and must end before the slider.
    g_win.width =
        std::max({g_win.width, kOptionWidth, 2 * (choice + kViewAreaSliderWidth) - kOptionWidth});
  }
  // Must be decided before the width is cut to 800 below, or the slider would never be switched
  // on.
  g_win.hslider = g_win.width > kMaxWidth ? 1 : 0;
  g_win.width = std::min(g_win.width, kMaxWidth);
  g_win.descriptor.height = g_win.height;
  g_win.descriptor.width = g_win.width;
  g_win.page.horizontal_scroll = g_win.hslider;
  g_win.page.vertical_scroll = 1;
  g_win.page.paint = Draw_Message_Window;
  while (M_LEFT) Get_Mouse_Event();
  // Starts only after the left button has been released and returns when the dialog ends, with
  // option_state holding the user's tick.
  return Wizard_Dialog(&g_win.descriptor, 1, &g_win.page);
}

void Show_List_Hook(int index) { Show_Window(index); }

// 1 when messages are on and the current list is open.
bool Current_List_Showable() {
  return Messages_Are_On() && Select_Message_List(Current_Message_List()) == 0;
}

// --- Progress window ---------------------------------------------------------

bool Bar_Index_Ok(int bar) { return bar >= 0 && bar < kProgressBars; }

void Redraw_If_Open() {
  if (Progress_Is_Open()) Progress_Redraw();
}

// Limits the caller's count to the five entries of the bar arrays: 0 or a null descriptor gives 1,
// and 9 gives 5.
int Bar_Count(const Progress_Descriptor* d) {
  return std::clamp(d ? d->bars : 0, 1, kProgressBars);
}

// --- Wait box ----------------------------------------------------------------

void Wait_Text(const char* format, va_list ap) {
  char text[256];
  Vuk_Vsnprintf(text, sizeof text, format, ap);
  Wait_Box_Show(text);
}

}  // namespace

// --- Message window ------------------------------------------------------------

void Message_Window_Init() {
  (void)kMsgwindowRegistered;
  // Static, since the message module is given the address and uses the hooks after this call has
  // returned.
  static const Message_Window_Hooks hooks{Write_Line, Reset_Position, Show_List_Hook};
  Set_Message_Window_Hooks(&hooks);
}

void Set_Message_Colour(int colour) {
  Message_Window_Init();
  g_win.colour = colour;
}

int Get_Message_Colour() { return g_win.colour; }

int Message_Window_Colour() { return g_win.shown_colour; }

int Show_Hint_List() {
  Message_Window_Init();
  if (!Current_List_Showable()) return 1;
  // The guard restores the mode when the function is left, so lists shown later have no tick box.
  Restore_On_Exit<int> mode(g_win.option_mode, 1);
  // Clears the tick of an earlier window, which would otherwise be taken as this user's answer.
  g_win.option_state = 0;
  Show_Message_List(4);
  return g_win.option_state ? 0 : 1;
}

int Show_Message_List_Option(const char* text) {
  Message_Window_Init();
  if (!Current_List_Showable()) return 0;
  // Null becomes an empty text because Option_Line tests the pointer; with null there would be no
  // tick box at all.
  Restore_On_Exit<const char*> option(g_win.option_text, text ? text : "");
  g_win.option_state = 0;
  Show_Message_List(4);
  return g_win.option_state ? 1 : 0;
}

void Draw_Coded_Line(int x, int y, const char* text) {
  if (!text) return;
  const char* end = text + std::strlen(text);
  const char* p = text;
  for (;;) {
    // Each round draws the plain text up to the next code byte, then the run behind it. Writing #
    // for the byte, "a#C5 red#Cb" draws "a", then "red" in colour 5, then "b", each moved right by
    // the width of what came before.
    const char* code =
        static_cast<const char*>(std::memchr(p, kMsgwindowCode, static_cast<size_t>(end - p)));
    const std::string plain(p, code ? code : end);
    if (!plain.empty()) x += Form_Label(x, y, plain.c_str(), nullptr);
    // A code byte without a letter behind it ends the line and is not drawn.
    if (!code || code + 1 >= end) return;
    // Small letters work too. The cast is needed because toupper is undefined for negative char
    // values.
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(code[1])));
    const char* run = code + 2;
    const char* close =
        run < end
            ? static_cast<const char*>(std::memchr(run, kMsgwindowCode, static_cast<size_t>(end - run)))
            : nullptr;
    // Without a closing code the run reaches to the end of the text.
    const std::string body(run, close ? close : end);
    if (letter == 'C') {
      // atoi stops at the blank, and the text begins right after it. A colour run without a blank
      // draws nothing, like a run with an unknown letter.
      const size_t blank = body.find(' ');
      if (blank != std::string::npos) {
        const int colour = std::atoi(body.c_str());
        const int saved = Form_Get_Text_Colour();
        Form_Set_Text_Colour(colour);
        x += Form_Label(x, y, body.c_str() + blank + 1, nullptr);
        Form_Set_Text_Colour(saved);
      }
    } else if (letter == 'B') {
      x += Form_Label_Halo(x, y, body.c_str(), nullptr);
    }
    // Nothing but the closing code's letter left: the line ends here.
    if (!close || end - close <= 2) return;
    // Skips the closing byte and its letter, which is not compared with the opening one.
    p = close + 2;
  }
}

void Message_Window_Size(int* width, int* height, int* horizontal_slider) {
  if (width) *width = g_win.width;
  if (height) *height = g_win.height;
  if (horizontal_slider) *horizontal_slider = g_win.hslider;
}

// --- Progress window ------------------------------------------------------------

void Progress_Enable(int flag) { g_win.progress_allowed = flag ? 1 : 0; }

void Progress_Init(Progress_Descriptor* descriptor, int bars) {
  if (!descriptor) return;
  *descriptor = Progress_Descriptor{};
  // Stored as given; Bar_Count limits it when the window is sized and drawn.
  descriptor->bars = bars;
}

void Progress_Open(Progress_Descriptor* d) {
  (void)kMsgwindowRegistered;
  if (!d) return;
  // Only one progress window exists at a time, and its sheet and area must go before g_win takes
  // the new ones.
  if (g_win.shown) Progress_Close();
  // Done before the permission is tested, so the bars count and can be queried even when no window
  // may be shown.
  for (int i = 0; i < kProgressBars; ++i) g_win.bars[i] = {d->bar[i].maximum, 0, {}};
  if (!g_win.progress_allowed) return;
  if (!g_win.centre_set) {
    g_win.centre_x = NPIXEL_X / 2;
    g_win.centre_y = NPIXEL_Y / 2;
    g_win.centre_set = true;
  }
  // Width -1 becomes 200. The inner max keeps the upper limit from falling below 200 on a narrow
  // screen, which std::clamp does not allow.
  const int iw = std::clamp(d->width, 200, std::max(200, NPIXEL_X - 44));
  // Two bars need 2 * 48 + 31 = 127 pixels unless the screen is too low; the sheet then adds 14 at
  // the left, right and bottom and 42 above.
  const int ih = std::min(Bar_Count(d) * 48 + 31, NPIXEL_Y - 87);
  const int w = iw + 28, h = ih + 42 + 14;
  int x1 = g_win.centre_x - w / 2, y1 = g_win.centre_y - h / 2;
  int x2 = x1 + w - 1, y2 = y1 + h - 1;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  char title[101];
  Vuk_Snprintf(title, sizeof title, "%.*s", 99, d->title);
  g_win.sheet = Define_Prop_Sheet(x1, y1, x2, y2, 1, 0, title, 10, 1);
  g_win.area = Add_Scrollable_View_Area(x1 + 14, y1 + 42, x2 - 14, y2 - 14, 0, 0);
  g_win.inner_width = iw;
  g_win.inner_height = ih;
  // Taken from the corners after the frame check, which may have changed them.
  g_win.centre_x = (x1 + x2) / 2;
  g_win.centre_y = (y1 + y2) / 2;
  // Must precede Progress_Redraw, which draws nothing while no descriptor is set.
  g_win.shown = d;
  Activate_Prop_Sheet();
  Progress_Redraw();
}

void Progress_Set_Text(int bar, const char* text) {
  if (!Bar_Index_Ok(bar)) return;
  Vuk_Snprintf(g_win.bars[bar].text, sizeof g_win.bars[bar].text, "%s", text ? text : "");
  Redraw_If_Open();
}

void Progress_Set_Max(int bar, int maximum) {
  if (!Bar_Index_Ok(bar)) return;
  g_win.bars[bar].maximum = maximum;
  g_win.bars[bar].counter = 0;
  Redraw_If_Open();
}

void Progress_Step(int bar) {
  if (!Bar_Index_Ok(bar)) return;
  if (g_win.bars[bar].maximum > 0) ++g_win.bars[bar].counter;
  Redraw_If_Open();
}

void Progress_Step_Text(int bar, const char* text) {
  if (!Bar_Index_Ok(bar)) return;
  // Counts first and leaves the redraw to Progress_Set_Text, so the window is drawn once per step.
  if (g_win.bars[bar].maximum > 0) ++g_win.bars[bar].counter;
  Progress_Set_Text(bar, text);
}

void Progress_Set_Value(int bar, int value) {
  if (!Bar_Index_Ok(bar)) return;
  if (g_win.bars[bar].maximum > 0) g_win.bars[bar].counter = value;
  Redraw_If_Open();
}

void Progress_Bar_Off(int bar) {
  if (!Bar_Index_Ok(bar)) return;
  g_win.bars[bar].counter = 0;
  // With -1, Progress_Step and Progress_Set_Value have no effect until Progress_Set_Max or
  // Progress_Open gives a new maximum.
  g_win.bars[bar].maximum = -1;
  Redraw_If_Open();
}

// Withdrawing the permission stops the redraws, but the window stays until Progress_Close, which
// tests only the descriptor.
int Progress_Is_Open() { return g_win.shown && g_win.progress_allowed ? 1 : 0; }

void Progress_Close() {
  if (!g_win.shown) return;
  if (g_win.area >= 0) View_Area_Delete(g_win.area);
  // Only the window's own sheet is taken away.
  if (PS_Top_Sheet() == g_win.sheet) Undefine_Prop_Sheet();
  // The bars are not cleared, so Progress_Counter and Progress_Maximum still answer after closing.
  g_win.area = -1;
  g_win.sheet = 0;
  g_win.shown = nullptr;
}

void Progress_Redraw() {
  if (!Progress_Is_Open() || g_win.area < 0) return;
  const int area = g_win.area;
  const Progress_Descriptor& d = *g_win.shown;
  View_Area_Clear(area);
  View_Area_Set_Colour(area, Nearest_RGB_Color(233, 240, 245));
  Form_Begin(area);
  Form_Set_Font(kMsgwindowNormalFont);
  const int black = Nearest_RGB_Color(0, 0, 0);
  const int grey = Nearest_RGB_Color(120, 120, 120);
  const int base = Nearest_RGB_Color(0, 88, 176);
  const int right = g_win.inner_width - 40;
  for (int i = 0; i < Bar_Count(&d); ++i) {
    const Progress_Bar& b = g_win.bars[i];
    // Bars are 47 pixels apart: the second has its label at 77, its frame from 82 to 90 and its
    // text at 105.
    const int y = 30 + 47 * i;
    const bool active = b.maximum > 0;
    Form_Set_Text_Colour(active ? black : grey);
    Form_Label(20, y, d.bar[i].label, nullptr);
    const int top = y + 5, bottom = y + 13;
    if (active) {
      char counter[64];
      Vuk_Snprintf(counter, sizeof counter, d.bar[i].style == 1 ? "%d von maximal %d" : "%d von %d",
                   b.counter, b.maximum);
      Form_Label(20, y + 28, b.text, nullptr);
      Form_Label_Aligned(right, y, counter, 1, 1, nullptr);
      View_Area_Add_Frame(area, 20, top, right, bottom, Nearest_RGB_Color(255, 255, 225));
      // The division is reached only with a maximum above 0. The clamp keeps the fill inside the
      // frame while the counter text shows the real number, such as 7 of 5.
      const double share = std::clamp(static_cast<double>(b.counter) / b.maximum, 0.0, 1.0);
      // With an inner width of 200, right is 160 and a full bar 139 pixels, from 21 to 159 just
      // inside the frame; half gives 70. Seven lines of rising lightness fill the rows between top
      // and bottom.
      const int fill = static_cast<int>(std::lround(share * (right - 20 - 1)));
      if (fill > 0)
        for (int k = 0; k < 7; ++k)
          View_Area_Add_Line(area, 21, top + 1 + k, 20 + fill, top + 1 + k,
                             Change_Colour_Lightness(base, 10.0 + 10.0 * k));
      View_Area_Add_Line(area, 20, top, right, top, black);
      View_Area_Add_Line(area, right, top, right, bottom, black);
      View_Area_Add_Line(area, right, bottom, 20, bottom, black);
      View_Area_Add_Line(area, 20, bottom, 20, top, black);
    } else {
      const int frame = Nearest_RGB_Color(80, 80, 80);
      View_Area_Add_Frame(area, 20, top, right, bottom, Nearest_RGB_Color(225, 225, 225));
      View_Area_Add_Line(area, 20, top, right, top, frame);
      View_Area_Add_Line(area, right, top, right, bottom, frame);
      View_Area_Add_Line(area, right, bottom, 20, bottom, frame);
      View_Area_Add_Line(area, 20, bottom, 20, top, frame);
    }
  }
  View_Area_Set_Activity(area, 1);
  View_Area_Refresh(area);
}

int Progress_Counter(int bar) { return Bar_Index_Ok(bar) ? g_win.bars[bar].counter : 0; }
int Progress_Maximum(int bar) { return Bar_Index_Ok(bar) ? g_win.bars[bar].maximum : 0; }

// --- Wait box ----------------------------------------------------------------------

void Wait_Box(const char* format, ...) {
  if (!Messages_Are_On() || !format) return;
  va_list ap;
  va_start(ap, format);
  Wait_Text(format, ap);
  va_end(ap);
}

void Wait_Box_Update(const char* format, ...) {
  if (!Messages_Are_On() || !g_win.wait_shown || !format) return;
  va_list ap;
  va_start(ap, format);
  Wait_Text(format, ap);
  va_end(ap);
}

void Wait_Box_Show(const char* text) {
  (void)kMsgwindowRegistered;
  const int cx = NPIXEL_X / 2, cy = NPIXEL_Y / 2;
  // Only the first call builds the box; the six blank lines make room for the animation above the
  // text.
  if (!g_win.wait_shown) {
    Init_Message();
    for (int i = 0; i < 6; ++i) Fill_Message(" ");
    Fill_Message("................... Bitte etwas Geduld ...................");
    Fill_Message(" ");
    Show_Message();
    Start_Wait_Animation(cx - 48, cy - 62);
    g_win.wait_shown = 1;
  }
  // The drawing colour is saved here and put back at the end, as this may be called in the middle
  // of other drawing.
  int colour = 0;
  pxQFgc(&colour);
  pxFgc(GetVUKColor(-1));
  // The strip is painted before the text because the box stays open between calls and the previous
  // text still stands there.
  pxRect(cx - 131, cy + 47, cx + 123, cy + 59);
  pxFgc(BLACK_CI);
  Pop_RFont(4098);
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // For an ascent of 10 and a descent of 2 the baseline lands at cy + 57, so the text spans cy +
  // 47 to cy + 59, exactly the strip's height.
  pxQTxX(text ? text : "", -1, &x1, &y1, &x2, &y2);
  // Centred on (cx, cy + 53): y1 is minus the ascent, y2 the descent.
  pxText(cx - x2 / 2, cy + 53 - (y1 + y2) / 2, text ? text : "", -1);
  Push_RFont();
  pxFgc(colour);
  pxFlsh();
}

void Wait_Box_Close() {
  // The box goes away even when messages were switched off since it was
  // shown, so that it cannot stay on the screen for good.
  if (!g_win.wait_shown) return;
  // The animation was started on top of the message, so it is stopped before the message is taken
  // away.
  Stop_Wait_Animation();
  Quit_Message();
  g_win.wait_shown = 0;
}

int Wait_Box_Is_Shown() { return g_win.wait_shown; }
