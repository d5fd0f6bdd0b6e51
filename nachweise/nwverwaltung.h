// The sheet "Verwaltung der Nachweise": the tree of the verifications, the
// panel of the element selected in it and the command buttons; and the
// registry of the program's extra buttons on it.
//
//   Edit_Nachweise_Verwaltung, Run_Nachweise_Verwaltung
//   Register_Nachweis_Zusatzbutton, Count_Nachweis_Zusatzbuttons
#pragma once

#include "nachweise/nwblock.h"

// Runs the sheet; 1 when it was ended with "Ende Nachweise" (words 1 to 3 of
// the request then hold the current numbers), 0 otherwise. NULL: the
// default request.
int Edit_Nachweise_Verwaltung(Xnchw_Args* request);
int Run_Nachweise_Verwaltung();
// A further button of the sheet (at most 4; later calls are ignored).
void Register_Nachweis_Zusatzbutton(const char* picture, const char* text, void (*action)());
int Count_Nachweis_Zusatzbuttons();
