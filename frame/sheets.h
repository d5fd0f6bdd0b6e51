// The frame's sheets the main sheet opens: the popups "GLOBALES" and
// "SONSTIGES", the display options of the screen and the printer, and the
// table of detail verification points. So far least forms that change
// nothing; each is replaced by its sheet.
//
//   Globales_Popup, Sonstiges_Popup, Screen_Display_Options,
//   Print_Options_Hook, Open_Detail_Points_Table
#pragma once

// The popup next to the command's button (left, top, right, bottom) at the
// origin (x, y). 1.
int Globales_Popup(int left, int top, int right, int bottom, int x, int y);
int Sonstiges_Popup(int left, int top, int right, int bottom, int x, int y);
// The screen's display options.
void Screen_Display_Options();
// The printer's options: n > 0 print the list, n < 0 show it, 0 nothing.
int Print_Options_Hook();
// The sheet "Detailnachweispunkte".
void Open_Detail_Points_Table();
