// Where a live window (platform/live, built with the CMake option MORA_LIVE)
// takes part in this layer: it is shown the screen whenever the program
// flushes it, and it holds the clipboard. Headless the hooks stay unset and
// the layer keeps the clipboard itself. Not for callers outside platform/.
#pragma once

#include <string>

struct Vuk_Desktop_Hooks {
  void (*present)() = nullptr;                            // shows the screen
  bool (*get_clipboard)(std::string* cp850) = nullptr;    // false: empty
  void (*set_clipboard)(const std::string& cp850) = nullptr;
};

// The hooks of the process (set once by the live window; not reset by
// Reset_All_State, the window outlives the program's state).
Vuk_Desktop_Hooks& Desktop_Hooks();
