#include "resview/outkeys.h"

#include <map>

#include "platform/vukstate.h"

namespace {

struct Key_Selection {
  bool loaded = false;
  std::map<int, int> states;
};

struct Keys_State {
  Key_Selection lists[2];
  void Reset() { *this = Keys_State{}; }
};
Keys_State g_keys;
const int kKeysRegistered = Register_State_Reset([] { g_keys.Reset(); });

Key_Selection& List_Of(int list) {
  (void)kKeysRegistered;
  return g_keys.lists[list <= 0 ? 0 : 1];
}

}  // namespace

int isSelectedForOutput(int list, int key) {
  const Key_Selection& s = List_Of(list);
  if (!s.loaded) return 0;
  auto it = s.states.find(key);
  return it == s.states.end() || it->second != 0;
}

void setSelectedForOutput(int list, int key, int state) {
  Key_Selection& s = List_Of(list);
  if (s.loaded) s.states[key] = state != 0;
}

void Load_Output_Selection() {
  for (Key_Selection& s : g_keys.lists) {
    s.loaded = true;
    s.states.clear();
  }
  (void)kKeysRegistered;
}

void Unload_Output_Selection() {
  for (Key_Selection& s : g_keys.lists) s = Key_Selection{};
}
