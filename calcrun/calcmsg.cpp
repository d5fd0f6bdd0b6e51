#include "calcrun/calcmsg.h"

#include <cstdarg>
#include <cstdio>

#include "platform/vukstate.h"

namespace {

std::vector<Calc_Message>& Messages() {
  static std::vector<Calc_Message> messages;
  return messages;
}

const int kReset = Register_State_Reset(&Clear_Calc_Messages);

}  // namespace

void Add_Calc_Message(int number, int kind, const char* fmt, ...) {
  if (fmt == nullptr) return;
  va_list args;
  va_start(args, fmt);
  va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, fmt, args);
  va_end(args);
  std::string text;
  if (length > 0) {
    text.resize(static_cast<size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), fmt, again);
    text.resize(static_cast<size_t>(length));
  }
  va_end(again);
  for (const Calc_Message& m : Messages())
    if (m.number == number && m.kind == kind && m.text == text) return;
  Messages().push_back({number, kind, std::move(text)});
}

const std::vector<Calc_Message>& Calc_Messages() { return Messages(); }

void Clear_Calc_Messages() { Messages().clear(); }
