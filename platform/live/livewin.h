// The live window: the screen shown in an SDL2 window of NPIXEL_X x
// NPIXEL_Y pixels and a person at its mouse and keyboard as the event
// source, so that the program can be used on a Linux desktop. Built only
// with the CMake option MORA_LIVE (off by default; tests and CI never need
// it) and chosen by VUK_LIVE=1; the scripted user stays the default.
//
// The window is shown the screen at a pxFlsh or pxBuff at most every 100 ms
// of the program's clock (a calculation flushes its progress far more
// often than a person can see); a screen held back is shown by a later
// flush or key poll, before a sleep and whenever the program waits for
// input, so the last one always shows. Mouse moves, buttons, double
// clicks, the wheel, keys and typed text, resizing and closing become the
// layer's low-level events; the clipboard is the desktop's, through SDL.
//
//   Live_Window_Source       the window's event source (opens the window)
//   Live_Window_Close        closes the window
//   Live_Window_Shown_Count  how often the window was shown the screen
#pragma once

#include "platform/events.h"

// The event source of the live window, opened at first use (with the
// hooks of desktop_hooks.h set). Null when SDL cannot open a window.
Vuk_Event_Source* Live_Window_Source();
// Closes the window and lets the hooks go; the next Live_Window_Source
// opens it again.
void Live_Window_Close();
// How often the window was shown the screen since the process started.
int Live_Window_Shown_Count();
