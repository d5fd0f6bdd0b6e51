#include "itools/message.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/vukfmt.h"
#include "platform/vukmsg.h"

// First cut: channels 0 and 1 only; message lists follow.
namespace {
int g_channel = 0;

const char* Skip_Carets(const char* s) {
  while (s[0] == '^' && s[1]) s += 2;
  return s;
}
}  // namespace

void Set_Message_Channel(int channel) { g_channel = channel; }
int Get_Message_Channel() { return g_channel; }

int Tool_Message(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::string s = Vuk_Vformat(fmt, ap);
  va_end(ap);
  if (s.size() > 500) s.resize(500);
  if (s.empty()) return 0;
  if (g_channel == 1) {
    std::printf("%s\n", Skip_Carets(s.c_str()));
  } else if (g_channel != 2 && g_channel != 3 && g_channel != 4) {
    PrintMessage("%s", Skip_Carets(s.c_str()));
  }
  return 0;
}

int Tool_Message_On_Channel(int channel, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::string s = Vuk_Vformat(fmt, ap);
  va_end(ap);
  int old = g_channel;
  g_channel = channel;
  Tool_Message("%s", s.c_str());
  g_channel = old;
  return 0;
}
