// The design-option pages: one page per design code, drawn into a view area
// over the working copy of the option pages (Bemop_Seiten, loaded from and
// stored into a design-options record by Load_/Store_Bemop_Seiten). A page
// is a display list: the caller builds it again after every edit, so every
// rule of a page is applied anew from the page variables at each build.
// The number fields clip their values through the Clip_ callbacks.
//
//   Define_Bemop_Seite_EC2         EC 2 (EC 2-2 for the bridge programs)
//   Define_Bemop_Seite_DIN1045_1   DIN 1045-1 (DIN-Fb 102 for the bridges)
//   Define_Bemop_Seite_DIN1045     DIN 1045 (7.88)
//   Define_Bemop_Seite_Allgemein   design switch, axis distances, base bars
//   Draw_Bemop_Seite               the page of a design code
//   Bemop_Seite_DIN_Scroll         scroll offsets of the DIN page's last build
#pragma once

// area: view area 0..19; querschnittsart: 3 rectangle, 4 circle, 5 ring,
// 1 and 2 plate beams, 7 and 99 further kinds of the member programs.
// With the design switched off the area stays cleared.
void Define_Bemop_Seite_EC2(int area, int querschnittsart);
void Define_Bemop_Seite_DIN1045_1(int area, int querschnittsart);
void Define_Bemop_Seite_DIN1045(int area, int querschnittsart);
// Adds nothing (and leaves the area) for the column programs 33, 35, 84.
void Define_Bemop_Seite_Allgemein(int area, int querschnittsart);

// The page of the design code (0 DIN 1045 (7.88), 1 and 2 DIN 1045-1,
// 4 EC 2); nothing for another code.
void Draw_Bemop_Seite(int area, int norm, int querschnittsart);

void Bemop_Seite_DIN_Scroll(int* x, int* y);
