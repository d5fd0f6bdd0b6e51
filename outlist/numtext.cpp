/*
 * Hands out formatted numbers from a caller-owned buffer cut into 20-byte slots, with the slot
 * count, the turn and a cached colour index in one state object that the registered reset returns
 * to its start.
 */
#include "outlist/numtext.h"

#include "platform/canvas.h"
#include "platform/olilayout.h"
#include "platform/vukstate.h"

namespace {

struct Number_Text_State {
  char* buffer = nullptr;
  int slots = 0;
  int next = 0;
  int blue = 0;
  bool blue_known = false;
  void Reset() { *this = Number_Text_State{}; }
};
Number_Text_State g_numtext;
const int kNumtextRegistered = Register_State_Reset([] { g_numtext.Reset(); });

}  // namespace

void Set_Number_Text_Buffer(char* buffer, int size) {
  (void)kNumtextRegistered;
  g_numtext.buffer = buffer;
  g_numtext.slots = buffer && size >= kNumberTextSlot ? size / kNumberTextSlot : 0;
  g_numtext.next = 0;
}

const char* Number_Text(double value, int decimals) {
  Number_Text_State& s = g_numtext;
  if (s.slots <= 0) return "****";
  char* slot = s.buffer + s.next * kNumberTextSlot;
  const char* text = formatNumber(value, 818, kNumberTextSlot, 4, decimals, slot);
  // The turn wraps at the slot count, so with 200 bytes the eleventh text overwrites the first; a
  // failed format uses up its slot too.
  s.next = (s.next + 1) % s.slots;
  return text ? text : "****";
}

int Get_Plot_Blue_Index() {
  Number_Text_State& s = g_numtext;
  if (!s.blue_known) {
    s.blue = Nearest_Color_Index(0, 0, 255);
    s.blue_known = true;
  }
  return s.blue;
}
