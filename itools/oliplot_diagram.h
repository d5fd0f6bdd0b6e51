// X-y diagrams in output lists: one quantity over another as a drawing of its
// own, with two axes through the value origin, arrowheads, axis labels,
// optional ticks with numbers and an optional dashed grid. The pile's
// resistance-settlement line is drawn this way.
//
// The caller fills an OliPlot_XY_Diagram (Init, then its own fields), begins
// it, draws its curves with the ordinary drawing calls of oliplot.h directly
// in value coordinates, and ends it. Lengths in cm are page lengths.
//
//   OliPlot_XY_Diagram_Init    defaults of the record
//   OliPlot_XY_Diagram_Begin   drawing with axes, ticks and grid
//   OliPlot_XY_Diagram_End     " -1" of a begun diagram
//   OliPlot_XY_Curve           whole drawing of one polyline with its axes
#pragma once

#include <cstdio>

inline constexpr int kOliDiagramLabelChars = 100;

// Description of one diagram, owned by the caller.
struct OliPlot_XY_Diagram {
  double width;           // whole drawing on the page, cm
  double height;          // cm
  double margin_y_end;    // page space beyond the far end of the y range, cm
  double margin_x_end;    // beyond the far end of the x range
  double margin_y_start;  // before the near end of the y range
  double margin_x_start;  // before the near end of the x range
  double x_min, x_max;    // value ranges
  double y_min, y_max;
  int x_orientation;  // 1: x grows along the page's x axis; other: reversed
  int y_orientation;  // 0: y grows along the page's y axis; other: reversed
  double x_step;      // tick distance in value units; <= 0: no ticks
  double y_step;
  int grid;  // not 0: a dashed line through every tick
  char x_label[kOliDiagramLabelChars];  // a format: a '%' is a directive
  char y_label[kOliDiagramLabelChars];
};

// Fills the defaults: 5 x 5 cm, margins 0.5 cm, ranges 0 .. 100, normal
// orientations, no ticks, no grid, empty labels. Returns diagram.
OliPlot_XY_Diagram* OliPlot_XY_Diagram_Init(OliPlot_XY_Diagram* diagram);
// Begins the drawing on file and draws axes, arrowheads, labels, ticks and
// grid. Returns 0 when begun; 1 (nothing written) when the x or the y range
// is empty at 3 decimals.
int OliPlot_XY_Diagram_Begin(FILE* file, const OliPlot_XY_Diagram* diagram);
// " -1\n" on the drawing's stream, when the last Begin succeeded.
void OliPlot_XY_Diagram_End();
// A whole drawing of width x height cm with the two axes through the origin
// and the polyline through the n points; ranges always hold 0. Nothing after a
// refused Begin.
void OliPlot_XY_Curve(FILE* file, int n, const double* xs, const double* ys, int x_orientation,
                      int y_reversed, double width, double height);
