// The design-option page of a concrete standard as a dialog page draws it,
// over the working copy of the option pages (Bemop_Seiten, loaded from and
// stored into a design-options record by Load_/Store_Bemop_Seiten). So far
// the least of it: the standard's heading and the switches of the crack
// and minimum-reinforcement checks; the full pages replace it in place.
//
//   Draw_Bemop_Seite
#pragma once

// Draws the page of the standard (0 DIN 1045 (7.88), 1 and 2 DIN 1045-1,
// 4 EC 2) for the section kind (3 rectangle, 4 circle) on the current form
// of the view area; nothing for another standard.
void Draw_Bemop_Seite(int area, int norm, int querschnittsart);
