// Filled shapes and polylines of output-list drawings: the building blocks
// of section drawings, soil and pile pictures, earth-pressure figures and the
// symbols.
//
// Coordinates are drawing coordinates of the open drawing (oliplot.h); unless
// a call says otherwise the points widen the bounding box, are turned by the
// rotation and written scaled per axis, and a VizeZado side file receives the
// matching lines and areas (areas only while its area attribute is 0 or
// more). A filled circle is a 32-gon on the page and two arc vertices in the
// side file.
//
//   OliPlot_Fill_Polygon                  filled polygon while the fill switch is on
//   OliPlot_Polyline                      closed (n >= 2) or open (n <= -2) line
//   OliPlot_Filled_Circle, OliPlot_Filled_Round_Circle, OliPlot_Filled_Ring
//   OliPlot_Filled_Polygon_Holes          polygon with polygonal and round openings
//   OliPlot_Band                          rectangle of a width along a segment
//   OliPlot_Oblong, OliPlot_Filled_Oblong shape with semicircular ends
#pragma once

// OliPlot_Write_Polygon while the fill switch is on; nothing otherwise.
void OliPlot_Fill_Polygon(int n, const double* xs, const double* ys);
// n >= 2: the n - 1 segments and the closing one from point 0 to point n - 1;
// n <= -2: the -n - 1 segments of an open line; -1, 0, 1: nothing.
void OliPlot_Polyline(int n, const double* xs, const double* ys);
// Filled circle of diameter d about (x, y), scaled per axis (an ellipse on
// the page when the scales differ).
void OliPlot_Filled_Circle(double x, double y, double d);
// The same with the radius scaled by the x scale in both directions.
void OliPlot_Filled_Round_Circle(double x, double y, double d);
// Filled ring between the diameters d_outer and d_inner.
void OliPlot_Filled_Ring(double x, double y, double d_outer, double d_inner);
// Filled polygon of n points with hole_count polygonal openings (hole_counts
// points each, one after the other in hole_xs, hole_ys) and circle_count
// round openings given by centre and area. The caller's arrays are unchanged
// on return.
void OliPlot_Filled_Polygon_Holes(int n, const double* xs, const double* ys, int hole_count,
                                  const int* hole_counts, const double* hole_xs,
                                  const double* hole_ys,
                                  int circle_count, const double* circle_xs,
                                  const double* circle_ys, const double* circle_areas);
// Rectangle of width w centred on the segment (x1, y1)-(x2, y2), filled while
// the fill switch is on, outlined when outline is not 0.
void OliPlot_Band(double x1, double y1, double x2, double y2, double w, int outline);
// Outline of the oblong of w by h about (x, y) with semicircular ends (lying
// when w > h, else standing with the size w by h + w).
void OliPlot_Oblong(double x, double y, double w, double h);
// The same oblong as one filled polygon of 34 points, neither turned nor
// written to the side file.
void OliPlot_Filled_Oblong(double x, double y, double w, double h);
