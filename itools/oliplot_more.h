// Further drawing operations of output-list drawings: an arc that stays
// round when the two scales differ, a filled circular sector, centred
// rectangles, a filled rectangle with a white opening, the sample sheet of
// the 65 fill patterns that the pile dialogs show for choosing a layer's
// hatch, the choice of a standard drawing scale, and sort comparators for
// drawing data.
//
//   OliPlot_Round_Arc                       arc with the radius in x-scale units
//   OliPlot_Filled_Sector                   filled sector as one polygon
//   OliPlot_Centred_Rectangle, OliPlot_Filled_Centred_Rectangle
//   OliPlot_Filled_Rectangle_Opening        filled rectangle with a hole
//   Write_Hatch_Samples, Show_Hatch_Samples, Show_Fuellmuster_Uebersicht the fill-pattern sheet
//   OliPlot_Choose_Scale                    largest standard scale that fits
//   Cmp_Double_Ascending/_Descending, Cmp_Second_Double_Ascending/_Descending
#pragma once

#include <cstdio>

// Arc about (xc, yc) of diameter d from start_deg counter-clockwise over
// sweep_deg, as chords; the radius is scaled by the x scale in both
// directions, so it stays a circular arc on the page. The side file gets only
// the group brackets.
void OliPlot_Round_Arc(double xc, double yc, double d, double start_deg, double sweep_deg);
// Filled sector about (xc, yc) of diameter d: the centre, the arc points on a
// grid of pi/16 and the end point, as one polygon (not turned).
void OliPlot_Filled_Sector(double xc, double yc, double d, double start_deg, double sweep_deg);
// Outline of the w x h rectangle centred at (x, y).
void OliPlot_Centred_Rectangle(double x, double y, double w, double h);
// The same rectangle filled (OliPlot_Filled_Rectangle).
void OliPlot_Filled_Centred_Rectangle(double x, double y, double w, double h);
// Filled rectangle (x1, y1)-(x2, y2) with the opening (x3, y3)-(x4, y4) in
// fill pattern 0; an opening that is not strictly inside is left out.
void OliPlot_Filled_Rectangle_Opening(double x1, double y1, double x2, double y2, double x3,
                                      double y3, double x4, double y4);

// Writes the heading and the drawing of the 65 fill patterns, numbered, into
// the output list.
void Write_Hatch_Samples(FILE* stream);
// Writes the sheet into the component's ".TMP" list and shows it. Returns the
// viewer's result, 0 when the file cannot be created.
int Show_Hatch_Samples();
// The overview of all fill patterns the dialogs offer: the sheet above, in
// a temporary list, in the viewer.
void Show_Fuellmuster_Uebersicht();

// Index 0 to 17 into the scales 1:5, 1:10, 1:25, ... 1:1500 of the largest
// scale at which a drawing of width x height metres fits the page width x
// page height cm; -1 with a message when none does.
int OliPlot_Choose_Scale(double page_width, double page_height, double width, double height);

// qsort comparators of doubles (-1, 0, 1), and of the second double of
// records that begin with two doubles.
int Cmp_Double_Ascending(const void* a, const void* b);
int Cmp_Double_Descending(const void* a, const void* b);
int Cmp_Second_Double_Ascending(const void* a, const void* b);
int Cmp_Second_Double_Descending(const void* a, const void* b);
