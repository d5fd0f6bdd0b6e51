/*
 * Each call opens the component's file for appending, builds one prefix from the clock or the
 * fixed time, and writes the text line by line behind it, so lines of one call share the same
 * minute.
 */
#include "vuklib/history.h"

#include <cstdio>
#include <cstring>
#include <optional>

#include "itools/compfile.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"

namespace {

constexpr const char* kHistoryWeekdays[7] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};

struct HistoryState {
  std::optional<std::tm> fixed;
};
HistoryState g_history;
const int kHistoryRegistered = Register_State_Reset([] { g_history = HistoryState{}; });

std::tm Local_Now() {
  if (g_history.fixed) return *g_history.fixed;
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return t;
}

}  // namespace

void Set_History_Time(const std::tm* fixed) {
  (void)kHistoryRegistered;
  // The time is copied, so the caller's tm may go away, but a later change to it needs another
  // call.
  g_history.fixed.reset();
  if (fixed) g_history.fixed = *fixed;
}

int Append_History(const char* text) {
  if (!text) return 0;
  FILE* f = Open_Component_File(".HIS", "a");
  if (!f) return 0;
  const std::tm t = Local_Now();
  char prefix[64];
  // The double modulo keeps the index within 0..6 even for a negative tm_wday: -1 gives 6, "Sa".
  std::snprintf(prefix, sizeof prefix, "%s %02d.%02d.%04d (%02d:%02d) - ", kHistoryWeekdays[((t.tm_wday % 7) + 7) % 7],
                t.tm_mday, t.tm_mon + 1, t.tm_year + 1900, t.tm_hour, t.tm_min);
  for (const char* p = text; *p;) {
    const char* end = std::strchr(p, '\n');
    const size_t n = end ? static_cast<size_t>(end - p) : std::strlen(p);
    std::fprintf(f, "%s%.*s\n", prefix, static_cast<int>(n), p);
    p += n;
    if (*p == '\n') ++p;
  }
  return std::fclose(f);
}

int HistoryFile(const char* text) { return Append_History(text); }
