// The wait window: a small message box asking for patience during a long
// calculation (the temperature field of the fire design), with a sand clock
// and a one-line progress text right-aligned below it. Everything is drawn
// on the calling thread; the clock advances only when the window is opened
// or updated.
//
//   Open_Geduld_Fenster, Update_Geduld_Fenster, Close_Geduld_Fenster
//   Geduld_Warte_Box      the window as the wait box of the temperature field
//   Start_Sanduhr_Animation, Step_Sanduhr_Animation   the desktop's sand clock
#pragma once

#include "material/tfeld.h"

// Where the window of the screen size in use sits (set when it opens).
struct Geduld_Fenster_Lage {
  int x, y;                        // top-left corner of the box
  int text_x1, text_y1, text_x2, text_y2;  // rectangle of the progress text
  int anker_x, anker_y;            // the text's right-aligned anchor
};

// Opens the box in the middle of the screen and starts the sand clock.
void Open_Geduld_Fenster();
// Shows text (code page 850) as the progress text when given, then
// advances the sand clock (a new frame only once its interval has passed).
void Update_Geduld_Fenster(const char* text);
// Takes the box away.
void Close_Geduld_Fenster();
// The three calls above as the wait box the temperature field shows its
// progress in (Set_Warte_Box).
const Warte_Box* Geduld_Warte_Box();
// The placement computed by the last Open_Geduld_Fenster.
const Geduld_Fenster_Lage& Get_Geduld_Fenster_Lage();

// The desktop's sand clock at (x, y) on the background colour code.
void Start_Sanduhr_Animation(int x, int y, int background);
void Step_Sanduhr_Animation();
