// Value diagrams of output-list drawings: values along an axis line (internal
// forces along a member, pressures along a wall) and values over positions
// fitted into a box of the page (a result column beside a soil profile).
//
// The axis diagram draws an Oli_Axis_Diagram record (olisym.h) as a hatched
// area with an ordinate per station, the numbers at both ends and at every
// local extreme, and a "+" or "-" marker at each extreme. The box diagrams
// run the positions along the box's height and the values across its width,
// with a base line at the value 0 (or the nearer edge), a value scale with
// ticks along the top edge, an upright label beside the base line and an
// optional title below; the caller's arrays are never changed.
//
//   Copy_Oli_Axis_Diagram, Free_Oli_Axis_Diagram   the record's life cycle
//   OliPlot_Axis_Diagram                            values along the axis line
//   OliPlot_Box_Diagram, OliPlot_Box_Diagram_Uniform  values in a box
#pragma once

#include "itools/olisym.h"

// Deep copy of source into target: target's arrays are resized to source's
// n (freed for n <= 0) and filled.
void Copy_Oli_Axis_Diagram(Oli_Axis_Diagram* target, const Oli_Axis_Diagram* source);
// Frees the stations and values arrays and sets both to NULL.
void Free_Oli_Axis_Diagram(Oli_Axis_Diagram* record);

// Draws the record into the open drawing; nothing for an axis shorter than
// 0.1 cm on the page or without stations. Stations beyond the axis end are
// drawn at the axis end.
void OliPlot_Axis_Diagram(const Oli_Axis_Diagram* record);

// The n values over the n positions in the box (x0, y0)-(x1, y1); label
// beside the base line, title (may be empty) below the box, text height h
// cm. Returns 1, or 0 with nothing written when the positions span less than
// 0.1, the box is too small (below 0.1 after the label column of h and a
// title line of 1.3 h) or n is outside 2 .. 100.
int OliPlot_Box_Diagram(double x0, double y0, double x1, double y1, const double* positions,
                        const double* values, int n, const char* label, const char* title,
                        double h);
// The same with the n values evenly spaced from position start to position
// end over the box's height.
int OliPlot_Box_Diagram_Uniform(double x0, double y0, double x1, double y1, double start,
                                double end, const double* values, int n, const char* label,
                                const char* title, double h);
