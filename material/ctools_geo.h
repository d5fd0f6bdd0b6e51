// Plane geometry of the engineering code on points given as doubles or as
// two parallel arrays (x values, y values; a polygon's closing edge implied):
// crossings of lines, segments, rays and polylines; point in polygon, clipping
// by a line and the overlap of two outlines; crossings with circles and the
// lens two circles have in common; parallel offsets of outlines; and the two
// angle helpers that round. The earth-pressure and foundation checks, the
// member editor and the cross-section drawings use them.
//
// The main family describes lines by slopes (vertical for |dx| < 1e-5, slope
// 1e100; parallel when the slopes differ by less than 1e-5) and decides
// whether a point lies within a segment after rounding with Round_Value to 5
// or 8 decimals. The determinant family works with absolute tolerances.
// Allocating operations hold their results in pointer variables resized with
// Tool_Realloc: afterwards exactly the returned number of points, or null.
//
//   Bisector_Angle_Deg, Normalize_Radians_Positive      angles
//   Line_Intersection, Segment_Intersection (Intersect_Lines,
//   Intersect_Segments), Ray_Segment_Intersection,
//   Line_Segment_Intersection, Collinear_Overlap        two lines or segments
//   Polyline_Line/Segment/Polyline_Intersections(_Into) crossings of polylines
//   Line_Intersection_Det, Segment_Intersection_Param,
//   Distance_Point_Segment, Point_On_Line_Tol,
//   Point_Inside_Segment_Tol                            determinant family
//   Point_In_Polygon(_Tol), Clip_Polygon_By_Line        point and polygon
//   Polygon_Overlap_Grid, Polygon_Overlap_Area_Grid,
//   Outline_Length_Inside, Polygon_Area_Centroid,
//   Polygon_Intersection_Outline                        two polygons
//   Line/Segment/Ray_Circle_Intersection, Segment_Circle_Intersection_Ends,
//   Polyline_Circle_Intersections(_Into), Point_Circle_Position,
//   Circle_Circle_Intersection, Circle_Lens(_Area)      circles
//   Offset_Polyline, Offset_Polygon_Points, Grow_Polygon_Bisector   offsets
#pragma once

// ---- Angles ----

// Direction halfway between a and b (degrees, negative ones first brought up
// by whole turns), on the side where they are at most 180 degrees apart.
double Bisector_Angle_Deg(double a, double b);
// a plus whole turns until it is not negative at 4 decimals.
double Normalize_Radians_Positive(double a);

// ---- Lines and segments, main family ----

// Crossing of the lines 1-2 and 3-4: 0 with the point, 1 when parallel
// (*x = *y = 0).
int Line_Intersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                      double y4, double* x, double* y);
// 1 when the crossing lies within both segments (end points included, 5
// decimals), else 0; the point is written unless parallel (then 0, 0).
int Segment_Intersection(double x1, double y1, double x2, double y2, double x3, double y3,
                         double x4, double y4, double* x, double* y);
// The names the earth-pressure code gives the two operations above.
inline int Intersect_Lines(double x1, double y1, double x2, double y2, double x3, double y3,
                           double x4, double y4, double* x, double* y) {
  return Line_Intersection(x1, y1, x2, y2, x3, y3, x4, y4, x, y);
}
inline int Intersect_Segments(double x1, double y1, double x2, double y2, double x3, double y3,
                              double x4, double y4, double* x, double* y) {
  return Segment_Intersection(x1, y1, x2, y2, x3, y3, x4, y4, x, y);
}
// 1 when the ray from 1 through 2 meets the segment 3-4; the crossing in *x, *y.
int Ray_Segment_Intersection(double x1, double y1, double x2, double y2, double x3, double y3,
                             double x4, double y4, double* x, double* y);
// Line X1/Y1 against segment X2/Y2: 1 when it crosses within the segment (8
// decimals), 2 when the two are collinear, else 0 (parallel: *x = *y = 0).
int Line_Segment_Intersection(double* x, double* y, const double X1[2], const double Y1[2],
                              const double X2[2], const double Y2[2]);
// Common x range [xa, xb] and y range [ya, yb] of two parallel segments:
// 1 when they overlap, else 0. That the lines coincide is not tested.
int Collinear_Overlap(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                      double y4, double* xa, double* ya, double* xb, double* yb);

// Crossings of the polyline's edges (closed != 0: n edges, else n - 1) with
// the line X/Y; a crossing equal to the one found just before (6 decimals) is
// not repeated. Returns their number.
int Polyline_Line_Intersections(int n, const double* x, const double* y, int closed,
                                const double X[2], const double Y[2], double** x_out,
                                double** y_out);
// The same into caller arrays of 10 points (compared at 5 decimals; stops at 10).
int Polyline_Line_Intersections_Into(int n, const double* x, const double* y, int closed,
                                     const double X[2], const double Y[2], double* x_out,
                                     double* y_out);
// Crossings of the polyline's edges with the segment 1-2 (5 decimals); a
// closed polyline drops a last crossing equal to the first.
int Polyline_Segment_Intersections(int n, const double* x, const double* y, int closed, double x1,
                                   double y1, double x2, double y2, double** x_out, double** y_out);
// The same into caller arrays of one point per edge.
int Polyline_Segment_Intersections_Into(int n, const double* x, const double* y, int closed,
                                        double x1, double y1, double x2, double y2, double* x_out,
                                        double* y_out);
// Crossings of two polylines, edge by edge of the first.
int Polyline_Polyline_Intersections(int n, const double* xa, const double* ya, int closed_a, int m,
                                    const double* xb, const double* yb, int closed_b,
                                    double** x_out, double** y_out);

// ---- Lines and segments, determinant family ----

// Crossing of the lines 1-2 and 3-4: 0 with the point, 1 when the determinant
// is below 1e-6 (*x = *y = 0).
int Line_Intersection_Det(double x1, double y1, double x2, double y2, double x3, double y3,
                          double x4, double y4, double* x, double* y);
// 0 with the crossing of the two segments; -1 when it lies outside one of
// them (outputs 0); 1 for parallel or degenerate segments.
int Segment_Intersection_Param(double x1, double y1, double x2, double y2, double x3, double y3,
                               double x4, double y4, double* x, double* y);
// Distance of (px, py) from the segment 1-2.
double Distance_Point_Segment(double x1, double y1, double x2, double y2, double px, double py);
// 1 when (px, py) lies on the line through 1 and 2 within tol.
int Point_On_Line_Tol(double x1, double y1, double x2, double y2, double px, double py, double tol);
// 1 when (px, py) lies on the segment 1-2, more than tol from both ends.
int Point_Inside_Segment_Tol(double x1, double y1, double x2, double y2, double px, double py,
                             double tol);

// ---- Point in polygon, clipping, overlap ----

// 0 outside, 1 inside, 2 on the boundary (within 1e-5 of an edge).
int Point_In_Polygon(int n, const double* x, const double* y, double px, double py);
// 1 inside, on an edge, or within tol of a vertex or of a horizontal edge;
// else 0 (also for n < 1).
int Point_In_Polygon_Tol(int n, const double* x, const double* y, double px, double py, double tol);
// The part of the polygon left of the directed line X[0]/Y[0] → X[1]/Y[1] into
// the result arrays, *count points. Returns 1 when the line crosses an edge.
int Clip_Polygon_By_Line(int n, const double* x, const double* y, const double X[2],
                         const double Y[2], int* count, double** x_out, double** y_out);
// Common area of two polygons counted on a raster of cell centres over both
// bounding boxes, with the width and height of the counted centres (-2e100
// when none). Returns 1 when the area is positive.
int Polygon_Overlap_Grid(int n, const double* x, const double* y, int m, const double* xb,
                         const double* yb, double* area, double* width, double* height);
// The area of Polygon_Overlap_Grid, 0 when none.
double Polygon_Overlap_Area_Grid(int n, const double* x, const double* y, int m, const double* xb,
                                 const double* yb);
// Length of the first polygon's outline that lies inside the second.
double Outline_Length_Inside(int n, const double* x, const double* y, int m, const double* xb,
                             const double* yb);
// Absolute area and centroid of either orientation (centroid 0, 0 without
// area); null pointers skip an output.
void Polygon_Area_Centroid(int n, const double* x, const double* y, double* area, double* xc,
                           double* yc);
// The outline common to the two polygons (clockwise) into the output arrays,
// *count points; 0 points when they have no area in common or the outline
// would need more than capacity points.
void Polygon_Intersection_Outline(const double* xa, const double* ya, int na, const double* xb,
                                  const double* yb, int nb, double* x_out, double* y_out,
                                  int* count, int capacity);

// ---- Circles (centre xc, yc and radius r) ----

// Crossings of the line through the two points: 0 (outputs untouched),
// 1 touching (both slots that point) or 2 points, the first nearer point 0.
int Line_Circle_Intersection(double xc, double yc, double r, const double X[2], const double Y[2],
                             double X_out[2], double Y_out[2]);
// Crossings within the segment, end points included (a touching segment
// gives 0); the slots are zeroed first and filled from slot 0.
int Segment_Circle_Intersection(double xc, double yc, double r, const double X[2],
                                const double Y[2], double X_out[2], double Y_out[2]);
// The same; with_ends 0 leaves out crossings on an end point (5 decimals).
int Segment_Circle_Intersection_Ends(double xc, double yc, double r, const double X[2],
                                     const double Y[2], int with_ends, double X_out[2],
                                     double Y_out[2]);
// Crossings on the ray from point 0 through point 1.
int Ray_Circle_Intersection(double xc, double yc, double r, const double X[2], const double Y[2],
                            double X_out[2], double Y_out[2]);
// Crossings of the n - 1 edges of the open polyline with the circle.
int Polyline_Circle_Intersections(int n, const double* x, const double* y, double xc, double yc,
                                  double r, double** x_out, double** y_out);
// The same into caller arrays of two points per edge.
int Polyline_Circle_Intersections_Into(int n, const double* x, const double* y, double xc,
                                       double yc, double r, double* x_out, double* y_out);
// 2 on the circle (5 decimals), 1 inside, 0 outside.
int Point_Circle_Position(double px, double py, double r, double xc, double yc);
// One crossing of two circles, left of the line from centre 1 to centre 2
// for left != 0, else right of it: 0 with the point (null outputs skipped),
// 1 when the centres coincide or the circles do not meet.
int Circle_Circle_Intersection(double x1, double y1, double r1, double x2, double y2, double r2,
                               int left, double* x, double* y);
// Lens of two circles with radii r1, r2 and centres d apart: area, width
// along the line of centres and common chord. A circle inside the other gives
// its own area and its diameter as width and chord. Returns 1, or 0 (all 0)
// when the circles do not overlap.
int Circle_Lens(double r1, double r2, double d, double* area, double* width, double* chord);
// The area of Circle_Lens, 0 without overlap.
double Circle_Lens_Area(double r1, double r2, double d);

// ---- Offsets ----

// Moves every edge of the closed (n > 0) or open (n < 0) outline of |n|
// points by d to its left and puts each vertex at the crossing of its moved
// edges. Returns 0; 1 (nothing changed) for |n| < 2 or |n| > 99.
int Offset_Polyline(double* x, double* y, int n, double d);
// Moves every vertex by |d| across the chord of its neighbours, outwards for
// positive d. Returns 0; 1 (nothing changed) for a degenerate outline or more
// than 50 points.
int Offset_Polygon_Points(int n, double* x, double* y, double d);
// Moves every vertex by |d| outwards along the mean of its edge directions.
// Returns 0.
int Grow_Polygon_Bisector(int n, double* x, double* y, double d);
