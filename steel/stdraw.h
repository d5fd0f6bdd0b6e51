// Drawing of a steel section description on the screen and in output-list
// drawings: the least of the cross-section drawing that the pile's section
// uses (the I family, rectangular hollow and round tube sections).
//
// The section is drawn in its own frame: across it the width, along it the
// height, starting at the reference point (x, y) in the middle of one outer
// edge. On the screen (pixels, y downwards) the height runs along the
// rotation angle (90°: downwards, 0°: to the right) and the scale is pixels
// per mm; in an output-list drawing the coordinates are those of the open
// drawing in mm and the height runs upwards. The area is filled in the fill
// colour, an opening in the inside colour (the background when none is
// set), and the outline is drawn in the outline colour when the line switch
// is on.
//
//   Steel_Drawing_Params
//   Init_Steel_Drawing_Params_Screen, Setup_Steel_Drawing_Colours_Screen,
//   Set_Steel_Drawing_Inside_Colour_Screen, Steel_Section_Draw_Screen
//   Init_Steel_Drawing_Params_Print, Setup_Steel_Drawing_Colours_Print,
//   Set_Steel_Drawing_Inside_Colour_Print, Steel_Section_Draw_Print
#pragma once

#include <cstdio>

#include "steel/stbeschr.h"

struct Steel_Drawing_Params {
  double x, y;           // reference point
  double scale;          // screen: pixels per mm; print: page cm per mm (information)
  int fill_colour;       // screen: palette colour; print: packed colour
  int lines;             // draw the outline
  int outline_colour;
  const Querschnittsbeschreibung* record;
  double rotation;  // degrees, screen only
};

// Defaults: origin, scale 1, no record, rotation 90°.
void Init_Steel_Drawing_Params_Screen(Steel_Drawing_Params* params);
// Forgets the inside colour (openings in the background colour).
void Setup_Steel_Drawing_Colours_Screen();
void Set_Steel_Drawing_Inside_Colour_Screen(int colour);
// Draws the record; 1, 0 without record or for a shape it cannot draw.
int Steel_Section_Draw_Screen(const Steel_Drawing_Params* params, int mode);

void Init_Steel_Drawing_Params_Print(Steel_Drawing_Params* params);
void Setup_Steel_Drawing_Colours_Print();
// Packed colour and fill pattern of the openings.
void Set_Steel_Drawing_Inside_Colour_Print(int colour, int fill_code);
// Writes the record into the open output-list drawing; 1 or 0 as above.
int Steel_Section_Draw_Print(const Steel_Drawing_Params* params, FILE* file, int a, int b, int c);
