// Where a live window (platform/live, built with the CMake option MORA_LIVE)
// takes part in this layer: it is shown the screen whenever the program
// flushes it (at a rate a person can follow; what it held back it shows
// when the program sleeps or waits), and it holds the clipboard. Headless
// the hooks stay unset and the layer keeps the clipboard itself. Not for
// callers outside platform/.
#pragma once

#include <string>

struct Vuk_Desktop_Hooks {
  void (*present)() = nullptr;       // the screen was flushed: show it (may be held back a moment)
  void (*present_held)() = nullptr;  // show a screen held back now (before a sleep)
  bool (*get_clipboard)(std::string* cp850) = nullptr;    // false: empty
  void (*set_clipboard)(const std::string& cp850) = nullptr;
};

// The hooks of the process (set once by the live window; not reset by
// Reset_All_State, the window outlives the program's state).
Vuk_Desktop_Hooks& Desktop_Hooks();
