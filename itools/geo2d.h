// Points of the plane as two parallel arrays of doubles (x values, y values)
// with a count, owned by the caller: the frame changes of the drawing code
// (model to screen or plot), the direction angles of segments, points along
// and feet on a line, extents and the outlines of circles and rectangles that
// the member and pile code turn into cross-sections. A polygon's closing edge
// from the last point back to the first is implied; y points upwards, so a
// positive signed area means counter-clockwise. Angles are in radians.
// Operations that change points do so in place. None reports an error.
//
//   Orient_Polygon, Orient_Polygon_Ccw     turn the point order to the one asked
//   Mirror_And_Orient                      copy mirrored at y = h/2, then ccw
//   Transform_Points_To_Local/_Global      into and out of a turned, scaled frame
//   Transform_Points_To_Int                into the frame, rounded to integers
//   Segment_Angle, Segment_Angle_Full      direction of a segment
//   Angle_Between_Segments                 angle between two directions, [0, π]
//   Point_Along_Segment(_Signed)           point at a distance along a segment
//   Offset_Segment                         segment moved across its direction
//   Extent_Along_Direction                 width of points seen along a direction
//   Project_Points_On_Line                 feet of points on a line
//   Distance_Point_Line                    distance of a point from a line
//   Bounding_Box                           smallest and largest coordinates
//   Circle_To_Polygon                      regular n-gon with a circle's area
//   Rectangle_To_Polygon                   corners of a centred rectangle
//
// The angle helpers that round (Bisector_Angle_Deg, Normalize_Radians_Positive)
// and the outline changes about the centroid (Scale_About_Centroid,
// Grow_About_Centroid) need the rounding and section values of material/ and
// live there (material/ctools_geo.h, material/polysect.h).
#pragma once

// Reverses the order of the n points when they run the other way than asked:
// bit 0 of ccw set asks for counter-clockwise. A zero signed area and n <= 0
// leave the points alone.
void Orient_Polygon(int n, double* x, double* y, int ccw);
// Orient_Polygon asking for counter-clockwise order.
void Orient_Polygon_Ccw(int n, double* x, double* y);
// xo = x, yo = h - y for the n points, then the copy turned counter-clockwise.
void Mirror_And_Orient(int n, const double* x, const double* y, double h, double* xo, double* yo);

// In place into the frame with origin (x0, y0) turned by angle and scaled:
// x' = ((x - x0)·cos a + (y - y0)·sin a)·scale,
// y' = ((y - y0)·cos a - (x - x0)·sin a)·scale.
void Transform_Points_To_Local(double* x, double* y, int n, double x0, double y0, double angle,
                               double scale);
// In place, the inverse of Transform_Points_To_Local for the same arguments.
void Transform_Points_To_Global(double* x, double* y, int n, double x0, double y0, double angle,
                                double scale);
// Transform_Points_To_Local (x and y are changed), then every coordinate
// rounded half away from zero into ix, iy.
void Transform_Points_To_Int(double* x, double* y, int n, double x0, double y0, double angle,
                             double scale, int* ix, int* iy);

// Direction of the segment from 1 to 2 in (-π/2, 3π/2); a segment with
// |dx| < 1e-5 (also one of length 0) gives exactly π/2 upwards, else 3π/2.
double Segment_Angle(double x1, double y1, double x2, double y2);
// Direction of the segment from 1 to 2 in [0, 2π); nearly vertical and nearly
// horizontal segments (within 1e-5) give exact multiples of π/2.
double Segment_Angle_Full(double x1, double y1, double x2, double y2);
// Angle in [0, π] between the directions 1→2 and 3→4; both segments must have
// a length.
double Angle_Between_Segments(double x1, double y1, double x2, double y2, double x3, double y3,
                              double x4, double y4);

// The point at distance d along the direction 1→2, measured from point 1
// (from_end 0) or from point 2.
void Point_Along_Segment(double x1, double y1, double x2, double y2, double d, int from_end,
                         double* x, double* y);
// The point d along 1→2 from point 1 for d > 0, else d from point 2 (going
// backwards for d < 0). Returns 1 when |d| exceeds the segment's length, else 0.
int Point_Along_Segment_Signed(double x1, double y1, double x2, double y2, double d, double* x,
                               double* y);
// Moves both points by d across the direction 1→2, positive to its left.
void Offset_Segment(double* x1, double* y1, double* x2, double* y2, double d);

// max - min of x·cos a + y·sin a over the points; 2e100 for n < 1.
double Extent_Along_Direction(int n, const double* x, const double* y, double angle);
// In place: every point replaced by its foot on the line through 1 and 2.
void Project_Points_On_Line(int n, double* x, double* y, double x1, double y1, double x2,
                            double y2);
// Distance of (px, py) from the line through 1 and 2.
double Distance_Point_Line(double px, double py, double x1, double y1, double x2, double y2);
// Smallest and largest coordinates of the points; returns 0. For n <= 0 the
// minima are 1e100 and the maxima -1e100.
int Bounding_Box(int n, const double* x, const double* y, double* xmin, double* ymin, double* xmax,
                 double* ymax);

// The regular n-gon with the area π·r² of the circle around (xc, yc): first
// point on the positive x side, counter-clockwise. Returns 0; 1 for n < 3,
// which has no such polygon (nothing written).
int Circle_To_Polygon(double r, double xc, double yc, int n, double* x, double* y);
// The four corners of the w × h rectangle centred at (xc, yc), counter-
// clockwise from the lower left corner.
void Rectangle_To_Polygon(double w, double h, double xc, double yc, double* x, double* y);
// Widens the closed polygon of n points (at most 50) in place: every edge
// moves outwards by d (the sign of the area tells outwards, whatever the
// order of the points), every corner along its bisector to where the moved
// edges meet. Repeated neighbouring points move together. 1 when moved; 0
// and nothing changed for n above 50 or below 3, an area below 1e-6 or a
// corner that has no bisector (a spike or a point without neighbours).
int Offset_Polygon(int n, double* x, double* y, double d);
