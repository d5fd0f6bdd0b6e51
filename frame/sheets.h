// The frame's sheets the main sheet opens: the popups "GLOBALES" and
// "SONSTIGES" with their follow-up sheets (the global options, "Objekte
// bearbeiten"), and the display options of the screen and the printer.
//
//   Globales_Popup, Sonstiges_Popup, Popup_Cursor_Offset
//   Global_Options_Sheet
//   Printer_Display_Options_Sheet, Screen_Display_Options_Sheet,
//   Print_Options_Hook
#pragma once

// The popup next to the command's button (left, top, right, bottom) at the
// origin (x, y): one picture button leading to the follow-up sheet; a click
// outside closes it. The cursor goes where it was left in the popup last
// time. 1.
int Globales_Popup(int left, int top, int right, int bottom, int x, int y);
int Sonstiges_Popup(int left, int top, int right, int bottom, int x, int y);
// The remembered cursor offset of popup 0 ("GLOBALES") or 1 ("SONSTIGES").
void Popup_Cursor_Offset(int popup, int* dx, int* dy);

// The sheet "globale Optionen": orientation, calculation switches, hints,
// iteration tolerances and division. 1 after OK, 0 after cancel (the hint
// switches then go back to what they were).
int Global_Options_Sheet();
// "Darstellungsoptionen (Drucker)": the output selection for printing, its
// save and load, and the printed result view's properties. 1 after OK (the
// module's data count as changed), 0 after cancel (every switch of the
// selection back as it was at opening).
int Printer_Display_Options_Sheet();
// "Darstellungsoptionen (Bildschirm)": the output selection for the screen
// and the display scales of the system view, edited on a copy. After OK the
// scales are taken and both panes redrawn (the pending redraw bits are
// returned); after cancel the selection and the scales stay as they were at
// opening and no redraw is asked for (0).
int Screen_Display_Options_Sheet();
// The printer's options: n > 0 print the list, n < 0 show it, 0 nothing.
int Print_Options_Hook();
