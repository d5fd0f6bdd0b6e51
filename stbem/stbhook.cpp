#include "stbem/stbhook.h"

#include <cstdio>

#include "platform/vukstate.h"

namespace {

struct Stbhook_Modul {
  Stb_Meldungsausgabe out = nullptr;
};

Stbhook_Modul& Stbhook_State() {
  static Stbhook_Modul m;
  return m;
}

void Reset_Stbhook() { Stbhook_State() = Stbhook_Modul{}; }
const int kStbhookRegistered = Register_State_Reset(&Reset_Stbhook);

// The warnings of each reason code, in the order they are issued (0 ends).
constexpr int kStbhookMeldungen[16][3] = {
    {6105, 0, 0},       {6106, 0, 0},    {6107, 0, 0},    {6107, 6106, 0}, {6108, 0, 0},    {6108, 6106, 0},
    {6107, 6108, 0},    {6107, 6108, 6106}, {6109, 0, 0}, {6106, 0, 0},    {6104, 0, 0},    {6104, 6106, 0},
    {6103, 0, 0},       {6103, 6106, 0}, {6110, 0, 0},    {6110, 6106, 0},
};

}  // namespace

void Set_Stb_Meldungsausgabe(Stb_Meldungsausgabe out) {
  (void)kStbhookRegistered;
  Stbhook_State().out = out;
}

int Report_Stb_Fehler(int point, double value, int reason, int number, const char* text, int second) {
  const Stb_Meldungsausgabe out = Stbhook_State().out;
  if (!out) return 1;
  char line[512];
  std::snprintf(line, sizeof line, "%d %s %d %d %.2f", number, text ? text : "", second, point, value);
  for (int m : kStbhookMeldungen[reason & 0xF]) {
    if (m == 0) break;
    out(m, line);
  }
  return 1;
}
