// Primitives of the section drawings.
//
// Pixel helpers: rounding of model values to pixels (5/9 rounds up, so that
// values of the drawing that are meant to be whole land on their pixel),
// the snapping of sines and cosines to exact values, and the rotation of
// pixel points about a centre with exact quarter turns.
//
// Print figures: small figures written as graphic commands of the output
// list (coordinates in model units, colours print colour indices, every
// figure one group), and the rotation of model point lists.
//
// Screen figures: arrows, labels, measure lines, filled shapes and welds in
// pixels. A negative fill colour means no fill, a negative width or line
// colour no outline, as each operation says.
//
//   Round_Pixel, Snap_Unit, Rotate_Pixel_Points/_Point/_Quad,
//   Calc_Ellipse_Quarter_Points
//   Plot_Segment, Plot_Line_Coloured, Plot_Circle, Plot_Polygon,
//   Plot_Parallelogram, Plot_Rectangle, Plot_Wedge, Plot_Wedge_Kind,
//   Plot_Corner_Weld, Plot_Hexagon, Plot_Circle16, Plot_Circle16_Sized,
//   Rotate_Points, Rotate_Six_Points, Rotate_Quad, Rotate_Point
//   Draw_Axis_Arrow, Draw_Force_Arrow, Draw_Moment_Arrow, Draw_Arrow_Head,
//   Draw_Measure_Line, Draw_Label
//   Draw_Closed_Polyline, Draw_Regular_Polygon, Fill_Rectangle,
//   Draw_Rectangle_Coloured, Draw_Rectangle_Rotated, Draw_Polygon_Coloured,
//   Draw_Line_Coloured, Draw_Fillet, Draw_Arc_Polygon, Draw_Wedge,
//   Draw_Quadrant_Wedge, Draw_Fillet_Weld
#pragma once

// s · ⌊|v| + 5/9⌋ with the sign s of v.
int Round_Pixel(double v);
// 0, 1 or -1 when within 0.001 of it, else v.
double Snap_Unit(double v);
// Turns points about (cx, cy) in place (angles in radians, counter-
// clockwise as seen; 0, π/2, π, 3π/2 within 0.001 are exact).
void Rotate_Pixel_Points(int cx, int cy, int* xs, int* ys, int n, double angle);
void Rotate_Pixel_Point(int cx, int cy, int* x, int* y, double angle);
void Rotate_Pixel_Quad(int cx, int cy, int* xs, int* ys, double angle);
// n inner points of the quarter `start / (n + 1)` of the ellipse about
// (x0, y0), clockwise as seen from the top point; reversed for a negative
// direction.
void Calc_Ellipse_Quarter_Points(int x0, int y0, int rx, int ry, int* xs, int* ys, int start, int n,
                                 int direction);

void Plot_Segment(int colour, int pen, double x1, double y1, double x2, double y2);
void Plot_Line_Coloured(double x1, double y1, double x2, double y2, int colour, int pen);
void Plot_Circle(double x, double y, double r, int fill, int hatch, int pen, int outline);
void Plot_Polygon(int n, const double* xs, const double* ys, int fill, int hatch, int pen, int outline);
void Plot_Parallelogram(double x1, double y1, double x2, double y2, double t, int fill, int hatch, int pen,
                        int outline);
void Plot_Rectangle(double x1, double y1, double x2, double y2, int fill, int hatch, int pen, int outline);
// The triangle from (x, y) with two legs L along angle and angle + opening
// (direction θ is (cos θ, -sin θ)); nothing for L below 0.001.
void Plot_Wedge(double x, double y, double L, double angle, double opening, int fill, int pen, int outline);
// Plot_Wedge over quadrant kind 0 to 3 (opening π/2).
void Plot_Wedge_Kind(double x, double y, double L, int kind, int fill, int pen, int outline);
// The right-angled weld triangle in corner 0 to 3 with legs w and hw,
// turned about (x, y).
void Plot_Corner_Weld(int corner, int fill, int outline, double x, double y, double w, double hw, double angle);
void Plot_Hexagon(int fill, int hatch, int pen, double cx, double cy, double r, int outline);
void Plot_Circle16(int fill, int hatch, int pen, double cx, double cy, double r, int outline);
void Plot_Circle16_Sized(double x, double y, double r, int fill, int hatch, int pen, int outline);
// Turns model points about (cx, cy): x' = cx + dx·c + dy·s, y' = cy + dy·c
// - dx·s; 0, π, π/2, 3π/2 within 0.001 use the exact values.
void Rotate_Points(double* xs, double* ys, int n, double cx, double cy, double angle);
void Rotate_Six_Points(double* xs, double* ys, double cx, double cy, double angle);
void Rotate_Quad(double* xs, double* ys, double cx, double cy, double angle);
void Rotate_Point(double* x, double* y, double cx, double cy, double angle);

// Arrow from (x, y) towards angle + π, length pixels long, with its label.
void Draw_Axis_Arrow(int x, int y, int length, const char* label, double angle);
void Draw_Force_Arrow(int x, int y, int length, int flag, const char* label, double angle);
void Draw_Moment_Arrow(int x, int y, int size, int dir, const char* label, double angle);
void Draw_Arrow_Head(int x, int y, double angle);
// placement 0 above, 1 beside, 2 at the middle, other: no label.
void Draw_Measure_Line(int x1, int y1, int x2, int y2, const char* label, int placement);
// align 1: right-aligned at x; size 1 small, 2 large, else normal.
void Draw_Label(int x, int y, const char* text, int align, int colour, int size);

void Draw_Closed_Polyline(int n, const int* xs, const int* ys, int width);
void Draw_Regular_Polygon(int cx, int cy, int r, int n, int fill, int width, int line);
void Fill_Rectangle(int x1, int y1, int x2, int y2, int colour);
void Draw_Rectangle_Coloured(int x1, int y1, int x2, int y2, int fill, int width, int line);
void Draw_Rectangle_Rotated(int cx, int cy, int w, int h, double angle, int fill, int width, int line);
void Draw_Polygon_Coloured(int n, const int* xs, const int* ys, int fill, int width, int line);
void Draw_Line_Coloured(int x1, int y1, int x2, int y2, int colour, int width);
// The fillet of radius r in corner 0 to 3 at (x, y).
void Draw_Fillet(int x, int y, int r, int corner, int fill, int width);
// Circle segment, angles in degrees from the left.
void Draw_Arc_Polygon(int x, int y, int r, double start, double sweep, int fill, int width);
void Draw_Wedge(int x, int y, int r, double angle, double sweep, int fill, int width, int line);
void Draw_Quadrant_Wedge(int x, int y, int r, int quadrant, int fill, int width, int line);
void Draw_Fillet_Weld(int x, int y, int w, int h, double angle, int flag, int fill, int line);
