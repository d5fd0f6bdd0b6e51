#include "platform/vukmsg.h"

#include <cstdarg>
#include <cstdio>
#include <deque>

#include "platform/cp850.h"
#include "platform/events.h"
#include "platform/transcript.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"

namespace {

struct MessageBoxState {
  Shown_Message_Box building;
  std::vector<Shown_Message_Box> shown;
  std::deque<int> answers;
  bool on_screen = false;
  bool asking = false;

  void Reset() {
    building = Shown_Message_Box{};
    shown.clear();
    answers.clear();
    on_screen = false;
    asking = false;
  }
} g_box;

const int kVukmsgRegistered = Register_State_Reset([] { g_box.Reset(); });

std::string Joined_Lines(const Shown_Message_Box& b) {
  std::string text;
  if (!b.title.empty()) text += "[" + b.title + "] ";
  for (size_t i = 0; i < b.lines.size(); ++i) {
    if (i) text += " | ";
    text += b.lines[i];
  }
  return text;
}

void Vukmsg_Record(Shown_Message_Box b) {
  (void)kVukmsgRegistered;
  std::string text = Joined_Lines(b);
  if (b.kind == "question") {
    text += b.answer ? " -> ja" : " -> nein";
    if (b.answer_was_default) text += " (Vorgabe, keine Antwort)";
  }
  Transcript_Event("message " + b.kind, text);
  if (!VUK_Test_Mode()) {
    std::fprintf(stderr, "%s\n", Cp850_To_Utf8(text).c_str());
  } else {
    g_box.shown.push_back(std::move(b));
  }
}

}  // namespace

void Init_Message() { g_box.building = Shown_Message_Box{}; }

void Fill_Message(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  g_box.building.lines.push_back(Vuk_Vformat(fmt, ap));
  va_end(ap);
}

void Set_Message_Title(const char* title) { g_box.building.title = title ? title : ""; }

void Set_Message_Symbol(int symbol, int, int, int) { g_box.building.symbol = symbol; }

void Set_Message_Position(int x, int y) {
  g_box.building.x = x;
  g_box.building.y = y;
}

void Set_Message_Font(int font) { g_box.building.font = font; }

int Draw_Message() {
  Shown_Message_Box b = g_box.building;
  b.kind = "box";
  Vukmsg_Record(std::move(b));
  return 0;
}

int Show_Message() {
  Shown_Message_Box b = g_box.building;
  b.kind = "shown";
  g_box.on_screen = true;
  Vukmsg_Record(std::move(b));
  return 0;
}

void Quit_Message() {
  if (g_box.on_screen) Transcript_Event("message quit", "");
  g_box.on_screen = false;
}

int Answer_is_Yes(int default_yes) {
  Shown_Message_Box b = g_box.building;
  b.kind = "question";
  // A scripted user answers here or fails the run: a script must not let a
  // question go by on its default.
  if (g_box.answers.empty()) {
    if (Vuk_Event_Source* source = Vuk_Current_Event_Source()) {
      Vuk_Wait wait;
      wait.what = "question";
      g_box.asking = true;
      struct Done {
        ~Done() { g_box.asking = false; }
      } done;
      source->Supply_Input(wait);
    }
  }
  if (!g_box.answers.empty()) {
    b.answer = g_box.answers.front() ? 1 : 0;
    g_box.answers.pop_front();
  } else {
    b.answer = default_yes ? 1 : 0;
    b.answer_was_default = true;
  }
  int answer = b.answer;
  Vukmsg_Record(std::move(b));
  return answer;
}

void PrintMessage(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::string text = Vuk_Vformat(fmt, ap);
  va_end(ap);
  Shown_Message_Box b;
  b.kind = "print";
  size_t start = 0;
  for (;;) {
    size_t nl = text.find('\n', start);
    b.lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  if (b.lines.size() > 1 && b.lines.back().empty()) b.lines.pop_back();
  Vukmsg_Record(std::move(b));
}

void Queue_Message_Answer(int yes) { g_box.answers.push_back(yes ? 1 : 0); }

const std::vector<Shown_Message_Box>& Shown_Message_Boxes() { return g_box.shown; }

bool Message_Is_Shown() { return g_box.on_screen; }

std::vector<std::string> Asked_Question_Lines() {
  return g_box.asking ? g_box.building.lines : std::vector<std::string>{};
}
