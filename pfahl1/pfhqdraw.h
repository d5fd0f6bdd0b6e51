// Drawings and description of a steel pile's section.
//
// The pile's section sub-record (I-profile, rectangular hollow section or
// tube; rolled or parametric) is turned into the steel library's section
// description, material set and checked, which the cross-section drawing
// draws. The dialog's view area shows the section
// fitted into an item's box, optionally with an axis cross; the input
// protocol prints it at the first standard scale (1:5 … 1:1500) that fits
// the space given, with its description lines (profile, grade, foot,
// dimensions).
//
//   Build_Pfahl_Stahlquerschnitt, Pfahl_Stahlguete_Index
//   Draw_Pfahl_Querschnitt_Screen, Draw_Querschnitt_Item, Add_Querschnitt_Item,
//   Add_Querschnitt_Item_Keyed, Get_Pfahl_Querschnitt_Abmessungen,
//   Draw_Pfahl_Querschnitt_At
//   Print_Pfahl_Querschnitt, Print_Pfahl_Querschnitt_Text
#pragma once

#include <cstdio>

#include "pfahl1/pfahl.h"
#include "steel/stbeschr.h"

// The checked section description of the section (one static record, valid
// until the next call): a named profile from the profile data (unknown:
// "???" with zero dimensions), else the section's dimensions; the material
// of its grade for the governing thickness. Null for a shape kind other
// than 0, 1 and 6.
const Querschnittsbeschreibung* Build_Pfahl_Stahlquerschnitt(const PfhStahlProfil* section);
// The result of the last description check (0 valid, 1 not).
int Pfahl_Stahlquerschnitt_Check();
// Grade index of a grade code; -1 for codes that name none.
int Pfahl_Stahlguete_Index(int grade_code);

// Draws the section on the screen at (x, y) with scale pixels per mm.
void Draw_Pfahl_Querschnitt_Screen(const PfhStahlProfil* section, double x, double y, double scale);
// Draw callback of a view-area item: the section fitted into the rectangle,
// with the axis cross while the axis flag is set.
void Draw_Querschnitt_Item(int x0, int y0, int x1, int y1, void* section);
// Adds an item of a copy of the section to view area `area` (nothing for a
// section without size); axes sets the axis flag.
void Add_Querschnitt_Item(int area, const PfhStahlProfil* section, int x, int y, int width, int height, int axes);
// The same with one copy per key, so that items may show different sections.
void Add_Querschnitt_Item_Keyed(int area, const PfhStahlProfil* section, int x, int y, int width, int height,
                                int axes, int key);
// Width b and height h in m as the item takes them (either output may be
// null); kinds other than 0, 1, 6 give 0.
void Get_Pfahl_Querschnitt_Abmessungen(const PfhStahlProfil* section, double* width, double* height);
// Draws the section at a point in drawing coordinates with length·0.001
// pixels per mm; nothing for a section without size.
void Draw_Pfahl_Querschnitt_At(const PfhStahlProfil* section, double x, double y, double length, int axes);

// The table line and the drawing at the first scale M that fits W x H cm:
// returns h·M (b·M when turned). When no scale fits (or the section has no
// size) the message is shown, nothing is drawn and the result is 0.
double Print_Pfahl_Querschnitt(FILE* file, const PfhStahlProfil* section, double width_cm, double height_cm);
// The description lines of the section.
void Print_Pfahl_Querschnitt_Text(FILE* file, const PfhStahlProfil* section);
