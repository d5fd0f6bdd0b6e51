#include "itools/message.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstring>
#include <string>

#include "itools/olimsg.h"
#include "itools/ombu.h"
#include "platform/vukfmt.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"

namespace {

constexpr size_t kTextChars = 500;   // a formatted text
constexpr size_t kSlotChars = 500;   // one stored text with its line end and terminator
constexpr size_t kTitleChars = 199;
constexpr int kLists = 10;
constexpr int kGrowBy = 10;
constexpr int kOliList = 4;

struct MessageList {
  bool used = false;
  std::string title;
  int symbol = -1;
  int count = 0;
  int capacity = 0;
  char* texts = nullptr;  // capacity slots of kSlotChars

  const char* Text(int i) const { return texts + static_cast<size_t>(i) * kSlotChars; }
};

struct MessageState {
  bool on = true;
  int channel = 0;
  void* console = nullptr;
  std::array<MessageList, kLists> lists;
  int current = 0;
  // Set while a list block grows: a text arriving then can only be the
  // out-of-memory stop's own message, which must not grow the block again.
  bool growing = false;
  std::vector<std::string> window_lines;

  void Reset() {
    // Plain free: the guarded layer's block counter has its own reset.
    for (MessageList& l : lists) Mem_Free("itools/message", 0, "null", l.texts);
    *this = MessageState{};
  }
} g_msg;

const int kMessageRegistered = Register_State_Reset([] { g_msg.Reset(); });

// Wiring, not state: installed once by the message window.
Message_Window_Hooks g_window{};

const char* Skip_Carets(const char* s) {
  while (s[0] == '^' && s[1]) s += 2;
  return s;
}

std::string Cut(std::string s, size_t n = kTextChars) {
  if (s.size() > n) s.resize(n);
  return s;
}

std::string Format(const char* fmt, va_list ap) { return Cut(Vuk_Vformat(fmt, ap)); }

bool Valid_List(int index) { return index >= 0 && index < kLists; }

MessageList* Open_List(int index) {
  if (!Valid_List(index)) return nullptr;
  MessageList& l = g_msg.lists[static_cast<size_t>(index)];
  return l.used ? &l : nullptr;
}

std::string Without_Line_End(const char* stored) {
  std::string s = stored;
  if (!s.empty() && s.back() == '\n') s.pop_back();
  return s;
}

// A stored text as shown in a box: without its line end and caret codes.
std::string Shown_Text(const char* stored) { return Without_Line_End(Skip_Carets(stored)); }

struct GrowingGuard {
  GrowingGuard() { g_msg.growing = true; }
  ~GrowingGuard() { g_msg.growing = false; }
};

void Collect(const std::string& text) {
  MessageList* l = Open_List(g_msg.current);
  if (!l) return;
  // The stored form is the text and "\n" cut to its slot; compare over what
  // of the new text a slot can hold, so that a long text is found again too.
  if (text.size() > 2) {
    size_t n = std::min(text.size(), kSlotChars - 1);
    for (int i = 0; i < l->count; ++i)
      if (std::strncmp(l->Text(i), text.c_str(), n) == 0) return;
  }
  if (l->count == l->capacity) {
    if (g_msg.growing) {
      PrintMessage("%s", Skip_Carets(text.c_str()));
      return;
    }
    GrowingGuard guard;
    int capacity = l->capacity + kGrowBy;
    l->texts = static_cast<char*>(
        Tool_Realloc(l->texts, static_cast<long>(capacity) * static_cast<long>(kSlotChars), 0));
    l->capacity = capacity;
  }
  std::string stored = Cut(text + "\n", kSlotChars - 1);
  char* slot = l->texts + static_cast<size_t>(l->count) * kSlotChars;
  std::memcpy(slot, stored.c_str(), stored.size() + 1);
  ++l->count;
}

void To_Window(const std::string& text) {
  if (g_window.write_line) {
    g_window.write_line(text.c_str());
  } else if (VUK_Test_Mode()) {
    g_msg.window_lines.push_back(text);
  }
}

// Sends one finished text on the current channel.
void Send(const std::string& text) {
  (void)kMessageRegistered;
  if (g_msg.console && (g_msg.channel == 0 || g_msg.channel == 4)) g_msg.channel = 1;
  switch (g_msg.channel) {
    case 1:
      std::printf("%s\n", Skip_Carets(text.c_str()));
      break;
    case 2:
      Collect(text);
      break;
    case 3:
      break;
    case 4:
      To_Window(text);
      break;
    default:
      PrintMessage("%s", Skip_Carets(text.c_str()));
      break;
  }
}

// Sends on channel for this text and sets the current channel back, also
// when sending ends the process.
void Send_On_Channel(int channel, const std::string& text) {
  struct Restore {
    int channel;
    ~Restore() { Set_Message_Channel(channel); }
  } restore{g_msg.channel};
  Set_Message_Channel(channel);
  Send(text);
}

// Builds "^bFEHLER: %s!" and its kind around the message and sends it on
// channel, or on the current one when channel is negative.
void Send_Prefixed(int channel, const char* prefix, const char* suffix, const char* fmt, va_list ap) {
  if (!g_msg.on || !fmt) return;
  std::string text = Cut(prefix + Format(fmt, ap) + suffix);
  if (channel < 0) {
    Send(text);
  } else {
    Send_On_Channel(channel, text);
  }
}

void Show_List(int index, int mode) {
  if (!g_msg.on) return;
  MessageList* l = Open_List(index);
  if (!l) return;
  Set_Message_Channel(mode);
  if (mode == 1) {
    // Standard output ends each text itself: the stored line end would
    // print an empty line after every text.
    for (int i = 0; i < l->count; ++i) Send(Without_Line_End(l->Text(i)));
  } else if (mode == 4) {
    if (g_window.show_list) {
      g_window.show_list(index);
    } else {
      for (int i = 0; i < l->count; ++i) Send(l->Text(i));
    }
  } else {
    Init_Message();
    for (int i = 0; i < l->count; ++i) Fill_Message("%s", Shown_Text(l->Text(i)).c_str());
    if (l->symbol > 0) Set_Message_Symbol(l->symbol, 1, 0, 0);
    Draw_Message();
  }
}

// unanswered: the answer when nobody gives one (-1: the default, and a
// script must give one).
int Ask_List(int default_yes, int unanswered = -1) {
  if (!g_msg.on || g_msg.channel == 1) return 0;
  MessageList* l = Open_List(g_msg.current);
  if (!l) return 0;
  Init_Message();
  for (int i = 0; i < l->count; ++i) Fill_Message("%s", Shown_Text(l->Text(i)).c_str());
  Set_Message_Symbol(0, 1, 0, 0);
  if (unanswered >= 0) Set_Message_Unanswered(unanswered);
  return Answer_is_Yes(default_yes);
}

}  // namespace

void Messages_Off() { g_msg.on = false; }
void Messages_On() { g_msg.on = true; }
bool Messages_Are_On() { return g_msg.on; }

void Set_Message_Channel(int channel) {
  g_msg.channel = channel;
  if (channel == 4 && g_window.reset_position) g_window.reset_position();
}

int Get_Message_Channel() { return g_msg.channel; }

void Set_Message_Console(void* console) { g_msg.console = console; }

int Tool_Message(const char* fmt, ...) {
  if (!g_msg.on || !fmt || !*fmt) return 0;
  va_list ap;
  va_start(ap, fmt);
  std::string text = Format(fmt, ap);
  va_end(ap);
  Send(text);
  return 0;
}

int Tool_Message_On_Channel(int channel, const char* fmt, ...) {
  if (!g_msg.on || !fmt || !*fmt) return 0;
  va_list ap;
  va_start(ap, fmt);
  std::string text = Format(fmt, ap);
  va_end(ap);
  Send_On_Channel(channel, text);
  return 0;
}

int Collect_Message(const char* fmt, ...) {
  if (!g_msg.on || !fmt || !*fmt) return 0;
  va_list ap;
  va_start(ap, fmt);
  std::string text = Format(fmt, ap);
  va_end(ap);
  Collect(text);
  return 0;
}

int Show_Error_Message(int channel, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  Send_Prefixed(channel, "^bFEHLER: ", "!", fmt, ap);
  va_end(ap);
  return 0;
}

int Show_Warning_Message(int channel, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  Send_Prefixed(channel, "^bWARNUNG: ", "!", fmt, ap);
  va_end(ap);
  return 0;
}

int Show_Hint_Message(int channel, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  Send_Prefixed(channel, "^bHINWEIS: ", ".", fmt, ap);
  va_end(ap);
  return 0;
}

int Print_Error_Message(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  Send_Prefixed(-1, "^bFEHLER: ", "!", fmt, ap);
  va_end(ap);
  return 0;
}

int Print_Warning_Message(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  Send_Prefixed(-1, "^bWARNUNG: ", "!", fmt, ap);
  va_end(ap);
  return 0;
}

int Print_Hint_Message(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  Send_Prefixed(-1, "^bHINWEIS: ", ".", fmt, ap);
  va_end(ap);
  return 0;
}

int Open_Message_List() {
  for (int i = 0; i < kLists; ++i) {
    MessageList& l = g_msg.lists[static_cast<size_t>(i)];
    if (l.used) continue;
    l = MessageList{};
    l.used = true;
    g_msg.current = i;
    return i;
  }
  return -1;
}

int Select_Message_List(int index) {
  if (!Valid_List(index)) return 2;
  if (!Open_List(index)) return 1;
  g_msg.current = index;
  return 0;
}

int Current_Message_List() { return g_msg.current; }

int Set_Message_List_Title(int index, const char* title) {
  if (!Valid_List(index)) return 2;
  MessageList* l = Open_List(index);
  if (!l) return 1;
  l->title = Cut(title ? title : "", kTitleChars);
  return 0;
}

const char* Message_List_Title(int index) {
  MessageList* l = Open_List(index);
  return l ? l->title.c_str() : "";
}

void Set_Message_List_Symbol(int index, int symbol) {
  if (Valid_List(index)) g_msg.lists[static_cast<size_t>(index)].symbol = symbol;
}

int Count_Message_List() { return Count_Message_List_At(g_msg.current); }

int Count_Message_List_At(int index) {
  MessageList* l = Open_List(index);
  return l ? l->count : 0;
}

int Message_List_Capacity(int index) {
  MessageList* l = Open_List(index);
  return l ? l->capacity : 0;
}

void Show_Message_List(int mode) { Show_List(g_msg.current, mode); }

void Show_Message_List_At(int index, int mode) { Show_List(index, mode); }

int Ask_Message_List() { return Ask_List(1); }

int Ask_Message_List_No() { return Ask_List(0); }

int Offer_Message_List() { return Ask_List(1, 0); }

void Write_Message_List_OLI(FILE* oli) {
  Oli_Open_Message_List(kOliList);
  if (MessageList* l = Open_List(g_msg.current)) {
    for (int i = 0; i < l->count; ++i) Oli_Add_Message(kOliList, "╬b%s", Shown_Text(l->Text(i)).c_str());
  }
  Oli_Print_Message_Box(oli, kOliList, -1);
}

void Close_Message_List(int index) {
  MessageList* l = Open_List(index);
  if (!l) return;
  Tool_Free(&l->texts);
  *l = MessageList{};
}

const char* Message_List_Text(int index, int i) {
  MessageList* l = Open_List(index);
  if (!l || i < 0 || i >= l->count) return nullptr;
  return l->Text(i);
}

void Set_Message_Window_Hooks(const Message_Window_Hooks* hooks) {
  g_window = hooks ? *hooks : Message_Window_Hooks{};
}

const std::vector<std::string>& Message_Window_Lines() { return g_msg.window_lines; }
