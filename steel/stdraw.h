// Drawing of a steel section description on the screen and in output-list
// drawings: to scale, filled, with rounded rolled corners or weld triangles,
// and on request stiffeners, web plates, dimension chains and the centroid
// and shear-centre marks.
//
// Both drawings take their colours from colour sets prepared just before
// each drawing: the screen set (palette colours) and the print set (indices
// into a table of 30 RGB colours that become colour commands of the output
// list). Model lengths are mm of the section; the screen works in pixels
// (y downwards), the print in the coordinates of the output-list graphic.
//
//   Plate_Description, Section_View_Params, Section_Print_Params
//   Init_Screen_Colours, Set_Screen_Background, Steel_Screen_Colours
//   Init_Print_Colours, Set_Print_Background, Steel_Print_Colours,
//   Get_Print_Colour_Rgb, Select_Print_Colour, Clear_Drawing_Buffer
//   Init_Section_View_Params, Draw_Stahlquerschnitt
//   Init_Section_Print_Params, Set_Print_Drawing_Height, Print_Stahlquerschnitt
#pragma once

#include <cstdio>

#include "steel/stbeschr.h"

// A stiffener or web plate: thickness, width, length in mm (a web plate's
// width runs along the web; its length is not read).
struct Plate_Description {
  double t, b, l;
};

// The screen drawing's parameters (Init_Section_View_Params: colours -1,
// everything else 0).
struct Section_View_Params {
  int x0, y0;  // fit mode: top left of the rectangle; scale mode: the anchor
  int x1, y1;  // fit mode: bottom right of the rectangle
  double scale;  // pixels per mm; below 0.001 the drawing fits the rectangle
  int fill_colour;  // negative: no fill
  int line_width;
  int line_colour;  // negative: no outline
  int hole_colour;  // negative: the screen background
  int mirror_y, mirror_x;
  int axes;  // axes with "S" and "M"
  const Querschnittsbeschreibung* section;
  int plate_count;
  const Plate_Description* plate;
  double plate_weld;
  int stiffener_count;
  const Plate_Description* stiffener;
  double snipe;
  int stiffener_side;  // 0: short stiffeners stand on the bottom flange
  double rotation;  // degrees, counter-clockwise as seen
};

// The print drawing's parameters (Init_Section_Print_Params: all 0; colour 0
// is black, -1 switches a part off).
struct Section_Print_Params {
  double x, y;  // the origin of the section
  double spare1, spare2;
  double scale;  // model length per cm of paper; below 1e-8: own graphic
  int fill_colour;  // print colour indices
  int pen;
  int outline_colour;
  int mirror_y, mirror_x;
  const Querschnittsbeschreibung* section;
  int plate_count;
  const Plate_Description* plate;
  int plate_weld_kind;  // 2 full-thickness welds, else fillet welds
  double plate_weld;
  int stiffener_count;
  const Plate_Description* stiffener;
  double snipe;
  int stiffener_side;
  double rotation;  // degrees
};

// The screen colour set (palette colours) that the drawings read.
struct Steel_Screen_Colour_Set {
  int black, white, grey_130, background, green, grey_233;
  int other[23];  // further colours of the set that no drawing reads
};
// The print colour set: the table and the cells the drawings read.
struct Steel_Print_Colour_Set {
  int table[30][3];  // r, g, b; negative: undefined
  int cell[20];      // cell i holds index i
  int black, grey_110, green, brown, grey_224, grey_233;
  int hatch_34, hatch_59, hatch_43, hatch_26;
  int background_colour, background_hatch;
};

void Init_Screen_Colours();
// After Init_Screen_Colours, which would overwrite it.
void Set_Screen_Background(int colour);
const Steel_Screen_Colour_Set& Steel_Screen_Colours();
void Init_Print_Colours();
void Set_Print_Background(int colour, int hatch);
const Steel_Print_Colour_Set& Steel_Print_Colours();
// 1 (and black) for an index of 30 or more, a negative one or an undefined
// entry, else 0 with the entry's components.
int Get_Print_Colour_Rgb(unsigned index, int* r, int* g, int* b);
// Makes a defined table entry the plot colour; nothing otherwise.
void Select_Print_Colour(unsigned index);
void Clear_Drawing_Buffer();

Section_View_Params* Init_Section_View_Params(Section_View_Params* params);
// Draws the section (options: 1 leg labels of parametric angles, 2 no
// contour of holes). Nothing for a section that fails its check, a shape it
// has no outline for, or a fit rectangle or section too small. The current
// colour is the one found on entry.
void Draw_Stahlquerschnitt(const Section_View_Params* params, int options);

Section_Print_Params* Init_Section_Print_Params(Section_Print_Params* params);
// The height in whole cm that a drawing in its own graphic may fill (5).
void Set_Print_Drawing_Height(double height_cm);
// Writes the drawing into the open graphic (scale given) or into its own
// graphic on file with a scale of its own (scale below 1e-8). options: 1 leg
// labels of an angle, 2 no inner outline of hollow sections; mark_mode 0
// none, 1 axes, 2 axes without labels, 3 centroid dot (every mode above 0
// with "S" and "M"). Returns the scale in use, or the given one when nothing
// is drawn.
double Print_Stahlquerschnitt(const Section_Print_Params* params, FILE* file, int options, int mark_mode,
                              int with_dimensions);
